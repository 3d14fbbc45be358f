// Suit order (ordre, ordre1, ordre2) and honour holdings (mari).
#include <gtest/gtest.h>

#include <array>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// Returns ord as one array so that a single comparison covers the whole order. Entry k holds the
// suit in place k, not the place of suit k: {2, 4, 3, 1} reads hearts, diamonds, clubs, spades.
std::array<int, 4> ordreDe(const Moteur &m)
{
    return {m.ord[1], m.ord[2], m.ord[3], m.ord[4]};
}

}  // namespace

TEST(Ordre, ShortestFirstThenFewerDealtThenHigherSuit)
{
    Moteur m{};
    m.raz();
    m.jr = 2;
    // No hand is laid here: the counts ordre compares are written directly, indexed by suit and
    // then by seat jr. Clubs and spades both have 3 cards, but 3 clubs were dealt against 4
    // spades, so clubs come first; the two empty suits precede both.
    m.nb[1][2] = 3;
    m.nb[3][2] = 3;
    m.nbi[1][2] = 4;
    m.nbi[3][2] = 3;
    m.ordre();
    EXPECT_EQ(ordreDe(m), (std::array<int, 4>{2, 4, 3, 1}));

    m.nb[2][2] = 3;  // spades and hearts equal in cards and in dealt cards
    m.nbi[1][2] = m.nbi[2][2] = 3;
    // The engine is not reset between the two parts, so the clubs must be emptied by hand while
    // the 3 spades carry over. Hearts then come before spades although both their counts are
    // equal.
    m.nb[3][2] = m.nbi[3][2] = 0;
    m.ordre();
    EXPECT_EQ(ordreDe(m), (std::array<int, 4>{3, 4, 2, 1}));
}

TEST(Ordre1, EqualDealtCountsGiveFourThreeTwoOne)
{
    Moteur m{};
    m.raz();
    m.jr = 3;
    // After raz the dealt counts are equal, so only the tie rule is at work. Here the index is the
    // suit and the value its rank, the reverse of the layout of ord.
    m.ordre1();
    EXPECT_EQ(m.ordi[1][3], 4);
    EXPECT_EQ(m.ordi[2][3], 3);
    EXPECT_EQ(m.ordi[3][3], 2);
    EXPECT_EQ(m.ordi[4][3], 1);
}

TEST(Ordre2, TiesBrokenOnTheTopCard)
{
    struct Cas {
        const char *nom;
        std::vector<int> jeu;
        int dealtPique, dealtTrefle;
        std::array<int, 4> ord;
    };
    // The first two cases swap the dealt counts and expect the same order, so a king on top
    // outweighs them. With tops 9 and 10 the dealt counts decide instead, and swapping them swaps
    // the two suits.
    const std::vector<Cas> cas = {
        {"spades topped by the king, clubs by the 9: clubs first",
         {c(1, 2), c(1, 3), c(1, R), c(3, 2), c(3, 3), c(3, 9)},
         2,
         5,
         {3, 1, 2, 4}},
        {"the same with other dealt counts",
         {c(1, 2), c(1, 3), c(1, R), c(3, 2), c(3, 3), c(3, 9)},
         5,
         2,
         {3, 1, 2, 4}},
        {"tops 9 and 10: fewer dealt cards first (clubs)",
         {c(1, 2), c(1, 3), c(1, 9), c(3, 2), c(3, 3), c(3, 10)},
         4,
         3,
         {3, 1, 2, 4}},
        {"tops 9 and 10: fewer dealt cards first (spades)",
         {c(1, 2), c(1, 3), c(1, 9), c(3, 2), c(3, 3), c(3, 10)},
         3,
         4,
         {1, 3, 2, 4}},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.jeu;
        // Hearts with 4 cards and diamonds with 5 are longer than the two suits of 3, so they stay
        // third and fourth and only the tie between spades and clubs is tested. Three trumps bring
        // the hand to 18.
        for (int r = 1; r <= 4; ++r) jeu.push_back(c(2, r));  // hearts: 4 cards
        for (int r = 1; r <= 5; ++r) jeu.push_back(c(4, r));  // diamonds: 5 cards
        for (int t = 2; jeu.size() < 18; ++t) jeu.push_back(t);
        pose(m, 2, jeu);
        m.sub9000();
        // Written after sub9000 so that the dealt counts are those of the case, whatever the laid
        // hand holds.
        m.nbi[1][2] = x.dealtPique;
        m.nbi[3][2] = x.dealtTrefle;
        m.ordre2();
        EXPECT_EQ(ordreDe(m), x.ord) << x.nom;
    }
}

