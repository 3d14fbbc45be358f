// Whole deals played headless: deals per second with scripted seats without the debug log (no
// debug file: the log is skipped) and with it written, and with every seat a computer seat (no
// debug file) at three, four and five players: the classic player, the signalling player, and
// the engine library (which plays four-player deals only; at three and five players the option
// leaves the seats to the dispatcher's other players).

#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/ResetModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "players/Usimulation.h"
#include "game/Uia.h"
#include "players/UIADLL.h"
#include "players/UiaDispatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../support/IterationsFixes.h"

namespace {

enum class Ordinateurs { Classiques, Signalisation, Moteur };

// source: the scripted seats, or nullptr for computer seats everywhere, of the given kind.
void joueDonnes(benchmark::State &state, bool journal, Uia::TSourceChoix *source, int nombre = 4,
                Ordinateurs ordinateurs = Ordinateurs::Classiques)
{
    QTemporaryDir dossier;
    qputenv("VELMORIN_APPDATA", dossier.path().toLocal8Bit());
    ResetModele();
    Umain::FixeDossiers();
    if (journal)
        Uextensions::VideDebug();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    Uia::SourceChoix = source;
    Uia::nombre = std::uint8_t(nombre);
    Uia::FFT = ordinateurs == Ordinateurs::Signalisation;
    // The library beside the benchmark, as beside the program.
    Uia::IAdll = ordinateurs == Ordinateurs::Moteur;
    if (Uia::IAdll && (!UIADLL::verifieDLL() || !UIADLL::chargerDLL(true))) {
        state.SkipWithError("engine library not found beside the benchmark");
        return;
    }
    Uextensions::FixeGraine(12345);
    // The player turned off the notice when nobody takes: the deal goes on at once.
    Uoptions::AffPersonne = false;

    std::int64_t donnes = 0;
    for (auto _ : state) {
        Uextensions::nouvellePartie();
        if (!Usimulation::JoueDonne()) {
            state.SkipWithError("deal did not end");
            break;
        }
        ++donnes;
    }
    state.counters["donnes/s"] = benchmark::Counter(double(donnes), benchmark::Counter::kIsRate);
    ResetModele();
}

void BM_DonneSansJournal(benchmark::State &state)
{
    Usimulation::TChoixSimples choix;
    joueDonnes(state, false, &choix);
}
BENCHMARK(BM_DonneSansJournal)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

void BM_DonneSansJournalJoueurs(benchmark::State &state)
{
    Usimulation::TChoixSimples choix;
    joueDonnes(state, false, &choix, int(state.range(0)));
}
BENCHMARK(BM_DonneSansJournalJoueurs)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

void BM_DonneAvecJournal(benchmark::State &state)
{
    Usimulation::TChoixSimples choix;
    joueDonnes(state, true, &choix);
}
BENCHMARK(BM_DonneAvecJournal)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

// Four classic computer seats: nobody at the table but the dispatcher.
void BM_DonneQuatreOrdinateursClassiques(benchmark::State &state)
{
    joueDonnes(state, false, nullptr);
}
BENCHMARK(BM_DonneQuatreOrdinateursClassiques)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

void BM_DonneOrdinateursClassiques(benchmark::State &state)
{
    joueDonnes(state, false, nullptr, int(state.range(0)));
}
BENCHMARK(BM_DonneOrdinateursClassiques)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

// The signalling player's option on: it plays at three and four players, the classic player at five.
void BM_DonneOrdinateursSignalisation(benchmark::State &state)
{
    joueDonnes(state, false, nullptr, int(state.range(0)), Ordinateurs::Signalisation);
}
BENCHMARK(BM_DonneOrdinateursSignalisation)->DenseRange(3, 5)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

// The engine option on, with the library built beside the benchmark.
void BM_DonneOrdinateursMoteur(benchmark::State &state)
{
    joueDonnes(state, false, nullptr, int(state.range(0)), Ordinateurs::Moteur);
}
BENCHMARK(BM_DonneOrdinateursMoteur)->DenseRange(3, 5)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

} // namespace
