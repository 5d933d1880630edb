#include "ui/Steuerelemente.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "ui/Twips.h"

namespace ui {

namespace {

// The character code a key press delivers, 0 for keys that deliver none (arrows, Tab, Delete).
int Zeichencode(const QKeyEvent* taste) {
    switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return 0;
        default:
            break;
    }
    const QString text = taste->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace

void SetzeGeometrie(QWidget* widget, int links, int oben, int breite, int hoehe) {
    widget->setGeometry(rechteck(links, oben, breite, hoehe));
}

// ---------------------------------------------------------------------------------------------

Label::Label(QWidget* parent, int links, int oben, int breite, int hoehe, const QString& caption)
    : QLabel(caption, parent) {
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    SetzeGeometrie(this, links, oben, breite, hoehe);
    entwurfsbreite_ = width();
    breiteAnpassen();
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    breiteAnpassen();
}

// The fallback face may be wider than the one the window was laid out for: a one-line label
// grows to the right rather than cut its caption off.
void Label::breiteAnpassen() {
    const QFontMetrics masse = fontMetrics();
    if (height() >= 2 * masse.lineSpacing() || text().contains(u'\n')) return;
    const int noetig = masse.horizontalAdvance(text()) + 2 * margin() + 2;
    resize(std::max(entwurfsbreite_, noetig), height());
}

void Label::mouseReleaseEvent(QMouseEvent* ereignis) {
    QLabel::mouseReleaseEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint())) emit Click();
}

// ---------------------------------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, int links, int oben, int breite, int hoehe,
                             const QString& caption)
    : QPushButton(caption, parent) {
    // Enter on the focused button clicks it, as Space does, also outside dialogs.
    setAutoDefault(true);
    SetzeGeometrie(this, links, oben, breite, hoehe);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

// ---------------------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent, int links, int oben, int breite, int hoehe, bool multiLine)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (multiLine) {
        plain_ = new QPlainTextEdit(this);
        plain_->setTabChangesFocus(true);
        layout->addWidget(plain_);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            if (maxLength_ > 0 && plain_->toPlainText().size() > maxLength_) {
                const QSignalBlocker sperre(plain_);
                plain_->setPlainText(plain_->toPlainText().left(maxLength_));
                plain_->moveCursor(QTextCursor::End);
            }
            emit Change();
        });
    } else {
        zeile_ = new QLineEdit(this);
        layout->addWidget(zeile_);
        connect(zeile_, &QLineEdit::textChanged, this, &TextBox::Change);
    }
    Eingabefeld()->installEventFilter(this);
    setFocusProxy(Eingabefeld());
    setFocusPolicy(Qt::StrongFocus);
    SetzeGeometrie(this, links, oben, breite, hoehe);
}

QWidget* TextBox::Eingabefeld() const {
    if (plain_) return plain_;
    return zeile_;
}

QString TextBox::Text() const { return plain_ ? plain_->toPlainText() : zeile_->text(); }

void TextBox::SetText(const QString& text) {
    if (plain_) {
        QString zeilen = text;
        zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain_->setPlainText(zeilen);
    } else {
        zeile_->setText(text);
    }
}

void TextBox::SetMaxLength(int zeichen) {
    if (zeichen < 0) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    maxLength_ = zeichen;
    if (zeile_) {
        zeile_->setMaxLength(zeichen == 0 ? 32767 : zeichen);
    } else if (zeichen > 0 && plain_->toPlainText().size() > zeichen) {
        plain_->setPlainText(plain_->toPlainText().left(zeichen));
    }
}

bool TextBox::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != Eingabefeld() || ereignis->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    const int code = Zeichencode(taste);
    if (code == 0) return false;
    int keyAscii = code;
    emit KeyPress(keyAscii);
    if (keyAscii == 0) return true;
    if (keyAscii == code) return false;
    // The handler put another character in place of the typed one.
    const QString ersatz = keyAscii == 13 ? QStringLiteral("\n") : QString(QChar(keyAscii));
    if (plain_) {
        plain_->insertPlainText(ersatz);
    } else if (keyAscii != 13) {
        zeile_->insert(ersatz);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The drop-down opens below the box with its visible rows, as a list, not as a menu laid over
// the box: a menu-style popup (the default of several styles) is made as tall and as wide as all
// its entries, so Qt measures every one of them each time it opens, which takes long in a list
// of many thousand names; and it would ignore the number of visible rows.
class AufklappStil final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* antwort) const override {
        if (hinweis == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent, int links, int oben, int breite, int hoehe, int style)
    : QComboBox(parent), modell_(new QStringListModel(this)), style_(style) {
    // Plain texts in a list: lighter than an item object per entry. Its items could be edited
    // in place; the drop-down never lets that happen.
    setModel(modell_);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (style_ != 2) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // No completion while typing: the user writes exactly what he types.
        setCompleter(nullptr);
        // Typing over a chosen item leaves no item chosen.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            if (currentIndex() >= 0 && itemText(currentIndex()) != text) {
                const int cursor = lineEdit()->cursorPosition();
                setCurrentIndex(-1);
                lineEdit()->setText(text);
                lineEdit()->setCursorPosition(cursor);
            }
        });
    }
    setMaxVisibleItems(8);
    // Every item is one line in the same font: the drop-down need not measure each of them
    // before it opens, which takes long in a list of many thousand names.
    if (auto* liste = qobject_cast<QListView*>(view())) liste->setUniformItemSizes(true);
    // Without a base the proxy follows the application's style; the box owns it.
    auto* stil = new AufklappStil();
    stil->setParent(this);
    setStyle(stil);
    // The list was made under the application's style, whose menu-like drop-down scrolls without
    // a bar; the list below the box shows one when it holds more than its visible rows.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetzeGeometrie(this, links, oben, breite, hoehe);
    connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::Clear() {
    clear();
    if (isEditable()) clearEditText();
}

