#pragma once

#include <QString>

#include "ui/Form.h"

namespace ui {
class CommandButton;
class Label;
}  // namespace ui
class QTreeWidget;
class QTreeWidgetItem;

// "Einkaufsliste": for a setup, the ingredients it lacks by how many cocktails each purchase
// alone makes mixable, each with those cocktails, and the cocktails that lack one or two.
class MxEinkaufsliste final : public ui::Formular<MxEinkaufsliste> {
public:
    MxEinkaufsliste();

    // Shows the list of the setup of this exact name.
    void Start(const QString& setup);
    void InitListe();

    ui::Label* LSetup = nullptr;
    ui::Label* LZutaten = nullptr;
    QTreeWidget* TZutaten = nullptr;
    ui::Label* LFast = nullptr;
    QTreeWidget* TFast = nullptr;
    ui::CommandButton* BSchliessen = nullptr;

private:
    void Oeffnen(QTreeWidgetItem* eintrag);
    QString setup_;
};
