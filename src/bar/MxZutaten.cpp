#include "bar/MxZutaten.h"

MxZutaten::MxZutaten() : Formular({.caption = QStringLiteral("Mit Zutaten mixbare Cocktails"), .breite = 8085, .hoehe = 5640}) {}
void MxZutaten::Form_Load() {}
void MxZutaten::InitSetup() {}
void MxZutaten::InitZutaten() {}
void MxZutaten::InitCocktails() {}
void MxZutaten::Add(QString) {}
