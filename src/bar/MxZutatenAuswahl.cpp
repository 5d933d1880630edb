#include "bar/MxZutatenAuswahl.h"

MxZutatenAuswahl::MxZutatenAuswahl() : Formular({.caption = QStringLiteral("Zutaten Hinzufügen"), .breite = 5895, .hoehe = 1095}) {}
void MxZutatenAuswahl::Form_Load() {}
void MxZutatenAuswahl::InitZutat() {}
