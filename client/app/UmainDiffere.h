#pragma once
// The main window's side of the deferred tournaments: the "Tournois en Différé" menu and what
// the set's flow (lobby/Udiffere) asks of the windows and of the registry stand-in.

class QMenu;

namespace Umain {

// Gives the menu's three entries their names and handlers.
void RaccordeMenuDiffere(QMenu *differe);
// "Commencer" and "Continuer": downloads the current set, which then starts or resumes.
void Commencer1Click();
// "Les résultats": the player's results page.
void Mesrsultats1Click();
// Connects the flow to the windows and the registry stand-in (start-up, and after a reset).
void RaccordeDiffere();

} // namespace Umain
