#pragma once
// The table protocol's words: the framing of a line, the field reader with its quirks, the value
// encodings, and one builder and one parser for every message type. Every line this program
// writes is made here, and every line it reads is taken apart here; the dispatcher (Ureseau.h)
// only decides what a message does. Headless: QtCore only.
//
// A line is the type byte, the body and 0xFE. Fields are separated by 0xFD; 0xFF also ends a
// field. No line holds a zero byte: small numbers that could be 0 travel as value + 1.

#include "game/UextensionsCoups.h"
#include "game/Types.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace Ureseau {

constexpr char Sep = char(0xFD);       // between fields
constexpr char Fin = char(0xFE);       // end of the line
constexpr char FinChamp = char(0xFF);  // also ends a field (inner separator of web records)

// The message types. Stored and sent as they are.
enum TypeMsg : std::uint8_t {
    MsgDemandeEntree = 0x01,
    MsgReponseEntree = 0x02,
    MsgKick = 0x03,
    MsgPing = 0x06,
    MsgPong = 0x07,
    MsgInfosTable = 0x08,
    MsgNouvelleDonne = 0x09,
    MsgContrat = 0x0A,
    MsgCarte = 0x0B,
    MsgChien = 0x0C,
    MsgDepart = 0x10,
    MsgPret = 0x11,
    MsgNouvellePartie = 0x12,
    MsgInfosTableSonde = 0x14,
    MsgBeep = 0x15,
    MsgChat = 0x16,
    MsgPrierDeJouer = 0x17,
    MsgVoix = 0x18,
    MsgAppel = 0x19,
    MsgDemandePartie = 0x1A,
    MsgInvitationJoueur = 0x1B,
    MsgDemandeSpectateurs = 'A',
    MsgListeSpectateurs = 'B',
    MsgMessageURL = 'C',
    MsgPlacementJoueurs = 'D',
    MsgPlacementChoisi = 'E',
    MsgScoreDefi = 'F',
    MsgReprisePartie = 'G',
    MsgDemandeIA = 'Z',
    MsgEntreeTournoiServeur = '[',
    MsgConnecteServeur = '\\',
    MsgReponseIA = ']',
    MsgMessageTournoi = '^',
    MsgDemandeInscriptionTournoi = 'd',
    MsgInscriptionTournoi = 'e',
    MsgRotation = 'f',
    MsgEntreeTournoi = 'g',
    MsgDescTournoi = 'h',
    MsgRefusTournoi = 'i',
    MsgMessageLive = 'z',
    MsgEntreeLive = '{',
    MsgDonneLive = '|',
    MsgPliLive = '}',
    MsgScoreDonneLive = '~',
    MsgScoreLive = 0x7F,
};
// The messages of the deal under way, held back from seats not in it (DataParties).
constexpr bool DansDataParties(std::uint8_t type)
{
    return type == 0x0A || type == 0x0B || type == 0x0C || type == 0x0D || type == 0x10 || type == 0x12
           || type == 0x19;
}

// ---- Reading -------------------------------------------------------------------------------------

// The field reader of a message body (the bytes after the type). The position starts at 1 on the
// body's first byte. A field runs to 0xFD, 0xFE or 0xFF; the reader then steps over the
// separator only when it is not the body's last byte, so a field ending at the last byte, or a
// trailing separator, leaves every later read empty. Reads past the end are empty.
class TLecteur {
public:
    explicit TLecteur(QByteArray corps = {}) : m_corps(std::move(corps)) {}
    QByteArray nextChamp();
    // The next field's first byte, when the field holds one.
    std::optional<std::uint8_t> octet();
    // The next field as a decimal number, or the default.
    int decimal(int defaut);
    void recommence(int position = 1) { m_pos = position; }
    int position() const { return m_pos; }
    const QByteArray &corps() const { return m_corps; }
private:
    QByteArray m_corps;
    int m_pos = 1;
};

// ---- Value encodings -----------------------------------------------------------------------------

