// Discarding: the taker's discard on replayed deals and on late hands laid out in the state,
// the defender's first routing rules and the small endings they lead to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DefausseSituation.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

template <class Cas>
std::string nomDe(const ::testing::TestParamInfo<Cas> &info)
{
    return info.param.nom;
}

// ---- The taker's discard -----------------------------------------------------------------------

// The taker (seat 1, garde sans) holds no trump and no heart; the three defenders lead and follow
// hearts to the first trick. Clubs is his long suit.
struct CasPreneur {
    const char *nom;
    std::vector<int> main;  // besides the clubs
    int attendu;
};

const std::vector<int> TREFLES = plus(serie(tr(1), tr(10)), {tr(VALET), tr(CAVALIER)});

void PrintTo(const CasPreneur &c, std::ostream *os) { *os << c.nom; }

class DefaussePreneur : public ::testing::TestWithParam<CasPreneur> {};

TEST_P(DefaussePreneur, ThrowsFromTheLongestSuitItCanSpare)
{
    const CasPreneur &c = GetParam();
    std::vector<int> main = c.main;
    for (int t : TREFLES)
        if (main.size() < 18) main.push_back(t);
    Rejouee r(1, 1);
    r.premier(2).main(main).joues({co(5), co(6), co(7)});
    const int carte = r.decide();
    EXPECT_EQ(Moteur::ROUTE_DEFAUSSE_PRENEUR, r->route);
    EXPECT_EQ(TREFLE, r->nl);
    EXPECT_EQ(c.attendu, carte);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefaussePreneur,
    ::testing::Values(
        CasPreneur{"Excuse", {EXCUSE, pi(ROI), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER)}, EXCUSE},
        // The king stays while the suit has small cards under it; a suit of king, queen and
        // knight gives nothing on the first pass.
        CasPreneur{"RoiGardeSesPetites", {pi(ROI), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER)}, pi(3)},
        CasPreneur{"DixEnTete", {pi(9), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER)}, pi(3)},
        CasPreneur{"DameEtDeuxPetites", {pi(DAME), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER)}, pi(3)},
        // A jack-headed suit of three is not thrown from before the long suit.
        CasPreneur{"ValetEtDeuxPetites", {pi(VALET), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER)}, tr(1)}),
    nomDe<CasPreneur>);

// Late hands: without a card of the long suit, the jack-headed suit goes on the second pass,
// and a hand of kings and queens throws its lowest card. The long suit down to its king gives it.
struct CasPreneurTard {
    const char *nom;
    std::vector<int> main;
    int nl;
    int attendu;
};

void PrintTo(const CasPreneurTard &c, std::ostream *os) { *os << c.nom; }

class DefaussePreneurTard : public ::testing::TestWithParam<CasPreneurTard> {};

TEST_P(DefaussePreneurTard, EndsOnTheSecondPassOrTheLowestCard)
{
    const CasPreneurTard &c = GetParam();
    Defausse s(1, 1);
    s.main(c.main);
    s.m.nl = c.nl;
    s.m.defauss_prn();
    EXPECT_EQ(c.attendu, s.m.cx);
    EXPECT_EQ(AUCUNE, s.m.az[1][s.m.f]);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefaussePreneurTard,
    ::testing::Values(
        CasPreneurTard{"ValetAuSecondTour",
                       {pi(VALET), pi(7), pi(3), ca(ROI), ca(DAME), ca(CAVALIER), tr(ROI), tr(DAME)},
                       COEUR,
                       pi(3)},
        CasPreneurTard{"RoisEtDames", {pi(ROI), pi(DAME), tr(ROI), tr(DAME), ca(ROI), ca(DAME)}, COEUR, pi(DAME)},
        CasPreneurTard{"RoiSecDeLaLongue", {tr(ROI), pi(ROI), pi(DAME), ca(ROI)}, TREFLE, tr(ROI)}),
    nomDe<CasPreneurTard>);

// ---- The defender's first routing rules ---------------------------------------------------------

