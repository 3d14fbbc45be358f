#include "net/Ureseau.h"

namespace Ureseau {

bool SpectateursAutorises;

QString MonPort, PortCourant, IP_param, IP_http;

bool DejaAuthentifie;
bool Cryptage = true;
bool DetectionReseauLocal = true;
QString RootPwd;

Tproxy proxy;
Tsocks socks;

const QString httpiao = QStringLiteral("http://ia.velmorin.fr/");
QString IRCchannel, IRCkey;

void reset()
{
    IsServ = IsSpectateur = JeuInternet = JeuReseau = LanceInt = IsTournoi = IsTournoiJava = false;
    resetTable();
    SpectateursAutorises = false;
    MonPort.clear();
    PortCourant.clear();
    IP_param.clear();
    IP_http.clear();
    DejaAuthentifie = false;
    Cryptage = true;
    DetectionReseauLocal = true;
    RootPwd.clear();
    proxy = Tproxy{};
    socks = Tsocks{};
    IRCchannel.clear();
    IRCkey.clear();
}

} // namespace Ureseau
