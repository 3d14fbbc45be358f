// The defender's unloading of honours, on tricks laid out in the state: the entries, the
// reckoning against the defence's 410 tenths, the pair of void suits, the sure ruff, the
// window's widening and restarts; and, over random deals, that the core ends within three runs
// and that no discard falls back.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DefausseSituation.h"
#include "decision/DonneAleatoire.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

TEST(DefausseDecharge, TheEndGameGoesToTheHighestHonour)
{
    Defausse s(3, 1);
    s.main({pi(2), tr(3), tr(DAME), ca(4)}).pli(2, {co(5)});
    s.m.fer[3] = 2;
    EXPECT_EQ(Moteur::DEF_PLUS_HAUT, s.section(Moteur::DEF_DECHARGE));
    s.m.fer[3] = 0;
    EXPECT_EQ(Moteur::DEF_NOYAU, s.section(Moteur::DEF_DECHARGE));
    EXPECT_EQ(32, s.m.qp);
    EXPECT_EQ(35, s.m.qr);
    EXPECT_EQ(Moteur::DEF_NOYAU, s.section(Moteur::DEF_PETITE_DECHARGE));
    EXPECT_EQ(33, s.m.qr);
    EXPECT_EQ(1, s.m.def_piecette);
}

// The taker, out of trumps, holds nothing but the forced suit: the master stays, the card
// under it goes.
TEST(DefausseDecharge, KeepsTheMasterOfTheSuitTheTakerMustHold)
{
    Defausse s(3, 1);
    s.main({co(7), co(ROI), tr(3), tr(5)}).vide(1, ATOUT).vide(1, TREFLE).pli(2, {pi(5)});
    s.m.oblig[3] = COEUR;
    s.m.reste[COEUR] = 4;
    EXPECT_EQ(co(7), s.depuis(Moteur::DEF_DECHARGE));
}

// A singleton queen of a suit the taker is void in, duf with dum able to ruff: with another
// honour held, the small-honour window reaches the king.
TEST(DefausseDecharge, ASingletonQueenRaisesTheWindow)
{
    for (bool deux : {false, true}) {
        Defausse s(2, 1);
        std::vector<int> main = {pi(DAME), tr(3), tr(5), ca(4), ca(6)};
        if (deux) main.push_back(ca(VALET));
        s.main(main).vide(1, PIQUE).pli(1, {co(5)});
        s.section(Moteur::DEF_PETITE_DECHARGE);
        s.section(Moteur::DEF_NOYAU);
        EXPECT_EQ(1, s.m.changqr);
        EXPECT_EQ(deux ? 35 : 33, s.m.qr) << deux;
    }
}

// duf leads the king of spades, dum ruffs with a small trump: the trick is worth 55 tenths.
// With the taker's handful shown and two oudlers on the defence's side, the defence needs 410:
// at 340 a jack makes them up, played from the suits the taker is void in, shortest first; at
// 300 no honour does, and the queen of that suit goes by the later rules.
TEST(DefausseDecharge, TheFourHundredAndTenTenths)
{
    for (int score : {340, 300}) {
        Defausse s(4, 1);
        s.main({ca(DAME), ca(VALET), co(5), co(6), co(7), tr(3), tr(4), tr(6), tr(8)}).vide(1, CARREAU);
        s.pli(2, {pi(ROI), 3});
        s.m.poiprn = 1;
        s.m.nombou = 2;
        s.m.scoredef = score;
        EXPECT_EQ(score == 340 ? ca(VALET) : ca(DAME), s.depuis(Moteur::DEF_DECHARGE)) << score;
        EXPECT_EQ(score == 340 ? 15 : 55, s.m.poub3) << score;
    }
}

