// The signalling player's bid reckoning, boldness, slam test, tournament over-bid test and
// discard.

#include "SignalisationTest.h"

#include "game/UextensionsMode.h"
#include "players/Ualtern.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace joueurs;

namespace {

// 21, Excuse, trumps 2..8, roi and five small hearts, roi and two small spades: 60 points at four.
TEnsCartes mainExemple()
{
    return ens({A(21), Excuse, A(2), A(3), A(4), A(5), A(6), A(7), A(8), C(0, 14), C(0, 1), C(0, 2), C(0, 3),
                C(0, 4), C(0, 5), C(1, 14), C(1, 1), C(1, 2)});
}

// 21, Excuse and three low trumps, thirteen small cards, one of them a singleton club: 25 points.
TEnsCartes main25()
{
    return ens({A(21), Excuse, A(2), A(3), A(4), C(0, 1), C(0, 2), C(0, 3), C(0, 4), C(1, 1), C(1, 2), C(1, 3),
                C(1, 4), C(2, 1), C(2, 2), C(2, 3), C(2, 4), C(3, 1)});
}

// The same with rois in hearts and spades, dames in diamonds and clubs: 45 points.
TEnsCartes main45()
{
    return ens({A(21), Excuse, A(2), A(3), A(4), C(0, 1), C(0, 2), C(0, 3), C(0, 14), C(1, 1), C(1, 2), C(1, 3),
                C(1, 14), C(2, 1), C(2, 2), C(2, 3), C(2, 13), C(3, 13)});
}

// Three players: Petit, 21, Excuse and trumps 2..6 (eight cards) over sixteen small cards.
TEnsCartes main3(int atouts)
{
    TEnsCartes m = ens({Petit, A(21), Excuse});
    for (int t = 2; t < 2 + atouts - 3; ++t)
        m.add(A(t));
    int n = m.count();
    for (int r = 1; r <= 10 && n < 24; ++r)
        for (int s = 0; s <= 3 && n < 24; ++s) {
            m.add(C(s, r));
            ++n;
        }
    return m;
}

struct CasEnchere {
    const char *nom;
    int joueurs;
    TEnsCartes main;
    int temerite;
    int meilleur;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasEnchere &c, std::ostream *os) { *os << c.nom; }

class Encheres : public JoueursTest, public ::testing::WithParamInterface<CasEnchere> {};

TEST_P(Encheres, SelonLesPointsEtLaTemerite)
{
    const CasEnchere &c = GetParam();
    Uia::nombre = std::uint8_t(c.joueurs);
    donneMain(2, c.main);
    Ualtern::temerite[2] = std::int8_t(c.temerite);
    EXPECT_EQ(Ualtern::evalue(2, std::uint8_t(c.meilleur)), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Encheres,
    ::testing::Values(
        // 60 points with a void: a garde sans, not a garde contre.
        CasEnchere{"exemple", 4, mainExemple(), 0, 0, GardeSans},
        CasEnchere{"exemple_battu", 4, mainExemple(), 0, GardeSans, Passe},
        CasEnchere{"exemple_timide", 4, mainExemple(), -10, 0, Garde},
        CasEnchere{"exemple_hardi", 4, mainExemple(), 10, 0, GardeContre},
        CasEnchere{"petite_des_25_si_hardi", 4, main25(), 10, 0, Petite},
        CasEnchere{"pas_a_25_sinon", 4, main25(), 9, 0, Passe},
        CasEnchere{"petite_des_45_si_timide", 4, main45(), -10, 0, Petite},
        CasEnchere{"pas_a_25_si_timide", 4, main25(), -10, 0, Passe},
        // Three players: the trump term starts at eight cards, with twelve points at once.
        CasEnchere{"trois_huit_atouts", 3, main3(8), 0, 0, Garde},
        CasEnchere{"trois_sept_atouts", 3, main3(7), 0, 0, Passe}),
    [](const auto &info) { return std::string(info.param.nom); });

struct CasGain {
    int perdues, gagnees, temerite;
    bool humain, fait;
    int attendu;
};

// Printed by its fields: GoogleTest's byte dump would read the padding after the flags.
void PrintTo(const CasGain &c, std::ostream *os)
{
    *os << c.perdues << '/' << c.gagnees << " temerite " << c.temerite << (c.humain ? " humain" : "")
        << (c.fait ? " fait" : "") << " -> " << c.attendu;
}

class Gains : public JoueursTest, public ::testing::WithParamInterface<CasGain> {};

TEST_P(Gains, AjusteLaTemerite)
{
    const CasGain &c = GetParam();
    Ualtern::resultats[3] = {c.perdues, c.gagnees};
    Ualtern::temerite[3] = std::int8_t(c.temerite);
    Uia::jou[3].humain = c.humain;
    Ualtern::gain(3, c.fait);
    EXPECT_EQ(Ualtern::temerite[3], c.attendu);
    EXPECT_EQ(Ualtern::resultats[3][c.fait ? 1 : 0], (c.fait ? c.gagnees : c.perdues) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, Gains,
                         ::testing::Values(CasGain{0, 0, 0, false, false, -6},   // -1, then fewer wins than losses
                                           CasGain{0, 0, 0, false, true, 6},     // +1, then wins above three times the losses
                                           CasGain{1, 2, 0, false, true, 1},     // neither correction
                                           CasGain{0, 3, 8, false, true, 10},    // bounded
                                           CasGain{5, 0, -8, false, false, -10}, // bounded
                                           CasGain{5, 0, -8, true, false, 10}), // a person is always bold
                         [](const ::testing::TestParamInfo<CasGain> &i) {
                             const CasGain &c = i.param;
                             const std::string t = c.temerite < 0 ? "moins" + std::to_string(-c.temerite)
                                                                  : std::to_string(c.temerite);
                             return "perdues" + std::to_string(c.perdues) + "_gagnees" + std::to_string(c.gagnees)
                                    + "_temerite" + t + (c.humain ? "_humain" : "") + (c.fait ? "_fait" : "_chute");
                         });

TEST_F(JoueursTest, SurcontratCompteLesAtoutsEtLesDamesPasLesRois)
{
    Uia::nombre = 4;
    Uia::entame = 0;
    // Three oudlers need 11: the 21 and the trumps 15..18 give 10, four rois nothing.
    TEnsCartes m = ens({Petit, A(21), Excuse, A(15), A(16), A(17), A(18), Roi(0), Roi(1), Roi(2), Roi(3),
                        C(0, 1), C(0, 2), C(1, 1), C(1, 2), C(2, 1), C(2, 2), C(3, 1)});
    donneMain(1, m);
    EXPECT_FALSE(Ualtern::surcontratpossible(1));
    // A dame adds 2.
    m.remove(C(3, 1));
    m.add(Dame(3));
    donneMain(1, m);
    EXPECT_TRUE(Ualtern::surcontratpossible(1));
    // The seat that led the last trick gets 2 as well.
    m.remove(Dame(3));
    m.add(C(3, 1));
    donneMain(1, m);
    Uia::entame = 1;
    EXPECT_TRUE(Ualtern::surcontratpossible(1));
}

TEST_F(JoueursTest, ChelemQuandRienNePeutBattreLaMain)
{
    Uia::nombre = 4;
    TEnsCartes m = ens({Excuse});
    for (int t = 5; t <= 21; ++t)
        m.add(A(t));
    donneMain(1, m);
    Ualtern::chelempossible(1);
    EXPECT_TRUE(Uia::jou[1].chelem);

    m.remove(Excuse);
    m.add(C(0, 1));
    donneMain(2, m);
    Ualtern::chelempossible(2);
    EXPECT_FALSE(Uia::jou[2].chelem);
}

TEST_F(JoueursTest, LaDonneEstAccepteeQuandUnSiegeEnchérirait)
{
    Uia::nombre = 4;
    const TEnsCartes faible = ens({A(2), A(3), C(0, 1), C(0, 2), C(0, 3), C(0, 4), C(1, 1), C(1, 2), C(1, 3),
                                   C(1, 4), C(2, 1), C(2, 2), C(2, 3), C(2, 4), C(3, 1), C(3, 2), C(3, 3), C(3, 4)});
    for (std::uint8_t s = 1; s <= 4; ++s)
        donneMain(s, faible);
    EXPECT_FALSE(Ualtern::test());
    // Bold by 5 for the test: 25 points with boldness 5 + 5 bid a petite.
    donneMain(3, main25());
    Ualtern::temerite[3] = 5;
    EXPECT_TRUE(Ualtern::test());
    EXPECT_EQ(Ualtern::temerite[3], 5);
    // A deferred tournament plays every deal.
    donneMain(3, faible);
    Uextensions::ModeDonne.isdiffere = true;
    EXPECT_TRUE(Ualtern::test());
}

// Discards of random hands: six cards out of hand and dog, never a roi nor an oudler.
TEST_F(JoueursTest, EcartValideSurDesMainsAuHasard)
{
    std::mt19937 gen(7);
    for (int joueurs : {3, 4}) {
        Uia::nombre = std::uint8_t(joueurs);
        const int taille = 72 / joueurs + 6;
        for (int essai = 0; essai < 400; ++essai) {
            std::vector<int> paquet(78);
            std::iota(paquet.begin(), paquet.end(), 1);
            std::shuffle(paquet.begin(), paquet.end(), gen);
            TEnsCartes m;
            for (int i = 0; i < taille; ++i)
                m.add(paquet[std::size_t(i)]);
            donneMain(1, m);
            Uia::chien.clear();
            Ualtern::faitecart(1);
            SCOPED_TRACE(essai);
            ASSERT_EQ(Uia::chien.count(), 6);
            EXPECT_EQ(Uia::jou[1].jeu | Uia::chien, m);
            EXPECT_TRUE((Uia::jou[1].jeu & Uia::chien).empty());
            for (int s = 0; s <= 3; ++s)
                EXPECT_FALSE(Uia::chien.has(Roi(s)));
            EXPECT_FALSE(Uia::chien.has(Petit));
            EXPECT_FALSE(Uia::chien.has(VingtEtUn));
            EXPECT_FALSE(Uia::chien.has(Excuse));
            // Trumps go only when nothing plain is left to spare.
            bool atout = false, simpleGarde = false;
            Uia::chien.pourChaque([&](Tcarte c) { atout = atout || c > 56; });
            Uia::jou[1].jeu.pourChaque([&](Tcarte c) { simpleGarde = simpleGarde || (c <= 56 && (c - 1) % 14 != 13); });
            EXPECT_FALSE(atout && simpleGarde);
        }
    }
}

TEST_F(JoueursTest, EcartChoisitLaCoupeDejaFaiteEtPasseALaSuivante)
{
    Uia::nombre = 4;
    // Nine low trumps, hearts roi and six small, spades roi and five small, diamonds 2 and 3, no club.
    TEnsCartes m = ens({Roi(0), C(0, 1), C(0, 2), C(0, 3), C(0, 4), C(0, 5), C(0, 6), Roi(1), C(1, 1), C(1, 2),
                        C(1, 3), C(1, 4), C(1, 5), C(2, 2), C(2, 3)});
    for (int t = 2; t <= 10; ++t)
        m.add(A(t));
    donneMain(1, m);
    Ualtern::faitecart(1);
    // The void in clubs counts as made: with eight trumps or more the diamonds go as a second
    // void, then the short spades from the bottom, the 4 giving way to the 5.
    EXPECT_EQ(Uia::chien, ens({C(2, 2), C(2, 3), C(1, 1), C(1, 2), C(1, 3), C(1, 5)}));
}

TEST_F(JoueursTest, EcartReduitUneCouleurCourteASonRoi)
{
    Uia::nombre = 4;
    // Five trumps without the Petit: no void first. Diamonds roi, cavalier and 4 is the short suit
    // with its roi.
    TEnsCartes m = ens({A(2), A(3), A(4), A(5), A(6), Roi(2), C(2, 12), C(2, 4), C(0, 1), C(0, 2), C(0, 3),
                        C(0, 4), C(0, 5), C(0, 6), C(0, 7), C(1, 1), C(1, 2), C(1, 3), C(1, 4), C(1, 5), C(3, 1),
                        C(3, 2), C(3, 3), C(3, 4)});
    donneMain(1, m);
    Ualtern::faitecart(1);
    EXPECT_TRUE(Uia::chien.has(C(2, 12)));
    EXPECT_TRUE(Uia::chien.has(C(2, 4)));
    EXPECT_TRUE(Uia::jou[1].jeu.has(Roi(2)));
    EXPECT_EQ(Uia::chien.count(), 6);
}

} // namespace
