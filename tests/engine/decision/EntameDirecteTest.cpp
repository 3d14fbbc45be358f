// The play decision's own rules for a defender's lead, on replayed situations: the hand, the
// tricks and the counts come from the replay; the inference's marks a rule reads (voids, Petit
// marks, closing counts, the estimate of the taker's trumps, signals) are set by each case on
// top of it. Each group of rules is run alone and answers the group it goes on with or the
// card it leads; the whole decision is run where the hand-overs themselves are the point.
#include <gtest/gtest.h>

#include <functional>

#include "support/Menees.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

using Groupe = int (Moteur::*)();

struct Cas {
    const char *nom;
    std::function<Rejouee()> donne;
    std::function<void(Moteur &)> marques;
    int etape;    // the group's answer
    int carte;    // with ED_JOUE: the card of slot f
};

void verifie(Groupe groupe, const std::vector<Cas> &cas, std::function<void(Moteur &)> avant = {})
{
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r = c.donne();
        Moteur &m = r.rejoue();
        sansMarques(m);
        if (avant) avant(m);
        c.marques(m);
        const int etape = (m.*groupe)();
        EXPECT_EQ(c.etape, etape);
        if (etape == Moteur::ED_JOUE && c.etape == Moteur::ED_JOUE) {
            EXPECT_EQ(c.carte, m.az[m.jr][m.f]);
        }
    }
}

void rien(Moteur &) {}

const std::vector<int> TETES = {pique(14), pique(13), pique(12), pique(11), coeur(14), coeur(13), coeur(12),
                                coeur(11), trefle(14), trefle(13), trefle(12), trefle(11)};

std::vector<int> tetes(int n) { return {TETES.begin(), TETES.begin() + n}; }

// ---- The end game of tricks 15 and 16 --------------------------------------------------------

// Trick 16, the engine (seat 2) keeps the 7 and the 9: it led the 21 down to the 12 and six
// honours; the others played `dessous` among their cards.
Rejouee septNeuf(const std::vector<int> &dessous)
{
    return mene(2, plus(suite(12, 21), tetes(6)), {7, 9}, dessous);
}

void sansPetitAilleurs(Moteur &m) { m.bip[2] = m.bip[3] = m.bip[4] = 1; }

TEST(EntameDirecte, TheEndGameOfTricks15And16)
{
    verifie(&Moteur::edFinDonne, {
        {"2: one trump out and the Excuse played: no", [] { return septNeuf(plus(suite(1, 6), {8, 10, EXCUSE})); },
         sansPetitAilleurs, Moteur::ED_PETIT, 0},
        {"2: one trump out, the Excuse still out: the lower trump",
         [] { return septNeuf(plus(suite(1, 6), {8, 10})); }, sansPetitAilleurs, Moteur::ED_JOUE, 7},
        {"2: three trumps out, the Excuse played: the lower trump",
         [] { return septNeuf(plus(suite(1, 6), {EXCUSE})); }, sansPetitAilleurs, Moteur::ED_JOUE, 7},
        {"2: a partner may still hold the Petit: no",
         [] { return septNeuf(plus(suite(2, 6), {EXCUSE})); },
         [](Moteur &m) { m.bip[2] = m.bip[4] = 1; }, Moteur::ED_PETIT, 0},
        {"7: trick 16, the Excuse out: the cashing lead", [] { return septNeuf(suite(2, 6)); }, rien,
         Moteur::ED_DEBORD, 0},
        {"8: the taker out of trumps at any trick: the cashing lead",
         [] { return mene(2, {}, plus({coeur(2)}, suite(5, 21))); },
         [](Moteur &m) { m.cpe[2][1][ATOUT] = 1; }, Moteur::ED_DEBORD, 0},
    });
}

// ---- The Petit, the ambulance, the last side card ----------------------------------------------

// Trick 13: the engine (seat 2) led twelve honours and the 10 of clubs, the others playing the
// small spades `piques` on its spade honours; it keeps the 10, the 11, the 2 and 3 of spades
// and the 2 of hearts.
Rejouee gardePique(const std::vector<int> &piques)
{
    std::vector<int> suivies = piques;
    for (int c : petites({pique(2), pique(3), coeur(2), trefle(10)}))
        if (couleurDe(c) != PIQUE) suivies.push_back(c);
    for (int r = 11; r <= 14; ++r) suivies.push_back(carreau(r));
    suivies.push_back(EXCUSE);
    const std::vector<int> menes = plus(tetes(12), {trefle(10)});
    Rejouee r(2, 1);
    r.premier(2).main(plus(menes, {10, 11, pique(2), pique(3), coeur(2)})).joues(menees(menes, suivies));
    return r;
}

