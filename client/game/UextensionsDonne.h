#pragma once
// The deal flow of the game model's unit: dealing and the deal set-up, the steps of the deal's
// state machine, the start of the next deal (local or at a network table), and the pauses that
// the main window's continuation timer ends.

#include "game/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace Uextensions {

extern Tnom MonPseudo;              // the person's name
extern bool SensHoraire;            // seats go clockwise on the screen
extern QString IDpartie;            // identifier of a hosted Internet deal, from its start time
extern QString profchat;            // the teacher record of the deal
extern std::uint8_t NbCartesAuto;   // automatic cards played for the person
extern std::uint8_t NbKick, NbRelance;

// A seat's bid under the imposed contracts of a saved deal (253) or a tournament server (254):
// code 0 passes, codes above 5 raise a lower bid (code 7 a garde contre, 8 at least a garde sans,
// 9 at least a garde, 10 and above at least a petite); 1..5 leave the bid. Other modes leave it.
std::uint8_t ContratSelonCode(std::uint8_t seat, std::uint8_t contrat);
// The per-seat codes apply (253 from a saved deal, 254 at a tournament server's table).
bool CodesParPlace();

// ---- Dealing and deal set-up ----------------------------------------------------------------

// The deck: entry 0 is the number of cards still in it, entries 1..78 the cards.
using Tpaquet = std::array<std::uint8_t, 79>;

Tcarte donne(Tpaquet &deck);
void distribue();
void initavantpartie();
void initdebutpartie();
void SetDonneEnCours();
// The deal in progress as it was dealt, whole: DonneEnCours with the dealt dog that a random deal
// holds only scrambled until the end of the deal (a replay from the menu needs it).
Tdonne DonneARejouer();
bool CheckPetitSec();
void RendVisibleBoutonsPoignee();
void nouvellePartieOff();
// The seats' names of a game alone: the person's at seat 1, the computer seats' at the others.
void NommeLesPlacesSeul();

// After this many refused deals the next one is accepted, so a computer bidding test that
// refuses everything cannot hang the program.
constexpr int MaxRedistributions = 1000;

// Re-seeds the random generator from the clock, unless a test imposed a seed with FixeGraine.
void Randomize();
void FixeGraine(std::uint32_t seed);
void LibereGraine();

// ---- The deal's state machine ----------------------------------------------------------------

void ContratChoisi();
void ContratChoisi2();
void AppelChoisi();
void VuChien();
void ChienChoisi();
void PoigneeChoisie();
void VuPoignee();
void NouveauPli();
void NouveauPli2();
void CarteChoisie();
void CarteChoisie2();
// The last trick is made: the deal ends (the end-of-deal window, or the replay's result).
void DernierPliFait();

// ---- The pauses ------------------------------------------------------------------------------
// The deal asks for a pause by arming the continuation; the main window's one-shot timer runs
// FinAttente when it fires. Without a window (tests, benchmarks) the pause stays armed until the
// caller runs FinAttente itself.

struct TAttente {
    bool active = false;        // armed and not yet run
    int intervalle = 0;         // ms
};
extern TAttente attente;
using TMinuterie = void (*)(int intervalle); // starts the window's timer; nullptr when none
extern TMinuterie Minuterie;
void DemarreAttente(int intervalle);
void ArreteAttente();
// The pause of the delay option `delai` (tenths of a second) in ms. A spectator whose table is
// further on already (steps wait in its queue) barely pauses, and not at all while a later deal
// waits there: it catches up with the players.
int IntervallePause(std::uint8_t delai);
// The continuation: what the timer does when it fires (state 1, 5, 13 run their step).
void FinAttente();

// ---- New-game dispatch and network deal start --------------------------------------------------

void nouvellePartie();
void lancePartie(const Tdonne &deal);
void initPournouvellePartieOn();
void nouvellePartieOn();
void RendVisibleBoutonsContrat();
void RendVisibleBoutonsAppel();
void TryFocusPasse();
void MajLabelsPseudos();
// The players' photos at an Internet table: shows the cached ones and fetches the others.
void lateteatoto();
// Set by the main window, which holds the photo client and the seat panels.
extern std::function<void()> ChargePhotos;
void check_skin();

// Which contract buttons a per-seat imposed code enables (Passe .. Garde Contre).
std::array<bool, 5> BoutonsPourCode(std::uint8_t code);

// Puts the deal flow's own state back to its start.
void resetDonne();

} // namespace Uextensions
