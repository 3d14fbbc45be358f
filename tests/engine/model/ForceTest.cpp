// The taker's strength: force_main, longueforte and nbrefausse.
#include <gtest/gtest.h>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// A taker (seat 1) holding `atouts` and side cards up to 18, counted by sub9000.
void preneur(Moteur &m, std::vector<int> atouts, std::vector<int> cotes = {})
{
    // The listed cards go in first and diamonds from the ace upward only fill the gap, so the
    // trumps and side suits under test stay exactly as the caller wrote them.
    std::vector<int> jeu = atouts;
    jeu.insert(jeu.end(), cotes.begin(), cotes.end());
    for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(4, r));
    // pose resets the engine before laying the row, so a test has to set its own fields after this
    // helper, and sub9000 must come after pose because it counts the row just laid.
    pose(m, 1, jeu);
    m.sub9000();
}

}  // namespace

// S in the case names is the sum of the five highest trumps held, for instance 21 + 20 + 18 + 15 +
// 12 = 86. The cases sit in pairs on either side of a limit: with S = 85 and the 21 held, 9 trumps
// give level 3 and 8 trumps give level 2.
TEST(ForceMain, FirstTrickLevel)
{
    struct Cas {
        const char *nom;
        std::vector<int> atouts;
        bool excuse;
        int vingtEtUnJoue;  // position of a 21 already in the trick, 0 none
        int niveau;
    };
    const std::vector<Cas> cas = {
        {"S = 86, H = 3, 9 trumps", {21, 20, 18, 15, 12, 2, 3, 4, 5}, false, 0, 3},
        {"S = 85, H = 2, 9 trumps with the master", {21, 20, 17, 16, 11, 2, 3, 4, 5}, false, 0, 3},
        {"S = 85, H = 2, 8 trumps", {21, 20, 17, 16, 11, 2, 3, 4}, false, 0, 2},
        {"S = 55, 9 trumps", {15, 12, 11, 9, 8, 5, 4, 3, 2}, false, 0, 0},
        {"S = 95, 6 trumps", {21, 20, 19, 18, 17, 2}, false, 0, 2},
        {"S = 89, 6 trumps", {21, 20, 17, 16, 15, 2}, false, 0, 1},
        {"S = 72, 7 trumps", {20, 19, 13, 11, 9, 2, 3}, false, 0, 1},
        {"S = 72 + 2 with the 21 led", {20, 19, 13, 11, 9, 2, 3}, false, 1, 1},
        {"S = 72 + 3 with the 21 led and the Excuse held", {20, 19, 13, 11, 9, 2, 3}, true, 1, 2},
        {"S = 72 + 3 with the 21 second in the trick", {20, 19, 13, 11, 9, 2, 3}, true, 2, 2},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> atouts = x.atouts;
        // The Excuse is card 0 and takes the place of one filler diamond, so the hand still has 18
        // cards and its numbered trumps are unchanged.
        if (x.excuse) atouts.push_back(0);
        preneur(m, atouts);
        if (x.vingtEtUnJoue) {
            // The trick is set up after the hand because pose resets the engine. A 21 in second
            // place follows the 3 of hearts. By the case names the 21 adds 2 to S and the Excuse
            // held brings that to 3, so 72 becomes 74 at level 1 or 75 at level 2.
            m.crt = x.vingtEtUnJoue;
            m.p[1] = x.vingtEtUnJoue == 1 ? 21 : c(2, 3);
            m.p[2] = 21;
        }
        m.force_main();
        EXPECT_EQ(m.toutmaitre, x.niveau) << x.nom;
    }
}

TEST(ForceMain, LaterTricksFromTheTopTrumpsStillOut)
{
    struct Cas {
        const char *nom;
        std::vector<int> atouts;
        int dehors;  // trumps neither played nor held
        int niveau;
    };
    const std::vector<Cas> cas = {
        {"three top trumps, 3 held, 2 outside", {21, 20, 19}, 2, 1},
        {"three top trumps, 4 held, 2 outside", {21, 20, 19, 5}, 2, 3},
        {"three top trumps, 5 held, 2 outside", {21, 20, 19, 5, 4}, 2, 4},
        {"three top trumps, 4 held, 3 outside: unchanged", {21, 20, 19, 5}, 3, 2},
        {"master alone, 4 held, 1 outside", {21, 15, 14, 13}, 1, 3},
        {"master and second, 2 held: unchanged", {21, 20}, 0, 2},
        {"no master: unchanged", {20, 19, 18, 17, 16}, 0, 2},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.atouts;
        // Thirteen cards instead of 18 make pose set pli to 18 - 13 = 5, which takes force_main
        // out of the first-trick situation. Clubs fill the hand, leaving the trumps as listed.
        for (int r = 1; jeu.size() < 13; ++r) jeu.push_back(c(3, r));
        pose(m, 1, jeu);
        m.sub9000();
        // The trumps played are derived from the other two counts: with 4 held and 2 outside, 21 -
        // 2 - 4 = 15 are gone. The 21 excludes the Excuse, which none of these hands contains.
        m.nbat = 21 - x.dehors - static_cast<int>(x.atouts.size());
        // Starting from 2 makes an untouched level visible, since 2 is expected only in the cases
        // named unchanged.
        m.toutmaitre = 2;
        m.force_main();
        EXPECT_EQ(m.toutmaitre, x.niveau) << x.nom;
    }
}

