// A defender's trump play, its shared steps and the defender's Petit flag, on replayed
// situations. The taker sits in seat 1 (duf 2, dum 3, dev 4) and the contract is a garde sans.
// Where a rule reads a deduction that a short history cannot make (a void, a bound, the strong
// hand), the case sets that value after the replay and says so.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

struct Cas {
    const char *nom;
    int moi, premier;
    std::vector<int> main, joues;
    std::function<void(Moteur &)> ajuste;  // what the replay cannot deduce, set afterwards
    int attendu;
};

void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

// The play decision's set-up, the adjustments, then the trump play.
int joue(const Cas &c, Rejouee &r)
{
    r.premier(c.premier).main(c.main).joues(c.joues);
    Moteur &e = r.rejoue();
    e.mainforte();
    e.posedefense();
    if (c.ajuste) c.ajuste(e);
    e.atoutdef();
    return e.cx;
}

class Regles : public ::testing::TestWithParam<Cas> {};

TEST_P(Regles, ChooseTheTrump)
{
    const Cas &c = GetParam();
    Rejouee r(c.moi, PRN);
    const int carte = joue(c, r);
    EXPECT_EQ(c.attendu, carte);
    // The card left the hand.
    for (int k = 1; k <= 18 - r->pli; ++k) EXPECT_NE(carte, r->az[c.moi][k]);
}

// dum second to duf's spade lead, the taker known void in spades and about to ruff; the engine
// is the strong defender and neither the Petit's holder nor past its top trump.
void taker_ruffs_after(Moteur &e)
{
    e.cpe[DUM][PRN][PIQUE] = 1;
    e.mf = DUM;
    e.bip[DUM] = 0;
    e.max[DUM][PRN] = 21;
    e.aj[DUM] = 0;
}

// The taker played the 21 on dum's trump lead before leading a trick himself.
void master_from_taker(Moteur &e)
{
    e.mf = DUF;
    e.fer[DUF] = 0;
    e.nbce[DUF] = 0;
}

// Three trump tricks led and won by the taker (19, 20, then the 21 now); duf has no trump
// above them. The strong hand is dum's, so that the master-trump rules of the Excuse pass.
void three_trump_leads(Moteur &e)
{
    e.fer[DUF] = 0;
    e.mf = DUM;
    e.bip[DUM] = 0;
}

