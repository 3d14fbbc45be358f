// Discarding, when the seat can neither follow nor trump: the defender (defauss) and the
// taker (defauss_prn); both always choose. Until their rules are built they fall back.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::defauss() { repli(REPLI_DEFAUSS); }

void Moteur::defauss_prn() { repli(REPLI_DEFAUSS_PRN); }

}  // namespace velmorin64