void gardeSignalee(Moteur &m)
{
    m.amb = 1;
    m.ten[PIQUE] = 2;
}

// Trick 12 or 13: the engine (seat 2) led honours and keeps `garde`.
Rejouee derniereCote(int n, const std::vector<int> &garde)
{
    return mene(2, plus(tetes(12), n == 13 ? std::vector<int>{carreau(14)} : std::vector<int>{}), garde);
}

void sansAmbulance(Moteur &m) { m.amb = 1; }

TEST(EntameDirecte, ThePetitTheAmbulanceAndTheLastSideCard)
{
    verifie(&Moteur::edPetit, {
        {"9: the Petit behind the Excuse, a partner above the taker",
         [] { return mene(2, {}, plus({EXCUSE, PETIT}, suite(5, 20))); },
         [](Moteur &m) {
             m.posedef = 1;
             m.max[2][1] = 15;
             m.max[2][3] = 17;
         },
         Moteur::ED_JOUE, PETIT},
        {"9: equal bounds: no", [] { return mene(2, {}, plus({EXCUSE, PETIT}, suite(5, 20))); },
         [](Moteur &m) {
             m.posedef = 1;
             m.amb = 1;
             m.max[2][1] = m.max[2][3] = m.max[2][4] = 17;
         },
         Moteur::ED_ATOUT, 0},
        {"10.1: the Petit believed elsewhere: the master trump even with both partners cleared",
         [] { return mene(2, {}, plus({coeur(2)}, suite(5, 21))); },
         [](Moteur &m) {
             m.petit_anno = 3;
             m.bip[3] = m.bip[4] = 1;
         },
         Moteur::ED_JOUE, 21},
        {"10.2: both partners cleared of the Petit: no ambulance",
         [] { return mene(2, {}, plus({coeur(2)}, suite(5, 21))); },
         [](Moteur &m) { m.bip[3] = m.bip[4] = 1; }, Moteur::ED_ATOUT, 0},
        {"10.2: the second master under the master: no ambulance",
         [] { return mene(2, {}, plus({coeur(2), coeur(3), coeur(4)}, suite(7, 21))); }, rien, Moteur::ED_ATOUT, 0},
        {"10.3: a clean hand, dev, trumps out: the ambulance",
         [] {
             return mene(4, {}, plus(suite(coeur(1), coeur(10)), {trefle(1), trefle(2), trefle(3), 3, 9, 14, 17, 21}));
         },
         rien, Moteur::ED_JOUE, 21},
        {"11: five trumps and one side card: the side card",
         [] { return derniereCote(12, {10, 11, 12, 13, 14, carreau(2)}); }, sansAmbulance, Moteur::ED_JOUE, carreau(2)},
        {"11: five trumps and the Excuse: nothing to lead", [] { return derniereCote(12, {EXCUSE, 10, 11, 12, 13, 14}); },
         sansAmbulance, Moteur::ED_ATOUT, 0},
        {"11/12: four trumps with the master: neither", [] { return derniereCote(13, {10, 11, 12, 21, carreau(2)}); },
         sansAmbulance, Moteur::ED_ATOUT, 0},
        {"12: four trumps without the master: the side card",
         [] { return derniereCote(13, {10, 11, 12, 13, carreau(2)}); }, sansAmbulance, Moteur::ED_JOUE, carreau(2)},
        {"15: two trumps, one card outside the guarded suit, as many out as held: the lead chain",
         [] { return gardePique({pique(1), pique(4), pique(5), pique(6), pique(7), pique(8)}); }, gardeSignalee,
         Moteur::ED_CHAINE, 0},
        {"15: one fewer out than held, with two trumps only: no",
         [] { return gardePique({pique(1), pique(4), pique(5), pique(6), pique(7), pique(8), pique(9)}); },
         gardeSignalee, Moteur::ED_ATOUT, 0},
    });
}

// ---- The trump-selection patterns ----------------------------------------------------------------

struct CasMotif {
    const char *nom;
    std::vector<int> atouts;  // the engine's trumps on the first lead; 21, 20, 19 the masters
    std::function<bool(Moteur &)> motif;
    std::function<void(Moteur &)> marques;
    int carte;                // 99: the pattern finds nothing
};

