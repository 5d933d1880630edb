#pragma once

#include <QString>
#include <QtGlobal>
#include <initializer_list>

#include "entry/MxCocktailEingabe.h"
#include "ui/Ereignis.h"
#include "ui/Form.h"
#include "ui/Steuerelemente.h"

// What the two line dialogs share: each writes one line into a grid of the entry window, as a
// new line (add mode) or over the line given to Start (change mode). The mode is kept here; the
// OK button's caption shows it ("Hinzufügen" or "Ändern"). Enter in an input field runs OK, and
// "Abbrechen" closes without writing. The dialog keeps its row as a Zeilennummer.
// The dialog creates its two buttons where its layout puts them and then calls Verbinden.
template <class T, class Zeilennummer>
class Zeilendialog : public ui::Formular<T> {
public:
    // Change mode on that grid row; the caller has made it the grid's current row already, so
    // only the column is moved here.
    void Start(qint32 zeile) {
        Zeile = static_cast<Zeilennummer>(zeile);
        this->Show();
        SetzeModus(Modus::Aendern);
        // Reading a closed entry window would load it unseen.
        if (!MxCocktailEingabe::IstGeladen()) return;
        ZeileLesen(Raster(MxCocktailEingabe::Instanz()));
    }

    // The entry window removed that grid row: a dialog changing a line stays on its line, and
    // when its own line went, what it holds is added as a new line instead.
    void ZeileEntfernt(qint32 zeile) {
        if (modus_ == Modus::Hinzufuegen) return;
        if (Zeile == zeile)
            SetzeModus(Modus::Hinzufuegen);
        else if (Zeile > zeile)
            --Zeile;
    }

    ui::CommandButton* BHinzufuegen = nullptr;  // OK; its caption shows the mode
    ui::CommandButton* BAbbrechen = nullptr;

protected:
    enum class Modus { Hinzufuegen, Aendern };

    explicit Zeilendialog(const ui::Formentwurf& entwurf) : ui::Formular<T>(entwurf) {}

    static QString Beschriftung(Modus modus) {
        return modus == Modus::Hinzufuegen ? QStringLiteral("Hinzufügen") : QStringLiteral("Ändern");
    }

    // Connects the two buttons, and Enter in each of these input fields to OK.
    void Verbinden(std::initializer_list<ui::ComboBox*> auswahlfelder,
                   std::initializer_list<ui::TextBox*> textfelder) {
        ui::Verbinde(BHinzufuegen, &ui::CommandButton::Click, this, [this] { BHinzufuegen_Click(); });
        ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { this->Unload(); });
        const auto eingabe = [this](int& keyAscii) {
            if (keyAscii == 13) BHinzufuegen_Click();
        };
        for (ui::ComboBox* feld : auswahlfelder) ui::Verbinde(feld, &ui::ComboBox::KeyPress, this, eingabe);
        for (ui::TextBox* feld : textfelder) ui::Verbinde(feld, &ui::TextBox::KeyPress, this, eingabe);
    }

    virtual ui::FlexGrid& Raster(MxCocktailEingabe& eingabe) const = 0;  // the grid of its lines
    virtual void ZeileLesen(ui::FlexGrid& raster) = 0;      // current row, from column 1, into the fields
    virtual void ZeileSchreiben(ui::FlexGrid& raster) = 0;  // the fields into the current row, from column 1

private:
    void SetzeModus(Modus modus) {
        modus_ = modus;
        BHinzufuegen->SetCaption(Beschriftung(modus));
    }

    void BHinzufuegen_Click() {
        // A closed entry window has no line to write to; loading it would do so unseen.
        if (MxCocktailEingabe::IstGeladen()) {
            ui::FlexGrid& raster = Raster(MxCocktailEingabe::Instanz());
            if (modus_ == Modus::Hinzufuegen) {
                raster.SetRows(raster.Rows() + 1);
                Zeile = static_cast<Zeilennummer>(raster.Rows() - 2);
            }
            raster.SetRow(Zeile);
            raster.SetCol(0);
            raster.SetText(QString::number(Zeile));
            ZeileSchreiben(raster);
        }
        this->Unload();
    }

    Modus modus_ = Modus::Hinzufuegen;
    Zeilennummer Zeile = 0;  // the grid row the dialog writes
};
