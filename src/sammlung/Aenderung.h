#pragma once

#include <QObject>
#include <QtGlobal>

#include "sammlung/Kataloge.h"

// One notice that the collection changed. Every write a window can show announces, once its
// transaction has committed, what it changed; every loaded window listens and refills what it
// shows from the file. No writer picks the windows to refill: a new window subscribes itself.
namespace sammlung {

struct Aenderung {
    enum class Art {
        CocktailNeu,              // nr: the new cocktail
        CocktailGeaendert,        // nr: the cocktail, its name and lines may have changed
        CocktailGeloescht,        // nr: the cocktail that is gone
        EintragNeu,               // katalog, nr: a new group, ingredient, decoration or setup
        EintragUmbenannt,         // katalog, nr: same number, new name
        EintragZusammengefuehrt,  // katalog, nr: the source (gone), ziel: what it became
        EintragGeloescht,         // katalog, nr: the entry that is gone
        Vorrat,                   // ziel: the setup whose stock changed
        Mixliste,                 // ziel: the setup whose search rewrote the scratch tables
    };
    Art art = Art::CocktailGeaendert;
    kataloge::Katalog katalog = kataloge::Katalog::Zutaten;
    qint32 nr = 0;
    qint32 ziel = 0;

    bool IstKatalog() const {
        return art == Art::EintragNeu || art == Art::EintragUmbenannt ||
               art == Art::EintragZusammengefuehrt || art == Art::EintragGeloescht;
    }
    bool IstCocktail() const {
        return art == Art::CocktailNeu || art == Art::CocktailGeaendert || art == Art::CocktailGeloescht;
    }
};

// The one sender. Windows connect to Geaendert with themselves as context, so that a closed
// window is disconnected by Qt; handlers run at once, in the writer's call of Melden.
class Aenderungen final : public QObject {
    Q_OBJECT
public:
    static Aenderungen& Instanz();
    static void Melden(const Aenderung& aenderung);

signals:
    void Geaendert(const sammlung::Aenderung& aenderung);

private:
    Aenderungen() = default;
};

}  // namespace sammlung
