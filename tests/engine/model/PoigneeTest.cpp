// Handfuls: those shown at the table (traitpoignee) and the engine's own answer to the
// handful question as a defender (test_poignee_def) and as the taker (test_poignee_montrable).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "MainFixture.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

// Ten distinct trumps in deliberate disorder: the first is 15 and the lowest is 3, so reading
// entry 1 of a row tells whether it has been sorted. Entry 5 is a trump, which matters for a row
// to count as a handful.
const int kPoignee[10] = {15, 3, 9, 12, 4, 8, 20, 7, 11, 5};

// Seats 1 to 4 with the taker at 1; `montrees` lists the seats whose row shows a handful.
void tables(Moteur &m, int poimontr, std::vector<int> montrees)
{
    // The seats are written by hand because no cards are laid and pose is not used; the reset has
    // to come first or it would wipe them.
    m.raz();
    m.prn = 1;
    m.duf = 2;
    m.dum = 3;
    m.dev = 4;
    m.poimontr = poimontr;
    for (int s : montrees)
        for (int k = 0; k < 10; ++k) m.poi[s][k + 1] = kPoignee[k];
}

// The answers to the handful question, k = 0 then 1..19.
std::vector<int> reponses(const std::vector<int> &jeu, bool preneur, int contrat = GARDE_SANS,
                          std::vector<int> chien = {})
{
    std::vector<int> r;
    // Each k gets a fresh engine with the same hand, so an answer cannot lean on what an earlier
    // question left behind. k = 0 asks whether to show, 200 for yes and 100 for no; the higher
    // values ask for the cards one at a time.
    for (int k = 0; k <= 19; ++k) {
        Moteur m{};
        // Seat 1 always answers; putting the taker at seat 2 is what makes it a defender.
        pose(m, 1, jeu, preneur ? 1 : 2);
        m.cp = contrat;
        for (size_t x = 0; x < chien.size(); ++x) m.chi[x + 1] = chien[x];
        m.sub9000();
        m.interrog_poignee = 1;
        m.lis_atout = k;
        // The taker's decision is asked only after nbrefausse and longueforte have worked on the
        // same hand, while the defender's answer is asked without them. Both must follow sub9000,
        // which counts the hand.
        if (preneur) {
            m.nbrefausse();
            m.longueforte();
            m.test_poignee_montrable();
        } else {
            m.test_poignee_def();
        }
        // The question mark raised above has to be lowered by the answer itself, in both roles and
        // for every k, including those beyond the last card.
        EXPECT_EQ(m.interrog_poignee, 0);
        r.push_back(m.cx);
    }
    return r;
}

// What the client collects: the show answer, then the cards until the first 99.
std::vector<int> montre(const std::vector<int> &r)
{
    // Entry 0 is the yes or no and not a card, so collecting starts at 1. Card 0 is a valid
    // answer, the Excuse, and only AUCUNE ends the list.
    std::vector<int> cartes;
    for (size_t k = 1; k < r.size() && r[k] != AUCUNE; ++k) cartes.push_back(r[k]);
    return cartes;
}

// Both ends are included, and the result is empty when the first exceeds the last.
std::vector<int> suite(int de, int a)
{
    std::vector<int> v;
    for (int t = de; t <= a; ++t) v.push_back(t);
    return v;
}

}  // namespace

