// The shared evaluations on situations reached by replaying a deal's cards through the
// bookkeeping and the inference, as the card question does before it decides.
#include <gtest/gtest.h>

#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

// Replays the sequence and hands the decision to the engine's seat.
Moteur &aDecider(Rejeu &r)
{
    Moteur &e = r.rejoue();
    e.jr = e.moi;
    return e;
}

// The taker (seat 1, garde sans) leads his king of spades and a trump; the defence's 10 of
// spades and 20 of trumps may fall on them. He then has a heart trick to play to.
Rejeu partiePreneur(int dixDePique, int atoutDuf)
{
    return Rejeu(1, 1, 1,
                 {9, 10, 18, 19, 21, pi(9), pi(VALET), pi(CAVALIER), pi(DAME), pi(ROI), co(2), co(3), co(4), co(5),
                  tr(2), tr(3), tr(4), tr(5)},
                 {pi(ROI), pi(2), pi(3), dixDePique, 9, atoutDuf, 11, 12, co(7), co(8), co(9)});
}

TEST(RejeuPreneur, AFallenTenMakesTheNineGood)
{
    Rejeu tombe = partiePreneur(pi(10), 20);
    Moteur &e = aDecider(tombe);
    ASSERT_EQ(2, e.pli);
    ASSERT_EQ(3, e.crt);
    e.nl = PIQUE;
    e.test_toutmaitre();
    EXPECT_EQ(0, e.nb_pasmaitresse);

    Rejeu dehors = partiePreneur(pi(8), 20);
    Moteur &f = aDecider(dehors);
    f.nl = PIQUE;
    f.test_toutmaitre();
    EXPECT_EQ(1, f.nb_pasmaitresse);
}

TEST(RejeuPreneur, AFallenTwentyJoinsTheTwentyOneToTheRun)
{
    Rejeu tombe = partiePreneur(pi(10), 20);
    Moteur &e = aDecider(tombe);
    e.sequences();
    EXPECT_EQ(3, e.sequence);
    EXPECT_EQ(21, e.tete_sequence);

    Rejeu dehors = partiePreneur(pi(10), 13);
    Moteur &f = aDecider(dehors);
    f.sequences();
    EXPECT_EQ(2, f.sequence);
    EXPECT_EQ(19, f.tete_sequence);
}

// The taker (seat 1) runs his spades four times while the defence follows or discards: the
// five spades left are all his and no trump has fallen. dum (seat 3) then plays third.
Rejeu partieDefense(int cinquiemeEntame, int reponseDuf)
{
    return Rejeu(3, 1, 1,
                 {pi(2), pi(3), co(1), co(2), co(3), co(4), co(5), co(6), co(7), co(8), tr(1), tr(2), tr(3), tr(4),
                  tr(5), tr(6), tr(7), tr(8)},
                 {pi(ROI), pi(4), pi(2), pi(1), pi(DAME), pi(5), pi(3), ca(10), pi(CAVALIER), ca(2), tr(1),
                  ca(VALET), pi(VALET), ca(3), tr(2), ca(CAVALIER), cinquiemeEntame, reponseDuf});
}

TEST(RejeuDefense, TheTakersRunningSuitAndTrumpsTakeTheRest)
{
    Rejeu r = partieDefense(co(CAVALIER), co(10));  // the taker switches to hearts
    Moteur &e = aDecider(r);
    ASSERT_EQ(4, e.pli);
    ASSERT_EQ(2, e.crt);
    e.fautposer = 0;
    e.test_fermeture();
    EXPECT_EQ(1, e.fautposer);
}

TEST(RejeuDefense, NoRunningSuitAfterATrumpLead)
{
    Rejeu r = partieDefense(5, 6);  // the taker switches to trumps
    Moteur &e = aDecider(r);
    e.fautposer = 0;
    e.test_fermeture();
    EXPECT_EQ(0, e.fautposer);
}

}  // namespace
