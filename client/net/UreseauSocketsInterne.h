#pragma once
// Between the files of the connection slots: a slot's record and the slots' owner, shared by the
// slots (UreseauSockets.cpp) and the host's admission of the connections it accepts
// (UreseauAdmission.cpp).

#include "game/Types.h"
#include "net/UreseauSockets.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>

namespace Ureseau::Slots {

// What one read of a peer's bytes takes at most, and what a socket keeps unread at most once the
// peer is held back (past that the system's buffer, then the peer, wait).
constexpr qint64 LectureMax = 4096;
constexpr qint64 TamponPair = 64 * 1024;

// The SOCKS 4 handshake of a slot: the request sent, the 8-byte answer awaited.
struct TSocks4 {
    bool enCours = false;
    QString hote;
    std::uint16_t port = 0;
    QByteArray reponse;
};

struct TSlot {
    QPointer<QTcpSocket> socket;
    QString hote;                  // the remote address asked for
    std::uint16_t port = 0;
    TSocks4 socks4;
    int demandes = 0;              // join requests received
    bool parle = false;            // the peer has sent something, were it one byte
    bool retenu = false;           // bytes left unread: the peer's waiting lines reached their bound
    std::int64_t depuis = 0;       // when it was accepted (Uextensions::Maintenant)
    QString adresse;               // the accepted peer's address (kept once its socket is closed)
    bool nouvelEssai = false;      // a join made again after the host cut the first one
    std::uint64_t arrivee = 0;     // order of the accepted connections: the lower, the older
    QTimer *admission = nullptr;   // an accepted peer must be admitted in time
    QTimer *connexion = nullptr;   // an outgoing connection must be made in time
    QTimer *reponse = nullptr;     // a server must answer in time
};

// Owns the sockets, the listening socket and the timers.
class TConnexions : public QObject {
public:
    TConnexions() : QObject(QCoreApplication::instance()) {}
    Arr<TSlot, 1, NbSlots> tableau;
    QTcpServer *serveur = nullptr;
};

// The slots' owner, made on first use; whether it is made (not before, nor once reset).
TConnexions &connexions();
bool ouvertes();
TSlot &slot(std::uint8_t nb);
bool valide(std::uint8_t nb);
void debug(const QString &texte);
// The remote port a setting names; 0 when it names none.
std::uint16_t portDe(const QString &p);
// Reads what the peer sent, within the bound of its waiting lines.
void lecture(std::uint8_t nb);
// Puts an accepted or a new socket in slot nb, its reads and its close connected.
void installe(std::uint8_t nb, QTcpSocket *sock);
// Frees a slot now; never inside one of its socket's own events.
void libere(std::uint8_t nb);

// Puts the admission's memory (addresses closed lately, refused sockets closing) back to its start.
void resetAdmission();

} // namespace Ureseau::Slots
