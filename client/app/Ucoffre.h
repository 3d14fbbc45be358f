// Secrets (the account password, the proxy and SOCKS passwords) live in the desktop keyring,
// never in tarot.ini. Without a keyring they are not kept at all and the player types them
// again. Keyring calls are asynchronous: a read hands its result to a callback later.
#pragma once

#include <QString>
#include <functional>

namespace Ucoffre {

// Names of the secrets in the keyring (service "Velmorin").
inline const QString CleCompte = QStringLiteral("compte");
inline const QString CleProxy = QStringLiteral("proxy");
inline const QString CleSocks = QStringLiteral("socks");

// A keyring can be reached (a session bus is there), or the memory store is in use.
bool Disponible();

// Calls fini(true, value) when the secret was read, fini(false, {}) when there is none or no
// keyring. With the memory store the callback runs before Lit returns.
void Lit(const QString &cle, std::function<void(bool, const QString &)> fini);

// Stores the secret, or removes it for an empty value. Nothing is written when the keyring is
// already known to hold that value.
void Ecrit(const QString &cle, const QString &valeur);

// Waits, at most the given time, for the writes still running (called before the program ends).
void Attend(int millisecondes);

// Tests: a store in memory instead of the desktop keyring (or back to the keyring).
void UtiliseMemoire(bool memoire);
void VideMemoire();
// What the memory store holds for a key (null when nothing).
QString EnMemoire(const QString &cle);

} // namespace Ucoffre
