// Handfuls: those shown at the table, and the engine's own answer to the handful question.
// The answer is left in cx: for lis_atout 0, 100 (no handful) or 200 (shows one); for k >= 1,
// the k-th card of the handful it composes, in ascending order, and 99 past its last card.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Answers to the show-or-not question.
constexpr int kPasDePoignee = 100;
constexpr int kMontrePoignee = 200;

bool aMontre(const Moteur &e, int x)
{
    // Slot 5 alone decides: an Excuse (0) or the filler 99 there means nothing was shown. estSiege
    // comes first because x indexes the row.
    return estSiege(x) && e.poi[x][5] >= 1 && e.poi[x][5] <= 21;
}

// Sorts entries 1..18 of a handful row; answers how many come before the first 99, or -1 when
// none of them is 99.
int trieRangee(Moteur &e, int x)
{
    int *r = e.poi[x];
    // Insertion sort on the members i and j, so a caller must not keep its own loop on them, nor
    // on f, across this call. The test on j comes before the read and keeps slot 0 out of the
    // sort.
    for (e.i = 2; e.i <= 18; ++e.i) {
        const int c = r[e.i];
        for (e.j = e.i - 1; e.j >= 1 && r[e.j] > c; --e.j) r[e.j + 1] = r[e.j];
        r[e.j + 1] = c;
    }
    // Once sorted, the first 99 separates cards from filler: ten cards and then 99 stop f at 11
    // and answer 10. A row with no 99 has no such boundary, hence -1.
    for (e.f = 1; e.f <= 18; ++e.f) {
        if (r[e.f] == AUCUNE) return e.f - 1;
    }
    return -1;
}

bool tientExcuse(const Moteur &e)
{
    return e.az[e.jr][1] == 0;
}
bool tientPetit(const Moteur &e)
{
    // The hand is ascending, so only the Excuse can stand before the Petit and two slots are
    // enough to look at.
    return e.az[e.jr][1] == 1 || (e.az[e.jr][1] == 0 && e.az[e.jr][2] == 1);
}

// Appends card c to the handful being composed in row jr.
void ajoute(Moteur &e, int &n, int c)
{
    // The count goes up before the write, so cards start at slot 1 and n is also the slot of the
    // last one. Past 18 the card is dropped, which keeps the write within the entries that are
    // sorted.
    if (n < 18) e.poi[e.jr][++n] = c;
}

// Every trump and the Excuse of the hand, in hand order.
int listeTout(Moteur &e)
{
    int n = 0;
    for (e.f = 1; e.f <= 18; ++e.f) {
        // The Excuse is 0 and passes this test along with trumps 1 to 21, which is why this
        // listing serves only when trumps and Excuse together make an exact handful.
        if (e.az[e.jr][e.f] <= 21) ajoute(e, n, e.az[e.jr][e.f]);
    }
    return n;
}

bool tailleAtteinte(int n, int T)
{
    // The size aimed at depends on the trumps held: T = 12 stops at 10, T = 13 or 14 passes 10 and
    // stops at 13, and T = 15 or more goes on to 15.
    return (n == 10 && T <= 12) || (n == 13 && T <= 14) || n == 15;
}

// Sorts the composed handful and answers its k-th card.
void repond(Moteur &e)
{
    trieRangee(e, e.jr);
    // The sort makes slot k the k-th card in ascending order whatever order the cards were
    // appended in. Unused slots hold 99 and sort last, so asking past the last card gives 99, as
    // does k above 18.
    if (e.lis_atout > 0) e.cx = e.lis_atout <= 18 ? e.poi[e.jr][e.lis_atout] : AUCUNE;
}

}  // namespace

void Moteur::traitpoignee()
{
    const int ordre[3] = {dum, duf, dev};
    if (aMontre(*this, prn)) jr_poi[1] = prn;
    if (poimontr == 1) {
        // The last match wins: if both dum and dev have shown, dev stays. With a single handful, a
        // defender's row also replaces the prn entered just before.
        for (int x : ordre) {
            if (aMontre(*this, x)) jr_poi[1] = x;
        }
    }
    if (poimontr == 2) {
        for (int x : ordre) {
            if (aMontre(*this, x)) jr_poi[2] = x;
        }
    }
    if (poimontr == 1) {
        if (estSiege(prn) && jr_poi[1] == prn) {
            poiprn = prn;
        } else {
            poidef = jr_poi[1];
        }
    } else if (poimontr == 2) {
        if (estSiege(prn) && jr_poi[1] == prn) poiprn = prn;
        poidef = jr_poi[2];
    }
    if (estSiege(poiprn) && poiprn == prn) {
        const int n = trieRangee(*this, prn);
        // A row without a 99 answers -1, and the counts then keep their former values.
        if (n >= 0) cour = nbpoi = n;
    }
    if (estSiege(poidef)) {
        const int n = trieRangee(*this, poidef);
        if (n >= 0) cour2 = n;
    }
}

