// The taker's own record of the replayed history, kept when the engine is the taker: his
// discard counts as seen and his own hand as still out.
#include <cassert>
#include <initializer_list>

#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Downward searches over the taker's seen table, one card code at a time, across suits.
// The walk keeps its counter local (stores to e.qx would be reloaded on every step) and
// leaves e.qx where the walk stopped.
int descend(Moteur &e, int depart, int bas)
{
    const int *ttpr = e.ttpr;
    int k = depart;
    for (; k >= bas; --k)
        if (ttpr[k + 1] == k) break;
    e.qx = k;
    return k;
}

int s0(Moteur &e, int c)
{
    const int k = descend(e, c - 1, 0);
    return k >= 0 ? k : -1;
}

int s1(Moteur &e, int c)
{
    const int k = descend(e, c - 1 < 1 ? 1 : c - 1, 1);
    return k >= 1 ? k : 0;
}

int s2(Moteur &e, int c)
{
    const int k = descend(e, c - 1 < 2 ? 2 : c - 1, 2);
    return k >= 2 ? k : 1;
}

int joue(const Moteur &e, int x)
{
    return x == e.dev ? e.devj : x == e.dum ? e.dumj : x == e.duf ? e.dufj : 0;
}

// The cards a defender still holds; its own card counts until the trick's flags move.
int longueur(const Moteur &e, int x) { return 18 - e.pli - joue(e, x); }

// Trumps neither played nor in the taker's hand.
int atouts_dehors(const Moteur &e) { return 21 - e.nbat - e.nb[0][e.prn]; }
// Cards of side suit s neither played nor discarded; the taker's own count among them.
int w(const Moteur &e, int s) { return 14 - e.tot[s] - e.totpr[s]; }
// The same without the taker's own cards.
int o(const Moteur &e, int s) { return w(e, s) - e.nb[s][e.prn]; }

// Step 1: a side suit's first round ruffed by the taker uses up one of his voids.
void coupes_du_preneur(Moteur &e)
{
    if (e.jr != e.prn || e.cnp < 1 || e.cnp > 4 || e.ntour[e.cnp] != 1) return;
    if (e.cx >= 1 && e.cx <= 21) e.coupprn -= 1;
    if (e.cx == 0 && e.nb[e.cnp][e.prn] == 0) e.coupprn -= 1;
}

// Steps 2 and 3: his forcing lead in the long suit, and his leads from a suit nobody
// can follow or from under the top of a sequence.
void entames_du_preneur(Moteur &e)
{
    if (e.jr != e.prn || e.crt != 1) return;
    // Without a long suit nothing is forced (the Excuse lead would compare with empty entries).
    if (e.cnp == e.nl && e.nl >= 1 && e.nl <= 4 && e.ntour[e.cnp] <= 2
        && (e.p[1] == e.mtr2pr[e.cnp] || e.p[1] == e.mtr3pr[e.cnp]))
        e.forcage = 1;

    const int s = e.nct;
    if (s < 1 || s > 4 || e.nb[s][e.prn] <= 0) return;
    if (e.unfoi1 == 0) {
        bool personne = true;
        for (int x : {e.dev, e.dum, e.duf})
            if (e.cpe[e.prn][x][s] != 1 || e.cpe[e.prn][x][0] != 1) personne = false;
        if (personne) e.unfoi1 = 1;
    }
    const bool sans_excuse = e.az[e.prn][1] != 0;
    if (e.unfoi2 == 0 && e.cx == e.mtr3pr[s])
        for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
            if (e.az[e.prn][e.f] == e.mtr2pr[s] && e.az[e.prn][e.f + 1] == e.mtrpr[s]
                && (sans_excuse || 18 - e.pli > 4))
                e.unfoi2 = 1;
    if (e.unfoi2 == 0 && e.cx == e.mtr2pr[s])
        for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
            if (e.az[e.prn][e.f] == e.mtrpr[s] && (sans_excuse || 18 - e.pli > 3))
                e.unfoi2 = 1;
}

// Step 4 for a card the decision does not follow: only the voids, which later cards read.
// A ruffer the taker counts out of trumps, whose suit's cards and the trumps still out fill
// the other two hands, leaves those two void in the other side suits. The two tables of the
// full step are rebuilt from nothing on each card, so the last card before the decision makes
// them alone.
void voides_des_bicolores(Moteur &e)
{
    int(*vue)[NS] = e.cpe[e.prn];
    auto regle = [&](int r, int y, int zz) {
        if (vue[r][0] != 1) return;
        const int t = atouts_dehors(e);
        const int l = longueur(e, y) + longueur(e, zz);
        for (int s = 1; s <= 4; ++s)
            if (e.acoupe[r][s] > 0 && w(e, s) + t == l)
                for (int u = 1; u <= 4; ++u)
                    if (u != s) {
                        vue[y][u] = 1;
                        vue[zz][u] = 1;
                    }
    };
    regle(e.dev, e.dum, e.duf);
    regle(e.dum, e.dev, e.duf);
    regle(e.duf, e.dev, e.dum);
    e.gh = 5;
    e.f = 5;
}

