// A defender following the side suit led (fourniture3), on replayed situations: the shared
// steps its rules hand over to, the count of cards that can still lose a trick once every
// trump is out, and the rules of the tricks a defender led.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Plis.h"
#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

constexpr int VALET = 11, CAVALIER = 12, DAME = 13, ROI = 14;

template <class Cas>
std::string nomDe(const ::testing::TestParamInfo<Cas> &info)
{
    return info.param.nom;
}

// The play decision classifies the card that sets the suit before it calls the routine.
void classe(Moteur &e)
{
    e.z = e.p[1] == EXCUSE && e.crt > 1 ? e.p[2] : e.p[1];
    e.sub1900();
}

// ---- The shared steps ---------------------------------------------------------------------

// duf (seat 2) plays last to a spade trick: dum (seat 3) led the 5, dev played `carteDev`,
// the taker (seat 1) the 9.
struct Etape {
    const char *nom;
    std::vector<int> main;
    int carteDev;
    std::function<void(Moteur &)> avant;  // the bounds or the ceiling a rule leaves
    int pas;
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Etape &c, std::ostream *os) { *os << c.nom; }

class FournitureEtapes : public ::testing::TestWithParam<Etape> {};

TEST_P(FournitureEtapes, PlayTheCardOfTheStep)
{
    const Etape &c = GetParam();
    Rejouee r(2, 1);
    r.premier(3).main(c.main).joues({pique(5), c.carteDev, pique(9)});
    Moteur &e = r.rejoue();
    classe(e);
    if (c.avant) c.avant(e);
    e.fourni_pas(c.pas);
    EXPECT_EQ(c.attendu, e.cx);
    EXPECT_EQ(AUCUNE, e.az[2][e.f]) << "the card's slot is emptied";
}

const auto plafond = [](int ht) { return [ht](Moteur &e) { e.ht = ht; }; };

INSTANTIATE_TEST_SUITE_P(
    Cas, FournitureEtapes,
    ::testing::Values(
        Etape{"BasseThrowsTheExcuseBeforeTheKnight", {EXCUSE, pique(CAVALIER), pique(ROI)}, pique(4), nullptr,
              Moteur::FOURNI_BASSE, EXCUSE},
        Etape{"BasseKeepsTheExcuseBesideThePetit", {EXCUSE, PETIT, pique(CAVALIER), pique(ROI)}, pique(4), nullptr,
              Moteur::FOURNI_BASSE, pique(CAVALIER)},
        Etape{"BasseThrowsTheExcuseBesideThePetitWhenTheTakerHasNoTrump",
              {EXCUSE, PETIT, pique(CAVALIER), pique(ROI)}, pique(4),
              [](Moteur &e) { e.cpe[e.jr][e.prn][ATOUT] = 1; }, Moteur::FOURNI_BASSE, EXCUSE},
        Etape{"PlafondReadsTheSuitLedPastARuff", {pique(3), pique(10), pique(ROI)}, 7, plafond(pique(ROI)),
              Moteur::FOURNI_PLAFOND, pique(10)},
        Etape{"PlafondUnderEveryWinnerPlaysLow", {pique(3), pique(10), pique(ROI)}, 7, plafond(pique(9)),
              Moteur::FOURNI_PLAFOND, pique(3)},
        Etape{"PlafondWithoutCeilingPlaysLow", {pique(3), pique(10), pique(ROI)}, 7, plafond(0),
              Moteur::FOURNI_PLAFOND, pique(3)},
        Etape{"SecondeWithASingletonPlaysIt", {pique(10)}, pique(4), nullptr, Moteur::FOURNI_SECONDE, pique(10)},
        Etape{"SecondeWithADoubletonPlaysTheHigher", {pique(3), pique(10)}, pique(4), nullptr,
              Moteur::FOURNI_SECONDE, pique(10)},
        Etape{"HauteWithoutHonourWinsCheaply", {pique(3), pique(10)}, pique(4), nullptr, Moteur::FOURNI_HAUTE,
              pique(10)},
        Etape{"HauteThatCannotWinPlaysLow", {pique(3), pique(6)}, pique(4), nullptr, Moteur::FOURNI_HAUTE, pique(3)},
        // A rule may leave d past every card of the suit held: the last scan still plays a card
        // of the suit led, never the lowest card of a higher suit.
        Etape{"HauteSinonBasseKeepsToTheSuitPastD", {pique(3), pique(10)}, pique(4),
              [](Moteur &e) { e.d = pique(VALET); }, Moteur::FOURNI_HAUTE_SINON_BASSE, pique(3)},
        // h raised three past the king, d at a card of the trick: the scans never reach the
        // next suit's ace.
        Etape{"BasseWithHRaisedStaysInTheSuit", {pique(3), coeur(1)}, pique(4),
              [](Moteur &e) {
                  e.d = pique(5);
                  e.h = pique(ROI) + 3;
              },
              Moteur::FOURNI_BASSE, pique(3)},
        // The same raised h with a heart discarded into the trick: the card to beat is the
        // best spade, not the heart.
        Etape{"PlafondWithHRaisedBeatsTheBestCardOfTheSuit", {pique(10), coeur(3)}, coeur(2),
              [](Moteur &e) { e.h = pique(ROI) + 3; }, Moteur::FOURNI_GAGNE, pique(10)}),
    nomDe<Etape>);

