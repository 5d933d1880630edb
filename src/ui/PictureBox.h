#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

namespace ui {

// What one Print call drew: tests read the page from these instead of pixels.
struct Druckaufruf {
    QString text;
    double x = 0;  // twips, where the text was drawn
    double y = 0;
    double groesse = 0;  // points
    bool fett = false;
    bool operator==(const Druckaufruf&) const = default;
};

// A picture surface that prints text into an off-screen image, so it keeps its drawing
// (AutoRedraw). Positions and measures in twips; the image is taken at 96 dpi. The image grows
// with what is printed below the surface's lower edge; the surface then shows a part of that
// page, which the wheel, a scroll bar or the keys move: Tab reaches the surface, and the arrows,
// Page Up/Down, Home and End scroll it.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int links, int oben, int breite, int hoehe, qint32 backColor = 0x00FFFFFF);

    void Cls();  // clears the drawing, the print log and moves to the top left
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double twips) { x_ = twips; }
    void SetCurrentY(double twips) { y_ = twips; }
    int Width() const { return breite_; }  // outer width of the control, twips, as designed
    int Height() const { return hoehe_; }
    double TextWidth(const QString& text) const;  // current font; widest line for a text with breaks
    // How many leading characters of one line stay narrower than `verfuegbar` twips in the
    // current font, never splitting a surrogate pair: the count that trying one character more at
    // a time with TextWidth finds. `breiteDavon` gets their width.
    qsizetype PassendeZeichen(QStringView zeile, double verfuegbar, double& breiteDavon) const;
    double TextHeight(const QString& text) const;  // one line's height per line (also for "")
    double FontSize() const { return schrift_.pointSizeF(); }
    void SetFontSize(double punkte);
    bool FontBold() const { return schrift_.bold(); }
    void SetFontBold(bool fett);
    // Draws the text in black with its top left at CurrentX/CurrentY and logs the call (also
    // for ""), then moves to the start of the next line.
    void Print(const QString& text);

    const QVector<Druckaufruf>& Gedruckt() const { return gedruckt_; }
    // At least the page; rows below Seitenhoehe() are background.
    const QImage& Bild() const { return bild_; }

    // The page in pixels: the surface's height, or down to the lowest print when that is lower;
    // at most MaxSeitenhoehe (what is printed lower is logged, not drawn).
    int Seitenhoehe() const { return seitenhoehe_; }
    static constexpr int MaxSeitenhoehe = 32767;
    // The page row at the surface's top edge, 0 until the page is scrolled.
    int Ausschnitt() const { return ausschnitt_; }
    void SetzeAusschnitt(int zeile);  // held within the page

signals:
    void SeiteGeaendert();  // the page's length or the part shown changed

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    void Platz(double untenTwips);                 // the page reaches down to there
    double Zeilenbreite(QStringView zeile) const;  // pixels
    struct Teilbreiten;

    QImage bild_;
    QFont schrift_;
    QColor hintergrund_;
    double x_ = 0;
    double y_ = 0;
    int breite_;
    int hoehe_;
    int seitenhoehe_;
    int ausschnitt_ = 0;
    QVector<Druckaufruf> gedruckt_;
    // The widths of words and runs of blanks already measured, per font (size and weight).
    mutable QHash<QString, QHash<QString, qreal>> breiten_;
};

}  // namespace ui
