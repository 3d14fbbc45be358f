#pragma once
// The table chat window ("Chat"): the lines of the table and the player's own line.

#include "net/UreseauChat.h"

#include <QColor>

#include <cstdint>

class QTextEdit;
class QWidget;

namespace Uchat {

// The chat's colours: 0 notices and unseated senders, 1..5 the seats.
QColor LesCouleurs(int couleur);

// The window, made on first use (the main window applies its place and style).
QWidget *Chat();
void Montre();
// Shown by the program as the player sits down at a table: it leaves the keyboard and the
// activation where they are (the table's windows), until the player clicks in it.
void MontreEnRetrait();
void Cache();
bool Visible();
bool Actif();            // the active window
// A table window that pops up while the player types in the chat, as it is activated: the chat
// takes the focus back when it had it as the window was shown (`retour`, then cleared), and
// again at any activation within 200 ms of that (`depuis`, the time of the first return).
void RendLeFocus(bool &retour, std::int64_t &depuis);
// Stays above the other windows or not; changed only when it differs.
void SurLeDessus(bool dessus);
// The send button: the replacement list, the censorship when the table asks for it, then the
// line shown and sent.
void Envoie(const QString &texte);
// The user closed the window: the Discussions menu's mark follows (the chat mode stays).
extern std::function<void()> Fermee;
// A flood must not grow a chat's text without end: past the last `gardees` lines, the oldest go,
// ParPaquet at a time (each removal at the top lays the whole text out again). A reader scrolled
// up keeps the lines he reads in view. The text areas keep no undo history, which would hold
// every line shown and dropped.
constexpr int ParPaquet = 100;
void RetireLignesEnTrop(QTextEdit *texte, int gardees);
// The lines the box holds now (the welcome text included), for the tests.
QStringList Lignes();
void resetFenetre();

} // namespace Uchat
