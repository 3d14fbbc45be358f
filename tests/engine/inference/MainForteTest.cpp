// The strong defender and the trumps left in the defence, from a state set up by hand: the
// rules read counts and marks that many routines keep, so each case sets just those.
// Seats: the taker is 1, so duf is 2, dum 3 and dev 4.
#include <gtest/gtest.h>

#include <memory>

#include "model/Moteur.h"

using namespace velmorin64;

namespace {

constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;

// A reset state seen by `jr`, who is also the engine, with nothing yet known.
std::unique_ptr<Moteur> vue(int jr)
{
    auto m = std::make_unique<Moteur>();
    m->raz();
    m->prn = PRN;
    m->duf = DUF;
    m->dum = DUM;
    m->dev = DEV;
    m->moi = m->jr = jr;
    m->cp = GARDE;
    return m;
}

void atouts(Moteur &m, int n)
{
    m.nb[ATOUT][m.jr] = n;
    m.nbi[ATOUT][m.jr] = n;
}

}  // namespace

TEST(MainForte, EachRunStartsFromNothing)
{
    auto m = vue(DUF);
    m->mf = DEV;
    m->resteatoutendef = 7;
    m->mainforte();
    EXPECT_EQ(0, m->mf);
    EXPECT_EQ(0, m->resteatoutendef);
    EXPECT_EQ(95, m->poub);  // the trump points still out
    EXPECT_EQ(5, m->f);
    EXPECT_EQ(5, m->gh);
}

TEST(MainForte, TrumpsLeftWithTheOtherDefenders)
{
    struct Ligne {
        const char *quoi;
        int contrat, poiprn, nombou2, nombatou, nbat, nb, atoutEnDef, excuse, reste;
    };
    const Ligne lignes[] = {
        {"the taker played two oudlers", GARDE, 0, 2, 3, 5, 4, 0, 0, 6},
        {"nothing left by the count", GARDE, 0, 2, 0, 10, 4, 0, 0, 0},
        {"a garde sans", GARDE_SANS, 0, 2, 3, 5, 4, 0, 0, 0},
        {"a garde sans, a trump believed in the defence", GARDE_SANS, 0, 2, 3, 5, 4, 1, 0, 1},
        {"a garde sans, the Excuse on a trump trick", GARDE_SANS, 0, 2, 3, 5, 4, 0, 1, 1},
        {"after the taker's handful", GARDE, PRN, 2, 3, 5, 4, 0, 0, 0},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        auto m = vue(DUF);
        m->cp = l.contrat;
        m->poiprn = l.poiprn;
        m->nombou2 = l.nombou2;
        m->nombatou = l.nombatou;
        m->nbat = l.nbat;
        atouts(*m, l.nb);
        m->atout_en_def = l.atoutEnDef;
        if (l.excuse) {
            m->excusesuratout = DUM;
            m->refexcuse = 9;
        }
        m->mainforte();
        EXPECT_EQ(l.reste, m->resteatoutendef);
    }
}

TEST(MainForte, TrumpsPerCardLeftTellAShortHandIfItIsStrong)
{
    struct Ligne {
        int pli, nb, mf;
    };
    // 1000 x trumps / cards left must pass 374: 3 of 8 does, 3 of 10 does not, 4 of 10 does.
    const Ligne lignes[] = {{10, 3, DUF}, {8, 3, 0}, {8, 4, DUF}};
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(testing::Message() << l.nb << " trumps at trick " << l.pli);
        auto m = vue(DUF);
        m->pli = l.pli;
        atouts(*m, l.nb);
        m->nbat = 11;
        m->nombatou = 6;
        m->cpe[DUF][DUM][ATOUT] = 1;  // keeps the partners' rules out of it
        m->mainforte();
        EXPECT_EQ(l.mf, m->mf);
    }
}

TEST(MainForte, APartnerNamedByTheTrumpPointsAfterTheTakersHandful)
{
    struct Ligne {
        int pli, mf;
    };
    // 25 trump points still out, 4 or 5 cards left.
    const Ligne lignes[] = {{14, DUF}, {13, 0}};
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.pli);
        auto m = vue(DUM);
        m->pli = l.pli;
        atouts(*m, 2);
        m->nbat = 10;
        m->poiprn = PRN;
        m->nbpoi = 6;
        m->cpe[DUM][DEV][ATOUT] = 1;
        m->max[DUM][DUM] = 10;  // the rule on dum's own bound stays out
        m->mainforte();
        EXPECT_EQ(25, m->poub);
        EXPECT_EQ(l.mf, m->mf);
    }
}

