// The whole card question as the program asks it: argument checks, reset, set-up, the replay of
// every card played and the play decision, at an early, a middle and a late place of the deal
// (cards already played: 5, 37, 65), asked by whichever seat is to play there.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../../tests/engine/decision/DonneAleatoire.h"
#include "model/Moteur.h"

namespace {

struct Question {
    donne_test::Donne d;
    std::array<int, 78> joues;
    int siege;
};

void BM_QuestionCarte(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(2024);
    std::vector<Question> questions;
    for (int k = 0; k < 64; ++k) {
        Question q{donne_test::tirer(rng), {}, 0};
        q.joues.fill(99);
        std::copy_n(q.d.joues.begin(), n, q.joues.begin());
        q.siege = q.d.qui[n];
        questions.push_back(q);
    }
    auto m = std::make_unique<velmorin64::Moteur>();
    size_t i = 0;
    for (auto _ : state) {
        const Question &q = questions[i++ % questions.size()];
        const donne_test::Donne &d = q.d;
        const int r = m->Carte(q.siege, d.donneur, d.preneur, d.chien.data(), d.contrat,
                               d.mains[q.siege].data(), q.joues.data(), d.ecart.data(), d.montrees,
                               0, d.poignees.data(), d.chelem, 0, 99);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_QuestionCarte)->ArgName("joues")->Arg(5)->Arg(37)->Arg(65);

}  // namespace
