// The taker's shared evaluations, each case a situation laid out in the engine state.
#include <functional>
#include <gtest/gtest.h>

#include "Situation.h"

using namespace velmorin64;
using velmorin64::essai::carte;
using velmorin64::essai::Situation;

namespace {

// One-letter suit names keep the case tables short. Trumps need no such name: they are written as
// bare numbers, with 0 for the Excuse, and side cards go through carte().
constexpr int P = PIQUE, C = COEUR, T = TREFLE, K = CARREAU;
// The ace is rank 1, the lowest, and the king 14, so a range such as piques(AS, DIX) runs upward
// from the ace and holds ten cards.
constexpr int AS = 1, DIX = 10, VALET = 11, CAV = 12, DAME = 13, ROI = 14;

// Spades by rank, and runs of them.
constexpr int S(int rang) { return carte(P, rang); }
// Both ends are included: piques(6, DIX) gives the five cards 6, 7, 8, 9 and 10. A start above the
// end gives an empty list.
std::vector<int> piques(int de, int a)
{
    std::vector<int> v;
    for (int r = de; r <= a; ++r) v.push_back(S(r));
    return v;
}
// Joins two hands, keeping the left one first. A bare braced list cannot be an operand in C++,
// which is why the callers spell out std::vector<int>{...} when adding a literal list.
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Sure winners of the long suit ---------------------------------------------------

struct CasLongue {
    // Also becomes the test's name through the generator at the end of the instantiation, so it
    // has to be unique within the table and hold letters, digits or underscores only.
    const char *nom;
    std::vector<int> piques;  // the taker's spades, his long suit, above four low trumps
    std::vector<int> joues;
    std::vector<int> ecart;
    std::vector<int> vides;   // defenders known void in spades
    // Expected nb_pasmaitresse: how many of the spades in hand are not sure to win. 0 means the
    // whole suit runs.
    int attendu;
    int videsVus;             // what poub2 is left holding
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasLongue &c, std::ostream *os) { *os << c.nom; }

class ToutMaitre : public ::testing::TestWithParam<CasLongue> {};

// Builds a fresh state per case, points the routine at spades, then checks the count together with
// the working fields it leaves behind. A change in how the routine scans the suit can therefore
// fail here even when the count stays right.
TEST_P(ToutMaitre, CountsTheCardsThatAreNotSureWinners)
{
    const CasLongue &c = GetParam();
    Situation s(1, 1);
    // The four low trumps come before the spades, which is where the 4 in the expected value of i
    // comes from: three spades give 4 + 3 = 7.
    s.main(std::vector<int>{2, 3, 4, 5} + c.piques).joues(c.joues).ecart(c.ecart);
    for (int siege : c.vides) s.vide(siege, P);
    // The long suit is given by hand here. The routine works on whatever nl names, so it has to be
    // set before the call.
    s.m.nl = P;
    s.m.test_toutmaitre();
    EXPECT_EQ(s.m.nb_pasmaitresse, c.attendu);
    EXPECT_EQ(s.m.poub2, c.videsVus);
    // The scratch the routine leaves: the suit, its range, the top slot, f back at 0.
    EXPECT_EQ(s.m.gh, P);
    EXPECT_EQ(s.m.dd, carte(P, AS));
    EXPECT_EQ(s.m.hh, carte(P, ROI));
    EXPECT_EQ(s.m.i, 4 + static_cast<int>(c.piques.size()));
    EXPECT_EQ(s.m.f, 0);
}

// The number of spades out is 14 less those held, played and discarded. TroisMaitresUneDehors
// leaves 14 - 3 - 10 = 1, the jack, while DeuxMaitresCinqDehors leaves 14 - 4 - 5 = 5. TrouComble
// and TrouOuvert hold the same five cards and differ by the played 10 alone, which moves the
// answer from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, ToutMaitre,
    ::testing::Values(
        // King, queen and knight with one card out: all three win.
        CasLongue{"TroisMaitresUneDehors", {S(CAV), S(DAME), S(ROI)}, piques(AS, DIX), {}, {}, 0, 0},
        // The discard counts as gone from the taker's view.
        CasLongue{"EcartCompte", {S(CAV), S(DAME), S(ROI)}, piques(AS, 5), piques(6, DIX), {}, 0, 0},
        // Every defender known void: nothing can be beaten by a follower.
        CasLongue{"TroisDefenseursVides", piques(7, DIX), {}, {}, {2, 3, 4}, 0, 3},
        CasLongue{"SansMaitreNiVide", piques(7, DIX), {}, {}, {}, 4, 0},
        // A bare master with eleven cards out: two losers.
        CasLongue{"MaitreSeul", {S(5), S(7), S(ROI)}, {}, {}, {}, 2, 0},
        // King, queen and the 5 over the 4, with only the ace, 2 and 3 out.
        CasLongue{"DeuxMaitresPeuDehors", {S(4), S(5), S(DAME), S(ROI)}, piques(6, VALET) + std::vector<int>{S(CAV)},
                  {}, {}, 0, 0},
        // The 10 played makes the 9 good under the jack.
        CasLongue{"TrouComble", {S(9), S(VALET), S(CAV), S(DAME), S(ROI)}, {S(DIX)}, {}, {}, 0, 0},
        CasLongue{"TrouOuvert", {S(9), S(VALET), S(CAV), S(DAME), S(ROI)}, {}, {}, {}, 1, 0},
        // The run count stops at five cards: the 2 below them is never looked at.
        CasLongue{"CinqCartesAuPlus", std::vector<int>{S(2)} + piques(DIX, ROI), {}, {}, {}, 0, 0},
        // Two masters, five cards out: one loser, or two when a defender is void.
        CasLongue{"DeuxMaitresCinqDehors", {S(6), S(7), S(DAME), S(ROI)}, piques(AS, 5), {}, {}, 1, 0},
        CasLongue{"DeuxMaitresUnVide", {S(6), S(7), S(DAME), S(ROI)}, piques(AS, 5), {}, {3}, 2, 1}),
    [](const ::testing::TestParamInfo<CasLongue> &info) { return std::string(info.param.nom); });

