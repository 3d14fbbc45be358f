/*
 * Holds the single instance of the mode flags and of the hooks through which the deal flow calls
 * out.
 */
#include "game/UextensionsMode.h"

namespace Uextensions {

TModeDonne ModeDonne;
TReseau Reseau;

} // namespace Uextensions
