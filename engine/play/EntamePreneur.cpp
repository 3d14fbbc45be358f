// The taker's general lead; always chooses. Until its rules are built it falls back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::entamepren() { repli(REPLI_ENTAMEPREN); }

}  // namespace velmorin64
