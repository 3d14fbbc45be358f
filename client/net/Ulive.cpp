/*
 * Opens the connections to a live server and to a tournament server, and sends the live server
 * tricks and scores. RejointLive first makes this program the host of a table with all other seats
 * empty, then connects; ConnecteTournoi leaves that state alone and needs PortCourant set
 * beforehand. The two send functions write to MaTable.ServSock and stamp each message with liveID.
 */
#include "net/Ulive.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

namespace Ulive {

std::uint8_t liveID;

void reset()
{
    IsLive = false;
    generatingLiveFiles = false;
    liveID = 0;
    liveDonne = Tdonne2{};
}

void RejointLive(const QString &ip, const QString &port)
{
    using namespace Ureseau;
    NumBuff = 0;
    Uia::mapos = 0;
    EtatReseau = TEtatReseau::Connexion;
    LanceInt = false;
    JeuInternet = false;
    IsServ = true;
    IsSpectateur = false;
    for (int k = 1; k <= 4; ++k) {
        MaTable.NomJou[k].clear();
        MaTable.NumSock[k] = AucunSlot;
        MaTable.connected[k] = false;
    }
    Uinterface::StartMess(1, QStringLiteral("Connexion à la table"));
    PortCourant = port;
    const std::uint8_t nb = creeSocket(Genre::Live);
    // With no slot left, the network state and the host role set above are undone, the waiting
    // message stops and the lobby buttons come back. The seats stay cleared.
    if (nb == AucunSlot) {
        EtatReseau = TEtatReseau::Repos;
        IsServ = false;
        Uinterface::StopMess(1);
        Fenetres.BoutonsLobby(true);
        return;
    }
    MaTable.ip = ip;
    MaTable.port = port;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Connexion Live! vers ") + MaTable.ip + QStringLiteral(" port ") + port);
    // Only the slot and the address are passed on, so PortCourant and MaTable must already be set.
    Connecte(nb, ip);
}

void ConnecteTournoi(const QString &adresse)
{
    using namespace Ureseau;
    const std::uint8_t nb = creeSocket(Genre::Tournoi);
    if (nb == AucunSlot) {
        Uinterface::StopMess(1);
        Fenetres.ActiveMain(true);
        return;
    }
    MaTable.ip = adresse;
    MaTable.port = PortCourant;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Connexion Tournoi vers ") + adresse + QStringLiteral(" port ") + PortCourant);
    Connecte(nb, adresse);
}

void sendPli(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame)
{
    Ureseau::TPliLive p;
    p.id = liveID;
    // Cards count from 1 and take one byte each: with nombre at 4 the message holds 4 bytes. The
    // second bound keeps the index inside the array of 5.
    for (int i = 1; i <= Uia::nombre && i <= 5; ++i)
        p.cartes += char(pli[i]);
    p.entame = entame;
    Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock, Ureseau::LignePliLive(p));
}

void sendScore(int score)
{
    Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock, Ureseau::LigneScoreDonneLive(Ureseau::TScoreDonneLive{liveID, score}));
}

} // namespace Ulive
