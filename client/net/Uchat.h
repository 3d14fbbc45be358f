#pragma once
// The table chat window ("Chat"): the lines of the table and the player's own line.

#include "net/UreseauChat.h"

namespace Uchat {

void Montre();
void Cache();
bool Visible();
bool Actif();            // the active window
// The send button: the replacement list, the censorship when the table asks for it, then the
// line shown and sent.
void Envoie(const QString &texte);
void resetFenetre();

} // namespace Uchat
