// A defender's trump play, last section: over-trumping a trump lead before and after the taker
// has played, over-ruffing a side suit, and the trump to give when it cannot over-trump. Every
// path chooses; a trump that beats the trick is always chosen when the hand holds one.
#include "model/Moteur.h"
#include "play/Atouts.h"

namespace velmorin64 {

using namespace atouts;

// The Petit-guard scan: the lowest trump that beats the trick and reaches the bound `borne`
// (the highest trump the defender believed to hold the Petit can hold besides it).
bool Moteur::atoutdef_garde_petit(int borne)
{
    // A bound of 1 or less would let the `>= borne` test pass for every trump, and the scan would
    // simply return the lowest over-trump. Refusing it here leaves the choice to the caller's
    // later rules.
    if (borne <= 1) return false;
    // The hand is scanned upwards, so the first match is the lowest. With borne 14, the trick at 9
    // and trumps 10, 15 and 18 in hand, 10 falls short of the bound and 15 is chosen.
    for (gh = 1; gh <= 18 - pli; ++gh)
        if (az[jr][gh] <= VINGT_ET_UN && az[jr][gh] >= borne && az[jr][gh] > poub) {
            // The chosen slot is passed through the member f, not as an argument, so f must be set
            // before atoutdef_joue is called.
            f = gh;
            return atoutdef_joue();
        }
    // On failure f is untouched and still marks the entry's lowest over-trump, which the callers'
    // later rules read.
    return false;
}

// The over-the-partners scan: the lowest over-trump above partner x's bound (and y's, y != 0).
bool Moteur::atoutdef_au_dessus(int x, int y)
{
    // The floor is read from f before the loop can overwrite it. The caller must therefore arrive
    // with f still on the lowest over-trump found by atoutdef_surcoupe.
    const int plancher = carte(*this, f);
    for (gh = 1; gh <= 18 - pli; ++gh) {
        const int c = az[jr][gh];
        // Both bounds are strict, and the floor keeps the card above the trick even when the
        // partners' bounds are low. With a floor of 12, bounds of 14 and 16 and trumps 12, 15 and
        // 17 in hand, 17 is chosen; with y == 0 it would be 15.
        if (c <= VINGT_ET_UN && c > max[jr][x] && (y == 0 || c > max[jr][y]) && c >= plancher) {
            f = gh;
            return atoutdef_joue();
        }
    }
    return false;
}

// The second-highest scan: marks that the engine stays under its top trump, and plays the trump
// just below it when that one beats the trick.
bool Moteur::atoutdef_second_haut()
{
    for (gh = 18 - pli; gh >= 1; --gh) {
        // The mark is set before the test, so it stays set even when the scan finds nothing and
        // returns false. The aj[jr] == 0 gate in atoutdef_surcoupe and rule 46 in atoutdef_sous
        // both read it on later tricks.
        aj[jr] = 1;
        // With the trick at 12 and trumps 10, 15 and 19 in hand, the scan stops on 19 and plays
        // 15. With only 10 and 19, the card under the top does not beat 12, and the scan fails.
        if (az[jr][gh] > PETIT && az[jr][gh] <= VINGT_ET_UN && carte(*this, gh - 1) > poub) {
            f = gh - 1;
            return atoutdef_joue();
        }
    }
    return false;
}

// ---- Entry, and a trump lead -------------------------------------------------------------

bool Moteur::atoutdef_surcoupe()
{
    auto a = [this](int k) { return carte(*this, k); };
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };

    // poub is the trump to beat and is shared by the helpers, so it has to be set before any of
    // them runs.
    poub = atoutDuPli(*this);
    // The loop uses the member f on purpose: after the break it marks the lowest over-trump, which
    // the sub-methods take as their starting point. The upper test keeps side cards out, as their
    // values lie above VINGT_ET_UN.
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] > poub && az[jr][f] <= VINGT_ET_UN) break;
    // A loop that runs out leaves f at 19 - pli, one past the last slot. With pli 10 there are 8
    // slots and f ends at 9, so nothing in hand beats the trick.
    if (f > 18 - pli) return atoutdef_sous();
    if (cnp != 0) return atoutdef_surcoupe_couleur();

    const int n = nb[0][jr];
    const bool excuse = tientExcuse(*this), petit = tientPetit(*this);

    // The trick counts as worth securing when a card already played is the Petit or passes
    // grosseHonneur.
    bool gros = false;
    for (int k = 1; k <= crt && k < NS; ++k)
        if (grosseHonneur(p[k]) || p[k] == PETIT) gros = true;
    // With the taker still to play, the lowest trump above his believed maximum is enough to keep
    // the trick from him. The comparison with slot f also makes it beat the trick. If no trump
    // reaches that high, the rules below decide.
    if (pj == 0 && gros) {  // 1: the over-the-taker scan
        for (gh = 1; gh <= 18 - pli; ++gh)
            if (az[jr][gh] <= VINGT_ET_UN && az[jr][gh] > max[jr][prn] && az[jr][gh] >= az[jr][f]) return joue(gh);
    }
    // These rows pair each seat with the partners who can still play after it: duf second looks at
    // dum and dev, duf third at dum, dum third at dev. A partner who has already played no longer
    // needs the cover.
    if (jr == duf && crt == 1 && (petit_anno == dum || petit_anno == dev)
        && atoutdef_garde_petit(max_petit_anno[petit_anno]))
        return true;
    if (jr == duf && crt == 2 && petit_anno == dum && atoutdef_garde_petit(max_petit_anno[petit_anno])) return true;
    if (jr == dum && crt == 2 && petit_anno == dev && atoutdef_garde_petit(max_petit_anno[petit_anno])) return true;
    // The same three seat tests run on the second record, petit_anno2, and only when the first one
    // has not produced a card.
    if (jr == duf && crt == 1 && (petit_anno2 == dum || petit_anno2 == dev)
        && atoutdef_garde_petit(max_petit_anno2[petit_anno2]))
        return true;
    if (jr == duf && crt == 2 && petit_anno2 == dum && atoutdef_garde_petit(max_petit_anno2[petit_anno2])) return true;
    if (jr == dum && crt == 2 && petit_anno2 == dev && atoutdef_garde_petit(max_petit_anno2[petit_anno2])) return true;
    if (a(1) == EXCUSE && a(2) == PETIT && cb == 1 && poub1 == 0) return joue(1);  // 8
    // The taker is believed unable to beat the trick and a partner is winning it, so the Excuse in
    // slot 1 is given and the over-trump in f is kept.
    if (excuse && !petit && max[jr][prn] < poub && poub1 == 0 && mtr != prn) return joue(1);
    // Everything below this line relies on the taker being still to play.
    if (pj == 1) return atoutdef_surcoupe_apres();

    // The taker still to play: dum second, dev second or dev third.
    const bool quart = 4 * n >= 21 - nbat;
    const bool place = crt == 1 || (crt == 2 && poub > 14);
    if (quart && excuse && posedef == 0 && ntour[0] > 1 && poub1 == 0 && place) return joue(1);  // 10
    if (quart && excuse && posedef == 0 && bip[jr] == 1 && poub1 == 0 && place) return joue(1);
    // Before the taker's first lead, or after his Excuse lead, no suit names his last lead.
    if (excuse && az[jr][f] == mtr2[0] && mtr3[0] < poub && entameLisible(*this)) {
        const int de = der_entame;
        if (ten[de] == jr || tenuu[de] == jr || nb[de][jr] > 1) return joue(1);  // 12 to 14
    }
    if (jr == dev && crt == 1 && max[jr][jr] != maitre[0] && !tenuesLibres(*this) && apissedu[duf] == 0
        && ntour[0] <= 3 && petit_anno == 0 && !petit) {
        // The low over-trump needs one of two grounds: duf is recorded in ten for some side suit,
        // or trumps have gone round more than once and mtrini is duf.
        bool signal = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (ten[s] == duf) signal = true;
        if ((ntour[0] > 1 && mtrini == duf) || signal) return joue(f);  // 15
    }
    const bool impairEntame = mod(p[1]) == 1;
    // The slot of the highest trump, the Excuse not counted.
    const int haut = fenteHaute(*this, 1);
    if (jr == dev && crt == 2 && !impairEntame && ent[0] == duf && tenuesLibres(*this) && ntour[0] == 1) {  // 16
        // A gap of at most 3 lets the second trump stand in for the top: with 17 and 19 the 17 is
        // played if it beats the trick, with 15 and 19 the 19 goes. The Excuse test stops it from
        // being taken for the lower trump.
        if (haut > 1 && a(haut - 1) != EXCUSE && a(haut) - a(haut - 1) <= 3 && a(haut - 1) > poub) return joue(haut - 1);
        return atout_plus_haut();
    }
    // After an odd lead the top trump is played if it is the master, or if it exceeds the believed
    // maximum of the players the row names. Third to play, the taker's bound is the only one
    // compared.
    if (impairEntame && max[jr][jr] == maitre[0]) return atout_plus_haut();  // 17
    if (impairEntame && jr == dev && crt == 1 && max[jr][jr] > max[jr][prn] && max[jr][jr] > max[jr][duf])
        return atout_plus_haut();
    if (impairEntame && crt == 2 && max[jr][jr] > max[jr][prn]) return atout_plus_haut();
    if (impairEntame && jr == dum && max[jr][jr] > max[jr][prn] && max[jr][jr] > max[jr][dev]) return atout_plus_haut();
    // Two holdings qualify: the top trump is mtr2[0] without mtr3[0] beneath it, or it lies below
    // mtr2[0]. With 21, 20 and 19 as the three highest, a hand of 20 and 18 qualifies, while 20
    // and 19, or any hand with the 21, does not.
    const bool sansLeMaitre = poub1 == 0 && haut >= 1
                              && ((a(haut) == mtr2[0] && a(haut - 1) != mtr3[0]) || a(haut) < mtr2[0]);
    if (excuse && mf == jr && ntour[0] > 1 && n > 1 && sansLeMaitre) return joue(1);  // 21
    if (excuse && mf == jr && bp == 1 && n > 1 && sansLeMaitre) return joue(1);
    if (ntour[0] > 1 && crt == 2 && jr == dev && cb == 1 && joueurchasse == dum) return atout_plus_haut();

    // 24, keeping the top trump: k trumps below the lowest over-trump.
    if (bip[jr] == 0 && n > 1 && !petit && aj[jr] == 0) {
        // The Excuse occupies slot 1 without being a trump below f, so it is taken off. With the
        // Excuse in hand and f at 3, k is 3 - 1 - 1 = 1.
        const int k = f - 1 - (excuse ? 1 : 0);
        const bool posD = jr == dev && crt == 2, posM = jr == dum && crt == 1;
        // This reads slots, not trump counts: three low cards, then a jump above 13. Since n
        // leaves the Excuse out, the same four-slot picture appears below as n == 4 without it and
        // as n == 3 with it.
        const bool bas3 = a(3) <= 8 && a(4) > 13;
        if (k == 0) {
            if (a(1) <= 8 && n == 2 && posD) return atout_plus_haut();
            if (a(2) <= 8 && a(3) > 13 && n == 3 && posD) return atout_plus_haut();
            if (bas3 && n == 4 && posD) return atout_plus_haut();
            if (bas3 && n == 3 && excuse && posD) return atout_plus_haut();
            if (n > 2) return joue(f);
        } else if (k == 1) {
            // The next trump is preferred only when it is not adjacent. Over a 14, a 17 is played,
            // but a 15 is not, since it would gain nothing over the 14.
            if (a(f + 1) <= VINGT_ET_UN && a(f + 1) > a(f) + 1 && (posD || posM)) return joue(f + 1);
            if (a(2) <= 8 && a(3) > 13 && n == 3 && posD) return atout_plus_haut();
            if (a(2) <= 8 && a(3) > 13 && n == 2 && excuse && posD) return atout_plus_haut();
            if (bas3 && n == 4 && posD) return atout_plus_haut();
            if (bas3 && n == 3 && excuse && posD) return atout_plus_haut();
            if (n > 2) return joue(f);
        } else if (k == 2 && !excuse) {
            // With k == 2 and no Excuse, f is 3, so slot 4 is the trump just above the lowest
            // over-trump.
            if (a(4) <= VINGT_ET_UN && a(4) > a(3) + 1 && (posD || posM)) return joue(4);
            if (bas3 && n == 4 && posD) return atout_plus_haut();
            if (n > 3) return joue(f);
        }
        // Hands that match no row above reach this scan. If it fails, control goes on to the rules
        // below with aj[jr] already set.
        if (atoutdef_second_haut()) return true;
    }
    // The trumps outside the hand must be few. With nbat 12 and n 4 there are 5 outside, which
    // passes for crt 1 (limit 6) and crt 2 (limit 5), but not for crt 3.
    if (bip[jr] == 1 && n > 2 && mf == jr && 21 - nbat - n <= 7 - crt && atoutdef_second_haut()) return true;  // 25
    const bool devSecond = bip[jr] == 1 && crt == 1 && jr == dev && !impairEntame;
    // The order of these rows matters: the top trump goes when both dev and the taker are believed
    // to outrank duf, and only then do the cheaper choices for an early round or a strong duf
    // apply.
    if (devSecond && max[jr][jr] > max[jr][duf] && max[jr][prn] > max[jr][duf]) return atout_plus_haut();  // 26
    if (devSecond && ntour[0] <= 2 && n > 2) return joue(f);
    if (devSecond && max[jr][duf] >= mtr3[0]) return joue(f);
    return atout_plus_haut();
}