TEST(LongueForte, LongSuitLevelAtTheStart)
{
    struct Cas {
        const char *nom;
        std::vector<int> coeurs;
        int ecartes;  // hearts in the discard
        int niveau;   // -1: the previous value stays
    };
    // Neighbouring cases differ by little on purpose: the 6 beside K Q C J gives level 2 where the
    // 5 gives level 1, and a tenth heart beside K Q J lifts level 1 to 2.
    const std::vector<Cas> cas = {
        {"K Q C J 6", {c(2, R), c(2, D), c(2, C), c(2, V), c(2, 6)}, 0, 2},
        {"K Q C J 5", {c(2, R), c(2, D), c(2, C), c(2, V), c(2, 5)}, 0, 1},
        {"K Q C J alone", {c(2, R), c(2, D), c(2, C), c(2, V)}, 0, 1},
        {"K Q C J, 8 with the discard", {c(2, R), c(2, D), c(2, C), c(2, V)}, 4, 1},
        {"K Q C, 8 with the discard", {c(2, R), c(2, D), c(2, C)}, 5, 2},
        {"K Q C 10", {c(2, R), c(2, D), c(2, C), c(2, 10)}, 0, 2},
        {"K Q J 10", {c(2, R), c(2, D), c(2, V), c(2, 10)}, 0, 2},
        {"K C J", {c(2, R), c(2, C), c(2, V)}, 0, 1},
        {"Q C J and three small", {c(2, D), c(2, C), c(2, V), c(2, 2), c(2, 3), c(2, 4)}, 0, 1},
        {"Q C J 10 9", {c(2, D), c(2, C), c(2, V), c(2, 10), c(2, 9)}, 0, -1},
        {"K Q and three small", {c(2, R), c(2, D), c(2, 2), c(2, 3), c(2, 4)}, 0, -1},
        {"K Q J and six small",
         {c(2, R), c(2, D), c(2, V), c(2, 2), c(2, 3), c(2, 4), c(2, 5), c(2, 6), c(2, 7)},
         0,
         1},
        {"K Q J and seven small",
         {c(2, R), c(2, D), c(2, V), c(2, 2), c(2, 3), c(2, 4), c(2, 5), c(2, 6), c(2, 7), c(2, 8)},
         0,
         2},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.coeurs;
        // Only trumps complete the hand, so hearts are the one side suit present.
        for (int t = 1; jeu.size() < 18; ++t) jeu.push_back(t);
        pose(m, 1, jeu);
        m.sub9000();
        // nl names the long suit and totpr its discarded cards; both are set after sub9000 so that
        // the case decides them. K Q C with 5 discarded makes the 8 hearts of the case name.
        m.nl = 2;
        m.totpr[2] = x.ecartes;
        // The 7 is a marker that no case expects as a level, so finding it afterwards proves
        // longueforte wrote nothing.
        m.longue_forte = 7;
        m.longueforte();
        EXPECT_EQ(m.longue_forte, x.niveau < 0 ? 7 : x.niveau) << x.nom;
    }
}

TEST(LongueForte, NoLongSuitChangesNothing)
{
    Moteur m{};
    preneur(m, {21, 20, 19}, {c(2, R), c(2, D), c(2, C), c(2, V), c(2, 6)});
    // Suits run from 1 to 4, so 5 stands for no long suit. The same five hearts give level 2 in
    // the table above with nl = 2, so a value still at 1 shows that they were not rated.
    m.nl = 5;
    m.longue_forte = 1;
    m.longueforte();
    EXPECT_EQ(m.longue_forte, 1);
}

