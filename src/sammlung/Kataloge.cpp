/*
 * Reads and changes the catalogue tables, and words the questions and refusals that go with a
 * change. A new name passes through Speicherform and NamensRegel before the database is touched;
 * then, inside a transaction, the entry's existence, the name's uniqueness or the entry's use is
 * checked, and only a passed check leads to a write and a Commit. The announcement through Melden
 * comes after the transaction's block has ended. Verwendungen supplies the counts that decide
 * whether Loeschen may go ahead and that the message texts turn into words.
 */
#include "sammlung/Kataloge.h"

#include "data/Datenbank.h"
#include "data/Schema.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"
#include "sammlung/Aenderung.h"

namespace kataloge {

namespace {

using sammlung::Aenderung;

QString Tabelle(Katalog katalog) { return QString::fromUtf8(Art(katalog).tabelle); }

// "SELECT nr, name FROM zutaten" and the like, from the table of kinds.
QString Auswahl(Katalog katalog, const char* rest = "") {
    // Callers read the result by position: column 0 is the number, column 1 the name. The rest is
    // appended directly to the table name, so it has to begin with a blank.
    const Katalogart& art = Art(katalog);
    return QStringLiteral("SELECT %1, %2 FROM %3%4")
        .arg(QString::fromUtf8(art.nummerSpalte), QString::fromUtf8(art.nameSpalte), Tabelle(katalog),
             QString::fromUtf8(rest));
}

qint32 Zahl(db::Database& datenbank, const QString& sql, std::initializer_list<db::Variant> parameter) {
    db::Recordset satz = datenbank.OpenRecordset(sql, parameter);
    return satz.Eof() ? 0 : satz.Fields(0).Value().toInt();
}

bool Vorhanden(db::Database& datenbank, Katalog katalog, qint32 nr) {
    // The condition names the column nr itself, so it holds only while nummerSpalte is "nr" for
    // each kind in the table.
    return !datenbank.OpenRecordset(Auswahl(katalog, " WHERE nr = ?"), {nr}).Eof();
}

// Another entry whose name is one with `name`; 0 when there is none. Every stored name is
// brought into the comparison form here, as no statement can: blanks and composed forms are
// the program's rule, not the engine's.
qint32 Namensgleich(db::Database& datenbank, Katalog katalog, const QString& name, qint32 ausser) {
    // The wanted name is converted once, before the loop, while each stored name is converted as
    // it is read.
    const QString gesucht = Vergleichsform(name);
    for (db::Recordset satz = datenbank.OpenRecordset(Auswahl(katalog)); !satz.Eof(); satz.MoveNext()) {
        const qint32 nr = satz.Fields(0).Value().toInt();
        // Skipping `ausser` lets an entry keep its own name in another spelling: renaming number 5
        // from "gin" to "Gin" does not collide with itself. Anlegen passes 0, as it has no entry
        // to leave out.
        if (nr != ausser && Vergleichsform(satz.Fields(1).Value().toString()) == gesucht) return nr;
    }
    return 0;
}

// Expects the result of Speicherform, so a name of blanks arrives here empty and blanks around a
// name do not count towards the limit. The size is in UTF-16 units: exactly 50 passes, 51 is
// refused.
Ergebnis NamensRegel(const QString& gespeichert) {
    if (gespeichert.isEmpty()) return Ergebnis::LeererName;
    if (gespeichert.size() > NamenLaenge) return Ergebnis::NameZuLang;
    return Ergebnis::Erledigt;
}

void Melden(Aenderung::Art art, Katalog katalog, qint32 nr, qint32 ziel = 0) {
    sammlung::Aenderungen::Melden({art, katalog, nr, ziel});
}

// Runs inside the caller's transaction and commits nothing itself. The caller has already made
// sure that both entries exist and differ; with equal numbers the deletes below would remove the
// entry that is meant to stay.
void ZusammenfuehrenInTransaktion(db::Database& datenbank, Katalog katalog, qint32 quelle, qint32 ziel) {
    const auto ausfuehren = [&](const char* sql) {
        // The values are bound in the order target, source, so a statement given to this helper
        // must have the target's placeholder first.
        datenbank.Execute(QString::fromUtf8(sql), {ziel, quelle});
    };
    switch (katalog) {
        case Katalog::Zutaten:
            // Both columns are moved before the clean-up that follows, since either move can make
            // them equal. Merging 7 into 3, a line (7, 3) becomes (3, 3) by the first update and a
            // line (3, 7) by the second; both then lose their replacement.
            ausfuehren("UPDATE zutatenliste SET zutat = ? WHERE zutat = ?");
            ausfuehren("UPDATE zutatenliste SET variation = ? WHERE variation = ?");
            // "Gin, oder Gin" says nothing: such a line keeps its ingredient and loses the replacement.
            datenbank.Execute(QStringLiteral("UPDATE zutatenliste SET variation = 0, variationsmenge = '' "
                                             "WHERE zutat = ? AND variation = ?"),
                              {ziel, ziel});
            // The stock's unique key refuses a pair the target has already; that pair simply goes.
            ausfuehren("UPDATE OR IGNORE zutatensetupvorrat SET zutat = ? WHERE zutat = ?");
            // What still carries the source's number are the rows the update skipped. If a setup
            // stocks both 7 and 3, its row for 7 stays behind and is removed here.
            datenbank.Execute(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE zutat = ?"), {quelle});
            break;
        case Katalog::Dekorationen:
            ausfuehren("UPDATE dekoliste SET deko = ? WHERE deko = ?");
            break;
        case Katalog::Gruppen:
            // No key guards the links: a cocktail already in the target must not be linked twice.
            ausfuehren(
                "DELETE FROM gruppenzugehörigkeit WHERE cocktail IN "
                "(SELECT cocktail FROM gruppenzugehörigkeit WHERE gruppe = ?) AND gruppe = ?");
            // After the delete, only cocktails that were not yet in the target are left under the
            // source, so moving them creates no second link to it.
            ausfuehren("UPDATE gruppenzugehörigkeit SET gruppe = ? WHERE gruppe = ?");
            break;
        case Katalog::Setups:
            // The stock of both setups is united: an ingredient that both hold keeps the target's
            // row, and the source's leftover row is deleted next.
            ausfuehren("UPDATE OR IGNORE zutatensetupvorrat SET setup = ? WHERE setup = ?");
            datenbank.Execute(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE setup = ?"), {quelle});
            break;
    }
    // The entry goes last, once nothing in the tables handled above refers to it any more.
    datenbank.Execute(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Tabelle(katalog)), {quelle});
}

// "3 Cocktails und 1 Bar-Setup werden", "1 Cocktail wird"; empty when nothing counts.
QString Subjekt(const Verwendung& v) {
    QStringList teile;
    // Keeps the count of the part added last. It matters only when there is a single part, where
    // it decides between singular and plural.
    qint32 letzte = 0;
    if (v.vorrat > 0) teile << Anzahl(letzte = v.vorrat, "Zutat im Vorrat", "Zutaten im Vorrat");
    if (v.cocktails > 0) teile << Anzahl(letzte = v.cocktails, "Cocktail", "Cocktails");
    if (v.setups > 0) teile << Anzahl(letzte = v.setups, "Bar-Setup", "Bar-Setups");
    if (teile.isEmpty()) return {};
    // Two parts take the plural even when each counts 1: "1 Cocktail und 1 Bar-Setup werden", but
    // "1 Cocktail wird".
    return teile.join(QStringLiteral(" und ")) +
           (teile.size() == 1 && letzte == 1 ? QStringLiteral(" wird") : QStringLiteral(" werden"));
}

}  // namespace

std::vector<Eintrag> Eintraege(db::Database& datenbank, Katalog katalog) {
    db::Recordset satz = datenbank.OpenRecordset(Auswahl(katalog, " ORDER BY name"));
    std::vector<Eintrag> eintraege;
    for (; !satz.Eof(); satz.MoveNext())
        eintraege.push_back({satz.Fields(0).Value().toInt(), satz.Fields(1).Value().toString()});
    return eintraege;
}

// Fills only the counts that apply to the kind; the others stay 0. Frei, the delete check and the
// texts all rely on that, and a number that nothing refers to gives all zeros.
Verwendung Verwendungen(db::Database& datenbank, Katalog katalog, qint32 nr) {
    Verwendung v;
    switch (katalog) {
        case Katalog::Zutaten:
            // The number is bound twice, once for each column. DISTINCT counts a cocktail once,
            // even if it has the ingredient in several lines or both as ingredient and as
            // replacement.
            v.cocktails = Zahl(datenbank,
                               QStringLiteral("SELECT count(DISTINCT cocktail) FROM zutatenliste "
                                              "WHERE zutat = ? OR variation = ?"),
                               {nr, nr});
            v.setups = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT setup) FROM zutatensetupvorrat WHERE zutat = ?"), {nr});
            break;
        case Katalog::Dekorationen:
            v.cocktails =
                Zahl(datenbank,
                     QStringLiteral("SELECT count(DISTINCT cocktail) FROM dekoliste WHERE deko = ?"), {nr});
            break;
        case Katalog::Gruppen:
            v.cocktails = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT cocktail) FROM gruppenzugehörigkeit WHERE gruppe = ?"),
                {nr});
            break;
        case Katalog::Setups:
            // Setups are the one kind that sets vorrat, and a value above 0 there is what switches
            // the message texts to their stock wording.
            v.vorrat = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT zutat) FROM zutatensetupvorrat WHERE setup = ?"), {nr});
            break;
    }
    return v;
}

