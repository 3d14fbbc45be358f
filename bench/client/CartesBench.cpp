// The card pictures at each start of the main window: the size is chosen by reading and checking
// its back and faces (the largest size first, as on a large screen), and they are read again to be
// drawn. A start of the program does it once; the window tests start a window per case.

#include "app/Umain.h"
#include "app/ResetModele.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../support/IterationsFixes.h"

namespace {

void BM_TailleDesCartes(benchmark::State &state)
{
    QTemporaryDir dossier;
    qputenv("VELMORIN_APPDATA", dossier.path().toLocal8Bit());
    ResetModele();
    Umain::FixeDossiers();
    for (auto _ : state)
        if (!Umain::ChoisitTailleCartes(3)) {
            state.SkipWithError("card pictures not found beside the benchmark");
            break;
        }
}
BENCHMARK(BM_TailleDesCartes)->Unit(benchmark::kMicrosecond)->Apply(IterationsFixes);

} // namespace