// Step 4: defenders left with trumps and one suit, and defenders who cannot be void yet.
void bicolores(Moteur &e, bool complet)
{
    if (e.cp > 2) return;
    if (!complet) {
        voides_des_bicolores(e);
        return;
    }
    // Every rule needs a defender who has ruffed or discarded; the marks only ever grow, so
    // without one the tables are still clear.
    bool montre = false;
    for (int x : {e.dev, e.dum, e.duf})
        montre |= (e.acoupe[x][1] > 0) | (e.acoupe[x][2] > 0) | (e.acoupe[x][3] > 0) | (e.acoupe[x][4] > 0);
    if (!montre) {
        e.gh = 5;
        e.f = 5;
        return;
    }
    for (int x = 1; x <= 4; ++x)
        for (int s = 1; s <= 4; ++s) e.bicolore[x][s] = 0;
    for (int x : {e.dum, e.duf, e.dev})
        for (int s = 1; s <= 4; ++s) e.coupepas[x][s] = 0;
    const int t = atouts_dehors(e);
    // Each ruffer with the two other defenders.
    const int trio[3][3] = {{e.dev, e.dum, e.duf}, {e.dum, e.dev, e.duf}, {e.duf, e.dev, e.dum}};
    for (e.gh = 1; e.gh <= 4; ++e.gh) {
        const int s = e.gh;
        for (const auto &q : trio) {
            const int r = q[0], y = q[1], zz = q[2];
            if (e.acoupe[r][s] <= 0) continue;
            const int ws = w(e, s);
            if (e.cpe[e.prn][r][0] == 1 && ws + t == longueur(e, y) + longueur(e, zz)) {
                e.bicolore[y][s] = 1;
                e.bicolore[zz][s] = 1;
                for (int u = 1; u <= 4; ++u)
                    if (u != s) {
                        e.cpe[e.prn][y][u] = 1;
                        e.cpe[e.prn][zz][u] = 1;
                    }
            }
            // More cards of the suit than one of the other two can hold: the other one still
            // holds some.
            if (ws > 18 - e.pli - joue(e, zz)) e.coupepas[y][s] = 1;
            if (ws > 18 - e.pli - joue(e, y)) e.coupepas[zz][s] = 1;
            if (ws > 18 - e.pli) {
                e.coupepas[y][s] = 1;
                e.coupepas[zz][s] = 1;
            }
        }
    }
    e.f = 5;
}

// Whether one of the three masters a, b, c is a card of the discard, read from eca.
bool maitre_ecarte_lu(const Moteur &e, int a, int b, int c)
{
    int touche = 0;
    for (int k = 1; k <= 6; ++k) {
        const int x = e.eca[k];
        touche |= (x == a) | (x == b) | (x == c);
    }
    return touche != 0;
}

// Whether one of the three masters a, b, c is a card of the discard: read from the bytes
// Carte filled when they stand for the discard, else compared with it without a branch per
// card (this runs on every card, and a master is almost never there).
bool maitre_ecarte(const Moteur &e, int a, int b, int c)
{
    // One test for the three: each of a + 1, b + 1, c + 1 is in 0..127 exactly when their bits
    // together are.
    if (static_cast<unsigned>((a + 1) | (b + 1) | (c + 1)) < 128 && e.suivi.actif) {
        const bool touche = (e.ecartees[a + 1] | e.ecartees[b + 1] | e.ecartees[c + 1]) != 0;
        assert(touche == maitre_ecarte_lu(e, a, b, c));
        return touche;
    }
    return maitre_ecarte_lu(e, a, b, c);
}

