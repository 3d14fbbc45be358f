// The taker's general lead on replayed situations: its first rules and the one path every
// choice leaves by, the main suit choice with the losing-card check and its restart, the
// trump leads by trump counts and the last leads. The engine is the taker in seat 1; duf,
// dum and dev are seats 2, 3 and 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "play/EntamePreneurCas.h"

using namespace velmorin64;
using namespace velmorin64::essai;
using namespace entame_preneur_test;

namespace {

// ---- The first rules and the result path -----------------------------------------------------

// The taker holds the Petit behind the Excuse or not, and leads the first trick; the end-game
// mark is set as a late trick would leave it.
struct CasPremieres {
    const char *nom;
    std::vector<int> main;
    int fer;
    int attendu;  // the card led, -1: whatever the sections choose
};

const std::vector<int> COTES = {pique(14), pique(13), pique(12), pique(11), pique(10), coeur(3), coeur(4),
                                trefle(5), trefle(6)};

const CasPremieres CAS_PREMIERES[] = {
    {"the trumps out nearly fill the defence: the Petit", plus({1, 8, 9, 12, 15, 17, 19, 20, 21}, COTES), 2, 1},
    {"the same behind the Excuse: the Petit, not the Excuse", plus({0, 1, 9, 12, 15, 17, 19, 20, 21}, COTES), 2, 1},
    {"without the Petit the sections decide", plus({0, 8, 9, 12, 15, 17, 19, 20, 21}, COTES), 2, -1},
    {"a mark of 1 leaves the Petit to the sections", plus({1, 8, 9, 12, 15, 17, 19, 20, 21}, COTES), 1, -1},
};

TEST(EntamePreneur, TheFirstRulesLeadThePetitWhenTheTrumpsOutFillTheDefence)
{
    for (const CasPremieres &c : CAS_PREMIERES) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.contrat(GARDE).main(c.main);
        Moteur &e = enMain(r, c.main);
        e.fer[e.prn] = c.fer;
        // The same state, led by the sections alone.
        auto seules = std::make_unique<Moteur>(e);
        seules->epEntree();
        seules->epChaine(Moteur::EP_TROIS_CARTES);
        const int carte = mene(e);
        EXPECT_EQ(c.attendu >= 0 ? c.attendu : seules->cx, carte);
    }
}

TEST(EntamePreneur, TwoDefendersWithoutTrumpsClearTheGradesWhenTheTrumpsOutAreAsMany)
{
    // Ten trumps with the five top ones and a long spade suit headed by its masters: both
    // grades are high after the entry calls. With ten trumps eleven are out; with eleven, ten.
    const std::vector<int> piques = {pique(14), pique(13), pique(12), pique(11), pique(10), pique(9)};
    const std::vector<int> dix = plus(plus({2, 3, 4, 5, 6, 17, 18, 19, 20, 21}, piques), {coeur(1), coeur(2)});
    const std::vector<int> onze = plus(plus({2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 21}, piques), {coeur(1)});
    for (bool autant : {true, false}) {
        SCOPED_TRACE(autant ? "as many out as held" : "one fewer out");
        Rejouee r(1, 1);
        r.main(autant ? dix : onze);
        Moteur &e = enMain(r, autant ? dix : onze);
        e.nbce[e.jr] = 2;
        auto entree = std::make_unique<Moteur>(e);
        entree->epEntree();
        ASSERT_GT(entree->toutmaitre, 0);
        ASSERT_GT(entree->longue_forte, 0);
        mene(e);
        EXPECT_EQ(autant ? 0 : entree->toutmaitre, e.toutmaitre);
        EXPECT_EQ(autant ? 0 : entree->longue_forte, e.longue_forte);
    }
}

// Whatever the position, the lead is a card of the hand, its slot is left empty, nothing is
// left put aside and the fallback is never used.
TEST(EntamePreneur, EveryLeadLeavesTheHandByTheResultPath)
{
    std::mt19937 rng(3041);
    int questions = 0;
    for (int donne = 0; donne < 150; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        for (int n = 0; n < 68; ++n) {
            if (d.qui[n] != d.preneur || (n % 4 != 0 && !(n % 4 == 1 && d.joues[n - 1] == EXCUSE))) continue;
            Rejouee r = Rejouee::depuis(d, n);
            Moteur &e = r.rejoue();
            if (e.pli == 16 && e.az[e.jr][1] == EXCUSE) continue;  // the decision plays it itself
            e.ordre();
            e.nbrefausse();
            if (e.nl != 5) e.test_toutmaitre();
            mene(e);
            ++questions;
        }
    }
    EXPECT_GT(questions, 300);
}

