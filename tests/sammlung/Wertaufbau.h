/*
 * Turns the events of a JSON reader into a single QJsonValue. An opening object or list is pushed
 * onto offen_, a closing one is popped and handed as a finished value to the container beneath it.
 * A value that arrives while nothing is open becomes `wert`, the result.
 */
#pragma once

// Shared by the exchange tests and the fuzz target: what the strict reader hands over, built into
// a QJsonValue, to be compared with QJsonDocument's reading of the same text.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <string>
#include <vector>

#include "data/Variant.h"
#include "sammlung/AustauschJson.h"

class Wertaufbau final : public austausch::JsonEmpfaenger {
public:
    QJsonValue wert;

    void ObjektAnfang() override { offen_.push_back({false, {}, {}, {}}); }
    void Schluessel(const std::string& utf8) override {
        // Kept until the value arrives; a container opened in between has its own entry with its
        // own key.
        offen_.back().schluessel = austausch::Utf8Genau(utf8);
    }
    void ObjektEnde() override { schliessen(); }
    void ListeAnfang() override { offen_.push_back({true, {}, {}, {}}); }
    void ListeEnde() override { schliessen(); }
    void Text(const QString& text) override { dazu(text); }
    void Zahl(const db::Variant& zahl) override {
        // 9007199254740993 would lose its last digit as a double.
        dazu(zahl.typ() == db::Variant::Typ::Ganzzahl ? QJsonValue(zahl.toLongLong())
                                                      : QJsonValue(zahl.toDouble()));
    }
    void JaNein(bool ja) override { dazu(ja); }
    void Null() override { dazu(QJsonValue(QJsonValue::Null)); }

private:
    struct Offen {
        bool liste;
        QJsonArray werte;
        QJsonObject eintraege;
        QString schluessel;
    };
    std::vector<Offen> offen_;

    void schliessen() {
        // Off the stack first, or dazu() would put the container into itself.
        Offen o = std::move(offen_.back());
        offen_.pop_back();
        dazu(o.liste ? QJsonValue(o.werte) : QJsonValue(o.eintraege));
    }
    void dazu(const QJsonValue& v) {
        if (offen_.empty())
            wert = v;
        else if (offen_.back().liste)
            offen_.back().werte.append(v);
        else
            offen_.back().eintraege.insert(offen_.back().schluessel, v);
    }
};
