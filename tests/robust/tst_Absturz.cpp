// The program killed at any moment: a child process saves cocktails through the entry window,
// changes and deletes stored ones there, puts ingredients into a setup's stock and takes them
// out, runs the search, adds catalogue entries and merges and renames them in the catalogue
// window, all against one real file, and is killed with SIGKILL at random moments. After each kill
// the file passes the check, everything whose step had returned is there (a changed cocktail
// exactly as changed, a deleted one gone with all its rows), taken-out stock stays out, a step cut
// off left its cocktail whole as before or after it, every other cocktail is as it was, a merge is
// there whole or not at all (every line and stock row of its source moved, or none), and no row
// refers to an entry that is not there. So on a plain file, on an encrypted one, and with two
// children side by side on one file, both killed at moments of their own: then everything either
// one reported done is there, and a step refused because the other one merged or renamed an
// ingredient it used away meanwhile changed nothing.
//
// MIXOTHEK_ABSTURZ_ANZAHL raises the number of kills (default 200 on the plain file, an eighth of
// them on the encrypted one, a quarter as rounds of two); MIXOTHEK_ABSTURZ_SAAT repeats a run with
// the seed it printed (two children's timing is the machine's, though).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Prozesslauf.h"
#include "Pruefhilfen.h"
#include "bar/MxZutaten.h"
#include "bar/MxZutatenAuswahl.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxKatalog.h"
#include "entry/MxNeu.h"
#include "sammlung/Aenderung.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// The child's settings, passed in its environment.
constexpr const char* KindOrdner = "MIXOTHEK_TEST_ABSTURZ_ORDNER";
constexpr const char* KindSaat = "MIXOTHEK_TEST_ABSTURZ_SAAT";
constexpr const char* KindLauf = "MIXOTHEK_TEST_ABSTURZ_LAUF";
constexpr const char* KindSchritte = "MIXOTHEK_TEST_ABSTURZ_SCHRITTE";
constexpr const char* KindKennwort = "MIXOTHEK_TEST_ABSTURZ_KENNWORT";
// Set when two children work side by side: which of them this one is (0 or 1).
constexpr const char* KindPlatz = "MIXOTHEK_TEST_ABSTURZ_PLATZ";

constexpr int ZutatenAnfangs = 12;
constexpr int DekoAnfangs = 3;

QString Zutatname(int i) { return QStringLiteral("Zutat %1").arg(i); }
QString Dekoname(int i) { return QStringLiteral("Deko %1").arg(i); }

// ---- the child ----

// Beside a second child: its place, else -1. Each of the two changes and deletes only the
// cocktails of its parity and fills only its own setup's stock, so that the order of the two
// children's steps on one cocktail or stock row never decides what the file holds; only the
// first one merges and renames ingredients, which the other one's saves and stock may use.
int platz = -1;
// Set by the message box when it refused the step under way because another program changed
// what the step uses (only beside a second child).
bool abgewiesen = false;
bool vorratHinzu = false;  // while an ingredient is added to a stock

