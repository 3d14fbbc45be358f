#pragma once
// The lobby chat: a small IRC client on one TCP connection (nickname, channel with its key,
// keep-alive), the list of present users with their nickname scheme, the messages, the private
// invitations and beeps that copies of the program exchange, the friends and ignore lists and
// the censorship word list. Headless: the lobby window shows what it is told through the hooks
// at the end.

#include "game/Types.h"
#include "base/UinternetAmis.h"
#include "base/UinternetCensure.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace Uinternet {

// ---- Nicknames ----------------------------------------------------------------------------------

extern const QByteArray prefixe, prefixeHelper, prefixeprof;   // "[VL]", "[H]", "[P]"
extern QByteArray nickname;        // the user's whole chat nickname
extern QByteArray Shortnickname;   // his pseudo in the chat's form
extern QString serveur;            // the chat server of the next connection

// A nickname or a names-list entry back to a pseudo: "@"/"+", then "[VL]", "[H]", "[P]" off, "^XX"
// decoded.
QByteArray without(const QByteArray &nick);
// The nickname of the next connection, from the pseudo and the roles.
void setNickname();

// ---- Present users ------------------------------------------------------------------------------

struct Tliste_joueur {
    QByteArray pseudo;   // decoded, 8-bit
    bool op = false, voice = false, ignore = false, amis = false, helper = false, prof = false;
};
constexpr int MaxJoueursChat = 251;
extern Arr<Tliste_joueur, 0, MaxJoueursChat - 1> listejoueurs;
extern int nbjoueurs;

// Row kinds of the players list.
enum GenreRang : std::uint8_t {
    RangOp = 1, RangVoice = 2, RangAutre = 3, RangIgnore = 4, RangMoi = 5, RangAmi = 6, RangHelper = 7,
    RangProf = 8
};
struct TRangJoueur {
    QString nom;
    std::uint8_t genre = RangAutre;
};
extern QList<TRangJoueur> Corresp_joueurs;   // the rows, in order, with their kind

void JoueurJoint(const QByteArray &nom);
void JoueurPart(const QByteArray &nom);
void ListeCanal(const QByteArray &corps);
void Traite_mode(const QByteArray &mode, const QByteArray &cible);
void Renomme(const QByteArray &ancien, const QByteArray &nouveau);
// Recomputes the flags and the rows, then the window redraws its list.
void drawListeChat();
// The nickname a private message to a listed user goes to (callers pass chg of the pseudo).
QByteArray getPseudoLong(const QByteArray &nom);
// Index of the user with exactly this pseudo, -1 when absent.
int IndexJoueur(const QByteArray &pseudo);

// ---- Friends and ignored players ------------------------------------------------------------------

constexpr int MaxIgnoreTemporaire = 250;
extern Arr<QString, 1, MaxIgnoreTemporaire> listeIgnore;   // ignored until the program ends (NbIgnore)

// The friends' and permanent ignore lists' lookups and additions are in base/UinternetAmis.h.
bool InIgnore(const QString &pseudo);
// Removes slot i (1-based) of a list, the following ones moving down.
void EnleveDeListe(Arr<Tnom, 1, 255> &liste, int i);
// "Ignorer" / "Lire" of the players list's menu; false when the user is an operator (nothing done).
bool IgnoreTemporaire(const QString &nom, bool ignorer);

// ---- Censorship ---------------------------------------------------------------------------------

// Downloads the list from the site; an unfinished download leaves the last list in place.
void charge_la_censure();

// ---- Messages -----------------------------------------------------------------------------------

extern const QColor IRCcouleurs[16];
extern const char *const MesCouleurs[7];
extern const std::uint8_t MesCouleursIndices[8];
extern bool nomoremaj;        // every later message of the user is lower-cased
extern QString pseudobeep;    // the sender of the last beep
extern bool beepe;            // a beep box is open

// The treatment of a typed message before it leaves (blank in front, replacements, repeats,
// censorship, shouting).
QString norepeat(const QString &s);
QString majadonf(const QString &s);
QString PrepareMessage(const QString &texte);
// The colour of a notice kind; invalid for kind 115 (nothing shown).
QColor CouleurGenre(int genre);

void Qqnparle(int genre, const QString &qui, const QString &texte, const QByteArray &nickBrut = {});
// An invitation text (tag included); false when it is refused (not from the pseudo it names).
bool RecoitInvitation(const QString &texte, bool tournoi, const QByteArray &expediteur);

// ---- The connection -----------------------------------------------------------------------------

// The chat's port (6667), or the one of VELMORIN_IRC ("host:port", which also names the server:
// tests and local servers).
quint16 PortChat();
void ConnectButtonClick();
void DisconnectButtonClick();
bool ChatConnecte();          // registered and able to send
// One command line: CR, LF and NUL are taken out, CR LF added.
void SendServer(const QByteArray &ligne);
// A received chunk: split at LF (a CR before it dropped), a line over 1,023 bytes dropped.
void Recoit(const QByteArray &octets);
// One line without its end.
void AnswerHandle(const QByteArray &ligne);

// What the user does in the lobby's chat.
void EnvoieMessage(const QString &texte);         // the send button
void Beeper(const QString &nom);                  // "&Beeper" on a row
void Inviter(const QString &nom);                 // "I&nviter à ma table" on a row
bool PeutInviter(const QString &nom);             // that item is enabled
// An invitation window's answers (chat nickname of the inviter).
void EnvoieReponseInvitation(const QByteArray &pseudoIRC, const QString &texte);

// ---- Hooks to the lobby window ------------------------------------------------------------------

struct TChatFenetre {
    std::function<void(int genre, const QString &qui, const QString &quoi)> TellState;
    std::function<void()> Efface;                     // the chat area cleared
    std::function<void()> ListeJoueurs;               // the rows changed
    std::function<void()> ListeVide;                  // the list box emptied (connection closed)
    std::function<void(int etat)> Etat;               // 0 closed, 1 connecting, 2 connected
    std::function<void(const QString &)> Titre;       // the lobby's caption (topic)
    // Invitation received that opens a window; the lobby's state.
    std::function<void(const QString &pseudo, const QString &ip, const QString &port, const QByteArray &pseudoIRC,
                       bool tournoi, const QString &texte)> Invitation;
    std::function<bool()> PeutRejoindre;              // the lobby's "&Rejoindre" is enabled
    std::function<void(const QString &pseudo)> ChoisitTable;   // refresh and select the inviter's table
    std::function<void()> RafraichitTables;           // the tables list refreshed (tournament)
    std::function<void()> BeepBox;                    // message 0x440
    std::function<bool()> CreerDesactive;             // the lobby's create button is disabled
    std::function<bool()> EnJeu;                      // connecting is refused (competition table)
};
extern TChatFenetre ChatFenetre;

void resetChat();

} // namespace Uinternet
