/*
 * Takes a recipe or a drinks card from the database to the printer or into a PDF file. Each entry
 * point reads its content first and stops before a dialog opens if there is none. Both PDF paths
 * then go through PdfSchreiben, which asks for the target and reports a failed write. The file
 * chooser and the last folder are kept for the life of the program.
 */
#include "recipes/Druckdialoge.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

#include "data/Fehler.h"
#include "druck/Druck.h"
#include "sammlung/Karte.h"
#include "sammlung/Rezeptinhalt.h"
#include "start/HauptModul.h"
#include "ui/MsgBox.h"

namespace druckdialog {

namespace {

QString Dateidialog(QWidget* fenster, const QString& vorschlag) {
    return QFileDialog::getSaveFileName(fenster, QStringLiteral("Als PDF speichern"), vorschlag,
                                        QStringLiteral("PDF-Dokumente (*.pdf)"));
}

// Returned by reference, so that SetzeDateiwahl can replace the chooser in place.
Dateiwahl& Wahl() {
    static Dateiwahl wahl = Dateidialog;
    return wahl;
}

// Where the last PDF went: the next one is proposed beside it.
QString& LetzterOrdner() {
    static QString ordner = QDir::homePath();
    return ordner;
}

// A name a file system takes: the characters it refuses become blanks.
QString Dateiname(QString name) {
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) c = u' ';
    // Trims the ends and joins runs of blanks: "Gin / Tonic" becomes "Gin Tonic", and a name of
    // nothing but slashes ends up empty and takes the fallback.
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Mixothek") : name;
}

// The document comes as a function, so it is only built once a target is chosen, and a Fehler
// thrown while building it is caught here too.
void PdfSchreiben(QWidget* fenster, const QString& vorschlag, const std::function<QByteArray()>& pdf) {
    QString ziel =
        Wahl()(fenster, QDir(LetzterOrdner()).filePath(Dateiname(vorschlag) + QStringLiteral(".pdf")));
    if (ziel.isEmpty()) return;
    // Remembered before writing, so the folder stays proposed even when the write fails.
    LetzterOrdner() = QFileInfo(ziel).absolutePath();
    try {
        // The dialog has asked before replacing a file of that name.
        druck::PdfAblegen(pdf(), ziel, true);
    } catch (const Fehler& f) {
        ui::MsgBox(QStringLiteral("Die PDF-Datei ließ sich nicht schreiben.") + QChar(13) + f.Beschreibung(),
                   ui::vbOKOnly);
    }
}

}  // namespace

// An empty function brings the desktop dialog back; stored as it is, it would throw when called.
void SetzeDateiwahl(Dateiwahl wahl) { Wahl() = wahl ? std::move(wahl) : Dateidialog; }

void RezeptDrucken(QWidget* fenster, const QString& name) {
    const std::optional<rezept::Rezept> rezept = rezept::RezeptVon(Datenbank(), name);
    if (!rezept) return;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(name);
    // The dialog works on drucker itself, so the settings chosen there apply to the page set
    // below.
    QPrintDialog dialog(&drucker, fenster);
    dialog.setWindowTitle(QStringLiteral("Rezept drucken"));
    if (dialog.exec() != QDialog::Accepted) return;
    druck::RezeptSetzen(*rezept, drucker);
}

void RezeptAlsPdf(QWidget* fenster, const QString& name) {
    const std::optional<rezept::Rezept> rezept = rezept::RezeptVon(Datenbank(), name);
    if (!rezept) return;
    PdfSchreiben(fenster, name, [&] { return druck::RezeptPdf(*rezept); });
}

void KarteAlsPdf(QWidget* fenster, const QString& setup) {
    const karte::Karte karte = karte::KarteLesen(Datenbank(), setup);
    if (karte.Anzahl() == 0) {
        ui::MsgBox(karte::LeereKarte(setup), ui::vbOKOnly);
        return;
    }
    // The date is taken when the card is built, after the file dialog has closed.
    PdfSchreiben(fenster, QStringLiteral("Getränkekarte ") + setup,
                 [&] { return druck::KartePdf(karte, QDate::currentDate()); });
}

}  // namespace druckdialog
