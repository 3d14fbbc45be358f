/*
 * Stores the state of the network table and puts it back to its start values; resetTable() leaves
 * liveDonne as it is.
 */
#include "game/UreseauTable.h"

#include "game/UextensionsMode.h"

namespace Ureseau {

std::uint8_t LastData, NumeroPartie;
bool IsReady, TempREady;
std::uint16_t NumBuff;
TEtatReseau EtatReseau;

std::uint8_t ContratObligatoire = AucunContratImpose;
TcontratsImposes ContratsObligatoires;
std::uint8_t AppelObligatoire = 255;

Arr<Tspectateur, 1, 10> spectateurs;
QString PHPspectateurs;

table MaTable, LastTable;

QString NomALaPlace(int seat)
{
    if (seat < 1 || seat > 5)
        return QString();
    const Uextensions::TModeDonne &m = Uextensions::ModeDonne;
    // The host's own name serves seat 1 unless a tournament or live mode is on, when seat 1 reads
    // NomJou[0] like the others.
    if (seat == 1 && !(m.IsTournoi || m.IsTournoiJava || m.IsLive))
        return MaTable.NomServ;
    // Seats count from 1, NomJou from 0: seat 3 reads NomJou[2].
    return MaTable.NomJou[seat - 1];
}

void resetTable()
{
    LastData = 0;
    NumeroPartie = 0;
    IsReady = false;
    TempREady = false;
    NumBuff = 0;
    EtatReseau = TEtatReseau::Repos;
    ContratObligatoire = AucunContratImpose;
    ContratsObligatoires = {};
    AppelObligatoire = 255;
    spectateurs = {};
    PHPspectateurs.clear();
    MaTable = table{};
    LastTable = table{};
}

} // namespace Ureseau

namespace Ulive {

Tdonne2 liveDonne;

} // namespace Ulive
