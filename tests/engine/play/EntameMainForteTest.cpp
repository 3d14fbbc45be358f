// The general lead's middle phases: the strong hand's rules and the suit returns (phase C), the
// leads into dev's ruff and the Petit gate (phase D), the over-ruff leads and the trump-lead
// decision (phase E).
#include <gtest/gtest.h>

#include "Entame.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// ---- Phase C ---------------------------------------------------------------------------------

class PhaseC : public ::testing::TestWithParam<Cas> {};

TEST_P(PhaseC, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3MainForte()), c.attendu);
}

// No strong hand; the taker's clubs led twice, ruffed by duf and dum but not by dev, whose
// last lead was hearts, where the taker is void.
void retourDev(Entame &e)
{
    e.m.der_entame = T;
    e.m.ntour[T] = 2;
    e.m.acoupe[DUF][T] = 1;
    e.m.acoupe[DUM][T] = 1;
    e.m.derdev = C;
    e.vide(PRN, C);
}

// The defence led trumps twice, the taker void in hearts.
void forcage(Entame &e)
{
    e.m.ntour[ATOUT] = 2;
    e.m.dernier_ajouer[ATOUT] = DUM;
    e.vide(PRN, C);
}

// dum is strong, led trumps last; the engine has none; the taker is void in clubs and hearts.
void dumFortAtout(Entame &e)
{
    e.m.mf = DUM;
    e.m.entdum = 1;
    e.m.derdum = ATOUT;
    e.vide(PRN, T).vide(PRN, C);
}

// dum is strong, its last lead hearts (led twice, first by dum), the taker void in spades.
void dumFortCoeur(Entame &e)
{
    e.m.mf = DUM;
    e.m.derdum = C;
    e.m.ent[C] = DUM;
    e.m.ntour[C] = 3;
    e.m.nbc[e.m.jr] = 1;
    e.vide(PRN, P);
}

