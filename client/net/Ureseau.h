#pragma once
// The network table unit: the table protocol, the sockets, the proxies and the connection
// bookkeeping. The table record, the order of game steps and the web settings, which the game
// model reads and writes, are in game/UreseauTable.h; the kind of game is the deal's mode record.

#include "game/Types.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Uextensions {
struct TCoup;
}

namespace Ureseau {

// HTTP proxy settings.
struct Tproxy {
    bool enabled = false;
    QString Ad, User, Password, Port;
};
// SOCKS settings.
struct Tsocks {
    bool enabled = false;
    QString Ad, User, Password, Port;
    QString Level = QStringLiteral("5");
};

// Kind of game: the deal's mode record under this unit's names; all cleared by the return to the
// start menu.
inline bool &IsServ = Uextensions::ModeDonne.IsServ;               // this program hosts the table
inline bool &IsSpectateur = Uextensions::ModeDonne.IsSpectateur;   // it only watches
inline bool &JeuInternet = Uextensions::ModeDonne.JeuInternet;     // an Internet table
inline bool &JeuReseau = Uextensions::ModeDonne.JeuReseau;         // a local-network table
inline bool &LanceInt = Uextensions::ModeDonne.LanceInt;           // started from the lobby
inline bool &IsTournoi = Uextensions::ModeDonne.IsTournoi;         // a tournament table
inline bool &IsTournoiJava = Uextensions::ModeDonne.IsTournoiJava; // a table of a tournament server

extern bool SpectateursAutorises;

// Ports and addresses.
extern QString MonPort;
extern QString PortCourant;
extern QString IP_param;
extern QString IP_http;

// Connection bookkeeping.
extern bool DejaAuthentifie;
extern bool Cryptage;              // hands in table messages are scrambled
extern bool DetectionReseauLocal;
extern QString RootPwd;            // master password of protected tables; never logged

// Proxies.
extern Tproxy proxy;
extern Tsocks socks;

// The online engine service's address.
extern const QString httpiao;
extern QString IRCchannel;
extern QString IRCkey;

// Puts every variable of the unit back to its start value, those of game/UreseauTable.h included.
void reset();

// ---- The table protocol's encoder -----------------------------------------------------------------
// Every move of the deal reaches the table through the game model's move entries, which hand it
// here: the one place where a move becomes a line. A game-step line is the type byte, the
// sequence byte, the deal number NumeroPartie, 0xFD, the fields separated by 0xFD, and 0xFE.

QByteArray LigneCoup(const Uextensions::TCoup &coup);
void EnvoieCoup(const Uextensions::TCoup &coup);
// The host's new-deal line to every seated person (scrambled for current programs) and to every
// spectator admitted to the deal.
void EnvoieDonne(const Uextensions::TDonneReseau &donne);
// The guest's "ready for the next deal" line.
void EnvoiePret(std::uint8_t seat);
// Connects these and the table operations below to the game model (Uextensions::Reseau).
void RaccordeTable();

// ---- Table operations ----------------------------------------------------------------------------
// Inert until the table protocol is built: nothing is sent, only the debug line is written and
// the line kept in EnvoisRecents (newest last, at most 64) so that tests can read it.

void Envoie(std::uint8_t sauf, const QByteArray &ligne);
void NextData();
void EnvoieInfosTable(std::uint8_t sauf);
void SurveilleDeco(std::uint8_t genre);
void DetecteLocaux();
extern QList<QByteArray> EnvoisRecents;

} // namespace Ureseau
