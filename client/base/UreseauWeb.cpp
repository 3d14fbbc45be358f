#include "base/UreseauWeb.h"

namespace Ureseau {

// Endpoints of the deployment; the server list and jeu.cfg may move them at run time.
const QString httpsDefault = QStringLiteral("https://www.velmorin.fr/");
// The site under another domain, which the login tries once when the first does not answer.
const QString httpsBis = QStringLiteral("https://jeu.velmorin.fr/");
const QString httpsTablesDefault = QStringLiteral("https://www.velmorin.fr/");
const QString IRCDefault = QStringLiteral("irc.velmorin.fr");
const QString extensionsDefault = QStringLiteral("php");
const QString extensionsDefaultTables = QStringLiteral("php");

QString https = httpsDefault;
QString IRCServer = IRCDefault;
QString extensions = extensionsDefault;
QString httpstables = httpsTablesDefault;
QString extensionsTables = extensionsDefaultTables;
bool IsUTF8;

namespace {
QByteArray g_idInstallation;
}

QByteArray IdInstallation() { return g_idInstallation; }
void FixeIdInstallation(const QByteArray &id) { g_idInstallation = id; }

void resetWeb()
{
    https = httpsDefault;
    IRCServer = IRCDefault;
    extensions = extensionsDefault;
    httpstables = httpsTablesDefault;
    extensionsTables = extensionsDefaultTables;
    IsUTF8 = false;
}

} // namespace Ureseau

namespace Uextensions {

bool espaceCompetition;

} // namespace Uextensions
