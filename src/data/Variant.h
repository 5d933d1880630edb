#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>

namespace db {

// A field value: Null, whole number, floating number, text or boolean.
// Conversions follow the habits of the forms' language: Null reads as "" in text context;
// a text that is not a number, or Null, fails with error 13 / 94 when a number is asked for.
class Variant {
public:
    enum class Typ { Null, Ganzzahl, Kommazahl, Text, Boolesch };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(int v) : typ_(Typ::Ganzzahl), ganz_(v) {}
    Variant(qint64 v) : typ_(Typ::Ganzzahl), ganz_(v) {}
    Variant(double v) : typ_(Typ::Kommazahl), komma_(v) {}
    Variant(bool v) : typ_(Typ::Boolesch), ganz_(v ? 1 : 0) {}
    Variant(const QString& v) : typ_(Typ::Text), text_(v) {}
    Variant(const char* v) : typ_(Typ::Text), text_(QString::fromUtf8(v)) {}

    Typ typ() const { return typ_; }
    bool IsNull() const { return typ_ == Typ::Null; }

    QString toString() const;  // Null gives ""; booleans "Wahr" / "Falsch"
    qint32 toInt() const;      // rounds a floating number; throws Fehler 13 (text) or 94 (Null)
    qint64 toLongLong() const;
    double toDouble() const;
    bool toBool() const;  // any non-zero number is true

    bool operator==(const Variant& other) const;

private:
    Typ typ_ = Typ::Null;
    qint64 ganz_ = 0;
    double komma_ = 0.0;
    QString text_;
};

}  // namespace db
