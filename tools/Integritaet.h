#pragma once

#include <QStringList>

// The engine's integrity check answers in English, one finding a line. `pruefen` shows those
// lines under a German account of what they mean.
namespace integritaet {

// One German line per kind of finding, how often it occurs and what it means for the data;
// the first line counts them all. Empty for no findings.
QStringList Zusammenfassung(const QStringList& meldungen);

}  // namespace integritaet
