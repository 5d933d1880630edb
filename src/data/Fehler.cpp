#include "data/Fehler.h"

#include <utility>

Fehler::Fehler(int nummer, QString beschreibung)
    : nummer_(nummer),
      beschreibung_(std::move(beschreibung)),
      what_(QString(QString::number(nummer_) + QStringLiteral(": ") + beschreibung_).toUtf8()) {}
