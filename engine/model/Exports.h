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

// The card question: the card the seat is to play next (0..77), or with the handful question
// (question 1) 100 / 200 for index 0 and the index-th card of the handful for index 1..18
// (99 past its end); 18 when the played cards are complete. `main` is the seat's 18 cards as
// dealt, `joues` the 78 places of the cards played in playing order (99 not yet played),
// `poignees` 4 rows of 22 handful cards (99-padded); the arrays are only read. On a bad
// argument (see Moteur::argumentsValides) the answer is 99 and the state is left untouched.
VELMORIN64_EXPORT int Carte(int siege, int donneur, int preneur, const int *chien, int contrat,
                            const int *main, const int *joues, const int *ecart, int montrees,
                            int ignore, const int *poignees, int chelem, int question, int indice);
