// Any bytes as a window's stored layout. What is read must be written and read back without
// failing; without pictures (whose JPEG is encoded anew) the second text equals the first.
// Every entry read is also converted as a number and as a picture, as the controls do.
#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/Fehler.h"
#include "ui/PropertyBag.h"

namespace {

[[noreturn]] void verletzt(const char* was, const QByteArray& text) {
    std::fprintf(stderr, "fuzz_Layout: %s\n  written: %s\n", was, text.constData());
    std::abort();
}

void wandleUm(const QVariant& wert) {
    try {
        ui::PropertyBag::AlsGanzzahl(wert);
    } catch (const Fehler&) {
    }
    try {
        ui::PropertyBag::AlsBild(wert);
    } catch (const Fehler&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures need a GUI application; it lives as long as the process. It gets arguments of its
    // own: it would take away those it knows from the fuzzer's before the fuzzer reads them.
    static int anzahl = 1;
    static char name[] = "fuzz_Layout";
    static char* argumente[] = {name, nullptr};
    static QGuiApplication* anwendung = new QGuiApplication(anzahl, argumente);
    (void)anwendung;
    // Every broken picture would print a warning and slow the run down to the terminal's pace.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray eingabe(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    ui::GespeichertesLayout gelesen;
    try {
        gelesen = ui::GespeichertesLayout::AusJson(eingabe);
    } catch (const Fehler&) {
        return 0;  // refused as an invalid file format
    }
    const QByteArray geschrieben = gelesen.AlsJson();
    ui::GespeichertesLayout wieder;
    try {
        wieder = ui::GespeichertesLayout::AusJson(geschrieben);
    } catch (const Fehler&) {
        verletzt("a written layout cannot be read back", geschrieben);
    }
    if (!geschrieben.contains("\"jpeg\"") && wieder.AlsJson() != geschrieben)
        verletzt("written again, the layout differs", geschrieben);

    const QJsonObject steuerelemente =
        QJsonDocument::fromJson(geschrieben).object().value(QStringLiteral("controls")).toObject();
    for (auto element = steuerelemente.begin(); element != steuerelemente.end(); ++element) {
        if (!gelesen.Hat(element.key())) verletzt("a written control is missing", geschrieben);
        const ui::PropertyBag bag = gelesen.Eigenschaften(element.key());
        for (const QString& schluessel : bag.Schluessel()) wandleUm(bag.ReadProperty(schluessel));
    }
    return 0;
}
