#include "game/UreseauTable.h"

namespace Ureseau {

std::uint8_t LastData, NumeroPartie;
bool IsReady, TempREady;
std::uint8_t NumBuff, EtatReseau;

std::uint8_t ContratObligatoire = AucunContratImpose;
TcontratsImposes ContratsObligatoires;
std::uint8_t AppelObligatoire = 255;

Arr<Tspectateur, 1, 10> spectateurs;
QString PHPspectateurs;

table MaTable, LastTable;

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

void resetTable()
{
    LastData = 0;
    NumeroPartie = 0;
    IsReady = false;
    TempREady = false;
    NumBuff = 0;
    EtatReseau = 0;
    ContratObligatoire = AucunContratImpose;
    ContratsObligatoires = {};
    AppelObligatoire = 255;
    spectateurs = {};
    PHPspectateurs.clear();
    MaTable = table{};
    LastTable = table{};
    https = httpsDefault;
    IRCServer = IRCDefault;
    extensions = extensionsDefault;
    httpstables = httpsTablesDefault;
    extensionsTables = extensionsDefaultTables;
    IsUTF8 = false;
}

} // namespace Ureseau

namespace Ulive {

Tdonne2 liveDonne;

} // namespace Ulive
