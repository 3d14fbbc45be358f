// The taker's trump play. The engine is the taker in seat 1 (duf 2, dum 3, dev 4), a garde sans
// unless a case says otherwise. Its steps and whole decisions run on replayed situations; the
// end-game cashing rules, which need three or four cards left, on laid-out ones. Values a short
// history cannot produce are set after the replay, and the case says which.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "Situation.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

// The taker second to dev's spade lead, at the first trick (even) or the second (odd: dev won
// a heart trick first). The taker holds no spade.
Moteur &secondAPique(Rejouee &r, const std::vector<int> &main, bool pliImpair = false)
{
    r.premier(DEV).main(main);
    if (pliImpair) r.joues({coeur(5), coeur(1), coeur(2), coeur(3)});
    r.joues({pique(3)});
    return r.rejoue();
}

// ---- The run choice and the low-trump choice -------------------------------------------------

TEST(AtoutPreneur, RunChoiceByVariantAndParity)
{
    struct CasSuite {
        const char *nom;
        std::vector<int> main;
        int depuis;  // the trump the choice starts from
        char variante;
        bool pliImpair;
        int attendu;  // the card, 0 for variant D's single trump
    };
    const std::vector<CasSuite> cas = {
        {"three_odd_start_A_odd", {5, 6, 7}, 5, 'A', true, 7},
        {"three_odd_start_A_even", {5, 6, 7}, 5, 'A', false, 5},
        {"three_even_start_A_even", {6, 7, 8}, 6, 'A', false, 7},
        {"three_B_odd", {5, 6, 7}, 5, 'B', true, 6},
        {"three_B_even", {5, 6, 7}, 5, 'B', false, 7},
        {"three_C_odd", {6, 7, 8}, 6, 'C', true, 7},
        {"three_C_even", {6, 7, 8}, 6, 'C', false, 8},
        {"three_D_odd", {5, 6, 7}, 5, 'D', true, 7},
        {"three_D_odd_even_start", {6, 7, 8}, 6, 'D', true, 7},
        {"two_A_odd", {8, 9, 14}, 8, 'A', true, 9},
        {"two_A_even", {8, 9, 14}, 8, 'A', false, 8},
        {"two_C_odd", {8, 9, 14}, 8, 'C', true, 8},
        {"two_C_even", {8, 9, 14}, 8, 'C', false, 9},
        {"two_D", {8, 9, 14}, 8, 'D', false, 9},
        {"single_A", {8, 14}, 14, 'A', true, 14},
        {"single_D_left_to_caller", {8, 14}, 14, 'D', true, 0},
        // The 21 and the ace of spades (code 22) are no run.
        {"twenty_one_no_run_with_ace", {21, pique(1)}, 21, 'A', false, 21},
    };
    for (const CasSuite &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r(PRN, PRN);
        Moteur &e = c.main.back() == pique(1) ? (r.premier(DEV).main(c.main).joues({coeur(5)}), r.rejoue())
                                               : secondAPique(r, c.main, c.pliImpair);
        int k = 0;
        for (int s = 1; s <= 18 - e.pli; ++s)
            if (e.az[PRN][s] == c.depuis) k = s;
        ASSERT_NE(0, k);
        const int choisi = e.atoutprn_suite(k, c.variante);
        EXPECT_EQ(c.attendu, choisi == 0 ? 0 : e.az[PRN][choisi]);
    }
}

TEST(AtoutPreneur, RunChoicePlaysTheDogsTrumpFirst)
{
    for (const bool impair : {false, true}) {
        Rejouee r(PRN, PRN);
        Moteur &e = secondAPique(r, {8, 9, 10}, impair);
        e.atout_ch[1] = 10;  // the 10 came from the dog
        e.atout_ch[2] = AUCUNE;
        e.nbat_chien = 1;
        EXPECT_EQ(10, e.az[PRN][e.atoutprn_suite(1, 'A')]) << impair;
    }
}

TEST(AtoutPreneur, LowTrumpChoice)
{
    struct CasBas {
        const char *nom;
        std::vector<int> main;
        bool petit, pliImpair;
        int attendu;
    };
    const std::vector<CasBas> cas = {
        {"petit_first", {1, 5, 6, 7}, true, false, 1},
        {"second_step_odd_top_of_run", {1, 5, 6, 7}, false, true, 7},
        {"second_step_even_odd_of_two_lowest", {1, 5, 6, 7}, false, false, 5},
        {"two_run_odd", {8, 9, 14}, false, true, 9},
        {"two_run_even", {8, 9, 14}, false, false, 8},
        {"only_petit_with_excuse_plays_slot_one", {0, 1}, false, false, 0},
        {"only_petit", {1}, false, false, 1},
    };
    for (const CasBas &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r(PRN, PRN);
        Moteur &e = secondAPique(r, c.main, c.pliImpair);
        EXPECT_EQ(Moteur::AP_FIN, e.atoutprn_bas(c.petit));
        EXPECT_EQ(c.attendu, e.cx);
    }
}

