#pragma once
// The options of the Options dialog that the deal flow reads. Loaded from and saved to the
// preferences file; the values below are the defaults of a first run.

#include <cstdint>

namespace Uoptions {

extern std::uint8_t DelaiPli;        // pause after a completed trick, tenths of a second
extern std::uint8_t DelaiCarte;      // pause after a card
extern std::uint8_t DelaiContrat;    // pause after a bid
extern bool AttContratClick;         // wait for a click after a bid instead of the pause
extern bool AttCartClick;            // after each card
extern bool AttPliClick;             // after each trick
extern bool MiseresAutorisees;       // miseres allowed in local games
extern bool PetitesAutorisees;       // the petite may be bid in local games
extern bool AffichePhotos;
extern bool GardeScores;             // record the scores of local games
extern bool AffPersonne;             // the notice when nobody took
extern bool RAZScoresJoueursChangent;
extern bool AfficherLesScores;

void reset();

} // namespace Uoptions
