// The general lead's frame (its tails, the suit post-check, the walk through the phases) and its
// first phases: duf's even trump and the leads into a partner's ruff, then the end games.
#include <gtest/gtest.h>

#include "Entame.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// ---- The suit post-check -------------------------------------------------------------------

struct CasControle {
    const char *nom;
    int moi;
    int contrat;
    std::vector<int> main;
    int choisie;  // the card in the chosen slot
    std::function<void(Entame &)> regle;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasControle &c, std::ostream *os) { *os << c.nom; }
std::string nomControle(const ::testing::TestParamInfo<CasControle> &info) { return info.param.nom; }

class ControleCouleur : public ::testing::TestWithParam<CasControle> {};

TEST_P(ControleCouleur, PlaysOrReplacesTheChosenCard)
{
    const CasControle &c = GetParam();
    Entame e(c.moi, c.main, c.contrat);
    if (c.regle) c.regle(e);
    for (int k = 1; k <= 18 - e.m.pli; ++k)
        if (e.m.az[e.m.jr][k] == c.choisie) e.m.f = k;
    e.m.e3ControleCouleur();
    EXPECT_EQ(e.m.cx, c.attendu);
}

// dev (seat 4) and the taker void in the suit, dev's trumps the highest of the table.
void devSurcoupe(Entame &e, int s)
{
    e.vide(DEV, s).vide(PRN, s);
    e.m.max[e.m.jr][DEV] = 20;
    e.m.max[e.m.jr][PRN] = 18;
    e.m.max[e.m.jr][DUF] = 15;
    e.m.max[e.m.jr][DUM] = 15;
}

// Two cards left (trick 16), the Excuse played (the fixture's tc[1] reads 0).
INSTANTIATE_TEST_SUITE_P(
    Cas, ControleCouleur,
    ::testing::Values(
        CasControle{"DerniersAsDevientSept", DUM, GARDE, de(C, {1, 7}), carte(C, 1), nullptr, carte(C, 7)},
        CasControle{"DerniersValetReste", DUM, GARDE, de(C, {VALET, ROI}), carte(C, VALET), nullptr, carte(C, VALET)},
        CasControle{"DerniersNeufDevientDix", DUM, GARDE_SANS, de(T, {9, 10}), carte(T, 9), nullptr, carte(T, 10)},
        CasControle{"DerniersPreneurSansAtout", DUM, GARDE, de(C, {1, 7}), carte(C, 1),
                    [](Entame &e) { e.vide(PRN, ATOUT); }, carte(C, 1)},
        CasControle{"DerniersExcuseDehors", DUM, GARDE, de(C, {1, 7}), carte(C, 1),
                    [](Entame &e) { e.m.tc[1] = 5; }, carte(C, 1)},
        CasControle{"DerniersAvantLePli16", DUM, GARDE, de(C, {1, 7}) + de(P, {2}), carte(C, 1), nullptr, carte(C, 1)},
        // A spade gives way in a petite or a garde only.
        CasControle{"PiqueEnGarde", DUM, GARDE, de(P, {2, 9, DAME}) + de(C, {3, 4}), carte(P, 2),
                    [](Entame &e) { devSurcoupe(e, P); }, carte(P, DAME)},
        CasControle{"PiqueEnGardeSans", DUM, GARDE_SANS, de(P, {2, 9, DAME}) + de(C, {3, 4}), carte(P, 2),
                    [](Entame &e) { devSurcoupe(e, P); }, carte(P, 2)},
        CasControle{"CoeurEnGardeSans", DUM, GARDE_SANS, de(C, {2, 9, DAME}) + de(T, {3, 4}), carte(C, 2),
                    [](Entame &e) { devSurcoupe(e, C); }, carte(C, DAME)},
        CasControle{"PasPourDev", DEV, GARDE, de(C, {2, 9, DAME}) + de(T, {3, 4}), carte(C, 2),
                    [](Entame &e) { devSurcoupe(e, C); }, carte(C, 2)},
        CasControle{"BorneEgaleAuPreneur", DUF, GARDE, de(C, {2, 9, DAME}) + de(T, {3, 4}), carte(C, 2),
                    [](Entame &e) {
                        devSurcoupe(e, C);
                        e.m.max[DUF][PRN] = 20;
                    },
                    carte(C, 2)},
        CasControle{"AtoutTelQuel", DUM, GARDE, std::vector<int>{0, 3} + de(C, {2, 9}), 3,
                    [](Entame &e) { devSurcoupe(e, C); }, 3}),
    nomControle);

