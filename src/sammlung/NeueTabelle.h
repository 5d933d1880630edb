#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/SqlDialekt.h"
#include "data/Variant.h"

namespace werkzeug {

using Werte = std::initializer_list<std::pair<const char*, db::Variant>>;

// An updatable set on one table of a file being filled, to which the rows are added. A table
// that holds rows already is refused with the error `belegt` makes of the German text: a file
// is only ever filled from empty, never merged into.
class NeueTabelle {
public:
    NeueTabelle(db::Database& datenbank, const char* name, Fehler (*belegt)(const QString& text))
        : satz_(datenbank.OpenRecordset(QStringLiteral("SELECT * FROM ") +
                                        db::Zitiert(QString::fromUtf8(name)))) {
        if (!satz_.Eof())
            throw belegt(
                QStringLiteral("Die Tabelle „%1“ enthält schon Zeilen.").arg(QString::fromUtf8(name)));
    }

    // Returns the new row's nr (0 for a table without one).
    qint64 Neu(Werte werte, bool mitNr = true) {
        satz_.AddNew();
        const qint64 nr = mitNr ? satz_.Fields(QStringLiteral("nr")).Value().toLongLong() : 0;
        for (const auto& [spalte, wert] : werte) satz_.Fields(QString::fromUtf8(spalte)).SetValue(wert);
        satz_.Update();
        return nr;
    }

private:
    db::Recordset satz_;
};

}  // namespace werkzeug
