#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The peak resident memory of this process, written where the measuring run asks for it: the
// parent's getrusage would count its own memory too (the child is spawned from it).
inline void SpeicherspitzeMelden() {
    const QByteArray ziel = qgetenv("MIXOTHEK_MESS_SPEICHER");
    if (ziel.isEmpty()) return;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:")) {
            QFile aus(QString::fromLocal8Bit(ziel));
            if (aus.open(QIODevice::WriteOnly | QIODevice::Truncate)) aus.write(zeile.mid(6).trimmed());
        }
}