// ---- The main suit choice -------------------------------------------------------------------

struct CasCouleur {
    const char *nom;
    int premier, contrat;
    std::vector<int> reste, joues;
    int suite;    // the section that follows, or EP_CHOISI
    int attendu;  // the card led
};

// The taker led the king of hearts; duf trumped it (void in hearts, still holding trumps) or
// discarded on it (void in hearts and in trumps). He then won duf's club lead with his king.
const std::vector<int> RESTE_FORCE = plus({0, 14, 15, 16, 17, 18, 19, 20, 21, coeur(5)}, PIQUES_HAUTS);
const std::vector<int> COUPE_COEUR = {coeur(14), 2, coeur(1), coeur(2), trefle(1), trefle(2), trefle(3), trefle(14)};
const std::vector<int> DEFAUSSE_COEUR = {coeur(14), trefle(4), coeur(1), coeur(2), trefle(14), trefle(1), trefle(2),
                                         trefle(3)};
// The taker led trumps three times and the defence followed: every trump not played is his.
const std::vector<int> ATOUTS_TIRES = {10, 1, 2, 3, 11, 4, 5, 6, 12, 7, 8, 9};
const std::vector<int> NEUF_ATOUTS = {13, 14, 15, 16, 17, 18, 19, 20, 21};
const std::vector<int> CINQ_PIQUES = {pique(14), pique(13), pique(12), pique(11), pique(10)};
// The taker opened clubs with his 2, then won a heart lead; duf followed or ruffed the clubs.
const std::vector<int> RESTE_TREFLES = plus(plus({16, 17, 18, 19, 20, 21}, CINQ_PIQUES),
                                            {trefle(13), trefle(12), trefle(11), coeur(5), coeur(6)});

std::vector<CasCouleur> casCouleur()
{
    return {
        {"every side card a winner: on to the trump counts", 1, GARDE_SANS,
         plus(plus({0, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20}, PIQUES_HAUTS), {coeur(14)}), {}, Moteur::EP_COMPTES, -1},
        {"a ruffer of hearts is forced with the singleton", 1, GARDE, RESTE_FORCE, COUPE_COEUR, Moteur::EP_CHOISI,
         coeur(5)},
        {"a defender out of trumps is not forced", 1, GARDE, RESTE_FORCE, DEFAUSSE_COEUR, Moteur::EP_PERDANTES, -1},
        {"trumps drawn, one loser: a low card under the masters", 1, GARDE_SANS,
         plus(plus(NEUF_ATOUTS, CINQ_PIQUES), {coeur(7)}), ATOUTS_TIRES, Moteur::EP_CHOISI, coeur(7)},
        {"trumps drawn: the third master under the second", 1, GARDE_SANS,
         plus(plus(NEUF_ATOUTS, {pique(14), pique(13), pique(12), pique(11)}), {coeur(13), coeur(12)}),
         ATOUTS_TIRES, Moteur::EP_CHOISI, coeur(12)},
        {"trumps drawn but two losers: no cashing", 1, GARDE_SANS,
         plus(plus(NEUF_ATOUTS, {pique(14), pique(13), pique(12), pique(11)}), {coeur(7), carreau(8)}),
         ATOUTS_TIRES, Moteur::EP_PERDANTES, -1},
        {"his own suit without a ruffer: the third master", 1, GARDE, RESTE_TREFLES,
         {trefle(2), trefle(5), trefle(3), trefle(4), coeur(1), coeur(2), coeur(3), coeur(14)}, Moteur::EP_CHOISI,
         trefle(12)},
        {"his own suit with a ruffer: the jack of the queen-knight-jack", 1, GARDE, RESTE_TREFLES,
         {trefle(2), 2, trefle(3), trefle(4), coeur(1), coeur(2), coeur(3), coeur(14)}, Moteur::EP_CHOISI, trefle(11)},
    };
}

