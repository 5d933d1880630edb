#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

namespace web {

// Called after each cocktail written: (done, total).
using Fortschritt = std::function<void(qsizetype erledigt, qsizetype gesamt)>;

// Writes every cocktail of the collection as a schema.org Recipe in one JSON-LD document at
// `ziel`. Returns the number of cocktails written. Throws Fehler with a German text on failure.
qsizetype RezepteSchreiben(db::Database& datenbank, const QString& ziel,
                           const Fortschritt& fortschritt = {});

struct HomepageBilanz {
    qsizetype cocktails = 0;
    qsizetype gruppen = 0;
    qsizetype setups = 0;
    qsizetype seiten = 0;
};

// Writes the static website of the collection into `ordner` (created when missing).
HomepageBilanz HomepageSchreiben(db::Database& datenbank, const QString& ordner,
                                 const Fortschritt& fortschritt = {});

}  // namespace web
