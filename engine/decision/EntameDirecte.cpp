// The defender's own lead rules of the play decision, tried before the lead chain: the end
// game of tricks 15 and 16, the Petit and ambulance leads, the last side card and the forced
// suit, then the trump-lead decision (decision/EntameAtout.cpp). Each group of rules plays a
// slot, hands the lead to debord or to the lead chain, or passes on to the next group.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

}  // namespace

bool Moteur::entame_directe()
{
    mainforte();
    posedefense();
    // The taker's shown handful holds the Excuse and it is still out. At the deal's first lead
    // tc is all 0, the reset's value, and reads as the Excuse played: as the rules have it.
    if (poiprn == prn && poi[prn][1] == EXCUSE && tc[1] != EXCUSE) xse_chien = 1;

    // The groups only ever jump forward, so a few more steps than groups always suffice.
    int etape = ED_FIN_DONNE;
    for (int pas = 0; pas < 2 * ED_JOUE; ++pas) {
        switch (etape) {
        case ED_FIN_DONNE: etape = edFinDonne(); break;
        case ED_PETIT: etape = edPetit(); break;
        case ED_ATOUT: etape = edAtout(); break;
        case ED_MAITRE: etape = edMaitre(); break;
        case ED_ESTIME: etape = edEstime(); break;
        case ED_LONGUE: etape = edLongue(); break;
        case ED_GARDE: etape = edGarde(); break;
        case ED_PETIT_FIN: etape = edPetitFin(); break;
        case ED_JOUE:
            sortie();
            return true;
        case ED_DEBORD: return true;
        default: return false;
        }
    }
    return false;
}

// Tricks 15 and 16: counted end games, and the hand-overs to the cashing lead.
int Moteur::edFinDonne()
{
    const int n0 = nb[ATOUT][jr];
    const int dehors = 21 - nbat - n0;
    const bool excuseDehors = tc[1] != EXCUSE;
    const bool preneurSec = cpe[jr][prn][ATOUT] == 1;
    int q1, q2;
    partenaires(*this, q1, q2);

    // 1. The third master from the second and third, four trumps left.
    if (pli == 15 && n0 == 2 && bp == 1 && !excuseDehors && az[jr][1] == mtr3[ATOUT] && az[jr][2] == mtr2[ATOUT]
        && 21 - nbat == 4 && !preneurSec) {
        f = 1;
        return ED_JOUE;
    }
    // 2. Two trumps, nobody left to hold the Petit.
    if (pli == 16 && n0 == 2 && bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 1 && az[jr][1] != PETIT
        && (dehors > 1 || excuseDehors)) {
        f = 1;
        return ED_JOUE;
    }
    // 3. The taker keeps the Excuse: the Petit goes now, or the cashing lead.
    if (pli == 16 && xse_chien == 1 && excuseDehors) {
        if (az[jr][1] == PETIT && !preneurSec) {
            f = 1;
            return ED_JOUE;
        }
        debord();
        return ED_DEBORD;
    }
    // 4. The master trump kept for the last trick.
    if (pli == 16 && az[jr][2] == maitre[ATOUT] && az[jr][1] != PETIT && fer[jr] == 2 && bip[q1] == 1
        && bip[q2] == 1) {
        f = 1;
        return ED_JOUE;
    }
    // 5. The master trump and a side card of the one suit the taker may still hold.
    if (pli == 16 && az[jr][1] == maitre[ATOUT] && fer[jr] == 2 && bip[q1] == 1 && bip[q2] == 1
        && (cpe[jr][q1][ATOUT] == 0 || cpe[jr][q2][ATOUT] == 0))
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] != 1) continue;
            bool autresVides = true;
            for (int t = PIQUE; t <= CARREAU; ++t)
                if (t != s && cpe[jr][prn][t] != 1) autresVides = false;
            if (autresVides) {
                f = 2;
                return ED_JOUE;
            }
        }
    // 6. The Petit and a side card the taker lacks, the partners out of trumps.
    if (pli == 16 && az[jr][1] == PETIT && nbat == 19 && cpe[jr][q1][ATOUT] == 1 && cpe[jr][q2][ATOUT] == 1)
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][jr] == 1 && cpe[jr][prn][s] == 1) {
                f = 2;
                return ED_JOUE;
            }
    // 7. and 8. The cashing lead.
    if ((pli == 16 && excuseDehors) || preneurSec) {
        debord();
        return ED_DEBORD;
    }
    return ED_PETIT;
}

