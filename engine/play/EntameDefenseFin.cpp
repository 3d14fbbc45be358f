// The general lead's last ranges (phase I): the master trump for a partner's Petit or in a
// closed end game, a suit the taker opened or must still hold, the suit of his last lead, the
// middle trump at trick 15, and last the lowest card, which always chooses.
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

Moteur::Suite Moteur::e3DernieresPlages(int regle)
{
    if (regle <= 1) {
        d = 2;
        h = 21;
        for (f = derniere(*this); f >= 1; --f) {
            if (az[jr][f] != maitre[ATOUT]) continue;
            // The range 2..21 holds no card when the master is the Petit or the Excuse.
            const bool vide21 = az[jr][f] == PETIT || az[jr][f] == EXCUSE;
            const int p1 = jr == duf ? dum : duf, p2 = jr == dev ? dum : dev;
            const bool blanchis = p1 >= 0 && p1 < NS && p2 >= 0 && p2 < NS && bip[p1] == 1 && bip[p2] == 1;
            if (borne(*this, prn) >= mtr2[ATOUT] && blanchis && !tientPetit(*this)) {
                bool quatre = true;
                for (int s = 1; s <= 4; ++s)
                    if (!vide(*this, prn, s)) quatre = false;
                const bool sansChien = cp > GARDE && poiprn == prn;
                const bool ferme = (fer[jr] == 2 && quatre && pli <= 15 && cp <= GARDE) ||
                                   (fer[jr] == 1 && nbce[jr] <= 1 && pli <= 15 && cp <= GARDE) ||
                                   (fer[jr] == 2 && quatre && pli <= 15 && sansChien) ||
                                   (fer[jr] == 1 && nbce[jr] <= 1 && pli <= 15 && sansChien);
                if (ferme) return vide21 ? SUITE_PLAGE_BASSE_ATOUT : SUITE_PLAGE_BASSE;
            }
            const bool petitPossible = (p1 >= 0 && p1 < NS && bip[p1] != 1) || (p2 >= 0 && p2 < NS && bip[p2] != 1);
            if (petitPossible) return vide21 ? SUITE_PLAGE_HAUTE_ATOUT : SUITE_PLAGE_HAUTE;
        }
    }

    // Rules 2 and 3: the longest suit first; the lowest honour of a sequence at its head, the
    // master, the card below the highest when it is small, else the lowest card.
    auto parCouleur = [&](int s) -> Suite {
        ccnp = s;
        mari();
        const int baisse = fam[s] == jr ? 3 : gmar[s] == jr ? 2 : mar[s] == jr ? 1 : 0;
        if (baisse != 0) {
            h -= baisse;
            return SUITE_PLAGE_HAUTE;
        }
        for (i = derniere(*this); i >= 1; --i) {
            if (az[jr][i] == maitre[s]) {
                h = maitre[s];
                return SUITE_PLAGE_HAUTE;
            }
        }
        if (ent[s] == 0) return SUITE_RIEN;
        fi = fenteHauteCouleur(*this, s);
        if (fi >= 1 && az[jr][fi - 1] >= asDe(s) && az[jr][fi - 1] <= dixDe(s)) {
            f = fi - 1;
            return SUITE_FENTE;
        }
        return SUITE_PLAGE_BASSE;
    };
    if (regle <= 2) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || nb[gh][jr] <= 0) continue;
            if (ent[gh] != prn && ent[gh] != 0 && oblig[jr] != gh) continue;
            const Suite suite = parCouleur(gh);
            if (suite != SUITE_RIEN) return suite;
        }
    }
    if (regle <= 3) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || der_entame != gh || nb[gh][jr] <= 0) continue;
            const Suite suite = parCouleur(gh);
            if (suite != SUITE_RIEN) return suite;
        }
    }
    if (regle <= 4 && pli == 15 && nb[ATOUT][jr] == 3 && nbat == 15 && cp <= GARDE) {
        f = 2;
        return SUITE_FENTE;
    }
    f = az[jr][1] == PETIT ? 2 : 1;
    return SUITE_FENTE;
}

}  // namespace velmorin64