// Written and flushed at once: what the parent has read was done before the kill.
void Melden(const QString& zeile) {
    std::fputs((zeile + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void Abbrechen(const QString& grund) {
    Melden(QStringLiteral("FEHLER ") + grund);
    std::fflush(nullptr);
    std::_Exit(2);
}

// A cocktail as the check reads it back: its fields, group and lines in stored order. The child
// writes down what it types in this form, the parent reads the file in it.
QString Inhalt(const QStringList& kopf, const QStringList& gruppen, const QStringList& zutaten,
               const QStringList& deko) {
    QStringList teile{kopf.join(QLatin1Char('|'))};
    for (const QString& g : gruppen) teile << QStringLiteral("G:") + g;
    for (const QString& z : zutaten) teile << QStringLiteral("Z:") + z;
    for (const QString& d : deko) teile << QStringLiteral("D:") + d;
    return teile.join(QStringLiteral(" / "));
}

// Fills the entry window with a whole cocktail, every line and field replaced, and returns it in
// the form of Inhalt.
QString Fuellen(QRandomGenerator& zufall, const QString& name, const QString& gruppe) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    const QStringList kopf{name,
                           QStringLiteral("Text zu ") + name,
                           QStringLiteral("Auf Eis rühren."),
                           QString::number(zufall.bounded(6)),
                           QStringLiteral("Bar %1").arg(zufall.bounded(9)),
                           QStringLiteral("http://example.org/") + name};
    fenster.ECocktail->SetText(kopf[0]);
    fenster.EBeschreibung->SetText(kopf[1]);
    fenster.EZubereitung->SetText(kopf[2]);
    fenster.EBewertung->SetText(kopf[3]);
    fenster.EErfunden->SetText(kopf[4]);
    fenster.EAdresse->SetText(kopf[5]);
    fenster.CGruppe->SetText(gruppe);
    const int zutaten = 1 + zufall.bounded(5);
    const int deko = zufall.bounded(3);
    // Any ingredient of the file, also one added, renamed or merged into by an earlier step.
    QStringList frei;
    for (db::Recordset satz =
             HauptModul::Datenbank->OpenRecordset(QStringLiteral("SELECT name FROM zutaten ORDER BY nr"));
         !satz.Eof(); satz.MoveNext())
        frei << satz.Fields(0).Value().toString();
    QStringList zeilen;
    fenster.TZutaten->SetRows(zutaten + 2);
    for (int zeile = 1; zeile <= zutaten; ++zeile) {
        const QString zutat = frei.takeAt(zufall.bounded(static_cast<int>(frei.size())));
        const bool variation = zufall.bounded(4) == 0;
        const QStringList zellen{zutat,
                                 QStringLiteral("%1 cl").arg(zeile),
                                 variation ? frei.first() : QString(),
                                 variation ? QStringLiteral("1/2 cl") : QString(),
                                 zufall.bounded(2) ? QStringLiteral("Pflicht") : QString(),
                                 zufall.bounded(2) ? QStringLiteral("frisch") : QString()};
        fenster.TZutaten->SetTextMatrix(zeile, 0, QString::number(zeile));
        for (int spalte = 0; spalte < zellen.size(); ++spalte)
            fenster.TZutaten->SetTextMatrix(zeile, spalte + 1, zellen[spalte]);
        zeilen << zellen.join(QLatin1Char('|'));
    }
    QStringList dekozeilen;
    fenster.TDekoration->SetRows(deko + 2);
    for (int zeile = 1; zeile <= deko; ++zeile) {
        const QStringList zellen{Dekoname(1 + zufall.bounded(DekoAnfangs)),
                                 zufall.bounded(2) ? QStringLiteral("am Rand") : QString()};
        fenster.TDekoration->SetTextMatrix(zeile, 0, QString::number(zeile));
        for (int spalte = 0; spalte < zellen.size(); ++spalte)
            fenster.TDekoration->SetTextMatrix(zeile, spalte + 1, zellen[spalte]);
        dekozeilen << zellen.join(QLatin1Char('|'));
    }
    return Inhalt(kopf, gruppe.isEmpty() ? QStringList{} : QStringList{gruppe}, zeilen, dekozeilen);
}

void Speichern(QRandomGenerator& zufall, const QString& name) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.Show();
    Melden(QStringLiteral("+ C %1\t%2").arg(name, Fuellen(zufall, name, QStringLiteral("Klassiker"))));
    abgewiesen = false;
    // The number as the save announces it: beside a second child the cocktail may be deleted
    // by the other one before it could be looked up.
    qint32 nr = 0;
    const QMetaObject::Connection verbindung =
        QObject::connect(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert,
                         [&nr](const sammlung::Aenderung& a) {
                             if (a.art == sammlung::Aenderung::Art::CocktailNeu) nr = a.nr;
                         });
    fenster.BHinzufuegen->click();
    QObject::disconnect(verbindung);
    if (abgewiesen && MxCocktailEingabe::IstGeladen()) {
        fenster.Unload();
        return Melden(QStringLiteral("~ C ") + name);
    }
    if (MxCocktailEingabe::IstGeladen() || nr == 0) Abbrechen(QStringLiteral("nicht gespeichert: ") + name);
    // The number lets the parent follow later changes of it.
    Melden(QStringLiteral("= C %1\t%2").arg(name).arg(nr));
}

// One of the stored cocktails (beside a second child, one of this one's parity), 0 when there
// is none.
int Gewaehlt(QRandomGenerator& zufall) {
    QList<int> nummern;
    for (db::Recordset satz =
             HauptModul::Datenbank->OpenRecordset(QStringLiteral("SELECT nr FROM cocktails"));
         !satz.Eof(); satz.MoveNext())
        if (platz < 0 || satz.Fields(0).Value().toInt() % 2 == platz)
            nummern << satz.Fields(0).Value().toInt();
    return nummern.isEmpty() ? 0 : nummern.at(zufall.bounded(static_cast<int>(nummern.size())));
}

// The cocktail about to be changed or deleted, as the window loaded it: beside a second child it
// may be one the other one stored and was killed before it could report so.
void Gesehen(int nr) {
    Melden(QStringLiteral("+ W %1\t%2").arg(nr).arg(MxCocktailEingabe::Instanz().ECocktail->Text()));
}

// A stored cocktail changed whole: now and then under its own name, else under a new one; its
// group another one or none.
void Aendern(QRandomGenerator& zufall, int nr, const QString& neuerName) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.Aendern(nr);
    Gesehen(nr);
    fenster.Show();
    const QString name = zufall.bounded(4) == 0 ? fenster.ECocktail->Text() : neuerName;
    static const QStringList gruppen{QStringLiteral("Klassiker"), QStringLiteral("Tiki"), QString()};
    const QString gruppe = gruppen.at(zufall.bounded(static_cast<int>(gruppen.size())));
    Melden(QStringLiteral("+ A %1\t%2").arg(nr).arg(Fuellen(zufall, name, gruppe)));
    abgewiesen = false;
    fenster.BHinzufuegen->click();
    if (abgewiesen && MxCocktailEingabe::IstGeladen()) {
        fenster.Unload();
        return Melden(QStringLiteral("~ A %1").arg(nr));
    }
    if (MxCocktailEingabe::IstGeladen()) Abbrechen(QStringLiteral("nicht geändert: %1").arg(nr));
    Melden(QStringLiteral("= A %1").arg(nr));
}

void Loeschen(int nr) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.Aendern(nr);
    Gesehen(nr);
    fenster.Show();
    Melden(QStringLiteral("+ L %1").arg(nr));
    fenster.BLoeschen->click();  // the question is answered Ja
    if (MxCocktailEingabe::IstGeladen()) Abbrechen(QStringLiteral("nicht gelöscht: %1").arg(nr));
    Melden(QStringLiteral("= L %1").arg(nr));
}

// Any setup; beside a second child, this one's own.
void SetupWaehlen(QRandomGenerator& zufall, MxZutaten& bar) {
    if (platz < 0) return bar.CSetup->SetListIndex(zufall.bounded(bar.CSetup->ListCount()));
    const QString eigenes = platz == 0 ? QStringLiteral("Hausbar") : QStringLiteral("Kleine Bar");
    for (int i = 0; i < bar.CSetup->ListCount(); ++i)
        if (bar.CSetup->List(i) == eigenes) return bar.CSetup->SetListIndex(i);
    Abbrechen(QStringLiteral("kein Setup ") + eigenes);
}

void Hinzufuegen(QRandomGenerator& zufall, MxZutaten& bar) {
    SetupWaehlen(zufall, bar);
    // Beside another program the picker is read anew, as a user would open it anew; an
    // ingredient merged away since is still refused by the addition.
    if (platz >= 0 && MxZutatenAuswahl::IstGeladen()) MxZutatenAuswahl::Instanz().Unload();
    MxZutatenAuswahl& auswahl = MxZutatenAuswahl::Instanz();
    auswahl.CZutat->SetListIndex(zufall.bounded(auswahl.CZutat->ListCount()));
    const QString paar = bar.CSetup->Text() + QLatin1Char('\t') + auswahl.CZutat->Text();
    Melden(QStringLiteral("+ V+ ") + paar);
    abgewiesen = false;
    vorratHinzu = true;
    auswahl.BHinzufuegen->click();
    vorratHinzu = false;
    Melden((abgewiesen ? QStringLiteral("~ V+ ") : QStringLiteral("= V+ ")) + paar);
}

void Entfernen(QRandomGenerator& zufall, MxZutaten& bar) {
    SetupWaehlen(zufall, bar);
    if (bar.LZutaten->ListCount() == 0) return Hinzufuegen(zufall, bar);
    bar.LZutaten->SetListIndex(zufall.bounded(bar.LZutaten->ListCount()));
    const QString paar = bar.CSetup->Text() + QLatin1Char('\t') + bar.LZutaten->Text();
    Melden(QStringLiteral("+ V- ") + paar);
    bar.BEntfernen->click();
    Melden(QStringLiteral("= V- ") + paar);
}

