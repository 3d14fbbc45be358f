// The middle of the taker's general lead on replayed situations: the drawing assessment, the
// low-card mark, the trump walk from the top masters and its per-slot rules, the verdict on
// drawing trumps, the choice of the trump, the side suits before the long suit and the long
// suit. The engine is the taker in seat 1 at the first trick; where a rule reads how many
// trumps are out or how many defenders are out of trumps, the case sets those counts as a
// later trick would leave them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/EntamePreneurCas.h"

using namespace velmorin64;
using namespace velmorin64::essai;
using namespace entame_preneur_test;

namespace {

// Fourteen small side cards, all of them losers.
const std::vector<int> PERDANTES = {pique(1), pique(2), pique(3), pique(4), pique(5), pique(6), pique(7),
                                    coeur(1), coeur(2), coeur(3), coeur(4), coeur(5), coeur(6), coeur(7)};

// The same with four small clubs: enough to fill any hand.
const std::vector<int> BASSES = plus(PERDANTES, {trefle(1), trefle(2), trefle(3), trefle(4)});

// ---- Whether the trumps out can be drawn ------------------------------------------------------

// A long spade suit with a hearts holding that counts whole: no losing card.
const std::vector<int> SANS_PERDANTE = {pique(14), pique(13), pique(12), pique(11), pique(10), pique(9), pique(8),
                                        pique(7),  pique(6),  pique(5),  coeur(14), coeur(13), coeur(12), coeur(11)};

struct CasTirage {
    const char *nom;
    std::vector<int> atouts, cotes;
    int dehors, secs, borne;  // every defender's trump bound
    int tirage, longs, suite;
};

const CasTirage CAS_TIRAGE[] = {
    {"the three top trumps against three out", {5, 19, 20, 21}, PERDANTES, 3, 0, 21, 1, 0, Moteur::EP_LONGUE_MAITRES},
    {"the master, five trumps, three out", {3, 5, 9, 12, 21}, premiers(PERDANTES, 13), 3, 0, 21, 1, 1,
     Moteur::EP_LONGUE_MAITRES},
    {"no master, two defenders out of trumps, more trumps out", {5, 9, 12, 15}, PERDANTES, 8, 2, 21, 0, 0,
     Moteur::EP_COTES},
    {"one defender out of trumps, two more out than held", {5, 9, 12, 15}, SANS_PERDANTE, 6, 1, 21, 0, 0,
     Moteur::EP_COTES},
    {"one fewer out: past the hand-overs", {5, 9, 12, 15}, SANS_PERDANTE, 5, 1, 21, 0, 0, Moteur::EP_LONGUE_MAITRES},
    {"four trumps above every bound against four out", {12, 13, 14, 15}, SANS_PERDANTE, 4, 1, 11, 1, 0,
     Moteur::EP_LONGUE_MAITRES},
    {"a trump equal to a bound does not count", {12, 13, 14, 15}, SANS_PERDANTE, 4, 1, 12, 0, 0,
     Moteur::EP_LONGUE_MAITRES},
    {"drawing assured, yet too many losing cards", {5, 9, 12, 15}, PERDANTES, 1, 0, 21, 1, 0, Moteur::EP_LONGUE_MAITRES},
    {"too many losing cards and drawing not assured", {5, 9, 12, 15}, PERDANTES, 2, 1, 16, 0, 0, Moteur::EP_COTES},
};

TEST(EntamePreneurAtout, TheDrawingAssessmentRaisesItsFlagsAndHandsOver)
{
    for (const CasTirage &c : CAS_TIRAGE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, plus(c.atouts, c.cotes), c.dehors, c.secs);
        bornes(e, c.borne);
        EXPECT_EQ(Issue(c.suite, -1), section(e, &Moteur::epTirage));
        EXPECT_EQ(c.tirage, e.poub2);
        EXPECT_EQ(c.longs, e.poub);
    }
}

// ---- The low-card mark ------------------------------------------------------------------------

struct CasBasse {
    const char *nom;
    std::vector<int> main;
    int dehors, secs, deuxsoum, attendu;
};

