#pragma once

#include <QtGlobal>

#include "sammlung/Katalogarten.h"
#include "ui/Form.h"

namespace ui {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

// "Hinzufügen": adds a cocktail group (1), an ingredient (2), a decoration (3) or a bar setup (4)
// under a name that is not taken yet, compared as the catalogue functions compare names.
class MxNeu final : public ui::Formular<MxNeu> {
public:
    MxNeu();

    void Start(qint32 art);  // the kind's number of kataloge::Katalogarten(); others change nothing
    void Start(kataloge::Katalog katalog);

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
