#pragma once
// The network table unit: the table protocol's dispatcher, the ordered delivery of game steps,
// the fan-out, the connection slots and the joins. The table record, the order of game steps and
// the web settings, which the game model reads and writes, are in game/UreseauTable.h; the kind
// of game is the deal's mode record; the protocol's words are in UreseauProtocole.h.

#include "game/Types.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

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
extern bool IsRotation;            // a tournament rotation: no game message goes out
extern bool QuitteTable;           // the player chose to leave the table

extern bool SpectateursAutorises;

// Ports and addresses.
extern QString MonPort;
extern QString PortCourant;
extern QString IP_param;
extern QString IP_http;
extern QString MonIP;              // the address this program announces in its join request

// The table-protocol number announced in the join request.
inline const QString VersionProtocole = QStringLiteral("35");

// Connection bookkeeping.
extern bool DejaAuthentifie;
extern bool Cryptage;              // hands in table messages are scrambled
extern bool DetectionReseauLocal;
extern QString RootPwd;            // a master password a server list may give: read, never used
// Program versions a host refuses.
extern Arr<QString, 1, 5> VersionsIncompatibles;
bool Incompatibles(const QString &version);

// Proxies.
extern Tproxy proxy;
extern Tsocks socks;

// The online engine service's address.
extern const QString httpiao;
extern QString IRCchannel;
extern QString IRCkey;

// A refused join: the reason and address given by the host.
extern QString MotifRefus, MotifRefusURL;
// The last nudge: its sender's seat and whether it was kisses.
extern std::uint8_t Prieur;
extern bool Bizzz;
extern QString TournoiDebut;

// Puts every variable of the unit back to its start value, those of game/UreseauTable.h included,
// and closes every connection.
void reset();

// ---- The dispatcher -----------------------------------------------------------------------------

// Applies one received line (type byte first, 0xFE removed or not) that came on slot nb, or that
// this program feeds to itself (nb = 255). A line a connection may not send in its role is
// dropped with a debug line: a host takes from its guests only what a guest sends, a guest takes
// the host's messages only from its host and a server's only from a server connection; on a host,
// anything but a join request from a connection not yet admitted closes it and is dropped.
void DataReseau(const QByteArray &s, std::uint8_t nb);
// Whether a type may arrive on slot nb in this program's role (the direction table).
bool SensPermis(std::uint8_t type, std::uint8_t nb);

// ---- Ordered delivery of game steps -------------------------------------------------------------