TEST(EntamePreneur, TheMainSuitChoiceForcesCashesAndContinuesTheTakersSuits)
{
    for (const CasCouleur &c : casCouleur()) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.premier(c.premier).contrat(c.contrat).main(c.reste).joues(c.joues);
        if (c.contrat <= GARDE) r.chien(CHIEN).ecart(CHIEN);
        Moteur &e = enMain(r, c.reste);
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epCouleur));
    }
}

// ---- The losing-card check and its restart ---------------------------------------------------

// The taker led his king of hearts and keeps a small heart; spades are his long suit and three
// small diamonds his longest other suit. In the last case a defender opened diamonds first.
struct CasRelance {
    const char *nom;
    std::vector<int> atouts;
    bool carreauxOuverts;
    int attendu;
};

const CasRelance CAS_RELANCE[] = {
    {"without the Petit the losing heart is led at once", {11, 12, 13, 14, 15, 16}, false, coeur(3)},
    {"with the Petit it is put aside; a low diamond is led directly", {1, 12, 13, 14, 15, 16}, false, carreau(5)},
    {"with the Petit, a later losing card found: the put-aside heart", {1, 13, 14, 15, 16}, true, coeur(3)},
};

TEST(EntamePreneur, TheLosingCardCheckPutsALoserAsideOnceWhileThePetitIsHeld)
{
    const std::vector<int> piques = {pique(14), pique(13), pique(12), pique(11), pique(10), pique(9), pique(8)};
    for (const CasRelance &c : CAS_RELANCE) {
        SCOPED_TRACE(c.nom);
        const std::vector<int> reste = plus(plus(c.atouts, piques), {coeur(3), carreau(5), carreau(6), carreau(7)});
        std::vector<int> joues;
        if (c.carreauxOuverts) joues = {carreau(1), carreau(8), carreau(2), carreau(3)};
        joues = plus(joues, {coeur(14), coeur(1), coeur(2), coeur(4)});
        Rejouee r(1, 1);
        r.premier(c.carreauxOuverts ? 4 : 1).contrat(GARDE).chien(CHIEN).ecart(CHIEN).main(reste).joues(joues);
        Moteur &e = enMain(r, reste);
        ASSERT_EQ(PIQUE, e.nl);
        EXPECT_EQ(c.attendu, chaine(e, Moteur::EP_COULEUR));
        EXPECT_EQ(0, e.fausse_carte);
    }
}

// ---- Trump leads by trump counts -------------------------------------------------------------

struct CasComptes {
    const char *nom;
    int premier;
    std::vector<int> reste, joues;
    int secs;  // defenders the taker knows out of trumps
    int suite, attendu;
};

// dev's trump lead taken with the 18, the king of spades ruffed by dum, a heart lead taken:
// five trumps played and the Excuse held, so sixteen trumps are live.
const std::vector<int> SEIZE_VIVANTS = {2, 18, 3, 4, pique(14), pique(1), 5, pique(2), coeur(1), coeur(2), coeur(14),
                                        coeur(3)};
// Three trump tricks that dev wins, then duf discards a club on dev's heart lead: twelve trumps
// played, the Excuse held, nine live trumps, duf out of trumps. The taker played his 2 first
// (his own trump lead) or last.
const std::vector<int> NEUF_VIVANTS_SANS_MENER = {16, 17, 18, 2, 15, 3, 14, 13, 12, 4, 11, 10, coeur(1), coeur(14),
                                                  trefle(1), coeur(3)};
const std::vector<int> NEUF_VIVANTS_APRES_MENER = {2, 16, 17, 18, 15, 3, 14, 13, 12, 4, 11, 10, coeur(1),
                                                   coeur(14), trefle(1), coeur(3)};
const std::vector<int> SEPT_PIQUES = {pique(14), pique(13), pique(12), pique(11), pique(10), pique(9), pique(8)};

