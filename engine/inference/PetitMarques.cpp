// Per-card inference about the Petit: who can no longer hold it, the bounds of those who
// signalled it, the engine's own Petit, and the suits the defenders lead during its hunt.
#include <initializer_list>

#include "inference/Parcours.h"
#include "inference/Quatre.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {
bool cote(int c) { return c > 21 && c < NB_CARTES; }
}  // namespace

// The mark is dropped once the seat it names plays a card while the engine's own row counts that
// seat as out of trumps (cpe[moi][jr][0] == 1). Flag and seat are reset together.
void Moteur::csImpair()
{
    if (impair == 1 && jr == jr_impair && cantyveu == 0 && cpe[moi][jr][0] == 1) {
        impair = 0;
        jr_impair = AUCUNE;
    }
}

// Raised when the engine plays a trump at or above its own ceiling while the Petit is still in its
// hand. Nothing here lowers the flag again.
void Moteur::csPetitPlusDefendable()
{
    if (jr == moi && pj == 1 && cx <= 21 && cx >= max[moi][moi] && petit_defendable == 0
        && (az[moi][1] == PETIT || az[moi][2] == PETIT))
        petit_plus_defendable = 1;
}

void Moteur::csMaxPetitAnno()
{
    // Nothing to walk unless some seat still counted with the Petit has a bound.
    if (nuls4(max_petit_anno) && nuls4(max_petit_anno2)) return;
    bool borne = false;
    for (int x = 1; x <= 4; ++x)
        if (bip[x] == 0 && x != prn && (max_petit_anno[x] > 0 || max_petit_anno2[x] > 0)) borne = true;
    if (!borne) return;
    const int nJoues = atoutsJoues();
    const int nMain = dansLigne(18 - pli, NSLOTS);
    const int nChien = dansLigne(nbat_chien, NCHIEN);
    // Both rows get the same treatment, written straight back through the reference b. A true
    // result from a lowering step restarts the walk at seat 1, and garde cuts it off after 2000
    // turns per row.
    for (int *borne : {max_petit_anno, max_petit_anno2})
        for (int garde = 0, h = 1; h <= 4 && garde < 2000; ++garde) {
            if (bip[h] != 0 || h == prn || borne[h] <= 0) {
                ++h;
                continue;
            }
            int &b = borne[h];
            if (poiprn != 0) {
                baisseSur(b, poi[prn], dansLigne(cour, NPOI));
                if (baisseSur(b, tc, nJoues)) {
                    h = 1;
                    continue;
                }
            }
            // Cards listed for seat poidef are in that seat's hand, so they bound the other seats
            // but not poidef itself.
            if (poidef >= 1 && poidef <= 4 && poidef != h) {
                baisseSur(b, poi[poidef], dansLigne(cour2, NPOI));
                if (baisseSur(b, tc, nJoues)) {
                    h = 1;
                    continue;
                }
            }
            if (h != moi && baisseSur(b, az[moi], nMain)) {
                h = 1;
                continue;
            }
            // atout_ch follows the order of the dog, not rank, and test_chien fills just its first
            // nbat_chien entries, leaving 99 in the rest.
            if (h != moi && nChien > 0 && baisseSurListe(b, atout_ch, nChien)) {
                h = 1;
                continue;
            }
            ++h;
        }
}