void Moteur::test_poignee_def()
{
    interrog_poignee = 0;
    cx = kPasDePoignee;
    if (!estSiege(jr)) return;
    const int E = tientExcuse(*this) ? 1 : 0;
    const int T = nb[0][jr];
    poub = E;
    poub1 = T;
    if (T + E >= 10) cx = kMontrePoignee;
    // The plain question ends here, before the row is cleared, so asking it leaves poi untouched.
    if (lis_atout == 0) return;

    for (i = 1; i <= 18; ++i) poi[jr][i] = AUCUNE;
    // At exactly 10, 13 or 15 every card is needed, Excuse included. Otherwise only trumps are
    // listed, lowest first, up to the size reached: T = 11 with the Excuse makes 12, and the ten
    // lowest trumps are given.
    if (T + E == 10 || T + E == 13 || T + E == 15) {
        listeTout(*this);
    } else {
        int n = 0;
        for (f = 1; f <= 18; ++f) {
            const int c = az[jr][f];
            if (c < 1 || c > 21) continue;
            ajoute(*this, n, c);
            if (tailleAtteinte(n, T)) break;
        }
    }
    repond(*this);
}

void Moteur::test_poignee_montrable()
{
    force_main();
    interrog_poignee = 0;
    roipris = 0;
    cx = kPasDePoignee;
    if (jr < 0 || jr > 4) return;
    const int P = tientPetit(*this) ? 1 : 0;
    const int E = tientExcuse(*this) ? 1 : 0;
    const int T = nb[0][jr];

    if (cp == 1 || cp == 2) {
        nbpoint = 0;
        for (int k = 1; k <= 6; ++k) {
            const int c = eca[k];
            if (c < 22 || c > 77) continue;
            // Turns a card into its rank, king 14: for 34, (34 - 8) / 14 is 1 and 34 - 14 - 7 is
            // 13, which adds 4.
            const int rang = c - 14 * ((c - 8) / 14) - 7;
            if (rang == 13) nbpoint += 4;
            if (rang == 12) nbpoint += 3;
            if (rang == 11) nbpoint += 2;
        }
    }
    // The loop runs on gh because mari() uses f for its own scan. Before each call ccnp names the
    // suit, d is set to the suit's base value, and pli must be 0 so that all 18 slots are scanned.
    for (gh = 1; gh <= 4; ++gh) {
        const int s = gh;
        ccnp = s;
        d = 14 * s + 8;
        pli = 0;
        mari();
        // mari() clears the suit's five marks and sets one at most, so for a seat other than 0 a
        // suit adds a single figure: K and Q without C set mar, worth 3.
        if (fam[s] == jr) nbpoint += 5;
        if (gmar[s] == jr) nbpoint += 4;
        if (mar[s] == jr) nbpoint += 3;
        if (pfam[s] == jr) nbpoint += 3;
        if (pmar[s] == jr) nbpoint += 2;
    }
    // Honours held: each mark is 0 or the seat, so a sum over the seat counts them. Without a
    // seat to divide by, every rule that needs these counts is false (hv).
    const bool hv = jr != 0;
    // For seat 3 with two kings the marks add up to 6, and 6 / 3 gives 2.
    const int K = hv ? (ro[1] + ro[2] + ro[3] + ro[4]) / jr : 0;
    const int Q = hv ? (da[1] + da[2] + da[3] + da[4]) / jr : 0;
    const int C = hv ? (ca[1] + ca[2] + ca[3] + ca[4]) / jr : 0;
    // Overall strength for the threshold rules below: tm = 2, K = 2, Q = 1, C = 0 and nbpoint = 5
    // give 6 + 10 + 2 + 0 + 5 = 23, just above the 22 asked with one bout.
    const int S = 3 * toutmaitre + 5 * K + 2 * Q + C + nbpoint;
    const int tm = toutmaitre, nf = nbfausse, lf = longue_forte;
    // nl is 1..4 or 5 (none) once the long suit is chosen; any other value makes its rules false.
    const bool sansLongue = nl == 5;
    const bool avecLongue = nl >= 1 && nl <= 4;
    const bool Lok = nl >= 1 && nl <= 5;
    // An nl outside 1 to 5 gives 0 here rather than being used as an index.
    const int Ln = Lok ? nb[nl][jr] : 0;

    // Honours the taker stands to lose when a defender has trumped the first trick's side lead.
    auto roiEnDanger = [&]() {
        if (crt < 2 || cnp < 1 || cnp > 4) return;
        const int s = cnp;
        const int Kc = 14 * s + 21, Qc = Kc - 1, Cc = Kc - 2;
        auto coupe = [](int c) { return c >= 1 && c <= 21; };
        // The third card counts only once three have been played. The test starts at 1, so the
        // Petit is a trump here and the Excuse is not.
        const bool coupee = coupe(p[2]) || (crt == 3 && coupe(p[3]));
        if (!coupee) return;
        bool k = false, q = false, c = false;
        for (int x = 1; x <= 18; ++x) {
            const int v = az[jr][x];
            k = k || v == Kc;
            q = q || v == Qc;
            c = c || v == Cc;
        }
        if (!k) return;
        const int n = nb[s][jr];
        // Danger means that following suit must give up an honour: the king alone, the king with
        // one other honour, or all three with nothing else. A king beside a low card leaves
        // roipris at 0, since the low card can be played.
        if (n == 1) roipris = 1;
        if (n == 2 && (q || c)) roipris = 2;
        if (n == 3 && q && c) roipris = 3;
    };

    // The rules in each branch run in order and each overwrites cx, so the last one that applies
    // decides. Moving a rule changes the answer.
    if (T + E >= 10) {
        const int O = bout;
        if (O == 3) {
            cx = kMontrePoignee;
        } else if (O == 2) {
            // With two bouts the answer starts at show, weak hands withdraw it, and the last two
            // rules can restore it.
            cx = kMontrePoignee;
            if (hv && tm <= 2 && K == 0 && nbpoint + Q + C <= 6 && avecLongue && Ln <= 5)
                cx = kPasDePoignee;
            if (hv && tm <= 3 && P == 1 && nf >= 3 && K == 0 && nbpoint + Q + C <= 6 &&
                avecLongue && Ln <= 5)
                cx = kPasDePoignee;
            if (tm <= 2 && nf >= 5 && nbpoint <= 4) cx = kPasDePoignee;
            if (hv && tm <= 3 && P == 1 && nf >= 5 && nbpoint <= 2 && (T + E == 10 || K == 0))
                cx = kPasDePoignee;
            // Counts the cards outside trumps and the long suit: T = 12, P = 1 and Ln = 4 leave 18
            // - 12 - 1 - 4 = 1, few enough when tm is at least 2.
            if (Lok && 18 - T - P - Ln <= 1 && tm >= 2) cx = kMontrePoignee;
            if (nbc[jr] == 3) cx = kMontrePoignee;
        } else if (O == 1) {
            const int M = max[jr][jr];
            const bool atoutMene = cnp == 0;
            const bool peutCouper = cnp >= 1 && cnp <= 5 && nb[cnp][jr] == 0;
            bool prend = false;
            if (crt == 1) prend = p[1] == 1 && M == 21;
            if (crt == 2) {
                // Looks for a Petit already in the trick that this seat can capture. Ruffing it
                // needs no rank test here, because T + E >= 10 leaves at least nine trumps in
                // hand.
                prend = (p[1] == 1 && M == 21) || (p[2] == 1 && atoutMene && M == 21) ||
                        (p[2] == 1 && peutCouper);
            }
            if (crt == 3) {
                // With three cards down, a trump played beside the Petit must also be below M,
                // while a side card (above 21) cannot beat a trump and needs no comparison.
                prend = (p[1] == 1 && M == 21) ||
                        (p[2] == 1 && atoutMene && p[1] < M && p[3] < M && p[3] <= 20) ||
                        (p[2] == 1 && atoutMene && p[1] < M && p[3] > 21) ||
                        (p[3] == 1 && atoutMene && p[1] < M && p[2] < M && p[2] <= 20) ||
                        (p[3] == 1 && atoutMene && p[1] < M && p[2] > 21) ||
                        (p[2] == 1 && p[3] > 21 && peutCouper) ||
                        (p[3] == 1 && p[2] > 21 && peutCouper) ||
                        (p[2] == 1 && p[3] <= 20 && p[3] < M && peutCouper) ||
                        (p[3] == 1 && p[2] <= 20 && p[2] < M && peutCouper);
            }
            if (prend) cx = kMontrePoignee;
            const int d1 = max[jr][dum], d2 = max[jr][duf], d3 = max[jr][dev];
            if (tm >= 3 && lf >= 2 && avecLongue) cx = kMontrePoignee;
            if (nf <= 2 && sansLongue) cx = kMontrePoignee;
            if (tm >= 3 && nf <= 3 && sansLongue) cx = kMontrePoignee;
            if (tm >= 4 && nf <= 4 && sansLongue) cx = kMontrePoignee;
            if (tm >= 3 && nf <= 1) cx = kMontrePoignee;
            const int m3 = mtr3pr[0], m2 = mtr2pr[0];
            if (P == 0 && d1 < m3 && d2 < m3 && d3 < m3 && tm >= 3 && bp == 0) cx = kMontrePoignee;
            if (T >= 12 && d1 < m2 && d2 < m2 && d3 < m2 && tm >= 3 && bp == 0) cx = kMontrePoignee;
            if (P == 0 && tm >= 4 && bp == 0) cx = kMontrePoignee;
            roiEnDanger();
            // Cancels every earlier reason to show, even a Petit about to be taken. Afterwards
            // only roipris 0 or 1 can bring the answer back; 2 and 3 stay at no handful.
            if (roipris > 0) cx = kPasDePoignee;
            const int r = roipris;
            if (hv && r == 0 && S > 22) cx = kMontrePoignee;
            if (hv && r == 1 && S > 28) cx = kMontrePoignee;
            if (hv && r == 0 && nf <= 2 && S > 18) cx = kMontrePoignee;
            if (avecLongue && r == 0 && nf <= 1 && lf >= 2 && tm >= 1) cx = kMontrePoignee;
            if (hv && r == 0 && nf == 0 && tm >= 1 && K >= 2) cx = kMontrePoignee;
            if (hv && r == 0 && nf <= 3 && tm >= 2 && K >= 3) cx = kMontrePoignee;
        } else if (O == 0) {
            if (tm >= 3 && lf >= 2 && avecLongue && nf <= 1) cx = kMontrePoignee;
            if (nf == 0 && sansLongue) cx = kMontrePoignee;
            if (tm >= 3 && nf <= 1 && sansLongue) cx = kMontrePoignee;
            if (tm >= 4 && nf <= 2 && sansLongue) cx = kMontrePoignee;
            if (hv && nf <= 3 && tm >= 3 && K >= 3) cx = kMontrePoignee;
            roiEnDanger();
            if (roipris > 0) cx = kPasDePoignee;
            if (hv && avecLongue && roipris == 0 && S > 26) cx = kMontrePoignee;
            // Stricter than with one bout: S = 30 and roipris = 1 shows there (above 28) but not
            // here (32 must be passed).
            if (hv && avecLongue && roipris == 1 && S > 32) cx = kMontrePoignee;
        }
    }
    if (lis_atout == 0) return;

    // Composition: the Excuse only when the count needs it, the dog's trumps first, the Petit last.
    for (i = 1; i <= 18; ++i) poi[jr][i] = AUCUNE;
    if (T + E == 10 || T + E == 13 || T + E == 15) {
        listeTout(*this);
    } else {
        int n = 0;
        if (cp == 1 || cp == 2) {
            for (f = 1; f <= 18; ++f) {
                const int c = az[jr][f];
                if (c < 1 || c > 21) continue;
                for (j = 1; j <= 6; ++j) {
                    // No size check is needed in this pass: chi gives six cards at most, short of
                    // the smallest handful.
                    if (chi[j] == c) {
                        ajoute(*this, n, c);
                        break;
                    }
                }
            }
        }
        // Fixed before the next pass, which compares only with the cards taken from chi; the hand
        // itself does not repeat a card.
        const int dejaListes = n;
        for (f = 1; f <= 18; ++f) {
            const int c = az[jr][f];
            if (c < 2 || c > 21) continue;
            bool deja = false;
            for (j = 1; j <= dejaListes; ++j) deja = deja || poi[jr][j] == c;
            if (!deja) ajoute(*this, n, c);
            if (tailleAtteinte(n, T)) break;
        }
        // The Petit goes in only if the count is still short. T = 11 with the Petit has ten higher
        // trumps, so it stays out; T = 10 with Petit and Excuse has nine, and the Petit makes ten.
        if (n != 10 && n != 13 && n != 15 && P == 1) {
            bool petitListe = false;
            // The pass over chi accepts card 1, so the Petit may already be in the row and must
            // not be entered twice.
            for (j = 1; j <= n; ++j) petitListe = petitListe || poi[jr][j] == 1;
            if (!petitListe) ajoute(*this, n, 1);
        }
    }
    repond(*this);
}

}  // namespace velmorin64
