// The connection slots: allocation, the proxies, and the slots' events. The listening socket and
// the connections it accepts are in UreseauAdmission.cpp.

#include "net/UreseauSockets.h"

#include "base/Uboites.h"
#include "base/UwebClient.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/UConnexionJoueur.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSession.h"
#include "net/UreseauSocketsInterne.h"
#include "net/Uvotretable.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/ioctl.h>

namespace Ureseau {

Arr<std::uint8_t, 1, NbSlots> WhatToDo;
Arr<bool, 1, NbSlots> EstConnecte;
Arr<bool, 1, NbSlots> socketAccepte;
QSet<std::uint8_t> HasToFree;
int DelaiAdmissionMs = 30000;
int DelaiReponseServeurMs = 15000;
int DelaiPremiereDemandeMs = 5000;
std::function<bool(std::uint8_t, const QByteArray &)> Ecrivain;

using namespace Slots;

// The slots' helpers; those the host's admission uses too are declared in UreseauSocketsInterne.h.
namespace Slots {

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

bool valide(std::uint8_t nb)
{
    return nb >= 1 && nb <= NbSlots;
}

namespace {
QPointer<TConnexions> g;
}

TConnexions &connexions()
{
    if (!g)
        g = new TConnexions;
    return *g;
}

bool ouvertes()
{
    return bool(g);
}

TSlot &slot(std::uint8_t nb)
{
    return connexions().tableau[nb];
}

std::uint16_t portDe(const QString &p)
{
    bool ok = false;
    const uint v = p.trimmed().toUInt(&ok);
    return ok && v <= 65535 ? std::uint16_t(v) : 0;
}

bool socks4()
{
    return socks.enabled && socks.Level.trimmed() == QLatin1String("4");
}

void posteLiberation()
{
    Poste(WMFreeSockets);
}

// The request of SOCKS 4 (an IPv4 destination) or 4a (a name).
QByteArray demandeSocks4(const QString &hote, std::uint16_t port)
{
    QByteArray d;
    d += char(4);
    d += char(1);
    d += char(port >> 8);
    d += char(port & 0xFF);
    QHostAddress a;
    const bool ip = a.setAddress(hote) && a.protocol() == QAbstractSocket::IPv4Protocol;
    const quint32 v = ip ? a.toIPv4Address() : 1;
    for (int s = 24; s >= 0; s -= 8)
        d += char((v >> s) & 0xFF);
    d += socks.User.toLatin1();
    d += char(0);
    if (!ip) {
        d += hote.toLatin1();
        d += char(0);
    }
    return d;
}

// The bytes of the socket's next `lignes` whole lines, within one read; a piece of a line longer
// than a read when none ends there.
qint64 octetsDesLignes(QTcpSocket &socket, std::size_t lignes)
{
    const QByteArray vus = socket.peek(LectureMax);
    std::size_t fins = 0;
    for (qsizetype i = 0; i < vus.size(); ++i)
        if (vus[i] == Fin && ++fins == lignes)
            return i + 1;
    return vus.size();
}

void lecture(std::uint8_t nb)
{
    TSlot &s = slot(nb);
    if (!s.socket)
        return;
    if (s.socks4.enCours) {
        s.socks4.reponse += s.socket->read(8 - s.socks4.reponse.size());
        if (s.socks4.reponse.size() < 8)
            return;
        s.socks4.enCours = false;
        if (std::uint8_t(s.socks4.reponse[1]) != 0x5A) {
            if (Uextensions::DebugActif())
                debug(QStringLiteral("SOCKS4 refuse : %1").arg(std::uint8_t(s.socks4.reponse[1])));
            s.socket->abort();
            sktSessionConnected(nb, 10060);
            return;
        }
        sktSessionConnected(nb, 0);
    }
    if (s.socket->bytesAvailable() <= 0)
        return;
    s.parle = true;
    if (s.reponse)
        s.reponse->stop();
    // A peer's lines are read while fewer than their bound wait, and no more than that: the rest
    // stays in the socket's bounded buffer, and TCP slows the peer down to the pace its lines are
    // dispatched at. So a guest far behind its host never fills its queue with the host's lines.
    s.retenu = false;
    while (s.socket && s.socket->bytesAvailable() > 0) {
        const std::size_t place = PlaceEnFile(nb);
        if (place == 0) {
            s.retenu = true;
            return;
        }
        Recoit(nb, s.socket->read(octetsDesLignes(*s.socket, place)));
    }
    // What was read may have been all that a spectator waited for (a line's last bytes): its
    // queue is read again once this socket's event is over.
    if (IsSpectateur && nb == MaTable.ServSock)
        QMetaObject::invokeMethod(&connexions(), [] { ReprendLaFile(); }, Qt::QueuedConnection);
}

// The error code of a failed connection, as the events report it.
int codeErreur(QAbstractSocket::SocketError e)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return ErreurConnexionRefusee;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    default: return 10000 + int(e);
    }
}

