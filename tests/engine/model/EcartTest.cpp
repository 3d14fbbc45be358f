// The taker's discard: argument checks, worked hands through the rule sequences, and a
// randomised sweep of the properties every discard must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "model/Exports.h"
#include "model/Moteur.h"

using namespace velmorin64;

namespace {

// Card of suit s (1 spades .. 4 diamonds) by rank, ace 1 .. king 14.
constexpr int c(int s, int rang)
{
    // Side cards are numbered in blocks of 14 after the trumps: the ace of spades is 14 + 7 + 1 =
    // 22 and the king of diamonds 56 + 7 + 14 = 77.
    return 14 * s + 7 + rang;
}
constexpr int V = 11, C = 12, D = 13, R = 14;  // jack, knight, queen, king

using Jeu = std::vector<int>;
using Ecart6 = std::array<int, 6>;

// The six answers of the export for k = 1..6.
Ecart6 ecartExporte(const Jeu &chien, const Jeu &jeu)
{
    Ecart6 r{};
    // The export gives one card per call, so the list takes six calls with the same hand; k counts
    // from 1 and the array from 0.
    for (int k = 1; k <= 6; ++k) r[k - 1] = faire_ecart(chien.data(), jeu.data(), k);
    return r;
}

// 24 cards from the listed side cards and trumps lo..hi (Excuse when `excuse`).
Jeu main24(std::initializer_list<int> cotes, int lo, int hi, bool excuse = false)
{
    // The size is not checked here: a caller's side cards, the trumps and the Excuse must add up
    // to 24, as in 7 side cards with trumps 1 to 17.
    Jeu j(cotes);
    if (excuse) j.push_back(0);
    for (int t = lo; t <= hi; ++t) j.push_back(t);
    return j;
}

bool estRoi(int x)
{
    return x == 35 || x == 49 || x == 63 || x == 77;
}

}  // namespace

TEST(FaireEcartExport, BadArgumentsAnswer99AndLeaveTheStateAlone)
{
    const Jeu jeu = main24({c(1, 2), c(1, 3), c(2, 2), c(2, 3), c(3, 2), c(3, 3), c(4, 2)}, 1, 17);
    ASSERT_EQ(jeu.size(), 24u);
    const Jeu chien = {12, 13, 14, 15, 16, 17};

    Jeu doublon = jeu;
    // Writing over a card keeps the count at 24 and the dog intact, so only the repeat can cause
    // the refusal.
    doublon[3] = doublon[4];
    Jeu horsCode = jeu;
    horsCode[0] = 78;
    Jeu negatif = jeu;
    negatif[5] = -1;
    Jeu avec99 = jeu;
    avec99[23] = 99;
    const Jeu chienEtranger = {12, 13, 14, 15, 16, 70};  // 70 is not among the 24
    const Jeu chienDoublon = {12, 12, 14, 15, 16, 17};

    struct Cas {
        const char *nom;
        const int *chien;
        const int *jeu;
        int k;
    };
    // The rows cover k outside 1 to 6, a bad hand, a dog that is not six different cards of the
    // hand, and null pointers.
    const Cas cas[] = {
        {"k = 0", chien.data(), jeu.data(), 0},
        {"k = 7", chien.data(), jeu.data(), 7},
        {"k = -1", chien.data(), jeu.data(), -1},
        {"repeated card", chien.data(), doublon.data(), 1},
        {"code 78", chien.data(), horsCode.data(), 1},
        {"negative code", chien.data(), negatif.data(), 1},
        {"code 99", chien.data(), avec99.data(), 1},
        {"dog card not in the hand", chienEtranger.data(), jeu.data(), 1},
        {"dog card repeated", chienDoublon.data(), jeu.data(), 1},
        {"no dog", nullptr, jeu.data(), 1},
        {"no hand", chien.data(), nullptr, 1},
    };
    faire_ecart(chien.data(), jeu.data(), 3);  // leave something recognisable in the state
    std::vector<unsigned char> avant(sizeof(Moteur));
    // The snapshot is taken after a valid call, so a refused call that wrote anything, even a
    // reset, would show up in the byte comparison.
    std::memcpy(avant.data(), &moteur, sizeof(Moteur));
    for (const Cas &x : cas) {
        EXPECT_EQ(faire_ecart(x.chien, x.jeu, x.k), 99) << x.nom;
        EXPECT_EQ(std::memcmp(avant.data(), &moteur, sizeof(Moteur)), 0) << x.nom;
    }
}