TEST(EntameDirecte, TheFiveTrumpSelectionPatterns)
{
    auto maitre = [](Moteur &m) { return m.entame_maitre(Moteur::MAITRE_SEUL); };
    auto paire = [](int forme) { return [forme](Moteur &m) { return m.entame_paire(forme); }; };
    auto bas = [](Moteur &m) { return m.entame_impair_bas(); };
    auto milieu = [](bool xseSeul) { return [xseSeul](Moteur &m) { return m.entame_impair_milieu(xseSeul); }; };
    auto plusBas = [](Moteur &m) { return m.entame_plus_bas(); };
    auto apresAtout = [](Moteur &m) {
        m.xse = 1;
        m.derdef = ATOUT;
    };
    // The masters moved down to the 2 and the Petit, as once 19 trumps have fallen.
    auto petitsMaitres = [](Moteur &m) {
        m.mtr2[ATOUT] = 2;
        m.mtr3[ATOUT] = PETIT;
    };
    const std::vector<CasMotif> cas = {
        {"master: the 21", {5, 21}, maitre, rien, 21},
        {"master: not held", {5, 20}, maitre, rien, AUCUNE},
        {"pair: the lower of 20 and 19", {5, 19, 20}, paire(Moteur::PAIRE), rien, 19},
        {"pair: 20 without 19", {5, 18, 20}, paire(Moteur::PAIRE), rien, AUCUNE},
        {"pair: the Petit under the 2, plain", {PETIT, 2}, paire(Moteur::PAIRE), petitsMaitres, PETIT},
        {"pair: sparing the Petit", {PETIT, 2}, paire(Moteur::PAIRE_SANS_PETIT), petitsMaitres, AUCUNE},
        {"odd low: the highest odd 3..11", {4, 7, 11, 12, 14}, bas, rien, 11},
        {"odd low: no odd, the highest 2..12", {4, 6, 14}, bas, rien, 6},
        {"odd low: none below 13, the lowest above", {14, 16}, bas, rien, 14},
        {"odd low: the Petit alone: nothing", {PETIT}, bas, rien, AUCUNE},
        {"odd middle: the lowest odd from 13 under the top", {13, 14, 15, 19}, milieu(false), apresAtout, 13},
        {"odd middle: no odd, the lowest from 13", {14, 16, 19}, milieu(false), apresAtout, 14},
        {"odd middle: not after the defence's trump lead", {13, 14, 19}, milieu(false),
         [](Moteur &m) { m.xse = 1; }, AUCUNE},
        {"odd middle, second form: step (b) on the Excuse alone", {13, 14, 19}, milieu(true),
         [](Moteur &m) { m.xse = 1; }, 13},
        {"lowest but the Petit", {PETIT, 5, 9}, plusBas, rien, 5},
    };
    for (const CasMotif &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int> main = c.atouts;
        for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 14 ? carreau(k) : trefle(k - 14));
        Rejouee r(2, 1);
        r.premier(2).main(main);
        Moteur &m = r.rejoue();
        c.marques(m);
        const bool trouve = c.motif(m);
        EXPECT_EQ(c.carte != AUCUNE, trouve);
        if (trouve) {
            EXPECT_EQ(c.carte, m.az[2][m.f]);
        }
    }
}

// ---- The handful gate and the Petit holder -----------------------------------------------------

// Trick 15: the engine (seat 2) keeps one trump and two spades; it led the 19 to the 10 and five
// honours.
Rejouee unAtout(int atout)
{
    return mene(2, plus(suite(10, 19), {coeur(14), coeur(13), trefle(14), trefle(13), carreau(14)}),
                {atout, pique(2), pique(3)});
}

void poigneeDeDeux(Moteur &m)
{
    m.poiprn = 1;
    m.nbpoi = 2;
}