void installe(std::uint8_t nb, QTcpSocket *sock)
{
    TConnexions &c = connexions();
    TSlot &s = c.tableau[nb];
    s.socket = sock;
    QObject::connect(sock, &QTcpSocket::readyRead, &c, [nb] { lecture(nb); });
    // Queued: a close met inside a dispatch or a send is handled after it.
    QObject::connect(sock, &QTcpSocket::disconnected, &c, [nb, p = QPointer<QTcpSocket>(sock)] {
        if (p && slot(nb).socket == p)
            sktSessionClosed(nb, 0);
    }, Qt::QueuedConnection);
}

// The slot leads to a live or tournament server.
bool versServeur(std::uint8_t nb)
{
    if (!valide(nb))
        return false;
    const std::uint8_t g = WhatToDo[nb];
    return g == Genre::Tournoi || g == Genre::Live || g == Genre::ServeurTournoi;
}

// A live server's join made this program the host of the table to come; a join that fails
// leaves nothing hosted.
void oublieTableLive(std::uint8_t nb)
{
    if (valide(nb) && WhatToDo[nb] == Genre::Live && !Ulive::IsLive)
        IsServ = false;
}

// A server that took the connection and never answered (silent, or hung up): nothing of the
// join stays, the player is told, and the lobby's buttons can be used again.
void joinServeurEchoue(std::uint8_t nb, const QString &raison)
{
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Pas de reponse du serveur (%1) : ").arg(nb) + raison);
    oublieTableLive(nb);
    JeuInternet = false;
    EtatReseau = TEtatReseau::Repos;
    Uinterface::StopMess(1);
    Fenetres.BoutonsLobby(true);
    Uboites::Message(QStringLiteral("Connexion impossible.\n\r") + raison, QStringLiteral("Erreur Table"),
                     Uboites::Genre::Erreur);
}

} // namespace Slots

QTcpSocket *Socket(std::uint8_t nb)
{
    return valide(nb) && ouvertes() ? slot(nb).socket.data() : nullptr;
}

bool NonAdmis(std::uint8_t nb)
{
    return valide(nb) && WhatToDo[nb] == Genre::Accepte && !socketAccepte[nb];
}

std::uint8_t creeSocket(std::uint8_t koafaire)
{
    std::uint8_t i = AucunSlot;
    for (int k = 1; k <= NbSlots && i == AucunSlot; ++k)
        if (!slot(std::uint8_t(k)).socket && !HasToFree.contains(std::uint8_t(k)))
            i = std::uint8_t(k);
    if (i == AucunSlot) {
        Uboites::Message(QStringLiteral("Désolé, vos sockets sont déjà tous alloués !\n\rVeuillez relancer le jeu"),
                         QStringLiteral("Erreur sockets"), Uboites::Genre::Erreur);
        return AucunSlot;
    }
    if (Uextensions::DebugActif())
        debug(QStringLiteral("New Socket %1").arg(i));
    TSlot &s = slot(i);
    s = TSlot{};
    s.port = portDe(PortCourant);
    socketAccepte[i] = false;
    WhatToDo[i] = koafaire;
    EstConnecte[i] = koafaire == Genre::Accepte;
    if (koafaire != Genre::Accepte) {
        auto *sock = new QTcpSocket(&connexions());
        sock->setReadBufferSize(TamponPair);
        SetParamSocks(sock);
        installe(i, sock);
    }
    return i;
}

