#pragma once

#include <QString>

#include "ui/Form.h"

namespace ui {
class Label;
class ComboBox;
class CommandButton;
class PictureBox;
}  // namespace ui

// "Rezepte anzeigen": pick a cocktail by name and read its recipe.
class MxRezepte final : public ui::Formular<MxRezepte> {
    Q_OBJECT
public:
    MxRezepte();

    void InitCocktail();
    void Start(QString name);
    void Anzeigen(QString name);
    QString GetName(qint32 nr);

    ui::Label* LCocktail = nullptr;
    ui::ComboBox* CCocktail = nullptr;
    ui::CommandButton* BAnzeigen = nullptr;
    ui::PictureBox* Ausgabe = nullptr;

protected:
    void Form_Load() override;

private:
    void BAnzeigen_Click();
    void DruckeText(QString text, qint32 groesse, qint32 zentriert, bool fett);
    void DruckeZeile(QString text, qint32 groesse, qint32 zentriert, bool fett);
};
