// Following the side suit led: the defender (fourniture3) and the taker (fournipre); both
// always choose. Until their rules are built they fall back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::fourniture3() { repli(REPLI_FOURNITURE3); }

void Moteur::fournipre() { repli(REPLI_FOURNIPRE); }

}  // namespace velmorin64
