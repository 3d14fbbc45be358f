// The defender's trump-lead decision, the last of the play decision's own lead rules: the
// handful gate and the Petit holder, leading from the master trump, the estimate of the
// taker's trumps, the long-trump lead, the guard-signal leads and the Petit led at the end.
// The trump to lead is picked by five patterns, each scanning the hand for its first card.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

// The quantities every group weighs, for the deciding seat.
struct Compte {
    int n;        // own trumps
    int cartes;   // cards in hand
    int t;        // trumps out: neither played nor held
    int tEtoile;  // trumps out, and the Excuse while it has not been played
    float e;      // the estimate of the taker's trumps, 0 none
    bool petit;   // holds the Petit (slot 1, or slot 2 behind the Excuse)
    bool excuse;  // holds the Excuse
};

// Read afresh at the head of each group below. It holds counts alone, so the scans that move f, i
// or gh do not make it stale.
Compte compte(const Moteur &m)
{
    Compte c;
    c.n = m.nb[ATOUT][m.jr];
    // One card leaves the hand per trick: at pli 15 three cards remain, at pli 16 two.
    c.cartes = 18 - m.pli;
    c.t = 21 - m.nbat - c.n;
    // The same count out of 22. With nbat 10, four own trumps and xcu 0, t is 7 and tEtoile is 8;
    // once xcu is 1 both are 7. An Excuse in the seat's own hand is still counted here.
    c.tEtoile = 22 - m.nbat - c.n - m.xcu;
    c.e = m.nbrechezpreneur;
    // The row is sorted ascending, so the Petit can sit behind no card but the Excuse.
    c.petit = m.az[m.jr][1] == PETIT || m.az[m.jr][2] == PETIT;
    c.excuse = m.az[m.jr][1] == EXCUSE;
    return c;
}

// The trumps out that the estimate does not give to the taker, in floating point.
float horsEstimation(const Moteur &m, const Compte &c)
{
    // With nbat 6, an estimate of 5.5 and four own trumps: 15 - 5.5 - 4 = 5.5. The result goes
    // negative when the estimate exceeds the trumps out, so callers also test that the estimate is
    // above 0.
    return (static_cast<float>(21 - m.nbat) - c.e) - static_cast<float>(c.n);
}

}  // namespace

// ---- The trump-selection patterns ---------------------------------------------------------

bool Moteur::entame_maitre(int forme)
{
    // Success leaves f on the slot to lead. When the master is missing or the form refuses it, f
    // runs down to 0, so a caller must not use f after false.
    for (f = derniere(*this); f >= 1; --f) {
        if (az[jr][f] != maitre[ATOUT]) continue;
        // MAITRE_SEUL takes the master as it is. MAITRE_O1B also wants the taker's entry in max to
        // reach the second master; MAITRE_O2 accepts instead the second master held in the slot
        // just below.
        if (forme == MAITRE_SEUL || (forme == MAITRE_O1B && max[jr][prn] >= mtr2[ATOUT])
            || (forme == MAITRE_O2 && (max[jr][prn] >= mtr2[ATOUT] || az[jr][f - 1] == mtr2[ATOUT])))
            return true;
    }
    return false;
}

// Looks for the second and third masters in neighbouring slots and chooses the lower of the two.
bool Moteur::entame_paire(int forme)
{
    for (f = derniere(*this); f >= 2; --f) {
        if (az[jr][f] != mtr2[ATOUT] || az[jr][f - 1] != mtr3[ATOUT]) continue;
        const int bas = az[jr][f - 1];
        // PAIRE refuses nothing. The other two forms keep back a pair whose low card is the Petit,
        // and PAIRE_SANS_EXCUSE_PETIT refuses anything under 2.
        if ((forme == PAIRE_SANS_PETIT && bas == PETIT) || (forme == PAIRE_SANS_EXCUSE_PETIT && bas < 2)) continue;
        // The lead is the third master: with mtr2 = 19 in slot 7 and mtr3 = 18 in slot 6, f ends
        // at 6.
        --f;
        return true;
    }
    return false;
}

// Prefers the highest odd trump from 3 to 11, then some trump from 2 to 12, then one from 13 up.
// Holding 3, 7, 10 and 14 it picks the 7. It fails when the seat has no trump from 2 up, so
// neither the Petit nor the Excuse is chosen.
bool Moteur::entame_impair_bas()
{
    for (f = derniere(*this); f >= 1; --f) {
        const int c = az[jr][f];
        if (c >= 2 && c <= 12 && mod(c) == 1) return true;
    }
    return descend(*this, f, 2, 12) || monte(*this, f, 13, VINGT_ET_UN);
}

