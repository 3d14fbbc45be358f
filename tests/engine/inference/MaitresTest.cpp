// The trick winner and the voids and trump caps forced by each card, on replayed sequences.
// Seats: the taker is 1, so duf is 2, dum 3 and dev 4.
#include <gtest/gtest.h>

#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

// The state right after the trick-winner routine of the sequence's last card.
struct Cas : Capture {
    using Capture::Capture;
    Moteur &operator()() { return etat(Etape::ApresMaitres); }
};

}  // namespace

TEST(Maitres, TheWinnerOfTheTrickSoFar)
{
    struct Ligne {
        const char *quoi;
        int premier;
        std::vector<int> cartes;
        int mtr;
    };
    const Ligne lignes[] = {
        {"an Excuse lead wins nothing", DUF, {0}, 0},
        {"the card after an Excuse lead wins", DUF, {0, pi(5)}, DUM},
        {"a lower card of the suit after it", DUF, {0, pi(5), pi(3)}, DUM},
        {"a higher card of the suit after it", DUF, {0, pi(5), pi(3), pi(9)}, PRN},
        {"a trump after an Excuse lead", DUF, {0, 4}, DUM},
        {"the Excuse second", DUF, {pi(5), 0}, DUF},
        {"the Excuse third", DUF, {pi(5), pi(9), 0}, DUM},
        {"the Excuse fourth", DUF, {pi(5), pi(9), pi(ROI), 0}, DEV},
        {"a higher card of the suit led", PRN, {co(3), co(DAME)}, DUF},
        {"a higher card of another suit", PRN, {co(3), pi(ROI)}, PRN},
        {"a ruff", PRN, {co(3), co(DAME), 2}, DUM},
        {"following above the led card after a ruff", PRN, {co(3), 2, co(ROI)}, DUF},
        {"an over-ruff", PRN, {co(3), 2, 5}, DUM},
        {"an under-ruff", PRN, {co(3), 5, 2}, DUF},
        {"a higher trump on a trump lead", DEV, {7, 9, 8}, PRN},
        {"a side card on a trump lead", DEV, {7, pi(ROI)}, DEV},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Cas cas(PRN, l.premier, l.cartes);
        EXPECT_EQ(l.mtr, cas().mtr);
    }
}

TEST(Maitres, TheTakersLateExcuseOnThreeSmallCardsShowsAVoid)
{
    struct Ligne {
        const char *quoi;
        int premier;
        std::vector<int> cartes;
        int vide;
    };
    const Ligne lignes[] = {
        {"ace to jack, the Excuse fourth", DUF, {pi(3), pi(VALET), pi(1), 0}, 1},
        {"a knight among them", DUF, {pi(3), pi(CAVALIER), pi(1), 0}, 0},
        {"a king among them", DUF, {pi(ROI), pi(2), pi(1), 0}, 0},
        {"a trump among them", DUF, {pi(3), pi(2), 6, 0}, 0},
        {"the Excuse third", DUM, {pi(3), pi(2), 0}, 0},
        {"a defender's Excuse fourth", PRN, {pi(3), pi(2), pi(1), 0}, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Cas cas(DUM, l.premier, l.cartes);
        const Moteur &e = cas();
        EXPECT_EQ(l.vide, e.cpe[DUM][PRN][PIQUE]);
        // Only the engine presumes it.
        EXPECT_EQ(0, e.cpe[DUF][PRN][PIQUE]);
    }
}

TEST(Maitres, ADiscardOnASideSuitShowsBothVoidsToEveryone)
{
    // duf discards a spade on the taker's heart lead.
    Cas cas(DEV, PRN, {co(5), pi(3)});
    const Moteur &e = cas();
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(1, e.cpe[v][DUF][COEUR]);
        EXPECT_EQ(1, e.cpe[v][DUF][ATOUT]);
        EXPECT_EQ(-1, e.max[v][DUF]);
    }
    EXPECT_EQ(1, e.bip[DUF]);
    EXPECT_EQ(1, e.adefausse[DUF]);
    EXPECT_EQ(1, e.acoupe[DUF][COEUR]);
    EXPECT_EQ(1, e.nbre_defausse[PIQUE]);
}