TEST(EntameDirecte, TheHandfulGateAndThePetitHolder)
{
    auto premiere = [](std::vector<int> atouts) {
        return [atouts] {
            std::vector<int> main = atouts;
            for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 14 ? carreau(k) : trefle(k - 14));
            Rejouee r(2, 1);
            r.premier(2).main(main);
            return r;
        };
    };
    auto estimation = [](float e) { return [e](Moteur &m) { m.nbrechezpreneur = e; }; };
    verifie(&Moteur::edAtout, {
        {"H1: one trump against a handful of two, the master: on", [] { return unAtout(21); }, poigneeDeDeux,
         Moteur::ED_MAITRE, 0},
        {"H1: one trump under the master: the long-trump lead", [] { return unAtout(20); }, poigneeDeDeux,
         Moteur::ED_LONGUE, 0},
        {"P3b: Petit, 21 and 20, the taker presumed out of trumps: the master", premiere({PETIT, 20, 21}),
         estimation(0.5f), Moteur::ED_JOUE, 21},
        {"P3b: no estimate: the long-trump lead", premiere({PETIT, 20, 21}), estimation(0), Moteur::ED_LONGUE, 0},
        {"P3a: the three top trumps, an estimate below: the master", premiere({PETIT, 19, 20, 21}), estimation(2),
         Moteur::ED_JOUE, 21},
        {"P4: Petit without the master, an estimate two below: the odd low trump", premiere({PETIT, 5, 7, 9, 13}),
         estimation(1), Moteur::ED_JOUE, 9},
        {"P5: no pattern wanted: the long-trump lead", premiere({PETIT, 5, 7, 9, 13}), estimation(0),
         Moteur::ED_LONGUE, 0},
        {"without the Petit: on to the master trump", premiere({5, 7, 9, 13}), rien, Moteur::ED_MAITRE, 0},
    });
}

// ---- Leading from the master trump ------------------------------------------------------------

// Trick 1: the taker led a spade, the engine (seat 2, void in spades) ruffed with the 6 under
// which the others played the Petit and the 2; it holds `atouts` and small hearts and clubs.
Rejouee apresCoupe(const std::vector<int> &atouts)
{
    std::vector<int> main = plus(atouts, {6});
    for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 10 ? coeur(k) : trefle(k - 10));
    Rejouee r(2, 1);
    r.main(main).joues({pique(2), 6, PETIT, 2});
    return r;
}

// Trick 14: the engine (seat 2) led the 19 down to the 8, the 6 and the king of spades while
// the others played the 2, 3 and 4; it keeps the 21, the 20, the 5 and the king of diamonds.
// The Petit and the 7 are out.
Rejouee deuxMaitres()
{
    return mene(2, plus(suite(8, 19), {6, pique(14)}), {5, 20, 21, carreau(14)}, {2, 3, 4});
}

TEST(EntameDirecte, LeadingFromTheMasterTrump)
{
    auto premiere = [](std::vector<int> atouts) {
        return [atouts] {
            std::vector<int> main = atouts;
            for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 14 ? coeur(k) : trefle(k - 14));
            Rejouee r(2, 1);
            r.premier(2).main(main);
            return r;
        };
    };
    verifie(&Moteur::edMaitre, {
        {"A: three top trumps and the next, eleven out, a garde sans: the master",
         [] { return apresCoupe({8, 9, 10, 18, 19, 20, 21}); }, rien, Moteur::ED_JOUE, 21},
        {"A3: without the trump under the third, eleven out: the long-trump lead",
         [] { return apresCoupe({8, 9, 10, 11, 19, 20, 21}); }, rien, Moteur::ED_LONGUE, 0},
        {"B13: the two top trumps, two out with the Petit: the master", deuxMaitres, rien, Moteur::ED_JOUE, 21},
        {"B11: the same with a suit the taker lacks: the second", deuxMaitres,
         [](Moteur &m) { m.cpe[2][1][CARREAU] = 1; }, Moteur::ED_JOUE, 20},
        {"D1: the master alone at the top, the taker presumed out of trumps", premiere({12, 15, 21}),
         [](Moteur &m) { m.nbrechezpreneur = 0.5f; }, Moteur::ED_JOUE, 21},
        {"D: no estimate, trumps far out: on to the estimate rules", premiere({12, 15, 21}), rien,
         Moteur::ED_ESTIME, 0},
        {"M1: a seat believed to hold the Petit: the long-trump lead", premiere({12, 15, 21}),
         [](Moteur &m) { m.petit_anno = 3; }, Moteur::ED_LONGUE, 0},
        {"no master trump: on to the estimate rules", premiere({12, 15, 20}), rien, Moteur::ED_ESTIME, 0},
    });
}

