/*
 * Shows the score of a team match: a recap grid, a chart of both totals and a page explaining
 * match points. The figures live in namespace variables that are filled from outside; rafraichir
 * copies them into the window and has to be called after they change. Match points are whole
 * numbers of thousandths throughout, made by deltaToPM and written by pmToString, which avoids
 * adding up rounded decimals. Installe registers the window's creation, and until the window
 * exists rafraichir does nothing.
 */
#include "app/UmatchScore.h"

#include "app/Umain.h"
#include "app/Uressources.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

#include <cmath>

namespace UmatchScore {

QString equipe1, equipe2;
// nbDonnes says how many entries of the arrays below are shown, nbDonnesMax is just the number
// after the slash.
int nbDonnes = 0, nbDonnesMax = 0;
// In thousandths of a match point, unlike scores1 and scores2, which are shown as plain numbers.
int score1 = 0, score2 = 0;
// Indexed by deal number, from 1 to 64; there is no entry 0.
Arr<int, 1, 64> scores1, scores2;
// Running totals in thousandths: entry i is the total after deal i, so the gain of one deal is the
// difference between two neighbours.
Arr<int, 1, 64> pm1, pm2;
QPointer<TmatchScore> matchScore;

int deltaToPM(int difference)
{
    // A difference is never negative; one that would be gives no match points.
    if (difference <= 0)
        return 0;
    // A difference of 20 has the root 4.47213..., which gives 4472, shown as 4.472.
    return int(std::nearbyint(std::sqrt(double(difference)) * 1000.0));
}

QString pmToString(int pm)
{
    if (pm <= 0)
        return QStringLiteral("0");
    // The remainder is padded to three digits: 50 gives "0.050", where plain joining would give
    // "0.50".
    return QString::number(pm / 1000) + QLatin1Char('.') + QStringLiteral("%1").arg(pm % 1000, 3, 10, QLatin1Char('0'));
}

QString tronquer(const QString &texte, int longueur)
{
    if (texte.size() <= longueur)
        return texte;
    // The dots count in the length: with 32, a longer text keeps 29 characters. Below 3 nothing
    // but the dots is left.
    return texte.left(std::max(0, longueur - 3)) + QStringLiteral("...");
}

// Green when the first score is positive and the second negative, red for the reverse. With 420
// and 400, or with a zero on either side, the colour is invalid and the caller must paint its own
// background.
QColor couleurLigne(const QString &scoreEquipe1, const QString &scoreEquipe2)
{
    bool ok1 = false, ok2 = false;
    int s1 = scoreEquipe1.toInt(&ok1);
    int s2 = scoreEquipe2.toInt(&ok2);
    // A text that is not a number counts as -1, that is, as a negative score.
    if (!ok1)
        s1 = -1;
    if (!ok2)
        s2 = -1;
    if (s1 > 0 && s2 < 0)
        return QColor(176, 255, 176);
    if (s1 < 0 && s2 > 0)
        return QColor(255, 192, 192);
    return QColor();
}

namespace {

// Plain centred text on the grid's colour (the fixed colour for the header grids).
class TCentre : public QStyledItemDelegate {
public:
    explicit TCentre(bool fixe, QObject *parent) : QStyledItemDelegate(parent), m_fixe(fixe) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->fillRect(option.rect, m_fixe ? option.palette.color(QPalette::Button) : option.palette.color(QPalette::Base));
        p->setPen(Qt::black);
        p->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    }
private:
    bool m_fixe;
};

// The recap: the row's colour tells who won the deal, the winner's score in bold.
class TGrille : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QAbstractItemModel *m = index.model();
        // The scores are read from columns 1 and 4 of the row whichever cell is being painted, so
        // the whole row gets one colour.
        const QString s1 = m->index(index.row(), 1).data().toString();
        const QString s2 = m->index(index.row(), 4).data().toString();
        const QColor fond = couleurLigne(s1, s2);
        p->fillRect(option.rect, fond.isValid() ? fond : option.palette.color(QPalette::Base));
        bool ok1 = false, ok2 = false;
        int v1 = s1.toInt(&ok1), v2 = s2.toInt(&ok2);
        if (!ok1)
            v1 = -1;
        if (!ok2)
            v2 = -1;
        QFont f = option.font;
        // Bold follows the plain comparison, not the colour: 420 against 400 is bold in column 1
        // on an uncoloured row. Equal scores leave both plain.
        f.setBold((index.column() == 1 && v2 < v1) || (index.column() == 4 && v1 < v2));
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    }
};

