#include "app/Uscores.h"

#include "app/Umain.h"
#include "app/Uressources.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsGraphe.h"
#include "game/Uia.h"
#include "net/Ureseau.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <memory>

namespace Uscores {

QPointer<Tscores> scores;

namespace {

constexpr int Largeur = 560, Hauteur = 440;

// Centred black text, as the play help paints its grids.
class TCentre : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool fixe = index.row() == 0 || index.column() == 0;
        p->fillRect(option.rect, option.palette.color(fixe ? QPalette::Button : QPalette::Base));
        EcritCentre(p, option, index.data().toString());
    }
};

// A game is or was played in this run: a deal dealt, or a network table. Its rows are the
// game's tables, which the sheet never reloads.
bool partieJouee()
{
    const bool horsReseau = !Uextensions::JeuEnReseau();
    return Uextensions::DonneEnCours.nombre != 0 || !horsReseau;
}

void montre(int nombre, const Arr<Uextensions::TligneScore, 0, 65535> &lignes, int derniere,
            const QString &incomplete = QString());

void ecrit(QTableWidget *t, int r, int c, const QString &texte)
{
    if (auto *i = t->item(r, c))
        i->setText(texte);
    else
        t->setItem(r, c, new QTableWidgetItem(texte));
}

} // namespace

Tscores::Tscores(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("scores"));
    setWindowTitle(QStringLiteral("Scores"));
    setFixedSize(Largeur, Hauteur);
    Chart1 = new QChartView(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setGeometry(8, 8, Largeur - 16, 300);
    details = new QTableWidget(2, 5, this);
    details->setObjectName(QStringLiteral("details"));
    details->horizontalHeader()->hide();
    details->verticalHeader()->hide();
    details->setSelectionMode(QAbstractItemView::NoSelection);
    details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details->setFocusPolicy(Qt::NoFocus);
    details->verticalHeader()->setDefaultSectionSize(22);
    details->move(8, 316);
    details->setFixedHeight(2 * 22 + 2);
    LfeuilleIncomplete = new QLabel(this);
    LfeuilleIncomplete->setObjectName(QStringLiteral("LfeuilleIncomplete"));
    LfeuilleIncomplete->setGeometry(8, 316 + 2 * 22 + 6, Largeur - 16, 22);
    LfeuilleIncomplete->hide();
    auto bouton = [this](const QString &texte, const char *nom, int x, int tag) {
        auto *b = new QPushButton(texte, this);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(x, Hauteur - 40, 100, 28);
        b->setProperty("Tag", tag);
        b->setAutoDefault(false);
        if (tag)
            connect(b, &QPushButton::clicked, this, [this, tag] { Button1Click(tag); });
        return b;
    };
    Button1 = bouton(QStringLiteral("&3 Joueurs"), "Button1", 8, 3);
    Button2 = bouton(QStringLiteral("&4 Joueurs"), "Button2", 116, 4);
    Button3 = bouton(QStringLiteral("&5 Joueurs"), "Button3", 224, 5);
    Bok = bouton(QStringLiteral("&O K"), "Bok", Largeur - 108, 0);
    Bok->setDefault(true);
    connect(Bok, &QPushButton::clicked, this, &Tscores::BokClick);
}

void Tscores::FormShow()
{
    const bool horsReseau = !Uextensions::JeuEnReseau();
    for (QPushButton *b : {Button1, Button2, Button3})
        b->setEnabled(horsReseau);
    // The player count is 4 from the start: a deal dealt, or a network table, tells that a game
    // is or was played.
    if (partieJouee() && Uia::nombre >= 3 && Uia::nombre <= 5) {
        affiche(Uia::nombre);
        return;
    }
    // No game played yet: the files, with the person and the computer names.
    Uextensions::chargeScores();
    Uextensions::NommeLesPlacesSeul();
    affiche(4);
}

void Tscores::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void Tscores::Button1Click(int nombre)
{
    if (!partieJouee()) {
        Uextensions::chargeScores();
        affiche(nombre);
        return;
    }
    // A game under way keeps its rows: reloading the files into its tables would drop the deals
    // not recorded (recording off) from every later total. Its own player count shows them, the
    // others the files read aside.
    if (nombre == Uia::nombre) {
        affiche(nombre);
        return;
    }
    auto lignes = std::make_unique<Arr<Uextensions::TligneScore, 0, 65535>>();
    const int derniere = Uextensions::LitScores(nombre, *lignes);
    montre(nombre, *lignes, derniere);
}

void Tscores::BokClick() { close(); }

void affiche(int nombre)
{
    if (nombre >= 3 && nombre <= 5)
        montre(nombre, Uextensions::Score[nombre], Uextensions::nbparties[nombre], Uextensions::FeuilleIncomplete());
}

namespace {

void montre(int nombre, const Arr<Uextensions::TligneScore, 0, 65535> &lignes, int derniere, const QString &incomplete)
{
    Tscores *w = scores;
    if (!w || nombre < 3 || nombre > 5)
        return;
    w->affiche_ = nombre;
    w->LfeuilleIncomplete->setText(incomplete);
    w->LfeuilleIncomplete->setVisible(!incomplete.isEmpty());
    Uextensions::StatGraph(w->Chart1->chart(), nombre, lignes, derniere);
    QTableWidget *d = w->details;
    d->setColumnCount(nombre + 1);
    const int largeur = w->Chart1->width() / (nombre + 1) - 1;
    for (int c = 0; c <= nombre; ++c)
        d->setColumnWidth(c, largeur);
    d->setFixedWidth(largeur * (nombre + 1) + 2);
    ecrit(d, 0, 0, QStringLiteral("Noms"));
    ecrit(d, 1, 0, QStringLiteral("Score"));
    for (int i = 1; i <= nombre; ++i) {
        ecrit(d, 0, i, Uia::jou[i].pseudo);
        // The whole name under the mouse, for one cut short.
        d->item(0, i)->setToolTip(Uia::jou[i].pseudo);
        ecrit(d, 1, i, QString::number(lignes[derniere][i]));
    }
    // The play help's painter when that window exists, the grid's own drawing otherwise.
    if (Uressources::AideAuJeu.instance) {
        if (!dynamic_cast<TCentre *>(d->itemDelegate()))
            d->setItemDelegate(new TCentre(d));
    } else if (dynamic_cast<TCentre *>(d->itemDelegate())) {
        d->setItemDelegate(new QStyledItemDelegate(d));
    }
}

} // namespace

void EcritCentre(QPainter *p, const QStyleOptionViewItem &option, const QString &texte)
{
    p->setPen(Qt::black);
    p->setFont(option.font);
    const QRect dedans = option.rect.adjusted(2, 0, -2, 0);
    p->drawText(option.rect, Qt::AlignCenter, option.fontMetrics.elidedText(texte, Qt::ElideRight, dedans.width()));
}

void Installe()
{
    Uressources::Scores.cree = [](QWidget *owner) -> QWidget * {
        scores = new Tscores(owner);
        return scores;
    };
}

} // namespace Uscores
