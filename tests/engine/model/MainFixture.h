// Small helpers for the hand-model tests: card names and a reset engine with a hand laid out.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "model/Moteur.h"

namespace velmorin64::essai {

// Card of suit s (1 spades .. 4 diamonds) by rank, ace 1 .. king 14.
constexpr int c(int s, int rang)
{
    return 14 * s + 7 + rang;
}
constexpr int V = 11, C = 12, D = 13, R = 14;  // jack, knight, queen, king

// The listed cards, completed with trumps from `depuis` upward (skipping those already
// listed) until the hand holds `n` cards.
inline std::vector<int> completee(std::initializer_list<int> cartes, int n = 18, int depuis = 2)
{
    std::vector<int> v(cartes);
    for (int t = depuis; static_cast<int>(v.size()) < n && t <= 21; ++t)
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    return v;
}

// Resets m and lays the hand, sorted, in the row of `siege`; the trick counter fits the
// number of cards. The taker is seat `preneur`, the defenders follow it.
inline void pose(Moteur &m, int siege, const std::vector<int> &jeu, int preneur = 1)
{
    m.raz();
    m.moi = m.jr = siege;
    m.prn = preneur;
    m.duf = siegeApres(preneur, 1);
    m.dum = siegeApres(preneur, 2);
    m.dev = siegeApres(preneur, 3);
    std::vector<int> t(jeu);
    std::sort(t.begin(), t.end());
    for (size_t k = 0; k < t.size(); ++k) m.az[siege][k + 1] = t[k];
    m.pli = 18 - static_cast<int>(t.size());
}

// The slot of card x in the row of seat `siege`, 0 when it is not there.
inline int case_de(const Moteur &m, int siege, int x)
{
    for (int k = 1; k <= 24; ++k)
        if (m.az[siege][k] == x) return k;
    return 0;
}

}  // namespace velmorin64::essai
