#pragma once

#include "ui/Form.h"

namespace ui {
class ComboBox;
class CommandButton;
class FlexGrid;
class Label;
class TextBox;
}  // namespace ui

// "Cocktail": composes one new cocktail with its ingredient and decoration lines and stores it;
// opened by Aendern, "Cocktail ändern" shows a stored cocktail, stores it changed under its
// number or deletes it.
// The grids hold their lines in rows 1 to Rows - 2 and always end in one empty row; column 0 is
// a display-only line number that removing a line does not renumber.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailEingabe final : public ui::Formular<MxCocktailEingabe> {
public:
    MxCocktailEingabe();

    void InitGruppe();  // every group in order of creation, the first one chosen
    // Chooses the group of that name, the newest of them when the list holds it twice; a name
    // that is not listed changes nothing.
    void GruppeWaehlen(const QString& name);
    // Shows the stored cocktail of that number for changing: its fields, its group (the one of
    // the lowest number, none when it has none) and its lines in the order they were stored.
    void Aendern(qint32 nr);
    // The cocktail being changed; 0 while a new one is entered.
    qint32 AenderungNr() const { return aenderungNr_; }

    ui::Label* ACocktail = nullptr;
    ui::TextBox* ECocktail = nullptr;
    ui::Label* AGruppe = nullptr;
    ui::ComboBox* CGruppe = nullptr;
    ui::CommandButton* BGruppeNeu = nullptr;
    ui::Label* LBeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;
    ui::Label* LZutaten = nullptr;
    ui::FlexGrid* TZutaten = nullptr;
    ui::CommandButton* BZutatenNeu = nullptr;
    ui::CommandButton* BZutatenEdit = nullptr;
    ui::CommandButton* BZutatenDel = nullptr;
    ui::Label* LDekoration = nullptr;
    ui::FlexGrid* TDekoration = nullptr;
    ui::CommandButton* BDekorationNeu = nullptr;
    ui::CommandButton* BDekorationEdit = nullptr;
    ui::CommandButton* BDekorationDel = nullptr;
    ui::Label* LZubereitung = nullptr;
    ui::TextBox* EZubereitung = nullptr;
    ui::Label* LBewertung = nullptr;
    ui::TextBox* EBewertung = nullptr;
    ui::Label* LErfunden = nullptr;
    ui::TextBox* EErfunden = nullptr;
    ui::Label* LAdresse = nullptr;
    ui::TextBox* EAdresse = nullptr;
    ui::CommandButton* BHinzufuegen = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;
    ui::CommandButton* BZubereitungUebernehmen = nullptr;
    ui::CommandButton* BLoeschen = nullptr;  // shown only while a cocktail is changed

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void BGruppeNeu_Click();
    void BZutatenNeu_Click();
    void BZutatenEdit_Click();
    void BZutatenDel_Click();
    void BDekorationNeu_Click();
    void BDekorationEdit_Click();
    void BDekorationDel_Click();
    void BHinzufuegen_Click();
    void BAbbrechen_Click();
    void BLoeschen_Click();

    // Stores the cocktail in one transaction; false when nothing was stored and the input is to
    // stay: the name is taken already, a name it refers to is unknown, the save could not begin
    // or failed on the way and the user ignored or aborted it.
    bool Speichern();
    // The message for the first group, ingredient, variation or decoration name of the input
    // that no row of its table carries; empty when all are there.
    QString FehlenderName() const;
    // Removes the changed cocktail with its lines and group links in one transaction; false when
    // nothing was removed.
    bool Loeschen();

    qint32 aenderungNr_ = 0;
    QString gespeicherterName_;  // the changed cocktail's name as stored
};
