// The general lead's strong-hand branches (phase G) and general suit choice (phase H). Not
// built yet: the chain passes straight on.
#include "play/EntameDefense.h"

namespace velmorin64 {

Moteur::Suite Moteur::e3Branches() { return SUITE_RIEN; }

Moteur::Suite Moteur::e3ChoixCouleur() { return SUITE_RIEN; }

}  // namespace velmorin64
