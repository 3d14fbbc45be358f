// A defender's trump play (atoutdef, always chooses) and the Petit flags (posedefense for a
// defender, posepetit for the taker; they choose no card). Until their rules are built the
// trump play falls back and the flags are left as they are.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::atoutdef() { repli(REPLI_ATOUTDEF); }

void Moteur::posedefense() {}

void Moteur::posepetit() {}

}  // namespace velmorin64
