#pragma once

#include <QFile>
#include <QString>

#include "data/Datenbank.h"
#include "data/Transaktion.h"

// The state a crash leaves: the file and its journal as they stand in the middle of a write
// transaction that has begun to write into the file, copied as Cocktails.mdb into a folder of
// their own. The transaction deletes every ingredient and line and adds decorations; it is
// rolled back afterwards, so the original stays as it was. Empty when no journal showed.
inline QString AbgestuerzteKopie(db::Database& datenbank, const QString& zielordner) {
    const QString pfad = datenbank.Name();
    // A small cache makes the engine write changed pages before the commit, after the journal.
    datenbank.SqlAusfuehren(QStringLiteral("PRAGMA cache_size = 4"));
    db::Transaktion t(datenbank);
    datenbank.SqlAusfuehren(QStringLiteral("DELETE FROM zutatenliste; DELETE FROM zutaten"));
    for (int i = 0; i < 200; ++i)
        datenbank.Execute(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES (?, ?)"),
                          {QStringLiteral("Absturzdeko %1").arg(i), QString(1000, QLatin1Char('x'))});
    const QString journal = pfad + QStringLiteral("-journal");
    const QString kopie = zielordner + QStringLiteral("/Cocktails.mdb");
    if (!QFile::exists(journal) || !QFile::copy(pfad, kopie) ||
        !QFile::copy(journal, kopie + QStringLiteral("-journal")))
        return {};
    return kopie;
}
