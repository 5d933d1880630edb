#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ui/Form.h"

namespace sammlung {
struct Aenderung;
}
namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class ListBox;
}  // namespace ui

// "Mit Zutaten mixbare Cocktails": the bar setups, the chosen setup's stock and the cocktails
// that can be mixed from it. Setups and stock lines keep their entries' numbers; the window
// follows every change of the collection, the setup and lines chosen kept.
// No Q_OBJECT: moc cannot read the umlauts in the control names, and the window needs no signals.
class MxZutaten final : public ui::Formular<MxZutaten> {
public:
    MxZutaten();

    void InitSetup();      // fills CSetup and chooses the first setup
    void InitZutaten();    // the chosen setup's stock, then the search
    void InitCocktails();  // the mixable cocktails of the chosen setup
    // Puts an ingredient into the chosen setup's stock: the entry of number `nr`, or with 0 the
    // one the name means (letter case ignored, the exact spelling first; asked when ambiguous).
    void Add(QString name, qint32 nr = 0);

    ui::Label* LSetup = nullptr;
    ui::ComboBox* CSetup = nullptr;
    ui::CommandButton* BNeu = nullptr;
    ui::ListBox* LZutaten = nullptr;
    ui::ListBox* LCocktails = nullptr;
    ui::CommandButton* BHinzufuegen = nullptr;
    ui::CommandButton* BEntfernen = nullptr;
    ui::CommandButton* BDetails = nullptr;
    ui::CommandButton* BInfo = nullptr;
    ui::CommandButton* BIdeal = nullptr;
    ui::CheckBox* AGetraenke = nullptr;
    ui::CommandButton* BAbbruch = nullptr;
    ui::CommandButton* BEinkaufsliste = nullptr;  // "Einkaufsliste…"
    ui::CommandButton* BKarte = nullptr;          // "Karte…": the drinks card as PDF

protected:
    void Form_Load() override;

private:
    bool sucheInEinemZug();
    void CSetup_Click();
    void BNeu_Click();
    void BHinzufuegen_Click();
    void BEntfernen_Click();
    void BDetails_Click();
    void LCocktails_DblClick();
    void BIdeal_Click();
    void BInfo_Click();
    void AGetraenke_Click();
    void BAbbruch_Click();
    void Geaendert(const sammlung::Aenderung& aenderung);
    void SetupsAuffrischen(const sammlung::Aenderung& aenderung);
    // The stock list anew, the chosen line and the scroll position kept where they still exist
    // (a merged ingredient's line as its target's).
    void VorratAuffrischen(const sammlung::Aenderung& aenderung);
    // The search anew, the chosen cocktail (under its new name after a change) and the scroll
    // position kept.
    void CocktailsAuffrischen(const sammlung::Aenderung& aenderung);
    qint32 SetupNr() const;  // the chosen setup's number, 0 for none

    QList<qint32> setupNummern_;   // of each entry of CSetup
    QList<qint32> vorratNummern_;  // of each line of LZutaten
};
