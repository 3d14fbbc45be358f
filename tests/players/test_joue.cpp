// The classic player's card when it follows.

#include "app/ResetModele.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "players/Usimulation.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

#include <gtest/gtest.h>

using namespace Uextensions;

namespace {

// Every seat that does not lead plays the classic player's card.
class ChoixClassique : public Usimulation::TChoixSimples {
public:
    Tcarte Carte(std::uint8_t seat) override
    {
        const Tcarte c = NumTour == 1 ? TChoixSimples::Carte(seat) : Uia::joue(seat, NumTour);
        if (!Uia::jou[seat].jeu.has(c) || !Uia::peutjouer(seat, c))
            ++fautes;
        ++cartes;
        return c;
    }
    int fautes = 0;
    int cartes = 0;
};

class Joue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModele();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }
    void TearDown() override { ResetModele(); }
};

TEST_F(Joue, ToujoursUneCarteLegaleDeSaMain)
{
    ChoixClassique choix;
    Uia::SourceChoix = &choix;
    for (int n : {3, 4, 5}) {
        for (std::uint32_t graine = 1; graine <= 40; ++graine) {
            Uia::nombre = std::uint8_t(n);
            FixeGraine(graine * 31 + std::uint32_t(n));
            nouvellePartie();
            ASSERT_TRUE(Usimulation::JoueDonne()) << n << " " << graine;
        }
    }
    EXPECT_EQ(choix.fautes, 0);
    EXPECT_GT(choix.cartes, 3000);
}

TEST_F(Joue, LeDernierJetteSaPlusHauteHonneurSurLePliDeSonCamp)
{
    Uia::nombre = 4;
    Cmeneur = 1;
    Uia::nbplis = 3;
    for (int k = 1; k <= 4; ++k)
        Uia::jou[k].camp = Uia::jou[k].ami = k == 1 ? 1 : 2;
    Uia::jou[4].jeu.add(2);
    Uia::jou[4].jeu.add(11);
    Uia::jou[4].jeu.add(13);
    Uia::jou[4].jeu.add(60);
    Uia::initcoul();
    // Seat 2 led the king of hearts, seat 3 followed; seat 4 plays last on its side's trick.
    Uia::entame = 2;
    Uia::couleur = 0;
    Uia::forte = 14;
    Uia::meneur = 2;
    pli = {{14, 3, 0, 0, 0}};
    Uia::jou[1].joue = Uia::jou[2].joue = Uia::jou[3].joue = true;
    NumTour = 4;
    EXPECT_EQ(Uia::joue(4, 4), 13);
}

TEST_F(Joue, LExcuseAvantDernierPli)
{
    Uia::nombre = 4;
    Cmeneur = 1;
    Uia::nbplis = 17;
    Uia::jou[3].jeu.add(Excuse);
    Uia::jou[3].jeu.add(5);
    Uia::initcoul();
    Uia::couleur = 0;
    Uia::forte = 9;
    Uia::meneur = 2;
    NumTour = 2;
    EXPECT_EQ(Uia::joue(3, 2), Excuse);
}

} // namespace
