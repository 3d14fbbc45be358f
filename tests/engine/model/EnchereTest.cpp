// The bid: rule cases at routine level, the limits, independence from order and from earlier
// calls, the export's argument checks, and the shared library's surface.
#include <gtest/gtest.h>

#include <dlfcn.h>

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

using Main = std::array<int, 18>;

struct CasEnchere {
    const char *nom;
    Main main;
    int resultat, i1, seul, cp2, perspective;
};

// Hands worth each contract, and hands that show single rules. Besides the answer, the bid
// leaves its trump points (i1), its loose-honour count (seul), its second-pass level (cp2) and
// its outlook (perspective) behind, which pins down the intermediate steps.
const CasEnchere casEnchere[] = {
    {"weak hand passes", {2, 3, 4, 22, 23, 24, 25, 26, 27, 36, 37, 38, 39, 50, 51, 52, 64, 65},
     0, 3, 0, 0, -5},
    {"petite", {2, 3, 8, 9, 10, 11, 12, 13, 15, 16, 18, 19, 20, 33, 48, 49, 61, 75}, 1, 36, 6, 0, 2},
    {"garde", {1, 7, 10, 12, 13, 15, 21, 30, 34, 44, 46, 48, 59, 62, 74, 75, 76, 77}, 2, 28, 2, 0,
     -3},
    {"garde sans", {1, 3, 4, 5, 6, 8, 13, 15, 17, 18, 35, 46, 47, 48, 58, 63, 76, 77}, 3, 26, 1, 0, 2},
    {"three oudlers, nine trumps and four marriages",
     {0, 1, 14, 15, 16, 17, 18, 19, 20, 21, 34, 35, 48, 49, 62, 63, 76, 77}, 4, 59, 0, 4, 9},
    {"second pass raises a garde sans to a garde contre",
     {0, 1, 2, 3, 7, 8, 10, 11, 14, 15, 18, 20, 21, 31, 32, 34, 48, 62}, 4, 51, 1, 4, -4},
    // Without a short suit the Petit stops counting as an oudler in the second pass, and with
    // the Excuse beside it no second-pass row applies: a low second score brings the garde
    // sans of the first pass down to a garde.
    {"first-pass garde sans falls to garde",
     {0, 1, 2, 4, 8, 9, 12, 13, 15, 19, 24, 32, 43, 49, 51, 63, 73, 76}, 2, 32, 1, 0, -2},
    // No oudler: never a second-pass level, whatever the score.
    {"no oudler", {2, 4, 6, 8, 9, 11, 14, 16, 17, 19, 34, 35, 46, 48, 49, 62, 63, 77}, 3, 25, 1, 0,
     4},
    // The Excuse, the 21 and three more trumps: loses 150 and regains 135.
    {"excuse, 21 and three trumps", {0, 18, 19, 20, 21, 35, 34, 49, 48, 63, 62, 77, 76, 22, 23, 24, 36, 37},
     4, 38, 0, 4, 1},
    // A queen in the last slot with its knight below: queen and knight without the king
    // (knight +2 and queen -2 leave the loose-honour count at 0).
    {"queen and knight in the last slots", {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 36, 37, 38, 50, 51, 75, 76},
     0, 25, 0, 0, -2},
    // The 21 in slot 3 scores no top-trump pattern; in slot 4 it does (+1 outlook).
    {"21 in slot 3", {0, 20, 21, 33, 34, 35, 47, 48, 49, 61, 62, 63, 75, 76, 77, 22, 36, 50}, 4, 27, 0,
     4, -5},
    {"21 in slot 4", {0, 19, 20, 21, 33, 34, 35, 47, 48, 49, 61, 62, 63, 75, 76, 77, 22, 36}, 4, 33, 0,
     4, -4},
};

const Main garde = casEnchere[2].main;
const Main gardeContre = casEnchere[4].main;

}  // namespace

TEST(Enchere, RuleCases)
{
    for (const auto &k : casEnchere) {
        Moteur m{};
        EXPECT_EQ(m.enchere(k.main.data(), 0, 0), k.resultat) << k.nom;
        EXPECT_EQ(m.cp, k.resultat) << k.nom;
        EXPECT_EQ(m.i1, k.i1) << k.nom;
        EXPECT_EQ(m.seul, k.seul) << k.nom;
        EXPECT_EQ(m.cp2, k.cp2) << k.nom;
        EXPECT_EQ(m.perspective, k.perspective) << k.nom;
    }
}

TEST(Enchere, LeavesTheSortedHandInRowOneAndClearsItsCounts)
{
    Moteur m{};
    m.enchere(gardeContre.data(), 0, 0);
    Main trie = gardeContre;
    std::sort(trie.begin(), trie.end());
    EXPECT_EQ(m.jr, 1);
    EXPECT_EQ(m.az[1][0], -2);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(m.az[1][k + 1], trie[k]);
    EXPECT_EQ(m.az[1][19], 99);
    for (int s = 0; s <= 4; ++s) EXPECT_EQ(m.nb[s][1], 0);
    EXPECT_EQ(m.i, 0);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.bout, 0);
    EXPECT_EQ(m.gh, 0);
    EXPECT_EQ(m.poub1 + m.poub2 + m.poub3, 0);
}

