// Table layouts from places.ini, the line layouts, the seat panels and the placement of the main
// window's fixed controls for the window size.
#include "app/Uinterface.h"

#include "base/TIniFile.h"
#include "app/Umain.h"
#include "app/UaideAuJeu.h"
#include "app/UmainPhotos.h"
#include "game/Uoptions.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsTheme.h"
#include "game/UinterfaceEtat.h"
#include "game/UextensionsMode.h"
#include "net/Ureseau.h"
#include "game/Uia.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace Uinterface {

Arr<Arr<Tplace, 1, 5>, 1, 2 * NbPlacesMax> places;
std::uint8_t NbPlaces = 0;

namespace {

// Another seat's chat bubble grows under the mouse: its line shows whole in a 200 x 150 box with
// both scroll bars over the bubble's place, which shrinks back when the mouse leaves it. The
// bubble itself is a one-line field; the box stands in for it while it is large.
class TLoupeBulle : public QObject {
public:
    explicit TLoupeBulle(QWidget *table) : QObject(table), m_loupe(new QPlainTextEdit(table))
    {
        setObjectName(QStringLiteral("FiltreLoupe"));
        m_loupe->setObjectName(QStringLiteral("LoupeBulle"));
        m_loupe->setReadOnly(true);
        m_loupe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_loupe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_loupe->resize(200, 150);
        m_loupe->hide();
        m_loupe->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Enter) {
            auto *bulle = qobject_cast<QLineEdit *>(o);
            // One's own bubble is the line being typed: it keeps its size.
            if (bulle && bulle->isReadOnly() && bulle->isVisible()) {
                m_loupe->setFont(bulle->font());
                m_loupe->setPlainText(bulle->text());
                m_loupe->move(bulle->pos());
                m_loupe->show();
                m_loupe->raise();
            }
        } else if (e->type() == QEvent::Leave && o == m_loupe) {
            m_loupe->hide();
        }
        return false;
    }

private:
    QPlainTextEdit *m_loupe;
};

// A value that is not a whole number reads as 0 (start-up has already refused such a file).
int lisPlace(const TIniFile &ini, int i, const char *cle, int j)
{
    return Uextensions::valeur(ini.ReadString(QStringLiteral("Place") + QString::number(i),
                                              QLatin1String(cle) + QString::number(j), QStringLiteral("0")).trimmed(),
                               0);
}

// The whole text of a name label whose text AjusteNom may have cut: what it was last given,
// unless its text was set since.
QString NomEntier(const QLabel *nom)
{
    if (nom->text() == nom->property("nomAffiche").toString())
        return nom->property("nomEntier").toString();
    return nom->text();
}

} // namespace

void CalculeLignes(int W, int lX, int lY)
{
    for (int i = 1; i <= NbPlaces; ++i) {
        const int c = (i - 1) % 3 + 3;
        for (int j = 1; j <= 5; ++j) {
            Tplace &p = places[NbPlaces + i][j];
            // Card centred in the j-th of c equal columns; halves round to even.
            p.x = int(std::nearbyint((j - 0.5) * W / c)) - lX / 2;
            p.y = 70;
            p.xl = p.x + lX / 2 - 70;
            p.yl = lY + 85;
        }
    }
}

void ChargePlaces()
{
    const TIniFile ini(Umain::pgdatapath + QStringLiteral("places.ini"));
    const int n = Uextensions::valeur(ini.ReadString(QStringLiteral("Main"), QStringLiteral("NbPlaces"), QStringLiteral("1")).trimmed(), 1);
    NbPlaces = std::uint8_t(std::clamp(n, 0, NbPlacesMax));
    places = {};
    for (int i = 1; i <= NbPlaces; ++i)
        for (int j = 1; j <= 5; ++j) {
            Tplace &p = places[i][j];
            p.x = lisPlace(ini, i, "x", j);
            p.y = lisPlace(ini, i, "y", j);
            p.xl = lisPlace(ini, i, "xl", j);
            p.yl = lisPlace(ini, i, "yl", j);
        }
    const int W = Umain::main ? Umain::main->misere->x() : Mode[Resolution].largeur - 8 - 148;
    CalculeLignes(W, Umain::lX, Umain::lY);
}

