#pragma once
// The your-table window ("Votre table"): the waiting room of a network table between deals. For
// the host it changes the settings, kicks, loads a deal and starts the deal; a guest sees the
// host's settings and may leave. Reached through plain functions, so that the protocol needs no
// widget.

#include <cstdint>
#include <functional>

namespace Uvotretable {

// How the window comes: between deals or as the table is created, or as the player has just
// been seated at a table (then a deal under way there brings the notice "Partie en cours").
enum class Arrivee { Table, Rejoint };
void Montre(Arrivee arrivee = Arrivee::Table);   // FormShow, then shown
// Hidden. For a deal that starts (the host's "Démarrer", a guest's deal), the table takes the
// activation first when the player was in this window: the window manager would hand it to the
// window activated before (the chat).
void Ferme(bool pourLaDonne = false);
bool Visible();
void afficheTable();    // MaTable into the controls
// The start button: refuses with a box when the table is not ready, else starts the deal.
// True when the deal started.
bool Bdemarrerlick();
// The cancel (host) or leave (guest) button.
void BannulClick();
// The kick button of a row (1..4).
void kickClick(int rangee);
// The host's edits of the settings, as the controls hold them (the window's handler).
void ValiderClick();
// The table's player count through the up-down; false when a seated guest forbids it.
bool ChangeNombre(int nombre);

// The notice "Partie en cours" (shown by the program's windows), and its putting away: it says
// to wait for the deal's end, so it goes with this window, when the player is seated for a deal
// or leaves the table.
extern std::function<void()> MontrePartieEnCours;
extern std::function<void()> CachePartieEnCours;

// The window itself (null until first shown), for the tests.
class TvotreTable;
TvotreTable *Fenetre();
void reset();

} // namespace Uvotretable