// ---- The tails and the walk -----------------------------------------------------------------

// The honour fallback goes by rank before suit, and its card still meets the post-check.
TEST(Honneurs, KingOfDiamondsBeforeQueenOfSpades)
{
    Entame e(DUM, de(P, {3, DAME}) + de(K, {4, ROI}) + de(C, {5}));
    e.m.d = carte(T, 1);
    e.m.h = carte(T, ROI);  // no club in hand
    e.m.e3Suite(Moteur::SUITE_PLAGE_HAUTE);
    EXPECT_EQ(e.m.cx, carte(K, ROI));
    EXPECT_EQ(e.m.h, carte(K, ROI));
    EXPECT_EQ(e.m.az[DUM][5], AUCUNE);
}

// The same card played at once by the range play, and through the post-check otherwise.
TEST(Plages, OnlyTheLowestFirstChoiceMeetsThePostCheck)
{
    for (const auto suite : {Moteur::SUITE_PLAGE_HAUTE, Moteur::SUITE_PLAGE_BASSE}) {
        Entame e(DUM, de(C, {1, 7}));  // trick 16, the Excuse played
        e.m.d = e.m.h = carte(C, 1);
        e.m.e3Suite(suite);
        EXPECT_EQ(e.m.cx, suite == Moteur::SUITE_PLAGE_HAUTE ? carte(C, 1) : carte(C, 7));
    }
}

// Phase C set the suit thresholds (3 and 1), which the suit leads' restart may have lowered
// to 2 and 0.
bool seuils(const Moteur &m)
{
    return (m.val3 == 3 && m.val4 == 1) || (m.val3 == 2 && m.val4 == 0);
}

// The honour fallback that finds nothing returns to phase C, which sets the suit thresholds.
TEST(Plages, NoHonourReturnsToPhaseC)
{
    Entame e(DUM, de(C, {2, 5}) + de(T, {3}) + std::vector<int>{7});
    e.m.val3 = e.m.val4 = 0;
    e.m.d = e.m.h = carte(K, 1);
    e.m.e3Suite(Moteur::SUITE_PLAGE_BASSE);
    EXPECT_TRUE(seuils(e.m));
    EXPECT_NE(e.m.cx, AUCUNE);
}

// The master trump is the Petit (every other trump played) or the Excuse (all played), a
// partner may hold the Petit: the range 2..21 is empty, no honour either, and the last ranges
// go on from their second rule instead of looping through phase C.
TEST(Plages, AnEmptyMasterTrumpRangeGoesOnWithTheLastRanges)
{
    std::vector<int> atouts;
    for (int a = 2; a <= 21; ++a) atouts.push_back(a);
    for (const int dernier : {PETIT, EXCUSE}) {
        Entame e(DEV, std::vector<int>{dernier} + de(P, {2, 5}) + de(C, {3}));
        e.joues(dernier == PETIT ? atouts : atouts + std::vector<int>{1});
        ASSERT_EQ(e.m.maitre[ATOUT], dernier);
        e.m.ent[P] = PRN;
        e.m.ent[C] = DUF;
        e.m.val3 = 0;
        e.m.e3Suite(Moteur::SUITE_PHASE_I);
        EXPECT_EQ(e.m.cx, carte(P, 2)) << "the taker's suit, the card below its highest";
        EXPECT_EQ(e.m.val3, 0) << "no return to phase C";
    }
}

// A whole chain: phase C sets the thresholds on its way.
TEST(Chaine, SetsTheSuitThresholdsAndPlaysACardOfTheHand)
{
    Entame e(DUF, de(P, {2, 6}) + de(C, {3, 8, ROI}) + std::vector<int>{5, 14});
    const int c = e.joue();
    EXPECT_TRUE(seuils(e.m));
    EXPECT_NE(c, AUCUNE);
    for (int k = 1; k <= 18; ++k) EXPECT_NE(e.m.az[DUF][k], c);
}

// ---- Phase A ---------------------------------------------------------------------------------

class PhaseA : public ::testing::TestWithParam<Cas> {};

TEST_P(PhaseA, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3CoupesPartenaire()), c.attendu);
}

// duf has ruffed hearts, the defence's last suit, as has the taker; the taker is void in one
// suit and made his first ruff with the Petit.
void dufCoupe(Entame &e)
{
    e.m.derdef = C;
    e.m.acoupe[DUF][C] = 1;
    e.m.acoupe[PRN][C] = 1;
    e.m.nbc[DUF] = 1;
    e.m.petit_sur_premiere_coupe = 1;
}
const std::vector<int> MAIN_DUF = std::vector<int>{4, 6, 13} + de(P, {2, 3, 4}) + de(T, {2, 5}) + de(K, {3});

