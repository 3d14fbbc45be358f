// The front of the taker's general lead on replayed situations: the trick-15 point reckoning,
// the master leads against a lone trump holder, the trick-14 ruff patterns and the suits the
// taker alone still holds, the hunt of the Petit, the early trump lead and the third-trump
// lead's target. The engine is the taker in seat 1; duf, dum and dev are seats 2, 3 and 4.
// Where a rule reads counts that only a long deal would bring (trumps played, defenders out of
// trumps, ruffs), the case sets them as such a deal would leave them.
#include <gtest/gtest.h>

#include <vector>

#include "play/EntamePreneurCas.h"

using namespace velmorin64;
using namespace velmorin64::essai;
using namespace entame_preneur_test;

namespace {

std::vector<int> suite(int (*carte)(int), int de, int a)
{
    std::vector<int> v;
    for (int k = de; k <= a; ++k) v.push_back(carte(k));
    return v;
}

// ---- Trick 15: the points against the contract's target --------------------------------------

// After the fourteen won tricks the taker wins a trump trick on which duf plays the Excuse; he
// keeps the Petit, the 17 (second trump, the 19 out) and the jack of hearts. His discard holds
// two jacks; dev alone may hold trumps and is void in hearts.
TEST(EntamePreneurFin, TheTrick15ReckoningLeadsTheSecondTrumpWhenOnlyTheSideCardReachesTheTarget)
{
    const std::vector<int> ecart = {pique(10), coeur(10), trefle(10), carreau(10), pique(11), trefle(11)};
    const std::vector<int> reste = {1, 17, coeur(11)};
    for (int depart : {27, 28}) {
        SCOPED_TRACE(depart);
        Rejouee r(1, 1);
        r.contrat(GARDE).chien(ecart).ecart(ecart).main(reste).joues(plus(quatorzePlis(), {18, EXCUSE, 8, 9}));
        Moteur &e = enMain(r, reste);
        ASSERT_EQ(15, e.pli);
        ASSERT_EQ(2, e.bout);
        e.nbat = 18;
        e.nbce[e.jr] = 2;
        e.cpe[e.jr][e.duf][ATOUT] = 1;
        e.cpe[e.jr][e.dum][ATOUT] = 1;
        e.cpe[e.jr][e.dev][COEUR] = 1;
        e.score = depart;
        // The discard's two jacks and 3 for the end game; no honour of a suit the taker is void
        // in comes back to him. 40 + the jack reaches 41 for two oudlers; 41 needs nothing.
        EXPECT_EQ(depart == 27 ? Issue(Moteur::EP_CHOISI, 17) : Issue(Moteur::EP_ATOUT_SEUL, -1),
                  section(e, &Moteur::epTroisCartes));
        EXPECT_EQ(depart + 5, e.score);
        EXPECT_EQ(0, e.scoreminima);
    }
}

// ---- At most one defender may hold trumps ---------------------------------------------------------

struct CasSeul {
    const char *nom;
    std::vector<int> main;
    int dehors, secs, derdef;
    int suite, attendu;
};

const std::vector<int> PIQUES_ROI = plus({pique(14)}, suite(pique, 1, 8));
const std::vector<int> COEURS_ROI = plus({coeur(14)}, suite(coeur, 1, 8));
const std::vector<int> UN_ATOUT = plus(plus({5}, PIQUES_ROI), plus({coeur(14)}, suite(coeur, 1, 7)));

const CasSeul CAS_SEUL[] = {
    {"no trump, void in two suits: the king of the lowest unopened suit", plus(PIQUES_ROI, COEURS_ROI), 6, 2, AUCUNE,
     Moteur::EP_CHOISI, coeur(14)},
    {"no other master: the long suit's king", plus(PIQUES_ROI, suite(coeur, 1, 9)), 6, 2, AUCUNE, Moteur::EP_CHOISI,
     pique(14)},
    {"nobody known out of trumps: nothing", plus(PIQUES_ROI, COEURS_ROI), 6, 0, AUCUNE, Moteur::EP_FIN_DE_JEU, -1},
    {"one low trump after the defence led trumps", UN_ATOUT, 6, 2, ATOUT, Moteur::EP_CHOISI, coeur(14)},
    {"one low trump, the defence's last lead not a trump", UN_ATOUT, 6, 2, AUCUNE, Moteur::EP_FIN_DE_JEU, -1},
    {"void in one suit only", plus(plus(PIQUES_ROI, plus({coeur(14)}, suite(coeur, 1, 4))), suite(trefle, 1, 4)), 6, 2,
     AUCUNE, Moteur::EP_FIN_DE_JEU, -1},
};

TEST(EntamePreneurFin, TheShortTrumpTakerLeadsTheMasterOfTheLowestUnopenedSuit)
{
    for (const CasSeul &c : CAS_SEUL) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, c.main, c.dehors, c.secs);
        ASSERT_EQ(PIQUE, e.nl);
        e.derdef = c.derdef;
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epAtoutSeul));
    }
}

