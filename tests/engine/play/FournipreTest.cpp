// The taker following the side suit led (fournipre), on replayed situations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Plis.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int VALET = 11, CAVALIER = 12, DAME = 13, ROI = 14;

// The taker's whole hand: `cartes`, then the ace to the 9 of `longue` (his long suit) and the
// high trumps, leaving out the cards the situation has others play.
std::vector<int> mainPreneur(std::vector<int> cartes, int longue = COEUR, const std::vector<int> &exclus = {})
{
    auto pris = [&](int c) {
        return std::find(cartes.begin(), cartes.end(), c) != cartes.end() ||
               std::find(exclus.begin(), exclus.end(), c) != exclus.end();
    };
    for (int r = 1; r <= 9 && cartes.size() < 18; ++r)
        if (!pris(14 * longue + 7 + r)) cartes.push_back(14 * longue + 7 + r);
    for (int a = 20; a >= 2 && cartes.size() < 18; --a)
        if (!pris(a)) cartes.push_back(a);
    return cartes;
}

struct Cas {
    const char *nom;
    std::function<Rejouee()> situation;
    int padex;  // as test_main_atout leaves it when he holds the Excuse
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

std::string nomDe(const ::testing::TestParamInfo<Cas> &info) { return info.param.nom; }

class Fournipre : public ::testing::TestWithParam<Cas> {};

TEST_P(Fournipre, ChoosesTheCard)
{
    const Cas &c = GetParam();
    Rejouee r = c.situation();
    Moteur &e = r.rejoue();
    ASSERT_EQ(e.prn, e.jr);
    e.z = e.p[1] == EXCUSE && e.crt > 1 ? e.p[2] : e.p[1];
    e.sub1900();
    e.padex = c.padex;
    e.fournipre();
    EXPECT_EQ(c.attendu, e.cx);
    EXPECT_EQ(0, e.replis[Moteur::REPLI_FOURNIPRE]);
}

// The taker (seat 1) plays third after dum's lead (premier 3), second after dev's (premier 4),
// or fourth after duf's (premier 2).
Rejouee preneur(int premier, const std::vector<int> &main, const std::vector<int> &joues)
{
    Rejouee r(1, 1);
    r.premier(premier).main(main).joues(joues);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Fournipre,
    ::testing::Values(
        // A defender ruffed the club before him: the low card, else the Excuse unless held back.
        Cas{"ARuffInTheTrickPlaysLow",
            [] { return preneur(3, mainPreneur({trefle(3), trefle(CAVALIER)}), {trefle(5), 8}); }, 0, trefle(3)},
        Cas{"ARuffInTheTrickThrowsTheExcuse",
            [] { return preneur(3, mainPreneur({EXCUSE, trefle(CAVALIER), trefle(ROI)}), {trefle(5), 8}); }, 0,
            EXCUSE},
        Cas{"ARuffInTheTrickKeepsTheExcuseHeldBack",
            [] { return preneur(3, mainPreneur({EXCUSE, trefle(CAVALIER), trefle(ROI)}), {trefle(5), 8}); }, 1,
            trefle(CAVALIER)},
        // An Excuse led is no trump: the general rules answer, up to the 10.
        Cas{"AnExcuseLedIsNoTrump",
            [] { return preneur(3, mainPreneur({trefle(3), trefle(9), trefle(CAVALIER)}), {EXCUSE, trefle(5)}); }, 0,
            trefle(9)},
        // dev led the king: the queen is now the master and the Excuse keeps it, whatever padex.
        Cas{"TheQueenMadeMasterUnderTheExcuse",
            [] { return preneur(4, mainPreneur({EXCUSE, pique(DAME)}), {pique(ROI)}); }, 1, EXCUSE},
        // With the queen and the knight in his discard the jack is the master: the Excuse keeps
        // it unless held back, when spades, not his long suit, give up the jack.
        Cas{"TheJackMadeMasterUnderTheExcuse",
            [] {
                Rejouee r = preneur(4, mainPreneur({EXCUSE, pique(VALET)}), {pique(ROI)});
                const std::vector<int> ecart = {pique(CAVALIER), pique(DAME), carreau(1), carreau(2), carreau(3),
                                                carreau(4)};
                r.contrat(GARDE).chien(ecart).ecart(ecart);
                return r;
            },
            0, EXCUSE},
        Cas{"TheJackMadeMasterHeldBack",
            [] {
                Rejouee r = preneur(4, mainPreneur({EXCUSE, pique(VALET)}), {pique(ROI)});
                const std::vector<int> ecart = {pique(CAVALIER), pique(DAME), carreau(1), carreau(2), carreau(3),
                                                carreau(4)};
                r.contrat(GARDE).chien(ecart).ecart(ecart);
                return r;
            },
            1, pique(VALET)},
        // Fourth over small spades, with the king and the knight and the queen out: the knight.
        Cas{"FourthTakesWithTheKnight",
            [] { return preneur(2, mainPreneur({pique(CAVALIER), pique(ROI)}), {pique(7), pique(9), pique(2)}); }, 0,
            pique(CAVALIER)},
        // Second over a small heart with the king and the knight: the knight.
        Cas{"KingAndKnightWithoutTheQueen",
            [] { return preneur(4, mainPreneur({coeur(CAVALIER), coeur(ROI)}, PIQUE), {coeur(6)}); }, 0,
            coeur(CAVALIER)},
        // A heart thrown on dum's small spade is coded above the jack of spades: the master.
        Cas{"ADiscardAboveTheJackCallsTheMaster",
            [] {
                return preneur(3, mainPreneur({pique(5), pique(ROI)}, COEUR, {coeur(2)}), {pique(3), coeur(2)});
            },
            0, pique(ROI)},
        Cas{"ATrumpDiscardPlaysLow",
            [] { return preneur(3, mainPreneur({pique(5), pique(ROI)}, COEUR, {5}), {pique(3), 5}); }, 0, pique(5)},
        // Clubs not his long suit and nothing from the jack of clubs up: the cheapest club up to
        // the 10 that beats the lead.
        Cas{"TheTenCeiling", [] { return preneur(4, mainPreneur({trefle(2), trefle(9)}), {trefle(4)}); }, 0,
            trefle(9)},
        // duf, last to play, has shown out of spades and of trumps: nobody after the taker can
        // win, and he takes the trick as cheaply as he can; with duf still following he plays the
        // master.
        Cas{"NobodyAfterHimWinsCheaply",
            [] {
                return preneur(1, mainPreneur({pique(2), pique(4), pique(9), pique(ROI)}),
                               {pique(2), carreau(2), pique(10), pique(3), pique(5), pique(6)});
            },
            0, pique(9)},
        Cas{"APartnerAfterHimKeepsTheMaster",
            [] {
                return preneur(1, mainPreneur({pique(2), pique(4), pique(9), pique(ROI)}),
                               {pique(2), pique(8), pique(10), pique(3), pique(5), pique(6)});
            },
            0, pique(ROI)}),
    nomDe);

// The trick's honour weight counts discards of other suits: a spade knight and a heart jack
// make 3 + 2.
TEST(FournipreEntree, HonourWeightCountsDiscards)
{
    Rejouee r = preneur(3, mainPreneur({pique(3), pique(9)}, COEUR), {pique(CAVALIER), coeur(VALET)});
    Moteur &e = r.rejoue();
    e.z = e.p[1];
    e.sub1900();
    EXPECT_EQ(Moteur::FOURNI_SUITE, e.fournipre_entree());
    EXPECT_EQ(5, e.poub);
}

// Trick 16 of a garde with every trump out: duf leads the diamond 5 and wins so far over dum's
// 4 and dev's 2; the taker holds the king and `petite`. Hearts and clubs are all gone (his
// discard held six hearts) and duf has thrown diamonds on spades.
Rejouee seiziemePli(int petite)
{
    const std::vector<Pli> plis = {
        {20, 2, 3, 4},
        {19, 5, 6, 7},
        {18, 8, 9, 10},
        {17, 11, 12, 13},
        {16, 14, 15, 1},
        {21, trefle(1), trefle(2), pique(4)},
        {pique(ROI), carreau(1), pique(2), pique(3)},
        {coeur(ROI), coeur(7), coeur(8), coeur(9)},
        {coeur(DAME), coeur(10), coeur(VALET), coeur(CAVALIER)},
        {trefle(ROI), trefle(3), trefle(4), trefle(5)},
        {trefle(DAME), trefle(6), trefle(7), trefle(8)},
        {trefle(CAVALIER), trefle(9), trefle(10), trefle(VALET)},
        {pique(5), carreau(9), pique(6), pique(7)},
        {pique(9), carreau(10), pique(10), pique(8)},
        {pique(VALET), carreau(VALET), pique(DAME), pique(1)},
        {carreau(6), carreau(DAME), carreau(7), carreau(8)},
        {AUCUNE, carreau(5), carreau(4), carreau(2)},
    };
    const std::vector<int> ecart = {coeur(1), coeur(2), coeur(3), coeur(4), coeur(5), coeur(6)};
    Rejouee r(1, 1);
    r.contrat(GARDE).chien(ecart).ecart(ecart).main({petite, carreau(ROI)}).joues(enJeu(1, plis));
    return r;
}

TEST(FournipreFin, DufOutOfTheOtherSuitsKeepsTheMasterForTheLastTrick)
{
    Rejouee r = seiziemePli(carreau(3));
    EXPECT_EQ(carreau(3), r.decide());
    EXPECT_EQ(Moteur::ROUTE_FOURNI_PRENEUR, r->route);

    // With the knight, the second card out, beside the king, the rules of the fourth seat take
    // the trick as cheaply as they can.
    Rejouee deux = seiziemePli(carreau(CAVALIER));
    EXPECT_EQ(carreau(CAVALIER), deux.decide());
}

}  // namespace
