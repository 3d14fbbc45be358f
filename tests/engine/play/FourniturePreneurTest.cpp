// A defender following the side suit the taker led (fourniture3), on replayed situations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int VALET = 11, CAVALIER = 12, DAME = 13, ROI = 14;

struct Cas {
    const char *nom;
    std::function<Rejouee()> situation;
    int attendu;
    std::function<void(Moteur &)> avant = nullptr;  // a reading the replay leaves to the inference
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

std::string nomDe(const ::testing::TestParamInfo<Cas> &info) { return info.param.nom; }

class FourniturePreneur : public ::testing::TestWithParam<Cas> {};

TEST_P(FourniturePreneur, ChoosesTheCard)
{
    const Cas &c = GetParam();
    Rejouee r = c.situation();
    Moteur &e = r.rejoue();
    ASSERT_NE(e.jr, e.mf) << "the cases suppose the engine is not the defence's strong hand";
    if (c.avant) c.avant(e);
    e.sub2000();
    EXPECT_EQ(Moteur::ROUTE_FOURNI_DEFENSE, e.route);
    EXPECT_EQ(c.attendu, e.cx);
}

// duf (seat 2) first after the taker's (seat 1) lead of the first trick.
Rejouee dufSous(const std::vector<int> &main, int entame, int contrat = GARDE_SANS)
{
    Rejouee r(2, 1);
    r.contrat(contrat).main(main).joues({entame});
    return r;
}

// The taker leads the king of spades; the queen lay in the dog of a garde. The fourth card of
// the hand as the question passes it is `quatrieme`, whose parity stands for the deal's chance.
Rejouee roiMene(int carteBasse, int quatrieme)
{
    Rejouee r(2, 1);
    r.contrat(GARDE)
        .chien({pique(DAME), trefle(11), trefle(12), trefle(13), trefle(14), coeur(14)})
        .main({carteBasse, pique(3), carreau(2), quatrieme})
        .joues({pique(ROI)});
    return r;
}

// The taker led spades at the first trick and won it with the 10 over duf's 7, duf's first card
// of the suit (its guard signal); he leads the 6 at the second trick.
Rejouee secondTour(const std::vector<int> &main)
{
    Rejouee r(2, 1);
    r.main(main).joues({pique(10), pique(7), pique(8), pique(9), pique(6)});
    return r;
}

// duf led a small heart at the first trick and the taker took it; he leads the spade 5 at the
// second trick of a garde.
Rejouee apresUnTour(const std::vector<int> &main)
{
    Rejouee r(2, 1);
    r.contrat(GARDE).premier(2).main(main).joues({coeur(2), coeur(3), coeur(4), coeur(10), pique(5)});
    return r;
}

// dev (seat 4) last on the taker's small spade lead at the second trick (dev led hearts at the
// first), a partner winning with the jack: duf's (`dufValet`) or dum's.
Rejouee sousUnPartenaire(const std::vector<int> &main, bool dufValet)
{
    Rejouee r(4, 1);
    r.premier(4).main(main).joues({coeur(2), coeur(10), coeur(3), coeur(4), pique(2),
                                   dufValet ? pique(VALET) : pique(3), dufValet ? pique(3) : pique(VALET)});
    return r;
}

// The taker, out of trumps since he threw a diamond on dum's trump lead, took dev's heart lead
// with his king and leads the spade 5; duf (seat 2) follows.
Rejouee preneurSansAtout(const std::vector<int> &main)
{
    Rejouee r(2, 1);
    r.premier(3).main(main).joues({5, 6, carreau(5), 2, coeur(4), coeur(ROI), coeur(2), coeur(3), pique(5)});
    return r;
}

// dev (seat 4) last after the taker's spade 10 and two small spades of its partners.
Rejouee devDernier(const std::vector<int> &main)
{
    Rejouee r(4, 1);
    r.main(main).joues({pique(10), pique(2), pique(4)});
    return r;
}

const auto fer2 = [](Moteur &e) { e.fer[e.jr] = 2; };

INSTANTIATE_TEST_SUITE_P(
    Cas, FourniturePreneur,
    ::testing::Values(
        // The others hold nothing but trumps but for two cards: last to play, dev takes the
        // taker's card with its highest honour when it can, else plays low.
        Cas{"EndGameBeatsTheTaker", [] { return devDernier({pique(3), pique(7), pique(ROI)}); }, pique(ROI), fer2},
        Cas{"EndGameCannotBeatTheTaker", [] { return devDernier({pique(3), pique(7)}); }, pique(3), fer2},
        // The taker out of trumps and a king-queen doubleton: the king.
        Cas{"KingQueenDoubletonUnderATrumplessTaker",
            [] { return preneurSansAtout({2, coeur(2), pique(DAME), pique(ROI)}); }, pique(ROI)},
        // The taker's king at the suit's first lead, the queen in the dog: the jack; the knight
        // in the deals of odd chance, the small card in the others.
        Cas{"KingLedTheJack", [] { return roiMene(pique(VALET), carreau(3)); }, pique(VALET)},
        Cas{"KingLedTheKnightOnAnOddDeal", [] { return roiMene(pique(CAVALIER), carreau(4)); }, pique(CAVALIER)},
        Cas{"KingLedTheSmallCardOnAnEvenDeal", [] { return roiMene(pique(CAVALIER), carreau(3)); }, pique(3)},
        // The second lead of the taker's suit goes on with duf's guard signal: the floor rises
        // above its lowest card, and the second lowest is played.
        Cas{"SecondLeadGoesOnWithTheGuard", [] { return secondTour({pique(2), pique(4), pique(5), pique(DAME)}); },
            pique(4)},
        // The taker's small lead at the deal's first trick, duf not the strong hand.
        Cas{"ASmallCardUnderTheLead", [] { return dufSous({pique(2), pique(DAME)}, pique(5)); }, pique(2)},
        Cas{"NothingUnderTheLeadTheLowestUpToTheNine",
            [] { return dufSous({pique(9), pique(10), pique(VALET)}, pique(5)); }, pique(9)},
        Cas{"NothingUnderTheLeadFromTheTenThroughTheSecondRule",
            [] { return dufSous({pique(10), pique(VALET), pique(DAME)}, pique(5)); }, pique(10)},
        Cas{"ASequenceUnderAnHonourGoesOn", [] { return dufSous({pique(8), pique(9), pique(VALET)}, pique(7)); },
            pique(VALET)},
        // The master as top honour under a lead of the 10: over the second master it goes on;
        // over another honour, that honour.
        Cas{"TheMasterOverTheSecondMaster",
            [] { return dufSous({pique(2), pique(DAME), pique(ROI)}, pique(10)); }, pique(ROI)},
        Cas{"TheMasterOverAnotherHonour", [] { return dufSous({pique(2), pique(VALET), pique(ROI)}, pique(10)); },
            pique(VALET)},
        // duf answering the taker's 5 at a suit's first lead, the defence having led before.
        Cas{"TouchingHonoursOverTheSix",
            [] { return apresUnTour({pique(6), pique(VALET), pique(CAVALIER)}); }, pique(CAVALIER)},
        Cas{"SplitHonoursOverTheSix", [] { return apresUnTour({pique(6), pique(VALET), pique(DAME)}); },
            pique(VALET)},
        Cas{"OneHonourOverTheSix", [] { return apresUnTour({pique(6), pique(7), pique(VALET)}); }, pique(6)},
        // dev under a partner's jack at the suit's first lead: the knight over the ten joins it;
        // without the ten it stays back.
        Cas{"KnightOverTenOnDumsJack",
            [] { return sousUnPartenaire({pique(4), pique(9), pique(10), pique(CAVALIER)}, false); },
            pique(CAVALIER)},
        Cas{"KnightOverTenOnDufsJack",
            [] { return sousUnPartenaire({pique(4), pique(9), pique(10), pique(CAVALIER)}, true); },
            pique(CAVALIER)},
        Cas{"KnightWithoutTheTenStaysBack",
            [] { return sousUnPartenaire({pique(4), pique(8), pique(9), pique(CAVALIER)}, false); }, pique(4)}),
    nomDe);

}  // namespace