int NumeroDisposition(int nombre)
{
    return (Uoptions::ModeLigne ? 1 : 0) * NbPlaces + (Resolution - 1) * 3 + (nombre - 2);
}

void placeTens(Umain::Tens &e, const Tplace &p)
{
    if (!e.cart)
        return;
    e.cart->move(p.x, p.y);
    // The recorded score just above the name: its digits, set on the label's bottom, end where
    // the name begins, in the room the places leave (a card can end 10 pixels above a name).
    e.l0->setGeometry(p.xl + 5, p.yl - 10, 140, 10);
    e.l1->setGeometry(p.xl + 5, p.yl + 19, 140, 16);
    e.l2->setGeometry(p.xl + 5, p.yl + 38, 140, 16);
    // The labels get their own size back too: the trick review fits the names to their text.
    e.nom->setGeometry(p.xl + 5, p.yl, 140, 16);
    AjusteNom(e.nom);
    e.latete->move(p.xl + 45, p.yl + 55);
    e.memo->move(p.xl + 10, p.yl + 57);
}

void AjusteNom(QLabel *nom, int centre, const QList<QRect> &obstacles, int largeurMin)
{
    if (!nom)
        return;
    const QString entier = NomEntier(nom);
    // The room on the name's row around its centre, a little short of what lies on that row.
    constexpr int Marge = 2;
    int gauche = 0, droite = nom->parentWidget() ? nom->parentWidget()->width() : centre + largeurMin / 2;
    const int haut = nom->y(), bas = nom->y() + nom->height() - 1;
    for (const QRect &r : obstacles) {
        if (r.isEmpty() || r.bottom() < haut || r.top() > bas)
            continue;
        if (r.right() < centre)
            gauche = std::max(gauche, r.right() + 1 + Marge);
        else if (r.left() > centre)
            droite = std::min(droite, r.left() - Marge);
    }
    const int moitie = std::max(0, std::min(centre - gauche, droite - centre));
    const int voulue = std::max(largeurMin, nom->fontMetrics().horizontalAdvance(entier) + 6);
    const int l = std::min(voulue, 2 * moitie);
    // Cut at its end with an ellipsis when the row has no room for it whole.
    const QString affiche = nom->fontMetrics().horizontalAdvance(entier) + 6 <= l
                                ? entier
                                : nom->fontMetrics().elidedText(entier, Qt::ElideRight, std::max(0, l - 6));
    nom->setProperty("nomEntier", entier);
    nom->setProperty("nomAffiche", affiche);
    nom->setText(affiche);
    nom->setGeometry(centre - l / 2, nom->y(), l, nom->height());
}

