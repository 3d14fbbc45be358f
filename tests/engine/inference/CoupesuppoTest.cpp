// The per-card inference of the engine's seat and of the taker's view: cases on hand-set
// states (one step called on a state laid out for it) and on replayed sequences.
// Seats: the taker is 1, so duf is 2, dum 3 and dev 4.
#include <gtest/gtest.h>

#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

// A deal in play with no card yet: the engine at `moi` holds `main` (sorted), nothing else known.
std::unique_ptr<Moteur> etat(int moi, std::vector<int> main = {}, int contrat = GARDE_SANS)
{
    auto m = std::make_unique<Moteur>();
    Moteur &e = *m;
    e.raz();
    e.moi = moi;
    e.prn = PRN;
    e.duf = DUF;
    e.dum = DUM;
    e.dev = DEV;
    e.cp = contrat;
    std::sort(main.begin(), main.end());
    for (size_t k = 0; k < main.size(); ++k) e.az[moi][k + 1] = main[k];
    for (int c : main)
        if (estAtout(c)) e.nb[0][moi] += 1;
    return m;
}

// Puts cards among those already played.
void joues(Moteur &e, std::vector<int> cartes)
{
    for (int c : cartes) e.tc[++e.vv] = c;
    std::sort(&e.tc[1], &e.tc[e.vv + 1]);
    for (int c : cartes)
        if (estAtout(c)) e.nbat += 1;
}

// The state right after the inference of the last card of a replayed sequence.
std::unique_ptr<Moteur> apres(int moi, int premier, const std::vector<int> &cartes, std::vector<int> main = {},
                              int contrat = GARDE_SANS, int etape = -1)
{
    Rejeu r(moi, PRN, premier, std::move(main), cartes, contrat);
    auto copie = std::make_unique<Moteur>();
    const int dernier = etape >= 0 ? etape : static_cast<int>(cartes.size()) - 1;
    r.espion = [&](Etape ici, int n, Moteur &e) {
        if (ici == Etape::ApresMainforte && n == dernier) *copie = e;
    };
    r.rejoue();
    return copie;
}

}  // namespace

// ---- Trump bounds -------------------------------------------------------------------------

TEST(CoupesuppoBornes, TheTakersRuffOfAnUntrumpedTrickSetsHisFloorAboveTheEnginesTrumpBelow)
{
    // duf leads spades, everybody follows, the taker ruffs fourth with the 12.
    auto e = apres(DEV, DUF, {pi(5), pi(2), pi(3), 12}, {3, 7, 15, pi(3)});
    EXPECT_EQ(8, e->min_posteriori[DEV][PRN]);
    // Ruffing with a trump below all of the engine's gives no floor.
    auto bas = apres(DEV, DUF, {pi(5), pi(2), pi(3), 2}, {3, 7, 15, pi(3)});
    EXPECT_EQ(0, bas->min_posteriori[DEV][PRN]);
}

TEST(CoupesuppoBornes, CrossedBoundsPresumeADefenderOutOfTrumpsAndKeepHisLastBound)
{
    auto m = etat(DEV, {pi(2), pi(3)});
    Moteur &e = *m;
    e.jr = DUM;  // the engine plays next
    e.crt = 1;
    e.min[DEV][DUF] = 8;
    e.max[DEV][DUF] = 6;
    e.csBornes();
    EXPECT_EQ(1, e.cpe[DEV][DUF][0]);
    EXPECT_EQ(6, e.memomax[DEV][DUF]);
    EXPECT_EQ(-1, e.max[DEV][DUF]);
    // At the engine's next turn the kept bound is not overwritten.
    e.csBornes();
    EXPECT_EQ(6, e.memomax[DEV][DUF]);
    EXPECT_EQ(-1, e.max[DEV][DUF]);
}

