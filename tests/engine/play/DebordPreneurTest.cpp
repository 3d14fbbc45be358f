// The taker's cashing lead (debord_prn) on replayed situations. The taker (seat 1, a garde sans)
// leads trumps and wins every trick, so that he leads again with the cards a case leaves him;
// the play decision's preparation (ordre, nbrefausse, test_toutmaitre) runs as it would, and
// a case may then set the values a rule reads. A decline leaves f at 99 and the hand as it was.
#include <gtest/gtest.h>

#include <functional>

#include "support/Menees.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

struct Cas {
    const char *nom;
    std::function<Rejouee()> donne;
    std::function<void(Moteur &)> marques;
    int attendu;  // 99: declines
};

void verifie(const std::vector<Cas> &cas)
{
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r = c.donne();
        Moteur &m = r.rejoue();
        ASSERT_EQ(m.prn, m.jr);
        m.ordre();
        m.nbrefausse();
        if (m.nl != 5) m.test_toutmaitre();
        c.marques(m);
        const std::vector<int> avant(&m.az[m.jr][1], &m.az[m.jr][19 - m.pli]);
        m.cx = -1;
        m.debord_prn();
        const std::vector<int> apres(&m.az[m.jr][1], &m.az[m.jr][19 - m.pli]);
        if (c.attendu == AUCUNE) {
            EXPECT_EQ(AUCUNE, m.f);
            EXPECT_EQ(-1, m.cx);
            EXPECT_EQ(avant, apres);
        } else {
            EXPECT_EQ(c.attendu, m.cx);
            EXPECT_NE(AUCUNE, m.f);
            EXPECT_FALSE(parmi(apres, c.attendu));
        }
    }
}

void rien(Moteur &) {}

// The taker leads his trumps from the 21 down, the defenders discarding `suivies` (side cards
// and the Excuse), then, when given, the side card `apres` that they follow with `dessous`.
// He keeps `garde`.
Rejouee preneur(const std::vector<int> &atouts, const std::vector<int> &garde, const std::vector<int> &suivies,
                int apres = AUCUNE, const std::vector<int> &dessous = {})
{
    std::vector<int> joues = menees(atouts, suivies);
    std::vector<int> main = plus(atouts, garde);
    if (apres != AUCUNE) {
        joues = plus(joues, plus({apres}, dessous));
        main.push_back(apres);
    }
    Rejouee r(1, 1);
    r.main(main).joues(joues);
    return r;
}

// Side cards but those given, clubs, diamonds, hearts, then spades, for the defenders to discard.
std::vector<int> defausses(const std::vector<int> &sauf, std::size_t n)
{
    std::vector<int> v;
    for (int s : {TREFLE, CARREAU, COEUR, PIQUE})
        for (int c = asDe(s); c <= roiDe(s); ++c)
            if (!parmi(sauf, c) && v.size() < n) v.push_back(c);
    return v;
}

// ---- The under-lead once ------------------------------------------------------------------------

// With the king, queen and knight of spades he leads the knight, an under-lead that the replay
// then remembers: at the next chance (king, queen and jack left) he cashes the king.
TEST(DebordPreneur, TheUnderLeadIsMadeOnce)
{
    const std::vector<int> coeurs = {coeur(2), coeur(3)};
    const std::vector<int> hauts = {coeur(13), coeur(14)};  // two hearts above his, still out
    verifie({
        {"king, queen and knight: the knight",
         [&] {
             return preneur(suite(9, 21), plus({pique(14), pique(13), pique(12)}, coeurs),
                            plus(defausses(plus(coeurs, hauts), 38), {EXCUSE}));
         },
         rien, pique(12)},
        {"after the knight's under-lead at the first trick, then trumps: the king",
         [&] {
             const std::vector<int> atouts = suite(10, 21);
             Rejouee r(1, 1);
             r.main(plus(plus(atouts, {pique(14), pique(13), pique(12), pique(11)}), coeurs))
                 .joues(plus({pique(12), pique(2), pique(3), pique(4)},
                             menees(atouts, defausses(plus(coeurs, hauts), 36))));
             return r;
         },
         rien, pique(14)},
        {"after the knight's under-lead, his last lead: the king",
         [&] {
             return preneur(suite(10, 21), plus({pique(14), pique(13), pique(11)}, coeurs),
                            defausses(plus(coeurs, hauts), 36), pique(12), {pique(2), pique(3), pique(4)});
         },
         rien, pique(14)},
    });
    Rejouee r = preneur(suite(9, 21), plus({pique(14), pique(13), pique(12)}, coeurs),
                        plus(defausses(plus(coeurs, hauts), 38), {EXCUSE}));
    Moteur &m = r.rejoue();
    m.ordre();
    m.nbrefausse();
    if (m.nl != 5) m.test_toutmaitre();
    ASSERT_EQ(0, m.unfoi2);
    m.debord_prn();
    EXPECT_EQ(1, m.unfoi2);
}

