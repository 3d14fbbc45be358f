// Per-card inference near the end of the deal: the trump-length counters `fer`, the voids
// that follow when the trumps left fill the hands, the taker's count of trumpless
// defenders, his known voids, and the taker's card points.
#include <initializer_list>

#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::csDeuxMains()
{
    if (cp > 2) return;
    // Two defenders out of trumps, the engine without any: the trumps left fill the hands of
    // the taker and the third defender.
    const int regles[3][3] = {{dum, dev, duf}, {duf, dev, dum}, {dum, duf, dev}};
    if (nb[0][moi] == 0)
        for (const auto &r : regles) {
            const int w = r[2];
            if (cpe[moi][r[0]][0] == 1 && cpe[moi][r[1]][0] == 1 && nb[0][moi] == 0
                && 21 - nbat == 36 - 2 * pli - pj - joueAuPli(w)) {
                fer[moi] = 2;
                for (int s = 1; s <= 4; ++s) cpe[moi][prn][s] = cpe[moi][w][s] = 1;
            }
        }
    // The engine's partners out of trumps: the taker's cards are trumps or the dog's honours.
    // (Read once: a second reading, were two seat numbers the same, would change nothing.)
    if (moi == duf || moi == dum || moi == dev) {
        // The engine is one of the three, so it has at most two partners, and the rule wants
        // two, both out of trumps.
        int partenaires = 0;
        for (int x : {duf, dum, dev}) {
            if (x == moi) continue;
            if (cpe[moi][x][0] != 1) return;
            ++partenaires;
        }
        if (partenaires != 2 || cpe[moi][prn][0] != 0) return;
        int k = 0;
        for (int s = 1; s <= 4; ++s) {
            if (roi[s] == 1 && maitre[s] == roiDe(s) && dam[s] == 0) k += 1;
            if (roi[s] == 1 && maitre[s] == roiDe(s) && dam[s] == 1 && mtr2[s] == dameDe(s)) k += 2;
            if (roi[s] == 1 && dam[s] == 1 && maitre[s] == dameDe(s)) k += 1;
        }
        if (21 - nbat - nb[0][moi] + k >= 18 - pli - pj) {
            fer[moi] = 2;
            for (int s = 1; s <= 4; ++s)
                if (roi[s] == 0) cpe[moi][prn][s] = 1;
        }
    }
}

void Moteur::csNbcePreneur()
{
    const int t = 21 - nbat - nb[0][prn];
    if (t == 0) {
        cpe[prn][dum][0] = cpe[prn][duf][0] = cpe[prn][dev][0] = 1;
        nbce[prn] = 3;
    }
    if (t == 1 && nbce[prn] <= 1) nbce[prn] = 2;
    if (t == 2 && nbce[prn] == 0) nbce[prn] = 1;
}

void Moteur::csNbc()
{
    // The marks are read before the counters are cleared, so that no write comes between.
    int vides = 0, coupes = 0;
    for (int s = 1; s <= 4; ++s) {
        const int vide = cpe[moi][prn][s] == 1;
        vides += vide;
        coupes += vide & (acoupe[prn][s] > 0);
    }
    for (int s = 1; s <= 4; ++s) nbc[s] = nbcoupe[s] = 0;
    // (No void known, the most common case: both counts are 0, a cut being counted on a void
    // only, and the additions change nothing.)
    if (vides != 0) {
        nbc[moi] += vides;
        nbcoupe[moi] += coupes;
    }
}

