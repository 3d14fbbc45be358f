#pragma once
// The game steps at a network table: the branches of the dispatcher that apply a new deal, a
// bid, the call, the discard, a card, a departure, the ready signal, the new game and a saved
// deal's request; the take-over of a seat by the computer and the answer to a server's question.

#include "net/UreseauProtocole.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Ureseau {

// Applies a game-step line of type `type` (the dispatcher's branches). False for another type.
// On a host a move is taken only from the connection that holds the seat to act, and only when
// the game's rule allows it; then it is relayed as it came to every other connection.
bool BrancheJeu(std::uint8_t type, const QByteArray &ligne, std::uint8_t nb);

// Reads the deal so far of a resume message (after the new-deal fields) and has the game model
// rebuild the deal from it.
void reprisepartie(TLecteur &l);

// Loads a saved deal to be played at the current table: the host starts it, a guest asks the
// host for it. False with the box when the file cannot be read.
bool DemandePartie(const QString &fichier);

void resetJeu();

} // namespace Ureseau

namespace Uia {

// A computer takes over a seat whose player left (or was kicked): every program learns it, and
// the computer plays the seat at once when it is due to act, else at its next turn.
void RepriseIA(std::uint8_t seat, bool kicke);
// A tournament server asks for the move due now: it is computed and answered, and this
// program's own deal does not change.
void IAenvoie();

} // namespace Uia
