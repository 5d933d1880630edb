#include "entry/MxCocktailEingabe.h"

#include <QInputDialog>
#include <QMap>
#include <QSet>
#include <functional>
#include <optional>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "entry/Aenderungsempfang.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Cocktail.h"
#include "sammlung/Namenswahl.h"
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

QString Zahl(qint32 nr) { return QString::number(nr); }

qint32 Nummer(db::Recordset& satz) { return satz.Fields(QStringLiteral("nr")).Value().toInt(); }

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
    const std::optional<QString> gelesen =
        cocktail::Zubereitung(Datenbank(), static_cast<qint32>(nummern[stelle]));
    if (!gelesen) return;  // removed meanwhile by another program
    const QString& text = *gelesen;
    if (!zubereitung->Text().isEmpty() && zubereitung->Text() != text &&
        ui::MsgBox(QStringLiteral("Die eingegebene Zubereitung durch die von „") + namen[stelle] +
                       QStringLiteral("“ ersetzen?"),
                   ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    zubereitung->SetText(text);
}

// The groups in order of creation, as the group list shows them.
std::vector<kataloge::Eintrag> Gruppen() {
    db::Recordset satz =
        Datenbank().OpenRecordset(QStringLiteral("SELECT nr, name FROM cocktailgruppen ORDER BY nr"));
    std::vector<kataloge::Eintrag> gruppen;
    for (; !satz.Eof(); satz.MoveNext())
        gruppen.push_back({satz.Fields(0).Value().toInt(), satz.Fields(1).Value().toString()});
    satz.Close();
    return gruppen;
}

// A grid sized for that many lines, numbered in column 0, with one empty last row.
void Zeilenzahl(ui::FlexGrid* raster, qsizetype zeilen) {
    raster->SetRows(static_cast<int>(zeilen) + 2);
    for (int zeile = 1; zeile <= zeilen; ++zeile) raster->SetTextMatrix(zeile, 0, Zahl(zeile));
}

void Zelle(ui::FlexGrid* raster, int zeile, int spalte, const QString& text, qint32 nr = 0) {
    raster->SetTextMatrix(zeile, spalte, text);
    raster->SetzeZellenNr(zeile, spalte, nr);
}

// The name cells of an entry the catalogue renamed or merged show it as it is now, and a merged
// one keeps the number of the entry it became.
void NamenFolgen(ui::FlexGrid* raster, std::initializer_list<int> spalten,
                 const sammlung::Aenderung& aenderung, const namenswahl::Verzeichnis& verzeichnis) {
    using Art = sammlung::Aenderung::Art;
    if (aenderung.art != Art::EintragUmbenannt && aenderung.art != Art::EintragZusammengefuehrt) return;
    const qint32 nr = aenderung.art == Art::EintragZusammengefuehrt ? aenderung.ziel : aenderung.nr;
    if (!verzeichnis.Enthaelt(nr)) return;
    for (int zeile = 1; zeile < raster->Rows(); ++zeile)
        for (const int spalte : spalten)
            if (raster->ZellenNr(zeile, spalte) == aenderung.nr)
                Zelle(raster, zeile, spalte, verzeichnis.Name(nr), nr);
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
    gruppe_ = Namensfeld(CGruppe);
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxCocktailEingabe::Form_Load() { InitGruppe(); }

// The line dialogs edit this window's rows: left open, they would write into the next window's.
void MxCocktailEingabe::Form_Unload() {
    if (MxCocktailZutaten::IstGeladen()) MxCocktailZutaten::Instanz().Unload();
    if (MxCocktailDeko::IstGeladen()) MxCocktailDeko::Instanz().Unload();
}

void MxCocktailEingabe::InitGruppe() {
    gruppe_.Fuellen(Gruppen());
    if (CGruppe->ListCount() > 0) CGruppe->SetListIndex(0);
    gruppeVorgabe_ = CGruppe->Text();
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
    const std::optional<cocktail::Inhalt> inhalt = cocktail::Laden(Datenbank(), nr);
    if (!inhalt) throw Fehler::Aus(fehlernummer::KeinAktuellerDatensatz);  // an error of the caller
    aenderungNr_ = nr;
    setWindowTitle(QStringLiteral("Cocktail ändern"));
    BHinzufuegen->SetCaption(QStringLiteral("Speichern"));
    BLoeschen->show();
    InitGruppe();
    Zeigen(*inhalt);
}

// The cells as the save reads them: the amount cells as stored, which the line dialog splits into
// amount and unit again; "Pflicht" for a mandatory line; every name with its entry's number.
void MxCocktailEingabe::Zeigen(const cocktail::Inhalt& inhalt) {
    gespeicherterName_ = inhalt.name;
    ECocktail->SetText(inhalt.name);
    EBeschreibung->SetText(inhalt.beschreibung);
    EZubereitung->SetText(inhalt.zubereitung);
    EBewertung->SetText(inhalt.bewertung);
    EErfunden->SetText(inhalt.erfinder);
    EAdresse->SetText(inhalt.url);
    gruppe_.Setzen(inhalt.gruppeName, inhalt.gruppe);

    Zeilenzahl(TZutaten, static_cast<qsizetype>(inhalt.zutaten.size()));
    int zeile = 1;
    for (const cocktail::Zutatenzeile& z : inhalt.zutaten) {
        Zelle(TZutaten, zeile, 1, z.zutatName, z.zutat);
        Zelle(TZutaten, zeile, 2, z.menge);
        Zelle(TZutaten, zeile, 3, z.variationName, z.variation);
        Zelle(TZutaten, zeile, 4, z.variationsmenge);
        Zelle(TZutaten, zeile, 5, z.pflicht ? QStringLiteral("Pflicht") : QString());
        Zelle(TZutaten, zeile, 6, z.beschreibung);
        ++zeile;
    }
    Zeilenzahl(TDekoration, static_cast<qsizetype>(inhalt.deko.size()));
    zeile = 1;
    for (const cocktail::Dekozeile& d : inhalt.deko) {
        Zelle(TDekoration, zeile, 1, d.dekoName, d.deko);
        Zelle(TDekoration, zeile, 2, d.beschreibung);
        ++zeile;
    }
}

void MxCocktailEingabe::NeuerCocktail() {
    aenderungNr_ = 0;
    gespeicherterName_.clear();
    setWindowTitle(QStringLiteral("Cocktail"));
    BHinzufuegen->SetCaption(QStringLiteral("Hinzufügen"));
    BLoeschen->hide();
}

// Catalogue entries the window names follow their renames and merges; the cocktail itself is
// written by this window alone.
void MxCocktailEingabe::Geaendert(const sammlung::Aenderung& aenderung) {
    if (!aenderung.IstKatalog()) return;
    switch (aenderung.katalog) {
        case kataloge::Katalog::Gruppen: {
            gruppe_.Auffrischen(Gruppen(), aenderung);
            // A group just made is the one the user wants the cocktail in.
            if (aenderung.art == sammlung::Aenderung::Art::EintragNeu)
                for (int i = 0; i < CGruppe->ListCount(); ++i)
                    if (gruppe_.ListenNr(i) == aenderung.nr) CGruppe->SetListIndex(i);
            break;
        }
        case kataloge::Katalog::Zutaten:
            NamenFolgen(TZutaten, {1, 3}, aenderung,
                        namenswahl::Verzeichnis::Lesen(Datenbank(), kataloge::Katalog::Zutaten));
            break;
        case kataloge::Katalog::Dekorationen:
            NamenFolgen(TDekoration, {1}, aenderung,
                        namenswahl::Verzeichnis::Lesen(Datenbank(), kataloge::Katalog::Dekorationen));
            break;
        case kataloge::Katalog::Setups:
            break;
    }
}

bool MxCocktailEingabe::Ungespeichert() const {
    if (aenderungNr_ == 0) {
        for (const ui::TextBox* feld :
             {ECocktail, EBeschreibung, EZubereitung, EBewertung, EErfunden, EAdresse})
            if (!feld->Text().isEmpty()) return true;
        return TZutaten->Rows() > 2 || TDekoration->Rows() > 2 || CGruppe->Text() != gruppeVorgabe_;
    }
    const std::optional<cocktail::Inhalt> gespeichert = cocktail::Laden(Datenbank(), aenderungNr_);
    if (!gespeichert) return true;  // gone meanwhile: all of it would be lost
    const Abweichung abweichung = Vergleichen(*gespeichert, nullptr);
    return abweichung.kopf || abweichung.gruppe || abweichung.zutaten || abweichung.deko;
}

bool MxCocktailEingabe::VerwerfenErlaubt() const {
    if (!Ungespeichert()) return true;
    return ui::MsgBox(QStringLiteral("Die Eingaben im Fenster „") + windowTitle() +
                          QStringLiteral("“ sind noch nicht gespeichert. Verwerfen?"),
                      ui::vbYesNo + ui::vbDefaultButton2) == ui::vbYes;
}

MxCocktailEingabe::Abweichung MxCocktailEingabe::Vergleichen(const cocktail::Inhalt& gespeichert,
                                                             const Aufloesung* namen) const {
    // The entry a cell means: as the save found it, else the number the cell keeps, else the
    // stored entry when the cell reads as its name.
    const auto eintrag = [](qint32 gefunden, qint32 zelle, const QString& text, qint32 nr,
                            const QString& name) {
        if (gefunden != 0) return gefunden;
        if (zelle != 0) return zelle;
        return text == name ? nr : -1;
    };
    Abweichung a;
    a.kopf = ECocktail->Text() != gespeichert.name || EBeschreibung->Text() != gespeichert.beschreibung ||
             EZubereitung->Text() != gespeichert.zubereitung || EBewertung->Text() != gespeichert.bewertung ||
             EErfunden->Text() != gespeichert.erfinder || EAdresse->Text() != gespeichert.url;
    if (CGruppe->Text().isEmpty())
        a.gruppe = gespeichert.gruppe != 0;
    else
        a.gruppe = eintrag(namen ? namen->gruppe : 0, gruppe_.Nummer(), CGruppe->Text(), gespeichert.gruppe,
                           gespeichert.gruppeName) != gespeichert.gruppe;

    a.zutaten = TZutaten->Rows() - 2 != static_cast<int>(gespeichert.zutaten.size());
    for (int zeile = 1; !a.zutaten && zeile <= TZutaten->Rows() - 2; ++zeile) {
        const cocktail::Zutatenzeile& z = gespeichert.zutaten[static_cast<size_t>(zeile - 1)];
        const QString variation = TZutaten->TextMatrix(zeile, 3);
        const qint32 variationNr =
            variation.isEmpty()
                ? 0
                : eintrag(namen ? namen->variationen.value(zeile - 1) : 0, TZutaten->ZellenNr(zeile, 3),
                          variation, z.variation, z.variationName);
        a.zutaten = eintrag(namen ? namen->zutaten.value(zeile - 1) : 0, TZutaten->ZellenNr(zeile, 1),
                            TZutaten->TextMatrix(zeile, 1), z.zutat, z.zutatName) != z.zutat ||
                    TZutaten->TextMatrix(zeile, 2) != z.menge || variationNr != z.variation ||
                    TZutaten->TextMatrix(zeile, 4) != z.variationsmenge ||
                    (TZutaten->TextMatrix(zeile, 5) == QStringLiteral("Pflicht")) != z.pflicht ||
                    TZutaten->TextMatrix(zeile, 6) != z.beschreibung;
    }
    a.deko = TDekoration->Rows() - 2 != static_cast<int>(gespeichert.deko.size());
    for (int zeile = 1; !a.deko && zeile <= TDekoration->Rows() - 2; ++zeile) {
        const cocktail::Dekozeile& d = gespeichert.deko[static_cast<size_t>(zeile - 1)];
        a.deko = eintrag(namen ? namen->dekos.value(zeile - 1) : 0, TDekoration->ZellenNr(zeile, 1),
                         TDekoration->TextMatrix(zeile, 1), d.deko, d.dekoName) != d.deko ||
                 TDekoration->TextMatrix(zeile, 2) != d.beschreibung;
    }
    return a;
}

void MxCocktailEingabe::BGruppeNeu_Click() { MxNeu::Instanz().Start(kataloge::Katalog::Gruppen); }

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

// A save that stored nothing (a name taken already, unknown or ambiguous, a failure ignored or
// aborted) keeps the window with all its input, so the user can mend it instead of typing it
// again. What was stored is announced once the window is gone: it refills nothing of its own.
void MxCocktailEingabe::BHinzufuegen_Click() {
    const std::optional<sammlung::Aenderung> gespeichert = Speichern();
    if (!gespeichert) return;
    Unload();
    sammlung::Aenderungen::Melden(*gespeichert);
}

void MxCocktailEingabe::BAbbrechen_Click() { Unload(); }

// "Nein" is the default: an Enter pressed by habit must not delete a cocktail.
void MxCocktailEingabe::BLoeschen_Click() {
    if (ui::MsgBox(QStringLiteral("Cocktail „") + gespeicherterName_ + QStringLiteral("“ wirklich löschen?"),
                   ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    const qint32 nr = aenderungNr_;
    if (!Loeschen()) return;
    Unload();
    sammlung::Aenderungen::Melden({.art = sammlung::Aenderung::Art::CocktailGeloescht, .nr = nr});
}

QString MxCocktailEingabe::Aufloesen(Aufloesung& namen) const {
    namen = {};
    // Each catalogue is read once, and only when a name of it is looked up.
    std::optional<namenswahl::Verzeichnis> gruppen;
    std::optional<namenswahl::Verzeichnis> zutaten;
    std::optional<namenswahl::Verzeichnis> dekos;
    const auto lesen = [](std::optional<namenswahl::Verzeichnis>& verzeichnis,
                          kataloge::Katalog katalog) -> const namenswahl::Verzeichnis& {
        if (!verzeichnis) verzeichnis = namenswahl::Verzeichnis::Lesen(Datenbank(), katalog);
        return *verzeichnis;
    };
    // The entry the cell or field keeps, while it is there; when it is gone, only an entry of
    // exactly the name shown is that one. A typed name as names are looked up.
    const auto finden = [](const namenswahl::Verzeichnis& verzeichnis, const QString& text, qint32 gewaehlt,
                           qint32& nr, const QString& art, qint32 zeile, const QString& als) {
        nr = 0;
        if (gewaehlt != 0) {
            if (verzeichnis.Enthaelt(gewaehlt))
                nr = gewaehlt;
            else
                nr = verzeichnis.Genau(text);
            return nr != 0 ? QString() : Unbekannt(art, text, zeile, als);
        }
        const namenswahl::Treffer treffer = verzeichnis.Suchen(text);
        switch (treffer.art) {
            case namenswahl::Treffer::Art::Eindeutig:
                nr = treffer.nr;
                return QString();
            case namenswahl::Treffer::Art::Mehrdeutig:
                return namenswahl::Mehrdeutig(art, text, treffer.kandidaten, zeile);
            case namenswahl::Treffer::Art::Keiner:
                break;
        }
        return Unbekannt(art, text, zeile, als);
    };

    // A changed cocktail may stay without a group, as it was stored.
    const bool ohneGruppe = aenderungNr_ != 0 && CGruppe->Text().isEmpty();
    if (!ohneGruppe) {
        const QString fehlt = finden(lesen(gruppen, kataloge::Katalog::Gruppen), CGruppe->Text(),
                                     gruppe_.Nummer(), namen.gruppe, QStringLiteral("Gruppe"), 0, {});
        if (!fehlt.isEmpty()) return fehlt;
    }
    for (qint32 zeile = 1; zeile <= TZutaten->Rows() - 2; ++zeile) {
        qint32 nr = 0;
        QString fehlt = finden(lesen(zutaten, kataloge::Katalog::Zutaten), TZutaten->TextMatrix(zeile, 1),
                               TZutaten->ZellenNr(zeile, 1), nr, QStringLiteral("Zutat"), zeile, {});
        if (!fehlt.isEmpty()) return fehlt;
        namen.zutaten << nr;
        // An empty variation is none, and none is looked up.
        nr = 0;
        const QString variation = TZutaten->TextMatrix(zeile, 3);
        if (!variation.isEmpty()) {
            fehlt =
                finden(lesen(zutaten, kataloge::Katalog::Zutaten), variation, TZutaten->ZellenNr(zeile, 3),
                       nr, QStringLiteral("Variation"), zeile, QStringLiteral(" als Zutat"));
            if (!fehlt.isEmpty()) return fehlt;
        }
        namen.variationen << nr;
    }
    for (qint32 zeile = 1; zeile <= TDekoration->Rows() - 2; ++zeile) {
        qint32 nr = 0;
        const QString fehlt =
            finden(lesen(dekos, kataloge::Katalog::Dekorationen), TDekoration->TextMatrix(zeile, 1),
                   TDekoration->ZellenNr(zeile, 1), nr, QStringLiteral("Dekoration"), zeile, {});
        if (!fehlt.isEmpty()) return fehlt;
        namen.dekos << nr;
    }
    return {};
}

std::optional<sammlung::Aenderung> MxCocktailEingabe::Speichern() {
    // All rows of the cocktail or none of them: Abort rolls back and ends the save, and a crash
    // leaves an open transaction that the engine rolls back on the next open. It begins before
    // the name check, so that no other program can store the same name in between, nor take
    // away a name the check has found, nor the cocktail that is changed.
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
    bool verschwunden = false;  // the changed cocktail is no longer in the file
    qint32 cocktailNr = 0;

    falle.Lauf([&] {
        pruefung = false;  // also when Retry left the check and began the save again
        kopfsatz = false;
        verschwunden = false;
        cocktailNr = 0;
        qint32 gruppeNr = 0;
        db::Recordset satz;
        Aufloesung namen;
        // The rows through the one writer, each of its calls one step; a failed call the rest
        // hangs on begins the save again.
        cocktail::Schreiber schreiber(Datenbank(), [&](const std::function<void()>& aufruf, bool tragend) {
            kopfsatz = tragend;
            falle.Schritt(aufruf);
            kopfsatz = false;
        });
        // A lookup of the entry the check found, as four steps: open, move to the first row, read
        // its number, close.
        const auto nachschlagen = [&](const char* tabelle, const std::function<qint32()>& gefunden,
                                      qint32& nr) {
            falle.Schritt([&] {
                satz =
                    Datenbank().OpenRecordset(QStringLiteral("SELECT nr FROM ") + QString::fromUtf8(tabelle) +
                                              QStringLiteral(" WHERE nr = ") + Zahl(gefunden()));
            });
            falle.Schritt([&] { satz.MoveFirst(); });
            falle.Schritt([&] { nr = Nummer(satz); });
            falle.Schritt([&] { satz.Close(); });
        };

        falle.SetzePos(0);
        falle.Schritt([&] { transaktion.emplace(Datenbank()); });

        // A changed cocktail as the file holds it now: gone, when another program deleted it; and
        // what of it the input leaves as it is, which is not written again.
        std::optional<cocktail::Inhalt> vorher;
        if (aenderungNr_ != 0) {
            pruefung = true;
            falle.Schritt([&] { vorher = cocktail::Laden(Datenbank(), aenderungNr_); });
            pruefung = false;
            if (!vorher) {
                transaktion.reset();
                verschwunden = true;
                return;
            }
        }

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

        // Every entry the lines below refer to, before anything is written: an unknown one would
        // be stored as number 0, a line that never shows and that no stock can mix; a name that
        // several entries match in other letter case is for the user to choose.
        QString fehlt;
        pruefung = true;
        falle.Schritt([&] { fehlt = Aufloesen(namen); });
        pruefung = false;
        if (!fehlt.isEmpty()) {
            transaktion.reset();
            satz.Close();
            ui::MsgBox(fehlt, ui::vbOKOnly);
            return;
        }
        // Of a changed cocktail only what the input changes is written: saved unchanged, every
        // row stays as it was, its place in the file included.
        Abweichung neu{true, true, true, true};
        if (vorher) neu = Vergleichen(*vorher, &namen);

        falle.SetzePos(2);
        const cocktail::Kopfzeile kopf{ECocktail->Text(),  EBeschreibung->Text(), EZubereitung->Text(),
                                       EBewertung->Text(), EErfunden->Text(),     EAdresse->Text()};
        if (aenderungNr_ != 0) {
            // A changed cocktail keeps its number and its row; what hangs on it is written anew
            // below. Each of these steps is the whole old cocktail: skipped, it would be stored
            // twice or half.
            cocktailNr = aenderungNr_;
            kopfsatz = true;
            falle.Schritt([&] { satz.Close(); });
            kopfsatz = false;
            schreiber.Entfernen(cocktailNr,
                                {.zutaten = neu.zutaten, .deko = neu.deko, .gruppen = neu.gruppe});
            if (neu.kopf) schreiber.KopfAendern(cocktailNr, kopf);
        } else {
            // A new cocktail, through the empty set of the check.
            cocktailNr = static_cast<qint32>(schreiber.Anlegen(satz, kopf));
            falle.Schritt([&] { satz.Close(); });
        }

        // The group.
        falle.SetzePos(3);
        if (neu.gruppe && (aenderungNr_ == 0 || !CGruppe->Text().isEmpty())) {
            nachschlagen(
                "cocktailgruppen", [&] { return namen.gruppe; }, gruppeNr);

            // The group link.
            falle.SetzePos(4);
            falle.Schritt([&] {
                satz = Datenbank().OpenRecordset(
                    QStringLiteral("SELECT * FROM gruppenzugehörigkeit WHERE gruppe = ") +
                    QString::number(gruppeNr) + QStringLiteral(" AND cocktail = ") +
                    QString::number(cocktailNr));
            });
            schreiber.Gruppe(satz, cocktailNr, gruppeNr);
            falle.Schritt([&] { satz.Close(); });
        }

        // The ingredient lines, rows 1 to Rows - 2 as they stood when the save began.
        falle.SetzePos(100);
        qint32 letzteZutat = 0;
        if (neu.zutaten && falle.Test([&] {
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
                    "zutaten", [&] { return namen.zutaten.value(zeile - 1); }, zutatNr);
                if (falle.Test([&] { return !TZutaten->TextMatrix(zeile, 3).isEmpty(); })) {
                    falle.SetzePos(falle.Pos() + 1);
                    nachschlagen(
                        "zutaten", [&] { return namen.variationen.value(zeile - 1); }, variationNr);
                }

                falle.SetzePos(falle.Pos() + 1);
                falle.Schritt([&] {
                    satz = Datenbank().OpenRecordset(
                        QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = ") +
                        QString::number(cocktailNr) + QStringLiteral(" AND zutat = ") +
                        QString::number(zutatNr));
                });
                // Exactly "Pflicht", case included; a cell that cannot be read counts as mandatory.
                const bool pflicht =
                    falle.Test([&] { return TZutaten->TextMatrix(zeile, 5) == QStringLiteral("Pflicht"); });
                schreiber.Zutat(satz, cocktailNr,
                                {zutatNr, TZutaten->TextMatrix(zeile, 2), variationNr,
                                 TZutaten->TextMatrix(zeile, 4), pflicht, TZutaten->TextMatrix(zeile, 6)});
                falle.Schritt([&] { satz.Close(); });
            }
        }

        // The decoration lines, bounded in the same way.
        falle.SetzePos(600);
        qint32 letzteDeko = 0;
        if (neu.deko && falle.Test([&] {
                letzteDeko = TDekoration->Rows() - 2;
                return TDekoration->Rows() > 2;
            })) {
            for (qint32 zeile = 1; zeile <= letzteDeko; ++zeile) {
                qint32 dekoNr = 0;
                falle.SetzePos(falle.Pos() + 10);
                nachschlagen(
                    "deko", [&] { return namen.dekos.value(zeile - 1); }, dekoNr);

                falle.SetzePos(falle.Pos() + 1);
                falle.Schritt([&] {
                    satz = Datenbank().OpenRecordset(
                        QStringLiteral("SELECT * FROM dekoliste WHERE cocktail = ") +
                        QString::number(cocktailNr) + QStringLiteral(" AND deko = ") +
                        QString::number(dekoNr));
                });
                schreiber.Deko(satz, cocktailNr, {dekoNr, TDekoration->TextMatrix(zeile, 2)});
                falle.Schritt([&] { satz.Close(); });
            }
        }

        // Only a save that came to its end is stored. When its commit failed and was ignored,
        // nothing is stored: the window then stays open with the input, so nothing is lost.
        gespeichert = falle.Schritt([&] {
            if (transaktion) transaktion->Commit();
        });
    });

    if (verschwunden) {
        // The question waits without a lock held; Ja stores the input as a cocktail of its own.
        if (ui::MsgBox(QStringLiteral("Der Cocktail „") + gespeicherterName_ +
                           QStringLiteral("“ wurde inzwischen gelöscht. Als neuen Cocktail speichern?"),
                       ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
            return std::nullopt;
        NeuerCocktail();
        return Speichern();
    }
    if (!gespeichert) return std::nullopt;
    return sammlung::Aenderung{.art = aenderungNr_ != 0 ? sammlung::Aenderung::Art::CocktailGeaendert
                                                        : sammlung::Aenderung::Art::CocktailNeu,
                               .nr = cocktailNr};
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
        falle.Schritt([&] { transaktion.emplace(Datenbank()); });
        falle.Schritt([&] { cocktail::Loeschen(Datenbank(), aenderungNr_); });
        geloescht = falle.Schritt([&] { transaktion->Commit(); });
    });
    return geloescht;
}