// dum is strong and believed to hold the Petit; the engine holds the 20 and the 19, the 21 out.
void petitDeDum(Entame &e)
{
    e.m.mf = DUM;
    e.m.petit_anno = DUM;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PhaseC,
    ::testing::Values(
        // Rule 1: the lowest card up to the jack of dev's suit, never an honour above it.
        Cas{"RetourCouleurDeDev", DUF, de(C, {1, 2, CAV}) + de(P, {5}) + std::vector<int>{3}, retourDev,
            fente(carte(C, 1))},
        Cas{"RetourSansPetiteCarte", DUF, de(C, {CAV, ROI}) + de(P, {5}) + std::vector<int>{3}, retourDev, rien()},
        Cas{"RetourDevACoupeAussi", DUF, de(C, {1, 2, CAV}) + de(P, {5}) + std::vector<int>{3},
            [](Entame &e) { retourDev(e), e.m.acoupe[DEV][T] = 1; }, rien()},
        Cas{"RetourPreneurPasVide", DUF, de(C, {1, 2, CAV}) + de(P, {5}) + std::vector<int>{3},
            [](Entame &e) { retourDev(e), e.m.cpe[DUF][PRN][C] = 0; }, rien()},
        Cas{"RetourAvecMainForte", DUF, de(C, {1, 2, CAV}) + de(P, {5}) + std::vector<int>{3},
            [](Entame &e) { retourDev(e), e.m.mf = DUM; }, rien()},
        Cas{"RetourAvantLaPremiereEntame", DUF, de(C, {1, 2, CAV}) + de(P, {5}) + std::vector<int>{3},
            [](Entame &e) { retourDev(e), e.m.der_entame = AUCUNE; }, rien()},
        // Rule 2: king, 9 and 3 of hearts with the queen out gives nothing...
        Cas{"ForcageRoiDameDehors", DUF, de(C, {3, 9, ROI}) + std::vector<int>{5}, forcage, rien()},
        // ...but does once both partners are void, or once the queen has fallen.
        Cas{"ForcagePartenairesVides", DUF, de(C, {3, 9, ROI}) + std::vector<int>{5},
            [](Entame &e) { forcage(e), e.vide(DUM, C).vide(DEV, C); }, fente(carte(C, 9))},
        Cas{"ForcageDameTombee", DUF, de(C, {3, 9, ROI}) + std::vector<int>{5},
            [](Entame &e) { forcage(e), e.joues(de(C, {DAME})); }, fente(carte(C, 9))},
        Cas{"ForcageRoiDameEnMain", DUF, de(C, {3, 9, DAME, ROI}) + std::vector<int>{5}, forcage, fente(carte(C, 9))},
        Cas{"ForcageRoiDameDeuxCartes", DUF, de(C, {DAME, ROI}) + std::vector<int>{5}, forcage, rien()},
        Cas{"ForcageApresAtoutDuPreneur", DUF, de(C, {3, 9, ROI}) + std::vector<int>{5},
            [](Entame &e) { forcage(e), e.vide(DUM, C).vide(DEV, C), e.m.dernier_ajouer[ATOUT] = PRN; }, rien()},
        Cas{"ForcageUnSeulAtoutDefense", DUF, de(C, {3, 9, ROI}) + std::vector<int>{5},
            [](Entame &e) { forcage(e), e.vide(DUM, C).vide(DEV, C), e.m.prn_ajoue[ATOUT] = 1; }, rien()},
        // Rule 3: the engine without trumps under dum's trump lead: a club up to the 10 before a
        // heart whose lowest card is the jack.
        Cas{"PetiteSousAtoutDuFort", DUF, de(C, {VALET, ROI}) + de(T, {4, 9}) + de(P, {2}), dumFortAtout,
            basse(carte(T, 4))},
        Cas{"PetiteValetEnDernier", DUF, de(C, {VALET, ROI}) + de(T, {DAME, ROI}) + de(P, {2}), dumFortAtout,
            basse(carte(C, VALET))},
        Cas{"PetiteAvecAtouts", DUF, de(C, {VALET, ROI}) + de(T, {4, 9}) + de(P, {2}) + std::vector<int>{5},
            dumFortAtout, rien()},
        Cas{"PetiteDevSansSignalImpair", DUF, de(C, {VALET, ROI}) + de(T, {4, 9}) + de(P, {2}),
            [](Entame &e) {
                e.m.mf = DEV;
                e.m.entdev = 1;
                e.m.derdev = ATOUT;
                e.vide(PRN, T);
            },
            vers(Moteur::SUITE_PHASE_F)},
        Cas{"PetiteDevSignalImpair", DUF, de(C, {VALET, ROI}) + de(T, {4, 9}) + de(P, {2}),
            [](Entame &e) {
                e.m.mf = DEV;
                e.m.entdev = 1;
                e.m.derdev = ATOUT;
                e.m.impair = 1;
                e.m.jr_impair = DEV;
                e.vide(PRN, T);
            },
            basse(carte(T, 4))},
        // Rule 5: dum's hearts, the lowest honour of the engine's sequence, or its master.
        Cas{"RetourFortRoiDameCavalier", DEV, de(C, {4, CAV, DAME, ROI}) + std::vector<int>{5}, dumFortCoeur,
            haute(carte(C, CAV))},
        Cas{"RetourFortRoiDame", DEV, de(C, {4, DAME, ROI}) + std::vector<int>{5}, dumFortCoeur, haute(carte(C, DAME))},
        Cas{"RetourFortDixMaitre", DEV, de(C, {4, 10}) + std::vector<int>{5},
            [](Entame &e) { dumFortCoeur(e), e.joues(de(C, {VALET, CAV, DAME, ROI})); }, haute(carte(C, 10))},
        Cas{"RetourFortPetiteCarte", DEV, de(C, {4, 8}) + std::vector<int>{5}, dumFortCoeur, basse(carte(C, 4))},
        Cas{"RetourFortTropMene", DEV, de(C, {4, 8}) + std::vector<int>{5},
            [](Entame &e) { dumFortCoeur(e), e.m.ntour[C] = 4; }, rien()},
        Cas{"RetourFortDameSansAtoutApresTenue", DEV, de(C, {4, DAME}),
            [](Entame &e) { dumFortCoeur(e), e.m.ten[T] = DUF; }, rien()},
        // The taker ruffed first with the Petit: dum's partner dev goes to the trump lead...
        Cas{"PetitCoupeDevVersAtout", DEV, de(C, {4, 8}) + std::vector<int>{5},
            [](Entame &e) { dumFortCoeur(e), e.m.petit_sur_premiere_coupe = 1; },
            vers(Moteur::SUITE_DECISION_ATOUT)},
        // ...duf does not, for dum...
        Cas{"PetitCoupeDufPourDum", DUF, de(C, {4, 8}) + std::vector<int>{5},
            [](Entame &e) { dumFortCoeur(e), e.m.petit_sur_premiere_coupe = 1; }, basse(carte(C, 4))},
        // ...but any seat does for duf.
        Cas{"PetitCoupePourDuf", DUM, de(C, {4, 8}) + std::vector<int>{5},
            [](Entame &e) {
                e.m.mf = DUF;
                e.m.derduf = C;
                e.m.nbc[DUM] = 1;
                e.m.petit_sur_premiere_coupe = 1;
            },
            vers(Moteur::SUITE_DECISION_ATOUT)},
        // Rule 6: the third master trump, under the second, for dum's Petit.
        Cas{"TroisiemeAtoutMaitre", DEV, std::vector<int>{5, 19, 20} + de(C, {4}), petitDeDum, fente(19)},
        Cas{"TroisiemeAtoutBeaucoupDonnes", DEV, std::vector<int>{5, 19, 20} + de(C, {4}),
            [](Entame &e) { petitDeDum(e), e.m.nbi[ATOUT][DEV] = 8; }, rien()},
        Cas{"TroisiemeAtoutPasDessous", DEV, std::vector<int>{5, 18, 20} + de(C, {4}), petitDeDum, rien()},
        // Rule 7: both partners trumpless, a suit that every other seat is void in.
        Cas{"CouleurDeNulAutre", DUM, de(P, {3, 8, ROI}) + de(C, {2}),
            [](Entame &e) {
                e.m.nbce[DUM] = 2;
                e.vide(PRN, P).vide(DUF, P).vide(DEV, P);
            },
            fente(carte(P, 8))},
        Cas{"CouleurDeNulAutreUnPartenaire", DUM, de(P, {3, 8, ROI}) + de(C, {2}),
            [](Entame &e) {
                e.m.nbce[DUM] = 2;
                e.vide(PRN, P).vide(DUF, P);
            },
            rien()}),
    nomDe);

