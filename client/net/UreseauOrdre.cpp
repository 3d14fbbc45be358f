// Ordered delivery of the game steps: the gate, the queue of early arrivals, and its reader.

#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSockets.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>
#include <array>

namespace Ureseau {

Arr<TBuffer, 1, TailleFileSpectateur> buffer;
int FileSpectateur = TailleFileSpectateur;
std::function<void(const QByteArray &, std::uint8_t)> Applique;

namespace {

QRecursiveMutex CSa;

// NextData never runs inside itself: a call made while it applies a step (the step's own end, a
// refused move) only asks it to read the queue once more when that step returns. A peer's lines
// can so never pile calls up on the stack.
bool enLecture = false;
bool relire = false;

// The step NextData has taken out and hands to the dispatcher: the gate answers it once; a
// step that still does not fit then is dropped, never queued again.
struct {
    QByteArray s;
    std::uint8_t nb = AucunSlot;
    bool actif = false;
} repris;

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

bool attendRien()
{
    return Uextensions::AttenteDe == Uextensions::Attente::AucuneDonne
           || Uextensions::AttenteDe == Uextensions::Attente::RienAttendu;
}

bool libre()
{
    return (IsReady || TempREady) && attendRien();
}

bool nouvelleDonne(std::uint8_t type)
{
    return type == MsgNouvelleDonne || type == MsgReprisePartie;
}

std::uint8_t octetA(const QByteArray &s, int i)
{
    return i < s.size() ? std::uint8_t(s[i]) : 0;
}

QByteArray entiere(const QByteArray &s)
{
    return s.endsWith(Fin) ? s : s + Fin;
}

// The next step of the deal under way.
bool etapeSuivante(const TBuffer &b)
{
    const std::uint8_t type = octetA(b.s, 0), sequence = octetA(b.s, 1), donne = octetA(b.s, 2);
    return !nouvelleDonne(type) && sequence == std::uint8_t(LastData + 1) && donne == NumeroPartie;
}

// The queue between two deals: the deals the table has dealt since, with their steps, stay there
// (nobody waits for a spectator, so it may be a few deals behind), and the steps of the deal it
// takes up (`donne`, 0 for none); the rest goes.
void gardeLesDonnesSuivantes(std::uint8_t donne)
{
    QMutexLocker verrou(&CSa);
    std::array<bool, 256> suivante{};
    suivante[donne] = donne != 0;
    for (int i = 1; i <= NumBuff; ++i)
        if (nouvelleDonne(octetA(buffer[i].s, 0)))
            suivante[octetA(buffer[i].s, 2)] = true;
    int garde = 0;
    for (int i = 1; i <= NumBuff; ++i)
        if (suivante[octetA(buffer[i].s, 2)])
            buffer[++garde] = buffer[i];
    for (int i = garde + 1; i <= NumBuff; ++i)
        buffer[i] = TBuffer{};
    NumBuff = std::uint16_t(garde);
}

int capaciteSpectateur()
{
    return std::clamp(FileSpectateur, 2, TailleFileSpectateur);
}

// The spectator is told of the deals it could not show: in its chat, and on its score sheet.
void ditLesDonnesPerdues(int n)
{
    if (Uextensions::DebugActif())
        debug(QStringLiteral("File du spectateur pleine : %1 donnes abandonnees").arg(n));
    Uextensions::DonnesManquantes += n;
    Uextensions::addChat(true, n == 1 ? QStringLiteral(" *** Trop de retard sur la table : une donne n'a pas pu vous être "
                                                       "montrée, votre feuille de marque est incomplète *** ")
                                      : QStringLiteral(" *** Trop de retard sur la table : %1 donnes n'ont pas pu vous être "
                                                       "montrées, votre feuille de marque est incomplète *** ")
                                            .arg(n));
}

// A spectator's queue is full: it is more deals behind than the queue holds. It shows the deal
// under way to its end, then the last deal the table has dealt (`derniere`, the deal of the step
// that arrives); the deals in between go, and it says so. (A queue that these two alone fill is
// no table's: it goes whole.)
void laisseLesDonnesDuMilieu(std::uint8_t derniere)
{
    const std::uint8_t montree = Uextensions::PartieEnCours ? NumeroPartie : 0;
    std::array<bool, 256> perdue{};
    int garde = 0;
    for (int i = 1; i <= NumBuff; ++i) {
        const std::uint8_t d = octetA(buffer[i].s, 2);
        if (d == derniere || (montree != 0 && d == montree))
            buffer[++garde] = buffer[i];
        else
            perdue[d] = true;
    }
    if (garde >= capaciteSpectateur() - 1) {
        for (int i = 1; i <= garde; ++i)
            perdue[octetA(buffer[i].s, 2)] = true;
        garde = 0;
    }
    for (int i = garde + 1; i <= NumBuff; ++i)
        buffer[i] = TBuffer{};
    NumBuff = std::uint16_t(garde);
    // What is left of the deal already shown to its end was no deal of its own.
    if (!Uextensions::PartieEnCours)
        perdue[NumeroPartie] = false;
    const int n = int(std::count(perdue.begin(), perdue.end(), true));
    if (n > 0)
        ditLesDonnesPerdues(n);
}

// The steps of one connection that wait in the queue.
int enAttenteDe(std::uint8_t nb)
{
    int n = 0;
    for (int i = 1; i <= NumBuff; ++i)
        n += buffer[i].nb == nb;
    return n;
}

// The connections a host has cut for sending more steps than it holds, until the table has let
// them go (the same slot may then lead to a newcomer, on a socket of its own).
std::array<QPointer<QTcpSocket>, NbSlots + 1> coupees;

bool coupee(std::uint8_t nb)
{
    return nb >= 1 && nb <= NbSlots && coupees[nb] && coupees[nb] == Socket(nb);
}

// A guest sends a few steps in a row at most (the taker's bid, call, discard and lead): one that
// sends more than the host holds for it is no honest program. Dropping its next step could drop
// the move the table waits for, and the table would wait for good: the guest is treated as gone
// instead, as when its connection drops (the host is told, and the computer may take its seat).
// Nothing of it waits any more, and what it still sends before the table has let it go is
// dropped.
void coupe(std::uint8_t nb)
{
    if (coupee(nb))
        return;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Plus de %1 etapes du slot %2 en attente : connexion coupee").arg(MaxEtapesParSlot).arg(nb));
    int garde = 0;
    for (int i = 1; i <= NumBuff; ++i)
        if (buffer[i].nb != nb)
            buffer[++garde] = buffer[i];
    for (int i = garde + 1; i <= NumBuff; ++i)
        buffer[i] = TBuffer{};
    NumBuff = std::uint16_t(garde);
    OublieLignes(nb);
    if (nb >= 1 && nb <= NbSlots)
        coupees[nb] = Socket(nb);
    FermeSocket(nb);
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
    const bool depuisLaFile = repris.actif && repris.nb == nb && repris.s == entiere(s);
    if (depuisLaFile)
        repris.actif = false;
    // TempREady opens the gate to the step NextData hands over, and to no other: a line received
    // while that step runs the window's message loop waits its turn, or a new deal would start
    // inside the one being set up.
    const bool pret = (IsReady || (TempREady && depuisLaFile)) && attendRien();
    if (pret && sequence == std::uint8_t(LastData + 1) && (nouvelleDonne(type) || donne == NumeroPartie)) {
        if (nouvelleDonne(type)) {
            NumeroPartie = donne;
            gardeLesDonnesSuivantes(donne);
        }
        debug(QStringLiteral("a>"));
        return true;
    }
    if (depuisLaFile) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Etape de la file abandonnee : type %1 etape %2 donne %3 du slot %4")
                      .arg(type)
                      .arg(sequence)
                      .arg(donne)
                      .arg(nb));
        relire = true;
        debug(QStringLiteral("a>"));
        return false;
    }
    // One connection's steps never push the others' out of the queue.
    if (IsServ && nb != AucunSlot && (coupee(nb) || enAttenteDe(nb) >= MaxEtapesParSlot)) {
        if (coupee(nb) && Uextensions::DebugActif())
            debug(QStringLiteral("Etape ignoree : le slot %1 est coupe").arg(nb));
        coupe(nb);
        debug(QStringLiteral("a>"));
        return false;
    }
    if (IsSpectateur && NumBuff >= capaciteSpectateur())
        laisseLesDonnesDuMilieu(donne);
    else if (!IsSpectateur && NumBuff >= TailleFile)
        CleanBuffer();
    ++NumBuff;
    TBuffer &b = buffer[NumBuff];
    b.s = entiere(s);
    b.nb = nb;
    b.NumData = sequence;
    // One backward pass: the newcomer moves in front of every higher sequence number; equal
    // numbers keep their arrival order.
    for (int i = NumBuff; i >= 2; --i)
        if (buffer[i].NumData < buffer[i - 1].NumData)
            std::swap(buffer[i], buffer[i - 1]);
    debug(QStringLiteral("a>"));
    verrou.unlock();
    // Within NextData's step, the queue is read again once that step is over.
    if (libre() && enLecture)
        relire = true;
    else if (libre())
        NextData();
    return false;
}