// Step 5: the three highest cards of each suit still out, from the taker's view.
void maitres_du_preneur(Moteur &e)
{
    const int s = e.nct;
    if (e.cx == e.mtrpr[s]) {
        if (e.aposesousmaitre[e.dum] == s && s != 0) {
            e.aposesousmaitre[e.dum] = 0;
            e.cpe[e.prn][e.dum][s] = 1;
        }
        if (e.aposesousmaitre[e.duf] == s && s != 0) {
            e.aposesousmaitre[e.duf] = 0;
            e.cpe[e.prn][e.duf][s] = 1;
        }
        if (e.gmaitre[s] == 0) e.gmaitre[s] = e.jr;
        e.ttpr[e.cx + 1] = 99;
        e.mtrpr[s] = s0(e, e.cx);
        if (e.mtrpr[s] > 0) {
            e.mtr2pr[s] = s0(e, e.mtrpr[s]);
            if (e.mtr2pr[s] == -1)
                e.mtr3pr[s] = -1;
            else {
                const int m3 = s0(e, e.mtr2pr[s]);
                if (m3 >= 0) e.mtr3pr[s] = m3;
            }
        }
    } else if (e.cx == e.mtr2pr[s]) {
        e.ttpr[e.cx + 1] = 99;
        const int m = s0(e, e.cx);
        if (m <= 0)
            e.mtr2pr[s] = -1;
        else {
            e.mtr2pr[s] = m;
            e.mtr3pr[s] = s0(e, m);
        }
    } else if (e.cx == e.mtr3pr[s]) {
        e.ttpr[e.cx + 1] = 99;
        e.mtr3pr[s] = s0(e, e.cx);
    }
    // A master that is still one of the discarded cards moves past it. While none is, the
    // pass changes nothing but its counter.
    if (!maitre_ecarte(e, e.mtrpr[s], e.mtr2pr[s], e.mtr3pr[s])) {
        e.f = 0;
    } else {
        for (e.f = 6; e.f >= 1; --e.f) {
            const int c = e.eca[e.f];
            if (e.mtrpr[s] == c) {
                e.poub1 = c;
                e.ttpr[c + 1] = 99;
                e.mtrpr[s] = s1(e, c);
                e.mtr2pr[s] = s1(e, e.mtrpr[s]);
                e.mtr3pr[s] = s1(e, e.mtr2pr[s]);
            }
            if (e.mtr2pr[s] == c) {
                e.poub1 = c;
                e.ttpr[c + 1] = 99;
                e.mtr2pr[s] = s1(e, c);
                e.mtr3pr[s] = s1(e, e.mtr2pr[s]);
            }
            if (e.mtr3pr[s] == c) {
                e.poub1 = c;
                e.ttpr[c + 1] = 99;
                e.mtr3pr[s] = s2(e, c);
            }
        }
    }
    e.ttpr[e.cx + 1] = 99;
    if (s >= 1 && s <= 4) {
        const int as = asDe(s);
        if (e.mtrpr[s] < as) e.mtrpr[s] = as;
        if (e.mtr2pr[s] < as) e.mtr2pr[s] = as;
        if (e.mtr3pr[s] < as) e.mtr3pr[s] = as;
    }
}

void oblige(Moteur &e, int x, int s, int compte)
{
    e.obligpr[x] = s;
    e.restepr[s] = compte;
}

// Step 6: the side suit a defender must still hold when the other two are out of trumps.
void couleurs_obligees_du_preneur(Moteur &e)
{
    if (e.cp > 2) return;
    // Every rule needs two other defenders who have discarded.
    const int *a = e.adefausse;
    if (a[e.dev] == 1 ? a[e.dum] != 1 && a[e.duf] != 1 : a[e.dum] != 1 || a[e.duf] != 1) return;
    const int t = atouts_dehors(e);
    // Each defender with the two others.
    const int trio[3][3] = {{e.dev, e.duf, e.dum}, {e.dum, e.duf, e.dev}, {e.duf, e.dev, e.dum}};
    if (e.az[e.prn][1] == 0 || e.xse == 1) {
        for (const auto &q : trio) {
            const int x = q[0], y = q[1], zz = q[2];
            const int l = longueur(e, x);
            if (!(t < l && e.adefausse[y] == 1 && e.adefausse[zz] == 1)) continue;
            const int motif = e.cpe[e.prn][x][1] * 8 + e.cpe[e.prn][x][2] * 4
                + e.cpe[e.prn][x][3] * 2 + e.cpe[e.prn][x][4];
            // (k -> s): suit k open, and its outstanding cards with the trumps cannot fill
            // x's hand: the rest is suit s.
            auto regle = [&](int k, int s) {
                if (o(e, k) + t < l) oblige(e, x, s, l - t - o(e, k));
            };
            switch (motif) {
            case 0b1110: oblige(e, x, 4, 18 - e.pli - t); break;
            case 0b0011: regle(1, 2); regle(2, 1); break;
            case 0b0101: regle(1, 3); regle(3, 1); break;
            case 0b0110: regle(1, 4); regle(4, 1); break;
            case 0b1001: regle(2, 3); regle(3, 2); break;
            case 0b1010: regle(4, 2); regle(2, 4); break;
            case 0b1100: regle(4, 3); regle(3, 4); break;
            default: break;
            }
        }
    }
    for (const auto &q : trio) {
        const int x = q[0], y = q[1], zz = q[2];
        if (e.adefausse[y] != 1 || e.adefausse[zz] != 1) continue;
        for (int s = 1; s <= 4; ++s)
            if (e.acoupe[y][s] > 0 && e.acoupe[zz][s] > 0 && o(e, s) > 0) oblige(e, x, s, o(e, s));
    }
}

}  // namespace

// The discard's codes as bytes, for the replay Carte is beginning (eca stays as it is then).
void Moteur::lisEcart()
{
    for (unsigned char &b : ecartees) b = 0;
    for (int k = 1; k <= 6; ++k)
        if (eca[k] >= -1 && eca[k] <= 126) ecartees[eca[k] + 1] = 1;
}

void Moteur::calculprn(bool complet)
{
    Moteur &e = *this;
    coupes_du_preneur(e);   // step 1
    entames_du_preneur(e);  // steps 2 and 3
    bicolores(e, complet);  // step 4
    if (nct == COUL_EXCUSE) return;
    maitres_du_preneur(e);  // step 5
    couleurs_obligees_du_preneur(e);  // step 6
}

}  // namespace velmorin64