void ComboBox::AddItem(const QString& eintrag) { AddItems(QStringList{eintrag}); }

void ComboBox::AddItems(const QStringList& eintraege) {
    if (eintraege.isEmpty()) return;
    const int vorher = currentIndex();
    const QString getippt = isEditable() ? currentText() : QString();
    if (eintraege.size() == 1) {
        addItem(eintraege.front());
    } else {
        // One new list instead of a row inserted and set per item; the reset leaves no choice
        // and an empty edit field, so both are put back as they were. An empty box takes the
        // given list itself (shared, not copied); a longer one is made exactly as long as needed.
        if (modell_->rowCount() == 0) {
            modell_->setStringList(eintraege);
        } else {
            QStringList alle;
            alle.reserve(modell_->rowCount() + eintraege.size());
            alle += modell_->stringList();
            alle += eintraege;
            modell_->setStringList(alle);
        }
        setCurrentIndex(vorher);
        if (isEditable() && vorher < 0) setEditText(getippt);
        return;
    }
    // Qt chooses the first item of a list that was empty; here nothing is chosen until asked,
    // and what stands in an editable box stays.
    if (vorher < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(getippt);
    }
}

QString ComboBox::Text() const {
    if (isEditable()) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::SetText(const QString& text) {
    if (!isEditable()) {
        // A list-only box takes a text only as the choice of the item that reads so.
        const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0) throw Fehler::Aus(fehlernummer::Schreibgeschuetzt, {QStringLiteral("Text")});
        SetListIndex(index);
        return;
    }
    // The item that reads exactly so becomes the choice (without a Click), any other text none.
    const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    setEditText(text);
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    const int vorher = currentIndex();
    setCurrentIndex(index);
    if (index >= 0 || vorher != index) emit Click();
}

void ComboBox::keyPressEvent(QKeyEvent* ereignis) {
    const int code = Zeichencode(ereignis);
    if (code != 0) {
        int keyAscii = code;
        emit KeyPress(keyAscii);
        if (keyAscii == 0) return;
    }
    QComboBox::keyPressEvent(ereignis);
}

// ---------------------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, int links, int oben, int breite, int hoehe, bool sorted)
    : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetzeGeometrie(this, links, oben, breite, hoehe);
    connect(this, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (!imCode_ && zeile >= 0) emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::Clear() {
    imCode_ = true;
    clear();
    imCode_ = false;
    wartend_.clear();
}

void ListBox::AddItem(const QString& eintrag) {
    if (!sorted_) {
        imCode_ = true;
        addItem(eintrag);
        imCode_ = false;
        return;
    }
    // The view is brought up to date before it is next drawn, also when nothing reads the list.
    if (wartend_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { einordnen(); }, Qt::QueuedConnection);
    wartend_.append(eintrag);
}

void ListBox::einordnen() const {
    if (wartend_.isEmpty()) return;
    auto* liste = const_cast<ListBox*>(this);
    liste->imCode_ = true;
    // A few entries into a long list: each in its place, found by comparing texts, is cheaper
    // than building the list anew. Equal texts go behind the equal ones shown already.
    if (wartend_.size() * 8 < count()) {
        // Taken out first: an insertion may move the choice, and whatever that raises may read
        // the list again.
        const QStringList neu = std::exchange(wartend_, QStringList());
        for (const QString& text : neu) {
            int unten = 0;
            int oben = count();
            while (unten < oben) {
                const int mitte = unten + (oben - unten) / 2;
                if (db::Textvergleich(text, item(mitte)->text()) < 0)
                    oben = mitte;
                else
                    unten = mitte + 1;
            }
            liste->insertItem(unten, text);
        }
        liste->imCode_ = false;
        return;
    }

    // Many: one sort by keys of all texts, the shown ones first so that equal texts keep the
    // order they came in. The keys are as large as the texts and are dropped once sorted.
    const int gewaehlt = currentRow();
    const int alt = count();
    QStringList texte;
    texte.reserve(alt + wartend_.size());
    for (int i = 0; i < alt; ++i) texte.append(item(i)->text());
    texte += wartend_;
    wartend_ = QStringList();
    struct Eintrag {
        QCollatorSortKey schluessel;
        int stelle;
    };
    std::vector<Eintrag> eintraege;
    eintraege.reserve(static_cast<size_t>(texte.size()));
    for (int i = 0; i < texte.size(); ++i) eintraege.push_back({db::Sortierschluessel(texte.at(i)), i});
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        return a.schluessel.compare(b.schluessel) < 0;
    });
    QStringList sortiert;
    sortiert.reserve(texte.size());
    int neuGewaehlt = -1;
    for (const Eintrag& e : eintraege) {
        if (e.stelle == gewaehlt) neuGewaehlt = static_cast<int>(sortiert.size());
        sortiert.append(std::move(texte[e.stelle]));
    }
    std::vector<Eintrag>().swap(eintraege);
    texte = QStringList();
    liste->clear();
    liste->addItems(sortiert);
    if (neuGewaehlt >= 0) liste->setCurrentRow(neuGewaehlt);
    liste->imCode_ = false;
}