TEST(TraitPoignee, WhoShowedIsRecorded)
{
    struct Cas {
        const char *nom;
        int poimontr;
        std::vector<int> montrees;
        int poiprn, poidef, premier, second;
    };
    // poimontr limits how many handfuls are recorded. With 1 counted and two rows filled, the
    // defender's replaces the taker's, so poiprn is 0 although the taker's row is full. With 2
    // counted and both from defenders, only the later one is kept, in the second entry.
    const std::vector<Cas> cas = {
        {"one handful, the taker's", 1, {1}, 1, 0, 1, 0},
        {"one handful, a defender's", 1, {4}, 0, 4, 4, 0},
        {"one handful counted, taker and dum showing: dum is tracked", 1, {1, 3}, 0, 3, 3, 0},
        {"two handfuls, dum and dev: only dev is tracked", 2, {3, 4}, 0, 4, 0, 4},
        {"two handfuls, the taker and duf", 2, {1, 2}, 1, 2, 1, 2},
        {"no handful counted", 0, {1}, 0, 0, 1, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        tables(m, x.poimontr, x.montrees);
        m.traitpoignee();
        EXPECT_EQ(m.poiprn, x.poiprn) << x.nom;
        EXPECT_EQ(m.poidef, x.poidef) << x.nom;
        EXPECT_EQ(m.jr_poi[1], x.premier) << x.nom;
        EXPECT_EQ(m.jr_poi[2], x.second) << x.nom;
        EXPECT_EQ(m.cour, x.poiprn ? 10 : 0) << x.nom;
        EXPECT_EQ(m.nbpoi, x.poiprn ? 10 : 0) << x.nom;
        EXPECT_EQ(m.cour2, x.poidef ? 10 : 0) << x.nom;
        // Only the tracked rows are sorted.
        for (int s : x.montrees) {
            // poiprn is a flag and not a seat, but the taker sits at seat 1, so the flag value 1
            // compares correctly with the seat number.
            const bool suivie = s == x.poiprn || s == x.poidef;
            EXPECT_EQ(m.poi[s][1], suivie ? 3 : 15) << x.nom << " seat " << s;
        }
    }
}

TEST(TraitPoignee, TakerHandfulWithTheExcuse)
{
    Moteur m{};
    tables(m, 1, {});
    // The Excuse, card 0, is placed second so that a count stopping at the first zero would give 1
    // instead of 10. Sorting must then bring it to the front, with AUCUNE closing the row in entry
    // 11.
    const int poignee[10] = {9, 0, 14, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 10; ++k) m.poi[1][k + 1] = poignee[k];
    m.traitpoignee();
    EXPECT_EQ(m.cour, 10);
    EXPECT_EQ(m.nbpoi, 10);
    EXPECT_EQ(m.poi[1][1], 0);
    EXPECT_EQ(m.poi[1][11], AUCUNE);
}

TEST(TraitPoignee, RowWithoutATrumpInEntryFiveShowsNothing)
{
    Moteur m{};
    tables(m, 1, {});
    // The row reads 2, 3, 4, 5, 0, 7 and so on up to 11: ten entries with nine trumps, yet the
    // zero in entry 5 alone is enough for it not to be taken as a handful.
    for (int k = 1; k <= 10; ++k) m.poi[2][k] = k == 5 ? 0 : k + 1;  // the Excuse in entry 5
    m.traitpoignee();
    EXPECT_EQ(m.poidef, 0);
    EXPECT_EQ(m.poiprn, 0);
}

TEST(TestPoigneeDef, ADefenderShowsWheneverItCan)
{
    struct Cas {
        int atouts;
        bool excuse;
        int taille;  // cards shown, the Excuse included
        bool avecExcuse;
    };
    // Handfuls have 10, 13 or 15 cards, and the Excuse is used only when the total with it is
    // exactly one of these. Twelve trumps and the Excuse make 13 and show everything; ten and the
    // Excuse make 11, so ten trumps are shown and the Excuse stays hidden.
    const Cas cas[] = {
        {9, true, 10, true},    {10, false, 10, false}, {10, true, 10, false},
        {11, true, 10, false},  {11, false, 10, false}, {12, false, 10, false},
        {12, true, 13, true},   {13, false, 13, false}, {13, true, 13, false},
        {14, false, 13, false}, {14, true, 15, true},   {15, false, 15, false},
        {15, true, 15, false},  {16, false, 15, false}, {17, true, 15, false},
    };
    for (const Cas &x : cas) {
        std::vector<int> jeu = suite(3, 2 + x.atouts);
        if (x.excuse) jeu.push_back(0);
        for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(3, r));
        const std::vector<int> r = reponses(jeu, false);
        const std::string nom =
            std::to_string(x.atouts) + (x.excuse ? " trumps and the Excuse" : " trumps");
        EXPECT_EQ(r[0], 200) << nom;
        std::vector<int> attendu;
        if (x.avecExcuse) attendu.push_back(0);
        // The hand's trumps start at 3 and have no gaps, so the lowest ones expected are simply 3,
        // 4, 5 and upward until the size is reached.
        for (int t = 3; static_cast<int>(attendu.size()) < x.taille; ++t) attendu.push_back(t);
        EXPECT_EQ(montre(r), attendu) << nom;
        // The largest handful has 15 cards, so the last question must find nothing left.
        EXPECT_EQ(r[19], AUCUNE) << nom;
    }
}

