// Tricks written seat by seat, for replayed situations deep in a deal: each trick lists the
// card of seat 1, 2, 3 and 4; enJeu puts them in playing order, the first led by `premier` and
// each next one by the winner of the one before. The last trick may stop at the seat to play,
// written AUCUNE along with the seats after it.
#pragma once

#include <array>
#include <vector>

#include "decision/DonneAleatoire.h"
#include "model/Types.h"

namespace velmorin64::essai {

using Pli = std::array<int, 4>;

inline std::vector<int> enJeu(int premier, const std::vector<Pli> &plis)
{
    std::vector<int> joues;
    int entame = premier;
    for (const Pli &pl : plis) {
        int cartes[4];
        for (int k = 0; k < 4; ++k) {
            cartes[k] = pl[static_cast<std::size_t>(donne_test::suivant(entame, k) - 1)];
            if (cartes[k] == AUCUNE) return joues;
            joues.push_back(cartes[k]);
        }
        entame = donne_test::gagnantPli(cartes, entame);
    }
    return joues;
}

}  // namespace velmorin64::essai