void ListBox::RemoveItem(int index) {
    einordnen();
    if (index < 0 || index >= count()) throw Fehler::Aus(fehlernummer::UngueltigesArgument);
    const bool gewaehlt = index == currentRow();
    imCode_ = true;
    const std::unique_ptr<QListWidgetItem> weg(takeItem(index));
    // Qt would choose the neighbour; a second "Entfernen" must not take a line nobody chose.
    if (gewaehlt) {
        setCurrentRow(-1);
        clearSelection();
    }
    imCode_ = false;
}

QString ListBox::List(int index) const {
    einordnen();
    const QListWidgetItem* eintrag = item(index);
    return eintrag ? eintrag->text() : QString();
}

int ListBox::ListIndex() const {
    einordnen();
    return currentRow();
}

int ListBox::ListCount() const {
    einordnen();
    return count();
}

void ListBox::SetListIndex(int index) {
    einordnen();
    if (index < -1 || index >= count()) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    imCode_ = true;
    setCurrentRow(index);
    if (index < 0) clearSelection();
    imCode_ = false;
    emit Click();
}

QString ListBox::Text() const { return List(ListIndex()); }

// ---------------------------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, int links, int oben, int breite, int hoehe, const QString& caption)
    : QCheckBox(caption, parent) {
    SetzeGeometrie(this, links, oben, breite, hoehe);
    connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

// The whole rectangle answers a click, also the part right of a short caption: the windows lay
// their boxes out wider than the caption, and a user clicks where the box appears to be.
bool CheckBox::hitButton(const QPoint& stelle) const { return rect().contains(stelle); }

// ---------------------------------------------------------------------------------------------

namespace {

// The fixed row as the table's column header: a header stays in place above the rows that
// scroll. It is as high as a row and, like the fixed cells, neither sorts, selects nor resizes.
class Kopfzeile final : public QHeaderView {
public:
    explicit Kopfzeile(QTableView* tabelle) : QHeaderView(Qt::Horizontal, tabelle), tabelle_(tabelle) {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Right of the last column the band goes on like the lines below; a header would fill it
        // in the window's colour.
        QPalette farben = tabelle->palette();
        farben.setColor(QPalette::Window, farben.color(QPalette::Base));
        setPalette(farben);
    }
    QSize sizeHint() const override {
        return {QHeaderView::sizeHint().width(), tabelle_->verticalHeader()->defaultSectionSize()};
    }

private:
    QTableView* tabelle_;
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent, int links, int oben, int breite, int hoehe, int rows, int cols)
    : QTableWidget(rows, cols, parent) {
    // Row 0 stays in the table, hidden, with its texts; the header shows them.
    setHorizontalHeader(new Kopfzeile(this));
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->hide();
    setCornerButtonEnabled(false);
    horizontalHeader()->setDefaultSectionSize(px(960));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab steps from control to control, as in the rest of the window; stepping through every
    // cell would take dozens of presses to get past a grid.
    setTabKeyNavigation(false);
    SetzeGeometrie(this, links, oben, breite, hoehe);
    // The first cell beyond the fixed row and column is current, as in a fresh grid.
    row_ = rows > 1 ? 1 : 0;
    col_ = cols > 1 ? 1 : 0;
    fixierteZellen();
    aktuelleZelleZeigen();

    connect(this, &QTableWidget::cellClicked, this, [this](int zeile, int spalte) {
        if (zeile >= 1 && spalte >= 1) {
            row_ = zeile;
            col_ = spalte;
        }
        emit Click();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int zeile, int spalte) {
        // Keys move the current cell as well; the fixed cells are never current.
        if (!imCode_ && zeile >= 1 && spalte >= 1) {
            row_ = zeile;
            col_ = spalte;
        }
    });
}

QTableWidgetItem* FlexGrid::zelle(int row, int col) {
    QTableWidgetItem* eintrag = item(row, col);
    if (!eintrag) {
        setItem(row, col, new QTableWidgetItem());  // the table owns its items
        eintrag = item(row, col);
        if (row == 0 || col == 0) {
            eintrag->setFlags(Qt::ItemIsEnabled);
            eintrag->setBackground(palette().button());
            eintrag->setForeground(palette().buttonText());
        } else {
            eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    return eintrag;
}

void FlexGrid::fixierteZellen() {
    if (rowCount() > 0) {
        setRowHidden(0, true);
        for (int spalte = 0; spalte < columnCount(); ++spalte) {
            zelle(0, spalte);
            // Without an item of its own a column's header would show its number.
            if (!horizontalHeaderItem(spalte)) setHorizontalHeaderItem(spalte, new QTableWidgetItem());
        }
    }
    for (int zeile = 1; zeile < rowCount(); ++zeile)
        if (columnCount() > 0) zelle(zeile, 0);
}

bool FlexGrid::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != horizontalHeader()->viewport()) return QTableWidget::eventFilter(objekt, ereignis);
    // A click into the fixed row is a Click of the grid as in any cell; no fixed cell becomes
    // current.
    const auto typ = ereignis->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonRelease &&
        typ != QEvent::MouseButtonDblClick)
        return QTableWidget::eventFilter(objekt, ereignis);
    const auto* maus = static_cast<QMouseEvent*>(ereignis);
    if (maus->button() == Qt::LeftButton) {
        if (typ == QEvent::MouseButtonPress)
            setFocus(Qt::MouseFocusReason);
        else if (typ == QEvent::MouseButtonDblClick)
            emit DblClick();
        else if (horizontalHeader()->viewport()->rect().contains(maus->position().toPoint()))
            emit Click();
    }
    return QTableWidget::eventFilter(objekt, ereignis);
}

void FlexGrid::aktuelleZelleZeigen() {
    imCode_ = true;
    if (row_ >= 1 && col_ >= 1 && row_ < rowCount() && col_ < columnCount())
        setCurrentCell(row_, col_);
    else
        setCurrentCell(-1, -1);
    imCode_ = false;
}

void FlexGrid::SetRows(int rows) {
    if (rows < 1) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    imCode_ = true;
    setRowCount(rows);
    imCode_ = false;
    if (row_ >= rows) row_ = rows - 1;
    fixierteZellen();
    aktuelleZelleZeigen();
}

void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    row_ = row;
    aktuelleZelleZeigen();
}

