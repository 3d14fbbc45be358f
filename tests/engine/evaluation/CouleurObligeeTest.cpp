// The defender's reckoning of the side suit the taker must still hold.
#include "evaluation/Banc.h"
#include "evaluation/couleur_obligee.h"

using namespace banc;
using velmorin64::couleur_obligee;

namespace {

// The engine defends at seat 2 against taker 1; 3 and 4 are its partners.
struct Reckoning : testing::Test {
    Banc b;
    void SetUp() override
    {
        b.donne(2, 1, 4, 1, {});
        // Five trumps in the engine's hand and none played keep the defence-trumps figure
        // above every hand size used here.
        b->nb[0][2] = 5;
    }
    void vides(std::initializer_list<int> couleurs)
    {
        for (int s : couleurs) b->cpe[2][1][s] = 1;
    }
    // Outstanding cards of suit s, neither played nor in the engine's hand.
    void dehors(int s, int n)
    {
        b->tot[s] = 14 - n;
        b->nb[s][2] = 0;
    }
};

TEST_F(Reckoning, TheTrumpEstimateForcesTheLastOpenSuit)
{
    b->pli = 10;  // the taker holds 8 cards
    b->nombou2 = 2;
    b->nombatou = 4;  // nine trumps less four played: 5
    vides({1, 2, 3});
    dehors(4, 3);
    couleur_obligee(*b.m);
    EXPECT_EQ(5, b->poub2);
    EXPECT_EQ(4, b->oblig[2]);
    EXPECT_EQ(3, b->reste[4]);
    // He holds all three diamonds still out: the partners hold none.
    EXPECT_EQ(1, b->cpe[2][3][4]);
    EXPECT_EQ(1, b->cpe[2][4][4]);
    EXPECT_EQ(0, b->cpe[2][1][4]);
}

TEST_F(Reckoning, AFourthDiamondOutsideLeavesThePartnersAlone)
{
    b->pli = 10;
    b->nombou2 = 2;
    b->nombatou = 4;
    vides({1, 2, 3});
    dehors(4, 4);
    couleur_obligee(*b.m);
    EXPECT_EQ(4, b->oblig[2]);
    EXPECT_EQ(3, b->reste[4]);
    EXPECT_EQ(0, b->cpe[2][3][4]);
    EXPECT_EQ(0, b->cpe[2][4][4]);
}

TEST_F(Reckoning, TwoVoidsWithOneOpenSuit)
{
    struct Cas {
        int dehorsTrefle, oblig, resteCarreau;
    };
    // 8 cards, 5 trumps: the open clubs must leave at least one card for diamonds.
    for (const Cas c : {Cas{2, 4, 1}, Cas{3, 0, 0}}) {
        SetUp();
        b->pli = 10;
        b->nombou2 = 2;
        b->nombatou = 4;
        vides({1, 2});
        dehors(3, c.dehorsTrefle);
        dehors(4, 5);
        couleur_obligee(*b.m);
        EXPECT_EQ(c.oblig, b->oblig[2]) << c.dehorsTrefle;
        EXPECT_EQ(c.resteCarreau, b->reste[4]) << c.dehorsTrefle;
        EXPECT_EQ(0, b->reste[3]);
        EXPECT_EQ(0, b->cpe[2][3][4]);
    }
}

TEST_F(Reckoning, TheDefencesTrumpsCountWithTheExcuseAllowance)
{
    struct Cas {
        bool excuseEnMain;
        int reste;
    };
    for (const Cas c : {Cas{false, 1}, Cas{true, 2}}) {
        SetUp();
        b->pli = 12;  // 6 cards
        b->nbat = 10;
        b->nb[0][2] = 4;  // 7 trumps elsewhere
        b->resteatoutendef = 3;  // 4 of them the taker's
        if (c.excuseEnMain) {
            b->az[2][1] = 0;
            b->nb[5][2] = 1;
        }
        vides({1, 2, 3});
        dehors(4, 6);
        couleur_obligee(*b.m);
        EXPECT_EQ(4, b->oblig[2]);
        EXPECT_EQ(c.reste, b->reste[4]) << c.excuseEnMain;
    }
}

TEST_F(Reckoning, AFirstPassCountOfNoneStillCreditsOneCard)
{
    b->pli = 12;  // 6 cards
    b->nbat = 10;
    b->nb[0][2] = 4;
    b->resteatoutendef = 2;  // 5 trumps for the taker, and the Excuse may be his
    vides({1, 2, 3});
    dehors(4, 1);
    couleur_obligee(*b.m);
    EXPECT_EQ(4, b->oblig[2]);
    EXPECT_EQ(1, b->reste[4]);
    EXPECT_EQ(1, b->cpe[2][3][4]);
    EXPECT_EQ(1, b->cpe[2][4][4]);
}

TEST_F(Reckoning, ATakerShownHandfulGivesHisTrumps)
{
    struct Cas {
        int pli, oblig, reste;
    };
    for (const Cas c : {Cas{5, 4, 3}, Cas{7, 4, 1}, Cas{8, 0, 0}}) {
        SetUp();
        b->pli = c.pli;
        b->poiprn = 1;
        for (int k = 1; k <= 10; ++k) b->poi[1][k] = k + 1;
        b->cour = b->nbpoi = 10;
        b->tc[1] = 30;
        vides({1, 2, 3});
        dehors(4, 10);
        couleur_obligee(*b.m);
        EXPECT_EQ(c.oblig, b->oblig[2]) << "trick " << c.pli;
        EXPECT_EQ(c.reste, b->reste[4]) << "trick " << c.pli;
    }
}

TEST_F(Reckoning, AShownExcuseCountsAmongHisTrumpsUntilItFalls)
{
    for (const bool tombee : {false, true}) {
        SetUp();
        b->pli = 5;
        b->poiprn = 1;
        b->poi[1][1] = 0;
        for (int k = 2; k <= 11; ++k) b->poi[1][k] = k;
        b->cour = 11;
        b->nbpoi = 10;
        b->tc[1] = tombee ? 0 : 30;
        vides({1, 2, 3});
        dehors(4, 10);
        couleur_obligee(*b.m);
        EXPECT_EQ(tombee ? 3 : 2, b->reste[4]);
    }
}

TEST_F(Reckoning, ATakerVoidEverywhereIsOnlyReadInTheSecondPass)
{
    b->pli = 10;
    b->nombou2 = 2;
    b->nombatou = 4;
    vides({1, 2, 3, 4});
    for (int s = 1; s <= 4; ++s) dehors(s, 5);
    couleur_obligee(*b.m);
    EXPECT_EQ(1, b->oblig[2]);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(3, b->reste[s]) << s;
    for (int g = 3; g <= 4; ++g)
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(0, b->cpe[2][g][s]);
}

TEST_F(Reckoning, NothingConcludedClearsTheTables)
{
    b->oblig[2] = 3;
    b->reste[3] = 2;
    b->pli = 10;
    vides({1});
    couleur_obligee(*b.m);
    EXPECT_EQ(0, b->oblig[2]);
    EXPECT_EQ(0, b->reste[3]);
    EXPECT_EQ(0, b->poub2);
}

TEST_F(Reckoning, TheEstimateIsCappedByTheTakersTrumpCount)
{
    struct Cas {
        float estimation;
        int poub2;
    };
    for (const Cas c : {Cas{3.5f, 3}, Cas{6.0f, 6}, Cas{0.0f, 6}, Cas{0.5f, 0}}) {
        SetUp();
        b->nombou2 = 2;
        b->nombatou = 3;
        b->nbrechezpreneur = c.estimation;
        couleur_obligee(*b.m);
        EXPECT_EQ(c.poub2, b->poub2) << c.estimation;
    }
}

}  // namespace
