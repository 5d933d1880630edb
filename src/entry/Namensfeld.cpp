/*
 * Keeps a combo box of catalogue names in step with the numbers behind them. Fuellen and
 * Auffrischen replace the list and eintraege_ together, so a list index is also an index into the
 * vector. Beside it, gesetzt_ and gesetztNr_ remember a text with its number, which Nummer trusts
 * only while the field still shows exactly that text.
 */
#include "entry/Namensfeld.h"

#include <QStringList>

#include "sammlung/Aenderung.h"
#include "sammlung/Namenswahl.h"
#include "ui/Steuerelemente.h"

namespace {

QStringList Namen(const std::vector<kataloge::Eintrag>& eintraege) {
    QStringList namen;
    namen.reserve(static_cast<qsizetype>(eintraege.size()));
    for (const kataloge::Eintrag& e : eintraege) namen << e.name;
    return namen;
}

// The position of a number in the list, -1 when it is not there, as for the 0 of a free text.
int Stelle(const std::vector<kataloge::Eintrag>& eintraege, qint32 nr) {
    for (size_t i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].nr == nr) return static_cast<int>(i);
    return -1;
}

}  // namespace

void Namensfeld::Fuellen(std::vector<kataloge::Eintrag> eintraege) {
    eintraege_ = std::move(eintraege);
    feld_->Clear();
    feld_->AddItems(Namen(eintraege_));
    gesetzt_.clear();
    gesetztNr_ = 0;
}

void Namensfeld::Auffrischen(std::vector<kataloge::Eintrag> eintraege, const sammlung::Aenderung& aenderung) {
    QString text = feld_->Text();
    // Number and old name are read while the old list still stands; afterwards a rename could not
    // be recognised.
    const qint32 vorher = Nummer();
    const int alt = Stelle(eintraege_, vorher);
    const QString alterName = alt >= 0 ? eintraege_[static_cast<size_t>(alt)].name : QString();
    qint32 nr = vorher;
    if (nr != 0 && aenderung.art == sammlung::Aenderung::Art::EintragZusammengefuehrt && aenderung.nr == nr)
        nr = aenderung.ziel;

    eintraege_ = std::move(eintraege);
    const int neu = Stelle(eintraege_, nr);
    if (neu < 0)
        nr = 0;  // deleted: what stands there is a text now, as if typed
    else if (nr != vorher || eintraege_[static_cast<size_t>(neu)].name != alterName)
        text = eintraege_[static_cast<size_t>(neu)].name;  // renamed, or merged into another
    feld_->Clear();
    feld_->AddItems(Namen(eintraege_));
    // An editable box takes the text back; a list-only box can only choose an entry, and stays
    // empty when that entry is gone.
    if (feld_->Style() == 0)
        feld_->SetText(text);
    else if (neu >= 0)
        feld_->SetListIndex(neu);
    // SetText need not choose a list entry, so the pair is remembered to keep the number.
    gesetzt_ = text;
    gesetztNr_ = nr;
}

void Namensfeld::Setzen(const QString& text, qint32 nr) {
    feld_->SetText(text);
    gesetzt_ = text;
    gesetztNr_ = nr;
}

qint32 Namensfeld::Nummer() const {
    if (feld_->Style() != 0) return ListenNr(feld_->ListIndex());  // a list-only box has nothing typed
    const QString text = feld_->Text();
    // A cell set as "Rum" with number 12 gives 12 until the text is edited; then the list choice
    // and finally the name lookup decide.
    if (gesetztNr_ != 0 && text == gesetzt_) return gesetztNr_;
    const int index = feld_->ListIndex();
    if (index >= 0 && static_cast<size_t>(index) < eintraege_.size() && feld_->List(index) == text)
        return eintraege_[static_cast<size_t>(index)].nr;
    const namenswahl::Treffer treffer = namenswahl::Verzeichnis(eintraege_).Suchen(text);
    return treffer.art == namenswahl::Treffer::Art::Eindeutig ? treffer.nr : 0;
}

qint32 Namensfeld::ListenNr(int index) const {
    return index >= 0 && static_cast<size_t>(index) < eintraege_.size()
               ? eintraege_[static_cast<size_t>(index)].nr
               : 0;
}
