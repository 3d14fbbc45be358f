// The taker's trump play; always chooses. Until its rules are built it falls back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::atoutprn() { repli(REPLI_ATOUTPRN); }

}  // namespace velmorin64