void FlexGrid::SetCol(int col) {
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    col_ = col;
    aktuelleZelleZeigen();
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    const QTableWidgetItem* eintrag = item(row, col);
    return eintrag ? eintrag->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    QTableWidgetItem* eintrag = zelle(row, col);
    eintrag->setText(text);
    eintrag->setData(Qt::UserRole, QVariant());
    if (row == 0) horizontalHeaderItem(col)->setText(text);
}

qint32 FlexGrid::ZellenNr(int row, int col) const {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    const QTableWidgetItem* eintrag = item(row, col);
    return eintrag ? eintrag->data(Qt::UserRole).toInt() : 0;
}

void FlexGrid::SetzeZellenNr(int row, int col, qint32 nr) {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    zelle(row, col)->setData(Qt::UserRole, nr == 0 ? QVariant() : QVariant(nr));
}

void FlexGrid::RemoveItem(int row) {
    if (row < 0 || row >= rowCount()) throw Fehler::Aus(fehlernummer::UngueltigerZeilenwert);
    if (row == 0) throw Fehler::Aus(fehlernummer::ZeileNichtEntfernbar, {QStringLiteral("fixierte")});
    if (rowCount() <= 2)
        throw Fehler::Aus(fehlernummer::ZeileNichtEntfernbar, {QStringLiteral("letzte nicht fixierte")});
    imCode_ = true;
    removeRow(row);
    imCode_ = false;
    if (row_ >= rowCount()) row_ = rowCount() - 1;
    aktuelleZelleZeigen();
}

void FlexGrid::SetColWidth(int col, int twipsBreite) {
    if (col < 0 || col >= columnCount()) throw Fehler::Aus(fehlernummer::UngueltigerSpaltenwert);
    setColumnWidth(col, px(twipsBreite));
}

}  // namespace ui
