// Whether a defender can keep the Petit (test_def_petit) and whether the taker can draw
// trumps at will (quandyveux).
#include <gtest/gtest.h>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// Defender seat 2 (the taker is seat 1) holding `atouts` and side cards up to 18.
void defenseur(Moteur &m, std::vector<int> atouts, std::vector<int> cotes = {})
{
    std::vector<int> jeu = atouts;
    jeu.insert(jeu.end(), cotes.begin(), cotes.end());
    for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(4, r));
    // The seat is 2 and the taker stays at pose's default of 1, which is why the tests below index
    // the per-seat fields with 2. Fields set before this call would be lost to the reset.
    pose(m, 2, jeu);
    m.sub9000();
}

}  // namespace

TEST(TestDefPetit, WhenThePetitSurvives)
{
    struct Cas {
        const char *nom;
        std::vector<int> atouts;
        int toursAtout, joues, poiprn, nbce;
        int attendu;
    };
    // In the cases with 3 trumps the number outside is 21 - played - 3, so 13 played leaves 5.
    // With both partners out of trumps the Petit survives 5 outside but not 6; with one partner
    // out it survives 6 but not 7.
    const std::vector<Cas> cas = {
        {"no Petit", {2, 3, 4, 5, 6, 7, 8, 9}, 3, 0, 0, 0, 0},
        {"6 trumps, one lead, no handful", {1, 5, 6, 7, 8, 9}, 1, 0, 0, 0, 1},
        {"6 trumps, one lead, the taker's handful", {1, 5, 6, 7, 8, 9}, 1, 0, 1, 0, 0},
        {"6 trumps and the Excuse, one lead, the taker's handful",
         {0, 1, 5, 6, 7, 8, 9},
         1,
         0,
         1,
         0,
         1},
        {"5 trumps and the Excuse, one lead, no handful", {0, 1, 5, 6, 7, 8}, 1, 0, 0, 0, 1},
        {"7 trumps, one lead, the taker's handful", {1, 5, 6, 7, 8, 9, 10}, 1, 0, 1, 0, 1},
        {"3 trumps, 5 outside, partners out of trumps", {1, 5, 6}, 2, 13, 0, 2, 1},
        {"3 trumps, 6 outside, partners out of trumps", {1, 5, 6}, 2, 12, 0, 2, 0},
        {"3 trumps, 7 outside, one partner out", {1, 5, 6}, 2, 11, 0, 1, 0},
        {"3 trumps, 6 outside, one partner out", {1, 5, 6}, 2, 12, 0, 1, 1},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        defenseur(m, x.atouts);
        m.ntour[0] = x.toursAtout;
        m.nbat = x.joues;
        m.poiprn = x.poiprn;
        m.nbce[2] = x.nbce;
        m.test_def_petit();
        EXPECT_EQ(m.petit_defendable, x.attendu) << x.nom;
    }
}

TEST(TestDefPetit, TopTrumpsOutOfTheOthersReach)
{
    Moteur m{};
    defenseur(m, {1, 5, 6, 7, 8});
    m.ntour[0] = 1;  // L = 6, no handful rule applies with the taker's handful shown
    m.poiprn = 1;
    m.nombatou = 1;
    // The first index is the seat that judges, the second the seat judged. Its own bound is its
    // highest trump, 8, and 19 for the others is just under the 20 stored in mtr2, so none of them
    // can reach that card.
    for (int x = 1; x <= 4; ++x) m.max[2][x] = x == 2 ? 8 : 19;
    m.mtr2[0] = 20;
    m.test_def_petit();
    EXPECT_EQ(m.petit_defendable, 1);
    m.max[2][3] = 20;  // one of them may hold the second trump still out
    // The same engine is asked again with one bound raised to 20, so the flag must be written back
    // to 0 and not left at 1 from the first call.
    m.test_def_petit();
    EXPECT_EQ(m.petit_defendable, 0);
}

TEST(TestDefPetit, EmptyRowGivesNothing)
{
    Moteur m{};
    m.raz();
    m.jr = 3;
    // Nine trump leads would favour the Petit by count alone, but a seat with no cards laid must
    // still get 0.
    m.ntour[0] = 9;
    m.test_def_petit();
    EXPECT_EQ(m.petit_defendable, 0);
}

TEST(QuandYVeux, TakersHandfulLeavesFewTrumps)
{
    Moteur m{};
    defenseur(m, {5});
    m.poiprn = 1;
    m.nbpoi = 3;
    // 21 trumps less 16 played, the 5 in hand and the 3 counted for the handful leave 1. With the
    // bounds of seats 2 to 4 at 20 or less, none of them can hold the 21.
    m.nbat = 16;  // one other trump unaccounted for
    for (int x : {2, 3, 4}) m.max[2][x] = 20;
    m.max[2][2] = 5;
    m.quandyveux();
    EXPECT_EQ(m.cantyveu, 1);
    m.max[2][3] = 21;  // a defender may still hold the master
    m.quandyveux();
    EXPECT_EQ(m.cantyveu, 0);
}

TEST(QuandYVeux, PartnersWithoutTrumps)
{
    struct Cas {
        const char *nom;
        std::vector<int> cotes;  // besides one trump, the 5
        int oblig;
        int attendu;
    };
    const std::vector<Cas> cas = {
        {"no forced suit", {}, 0, 1},
        {"forced suit still held", {c(1, 2)}, 1, 0},
        {"forced suit gone, an honour in slot 2", {c(2, R)}, 1, 1},
        {"forced suit gone, no honour in slots 2 to 4", {c(2, 2), c(2, 3), c(2, 4)}, 1, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = {5};
        jeu.insert(jeu.end(), x.cotes.begin(), x.cotes.end());
        // The trump 5 sorts into slot 1, so the listed side cards start at slot 2. The modulo
        // keeps ranks within 1 to 14, so the fillers stay clubs, which sort after spades and
        // hearts.
        for (int r = 5; jeu.size() < 18; ++r) jeu.push_back(c(3, r % 14 + 1));
        pose(m, 2, jeu);
        m.sub9000();
        m.nbce[2] = 2;
        m.nbat = 10;
        // oblig is indexed by seat and holds a suit, here 1 for spades. Holding the 2 of spades
        // therefore blocks the flag, while hearts alone mean the suit is exhausted.
        m.oblig[2] = x.oblig;
        m.quandyveux();
        EXPECT_EQ(m.cantyveu, x.attendu) << x.nom;
    }
}

TEST(QuandYVeux, NoTrumpNoFlag)
{
    Moteur m{};
    defenseur(m, {});
    // Two partners out of trumps was enough for the flag in the test above, and a handful is
    // declared as well; without a trump in hand neither may raise it.
    m.nbce[2] = 2;
    m.poiprn = 1;
    m.nbpoi = 5;
    m.quandyveux();
    EXPECT_EQ(m.cantyveu, 0);
}
