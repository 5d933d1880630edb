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
namespace rezept {
struct Rezept;
}
namespace sammlung {
struct Aenderung;
}

// "Rezepte anzeigen": pick a cocktail by name and read its recipe. The list and the recipe shown
// follow every change of the collection; a recipe whose cocktail is gone says so.
class MxRezepte final : public ui::Formular<MxRezepte> {
    Q_OBJECT
public:
    MxRezepte();

    void InitCocktail();
    // Shows the form and the recipe of the list item that reads exactly `name`, if there is one.
    void Start(QString name);
    // Prints the recipe of the cocktail called `name` (letter case ignored), then shows the form.
    // A name no cocktail has is named on the page as not in the collection.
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
    void BildlaufAnpassen();
    void Drucken(const rezept::Rezept& inhalt);
    void Hinweis(const QString& text);  // one line on a cleared page, in place of a recipe
    void Geaendert(const sammlung::Aenderung& aenderung);
    void ListeAuffrischen(const sammlung::Aenderung& aenderung);
    void NeuDrucken();  // the recipe shown, as the file holds it now, at the same place on the page
    // Prints from the print position on, breaking lines between words at the surface's right
    // edge (inside a word only when it is wider than a line); the position stays behind the
    // text. `groesse` is the size step (points − 8), `zentriert` 1 centres.
    void DruckeText(QString text, qint32 groesse, qint32 zentriert, bool fett);
    // DruckeText, then the start of the next line.
    void DruckeZeile(QString text, qint32 groesse, qint32 zentriert, bool fett);

    // While a page is printed, the bar is set once it is done: shown, hidden and reset per line
    // it would be drawn anew for a page that ends up as long as the one before.
    bool druckt_ = false;
    struct Seitendruck;

    qint32 gezeigtNr_ = 0;  // the cocktail whose recipe the page shows, 0 for none
    QString gezeigtName_;
    // The cocktail printing takes: the one the page shows, none after a notice or an unknown name.
    QString GezeigterName() const { return gezeigtNr_ != 0 ? gezeigtName_ : QString(); }
};
