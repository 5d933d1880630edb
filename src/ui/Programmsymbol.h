#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace ui {

// The program's cocktail glass: in the windows' title bars, and as the desktop icon.
QIcon Programmsymbol();
// The glass drawn for `groesse` × `groesse` pixels from its shapes, sharp at any size.
QImage ProgrammsymbolBild(int groesse);
// The same shapes as a scalable picture.
QByteArray ProgrammsymbolSvg();

}  // namespace ui