std::vector<Cas> cas()
{
    const std::vector<int> deuxAtouts = {19, 5, 7, 8, 20, 6, 9, 10};
    auto apres = [&](std::vector<int> v) {
        std::vector<int> r = deuxAtouts;
        r.insert(r.end(), v.begin(), v.end());
        return r;
    };
    return {
        // The first ruff, the taker still to play.
        {"taker_out_of_trumps_lowest_above_petit", DUM, 2, {1, 6, 14}, {pique(5)},
         [](Moteur &e) { e.cpe[DUM][PRN][0] = 1; }, 6},
        {"rule31_two_touching_below_top", DUM, 2, {9, 10, 18}, {pique(5)}, taker_ruffs_after, 9},
        {"rule31_gap_below_top", DUM, 2, {7, 10, 18}, {pique(5)}, taker_ruffs_after, 10},
        {"rule31_two_trumps", DUM, 2, {6, 15}, {pique(5)}, taker_ruffs_after, 6},

        // The taker has played the master trump (dum 5, dev 6, taker 21).
        {"h11_taker_has_not_led_excuse", DUF, 3, {0, 4, 9}, {5, 6, 21}, master_from_taker, 0},
        {"h11_to_h15_guarded_last_lead_lowest_trump", DUF, 3, {0, 4, 9}, {5, 6, 21},
         [](Moteur &e) {
             master_from_taker(e);
             e.der_entame = PIQUE;
             e.ten[PIQUE] = DUM;
         },
         4},

        // A trump lead, the taker still to play: dev third over duf's 2 and dum's 19.
        {"rule14_last_lead_trumps_excuse", DEV, 2, {0, 3, 20}, {2, 19},
         [](Moteur &e) { e.der_entame = ATOUT; }, 0},
        {"rules12_14_fail_before_takers_lead", DEV, 2, {0, 3, 20}, {2, 19}, nullptr, 20},
        // dum second over duf's 6: the trump after the lowest over-trump is not its neighbour.
        {"rule24_next_trump_apart", DUM, 2, {4, 9, 14}, {6}, [](Moteur &e) { e.bip[DUM] = 0; }, 14},
        {"rule24_next_trump_touching", DUM, 2, {4, 9, 10}, {6}, [](Moteur &e) { e.bip[DUM] = 0; }, 9},

        // A trump lead the taker has played to: duf led the 3 and the taker won with the 19 (or
        // the 17), then led the 10. Unplayed 21, 20, 18: sum 59; 21, 20, 19: 60.
        {"row11_7_sum_59_over_trumps", DUF, 2, {0, 2, 3, 20}, {3, 4, 5, 19, 10},
         [](Moteur &e) {
             e.bip[DUM] = 0;
             e.petit_anno = e.petit_anno2 = 0;
         },
         20},
        {"row11_7_sum_60_excuse", DUF, 2, {0, 2, 3, 20}, {3, 4, 5, 17, 10},
         [](Moteur &e) {
             e.bip[DUM] = 0;
             e.petit_anno = e.petit_anno2 = 0;
         },
         0},

        // No trump above the taker's 21: 10 x (21 - trumps played) / trumps, integer division.
        {"rule42_three_trumps_nine_played", DUF, 1, {0, 2, 3, 4, 5, 6}, apres({21}), three_trump_leads, 0},
        {"rule42_two_trumps_thirteen_played", DUF, 1, {0, 2, 3, 4, 5, 6}, apres({18, 4, 11, 12, 21}),
         three_trump_leads, 0},
        {"rule42_two_trumps_twelve_played", DUF, 1, {0, 2, 3, 4, 5, 6}, apres({18, 4, 11, pique(14), 21}),
         three_trump_leads, 2},

        // A side suit ruffed: the taker led a spade, duf ruffed, dum gave the Petit.
        {"parity_odd_trumps_below_over_ruff", DEV, 1, {3, 5, 8, 9}, {pique(3), 7, 1}, nullptr, 9},
        // Read as a loop of its own, the parity rule would under-trump with the 3.
        {"parity_even_trump_below_lowest_over_ruff", DEV, 1, {2, 3, 10, 11}, {pique(3), 9, 1}, nullptr, 10},
        {"rule2_duf_over_ruffs_taker", DUF, 4, {12, 17}, {pique(3), 9},
         [](Moteur &e) { e.cpe[DUF][PRN][PIQUE] = 1; }, 12},
    };
}

INSTANTIATE_TEST_SUITE_P(AtoutDefense, Regles, ::testing::ValuesIn(cas()),
                         [](const ::testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });

TEST(AtoutDefense, RecordsThePlanToOverRuffTheTaker)
{
    const Cas c = cas().back();
    Rejouee r(c.moi, PRN);
    joue(c, r);
    EXPECT_EQ(DUF, r->surc[PIQUE]);
}

// ---- The shared steps, on duf second to the taker's spade lead -------------------------------

struct Etape {
    const char *nom;
    std::vector<int> main;
    bool preneurSansAtout;
    bool (Moteur::*etape)();
    int attendu;
};

bool second(Moteur &e) { return e.atout_second(); }

