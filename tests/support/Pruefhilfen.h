#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include "data/Fehler.h"

// The error number a call throws, 0 when it throws none.
template <class F>
int Fehlernummer(F&& aufruf) {
    try {
        aufruf();
    } catch (const Fehler& fehler) {
        return fehler.Nummer();
    }
    return 0;
}

// A file's checksum, to show that something left it untouched (empty when unreadable).
inline QByteArray Pruefsumme(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
}
