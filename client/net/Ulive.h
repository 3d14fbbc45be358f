#pragma once
// Live-server state that the game model reads.

#include "game/Types.h"

namespace Ulive {

// The deal a live server imposes: the deal, then the taker, the contract and the called card.
struct Tdonne2 {
    Tdonne donne;
    std::uint8_t preneur = 0;
    std::uint8_t contrat = 0;
    std::uint8_t appele = 0;
};

extern bool IsLive;                // a table of a live server
extern bool generatingLiveFiles;   // live deal files are being generated: no hand scrambling
extern std::uint8_t liveID;
extern Tdonne2 liveDonne;

void reset();

// To the live server: a finished trick and this program's score of the deal.
void sendPli(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame);
void sendScore(int score);

} // namespace Ulive
