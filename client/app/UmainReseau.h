// The main window's side of network play: what the table protocol asks of the windows, and the
// automated tables started from the command line (tests and demonstrations).
#pragma once

#include <QStringList>

class QWidget;

namespace Umain {

// Connects the table protocol's window hooks (Ureseau::Fenetres) to the program's windows.
void RaccordeReseau();
// The hooks of the network table's controls of the main window (UmainTable.cpp).
void RaccordeTable();
// A window of the table's besides its chat (the live score sheet): placed as the chat is, where
// it hides least of the table, unless the player placed it; the chat keeps clear of it.
void FenetreDeTable(QWidget *w);

// Command line of an automated table, after the main window was shown:
//   --heberge PORT          host a local-network table on PORT
//   --rejoint HOTE:PORT     join the table at HOTE:PORT (--spectateur: as a spectator)
//   --salon NOM             log in, then join from the lobby the listed table that NOM hosts
//   --cree-table PORT       log in, then create a table from the lobby, listening on PORT
//   --joueurs N             the hosted table's player count (3 to 5)
//   --invites K             the host starts once K guests are seated (and ready)
//   --spectateurs S         ... and S spectators are there
//   --quitte P              a guest drops its connection at trick P of its first deal (the
//                           host then has the computer take the seat over)
//   --pseudo NOM            the player's name
//   --auto                  the person's seat plays itself, every pause is zero
//   --graine N              a fixed seed for the deals and the players' choices
//   --donnes D              stop after D recorded deals
//   --scores FICHIER        the score sheet, written after each deal
//   --rapport FICHIER       one line per deal: the hands this program sees in clear
//   --ferme P               the player closes the main window: P = 0 once the table is there
//                           (for a host, with its guests seated), else at trick P of a deal;
//                           the report first gets "ferme fenetres …" (the windows on screen)
//                           and the message boxes met
//   --ferme-au-menu         the same ("menu fenetres …") once back at the start menu from a table
//   --recits FICHIER        one line per deal played out: the deal's record (game/UextensionsRecit.h)
// False when the command line asks for none of it.
bool LanceAutomatique(const QStringList &arguments);

} // namespace Umain
