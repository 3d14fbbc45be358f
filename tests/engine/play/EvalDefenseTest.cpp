// A defender's shared evaluations, each case a situation laid out in the engine state.
#include <functional>
#include <gtest/gtest.h>

#include "Situation.h"

using namespace velmorin64;
using velmorin64::essai::carte;
using velmorin64::essai::Situation;

namespace {

constexpr int P = PIQUE, C = COEUR, T = TREFLE, K = CARREAU;
constexpr int VALET = 11, CAV = 12, DAME = 13, ROI = 14;

std::vector<int> de(int s, int rangBas, int rangHaut)
{
    std::vector<int> v;
    for (int r = rangBas; r <= rangHaut; ++r) v.push_back(carte(s, r));
    return v;
}
std::vector<int> atouts(int bas, int haut)
{
    std::vector<int> v;
    for (int a = bas; a <= haut; ++a) v.push_back(a);
    return v;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

template <class Cas>
std::string nomDe(const ::testing::TestParamInfo<Cas> &info)
{
    return info.param.nom;
}

struct Cas {
    const char *nom;
    std::function<void(Situation &)> regle;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

// ---- Whether the defence must lay its points now ---------------------------------------

// dum (seat 3) plays third to a heart trick the taker (seat 1) led. The taker opened spades
// and led them four times; four spades are still out besides the engine's 10; his last lead
// was a heart. Three trumps are out and the taker has seven cards left.
Situation couleurEtablie()
{
    Situation s(3, 1);
    s.main(de(C, 1, 4) + de(T, 1, 3) + std::vector<int>{carte(P, 10)});  // pli 10, no trump
    s.joues(de(P, 1, 9) + atouts(2, 19));                                 // nbat 18
    s.m.ent[P] = 1;
    s.m.ntour[P] = 4;
    s.m.der_entame = C;
    s.m.entame_preced = P;
    s.m.cnp = C;
    s.m.crt = 2;
    s.m.pj = 1;
    s.m.mtr = 1;
    return s;
}

class Fermeture : public ::testing::TestWithParam<Cas> {};

TEST_P(Fermeture, FindsWhenTheTakerTakesTheRest)
{
    Situation s = couleurEtablie();
    s.m.fautposer = 0;
    GetParam().regle(s);
    s.m.test_fermeture();
    EXPECT_EQ(s.m.fautposer, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Fermeture,
    ::testing::Values(
        Cas{"LeResteAuPreneur", [](Situation &) {}, 1},
        Cas{"UnPliDeMoins", [](Situation &s) { s.m.nbat = 19; }, 2},
        Cas{"DeuxPlisDeMoins", [](Situation &s) { s.m.nbat = 20; }, 0},
        // The running suit only counts after a side-suit lead of the taker without a guard signal.
        Cas{"DerniereEntameAtout", [](Situation &s) { s.m.der_entame = ATOUT; }, 0},
        Cas{"DerniereEntameExcuse", [](Situation &s) { s.m.der_entame = COUL_EXCUSE; }, 0},
        Cas{"PasEncoreEntame", [](Situation &s) { s.m.der_entame = AUCUNE; }, 0},
        Cas{"GardeSignaleeSurLaDerniere", [](Situation &s) { s.m.ten[C] = 2; }, 0},
        Cas{"GardeSignaleeSurLaLongue", [](Situation &s) { s.m.ten[P] = 4; }, 0},
        Cas{"LaLongueEstLaDerniere", [](Situation &s) { s.m.der_entame = P; }, 0},
        Cas{"PreneurSansAtout", [](Situation &s) { s.vide(1, ATOUT); }, 0},
        // Opened by a defender, the suit counts once the taker led it three times.
        Cas{"OuverteParLaDefense",
            [](Situation &s) {
                s.m.ent[P] = 4;
                s.m.prn_ajoue[P] = 3;
            },
            1},
        Cas{"OuverteParLaDefenseDeuxFois",
            [](Situation &s) {
                s.m.ent[P] = 4;
                s.m.prn_ajoue[P] = 2;
            },
            0},
        // Three rounds are enough with two known voids after three trump rounds...
        Cas{"TroisToursDeuxVides",
            [](Situation &s) {
                s.m.ntour[P] = 3;
                s.m.ntour[ATOUT] = 3;
                s.vide(2, P);  // the engine holds a spade: duf is the second void
                s.vide(4, P);
            },
            1},
        Cas{"TroisToursUnVide",
            [](Situation &s) {
                s.m.ntour[P] = 3;
                s.m.ntour[ATOUT] = 3;
                s.vide(2, P);
            },
            0},
        // ...or with one void when the lead before the last was a trump.
        Cas{"TroisToursApresAtout",
            [](Situation &s) {
                s.m.ntour[P] = 3;
                s.m.entame_preced = ATOUT;
                s.vide(4, P);
            },
            1},
        // A shown handful counts its trumps, and the Excuse at its head while unplayed.
        Cas{"PoigneeAvecExcuse",
            [](Situation &s) {
                s.m.nbat = 21;
                s.m.poiprn = 1;
                s.m.poi[1][1] = EXCUSE;
                s.m.nbpoi = 2;
            },
            1},
        Cas{"PoigneeSansExcuse",
            [](Situation &s) {
                s.m.nbat = 21;
                s.m.poiprn = 1;
                s.m.poi[1][1] = 5;
                s.m.nbpoi = 2;
            },
            2},
        Cas{"PoigneeExcuseJouee",
            [](Situation &s) {
                s.joues({0});  // the Excuse is among the played cards: tc[1] == 0
                s.m.nbat = 21;
                s.m.poiprn = 1;
                s.m.poi[1][1] = EXCUSE;
                s.m.nbpoi = 2;
            },
            2},
        // Never lowered by the routine itself, but for the taker out of trumps.
        Cas{"RienNeBaisse",
            [](Situation &s) {
                s.m.nbat = 21;
                s.m.fautposer = 2;
            },
            2},
        Cas{"PreneurSansAtoutEfface",
            [](Situation &s) {
                s.m.nbat = 21;
                s.m.fautposer = 2;
                s.vide(1, ATOUT);
            },
            0}),
    nomDe<Cas>);

TEST(Fermeture, LeavesTheRunningSuitAndTheHandfulExcuseInScratch)
{
    Situation s = couleurEtablie();
    s.m.poiprn = 1;
    s.m.poi[1][1] = EXCUSE;
    s.m.test_fermeture();
    EXPECT_EQ(s.m.poub3, 1);
    // Then the last-honours count: the trumps out plus the unplayed Excuse, and the cards left.
    EXPECT_EQ(s.m.poub, 21 - 18 + 1);
    EXPECT_EQ(s.m.poub2, 49 - 3 * 10 - 2);
}

// The taker leads a heart right before the engine, after trump leads; every defender is ruled
// out for the Petit, which is still out. The rule then ends the routine at once.
class FermetureJusteApres : public ::testing::TestWithParam<Cas> {};

TEST_P(FermetureJusteApres, LaysWhenTheTakerDrawsTheRest)
{
    Situation s(2, 1);  // duf, right after the taker
    s.main(de(C, 1, 4) + de(T, 1, 4));
    s.joues(de(P, 1, 8) + atouts(2, 20));
    s.m.ent[P] = 1;
    s.m.ntour[P] = 4;
    s.m.der_entame = C;
    s.m.entame_preced = ATOUT;
    s.m.dernier_ajouer[ATOUT] = 1;
    s.m.cnp = C;
    s.m.crt = 1;
    s.m.pj = 1;
    for (int d = 2; d <= 4; ++d) s.m.bip[d] = 1;
    s.m.nbce[2] = 1;
    GetParam().regle(s);
    s.m.fautposer = 0;
    s.m.test_fermeture();
    EXPECT_EQ(s.m.fautposer, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FermetureJusteApres,
    ::testing::Values(
        // 20 - 19 trumps + 6 spades out reach the taker's 7 cards.
        Cas{"SansAtout", [](Situation &) {}, 4},
        // The routine ends there: the later taker-out-of-trumps rule never runs.
        Cas{"SortAussitot", [](Situation &s) { s.vide(1, ATOUT); }, 4},
        Cas{"UnAtoutEnMain",
            [](Situation &s) {
                s.main(std::vector<int>{21} + de(C, 1, 3) + de(T, 1, 4));
                s.m.nbat = 18;
            },
            4},
        Cas{"PartenairesSansAtout", [](Situation &s) { s.m.nbce[2] = 2; }, 1},
        Cas{"PetitTombe", [](Situation &s) { s.m.bp = 1; }, 1},
        Cas{"PasJusteApres", [](Situation &s) { s.m.crt = 2; }, 1},
        Cas{"DernierAtoutDeLaDefense", [](Situation &s) { s.m.dernier_ajouer[ATOUT] = 3; }, 1}),
    nomDe<Cas>);

// dum follows a heart the taker has not played to; both partners are out of trumps and the
// taker is void in clubs and diamonds: spades are his last side suit.
class FermetureCompteExact : public ::testing::TestWithParam<Cas> {};

TEST_P(FermetureCompteExact, CountsTheLastSideSuit)
{
    Situation s(3, 1);
    s.main(de(C, 1, 6) + de(K, 1, 2));  // pli 10, no spade
    s.m.nbat = 14;                       // nbat - pli == 4
    s.m.cnp = C;
    s.m.crt = 1;
    s.m.nbce[3] = 2;
    s.vide(1, T).vide(1, K);
    GetParam().regle(s);
    s.m.fautposer = 0;
    s.m.test_fermeture();
    EXPECT_EQ(s.m.fautposer, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FermetureCompteExact,
    ::testing::Values(
        Cas{"QuatreDEcart", [](Situation &) {}, 3},
        Cas{"CinqDEcartAvecUnPique",
            [](Situation &s) {
                s.main(de(C, 1, 6) + de(P, 1, 1) + de(K, 1, 1));
                s.m.nbat = 15;
            },
            3},
        Cas{"CinqDEcartSansPique", [](Situation &s) { s.m.nbat = 15; }, 0},
        Cas{"SixDEcartDeuxPiques",
            [](Situation &s) {
                s.main(de(C, 1, 6) + de(P, 1, 2));
                s.m.nbat = 16;
            },
            3},
        Cas{"SixDEcartUnPique",
            [](Situation &s) {
                s.main(de(C, 1, 6) + de(P, 1, 1) + de(K, 1, 1));
                s.m.nbat = 16;
            },
            0},
        Cas{"PreneurAJoue", [](Situation &s) { s.m.pj = 1; }, 0},
        Cas{"UnSeulPartenaireSansAtout", [](Situation &s) { s.m.nbce[3] = 1; }, 0},
        Cas{"TroisVidesDuPreneur", [](Situation &s) { s.vide(1, P); }, 0},
        Cas{"PreneurVideDansLaCouleur",
            [](Situation &s) {
                s.m.cpe[3][1][T] = 0;
                s.vide(1, C);
            },
            0}),
    nomDe<Cas>);

// The last honours: the trumps out, with the Excuse, match the cards left exactly.
struct CasHonneurs {
    const char *nom;
    int moi, crt, gagnant, nbat;
    std::vector<int> main;
    std::vector<int> joues;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasHonneurs &c, std::ostream *os) { *os << c.nom; }

class FermetureDerniersHonneurs : public ::testing::TestWithParam<CasHonneurs> {};

TEST_P(FermetureDerniersHonneurs, LaysTheHonourBeforeTheTrumpsTakeIt)
{
    const CasHonneurs &c = GetParam();
    Situation s(c.moi, 1);
    s.main(c.main).joues(c.joues);
    s.m.nbat = c.nbat;
    s.m.cnp = P;
    s.m.crt = c.crt;
    s.m.mtr = c.gagnant;
    s.m.fautposer = 0;
    s.m.test_fermeture();
    EXPECT_EQ(s.m.fautposer, c.attendu);
    // t and u as the routine leaves them in poub and poub2.
    EXPECT_EQ(s.m.poub2, 49 - 3 * 14 - c.crt);
}

const std::vector<int> valetPique{carte(P, VALET), carte(C, 2), carte(C, 3), carte(T, 2)};
const std::vector<int> roiPique{carte(P, ROI), carte(C, 2), carte(C, 3), carte(T, 2)};
const std::vector<int> excuseJouee{0};
const std::vector<int> excuseDehors{carte(K, 1)};

INSTANTIATE_TEST_SUITE_P(
    Cas, FermetureDerniersHonneurs,
    ::testing::Values(
        CasHonneurs{"DufDeuxieme", 2, 1, 1, 16, valetPique, excuseJouee, 4},
        CasHonneurs{"DufDeuxiemeAvecLeMaitre", 2, 1, 1, 16, roiPique, excuseJouee, 0},
        // The Excuse still out counts as one more trump.
        CasHonneurs{"ExcuseDehors", 2, 1, 1, 17, valetPique, excuseDehors, 4},
        CasHonneurs{"ExcuseDehorsCompteFaux", 2, 1, 1, 16, valetPique, excuseDehors, 0},
        CasHonneurs{"DumTroisiemePreneurGagne", 3, 2, 1, 17, valetPique, excuseJouee, 4},
        CasHonneurs{"DumTroisiemeDufGagne", 3, 2, 2, 17, valetPique, excuseJouee, 5},
        CasHonneurs{"DevQuatriemePreneurGagne", 4, 3, 1, 18, valetPique, excuseJouee, 4},
        CasHonneurs{"DevQuatriemeDufGagne", 4, 3, 2, 18, valetPique, excuseJouee, 0},
        CasHonneurs{"DumQuatriemeDufGagne", 3, 3, 2, 18, valetPique, excuseJouee, 5}),
    nomDe<CasHonneurs>);

// ---- The suit a defender must keep -------------------------------------------------------

// dum (seat 3), both partners out of trumps, discards on a spade the taker has played to;
// the taker is void in clubs and diamonds, and dev has still to play.
Situation garderUneCouleur()
{
    Situation s(3, 1);
    s.main(de(C, 1, 4) + de(T, 1, 4) + atouts(2, 3));  // pli 8, no spade
    s.m.nbce[3] = 2;
    s.vide(1, T).vide(1, K);
    s.m.cnp = P;
    s.m.crt = 2;
    s.m.pj = 1;
    s.m.nbat = 14;    // nbat - pli == 6
    s.m.tot[P] = 11;  // three spades unplayed
    return s;
}

class Yaquela : public ::testing::TestWithParam<Cas> {};

TEST_P(Yaquela, NamesTheSuitToKeep)
{
    Situation s = garderUneCouleur();
    s.m.yaquela = 9;
    GetParam().regle(s);
    s.m.test_yaquela();
    EXPECT_EQ(s.m.yaquela, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Yaquela,
    ::testing::Values(
        Cas{"AutreCouleurDuPreneur", [](Situation &) {}, C},
        Cas{"CoeurDemande",
            [](Situation &s) {
                s.m.cnp = C;
                s.m.tot[C] = 12;
            },
            P},
        Cas{"ResteTropDeCartes", [](Situation &s) { s.m.tot[P] = 10; }, 0},
        Cas{"DevAJoueDerniereCarte",
            [](Situation &s) {
                s.m.devj = 1;
                s.m.tot[P] = 13;
            },
            C},
        Cas{"DevAJoueDeuxDehors", [](Situation &s) { s.m.devj = 1; }, 0},
        Cas{"DevVide", [](Situation &s) { s.vide(4, P); }, 0},
        Cas{"PreneurPasEncoreJoue", [](Situation &s) { s.m.pj = 0; }, 0},
        Cas{"UnPartenaireAvecAtout", [](Situation &s) { s.m.nbce[3] = 1; }, 0},
        Cas{"UnSeulVideDuPreneur", [](Situation &s) { s.m.cpe[3][1][K] = 0; }, 0},
        Cas{"TroisVidesDuPreneur", [](Situation &s) { s.vide(1, C); }, 0},
        // The king finesse: the highest suit held that pairs with the finessed one.
        Cas{"ImpasseAuRoiDeCoeur",
            [](Situation &s) {
                s.m.prn_impasse_roi = C;
                s.m.cpe[3][1][T] = 0;
                s.m.cpe[3][1][K] = 0;
                s.vide(1, P);
            },
            T},
        Cas{"ImpasseAuRoiDeTrefle",
            [](Situation &s) {
                s.m.prn_impasse_roi = T;
                s.m.cpe[3][1][T] = 0;
                s.m.cpe[3][1][K] = 0;
                s.vide(1, P);
            },
            C},
        // The finesse rule applies whatever the taker's voids, and decides last.
        Cas{"ImpassePrimeLesVides",
            [](Situation &s) {
                s.m.prn_impasse_roi = T;
                s.m.cpe[3][1][T] = 0;
            },
            C}),
    nomDe<Cas>);

TEST(Yaquela, NothingForTheTaker)
{
    Situation s = garderUneCouleur();
    s.m.jr = s.m.moi = s.m.prn;
    s.m.nbce[1] = 2;
    s.m.test_yaquela();
    EXPECT_EQ(s.m.yaquela, 0);
}

// ---- The big card to unload ------------------------------------------------------------

struct CasGros {
    const char *nom;
    std::vector<int> piques;  // the engine's spades, besides two hearts and two clubs
    std::vector<int> joues;
    std::function<void(Situation &)> regle;
    int carte;                // the card in the slot returned, 99 none
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasGros &c, std::ostream *os) { *os << c.nom; }

class DefGros : public ::testing::TestWithParam<CasGros> {};

TEST_P(DefGros, UnloadsKeepingTheMasterUnlessLost)
{
    const CasGros &c = GetParam();
    Situation s(3, 1);
    s.main(std::vector<int>{carte(C, 2), carte(C, 3)} + c.piques + de(T, 2, 3));
    s.joues(c.joues);
    s.m.gh = P;
    s.m.qp = carte(P, 1);
    s.m.qr = carte(P, ROI);
    if (c.regle) c.regle(s);
    const int slot = s.m.defgros();
    if (c.carte == AUCUNE) {
        EXPECT_EQ(slot, AUCUNE);
        EXPECT_EQ(s.m.f, 0);
    } else {
        ASSERT_NE(slot, AUCUNE);
        EXPECT_EQ(s.m.az[3][slot], c.carte);
        EXPECT_EQ(s.m.f, slot);
    }
}

const int RP = carte(P, ROI), DP = carte(P, DAME), CP = carte(P, CAV), SEPT = carte(P, 7);

// The taker opened diamonds, which every defender is out of.
void carreauxDuPreneur(Situation &s)
{
    s.m.ent[K] = 1;
    s.vide(2, K).vide(3, K).vide(4, K);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefGros,
    ::testing::Values(
        CasGros{"DeuxCartesQuiSeTouchent", {CP, DP}, {}, nullptr, DP},
        CasGros{"PasLeMaitre", {SEPT, DP}, {}, nullptr, DP},
        CasGros{"MaitreGarde", {SEPT, RP}, {}, nullptr, SEPT},
        CasGros{"MaitreSurLeSecond", {CP, RP}, {DP}, nullptr, RP},
        CasGros{"MaitreApresAvance", {SEPT, RP}, {}, [](Situation &s) { s.m.avance[P] = 2; }, RP},
        CasGros{"FinDeMainDameMaitresse", {SEPT, DP}, {RP},
                [](Situation &s) { s.m.fer[3] = 1; }, DP},
        CasGros{"FinDeMainCouleurObligee", {SEPT, DP}, {RP},
                [](Situation &s) {
                    s.m.fer[3] = 1;
                    s.m.oblig[3] = P;
                },
                SEPT},
        CasGros{"FinDeMainRoi", {SEPT, RP}, {}, [](Situation &s) { s.m.fer[3] = 1; }, RP},
        CasGros{"FinDeMainRoiPremierTourHonneur", {SEPT, RP}, {},
                [](Situation &s) {
                    s.m.fer[3] = 1;
                    s.m.avance[P] = 1;
                },
                SEPT},
        CasGros{"PartenaireCoupe", {SEPT, RP}, {}, [](Situation &s) { s.m.coupesure = P; }, RP},
        // The taker's shown trumps and his running diamonds take every trick left.
        CasGros{"PoigneeEtCouleurDuPreneur", {SEPT, RP}, de(K, 1, 10),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.poiprn = 1;
                    s.m.nbpoi = 1;  // 6 cards left - 1 + 10 - 14 > 0: one trick short
                },
                SEPT},
        CasGros{"PoigneeEtCouleurDuPreneurSuffisent", {SEPT, RP}, de(K, 1, 10),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.poiprn = 1;
                    s.m.nbpoi = 2;
                },
                RP},
        CasGros{"AtoutsDehorsEtCouleurDuPreneur", {SEPT, RP}, de(K, 1, 10) + atouts(1, 15),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.nbce[3] = 2;
                },
                RP},
        CasGros{"AtoutsDehorsPartenairesAvecAtouts", {SEPT, RP}, de(K, 1, 10) + atouts(1, 15),
                [](Situation &s) { carreauxDuPreneur(s); }, SEPT},
        CasGros{"PeuDAtoutsPliDAtout", {SEPT, RP}, de(K, 1, 10) + atouts(1, 18),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.cnp = ATOUT;
                },
                RP},
        CasGros{"PeuDAtoutsPreneurGagne", {SEPT, RP}, de(K, 1, 10) + atouts(1, 18),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.cnp = T;
                    s.m.mtr = 1;
                },
                SEPT},
        CasGros{"PeuDAtoutsDefenseGagne", {SEPT, RP}, de(K, 1, 10) + atouts(1, 18),
                [](Situation &s) {
                    carreauxDuPreneur(s);
                    s.m.cnp = T;
                    s.m.mtr = 2;
                },
                RP},
        // A suit only the taker still holds, which a defender opened.
        CasGros{"CouleurQueLePreneurTient", {SEPT, RP}, de(K, 1, 12) + atouts(1, 15),
                [](Situation &s) {
                    s.m.ent[K] = 2;
                    s.vide(2, K).vide(3, K).vide(4, K);
                    s.m.nbce[3] = 2;
                },
                RP},
        CasGros{"CouleurQueLePreneurTientTropCourte", {SEPT, RP}, de(K, 1, 13) + atouts(1, 17),
                [](Situation &s) {
                    s.m.ent[K] = 2;
                    s.vide(2, K).vide(3, K).vide(4, K);
                    s.m.nbce[3] = 2;
                },
                SEPT},
        CasGros{"FenetreSansCarte", {DP, RP}, {}, [](Situation &s) { s.m.qr = carte(P, 6); }, AUCUNE},
        CasGros{"MaitreSeulGarde", {RP}, {}, nullptr, AUCUNE}),
    nomDe<CasGros>);

TEST(DefGros, NoSuitNoSlot)
{
    Situation s(3, 1);
    s.main({carte(P, ROI), carte(C, 2)});
    s.m.qp = carte(P, 1);
    s.m.qr = carte(P, ROI);
    s.m.gh = 0;
    EXPECT_EQ(s.m.defgros(), AUCUNE);
    s.m.gh = AUCUNE;
    EXPECT_EQ(s.m.defgros(), AUCUNE);
}

// ---- Nothing to lay yet ----------------------------------------------------------------

// dum without trumps: five honours (clubs and diamonds) among twelve cards, no spade.
Situation sansAtoutAvecHonneurs()
{
    Situation s(3, 1);
    s.main(de(C, 1, 4) + de(T, 1, 2) + de(T, 12, 14) + de(K, 13, 14) + de(K, 1, 1));  // pli 6
    return s;
}

class RienPoser : public ::testing::TestWithParam<Cas> {};

TEST_P(RienPoser, TellsWhetherTheHonoursCanWait)
{
    Situation s = sansAtoutAvecHonneurs();
    s.m.rienposer = 7;
    GetParam().regle(s);
    s.m.rien_poser();
    EXPECT_EQ(s.m.rienposer, GetParam().attendu);
}

// The taker led spades last; the engine is void in them.
void piquesDuPreneur(Situation &s) { s.m.dernier_ajouer[P] = 1; }

INSTANTIATE_TEST_SUITE_P(
    Cas, RienPoser,
    ::testing::Values(
        Cas{"RienNeJoue", [](Situation &) {}, 0},
        Cas{"PeuDHonneurs", [](Situation &s) { s.main(de(C, 1, 10) + de(T, 14, 14) + de(K, 1, 1)); }, 1},
        Cas{"SansHonneur", [](Situation &s) { s.main(de(C, 1, 10) + de(T, 1, 2)); }, 0},
        Cas{"AvecAtout", [](Situation &s) { s.main(de(C, 1, 10) + de(T, 14, 14) + atouts(5, 5)); }, 0},
        Cas{"GardeSans",
            [](Situation &s) {
                s.main(de(C, 1, 10) + de(T, 14, 14) + de(K, 1, 1));
                s.m.cp = GARDE_SANS;
            },
            0},
        Cas{"FinDeMain",
            [](Situation &s) {
                s.main(de(C, 1, 10) + de(T, 14, 14) + de(K, 1, 1));
                s.m.fer[3] = 1;
            },
            0},
        Cas{"FournitSaCouleurObligee",
            [](Situation &s) {
                s.main(de(C, 1, 10) + de(T, 14, 14) + de(K, 1, 1));
                s.m.crt = 1;
                s.m.cnp = C;
                s.m.oblig[3] = C;
            },
            0},
        Cas{"BeaucoupDePiquesDehors", piquesDuPreneur, 1},
        Cas{"PiquesDehorsPreneurVide",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.vide(1, P);
            },
            0},
        Cas{"PeuDePiquesPartenaireFort",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.m.tot[P] = 11;
            },
            1},
        Cas{"PeuDePiquesPartenairesFaibles",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.m.tot[P] = 11;
                s.m.max[3][2] = 12;
                s.m.max[3][4] = 18;
            },
            0},
        Cas{"PetitSurPremiereCoupeDevFort",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.m.tot[P] = 13;
                s.m.petit_sur_premiere_coupe = 1;
                s.m.max[3][2] = 12;
            },
            1},
        Cas{"PetitSurPremiereCoupeDufSeulFort",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.m.tot[P] = 13;
                s.m.petit_sur_premiere_coupe = 1;
                s.m.max[3][4] = 12;
            },
            0},
        Cas{"DeuxCouleursVides", [](Situation &s) { s.main(de(T, 1, 2) + de(T, 12, 14) + de(K, 9, 14) + de(K, 1, 1)); },
            1},
        Cas{"DeuxCouleursVidesFinDeDonne",
            [](Situation &s) {
                s.main(de(T, 12, 14) + de(K, 14, 14));
                s.m.cpe[3][1][C] = 0;
            },
            0},
        // The taker drew every defender's trumps and keeps some: nothing waits any more.
        Cas{"DefenseSansAtout",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.vide(2, ATOUT).vide(3, ATOUT).vide(4, ATOUT);
                s.m.nbat = 18;
                s.m.dernier_ajouer[ATOUT] = 1;
            },
            0},
        Cas{"DefenseSansAtoutDernierAtoutDefense",
            [](Situation &s) {
                piquesDuPreneur(s);
                s.vide(2, ATOUT).vide(3, ATOUT).vide(4, ATOUT);
                s.m.nbat = 18;
                s.m.dernier_ajouer[ATOUT] = 2;
            },
            1}),
    nomDe<Cas>);

