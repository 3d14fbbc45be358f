#pragma once
// The computer-seat dispatcher as the deal flow sees it: the questions it asks a seat that no
// person holds, the automatic card, and the computer players' random numbers.

#include "game/Types.h"

#include <cstdint>

namespace Uia {

extern bool IAdll;                    // computer players may use the engine library
extern bool FFT;                      // computer players may use the signalling player
extern bool IApoigneeDejaFaite;       // the handful question was answered for the seat to play
extern std::int32_t lastIArandom;     // state of the reproducible generator of live tables

bool FaitIA();
void IAchoisiContrat();
void IAchoisiAppel();
void IAchoisiChien();
void IAchoisiCarte();
void IAJoueBasseCarte();
int getIArandom(std::int32_t max);
void initIArandom();
void initIArandomPlis();
// The classic player's lead.
Tcarte debut(std::uint8_t seat);

// Where a seat's choices come from while no computer player is built in, and in tests and
// benchmarks: the dispatcher asks it for computer seats, the headless table driver for the
// person. Answers must be legal; the deal flow applies them as they are.
class TSourceChoix {
public:
    virtual ~TSourceChoix() = default;
    virtual std::uint8_t Contrat(std::uint8_t seat) = 0;   // 0..4; may set jou[seat].chelem
    virtual std::uint8_t Appel(std::uint8_t seat) = 0;     // the call byte
    virtual TEnsCartes Ecart(std::uint8_t seat) = 0;       // the discard, from hand and dog
    virtual void Annonces(std::uint8_t) {}                 // first trick: handful and misere flags
    virtual Tcarte Carte(std::uint8_t seat) = 0;
};
extern TSourceChoix *SourceChoix;

void resetDispatch();

} // namespace Uia