// ---- All trumps out: the cards that can still lose a trick ----------------------------

// duf (seat 2) at trick 14 of a deal in which every trump has fallen: the taker (seat 1) drew
// twenty of them, then led the 21, unless he keeps it for the current trick. Nobody has shown
// out of a side suit. dev leads the spade 7 and the taker plays `carteDuPreneur`.
Rejouee atoutsTombes(const std::vector<int> &main, int carteDuPreneur)
{
    const bool vingtEtUnAuPli = carteDuPreneur == 21;
    std::vector<Pli> plis = {
        {20, 2, 3, 4},
        {19, 5, 6, 7},
        {18, 8, 9, 10},
        {17, 11, 12, 13},
        {16, 14, 15, 1},
        vingtEtUnAuPli ? Pli{carreau(12), carreau(1), carreau(2), carreau(3)}
                       : Pli{21, carreau(1), carreau(2), carreau(3)},
        {trefle(2), trefle(1), trefle(3), trefle(4)},
        {trefle(6), trefle(5), trefle(7), trefle(8)},
        {trefle(10), trefle(9), trefle(VALET), trefle(CAVALIER)},
        {coeur(2), coeur(1), coeur(3), coeur(4)},
        {coeur(6), coeur(5), coeur(7), coeur(8)},
        {coeur(10), coeur(9), coeur(VALET), coeur(CAVALIER)},
        {carreau(5), carreau(4), carreau(6), carreau(7)},
        {carreau(9), carreau(8), carreau(10), carreau(VALET)},
        {carteDuPreneur, AUCUNE, AUCUNE, pique(7)},
    };
    Rejouee r(2, 1);
    r.main(main).joues(enJeu(1, plis));
    return r;
}

struct Compte {
    const char *nom;
    std::vector<int> main;
    int carteDuPreneur;
    int nbfodef;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Compte &c, std::ostream *os) { *os << c.nom; }

class FournitureNbfodef : public ::testing::TestWithParam<Compte> {};

TEST_P(FournitureNbfodef, CountsTheCardsThatCanStillLose)
{
    const Compte &c = GetParam();
    Rejouee r = atoutsTombes(c.main, c.carteDuPreneur);
    Moteur &e = r.rejoue();
    ASSERT_EQ(14, e.pli);
    ASSERT_EQ(21, e.nbat);
    e.sub2000();
    ASSERT_EQ(Moteur::ROUTE_FOURNI_DEFENSE, e.route);
    EXPECT_EQ(c.nbfodef, e.nbfodef);
    EXPECT_TRUE(e.cx == EXCUSE || couleurDe(e.cx) == PIQUE) << e.cx;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FournitureNbfodef,
    ::testing::Values(
        // The Excuse counts once: with the three top spades nothing can lose.
        Compte{"TheExcuseAndTheThreeTopCards", {EXCUSE, pique(CAVALIER), pique(DAME), pique(ROI)}, pique(8), 0},
        Compte{"AGapUnderTheSecondCard", {EXCUSE, pique(5), pique(DAME), pique(ROI)}, pique(8), 1},
        Compte{"TheMasterInSlotTwoOverTheSecond", {pique(DAME), pique(ROI), coeur(DAME), trefle(DAME)}, pique(8), 2},
        Compte{"SmallCardsOfASuitTheTakerHolds", {EXCUSE, pique(2), pique(3), pique(4)}, pique(8), 3},
        // He throws a heart on the spade: void in spades, none of them can lose.
        Compte{"SmallCardsOfASuitTheTakerHasNot", {EXCUSE, pique(2), pique(3), pique(4)}, coeur(ROI), 0},
        // The last trump is in the current trick: no count.
        Compte{"TheLastTrumpInTheTrick", {EXCUSE, pique(2), pique(3), pique(4)}, 21, 0}),
    nomDe<Compte>);