void Connecte(std::uint8_t nb, const QString &adresse)
{
    if (!valide(nb) || !slot(nb).socket)
        return;
    TSlot &s = slot(nb);
    QTcpSocket *sock = s.socket;
    s.hote = adresse.trimmed();
    TConnexions &c = connexions();
    QObject::connect(sock, &QTcpSocket::hostFound, &c, [nb] { sktDnsLookupDone(nb, 0); });
    QObject::connect(sock, &QTcpSocket::connected, &c, [nb] {
        TSlot &sl = slot(nb);
        if (sl.connexion)
            sl.connexion->stop();
        if (socks4()) {
            sl.socks4.enCours = true;
            sl.socket->write(demandeSocks4(sl.hote, sl.port));
            return;
        }
        sktSessionConnected(nb, 0);
    });
    QObject::connect(sock, &QTcpSocket::errorOccurred, &c, [nb](QAbstractSocket::SocketError e) {
        TSlot &sl = slot(nb);
        if (!sl.socket || EstConnecte[nb] || sl.socket->state() == QAbstractSocket::ConnectedState)
            return;
        if (sl.connexion)
            sl.connexion->stop();
        if (e == QAbstractSocket::HostNotFoundError)
            sktDnsLookupDone(nb, codeErreur(e));
        else
            sktSessionConnected(nb, codeErreur(e));
    });
    s.connexion = new QTimer(sock);
    s.connexion->setSingleShot(true);
    QObject::connect(s.connexion, &QTimer::timeout, &c, [nb] {
        TSlot &sl = slot(nb);
        if (sl.socket && sl.socket->state() != QAbstractSocket::ConnectedState) {
            sl.socket->abort();
            sktSessionConnected(nb, 10060);
        }
    });
    s.connexion->start(20000);
    if (socks4())
        sock->connectToHost(socks.Ad.trimmed(), portDe(socks.Port));
    else
        sock->connectToHost(s.hote, s.port);
}

void FermeSocket(std::uint8_t nb)
{
    QTcpSocket *sock = Socket(nb);
    if (!sock)
        return;
    if (sock->state() == QAbstractSocket::ConnectedState || sock->state() == QAbstractSocket::ClosingState) {
        sock->disconnectFromHost();
        return;
    }
    // Never connected (or already closed): nobody will hear of it, the slot is freed quietly.
    if (sock->state() != QAbstractSocket::UnconnectedState || !HasToFree.contains(nb)) {
        sock->abort();
        HasToFree.insert(nb);
        posteLiberation();
    }
}

void FermeApresEcriture(std::uint8_t nb)
{
    QTcpSocket *sock = Socket(nb);
    if (!sock)
        return;
    // The socket sends what it holds before it closes; a peer that reads nothing is cut after 2 s.
    sock->disconnectFromHost();
    QTimer::singleShot(2000, sock, [sock] {
        if (sock->state() != QAbstractSocket::UnconnectedState)
            sock->abort();
    });
}

void CloseAllSockets()
{
    EtatReseau = TEtatReseau::Repos;
    ArreteEcoute();
    for (int k = 1; k <= NbSlots; ++k)
        FermeSocket(std::uint8_t(k));
}

void FermeSocketsPasConnecte()
{
    for (int k = 1; k <= NbSlots; ++k) {
        if (!EstConnecte[k] && Socket(std::uint8_t(k))) {
            QTcpSocket *s = Socket(std::uint8_t(k));
            s->abort();
            HasToFree.insert(std::uint8_t(k));
            posteLiberation();
        }
    }
    Uinterface::StopMess(1);
}

namespace Slots {

// Frees a slot now; never inside one of its socket's own events.
void libere(std::uint8_t nb)
{
    TSlot &s = slot(nb);
    if (s.socket) {
        s.socket->disconnect(&connexions());
        s.socket->abort();
        s.socket->deleteLater();
    }
    s = TSlot{};
    Decoupeur(nb).vide();
    EstConnecte[nb] = false;
    socketAccepte[nb] = false;
    HasToFree.remove(nb);
}

} // namespace Slots

void FreeAllSockets()
{
    for (std::uint8_t nb : HasToFree.values())
        if (valide(nb))
            libere(nb);
}

void RelitRetenu(std::uint8_t nb)
{
    if (valide(nb) && ouvertes() && slot(nb).retenu && PlaceEnFile(nb) > 0)
        lecture(nb);
}

bool OctetsNonLus(std::uint8_t nb)
{
    QTcpSocket *s = Socket(nb);
    if (!s || s->state() != QAbstractSocket::ConnectedState)
        return false;
    if (s->bytesAvailable() > 0)
        return true;
    int n = 0;
    const qintptr fd = s->socketDescriptor();
    return fd >= 0 && ::ioctl(int(fd), FIONREAD, &n) == 0 && n > 0;
}

