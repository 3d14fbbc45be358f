// Full replays of a complete deal (72 cards) through the card question: reset, set-up, and
// the bookkeeping of every card.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../../tests/engine/decision/DonneAleatoire.h"
#include "model/Moteur.h"
#include "../support/IterationsFixes.h"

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
BENCHMARK(BM_RejeuComplet)->Apply(IterationsFixes);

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

namespace {

// The 72 cards through the per-card bookkeeping alone (and the trick winner, which the trick
// scoring needs), from a state set up once per deal: what the replay costs before the other
// inference routines are counted in.
void BM_TenueDeCompte(benchmark::State &state)
{
    std::mt19937 rng(44);
    std::vector<velmorin64::Etat> depart;
    std::vector<donne_test::Donne> donnes;
    auto m = std::make_unique<velmorin64::Moteur>();
    while (donnes.size() < 64) {
        donne_test::Donne d = donne_test::tirer(rng);
        // The seat that leads the first trick asks before any card: the state is then set up
        // and nothing is replayed.
        const int siege = d.chelem == 1 ? d.preneur : donne_test::suivant(d.donneur);
        std::array<int, 78> rien;
        rien.fill(99);
        m->Carte(siege, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[siege].data(),
                 rien.data(), d.ecart.data(), d.montrees, 0, d.poignees.data(), d.chelem, 0, 99);
        for (int k = 1; k <= 72; ++k) m->tn[k] = d.joues[k - 1];
        depart.push_back(*m);
        donnes.push_back(d);
    }
    size_t n = 0;
    for (auto _ : state) {
        const size_t k = n++ % depart.size();
        static_cast<velmorin64::Etat &>(*m) = depart[k];
        velmorin64::Moteur &e = *m;
        bool nouveauSiege = false;  // the leader is already the seat to play
        for (int c = 0; c < 72; ++c) {
            if (nouveauSiege) e.jr = velmorin64::siegeApres(e.jr);
            e.cx = e.tn[4 * e.pli + e.crt + 1];
            if (e.jr == e.moi)
                for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
                    if (e.az[e.jr][e.f] == e.cx) e.az[e.jr][e.f] = 99;
            e.vv += 1;
            e.tc[e.vv] = e.cx;
            e.calculs();
            if (e.moi == e.prn) e.calculprn();
            e.maitres();
            nouveauSiege = e.crt < 4;
            if (!nouveauSiege) e.finDePli();
        }
        benchmark::DoNotOptimize(e.scoredef);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TenueDeCompte);

}  // namespace