// A defender's mid-deal hand without trumps: spades, clubs and diamonds, no honour but jacks.
const std::vector<int> PETITES = {pi(2), pi(5), pi(8), tr(3), tr(6), tr(9), ca(4), ca(7), ca(10)};

struct CasEntree {
    const char *nom;
    std::function<void(Defausse &)> pose;
    int attendu;  // the section the first routing rules hand over to, or the card they play
    bool carte = false;
};

void PrintTo(const CasEntree &c, std::ostream *os) { *os << c.nom; }

class DefausseEntree : public ::testing::TestWithParam<CasEntree> {};

TEST_P(DefausseEntree, SendsTheTrickWhereItBelongs)
{
    const CasEntree &c = GetParam();
    Defausse s(2, 1);  // set by the case when another seat decides
    c.pose(s);
    if (c.carte)
        EXPECT_EQ(c.attendu, s.depuis(Moteur::DEF_ENTREE));
    else
        EXPECT_EQ(c.attendu, s.section(Moteur::DEF_ENTREE));
}

// dev leads a trump to duf's discard, the taker (known out of trumps) playing second.
Defausse atoutDeDev(int cartePreneur)
{
    Defausse s(2, 1);
    s.m.cp = GARDE_SANS;
    s.main(PETITES).vide(1, ATOUT).pli(4, {15, cartePreneur});
    s.m.max[2][1] = -1;
    return s;
}

// duf leads the 21 with every other trump but the Petit (or the 2) already out; dum discards
// with the taker still to play.
Defausse dernierAtout(int restant)
{
    Defausse s(3, 1);
    std::vector<int> joues;
    for (int a = 1; a <= 20; ++a)
        if (a != restant) joues.push_back(a);
    s.main(PETITES).joues(joues).pli(2, {21});
    return s;
}

// duf leads the 18, which the taker cannot beat; dev may hold the 21 or not.
Defausse atoutDeDuf(int maxDev)
{
    Defausse s(3, 1);
    s.main(PETITES).pli(2, {18});
    s.m.max[3][1] = 15;
    s.m.max[3][4] = maxDev;
    return s;
}

