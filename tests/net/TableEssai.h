#pragma once
// A headless table hosted by this program, for the tests that feed the dispatcher lines as its
// guests would send them: four players, seats 2 and 3 held by guests on two connection slots.

#include "game/Uia.h"
#include "net/Ureseau.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauSockets.h"

#include <QString>

#include <cstdint>
#include <utility>

inline void HebergeAQuatre(std::uint8_t slotDe2, std::uint8_t slotDe3)
{
    using namespace Ureseau;
    IsServ = true;
    JeuReseau = true;
    Uia::nombre = 4;
    MaTable.nombre = 4;
    InitCreationTable();
    for (auto [i, nb] : {std::pair{1, slotDe2}, std::pair{2, slotDe3}}) {
        MaTable.connected[i] = true;
        MaTable.EstPret[i] = true;
        MaTable.NumSock[i] = nb;
        MaTable.NomJou[i] = QStringLiteral("Invite%1").arg(i + 1);
        socketAccepte[nb] = true;
    }
    // What the host writes goes nowhere.
    Ecrivain = [](std::uint8_t, const QByteArray &) { return true; };
}