// Chooses a trump from 13 up while keeping back the seat's own highest. Holding 14, 15 and 18 with
// derdef at 0, the odd 15 comes before the 14. Without xse at 1 nothing is chosen.
bool Moteur::entame_impair_milieu(bool xseSeul)
{
    const int haut = max[jr][jr];
    if (xse == 1 && derdef == 0)
        for (f = 1; f <= derniere(*this); ++f) {
            const int c = az[jr][f];
            if (c >= 13 && c < haut && mod(c) == 1) return true;
        }
    // xseSeul lifts the derdef condition for this second scan, not for the odd one above. With a
    // highest trump of 13 or less the range is empty and the pattern fails.
    if (xse == 1 && (xseSeul || derdef == 0)) return monte(*this, f, 13, haut - 1);
    return false;
}

// The range starts at 2, so a hand whose trumps are just the Petit and the Excuse gives false.
bool Moteur::entame_plus_bas() { return monte(*this, f, 2, VINGT_ET_UN); }

// ---- The handful gate, the Excuse shown, the Petit holder -----------------------------------

int Moteur::edAtout()
{
    // The groups share one convention: ED_JOUE means f holds the slot of the card to lead, while
    // the other codes choose no card and name the group to go on to. A path that returns ED_JOUE
    // must therefore have set f.
    const Compte c = compte(*this);
    const int haut = max[jr][jr];

    if (bp == 0 && poiprn == prn) {
        // Against a taker's handful the seat needs at least as many trumps as nbpoi. The exception
        // is a single trump at least as high as the master, with three cards left.
        if (c.n < nbpoi && !(haut >= maitre[ATOUT] && c.n == 1 && pli == 15)) return ED_LONGUE;
        if (c.n == nbpoi && haut != maitre[ATOUT]) return ED_LONGUE;
        // Equal length and the master are still refused when the taker's entry in max is the very
        // next trump and the seat has three or more, or the one after it and the seat has four or
        // more.
        if (c.n == nbpoi && haut == maitre[ATOUT] && max[jr][prn] == mtr2[ATOUT] && c.n >= 3) return ED_LONGUE;
        if (c.n == nbpoi && haut == maitre[ATOUT] && max[jr][prn] == mtr3[ATOUT] && c.n >= 4) return ED_LONGUE;
    }
    // X: the taker showed the Excuse among his trumps.
    if (poiprn == prn && poi[prn][1] == EXCUSE && petit_anno == 0
        && ((c.n > nbpoi && xse == 1) || c.n > nbpoi + 1)
        && (entame_maitre(MAITRE_SEUL) || entame_paire(PAIRE_SANS_EXCUSE_PETIT) || entame_impair_bas()))
        return ED_JOUE;

    if (!c.petit) return ED_MAITRE;

    // P: the Petit holder.
    if (c.t > c.n && nbce[jr] == 2 && c.n >= 2) return ED_LONGUE;
    if (c.n < nbpoi) return ED_LONGUE;
    const int ce = nbce[jr];
    // An estimate of 0 means there is none. Without the second test a seat with one trump would
    // already count as longer than the taker.
    const bool estime = static_cast<float>(c.n) > c.e && c.e > 0;
    // Leaves f on the master, and the tests of the slots below it depend on that.
    if (descend(*this, f, maitre[ATOUT], maitre[ATOUT])) {
        // f > 2 keeps f - 2 on a real slot. The three top trumps are neighbours because the row is
        // sorted.
        if (f > 2 && az[jr][f - 1] == mtr2[ATOUT] && az[jr][f - 2] == mtr3[ATOUT]) {
            // The more trumps are out, the more is asked. With n = 5, t = 3 is enough by itself,
            // while t = 4 also needs ce at most 1 or an estimate below 5.
            const bool mene = (c.t < c.n && c.t <= 3) || (c.t < c.n && ce <= 1 && c.t <= 4)
                              || (c.t <= c.n && ce <= 1 && c.t <= 5) || estime
                              || (c.tEtoile <= c.n + 1 && ce == 0 && c.tEtoile <= 6);
            return mene ? ED_JOUE : ED_LONGUE;
        }
        if (f > 1 && az[jr][f - 1] == mtr2[ATOUT]) {
            // The same ladder as for three top trumps with lower ceilings: 2, 3 and 4 for t, and 4
            // instead of 6 for tEtoile.
            const bool mene = (c.t < c.n && c.t <= 2) || (c.t < c.n && ce <= 1 && c.t <= 3)
                              || (c.t <= c.n && ce <= 1 && c.t <= 4) || estime
                              || (c.tEtoile <= c.n + 1 && ce == 0 && c.tEtoile <= 4);
            return mene ? ED_JOUE : ED_LONGUE;
        }
        if (c.n >= 2) {
            bool mene = estime || (c.tEtoile < c.n && c.t <= 2);
            // At pli 15 two trumps fill slots 1 and 2, leaving slot 3 for the one side card. The
            // lead is taken when that card's suit is not the one in oblig.
            for (int s = PIQUE; s <= CARREAU && !mene; ++s)
                mene = pli == 15 && ce == 2 && c.n == 2 && de(az[jr][3], s) && oblig[jr] != s;
            return mene ? ED_JOUE : ED_LONGUE;
        }
        // The Petit is the master itself: on to P4.
    }
    // Reached without the master, or with the Petit as the master and no other trump. The margin
    // asked grows with tEtoile: 1 out needs three trumps, 2 need four, 3 need six. Both patterns
    // used here leave the Petit in hand.
    if (((static_cast<float>(c.n) > c.e + 1 && c.e > 0) || (c.tEtoile == 1 && c.n > 2) || (c.tEtoile == 2 && c.n > 3)
         || (c.tEtoile == 3 && c.n > 5))
        && (entame_paire(PAIRE_SANS_EXCUSE_PETIT) || entame_impair_bas()))
        return ED_JOUE;
    return ED_LONGUE;
}

