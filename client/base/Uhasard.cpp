/*
 * Draws uniform integers from one shared Mersenne Twister built on first use; a bound of 1 or less
 * consumes no draw.
 */
#include "base/Uhasard.h"

#include <random>

namespace Uextensions {

namespace {
std::mt19937 &generateur()
{
    static std::mt19937 g{std::random_device{}()};
    return g;
}
} // namespace

int Random(int n)
{
    if (n <= 1)
        return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(generateur()));
}

void RandSeed(std::uint32_t seed) { generateur().seed(seed); }

} // namespace Uextensions
