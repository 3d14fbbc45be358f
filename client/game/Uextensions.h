#pragma once
// The game model's unit: the current deal and its waiting state, the card functions, the debug
// log, the small files of the program and the shared helpers.

#include "game/Types.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <cstdint>

namespace Uextensions {

// ---- Card vocabulary -------------------------------------------------------------------------

inline const QString Scouleur[5] = {QStringLiteral("Coeur"), QStringLiteral("Pique"),
                                    QStringLiteral("Carreau"), QStringLiteral("Trèfle"),
                                    QStringLiteral("Atout")};
inline const QString Scontrat[5] = {QStringLiteral("Passe"), QStringLiteral("Petite"),
                                    QStringLiteral("Garde"), QStringLiteral("Garde Sans"),
                                    QStringLiteral("Garde Contre")};
// The oudlers.
constexpr TEnsCartes bouts = [] {
    TEnsCartes s;
    s.add(Petit);
    s.add(VingtEtUn);
    s.add(Excuse);
    return s;
}();
// Handful sizes per player count: simple, double, triple.
constexpr Arr<Arr<std::uint8_t, 1, 3>, 3, 5> NbPoignees = [] {
    Arr<Arr<std::uint8_t, 1, 3>, 3, 5> t;
    t[3] = {{13, 15, 18}};
    t[4] = {{10, 13, 15}};
    t[5] = {{8, 10, 13}};
    return t;
}();

// Client suit of a card: 0..3, and 4 for every card above 56.
std::uint8_t CouleurDe(int carte);
// Card value in points with halves (oudler and roi 4.5, dame 3.5, cavalier 2.5, valet 1.5, else 0.5).
double nbpoints(int carte);
// Cards per hand and dog size for the current player count.
std::uint8_t NbCartJeu();
std::uint8_t NbCartChien();
// Size of the handful announced by the seat encour; 0 when none.
std::uint8_t NbCartPoignee();
// Rebuilds jou[seat].cartes, the hand in display order, from jou[seat].jeu.
void InitCartes(int seat);
void SwapByte(std::uint8_t &a, std::uint8_t &b);
void SwapBool(bool &a, bool &b);
// "true" or "false", the preferences file's form.
QString BoolToStr(bool value);

// ---- The current deal ------------------------------------------------------------------------

extern std::uint8_t encourp;        // the dealer
extern std::uint8_t encour;         // the seat whose turn it is
extern std::uint8_t NumTour;        // position of the seat to act in the bidding turn or trick
extern std::uint8_t Cmax;           // highest bid so far; after the bidding, the contract
extern std::uint8_t Cmeneur;        // seat of the highest bid, then the taker; 0 before any bid
extern std::uint8_t entameprec;     // the seat that led the previous trick
extern Arr<Tcarte, 1, 5> pli;       // the current trick in play order from the leader
extern Arr<Tcarte, 1, 5> prec;      // the previous trick
extern std::uint8_t NbCartesEnMain; // cards in the person's displayed hand
extern Tdonne DonneEnCours;         // the deal as dealt
extern bool DoitDistribuer;         // true: deal at random next; false: replay DonneEnCours
extern bool CompteLaPartie;         // the deal counts for the recorded scores
extern bool PartieEnCours;          // a game is in progress
extern bool DejaVuChien;            // the dog of this deal has been shown once
extern std::uint8_t AttenteDe;      // what the deal waits for: 0 no deal, 255 nothing
extern std::uint8_t LastAttenteDe;
extern bool Temporiser;             // the table has time limits
extern std::uint8_t TempoToDo;
extern QByteArray chiendebcrypte;   // scrambled copy of the dog as dealt
extern QByteArray chiencrypte;      // scrambled copy of the discard

// Display order of the suits in the person's hand (preferences): slot j shows suit ordrecoul[j],
// in descending order when ordreinv[j].
extern Arr<std::uint8_t, 1, 5> ordrecoul;
extern Arr<bool, 1, 5> ordreinv;
extern Arr<Tnom, 2, 5> NomsBots;    // names of the computer seats

// Online roles and switches set by the login and the server list.
extern bool espaceCompetition;
extern bool IsHelper;
extern bool IsProfFFT;
extern bool CensureGlobal;
extern bool CensureTable;
extern bool canInvite;

// ---- Debug log -------------------------------------------------------------------------------

// Creates or empties debug.txt in the per-user data folder (program start-up).
void VideDebug();
// One line of the log: a dash, the minute, a colon, the second (no leading zeros), a blank, the text.
QString LigneDebug(const QTime &t, const QString &texte);
// Appends "-M:S text" to debug.txt when the file exists. Safe from any thread; errors are dropped.
void AddDebug(const QString &texte);
// The program's test for an existing, readable file; logs "FileExists : Pb IO <name>" when not.
bool FileExists(const QString &name);

// ---- Hand scrambling -------------------------------------------------------------------------
// For card lists and the protocol fields that carry them only: bytes 128..250 lose their high
// bit, so free text (names, chat) must never pass through here.

QByteArray EncrypteBis(const QByteArray &champ);
QByteArray Encrypte(const QByteArray &texte);
QByteArray Decrypte(const QByteArray &texte);
// Text form of a card set (one byte per card, ascending) and back; bytes that are not cards are dropped.
QByteArray TexteDe(const TEnsCartes &s);
TEnsCartes EnsembleDe(const QByteArray &texte);
void CrypteJeux();
void DecrypteJeux();
void crypteChienDeb();
void DecrypteChienDeb();

// ---- Random numbers --------------------------------------------------------------------------

// 0..n-1 from the program's generator (n > 0).
int Random(int n);
// Restarts the generator from a seed (tests, replays).
void RandSeed(std::uint32_t seed);

// The per-user data folder (Umain::appdatapath), fixed on first use when start-up has not.
QString appdata();

// ---- Text helpers ----------------------------------------------------------------------------

// Conversions between text and the 8-bit code page of files and protocol lines (Windows-1252).
QByteArray EnAnsi(const QString &s);
QString DeAnsi(const QByteArray &a);

// Puts every variable of the unit back to its start value and closes the debug log.
void reset();

} // namespace Uextensions