TEST(Ordre2, EmptyRowKeepsTheNaturalOrder)
{
    Moteur m{};
    m.raz();
    m.jr = 4;
    // A marker value: ordre2 has to leave dx alone when the row of the seat is empty.
    m.dx = 7;
    m.ordre2();
    EXPECT_EQ(ordreDe(m), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(m.dx, 7);
}

TEST(Mari, HoldingsAtTheTopOfTheSuit)
{
    enum Drapeau { AUCUN, FAM, GMAR, MAR, PFAM, PMAR };
    struct Cas {
        const char *nom;
        std::vector<int> pique;  // the spades held
        Drapeau drapeau;
        // Expected slots are given by card because the number of filler trumps moves them. For the
        // king alone, 8 trumps fill slots 1 to 8, the king is in slot 9, and f is expected one
        // below it, at 8.
        int fApres;         // the spade whose slot f is left at (0: f = 0)
        bool fSousLaCarte;  // f at the slot just below that card rather than at it
    };
    const std::vector<Cas> cas = {
        {"king queen knight jack", {c(1, V), c(1, C), c(1, D), c(1, R)}, FAM, c(1, V), false},
        {"king queen knight", {c(1, 5), c(1, C), c(1, D), c(1, R)}, GMAR, c(1, C), true},
        {"king queen and the 7", {c(1, 7), c(1, D), c(1, R)}, MAR, c(1, 7), false},
        {"the king alone", {c(1, R)}, AUCUN, c(1, R), true},
        {"queen knight jack", {c(1, V), c(1, C), c(1, D)}, PFAM, c(1, V), false},
        {"queen knight", {c(1, 3), c(1, C), c(1, D)}, PMAR, c(1, 3), false},
        {"the queen without the knight", {c(1, V), c(1, D)}, AUCUN, c(1, V), false},
        {"below the queen only", {c(1, 2), c(1, V)}, AUCUN, 0, false},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.pique;
        for (int r = 1; r <= 9; ++r) jeu.push_back(c(2, r));  // hearts above every spade
        for (int t = 1; jeu.size() < 18; ++t) jeu.push_back(t);
        pose(m, 1, jeu);
        m.ccnp = 1;
        m.d = c(1, 5);
        m.mari();
        // The five flags are checked together, so a holding must raise its own flag and none of
        // the weaker ones it also contains, such as king and queen inside king, queen, knight.
        EXPECT_EQ(m.fam[1], x.drapeau == FAM ? 1 : 0) << x.nom;
        EXPECT_EQ(m.gmar[1], x.drapeau == GMAR ? 1 : 0) << x.nom;
        EXPECT_EQ(m.mar[1], x.drapeau == MAR ? 1 : 0) << x.nom;
        EXPECT_EQ(m.pfam[1], x.drapeau == PFAM ? 1 : 0) << x.nom;
        EXPECT_EQ(m.pmar[1], x.drapeau == PMAR ? 1 : 0) << x.nom;
        // Zero is handled apart because it is also the number of the Excuse, so case_de would
        // search for a card instead of meaning no slot.
        const int attendu = x.fApres == 0 ? 0 : case_de(m, 1, x.fApres) - (x.fSousLaCarte ? 1 : 0);
        EXPECT_EQ(m.f, attendu) << x.nom;
        EXPECT_EQ(m.h, c(1, R)) << x.nom;
        EXPECT_EQ(m.d, c(1, 5)) << x.nom;  // the caller's low card is kept
    }
}

TEST(Mari, LowCardOutsideTwoToNineBecomesTheAce)
{
    Moteur m{};
    pose(m, 1, completee({c(2, R), c(2, D)}));
    // Hearts are cards 36 to 49, so the low cards kept are 37 to 44. The tries are the ace itself,
    // the 10 (45), a spade (26) and a trump, and each must end as 36. d is set again on every turn
    // because mari rewrites it.
    for (int d : {c(2, 1), c(2, 10), c(1, 5), 3}) {
        m.ccnp = 2;
        m.d = d;
        m.mari();
        EXPECT_EQ(m.d, c(2, 1)) << d;
        EXPECT_EQ(m.mar[2], 1);
    }
    m.ccnp = 2;
    m.d = c(2, 9);
    m.mari();
    EXPECT_EQ(m.d, c(2, 9));
}

TEST(Mari, OtherSuitsKeepTheirClassification)
{
    Moteur m{};
    pose(m, 1, completee({c(1, R), c(1, D), c(2, R), c(2, D), c(2, C), c(2, V)}));
    m.ccnp = 1;
    // Both calls run on one engine without a reset: classifying hearts must not clear the flag
    // already stored for spades.
    m.mari();
    m.ccnp = 2;
    m.mari();
    EXPECT_EQ(m.mar[1], 1);
    EXPECT_EQ(m.fam[2], 1);
}