// A strong hand without trumps that has seen the taker ruff nothing is withdrawn for the rest
// of the decision; a partner's stays.
TEST(PhaseC, WithdrawsOnlyTheEnginesOwnStrongHand)
{
    Entame e(DUM, de(C, {2, 5}) + de(T, {3}));
    e.m.mf = DUM;
    e.m.e3MainForte();
    EXPECT_EQ(e.m.mf, 0);

    Entame atouts(DUM, de(C, {2, 5}) + de(T, {3}) + std::vector<int>{4});
    atouts.m.mf = DUM;
    atouts.m.e3MainForte();
    EXPECT_EQ(atouts.m.mf, DUM);

    Entame partenaire(DUM, de(C, {2, 5}) + de(T, {3}));
    partenaire.m.mf = DEV;
    partenaire.m.e3MainForte();
    EXPECT_EQ(partenaire.m.mf, DEV);
}

// ---- Phase D ---------------------------------------------------------------------------------

class PhaseD : public ::testing::TestWithParam<Cas> {};

TEST_P(PhaseD, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3CoupeDev()), c.attendu);
}

// dev and the taker void in clubs; dev's trumps reach 20, the taker's 18, duf's 21.
void devCoupeTrefle(Entame &e)
{
    e.vide(DEV, T).vide(PRN, T);
    e.m.max[e.m.jr][DEV] = 20;
    e.m.max[e.m.jr][PRN] = 18;
    e.m.max[e.m.jr][DUF] = 21;
    e.m.max[e.m.jr][DUM] = 15;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PhaseD,
    ::testing::Values(
        // dum needs dev's trumps above duf's too; duf only above the taker's.
        Cas{"DumDufPlusHaut", DUM, de(T, {3, CAV, ROI}) + std::vector<int>{5}, devCoupeTrefle,
            vers(Moteur::SUITE_SURCOUPES)},
        Cas{"DufDevAuDessusDuPreneur", DUF, de(T, {3, CAV, ROI}) + std::vector<int>{5}, devCoupeTrefle,
            fente(carte(T, ROI))},
        Cas{"DufPetitesCartesRoiDehors", DUF, de(T, {3, 9}) + std::vector<int>{5}, devCoupeTrefle, fente(carte(T, 9))},
        Cas{"DufPetitesCartesDumVide", DUF, de(T, {3, 9}) + std::vector<int>{5},
            [](Entame &e) { devCoupeTrefle(e), e.vide(DUM, T); }, vers(Moteur::SUITE_DECISION_ATOUT)},
        Cas{"DufPetitesCartesRoiTombe", DUF, de(T, {3, 9}) + std::vector<int>{5},
            [](Entame &e) { devCoupeTrefle(e), e.joues(de(T, {ROI})); }, vers(Moteur::SUITE_DECISION_ATOUT)},
        Cas{"DufFortVide", DUF, de(T, {3, CAV, ROI}) + std::vector<int>{5},
            [](Entame &e) {
                devCoupeTrefle(e);
                e.m.mf = DUM;
                e.vide(DUM, T);
            },
            vers(Moteur::SUITE_DECISION_ATOUT)},
        // The gate.
        Cas{"DevVersSurcoupes", DEV, de(T, {3, 9}) + std::vector<int>{5}, nullptr, vers(Moteur::SUITE_SURCOUPES)},
        Cas{"DevApresExcuseDuPartenaire", DEV, de(T, {3, 9}) + std::vector<int>{5}, [](Entame &e) { e.m.crt = 1; },
            vers(Moteur::SUITE_DECISION_ATOUT)},
        Cas{"DumPetitIndefendable", DUM, std::vector<int>{0, 1, 7} + de(T, {3, 9}), nullptr,
            vers(Moteur::SUITE_DECISION_ATOUT)},
        Cas{"DumPetitDefendable", DUM, std::vector<int>{0, 1, 7} + de(T, {3, 9}), [](Entame &e) { e.m.ntour[ATOUT] = 8; },
            vers(Moteur::SUITE_SURCOUPES)}),
    nomDe);

