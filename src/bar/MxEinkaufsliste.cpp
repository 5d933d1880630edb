/*
 * Shows what one bar setup lacks, in two trees: ingredients to buy with the cocktails each would
 * unlock, and cocktails that lack one or two ingredients. Start stores the setup's name, then
 * InitListe computes the list from the database and rebuilds both trees. A change notice triggers
 * the same rebuild. Double-clicking a row marked as a cocktail opens it in the recipe window.
 */
#include "bar/MxEinkaufsliste.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "recipes/MxRezepte.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Einkaufsliste.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

namespace {

// Items whose first column names a cocktail carry this mark: a double-click opens its recipe.
constexpr int IstCocktail = Qt::UserRole + 1;

// The parent widget owns the tree. Uniform row heights spare Qt measuring each row, so every row
// must stay equally tall.
QTreeWidget* Baum(QWidget* eltern, int links, int oben, int breite, int hoehe, const QStringList& spalten) {
    auto* baum = new QTreeWidget(eltern);
    baum->setGeometry(ui::rechteck(links, oben, breite, hoehe));
    baum->setHeaderLabels(spalten);
    baum->setUniformRowHeights(true);
    baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum->header()->setStretchLastSection(true);
    return baum;
}

// The mark sits on column 0, where Oeffnen looks for it; the parent item owns the new one.
QTreeWidgetItem* Cocktail(QTreeWidgetItem* oben, const QStringList& spalten) {
    auto* eintrag = new QTreeWidgetItem(oben, spalten);
    eintrag->setData(0, IstCocktail, true);
    return eintrag;
}

QString Cocktails(qsizetype n) {
    return n == 1 ? QStringLiteral("1 Cocktail") : QString::number(n) + QStringLiteral(" Cocktails");
}

}  // namespace

MxEinkaufsliste::MxEinkaufsliste()
    : Formular({.caption = QStringLiteral("Einkaufsliste"),
                .breite = 8085,
                .hoehe = 7020,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LSetup = new ui::Label(this, 120, 120, 7815, 255);
    LZutaten =
        new ui::Label(this, 120, 480, 7815, 255,
                      QStringLiteral("Was fehlt, nach den Cocktails, die jeder Einkauf allein mixbar macht"));
    TZutaten =
        Baum(this, 120, 780, 7815, 2880,
             {QStringLiteral("Zutat"), QStringLiteral("weitere Cocktails"), QStringLiteral("gebraucht von")});
    TZutaten->header()->resizeSection(0, ui::px(3600));
    TZutaten->header()->resizeSection(1, ui::px(2100));
    LFast = new ui::Label(this, 120, 3780, 7815, 255, QStringLiteral("Fast mixbar"));
    TFast = Baum(this, 120, 4080, 7815, 2280, {QStringLiteral("Cocktail"), QStringLiteral("fehlt")});
    TFast->header()->resizeSection(0, ui::px(3600));
    BSchliessen = new ui::CommandButton(this, 6360, 6540, 1575, 375, QStringLiteral("Schließen"));

    // The clicked column is ignored, so a double-click anywhere in the row counts.
    for (QTreeWidget* baum : {TZutaten, TFast})
        ui::Verbinde(baum, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem* eintrag, int) { Oeffnen(eintrag); });
    ui::Verbinde(BSchliessen, &ui::CommandButton::Click, this, [this] { Unload(); });
    ui::Verbinde(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, this,
                 [this](const sammlung::Aenderung&) { InitListe(); });
}

// The name must be set before InitListe, which uses it for the caption and the query.
void MxEinkaufsliste::Start(const QString& setup) {
    setup_ = setup;
    InitListe();
    Show();
}

void MxEinkaufsliste::InitListe() {
    LSetup->SetCaption(QStringLiteral("Bar-Setup „") + setup_ + QStringLiteral("“"));
    // Fetched before either tree is cleared, so an exception here leaves the old rows standing.
    const einkauf::Liste liste = einkauf::Einkaufsliste(Datenbank(), setup_);
    TZutaten->clear();
    QList<QTreeWidgetItem*> zutaten;
    for (const einkauf::Posten& p : liste.posten) {
        // With three names in p.cocktails and p.gebraucht at 7, the row shows "3" and "7
        // Cocktails" above three child rows.
        auto* eintrag =
            new QTreeWidgetItem({p.name, QString::number(p.cocktails.size()), Cocktails(p.gebraucht)});
        for (const QString& cocktail : p.cocktails) Cocktail(eintrag, {cocktail});
        zutaten << eintrag;
    }
    // Until this call the rows have no owner; the tree takes them over together with their
    // children.
    TZutaten->addTopLevelItems(zutaten);

    TFast->clear();
    const auto abschnitt = [this](const QString& titel, const std::vector<einkauf::FastMixbar>& cocktails) {
        // Created inside the tree because spanning and expanding need an item that already belongs
        // to one. An empty section keeps its heading, ending in "(0 Cocktails)".
        auto* oben = new QTreeWidgetItem(
            TFast, {titel + QStringLiteral(" (") + Cocktails(qsizetype(cocktails.size())) + u')'});
        for (const einkauf::FastMixbar& f : cocktails)
            Cocktail(oben, {f.cocktail, f.fehlend.join(QStringLiteral(" und "))});
        oben->setFirstColumnSpanned(true);  // the heading is wider than the name column
        oben->setExpanded(true);
    };
    abschnitt(QStringLiteral("Es fehlt eine Zutat"), liste.eineFehlt);
    abschnitt(QStringLiteral("Es fehlen zwei Zutaten"), liste.zweiFehlen);
}

void MxEinkaufsliste::Oeffnen(QTreeWidgetItem* eintrag) {
    // Ingredient rows and headings carry no mark, so their data reads as false. Column 0 serves as
    // the lookup name and must hold the bare cocktail name.
    if (eintrag && eintrag->data(0, IstCocktail).toBool()) MxRezepte::Instanz().Start(eintrag->text(0));
}