// Hearts stand for the long suit, down to a lone jack as later tricks leave it.
const std::vector<int> AUTRES = {pique(1), pique(2), pique(3), pique(4), trefle(1), trefle(2), trefle(3), trefle(4),
                                 carreau(1), carreau(2), carreau(3), carreau(4), carreau(5)};

const CasBasse CAS_BASSE[] = {
    {"lone jack, the Petit, 4 trumps, 7 out, one defender out: 40 - 70/2 = 5", plus({1, 10, 11, 12, coeur(11)}, AUTRES),
     7, 1, 0, 2},
    {"lone jack, the Petit, 9 trumps, 4 out, none out: 90 - 40/3 = 77",
     plus({1, 2, 3, 4, 5, 6, 7, 8, 9, coeur(11)}, premiers(AUTRES, 8)), 4, 0, 0, 1},
    {"lone jack without the Petit", plus({2, 10, 11, 12, coeur(11)}, AUTRES), 7, 1, 0, 1},
    {"a small card of the long suit", plus({2, 10, 11, coeur(11), coeur(3)}, AUTRES), 7, 1, 0, 2},
    {"a small card under the second-master pair", plus({2, 10, 11, coeur(11), coeur(3)}, AUTRES), 7, 1, 1, 0},
    {"no losing card: a small card of any suit",
     plus({2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {coeur(14), coeur(13), coeur(12), coeur(11), coeur(10)}), 2, 0,
     1, 2},
};

TEST(EntamePreneurAtout, TheLowCardMarkWeighsTheLoneJackInTenths)
{
    for (const CasBasse &c : CAS_BASSE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, c.main, c.dehors, c.secs);
        e.nl = COEUR;
        e.deuxsoum = c.deuxsoum;
        e.epMarqueBasse();
        EXPECT_EQ(c.attendu, e.cart_bass);
    }
}

// ---- The trump walk from the top masters -------------------------------------------------------

struct CasHauts {
    const char *nom;
    std::vector<int> atouts;
    int vivants, secs, trumpsLed;
    int suite, attendu, marque;  // marque: pasdonnerpiece afterwards
};

const CasHauts CAS_HAUTS[] = {
    {"three top and a low trump, 12 live: marked, the third master", {5, 19, 20, 21}, 12, 0, 0, Moteur::EP_CHOISI, 19, 1},
    {"the same, 13 live: declined, the slots stop", {5, 19, 20, 21}, 13, 0, 0, Moteur::EP_INSISTE, -1, 0},
    {"three top alone, 8 live: marked, the third master", {19, 20, 21}, 8, 0, 0, Moteur::EP_CHOISI, 19, 1},
    {"three top alone, 9 live: neither mark nor decline", {19, 20, 21}, 9, 0, 0, Moteur::EP_CHOISI, 19, 0},
    {"three top alone, 10 live: declined", {19, 20, 21}, 10, 0, 0, Moteur::EP_INSISTE, -1, 0},
    {"two top, five trumps, 11 live, no trump led: declined, a scan leads", {6, 9, 12, 20, 21}, 11, 0, 0,
     Moteur::EP_CHOISI, 9, 1},
    {"the same after a trump lead: the second master", {6, 9, 12, 20, 21}, 11, 0, 1, Moteur::EP_CHOISI, 20, 1},
    {"the master alone, one out, the Excuse held: marked, the master", {0, 5, 10, 21}, 4, 0, 0, Moteur::EP_CHOISI, 21, 1},
    {"the same, two defenders out of trumps: no mark", {0, 5, 10, 21}, 4, 2, 0, Moteur::EP_CHOISI, 21, 0},
};

