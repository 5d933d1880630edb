#include "entry/MxCocktailEingabe.h"

#include <QInputDialog>
#include <QMap>
#include <QSet>
#include <functional>
#include <optional>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailWahl.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// The rows whose name equals the text in any letter case, no trimming; the text is upper-cased
// here by the same function as ucase() in the statement.
db::Recordset NachNamen(const QString& auswahl, const QString& name) {
    return Datenbank().OpenRecordset(auswahl + QStringLiteral(" WHERE ucase(name) = ?"),
                                     {db::Grossschreibung(name)});
}

void Setze(db::Recordset& satz, const char* feld, const db::Variant& wert) {
    satz.Fields(QString::fromUtf8(feld)).SetValue(wert);
}

QString Zahl(qint32 nr) { return QString::number(nr); }

qint32 Nummer(db::Recordset& satz) { return satz.Fields(QStringLiteral("nr")).Value().toInt(); }

// The names of a table as the save's lookups compare them, upper-cased by the same ucase(): a
// name is there when NachNamen finds it. One pass over the table, however many names are asked.
class Namen {
public:
    explicit Namen(const char* tabelle) : tabelle_(tabelle) {}
    bool Vorhanden(const QString& name) {
        if (!gelesen_) {
            db::Recordset satz = Datenbank().OpenRecordset(QStringLiteral("SELECT ucase(name) FROM ") +
                                                           QLatin1String(tabelle_));
            for (; !satz.Eof(); satz.MoveNext())
                if (const db::Variant wert = satz.Fields(0).Value(); !wert.IsNull())
                    namen_.insert(wert.toString());
            satz.Close();
            gelesen_ = true;
        }
        return namen_.contains(db::Grossschreibung(name));
    }

private:
    const char* tabelle_;
    bool gelesen_ = false;
    QSet<QString> namen_;
};

// What the user is told about a name that is not there: which one, and in which line of its
// grid (counted from the first line, as the save reads them).
QString Unbekannt(const QString& art, const QString& name, qint32 zeile = 0, const QString& als = {}) {
    const QString wo = zeile > 0 ? QStringLiteral(" in Zeile ") + QString::number(zeile) : QString();
    if (name.isEmpty()) return QStringLiteral("Es ist keine ") + art + wo + QStringLiteral(" angegeben.");
    return QStringLiteral("Die ") + art + QStringLiteral(" „") + name + QStringLiteral("“") + wo +
           QStringLiteral(" gibt es nicht") + als + QStringLiteral(". Legen Sie sie mit „Neu“ an.");
}