TEST(TestPoigneeDef, NineTrumpsWithoutTheExcuseShowNothing)
{
    // The Petit counts as an ordinary trump here: 1 to 9 is one short of ten, and no Excuse makes
    // up the difference.
    std::vector<int> jeu = suite(1, 9);
    for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(1, r));
    EXPECT_EQ(reponses(jeu, false)[0], 100);
}

TEST(TestPoigneeMontrable, ShowOrNot)
{
    auto avec = [](std::vector<int> atouts, std::vector<int> cotes) {
        atouts.insert(atouts.end(), cotes.begin(), cotes.end());
        return atouts;
    };
    const std::vector<int> petits = {c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, 2), c(2, 3), c(2, 4)};
    struct Cas {
        const char *nom;
        std::vector<int> jeu;
        int attendu;
    };
    // The first two cases differ by one trump: three oudlers are enough to show, but only once the
    // Excuse brings the count to 10. In the last two the count is 11 and the weakness of the hand
    // decides.
    const std::vector<Cas> cas = {
        {"three oudlers, 9 counting the Excuse",
         avec({0, 1, 21, 2, 3, 4, 5, 6, 7},
              {c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(1, 6), c(2, 2), c(2, 3), c(2, 4), c(2, 5)}),
         100},
        {"three oudlers, 10 counting the Excuse",
         avec({0, 1, 21, 2, 3, 4, 5, 6, 7, 8, c(3, 2)}, petits), 200},
        {"one oudler, weak", avec({21, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, petits), 100},
        {"two oudlers, weak, no king, a short long suit",
         avec({0, 21, 2, 3, 4, 5, 6, 7, 8, 9, 10}, petits), 100},
    };
    for (const Cas &x : cas) {
        // These hands are written out in full with no filler, so a miscounted list would change
        // the trick number set by pose; the test stops before judging such a hand.
        ASSERT_EQ(x.jeu.size(), 18u) << x.nom;
        EXPECT_EQ(reponses(x.jeu, true)[0], x.attendu) << x.nom;
    }
}

// The first trick as it stands when the question comes: one oudler (the 21) and a weak hand,
// or one oudler and a strong hand holding the king and queen of spades alone.
TEST(TestPoigneeMontrable, FirstTrickSituations)
{
    const std::vector<int> faible = {21,      2,       3,       4,       5,       6,
                                     7,       8,       9,       10,      11,      c(1, 2),
                                     c(1, 3), c(1, 4), c(1, 5), c(2, 2), c(2, 3), c(2, 4)};
    const std::vector<int> fort = {21,      20,      19,      18,      17,      16,
                                   15,      14,      13,      12,      11,      10,
                                   c(1, R), c(1, D), c(2, 2), c(2, 3), c(2, 4), c(2, 5)};
    struct Cas {
        const char *nom;
        const std::vector<int> *jeu;
        int crt, p1, p2, cnp;
        int nbcPreneur;
        int attendu;
        int roipris;
    };
    // The two strong spade cases differ only in the second card. A trump 5 on the spade lead puts
    // the king and queen at risk, which turns the answer to 100 and sets roipris to 2; a spade 4
    // leaves the answer at 200.
    const std::vector<Cas> cas = {
        {"weak, nothing played", &faible, 0, 0, 0, 0, 0, 100, 0},
        {"weak, the Petit led and the 21 held", &faible, 1, 1, 0, 0, 0, 200, 0},
        {"weak, the Petit second on a trump lead", &faible, 2, 4, 1, 0, 0, 200, 0},
        {"strong, nothing played", &fort, 0, 0, 0, 0, 0, 200, 0},
        {"strong, spade lead trumped: king and queen at risk", &fort, 2, c(1, 3), 5, 1, 0, 100, 2},
        {"strong, spade lead followed", &fort, 2, c(1, 3), c(1, 4), 1, 0, 200, 0},
    };
    for (const Cas &x : cas) {
        Moteur m{};
        pose(m, 1, *x.jeu);
        m.cp = GARDE_SANS;
        m.sub9000();
        m.nbrefausse();
        m.longueforte();
        // The trick is added last, after the hand has been counted and rated, and pose would erase
        // it if it came earlier.
        m.crt = x.crt;
        m.p[1] = x.p1;
        m.p[2] = x.p2;
        m.cnp = x.cnp;
        m.nbc[1] = x.nbcPreneur;
        m.interrog_poignee = 1;
        m.test_poignee_montrable();
        EXPECT_EQ(m.cx, x.attendu) << x.nom;
        EXPECT_EQ(m.roipris, x.roipris) << x.nom;
        EXPECT_EQ(m.pli, 0) << x.nom;
    }
}