void Katalog(int art, const QString& name) {
    const QString kuerzel = art == 2 ? QStringLiteral("Z") : QStringLiteral("D");
    MxNeu& neu = MxNeu::Instanz();
    neu.Start(art);
    neu.EName->SetText(name);
    neu.EBeschreibung->SetText(QStringLiteral("neu"));
    Melden(QStringLiteral("+ %1 %2").arg(kuerzel, name));
    neu.BHinzufuegen->click();
    Melden(QStringLiteral("= %1 %2").arg(kuerzel, name));
}

// An ingredient that is not one of the first twelve (those the child adds and renames) merged
// into one of those, or renamed, through the catalogue window.
void Katalogpflege(QRandomGenerator& zufall, MxZutaten& bar, const QString& neuerName) {
    MxKatalog& katalog = MxKatalog::Instanz();
    katalog.CKatalog->SetListIndex(0);  // the ingredients, read anew
    QList<int> quellen;
    for (int i = 0; i < katalog.LEintrag->ListCount(); ++i)
        if (!katalog.LEintrag->List(i).startsWith(QStringLiteral("Zutat "))) quellen << i;
    if (quellen.isEmpty()) return Katalog(2, neuerName);
    katalog.LEintrag->SetListIndex(quellen.at(zufall.bounded(static_cast<int>(quellen.size()))));
    const QString quelle = katalog.LEintrag->Text();
    if (zufall.bounded(3) == 0) {
        const QString paar = quelle + QLatin1Char('\t') + neuerName;
        katalog.ENeuerName->SetText(neuerName);
        Melden(QStringLiteral("+ U ") + paar);
        katalog.BUmbenennen->click();
        Melden(QStringLiteral("= U ") + paar);
    } else {
        const QString ziel = Zutatname(1 + zufall.bounded(ZutatenAnfangs));
        katalog.CZiel->SetText(ziel);
        const QString paar = quelle + QLatin1Char('\t') + ziel;
        Melden(QStringLiteral("+ M ") + paar);
        katalog.BZusammenfuehren->click();  // the question is answered Ja
        Melden(QStringLiteral("= M ") + paar);
    }
    // The lists the next steps pick from are read anew.
    if (MxZutatenAuswahl::IstGeladen()) MxZutatenAuswahl::Instanz().Unload();
    bar.CSetup->SetListIndex(bar.CSetup->ListIndex());
}

int Kind() {
    const QString ordner = qEnvironmentVariable(KindOrdner);
    const int lauf = qEnvironmentVariableIntValue(KindLauf);
    const int schritte = qEnvironmentVariableIntValue(KindSchritte);
    QRandomGenerator zufall(static_cast<quint32>(qEnvironmentVariable(KindSaat).toUInt()));
    HauptModul::FehlerendeEinrichten();
    // Any report is a failure here: it is passed on to the parent, and Abort ends what failed.
    if (qEnvironmentVariableIsSet(KindPlatz)) platz = qEnvironmentVariableIntValue(KindPlatz);
    ui::SetzeMsgBox([](const QString& prompt, int knoepfe, const QString& titel) {
        if (knoepfe == ui::vbYesNo + ui::vbDefaultButton2 &&
            (prompt.startsWith(QStringLiteral("Cocktail „")) ||
             prompt.contains(QStringLiteral(" zusammenführen? "))))
            return ui::vbYes;  // the question before a deletion or a merge
        // Beside a second child: an ingredient it merged or renamed away since this one read
        // its name. The save refuses it by name; the stock's addition finds its number gone.
        if (platz >= 0 && knoepfe == ui::vbOKOnly &&
            (prompt.startsWith(QStringLiteral("Die Zutat „")) ||
             prompt.startsWith(QStringLiteral("Die Variation „"))) &&
            prompt.endsWith(QStringLiteral(". Legen Sie sie mit „Neu“ an."))) {
            abgewiesen = true;
            return ui::vbOK;
        }
        // Beside a second child the search reports that the other one's search took its scratch
        // tables away; as a user would, the child retries, and the parent counts it.
        if (platz >= 0 && titel == QStringLiteral("Fehler!") &&
            prompt.startsWith(
                QStringLiteral("Es trat ein Fehler während des Durchsuchens der Cocktails auf!"))) {
            Melden(QStringLiteral("SUCHBERICHT ") + QString(prompt).replace(QChar(13), QLatin1Char(' ')));
            return ui::vbRetry;
        }
        if (platz >= 0 && vorratHinzu && titel == QStringLiteral("Fehler!") &&
            prompt.contains(QStringLiteral("Nummer: %1").arg(fehlernummer::KeinAktuellerDatensatz))) {
            abgewiesen = true;
            return ui::vbAbort;
        }
        Melden(QStringLiteral("BERICHT %1: %2")
                   .arg(titel, QString(prompt).replace(QChar(13), QLatin1Char(' '))));
        return ui::vbAbort;
    });
    HauptModul::Datenbankpasswort = [](const QString&) { return qEnvironmentVariable(KindKennwort); };
    try {
        HauptModul::Starten(ordner);
    } catch (const Fehler& f) {
        Abbrechen(QStringLiteral("Start: ") + QString::fromUtf8(f.what()));
    }
    Melden(QStringLiteral("bereit"));
    MxZutaten& bar = MxZutaten::Instanz();  // its load runs the first search
    for (int i = 0; schritte == 0 || i < schritte; ++i) {
        const int wahl = zufall.bounded(100);
        const int nr = wahl >= 30 && wahl < 50 ? Gewaehlt(zufall) : 0;
        if (wahl < 30 || (wahl < 50 && nr == 0))
            Speichern(zufall, QStringLiteral("K%1-%2").arg(lauf).arg(i));
        else if (wahl < 44)
            Aendern(zufall, nr, QStringLiteral("A%1-%2").arg(lauf).arg(i));
        else if (wahl < 50)
            Loeschen(nr);
        else if (wahl < 62)
            Hinzufuegen(zufall, bar);
        else if (wahl < 72)
            Entfernen(zufall, bar);
        else if (wahl < 86) {
            Melden(QStringLiteral("+ S"));
            bar.InitCocktails();
            Melden(QStringLiteral("= S"));
        } else if (wahl < 90)
            Katalog(2, QStringLiteral("N%1-%2").arg(lauf).arg(i));
        else if (wahl < 93)
            Katalog(3, QStringLiteral("E%1-%2").arg(lauf).arg(i));
        else if (platz <= 0)
            Katalogpflege(zufall, bar, QStringLiteral("R%1-%2").arg(lauf).arg(i));
        else
            Katalog(2, QStringLiteral("N%1-%2").arg(lauf).arg(i));
    }
    Melden(QStringLiteral("fertig"));
    return 0;
}

