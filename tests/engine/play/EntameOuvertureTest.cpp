// The defence's opening lead on replayed first tricks: the engine's defender leads trick 0 (or
// trick 1 after the taker's lead), and the opening lead plays or declines.
#include <gtest/gtest.h>

#include "Entame.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

struct CasOuverture {
    const char *nom;
    int moi;
    int contrat;
    std::vector<int> main;  // 18 cards
    std::vector<int> chien; // petite and garde
    int attendu;            // the card led, 99 when the opening lead declines
    bool sansForte = false; // the case sets no strong hand whatever the reading gives
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasOuverture &c, std::ostream *os) { *os << c.nom; }
std::string nomOuverture(const ::testing::TestParamInfo<CasOuverture> &info) { return info.param.nom; }

// The decision's own steps before the opening lead, without the optional leads of the chain.
int ouvre(Rejouee &r, int *mf = nullptr, bool sansForte = false)
{
    Moteur &e = r.rejoue();
    e.mainforte();
    if (sansForte) e.mf = 0;
    e.ordre();
    e.poub = AUCUNE;
    if (mf) *mf = e.mf;
    e.entame1();
    return e.poub;
}

class Ouverture : public ::testing::TestWithParam<CasOuverture> {};

TEST_P(Ouverture, LeadsOrDeclines)
{
    const CasOuverture &c = GetParam();
    Rejouee r(c.moi, PRN);
    r.contrat(c.contrat).premier(c.moi).main(c.main);
    if (!c.chien.empty()) r.chien(c.chien);
    int mf = 0;
    const int joue = ouvre(r, &mf, c.sansForte);
    ASSERT_NE(mf, c.moi) << "the cases are written for a defender who is not the strong hand";
    EXPECT_EQ(joue, c.attendu);
    if (joue != AUCUNE) {
        EXPECT_EQ(r->cx, joue);
        for (int k = 1; k <= 18; ++k) EXPECT_NE(r->az[c.moi][k], joue) << "the card leaves the hand";
    }
}

// Hands of 18 cards; the dog, where there is one, holds no trump, no king and 3 points (a
// knight), two hearts and four clubs, unless a case says otherwise.
const std::vector<int> CHIEN_PAUVRE = de(C, {8, 9}) + de(T, {8, 9, 10, CAV});