TEST(AtoutDefense, SharedSteps)
{
    const std::vector<Etape> etapes = {
        {"second_below_top", {3, 8, 12, 17}, false, nullptr, 12},
        {"second_below_top_with_petit", {1, 4, 9, 20}, false, nullptr, 9},
        // With nothing below its top trump, atout_second hands over to excuse_ou_petit and back
        // once, then plays the lowest trump instead of looping.
        {"second_hand_overs_end_on_lowest_trump", {12}, false, nullptr, 12},
        {"lowest_above_petit", {1, 6, 14}, false, &Moteur::atout_plus_bas, 6},
        {"highest_only_petit_and_excuse", {0, 1}, false, &Moteur::atout_plus_haut, 0},
        {"lowest_only_petit", {1}, false, &Moteur::atout_plus_bas, 1},
        {"petit_step_keeps_lowest_against_trumpless_taker", {0, 1, 5}, true, &Moteur::atoutdef_petit, 5},
        {"petit_step_excuse_and_petit_trumpless_taker", {0, 1}, true, &Moteur::atoutdef_petit, 0},
        {"petit_step_releases_petit", {0, 1}, false, &Moteur::atoutdef_petit, 1},
        {"petit_step_lowest_trump_without_petit", {7, 15}, false, &Moteur::atoutdef_petit, 7},
    };
    for (const Etape &t : etapes) {
        SCOPED_TRACE(t.nom);
        Rejouee r(DUF, PRN);
        r.main(t.main).joues({pique(3)});
        Moteur &e = r.rejoue();
        e.cpe[DUF][PRN][0] = t.preneurSansAtout ? 1 : 0;
        if (t.etape)
            (e.*t.etape)();
        else
            second(e);
        EXPECT_EQ(t.attendu, e.cx);
        for (int k = 1; k <= 18 - e.pli; ++k) EXPECT_NE(t.attendu, e.az[DUF][k]);
    }
}

// ---- The defender's Petit flag -------------------------------------------------------------

TEST(PoseDefense, ReadsTheExcuseAsPlayedBeforeAnyCard)
{
    // At the deal's first lead tc[1] is still the reset's 0, which reads as the Excuse played.
    Rejouee avant(DUF, PRN);
    avant.premier(DUF).main({1, 5, 9});
    Moteur &e = avant.rejoue();
    e.posedefense();
    EXPECT_EQ(1, e.xcu);

    Rejouee apres(DUF, PRN);
    apres.main({1, 5, 9}).joues({pique(3)});
    Moteur &f = apres.rejoue();
    f.posedefense();
    EXPECT_EQ(0, f.xcu);
}

TEST(PoseDefense, ClearingRulesAndTheHandfulOverride)
{
    struct CasPose {
        const char *nom;
        std::vector<int> main;
        std::vector<int> poignee;  // the taker's, shown
        std::function<void(Moteur &)> ajuste;
        int attendu;
    };
    const std::vector<int> poignee = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<CasPose> cas = {
        {"petit_held_may_release", {1, 12, 13}, {}, nullptr, 1},
        {"taker_out_of_trumps_keeps_it", {1, 12, 13}, {}, [](Moteur &e) { e.cpe[DUF][PRN][0] = 1; }, 0},
        // Five trumps against two out (R = 22 - 15 - 0 - 5): rule 2.
        {"many_trumps_against_few_out", {1, 12, 13, 14, 15}, {}, [](Moteur &e) { e.nbat = 15; }, 0},
        {"without_petit_keeps_nothing", {11, 12, 13, 14, 15}, {}, nullptr, 0},
        // The taker's handful held the Excuse and three of its trumps are still out.
        {"handful_five_trumps_override", {11, 12, 13, 14, 15}, poignee, [](Moteur &e) { e.nbpoi = 3; }, 1},
        {"handful_six_trumps_rules_stand", {11, 12, 13, 14, 15, 16}, poignee, [](Moteur &e) { e.nbpoi = 3; }, 0},
    };
    for (const CasPose &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r(DUF, PRN);
        r.main(c.main).joues({pique(3)});
        if (!c.poignee.empty()) r.poignee(PRN, c.poignee);
        Moteur &e = r.rejoue();
        if (c.ajuste) c.ajuste(e);
        e.posedefense();
        EXPECT_EQ(c.attendu, e.posedef);
    }
}

}  // namespace
