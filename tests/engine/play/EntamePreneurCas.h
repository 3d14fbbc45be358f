// Replayed situations for the taker's general lead: the engine is the taker in seat 1, the
// cases name what he holds when he leads and the tricks before, and read what the whole lead,
// a run of its sections or one section answers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "support/Rejouee.h"

namespace entame_preneur_test {

using namespace velmorin64;
using namespace velmorin64::essai;

inline std::vector<int> plus(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A long spade suit headed by its masters.
inline const std::vector<int> PIQUES_HAUTS = {pique(14), pique(13), pique(12), pique(11), pique(10), pique(9)};
// The dog of the cases played at a garde, which the taker puts back as his discard.
inline const std::vector<int> CHIEN = {pique(2), pique(3), pique(4), carreau(10), carreau(11), trefle(9)};

// Fourteen tricks the taker led and won: the king, queen and knight of each suit over the
// defence's ace to 9, then the 21 and the 20 over six low trumps.
inline std::vector<int> quatorzePlis()
{
    std::vector<int> v;
    for (int s = PIQUE; s <= CARREAU; ++s)
        for (int k = 0; k < 3; ++k)
            v = plus(v, {14 * s + 21 - k, 14 * s + 8 + 3 * k, 14 * s + 9 + 3 * k, 14 * s + 10 + 3 * k});
    return plus(v, {21, 2, 3, 4, 20, 5, 6, 7});
}

// Replays the situation and prepares the lead as the play decision does before it asks the
// taker's general lead; the hand must then be exactly `reste`, with no card filled in.
inline Moteur &enMain(Rejouee &r, std::vector<int> reste)
{
    Moteur &e = r.rejoue();
    e.ordre();
    e.nbrefausse();
    if (e.nl != 5) e.test_toutmaitre();
    std::sort(reste.begin(), reste.end());
    const std::vector<int> main(&e.az[e.jr][1], &e.az[e.jr][19 - e.pli]);
    EXPECT_EQ(reste, main) << "the hand is not the one the case names";
    return e;
}

inline std::vector<int> premiers(const std::vector<int> &v, std::size_t n)
{
    return {v.begin(), v.begin() + static_cast<long>(n)};
}

// The taker's whole hand at the first trick of a garde sans, with `dehors` trumps out and
// `secs` defenders known out of trumps, as a later trick would leave those counts.
inline Moteur &position(Rejouee &r, const std::vector<int> &main, int dehors, int secs)
{
    r.contrat(GARDE_SANS).main(main);
    Moteur &e = enMain(r, main);
    e.nbat = 21 - e.nb[ATOUT][e.jr] - dehors;
    e.nbce[e.jr] = secs;
    return e;
}

// Every defender's trump bound.
inline void bornes(Moteur &e, int b)
{
    e.max[e.jr][e.duf] = b;
    e.max[e.jr][e.dum] = b;
    e.max[e.jr][e.dev] = b;
}

// Checks that the card led left the hand by the result path: its slot alone is empty, no
// card is left put aside and the fallback was not used.
inline void verifieSortie(const Moteur &e, const std::vector<int> &avant)
{
    EXPECT_EQ(0, e.fausse_carte);
    EXPECT_EQ(0, e.replis[Moteur::REPLI_ENTAMEPREN]);
    int vides = 0;
    for (int k = 1; k <= 18 - e.pli; ++k) {
        if (e.az[e.jr][k] == AUCUNE) {
            ++vides;
            EXPECT_EQ(avant[static_cast<std::size_t>(k - 1)], e.cx) << "slot " << k;
        } else {
            EXPECT_EQ(avant[static_cast<std::size_t>(k - 1)], e.az[e.jr][k]) << "slot " << k;
        }
    }
    EXPECT_EQ(1, vides);
}

// The taker's general lead, as the decision asks it.
inline int mene(Moteur &e)
{
    const std::vector<int> avant(&e.az[e.jr][1], &e.az[e.jr][19 - e.pli]);
    e.entamepren();
    verifieSortie(e, avant);
    return e.cx;
}

// The sections from `depuis` on, after the entry calls; the card they lead.
inline int chaine(Moteur &e, int depuis)
{
    const std::vector<int> avant(&e.az[e.jr][1], &e.az[e.jr][19 - e.pli]);
    e.epEntree();
    e.epChaine(depuis);
    verifieSortie(e, avant);
    return e.cx;
}

// What one section answers: the card chosen, or the section to go on with.
struct Issue {
    int suite;
    int carte;  // -1 unless a card was chosen
    Issue(int s, int c) : suite(s), carte(s == Moteur::EP_CHOISI ? c : -1) {}
    bool operator==(const Issue &o) const { return suite == o.suite && carte == o.carte; }
};
inline std::ostream &operator<<(std::ostream &os, const Issue &i)
{
    if (i.suite == Moteur::EP_CHOISI) return os << "leads card " << i.carte;
    return os << "goes on at section " << i.suite;
}

// One section, run after the entry calls.
inline Issue section(Moteur &e, int (Moteur::*etape)())
{
    e.epEntree();
    const int suite = (e.*etape)();
    const bool choisi = suite == Moteur::EP_CHOISI;
    EXPECT_TRUE(!choisi || (e.f >= 1 && e.f <= 18 - e.pli)) << "slot " << e.f;
    return Issue(suite, choisi && e.f >= 1 && e.f <= 18 - e.pli ? e.az[e.jr][e.f] : -1);
}

}  // namespace entame_preneur_test
