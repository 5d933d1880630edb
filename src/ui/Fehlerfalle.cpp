#include "ui/Fehlerfalle.h"
