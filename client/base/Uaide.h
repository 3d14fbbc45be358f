#pragma once
// The help pages by context id, for every window of the program. The main window installs the
// display (a help window on the pages of the shared data folder's aide/); until it does, asking
// for help only writes a debug line.

#include <functional>

namespace Uaide {

// The contents page.
constexpr int Sommaire = 0;

// Shows the page of a help context id, or the contents for Sommaire.
void Montre(int contexte);
extern std::function<void(int contexte)> Afficheur;

} // namespace Uaide