// dum (seat 3) led clubs, the taker's suit, for the third time and won; the taker and dum are
// void in spades, of which dev (the engine, seat 4) holds three.
void dumCoupe(Entame &e)
{
    e.m.derdum = T;
    e.m.der_entame = T;
    e.m.mtrini = DUM;
    e.m.ent[T] = PRN;
    e.m.ntour[T] = 3;
    e.vide(DUM, P).vide(PRN, P);
}
const std::vector<int> MAIN_DEV = de(P, {2, 7, DAME}) + de(C, {2, 3, 8}) + de(K, {4, 5}) + std::vector<int>{9};

INSTANTIATE_TEST_SUITE_P(
    Cas, PhaseA,
    ::testing::Values(
        Cas{"AtoutPairDeDuf", DUF, MAIN_DUF, dufCoupe, fente(4)},
        Cas{"PasDAtoutPairJusquA12", DUF, std::vector<int>{1, 3, 5, 14} + de(P, {2, 3}), dufCoupe, rien()},
        Cas{"PasPourDum", DUM, MAIN_DUF, dufCoupe, rien()},
        Cas{"PreneurVideDeuxFois", DUF, MAIN_DUF, [](Entame &e) { dufCoupe(e), e.m.nbc[DUF] = 2; }, rien()},
        Cas{"AvantLaPremiereEntameDefense", DUF, MAIN_DUF, [](Entame &e) { dufCoupe(e), e.m.derdef = AUCUNE; },
            rien()},
        Cas{"PreneurPasCoupe", DUF, MAIN_DUF, [](Entame &e) { dufCoupe(e), e.m.acoupe[PRN][C] = 0; }, rien()},
        Cas{"PetitTombeMainForte", DUF, std::vector<int>{4, 6, 9, 13, 15} + de(P, {2, 3}),
            [](Entame &e) {
                dufCoupe(e);
                e.m.petit_sur_premiere_coupe = 0;
                e.m.bp = 1;
                e.m.mf = DUF;
            },
            fente(4)},
        Cas{"PetitTombeQuatreAtouts", DUF, std::vector<int>{4, 6, 9, 13} + de(P, {2, 3}),
            [](Entame &e) {
                dufCoupe(e);
                e.m.petit_sur_premiere_coupe = 0;
                e.m.bp = 1;
                e.m.mf = DUF;
            },
            rien()},
        Cas{"PetitChezDum", DUF, MAIN_DUF, [](Entame &e) { dufCoupe(e), e.m.petit_anno = DUM; }, rien()},
        Cas{"PetitChezDumBlanchi", DUF, MAIN_DUF,
            [](Entame &e) {
                dufCoupe(e);
                e.m.petit_anno = DUM;
                e.m.bip[DUM] = 1;
            },
            fente(4)},
        Cas{"AtoutRetenuApresLeSien", DUF, MAIN_DUF,
            [](Entame &e) {
                dufCoupe(e);
                e.m.pas2p1 = 1;
                e.m.dernier_ajouer[ATOUT] = DUF;
            },
            rien()},
        Cas{"AtoutRetenuApresUnAutre", DUF, MAIN_DUF,
            [](Entame &e) {
                dufCoupe(e);
                e.m.pas2p1 = 1;
                e.m.dernier_ajouer[ATOUT] = DUM;
            },
            fente(4)},
        // Into dum's ruff: the highest spade.
        Cas{"DansLaCoupeDeDum", DEV, MAIN_DEV, dumCoupe, fente(carte(P, DAME))},
        Cas{"ApresLePli9", DEV, MAIN_DEV, [](Entame &e) { dumCoupe(e), e.m.pli = 10; }, rien()},
        Cas{"AtoutsDumPlusBas", DEV, MAIN_DEV,
            [](Entame &e) {
                dumCoupe(e);
                e.m.max[DEV][DUM] = 17;
                e.m.max[DEV][PRN] = 18;
            },
            rien()},
        Cas{"AtoutsEgaux", DEV, MAIN_DEV,
            [](Entame &e) {
                dumCoupe(e);
                e.m.max[DEV][DUM] = 18;
                e.m.max[DEV][PRN] = 18;
            },
            fente(carte(P, DAME))},
        Cas{"CouleurMeneeDeuxFois", DEV, MAIN_DEV, [](Entame &e) { dumCoupe(e), e.m.ntour[T] = 2; }, rien()},
        Cas{"DumNaPasGagne", DEV, MAIN_DEV, [](Entame &e) { dumCoupe(e), e.m.mtrini = PRN; }, rien()},
        Cas{"DufVideAussi", DEV, MAIN_DEV, [](Entame &e) { dumCoupe(e), e.vide(DUF, P); }, rien()},
        Cas{"PreneurVideDansSaCouleur", DEV, MAIN_DEV, [](Entame &e) { dumCoupe(e), e.vide(PRN, T); }, rien()},
        // Spades first; without spades in hand the next void suit serves.
        Cas{"CoeurApresPique", DEV, de(C, {2, 7, DAME}) + de(K, {4, 5, 6, 7}) + std::vector<int>{9, 10},
            [](Entame &e) {
                dumCoupe(e);
                e.vide(DUM, C).vide(PRN, C);
            },
            fente(carte(C, DAME))},
        // duf's member: dum leads into duf's ruff.
        Cas{"DansLaCoupeDeDuf", DUM, MAIN_DEV,
            [](Entame &e) {
                e.m.derduf = T;
                e.m.der_entame = T;
                e.m.mtrini = DUF;
                e.m.ent[T] = PRN;
                e.m.ntour[T] = 3;
                e.vide(DUF, P).vide(PRN, P);
            },
            fente(carte(P, DAME))}),
    nomDe);