// ---- Proxies ---------------------------------------------------------------------------------------

void SetParamSocks(QTcpSocket *s)
{
    if (!s)
        return;
    if (socks.enabled && !socks4()) {
        s->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, socks.Ad.trimmed(), portDe(socks.Port), socks.User,
                                  socks.Password));
    } else {
        // SOCKS 4 is our own handshake on a direct connection to the SOCKS server.
        s->setProxy(QNetworkProxy::NoProxy);
    }
}

QNetworkProxy ProxyWeb()
{
    if (!proxy.enabled)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.Ad.trimmed(), portDe(proxy.Port), proxy.User, proxy.Password);
}

void SetParamProxySSL() { Uweb::setProxy(ProxyWeb()); }

bool EcritSurSlot(std::uint8_t nb, const QByteArray &ligne)
{
    if (Ecrivain)
        return Ecrivain(nb, ligne);
    QTcpSocket *s = Socket(nb);
    if (!s || s->state() != QAbstractSocket::ConnectedState || slot(nb).socks4.enCours)
        return false;
    if (s->bytesToWrite() + ligne.size() > EnvoiEnAttenteMax) {
        // The peer reads nothing: what waits for it would grow without end. It is cut at once,
        // its pending data dropped; its seat or place is freed as for any closed connection.
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Slot %1 ne lit plus (%2 octets en attente) : ferme").arg(nb).arg(s->bytesToWrite()));
        s->abort();
        return false;
    }
    return s->write(ligne) == ligne.size();
}

QString AdresseDistante(std::uint8_t nb)
{
    QTcpSocket *s = Socket(nb);
    if (!s)
        return QString();
    const QHostAddress a = s->peerAddress();
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : a.toString();
}

// ---- The events ------------------------------------------------------------------------------------

void sktDnsLookupDone(std::uint8_t nb, int erreur)
{
    if (Uextensions::DebugActif())
        debug(QStringLiteral("DnsLookup done error=%1").arg(erreur));
    if (erreur == 0)
        return; // the socket goes on connecting by itself
    if (LanceInt)
        Fenetres.DestructionTable();
    oublieTableLive(nb);
    Uinterface::StopMess(1);
    Uboites::Message(QStringLiteral("La table n'existe plus !"), QStringLiteral("Erreur Table"),
                     Uboites::Genre::Erreur);
    Fenetres.BoutonsLobby(true);
    Ulocal::Active(true);
    FermeSocket(nb);
}

namespace {
bool entreeDeTable(std::uint8_t nb);
} // namespace

