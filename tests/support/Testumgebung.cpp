/*
 * Sets up what a window test needs and takes it down again. TestDatenbank creates a database and
 * installs it in the HauptModul globals, and its row helpers all insert through einfuegen.
 * MsgBoxRecorder and ProgrammendeBeobachter replace the hooks for message boxes and for the end of
 * the process, and Fensterprobe builds and releases the three in a fixed order. Globals and hooks
 * belong to the whole process, so only one such set may live at a time. Inhalt and Bestand turn
 * rows into text lines that a test can compare.
 */
#include "Testumgebung.h"

#include <QRegularExpression>
#include <QTest>

#include "data/Fehler.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

namespace {

// Table names come from test code, but a name still goes into the statement only when it is
// a plain identifier.
const QString& Bezeichner(const QString& name) {
    // The letter class covers umlauts, which gruppenzugehörigkeit needs. A name with a space, a
    // quote or a semicolon does not match, nor does one that starts with a digit.
    static const QRegularExpression muster(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    if (!muster.match(name).hasMatch()) throw Fehler(5, QStringLiteral("Ungültiger Tabellenname: ") + name);
    // This is the caller's own string, not a copy, so the result must not outlive the argument.
    return name;
}

}  // namespace

TestDatenbank::TestDatenbank(const QString& passwort) {
    // A throw here skips the destructor, which does no harm as no global has been touched yet.
    if (!ordner_.isValid())
        throw Fehler(75, QStringLiteral("Kein temporärer Ordner: ") + ordner_.errorString());
    pfad_ = ordner_.filePath(QStringLiteral("Cocktails.mdb"));
    datenbank_ = db::DatenbankErstellen(pfad_, passwort);
    HauptModul::Arbeitsbereich =
        db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
    HauptModul::Datenbank = datenbank_;
    // The trailing slash lets a file name follow directly: Programmpfad + Datenbankname gives
    // pfad_.
    HauptModul::Programmpfad = ordner_.path() + QLatin1Char('/');
    HauptModul::Datenbankname = QStringLiteral("Cocktails.mdb");
}

TestDatenbank::~TestDatenbank() {
    // The windows first: their destructors may still hold record sets of this database.
    ui::AlleFormenVerwerfen();
    // The program may have released its pointer during the test, or a test may have installed
    // another database; that one is left alone.
    if (HauptModul::Datenbank == datenbank_) HauptModul::Datenbank.reset();
    HauptModul::Arbeitsbereich.reset();
    // The folder is deleted only when ordner_ is destroyed, after this body, so this object's hold
    // on the file ends first.
    datenbank_.reset();
}

// Columns and values are paired by index, so both lists need the same length and order. The column
// names go to the record set, not into SQL text; only the table name needs the check by
// Bezeichner.
int TestDatenbank::einfuegen(const QString& tabelle, const QStringList& spalten,
                             const QList<db::Variant>& werte) {
    db::Recordset satz = datenbank_->OpenRecordset(QStringLiteral("SELECT * FROM ") + Bezeichner(tabelle));
    satz.AddNew();
    for (qsizetype i = 0; i < spalten.size(); ++i) satz.Fields(spalten.at(i)).SetValue(werte.at(i));
    int nr = 0;
    // Only a table whose first column is called nr, in whatever case, has a number to return; for
    // others the result stays 0.
    const bool hatNr =
        satz.FieldCount() > 0 && satz.Fields(0).Name().compare(u"nr", Qt::CaseInsensitive) == 0;
    // Read between AddNew and Update, while the new row is still the current one. This relies on
    // AddNew having assigned the number already.
    if (hatNr) nr = satz.Fields(0).Value().toInt();
    satz.Update();
    satz.Close();
    return nr;
}

// A further column needs an entry at the same place in both lists, as einfuegen matches them by
// position only.
int TestDatenbank::Cocktail(const QString& name, const db::Variant& beschreibung,
                            const db::Variant& zubereitung, const db::Variant& bewertung,
                            const db::Variant& erfinder, const db::Variant& url) {
    return einfuegen(QStringLiteral("cocktails"),
                     {QStringLiteral("name"), QStringLiteral("beschreibung"), QStringLiteral("zubereitung"),
                      QStringLiteral("bewertung"), QStringLiteral("erfinder"), QStringLiteral("url")},
                     {name, beschreibung, zubereitung, bewertung, erfinder, url});
}

int TestDatenbank::Gruppe(const QString& name) {
    return einfuegen(QStringLiteral("cocktailgruppen"),
                     {QStringLiteral("name"), QStringLiteral("beschreibung")}, {name, QString()});
}

int TestDatenbank::Zutat(const QString& name, bool alkoholisch, bool getraenk) {
    return einfuegen(QStringLiteral("zutaten"),
                     {QStringLiteral("name"), QStringLiteral("beschreibung"), QStringLiteral("alkoholisch"),
                      QStringLiteral("getränk")},
                     {name, QString(), alkoholisch, getraenk});
}

int TestDatenbank::Deko(const QString& name) {
    return einfuegen(QStringLiteral("deko"), {QStringLiteral("name"), QStringLiteral("beschreibung")},
                     {name, QString()});
}

int TestDatenbank::Setup(const QString& name) {
    return einfuegen(QStringLiteral("zutatensetup"), {QStringLiteral("name"), QStringLiteral("beschreibung")},
                     {name, QString()});
}

// The number from einfuegen is dropped, here and in the other helpers that only link two rows.
// Cocktail and ingredient are given by the nr that their own helpers returned, so those rows are
// inserted first.
void TestDatenbank::Zutatenzeile(int cocktail, int zutat, const db::Variant& menge, int variation,
                                 const db::Variant& variationsmenge, bool pflicht,
                                 const db::Variant& beschreibung) {
    einfuegen(QStringLiteral("zutatenliste"),
              {QStringLiteral("cocktail"), QStringLiteral("zutat"), QStringLiteral("menge"),
               QStringLiteral("variation"), QStringLiteral("variationsmenge"), QStringLiteral("pflicht"),
               QStringLiteral("beschreibung")},
              {cocktail, zutat, menge, variation, variationsmenge, pflicht, beschreibung});
}

void TestDatenbank::Dekozeile(int cocktail, int deko, const db::Variant& beschreibung) {
    einfuegen(QStringLiteral("dekoliste"),
              {QStringLiteral("cocktail"), QStringLiteral("deko"), QStringLiteral("beschreibung")},
              {cocktail, deko, beschreibung});
}

void TestDatenbank::Vorrat(int setup, int zutat) {
    einfuegen(QStringLiteral("zutatensetupvorrat"), {QStringLiteral("setup"), QStringLiteral("zutat")},
              {setup, zutat});
}

void TestDatenbank::Mitglied(int gruppe, int cocktail) {
    einfuegen(QStringLiteral("gruppenzugehörigkeit"), {QStringLiteral("gruppe"), QStringLiteral("cocktail")},
              {gruppe, cocktail});
}

void TestDatenbank::Sql(const QString& sql, std::initializer_list<db::Variant> parameter) {
    datenbank_->Execute(sql, parameter);
}

// A table name cannot be a bound parameter, so it is pasted into the statement after the check.
int TestDatenbank::Anzahl(const QString& tabelle) {
    db::Recordset satz =
        datenbank_->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + Bezeichner(tabelle));
    const int anzahl = satz.Fields(0).Value().toInt();
    satz.Close();
    return anzahl;
}