// ---- the parent ----

// What one cocktail may be after a kill: as it was for certain, or as a change or deletion
// begun and not reported done left it.
const QString Geloescht = QStringLiteral("(gelöscht)");
struct Stand {
    QString sicher;
    std::optional<QString> offen;
};

// What the file must hold, from the child's reports: a step reported done is certain; one
// begun and not reported done may or may not be there, whole.
struct Erwartung {
    QHash<int, Stand> cocktails;   // by number: every one stored and every one the child saved
    QHash<QString, QString> neu;   // by name: begun to save, not reported saved
    QHash<QString, bool> vorrat;   // setup\tingredient: must be there (true) or gone (false)
    QSet<QString> vorratUnsicher;  // begun, not reported done
    QSet<QString> zutaten, deko;   // catalogue rows reported added
    // A merge ("M") or rename ("U") of an ingredient begun and not reported done: source, target.
    std::optional<std::pair<QString, QString>> katalogOffen;
    bool katalogZusammenfuehren = false;
    // Merges and renames reported done since the last check, in the order they were made.
    QList<std::pair<QString, QString>> umgestellt;
    QSet<QString> vorratZweiter;  // stock rows the second child began to change since the last check
    QStringList abgewiesen;       // what steps refused for a name gone meanwhile would have stored
    int gespeichert = 0, geaendert = 0, geloescht = 0, zusammengefuehrt = 0;  // reported done
    int zurueckgewiesen = 0;
    QMap<QString, int> suchberichte;  // reports of the search beside a second program, retried
};

// A cocktail's content after its lines' ingredient `quelle` became `ziel`: a line whose
// replacement became its own ingredient loses the replacement.
QString Umgestellt(const QString& inhalt, const QString& quelle, const QString& ziel) {
    QStringList teile = inhalt.split(QStringLiteral(" / "));
    for (QString& teil : teile) {
        if (!teil.startsWith(QStringLiteral("Z:"))) continue;
        QStringList f = teil.mid(2).split(QLatin1Char('|'));
        if (f.value(0) == quelle) f[0] = ziel;
        if (f.value(2) == quelle) f[2] = ziel;
        if (f.size() > 3 && f[0] == ziel && f[2] == ziel) f[2] = f[3] = QString();
        teil = QStringLiteral("Z:") + f.join(QLatin1Char('|'));
    }
    return teile.join(QStringLiteral(" / "));
}

// Everything expected of the file, after the ingredient `quelle` became `ziel` (merged or renamed).
void Umstellen(Erwartung& e, const QString& quelle, const QString& ziel) {
    for (Stand& stand : e.cocktails) {
        stand.sicher = Umgestellt(stand.sicher, quelle, ziel);
        if (stand.offen) stand.offen = Umgestellt(*stand.offen, quelle, ziel);
    }
    for (QString& inhalt : e.neu) inhalt = Umgestellt(inhalt, quelle, ziel);
    const auto paar = [&](const QString& p) {
        return p.section(QLatin1Char('\t'), 1) == quelle
                   ? p.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + ziel
                   : p;
    };
    QHash<QString, bool> vorrat;
    for (auto it = e.vorrat.cbegin(); it != e.vorrat.cend(); ++it)
        if (it.value() || paar(it.key()) == it.key()) vorrat[paar(it.key())] |= it.value();
    e.vorrat = vorrat;
    QSet<QString> unsicher;
    for (const QString& p : e.vorratUnsicher) unsicher.insert(paar(p));
    e.vorratUnsicher = unsicher;
    if (e.zutaten.remove(quelle)) e.zutaten.insert(ziel);
}

// With two children one's steps are read after the other's, not in the order they were made. A
// save or a stock row that used an ingredient merged or renamed away was stored before that
// change (after it, the name and the number are refused), and a name gone never comes back; so
// every change reported done is applied once more, also along chains of them. A stock row of the
// second child whose ingredient is a source or a target may stand either way.
void Nachtragen(Erwartung& e) {
    for (const QString& paar : std::as_const(e.vorratZweiter))
        for (const auto& [quelle, ziel] : std::as_const(e.umgestellt)) {
            const QString zutat = paar.section(QLatin1Char('\t'), 1);
            if (zutat == quelle || zutat == ziel)
                e.vorratUnsicher.insert(paar.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + ziel);
        }
    for (qsizetype runde = 0; runde < e.umgestellt.size(); ++runde)
        for (const auto& [quelle, ziel] : std::as_const(e.umgestellt)) Umstellen(e, quelle, ziel);
}

struct Auswertung {
    int gemeldet = 0;  // completed steps read from the child
    bool fertig = false;
    QString fehler;  // a report or failure in the child
};

