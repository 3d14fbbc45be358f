// The width a window needs to show its whole caption in its title bar.
#pragma once

class QWidget;

namespace Utitre {

// The caption in the bold font title bars use, beside the window's icon and the three buttons
// most window managers draw, whatever buttons the window asks for.
int LargeurTitre(const QWidget *w);
// Widens the window's minimum width to that when it is narrower (a fixed width too).
void TitreEntier(QWidget *w);

} // namespace Utitre
