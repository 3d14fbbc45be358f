// The middle of the taker's lead: whether he can draw the trumps, his long suit's masters, the
// void leads, the trump walk and its verdict, the side suits before the long suit and the
// long suit itself.
#include "play/EntamePreneur.h"

namespace velmorin64 {

using namespace entame_preneur;

int Moteur::epTirage() { return EP_LONGUE_MAITRES; }
int Moteur::epLongueMaitres() { return EP_VIDES; }
int Moteur::epVides() { return EP_ATOUTS_HAUTS; }
int Moteur::epAtoutsHauts() { return EP_INSISTE; }
int Moteur::epAtoutCase() { return EP_ATOUTS_HAUTS; }
int Moteur::epInsiste() { return EP_CHOIX_ATOUT; }
int Moteur::epChoixAtout() { return EP_COTES; }
int Moteur::epCotes() { return EP_LONGUE; }
int Moteur::epLongue() { return EP_COULEUR; }

}  // namespace velmorin64
