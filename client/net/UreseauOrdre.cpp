// Ordered delivery of the game steps: the gate, the queue of early arrivals, and its reader.

#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"

#include <QMutexLocker>

namespace Ureseau {

Arr<TBuffer, 1, 90> buffer;
std::function<void(const QByteArray &, std::uint8_t)> Applique;

namespace {

QRecursiveMutex CSa;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

QString etat()
{
    return QStringLiteral("NB=%1 IR=%2 TR=%3 AttDe=%4")
        .arg(NumBuff)
        .arg(int(IsReady))
        .arg(int(TempREady))
        .arg(Uextensions::AttenteDe);
}

bool libre()
{
    return (IsReady || TempREady) && (Uextensions::AttenteDe == 0 || Uextensions::AttenteDe == 255);
}

bool nouvelleDonne(std::uint8_t type)
{
    return type == MsgNouvelleDonne || type == MsgReprisePartie;
}

std::uint8_t octetA(const QByteArray &s, int i)
{
    return i < s.size() ? std::uint8_t(s[i]) : 0;
}

} // namespace

bool EstPret(const QByteArray &s, std::uint8_t nb)
{
    QMutexLocker verrou(&CSa);
    const std::uint8_t type = octetA(s, 0), sequence = octetA(s, 1), donne = octetA(s, 2);
    debug(QStringLiteral("<a"));
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Lance EstPret, ") + etat() + QStringLiteral(" s[2]=%1 s[3]=%2 Lastdata=%3 NumeroP=%4")
                                                            .arg(sequence)
                                                            .arg(donne)
                                                            .arg(LastData)
                                                            .arg(NumeroPartie));
    if (libre() && sequence == std::uint8_t(LastData + 1) && (nouvelleDonne(type) || donne == NumeroPartie)) {
        if (nouvelleDonne(type)) {
            NumeroPartie = donne;
            CleanBuffer();
        }
        debug(QStringLiteral("a>"));
        return true;
    }
    if (NumBuff >= 90)
        CleanBuffer();
    ++NumBuff;
    TBuffer &b = buffer[NumBuff];
    b.s = s.endsWith(Fin) ? s : s + Fin;
    b.nb = nb;
    b.NumData = sequence;
    // One backward pass: the newcomer moves in front of every higher sequence number; equal
    // numbers keep their arrival order.
    for (int i = NumBuff; i >= 2; --i)
        if (buffer[i].NumData < buffer[i - 1].NumData)
            std::swap(buffer[i], buffer[i - 1]);
    debug(QStringLiteral("a>"));
    verrou.unlock();
    if (libre())
        NextData();
    return false;
}

void NextData()
{
    QMutexLocker verrou(&CSa);
    debug(QStringLiteral("<a"));
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Lance NextData, ") + etat());
    for (int i = 1; i <= NumBuff; ++i) {
        const TBuffer &b = buffer[i];
        const std::uint8_t type = octetA(b.s, 0), sequence = octetA(b.s, 1), donne = octetA(b.s, 2);
        // A new deal or a resumption opens a deal whose number the queue does not know yet:
        // its sequence 1 is enough, as at the gate.
        const bool convient = (nouvelleDonne(type) && sequence == 1)
                              || ((sequence == 1 || sequence == std::uint8_t(LastData + 1)) && donne == NumeroPartie);
        if (!convient)
            continue;
        const TBuffer pris = b;
        for (int k = i; k < NumBuff; ++k)
            buffer[k] = buffer[k + 1];
        buffer[NumBuff] = TBuffer{};
        --NumBuff;
        TempREady = true;
        debug(QStringLiteral("a>"));
        verrou.unlock();
        if (Applique)
            Applique(pris.s, pris.nb);
        else
            DataReseau(pris.s, pris.nb);
        TempREady = false;
        IsReady = true;
        return;
    }
    IsReady = true;
    debug(QStringLiteral("a>"));
}

void CleanBuffer()
{
    QMutexLocker verrou(&CSa);
    if (NumBuff == 0)
        return;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Lance CleanBuffer, ") + etat() + QStringLiteral(" NumeroPartie=%1").arg(NumeroPartie));
    for (int i = 1; i <= NumBuff; ++i)
        buffer[i] = TBuffer{};
    NumBuff = 0;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Fin   CleanBuffer, NB=0 IR=%1 TR=%2 AttenteDe=%3 NumeroPartie=%4")
                  .arg(int(IsReady))
                  .arg(int(TempREady))
                  .arg(Uextensions::AttenteDe)
                  .arg(NumeroPartie));
}

} // namespace Ureseau
