// The defence's signals on replayed sequences: doubletons, guards, honours, and the voids an
// engine taker counts out. Seats: the taker is 1, so duf is 2, dum 3 and dev 4.
#include <gtest/gtest.h>

#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

Moteur &apresAnnonces(Capture &cas) { return cas.etat(Etape::ApresAnnonces); }

}  // namespace

TEST(Annonces, DoubletonFirstCardsByWhoPlaysLast)
{
    struct Ligne {
        const char *quoi;
        int premier;
        std::vector<int> cartes;
        int duf, dum, dev;           // premdoub of each defender in spades
        int refDuf, refDum, refDev;  // reference of each
    };
    const Ligne lignes[] = {
        {"led by dum: duf low under the taker, dev under the lead", DUM,
         {pi(5), pi(3), pi(9), pi(2)}, pi(2), 0, pi(3), 0, 0, 0},
        {"led by dum: dev above the lead", DUM, {pi(3), pi(5), pi(9), pi(2)}, pi(2), 0, pi(5) + 100, 0, 0, pi(3)},
        {"led by dum: duf wins with a low card", DUM, {pi(3), pi(4), pi(2), pi(6)}, pi(6) + 200, 0,
         pi(4) + 100, pi(4), 0, pi(3)},
        {"led by duf: dum and dev under the lead", DUF, {pi(6), pi(3), pi(2), pi(9)}, 0, pi(3), pi(2), 0, 0, 0},
        {"led by duf: dum above the lead, dev under dum", DUF, {pi(3), pi(6), pi(5), pi(9)}, 0,
         pi(6) + 100, pi(5), 0, pi(3), 0},
        {"led by dev, won by the taker", DEV, {pi(4), pi(9), pi(5), pi(2)}, pi(5), pi(2), 0, 0, 0, 0},
        {"led by the taker: nothing", PRN, {pi(4), pi(9), pi(5), pi(2)}, 0, 0, 0, 0, 0, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(PRN, l.premier, l.cartes);
        const Moteur &e = apresAnnonces(cas);
        EXPECT_EQ(l.duf, e.premdoub[DUF][PIQUE]);
        EXPECT_EQ(l.dum, e.premdoub[DUM][PIQUE]);
        EXPECT_EQ(l.dev, e.premdoub[DEV][PIQUE]);
        EXPECT_EQ(l.refDuf, e.reference[DUF][PIQUE]);
        EXPECT_EQ(l.refDum, e.reference[DUM][PIQUE]);
        EXPECT_EQ(l.refDev, e.reference[DEV][PIQUE]);
        EXPECT_EQ(l.duf || l.dum || l.dev ? 1 : 0, e.doub_possib[PIQUE]);
    }
}

TEST(Annonces, ALowerSecondCardShowsTheDoubletonToTheOthers)
{
    // dum leads spades: dev and duf play under; the taker wins and leads spades again, and
    // both go lower.
    const std::vector<int> deuxPlis = {pi(6), pi(4), pi(10), pi(3), pi(9), pi(2), pi(7), pi(1)};
    Capture cas(PRN, DUM, deuxPlis);
    const Moteur &e = apresAnnonces(cas);
    for (int v : {PRN, DUM, DEV}) EXPECT_EQ(1, e.cpe[v][DUF][PIQUE]) << v;
    for (int v : {PRN, DUF, DUM}) EXPECT_EQ(1, e.cpe[v][DEV][PIQUE]) << v;
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(0, e.cpe[v][DUM][PIQUE]) << v;
    EXPECT_EQ(pi(2), e.deuxdoub[DUF][PIQUE]);
    EXPECT_EQ(pi(1), e.deuxdoub[DEV][PIQUE]);

    // A third spade from duf contradicts the taker's presumption, and only his.
    std::vector<int> troisPlis = deuxPlis;
    troisPlis.insert(troisPlis.end(), {pi(8), pi(5)});
    Capture suite(PRN, DUM, troisPlis);
    const Moteur &s = apresAnnonces(suite);
    EXPECT_EQ(0, s.cpe[PRN][DUF][PIQUE]);
    EXPECT_EQ(1, s.cpe[DUM][DUF][PIQUE]);
    EXPECT_EQ(0, s.premdoub[DUF][PIQUE]);
    EXPECT_EQ(0, s.deuxdoub[DUF][PIQUE]);
}

TEST(Annonces, ADoubletonShownAboveTheLeadNeedsASecondCardJustBelowTheFirst)
{
    struct Ligne {
        int second, vide;
    };
    // dev's first spade, the 7, went above dum's lead, the 3.
    const Ligne lignes[] = {{pi(6), 1}, {pi(5), 1}, {pi(4), 0}, {pi(8), 0}};
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.second);
        Capture cas(PRN, DUM, {pi(3), pi(7), pi(10), pi(2), pi(9), pi(1), pi(DAME), l.second});
        const Moteur &e = apresAnnonces(cas);
        EXPECT_EQ(pi(7) + 100, e.premdoub[DEV][PIQUE]);
        EXPECT_EQ(l.vide, e.cpe[PRN][DEV][PIQUE]);
    }
}