TEST(MainForte, ThePetitCandidates)
{
    struct Ligne {
        const char *quoi;
        bool amene, exclu, sec;
        int mf, anno;
    };
    const Ligne lignes[] = {
        {"a candidate that last led a trump becomes the strong hand", true, false, false, DUM, 0},
        {"a candidate ruled out", false, true, false, 0, 0},
        // dum out of trumps, the weak duf turns to dev
        {"a candidate the engine knows without trumps", false, false, true, DEV, 0},
        {"a candidate still standing", false, false, false, DUM, DUM},
    };
    for (const Ligne &l : lignes) {
        SCOPED_TRACE(l.quoi);
        auto m = vue(DUF);
        m->petit_anno = DUM;
        if (l.amene) {
            m->entdum = 1;
            m->derdum = ATOUT;
        }
        if (l.exclu) m->bip[DUM] = 1;
        if (l.sec) m->cpe[DUF][DUM][ATOUT] = 1;
        m->mainforte();
        EXPECT_EQ(l.mf, m->mf);
        EXPECT_EQ(l.anno, m->petit_anno);
    }
    // The Petit played clears both candidates; the engine holding it clears the others.
    auto m = vue(DUF);
    m->petit_anno = DUM;
    m->petit_anno2 = DEV;
    m->bp = 1;
    m->mainforte();
    EXPECT_EQ(0, m->petit_anno);
    EXPECT_EQ(0, m->petit_anno2);
    m = vue(DUF);
    m->az[DUF][1] = PETIT;
    m->petit_anno = DUM;
    m->petit_anno2 = DUF;
    m->mainforte();
    EXPECT_EQ(0, m->petit_anno);
    EXPECT_EQ(DUF, m->petit_anno2);
}

TEST(MainForte, ASeatHoldingThePetitNamesNoOtherSeat)
{
    // The opening king lead names its leader, but not for a seat that holds the Petit.
    for (bool petit : {false, true}) {
        auto m = vue(DUF);
        m->entameur = DUM;
        m->prem_demand = 5;
        if (petit) m->az[DUF][1] = PETIT;
        m->mainforte();
        EXPECT_EQ(petit ? 0 : DUM, m->mf) << petit;
    }
}

TEST(MainForte, ADefenderWithoutTrumpsIsNamedOnlyWhenItLeadsWithBothPartnersOut)
{
    for (int crt : {1, 0}) {
        auto m = vue(DUF);
        m->cpe[DUF][DUM][ATOUT] = 1;
        m->cpe[DUF][DEV][ATOUT] = 1;
        m->crt = crt;
        m->pli = 5;
        m->mainforte();
        EXPECT_EQ(crt == 0 ? DUF : 0, m->mf) << crt;
    }
}

TEST(MainForte, TheLoneHolderOfTheTakersSuitAmongTheDefenders)
{
    auto prepare = [](Moteur &m) {
        m.ent[PIQUE] = PRN;
        m.cpe[DUF][DUF][PIQUE] = 1;
        m.cpe[DUF][DEV][PIQUE] = 1;
        m.tot[PIQUE] = 6;
        m.ntour[ATOUT] = 1;
        m.acoupe[DEV][PIQUE] = 1;
        atouts(m, 2);
        m.nbi[ATOUT][DUF] = 3;
    };
    auto m = vue(DUF);
    prepare(*m);
    m->mainforte();
    EXPECT_EQ(DUM, m->mf);

    // Void with the taker in two suits the taker has ruffed, it is no help.
    m = vue(DUF);
    prepare(*m);
    for (int s : {COEUR, TREFLE}) {
        m->cpe[DUF][DUM][s] = 1;
        m->cpe[DUF][PRN][s] = 1;
        m->acoupe[PRN][s] = 1;
    }
    m->mainforte();
    EXPECT_EQ(0, m->mf);
}

TEST(MainForte, AGuardSignallerVoidInItsSuitIsTheStrongHand)
{
    auto m = vue(DEV);
    m->ten[COEUR] = DUM;
    m->cpe[DEV][DUM][COEUR] = 1;
    m->mainforte();
    EXPECT_EQ(DUM, m->mf);
    // Not when the taker is void there too.
    m = vue(DEV);
    m->ten[COEUR] = DUM;
    m->cpe[DEV][DUM][COEUR] = 1;
    m->cpe[DEV][PRN][COEUR] = 1;
    m->mainforte();
    EXPECT_EQ(0, m->mf);
}
