// The general lead's suit leads: the taker's void suits, the strong hand's suits and the suit
// marks; the forcing and honour leads; the returns to opened suits, the Excuse leads and the
// long unopened suits; the openings weighed by the dog.
#include <gtest/gtest.h>

#include "Entame.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

const std::vector<int> ATOUTS = {4, 7};

// ---- Taker-void suits, the strong hand's suits ----------------------------------------------

class VidesPreneur : public ::testing::TestWithParam<Cas> {};

TEST_P(VidesPreneur, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3VidesPreneur()), c.attendu);
}

// Hearts led once by the taker, who is void in them now.
void coeurUneFois(Entame &e)
{
    e.m.ent[C] = PRN;
    e.m.ntour[C] = 1;
    e.vide(PRN, C);
}

// The engine is the strong defender; the taker is void in clubs (never led).
void fortTrefle(Entame &e)
{
    e.m.mf = e.m.jr;
    e.vide(PRN, T);
    e.m.der_entame = P;
}

// The strong dev's hearts, its own last lead.
void fortRelance(Entame &e)
{
    e.m.mf = DEV;
    e.m.derdev = C;
    e.m.ent[C] = DEV;
    e.m.dernier_ajouer[C] = DEV;
    e.m.ntour[C] = 2;
}

const std::vector<int> LONGUE_TREFLE = de(T, {2, 3, 4, 6, 9}) + de(C, {2, DAME, ROI}) + ATOUTS;