// Takes over the preparation of a stored cocktail, chosen from all of them in the program's
// order; text already typed is replaced only when the user says so. A name held by several
// cocktails is shown with each one's number, so that each can be chosen.
void ZubereitungUebernehmen(QWidget* fenster, ui::TextBox* zubereitung) {
    QStringList namen;
    QList<qint64> nummern;
    QMap<QString, int> haeufigkeit;
    db::Recordset cocktails =
        Datenbank().OpenRecordset(QStringLiteral("SELECT nr, name FROM cocktails ORDER BY name, nr"));
    for (; !cocktails.Eof(); cocktails.MoveNext()) {
        nummern << cocktails.Fields(0).Value().toLongLong();
        namen << cocktails.Fields(1).Value().toString();
        ++haeufigkeit[namen.last()];
    }
    cocktails.Close();
    if (namen.isEmpty()) {
        ui::MsgBox(QStringLiteral(
                       "Es ist noch kein Cocktail gespeichert, dessen Zubereitung sich übernehmen ließe."),
                   ui::vbOKOnly);
        return;
    }
    QStringList eintraege;
    for (qsizetype i = 0; i < namen.size(); ++i)
        eintraege << (haeufigkeit.value(namen[i]) > 1
                          ? namen[i] + QStringLiteral(" (Nr. ") + QString::number(nummern[i]) + u')'
                          : namen[i]);
    bool gewaehlt = false;
    const QString wahl = QInputDialog::getItem(fenster, QStringLiteral("Zubereitung übernehmen"),
                                               QStringLiteral("Die Zubereitung welches Cocktails?"),
                                               eintraege, 0, false, &gewaehlt);
    const qsizetype stelle = eintraege.indexOf(wahl);
    if (!gewaehlt || stelle < 0) return;
    db::Recordset satz = Datenbank().OpenRecordset(
        QStringLiteral("SELECT zubereitung FROM cocktails WHERE nr = ") + QString::number(nummern[stelle]));
    if (satz.Eof()) return;  // removed meanwhile by another program
    const QString text = satz.Fields(0).Value().toString();
    satz.Close();
    if (!zubereitung->Text().isEmpty() && zubereitung->Text() != text &&
        ui::MsgBox(QStringLiteral("Die eingegebene Zubereitung durch die von „") + namen[stelle] +
                       QStringLiteral("“ ersetzen?"),
                   ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    zubereitung->SetText(text);
}

// The lines of a cocktail into a grid as the line dialogs leave them: numbered in column 0, in
// the order they were stored, one empty last row.
void Zeilenfuellen(ui::FlexGrid* raster, db::Recordset zeilen) {
    raster->SetRows(2);
    for (qint32 zeile = 1; !zeilen.Eof(); zeilen.MoveNext(), ++zeile) {
        raster->SetRows(zeile + 2);
        raster->SetTextMatrix(zeile, 0, Zahl(zeile));
        for (int spalte = 0; spalte < zeilen.FieldCount(); ++spalte)
            raster->SetTextMatrix(zeile, spalte + 1, zeilen.Fields(spalte).Value().toString());
    }
}

}  // namespace

MxCocktailEingabe::MxCocktailEingabe()
    : Formular({.caption = QStringLiteral("Cocktail"),
                .breite = 9945,
                .hoehe = 8025,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true,
                .minimieren = true}) {
    ACocktail = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Cocktail"));
    ECocktail = new ui::TextBox(this, 1680, 120, 3015, 360);
    AGruppe = new ui::Label(this, 120, 600, 1575, 255, QStringLiteral("Gruppe"));
    CGruppe = new ui::ComboBox(this, 1680, 600, 3015, 360, 0);
    BGruppeNeu = new ui::CommandButton(this, 4800, 600, 975, 375, QStringLiteral("Neu"));
    LBeschreibung = new ui::Label(this, 120, 1080, 1575, 255, QStringLiteral("Beschreibung"));
    EBeschreibung = new ui::TextBox(this, 1680, 1080, 5775, 360);
    LZutaten = new ui::Label(this, 120, 1560, 1575, 255, QStringLiteral("Zutaten"));
    TZutaten = new ui::FlexGrid(this, 120, 1800, 7335, 1575, 2, 7);
    BZutatenNeu = new ui::CommandButton(this, 7560, 1800, 975, 375, QStringLiteral("Neu"));
    BZutatenEdit = new ui::CommandButton(this, 7560, 2280, 975, 375, QStringLiteral("Edit"));
    BZutatenDel = new ui::CommandButton(this, 7560, 2760, 975, 375, QStringLiteral("Del"));
    LDekoration = new ui::Label(this, 120, 3480, 1575, 255, QStringLiteral("Dekoration"));
    TDekoration = new ui::FlexGrid(this, 120, 3720, 7335, 1575, 2, 3);
    BDekorationNeu = new ui::CommandButton(this, 7560, 3720, 975, 375, QStringLiteral("Neu"));
    BDekorationEdit = new ui::CommandButton(this, 7560, 4200, 975, 375, QStringLiteral("Edit"));
    BDekorationDel = new ui::CommandButton(this, 7560, 4680, 975, 375, QStringLiteral("Del"));
    LZubereitung = new ui::Label(this, 120, 5400, 1575, 255, QStringLiteral("Zubereitung"));
    EZubereitung = new ui::TextBox(this, 120, 5640, 4815, 1800, true);
    LBewertung = new ui::Label(this, 5040, 5400, 1575, 255, QStringLiteral("Bewertung"));
    EBewertung = new ui::TextBox(this, 5040, 5640, 4815, 360);
    LErfunden = new ui::Label(this, 5040, 6120, 2055, 255, QStringLiteral("Erfunden wann/von"));
    EErfunden = new ui::TextBox(this, 5040, 6360, 4815, 360);
    LAdresse = new ui::Label(this, 5040, 6840, 1575, 255, QStringLiteral("Url:"));
    EAdresse = new ui::TextBox(this, 5040, 7080, 4815, 360);
    BHinzufuegen = new ui::CommandButton(this, 120, 7560, 1575, 375, QStringLiteral("Hinzufügen"));
    BAbbrechen = new ui::CommandButton(this, 1800, 7560, 1575, 375, QStringLiteral("Abbrechen"));
    BZubereitungUebernehmen = new ui::CommandButton(this, 3480, 7560, 1575, 375, QStringLiteral("Z. Übern."));

    ui::Verbinde(BGruppeNeu, &ui::CommandButton::Click, this, [this] { BGruppeNeu_Click(); });
    ui::Verbinde(BZutatenNeu, &ui::CommandButton::Click, this, [this] { BZutatenNeu_Click(); });
    ui::Verbinde(BZutatenEdit, &ui::CommandButton::Click, this, [this] { BZutatenEdit_Click(); });
    ui::Verbinde(BZutatenDel, &ui::CommandButton::Click, this, [this] { BZutatenDel_Click(); });
    ui::Verbinde(BDekorationNeu, &ui::CommandButton::Click, this, [this] { BDekorationNeu_Click(); });
    ui::Verbinde(BDekorationEdit, &ui::CommandButton::Click, this, [this] { BDekorationEdit_Click(); });
    ui::Verbinde(BDekorationDel, &ui::CommandButton::Click, this, [this] { BDekorationDel_Click(); });
    ui::Verbinde(BHinzufuegen, &ui::CommandButton::Click, this, [this] { BHinzufuegen_Click(); });
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
    ui::Verbinde(BZubereitungUebernehmen, &ui::CommandButton::Click, this,
                 [this] { ZubereitungUebernehmen(this, EZubereitung); });
    BLoeschen = new ui::CommandButton(this, 8280, 7560, 1575, 375, QStringLiteral("Löschen"));
    BLoeschen->hide();
    ui::Verbinde(BLoeschen, &ui::CommandButton::Click, this, [this] { BLoeschen_Click(); });
}

void MxCocktailEingabe::Form_Load() { InitGruppe(); }

// The line dialogs edit this window's rows: left open, they would write into the next window's.
void MxCocktailEingabe::Form_Unload() {
    if (MxCocktailZutaten::IstGeladen()) MxCocktailZutaten::Instanz().Unload();
    if (MxCocktailDeko::IstGeladen()) MxCocktailDeko::Instanz().Unload();
}

void MxCocktailEingabe::InitGruppe() {
    CGruppe->Clear();
    db::Recordset gruppen =
        Datenbank().OpenRecordset(QStringLiteral("SELECT name FROM cocktailgruppen ORDER BY nr"));
    if (!gruppen.Eof()) {
        gruppen.MoveFirst();
        for (; !gruppen.Eof(); gruppen.MoveNext()) CGruppe->AddItem(gruppen.Fields(0).Value().toString());
        if (CGruppe->ListCount() > 0) CGruppe->SetListIndex(0);
    }
    gruppen.Close();
}

void MxCocktailEingabe::GruppeWaehlen(const QString& name) {
    for (int i = CGruppe->ListCount() - 1; i >= 0; --i) {
        if (CGruppe->List(i) == name) {
            CGruppe->SetListIndex(i);
            return;
        }
    }
}

void MxCocktailEingabe::Aendern(qint32 nr) {
    // A line dialog left open would write into the lines of the cocktail shown before.
    Form_Unload();
    db::Recordset satz =
        Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM cocktails WHERE nr = ") + Zahl(nr));
    satz.MoveFirst();  // a number no cocktail has is an error of the caller
    aenderungNr_ = nr;
    gespeicherterName_ = satz.Fields(QStringLiteral("name")).Value().toString();
    setWindowTitle(QStringLiteral("Cocktail ändern"));
    BHinzufuegen->SetCaption(QStringLiteral("Speichern"));
    BLoeschen->show();
    ECocktail->SetText(gespeicherterName_);
    EBeschreibung->SetText(satz.Fields(QStringLiteral("beschreibung")).Value().toString());
    EZubereitung->SetText(satz.Fields(QStringLiteral("zubereitung")).Value().toString());
    EBewertung->SetText(satz.Fields(QStringLiteral("bewertung")).Value().toString());
    EErfunden->SetText(satz.Fields(QStringLiteral("erfinder")).Value().toString());
    EAdresse->SetText(satz.Fields(QStringLiteral("url")).Value().toString());
    satz.Close();

    InitGruppe();
    db::Recordset gruppe = Datenbank().OpenRecordset(
        QStringLiteral("SELECT g.name FROM gruppenzugehörigkeit m INNER JOIN cocktailgruppen g ON g.nr = "
                       "m.gruppe WHERE m.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY g.nr"));
    CGruppe->SetText(gruppe.Eof() ? QString() : gruppe.Fields(0).Value().toString());
    gruppe.Close();

    // The cells as the save reads them: the amount cells as stored, which the line dialog splits
    // into amount and unit again; "Pflicht" for a mandatory line; the variation by its name.
    Zeilenfuellen(
        TZutaten,
        Datenbank().OpenRecordset(
            QStringLiteral(
                "SELECT z.name, l.menge, v.name, l.variationsmenge, CASE WHEN l.pflicht <> 0 "
                "THEN 'Pflicht' ELSE '' END, l.beschreibung FROM zutatenliste l LEFT JOIN zutaten z "
                "ON z.nr = l.zutat LEFT JOIN zutaten v ON v.nr = l.variation WHERE l.cocktail = ") +
            Zahl(nr) + QStringLiteral(" ORDER BY l.rowid")));
    Zeilenfuellen(TDekoration,
                  Datenbank().OpenRecordset(
                      QStringLiteral("SELECT d.name, l.beschreibung FROM dekoliste l LEFT JOIN deko d ON "
                                     "d.nr = l.deko WHERE l.cocktail = ") +
                      Zahl(nr) + QStringLiteral(" ORDER BY l.rowid")));
}

void MxCocktailEingabe::BGruppeNeu_Click() { MxNeu::Instanz().Start(1); }

void MxCocktailEingabe::BZutatenNeu_Click() { MxCocktailZutaten::Instanz().Show(); }

// The empty last row holds no line: a line typed there would go into a row that saving never
// reads, so Edit leaves it alone, as Del does.
void MxCocktailEingabe::BZutatenEdit_Click() {
    if (TZutaten->Row() < TZutaten->Rows() - 1) MxCocktailZutaten::Instanz().Start(TZutaten->Row());
}

// A line dialog that changes a line keeps to its line: without this it would write over the
// line that moved into its row, or past the grid's end.
void MxCocktailEingabe::BZutatenDel_Click() {
    const int zeile = TZutaten->Row();
    if (zeile < TZutaten->Rows() - 1) {
        TZutaten->RemoveItem(zeile);
        if (MxCocktailZutaten::IstGeladen()) MxCocktailZutaten::Instanz().ZeileEntfernt(zeile);
    }
}

void MxCocktailEingabe::BDekorationNeu_Click() { MxCocktailDeko::Instanz().Show(); }

void MxCocktailEingabe::BDekorationEdit_Click() {
    if (TDekoration->Row() < TDekoration->Rows() - 1) MxCocktailDeko::Instanz().Start(TDekoration->Row());
}

void MxCocktailEingabe::BDekorationDel_Click() {
    const int zeile = TDekoration->Row();
    if (zeile < TDekoration->Rows() - 1) {
        TDekoration->RemoveItem(zeile);
        if (MxCocktailDeko::IstGeladen()) MxCocktailDeko::Instanz().ZeileEntfernt(zeile);
    }
}

// A save that stored nothing (a name taken already or unknown, a failure ignored or aborted)
// keeps the window with all its input, so the user can mend it instead of typing it again.
void MxCocktailEingabe::BHinzufuegen_Click() {
    if (!Speichern()) return;
    if (MxCocktailWahl::IstGeladen()) MxCocktailWahl::Instanz().InitCocktail();
    Unload();
}

void MxCocktailEingabe::BAbbrechen_Click() { Unload(); }

// "Nein" is the default: an Enter pressed by habit must not delete a cocktail.
void MxCocktailEingabe::BLoeschen_Click() {
    if (ui::MsgBox(QStringLiteral("Cocktail „") + gespeicherterName_ + QStringLiteral("“ wirklich löschen?"),
                   ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    if (!Loeschen()) return;
    if (MxCocktailWahl::IstGeladen()) MxCocktailWahl::Instanz().InitCocktail();
    Unload();
}

QString MxCocktailEingabe::FehlenderName() const {
    // A changed cocktail may stay without a group, as it was stored.
    const bool ohneGruppe = aenderungNr_ != 0 && CGruppe->Text().isEmpty();
    if (!ohneGruppe && !Namen("cocktailgruppen").Vorhanden(CGruppe->Text()))
        return Unbekannt(QStringLiteral("Gruppe"), CGruppe->Text());
    Namen zutaten("zutaten");
    for (qint32 zeile = 1; zeile <= TZutaten->Rows() - 2; ++zeile) {
        const QString zutat = TZutaten->TextMatrix(zeile, 1);
        if (!zutaten.Vorhanden(zutat)) return Unbekannt(QStringLiteral("Zutat"), zutat, zeile);
        // An empty variation is none, and none is looked up.
        const QString variation = TZutaten->TextMatrix(zeile, 3);
        if (!variation.isEmpty() && !zutaten.Vorhanden(variation))
            return Unbekannt(QStringLiteral("Variation"), variation, zeile, QStringLiteral(" als Zutat"));
    }
    Namen dekos("deko");
    for (qint32 zeile = 1; zeile <= TDekoration->Rows() - 2; ++zeile) {
        const QString deko = TDekoration->TextMatrix(zeile, 1);
        if (!dekos.Vorhanden(deko)) return Unbekannt(QStringLiteral("Dekoration"), deko, zeile);
    }
    return {};
}

bool MxCocktailEingabe::Speichern() {
    // All rows of the cocktail or none of them: Abort rolls back and ends the save, and a crash
    // leaves an open transaction that the engine rolls back on the next open. It begins before
    // the name check, so that no other program can store the same name in between, nor take
    // away a name the check has found.
    std::optional<db::Transaktion> transaktion;
    // A save that has no transaction cannot go on, nor one whose names could not be checked:
    // Retry begins it again, Ignore ends it with nothing stored and the input kept in the window.
    // The same holds after a full disk or a disk error, where the engine has rolled back the
    // whole transaction by itself and the rows stored so far are gone. Nothing of such a save is
    // kept, so the file is left to other programs while the report is open.
    // Nor can a save whose cocktail row was not stored: its lines and group link would point at
    // a cocktail that does not exist.
    bool pruefung = false;
    bool kopfsatz = false;
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Abspeicherns des Cocktails auf! "),
                          [&transaktion, &pruefung, &kopfsatz](const Fehler&) {
                              if (transaktion && transaktion->Laeuft() && !pruefung && !kopfsatz)
                                  return ui::Fehlerfalle::Regel::Melden;
                              transaktion.reset();
                              return ui::Fehlerfalle::Regel::Neubeginn;
                          });
    falle.VorDemEnde([&transaktion] { transaktion.reset(); });
    // Only the commit step sets it: a save the trap ended before (ignored, aborted) stored nothing.
    bool gespeichert = false;

    falle.Lauf([&] {
        pruefung = false;  // also when Retry left the check and began the save again
        kopfsatz = false;
        qint32 cocktailNr = 0;
        qint32 gruppeNr = 0;
        db::Recordset satz;
        // A lookup by name, as four steps: open, move to the first row, read its number, close.
        const auto nachschlagen = [&](const QString& abfrage, const std::function<QString()>& name,
                                      qint32& nr) {
            falle.Schritt([&] { satz = NachNamen(abfrage, name()); });
            falle.Schritt([&] { satz.MoveFirst(); });
            falle.Schritt([&] { nr = Nummer(satz); });
            falle.Schritt([&] { satz.Close(); });
        };

        falle.SetzePos(0);
        falle.Schritt([&] { transaktion.emplace(Datenbank()); });

        // The duplicate check; a changed cocktail may keep its own name. The lookup by name alone
        // reads the name index; the cocktail itself is passed over here, not in the statement,
        // where it would make the engine read the whole table.
        falle.Schritt(
            [&] { satz = NachNamen(QStringLiteral("SELECT * FROM cocktails"), ECocktail->Text()); });
        const auto namensfrei = [&] {
            if (aenderungNr_ == 0) return satz.Eof();
            for (; !satz.Eof(); satz.MoveNext())
                if (Nummer(satz) != aenderungNr_) return false;
            return true;
        };
        falle.SetzePos(1);
        if (!falle.Test(namensfrei)) {
            // Nothing was written; the lock is not held while the message waits.
            transaktion.reset();
            ui::MsgBox(QStringLiteral("Ein Cocktail mit diesem Namen existiert bereits!"), ui::vbOKOnly);
            satz.Close();
            gespeichert = false;
            return;
        }

        // Every name the lookups below will look for, before anything is written: an unknown one
        // would be stored as number 0, a line that never shows and that no stock can mix.
        QString fehlt;
        pruefung = true;
        falle.Schritt([&] { fehlt = FehlenderName(); });
        pruefung = false;
        if (!fehlt.isEmpty()) {
            transaktion.reset();
            satz.Close();
            ui::MsgBox(fehlt, ui::vbOKOnly);
            return;
        }

        falle.SetzePos(2);
        if (aenderungNr_ != 0) {
            // A changed cocktail keeps its number and its row; what hangs on it is written anew
            // below. Each of these steps is the whole old cocktail: skipped, it would be stored
            // twice or half.
            cocktailNr = aenderungNr_;
            const QString woDieser = QStringLiteral(" WHERE cocktail = ") + Zahl(cocktailNr);
            kopfsatz = true;
            falle.Schritt([&] { satz.Close(); });
            for (const char* tabelle : {"zutatenliste", "dekoliste", "gruppenzugehörigkeit"})
                falle.Schritt([&] {
                    Datenbank().Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabelle) +
                                        woDieser);
                });
            falle.Schritt([&] {
                Datenbank().Execute(QStringLiteral("UPDATE cocktails SET name = ?, beschreibung = ?, "
                                                   "zubereitung = ?, bewertung = ?, erfinder = ?, url = ? "
                                                   "WHERE nr = ") +
                                        Zahl(cocktailNr),
                                    {ECocktail->Text(), EBeschreibung->Text(), EZubereitung->Text(),
                                     EBewertung->Text(), EErfunden->Text(), EAdresse->Text()});
            });
            kopfsatz = false;
        } else {
            // A new cocktail, through the empty set of the check.
            kopfsatz = true;
            falle.Schritt([&] { satz.AddNew(); });
            kopfsatz = false;
            falle.Schritt([&] { Setze(satz, "name", ECocktail->Text()); });
            falle.Schritt([&] { Setze(satz, "beschreibung", EBeschreibung->Text()); });
            falle.Schritt([&] { Setze(satz, "zubereitung", EZubereitung->Text()); });
            falle.Schritt([&] { Setze(satz, "bewertung", EBewertung->Text()); });
            falle.Schritt([&] { Setze(satz, "erfinder", EErfunden->Text()); });
            falle.Schritt([&] { Setze(satz, "url", EAdresse->Text()); });
            kopfsatz = true;
            falle.Schritt([&] { cocktailNr = Nummer(satz); });
            falle.Schritt([&] { satz.Update(); });
            kopfsatz = false;
            falle.Schritt([&] { satz.Close(); });
        }

        // The group.
        falle.SetzePos(3);
        if (aenderungNr_ == 0 || !CGruppe->Text().isEmpty()) {
            nachschlagen(
                QStringLiteral("SELECT nr FROM cocktailgruppen"), [&] { return CGruppe->Text(); }, gruppeNr);

            // The group link.
            falle.SetzePos(4);
            falle.Schritt([&] {
                satz = Datenbank().OpenRecordset(
                    QStringLiteral("SELECT * FROM gruppenzugehörigkeit WHERE gruppe = ") +
                    QString::number(gruppeNr) + QStringLiteral(" AND cocktail = ") +
                    QString::number(cocktailNr));
            });
            falle.Schritt([&] { satz.AddNew(); });
            falle.Schritt([&] { Setze(satz, "gruppe", gruppeNr); });
            falle.Schritt([&] { Setze(satz, "cocktail", cocktailNr); });
            falle.Schritt([&] { satz.Update(); });
            falle.Schritt([&] { satz.Close(); });
        }

        // The ingredient lines, rows 1 to Rows - 2 as they stood when the save began.
        falle.SetzePos(100);
        qint32 letzteZutat = 0;
        if (falle.Test([&] {
                letzteZutat = TZutaten->Rows() - 2;
                return TZutaten->Rows() > 2;
            })) {
            for (qint32 zeile = 1; zeile <= letzteZutat; ++zeile) {
                // A lookup the user skipped leaves 0 on this line, not the number of the line before;
                // a line without a variation keeps 0 as well.
                qint32 zutatNr = 0;
                qint32 variationNr = 0;
                falle.SetzePos(falle.Pos() + 10);
                nachschlagen(
                    QStringLiteral("SELECT nr FROM zutaten"), [&] { return TZutaten->TextMatrix(zeile, 1); },
                    zutatNr);
                if (falle.Test([&] { return !TZutaten->TextMatrix(zeile, 3).isEmpty(); })) {
                    falle.SetzePos(falle.Pos() + 1);
                    nachschlagen(
                        QStringLiteral("SELECT nr FROM zutaten"),
                        [&] { return TZutaten->TextMatrix(zeile, 3); }, variationNr);
                }

                falle.SetzePos(falle.Pos() + 1);
                falle.Schritt([&] {
                    satz = Datenbank().OpenRecordset(
                        QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = ") +
                        QString::number(cocktailNr) + QStringLiteral(" AND zutat = ") +
                        QString::number(zutatNr));
                });
                falle.Schritt([&] { satz.AddNew(); });
                falle.Schritt([&] { Setze(satz, "cocktail", cocktailNr); });
                falle.Schritt([&] { Setze(satz, "zutat", zutatNr); });
                falle.Schritt([&] { Setze(satz, "menge", TZutaten->TextMatrix(zeile, 2)); });
                falle.Schritt([&] { Setze(satz, "variation", variationNr); });
                falle.Schritt([&] { Setze(satz, "variationsmenge", TZutaten->TextMatrix(zeile, 4)); });
                // Exactly "Pflicht", case included; a cell that cannot be read counts as mandatory.
                const bool pflicht =
                    falle.Test([&] { return TZutaten->TextMatrix(zeile, 5) == QStringLiteral("Pflicht"); });
                falle.Schritt([&] { Setze(satz, "pflicht", pflicht); });
                falle.Schritt([&] { Setze(satz, "beschreibung", TZutaten->TextMatrix(zeile, 6)); });
                falle.Schritt([&] { satz.Update(); });
                falle.Schritt([&] { satz.Close(); });
            }
        }

        // The decoration lines, bounded in the same way.
        falle.SetzePos(600);
        qint32 letzteDeko = 0;
        if (falle.Test([&] {
                letzteDeko = TDekoration->Rows() - 2;
                return TDekoration->Rows() > 2;
            })) {
            for (qint32 zeile = 1; zeile <= letzteDeko; ++zeile) {
                qint32 dekoNr = 0;
                falle.SetzePos(falle.Pos() + 10);
                nachschlagen(
                    QStringLiteral("SELECT nr FROM deko"), [&] { return TDekoration->TextMatrix(zeile, 1); },
                    dekoNr);

                falle.SetzePos(falle.Pos() + 1);
                falle.Schritt([&] {
                    satz = Datenbank().OpenRecordset(
                        QStringLiteral("SELECT * FROM dekoliste WHERE cocktail = ") +
                        QString::number(cocktailNr) + QStringLiteral(" AND deko = ") +
                        QString::number(dekoNr));
                });
                falle.Schritt([&] { satz.AddNew(); });
                falle.Schritt([&] { Setze(satz, "cocktail", cocktailNr); });
                falle.Schritt([&] { Setze(satz, "deko", dekoNr); });
                falle.Schritt([&] { Setze(satz, "beschreibung", TDekoration->TextMatrix(zeile, 2)); });
                falle.Schritt([&] { satz.Update(); });
                falle.Schritt([&] { satz.Close(); });
            }
        }

        // Only a save that came to its end is stored. When its commit failed and was ignored,
        // nothing is stored: the window then stays open with the input, so nothing is lost.
        gespeichert = falle.Schritt([&] {
            if (transaktion) transaktion->Commit();
        });
    });
    return gespeichert;
}

bool MxCocktailEingabe::Loeschen() {
    // Every row of the cocktail or none: any failure takes the whole deletion back, so Retry
    // begins it again and Ignore ends it with the cocktail whole.
    std::optional<db::Transaktion> transaktion;
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Löschens des Cocktails auf! "),
                          [&transaktion](const Fehler&) {
                              transaktion.reset();
                              return ui::Fehlerfalle::Regel::Neubeginn;
                          });
    falle.VorDemEnde([&transaktion] { transaktion.reset(); });
    bool geloescht = false;
    falle.Lauf([&] {
        const QString wo = QStringLiteral(" WHERE cocktail = ") + Zahl(aenderungNr_);
        falle.Schritt([&] { transaktion.emplace(Datenbank()); });
        for (const char* tabelle : {"zutatenliste", "dekoliste", "gruppenzugehörigkeit"})
            falle.Schritt([&] {
                Datenbank().Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabelle) + wo);
            });
        falle.Schritt([&] {
            Datenbank().Execute(QStringLiteral("DELETE FROM cocktails WHERE nr = ") + Zahl(aenderungNr_));
        });
        geloescht = falle.Schritt([&] { transaktion->Commit(); });
    });
    return geloescht;
}