// ---- Rules of a trick a defender led ------------------------------------------------------

struct Regle {
    const char *nom;
    std::function<Rejouee()> situation;
    std::function<void(Moteur &)> avant;  // a reading the replay leaves to the inference
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Regle &c, std::ostream *os) { *os << c.nom; }

class FournitureRegles : public ::testing::TestWithParam<Regle> {};

TEST_P(FournitureRegles, ChooseTheCard)
{
    const Regle &c = GetParam();
    Rejouee r = c.situation();
    Moteur &e = r.rejoue();
    if (c.avant) c.avant(e);
    e.sub2000();
    EXPECT_EQ(Moteur::ROUTE_FOURNI_DEFENSE, e.route);
    EXPECT_EQ(c.attendu, e.cx);
    EXPECT_EQ(0, e.replis[Moteur::REPLI_FOURNITURE3]);
}

// dev (seat 4) second to play after dum's lead, the taker (seat 1) next.
Rejouee devApresDum(const std::vector<int> &main, int entame)
{
    Rejouee r(4, 1);
    r.premier(3).main(main).joues({entame});
    return r;
}

// dum (seat 3) first after duf's lead of the spade 5, the taker last.
Rejouee dumApresDuf(const std::vector<int> &main)
{
    Rejouee r(3, 1);
    r.premier(2).main(main).joues({pique(5)});
    return r;
}

// duf (seat 2) after dev's lead and the taker's card, dum still to play.
Rejouee dufApresPreneur(const std::vector<int> &main, int entame, int preneur)
{
    Rejouee r(2, 1);
    r.premier(4).main(main).joues({entame, preneur});
    return r;
}

// duf (seat 2) last: dum led a small heart, dev threw `defausse`, the taker won with the 5.
Rejouee dufDernier(const std::vector<int> &main, int defausse)
{
    Rejouee r(2, 1);
    r.premier(3).main(main).joues({coeur(2), defausse, coeur(5)});
    return r;
}

// The taker (seat 1) out of trumps since he discarded on dum's trump lead; dev won it and leads
// a small heart, the taker takes with the jack and duf (seat 2) follows.
Rejouee preneurSansAtout(const std::vector<int> &main)
{
    Rejouee r(2, 1);
    r.premier(3).main(main).joues({5, 6, carreau(5), 2, coeur(3), coeur(VALET)});
    return r;
}

