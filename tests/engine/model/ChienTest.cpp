// The dog as turned up (test_chien) and the taker's view after his discard (test_apecart).
#include <gtest/gtest.h>

#include <array>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

// The dog holds two kings, a queen, a knight, the Petit and the Excuse. The Excuse stays out of
// the trump tally, so nbat_chien is 1 and atout_ch lists the Petit alone.
TEST(TestChien, RecordsTrumpsHonoursAndThePetit)
{
    Moteur m{};
    pose(m, 3, completee({}), 2);  // taker 2: defenders 3, 4 and 1
    const int chien[6] = {c(1, R), 1, c(1, D), 0, c(1, C), c(2, R)};
    // chi counts its slots from 1, and so does chientm, which must keep the cards in this same
    // order.
    for (int k = 0; k < 6; ++k) m.chi[k + 1] = chien[k];
    m.test_chien();
    EXPECT_EQ(m.nbpoint, 17);
    EXPECT_EQ(m.nbat_chien, 1);
    EXPECT_EQ(m.nbichien, 1);
    EXPECT_EQ(m.atout_ch[1], 1);
    EXPECT_EQ(m.atout_ch[2], AUCUNE);
    EXPECT_EQ(m.xse_chien, 1);
    EXPECT_EQ(m.nbch[1], 3);
    EXPECT_EQ(m.nbich[2], 1);
    EXPECT_EQ(m.roi[1], 1);
    EXPECT_EQ(m.roi[2], 1);
    EXPECT_EQ(m.dam[1], 1);
    EXPECT_EQ(m.cav[1], 1);
    EXPECT_EQ(m.cav[2], 0);
    EXPECT_EQ(m.bip[3] + m.bip[4] + m.bip[1], 3);  // nobody but the taker can hold the Petit
    EXPECT_EQ(m.bip[2], 0);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m.chientm[k], chien[k - 1]);
    EXPECT_EQ(m.cx, c(2, R));
}

TEST(TestChien, JacksScoreNothing)
{
    Moteur m{};
    m.raz();
    m.prn = 1;
    // The trumps lie in dog slots 3 to 5 but are packed from atout_ch[1], so the 7 lands in slot 3
    // and slot 4 keeps the no-card mark.
    const int chien[6] = {c(1, V), c(2, V), 5, 6, 7, c(3, 2)};
    for (int k = 0; k < 6; ++k) m.chi[k + 1] = chien[k];
    m.test_chien();
    EXPECT_EQ(m.nbpoint, 0);
    EXPECT_EQ(m.nbat_chien, 3);
    EXPECT_EQ(m.atout_ch[3], 7);
    EXPECT_EQ(m.atout_ch[4], AUCUNE);
}

