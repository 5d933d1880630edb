// mixothek-db as a user runs it: creating and checking files, with and without a password,
// and refusing what it must refuse without touching the file.
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>

#include "Prozesslauf.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"

namespace {

// The path is a string literal macro set by the build, so the tests start the built program as a
// child process and judge it by its exit code, its two output streams and the files it leaves.
const QString werkzeug = QStringLiteral(MIXOTHEK_DB);
const QString shell = QStringLiteral("/usr/bin/sqlcipher");
const QString passwortVariable = QStringLiteral("MIXOTHEK_DATENBANKPASSWORT");

// A null password leaves the variable unset in the child; an empty one sets it empty.
Lauf starten(const QString& programm, const QStringList& argumente, const QString& passwort = QString(),
             const QString& ordner = QString(), const QByteArray& eingabe = QByteArray()) {
    // A child that cannot start comes back as a Lauf with code -1 and a text in fehler, so a
    // caller's check on the exit code fails and prints the reason instead of waiting for a process
    // that is not there.
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // A value inherited from the environment of the test run would otherwise act as the password
    // in the cases that expect none, so it goes before the case's own value is set.
    umgebung.remove(passwortVariable);
    // isNull, not isEmpty: QString() leaves the variable out, while a QString made from "" sets it
    // to nothing. The data tables list both as separate rows.
    if (!passwort.isNull()) umgebung.insert(passwortVariable, passwort);
    p.setProcessEnvironment(umgebung);
    // Relative file names in the arguments count from this folder. Without one the child inherits
    // the working directory of the test program, and a stray file would end up there.
    if (!ordner.isEmpty()) p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    if (!p.waitForStarted(20000)) {
        Lauf lauf;
        lauf.fehler = QStringLiteral("<startet nicht: %1>").arg(p.errorString());
        return lauf;
    }
    if (!eingabe.isEmpty()) p.write(eingabe);
    // Closing the channel gives the child an end of input once the pending bytes are written. The
    // sqlcipher shell reads commands until then and would otherwise sit until the time limit in
    // Abwarten.
    p.closeWriteChannel();
    return Abwarten(p);
}

// Runs the tool with starten's conventions for password and folder but without input. When the
// password is left out the variable is unset in the child.
Lauf werkzeugLauf(const QStringList& argumente, const QString& passwort = QString(),
                  const QString& ordner = QString()) {
    return starten(werkzeug, argumente, passwort, ordner);
}

// The tool as a user without the superuser's powers runs it (file modes hold), and with a
// limit on the size of every file it writes (a disk that is full for it), the signal for that
// ignored as a shell may have it; -1 for none.
Lauf eingeschraenkt(const QStringList& argumente, qint64 dateigrenze) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(passwortVariable);
    p.setProcessEnvironment(umgebung);
    // The modifier runs in the forked child just before the tool is executed, so its settings bind
    // the tool and not the tests. With SECBIT_NOROOT, user id 0 gains no capabilities on exec, and
    // the locked bit keeps that from being undone. For an ordinary user the prctl call fails
    // without effect, and the file modes hold anyway. The limit is captured by value because only
    // plain system calls belong between fork and exec.
    p.setChildProcessModifier([dateigrenze] {
        ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED);
        if (dateigrenze < 0) return;
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are equal, so the tool cannot raise its own. With SIGXFSZ ignored,
        // which survives exec, a write past the limit fails with an error the tool can report. The
        // signal's default action would end the process instead, and Abwarten would return -1 in
        // place of exit code 1.
        const rlimit grenze{rlim_t(dateigrenze), rlim_t(dateigrenze)};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    });
    p.start(werkzeug, argumente);
    return Abwarten(p);
}

// Content and modification time: "unchanged" means both.
QString fingerabdruck(const QString& pfad) {
    // A file that cannot be opened gives the fixed text "<fehlt>". Comparing before and after
    // therefore also shows that a missing file was not created by the run in between.
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<fehlt>");
    const QByteArray inhalt = f.readAll();
    // The time is part of the text because a rewrite with identical bytes would leave the hash the
    // same. The result has the form hash@milliseconds.
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex()) +
           QLatin1Char('@') + QString::number(QFileInfo(pfad).lastModified().toMSecsSinceEpoch());
}

// Creates the file or replaces its content; empty content leaves a file of zero bytes. The QFile
// closes on return, so the bytes are on disk before a child process looks. A failing QVERIFY marks
// the test as failed but leaves only this helper, not the test that called it.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Everything below a folder, with content and links, to see that nothing changed.
QStringList bestand(const QString& ordner) {
    QStringList zeilen;
    // Hidden adds names that begin with a dot, and System adds links whose target does not exist,
    // such as the link to a journal that is not there. Links to folders are listed but not
    // entered: zielAbgelehnt places a link to this very folder inside it, and following that would
    // go round in circles.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QFileInfo info(pfad);
        // The link test has to come first, because isDir follows a link and would report one that
        // leads to a folder as "<Ordner>", hiding where it points.
        zeilen << QDir(ordner).relativeFilePath(pfad) + QStringLiteral(" ") +
                      (info.isSymLink() ? QStringLiteral("→ ") + info.symLinkTarget()
                       : info.isDir()   ? QStringLiteral("<Ordner>")
                                        : fingerabdruck(pfad));
    }
    // The iterator promises no order, so two listings of the same folder are comparable only once
    // sorted.
    zeilen.sort();
    return zeilen;
}