// ---- The safe ruffs: the taker second to dev's small spade lead ----------------------------------

struct CasSure {
    const char *nom;
    std::vector<int> main;
    bool contreDuf;
    std::function<void(Moteur &)> ajuste;
    int attendu;
};

void PrintTo(const CasSure &c, std::ostream *os) { *os << c.nom; }

class SurCoupe : public ::testing::TestWithParam<CasSure> {};

TEST_P(SurCoupe, ChoosesTheRuff)
{
    const CasSure &c = GetParam();
    Rejouee r(PRN, PRN);
    Moteur &e = secondAPique(r, c.main);
    e.sequences();  // as the routine's entry
    e.accro = 0;
    e.padex = 0;
    e.nl = 5;
    if (c.ajuste) c.ajuste(e);
    const int suite = c.contreDuf ? e.atoutprn_sure_duf() : e.atoutprn_sure_dum();
    if (suite != Moteur::AP_FIN) {
        EXPECT_EQ(Moteur::AP_FIN, e.atoutprn_bas(false));
    }
    EXPECT_EQ(c.attendu, e.cx);
}

INSTANTIATE_TEST_SUITE_P(
    AtoutPreneur, SurCoupe,
    ::testing::Values(
        // dum: the Excuse first when the top trump is no master and dum has ruffed spades.
        CasSure{"dum_excuse_top_trump_no_master", {0, 14, 18}, false, [](Moteur &e) { e.acoupe[DUM][PIQUE] = 1; }, 0},
        CasSure{"dum_middle_trump_below_top", {14, 18}, false, nullptr, 14},
        // The two highest trumps: the lower of them.
        CasSure{"dum_masters_second_of_two", {20, 21}, false, nullptr, 20},
        // duf out of trumps and one trump out: the lowest card, the Excuse when held.
        CasSure{"duf_one_trump_out_excuse", {0, 14, 18}, true,
                [](Moteur &e) {
                    e.max[PRN][DUF] = -1;
                    e.nbat = 18;
                },
                0},
        CasSure{"duf_one_trump_out_lowest", {14, 18}, true,
                [](Moteur &e) {
                    e.max[PRN][DUF] = -1;
                    e.nbat = 19;
                },
                14},
        // duf has ruffed spades once: the 20 under the 21.
        CasSure{"duf_masters_second_of_two", {20, 21}, true,
                [](Moteur &e) {
                    e.acoupe[DUF][PIQUE] = 1;
                    e.max[PRN][DUF] = 19;
                },
                20},
        // The master and a small trump, no points to give in a garde sans: the master.
        CasSure{"duf_master_with_small_trump", {3, 21}, true, [](Moteur &e) { e.max[PRN][DUF] = 15; }, 21},
        // The second and third highest trumps: the higher of them.
        CasSure{"dum_second_over_third_master", {19, 20}, false, nullptr, 20},
        // The run just under his highest trump: its head.
        CasSure{"dum_run_under_the_top", {5, 15, 16, 18}, false, nullptr, 16},
        // His top trump is the master, alone: the Excuse once dum has ruffed spades.
        CasSure{"dum_excuse_after_the_masters", {0, 8, 21}, false, [](Moteur &e) { e.acoupe[DUM][PIQUE] = 1; }, 0},
        // duf ruffed spades once and may hold more than the taker's top trump, no master held.
        CasSure{"duf_excuse_top_trump_no_master", {0, 14, 18}, true, [](Moteur &e) { e.acoupe[DUF][PIQUE] = 1; }, 0},
        CasSure{"duf_middle_trump_below_top", {3, 14, 18}, true, nullptr, 14},
        // Nothing from 13 to 17: the highest trump from 2 to 12.
        CasSure{"duf_highest_small_trump", {3, 9, 18}, true, nullptr, 9}),
    [](const ::testing::TestParamInfo<CasSure> &i) { return std::string(i.param.nom); });

// ---- Whole decisions on a side-suit trick without a trump ------------------------------------

// The play decision's own steps before the trump play, the adjustments, then the trump play. The
// hands name four cards or more: the filler adds diamonds and clubs, never the suit led.
struct CasCoupe {
    const char *nom;
    int premier;
    std::vector<int> main, joues;
    std::function<void(Moteur &)> ajuste;
    int attendu;
};

