#include "players/Ualtern.h"

namespace Ualtern {

double totptsmatch;

void reset() { totptsmatch = 0; }

} // namespace Ualtern
