// The instant-messenger check; inert until the lobby is built.

#include "lobby/Uinternet.h"

namespace Uinternet {

bool quittePartieSiMessagerie()
{
    return false;
}

} // namespace Uinternet