// A text field: the 8-bit code page, with 00, FD, FE and FF replaced so that it cannot end or
// split the line ("_" in names and comments, a blank in chat).
QByteArray Texte(const QString &texte, char remplace = '_');
QString DeTexte(const QByteArray &champ);
// An installation id: opaque bytes, kept byte for byte (Latin-1) in a QString.
QByteArray Id(const QString &id);
QString DeId(const QByteArray &champ);
// "o"/"n" and "t"/"f".
inline char ON(bool b) { return b ? 'o' : 'n'; }
inline char TF(bool b) { return b ? 't' : 'f'; }
// A card list: one byte per card, ascending, no separator.
QByteArray ListeCartes(const TEnsCartes &cartes);
// A sex letter as sent: "M" or "F", anything else "N".
char Sexe(char c);

// Joins a type and its fields, FD between the fields, FE at the end.
QByteArray Ligne(std::uint8_t type, const QList<QByteArray> &champs);

// ---- Messages --------------------------------------------------------------------------------------
// For each type: the record of its fields, Ligne<Name>(record) that writes the whole line (type
// to 0xFE) and Lit<Name>(line) that reads it back (type byte first, 0xFE present or not). A
// parser answers nullopt for a line of another type, or when a field that must hold a byte value
// (a seat, code, card or kind byte) is empty: such a message is ignored.

// 0x01: join request.
struct TDemandeEntree {
    std::uint8_t genre = 1;      // 1 player, 2 spectator, 3 table information only
    QString pseudo;
    QString id;                  // installation id
    QString version;
    QString ip;
    QString motDePasse;
    QString authentifie = QStringLiteral("0"); // "1" logged in
    QString protocole = QStringLiteral("35");
    char sexe = 'N';
    bool operator==(const TDemandeEntree &) const = default;
};
QByteArray LigneDemandeEntree(const TDemandeEntree &d);
std::optional<TDemandeEntree> LitDemandeEntree(const QByteArray &ligne);

// 0x02: join reply. Code 2 carries the seat byte (10 for a spectator) and the table-info
// payload; code 16 a reason after the code byte and an address in field 2.
namespace CodeEntree {
constexpr std::uint8_t Pleine = 1, Accepte = 2, DejaPresent = 10, SpectateursPleins = 11, PasDeSpectateurs = 12,
                       VersionIncompatible = 13, MotDePasseRequis = 14, MauvaisMotDePasse = 15, Refuse = 16,
                       AuthentificationRequise = 17;
}
struct TReponseEntree {
    std::uint8_t code = 0;
    std::uint8_t place = 0;      // code 2
    QByteArray infos;            // code 2: the payload, raw
    QString motif;               // code 16
    QString url;                 // code 16
    bool operator==(const TReponseEntree &) const = default;
};
QByteArray LigneReponseEntree(const TReponseEntree &r);
std::optional<TReponseEntree> LitReponseEntree(const QByteArray &ligne);

// 0x03: kick; the body is always 0x12 0x13.
QByteArray LigneKick();

// 0x06 and 0x07: ping and its answer.
struct TPing {
    std::uint8_t cible = 0;
    std::uint16_t id = 0;
    bool operator==(const TPing &) const = default;
};
QByteArray LignePing(const TPing &p);
std::optional<TPing> LitPing(const QByteArray &ligne);
QByteArray LignePong(std::uint16_t id);
std::optional<std::uint16_t> LitPong(const QByteArray &ligne);

// 0x08 and 0x14: the table-info payload right after the type (UreseauInfosTable.h reads it).
QByteArray LigneInfosTable(const QByteArray &infos, bool sonde = false);

// The sequence byte and the deal number that open every game step.
struct TEtape {
    std::uint8_t sequence = 0;
    std::uint8_t donne = 0;
    bool operator==(const TEtape &) const = default;
};

