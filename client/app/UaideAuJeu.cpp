#include "app/UaideAuJeu.h"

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
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <optional>

namespace UaideAuJeu {

QPointer<TAideAuJeu> AideAuJeu;

QString camp(int side)
{
    return side == 1 ? QStringLiteral("Attaque") : side == 2 ? QStringLiteral("Défense") : QString();
}

namespace {

constexpr int HauteurLigne = 16;

// StringGrid2DrawCell: the grid's colour (its fixed colour on fixed cells), black regular text
// centred both ways. Row 0 and column 0 are fixed where the grid has a header row.
class TCellule : public QStyledItemDelegate {
public:
    TCellule(bool ligneFixe, QObject *parent) : QStyledItemDelegate(parent), m_ligneFixe(ligneFixe) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool fixe = index.column() == 0 || (m_ligneFixe && index.row() == 0);
        p->fillRect(option.rect, option.palette.color(fixe ? QPalette::Button : QPalette::Base));
        p->setPen(Qt::black);
        p->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    }
private:
    bool m_ligneFixe;
};

QTableWidget *grille(QWidget *parent, const char *nom, int lignes, int colonnes, bool ligneFixe)
{
    auto *t = new QTableWidget(lignes, colonnes, parent);
    t->setObjectName(QLatin1String(nom));
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    QFont f = t->font();
    f.setPixelSize(11);
    t->setFont(f);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(HauteurLigne);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

QLabel *etiquette(QWidget *parent, const QString &texte, int x, int y)
{
    auto *l = new QLabel(texte, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Where the window goes: beside the main window when the screen has room, else on the side of
// the table where it hides the least of the trick (the played cards and their names), of the
// person's hand and of the boxes the person answers in. Global place of its frame.
std::optional<QPoint> placeHorsDuJeu(const QWidget *w)
{
    const Umain::Tmain *m = Umain::main;
    const QRect zone = Uplacement::Zone(w);
    if (!m || !m->isVisible() || !zone.isValid())
        return std::nullopt;
    const QRect fenetre = m->frameGeometry();
    const QSize cadre = w->size() + (fenetre.size() - m->geometry().size());
    const QRect table(m->tapis->mapToGlobal(QPoint(0, 0)), m->tapis->size());
    QList<std::pair<QRect, qint64>> vus;
    for (int s = 1; s <= 5; ++s) {
        const Umain::Tens &e = Umain::ens[s];
        for (const auto &[x, poids] : {std::pair<const QWidget *, qint64>{e.cart, 100}, {e.nom, 10}})
            if (x && x->isVisible())
                vus.append({x->geometry(), poids});
    }
    if (m->jeu->isVisible() && Uextensions::NbCartesEnMain > 0) {
        const QRect main(Uinterface::decaX, Uinterface::decaY,
                         Uinterface::espa * (Uextensions::NbCartesEnMain - 1) + Umain::lX, Umain::lY);
        vus.append({main.translated(m->jeu->pos()), 100});
    }
    for (const QWidget *b : {static_cast<const QWidget *>(m->contrat), static_cast<const QWidget *>(m->appel),
                             static_cast<const QWidget *>(m->Gchien), static_cast<const QWidget *>(m->poignee),
                             static_cast<const QWidget *>(m->misere), static_cast<const QWidget *>(m->Gpoignee)})
        if (b && b->isVisible())
            vus.append({b->geometry(), 100});
    const QPoint t = table.topLeft();
    const QPoint places[] = {
        {fenetre.right() + 1, t.y()},
        {fenetre.left() - cadre.width(), t.y()},
        {t.x(), fenetre.bottom() + 1},
        {t.x(), fenetre.top() - cadre.height()},
        t,
        {table.right() + 1 - cadre.width(), t.y()},
        {t.x(), table.bottom() + 1 - cadre.height()},
        {table.right() + 1 - cadre.width(), table.bottom() + 1 - cadre.height()},
    };
    std::optional<QPoint> meilleure;
    qint64 cout = -1;
    for (QPoint p : places) {
        p.setX(std::max(std::min(p.x(), zone.right() + 1 - cadre.width()), zone.left()));
        p.setY(std::max(std::min(p.y(), zone.bottom() + 1 - cadre.height()), zone.top()));
        const QRect r = QRect(p, cadre).translated(-t);
        qint64 k = 0;
        for (const auto &[g, poids] : vus) {
            const QRect i = r.intersected(g);
            k += poids * qint64(i.width()) * i.height();
        }
        if (cout < 0 || k < cout) {
            cout = k;
            meilleure = p;
        }
    }
    return meilleure;
}

void ajuste(QTableWidget *t, int premiere, int autres)
{
    t->setColumnWidth(0, premiere);
    int w = premiere;
    for (int c = 1; c < t->columnCount(); ++c) {
        t->setColumnWidth(c, autres);
        w += autres;
    }
    t->setFixedSize(w + 2, t->rowCount() * HauteurLigne + 2);
}

} // namespace

// A dialog of the main window's, so that it stays above the table when the hand is clicked.
TAideAuJeu::TAideAuJeu(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AideAuJeu"));
    setWindowTitle(QStringLiteral("Aide au jeu"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(665, 306);
    // Placed at each showing off the trick (placeHorsDuJeu), not centred on the table.
    Uplacement::FixeRegle(this, Uplacement::Regle::Libre);
    // Its key closes it also while it has the keyboard, Escape too.
    for (const QKeySequence &k : {QKeySequence(Qt::Key_F7), QKeySequence(Qt::Key_Escape)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, &QWidget::close);

    auto *indications = new QGroupBox(QStringLiteral("Indications"), this);
    indications->setGeometry(8, 8, 224, 120);
    const char *textes[4] = {"Nombre d'atouts passés : ", "Nombre de bouts passés : ", "Points pour l'attaque : ",
                             "Points pour la défense : "};
    QLabel **valeurs[4] = {&atouts, &bouts, &attaque, &defense};
    const char *noms[4] = {"atouts", "bouts", "attaque", "defense"};
    for (int k = 0; k < 4; ++k) {
        etiquette(indications, QString::fromUtf8(textes[k]), 10, 24 + 22 * k);
        auto *v = new QLabel(indications);
        v->setObjectName(QLatin1String(noms[k]));
        v->setGeometry(176, 24 + 22 * k, 40, 16);
        *valeurs[k] = v;
    }

    auto *vues = new QGroupBox(QStringLiteral("Cartes vues"), this);
    vues->setGeometry(236, 8, 421, 290);
    StringGrid1 = grille(vues, "StringGrid1", 15, 5, true);
    ajuste(StringGrid1, 24, 48);
    StringGrid1->move(8, 20);
    etiquette(vues, QStringLiteral("Atout"), 290, 20);
    StringGrid2 = grille(vues, "StringGrid2", 11, 2, false);
    ajuste(StringGrid2, 26, 30);
    StringGrid2->move(240, 40);
    StringGrid3 = grille(vues, "StringGrid3", 11, 2, false);
    ajuste(StringGrid3, 30, 30);
    StringGrid3->move(306, 40);
    etiquette(vues, QStringLiteral("@ : au chien"), 240, 240);
    etiquette(vues, QStringLiteral("& : déjà jouée"), 240, 258);

    auto *camps = new QGroupBox(QStringLiteral("Camp des joueurs"), this);
    camps->setObjectName(QStringLiteral("GroupBox3"));
    camps->setGeometry(8, 136, 220, 162);
    StringGrid4 = grille(camps, "StringGrid4", 6, 2, true);
    for (QTableWidget *t : {StringGrid1, StringGrid2, StringGrid3, StringGrid4})
        t->setEnabled(false);
}

QString TAideAuJeu::cellule(int carte) const
{
    if (carte >= 1 && carte <= 56) {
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
    // The sides grid keeps centred in its box whatever the player count.
    const int n = Uia::nombre >= 3 && Uia::nombre <= 5 ? Uia::nombre : 4;
    StringGrid4->setRowCount(n + 1);
    ajuste(StringGrid4, 120, 80);
    StringGrid4->setFixedHeight((n + 1) * (HauteurLigne + 1) + 4);
    StringGrid4->move(8, (5 - n) * HauteurLigne / 2 + 24);
    for (int i = 1; i <= n; ++i)
        ecrit(StringGrid4, i, 0, Uia::jou[i].pseudo);
}

void TAideAuJeu::MiseAJour()
{
    // The seats are no secret at any table.
    Joueurs();
    if (Ureseau::JeuInternet && !Ureseau::IsSpectateur && Ureseau::EtatReseau != 6)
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
    const bool chienVu = Uextensions::Cmax < GardeSans && Ureseau::LastData + ligneDonne > n + 2;
    const TEnsCartes chien = chienVu ? Uextensions::ChienDonne() : TEnsCartes{};
    for (int carte = 1; carte <= NbCartes; ++carte) {
        QString t;
        if (Uia::dejajoue.has(carte))
            t += QLatin1Char('&');
        if (chien.has(carte))
            t += QLatin1Char('@');
        if (carte <= 56) {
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
}

void TAideAuJeu::FormClose()
{
    if (Umain::Tmain *m = Umain::main)
        m->MaideAuJeu->setChecked(false);
}

void TAideAuJeu::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        FormShow();
        if (const std::optional<QPoint> p = placeHorsDuJeu(this))
            move(*p);
    }
    QWidget::showEvent(e);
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
        || ((Ureseau::LanceInt || Ureseau::JeuInternet || Ureseau::JeuReseau) && !Ureseau::IsSpectateur))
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

} // namespace UaideAuJeu
