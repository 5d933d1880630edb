#include "entry/MxNeu.h"

MxNeu::MxNeu() : Formular({.caption = QStringLiteral("Hinzufügen"), .breite = 4815, .hoehe = 2340}) {}
void MxNeu::Form_Load() {}
void MxNeu::Start(qint32 art) { Art = art; }