// ---------------------------------------------------------------------------------------------

MsgBoxRecorder::MsgBoxRecorder() {
    // The hook holds a pointer to this very object, so it must be gone before the recorder is.
    ui::SetzeMsgBox([this](const QString& prompt, int buttons, const QString& title) {
        aufrufe_.append(Aufruf{prompt, buttons, title});
        // After Antworten({6, 7}) the first box returns 6, the second 7 and a third ui::vbOK.
        return antworten_.isEmpty() ? ui::vbOK : antworten_.takeFirst();
    });
}

// No earlier hook is remembered, unlike in ProgrammendeBeobachter, so recorders must not overlap.
MsgBoxRecorder::~MsgBoxRecorder() { ui::SetzeMsgBox({}); }

// Replaces answers still waiting instead of adding to them; the calls recorded so far stay.
void MsgBoxRecorder::Antworten(const QList<int>& antworten) { antworten_ = antworten; }

QStringList MsgBoxRecorder::Prompts() const {
    QStringList prompts;
    for (const Aufruf& aufruf : aufrufe_) prompts.append(aufruf.prompt);
    return prompts;
}

// ---------------------------------------------------------------------------------------------

ProgrammendeBeobachter::ProgrammendeBeobachter()
    : vorherigesProzessende_(HauptModul::Prozessende), vorherigesProgrammende_(ui::AktuellesProgrammende()) {
    // Both earlier hooks were saved in the initialiser list, before this overwrites the first.
    // Count and status are set ahead of the throw, so they hold however the exception is handled.
    // The throw keeps the code after the call from running, as a real exit would.
    HauptModul::Prozessende = [this](int status) {
        ++anzahl_;
        status_ = status;
        throw ui::ProgrammBeendet{};
    };
    // An error report ends the program the way the real one does: through Programmende.
    HauptModul::FehlerendeEinrichten();
}

