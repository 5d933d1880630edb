#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class QPagedPaintDevice;
namespace rezept {
struct Rezept;
}
namespace karte {
struct Karte;
}

// A recipe and a drinks card set on pages: for a printer from the print dialog as for a PDF.
namespace druck {

// The recipe as the recipe window prints it: its lines in their order, each in the window's
// font size, bold and centring, broken between words (inside a word only when it is wider than a
// line) and across pages without splitting a line.
void RezeptSetzen(const rezept::Rezept& rezept, QPagedPaintDevice& geraet);

// The card on A4: "Getränkekarte", the setup's name and the date, then each group with its
// cocktails, each with its ingredients in short.
void KarteSetzen(const karte::Karte& karte, const QDate& datum, QPagedPaintDevice& geraet);

// The same as a PDF document on A4, in memory.
QByteArray RezeptPdf(const rezept::Rezept& rezept);
QByteArray KartePdf(const karte::Karte& karte, const QDate& datum);

// Puts a PDF in place: written under a name of its own beside `ziel`, every write and the sync
// checked, then renamed onto `ziel` (over an existing file only with `ersetzen`). A full disk or
// a missing right throws ziele::NichtGeschrieben with a German reason naming `ziel`; the earlier
// file stays as it was and nothing is left beside it.
void PdfAblegen(const QByteArray& pdf, const QString& ziel, bool ersetzen);

}  // namespace druck
