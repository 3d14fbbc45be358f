// A defender following the side suit led (fourniture3): its entry, the order of its rule
// sections, the shared steps they hand over to, and its first two sections (trick 15's Excuse
// and the all-trumps-out count; the unloading rules and the last tricks). The sections for a
// trick the taker did not lead are in FournitureDefense.cpp, those for a trick he led in
// FourniturePreneur*.cpp. The routine always chooses: a card of the suit led, or the Excuse.
#include <cassert>
#include <initializer_list>

#include "model/Moteur.h"
#include "play/Fourni.h"

namespace velmorin64 {

using namespace fourni;

int Moteur::fourni_joue(int slot)
{
    f = slot;
    return FOURNI_JOUE;
}

void Moteur::fourniture3()
{
    rien_poser();
    poub1 = 0;
    f = 0;
    for (int k = 1; k <= dessus(*this); ++k)
        if (honneurCote(carte(*this, k))) poub1 = 1;

    int pas = fourni_premiers();
    if (pas == FOURNI_SUITE) pas = fourni_decharge();
    if (pas == FOURNI_SUITE) {
        const bool preneurMene = (jr == duf && crt == 1) || (jr == dum && crt == 2) || (jr == dev && crt == 3);
        if (preneurMene)
            pas = fourni_preneur_mene();
        else if (mtr == prn)
            pas = fourni_preneur_gagne();
        else if (pj == 0) {
            pas = fourni_avant_preneur();
            if (pas == FOURNI_SUITE) pas = fourni_avant_general();
        } else {
            pas = fourni_apres_preneur();
        }
    }
    fourni_pas(pas == FOURNI_SUITE ? FOURNI_BASSE : pas);
}

// The shared steps. They fall through in a fixed chain (haute, gagne, plafond, basse, haute
// sinon basse; seconde, basse), so the loop below ends within a few turns. A step may be
// entered with d or h moved by a rule (h raised past the king, d lowered to reach the ace);
// every scan keeps to the suit led all the same, so that the card played is always legal.
void Moteur::fourni_pas(int pas)
{
    const int as = asDe(cnp), roi = roiDe(cnp);
    auto dansCouleur = [&](int c, int bas, int haut) { return c >= bas && c <= haut && c >= as && c <= roi; };
    for (int tour = 0; tour < 8; ++tour) {
        switch (pas) {
        case FOURNI_JOUE:
            break;
        case FOURNI_HAUTE:
            // The highest honour, from the jack of the suit led whatever d.
            for (f = dessus(*this); f >= 1; --f)
                if (dansCouleur(az[jr][f], valetDe(cnp), h)) break;
            pas = f >= 1 ? FOURNI_JOUE : FOURNI_GAGNE;
            continue;
        case FOURNI_GAGNE:
            ht = h;
            pas = FOURNI_PLAFOND;
            continue;
        case FOURNI_PLAFOND:
            // The cheapest card above the best card of the suit in the trick, up to ht.
            kh = 0;
            for (int k = 1; k <= crt && k <= 4; ++k)
                if (dansCouleur(p[k], d, h) && p[k] >= kh) kh = p[k];
            pas = FOURNI_BASSE;
            if (kh > 0)
                for (f = 1; f <= dessus(*this); ++f)
                    if (az[jr][f] > kh && az[jr][f] <= ht && dansCouleur(az[jr][f], d, h)) {
                        pas = FOURNI_JOUE;
                        break;
                    }
            continue;
        case FOURNI_SECONDE:
            pas = FOURNI_BASSE;
            if (nb[cnp][jr] <= 1) continue;
            poub = 0;
            for (f = dessus(*this); f >= 1; --f)
                if (dansCouleur(az[jr][f], d, h)) poub = az[jr][f];
            for (f = 1; f <= dessus(*this); ++f)
                if (az[jr][f] > poub && dansCouleur(az[jr][f], d, h)) {
                    pas = FOURNI_JOUE;
                    break;
                }
            continue;
        case FOURNI_BASSE:
            // The lowest small card, then the Excuse, then the lowest of the knight and above.
            for (f = 1; f <= dessus(*this); ++f)
                if (dansCouleur(az[jr][f], d, h - 3)) break;
            if (f <= dessus(*this)) {
                pas = FOURNI_JOUE;
                continue;
            }
            if (excuse(*this) &&
                (az[jr][2] != PETIT || nb[0][jr] > 21 - nbat - nb[0][jr] || vide(*this, prn, ATOUT))) {
                f = 1;
                pas = FOURNI_JOUE;
                continue;
            }
            for (f = 1; f <= dessus(*this); ++f)
                if (dansCouleur(az[jr][f], d + 11, h)) break;
            pas = f <= dessus(*this) ? FOURNI_JOUE : FOURNI_HAUTE_SINON_BASSE;
            continue;
        case FOURNI_HAUTE_SINON_BASSE:
            for (f = dessus(*this); f >= 1; --f)
                if (dansCouleur(az[jr][f], d + 10, h)) break;
            if (f < 1) {
                // The lowest card from d up, within the suit led; with d raised past every card
                // of the suit the rules hold, the lowest card of the suit.
                f = fenteBasse(*this, d > as ? d : as, roi);
                if (f == 0) f = fenteBasse(*this, as, roi);
            }
            pas = FOURNI_JOUE;
            continue;
        default:
            pas = FOURNI_BASSE;
            continue;
        }
        break;
    }
    if (pas != FOURNI_JOUE || f < 1 || f > dessus(*this)) {
        repli(REPLI_FOURNITURE3);  // no card of the suit led in hand: a state the decision never reaches
        return;
    }
    sortie();
    assert(cx == EXCUSE || couleurDe(cx) == cnp);
}

// Trick 15's Excuse, kept for a side-suit honour; then, all trumps out, the count of the cards
// that can still lose a trick to the taker and the rules that read it.
int Moteur::fourni_premiers()
{
    const int mtrCnp = maitre[cnp];
    if (excuse(*this) && poub1 == 1 && pli == 15 && pj == 0 && !vide(*this, prn, ATOUT) && gmaitre[ATOUT] == 0) {
        if (vide(*this, prn, cnp)) return fourni_joue(1);
        if (carte(*this, 2) != mtrCnp && carte(*this, 3) != mtrCnp) return fourni_joue(1);
    }
    if (nbat != 21) return FOURNI_SUITE;

    // Trick 16: a partner's card beats everything out but the engine's master, and the taker
    // must follow twice more: the small card now, the master last.
    if (pli == 16 && pj == 0 && oblig[jr] == cnp && reste[cnp] == 2 && carte(*this, 2) == mtrCnp &&
        gmaitre[cnp] == 0) {
        if (jr == dum && p[1] >= mtr2[cnp]) return FOURNI_BASSE;
        if (jr == dev && mtr == duf && p[1] >= mtr2[cnp]) return FOURNI_BASSE;
        if (jr == dev && mtr == dum && crt == 1 && p[1] >= mtr2[cnp]) return FOURNI_BASSE;
        if (jr == dev && mtr == dum && crt == 2 && p[2] >= mtr2[cnp]) return FOURNI_BASSE;
    }
    if (pli == 16 && mtr != prn && vide(*this, prn, cnp) && carte(*this, 1) >= d && carte(*this, 1) <= h &&
        carte(*this, 2) >= d && carte(*this, 2) <= h)
        return FOURNI_SECONDE;
    if (pliEntre(*this, 1, 21)) return FOURNI_SUITE;

    // The Excuse counts once and nothing more: it has no suit whose marks or masters apply.
    nbfodef = dessus(*this);
    for (f = 1; f <= dessus(*this); ++f) {
        z = az[jr][f];
        if (z == EXCUSE) {
            --nbfodef;
            continue;
        }
        sub41900();
        const int s = nctx;
        if (s < ATOUT || s > CARREAU) continue;
        if (cpe[jr][prn][s] == 1) {
            --nbfodef;
        } else if (z == maitre[s]) {
            --nbfodef;
            if (f > 2 && carte(*this, f - 1) == mtr2[s])
                nbfodef -= carte(*this, f - 2) == mtr3[s] ? 2 : 1;
            else if (f == 2 && carte(*this, 1) == mtr2[s])
                --nbfodef;
        }
    }

    z = 0;
    if (mtr == prn) {
        if ((jr == duf && crt == 1) || (jr == dum && crt == 2) || (jr == dev && crt == 3))
            z = p[1];
        else if (jr == duf && crt == 3)
            z = p[3];
        else if (jr == duf && crt == 2)
            z = p[2];
    }
    if (excuse(*this) && z != 0) {
        const int fc = fenteHaute(*this, asDe(cnp), roiDe(cnp));
        const int c = carte(*this, fc);
        if (fc != 0 && c < z) {
            if (c == mtrCnp) return fourni_joue(1);
            if (c == mtr2[cnp] && nb[cnp][jr] > 1) return fourni_joue(1);
            if (c == mtr3[cnp] && nb[cnp][jr] > 2) return fourni_joue(1);
        }
    }
    const bool maitreEnMain = tient(*this, mtrCnp);
    if (nbfodef == 0 && pj == 1 && mtr != prn && maitreEnMain) return FOURNI_GAGNE;
    if (nbfodef == 0 && ((crt == 2 && pj == 0) || crt == 3)) return FOURNI_GAGNE;
    if (dessus(*this) - nbfodef > 14 - tot[cnp] - nb[cnp][jr]) {
        if (pj == 1) return FOURNI_GAGNE;
        if (maitreEnMain) return FOURNI_HAUTE;
    }
    if (mtr != prn && pj == 1 && nbc[jr] == 3 && nbfodef > 0 && oblig[jr] == cnp && maitreEnMain)
        return FOURNI_BASSE;
    return FOURNI_SUITE;
}

// The dog-known ruffing suit, the unloading verdict and the rules built on them, the hands
// with the Excuse and no trump, the end games where the others hold nearly nothing but trumps,
// and the last tricks.
int Moteur::fourni_decharge()
{
    coupesure = 0;
    if (cp <= 2) {
        for (int s : {CARREAU, PIQUE, COEUR, TREFLE}) {
            bool passe = tot[s] <= 2 && roi[s] == 0 && (ntour[cnp] > 1 || pj == 1);
            for (int t = PIQUE; t <= CARREAU && passe; ++t)
                if (t != s && (cpe[jr][prn][t] != 0 || ent[t] == 0)) passe = false;
            if (passe) coupesure = s;
        }
    }
    fautposer = 0;
    test_fermeture();

    // Lay the highest honour.
    if (def_max == 1 && gmaitre[ATOUT] != prn && mtr != prn) return FOURNI_HAUTE;
    if (def_max == 1 && gmaitre[ATOUT] != prn && crt != 3) return FOURNI_HAUTE;
    if (fautposer == 1 && pj == 1 && mtr != prn && fer[jr] == 1 && oblig[jr] != cnp) return FOURNI_HAUTE;
    if (fautposer == 1 && pj == 1 && mtr != prn && nbce[jr] == 2 && oblig[jr] != cnp) return FOURNI_HAUTE;
    if (fautposer == 5 && pj == 1 && mtr != prn) return FOURNI_HAUTE;

    // Beat the taker's card with the highest card.
    if (fautposer == 4 ||
        (fautposer == 1 && pj == 1 && mtr == prn && oblig[jr] != cnp && (fer[jr] == 1 || nbce[jr] == 2))) {
        bool aBattre = false;
        if ((jr == dev && crt == 3) || (jr == dum && crt == 2) || (jr == duf && crt == 1)) {
            z = p[1];
            aBattre = true;
        } else if (jr == dum && crt == 3 && p[2] > d) {
            z = p[2];
            aBattre = true;
        }
        if (aBattre) {
            const int k = fenteHaute(*this, z + 1 > asDe(cnp) ? z + 1 : asDe(cnp), h < roiDe(cnp) ? h : roiDe(cnp));
            if (k != 0) return fourni_joue(k);
        }
    }

    // The taker still to play; the Excuse and no trump in hand.
    if (pj == 0 && excuse(*this) && nb[ATOUT][jr] == 0) {
        if (poub1 == 0) return fourni_joue(1);
        if (fer[jr] == 2 || vide(*this, prn, cnp)) {
            const bool atout20 = p[2] >= 1 && p[2] <= 20;
            if (jr == dev && crt == 2 && mtr == dum && atout20 && p[2] > max[jr][prn]) return FOURNI_HAUTE;
            if (jr != dev || mtr != dum) return fourni_joue(1);
            if (jr == dev && mtr == dum && crt == 2 && (p[2] > 21 || (atout20 && p[2] < max[jr][prn])))
                return fourni_joue(1);
        }
    }
    if (pj == 1 && excuse(*this) && poub1 == 0 && mtr != prn && nb[ATOUT][jr] == 0) return fourni_joue(1);

    // The taker winning; the Excuse, no honour and no trump: the lowest card above his, else
    // the Excuse (the step's scans stay in the suit led with h raised).
    if (pj == 1 && excuse(*this) && poub1 == 0 && mtr == prn && nb[ATOUT][jr] == 0) {
        int t = AUCUNE;
        if ((jr == duf && crt == 1) || (jr == dum && crt == 2) || (jr == dev && crt == 3))
            t = p[1];
        else if ((jr == duf && crt == 2) || (jr == dum && crt == 3))
            t = p[2];
        else if (jr == duf && crt == 3)
            t = p[3];
        const bool couleur = t >= d && t <= h, atout = estAtout(t);
        bool dessous = false, lExcuse = false;
        if (jr == duf && crt == 1) dessous = ntour[cnp] > 1;
        if (jr == duf && (crt == 2 || crt == 3)) {
            dessous = couleur;
            lExcuse = !couleur && atout;
        }
        if (jr == dum && crt == 2) dessous = couleur && ntour[cnp] > 1;
        if (jr == dum && crt == 3) {
            dessous = couleur;
            lExcuse = !couleur && atout;
        }
        if (jr == dev && crt == 3) dessous = couleur && ntour[cnp] > 1;
        if (dessous) {
            d = t;
            h = h + 3;
            return FOURNI_BASSE;
        }
        if (lExcuse) return fourni_joue(1);
    }

    // The other hands hold nothing but trumps, but for at most two cards.
    if (fer[jr] == 2 && pj == 1) {
        if (mtr != prn) return FOURNI_HAUTE;
        if (gmaitre[ATOUT] == prn) return FOURNI_BASSE;
        const int dehors = 14 - tot[cnp] - nb[cnp][jr];
        const bool saMaitresse = gmaitre[cnp] == prn;
        if (jr == duf && crt == 1) {
            if (saMaitresse && ntour[cnp] > 1 && dehors <= 5 && nbce[jr] <= 1) return FOURNI_HAUTE;
            if (saMaitresse && ntour[cnp] > 2 && nbce[jr] <= 1) return FOURNI_HAUTE;
            if (cpe[jr][dum][ATOUT] == 0 && cpe[jr][dum][cnp] == 1) return FOURNI_HAUTE;
            if (cpe[jr][dev][ATOUT] == 0 && cpe[jr][dev][cnp] == 1) return FOURNI_HAUTE;
            if (!saMaitresse) return FOURNI_HAUTE;
        }
        if (jr == duf && crt == 2) {
            if (saMaitresse && ntour[cnp] > 1 && dehors <= 5 && cpe[jr][dum][ATOUT] == 0) return FOURNI_HAUTE;
            if (saMaitresse && ntour[cnp] > 2 && cpe[jr][dum][ATOUT] == 0) return FOURNI_HAUTE;
            if (cpe[jr][dum][ATOUT] == 0 && cpe[jr][dum][cnp] == 1) return FOURNI_HAUTE;
            if (cpe[jr][dum][ATOUT] == 1 && cpe[jr][dum][cnp] == 1 && p[2] <= 21) return FOURNI_BASSE;
            if (!saMaitresse && cpe[jr][prn][cnp] == 0) return FOURNI_HAUTE;
        }
        if (jr == dum && crt == 2) {
            if (saMaitresse && ntour[cnp] > 1 && dehors <= 5 && cpe[jr][dev][ATOUT] == 0) return FOURNI_HAUTE;
            if (saMaitresse && ntour[cnp] > 2 && cpe[jr][dev][ATOUT] == 0) return FOURNI_HAUTE;
            if (cpe[jr][dev][ATOUT] == 0 && cpe[jr][dev][cnp] == 1) return FOURNI_HAUTE;
            if (!saMaitresse) return FOURNI_HAUTE;
        }
        if (crt == 3) {
            const int t = jr == duf ? p[3] : jr == dum ? p[2] : p[1];
            if (t >= d && t <= h) {
                z = t;
                const int k = fenteHaute(*this, z + 1, h);
                if (k != 0) return fourni_joue(k);
            }
        }
    }

    // Trick 16: the master of the suit led, when the taker must follow with his last card of it
    // or discard, and the defence holds the only remaining suit he keeps.
    if (pli == 16 && pj == 0 && (carte(*this, 1) == maitre[cnp] || carte(*this, 2) == maitre[cnp]) &&
        cpe[jr][prn][cnp] == 0) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (s == cnp || cpe[jr][prn][s] != 0) continue;
            if (cpe[jr][duf][s] != 1 || cpe[jr][dum][s] != 1 || cpe[jr][dev][s] != 1) continue;
            bool treize = false;
            for (int t = PIQUE; t <= CARREAU; ++t)
                if (t != cnp && t != s && tot[t] == 13) treize = true;
            if (nbc[jr] == 2 || treize) return FOURNI_HAUTE;
        }
    }
    // Trick 15: the taker void in the three other suits and no partner able to over-ruff.
    if (pli == 15 && cpe[jr][prn][cnp] == 0 && nbc[jr] == 3 && pj == 0 && fer[jr] <= 1) {
        if (jr == dum && max[jr][duf] < mtr2[ATOUT] && max[jr][dev] < mtr2[ATOUT]) return FOURNI_HAUTE;
        if (jr == dev && max[jr][duf] < mtr2[ATOUT] && max[jr][dum] < mtr2[ATOUT]) return FOURNI_HAUTE;
    }
    // Trick 16 with the Excuse still out.
    if (pli == 16 && tc[1] != 0) {
        if (xse_chien == 1) return FOURNI_HAUTE;
        if (poiprn == prn && prn >= 1 && prn <= 4 && poi[prn][1] == EXCUSE) return FOURNI_HAUTE;
        if (jr == dev && crt == 2) return FOURNI_HAUTE;
    }
    return FOURNI_SUITE;
}

}  // namespace velmorin64