std::vector<CasComptes> casComptes()
{
    const std::vector<int> cotes = {pique(13), pique(12), coeur(13), trefle(5), trefle(6)};
    return {
        {"three top trumps, nine held, sixteen live: past the three-top band", 4,
         plus({0, 6, 7, 8, 9, 10, 11, 19, 20, 21}, cotes), SEIZE_VIVANTS, 0, Moteur::EP_CHOISI, 11},
        {"the same with eight held: the third master", 4, plus(plus({0, 6, 7, 8, 9, 10, 19, 20, 21}, cotes), {trefle(7)}),
         SEIZE_VIVANTS, 0, Moteur::EP_CHOISI, 19},
        {"two top trumps, four held, nine live, no trump lead yet: on to the gates", 2,
         plus(plus({0, 5, 6, 20, 21}, SEPT_PIQUES), {trefle(5), trefle(6)}), NEUF_VIVANTS_SANS_MENER, 1,
         Moteur::EP_DERNIER, -1},
        {"the same after a trump lead: the second master", 1, plus(plus({0, 5, 6, 20, 21}, SEPT_PIQUES), {trefle(5), trefle(6)}),
         NEUF_VIVANTS_APRES_MENER, 1, Moteur::EP_CHOISI, 20},
        {"no trump out: a losing card of a suit", 1, plus(plus(NEUF_ATOUTS, CINQ_PIQUES), {coeur(7)}), ATOUTS_TIRES, 3,
         Moteur::EP_CHOISI, coeur(7)},
    };
}

TEST(EntamePreneur, TheTrumpWalkWeighsTheTopTrumpsAgainstTheLiveTrumps)
{
    for (const CasComptes &c : casComptes()) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.premier(c.premier).main(c.reste).joues(c.joues);
        Moteur &e = enMain(r, c.reste);
        ASSERT_EQ(c.secs, e.nbce[e.jr]);
        EXPECT_EQ(Issue(c.suite, c.attendu), section(e, &Moteur::epComptes));
    }
}

// ---- The last leads --------------------------------------------------------------------------

// The taker leads fourteen won tricks (quatorzePlis): the master trump, the 19, is out; he
// keeps four cards of trumps and the Excuse.
struct CasDernier {
    const char *nom;
    std::vector<int> reste;
    int attendu;
};

const CasDernier CAS_DERNIER[] = {
    {"Excuse, Petit and two trumps: the lower trump", {0, 1, 8, 9}, 8},
    {"the Petit and trumps: the trump above it", {1, 8, 9, 10}, 8},
    {"the Excuse and trumps: the trump above it", {0, 8, 9, 10}, 8},
};

TEST(EntamePreneur, TheLastResortPassesOverTheExcuseAndThePetit)
{
    for (const CasDernier &c : CAS_DERNIER) {
        SCOPED_TRACE(c.nom);
        Rejouee r(1, 1);
        r.main(c.reste).joues(quatorzePlis());
        Moteur &e = enMain(r, c.reste);
        ASSERT_EQ(14, e.pli);
        EXPECT_EQ(Issue(Moteur::EP_CHOISI, c.attendu), section(e, &Moteur::epDernier));
    }
}

TEST(EntamePreneur, TheSuitLedLastKeepsItsMasterWhenADefenderMayRuffIt)
{
    // No long suit; the taker led a small heart, duf ruffed it and then led a club that the
    // taker won. He holds the king of hearts and a small one.
    const std::vector<int> reste = {0, 11, 12, 13, 14, 15, 16, coeur(14), coeur(3), trefle(5), trefle(6),
                                    pique(5), pique(6), pique(7), carreau(8), carreau(9)};
    for (int fer : {0, 1}) {
        SCOPED_TRACE(fer);
        Rejouee r(1, 1);
        r.contrat(GARDE).chien(CHIEN).ecart(CHIEN).main(reste).joues(
            {coeur(4), 2, coeur(1), coeur(2), trefle(1), trefle(2), trefle(3), trefle(14)});
        Moteur &e = enMain(r, reste);
        ASSERT_EQ(5, e.nl);
        e.fer[e.jr] = fer;  // as a late trick would leave it
        EXPECT_EQ(Issue(Moteur::EP_CHOISI, fer == 0 ? coeur(14) : coeur(3)), section(e, &Moteur::epDernier));
    }
}

}  // namespace
