// The library's exported operations: C linkage, found by name with dlsym. Nothing else
// is visible (the library is built with -fvisibility=hidden).
#pragma once

#define VELMORIN64_EXPORT extern "C" __attribute__((visibility("default")))

// The bid for an 18-card hand: 0 pass .. 4 garde contre. `jeu` points to 18 distinct card
// codes 0..77 in any order; `meilleure` is the best contract bid so far and `minimum` the
// contract the engine must bid at least, both 0..4. On a bad argument the answer is
// `minimum` brought into 0..4, and the engine's state is left untouched.
VELMORIN64_EXPORT int enchere(const int *jeu, int meilleure, int minimum);

// The taker's discard, one card per call. `chien` points to the 6 dog cards and `jeu` to the
// taker's 24 cards (his 18 and the dog), any order; the answer is the k-th card (k = 1..6) of
// the six he puts aside, the same list whatever the order of the cards. On a bad argument
// (k outside 1..6, cards not 24 distinct codes 0..77 holding the six of the dog) the answer
// is 99 and the engine's state is left untouched.
VELMORIN64_EXPORT int faire_ecart(const int *chien, const int *jeu, int k);
