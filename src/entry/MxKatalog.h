#pragma once

#include <QtGlobal>
#include <vector>

#include "ui/Form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

// "Kataloge pflegen": rename, merge and delete ingredients, decorations, groups and setups.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxKatalog final : public ui::Formular<MxKatalog> {
public:
    MxKatalog();

    void InitEintraege();  // the chosen kind's entries in name order, none chosen

    ui::Label* LKatalog = nullptr;
    ui::ComboBox* CKatalog = nullptr;  // Zutaten, Dekorationen, Gruppen, Bar-Setups
    ui::ListBox* LEintrag = nullptr;
    ui::Label* ANeuerName = nullptr;
    ui::TextBox* ENeuerName = nullptr;
    ui::CommandButton* BUmbenennen = nullptr;
    ui::Label* AZiel = nullptr;
    ui::ComboBox* CZiel = nullptr;
    ui::CommandButton* BZusammenfuehren = nullptr;
    ui::CommandButton* BLoeschen = nullptr;
    ui::CommandButton* BFertig = nullptr;

protected:
    void Form_Load() override;

private:
    void LEintrag_Click();
    void BUmbenennen_Click();
    void BZusammenfuehren_Click();
    void BLoeschen_Click();
    qint32 Gewaehlt() const;  // the chosen entry's number, 0 for none (with a message)
    void Waehlen(qint32 nr);
    std::vector<qint32> nummern_;  // the number of each list entry, in list order
};
