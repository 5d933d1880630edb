/*
 * Runs the main menu: it builds the picture buttons, opens the window behind each and writes the
 * homepage. The picture buttons and a second, hidden row of plain buttons share their indexes 0 to
 * 4, and both rows end in MenuepunktOeffnen. The pictures come from the resources as uncompressed
 * PPM data, which BildAusPpm turns into images. HomepageErzeugen goes from the choice of a folder
 * through the target check to the writing, with a progress dialog that can stop it. The folder
 * chooser is kept in one replaceable function shared by the whole class.
 */
#include "menu/MxMenue.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QResource>
#include <QShortcut>
#include <QUrl>

#include "bar/MxZutaten.h"
#include "controls/OrvoKnopf.h"
#include "data/Ziele.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailWahl.h"
#include "recipes/MxRezepte.h"
#include "recipes/MxSuche.h"
#include "sammlung/Web.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/PropertyBag.h"
#include "ui/Steuerelemente.h"
#include "version/Version.h"

namespace {

const QString Version = QString::fromLatin1(mixothek::Version);

QString Ordnerdialog(QWidget* fenster, const QString& start) {
    return QFileDialog::getExistingDirectory(fenster, QStringLiteral("Ordner für die Homepage wählen"),
                                             start);
}

// A static inside the function is set up on first use, so the chooser is ready whenever
// SetzeOrdnerwahl or the menu asks for it.
MxMenue::Ordnerwahl& Wahl() {
    static MxMenue::Ordnerwahl wahl = Ordnerdialog;
    return wahl;
}

// One picture button's stored settings: its entries in the layout and its two pictures. The
// pictures are stored in the size shown and uncompressed, so that loading one copies its pixels
// once instead of decoding a compressed picture. A missing picture is left out, as an older
// layout would; an unreadable one goes to the button as it is, where reading it as a picture
// fails for this one entry.
ui::PropertyBag knopfeinstellungen(const ui::GespeichertesLayout& layout, int knopf) {
    ui::PropertyBag bag = layout.Eigenschaften(QStringLiteral("BMenüKnopf(%1)").arg(knopf));
    for (const QString& eintrag : {QStringLiteral("bild1"), QStringLiteral("bild2")}) {
        const QResource datei(MxMenue::Bilddatei(knopf, eintrag));
        if (!datei.isValid()) continue;
        // An uncompressed resource is read in place without a copy, so its data must stay
        // registered while the bytes are in use. A compressed one is unpacked into a buffer of its
        // own.
        const QByteArray daten =
            datei.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(datei.data()), datei.size())
                : datei.uncompressedData();
        const QImage bild = MxMenue::BildAusPpm(daten);
        bag.WriteProperty(eintrag, bild.isNull() ? QVariant(daten) : QVariant(bild));
    }
    return bag;
}

// The white space of the PPM header, spelled out so that the result does not depend on the locale.
bool leer(char zeichen) {
    return zeichen == ' ' || zeichen == '\t' || zeichen == '\n' || zeichen == '\r' || zeichen == '\v' ||
           zeichen == '\f';
}

}  // namespace

