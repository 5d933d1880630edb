// Any text through the dialect translation: it never crashes, and the same text always gives the
// same translation (the translations are cached). The text also goes into a string literal and a
// bracketed table name of statements as the windows write them: the literal must come through
// untouched, the table must be recognised as the target or the single table.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/Fehler.h"
#include "data/SqlDialekt.h"

namespace {

[[noreturn]] void verletzt(const char* was, const QString& sql) {
    std::fprintf(stderr, "fuzz_SqlDialekt: %s\n  input: %s\n", was, sql.toUtf8().constData());
    std::abort();
}

bool gleich(const db::UebersetztesSql& a, const db::UebersetztesSql& b) {
    return a.sql == b.sql && a.zielTabelle == b.zielTabelle && a.einzelTabelle == b.einzelTabelle &&
           a.sqlMitZeile == b.sqlMitZeile;
}

void alsLiteral(const QString& text) {
    const QString literal =
        QLatin1Char('\'') + QString(text).replace(u'\'', QLatin1String("''")) + QLatin1Char('\'');
    const QString dialekt =
        QStringLiteral("SELECT a.name, ") + literal +
        QStringLiteral(" AS [Text] INTO tempA FROM zutaten a WHERE a.pflicht = TRUE ORDER BY name");
    const db::UebersetztesSql ergebnis = db::UebersetzeSql(dialekt);
    if (!ergebnis.sql.contains(literal)) verletzt("a string literal was changed", dialekt);
    if (ergebnis.zielTabelle != QLatin1String("tempA")) verletzt("the target table was not found", dialekt);
}

void alsTabelle(const QString& text) {
    const QString name = QString(text).remove(u']');
    if (name.isEmpty()) return;
    const QString dialekt = QStringLiteral("SELECT * FROM [") + name + QStringLiteral("] ORDER BY name");
    const db::UebersetztesSql ergebnis = db::UebersetzeSql(dialekt);
    // Names with letters beyond ASCII are lower-cased, as the schema writes them.
    bool nurAscii = true;
    for (const QChar c : name) nurAscii = nurAscii && c.unicode() < 128;
    if (ergebnis.einzelTabelle != (nurAscii ? name : name.toLower()))
        verletzt("the single table was not recognised", dialekt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QString dialekt =
        QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    alsLiteral(dialekt);
    alsTabelle(dialekt);
    db::UebersetztesSql erste;
    try {
        erste = db::UebersetzeSql(dialekt);
    } catch (const Fehler&) {
        return 0;  // a statement the translation refuses is reported, not a crash
    }
    if (erste.einzelTabelle.isEmpty() != erste.sqlMitZeile.isEmpty())
        verletzt("a single-table statement without its row-id form, or the other way round", dialekt);
    if (!erste.sqlMitZeile.isEmpty() && !erste.sqlMitZeile.contains(QLatin1String(db::ZeilenSpalte)))
        verletzt("the row-id form lacks the row-id column", dialekt);
    if (!gleich(erste, db::UebersetzeSql(dialekt))) verletzt("a second translation differs", dialekt);
    return 0;
}
