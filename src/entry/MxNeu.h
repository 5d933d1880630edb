#pragma once

#include <QtGlobal>

#include "ui/Form.h"

namespace ui {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

// "Hinzufügen": adds a cocktail group (1), an ingredient (2), a decoration (3) or a bar setup (4)
// under a name that is not taken yet, letter case ignored.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxNeu final : public ui::Formular<MxNeu> {
public:
    MxNeu();

    void Start(qint32 art);

    ui::Label* AName = nullptr;
    ui::TextBox* EName = nullptr;
    ui::Label* ABeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;
    ui::CheckBox* AAlkohol = nullptr;
    ui::CheckBox* AGetraenk = nullptr;
    ui::CommandButton* BHinzufuegen = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;

protected:
    void Form_Load() override;

private:
    void BHinzufuegen_Click();
    void BAbbrechen_Click();
    qint32 Art = 0;
};