void PrintTo(const CasCoupe &c, std::ostream *os) { *os << c.nom; }

class Coupe : public ::testing::TestWithParam<CasCoupe> {};

TEST_P(Coupe, ChoosesTheRuff)
{
    const CasCoupe &c = GetParam();
    Rejouee r(PRN, PRN);
    r.premier(c.premier).main(c.main).joues(c.joues);
    Moteur &e = r.rejoue();
    e.nbrefausse();
    e.posepetit();
    if (e.az[PRN][1] == EXCUSE) e.test_main_atout();
    if (c.ajuste) c.ajuste(e);
    e.atoutprn();
    EXPECT_EQ(c.attendu, e.cx);
    for (int k = 1; k <= 18 - e.pli; ++k) EXPECT_NE(c.attendu, e.az[PRN][k]);
}

void sansPose(Moteur &e)
{
    e.pose = e.imperatif = 0;
    e.fer[PRN] = 0;
}

INSTANTIATE_TEST_SUITE_P(
    AtoutPreneur, Coupe,
    ::testing::Values(
        // A valuable trick (dev's queen): the Petit when the defence is nearly out of side cards.
        CasCoupe{"petit_rule_fer_two", DEV, {1, 5, 9, 14}, {pique(13)},
                 [](Moteur &e) {
                     sansPose(e);
                     e.fer[PRN] = 2;
                 },
                 1},
        CasCoupe{"no_petit_rule_lowest_above_petit", DEV, {1, 5, 9, 14}, {pique(13)}, sansPose, 5},
        // Third after dum's knight, duf known void in spades, the honours of two void suits
        // still out: the Excuse.
        CasCoupe{"void_suit_honours_excuse", DUM, {0, 5, 9, 14}, {pique(12), pique(2)},
                 [](Moteur &e) { e.cpe[PRN][DUF][PIQUE] = 1; }, 0},
        CasCoupe{"void_suit_honours_duf_may_follow", DUM, {0, 5, 9, 14}, {pique(12), pique(2)}, nullptr, 5},
        // The three highest trumps with two trumps out: the third of them.
        CasCoupe{"masters_third_of_three", DEV, {10, 19, 20, 21}, {pique(14)}, [](Moteur &e) { e.nbat = 15; }, 19},
        CasCoupe{"masters_three_trumps_out", DEV, {10, 19, 20, 21}, {pique(14)}, [](Moteur &e) { e.nbat = 14; }, 10},
        // dum may over-ruff spades: accro, then the safe ruff against him.
        CasCoupe{"catch_safe_ruff_against_dum", DEV, {7, 14, 18, carreau(11)}, {pique(13)},
                 [](Moteur &e) {
                     e.sur[PIQUE] = DUM;
                     e.max[PRN][DUM] = 15;
                 },
                 18},
        CasCoupe{"catch_no_over_ruffer", DEV, {7, 14, 18, carreau(11)}, {pique(13)},
                 [](Moteur &e) { e.max[PRN][DUM] = 15; }, 7},

        // A small trick. The Petit, the suit led for the fifth time and the long suit still held:
        // accro and the safe ruff against dum, before any Petit rule.
        CasCoupe{"long_suit_catch_before_petit_rules", DEV, {1, 6, 16, trefle(14)}, {pique(7)},
                 [](Moteur &e) {
                     sansPose(e);
                     e.ntour[PIQUE] = 5;
                     e.coupprn = 1;
                     e.nl = TREFLE;
                     e.max[PRN][DUM] = 10;
                 },
                 16},
        CasCoupe{"long_suit_catch_needs_one_void", DEV, {1, 6, 16, trefle(14)}, {pique(7)},
                 [](Moteur &e) {
                     sansPose(e);
                     e.ntour[PIQUE] = 5;
                     e.coupprn = 0;
                     e.nl = TREFLE;
                     e.max[PRN][DUM] = 10;
                 },
                 6},
        // Last to play with the Excuse and, as trumps, the 21 and the 20: the Excuse.
        CasCoupe{"excuse_over_the_two_masters", DUF, {0, 20, 21, carreau(11)}, {pique(2), pique(3), pique(4)},
                 nullptr, 0},
        CasCoupe{"excuse_kept_without_both_masters", DUF, {0, 19, 21, carreau(11)}, {pique(2), pique(3), pique(4)},
                 nullptr, 19},
        // Three trumps against one out: the trump-count test, then its first case.
        CasCoupe{"trump_count_excuse", DUF, {0, 5, 9, 12}, {pique(2), pique(3), pique(4)},
                 [](Moteur &e) {
                     sansPose(e);
                     e.nbat = 17;
                 },
                 0},
        CasCoupe{"trump_count_three_out", DUF, {0, 5, 9, 12}, {pique(2), pique(3), pique(4)},
                 [](Moteur &e) {
                     sansPose(e);
                     e.nbat = 15;
                 },
                 5},
        // Second, the Excuse held, both defenders after him void in spades: the Excuse.
        CasCoupe{"announced_both_void_excuse", DEV, {0, 8, 12, carreau(11)}, {pique(7)},
                 [](Moteur &e) { e.cpe[PRN][DUF][PIQUE] = e.cpe[PRN][DUM][PIQUE] = 1; }, 0},
        CasCoupe{"announced_one_void_king_out", DEV, {0, 8, 12, carreau(11)}, {pique(7)},
                 [](Moteur &e) { e.cpe[PRN][DUF][PIQUE] = 1; }, 8},
        // More than twelve spades gone: the safe ruff against dum, with accro 0.
        CasCoupe{"over_ruff_risk_suit_nearly_out", DEV, {6, 16, trefle(1), carreau(11)}, {pique(7)},
                 [](Moteur &e) {
                     e.tot[PIQUE] = 13;
                     e.max[PRN][DUM] = 10;
                 },
                 16},
        CasCoupe{"over_ruff_risk_twelve_gone", DEV, {6, 16, trefle(1), carreau(11)}, {pique(7)},
                 [](Moteur &e) {
                     e.tot[PIQUE] = 12;
                     e.max[PRN][DUM] = 10;
                 },
                 6},
        // Every defender out of trumps, no Excuse: the low-trump choice from its second step.
        CasCoupe{"all_out_of_trumps_lowest_above_petit", DEV, {1, 8, 12, carreau(11)}, {pique(13)},
                 [](Moteur &e) { e.cpe[PRN][DUF][0] = e.cpe[PRN][DUM][0] = e.cpe[PRN][DEV][0] = 1; }, 8}),
    [](const ::testing::TestParamInfo<CasCoupe> &i) { return std::string(i.param.nom); });