// At trick 15 or 16 every trump is out; the taker led a club and duf won with the king; dev,
// the engine, plays last with the taker known out of trumps.
Defausse pliPerdu(const std::vector<int> &main)
{
    Defausse s(4, 1);
    s.m.cp = GARDE_SANS;
    s.main(main).joues(serie(1, 21)).vide(1, ATOUT).pli(1, {tr(5), tr(ROI), tr(2)});
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefausseEntree,
    ::testing::Values(
        // A trump trick led by a defender with the taker out of trumps: his side card gives the
        // trick to the defence, his Excuse does not (the routing goes on to the sure trick).
        CasEntree{"AtoutPreneurDefausse", [](Defausse &s) { s = atoutDeDev(co(3)); }, Moteur::DEF_DONNE_POINTS},
        CasEntree{"AtoutPreneurExcuse", [](Defausse &s) { s = atoutDeDev(EXCUSE); }, Moteur::DEF_GENERALE},
        // Only the Petit is out and the taker still to play: the trick is the defence's.
        CasEntree{"SeulLePetitDehors", [](Defausse &s) { s = dernierAtout(PETIT); }, Moteur::DEF_DONNE_POINTS},
        CasEntree{"LeDeuxDehors", [](Defausse &s) { s = dernierAtout(2); }, Moteur::DEF_PRENEUR_A_JOUER},
        // The lead above the taker's trumps, and no partner can hold the 21 to spoil it.
        CasEntree{"AtoutSurLePreneur", [](Defausse &s) { s = atoutDeDuf(19); }, Moteur::DEF_DONNE_POINTS},
        CasEntree{"Le21ChezDev", [](Defausse &s) { s = atoutDeDuf(21); }, Moteur::DEF_PRENEUR_A_JOUER},
        // dum ruffs duf's heart with the taker out of trumps and the dog shown.
        CasEntree{"CoupeDevantLePreneurSansAtout",
                  [](Defausse &s) {
                      s = Defausse(4, 1);
                      s.m.cp = GARDE;
                      s.main(PETITES).vide(1, ATOUT).pli(2, {co(9), 12});
                  },
                  Moteur::DEF_DONNE_POINTS},
        CasEntree{"CoupeSansChien",
                  [](Defausse &s) {
                      s = Defausse(4, 1);
                      s.m.cp = GARDE_SANS;
                      s.main(PETITES).vide(1, ATOUT).pli(2, {co(9), 12});
                  },
                  Moteur::DEF_PRENEUR_A_JOUER},
        // The sure trick at trick 16: the master honour is kept and the other card played when
        // neither the winner nor the taker is void in its suit and no other suit is open to both;
        // the honour goes when the winner is void in its suit.
        CasEntree{"GardeLHonneurMaitre",
                  [](Defausse &s) {
                      s = pliPerdu({co(ROI), ca(3)});
                      s.vide(2, PIQUE).vide(1, TREFLE).vide(1, CARREAU);
                  },
                  ca(3), true},
        CasEntree{"LeGagnantCoupe",
                  [](Defausse &s) {
                      s = pliPerdu({co(ROI), ca(3)});
                      s.vide(2, PIQUE).vide(1, TREFLE).vide(1, CARREAU).vide(2, COEUR);
                  },
                  co(ROI), true},
        // At trick 15 a master honour goes only on the winner's void. Then the top-card test:
        // the master and lower cards pass in diamonds (the engine keeps its one suit's master:
        // general discard) and fail in spades (honour unloading).
        CasEntree{"QuinzeGagnantCoupe",
                  [](Defausse &s) { s = pliPerdu({ca(ROI), ca(9), ca(5)}).vide(2, CARREAU); },
                  ca(ROI), true},
        CasEntree{"QuinzeCarreau", [](Defausse &s) { s = pliPerdu({ca(ROI), ca(9), ca(5)}); }, Moteur::DEF_GENERALE},
        CasEntree{"QuinzePique", [](Defausse &s) { s = pliPerdu({pi(ROI), pi(9), pi(5)}); }, Moteur::DEF_DECHARGE},
        // Earlier in the deal a bare second master goes into a sure trick.
        CasEntree{"DameSecondeMaitresse",
                  [](Defausse &s) {
                      s = Defausse(4, 1);
                      s.m.cp = GARDE_SANS;
                      s.main({co(DAME), tr(3), tr(6), tr(9), ca(4), ca(7)}).vide(1, ATOUT).pli(1, {pi(5), pi(ROI), pi(2)});
                  },
                  co(DAME), true},
        // A sure trick while the taker may still hold trumps: straight to the end-game rule.
        CasEntree{"PreneurAvecAtouts",
                  [](Defausse &s) {
                      s = Defausse(4, 1);
                      s.main(PETITES).pli(1, {co(5), co(ROI), co(2)});
                  },
                  Moteur::DEF_DECHARGE},
        CasEntree{"PreneurAvecAtoutsFer2",
                  [](Defausse &s) {
                      s = Defausse(4, 1);
                      s.main(PETITES).pli(1, {co(5), co(ROI), co(2)});
                      s.m.fer[4] = 2;
                  },
                  Moteur::DEF_PLUS_HAUT}),
    nomDe<CasEntree>);

// Every trump left is the taker's: the highest honour goes while a seat still plays after the
// engine, before the flags of the routine are cleared; playing last, the routine runs on.
TEST(DefausseEntree, TheTakersLastTrumpsSendTheHighestHonourFirst)
{
    for (int place : {1, 2, 3}) {
        Defausse s(place == 1 ? 2 : place == 2 ? 3 : 4, 1);
        s.main(PETITES);
        std::vector<int> pli = {co(5), co(6), co(7)};
        pli.resize(static_cast<std::size_t>(place));
        s.pli(1, pli);
        s.m.def_max = 1;
        s.m.fautposer = 3;
        const int suite = s.section(Moteur::DEF_ENTREE);
        if (place < 3) {
            EXPECT_EQ(Moteur::DEF_PLUS_HAUT, suite) << place;
            EXPECT_EQ(3, s.m.fautposer) << place;
        } else {
            EXPECT_NE(Moteur::DEF_PLUS_HAUT, suite);
            EXPECT_EQ(0, s.m.fautposer);
        }
    }
}