// The three highest spades still out after the discard, from the taker's view.
TEST(TestApecart, MastersWalkDownPastTheDiscard)
{
    struct Cas {
        const char *nom;
        std::vector<int> piques;  // spades discarded; hearts small cards complete the six
        std::array<int, 3> maitres;
    };
    // Cards in the discard are passed over. With the queen (34) and knight (33) gone, the masters
    // are 35, 32 and 31, and the same pair laid the other way round gives the same three.
    const std::vector<Cas> cas = {
        {"the queen", {c(1, D)}, {c(1, R), c(1, C), c(1, V)}},
        {"queen and knight", {c(1, D), c(1, C)}, {c(1, R), c(1, V), c(1, 10)}},
        {"knight and queen", {c(1, C), c(1, D)}, {c(1, R), c(1, V), c(1, 10)}},
        {"the jack", {c(1, V)}, {c(1, R), c(1, D), c(1, C)}},
        {"a small card", {c(1, 4)}, {c(1, R), c(1, D), c(1, C)}},
        {"the knight", {c(1, C)}, {c(1, R), c(1, D), c(1, V)}},
        {"knight and jack", {c(1, C), c(1, V)}, {c(1, R), c(1, D), c(1, 10)}},
        {"the king", {c(1, R)}, {c(1, D), c(1, C), c(1, V)}},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        pose(m, 1, completee({}));
        m.cp = GARDE;
        int k = 1;
        for (int p : x.piques) m.eca[k++] = p;
        // Hearts from the 2 up fill the rest of the six and stop at the 6 at the latest, so the
        // heart king stays master of its suit.
        for (int r = 2; k <= 6; ++r) m.eca[k++] = c(2, r);
        m.test_apecart();
        EXPECT_EQ(m.mtrpr[1], x.maitres[0]) << x.nom;
        EXPECT_EQ(m.mtr2pr[1], x.maitres[1]) << x.nom;
        EXPECT_EQ(m.mtr3pr[1], x.maitres[2]) << x.nom;
        EXPECT_EQ(m.totpr[1], static_cast<int>(x.piques.size())) << x.nom;
        EXPECT_EQ(m.totpr[2], 6 - static_cast<int>(x.piques.size())) << x.nom;
        EXPECT_EQ(m.mtrpr[2], c(2, R)) << x.nom;
        for (int p : x.piques) EXPECT_EQ(m.ttpr[p + 1], AUCUNE) << x.nom;
    }
}

TEST(TestApecart, MastersNeverFallBelowTheAce)
{
    Moteur m{};
    pose(m, 1, completee({}));
    m.cp = PETITE;
    const int ecart[6] = {c(1, R), c(1, D), c(1, C), c(1, V), c(1, 10), c(1, 9)};
    for (int k = 0; k < 6; ++k) m.eca[k + 1] = ecart[k];
    // The discard takes 30 to 35 and this loop strikes 23 to 29, so only the ace, 22, is left and
    // the second and third masters have no spade to land on.
    for (int r = 2; r <= 8; ++r) m.ttpr[c(1, r) + 1] = AUCUNE;  // seen gone as well
    m.test_apecart();
    // The walk goes on past the ace into the trumps; each master is then raised to the ace.
    EXPECT_EQ(m.mtrpr[1], c(1, 1));
    EXPECT_EQ(m.mtr2pr[1], c(1, 1));
    EXPECT_EQ(m.mtr3pr[1], c(1, 1));
}

TEST(TestApecart, DefendersCeilingsDropBelowTheTakersTopRun)
{
    struct Cas {
        const char *nom;
        std::vector<int> atouts;
        int contrat;
        int plafond;
    };
    // The ceiling is the highest trump missing from the taker's unbroken run down from 21. With
    // 21, 20 and 18 it is 19; the 18 below the gap changes nothing. Without the 21 there is no run
    // and it stays 21.
    const std::vector<Cas> cas = {
        {"21, 20 and 18", {21, 20, 18, 5}, GARDE, 19},
        {"21, 20 and 19", {21, 20, 19}, GARDE, 18},
        {"no 21", {20, 19, 18}, GARDE, 21},
        {"garde sans: no discard, the ceilings still drop", {21, 20, 19}, GARDE_SANS, 18},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.atouts;
        // r from 1 to 9 gives hearts 2 to 10, then r from 10 starts suit 3 at its ace, so the 18
        // cards hold no repeat and no trump beyond those listed.
        for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(2 + r / 10, r % 10 + 1));
        pose(m, 2, jeu, 2);
        m.cp = x.contrat;
        m.cpe[2][4][0] = 1;  // seat 4 known out of trumps: left alone
        m.test_apecart();
        EXPECT_EQ(m.max[2][1], x.plafond) << x.nom;
        EXPECT_EQ(m.max[2][3], x.plafond) << x.nom;
        EXPECT_EQ(m.max[2][4], 21) << x.nom;
        EXPECT_EQ(m.max[2][2], 21) << x.nom;
        EXPECT_EQ(m.totpr[0] + m.totpr[1] + m.totpr[2], 0) << x.nom;
    }
}
