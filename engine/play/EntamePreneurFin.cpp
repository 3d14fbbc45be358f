// The front of the taker's lead: the end-game reckonings, the hunt of the Petit, the plan
// tests and the hand-overs by trump strength.
#include "play/EntamePreneur.h"

namespace velmorin64 {

using namespace entame_preneur;

int Moteur::epTroisCartes() { return EP_ATOUT_SEUL; }
int Moteur::epAtoutSeul() { return EP_FIN_DE_JEU; }
int Moteur::epFinDeJeu() { return EP_PETIT_DEHORS; }
int Moteur::epPetitDehors() { return EP_PLAN; }
int Moteur::epPlan() { return EP_MAITRES_FIN; }
int Moteur::epMaitresFin() { return EP_TIRAGE; }

}  // namespace velmorin64