TEST(EntamePreneurAtout, TheTopTrumpsAreLedByTheLiveTrumpBands)
{
    for (const CasHauts &c : CAS_HAUTS) {
        SCOPED_TRACE(c.nom);
        const std::vector<int> main = plus(c.atouts, premiers(BASSES, 18 - c.atouts.size()));
        Rejouee r(1, 1);
        r.contrat(GARDE_SANS).main(main);
        Moteur &e = enMain(r, main);
        const int xse = e.az[e.jr][1] == EXCUSE ? 1 : 0;
        e.nbat = 22 - c.vivants - xse;
        e.nbce[e.jr] = c.secs;
        e.ntour[ATOUT] = c.trumpsLed;
        bornes(e, 19);
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epAtoutsHauts));
        EXPECT_EQ(c.marque, e.pasdonnerpiece);
    }
}

// With two trumps the per-slot rules stop at once: only the last pair may lead.
struct CasPaire {
    const char *nom;
    std::vector<int> atouts;
    int dehors, suite, attendu;
};

const CasPaire CAS_PAIRE[] = {
    {"two trumps, one out, no Petit: the higher", {10, 15}, 1, Moteur::EP_CHOISI, 15},
    {"two trumps with the Petit: nothing", {1, 15}, 1, Moteur::EP_INSISTE, -1},
    {"two trumps, two out: nothing", {10, 15}, 2, Moteur::EP_INSISTE, -1},
    {"three trumps, one out: the scans lead", {10, 12, 15}, 1, Moteur::EP_CHOISI, 12},
};

TEST(EntamePreneurAtout, TwoTrumpsStopEverySlotButTheLastPair)
{
    for (const CasPaire &c : CAS_PAIRE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        Moteur &e = position(r, plus(c.atouts, premiers(BASSES, 18 - c.atouts.size())), c.dehors, 0);
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epAtoutsHauts));
    }
}

// ---- Whether to keep drawing trumps --------------------------------------------------------------

struct CasVerdict {
    const char *nom;
    std::vector<int> atouts;
    int secs, borne;
    std::vector<int> verdicts;  // by trumps out from `depuis`
    int depuis;
};

const CasVerdict CAS_VERDICT[] = {
    {"one defender out, four trumps with the master", {7, 8, 9, 21}, 1, 19, {-1, -1, 0, 1, 1}, 3},
    {"none out, eight trumps with the master", {2, 3, 4, 5, 6, 7, 8, 21}, 0, 19, {-1, -1, 0, 0}, 6},
    {"none out, three trumps with the Petit, a defender may hold the second", {1, 10, 15}, 0, 21, {-1, 0, 1, 1}, 1},
    {"every defender out of trumps", {7, 8, 9, 21}, 3, 19, {1, 1}, 0},
};

TEST(EntamePreneurAtout, TheVerdictOnDrawingTrumpsFollowsTheTrumpsOut)
{
    for (const CasVerdict &c : CAS_VERDICT) {
        for (std::size_t k = 0; k < c.verdicts.size(); ++k) {
            const int dehors = c.depuis + static_cast<int>(k);
            SCOPED_TRACE(std::string(c.nom) + ", trumps out " + std::to_string(dehors));
            Rejouee r(1, 1);
            Moteur &e = position(r, plus(c.atouts, premiers(BASSES, 18 - c.atouts.size())), dehors, c.secs);
            bornes(e, c.borne);
            const int attendu = c.verdicts[k];
            EXPECT_EQ(Issue(attendu == 1 ? Moteur::EP_COTES : Moteur::EP_CHOIX_ATOUT, -1), section(e, &Moteur::epInsiste));
            EXPECT_EQ(attendu, e.insistepas);
        }
    }
}

TEST(EntamePreneurAtout, AMiddleVerdictWaitsOnTheLowCardMarkAndTheLoneSideMaster)
{
    // Seventeen trumps and one side card: the verdict alone is -1; a master side card turns it
    // to 0, which a low-card mark then sends past the trump choice.
    const std::vector<int> atouts = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int cote : {pique(14), pique(5)}) {
        for (int marque : {0, 1}) {
            SCOPED_TRACE(std::to_string(cote) + " mark " + std::to_string(marque));
            Rejouee r(1, 1);
            Moteur &e = position(r, plus(atouts, {cote}), 4, 0);
            e.cart_bass = marque;
            const bool maitre = cote == pique(14);
            EXPECT_EQ(Issue(maitre && marque == 1 ? Moteur::EP_COTES : Moteur::EP_CHOIX_ATOUT, -1),
                      section(e, &Moteur::epInsiste));
            EXPECT_EQ(maitre ? 0 : -1, e.insistepas);
        }
    }
}

