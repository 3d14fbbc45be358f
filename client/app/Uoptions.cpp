/*
 * Holds the option values shared by the deal flow and the Options dialog, each starting at its
 * default and put back to it by reset().
 */
#include "app/Uoptions.h"

namespace Uoptions {

std::uint8_t DelaiPli = 8;
std::uint8_t DelaiCarte = 4;
std::uint8_t DelaiContrat = 9;
bool AttContratClick = false;
bool AttCartClick = false;
bool AttPliClick = false;
bool MiseresAutorisees = false;
bool PetitesAutorisees = true;
bool AffichePhotos = true;
bool GardeScores = false;
bool AffPersonne = true;
bool RAZScoresJoueursChangent = true;
bool AfficherLesScores = false;

// Repeats the initialisers above, so a default must be changed in both places.
void reset()
{
    DelaiPli = 8;
    DelaiCarte = 4;
    DelaiContrat = 9;
    AttContratClick = AttCartClick = AttPliClick = false;
    MiseresAutorisees = false;
    PetitesAutorisees = true;
    AffichePhotos = true;
    GardeScores = false;
    AffPersonne = true;
    RAZScoresJoueursChangent = true;
    AfficherLesScores = false;
}

} // namespace Uoptions
