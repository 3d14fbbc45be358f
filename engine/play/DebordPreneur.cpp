// The taker's cashing lead; declines by leaving f at 99. Until its rules are built it declines.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::debord_prn() { f = AUCUNE; }

}  // namespace velmorin64