// Raises bip[x] for a seat that can no longer hold the Petit; no path here clears it. Known hands
// are read first, then the trump a defender has just played. That second part relies on the table
// order prn, duf, dum, dev to know whose card each p[k] is.
void Moteur::csBip()
{
    if (az[moi][1] == PETIT || az[moi][2] == PETIT) {
        for (int x : {duf, dum, dev})
            if (x != moi) bip[x] = 1;
        bip[prn] = 1;
    }
    if (poiprn != 0 && (poi[prn][1] == PETIT || poi[prn][2] == PETIT)) bip[duf] = bip[dum] = bip[dev] = 1;
    // With the Excuse in slot 1, slot 2 is the Petit's place; another card there is taken as proof
    // that the taker lacks it.
    if (poiprn != 0 && poi[prn][1] == EXCUSE && poi[prn][2] != PETIT) bip[prn] = 1;
    if (cx == EXCUSE && jr != prn && gmaitre[0] != 0 && gmaitre[0] != prn && gmaitre[0] != jr) bip[jr] = 1;
    if (!estAtout(cx) || jr == prn || crt < 1 || crt > 4) return;

    // Every earlier card a side card, one of them possibly the Excuse.
    bool cotes = true;
    for (int k = 1; k < crt; ++k)
        if (!(cote(p[k]) || (p[k] == EXCUSE && crt > 2))) cotes = false;
    // Another defender is winning the trick, so jr could have given the Petit to his own side.
    // Playing a different trump counts against his holding it, and playing the Petit itself makes
    // the mark true as well.
    const bool ailleurs = mtr != prn && mtr != jr;
    bool marque = false;
    if (jr == duf) {
        if (ailleurs && pj == 1) marque = true;
        if (crt == 1) marque = true;
        if (crt == 2) {
            if (cotes) marque = true;
            // duf second means the taker led p[1]. If gmaitre[0] is not the taker, a first trump
            // lead of 10 answered by the 7 marks duf, since 10 <= 16. A lead of 18 needs a partner
            // whose ceiling is above both 18 and the taker's.
            if (estAtout(p[1]) && p[2] < p[1] && gmaitre[0] != prn) {
                if (p[1] <= 16 && ntour[0] == 1) marque = true;
                for (int x : {dum, dev})
                    if (p[1] < mtr3[0] && p[1] < max[moi][x] && max[moi][x] > max[moi][prn] && moi != x)
                        marque = true;
            }
        }
        if (crt == 3) {
            if (cotes) marque = true;
            if (!(cote(p[1]) && cote(p[2]))) {
                if (estAtout(p[1]) && p[3] < p[1] && mtr != prn) marque = true;
                // In third seat p[2] is the taker's winning card and dum is still to play, so
                // these tests ask whether dum may yet beat it.
                if (p[2] > 0 && p[3] < p[2] && mtr == prn) {
                    if (cnp == 0 && gmaitre[0] != prn && p[2] <= 16 && ntour[0] == 1) marque = true;
                    if (cnp == 0 && gmaitre[0] != prn && p[2] < mtr3[0] && p[2] < max[moi][dum]) marque = true;
                    if (cnp >= 1 && cnp <= 4 && surc[cnp] == dum && p[2] < max[moi][dum]) marque = true;
                }
            }
        }
        if (crt == 4 && (ailleurs || cotes)) marque = true;
    } else if (jr == dum) {
        if (crt == 1) marque = true;
        if (crt == 2 && gmaitre[0] == duf) marque = true;
        if (crt == 3) {
            if (cotes) marque = true;
            // The taker led a side suit and duf has ruffed higher than dum, so the trick was
            // already with a partner.
            if (cote(p[1]) && estAtout(p[2]) && p[2] > p[3]) marque = true;
            if (cnp == 0 && ailleurs && p[2] > p[3]) marque = true;
            if (p[1] == EXCUSE && p[2] <= 20 && p[2] > p[3]) marque = true;
        }
        if (crt == 4 && (cotes || ailleurs)) marque = true;
    } else if (jr == dev) {
        if (crt == 1 && !(ntour[0] == 1 && cx == 21)) marque = true;
        if (crt == 2 && gmaitre[0] == dum) marque = true;
        if (crt == 3 && (gmaitre[0] == dum || gmaitre[0] == duf)) marque = true;
        if (crt == 4 && (ailleurs || cotes)) marque = true;
    }
    if (marque) bip[jr] = 1;
}

void Moteur::csChasse()
{
    if (chasse != 1 || crt != 1 || jr == prn || cnp < 1 || cnp > 4) return;
    const int s = cnp;
    // The leader's seat is stored once, when he leads a suit the taker has already ruffed.
    // Otherwise the suit goes to his own field, provided the taker ruffs some other suit: with
    // suit 1 ruffed and dum leading suit 3, dumtourne becomes 3.
    if (bip[jr] == 0 && cherche_pas_sauvetage == 0 && acoupe[prn][s] > 0) cherche_pas_sauvetage = jr;
    else if (bip[jr] == 0 && cherche_pas_sauvetage == 0) {
        bool autre = false;
        for (int t = 1; t <= 4; ++t)
            if (t != s && acoupe[prn][t] > 0) autre = true;
        if (autre) {
            if (jr == duf) duftourne = s;
            else if (jr == dum) dumtourne = s;
            else if (jr == dev) devtourne = s;
        }
    }
}

}  // namespace velmorin64