void sktSessionConnected(std::uint8_t nb, int erreur)
{
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Session connectée error=%1").arg(erreur));
    Ulocal::Active(true);
    if (erreur != 0) {
        if (LanceInt)
            Fenetres.DestructionTable();
        oublieTableLive(nb);
        Uinterface::StopMess(1);
        if (erreur == ErreurConnexionRefusee) {
            Uboites::Message(QStringLiteral("Connexion impossible.\n\rPas de serveur disponible."),
                             QStringLiteral("Erreur Table"), Uboites::Genre::Erreur);
            Fenetres.ActiveMain(true);
        } else {
            Uboites::Message(QStringLiteral("Connexion impossible."), QStringLiteral("Erreur Table"),
                             Uboites::Genre::Erreur);
        }
        Fenetres.BoutonsLobby(true);
        EtatReseau = TEtatReseau::Repos;
        FermeSocket(nb);
        return;
    }
    const std::uint8_t genre = WhatToDo[nb];
    // A join that still waits for its password gives way to this one: the host would keep both
    // connections of the player. Closed once this is the table's connection, so that its end is
    // not taken for the table's. The password window waits for a table's answer; a server's
    // never comes to it.
    const std::uint8_t enAttente = Uentreeprotegee::Visible() ? MaTable.ServSock : AucunSlot;
    MaTable.ServSock = nb;
    if (enAttente != AucunSlot && enAttente != nb) {
        if (entreeDeTable(nb))
            Uentreeprotegee::AttendLaReponse();
        else
            Uentreeprotegee::Cache();
        FermeSocket(enAttente);
    }
    EtatReseau = TEtatReseau::AttenteReponse;
    switch (genre) {
    case Genre::Joueur:
    case Genre::Spectateur:
    case Genre::Sonde:
    case Genre::LobbyJoueur:
    case Genre::LobbySpectateur:
    case Genre::LobbySonde: {
        Uinterface::StopMess(1);
        TDemandeEntree d;
        d.genre = std::uint8_t(genre % 10);
        d.pseudo = Uextensions::MonPseudo;
        d.id = DeId(IdInstallation());
        d.version = Uextensions::ApplicationVersion();
        d.ip = MonIP;
        d.authentifie = genre >= 11 || DejaAuthentifie ? QStringLiteral("1") : QStringLiteral("0");
        d.protocole = VersionProtocole;
        d.sexe = Uextensions::moi.sexe;
        EcritSurSlot(nb, LigneDemandeEntree(d));
        Uinterface::StartMess(1, slot(nb).nouvelEssai
                                     ? QStringLiteral("La table avait coupé la connexion : nouvel essai, attente de réponse")
                                     : QStringLiteral("Connexion établie, attente de réponse"));
        break;
    }
    case Genre::Tournoi:
    case Genre::Live:
    case Genre::ServeurTournoi: {
        Uinterface::StopMess(1);
        TSlot &sl = slot(nb);
        if (sl.socket && DelaiReponseServeurMs > 0) {
            sl.reponse = new QTimer(sl.socket);
            sl.reponse->setSingleShot(true);
            QObject::connect(sl.reponse, &QTimer::timeout, &connexions(), [nb, p = QPointer<QTcpSocket>(sl.socket)] {
                if (!p || slot(nb).socket != p || EtatReseau != TEtatReseau::AttenteReponse || MaTable.ServSock != nb)
                    return;
                joinServeurEchoue(nb, QStringLiteral("Le serveur ne répond pas."));
                FermeSocket(nb);
            });
            sl.reponse->start(DelaiReponseServeurMs);
        }
        TEntreeServeur e;
        e.nom = Uextensions::MonPseudo;
        e.ip = LocalIP();
        e.id = DeId(IdInstallation());
        e.version = Uextensions::ApplicationVersion();
        e.sexe = Uextensions::moi.sexe;
        const std::uint8_t type = genre == Genre::Tournoi ? MsgEntreeTournoi
                                  : genre == Genre::Live  ? MsgEntreeLive
                                                          : MsgEntreeTournoiServeur;
        EcritSurSlot(nb, LigneEntreeServeur(type, e));
        break;
    }
    default:
        break;
    }
}

namespace {

void serveurDeconnecte()
{
    Uboites::Message(QStringLiteral("La connexion avec le serveur (") + MaTable.NomServ
                         + QStringLiteral(") a été coupée."),
                     QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
}

// The host loses a guest or a spectator: every seat and place of the connection is freed, so
// that none stays held by a slot number the next newcomer may get.
void fermeChezLHote(std::uint8_t nb)
{
    for (int i = 1; i <= MaTable.nombre - 1 && i <= 4; ++i) {
        if (MaTable.NumSock[i] != nb || !MaTable.connected[i])
            continue;
        MaTable.connected[i] = false;
        Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + MaTable.NomJou[i] + QStringLiteral(" quitte la table")
                                          + QStringLiteral(" *** "));
        Usons::joueson(67, 0);
        const std::uint8_t seat = std::uint8_t(i + 1);
        MaTable.NomJou[i] = Uextensions::NomsBots[seat];
        MaTable.NumSock[i] = AucunSlot;
        if (EtatReseau == TEtatReseau::VotreTable) {
            Uvotretable::afficheTable();
            EnvoieInfosTable(nb);
        } else if (EtatReseau == TEtatReseau::Donne) {
            if (Uia::jou[seat].humain) {
                Fenetres.ActiveMain(false);
                Ufinpartie::RetourAuChat = Uchat::Actif();
                UDeconnexionJoueur::Montre(seat);
            }
            Uia::jou[seat].pseudo = Uextensions::NomsBots[seat];
        }
    }
    for (int k = 1; k <= 10; ++k) {
        Tspectateur &s = spectateurs[k];
        if (!s.connected || s.NumSock != nb)
            continue;
        s.ok = false;
        s.connected = false;
        s.NumSock = AucunSlot;
        Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + s.pseudo + QStringLiteral(" quitte la table")
                                          + QStringLiteral(" *** "));
        Usons::joueson(69, 0);
    }
    UConnexionJoueur::FermePourSlot(nb);
}