// One line of a child's report. The saves of both children come first (durchgang 1): a change
// or deletion of the one may concern a cocktail the other saved.
void Zeile(const QString& zeile, Erwartung& e, Auswertung& a, int kind, int durchgang) {
    if (zeile.isEmpty() || zeile == QLatin1String("bereit")) return;
    const bool kopf = zeile.startsWith(QLatin1String("+ ")) || zeile.startsWith(QLatin1String("= ")) ||
                      zeile.startsWith(QLatin1String("~ "));
    const QString art = zeile.section(QLatin1Char(' '), 1, 1);
    if ((kopf && art == QLatin1String("C")) != (durchgang == 1)) return;
    if (zeile == QLatin1String("fertig")) {
        a.fertig = true;
        return;
    }
    if (zeile.startsWith(QLatin1String("SUCHBERICHT "))) {
        ++e.suchberichte[zeile.mid(12)];
        return;
    }
    if (!kopf) {
        a.fehler += zeile + QLatin1Char('\n');
        return;
    }
    const bool begonnen = zeile.startsWith(QLatin1String("+ "));
    // Refused because another program merged or renamed an ingredient it uses: nothing changed.
    const bool zurueck = zeile.startsWith(QLatin1String("~ "));
    const QString rest = zeile.section(QLatin1Char(' '), 2);
    const QString vorn = rest.section(QLatin1Char('\t'), 0, 0);
    const QString hinten = rest.section(QLatin1Char('\t'), 1);
    if (!begonnen) ++a.gemeldet;
    if (zurueck) ++e.zurueckgewiesen;
    if (art == QLatin1String("C")) {
        if (begonnen) {
            e.neu.insert(vorn, hinten);
        } else if (zurueck) {
            e.abgewiesen << e.neu.take(vorn);
        } else {
            e.cocktails.insert(hinten.toInt(), {e.neu.take(vorn), std::nullopt});
            ++e.gespeichert;
        }
    } else if (art == QLatin1String("W")) {
        // Seen in the file: a save of the other child begun and not reported done was stored.
        const int nr = vorn.toInt();
        if (!e.cocktails.contains(nr) && e.neu.contains(hinten))
            e.cocktails.insert(nr, {e.neu.take(hinten), std::nullopt});
    } else if (art == QLatin1String("A") || art == QLatin1String("L")) {
        const int nr = vorn.toInt();
        if (!e.cocktails.contains(nr)) {
            a.fehler += QStringLiteral("Cocktail %1 unbekannt\n").arg(nr);
            return;
        }
        Stand& stand = e.cocktails[nr];
        if (begonnen) {
            stand.offen = art == QLatin1String("A") ? hinten : Geloescht;
        } else if (!stand.offen) {
            a.fehler += QStringLiteral("Cocktail %1 fertig, nicht begonnen\n").arg(nr);
        } else if (zurueck) {
            e.abgewiesen << *stand.offen;
            stand.offen.reset();
        } else {
            stand.sicher = *stand.offen;
            stand.offen.reset();
            ++(art == QLatin1String("A") ? e.geaendert : e.geloescht);
        }
    } else if (art == QLatin1String("V+") || art == QLatin1String("V-")) {
        if (kind == 1) e.vorratZweiter.insert(rest);
        if (begonnen) {
            e.vorratUnsicher.insert(rest);
        } else {
            e.vorratUnsicher.remove(rest);
            if (!zurueck) e.vorrat.insert(rest, art == QLatin1String("V+"));
        }
    } else if (art == QLatin1String("M") || art == QLatin1String("U")) {
        if (begonnen) {
            e.katalogOffen = std::make_pair(vorn, hinten);
            e.katalogZusammenfuehren = art == QLatin1String("M");
        } else {
            Umstellen(e, vorn, hinten);
            e.umgestellt << std::make_pair(vorn, hinten);
            e.katalogOffen.reset();
            if (art == QLatin1String("M")) ++e.zusammengefuehrt;
        }
    } else if (art == QLatin1String("Z") && !begonnen) {
        e.zutaten.insert(rest);
    } else if (art == QLatin1String("D") && !begonnen) {
        e.deko.insert(rest);
    }
}

// The reports of one child or of two side by side. The second child's steps other than saves are
// read before the first one's: what it typed is then read before the first child's merges and
// renames are applied to it, as it was when it typed it.
QList<Auswertung> Lesen(const QList<QByteArray>& ausgaben, Erwartung& e) {
    QList<QStringList> zeilen;
    for (const QByteArray& ausgabe : ausgaben) {
        QList<QByteArray> roh = ausgabe.split('\n');
        roh.removeLast();  // empty after the last newline, or a line the kill cut short
        QStringList z;
        for (const QByteArray& r : roh) z << QString::fromUtf8(r);
        zeilen << z;
    }
    QList<Auswertung> auswertungen(ausgaben.size());
    for (qsizetype kind = 0; kind < zeilen.size(); ++kind)
        for (const QString& z : std::as_const(zeilen[kind]))
            Zeile(z, e, auswertungen[kind], static_cast<int>(kind), 1);
    for (qsizetype kind = zeilen.size() - 1; kind >= 0; --kind)
        for (const QString& z : std::as_const(zeilen[kind]))
            Zeile(z, e, auswertungen[kind], static_cast<int>(kind), 2);
    Nachtragen(e);
    return auswertungen;
}

// Every cocktail of the file in the form of Inhalt, by number; lines whose cocktail row is
// gone count as a cocktail of their own that no step could have left.
QHash<int, QString> Cocktails(db::Database& d) {
    struct Teile {
        QStringList kopf{QStringLiteral("(ohne Zeile)")};
        QStringList gruppen, zutaten, deko;
    };
    QHash<int, Teile> teile;
    const auto lesen = [&](const QString& sql,
                           const std::function<void(Teile&, const QStringList&)>& ablegen) {
        for (db::Recordset satz = d.OpenRecordset(sql); !satz.Eof(); satz.MoveNext()) {
            QStringList felder;
            for (int i = 1; i < satz.FieldCount(); ++i) felder << satz.Fields(i).Value().toString();
            ablegen(teile[satz.Fields(0).Value().toInt()], felder);
        }
    };
    lesen(
        QStringLiteral("SELECT nr, name, beschreibung, zubereitung, bewertung, erfinder, url FROM cocktails"),
        [](Teile& t, const QStringList& f) { t.kopf = f; });
    lesen(QStringLiteral("SELECT m.cocktail, g.name FROM gruppenzugehörigkeit m LEFT JOIN cocktailgruppen g "
                         "ON g.nr = m.gruppe ORDER BY g.nr"),
          [](Teile& t, const QStringList& f) { t.gruppen << f.join(QLatin1Char('|')); });
    lesen(QStringLiteral(
              "SELECT l.cocktail, z.name, l.menge, v.name, l.variationsmenge, CASE WHEN l.pflicht <> 0 "
              "THEN 'Pflicht' ELSE '' END, l.beschreibung FROM zutatenliste l LEFT JOIN zutaten z ON "
              "z.nr = l.zutat LEFT JOIN zutaten v ON v.nr = l.variation ORDER BY l.rowid"),
          [](Teile& t, const QStringList& f) { t.zutaten << f.join(QLatin1Char('|')); });
    lesen(QStringLiteral("SELECT l.cocktail, d.name, l.beschreibung FROM dekoliste l LEFT JOIN deko d ON "
                         "d.nr = l.deko ORDER BY l.rowid"),
          [](Teile& t, const QStringList& f) { t.deko << f.join(QLatin1Char('|')); });
    QHash<int, QString> inhalte;
    for (auto it = teile.cbegin(); it != teile.cend(); ++it)
        inhalte.insert(it.key(), Inhalt(it->kopf, it->gruppen, it->zutaten, it->deko));
    return inhalte;
}

QSet<QString> Namen(db::Database& d, const QString& sql) {
    QSet<QString> namen;
    for (db::Recordset satz = d.OpenRecordset(sql); !satz.Eof(); satz.MoveNext())
        namen.insert(satz.Fields(0).Value().toString());
    return namen;
}