// ---- A trump lead the taker has played to --------------------------------------------------

bool Moteur::atoutdef_surcoupe_apres()
{
    auto a = [this](int k) { return carte(*this, k); };
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };
    const int n = nb[0][jr], mj = max[jr][jr];
    const bool excuse = tientExcuse(*this), petit = tientPetit(*this);
    const bool preneurSansCouleur = ent[1] != prn && ent[2] != prn && ent[3] != prn && ent[4] != prn;

    const bool premierTour = mj <= 18 && max[jr][prn] == 21 && p[1] <= 5 && preneurSansCouleur && ntour[0] == 1;
    if (crt == 1 && premierTour && !petit && bip[dum] == 0) return atout_plus_haut();  // 1
    if (crt == 1 && premierTour && !petit && bip[dev] == 0) return atout_plus_haut();
    if (crt == 2 && jr == dum && premierTour && bip[dev] == 0) return atout_plus_haut();
    // The engine's top lies between mtr3[0] and the master, and the taker's bound is below the
    // master too. The Petit in slot 1 also means that the Excuse is not in hand.
    const bool sousLeMaitre = max[jr][prn] < maitre[0] && mj >= mtr3[0] && mj < maitre[0] && a(1) == PETIT;
    if (crt == 1 && jr == duf && sousLeMaitre) return joue(f);  // 4
    if (crt == 2 && jr == dum && sousLeMaitre && max[jr][duf] >= mtr3[0]) return joue(f);

    // 6, keeping the Petit behind a partner who may over-trump.
    if (petit) {
        const int nbi0 = nbi[0][jr];
        const bool regle = posedef == 1 && petit_defendable == 0;
        // A partner counts as able to go higher when his believed maximum reaches both mtr3[0] and
        // the engine's own top trump.
        auto haut = [&](int q) { return max[jr][q] >= mtr3[0] && max[jr][q] >= mj; };
        auto mtr3Proche = [&]() {
            for (int k = 0; k <= 3; ++k)
                if (a(f + k) == mtr3[0]) return true;
            return false;
        };
        // Inside this block a false petit1 means the Petit sits behind the Excuse in slot 1. That
        // is why the rows split on it and use different nbi0 limits.
        const bool petit1 = a(1) == PETIT;
        const bool dev3 = jr == dev && crt == 3, dum2 = jr == dum && crt == 2;
        // Each row joins a seat, the partners whose bounds matter there and a ceiling on nbi0. For
        // dum third the ceiling is 6 with the Petit in slot 1 and 5 when the Excuse is in front of
        // it.
        bool garde = (jr == duf && crt == 1 && (haut(dum) || haut(dev)) && nbi0 <= 4 && regle)
                     || (dev3 && petit1
                         && ((max[jr][dum] >= mtr2[0] && excusesuratout == dum)
                             || (max[jr][duf] >= mtr2[0] && excusesuratout == duf))
                         && nbi0 <= 7 && ntour[0] == 1 && posedef == 1)
                     || (dev3 && (haut(dum) || haut(duf)) && nbi0 <= 6 && regle)
                     || (dum2 && petit1 && (haut(duf) || haut(dev)) && nbi0 <= 6 && regle)
                     || (dum2 && !petit1 && (haut(duf) || haut(dev)) && nbi0 <= 5 && regle);
        const bool troisiemes = (max[jr][duf] >= mtr3[0] || max[jr][dum] >= mtr3[0]) && mj == maitre[0];
        garde = garde || (dev3 && petit1 && troisiemes && nbi0 <= 6 && regle)
                || (dev3 && !petit1 && troisiemes && nbi0 <= 5 && regle)
                || (jr == duf && crt == 2 && petit1 && nbi0 <= 6 && regle);
        // This row depends on neither nbi0 nor regle. It applies in the first trump round only,
        // and needs the master in hand and mtr3[0] within the four slots starting at f.
        const bool p69 = (dum2 && max[jr][duf] >= mtr3[0])
                         || (dev3 && (max[jr][duf] >= mtr3[0] || max[jr][dum] >= mtr3[0]));
        garde = garde || (p69 && mj == maitre[0] && ntour[0] == 1 && mtr3Proche());
        // Rows 6.10 and 6.11: the taker showed a handful; the partners named by the seat.
        const int q1 = dev3 || dum2 ? duf : 0, q2 = dev3 ? dum : dum2 ? dev : 0;
        if (q1 != 0 && poiprn == prn && nbi0 <= 7 && regle)
            garde = garde || haut(q1) || haut(q2)
                    || (ntour[0] == 1 && (max[jr][q1] >= mtr3[0] || max[jr][q2] >= mtr3[0]));
        if (garde) return atout_plus_haut();
    }

    // The over-trump is above 17 and the next slot is no trump, so f is the engine's top. For a
    // 19, nbi[0][jr] must be at least 21 - 19 = 2.
    if (mtr != prn && excuse && !petit && a(f) > 17 && a(f + 1) > VINGT_ET_UN && ntour[0] <= 2
        && nbi[0][jr] >= 21 - a(f) && maitravant == prn)
        return joue(1);  // 7
    if (mtr != prn && 4 * n >= 21 - nbat && excuse && posedef == 0 && poub > 15) return joue(1);
    if (mtr != prn && a(f) == maitre[0] && excuse && posedef == 0) return joue(1);
    // When the two highest trumps sit side by side, duf takes with the upper one.
    if (a(f) == mtr2[0] && a(f + 1) == maitre[0] && bip[jr] == 1 && jr == duf) return joue(f + 1);  // 10

    // 11, the Excuse group.
    if (excuse && (a(f) == mtr2[0] || a(f) == maitre[0])) {
        const bool signal = bip[jr] == 1 || ntour[0] > 1;
        if (mtr != prn && signal && mf == jr) return joue(1);
        if (mtr != prn && signal && poub < mtr2[0] && n > 1) return joue(1);
        // Row 11.3's conditions up to the engine's own Petit.
        const bool dernier = mtr == prn && crt == 3 && jr == dev && bp == 0 && p[2] != PETIT && p[3] != PETIT
                             && poub1 == 0 && !petit;
        if (dernier && apissedu[duf] > 0 && apissedu[dum] > 0) return joue(1);
        if (dernier && nbat <= 11 && n > 2) return joue(1);
        if (dernier && chasse == 1) return joue(1);
        if (mtr == prn && crt == 3) return joue(f);  // 11.6
        // The sum tests whether the very top has thinned out. 21 + 20 + 19 makes 60, so 59 or less
        // means that at least one of those three is no longer among the three highest.
        if (mtr == prn && crt == 1 && ntour[0] > 1 && bip[dum] == 0 && a(f) < maitre[0]
            && mtr3[0] + maitre[0] + mtr2[0] <= 59)
            return joue(f);
        if (mtr == prn && crt == 1 && ntour[0] > 1 && bip[dev] == 0 && a(f) < maitre[0]
            && mtr3[0] + maitre[0] + mtr2[0] <= 59)
            return joue(f);
        if (mtr == prn && crt == 1 && n > 1 && poub < mtr2[0]) return joue(1);  // 11.9
        if (mtr == prn && crt == 1 && n > 1 && mf == jr) return joue(1);
        // The range on p[2] excludes both the Petit and the Excuse, so dum gives up the trick only
        // when the second card is an ordinary trump.
        const bool dumTiers = mtr == prn && crt == 2 && jr == dum && p[2] >= 2 && p[2] <= VINGT_ET_UN && n > 1;
        if (dumTiers && poub < mtr2[0]) return joue(1);
        if (dumTiers && mf == jr) return joue(1);
    }

    // 12, over the partners who may hold the Petit and play after the engine.
    if (bp == 0) {
        const bool duf1 = jr == duf && crt == 1;
        const bool sous2 = mj < mtr2[0], egal2 = mj == mtr2[0] && n <= 3;
        // The engine's top is compared with the bounds first, so the scan is tried only when some
        // trump can clear them. Passing y == 0 leaves the second partner out.
        auto dessus = [&](int x, int y) {
            return mj > max[jr][x] && (y == 0 || mj > max[jr][y]) && atoutdef_au_dessus(x, y);
        };
        // A partner whose bip is 1 is dropped from the comparison, so the trump has to clear only
        // the bounds of those whose bip is 0.
        if (duf1 && bip[dum] == 0 && bip[dev] == 0 && (sous2 || egal2) && dessus(dum, dev)) return true;
        if (duf1 && bip[dum] == 1 && bip[dev] == 0 && (sous2 || egal2) && dessus(dev, 0)) return true;
        if (duf1 && bip[dum] == 0 && bip[dev] == 1 && (sous2 || egal2) && dessus(dum, 0)) return true;
        if (jr == dum && crt == 2 && bip[dev] == 0
            && (mj < mtr3[0] || (mj == mtr3[0] && n <= 3) || (mj == mtr2[0] && n <= 2)) && dessus(dev, 0))
            return true;
        if (jr == duf && crt == 2 && bip[dum] == 0 && sous2 && dessus(dum, 0)) return true;
    }

    if (crt == 1 && chasse == 1 && excuse && !petit && bp == 0 && a(f) == mj
        && ((ntour[0] == 1 && mj > 15) || (ntour[0] == 2 && mj > mtr3[0])))
        return joue(1);  // 13, 14
    if (chasse == 1 && !excuse && bp == 0 && mj == mtr2[0] && n == 2
        && (crt == 1 || (crt == 2 && jr == dum && bip[dev] == 0) || (crt == 2 && jr == duf && bip[dum] == 0)))
        return atout_plus_haut();
    // Here both partners' bounds must be cleared, even if one of them has bip at 1. When no trump
    // clears both, the highest goes instead of the lowest over-trump.
    if (crt == 1 && mj <= mtr2[0] && max[jr][prn] == maitre[0] && preneurSansCouleur && ntour[0] > 1 && !petit
        && (bip[dum] == 0 || bip[dev] == 0)) {  // 16
        for (gh = 1; gh <= 18 - pli; ++gh) {
            const int c = az[jr][gh];
            if (c > max[jr][dum] && c > max[jr][dev] && c >= a(f) && c <= VINGT_ET_UN) return joue(gh);
        }
        return atout_plus_haut();
    }
    // With the taker's card already on the table, the default is the cheapest winning trump,
    // whereas the rules for a taker still to play end on the highest.
    return joue(f);
}