// 0x09: a new deal; 'G' opens with the same fields (no imposed call).
struct TNouvelleDonne {
    TEtape etape{1, 0};
    std::uint8_t donneur = 0;
    bool compte = true;
    QList<QByteArray> mains;     // seat 1 first, plain or scrambled card lists
    QByteArray chien;
    QByteArray contratImpose;    // servers: empty or 200 none, "-" then a digit per seat, or a digit
    QByteArray appelImpose;      // servers: empty or 200 none, or a digit
    bool operator==(const TNouvelleDonne &) const = default;
};
QByteArray LigneNouvelleDonne(const TNouvelleDonne &d);
// `nombre` hands are read.
std::optional<TNouvelleDonne> LitNouvelleDonne(const QByteArray &ligne, int nombre);

// 0x0A: a bid.
struct TContrat {
    TEtape etape;
    std::uint8_t contrat = 0;
    QByteArray chelem;           // "2" a slam, "1" none; empty for computer seats
    QByteArray chien;            // servers: the dealt dog, scrambled
    bool operator==(const TContrat &) const = default;
};
QByteArray LigneContrat(const TContrat &c);
std::optional<TContrat> LitContrat(const QByteArray &ligne);

// 0x19: the call (suit 0..3 in the low bits, bit 7 for a queen).
struct TAppel {
    TEtape etape;
    std::uint8_t appel = 0;
    bool operator==(const TAppel &) const = default;
};
QByteArray LigneAppel(const TAppel &a);
std::optional<TAppel> LitAppel(const QByteArray &ligne);

// 0x0C: the discard.
struct TChien {
    TEtape etape;
    QByteArray cartes;
    QByteArray chelem;           // as in the bid; the person's discard only
    bool operator==(const TChien &) const = default;
};
QByteArray LigneChien(const TChien &c);
std::optional<TChien> LitChien(const QByteArray &ligne);

// 0x0B: a card. At the first trick the declarations: five "0"/"1" (misere de tete, misere
// d'atout, simple, double, triple handful) and the handful's cards; "A" marks an automatic card,
// "B" a computer's. At trick 18 servers add the hands, the dog and the discard, scrambled.
struct TCarteMsg {
    TEtape etape;
    std::uint8_t carte = 0;
    bool avecDeclarations = false;
    QByteArray declarations;
    QByteArray marque;
    QList<QByteArray> fin;       // servers, read by the dispatcher when it needs them
    bool operator==(const TCarteMsg &) const = default;
};
QByteArray LigneCarte(const TCarteMsg &c);
std::optional<TCarteMsg> LitCarte(const QByteArray &ligne);

// The card's declarations field: five flags "0"/"1" (misere de tete, misere d'atout, simple,
// double, triple handful), then the handful's cards.
using Uextensions::TDeclarations;
QByteArray ChampDeclarations(const TDeclarations &d);
// Nothing when the field is too short to hold the five flags.
std::optional<TDeclarations> LitDeclarations(const QByteArray &champ);
// What is wrong with the field as written, or nullptr when it is well formed: none after the first
// trick; at the first trick none, or the five flags with one handful flag at most, then the
// handful's cards, one byte each in ascending order, given exactly when a handful is declared.
// A line whose field is not is refused whole, before the rules judge what it declares: every
// program must read the same declarations from it.
const char *DeclarationsMalFormees(const QByteArray &champ, bool premierPli);

// 0x10: a player left (seat + 16 when kicked) and the name now shown for the seat.
struct TDepart {
    std::uint8_t place = 0;
    bool kicke = false;
    QString nom;
    bool operator==(const TDepart &) const = default;
};
QByteArray LigneDepart(const TDepart &d);
std::optional<TDepart> LitDepart(const QByteArray &ligne);

// 0x11: ready for the next deal; 0x12: the host starts a new game.
QByteArray LignePret(std::uint8_t place);
std::optional<std::uint8_t> LitPret(const QByteArray &ligne);
QByteArray LigneNouvellePartie();

// 0x15: a beep for one seat.
QByteArray LigneBeep(std::uint8_t cible);
std::optional<std::uint8_t> LitBeep(const QByteArray &ligne);

