#pragma once

#include <QtGlobal>

#include "entry/Namensfeld.h"
#include "entry/Zeilendialog.h"

namespace sammlung {
struct Aenderung;
}

// "Zutaten": writes one ingredient line into the entry window's grid TZutaten, as a new line
// (the OK button reads "Hinzufügen") or over the line given to Start ("Ändern").
// The buttons BHinzufügen and BAbbrechen, Start and ZeileEntfernt are the Zeilendialog's.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailZutaten final : public Zeilendialog<MxCocktailZutaten, qint32> {
public:
    MxCocktailZutaten();

    void InitZutat();  // both ingredient lists, in name order, nothing chosen
    // The numbers of the entries the two fields name (0: a text that names none or several).
    qint32 ZutatNr() const { return zutat_.Nummer(); }
    qint32 VariationNr() const { return variation_.Nummer(); }

    ui::Label* LZutat = nullptr;
    ui::ComboBox* CZutat = nullptr;
    ui::Label* LZutatMenge = nullptr;
    ui::TextBox* EZutatMenge = nullptr;
    ui::ComboBox* CZutatEinheit = nullptr;
    ui::CommandButton* BZutatNeu = nullptr;
    ui::Label* LVariation = nullptr;
    ui::ComboBox* CVariation = nullptr;
    ui::Label* LVariationMenge = nullptr;
    ui::TextBox* EVariationMenge = nullptr;
    ui::ComboBox* EVariationEinheit = nullptr;
    ui::Label* LBeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;
    ui::CheckBox* APflicht = nullptr;

protected:
    void Form_Load() override;

private:
    ui::FlexGrid& Raster(MxCocktailEingabe& eingabe) const override;
    void ZeileLesen(ui::FlexGrid& raster) override;
    void ZeileSchreiben(ui::FlexGrid& raster) override;
    void BZutatNeu_Click();
    // Both lists follow the ingredients' catalogue; the fields keep what they show.
    void Geaendert(const sammlung::Aenderung& aenderung);

    Namensfeld zutat_{nullptr};
    Namensfeld variation_{nullptr};
};
