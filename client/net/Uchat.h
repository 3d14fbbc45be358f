#pragma once
// The table chat window ("Chat"): the lines of the table and the player's own line.

#include "net/UreseauChat.h"

#include <QColor>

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
