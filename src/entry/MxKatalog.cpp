/*
 * Runs the window in which catalogue entries are renamed, merged and deleted. Choosing a kind
 * refills the entry list and the target box from one query, and nummern_ takes the entry numbers
 * in the same order, so an index into either control leads to a number. The button handlers first
 * take numbers and names out of the controls, then run the catalogue function through Gefangen and
 * report its result. They reload nothing themselves: the change notice reaches Geaendert, which
 * rebuilds the lists and puts back what was chosen and typed.
 */
#include "entry/MxKatalog.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "data/Datenbank.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Kataloge.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

using kataloge::Ergebnis;
using kataloge::Katalog;

// The number of the list entry at `index`, 0 for none.
qint32 Nummer(const std::vector<qint32>& nummern, int index) {
    // An index of -1 (nothing chosen) or one past the end gives 0, which the callers read as "no
    // entry". The size is cast to int because an unsigned comparison would turn -1 into a huge
    // index.
    return index >= 0 && index < static_cast<int>(nummern.size()) ? nummern[index] : 0;
}

}  // namespace

MxKatalog::MxKatalog()
    : Formular({.caption = QStringLiteral("Kataloge pflegen"),
                .breite = 6615,
                .hoehe = 4455,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LKatalog = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Katalog"));
    CKatalog = new ui::ComboBox(this, 1680, 120, 4815, 360, 2);
    LEintrag = new ui::ListBox(this, 120, 600, 6375, 2175);
    ANeuerName = new ui::Label(this, 120, 2880, 1575, 255, QStringLiteral("Neuer Name"));
    ENeuerName = new ui::TextBox(this, 1680, 2880, 2655, 360);
    ENeuerName->SetMaxLength(kataloge::NamenLaenge);
    BUmbenennen = new ui::CommandButton(this, 4440, 2880, 2055, 375, QStringLiteral("Umbenennen"));
    AZiel = new ui::Label(this, 120, 3360, 1575, 255, QStringLiteral("Ziel"));
    CZiel = new ui::ComboBox(this, 1680, 3360, 2655, 360, 2);
    // Near-duplicates differ anywhere in the name: the drop-down shows each one whole.
    CZiel->view()->setTextElideMode(Qt::ElideNone);
    BZusammenfuehren = new ui::CommandButton(this, 4440, 3360, 2055, 375, QStringLiteral("Zusammenführen"));
    BLoeschen = new ui::CommandButton(this, 120, 3960, 1575, 375, QStringLiteral("Löschen"));
    BFertig = new ui::CommandButton(this, 1800, 3960, 1575, 375, QStringLiteral("Fertig"));

    ui::Verbinde(CKatalog, &ui::ComboBox::Click, this, [this] { InitEintraege(); });
    ui::Verbinde(LEintrag, &ui::ListBox::Click, this, [this] { LEintrag_Click(); });
    ui::Verbinde(BUmbenennen, &ui::CommandButton::Click, this, [this] { BUmbenennen_Click(); });
    ui::Verbinde(BZusammenfuehren, &ui::CommandButton::Click, this, [this] { BZusammenfuehren_Click(); });
    ui::Verbinde(BLoeschen, &ui::CommandButton::Click, this, [this] { BLoeschen_Click(); });
    ui::Verbinde(BFertig, &ui::CommandButton::Click, this, [this] { Unload(); });
    // The lists are refreshed after a write through this connection alone; without it a renamed or
    // deleted entry would stay in view, as the button handlers do not call InitEintraege.
    ui::Verbinde(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, this,
                 [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxKatalog::Form_Load() {
    // The box is filled in the order of Katalogarten(), and its list index is later cast straight
    // to Katalog. The order of that table must therefore match the values of the enum, or the
    // window would work on another catalogue than the one shown.
    QStringList arten;
    for (const kataloge::Katalogart& art : kataloge::Katalogarten()) arten << QString::fromUtf8(art.mehrzahl);
    CKatalog->AddItems(arten);
    CKatalog->SetListIndex(0);
}

// LEintrag, CZiel and nummern_ are emptied and filled together, in one order. Whoever sorts or
// filters one of them must do the same to the other two, since Waehlen, ZielWaehlen and Nummer use
// a position in one as a position in the others.
void MxKatalog::InitEintraege() {
    LEintrag->Clear();
    CZiel->Clear();
    ENeuerName->SetText(QString());
    nummern_.clear();
    // Without a chosen kind everything stays empty; casting -1 to Katalog would name no catalogue.
    if (CKatalog->ListIndex() < 0) return;
    QStringList namen;
    for (const kataloge::Eintrag& e :
         kataloge::Eintraege(Datenbank(), static_cast<Katalog>(CKatalog->ListIndex()))) {
        nummern_.push_back(e.nr);
        namen << e.name;
        LEintrag->AddItem(e.name);
    }
    CZiel->AddItems(namen);
    ZielBreiteAnpassen();
}

// The drop-down as wide as its longest name, but never wider than the screen.
void MxKatalog::ZielBreiteAnpassen() {
    QAbstractItemView* liste = CZiel->view();
    const QFontMetrics masse(liste->font());
    int breite = 0;
    for (int i = 0; i < CZiel->ListCount(); ++i)
        breite = std::max(breite, masse.horizontalAdvance(CZiel->List(i)));
    // Room for the scroll bar, the frames and two average characters is added to the longest name.
    // With a name of 300 pixels, a scroll bar of 17, a frame width of 1 and an average character
    // of 7 this gives 300 + 17 + 4 + 14 = 335.
    breite += liste->verticalScrollBar()->sizeHint().width() + 4 * liste->frameWidth() +
              masse.averageCharWidth() * 2;
    if (const QScreen* schirm = CZiel->screen()) {
        // The drop-down's own frame lies around the list.
        int rahmenbreite = 0;
        if (const auto* rahmen = qobject_cast<const QFrame*>(liste->parentWidget())) {
            rahmenbreite = 2 * rahmen->frameWidth();
            if (const QLayout* anordnung = rahmen->layout())
                rahmenbreite += anordnung->contentsMargins().left() + anordnung->contentsMargins().right();
        }
        breite = std::min(breite, schirm->availableGeometry().width() - rahmenbreite);
    }
    // The list is never narrower than the closed box. As the minimum is set at each refill, it
    // also shrinks again when the longest name has gone.
    liste->setMinimumWidth(std::max(breite, CZiel->width()));
}

// Another window, another program seen through a refused write, or this window itself changed
// the shown catalogue: the lists are read anew, the chosen entry and target stay chosen where
// they still exist (a merged entry is followed to its target), and a typed new name stays.
void MxKatalog::Geaendert(const sammlung::Aenderung& aenderung) {
    if (!aenderung.IstKatalog() || CKatalog->ListIndex() < 0 ||
        aenderung.katalog != static_cast<Katalog>(CKatalog->ListIndex()))
        return;
    // Choices are kept as numbers, not as positions: a rename or a deletion can move every entry
    // behind it. They must be read before InitEintraege, which empties nummern_ and both lists.
    qint32 gewaehlt = Nummer(nummern_, LEintrag->ListIndex());
    qint32 ziel = Nummer(nummern_, CZiel->ListIndex());
    const QString angezeigt = gewaehlt != 0 ? LEintrag->Text() : QString();
    const QString getippt = ENeuerName->Text();
    // Typed text is dropped when the chosen entry itself was renamed, merged or deleted, because
    // it was meant for the entry as it stood. With entry 7 chosen, a change to entry 9 keeps the
    // text and a rename of 7 does not. This is settled before a merge replaces gewaehlt below.
    bool eingabeBleibt = !(gewaehlt == aenderung.nr && aenderung.art != sammlung::Aenderung::Art::EintragNeu);
    if (aenderung.art == sammlung::Aenderung::Art::EintragZusammengefuehrt) {
        if (gewaehlt == aenderung.nr) gewaehlt = aenderung.ziel;
        if (ziel == aenderung.nr) ziel = aenderung.ziel;
    }
    InitEintraege();
    // A deleted entry is no longer found by Waehlen, which then leaves the list without a choice.
    if (gewaehlt != 0) Waehlen(gewaehlt);
    // After merging 5 into 9, with 5 chosen and 9 as target, both numbers are 9. The entry stays
    // chosen and the target is left open, since an entry cannot be merged with itself.
    if (ziel != 0 && ziel != gewaehlt) ZielWaehlen(ziel);
    // Text equal to the old entry's name was not typed, so it is not put back. This step comes
    // last because the Click handler of LEintrag writes the entry's name into the same field.
    if (eingabeBleibt && getippt != angezeigt) ENeuerName->SetText(getippt);
}

void MxKatalog::LEintrag_Click() { ENeuerName->SetText(LEintrag->Text()); }

qint32 MxKatalog::Gewaehlt() const {
    const qint32 nr = Nummer(nummern_, LEintrag->ListIndex());
    if (nr == 0) ui::MsgBox(QStringLiteral("Bitte zuerst einen Eintrag wählen!"), ui::vbOKOnly);
    return nr;
}

void MxKatalog::Waehlen(qint32 nr) {
    for (size_t i = 0; i < nummern_.size(); ++i)
        if (nummern_[i] == nr) LEintrag->SetListIndex(static_cast<int>(i));
}

// The target box has the same order as nummern_, so the position found there fits it too. An
// unknown number changes nothing.
void MxKatalog::ZielWaehlen(qint32 nr) {
    for (size_t i = 0; i < nummern_.size(); ++i)
        if (nummern_[i] == nr) CZiel->setCurrentIndex(static_cast<int>(i));
}

// The write is one step: the catalogue function holds its own transaction, which is gone when
// the step fails, so Wiederholen runs it anew and Ignorieren ends it with nothing stored.
bool MxKatalog::Gefangen(const QString& eroeffnung, const std::function<void()>& schreiben) {
    ui::Fehlerfalle falle(eroeffnung, [](const Fehler&) { return ui::Fehlerfalle::Regel::Neubeginn; });
    // Stays false unless Schritt reports success, so callers can leave at once without a message
    // of their own. The step may run several times after Wiederholen; the lambdas passed in
    // therefore do no more than call one catalogue function and assign its result.
    bool gelaufen = false;
    falle.Lauf([&] { gelaufen = falle.Schritt(schreiben); });
    return gelaufen;
}

void MxKatalog::BUmbenennen_Click() {
    const qint32 nr = Gewaehlt();
    if (nr == 0) return;
    // Kind, old name and new name are copied before the write, as a change notice can refill the
    // lists and replace what the controls show.
    const Katalog katalog = static_cast<Katalog>(CKatalog->ListIndex());
    const QString alt = LEintrag->Text();
    const QString neu = ENeuerName->Text();
    Ergebnis ergebnis = Ergebnis::Erledigt;
    if (!Gefangen(QStringLiteral("Es trat ein Fehler während des Umbenennens auf! "),
                  [&] { ergebnis = kataloge::Umbenennen(Datenbank(), katalog, nr, neu); }))
        return;
    const kataloge::Katalogart& art = kataloge::Art(katalog);
    // A missing entry is reported under its old name, the one the user still remembers from the
    // list. For the other results Namensmeldung supplies the text, and an empty one means there is
    // nothing to report.
    if (ergebnis == Ergebnis::Fehlt)
        ui::MsgBox(kataloge::FehltText(alt), ui::vbOKOnly);
    else if (const QString meldung =
                 kataloge::Namensmeldung(ergebnis, art.artikel, QString::fromUtf8(art.einzahl));
             !meldung.isEmpty())
        ui::MsgBox(meldung, ui::vbOKOnly);
}

// "Nein" is the default: a merge cannot be undone.
void MxKatalog::BZusammenfuehren_Click() {
    const qint32 quelle = Gewaehlt();
    if (quelle == 0) return;
    const qint32 ziel = Nummer(nummern_, CZiel->ListIndex());
    if (ziel == 0) {
        ui::MsgBox(QStringLiteral("Bitte ein Ziel wählen!"), ui::vbOKOnly);
        return;
    }
    if (ziel == quelle) {
        ui::MsgBox(QStringLiteral("Ein Eintrag kann nicht mit sich selbst zusammengeführt werden!"),
                   ui::vbOKOnly);
        return;
    }
    const Katalog katalog = static_cast<Katalog>(CKatalog->ListIndex());
    // The question, the merge and the messages all use the numbers and names copied here. A refill
    // of the lists in between thus cannot exchange the entries the user agreed to.
    const QString quellname = LEintrag->Text();
    const QString zielname = CZiel->Text();
    const QString eroeffnung = QStringLiteral("Es trat ein Fehler während des Zusammenführens auf! ");
    kataloge::Verwendung verwendung;
    // The uses are read first because the question states them; if the reading is given up,
    // nothing is asked.
    if (!Gefangen(eroeffnung, [&] { verwendung = kataloge::Verwendungen(Datenbank(), katalog, quelle); }))
        return;
    if (ui::MsgBox(kataloge::ZusammenfuehrenFrage(quellname, zielname, verwendung),
                   ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    Ergebnis ergebnis = Ergebnis::Erledigt;
    if (!Gefangen(eroeffnung,
                  [&] { ergebnis = kataloge::Zusammenfuehren(Datenbank(), katalog, quelle, ziel); }))
        return;
    // Either side can have vanished since the lists were filled, and the message names the one
    // that did.
    if (ergebnis == Ergebnis::Fehlt) ui::MsgBox(kataloge::FehltText(quellname), ui::vbOKOnly);
    if (ergebnis == Ergebnis::ZielFehlt) ui::MsgBox(kataloge::FehltText(zielname), ui::vbOKOnly);
}

// "Nein" is the default, as for deleting a cocktail.
void MxKatalog::BLoeschen_Click() {
    const qint32 nr = Gewaehlt();
    if (nr == 0) return;
    const Katalog katalog = static_cast<Katalog>(CKatalog->ListIndex());
    const QString name = LEintrag->Text();
    const QString eroeffnung = QStringLiteral("Es trat ein Fehler während des Löschens auf! ");
    kataloge::Verwendung verwendung;
    if (!Gefangen(eroeffnung, [&] { verwendung = kataloge::Verwendungen(Datenbank(), katalog, nr); })) return;
    // An entry in use is refused before the question, so the user is not asked to confirm a
    // deletion that cannot take place.
    if (!verwendung.Frei()) {
        ui::MsgBox(kataloge::VerwendungsText(name, verwendung), ui::vbOKOnly);
        return;
    }
    if (ui::MsgBox(kataloge::LoeschenFrage(katalog, name), ui::vbYesNo + ui::vbDefaultButton2) != ui::vbYes)
        return;
    Ergebnis ergebnis = Ergebnis::Erledigt;
    // Loeschen reports use on its own account, so the earlier reading only serves the dialog and
    // does not replace this result.
    if (!Gefangen(eroeffnung, [&] { ergebnis = kataloge::Loeschen(Datenbank(), katalog, nr); })) return;
    if (ergebnis == Ergebnis::Fehlt) {
        ui::MsgBox(kataloge::FehltText(name), ui::vbOKOnly);
    } else if (ergebnis == Ergebnis::Verwendet) {
        // Taken into use by another program since the question.
        if (Gefangen(eroeffnung, [&] { verwendung = kataloge::Verwendungen(Datenbank(), katalog, nr); }))
            ui::MsgBox(kataloge::VerwendungsText(name, verwendung), ui::vbOKOnly);
    }
}
