#pragma once

#include <QStringList>

namespace bench {

// The texts in the order the program's lists show them: stable, by the German sort key, the
// keys given back once the order is known. The baselines sort with it.
QStringList SortiertNachSchluessel(const QStringList& texte);

}  // namespace bench