void AjusteNom(QLabel *nom)
{
    if (!nom)
        return;
    const Umain::Tmain *m = Umain::main;
    int seat = 0;
    for (int s = 1; s <= 5; ++s)
        if (Umain::ens[s].nom == nom)
            seat = s;
    if (!m || !seat || !Umain::ens[seat].l1) {
        AjusteNom(nom, nom->x() + nom->width() / 2, {});
        return;
    }
    // Centred over the seat's bid line, as the layout places them (a swap of two seats moves a
    // name by its corner, and a long name's corner is not a short one's).
    const auto milieuDe = [](const QWidget *w) { return w->x() + w->width() / 2; };
    const int centre = milieuDe(Umain::ens[seat].l1);
    // Clear of the column of boxes and of its buttons, those that come during the deal too.
    QList<QRect> obstacles;
    for (const QWidget *w : {static_cast<const QWidget *>(m->contrat), static_cast<const QWidget *>(m->appel),
                             static_cast<const QWidget *>(m->Gchien), static_cast<const QWidget *>(m->poignee),
                             static_cast<const QWidget *>(m->misere), static_cast<const QWidget *>(m->Gpoignee),
                             static_cast<const QWidget *>(m->PliPrec), static_cast<const QWidget *>(m->revoirChien)})
        if (w)
            obstacles << w->geometry();
    if (m->CoulAppelee && !m->CoulAppelee->text().isEmpty())
        obstacles << m->CoulAppelee->geometry();
    // Clear of the play help where it stands on the table: beside a long name there may be no
    // other room for it.
    if (const QRect aide = UaideAuJeu::CadreSurLaTable(); !aide.isEmpty())
        obstacles << QRect(m->tapis->mapFromGlobal(aide.topLeft()), aide.size());
    // Clear of its own card where the layout puts it beside the name (the person's, at some
    // sizes), and of the other seats' cards and lines; a name on the same row gets half the room
    // between the two.
    if (const QWidget *carte = Umain::ens[seat].cart)
        obstacles << carte->geometry();
    const int n = Uia::nombre >= 3 && Uia::nombre <= 5 ? Uia::nombre : 5;
    for (int s = 1; s <= n; ++s) {
        const Umain::Tens &e = Umain::ens[s];
        if (s == seat || !e.cart)
            continue;
        obstacles << e.cart->geometry() << e.l0->geometry() << e.l1->geometry() << e.l2->geometry();
        const int autre = milieuDe(e.l1);
        const int milieu = (centre + autre) / 2;
        obstacles << QRect(QPoint(std::min(milieu, autre), e.nom->y()),
                           QPoint(std::max(milieu, autre), e.nom->y() + e.nom->height() - 1));
    }
    AjusteNom(nom, centre, obstacles);
}

void switchTens(int a, int b)
{
    Umain::Tens &x = Umain::ens[a];
    Umain::Tens &y = Umain::ens[b];
    if (!x.cart || !y.cart)
        return;
    const auto echange = [](QWidget *u, QWidget *v) {
        const QPoint pu = u->pos();
        u->move(v->pos());
        v->move(pu);
    };
    echange(x.cart, y.cart);
    echange(x.latete, y.latete);
    echange(x.nom, y.nom);
    echange(x.l0, y.l0);
    echange(x.l1, y.l1);
    echange(x.l2, y.l2);
    echange(x.memo, y.memo);
}

void PlaceLesJoueurs()
{
    const int n = Uia::nombre;
    if (n < 3 || n > 5)
        return;
    const int d = NumeroDisposition(n);
    if (d < 1 || d > 2 * NbPlacesMax)
        return;
    for (int s = 1; s <= n; ++s)
        placeTens(Umain::ens[s], places[d][Uextensions::numero2(s)]);
    if (!Uextensions::SensHoraire) {
        // Play runs the other way round the table.
        const auto siege = [n](int k) { return (Uia::mapos - 1 + k) % n + 1; };
        switchTens(siege(1), siege(n - 1));
        if (n == 5)
            switchTens(siege(2), siege(3));
    }
    // Each name in the room its new neighbours leave it.
    for (int s = 1; s <= n; ++s)
        AjusteNom(Umain::ens[s].nom);
}

