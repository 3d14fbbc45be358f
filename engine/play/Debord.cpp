// A defender's cashing lead; always chooses. Until its rules are built it falls back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::debord() { repli(REPLI_DEBORD); }

}  // namespace velmorin64
