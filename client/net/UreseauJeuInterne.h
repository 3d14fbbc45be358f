#pragma once
// Between the files of the table unit: the relay of a received move and the record of a line
// sent outside the fan-out.

#include <QByteArray>

namespace Ureseau {

// On a host, passes the move line being applied on to every connection but its sender's.
void RelaieCoupRecu();
// A local game: no table, live or lobby game, so no line goes anywhere.
bool SansTable();
// The debug line and the record of the lines sent (EnvoisRecents) for a line that goes out
// slot by slot.
void NoteEnvoi(const QByteArray &ligne);

} // namespace Ureseau