// ---- Phase B ---------------------------------------------------------------------------------

class PhaseB : public ::testing::TestWithParam<Cas> {};

TEST_P(PhaseB, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3FinsDePartie()), c.attendu);
}

// Every trump played, the hand all diamonds, the suit the taker must still hold.
void diamantsObliges(Entame &e)
{
    e.m.oblig[e.m.jr] = K;
    e.m.nbat = 21;
    e.vide(PRN, P).vide(PRN, C).vide(PRN, T);
}
const std::vector<int> QUATRE_CARREAUX = de(K, {2, 5, 7, ROI});

// The Petit end game: the trumps out are the taker's, both partners have none.
void finDuPetit(Entame &e)
{
    e.m.fer[e.m.jr] = 2;
    e.m.nbce[e.m.jr] = 2;
}

// Trick 15: four trumps out, one partner out of trumps, and dum void in spades and hearts with
// trumps below the taker's.
void pli15(Entame &e)
{
    e.m.fer[e.m.jr] = 1;
    e.m.nbce[e.m.jr] = 1;
    e.m.nbat = 21 - 4 - e.m.nb[ATOUT][e.m.jr];
    e.vide(DUM, P).vide(DUM, C);
    e.m.max[e.m.jr][DUM] = 12;
    e.m.max[e.m.jr][PRN] = 18;
}

