// Whether a defender can keep the Petit to the end, and whether the taker can draw trumps at will.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

bool honneurDeCouleur(int c)
{
    // Each suit s fills 14s + 8 to 14s + 21, so (c - 8) % 14 runs from 0 to 13 and the top four
    // cards give 10 to 13: card 32 gives 10 and passes, 31 gives 9 and does not.
    return c >= 22 && c <= 77 && (c - 8) % 14 >= 10;
}

}  // namespace

void Moteur::test_def_petit()
{
    petit_defendable = 0;
    if (!estSiege(jr)) return;
    const int *main = az[jr];
    const bool excuse = main[1] == 0;
    // The row is ascending, so the Petit sits in slot 1, or in slot 2 behind the Excuse (0); a
    // seat without it keeps the answer 0.
    if (!(main[1] == 1 || (excuse && main[2] == 1))) return;
    const int N = nb[0][jr];
    const int L = ntour[0] + N;
    const int O = 21 - nbat - N;
    const int nce = nbce[jr];
    const bool ppd = petit_plus_defendable != 0;
    // With N = 4 and nbat = 10, O is 7: too many for N + 2, but within N + 3 when nce is 1 and ppd
    // is false.
    bool ok = (L > 6 && poiprn == 0) || (L > 5 && excuse && poiprn == 0) || L > 7 ||
              (L > 6 && excuse) || (O <= N + 2 && nce <= 2) || (O <= N + 3 && nce == 1 && !ppd) ||
              (O <= N + 4 && nce == 0 && !ppd);
    if (!ok && jr != 0 && (jr == duf || jr == dum || jr == dev) && ntour[0] > 0 &&
        ((N >= 5 && nombatou >= 1) || (N >= 4 && nombatou >= 2) || (N >= 3 && nombatou >= 3))) {
        ok = true;
        for (int x = 1; x <= 4; ++x) {
            if (x != jr && max[jr][x] >= mtr2[0]) ok = false;
        }
    }
    if (ok) petit_defendable = 1;
}

void Moteur::quandyveux()
{
    cantyveu = 0;
    if (!estSiege(jr)) return;
    const int N = nb[0][jr];
    const int nce = nbce[jr];
    auto dessous = [&](int X) { return max[jr][dev] < X && max[jr][dum] < X && max[jr][duf] < X; };

    if (estSiege(prn) && poiprn == prn && N > 0) {
        const int U = 21 - nbat - nbpoi - N;
        // The larger side counts: nbat = 12, nbpoi = 4 and N = 3 give U = 2 and K = 3, so only c4
        // can hold.
        poub1 = N > U ? N : U;  // K
        const int K = poub1, np = nbpoi;
        const bool c1 = K == 1 && np > 2;
        const bool c2 = K == 1 && np > 1 && bp == 1;
        const bool c3 = K == 2 && np >= 6 - nce;
        const bool c4 = K == 3 && np >= 7 - nce;
        if ((dessous(mtr3[0]) && (c1 || c2 || c3 || c4)) ||
            (dessous(mtr2[0]) && (c1 || c2 || c3)) || (dessous(maitre[0]) && (c1 || c2))) {
            cantyveu = 1;
        }
    }

    if (nce == 2 && N > 0) {
        poub2 = 21 - nbat - N;  // O
        const int O = poub2, M = max[jr][jr];
        const bool tenu = (M < mtr3[0] && N < bp + 2) || (M < mtr3[0] && O >= 5 - bp && N == 3) ||
                          (M < mtr2[0] && N == 1 && bp == 1) ||
                          (M < mtr2[0] && O >= 4 - bp && N == 2) ||
                          (M < maitre[0] && O >= 3 - bp && N == 1);
        if (tenu) {
            const int o = oblig[jr];
            const int *main = az[jr];
            // With o at 0 nothing more is asked; for 1 to 4 the seat must be out of suit o and
            // hold an honour in slots 2 to 4.
            if (o == 0) {
                cantyveu = 1;
            } else if (o >= 1 && o <= 4 && nb[o][jr] == 0 &&
                       (honneurDeCouleur(main[2]) || honneurDeCouleur(main[3]) ||
                        honneurDeCouleur(main[4]))) {
                cantyveu = 1;
            }
        }
    }
}

}  // namespace velmorin64
