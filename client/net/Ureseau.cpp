#include "net/Ureseau.h"

namespace Ureseau {

bool IsServ, IsSpectateur, JeuInternet, JeuReseau, LanceInt, IsTournoi, IsTournoiJava;

std::uint8_t LastData, NumeroPartie;
bool IsReady, TempREady;
std::uint8_t NumBuff, EtatReseau;

std::uint8_t ContratObligatoire = AucunContratImpose;
TcontratsImposes ContratsObligatoires;
std::uint8_t AppelObligatoire = 255;

Arr<Tspectateur, 1, 10> spectateurs;
QString PHPspectateurs;
bool SpectateursAutorises;

QString MonPort, PortCourant, IP_param, IP_http;

bool DejaAuthentifie;
bool Cryptage = true;
bool DetectionReseauLocal = true;
QString RootPwd;

table MaTable, LastTable;

Tproxy proxy;
Tsocks socks;

// Endpoints of the deployment; the server list and jeu.cfg may move them at run time.
const QString httpsDefault = QStringLiteral("https://www.velmorin.fr/");
const QString httpsTablesDefault = QStringLiteral("https://www.velmorin.fr/");
const QString IRCDefault = QStringLiteral("irc.velmorin.fr");
const QString extensionsDefault = QStringLiteral("php");
const QString extensionsDefaultTables = QStringLiteral("php");
const QString httpiao = QStringLiteral("http://ia.velmorin.fr/");

QString https = httpsDefault;
QString IRCServer = IRCDefault;
QString extensions = extensionsDefault;
QString httpstables = httpsTablesDefault;
QString extensionsTables = extensionsDefaultTables;
QString IRCchannel, IRCkey;
bool IsUTF8;

void reset()
{
    IsServ = IsSpectateur = JeuInternet = JeuReseau = LanceInt = IsTournoi = IsTournoiJava = false;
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
    SpectateursAutorises = false;
    MonPort.clear();
    PortCourant.clear();
    IP_param.clear();
    IP_http.clear();
    DejaAuthentifie = false;
    Cryptage = true;
    DetectionReseauLocal = true;
    RootPwd.clear();
    MaTable = table{};
    LastTable = table{};
    proxy = Tproxy{};
    socks = Tsocks{};
    https = httpsDefault;
    IRCServer = IRCDefault;
    extensions = extensionsDefault;
    httpstables = httpsTablesDefault;
    extensionsTables = extensionsDefaultTables;
    IRCchannel.clear();
    IRCkey.clear();
    IsUTF8 = false;
}

} // namespace Ureseau