// Two suits the taker is void in, side by side in ord: the jack-high one gives way to the
// king-high one, whose king goes.
TEST(DefausseDecharge, APairOfVoidSuitsUnloadsTheClearerHonour)
{
    Defausse s(3, 1);
    s.main({ca(VALET), ca(3), co(ROI), co(4), co(5), tr(2), tr(3), tr(6), tr(8)}).vide(1, CARREAU).vide(1, COEUR);
    s.pli(2, {pi(5)});
    EXPECT_EQ(co(ROI), s.depuis(Moteur::DEF_DECHARGE));
}

// The sure ruff: every other suit led and open, the last member that holds wins.
TEST(DefausseDecharge, TheLastSureRuffMemberWins)
{
    for (int contrat : {GARDE, GARDE_SANS}) {
        Defausse s(2, 1);
        s.main({pi(2), tr(3), tr(5), ca(4)}).joues({pi(3), pi(4), pi(6), tr(7), tr(9), tr(10)}).pli(1, {co(8)});
        s.m.cp = contrat;
        for (int u = PIQUE; u <= CARREAU; ++u) s.m.ent[u] = 2;
        s.section(Moteur::DEF_PASSES);
        EXPECT_EQ(contrat == GARDE ? COEUR : 0, s.m.coupesure) << contrat;
    }
}

// The small-honour window widens: two queens of suits the taker is void in restart the core
// with the kings and queens; a hand without any honour widens down to the aces, restarts and
// plays its lowest card. From the honour window with an unsure trick, that is three runs.
TEST(DefausseDecharge, TheWindowWidensAndTheCoreRestarts)
{
    {
        Defausse s(3, 1);
        s.main({co(DAME), co(3), ca(DAME), ca(4), tr(5), tr(6), tr(7), tr(8)}).vide(1, COEUR).vide(1, CARREAU);
        s.pli(2, {pi(5)});
        const int c = s.depuis(Moteur::DEF_PETITE_DECHARGE);
        EXPECT_TRUE(c == co(DAME) || c == ca(DAME)) << c;
        EXPECT_EQ(35, s.m.qr);
        EXPECT_EQ(2, s.m.noyaux);
    }
    for (int entree : {Moteur::DEF_PETITE_DECHARGE, Moteur::DEF_DECHARGE}) {
        Defausse s(3, 1);
        s.main({co(3), co(9), ca(4), ca(7), tr(5), tr(6), tr(8), tr(10)}).pli(2, {pi(5)});
        s.m.def_pas_sure = entree == Moteur::DEF_DECHARGE ? 1 : 0;
        EXPECT_EQ(co(3), s.depuis(entree));
        EXPECT_EQ(22, s.m.qp);
        EXPECT_EQ(entree == Moteur::DEF_DECHARGE ? 3 : 2, s.m.noyaux);
        EXPECT_EQ(0, s.m.coupures);
    }
}

// Random deals: every discard a defender is asked for is the routine's own, its core ends
// within three runs and no hand-over cycles.
TEST(DefausseDecharge, RandomDiscardsEndWithinThreeRuns)
{
    std::mt19937 rng(3804);
    int defausses = 0, decharges = 0;
    for (int donne = 0; donne < 150; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        for (int n = 0; n < 72; ++n) {
            Rejouee r = Rejouee::depuis(d, n, n % 2 == 0);
            r.decide();
            if (r->route != Moteur::ROUTE_DEFAUSSE_DEFENSE && r->route != Moteur::ROUTE_DEFAUSSE_PRENEUR) continue;
            ++defausses;
            decharges += r->noyaux > 0 ? 1 : 0;
            EXPECT_LE(r->noyaux, 3) << "deal " << donne << " card " << n;
            EXPECT_EQ(0, r->coupures) << "deal " << donne << " card " << n;
            EXPECT_EQ(0, r->replis[Moteur::REPLI_DEFAUSS] + r->replis[Moteur::REPLI_DEFAUSS_PRN]);
        }
    }
    EXPECT_GT(decharges, 50) << "of " << defausses << " discards";
}

}  // namespace