void creeTens(Arr<Umain::Tens, 1, 5> &ens)
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    QWidget *t = m->tapis;
    const bool transparent = !Uoptions::PbGraph;
    // One box for the table, kept when the panels are made again.
    auto *loupe = static_cast<TLoupeBulle *>(t->findChild<QObject *>(QStringLiteral("FiltreLoupe"),
                                                                      Qt::FindDirectChildrenOnly));
    for (int i = 1; i <= 5; ++i) {
        Umain::Tens &e = ens[i];
        e.latete = new Umain::TImage(t);
        e.latete->setTaille(50, 50);
        e.latete->transparent = transparent;
        e.latete->hide();
        QLabel **labels[4] = {&e.nom, &e.l0, &e.l1, &e.l2};
        for (QLabel **l : labels) {
            *l = new QLabel(t);
            (*l)->resize(140, 16);
            (*l)->setAlignment(Qt::AlignCenter);
            QPalette p = (*l)->palette();
            p.setColor(QPalette::WindowText, Uextensions::clNormal);
            (*l)->setPalette(p);
            (*l)->hide();
            (*l)->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // A click on a name is a click on the table, even where the name opens a menu.
        e.nom->setProperty("nomPlace", true);
        // The score in bold, 10 pixels high: smaller digits are hard to read.
        QFont f = e.l0->font();
        f.setBold(true);
        f.setPixelSize(10);
        e.l0->setFont(f);
        e.l0->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QPalette p0 = e.l0->palette();
        p0.setColor(QPalette::WindowText, Uextensions::clPoints);
        e.l0->setPalette(p0);
        e.cart = new Umain::TImage(t);
        e.cart->setTaille(Umain::lX, Umain::lY);
        e.cart->transparent = transparent;
        e.cart->hide();
        // A click on a played card or a photo is a click on the table: it closes the previous
        // trick drawn on those cards, or ends a click wait.
        for (Umain::TImage *img : {e.cart, e.latete})
            QObject::connect(img, &Umain::TImage::clic, m, [m, img](Qt::MouseButton b, QPoint p) {
                m->jeuMouseUp(b, m->jeu->mapFrom(m->tapis, img->mapTo(m->tapis, p)));
            });
        e.memo = new QLineEdit(t);
        QFont fm = e.memo->font();
        fm.setPointSize(8);
        e.memo->setFont(fm);
        e.memo->setMaxLength(128);
        e.memo->resize(130, 20);
        e.memo->hide();
        if (!loupe)
            loupe = new TLoupeBulle(t);
        e.memo->installEventFilter(loupe);
    }
}

void detruitTens(Arr<Umain::Tens, 1, 5> &ens)
{
    for (int i = 1; i <= 5; ++i) {
        Umain::Tens &e = ens[i];
        delete e.cart;
        delete e.latete;
        delete e.nom;
        delete e.l0;
        delete e.l1;
        delete e.l2;
        delete e.memo;
        e = {};
    }
}

void RendVisibleNb(Arr<Umain::Tens, 1, 5> &ens, int n)
{
    const bool reseau = Uextensions::JeuEnReseau();
    const bool chatTable = ModeChat == 2 || ModeChat == 3;
    for (int i = 1; i <= 5; ++i) {
        Umain::Tens &e = ens[i];
        if (!e.cart)
            continue;
        const bool v = i <= n;
        for (QWidget *w : {static_cast<QWidget *>(e.nom), static_cast<QWidget *>(e.l0),
                           static_cast<QWidget *>(e.l1), static_cast<QWidget *>(e.l2), static_cast<QWidget *>(e.cart)})
            w->setVisible(v);
        e.memo->setVisible(v && reseau && chatTable && Uia::jou[i].humain);
        e.latete->setVisible(v && Ureseau::JeuInternet && Uia::jou[i].humain && !Umain::photos[i].isNull());
    }
    if (Umain::main)
        Umain::main->votretexte->setVisible(n > 0 && reseau && chatTable && Uia::mapos >= 1 && Uia::mapos <= 5
                                            && Uia::jou[Uia::mapos].humain && !Ureseau::IsSpectateur);
}