const QString Vorratsabfrage = QStringLiteral(
    "SELECT s.name, z.name FROM zutatensetup s INNER JOIN (zutatensetupvorrat v INNER JOIN zutaten z ON "
    "v.zutat = z.nr) ON s.nr = v.setup");

QSet<QString> Vorrat(db::Database& d) {
    QSet<QString> paare;
    for (db::Recordset satz = d.OpenRecordset(Vorratsabfrage); !satz.Eof(); satz.MoveNext())
        paare.insert(satz.Fields(0).Value().toString() + QLatin1Char('\t') +
                     satz.Fields(1).Value().toString());
    return paare;
}

}  // namespace

class TestAbsturz : public QObject {
    Q_OBJECT

private:
    QTemporaryDir wurzel_;
    QString ordner_;  // the row's folder
    QString pfad_;
    QString kennwort_;
    Erwartung erwartung_;
    int lauf_ = 0;

    Lauf werkzeugPruefen() const {
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), kennwort_);
        p.setProcessEnvironment(umgebung);
        p.start(QStringLiteral(MIXOTHEK_DB), {QStringLiteral("pruefen"), pfad_});
        return Abwarten(p);
    }

    void anlegen() {
        ordner_ = wurzel_.filePath(QString::number(++lauf_));
        QVERIFY(QDir().mkpath(ordner_));
        pfad_ = QDir(ordner_).filePath(QStringLiteral("Cocktails.mdb"));
        erwartung_ = {};
        auto d = db::DatenbankErstellen(pfad_, kennwort_);
        const auto sql = [&](const char* text, std::initializer_list<db::Variant> werte) {
            d->Execute(QString::fromUtf8(text), werte);
        };
        for (const char* gruppe : {"Klassiker", "Tiki"})
            sql("INSERT INTO cocktailgruppen (name, beschreibung) VALUES (?, '')",
                {QString::fromUtf8(gruppe)});
        for (int i = 1; i <= ZutatenAnfangs; ++i)
            sql("INSERT INTO zutaten (name, beschreibung, alkoholisch, getränk) VALUES (?, '', 0, 1)",
                {Zutatname(i)});
        for (int i = 1; i <= DekoAnfangs; ++i)
            sql("INSERT INTO deko (name, beschreibung) VALUES (?, '')", {Dekoname(i)});
        for (const char* setup : {"Hausbar", "Kleine Bar"})
            sql("INSERT INTO zutatensetup (name, beschreibung) VALUES (?, '')", {QString::fromUtf8(setup)});
        for (int i = 1; i <= 4; ++i) sql("INSERT INTO zutatensetupvorrat (setup, zutat) VALUES (1, ?)", {i});
        for (int i = 5; i <= 7; ++i) sql("INSERT INTO zutatensetupvorrat (setup, zutat) VALUES (2, ?)", {i});
        for (const QString& paar : Vorrat(*d)) erwartung_.vorrat.insert(paar, true);
    }

    // Children side by side on the file; platz is set only when there are two of them.
    void starten(std::vector<std::unique_ptr<QProcess>>& kinder, QRandomGenerator& zufall, int anzahl,
                 int schritte) {
        kinder.clear();
        for (int stelle = 0; stelle < anzahl; ++stelle) {
            auto kind = std::make_unique<QProcess>();
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.insert(QString::fromUtf8(KindOrdner), ordner_);
            umgebung.insert(QString::fromUtf8(KindSaat), QString::number(zufall.generate()));
            umgebung.insert(QString::fromUtf8(KindLauf), QString::number(++lauf_));
            umgebung.insert(QString::fromUtf8(KindSchritte), QString::number(schritte));
            umgebung.insert(QString::fromUtf8(KindKennwort), kennwort_);
            umgebung.remove(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"));
            if (anzahl > 1) umgebung.insert(QString::fromUtf8(KindPlatz), QString::number(stelle));
            kind->setProcessEnvironment(umgebung);
            kind->setProcessChannelMode(QProcess::SeparateChannels);
            kind->start(QCoreApplication::applicationFilePath(), {});
            kinder.push_back(std::move(kind));
        }
    }

    // The file after a kill: as left, it is sound or holds a crashed writer's journal (which a
    // check that only reads must refuse); the next start takes the journal back; then the
    // check passes and everything that had returned is there.
    void pruefen(int versuch, bool mitWerkzeug, int& journale) {
        const QString wo = QStringLiteral("Kill %1: ").arg(versuch);
        {
            int nummer = 0;
            QStringList befunde;
            try {
                auto d = db::CreateWorkspace(QStringLiteral("Prüfung"), QStringLiteral("Admin"), QString())
                             ->OpenDatabase(pfad_, false, true, QStringLiteral(";pwd=") + kennwort_);
                befunde = db::Pruefbefunde(*d);
            } catch (const Fehler& f) {
                nummer = f.Nummer();
                befunde << QString::fromUtf8(f.what());
            }
            if (nummer == fehlernummer::OffenesJournal) ++journale;
            QVERIFY2(befunde.isEmpty() || nummer == fehlernummer::OffenesJournal,
                     qPrintable(wo + befunde.join(QLatin1Char('\n'))));
        }
        if (mitWerkzeug) {
            const Lauf w = werkzeugPruefen();
            QVERIFY2(w.code == 0 || (w.code == 1 && w.alles().contains(QStringLiteral("Nummer: 41004"))),
                     qPrintable(wo + w.alles()));
        }

        const QString kennwort = kennwort_;
        HauptModul::Datenbankpasswort = [kennwort](const QString&) { return kennwort; };
        const int start = Fehlernummer([&] { HauptModul::Starten(ordner_); });
        QVERIFY2(start == 0, qPrintable(wo + QStringLiteral("Start %1").arg(start)));
        db::Database& d = *HauptModul::Datenbank;
        const QStringList befunde = db::Pruefbefunde(d);
        QVERIFY2(befunde.isEmpty(), qPrintable(wo + befunde.join(QLatin1Char('\n'))));

        // Nothing refers to an entry that is not there.
        for (const char* sql : {"SELECT count(*) FROM zutatenliste WHERE zutat NOT IN (SELECT nr FROM "
                                "zutaten) OR (variation <> 0 "
                                "AND variation NOT IN (SELECT nr FROM zutaten))",
                                "SELECT count(*) FROM zutatensetupvorrat WHERE zutat NOT IN (SELECT nr FROM "
                                "zutaten) OR setup NOT "
                                "IN (SELECT nr FROM zutatensetup)",
                                "SELECT count(*) FROM dekoliste WHERE deko NOT IN (SELECT nr FROM deko)",
                                "SELECT count(*) FROM gruppenzugehörigkeit WHERE gruppe NOT IN (SELECT nr "
                                "FROM cocktailgruppen)"}) {
            db::Recordset satz = d.OpenRecordset(QString::fromUtf8(sql));
            QVERIFY2(satz.Fields(0).Value().toInt() == 0,
                     qPrintable(wo + QStringLiteral("verwaist: ") + sql));
        }
        // A merge or rename cut off is there whole or not at all: while its source is there, every
        // line and stock row is where it was; once it is gone, all of them are on the target.
        if (erwartung_.katalogOffen) {
            const auto& [quelle, ziel] = *erwartung_.katalogOffen;
            if (!Namen(d, QStringLiteral("SELECT name FROM zutaten")).contains(quelle)) {
                Umstellen(erwartung_, quelle, ziel);
                erwartung_.umgestellt << std::make_pair(quelle, ziel);
                Nachtragen(erwartung_);
                if (erwartung_.katalogZusammenfuehren) ++erwartung_.zusammengefuehrt;
            }
            erwartung_.katalogOffen.reset();
        }

        // Cocktails: each one whole, as it was or as a step on it left it; every one that was
        // reported saved or changed is so, every one reported deleted is gone with all its rows.
        const QHash<int, QString> cocktails = Cocktails(d);
        for (auto it = erwartung_.cocktails.cbegin(); it != erwartung_.cocktails.cend(); ++it) {
            const QString ist = cocktails.value(it.key(), Geloescht);
            QVERIFY2(
                ist == it->sicher || (it->offen && ist == *it->offen),
                qPrintable(wo + QStringLiteral("Cocktail %1 ist\n  %2\nstatt\n  %3%4")
                                    .arg(it.key())
                                    .arg(ist, it->sicher,
                                         it->offen ? QStringLiteral("\noder\n  ") + *it->offen : QString())));
        }
        for (auto it = cocktails.cbegin(); it != cocktails.cend(); ++it) {
            if (erwartung_.cocktails.contains(it.key())) continue;
            const QString name = it->section(QStringLiteral(" / "), 0, 0).section(QLatin1Char('|'), 0, 0);
            QVERIFY2(
                erwartung_.neu.value(name) == *it,
                qPrintable(wo + QStringLiteral("Cocktail %1 ist\n  %2\nstatt\n  %3")
                                    .arg(it.key())
                                    .arg(*it, erwartung_.neu.value(name, QStringLiteral("(unbekannt)")))));
        }
        // From now on each one stays as it is.
        erwartung_.cocktails.clear();
        erwartung_.neu.clear();
        for (auto it = cocktails.cbegin(); it != cocktails.cend(); ++it)
            erwartung_.cocktails.insert(it.key(), {*it, std::nullopt});

        // Stock: what was put in is there, what was taken out stays out.
        const QSet<QString> vorrat = Vorrat(d);
        for (auto it = erwartung_.vorrat.cbegin(); it != erwartung_.vorrat.cend(); ++it) {
            if (erwartung_.vorratUnsicher.contains(it.key())) continue;
            QVERIFY2(
                vorrat.contains(it.key()) == it.value(),
                qPrintable(wo +
                           QStringLiteral("Vorrat %1 %2").arg(it.key(), it.value() ? "fehlt" : "wieder da")));
        }
        erwartung_.vorrat.clear();
        erwartung_.vorratUnsicher.clear();
        erwartung_.vorratZweiter.clear();
        for (const QString& paar : vorrat) erwartung_.vorrat.insert(paar, true);

        // Catalogue rows.
        const QSet<QString> katalogZutaten = Namen(d, QStringLiteral("SELECT name FROM zutaten"));
        const QSet<QString> katalogDeko = Namen(d, QStringLiteral("SELECT name FROM deko"));
        for (const QString& name : erwartung_.zutaten)
            QVERIFY2(katalogZutaten.contains(name),
                     qPrintable(wo + QStringLiteral("Zutat %1 fehlt").arg(name)));
        for (const QString& name : erwartung_.deko)
            QVERIFY2(katalogDeko.contains(name), qPrintable(wo + QStringLiteral("Deko %1 fehlt").arg(name)));
        // A step refused for an ingredient gone meanwhile used one that is gone.
        for (const QString& inhalt : std::as_const(erwartung_.abgewiesen)) {
            bool fehlt = false;
            for (const QString& teil : inhalt.split(QStringLiteral(" / ")))
                if (teil.startsWith(QStringLiteral("Z:"))) {
                    const QStringList f = teil.mid(2).split(QLatin1Char('|'));
                    fehlt = fehlt || !katalogZutaten.contains(f.value(0)) ||
                            (!f.value(2).isEmpty() && !katalogZutaten.contains(f.value(2)));
                }
            QVERIFY2(fehlt, qPrintable(wo + QStringLiteral("abgewiesen, obwohl alle Zutaten da sind:\n  ") +
                                       inhalt));
        }
        erwartung_.abgewiesen.clear();
        erwartung_.umgestellt.clear();

        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        if (mitWerkzeug) {
            const Lauf w = werkzeugPruefen();
            QVERIFY2(w.code == 0, qPrintable(wo + w.alles()));
        }
    }

private slots:
    // The plain file with one program gets the kills the environment asks for, the two programs
    // side by side a quarter of them as rounds (two kills each), the encrypted file, where every
    // opening derives the key anew, an eighth.
    void jederzeitAbgebrochen_data() {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<int>("programme");
        QTest::addColumn<int>("teiler");
        QTest::newRow("unverschlüsselt") << QString() << 1 << 1;
        QTest::newRow("verschlüsselt") << QStringLiteral("Ab'c\"; --ß") << 1 << 8;
        QTest::newRow("zwei Programme") << QString() << 2 << 4;
    }

    void jederzeitAbgebrochen() {
        QFETCH(QString, kennwort);
        QFETCH(int, programme);
        QFETCH(int, teiler);
        kennwort_ = kennwort;
        const quint32 saat = qEnvironmentVariableIsSet("MIXOTHEK_ABSTURZ_SAAT")
                                 ? qEnvironmentVariable("MIXOTHEK_ABSTURZ_SAAT").toUInt()
                                 : QRandomGenerator::global()->generate();
        const int kills = qMax(200, qEnvironmentVariableIntValue("MIXOTHEK_ABSTURZ_ANZAHL")) / teiler;
        qInfo("Saat %u, %d Kills", saat, kills);
        QRandomGenerator zufall(saat);
        anlegen();
        if (QTest::currentTestFailed()) return;
        QElapsedTimer gesamt;
        gesamt.start();

        // One whole run first, without a kill: every step succeeds, and its length (start-up
        // included, however fast this build is) sets the span of the kill moments.
        constexpr int Schritte = 30;
        std::vector<std::unique_ptr<QProcess>> kinder;
        QElapsedTimer uhr;
        uhr.start();
        {
            starten(kinder, zufall, programme, Schritte);
            QList<QByteArray> ausgaben;
            for (auto& kind : kinder) {
                QVERIFY(kind->waitForFinished(120000));
                ausgaben << kind->readAllStandardOutput();
            }
            const QList<Auswertung> auswertungen = Lesen(ausgaben, erwartung_);
            for (size_t k = 0; k < kinder.size(); ++k) {
                const Auswertung& a = auswertungen[static_cast<qsizetype>(k)];
                QVERIFY2(kinder[k]->exitStatus() == QProcess::NormalExit && kinder[k]->exitCode() == 0 &&
                             a.fertig && a.fehler.isEmpty(),
                         qPrintable(QString::fromUtf8(ausgaben[static_cast<qsizetype>(k)] +
                                                      kinder[k]->readAllStandardError())));
                QCOMPARE(a.gemeldet, Schritte);
            }
        }
        const qint64 spanne = uhr.nsecsElapsed() / 1000 * 11 / 10 + 1;  // microseconds
        int journale = 0;
        pruefen(0, true, journale);
        if (QTest::currentTestFailed()) return;
        qInfo("ein ganzer Lauf von %d Schritten: %lld ms", Schritte, spanne / 1100);

        // Each child does the steps of the whole run at most: the file, and with it the time each
        // check takes, then grows with the kills alone, also when the machine was busy during the
        // measured run and the span came out long. A round whose children all got through before
        // their kill is no kill; the span then shrinks towards the length of a run as it is now.
        int schritte = 0;
        int mitWerkzeug = 0;
        int durchgelaufen = 0;
        int getoetet = 0;
        qint64 kuerzer = spanne;
        for (int versuch = 1; versuch <= kills;) {
            QVERIFY2(durchgelaufen < kills, "the children keep finishing before their kill");
            starten(kinder, zufall, programme, Schritte);
            for (auto& kind : kinder) QVERIFY(kind->waitForStarted());
            // Each child at a moment of its own, the earlier one first.
            std::vector<std::pair<qint64, QProcess*>> momente;
            for (auto& kind : kinder) momente.emplace_back(zufall.bounded(kuerzer), kind.get());
            std::sort(momente.begin(), momente.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            qint64 bisher = 0;
            for (const auto& [moment, kind] : momente) {
                QThread::usleep(static_cast<unsigned long>(moment - bisher));
                bisher = moment;
                kind->kill();
            }
            QList<QByteArray> ausgaben;
            for (auto& kind : kinder) {
                QVERIFY(kind->waitForFinished(60000));
                ausgaben << kind->readAllStandardOutput();
            }
            const QList<Auswertung> auswertungen = Lesen(ausgaben, erwartung_);
            int fertig = 0;
            for (const Auswertung& a : auswertungen) {
                QVERIFY2(a.fehler.isEmpty(),
                         qPrintable(QStringLiteral("Kill %1: %2").arg(versuch).arg(a.fehler)));
                schritte += a.gemeldet;
                fertig += a.fertig ? 1 : 0;
            }
            if (fertig > 0) kuerzer = qMax<qint64>(kuerzer * 9 / 10, 1000);
            if (fertig == programme) {
                ++durchgelaufen;
                pruefen(versuch, false, journale);
                if (QTest::currentTestFailed()) return;
                continue;
            }
            getoetet += programme - fertig;
            // The tool itself now and then, and whenever a journal was left early on.
            const bool werkzeug =
                versuch % 10 == 0 || (QFile::exists(pfad_ + QStringLiteral("-journal")) && mitWerkzeug < 5);
            mitWerkzeug += werkzeug ? 1 : 0;
            pruefen(versuch, werkzeug, journale);
            if (QTest::currentTestFailed()) return;
            ++versuch;
        }
        qInfo(
            "%s: %d Kills überstanden (Saat %u, %d Programme, %d mitten im Lauf) in %lld s: %d Schritte "
            "fertig gemeldet, darunter %d Cocktails gespeichert, %d geändert, %d gelöscht, %d Zutaten "
            "zusammengeführt, %d abgewiesen, weil das andere Programm eine Zutat zusammengeführt oder "
            "umbenannt hatte; %d Cocktails, %d-mal ein Journal eines abgebrochenen Schreibvorgangs, %d "
            "Prüfungen mit mixothek-db, %d Läufe ohne Kill zu Ende",
            QTest::currentDataTag(), kills * programme, saat, programme, getoetet, gesamt.elapsed() / 1000,
            schritte, erwartung_.gespeichert, erwartung_.geaendert, erwartung_.geloescht,
            erwartung_.zusammengefuehrt, erwartung_.zurueckgewiesen, int(erwartung_.cocktails.size()),
            journale, mitWerkzeug, durchgelaufen);
        // With the few kills of a smaller row a journal left behind is chance; that the kills
        // land while the child works is not.
        if (kills >= 100)
            QVERIFY2(journale > 0, "no kill hit a write: the moments miss the saves");
        else
            QVERIFY2(getoetet > 0, "no kill landed while the child worked");
        // A known fault, kept visible: both programs' searches write the same two scratch tables
        // of the file, and the three steps of one can find the other's gone.
        if (!erwartung_.suchberichte.isEmpty()) {
            for (auto it = erwartung_.suchberichte.cbegin(); it != erwartung_.suchberichte.cend(); ++it)
                qInfo("%d-mal neben dem anderen Programm: %s", it.value(), qPrintable(it.key()));
            QEXPECT_FAIL("zwei Programme",
                         "die Suche zweier Programme an einer Datei schreibt dieselben Hilfstabellen",
                         Continue);
        }
        QVERIFY2(erwartung_.suchberichte.isEmpty(), "Berichte der Suche neben dem anderen Programm");
    }
};

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    if (qEnvironmentVariableIsSet(KindOrdner)) return Kind();
    TestAbsturz test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Absturz.moc"
