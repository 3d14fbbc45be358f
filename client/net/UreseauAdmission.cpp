// The host's side of the connection slots: the listening socket of a hosted table and the
// connections it accepts, which of them gives its slot up to a newcomer (the order is decided in
// UreseauPlaces), how long one may wait to join, and the closing of those refused.

#include "net/UreseauSocketsInterne.h"

#include "game/Uextensions.h"
#include "net/UConnexionJoueur.h"
#include "net/Ureseau.h"
#include "net/UreseauPlaces.h"
#include "net/UreseauReception.h"
#include "net/UreseauSession.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <tuple>

#include <sys/socket.h>

namespace Ureseau {

using namespace Slots;

bool CompteDemandeEntree(std::uint8_t nb)
{
    if (!valide(nb) || !ouvertes())
        return true;
    if (++slot(nb).demandes <= MaxDemandesEntree)
        return true;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Trop de demandes d'entree sur le slot %1").arg(nb));
    FermeSocket(nb);
    return false;
}

// ---- The listening socket --------------------------------------------------------------------------

namespace {

std::uint64_t g_arrivees = 0;

// Addresses whose connections were closed without a place at the table (silent, a byte or a partial
// line, a line that is no join, a join refused), with the time of the last closing. Under a storm
// of peers that reconnect as soon as they are closed, their connections go first: a newcomer from
// elsewhere keeps its slot while its join is on its way.
QHash<QString, std::int64_t> g_fermeesSansPlace;
constexpr std::int64_t MemoireFermeesMs = 60000;
constexpr qsizetype FermeesRetenues = 1024;

QString adresseDe(const QTcpSocket *s)
{
    if (!s)
        return QString();
    bool v4 = false;
    const quint32 a = s->peerAddress().toIPv4Address(&v4);
    return v4 ? QHostAddress(a).toString() : s->peerAddress().toString();
}

QString adresseDe(std::uint8_t nb)
{
    return slot(nb).adresse;
}

void noteFermeeSansPlace(std::uint8_t nb)
{
    if (adresseDe(nb).isEmpty())
        return;
    const std::int64_t t = Uextensions::Maintenant();
    if (g_fermeesSansPlace.size() >= FermeesRetenues)
        g_fermeesSansPlace.removeIf([t](const auto &e) { return t - e.value() >= MemoireFermeesMs; });
    if (g_fermeesSansPlace.size() >= FermeesRetenues)
        g_fermeesSansPlace.clear();
    g_fermeesSansPlace.insert(adresseDe(nb), t);
}

// An address whose connections were closed lately without a place.
bool recidiviste(const QString &adresse)
{
    const auto i = g_fermeesSansPlace.constFind(adresse);
    return i != g_fermeesSansPlace.cend() && Uextensions::Maintenant() - i.value() < MemoireFermeesMs;
}

bool recidiviste(std::uint8_t nb)
{
    return recidiviste(adresseDe(nb));
}

// Reads what waits in the system for the peer, without waiting: a line that has come counts
// as come, read or not.
void litCeQuiAttend(std::uint8_t nb)
{
    QTcpSocket *s = slot(nb).socket;
    if (s && s->state() == QAbstractSocket::ConnectedState)
        s->waitForReadyRead(0);
}

// Whether lines of the peer have come that the program has not dispatched yet: busy with another
// peer's flood, it may not even have read them. A peer that sent its join in time is not silent.
bool lignesNonLues(std::uint8_t nb)
{
    litCeQuiAttend(nb);
    return LignesEnAttente(nb);
}

// An accepted connection that is not admitted and whose join (if any) does not wait for the
// host's decision in an accept window.
bool enAttente(std::uint8_t k)
{
    return slot(k).socket && NonAdmis(k) && !HasToFree.contains(k) && !UConnexionJoueur::AttendPourSlot(k);
}

int enAttenteDepuis(const QHostAddress &adresse)
{
    int n = 0;
    for (std::uint8_t k = 1; k <= NbSlots; ++k)
        n += enAttente(k) && slot(k).socket->peerAddress().isEqual(adresse, QHostAddress::TolerantConversion);
    return n;
}

// What the socket of a waiting connection shows: closing, what was written is handed to the system
// now (it goes out before the close); connected, what waits in the system for it is read first.
TEtatSlot releve(std::uint8_t k)
{
    TSlot &s = slot(k);
    TEtatSlot e;
    e.connecte = s.socket->state() == QAbstractSocket::ConnectedState;
    if (!e.connecte) {
        if (s.socket->bytesToWrite() > 0)
            s.socket->flush();
        e.enEnvoi = s.socket && s.socket->bytesToWrite() > 0;
        return e;
    }
    litCeQuiAttend(k);
    e.fermee = !s.socket || HasToFree.contains(k);
    if (e.fermee)
        return e;
    e.demande = DemandeEnAttente(k);
    if (e.demande) {
        const auto ligne = PremiereLigne(k);
        e.refuseeDOffice = ligne && RefuseeDOffice(*ligne);
    }
    e.lignes = LignesEnAttente(k);
    e.demandes = s.demandes;
    e.parle = s.parle;
    e.depuis = s.depuis;
    return e;
}

Place place(std::uint8_t k)
{
    const TEtatSlot e = releve(k);
    return PlaceDe(e, Uextensions::Maintenant());
}

// The waiting connection that gives its slot up to a newcomer (prendUnePlace), closed here.
std::uint8_t prendUneConnexion(bool pourUnRecidiviste)
{
    std::uint8_t nb = AucunSlot;
    TRangPlace meilleure{};
    for (std::uint8_t k = 1; k <= NbSlots; ++k) {
        if (!enAttente(k))
            continue;
        const Place p = place(k);
        if (!enAttente(k))
            continue;
        const auto cle = RangPlace(p, recidiviste(k), pourUnRecidiviste, slot(k).arrivee);
        if (cle && (nb == AucunSlot || *cle < meilleure)) {
            nb = k;
            meilleure = *cle;
        }
    }
    if (nb == AucunSlot)
        return nb;
    const Place p = std::get<2>(meilleure);
    if (p == Place::Refusee) {
        // Its join is answered now rather than in its turn: the refusal goes out and the slot is
        // given back at once (the lines after it are dead with the connection).
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Slot %1 refuse d'office pour un nouveau venu").arg(nb));
        const auto ligne = PremiereLigne(nb);
        OublieLignes(nb);
        if (ligne)
            DataReseau(*ligne, nb);
        if (!slot(nb).socket)
            return nb;
    }
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Slot %1 sans demande (%2) : ferme pour un nouveau venu").arg(nb).arg(int(p)));
    if (FermeeSansPlace(p, LignesEnAttente(nb)))
        noteFermeeSansPlace(nb);
    OublieLignes(nb);
    libere(nb);
    return nb;
}

// With every slot in use, a newcomer takes the slot of a closed connection that waits to be freed,
// or else of a waiting connection that has no join waiting for its answer: one closed anyway (or
// whose join is refused whatever comes, answered now) first, then those of addresses whose
// connections were closed lately without a place; among equals in that, by their Place, the oldest
// first. Peers from many addresses that reconnect as soon as they are closed, silent, saying a byte
// or a join that is refused, then only ever take each other's slots; an honest newcomer, silent
// while its join is on its way, keeps its slot (it is never put out for a newcomer from an address
// closed lately), and once its join has come (read or not) it keeps it until answered.
// 255 when no slot can go: the newcomer is turned away.
std::uint8_t prendUnePlace(const QTcpSocket *entrant)
{
    // The connection is closed and its slot waits for the posted free: this is no event of its
    // socket, so the slot is freed now. Lines of it still waiting are dead with it.
    for (std::uint8_t k = 1; k <= NbSlots; ++k)
        if (HasToFree.contains(k) && WhatToDo[k] == Genre::Accepte) {
            OublieLignes(k);
            libere(k);
            return k;
        }
    return prendUneConnexion(recidiviste(adresseDe(entrant)));
}

// The admission time of the peer in slot nb (still the socket p) is up.
void admissionEchue(std::uint8_t nb, const QPointer<QTcpSocket> &p)
{
    if (!p || slot(nb).socket != p || socketAccepte[nb])
        return;
    // Its join waits for the host's answer in an accept window: it waits as long as he takes.
    // Looked at again later, should the window go without seating it.
    if (UConnexionJoueur::AttendPourSlot(nb)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Slot %1 attend la reponse de l'hote").arg(nb));
        slot(nb).admission->start(DelaiAdmissionMs);
        return;
    }
    // Its join may wait behind another peer's lines: it is decided once dispatched.
    if (lignesNonLues(nb)) {
        slot(nb).admission->start(DelaiPremiereDemandeMs);
        return;
    }
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Slot %1 non admis a temps : ferme").arg(nb));
    FermeSocket(nb);
}

// A peer that stays silent holds a slot for nothing: it must ask to join at once.
void sansDemandeDEntree(std::uint8_t nb, const QPointer<QTcpSocket> &p)
{
    if (p && slot(nb).socket == p && slot(nb).demandes == 0 && !socketAccepte[nb] && !lignesNonLues(nb)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Slot %1 sans demande d'entree : ferme").arg(nb));
        noteFermeeSansPlace(nb);
        FermeSocket(nb);
    }
}

// The connections accepted by the listening socket are taken here, from the event loop (accueil).
// At most MaxEnAttenteServeur wait for it: past that the server stops accepting until they are
// taken, and the next ones wait in the system's queue.
constexpr int MaxEnAttenteServeur = 15;
bool g_accueilPoste = false;

void accueille()
{
    g_accueilPoste = false;
    TConnexions &c = connexions();
    while (QTcpSocket *entrant = c.serveur ? c.serveur->nextPendingConnection() : nullptr) {
        const bool tropDepuisLAdresse = enAttenteDepuis(entrant->peerAddress()) >= MaxEnAttenteParAdresse;
        std::uint8_t nb = AucunSlot;
        if (!tropDepuisLAdresse) {
            for (int k = 1; k <= NbSlots && nb == AucunSlot; ++k)
                if (!c.tableau[k].socket && !HasToFree.contains(std::uint8_t(k)))
                    nb = std::uint8_t(k);
            if (nb == AucunSlot)
                nb = prendUnePlace(entrant);
        }
        if (nb == AucunSlot) {
            // The address already has its share of connections that have not joined, or every
            // slot holds a peer that has spoken: the newcomer is turned away, the listening goes on.
            debug(tropDepuisLAdresse ? QStringLiteral("Trop de connexions en attente depuis %1 : connexion refusee")
                                           .arg(entrant->peerAddress().toString())
                                     : QStringLiteral("Aucun slot libre : connexion refusee"));
            entrant->abort();
            entrant->deleteLater();
            continue;
        }
        creeSocket(Genre::Accepte);
        entrant->setParent(&c);
        entrant->setReadBufferSize(TamponPair);
        installe(nb, entrant);
        debug(QStringLiteral("Nouveau client"));
        TSlot &s = c.tableau[nb];
        s.arrivee = ++g_arrivees;
        s.depuis = Uextensions::Maintenant();
        s.adresse = adresseDe(entrant);
        s.admission = new QTimer(entrant);
        s.admission->setSingleShot(true);
        QObject::connect(s.admission, &QTimer::timeout, &c,
                         [nb, p = QPointer<QTcpSocket>(entrant)] { admissionEchue(nb, p); });
        s.admission->start(DelaiAdmissionMs);
        QTimer::singleShot(DelaiPremiereDemandeMs, s.admission,
                           [nb, p = QPointer<QTcpSocket>(entrant)] { sansDemandeDEntree(nb, p); });
        if (entrant->bytesAvailable() > 0)
            lecture(nb);
    }
}

// The server accepts in a loop of its own while connections wait in the system's queue, and
// signals each one. Taken in the signal, a refused join would be answered and closed there, its
// peer back before the loop's next accept: under a storm that loop never ends, and nothing else
// runs (timers, lines, the deletion of the closed sockets, which pile up). The signal only asks
// for them to be taken once the server has filled its own list.
void SrvSktSessionAvailable()
{
    if (g_accueilPoste)
        return;
    g_accueilPoste = true;
    QMetaObject::invokeMethod(&connexions(), accueille, Qt::QueuedConnection);
}

// Sockets of refused connections whose answer the system could not take at once (a peer that
// reads nothing and let what it was sent pile up): they close once it is out, or after 2 s. A few
// at most; past that the oldest is cut.
constexpr qsizetype MaxFermeturesEnCours = 16;
QList<QPointer<QTcpSocket>> g_fermetures;

// A refused connection costs nothing once its answer is handed to the system: its socket is closed
// there and then, and the system sends the answer, then the end of the connection. Bytes of the
// peer left unread would turn that close into a reset, which drops what has not gone out yet: they
// are read and thrown away first.
void fermeRepondue(QTcpSocket *sock)
{
    sock->flush();
    if (sock->state() != QAbstractSocket::ConnectedState || sock->bytesToWrite() == 0) {
        const qintptr fd = sock->socketDescriptor();
        if (fd >= 0) {
            char jete[4096];
            for (int k = 0; k < 16 && ::recv(int(fd), jete, sizeof jete, MSG_DONTWAIT) > 0; ++k) {
            }
        }
        sock->abort();
        sock->deleteLater();
        return;
    }
    g_fermetures.removeAll(nullptr);
    if (g_fermetures.size() >= MaxFermeturesEnCours) {
        if (QTcpSocket *ancien = g_fermetures.takeFirst()) {
            ancien->abort();
            ancien->deleteLater();
        }
    }
    g_fermetures.append(sock);
    QObject::connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
    QTimer::singleShot(2000, sock, [sock] {
        sock->abort();
        sock->deleteLater();
    });
    sock->disconnectFromHost();
}

} // namespace

void FermeSansDemande(std::uint8_t nb)
{
    if (!valide(nb) || !ouvertes() || !slot(nb).socket)
        return;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Slot %1 non admis, ligne qui n'est pas une demande d'entree : ferme").arg(nb));
    noteFermeeSansPlace(nb);
    FermeSocket(nb);
}

void RendLeSlot(std::uint8_t nb)
{
    if (!valide(nb) || !ouvertes() || !slot(nb).socket)
        return;
    noteFermeeSansPlace(nb);
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Slot %1 refuse : rendu, la reponse part avant la fermeture").arg(nb));
    QTcpSocket *sock = slot(nb).socket;
    // Nothing of the socket reaches the slot any more: its number goes to the next newcomer. What
    // the peer still sends is left unread, and its waiting lines are dead with it.
    sock->disconnect(&connexions());
    if (slot(nb).admission)
        slot(nb).admission->stop();
    OublieLignes(nb);
    Decoupeur(nb).vide();
    slot(nb) = TSlot{};
    EstConnecte[nb] = false;
    socketAccepte[nb] = false;
    UConnexionJoueur::FermePourSlot(nb);
    fermeRepondue(sock);
}

QHostAddress AdresseEcoute{QHostAddress::AnyIPv4};

bool Ecoute(const QString &port, QString *erreur, QAbstractSocket::SocketError *code)
{
    TConnexions &c = connexions();
    if (!c.serveur) {
        c.serveur = new QTcpServer(&c);
        c.serveur->setMaxPendingConnections(MaxEnAttenteServeur);
        QObject::connect(c.serveur, &QTcpServer::newConnection, &c, SrvSktSessionAvailable);
    }
    if (c.serveur->isListening())
        c.serveur->close();
    c.serveur->setProxy(QNetworkProxy::NoProxy);
    if (!c.serveur->listen(AdresseEcoute, portDe(port))) {
        if (erreur)
            *erreur = c.serveur->errorString();
        if (code)
            *code = c.serveur->serverError();
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Ecoute impossible : ") + c.serveur->errorString());
        return false;
    }
    return true;
}

void ArreteEcoute()
{
    if (ouvertes() && connexions().serveur)
        connexions().serveur->close();
}

std::uint16_t PortEcoute()
{
    if (!ouvertes())
        return 0;
    const QTcpServer *serveur = connexions().serveur;
    return serveur && serveur->isListening() ? serveur->serverPort() : 0;
}

void Slots::resetAdmission()
{
    g_fermeesSansPlace.clear();
    g_accueilPoste = false;
    g_fermetures.clear();
}

} // namespace Ureseau
