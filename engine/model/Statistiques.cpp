// Statistics of the engine's own 18-card hand, and the taker's long suit.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// True when suit s is at least as long as every side suit.
bool plusLongue(const Moteur &e, int s)
{
    for (int g = 1; g <= 4; ++g) {
        if (e.nb[g][e.jr] > e.nb[s][e.jr]) return false;
    }
    return true;
}

}  // namespace

void Moteur::sub9000()
{
    if (!estSiege(jr)) return;
    const bool preneur = jr == prn;
    coupprn = 0;
    bout = 0;
    for (int s = 1; s <= 4; ++s) ro[s] = da[s] = ca[s] = 0;

    // One pass over the row in place of the three walks it takes (the highest trump, the
    // counts and the bouts, the honours): each walk reads the row alone, and the members the
    // walks leave behind (f, z, the classification, poub) are those of the last card.
    const int *row = az[jr];
    int n[NS] = {};
    int plusHaut = -1;
    int bas = d, haut = h, nc = nct, pb = poub;
    for (int k = 1; k <= 18; ++k) {
        const int c = row[k];
        if (c >= 0 && c <= 21) plusHaut = c;
        nc = couleurDe(c);
        if (nc == AUCUNE) continue;  // no card: the range keeps the previous classification
        bas = basDe(nc);
        haut = hautDe(nc);
        ++n[nc];
        if (preneur) {
            if (c == 1) {
                bip[jr] = 1;
                ++bout;
            } else if (c == 0) {
                xse = 1;
                ++bout;
            } else if (c == 21) {
                ++bout;
            }
        }
        if (nc > 4) continue;
        pb = c - 14 * nc - 7;
        if (pb == 14) ro[nc] = jr;
        if (pb == 13) da[nc] = jr;
        if (pb == 12) ca[nc] = jr;
    }
    max[jr][jr] = plusHaut;
    f = 19;
    z = row[18];
    nct = nc;
    d = bas;
    h = haut;
    poub = pb;
    for (int s = 0; s <= 5; ++s) nb[s][jr] = n[s];
    for (int s = 0; s <= 4; ++s) {
        nbi[s][jr] = n[s];
        if (n[s] == 0) cpe[jr][jr][s] = 1;
    }
    if (!preneur) return;
    longe();
    if (nl >= 1 && nl <= 4) {
        merdiq = 0;
        if (!(ro[nl] == jr || (da[nl] == jr && ca[nl] == jr))) merdiq = 1;
    }
}

void Moteur::longe()
{
    if (!estSiege(jr)) return;
    auto n = [&](int s) { return nb[s][jr]; };

    coupprn = 0;
    for (f = 1; f <= 4; ++f) {
        if (n(f) == 0) ++coupprn;
    }
    coupprni = coupprn;

    int *sec[5] = {nullptr, &roipicsec, &roicoeursec, &roitrefsec, &roikarsec};
    for (f = 1; f <= 4; ++f) *sec[f] = (n(f) == 1 && ro[f] == jr) ? 1 : 0;

    // King suits: a later suit of equal length that also holds its queen wins.
    poub = 0;
    nl = 0;
    for (f = 1; f <= 4; ++f) {
        if (ro[f] != jr) continue;
        if (n(f) > poub || (n(f) == poub && da[f] == jr)) {
            nl = f;
            poub = n(f);
        }
    }
    if (nl != 0 && n(nl) >= 4 && n(nl) <= 6 && plusLongue(*this, nl)) return;

    poub = 0;
    nl = 0;
    for (f = 1; f <= 4; ++f) {
        if (da[f] == jr && n(f) > poub) {
            nl = f;
            poub = n(f);
        }
    }
    if (nl != 0 && plusLongue(*this, nl) &&
        (n(nl) == 5 || n(nl) == 6 || (n(nl) == 4 && ca[nl] == jr))) {
        return;
    }

    poub = 0;
    nl = 0;
    for (f = 1; f <= 4; ++f) {
        if (ca[f] > 0 && n(f) > poub) {
            nl = f;
            poub = n(f);
        }
    }
    if (nl != 0 && plusLongue(*this, nl) && (n(nl) == 5 || n(nl) == 6)) return;

    // Length counted with the discard; the longest qualifying suit comes last in ord.
    nl = 0;
    ordre();
    for (f = 1; f <= 4; ++f) {
        const int s = ord[f];
        if (n(s) > 3 && n(s) + totpr[s] > 4) nl = s;
    }
    if (nl != 0) return;

    poub = 0;
    nl = 0;
    for (f = 1; f <= 4; ++f) {
        if (n(f) > poub) {
            nl = f;
            poub = n(f);
        }
    }
    if (poub < 4) nl = 5;
}

}  // namespace velmorin64