// ---- Leading from the master trump, without the Petit ----------------------------------------

int Moteur::edMaitre()
{
    const Compte c = compte(*this);
    const int ce = nbce[jr];

    if (petit_anno != 0) return ED_LONGUE;
    if (c.t > c.n && ce == 2 && c.n >= 2) return ED_LONGUE;
    // A single trump passes this test even against a longer handful, so that a lone master can
    // still reach group U.
    if (c.n >= 2 && c.n < nbpoi) return ED_LONGUE;
    // From here on f is the master's slot. Groups A, B, D and U read the neighbouring slots from
    // it and return ED_JOUE without setting it again.
    if (!descend(*this, f, maitre[ATOUT], maitre[ATOUT])) return ED_ESTIME;

    // The dog reckoning: seven trumps, and the dog's, less those the taker has played.
    auto chien = [&] {
        // With two trumps in the dog and three played by the taker, 9 - 3 = 6. A dog count above 2
        // is reckoned as 2. Each call also overwrites the member poub3.
        poub3 = (nbichien == 0 ? 7 : nbichien == 1 ? 8 : 9) - nombatou;
        return poub3;
    };

    // A: the three top trumps.
    if (f > 2 && az[jr][f - 1] == mtr2[ATOUT] && az[jr][f - 2] == mtr3[ATOUT]) {
        const int k = chien();
        // The refusals for three top trumps. At a contract up to GARDE, four trumps with k = 5 and
        // t = 6 are refused, since 4 <= 5 <= 6 and k > 3. More than 12 trumps out refuses whatever
        // the rest says.
        if ((cp <= GARDE && c.n <= k && k <= c.t && k > 3) || (c.t == c.n && ce == 2 && c.n > 4)
            || (c.t > 10 && en(*this, f - 3) != mtr3[ATOUT] - 1) || (c.t > 10 && c.n <= 4) || c.t > 12
            || (c.t > 8 && ce > 0 && c.n <= 4) || (c.t > 7 && c.n == 3) || (c.t > 5 && ce > 0 && c.n == 3)
            || (c.t > 5 && der_entame == 0))
            return ED_LONGUE;
        return ED_JOUE;
    }

    // B: the two top trumps; "second" leads the trump below the master.
    if (f > 1 && az[jr][f - 1] == mtr2[ATOUT]) {
        // S: a suit held that the taker lacks, or that a partner signalled.
        bool signal = false;
        // The three loops look for one reason each and stop at the first suit that gives it. The
        // suit itself is not kept: gh is a shared scratch member, and just the yes or no is used
        // below.
        for (gh = PIQUE; gh <= CARREAU && !signal; ++gh)
            signal = nb[gh][jr] > 0 && cpe[jr][prn][gh] == 1;
        for (gh = PIQUE; gh <= CARREAU && !signal; ++gh)
            signal = nb[gh][jr] > 0 && hon_annonce[gh] != 0 && hon_annonce[gh] != jr;
        for (gh = PIQUE; gh <= CARREAU && !signal; ++gh)
            signal = nb[gh][jr] > 0 && dameannoncee[gh] != 0;
        const int t = c.t, n = c.n, te = c.tEtoile;
        const bool debut = cp <= GARDE && bp == 0 && !c.petit;
        auto second = [&] {
            // The test that opened this group has already shown the second master at f - 1, so one
            // step down is enough. It must be followed at once by the return, because the later
            // rules expect f on the master.
            --f;
            return ED_JOUE;
        };
        // The signalled case has to come first, since the next rule would lead the master for many
        // of the same counts. With t = 3 and n = 4, a signal leads the second trump and no signal
        // leads the master.
        if (debut && signal && (t <= 2 || (t == 3 && n > 3) || (t == 4 && n > 4))) return second();
        if (debut && (t <= 2 || (t == 3 && n > 2) || (t == 4 && n > 4) || (t == 5 && n > 6) || (t == 6 && n > 8)))
            return ED_JOUE;
        if (t == n && ce == 2 && n > 3) return ED_LONGUE;
        if ((nombou > 1 || (nombou == 1 && maitre[ATOUT] == VINGT_ET_UN)) && nombatou < nbichien + 5 && n <= t
            && n > 2)
            return ED_LONGUE;
        // When debut holds, these counts have already returned above, so this rule acts for the
        // cases debut leaves out.
        if (signal && (t <= 2 || (t == 3 && n > 3))) return second();
        // Given the debut rule above, this is reached with contracts above GARDE.
        if (t <= 2 && bp == 0 && !c.petit) return ED_JOUE;
        if (t <= 2) {
            bool coupe = false;
            for (gh = PIQUE; gh <= CARREAU && !coupe; ++gh)
                coupe = nb[gh][jr] > 0 && cpe[jr][prn][gh] == 1;
            if (coupe) return ED_JOUE;
            // Without a suit the taker lacks, a master held in a side suit is reason enough to
            // lead the master trump.
            for (i = 1; i <= c.cartes; ++i) {
                const int x = az[jr][i];
                if (x == maitre[1] || x == maitre[2] || x == maitre[3] || x == maitre[4]) return ED_JOUE;
            }
        }
        if ((t == 2 && n > 2) || t == 1 || (t <= 2 && pli == 16)) return ED_JOUE;
        // Placed between the two rules on purpose of order: with der_entame at 0, t = 3 and n > 2
        // may still lead, more than three trumps out may not, and whatever remains is stopped two
        // lines below.
        if (t > 3 && der_entame == 0) return ED_LONGUE;
        if (t == 3 && n > 2) return ED_JOUE;
        if (der_entame == 0) return ED_LONGUE;
        // A hand matching none of these goes on to C, then passes over D, which requires the
        // second master to be absent, and ends in the estimate group.
        if ((t <= 4 && ce <= 1) || (t == 4 && n == 4 && ce <= 1) || (t == 4 && n > 4) || (t == 5 && n > 2 && ce <= 1)
            || (t == 5 && n > 5) || (te == 6 && n == 3 && ce == 0) || (t == 6 && n > 3 && ce <= 1)
            || (te == 7 && n == 3 && ce == 0 && der_entame != 0) || (t == 7 && n > 3 && ce == 0)
            || (te == 7 && n > 3 && ce <= 1))
            return ED_JOUE;
    }

    // C
    if (c.n <= c.t && ce == 2 && c.n > 2) return ED_LONGUE;

    // D: the master without the second trump.
    if (az[jr][f - 1] != mtr2[ATOUT] && c.n >= 2) {
        // With nbat 8, four own trumps and an estimate of 4, five trumps lie outside the estimate.
        // 5 > 4, so the master is led although the seat is no longer than the taker.
        if (c.e > 0 && ((horsEstimation(*this, c) > c.e && c.n > 1) || static_cast<float>(c.n) > c.e)) return ED_JOUE;
        if (max[jr][jr] < mtr2[ATOUT]) return ED_LONGUE;
        exc = c.excuse || derdef == 0 ? 1 : 0;
        // Trumps out with the Excuse counted unless exc or xcu removes it. With nbat 12, n = 4 and
        // xcu 0 this gives 6, or 5 when exc is 1.
        const int t2 = 22 - exc - xcu - nbat - c.n;
        if (t2 <= 2) return ED_JOUE;
        if (der_entame == 0) return ED_LONGUE;
        // With no trump in the dog and four played by the taker, the reckoning is 3, so a seat
        // with up to four trumps does not lead.
        if (cp <= GARDE && c.n <= chien() + 1) return ED_LONGUE;
        if ((t2 == 3 && ce == 0) || (t2 == 3 && c.n > 3 && ce == 2)
            || (t2 == 4 && c.n == 2 && en(*this, f - 1) == mtr3[ATOUT] && ce == 0) || (t2 == 4 && c.n == 3 && ce == 0)
            || (t2 == 4 && c.n == 4 && ce <= 1) || (t2 == 4 && c.n > 4))
            return ED_JOUE;
    }

    // U: the master trump as the last trump.
    if (c.n == 1) return edMaitreUnique();
    return ED_ESTIME;
}