TEST(Maitres, ADiscardAfterAnExcuseLeadOnlyShowsTheVoids)
{
    // duf leads the Excuse, dum a heart, dev a spade.
    Cas cas(PRN, DUF, {0, co(5), pi(3)});
    const Moteur &e = cas();
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(1, e.cpe[v][DEV][COEUR]);
        EXPECT_EQ(1, e.cpe[v][DEV][ATOUT]);
        EXPECT_EQ(21, e.max[v][DEV]);
    }
    EXPECT_EQ(0, e.bip[DEV]);
    EXPECT_EQ(0, e.adefausse[DEV]);
    EXPECT_EQ(0, e.acoupe[DEV][COEUR]);
    EXPECT_EQ(0, e.nbre_defausse[PIQUE]);
}

TEST(Maitres, ADiscardOnATrumpLeadLeavesTheRuffCountAlone)
{
    Cas cas(PRN, DUF, {6, pi(3)});
    const Moteur &e = cas();
    for (int v = 1; v <= 4; ++v) {
        EXPECT_EQ(1, e.cpe[v][DUM][ATOUT]);
        EXPECT_EQ(-1, e.max[v][DUM]);
    }
    EXPECT_EQ(1, e.adefausse[DUM]);
    for (int s = 0; s <= 5; ++s) EXPECT_EQ(0, e.acoupe[DUM][s]);
    EXPECT_EQ(1, e.nbre_defausse[PIQUE]);
}

