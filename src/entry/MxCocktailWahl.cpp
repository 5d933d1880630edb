#include "entry/MxCocktailWahl.h"

#include <QCompleter>
#include <QListView>

#include "data/Datenbank.h"
#include "entry/Aenderungsempfang.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxKatalog.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

MxCocktailWahl::MxCocktailWahl()
    // Not the entry window's "Cocktail ändern": the two stand side by side.
    : Formular({.caption = QStringLiteral("Cocktail zum Ändern wählen"),
                .breite = 5175,
                .hoehe = 1095,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LCocktail = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Cocktail"));
    CCocktail = new ui::ComboBox(this, 1680, 120, 3015, 360, 0);
    BAendern = new ui::CommandButton(this, 120, 600, 1575, 375, QStringLiteral("Ändern"));
    BAbbrechen = new ui::CommandButton(this, 1800, 600, 1575, 375, QStringLiteral("Abbrechen"));
    BKataloge = new ui::CommandButton(this, 3480, 600, 1575, 375, QStringLiteral("Kataloge…"));

    // Type-to-find: what is typed offers every name that begins so, in any letter case, in list
    // order. The list is not in plain letter order, so the completer walks it through; that
    // stays quick at a hundred thousand names.
    auto* suche = new QCompleter(CCocktail->model(), CCocktail);
    suche->setCaseSensitivity(Qt::CaseInsensitive);
    suche->setModelSorting(QCompleter::UnsortedModel);
    suche->setCompletionMode(QCompleter::PopupCompletion);
    suche->setMaxVisibleItems(8);
    if (auto* liste = qobject_cast<QListView*>(suche->popup())) liste->setUniformItemSizes(true);
    CCocktail->setCompleter(suche);

    ui::Verbinde(BAendern, &ui::CommandButton::Click, this, [this] { BAendern_Click(); });
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
    ui::Verbinde(BKataloge, &ui::CommandButton::Click, this, [] { MxKatalog::Instanz().Show(); });
    ui::Verbinde(CCocktail, &ui::ComboBox::KeyPress, this,
                 [this](int& keyAscii) { CCocktail_KeyPress(keyAscii); });
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxCocktailWahl::Form_Load() { InitCocktail(); }

void MxCocktailWahl::InitCocktail() {
    CCocktail->Clear();
    nummern_.clear();
    db::Recordset satz =
        Datenbank().OpenRecordset(QStringLiteral("SELECT nr, name FROM cocktails ORDER BY name"));
    QStringList namen;
    namen.reserve(satz.RecordCount());
    nummern_.reserve(satz.RecordCount());
    for (; !satz.Eof(); satz.MoveNext()) {
        nummern_.append(satz.Fields(0).Value().toInt());
        namen.append(satz.Fields(1).Value().toString());
    }
    satz.Close();
    CCocktail->AddItems(namen);
}

int MxCocktailWahl::Gemeint() const {
    const QString text = CCocktail->Text();
    const int gewaehlt = CCocktail->ListIndex();
    if (gewaehlt >= 0 && CCocktail->List(gewaehlt) == text) return gewaehlt;
    if (text.isEmpty()) return -1;
    int anfang = -1;
    for (int i = 0; i < CCocktail->ListCount(); ++i) {
        const QString name = CCocktail->List(i);
        if (name.compare(text, Qt::CaseInsensitive) == 0) return i;
        if (anfang < 0 && name.startsWith(text, Qt::CaseInsensitive)) anfang = i;
    }
    return anfang;
}

// A text that means no cocktail opens nothing; the window stays for another try.
void MxCocktailWahl::BAendern_Click() {
    const int index = Gemeint();
    if (index < 0) return;
    const qint32 nr = nummern_.at(index);
    // The entry window shows one cocktail at a time: whatever it showed gives way to this one,
    // unsaved input only when the user lets it go.
    if (MxCocktailEingabe::IstGeladen()) {
        if (!MxCocktailEingabe::Instanz().VerwerfenErlaubt()) return;
        MxCocktailEingabe::Instanz().Unload();
    }
    MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
    eingabe.Aendern(nr);
    eingabe.Show();
}

// The list anew from the file; the chosen cocktail stays chosen under the name it has now, a
// typed text stays as typed. A chosen cocktail that is gone leaves the field empty.
void MxCocktailWahl::Geaendert(const sammlung::Aenderung& aenderung) {
    if (!aenderung.IstCocktail()) return;
    const QString text = CCocktail->Text();
    const int index = CCocktail->ListIndex();
    const qint32 nr = index >= 0 && CCocktail->List(index) == text ? nummern_.value(index) : 0;
    InitCocktail();
    if (nr == 0) {
        CCocktail->SetText(text);
        return;
    }
    const qsizetype neu = nummern_.indexOf(nr);
    if (neu >= 0) CCocktail->SetListIndex(static_cast<int>(neu));
}

void MxCocktailWahl::BAbbrechen_Click() { Unload(); }

void MxCocktailWahl::CCocktail_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    BAendern_Click();
}
