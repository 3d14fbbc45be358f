#pragma once
// The spectator list window ("Liste des spectateurs"): who watches the table; on the host, a
// spectator may be kicked or invited to a free seat.

#include <QStringList>

#include <cstdint>

namespace Ulistespectateurs {

// The menu action: the host fills the list itself, a guest asks the host.
void Listedesspectateurs1Click();
// Fills the list from Ureseau::spectateurs and shows the window.
void MajListeSpectateurs();
// Refills it when shown (a spectator came or went).
void Rafraichit();
// The rows as shown, for the tests.
QStringList Lignes();
// The actions on the spectator of a row (2 and below).
void Kicker(int rangee);
void Inviter(int rangee);
void reset();

} // namespace Ulistespectateurs