// ---- Whole decisions on a trump in the trick ---------------------------------------------------------

struct CasAtout {
    const char *nom;
    int premier, contrat;
    std::vector<int> main, joues;
    std::function<void(Moteur &)> ajuste;
    int attendu;
};

void PrintTo(const CasAtout &c, std::ostream *os) { *os << c.nom; }

class PliAtout : public ::testing::TestWithParam<CasAtout> {};

TEST_P(PliAtout, DecidesTheTrump)
{
    const CasAtout &c = GetParam();
    Rejouee r(PRN, PRN);
    r.contrat(c.contrat).premier(c.premier).main(c.main).joues(c.joues);
    Moteur &e = r.rejoue();
    if (c.ajuste) c.ajuste(e);
    e.sub2000();
    EXPECT_EQ(Moteur::ROUTE_ATOUT_PRENEUR, e.route);
    EXPECT_EQ(0, e.replis[Moteur::REPLI_ATOUTPRN]);
    EXPECT_EQ(c.attendu, e.cx);
}

const std::vector<int> BANDES = {2, 3, 4, 5, 6, 11, 13, 16, 18};

INSTANTIATE_TEST_SUITE_P(
    AtoutPreneur, PliAtout,
    ::testing::Values(
        // Trumps to the 9; the bands above it hold 11, 13 and 16, 18: a tie.
        CasAtout{"band_tie_third_seat_high_band", DUM, GARDE_SANS, BANDES, {7, 9}, nullptr, 16},
        CasAtout{"band_tie_second_seat_middle_band", DEV, GARDE_SANS, BANDES, {9}, nullptr, 13},
        // The Petit in the trick, the taker third.
        CasAtout{"petit_caught_with_second_master", DUM, GARDE_SANS, {3, 20, 21}, {5, 1}, nullptr, 20},
        CasAtout{"petit_caught_with_master_alone", DUM, GARDE_SANS, {3, 21}, {5, 1}, nullptr, 21},
        // dev's 21 cannot be beaten: the Excuse, else the lowest trump above the Petit.
        CasAtout{"master_in_trick_excuse", DUF, GARDE_SANS, {0, 4, 9, 18}, {5, 6, 21}, nullptr, 0},
        CasAtout{"master_in_trick_lowest_trump", DUF, GARDE_SANS, {4, 9, 18}, {5, 6, 21}, nullptr, 4},
        // Only the Petit and the 20 (now the master) against two trumpless defenders.
        CasAtout{"petit_beside_master_under_the_21", DUF, GARDE, {1, 20}, {5, 6, 21},
                 [](Moteur &e) { e.nbce[PRN] = 2; }, 1},
        // The Excuse decision with seven trumps: the 21 over the 18 with the 20 and 19 out
        // over-trumps (the middle slot); the 21 over the 20 keeps to the Excuse.
        CasAtout{"excuse_decision_over_trumps", DEV, GARDE_SANS, {0, 2, 5, 6, 8, 11, 18, 21}, {4},
                 [](Moteur &e) { e.toutmaitre = 0; }, 6},
        CasAtout{"excuse_decision_excuse", DEV, GARDE_SANS, {0, 2, 5, 6, 8, 11, 20, 21}, {4},
                 [](Moteur &e) { e.toutmaitre = 0; }, 0}),
    [](const ::testing::TestParamInfo<CasAtout> &i) { return std::string(i.param.nom); });

