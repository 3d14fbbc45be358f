// Bids per second through the exported operation, argument checks included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "model/Exports.h"

namespace {

// Each hand is the first 18 cards of the pack 0 to 77 after a new shuffle, so it holds no card
// twice. The constant seed makes repeated runs of one build time the same hands.
std::vector<std::array<int, 18>> mains(int n)
{
    std::mt19937 alea(1234);
    std::array<int, 78> paquet;
    for (int c = 0; c < 78; ++c) paquet[c] = c;
    std::vector<std::array<int, 18>> resultat(n);
    for (auto &m : resultat) {
        std::shuffle(paquet.begin(), paquet.end(), alea);
        std::copy_n(paquet.begin(), 18, m.begin());
    }
    return resultat;
}

void BM_Enchere(benchmark::State &state)
{
    const auto donnes = mains(4096);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(enchere(donnes[k].data(), 0, 0));
        // The mask wraps only because 4096 is a power of two: 4095 + 1 = 4096, and 4096 & 4095 =
        // 0.
        k = (k + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Enchere);

}  // namespace