// The Petit lead, the ambulance, the last side card and the forced suit, the guard signal.
int Moteur::edPetit()
{
    const int n0 = nb[ATOUT][jr];
    const int dehors = 21 - nbat - n0;
    const bool preneurSec = cpe[jr][prn][ATOUT] == 1;
    const bool petit = az[jr][1] == PETIT || az[jr][2] == PETIT;
    const bool excuse = az[jr][1] == EXCUSE;
    int q1, q2;
    partenaires(*this, q1, q2);

    // 9. The Petit, while a partner may still hold a higher trump than the taker.
    for (int k = 1; k <= 2; ++k)
        if (az[jr][k] == PETIT && (max[jr][prn] < max[jr][q1] || max[jr][prn] < max[jr][q2]) && !preneurSec
            && posedef == 1) {
            f = k;
            return ED_JOUE;
        }

    // 10. The ambulance: the master trump while the Petit is still out.
    if (amb != 1 && bp != 1) {
        const bool net = !petit && !excuse;
        poub3 = fente(*this, maitre[ATOUT]);
        const bool maitreEnMain = poub3 != 0;
        if ((petit_anno > 0 || petit_anno2 > 0) && maitreEnMain && net && dehors > 1 && !preneurSec) {
            f = poub3;
            return ED_JOUE;
        }
        bool ouvreCouleur = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (ent[s] == prn) ouvreCouleur = true;
        const int dessous = maitreEnMain ? en(*this, poub3 - 1) : AUCUNE;
        const bool arret =
            (nombou == 1 && !(atiremaitre == 1 && ntour[ATOUT] > 1 && atout_joue == 1)
             && (der_entame != 0 || ouvreCouleur))
            || (bip[q1] == 1 && bip[q2] == 1)
            || (petit_anno == 0 && maitreEnMain
                && (dessous == mtr2[ATOUT] || dessous == mtr3[ATOUT] || (dessous > 15 && n0 > 5)))
            || (jr == dum && bip[duf] == 1 && n0 >= 3)
            || (n0 >= 5 && ent[ATOUT] != prn && der_entame != AUCUNE)
            || (n0 >= 5 && pli >= 7 && der_entame != AUCUNE);
        if (!arret && maitreEnMain) {
            bool surcoupe = false;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (surc[s] == jr) surcoupe = true;
            if ((net && jr != duf && dehors > 1 && !preneurSec)
                || (net && jr == duf && poiprn == prn && n0 <= 2)
                || (net && jr == duf && poiprn == prn && surcoupe)
                || (!petit && n0 <= 2 && atout_joue == 1 && dehors > 1 && !preneurSec)) {
                f = poub3;
                return ED_JOUE;
            }
        }
    }

    // 11. to 14. The last side card, the forced suit's master.
    if (bp == 0 && !petit) {
        const int autres = 18 - pli - n0;
        if (autres == 1 && n0 <= dehors + 1 && n0 >= 5 && monte(*this, f, asDe(PIQUE), roiDe(CARREAU)))
            return ED_JOUE;
        if (autres == 1 && n0 <= dehors + 1 && max[jr][jr] != maitre[ATOUT] && n0 >= 4
            && monte(*this, f, asDe(PIQUE), roiDe(CARREAU)))
            return ED_JOUE;
        const int o = oblig[jr];
        if (cote(o) && autres == 2 && nb[o][jr] == 2 && dehors == n0 + 1 && n0 >= 1
            && monte(*this, f, maitre[o], maitre[o]))
            return ED_JOUE;
        if (cote(o) && autres == 3 && nb[o][jr] == 3 && dehors == n0 + 1 && n0 >= 1)
            for (f = 1; f <= derniere(*this); ++f)
                if (az[jr][f] == maitre[o] && az[jr][f - 1] == mtr2[o]) return ED_JOUE;
    }

    // 15. The seat's own guard signal: the lead chain at once when the guarded suit can run.
    bool garde = false;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (ten[s] == jr) garde = true;
    if (garde) {
        poub1 = excuse ? 1 : 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            const int r = 18 - pli - n0 - poub1 - nb[s][jr];
            const int u = 14 - tot[s] - nb[s][jr];
            if (bp == 0 && ten[s] == jr && r <= 2 && n0 >= 2
                && ((u == nb[s][jr] && r == 2 && n0 + poub1 >= 3) || (u == nb[s][jr] && r == 1)
                    || (u == nb[s][jr] - 1 && r == 1 && n0 + poub1 >= 3)))
                return ED_CHAINE;
        }
    }
    return ED_ATOUT;
}

}  // namespace velmorin64