// A join to a table's host, as a player or a spectator.
bool entreeDeTable(std::uint8_t nb)
{
    if (!valide(nb))
        return false;
    const std::uint8_t g = WhatToDo[nb];
    return g == Genre::Joueur || g == Genre::Spectateur || g == Genre::LobbyJoueur || g == Genre::LobbySpectateur;
}

// The host cut the connection before it answered the join. A host whose slots are all taken
// frees the oldest one that has said nothing, and under a storm of connections that can be this
// one before its join went out: the player is told and the join is made once more; the second
// time, the player is told and the join given up.
void entreeCoupee(std::uint8_t nb)
{
    const QString hote = slot(nb).hote;
    const std::uint16_t port = slot(nb).port;
    const bool seconde = slot(nb).nouvelEssai;
    if (!seconde) {
        // Not at once: the storm that filled the host's slots may last a moment, and the programs
        // it cut together do not all come back together.
        const int attente = 300 + Uextensions::Random(1200);
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Entree coupee par la table avant sa reponse : nouvel essai dans %1 ms").arg(attente));
        PortCourant = QString::number(port);
        const std::uint8_t n = creeSocket(WhatToDo[nb]);
        if (n != AucunSlot) {
            slot(n).nouvelEssai = true;
            EtatReseau = TEtatReseau::Connexion;
            Uinterface::StartMess(1, QStringLiteral("La table a coupé la connexion avant de répondre : nouvel essai..."));
            // The player may give up meanwhile: the slot is then closed, and nothing is tried.
            QTimer::singleShot(attente, slot(n).socket, [n, hote, p = QPointer<QTcpSocket>(slot(n).socket)] {
                if (p && slot(n).socket == p && !HasToFree.contains(n))
                    Connecte(n, hote);
            });
            return;
        }
    }
    // No slot for the second try: the allocation has shown its box.
    debug(QStringLiteral("Entree abandonnee : la table a coupe la connexion avant de repondre"));
    EtatReseau = TEtatReseau::Repos;
    Uinterface::StopMess(1);
    Fenetres.BoutonsLobby(true);
    Ulocal::Active(true);
    if (seconde)
        Uboites::Message(QStringLiteral("La table a coupé la connexion avant de répondre à votre demande, deux fois de "
                                        "suite.\n\rElle est peut-être surchargée : réessayez dans un moment."),
                         QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
}

// The host left: what it had sent is the table's, and is shown first, its lines still unread or
// waiting and the steps in the queue, without the pauses, so that a deal whose last card came is
// scored all the same; a spectator behind the table so plays out every deal it holds. It stops
// where the deal waits for the person, or where nothing more came. A spectator drops what it then
// still holds, and says what its sheet lacks for it.
void joueCeQueLHoteAEnvoye(std::uint8_t nb)
{
    for (;;) {
        lecture(nb);
        if (DispatcheLigne(nb) || JoueEtapesEnAttente())
            continue;
        if (!Uextensions::attente.active)
            break;
        Uextensions::FinAttente();
    }
    if (IsSpectateur)
        LaisseLesDonnesRestantes();
}

// A guest or a client of a server loses a connection; `parNous` when this program closed it.
void fermeChezLInvite(std::uint8_t nb, bool parNous)
{
    if (EtatReseau == TEtatReseau::AttenteReponse && nb == MaTable.ServSock && !parNous && entreeDeTable(nb)) {
        // A host that refuses closes as soon as its answer is out: the close can come before the
        // answer is dispatched. The answer is what counts (the player is told its reason).
        lecture(nb);
        if (!TypeEnAttente(nb, MsgReponseEntree))
            entreeCoupee(nb);
        return;
    }
    Fenetres.BoutonsLobby(true);
    const bool hote = nb == MaTable.ServSock;
    // The table is gone: its chat goes with it, and the start menu comes back.
    const auto finDeTable = [] {
        Uchat::Cache();
        Fenetres.lancemenu();
    };
    // The end-of-deal window stays, without its way on to a next deal.
    const auto finDeDonne = [] {
        Fenetres.DesactiveContinuer();
        if (LanceInt && !IsSpectateur)
            Fenetres.DestructionTable();
        serveurDeconnecte();
    };
    // The host left while a guest plays a deal, or while a spectator is behind the table (between
    // two deals, too): what it sent is played out first. The table ends where that play ends.
    const bool joue = EtatReseau == TEtatReseau::Donne
        || (IsSpectateur && (EtatReseau == TEtatReseau::VotreTable || EtatReseau == TEtatReseau::FinDeDonne));
    if (hote && !parNous && !QuitteTable && joue)
        joueCeQueLHoteAEnvoye(nb);
    switch (EtatReseau) {
    case TEtatReseau::VotreTable:
        if (!hote)
            return;
        Uinterface::activation();
        Uvotretable::Ferme();
        debug(QStringLiteral("VotreTable.close 1"));
        if (LanceInt) {
            if (!IsSpectateur && !QuitteTable)
                Fenetres.DestructionTable();
            JeuInternet = false;
            Fenetres.MontreLobby();
        } else {
            Fenetres.ActiveMain(true);
        }
        if (!QuitteTable)
            serveurDeconnecte();
        finDeTable();
        break;
    case TEtatReseau::Donne:
        if (!hote)
            return;
        if (JeuInternet) {
            JeuInternet = false;
            if (!IsSpectateur)
                Fenetres.DestructionTable();
            Fenetres.MontreLobby();
        } else {
            Fenetres.ActiveMain(true);
        }
        if (!QuitteTable)
            serveurDeconnecte();
        finDeTable();
        break;
    case TEtatReseau::FinDeDonne:
        finDeDonne();
        break;
    case TEtatReseau::AttenteReponse:
        // A server that hangs up before answering (a table's host that does so is above).
        if (hote && versServeur(nb))
            joinServeurEchoue(nb, QStringLiteral("Le serveur a coupé la connexion."));
        break;
    case TEtatReseau::Connexion:
        if (!hote)
            return;
        Uinterface::activation();
        if (LanceInt) {
            if (!IsSpectateur)
                Fenetres.DestructionTable();
            JeuInternet = false;
            Fenetres.MontreLobby();
        } else {
            Fenetres.ActiveMain(true);
        }
        Uinterface::StopMess(1);
        serveurDeconnecte();
        finDeTable();
        break;
    default:
        break;
    }
}

} // namespace