INSTANTIATE_TEST_SUITE_P(
    Cas, VidesPreneur,
    ::testing::Values(
        // Rules 1 to 5: a once-led suit the taker is void in, lowest card up to the jack.
        Cas{"UneFoisDuf", DUF, de(C, {CAV, 3, 7}) + ATOUTS, coeurUneFois, fente(carte(C, 3))},
        Cas{"DeuxFoisRien", DUF, de(C, {CAV, 3, 7}) + ATOUTS, [](Entame &e) { coeurUneFois(e), e.m.ntour[C] = 2; },
            rien()},
        Cas{"UneFoisLongueDum", DUM, de(C, {2, 3, 4, 5}) + ATOUTS, coeurUneFois, fente(carte(C, 2))},
        Cas{"UneFoisCourteDum", DUM, de(C, {2, 3, 4}) + ATOUTS, coeurUneFois, rien()},
        // Only honours above the jack: rule 5 alone leads them, after the taker's trump lead.
        Cas{"HonneursApresAtout", DUF, de(C, {CAV, DAME, ROI}) + ATOUTS,
            [](Entame &e) { coeurUneFois(e), e.m.der_entame = ATOUT; }, fente(carte(C, CAV))},
        Cas{"HonneursSansAtout", DUF, de(C, {CAV, DAME, ROI}) + ATOUTS, coeurUneFois, rien()},
        // Rule 6: the strong hand's taker-void suit after his trump lead; otherwise rule 8 sends
        // the longest suit, which the taker is void in, to rule 12 (its 6..jack).
        Cas{"FortVideApresAtout", DUF, de(T, {2, 4, 6, 9}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { fortTrefle(e), e.m.der_entame = ATOUT; }, fente(carte(T, 2))},
        Cas{"FortVideVersLongue", DUF, de(T, {2, 4, 6, 9}) + de(P, {3}) + ATOUTS, fortTrefle, fente(carte(T, 6))},
        // Rule 8 skips rule 11, which leads the king of king-queen when the taker holds clubs.
        Cas{"FortSansVideRoiDame", DEV, LONGUE_TREFLE, [](Entame &e) { e.m.mf = DEV, e.m.der_entame = P; },
            haute(carte(C, ROI))},
        Cas{"FortVideSauteRoiDame", DEV, LONGUE_TREFLE, [](Entame &e) { fortTrefle(e); }, fente(carte(T, 6))},
        // Rule 7: the second-highest card of a suit led twice; led once, its lowest card.
        Cas{"RelanceSecondeCarte", DEV, de(C, {3, 8, 10}) + de(P, {2}) + ATOUTS, fortRelance, fente(carte(C, 8))},
        Cas{"RelanceUnTour", DEV, de(C, {3, 8, 10}) + de(P, {2}) + ATOUTS,
            [](Entame &e) { fortRelance(e), e.m.ntour[C] = 1; }, basse(carte(C, 3))},
        Cas{"RelanceMaitre", DEV, de(C, {3, 8, ROI}) + de(P, {2}) + ATOUTS, fortRelance, haute(carte(C, ROI))},
        // From trick 15 on the strong hand's rules are left.
        Cas{"FortFinDePartie", DEV, de(C, {3, 10}) + std::vector<int>{4}, fortRelance, rien()}),
    nomDe);

// ---- The barred suit and the singleton marks ------------------------------------------------

struct CasMarque {
    const char *nom;
    int rang;        // dum's single heart
    int tours;       // times hearts were led
    bool partenaire; // dev known void in hearts
    std::vector<int> joues;
    int contrat;
    int marque;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasMarque &c, std::ostream *os) { *os << c.nom; }

class Marques : public ::testing::TestWithParam<CasMarque> {};

TEST_P(Marques, OfASingleton)
{
    const CasMarque &c = GetParam();
    Entame e(DUM, de(C, {c.rang}) + de(P, {5}) + ATOUTS, c.contrat);
    e.joues(c.joues);
    e.m.ntour[C] = c.tours;
    e.m.ent[C] = PRN;
    e.vide(PRN, C);
    if (c.partenaire) e.vide(DEV, C);
    EXPECT_EQ(e.lit(e.m.e3VidesPreneur()), rien());
    EXPECT_EQ(e.m.pointpendu[C], c.marque);
    EXPECT_EQ(e.m.pointpendu[P], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Marques,
    ::testing::Values(CasMarque{"RoiTroisToursLibres", ROI, 3, false, {}, GARDE, 3},
                      CasMarque{"RoiTroisToursPartenaireVide", ROI, 3, true, {}, GARDE, 2},
                      CasMarque{"RoiDeuxTours", ROI, 2, false, {}, GARDE, 2},
                      CasMarque{"RoiUnTour", ROI, 1, false, {}, GARDE, 0},
                      CasMarque{"RoiDameTombee", ROI, 3, false, {carte(C, DAME)}, GARDE, 1},
                      CasMarque{"CavalierDeuxToursLibres", CAV, 2, false, {}, GARDE, 3},
                      CasMarque{"CavalierDeuxToursPartenaireVide", CAV, 2, true, {}, GARDE, 0},
                      CasMarque{"PetiteDeuxTours", 5, 2, false, {}, GARDE, 1},
                      CasMarque{"DameRoiTombe", DAME, 3, false, {carte(C, ROI)}, GARDE, 0},
                      CasMarque{"Valet", VALET, 3, false, {}, GARDE, 0},
                      CasMarque{"GardeSans", ROI, 3, false, {}, GARDE_SANS, 0}),
    [](const ::testing::TestParamInfo<CasMarque> &i) { return std::string(i.param.nom); });

TEST(Interdite, TheHighestQualifyingSuitIsBarredUnlessStrong)
{
    // The taker and both of dum's partners void in hearts and diamonds.
    auto pose = [](Entame &e) {
        for (int s : {C, K}) e.vide(PRN, s).vide(DUF, s).vide(DEV, s);
    };
    Entame e(DUM, de(C, {2}) + de(K, {3}) + de(P, {5}) + ATOUTS);
    pose(e);
    EXPECT_EQ(e.lit(e.m.e3VidesPreneur()), rien());
    EXPECT_EQ(e.m.coul_interdite, K);

    // Led three times with one partner void is enough; led three times with none is not.
    Entame t(DUM, de(C, {2}) + de(P, {5}) + ATOUTS);
    t.vide(PRN, C).vide(DEV, C);
    t.m.ntour[C] = 3;
    t.m.ent[C] = PRN;
    t.m.e3VidesPreneur();
    EXPECT_EQ(t.m.coul_interdite, C);
    t.m.cpe[DUM][DEV][C] = 0;
    t.m.e3VidesPreneur();
    EXPECT_EQ(t.m.coul_interdite, AUCUNE);

    Entame f(DUM, de(C, {2}) + de(K, {3}) + de(P, {5}) + ATOUTS);
    pose(f);
    f.m.mf = DUM;
    f.m.pli = 15;  // the strong hand's own rules are past
    f.m.e3VidesPreneur();
    EXPECT_EQ(f.m.coul_interdite, AUCUNE);
}

// ---- Forcing leads and honour leads -----------------------------------------------------------

class Forcages : public ::testing::TestWithParam<Cas> {};

TEST_P(Forcages, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    e.m.coul_interdite = AUCUNE;
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3Forcages()), c.attendu);
}

