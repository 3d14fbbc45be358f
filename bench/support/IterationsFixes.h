// A fixed number of iterations when VELMORIN_BENCH_ITERATIONS is set: bench/instructions.sh runs
// each benchmark twice under callgrind with two counts and takes the difference, so that the
// start-up cost drops out and what remains is the cost of the extra iterations alone.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

inline void IterationsFixes(benchmark::internal::Benchmark *b)
{
    const char *n = std::getenv("VELMORIN_BENCH_ITERATIONS");
    if (n && std::atoll(n) > 0)
        b->Iterations(std::atoll(n));
}