void sktSessionClosed(std::uint8_t nb, int erreur)
{
    // A guest's host that leaves while a line is applied (its handling ran the program's events)
    // waits for that line's end: what the host sent is then played out, not dropped under it.
    if (!IsServ && valide(nb) && nb == MaTable.ServSock && !HasToFree.contains(nb) && LigneEnCours()) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Session close (%1) apres la ligne en cours").arg(nb));
        ApresLaLigne([nb, erreur, p = QPointer<QTcpSocket>(slot(nb).socket)] {
            if (p && slot(nb).socket == p)
                sktSessionClosed(nb, erreur);
        });
        return;
    }
    debug(QStringLiteral("<2"));
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Session close (%1) error=%2").arg(nb).arg(erreur));
    // A slot this program abandoned is already waiting to be freed.
    const bool parNous = valide(nb) && HasToFree.contains(nb);
    if (valide(nb))
        HasToFree.insert(nb);
    // The connection to a live server is this program's own, even while it is about to host the
    // server's table.
    if (IsServ && !Ulive::IsLive && !(valide(nb) && WhatToDo[nb] == Genre::Live))
        fermeChezLHote(nb);
    else
        fermeChezLInvite(nb, parNous);
    debug(QStringLiteral("2>"));
    posteLiberation();
}

void resetSockets()
{
    if (g) {
        for (int k = 1; k <= NbSlots; ++k)
            if (QTcpSocket *s = g->tableau[k].socket) {
                s->disconnect(g);
                s->abort();
            }
        delete g.data();
    }
    g = nullptr;
    WhatToDo = {};
    EstConnecte = {};
    socketAccepte = {};
    HasToFree.clear();
    DelaiAdmissionMs = 30000;
    DelaiReponseServeurMs = 15000;
    DelaiPremiereDemandeMs = 5000;
    resetAdmission();
    AdresseEcoute = QHostAddress(QHostAddress::AnyIPv4);
    Ecrivain = nullptr;
    resetReception();
}

} // namespace Ureseau