// ---- Trick 14 and the suits the taker alone still holds -----------------------------------------

struct CasQuatorze {
    const char *nom;
    bool secs[3];      // duf, dum, dev marked out of trumps
    int coupes[3];     // their ruffs or discards on hearts
    bool mene;
};

const CasQuatorze CAS_QUATORZE[] = {
    {"duf alone may hold trumps and ruffed hearts once", {false, true, true}, {1, 0, 0}, true},
    {"the same after two ruffs", {false, true, true}, {2, 0, 0}, false},
    {"duf and dum may, each ruffed once", {false, false, true}, {1, 1, 0}, true},
    {"duf and dum may, dum never ruffed", {false, false, true}, {1, 0, 0}, false},
    {"all three may hold trumps", {false, false, false}, {1, 1, 1}, false},
    {"none may", {true, true, true}, {1, 1, 1}, false},
};

TEST(EntamePreneurFin, AtTrick14TheTrumpIsLedWhenEveryPossibleHolderRuffedTheSideSuitOnce)
{
    const std::vector<int> reste = {EXCUSE, 1, 19, coeur(10)};
    for (const CasQuatorze &c : CAS_QUATORZE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.main(reste).joues(quatorzePlis());
        Moteur &e = enMain(r, reste);
        ASSERT_EQ(14, e.pli);
        e.nbat = 17;
        const int def[3] = {e.duf, e.dum, e.dev};
        for (int k = 0; k < 3; ++k) {
            e.cpe[e.jr][def[k]][ATOUT] = c.secs[k] ? 1 : 0;
            e.acoupe[def[k]][COEUR] = c.coupes[k];
        }
        EXPECT_EQ(c.mene ? Issue(Moteur::EP_CHOISI, 19) : Issue(Moteur::EP_PETIT_DEHORS, -1),
                  section(e, &Moteur::epFinDeJeu));
    }
}

TEST(EntamePreneurFin, TheThirdCardIsLedAtAnyTrickWhenTheFourthIsOfASuitOnlyTheTakerHolds)
{
    // Three spades below a heart suit: all fourteen hearts, or thirteen of them.
    for (bool toutes : {true, false}) {
        SCOPED_TRACE(toutes);
        const std::vector<int> main = plus(suite(pique, 1, 3), toutes ? plus(suite(coeur, 1, 14), {trefle(1)})
                                                                      : plus(suite(coeur, 1, 13), {trefle(1), trefle(2)}));
        Rejouee r(1, 1);
        r.contrat(GARDE_SANS).main(main);
        Moteur &e = enMain(r, main);
        EXPECT_EQ(toutes ? Issue(Moteur::EP_CHOISI, pique(3)) : Issue(Moteur::EP_PETIT_DEHORS, -1),
                  section(e, &Moteur::epFinDeJeu));
    }
}

// ---- Hunting the Petit ----------------------------------------------------------------------------

struct CasChasse {
    const char *nom;
    std::vector<int> atouts;
    int dehors, attendu;
};

const CasChasse CAS_CHASSE[] = {
    {"13, 17 and 20, the 21 out: the 13, its next card below the master", {13, 17, 20}, 2, 13},
    {"5, 7, 9 and 18: the 18 lies under a side card; the highest up to 12", {5, 7, 9, 18}, 4, 9},
};

