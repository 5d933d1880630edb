#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {
class PropertyBag;
}

// A push button whose whole appearance is two pictures: the normal one at rest, the pressed
// one while a mouse button is held down on it. A dotted frame shows the keyboard focus.
// The state lives in the surface (background colour, face) and in its three constituents.
class OrvoKnopf : public QWidget {
    Q_OBJECT
public:
    // A rectangle shape drawn with a dotted line in its border colour.
    class Shape : public QWidget {
    public:
        Shape(QWidget* parent, int links, int oben, int breite, int hoehe);
        qint32 BorderColor() const { return borderColor_; }
        void SetBorderColor(qint32 farbe);

    protected:
        void paintEvent(QPaintEvent* ereignis) override;

    private:
        qint32 borderColor_;
    };

    // An image control; here only a holder for a picture, never shown.
    class Image : public QWidget {
    public:
        Image(QWidget* parent, int links, int oben, int breite, int hoehe);
        const QPixmap& Picture() const { return picture_; }
        void SetPicture(const QPixmap& bild) { picture_ = bild; }

    private:
        QPixmap picture_;
    };

    OrvoKnopf(QWidget* parent, int links, int oben, int breite, int hoehe);

    qint32 BackColor() const { return backColor_; }
    void SetBackColor(qint32 farbe);
    qint32 FrameColor() const;
    void SetFrameColor(qint32 farbe);
    QPixmap Image1() const;
    void SetImage1(const QPixmap& bild);
    QPixmap Image2() const;
    void SetImage2(const QPixmap& bild);

    // The container's stored layout: loading traps its own errors, saving writes all four entries.
    void ReadProperties(const ui::PropertyBag& bag);
    void WriteProperties(ui::PropertyBag& bag) const;

    // What the surface shows right now: Bild1's picture, Bild2's, or none.
    const QPixmap& Gesicht() const { return gesicht_; }

    // Constituents; the container uses only the members above.
    Shape* const Rahmen;
    Image* const Bild2;
    Image* const Bild1;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void setzeGesicht(const QPixmap& bild);

    qint32 backColor_;
    QPixmap gesicht_;
    bool linksGedrueckt_ = false;  // a left press inside that may still become a click
};
