// The defender's own lead rules of the play decision, tried before the lead chain. Their
// set-up always runs; until the rules themselves are built none of them decides.
#include "model/Moteur.h"

namespace velmorin64 {

bool Moteur::entame_directe()
{
    mainforte();
    posedefense();
    // The taker's shown handful holds the Excuse and it is still out. At the deal's first lead
    // tc is all 0, the reset's value, and reads as the Excuse played: as the rules have it.
    if (poiprn == prn && poi[prn][1] == EXCUSE && tc[1] != EXCUSE) xse_chien = 1;
    return false;
}

}  // namespace velmorin64