TEST(EntamePreneurFin, TheHuntOfThePetitEndsOnTheLowTrumps)
{
    const std::vector<int> cotes = plus(plus(suite(pique, 1, 5), suite(coeur, 1, 5)), suite(trefle, 1, 5));
    for (const CasChasse &c : CAS_CHASSE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, plus(c.atouts, premiers(cotes, 18 - c.atouts.size())), c.dehors, 0);
        bornes(e, 21);
        EXPECT_EQ(Issue(Moteur::EP_CHOISI, c.attendu), section(e, &Moteur::epPetitDehors));
    }
}

// ---- The early trump lead --------------------------------------------------------------------------

struct CasPlan {
    const char *nom;
    std::vector<int> atouts;
    int borne, attendu;
};

const CasPlan CAS_PLAN[] = {
    {"the Petit and nine trumps up to the third master: the card under it", {1, 2, 3, 4, 5, 6, 7, 12, 19}, 21, 12},
    {"the card under the third master is the 15", {1, 2, 3, 4, 5, 6, 11, 15, 19}, 21, 15},
    {"no bound up to the third master: the highest of 8 to 12", {1, 2, 3, 4, 5, 6, 11, 15, 19}, 18, 11},
    {"without the third master: the 13", {1, 2, 3, 4, 5, 6, 13, 14, 17}, 21, 13},
};

TEST(EntamePreneurFin, TheEarlyTrumpLeadGoesUnderTheThirdMaster)
{
    // A long spade suit headed by the king, two losing hearts, king and queen of clubs.
    const std::vector<int> cotes = {pique(14), pique(13), pique(12), pique(11), pique(10), coeur(1), coeur(2),
                                    trefle(14), trefle(13)};
    for (const CasPlan &c : CAS_PLAN) {
        SCOPED_TRACE(c.nom);
        const std::vector<int> main = plus(c.atouts, cotes);
        Rejouee r(1, 1);
        r.contrat(GARDE_SANS).main(main);
        Moteur &e = enMain(r, main);
        ASSERT_EQ(PIQUE, e.nl);
        bornes(e, c.borne);
        EXPECT_EQ(Issue(Moteur::EP_CHOISI, c.attendu), section(e, &Moteur::epPlan));
    }
}

// ---- The third-trump lead's target -------------------------------------------------------------------

struct CasCible {
    const char *nom;
    int bornes[3];  // duf, dum, dev
    int secs;
    bool devSec;
    bool mene;
};

const CasCible CAS_CIBLE[] = {
    {"dev alone has the highest bound", {10, 10, 18}, 0, false, true},
    {"dev and dum tie: no target", {10, 18, 18}, 0, false, false},
    {"a tie with two out of trumps: the last one still holding trumps", {10, 18, 18}, 2, false, true},
    {"the same with dev out of trumps: dum, who follows every suit", {10, 18, 18}, 2, true, false},
};

TEST(EntamePreneurFin, TheThirdTrumpGoesTowardTheOneDefenderWithTheStrongestTrumps)
{
    // The three top trumps, three out; the king of spades, and dev void in the other suits.
    const std::vector<int> main = plus(plus({19, 20, 21}, suite(pique, 8, 14)), suite(coeur, 1, 8));
    for (const CasCible &c : CAS_CIBLE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, main, 3, c.secs);
        e.sequences();
        e.nb_pasmaitresse = 0;
        e.nbfausse = 0;
        const int def[3] = {e.duf, e.dum, e.dev};
        for (int k = 0; k < 3; ++k) e.max[e.jr][def[k]] = c.bornes[k];
        for (int s = COEUR; s <= CARREAU; ++s) e.cpe[e.jr][e.dev][s] = 1;
        e.cpe[e.jr][e.dev][ATOUT] = c.devSec ? 1 : 0;
        const int suiteSection = e.epMaitresFin();
        if (c.mene) {
            ASSERT_EQ(Moteur::EP_CHOISI, suiteSection);
            EXPECT_EQ(19, e.az[e.jr][e.f]);
        } else {
            EXPECT_NE(Moteur::EP_CHOISI, suiteSection);
        }
    }
}

}  // namespace