// ---- Phase E: the over-ruff leads ------------------------------------------------------------

class Surcoupes : public ::testing::TestWithParam<Cas> {};

TEST_P(Surcoupes, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    const Remise r = e.lit(e.m.e3Surcoupes());
    EXPECT_EQ(r, c.attendu);
    if (r.suite == Moteur::SUITE_FENTE) {
        const int s = couleurDe(r.carte);
        EXPECT_EQ(e.m.d, asDe(s));
        EXPECT_EQ(e.m.h, roiDe(s));
    }
}

// duf and the taker void in hearts, duf's trumps reach the 20 (the second trump out).
void dufVideCoeur(Entame &e)
{
    e.vide(DUF, C).vide(PRN, C);
    e.m.max[e.m.jr][DUF] = 20;
}
const std::vector<int> COEURS = de(C, {3, 8, CAV, ROI}) + std::vector<int>{6};

INSTANTIATE_TEST_SUITE_P(
    Cas, Surcoupes,
    ::testing::Values(
        // Block 2: duf over-ruffs the taker; with trumps above the taker's, an honour goes first.
        Cas{"DufSurcoupeHonneur", DEV, COEURS, [](Entame &e) { dufVideCoeur(e), e.m.max[DEV][PRN] = 15; },
            fente(carte(C, CAV))},
        Cas{"DufSurcoupePetite", DEV, COEURS, dufVideCoeur, fente(carte(C, 3))},
        Cas{"DufSurcoupeValet", DEV, de(C, {3, VALET, ROI}) + std::vector<int>{6}, dufVideCoeur,
            fente(carte(C, VALET))},
        Cas{"DufSurcoupeSansAtoutNiFort", DEV, de(C, {3, 8, CAV, ROI}), dufVideCoeur, rien()},
        Cas{"DufSurcoupeBorneBasse", DEV, COEURS, [](Entame &e) { dufVideCoeur(e), e.m.max[DEV][DUF] = 19; }, rien()},
        Cas{"DufSurcoupeDumVide", DEV, COEURS, [](Entame &e) { dufVideCoeur(e), e.vide(DUM, C); }, rien()},
        Cas{"DumPourDuf", DUM, COEURS, dufVideCoeur, fente(carte(C, 3))},
        // Block 1: dev leads into the strong duf's suit; the taker's void is not asked.
        Cas{"DufFortSaCouleur", DEV, COEURS,
            [](Entame &e) {
                e.vide(DUF, C);
                e.m.max[DEV][DUF] = 20;
                e.m.mf = DUF;
                e.m.dernier_ajouer[C] = DUF;
            },
            fente(carte(C, 3))},
        Cas{"DufFortHonneursAuMoteur", DEV, de(C, {3, DAME, ROI}) + std::vector<int>{6},
            [](Entame &e) {
                e.vide(DUF, C);
                e.m.max[DEV][DUF] = 20;
                e.m.mf = DUF;
                e.m.dernier_ajouer[C] = DUF;
                e.m.ro[C] = DEV;
                e.m.da[C] = DEV;
            },
            rien()},
        // Order A's last step: duf's high second-round card in a suit led twice.
        Cas{"DeuxiemeTourDuf", DEV, de(C, {CAV, ROI}) + std::vector<int>{6},
            [](Entame &e) {
                dufVideCoeur(e);
                e.m.dernier_ajouer[C] = DUF;
                e.m.deuxdoub[DUF][C] = carte(C, DAME);
                e.m.ntour[C] = 2;
            },
            fente(carte(C, CAV))},
        Cas{"DeuxiemeTourMeneUneFois", DEV, de(C, {CAV, ROI}) + std::vector<int>{6},
            [](Entame &e) {
                dufVideCoeur(e);
                e.m.dernier_ajouer[C] = DUF;
                e.m.deuxdoub[DUF][C] = carte(C, DAME);
                e.m.ntour[C] = 1;
            },
            rien()},
        Cas{"DeuxiemeTourPetiteCarte", DEV, de(C, {CAV, ROI}) + std::vector<int>{6},
            [](Entame &e) {
                dufVideCoeur(e);
                e.m.dernier_ajouer[C] = DUF;
                e.m.deuxdoub[DUF][C] = carte(C, 5);
                e.m.ntour[C] = 2;
            },
            rien()},
        // Block 3, order B: never an honour but for the strong defender.
        Cas{"DufMarqueSousLeMoteur", DEV, de(C, {CAV, ROI}) + std::vector<int>{16},
            [](Entame &e) {
                e.m.surc[C] = DUF;
                e.m.max[DEV][DUF] = 10;
            },
            rien()},
        Cas{"DufMarqueSousLeMoteurFort", DEV, de(C, {CAV, ROI}) + std::vector<int>{16},
            [](Entame &e) {
                e.m.surc[C] = DUF;
                e.m.max[DEV][DUF] = 10;
                e.m.mf = DEV;
            },
            fente(carte(C, CAV))},
        // Blocks 6 to 10, order C: the strong defender's honour first.
        Cas{"FortDumMarque", DEV, COEURS,
            [](Entame &e) {
                e.m.surc[C] = DUM;
                e.m.max[DEV][DUM] = 10;
                e.m.mf = DEV;
            },
            fente(carte(C, CAV))},
        // The same with the engine's trumps above dum's: block 5 comes first, order B.
        Cas{"FortDumMarqueSousLeMoteur", DEV, COEURS,
            [](Entame &e) {
                e.m.surc[C] = DUM;
                e.m.max[DEV][DUM] = 5;
                e.m.mf = DEV;
            },
            fente(carte(C, 3))},
        // Spades first: block 7 in spades before block 2 in hearts.
        Cas{"PiqueDAbord", DEV, de(P, {2, DAME}) + COEURS + std::vector<int>{7},
            [](Entame &e) {
                dufVideCoeur(e);
                e.m.mf = DEV;
                e.m.surc[P] = DUM;
                e.m.max[DEV][DUM] = 10;
            },
            fente(carte(P, DAME))}),
    nomDe);

