// The reset that starts every card question: the state of a deal not yet begun.
#include <cstring>

#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::raz()
{
    // Everything not named below starts at 0 (0.0 for the float).
    std::memset(static_cast<Etat *>(this), 0, sizeof(Etat));
    nbrechezpreneur = 0.0f;
    suiviFin();  // the running sets of a replay stand for that replay alone
    bornesPrn.valide = false;  // and so does what the taker's bounds pass last left
    route = ROUTE_AUCUNE;
    essais = 0;
    for (int r = 0; r < NB_REPLIS; ++r) replis[r] = 0;
    noyaux = 0;
    coupures = 0;

    // Every hand row holds no card until the card question fills its own seat's row, so an
    // answer never depends on what an earlier call left in the other rows.
    for (int s = 0; s < NS; ++s) {
        az[s][0] = AVANT_MAIN;
        for (int k = 1; k < NSLOTS; ++k) az[s][k] = AUCUNE;
        for (int k = 1; k < NPOI; ++k) poi[s][k] = AUCUNE;
    }
    for (int k = 1; k < NHIST; ++k) tn[k] = AUCUNE;
    for (int k = 1; k < NCHIEN; ++k) atout_ch[k] = AUCUNE;
    der_entame = AUCUNE;
    derdef = AUCUNE;
    for (int s = 0; s < NS; ++s) {
        premtenu[s] = -1;
        for (int q = 0; q < NS; ++q) {
            max[s][q] = 21;
            memomax[s][q] = 21;
            min[s][q] = 1;
        }
    }
    // The masters still out: the 21 and each suit's king, queen and knight.
    for (int s = ATOUT; s <= CARREAU; ++s) {
        const int haut = s == ATOUT ? 21 : roiDe(s);
        maitre[s] = mtrpr[s] = haut;
        mtr2[s] = mtr2pr[s] = haut - 1;
        mtr3[s] = mtr3pr[s] = haut - 2;
    }
    // Entry c + 1 holds c while card c is unseen; entry 0 stays 0, the floor of downward
    // searches, and the entries past the last card hold no card.
    for (int c = 0; c < NB_CARTES; ++c) tti[c + 1] = ttpr[c + 1] = c;
    for (int k = NB_CARTES + 1; k < NTT; ++k) tti[k] = ttpr[k] = AUCUNE;
}

}  // namespace velmorin64