// Returns the first 16 bytes, the length of the signature at the start of a plain SQLite file, or
// nothing when the file cannot be opened.
QByteArray kopf(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

// -1 when the file cannot be read with that password.
int cocktails(const QString& pfad, const QString& passwort) {
    // Counts the rows through the program's own data layer, which gives the tests a figure that
    // does not depend on what the tool printed.
    try {
        auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        // The password is appended to the connect string as it is, without quoting. The row with
        // the password a'b"c;pwd=d therefore also shows that a second ";pwd=" inside the password
        // does not cut it short.
        auto datenbank = ws->OpenDatabase(pfad, false, true, QStringLiteral(";pwd=") + passwort);
        db::Recordset satz = datenbank->OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails"));
        return satz.Fields(0).Value().toInt();
    } catch (const Fehler& f) {
        // The number and text go to the test log, since the caller gets only -1. That value fails
        // a comparison with 0 or 50 as well as a check for at least 40.
        qWarning("%d %s", f.Nummer(), qPrintable(f.Beschreibung()));
        return -1;
    }
}

// Makes an SQL string literal by doubling each single quote inside it: Planter's-7 becomes
// 'Planter''s-7'. Without that the quote in the password would end the literal early.
QString sqlText(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

}  // namespace

// Each private slot is a test, and the slot of the same name with _data supplies its rows. init()
// runs before every row, so the temporary folder is the only state in the object and it starts
// empty each time. A test first builds its files there, then takes a fingerprint or listing, runs
// the tool once and compares; a fingerprint taken any earlier would count the preparation as a
// change.
class TestWerkzeug : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    QString pfad(const QString& name) const { return ordner_.filePath(name); }
    // Cocktails.mdb with the sample collection, unencrypted; empty when it could not be made.
    QString sammlung() const {
        // The function returns a value, so it cannot use QVERIFY or QCOMPARE, which return without
        // one. A failure is passed on as an empty string, and callers check for that before they
        // use the path.
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        return werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")}).code == 0
                   ? datei
                   : QString();
    }

private slots:
    void init() {
        QVERIFY(ordner_.isValid());
        // A fresh folder for every case; files of one case never meet another.
        QDir(ordner_.path()).removeRecursively();
        // removeRecursively also deletes the folder itself, so the same path has to be made again;
        // pfad() keeps pointing to it.
        QVERIFY(QDir().mkpath(ordner_.path()));
    }

    void anlegenUndPruefen_data() {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("beispiele");
        QTest::addColumn<bool>("verschluesselt");
        QTest::newRow("ohne Passwort, leer") << QString() << false << false;
        // A variable that is set but empty has to count as no password. The expected result is a
        // plain file, as in the row above where it is not set.
        QTest::newRow("leeres Passwort: unverschlüsselt") << QStringLiteral("") << true << false;
        QTest::newRow("mit Passwort und Beispielen") << QStringLiteral("Kir-Royal7") << true << true;
        QTest::newRow("Passwort mit Anführungszeichen") << QStringLiteral("a'b\"c;pwd=d") << false << true;
    }
    void anlegenUndPruefen() {
        QFETCH(QString, passwort);
        QFETCH(bool, beispiele);
        QFETCH(bool, verschluesselt);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        QStringList argumente{QStringLiteral("anlegen"), datei};
        if (beispiele) argumente << QStringLiteral("--beispiele");

        const Lauf anlegen = werkzeugLauf(argumente, passwort);
        QVERIFY2(anlegen.code == 0, qPrintable(anlegen.alles()));
        QVERIFY2(anlegen.aus.contains(QStringLiteral("angelegt")), qPrintable(anlegen.aus));
        // A plain SQLite file begins with this text and its closing zero byte, 16 bytes together;
        // the explicit length keeps the zero byte in the comparison. An encrypted file must not
        // show the signature, so the two sides agree in both cases.
        QCOMPARE(kopf(datei).startsWith(QByteArray("SQLite format 3\0", 16)), !verschluesselt);

        const Lauf pruefen = werkzeugLauf({QStringLiteral("pruefen"), datei}, passwort);
        QVERIFY2(pruefen.code == 0, qPrintable(pruefen.alles()));
        QVERIFY2(pruefen.aus.contains(QStringLiteral("Prüfung bestanden.")), qPrintable(pruefen.aus));
        // The guard is needed because contains() is true for an empty string, which would make
        // both checks fail in the rows without a password.
        if (!passwort.isEmpty()) {
            QVERIFY(!anlegen.alles().contains(passwort));
            QVERIFY(!pruefen.alles().contains(passwort));
        }

        const int anzahl = cocktails(datei, passwort);
        if (beispiele) {
            // Only a lower bound is fixed here. The exact number is then taken from the file and
            // looked for in the tool's output, so the message has to agree with what was stored.
            QVERIFY(anzahl >= 40);
            QVERIFY2(anlegen.aus.contains(QStringLiteral("%1 Cocktails").arg(anzahl)),
                     qPrintable(anlegen.aus));
        } else {
            QCOMPARE(anzahl, 0);
        }
    }

    void falschesPasswortOeffnetNicht_data() {
        QTest::addColumn<QString>("passwort");
        // Differs from the real password only in the case of its first letter, so a comparison
        // that ignores case would let it through.
        QTest::newRow("falsches") << QStringLiteral("sidecar-42");
        QTest::newRow("keines") << QString();
        QTest::newRow("leeres") << QStringLiteral("");
    }
    void falschesPasswortOeffnetNicht() {
        QFETCH(QString, passwort);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")},
                              QStringLiteral("Sidecar-42"))
                     .code,
                 0);
        // Taken after the file is made and before the refused attempt, so the last comparison
        // covers only what pruefen did.
        const QString vorher = fingerabdruck(datei);

        const Lauf lauf = werkzeugLauf({QStringLiteral("pruefen"), datei}, passwort);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("3031")), qPrintable(lauf.fehler));
        QVERIFY2(lauf.fehler.contains(QStringLiteral("Falsches Kennwort")), qPrintable(lauf.fehler));
        QVERIFY(!lauf.aus.contains(QStringLiteral("bestanden")));
        // The search is case-sensitive and looks for the password that would have opened the file,
        // which must not turn up on either output stream.
        QVERIFY(!lauf.alles().contains(QStringLiteral("Sidecar-42")));
        QCOMPARE(fingerabdruck(datei), vorher);
    }

    void anlegenUeberschreibtNichts_data() {
        QTest::addColumn<QString>("vorhanden");
        QTest::addColumn<bool>("beispiele");
        QTest::newRow("Textdatei") << QStringLiteral("text") << true;
        // SQLite opens a file of zero bytes as a new, empty database. This row therefore fails if
        // the tool relies on the engine to notice that the name is taken.
        QTest::newRow("leere Datei") << QStringLiteral("leer") << false;
        QTest::newRow("Datenbank") << QStringLiteral("datenbank") << true;
    }
    void anlegenUeberschreibtNichts() {
        QFETCH(QString, vorhanden);
        QFETCH(bool, beispiele);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        if (vorhanden == QLatin1String("datenbank"))
            QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), datei}).code, 0);
        else
            schreiben(datei,
                      vorhanden == QLatin1String("text") ? QByteArray("Meine Notizen\n") : QByteArray());
        const QString vorher = fingerabdruck(datei);

        QStringList argumente{QStringLiteral("anlegen"), datei};
        if (beispiele) argumente << QStringLiteral("--beispiele");
        // A password is given although none of the existing files has one, so a tool that went on
        // regardless would change the bytes and with them the fingerprint.
        const Lauf lauf = werkzeugLauf(argumente, QStringLiteral("Geheim-123"));
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("gibt es schon")), qPrintable(lauf.fehler));
        QVERIFY(!lauf.aus.contains(QStringLiteral("angelegt")));
        QCOMPARE(fingerabdruck(datei), vorher);
    }

    // A target folder that is missing or write-protected, a disk full for the file, an empty
    // name: a German message that names the target, never the name it is built under nor the
    // system's or engine's English; exit 1, and everything as it was, an earlier homepage or
    // recipe cards included. QUELLE is the collection; FEHLT a missing folder, ZU a
    // write-protected one.
    void meldungenDeutsch_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<qint64>("dateigrenze");  // -1: none
        QTest::addColumn<QString>("meldung");
        // Splits a command line at its spaces. The capital placeholders are turned into paths only
        // inside the test, after the split, so a space in the path of the temporary folder cannot
        // break an argument in two.
        const auto zeile = [](const char* name, const QString& argumente, qint64 grenze,
                              const char* meldung) {
            QTest::newRow(name) << argumente.split(u' ') << grenze << QString::fromUtf8(meldung);
        };
        zeile("anlegen in fehlenden Ordner", "anlegen FEHLT/neu.mdb --beispiele", -1, "gibt es nicht");
        zeile("sichern in fehlenden Ordner", "sichern QUELLE FEHLT/s.mdb", -1, "gibt es nicht");
        zeile("sichern in geschützten Ordner", "sichern QUELLE ZU/s.mdb", -1,
              "darf nicht geschrieben werden");
        // 16384 bytes are less than the backup needs, so the write begins and then fails part of
        // the way. The listing afterwards shows whether a partial file stayed behind. The limits
        // of the other full-disk rows work in the same way.
        zeile("sichern auf volle Platte", "sichern QUELLE s.mdb", 16384, "nicht genügend Platz");
        zeile("export in fehlenden Ordner", "export QUELLE FEHLT/s.json", -1, "gibt es nicht");
        zeile("export auf volle Platte", "export QUELLE s.json", 4096, "würde größer");
        zeile("rezepte in fehlenden Ordner", "rezepte QUELLE FEHLT/k.jsonld", -1, "gibt es nicht");
        zeile("rezepte in geschützten Ordner", "rezepte QUELLE ZU/k.jsonld", -1,
              "darf nicht geschrieben werden");
        // karten.jsonld already exists when this row runs, as does the folder seite in the
        // homepage row. Unlike the rows for s.mdb and s.json, these check that a failed run keeps
        // the earlier result rather than leaving nothing.
        zeile("rezepte auf volle Platte", "rezepte QUELLE karten.jsonld", 4096, "würde größer");
        zeile("homepage in geschützten Ordner", "homepage QUELLE ZU/seite", -1,
              "darf nicht geschrieben werden");
        zeile("homepage auf volle Platte", "homepage QUELLE seite", 2048, "würde größer");
        // LEER becomes an empty argument, which is still passed to the tool. ziel then stays
        // empty, and the check that the message names the target is skipped.
        zeile("homepage mit leerem Namen", "homepage QUELLE LEER", -1, "kein Ziel angegeben");
    }
    void meldungenDeutsch() {
        QFETCH(QStringList, argumente);
        QFETCH(qint64, dateigrenze);
        QFETCH(QString, meldung);
        const QString quelle = sammlung();
        QVERIFY(!quelle.isEmpty());
        const QString zu = pfad(QStringLiteral("zu"));
        QVERIFY(QDir().mkpath(zu));
        // Earlier output, which a failed run must leave as it is.
        QCOMPARE(
            werkzeugLauf({QStringLiteral("rezepte"), quelle, pfad(QStringLiteral("karten.jsonld"))}).code, 0);
        QCOMPARE(werkzeugLauf({QStringLiteral("homepage"), quelle, pfad(QStringLiteral("seite"))}).code, 0);
        // Read and execute permission let the folder be entered and listed, while nothing can be
        // created in it. The child started by eingeschraenkt is bound by this even when the tests
        // run as root.
        QVERIFY(QFile::setPermissions(zu, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString ziel;
        // Example: "sichern QUELLE ZU/s.mdb" keeps its first word, turns QUELLE into the
        // collection's path and ZU/s.mdb into zu/s.mdb below the test folder, which is also
        // remembered as ziel. Words that begin with "-" stay as they are. The placeholders are
        // replaced before pfad() adds the folder, so letters in the folder's own name are never
        // touched.
        for (QString& a : argumente) {
            if (a == QLatin1String("QUELLE"))
                a = quelle;
            else if (a == QLatin1String("LEER"))
                a.clear();
            else if (!a.startsWith(u'-') && a != argumente.first())
                ziel = a = pfad(a.replace(QStringLiteral("FEHLT"), QStringLiteral("fehlt"))
                                    .replace(QStringLiteral("ZU"), QStringLiteral("zu")));
        }
        // Taken last, after the earlier output and the folder exist, so any difference found later
        // comes from the one restricted run.
        const QStringList vorher = bestand(ordner_.path());

        const Lauf lauf = eingeschraenkt(argumente, dateigrenze);
        // Write permission is given back before the first check, because a failing check leaves
        // the function at once and the folder would stay protected.
        QFile::setPermissions(zu, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.alles()));
        if (!ziel.isEmpty()) QVERIFY2(lauf.fehler.contains(ziel), qPrintable(lauf.alles()));
        // These are fragments of system, Qt and engine messages, and of the name under which
        // output is built. Both streams are searched, so a German message with an English cause
        // appended fails as well.
        for (const char* englisch :
             {"No such file", "Permission denied", "No space left", "File too large", "not an error",
              "unable to open", "disk I/O error", "QDir::", "entsteht"})
            QVERIFY2(!lauf.alles().contains(QLatin1String(englisch)), qPrintable(lauf.alles()));
        QCOMPARE(bestand(ordner_.path()), vorher);
    }

    // A target that is the collection itself, or a name under which the engine keeps a file
    // beside a database (which it would delete at the next opening, with it the backup or export
    // written there), by any name: refused by every command, and nothing changes. QUELLE is the
    // collection, VERWEIS a link to its folder, ZEIGER a link to its journal's name, NEU a name
    // beside which a journal lies.
    void zielAbgelehnt_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("meldung");
        const QString nebendatei = QStringLiteral("führt die Datenbank neben");
        // Each command gets six rows: the source itself, its three side names, the linked folder
        // and the dangling link. With four commands that makes 24, and the three single rows below
        // bring the table to 27.
        for (const char* befehl : {"sichern", "export", "rezepte", "homepage"}) {
            const QString b = QString::fromLatin1(befehl);
            QTest::addRow("%s in die Quelle", befehl)
                << b << QStringLiteral("QUELLE") << QStringLiteral("ist die Quelle");
            for (const char* endung : {"-journal", "-wal", "-shm"})
                QTest::addRow("%s nach QUELLE%s", befehl, endung)
                    << b << QStringLiteral("QUELLE") + QLatin1String(endung) << nebendatei;
            // The path is spelt differently from the source's although it leads to the same
            // folder, so comparing the two texts is not enough to recognise it.
            QTest::addRow("%s über einen verknüpften Ordner", befehl)
                << b << QStringLiteral("VERWEIS/Cocktails.mdb-wal") << nebendatei;
            // The link itself exists but the journal it names does not, so a check for existing
            // files sees nothing there. The target of the link has to be worked out before it can
            // be refused.
            QTest::addRow("%s über eine Verknüpfung ins Leere", befehl)
                << b << QStringLiteral("ZEIGER") << nebendatei;
        }
        // These two commands have no source database among their arguments. The conflict can be
        // found only by looking for a database beside the target.
        QTest::newRow("anlegen nach QUELLE-journal")
            << QStringLiteral("anlegen") << QStringLiteral("QUELLE-journal") << nebendatei;
        QTest::newRow("import nach QUELLE-wal")
            << QStringLiteral("import") << QStringLiteral("QUELLE-wal") << nebendatei;
        // Here the side file exists and the database does not. A new database under that name
        // would have a foreign journal next to it from the start.
        QTest::newRow("sichern neben ein Journal")
            << QStringLiteral("sichern") << QStringLiteral("NEU") << QStringLiteral("liegt schon");
    }
    void zielAbgelehnt() {
        QFETCH(QString, befehl);
        QFETCH(QString, ziel);
        QFETCH(QString, meldung);
        const QString quelle = sammlung();
        QVERIFY(!quelle.isEmpty());
        // Made for every row although only import reads it. It has to exist before the listing is
        // taken, or it would count as a change.
        const QString json = pfad(QStringLiteral("sammlung.json"));
        QCOMPARE(werkzeugLauf({QStringLiteral("export"), quelle, json}).code, 0);
        QVERIFY(QFile::link(ordner_.path(), pfad(QStringLiteral("verweis"))));
        QVERIFY(QFile::link(quelle + QStringLiteral("-journal"), pfad(QStringLiteral("zeiger"))));
        schreiben(pfad(QStringLiteral("neu.mdb-journal")), "meins");
        // Example: VERWEIS/Cocktails.mdb-wal becomes verweis/Cocktails.mdb-wal below the test
        // folder, a path through the link. The message is later searched for this spelling, so the
        // tool has to name the target as the user gave it and not in its resolved form.
        ziel.replace(QStringLiteral("QUELLE"), quelle)
            .replace(QStringLiteral("VERWEIS"), pfad(QStringLiteral("verweis")))
            .replace(QStringLiteral("ZEIGER"), pfad(QStringLiteral("zeiger")))
            .replace(QStringLiteral("NEU"), pfad(QStringLiteral("neu.mdb")));
        // The argument lists have three shapes: anlegen takes only the target, import takes the
        // JSON file and the target, and the other commands take the collection and the target.
        QStringList argumente{befehl};
        if (befehl == QLatin1String("import"))
            argumente << json;
        else if (befehl != QLatin1String("anlegen"))
            argumente << quelle;
        argumente << ziel;
        const QStringList vorher = bestand(ordner_.path());

        const Lauf lauf = werkzeugLauf(argumente);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.alles()));
        QVERIFY2(lauf.fehler.contains(ziel), qPrintable(lauf.alles()));
        QCOMPARE(bestand(ordner_.path()), vorher);
        // Comes after the comparison of the listings, so that nothing this second run does can be
        // mistaken for an effect of the refused one.
        const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), quelle});
        QVERIFY2(pruefung.code == 0, qPrintable(pruefung.alles()));
    }

    // A backup saved as the collection's journal: every command that reads the collection says
    // so (the engine would take it for a crashed writer's journal, and the advice to open the file
    // with write rights would cost the backup), and leaves both as they are.
    void quelleMitFremderNebendatei_data() {
        QTest::addColumn<QString>("befehl");
        for (const char* befehl : {"pruefen", "sichern", "export", "rezepte", "homepage"})
            QTest::newRow(befehl) << QString::fromLatin1(befehl);
    }
    void quelleMitFremderNebendatei() {
        QFETCH(QString, befehl);
        const QString quelle = sammlung();
        QVERIFY(!quelle.isEmpty());
        // The copy is a whole database under the journal's name, so its content is not that of a
        // journal. The listing taken next holds the fingerprints of both files.
        QVERIFY(QFile::copy(quelle, quelle + QStringLiteral("-journal")));
        const QStringList vorher = bestand(ordner_.path());
        QStringList argumente{befehl, quelle};
        // pruefen takes one file and the others two. The target name is unused and valid, so the
        // only thing left to complain about is the file beside the source.
        if (befehl != QLatin1String("pruefen")) argumente << pfad(QStringLiteral("ziel"));
        const Lauf lauf = werkzeugLauf(argumente);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("Nummer: 41006")), qPrintable(lauf.alles()));
        QVERIFY2(lauf.fehler.contains(quelle + QStringLiteral("-journal")), qPrintable(lauf.alles()));
        QCOMPARE(bestand(ordner_.path()), vorher);
    }

    // Names the engine takes for something else than a file (memory, URI) would be reported as
    // created and leave nothing behind: refused, and nothing appears in the folder.
    void sondernamen_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("name");
        // Two commands with four names give eight rows. For SQLite an empty name means a temporary
        // database and ":memory:" one in memory; the last name, with its prefix in capitals,
        // expects the refusal to ignore case.
        for (const char* befehl : {"anlegen", "pruefen"})
            for (const char* name : {"", ":memory:", "file:Cocktails.mdb", "FILE:x.mdb?mode=memory"})
                QTest::addRow("%s „%s“", befehl, name)
                    << QString::fromUtf8(befehl) << QString::fromUtf8(name);
    }
    void sondernamen() {
        QFETCH(QString, befehl);
        QFETCH(QString, name);
        // The names are relative, so the empty test folder is made the working directory. A file
        // created by mistake, for example one called ":memory:", would show up in the listing
        // below.
        const Lauf lauf = werkzeugLauf({befehl, name}, QString(), ordner_.path());
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("ist kein Dateiname")), qPrintable(lauf.alles()));
        QVERIFY(!lauf.aus.contains(QStringLiteral("angelegt")));
        QCOMPARE(QDir(ordner_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{});
    }

    // Killed at any moment, anlegen leaves either no file or a whole one: never a file that has
    // the tables and lacks the collection, which a later run would refuse as existing.
    void anlegenAbgebrochen() {
        const quint32 saat = QRandomGenerator::global()->generate();
        // The seed is logged because it determines the waiting times of the run: set in place of
        // the random value, it gives the same fractions of the span again. The moment reached
        // inside the tool still varies with the speed of the machine.
        qInfo("Saat %u", saat);
        QRandomGenerator zufall(saat);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        // The moments reach a little beyond one whole run, however fast this build of the tool is.
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")}).code, 0);
        // Nanoseconds divided by 1000 are microseconds, and 13/10 adds 30 percent. A run of 100 ms
        // gives 130001, so the waits lie between 0 and 130000 µs. The added 1 keeps the upper
        // bound above zero.
        const quint32 spanne = static_cast<quint32>(uhr.nsecsElapsed() / 1000 * 13 / 10) + 1;
        int ganz = 0;
        int keine = 0;
        for (int versuch = 0; versuch < 40; ++versuch) {
            // anlegen refuses an existing file, so without this an attempt after a complete one
            // would only meet that refusal.
            QFile::remove(datei);
            QProcess p;
            p.start(werkzeug, {QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")});
            QVERIFY(p.waitForStarted());
            QThread::usleep(zufall.bounded(spanne));
            // On Unix this sends SIGKILL, which the tool cannot catch, so none of its own clean-up
            // runs. If it has already finished, the call does nothing and the attempt counts as a
            // whole file.
            p.kill();
            p.waitForFinished();
            // Only the final name is looked at. A leftover under another name from an interrupted
            // run does not count as a file here.
            if (!QFileInfo::exists(datei)) {
                ++keine;
                continue;
            }
            ++ganz;
            const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), datei});
            QVERIFY2(pruefung.code == 0,
                     qPrintable(QStringLiteral("Versuch %1: %2").arg(versuch).arg(pruefung.alles())));
            // The exact number matters: a file with all its tables and only part of the collection
            // could pass as a database but not as this one.
            QCOMPARE(cocktails(datei, QString()), 50);
        }
        qInfo("%d ganz angelegt, %d ohne Datei", ganz, keine);
        // Both outcomes have to occur at least once. If all kills came too early or all too late,
        // the loop would pass without having tested the moment at which the file appears.
        QVERIFY(ganz > 0);
        QVERIFY(keine > 0);
    }

    void pruefenFindetFehler_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Datei fehlt") << QStringLiteral("fehlt") << QStringLiteral("Nummer: 3024");
        QTest::newRow("Textdatei") << QStringLiteral("text") << QStringLiteral("Nummer: 3031");
        QTest::newRow("abgeschnitten") << QStringLiteral("abgeschnitten") << QStringLiteral("Nummer: 3049");
        // Still opens and reads; only the length tells.
        QTest::newRow("ein Byte zu kurz") << QStringLiteral("ein Byte") << QStringLiteral("Dateilänge");
        // The engine accepts zero bytes as a database without tables, so this case does not fail
        // on opening but in the check for the expected tables.
        QTest::newRow("leere Datei: keine Tabellen")
            << QStringLiteral("leer") << QStringLiteral("Die Tabelle „cocktails“ fehlt.");
        QTest::newRow("Tabelle fehlt")
            << QStringLiteral("ohne dekoliste") << QStringLiteral("Die Tabelle „dekoliste“ fehlt.");
        QTest::newRow("Index passt nicht zur Tabelle")
            << QStringLiteral("index") << QStringLiteral("Integrität");
        // Opens read-only and passes every other check; the program refuses it at start-up.
        QTest::newRow("Dateikopf: fremde Schreibversion")
            << QStringLiteral("kopf 18") << QStringLiteral("Schreibversion 9, Leseversion 1");
        // In a SQLite header, byte 18 holds the write version and byte 19 the read version. Each
        // of the two rows sets one of them to 9 and leaves the other at 1, so the message has to
        // tell them apart.
        QTest::newRow("Dateikopf: fremde Leseversion")
            << QStringLiteral("kopf 19") << QStringLiteral("Schreibversion 1, Leseversion 9");
    }
    void pruefenFindetFehler() {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        // Each case name selects how the file is prepared: some are written directly, "fehlt"
        // writes nothing, and the rest start from a complete collection that is then damaged in
        // one place.
        if (fall == QLatin1String("text")) {
            schreiben(datei, "Das ist keine Datenbank, nur ein Einkaufszettel.\n");
        } else if (fall == QLatin1String("leer")) {
            schreiben(datei, QByteArray());
        } else if (fall != QLatin1String("fehlt")) {
            QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")}).code, 0);
            if (fall == QLatin1String("abgeschnitten")) {
                QVERIFY(QFile::resize(datei, 8192));
            } else if (fall == QLatin1String("ein Byte")) {
                // Removes only the last byte, so the file is no longer as long as its pages
                // require while nearly all of its content is intact.
                QVERIFY(QFile::resize(datei, QFileInfo(datei).size() - 1));
            } else if (fall.startsWith(QLatin1String("kopf"))) {
                QFile f(datei);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // The case name carries the position: mid(5) of "kopf 18" is "18", so byte 18 is
                // overwritten with 9. The file closes at the end of this branch, before the
                // fingerprint is taken.
                QVERIFY(f.seek(fall.mid(5).toInt()));
                QCOMPARE(f.write("\x09", 1), 1);
            } else {
                auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
                auto datenbank = ws->OpenDatabase(datei, false, false, QStringLiteral(";pwd="));
                // Both changes go through the data layer, and the connection goes out of scope
                // before the tool runs. The second rewrites only the stored definition of the
                // index: its entries still hold names while the definition now says beschreibung,
                // so the integrity check finds that they do not match the rows.
                if (fall == QLatin1String("ohne dekoliste"))
                    datenbank->SqlAusfuehren(QStringLiteral("DROP TABLE dekoliste"));
                else  // the index claims another column than the one its entries hold
                    datenbank->SqlAusfuehren(QStringLiteral(
                        "PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = 'CREATE INDEX "
                        "\"ix_cocktails_name\" ON \"cocktails\" (\"beschreibung\")' WHERE name = "
                        "'ix_cocktails_name'; PRAGMA writable_schema = 0;"));
            }
        }
        // Taken after the damage, so it describes the broken file. The check must report what is
        // wrong without repairing it.
        const QString vorher = fingerabdruck(datei);

        const Lauf lauf = werkzeugLauf({QStringLiteral("pruefen"), datei});
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
        QVERIFY(!lauf.aus.contains(QStringLiteral("Prüfung bestanden")));
        QCOMPARE(fingerabdruck(datei), vorher);  // also: a missing file stays missing
    }

    // The engine's integrity findings are English; they come under a German account of what
    // they mean, and advice to restore a backup only where data may be lost.
    void pruefenBerichtetDeutsch_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("deutsch");
        QTest::addColumn<QString>("englisch");
        QTest::addColumn<bool>("rat");
        // The sample collection has 50 cocktails and the altered index matches none of them, so
        // the same finding comes 50 times. The German account has to sum it up as one line with
        // the count.
        QTest::newRow("Index passt nicht")
            << QStringLiteral("index") << QStringLiteral("50-mal: ein Index passt nicht zu seiner Tabelle")
            << QStringLiteral("row 1 missing from index ix_cocktails_name") << true;
        // Pages that belong to nothing waste space but hold no rows that are missed, so this is
        // the row in which the advice about a backup must not appear.
        QTest::newRow("Seiten gehören zu nichts")
            << QStringLiteral("frei") << QStringLiteral("eine Seite der Datei gehört zu nichts")
            << QStringLiteral("is never used") << false;
        QTest::newRow("Seite beschädigt")
            << QStringLiteral("seite") << QStringLiteral("1-mal: eine Seite der Datei ist beschädigt")
            << QStringLiteral("Fragmentation") << true;
    }
    void pruefenBerichtetDeutsch() {
        QFETCH(QString, fall);
        QFETCH(QString, deutsch);
        QFETCH(QString, englisch);
        QFETCH(bool, rat);
        const QString datei = sammlung();
        QVERIFY(!datei.isEmpty());
        if (fall == QLatin1String("seite")) {
            // The count of fragmented bytes in the header of a table's page.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Pages are counted from 1, so with 4096 bytes each the sixth begins at 20480, and
            // byte 7 of its header is at 20487. The value 9 written there disagrees with the free
            // space actually on the page, while the rows themselves stay readable.
            QVERIFY(f.seek(4096 * 5 + 7));
            f.write("\x09", 1);
        } else {
            auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
            auto datenbank = ws->OpenDatabase(datei, false, false, QStringLiteral(";pwd="));
            // For "frei" the rows are deleted instead, which releases their pages. The pages go on
            // the engine's list of free ones, and the next step removes that list.
            if (fall == QLatin1String("index"))
                datenbank->SqlAusfuehren(
                    QStringLiteral("PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = 'CREATE INDEX "
                                   "\"ix_cocktails_name\" ON \"cocktails\" (\"beschreibung\")' WHERE name = "
                                   "'ix_cocktails_name'; PRAGMA writable_schema = 0;"));
            else
                datenbank->SqlAusfuehren(QStringLiteral("DELETE FROM zutatenliste; DELETE FROM cocktails"));
        }
        // A step of its own after the block above, because the connection has to be closed and the
        // deletion written to the file before its header is edited directly.
        if (fall == QLatin1String("frei")) {
            // The free pages are no longer listed in the header.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Bytes 32 to 35 of a SQLite header name the first page of the free list and bytes 36
            // to 39 hold its length. Eight zero bytes clear both, leaving the released pages
            // neither in use nor listed.
            QVERIFY(f.seek(32));
            f.write(QByteArray(8, '\0'));
        }
        const Lauf lauf = werkzeugLauf({QStringLiteral("pruefen"), datei});
        QCOMPARE(lauf.code, 1);
        const qsizetype zusammenfassung = lauf.fehler.indexOf(QStringLiteral("Die Datenbank-Engine meldet"));
        const qsizetype befund = lauf.fehler.indexOf(deutsch);
        const qsizetype ueberschrift =
            lauf.fehler.indexOf(QStringLiteral("Die Meldungen der Datenbank-Engine (englisch):"));
        const qsizetype erste = lauf.fehler.indexOf(englisch);
        // indexOf gives -1 for a text that is absent. With the first position at least 0 and each
        // later one greater than the one before, this line proves that all four texts are there as
        // well as their order.
        QVERIFY2(
            zusammenfassung >= 0 && befund > zusammenfassung && ueberschrift > befund && erste > ueberschrift,
            qPrintable(lauf.fehler));
        // An equality, so it checks both ways: the advice has to be there when rat is true and
        // must be absent when it is false.
        QCOMPARE(lauf.fehler.contains(QStringLiteral("eine Sicherung zurückzuspielen")), rat);
    }

    // The check changes nothing on disk. On a file in write-ahead mode the engine keeps its log
    // and shared-memory files beside it; the check leaves them to the engine, empty, and the next
    // program that opens the file for writing takes them away again.
    void pruefenLaesstKeineSpuren_data() {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("wal");
        QTest::newRow("unverschlüsselt") << QString() << false;
        QTest::newRow("verschlüsselt") << QStringLiteral("Geheim-123") << false;
        QTest::newRow("unverschlüsselt, Write-Ahead-Log") << QString() << true;
        QTest::newRow("verschlüsselt, Write-Ahead-Log") << QStringLiteral("Geheim-123") << true;
    }
    void pruefenLaesstKeineSpuren() {
        QFETCH(QString, passwort);
        QFETCH(bool, wal);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        QCOMPARE(
            werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")}, passwort).code,
            0);
        // Opens the file for writing. The callers use the result only within one statement, so the
        // connection closes at the end of that statement; in write-ahead mode this is what lets
        // the engine fold its log into the file and remove it.
        const auto oeffnen = [&] {
            auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
            return ws->OpenDatabase(datei, false, false, QStringLiteral(";pwd=") + passwort);
        };
        // The journal mode is stored in the file itself, so it still holds when the tool opens it
        // later. It also changes the header, which is why the fingerprint is taken only
        // afterwards.
        if (wal) oeffnen()->SqlAusfuehren(QStringLiteral("PRAGMA journal_mode = WAL"));
        const auto dateien = [&] { return QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden); };
        QCOMPARE(dateien(), QStringList{QStringLiteral("Cocktails.mdb")});
        const QString abdruck = fingerabdruck(datei);

        const Lauf lauf = werkzeugLauf({QStringLiteral("pruefen"), datei}, passwort);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        QCOMPARE(fingerabdruck(datei), abdruck);
        const QStringList danach = dateien();
        for (const QString& name : danach) {
            if (name == QLatin1String("Cocktails.mdb")) continue;
            // Extra files are accepted only in the write-ahead rows and only under these two
            // names. In the other rows whatever lies beside the database fails the test.
            QVERIFY2(wal && (name == QLatin1String("Cocktails.mdb-wal") ||
                             name == QLatin1String("Cocktails.mdb-shm")),
                     qPrintable(name));
            // An empty log holds no changes, so it cannot alter what the next program reads. The
            // size of the shared-memory file is left open.
            if (name.endsWith(QLatin1String("-wal"))) QCOMPARE(QFileInfo(pfad(name)).size(), 0);
        }
        // A second check has to succeed beside whatever the first one left, before the writable
        // connection below clears it away.
        QCOMPARE(werkzeugLauf({QStringLiteral("pruefen"), datei}, passwort).code, 0);
        oeffnen()->OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails"));
        QCOMPARE(dateien(), QStringList{QStringLiteral("Cocktails.mdb")});
    }

    // A command that only reads a file in write-ahead mode while another program commits to it
    // leaves that program's log alone: every row it committed before it was killed is in the
    // file afterwards. The export is held still after it began, so that the other program's log
    // appears while it runs.
    void nurLesenNebenEinemSchreiber() {
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), datei}).code, 0);
        {
            // The block limits the life of the connection: on closing, the engine moves the log
            // into the file and deletes it. The export therefore starts with no log present, which
            // the listing after the block confirms.
            auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
            auto datenbank = ws->OpenDatabase(datei, false, false, QStringLiteral(";pwd="));
            // The recursive query counts from 1 to 20000 and inserts one cocktail for each number.
            // That many rows keep the export busy long enough to be stopped in the middle.
            datenbank->SqlAusfuehren(QStringLiteral(
                "PRAGMA journal_mode = WAL;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO cocktails (name, zubereitung) SELECT 'Cocktail ' || i, 'Rühren.' FROM n"));
        }
        QCOMPARE(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Cocktails.mdb")});

        // Started by hand instead of through werkzeugLauf, which returns only when the child has
        // ended. Here the test has to act while it is still running.
        QProcess export_;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.remove(passwortVariable);
        export_.setProcessEnvironment(umgebung);
        export_.start(werkzeug, {QStringLiteral("export"), datei, pfad(QStringLiteral("sammlung.json"))});
        // waitForReadyRead watches the current read channel, which is standard output by default.
        // The progress lines come on standard error, so the loop below would otherwise not wake up
        // for them.
        export_.setReadChannel(QProcess::StandardError);
        QVERIFY(export_.waitForStarted());
        QByteArray fortschritt;
        // Ends at the first progress line, or when 20 seconds pass without output or the process
        // finishes. The checks after the stop then tell these endings apart.
        while (!fortschritt.contains("Export: ") && export_.waitForReadyRead(20000))
            fortschritt += export_.readAllStandardError();
        const pid_t prozess = static_cast<pid_t>(export_.processId());
        ::kill(prozess, SIGSTOP);
        // Stopped in the middle of its work, not ended: the kernel says "T".
        const auto zustand = [prozess] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(prozess));
            if (!stat.open(QIODevice::ReadOnly)) return QByteArray();
            const QByteArray zeile = stat.readAll();
            // The line reads like "1234 (mixothek-db) T 1 ...". The name in parentheses may itself
            // contain spaces or parentheses, so the search starts from the last ")", and two
            // characters further on stands the state.
            return zeile.mid(zeile.lastIndexOf(')') + 2, 1);
        };
        // The signal takes effect a moment after kill() returns, so the state is polled until it
        // changes or the macro's time runs out.
        QTRY_COMPARE(zustand(), QByteArray("T"));
        QVERIFY2(fortschritt.contains("Export: 100 von 20000"), fortschritt.constData());

        // The other program: one connection, held open, committing row by row and saying so.
        QProcess schreiber;
        // Errors of the shell arrive in the same stream as its answers, so one buffer is enough
        // for waiting.
        schreiber.setProcessChannelMode(QProcess::MergedChannels);
        schreiber.start(shell, {datei});
        QVERIFY(schreiber.waitForStarted());
        // The timeout makes the shell wait up to ten seconds for a lock instead of failing. With
        // automatic checkpoints off, the commits stay in the log and are not copied into the
        // database, so a deleted log would take them with it.
        schreiber.write(".timeout 10000\nPRAGMA wal_autocheckpoint = 0;\n");
        int gespeichert = 0;
        // Continues from the number already stored: speichern(20) writes the rows 1 to 20 and
        // speichern(40) then 21 to 40. A row counts only once the shell has answered, so
        // gespeichert never exceeds what was confirmed.
        const auto speichern = [&](int bis) {
            for (; gespeichert < bis; ++gespeichert) {
                const QByteArray nr = QByteArray::number(gespeichert + 1);
                // Outside a transaction each INSERT commits by itself. The SELECT behind it prints
                // its marker only after the shell has dealt with the insert.
                schreiber.write("INSERT INTO deko (name) VALUES ('Schreiber " + nr + "'); SELECT 'fertig " +
                                nr + "';\n");
                QByteArray antwort;
                // The line break belongs to the marker, so that "fertig 2" is not taken for the
                // start of "fertig 20". Output may arrive in pieces, so it is collected until the
                // marker is complete.
                while (!antwort.contains("fertig " + nr + '\n') && schreiber.waitForReadyRead(20000))
                    antwort += schreiber.readAll();
                if (!antwort.contains("fertig " + nr + '\n')) return false;
            }
            return true;
        };
        QVERIFY(speichern(20));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));

        ::kill(prozess, SIGCONT);
        // Must follow the continue signal. A process that is still stopped would not end, and
        // Abwarten would kill it after its two minutes.
        const Lauf lauf = Abwarten(export_);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        // These rows are written after the export has closed the file. Had it deleted the log on
        // closing, the shell would go on writing into a file that no longer has a name, and the
        // rows would be gone once it ends.
        QVERIFY(speichern(40));
        // Killed rather than told to quit, because a normal exit would let the shell move its log
        // into the database. This way the rows have to be recovered from the log that was left.
        schreiber.kill();
        schreiber.waitForFinished();

        auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        auto datenbank = ws->OpenDatabase(datei, false, true, QStringLiteral(";pwd="));
        db::Recordset satz = datenbank->OpenRecordset(
            QStringLiteral("SELECT count(*) FROM deko WHERE name LIKE 'Schreiber %'"));
        // If all went well the number is 40: 20 rows written while the export stood still and 20
        // after it had ended.
        QCOMPARE(satz.Fields(0).Value().toInt(), gespeichert);
        QCOMPARE(werkzeugLauf({QStringLiteral("pruefen"), datei}).code, 0);
    }

    // A usage error: what is wrong in German, then the usage, on standard error, exit 2, and
    // nothing written.
    void falscherAufruf_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");
        const auto zeile = [](const char* name, const QString& argumente, const char* meldung) {
            // Without SkipEmptyParts the empty command line of the first row would be split into
            // one empty argument. The row is meant to pass none at all.
            QTest::newRow(name) << argumente.split(u' ', Qt::SkipEmptyParts) << QString::fromUtf8(meldung);
        };
        zeile("nichts", "", "Kein Befehl angegeben.");
        zeile("unbekannter Befehl", "loeschen a.mdb", "Unbekannter Befehl „loeschen“.");
        zeile("unbekannte Option vor dem Befehl", "--bunt pruefen a.mdb", "Unbekannte Option „bunt“.");
        zeile("anlegen ohne Datei", "anlegen", "„anlegen“ braucht eine Datei (DATEI), angegeben: 0.");
        zeile("anlegen nur mit Schalter", "anlegen --beispiele", "braucht eine Datei");
        zeile("anlegen mit unbekanntem Schalter", "anlegen a.mdb --bunt", "Unbekannte Option „bunt“.");
        zeile("anlegen mit Wert am Schalter", "anlegen a.mdb --beispiele=ja",
              "„--beispiele“ nimmt keinen Wert.");
        zeile("anlegen mit zwei Dateien", "anlegen a.mdb b.mdb", "angegeben: 2.");
        zeile("pruefen ohne Datei", "pruefen", "braucht eine Datei");
        zeile("pruefen mit zwei Dateien", "pruefen a.mdb b.mdb", "angegeben: 2.");
        zeile("pruefen mit Minus-Datei ohne --", "pruefen -a.mdb", "steht nach „--“");
        zeile("sichern mit einer Datei", "sichern a.mdb",
              "„sichern“ braucht 2 Dateien (DATEI ZIEL), angegeben: 1.");
        zeile("homepage mit drei Dateien", "homepage a.mdb b c", "angegeben: 3.");
        zeile("export mit Schalter", "export a.mdb b.json --beispiele", "Unbekannte Option „beispiele“.");
        zeile("help mit unbekanntem Befehl", "help loeschen", "Unbekannter Befehl „loeschen“.");
        zeile("help mit zwei Angaben", "help pruefen a.mdb", "„help“ nimmt nur einen Befehl.");
    }
    void falscherAufruf() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        // Runs in the empty test folder, where names such as a.mdb do not exist. Exit code 2
        // rather than 1 shows that the tool rejected the call itself before it looked for the
        // files.
        const Lauf lauf = werkzeugLauf(argumente, QString(), ordner_.path());
        QCOMPARE(lauf.code, 2);
        // The message first, then the usage.
        const qsizetype stelle = lauf.fehler.indexOf(meldung);
        // The lower bound is needed because a missing message gives -1, which would count as
        // standing before the usage. If the usage is missing, its own -1 makes the second
        // condition fail.
        QVERIFY2(stelle >= 0 && stelle < lauf.fehler.indexOf(QStringLiteral("Aufruf:")),
                 qPrintable(lauf.fehler));
        QVERIFY(lauf.fehler.contains(QStringLiteral("mixothek-db anlegen DATEI [--beispiele]")));
        QCOMPARE(lauf.aus, QString());
        QCOMPARE(QDir(ordner_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    }

    // Help and version go to standard output with exit 0 and change nothing; a command's help
    // names its files and switches.
    void hilfeUndVersion_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList gesamt{QStringLiteral("Aufruf: mixothek-db [Optionen] BEFEHL"),
                                 QStringLiteral("--version"),
                                 QStringLiteral("mixothek-db anlegen DATEI [--beispiele]"),
                                 QStringLiteral("mixothek-db homepage DATEI ORDNER")};
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << gesamt;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << gesamt;
        QTest::newRow("help") << QStringList{QStringLiteral("help")} << gesamt;
        const QStringList anlegen{QStringLiteral("Aufruf: mixothek-db [Optionen] anlegen DATEI"),
                                  QStringLiteral("--beispiele"), QStringLiteral("die neue Datenbank")};
        QTest::newRow("anlegen --help")
            << QStringList{QStringLiteral("anlegen"), QStringLiteral("--help")} << anlegen;
        QTest::newRow("help anlegen")
            << QStringList{QStringLiteral("help"), QStringLiteral("anlegen")} << anlegen;
        // Asking for help wins over carrying out the command: neither a.mdb nor a target exists or
        // is complained about.
        QTest::newRow("sichern -h mit Dateien")
            << QStringList{QStringLiteral("sichern"), QStringLiteral("a.mdb"), QStringLiteral("-h")}
            << QStringList{QStringLiteral("Aufruf: mixothek-db [Optionen] sichern DATEI ZIEL"),
                           QStringLiteral("die neue Sicherungskopie")};
        // The line break right after the number makes sure nothing follows it, so 1.04 does not
        // match a longer version. The text has to change together with the tool's version.
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                                   << QStringList{QStringLiteral("mixothek-db 1.04\n")};
    }
    void hilfeUndVersion() {
        QFETCH(QStringList, argumente);
        QFETCH(QStringList, erwartet);
        const Lauf lauf = werkzeugLauf(argumente, QString(), ordner_.path());
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        // Standard error has to stay empty, the reverse of a usage error, where standard output
        // does.
        QCOMPARE(lauf.fehler, QString());
        for (const QString& text : erwartet) QVERIFY2(lauf.aus.contains(text), qPrintable(lauf.aus));
        QVERIFY(!lauf.aus.contains(QStringLiteral("Usage")));
        QCOMPARE(QDir(ordner_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    }

    // After "--" a name that begins with "-" is a file, also one that looks like a switch.
    void dateinameMitMinus() {
        // The name is relative on purpose. A full path begins with "/" and would never be mistaken
        // for a switch, so the test depends on the working directory being the test folder.
        const Lauf anlegen = werkzeugLauf({QStringLiteral("anlegen"), QStringLiteral("--beispiele"),
                                           QStringLiteral("--"), QStringLiteral("-x.mdb")},
                                          QString(), ordner_.path());
        QVERIFY2(anlegen.code == 0, qPrintable(anlegen.alles()));
        QCOMPARE(cocktails(pfad(QStringLiteral("-x.mdb")), QString()), 50);
        const Lauf pruefen =
            werkzeugLauf({QStringLiteral("pruefen"), QStringLiteral("--"), QStringLiteral("-x.mdb")},
                         QString(), ordner_.path());
        QVERIFY2(pruefen.code == 0, qPrintable(pruefen.alles()));
        QVERIFY2(pruefen.aus.contains(QStringLiteral("Datenbank -x.mdb: geöffnet")), qPrintable(pruefen.aus));
        // "--beispiele" after "--" is the name of the file, not the switch.
        const Lauf export_ = werkzeugLauf({QStringLiteral("export"), QStringLiteral("--"),
                                           QStringLiteral("-x.mdb"), QStringLiteral("--beispiele")},
                                          QString(), ordner_.path());
        QVERIFY2(export_.code == 0, qPrintable(export_.alles()));
        // The size of a file that does not exist is 0, so this one comparison shows both that the
        // file was created and that it holds more than an empty export.
        QVERIFY(QFileInfo(pfad(QStringLiteral("--beispiele"))).size() > 1000);
    }

    // Other tools must be able to read the file given the password, and nothing without it.
    void sqlcipherShellLiestDieDatei() {
        if (!QFileInfo::exists(shell)) QSKIP("/usr/bin/sqlcipher ist nicht installiert");
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        // The apostrophe has to get through both ways in: the tool takes the password from the
        // environment, and the shell takes it as an SQL literal made by sqlText.
        const QString passwort = QStringLiteral("Planter's-7");
        QCOMPARE(
            werkzeugLauf({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")}, passwort).code,
            0);

        // The columns are listed in the order of the table definitions, and the comparison at the
        // end respects that order. A column that is added, renamed or moved has to be changed here
        // too.
        const QMap<QString, QStringList> erwartet = {
            {QStringLiteral("cocktails"),
             {"nr", "name", "beschreibung", "zubereitung", "bewertung", "erfinder", "url"}},
            {QStringLiteral("cocktailgruppen"), {"nr", "name", "beschreibung"}},
            {QStringLiteral("gruppenzugehörigkeit"), {"gruppe", "cocktail"}},
            {QStringLiteral("zutaten"), {"nr", "name", "beschreibung", "alkoholisch", "getränk"}},
            {QStringLiteral("zutatenliste"),
             {"cocktail", "zutat", "menge", "variation", "variationsmenge", "pflicht", "beschreibung"}},
            {QStringLiteral("deko"), {"nr", "name", "beschreibung"}},
            {QStringLiteral("dekoliste"), {"cocktail", "deko", "beschreibung"}},
            {QStringLiteral("zutatensetup"), {"nr", "name", "beschreibung"}},
            {QStringLiteral("zutatensetupvorrat"), {"setup", "zutat"}},
        };
        // The key must be the first statement, because the engine needs it before it reads any
        // page. Each later query is preceded by a line beginning with "#", which marks where its
        // output starts.
        QString eingabe = QStringLiteral("PRAGMA key = %1;\n.tables\n").arg(sqlText(passwort));
        for (auto it = erwartet.begin(); it != erwartet.end(); ++it)
            eingabe += QStringLiteral("SELECT '#%1';\nPRAGMA table_info(\"%1\");\n").arg(it.key());
        eingabe +=
            QStringLiteral("SELECT '#Piña';\nSELECT count(*) FROM cocktails WHERE name = 'Piña Colada';\n");
        const Lauf lauf =
            starten(shell, {QStringLiteral("-batch"), datei}, QString(), QString(), eingabe.toUtf8());
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));

        // First the .tables listing, then per table "#name" and its columns as "cid|name|type|...".
        const QStringList bloecke = lauf.aus.split(QLatin1Char('#'));
        // The shell prints table names in several columns padded with spaces, so the text is split
        // at any run of white space. Both lists are then sorted, since only the set of names
        // matters.
        QStringList tabellen =
            bloecke.first().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        tabellen.sort();
        QStringList sollTabellen = erwartet.keys();
        sollTabellen.sort();
        QCOMPARE(tabellen, sollTabellen);
        QMap<QString, QStringList> gelesen;
        for (const QString& block : bloecke.mid(1)) {
            QStringList zeilen = block.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QString name = zeilen.takeFirst();
            // This block is a query and not a table. The count of 1 shows that the name with its
            // accented letter was stored as UTF-8 and is found by an outside program.
            if (name == QStringLiteral("Piña")) {
                QCOMPARE(zeilen, QStringList{QStringLiteral("1")});
                continue;
            }
            // A line such as "0|nr|INTEGER|..." is cut at the bars, and section 1 is the column
            // name. The lines follow the column order, so the list is filled in that order.
            for (const QString& z : zeilen) gelesen[name] << z.section(QLatin1Char('|'), 1, 1);
        }
        QCOMPARE(gelesen, erwartet);

        // The same file without the key statement: even the list of tables must not be readable.
        const Lauf ohneKennwort =
            starten(shell, {QStringLiteral("-batch"), datei}, QString(), QString(), ".tables\n");
        QVERIFY2(ohneKennwort.alles().contains(QStringLiteral("file is encrypted or is not a database")),
                 qPrintable(ohneKennwort.alles()));
    }

    // The build's sample database: made when missing, never overwritten.
    void beispieldatenbankBeimBauen_data() {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("fehlt: wird angelegt") << false;
        QTest::newRow("vorhanden: bleibt, wie sie ist") << true;
    }
    void beispieldatenbankBeimBauen() {
        QFETCH(bool, vorhanden);
        const QString datei = pfad(QStringLiteral("Cocktails.mdb"));
        if (vorhanden) schreiben(datei, "die eigene Sammlung\n");
        const QString vorher = fingerabdruck(datei);
        // CMake runs the script by itself with -P, and the definitions have to stand before it to
        // be visible inside. Tool and target file are passed in, so the case works in the test
        // folder.
        const QStringList argumente{QStringLiteral("-DWERKZEUG=") + werkzeug,
                                    QStringLiteral("-DDATEI=") + datei, QStringLiteral("-P"),
                                    QStringLiteral(BEISPIELDATENBANK_SKRIPT)};

        Lauf lauf = starten(QStringLiteral(CMAKE_BEFEHL), argumente);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        // When the file was missing, the count is read with an empty password, so the sample
        // database made by the build has to be unencrypted.
        if (vorhanden)
            QCOMPARE(fingerabdruck(datei), vorher);
        else
            QVERIFY(cocktails(datei, QString()) >= 40);

        // The next build finds the file and leaves it alone, also the one it made itself.
        const QString nachErstemBau = fingerabdruck(datei);
        // The same arguments again, so the run differs from the first only in what lies on disk.
        // The fingerprint includes the time, so making an identical file anew would also be
        // noticed.
        lauf = starten(QStringLiteral(CMAKE_BEFEHL), argumente);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        QCOMPARE(fingerabdruck(datei), nachErstemBau);
    }
};

// This main function sets up a QCoreApplication without a window system, so the tests also run on
// a machine without a display.
QTEST_GUILESS_MAIN(TestWerkzeug)
#include "tst_Werkzeug.moc"
