// Full replays of a complete deal (72 cards) through the card question: reset, set-up, and
// the bookkeeping of every card.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../../tests/engine/decision/DonneAleatoire.h"
#include "model/Moteur.h"

namespace {

void BM_RejeuComplet(benchmark::State &state)
{
    std::mt19937 rng(42);
    std::vector<donne_test::Donne> donnes;
    for (int k = 0; k < 64; ++k) donnes.push_back(donne_test::tirer(rng));
    auto m = std::make_unique<velmorin64::Moteur>();
    size_t n = 0;
    for (auto _ : state) {
        const donne_test::Donne &d = donnes[n++ % donnes.size()];
        // Asked by the taker, so that his own view is kept too.
        const int r = m->Carte(d.preneur, d.donneur, d.preneur, d.chien.data(), d.contrat,
                               d.mains[d.preneur].data(), d.joues.data(), d.ecart.data(),
                               d.montrees, 0, d.poignees.data(), d.chelem, 0, 99);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RejeuComplet);

void BM_RejeuCompletDefenseur(benchmark::State &state)
{
    std::mt19937 rng(43);
    std::vector<donne_test::Donne> donnes;
    for (int k = 0; k < 64; ++k) donnes.push_back(donne_test::tirer(rng));
    auto m = std::make_unique<velmorin64::Moteur>();
    size_t n = 0;
    for (auto _ : state) {
        const donne_test::Donne &d = donnes[n++ % donnes.size()];
        const int siege = donne_test::suivant(d.preneur, 1 + static_cast<int>(n % 3));
        const int r = m->Carte(siege, d.donneur, d.preneur, d.chien.data(), d.contrat,
                               d.mains[siege].data(), d.joues.data(), d.ecart.data(), d.montrees,
                               0, d.poignees.data(), d.chelem, 0, 99);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RejeuCompletDefenseur);

}  // namespace