// A plain test sharing its suite name with the parameterised fixture. The table's cases are
// registered under Cas/ToutMaitre, so the two do not clash, but a filter on ToutMaitre.* picks up
// the plain tests alone.
TEST(ToutMaitre, LeavesTheCountAloneWithoutALongSuit)
{
    Situation s(1, 1);
    s.main({2, 3, S(ROI)});
    // A marker larger than the three-card hand could produce, so any count written by the routine
    // would show.
    s.m.nb_pasmaitresse = 7;
    s.m.nl = 5;
    s.m.test_toutmaitre();
    EXPECT_EQ(s.m.nb_pasmaitresse, 7);
}

// The second call starts from the scratch left by the first. The hand is the TrouOuvert holding,
// whose answer is 1 and not 0, so a count that was added to instead of restarted would come out as
// 2.
TEST(ToutMaitre, SameStateSameAnswer)
{
    Situation s(1, 1);
    s.main({2, 3, 4, 5, S(9), S(VALET), S(CAV), S(DAME), S(ROI)});
    s.m.nl = P;
    s.m.test_toutmaitre();
    const int premier = s.m.nb_pasmaitresse;
    s.m.test_toutmaitre();
    EXPECT_EQ(s.m.nb_pasmaitresse, premier);
}

// ---- Trump runs ----------------------------------------------------------------------

struct CasSequence {
    const char *nom;
    std::vector<int> main;
    std::vector<int> joues;
    // Length of the run and its highest trump. Both are 0 when no two trumps touch, so a lone 21
    // is not a run of one.
    int sequence, tete;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasSequence &c, std::ostream *os) { *os << c.nom; }

class Sequences : public ::testing::TestWithParam<CasSequence> {};

TEST_P(Sequences, FindsTheHighestRunOfTouchingTrumps)
{
    const CasSequence &c = GetParam();
    Situation s(2, 2);
    s.main(c.main).joues(c.joues);
    // Neither result can be 42, so the cases expecting 0 and 0 prove that the routine writes both
    // fields even when it finds no run.
    s.m.sequence = s.m.tete_sequence = 42;
    s.m.sequences();
    EXPECT_EQ(s.m.sequence, c.sequence);
    EXPECT_EQ(s.m.tete_sequence, c.tete);
    EXPECT_EQ(s.m.f, 0);
}

