#pragma once

#include <QList>
#include <QtGlobal>

#include "ui/Form.h"

namespace sammlung {
struct Aenderung;
}
namespace ui {
class ComboBox;
class CommandButton;
class Label;
}  // namespace ui

// "Cocktail zum Ändern wählen": every cocktail by name, found by typing its beginning; the chosen
// one opens in the entry window for changing. The list follows every cocktail saved or deleted.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailWahl final : public ui::Formular<MxCocktailWahl> {
public:
    MxCocktailWahl();

    void InitCocktail();  // every cocktail in the program's text order, none chosen

    ui::Label* LCocktail = nullptr;
    ui::ComboBox* CCocktail = nullptr;
    ui::CommandButton* BAendern = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;
    ui::CommandButton* BKataloge = nullptr;  // the upkeep of ingredients, decorations, groups, setups

protected:
    void Form_Load() override;

private:
    void BAendern_Click();
    void BAbbrechen_Click();
    void CCocktail_KeyPress(int& keyAscii);
    // The list entry the text means: the one chosen, else the first that reads so or, failing
    // that, begins so in any letter case; -1 for none.
    int Gemeint() const;
    void Geaendert(const sammlung::Aenderung& aenderung);

    QList<qint32> nummern_;  // the cocktail of each list entry, in list order
};
