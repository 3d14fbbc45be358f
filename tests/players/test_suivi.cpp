// What the computer players learn card by card, and the trick accounting of the game.

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Uextensions;

namespace {

class Suivi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        FixeGraine(7);
    }
    void TearDown() override { ResetCouches(); }

    // A deal in progress: the hands, the taker, the camps, trick t about to start.
    void donne(int nombre, std::initializer_list<std::initializer_list<int>> mains, int preneur, int t)
    {
        Uia::nombre = std::uint8_t(nombre);
        int i = 1;
        for (const auto &m : mains) {
            for (int c : m)
                Uia::jou[i].jeu.add(c);
            ++i;
        }
        Uia::initcoul();
        Cmeneur = std::uint8_t(preneur);
        Cmax = Garde;
        Uia::nbplis = std::uint8_t(t);
        for (int k = 1; k <= nombre; ++k) {
            Uia::jou[k].camp = k == preneur ? 1 : 2;
            Uia::jou[k].ami = Uia::jou[k].camp;
        }
    }

    // Seat s leads, the others follow in order: each card goes through the card update.
    void jouePli(int entame, std::initializer_list<int> cartes)
    {
        Uia::entame = std::uint8_t(entame);
        Uia::couleur = 255;
        NumTour = 1;
        int s = entame;
        for (int c : cartes) {
            encour = std::uint8_t(s);
            Uia::jou[s].carte = Tcarte(c);
            Uia::jou[s].joue = true;
            Uextensions::pli[NumTour] = Tcarte(c);
            Uia::IAinitvarCarte();
            ++NumTour;
            s = s % Uia::nombre + 1;
        }
    }
};

TEST_F(Suivi, LaCarteApresUneExcuseFixeLaCouleurSansRienApprendre)
{
    donne(4, {{78, 3}, {20, 21}, {30, 31}, {60, 61}}, 1, 2);
    jouePli(1, {78, 20, 21 + 9, 60});
    EXPECT_EQ(Uia::jou[2].coupe[1], false);
    EXPECT_FALSE(Uia::jou[2].pisse);
    // The third seat did not follow spades: void there, and out of trumps with a plain card.
    EXPECT_TRUE(Uia::jou[3].coupe[1]);
    EXPECT_TRUE(Uia::jou[3].pisse);
    EXPECT_EQ(Uia::jou[3].maximum, 0);
}

TEST_F(Suivi, SousCouperBorneLesAtoutsDuJoueur)
{
    donne(4, {{70, 1}, {65, 2}, {3, 4}, {5, 6}}, 1, 3);
    Uia::dejajoue.add(69);
    Uia::dejajoue.add(68);
    jouePli(1, {70, 65, 3, 5});
    // Under the 14 with the 9: no trump above 13 then, and 13 and 12 are already out.
    EXPECT_EQ(Uia::jou[2].maximum, 67);
}

TEST_F(Suivi, ExcuseAuDernierPliPasseAuCampAdverseSelonLesVraisCamps)
{
    // Five players, last trick (15): seat 4 is the hidden partner, publicly still unknown.
    donne(5, {{10}, {11}, {12}, {78}, {13}}, 1, 15);
    Uia::jou[4].camp = 1;
    for (int k = 1; k <= 5; ++k)
        Uia::jou[k].ami = k == 1 ? 1 : 0;
    jouePli(1, {10, 11, 12, 78, 13});
    // Not the first seat whose public side differs (seat 2... whose ami is 0 like seat 4's),
    // but the first seat of the other true camp.
    EXPECT_TRUE(Uia::jou[2].gagne.has(Excuse));
    EXPECT_DOUBLE_EQ(Uia::jou[2].points, 4.5);
    EXPECT_FALSE(Uia::jou[4].gagne.has(Excuse));

    // The defence's Excuse goes to the attack.
    ResetCouches();
    donne(5, {{10}, {78}, {12}, {11}, {13}}, 1, 15);
    jouePli(1, {10, 78, 12, 11, 13});
    EXPECT_TRUE(Uia::jou[1].gagne.has(Excuse));
}

TEST_F(Suivi, ExcuseAvantLeDernierPliResteASonJoueur)
{
    donne(4, {{10, 1}, {78, 2}, {12, 3}, {11, 4}}, 1, 5);
    jouePli(1, {10, 78, 12, 11});
    EXPECT_TRUE(Uia::jou[2].gagne.has(Excuse));
    EXPECT_DOUBLE_EQ(Uia::jou[2].points, 4);
    // The knight wins; it takes half a point for the Excuse.
    EXPECT_DOUBLE_EQ(Uia::jou[3].points, 0.5 + 2.5 + 1.5 + 0.5);
    EXPECT_EQ(Uia::jou[3].Plis, 1);
    EXPECT_FALSE(Uia::jou[3].gagne.has(Excuse));
}