ProgrammendeBeobachter::~ProgrammendeBeobachter() {
    HauptModul::Prozessende = vorherigesProzessende_;
    ui::SetzeProgrammende(vorherigesProgrammende_);
}

// Each call needs an Abbauen before the next one. make_unique builds the new object before the
// assignment destroys the old, and the old TestDatenbank would then reset the new Arbeitsbereich.
void Fensterprobe::Aufbauen(const QString& kennwort) {
    datenbank_ = std::make_unique<TestDatenbank>(kennwort);
    meldungen_ = std::make_unique<MsgBoxRecorder>();
    ende_ = std::make_unique<ProgrammendeBeobachter>();
}

// The findings are copied first, as they vanish with the objects. The release comes before the
// checks because a failing QVERIFY2 leaves the function at once, and hooks and globals would leak
// into the next test. The null tests cover an Aufbauen that threw halfway.
void Fensterprobe::Abbauen(bool ohneMeldungen) {
    const bool beendet = ende_ && ende_->Ausgeloest();
    const QStringList meldungen = meldungen_ ? meldungen_->Prompts() : QStringList();
    ende_.reset();
    meldungen_.reset();
    datenbank_.reset();
    QVERIFY2(!beendet, "the program ended");
    if (ohneMeldungen) QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join(QLatin1Char('\n'))));
}

namespace pruefung {

// A row with 3 and Gin under the prefix "zutaten " becomes "zutaten 3|Gin". A query without rows
// gives an empty list.
QStringList Inhalt(db::Database& datenbank, const QString& sql, const QString& praefix) {
    db::Recordset satz = datenbank.OpenRecordset(sql);
    QStringList zeilen;
    for (; !satz.Eof(); satz.MoveNext()) {
        QStringList felder;
        for (int i = 0; i < satz.FieldCount(); ++i) felder << satz.Fields(i).Value().toString();
        zeilen << praefix + felder.join(u'|');
    }
    return zeilen;
}

QStringList Bestand(db::Database& datenbank) {
    QStringList bestand;
    QStringList tabellen = datenbank.Tabellennamen();
    // SQLite keeps its AUTOINCREMENT counters here, so a row inserted and deleted again can still
    // show as a difference. The ordering by rowid below makes two snapshots comparable line by
    // line.
    tabellen << QStringLiteral("sqlite_sequence");
    for (const QString& tabelle : tabellen)
        bestand << Inhalt(datenbank,
                          QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" ORDER BY rowid"),
                          tabelle + u' ');
    return bestand;
}

}  // namespace pruefung