// ---- A side suit ruffed --------------------------------------------------------------------

bool Moteur::atoutdef_surcoupe_couleur()
{
    auto a = [this](int k) { return carte(*this, k); };
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };
    const int n = nb[0][jr], mj = max[jr][jr];
    const bool excuse = tientExcuse(*this), petit = tientPetit(*this);

    if (pj == 1 && mtr == prn && petit && petit_defendable == 0) return atout_plus_haut();  // 1
    // cpe records that the engine believes the taker void in this suit. The test comes before the
    // split on pj, so the plan is noted in surc and the low trump played whether he has played or
    // not.
    if (cpe[jr][prn][cnp] == 1 && (jr == duf || jr == dum)) {
        surc[cnp] = jr;  // 2, 3: the engine plans to over-ruff the taker in this suit
        return joue(f);
    }
    if (pj == 0) return atout_plus_haut();
    // From here on the taker has played and a partner holds the trick, so the remaining rules
    // weigh whether to protect the Petit, release the Excuse or signal.
    if (mtr == prn) return joue(f);
    if (jr == dum && crt == 2 && petit_anno == dev && cpe[jr][dev][cnp] == 1
        && atoutdef_garde_petit(max_petit_anno[petit_anno]))
        return true;
    if (jr == dum && crt == 2 && petit_anno2 == dev && cpe[jr][dev][cnp] == 1
        && atoutdef_garde_petit(max_petit_anno2[petit_anno2]))
        return true;
    if (excuse && 4 * n >= 21 - nbat && posedef == 0 && bip[jr] == 1 && (derdef != 0 || tenuesLibres(*this)))
        return joue(1);  // 8
    if (petit && petit_defendable == 0) return atout_plus_haut();
    if (petit && petit_defendable == 1 && pli <= 6 && mj < mtr3[0]
        && ((jr == dev && max[jr][duf] >= mtr3[0] && max[jr][dum] >= mtr3[0]) || (jr == dev && max[jr][duf] >= mtr2[0])
            || (jr == dev && max[jr][dum] >= mtr2[0]) || (jr == dum && max[jr][duf] >= mtr3[0])))
        return atout_plus_haut();  // 10

    // The oudler mark, in poub from here on.
    poub = 0;
    // A single oudler sets the mark only if it is in the engine's own hand, while two or more set
    // it whoever holds them. The trick's trump is no longer in poub, so f alone still tells what
    // beats it.
    if (nombou > 1 || (nombou == 1 && (a(1) == EXCUSE || a(1) == PETIT || tient(*this, VINGT_ET_UN)))) poub = 1;
    // 11, the odd-trump signal. The rows read the lowest over-trump the entry found: a value
    // of f taken from a loop of its own could name a trump below the trick's.
    if (bp == 1 && poiprn == 0 && atout_joue == 0 && derdef != 0 && enfume[jr] == 0 && poub == 0
        && ((jr == dum && cpe[jr][dev][cnp] == 0 && pli <= 11) || (jr == dev && pli <= 8)) && f >= 1 && f <= 4) {
        // Every card below f must be odd for the signal to be readable. With f at 1 the loop is
        // empty and the condition holds.
        bool impairsDessous = true;
        for (int k = 1; k < f; ++k)
            if (mod(a(k)) != 1) impairsDessous = false;
        const int c = a(f), dessus = a(f + 1);
        if (impairsDessous && mod(c) == 0 && mod(dessus) == 1 && (f <= 2 || dessus <= 15)) {
            // With the trick at 7 and trumps 5, 8 and 11 in hand, f is the 8 and the 11 is played
            // if it is below mtr3[0]. Comparing `dessus` with the master also rejects a side card
            // in slot f + 1 when f is the last trump.
            if (c <= 10 && !(dessus >= mtr3[0] && (dessus >= maitre[0] || a(f + 2) == maitre[0]))) return joue(f + 1);
            if (c <= 16 && (xcu == 1 || mf == jr) && dessus < mtr3[0]) return joue(f + 1);
        }
    }
    // The cheapest over-trump is the master itself. The Excuse replaces it while the hand is long
    // in trumps, after trick counter 5, or when few trumps are left elsewhere; failing all of
    // these, the master is played.
    if (excuse && a(f) == maitre[0] && posedef == 0) {  // 12
        if (n > 3 || pli > 5 || 13 + nombatou - nbat - n <= 5 || 21 - nbat - nbpoi - n <= 5) return joue(1);
        return joue(f);
    }
    return joue(f);
}