// dum (seat 3) under duf's lead of the spade 5 at trick 1: the taker threw a heart on the
// spades of trick 0, so he is void in them.
Rejouee preneurVideAPique(const std::vector<int> &main)
{
    Rejouee r(3, 1);
    r.premier(2).main(main).joues({pique(10), pique(3), pique(4), coeur(5), pique(5)});
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FournitureRegles,
    ::testing::Values(
        // The taker still to play, the Excuse, no trump and no honour: the Excuse; with an honour
        // of another suit the general case decides.
        Regle{"ExcuseWithoutHonourBeforeTheTaker",
              [] { return dumApresDuf({EXCUSE, pique(3), pique(7)}); }, nullptr, EXCUSE},
        Regle{"AnHonourKeepsTheExcuse",
              [] { return dumApresDuf({EXCUSE, pique(3), pique(7), trefle(VALET)}); }, nullptr, pique(7)},
        // The taker winning: the lowest card above his, else the Excuse.
        Regle{"ExcuseHandBeatsTheTakersCard",
              [] { return dufApresPreneur({EXCUSE, pique(5), pique(10)}, pique(2), pique(8)); }, nullptr, pique(10)},
        Regle{"ExcuseHandThatCannotBeatThrowsTheExcuse",
              [] { return dufApresPreneur({EXCUSE, pique(5), pique(7)}, pique(2), pique(8)); }, nullptr, EXCUSE},
        // The taker out of trumps wins with the jack; the king-queen doubleton lays the king.
        Regle{"KingQueenDoubletonUnderATrumplessTaker",
              [] { return preneurSansAtout({2, coeur(DAME), coeur(ROI)}); }, nullptr, coeur(ROI)},
        // A queen thrown into the taker's trick is worth taking back cheaply; without it the
        // partner's small lead signalled an honour and the king goes on.
        Regle{"AQueenInTheTrickIsTakenCheaply",
              [] { return dufDernier({coeur(7), coeur(9), coeur(ROI)}, trefle(DAME)); }, nullptr, coeur(7)},
        Regle{"ASmallDiscardLeavesTheSignal",
              [] { return dufDernier({coeur(7), coeur(9), coeur(ROI)}, trefle(5)); }, nullptr, coeur(ROI)},
        // A doubleton under the partner's lead: the higher card first when it is below the lead.
        Regle{"DoubletonUnderTheLeadSignals", [] { return devApresDum({pique(2), pique(9)}, pique(10)); }, nullptr,
              pique(9)},
        Regle{"DoubletonOverTheLeadPlaysLow", [] { return devApresDum({pique(2), pique(9)}, pique(8)); }, nullptr,
              pique(2)},
        // The taker void in the suit and the engine with honours only: the lowest honour that
        // leaves the higher ones, the jack first.
        Regle{"HonoursOverAVoidTakerJackFirst",
              [] { return preneurVideAPique({pique(3), pique(VALET), pique(CAVALIER), pique(DAME)}); }, nullptr,
              pique(VALET)},
        Regle{"HonoursOverAVoidTakerKnightUnderTheQueen",
              [] { return preneurVideAPique({pique(3), pique(CAVALIER), pique(DAME), pique(ROI)}); }, nullptr,
              pique(CAVALIER)},
        // dum has ruffed duf's lead: the last card the replay classified is a trump, yet the
        // engine answers within the suit led.
        Regle{"ARuffBeforeTheEngineLeavesTheSuitsBounds",
              [] {
                  Rejouee r(4, 1);
                  r.premier(2).main({pique(3), pique(10), 12, 13}).joues({pique(5), 7});
                  return r;
              },
              nullptr, pique(10)}),
    nomDe<Regle>);

// ---- The dog-known ruffing suit of the general case -------------------------------------

// dev (seat 4) second to a spade trick dum led at trick 1 of a garde, the taker still to play;
// the suits' histories are then set as each case says.
struct Coupe {
    const char *nom;
    int contrat;
    std::array<int, 5> tot;     // [suit 1..4] cards played
    int preneurVide;            // a side suit the taker is known void in, 0 none
    int attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const Coupe &c, std::ostream *os) { *os << c.nom; }

class FournitureCoupesure : public ::testing::TestWithParam<Coupe> {};

TEST_P(FournitureCoupesure, TheLastSuitOfTheOrderWins)
{
    const Coupe &c = GetParam();
    Rejouee r(4, 1);
    r.contrat(c.contrat).premier(3).main({pique(2), pique(7), pique(9)}).joues({pique(4)});
    Moteur &e = r.rejoue();
    for (int s = PIQUE; s <= CARREAU; ++s) {
        e.tot[s] = c.tot[static_cast<std::size_t>(s)];
        e.ent[s] = 3;
    }
    if (c.preneurVide != 0) e.cpe[e.jr][e.prn][c.preneurVide] = 1;
    e.sub2000();
    EXPECT_EQ(c.attendu, e.coupesure);
    EXPECT_EQ(PIQUE, couleurDe(e.cx));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FournitureCoupesure,
    ::testing::Values(Coupe{"NoneWithoutTheDog", GARDE_SANS, {0, 1, 2, 2, 2}, 0, 0},
                      Coupe{"OneSuit", GARDE, {0, 5, 5, 5, 2}, 0, CARREAU},
                      Coupe{"SpadesAfterDiamonds", GARDE, {0, 1, 5, 5, 2}, 0, PIQUE},
                      Coupe{"ClubsAfterHearts", GARDE, {0, 5, 2, 1, 5}, 0, TREFLE},
                      Coupe{"ClubsLastOfAll", GARDE, {0, 1, 2, 2, 2}, 0, TREFLE},
                      Coupe{"ATakersVoidBarsTheOthers", GARDE, {0, 5, 5, 5, 2}, COEUR, 0}),
    nomDe<Coupe>);

}  // namespace