TEST(TestPoigneeMontrable, TwoOudlersRestoredByVoidsKnown)
{
    Moteur m{};
    pose(m, 1,
         {0, 21, 2, 3, 4, 5, 6, 7, 8, 9, 10, c(1, 2), c(1, 3), c(1, 4), c(1, 5), c(2, 2), c(2, 3),
          c(2, 4)});
    m.cp = GARDE_SANS;
    m.sub9000();
    m.nbrefausse();
    m.longueforte();
    // This is the hand that answered 100 in the table of ShowOrNot; setting nbc for seat 1 to 3 is
    // the only change in its situation that should turn the answer to 200.
    m.nbc[1] = 3;
    m.test_poignee_montrable();
    EXPECT_EQ(m.cx, 200);
}

TEST(TestPoigneeMontrable, Composition)
{
    struct Cas {
        const char *nom;
        std::vector<int> atouts;
        int contrat;
        std::vector<int> chien;
        std::vector<int> montres;
    };
    // In the first case 12 trumps give a handful of 10: the dog's 19 and 20, then 3 to 10, leaving
    // out the Petit and the 11. In the second, 10 trumps and the Excuse make 11, so the Excuse is
    // dropped and the Petit is needed to reach ten.
    const std::vector<Cas> cas = {
        {"garde: the dog's trumps first, then the lowest other than the Petit",
         {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20},
         GARDE,
         {19, 20, c(4, 2), c(4, 3), c(4, 4), c(4, 5)},
         {3, 4, 5, 6, 7, 8, 9, 10, 19, 20}},
        {"garde sans, 10 trumps with the Petit and the Excuse: the Petit completes ten",
         {0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         GARDE_SANS,
         {},
         {1, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"nine trumps and the Excuse: all of them",
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18},
         GARDE_SANS,
         {},
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {"14 trumps without the Excuse: the 13 lowest but the Petit first",
         suite(1, 14),
         GARDE_SANS,
         {},
         suite(2, 14)},
    };
    for (const Cas &x : cas) {
        std::vector<int> jeu = x.atouts;
        for (int r = 1; jeu.size() < 18; ++r) jeu.push_back(c(1, r));
        // The hand is the one held after the dog was taken, so the dog's trumps appear in both
        // lists, while its diamonds are no trumps and must not show up in the handful.
        const std::vector<int> r = reponses(jeu, true, x.contrat, x.chien);
        EXPECT_EQ(montre(r), x.montres) << x.nom;
    }
}

// Without a seat to divide the honour marks by, the rules that count honours are false;
// the others still apply.
TEST(TestPoigneeMontrable, NoSeatMeansNoHonourCount)
{
    Moteur m{};
    m.raz();
    m.jr = 0;
    // Slots 1 to 11 get the Excuse and trumps 1 to 10, slots 12 to 18 the 2 to 8 of spades.
    // sub9000 is not run, so the counts the decision reads are written by hand below.
    for (int k = 1; k <= 18; ++k) m.az[0][k] = k <= 11 ? k - 1 : c(1, k - 10);  // 0..10, spades
    m.nb[0][0] = 10;
    m.ro[1] = m.ro[2] = 1;
    m.cp = GARDE_SANS;
    // The number of oudlers is imposed and does not come from the row, which lets the same hand be
    // judged with 3 and then with 0. The king marks in ro must have no effect without a seat.
    m.bout = 3;
    m.test_poignee_montrable();
    EXPECT_EQ(m.cx, 200);  // three oudlers
    m.bout = 0;
    m.nl = 1;
    m.toutmaitre = 0;
    m.test_poignee_montrable();
    EXPECT_EQ(m.cx, 100);  // only the honour-count rules could show it
}

// Random trump-rich hands: the handful composed has the size the count gives (10, 13 or 15),
// ascending cards of the hand, the Excuse only when the count is exactly 10, 13 or 15, the
// dog's trumps first for the taker, and the Petit only when it is needed.
TEST(Poignee, RandomHandsComposeHandfulsOfTheRightSize)
{
    // The fixed seed gives the same sequence of hands on each run with the same library, so the n
    // printed by a failing check leads back to its hand.
    std::mt19937 alea(777);
    for (int n = 0; n < 3000; ++n) {
        std::vector<int> atouts = suite(0, 21), cotes = suite(22, 77);
        std::shuffle(atouts.begin(), atouts.end(), alea);
        std::shuffle(cotes.begin(), cotes.end(), alea);
        const int nAtouts = 8 + static_cast<int>(alea() % 11);  // 8..18, the Excuse among them
        std::vector<int> jeu(atouts.begin(), atouts.begin() + nAtouts);
        jeu.insert(jeu.end(), cotes.begin(), cotes.begin() + (18 - nAtouts));
        const bool preneur = n % 2 == 0;
        const int contrat = 1 + static_cast<int>(alea() % 4);
        std::vector<int> chien;
        // Only contracts up to GARDE get a dog. Its six cards are drawn from the hand itself and
        // may repeat, which does no harm since only their presence in the handful is checked.
        if (contrat <= GARDE)
            for (int k = 0; k < 6; ++k) chien.push_back(jeu[alea() % 18]);
        const std::vector<int> r = reponses(jeu, preneur, contrat, chien);

        const bool excuse = std::find(jeu.begin(), jeu.end(), 0) != jeu.end();
        const int T = nAtouts - (excuse ? 1 : 0);
        const int TE = nAtouts;
        // Below ten trumps, counting the Excuse, the answer must be no in both roles, and there is
        // no handful to examine.
        if (TE < 10) {
            EXPECT_EQ(r[0], 100) << n;
            continue;
        }
        if (!preneur) {
            EXPECT_EQ(r[0], 200) << n;
        }
        // The taker may answer 100 here, yet the cards are still checked: the composition is given
        // for k from 1 whatever the answer for k = 0.
        const std::vector<int> v = montre(r);
        const size_t taille = TE >= 15 ? 15 : TE >= 13 ? 13 : 10;
        const bool exact = TE == 10 || TE == 13 || TE == 15;
        // The size check stops the test on failure, so front() below is never called on an empty
        // list. A count of 14 gives 13 cards, and 16 to 18 give 15.
        ASSERT_EQ(v.size(), taille) << n;
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << n;
        EXPECT_EQ(v.front() == 0, exact && excuse) << n;
        for (int x : v) {
            EXPECT_NE(std::find(jeu.begin(), jeu.end(), x), jeu.end()) << n;
            EXPECT_LE(x, 21) << n;
        }
        // On an exact count each trump and the Excuse are shown, so there is no choice left for
        // the rules below to test.
        if (exact) continue;
        if (preneur && contrat <= GARDE) {
            // At most six trumps can come from the dog and the smallest handful has ten cards, so
            // they always fit. The Excuse is left out of the check because a count that is not
            // exact never shows it.
            for (int x : chien)
                if (x >= 1 && x <= 21) {
                    EXPECT_NE(std::find(v.begin(), v.end(), x), v.end()) << n;
                }
        }
        const bool petitMontre = std::find(v.begin(), v.end(), 1) != v.end();
        const bool petitAuChien = std::find(chien.begin(), chien.end(), 1) != chien.end();
        const bool petitTenu = std::find(jeu.begin(), jeu.end(), 1) != jeu.end();
        // Without the Petit the taker has T - 1 trumps, so it may appear only if that is too few.
        // With T = 10 and the Excuse, 9 is less than 10 and it is needed; with T = 12 alone, 11
        // suffice and it must stay hidden.
        if (preneur && petitMontre && !(contrat <= GARDE && petitAuChien)) {
            EXPECT_LT(T - 1, static_cast<int>(taille)) << n;
        }
        if (!preneur && petitTenu) {
            EXPECT_TRUE(petitMontre) << n;  // the lowest trump
        }
    }
}
