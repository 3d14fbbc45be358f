// Order of the side suits and honour holdings at the top of a suit, for the seat jr.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

int dernier(const Moteur &e)
{
    const int c = 18 - e.pli;
    return c < 0 ? 0 : (c > 24 ? 24 : c);
}

// The rank (ace 1 .. king 14) of the highest card of suit s in the hand, 0 when it has none;
// `k` is left on its slot, 0 when there is none.
int rangHaut(const Moteur &e, int s, int &k)
{
    const int *row = e.az[e.jr];
    for (k = dernier(e); k >= 1; --k) {
        const int c = row[k];
        if (c >= 14 * s + 8 && c <= 14 * s + 21) return c - 14 * s - 7;
    }
    return 0;
}

// The exchange procedure shared by the three orderings. `echange(a, b)` is one test on the
// suits a (at p) and b (at q); the tests of one step run in turn on what the previous left.
template <class Test>
void trie(Moteur &e, int *o, Test &&test)
{
    for (int k = 1; k <= 4; ++k) o[k] = k;
    for (e.f = 1; e.f <= 3; ++e.f) {
        for (e.gh = e.f + 1; e.gh <= 4; ++e.gh) test(o[e.f], o[e.gh]);
    }
}

void echange(Moteur &e, int &u, int &w)
{
    e.poub = u;
    u = w;
    w = e.poub;
}

// The engine's suits by length, then length as dealt, then height: a routine of its own, so
// that the seats with empty suits run no frame for it. The six exchanges are written out on
// local (suit, length) pairs so that they stay in registers, and each suit's highest card is
// looked up once; the members are left as the exchanges leave them: the order, the counters,
// the value last exchanged (poub), the lookup's slot (i) and the ranks last compared (dx, hx).
[[gnu::noinline]] void trieParLongueur(Moteur &e)
{
    const int jr = e.jr;
    int rang[NS] = {-1, -1, -1, -1, -1}, place[NS];
    int s1 = 1, s2 = 2, s3 = 3, s4 = 4;
    int n1 = e.nb[1][jr], n2 = e.nb[2][jr], n3 = e.nb[3][jr], n4 = e.nb[4][jr];
    int pb = e.poub, ii = e.i, ddx = e.dx, hhx = e.hx;
    auto haut = [&](int s) {
        if (rang[s] < 0) rang[s] = rangHaut(e, s, place[s]);
        ii = place[s];
        return rang[s];
    };
    // One exchange test on the suits at two places (u before w), with their lengths.
    auto paire = [&](int &u, int &nu, int &w, int &nw) {
        auto ech = [&] {
            pb = u;
            u = w;
            w = pb;
            const int t = nu;
            nu = nw;
            nw = t;
        };
        if (nw < nu) ech();
        if (nu != nw || nu == 0) return;
        if (e.nbi[w][jr] < e.nbi[u][jr]) ech();
        ddx = haut(u);
        hhx = haut(w);
        if (hhx < ddx && ddx > 10) ech();
    };
    paire(s1, n1, s2, n2);
    paire(s1, n1, s3, n3);
    paire(s1, n1, s4, n4);
    paire(s2, n2, s3, n3);
    paire(s2, n2, s4, n4);
    paire(s3, n3, s4, n4);
    e.ord[1] = s1;
    e.ord[2] = s2;
    e.ord[3] = s3;
    e.ord[4] = s4;
    e.f = 4;
    e.gh = 5;
    e.poub = pb;
    e.i = ii;
    e.dx = ddx;
    e.hx = hhx;
}

}  // namespace

void Moteur::ordre()
{
    if (!estSiege(jr)) return;
    trie(*this, ord, [&](int &u, int &w) {
        if (nb[w][jr] < nb[u][jr]) echange(*this, u, w);
        if (nb[u][jr] == nb[w][jr] && nb[u][jr] != 0 && nbi[w][jr] <= nbi[u][jr])
            echange(*this, u, w);
    });
}

void Moteur::ordre1()
{
    if (!estSiege(jr)) return;
    int o[5];
    trie(*this, o, [&](int &u, int &w) {
        if (nbi[w][jr] <= nbi[u][jr]) echange(*this, u, w);
    });
    for (int k = 1; k <= 4; ++k) ordi[k][jr] = o[k];
}

void Moteur::ordre2()
{
    if (!estSiege(jr)) return;
    // A seat whose side suits are all empty (every seat but the engine's during the replay)
    // keeps the suits in their order, and the exchanges leave nothing else changed.
    if ((nb[1][jr] | nb[2][jr] | nb[3][jr] | nb[4][jr]) == 0) {
        for (int k = 1; k <= 4; ++k) ord[k] = k;
        f = 4;
        gh = 5;
        return;
    }
    trieParLongueur(*this);
}

void Moteur::mari()
{
    const int s = ccnp;
    if (s < 1 || s > 4 || !estSiege(jr)) return;
    const int J = 14 * s + 18, C = J + 1, Q = J + 2, K = J + 3;
    fam[s] = pfam[s] = gmar[s] = pmar[s] = mar[s] = 0;
    if (d < 14 * s + 9 || d > 14 * s + 16) d = 14 * s + 8;
    h = K;
    const int *row = az[jr];
    for (f = dernier(*this); f >= 1; --f) {
        const int k = f;
        if (row[k] == K) {
            if (k < 2 || row[k - 1] != Q) {
                f = k - 1;
            } else if (k < 3 || row[k - 2] != C) {
                mar[s] = jr;
                f = k - 2;
            } else {
                f = k - 3;
                if (row[f] == J) {
                    fam[s] = jr;
                } else {
                    gmar[s] = jr;
                }
            }
            return;
        }
        if (row[k] == Q) {
            if (k < 2 || row[k - 1] != C) {
                f = k - 1;
            } else {
                f = k - 2;
                if (row[f] == J) {
                    pfam[s] = jr;
                } else {
                    pmar[s] = jr;
                }
            }
            return;
        }
    }
    f = 0;
}

}  // namespace velmorin64
