// The inference routines the replay runs after the bookkeeping of every card that are not
// built yet; the replay already calls each in its place.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::coupesuppo() {}
void Moteur::coupesuppoprn() {}

}  // namespace velmorin64
