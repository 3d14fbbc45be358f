// Drawing of the table's cards: the card each seat played, the person's hand with its raised
// cards, the dog and the discard, a shown handful and the previous trick.
#include "app/Uinterface.h"

#include "app/Umain.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QMutexLocker>

#include <algorithm>

namespace Uinterface {

int decaX = 0, decaY = 0, espa = 0;

namespace {

Umain::TImage *mainJeu() { return Umain::main ? Umain::main->jeu : nullptr; }

void debug(const QString &t) { Uextensions::AddDebug(t); }

const QImage &face(int c) { return Umain::cartes2[c]; }

// Slot k of the person's displayed hand.
Tcarte carteEnMain(int k)
{
    const int s = Uia::mapos;
    if (s < 1 || s > 5 || k < 1 || k > 30)
        return 0;
    return Uia::jou[s].cartes[k];
}

int haut(int k, int dY) { return baissee[k] ? dY : 0; }

} // namespace

void affichecarte(int seat, int card)
{
    debug(QStringLiteral("Affiche carte ou=") + QString::number(seat) + QStringLiteral(" nb=") + QString::number(card));
    if (seat < 1 || seat > 5)
        return;
    Umain::TImage *c = Umain::ens[seat].cart;
    if (!c)
        return;
    if (card < 1) {
        c->efface();
        c->dessine(0, 0, Umain::dosB);
    } else if (card > 254) {
        c->efface(QRect(0, 0, Umain::lX, Umain::lY));
    } else if (card <= 78) {
        c->efface();
        c->dessine(0, 0, face(card));
    }
}

void affjeu(int dX, int dY, int step)
{
    decaX = dX < 0 ? 0 : dX;
    decaY = dY;
    espa = step;
    Umain::TImage *j = mainJeu();
    if (!j)
        return;
    j->efface();
    const int n = Uextensions::NbCartesEnMain();
    if (n != 255)
        for (int k = 1; k <= n && k <= 30; ++k) {
            const Tcarte c = carteEnMain(k);
            if (EstCarte(c))
                j->dessine(decaX + step * (k - 1), dY, face(c));
        }
    j->show();
}

void reaffjeu(int dX, int dY, int step)
{
    const int n = Uextensions::NbCartesEnMain();
    Umain::TImage *j = mainJeu();
    if (n == 0 || !j)
        return;
    j->efface();
    for (int k = 1; k <= n && k <= 30; ++k) {
        const Tcarte c = carteEnMain(k);
        if (EstCarte(c))
            j->dessine(std::max(dX, 0) + step * (k - 1), haut(k, dY), face(c));
    }
}

void leveCarte(int i)
{
    Umain::TImage *j = mainJeu();
    if (!j || i < 1 || i > 30)
        return;
    const int lX = Umain::lX;
    const int x0 = decaX + (i - 1) * espa;
    const int n = Uextensions::NbCartesEnMain();
    j->efface(QRect(x0, 0, lX, j->height()));
    const auto entiere = [&](int k) {
        const Tcarte c = carteEnMain(k);
        if (EstCarte(c))
            j->dessine(decaX + (k - 1) * espa, haut(k, decaY), face(c));
    };
    if (3 * espa < lX && i > 3)
        entiere(i - 3);
    if (i > 2)
        entiere(i - 2);
    if (i > 1)
        entiere(i - 1);
    entiere(i);
    // The cards to the right keep covering slot i: only their parts inside its column.
    for (int d = 1; d <= 3; ++d) {
        const int k = i + d;
        if (k > n || k > 30)
            break;
        if (d == 3 && !(3 * espa < lX))
            break;
        const int largeur = lX - d * espa;
        if (largeur <= 0)
            break;
        const Tcarte c = carteEnMain(k);
        if (!EstCarte(c))
            continue;
        Umain::tmpB = face(c).copy(0, 0, largeur, Umain::lY);
        j->dessine(decaX + (k - 1) * espa, haut(k, decaY), Umain::tmpB);
    }
}

void affpliprec()
{
    QMutexLocker<QRecursiveMutex> verrou(Umain::CSb.get());
    if (Umain::main)
        Umain::main->PliPrec->setEnabled(false);
    const int n = Uia::nombre;
    for (int i = 1; i <= n; ++i)
        affichecarte((i + Uextensions::entameprec - 2) % n + 1, Uextensions::prec[i]);
    for (int s = 1; s <= 5; ++s)
        if (QLabel *l = Umain::ens[s].nom) {
            QFont f = l->font();
            f.setBold(s == Uextensions::entameprec);
            f.setUnderline(s == Uextensions::entameprec);
            l->setFont(f);
            AjusteNom(l);
        }
}

namespace {

// Draws a set of cards in ascending order across the overlay picture.
void dessineSurChien(const TEnsCartes &cartes, int pas, int premiere)
{
    Umain::TImage *ic = Umain::main ? Umain::main->Ichien : nullptr;
    if (!ic)
        return;
    RendVisibleNb(Umain::ens, 0);
    ic->hide();
    ic->efface();
    int col = premiere;
    cartes.pourChaque([&](Tcarte c) {
        ic->dessine(col * pas, 0, face(c));
        ++col;
    });
    ic->show();
    ic->raise();
    // The caption says who took or who declares: never under the cards.
    if (Umain::main && !Umain::main->DeclarePoignee->isHidden())
        Umain::main->DeclarePoignee->raise();
    if (Umain::main)
        Umain::main->tapis->update();
}

int largeurChien() { return Umain::main ? Umain::main->Ichien->width() : 0; }

void legende(const QString &texte)
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    m->DeclarePoignee->setText(texte);
    m->DeclarePoignee->adjustSize();
    m->DeclarePoignee->move(m->Ichien->x() + (m->Ichien->width() - m->DeclarePoignee->width()) / 2,
                            std::max(0, m->Ichien->y() - m->DeclarePoignee->height() - 6));
    m->DeclarePoignee->show();
}

} // namespace

