// The small card and hand utilities.
#include <gtest/gtest.h>

#include "model/Moteur.h"

using namespace velmorin64;

namespace {

// A reset engine with the hand of seat `siege` laid out in its row.
struct Fixture {
    Moteur m{};
    explicit Fixture(std::initializer_list<int> main, int siege = 1)
    {
        m.raz();
        m.jr = siege;
        int k = 1;
        for (int c : main) m.az[siege][k++] = c;
        m.pli = 18 - (k - 1);
    }
    void joue(std::initializer_list<int> cartes)
    {
        for (int c : cartes) m.tc[++m.vv] = c;
        trierCroissant(&m.tc[1], m.vv);
    }
};

}  // namespace

TEST(Mod, OnlyTheOddTrumps)
{
    Moteur m{};
    for (int x = -3; x <= 100; ++x) {
        const int attendu = (x >= 1 && x <= 21 && x % 2 == 1) ? 1 : 0;
        EXPECT_EQ(m.mod(x), attendu) << x;
    }
    EXPECT_EQ(m.mod(23), 0);  // odd code, but a spade
}

TEST(LaCarteSeraJouee, ScansPositionsOneTo71Only)
{
    Moteur m{};
    m.raz();
    m.tn[5] = 40;
    m.tn[72] = 41;
    EXPECT_EQ(m.lacarteserajouee(40), 1);
    EXPECT_EQ(m.f, 5);
    EXPECT_EQ(m.lacarteserajouee(41), 0);  // the deal's last card is never asked about
    EXPECT_EQ(m.f, 72);
}

TEST(AuChien, MatchesTheSixDogCards)
{
    Moteur m{};
    m.raz();
    const int chien[6] = {3, 22, 35, 49, 60, 77};
    for (int k = 0; k < 6; ++k) m.chi[k + 1] = chien[k];
    EXPECT_EQ(m.auchien(35), 1);
    EXPECT_EQ(m.auchien(77), 1);
    EXPECT_EQ(m.auchien(34), 0);
    // A hidden dog holds zeros: only the Excuse's code matches.
    Moteur cache{};
    cache.raz();
    EXPECT_EQ(cache.auchien(0), 1);
    EXPECT_EQ(cache.auchien(35), 0);
}

TEST(JaiPas, LooksOnlyAtTheCardsStillInHand)
{
    Fixture fx({5, 30}, 3);  // pli 16: two cards
    EXPECT_EQ(fx.m.jaipas(30), 0);
    EXPECT_EQ(fx.m.j, 2);
    EXPECT_EQ(fx.m.jaipas(31), 1);
    EXPECT_EQ(fx.m.j, 3);

    Fixture dernier({40}, 2);  // pli 17: slot 1 only
    dernier.m.az[2][2] = 41;   // beyond the hand: not looked at
    EXPECT_EQ(dernier.m.jaipas(40), 0);
    EXPECT_EQ(dernier.m.jaipas(41), 1);
}

TEST(DejaPose, FindsOnlyReplayedCards)
{
    Fixture fx({});
    fx.joue({22, 0, 5, 60, 61, 62, 63, 64});
    fx.m.z = 17;
    EXPECT_EQ(fx.m.dejapose(33), 0);
    EXPECT_EQ(fx.m.z, 17);  // untouched when absent
    EXPECT_EQ(fx.m.j, 9);
    EXPECT_EQ(fx.m.dejapose(60), 8);
    EXPECT_EQ(fx.m.z, 8);
}

TEST(Tombe, EveryCardBetweenTwoTrumpsMustHaveFallen)
{
    // Trumps 5 and 9 in slots 2 and 3: tombe(3, 1) looks between slots 2 and 3.
    struct Cas {
        std::initializer_list<int> joues;
        int attendu, iFinal;
    };
    const Cas cas[] = {
        {{6, 7, 8}, 8, 9},
        {{6, 8}, 0, 7},      // stops at the 7, still out
        {{}, 0, 6},
        {{7, 8, 30}, 0, 6},
    };
    for (const auto &k : cas) {
        Fixture fx({2, 5, 9, 40});
        fx.joue(k.joues);
        EXPECT_EQ(fx.m.tombe(3, 1), k.attendu);
        EXPECT_EQ(fx.m.z, k.attendu);
        EXPECT_EQ(fx.m.i, k.iFinal);
        EXPECT_EQ(fx.m.poub, 9);
        EXPECT_EQ(fx.m.poub1, 5);
    }
}

TEST(Sub8150, CarriesOneHoleToTheEnd)
{
    Fixture fx({3, 7, 22, 40, 77});  // pli 13
    fx.m.az[1][1] = 99;
    fx.m.sub8150();
    const int attendu[] = {-2, 7, 22, 40, 77, 99, 99};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(fx.m.az[1][k], attendu[k]) << k;

    // A hole in the middle of the 24-card hand of the discard.
    Fixture ecart({});
    ecart.m.pli = -6;
    for (int k = 1; k <= 24; ++k) ecart.m.az[1][k] = k + 20;
    ecart.m.az[1][10] = 99;
    ecart.m.sub8150();
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(ecart.m.az[1][k], k + 20);
    for (int k = 10; k <= 23; ++k) EXPECT_EQ(ecart.m.az[1][k], k + 21);
    EXPECT_EQ(ecart.m.az[1][24], 99);
    EXPECT_EQ(ecart.m.az[1][25], 99);
}

TEST(PointRestantDef, HonoursStillOutNotHeldNorInTheDog)
{
    {
        Fixture fx({1, 2, 3});  // no side honour held
        EXPECT_EQ(fx.m.pointrestantdef(), 36);
        EXPECT_EQ(fx.m.poub3, 36);
    }
    {
        // Every spade honour held: spades add nothing.
        Fixture fx({32, 33, 34, 35});
        EXPECT_EQ(fx.m.pointrestantdef(), 27);
    }
    {
        // The heart king in the dog, the club queen played (mtr2 falls to the knight).
        Fixture fx({});
        fx.m.chi[1] = roiDe(COEUR);
        fx.m.mtr2[TREFLE] = cavalierDe(TREFLE);
        fx.m.mtr3[TREFLE] = valetDe(TREFLE);
        EXPECT_EQ(fx.m.pointrestantdef(), 36 - 4 - 3 - 2 + 2 + 1);
    }
    {
        // Only the three highest still out count: jack below them is not counted.
        Fixture fx({});
        fx.m.maitre[PIQUE] = roiDe(PIQUE);
        fx.m.mtr2[PIQUE] = cavalierDe(PIQUE);
        fx.m.mtr3[PIQUE] = dixDe(PIQUE);  // not an honour
        EXPECT_EQ(fx.m.pointrestantdef(), 27 + 4 + 2);
    }
}
