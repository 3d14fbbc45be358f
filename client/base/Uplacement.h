#pragma once
// Where the program's windows open. Every top-level window is placed at each showing, at the last
// moment before it reaches the screen (its size is final then): centred on its owner unless its
// rule says otherwise, and always with its frame inside the available area of the owner's screen.
// Secondary windows stay above the main window, as windows owned by it, or above a window that
// stays on top in front of it when they are the main window's (a plain window is then shown to
// the window manager as a dialog of that window: it would keep a plain one under).

#include <QPoint>
#include <QRect>

class QWidget;

namespace Uplacement {

enum class Regle {
    Proprietaire, // centred on the owner: its parent's window, else the main window (the default)
    Ecran,        // centred on the screen
    Libre,        // where its own code put it (a stored place); only brought inside the screen
};

// A window's rule; the shift moves it from its centred place (a cascade of like windows).
void FixeRegle(QWidget *w, Regle r, QPoint decalage = {});

// The window w belongs to while o is on screen, though it is no child of o: a window that greys
// o while it is up (the lobby's table-creation window, the login's sign-up) is centred on o and
// stays above it, whatever raises o; a window of the table's (its chat) stays above the main
// window, whichever window was in front when it opened. Null: back to its parent's window or the
// main window, or the window in front of it.
void FixeProprietaire(QWidget *w, QWidget *o);

// The main window: owner of the windows that have no parent, and the size of a window frame
// until a window has one of its own.
void FixePrincipale(QWidget *w);
QWidget *Principale();

// Test seam: the screen's available area. Empty: the screen of the window's owner.
void FixeZone(const QRect &zone);
QRect Zone(const QWidget *w);

// Places a window now by its rule (done by itself at each showing once installed).
void Place(QWidget *w);

// A window the player moved or resized himself (by its title bar or its edges, as the window
// manager does it for him while the window is active) keeps that place: the rules that move it
// out of the way as the table changes leave it there. The program's own moves of such a window
// go through Deplace, so as not to pass for the player's.
void Deplace(QWidget *w, const QRect &client);
bool PlaceeParLeJoueur(const QWidget *w);

// Shows a window in front, the way a player expects a window he asks for: not yet shown, it
// opens as any window does; already shown (perhaps under others), it comes back above the window
// in front of the program and is activated.
void MontreDevant(QWidget *w);

// A request that waits for the person's answer while the program goes on (a player asking the
// host to sit down): it stays above the windows that come to the screen after it, as a box stays
// above the window it waits in; under one of them it would look forgotten. A box that waits goes
// above it all the same.
void FixeDemande(QWidget *w);

// A window that waits for the person's answer while it is up (the table waiting on it, the main
// window greyed under it; a notice to acknowledge), without staying above the windows opened after
// it as a request does. When the program comes back from the taskbar by a window that cannot take
// the keys (the main window, a window a modal box blocks), it is in front and has them, as requests
// and boxes are; by any other window, that one is.
void FixeAttente(QWidget *w, bool attend);

// The window in front of the program, which a message box or a window of the main window goes
// above: the modal dialog under way, else the window that stays on top shown or activated last,
// else the main window (none when it is not on screen either).
QWidget *Devant();

// The window gets the system menu and the minimise button, and the window manager keeps it with
// the main window, which it hides and shows along with it.
void ReduitLeProgramme(QWidget *w);

// From now on every window is placed when shown, and minimising any window minimises the whole
// program: the main window and every other window of the program go down with it, and all come
// back together, whichever the player brings back. That one is in front with the keys when it
// can take them; otherwise the box that waits, else what waits for an answer, else the window
// last in front. Without a main window on the screen a window goes down alone. A window the player
// activates while a modal box blocks it does not stay over the box: the boxes come back in front
// of it, and once they are answered the keys go back to it, as to a window that came to the
// screen while they waited.
void Installe();

} // namespace Uplacement
