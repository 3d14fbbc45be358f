// The inference routines the replay runs after the bookkeeping of every card. They read the
// other hands from the cards played; until their rules are built they only keep the seat
// winning the trick, which the replay needs to score tricks and to find the next leader.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// The highest trump among the cards of the trick before the current one, 0 when none.
int meilleur_atout_avant(const Moteur &e)
{
    int m = 0;
    for (int k = 1; k < e.crt; ++k)
        if (estAtout(e.p[k]) && e.p[k] > m) m = e.p[k];
    return m;
}

// The highest card of suit s among the cards before the current one, 0 when none, or -1
// when a trump already lies in the trick.
int meilleure_carte_avant(const Moteur &e, int s)
{
    int m = 0;
    for (int k = 1; k < e.crt; ++k) {
        if (estAtout(e.p[k])) return -1;
        if (e.p[k] >= basDe(s) && e.p[k] <= hautDe(s) && e.p[k] > m) m = e.p[k];
    }
    return m;
}

}  // namespace

void Moteur::maitres()
{
    // The Excuse never wins; after an Excuse lead the second card sets the suit.
    if (crt == 1) {
        mtr = cx == EXCUSE ? 0 : jr;
        return;
    }
    if (cx == EXCUSE) return;
    if (p[1] == EXCUSE && crt == 2) mtr = jr;
    const int entame = p[1] == EXCUSE ? p[2] : p[1];
    const int demandee = couleurDe(entame);
    const int mienne = couleurDe(cx);
    if (mienne == ATOUT) {
        if (cx > meilleur_atout_avant(*this)) mtr = jr;
    } else if (mienne == demandee) {
        const int m = meilleure_carte_avant(*this, demandee);
        if (m >= 0 && cx > m) mtr = jr;
    }
}

// Filled by the inference rules as they are built; the replay already calls each in its place.
void Moteur::annonces() {}
void Moteur::coupesuppo() {}
void Moteur::coupesuppoprn() {}
void Moteur::mainforte() {}
void Moteur::detect_petit() {}
void Moteur::test_chasse() {}

}  // namespace velmorin64
