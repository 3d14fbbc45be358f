// A defender's leads: the opening lead, which may decline, and the general lead, which always
// chooses. Until their rules are built: the opening lead declines, the general lead falls back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::entame1() {}

void Moteur::entame3() { repli(REPLI_ENTAME3); }

}  // namespace velmorin64
