// The table operations of the game model, inert until the table protocol is built.

#include "game/Uextensions.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"

namespace Ureseau {

QList<QByteArray> EnvoisRecents;

void Envoie(std::uint8_t, const QByteArray &ligne)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Envoie ") + QString::fromLatin1(ligne.toPercentEncoding()));
    EnvoisRecents.append(ligne);
    if (EnvoisRecents.size() > 64)
        EnvoisRecents.removeFirst();
}

void NextData() {}
void EnvoieInfosTable(std::uint8_t) {}
void SurveilleDeco(std::uint8_t) {}
void DetecteLocaux() {}

} // namespace Ureseau

namespace Ulive {

void sendPli(const Arr<Tcarte, 1, 5> &, std::uint8_t) {}
void sendScore(int) {}

} // namespace Ulive
