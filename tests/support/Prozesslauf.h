#pragma once

#include <QProcess>
#include <QString>

// The outcome of a child process the tests start: its exit code (-1 after a crash or a hang)
// and what it wrote.
struct Lauf {
    int code = -1;
    QString aus;
    QString fehler;
    QString alles() const { return aus + fehler; }
};

// Waits for a started child, two minutes at most: a hang is killed and shows as "<hängt>".
inline Lauf Abwarten(QProcess& p) {
    Lauf lauf;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        lauf.fehler = QStringLiteral("<hängt>");
        return lauf;
    }
    lauf.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    lauf.aus = QString::fromUtf8(p.readAllStandardOutput());
    lauf.fehler = QString::fromUtf8(p.readAllStandardError());
    return lauf;
}
