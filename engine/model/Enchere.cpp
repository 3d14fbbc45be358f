// The bid: two scores over the 18 cards, reconciled, then held to the best bid so far and
// to the forced minimum. Works in row 1 of the hands, as seat 1.
#include <cassert>

#include "model/Exports.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Thresholds of the second-pass level: 4 above t[0]; 4 above t[1] with a non-negative
// outlook; 3 above t[2]; 3 above t[3] with a non-negative outlook.
struct Seuils {
    int t[4];
};

}  // namespace

// Expects 18 distinct card codes and both bids in 0..4, which the export below checks first. It
// returns 0 for a pass or a contract 1..4, so a pass can come out only when minimum is 0. It
// writes to row 1 and to the shared scratch fields, so two calls must not overlap on one engine.
int Moteur::enchere(const int *jeu, int meilleure, int minimum)
{
    // ---- Set-up ---------------------------------------------------------------------
    jr = 1;
    for (f = 1; f <= 18; ++f) az[1][f] = jeu[f - 1];
    // Ascending order is a precondition for everything below: the Excuse and the trumps come
    // before the side suits, and honours of one suit held together sit in neighbouring slots.
    trierCroissant(&az[1][1], 18);
    // Sentinels on both sides of the hand let the tests on slots f - 1 and f + 1 run at either end
    // without a bounds check.
    az[1][0] = AVANT_MAIN;
    az[1][19] = AUCUNE;
    cp = poub1 = poub2 = poub3 = gh = i = i1 = seul = b = bout = 0;
    for (int s = ATOUT; s <= COUL_EXCUSE; ++s) nb[s][1] = 0;
    for (f = 1; f <= 18; ++f) {
        z = az[1][f];
        // sub1900 takes its card through z and leaves the suit in nct, so z must be set just
        // before each call.
        sub1900();
        assert(nct >= ATOUT && nct <= COUL_EXCUSE);
        nb[nct][1] += 1;
    }

    const int *const c = az[1];  // c[k]: the card in slot k
    const bool excuse = c[1] == EXCUSE;
    const bool petit = c[1] == PETIT || (excuse && c[2] == PETIT);
    auto L = [this](int s) { return nb[s][1]; };

    // ---- First pass -----------------------------------------------------------------
    for (f = 1; f <= 18; ++f) {
        // Trump points go to i1 and side-suit points to i, because later corrections test trump
        // strength alone. The Excuse adds points and an oudler but does not count in b, the trump
        // total.
        const int x = c[f];
        if (x >= 2 && x <= 9) {
            i1 += 1;
            b += 1;
        } else if (x >= 10 && x <= 15) {
            i1 += 2;
            b += 1;
            poub3 = 1;
        } else if (x >= 16 && x <= 18) {
            i1 += 5;
            b += 1;
            poub2 = 1;
        } else if (x == 19 || x == 20) {
            i1 += 6;
            b += 1;
            poub2 = 1;
        } else if (x == PETIT) {
            i1 += 7;
            b += 1;
            bout += 1;
        } else if (x == VINGT_ET_UN) {
            i1 += 12;
            b += 1;
            bout += 1;
            poub1 = 1;
        } else if (x == EXCUSE) {
            i1 += 9;
            bout += 1;
        } else {
            z = x;
            sub1900();
            const int s = nct;
            // Since the sort puts every oudler ahead of the side suits, bout is already final when
            // a king is tested. King and queen alone in a suit, with two oudlers, give 3 for the
            // queen, then 7 + 2 + 2 for the king: 14.
            if (x == roiDe(s)) {
                i += 7;
                gh += 1;
                const bool dame = c[f - 1] == dameDe(s);
                if (dame && L(s) <= 6) i += 2;
                if (dame && L(s) == 2 && bout >= 2) i += 2;
                if (L(s) == 1 && bout >= 2) i += 4;
                // Here the knight lies directly under the king, so the queen is absent. The -2
                // cancels the +2 that the knight added to seul one slot earlier; a knight with no
                // such support keeps its +2.
                if (c[f - 1] == cavalierDe(s)) seul -= 2;
            } else if (x == dameDe(s)) {
                i += 3;
                const bool cavalier = c[f - 1] == cavalierDe(s);
                const bool roi = c[f + 1] == roiDe(s);
                if (cavalier && !roi && L(s) <= 4) {
                    i += 2;
                    seul -= 2;
                }
                if (cavalier && roi) {
                    i += 1;
                    seul -= 2;
                }
            } else if (x == cavalierDe(s)) {
                i += 2;
                seul += 2;
            } else if (x == valetDe(s)) {
                i += 1;
                seul += 1;
            }
        }
    }
    i += i1;

    const int T = b;
    // O is not const because the second pass reloads it from bout after a correction; T and K hold
    // for both passes.
    int O = bout;
    const int K = gh;

    // Suit lengths.
    for (int s = PIQUE; s <= CARREAU; ++s) {
        // These bonuses add up: a void with three oudlers, six trumps and a king earns 5 + 7 = 12,
        // and a second void earns as much again.
        if (L(s) == 0 && O == 3) i += 5;
        if (L(s) == 0 && T >= 6 && O == 2 && K >= 2) i += 7;
        if (L(s) == 0 && T >= 6 && O == 3 && K >= 1) i += 7;
        if (L(s) >= 6 && T >= 6 && O >= 2) i += 8;
        if (L(s) == 5 && T >= 8 && O >= 2) i += 4;
        if (L(s) == 5 && (T == 6 || T == 7) && O >= 2) i += 3;
    }

    // General corrections.
    if (poub2 == 0 && (O <= 2 || K == 0)) i -= 5;
    if (poub3 == 0 && poub2 == 0 && poub1 == 0) i -= 7;
    // The size of the penalty depends on the score after the two corrections above, so the order
    // matters: 60 loses 16, while 61 loses 9.
    if (K == 0) i -= i <= 60 ? 16 : 9;
    if (T <= 4) i -= 150;

    if (excuse) {
        // Gives back most of the 150 just taken for four trumps or fewer when the two oudlers are
        // the Excuse and the 21, a net loss of 15.
        if (T == 4 && O == 2 && !petit) i += 135;
        if (T == 5 && petit) i -= 6;
        if (T == 6 && O == 1) i -= 7;
        if (T >= 7 && O == 1) i += 8;
        if (T == 7 && O == 2) {
            i += 5;
            if (i1 > 44) i += 5;
        }
        if (T == 8 && O == 2) {
            i += 8;
            // Lifting a middling score to 38 just clears the "i > 37 with two oudlers" test for
            // level 1 further down. It must follow the +8, since the range is tested on the raised
            // score.
            if (i > 19 && i <= 38 && poub1 == 1) i = 38;
            if (i > 19 && i <= 38 && poub2 == 1 && i1 > 31) i = 38;
            if (i > 21 && i <= 38 && poub3 == 1 && i1 > 27) i = 38;
        }
        if (T == 8 && O == 2 && i1 > 44) i += 5;
    } else {
        if (T == 5 && petit && O == 1) i -= 150;
        if (T <= 6 && O == 0) i -= 200;
        if (T == 5) i -= 10;
        // Six trumps with the Petit as sole oudler lose 13 here, then 10 and 8 in the next block,
        // 31 in all.
        if (T == 6 && petit && O == 1) i -= 13;
        if (T == 6) {
            i -= 10;
            if (O == 1) i -= 8;
        }
        if (T == 7 && O == 1) i -= 4;
        if (T == 7 && O == 2 && i > 55 && i <= 63 && i1 > 35) i += 8;
        if (T == 8 && O == 2) i += 10;
        if (T == 8 && O == 1) i += 8;
        if (T >= 9 && O == 1) i += 10;
        if (O == 0 && T <= 7) i -= 200;
    }

    // Oudlers with trump length.
    if (T >= 9 && O >= 2) i += 14 + K;
    if (T == 6 && O == 3) i += 10 + K;
    if (T == 7 && O == 3) i += 16 + K;
    if (T == 8 && O == 3) i += 20 + K;
    if (T >= 9 && O == 3) i += 5 + K;

    // First-pass level.
    bool courte = false;  // some suit of at most one card
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (L(s) <= 1) courte = true;
    const int atoutsEtExcuse = T + (excuse ? 1 : 0);
    if (i > 37 && O >= 2) cp = 1;
    if (i > 42 && T >= 7 && O >= 1) cp = 1;
    // Later tests override earlier ones, so their order is part of the rule: a score above 51
    // without an oudler is brought back from 2 to 1.
    if (i > 48) cp = 2;
    if (i > 51 && O == 0) cp = 1;
    // A negative seul raises the score and a positive one lowers it. The tests below read the
    // adjusted value, so a score of 64 with seul at 2 no longer reaches level 3.
    if (i > 63) i -= seul;
    if (i > 63 && i <= 66 && (O <= 1 || (K <= 1 && O <= 2))) {
        i -= 10;
        cp = 2;
    }
    if (i > 63 && (!petit || courte || atoutsEtExcuse >= 10)) cp = 3;
    // Makes level 4 harder with at most one king: a score of 75 or 76 drops to 65 or 66 and fails
    // the next test, while 77 is untouched.
    if (i <= 76 && K <= 1 && (cp == 2 || cp == 3)) i -= 10;
    if (i > 74 && (!petit || courte || atoutsEtExcuse >= 10 || (i > 80 && T >= 7))) cp = 4;

    // ---- Second pass ----------------------------------------------------------------
    i = 0;
    // The second score starts from nothing and keeps its own level, leaving cp with the first
    // pass's answer for the decision. perspective is a separate outlook that settles borderline
    // scores.
    cp2 = 0;
    perspective = 0;

    // Honour combinations.
    for (int s = PIQUE; s <= CARREAU; ++s) {
        // Honours are looked up over the whole hand here, not by neighbouring slots. King, queen
        // and knight in a three-card suit beside eight trumps give 6 + 5 + 4 = 15.
        bool roi = false, dame = false, cavalier = false;
        for (int k = 1; k <= 18; ++k) {
            roi = roi || c[k] == roiDe(s);
            dame = dame || c[k] == dameDe(s);
            cavalier = cavalier || c[k] == cavalierDe(s);
        }
        const int n = L(s);
        if (roi) i += 6;
        if (roi && dame && n >= 3 && n <= 5) i += 5;
        if (roi && dame && n >= 6) {
            i += 5;
            perspective -= 3;
        }
        if (roi && dame && n == 2) {
            i += 5;
            perspective += 2;
        }
        if (roi && dame && cavalier && (n == 3 || n == 4) && (T >= 9 || (T == 8 && n == 3))) i += 4;
        if (roi && dame && cavalier && n == 5 && T >= 9) {
            i += 4;
            perspective -= 2;
        }
        if (!roi && dame && cavalier && n >= 2 && n <= 4) i += 4;
        if (!roi && dame && cavalier && n == 5) {
            i += 4;
            perspective -= 2;
        }
    }

    // Short-suit bonus: with the Petit the first short suit weighs more.
    poub2 = 0;
    bool premiere = true;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (L(s) > 1) continue;
        // "First" follows suit order, not length. With the Petit, a void followed by a singleton
        // gives 10 + 4 = 14, but the same suits in reverse order give 8 + 6, also 14.
        if (petit && premiere)
            poub2 += L(s) == 0 ? 10 : 8;
        else
            poub2 += L(s) == 0 ? 6 : 4;
        premiere = false;
    }
    i += poub2;

    // Shape code: 0 none, 5 one singleton, 10 one void, 15 two short suits, 20 two voids.
    poub2 = 0;
    int courtes = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (L(s) > 1) continue;
        // Only the first two short suits shape the code; a third leaves it as it is. A void and a
        // singleton give 15 in either order.
        ++courtes;
        if (courtes == 1)
            poub2 = L(s) == 0 ? 10 : 5;
        else if (courtes == 2)
            poub2 = poub2 == 10 && L(s) == 0 ? 20 : 15;
    }
    const int forme = poub2;

    // Shape corrections.
    if (forme == 0 && petit) bout -= 1;
    // Without a short suit the Petit no longer counts as an oudler when thresholds are chosen.
    // Petit and 21 are then judged as one oudler, although petit itself stays true.
    O = bout;
    if (forme == 0) perspective -= 2;
    const int t = T + (excuse ? 1 : 0);
    // The three tests accumulate: five trumps or fewer, counting the Excuse, cost 3, six cost 2
    // and seven cost 1.
    if (t <= 5) perspective -= 1;
    if (t <= 6) perspective -= 1;
    if (t <= 7) perspective -= 1;
    if (forme == 5) {
        if (!excuse && T <= 6) i -= 2;
        if (excuse && T <= 5) i -= 2;
    }
    if (forme == 15 || forme == 20) {
        if (excuse) {
            if (T <= 5) i -= 4;
            if (T == 6) i -= 2;
        } else {
            if (T <= 6) i -= 4;
            if (T == 7) i -= 2;
        }
    }
    // Eight trumps, the Excuse and one void give 80 + 10 - 10 = 80, hence +2; with no short suit
    // the result is 90, hence +4.
    const int q = 10 * T + (excuse ? 10 : 0) - forme;
    if (q > 76) i += 2;
    if (q > 86) i += 2;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (L(s) == 1) {
            for (int k = 1; k <= 18; ++k)
                if (c[k] == dameDe(s)) perspective -= 2;
        }

    // Top trumps: patterns read downward from slot f (slot 0 holds -2, no card).
    for (f = 4; f <= 18; ++f) {
        // Starting at slot 4 keeps c[f - 4] inside the row. A run can score at two slots: trumps
        // 16 to 21 earn 14 at the 21 and 6 more at the 20, through the else branch.
        const int c0 = c[f], c1 = c[f - 1], c2 = c[f - 2], c3 = c[f - 3], c4 = c[f - 4];
        if (c0 == 21) {
            if (c1 == 20 && c2 == 19 && c3 == 18 && c4 > 15) {
                i += 14;
                perspective += 3;
            }
            if (c1 == 20 && c2 == 19 && c3 == 18 && c4 <= 15) {
                i += 12;
                perspective += 2;
            }
            if (c1 == 20 && c2 == 19 && c3 == 17) {
                i += 12;
                perspective += 1;
            }
            if (c1 == 20 && c2 == 19 && c3 <= 16) {
                i += 10;
                perspective += 1;
            }
            if (c1 == 20 && c2 == 18) i += 10;
            if (c1 == 20 && c2 <= 17) i += 8;
            if (c1 != 20) i += 6;
            if (c1 == 19 && c2 == 18 && c3 == 17 && c4 > 14) i += 6;
            if (c1 == 19 && c2 == 18 && c3 == 17 && c4 <= 14) i += 4;
            if (c1 == 19 && c2 == 18 && c3 == 16) i += 4;
            if (c1 == 19 && c2 == 18 && c3 <= 14) i += 2;
            if (c1 == 19 && c2 == 16) i += 2;
            if (c1 == 19 && c2 == 17) i += 2;
        } else {
            if (c1 == 19 && c2 == 18 && c3 == 17 && c4 == 16) i += 6;
            if (c1 == 19 && c2 == 18 && c3 == 17 && c4 != 16) i += 4;
            if (c1 == 19 && c2 == 18 && c3 != 17) i += 2;
        }
    }

    if (excuse) i += 4;

    // Second-pass level.
    const Seuils *seuils = nullptr;
    // The more oudlers, the lower the thresholds. A hand that fits none of the cases below, such
    // as one with no oudler, keeps cp2 at 0.
    static constexpr Seuils trois{{33, 31, 29, 27}};
    static constexpr Seuils deux{{39, 37, 35, 33}};
    static constexpr Seuils deuxExcuse{{40, 38, 36, 34}};
    static constexpr Seuils un{{53, 51, 49, 47}};
    static constexpr Seuils unPetit{{55, 53, 49, 47}};
    if (O == 3)
        seuils = &trois;
    else if (O == 2 && !petit)
        seuils = &deux;
    else if (O == 2 && petit && !excuse && T >= 7)
        seuils = &deux;
    else if (O == 2 && petit && excuse && T >= 6)
        seuils = &deuxExcuse;
    else if (O == 1 && !petit)
        seuils = &un;
    else if (O == 1 && petit && !excuse && T >= 8)
        seuils = &unPetit;
    // With three oudlers, a score of 32 gives level 4 if perspective is at least 0; otherwise it
    // misses 31 but passes 29 and gives level 3.
    if (seuils) {
        if (i > seuils->t[0])
            cp2 = 4;
        else if (i > seuils->t[1] && perspective >= 0)
            cp2 = 4;
        else if (i > seuils->t[2])
            cp2 = 3;
        else if (i > seuils->t[3] && perspective >= 0)
            cp2 = 3;
    }

    // ---- Decision -------------------------------------------------------------------
    if (cp2 == 0 && (cp == 3 || cp == 4) && (i <= 26 || (i <= 28 && perspective < 0))) cp = 2;
    // The second pass can raise the first one's level but never lowers it here; its only veto is
    // the line above, which cuts 3 or 4 down to 2.
    if (cp2 > cp) cp = cp2;
    if (cp <= meilleure) cp = 0;
    // Must come after the comparison with meilleure: a bid just turned into a pass still rises to
    // the forced minimum, even if that does not beat the best bid.
    if (cp <= minimum) cp = minimum;

    // Clears shared scratch for the routines that use it next; cp is left alone and holds the same
    // answer as the return value.
    poub1 = poub2 = poub3 = gh = i = b = bout = 0;
    for (int s = ATOUT; s <= CARREAU; ++s) nb[s][1] = 0;
    return cp;
}

}  // namespace velmorin64

// ---- The export: checks its arguments before the state is touched ------------------------
VELMORIN64_EXPORT int enchere(const int *jeu, int meilleure, int minimum)
{
    // A refused call still answers with a legal level, the minimum clamped to 0..4: 7 gives 4 and
    // -1 gives 0.
    const int refus = minimum < 0 ? 0 : minimum > 4 ? 4 : minimum;
    if (jeu == nullptr || meilleure < 0 || meilleure > 4 || minimum < 0 || minimum > 4)
        return refus;
    unsigned long long vues = 0;  // 78 cards do not fit 64 bits: two words
    unsigned long long vues2 = 0;
    for (int k = 0; k < 18; ++k) {
        const int c = jeu[k];
        // The range test must precede the shift below, which is undefined for a negative count.
        if (c < 0 || c >= velmorin64::NB_CARTES) return refus;
        // Card 70 goes to the second word as bit 6; a bit already set means a duplicate, and the
        // hand is refused.
        unsigned long long &mot = c < 64 ? vues : vues2;
        const unsigned long long bit = 1ULL << (c % 64);
        if (mot & bit) return refus;
        mot |= bit;
    }
    return velmorin64::moteur.enchere(jeu, meilleure, minimum);
}