// Hands worked through the rules by hand: the six cards in the order the rules take them.
TEST(FaireEcart, WorkedHands)
{
    struct Cas {
        const char *nom;
        Jeu jeu;
        Jeu chien;
        // Compared in order, since callers ask for the k-th card and not just for the set.
        Ecart6 attendu;
        // Suit number the discard leaves in nl, or 5 when no suit is kept.
        int gardee;
    };
    // In the first hand only four side cards are not kings, so 6 - 4 = 2 trumps must go; the Petit
    // is passed over and the 2 and 3 are taken. The two hands that differ only in the dog show its
    // weight: with three hearts from the dog the five hearts go first and one spade follows,
    // without them the five spades go and one heart follows.
    const std::vector<Cas> cas = {
        {"four side cards besides the kings: all of them, then the two lowest trumps above the "
         "Petit",
         main24({c(1, R), c(2, R), c(2, 2), c(3, 1), c(3, 3), c(4, 5)}, 1, 17, true),
         {12, 13, 14, 15, 16, 17},
         {c(3, 3), c(3, 1), c(2, 2), c(4, 5), 2, 3},
         2},
        {"a plain four-card suit goes whole, then no three-card suit follows it",
         main24({c(1, 2), c(1, 3), c(1, 4), c(1, V), c(2, 2), c(2, 3), c(2, 4), c(4, R), c(4, 2),
                 c(4, 3), c(4, 4), c(4, 5), c(4, 6)},
                2, 12),
         {2, 3, 4, 5, 6, 7},
         {c(1, V), c(1, 4), c(1, 3), c(1, 2), c(2, 4), c(2, 3)},
         4},
        {"a dog king without its queen keeps only the king, lowest cards first",
         main24({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(1, C), c(2, 2), c(2, 3), c(4, R), c(4, 2),
                 c(4, 3), c(4, 4), c(4, 5), c(4, 6), c(4, 7)},
                2, 11),
         {c(1, R), 2, 3, 4, 5, 6},
         {c(1, 2), c(1, 3), c(1, 4), c(1, C), c(2, 3), c(2, 2)},
         4},
        {"no kept suit after the losing-cards test: shortest fitting suit, then any side card",
         main24({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(2, 2), c(2, 3), c(2, 4), c(3, 2)}, 2, 17),
         {12, 13, 14, 15, 16, 17},
         {c(2, 4), c(2, 3), c(2, 2), c(1, 2), c(1, 3), c(1, 4)},
         5},
        {"the longest suit goes first, one with three dog cards before the others",
         main24({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(1, 6), c(2, 2), c(2, 3), c(2, 4), c(2, 5),
                 c(2, 6), c(4, R), c(4, 2), c(4, 3), c(4, 4), c(4, 5)},
                2, 10),
         {c(2, 2), c(2, 3), c(2, 4), 2, 3, 4},
         {c(2, 6), c(2, 5), c(2, 4), c(2, 3), c(2, 2), c(1, 2)},
         4},
        {"the same hand without dog cards in the suits: spades before hearts",
         main24({c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(1, 6), c(2, 2), c(2, 3), c(2, 4), c(2, 5),
                 c(2, 6), c(4, R), c(4, 2), c(4, 3), c(4, 4), c(4, 5)},
                2, 10),
         {2, 3, 4, 5, 6, 7},
         {c(1, 6), c(1, 5), c(1, 4), c(1, 3), c(1, 2), c(2, 2)},
         4},
        {"a five-card suit with its queen alone keeps only its lowest card",
         main24({c(4, R), c(4, 2), c(4, 3), c(4, 4), c(4, 5), c(4, 6), c(1, D), c(1, 2), c(1, 3),
                 c(1, 4), c(1, 5), c(2, 2), c(2, 3)},
                2, 12),
         {2, 3, 4, 5, 6, 7},
         {c(2, 3), c(2, 2), c(1, D), c(1, 5), c(1, 4), c(1, 3)},
         4},
        {"queen, knight and jack with few trumps: the queen and the pips go, knight and jack stay",
         main24({c(4, R), c(4, 2), c(4, 3), c(4, 4), c(4, 5), c(4, 6), c(4, 7), c(2, 2), c(2, 3),
                 c(2, 4), c(1, 2), c(1, 3), c(1, V), c(1, C), c(1, D)},
                2, 9, true),
         {2, 3, 4, 5, 6, 7},
         {c(2, 4), c(2, 3), c(2, 2), c(1, D), c(1, 3), c(1, 2)},
         4},
        {"king, queen and knight: the queen and small cards first, the knight later",
         main24({c(4, R), c(4, 2), c(4, 3), c(4, 4), c(4, 5), c(4, 6), c(1, R), c(1, D), c(1, C),
                 c(1, 3), c(1, 2)},
                2, 14),
         {2, 3, 4, 5, 6, 7},
         {c(1, D), c(1, 2), c(1, 3), c(1, C), c(4, 2), c(4, 3)},
         4},
        {"no kept suit: the two-card suit before the three-card one, never the singleton",
         main24({c(1, R), c(1, D), c(1, C), c(1, 2), c(2, 2), c(2, 3), c(2, 4), c(3, 2), c(3, 3),
                 c(4, 5)},
                2, 15),
         {10, 11, 12, 13, 14, 15},
         {c(3, 3), c(3, 2), c(2, 4), c(2, 3), c(2, 2), c(1, 2)},
         5},
    };
    for (const Cas &x : cas) {
        ASSERT_EQ(x.jeu.size(), 24u) << x.nom;
        EXPECT_EQ(ecartExporte(x.chien, x.jeu), x.attendu) << x.nom;
        EXPECT_EQ(moteur.nl, x.gardee) << x.nom;
    }
}