// ---- The endings ---------------------------------------------------------------------------

struct CasFin {
    const char *nom;
    int section;
    std::vector<int> main;
    std::function<void(Defausse &)> pose;
    int attendu;  // the card, or with `suite` the section handed over to
    bool suite = false;
};

void PrintTo(const CasFin &c, std::ostream *os) { *os << c.nom; }

class DefausseFins : public ::testing::TestWithParam<CasFin> {};

TEST_P(DefausseFins, PlayInTheirOrder)
{
    const CasFin &c = GetParam();
    Defausse s(3, 1);
    s.main(c.main).pli(2, {15});
    if (c.pose) c.pose(s);
    if (c.suite)
        EXPECT_EQ(c.attendu, s.section(c.section));
    else
        EXPECT_EQ(c.attendu, s.depuis(c.section));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefausseFins,
    ::testing::Values(
        CasFin{"ExcuseDAbord", Moteur::DEF_EXCUSE_OU_BAS, {EXCUSE, pi(1), tr(ROI)}, {}, EXCUSE},
        // Ranks first, then suits in their order.
        CasFin{"AsDeCoeurAvantAsDeTrefle", Moteur::DEF_EXCUSE_OU_BAS, {pi(2), tr(1), ca(DAME), co(1)}, {}, co(1)},
        CasFin{"RoiAvantDame", Moteur::DEF_PLUS_HAUT, {pi(DAME), tr(3), ca(ROI)}, {}, ca(ROI)},
        CasFin{"PiqueAvantCarreau", Moteur::DEF_PLUS_HAUT, {pi(CAVALIER), tr(3), ca(CAVALIER)}, {}, pi(CAVALIER)},
        CasFin{"SansHonneur", Moteur::DEF_PLUS_HAUT, {pi(2), tr(3)}, {}, Moteur::DEF_PETITE_DECHARGE, true},
        CasFin{"JoueH", Moteur::DEF_JOUE_H, {pi(2), tr(3), ca(9)}, [](Defausse &s) { s.m.h = tr(3); }, tr(3)},
        // A singleton king of a suit the taker is void in goes only with more than two of its
        // cards outside; before it, a small card of a suit he may hold.
        CasFin{"RoiSecDeuxDehors", Moteur::DEF_DONNE_POINTS, {pi(ROI), tr(4), tr(8)},
               [](Defausse &s) {
                   s.joues(serie(pi(1), pi(VALET))).vide(1, PIQUE);  // two spades left out
               },
               tr(8)},
        CasFin{"RoiSecTroisDehors", Moteur::DEF_DONNE_POINTS, {pi(ROI), tr(4), tr(8)},
               [](Defausse &s) { s.joues(serie(pi(1), pi(10))).vide(1, PIQUE); }, pi(ROI)},
        // The king in the dog: a suit short enough gives its top card, the longest never.
        CasFin{"RoiAuChienCourte", Moteur::DEF_DONNE_POINTS, {co(9), co(7), co(5), tr(3), tr(4), tr(6), tr(8)},
               [](Defausse &s) { s.m.roi[COEUR] = 1; }, co(9)},
        CasFin{"RoiAuChienLongue", Moteur::DEF_DONNE_POINTS, {co(9), co(7), co(5), tr(3)},
               [](Defausse &s) { s.m.roi[COEUR] = 1; }, tr(3)},
        // The master with an honour under it that is not the second master: the honour under it.
        CasFin{"SousLeRoi", Moteur::DEF_DONNE_POINTS, {ca(ROI), ca(VALET)}, {}, ca(VALET)},
        CasFin{"RienADonner", Moteur::DEF_DONNE_POINTS, {pi(4), pi(6)},
               [](Defausse &s) { s.vide(1, PIQUE); }, Moteur::DEF_GENERALE, true}),
    nomDe<CasFin>);

}  // namespace
