// The taker's Petit flags (posepetit): whether the taker holding the Petit should release it at
// the first good occasion (pose) and whether that is urgent (imperatif). They choose no card;
// the taker's trump play, test_main_atout and pointaprendre read them.
#include "model/Moteur.h"
#include "play/Atouts.h"

namespace velmorin64 {

using namespace atouts;

namespace {

// The taker holds cards of suit s; a suit index outside the tables reads as none.
int cartesDe(const Moteur &m, int s) { return s >= 0 && s < NS ? m.nb[s][m.jr] : 0; }

}  // namespace

void Moteur::posepetit()
{
    if (!tientPetit(*this)) return;

    // The code of the top trumps the taker holds among the three highest still out.
    var = 0;
    pose = 0;
    for (f = 18 - pli; f >= 1; --f) {
        const int c = az[jr][f];
        if (c == maitre[0]) var = 4;
        if (c == mtr2[0]) var = var == 0 ? 2 : var == 4 ? 8 : var;
        if (c == mtr3[0]) var = var == 8 ? 12 : var == 2 ? 3 : var == 4 ? 6 : var;
    }
    poub = tientExcuse(*this) ? 1 : 0;
    const int n = nb[0][prn];
    const int T = 21 - nbat - n;  // trumps neither played nor the taker's
    const int enMain = 18 - pli;
    const bool longue = nl != 5;
    const int defenseurs[3] = {duf, dum, dev}, ordreDev[3] = {dev, dum, duf}, ordreDum[3] = {dum, duf, dev};

    // Sections A to D; false: the closing section at once.
    auto ouvertes = [&]() -> bool {
        if (T <= 0) return true;  // straight to the closing rules

        // Section A: one defender known out of trumps.
        if (nbce[jr] == 1) {
            poub1 = T + (T % 2 == 1 && T >= 3 && T <= 13 ? 1 : 0);
            poub2 = poub1 / 2;
            for (const int x : defenseurs) {
                if (cpe[jr][x][0] == 0) continue;
                const int d2 = enMain - joueAuPli(x) - poub2;
                if ((d2 < nbfausse + 2 && var <= 7 && pli <= 14) || (d2 < nbfausse + 3 && var <= 7 && pli <= 12)
                    || (d2 < nbfausse + 2 && var <= 3)) {
                    pose = 1;
                    return false;
                }
            }
        }

        // Section B: immediate release.
        auto urgent = [&]() {
            pose = 1;
            imperatif = 1;
            return false;
        };
        if (fer[prn] == 2) return urgent();  // B1
        if (T > 13) {
            pose = 1;
            if (poub == 0 && var <= 5) return urgent();
        }
        if (T - poub > 14) return urgent();
        if (nbi[0][prn] <= 7 && ntour[0] + n <= 7 && cb == 1) return urgent();
        if (nbi[0][prn] <= 7 && enMain - n <= enMain / 2 + 1 && cb == 1) return urgent();
        if (T > 10 && nbce[prn] > 0) return urgent();
        if (T >= n && nbce[prn] > 0 && cb == 1 && joueurchasse != prn) return urgent();  // B7
        if (T >= n && nbce[prn] > 0 && coupprn == 0 && (nbfausse > 1 || (nl >= 1 && nl <= 4 && ent[nl] == 0))) {
            // B8, the ruff scan. Before the taker's first lead (or after his Excuse lead) no
            // suit names his last lead and the urgency test fails.
            const int de = der_entame;
            for (int s = PIQUE; s <= CARREAU; ++s)
                for (const int x : ordreDev) {
                    if (nb[s][prn] != 0 || acoupe[x][s] != 1 || cpe[moi][x][0] != 0) continue;
                    pose = 1;
                    if (entameLisible(*this))
                        for (const int y : defenseurs)
                            if (y != x && cpe[moi][y][0] == 1 && cpe[moi][y][de] == 1 && cpe[moi][x][de] == 0)
                                imperatif = 1;
                    return false;
                }
        }
        if (T >= n && nbce[prn] == 2) return urgent();  // B9
        if (T + 1 >= n && nbce[prn] == 2) {  // B10
            for (const int x : ordreDev) {
                if (cpe[prn][x][0] != 0 || joueAuPli(x) != 1) continue;
                int communs = 0;
                for (int s = PIQUE; s <= CARREAU; ++s)
                    if (cpe[prn][prn][s] == 1 && cpe[prn][x][s] == 1) ++communs;
                if (communs >= 3) return urgent();
            }
        }

        // Section C.
        if (T >= n && fer[prn] > 0) pose = 1;
        if (fer[prn] == 1) {
            if (poub == 1) pose = 1;
            if ((var <= 3 && enMain > 3) || (var == 4 && enMain > 4) || (var == 8 && enMain > 5)
                || (var == 12 && enMain > 6))
                pose = 1;
            if (enMain - nb[0][jr] - poub == 1 && nbce[prn] == 2) {
                // The single side card, and the one defender the taker does not know out of trumps.
                const int c = carte(*this, enMain);
                const int s = c >= 22 && c < NB_CARTES ? couleurDe(c) : AUCUNE;
                int y = 0;
                for (int q = 4; q >= 1 && y == 0; --q)
                    if (q != prn && cpe[prn][q][0] == 0) y = q;
                if (s != AUCUNE && y != 0 && cpe[prn][y][s] == 0) pose = 1;
            }
        }
        if (n <= 7) {
            if (T > 9 && nbce[prn] > 0) return urgent();  // C3a
            if (T >= poub + 2 * n && var <= 2) return urgent();
            if (T >= poub + 2 * n + 2) return urgent();
            const bool libre = longue && lecture::videsDefense(*this, nl) == 0;
            if (longue && enMain - n - cartesDe(*this, nl) - poub > 3 && libre) pose = 1;  // C3d
            if (longue && enMain - n - poub <= cartesDe(*this, nl) && ro[nl] != prn && libre
                && 14 - tot[nl] - totpr[nl] - nb[nl][prn] > 2 && (da[nl] != prn || ca[nl] != prn))
                return urgent();  // C3e, C3f
        }

        posepetit_echelle(T);  // section D
        return true;
    };
    if (!ouvertes()) return;

    // Section Z: the closing rules.
    if (T == 0 || T <= poub + nb[0][jr] - 3) {
        pose = 0;
        return;
    }
    if (longue && nbi[nl][jr] <= 4 && poub + nbi[0][jr] <= 9 && nbfausse > 2) pose = 1;  // Z3
    if (longue && nbi[nl][jr] <= 5 && poub + nbi[0][jr] <= 8 && nbfausse > 2) pose = 1;
    if (T + 1 < nb[0][jr] || nb[0][jr] > 5) return;  // Z5
    if (longue && cartesDe(*this, nl) > 0 && 15 - tot[nl] - totpr[nl] - nb[nl][jr] >= nb[nl][jr]) {  // Z6
        auto vide = [&](int q) { return cpe[jr][q][nl] == 1; };
        auto libre = [&](int q) { return cpe[jr][q][nl] == 0 && cpe[jr][q][0] == 0; };
        if ((vide(dev) && vide(dum) && libre(duf)) || (vide(dum) && vide(duf) && libre(dev))
            || (vide(dev) && vide(duf) && libre(dum)))
            pose = 1;
        if (nbce[jr] == 2 && (libre(dum) || libre(duf) || libre(dev))) pose = 1;
    }
    const int na = nb[0][jr];
    if ((max[jr][jr] < mtr2pr[0] && na <= 4 && nbce[jr] == 2) || (max[jr][jr] < mtrpr[0] && na <= 3 && nbce[jr] == 2)
        || na == 2) {
        // Z7, the last release, unless a defender can ruff one of the taker's side cards.
        pose = 1;
        imperatif = 1;
        for (f = 1; f <= enMain; ++f) {
            const int c = az[jr][f];
            if (c < 22 || c >= NB_CARTES) continue;
            poub = couleurDe(c);
            for (const int x : ordreDum) {
                if (cpe[jr][x][0] != 0 || cpe[jr][x][poub] != 1) continue;
                if (!(na <= 2 && max[jr][jr] >= mtrpr[0] && pli <= 14 && (carte_a_pousser != 0 || nbfausse != 0)))
                    imperatif = 0;
                if (pli == 15 && nbat == 18 && nbce[jr] == 2) pose = 0;
                if (pli <= 15 && nbat == 18 && nbce[jr] == 2 && nbfausse == 0 && nb[poub][jr] == 1) pose = 0;
                int y1, y2;  // the two defenders other than x
                y1 = x == duf ? dum : duf;
                y2 = x == dev ? dum : dev;
                if (pli == 15 && nbat == 18 && cpe[jr][y1][0] + cpe[jr][y1][poub] > 0
                    && cpe[jr][y2][0] + cpe[jr][y2][poub] > 0)
                    pose = 0;
            }
        }
    }
}

// Section D, the release ladder: it only ever sets pose, on the taker's losers, his long suit,
// the suits not yet led, his trump count and the trumps still out (T).
void Moteur::posepetit_echelle(int T)
{
    const int n = nb[0][prn];
    const bool longue = nl != 5;

    // D1, the long-suit bonus.
    poub2 = 0;
    if (longue && cartesDe(*this, nl) > 0) {
        const int k = nb[nl][prn];
        const int r = 14 - tot[nl] - totpr[nl] - nb[nl][jr];
        if (nbce[jr] == 0)
            poub2 = r == 0 ? 2 * k + 1 : r == 1 ? 2 * k : r == 2 ? k : 0;
        else
            poub2 = r == 0 ? k + 1 : r == 1 ? k : 0;
    }

    if (nbfausse > 3 && longue) pose = 1;  // D2
    if (nbfausse == 3) {
        int seule = 0, jamais = 0;  // the only side suit never led
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (ent[s] == 0) {
                ++jamais;
                seule = s;
            }
        if (jamais != 1) seule = 0;
        if (seule != 0 && longue && nb[seule][prn] > 2
            && ((T + 3 - poub2 >= n && var <= 7) || (T + 2 - poub2 >= n && var <= 11)
                || (T + 3 - poub2 >= n && nbce[jr] > 0 && var <= 11) || T + 2 - poub2 >= n))
            pose = 1;  // D3a to D3d
        if (jamais == 0) pose = 1;
        if (seule != 0 && seule != nl && nb[seule][jr] > 2) pose = 1;
    }
    // D4; without a long suit the count read is the Excuse's (nb[5]).
    if (nbfausse > 1 && cartesDe(*this, nl) == 0 && var <= 2 && T + 1 >= poub + n) pose = 1;

    // D5, the ladder on the trump count with the Excuse.
    const int ordreDev[3] = {dev, dum, duf};
    bool quatrieme = false;
    if (nbce[prn] == 2 && nbc[prn] == 3)
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][prn] > 0)
                for (const int x : ordreDev)
                    if (cpe[prn][x][0] == 0 && cpe[prn][x][s] == 0) quatrieme = true;
    const int nf = nbfausse, ce = nbce[prn];
    const bool cinq = nl == 5;
    bool echelle = false;
    switch (poub + n) {
    case 9:
        echelle = nf > 5 || (nf == 5 && nbat <= 4) || (nf == 4 && nbat <= 2) || (nf == 3 && nbat == 0 && cinq)
                  || (var == 0 && T > 11) || (var <= 3 && T > 12) || (var > 3 && ce == 0 && T > 13)
                  || (var > 3 && ce > 0 && T > 12);
        break;
    case 8:
        echelle = nf > 4 || (nf == 4 && nbat <= 6) || (nf == 3 && nbat <= 4 && cinq) || (nf == 2 && nbat <= 2)
                  || (var == 0 && T > 10) || (var <= 3 && T > 11) || (var > 3 && ce == 0 && T > 12)
                  || (var > 3 && ce > 0 && T > 11);
        break;
    case 7:
        echelle = nf > 3 || (nf == 3 && nbat <= 8 && cinq) || (nf == 2 && nbat <= 6) || (var == 0 && T > 8)
                  || (var <= 3 && T > 9) || (var > 3 && ce == 0 && T > 10) || (var > 3 && ce > 0 && T > 9);
        break;
    case 6:
        echelle = nf > 3 || (nf == 3 && nbat <= 10 && cinq) || (nf == 2 && nbat <= 8) || (var == 0 && T > 6)
                  || (var <= 3 && T > 7) || (var > 3 && ce == 0 && T > 8) || (var > 3 && ce > 0 && T > 7);
        break;
    case 5:
        echelle = nf > 2 || (nf == 2 && nbat <= 12) || (nf == 1 && nbat <= 10) || (nf == 1 && nbat == 11 && quatrieme)
                  || (var == 0 && T > 4) || (var <= 3 && T > 5) || (var > 3 && ce == 0 && T > 6);
        break;
    case 4:
        echelle = nf > 2 || (nf == 2 && nbat <= 14) || (nf == 1 && nbat <= 13) || (nf == 1 && nbat == 14 && quatrieme)
                  || (var == 0 && T > 2) || (var <= 3 && T > 3) || (var > 3 && ce == 0 && T > 4);
        break;
    case 3:
        echelle = nf > 1 || (nf == 1 && nbat <= 15) || (nf == 1 && nbat == 16 && quatrieme) || (var <= 3 && T > 1)
                  || (var > 3 && ce == 0 && T > 2);
        break;
    case 2:
        echelle = nf > 1;
        break;
    default:
        break;
    }
    if (echelle) pose = 1;

    // D6, a garde sans or garde contre.
    if (cp > 2
        && ((nbce[jr] == 2 && T >= 17 - pli) || (nl == 5 && nbfausse > 3) || (nl != 5 && nbfausse > 1)
            || (T + 2 >= nb[0][jr] && nbce[jr] <= 2)))
        pose = 1;
}

}  // namespace velmorin64
