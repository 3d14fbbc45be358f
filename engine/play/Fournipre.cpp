// The taker following the side suit led (fournipre): entry rules, then the rules for playing
// fourth or for playing second or third, each handing over to one of five selection steps.
// It always chooses a card of the suit led or the Excuse.
#include <cassert>

#include "model/Moteur.h"
#include "play/Fourni.h"

namespace velmorin64 {

using namespace fourni;

namespace {

// The honour points of a suit's card when it is the jack or above: jack 1 .. king 4.
int pointsHonneur(int c, int s) { return c >= valetDe(s) && c <= roiDe(s) ? c - 14 * s - 17 : 0; }

// The highest card of the trick within [bas, haut], 0 when none.
int plusHautEntre(const Etat &e, int bas, int haut)
{
    int m = 0;
    for (int k = 1; k <= e.crt && k <= 4; ++k)
        if (e.p[k] >= bas && e.p[k] <= haut && e.p[k] > m) m = e.p[k];
    return m;
}

}  // namespace

void Moteur::fournipre()
{
    int pas = fournipre_entree();
    if (pas == FOURNI_SUITE) pas = crt == 3 ? fournipre_quatrieme() : fournipre_avant();
    fournipre_pas(pas == FOURNI_SUITE ? FOURNI_BASSE : pas);
}

// The selection steps: the low card, the high card, the cheapest winner under the ceiling ht,
// and the Excuse on the long suit. Every scan keeps to the suit led, so that a ceiling or a
// trick without a card of the suit in range can never reach a card of another suit.
void Moteur::fournipre_pas(int pas)
{
    const int as = asDe(cnp), roi = roiDe(cnp);
    auto dansCouleur = [&](int c, int bas, int haut) { return c >= bas && c <= haut && c >= as && c <= roi; };
    for (int tour = 0; tour < 6; ++tour) {
        switch (pas) {
        case FOURNI_JOUE:
            break;
        case FOURNI_BASSE:
            f = fenteBasse(*this, d > as ? d : as, h - 4 < roi ? h - 4 : roi);
            if (f == 0 && excuse(*this) && padex == 0) f = 1;
            if (f == 0) f = fenteBasse(*this, d + 10 > as ? d + 10 : as, h < roi ? h : roi);
            if (f == 0) f = fenteBasse(*this, as, roi);
            pas = FOURNI_JOUE;
            continue;
        case FOURNI_HAUTE:
            f = fenteHaute(*this, d > as ? d : as, h < roi ? h : roi);
            if (f == 0) f = fenteHaute(*this, as, roi);
            pas = FOURNI_JOUE;
            continue;
        case FOURNI_PLAFOND:
            poub = plusHautEntre(*this, d > as ? d : as, h < roi ? h : roi);
            pas = FOURNI_EXCUSE_LONGUE;
            for (f = 1; f <= dessus(*this); ++f)
                if (az[jr][f] > poub && az[jr][f] <= ht && dansCouleur(az[jr][f], d, h)) {
                    pas = FOURNI_JOUE;
                    break;
                }
            continue;
        case FOURNI_EXCUSE_LONGUE:
            if (cnp == nl && excuse(*this) && (toutmaitre > 2 || merdiq == 0 || nb[ATOUT][jr] - nbfausse > 5)) {
                f = 1;
                pas = FOURNI_JOUE;
            } else {
                pas = FOURNI_BASSE;
            }
            continue;
        default:
            pas = FOURNI_BASSE;
            continue;
        }
        break;
    }
    if (pas != FOURNI_JOUE || f < 1 || f > dessus(*this)) {
        repli(REPLI_FOURNIPRE);  // no card of the suit led in hand: a state the decision never reaches
        return;
    }
    sortie();
    assert(cx == EXCUSE || couleurDe(cx) == cnp);
}

int Moteur::fournipre_entree()
{
    const int s = cnp;
    nbrefausse();
    if (pliEntre(*this, 1, 21)) return FOURNI_BASSE;

    const int n = nb[s][jr];
    if (gmaitre[s] != 0) {
        // A defender has played the master: keep a card that is now the master under the Excuse.
        if (!excuse(*this) || fer[jr] != 0) return FOURNI_EXCUSE_LONGUE;
        if (n == 1) {
            const int k = fenteBasse(*this, asDe(s), roiDe(s));
            const int c = carte(*this, k);
            if (c == mtrpr[s] && ntour[s] <= 2 &&
                ((padex == 1 && c > valetDe(s)) || (padex == 0 && c > dixDe(s))))
                return fourni_joue(1);
            if (c != mtrpr[s]) return fourni_joue(k);
        }
        if (n == 2) {
            const int k = fenteHaute(*this, asDe(s), roiDe(s));
            const int haut = carte(*this, k), bas = carte(*this, k - 1);
            if (haut == mtrpr[s] && bas == mtr2pr[s] &&
                ((padex == 1 && bas > valetDe(s) && ntour[s] <= 1) || (padex == 0 && bas > dixDe(s) && ntour[s] <= 2)))
                return fourni_joue(1);
        }
        return FOURNI_EXCUSE_LONGUE;
    }

    // The trick's honour weight, discards of other suits included.
    poub = 0;
    for (gh = 1; gh <= crt && gh <= 4; ++gh) {
        z = p[gh];
        sub41900();
        if (dx > 21 && hx > 21 && z >= dx + 10) poub += z - 14 * nctx - 16;
    }

    // duf, who leads and wins, has shown out of every other suit: the master waits.
    auto horsDesAutres = [&]() {
        bool une = false;
        for (int x = PIQUE; x <= CARREAU; ++x) {
            if (x == s) continue;
            if (acoupe[duf][x] > 0)
                une = true;
            else if (totpr[x] + tot[x] != 14)
                return false;
        }
        return une;
    };
    if (cp <= 2 && pli == 16 && mtr == duf && crt == 3 && nbat == 21 && n == 2 && poub == 0 && horsDesAutres() &&
        carte(*this, 2) == mtrpr[s] && carte(*this, 1) != mtr2pr[s])
        return FOURNI_BASSE;

    if (cp <= 2 && mtr == duf && crt == 3 && obligpr[duf] == s && restepr[s] > 0 && poub == 0) {
        bool coince = true;
        for (int x = PIQUE; x <= CARREAU; ++x)
            if (x != s && cpe[prn][duf][x] != 1) coince = false;
        const bool sec = cpe[prn][duf][ATOUT] == 1;
        coince = coince || (sec && nb[ATOUT][prn] > 1) || (sec && nb[ATOUT][prn] == 1 && bp == 1) ||
                 (sec && nb[ATOUT][prn] == 1 && nbfausse > 1);
        const int k = fenteDe(*this, mtrpr[s]);
        if (coince && k != 0 && (carte(*this, k - 1) != mtr2pr[s] || restepr[s] > 1)) return FOURNI_BASSE;
    }

    poub1 = plusHautEntre(*this, d, h);
    if (s == nl && excuse(*this) && padex == 0 && poub == 0 && crt != 3) {
        const int k = fenteHaute(*this, d, h);
        poub1 = carte(*this, k);
        poub2 = carte(*this, k - 1);
        if (poub1 != mtrpr[s] &&
            (poub1 <= mtr3pr[s] || (poub1 == mtr2pr[s] && ntour[s] > 1) ||
             (poub1 == mtr2pr[s] && poub2 != mtr3pr[s] && ntour[s] == 1 && hon_annonce[s] == 0)))
            return fourni_joue(1);
    }
    return FOURNI_SUITE;
}

// The taker plays fourth: a card of the suit above poub1 wins the trick.
int Moteur::fournipre_quatrieme()
{
    const int s = cnp;
    const int n = nb[s][jr];
    const int valet = valetDe(s);
    f = fenteDe(*this, mtrpr[s]);
    if (f != 0) {
        const int k = f;
        const int sous = carte(*this, k - 1);
        poub3 = 0;
        for (int x = PIQUE; x <= CARREAU; ++x)
            if (nb[x][jr] == 0)
                poub3 += pointsHonneur(mtrpr[x], x) + pointsHonneur(mtr2pr[x], x) + pointsHonneur(mtr3pr[x], x);

        if (fer[jr] == 2) return FOURNI_HAUTE;
        if (sous >= valet && sous > poub1 && sous != mtr2pr[s]) return fourni_joue(k - 1);
        if (nbce[jr] == 3 && nb[ATOUT][jr] > 0 && n > 1 && poub1 < h - 3 &&
            (poub == 0 || (poub > 0 && poub <= 3 && poub3 > 3))) {
            if (sous != mtr2pr[s]) {
                ht = mtrpr[s] - 1;
                return FOURNI_PLAFOND;
            }
            const int sous2 = carte(*this, k - 2);
            if (sous2 != mtr3pr[s] && n > 2) {
                ht = mtr2pr[s] - 1;
                return FOURNI_PLAFOND;
            }
            if (sous2 == mtr3pr[s] && n > 3) {
                ht = mtr3pr[s] - 1;
                return FOURNI_PLAFOND;
            }
        }
        if (nbce[jr] == 3 && n > 1 && sous > poub1) {
            ht = h;
            return FOURNI_PLAFOND;
        }
        if (sous == mtr2pr[s]) return FOURNI_HAUTE;
        if (n + tot[s] + totpr[s] <= 6 && nb[s][prn] > 1 && poub1 < h - 3) {
            ht = h - 1;
            return FOURNI_PLAFOND;
        }
        if (n + tot[s] + totpr[s] <= 7) {
            ht = h;
            return FOURNI_PLAFOND;
        }
        return FOURNI_HAUTE;
    }

    // Only the highest honour counts: the tests give the same outcome on every lower one.
    for (f = dessus(*this); f >= 1; --f) {
        if (az[jr][f] < d + 10 || az[jr][f] > h) continue;
        if (fenteBasse(*this, poub1 + 1, h) != 0) return FOURNI_HAUTE;
        if (s == nl && excuse(*this)) return fourni_joue(1);
        if (n == 1) return FOURNI_JOUE;
        break;
    }
    ht = h;
    return FOURNI_PLAFOND;
}

// The taker plays second or third.
int Moteur::fournipre_avant()
{
    const int s = cnp;
    const int n = nb[s][jr];
    const int valet = valetDe(s);
    if (crt == 1 && cpe[jr][dum][s] == 1 && cpe[jr][dum][ATOUT] == 0) return FOURNI_BASSE;
    if (cpe[jr][duf][s] == 1 && cpe[jr][duf][ATOUT] == 0) return FOURNI_BASSE;

    const bool dufMort = cpe[jr][duf][s] == 1 && cpe[jr][duf][ATOUT] == 1;
    const bool dumMort = cpe[jr][dum][s] == 1 && cpe[jr][dum][ATOUT] == 1;
    const int fm = fenteDe(*this, mtrpr[s]);
    if (fm != 0) {
        const int sous = carte(*this, fm - 1);
        const bool longue = nl != 5 && nl >= 0 && nl < NS;
        if (longue && nbat == 19 && nb[ATOUT][jr] == 1 && nb[nl][jr] > nbfausse) return fourni_joue(fm);
        if (longue && nbat == 17 && nb[ATOUT][jr] == 2 && nb[nl][jr] > nbfausse) return fourni_joue(fm);
        if (fer[jr] > 0) return FOURNI_HAUTE;
        if (nb[ATOUT][jr] == 0) return fourni_joue(fm);
        if (sous == mtr2pr[s]) return fourni_joue(fm);
        if (mtrpr[s] == roiDe(s) && sous == cavalierDe(s) && totpr[s] + n <= 3) {
            // King and knight without the queen.
            if (dansPli(*this, dameDe(s))) {
                ht = h;
                return FOURNI_PLAFOND;
            }
            if (crt > 1 || n == 2) {
                h = mtrpr[s] - 1;
                return FOURNI_HAUTE;
            }
        }
        if (pliEntre(*this, valet, NB_CARTES - 1)) return fourni_joue(fm);
        if (nbce[jr] == 3 && nb[ATOUT][jr] > 0 && n > 1) {
            ht = h - 1;
            return FOURNI_PLAFOND;
        }
        if (n == 2 && cp <= 2 && sous < valet && ntour[s] == 1 && 15 * totpr[s] < 5 * nbce[jr] + 30 &&
            (nl == 5 || (nl >= 0 && nl < NS && nbi[nl][jr] <= 5) || pli > 11))
            return FOURNI_BASSE;
        if (n == 3 && cp <= 2 && crt == 2 && ntour[s] == 1 && totpr[s] == 0 &&
            ((mtr == dum && fenteBasse(*this, p[1] + 1, mtrpr[s] - 1) != 0) ||
             (mtr == dev && fenteBasse(*this, p[2] + 1, mtrpr[s] - 1) != 0))) {
            ht = h - 1;
            return FOURNI_PLAFOND;
        }
        if (21 - nbat == nb[ATOUT][jr]) return FOURNI_BASSE;
        if (21 - nbat - nb[ATOUT][jr] < nb[ATOUT][jr] && ntour[s] == 1 && totpr[s] + n <= 4) return FOURNI_BASSE;
        // Nobody after him can win the trick: the cheapest card that takes it.
        if (crt == 1 && dufMort && dumMort && n + tot[s] + totpr[s] <= 12) {
            ht = h;
            return FOURNI_PLAFOND;
        }
        if (crt == 2 && dufMort && n + tot[s] + totpr[s] <= 12) {
            ht = h;
            return FOURNI_PLAFOND;
        }
        return FOURNI_HAUTE;
    }

    for (f = 1; f <= dessus(*this); ++f) {
        const int c = az[jr][f];
        if (c == dameDe(s) && ntour[s] == 1 && crt == 2 && hon_annonce[s] == dum) return FOURNI_HAUTE;
        if (c < valet) continue;
        if (crt == 1 && dufMort && dumMort) return FOURNI_HAUTE;
        if (crt == 2 && dufMort &&
            ((mtr == dum && p[1] <= valet) || (mtr == dev && p[2] >= asDe(s) && p[2] <= valet)))
            return FOURNI_HAUTE;
        if (c == mtr2pr[s] && carte(*this, f - 1) == mtr3pr[s]) return fourni_joue(f - 1);
    }
    if (n == 1) return fourni_joue(fenteBasse(*this, asDe(s), roiDe(s)));
    if (s == nl && excuse(*this) && toutmaitre > 2) return fourni_joue(1);
    if (s == nl && excuse(*this) && merdiq == 0) return fourni_joue(1);
    ht = h - 4;
    return FOURNI_PLAFOND;
}

}  // namespace velmorin64