TEST_F(Suivi, ExcuseEntameeAuDernierPliParUnChelemGagneLePli)
{
    donne(4, {{78}, {10}, {12}, {11}}, 1, 18);
    Uia::jou[1].Plis = 17;
    jouePli(1, {78, 10, 12, 11});
    EXPECT_EQ(Uia::jou[1].Plis, 18);
    EXPECT_TRUE(Uia::jou[1].gagne.has(Excuse));
    EXPECT_TRUE(Uia::jou[1].gagne.has(11));

    // The same for the defence when the attack has won nothing.
    ResetCouches();
    donne(4, {{10}, {78}, {12}, {11}}, 1, 18);
    Uia::jou[1].Plis = 0;
    jouePli(2, {78, 12, 11, 10});
    EXPECT_EQ(Uia::jou[2].Plis, 1);
    EXPECT_TRUE(Uia::jou[2].gagne.has(Excuse));
}

TEST_F(Suivi, ToutLesAtoutsSortisPersonneNEnA)
{
    donne(4, {{77, 1}, {76, 2}, {75, 3}, {78, 4}}, 1, 17);
    Uia::nbatouts = 18;
    jouePli(1, {77, 76, 75, 78});
    EXPECT_EQ(Uia::nbatouts, 22);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(Uia::jou[k].pisse) << k;
}

TEST_F(Suivi, ACinqLAppeleSeDevoile)
{
    donne(5, {{1, 2}, {3, 4}, {29, 5}, {42, 6}, {7, 8}}, 1, 2);
    Uia::appelee = 2; // the king of diamonds
    for (int k = 2; k <= 5; ++k)
        Uia::jou[k].ami = 0;
    // Diamonds led: seat 2 does not follow and is known to defend.
    Uia::entame = 3;
    jouePli(3, {29, 42, 7, 1, 3});
    EXPECT_TRUE(Uia::appel);
    EXPECT_EQ(Uia::appele, 4);
    EXPECT_EQ(Uia::jou[4].ami, 1);
    EXPECT_EQ(Uia::jou[2].ami, 2);
    EXPECT_EQ(Uia::jou[5].ami, 2);
    EXPECT_TRUE(Uinterface::Etiquettes[4].appele);
}

TEST_F(Suivi, MaitresEtCoupes)
{
    donne(4, {{13, 70}, {1}, {2}, {3}}, 1, 3);
    Uia::dejajoue.add(14);
    EXPECT_TRUE(Uia::estmaitrecoul(1, 13));
    EXPECT_FALSE(Uia::estmaitrecoul(1, 12));
    EXPECT_TRUE(Uia::estmaitrecoul(0, 12));
    EXPECT_FALSE(Uia::estmaitre(1, 70));
    for (int t = 71; t <= 77; ++t)
        Uia::dejajoue.add(t);
    EXPECT_TRUE(Uia::estmaitre(1, 70));
    EXPECT_FALSE(Uia::estmaitre(1, 78));
    Uia::jou[2].coupe[0] = Uia::jou[4].coupe[0] = true;
    EXPECT_EQ(Uia::qqncoupe(0), 2);
}

TEST_F(Suivi, OrdreDesCouleursParLongueur)
{
    donne(4, {{1, 2, 15, 16, 17, 43}}, 1, 1);
    Uia::initlongues(1);
    EXPECT_EQ(Uia::jou[1].longues, (Arr<std::uint8_t, 1, 4>{{1, 0, 3, 2}}));
}

TEST_F(Suivi, TactiqueDuPetit)
{
    // Exactly the double handful size in trumps: always a tactic.
    donne(4, {{57, 1, 2, 3}, {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70}}, 1, 1);
    Uia::IAinitTactiques();
    EXPECT_TRUE(Uia::jou[2].chasse); // no Petit: hunt it
    EXPECT_FALSE(Uia::jou[2].petitaubout);

    // Exactly the simple handful size: about 19 times in 100.
    int tactiques = 0;
    for (int essai = 0; essai < 2000; ++essai) {
        Uia::jou[3].jeu.clear();
        for (int c = 58; c < 68; ++c)
            Uia::jou[3].jeu.add(c);
        Uia::initcoul();
        Uia::jou[3].chasse = false;
        Uia::IAinitTactiques();
        tactiques += Uia::jou[3].chasse;
    }
    EXPECT_GT(tactiques, 2000 * 14 / 100);
    EXPECT_LT(tactiques, 2000 * 24 / 100);
}

} // namespace