// Group U: the master trump is the seat's only trump, its slot in f.
int Moteur::edMaitreUnique()
{
    // Nothing here may write f: the scans use i and gh, and each ED_JOUE leads the slot found by
    // the caller.
    const Compte c = compte(*this);
    const int ce = nbce[jr];
    // The lone trump is in slot 1, so these are the lowest side cards. When the Excuse is held,
    // slot 2 is the trump itself and the suit tests on de2 fail.
    const int de2 = en(*this, 2), de3 = en(*this, 3);
    const bool excuseDehors = tc[1] != EXCUSE;

    if (xse_chien == 1 && excuseDehors) return ED_LONGUE;
    if (poiprn == prn && poi[prn][1] == EXCUSE && excuseDehors) return ED_LONGUE;
    // 17 - pli is the hand without its trump: at pli 14, three side cards that are all of the suit
    // in oblig.
    if (bp == 1 && cote(oblig[jr]) && !c.excuse && nb[oblig[jr]][jr] == 17 - pli) return ED_LONGUE;
    if ((c.t == 1 && chasse == 0) || (c.t == 1 && atiremaitre == 0)) return ED_JOUE;
    if (fer[jr] == 2 && ce == 2 && bp == 1 && xse == 1) return ED_JOUE;
    if (xcu == 1 && c.t == 2 && bp == 0 && pli <= 15 && ce <= 1) return ED_JOUE;

    // U8: back to the taker's last suit while the partners may follow it.
    const int dern = der_entame;
    // der_entame can also be 0 or AUCUNE, so the range is checked before it indexes tot.
    if (fer[jr] == 0 && xcu == 1 && dern != 0 && dern != AUCUNE && bp == 1 && dern >= 0 && dern < NS
        && tot[dern] <= 12) {
        poub2 = 0;
        bool tientDern = false;
        for (i = 1; i <= c.cartes; ++i) {
            const int x = az[jr][i];
            if (couleurDe(x) == dern) tientDern = true;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (s != dern && honneurDe(x, s)) poub2 = 1;
        }
        // At least two of the three defenders are not marked as lacking the suit. The deciding
        // seat is itself one of the three.
        const bool paire = (cpe[jr][dev][dern] == 0 && cpe[jr][dum][dern] == 0)
                           || (cpe[jr][dev][dern] == 0 && cpe[jr][duf][dern] == 0)
                           || (cpe[jr][duf][dern] == 0 && cpe[jr][dum][dern] == 0);
        if (((poiprn == prn && c.t - nbpoi <= 1) || poub2 == 1 || (poiprn != prn && resteatoutendef == 0))
            && !tientDern && cpe[jr][prn][dern] == 0 && paire)
            return ED_JOUE;
    }

    // U9: the last side card at trick 16.
    if (fer[jr] <= 1 && xcu == 1 && pli == 16 && bp == 1 && nbat == 18)
        return cote(oblig[jr]) && de(de2, oblig[jr]) ? ED_LONGUE : ED_JOUE;

    // U10
    if (fer[jr] == 0 && xcu == 1 && pli == 16 && bp == 1) {
        // Two cards are left, so de2 is the card beside the trump. If the Excuse is held, de2 is
        // the trump and cote rejects it.
        const int s2 = couleurDe(de2);
        if (cote(s2) && ((honneurDe(de2, s2) && de2 == maitre[s2]) || cpe[jr][prn][s2] == 1)) return ED_JOUE;
    }

    // U11: the taker's voids before trick 16. The suit loop of its second rule runs on the slot
    // loop's own counter, so the slots after the one it ran on are left unexamined.
    if (ce == 2 && xcu == 1 && pli <= 15) {
        int q1, q2;
        partenaires(*this, q1, q2);
        for (gh = 1; gh <= c.cartes; ++gh) {
            z = az[jr][gh];
            sub1900();
            // sub1900 classifies z and leaves its suit in nct. The bounds come first because nct
            // then indexes cpe.
            if (nct < 0 || nct >= NS || cpe[jr][prn][nct] != 1 || fer[jr] > 1) continue;
            // Kept in a local because the rules below still need this card's suit after gh has
            // been reused.
            const int s = nct;
            const int o = oblig[jr];
            if (cote(o) && cpe[jr][jr][o] == 1
                && (reste[o] > 2 || (reste[o] == 2 && roi[o] == 1 && dam[o] == 0) || (reste[o] == 1 && roi[o] == 0))) {
                // Wants an honour in the suit the taker lacks, and at least one partner not marked
                // as lacking the suit in oblig.
                poub1 = 0;
                for (i = 1; i <= c.cartes; ++i)
                    if (honneurDe(az[jr][i], s)) poub1 = 1;
                if (poub1 == 1 && (cpe[jr][q1][o] == 0 || cpe[jr][q2][o] == 0)) return ED_JOUE;
            }
            if (pli == 15 && bp == 1) {
                for (int t = PIQUE; t <= CARREAU; ++t) {
                    if (!de(de2, t) || cpe[jr][prn][t] != 1) continue;
                    // The cards that matter are in other hands: the king is still master and is in
                    // neither side slot, or the queen is master and not held, and the cavalier or
                    // jack ranking next is not de2.
                    const int roiT = roiDe(t), dameT = dameDe(t);
                    if ((maitre[t] == roiT && de2 != roiT && de3 != roiT)
                        || (maitre[t] == dameT && de2 != dameT && de3 != dameT && mtr2[t] == cavalierDe(t)
                            && de2 != cavalierDe(t))
                        || (maitre[t] == dameT && de2 != dameT && de3 != dameT && mtr2[t] == valetDe(t)
                            && de2 != valetDe(t)))
                        return ED_JOUE;
                }
                if (nbc[jr] == 3)
                    for (gh = PIQUE; gh <= CARREAU; ++gh) {
                        // With 14 cards to a suit, 13 gone leaves one, which is then maitre[gh].
                        // Below the jack, a side card in a suit the taker lacks is enough. If it
                        // is the jack, that suit's master must also be no higher than its jack,
                        // and the seat's card must not be that jack. Above the jack there is no
                        // lead.
                        if (cpe[jr][prn][gh] != 0 || tot[gh] != 13) continue;
                        for (int t = PIQUE; t <= CARREAU; ++t) {
                            const bool v = cpe[jr][prn][t] == 1;
                            if (maitre[gh] < valetDe(gh)) {
                                if ((de(de2, t) && v) || (de(de3, t) && v)) return ED_JOUE;
                            } else if (maitre[gh] == valetDe(gh)) {
                                if ((de(de2, t) && v && maitre[t] <= valetDe(t) && de2 != valetDe(t))
                                    || (de(de3, t) && v && maitre[t] <= valetDe(t) && de3 != valetDe(t)))
                                    return ED_JOUE;
                            }
                        }
                    }
            }
            // For a single card in the suit with bp at 0, the two counts together leave out t = 3
            // alone.
            if ((pli == 15 && bp == 0 && fer[jr] <= 1) || (nb[s][jr] == 1 && bp == 0 && c.t > 3)
                || (nb[s][jr] == 1 && bp == 0 && c.t <= 2))
                return ED_JOUE;
        }
    }
    return ED_ESTIME;
}

