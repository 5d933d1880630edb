#include "data/Dateipruefung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <iterator>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"

namespace db {

namespace {

qint64 Zahl(Database& datenbank, const char* pragma) {
    return datenbank.OpenRecordset(QString::fromLatin1(pragma)).Fields(0).Value().toLongLong();
}

// The first 20 bytes of a plain file's header; empty for an encrypted file (whose header is
// encrypted with the first page) and for what is not a regular file or is shorter. Only a regular
// file is read: opening a pipe would wait for a writer.
QByteArray klarerKopf(const QString& pfad) {
    if (!QFileInfo(pfad).isFile()) return {};
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    const QByteArray kopf = datei.read(20);
    if (kopf.size() < 20 || !kopf.startsWith(QByteArray("SQLite format 3\0", 16))) return {};
    return kopf;
}

QString Bericht(const Fehler& f) {
    return QStringLiteral("Nummer: %1 %2").arg(f.Nummer()).arg(f.Beschreibung());
}

struct Nebendatei {
    const char* endung;
    const char* rolle;
};
constexpr Nebendatei nebendateien[] = {
    {"-journal", "das Journal einer unvollendeten Änderung"},
    {"-wal", "ihr Write-Ahead-Log"},
    {"-shm", "den gemeinsamen Speicher ihres Write-Ahead-Logs"},
};

// What the engine leaves under each name: nothing yet (an empty file), a header of its own (or
// the first bytes of one, while it is being written), or a header it has zeroed to mark the
// change as done.
bool VonDerEngine(const QString& pfad, const char* endung) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return true;  // the engine could not read it either
    const QByteArray kopf = datei.read(8);
    if (kopf.count('\0') == kopf.size()) return true;
    const auto beginntMit = [&](const char* hex) {
        const QByteArray muster = QByteArray::fromHex(hex);
        return kopf.startsWith(muster) || muster.startsWith(kopf);
    };
    if (std::strcmp(endung, "-journal") == 0) return beginntMit("d9d505f920a163d7");
    if (std::strcmp(endung, "-wal") == 0) return beginntMit("377f0682") || beginntMit("377f0683");
    // The shared memory begins with the version of its index, in the machine's byte order.
    constexpr quint32 indexversion = 3007000;
    return beginntMit(QByteArray(reinterpret_cast<const char*>(&indexversion), sizeof indexversion).toHex());
}

}  // namespace

QString Laengenbefund(Database& datenbank) {
    const QString pfad = datenbank.Name();
    const qint64 seitengroesse = Zahl(datenbank, "PRAGMA page_size");
    const qint64 seiten = Zahl(datenbank, "PRAGMA page_count");
    const qint64 laenge = QFileInfo(pfad).size();
    const bool mitLog = QFileInfo::exists(pfad + QStringLiteral("-wal"));
    if (seitengroesse > 0 && laenge % seitengroesse == 0 && (mitLog || laenge >= seiten * seitengroesse))
        return {};
    return QStringLiteral(
               "Dateilänge: %1 Bytes passen nicht zu %2 Seiten zu %3 Bytes; die Datei ist "
               "abgeschnitten oder verändert.")
        .arg(laenge)
        .arg(seiten)
        .arg(seitengroesse);
}

QString Kopfbefund(const QString& pfad) {
    const QByteArray kopf = klarerKopf(pfad);
    if (kopf.isEmpty()) return {};
    const auto bekannt = [](char version) { return version == 1 || version == 2; };
    if (bekannt(kopf[18]) && bekannt(kopf[19])) return {};
    return QStringLiteral(
               "Dateikopf: Schreibversion %1, Leseversion %2; die Datenbank kennt nur die Versionen 1 und 2. "
               "Die Datei ist verändert oder stammt von einem anderen Programm.")
        .arg(static_cast<unsigned char>(kopf[18]))
        .arg(static_cast<unsigned char>(kopf[19]));
}

QString Schadensbefund(Database& datenbank) {
    const bool klar = !klarerKopf(datenbank.Name()).isEmpty();
    const QString ergebnis =
        klar ? datenbank.Integritaetspruefung()
             : datenbank.OpenRecordset(QStringLiteral("PRAGMA quick_check")).Fields(0).Value().toString();
    if (ergebnis == QLatin1String("ok")) return {};
    // The engine's own lines are English and technical; the full check lists them.
    return QStringLiteral(
        "Die Prüfung der Datenbank hat Fehler gefunden; "
        "„mixothek-db pruefen“ nennt sie einzeln.");
}

QStringList Pruefbefunde(Database& datenbank) {
    QStringList befunde;
    try {
        befunde << SchemaAbweichungen(datenbank);
        if (const QString laenge = Laengenbefund(datenbank); !laenge.isEmpty()) befunde << laenge;
        if (const QString kopf = Kopfbefund(datenbank.Name()); !kopf.isEmpty()) befunde << kopf;
        const QString integritaet = datenbank.Integritaetspruefung();
        if (integritaet != QLatin1String("ok"))
            befunde << QStringLiteral("Integrität: ") + integritaet.section(QLatin1Char('\n'), 0, 9);
        for (const QString& tabelle : datenbank.Tabellennamen())
            datenbank.OpenRecordset(QStringLiteral("SELECT * FROM ") + Zitiert(tabelle)).Close();
    } catch (const Fehler& f) {
        befunde << Bericht(f);
    }
    return befunde;
}

QStringList Nebendateien(const QString& datei) {
    const QFileInfo info(datei);
    QStringList basen{info.absoluteFilePath()};
    if (const QString echt = info.canonicalFilePath(); !echt.isEmpty() && !basen.contains(echt))
        basen << echt;
    QStringList namen;
    for (const QString& basis : basen)
        for (const Nebendatei& n : nebendateien) namen << basis + QLatin1String(n.endung);
    return namen;
}

void NebendateienPruefen(const QString& datei) {
    const QStringList namen = Nebendateien(datei);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const Nebendatei& n = nebendateien[i % std::size(nebendateien)];
        const QFileInfo info(namen[i]);
        QString was;
        if (info.isSymLink())
            was = QStringLiteral("eine Verknüpfung auf „%1“")
                      .arg(QDir::toNativeSeparators(info.symLinkTarget()));
        else if (!info.exists())
            continue;
        else if (info.isDir())
            was = QStringLiteral("ein Ordner");
        else if (!info.isFile())
            was = QStringLiteral("eine Pipe oder ein Gerät");
        else if (!VonDerEngine(namen[i], n.endung))
            was = QStringLiteral(
                "eine Datei, die nicht von der Datenbank stammt (etwa eine Sicherung oder ein "
                "Export)");
        else
            continue;
        throw Fehler::Aus(fehlernummer::FremdeNebendatei,
                          {QDir::toNativeSeparators(namen[i]), was, QString::fromUtf8(n.rolle)});
    }
}

}  // namespace db