// 0x16: a chat line. Kind 1 a player, 2 a spectator, +8 a notice; the seat travels + 1.
struct TChat {
    std::uint8_t genre = 1;
    std::uint8_t place = 0;      // the sender's seat (0 none)
    QString nom;
    QString texte;
    bool operator==(const TChat &) const = default;
};
QByteArray LigneChat(const TChat &c);
std::optional<TChat> LitChat(const QByteArray &ligne);

// 0x17: a nudge, 1 "Prier de jouer" or 2 "Bisous".
struct TPrierDeJouer {
    std::uint8_t cible = 0;
    std::uint8_t source = 0;
    std::uint8_t genre = 1;
    bool operator==(const TPrierDeJouer &) const = default;
};
QByteArray LignePrierDeJouer(const TPrierDeJouer &p);
std::optional<TPrierDeJouer> LitPrierDeJouer(const QByteArray &ligne);

// 0x18: a greeting sound. The seat counts only when field 3 is not empty (the program's own
// senders leave it empty).
struct TVoix {
    std::uint8_t son = 0;
    std::uint8_t place = 0;
    bool avecPlace = false;
    bool operator==(const TVoix &) const = default;
};
QByteArray LigneVoix(const TVoix &v);
std::optional<TVoix> LitVoix(const QByteArray &ligne);

// 0x1A: a guest asks the host to play a saved deal.
struct TDemandePartie {
    std::uint8_t nombre = 4;
    std::uint8_t encourp = 0;    // as stored in the deal file (the sender maps 0 to nombre)
    QByteArray chien;
    QList<QByteArray> mains;
    bool operator==(const TDemandePartie &) const = default;
};
QByteArray LigneDemandePartie(const TDemandePartie &d);
std::optional<TDemandePartie> LitDemandePartie(const QByteArray &ligne);

// 0x1B: the host invites a spectator to sit.
struct TInvitation {
    QString nom;
    QString ip;
    QString port;
    bool operator==(const TInvitation &) const = default;
};
QByteArray LigneInvitation(const TInvitation &i);
std::optional<TInvitation> LitInvitation(const QByteArray &ligne);

// 'A': the spectator list asked (32 for a spectator, plus the seat); 'B': the names.
QByteArray LigneDemandeSpectateurs(std::uint8_t octet);
QByteArray LigneListeSpectateurs(const QList<QString> &noms);
// At most ten names; an empty one ends the list.
std::optional<QList<QString>> LitListeSpectateurs(const QByteArray &ligne);

// 'C': a text with an address; '^', 'i', 'z': a text.
struct TMessageURL {
    QString texte;
    QString url;
    bool operator==(const TMessageURL &) const = default;
};
QByteArray LigneMessageURL(const TMessageURL &m);
std::optional<TMessageURL> LitMessageURL(const QByteArray &ligne);
QByteArray LigneTexte(std::uint8_t type, const QString &texte);
std::optional<QString> LitTexte(const QByteArray &ligne, std::uint8_t type);

// 'D': the seating of a team match; 'E': the answer.
struct TPlacementJoueurs {
    int rotation = 1;
    QString score;
    std::array<QString, 4> defenseurs;
    std::array<QString, 4> attaquants;
    bool operator==(const TPlacementJoueurs &) const = default;
};
QByteArray LignePlacementJoueurs(const TPlacementJoueurs &p);
std::optional<TPlacementJoueurs> LitPlacementJoueurs(const QByteArray &ligne);
struct TPlacementChoisi {
    QString attaquant, ouest, nord, est;
    bool operator==(const TPlacementChoisi &) const = default;
};
QByteArray LignePlacementChoisi(const TPlacementChoisi &p);
std::optional<TPlacementChoisi> LitPlacementChoisi(const QByteArray &ligne);

