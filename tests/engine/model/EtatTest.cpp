// The state's reset and the classification of cards into suits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "model/Moteur.h"

using namespace velmorin64;

// A trivial constructor means Moteur m{} starts as all zeros, which is not the state raz gives:
// there empty slots hold 99 and ceilings 21.
static_assert(std::is_trivially_default_constructible_v<Moteur>,
              "the state must need no constructor code");
static_assert(std::is_standard_layout_v<Etat>);  // reset and copied as raw bytes

TEST(Raz, GivesTheStateOfADealNotYetBegun)
{
    // make_unique zeroes the object, so without the fill below a field that raz skips but should
    // hold 0 would pass unnoticed.
    auto m = std::make_unique<Moteur>();
    // Dirty everything first: the reset must not depend on what was there.
    std::memset(static_cast<Etat *>(m.get()), 0x5a, sizeof(Etat));
    m->raz();

    for (int s = 0; s < NS; ++s) {
        // Slot 0 lies below any card code and the empty 99 above them all, so a sorted row has a
        // bound at both ends.
        EXPECT_EQ(m->az[s][0], -2);
        for (int k = 1; k < NSLOTS; ++k) ASSERT_EQ(m->az[s][k], 99) << s << "," << k;
        for (int k = 1; k <= 22; ++k) ASSERT_EQ(m->poi[s][k], 99);
        EXPECT_EQ(m->premtenu[s], -1);
        EXPECT_EQ(m->deuxtenu[s], 0);
        for (int q = 0; q < NS; ++q) {
            EXPECT_EQ(m->max[s][q], 21);
            EXPECT_EQ(m->memomax[s][q], 21);
            EXPECT_EQ(m->min[s][q], 1);
            EXPECT_EQ(m->maxex[s][q], 0);
            for (int c = 0; c < NS; ++c) ASSERT_EQ(m->cpe[s][q][c], 0);
        }
        // Entries for the Excuse (5) start from nothing too.
        EXPECT_EQ(m->tot[s], 0);
        EXPECT_EQ(m->ntour[s], 0);
        EXPECT_EQ(m->nb[s][1], 0);
    }
    for (int k = 1; k <= 78; ++k) ASSERT_EQ(m->tn[k], 99);
    EXPECT_EQ(m->tn[0], 0);
    EXPECT_EQ(m->tc[0], 0);
    for (int c = 0; c < 78; ++c) {
        // Both tables are shifted by one: the Excuse, 0, is in slot 1 and the king of diamonds,
        // 77, in slot 78.
        ASSERT_EQ(m->tti[c + 1], c);
        ASSERT_EQ(m->ttpr[c + 1], c);
    }
    EXPECT_EQ(m->tti[0], 0);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m->atout_ch[k], 99);
    EXPECT_EQ(m->der_entame, 99);
    EXPECT_EQ(m->derdef, 99);
    EXPECT_EQ(m->entame_preced, 0);
    EXPECT_EQ(m->nbrechezpreneur, 0.0f);
    EXPECT_EQ(m->coul_interdite, 0);
    EXPECT_EQ(m->insistepas, 0);
    EXPECT_EQ(m->pli, 0);
    EXPECT_EQ(m->vv, 0);
    EXPECT_EQ(m->f, 0);
    EXPECT_EQ(m->poub3, 0);

    // Top card of trumps and of the four side suits; the second and third masters are the next two
    // codes down, as 35, 34 and 33 for spades.
    const int maitres[5] = {21, 35, 49, 63, 77};
    for (int s = 0; s <= 4; ++s) {
        EXPECT_EQ(m->maitre[s], maitres[s]);
        EXPECT_EQ(m->mtr2[s], maitres[s] - 1);
        EXPECT_EQ(m->mtr3[s], maitres[s] - 2);
        EXPECT_EQ(m->mtrpr[s], maitres[s]);
        EXPECT_EQ(m->mtr2pr[s], maitres[s] - 1);
        EXPECT_EQ(m->mtr3pr[s], maitres[s] - 2);
    }
    EXPECT_EQ(m->mtrpr[5], 0);
}

