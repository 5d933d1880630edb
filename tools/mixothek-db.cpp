// mixothek-db: creates a database file for the program (empty or with the sample collection),
// checks, backs up, exports and imports one, and writes its recipe cards and homepage.
// Messages are German; every failure ends with a non-zero code. Here: the command line; each
// command is a file of its own.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QTranslator>
#include <memory>

#include "Befehle.h"
#include "data/Prozessschutz.h"
#include "version/Version.h"

namespace {

using namespace werkzeug;

// Turns the command line into one call of a command function and its result into the exit code.
// The arguments are parsed twice: haupt_ reads the options in front of the command, then a second
// parser, built from the command's entry in the table befehle, reads the rest. What it finds is
// packed into an Aufruf and handed to the entry's function. Help texts and usage errors draw on
// the same table, and ParserDeutsch, installed before any parsing, puts the parser's own words
// into German.
constexpr char Programm[] = "mixothek-db";

// The parser's own words (its headings and its usage errors) in German.
class ParserDeutsch final : public QTranslator {
public:
    QString translate(const char* kontext, const char* text, const char*, int) const override {
        // The keys must equal the parser's source texts byte for byte; %1 has to stay in the
        // German text, because the parser fills it in afterwards.
        static const QHash<QByteArray, QString> woerter = {
            {"Usage: %1", QStringLiteral("Aufruf: %1")},
            {"[options]", QStringLiteral("[Optionen]")},
            {"Options:", QStringLiteral("Optionen:")},
            {"Arguments:", QStringLiteral("Argumente:")},
            {"Unknown option '%1'.", QStringLiteral("Unbekannte Option „%1“.")},
            {"Unknown options: %1.", QStringLiteral("Unbekannte Optionen: %1.")},
            {"Missing value after '%1'.", QStringLiteral("Nach „%1“ fehlt ein Wert.")},
            {"Unexpected value after '%1'.", QStringLiteral("„%1“ nimmt keinen Wert.")},
        };
        if (qstrcmp(kontext, "QCommandLineParser") != 0) return {};
        // A text missing from the table gives a null string, on which Qt falls back to the English
        // source text.
        return woerter.value(text);
    }
    bool isEmpty() const override { return false; }
};

const QCommandLineOption hilfeOption({QStringLiteral("h"), QStringLiteral("help")},
                                     QStringLiteral("zeigt diese Hilfe."));
const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("zeigt die Version."));

// The parser's help with the program called by its name, not by the path it was started with.
QString hilfetext(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QString gestartet = QCoreApplication::arguments().constFirst();
    // Only a match in the first line, the usage line, is replaced: started as ./bin/mixothek-db,
    // „Aufruf: ./bin/mixothek-db …“ becomes „Aufruf: mixothek-db …“, while the same text further
    // down stays.
    if (const qsizetype stelle = text.indexOf(gestartet); stelle >= 0 && stelle < text.indexOf(u'\n'))
        text.replace(stelle, gestartet.size(), QLatin1String(Programm));
    return text;
}

// Builds a block for each table entry, such as „mixothek-db sichern DATEI ZIEL“, with the switches
// in brackets and each line of the description indented below.
QString befehlsliste() {
    QString text = QStringLiteral("Befehle:\n");
    for (const Befehl& befehl : befehle) {
        text += QStringLiteral("  %1 %2").arg(QLatin1String(Programm), QLatin1String(befehl.name));
        for (const Angabe& datei : befehl.dateien) text += u' ' + QString::fromUtf8(datei.name);
        for (const Angabe& schalter : befehl.schalter)
            text += schalter.wert
                        ? QStringLiteral(" [--%1 %2]")
                              .arg(QString::fromUtf8(schalter.name), QString::fromUtf8(schalter.wert))
                        : QStringLiteral(" [--%1]").arg(QString::fromUtf8(schalter.name));
        for (const QString& zeile : QString::fromUtf8(befehl.beschreibung).split(u'\n'))
            text += QStringLiteral("\n      ") + zeile;
        text += u'\n';
    }
    return text +
           QStringLiteral(
               "anlegen, sichern, export und import überschreiben keine vorhandene Datei.\n"
               "Ist die Umgebungsvariable MIXOTHEK_DATENBANKPASSWORT gesetzt und nicht leer, wird die Datei\n"
               "mit diesem Kennwort verschlüsselt bzw. geöffnet, sonst unverschlüsselt.\n");
}

