#pragma once
// The classic computer player: its bid, its call of a king, its discard and its lead. Its card
// when it follows is Uia::joue. Every random number comes from Uia::getIArandom, so that the
// same moves come out on every program of a live table.

#include "game/Types.h"

#include <cstdint>

namespace Uia {

// The contract to bid over the highest bid so far (0 pass).
std::uint8_t prend(std::uint8_t seat, std::uint8_t enchere);
// The same with a signed adjustment added to the hand's count.
std::uint8_t prendAjuste(std::uint8_t seat, std::uint8_t enchere, int ajuste);
// The reckoning behind prendAjuste, before it becomes a contract (tests, advice).
int compteMain(std::uint8_t seat, std::uint8_t enchere, int ajuste);
// The contract for a final count: 26..32 petite, 33..41 garde, 42..50 garde sans, 51..200
// garde contre, else a pass.
std::uint8_t contratPourCompte(int compte);
// The suit 0..3 of the king the taker calls at five players.
std::uint8_t faitappel(std::uint8_t seat, std::uint8_t contrat);
// Moves the taker's discard from his hand (the dog already in it) into Uia::chien.
void faitchien(std::uint8_t seat);
// The card the seat leads (also the card that follows a lone Excuse lead).
Tcarte debut(std::uint8_t seat);

} // namespace Uia
