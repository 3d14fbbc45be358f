#pragma once
// The program's random numbers: one generator, seeded once, that tests and replays can restart.

#include <cstdint>

namespace Uextensions {

// 0..n-1 from the program's generator (n > 0).
int Random(int n);
// Restarts the generator from a seed (tests, replays).
void RandSeed(std::uint32_t seed);

} // namespace Uextensions
