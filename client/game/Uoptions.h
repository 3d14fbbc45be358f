// The Options dialog's unit, its model part: the option variables the preferences file keeps
// (the dialog itself is app/UoptionsFenetre). Values are the defaults a missing tarot.ini gives.
#pragma once

#include "game/Types.h"

#include <QString>
#include <cstdint>

namespace Uoptions {

// Pauses, in tenths of a second, and the clicks that may replace them.
extern std::uint8_t DelaiPli;
extern std::uint8_t DelaiCarte;
extern std::uint8_t DelaiContrat;
// Their defaults, for the start values and the preferences file alike.
constexpr std::uint8_t DelaiPliDefaut = 8, DelaiCarteDefaut = 4, DelaiContratDefaut = 9;
extern bool AttContratClick;
extern bool AttCartClick;
extern bool AttPliClick;
// The speed of the computer replay after a local deal (the Options dialog's "Vitesse PM"
// slider): 0 off, 1 slow, 2 normal, 3 fast. Not kept in the preferences: each run starts at 3.
extern int VitessePM;

// Rules of local games.
extern bool MiseresAutorisees;
extern bool PetitesAutorisees;

// Display.
extern bool ModeLigne;          // seats laid out in a line
extern bool PbGraph;            // drawing without transparency
extern bool AffichePhotos;
extern bool Textures;           // the theme's background textures
extern bool EnAvant;            // bring the window forward when the game waits for the player
extern bool AffPersonne;        // notice when nobody took
extern bool DisErreur;          // say so when a forbidden card is tried
extern bool CacherMessAutoplay;
extern bool menugraphique;      // graphical start menu
extern bool DosDeCartes;        // draw the card backs
extern bool AfficherLesScores;
extern bool ChatOnTop;

// Account and online play.
extern QString LastComment;
extern bool ConDirecte;         // log in without the login window
extern bool SauvPass;           // keep the account password (in the keyring)
extern QString password;        // the account password; never written to tarot.ini
extern QString passwordAuthentifie; // the password the server accepted at the last login
extern bool GardeScores;
extern bool BizzzEnabled;
extern std::uint8_t DetectIP;   // announced address: 0 automatic, n the n-th local address
extern bool MontreAvertissementFFT;
extern bool MontreAvertissementMessageriesInterdites;
extern bool RAZScoresJoueursChangent;
extern QString LastLANConnexion;
extern bool ConnexChatAuto;
extern bool PasFermerInternet;
extern bool ProposeAccolades;
extern bool MontreBienvenue;
extern bool MontreBienvenueEC;
extern bool PasMajAuto;
extern bool MessagePartieEnCours;

// Lobby.
extern bool averti;
extern bool NePasEtreBeepe;
extern bool NePasAfficherLesBeeps;
extern bool CachMessGlobal;
extern bool HelperActivated;
extern Arr<bool, 1, 3> FiltrageJoueur;   // list tables of 3, 4, 5 players
extern std::uint8_t FiltrageHC;
extern std::uint8_t FiltrageJouerie;
extern bool FiltragePlaceLibre;
extern std::uint8_t MaCouleurIRC;            // 0..7
extern std::uint8_t TaillePoliceChatIRC;     // 6..18
extern std::uint8_t TaillePoliceListeTables; // 6..18

void reset();

} // namespace Uoptions
