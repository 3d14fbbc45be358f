// The table display's unit: the window sizes, and the selection state of the person's hand.
#pragma once

#include "game/Types.h"

#include <cstdint>

namespace Uinterface {

struct TailleFenetre {
    int largeur;
    int hauteur;
};

// The three window sizes, indexed 1..3 (entry 0 unused).
inline constexpr TailleFenetre Mode[4] = {{0, 0}, {745, 583}, {912, 700}, {1200, 950}};

extern std::uint8_t Resolution;   // the size in use, 1..3
extern std::uint8_t resolution2;  // the size the preferences name: 0 automatic, else 1..3 (kept as stored)
extern std::uint8_t ModeChat;     // chat display: 0 none, 1 window, 2 on the table, 3 both

// The largest size the screen strictly exceeds in both directions; 1 when none.
std::uint8_t ChoixResolution(int largeurEcran, int hauteurEcran);

// Selection state of the person's displayed hand.
extern Arr<bool, 1, 30> baissee;            // per displayed card: lowered (true) or raised
extern std::uint8_t NbCartesMontees;        // raised cards
extern std::uint8_t NbSelInterdites;        // raised cards above 57 while the discard is made
extern std::uint8_t MaxCartChienInterdites; // trumps the taker's discard must contain
extern bool IsWaiting;                      // an overlay is shown and a click is awaited
extern bool ChienFait;                      // the discard is made
extern bool AppelFait;                      // the call is made

// Puts the selection state back to its start values.
void reset();

} // namespace Uinterface
