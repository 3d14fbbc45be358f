// The per-card inference from the taker's own view, when the engine is the taker: honours
// dropped under his cards, his bounds for the defenders' trumps, his own voids, the defenders
// able to over-ruff him and his trump-length counter.
#include <cstring>
#include <initializer_list>

#include "inference/Parcours.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {
bool cote(int c) { return c > 21 && c < NB_CARTES; }

// Whether the four seats' bounds and trump flags are still the ones the pass left, compared
// as whole rows without a branch per seat.
bool auRepos(const Moteur::BornesPrn &r, const int *haut, const int *bas, const int (*sec)[NS])
{
    unsigned long long a[2], b[2], ra[2], rb[2];
    std::memcpy(a, haut + 1, sizeof a);
    std::memcpy(b, bas + 1, sizeof b);
    std::memcpy(ra, r.haut, sizeof ra);
    std::memcpy(rb, r.bas, sizeof rb);
    const unsigned long long bornes = (a[0] ^ ra[0]) | (a[1] ^ ra[1]) | (b[0] ^ rb[0]) | (b[1] ^ rb[1]);
    const int drapeaux = (sec[1][0] ^ r.sec[0]) | (sec[2][0] ^ r.sec[1]) | (sec[3][0] ^ r.sec[2]) | (sec[4][0] ^ r.sec[3]);
    return (bornes | static_cast<unsigned>(drapeaux)) == 0;
}
}  // namespace

