// The play decision. Until its rules are built it leaves cx as the replay left it.
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::sub2000() {}

}  // namespace velmorin64
