// Discard answers per second through the exported operation, argument checks included:
// each call recomputes the whole discard of a random 24-card hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "model/Exports.h"

namespace {

struct Donne {
    std::array<int, 24> jeu;
    std::array<int, 6> chien;
};

std::vector<Donne> donnes(int n)
{
    std::mt19937 alea(4321);
    std::array<int, 78> paquet;
    for (int c = 0; c < 78; ++c) paquet[c] = c;
    std::vector<Donne> resultat(n);
    for (auto &d : resultat) {
        std::shuffle(paquet.begin(), paquet.end(), alea);
        std::copy_n(paquet.begin(), 24, d.jeu.begin());
        std::copy_n(paquet.begin() + 18, 6, d.chien.begin());
    }
    return resultat;
}

void BM_FaireEcart(benchmark::State &state)
{
    const auto d = donnes(4096);
    size_t k = 0;
    int position = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(faire_ecart(d[k].chien.data(), d[k].jeu.data(), position));
        position = position % 6 + 1;
        k = (k + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FaireEcart);

}  // namespace
