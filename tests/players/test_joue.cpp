// The classic player's card when it follows.

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "players/Usimulation.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace Uextensions;

namespace {

// Every seat that does not lead plays the classic player's card.
class ChoixClassique : public Usimulation::TChoixSimples {
public:
    Tcarte Carte(std::uint8_t seat) override
    {
        // NumTour is the position within the trick, so 1 is the leader, whose card comes from the
        // plain choices; positions 2 and up go to Uia::joue.
        const Tcarte c = NumTour == 1 ? TChoixSimples::Carte(seat) : Uia::joue(seat, NumTour);
        // A bad card is counted instead of asserted, so the deal carries on and the test judges
        // the total at the end. The leader's card passes through the same check.
        if (!Uia::jou[seat].jeu.has(c) || !Uia::peutjouer(seat, c))
            ++fautes;
        ++cartes;
        return c;
    }
    int fautes = 0;
    int cartes = 0;
};

// The tests write directly to global game state, so the fixture resets it both before and after
// each one.
class Joue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        // A box raised during a deal gets its own default answer, so nobody is needed to reply.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }
    void TearDown() override { ResetCouches(); }
};

TEST_F(Joue, ToujoursUneCarteLegaleDeSaMain)
{
    ChoixClassique choix;
    Uia::SourceChoix = &choix;
    for (int n : {3, 4, 5}) {
        for (std::uint32_t graine = 1; graine <= 40; ++graine) {
            Uia::nombre = std::uint8_t(n);
            // The multiplier 31 exceeds the spread of n, so no two of the 120 deals share a seed:
            // graine 1 gives 34, 35, 36 and graine 2 gives 65, 66, 67.
            FixeGraine(graine * 31 + std::uint32_t(n));
            nouvellePartie();
            ASSERT_TRUE(Usimulation::JoueDonne()) << n << " " << graine;
        }
    }
    EXPECT_EQ(choix.fautes, 0);
    // Zero faults would prove nothing if few cards were played. Over 120 deals this demands more
    // than 25 cards a deal on average, which leaves room for deals nobody takes.
    EXPECT_GT(choix.cartes, 3000);
}

TEST_F(Joue, LeDernierJetteSaPlusHauteHonneurSurLePliDeSonCamp)
{
    Uia::nombre = 4;
    Cmeneur = 1;
    Uia::nbplis = 3;
    for (int k = 1; k <= 4; ++k)
        Uia::jou[k].camp = Uia::jou[k].ami = k == 1 ? 1 : 2;
    Uia::jou[4].jeu.add(2);
    Uia::jou[4].jeu.add(11);
    Uia::jou[4].jeu.add(13);
    Uia::jou[4].jeu.add(60);
    Uia::initcoul();
    // Seat 2 led the king of hearts, seat 3 followed; seat 4 plays last on its side's trick.
    Uia::entame = 2;
    Uia::couleur = 0;
    Uia::forte = 14;
    Uia::meneur = 2;
    // The trick is indexed by playing order, not by seat: 14 is seat 2's card and 3 is seat 3's.
    pli = {{14, 3, 0, 0, 0}};
    Uia::jou[1].joue = Uia::jou[2].joue = Uia::jou[3].joue = true;
    NumTour = 4;
    // Seats 2 and 4 share camp 2 and the king, 14, is winning. Of the hearts 2, 11 and 13, the
    // queen, 13, is the highest honour; 60 is a trump and cannot be played while hearts are held.
    EXPECT_EQ(Uia::joue(4, 4), 13);
}

TEST_F(Joue, LExcuseAvantDernierPli)
{
    Uia::nombre = 4;
    Cmeneur = 1;
    Uia::nbplis = 17;
    Uia::jou[3].jeu.add(Excuse);
    Uia::jou[3].jeu.add(5);
    Uia::initcoul();
    Uia::couleur = 0;
    // The 5 cannot beat the 9, and trick 17 of 18 is the last one before the final trick.
    Uia::forte = 9;
    Uia::meneur = 2;
    NumTour = 2;
    EXPECT_EQ(Uia::joue(3, 2), Excuse);
}