// ---- Phase E: the trump-lead decision ---------------------------------------------------------

class DecisionAtout : public ::testing::TestWithParam<Cas> {};

TEST_P(DecisionAtout, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    e.joues({PETIT});
    e.m.derdef = C;
    e.m.nbc[e.m.jr] = 1;
    e.vide(PRN, C);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3DecisionAtout()), c.attendu);
}

// The Petit has fallen; the defence last led hearts, where the taker is void (his only void).
// The engine holds no heart and no diamond, and leads at trick 10 or so.
const std::vector<int> RESTE = de(P, {2, 5}) + de(T, {4, 7, 9});
const std::vector<int> ATOUTS_DEV = std::vector<int>{3, 6, 12} + RESTE;

INSTANTIATE_TEST_SUITE_P(
    Cas, DecisionAtout,
    ::testing::Values(
        Cas{"PetitAtoutPair", DEV, ATOUTS_DEV, nullptr, fente(6)},
        Cas{"DumAussi", DUM, ATOUTS_DEV, nullptr, fente(6)},
        Cas{"JamaisDuf", DUF, ATOUTS_DEV, nullptr, rien()},
        Cas{"PetitPasTombe", DEV, ATOUTS_DEV, [](Entame &e) { e.m.bp = 0; }, rien()},
        Cas{"Pli12", DEV, ATOUTS_DEV, [](Entame &e) { e.m.pli = 12; }, rien()},
        Cas{"AtoutsImpairs", DEV, std::vector<int>{3, 7, 15} + RESTE, nullptr, rien()},
        Cas{"DouzeExcuseDehors", DEV, std::vector<int>{3, 12} + RESTE, nullptr, rien()},
        Cas{"DouzeExcuseTombee", DEV, std::vector<int>{3, 12} + RESTE, [](Entame &e) { e.m.xcu = 1; }, fente(12)},
        Cas{"DouzeMainForte", DEV, std::vector<int>{3, 12} + RESTE + de(C, {2}), [](Entame &e) { e.m.mf = DEV; },
            fente(12)},
        // The bar: oudlers of the defence, a dog of three trumps.
        Cas{"UnBoutJoueEtLe21", DEV, std::vector<int>{6, 21} + RESTE, [](Entame &e) { e.m.nombou = 1; }, rien()},
        Cas{"UnBoutJoueSansBout", DEV, ATOUTS_DEV, [](Entame &e) { e.m.nombou = 1; }, fente(6)},
        Cas{"DeuxBoutsJoues", DEV, ATOUTS_DEV, [](Entame &e) { e.m.nombou = 2; }, rien()},
        Cas{"ChienTroisAtouts", DEV, ATOUTS_DEV, [](Entame &e) { e.m.nbichien = 3; }, rien()},
        // The gate.
        Cas{"AvantLaDefense", DEV, ATOUTS_DEV, [](Entame &e) { e.m.derdef = AUCUNE; }, rien()},
        Cas{"DerniereEntameAtout", DEV, ATOUTS_DEV, [](Entame &e) { e.m.derdef = ATOUT; }, rien()},
        Cas{"PreneurAMeneAtout", DEV, ATOUTS_DEV, [](Entame &e) { e.m.atout_joue = 1; }, rien()},
        Cas{"PoigneeDuPreneur", DEV, ATOUTS_DEV, [](Entame &e) { e.m.poiprn = PRN; }, rien()},
        Cas{"Enfume", DEV, ATOUTS_DEV, [](Entame &e) { e.m.enfume[DEV] = P; }, rien()},
        Cas{"PreneurPasVideMaisCouleurDeDev", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.m.cpe[DEV][PRN][C] = 0;
                e.m.derdev = C;
            },
            fente(6)},
        Cas{"PreneurPasVide", DEV, ATOUTS_DEV, [](Entame &e) { e.m.cpe[DEV][PRN][C] = 0; }, rien()},
        // The vetoes, and the strong defender who passes them.
        Cas{"DufVideDansLaCouleur", DEV, ATOUTS_DEV, [](Entame &e) { e.vide(DUF, C); }, rien()},
        Cas{"DufVideMaisFortHuitAtouts", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.vide(DUF, C);
                e.m.mf = DEV;
                e.m.nbi[ATOUT][DEV] = 8;
            },
            fente(6)},
        Cas{"DufVideFortSeptAtoutsTropJoues", DEV, ATOUTS_DEV + de(C, {2}),
            [](Entame &e) {
                e.vide(DUF, C);
                e.m.mf = DEV;
                e.m.nbi[ATOUT][DEV] = 7;
                e.m.nombatou = 3;
            },
            rien()},
        Cas{"CouleurLongueOuverteParDum", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.m.ntour[C] = 4;
                e.m.nbch[C] = 3;
                e.m.ent[C] = DUM;
            },
            rien()},
        Cas{"CouleurVideDeLaDefenseAvecRoi", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.vide(DUF, K).vide(DUM, K);
                e.m.tot[K] = 13;
            },
            rien()},
        Cas{"CouleurVideDeLaDefenseSansHonneur", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.vide(DUF, K).vide(DUM, K);
                e.m.tot[K] = 13;
                e.m.maitre[K] = carte(K, 10);
            },
            fente(6)},
        // Strong defender without a row: its own void in the taker's only void suit.
        Cas{"FortSansCoeur", DEV, ATOUTS_DEV, [](Entame &e) { e.m.mf = DEV; }, rien()},
        // A partner with high trumps is needed.
        Cas{"DufAtoutsBas", DEV, ATOUTS_DEV,
            [](Entame &e) {
                e.m.max[DEV][DUF] = 14;
                e.m.max[DEV][DUM] = 14;
            },
            rien()},
        Cas{"DufAtoutsBasDumHaut", DEV, ATOUTS_DEV, [](Entame &e) { e.m.max[DEV][DUF] = 14; }, fente(6)},
        Cas{"DufAPisseBorne18", DUM, ATOUTS_DEV,
            [](Entame &e) {
                e.m.apissedu[DUF] = 5;
                e.m.max[DUM][DUF] = 18;
            },
            rien()}),
    nomDe);

}  // namespace
