#pragma once
// What the game model reads and writes of the table it plays at, as the network table unit
// (Ureseau) names it: the table record, the order of game steps, the imposed contracts and call,
// the spectators and the web settings; and the deal a live server imposes (Ulive). The protocol,
// the sockets and the kind of game (the deal's mode, game/UextensionsMode.h) are elsewhere.

#include "base/UreseauWeb.h"
#include "game/Types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Ureseau {

// A table's state (table::etat), as the table's lines and the lobby carry it.
namespace EtatTable {
constexpr std::uint8_t Inconnu = 0;        // not told yet
constexpr std::uint8_t EnAttente = 1;      // waiting for its players
constexpr std::uint8_t Commencee = 2;      // a deal started, no trick yet
constexpr std::uint8_t Deconnexion = 3;
constexpr std::uint8_t FinDeDonne = 4;
constexpr std::uint8_t AvantPli = 65;      // trick n is played in state AvantPli + n
constexpr std::uint8_t DernierPli = 95;
constexpr std::uint8_t Pli(int n) { return std::uint8_t(AvantPli + n); }
constexpr bool EstPli(std::uint8_t etat) { return etat >= AvantPli && etat <= DernierPli; }
} // namespace EtatTable

// Where this program stands on the network: the network window it shows, the deal under way or
// the join it makes. The windows set it as they show; what a closed connection or a kick puts
// back depends on it.
enum class TEtatReseau : std::uint8_t {
    Repos = 0,           // none: the start menu
    Salon = 1,           // the lobby shown
    ReseauLocal = 2,     // the local-network window shown
    CreationTable = 3,   // the table-creation window shown
    VotreTable = 4,      // the your-table window shown
    Donne = 5,           // a network deal under way
    FinDeDonne = 6,      // the end-of-deal window shown
    Connexion = 7,       // connecting to a table or a server
    AttenteReponse = 8,  // connected, waiting for the host's or the server's answer
    Admis = 9,           // answered: admitted at a table
};

// One network table: the hosted or joined table, and each row of the lobby's list.
// Seat index 0 is the host's seat (seat 1); index k is seat k + 1.
struct table {
    QString ip;
    QString NomServ;
    QString IDServ;
    QString VerServ;
    std::uint8_t Mapos = 1;          // this program's seat, 1-based
    std::uint8_t ServSock = 0;       // guest: the connection slot leading to the host
    Arr<QString, 0, 4> IntID;
    Arr<QString, 0, 4> NomJou;
    Arr<QString, 0, 4> ips;
    std::uint8_t nombre = 4;
    std::uint8_t etat = EtatTable::Inconnu;
    std::uint8_t ID = 0;
    QString commentaire;
    QString desc;
    std::uint8_t ModeEntree = 1;     // 1 open, 2 filtered, 3 password
    QString password;                // at most 20 characters
    bool MiseresAutorisees = false;
    bool PetitesAutorisees = true;
    bool IApeutPrendre = true;
    bool SpectAuto = true;
    bool SpectChat = true;
    bool tempo = false;
    std::uint8_t Tcontrat = 5;       // time limits, seconds
    std::uint8_t Tecart = 10;
    std::uint8_t Tappel = 2;
    std::uint8_t Tcarte = 2;
    std::uint8_t Tfin = 5;
    bool FFT = false;
    bool tableFFT = false;
    bool HorsClassement = false;
    Arr<bool, 0, 4> connected;
    Arr<std::uint8_t, 1, 4> NumSock{{255, 255, 255, 255}};
    Arr<QString, 1, 4> Ver;
    Arr<std::uint8_t, 1, 4> Versions;
    Arr<char, 0, 4> Sexe;            // 'M', 'F', 'N' or 0
    Arr<bool, 0, 4> EstPret;
    QString port;
    bool appeldameok = false;
    bool accepteMessageries = true;
    bool sauvegardeDonnePossible = false;
    bool revoirPlisMainsPossible = false;
    QString urlResultats;
    bool espaceCompet = false;
    bool iaServeur = false;
    bool chargeDonnePossible = false;
};

struct Tspectateur {
    std::uint8_t NumSock = 255;
    bool connected = false;
    bool ok = false;     // present at the start of the deal under way
    QString pseudo;
    QString intID;
    QString IP;
};

// Ordering of game steps.
extern std::uint8_t LastData;     // sequence number of the last applied game-step line
extern std::uint8_t NumeroPartie; // deal number carried in game-step lines, 1..250
extern bool IsReady;
extern std::uint16_t NumBuff;   // early steps waiting in the queue
extern bool TempREady;
extern TEtatReseau EtatReseau;

// Imposed contracts and call.
constexpr std::uint8_t AucunContratImpose = 255;
constexpr std::uint8_t ContratsParPlace = 253;   // ContratsObligatoires apply
constexpr std::uint8_t ContratServeurTournoi = 254;
extern std::uint8_t ContratObligatoire;
extern TcontratsImposes ContratsObligatoires;
extern std::uint8_t AppelObligatoire;            // 255 none, else the imposed called suit

// Spectators.
extern Arr<Tspectateur, 1, 10> spectateurs;
extern QString PHPspectateurs;

// Tables.
extern table MaTable;              // the table this program hosts or sits at
extern table LastTable;            // MaTable at the start of the previous network deal

// The name the table shows at a seat (1..5) of MaTable: the host's at seat 1, but at a server's
// table (tournament, live) the player the server seats there.
QString NomALaPlace(int seat);

// Puts every variable above back to its start value (part of Ureseau::reset).
void resetTable();

} // namespace Ureseau

namespace Ulive {

// The deal a live server imposes: the deal, then the taker, the contract and the called card.
struct Tdonne2 {
    Tdonne donne;
    std::uint8_t preneur = 0;
    std::uint8_t contrat = 0;
    std::uint8_t appele = 0;
};
extern Tdonne2 liveDonne;

} // namespace Ulive
