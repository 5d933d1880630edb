#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "sammlung/Kataloge.h"
#include "ui/Form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class TextBox;
}  // namespace ui
namespace suche {
class Suche;
}
class QListView;
class QStringListModel;

// "Cocktails suchen": by a part of the name, by ingredients, by group and by what a setup mixes;
// the list follows the input as it is typed, and a cocktail opens in the recipe window.
class MxSuche final : public ui::Formular<MxSuche> {
public:
    MxSuche();
    ~MxSuche() override;

    void InitZutat();             // the catalogue into CZutat
    void InitGruppe();            // "(alle Gruppen)" and the groups
    void InitSetup();             // the setups
    void InitCocktails();         // the list for what the controls say now
    QStringList Treffer() const;  // the names the list shows

    // How long the list waits after a key before it follows the typing.
    static constexpr int Verzoegerung = 150;

    ui::Label* LName = nullptr;
    ui::TextBox* EName = nullptr;
    ui::Label* LZutat = nullptr;
    ui::ComboBox* CZutat = nullptr;
    ui::CommandButton* BZutat = nullptr;
    ui::ListBox* LZutaten = nullptr;
    ui::CommandButton* BZutatEntfernen = nullptr;
    ui::Label* LGruppe = nullptr;
    ui::ComboBox* CGruppe = nullptr;
    ui::CheckBox* ASetup = nullptr;
    ui::ComboBox* CSetup = nullptr;
    ui::Label* LAnzahl = nullptr;
    QListView* LCocktails = nullptr;
    ui::CommandButton* BAnzeigen = nullptr;
    ui::CommandButton* BSchliessen = nullptr;

protected:
    void Form_Load() override;

private:
    void BZutat_Click();
    void BZutatEntfernen_Click();
    void BAnzeigen_Click();
    void Geaendert();

    std::unique_ptr<suche::Suche> suche_;
    QStringListModel* modell_ = nullptr;
    QTimer tippen_;
    std::vector<kataloge::Eintrag> zutaten_, gruppen_, setups_;
    std::vector<kataloge::Eintrag> gewaehlt_;  // the ingredients in LZutaten, in their order
};