// 'F': the score of a team match; at most 64 deals are kept.
constexpr int MaxDonnesDefi = 64;
struct TScoreDefi {
    QString equipe1, equipe2;
    int nbDonnes = 0, nbDonnesMax = 0, score1 = 0, score2 = 0;
    struct Donne {
        int scores1 = 0, scores2 = 0, pm1 = 0, pm2 = 0;
        bool operator==(const Donne &) const = default;
    };
    QList<Donne> donnes;
    bool operator==(const TScoreDefi &) const = default;
};
QByteArray LigneScoreDefi(const TScoreDefi &s);
std::optional<TScoreDefi> LitScoreDefi(const QByteArray &ligne);

// 'G': a deal taken up in the middle (the fields of the new deal, then the deal so far, read by
// UreseauReprise.h). `suite` holds the rest of the body, raw.
struct TReprisePartie {
    TNouvelleDonne entete;
    QByteArray suite;
    bool operator==(const TReprisePartie &) const = default;
};
QByteArray LigneReprisePartie(const TReprisePartie &r);
std::optional<TReprisePartie> LitReprisePartie(const QByteArray &ligne, int nombre);

// The connect messages to servers: '[' (tournament server), 'g' (tournament, name after 0x01),
// 'd' (registration, the same form), '{' (live: 0x01 in a field of its own).
struct TEntreeServeur {
    QString nom;
    QString ip;
    QString id;
    QString version;
    char sexe = 'N';
    bool operator==(const TEntreeServeur &) const = default;
};
QByteArray LigneEntreeServeur(std::uint8_t type, const TEntreeServeur &e);
std::optional<TEntreeServeur> LitEntreeServeur(const QByteArray &ligne, std::uint8_t type);

// Bodyless messages: 'Z', '\', 'f' (and 0x12 above).
QByteArray LigneSansCorps(std::uint8_t type);

// ']': the answer to 'Z', a whole move line after the ']'.
QByteArray LigneReponseIA(const QByteArray &coup);
std::optional<QByteArray> LitReponseIA(const QByteArray &ligne);

// 'e': the registration result, code 1..3 and a text.
struct TInscription {
    std::uint8_t code = 0;
    QString texte;
    bool operator==(const TInscription &) const = default;
};
QByteArray LigneInscription(const TInscription &i);
std::optional<TInscription> LitInscription(const QByteArray &ligne);

// 'h': the tournament description, nine texts.
using TDescTournoi = std::array<QString, 9>;
QByteArray LigneDescTournoi(const TDescTournoi &d);
std::optional<TDescTournoi> LitDescTournoi(const QByteArray &ligne);

// '|': a live server's deal.
struct TDonneLive {
    std::uint8_t id = 0, nombre = 4, donneur = 0, preneur = 0, appele = 0, contrat = 0; // appele as sent, card + 1
    QByteArray chien;
    QList<QByteArray> mains;
    int temps = 0;
    bool operator==(const TDonneLive &) const = default;
};
QByteArray LigneDonneLive(const TDonneLive &d);
std::optional<TDonneLive> LitDonneLive(const QByteArray &ligne);

// '}': a finished trick to the live server; '~': this program's score of the deal.
struct TPliLive {
    std::uint8_t id = 0;
    QByteArray cartes;           // in play order from the leader
    int entame = 0;
    bool operator==(const TPliLive &) const = default;
};
QByteArray LignePliLive(const TPliLive &p);
std::optional<TPliLive> LitPliLive(const QByteArray &ligne);
struct TScoreDonneLive {
    std::uint8_t id = 0;
    int score = 0;
    bool operator==(const TScoreDonneLive &) const = default;
};
QByteArray LigneScoreDonneLive(const TScoreDonneLive &s);
std::optional<TScoreDonneLive> LitScoreDonneLive(const QByteArray &ligne);

// 0x7F: the live-score records right after the type (UliveScore.h reads them).
QByteArray LigneScoreLive(const QByteArray &enregistrements);

// ---- Logging -----------------------------------------------------------------------------------------

// A line as a debug line may show it: the join request's password and the table-info payload's
// password field become "***" (the log's own masking covers "hashpass=" and "Password=").
QByteArray LigneMasquee(const QByteArray &ligne);

} // namespace Ureseau