// The kept suit, read from the state the discard leaves.
TEST(FaireEcart, KeptSuit)
{
    struct Cas {
        const char *nom;
        Jeu jeu;
        Jeu chien;
        int gardee;
    };
    // Spades and hearts are both five cards long with their king, so the dog decides between them;
    // without a king in it, spades win.
    const Jeu deuxRois = main24(
        {c(1, R), c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, R), c(2, 2), c(2, 3), c(2, 4), c(2, 5)},
        2, 15);
    // The last hand holds the same four spades as the WorkedHands case whose losing-cards test
    // leaves no kept suit. That hand has 7 side cards other than the king, this one 9, and here
    // the suit is kept.
    const std::vector<Cas> cas = {
        {"a dog king wins the tie (hearts)", deuxRois, {c(2, R), 10, 11, 12, 13, 14}, 2},
        {"a dog king wins the tie (spades)", deuxRois, {c(1, R), 10, 11, 12, 13, 14}, 1},
        {"no dog king: the first of the longest king suits", deuxRois, {9, 10, 11, 12, 13, 14}, 1},
        {"a five-card queen suit does not qualify: the longest suit does",
         main24({c(3, D), c(3, 2), c(3, 3), c(3, 4), c(3, 5), c(2, 2), c(2, 3), c(2, 4), c(2, 5),
                 c(2, 6), c(2, 7)},
                2, 14),
         {9, 10, 11, 12, 13, 14},
         2},
        {"a six-card knight suit is kept before a longer plain suit",
         main24({c(4, C), c(4, 2), c(4, 3), c(4, 4), c(4, 5), c(4, 6), c(1, 2), c(1, 3), c(1, 4),
                 c(1, 5), c(1, 6), c(1, 7), c(1, 8)},
                2, 12),
         {7, 8, 9, 10, 11, 12},
         4},
        {"a four-card king suit with many losing cards is kept",
         main24({c(1, R), c(1, 2), c(1, 3), c(1, 4), c(2, 2), c(2, 3), c(2, 4), c(3, 2), c(3, 3),
                 c(3, 4)},
                2, 15),
         {10, 11, 12, 13, 14, 15},
         1},
    };
    for (const Cas &x : cas) {
        ASSERT_EQ(x.jeu.size(), 24u) << x.nom;
        ecartExporte(x.chien, x.jeu);
        EXPECT_EQ(moteur.nl, x.gardee) << x.nom;
    }
}

TEST(FaireEcart, LeavesItsWorkInRowOne)
{
    auto m = std::make_unique<Moteur>();
    m->raz();
    const Jeu jeu = main24({c(1, R), c(2, R), c(2, 2), c(3, 1), c(3, 3), c(4, 5)}, 1, 17, true);
    const Jeu chien = {12, 13, 14, 15, 16, 17};
    // This is the first worked hand, whose fifth card is the 2 of trumps.
    EXPECT_EQ(m->faire_ecart(chien.data(), jeu.data(), 5), 2);
    EXPECT_EQ(m->jr, 1);
    EXPECT_EQ(m->prn, 1);
    EXPECT_EQ(m->l, 7);
    EXPECT_EQ(m->poub3, 2);  // kings among the 24
    EXPECT_EQ(m->bout, 2);   // the Excuse and the Petit
    // Counted before the discard: all 17 trumps, though the 2 and 3 leave, and without the Excuse.
    EXPECT_EQ(m->nbi[0][1], 17);
    EXPECT_EQ(m->cpe[1][1][1], 0);
    EXPECT_EQ(m->az[1][1], 0);
    int trous = 0;
    // Discarded cards are blanked within the row, so its 24 slots must show six empty ones and 18
    // cards.
    for (int x = 1; x <= 24; ++x) trous += m->az[1][x] == AUCUNE;
    EXPECT_EQ(trous, 6);
}