// Played trumps close a gap but do not add to the length: with 21, 19 and 18 held and the 20 gone,
// the run is 3 long and headed by 21. ExcuseSousTrouFerme carries this to the bottom: 6 and 5,
// then 4 to 1 all played, then the Excuse, again 3. CinqAuPlus holds seven touching trumps and
// still reports 5.
INSTANTIATE_TEST_SUITE_P(
    Cas, Sequences,
    ::testing::Values(
        // The 20 out: the 21 stands alone and the run is 19-18.
        CasSequence{"VingtDehors", {18, 19, 21, carte(C, 2), carte(T, 5)}, {}, 2, 19},
        CasSequence{"VingtTombe", {18, 19, 21, carte(C, 2), carte(T, 5)}, {20}, 3, 21},
        // Only codes are compared below the pair: the Excuse extends a run through the Petit.
        CasSequence{"ExcuseSousLePetit", {0, 1, 2, 3, carte(C, 2)}, {}, 4, 3},
        CasSequence{"ExcuseSousTrouFerme", {0, 5, 6, carte(P, 3)}, {1, 2, 3, 4}, 3, 6},
        CasSequence{"TrousFermesParLesJoues", {10, 12, 14, carte(C, 2)}, {11, 13}, 3, 14},
        CasSequence{"TrouEncoreOuvert", {3, 7, carte(C, 2)}, {4, 5}, 0, 0},
        CasSequence{"CinqAuPlus", {15, 16, 17, 18, 19, 20, 21}, {}, 5, 21},
        CasSequence{"UnSeulAtout", {0, 21, carte(P, 3), carte(C, 2)}, {}, 0, 0},
        CasSequence{"SansAtout", {carte(P, 3), carte(C, 2)}, {}, 0, 0}),
    [](const ::testing::TestParamInfo<CasSequence> &info) { return std::string(info.param.nom); });

// ---- Honours still out in the taker's void suits --------------------------------------

struct CasDehors {
    const char *nom;
    std::vector<int> main;
    std::vector<int> joues;
    std::vector<int> ecart;
    // Expected sum over the suits the taker does not hold, counting 4 for a king, 3 for a queen, 2
    // for a knight and 1 for a jack.
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasDehors &c, std::ostream *os) { *os << c.nom; }

class PointRestantDehors : public ::testing::TestWithParam<CasDehors> {};

TEST_P(PointRestantDehors, AddsTheTopHonoursOfTheVoidSuits)
{
    const CasDehors &c = GetParam();
    Situation s(1, 1);
    s.main(c.main).joues(c.joues).ecart(c.ecart);
    // A value no sum of honours can give, so the second check fails if the routine returns its
    // result without also storing it.
    s.m.poub3 = -5;
    EXPECT_EQ(s.m.pointrestantdehors(), c.attendu);
    EXPECT_EQ(s.m.poub3, c.attendu);  // the trump play reads it there
}

// The hands differ by the suits they lack. Low cards suffice, since a suit stops counting as soon
// as the taker holds one card of it.
const std::vector<int> quatreCouleurs{5, carte(P, 2), carte(C, 2), carte(T, 2), carte(K, 2)};
const std::vector<int> sansPique{5, carte(C, 2), carte(T, 2), carte(K, 2)};
const std::vector<int> niPiqueNiCoeur{5, 6, carte(T, 2), carte(K, 2)};

// A void suit adds its three highest honours still out. With all four out that is 4 + 3 + 2 = 9
// and the jack is left aside; once the king has gone the jack moves in, giving 3 + 2 + 1 = 6. A
// discarded honour counts as gone just like a played one. In CoeurSansHonneur hearts add 0, so the
// 9 comes from spades alone.
INSTANTIATE_TEST_SUITE_P(
    Cas, PointRestantDehors,
    ::testing::Values(CasDehors{"TientToutesLesCouleurs", quatreCouleurs, {}, {}, 0},
                      CasDehors{"RoiDameCavalierDehors", sansPique, {}, {}, 4 + 3 + 2},
                      CasDehors{"RoiTombe", sansPique, {carte(P, ROI)}, {}, 3 + 2 + 1},
                      CasDehors{"RoiEtDameALEcart", sansPique, {}, {carte(P, ROI), carte(P, DAME)}, 2 + 1},
                      CasDehors{"CoeurSansHonneur", niPiqueNiCoeur,
                                {carte(C, VALET), carte(C, CAV), carte(C, DAME), carte(C, ROI)}, {}, 9}),
    [](const ::testing::TestParamInfo<CasDehors> &info) { return std::string(info.param.nom); });

// ---- Whether the taker must still win the trick with a trump -------------------------

// The taker (seat 1) ruffs a heart with 5, 10 and 21 among side cards.
Situation ruffeCoeur()
{
    Situation s(1, 1);
    // Fifteen cards with no heart: three trumps, three spades, four clubs and five diamonds. The
    // cases rely on those three trumps when they reckon how many are still out.
    s.main({5, 10, 21, carte(P, 2), carte(P, 3), carte(P, 4), carte(T, 2), carte(T, 3), carte(T, 4), carte(T, 5),
            carte(K, 2), carte(K, 3), carte(K, 4), carte(K, 5), carte(K, 6)});
    s.m.cnp = C;
    s.m.poub = 4;  // the honour value of the trick
    // Three losing side cards is the starting point. Cases meant to reach a rule for a hand
    // without losers have to set this back to 0 themselves.
    s.m.nbfausse = 3;
    return s;
}

