// The general lead's strong-hand branches, signalled suits and taker-void suits (phase G), and
// its general suit choice (phase H).
#include <gtest/gtest.h>

#include "Entame.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

const std::vector<int> ATOUTS = {4, 7};

// ---- Phase G ---------------------------------------------------------------------------------

class Branches : public ::testing::TestWithParam<Cas> {};

TEST_P(Branches, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    e.m.val3 = 3;
    e.m.val4 = 1;
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3Branches()), c.attendu);
}

// The engine is the strong hand; duf opened clubs twice, so the defence has led.
void fort(Entame &e)
{
    e.m.mf = e.m.jr;
    e.m.ent[T] = DUF;
    e.m.ntour[T] = 2;
    e.m.derdef = T;
}

// Hearts opened by `qui`, led once; the taker's last lead spades.
auto coeurOuvert(int qui)
{
    return [=](Entame &e) {
        e.m.ent[C] = qui;
        e.m.ntour[C] = 1;
        e.m.der_entame = P;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Branches,
    ::testing::Values(
        // Rule 1: an unopened long suit from its middle cards, before the defence leads.
        Cas{"LongueMilieu", DUM, de(C, {2, 7, 9, 10}) + ATOUTS, nullptr, fente(carte(C, 7))},
        Cas{"LonguePetites", DUM, de(C, {2, 3, 4, 5}) + ATOUTS, nullptr, rien()},
        Cas{"LongueApresDefense", DUM, de(C, {2, 7, 9, 10}) + ATOUTS, [](Entame &e) { e.m.derdef = P; }, rien()},
        // The strong hand's unopened suit: the bottom of a sequence, the master, a low card.
        Cas{"FortSequence", DEV, de(C, {ROI, DAME, CAV, VALET, 2}) + ATOUTS, fort, haute(carte(C, VALET))},
        Cas{"FortRoi", DEV, de(C, {ROI, 3, 8}) + ATOUTS, fort, fente(carte(C, ROI))},
        Cas{"FortDameSeule", DEV, de(C, {DAME, 3, 8}) + ATOUTS, fort, basse(carte(C, 3))},
        Cas{"FortPetites", DEV, de(C, {3, 8, 9}) + ATOUTS, fort, fente(carte(C, 8))},
        Cas{"FortCouleurDuPreneur", DEV, de(C, {3, 8, 9}) + ATOUTS,
            [](Entame &e) { fort(e), coeurOuvert(PRN)(e); }, rien()},
        // A suit dum opened: duf may lead its master there (rule 6), dev not (rule 9 leads low).
        Cas{"PartenaireMaitreDuf", DUF, de(C, {ROI, 4, 8}) + ATOUTS, coeurOuvert(DUM), haute(carte(C, ROI))},
        Cas{"PartenaireMaitreDev", DEV, de(C, {ROI, 4, 8}) + ATOUTS, coeurOuvert(DUM), basse(carte(C, 4))},
        // A partner's queen signal: the master, or with rienposer the lowest from 6..10.
        Cas{"DameAnnonceeMaitre", DUM, de(C, {ROI, 3, 8}) + ATOUTS,
            [](Entame &e) { coeurOuvert(DUF)(e), e.m.dameannoncee[C] = 1; }, haute(carte(C, ROI))},
        Cas{"DameAnnonceeRienPoser", DUM, de(C, {ROI, 3, 8}) + ATOUTS,
            [](Entame &e) { coeurOuvert(DUF)(e), e.m.dameannoncee[C] = 1, e.m.rienposer = 1; },
            fente(carte(C, 8))},
        // King and queen in a taker-void suit: nothing up to the jack; a range to the king leads
        // the queen when its condition holds.
        Cas{"VideRoiDame", DUM, de(C, {ROI, DAME}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { e.vide(PRN, C), e.m.ntour[C] = 1, e.m.ent[C] = PRN; }, fente(carte(C, DAME))},
        Cas{"VideRoiDameDeuxTours", DUM, de(C, {ROI, DAME}) + de(P, {3}) + ATOUTS,
            [](Entame &e) { e.vide(PRN, C), e.m.ntour[C] = 2, e.m.ent[C] = PRN; }, rien()}),
    nomDe);

// The suit leads run again once with lower thresholds when their last loop passed over all
// four suits; not a second time in the same pass through phase C.
TEST(Branches, TheSuitLeadsRestartOncePerPass)
{
    Entame e(DUM, de(C, {2, 3, 4, 5}) + ATOUTS);
    e.m.val3 = 3;
    e.m.val4 = 1;
    e.m.poub1 = 4;
    EXPECT_EQ(e.m.e3Branches(), Moteur::SUITE_PHASE_F);
    EXPECT_EQ(e.m.val3, 2);
    EXPECT_EQ(e.m.val4, 0);
    EXPECT_EQ(e.m.e3Branches(), Moteur::SUITE_RIEN);

    e.m.val3 = 3;
    e.m.poub1 = 3;  // the last loop did not run over all four suits
    EXPECT_EQ(e.m.e3Branches(), Moteur::SUITE_RIEN);
    EXPECT_EQ(e.m.val3, 3);
}

// From the suit leads on: two cards of every suit, two of each in the dog, nobody has led. The
// suit leads pass over everything twice, then the general suit choice leads the lowest spade.
TEST(Branches, TheChainRestartsTheSuitLeadsOnce)
{
    Entame e(DUM, de(P, {2, 3}) + de(C, {2, 3}) + de(T, {2, 3}) + de(K, {2, 3}) + ATOUTS);
    for (int s = 1; s <= 4; ++s) e.m.nbich[s] = e.m.nbch[s] = 2;
    e.m.val3 = 3;
    e.m.val4 = 1;
    e.m.e3Suite(Moteur::SUITE_PHASE_F);
    EXPECT_EQ(e.m.val3, 2);
    EXPECT_EQ(e.m.poub1, 4);
    EXPECT_EQ(e.m.cx, carte(P, 2));
}

// ---- Phase H ---------------------------------------------------------------------------------

class ChoixCouleur : public ::testing::TestWithParam<Cas> {};

TEST_P(ChoixCouleur, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    EXPECT_EQ(e.lit(e.m.e3ChoixCouleur()), c.attendu);
}

// Fifteen cards (trick 3): three hearts and twelve trumps.
std::vector<int> pli3(std::vector<int> coeurs)
{
    std::vector<int> v = coeurs;
    for (int a = 2; a <= 13; ++a) v.push_back(a);
    return v;
}

// Hearts opened by the taker, the suit of his last lead, the Petit played.
void coeurDuPreneur(Entame &e)
{
    e.joues({PETIT});
    e.m.ent[C] = PRN;
    e.m.ntour[C] = 1;
    e.m.der_entame = C;
}

std::vector<int> joues(int premier, int dernier)
{
    std::vector<int> v{EXCUSE};
    for (int a = premier; a <= dernier; ++a) v.push_back(a);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ChoixCouleur,
    ::testing::Values(
        // A king of three with cards from the 6: the master table leads it; with rienposer the
        // honour scan leads the lowest card instead.
        Cas{"TroisCartesRoi", DUF, pli3(de(C, {ROI, 6, 8})), nullptr, fente(carte(C, ROI))},
        Cas{"TroisCartesRoiRienPoser", DUF, pli3(de(C, {ROI, 6, 8})), [](Entame &e) { e.m.rienposer = 1; },
            basse(carte(C, 6))},
        // A doubleton queen is given up (the lowest card in the end); a doubleton jack is led.
        Cas{"DameSeconde", DUF, de(C, {DAME, 5}) + ATOUTS, nullptr, fente(carte(C, 5))},
        Cas{"ValetSecond", DUF, de(C, {VALET, 5}) + ATOUTS, nullptr, fente(carte(C, VALET))},
        Cas{"SequenceDameValet", DUF, de(C, {DAME, CAV, VALET, 2}) + ATOUTS, nullptr, haute(carte(C, VALET))},
        // The Excuse from dum without the Petit, never from dev.
        Cas{"ExcuseDum", DUM, std::vector<int>{0, 5, 9} + de(C, {2}),
            [](Entame &e) { e.m.ent[C] = PRN, e.m.ntour[C] = 1; }, fente(0)},
        Cas{"ExcuseDev", DEV, std::vector<int>{0, 5, 9} + de(C, {2}),
            [](Entame &e) { e.m.ent[C] = PRN, e.m.ntour[C] = 1; }, basse(carte(C, 2))},
        // The only side suit beside trumps, with nearly only trumps out: its highest card, never
        // the master; without that count, the second-card step of the taker's suits.
        Cas{"SeuleCouleur", DUM, de(C, {2, 9}) + ATOUTS, [](Entame &e) { coeurDuPreneur(e), e.m.fer[DUM] = 1; },
            fente(carte(C, 9))},
        Cas{"SeuleCouleurSansFer", DUM, de(C, {2, 9}) + ATOUTS, coeurDuPreneur, fente(carte(C, 2))},
        // A short trump lead: two trumps with seven out, not with six.
        Cas{"AtoutCourtSept", DUM, std::vector<int>{15, 17}, [](Entame &e) { e.joues(joues(1, 12)); },
            basse(15)},
        Cas{"AtoutCourtMaitre", DUM, std::vector<int>{15, 21}, [](Entame &e) { e.joues(joues(1, 12)); },
            haute(21)},
        Cas{"AtoutCourtSix", DUM, std::vector<int>{15, 17}, [](Entame &e) { e.joues(joues(1, 13)); }, rien()}),
    nomDe);

}  // namespace