// ---- The end-game cashing rules, on laid-out situations --------------------------------------------

// The taker fourth to a spade trick duf led, after dum and dev discarded in earlier tricks; the
// Excuse and 18 trumps have fallen, and all the honours of the suits he is void in.
Situation finDePartie(const std::vector<int> &main, int score, int bout)
{
    Situation s(PRN, PRN);
    s.main(main);
    std::vector<int> joues = {0};
    for (int a = 3; a <= 19; ++a) joues.push_back(a);
    joues.push_back(21);
    for (int c = valetDe(PIQUE); c <= roiDe(PIQUE); ++c) joues.push_back(c);
    for (int c = valetDe(TREFLE); c <= roiDe(TREFLE); ++c) joues.push_back(c);
    for (int c = valetDe(CARREAU); c <= roiDe(CARREAU); ++c) joues.push_back(c);
    s.joues(joues);
    Moteur &m = s.m;
    m.cp = GARDE;
    m.nl = 5;
    m.crt = 3;
    m.cnp = PIQUE;
    m.p[1] = pique(2);
    m.p[2] = pique(4);
    m.p[3] = pique(5);
    m.mtr = DUF;
    m.dufj = m.dumj = m.devj = 1;
    m.adefausse[DUM] = m.adefausse[DEV] = 1;
    m.ntour[PIQUE] = 1;
    m.score = score;
    m.bout = bout;
    return s;
}

TEST(AtoutPreneur, CashesThePetitWithThreeCardsLeft)
{
    // Score raised by 3; the pair (40, 2) asks score + 8 <= 40 and poub3 + score + 10 > 40.
    struct CasR2 {
        const char *nom;
        int carte, score;
        int attendu;
    };
    for (const CasR2 &c : std::vector<CasR2>{{"queen_28_petit", coeur(13), 25, 1},
                                             {"knight_28_keeps", coeur(12), 25, 20},
                                             {"queen_33_keeps", coeur(13), 30, 20}}) {
        SCOPED_TRACE(c.nom);
        Situation s = finDePartie({1, 20, c.carte}, c.score, 2);
        s.m.atoutprn();
        EXPECT_EQ(c.attendu, s.m.cx);
    }
}

TEST(AtoutPreneur, CashesThePetitWithFourCardsLeft)
{
    // A king that duf and dum, who still have trumps, are known to lack counts twice in poub3;
    // known in nobody's lack, it raises the score once per defender instead.
    for (const bool manque : {true, false}) {
        Situation s = finDePartie({1, 20, coeur(2), coeur(14)}, 18, 2);
        if (manque) s.vide(DUF, COEUR).vide(DUM, COEUR);
        s.m.atoutprn();
        EXPECT_EQ(manque ? 1 : 20, s.m.cx) << manque;
    }
}

TEST(AtoutPreneur, NextToLastTrickWithTheExcuseAndThePetit)
{
    // dev ruffed; with two oudlers, a score raised to 47 gives the Petit, 48 the Excuse.
    for (const int score : {44, 45}) {
        Situation s(PRN, PRN);
        s.main({0, 1});
        s.joues({2, 3, 4, 5, 6, 7});
        Moteur &m = s.m;
        m.cp = GARDE;
        m.crt = 2;
        m.cnp = PIQUE;
        m.p[1] = pique(3);
        m.p[2] = 8;
        m.score = score;
        m.atoutprn();
        EXPECT_EQ(score == 44 ? 1 : 0, m.cx) << score;
    }
}

}  // namespace