TEST(Enchere, BestBidThenMinimum)
{
    struct Cas {
        const Main *main;
        int meilleure, minimum, attendu;
    };
    const Cas cas[] = {
        {&gardeContre, 4, 0, 0},  // nothing above garde contre
        {&gardeContre, 4, 2, 2},  // ... but the forced minimum stands
        {&gardeContre, 3, 4, 4},
        {&garde, 2, 0, 0},        // equal to the best bid: pass, not the same contract again
        {&garde, 2, 1, 1},        // pass first, then raised to the minimum
        {&garde, 1, 0, 2},
        {&garde, 0, 3, 3},        // raised to the minimum
        {&garde, 3, 2, 2},        // a bid below the best is answered as the rules give it
    };
    for (const auto &k : cas) {
        Moteur m{};
        EXPECT_EQ(m.enchere(k.main->data(), k.meilleure, k.minimum), k.attendu)
            << k.meilleure << " " << k.minimum;
    }
}

TEST(Enchere, SameHandInAnyOrderAndAfterAnyOtherCall)
{
    std::mt19937 alea(20261213);
    std::vector<int> paquet(NB_CARTES);
    for (int c = 0; c < NB_CARTES; ++c) paquet[c] = c;
    auto m = std::make_unique<Moteur>();
    for (int essai = 0; essai < 2000; ++essai) {
        std::shuffle(paquet.begin(), paquet.end(), alea);
        Main main;
        std::copy_n(paquet.begin(), 18, main.begin());
        const int meilleure = essai % 5, minimum = (essai / 5) % 5;
        const int reference = m->enchere(main.data(), meilleure, minimum);

        // Another bid, a reset, and garbage in every table in between.
        Main autre;
        std::copy_n(paquet.begin() + 30, 18, autre.begin());
        m->enchere(autre.data(), 0, 0);
        if (essai % 3 == 0) m->raz();
        if (essai % 7 == 0) std::memset(static_cast<Etat *>(m.get()), essai & 0xff, sizeof(Etat));

        std::shuffle(main.begin(), main.end(), alea);
        ASSERT_EQ(m->enchere(main.data(), meilleure, minimum), reference) << essai;
    }
}

TEST(EnchereExport, BadArgumentsAnswerTheClampedMinimumAndTouchNothing)
{
    Main doublon = garde;
    doublon[5] = doublon[6];
    Main horsPaquet = garde;
    horsPaquet[17] = 78;
    Main negatif = garde;
    negatif[0] = -1;
    Main aucune = garde;
    aucune[3] = 99;
    struct Cas {
        const int *main;
        int meilleure, minimum, attendu;
    };
    const Cas cas[] = {
        {nullptr, 0, 2, 2},       {doublon.data(), 0, 1, 1}, {horsPaquet.data(), 0, 0, 0},
        {negatif.data(), 0, 3, 3}, {aucune.data(), 0, 0, 0},  {garde.data(), 5, 1, 1},
        {garde.data(), -1, 0, 0}, {garde.data(), 0, -3, 0},  {garde.data(), 0, 7, 4},
    };
    // The library's own instance must come out byte for byte as it went in.
    moteur.raz();
    auto avant = std::make_unique<Etat>();
    std::memcpy(avant.get(), static_cast<Etat *>(&moteur), sizeof(Etat));
    for (const auto &k : cas) EXPECT_EQ(enchere(k.main, k.meilleure, k.minimum), k.attendu);
    EXPECT_EQ(std::memcmp(avant.get(), static_cast<Etat *>(&moteur), sizeof(Etat)), 0);
}

TEST(EnchereExport, RandomHandsStayInRange)
{
    // Many hands through the export (the sanitizer build checks every index on the way).
    std::mt19937 alea(78);
    std::vector<int> paquet(NB_CARTES);
    for (int c = 0; c < NB_CARTES; ++c) paquet[c] = c;
    int parContrat[5] = {};
    for (int essai = 0; essai < 100000; ++essai) {
        std::shuffle(paquet.begin(), paquet.end(), alea);
        const int meilleure = alea() % 5, minimum = alea() % 5;
        const int r = enchere(paquet.data(), meilleure, minimum);
        ASSERT_GE(r, minimum);
        ASSERT_LE(r, 4);
        // Either a pass, a bid above the best one, or the forced minimum.
        ASSERT_TRUE(r == 0 || r > meilleure || r == minimum) << essai;
        if (meilleure == 0 && minimum == 0) ++parContrat[r];
    }
    // Random hands reach every contract.
    for (int c = 0; c <= 4; ++c) EXPECT_GT(parContrat[c], 0) << c;
}

#ifdef VELMORIN64_LIBRARY_PATH
TEST(Bibliotheque, ExportsTheBidAndHidesEverythingElse)
{
    void *lib = dlopen(VELMORIN64_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Enchere = int (*)(const int *, int, int);
    auto fonction = reinterpret_cast<Enchere>(dlsym(lib, "enchere"));
    ASSERT_NE(fonction, nullptr);
    EXPECT_EQ(fonction(gardeContre.data(), 0, 0), 4);
    EXPECT_EQ(fonction(gardeContre.data(), 4, 1), 1);
    EXPECT_EQ(dlsym(lib, "_ZN10velmorin646moteurE"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN10velmorin646Moteur3razEv"), nullptr);
    dlclose(lib);
}
#endif
