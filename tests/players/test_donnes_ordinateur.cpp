// Whole deals where every seat is played by the classic computer player through the dispatcher,
// each judged afterwards by the referee: the bidding turn, the first lead and every lead after,
// every card held and legal, the discard and the call, handfuls and misères, the Excuse, the
// card points and the scores. The deals follow one another as at a table, so the dealer turns.

#include "ArbitreDonne.h"
#include "JoueursTest.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "players/Usimulation.h"

using namespace Uextensions;

namespace {

class DonnesOrdinateur : public JoueursTest, public ::testing::WithParamInterface<int> {};

TEST_P(DonnesOrdinateur, LArbitreValideChaqueDonneJusquAuScore)
{
    const int n = GetParam();
    // At five players the classic player alone plays every seat: it plays the whole share there.
    const std::uint32_t donnes = n == 5 ? 2000 : 1000;
    TRecitDonne recit;
    int prises = 0, gardesSans = 0, poignees = 0, miseres = 0, cartes = 0;
    std::array<int, 6> donneurs{};
    Uia::nombre = std::uint8_t(n);
    for (std::uint32_t graine = 1; graine <= donnes; ++graine) {
        Uoptions::MiseresAutorisees = graine % 2 == 0;
        FixeGraine(graine);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "seed " << graine << " state " << int(AttenteDe);
        if (Cmeneur == 0)
            continue; // thrown in: the next deal is already dealt
        const auto fautes = jugeDonne(recit, std::to_string(n) + " joueurs, graine " + std::to_string(graine));
        ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        ++prises;
        ++donneurs[std::size_t(encourp)];
        gardesSans += Cmax >= GardeSans;
        cartes += NbCartJeu() * n;
        for (int i = 1; i <= n; ++i) {
            poignees += !Uia::jou[i].poignee.empty();
            miseres += Uia::jou[i].mistete || Uia::jou[i].misatout;
        }
    }
    EXPECT_GT(prises, int(donnes) * 9 / 10);
    EXPECT_EQ(cartes, prises * (78 - NbCartChien()));
    // Every seat deals, and the players do take risks: big contracts, handfuls, misères.
    for (int i = 1; i <= n; ++i)
        EXPECT_GT(donneurs[std::size_t(i)], 0) << "dealer " << i;
    EXPECT_GT(gardesSans, 0);
    // With 24 cards a hand, a hand without trump or without honour hardly ever comes at three.
    if (n > 3) {
        EXPECT_GT(miseres, 0);
    }
    if (n == 5) {
        EXPECT_GT(poignees, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Joueurs, DonnesOrdinateur, ::testing::Values(3, 4, 5),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "joueurs"; });

} // namespace