TEST(Maitres, DiscardCountsAndTheQueenSignalOfADiscardedKing)
{
    struct Ligne {
        const char *quoi;
        int moi;
        std::vector<int> cartes;  // the taker leads the first trick; the last card is a discard
        int defausses, dame;
    };
    const Ligne lignes[] = {
        {"a defender's discard", PRN, {co(5), pi(3)}, 1, 0},
        {"the engine's own discard", DUF, {co(5), pi(3)}, 0, 0},
        {"the taker's discard", DUF, {co(5), co(ROI), co(7), co(8), co(3), co(4), co(6), pi(3)}, 0, 0},
        {"a king of a suit nobody led", PRN, {co(5), pi(ROI)}, 1, 1},
        {"a king of a suit already led", PRN, {pi(9), pi(6), pi(7), pi(8), co(5), pi(ROI)}, 1, 0},
        {"the engine's king", DUF, {co(5), pi(ROI)}, 0, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Cas cas(l.moi, PRN, l.cartes);
        const Moteur &e = cas();
        EXPECT_EQ(l.defausses, e.nbre_defausse[PIQUE]);
        EXPECT_EQ(l.dame, e.dameannoncee[PIQUE]);
    }
}

TEST(Maitres, RuffCountsAndTheTakersEarlyRuffWithThePetit)
{
    // duf ruffs the taker's heart lead and dum's heart lead.
    {
        Cas cas(PRN, PRN, {co(2), 5, 7, co(4), co(3), co(6), co(8), 9});
        const Moteur &e = cas();
        EXPECT_EQ(2, e.acoupe[DUF][COEUR]);
        EXPECT_EQ(1, e.acoupe[DUM][COEUR]);
        EXPECT_EQ(1, e.cpe[DEV][DUF][COEUR]);
    }
    struct Ligne {
        const char *quoi;
        std::vector<int> cartes;  // dev leads the first trick, the taker plays second
        int petit;
    };
    const Ligne lignes[] = {
        {"the first ruff, with the Petit", {co(2), 1}, 1},
        {"the first ruff with another trump", {co(2), 2}, 0},
        {"the Petit after a discard on a led suit", {pi(2), co(3), pi(4), pi(5), co(5), co(6), 1}, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Cas cas(DUF, DEV, l.cartes);
        EXPECT_EQ(l.petit, cas().petit_sur_premiere_coupe);
    }
}

TEST(Maitres, TheEarlyPetitRuffNeedsAnEarlyTrickAndFewTrumpLeads)
{
    // dev leads and wins every trick: first `atouts` trump tricks, then clubs, diamonds and
    // spades from the top; then dev leads a heart and the taker ruffs it with the Petit.
    auto sequence = [](int plisAvant, int atouts) {
        std::vector<int> c;
        for (int t = 0; t < plisAvant; ++t) {
            if (t < atouts) {
                const int haut = 21 - 4 * t;
                c.insert(c.end(), {haut, haut - 3, haut - 2, haut - 1});
            } else {
                const int k = t - atouts;
                const int s = k < 3 ? TREFLE : k < 6 ? CARREAU : PIQUE;
                const int r = 14 - 4 * (k % 3);
                c.insert(c.end(), {carte(s, r), carte(s, r - 1), carte(s, r - 2), carte(s, r - 3)});
            }
        }
        c.insert(c.end(), {co(3), 1});
        return c;
    };
    struct Ligne {
        int plisAvant, atouts, petit;
    };
    const Ligne lignes[] = {{8, 0, 1}, {9, 0, 0}, {8, 2, 1}, {3, 3, 0}};
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(testing::Message() << l.plisAvant << " tricks, " << l.atouts << " trump leads");
        Cas cas(DUF, DEV, sequence(l.plisAvant, l.atouts));
        EXPECT_EQ(l.petit, cas().petit_sur_premiere_coupe);
    }
}

TEST(Maitres, AnUnderTrumpCapsTheSeatBelowTheTricksBestTrump)
{
    // dev leads 19, the taker plays 15 under it.
    Cas cas(DUF, DEV, {19, 15});
    // One viewer already counts the taker lower.
    cas.r.m->max[DUM][PRN] = 10;
    const Moteur &e = cas();
    EXPECT_EQ(18, e.max[DUF][PRN]);
    EXPECT_EQ(18, e.max[DEV][PRN]);
    EXPECT_EQ(18, e.max[PRN][PRN]);
    EXPECT_EQ(10, e.max[DUM][PRN]);
    EXPECT_EQ(15, e.apissedu[PRN]);
    EXPECT_EQ(DEV, e.mtr);
}

TEST(Maitres, TheHighestPossibleTrumpGivenUnderMeansNoTrumpsLeft)
{
    struct Ligne {
        const char *quoi;
        bool exclu;  // dum ruled out as the Petit's holder
        int ruff;    // the taker's ruff in trick one: the 14, the trump under the 15, or not
        int sec;
    };
    const Ligne lignes[] = {
        {"ruled out, next lower trump fallen", true, 14, 1},
        {"not ruled out", false, 14, 0},
        {"next lower trump still out", true, 13, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        // duf leads the king of spades, the taker ruffs; then the taker leads the 16, duf gives
        // the 2 and dum the 15, one under the 16.
        Cas cas(PRN, DUF, {pi(ROI), pi(2), pi(3), l.ruff, 16, 2, 15});
        if (l.exclu) cas.r.m->bip[DUM] = 1;
        const Moteur &e = cas();
        for (int v = 1; v <= 4; ++v) {
            EXPECT_EQ(15, e.max[v][DUM]) << v;
            EXPECT_EQ(l.sec, e.cpe[v][DUM][ATOUT]) << v;
        }
        EXPECT_EQ(15, e.apissedu[DUM]);
    }
}

TEST(Maitres, TheTakerGivingHisHighestTrumpUnderWhileTheEngineHoldsTheNextMaster)
{
    // dev leads the 21, the taker gives the 20; the engine (duf) holds the 19.
    Cas cas(DUF, DEV, {21, 20}, {19});
    cas.r.m->max[DUF][PRN] = 20;
    cas.r.m->bip[PRN] = 1;
    EXPECT_EQ(1, cas().cpe[DUF][PRN][ATOUT]);

    Cas sansLe19(DUF, DEV, {21, 20});
    sansLe19.r.m->max[DUF][PRN] = 20;
    sansLe19.r.m->bip[PRN] = 1;
    EXPECT_EQ(0, sansLe19().cpe[DUF][PRN][ATOUT]);
}

TEST(Maitres, TheTakersRuffInASuitNoDefenderIsKnownVoidIn)
{
    // dev leads hearts, the taker ruffs at once.
    Cas cas(DUF, DEV, {co(4), 3});
    EXPECT_EQ(1, cas().dejacoupe);
    // The same ruff when the taker already knows duf void in hearts.
    Cas connu(DUF, DEV, {co(4), 3});
    connu.r.m->cpe[PRN][DUF][COEUR] = 1;
    EXPECT_EQ(0, connu().dejacoupe);
}