// Blanks inside the name stay as they are. NFC turns an "e" followed by a combining accent into
// the single character "é", so it counts as one towards the limit.
QString Speicherform(const QString& name) { return name.trimmed().normalized(QString::NormalizationForm_C); }

// Serves for comparing only; what is written to the tables is the stored form, with its upper and
// lower case kept.
QString Vergleichsform(const QString& name) {
    return db::Grossschreibung(Speicherform(name)).replace(QChar(0x1E9E), QChar(0x00DF));
}

Neuanlage Anlegen(db::Database& datenbank, Katalog katalog, const QString& name, const QString& beschreibung,
                  qint32 alkoholisch, qint32 getraenk) {
    const QString gespeichert = Speicherform(name);
    // A name refused by the rule returns before any transaction starts, and nothing is announced.
    if (const Ergebnis regel = NamensRegel(gespeichert); regel != Ergebnis::Erledigt) return {regel, 0};
    Neuanlage neu;
    {
        db::Transaktion transaktion(datenbank);
        // The search and the insert share one transaction, so that the name found free is still
        // free when the row is written.
        if (const qint32 gleich = Namensgleich(datenbank, katalog, gespeichert, 0); gleich != 0) {
            // This branch ends without a Commit, as nothing was written, and still reaches the
            // announcement with the number of the entry found.
            neu = {Ergebnis::NameVergeben, gleich};
        } else {
            // By column position, in the stored order: nr (the engine's), name, description, and
            // for an ingredient alcoholic and drink.
            db::Recordset satz = datenbank.OpenRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE nr = 0").arg(Tabelle(katalog)));
            // The query for number 0 serves only to open the table for adding; the values go into
            // the new row that AddNew starts.
            satz.AddNew();
            // The number is taken while the row is being filled, as the result and the
            // announcement need it after the record set is closed.
            neu.nr = satz.Fields(0).Value().toInt();
            satz.Fields(1) = gespeichert;
            satz.Fields(2) = beschreibung;
            // Only the ingredient table gets these two columns written; for the other kinds both
            // arguments are ignored.
            if (katalog == Katalog::Zutaten) {
                satz.Fields(3) = db::Variant(alkoholisch);
                satz.Fields(4) = db::Variant(getraenk);
            }
            satz.Update();
            satz.Close();
            transaktion.Commit();
        }
    }
    Melden(Aenderung::Art::EintragNeu, katalog, neu.nr);
    return neu;
}

