// The Petit's holder read from the defenders' trumps, and the hunt of the Petit, on replayed
// sequences. Seats: the taker is 1, so duf is 2, dum 3 and dev 4.
#include <gtest/gtest.h>

#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

Moteur &apresCarte(Capture &cas) { return cas.etat(Etape::ApresCarte); }

}  // namespace

TEST(DetectPetit, TwoTrumpsDownwardAboveTheReferenceNameTheHolder)
{
    struct Ligne {
        const char *quoi;
        int premier;
        std::vector<int> cartes;
        std::vector<int> main;  // of the engine, dev or the taker
        int moi, qui, borne;
    };
    const Ligne lignes[] = {
        // The taker leads the 5 and duf wins with the 12; the taker ruffs duf's spade and
        // leads the 16, under which duf gives a lower trump. (A defender leading a trump
        // shows he has no Petit to protect, so the second trump is not a lead.)
        {"over a trump, then lower but above it", PRN, {5, 12, 6, 7, pi(1), pi(2), pi(3), 15, 16, 8}, {}, DEV, DUF, 7},
        {"then below the reference", PRN, {5, 12, 6, 7, pi(1), pi(2), pi(3), 15, 16, 4}, {}, DEV, 0, 0},
        {"then higher", PRN, {5, 12, 6, 7, pi(1), pi(2), pi(3), 15, 16, 13}, {}, DEV, 0, 0},
        {"while the engine holds the Petit", PRN, {5, 12, 6, 7, pi(1), pi(2), pi(3), 15, 16, 8}, {1}, DEV, 0, 0},
        // dum ruffs duf's spade lead; later, on the taker's trump lead, he gives any lower trump.
        {"a ruff, then any lower trump", DUF, {pi(5), 9, pi(2), pi(8), pi(1), pi(3), 10, pi(4), 11, 4, 3}, {}, PRN, DUM, 2},
        {"a ruff, then a higher trump", DUF, {pi(5), 9, pi(2), pi(8), pi(1), pi(3), 10, pi(4), 11, 4, 13}, {}, PRN, 0, 0},
        // duf gives the 6 under the taker's 17, then a lower trump.
        {"under the taker's trump, then lower", PRN, {17, 6, 7, 8, 18, 3}, {}, DEV, DUF, 2},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(l.moi, l.premier, l.cartes, l.main);
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(l.qui, e.petit_anno);
        if (l.qui == 0) continue;
        EXPECT_EQ(l.qui, e.mf);
        EXPECT_EQ(l.borne, e.max_petit_anno[l.qui]);
        for (int s : {DUF, DUM, DEV}) {
            if (s == l.qui) continue;
            EXPECT_EQ(1, e.bip[s]) << s;
        }
    }
}

TEST(DetectPetit, AHighTrumpOnTheFirstTrumpLeadNamesASecondCandidate)
{
    struct Ligne {
        const char *quoi;
        int premier, moi;
        std::vector<int> cartes;
        int qui;
    };
    const Ligne lignes[] = {
        {"dum 9 over duf's 2", DUF, PRN, {2, 9}, 0},
        {"dum 16 over duf's 9", DUF, PRN, {9, 16}, DUM},
        {"dum 16 over duf's 10", DUF, PRN, {10, 16}, 0},
        {"duf 16 over the taker's 8", DEV, DUM, {3, 8, 16}, DUF},
        {"duf 16 over dev's 3 when the taker gave the Excuse", DEV, DUM, {3, 0, 16}, DUF},
        {"duf 15 over the taker's 8", DEV, DUM, {3, 8, 15}, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(l.moi, l.premier, l.cartes);
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(l.qui, e.petit_anno2);
        if (l.qui != 0) {
            EXPECT_EQ(15, e.max_petit_anno2[l.qui]);
        }
    }
}

TEST(DetectPetit, AHighOverRuffOnTheFirstRuffNamesASecondCandidate)
{
    struct Ligne {
        const char *quoi;
        int moi;
        std::vector<int> cartes;  // the taker leads hearts
        int qui;
    };
    const Ligne lignes[] = {
        {"dum ten over duf's ruff", DEV, {co(3), 4, 14}, DUM},
        {"dum nine over duf's ruff", DEV, {co(3), 5, 14}, 0},
        {"dev ten over duf's ruff", DUM, {co(3), 4, co(5), 14}, DEV},
        {"dev under ten over dum's ruff", DUF, {co(3), co(4), 6, 15}, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(l.moi, PRN, l.cartes);
        EXPECT_EQ(l.qui, apresCarte(cas).petit_anno2);
    }
}

TEST(TestChasse, TheHuntOpensOnTheTakersEarlyTrumpLeads)
{
    // dev leads and wins `plis` tricks from the top of clubs and diamonds, then leads a heart
    // that the taker ruffs; the taker then leads the 20.
    auto apres = [](int plis) {
        std::vector<int> c;
        for (int k = 0; k < plis; ++k) {
            const int s = k < 3 ? TREFLE : CARREAU;
            const int r = 14 - 4 * (k % 3);
            c.insert(c.end(), {carte(s, r), carte(s, r - 1), carte(s, r - 2), carte(s, r - 3)});
        }
        c.insert(c.end(), {co(3), 2, co(4), co(5), 20});
        return c;
    };
    struct Ligne {
        const char *quoi;
        int premier;
        std::vector<int> cartes;
        int chasse;
    };
    const Ligne lignes[] = {
        {"a trump lead of the first trick", PRN, {20}, 1},
        {"a side lead of the first trick", PRN, {pi(ROI)}, 0},
        {"trumps after opening a side suit", PRN, {pi(ROI), pi(2), pi(3), pi(4), 20}, 0},
        {"a defender's trump lead", DUF, {6}, 0},
        {"trumps led at trick 7", DEV, apres(6), 1},
        {"trumps led at trick 8", DEV, apres(7), 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(DUF, l.premier, l.cartes);
        EXPECT_EQ(l.chasse, apresCarte(cas).chasse);
    }
}

TEST(TestChasse, AnswersToAHuntOpenedByADefendersTrumpLead)
{
    // dum opens the defence with the 6.
    {
        Capture cas(PRN, DUM, {6});
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(1, e.cb);
        EXPECT_EQ(1, e.ob_cha[DUM]);
        EXPECT_EQ(1, e.bip[DUM]);
    }
    {
        // dev answers with the Excuse.
        Capture cas(PRN, DUM, {6, 0});
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(DEV, e.petit_anno);
        EXPECT_EQ(0, e.cb);
    }
    // duf wins the trick and leads a side card: he keeps the Petit.
    const std::vector<int> suite = {6, 8, 5, 12, pi(3)};
    {
        Capture cas(PRN, DUM, suite);
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(DUF, e.petit_anno);
        EXPECT_EQ(DUF, e.mf);
        EXPECT_EQ(1, e.bip[DEV]);
        EXPECT_EQ(0, e.max_petit_anno[DUF]);
        EXPECT_EQ(0, e.cb);
    }
    {
        // Not while the engine holds the Petit.
        Capture cas(PRN, DUM, suite, {1});
        const Moteur &e = apresCarte(cas);
        EXPECT_EQ(0, e.petit_anno);
        EXPECT_EQ(1, e.cb);
    }
}