INSTANTIATE_TEST_SUITE_P(
    Cas, Ouverture,
    ::testing::Values(
        // Garde sans: the bottom of king-queen-knight-jack with few trumps, the king with more.
        CasOuverture{"SequenceBasPeuDAtouts", DUF, GARDE_SANS,
                     de(P, {5, VALET, CAV, DAME, ROI}) + std::vector<int>{3, 9} + de(C, {2, 3, 4, 5}) +
                         de(T, {2, 3, 4, 5}) + de(K, {2, 3, 4}),
                     {}, carte(P, VALET)},
        CasOuverture{"SequenceHautQuatreAtouts", DUF, GARDE_SANS,
                     de(P, {5, VALET, CAV, DAME, ROI}) + std::vector<int>{3, 9, 11, 12} + de(C, {2, 3, 4, 5}) +
                         de(T, {2, 3, 4}) + de(K, {2, 3}),
                     {}, carte(P, ROI)},
        // The Excuse counts with the trumps: Excuse and three trumps still leads the bottom.
        CasOuverture{"SequenceBasAvecExcuse", DUF, GARDE_SANS,
                     de(C, {4, DAME, ROI}) + std::vector<int>{0, 3, 9, 12} + de(P, {2, 3, 4, 5}) + de(T, {2, 3, 4, 5}) +
                         de(K, {2, 3, 4}),
                     {}, carte(C, DAME)},
        // Garde sans, short of trumps, no sequence: a small card of a five-card suit below the jack.
        CasOuverture{"PetiteDUneLongue", DUF, GARDE_SANS,
                     de(T, {2, 3, 7, 8, 10}) + std::vector<int>{5} + de(P, {1, 2, 3, VALET}) + de(C, {2, 3, 4, ROI}) +
                         de(K, {2, 3, 4, 5}),
                     {}, carte(T, 7)},
        // duf's small even trump in a garde: four trumps from the 17 up... and no Petit.
        CasOuverture{"AtoutPairDeDuf", DUF, GARDE,
                     std::vector<int>{4, 6, 9, 17, 20} + de(P, {1, 2, 3, 4}) + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3}) +
                         de(K, {1, 2}),
                     CHIEN_PAUVRE, 4},
        CasOuverture{"AtoutPairPasAvecLePetit", DUF, GARDE,
                     std::vector<int>{1, 6, 9, 17, 20} + de(P, {1, 2, 3, 4}) + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3}) +
                         de(K, {1, 2}),
                     CHIEN_PAUVRE, AUCUNE, true},
        // A single trump, the 4: led as duf's even trump.
        CasOuverture{"UnSeulAtoutQuatre", DUF, GARDE,
                     std::vector<int>{4} + de(P, {4, 8, DAME, ROI}) + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3, 4, 5}),
                     CHIEN_PAUVRE, 4},
        // One trump above the 8 and the Excuse: no even trump to lead; a four-card suit headed
        // by king-queen then gives duf its lowest card.
        CasOuverture{"UnAtoutEtExcuse", DUF, GARDE,
                     std::vector<int>{0, 12} + de(P, {4, 8, DAME, ROI}) + de(C, {1, 2, 3}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3, 4, 5}),
                     CHIEN_PAUVRE, carte(P, 4)},
        // King-queen of four cards, three trumps: dum leads the queen, duf the lowest card.
        CasOuverture{"RoiDameDum", DUM, GARDE,
                     de(P, {4, 8, DAME, ROI}) + std::vector<int>{5, 12, 16} + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3}),
                     CHIEN_PAUVRE, carte(P, DAME)},
        CasOuverture{"RoiDameDuf", DUF, GARDE,
                     de(P, {4, 8, DAME, ROI}) + std::vector<int>{5, 12, 16} + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3}),
                     CHIEN_PAUVRE, carte(P, 4)},
        // Queen-knight of four: dev leads its lowest pip, dum the knight.
        CasOuverture{"DameCavalierDev", DEV, GARDE,
                     de(P, {3, 5, CAV, DAME}) + std::vector<int>{5, 12, 16} + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3}),
                     CHIEN_PAUVRE, carte(P, 3)},
        CasOuverture{"DameCavalierDum", DUM, GARDE,
                     de(P, {3, 5, CAV, DAME}) + std::vector<int>{5, 12, 16} + de(C, {1, 2, 3, 4}) + de(T, {1, 2, 3, 4}) +
                         de(K, {1, 2, 3}),
                     CHIEN_PAUVRE, carte(P, CAV)},
        // dev, king-queen-jack of three: the top below the 10 is wanted and there is none, so
        // the opening lead declines although the short suit would have led.
        CasOuverture{"DevRoiDameValetDeclinee", DEV, GARDE,
                     de(P, {VALET, DAME, ROI}) + std::vector<int>{5, 12, 16} + de(K, {5, 9}) + de(C, {1, 2, 3, 4, 5}) +
                         de(T, {1, 2, 3, 4, 5}),
                     CHIEN_PAUVRE, AUCUNE},
        // The shortest suits: a doubleton 9-5 leads the 9; a singleton 5 leads nothing and the
        // next shortest suit is tried.
        CasOuverture{"DoubletonNeufCinq", DUM, GARDE,
                     de(K, {5, 9}) + std::vector<int>{5, 12, 16} + de(P, {1, 2, 3, 4, 6}) + de(C, {1, 2, 3, 4}) +
                         de(T, {1, 2, 3, 4}),
                     CHIEN_PAUVRE, carte(K, 9)},
        CasOuverture{"SingletonCinq", DUM, GARDE,
                     de(K, {5}) + de(P, {2, 8}) + std::vector<int>{5, 12, 16} + de(C, {1, 2, 3, 4, 5, 6}) +
                         de(T, {1, 2, 3, 4, 5, 6}),
                     CHIEN_PAUVRE, carte(P, 8)},
        // The Petit keeps the short suits for the general lead.
        CasOuverture{"PetitArreteLaPorte", DUM, GARDE,
                     de(K, {5, 9}) + std::vector<int>{1, 12, 16} + de(P, {1, 2, 3, 4, 6}) + de(C, {1, 2, 3, 4}) +
                         de(T, {1, 2, 3, 4}),
                     CHIEN_PAUVRE, AUCUNE},
        // A dog of two high trumps and 6 points closes the gate too.
        CasOuverture{"ChienRicheEnAtouts", DUM, GARDE,
                     de(K, {5, 9}) + std::vector<int>{5, 12, 16} + de(P, {1, 2, 3, 4, 6}) + de(C, {1, 2, 3, 4}) +
                         de(T, {1, 2, 3, 4}),
                     de(K, {8, 10, CAV}) + de(T, {CAV}) + std::vector<int>{18, 19}, AUCUNE},
        // Four trumps and the Excuse: the general opening lead is not for such a hand.
        CasOuverture{"TropDAtouts", DUM, GARDE,
                     de(P, {4, 8, DAME, ROI}) + std::vector<int>{0, 5, 12, 16} + de(C, {1, 2, 3, 4}) +
                         de(T, {1, 2, 3}) + de(K, {1, 2, 3}),
                     CHIEN_PAUVRE, AUCUNE}),
    nomOuverture);

}  // namespace