// ---- The estimate rules --------------------------------------------------------------------

int Moteur::edEstime()
{
    const Compte c = compte(*this);
    const float e = c.e, n = static_cast<float>(c.n);
    // With nbat 7, four own trumps and an estimate of 4, hors is 14 - 4 - 4 = 6. That exceeds 4 +
    // 1, so E1 applies. An estimate of exactly 1 needs hors above 1 rather than above 2.
    const float hors = horsEstimation(*this, c);
    const int ce = nbce[jr];
    const int haut = max[jr][jr];

    // E1
    if (((c.n > 0 && e > 0 && hors > e + 1) || (c.n > 0 && e == 1 && hors > e))
        && (entame_paire(PAIRE_SANS_PETIT) || entame_impair_milieu() || entame_impair_bas()))
        return ED_JOUE;

    // E2
    const int dern = der_entame;
    // Must be tested before ntour and acoupe are indexed by dern, which need not be a side suit.
    const bool coteDern = cote(dern);
    if ((petit_sur_premiere_coupe == 1 && c.n > 7 && coteDern && ntour[dern] - acoupe[jr][dern] > 1)
        || (petit_sur_premiere_coupe == 1 && c.n > 6 && coteDern && ntour[dern] - acoupe[jr][dern] > 2)
        || (n > e + 2 && e > 0) || (n > e + 1 && e > 0 && ce == 1) || (n == e + 1 && e == 2)
        || (cp <= GARDE && hors > e + 1 && ce == 1 && e > 0) || (cp <= GARDE && hors / 2 > e && e > 0)) {
        // The pair is tried before the two refusals that follow, so they hold back the odd leads
        // but not the pair.
        if (entame_paire(PAIRE)) return ED_JOUE;
        if (c.n <= c.t && haut < mtr2[ATOUT] && ce == 2) return ED_LONGUE;
        if (c.n <= c.t && haut < mtr2[ATOUT] && c.n <= 5) return ED_LONGUE;
        if (entame_impair_milieu() || entame_impair_bas()) return ED_JOUE;
    }

    // E3
    if (dern == 0 || haut < mtr3[ATOUT] || (c.t == c.n && c.n <= 2 && dern != AUCUNE)) return ED_LONGUE;
    if ((n > e + 1 && e > 0) || (c.t <= c.n && ce <= 1) || c.t < c.n || (c.t <= c.n && ce == 2 && bp == 0)) {
        if (entame_paire(PAIRE)) return ED_JOUE;
        // These three refusals concern equality alone. A seat with more trumps than are out passes
        // them and tries the odd leads.
        if (c.n == c.t && ce == 2 && bp == 0) return ED_LONGUE;
        if (c.n == c.t && haut < mtr2[ATOUT] && n <= e + 1) return ED_LONGUE;
        if (c.n == c.t && ce == 2 && c.cartes <= 4) return ED_LONGUE;
        if (entame_impair_milieu() || entame_impair_bas()) return ED_JOUE;
    }
    if (bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 1 && nbat > 0) {
        // With five own trumps and seven out, 10 > 9 is enough when ce is 0. With ce at 1 the rule
        // below asks for two more, 10 > 11, and fails.
        if (2 * c.n > c.t + 2 && ce == 0 && dern != 0
            && (entame_paire(PAIRE) || entame_impair_milieu() || entame_impair_bas()))
            return ED_JOUE;
        if (2 * c.n > c.t + 4 && ce <= 1 && dern != 0 && (entame_impair_milieu(true) || entame_impair_bas()))
            return ED_JOUE;
    }
    return ED_LONGUE;
}

