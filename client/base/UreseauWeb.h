#pragma once
// Where the game's web server is, as the server settings file jeu.cfg and the server list set
// it, and this installation's id that every request carries.

#include <QByteArray>
#include <QString>

namespace Ureseau {

// Web settings (the server settings file jeu.cfg keeps them): bases end with "/", extensions
// carry no dot.
extern const QString httpsDefault;
extern const QString httpsBis;
extern const QString httpsTablesDefault;
extern const QString IRCDefault;
extern const QString extensionsDefault;
extern const QString extensionsDefaultTables;
extern QString https;
extern QString IRCServer;
extern QString extensions;
extern QString httpstables;
extern QString extensionsTables;
extern bool IsUTF8;                // the game server takes UTF-8 with URL encoding

// This installation's id: 8 characters, set once at start-up. The same 8 bytes go into the
// join messages, the table record and every web request ("id", percent-encoded by the query).
QByteArray IdInstallation();
void FixeIdInstallation(const QByteArray &id);

// Puts the settings above back to their defaults (part of Ureseau::resetTable).
void resetWeb();

} // namespace Ureseau

namespace Uextensions {

// The login opened the competition space, whose pages stand elsewhere on the site.
extern bool espaceCompetition;

} // namespace Uextensions
