// The fan-out of table messages: who receives a message, by the table's state.

#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauJeuInterne.h"
#include "net/UreseauProtocole.h"

namespace Ureseau {

QSet<std::uint8_t> dataToSend{MsgChat};
QList<QByteArray> EnvoisRecents;

bool SansTable()
{
    return !LanceInt && !Uextensions::JeuEnReseau() && !Ulive::IsLive;
}

QList<std::uint8_t> Destinataires(std::uint8_t sauf, std::uint8_t type)
{
    // Deal messages and MsgPret reach nobody during a tournament rotation; other types, chat
    // included, still go on to the tests below.
    QList<std::uint8_t> d;
    if (IsTournoi && IsRotation && (DansDataParties(type) || type == MsgPret))
        return d;
    if (SansTable())
        return d;
    // A host that is live has a link of its own through ServSock, which gets only the types listed
    // in dataToSend. The test on sauf keeps a line from going back to the slot it came from.
    if (IsServ && Ulive::IsLive && sauf != MaTable.ServSock && dataToSend.contains(type))
        d << MaTable.ServSock;
    if (IsServ) {
        for (int k = 1; k <= MaTable.nombre - 1 && k <= 4; ++k) {
            if (!MaTable.connected[k] || MaTable.NumSock[k] == sauf)
                continue;
            // A guest admitted during the deal (or done with it) waits for the next one.
            if (MaTable.EstPret[k] && DansDataParties(type))
                continue;
            d << MaTable.NumSock[k];
        }
        for (int j = 1; j <= 10; ++j) {
            const Tspectateur &s = spectateurs[j];
            if (s.NumSock == sauf)
                continue;
            // A spectator marked ok gets every type; one who is connected but not yet ok gets
            // everything except deal messages.
            if (s.ok || (s.connected && !DansDataParties(type)))
                d << s.NumSock;
        }
        return d;
    }
    // Without IsServ there is one recipient, ServSock, and sauf is not consulted.
    d << MaTable.ServSock;
    return d;
}

void NoteEnvoi(const QByteArray &ligne)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Envoie ") + QString::fromLatin1(LigneMasquee(ligne).toPercentEncoding()));
    EnvoisRecents.append(ligne);
    if (EnvoisRecents.size() > 64)
        EnvoisRecents.removeFirst();
}

void Envoie(std::uint8_t sauf, const QByteArray &ligne)
{
    // The first byte is read below as the message type, so an empty line has to leave here.
    if (ligne.isEmpty())
        return;
    NoteEnvoi(ligne);
    for (std::uint8_t nb : Destinataires(sauf, std::uint8_t(ligne[0])))
        EcritSurSlot(nb, ligne);
}

} // namespace Ureseau