// ---- The long-trump lead -------------------------------------------------------------------

int Moteur::edLongue()
{
    const Compte c = compte(*this);
    const int ce = nbce[jr];
    const int haut = max[jr][jr];

    // Either the whole quiet situation holds (no Petit, no handful, trumps not opened by the
    // taker, bp at 0), or cb2 stands in for all of it. fer and dejacoupe must be 0 in both cases.
    if (!(fer[jr] == 0 && dejacoupe == 0
          && ((!c.petit && poiprn == 0 && ent[ATOUT] != prn && bp == 0 && petit_anno == 0 && petit_anno2 == 0)
              || cb2 == 1)))
        return ED_GARDE;

    if (nbichien != 0 || derdef == AUCUNE || cb == 1 || (derdef == 0 && mainpren == 0)
        || (dtr == 1 && derdef != AUCUNE && prem_demand == 0)) {
        // The trumps of the dog are taken off the seat's length: eight held with one in the dog
        // weigh as 7. Tests written with c.n use the full length.
        const int n = c.n - nbichien;
        const bool premier = ent[ATOUT] == 0;
        const bool avecChien = cp <= GARDE;
        // How many of the Excuse, the Petit and the 21 the seat holds, from 0 to 3. The rules
        // below ask for none.
        poub2 = (c.excuse ? 1 : 0) + (az[jr][1] == PETIT ? 1 : 0) + (az[jr][2] == PETIT ? 1 : 0)
                + (haut == VINGT_ET_UN ? 1 : 0);
        // O1a
        if ((n > 7 && premier) || (n > 6 && premier && avecChien) || (ntour[ATOUT] + n > 6 && !premier)
            || (n > 5 && c.excuse && premier && avecChien)
            || (nbichien == 0 && premier && derdef == AUCUNE && avecChien)
            || (nbichien == 1 && atout_ch[1] == PETIT && premier && derdef == AUCUNE && avecChien) || poidef > 0) {
            if ((c.n <= 6 && haut > 17 && ntour[ATOUT] == 0 && jr == duf)
                || (c.n <= 3 && nbichien == 0 && ntour[ATOUT] == 0 && poub2 == 0 && nbpoint <= 3))
                for (f = 1; f <= c.cartes; ++f) {
                    const int x = az[jr][f];
                    // The lowest even trump up to 12. If there is none, the odd rule below still
                    // gets its turn.
                    if (x >= 2 && x <= 12 && mod(x) == 0) return ED_JOUE;
                }
            if ((c.n > 6 && haut > 17) || (nbichien + c.n <= 3 && nbichien <= 1 && ntour[ATOUT] == 0 && poub2 == 0
                                           && nbpoint <= 3)
                || (ntour[ATOUT] > 0 && ntour[ATOUT] + n > 6 && cb == 0)) {
                for (f = 1; f <= c.cartes; ++f) {
                    const int x = az[jr][f];
                    // This scan climbs, so it takes the lowest odd trump, unlike
                    // entame_impair_bas: from 3, 7 and 11 it leads the 3.
                    if (x >= 2 && x <= 12 && mod(x) == 1) return ED_JOUE;
                }
                if (entame_plus_bas()) return ED_JOUE;
            }
        }
        // O1b
        if (atout_joue == 0 && cb == 0 && ntour[ATOUT] == 1
            && ((n > 6 && amb == 1 && mtrini == jr) || (nbichien == 0 && amb == 1 && mtrini == jr && avecChien)
                || (n > 5 && prem_demand == 0) || (n > 4 && c.excuse && prem_demand == 0))) {
            if (entame_maitre(MAITRE_O1B)) return ED_JOUE;
            if (max[jr][prn] == maitre[ATOUT] && entame_paire(PAIRE)) return ED_JOUE;
            if (entame_plus_bas()) return ED_JOUE;
        }
    }

    // O2: after the hunt of the Petit opened, or a defender's handful.
    if ((cb == 1 || cb2 == 1 || poidef > 0) && (ce <= 1 || (ce == 2 && c.t <= c.n))) {
        if (entame_maitre(MAITRE_O2)) return ED_JOUE;
        if (max[jr][prn] == maitre[ATOUT] && entame_paire(PAIRE)) return ED_JOUE;
        if (entame_plus_bas()) return ED_JOUE;
        // entame_plus_bas has just failed, so there is no trump from 2 up, and the Excuse in slot
        // 1 is what these two seats lead.
        if ((jr == duf || jr == dum) && c.excuse) {
            f = 1;
            return ED_JOUE;
        }
    }
    return ED_GARDE;
}

