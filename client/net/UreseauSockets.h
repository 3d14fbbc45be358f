#pragma once
// The 30 connection slots of the table protocol, the listening socket of a hosted table, the
// proxies, and the events of a slot (looked up, connected, closed). A slot's socket is never
// freed inside one of its own events: a closed slot waits in HasToFree until the posted free. The
// listening socket and the admission of what it accepts are defined in UreseauAdmission.cpp.

#include "game/Types.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

class QNetworkProxy;
class QTcpSocket;

namespace Ureseau {

constexpr int NbSlots = 30;
constexpr std::uint8_t AucunSlot = 255;

// What a slot sends once connected (its kind).
namespace Genre {
constexpr std::uint8_t Accepte = 0;          // accepted by the listening socket: the peer speaks first
constexpr std::uint8_t Joueur = 1, Spectateur = 2, Sonde = 3;
constexpr std::uint8_t Tournoi = 5, Live = 6, ServeurTournoi = 7;
constexpr std::uint8_t LobbyJoueur = 11, LobbySpectateur = 12, LobbySonde = 13;
} // namespace Genre

extern Arr<std::uint8_t, 1, NbSlots> WhatToDo;
extern Arr<bool, 1, NbSlots> EstConnecte;     // the connection counts as established
extern Arr<bool, 1, NbSlots> socketAccepte;   // on a host: the peer has been admitted
extern QSet<std::uint8_t> HasToFree;          // closed, waiting to be freed
// A connection accepted by this host and not admitted yet (any number: false outside the slots).
bool NonAdmis(std::uint8_t nb);

// The slot's socket, or null.
QTcpSocket *Socket(std::uint8_t nb);
// A slot of kind `koafaire` with a new socket (remote port PortCourant): the lowest free slot not
// waiting to be freed, chosen without running any event. 255 when none, after the box.
std::uint8_t creeSocket(std::uint8_t koafaire);
// Starts the name lookup and the connection of an allocated slot.
void Connecte(std::uint8_t nb, const QString &adresse);
void CloseAllSockets();
void FermeSocketsPasConnecte();
void FreeAllSockets();
// Closes a slot once what was written to it is out (a kicked peer), at the latest after 2 s.
void FermeApresEcriture(std::uint8_t nb);

// The listening socket of a hosted table, on AdresseEcoute (every IPv4 interface unless a test
// names another address). False with the error's text and code. The connections it accepts are
// taken from the event loop, a few at a time, whatever their rate. With every slot in use, a
// newcomer takes the slot of an accepted connection that has not joined and has no join waiting
// for its answer (silent, a byte or a partial line, answered and left open, or whose join is
// refused whatever comes: it is answered then).
bool Ecoute(const QString &port, QString *erreur = nullptr, QAbstractSocket::SocketError *code = nullptr);
extern QHostAddress AdresseEcoute;
void ArreteEcoute();
// The port it listens on (tests listen on port 0 and read it here).
std::uint16_t PortEcoute();

// The SOCKS settings (socks) of a table socket, given to each when its slot is allocated.
void SetParamSocks(QTcpSocket *s);
// The player's HTTP proxy (proxy) as the web client takes it: NoProxy while it is off.
QNetworkProxy ProxyWeb();
// Gives it to every web request of the program (Uweb::setProxy): after the preferences are read
// and whenever the Options are confirmed. A request under way keeps the way it took.
void SetParamProxySSL();

// How long an accepted connection may stay unadmitted (one whose join waits in the host's accept
// window waits as long as he takes), how soon it must ask to join, and how many join requests it
// may send.
extern int DelaiAdmissionMs;
extern int DelaiPremiereDemandeMs;
constexpr int MaxDemandesEntree = 5;
// How long a live or tournament server may stay silent once connected: the join is then given up.
extern int DelaiReponseServeurMs;
// Accepted connections of one remote address that may be open at once without being admitted
// (an accept window's wait aside); a further one from that address is closed at once.
constexpr int MaxEnAttenteParAdresse = 5;
// What may wait to be sent on one connection; a peer that lets more pile up is cut.
constexpr qint64 EnvoiEnAttenteMax = 1 << 20;
// A join request of slot nb: false when the slot has used up its requests (it is then closed).
bool CompteDemandeEntree(std::uint8_t nb);
// A connection not admitted sent a line that is no join it can be answered on: it is closed, and
// its address goes among the first whose connections make room for a newcomer.
void FermeSansDemande(std::uint8_t nb);
// A connection not admitted was refused: its slot is given back now, for the next newcomer, and
// its socket is closed as soon as the refusal written to it is handed to the system, which sends
// it before the close (a peer that let what it was sent pile up keeps it for 2 s at most, among a
// few). Its address goes among the first whose connections make room for a newcomer.
void RendLeSlot(std::uint8_t nb);
// Reads on what slot nb left unread when its waiting lines reached their bound, once they are
// fewer (the dispatcher calls it after each line).
void RelitRetenu(std::uint8_t nb);
// Bytes of slot nb that this program has not read yet: in the socket's buffer or still in the
// system's.
bool OctetsNonLus(std::uint8_t nb);

// The events of a slot, public for the tests that drive them.
void sktDnsLookupDone(std::uint8_t nb, int erreur);
void sktSessionConnected(std::uint8_t nb, int erreur);
void sktSessionClosed(std::uint8_t nb, int erreur);
// Error codes as the events report them.
constexpr int ErreurConnexionRefusee = 10061;

void resetSockets();

} // namespace Ureseau
