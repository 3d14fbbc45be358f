// The optional leads the lead chain tries before the general lead: saving the Petit, the trump
// lead once the Petit has fallen, the special leads. Each declines by leaving poub at 99, the
// value the chain stores before the call; until their rules are built they decline.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::sauve_petit() {}

void Moteur::tenue() {}

void Moteur::preentame() {}

}  // namespace velmorin64