Ergebnis Umbenennen(db::Database& datenbank, Katalog katalog, qint32 nr, const QString& name) {
    const QString gespeichert = Speicherform(name);
    if (const Ergebnis regel = NamensRegel(gespeichert); regel != Ergebnis::Erledigt) return regel;
    Ergebnis ergebnis = Ergebnis::Erledigt;
    {
        db::Transaktion transaktion(datenbank);
        if (!Vorhanden(datenbank, katalog, nr)) {
            ergebnis = Ergebnis::Fehlt;
        } else if (Namensgleich(datenbank, katalog, gespeichert, nr) != 0) {
            // Leaves the function from inside the block, so there is neither a Commit nor an
            // announcement: the entry keeps its old name.
            return Ergebnis::NameVergeben;
        } else {
            datenbank.Execute(QStringLiteral("UPDATE %1 SET name = ? WHERE nr = ?").arg(Tabelle(katalog)),
                              {gespeichert, nr});
            transaktion.Commit();
        }
    }
    // An entry found missing is announced as deleted, so that windows still showing it can drop
    // it.
    Melden(ergebnis == Ergebnis::Fehlt ? Aenderung::Art::EintragGeloescht : Aenderung::Art::EintragUmbenannt,
           katalog, nr);
    return ergebnis;
}

