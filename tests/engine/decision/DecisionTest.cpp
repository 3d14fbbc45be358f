// The play decision's own rules on replayed situations: the handful answers, the last two
// cards (route 3's slam and Excuse cases, route 4), the Excuse leads, the taker's cashing-lead
// gates L1/L2, the lead chain's declines and the opening-lead gate, and the shared fallback's
// laws of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "support/Rejouee.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

bool parmi(const std::vector<int> &v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

// Tricks that one seat leads and wins with the trumps given, the three others laying side cards
// that are none of `reserve` (the cards a case keeps for later).
std::vector<int> plisAtout(const std::vector<int> &atouts, const std::vector<int> &reserve)
{
    std::vector<int> cotes;
    for (int c = pique(1); c <= carreau(14); ++c)
        if (!parmi(reserve, c)) cotes.push_back(c);
    std::vector<int> r;
    std::size_t k = 0;
    for (int a : atouts) {
        r.push_back(a);
        for (int q = 0; q < 3; ++q) r.push_back(cotes[k++]);
    }
    return r;
}

std::vector<int> suite(int de, int a)
{
    std::vector<int> v;
    for (int c = de; c <= a; ++c) v.push_back(c);
    return v;
}

std::vector<int> plus(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Routes 1 and 2: the handful question --------------------------------------------------

struct CasPoignee {
    const char *nom;
    int moi;
    std::vector<int> main;
    std::vector<int> poigneePreneur;  // the taker's shown handful, if any
    int indice;
    int attendu;
};

// The taker (seat 1) holds the three oudlers and thirteen trumps with the Excuse; seat 2 holds
// ten trumps or nine. Seat 1 leads; seat 2 asks after the taker's first card.
const std::vector<int> FORT = plus({0, 1, 21}, suite(2, 11));
const std::vector<int> DIX = suite(12, 21);

const CasPoignee CAS_POIGNEE[] = {
    {"taker, thirteen with the oudlers: shows", 1, FORT, {}, 0, 200},
    {"taker: first card, the Excuse", 1, FORT, {}, 1, 0},
    {"taker: second card, the Petit", 1, FORT, {}, 2, 1},
    {"taker: thirteenth card, the 21", 1, FORT, {}, 13, 21},
    {"taker: past the handful", 1, FORT, {}, 14, 99},
    {"taker: index past 18", 1, FORT, {}, 19, 99},
    {"taker: index 22", 1, FORT, {}, 22, 99},
    {"taker with four trumps: none", 1, {2, 3, 4, 5}, {}, 0, 100},
    {"defender with ten trumps: shows", 2, DIX, {}, 0, 200},
    {"defender: its first card", 2, DIX, {}, 1, 12},
    {"defender: index past 18", 2, DIX, {}, 20, 99},
    {"defender with nine: none", 2, suite(13, 21), {}, 0, 100},
    {"defender after the taker showed: none", 2, DIX, suite(2, 11), 0, 100},
    {"defender after the taker showed, any index: none", 2, DIX, suite(2, 11), 3, 100},
};

TEST(Decision, HandfulQuestionsAreAnsweredBeforeTheFirstTrick)
{
    for (const CasPoignee &c : CAS_POIGNEE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(c.moi, 1);
        r.main(c.main).question(c.indice);
        if (c.moi != 1) r.joues({pique(3)});  // the taker has played his first card
        if (!c.poigneePreneur.empty()) r.poignee(1, c.poigneePreneur);
        EXPECT_EQ(c.attendu, r.carte());
        EXPECT_EQ(Moteur::ROUTE_POIGNEE, r->route);
    }
}

TEST(Decision, TheHandfulQuestionAfterTheFirstTrickIsACardQuestion)
{
    Rejouee r(2, 1);
    r.main(plus({pique(14)}, DIX)).joues({pique(3), pique(14), pique(4), pique(5)}).question(0);
    const int c = r.carte();
    EXPECT_NE(Moteur::ROUTE_POIGNEE, r->route);
    EXPECT_TRUE(c >= 0 && c < 78) << c;
}

// ---- Routes 3 and 4: the last two cards ----------------------------------------------------

struct CasFin {
    const char *nom;
    int moi, premier;          // the taker is seat 1; `premier` leads (and wins) the first tricks
    std::vector<int> joues;    // the first 16 tricks (and the start of the 17th or 18th)
    std::vector<int> garde;    // what the seat keeps for the end
    int attendu;
    int route;
    int repli;                 // the routine that fell back, -1 none
};

const int RC = coeur(14);
const std::vector<int> RESERVE = {RC, coeur(3), coeur(2), coeur(4), coeur(5)};

std::vector<int> seizePlis(const std::vector<int> &atouts) { return plisAtout(atouts, RESERVE); }

// The taker loses the first trick to the 21 and wins the next fifteen.
std::vector<int> quinzePlis()
{
    std::vector<int> v = {5, 21, pique(2), pique(3), pique(4), pique(5), pique(6), 6};
    const std::vector<int> reste = plisAtout(suite(7, 20), plus(RESERVE, suite(pique(1), pique(6))));
    return plus(v, reste);
}

std::vector<CasFin> casFin()
{
    const std::vector<int> seize = seizePlis(suite(5, 20));
    return {
        {"taker with every trick keeps the Excuse", 1, 1, seize, {0, RC}, RC, Moteur::ROUTE_FORCEE, -1},
        {"then plays it last", 1, 1, plus(seize, {RC, coeur(2), coeur(3), coeur(4)}), {0}, 0, Moteur::ROUTE_FORCEE, -1},
        {"taker who lost a trick plays the Excuse", 1, 1, quinzePlis(), {0, RC}, 0, Moteur::ROUTE_FORCEE, -1},
        {"defender following a side suit plays the Excuse", 2, 1, plus(seize, {RC}), {0, coeur(3)}, 0,
         Moteur::ROUTE_FORCEE, -1},
        {"Excuse and Petit on a trump lead: the Excuse", 2, 1, plus(seizePlis(suite(4, 19)), {21}), {0, 1}, 0,
         Moteur::ROUTE_FORCEE, -1},
        // The defender may release the Petit: the trump play gives it rather than the Excuse.
        {"Excuse and Petit on a side lead: the trump route chooses", 2, 1, plus(seize, {RC}), {0, 1}, 1,
         Moteur::ROUTE_ATOUT_DEFENSE, -1},
        {"defender leading with Excuse and Petit: the Excuse", 2, 2, seize, {0, 1}, 0, Moteur::ROUTE_FORCEE, -1},
    };
}

TEST(Decision, TheLastTwoCards)
{
    for (const CasFin &c : casFin()) {
        SCOPED_TRACE(c.nom);
        Rejouee r(c.moi, 1);
        r.premier(c.premier).main(c.garde).joues(c.joues);
        const int reponse = r.decide();
        EXPECT_EQ(c.attendu, reponse);
        EXPECT_EQ(c.route, r->route);
        for (int k = 0; k < Moteur::NB_REPLIS; ++k) EXPECT_EQ(k == c.repli ? 1 : 0, r->replis[k]) << k;
        // The card left the hand, and only it.
        const int restent = 18 - r->pli - 1;
        for (int k = 1; k <= restent; ++k) EXPECT_NE(reponse, r->az[r->moi][k]);
        int cartes = 0;
        for (int k = 1; k <= 18 - r->pli; ++k) cartes += r->az[r->moi][k] != AUCUNE;
        EXPECT_EQ(restent, cartes);
    }
}

// ---- The Excuse led, and the side suit asked -------------------------------------------------

struct CasExcuse {
    const char *nom;
    int moi, premier;
    std::vector<int> main, joues;
    int route;
    int attendu;  // -1: any
};

const CasExcuse CAS_EXCUSE[] = {
    {"the taker led the Excuse: the cashing lead", 2, 1, {}, {0}, Moteur::ROUTE_DEBORD, -1},
    {"a partner led the Excuse: the defender leads", 4, 3, {}, {0}, Moteur::ROUTE_ENTAME_DEFENSE, -1},
    {"a defender led the Excuse: the taker leads", 1, 4, {}, {0}, Moteur::ROUTE_ENTAME_PRENEUR, -1},
    {"Excuse then a heart: the heart is followed", 1, 3, {coeur(9), coeur(12)}, {0, coeur(5)},
     Moteur::ROUTE_FOURNI_PRENEUR, coeur(9)},
    {"Excuse then a trump: over it", 1, 3, plus({4, 9, 12}, suite(carreau(1), carreau(14))), {0, 8},
     Moteur::ROUTE_ATOUT_PRENEUR, 9},
    {"void without trumps: a discard", 2, 1, plus(suite(coeur(1), coeur(14)), suite(trefle(1), trefle(4))),
     {pique(1)}, Moteur::ROUTE_DEFAUSSE_DEFENSE, coeur(14)},
    {"the Excuse is no trump: still a discard", 2, 1,
     plus({0}, plus(suite(coeur(1), coeur(14)), suite(trefle(1), trefle(3)))), {pique(1)},
     Moteur::ROUTE_DEFAUSSE_DEFENSE, coeur(14)},
};

TEST(Decision, ExcuseLeadsAndTheSuitAsked)
{
    for (const CasExcuse &c : CAS_EXCUSE) {
        SCOPED_TRACE(c.nom);
        Rejouee r(c.moi, 1);
        r.premier(c.premier).main(c.main).joues(c.joues);
        const int reponse = r.decide();
        EXPECT_EQ(c.route, r->route);
        if (c.attendu >= 0) {
            EXPECT_EQ(c.attendu, reponse);
        }
    }
}

// ---- The lead chain and the taker's cashing-lead gates ---------------------------------------

struct CasEssais {
    const char *nom;
    int moi, premier, contrat;
    std::vector<int> main, joues;
    unsigned essais;
    int repli;  // the routine that fell back, -1 for none
};

constexpr unsigned CHAINE = Moteur::ESSAI_ENTAME_DIRECTE | Moteur::ESSAI_SAUVE_PETIT | Moteur::ESSAI_TENUE |
                            Moteur::ESSAI_PREENTAME;

const CasEssais CAS_ESSAIS[] = {
    {"defender's first lead: the whole chain with the opening lead", 2, 2, GARDE_SANS, {}, {},
     CHAINE | Moteur::ESSAI_ENTAME1, -1},
    {"after the taker's first lead: the opening lead still", 2, 1, GARDE_SANS, {pique(14)},
     {pique(2), pique(14), pique(3), pique(4)}, CHAINE | Moteur::ESSAI_ENTAME1, -1},
    {"after the defence's first lead: no opening lead", 2, 2, GARDE_SANS, {pique(14)},
     {pique(14), pique(2), pique(3), pique(4)}, CHAINE, -1},
    {"L1: no trump left out", 1, 1, GARDE, plus({0, coeur(2), coeur(3)}, suite(7, 21)),
     {7, 1, 2, 3, 8, 4, 5, 6}, Moteur::ESSAI_DEBORD_PRN, -1},
    {"L2a: one trump out, the master and the Petit held", 1, 1, GARDE,
     plus({0, 1, coeur(2), coeur(3), coeur(4)}, suite(9, 21)), {9, 2, 3, 4, 10, 5, 6, 7},
     Moteur::ESSAI_DEBORD_PRN, -1},
    {"L2b: one trump out and the master held, the Petit fallen", 1, 1, GARDE,
     plus({0, coeur(2), coeur(3)}, suite(7, 21)), {7, 1, 2, 3, 8, 4, 5, pique(5)}, Moteur::ESSAI_DEBORD_PRN,
     -1},
    {"L2b: two trumps, the master among them, the 12 out", 1, 1, GARDE,
     plus(plus(suite(13, 21), {coeur(10), coeur(11), coeur(12), coeur(13), coeur(14)}),
          {trefle(2), trefle(3), trefle(4), trefle(5)}),
     plus(plus({13, 1, 2, 3, 14, 4, 5, 6, 15, 7, 8, 9, 16, 10, 11, pique(2)},
               {17, pique(3), pique(4), pique(5), 18, pique(6), pique(7), pique(8)}),
          {19, pique(9), pique(10), carreau(2)}),
     Moteur::ESSAI_DEBORD_PRN, -1},
    {"L2: the one trump out is the master", 1, 1, GARDE, plus({0, coeur(2), coeur(3)}, suite(6, 20)),
     {6, 1, 2, 3, 7, 4, 5, pique(5)}, 0, -1},
    {"L1: garde sans, every defender has discarded", 1, 1, GARDE_SANS, {pique(1)},
     {pique(1), coeur(5), coeur(6), coeur(7)}, Moteur::ESSAI_DEBORD_PRN, -1},
    {"the same at a garde: trumps are still out", 1, 1, GARDE, {pique(1)},
     {pique(1), coeur(5), coeur(6), coeur(7)}, 0, -1},
};

TEST(Decision, TheLeadChainAndTheCashingLeadGates)
{
    for (const CasEssais &c : CAS_ESSAIS) {
        SCOPED_TRACE(c.nom);
        Rejouee r(c.moi, 1);
        r.premier(c.premier).contrat(c.contrat).main(c.main).joues(c.joues);
        Moteur &avant = r.rejoue();
        std::vector<int> main(&avant.az[c.moi][1], &avant.az[c.moi][19 - avant.pli]);
        avant.sub2000();
        EXPECT_EQ(c.essais, r->essais);
        for (int k = 0; k < Moteur::NB_REPLIS; ++k) EXPECT_EQ(k == c.repli ? 1 : 0, r->replis[k]) << k;
        // The declines left the hand alone: only the answer is gone.
        main.erase(std::find(main.begin(), main.end(), r->cx));
        std::vector<int> apres;
        for (int k = 1; k <= 18 - r->pli; ++k)
            if (r->az[c.moi][k] != AUCUNE) apres.push_back(r->az[c.moi][k]);
        EXPECT_EQ(main, apres);
    }
}

// At the deal's first lead nothing has been replayed and tc is all 0, which reads as the Excuse
// played: the taker's shown Excuse is then not marked as his, as the rules are written.
TEST(Decision, TheExcuseReadsAsPlayedAtTheDealsFirstLead)
{
    const std::vector<int> poignee = plus({0}, suite(12, 20));
    Rejouee premier(2, 1);
    premier.premier(2).poignee(1, poignee);
    premier.decide();
    EXPECT_EQ(0, premier->vv);
    EXPECT_EQ(0, premier->xse_chien);

    Rejouee second(2, 1);
    second.premier(2).poignee(1, poignee).main({pique(14)}).joues({pique(14), pique(2), pique(3), pique(4)});
    second.decide();
    EXPECT_EQ(1, second->xse_chien);
}

// ---- The shared fallback: the lowest card the laws of play allow -----------------------------

struct CasRepli {
    const char *nom;
    int premier;
    std::vector<int> main, joues;  // the engine in seat 2, the taker in seat 1
    int attendu;
};

const CasRepli CAS_REPLI[] = {
    {"the Excuse goes on anything", 1, {0, 5, 14, coeur(3), coeur(12)}, {coeur(9)}, 0},
    {"the suit asked before a lower trump", 1, {5, 14, coeur(3), coeur(12)}, {coeur(9)}, coeur(3)},
    {"void: over the trump in the trick", 4, {5, 14}, {coeur(9), 8}, 14},
    {"void and no higher trump: under it", 4, {3, 5}, {coeur(9), 8}, 3},
    {"trumps led: over them", 1, {4, 15, 19}, {12}, 15},
    {"a lead: the lowest card", 2, {3, 5}, {}, 3},
};

// The fallback is called directly: the routes it stands in for get their own rules one by one.
TEST(Decision, TheFallbackPlaysTheLowestCardTheLawsAllow)
{
    for (const CasRepli &c : CAS_REPLI) {
        SCOPED_TRACE(c.nom);
        Rejouee r(2, 1);
        r.premier(c.premier).main(c.main).joues(c.joues);
        Moteur &e = r.rejoue();
        e.repli(Moteur::NB_REPLIS);  // counted nowhere
        EXPECT_EQ(c.attendu, e.cx);
    }
}

// The fixture itself: a situation taken from a random deal decides as the card question does.
TEST(Decision, AReplayedSituationDecidesAsTheCardQuestion)
{
    std::mt19937 rng(240);
    auto m = std::make_unique<Moteur>();
    for (int donne = 0; donne < 10; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        for (int n = donne % 7; n < 72; n += 7) {
            std::array<int, 78> joues;
            joues.fill(AUCUNE);
            std::copy_n(d.joues.begin(), n, joues.begin());
            const int s = d.qui[n];
            const int attendu = m->Carte(s, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[s].data(),
                                         joues.data(), d.ecart.data(), d.montrees, 0, d.poignees.data(), d.chelem,
                                         0, 99);
            Rejouee r = Rejouee::depuis(d, n);
            EXPECT_EQ(attendu, r.decide()) << "deal " << donne << " card " << n;
            EXPECT_EQ(attendu, r.carte());
        }
    }
}

}  // namespace