// ---- Which trump to lead --------------------------------------------------------------------------

struct CasChoix {
    const char *nom;
    std::vector<int> atouts;
    int dehors, suite, attendu;
};

const CasChoix CAS_CHOIX[] = {
    {"the three top trumps: the third", {5, 9, 19, 20, 21}, 8, Moteur::EP_CHOISI, 19},
    {"the two top, four trumps: the second", {5, 9, 20, 21}, 8, Moteur::EP_CHOISI, 20},
    {"the two top, six trumps, many live, no defender up to the second: the fourth", {3, 5, 9, 12, 20, 21}, 5,
     Moteur::EP_CHOISI, 9},
    {"no trump: on to the side suits", {}, 21, Moteur::EP_COTES, -1},
};

TEST(EntamePreneurAtout, TheTrumpChoiceLeadsUnderTheTopMasters)
{
    for (const CasChoix &c : CAS_CHOIX) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        std::vector<int> main = c.atouts;
        for (int k = 0; main.size() < 18; ++k) main.push_back(k < 14 ? PERDANTES[static_cast<std::size_t>(k)] : trefle(k - 13));
        Moteur &e = position(r, main, c.dehors, 0);
        bornes(e, 19);
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epChoixAtout));
    }
}

// ---- Side suits before the long suit and the long suit ----------------------------------------------

TEST(EntamePreneurAtout, ALowSingletonOfANeverLedSuitGoesBeforeTheLongSuit)
{
    // Nine top trumps and five spades headed by the king; a heart singleton and three clubs.
    const std::vector<int> base = plus({13, 14, 15, 16, 17, 18, 19, 20, 21},
                                       {pique(14), pique(13), pique(12), pique(11), pique(10), trefle(2), trefle(3), trefle(4)});
    for (int rang : {6, 7}) {
        SCOPED_TRACE(rang);
        const std::vector<int> main = plus(base, {coeur(rang)});
        Rejouee r(1, 1);
        r.contrat(GARDE).chien(CHIEN).ecart(CHIEN).main(main);
        Moteur &e = enMain(r, main);
        ASSERT_EQ(PIQUE, e.nl);
        EXPECT_EQ(rang == 6 ? Issue(Moteur::EP_CHOISI, coeur(6)) : Issue(Moteur::EP_LONGUE, -1),
                  section(e, &Moteur::epCotes));
    }
}

struct CasLongue {
    const char *nom;
    std::vector<int> main;
    int attendu;
};

std::vector<int> piquesBas(int n)
{
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) v.push_back(pique(k));
    return v;
}

const CasLongue CAS_LONGUE[] = {
    {"king and queen, five out: the king", plus(plus({5, 6, 7, 8, 9, 10, 11, 12, 13}, {pique(14), pique(13)}), piquesBas(7)),
     pique(14)},
    {"king and queen, four out: the queen", plus(plus({5, 6, 7, 8, 9, 10, 11, 12}, {pique(14), pique(13)}), piquesBas(8)),
     pique(13)},
    {"queen and jack of a never-led suit: the jack",
     plus(plus({2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {pique(13), pique(11)}), piquesBas(6)), pique(11)},
};

TEST(EntamePreneurAtout, TheLongSuitIsLedByTheCardsTheDefenceStillHolds)
{
    for (const CasLongue &c : CAS_LONGUE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.contrat(GARDE_SANS).main(c.main);
        Moteur &e = enMain(r, c.main);
        ASSERT_EQ(PIQUE, e.nl);
        EXPECT_EQ(Issue(Moteur::EP_CHOISI, c.attendu), section(e, &Moteur::epLongue));
    }
}

}  // namespace
