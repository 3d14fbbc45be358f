#pragma once
// The local-network window ("Connexion"): host a table that others reach by address and port,
// or join one at an address, as a player or a spectator.

#include <QString>

class QWidget;

namespace Ulocal {

// The listening socket of a table this program hosts, on the table port. A port already in use
// (a table of this program still listening) is told and the table opens all the same; any other
// error is told and nothing is hosted (false). Told apart by the socket's error code.
bool EcouteTable(const QString &port, QWidget *parent = nullptr);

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
