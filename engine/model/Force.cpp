// The taker's strength: trump control, long-suit level, losing side cards.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Last slot of the hand: 18 - pli cards, kept inside the row.
int dernier(const Moteur &e)
{
    // Cards sit in slots 1..18 - pli, so pli 3 gives 15; a count of 0 makes the loops over the
    // hand run empty.
    const int c = 18 - e.pli;
    return c < 0 ? 0 : (c > 24 ? 24 : c);
}

// A slot outside 0..24 reads as AUCUNE, so callers can look up to three slots below a suit's top
// card without leaving the row.
int lit(const Moteur &e, int slot)
{
    return slot >= 0 && slot <= 24 ? e.az[e.jr][slot] : AUCUNE;
}

bool tient(const Moteur &e, int c)
{
    for (int x = 1; x <= dernier(e); ++x) {
        if (e.az[e.jr][x] == c) return true;
    }
    return false;
}

// Level of part A of force_main, by the sum S of the top trumps, their count N and the big ones H.
int niveau(int S, int N, int H)
{
    // The first bound that holds S decides: S 78, N 9, H 2 stops at the S <= 80 band and gives 2,
    // while S 90 with N 9 gives 4 whatever H is.
    if (S <= 55) return 0;
    if (S <= 60) return N <= 6 ? 0 : (N <= 8 ? 1 : (H >= 1 ? 1 : 0));
    if (S <= 74) return N <= 6 ? 0 : (N <= 8 ? 1 : (H >= 1 ? 2 : 0));
    if (S <= 80) {
        if (N <= 6) return 1;
        if (N <= 8) return H >= 2 ? 2 : H;
        return H >= 3 ? 3 : (H == 2 ? 2 : 1);
    }
    if (S <= 89) {
        if (N <= 6) return 1;
        if (N == 7) return H >= 2 ? 2 : 1;
        return H >= 3 ? 3 : (H == 2 ? 2 : 1);
    }
    if (N <= 6) return H >= 2 ? 2 : 1;
    return N <= 8 ? 3 : 4;
}

}  // namespace

// Part A sets toutmaitre from the hand at pli 0 only; part B runs at any trick and may replace
// that level when few trumps are out. Its early returns leave toutmaitre as it stands.
void Moteur::force_main()
{
    if (!estSiege(jr)) return;
    const int N = nb[0][jr];
    if (pli == 0) {
        toutmaitre = 0;
        const int L = N <= 5 ? N : 5;
        poub = 0;   // S
        poub1 = 0;  // H
        poub2 = 0;  // trumps taken
        // Walking down the ascending row meets the highest trumps first, and the 1..21 test passes
        // over the Excuse. Trumps 21, 19, 16, 12, 8 give poub 76 and poub1 2.
        for (poub3 = dernier(*this); poub3 >= 1 && poub2 < L; --poub3) {
            const int c = az[jr][poub3];
            if (c < 1 || c > 21) continue;
            poub += c;
            if (c >= 18) ++poub1;
            ++poub2;
        }
        const bool vingtEtUn = (crt == 1 && p[1] == 21) || (crt == 2 && (p[1] == 21 || p[2] == 21));
        if (vingtEtUn) poub += az[jr][1] == 0 ? 3 : 2;
        const int S = poub, H = poub1;
        toutmaitre = niveau(S, N, H);
        // With H exactly 2, as for 21, 20, 17, 16, 15 (S 89), niveau stops at 2; nine or more
        // trumps can lift that to 3 here.
        if (S >= 85 && S <= 89 && H >= 2) {
            const int haut = max[jr][jr];
            if ((N >= 9 && haut == maitre[0]) || (N >= 10 && haut >= mtr2pr[0])) toutmaitre = 3;
        }
    }

    // Part B: the taker's top trumps against the trumps still out.
    int t[3] = {AUCUNE, AUCUNE, AUCUNE};
    int n = 0;
    for (gh = dernier(*this); gh >= 1 && n < 3; --gh) {
        const int c = az[jr][gh];
        if (c >= 1 && c <= 21) t[n++] = c;
    }
    if (N < 2 || t[0] != mtrpr[0]) return;
    // With nbat 15 and N 4, O is 2, and holding the two top masters gives level 3. When O is too
    // large for the cases below, lv keeps the earlier level.
    const int O = 21 - nbat - N;
    int lv = toutmaitre;
    if (t[1] == mtr2pr[0]) {
        if (N < 3) return;
        const bool trois = t[2] == mtr3pr[0];
        if (O <= 1) {
            lv = N == 3 ? 3 : 4;
        } else if (O == 2) {
            lv = N == 3 ? 1 : (N == 4 ? 3 : 4);
        } else if (O == 3 && trois) {
            if (N == 5) lv = 3;
            if (N >= 6) lv = 4;
        }
    } else {
        if (O <= 1) {
            if (N == 4) lv = 3;
            if (N >= 5) lv = 4;
        } else if (O == 2) {
            if (N == 5) lv = 3;
            if (N >= 6) lv = 4;
        }
    }
    toutmaitre = lv;
}

