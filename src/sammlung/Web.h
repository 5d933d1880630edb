#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/Ziele.h"

namespace db {
class Database;
}

namespace web {

// The numbers of the errors thrown here, with a text of their own.
inline constexpr int NichtGeschrieben = ziele::NichtGeschrieben;  // a file or folder could not be written
inline constexpr int ZielBelegt = 41102;   // a file or folder that holds more than earlier output
inline constexpr int Abgebrochen = 41103;  // the caller stopped the run

// Called after each cocktail written: (done, total).
using Fortschritt = std::function<void(qsizetype erledigt, qsizetype gesamt)>;

// Writes every cocktail of the collection as a schema.org Recipe in one JSON-LD document at
// `ziel`, in German order of names. Returns the number of cocktails written. Throws Fehler with
// a German text on failure. An existing `ziel` is replaced only when it is such a document or
// empty (error ZielBelegt otherwise); the new one is written under a temporary name beside it,
// every write checked, and renamed when complete, so a failure leaves the earlier one.
qsizetype RezepteSchreiben(db::Database& datenbank, const QString& ziel, const Fortschritt& fortschritt = {});

// Called after each page of the homepage written: (pages written, pages in all). Returning false
// stops the run as a failure does (error Abgebrochen): the folder stays as it was.
using Seitenfortschritt = std::function<bool(qsizetype geschrieben, qsizetype gesamt)>;

struct HomepageBilanz {
    qsizetype cocktails = 0;
    qsizetype gruppen = 0;
    qsizetype setups = 0;
    qsizetype seiten = 0;
};

// Writes the static website of the collection into the folder `ordner`: index.html, a page per
// cocktail, group and setup, and stil.css. A folder that holds anything but an earlier homepage
// is refused (error ZielBelegt); the homepage knows its files by their names and how they begin
// and end. The pages are made in a folder beside `ordner` (".NAME.entsteht-PID"), which takes
// its place when all are complete; the earlier homepage's files are removed after. A failure
// leaves the earlier homepage, or no folder, as it was. `seiten` counts the HTML pages.
HomepageBilanz HomepageSchreiben(db::Database& datenbank, const QString& ordner,
                                 const Fortschritt& fortschritt = {}, const Seitenfortschritt& seiten = {});

// Empties a folder in which a homepage was built, or that an earlier one left at the building
// name: the files the homepage wrote, also one cut short, and nothing else; then removes the
// folder when nothing else is left in it.
void BaustelleAufraeumen(const QString& ordner);

}  // namespace web