// One early game step: the whole line (type to 0xFE), its slot and its sequence number.
struct TBuffer {
    QByteArray s;
    std::uint8_t nb = 0;
    std::uint8_t NumData = 0;
    // Deal numbers are one byte and come round again: a step belongs to the last deal received
    // under its number, and bears that deal's rank of arrival.
    std::uint32_t donne = 0;
};
// Early steps a player's program may hold: the table waits for each of its moves and for it
// between deals, so a few tricks at most arrive early.
constexpr int TailleFile = 90;
// Nobody waits for a spectator: beside the deal it shows, it holds the deals the table has dealt
// since, RetardSpectateur of them at most (RetardSpectateurMax, fewer in tests). It takes in what
// its host has sent before it shows another step of its queue, so that how far behind it is counts
// in deals of the table, whatever its own pace. When the table deals once more, it keeps the deal
// it shows and the deal just dealt, drops the deals in between, and tells the person of those the
// table scored: the rows its score sheet lacks.
constexpr int RetardSpectateur = 10;
extern int RetardSpectateurMax;
// A deal's steps at most: the new deal, five bids, the call, the discard and 75 cards. The queue
// holds the deal shown and RetardSpectateur more; only a host that sends more steps than its deals
// have fills it, and then loses what it sent (the deal shown aside).
constexpr int EtapesParDonneMax = 83;
constexpr int TailleFileSpectateur = (RetardSpectateur + 2) * EtapesParDonneMax;
extern Arr<TBuffer, 1, TailleFileSpectateur> buffer;     // buffer[1..NumBuff], ascending NumData
// The gate: true when the game step s is to be applied now; false when it was queued (or dropped).
// A step passes as the next one of the deal under way while the deal flow waits for nothing. A
// deal's first step (a new deal or a resumption) passes unless a deal received before it waits in
// the queue or a spectator still shows the deal under way; it then opens its deal (NumeroPartie,
// LastData 0). A deal's line of another step is dropped.
bool EstPret(const QByteArray &s, std::uint8_t nb);
// Applies the queued steps that fit, one after the other, until one leaves the deal flow busy:
// the next step of this deal, or the first step of a new deal. A step taken from the queue is
// asked at the gate once; if it still does not fit, it is dropped. Never runs inside itself: a
// call made while it applies a step makes it read the queue again afterwards. A spectator whose
// host's lines wait to be read (received, or still in the system's buffer) reads them first: the
// queue is read again once they are all in (ReprendLaFile).
void NextData();
// A spectator whose host has left drops the steps it still holds that it could not show, and
// tells the person of the rows its score sheet lacks for them.
void LaisseLesDonnesRestantes();
// Called once lines were taken in: the queue a spectator left to read its host first is read now
// that nothing more waits.
void ReprendLaFile();
// NextData now, when steps wait and the deal flow waits for nothing; whether one was applied.
bool JoueEtapesEnAttente();
void CleanBuffer();
// The first step of a later deal waits at a spectator, received or queued: it is a deal or more
// behind the table.
bool DonneSuivanteEnAttente();
// Empties the queue between two deals of the steps of the deal that ended; what the table has
// already sent of the next deals stays, and is taken up next.
void VideFileEntreDonnes();
// What NextData hands a queued step to; DataReseau unless a test sets it.
extern std::function<void(const QByteArray &, std::uint8_t)> Applique;
// On a host, the steps of one guest's connection that may wait in the queue at once; a guest
// that sends more is cut, as a connection that drops.
constexpr int MaxEtapesParSlot = 8;
// A line being applied, from the socket (DataReseau) or the queue (NextData). Its handling may run
// the program's events (the table's window brought forward): what they deliver that would pull
// the deal from under it waits for its end (ApresLaLigne).
class TLigneEnCours {
public:
    TLigneEnCours();
    ~TLigneEnCours();
    TLigneEnCours(const TLigneEnCours &) = delete;
    TLigneEnCours &operator=(const TLigneEnCours &) = delete;
};
bool LigneEnCours();
// Runs f once no line is being applied and the queue is not being read (at once when neither).
void ApresLaLigne(std::function<void()> f);
void resetOrdre();

// ---- Fan-out ------------------------------------------------------------------------------------

// The slots that receive a message of this type, all but `sauf` (255 none): on a guest its host;
// on a host every seated guest and spectator, but the messages of the deal under way only to
// those who take part in it; nothing outside network play or during a tournament rotation.
QList<std::uint8_t> Destinataires(std::uint8_t sauf, std::uint8_t type);
void Envoie(std::uint8_t sauf, const QByteArray &ligne);
// Message types a host at a live table copies to the live server.
extern QSet<std::uint8_t> dataToSend;
// The last lines sent, newest last (at most 64), for the tests.
extern QList<QByteArray> EnvoisRecents;

// ---- Connection slots (UreseauSockets.h) ---------------------------------------------------------

// Writes a whole line on one slot; false when the slot has no open connection. A failure is
// never reported further.
bool EcritSurSlot(std::uint8_t nb, const QByteArray &ligne);
// When set, every write goes here instead of a socket (headless tests).
extern std::function<bool(std::uint8_t nb, const QByteArray &ligne)> Ecrivain;
void FermeSocket(std::uint8_t nb);
// The peer's address on a slot, empty when unknown.
QString AdresseDistante(std::uint8_t nb);

// ---- The table protocol's encoder ----------------------------------------------------------------
// Every move of the deal reaches the table through the game model's move entries, which hand it
// here: the one place where a move becomes a line.

QByteArray LigneCoup(const Uextensions::TCoup &coup);
void EnvoieCoup(const Uextensions::TCoup &coup);
// The host's new-deal line to every seated person (scrambled for current programs) and to every
// spectator admitted to the deal.
void EnvoieDonne(const Uextensions::TDonneReseau &donne);
// The guest's "ready for the next deal" line.
void EnvoiePret(std::uint8_t seat);
// Connects these and the table operations to the game model (Uextensions::Reseau).
void RaccordeTable();

// The table-info update to every guest and spectator but `sauf` (UreseauInfosTable.h).
void EnvoieInfosTable(std::uint8_t sauf);

// The game report of a hosted Internet table (UreseauRegistre.h).
void SurveilleDeco(std::uint8_t genre);

} // namespace Ureseau