// longue_forte is not cleared here, and the last rule that matches wins: a 2 from the three
// masters can drop back to 1 further down, so the order of the rules matters.
void Moteur::longueforte()
{
    const int n = nl;
    if (n < 1 || n > 4 || !estSiege(jr)) return;
    const int T = nb[n][jr] + totpr[n];
    const int neuf = 14 * n + 16, huit = 14 * n + 15, dix = 14 * n + 17, valet = 14 * n + 18;
    const int cv = 14 * n + 19;
    ccnp = n;
    mari();

    const int m1 = mtrpr[n], m2 = mtr2pr[n], m3 = mtr3pr[n];
    if (tient(*this, m1) && tient(*this, m2) && tient(*this, m3)) {
        longue_forte = 1;
        if (T > 7) longue_forte = 2;
        // The comparison with m3 makes sure the ten is an extra card below the three masters, not
        // one of them.
        if (tient(*this, dix) && dix < m3) longue_forte = 2;
        if (tient(*this, neuf) && tient(*this, huit) && neuf < m3) longue_forte = 2;
        if (tient(*this, neuf) && neuf < m3 && T > 6) longue_forte = 2;
    }
    if (tient(*this, m1) && tient(*this, m2)) {
        if (tient(*this, dix) && dix < m1 && tient(*this, neuf)) longue_forte = 1;
        if (tient(*this, valet) && valet < m1) {
            longue_forte = 1;
            if (tient(*this, dix)) longue_forte = 2;
            if (T > 9) longue_forte = 2;
        }
    }
    if (ro[n] == jr && da[n] != jr) {
        if (tient(*this, cv) && tient(*this, valet)) longue_forte = 1;
        if (tient(*this, cv) && T > 5) longue_forte = 1;
    }
    if (pfam[n] == jr && T > 5) longue_forte = 1;

    // Sum of (rank - 1) over the five highest cards of the suit.
    poub = 0;
    poub1 = 0;
    for (f = 18; f >= 1 && poub1 < 5; --f) {
        const int c = az[jr][f];
        if (c < 14 * n + 8 || c > 14 * n + 21) continue;
        poub += c - 14 * n - 8;
        ++poub1;
    }
    // King, queen, knight, jack and six give 13 + 12 + 11 + 10 + 5 = 51 and pass; a five in place
    // of the six gives 50 and fails. Four cards reach 46 at most.
    if (poub > 50) longue_forte = 2;
}

// Counts every side card as a loser, then takes off those the masters cover. The row must be
// ascending, because the slots below a suit's top card are read as its next lower cards.
void Moteur::nbrefausse()
{
    if (!estSiege(jr)) return;
    const int C = dernier(*this);
    int atouts = 0;
    for (f = 1; f <= C; ++f) {
        const int c = az[jr][f];
        if (c >= 0 && c <= 21) ++atouts;
    }
    nbfausse = C - atouts;

    // Answers the slot of the suit's highest card, 0 when there is none, and leaves the shared dd,
    // hh and i changed.
    auto sommet = [&](int g) {
        dd = 14 * g + 8;
        hh = 14 * g + 21;
        for (i = C; i >= 1; --i) {
            const int c = az[jr][i];
            if (c >= dd && c <= hh) return i;
        }
        return 0;
    };
    auto dehors = [&](int g) { return 14 - tot[g] - totpr[g] - nb[g][jr]; };

    for (gh = 1; gh <= 4; ++gh) {
        const int g = gh;
        if (nb[g][jr] <= 0 || g == nl) continue;
        const int t = sommet(g);
        if (t == 0) continue;
        const int top = az[jr][t], n1 = lit(*this, t - 1), n2 = lit(*this, t - 2),
                  n3 = lit(*this, t - 3);
        const int out = dehors(g);
        if (top == mtrpr[g]) {
            if (n1 == mtr2pr[g]) {
                // Three masters with 7 cards out and no fourth in sequence take off 1 here, 1
                // after the out <= 4 test and 1 at the end, so 3 in all; with 6 out the whole suit
                // goes.
                if (t >= 4 && n2 == mtr3pr[g]) {
                    if (out <= 6 || n3 == mtr3pr[g] - 1) {
                        nbfausse -= nb[g][jr];
                        continue;
                    }
                    nbfausse -= 1;
                }
                if (out <= 4) {
                    nbfausse -= nb[g][jr];
                    continue;
                }
                nbfausse -= 1;
            }
            nbfausse -= out <= 2 ? nb[g][jr] : 1;
        } else if (top == mtr2pr[g]) {
            if (n1 == mtr3pr[g]) {
                nbfausse -= 1;
                plusieur_soum = 1;
                if (n2 == mtr3pr[g] - 1) nbfausse -= 1;
            }
        }
    }
    // The loop skipped the long suit, so all its cards come off here, whatever their rank.
    if (nl >= 1 && nl <= 4) nbfausse -= nb[nl][jr];

    carte_a_pousser = 0;
    for (gh = 1; gh <= 4; ++gh) {
        const int g = gh;
        if (nb[g][jr] <= 0 || g == nl) continue;
        const int def[3] = {dev, dum, duf};
        bool ouvert = false;
        // The range test keeps a seat number outside 0..5 from indexing cpe; one defender not
        // marked void is enough to keep the suit in play.
        for (int x : def) {
            if (x >= 0 && x <= 5 && cpe[jr][x][g] == 0) ouvert = true;
        }
        if (!ouvert) continue;
        const int t = sommet(g);
        if (t == 0) continue;
        const int top = az[jr][t], n1 = lit(*this, t - 1);
        const int out = dehors(g);
        const bool forte = (top == mtrpr[g] && (n1 == mtr2pr[g] || out <= 1 || out >= 10)) ||
                           (top == mtr2pr[g] && n1 == mtr3pr[g]);
        // A single weak card counts only while at most 6 cards of its suit are out; two or more
        // count regardless.
        if (!forte && (nb[g][jr] >= 2 || out <= 6)) carte_a_pousser = 1;
    }
}

}  // namespace velmorin64
