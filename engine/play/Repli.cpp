// The laws of play, and the one fallback of the routines that must choose a card while their
// own rules are not built: the lowest card of the hand that the laws allow.
#include "model/Moteur.h"

namespace velmorin64 {

bool Moteur::permise(int c) const
{
    if (c == EXCUSE) return true;
    // The suit asked is that of the trick's first card that is not the Excuse.
    int demandee = AUCUNE;
    int plusHaut = 0;
    for (int k = 1; k <= crt && k <= 4; ++k) {
        const int q = p[k];
        if (q == EXCUSE) continue;
        if (demandee == AUCUNE) demandee = couleurDe(q);
        if (estAtout(q) && q > plusHaut) plusHaut = q;
    }
    if (demandee == AUCUNE) return true;  // a lead, or only the Excuse before it

    bool aCouleur = false, aAtout = false, surcoupe = false;
    for (int k = 1; k <= 18 - pli && k < NSLOTS; ++k) {
        const int x = az[jr][k];
        if (!estCarte(x)) continue;
        if (demandee != ATOUT && couleurDe(x) == demandee) aCouleur = true;
        if (estAtout(x)) {
            aAtout = true;
            if (x > plusHaut) surcoupe = true;
        }
    }
    if (aCouleur) return couleurDe(c) == demandee;
    if (aAtout) return estAtout(c) && (!surcoupe || c > plusHaut);
    return true;
}

void Moteur::repli(int routine)
{
    if (routine >= 0 && routine < NB_REPLIS) ++replis[routine];
    for (f = 1; f <= 18 - pli && f < NSLOTS; ++f) {
        if (estCarte(az[jr][f]) && permise(az[jr][f])) {
            sortie();
            return;
        }
    }
    cx = AUCUNE;  // no card in hand: a state no consistent deal reaches
}

}  // namespace velmorin64