// No defender holds trumps; the taker is void in spades and diamonds; hearts are down to one card.
void sansAtouts(Entame &e)
{
    e.m.fer[e.m.jr] = 1;
    e.vide(DUF, ATOUT).vide(DUM, ATOUT).vide(DEV, ATOUT);
    e.vide(PRN, P).vide(PRN, K);
    e.m.nbc[e.m.jr] = 2;
    e.m.tot[C] = 13;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PhaseB,
    ::testing::Values(
        Cas{"ForceeMaitre", DUF, QUATRE_CARREAUX, diamantsObliges, fente(carte(K, 2))},
        Cas{"ForceeMaitreDevQuatre", DEV, QUATRE_CARREAUX, diamantsObliges, fente(carte(K, 5))},
        Cas{"ForceeSansLeMaitre", DUF, de(K, {2, 5, 7, DAME}), diamantsObliges, rien()},
        Cas{"ForceeUnAtoutDehors", DUF, QUATRE_CARREAUX, [](Entame &e) { diamantsObliges(e), e.m.nbat = 20; },
            rien()},
        Cas{"ForceeSansCouleurObligee", DUF, QUATRE_CARREAUX, [](Entame &e) { diamantsObliges(e), e.m.oblig[DUF] = 0; },
            rien()},
        Cas{"ForceePreneurPasVide", DUF, QUATRE_CARREAUX,
            [](Entame &e) {
                diamantsObliges(e);
                e.m.cpe[DUF][PRN][C] = 0;
            },
            rien()},
        Cas{"PetitExcuseEtDeuxAtouts", DUM, std::vector<int>{0, 1, 5, 9} + de(C, {2, 3}), finDuPetit, fente(EXCUSE)},
        Cas{"PetitEtMaitreAuPli14", DUM, std::vector<int>{1, 21} + de(C, {2, 3}), finDuPetit, rien()},
        Cas{"PetitEtMaitreAuPli15", DUM, std::vector<int>{1, 21} + de(C, {2}), finDuPetit, fente(PETIT)},
        Cas{"PetitEtPetitAtout", DUM, std::vector<int>{1, 12} + de(C, {2, 3}), finDuPetit, fente(PETIT)},
        Cas{"PetitSeul", DUM, std::vector<int>{1} + de(C, {2, 3, 4}), finDuPetit, fente(PETIT)},
        Cas{"PetitUnPartenaireAvecAtouts", DUM, std::vector<int>{1} + de(C, {2, 3, 4}),
            [](Entame &e) { finDuPetit(e), e.m.nbce[DUM] = 1; }, rien()},
        // Trick 15.
        Cas{"Pli15Coeur", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9}, pli15, fente(carte(C, 4))},
        Cas{"Pli15PreneurVideACoeur", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) { pli15(e), e.vide(PRN, C); }, fente(carte(P, 3))},
        Cas{"Pli15PreneurVideAuxDeux", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) { pli15(e), e.vide(PRN, C).vide(PRN, P); }, rien()},
        Cas{"Pli15TrefleAvantCarreau", DEV, de(T, {3}) + de(K, {4}) + std::vector<int>{9},
            [](Entame &e) {
                pli15(e);
                e.vide(DUM, T).vide(DUM, K);
            },
            fente(carte(T, 3))},
        Cas{"Pli15AtoutsEgaux", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) { pli15(e), e.m.max[DEV][DUM] = 18; }, rien()},
        Cas{"Pli15PartenaireSansAtout", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) { pli15(e), e.vide(DUM, ATOUT); }, rien()},
        Cas{"Pli15CinqAtoutsDehors", DEV, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) { pli15(e), --e.m.nbat; }, rien()},
        // duf counts as void in spades from the mark on: only its heart void is asked.
        Cas{"Pli15DufMarqueVideAPique", DUM, de(P, {3}) + de(C, {4}) + std::vector<int>{9},
            [](Entame &e) {
                pli15(e);
                e.vide(DUF, C);
                e.m.max[DUM][DUF] = 12;
            },
            fente(carte(C, 4))},
        // The honour lead of a trumpless defence: hearts barred, the jack of clubs passes the
        // test, and the fallback takes the king of hearts.
        Cas{"SansAtoutsHonneur", DUM, de(C, {ROI}) + de(T, {3, VALET}), sansAtouts, vers(Moteur::SUITE_HONNEURS)},
        Cas{"SansAtoutsHonneurBarre", DUM, de(C, {ROI}) + de(T, {3, 7}), sansAtouts, rien()},
        Cas{"SansAtoutsEncoreDuCarreau", DUM, de(C, {ROI}) + de(T, {3, VALET}) + de(K, {2}), sansAtouts, rien()},
        Cas{"SansAtoutsPartenaireAvecAtouts", DUM, de(C, {ROI}) + de(T, {3, VALET}),
            [](Entame &e) { sansAtouts(e), e.m.cpe[DUM][DEV][ATOUT] = 0; }, rien()}),
    nomDe);

// The trick-15 mark on duf's spades lasts for the rest of the decision, chosen or not.
TEST(PhaseB, Trick15MarksDufVoidInSpadesEvenWithoutAChoice)
{
    Entame e(DEV, de(P, {3}) + de(C, {4}) + de(T, {5}));
    pli15(e);
    EXPECT_EQ(e.m.e3FinsDePartie(), Moteur::SUITE_RIEN);
    EXPECT_EQ(e.m.cpe[DEV][DUF][P], 1);
}

// The barred suit is recomputed: none when no rule bars one, whatever was left before.
TEST(PhaseB, TheBarredSuitStartsAfresh)
{
    Entame e(DUM, de(C, {ROI}) + de(T, {3, VALET}));
    sansAtouts(e);
    e.m.tot[C] = 10;
    e.m.coul_interdite = C;
    EXPECT_EQ(e.m.e3FinsDePartie(), Moteur::SUITE_HONNEURS);
    EXPECT_EQ(e.m.coul_interdite, AUCUNE);

    Entame tout(DUM, de(C, {ROI}) + de(T, {3, VALET}));
    sansAtouts(tout);
    tout.joue();
    EXPECT_EQ(tout.m.cx, carte(C, ROI)) << "the fallback takes every honour, the barred suit's too";
}

}  // namespace
