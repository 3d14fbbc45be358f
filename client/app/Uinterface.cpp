/*
 * Keeps the chosen window size and chat mode, shared by the display code.
 */
#include "app/Uinterface.h"

namespace Uinterface {

std::uint8_t Resolution = 1;
std::uint8_t resolution2 = 0;
std::uint8_t ModeChat = 1;

std::uint8_t ChoixResolution(int largeurEcran, int hauteurEcran)
{
    // Largest first, strictly: a 1200 by 950 screen gets 2.
    for (std::uint8_t r = 3; r > 1; --r)
        if (largeurEcran > Mode[r].largeur && hauteurEcran > Mode[r].hauteur)
            return r;
    return 1;
}

void reset()
{
    Resolution = 1;
    resolution2 = 0;
    ModeChat = 1;
    // Empties the layouts, so they must be loaded again.
    places = {};
    NbPlaces = 0;
    decaX = decaY = espa = 0;
    TempoRestantSec = 0;
}

} // namespace Uinterface
