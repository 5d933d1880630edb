#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Database;
}

namespace web {

// The numbers of the errors thrown here, with a text of their own.
inline constexpr int NichtGeschrieben = 41101;  // a file or folder could not be written
inline constexpr int ZielBelegt = 41102;        // a file or folder that holds more than earlier output

// Called after each cocktail written: (done, total).
using Fortschritt = std::function<void(qsizetype erledigt, qsizetype gesamt)>;

// Writes every cocktail of the collection as a schema.org Recipe in one JSON-LD document at
// `ziel`, in German order of names. Returns the number of cocktails written. Throws Fehler with
// a German text on failure. An existing `ziel` is replaced only when it is such a document
// (error ZielBelegt otherwise); the new one is written under a temporary name and renamed.
qsizetype RezepteSchreiben(db::Database& datenbank, const QString& ziel, const Fortschritt& fortschritt = {});

struct HomepageBilanz {
    qsizetype cocktails = 0;
    qsizetype gruppen = 0;
    qsizetype setups = 0;
    qsizetype seiten = 0;
};

// Writes the static website of the collection into `ordner` (created when missing): index.html,
// a page per cocktail, group and setup, stil.css, and the list of these files in
// .mixothek-homepage. A folder that holds anything but an earlier homepage is refused (error
// ZielBelegt); an earlier one is replaced, and its pages that are no longer needed removed.
// The pages are made in a folder of their own inside `ordner` and then moved into place.
// `seiten` counts the HTML pages.
HomepageBilanz HomepageSchreiben(db::Database& datenbank, const QString& ordner,
                                 const Fortschritt& fortschritt = {});

// The names of the cocktails that can be mixed from the setup called `setup` (exact name), as the
// setup window finds them: every mandatory line's ingredient in its stock. In no particular order.
QStringList MixbareCocktails(db::Database& datenbank, const QString& setup);

}  // namespace web