// ---- The following rules, situation by situation ---------------------------------------------
// Four players, the taker at seat 1, the third trick. The cards already in the trick are played
// through the bookkeeping as the deal would; every situation leaves the seat two legal cards or
// more, and its answer must not change with the seed, so that the random last resort cannot
// pass for the rule.

constexpr Tcarte C(int s, int r) { return Tcarte(14 * s + r); }
// Trumps come after the four suits of 14 cards: C(0, 14) is 14, C(1, 1) is 15, C(3, 14) is 56, so
// A(1) is 57 and A(21) is 77.
constexpr Tcarte A(int n) { return Tcarte(56 + n); }
constexpr int Co = 0, Pi = 1;

struct Situation {
    const char *regle;
    std::vector<std::pair<std::uint8_t, Tcarte>> joues; // from the leader
    std::uint8_t q;
    std::vector<Tcarte> main;
    Tcarte attendu;
    // Runs before the trick is replayed. A plain function pointer takes only lambdas without
    // captures, so it can act on global state alone.
    void (*prepare)() = nullptr;
    int pli = 3;
};

// GoogleTest finds this overload by argument lookup and names the rule in a failure instead of
// dumping the struct's bytes.
void PrintTo(const Situation &s, std::ostream *os) { *os << s.regle; }

class Suivre : public Joue, public ::testing::WithParamInterface<Situation> {};

TEST_P(Suivre, LaRegleDonneSaCarte)
{
    const Situation &k = GetParam();
    Uia::nombre = 4;
    Cmeneur = 1;
    Cmax = Garde;
    for (int i = 1; i <= 4; ++i)
        Uia::jou[i].camp = Uia::jou[i].ami = i == 1 ? 1 : 2;
    Uia::nbplis = std::uint8_t(k.pli);
    // 255 matches none of the suits 0 to 3, so no suit is set before the first card is replayed.
    Uia::couleur = 255;
    if (k.prepare)
        k.prepare();
    std::uint8_t pos = 0;
    for (const auto &[seat, c] : k.joues) {
        ++pos;
        if (pos == 1)
            Uia::entame = seat;
        Uia::jou[seat].jeu.add(c);
        encour = seat;
        Uia::jou[seat].carte = c;
        NumTour = pos;
        pli[pos] = c;
        // This takes no argument, so the seat, its card, the position and the trick slot are all
        // set beforehand. The seat is marked as having played only afterwards.
        Uia::IAinitvarCarte();
        Uia::jou[seat].joue = true;
    }
    ++pos;
    NumTour = pos;
    encour = k.q;
    Tjou &j = Uia::jou[k.q];
    j.jeu.clear();
    for (Tcarte c : k.main)
        j.jeu.add(c);
    Uia::initcoul();
    int legales = 0;
    for (Tcarte c : k.main)
        legales += Uia::peutjouer(k.q, c);
    // With a single legal card the expected answer would be forced and the rule left untested.
    ASSERT_GE(legales, 2);
    for (std::uint32_t graine = 1; graine <= 12; ++graine) {
        FixeGraine(graine);
        EXPECT_EQ(Uia::joue(k.q, pos), k.attendu) << "graine " << graine;
    }
}

