#include "app/UaideAuJeu.h"

#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/Uressources.h"
#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "base/Uplacement.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"
#include "players/Ualtern.h"

#include <QAction>
#include <QChildEvent>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QTransposeProxyModel>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace UaideAuJeu {

QPointer<TAideAuJeu> AideAuJeu;

QString camp(int side)
{
    return side == 1 ? QStringLiteral("Attaque") : side == 2 ? QStringLiteral("Défense") : QString();
}

namespace {

constexpr int HauteurLigne = 16;
constexpr int LigneEtroite = 12; // the column layouts' rows
constexpr int LigneSerree = 10;
constexpr int MarquesMin = 7; // pixels: the smallest the cards' marks are drawn

// StringGrid2DrawCell: the grid's colour (its fixed colour on fixed cells), black regular text
// centred both ways. Column 0 is fixed, and row 0 where the grid has a header row; the trump
// strips of the narrow layout have their numbers in row 0.
class TCellule : public QStyledItemDelegate {
public:
    TCellule(bool ligneFixe, QObject *parent, bool colonneFixe = true)
        : QStyledItemDelegate(parent), m_ligneFixe(ligneFixe), m_colonneFixe(colonneFixe)
    {
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool fixe = (m_colonneFixe && index.column() == 0) || (m_ligneFixe && index.row() == 0);
        p->fillRect(option.rect, option.palette.color(fixe ? QPalette::Button : QPalette::Base));
        p->setPen(Qt::black);
        p->setFont(option.font);
        const QString texte = index.data().toString();
        // A card's marks ("&@": played, from the dog) a pixel too wide for a narrow column read
        // whole in a smaller font: cut, they would say nothing.
        if (texte.size() <= 2 && option.font.pixelSize() > 0
            && option.fontMetrics.horizontalAdvance(texte) > option.rect.width()) {
            QFont f = option.font;
            while (f.pixelSize() > MarquesMin && QFontMetrics(f).horizontalAdvance(texte) > option.rect.width())
                f.setPixelSize(f.pixelSize() - 1);
            if (QFontMetrics(f).horizontalAdvance(texte) <= option.rect.width()) {
                p->setFont(f);
                p->drawText(option.rect, Qt::AlignCenter, texte);
                return;
            }
        }
        // A text wider than its cell (a long name) keeps its beginning, cut short at its end.
        if (option.fontMetrics.horizontalAdvance(texte) > option.rect.width()) {
            const QRect dedans = option.rect.adjusted(2, 0, -2, 0);
            p->drawText(dedans, Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(texte, Qt::ElideRight, dedans.width()));
        } else {
            p->drawText(option.rect, Qt::AlignCenter, texte);
        }
    }
private:
    bool m_ligneFixe, m_colonneFixe;
};

// The grids' look, shared by the strips of the narrow layout.
void regleGrille(QTableView *t)
{
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    QFont f = t->font();
    f.setPixelSize(11);
    t->setFont(f);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(HauteurLigne);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEnabled(false);
}

QTableWidget *grille(QWidget *parent, const char *nom, int lignes, int colonnes, bool ligneFixe)
{
    auto *t = new QTableWidget(lignes, colonnes, parent);
    t->setObjectName(QLatin1String(nom));
    regleGrille(t);
    t->setItemDelegate(new TCellule(ligneFixe, t));
    return t;
}

void ecrit(QTableWidget *t, int r, int c, const QString &texte)
{
    if (auto *i = t->item(r, c))
        i->setText(texte);
    else
        t->setItem(r, c, new QTableWidgetItem(texte));
}

QRect global(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// What the window may hide of the program, by how much it matters.
struct TZones {
    QList<QRect> mains;  // the hands the trick review shows, which it is there for
    QList<QRect> dessus; // the windows that stay above it, under which it would be hidden
    QList<QRect> jeu;    // what the player reads or clicks now: the trick, the hand, every label,
                         // button and box of the table, the menus and the title bar
    QList<QRect> avenir; // where boxes, buttons and the dog come in the course of the deal
    QRect fenetre;       // the main window's frame
};

// Where a label draws its text or picture, on the screen; empty when it draws nothing. A seat's
// label is wider than the name it centres.
QRect dessinDe(const QLabel *l)
{
    const QRect dedans = l->contentsRect();
    QRect r;
    if (!l->text().isEmpty())
        r = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                l->fontMetrics().size(0, l->text()), dedans) & dedans;
    else if (!l->pixmap().isNull())
        r = dedans;
    return r.isEmpty() ? QRect() : r.translated(l->mapToGlobal(QPoint(0, 0)));
}

// The end-of-deal window shows its trick review on the table.
const Ufinpartie::Tfinpartie *revue()
{
    const Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    return f && f->isVisible() && f->Grevue && f->Grevue->isVisible() ? f : nullptr;
}

// The main window's parts, on the screen.
TZones zones()
{
    TZones z;
    const Umain::Tmain *m = Umain::main;
    z.fenetre = m->frameGeometry();
    const Ufinpartie::Tfinpartie *enRevue = revue();
    const int n = Uia::nombre >= 3 && Uia::nombre <= 5 ? Uia::nombre : 0;
    // The trick's places, whether their card lies there yet or not: the window does not move at
    // each card.
    for (int s = 1; s <= n; ++s)
        if (const Umain::TImage *c = Umain::ens[s].cart)
            z.jeu.append(global(c));
    // Whatever the table shows: the hand, the seats' labels, cards and chat lines, the boxes,
    // buttons and notices.
    for (const QWidget *w : m->tapis->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        if (w == Ufinpartie::revue) {
            // The four hands of the review, drawn on a picture that covers the whole table.
            for (int s = 1; s <= 4; ++s)
                if (const QRect &r = Ufinpartie::MainsZones[s]; !r.isEmpty())
                    z.mains.append(r.translated(w->mapToGlobal(QPoint(0, 0))));
        } else if (w == m->jeu && enRevue) {
            // The hand the review shows at three and five players.
            if (!Ufinpartie::MainRevue.isEmpty())
                z.mains.append(Ufinpartie::MainRevue.translated(w->mapToGlobal(QPoint(0, 0))));
        } else if (w == m->jeu) {
            if (const QRect cartes = MainSurLaTable(); !cartes.isEmpty())
                z.jeu.append(cartes);
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            if (const QRect r = dessinDe(l); !r.isEmpty())
                z.jeu.append(r);
        } else {
            z.jeu.append(global(w));
        }
    }
    for (const QLabel *l : m->barre)
        if (l && l->isVisible())
            if (const QRect r = dessinDe(l); !r.isEmpty())
                z.jeu.append(r);
    // What comes in the course of the deal: the boxes, the buttons over the hand's row and the
    // called suit left of them, the dog shown, the hand as wide as the table has room for (the
    // taker's before the discard).
    z.avenir.append(global(m->jeu));
    for (const QWidget *w : {static_cast<const QWidget *>(m->contrat), static_cast<const QWidget *>(m->appel),
                             static_cast<const QWidget *>(m->Gchien), static_cast<const QWidget *>(m->poignee),
                             static_cast<const QWidget *>(m->misere), static_cast<const QWidget *>(m->Gpoignee),
                             static_cast<const QWidget *>(m->AutoPlay), static_cast<const QWidget *>(m->PliPrec),
                             static_cast<const QWidget *>(m->revoirChien), static_cast<const QWidget *>(m->Ichien)})
        if (w && !w->isVisible())
            z.avenir.append(global(w));
    if (!m->CoulAppelee->isVisible()) {
        const QRect p = global(m->PliPrec);
        z.avenir.append(QRect(p.left() - 15 - 2 * p.width(), p.top(), 2 * p.width(), p.height()));
    }
    // The menus' titles, and the title bar by which the window is moved.
    const QMenuBar *barre = m->menuBar();
    for (QAction *a : barre->actions())
        if (a->isVisible())
            if (const QRect r = barre->actionGeometry(a); r.isValid())
                z.jeu.append(r.translated(barre->mapToGlobal(QPoint(0, 0))));
    z.jeu.append(QRect(z.fenetre.topLeft(), QPoint(z.fenetre.right(), m->geometry().top() - 1)));
    // The end-of-deal window, which stays above: its scores, or the review's box that the player
    // clicks from trick to trick.
    if (const Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie; f && f->isVisible())
        z.dessus.append(f->frameGeometry());
    return z;
}

// How much a frame hides: of itself under the windows above it first (hidden there, it would be
// of no use), then of the hands the trick review shows, then of what the player reads or clicks,
// then of what comes during the deal, then of the window at all.
struct TCout {
    qint64 dessus = 0, mains = 0, jeu = 0, avenir = 0, fenetre = 0;
    bool operator<(const TCout &o) const
    {
        return std::tie(dessus, mains, jeu, avenir, fenetre) < std::tie(o.dessus, o.mains, o.jeu, o.avenir, o.fenetre);
    }
    bool operator==(const TCout &o) const = default;
};

qint64 aire(const QRect &r, const QList<QRect> &l)
{
    qint64 a = 0;
    for (const QRect &x : l) {
        const QRect i = r & x;
        a += qint64(i.width()) * i.height();
    }
    return a;
}

TCout coutDe(const QRect &cadre, const TZones &z)
{
    const QRect f = cadre & z.fenetre;
    return {aire(cadre, z.dessus), aire(cadre, z.mains), aire(cadre, z.jeu), aire(cadre, z.avenir),
            qint64(f.width()) * f.height()};
}

// The place of a frame of that size inside the area that hides the least; the nearest to `pres`
// among equals. The frame's edges are tried against every edge of what it may hide.
std::pair<QPoint, TCout> meilleurePlace(QSize cadre, const TZones &z, const QRect &zone, QPoint pres)
{
    QList<int> xs{zone.left(), zone.right() + 1 - cadre.width(), pres.x()};
    QList<int> ys{zone.top(), zone.bottom() + 1 - cadre.height(), pres.y()};
    for (const QList<QRect> *l : {&z.mains, &z.dessus, &z.jeu, &z.avenir})
        for (const QRect &r : *l) {
            xs << r.left() - cadre.width() << r.right() + 1;
            ys << r.top() - cadre.height() << r.bottom() + 1;
        }
    xs << z.fenetre.left() - cadre.width() << z.fenetre.right() + 1;
    ys << z.fenetre.top() - cadre.height() << z.fenetre.bottom() + 1;
    for (QList<int> *v : {&xs, &ys}) {
        const bool enX = v == &xs;
        for (int &c : *v)
            c = enX ? std::max(std::min(c, zone.right() + 1 - cadre.width()), zone.left())
                    : std::max(std::min(c, zone.bottom() + 1 - cadre.height()), zone.top());
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::pair<QPoint, TCout> meilleure{pres, {}};
    qint64 distance = -1;
    for (int x : xs)
        for (int y : ys) {
            const TCout c = coutDe(QRect(QPoint(x, y), cadre), z);
            const qint64 d = qint64(x - pres.x()) * (x - pres.x()) + qint64(y - pres.y()) * (y - pres.y());
            if (distance < 0 || c < meilleure.second || (c == meilleure.second && d < distance)) {
                meilleure = {{x, y}, c};
                distance = d;
            }
        }
    return meilleure;
}

void ajuste(QTableWidget *t, int premiere, int autres, int ligne = HauteurLigne)
{
    t->verticalHeader()->setDefaultSectionSize(ligne);
    t->setColumnWidth(0, premiere);
    int w = premiere;
    for (int c = 1; c < t->columnCount(); ++c) {
        t->setColumnWidth(c, autres);
        w += autres;
    }
    t->setFixedSize(w + 2, t->rowCount() * ligne + 2);
}

} // namespace

// A dialog of the main window's, so that it stays above the table when the hand is clicked.
TAideAuJeu::TAideAuJeu(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AideAuJeu"));
    setWindowTitle(QStringLiteral("Aide au jeu"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Opened during the deal, it leaves the keyboard to the table (a Space on "Passe").
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Placed at each showing off the deal (Place), not centred on the table.
    Uplacement::FixeRegle(this, Uplacement::Regle::Libre);
    // Its key closes it also while it has the keyboard, Escape too.
    for (const QKeySequence &k : {QKeySequence(Qt::Key_F7), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, &QWidget::close);

    m_indications = new QGroupBox(QStringLiteral("Indications"), this);
    const char *textes[4] = {"Nombre d'atouts passés : ", "Nombre de bouts passés : ", "Points pour l'attaque : ",
                             "Points pour la défense : "};
    QLabel **valeurs[4] = {&atouts, &bouts, &attaque, &defense};
    const char *noms[4] = {"atouts", "bouts", "attaque", "defense"};
    for (int k = 0; k < 4; ++k) {
        m_textes[k] = new QLabel(QString::fromUtf8(textes[k]), m_indications);
        auto *v = new QLabel(m_indications);
        v->setObjectName(QLatin1String(noms[k]));
        *valeurs[k] = v;
    }

    m_vues = new QGroupBox(QStringLiteral("Cartes vues"), this);
    StringGrid1 = grille(m_vues, "StringGrid1", 15, 5, true);
    m_atout = new QLabel(QStringLiteral("Atout"), m_vues);
    StringGrid2 = grille(m_vues, "StringGrid2", 11, 2, false);
    StringGrid3 = grille(m_vues, "StringGrid3", 11, 2, false);
    m_legendes[0] = new QLabel(QStringLiteral("@ : au chien"), m_vues);
    m_legendes[1] = new QLabel(QStringLiteral("& : déjà jouée"), m_vues);
    // The column layouts show the trump grids turned into two strips, the same cells.
    for (int k = 0; k < 2; ++k) {
        auto *bande = new QTableView(m_vues);
        bande->setObjectName(QStringLiteral("BandeAtouts%1").arg(k + 1));
        regleGrille(bande);
        auto *tourne = new QTransposeProxyModel(bande);
        tourne->setSourceModel((k == 0 ? StringGrid2 : StringGrid3)->model());
        bande->setModel(tourne);
        bande->setItemDelegate(new TCellule(true, bande, false));
        m_bandes[k] = bande;
    }

    m_camps = new QGroupBox(QStringLiteral("Camp des joueurs"), this);
    m_camps->setObjectName(QStringLiteral("GroupBox3"));
    StringGrid4 = grille(m_camps, "StringGrid4", 6, 2, true);
    for (Disposition d : {Disposition::Colonne, Disposition::Serree}) {
        dispose(d);
        m_tailles[int(d)] = size();
    }
    dispose(Disposition::Large);
    m_tailles[int(Disposition::Large)] = size();

    // What may come under the window: whatever the table shows, the status bar, the window itself.
    m_verification = new QTimer(this);
    m_verification->setSingleShot(true);
    m_verification->setInterval(0);
    connect(m_verification, &QTimer::timeout, this, &TAideAuJeu::verifiePlace);
    m_noms = new QTimer(this);
    m_noms->setSingleShot(true);
    m_noms->setInterval(0);
    connect(m_noms, &QTimer::timeout, this, &TAideAuJeu::laisseLesNoms);
    if (Umain::Tmain *m = Umain::main) {
        QList<QWidget *> vus{m, m->tapis, m->barre[0], m->barre[1]};
        vus << m->tapis->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // And the end-of-deal window, whose trick review the window keeps clear of.
        vus << Ufinpartie::finpartie.data();
        for (QWidget *w : vus)
            if (w)
                w->installEventFilter(this);
    }
}

// The window as designed (665 x 306); a column that fits between the screen's edge and the trick
// (under 190 pixels wide at the smaller screens); the same column packed tighter, low enough to
// stand there above the hand at the smallest table.
void TAideAuJeu::dispose(Disposition d)
{
    m_disposition = d;
    const bool colonne = d != Disposition::Large;
    QFont petite = font();
    petite.setPixelSize(d == Disposition::Large ? 11 : d == Disposition::Colonne ? 10 : 9);
    for (QTableView *t : {static_cast<QTableView *>(StringGrid1), static_cast<QTableView *>(StringGrid4), m_bandes[0],
                          m_bandes[1]})
        t->setFont(petite);
    for (QLabel *l : {m_textes[0], m_textes[1], m_textes[2], m_textes[3], atouts, bouts, attaque, defense, m_atout,
                      m_legendes[0], m_legendes[1]})
        l->setFont(colonne ? petite : font());
    for (QGroupBox *g : {m_indications, m_vues, m_camps}) {
        g->setFont(colonne ? petite : font());
        g->setFlat(colonne);
    }
    if (!colonne) {
        setFixedSize(665, 306);
        m_indications->setGeometry(8, 8, 224, 120);
        QLabel *valeurs[4] = {atouts, bouts, attaque, defense};
        for (int k = 0; k < 4; ++k) {
            m_textes[k]->move(10, 24 + 22 * k);
            m_textes[k]->adjustSize();
            valeurs[k]->setGeometry(176, 24 + 22 * k, 40, 16);
        }
        m_vues->setGeometry(236, 8, 421, 290);
        ajuste(StringGrid1, 24, 48);
        StringGrid1->move(8, 20);
        m_atout->move(290, 20);
        m_atout->adjustSize();
        ajuste(StringGrid2, 26, 30);
        StringGrid2->move(240, 40);
        ajuste(StringGrid3, 30, 30);
        StringGrid3->move(306, 40);
        m_legendes[0]->move(240, 240);
        m_legendes[1]->move(240, 258);
        for (QLabel *l : m_legendes)
            l->adjustSize();
        m_camps->setGeometry(8, 136, 220, 162);
    } else {
        // Flat boxes, their grids edge to edge; the suits' columns as wide as their names.
        const int ligne = d == Disposition::Colonne ? LigneEtroite : LigneSerree;
        const int titre = ligne + 2, bord = 2;
        const QFontMetrics fm(petite);
        int couleur = 0;
        for (const QString &c : Uextensions::Scouleur)
            couleur = std::max(couleur, fm.horizontalAdvance(c) + 1);
        const int rang = fm.horizontalAdvance(QStringLiteral("10")) + 4;
        int large = rang + 4 * couleur + 2;
        QLabel *valeurs[4] = {atouts, bouts, attaque, defense};
        int x = 0;
        for (int k = 0; k < 4; ++k) {
            m_textes[k]->adjustSize();
            x = std::max(x, m_textes[k]->width() + 4);
        }
        large = std::max(large, x + fm.horizontalAdvance(QStringLiteral("100,5")));
        // The tighter column keeps the other's width, which leaves its caption room.
        if (d == Disposition::Serree)
            large = std::max(large, m_tailles[int(Disposition::Colonne)].width() - 2 * bord);
        ajuste(StringGrid1, rang, (large - 2 - rang) / 4, ligne);
        setFixedWidth(large + 2 * bord);
        m_indications->setGeometry(bord, bord, large, titre + 4 * ligne + 6);
        for (int k = 0; k < 4; ++k) {
            m_textes[k]->move(0, titre + (ligne + 2) * k);
            valeurs[k]->setGeometry(x, titre + (ligne + 2) * k, large - x, m_textes[k]->height());
        }
        StringGrid1->move(0, titre);
        int y = titre + StringGrid1->height() + 2;
        for (QLabel *l : {m_atout, m_legendes[0], m_legendes[1]})
            l->adjustSize();
        // "Atout" and the legend on one line when it holds them.
        const int legende = m_legendes[0]->width() + 8 + m_legendes[1]->width();
        const bool uneLigne = m_atout->width() + 8 + legende <= large;
        m_atout->move(0, y);
        m_legendes[1]->move(large - m_legendes[1]->width(), y);
        m_legendes[0]->move(m_legendes[1]->x() - 8 - m_legendes[0]->width(), y);
        y += m_atout->height() + 1;
        const int esc = fm.horizontalAdvance(QStringLiteral("Esc")) + 2;
        for (QTableView *b : {m_bandes[0], m_bandes[1]}) {
            b->verticalHeader()->setDefaultSectionSize(ligne);
            const int autres = std::max(1, (large - 2 - esc) / 10);
            int w = 0;
            for (int c = 0; c < 11; ++c) {
                b->setColumnWidth(c, c == 10 ? large - 2 - 10 * autres : autres);
                w += b->columnWidth(c);
            }
            b->setFixedSize(w + 2, 2 * ligne + 2);
            b->move(0, y);
            y += b->height() + 1;
        }
        if (!uneLigne) {
            m_legendes[0]->move(0, y);
            m_legendes[1]->move(large - m_legendes[1]->width(), y);
            y += m_legendes[0]->height();
        }
        m_vues->setGeometry(bord, m_indications->geometry().bottom() + 1, large, y + 1);
        m_camps->setGeometry(bord, m_vues->geometry().bottom() + 1, large, titre + 6 * ligne + 2);
        setFixedHeight(m_camps->geometry().bottom() + 1 + bord);
    }
    StringGrid2->setVisible(!colonne);
    StringGrid3->setVisible(!colonne);
    m_bandes[0]->setVisible(colonne);
    m_bandes[1]->setVisible(colonne);
    placeCamps();
}

QString TAideAuJeu::cellule(int carte) const
{
    if (EstCouleur(carte)) {
        const int c = (carte - 1) / 14 + 1;
        return StringGrid1->item(14 * c - carte + 1, c) ? StringGrid1->item(14 * c - carte + 1, c)->text() : QString();
    }
    QTableWidget *t = carte <= 67 ? StringGrid2 : StringGrid3;
    const int r = carte - (carte <= 67 ? 57 : 68);
    return t->item(r, 1) ? t->item(r, 1)->text() : QString();
}

void TAideAuJeu::FormShow()
{
    if (Umain::Tmain *m = Umain::main) {
        m->MaideAuJeu->setCheckable(true);
        m->MaideAuJeu->setChecked(true);
    }
    for (int i = 1; i <= 10; ++i)
        ecrit(StringGrid1, 15 - i, 0, QString::number(i));
    const char *tetes[4] = {"R", "D", "C", "V"};
    for (int r = 1; r <= 4; ++r)
        ecrit(StringGrid1, r, 0, QLatin1String(tetes[r - 1]));
    for (int c = 1; c <= 4; ++c)
        ecrit(StringGrid1, 0, c, Uextensions::Scouleur[c - 1]);
    for (int r = 0; r <= 10; ++r) {
        ecrit(StringGrid2, r, 0, QString::number(r + 1));
        ecrit(StringGrid3, r, 0, r == 10 ? QStringLiteral("Esc") : QString::number(r + 12));
    }
    ecrit(StringGrid4, 0, 1, QStringLiteral("Camp"));
    MiseAJour();
}

// One row per seat of the deal shown, which a loaded deal may change while the window is open.
void TAideAuJeu::Joueurs()
{
    const int n = Uia::nombre >= 3 && Uia::nombre <= 5 ? Uia::nombre : 4;
    if (StringGrid4->rowCount() != n + 1) {
        StringGrid4->setRowCount(n + 1);
        placeCamps();
    }
    for (int i = 1; i <= n; ++i)
        ecrit(StringGrid4, i, 0, Uia::jou[i].pseudo);
}

// The sides grid keeps centred in its box whatever the player count.
void TAideAuJeu::placeCamps()
{
    const int n = StringGrid4->rowCount() - 1;
    const int ligne = m_disposition == Disposition::Serree ? LigneSerree : LigneEtroite;
    // The names take what the sides leave.
    const QFontMetrics fm(StringGrid4->font());
    int cote = 0;
    for (const QString &t : {QStringLiteral("Camp"), camp(1), camp(2)})
        cote = std::max(cote, fm.horizontalAdvance(t) + 8);
    if (m_disposition == Disposition::Large) {
        ajuste(StringGrid4, 200 - cote, cote);
        StringGrid4->setFixedHeight((n + 1) * (HauteurLigne + 1) + 4);
        StringGrid4->move(8, (5 - n) * HauteurLigne / 2 + 24);
    } else {
        const int large = m_camps->width() - 2;
        ajuste(StringGrid4, large - cote, cote, ligne);
        StringGrid4->move(0, (5 - n) * ligne / 2 + ligne + 2);
    }
}

void TAideAuJeu::MiseAJour()
{
    // The seats are no secret at any table.
    Joueurs();
    if (Ureseau::JeuInternet && !Ureseau::IsSpectateur && Ureseau::EtatReseau != Ureseau::TEtatReseau::FinDeDonne)
        return;
    atouts->setText(QString::number(Uia::nbatouts));
    double points[3] = {0, 0, 0};
    const int n = Uia::nombre >= 3 && Uia::nombre <= 5 ? Uia::nombre : 0;
    for (int i = 1; i <= n; ++i)
        if (Uia::jou[i].ami == 1 || Uia::jou[i].ami == 2)
            points[Uia::jou[i].ami] += Uia::jou[i].points;
    const QLocale l;
    attaque->setText(l.toString(points[1], 'g', 6));
    defense->setText(l.toString(points[2], 'g', 6));
    int b = 0;
    for (int c : {int(Petit), int(VingtEtUn), int(Excuse)})
        b += Uia::dejajoue.has(c) ? 1 : 0;
    bouts->setText(QString::number(b));
    // The dog's cards are marked once the taker's discard is made at a petite or a garde; during
    // the deal the dealt dog is held scrambled only. The sequence counter then stands past the
    // call (n + 2) at a network table, whose deal line counts 1; a local deal has no such line.
    const int ligneDonne = Uextensions::JeuEnReseau() ? 0 : 1;
    const bool chienVu = !ChienMisDeCote(Uextensions::Cmax) && Ureseau::LastData + ligneDonne > n + 2;
    const TEnsCartes chien = chienVu ? Uextensions::ChienDonne() : TEnsCartes{};
    for (int carte = 1; carte <= NbCartes; ++carte) {
        QString t;
        if (Uia::dejajoue.has(carte))
            t += QLatin1Char('&');
        if (chien.has(carte))
            t += QLatin1Char('@');
        if (EstCouleur(carte)) {
            const int c = (carte - 1) / 14 + 1;
            ecrit(StringGrid1, 14 * c - carte + 1, c, t);
        } else if (carte <= 67) {
            ecrit(StringGrid2, carte - 57, 1, t);
        } else {
            ecrit(StringGrid3, carte - 68, 1, t);
        }
    }
    for (int i = 1; i <= n && i < StringGrid4->rowCount(); ++i)
        ecrit(StringGrid4, i, 1, camp(Uia::jou[i].ami));
    // The deal's step may have brought a box or cards under the window.
    if (isVisible())
        m_verification->start();
}

void TAideAuJeu::FormClose()
{
    if (Umain::Tmain *m = Umain::main)
        m->MaideAuJeu->setChecked(false);
}

void TAideAuJeu::Place()
{
    Umain::Tmain *m = Umain::main;
    const QRect zone = Uplacement::Zone(this);
    if (!m || !m->isVisible() || m->isMinimized() || !zone.isValid() || Uplacement::PlaceeParLeJoueur(this))
        return;
    const TZones z = zones();
    // Its own frame once it has one, else the main window's: one window manager frames both.
    QMargins bords = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (bords.isNull() && m->windowHandle())
        bords = m->windowHandle()->frameMargins();
    // Where it was, or beside the table's corner the first time.
    const QPoint pres = m_placee ? frameGeometry().topLeft() : z.fenetre.topLeft();
    m_placee = true;
    // The layout that hides least, beside the table rather than on it; the roomier among equals:
    // as designed, else the column, else the tighter column.
    Disposition choix = Disposition::Large;
    QPoint coin;
    std::tuple<qint64, qint64, qint64, qint64, bool> meilleur;
    for (Disposition d : {Disposition::Large, Disposition::Colonne, Disposition::Serree}) {
        const QSize cadre = m_tailles[int(d)].grownBy(bords);
        const auto [p, cout] = meilleurePlace(cadre, z, zone, pres);
        const auto rang =
            std::tuple(cout.dessus, cout.mains, cout.jeu, cout.avenir, QRect(p, cadre).intersects(z.fenetre));
        if (d == Disposition::Large || rang < meilleur) {
            choix = d;
            coin = p;
            meilleur = rang;
        }
    }
    if (choix != m_disposition)
        dispose(choix);
    // The client's place, not the frame's: before the window manager has framed the window, Qt
    // would put the client where the frame was meant to be, its title bar above the place.
    Uplacement::Deplace(this, QRect(coin + QPoint(bords.left(), bords.top()), size()));
}

void TAideAuJeu::verifiePlace()
{
    if (!isVisible() || !Umain::main)
        return;
    const TCout c = coutDe(frameGeometry(), zones());
    if (c.mains > 0 || c.dessus > 0 || c.jeu > 0)
        Place();
}

bool TAideAuJeu::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        // What the table gets later (the trick review's picture) is watched too.
        if (Umain::main && o == Umain::main->tapis)
            if (QObject *c = static_cast<QChildEvent *>(e)->child(); c->isWidgetType())
                c->installEventFilter(this);
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (isVisible())
            m_verification->start();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

void TAideAuJeu::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        FormShow();
        Place();
    }
    // Back from the taskbar too: minimised, the names had the room.
    m_noms->start();
    QWidget::showEvent(e);
}

void TAideAuJeu::hideEvent(QHideEvent *e)
{
    m_noms->start();
    QWidget::hideEvent(e);
}

void TAideAuJeu::moveEvent(QMoveEvent *e)
{
    m_noms->start();
    QWidget::moveEvent(e);
}

// Another layout at the same corner moves nothing.
void TAideAuJeu::resizeEvent(QResizeEvent *e)
{
    if (m_noms)
        m_noms->start();
    QWidget::resizeEvent(e);
}

void TAideAuJeu::laisseLesNoms()
{
    // The trick review lays its names out by its own rule.
    if (revue())
        return;
    for (int s = 1; s <= 5; ++s)
        if (QLabel *nom = Umain::ens[s].nom)
            Uinterface::AjusteNom(nom);
}

void TAideAuJeu::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void MaideAuJeuClick()
{
    Umain::Tmain *m = Umain::main;
    // The action ticks itself when triggered: the mark it carried is the opposite.
    const bool coche = m && !m->MaideAuJeu->isChecked();
    if (coche) {
        if (AideAuJeu)
            AideAuJeu->close();
        if (m)
            m->MaideAuJeu->setChecked(false);
        return;
    }
    if (m)
        m->MaideAuJeu->setChecked(false);
    if (Uvotretable::Visible()
        || ((Ureseau::LanceInt || Uextensions::JeuEnReseau()) && !Ureseau::IsSpectateur))
        return;
    Uressources::AideAuJeuShow();
}

void Installe()
{
    Uressources::AideAuJeu.cree = [](QWidget *owner) -> QWidget * {
        AideAuJeu = new TAideAuJeu(owner);
        return AideAuJeu;
    };
    // The computer replay after a deal plays its own deal: the window keeps the real one's.
    Uinterface::Vue.MajAideAuJeu = [] {
        if (AideAuJeu && !Ualtern::iareplayencours)
            AideAuJeu->MiseAJour();
    };
}

TPlaceSurLaTable PlaceSurLaTable(QSize cadre, const QRect &zone, QPoint pres, const QList<QRect> &fenetres)
{
    TZones z = zones();
    z.dessus << fenetres;
    const auto [coin, cout] = meilleurePlace(cadre, z, zone, pres);
    return {coin, cout.jeu + aire(QRect(coin, cadre), fenetres)};
}

qint64 CacheSurLaTable(const QRect &cadre, const QList<QRect> &fenetres)
{
    return coutDe(cadre, zones()).jeu + aire(cadre, fenetres);
}

QRect MainSurLaTable()
{
    const Umain::Tmain *m = Umain::main;
    const int n = Uextensions::NbCartesEnMain();
    if (!m || !m->jeu->isVisible() || n <= 0 || n > 30)
        return {};
    const QRect cartes(Uinterface::decaX, Uinterface::decaY - Umain::decY, Uinterface::espa * (n - 1) + Umain::lX,
                       Umain::lY + Umain::decY);
    return cartes.translated(m->jeu->mapToGlobal(QPoint(0, 0)));
}

QRect CadreSurLaTable()
{
    const TAideAuJeu *a = AideAuJeu;
    return a && a->isVisible() && !a->isMinimized() ? a->frameGeometry() : QRect();
}

} // namespace UaideAuJeu
