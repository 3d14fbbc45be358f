#pragma once
// Helpers for the signalling player's tests: cards by suit and rank, hands given to a seat.

#include "JoueursTest.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "players/Ufftia.h"

namespace joueurs {

constexpr Tcarte C(int suit, int rang) { return Tcarte(14 * suit + rang); }
constexpr Tcarte A(int valeur) { return Tcarte(56 + valeur); }

// Gives the seat this hand and recounts its suits.
inline void donneMain(std::uint8_t seat, const TEnsCartes &main)
{
    Tjou &j = Uia::jou[seat];
    j.jeu = main;
    j.coul = {};
    main.pourChaque([&](Tcarte c) { ++j.coul[SuiteDe(c)]; });
}

// A four-player deal at its first trick, seat 1 the taker of a garde, the signalling player on.
class GardeAQuatre : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        Uia::nombre = 4;
        Uextensions::Cmeneur = 1;
        Uextensions::Cmax = Garde;
        Uia::nbplis = 1;
        Uia::FFT = true;
        Ufftia::FFTInit();
    }
};

} // namespace joueurs
