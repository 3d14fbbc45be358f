#pragma once
// State of the preferences kept on the server that the game model reads.

namespace Upreferencessurweb {

extern bool amignoraccheck;   // the player agreed to keep the preferences on the server

void reset();

} // namespace Upreferencessurweb
