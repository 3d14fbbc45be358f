#pragma once
// A real desktop for the window tests: a virtual X server (Xvfb) of a given size with a window
// manager (openbox), started by the test program before its QApplication. What the player sees is
// read back from the X server and the window manager (the stacking order, the frames, the active
// window), never from Qt's idea of it; the player's mouse and keys go through the X server
// (xdotool), as a person's would.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace Bureau {

using Fenetre = std::uint32_t; // an X window

// How long a step waits for what the X server shows after a key or a click (a window mapped, a
// window activated): long for a loaded machine, far shorter than the tests' general bound, so
// that a window that never comes fails its step soon and says what the screen showed.
inline constexpr int AttenteFenetre = 30000;

// Starts the X server and the window manager and points DISPLAY at them; false (with the reason
// on stderr) when either cannot start. Both end with the test program.
bool Demarre(QSize ecran);
void Arrete();
QSize Ecran();

// The program's windows as the window manager stacks them, the lowest first.
std::vector<Fenetre> Empilement();
// The X window of a top-level widget (0 before it has one).
Fenetre De(const QWidget *w);
// Managed (listed by the window manager) and mapped.
bool Montree(Fenetre f);
// The window's frame on the screen (its decoration included) and its client area.
QRect Cadre(Fenetre f);
QRect Client(Fenetre f);
// What the window manager draws around the window, as it tells it (_NET_FRAME_EXTENTS: left,
// right, top, bottom); empty when it tells nothing.
std::vector<std::uint32_t> Bords(Fenetre f);
QString Titre(Fenetre f);
Fenetre Active();
// The window that has the keyboard (X input focus); 0 for none.
Fenetre Focus();
// Asks the window manager to activate the window, as a taskbar or Alt+Tab does (not through its
// title bar, which another window may cover), then waits until the window manager, the X server
// and Qt all have it as the active window; false when they did not within the time.
bool Activer(const QWidget *w, int ms = AttenteFenetre);
// True when a is stacked above b (both listed).
bool Dessus(Fenetre a, Fenetre b);
bool Agrandie(Fenetre f);
// Minimised: iconic for X (WM_STATE) or hidden for the window manager (_NET_WM_STATE_HIDDEN).
bool Reduite(Fenetre f);
// Asks the window manager to minimise the window, as its minimise button does (the ICCCM request
// WM_CHANGE_STATE to the iconic state).
void Reduire(Fenetre f);
// The window asks for the system menu and the minimise button and lets the window manager minimise
// it (its Motif hints, which most window managers follow; openbox draws its buttons whatever).
bool Reductible(Fenetre f);
// The part of the window's client area that the windows stacked above it cover, in screen
// coordinates: a list of the covering frames clipped to it.
std::vector<QRect> Couvert(Fenetre f);
// Whether a click at that point of the screen reaches the window: the X server finds it under the
// point. Not so while Openbox still animates a window coming back from the taskbar, its frame
// only a title bar: the click goes to the desktop.
bool Atteint(Fenetre f, QPoint ecran);

// What the X server shows, for a failed step's message: the managed windows from the lowest to
// the highest (title, frame, mapped or not, states), the other mapped windows (menus, tooltips),
// the active window, the keyboard's window and the pointer.
std::string Etat();

// The window's close asked for as a pager or a taskbar asks the window manager for it
// (_NET_CLOSE_WINDOW), and the close message the window manager sends a window (WM_DELETE_WINDOW),
// sent to it straight.
void FermeParLeGestionnaire(Fenetre f);
void MessageDeFermeture(Fenetre f);

// A window of another program (a plain X window of the test's own connection), mapped and
// activated as the player's Alt+Tab does it: the player works elsewhere. Fermer destroys it.
Fenetre AutreProgramme(QRect ou);
void Fermer(Fenetre f);

// The player's hands, through the X server.
void Clique(QPoint ecran, int fois = 1);
void CliqueSur(const QWidget *w, QPoint dedans = QPoint(-1, -1));
void Touches(const QString &touches); // xdotool's names: "F1", "alt+o", "Escape", "Return"
void Tape(const QString &texte);
// Double click on the title bar: openbox's toggle between maximised and restored.
void DoubleCliqueTitre(Fenetre f);
// The window's bottom-right corner dragged to that point by its grip, as the player makes a window
// larger or smaller; the button is let go once the window manager has followed (the corner at the
// point, or the window at its least size); when it did not, says where each step left the frame.
::testing::AssertionResult TireCoin(Fenetre f, QPoint a);
// The window dragged by its title bar until its frame's top-left corner is at that point, as the
// player moves a window; the button is let go once the window manager has followed: false when
// it did not.
bool TireTitre(Fenetre f, QPoint coin);

} // namespace Bureau
