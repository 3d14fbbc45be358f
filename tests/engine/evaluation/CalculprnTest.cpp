// The taker's own record, kept when the engine is the taker.
#include "decision/DonneAleatoire.h"
#include "evaluation/Banc.h"

using namespace banc;

namespace {

// The engine is the taker, seat 1.

TEST(CalculprnPlay, OnlyAFirstRoundRuffUsesUpOneOfTheTakersVoids)
{
    Banc b;
    b.donne(1, 1, 1, 1, {2, 5, 7, carte(4, 1)});
    b->coupprn = 2;
    b.joue({carte(1, 2), carte(1, 3), carte(1, 4), 5});
    EXPECT_EQ(1, b->coupprn);
    b.joue({2, 3, 4, 6});   // seat 4 wins
    b.joue({carte(1, 5), 7, carte(1, 6), carte(1, 7)});
    EXPECT_EQ(1, b->coupprn);
}

TEST(CalculprnPlay, TheExcuseOnAFirstRoundCountsAsARuffOnlyWhenVoid)
{
    for (const bool vide : {true, false}) {
        Banc b;
        std::vector<int> main = {0, carte(4, 1)};
        if (!vide) main.push_back(carte(1, 9));
        b.donne(1, 1, 1, 1, main);
        b->coupprn = 2;
        b.joue({carte(1, 2), carte(1, 3), carte(1, 4), 0});
        EXPECT_EQ(vide ? 1 : 2, b->coupprn);
    }
}

TEST(CalculprnPlay, AForcingLeadInTheLongSuitAndALeadFromUnderTheTop)
{
    struct Cas {
        int tour, attendu;
    };
    // The queen of hearts, the long suit, led while the king is out, on the suit's first or
    // second round only.
    for (const Cas c : {Cas{0, 1}, Cas{1, 1}, Cas{2, 0}}) {
        Banc b;
        b.donne(1, 1, 4, 1, {D(2), carte(4, 1)});
        b->nl = 2;
        b->ntour[2] = c.tour;
        b.joue({D(2)});
        EXPECT_EQ(c.attendu, b->forcage) << c.tour;
    }
    struct Main {
        bool excuse;
        int pli, attendu;
    };
    // The knight led from king-queen-knight while they are the top cards out.
    for (const Main c : {Main{false, 0, 1}, Main{true, 13, 1}, Main{true, 14, 0}}) {
        Banc b;
        std::vector<int> main = {C(3), D(3), R(3), carte(4, 1)};
        if (c.excuse) main.push_back(0);
        b.donne(1, 1, 4, 1, main);
        b.aPli(c.pli, 1);
        b.joue({C(3)});
        EXPECT_EQ(c.attendu, b->unfoi2) << c.pli;
    }
}

TEST(CalculprnMasters, TheMastersPassOverTheDiscard)
{
    Banc b;
    b.donne(1, 1, 1, 1, {carte(4, 1)});
    const int ecart[] = {D(1), carte(1, 10), carte(1, 9), carte(2, 2), carte(2, 3), carte(2, 4)};
    for (int k = 0; k < 6; ++k) {
        b->eca[k + 1] = ecart[k];
        b->ttpr[ecart[k] + 1] = 99;
    }
    b->mtr2pr[1] = C(1);
    b->mtr3pr[1] = V(1);
    b.joue({R(1)});
    EXPECT_EQ(C(1), b->mtrpr[1]);
    EXPECT_EQ(V(1), b->mtr2pr[1]);
    EXPECT_EQ(carte(1, 8), b->mtr3pr[1]);
    EXPECT_EQ(2, b->gmaitre[1]);
}

TEST(CalculprnMasters, TheQueenUnderAKingStillOutMovesOnlyTheLowerMasters)
{
    Banc b;
    b.donne(1, 1, 1, 1, {carte(4, 1)});
    b.joue({D(2)});
    EXPECT_EQ(R(2), b->mtrpr[2]);
    EXPECT_EQ(C(2), b->mtr2pr[2]);
    EXPECT_EQ(V(2), b->mtr3pr[2]);
    EXPECT_EQ(0, b->gmaitre[2]);
}

TEST(CalculprnMasters, TheLastTrumpOutWithAndWithoutADiscard)
{
    struct Cas {
        int contrat, m1, m2, m3, excuseVue;
    };
    for (const Cas c : {Cas{1, 0, 19, 18, 0}, Cas{3, 0, 0, 1, 1}}) {
        Banc b;
        b.donne(1, 1, 4, c.contrat, {21, carte(4, 1)});
        for (int t = 1; t <= 20; ++t) b->ttpr[t + 1] = 99;
        if (c.contrat == 1)
            for (int k = 1; k <= 6; ++k) b->eca[k] = carte(3, k);
        b->mtr2pr[0] = 19;
        b->mtr3pr[0] = 18;
        b.joue({21});
        EXPECT_EQ(c.m1, b->mtrpr[0]) << c.contrat;
        EXPECT_EQ(c.m2, b->mtr2pr[0]) << c.contrat;
        EXPECT_EQ(c.m3, b->mtr3pr[0]) << c.contrat;
        EXPECT_EQ(c.excuseVue ? 99 : 0, b->ttpr[1]) << c.contrat;
    }
}

// A card question reads its discard once for its replay; routines called afterwards on tables
// set by hand read eca as it stands. Here the garde sans of the case above needs the Excuse's
// code 0 of the cleared discard, which no real discard holds.
TEST(CalculprnMasters, TheDiscardOfAnEarlierQuestionIsNotReadAfterIt)
{
    std::mt19937 rng(77);
    donne_test::Donne d = donne_test::tirer(rng);
    while (d.contrat > 2) d = donne_test::tirer(rng);
    Banc b;
    ASSERT_EQ(18, b->Carte(d.preneur, d.donneur, d.preneur, d.chien.data(), d.contrat,
                           d.mains[d.preneur].data(), d.joues.data(), d.ecart.data(), d.montrees, 0,
                           d.poignees.data(), d.chelem, 0, 99));

    b.donne(1, 1, 4, 3, {21, carte(4, 1)});
    for (int t = 1; t <= 20; ++t) b->ttpr[t + 1] = 99;
    b->mtr2pr[0] = 19;
    b->mtr3pr[0] = 18;
    b.joue({21});
    EXPECT_EQ(0, b->mtr2pr[0]);
    EXPECT_EQ(1, b->mtr3pr[0]);
    EXPECT_EQ(99, b->ttpr[1]);
}

TEST(CalculprnMasters, TheExcuseMovesNothing)
{
    Banc b;
    b.donne(1, 1, 1, 1, {carte(4, 1)});
    b.joue({0});
    EXPECT_EQ(0, b->ttpr[1]);
    EXPECT_EQ(21, b->mtrpr[0]);
}

TEST(CalculprnDefenders, TwoSuitedDefendersAndTheSuitsTheyMustHold)
{
    {  // Seat 4, trumpless, has ruffed spades: spades and trumps fill the other two hands.
        Banc b;
        b.donne(1, 1, 4, 1, {2, 3, 4, carte(2, 1), carte(2, 2)});
        b.aPli(13, 1);
        b->tot[1] = 10;
        b->nbat = 12;  // with the taker's three trumps: six out
        b->acoupe[4][1] = 1;
        b->cpe[1][4][0] = 1;
        b.joue({carte(2, 1)});
        EXPECT_EQ(1, b->bicolore[2][1]);
        EXPECT_EQ(1, b->bicolore[3][1]);
        for (int s = 2; s <= 4; ++s) {
            EXPECT_EQ(1, b->cpe[1][2][s]);
            EXPECT_EQ(1, b->cpe[1][3][s]);
        }
        b->cpe[1][4][0] = 0;  // no longer taken as trumpless: recomputed at the next card
        b.joue({carte(2, 3)});
        EXPECT_EQ(0, b->bicolore[2][1]);
        EXPECT_EQ(1, b->cpe[1][2][3]);  // the voids stay
    }
    {  // The two others out of trumps, seat 4 void in spades, hearts and clubs.
        Banc b;
        b.donne(1, 1, 4, 1, {2, 3, 4, carte(2, 1)});
        b.aPli(13, 1);
        b->xse = 1;
        b->nbat = 16;  // two trumps out
        b->adefausse[2] = b->adefausse[3] = 1;
        for (int s = 1; s <= 3; ++s) b->cpe[1][4][s] = 1;
        b.joue({carte(2, 1)});
        EXPECT_EQ(4, b->obligpr[4]);
        EXPECT_EQ(3, b->restepr[4]);
    }
    {  // In garde sans nothing is kept.
        Banc b;
        b.donne(1, 1, 4, 3, {2, 3, 4, carte(2, 1)});
        b.aPli(13, 1);
        b->tot[1] = 10;
        b->nbat = 12;
        b->acoupe[4][1] = 1;
        b->cpe[1][4][0] = 1;
        b.joue({carte(2, 1)});
        EXPECT_EQ(0, b->bicolore[2][1]);
    }
}

}  // namespace