void PlaceComposants()
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    const int dW = (Mode[Resolution].largeur - Mode[1].largeur) / 2;
    const int dH = (Mode[Resolution].hauteur - Mode[1].hauteur) / 2;
    const int e = (Resolution - 1) * 60;
    const double r = Uextensions::ratePPI();
    const int cw = m->ClientWidth();
    for (QObject *o : m->tapis->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        const QMetaObject *k = w->metaObject();
        const int tag = w->property("Tag").toInt();
        if (k == &QGroupBox::staticMetaObject) {
            w->move(cw - w->width() - 8, int(std::lround(r * (w->y() + e))));
        } else if ((k == &QLabel::staticMetaObject || k == &Umain::TImage::staticMetaObject) && w != m->jeu
                   && w != m->Ichien) {
            // Controls a theme placed are already where the window size wants them.
            if (tag != 0 || w->property("aligneEnHaut").toBool())
                continue;
            w->move(int(std::lround(r * (w->x() + dW))), int(std::lround(r * (w->y() + dH))));
        }
    }
    // The handful's box stays in the boxes' column with the other answer boxes: further left it
    // narrowed the called suit's row, which at the smallest size then reached the person's card.
    m->CoulAppelee->move(m->Gchien->x() - m->CoulAppelee->width() - 15, m->CoulAppelee->y());
    m->LabelTempsRestant->move(m->Gchien->x() - m->LabelTempsRestant->width() - 15, 2);
    // Inside the table, whatever the box column's width.
    m->PliPrec->move(std::min(m->Gchien->x() + 10, cw - m->PliPrec->width() - 8), m->PliPrec->y());
    m->revoirChien->move(m->Gchien->x() - 121, m->revoirChien->y());
    m->CoulAppelee->move(m->CoulAppelee->x(), m->poigneeFaite->y() + m->Gpoignee->y());
    m->PliPrec->move(m->PliPrec->x(), m->CoulAppelee->y());
    m->revoirChien->move(m->revoirChien->x(), m->PliPrec->y() - 32);
    // The hand: its lowered cards just above the status bar, the room of a raised card above
    // them. The cards keep their height whether the person plays or chooses a discard or a
    // handful.
    const int hj = Umain::lY + Umain::decY;
    m->jeu->setTaille(cw, hj);
    m->jeu->move(0, m->tapis->height() - hj - MargeMain);
    // The buttons over the hand's row stay clear of its raised cards (the taker's 30 at three).
    // The called suit shares the row of "Revoir le pli précédent", "Revoir le chien" stays a row
    // above, left of the handful's box: none of them under the hand.
    m->PliPrec->move(m->PliPrec->x(), std::min(m->PliPrec->y(), m->jeu->y() - m->PliPrec->height() - 4));
    // The boxes to answer stay above the hand picture, which spans the table's width and would
    // take their clicks (the handful's box at the smaller sizes stood on the hand's row), and
    // above every picture of the table.
    for (QGroupBox *b : {m->contrat, m->appel, m->Gchien, m->poignee, m->misere, m->Gpoignee}) {
        b->move(b->x(), std::max(0, std::min(b->y(), m->jeu->y() - b->height() - 4)));
        b->raise();
    }
    // A hand can be asked for its handful and its misère at the same first card: the misère's
    // box stands right above the handful's, both titled "Annonce" and both answered in turn.
    // The handful's box keeps its place, which "Votre poignée" takes once it is answered.
    {
        const int ecart = 6;
        const int pile = m->misere->height() + ecart + m->poignee->height();
        const int haut = std::clamp(m->poignee->y() - ecart - m->misere->height(), 0,
                                    std::max(0, m->jeu->y() - 4 - pile));
        m->misere->move(m->misere->x(), haut);
        m->poignee->move(m->poignee->x(), haut + m->misere->height() + ecart);
    }
    m->CoulAppelee->move(m->CoulAppelee->x(), m->PliPrec->y() + (m->PliPrec->height() - m->CoulAppelee->height()) / 2);
    m->revoirChien->move(std::min(m->revoirChien->x(), m->Gpoignee->x() - m->revoirChien->width() - 8),
                         m->PliPrec->y() - 32);
    const int lc = cw - 2 * (cw - m->misere->x());
    m->Ichien->setTaille(std::max(lc, int(Umain::lX)), Umain::lY);
    // Centred in the table above the hand, with room above it for its caption.
    m->Ichien->move((cw - m->Ichien->width()) / 2, std::max(0, (m->jeu->y() - Umain::lY) / 2));
}

} // namespace Uinterface