namespace {

// The counters' rules once the quick test below has left them open: x0..x2, the seats whose
// counters move (0 for none), `u` the Excuse's one.
[[gnu::noinline]] void ferRegles(Moteur &m, int x0, int x1, int x2, int u)
{
    const int cibles[3] = {x0, x1, x2};
    const bool petite = m.cp <= 2;
    const int m1 = petite ? 5 : 4, m2 = 2, m3 = petite ? 3 : 2, m4 = 1, m5 = 1, m6 = 0;
    const int c1 = 18 - m.pli - m.crt + m.dufj + m.dumj + m.devj;
    for (int x : cibles) {
        if (x == 0) continue;
        int fx = m.fer[x];  // written once at the end: nothing below reads it
        const int t = (petite ? 21 : 18) - m.nbat - m.nb[0][x];
        const int xj = m.joueAuPli(x);
        const int c3 = 54 - 3 * m.pli - m.crt + xj;
        if (t + u >= c3 - m1) fx = 1;
        if (t >= c3 - m2) fx = 2;
        const int n = m.nbce[x];
        // c2 is at least its part without zz's flag (0 or 1), so below that nothing fires.
        if (n == 1 && t + u >= 36 - 2 * m.pli - m.crt + xj - m3)
            for (int zz : {m.duf, m.dum, m.dev}) {
                if (zz == x || m.cpe[x][zz][0] != 1) continue;
                const int c2 = 36 - 2 * m.pli - m.crt + xj + m.joueAuPli(zz);
                if (t + u >= c2 - m3) fx = 1;
                if (t >= c2 - m4) fx = 2;
                break;
            }
        if (n == 2) {
            if (t + u >= c1 - m5) fx = 1;
            if (t >= c1 - m6) fx = 2;
        }
        m.fer[x] = fx;
    }
}

// The counters' quick test: a routine of its own, so that the cards the looser test in csFer
// settles skip its frame; the rules' larger frame is set up only for the cards it leaves open.
[[gnu::noinline]] void ferTest(Moteur &m)
{
    const int jr = m.jr, duf = m.duf, dum = m.dum, dev = m.dev;
    int x0 = 0, x1 = 0, x2 = 0;
    if (jr == duf) x0 = dum, x1 = dev;
    else if (jr == dum) x0 = duf, x1 = dev;
    else if (jr == dev) x0 = dum, x1 = duf;
    else if (jr == m.prn) x0 = dum, x1 = duf, x2 = dev;
    const bool petite = m.cp <= 2;
    // The engine's row is sorted: its Excuse can only be in slot 1.
    const bool excuseDehors = m.xcu == 0 && !(18 - m.pli >= 1 && m.az[m.moi][1] == EXCUSE);
    const int u = petite && excuseDehors && m.nbce[m.moi] == 0 ? 1 : 0;
    const int m1 = petite ? 5 : 4, m3 = petite ? 3 : 2, m5 = 1;
    const int c1 = 18 - m.pli - m.crt + m.dufj + m.dumj + m.devj;
    // Most of the deal the trumps out are far below every threshold (each is at least its
    // part without the seats' played flags, which are 0 or 1): no counter can move.
    bool un = false, deux = false;
    int nbMin = 0;
    auto lit = [&](int x) {
        if (x == 0) return;
        const int n = m.nbce[x], t = m.nb[0][x];
        un |= n == 1;
        deux |= n == 2;
        if (t < nbMin) nbMin = t;
    };
    lit(x0);
    lit(x1);
    lit(x2);
    int seuil = 54 - 3 * m.pli - m.crt - m1;
    if (un && 36 - 2 * m.pli - m.crt - m3 < seuil) seuil = 36 - 2 * m.pli - m.crt - m3;
    if (deux && c1 - m5 < seuil) seuil = c1 - m5;
    if ((petite ? 21 : 18) - m.nbat - nbMin + u < seuil) return;
    ferRegles(m, x0, x1, x2, u);
}

}  // namespace

void Moteur::csFer()
{
    if (fer[moi] > 1) return;
    // A looser form of ferTest's quick test, read before the targets are chosen: the targets are
    // among dum, duf and dev, so their trumps out are at most the largest of those seats'
    // (plus the Excuse's one); with none of them counting a trumpless partner, the lowest
    // threshold is the three-hand one.
    if (nbce[dum] == 0 && nbce[duf] == 0 && nbce[dev] == 0) {
        const bool petite = cp <= 2;
        int nbMin = 0;
        for (int x : {dum, duf, dev})
            if (nb[0][x] < nbMin) nbMin = nb[0][x];
        if ((petite ? 22 : 18) - nbat - nbMin < 54 - 3 * pli - crt - (petite ? 5 : 4)) return;
    }
    ferTest(*this);
}