void NextData()
{
    if (enLecture) {
        IsReady = true;
        relire = true;
        return;
    }
    enLecture = true;
    do {
        relire = false;
        QMutexLocker verrou(&CSa);
        debug(QStringLiteral("<a"));
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Lance NextData, ") + etat());
        // While the deal flow waits for a click or a pause, the step that ends it reads the queue.
        int pris = 0;
        // A spectator plays out the deal the table has finished before the next deal behind it.
        for (int i = 1; i <= NumBuff && !pris && attendRien() && IsSpectateur; ++i)
            if (etapeSuivante(buffer[i]))
                pris = i;
        for (int i = 1; i <= NumBuff && !pris && attendRien(); ++i) {
            const TBuffer &b = buffer[i];
            // Only the next step of this deal fits, or the first step of a new deal, whose
            // number the queue does not know yet.
            if (nouvelleDonne(octetA(b.s, 0)) ? octetA(b.s, 1) == 1 : etapeSuivante(b))
                pris = i;
        }
        if (!pris) {
            IsReady = true;
            debug(QStringLiteral("a>"));
            break;
        }
        const TBuffer b = buffer[pris];
        for (int k = pris; k < NumBuff; ++k)
            buffer[k] = buffer[k + 1];
        buffer[NumBuff] = TBuffer{};
        --NumBuff;
        TempREady = true;
        repris = {b.s, b.nb, true};
        debug(QStringLiteral("a>"));
        verrou.unlock();
        if (Applique)
            Applique(b.s, b.nb);
        else
            DataReseau(b.s, b.nb);
        if (repris.actif) {
            // Dropped before the gate (its connection has lost its seat since): the next may fit.
            if (Uextensions::DebugActif())
                debug(QStringLiteral("Etape de la file abandonnee avant la porte, slot %1").arg(b.nb));
            repris.actif = false;
            relire = true;
        }
        TempREady = false;
        IsReady = true;
    } while (relire);
    enLecture = false;
}

