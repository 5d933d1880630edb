#pragma once

// A small collection that is hard to carry out of the file and back: quotes, markup, umlauts,
// ß beside "ss", emoji, control characters, Null in every column that allows it, and links that
// point at rows which are gone, as other tools leave them behind. For the exchange format, the
// recipe cards and the homepage alike.
#include <QString>

#include "Testumgebung.h"

struct FeindlicheSammlung {
    // Numbers that no row has: a line's ingredient, a replacement, a decoration, a group, a stock.
    static constexpr int FehlendeZutat = 998;
    static constexpr int FehlendeVariation = 999;
    static constexpr int FehlendeDeko = 996;
    static constexpr int FehlendeGruppe = 995;
    static constexpr int FehlenderVorrat = 997;

    // The cocktails by name, in the order they were stored.
    static QString Skript() { return QStringLiteral("<script>alert('x')</script>"); }
    static QString Dame() { return QStringLiteral("Weiße \"Dame\" \U0001F942"); }
    static QString Leer() { return QStringLiteral("Leer"); }
    static QString Fuss() { return QStringLiteral("Fuß"); }
    static QString FUSS() { return QStringLiteral("FUSS"); }
    static QString Pfad() { return QStringLiteral("../../etc/passwd"); }

    int gSours = 0, gTiki = 0, gPfad = 0;
    int zStrasse = 0, zStrasseSs = 0, zZitrone = 0, zSteuer = 0, zSahne = 0;
    int dZeste = 0, dBild = 0;
    int cSkript = 0, cDame = 0, cLeer = 0, cFuss = 0, cFUSS = 0, cPfad = 0;
    int sZuhause = 0, sLeer = 0, sHausbar = 0;

    // Fills an empty database with the collection.
    explicit FeindlicheSammlung(TestDatenbank& t) {
        gSours = t.Gruppe(QStringLiteral("Sours & \"Klassiker\""));
        t.Sql(QStringLiteral("UPDATE cocktailgruppen SET beschreibung = ? WHERE nr = ?"),
              {QStringLiteral("Zitrone, Zucker – 'sauer'"), gSours});
        gTiki = t.Gruppe(QStringLiteral("<b>Tiki</b>"));
        t.Sql(QStringLiteral("UPDATE cocktailgruppen SET beschreibung = NULL WHERE nr = ?"), {gTiki});
        gPfad = t.Gruppe(QStringLiteral("Ärger/../Ümlaut\\"));

        zStrasse = t.Zutat(QStringLiteral("Straße-Gin"), true, true);
        t.Sql(QStringLiteral("UPDATE zutaten SET beschreibung = ? WHERE nr = ?"),
              {QStringLiteral("Wacholder \"London Dry\""), zStrasse});
        zStrasseSs = t.Zutat(QStringLiteral("Strasse-Gin"), false, true);
        t.Sql(QStringLiteral("UPDATE zutaten SET getränk = NULL WHERE nr = ?"), {zStrasseSs});
        zZitrone = t.Zutat(QStringLiteral("\U0001F34B Zitronensaft"), false, true);
        zSteuer = t.Zutat(QStringLiteral("Tab\tund\nUmbruch\x01\x1b\x7f"), true, false);
        zSahne = t.Zutat(QStringLiteral("Sahne"));
        t.Sql(QStringLiteral("UPDATE zutaten SET beschreibung = NULL, alkoholisch = NULL WHERE nr = ?"),
              {zSahne});

        dZeste = t.Deko(QStringLiteral("Zitronenzeste \U0001F34B"));
        dBild = t.Deko(QStringLiteral("<img src=x onerror=alert(1)>"));
        t.Sql(QStringLiteral("UPDATE deko SET beschreibung = NULL WHERE nr = ?"), {dBild});

        cSkript = t.Cocktail(Skript(), QStringLiteral("Süß & \"sauer\" <i>kursiv</i>"),
                             QStringLiteral("Schütteln.\nAbseihen &amp; servieren."), QStringLiteral("★★★★☆"),
                             QStringLiteral("O'Brien & Söhne, 1999"),
                             QStringLiteral("https://example.org/?a=1&b=<2>"));
        t.Zutatenzeile(cSkript, zStrasse, QStringLiteral("4 cl"), FehlendeVariation, QStringLiteral("2 cl"),
                       true, QStringLiteral("\"geschüttelt\""));
        t.Zutatenzeile(cSkript, zZitrone, QStringLiteral("2 cl"), 0, QString(), false);
        t.Zutatenzeile(cSkript, FehlendeZutat, QStringLiteral("1 Spritzer"));
        t.Dekozeile(cSkript, dZeste, QStringLiteral("in Spiralen"));
        t.Dekozeile(cSkript, FehlendeDeko, QStringLiteral("von früher"));
        t.Mitglied(gSours, cSkript);
        t.Mitglied(gTiki, cSkript);

        cDame = t.Cocktail(Dame(), db::Variant(), QStringLiteral("Zeile 1\r\nZeile\t2\x02\n\nZeile 4 \u00a0"),
                           db::Variant(), QStringLiteral("O'Brien"), db::Variant());
        // The same ingredient twice, the second line with Null wherever a line allows it.
        t.Zutatenzeile(cDame, zStrasseSs, QStringLiteral("3 cl"), zStrasse, QStringLiteral("3 cl"));
        t.Zutatenzeile(cDame, zStrasseSs, db::Variant(), zSteuer, db::Variant(), true, db::Variant());
        t.Sql(QStringLiteral("UPDATE zutatenliste SET pflicht = NULL WHERE cocktail = ? AND menge IS NULL"),
              {cDame});
        t.Zutatenzeile(cDame, zSahne, QStringLiteral("½ Tasse"), 0, QString(), true, QStringLiteral("ß"));
        t.Dekozeile(cDame, dBild, db::Variant());
        t.Dekozeile(cDame, dZeste, QString());
        t.Mitglied(gPfad, cDame);
        t.Mitglied(FehlendeGruppe, cDame);

        // Every column but the name Null, and no lines at all.
        cLeer = t.Cocktail(Leer(), db::Variant(), db::Variant(), db::Variant(), db::Variant(), db::Variant());

        // Distinct names for the program, one name for a file system that ignores case.
        cFuss = t.Cocktail(Fuss(), QStringLiteral("mit ß"));
        t.Zutatenzeile(cFuss, zZitrone, QStringLiteral("1 cl"));
        t.Mitglied(gSours, cFuss);
        cFUSS = t.Cocktail(FUSS(), QStringLiteral("mit SS"));
        t.Zutatenzeile(cFUSS, zStrasse, QStringLiteral("1 cl"));
        cPfad = t.Cocktail(Pfad(), QStringLiteral("kein Weg hinaus"));
        t.Zutatenzeile(cPfad, zSahne, QStringLiteral("1 cl"), zStrasseSs, QStringLiteral("2 cl"));
        t.Mitglied(gPfad, cPfad);

        sZuhause = t.Setup(QStringLiteral("Zuhause \"Bar\""));
        t.Vorrat(sZuhause, zStrasse);
        t.Vorrat(sZuhause, zZitrone);
        t.Vorrat(sZuhause, FehlenderVorrat);
        sLeer = t.Setup(QStringLiteral("leer"));
        t.Sql(QStringLiteral("UPDATE zutatensetup SET beschreibung = NULL WHERE nr = ?"), {sLeer});
        sHausbar = t.Setup(QStringLiteral("<Hausbar> & Co"));
        t.Vorrat(sHausbar, zSahne);
        t.Vorrat(sHausbar, zStrasseSs);
        t.Vorrat(sHausbar, zStrasse);
    }
};