TEST(CoupesuppoBornes, CrossedBoundsForTheTakerOnlyMarkTheEstimate)
{
    auto m = etat(DEV, {pi(2)});
    Moteur &e = *m;
    e.jr = DUM;
    e.crt = 1;
    e.min[DEV][PRN] = 8;
    e.max[DEV][PRN] = 6;
    e.csBornes();
    EXPECT_EQ(0, e.cpe[DEV][PRN][0]);
    EXPECT_EQ(0.5f, e.nbrechezpreneur);
    EXPECT_EQ(6, e.max[DEV][PRN]);
    // A trump of his below the engine's floor for him lifts the marker.
    e.jr = PRN;
    e.cx = 4;
    e.csMinBaisse();
    EXPECT_EQ(4, e.min[DEV][PRN]);
    EXPECT_EQ(0.0f, e.nbrechezpreneur);
}

TEST(CoupesuppoBornes, NoPresumptionWhenTheOnlyTrumpUnseenIsTheStandingPetit)
{
    struct Cas {
        const char *quoi;
        int bp;
        int presume;
    } const cas[] = {{"the Petit still out", 0, 0}, {"the Petit fallen", 1, 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        auto m = etat(DEV, {12, pi(2)});
        Moteur &e = *m;
        e.jr = DUM;
        e.crt = 1;
        e.nbat = 19;  // with the engine's 12, one trump is unseen
        e.bp = c.bp;
        e.max[DEV][DUF] = 1;
        e.min[DEV][DUF] = 2;
        e.csBornes();
        EXPECT_EQ(c.presume, e.cpe[DEV][DUF][0]);
    }
}

TEST(CoupesuppoBornes, AHandfulHeadedByTheExcuseCapsTheTakerAtAListedCard)
{
    struct Cas {
        int avant, apres;
    } const cas[] = {{21, 14}, {14, 14}, {10, 9}, {3, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.avant);
        auto m = etat(DEV, {pi(2)});
        Moteur &e = *m;
        e.jr = DUM;
        e.crt = 1;
        e.poiprn = PRN;
        const int liste[] = {EXCUSE, 4, 9, 14};
        for (int k = 0; k < 4; ++k) e.poi[PRN][k + 1] = liste[k];
        e.cour = 4;
        e.max[DEV][PRN] = c.avant;
        e.csBornes();
        EXPECT_EQ(c.apres, e.max[DEV][PRN]);
    }
}

TEST(CoupesuppoBornes, TheBoundsPassRunsOnlyWhenTheEnginePlaysNext)
{
    auto m = etat(DEV, {20, 21, pi(2)});
    Moteur &e = *m;
    e.jr = DUF;  // dum plays next
    e.crt = 1;
    e.csBornes();
    EXPECT_EQ(21, e.max[DEV][DUF]);
    e.jr = DUM;
    e.csBornes();
    EXPECT_EQ(19, e.max[DEV][DUF]);  // the engine's 21 and 20 are not his
    EXPECT_EQ(21, e.max[DEV][DEV]);
}

TEST(CoupesuppoBornes, NbceCountsOnlyDefenders)
{
    auto m = etat(DEV);
    Moteur &e = *m;
    for (int v = 1; v <= 4; ++v)
        for (int x = 1; x <= 4; ++x) e.cpe[v][x][0] = 1;
    e.csNbce();
    EXPECT_EQ(3, e.nbce[PRN]);
    EXPECT_EQ(2, e.nbce[DUF]);
    EXPECT_EQ(2, e.nbce[DEV]);
}

TEST(CoupesuppoBornes, ADefenderTrumpingAfterTheTakersSideCardHasNoPetit)
{
    // dum ruffs the taker's spade lead; the engine, dev, plays next.
    auto e = apres(DEV, PRN, {pi(5), pi(2), 9}, {pi(3)});
    EXPECT_EQ(2, e->min[DEV][DUM]);
    // A trump over a trump of the trick says nothing.
    auto f = apres(DEV, PRN, {5, 7, 9}, {pi(3)});
    EXPECT_EQ(1, f->min[DEV][DUM]);
}

// ---- Trump tricks and the Excuse ----------------------------------------------------------

TEST(CoupesuppoAtout, TheTrumpLeftInTheDefenceBelowTheTakersWonLead)
{
    struct Cas {
        const char *quoi;
        int duf;
        int attendu;
    } const cas[] = {{"below the lead, the 8 shown and the 7 fallen", 4, 6}, {"a defender gave the 8", 8, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        auto m = etat(DUF);
        Moteur &e = *m;
        e.crt = 4;
        e.cnp = 0;
        e.mtr = PRN;
        e.jr = DEV;
        const int pli[] = {9, c.duf, 2, co(3)};
        for (int k = 0; k < 4; ++k) e.p[k + 1] = pli[k];
        e.poiprn = PRN;
        e.poi[PRN][1] = 8;
        e.cour = 1;
        joues(e, {7, 9, c.duf, 2, co(3)});
        e.csAtoutEnDef();
        EXPECT_EQ(c.attendu, e.atout_en_def);
    }
}

TEST(CoupesuppoAtout, TheExcuseOnTheTakersTrumpLeadAndItsWithdrawal)
{
    auto m = etat(DEV);
    Moteur &e = *m;
    for (int v = 1; v <= 4; ++v) e.max[v][DUF] = 15;
    e.crt = 2;
    e.jr = DUF;
    e.cx = EXCUSE;
    e.cnp = 0;
    e.p[1] = 12;
    e.p[2] = EXCUSE;
    e.mtr = PRN;
    e.csExcuseSurAtout();
    EXPECT_EQ(DUF, e.excusesuratout);
    EXPECT_EQ(12, e.refexcuse);
    // Later he plays the 14: above the reference, so he held it.
    e.crt = 1;
    e.cnp = 0;
    e.cx = 14;
    e.p[1] = 14;
    e.mtr = DUF;
    e.csExcuseSurAtout();
    EXPECT_EQ(0, e.excusesuratout);
    EXPECT_EQ(0, e.refexcuse);
}

TEST(CoupesuppoAtout, AnHonourDroppedIntoTheTakersTrickVoidsTheReference)
{
    auto m = etat(DEV);
    Moteur &e = *m;
    e.crt = 3;
    e.jr = DUM;
    e.cx = EXCUSE;
    e.cnp = 0;
    e.p[1] = 12;
    e.p[2] = pi(ROI);
    e.p[3] = EXCUSE;
    e.mtr = PRN;
    e.csExcuseSurAtout();
    EXPECT_EQ(0, e.excusesuratout);
}

TEST(CoupesuppoAtout, TheDefenderClimbingOverTheTakersTrumps)
{
    // duf leads the 5, dum and dev follow low, the taker gives the 3: duf holds.
    auto e = apres(DEV, DUF, {5, 2, 4, 3}, {pi(3)});
    EXPECT_EQ(DUF, e->en_montant);
    // The 21 led is the master: no climb.
    auto f = apres(DEV, DUF, {21, 2, 4, 3}, {pi(3)});
    EXPECT_EQ(0, f->en_montant);
}

TEST(CoupesuppoAtout, TheMasterDrawnOnTheTakersWonTrumpLead)
{
    // Second trump lead: the taker's 21 draws low trumps and a discard.
    auto e = apres(DUF, PRN, {8, 5, 6, 7, 21, 2, pi(2), 3}, {pi(3)});
    EXPECT_EQ(1, e->maitretire);
    EXPECT_EQ(1, e->atiremaitre);
}

// ---- Side-suit voids and honours ----------------------------------------------------------

TEST(CoupesuppoHonneurs, TheTakerLettingTheKnightHoldLacksTheKing)
{
    struct Cas {
        const char *quoi;
        std::vector<int> main;
        int attendu;
    } const cas[] = {{"the king not the engine's", {co(5)}, COEUR},
                     {"the engine holds the king", {co(5), co(ROI)}, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        auto e = apres(DUF, DUM, {co(CAVALIER), co(2), co(3)}, c.main);
        EXPECT_EQ(c.attendu, e->ilapasleroi);
    }
}

TEST(CoupesuppoHonneurs, TheTakerWinningLowUnderTheEnginesKingLacksTheQueen)
{
    auto e = apres(DUM, DUF, {tr(2), tr(3), tr(4), tr(9)}, {tr(ROI)});
    EXPECT_EQ(1, e->ilapasladame[TREFLE]);
    EXPECT_EQ(AUCUNE, e->tti[tr(DAME) + 1]);
    EXPECT_LE(e->mtr2[TREFLE], tr(CAVALIER));
    EXPECT_EQ(tr(ROI), e->maitre[TREFLE]);
}

TEST(CoupesuppoHonneurs, AMasterKingDroppedUnderTheTakersRuffVoidsItsPlayer)
{
    // dum leads diamonds, dev follows, the taker ruffs and duf drops the king.
    auto e = apres(DEV, DUM, {ca(2), ca(3), 10, ca(ROI)}, {ca(3)});
    for (int v : {PRN, DUM, DEV}) EXPECT_EQ(1, e->cpe[v][DUF][CARREAU]) << v;
    EXPECT_EQ(0, e->cpe[DUF][DUF][CARREAU]);
}

// ---- The Petit ----------------------------------------------------------------------------

TEST(CoupesuppoPetit, WhoCanNoLongerHoldThePetit)
{
    struct Cas {
        const char *quoi;
        int jr, crt;
        std::vector<int> pli;
        int ntour0, gmaitre0, mtr;
        int marque;
    } const cas[] = {
        {"dev leads the 21 on the first trump lead", DEV, 1, {21}, 1, 0, DEV, 0},
        {"dev leads another trump", DEV, 1, {5}, 1, 0, DEV, 1},
        {"duf leads the 21", DUF, 1, {21}, 1, 0, DUF, 1},
        {"duf under the taker's 14, higher trumps out", DUF, 2, {14, 6}, 1, 0, PRN, 1},
        {"duf under the taker's master 14", DUF, 2, {14, 6}, 1, PRN, PRN, 0},
        {"dum ruffing a side-suit trick", DUM, 3, {pi(2), pi(3), 5}, 1, DUM, DUM, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        auto m = etat(DEV, {pi(2)});
        Moteur &e = *m;
        e.jr = c.jr;
        e.crt = c.crt;
        for (size_t k = 0; k < c.pli.size(); ++k) e.p[k + 1] = c.pli[k];
        e.cx = c.pli.back();
        e.cnp = couleurDe(c.pli[0]);
        e.ntour[0] = c.ntour0;
        e.gmaitre[0] = c.gmaitre0;
        e.mtr = c.mtr;
        e.pj = c.crt >= 2 && c.jr == DUF ? 1 : 0;
        e.csBip();
        EXPECT_EQ(c.marque, e.bip[c.jr]);
    }
}

TEST(CoupesuppoPetit, TheTakersHandfulAndTheExcuseUnderAPartnersMaster)
{
    auto m = etat(DEV, {pi(2)});
    Moteur &e = *m;
    e.poiprn = PRN;
    e.poi[PRN][1] = EXCUSE;
    e.poi[PRN][2] = 5;
    e.cx = pi(2);
    e.csBip();
    EXPECT_EQ(1, e.bip[PRN]);
    EXPECT_EQ(0, e.bip[DUF]);
    e.jr = DUM;
    e.cx = EXCUSE;
    e.gmaitre[0] = DUF;
    e.csBip();
    EXPECT_EQ(1, e.bip[DUM]);
}

TEST(CoupesuppoPetit, HuntMarksFollowTheDefendersLeads)
{
    auto m = etat(DEV, {pi(2)});
    Moteur &e = *m;
    e.chasse = 1;
    e.crt = 1;
    e.acoupe[PRN][TREFLE] = 1;
    e.jr = DUF;
    e.cnp = COEUR;
    e.csChasse();
    EXPECT_EQ(COEUR, e.duftourne);
    EXPECT_EQ(0, e.cherche_pas_sauvetage);
    e.cnp = TREFLE;
    e.csChasse();
    EXPECT_EQ(DUF, e.cherche_pas_sauvetage);
    e.jr = DUM;
    e.cnp = COEUR;
    e.csChasse();
    EXPECT_EQ(0, e.dumtourne);
}

// ---- Counters and the taker's points ------------------------------------------------------

TEST(CoupesuppoCompteurs, TheTakersTrickPoints)
{
    struct Cas {
        const char *quoi;
        int jr, mtr;
        std::vector<int> pli;
        int score;
    } const cas[] = {
        {"the Petit and a king won", DEV, PRN, {1, pi(ROI), pi(2), pi(3)}, 10},
        {"a small trick won", DEV, PRN, {pi(4), pi(2), pi(3), pi(5)}, 2},
        {"the Excuse in a lost trick", DEV, DUF, {EXCUSE, pi(2), pi(3), pi(5)}, 4},
        {"a lost trick", DEV, DUF, {pi(4), pi(7), pi(3), pi(5)}, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        auto m = etat(DEV);
        Moteur &e = *m;
        e.crt = 4;
        e.jr = c.jr;
        e.mtr = c.mtr;
        for (int k = 0; k < 4; ++k) e.p[k + 1] = c.pli[k];
        e.csScore();
        EXPECT_EQ(c.score, e.score);
    }
}

TEST(CoupesuppoCompteurs, TwoSeatsHoldingEveryTrumpVoidThemInSideSuits)
{
    for (int contrat : {GARDE, GARDE_SANS}) {
        SCOPED_TRACE(contrat);
        auto m = etat(DEV, {pi(2)}, contrat);
        Moteur &e = *m;
        e.cpe[DEV][DUM][0] = 1;
        e.cpe[DEV][DEV][0] = 1;
        e.pli = 10;
        e.nbat = 5;  // 16 trumps out: the taker's and duf's 8 cards each
        e.csDeuxMains();
        const int attendu = contrat == GARDE ? 1 : 0;
        EXPECT_EQ(contrat == GARDE ? 2 : 0, e.fer[DEV]);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(attendu, e.cpe[DEV][PRN][s]);
            EXPECT_EQ(attendu, e.cpe[DEV][DUF][s]);
        }
    }
}

TEST(CoupesuppoCompteurs, EveryTrumpPlayedClearsTheCounters)
{
    auto m = etat(DEV);
    Moteur &e = *m;
    for (int x = 1; x <= 4; ++x) e.fer[x] = 2;
    e.nbat = 21;
    e.csFerFin();
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(0, e.fer[x]);
}

// ---- The taker's view ---------------------------------------------------------------------

TEST(CoupesuppoPreneur, HonoursJustUnderTheTakersCardShowVoids)
{
    // The taker leads the 21 and duf gives the 20.
    auto e = apres(PRN, PRN, {21, 20, 5, 6}, {});
    EXPECT_EQ(1, e->cpe[PRN][DUF][0]);
    // The taker's queen of spades wins and dum gives the knight.
    auto f = apres(PRN, PRN, {pi(DAME), pi(2), pi(CAVALIER), pi(3)}, {});
    EXPECT_EQ(1, f->cpe[PRN][DUM][PIQUE]);
    EXPECT_EQ(0, f->cpe[PRN][DUF][PIQUE]);
}

TEST(CoupesuppoPreneur, TheTakersOwnVoids)
{
    // The taker holds no diamond (a full hand, so that the fixture adds none).
    std::vector<int> main;
    for (int r = 1; r <= 10; ++r) main.push_back(tr(r));
    for (int r = 1; r <= 4; ++r) main.push_back(co(r));
    for (int r = 5; r <= 8; ++r) main.push_back(pi(r));
    auto e = apres(PRN, DUF, {pi(2), pi(3), pi(4), pi(5)}, main);
    EXPECT_EQ(1, e->cpe[PRN][PRN][CARREAU]);
    EXPECT_EQ(0, e->cpe[PRN][PRN][TREFLE]);
}

// The bounds pass keeps what it last left aside to skip itself: whatever changed since, a
// trump played, a bound or a trump flag set by hand, it must walk again.
TEST(CoupesuppoPreneur, TheTakersBoundsPassWalksAgainWhenAnythingItReadsChanged)
{
    auto m = etat(PRN, {2, 5, 9, 10, pi(3)}, GARDE);
    Moteur &e = *m;
    e.jr = DUF;
    e.crt = 1;
    e.cx = e.p[1] = pi(4);
    e.coupesuppoprn();
    EXPECT_EQ(21, e.max[PRN][DUF]);

    joues(e, {21});  // a trump played
    e.coupesuppoprn();
    EXPECT_EQ(20, e.max[PRN][DUF]);

    e.max[PRN][DUM] = 10;  // a bound on the taker's own trumps
    e.coupesuppoprn();
    EXPECT_EQ(8, e.max[PRN][DUM]);

    e.max[PRN][DEV] = 3;  // crossed bounds of a seat already out of trumps are left alone
    e.min[PRN][DEV] = 4;
    e.cpe[PRN][DEV][0] = 1;
    e.coupesuppoprn();
    e.cpe[PRN][DEV][0] = 0;  // until its flag is cleared
    e.coupesuppoprn();
    EXPECT_EQ(1, e.cpe[PRN][DEV][0]);

    // A state copied in alone, with the same bounds but other trumps played.
    auto autre = etat(PRN, {2, 5, 9, 10, pi(3)}, GARDE);
    joues(*autre, {6, 7});
    autre->min[PRN][DUF] = 6;
    static_cast<Etat &>(e) = *autre;
    e.jr = DUF;
    e.crt = 1;
    e.cx = e.p[1] = pi(4);
    e.coupesuppoprn();
    EXPECT_EQ(8, e.min[PRN][DUF]);
}

// ---- Side-suit marks ----------------------------------------------------------------------

TEST(CoupesuppoMarques, TheTakersForcingUnderTheEnginesKing)
{
    // dum leads the queen of clubs, the taker ruffs; the engine (dev) holds the king.
    const std::vector<int> cartes = {tr(DAME), tr(2), 10, tr(3), 11, tr(4), tr(5), tr(ROI)};
    auto e = apres(DEV, DUM, cartes, {tr(ROI)}, GARDE_SANS, 3);
    EXPECT_EQ(TREFLE, e->forcagesouspiece);
    auto f = apres(DEV, DUM, cartes, {tr(ROI)});
    EXPECT_EQ(0, f->forcagesouspiece);
}

TEST(CoupesuppoMarques, TheTakersJackCoveredByTheKingAndRuffed)
{
    auto e = apres(DEV, PRN, {pi(VALET), pi(ROI), 5, pi(2)}, {pi(2)});
    EXPECT_EQ(PIQUE, e->forcageprn);
}

TEST(CoupesuppoMarques, AnHonourSignalIsWithdrawnWhenItsHonourFallsLater)
{
    for (int tours : {1, 2}) {
        SCOPED_TRACE(tours);
        auto m = etat(DEV);
        Moteur &e = *m;
        e.hon_annonce[CARREAU] = DUF;
        e.jr = DUF;
        e.cx = ca(ROI);
        e.cnp = CARREAU;
        e.ntour[CARREAU] = tours;
        e.csRetraits();
        EXPECT_EQ(tours == 1 ? DUF : 0, e.hon_annonce[CARREAU]);
    }
}

TEST(CoupesuppoMarques, HonoursDroppedOnTheTakersThirdRuff)
{
    auto m = etat(PRN);
    Moteur &e = *m;
    e.crt = 4;
    e.mtr = PRN;
    e.jr = DUF;
    e.cnp = COEUR;
    e.acoupe[PRN][COEUR] = 2;
    e.ntour[COEUR] = 3;
    const int pli[] = {co(2), 12, co(3), co(DAME)};
    for (int k = 0; k < 4; ++k) e.p[k + 1] = pli[k];
    e.csPointpose();
    EXPECT_EQ(1, e.pointpose[DUF]);
    // The next card clears it.
    e.crt = 1;
    e.csPointpose();
    EXPECT_EQ(0, e.pointpose[DUF]);
}
