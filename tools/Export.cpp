// mixothek-db export DATEI ZIEL.json
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Austausch.h"

namespace werkzeug {

namespace {

bool dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    if (datei.write(inhalt) != inhalt.size() || !datei.flush()) return false;
    if (::fsync(datei.handle()) != 0) return false;
    datei.close();
    return datei.error() == QFileDevice::NoError;
}

}  // namespace

int Exportieren(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ziel = aufruf.dateien.at(1);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datei)) return Fehlschlag;
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    austausch::Ausfuhr ausfuhr;
    {
        const OhneSpuren spuren(quelle);
        std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
        if (!datenbank) return Fehlschlag;
        try {
            ausfuhr = austausch::Ausfuehren(*datenbank, fortschrittAnzeigen(QStringLiteral("Export")));
        } catch (const Fehler& f) {
            fehler() << "Die Sammlung aus " << quelle << " ließ sich nicht exportieren." << Qt::endl;
            fehlerMelden(f);
            return Fehlschlag;
        }
    }
    ziele::Rohbau rohbau(ziele::Bauname(ziel), ziele::Art::Datei);
    QFile::remove(rohbau.Pfad());
    if (!dateiSchreiben(rohbau.Pfad(), ausfuhr.dokument.toJson(QJsonDocument::Indented))) {
        fehler() << "Die Datei " << ziel << " ließ sich nicht schreiben." << Qt::endl;
        return Fehlschlag;
    }
    if (!eingesetzt(rohbau.Pfad(), ziel)) return Fehlschlag;
    rohbau.Fertig();
    if (ausfuhr.verwaist > 0)
        fehler() << "Hinweis: " << ausfuhr.verwaist
                 << " Zeilen gehören zu keinem vorhandenen Cocktail oder Bar-Setup und sind nicht im Export."
                 << Qt::endl;
    const QJsonObject wurzel = ausfuhr.dokument.object();
    aus() << "Export " << ziel << " geschrieben: " << ausfuhr.cocktails << " Cocktails, "
          << wurzel.value(QStringLiteral("gruppen")).toArray().size() << " Gruppen, "
          << wurzel.value(QStringLiteral("zutaten")).toArray().size() << " Zutaten, "
          << wurzel.value(QStringLiteral("deko")).toArray().size() << " Dekorationen, "
          << wurzel.value(QStringLiteral("setups")).toArray().size() << " Bar-Setups" << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