// ---- The guard-signal leads ------------------------------------------------------------------

int Moteur::edGarde()
{
    const Compte c = compte(*this);
    const int ce = nbce[jr];
    const int dern = der_entame;
    const int m0 = maitre[ATOUT], m2 = mtr2[ATOUT], m3 = mtr3[ATOUT];

    if (c.petit || !((petit_anno == 0 && bip[prn] == 0 && atiremaitre == 0 && dern != 0) || (bp == 1 && dern != 0)))
        return ED_PETIT_FIN;

    // G1: a guard signalled in a suit the taker may still hold. The slot-1 clause can hardly
    // hold (the second and third masters differ while two trumps remain), as the rule has it.
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        if (!(ten[gh] > 0 && ten[gh] != prn && (ten[gh] != jr || ce <= 1) && cpe[jr][prn][gh] == 0
              && enfume[jr] != gh
              && (tot[gh] <= 12
                  || (c.n <= 2
                      && ((az[jr][1] == m3 && az[jr][1] == m2) || (az[jr][1] != EXCUSE && az[jr][2] != m2))))))
            continue;
        if (descend(*this, f, m0, m0, 2)
            && ((max[jr][prn] >= m2 && c.n <= 4) || c.n <= 2 || (jr == dev && bip[duf] == 0)
                || (jr == dev && bip[dum] == 0) || (jr == dum && bip[duf] == 0) || (az[jr][f - 1] == m2 && c.n <= 3)
                || (az[jr][f - 1] == m2 && en(*this, f - 2) == m3 && c.n <= 4)))
            return ED_JOUE;
        if (ntour[gh] <= 4 && max[jr][prn] == m0 && (entame_paire(PAIRE) || entame_plus_bas())) return ED_JOUE;
        if (ntour[gh] <= 5 && jr != duf && max[jr][prn] == m0 && entame_paire(PAIRE)) return ED_JOUE;
        // Once a suit has passed the test, the loop goes on to the next one only if the seat has
        // no trump from 2 up.
        if (entame_plus_bas()) return ED_JOUE;
    }

    // G2: the master of the suit the taker opened and led last, held with length.
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        if (ent[gh] != prn || dern != gh || cpe[jr][prn][gh] != 0) continue;
        // The side-suit master is sought with i, leaving f for the trump scans that follow.
        if (!descend(*this, i, maitre[gh], maitre[gh])) continue;
        const int n = nb[gh][jr];
        // Cards of the suit in the other hands: 14 less those gone and those held. With tot 6 and
        // n = 4, r is 4, and 2 * 4 > 4 passes the length test.
        const int r = 14 - tot[gh] - n;
        const bool jamaisCoupe =
            acoupe[prn][1] == 0 && acoupe[prn][2] == 0 && acoupe[prn][3] == 0 && acoupe[prn][4] == 0;
        if (!(2 * n > r && n >= 2 && r >= 2
              && ((poiprn == 0 && jamaisCoupe)
                  || (poiprn == prn && 18 - pli - nbpoi > 4 && bip[dum] == 1 && bip[dev] == 1 && bip[duf] == 1)
                  || (poiprn == 0 && bp == 1))))
            continue;
        if (!(nbichien <= 1 || c.n > 5)) continue;
        if (descend(*this, f, m0, m0) && (max[jr][prn] >= m2 || c.n <= 2)) return ED_JOUE;
        // The odd-trump signal after the pair.
        auto signal = [&] {
            if (max[jr][prn] == m0 && entame_paire(PAIRE)) return true;
            // This odd range reaches 15, not 12, and is climbed, so the lowest odd trump is led;
            // without one, the lowest trump from 2 up.
            for (f = 1; f <= c.cartes; ++f) {
                const int x = az[jr][f];
                if (x >= 2 && x <= 15 && mod(x) == 1) return true;
            }
            return entame_plus_bas();
        };
        if (ntour[gh] <= 4 && signal()) return ED_JOUE;
        if (ntour[gh] <= 5 && jr != duf && signal()) return ED_JOUE;
    }
    return ED_PETIT_FIN;
}

// ---- Rule Q: the Petit led at the end ---------------------------------------------------------

int Moteur::edPetitFin()
{
    int q1, q2;
    partenaires(*this, q1, q2);
    const int m2 = mtr2[ATOUT];
    // The Petit must be in slot 1, so a seat that also holds the Excuse is excluded. No defender's
    // entry in max, the seat's own included, may reach the second master.
    if (fer[jr] == 2 && az[jr][1] == PETIT && max[jr][duf] < m2 && max[jr][dum] < m2 && max[jr][dev] < m2
        && (pli >= 15 || (max[jr][jr] > max[jr][q1] && max[jr][jr] > max[jr][q2]))) {
        f = 1;
        return ED_JOUE;
    }
    // The last of the trump-lead groups has chosen no card here, and f carries no choice.
    return ED_CHAINE;
}

}  // namespace velmorin64