const Situation situations[] = {
    {"l'Excuse avant le dernier pli", {{2, C(Co, 9)}}, 3, {Excuse, C(Co, 5)}, Excuse, nullptr, 17},
    {"dernier sur le pli de son camp : sa plus haute honneur",
     {{1, C(Co, 3)}, {2, C(Co, 14)}, {3, C(Co, 4)}}, 4, {C(Co, 12), C(Co, 11), C(Co, 2), C(Co, 9)}, C(Co, 12)},
    {"dernier sur le pli adverse : une honneur au-dessus",
     {{1, C(Co, 10)}, {2, C(Co, 2)}, {3, C(Co, 3)}}, 4, {C(Co, 13), C(Co, 11), C(Co, 5)}, C(Co, 13)},
    {"dernier sur le pli adverse : la plus basse au-dessus",
     {{1, C(Co, 4)}, {2, C(Co, 1)}, {3, C(Co, 3)}}, 4, {C(Co, 2), C(Co, 6), C(Co, 9)}, C(Co, 6)},
    {"le roi", {{4, C(Co, 5)}}, 1, {C(Co, 14), C(Co, 2), C(Co, 7)}, C(Co, 14)},
    {"la dame, le roi tombé", {{4, C(Co, 5)}}, 1, {C(Co, 13), C(Co, 2), C(Co, 8)}, C(Co, 13),
     [] {
         // With the king gone and hearts played once, the queen is the highest heart left, so the
         // taker at seat 1 plays 13 over the 2 and the 8.
         Uia::dejajoue.add(C(Co, 14));
         Uia::couljouee[Co] = 1;
     }},
    {"la plus basse de la couleur", {{4, C(Co, 9)}}, 1, {C(Co, 12), C(Co, 3), C(Co, 6)}, C(Co, 3)},
    {"le preneur dernier met l'Excuse sur un pli maigre",
     {{2, C(Pi, 2)}, {3, C(Pi, 3)}, {4, C(Pi, 4)}}, 1, {Excuse, A(5), A(8), C(Co, 3)}, Excuse},
    {"l'Excuse sur un pli sûr de son camp",
     {{1, C(Pi, 5)}, {2, A(10)}, {3, C(Pi, 6)}}, 4, {Excuse, A(3), A(12), C(Co, 3)}, Excuse},
    {"sans atout, sur le pli de son camp : le roi ou la dame",
     {{1, C(Pi, 5)}, {2, C(Pi, 14)}, {3, C(Pi, 2)}}, 4, {C(Co, 13), C(2, 2), C(3, 11)}, C(Co, 13)},
    {"sans atout, sur le pli adverse : la plus petite",
     {{1, C(Pi, 14)}, {2, C(Pi, 2)}, {3, C(Pi, 3)}}, 4, {C(Co, 13), C(2, 2), C(3, 11)}, C(2, 2)},
    {"le Petit gardé pour la fin : l'atout juste au-dessus",
     {{1, A(10)}, {2, A(12)}}, 3, {Petit, A(15), A(18)}, A(15), [] { Uia::jou[3].petitaubout = true; }},
    {"le Petit sous un atout maître de son camp",
     {{1, A(5)}, {2, VingtEtUn}, {3, A(3)}}, 4, {Petit, A(4), A(9)}, Petit},
    {"le Petit dans le pli : un gros atout", {{4, Petit}}, 1, {A(4), A(16), A(20)}, A(20)},
    {"pas d'atout au-dessus : le plus petit",
     {{1, A(19)}, {2, A(5)}, {3, A(6)}}, 4, {A(3), A(8)}, A(3)},
    {"pas d'atout au-dessus, l'Excuse et assez d'atouts",
     {{1, A(19)}, {2, A(5)}, {3, A(6)}}, 4, {Excuse, A(3), A(8), A(9)}, Excuse},
    {"le Petit coupe quand tout l'adversaire a joué", {{1, C(Pi, 5)}}, 2, {Petit, A(7), A(13)}, Petit},
    {"le Petit gardé quand le preneur est encore à jouer",
     {{2, C(Pi, 5)}}, 3, {Petit, A(7), A(13)}, A(7)},
    {"sous le preneur qui coupe juste après",
     {{3, C(Pi, 5)}}, 4, {A(10), A(17), VingtEtUn}, A(17), [] { Uia::jou[1].coupe[Pi] = true; }},
    {"l'Excuse quand un partenaire peut prendre",
     {{1, C(Pi, 5)}}, 2, {Excuse, A(4), A(6)}, Excuse, [] { Uia::jou[3].coupe[Pi] = true; }},
    {"le plus petit atout au-dessus", {{1, C(Pi, 5)}}, 2, {A(4), A(6), A(9)}, A(4)},
    {"peu d'atouts avec le Petit : le plus gros", {{1, A(4)}}, 2, {Petit, A(8), A(14)}, A(14)},
    {"après l'Excuse du preneur : la couleur des points",
     {{1, Excuse}}, 2, {C(Co, 14), C(Co, 2), C(Pi, 3)}, C(Co, 14)},
};

// GoogleTest names allow only letters, digits and underscores, so the rule's text cannot serve.
// The index does, from cas0 on, which means inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(Regles, Suivre, ::testing::ValuesIn(situations),
                         [](const ::testing::TestParamInfo<Situation> &i) { return "cas" + std::to_string(i.index); });

} // namespace
