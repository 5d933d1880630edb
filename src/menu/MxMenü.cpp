/*
 * Builds the menu window and turns a click into the matching action. The constructor creates five
 * picture buttons and five hidden command buttons in parallel arrays, and both kinds end in
 * Ausführen with their index, so one switch decides what an entry does. Loading moves the window
 * to the corner, and unloading it calls HauptModul::Programmende.
 */
#include "menu/MxMenü.h"

#include "bar/MxZutaten.h"
#include "controls/OrvoKnopf.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailWahl.h"
#include "recipes/MxRezepte.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/PropertyBag.h"
#include "ui/Steuerelemente.h"
#include "version/Version.h"

namespace {

const QString Version = QString::fromLatin1(mixothek::Version);

}  // namespace

MxMenü::MxMenü()
    : Formular({.caption = QStringLiteral("Mixothek Hauptmenü"),
                .breite = 12030,
                .hoehe = 735,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    const ui::GespeichertesLayout layout = ui::GespeichertesLayout::Laden(Layoutdatei);
    // Left edges in twips, 1560 apart: picture buttons 1485 wide leave gaps of 75, and the last
    // ends at 6360 + 1485 = 7845, before the label at 8160.
    static constexpr int links[5] = {120, 1680, 3240, 4800, 6360};
    static const char* const beschriftungen[5] = {"Mixothek", "Rezepte Anzeigen", "Cocktail Eingeben",
                                                  "Cocktail ändern", "Homepage erzeugen"};
    for (int i = 0; i < 5; ++i) {
        BMenüKnopf[i] = new OrvoKnopf(this, links[i], 120, 1485, 630);
        // The settings are looked up by control name and index, so i = 2 reads "BMenüKnopf(2)"; a
        // renamed entry in the layout would no longer match.
        BMenüKnopf[i]->ReadProperties(layout.Eigenschaften(QStringLiteral("BMenüKnopf(%1)").arg(i)));
        // i is captured by value, since the handler runs long after the loop variable is gone.
        ui::Verbinde(BMenüKnopf[i], &OrvoKnopf::Click, this, [this, i] { BMenüKnopf_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        BMenü[i] =
            new ui::CommandButton(this, links[i], 120, 1455, 1455, QString::fromUtf8(beschriftungen[i]));
        BMenü[i]->hide();
        ui::Verbinde(BMenü[i], &ui::CommandButton::Click, this, [this, i] { BMenü_Click(i); });
    }
    Label1 = new ui::Label(this, 8160, 120, 3495, 495, QStringLiteral("Mixothek\nVersion ") + Version);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(false);  // transparent: the form's yellow shows through
}

void MxMenü::Form_Load() { Move(0, 0); }

void MxMenü::Form_Unload() { HauptModul::Programmende(); }

void MxMenü::BMenüKnopf_Click(int index) { Ausführen(index); }

void MxMenü::BMenü_Click(int index) { Ausführen(index); }

// The index is the position in both button arrays, 0 to 4; other values do nothing.
void MxMenü::Ausführen(int index) {
    switch (index) {
        case 0:
            MxRezepte::Instanz().Show();
            break;
        case 1:
            MxZutaten::Instanz().Show();
            break;
        case 2:
            MxCocktailEingabe::Instanz().Show();
            break;
        case 3:
            MxCocktailWahl::Instanz().Show();
            break;
        case 4:
            ui::MsgBox(QStringLiteral("Keine Panik! Diese Funktion ist noch nicht implementiert!"),
                       ui::vbOKOnly);
            break;
        default:
            break;
    }
}