bool JoueEtapesEnAttente()
{
    std::uint16_t avant;
    {
        QMutexLocker verrou(&CSa);
        if (NumBuff == 0 || !libre())
            return false;
        avant = NumBuff;
    }
    NextData();
    QMutexLocker verrou(&CSa);
    return NumBuff < avant;
}

bool SpectateurEnRetard()
{
    if (!IsSpectateur || !Uextensions::PartieEnCours)
        return false;
    if (!attendRien())
        return true;
    QMutexLocker verrou(&CSa);
    for (int i = 1; i <= NumBuff; ++i)
        if (etapeSuivante(buffer[i]))
            return true;
    return false;
}

bool DonneSuivanteEnAttente()
{
    if (!IsSpectateur)
        return false;
    // Received and not dispatched yet, or dispatched and queued.
    if (TypeEnAttente(MaTable.ServSock, MsgNouvelleDonne))
        return true;
    QMutexLocker verrou(&CSa);
    for (int i = 1; i <= NumBuff; ++i)
        if (nouvelleDonne(octetA(buffer[i].s, 0)))
            return true;
    return false;
}

void VideFileEntreDonnes()
{
    // The host takes up no deal from its queue.
    if (IsServ) {
        CleanBuffer();
        return;
    }
    // Only the steps of the deal that ended go. A deal whose new-deal line has just passed the
    // gate, none of its steps applied yet, is under way: it shows this window as it closes the
    // last deal's end-of-deal window, and its steps already queued are its own.
    gardeLesDonnesSuivantes(LastData == 0 ? NumeroPartie : 0);
    // A deal kept here is taken up once the window is shown, as a line arriving would.
    if (NumBuff > 0)
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] {
                if (libre())
                    NextData();
            }, Qt::QueuedConnection);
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

void resetOrdre()
{
    buffer = {};
    FileSpectateur = TailleFileSpectateur;
    coupees = {};
    Applique = nullptr;
    enLecture = relire = false;
    repris = {};
}

} // namespace Ureseau
