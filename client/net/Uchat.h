#pragma once
// The table chat window ("Chat"): the lines of the table and the player's own line.

#include "net/UreseauChat.h"

#include <QColor>

#include <cstdint>

class QWidget;

namespace Uchat {

// The chat's colours: 0 notices and unseated senders, 1..5 the seats.
QColor LesCouleurs(int couleur);

// The window, made on first use (the main window applies its place and style).
QWidget *Chat();
void Montre();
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
// The lines the box holds now (the welcome text included), for the tests.
QStringList Lignes();
void resetFenetre();

} // namespace Uchat
