#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace ui {

// A font of the named face, falling back to the system's sans-serif face.
QFont Schrift(const QString& name, double punkte, bool fett);

// Design values of a window: caption, client area in twips, back colour, font.
struct Formentwurf {
    QString caption;
    int breite = 0;  // client area, twips
    int hoehe = 0;
    qint32 backColor = 0x00DFFFFF;
    QString schriftart = QStringLiteral("MS Sans Serif");
    double schriftgroesse = 9.75;
    bool fett = true;
    bool minimieren = false;  // a minimise box beside the close box
};

// A window with a fixed single border, no maximise box, a close box; a minimise box on request.
// Concrete windows derive from Formular<T>, which keeps their one instance.
class Form : public QWidget {
    Q_OBJECT
public:
    void Show();  // modeless; raises a window that is already shown
    // Runs the Unload handler, hides the window and forgets the instance; the object itself is
    // deleted with the next round of the event loop (or by AlleFormenVerwerfen).
    void Unload();
    void Move(int links, int oben);  // twips, screen coordinates of the window's frame

protected:
    explicit Form(const Formentwurf& entwurf);
    ~Form() override;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* ereignis) override;  // the close box: Unload through the dispatcher

private:
    template <class T>
    friend class Formular;
    friend void AlleFormenVerwerfen();
    void laden();                      // runs Form_Load
    std::function<void()> vergessen_;  // clears the instance slot of Formular<T>
    bool entladen_ = false;
};

// Destroys every loaded window at once without running any handler (end of program, tests).
void AlleFormenVerwerfen();
void registriereForm(Form* form);

// Exactly one instance per window class, reached by name from anywhere: the first reference
// creates and loads it, after Unload the next reference loads it anew with its design values.
template <class T>
class Formular : public Form {
public:
    static T& Instanz() {
        if (!instanz_) {
            instanz_ = new T();  // owned by the form registry
            registriereForm(instanz_);
            instanz_->vergessen_ = [] { instanz_ = nullptr; };
            instanz_->laden();
        }
        return *instanz_;
    }
    static bool IstGeladen() { return instanz_ != nullptr; }

protected:
    using Form::Form;

private:
    static inline T* instanz_ = nullptr;
};

}  // namespace ui
