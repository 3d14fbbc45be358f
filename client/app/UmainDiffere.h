#pragma once
// The main window's side of the deferred tournaments: the "Tournois en Différé" menu and what
// the set's flow (lobby/Udiffere) asks of the windows and of the registry stand-in.

class QMenu;

namespace Umain {

// The menu's three entries, named; "Continuer" is offered when a set lies on disk.
void RaccordeMenuDiffere(QMenu *differe);
// Connects the flow to the windows and the registry stand-in (start-up, and after a reset).
void RaccordeDiffere();

} // namespace Umain
