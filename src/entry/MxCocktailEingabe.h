#pragma once

#include <QList>
#include <optional>

#include "entry/Namensfeld.h"
#include "ui/Form.h"

namespace cocktail {
struct Inhalt;
}
namespace sammlung {
struct Aenderung;
}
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
// a display-only line number that removing a line does not renumber. A name cell keeps the
// number of the entry it shows, and follows that entry when the catalogue renames or merges it.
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
    // Input that is not stored: for a new cocktail anything typed or chosen, for a changed one
    // whatever differs from what the file holds for it now.
    bool Ungespeichert() const;
    // Before the program itself drops the input: true when nothing is unsaved or the user lets
    // it go („Die Eingaben im Fenster „…“ sind noch nicht gespeichert. Verwerfen?“, Nein the
    // default).
    bool VerwerfenErlaubt() const;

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

    // The entry of every name of the input, by the number its cell or field keeps, else by its
    // name; one for each line in grid order.
    struct Aufloesung {
        qint32 gruppe = 0;
        QList<qint32> zutaten;
        QList<qint32> variationen;  // 0 for a line without one
        QList<qint32> dekos;
    };
    // Which parts of the input differ from the stored cocktail.
    struct Abweichung {
        bool kopf = false;  // name, description, preparation, rating, inventor, address
        bool gruppe = false;
        bool zutaten = false;
        bool deko = false;
    };

    // Stores the cocktail in one transaction; nothing when nothing was stored and the input is to
    // stay: the name is taken already, a name it refers to is unknown or ambiguous, the save
    // could not begin or failed on the way and the user ignored or aborted it, or the changed
    // cocktail is gone and the user keeps the input. Otherwise what was stored, for the notice.
    std::optional<sammlung::Aenderung> Speichern();
    // Looks up every group, ingredient, variation and decoration of the input in the file; the
    // message for the first one that is not there or that several entries match, else empty.
    QString Aufloesen(Aufloesung& namen) const;
    // The input against the stored cocktail; `namen` the entries as the save found them, or none
    // to take the numbers the window keeps.
    Abweichung Vergleichen(const cocktail::Inhalt& gespeichert, const Aufloesung* namen) const;
    // Removes the changed cocktail with its lines and group links in one transaction; false when
    // nothing was removed.
    bool Loeschen();
    void Zeigen(const cocktail::Inhalt& inhalt);  // the stored cocktail into the controls
    void NeuerCocktail();                         // caption and buttons of a new cocktail
    void Geaendert(const sammlung::Aenderung& aenderung);

    qint32 aenderungNr_ = 0;
    QString gespeicherterName_;  // the changed cocktail's name as stored
    Namensfeld gruppe_{nullptr};
    QString gruppeVorgabe_;  // what the group list chose by itself for a new cocktail
};
