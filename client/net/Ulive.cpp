#include "net/Ulive.h"

#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"

namespace Ulive {

std::uint8_t liveID;

void reset()
{
    IsLive = false;
    generatingLiveFiles = false;
    liveID = 0;
    liveDonne = Tdonne2{};
}

void sendPli(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame)
{
    Ureseau::TPliLive p;
    p.id = liveID;
    for (int i = 1; i <= 5; ++i)
        if (EstCarte(pli[i]))
            p.cartes += char(pli[i]);
    p.entame = entame;
    Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock, Ureseau::LignePliLive(p));
}

void sendScore(int score)
{
    Ureseau::EcritSurSlot(Ureseau::MaTable.ServSock, Ureseau::LigneScoreDonneLive(Ureseau::TScoreDonneLive{liveID, score}));
}

} // namespace Ulive