void dessineChienOuEcart(bool dealt)
{
    debug(QStringLiteral("MontreChienOuEcart"));
    const int n = Uextensions::NbCartChien();
    int pas = n > 1 ? (largeurChien() - Umain::lX) / (n - 1) : 0;
    int premiere = 0;
    if (Uia::nombre == 5) {
        pas = (largeurChien() - Umain::lX) / 4;
        premiere = 1;
    }
    dessineSurChien(dealt ? Uia::chiendeb : Uia::chien, pas, premiere);
    debug(QStringLiteral("Fin MontreChienOuEcart"));
}

void dessineChien()
{
    if (Umain::main)
        Umain::main->revoirChien->setEnabled(false);
    const int t = Uextensions::Cmeneur;
    if (t >= 1 && t <= 5 && Uextensions::Cmax <= 4)
        legende(Uia::jou[t].pseudo + QStringLiteral(" a pris une ") + Uextensions::Scontrat[Uextensions::Cmax]
                + QStringLiteral(". Voici le chien :"));
    dessineChienOuEcart(true);
}

void dessinePoignee()
{
    const int s = Uextensions::encour;
    const int n = Uextensions::NbCartPoignee();
    const Tjou &j = Uia::jou[s];
    legende(j.pseudo + QStringLiteral(" déclare une ") + Uia::Spoignee(j) + QStringLiteral(" :"));
    dessineSurChien(j.poignee, n > 1 ? (largeurChien() - Umain::lX) / (n - 1) : 0, 0);
}

int GaucheMain(int n, int &pas)
{
    const int lX = Umain::lX;
    const int s = Uia::mapos;
    const int x = (s >= 1 && s <= 5 && Umain::ens[s].cart) ? Umain::ens[s].cart->x() : 0;
    int gauche = x - pas * (n - 1) / 2;
    // The whole hand stays on the table (the taker's 30 cards at three players): the step
    // narrows when the hand is wider than the table, and the hand moves in from an edge.
    if (const Umain::TImage *j = mainJeu(); j && n > 1) {
        const int largeur = j->width();
        if (pas * (n - 1) + lX > largeur)
            pas = std::max(1, (largeur - lX) / (n - 1));
        gauche = std::clamp(gauche, 0, std::max(0, largeur - pas * (n - 1) - lX));
    }
    return gauche;
}

void AfficheMain(bool choix)
{
    const int n = Uextensions::NbCartesEnMain();
    int pas = Umain::lX / 3;
    if (choix && n >= 30)
        pas = Umain::lX / 3 - 3 * Resolution;
    int gauche = GaucheMain(n, pas);
    // While the handful is chosen its box shows at the right: the hand keeps left of it where
    // the box reaches the hand's rows.
    const Umain::Tmain *m = Umain::main;
    if (m && GroupeSelectionPoignee && n > 1 && m->Gpoignee->geometry().bottom() >= m->jeu->y()) {
        const int fin = m->Gpoignee->x() - 4;
        if (gauche + pas * (n - 1) + Umain::lX > fin) {
            pas = std::clamp((fin - Umain::lX) / (n - 1), 1, pas);
            gauche = std::max(0, fin - pas * (n - 1) - Umain::lX);
        }
    }
    // The lowered cards stand at the same height in every state; the hand picture keeps the
    // room of a raised card above them.
    affjeu(gauche, Umain::decY, pas);
    // While choosing (discard, handful) the cards already raised show raised: the partial
    // redraws of a click rely on the whole hand being drawn that way.
    if (choix)
        reaffjeu(decaX, decaY, espa);
}

} // namespace Uinterface
