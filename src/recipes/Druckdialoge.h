#pragma once

#include <QString>
#include <functional>

class QWidget;

// The ways from a window to paper and PDF: the desktop's print dialog, and a PDF file chosen in
// the desktop's file dialog and written through the one file writer.
namespace druckdialog {

// The recipe of the cocktail called `name` through the print dialog.
void RezeptDrucken(QWidget* fenster, const QString& name);
// The same recipe as a PDF file the user chooses.
void RezeptAlsPdf(QWidget* fenster, const QString& name);
// The drinks card of the setup called `setup` as a PDF file the user chooses; a setup that mixes
// nothing gets a message instead of a card.
void KarteAlsPdf(QWidget* fenster, const QString& setup);

// Asks for the PDF's name, proposing `vorschlag`; empty when the user declines. Tests put an
// answer of their own in place of the desktop's file dialog.
using Dateiwahl = std::function<QString(QWidget* fenster, const QString& vorschlag)>;
void SetzeDateiwahl(Dateiwahl wahl);

}  // namespace druckdialog
