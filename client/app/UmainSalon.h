// The lobby chat driven from the command line (tests and demonstrations), beside the automated
// tables of UmainReseau.h.
#pragma once

#include <QStringList>

namespace Umain {

// After the main window was shown (and an automated table, if any, started):
//   --chat HOTE:PORT        open the lobby without logging in, its chat on that server
//   --chat-ami NOM          NOM in the friends list (repeatable)
//   --chat-ignore NOM       NOM in the ignore list (repeatable)
//   --chat-censure MOT      the lobby chat censored, with MOT as the word list
//   --chat-couleur N        the chat text colour (0..6, as in the lobby's options)
//   --chat-attend N         what follows waits for N present users, the program counted (2)
//   --chat-dit TEXTE        said once the others are present
//   --chat-beep NOM         NOM beeped once present
//   --chat-invite NOM       NOM invited to the hosted table once present (--heberge)
//   --chat-ip ADRESSE       the hosted table's address that invitations give
//   --chat-rapport FICHIER  the users list, the chat lines and the message boxes, kept up to date
// With --auto an invitation window is answered "Rejoindre". False when --chat is not given.
bool LanceSalon(const QStringList &arguments);

} // namespace Umain
