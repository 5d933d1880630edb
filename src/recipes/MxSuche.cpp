/*
 * Drives a search window: changes to the search terms lead to InitCocktails, which turns the
 * controls into criteria, asks suche_ for the matching names and puts them into modell_, the model
 * behind the list. Form_Load creates suche_ and fills the catalogue vectors first, because the
 * later handlers rely on both. Rows of the controls serve as positions in these vectors, so a box
 * or list and its vector have to change together. When a change to the collection is reported,
 * Geaendert reads everything anew and repeats the search.
 */
#include "recipes/MxSuche.h"

#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Suche.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

namespace {

// The entry of a list that reads `text`, letter case ignored, the exact spelling first.
const kataloge::Eintrag* Finden(const std::vector<kataloge::Eintrag>& liste, const QString& text) {
    // Keeps the first match that differs only in case while the loop goes on looking for an exact
    // one: with "rum" before "Rum", the text "Rum" gives the second entry and "RUM" the first. The
    // result is null without a match; otherwise it points into `liste` and is valid only until
    // that vector changes.
    const kataloge::Eintrag* gefunden = nullptr;
    const QString gross = db::Grossschreibung(text);
    for (const kataloge::Eintrag& e : liste) {
        if (e.name == text) return &e;
        if (!gefunden && db::Grossschreibung(e.name) == gross) gefunden = &e;
    }
    return gefunden;
}

// The names of entries, keeping the one chosen where it still exists.
void Fuellen(ui::ComboBox* box, const std::vector<kataloge::Eintrag>& liste, const QString& vorne = {}) {
    const QString bisher = box->Text();
    QStringList namen;
    if (!vorne.isNull()) namen << vorne;
    for (const kataloge::Eintrag& e : liste) namen << e.name;
    // Keeps the refill from raising the box's Click, which would start a search with the box half
    // filled.
    const QSignalBlocker still(box);
    box->Clear();
    box->AddItems(namen);
    const int stelle = int(namen.indexOf(bisher));
    // A box of style 2 is set by position: a choice that is gone falls back to the front entry, or
    // to none (-1) where there is no front entry. Other boxes keep their typed text, even if no
    // entry reads so.
    if (box->Style() == 2)
        box->setCurrentIndex(stelle >= 0 ? stelle : (vorne.isNull() ? -1 : 0));
    else
        box->setEditText(bisher);
}

}  // namespace

