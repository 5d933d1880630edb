#pragma once

// Thin wrappers over Qt widgets with the members the windows use. Every constructor takes the
// parent and the position and size in twips, the unit every window is laid out in.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QWidget>

namespace ui {

void SetzeGeometrie(QWidget* widget, int links, int oben, int breite, int hoehe);

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, int links, int oben, int breite, int hoehe, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    void breiteAnpassen();
    int entwurfsbreite_;
};

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, int links, int oben, int breite, int hoehe, const QString& caption);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
signals:
    void Click();  // also raised by Enter / Space while the button has the focus
};

// Single-line (QLineEdit) or MultiLine (QPlainTextEdit, Enter makes a new line).
class TextBox : public QWidget {
    Q_OBJECT
public:
    TextBox(QWidget* parent, int links, int oben, int breite, int hoehe, bool multiLine = false);
    QString Text() const;
    void SetText(const QString& text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int zeichen);  // 0: no limit
    // MultiLine text keeps Qt's line breaks ("\n"); SetText also takes "\r\n".
    bool MultiLine() const { return plain_ != nullptr; }
    QWidget* Eingabefeld() const;
signals:
    // The character code of a typed key, 13 for Enter; a handler may set it to 0 to swallow it.
    void KeyPress(int& keyAscii);
    void Change();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QLineEdit* zeile_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int maxLength_ = 0;
};

// Style 2 (list only) by default; Style 0 lets the user type as well.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    ComboBox(QWidget* parent, int links, int oben, int breite, int hoehe, int style = 2);
    void Clear();  // also empties Text
    void AddItem(const QString& eintrag);
    // As AddItem for each, in their order, in one go.
    void AddItems(const QStringList& eintraege);
    QString Text() const;
    // Style 0: any text; the item that reads exactly so becomes ListIndex. Style 2: chooses the
    // item of that text (with Click), Fehler 383 when there is none.
    void SetText(const QString& text);
    int ListIndex() const { return currentIndex(); }
    // Raises Click for every valid index, also the one already chosen; -1 only when it changes
    // something. Out of range: Fehler 380.
    void SetListIndex(int index);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int Style() const { return style_; }
signals:
    void Click();
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QStringListModel* modell_;
    int style_;
};

// A sorted list keeps the program's text order (the same as ORDER BY). It puts the entries added
// since it was last read in their places in one go, so that filling it costs no more per entry
// however long it grows.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(QWidget* parent, int links, int oben, int breite, int hoehe, bool sorted = false);
    void Clear();
    void AddItem(const QString& eintrag);
    void RemoveItem(int index);  // the chosen entry removed leaves none chosen
    QString List(int index) const;
    int ListIndex() const;
    void SetListIndex(int index);  // raises Click
    int ListCount() const;
    bool Sorted() const { return sorted_; }
    QString Text() const;  // the chosen item's text, or ""
signals:
    void Click();  // the user chose an item (mouse or keys), or SetListIndex
    void DblClick();

private:
    void einordnen() const;
    bool sorted_;
    bool imCode_ = false;          // list changes made in code raise no Click of their own
    mutable QStringList wartend_;  // added, not yet in their places
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, int links, int oben, int breite, int hoehe, const QString& caption);
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int wert) { setChecked(wert != 0); }
    QString Caption() const { return text(); }
signals:
    void Click();  // user click or a change of Value in code

protected:
    bool hitButton(const QPoint& stelle) const override;
};

// The grid control: row 0 a fixed header row that stays in place while the rows below it
// scroll; setting Rows adds or drops rows at the end. Tab leaves the grid for the next control;
// the arrow keys move inside it.
// A cell may carry the number of the catalogue entry its text names (0: none, a text as typed);
// setting a cell's text drops its number, and a removed row takes its numbers along.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    FlexGrid(QWidget* parent, int links, int oben, int breite, int hoehe, int rows, int cols);
    int Rows() const { return rowCount(); }
    void SetRows(int rows);
    int Cols() const { return columnCount(); }
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    QString Text() const;  // the current cell (Row, Col)
    void SetText(const QString& text);
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    qint32 ZellenNr(int row, int col) const;
    void SetzeZellenNr(int row, int col, qint32 nr);
    void RemoveItem(int row);
    void SetColWidth(int col, int twipsBreite);
signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void fixierteZellen();  // row 0 and column 0 drawn as headers, not selectable
    void aktuelleZelleZeigen();
    QTableWidgetItem* zelle(int row, int col);
    int row_ = 0;
    int col_ = 0;
    bool imCode_ = false;
};

}  // namespace ui
