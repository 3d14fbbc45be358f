#include "lobby/Upreferencessurweb.h"

namespace Upreferencessurweb {

bool amignoraccheck;

void reset() { amignoraccheck = false; }

} // namespace Upreferencessurweb
