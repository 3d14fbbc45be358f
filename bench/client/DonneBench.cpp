// Whole four-player deals played headless with scripted seats: deals per second, without the
// debug log (no debug file: the log is skipped) and with it written.

#include "app/Umain.h"
#include "app/Uoptions.h"
#include "game/ResetModele.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Usimulation.h"
#include "players/Uia.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void joueDonnes(benchmark::State &state, bool journal)
{
    QTemporaryDir dossier;
    qputenv("VELMORIN_APPDATA", dossier.path().toLocal8Bit());
    ResetModele();
    Umain::FixeDossiers();
    if (journal)
        Uextensions::VideDebug();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    Usimulation::TChoixSimples choix;
    Uia::SourceChoix = &choix;
    Uia::nombre = 4;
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
    joueDonnes(state, false);
}
BENCHMARK(BM_DonneSansJournal)->Unit(benchmark::kMicrosecond);

void BM_DonneAvecJournal(benchmark::State &state)
{
    joueDonnes(state, true);
}
BENCHMARK(BM_DonneAvecJournal)->Unit(benchmark::kMicrosecond);

} // namespace
