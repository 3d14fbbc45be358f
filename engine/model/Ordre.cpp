// Order of the side suits and honour holdings at the top of a suit, for the seat jr.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

bool siege(int x)
{
    return x >= 1 && x <= 4;
}

int dernier(const Moteur &e)
{
    const int c = 18 - e.pli;
    return c < 0 ? 0 : (c > 24 ? 24 : c);
}

// The rank (ace 1 .. king 14) of the highest card of suit s in the hand, 0 when it has none.
int rangHaut(Moteur &e, int s)
{
    for (e.i = dernier(e); e.i >= 1; --e.i) {
        const int c = e.az[e.jr][e.i];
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

}  // namespace

void Moteur::ordre()
{
    if (!siege(jr)) return;
    trie(*this, ord, [&](int &u, int &w) {
        if (nb[w][jr] < nb[u][jr]) echange(*this, u, w);
        if (nb[u][jr] == nb[w][jr] && nb[u][jr] != 0 && nbi[w][jr] <= nbi[u][jr])
            echange(*this, u, w);
    });
}

void Moteur::ordre1()
{
    if (!siege(jr)) return;
    int o[5];
    trie(*this, o, [&](int &u, int &w) {
        if (nbi[w][jr] <= nbi[u][jr]) echange(*this, u, w);
    });
    for (int k = 1; k <= 4; ++k) ordi[k][jr] = o[k];
}

void Moteur::ordre2()
{
    if (!siege(jr)) return;
    // A seat whose side suits are all empty (every seat but the engine's during the replay)
    // keeps the suits in their order, and the exchanges leave nothing else changed.
    if (nb[1][jr] == 0 && nb[2][jr] == 0 && nb[3][jr] == 0 && nb[4][jr] == 0) {
        for (int k = 1; k <= 4; ++k) ord[k] = k;
        f = 4;
        gh = 5;
        return;
    }
    // Each suit's highest card is looked up once; the counter i is left as the lookup leaves it.
    int rang[NS], place[NS];
    for (int s = 0; s < NS; ++s) rang[s] = -1;
    auto haut = [&](int s) {
        if (rang[s] < 0) {
            rang[s] = rangHaut(*this, s);
            place[s] = i;
        }
        i = place[s];
        return rang[s];
    };
    trie(*this, ord, [&](int &u, int &w) {
        if (nb[w][jr] < nb[u][jr]) echange(*this, u, w);
        if (nb[u][jr] != nb[w][jr] || nb[u][jr] == 0) return;
        if (nbi[w][jr] < nbi[u][jr]) echange(*this, u, w);
        dx = haut(u);
        hx = haut(w);
        if (hx < dx && dx > 10) echange(*this, u, w);
    });
}

void Moteur::mari()
{
    const int s = ccnp;
    if (s < 1 || s > 4 || !siege(jr)) return;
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