// The taker void in hearts, which he led `tours` times, their mark `marque`.
auto forcage(int tours, int marque)
{
    return [=](Entame &e) {
        e.m.ent[C] = PRN;
        e.m.ntour[C] = tours;
        e.m.pointpendu[C] = marque;
        e.vide(PRN, C);
    };
}

// The defence's trump lead, the Petit gone, hearts barred: only the last forcing rules apply.
auto apresAtout(int marque)
{
    return [=](Entame &e) {
        forcage(2, marque)(e);
        e.m.coul_interdite = C;
        e.m.derdef = ATOUT;
        e.m.mtrini = DUF;
        e.m.bp = 1;
    };
}

// Spades and clubs opened by the taker once each, duf's honour signal in hearts.
void signalDuf(Entame &e)
{
    e.m.ent[P] = e.m.ent[T] = PRN;
    e.m.ntour[P] = e.m.ntour[T] = 1;
    e.m.hon_annonce[C] = DUF;
}

const std::vector<int> ROI_DAME_LONG = de(C, {ROI, DAME, 2, 5, 9}) + ATOUTS;

INSTANTIATE_TEST_SUITE_P(
    Cas, Forcages,
    ::testing::Values(
        // Rule 4: a suit led at most once whatever its mark; led more, a mark of at most 2.
        Cas{"VideUneFoisMarqueHaute", DUM, de(C, {2, 9}) + de(P, {3}) + ATOUTS, forcage(1, 3), fente(carte(C, 2))},
        Cas{"VideTroisFoisMarque2", DUM, de(C, {2, 9}) + de(P, {3}) + ATOUTS, forcage(3, 2), fente(carte(C, 2))},
        Cas{"VideTroisFoisMarque3", DUM, de(C, {2, 9}) + de(P, {3}) + ATOUTS, forcage(3, 3), rien()},
        // Rule 2: the top of an unopened sequence, at the king for the strong hand; in a garde
        // sans only rule 21 leads it, at the jack.
        Cas{"SequenceValet", DUM, de(P, {ROI, DAME, CAV, VALET, 3}) + ATOUTS, nullptr, haute(carte(P, VALET))},
        Cas{"SequenceForteRoi", DUM, de(P, {ROI, DAME, CAV, VALET, 3}) + ATOUTS, [](Entame &e) { e.m.mf = DUM; },
            haute(carte(P, ROI))},
        Cas{"SequenceForteGardeSans", DUM, de(P, {ROI, DAME, CAV, VALET, 3}) + ATOUTS,
            [](Entame &e) { e.m.mf = DUM, e.m.cp = GARDE_SANS; }, haute(carte(P, VALET))},
        // Rule 2's king-queen: duf long and first to lead leads low, else the queen.
        Cas{"RoiDameDufLong", DUF, ROI_DAME_LONG, nullptr, fente(carte(C, 2))},
        Cas{"RoiDameDumDame", DUM, ROI_DAME_LONG, nullptr, haute(carte(C, DAME))},
        Cas{"RoiDameDufApresDefense", DUF, ROI_DAME_LONG, [](Entame &e) { e.m.derdef = P; },
            haute(carte(C, DAME))},
        // Rule 3 (dev) under a bare king leads from 6..jack; dum gets rule 28's lowest card.
        Cas{"DevSousRoi", DEV, de(C, {ROI, 2, 7, 9}) + ATOUTS, nullptr, fente(carte(C, 7))},
        Cas{"DumSousRoi", DUM, de(C, {ROI, 2, 7, 9}) + ATOUTS, nullptr, basse(carte(C, 2))},
        // Rules 24 to 26 after the defence's trump lead: 24 ignores the mark, 25 and 26 do not.
        Cas{"ApresAtoutPetite", DUM, de(C, {2, VALET}) + de(P, {3}) + ATOUTS, apresAtout(3), fente(carte(C, 2))},
        Cas{"ApresAtoutValet", DUM, de(C, {VALET, DAME}) + de(P, {3}) + ATOUTS, apresAtout(2),
            fente(carte(C, VALET))},
        Cas{"ApresAtoutMarque3", DUM, de(C, {VALET, DAME}) + de(P, {3}) + ATOUTS, apresAtout(3), rien()},
        Cas{"ApresAtoutImpair", DUM, de(C, {2, VALET}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { apresAtout(2)(e), e.m.impair = 1; }, rien()},
        // Rule 29: a partner's honour signal, once the king of the suit has fallen.
        Cas{"SignalRoiTombe", DUM, de(C, {2, 7}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { e.joues({carte(C, ROI)}), signalDuf(e); }, basse(carte(C, 2))},
        Cas{"SignalRoiDameDehors", DUM, de(C, {2, 7}) + de(P, {3}) + ATOUTS, signalDuf, rien()},
        Cas{"SignalPropre", DUM, de(C, {2, 7}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { e.joues({carte(C, ROI)}), signalDuf(e), e.m.hon_annonce[C] = DUM; }, rien()}),
    nomDe);

// ---- Returns, Excuse leads, long unopened suits -------------------------------------------------

class Retours : public ::testing::TestWithParam<Cas> {};

TEST_P(Retours, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    e.m.coul_interdite = AUCUNE;
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3Retours()), c.attendu);
}

// dum opened hearts with an honour signal; duf leads after dum's trick.
void retourDum(Entame &e)
{
    e.m.derdef = C;
    e.m.mtrini = DUM;
    e.m.ent[C] = DUM;
    e.m.hon_annonce[C] = DUM;
    e.m.ntour[C] = 1;
}
// Hearts fourth in length: spades and clubs hold five small cards each.
const std::vector<int> RETOUR = de(C, {2, 5, 8, 10}) + de(P, {1, 2, 3, 4, 5}) + de(T, {1, 2, 3, 4, 5}) + ATOUTS;

// The taker void in hearts, which dum can follow; he has ruffed two suits.
void excuseCoeur(Entame &e)
{
    e.vide(PRN, C);
    e.m.nbcoupe[e.m.jr] = 2;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Retours,
    ::testing::Values(
        // duf returns dum's suit; as the strong hand only in a long suit or its own last lead.
        Cas{"RetourDuf", DUF, RETOUR, retourDum, basse(carte(C, 2))},
        Cas{"RetourDufFortCourte", DUF, RETOUR, [](Entame &e) { retourDum(e), e.m.mf = DUF; }, rien()},
        Cas{"RetourDufFortSaCouleur", DUF, RETOUR, [](Entame &e) { retourDum(e), e.m.mf = DUF, e.m.derduf = C; },
            basse(carte(C, 2))},
        // The second form needs only two cards, but rienposer 0.
        Cas{"RetourDufCourt", DUF, de(C, {2, 8}) + de(P, {3}) + ATOUTS, retourDum, basse(carte(C, 2))},
        Cas{"RetourDufCourtRienPoser", DUF, de(C, {2, 8}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { retourDum(e), e.m.rienposer = 1; }, rien()},
        // The Excuse into the taker's void, held without the Petit, dum able to follow.
        Cas{"ExcuseDuf", DUF, std::vector<int>{0, 5, 9} + de(P, {3}), excuseCoeur, fente(0)},
        Cas{"ExcuseAvecPetit", DUF, std::vector<int>{0, 1, 9} + de(P, {3}), excuseCoeur, rien()},
        Cas{"ExcuseDumVide", DUF, std::vector<int>{0, 5, 9} + de(P, {3}),
            [](Entame &e) { excuseCoeur(e), e.vide(DUM, C); }, rien()},
        // A long unopened suit with king-queen: dev plays under the queen, others the queen
        // unless rienposer holds.
        Cas{"LongueRoiDameDev", DEV, ROI_DAME_LONG, nullptr, haute(carte(C, 9))},
        Cas{"LongueRoiDameDum", DUM, ROI_DAME_LONG, nullptr, haute(carte(C, DAME))},
        Cas{"LongueRoiDameRienPoser", DUM, ROI_DAME_LONG, [](Entame &e) { e.m.rienposer = 1; }, haute(carte(C, 9))},
        // A long suit with neither king nor queen: 6..jack when it holds the knight or the jack.
        Cas{"LongueCavalier", DUM, de(C, {2, 4, 5, 6, CAV}) + ATOUTS, nullptr, fente(carte(C, 6))},
        Cas{"LongueCavalierSeul", DUM, de(C, {2, 3, 4, 5, CAV}) + ATOUTS, nullptr, rien()}),
    nomDe);

// ---- Openings weighed by the dog ---------------------------------------------------------------

class Ouvertures : public ::testing::TestWithParam<Cas> {};

TEST_P(Ouvertures, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    e.m.val3 = 3;
    e.m.val4 = 1;
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3Ouvertures()), c.attendu);
}