MxMenue::MxMenue()
    : Formular({.caption = QStringLiteral("Mixothek Hauptmenü"),
                .breite = 12030,
                .hoehe = 735,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    const ui::GespeichertesLayout layout = ui::GespeichertesLayout::Laden(Layoutdatei);
    // The buttons stand 1560 apart and are 1485 wide, which leaves a gap of 75; the last one ends
    // at 6360 + 1485 = 7845, before the label at 8160.
    static constexpr int links[5] = {120, 1680, 3240, 4800, 6360};
    static const char* const beschriftungen[5] = {"Mixothek", "Rezepte Anzeigen", "Cocktail Eingeben",
                                                  "Cocktail ändern", "Homepage erzeugen"};
    for (int i = 0; i < 5; ++i) {
        BMenueKnopf[i] = new OrvoKnopf(this, links[i], 120, 1485, 630);
        BMenueKnopf[i]->ReadProperties(knopfeinstellungen(layout, i));
        ui::Verbinde(BMenueKnopf[i], &OrvoKnopf::Click, this, [this, i] { BMenueKnopf_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        BMenue[i] =
            new ui::CommandButton(this, links[i], 120, 1455, 1455, QString::fromUtf8(beschriftungen[i]));
        // Hidden, these buttons do not cover the picture buttons at the same places, but their
        // Click still leads to the same menu entries.
        BMenue[i]->hide();
        ui::Verbinde(BMenue[i], &ui::CommandButton::Click, this, [this, i] { BMenue_Click(i); });
    }
    Label1 = new ui::Label(this, 8160, 120, 3495, 495, QStringLiteral("Mixothek\nVersion ") + Version);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(false);  // transparent: the form's yellow shows through
    ui::Verbinde(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
                 [] { MxSuche::Instanz().Show(); });
}

// Button 2 with "bild1" gives ":/Menuebilder/knopf2-bild1.ppm"; the resource names must keep this
// pattern, or the button goes without its picture.
QString MxMenue::Bilddatei(int knopf, const QString& eintrag) {
    return QStringLiteral(":/Menuebilder/knopf%1-%2.ppm").arg(knopf).arg(eintrag);
}

// Reads binary PPM with one byte per colour and gives a null image for anything else, including a
// header with comment lines. The header values P6, 2, 1 and 255, then one white space, must be
// followed by exactly 2 * 1 * 3 = 6 bytes.
QImage MxMenue::BildAusPpm(QByteArrayView daten) {
    if (!daten.startsWith("P6")) return {};
    qsizetype stelle = 2;
    // A number after at least one white space; -1 when there is none or it has more than five digits.
    const auto zahl = [&]() -> int {
        const qsizetype vorher = stelle;
        while (stelle < daten.size() && leer(daten[stelle])) ++stelle;
        if (stelle == vorher) return -1;
        int wert = 0;
        const qsizetype anfang = stelle;
        while (stelle < daten.size() && daten[stelle] >= '0' && daten[stelle] <= '9') {
            // Five digits keep the value at 99999 or less, so wert cannot overflow however long
            // the run of digits is.
            if (stelle - anfang == 5) return -1;
            wert = wert * 10 + (daten[stelle++] - '0');
        }
        return stelle == anfang ? -1 : wert;
    };
    const int breite = zahl();
    const int hoehe = zahl();
    const int hoechstwert = zahl();
    // The end of the data is tested before daten[stelle] is read; the order of these conditions
    // matters.
    if (breite <= 0 || hoehe <= 0 || hoechstwert != 255 || stelle >= daten.size() || !leer(daten[stelle]))
        return {};
    // Exactly one white space is skipped: the next byte is already colour, and a colour may have
    // the value of a blank or a line feed.
    ++stelle;
    // The product is formed in 64 bits, as 99999 * 99999 * 3 does not fit an int. Demanding the
    // exact size keeps the loop below within the data.
    if (qint64(daten.size() - stelle) != qint64(breite) * hoehe * 3) return {};
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    const auto* punkt = reinterpret_cast<const uchar*>(daten.data()) + stelle;
    for (int y = 0; y < hoehe; ++y) {
        // The image holds four bytes per pixel and the data three, so the pixels are converted one
        // by one; punkt runs on across the rows because PPM has no padding between them.
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < breite; ++x, punkt += 3) zeile[x] = qRgb(punkt[0], punkt[1], punkt[2]);
    }
    return bild;
}

// An empty function brings the standard dialog back, so Wahl() can be called without a test.
void MxMenue::SetzeOrdnerwahl(Ordnerwahl wahl) { Wahl() = wahl ? std::move(wahl) : Ordnerdialog; }

void MxMenue::Form_Load() { Move(0, 0); }

void MxMenue::Form_Unload() { HauptModul::Programmende(); }

void MxMenue::BMenueKnopf_Click(int index) { MenuepunktOeffnen(index); }

void MxMenue::BMenue_Click(int index) { MenuepunktOeffnen(index); }

void MxMenue::MenuepunktOeffnen(int index) {
    switch (index) {
        case 0:
            MxRezepte::Instanz().Show();
            break;
        case 1:
            MxZutaten::Instanz().Show();
            break;
        case 2:
            // "Erfassen" is for a new cocktail: a change open in the entry window gives way to
            // it, its unsaved input only when the user lets it go.
            if (MxCocktailEingabe::IstGeladen() && MxCocktailEingabe::Instanz().AenderungNr() != 0) {
                if (!MxCocktailEingabe::Instanz().VerwerfenErlaubt()) return;
                // Unloading ends the change; the call of Instanz below then shows the window for a
                // new cocktail.
                MxCocktailEingabe::Instanz().Unload();
            }
            MxCocktailEingabe::Instanz().Show();
            break;
        case 3:
            MxCocktailWahl::Instanz().Show();
            break;
        case 4:
            HomepageErzeugen();
            break;
        default:
            break;
    }
}

// The same folder rules and the same pages as "mixothek-db homepage": what dead runs left beside
// the folder goes first, then the target is checked against the open database's file.
void MxMenue::HomepageErzeugen() {
    // The dialog starts in the folder chosen last, or in the home folder the first time. An empty
    // answer means the user cancelled.
    const QString ordner = Wahl()(this, letzterOrdner_.isEmpty() ? QDir::homePath() : letzterOrdner_);
    if (ordner.isEmpty()) return;
    // Remembered before anything is checked, so that after a failure the next attempt starts at
    // the same folder.
    letzterOrdner_ = ordner;
    const QString anzeige = QDir::toNativeSeparators(ordner);
    const auto scheitern = [&](const QString& grund) {
        ui::MsgBox(QStringLiteral("Die Homepage in „") + anzeige +
                       QStringLiteral("“ ließ sich nicht schreiben.") + QChar(13) + grund,
                   ui::vbOKOnly);
    };
    // Leftovers lie beside the target, hence the cleaning of its parent folder, taken from the
    // resolved path.
    ziele::Aufraeumen(QFileInfo(ziele::Aufgeloest(ordner)).absolutePath(), web::BaustelleAufraeumen);
    if (const QString befund = ziele::Zielbefund(ordner, {Datenbank().Name()}, ziele::Art::Ordner);
        !befund.isEmpty()) {
        scheitern(befund);
        return;
    }

    // The range 0 to 0 shows a busy bar until the first report brings the number of pages.
    QProgressDialog fortschritt(QStringLiteral("Die Homepage wird geschrieben …"),
                                QStringLiteral("Abbrechen"), 0, 0, this);
    fortschritt.setWindowTitle(QString::fromUtf8(ui::Anwendungstitel));
    // The callback below processes events during the writing. Blocking the other windows keeps the
    // user from changing the collection or starting a second run meanwhile.
    fortschritt.setWindowModality(Qt::ApplicationModal);
    fortschritt.setMinimumDuration(0);
    // Otherwise the dialog would reset and close itself on reaching the maximum, while the writing
    // may still have work to do; it is hidden explicitly on each way out.
    fortschritt.setAutoClose(false);
    fortschritt.setAutoReset(false);
    fortschritt.show();
    web::HomepageBilanz bilanz;
    try {
        bilanz =
            web::HomepageSchreiben(Datenbank(), ordner, {}, [&](qsizetype geschrieben, qsizetype gesamt) {
                fortschritt.setMaximum(int(gesamt));
                fortschritt.setValue(int(geschrieben));
                fortschritt.setLabelText(
                    QStringLiteral("%1 von %2 Seiten geschrieben").arg(geschrieben).arg(gesamt));
                QCoreApplication::processEvents();  // the windows are drawn and "Abbrechen" is heard
                // False asks the writer to stop, which arrives below as a Fehler with the number
                // web::Abgebrochen.
                return !fortschritt.wasCanceled();
            });
    } catch (const Fehler& fehler) {
        fortschritt.hide();
        if (fehler.Nummer() == web::Abgebrochen) return;  // the user's own choice: nothing to report
        // Only a failed write and an occupied target are explained here; other errors go on
        // unchanged to the caller.
        if (fehler.Nummer() != web::NichtGeschrieben && fehler.Nummer() != web::ZielBelegt) throw;
        scheitern(fehler.Beschreibung());
        return;
    }
    fortschritt.hide();
    const QString zahl =
        bilanz.seiten == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(bilanz.seiten);
    // The start page is opened only on "Ja"; its path is made a URL by fromLocalFile, which copes
    // with blanks and umlauts in the folder name.
    if (ui::MsgBox(QStringLiteral("Die Homepage ist geschrieben: ") + zahl + QStringLiteral(" in „") +
                       anzeige + QStringLiteral("“.") + QChar(13) +
                       QStringLiteral("Die Startseite im Browser öffnen?"),
                   ui::vbYesNo) == ui::vbYes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(ordner).filePath(QStringLiteral("index.html"))));
}
