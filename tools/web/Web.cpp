#include "Web.h"

#include "data/Datenbank.h"
#include "data/Fehler.h"
