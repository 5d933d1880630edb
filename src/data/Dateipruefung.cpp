#include "data/Dateipruefung.h"

#include <QFileInfo>

#include "data/Datenbank.h"

namespace db {

namespace {

qint64 Zahl(Database& datenbank, const char* pragma) {
    return datenbank.OpenRecordset(QString::fromLatin1(pragma)).Fields(0).Value().toLongLong();
}

}  // namespace

QString Laengenbefund(Database& datenbank) {
    const QString pfad = datenbank.Name();
    const qint64 seitengroesse = Zahl(datenbank, "PRAGMA page_size");
    const qint64 seiten = Zahl(datenbank, "PRAGMA page_count");
    const qint64 laenge = QFileInfo(pfad).size();
    const bool mitLog = QFileInfo::exists(pfad + QStringLiteral("-wal"));
    if (seitengroesse > 0 && laenge % seitengroesse == 0 && (mitLog || laenge >= seiten * seitengroesse))
        return {};
    return QStringLiteral(
               "Dateilänge: %1 Bytes passen nicht zu %2 Seiten zu %3 Bytes; die Datei ist "
               "abgeschnitten oder verändert.")
        .arg(laenge)
        .arg(seiten)
        .arg(seitengroesse);
}

}  // namespace db
