// Suit classification and the small card and hand utilities every engine routine shares.
#include <cassert>

#include "model/Moteur.h"

namespace velmorin64 {

int Moteur::mod(int x) const
{
    return x >= 1 && x <= 21 && x % 2 == 1 ? 1 : 0;
}

// Whether c is played at any time in the history passed in, the deal's last card aside.
int Moteur::lacarteserajouee(int c)
{
    for (f = 1; f <= 71; ++f)
        if (tn[f] == c) return 1;
    return 0;
}

int Moteur::auchien(int c) const
{
    for (int k = 1; k <= 6; ++k)
        if (chi[k] == c) return 1;
    return 0;
}

int Moteur::jaipas(int c)
{
    for (j = 1; j <= 18 - pli; ++j)
        if (az[jr][j] == c) return 0;
    return 1;
}

int Moteur::dejapose(int c)
{
    for (j = 1; j <= vv; ++j) {
        if (tc[j] == c) {
            z = 8;
            return 8;
        }
    }
    return 0;
}

// 8 when every card strictly between the hand's cards in slots s-k and s-k+1 has been played.
int Moteur::tombe(int s, int k)
{
    assert(s - k >= 0 && s - k + 1 < NSLOTS);
    poub = az[jr][s - k + 1];
    poub1 = az[jr][s - k];
    // Nothing between the two cards counts as everything fallen.
    poub3 = 1;
    for (i = poub1 + 1; i <= poub - 1; ++i) {
        poub3 = 0;
        for (z = 1; z <= vv; ++z)
            if (tc[z] == i) poub3 = 1;
        if (poub3 == 0) break;
    }
    z = poub3 == 1 ? 8 : 0;
    return z;
}

// One pass that carries a single hole (99) of row jr to the end of the hand.
void Moteur::sub8150()
{
    for (f = 1; f <= 18 - pli; ++f) {
        if (az[jr][f] == AUCUNE) {
            az[jr][f] = az[jr][f + 1];
            az[jr][f + 1] = AUCUNE;
        }
    }
}

// Honour units still out among the three highest cards of each side suit, not in the hand
// and not in the dog.
int Moteur::pointrestantdef()
{
    poub3 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        const int tables[3] = {maitre[s], mtr2[s], mtr3[s]};
        // maitre may be any honour down to the jack, mtr2 down from the queen, mtr3 from the knight.
        for (int rangTable = 0; rangTable < 3; ++rangTable) {
            for (int honneur = roiDe(s) - rangTable; honneur >= valetDe(s); --honneur) {
                if (tables[rangTable] == honneur && jaipas(honneur) == 1 && auchien(honneur) == 0)
                    poub3 += unitesHonneur(honneur);
            }
        }
    }
    return poub3;
}

}  // namespace velmorin64
