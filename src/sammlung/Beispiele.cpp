#include "sammlung/Beispiele.h"

#include <QFile>

#include "data/Fehler.h"
#include "sammlung/Austausch.h"

namespace beispiele {

int EinfuegenAus(db::Database& datenbank, const QByteArray& json) {
    austausch::Sammlung sammlung;
    try {
        sammlung = austausch::Lesen(json);
        austausch::Einfuegen(datenbank, sammlung);
    } catch (const Fehler& f) {
        // What the import refuses (the document, or a file that holds rows) as the sample's fault;
        // an engine error stays as it is.
        if (f.Nummer() != fehlernummer::UngueltigesDateiformat) throw;
        throw Fehler::Aus(UngueltigeBeispiele, {f.Beschreibung()});
    }
    return static_cast<int>(sammlung.cocktails.size());
}

int Einfuegen(db::Database& datenbank) {
    QFile datei(QStringLiteral(":/beispiele.json"));
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler::Aus(UngueltigeBeispiele, {QStringLiteral("fehlt im Programm.")});
    return EinfuegenAus(datenbank, datei.readAll());
}

}  // namespace beispiele
