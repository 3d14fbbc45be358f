// Own-hand statistics (sub9000) and the taker's long suit (longe).
#include <gtest/gtest.h>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

TEST(Sub9000, DefenderCounts)
{
    Moteur m{};
    // Seat 2 defends: the Excuse and no trump, 17 side cards.
    pose(m, 2,
         {0, c(1, 1), c(1, 2), c(1, 3), c(1, 4), c(1, R), c(2, 2), c(2, 3), c(2, D), c(2, C),
          c(3, 5), c(3, 6), c(3, 7), c(3, 8), c(3, 9), c(3, 10), c(3, V), c(3, R)});
    // sub9000 works from the hand pose has just laid out, so the order of the two calls matters.
    m.sub9000();
    // The first index is the seat that looks, the second the seat looked at. The Excuse without a
    // trump gives 0, not -1.
    EXPECT_EQ(m.max[2][2], 0);
    EXPECT_EQ(m.nb[0][2], 0);
    EXPECT_EQ(m.nb[5][2], 1);
    EXPECT_EQ(m.nb[1][2], 5);
    EXPECT_EQ(m.nbi[3][2], 8);
    EXPECT_EQ(m.nb[4][2], 0);
    // Here the seat records its own voids; the Excuse does not count as a trump, so row 0 is void
    // too.
    EXPECT_EQ(m.cpe[2][2][0], 1);  // no trump
    EXPECT_EQ(m.cpe[2][2][4], 1);  // no diamond
    EXPECT_EQ(m.cpe[2][2][1], 0);
    // ro, da and ca store the holder's seat number, not a flag: seat 2 has the kings of suits 1
    // and 3, hence 2 in both.
    EXPECT_EQ(m.ro[1], 2);
    EXPECT_EQ(m.ro[3], 2);
    EXPECT_EQ(m.da[2], 2);
    EXPECT_EQ(m.ca[2], 2);
    EXPECT_EQ(m.ro[2], 0);
    // A defender leaves the taker's figures alone.
    EXPECT_EQ(m.bout, 0);
    // Stays 0 although this defender holds the Excuse.
    EXPECT_EQ(m.xse, 0);
    EXPECT_EQ(m.nl, 0);

    // Nine cards in each of two suits, with neither trump nor Excuse: the highest trump must drop
    // from 0 to -1.
    pose(m, 2,
         {c(1, 1), c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(1, 6), c(1, 7), c(1, 8), c(1, 9), c(2, 1),
          c(2, 2), c(2, 3), c(2, 4), c(2, 5), c(2, 6), c(2, 7), c(2, 8), c(2, 9)});
    m.sub9000();
    EXPECT_EQ(m.max[2][2], -1);
}

TEST(Sub9000, TakerCounts)
{
    Moteur m{};
    // The last argument makes seat 3 the taker; calls without it leave the taker in seat 1.
    pose(m, 3,
         completee({0, 1, 21, 20, 19, c(1, R), c(2, R), c(2, 2), c(3, D), c(3, C), c(3, 2), c(3, 3),
                    c(3, 4)}),
         3);
    m.sub9000();
    // The Excuse, the Petit and the 21.
    EXPECT_EQ(m.bout, 3);
    EXPECT_EQ(m.xse, 1);
    EXPECT_EQ(m.bip[3], 1);
    EXPECT_EQ(m.max[3][3], 21);
    EXPECT_EQ(m.ro[0], 3);  // the 21, 20 and 19 mark the trump row
    EXPECT_EQ(m.da[0], 3);
    EXPECT_EQ(m.ca[0], 3);
    EXPECT_EQ(m.coupprn, 1);  // diamonds
    EXPECT_EQ(m.coupprni, 1);
    // The spade king is alone in its suit, while the heart king has the 2 beside it and so gives 0
    // below.
    EXPECT_EQ(m.roipicsec, 1);
    EXPECT_EQ(m.roicoeursec, 0);
    EXPECT_EQ(m.nl, 3);  // queen suit of 5 cards, the longest
    EXPECT_EQ(m.merdiq, 0);
}

// The long suit, for a taker (seat 1) whose hand is the listed side cards and trumps.
TEST(Longe, LongSuitChoice)
{
    struct Cas {
        const char *nom;
        std::vector<int> jeu;
        int ecartCoeur;  // hearts in the taker's discard
        // 1 to 4 name a suit, 5 means that none qualifies.
        int nl;
        // In these cases 1 when the chosen suit has neither king nor queen, 0 when it has one or
        // when nl is 5.
        int merdiq;
    };
    // Length comes before a king, and a tie goes to the first suit unless a later one has a better
    // claim, such as a king with its queen.
    const std::vector<Cas> cas = {
        {"a 5-card king suit beside a 6-card suit gives way",
         completee({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, 2), c(2, 3), c(2, 4), c(2, 5),
                    c(2, 6), c(2, 7)}),
         0, 2, 1},
        {"two 5-card king suits, the second with its queen",
         completee({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, R), c(2, D), c(2, 2), c(2, 3),
                    c(2, 4)}),
         0, 2, 0},
        {"two 5-card king suits, neither with its queen",
         completee({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, R), c(2, 5), c(2, 2), c(2, 3),
                    c(2, 4)}),
         0, 1, 0},
        {"two 5-card king suits, only the first with its queen",
         completee({c(1, R), c(1, D), c(1, 3), c(1, 4), c(1, 5), c(2, R), c(2, 5), c(2, 2), c(2, 3),
                    c(2, 4)}),
         0, 1, 0},
        {"a 4-card queen suit with its knight",
         completee({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, D), c(2, C), c(2, 2), c(2, 3)}), 0, 2,
         0},
        {"a 4-card queen suit without its knight: the first longest suit",
         completee({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, D), c(2, 4), c(2, 2), c(2, 3)}), 0, 1,
         1},
        {"a 4-card knight suit is never taken for its knight",
         completee({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, C), c(2, 4), c(2, 2), c(2, 3)}), 0, 1,
         1},
        {"a 4-card suit with a discarded card",
         completee({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, 5), c(2, 4), c(2, 2), c(2, 3)}), 1, 2,
         1},
        {"a 3-card suit never qualifies by its discard",
         completee({c(1, 2), c(1, 3), c(1, 4), c(2, 4), c(2, 2), c(2, 3), c(3, 2)}), 3, 5, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        pose(m, 1, x.jeu);
        // Must be set before sub9000, which weighs it: with four spades and four hearts, one
        // discarded heart moves the choice from 1 to 2.
        m.totpr[2] = x.ecartCoeur;
        m.sub9000();
        EXPECT_EQ(m.nl, x.nl) << x.nom;
        EXPECT_EQ(m.merdiq, x.merdiq) << x.nom;
    }
}