// Makes a one-row table that serves as a heading, sized to the exact sum of its columns so that
// nothing has to scroll.
QTableWidget *grilleFixe(QWidget *parent, const QList<int> &largeurs, int hauteur)
{
    auto *t = new QTableWidget(1, int(largeurs.size()), parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFrameShape(QFrame::NoFrame);
    int total = 0;
    for (int i = 0; i < largeurs.size(); ++i) {
        t->setColumnWidth(i, largeurs[i]);
        total += largeurs[i];
    }
    t->setRowHeight(0, hauteur);
    t->setFixedSize(total, hauteur);
    // A view does not take ownership of its delegate; giving it the table as parent gets it
    // deleted with the table.
    t->setItemDelegate(new TCentre(true, t));
    return t;
}

// Reuses the cell's item when there is one, so a refresh does not allocate again. A new item
// belongs to the table.
void ecrit(QTableWidget *t, int r, int c, const QString &texte)
{
    if (auto *i = t->item(r, c))
        i->setText(texte);
    else
        t->setItem(r, c, new QTableWidgetItem(texte));
}

// From totals 3000 and 4472 this gives "+1.472". A deal that brought the team nothing leaves the
// cell empty.
QString gain(int avant, int apres)
{
    const int g = apres - avant;
    return g > 0 ? QStringLiteral("+") + pmToString(g) : QString();
}

} // namespace

