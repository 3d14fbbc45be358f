// The general lead's suit leads (phase F). Not built yet: the chain passes straight on.
#include "play/EntameDefense.h"

namespace velmorin64 {

Moteur::Suite Moteur::e3Couleurs() { return SUITE_RIEN; }

}  // namespace velmorin64