TEST(Raz, LeavesNothingOfAnEarlierBidInTheHandRows)
{
    Moteur m{};
    // The Excuse and the Petit sort to slots 1 and 2 of row 1 during the bid, which is why those
    // two slots are checked after the reset.
    const int jeu[18] = {0, 1, 21, 5, 6, 7, 8, 9, 10, 22, 23, 24, 25, 35, 49, 63, 77, 76};
    m.enchere(jeu, 0, 0);
    m.raz();
    // No row looks like it holds the Excuse or the Petit.
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(m.az[s][1], 99);
        EXPECT_EQ(m.az[s][2], 99);
    }
}

struct CasClassement {
    int z, nct, d, h;
};

TEST(Classement, SuitCodeAndRangeOfEveryKindOfValue)
{
    // The Excuse is a class of its own, 5, with the range 0 to 0, while the trump range runs from
    // 0 and not from 1. Both edges of each suit are tried, as 22 and 35 for spades.
    const CasClassement cas[] = {
        {0, 5, 0, 0},       {1, 0, 0, 21},      {21, 0, 0, 21},     {22, 1, 22, 35},
        {35, 1, 22, 35},    {36, 2, 36, 49},    {49, 2, 36, 49},    {50, 3, 50, 63},
        {63, 3, 50, 63},    {64, 4, 64, 77},    {77, 4, 64, 77},
        // Out-of-range values: negatives are trumps, 78..98 and above 99 are diamonds.
        {-2, 0, 0, 21},     {78, 4, 64, 77},    {98, 4, 64, 77},    {100, 4, 64, 77},
    };
    for (const auto &k : cas) {
        Moteur m{};
        m.z = k.z;
        m.sub1900();
        EXPECT_EQ(m.nct, k.nct) << k.z;
        EXPECT_EQ(m.d, k.d) << k.z;
        EXPECT_EQ(m.h, k.h) << k.z;
        // The twin gives the same answer in its own variables and leaves the first alone.
        m.sub41900();
        EXPECT_EQ(m.nctx, k.nct) << k.z;
        EXPECT_EQ(m.dx, k.d) << k.z;
        EXPECT_EQ(m.hx, k.h) << k.z;
    }
}

TEST(Classement, NoCardKeepsThePreviousRange)
{
    Moteur m{};
    m.z = 40;
    m.sub1900();
    m.sub41900();
    // 99 changes the suit code but not the range: 36 to 49, set by the 40, is still there, so a
    // caller must check the code before using the range.
    m.z = 99;
    m.sub1900();
    m.sub41900();
    EXPECT_EQ(m.nct, 99);
    EXPECT_EQ(m.nctx, 99);
    EXPECT_EQ(m.d, 36);
    EXPECT_EQ(m.h, 49);
    EXPECT_EQ(m.dx, 36);
    EXPECT_EQ(m.hx, 49);
}

TEST(Vocabulaire, PointScalesOverTheWholePack)
{
    int dixiemesTotal = 0;
    int honneurs = 0;
    for (int c = 0; c < NB_CARTES; ++c) {
        dixiemesTotal += dixiemes(c);
        honneurs += unitesHonneur(c);
    }
    // Tenths of a point: the pack's 91 points make 910.
    EXPECT_EQ(dixiemesTotal, 910);
    EXPECT_EQ(honneurs, 4 * (1 + 2 + 3 + 4));
    EXPECT_EQ(rangDe(asDe(3)), 1);
    EXPECT_EQ(rangDe(roiDe(4)), 14);
    EXPECT_EQ(siegeApres(4), 1);
    // Seats go round from 4 to 1: three after seat 2 would be 5, which wraps to 1.
    EXPECT_EQ(siegeApres(2, 3), 1);
}