TmatchScore::TmatchScore(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("matchScore"));
    setWindowTitle(QStringLiteral("Score du défi"));
    setFixedSize(470, 470);
    auto titre = [this](int y, int taille) {
        auto *l = new QLabel(this);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(taille);
        l->setFont(f);
        l->setAlignment(Qt::AlignHCenter);
        l->setGeometry(8, y, 454, 22);
        return l;
    };
    matchLabel = titre(6, 10);
    donnesLabel = titre(30, 9);
    scoreLabel = titre(52, 9);

    pages = new QTabWidget(this);
    pages->setGeometry(43, 80, 384, 382);

    auto *recap = new QWidget;
    h1 = grilleFixe(recap, {141, 141}, 20);
    // Moved right by the 60 pixels of the deal column, so the two team names stand above their own
    // columns.
    h1->move(8 + 60, 6);
    // The widths add up to 340, like the seven columns of the grid below. Each "PM" heading of 99
    // spans two grid columns of 50, the total and the gain, so a width changed here must be
    // changed there too.
    h2 = grilleFixe(recap, {60, 41, 99, 41, 99}, 20);
    h2->move(8, 27);
    grille = new QTableWidget(0, 7, recap);
    grille->setObjectName(QStringLiteral("grille"));
    grille->horizontalHeader()->hide();
    grille->verticalHeader()->hide();
    grille->setSelectionMode(QAbstractItemView::NoSelection);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setFocusPolicy(Qt::NoFocus);
    grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->verticalHeader()->setDefaultSectionSize(18);
    const int largeurs[7] = {60, 40, 50, 50, 40, 50, 50};
    for (int i = 0; i < 7; ++i)
        grille->setColumnWidth(i, largeurs[i]);
    // The 20 pixels beyond the columns leave room for the vertical scroll bar.
    grille->setGeometry(8, 48, 340 + 20, 300);
    grille->setItemDelegate(new TGrille(grille));
    pages->addTab(recap, QStringLiteral("Récapitulatif"));

    auto *evolution = new QWidget;
    Chart1 = new QChartView(evolution);
    Chart1->setGeometry(0, 0, 380, 350);
    Chart1->chart()->setTitle(QStringLiteral("Évolution"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    pages->addTab(evolution, QStringLiteral("Evolution"));

    auto *calcul = new QWidget;
    explication = new QLabel(calcul);
    explication->setWordWrap(true);
    explication->setGeometry(8, 6, 364, 86);
    const int xs[3] = {8, 128, 252};
    // Addresses of the members, so that the loop creates the labels straight into them.
    QLabel **colonnes[3] = {&pm1Label, &pm2Label, &pm3Label};
    for (int k = 0; k < 3; ++k) {
        *colonnes[k] = new QLabel(calcul);
        (*colonnes[k])->setGeometry(xs[k], 100, 120, 230);
        (*colonnes[k])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    pages->addTab(calcul, QStringLiteral("Calcul des PM"));

    // Two series of pen width 2, one per team.
    for (QLineSeries *&s : matchSeries) {
        // The window owns the series until rafraichir adds them to the chart.
        s = new QLineSeries(this);
        QPen p = s->pen();
        p.setWidth(2);
        s->setPen(p);
    }
}

// Builds the examples with deltaToPM itself, so they follow the real rule. The ten lines of the
// three columns cover differences 0 to 18 by 2, 20 to 92 by 8 and 100 to 244 by 16.
void TmatchScore::FormShow()
{
    QString colonnes[3];
    for (int k = 0; k <= 9; ++k) {
        const int differences[3] = {2 * k, 8 * k + 20, 16 * k + 100};
        for (int c = 0; c < 3; ++c) {
            if (k > 0)
                colonnes[c] += QStringLiteral("\n");
            colonnes[c] += QString::number(differences[c]) + QStringLiteral(" = ")
                           + pmToString(deltaToPM(differences[c])) + QStringLiteral(" PM");
        }
    }
    pm1Label->setText(colonnes[0]);
    pm2Label->setText(colonnes[1]);
    pm3Label->setText(colonnes[2]);
    explication->setText(QStringLiteral(
        "Les PM (points de match) sont attribués à chaque donne à l'équipe ayant réalisé le meilleur score. "
        "Les PMs sont obtenus en prenant la racine carrée de la différence du score entre les deux équipes, "
        "arrondie à 3 décimales. Le tableau ci-dessous donne des exemples :"));
}

void TmatchScore::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

// Empties the grid alone; the stored scores stay, and the next rafraichir fills it again from
// them.
void TmatchScore::clear() { grille->setRowCount(0); }

// Rewrites the whole window from the variables, so it can be called at any time and as often as
// needed.
void rafraichir()
{
    TmatchScore *w = matchScore;
    if (!w)
        return;
    w->matchLabel->setText(tronquer(equipe1, 32) + QStringLiteral(" vs ") + tronquer(equipe2, 32));
    w->donnesLabel->setText(QStringLiteral("Donne ") + QString::number(nbDonnes) + QLatin1Char('/')
                            + QString::number(nbDonnesMax));
    w->scoreLabel->setText(QStringLiteral("Score actuel : ") + pmToString(score1) + QStringLiteral(" - ")
                           + pmToString(score2));
    ecrit(w->h1, 0, 0, tronquer(equipe1, 27));
    ecrit(w->h1, 0, 1, tronquer(equipe2, 27));
    const char *entetes[5] = {"Donne", "Score", "PM", "Score", "PM"};
    for (int c = 0; c < 5; ++c)
        ecrit(w->h2, 0, c, QLatin1String(entetes[c]));

    // The deals beyond the arrays' room are not shown.
    const int n = std::clamp(nbDonnes, 0, 64);
    w->grille->setRowCount(n);
    for (int i = 1; i <= n; ++i) {
        // The latest deal is on top: with 5 deals, deal 5 is in row 0 and deal 1 in row 4.
        const int r = n - i;
        ecrit(w->grille, r, 0, QString::number(i));
        ecrit(w->grille, r, 1, QString::number(scores1[i]));
        ecrit(w->grille, r, 2, pmToString(pm1[i]));
        // The first deal is measured from 0, because the arrays have no entry before 1.
        ecrit(w->grille, r, 3, gain(i > 1 ? pm1[i - 1] : 0, pm1[i]));
        ecrit(w->grille, r, 4, QString::number(scores2[i]));
        ecrit(w->grille, r, 5, pmToString(pm2[i]));
        ecrit(w->grille, r, 6, gain(i > 1 ? pm2[i - 1] : 0, pm2[i]));
    }

    QChart *chart = w->Chart1->chart();
    // The loop runs over the list returned by axes(), not over the chart's own, so removing is
    // possible on the way. A removed axis belongs to the caller, who has to delete it.
    for (QAbstractAxis *a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    const QString noms[2] = {equipe1, equipe2};
    const Arr<int, 1, 64> *pms[2] = {&pm1, &pm2};
    for (int k = 0; k < 2; ++k) {
        QLineSeries *s = w->matchSeries[k];
        // The chart owns a series added to it. Removing it hands it back, and the window becomes
        // its parent again while it is refilled.
        if (chart->series().contains(s))
            chart->removeSeries(s);
        s->setParent(w);
        s->clear();
        s->setName(tronquer(noms[k], 25));
        // Both lines start at the origin, before the first deal; the totals are then divided by
        // 1000 to plot whole match points.
        s->append(0, 0);
        for (int i = 1; i <= n; ++i)
            s->append(i, (*pms[k])[i] / 1000.0);
        chart->addSeries(s);
    }
    // Comes after both series are added, because the axes are made from the series the chart holds
    // at that moment.
    chart->createDefaultAxes();
}

void Installe()
{
    Uressources::matchScore.cree = [](QWidget *owner) -> QWidget * {
        // Kept in the QPointer too, which is how rafraichir finds the window and notices when it
        // has been destroyed.
        matchScore = new TmatchScore(owner);
        return matchScore;
    };
}

// Clears the figures without touching an open window, which shows the old ones until the next
// rafraichir.
void reset()
{
    equipe1.clear();
    equipe2.clear();
    nbDonnes = nbDonnesMax = 0;
    score1 = score2 = 0;
    scores1 = {};
    scores2 = {};
    pm1 = {};
    pm2 = {};
}

} // namespace UmatchScore
