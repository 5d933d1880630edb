#pragma once

#include <QtGlobal>

#include "entry/Namensfeld.h"
#include "entry/Zeilendialog.h"

namespace sammlung {
struct Aenderung;
}

// "Dekoration": writes one decoration line into the entry window's grid TDekoration, as a new
// line (the OK button reads "Hinzufügen") or over the line given to Start ("Ändern").
// The buttons BHinzufügen and BAbbrechen, Start and ZeileEntfernt are the Zeilendialog's.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailDeko final : public Zeilendialog<MxCocktailDeko, qint16> {
public:
    MxCocktailDeko();

    void InitDeko();                                  // every decoration, in name order, nothing chosen
    qint32 DekoNr() const { return deko_.Nummer(); }  // 0: a text that names none or several

    ui::Label* LDeko = nullptr;
    ui::ComboBox* CDeko = nullptr;
    ui::CommandButton* BDekoNeu = nullptr;
    ui::Label* LBeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;

protected:
    void Form_Load() override;

private:
    ui::FlexGrid& Raster(MxCocktailEingabe& eingabe) const override;
    void ZeileLesen(ui::FlexGrid& raster) override;
    void ZeileSchreiben(ui::FlexGrid& raster) override;
    void BDekoNeu_Click();
    // The list follows the decorations' catalogue; the field keeps what it shows.
    void Geaendert(const sammlung::Aenderung& aenderung);

    Namensfeld deko_{nullptr};
};