// Everything after the command stays for the command's own parser.
void hauptparserEinrichten(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Legt Datenbanken der Mixothek an, prüft, sichert, exportiert und importiert sie\n"
                       "und schreibt ihre Rezeptkarten und ihre Homepage."));
    parser.addOption(hilfeOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument(
        QStringLiteral("BEFEHL"),
        QStringLiteral("einer der Befehle unten; „%1 BEFEHL --help“ zeigt seine Hilfe.")
            .arg(QLatin1String(Programm)),
        QStringLiteral("BEFEHL [DATEI…]"));
    // In „suchen bar.mdb --name Mai“ the main parser would otherwise reject --name as unknown; a
    // „--“ behind the command is passed on as well.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

void befehlsparserEinrichten(QCommandLineParser& parser, const Befehl& befehl) {
    parser.setApplicationDescription(QString::fromUtf8(befehl.beschreibung));
    parser.addOption(hilfeOption);
    for (const Angabe& schalter : befehl.schalter)
        parser.addOption(QCommandLineOption(QString::fromUtf8(schalter.name),
                                            QString::fromUtf8(schalter.bedeutung),
                                            schalter.wert ? QString::fromUtf8(schalter.wert) : QString()));
    // The third argument is the text for the usage line, so the command's name stands there in
    // front of its files; it therefore has to be added first.
    parser.addPositionalArgument(QString(), QString(), QString::fromLatin1(befehl.name));
    for (const Angabe& datei : befehl.dateien)
        parser.addPositionalArgument(QString::fromUtf8(datei.name), QString::fromUtf8(datei.bedeutung));
}

class Kommandozeile {
public:
    Kommandozeile() { hauptparserEinrichten(haupt_); }

    // Returns the exit code in every case: Erfolg for version and help, FalscherAufruf through
    // falsch() for a usage error, otherwise whatever the command returns.
    int Auswerten(const QStringList& argumente) {
        if (!haupt_.parse(argumente)) return falsch(parserfehler(haupt_));
        QStringList rest = haupt_.positionalArguments();
        if (haupt_.isSet(versionOption)) {
            aus() << Programm << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
            return Erfolg;
        }
        // Worked out before „help“ is taken off the list, since the word no longer shows
        // afterwards; „help“ alone leaves the list empty and yields the full help, „help suchen“
        // that of the command.
        const bool hilfe = haupt_.isSet(hilfeOption) || (!rest.isEmpty() && rest.first() == u"help");
        if (!rest.isEmpty() && rest.first() == u"help") rest.removeFirst();
        if (rest.isEmpty()) {
            if (hilfe) {
                aus() << gesamthilfe() << Qt::flush;
                return Erfolg;
            }
            return falsch(QStringLiteral("Kein Befehl angegeben."));
        }
        const Befehl* befehl = nullptr;
        for (const Befehl& b : befehle)
            if (rest.first() == QLatin1String(b.name)) befehl = &b;
        if (!befehl) return falsch(QStringLiteral("Unbekannter Befehl „%1“.").arg(rest.first()));

        QCommandLineParser parser;
        befehlsparserEinrichten(parser, *befehl);
        // parse() takes the first entry for the program name and skips it, so that name is put
        // back in front. The command itself is then the first positional argument, which mid(1)
        // drops below.
        if (!parser.parse(QStringList{argumente.constFirst()} + rest)) return falsch(parserfehler(parser));
        if (hilfe || parser.isSet(hilfeOption)) {
            // „help suchen bar.mdb“ is refused here, whereas „--help suchen bar.mdb“ shows the
            // help for suchen and ignores the file.
            if (hilfe && rest.size() > 1 && !haupt_.isSet(hilfeOption))
                return falsch(QStringLiteral("„help“ nimmt nur einen Befehl."));
            aus() << hilfetext(parser) << Qt::flush;
            return Erfolg;
        }
        Aufruf aufruf;
        aufruf.dateien = parser.positionalArguments().mid(1);
        for (const Angabe& schalter : befehl->schalter)
            if (parser.isSet(QString::fromUtf8(schalter.name))) {
                aufruf.schalter << QString::fromUtf8(schalter.name);
                // values() returns every occurrence: „--zutat Rum --zutat Gin“ is stored as the
                // list Rum, Gin. A switch without a value is noted by name alone.
                if (schalter.wert)
                    aufruf.werte.insert(QString::fromUtf8(schalter.name),
                                        parser.values(QString::fromUtf8(schalter.name)));
            }
        // Commands such as Rezepte and Sichern read dateien.at(0) and at(1) without a test of
        // their own and rely on this comparison.
        if (aufruf.dateien.size() != befehl->dateien.size()) {
            QStringList namen;
            for (const Angabe& datei : befehl->dateien) namen << QString::fromUtf8(datei.name);
            return falsch(QStringLiteral("„%1“ braucht %2 (%3), angegeben: %4.")
                              .arg(QLatin1String(befehl->name),
                                   namen.size() == 1 ? QStringLiteral("eine Datei")
                                                     : QStringLiteral("%1 Dateien").arg(namen.size()),
                                   namen.join(u' '))
                              .arg(aufruf.dateien.size()));
        }
        return befehl->ausfuehren(aufruf);
    }

private:
    QString gesamthilfe() const { return hilfetext(haupt_) + u'\n' + befehlsliste(); }

    // A file name that begins with "-" is taken for options, one per letter.
    static QString parserfehler(const QCommandLineParser& parser) {
        QString meldung = parser.errorText();
        if (!parser.unknownOptionNames().isEmpty())
            meldung +=
                QStringLiteral(
                    "\nEin Dateiname, der mit „-“ beginnt, steht nach „--“, etwa: %1 pruefen -- -alt.mdb")
                    .arg(QLatin1String(Programm));
        return meldung;
    }

    // A usage error: what is wrong, then the usage, on standard error.
    int falsch(const QString& meldung) const {
        fehler() << meldung << "\n\n" << gesamthilfe() << Qt::flush;
        return FalscherAufruf;
    }

    QCommandLineParser haupt_;
};

}  // namespace

int main(int argc, char* argv[]) {
    db::ProzessSchuetzen();
    // The drinks card sets its text in fonts, which needs the font system of Qt Gui; with no
    // display to show anything on, the platform without a screen.
    bool schrift = false;
    // The kind of application must be settled before Qt can parse, so the raw arguments are
    // searched; a file named karte also selects QGuiApplication.
    for (int i = 1; i < argc; ++i) schrift = schrift || qstrcmp(argv[i], "karte") == 0;
    // Has to be set before QGuiApplication is constructed, which reads it then; a value set by the
    // user is kept.
    if (schrift && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> anwendung = schrift ? std::make_unique<QGuiApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(Programm));
    QCoreApplication::setApplicationVersion(QLatin1String(mixothek::Version));
    // Outlives the Kommandozeile, a temporary of the return statement, so the translation is
    // available for all its texts.
    ParserDeutsch deutsch;
    QCoreApplication::installTranslator(&deutsch);
    return Kommandozeile().Auswerten(QCoreApplication::arguments());
}
