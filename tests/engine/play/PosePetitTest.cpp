// The taker's Petit flags, on replayed situations: the taker (seat 1, the engine) must trump
// dev's spade lead at the first trick. Values the short history cannot produce (the count of
// trumps played, a defender known out of trumps, the losers' count) are set after the replay.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

Moteur &preneur(Rejouee &r, const std::vector<int> &main)
{
    r.premier(DEV).main(main).joues({pique(3)});
    return r.rejoue();
}

TEST(PosePetit, WithoutThePetitNothingIsSet)
{
    Rejouee r(PRN, PRN);
    Moteur &e = preneur(r, {2, 3, 4, 21});
    e.posepetit();
    EXPECT_EQ(0, e.pose);
    EXPECT_EQ(0, e.imperatif);
    EXPECT_EQ(0, e.var);
}

TEST(PosePetit, CodesTheTopTrumpsHeld)
{
    struct CasVar {
        std::vector<int> main;
        int attendu;
    };
    for (const CasVar &c : std::vector<CasVar>{{{1, 19, 20, 21}, 12},
                                               {{1, 20, 21}, 8},
                                               {{1, 19, 21}, 6},
                                               {{1, 21}, 4},
                                               {{1, 19, 20}, 3},
                                               {{1, 20}, 2},
                                               {{1, 19}, 0}}) {
        Rejouee r(PRN, PRN);
        Moteur &e = preneur(r, c.main);
        e.posepetit();
        EXPECT_EQ(c.attendu, e.var) << c.main.back();
    }
}

// Section A: one defender known out of trumps; half of the trumps out, rounded up from 3 to
// 13 only. With a losers' count that makes the release certain, the estimate stays in poub2.
TEST(PosePetit, HalvesTheTrumpsOutForAnOutOfTrumpsDefender)
{
    struct CasMoitie {
        int dehors, moitie;
    };
    for (const CasMoitie &c : std::vector<CasMoitie>{{13, 7}, {12, 6}, {14, 7}, {15, 7}, {1, 0}, {3, 2}}) {
        Rejouee r(PRN, PRN);
        Moteur &e = preneur(r, {1, 2, 3});
        e.nbat = 18 - c.dehors;  // the taker holds three: 21 - nbat - 3 are out
        e.nbce[PRN] = 1;
        e.cpe[PRN][DUF][0] = 1;
        e.nbfausse = 30;
        e.posepetit();
        EXPECT_EQ(c.moitie, e.poub2) << c.dehors;
        EXPECT_EQ(1, e.pose) << c.dehors;
    }
}

TEST(PosePetit, ImmediateReleaseAndTheClosingRules)
{
    struct CasPose {
        const char *nom;
        std::vector<int> main;
        std::function<void(Moteur &)> ajuste;
        int pose, imperatif;
    };
    const std::vector<CasPose> cas = {
        // Fourteen trumps out: released at once, urgently without the Excuse. (Side cards in
        // two suits: a hand whose side cards are all of one long suit is urgent by itself.)
        {"fourteen_out_urgent", {1, 2, 3, 4, 5, 6, 7, coeur(1), coeur(2), coeur(3), coeur(4), coeur(5)}, nullptr,
         1, 1},
        {"fourteen_out_with_excuse_not_urgent",
         {0, 1, 2, 3, 4, 5, 6, 7, coeur(1), coeur(2), coeur(3), coeur(4), coeur(5)}, nullptr, 1, 0},
        // Every trump still out is the taker's.
        {"no_trump_out", {1, 2, 3, 4, 5, 6, 7}, [](Moteur &e) { e.nbat = 14; }, 0, 0},
        {"defence_nearly_out_of_cards", {1, 2, 3}, [](Moteur &e) { e.fer[PRN] = 2; }, 1, 1},
    };
    for (const CasPose &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r(PRN, PRN);
        Moteur &e = preneur(r, c.main);
        if (c.ajuste) c.ajuste(e);
        e.posepetit();
        EXPECT_EQ(c.pose, e.pose);
        EXPECT_EQ(c.imperatif, e.imperatif);
    }
}

// B8: dev ruffed spades once and may still hold trumps; dum, out of trumps, is void in the suit
// of the taker's last lead and dev is not: urgent. Before the taker's first lead no suit names
// his last lead, and the urgency test fails.
TEST(PosePetit, RuffScanUrgencyNeedsTheTakersLastLead)
{
    for (const int derniere : {COEUR, AUCUNE}) {
        Rejouee r(PRN, PRN);
        Moteur &e = preneur(r, {1, 2, 3, 4, 5, 6, 7});
        e.nbat = 4;  // ten trumps out
        e.nbce[PRN] = 2;
        e.coupprn = 0;
        e.nbfausse = 2;
        e.acoupe[DEV][PIQUE] = 1;
        e.cpe[PRN][DUM][0] = 1;
        e.cpe[PRN][DUM][COEUR] = 1;
        e.der_entame = derniere;
        e.posepetit();
        EXPECT_EQ(1, e.pose) << derniere;
        EXPECT_EQ(derniere == COEUR ? 1 : 0, e.imperatif) << derniere;
    }
}

}  // namespace