void Moteur::coupesuppoprn()
{
    // 1. A trump over-ruffed, then followed low by dum.
    if (crt == 4 && mtr != prn && jr == dum && cnp >= 1 && cnp <= 4 && estAtout(p[2]) && estAtout(p[3])
        && p[4] >= asDe(cnp) && p[4] <= dameDe(cnp))
        surcoupeblanche[cnp] = 1;

    // 2. Honours given just under the taker's card.
    if (crt == 4 && mtr == prn) {
        auto haute = [&](int c, int &s) {
            z = c;
            sub1900();
            s = nct == 5 || nct == AUCUNE ? -1 : nct;
            return s >= 0 && c >= 14 * s + 19;
        };
        auto sousMaitre = [&](int c, int s) { return s >= 0 && s <= 4 && mtr2pr[s] < c && c < mtrpr[s]; };
        auto sousSecond = [&](int c, int s) {
            return s >= 0 && s <= 4 && mtr3pr[s] < c && c < mtr2pr[s] && lacarteserajouee(mtr2[s]) == 1;
        };
        int s = -1;
        if (jr == duf) {
            if (haute(p[4], s)) {
                if (p[3] == p[4] + 1) cpe[prn][duf][s] = 1;
                if (sousMaitre(p[4], s)) aposesousmaitre[duf] = s;
                if (sousSecond(p[4], s)) aposesousmaitre[duf] = s;
            }
        } else if (jr == dum) {
            if (haute(p[4], s)) {
                if (p[2] == p[4] + 1) cpe[prn][dum][s] = 1;
                if (sousMaitre(p[4], s)) aposesousmaitre[dum] = s;
                if (sousSecond(p[4], s)) aposesousmaitre[dum] = s;
            }
            if (haute(p[3], s)) {
                if (p[2] == p[3] + 1) cpe[prn][duf][s] = 1;
                if (sousMaitre(p[3], s) && cote(p[4])) aposesousmaitre[duf] = s;
                if (sousSecond(p[3], s)) aposesousmaitre[duf] = s;
            }
        } else if (jr == dev) {
            if (haute(p[4], s) && p[1] == p[4] + 1) cpe[prn][dev][s] = 1;
            if (haute(p[3], s) && p[1] == p[3] + 1) cpe[prn][dum][s] = 1;
            if (haute(p[2], s) && p[1] == p[2] + 1) cpe[prn][duf][s] = 1;
        }
    }

    // 3. The taker's bounds for the other seats. A seat's bounds move only on their own
    // values, the played cards and the taker's hand, so each seat is taken to its end in turn
    // (the restarts of the other seats find nothing more to do). Played cards and hands are
    // sorted: a walk over them moves a bound along a run of cards present, one step each.
    // The Excuse and trumps played, and in the taker's hand.
    const unsigned long joues = jouesAtouts21();
    const unsigned long enMain = prn == moi ? mainAtouts21() : masque21(az[prn], dansLigne(18 - pli, NSLOTS));
    auto dans = [](unsigned long masque, int c) { return c >= 0 && c <= 21 && ((masque >> c) & 1); };
    // The pass below is at rest when its inputs are the ones it last left: each seat still
    // tested then sat with both bounds on no card played or held, the low one among the trumps
    // and not above the high one, so walking again would move nothing and cross nothing (the
    // seats out of trumps are skipped either way). Trumps played or held since change nothing
    // either unless one of them is such a bound: the others leave every test as it was. A pass
    // that left the Petit's exception or a bound past the trumps (whose climb reads the side
    // cards played) is not kept.
    BornesPrn &repos = bornesPrn;
    bool enRepos = false;
    if (repos.valide && repos.prn == prn && (((joues ^ repos.joues) | (enMain ^ repos.enMain)) & repos.bornes) == 0
        && auRepos(repos, max[prn], min[prn], cpe[prn])) {
        enRepos = true;
        repos.joues = joues;
        repos.enMain = enMain;
    }
    if (!enRepos) {
        unsigned long bornes = 0;
        auto bit = [](int c) { return c >= 0 && c <= 21 ? 1ul << c : 0ul; };
        const int nJoues = vv < 0 ? 0 : vv > NTC - 1 ? NTC - 1 : vv;
        const int nAtouts = atoutsJoues();  // the side cards above them never meet a bound of 21 or less
        repos.valide = true;
        for (int x = 1; x <= 4; ++x) {
            if (cpe[prn][x][0] != 0) continue;
            int haut = max[prn][x], bas = min[prn][x];
            // Most cards neither bound sits on a card played or held: nothing moves.
            const unsigned long lus = x == prn ? joues : joues | enMain;
            if (dans(lus, haut) || bas > 21 || dans(lus, bas)) {
                for (;;) {
                    while (dans(joues, haut)) --haut;
                    while (dans(joues, bas)) ++bas;
                    if (bas > 21)  // past the trumps, the climb goes on over the side cards played
                        for (int k = nAtouts + 1; k <= nJoues && tc[k] <= bas; ++k)
                            if (tc[k] == bas) ++bas;
                    if (x == prn) break;
                    if (dans(enMain, haut)) {
                        --haut;
                        continue;
                    }
                    if (bas <= 20 && dans(enMain, bas)) {
                        ++bas;
                        continue;
                    }
                    break;
                }
                max[prn][x] = haut;
                min[prn][x] = bas;
            }
            // Bounds crossed: out of trumps, unless the one left out may be the Petit.
            if (bas <= haut) {
                if (bas > 21) repos.valide = false;
                bornes |= bit(haut) | bit(bas);
                continue;
            }
            if (haut == 1 && 21 - nbat - nb[0][prn] == 1 && bp != 1 && !petitChez(prn)) {
                repos.valide = false;
                continue;
            }
            cpe[prn][x][0] = 1;
        }
        repos.prn = prn;
        repos.joues = joues;
        repos.enMain = enMain;
        repos.bornes = bornes;
        std::memcpy(repos.haut, &max[prn][1], sizeof repos.haut);
        std::memcpy(repos.bas, &min[prn][1], sizeof repos.bas);
        for (int x = 1; x <= 4; ++x) repos.sec[x - 1] = cpe[prn][x][0];
    }

    // 4. A defender who shows he does not hold the Petit.
    if (estAtout(cx) && crt > 1 && crt <= 4 && jr != prn && pj == 1) {
        bool partenaire = false;
        for (int x : {duf, dum, dev})
            if (x != jr && bip[x] == 0) partenaire = true;
        bool atoutAvant = false;
        int plusHaut = 0;
        for (int k = 1; k < crt; ++k)
            if (estAtout(p[k])) {
                atoutAvant = true;
                if (p[k] > plusHaut) plusHaut = p[k];
            }
        if (partenaire && (!atoutAvant || (plusHaut > p[crt] && mtr != prn)))
            for (int v = 1; v <= 4; ++v)
                if (min[v][jr] == 1) min[v][jr] = 2;
    }

    // 5. Played flags.
    csJoueAuPli();

    // 6. The taker's own counter, petite and garde only.
    if (cp <= 2) {
        const int t = 21 - nbat - nb[0][prn];
        // The third seat's cards left are 18 - pli less its played flag (0 or 1).
        auto regle = [&](int a, int b, int w) {
            if (cpe[prn][a][0] == 1 && cpe[prn][b][0] == 1 && t == 18 - pli - joueAuPli(w))
                for (int s = 1; s <= 4; ++s) cpe[prn][w][s] = 1;
        };
        if (t == 18 - pli || t == 17 - pli) {
            regle(dum, duf, dev);
            regle(dum, dev, duf);
            regle(dev, duf, dum);
        }
        const int c3 = 54 - 3 * pli - crt + pj;
        if (t >= c3 - 5) fer[prn] = 1;
        if (t >= c3 - 2) fer[prn] = 2;
        auto sec = [&](int x) {
            if (cpe[prn][x][0] != 1) return;
            const int c2 = 36 - 2 * pli - crt + pj + joueAuPli(x);
            if (t >= c2 - 3) fer[prn] = 1;
            if (t >= c2 - 1) fer[prn] = 2;
        };
        if (nbce[prn] == 1) {
            sec(duf);
            sec(dum);
            sec(dev);
        }
        auto tient = [&](int x) {
            if (cpe[prn][x][0] != 0) return;
            const int cw = 18 - pli - joueAuPli(x);
            if (t >= cw - 1) fer[prn] = 1;
            if (t >= cw) fer[prn] = 2;
        };
        if (nbce[prn] == 2) {
            tient(dum);
            tient(duf);
            tient(dev);
        }
    }

    // 7. The taker's own voids, and 8. the defenders able to over-ruff him there (duf before
    // dum). Their trump flags are read once: the loop writes only side-suit flags.
    const bool dumAtout = cpe[prn][dum][0] == 0, dufAtout = cpe[prn][duf][0] == 0;
    int *vide = cpe[prn][prn];
    for (int s = 1; s <= 4; ++s) {
        // The flag is read once and written only when it changes.
        int v = vide[s];
        if (v != 1 && nb[s][prn] == 0) vide[s] = v = 1;
        if (v != 1 || tot[s] > 13) continue;
        if (dufAtout && cpe[prn][duf][s] == 1)
            sur[s] = duf;
        else if (dumAtout && cpe[prn][dum][s] == 1)
            sur[s] = dum;
    }

    // 9. Every trump played.
    if (nbat == 21)
        for (int x = 1; x <= 4; ++x) fer[x] = 0;
}

}  // namespace velmorin64