struct CasPrendre {
    const char *nom;
    // Changes the common situation just before the call. It is called without a check for an empty
    // function, so a case that changes nothing still needs a lambda here.
    std::function<void(Situation &)> regle;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasPrendre &c, std::ostream *os) { *os << c.nom; }

class PointAPrendre : public ::testing::TestWithParam<CasPrendre> {};

// The rules are tried in order and the first match decides, so a case must also avoid the rules
// ahead of the one it aims at. That is why several of them set fields that seem unrelated to their
// name.
TEST_P(PointAPrendre, AnswersByTheFirstRuleThatHolds)
{
    Situation s = ruffeCoeur();
    GetParam().regle(s);
    EXPECT_EQ(s.m.pointaprendre(), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PointAPrendre,
    ::testing::Values(
        // Without a chance at the three top trumps he must take, even on a worthless trick.
        CasPrendre{"NePeutTenirLesTroisHauts",
                   [](Situation &s) {
                       s.main({5, 10, 18, carte(P, 2), carte(T, 2)});
                       // Set again after dealing the new hand, as in the other cases that replace
                       // it, so that the trick is still a heart the taker can ruff.
                       s.m.cnp = C;
                       s.joues({carte(C, ROI), carte(C, DAME), carte(C, CAV)});
                       s.m.poub = 0;
                   },
                   1},
        CasPrendre{"PetitePlieSousLeValet",
                   [](Situation &s) {
                       s.joues({carte(C, ROI), carte(C, DAME), carte(C, CAV)});
                       // The limit lies between this case and the next: with king, queen and
                       // knight of hearts gone, a trick worth 2 may be let go, but one worth 3
                       // must be taken.
                       s.m.poub = 2;
                   },
                   0},
        CasPrendre{"PlieTropRiche",
                   [](Situation &s) {
                       s.joues({carte(C, ROI), carte(C, DAME), carte(C, CAV)});
                       s.m.poub = 3;
                   },
                   1},
        CasPrendre{"ToutEstSurEtPeuDeCotes",
                   [](Situation &s) {
                       s.main({0, 17, 18, 19, 20, 21, carte(P, 2)});
                       s.m.cnp = C;
                       s.m.nbfausse = 0;
                   },
                   0},
        CasPrendre{"ToutEstSurMaisTropDeCotes",
                   [](Situation &s) {
                       // Two side cards instead of the single one above turn the answer to 1,
                       // although nbfausse is 0 in both. This hand also lacks the Excuse.
                       s.main({17, 18, 19, 20, 21, carte(P, 2), carte(P, 3)});
                       s.m.cnp = C;
                       s.m.nbfausse = 0;
                   },
                   1},
        CasPrendre{"UneCoupeDefenseSousLesTroisHauts",
                   [](Situation &s) {
                       s.m.coupprni = 1;
                       s.m.nbfausse = 0;
                       // Seats 2 to 4 are the defenders. A ceiling of 18 for each keeps the 19, 20
                       // and 21 out of their hands.
                       for (int d = 2; d <= 4; ++d) s.m.max[1][d] = 18;
                   },
                   0},
        CasPrendre{"UneCoupeDeuxAtoutsDehors",
                   [](Situation &s) {
                       s.m.coupprni = 1;
                       s.m.nbfausse = 0;
                       s.m.max[1][3] = 20;
                       // Leaves 21 - 16 - 3 = 2 trumps out, counting the three in the taker's
                       // hand. The next case lowers this to 15, so three are out and the answer
                       // becomes 1.
                       s.m.nbat = 16;
                   },
                   0},
        CasPrendre{"UneCoupeTroisAtoutsDehors",
                   [](Situation &s) {
                       s.m.coupprni = 1;
                       s.m.nbfausse = 0;
                       s.m.max[1][3] = 20;
                       s.m.nbat = 15;
                   },
                   1},
        CasPrendre{"UneCoupeDesPerdantes",
                   [](Situation &s) {
                       s.m.coupprni = 1;
                       // The same ceiling as in UneCoupeDefenseSousLesTroisHauts, but nbfausse
                       // keeps its starting 3, and those losers alone turn the answer from 0 to 1.
                       for (int d = 2; d <= 4; ++d) s.m.max[1][d] = 18;
                   },
                   1},
        CasPrendre{"CoupesUnBout",
                   [](Situation &s) {
                       s.m.coupprni = 2;
                       s.m.bout = 1;
                   },
                   1},
        CasPrendre{"CoupesExcuseEtPetitAPoser",
                   [](Situation &s) {
                       s.main({0, 1, 10, 21, carte(P, 2), carte(T, 2)});
                       s.m.cnp = C;
                       s.m.coupprni = 2;
                       s.m.bout = 3;
                       s.m.nbfausse = 0;
                       // With both the Excuse and the Petit in hand, this is what makes him take.
                       // The following case has the same cards and no such setting, and answers 0
                       // even with one losing side card.
                       s.m.pose = 1;
                   },
                   1},
        CasPrendre{"CoupesTroisBoutsSansPerdantes",
                   [](Situation &s) {
                       s.main({0, 1, 10, 21, carte(P, 2), carte(T, 2)});
                       s.m.cnp = C;
                       s.m.coupprni = 2;
                       s.m.bout = 3;
                       s.m.nbfausse = 1;
                   },
                   0},
        CasPrendre{"CoupesDeuxBoutsPerdantes",
                   [](Situation &s) {
                       s.m.coupprni = 2;
                       s.m.bout = 2;
                   },
                   1},
        CasPrendre{"CoupesDeuxBoutsExcusePetit",
                   [](Situation &s) {
                       s.main({0, 1, 10, 20, carte(P, 2), carte(T, 2)});
                       s.m.cnp = C;
                       s.m.coupprni = 2;
                       s.m.bout = 2;
                       // The same three losers as in the case above, yet the answer is 0, because
                       // this hand holds the Excuse and the Petit.
                       s.m.nbfausse = 3;
                   },
                   0},
        CasPrendre{"CoupesSansBout",
                   [](Situation &s) {
                       s.m.coupprni = 2;
                       s.m.bout = 0;
                   },
                   0},
        CasPrendre{"SansCoupeAuDepart", [](Situation &s) { s.m.coupprni = 0; }, 1}),
    [](const ::testing::TestParamInfo<CasPrendre> &info) { return std::string(info.param.nom); });

// These fields are a side result that outlives the call, so reusing them as scratch later in the
// routine would break their reader. The Excuse counts neither as a trump nor as a side card: seven
// cards less three trumps less the Excuse leave three, hence 30.
TEST(PointAPrendre, LeavesTheTrumpCountsForTheTrumpPlay)
{
    Situation s(1, 1);
    s.main({0, 10, 20, 21, carte(P, 2), carte(T, 2), carte(T, 3)});  // pli 11
    s.m.cnp = C;
    s.m.poub = 4;
    s.m.pointaprendre();
    EXPECT_EQ(s.m.poub3, 1);                       // holds the Excuse
    EXPECT_EQ(s.m.poub2, 2 * 3);                   // twice his trumps
    EXPECT_EQ(s.m.poub1, 10 * (7 - 3 - 1));        // ten per side card

    // A second hand on the same state, this time without the Excuse: poub3 has to return to 0
    // instead of keeping the 1 from the first call.
    s.main({10, 20, 21, carte(P, 2), carte(T, 2), carte(T, 3), carte(T, 4)});
    s.m.pointaprendre();
    EXPECT_EQ(s.m.poub3, 0);
    EXPECT_EQ(s.m.poub2, 6);
    EXPECT_EQ(s.m.poub1, 40);
}

// ---- When the taker may spend the Excuse ---------------------------------------------

struct CasExcuse {
    const char *nom;
    // For each suit, in the order spades, hearts, clubs, diamonds, the seat that could over-ruff
    // there, or 0 for nobody.
    std::vector<int> surcoupeurs;  // sur[1..4]
    int gagnant;                   // mtr
    std::function<void(Situation &)> regle;
    int attendu;
    // Expected number of suits with an over-ruffer, that is, of entries above that are not 0.
    int couleurs;                  // z
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasExcuse &c, std::ostream *os) { *os << c.nom; }

class ExcusePossib : public ::testing::TestWithParam<CasExcuse> {};

TEST_P(ExcusePossib, DependsOnWhoCouldOverRuffAndWhoWins)
{
    const CasExcuse &c = GetParam();
    Situation s(1, 1);  // duf 2, dum 3, dev 4
    s.main({0, 5, 10, carte(P, 2), carte(C, 2), carte(T, 2), carte(K, 2)});
    // The list counts from 0 and sur from 1, hence the shift: the first entry goes to spades.
    for (int k = 0; k < 4; ++k) s.m.sur[k + 1] = c.surcoupeurs[k];
    s.m.mtr = c.gagnant;
    // A case with nothing to change passes nullptr, which makes an empty function that must not be
    // called.
    if (c.regle) c.regle(s);
    EXPECT_EQ(s.m.excusepossib(), c.attendu);
    EXPECT_EQ(s.m.z, c.couleurs);
}

const std::vector<int> rienNePique{carte(P, ROI), carte(P, DAME)};  // spades knight-high
const std::vector<int> rienNeCoeur{carte(C, ROI), carte(C, DAME)};

// The cases go by number of threatened suits, then by winner. When duf wins the answer is 1
// whatever the count; when dev or dum wins, each threatened suit needs an excuse of its own, such
// as the winner being void there. DevRienNeCouvre has none and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, ExcusePossib,
    ::testing::Values(
        CasExcuse{"PersonneNeSurcoupe", {0, 0, 0, 0}, 4, nullptr, 1, 0},
        CasExcuse{"DevVideDansLaCouleur", {3, 0, 0, 0}, 4, [](Situation &s) { s.vide(4, P); }, 1, 1},
        CasExcuse{"DevCouleurSansGrosse", {3, 0, 0, 0}, 4, [](Situation &s) { s.joues(rienNePique); }, 1, 1},
        CasExcuse{"DevRienNeCouvre", {3, 0, 0, 0}, 4, nullptr, 0, 1},
        CasExcuse{"DumCouleurSansGrosse", {0, 2, 0, 0}, 3, [](Situation &s) { s.joues(rienNeCoeur); }, 1, 1},
        CasExcuse{"DumVideSurcoupeDuf", {0, 2, 0, 0}, 3, [](Situation &s) { s.vide(3, C); }, 1, 1},
        CasExcuse{"DumGagneDufSansAtout", {0, 2, 0, 0}, 3, [](Situation &s) { s.vide(2, 0); }, 1, 1},
        CasExcuse{"DevGagneDufSansAtout", {0, 2, 0, 0}, 4, [](Situation &s) { s.vide(2, 0); }, 1, 1},
        CasExcuse{"DevGagneDumSansAtout", {0, 3, 0, 0}, 4, [](Situation &s) { s.vide(3, 0); }, 1, 1},
        CasExcuse{"DevGagneDumAvecAtout", {0, 3, 0, 0}, 4, nullptr, 0, 1},
        CasExcuse{"DufGagneToujours", {0, 3, 0, 0}, 2, nullptr, 1, 1},
        CasExcuse{"DevDeuxVides", {3, 0, 2, 0}, 4,
                  [](Situation &s) {
                      s.vide(4, P);
                      s.vide(4, T);
                  },
                  1, 2},
        CasExcuse{"DevVideEtSansGrosse", {3, 0, 2, 0}, 4,
                  [](Situation &s) {
                      s.joues({carte(P, ROI), carte(P, DAME)});
                      s.vide(4, T);
                  },
                  1, 2},
        // Two knight-high suits are not enough when dev wins.
        CasExcuse{"DevDeuxSansGrosse", {3, 0, 2, 0}, 4,
                  [](Situation &s) {
                      s.joues({carte(P, ROI), carte(P, DAME), carte(T, ROI), carte(T, DAME)});
                  },
                  0, 2},
        CasExcuse{"DumVideEtSansGrosse", {2, 0, 4, 0}, 3,
                  [](Situation &s) {
                      s.vide(3, P);
                      s.joues({carte(T, ROI), carte(T, DAME)});
                  },
                  1, 2},
        // dum winning: a lower knight-high suit and a higher void suit do not allow it.
        CasExcuse{"DumSansGrosseEtVide", {2, 0, 4, 0}, 3,
                  [](Situation &s) {
                      s.joues({carte(P, ROI), carte(P, DAME)});
                      s.vide(3, T);
                  },
                  0, 2},
        CasExcuse{"DumSurcoupeurLuiMemeEtVide", {3, 0, 4, 0}, 3, [](Situation &s) { s.vide(3, T); }, 1, 2},
        CasExcuse{"DumSurcoupeurLuiMemeEtSansGrosse", {3, 0, 4, 0}, 3,
                  [](Situation &s) { s.joues({carte(T, ROI), carte(T, DAME)}); }, 1, 2},
        CasExcuse{"TroisCouleursDufGagne", {3, 4, 2, 0}, 2, nullptr, 1, 3},
        CasExcuse{"TroisCouleursDumGagne", {3, 4, 2, 0}, 3,
                  [](Situation &s) {
                      // Being void everywhere does not help dum once three suits are threatened.
                      // The case above has the same over-ruffers with duf winning, and answers 1.
                      s.vide(3, P);
                      s.vide(3, C);
                      s.vide(3, T);
                  },
                  0, 3}),
    [](const ::testing::TestParamInfo<CasExcuse> &info) { return std::string(info.param.nom); });

}  // namespace

