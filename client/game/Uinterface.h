// The table display's unit. For now: the three sizes of the main window and the chosen one.
#pragma once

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

} // namespace Uinterface