// Random valid inputs: six distinct cards of the 24, never a king or an oudler, trumps only
// when fewer than six side cards other than kings are held (and then the lowest from the 2),
// the same list in any order of the cards, and one list across k = 1..6.
TEST(FaireEcart, RandomHandsKeepTheDiscardRules)
{
    // With a given standard library the fixed seed deals the same hands again, so the n in a
    // failure message leads back to its deal.
    std::mt19937 alea(20261213);
    std::array<int, 78> paquet{};
    for (int k = 0; k < 78; ++k) paquet[k] = k;
    struct Deja {
        Jeu chien, jeu;
        Ecart6 r;
    };
    std::vector<Deja> premiers;  // asked again at the end, after every other call
    for (int n = 0; n < 20000; ++n) {
        Jeu jeu;
        if (n % 4 == 0) {
            // Trump-heavy hands, so that the trump rule is met often.
            std::array<int, 22> atouts{};
            for (int k = 0; k < 22; ++k) atouts[k] = k;
            std::shuffle(atouts.begin(), atouts.end(), alea);
            std::array<int, 56> cotes{};
            for (int k = 0; k < 56; ++k) cotes[k] = 22 + k;
            std::shuffle(cotes.begin(), cotes.end(), alea);
            // The Excuse counts among the 22 trump codes. With all 22 only 2 side cards remain, so
            // at least 4 trumps must be discarded; with 14 there are 10 side cards, at least 6 of
            // them not kings, and no trump goes.
            const int nAtouts = 14 + static_cast<int>(alea() % 9);  // 14..22
            for (int k = 0; k < nAtouts; ++k) jeu.push_back(atouts[k]);
            for (int k = 0; jeu.size() < 24; ++k) jeu.push_back(cotes[k]);
        } else {
            std::shuffle(paquet.begin(), paquet.end(), alea);
            jeu.assign(paquet.begin(), paquet.begin() + 24);
        }
        // Without this shuffle a trump-heavy hand would end in its side cards, and the dog, cut
        // from the last six, would be weighted towards them.
        std::shuffle(jeu.begin(), jeu.end(), alea);
        Jeu chien(jeu.begin() + 18, jeu.end());

        const Ecart6 r = ecartExporte(chien, jeu);
        if (n < 100) premiers.push_back({chien, jeu, r});

        // Sorting a copy brings equal cards together for adjacent_find; r keeps the order of the
        // rules for the comparisons further down.
        Ecart6 trie = r;
        std::sort(trie.begin(), trie.end());
        ASSERT_EQ(std::adjacent_find(trie.begin(), trie.end()), trie.end())
            << "repeated card, n=" << n;
        int cotesHorsRois = 0;
        std::vector<int> atoutsTenus;
        for (int x : jeu) {
            if (x >= 22 && !estRoi(x)) ++cotesHorsRois;
            // Leaves out the Excuse, the Petit and the 21, which may not be discarded.
            if (x >= 2 && x <= 20) atoutsTenus.push_back(x);
        }
        std::sort(atoutsTenus.begin(), atoutsTenus.end());
        std::vector<int> atoutsPris;
        for (int x : r) {
            ASSERT_NE(std::find(jeu.begin(), jeu.end(), x), jeu.end())
                << "not in the hand, n=" << n;
            ASSERT_FALSE(estRoi(x)) << n;
            ASSERT_FALSE(x == 0 || x == 1 || x == 21) << n;
            if (x <= 21) atoutsPris.push_back(x);
        }
        // Four side cards that are not kings give 2 trumps, six or more give none. Enough cards
        // can be found in any hand: 24 less 4 kings and 3 oudlers still leaves 17.
        const int attendus = std::max(0, 6 - cotesHorsRois);
        ASSERT_EQ(static_cast<int>(atoutsPris.size()), attendus) << n;
        std::sort(atoutsPris.begin(), atoutsPris.end());
        // Compares with the lowest trumps held. The checks above have shown that each trump taken
        // is a distinct one from atoutsTenus, so that range is at least as long and equal cannot
        // run past its end.
        ASSERT_TRUE(std::equal(atoutsPris.begin(), atoutsPris.end(), atoutsTenus.begin())) << n;

        // Any order of the 24 cards and of the dog gives the same list.
        Jeu jeu2 = jeu, chien2 = chien;
        std::shuffle(jeu2.begin(), jeu2.end(), alea);
        std::shuffle(chien2.begin(), chien2.end(), alea);
        ASSERT_EQ(ecartExporte(chien2, jeu2), r) << n;

        // The export's six answers are the list one computation leaves.
        ASSERT_EQ(faire_ecart(chien.data(), jeu.data(), 6), r[5]);
        for (int k = 1; k <= 6; ++k) ASSERT_EQ(moteur.chi[k], r[k - 1]) << n;
    }

    // Nothing asked in between changes an answer, not even a bid.
    const int enMain[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 23, 24, 25, 26, 27, 28, 29};
    // The bid is another user of the library's shared state, so the first 100 lists can come back
    // only if faire_ecart rebuilds what it relies on.
    enchere(enMain, 0, 0);
    for (const Deja &x : premiers) ASSERT_EQ(ecartExporte(x.chien, x.jeu), x.r);
}