// Losing side cards of a taker holding spades as listed, 15 trumps, nothing else.
TEST(NbreFausse, WinnersCreditedPerSuit)
{
    struct Cas {
        const char *nom;
        std::vector<int> piques;
        int joues;  // spades already played
        int perdantes;
        int soum;
    };
    // The spades outside are 14 - played - 3 held, so 7 played leaves 4. When the whole suit is
    // credited no loser remains; otherwise the credited winners are taken off the 3 cards, as in K
    // Q with 5 outside: 3 - 2 = 1. The last column is 1 only for hands with queen and knight but
    // no king.
    const std::vector<Cas> cas = {
        {"K Q, 4 outside: the whole suit", {c(1, R), c(1, D), c(1, 2)}, 7, 0, 0},
        {"K Q, 5 outside: two credited", {c(1, R), c(1, D), c(1, 2)}, 6, 1, 0},
        {"K alone, 2 outside: the whole suit", {c(1, R), c(1, 3), c(1, 2)}, 9, 0, 0},
        {"K alone, 3 outside: one credited", {c(1, R), c(1, 3), c(1, 2)}, 8, 2, 0},
        {"K Q C, 6 outside: the whole suit", {c(1, R), c(1, D), c(1, C)}, 5, 0, 0},
        {"K Q C, 7 outside: three credited", {c(1, R), c(1, D), c(1, C)}, 4, 0, 0},
        {"Q C without the master: one credited", {c(1, D), c(1, C), c(1, 2)}, 0, 2, 1},
        {"Q C J without the master: two credited", {c(1, D), c(1, C), c(1, V)}, 0, 1, 1},
        {"no top card: nothing credited", {c(1, V), c(1, 3), c(1, 2)}, 0, 3, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.piques;
        for (int t = 2; jeu.size() < 18; ++t) jeu.push_back(t);
        pose(m, 1, jeu);
        m.sub9000();
        // With no long suit declared, the spades are open to being counted as losers; the next
        // test shows that cards of the long suit are not.
        m.nl = 5;
        m.tot[1] = x.joues;
        m.nbrefausse();
        EXPECT_EQ(m.nbfausse, x.perdantes) << x.nom;
        EXPECT_EQ(m.plusieur_soum, x.soum) << x.nom;
    }
}

TEST(NbreFausse, LongSuitCardsAreNotLosersAndTheDiscardCountsAsSeen)
{
    Moteur m{};
    // These 10 trumps and 8 side cards already make 18, so the helper adds no diamonds that would
    // disturb the loser count.
    preneur(m, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
            {c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(1, 6), c(2, R), c(2, 2), c(3, 5)});
    m.nl = 1;
    // With 2 hearts outside, the king alone clears the suit, as in the table above, and the 2 of
    // hearts is no loser. Were the discard ignored, 12 would be outside, only the king would be
    // credited and the count would be 2.
    m.totpr[2] = 10;  // hearts: 14 - 10 discarded - 2 held = 2 outside
    m.nbrefausse();
    EXPECT_EQ(m.nbfausse, 1);  // only the 5 of clubs
}

TEST(NbreFausse, SuitWorthPushing)
{
    struct Cas {
        const char *nom;
        std::vector<int> cotes;
        bool videConnu;  // hearts known void in all three defenders
        int pousser;
    };
    const std::vector<Cas> cas = {
        {"two small hearts", {c(2, 2), c(2, 3)}, false, 1},
        {"two small hearts, every defender void", {c(2, 2), c(2, 3)}, true, 0},
        {"a small singleton with many outside", {c(2, 2)}, false, 0},
        {"a strong suit (king and queen)", {c(2, R), c(2, D)}, false, 0},
        {"no side suit but the long one", {}, false, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        std::vector<int> jeu = x.cotes;
        // Six spades outnumber the hearts of every case, and trumps fill the rest, so hearts are
        // the only suit left that could be pushed.
        for (int r = 1; r <= 6; ++r) jeu.push_back(c(1, r));  // spades: the long suit
        for (int t = 2; jeu.size() < 18; ++t) jeu.push_back(t);
        pose(m, 1, jeu);
        m.sub9000();
        m.nl = 1;
        // The first index is the taker's seat, the second a defender and the third the suit. The
        // marks cover seats 2, 3 and 4 because pose puts the taker at seat 1 by default.
        if (x.videConnu)
            for (int d : {2, 3, 4}) m.cpe[1][d][2] = 1;
        m.nbrefausse();
        EXPECT_EQ(m.carte_a_pousser, x.pousser) << x.nom;
    }
}