// U11 runs its suit loop on the slot loop's counter: once the loop has run, the slots after the
// master trump are left unexamined, and the honours of the suit the taker lacks are not led.
// Trick 15: the engine (seat 2) led the 20 down to the 6 and keeps the 21, the jack and the king
// of hearts; the Petit, the 2 and the Excuse fell, the 3, 4 and 5 are out.
TEST(EntameDirecte, TheLastTrumpsSuitLoopEndsTheSlotLoop)
{
    for (int nbc : {3, 2}) {
        SCOPED_TRACE(nbc);
        Rejouee r = mene(2, suite(6, 20), {21, coeur(11), coeur(14)}, {PETIT, 2, EXCUSE});
        Moteur &m = r.rejoue();
        sansMarques(m);
        m.cpe[2][1][ATOUT] = m.cpe[2][1][COEUR] = 1;
        m.nbce[2] = 2;
        m.nbc[2] = nbc;
        m.oblig[2] = TREFLE;  // the engine is void in clubs, the partners are not
        m.reste[TREFLE] = 3;
        m.der_entame = AUCUNE;
        ASSERT_EQ(15, m.pli);
        ASSERT_EQ(1, m.xcu);
        ASSERT_EQ(1, m.bp);
        m.f = 1;
        const int etape = m.edMaitreUnique();
        if (nbc == 3) {
            EXPECT_EQ(Moteur::ED_ESTIME, etape);
            EXPECT_EQ(6, m.gh);
        } else {
            EXPECT_EQ(Moteur::ED_JOUE, etape);
            EXPECT_EQ(21, m.az[2][m.f]);
        }
    }
}

// ---- The estimate rules -------------------------------------------------------------------------

// Trick 6: the taker led the 18, 17, 16, 14 and 12, the engine (seat 2) discarding, the others
// playing the 1 to the 10; then the engine took a spade with its king. It holds the 13, 19 and
// 20; the 11, 15 and 21 are out (three trumps). The cases make the taker's last lead a trump,
// which sends every position the estimate rules leave to the long-trump lead.
Rejouee estimation()
{
    std::vector<int> joues;
    const int preneur[] = {18, 17, 16, 14, 12};
    for (int k = 0; k < 5; ++k)
        for (int c : {preneur[k], coeur(k + 1), 2 * k + 1, 2 * k + 2}) joues.push_back(c);
    for (int c : {pique(2), pique(14), pique(3), pique(4)}) joues.push_back(c);
    Rejouee r(2, 1);
    r.main({13, 19, 20, pique(14), coeur(1), coeur(2), coeur(3), coeur(4), coeur(5)}).joues(joues);
    return r;
}

TEST(EntameDirecte, TheEstimateRulesAtEachEstimate)
{
    auto e = [](float v) {
        return [v](Moteur &m) {
            m.nbrechezpreneur = v;
            m.nbce[2] = 2;
            m.petit_sur_premiere_coupe = 0;
            m.der_entame = ATOUT;
        };
    };
    verifie(&Moteur::edEstime, {
        {"E = 0: no estimate rule, the long-trump lead", estimation, e(0), Moteur::ED_LONGUE, 0},
        {"E = 0.5: E1, the pair 20 and 19", estimation, e(0.5f), Moteur::ED_JOUE, 19},
        {"E = 1: E1's second clause, T - E = 2 > 1", estimation, e(1), Moteur::ED_JOUE, 19},
        {"E = 2: E2's clause N = E + 1 with E = 2", estimation, e(2), Moteur::ED_JOUE, 19},
        {"E = 3: none, the long-trump lead", estimation, e(3), Moteur::ED_LONGUE, 0},
    });
}

// ---- The long-trump lead, the guard signals, the Petit at the end -------------------------------

// Trick 4: the engine (seat 2) led its four spade honours, the others following with nine small
// spades: thirteen spades are out. It keeps `atouts` and small hearts, clubs and diamonds.
Rejouee quatrePiques(const std::vector<int> &atouts)
{
    const std::vector<int> piques = {pique(14), pique(13), pique(12), pique(11)};
    std::vector<int> suivies = suite(pique(2), pique(10));
    suivies.push_back(coeur(10));
    suivies.push_back(coeur(9));
    suivies.push_back(coeur(8));
    std::vector<int> main = plus(piques, atouts);
    for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 7 ? trefle(k) : carreau(k - 7));
    Rejouee r(2, 1);
    r.premier(2).main(main).joues(menees(piques, suivies));
    return r;
}

void gardeAPique(Moteur &m)
{
    m.ten[PIQUE] = 3;
    m.der_entame = COEUR;
    m.max[2][1] = m.maitre[ATOUT];
}