// ---- Kings and losers: (18 - pli) div 2 ---------------------------------------------------------

// Two kings kept and two losers: with five cards left 5 div 2 = 2 losers are enough and he leads
// from his long suit (hearts, its small card); with six he goes on to cash a master.
Rejouee deuxRois(int cartes)
{
    std::vector<int> garde = {pique(14), coeur(14), coeur(5), pique(6), pique(7)};
    if (cartes == 6) garde.push_back(pique(8));
    const int n = 18 - cartes;
    return preneur(suite(22 - n, 21), garde, defausses(garde, 3 * static_cast<std::size_t>(n)));
}

void pertes(Moteur &m)
{
    m.nl = COEUR;
    m.nbfausse = 2;
}

TEST(DebordPreneur, KingsAndLosersHalveTheCardsLeftRoundingDown)
{
    verifie({
        {"five cards: 2 losers meet 5 div 2", [] { return deuxRois(5); }, pertes, coeur(5)},
        {"six cards: 2 losers fall short of 3", [] { return deuxRois(6); }, pertes, coeur(14)},
    });
}

// ---- The long suit, trump control, the declines ----------------------------------------------------

// Every trump but his own played: he led the 21 down to the 12 while the defenders played the
// trumps 1 to 8 (`bas`) among side cards; he keeps the 9, 10 and 11 and the queen to the 2 of
// spades but the king.
Rejouee secondTroisieme(int bas)
{
    const std::vector<int> garde = {9, 10, 11, pique(13), pique(12), pique(2), pique(3), pique(4)};
    return preneur(suite(12, 21), garde, plus(suite(1, bas), defausses(garde, 30 - static_cast<std::size_t>(bas))));
}

void longuePique(Moteur &m) { m.nl = PIQUE; }

// He led the 21 down to the 12 while the defenders played the trumps 1 to `bas` and every spade
// but the queen and the jack; he keeps the 9, 10 and 11, the king and the 2 of spades and three
// small hearts: the master of his long suit without the second, two of its cards unseen.
Rejouee maitreSansSecond(int bas)
{
    const std::vector<int> garde = {9, 10, 11, pique(14), pique(2), coeur(2), coeur(3), coeur(4)};
    std::vector<int> piques;
    for (int r : {1, 3, 4, 5, 6, 7, 8, 9, 10, 12}) piques.push_back(pique(r));
    const std::vector<int> sauf = plus(garde, suite(pique(1), pique(14)));
    return preneur(suite(12, 21), garde,
                   plus(plus(suite(1, bas), piques), defausses(sauf, 20 - static_cast<std::size_t>(bas))));
}

TEST(DebordPreneur, TheLongSuitTrumpControlAndTheDeclines)
{
    verifie({
        {"2.6: second and third of his long suit, no trump out: the third", [] { return secondTroisieme(8); },
         longuePique, pique(12)},
        {"2.6: one trump out, the suit never led: the third", [] { return secondTroisieme(7); }, longuePique,
         pique(12)},
        {"2.6: one trump out, the suit already led: declines", [] { return secondTroisieme(7); },
         [](Moteur &m) {
             longuePique(m);
             m.ent[PIQUE] = 2;
         },
         AUCUNE},
        {"2.1: no long suit and one loser: declines", [] { return secondTroisieme(8); },
         [](Moteur &m) {
             m.nl = 5;
             m.nbfausse = 1;
         },
         AUCUNE},
        {"3.4: trumps and the Excuse only: the lowest trump but the Petit",
         [] { return preneur(suite(8, 21), {EXCUSE, PETIT, 5, 7}, defausses({}, 42)); },
         [](Moteur &m) {
             m.nl = 5;
             m.nbfausse = 0;
         },
         5},
        {"2.9a: one trump out, the master without the second, two unseen: declines",
         [] { return maitreSansSecond(7); }, longuePique, AUCUNE},
        {"2.8a: no trump out, the same hand: the master", [] { return maitreSansSecond(8); }, longuePique,
         pique(14)},
        {"4.17: the Excuse and the Petit only: the Excuse",
         [] { return preneur(suite(6, 21), {EXCUSE, PETIT}, defausses({}, 48)); }, rien, EXCUSE},
    });
}

}  // namespace