// Spades opened by `qui`, the defence having led.
auto piques(int qui)
{
    return [=](Entame &e) {
        e.m.ent[P] = qui;
        e.m.ntour[P] = 1;
        e.m.derdef = P;
    };
}

const std::vector<int> SOUS_ROI = de(C, {ROI, 2, 3, 8}) + de(P, {4}) + ATOUTS;
const std::vector<int> TROIS_COEURS = de(C, {2, 3, 9}) + de(P, {4}) + ATOUTS;

INSTANTIATE_TEST_SUITE_P(
    Cas, Ouvertures,
    ::testing::Values(
        // Rule 1: an unopened suit under a bare king: dev leads from 6..jack, dum its lowest.
        Cas{"SousRoiDev", DEV, SOUS_ROI, nullptr, fente(carte(C, 8))},
        Cas{"SousRoiDum", DUM, SOUS_ROI, nullptr, basse(carte(C, 2))},
        Cas{"SousRoiOuverte", DUM, SOUS_ROI, [](Entame &e) { e.m.ent[C] = DUF, e.m.ntour[C] = 1; }, rien()},
        // Rule 2 with three hearts: first pass only once the engine has opened a suit itself;
        // after the restart's thresholds, whoever opened.
        Cas{"LongueurOuvertParMoi", DUM, TROIS_COEURS, piques(DUM), fente(carte(C, 9))},
        Cas{"LongueurOuvertParDuf", DUM, TROIS_COEURS, piques(DUF), rien()},
        Cas{"LongueurApresRelance", DUM, TROIS_COEURS, [](Entame &e) { piques(DUF)(e), e.m.val3 = 2, e.m.val4 = 0; },
            fente(carte(C, 9))},
        Cas{"LongueurApresCoupe", DUM, TROIS_COEURS,
            [](Entame &e) { piques(DUM)(e), e.m.nbcoupe[DUM] = 1; }, rien()}),
    nomDe);

// Rule 2 counts the suits it passes over, held or not, for the restart that follows.
TEST(Ouvertures, PassedOverSuitsAreCounted)
{
    Entame e(DUM, TROIS_COEURS);
    e.m.val3 = 3;
    e.m.val4 = 1;
    piques(DUF)(e);
    EXPECT_EQ(e.lit(e.m.e3Ouvertures()), rien());
    EXPECT_EQ(e.m.poub1, 4);

    // When rule 2 does not run, poub1 is rule 1's count of unopened suits rich in the dog.
    Entame c(DUM, TROIS_COEURS);
    piques(DUF)(c);
    c.m.nbcoupe[DUM] = 1;
    c.m.nbich[K] = 3;
    EXPECT_EQ(c.lit(c.m.e3Ouvertures()), rien());
    EXPECT_EQ(c.m.poub1, 1);
}

// The suit leads run in the chain: dev's king-queen under the queen, played at once.
TEST(Couleurs, TheChainReachesTheSuitLeads)
{
    Entame e(DEV, ROI_DAME_LONG);
    EXPECT_EQ(e.joue(), carte(C, 9));
    EXPECT_EQ(e.m.az[DEV][5], AUCUNE);
}

}  // namespace