TEST(EntameDirecte, TheGuardSignalLeads)
{
    verifie(&Moteur::edGarde, {
        {"G1: thirteen out, two trumps, 17 and 19: the lowest trump", [] { return quatrePiques({17, 19}); },
         gardeAPique, Moteur::ED_JOUE, 17},
        // The slot-1 clause asks slot 1 to be both the third and the second master.
        {"G1: the third and second masters in slots 1 and 2: not applied", [] { return quatrePiques({19, 20}); },
         gardeAPique, Moteur::ED_PETIT_FIN, 0},
        {"G1: the taker void in the suit: not applied", [] { return quatrePiques({17, 19}); },
         [](Moteur &m) {
             gardeAPique(m);
             m.cpe[2][1][PIQUE] = 1;
         },
         Moteur::ED_PETIT_FIN, 0},
        {"G0: the engine holds the Petit: rule Q", [] { return quatrePiques({PETIT, 19}); }, gardeAPique,
         Moteur::ED_PETIT_FIN, 0},
    });
}

TEST(EntameDirecte, TheLongTrumpLead)
{
    auto premiere = [](std::vector<int> atouts, int moi) {
        return [atouts, moi] {
            std::vector<int> main = atouts;
            for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 10 ? coeur(k) : trefle(k - 10));
            Rejouee r(moi, 1);
            r.contrat(GARDE).premier(moi).main(main);
            return r;
        };
    };
    verifie(&Moteur::edLongue, {
        {"O1a: eight trumps, the first lead, the 18 up: the lowest odd", premiere({4, 5, 7, 8, 9, 11, 18, 19}, 2), rien,
         Moteur::ED_JOUE, 5},
        {"O1a: duf, six trumps and the 18: the lowest even", premiere({4, 5, 7, 8, 11, 18}, 2), rien, Moteur::ED_JOUE,
         4},
        {"O0: closing marks: the guard-signal leads", premiere({4, 5, 7, 8, 9, 11, 18, 19}, 2),
         [](Moteur &m) { m.fer[2] = 1; }, Moteur::ED_GARDE, 0},
        {"O2: signalled as the Petit's holder, duf with the Excuse and the Petit: the Excuse",
         premiere({EXCUSE, PETIT}, 2), [](Moteur &m) { m.cb2 = 1; }, Moteur::ED_JOUE, EXCUSE},
        {"O0: the Petit held without the signal: the guard-signal leads", premiere({EXCUSE, PETIT}, 2), rien,
         Moteur::ED_GARDE, 0},
    });
}

TEST(EntameDirecte, ThePetitLedAtTheEnd)
{
    auto fin = [](Moteur &m) {
        m.fer[2] = 2;
        m.max[2][3] = m.max[2][4] = 5;
        m.max[2][2] = 7;
    };
    verifie(&Moteur::edPetitFin, {
        {"Q: trick 15, no defender as high as the second master", [] { return unAtout(PETIT); },
         [](Moteur &m) {
             m.fer[2] = 2;
             m.max[2][3] = m.max[2][4] = m.max[2][2] = 5;
         },
         Moteur::ED_JOUE, PETIT},
        {"Q: earlier, the engine above its partners", [] { return mene(2, tetes(12), {PETIT, 7, 2, 3, 4, 5}); }, fin,
         Moteur::ED_JOUE, PETIT},
        {"Q: earlier, a partner as high: the lead chain", [] { return mene(2, tetes(12), {PETIT, 7, 2, 3, 4, 5}); },
         [&](Moteur &m) {
             fin(m);
             m.max[2][4] = 7;
         },
         Moteur::ED_CHAINE, 0},
    });
}

// ---- The hand-overs, through the whole decision -------------------------------------------------

TEST(EntameDirecte, TheHandOvers)
{
    struct Remise {
        const char *nom;
        std::function<void(Moteur &)> marques;
        unsigned essais;
    };
    constexpr unsigned CHAINE = Moteur::ESSAI_ENTAME_DIRECTE | Moteur::ESSAI_SAUVE_PETIT | Moteur::ESSAI_TENUE |
                                Moteur::ESSAI_PREENTAME;
    const Remise remises[] = {
        {"the taker out of trumps: debord, no lead chain", [](Moteur &m) { m.cpe[2][1][ATOUT] = 1; },
         Moteur::ESSAI_ENTAME_DIRECTE},
        {"the seat's own guard signal: the lead chain at once",
         gardeSignalee, CHAINE},
    };
    for (const Remise &c : remises) {
        SCOPED_TRACE(c.nom);
        Rejouee r = gardePique({pique(1), pique(4), pique(5), pique(6), pique(7), pique(8)});
        Moteur &m = r.rejoue();
        sansMarques(m);
        c.marques(m);
        m.sub2000();
        EXPECT_EQ(Moteur::ROUTE_ENTAME_DEFENSE, m.route);
        EXPECT_EQ(c.essais, m.essais);
        EXPECT_TRUE(estCarte(m.cx));
    }
}

}  // namespace
