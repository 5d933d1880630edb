#pragma once

#include <QString>

#include "ui/Form.h"

namespace ui {
class Label;
class ComboBox;
class CommandButton;
class PictureBox;
}  // namespace ui
class QScrollBar;

// "Rezepte anzeigen": pick a cocktail by name and read its recipe.
class MxRezepte final : public ui::Formular<MxRezepte> {
    Q_OBJECT
public:
    MxRezepte();

    void InitCocktail();
    // Shows the form and the recipe of the list item that reads exactly `name`, if there is one.
    void Start(QString name);
    // Prints the recipe of the cocktail called `name` (letter case ignored), then shows the form.
    void Anzeigen(QString name);
    QString GetName(qint32 nr);  // "#Fehler#" for an unknown ingredient

    ui::Label* LCocktail = nullptr;
    ui::ComboBox* CCocktail = nullptr;
    ui::CommandButton* BAnzeigen = nullptr;
    ui::CommandButton* BSuchen = nullptr;   // "Suchen…", also Ctrl+F
    ui::CommandButton* BDrucken = nullptr;  // "Drucken…", also Ctrl+P
    ui::CommandButton* BPdf = nullptr;      // "Als PDF…"
    ui::PictureBox* Ausgabe = nullptr;
    // Beside the surface, shown while the recipe is longer than the surface.
    QScrollBar* Bildlauf = nullptr;

protected:
    void Form_Load() override;

private:
    void BAnzeigen_Click();
    QString gezeigt_;  // the cocktail whose recipe the surface shows, for printing it
    void BildlaufAnpassen();
    // Prints from the print position on, breaking lines between words at the surface's right
    // edge (inside a word only when it is wider than a line); the position stays behind the
    // text. `groesse` is the size step (points − 8), `zentriert` 1 centres.
    void DruckeText(QString text, qint32 groesse, qint32 zentriert, bool fett);
    // DruckeText, then the start of the next line.
    void DruckeZeile(QString text, qint32 groesse, qint32 zentriert, bool fett);
};