MxSuche::MxSuche()
    : Formular({.caption = QStringLiteral("Cocktails suchen"),
                .breite = 8055,
                .hoehe = 6975,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LName = new ui::Label(this, 120, 180, 2775, 255, QStringLiteral("Name enthält"));
    EName = new ui::TextBox(this, 3000, 120, 2895, 360);
    LZutat = new ui::Label(this, 120, 660, 2775, 255, QStringLiteral("Zutat"));
    CZutat = new ui::ComboBox(this, 3000, 600, 2895, 360, 0);
    BZutat = new ui::CommandButton(this, 6000, 600, 1935, 375, QStringLiteral("Hinzufügen"));
    LZutaten = new ui::ListBox(this, 3000, 1080, 2895, 855);
    BZutatEntfernen = new ui::CommandButton(this, 6000, 1080, 1935, 375, QStringLiteral("Entfernen"));
    LGruppe = new ui::Label(this, 120, 2100, 2775, 255, QStringLiteral("Gruppe"));
    CGruppe = new ui::ComboBox(this, 3000, 2040, 2895, 360, 2);
    ASetup = new ui::CheckBox(this, 120, 2580, 2850, 255, QStringLiteral("nur mixbar mit Setup"));
    CSetup = new ui::ComboBox(this, 3000, 2520, 2895, 360, 2);
    LAnzahl = new ui::Label(this, 120, 3060, 5775, 255);
    LCocktails = new QListView(this);
    LCocktails->setGeometry(ui::rechteck(120, 3360, 7815, 3000));
    LCocktails->setUniformItemSizes(true);  // a list of 100 000 is laid out without measuring each
    LCocktails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modell_ = new QStringListModel(this);
    LCocktails->setModel(modell_);
    BAnzeigen = new ui::CommandButton(this, 120, 6480, 1575, 375, QStringLiteral("Anzeigen"));
    BSchliessen = new ui::CommandButton(this, 6360, 6480, 1575, 375, QStringLiteral("Schließen"));

    // Typing waits a moment, so that a name typed quickly is searched once, not per letter.
    tippen_.setSingleShot(true);
    tippen_.setInterval(Verzoegerung);
    ui::Verbinde(&tippen_, &QTimer::timeout, this, [this](auto&&...) { InitCocktails(); });
    // Starting a running timer begins its wait anew: keys at 0, 100 and 200 ms give one search, at
    // 350 ms.
    ui::Verbinde(EName, &ui::TextBox::Change, this, [this] { tippen_.start(); });
    ui::Verbinde(EName, &ui::TextBox::KeyPress, this, [this](int& taste) {
        if (taste != 13) return;
        taste = 0;
        BAnzeigen_Click();
    });
    ui::Verbinde(BZutat, &ui::CommandButton::Click, this, [this] { BZutat_Click(); });
    ui::Verbinde(CZutat, &ui::ComboBox::KeyPress, this, [this](int& taste) {
        if (taste != 13) return;
        taste = 0;
        BZutat_Click();
    });
    ui::Verbinde(BZutatEntfernen, &ui::CommandButton::Click, this, [this] { BZutatEntfernen_Click(); });
    ui::Verbinde(CGruppe, &ui::ComboBox::Click, this, [this] { InitCocktails(); });
    // The setup counts only while ASetup is ticked, so changing it otherwise leaves the result as
    // it is.
    ui::Verbinde(CSetup, &ui::ComboBox::Click, this, [this] {
        if (ASetup->Value() == 1) InitCocktails();
    });
    ui::Verbinde(ASetup, &ui::CheckBox::Click, this, [this] { InitCocktails(); });
    ui::Verbinde(LCocktails, &QAbstractItemView::activated, this,
                 [this](const QModelIndex&) { BAnzeigen_Click(); });
    ui::Verbinde(BAnzeigen, &ui::CommandButton::Click, this, [this] { BAnzeigen_Click(); });
    ui::Verbinde(BSchliessen, &ui::CommandButton::Click, this, [this] { Unload(); });
    ui::Verbinde(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, this,
                 [this](const sammlung::Aenderung&) { Geaendert(); });
}

// Defined here because the header only declares suche::Suche, and unique_ptr needs the complete
// type to delete it.
MxSuche::~MxSuche() = default;

void MxSuche::Form_Load() {
    suche_ = std::make_unique<suche::Suche>(Datenbank());
    InitZutat();
    InitGruppe();
    InitSetup();
    CZutat->setEditText(QString());
    InitCocktails();
}

void MxSuche::InitZutat() {
    zutaten_ = kataloge::Eintraege(Datenbank(), kataloge::Katalog::Zutaten);
    Fuellen(CZutat, zutaten_);
}

void MxSuche::InitGruppe() {
    gruppen_ = kataloge::Eintraege(Datenbank(), kataloge::Katalog::Gruppen);
    Fuellen(CGruppe, gruppen_, QStringLiteral("(alle Gruppen)"));
}

void MxSuche::InitSetup() {
    setups_ = kataloge::Eintraege(Datenbank(), kataloge::Katalog::Setups);
    Fuellen(CSetup, setups_);
    // Without a front entry, a missing or vanished choice would leave no setup; the first one
    // steps in. Signals are blocked, as the callers search themselves afterwards.
    if (CSetup->ListIndex() < 0 && CSetup->ListCount() > 0) {
        const QSignalBlocker still(CSetup);
        CSetup->setCurrentIndex(0);
    }
}

void MxSuche::InitCocktails() {
    // This search already reads the current name, so a wait still running would only repeat it.
    tippen_.stop();
    suche::Kriterien kriterien;
    kriterien.name = EName->Text();
    for (const kataloge::Eintrag& e : gewaehlt_) kriterien.zutaten << e.nr;
    // Row 0 is "(alle Gruppen)" and -1 no choice; neither narrows the search. The front entry
    // shifts the groups by one: row 3 is gruppen_[2].
    if (CGruppe->ListIndex() > 0) kriterien.gruppe = gruppen_.at(size_t(CGruppe->ListIndex() - 1)).nr;
    if (ASetup->Value() == 1) {
        // No setup to mix with: nothing is mixable.
        if (CSetup->ListIndex() < 0) {
            modell_->setStringList({});
            LAnzahl->SetCaption(QStringLiteral("0 Cocktails"));
            return;
        }
        kriterien.setup = CSetup->Text();
    }
    const QStringList namen = suche_->Namen(kriterien);
    modell_->setStringList(namen);
    // New contents reset the model and with it the current row; choosing the first lets
    // BAnzeigen_Click open a match without a selection.
    if (!namen.isEmpty()) LCocktails->setCurrentIndex(modell_->index(0));
    LAnzahl->SetCaption(namen.size() == 1 ? QStringLiteral("1 Cocktail")
                                          : QString::number(namen.size()) + QStringLiteral(" Cocktails"));
}

// Reflects the last search, so a name still waiting for tippen_ is not yet considered.
QStringList MxSuche::Treffer() const { return modell_->stringList(); }

void MxSuche::BZutat_Click() {
    const QString text = CZutat->Text().trimmed();
    if (text.isEmpty()) return;
    const kataloge::Eintrag* zutat = Finden(zutaten_, text);
    if (!zutat) {
        ui::MsgBox(QStringLiteral("Die Zutat „") + text + QStringLiteral("“ gibt es nicht."), ui::vbOKOnly);
        return;
    }
    // Compared by number, so another spelling of the same entry adds nothing; the typed text then
    // stays in the box.
    for (const kataloge::Eintrag& e : gewaehlt_)
        if (e.nr == zutat->nr) return;  // chosen already
    gewaehlt_.push_back(*zutat);
    LZutaten->AddItem(zutat->name);
    CZutat->setEditText(QString());
    InitCocktails();
}

void MxSuche::BZutatEntfernen_Click() {
    const int stelle = LZutaten->ListIndex();
    if (stelle < 0) return;
    // The row in LZutaten is also the index in gewaehlt_, so both lose the same position.
    gewaehlt_.erase(gewaehlt_.begin() + stelle);
    LZutaten->RemoveItem(stelle);
    InitCocktails();
}

void MxSuche::BAnzeigen_Click() {
    const QModelIndex stelle = LCocktails->currentIndex();
    // An empty list has no current row, and nothing opens.
    if (!stelle.isValid()) return;
    MxRezepte::Instanz().Start(stelle.data().toString());
}

// Something was written: what is read from the file is read anew, the choices kept where they
// still exist (an ingredient gone from the catalogue leaves the chosen ones).
void MxSuche::Geaendert() {
    // Comes before the search at the end, which asks suche_ again.
    suche_->Vergessen();
    InitZutat();
    InitGruppe();
    InitSetup();
    // Matched by number against the fresh zutaten_, hence after InitZutat: if 4 was renamed and 9
    // deleted, the choices 4 and 9 become 4 alone, under its new name.
    std::vector<kataloge::Eintrag> bleiben;
    LZutaten->Clear();
    for (const kataloge::Eintrag& e : gewaehlt_)
        for (const kataloge::Eintrag& z : zutaten_)
            if (z.nr == e.nr) {
                bleiben.push_back(z);
                LZutaten->AddItem(z.name);
            }
    gewaehlt_ = std::move(bleiben);
    InitCocktails();
}
