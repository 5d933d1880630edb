#include "data/Dateipruefung.h"

#include <QFileInfo>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"

namespace db {

namespace {

qint64 Zahl(Database& datenbank, const char* pragma) {
    return datenbank.OpenRecordset(QString::fromLatin1(pragma)).Fields(0).Value().toLongLong();
}

QString Bericht(const Fehler& f) {
    return QStringLiteral("Nummer: %1 %2").arg(f.Nummer()).arg(f.Beschreibung());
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

QStringList Pruefbefunde(Database& datenbank) {
    QStringList befunde;
    try {
        befunde << SchemaAbweichungen(datenbank);
        if (const QString laenge = Laengenbefund(datenbank); !laenge.isEmpty()) befunde << laenge;
        const QString integritaet = datenbank.Integritaetspruefung();
        if (integritaet != QLatin1String("ok"))
            befunde << QStringLiteral("Integrität: ") + integritaet.section(QLatin1Char('\n'), 0, 9);
        for (const QString& tabelle : datenbank.Tabellennamen())
            datenbank.OpenRecordset(QStringLiteral("SELECT * FROM ") + Zitiert(tabelle)).Close();
    } catch (const Fehler& f) {
        befunde << Bericht(f);
    }
    return befunde;
}

}  // namespace db