// ---- No trump above the trick's ---------------------------------------------------------------

bool Moteur::atoutdef_sous()
{
    auto a = [this](int k) { return carte(*this, k); };
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };
    const int n = nb[0][jr];
    const bool excuse = tientExcuse(*this), petit = tientPetit(*this);
    const int pd = petit_defendable;

    if (cp <= 2 && pli == 16 && tc[1] != 0 && crt == 2 && jr == dev && a(1) == PETIT && pj == 0)
        return atoutdef_petit();  // 1
    // 2: every viewer learns that the engine holds nothing above the trick.
    for (int v = 1; v <= 4; ++v)
        if (max[v][jr] >= poub) max[v][jr] = poub - 1;
    // Read after the loop, since the loop may lower the engine's own entry as well.
    const int mj = max[jr][jr];

    const bool preneurAtouts = cpe[jr][prn][0] == 0;
    if (fer[jr] == 2 && nbce[jr] == 2 && 21 - nbat - n + pj >= n && petit && preneurAtouts) return joue(1);
    // When all three defenders' bounds lie below b, none of them is believed to hold a trump of
    // that rank or higher.
    auto bornesSous = [&](int b) { return max[jr][dum] < b && max[jr][duf] < b && max[jr][dev] < b; };
    if (fer[jr] == 2 && preneurAtouts) {
        // The rank tested goes down as more cards remain: the master at pli 16, mtr2[0] at 15 and
        // mtr3[0] at 14. With the taker still to play, each pli uses the rank one step lower.
        if (pli == 16 && pj == 1 && bornesSous(maitre[0])) return joue(1);  // 4
        if (cp <= 2 && pli == 16 && pj == 1 && gmaitre[0] == 0) return joue(1);
        if (pli == 15 && pj == 1 && bornesSous(mtr2[0])) return joue(1);
        if (pli == 14 && pj == 1 && bornesSous(mtr3[0])) return joue(1);
        if (pli == 16 && pj == 0 && bornesSous(mtr2[0])) return joue(1);
        if (pli == 15 && pj == 0 && bornesSous(mtr3[0])) return joue(1);  // 9
    }
    if (cp <= 2 && nbce[jr] == 2 && n == 2 && a(1) == PETIT && mj == maitre[0] && nbat <= 18) return atoutdef_petit();

    // The Excuse trigger of rules 11, 12 and 42.
    const int m2 = mtr2[0];
    const bool declic = bp == 1 || (crt == 1 && bip[dum] == 1 && bip[dev] == 1) || gmaitre[0] != 0
                        || (crt == 1 && p[1] > mj && p[1] > max[jr][dum] && p[1] > max[jr][dev])
                        || (mj == m2
                            && ((jr == dum && mtr == duf && crt == 2 && p[2] < m2)
                                || (jr == duf && mtr == dev && crt == 2 && p[1] < m2) || (jr == dev && mtr == duf && p[2] < m2)
                                || (jr == dev && mtr == dum && p[3] < m2)));
    // The quarter test is strict here, unlike the one used when over-trumping. With nbat 9, 3
    // trumps give 12 > 12 and fail, so 4 are needed.
    if (4 * n > 21 - nbat && excuse && posedef == 0 && ntour[0] > 1 && declic) return joue(1);  // 11
    if (4 * n > 21 - nbat && excuse && posedef == 0 && bip[jr] == 1 && declic) return joue(1);
    // A partner is winning after the taker has played. There is no test for the Petit in hand, so
    // atoutdef_petit is also called for hands without it.
    if (mtr != prn && pj == 1 && posedef == 1) return atoutdef_petit();
    if (mtr != prn && pj == 1 && posedef == 0 && 23 - nbat - xcu - n >= n) return atoutdef_petit();  // 14

    // The choice that a partner's trump ends: the highest trump while a partner may over-trump
    // and the Petit is not defendable, else the lowest.
    auto hautOuBas = [&]() {
        return pd == 0 && mj < mtr2[0] ? atout_plus_haut() : atout_plus_bas();
    };

    if (cnp == 0 && pj == 1 && petit) {
        if (nbce[jr] == 2) return pli == 16 && nbat == 18 ? atoutdef_petit() : atout_plus_bas();  // 15
        if (crt == 1 && p[1] < atout_en_def) return atoutdef_petit();
        if (crt == 2 && jr == dum && cpe[jr][duf][0] == 1 && p[1] < atout_en_def) return atoutdef_petit();
        // The partner named by excusesuratout counts only if he plays after this seat and is not
        // believed void in trumps; the first card must also be below refexcuse.
        if (crt == 1 && jr == duf && excusesuratout == dum && p[1] < refexcuse && cpe[jr][dum][0] == 0)
            return atoutdef_petit();
        if (crt == 1 && jr == duf && excusesuratout == dev && p[1] < refexcuse && cpe[jr][dev][0] == 0)
            return atoutdef_petit();
        if (crt == 2 && jr == dum && excusesuratout == dev && p[1] < refexcuse && cpe[jr][dev][0] == 0)
            return atoutdef_petit();  // 20

        // Rule 14's first row has already returned for a winning partner, so within this block the
        // taker holds the trick. Giving the Petit here relies on a partner still to play going
        // over him.
        if (posedef == 1) {
            const bool dufUn = jr == duf && crt == 1, dumDeux = jr == dum && crt == 2;
            if (poiprn == prn && cp <= 2
                && ((dufUn && max[jr][dum] > poub) || (dufUn && max[jr][dev] > poub)
                    || (jr == duf && crt == 2 && max[jr][dum] > poub) || (dumDeux && max[jr][dev] > poub)))
                return atoutdef_petit();  // 21
            // A later partner must be believed higher than both the trick and the taker's own
            // bound before the Petit is entrusted to him.
            if ((jr == duf && crt <= 2 && max[jr][dum] > poub && max[jr][dum] > max[jr][prn])
                || (dufUn && max[jr][dev] > poub && max[jr][dev] > max[jr][prn])
                || (dumDeux && max[jr][dev] > poub && max[jr][dev] > max[jr][prn]))
                return atoutdef_petit();
            // 23 to 25, the partners after the engine all below the trick.
            const bool g23 = jr == duf && crt == 2 && max[jr][dum] < poub;
            const bool g24 = dufUn && max[jr][dum] < poub && max[jr][dev] < poub;
            if (g23 || g24) {
                if (pd == 0 && mj < mtr2[0] && max[jr][dum] > mj) return atout_plus_haut();
                if (pd == 0 && mj < mtr2[0] && max[jr][dev] > mj) return atout_plus_haut();
            }
            if (dumDeux && max[jr][dev] < poub && pd == 0 && mj < mtr2[0]) return atout_plus_haut();
            // The same no-help positions with the Petit judged defendable, or with a high top
            // trump: the Excuse buys time, or the lowest trump goes. Hands matching neither
            // continue to the rules below.
            if (g23 || g24 || (dumDeux && max[jr][dev] < poub)) {
                if (pd == 1 && apissedu[jr] > 0 && excuse) return joue(1);
                if (pd == 1 && nb_fois_maitre > 0 && excuse) return joue(1);
                if (mj >= mtr2[0]) return atout_plus_bas();
            }
            if (excuse && cb == 1 && ntour[0] == 1
                && ((crt == 2 && p[2] > 15) || (crt == 3 && mj <= 12) || (crt == 3 && n > 4)))
                return joue(1);  // 26
            // The trick must be within two of mtr3[0] or above it: with mtr3[0] at 17, a trick
            // trump of 15 is enough.
            if (poub >= mtr3[0] - 2) {  // 27, the close trumps
                const bool proches = (dufUn && ntour[0] > 1 && max[jr][dum] < mtr2[0] && max[jr][dev] < mtr2[0])
                                     || (dumDeux && ntour[0] > 1 && max[jr][dev] < mtr2[0])
                                     || (dufUn && ntour[0] > 2 && max[jr][dum] == mtr3[0] && max[jr][dev] <= mtr3[0])
                                     || (dufUn && ntour[0] > 2 && max[jr][dev] == mtr3[0] && max[jr][dum] <= mtr3[0])
                                     || (dumDeux && ntour[0] > 2 && max[jr][dev] == mtr3[0])
                                     || (dufUn && max[jr][dum] <= mtr2[0] && max[jr][dev] <= mtr2[0] && mtr3[0] < poub)
                                     || (dumDeux && max[jr][dev] <= mtr2[0] && mtr3[0] < poub);
                if (proches) return atout_plus_bas();
            }
            if ((dufUn && mtr3[0] <= poub && maitre[0] > 19
                 && ((entdev == 1 && entdum == 1) || (entdev == 1 && max[jr][dum] < poub)
                     || (entdum == 1 && max[jr][dev] < poub)))
                || (dumDeux && mtr3[0] <= poub && maitre[0] > 19 && entdev == 1)
                || (jr == duf && crt == 2 && mtr3[0] <= poub))
                return atout_plus_bas();  // 28
            // n leaves the Excuse out, so poub2 makes up for it: 4 trumps are needed without the
            // Excuse and 3 with it, four cards either way.
            poub2 = excuse ? 1 : 0;
            if ((dufUn || dumDeux) && ntour[0] == 1 && n > 3 - poub2 && p[1] > 18) {  // 29
                if (pd == 1) return atout_plus_bas();
                if (pd == 0) return atout_plus_haut();
            }
            if (jr == dum && excusesuratout == duf) return atout_plus_bas();
            if (n <= 4 && ntour[0] == 1 && mtr2[0] > poub
                && ((jr == duf && crt <= 2 && max[jr][dum] > poub) || (dufUn && max[jr][dev] > poub)
                    || (dumDeux && max[jr][dev] > poub)))
                return atoutdef_petit();  // 31
            if (crt == 3) {
                if (pd == 0) return hautOuBas();
                if (pd == 1 && excuse && (apissedu[jr] > 0 || nb_fois_maitre > 0)) return joue(1);
                return atout_plus_bas();
            }
            if (gmaitre[0] == prn) return hautOuBas();  // 33
            if (jr == duf && max[jr][dum] < poub && max[jr][dev] < poub) return hautOuBas();
            if (jr == dum && max[jr][dev] < poub) return hautOuBas();
            // The Petit itself is played, from slot 1, or from slot 2 when another card, the
            // Excuse, comes before it.
            if (maitretire == 1 && a(1) == PETIT && crt <= 2) return joue(1);  // 36
            if (maitretire == 1 && a(2) == PETIT && crt <= 2) return joue(2);
            if (pd == 1 && poub > 16) return atout_plus_bas();
            if (pd == 1 && mtr3[0] <= poub) return atout_plus_bas();
            if (ntour[0] == 1 && nbi[0][jr] > 5 && mj > 15) return atout_plus_bas();
            return atoutdef_petit();  // 41
        }
    }

    // This is reached without the Petit, or with it when posedef is not 1, since the block above
    // returns in every other case.
    if (cnp == 0 && pj == 1) {
        // n > 0 protects the division. With nbat 9 and 3 trumps, 120 / 3 = 40 just passes, an
        // equality that the strict test of rule 11 refuses; 2 trumps give 60 and fail.
        if (excuse && n > 0 && 10 * (21 - nbat) / n <= 40 && ntour[0] > 1 && declic) return joue(1);  // 42
        if (excuse && tient(*this, maitre[0]) && ntour[0] > 1) return joue(1);
        if (bip[dum] == 1 && bip[dev] == 1 && jr == duf && mf != jr && posedef == 0) {  // 44
            const int haut = a(fenteHaute(*this, 1));
            if (haut == maitre[0] || haut == mtr2[0]) {
                const int de = der_entame;
                // The range test must come first because `de` indexes the arrays that follow it.
                const bool garde = de >= PIQUE && de <= CARREAU && ten[de] != 0 && ten[de] != jr && ntour[de] <= 5
                                   && nb[de][jr] == 0 && bp == 1;
                if (!garde) return atout_plus_bas();
            }
            // One suit is enough: opened by the taker, who is not believed void in it, while the
            // engine and at least one of dum and dev are. The highest trump then goes.
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (ent[s] == prn && cpe[jr][prn][s] == 0 && cpe[jr][jr][s] == 1
                    && (cpe[jr][dum][s] == 1 || cpe[jr][dev][s] == 1))
                    return atout_plus_haut();
            return atout_plus_bas();
        }
        return atout_plus_bas();  // 45
    }

    // This follows up the mark left by atoutdef_second_haut, in the second trump round and before
    // the taker plays.
    if (pj == 0 && cnp == 0 && aj[jr] == 1 && ntour[0] == 2 && bip[jr] == 0) {  // 46
        if (a(1) >= 2 && a(1) <= VINGT_ET_UN && a(1) < ref_aj[jr]) return atoutdef_petit();
        if (excuse) return joue(1);
        return atout_plus_haut();
    }
    if (pj == 0 && cnp != 0 && roi[cnp] == 1 && maitre[cnp] == roiDe(cnp) && petit && posedef == 1)
        return atoutdef_petit();
    if (pj == 0 && cnp != 0 && cpe[jr][prn][cnp] == 0 && ntour[cnp] <= 2 && petit && posedef == 1)
        return atoutdef_petit();  // 48
    if (nbce[jr] <= 1 && posedef == 1) {  // 49
        // Trumps outside the hand, compared with the engine's own. With nbat 13 and n 4 there are
        // 4, so the Excuse is given under the `dehors <= n` row.
        const int dehors = 21 - nbat - n;
        if (excuse && petit && cb == 1) return joue(1);
        if (nbce[jr] == 0 && excuse && petit && dehors <= n + 1) return joue(1);
        if (excuse && petit && dehors <= n) return joue(1);
        if (petit) return atout_plus_haut();
    }
    const int de = der_entame;
    // With two trumps and no Excuse, slot 2 holds the top one. It goes when a partner who still
    // has trumps is believed to hold a higher one; the range test on `de` guards the indexing.
    if (n == 2 && !excuse && de >= PIQUE && de <= CARREAU && nb[de][jr] == 0 && mj != maitre[0] && tot[de] <= 11
        && ((jr == duf && cpe[jr][dum][0] == 0 && a(2) < max[jr][dum])
            || (jr == duf && cpe[jr][dev][0] == 0 && a(2) < max[jr][dev])
            || (jr == dum && cpe[jr][dev][0] == 0 && a(2) < max[jr][dev])))
        return atout_plus_haut();  // 50
    return atout_plus_bas();
}

}  // namespace velmorin64
