// The per-card inference's own helpers shared by its steps.
#include <algorithm>

#include "model/Moteur.h"

namespace velmorin64 {

// Whether a seat's hand row holds the card (only the engine's row holds cards).
bool Moteur::tientCarte(int siege, int carte) const
{
    if (siege < 1 || siege > 4) return false;
    for (int k = 1; k <= 18 - pli && k < NSLOTS; ++k)
        if (az[siege][k] == carte) return true;
    return false;
}

// The played cards that a trump bound can meet: tc is sorted, so the Excuse and the trumps
// come first and a walk of a bound (never above 21) over the side cards changes nothing.
int Moteur::atoutsJoues() const
{
    const int n = vv < 0 ? 0 : vv > NTC - 1 ? NTC - 1 : vv;
    // The trumps counted so far and the Excuse give the answer at once when tc bears it out.
    const int k = nbat + (n >= 1 && tc[1] == EXCUSE ? 1 : 0);
    if (k >= 0 && k <= n && (k == 0 || tc[k] <= 21) && (k == n || tc[k + 1] > 21)) return k;
    return static_cast<int>(std::upper_bound(&tc[1], &tc[n + 1], 21) - &tc[1]);
}

}  // namespace velmorin64
