#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ui {

// The property store in which a composite control keeps its settings within its container's
// stored layout. Keys match without regard to case. A missing entry fails with 327, a value
// of the wrong kind with 13 (both as Fehler).
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name) const;
    void WriteProperty(const QString& name, const QVariant& wert);
    bool Enthaelt(const QString& name) const;
    QStringList Schluessel() const;  // in the order first written

    static qint32 AlsGanzzahl(const QVariant& wert);  // 13 unless a number (or numeric text)
    static QPixmap AlsBild(const QVariant& wert);     // 13 unless a picture (QPixmap/QImage)

private:
    QStringList reihenfolge_;
    QHash<QString, QVariant> werte_;  // key: upper-cased name
};

// A window's stored layout: one property store per named control. Pictures are kept as JPEG.
// The file format is JSON: {"controls": {"Name": {"key": value, ...}}}; pictures as
// {"jpeg": "<base64>"}.
class GespeichertesLayout {
public:
    static GespeichertesLayout Laden(const QString& pfad);  // Fehler if unreadable
    static GespeichertesLayout AusJson(const QByteArray& json);
    QByteArray AlsJson() const;

    bool Hat(const QString& steuerelement) const;
    PropertyBag Eigenschaften(const QString& steuerelement) const;  // empty bag when missing
    void Setze(const QString& steuerelement, const PropertyBag& eigenschaften);

private:
    QStringList namen_;
    QHash<QString, PropertyBag> bags_;
};

}  // namespace ui
