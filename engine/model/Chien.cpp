// What the turned-up dog and the taker's own discard tell.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// The highest card below x that the taker has not seen go; entry 0 of ttpr (0) ends the walk.
int sousNonVue(const Moteur &e, int x)
{
    // Card c is kept at index c + 1, so starting at k = x looks first at card x - 1. For x = 35
    // the first entry read is that of card 34.
    if (x > 78) x = 78;
    for (int k = x; k >= 1; --k) {
        if (e.ttpr[k] != 99) return e.ttpr[k];
    }
    return e.ttpr[0];
}

}  // namespace

void Moteur::test_chien()
{
    nbat_chien = nbichien = xse_chien = nbpoint = 0;
    for (int s = 1; s <= 4; ++s) nbch[s] = nbich[s] = chientm[s] = roi[s] = 0;
    // 99 marks an empty place; the trumps found below are packed from index 1.
    for (int k = 1; k <= 6; ++k) atout_ch[k] = 99;
    for (f = 1; f <= 6; ++f) {
        const int c = chi[f];
        cx = c;
        chientm[f] = c;
        if (c >= 1 && c <= 21) {
            ++nbat_chien;
            atout_ch[nbat_chien] = c;
            // The Petit in the dog goes to the taker, so none of the three defenders can hold it.
            if (c == 1) bip[dev] = bip[duf] = bip[dum] = 1;
        }
        nbichien = nbat_chien;
        if (c == 0) xse_chien = 1;
        if (c >= 22 && c <= 77) {
            // Side suits are runs of 14 cards from 22: 22 to 35 give suit 1, 36 to 49 give suit 2.
            const int s = (c - 8) / 14;
            ++nbch[s];
            ++nbich[s];
            if (c == 14 * s + 21) {
                roi[s] = 1;
                nbpoint += 5;
            } else if (c == 14 * s + 20) {
                nbpoint += 4;
                dam[s] = 1;
            } else if (c == 14 * s + 19) {
                nbpoint += 3;
                cav[s] = 1;
            }
        }
    }
}

void Moteur::test_apecart()
{
    if (cp == 1 || cp == 2) {
        // All six cards are marked as seen before any master is worked out again; otherwise the
        // walk could name a card that is itself in the discard.
        for (l = 1; l <= 6; ++l) {
            const int c = eca[l];
            if (c < 0 || c > 77) continue;
            ttpr[c + 1] = 99;
            z = c;
            sub1900();
            if (nct >= 0 && nct <= 5) ++totpr[nct];
        }
        for (f = 1; f <= 6; ++f) {
            const int c = eca[f];
            if (c < 0 || c > 77) continue;
            cx = c;
            z = c;
            sub1900();
            const int s = nct;
            if (s < 0 || s > 4) continue;
            // A discarded master is replaced by the next unseen card, and the ranks below it
            // follow. With 35, 34, 33 as masters and 34 and 33 discarded, the second becomes 32
            // and the third 31.
            if (mtrpr[s] == c) {
                mtrpr[s] = sousNonVue(*this, c);
                if (mtrpr[s] > 0) {
                    mtr2pr[s] = sousNonVue(*this, mtrpr[s]);
                    mtr3pr[s] = sousNonVue(*this, mtr2pr[s]);
                }
            } else if (mtr2pr[s] == c) {
                mtr2pr[s] = sousNonVue(*this, c);
                mtr3pr[s] = sousNonVue(*this, mtr2pr[s]);
            } else if (mtr3pr[s] == c) {
                mtr3pr[s] = sousNonVue(*this, c);
            }
            if (s >= 1) {
                const int as = 14 * s + 8;
                // The walk down does not stop at the suit's end: below 36, the ace of suit 2, it
                // would give 35, the king of suit 1. The ace is therefore the floor.
                if (mtrpr[s] < as) mtrpr[s] = as;
                if (mtr2pr[s] < as) mtr2pr[s] = as;
                if (mtr3pr[s] < as) mtr3pr[s] = as;
            }
        }
    }

    // Each defender's ceiling drops below the run of top trumps the taker holds.
    if (prn < 1 || prn > 4) return;
    int haut = 18 - pli;
    if (haut > 24) haut = 24;
    for (h = 1; h <= 4; ++h) {
        if (h == prn || cpe[prn][h][0] != 0) continue;
        // The hand is read from its top slot, passing over the side cards. With 21, 20 and 18
        // held, a ceiling of 21 drops to 19 and stops there, because 18 is below it.
        for (qx = haut; qx >= 1 && max[prn][h] <= az[prn][qx]; --qx) {
            if (az[prn][qx] == max[prn][h]) --max[prn][h];
        }
        yy = 1;
    }
    f = prn;
}

}  // namespace velmorin64