Ergebnis Zusammenfuehren(db::Database& datenbank, Katalog katalog, qint32 quelle, qint32 ziel) {
    // This has to come before everything else, because the merge ends by deleting the source,
    // which would here be the target too. The entry's existence is not checked in this case.
    if (quelle == ziel) return Ergebnis::Erledigt;
    Ergebnis ergebnis = Ergebnis::Erledigt;
    // Kept apart from the result, which can name only one missing entry. If both are gone, the
    // result is Fehlt, yet both are announced as deleted below.
    bool zielDa = true;
    {
        db::Transaktion transaktion(datenbank);
        const bool quelleDa = Vorhanden(datenbank, katalog, quelle);
        // Looked up even when the source is already known to be missing, so that the announcements
        // are complete.
        zielDa = Vorhanden(datenbank, katalog, ziel);
        if (!quelleDa) {
            ergebnis = Ergebnis::Fehlt;
        } else if (!zielDa) {
            // Moving the lines there would leave them pointing at nothing.
            ergebnis = Ergebnis::ZielFehlt;
        } else {
            ZusammenfuehrenInTransaktion(datenbank, katalog, quelle, ziel);
            transaktion.Commit();
        }
    }
    if (ergebnis == Ergebnis::Erledigt) {
        // The announcement carries both numbers: the source that is gone and the target that now
        // holds its references.
        Melden(Aenderung::Art::EintragZusammengefuehrt, katalog, quelle, ziel);
    } else {
        if (ergebnis == Ergebnis::Fehlt) Melden(Aenderung::Art::EintragGeloescht, katalog, quelle);
        if (!zielDa) Melden(Aenderung::Art::EintragGeloescht, katalog, ziel);
    }
    return ergebnis;
}

Ergebnis Loeschen(db::Database& datenbank, Katalog katalog, qint32 nr) {
    Ergebnis ergebnis = Ergebnis::Erledigt;
    {
        db::Transaktion transaktion(datenbank);
        if (!Vorhanden(datenbank, katalog, nr)) {
            // The use is counted again inside the transaction, so a count shown to the user
            // earlier does not decide the delete.
            ergebnis = Ergebnis::Fehlt;
        } else if (!Verwendungen(datenbank, katalog, nr).Frei()) {
            // Returns without announcing, since the entry is still there unchanged.
            return Ergebnis::Verwendet;
        } else {
            datenbank.Execute(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Tabelle(katalog)), {nr});
            transaktion.Commit();
        }
    }
    // Gone either way: by this delete or by another program's.
    Melden(Aenderung::Art::EintragGeloescht, katalog, nr);
    return ergebnis;
}

QString Namensmeldung(Ergebnis ergebnis, const char* artikel, const QString& wort) {
    switch (ergebnis) {
        case Ergebnis::LeererName:
            return LeererNameText();
        case Ergebnis::NameZuLang:
            return NameZuLangText();
        case Ergebnis::NameVergeben:
            return NameVergebenText(artikel, wort);
        // The remaining results are listed instead of a default, so that a compiler warning about
        // unhandled enum values can point here when one is added.
        case Ergebnis::Erledigt:
        case Ergebnis::Verwendet:
        case Ergebnis::Fehlt:
        case Ergebnis::ZielFehlt:
            break;
    }
    return {};
}

// Meant for an entry that is in use: at least one count must be above 0, because the sentence
// names what uses it. A stock count takes precedence over the other two.
QString VerwendungsText(const QString& name, const Verwendung& verwendung) {
    QString wer;
    if (verwendung.vorrat > 0) {
        wer = QStringLiteral("hat ") + Anzahl(verwendung.vorrat, "Zutat", "Zutaten") +
              QStringLiteral(" im Vorrat");
    } else {
        QStringList teile;
        if (verwendung.cocktails > 0) teile << Anzahl(verwendung.cocktails, "Cocktail", "Cocktails");
        if (verwendung.setups > 0) teile << Anzahl(verwendung.setups, Katalog::Setups);
        wer =
            QStringLiteral("wird von ") + teile.join(QStringLiteral(" und ")) + QStringLiteral(" verwendet");
    }
    return QStringLiteral("„") + name + QStringLiteral("“ ") + wer +
           QStringLiteral(" und kann nicht gelöscht werden.");
}

QString ZusammenfuehrenFrage(const QString& quelle, const QString& ziel, const Verwendung& verwendung) {
    // Subjekt already ends in "wird" or "werden", so only the participle is added here: "1 Zutat
    // im Vorrat wird" becomes "1 Zutat im Vorrat wird übernommen."
    const QString subjekt = Subjekt(verwendung);
    QString folge;
    if (subjekt.isEmpty())
        folge = QStringLiteral("Es wird nichts umgestellt.");
    else if (verwendung.vorrat > 0)
        folge = subjekt + QStringLiteral(" übernommen.");
    else
        folge = subjekt + QStringLiteral(" umgestellt.");
    return QStringLiteral("„") + quelle + QStringLiteral("“ in „") + ziel +
           QStringLiteral("“ zusammenführen? ") + folge +
           QStringLiteral(" Das lässt sich nicht rückgängig machen.");
}

QString LoeschenFrage(Katalog katalog, const QString& name) {
    // The catalogue is named by its plural from the table, the same word its kind box shows.
    return QStringLiteral("„") + name + QStringLiteral("“ aus dem Katalog „") +
           QString::fromUtf8(Art(katalog).mehrzahl) +
           QStringLiteral("“ löschen? Das lässt sich nicht rückgängig machen.");
}

}  // namespace kataloge