TEST(Annonces, AGuardShownOnTwoRoundsOfTheTakersSuit)
{
    struct Ligne {
        const char *quoi;
        int entame, premiere, seconde;  // the taker's first lead, duf's two spades
        int ten;
    };
    const Ligne lignes[] = {
        {"won low, then above the card beaten", pi(3), pi(6), pi(5), DUF},
        {"won low, then higher", pi(3), pi(6), pi(7), 0},
        {"won over the 4, then below it", pi(4), pi(6), pi(3), DUF},
        {"won over the 5, then below it", pi(5), pi(6), pi(3), 0},
        {"won over the 5, then between", pi(5), pi(7), pi(6), DUF},
        {"high then low", pi(8), pi(5), pi(3), DUF},
        {"low then high", pi(8), pi(5), pi(6), 0},
        {"the Excuse then a low card", pi(8), 0, pi(3), DUF},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        // Spades led by the taker; dum and dev play the ace and the 2.
        std::vector<int> c = {l.entame, l.premiere, pi(1), pi(2)};
        // The taker wins the next trick, then leads spades again. A side suit he led in
        // between would start a guard reading of its own.
        if (l.premiere > l.entame)
            c.insert(c.end(), {co(2), co(3), co(4), co(ROI)});
        else
            c.insert(c.end(), {20, 2, 3, 4});
        c.insert(c.end(), {pi(VALET), l.seconde});
        Capture cas(DEV, PRN, c);
        const Moteur &e = apresAnnonces(cas);
        EXPECT_EQ(l.ten, e.ten[PIQUE]);
        EXPECT_EQ(l.ten ? 1 : 0, e.bip[DUF]);
    }
}

TEST(Annonces, TheTakersKingLeadGivesEveryDefendersFirstGuardCard)
{
    Capture cas(PRN, PRN, {pi(ROI), pi(5), 0, pi(2)});
    const Moteur &e = apresAnnonces(cas);
    EXPECT_EQ(pi(5), e.premtenu[DUF]);
    EXPECT_EQ(0, e.premtenu[DUM]);
    EXPECT_EQ(pi(2), e.premtenu[DEV]);
    EXPECT_EQ(1, e.tenu_possib[PIQUE]);
}

TEST(Annonces, AGuardIsForgottenOnceTheSuitIsPlayedOutBeforeTheTakerPlays)
{
    for (int pj : {0, 1}) {
        Moteur m{};
        m.raz();
        m.prn = PRN;
        m.duf = DUF;
        m.dum = DUM;
        m.dev = DEV;
        m.moi = m.jr = DUM;
        m.cnp = COEUR;
        m.crt = 1;
        m.ten[PIQUE] = DUF;
        m.tot[PIQUE] = 13;
        m.pj = pj;
        m.annonces();
        EXPECT_EQ(pj == 0 ? 0 : DUF, m.ten[PIQUE]) << pj;
    }
}

TEST(Annonces, HonourSignalsOnADefendersFirstLead)
{
    struct Ligne {
        const char *quoi;
        int premier, entame;
        std::vector<int> main;  // of the engine, dum
        bool dameAuChien;
        int hon, dame, roi, fausse, vide;
    };
    const Ligne lignes[] = {
        {"a small lead, the engine holds the king", DUF, pi(3), {pi(ROI)}, false, DUF, DUF, 0, 0, 0},
        {"a small lead, the engine holds the queen", DUF, pi(5), {pi(DAME)}, false, DUF, 0, DUF, 0, 0},
        {"a small lead, the king here and the queen in the dog", DUF, pi(3), {pi(ROI)}, true, 0, DUF, 0, 0, 0},
        {"a lead above the 5", DUF, pi(6), {pi(ROI)}, false, 0, 0, 0, 0, 0},
        {"the taker's small lead", PRN, pi(3), {pi(ROI)}, false, 0, 0, 0, 0, 0},
        {"a queen lead, the engine holds the king", DUF, pi(DAME), {pi(ROI)}, false, 0, 0, 0, DUF, 1},
        {"a queen lead, the engine holds the knight", DUF, pi(DAME), {pi(CAVALIER)}, false, DUF, 0, 0, 0, 0},
        {"a queen lead, the engine holds no spade", DUF, pi(DAME), {}, false, DUF, 0, 0, 0, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        Capture cas(DUM, l.premier, {l.entame}, l.main);
        if (l.dameAuChien) cas.r.m->dam[PIQUE] = 1;
        const Moteur &e = apresAnnonces(cas);
        EXPECT_EQ(l.hon, e.hon_annonce[PIQUE]);
        EXPECT_EQ(l.dame, e.annonce_dame[PIQUE]);
        EXPECT_EQ(l.roi, e.annonce_roi[PIQUE]);
        EXPECT_EQ(l.fausse, e.fausse_annonce[PIQUE]);
        EXPECT_EQ(l.vide, e.cpe[DUM][DUF][PIQUE]);
    }
}

TEST(Annonces, AnEngineTakerCountsASuitOut)
{
    // The taker holds ace to 10 of spades; the four honours fall, the last one leading.
    const std::vector<int> main = {pi(1), pi(2), pi(3), pi(4), pi(5), pi(6), pi(7), pi(8), pi(9), pi(10)};
    Capture cas(PRN, DUF, {pi(ROI), pi(DAME), pi(CAVALIER), pi(1), pi(VALET)}, main);
    const Moteur &e = apresAnnonces(cas);
    for (int x : {DUF, DUM, DEV}) EXPECT_EQ(1, e.cpe[PRN][x][PIQUE]) << x;
}

TEST(Annonces, AnExcuseLeadIsReadFromTheSecondCard)
{
    // dum leads the Excuse; dev's spade sets the suit, the taker wins, duf plays low.
    Capture cas(PRN, DUM, {0, pi(3), pi(9), pi(2)});
    const Moteur &e = apresAnnonces(cas);
    EXPECT_EQ(pi(2), e.premdoub[DUF][PIQUE]);
    EXPECT_EQ(pi(3) + 100, e.premdoub[DEV][PIQUE]);
    EXPECT_EQ(0, e.reference[DEV][PIQUE]);
    // An Excuse lead alone gives nothing.
    Capture seule(PRN, DUM, {0});
    const Moteur &s = apresAnnonces(seule);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(0, s.doub_possib[c]);
}
