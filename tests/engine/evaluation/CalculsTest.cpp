// The public per-card record: the frame of each card, masters still out and voids, signals
// and the Petit, and what the taker's play reveals.
#include "evaluation/Banc.h"

using namespace banc;

namespace {

// Seats: the taker is 1, so 2 plays after him, 3 sits opposite and 4 plays before him.

TEST(CalculsFrame, AnExcuseLeadHandsTheTrickToTheSuitOfTheSecondCard)
{
    Banc b;
    b.donne(4, 1, 1, 1, {R(2), carte(4, 1), carte(4, 2), 5, 6});
    b.joue({0});
    EXPECT_EQ(5, b->cnp);
    EXPECT_EQ(1, b->ntour[5]);
    EXPECT_EQ(1, b->ntombe_sur_tour[5]);
    EXPECT_EQ(1, b->xcu);
    EXPECT_EQ(0, b->tc[1]);
    b.joue({carte(2, 5)});
    EXPECT_EQ(2, b->cnp);
    EXPECT_EQ(1, b->ntour[2]);
    EXPECT_EQ(3, b->ent[2]);
    EXPECT_EQ(2, b->derdef);
    EXPECT_EQ(0, b->ntombe_sur_tour[2]);
    b.joue({R(2)});  // the engine's own card
    EXPECT_EQ(1, b->ntombe_sur_tour[2]);
    EXPECT_EQ(0, b->nb[2][4]);
    EXPECT_EQ(1, b->cpe[4][4][2]);
    // Its hand closes up, sorted, with the hole past the last card.
    const int reste[] = {5, 6, carte(4, 1), carte(4, 2)};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(reste[k], b->az[4][k + 1]);
    EXPECT_EQ(99, b->az[4][5]);
    b.joue({carte(2, 2)});
    EXPECT_EQ(1, b->pli);
    EXPECT_EQ(4, b->maitravant);
}

TEST(CalculsFrame, TheExcuseReplayedLaterStillHeadsTheSortedRecord)
{
    Banc b;
    b.donne(3, 1, 4, 1, {carte(1, 3), 7});
    b.joue({carte(1, 2), 9, carte(1, 3)});
    EXPECT_EQ(0, b->xcu);
    b.joue({0});
    EXPECT_EQ(1, b->xcu);
    const int tries[] = {0, 9, carte(1, 2), carte(1, 3)};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(tries[k], b->tc[k + 1]);
    EXPECT_EQ(1, b->xse);
    EXPECT_EQ(0, b->xse_chien);
}

TEST(CalculsFrame, TheDefencesFirstSideLeadIsRecordedInTheFirstTricksOnly)
{
    {  // The taker led trick 0; a defender's lead at trick 1 counts.
        Banc b;
        b.donne(3, 1, 4, 1, {carte(1, 4), carte(3, 1)});
        b.joue({carte(1, 2), R(1), carte(1, 4), carte(1, 5), carte(2, 5)});
        EXPECT_EQ(2, b->prem_demand);
        EXPECT_EQ(2, b->entameur);
    }
    {  // A defender led trick 0 with a trump: his side lead at trick 1 does not count.
        Banc b;
        b.donne(3, 1, 1, 1, {3, carte(3, 1)});
        b.joue({5, 3, 4, 2, carte(2, 5)});
        EXPECT_EQ(0, b->prem_demand);
        EXPECT_EQ(0, b->entameur);
    }
    {  // A king as first lead gives 5, withdrawn when the same defender plays the Petit.
        Banc b;
        b.donne(3, 1, 1, 1, {carte(2, 3), 3});
        b.joue({R(2), carte(2, 3), carte(2, 4), carte(2, 2)});
        EXPECT_EQ(5, b->prem_demand);
        b.joue({1});
        EXPECT_EQ(0, b->prem_demand);
        EXPECT_EQ(1, b->bp);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(1, b->bip[s]);
    }
}

TEST(CalculsFrame, TheTakersExcuseOnALongSuitLastsUntilHeLeadsAnotherSideSuit)
{
    Banc b;
    b.donne(3, 1, 1, 1, {carte(2, 2), 3, 7, carte(3, 5)});
    b.joue({D(2), carte(2, 2), carte(2, 3), 0});
    EXPECT_EQ(2, b->excuse_sur_longue);
    b.joue({2, 3, 4, 10});   // the taker wins
    b.joue({21, 6, 7, 8});   // his trump lead keeps the mark
    EXPECT_EQ(2, b->excuse_sur_longue);
    b.joue({carte(3, 2)});
    EXPECT_EQ(0, b->excuse_sur_longue);
}

TEST(CalculsMasters, TheMastersWalkDownAsTheTopCardsFall)
{
    {  // The king falls: the queen, knight and jack are the masters.
        Banc b;
        b.donne(2, 1, 4, 1, {carte(4, 1)});
        b.joue({R(1)});
        EXPECT_EQ(D(1), b->maitre[1]);
        EXPECT_EQ(C(1), b->mtr2[1]);
        EXPECT_EQ(V(1), b->mtr3[1]);
        EXPECT_EQ(99, b->tti[R(1) + 1]);
    }
    {  // The queen before the king: only the second and third masters move.
        Banc b;
        b.donne(2, 1, 4, 1, {carte(4, 1)});
        b.joue({D(1)});
        EXPECT_EQ(R(1), b->maitre[1]);
        EXPECT_EQ(C(1), b->mtr2[1]);
        EXPECT_EQ(V(1), b->mtr3[1]);
    }
    {  // The suit's last card: the walk runs below the ace and the masters stop at the ace.
        Banc b;
        b.donne(2, 1, 4, 1, {carte(4, 1)});
        for (int c = carte(1, 1); c < R(1); ++c) b->tti[c + 1] = 99;
        b->mtr2[1] = b->mtr3[1] = carte(1, 1);
        b.joue({R(1)});
        EXPECT_EQ(carte(1, 1), b->maitre[1]);
        EXPECT_EQ(carte(1, 1), b->mtr2[1]);
        EXPECT_EQ(carte(1, 1), b->mtr3[1]);
    }
    {  // Every trump but the 2 and the Petit gone, then both fall.
        Banc b;
        b.donne(3, 1, 4, 1, {carte(4, 1)});
        for (int c = 3; c <= 21; ++c) b->tti[c + 1] = 99;
        b->maitre[0] = 2;
        b->mtr2[0] = b->mtr3[0] = 1;
        b.joue({2});
        EXPECT_EQ(1, b->maitre[0]);
        EXPECT_EQ(1, b->mtr2[0]);
        EXPECT_EQ(1, b->mtr3[0]);
        b.joue({1});
        EXPECT_EQ(0, b->maitre[0]);
        EXPECT_EQ(0, b->mtr2[0]);
        EXPECT_EQ(0, b->mtr3[0]);
    }
}

TEST(CalculsMasters, ADogCardOfASuitTheTakerIsVoidInCountsAsGone)
{
    Banc b;
    b.donne(2, 1, 2, 1, {carte(4, 1)});
    b->chientm[6] = R(1);
    b->chientm[5] = D(1);
    for (int v : {2, 3, 4}) b->cpe[v][1][1] = 1;
    b.joue({carte(1, 2)});
    EXPECT_EQ(C(1), b->maitre[1]);
    EXPECT_EQ(V(1), b->mtr2[1]);
    EXPECT_EQ(carte(1, 10), b->mtr3[1]);
    EXPECT_EQ(99, b->tti[R(1) + 1]);
    EXPECT_EQ(99, b->tti[D(1) + 1]);
}

TEST(CalculsVoids, VoidsShownWithdrawnAndDeducedFromCounts)
{
    {  // A discard on a trump lead: out of trumps for every viewer; the Excuse marks nothing.
        Banc b;
        b.donne(2, 1, 4, 1, {4});
        b.joue({12, 4, carte(2, 3), 0});
        for (int v = 1; v <= 4; ++v) {
            EXPECT_EQ(1, b->cpe[v][3][0]);
            EXPECT_EQ(0, b->cpe[v][4][0]);
        }
    }
    {  // A presumed trumpless seat that trumps gets its saved bound back...
        Banc b;
        b.donne(2, 1, 2, 1, {carte(4, 1)});
        b->cpe[2][3][0] = 1;
        b->memomax[2][3] = 14;
        b.joue({9});
        EXPECT_EQ(0, b->cpe[2][3][0]);
        EXPECT_EQ(14, b->max[2][3]);
    }
    {  // ...or, with none saved, the taker's bound.
        Banc b;
        b.donne(2, 1, 2, 1, {carte(4, 1)});
        b->cpe[2][3][0] = 1;
        b->max[2][1] = 17;
        b.joue({9});
        EXPECT_EQ(17, b->max[2][3]);
    }
    {  // A defender engine holding the rest of a suit knows everybody else void in it.
        Banc b;
        std::vector<int> main;
        for (int r = 1; r <= 12; ++r) main.push_back(carte(1, r));
        b.donne(2, 1, 4, 1, main);
        b.joue({R(1), carte(1, 1)});
        EXPECT_EQ(0, b->cpe[2][3][1]);
        b.joue({D(1)});
        for (int g : {1, 3, 4}) EXPECT_EQ(1, b->cpe[2][g][1]);
        EXPECT_EQ(0, b->cpe[2][2][1]);
    }
}

TEST(CalculsSignals, KingLeadsKnightLeadsAndTheSmokedOutDefenders)
{
    {  // The taker's king of spades, then a switch to trumps: all three are smoked out.
        Banc b;
        b.donne(2, 1, 4, 1, {carte(1, 2), carte(4, 1)});
        b.joue({R(1), carte(1, 2), carte(1, 3), carte(1, 4)});
        EXPECT_EQ(1, b->roi_joue[1]);
        b.joue({12});
        for (int x : {2, 3, 4}) EXPECT_EQ(1, b->enfume[x]);
    }
    {  // A defender's king lead is recorded under his seat.
        Banc b;
        b.donne(3, 1, 1, 1, {carte(4, 1)});
        b.joue({R(3)});
        EXPECT_EQ(2, b->roi_joue[3]);
    }
    struct Cas {
        int moi, damChien, attendu;
    };
    // A knight led into a fresh suit whose king and queen are out promises the queen, unless
    // the engine led it or the queen lay in the dog.
    for (const Cas c : {Cas{3, 0, 1}, Cas{2, 0, 0}, Cas{3, 1, 0}}) {
        Banc b;
        b.donne(c.moi, 1, 1, 1, {C(2), carte(4, 1)});
        b->dam[2] = c.damChien;
        b.joue({C(2)});
        EXPECT_EQ(c.attendu, b->dameannoncee[2]) << "engine " << c.moi << " dog " << c.damChien;
    }
}

TEST(CalculsSignals, ThePetitTakenAndTheEnginesTrumpUnderItsTop)
{
    {
        Banc b;
        b.donne(3, 1, 4, 1, {3});
        b.joue({15, 1, 3, 2});
        EXPECT_EQ(1, b->bout);
        EXPECT_EQ(2, b->petit_pris);
        EXPECT_EQ(1, b->aa);
    }
    struct Cas {
        int atout, attendu;
    };
    // The engine, opposite the taker, trumps a heart lead before him; the taker is known
    // void in hearts. A trump above its others but below its top one sets the mark.
    for (const Cas c : {Cas{12, 1}, Cas{20, 0}}) {
        Banc b;
        b.donne(3, 1, 1, 1, {5, 12, 20, carte(4, 1)});
        b->max[3][3] = 20;
        b->cpe[3][1][2] = 1;
        b.joue({carte(2, 5), c.atout});
        EXPECT_EQ(c.attendu, b->aj[3]) << "trump " << c.atout;
    }
}

TEST(CalculsSignals, TrumpLeadsThatOpenTheHuntOfThePetit)
{
    struct Cas {
        int donneur, atout, attendu;
    };
    // Opposite the taker, an even trump as the defence's first lead opens it; before the
    // taker, an even trump opens it up to the 14 only.
    for (const Cas c : {Cas{2, 6, 3}, Cas{3, 14, 4}, Cas{3, 16, 0}}) {
        Banc b;
        b.donne(2, 1, c.donneur, 1, {carte(4, 1)});
        b.joue({c.atout});
        EXPECT_EQ(c.attendu != 0 ? 1 : 0, b->cb) << c.atout;
        EXPECT_EQ(c.attendu, b->joueurchasse) << c.atout;
    }
}

TEST(CalculsTakersPlay, RuffReadingTrumpsLeftAndTheLongSuitsLastCard)
{
    {  // The taker trumps a suit's first round and the defender opposite drops the queen.
        Banc b;
        b.donne(2, 1, 3, 1, {carte(2, 6)});
        b.joue({carte(2, 5), 5, carte(2, 6), D(2)});
        EXPECT_EQ(-1, b->yapasderaison[2]);
    }
    {  // The taker's 15 wins a trump trick; the Excuse came from a seat known trumpless.
        Banc b;
        b.donne(2, 1, 4, 1, {3});
        b->cpe[2][4][0] = 1;
        b.joue({15, 3, 4, 0});
        EXPECT_EQ(15, b->ref_nb_fois_maitre);
        EXPECT_EQ(6, b->nb_fois_maitre);
    }
    struct Cas {
        int carte, attendu;
    };
    // The fourteenth heart, led by the taker after four heart leads.
    for (const Cas c : {Cas{carte(2, 10), 1}, Cas{V(2), 2}}) {
        Banc b;
        b.donne(2, 1, 4, 1, {carte(4, 1)});
        b->tot[2] = 13;
        b->prn_ajoue[2] = 4;
        b.joue({c.carte});
        EXPECT_EQ(c.attendu, b->le14joue);
    }
}

TEST(CalculsSignals, TheTakerOpeningASuitLowMaySmokeOutOfTheSuitsHeOpenedBefore)
{
    Banc b;
    b.donne(3, 1, 4, 1, {carte(1, 3), carte(2, 3), carte(4, 4)});
    b.joue({D(1), carte(1, 2), carte(1, 3), carte(1, 4)});  // the taker opens spades, wins
    b.joue({carte(2, 9)});                                    // then hearts, with the 9
    for (int x : {2, 3, 4}) {
        EXPECT_EQ(1, b->enfume_possible[x]);
        EXPECT_EQ(0, b->enfume[x]);
    }
    b.joue({carte(2, 1), carte(2, 3), carte(2, 2)});
    b.joue({carte(3, 2)});  // his next side lead confirms spades
    for (int x : {2, 3, 4}) {
        EXPECT_EQ(1, b->enfume[x]);
        EXPECT_EQ(2, b->enfume_possible[x]);
    }
}

TEST(CalculsFrame, HandfulTrumpsPlayedLowerTheCountButTheExcuseDoesNot)
{
    Banc b;
    b.donne(2, 1, 4, 1, {carte(4, 1)});
    b->poiprn = 1;
    b->poi[1][1] = 0;
    for (int k = 2; k <= 10; ++k) b->poi[1][k] = k;
    b->cour = 10;
    b->nbpoi = 9;
    b.joue({0});
    EXPECT_EQ(9, b->nbpoi);
    b.joue({carte(4, 1), carte(4, 2), carte(4, 3)});
    b.aPli(1, 1);
    b.joue({5});
    EXPECT_EQ(8, b->nbpoi);
}

TEST(CalculsTakersPlay, ADefendersSideLeadEndsTheLastCardMarkUnlessHeIsTrumpless)
{
    for (const bool sansAtout : {false, true}) {
        Banc b;
        b.donne(3, 1, 1, 1, {carte(4, 1)});
        b->le14joue = 1;
        b->cpe[3][2][0] = sansAtout ? 1 : 0;
        b.joue({carte(2, 4)});
        EXPECT_EQ(sansAtout ? 1 : 0, b->le14joue);
    }
}

TEST(CalculsTakersPlay, AWonTrumpLeadCompletesTheTakersShownHandful)
{
    Banc b;
    b.donne(2, 1, 4, 1, {12, carte(4, 1)});
    b->poiprn = 1;
    for (int k = 1; k <= 10; ++k) b->poi[1][k] = k + 1;  // trumps 2 to 11
    b->cour = b->nbpoi = 10;
    b.joue({15, 12, 13, 14});
    EXPECT_EQ(6, b->nb_fois_maitre);
    // The six trumps above the 15 join the handful, which stays sorted.
    EXPECT_EQ(16, b->cour);
    EXPECT_EQ(16, b->nbpoi);
    const int attendu[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(attendu[k], b->poi[1][k + 1]);
}

}  // namespace