void Moteur::csPoigneePreneur()
{
    if (poiprn == 0) return;
    const int e = poi[prn][1] == EXCUSE && xcu == 0 ? 1 : 0;
    const int tMoi = 21 - nbat - nb[0][moi];
    auto videPartout = [&](int w) {
        fer[moi] = 2;
        for (int s = 1; s <= 4; ++s) cpe[moi][w][s] = 1;
    };
    if (e == 1) {
        const int paires[6][3] = {{duf, dum, dev}, {duf, dev, dum}, {dum, duf, dev},
                                  {dum, dev, duf}, {dev, dum, duf}, {dev, duf, dum}};
        for (const auto &r : paires)
            if (moi == r[0] && cpe[moi][r[1]][0] == 1
                && 18 - pli - joueAuPli(r[2]) == 22 - nbat - nbpoi - xcu - e - nb[0][moi])
                videPartout(r[2]);
    }
    const int regles[12][4] = {{duf, dum, 0, dev}, {duf, dev, 0, dum}, {duf, dum, 1, dev}, {duf, dev, 1, dum},
                               {dum, duf, 0, dev}, {dum, dev, 0, duf}, {dum, duf, 1, dev}, {dum, dev, 1, duf},
                               {dev, dum, 0, duf}, {dev, duf, 0, dum}, {dev, dum, 1, duf}, {dev, duf, 1, dum}};
    for (const auto &r : regles) {
        if (moi != r[0] || cpe[moi][r[1]][0] != 1 || cpe[moi][prn][0] != r[2]) continue;
        const int w = r[3];
        const int cartes = r[2] == 0 ? 36 - 2 * pli - joueAuPli(w) - pj : 18 - pli - joueAuPli(w);
        if (cartes <= tMoi) videPartout(w);
    }
    const int n = suivantApres();
    if (n >= 1 && n <= 4 && n != prn && nb[0][n] + nbpoi == 21 - nbat)
        for (int x = 1; x <= 4; ++x)
            if (x != prn && x != n) cpe[n][x][0] = 1;
    const int restent = 18 - pli - pj;
    for (int x = 1; x <= 4; ++x) {
        if (x == prn) continue;
        if (restent == nbpoi + e) fer[x] = 2;
        else if (restent == nbpoi + e + 1 && fer[x] == 0) fer[x] = 1;
    }
}

void Moteur::csChien()
{
    // The dog's list holds trumps only.
    if (estAtout(cx))
        for (int k = 1; k <= 6; ++k)
            if (atout_ch[k] == cx) nbat_chien -= 1;
    const int n = suivantApres();
    if (n >= 1 && n <= 4 && n != prn && nb[0][n] + nbat_chien == 21 - nbat)
        for (int x = 1; x <= 4; ++x)
            if (x != prn && x != n) cpe[n][x][0] = 1;
    const int restent = 18 - pli - pj;
    if (static_cast<unsigned>(restent - nbat_chien) > 1u) return;  // the end of the deal only
    for (int x = 1; x <= 4; ++x) {
        if (x == prn) continue;
        if (restent == nbat_chien) fer[x] = 2;
        else if (restent == nbat_chien + 1 && fer[x] == 0) fer[x] = 1;
    }
}

void Moteur::csFerFin()
{
    if (nbat == 21)
        for (int x = 1; x <= 4; ++x) fer[x] = 0;
}

void Moteur::csNbFoisMaitre()
{
    if (nb_fois_maitre <= 0) return;
    if (estAtout(cx) && cx > ref_nb_fois_maitre) nb_fois_maitre -= 1;
    int m = 0;
    for (int k = 1; k <= 6; ++k) {
        const int t = atout_ch[k];
        if (t == AUCUNE || t < 0 || t > 21) continue;
        if (!jouee(t) && (t <= max[moi][dum] || t <= max[moi][duf] || t <= max[moi][dev])) ++m;
    }
    const int reste = 18 - pli - pj - nb_fois_maitre;
    if (reste == m) {
        if (moi != prn) fer[moi] = 2;
        if (m == 0 || 21 - nbat - nb[0][moi] <= nb_fois_maitre) {
            def_max = 1;
            for (int s = 1; s <= 4; ++s) cpe[moi][prn][s] = 1;
        }
    }
    if (reste - m == 1 && fer[moi] <= 1) fer[moi] = 1;
}

void Moteur::csQuePoignee()
{
    if (poiprn == 0) return;
    const int e = poi[prn][1] == EXCUSE && xcu == 0 ? 1 : 0;
    if (18 - pli - pj == e + nbpoi) {
        if (moi != prn) fer[moi] = 2;
        for (int s = 1; s <= 4; ++s) cpe[moi][prn][s] = 1;
    }
}

void Moteur::csPlusDeCouleur()
{
    for (int s = 1; s <= 4; ++s)
        if (tot[s] != 14 && acoupe[prn][s] <= 0) return;
    if (moi != prn) fer[moi] = 2;
    if (21 - nbat - nb[0][moi] == 18 - pli - pj && moi != prn)
        for (int x : {duf, dum, dev})
            if (x != moi) {
                cpe[moi][x][0] = 1;
                max[moi][x] = -1;
            }
}

void Moteur::csScore()
{
    if (crt != 4) return;
    if (mtr == prn) {
        for (int k = 1; k <= 4; ++k) {
            z = p[k];
            sub41900();
            if (nctx >= 1 && nctx <= 4) score += unitesHonneur(z);
            if (z == 21 || z == PETIT) score += 4;
        }
        score += 2;
        return;
    }
    const int place = jr == prn ? 4 : jr == duf ? 3 : jr == dum ? 2 : 1;
    if (p[place] == EXCUSE) score += 4;
}

}  // namespace velmorin64