namespace {

// ---- Whether the taker plays his Excuse early ----------------------------------------

const std::vector<int> cotesBasses{carte(P, 2), carte(P, 3), carte(C, 2), carte(C, 3), carte(T, 2), carte(T, 3)};
// Puts the Excuse in front and two low cards each of spades, hearts and clubs behind, leaving
// diamonds void. With septHauts this makes fourteen cards.
std::vector<int> excuseEt(std::vector<int> atouts) { return std::vector<int>{0} + atouts + cotesBasses; }
// Both ends are included. The third argument leaves out a trump the taker holds himself, so that
// it is not also marked as played: atoutsJoues(1, 14, 5) gives thirteen trumps. Its default of -1
// matches no card.
std::vector<int> atoutsJoues(int bas, int haut, int sauf = -1)
{
    std::vector<int> v;
    for (int a = bas; a <= haut; ++a)
        if (a != sauf) v.push_back(a);
    return v;
}

struct CasExcuseTot {
    const char *nom;
    std::vector<int> main;
    std::vector<int> joues;
    std::function<void(Situation &)> regle;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasExcuseTot &c, std::ostream *os) { *os << c.nom; }

class MainAtout : public ::testing::TestWithParam<CasExcuseTot> {};

// Sets common values first and lets the case override them afterwards. The expected answer is 1
// when the Excuse should go early and 0 when he keeps it.
TEST_P(MainAtout, DecidesWhenTheExcuseGoes)
{
    const CasExcuseTot &c = GetParam();
    Situation s(1, 1);
    s.main(c.main).joues(c.joues);
    s.m.cp = GARDE;
    s.m.toutmaitre = 3;
    // Neither of the two possible answers, so a path that forgets to decide is caught.
    s.m.padex = 7;
    if (c.regle) c.regle(s);
    s.m.test_main_atout();
    EXPECT_EQ(s.m.padex, c.attendu);
    // The trumps still out, with the Excuse left aside: seven held and ten played give 21 - 10 - 7
    // = 4.
    EXPECT_EQ(s.m.poub, 21 - s.m.nbat - s.m.nb[0][1]);
}

const std::vector<int> septHauts{15, 16, 17, 18, 19, 20, 21};

// Many cases come in pairs on either side of a limit. With three trumps, ten played leave 21 - 10
// - 3 = 8 out and he plays the Excuse, while eleven leave 7 and he keeps it. Likewise, with twelve
// out, six trumps dealt give 1 and seven give 0. Moving a limit in the routine should flip one
// case of such a pair.
INSTANTIATE_TEST_SUITE_P(
    Cas, MainAtout,
    ::testing::Values(
        // Seven high trumps, four trumps out: he keeps it.
        CasExcuseTot{"Garde", excuseEt(septHauts), atoutsJoues(1, 10), nullptr, 0},
        CasExcuseTot{"GardeSansTroisCouleurs", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) { s.m.cp = GARDE_SANS; }, 1},
        CasExcuseTot{"GardeSansDeuxCouleurs", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) {
                         s.m.cp = GARDE_SANS;
                         // The hand has two cards in each of three suits. Lowering the count for
                         // clubs to one leaves two such suits, and the answer drops from 1 to 0.
                         s.m.nbi[T][1] = 1;
                     },
                     0},
        CasExcuseTot{"CinqAtoutsDonnes", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) { s.m.nbi[0][1] = 5; }, 1},
        CasExcuseTot{"SixDonnesBeaucoupDehors", excuseEt(septHauts), atoutsJoues(1, 2),
                     [](Situation &s) { s.m.nbi[0][1] = 6; }, 1},
        CasExcuseTot{"SeptDonnesBeaucoupDehors", excuseEt(septHauts), atoutsJoues(1, 2), nullptr, 0},
        CasExcuseTot{"AtoutsMoyensFaibleForce", excuseEt({18, 19, 20, 21}), atoutsJoues(1, 10),
                     [](Situation &s) { s.m.toutmaitre = 2; }, 1},
        CasExcuseTot{"AtoutsMoyensForts", excuseEt({18, 19, 20, 21}), atoutsJoues(1, 10), nullptr, 0},
        CasExcuseTot{"AtoutsMoyensDefenseAtouts", excuseEt({18, 19, 20, 21}), atoutsJoues(1, 12),
                     [](Situation &s) { s.m.toutmaitre = 2; }, 0},
        CasExcuseTot{"AtoutsMoyensUnDefenseurSansAtout", excuseEt({18, 19, 20, 21}), atoutsJoues(1, 12),
                     [](Situation &s) {
                         s.m.toutmaitre = 2;
                         // Five trumps are out here as in the case above, 21 - 12 - 4, so this
                         // field alone changes the answer from 0 to 1.
                         s.m.nbce[1] = 1;
                     },
                     1},
        CasExcuseTot{"PetitAPoser", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) {
                         s.m.toutmaitre = 1;
                         s.m.pose = 1;
                     },
                     1},
        CasExcuseTot{"PetitAPoserDefenseSousLeDeuxieme", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) {
                         s.m.toutmaitre = 1;
                         s.m.pose = 1;
                         // No defender can hold more than the 19, so the taker's 21 and 20 are
                         // both out of reach and he keeps the Excuse in spite of the Petit still
                         // to be placed.
                         for (int d = 2; d <= 4; ++d) s.m.max[1][d] = 19;
                     },
                     0},
        CasExcuseTot{"TroisAtoutsBeaucoupDehors", excuseEt({17, 18, 21}), atoutsJoues(1, 10), nullptr, 1},
        CasExcuseTot{"TroisAtoutsAssezDehors", excuseEt({17, 18, 21}), atoutsJoues(1, 11), nullptr, 0},
        CasExcuseTot{"TresBeaucoupDehors", excuseEt(septHauts), {}, nullptr, 1},
        // Without losing side cards, and holding as many trumps as are out, he keeps it.
        CasExcuseTot{"RienAPerdre", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) {
                         // Replaces the hand given in the table, so the changes to the state have
                         // to follow it. The side cards are now six spades, which stop counting as
                         // losers once nl names spades; DesCotesAPerdre omits that line and gets
                         // 1.
                         s.main(std::vector<int>{0} + septHauts + piques(2, 7));
                         s.m.nbi[0][1] = 5;
                         s.m.nl = P;
                     },
                     0},
        CasExcuseTot{"DesCotesAPerdre", excuseEt(septHauts), atoutsJoues(1, 10),
                     [](Situation &s) {
                         s.main(std::vector<int>{0} + septHauts + piques(2, 7));
                         s.m.nbi[0][1] = 5;
                     },
                     1},
        CasExcuseTot{"LesTroisPlusHauts", excuseEt({19, 20, 21}), {}, nullptr, 0},
        CasExcuseTot{"LesDeuxPlusHauts", excuseEt({20, 21}), {}, nullptr, 0},
        CasExcuseTot{"LeVingtEtUnSeul", excuseEt({21}), {}, nullptr, 0},
        // Below the third trump out he plays it, whatever came before.
        CasExcuseTot{"SousLeTroisiemeAtout", excuseEt({5, 6, 7, 8, 9, 10, 11}),
                     atoutsJoues(1, 4) + atoutsJoues(12, 18),
                     [](Situation &s) {
                         s.m.toutmaitre = 1;
                         // This ceiling with the same toutmaitre made him keep the Excuse in
                         // PetitAPoserDefenseSousLeDeuxieme. Here the 19, 20 and 21 are all out
                         // above his 11, and that has the last word.
                         for (int d = 2; d <= 4; ++d) s.m.max[1][d] = 19;
                     },
                     1},
        CasExcuseTot{"LeTroisiemeEtUnPetit", excuseEt({5, 19}), atoutsJoues(1, 14, 5), nullptr, 1},
        CasExcuseTot{"LeDeuxiemeSeul", excuseEt({20}), atoutsJoues(1, 15), nullptr, 1},
        CasExcuseTot{"LeDeuxiemeEtUnPetit", excuseEt({5, 20}), atoutsJoues(1, 15, 5), nullptr, 0}),
    [](const ::testing::TestParamInfo<CasExcuseTot> &info) { return std::string(info.param.nom); });

// The preset 0 is wrong on purpose: the hand has six low side cards, and the routine must count
// them afresh. The table above depends on this, since its cases never set nbfausse.
TEST(MainAtout, RecountsTheLosingSideCards)
{
    Situation s(1, 1);
    s.main(excuseEt(septHauts)).joues(atoutsJoues(1, 10));
    s.m.nbfausse = 0;
    s.m.test_main_atout();
    EXPECT_EQ(s.m.nbfausse, 6);
}

}  // namespace
