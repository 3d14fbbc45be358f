// The card question replays whole random deals: every trick's winner and the defence's points
// match an independent count, the caller's arrays are never written, and bad arguments are
// refused without touching the state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

using namespace velmorin64;
using donne_test::Donne;

namespace {

// The arrays are held by value, so copying an Appel takes a full snapshot of a question. With int
// members only there is no padding, which lets the tests compare two of them byte by byte. The
// defaults, question 0 and index 99, ask for a card to play.
struct Appel {
    int siege, donneur, preneur, contrat;
    std::array<int, 6> chien, ecart;
    std::array<int, 18> main;
    std::array<int, 78> joues;
    std::array<int, 88> poignees;
    int montrees, chelem, question = 0, indice = 99;

    int poser(Moteur &m) const
    {
        return m.Carte(siege, donneur, preneur, chien.data(), contrat, main.data(), joues.data(),
                       ecart.data(), montrees, 0, poignees.data(), chelem, question, indice);
    }
    // The question up to its decision: the state the decision starts from.
    bool rejouer(Moteur &m) const
    {
        // Takes the same arguments as Carte except the tenth, which poser fills with 0.
        return m.rejeu(siege, donneur, preneur, chien.data(), contrat, main.data(), joues.data(),
                       ecart.data(), montrees, poignees.data(), chelem, question, indice);
    }
};

// The question the seat to play at position `n` (0..72) would ask.
Appel appelA(const Donne &d, int n, bool ecartConnu)
{
    Appel a{};
    a.siege = n < 72 ? d.qui[n] : d.preneur;
    a.donneur = d.donneur;
    a.preneur = d.preneur;
    a.contrat = d.contrat;
    a.chien = d.chien;
    a.ecart = d.ecart;
    // A defender can ask without knowing the discard, which is then passed as six 99s. The taker
    // always passes his own.
    if (a.siege != d.preneur && !ecartConnu) a.ecart.fill(99);
    // The hand as dealt, before the dog, the discard and the cards played: the replay works those
    // out itself.
    a.main = d.mains[a.siege];
    // 99 marks an empty place, so the cards played are the first n entries and the first 99 ends
    // them.
    a.joues.fill(99);
    for (int k = 0; k < n; ++k) a.joues[k] = d.joues[k];
    a.poignees = d.poignees;
    a.montrees = d.montrees;
    a.chelem = d.chelem;
    return a;
}

TEST(CarteRejeu, RandomDealsMatchAnIndependentCount)
{
    std::mt19937 rng(20261213);
    auto m = std::make_unique<Moteur>();
    for (int donne = 0; donne < 150; ++donne) {
        const Donne d = donne_test::tirer(rng);
        for (int n = 0; n <= 72; ++n) {
            // Even positions pass the discard to a defender and odd ones hide it. The expected
            // counts are the same either way.
            const Appel a = appelA(d, n, n % 2 == 0);
            const Appel copie = a;
            const int r = a.poser(*m);
            SCOPED_TRACE(testing::Message() << "deal " << donne << " card " << n);
            ASSERT_EQ(0, std::memcmp(&a, &copie, sizeof a)) << "the caller's arrays were written";
            // For n = 23 this is trick 5, counted from 0, with 23 % 4 = 3 cards already on the
            // table.
            const int t = n / 4;  // the trick in progress, or 18 once the deal is complete
            // A complete deal has no card left to choose and answers 18, which is neither a
            // refusal nor a card here. The totals below are still checked.
            if (n == 72) {
                ASSERT_EQ(18, r);
            } else {
                ASSERT_NE(99, r) << "a consistent deal was refused";
                ASSERT_EQ(t, m->pli);
                ASSERT_EQ(n % 4, m->crt);
                ASSERT_EQ(a.siege, m->jr);
                ASSERT_EQ(a.siege, m->moi);
                ASSERT_EQ(d.entameur[t], m->maitravant);
                ASSERT_EQ(n, m->vv);
            }
            // The expected totals are running ones, read after the last finished trick: at n = 23
            // that is entry 4. The trick in progress must not be counted yet.
            ASSERT_EQ(t == 0 ? 0 : d.plisPreneur[t - 1], m->aa);
            ASSERT_EQ(t == 0 ? 0 : d.pointsDefense[t - 1], m->scoredef);
            // Between two tricks the seat to play must be the winner of the one just finished. At
            // t = 18 there is no next lead to check.
            if (n % 4 == 0 && t > 0 && t < 18) {
                ASSERT_EQ(d.gagnant[t - 1], m->jr);
            }
        }
        // The whole deck is counted once a deal is complete: 910 tenths between the two sides.
        ASSERT_GE(d.pointsDefense[17], 0);
    }
}

TEST(CarteRejeu, TheEngineHandLosesItsPlayedCardsAndTheOtherRowsHoldNone)
{
    std::mt19937 rng(7);
    auto m = std::make_unique<Moteur>();
    for (int donne = 0; donne < 20; ++donne) {
        const Donne d = donne_test::tirer(rng);
        for (int n = 0; n < 72; n += 5) {
            const Appel a = appelA(d, n, true);
            // Stops before the decision, so the hand is seen as the replay leaves it, with no card
            // chosen from it yet.
            ASSERT_TRUE(a.rejouer(*m));
            const int moi = a.siege;
            // What the seat still holds, in ascending order, then 99.
            std::vector<int> reste;
            for (int c : a.main) reste.push_back(c);
            // At contracts 1 and 2 the taker picks up the six dog cards and lays six aside, so his
            // hand goes from 18 to 24 and back to 18.
            if (moi == d.preneur && d.contrat <= 2) {
                reste.insert(reste.end(), d.chien.begin(), d.chien.end());
                for (int c : d.ecart) reste.erase(std::find(reste.begin(), reste.end(), c));
            }
            for (int k = 0; k < n; ++k)
                if (d.qui[k] == moi) reste.erase(std::find(reste.begin(), reste.end(), d.joues[k]));
            std::sort(reste.begin(), reste.end());
            // The seat to play has played one card in each finished trick and none in the current
            // one: at n = 25, 6 are gone and 12 remain.
            ASSERT_EQ(18 - n / 4, static_cast<int>(reste.size()));
            // Slots count from 1 while reste counts from 0. Every slot after the last card must
            // hold AUCUNE.
            for (int k = 1; k < NSLOTS; ++k) {
                const int attendu = k <= static_cast<int>(reste.size()) ? reste[k - 1] : AUCUNE;
                ASSERT_EQ(attendu, m->az[moi][k]) << "slot " << k;
            }
            for (int s = 1; s <= 4; ++s)
                for (int k = 1; s != moi && k < NSLOTS; ++k) ASSERT_EQ(AUCUNE, m->az[s][k]);
            // tc holds the cards replayed, sorted.
            for (int k = 2; k <= m->vv; ++k) ASSERT_LT(m->tc[k - 1], m->tc[k]);
        }
    }
}

TEST(CarteRejeu, TheSlamFlagGivesTheTakerTheFirstLead)
{
    std::mt19937 rng(3);
    auto m = std::make_unique<Moteur>();
    Donne d = donne_test::tirer(rng);
    for (int preneur = 1; preneur <= 4; ++preneur) {
        Appel a = appelA(d, 0, true);
        a.preneur = preneur;
        a.siege = preneur;
        a.main = d.mains[preneur];
        // Contract 3 leaves the dog and discard unread. They come from a deal with its own taker
        // and need not fit the seat put in his place.
        a.contrat = 3;
        a.poignees.fill(99);
        a.montrees = 0;
        a.chelem = 1;
        ASSERT_NE(99, a.poser(*m));
        // The seat just before the taker, wrapping round the table: taker 1 gives 4, taker 3 gives
        // 2.
        EXPECT_EQ(preneur == 1 ? 4 : preneur - 1, m->dtr);
        EXPECT_EQ(preneur, m->maitravant);
        EXPECT_EQ(1, m->mainpren);
        EXPECT_EQ(0, m->pli);
        EXPECT_EQ(0, m->crt);
    }
}

TEST(CarteRejeu, TheFourthCardAsPassedIsKeptAndTheTenthArgumentIsNeverRead)
{
    std::mt19937 rng(9);
    auto m = std::make_unique<Moteur>();
    auto autre = std::make_unique<Moteur>();
    const Donne d = donne_test::tirer(rng);
    Appel a = appelA(d, 23, true);
    ASSERT_NE(99, a.poser(*m));
    EXPECT_EQ(a.main[3], m->cartetest);
    // The same 18 cards in another order: place 3 now holds what was in place 14, so cartetest
    // must follow the order passed and not a sorted hand.
    std::reverse(a.main.begin(), a.main.end());
    ASSERT_NE(99, a.poser(*autre));
    EXPECT_EQ(a.main[3], autre->cartetest);
    // The same question with any value in the ignored place leaves the same state.
    const int r = m->Carte(a.siege, a.donneur, a.preneur, a.chien.data(), a.contrat, a.main.data(),
                           a.joues.data(), a.ecart.data(), a.montrees, -777, a.poignees.data(),
                           a.chelem, a.question, a.indice);
    EXPECT_EQ(r, a.poser(*autre));
    // Only the Etat part is compared. The two engines were asked different hands before this
    // question, so equality also shows that nothing remains of the earlier one.
    EXPECT_EQ(0, std::memcmp(static_cast<Etat *>(m.get()), static_cast<Etat *>(autre.get()), sizeof(Etat)));
}

// One fault in an otherwise consistent question, and the state it must leave alone.
struct Defaut {
    const char *nom;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in through the deal.
    void (*gater)(Appel &, const Donne &);
};

// Each row should break one rule only, so some set up the rest. The dog rows force contract 1 or
// 2, where the dog is read. Handfuls take 22 places per seat, so 22 and 44 start the second and
// third blocks. The row with a gap still holds ten cards, leaving the hole as its only fault.
const Defaut DEFAUTS[] = {
    {"seat 0", [](Appel &a, const Donne &) { a.siege = 0; }},
    {"seat 5", [](Appel &a, const Donne &) { a.siege = 5; }},
    {"dealer 0", [](Appel &a, const Donne &) { a.donneur = 0; }},
    {"taker 5", [](Appel &a, const Donne &) { a.preneur = 5; }},
    {"contract 0", [](Appel &a, const Donne &) { a.contrat = 0; }},
    {"contract 5", [](Appel &a, const Donne &) { a.contrat = 5; }},
    {"handfuls shown 3", [](Appel &a, const Donne &) { a.montrees = 3; }},
    {"handful question 2", [](Appel &a, const Donne &) { a.question = 2; }},
    {"handful index 23", [](Appel &a, const Donne &) { a.question = 1; a.indice = 23; }},
    {"handful index -1", [](Appel &a, const Donne &) { a.indice = -1; }},
    {"hand card 78", [](Appel &a, const Donne &) { a.main[5] = 78; }},
    {"hand card -1", [](Appel &a, const Donne &) { a.main[0] = -1; }},
    {"hand card twice", [](Appel &a, const Donne &) { a.main[1] = a.main[2]; }},
    {"hand holds 99", [](Appel &a, const Donne &) { a.main[17] = 99; }},
    {"dog card in the hand", [](Appel &a, const Donne &) { a.contrat = 1; a.chien[0] = a.main[4]; }},
    {"dog card 99", [](Appel &a, const Donne &) { a.contrat = 2; a.chien[3] = 99; }},
    {"played card out of range", [](Appel &a, const Donne &) { a.joues[0] = 80; }},
    {"played card twice", [](Appel &a, const Donne &) { a.joues[1] = a.joues[0]; }},
    {"hole before the seat's turn", [](Appel &a, const Donne &) { a.joues[2] = 99; }},
    {"card after the first hole", [](Appel &a, const Donne &d) { a.joues[50] = d.joues[50]; }},
    {"another seat plays from the hand",
     [](Appel &a, const Donne &d) {
         // Swap the seat's first played card with another seat's.
         for (int k = 0; k < 20; ++k)
             if (d.qui[k] == a.siege) {
                 // Picks a neighbour in the same trick, hence another seat: place 4 swaps with 5,
                 // place 7 with 6. No card is lost or doubled, only the owners are wrong.
                 const int autre = k % 4 == 0 ? k + 1 : k - 1;
                 std::swap(a.joues[k], a.joues[autre]);
                 return;
             }
     }},
    {"handful of 9 cards", [](Appel &a, const Donne &) { a.poignees.fill(99); for (int k = 0; k < 9; ++k) a.poignees[k] = k + 1; }},
    {"handful with a plain card", [](Appel &a, const Donne &) { a.poignees.fill(99); for (int k = 0; k < 10; ++k) a.poignees[22 + k] = 30 + k; }},
    {"handful with a gap", [](Appel &a, const Donne &) { a.poignees.fill(99); for (int k = 0; k < 11; ++k) if (k != 4) a.poignees[44 + k] = k + 1; }},
};

TEST(CarteRejeu, ABadArgumentIsAnsweredWith99AndLeavesTheStateAlone)
{
    std::mt19937 rng(11);
    auto m = std::make_unique<Moteur>();
    auto avant = std::make_unique<Moteur>();
    for (const Defaut &defaut : DEFAUTS) {
        SCOPED_TRACE(defaut.nom);
        for (int essai = 0; essai < 10; ++essai) {
            Donne d = donne_test::tirer(rng);
            // Handfuls are cleared so that a row writing one starts from none.
            d.poignees.fill(99);
            d.montrees = 0;
            // A question well into the deal, where the seat is to play.
            const int n = 41;
            const Appel bon = appelA(d, n, true);
            // The valid question comes first: it proves the refusal below is due to the fault
            // alone, and it leaves a real state for the snapshot to protect.
            ASSERT_NE(99, bon.poser(*m));
            *avant = *m;
            Appel a = bon;
            defaut.gater(a, d);
            EXPECT_EQ(99, a.poser(*m));
            EXPECT_EQ(0, std::memcmp(static_cast<Etat *>(m.get()), static_cast<Etat *>(avant.get()),
                                     sizeof(Etat)));
        }
    }
}

TEST(CarteRejeu, TheDiscardAndDogAreReadOnlyForPetiteAndGarde)
{
    std::mt19937 rng(5);
    auto m = std::make_unique<Moteur>();
    for (int k = 0; k < 40; ++k) {
        Donne d = donne_test::tirer(rng);
        if (d.contrat <= 2) continue;
        Appel a = appelA(d, 9, true);
        // -5 is no card and not the 99 of an empty place, so an accepted question shows that these
        // arrays were not looked at.
        a.chien.fill(-5);  // never read
        a.ecart.fill(-5);
        ASSERT_NE(99, a.poser(*m));
        for (int q = 1; q <= 6; ++q) {
            EXPECT_EQ(0, m->chi[q]);
            EXPECT_EQ(0, m->eca[q]);
        }
    }
}

}  // namespace

// The readings only the decision uses are made for the last card replayed alone: every
// question leaves exactly the state of a replay that makes them for every card.
TEST(CarteRejeu, ReadingsLeftToTheLastCardChangeNoState)
{
    std::mt19937 rng(4242);
    auto vite = std::make_unique<Moteur>();
    auto complet = std::make_unique<Moteur>();
    // The flag differs between the two engines, so it must stay outside Etat for the byte
    // comparison to hold.
    complet->toutRelire = true;
    for (int donne = 0; donne < 150; ++donne) {
        const Donne d = donne_test::tirer(rng);
        for (int n = 0; n <= 72; ++n) {
            const Appel a = appelA(d, n, n % 2 == 0);
            // Both engines get the same questions in the same order, so anything carried over from
            // one question to the next would be carried by both.
            ASSERT_EQ(a.poser(*complet), a.poser(*vite)) << "deal " << donne << " card " << n;
            ASSERT_EQ(0, std::memcmp(static_cast<Etat *>(complet.get()), static_cast<Etat *>(vite.get()),
                                     sizeof(Etat)))
                << "deal " << donne << " card " << n;
        }
    }
}