TEST(RienPoser, LeavesTheHonourAndVoidCounts)
{
    Situation s = sansAtoutAvecHonneurs();
    s.m.rien_poser();
    EXPECT_EQ(s.m.poub, 5);
    EXPECT_EQ(s.m.poub1, 1);
    EXPECT_EQ(s.m.gh, 5);
}

// ---- Trump-lead gating -----------------------------------------------------------------

struct CasAtout {
    const char *nom;
    int nombatou, donnes, tiens, chien, petitCoupe;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasAtout &c, std::ostream *os) { *os << c.nom; }

class AtoutPossible : public ::testing::TestWithParam<CasAtout> {};

TEST_P(AtoutPossible, AfterTheTakersThirdTrump)
{
    const CasAtout &c = GetParam();
    Situation s(3, 1);
    s.main(de(C, 1, 6));
    s.m.nombatou = c.nombatou;
    s.m.nbi[0][3] = c.donnes;
    s.m.nb[0][3] = c.tiens;
    s.m.nbichien = c.chien;
    s.m.petit_sur_premiere_coupe = c.petitCoupe;
    EXPECT_EQ(s.m.atoutpossible(), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AtoutPossible,
    ::testing::Values(CasAtout{"DeuxAtoutsDuPreneur", 2, 6, 6, 0, 1, 0},
                      CasAtout{"PeuDonnesPeuTenus", 3, 4, 2, 1, 0, 1},
                      CasAtout{"PeuDonnesTroisTenus", 3, 4, 3, 1, 0, 0},
                      CasAtout{"DeuxDonnesDeuxAuChien", 3, 2, 2, 2, 0, 1},
                      CasAtout{"TroisDonnesDeuxAuChien", 3, 3, 2, 2, 0, 0},
                      CasAtout{"SixDonnesUnAuChien", 3, 6, 3, 1, 0, 1},
                      CasAtout{"SixDonnesDeuxTenusUnAuChien", 3, 6, 2, 1, 0, 0},
                      CasAtout{"SixDonnesRienAuChien", 3, 6, 6, 0, 0, 1},
                      CasAtout{"TroisJouesRienAuChien", 3, 5, 2, 0, 0, 1},
                      CasAtout{"QuatreJouesRienAuChien", 3, 5, 1, 0, 0, 0},
                      CasAtout{"PetitCoupeUnAuChien", 3, 5, 5, 1, 1, 1},
                      CasAtout{"PetitCoupeDeuxAuChien", 3, 5, 5, 2, 1, 0},
                      CasAtout{"QuatreAtoutsPetitCoupe", 4, 5, 5, 3, 1, 1},
                      CasAtout{"QuatreAtoutsSansPetit", 4, 2, 2, 0, 0, 0}),
    nomDe<CasAtout>);

struct CasPas2 {
    const char *nom;
    int moi;
    std::function<void(Situation &)> regle;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasPas2 &c, std::ostream *os) { *os << c.nom; }

class Pas2Pour1 : public ::testing::TestWithParam<CasPas2> {};

TEST_P(Pas2Pour1, HoldsBackTheTrumpLead)
{
    const CasPas2 &c = GetParam();
    Situation s(c.moi, 1);  // duf 2, dum 3, dev 4
    s.main(de(C, 1, 4) + de(T, 1, 4) + atouts(5, 8));  // pli 6, no spade, no diamond
    s.m.cp = GARDE;
    s.m.nbpoint = 5;
    s.m.pas2p1 = 7;
    if (c.regle) c.regle(s);
    s.m.pas2pour1();
    EXPECT_EQ(s.m.pas2p1, c.attendu);
}

// dev after the taker's spade and the defence's diamond, both of which it is void in.
void doubleVideDeDev(Situation &s)
{
    s.m.nbpoint = 10;
    s.m.pli = 4;
    s.m.derdef = K;
    s.m.der_entame = P;
    s.vide(1, K);
    s.m.ntour[K] = 2;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Pas2Pour1,
    ::testing::Values(
        CasPas2{"GardeChienPauvre", 4, nullptr, 0},
        CasPas2{"GardeSans", 4, [](Situation &s) { s.m.cp = GARDE_SANS; }, 1},
        CasPas2{"ChienRiche", 4, [](Situation &s) { s.m.nbpoint = 10; }, 1},
        CasPas2{"DevDoubleVide", 4, doubleVideDeDev, 0},
        CasPas2{"DevDoubleVideDumVideAussi", 4,
                [](Situation &s) {
                    doubleVideDeDev(s);
                    s.vide(3, K);
                },
                1},
        CasPas2{"DevDoubleVideApresAtoutDuPreneur", 4,
                [](Situation &s) {
                    doubleVideDeDev(s);
                    s.m.prn_ajoue[ATOUT] = 1;
                },
                1},
        CasPas2{"DevDoubleVideDerniereEntameAtout", 4,
                [](Situation &s) {
                    doubleVideDeDev(s);
                    s.m.entdev = 1;
                    s.m.derdev = ATOUT;
                },
                1},
        CasPas2{"DumDoubleVide", 3, doubleVideDeDev, 1},
        CasPas2{"CoupeFrancheDefense", 2, [](Situation &s) { s.m.coupefranchedef = 1; }, 1},
        CasPas2{"CoupeFrancheAvecSignal", 2,
                [](Situation &s) {
                    s.m.coupefranchedef = 1;
                    s.m.ten[T] = 3;
                },
                0},
        CasPas2{"ChienAtoutsEtCoupeDuPreneur", 2,
                [](Situation &s) {
                    s.m.nbichien = 2;
                    s.m.nbcoupe[2] = 1;
                    s.m.pli = 3;
                },
                1},
        CasPas2{"ChienAtoutsTard", 2,
                [](Situation &s) {
                    s.m.nbichien = 2;
                    s.m.pli = 6;
                },
                1},
        CasPas2{"ChienAtoutsCouleurObligee", 2,
                [](Situation &s) {
                    s.m.nbichien = 2;
                    s.m.pli = 6;
                    s.m.oblig[2] = C;
                },
                0},
        CasPas2{"ChienAtoutsPetitCoupe", 2,
                [](Situation &s) {
                    s.m.nbichien = 2;
                    s.m.nbcoupe[2] = 1;
                    s.m.petit_sur_premiere_coupe = 1;
                    s.m.nbpoint = 4;
                },
                0},
        CasPas2{"DevPreneurEtDumVides", 4,
                [](Situation &s) {
                    s.m.der_entame = C;
                    s.m.nbcoupe[4] = 1;
                    s.vide(1, T).vide(3, T);
                    s.m.tot[C] = 12;
                },
                1},
        CasPas2{"DumPreneurEtDevVidesSansMainForte", 3,
                [](Situation &s) {
                    s.m.der_entame = C;
                    s.m.nbcoupe[3] = 1;
                    s.vide(1, T).vide(4, T);
                    s.m.tot[C] = 12;
                },
                0},
        CasPas2{"DumPreneurEtDevVidesDevFort", 3,
                [](Situation &s) {
                    s.m.der_entame = C;
                    s.m.nbcoupe[3] = 1;
                    s.m.mf = 4;
                    s.vide(1, T).vide(4, T);
                    s.m.tot[C] = 12;
                },
                1},
        // A partner void in the taker's last suit, which the engine cannot follow either.
        CasPas2{"DevDumVideDansLaDerniere", 4,
                [](Situation &s) {
                    s.m.der_entame = P;
                    s.vide(3, P);
                    s.m.tot[P] = 9;
                },
                1},
        CasPas2{"DevDumVideTropJoue", 4,
                [](Situation &s) {
                    s.m.der_entame = P;
                    s.vide(3, P);
                    s.m.tot[P] = 10;
                    s.m.ntour[P] = 2;
                },
                0},
        CasPas2{"DumDeuxPartenairesVides", 3,
                [](Situation &s) {
                    s.m.der_entame = P;
                    s.vide(2, P).vide(4, P);
                    s.m.ten[P] = 4;
                    s.m.tot[P] = 10;
                    s.m.ntour[P] = 3;
                },
                1},
        CasPas2{"DufNonConcerne", 2,
                [](Situation &s) {
                    s.m.der_entame = P;
                    s.vide(3, P).vide(4, P);
                    s.m.tot[P] = 5;
                },
                0},
        // The strong defender opened a suit the engine is void in.
        CasPas2{"MainForteOuvreLeCarreau", 2,
                [](Situation &s) {
                    s.m.der_entame = C;
                    s.m.mf = 4;
                    s.m.ent[K] = 4;
                    s.m.tot[C] = 12;
                },
                1},
        CasPas2{"MainForteOuvreUneCouleurTenue", 2,
                [](Situation &s) {
                    s.m.der_entame = C;
                    s.m.mf = 4;
                    s.m.ent[T] = 4;
                    s.m.tot[C] = 12;
                },
                0}),
    [](const ::testing::TestParamInfo<CasPas2> &info) { return std::string(info.param.nom); });

TEST(Pas2Pour1, LeavesTheSuitCounterAfterItsLoops)
{
    Situation s(4, 1);
    s.main(de(C, 1, 6));
    s.m.der_entame = C;
    s.m.pas2pour1();
    EXPECT_EQ(s.m.gh, 5);
}

}  // namespace
