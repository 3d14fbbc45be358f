#pragma once
// The local-network window ("Connexion"): host a table that others reach by address and port,
// or join one at an address, as a player or a spectator.

#include <QString>

namespace Ulocal {

void Montre();
void Ferme();
void Active(bool actif);
bool Visible();
// OK: host a table (serveur) or join one at `adresse`:`port` (spectateur to watch).
void Heberge();
void Rejoint(const QString &adresse, const QString &port, bool spectateur);
void BannulClick();
void reset();

} // namespace Ulocal
