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
#include <vector>

namespace Ureseau {

Arr<TBuffer, 1, TailleFileSpectateur> buffer;
int RetardSpectateurMax = RetardSpectateur;
std::function<void(const QByteArray &, std::uint8_t)> Applique;

namespace {

QRecursiveMutex CSa;

// NextData never runs inside itself: a call made while it applies a step (the step's own end, a
// refused move) only asks it to read the queue once more when that step returns. A peer's lines
// can so never pile calls up on the stack.
bool enLecture = false;
bool relire = false;
// Lines being applied (TLigneEnCours), and what waits for their end.
int lignesEnCours = 0;
std::vector<std::function<void()>> apresLesLignes;

// What waited for the lines under way, once none is left.
void lanceCeQuiAttendLesLignes()
{
    while (lignesEnCours == 0 && !enLecture && !apresLesLignes.empty()) {
        const std::function<void()> f = apresLesLignes.front();
        apresLesLignes.erase(apresLesLignes.begin());
        f();
    }
}
// A spectator's NextData found its host's lines waiting to be read: it reads the queue again once
// they are in (ReprendLaFile). Meanwhile the gate stays shut, so that every step goes through the
// queue, in the table's order.
bool differe = false;

// The step NextData has taken out and hands to the dispatcher: the gate answers it once; a
// step that still does not fit then is dropped, never queued again.
struct {
    QByteArray s;
    std::uint8_t nb = AucunSlot;
    std::uint32_t donne = 0;
    bool actif = false;
} repris;

// The deals received, by rank of arrival: how many came, the rank of the last one under each
// number, and the rank of the deal under way (the last to pass the gate). A host deals, and
// receives none: it goes by the numbers alone.
std::uint32_t recues = 0;
std::array<std::uint32_t, 256> rangDe{};
std::uint32_t enCours = 0;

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
    return (IsReady || TempREady || differe) && attendRien();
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

// A deal's first step: a new deal or a resumption, numbered 1.
bool premierPas(const QByteArray &s)
{
    return nouvelleDonne(octetA(s, 0)) && octetA(s, 1) == 1;
}

// A step of the deal under way: its number, and the rank of the last deal received under it.
bool deLaDonneEnCours(std::uint8_t donne, std::uint32_t rang)
{
    return donne == NumeroPartie && (IsServ || rang == enCours);
}

// The next step of the deal under way.
bool etapeSuivante(const TBuffer &b)
{
    const std::uint8_t type = octetA(b.s, 0), sequence = octetA(b.s, 1), donne = octetA(b.s, 2);
    return !nouvelleDonne(type) && sequence == std::uint8_t(LastData + 1) && deLaDonneEnCours(donne, b.donne);
}

// The queue keeps the steps `garder` takes, in their order; the rest goes.
template <typename F>
void garde(F garder)
{
    int gardes = 0;
    for (int i = 1; i <= NumBuff; ++i)
        if (garder(buffer[i]))
            buffer[++gardes] = buffer[i];
    for (int i = gardes + 1; i <= NumBuff; ++i)
        buffer[i] = TBuffer{};
    NumBuff = std::uint16_t(gardes);
}

// The ranks of the deals whose first step waits in the queue, in order.
std::vector<std::uint32_t> donnesOuvertes()
{
    std::vector<std::uint32_t> rangs;
    for (int i = 1; i <= NumBuff; ++i)
        if (nouvelleDonne(octetA(buffer[i].s, 0)))
            rangs.push_back(buffer[i].donne);
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
    return rangs;
}

// The queue between two deals: the deals the table has dealt since, with their steps, stay there
// (nobody waits for a spectator, so it may be a few deals behind), and the steps of the deal it
// takes up (`prise`, the deal under way, when it is set); the rest goes.
void gardeLesDonnesSuivantes(bool prise)
{
    QMutexLocker verrou(&CSa);
    const std::vector<std::uint32_t> suivantes = donnesOuvertes();
    garde([&](const TBuffer &b) {
        return std::binary_search(suivantes.begin(), suivantes.end(), b.donne)
               || (prise && deLaDonneEnCours(octetA(b.s, 2), b.donne));
    });
}

// The host's lines a spectator has not taken in yet: received and not dispatched, or not read.
bool lignesDeLHoteEnAttente()
{
    return IsSpectateur && (LignesEnAttente(MaTable.ServSock) || OctetsNonLus(MaTable.ServSock));
}

int retardMax()
{
    return std::clamp(RetardSpectateurMax, 1, RetardSpectateur);
}

// The deals the table has dealt since the one shown: their first steps wait in the queue.
int donnesEnAttente()
{
    int n = 0;
    for (int i = 1; i <= NumBuff; ++i)
        n += nouvelleDonne(octetA(buffer[i].s, 0));
    return n;
}

// A deal's last step: its last card.
int dernierPas()
{
    const int n = MaTable.nombre;
    if (n < 3 || n > 5)
        return -1;
    return n + 3 + (78 - (n == 5 ? 3 : 6));
}

// Whether the deal a first step opens counts for the scores.
bool compte(const QByteArray &ouverture)
{
    const QByteArray l = ouverture.endsWith(Fin) ? ouverture.left(ouverture.size() - 1) : ouverture;
    if (octetA(l, 0) == MsgReprisePartie) {
        const auto r = LitReprisePartie(l, MaTable.nombre);
        return r && r->entete.compte;
    }
    const auto d = LitNouvelleDonne(l, MaTable.nombre);
    return d && d->compte;
}

// The spectator is told of the deals it could not show that the table scored: the rows its sheet
// lacks, in its chat and on its score sheet. Passed or uncounted deals add no row to any sheet.
void ditLesDonnesPerdues(int sautees, int manquantes)
{
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Spectateur en retard : %1 donnes non montrees").arg(sautees));
    if (manquantes <= 0)
        return;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("File du spectateur pleine : %1 donnes abandonnees").arg(manquantes));
    Uextensions::DonnesManquantes += manquantes;
    Uchat::DitDonnesPerdues(manquantes);
}

// The spectator drops the deals the table has dealt since the one it shows: every step of theirs
// has come (the table has dealt again since, or has left). The deal it shows stays (`montree`
// false: the queue goes whole). A step of no deal of the queue, left of a deal shown to its end,
// goes too. It tells the person of the rows its sheet lacks: the deals dropped that counted and
// were played to their last card.
void laisseLesDonnesEnAttente(bool montree)
{
    const std::vector<std::uint32_t> ouvertes = donnesOuvertes();
    std::vector<bool> comptee(ouvertes.size()), finie(ouvertes.size());
    const auto rang = [&](std::uint32_t donne) {
        const auto k = std::lower_bound(ouvertes.begin(), ouvertes.end(), donne);
        return k != ouvertes.end() && *k == donne ? std::size_t(k - ouvertes.begin()) : ouvertes.size();
    };
    const int dernier = dernierPas();
    for (int i = 1; i <= NumBuff; ++i) {
        const TBuffer &b = buffer[i];
        const std::size_t k = rang(b.donne);
        if (k < ouvertes.size() && nouvelleDonne(octetA(b.s, 0)))
            comptee[k] = compte(b.s);
        if (k < ouvertes.size() && octetA(b.s, 0) == MsgCarte && octetA(b.s, 1) == dernier)
            finie[k] = true;
    }
    garde([&](const TBuffer &b) {
        return montree && rang(b.donne) == ouvertes.size() && deLaDonneEnCours(octetA(b.s, 2), b.donne);
    });
    int manquantes = 0;
    for (std::size_t k = 0; k < ouvertes.size(); ++k)
        manquantes += comptee[k] && finie[k];
    ditLesDonnesPerdues(int(ouvertes.size()), manquantes);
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
    garde([nb](const TBuffer &b) { return b.nb != nb; });
    OublieLignes(nb);
    if (nb >= 1 && nb <= NbSlots)
        coupees[nb] = Socket(nb);
    FermeSocket(nb);
}

// The step NextData hands over to the dispatcher.
bool repriseDeLaFile(const QByteArray &s, std::uint8_t nb)
{
    return repris.actif && repris.nb == nb && repris.s == entiere(s);
}

// A spectator behind the table (a step of the deal under way still shown, or the deal's next step
// waiting in the queue): nobody waits for it, and it plays the deal out before the next one.
bool spectateurEnRetard()
{
    if (!IsSpectateur || !Uextensions::PartieEnCours)
        return false;
    if (!attendRien())
        return true;
    for (int i = 1; i <= NumBuff; ++i)
        if (etapeSuivante(buffer[i]))
            return true;
    return false;
}

// The gate of a deal's first step: it opens its deal unless a deal received before it waits in the
// queue (a guest's or a spectator's window kept the gate shut: that deal is shown first and whole,
// never taken up in the middle of this one) or a spectator still shows the deal under way. What
// the deal under way waits for does not hold it otherwise: a new deal ends the last one. The step
// NextData hands over was the first of the queue's deals; any other line comes from the network,
// after every deal queued. The host deals, and receives none.
bool ouvreSaDonne(const QByteArray &s, std::uint8_t nb)
{
    return premierPas(s) && (IsServ || repriseDeLaFile(s, nb) || donnesEnAttente() == 0) && !spectateurEnRetard();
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
    // A deal opens at its first step: a line of another number opens none, and is not queued.
    if (nouvelleDonne(type) && !premierPas(s)) {
        debug(QStringLiteral("Donne recue refusee : etape %1 au lieu de 1").arg(sequence));
        debug(QStringLiteral("a>"));
        return false;
    }
    const bool depuisLaFile = repriseDeLaFile(s, nb);
    const bool ouvre = ouvreSaDonne(s, nb);
    if (depuisLaFile)
        repris.actif = false;
    // A deal received takes the next rank; a step, that of the last deal received under its number.
    const std::uint32_t rang = depuisLaFile         ? repris.donne
                               : nouvelleDonne(type) ? (rangDe[donne] = ++recues)
                                                     : rangDe[donne];
    // TempREady opens the gate to the step NextData hands over, and to no other: a line received
    // while that step runs the window's message loop waits its turn, or a new deal would start
    // inside the one being set up.
    const bool pret = IsReady || (TempREady && depuisLaFile);
    const bool passe = nouvelleDonne(type) ? pret && ouvre
                                           : pret && attendRien() && sequence == std::uint8_t(LastData + 1)
                                                 && deLaDonneEnCours(donne, rang);
    if (passe) {
        if (nouvelleDonne(type)) {
            // The deal opened: its number, and none of its steps applied yet.
            NumeroPartie = donne;
            LastData = 0;
            enCours = rang;
            gardeLesDonnesSuivantes(true);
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
    if (IsSpectateur) {
        // The table has dealt again while the spectator holds all the deals it may: it keeps the
        // deal it shows and this one.
        if (nouvelleDonne(type) && donnesEnAttente() >= retardMax())
            laisseLesDonnesEnAttente(true);
        // A full queue is no honest table's (it holds the longest deals the spectator may hold):
        // what waits goes, the deal shown aside unless it alone fills the queue.
        if (NumBuff >= TailleFileSpectateur)
            laisseLesDonnesEnAttente(true);
        if (NumBuff >= TailleFileSpectateur)
            laisseLesDonnesEnAttente(false);
    } else if (NumBuff >= TailleFile) {
        CleanBuffer();
    }
    ++NumBuff;
    TBuffer &b = buffer[NumBuff];
    b.s = entiere(s);
    b.nb = nb;
    b.NumData = sequence;
    b.donne = rang;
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
        // A spectator takes in what its host has sent before it shows a step of its queue.
        differe = NumBuff > 0 && lignesDeLHoteEnAttente();
        if (differe) {
            IsReady = false;
            debug(QStringLiteral("a>"));
            break;
        }
        // While the deal flow waits for a click or a pause, the step that ends it reads the queue.
        int pris = 0;
        // A guest or spectator plays out the deal the table has finished before the next deal
        // behind it.
        for (int i = 1; i <= NumBuff && !pris && attendRien() && !IsServ; ++i)
            if (etapeSuivante(buffer[i]))
                pris = i;
        for (int i = 1; i <= NumBuff && !pris && attendRien(); ++i) {
            const TBuffer &b = buffer[i];
            // Only the next step of this deal fits, or the first step of a new deal, whose
            // number the queue does not know yet.
            if (premierPas(b.s) || etapeSuivante(b))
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
        repris = {b.s, b.nb, b.donne, true};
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
    lanceCeQuiAttendLesLignes();
}

TLigneEnCours::TLigneEnCours() { ++lignesEnCours; }

TLigneEnCours::~TLigneEnCours()
{
    --lignesEnCours;
    lanceCeQuiAttendLesLignes();
}

bool LigneEnCours() { return lignesEnCours > 0 || enLecture; }

void ApresLaLigne(std::function<void()> f)
{
    apresLesLignes.push_back(std::move(f));
    lanceCeQuiAttendLesLignes();
}

void LaisseLesDonnesRestantes()
{
    QMutexLocker verrou(&CSa);
    if (NumBuff > 0)
        laisseLesDonnesEnAttente(false);
    differe = false;
}

void ReprendLaFile()
{
    if (!differe || enLecture || lignesDeLHoteEnAttente())
        return;
    NextData();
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
    gardeLesDonnesSuivantes(LastData == 0);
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
    differe = false;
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
    RetardSpectateurMax = RetardSpectateur;
    coupees = {};
    Applique = nullptr;
    enLecture = relire = differe = false;
    lignesEnCours = 0;
    apresLesLignes.clear();
    repris = {};
    recues = enCours = 0;
    rangDe = {};
}

} // namespace Ureseau
