// The per-card inference's own helpers shared by its steps.
#include "model/Moteur.h"

namespace velmorin64 {

// The seat that plays after the card being replayed: the trick's winner once it is complete.
int Moteur::suivantApres() const
{
    return crt == 4 ? mtr : siegeApres(jr);
}

// The played-to-this-trick flag of a seat.
int Moteur::joueAuPli(int siege) const
{
    if (siege == prn) return pj;
    if (siege == duf) return dufj;
    if (siege == dum) return dumj;
    if (siege == dev) return devj;
    return 0;
}

// Whether a seat's hand row holds the card (only the engine's row holds cards).
bool Moteur::tientCarte(int siege, int carte) const
{
    if (siege < 1 || siege > 4) return false;
    for (int k = 1; k <= 18 - pli && k < NSLOTS; ++k)
        if (az[siege][k] == carte) return true;
    return false;
}

}  // namespace velmorin64
