/*
 * Finds the password for opening a database file. A value from the environment is taken first,
 * without looking at the file; otherwise the first bytes of the file decide whether the user is
 * asked. Cancelling the prompt becomes an exception, so an empty result never stands for a cancel.
 */
#include "start/Passwortdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include "data/Fehler.h"
#include "data/Prozessschutz.h"
#include "ui/MsgBox.h"

namespace HauptModul {

bool DateiIstVerschluesselt(const QString& dateipfad) {
    // Only a regular file is read: opening a pipe would wait for a writer.
    if (!QFileInfo(dateipfad).isFile()) return false;
    QFile datei(dateipfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    // An empty file counts as plain, but one of 1 to 15 bytes differs from the 16-byte header and
    // counts as encrypted. The explicit length keeps the header's closing zero byte in the
    // comparison.
    const QByteArray kopf = datei.read(16);
    return !kopf.isEmpty() && kopf != QByteArray("SQLite format 3\0", 16);
}

QString PasswortAusEinstellung(const QString& dateipfad) {
    // The file is opened once: the caller's copy is the only one left.
    if (const std::optional<QString> umgebung = db::Umgebungskennwort()) {
        const QString kennwort = *umgebung;
        db::UmgebungskennwortVergessen();
        return kennwort;
    }
    // A missing or unreadable file also ends here, without a prompt.
    if (!DateiIstVerschluesselt(dateipfad)) return QString();
    QString passwort;
    if (!PasswortErfragen(dateipfad, passwort))
        throw Fehler(fehlernummer::FalschesKennwort,
                     QStringLiteral("Ohne Kennwort kann die Datenbank nicht geöffnet werden."));
    return passwort;
}

bool PasswortErfragen(const QString& dateipfad, QString& passwort) {
    QInputDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(ui::Anwendungstitel));
    dialog.setLabelText(QStringLiteral("Bitte geben Sie das Kennwort der Datenbank „%1“ ein:")
                            .arg(QFileInfo(dateipfad).fileName()));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setMinimumWidth(360);
    dialog.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Written only after OK, possibly with an empty text; on cancel the caller's string stays
    // unchanged.
    passwort = dialog.textValue();
    return true;
}

}  // namespace HauptModul
