#include "entry/MxKatalog.h"

#include "data/Datenbank.h"
#include "sammlung/Kataloge.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// In the order of the kind box.
const kataloge::Katalog Arten[] = {kataloge::Katalog::Zutaten, kataloge::Katalog::Dekorationen,
                                   kataloge::Katalog::Gruppen, kataloge::Katalog::Setups};
// The word of the new-name dialog for each kind, so that a refused rename reads as there.
const char* const Woerter[] = {"Zutat", "Deko", "Gruppe", "Setup-Name"};

}  // namespace

MxKatalog::MxKatalog()
    : Formular({.caption = QStringLiteral("Kataloge pflegen"),
                .breite = 6615,
                .hoehe = 4455,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LKatalog = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Katalog"));
    CKatalog = new ui::ComboBox(this, 1680, 120, 4815, 360, 2);
    LEintrag = new ui::ListBox(this, 120, 600, 6375, 2175);
    ANeuerName = new ui::Label(this, 120, 2880, 1575, 255, QStringLiteral("Neuer Name"));
    ENeuerName = new ui::TextBox(this, 1680, 2880, 2655, 360);
    ENeuerName->SetMaxLength(50);
    BUmbenennen = new ui::CommandButton(this, 4440, 2880, 2055, 375, QStringLiteral("Umbenennen"));
    AZiel = new ui::Label(this, 120, 3360, 1575, 255, QStringLiteral("Ziel"));
    CZiel = new ui::ComboBox(this, 1680, 3360, 2655, 360, 2);
    BZusammenfuehren = new ui::CommandButton(this, 4440, 3360, 2055, 375, QStringLiteral("Zusammenführen"));
    BLoeschen = new ui::CommandButton(this, 120, 3960, 1575, 375, QStringLiteral("Löschen"));
    BFertig = new ui::CommandButton(this, 1800, 3960, 1575, 375, QStringLiteral("Fertig"));

    ui::Verbinde(CKatalog, &ui::ComboBox::Click, this, [this] { InitEintraege(); });
    ui::Verbinde(LEintrag, &ui::ListBox::Click, this, [this] { LEintrag_Click(); });
    ui::Verbinde(BUmbenennen, &ui::CommandButton::Click, this, [this] { BUmbenennen_Click(); });
    ui::Verbinde(BZusammenfuehren, &ui::CommandButton::Click, this, [this] { BZusammenfuehren_Click(); });
    ui::Verbinde(BLoeschen, &ui::CommandButton::Click, this, [this] { BLoeschen_Click(); });
    ui::Verbinde(BFertig, &ui::CommandButton::Click, this, [this] { Unload(); });
}

void MxKatalog::Form_Load() {
    CKatalog->AddItems({QStringLiteral("Zutaten"), QStringLiteral("Dekorationen"), QStringLiteral("Gruppen"),
                        QStringLiteral("Bar-Setups")});
    CKatalog->SetListIndex(0);
}

void MxKatalog::InitEintraege() {
    LEintrag->Clear();
    CZiel->Clear();
    ENeuerName->SetText(QString());
    nummern_.clear();
    if (CKatalog->ListIndex() < 0) return;
    QStringList namen;
    for (const kataloge::Eintrag& e : kataloge::Eintraege(Datenbank(), Arten[CKatalog->ListIndex()])) {
        nummern_.push_back(e.nr);
        namen << e.name;
        LEintrag->AddItem(e.name);
    }
    CZiel->AddItems(namen);
}

void MxKatalog::LEintrag_Click() { ENeuerName->SetText(LEintrag->Text()); }

qint32 MxKatalog::Gewaehlt() const {
    const int index = LEintrag->ListIndex();
    if (index < 0 || index >= static_cast<int>(nummern_.size())) {
        ui::MsgBox(QStringLiteral("Bitte zuerst einen Eintrag wählen!"), ui::vbOKOnly);
        return 0;
    }
    return nummern_[index];
}

void MxKatalog::Waehlen(qint32 nr) {
    for (size_t i = 0; i < nummern_.size(); ++i)
        if (nummern_[i] == nr) LEintrag->SetListIndex(static_cast<int>(i));
}

void MxKatalog::BUmbenennen_Click() {
    const qint32 nr = Gewaehlt();
    if (nr == 0) return;
    const int art = CKatalog->ListIndex();
    if (!kataloge::Umbenennen(Datenbank(), Arten[art], nr, ENeuerName->Text())) {
        ui::MsgBox(QStringLiteral("Eine ") + QString::fromUtf8(Woerter[art]) +
                       QStringLiteral(" unter diesem Namen ist bereits vorhanden!"),
                   ui::vbOKOnly);
        return;
    }
    InitEintraege();
    Waehlen(nr);
}

void MxKatalog::BZusammenfuehren_Click() {
    const qint32 quelle = Gewaehlt();
    if (quelle == 0) return;
    const int ziel = CZiel->ListIndex();
    if (ziel < 0 || ziel >= static_cast<int>(nummern_.size())) {
        ui::MsgBox(QStringLiteral("Bitte ein Ziel wählen!"), ui::vbOKOnly);
        return;
    }
    if (nummern_[ziel] == quelle) {
        ui::MsgBox(QStringLiteral("Ein Eintrag kann nicht mit sich selbst zusammengeführt werden!"),
                   ui::vbOKOnly);
        return;
    }
    const qint32 zielNr = nummern_[ziel];
    kataloge::Zusammenfuehren(Datenbank(), Arten[CKatalog->ListIndex()], quelle, zielNr);
    InitEintraege();
    Waehlen(zielNr);
}

void MxKatalog::BLoeschen_Click() {
    const qint32 nr = Gewaehlt();
    if (nr == 0) return;
    const kataloge::Katalog katalog = Arten[CKatalog->ListIndex()];
    const kataloge::Verwendung verwendung = kataloge::Verwendungen(Datenbank(), katalog, nr);
    if (!verwendung.Frei()) {
        ui::MsgBox(kataloge::VerwendungsText(LEintrag->Text(), verwendung), ui::vbOKOnly);
        return;
    }
    kataloge::Loeschen(Datenbank(), katalog, nr);
    InitEintraege();
}
