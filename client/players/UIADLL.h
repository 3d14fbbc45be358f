#pragma once
// The engine binding: the only code that calls the engine library. It checks the library file's
// digest before loading it, converts cards between the program's numbering and the engine's,
// asks the library (or, when it cannot be used, the online engine service) and checks every
// answer before the deal uses it; a bad or missing answer falls to the program's own players.
// Every call into the library runs under a guard: a C++ exception it lets out turns the question
// to the online service (a bid or a discard for that question, a card question for good). A crash
// inside the library (a bad memory access, an abort) is no exception and cannot be caught.

#include "game/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace UIADLL {

// ---- Card numbering ----------------------------------------------------------------------------
// Engine code: 0 the Excuse, 1..21 the trumps, 22..35 spades, 36..49 hearts, 50..63 clubs,
// 64..77 diamonds (ace .. roi in each), 99 no card; 100 and 200 are handful answers.

constexpr int AucuneCarte = 99;
// Program card 1..78 to engine code; 99 for anything else.
int cartevl2zq(int carte);
// Engine code to program card; codes above 98 unchanged; 0 for a code that is no card.
int cartezq2vl(int code);

// ---- The library -------------------------------------------------------------------------------

using TprocCarte = int (*)(int, int, int, const int *, int, const int *, const int *, const int *, int, int,
                           const int *, int, int, int);
using TprocEcart = int (*)(const int *, const int *, int);
using TprocEnchere = int (*)(const int *, int, int);

extern QString nomFichierDLL;     // file name in the program folder
// The digest of the engine library built alongside the program (lower-case hexadecimal).
extern QString md5parDefaut;
extern QString md5officiel;       // expected digest; md5parDefaut unless the preferences or an update say otherwise
extern QString md5bdd;            // digest the server announced for the current engine; may be empty
extern std::int32_t idofficiel;   // version id of the installed engine
extern void *HandleDLL;           // the loaded library, null when none
extern TprocCarte procCarte;
extern TprocEcart procEcart;
extern TprocEnchere procEnchere;
extern QString envoyerBugIA;      // a pending automatic report of an engine fault

// The library file exists and its digest is md5bdd or md5officiel.
bool verifieDLL();
// The engine can answer: the library is loaded, or the online service answers. The library file's
// digest and exports are checked from its bytes, and the system's loader asked whether it would
// load it (every library it needs found), before it is loaded; garder: load it to serve (else the
// check alone answers, and nothing of the library runs).
bool chargerDLL(bool garder);

// The engine's answers for a seat; only asked after chargerDLL answered true.
// The bid 0..4 over the best bid so far.
std::uint8_t EnchereDLL(std::uint8_t seat, std::uint8_t cmax, std::uint8_t minimum);
// Leaves the discard in Uia::chien, out of the taker's hand.
void EcartDLL(std::uint8_t seat);
// One card (question 0) or handful (question 1) question: a program card, or 99, 100, 200.
int AppelCarteDLL(std::uint8_t seat, int question, int index);
// The seat's card, checked; 255 at live and tournament tables when the engine's card is refused;
// 0 when the game was stopped because the obligatory engine failed.
Tcarte JeuDLL(std::uint8_t seat);
// Sets the seat's handful flags and cards.
void PoigneeDLL(std::uint8_t seat);
// Online answers: a discard (codes each followed by ";") and a handful.
void qksplittochien(const QByteArray &reponse);
void qksplittopoignee(std::uint8_t seat, const QByteArray &reponse);
// The engine log string of the current deal, for the fault report.
QString debugia();

// ---- Engine update -------------------------------------------------------------------------------
// The server says which engine is current; a newer or repaired one is downloaded as a ZIP archive
// over verified TLS, its one expected file taken out, checked against the announced digest, its
// exports read from its bytes and the loader asked whether it would load it (nothing of it runs)
// before it is written, beside the old one
// then renamed over it, in the per-user data folder. Only then do the engine settings change.

extern QString id, nom, date;     // the current engine as the server announced it
// Where the library is looked for, in this order: the per-user data folder (updates), then the
// program folder.
QStringList dossiersDLL();
// Starts the version request, unless one is under way.
void test_zqia();
// The version line ("o,id,name,date,digest,..."): compares and offers the download.
void lanceMajIAZQ(const QByteArray &ligne);
// Checks and installs a downloaded archive; true when installed. Refused: a French message that
// says why, and nothing changed on disk or in the settings.
bool stockeiazq(const QByteArray &archive);
// The bytes of the one entry named nom in a ZIP archive held in memory; false with the reason
// in French when the archive is unreadable, holds a path that leaves its folder, or lacks nom.
bool ShellUnzip(const QByteArray &archive, const QString &nom, QByteArray &contenu, QString &raison);
// A file name the server may announce: a plain name, no folder.
bool NomAcceptable(const QString &nom);
bool versionEnCours();
// Opens an http(s) page in the browser; set by the main window.
extern std::function<void(const QString &adresse)> OuvrePage;

// ---- Developer commands: the engine test and the deal builder ---------------------------------

// A card's name in the engine test's log ("10 Coeur", "R Pique", "21 Atout", "Excuse").
QString cartetostr(Tcarte carte);
// Plays four-player deals with every seat answered by the engine until `donnes` deals had a
// taker, writing the last one to "auto.txt" and each deal dealt to "auto.don" in the per-user
// data folder. `avance` is told the count after each counted deal. Returns the deals counted
// (0 when the engine cannot be used).
int TestDLL(int donnes, const std::function<void(int)> &avance = {});
// Deals until the classic player would bid a garde sans at seat 1, asking the engine for seat
// 1's discard after each deal; returns the deals dealt (at most `maximum`).
int ConstruitDonne(int maximum = 100000);

// ---- The online engine service ---------------------------------------------------------------

extern bool IAOnlineRequested;    // questions go to the service instead of the library
extern bool IAOnlineReady;        // the service's last request completed, whatever its status
extern int IAOnlineDelai;         // its last response time, ms
extern QByteArray IAOnlinebuff;   // the reply to the last question
extern QString adresseIAO;        // the service's base address, ending with "/"; empty: the built-in one
extern int attenteIAO;            // wait for one answer, ms
extern int attentePing;           // wait for one calibration ping, ms

// The engine light of the main window.
enum class Led { Cachee, Olive, Verte, Rouge };
extern Led IAled;
// The status banner; an empty text clears it. Set by the main window.
extern std::function<void(const QString &)> Banniere;
// A downloaded engine was put into service: the main window sets its caption again.
extern std::function<void()> MiseEnService;
// The way back to the start menu after the obligatory engine failed (closes the sockets too).
extern std::function<void()> RetourMenu;

// The question text made shorter for the address: blanks become "+", then fifteen substitutions.
QByteArray QKURL(const QByteArray &requete);
// The inverse of QKURL on a parameter value (the service's side; tests).
QByteArray DecodeQKURL(const QByteArray &param);
// Sends one question and waits for its reply (one retry when none came in time); true when a
// non-empty reply came, in IAOnlinebuff.
bool alloIA(const QByteArray &requete);
// Calibration by two pings; measures IAOnlineDelai. No answer switches the engine option
// (Uia::IAdll) off.
bool IsIAOnline();

void resetOnline();
void resetMaj();
// The engine settings and the pending fault report back to their start values. The library and
// the service's state are the process's: they stay as they are.
void reset();
// Everything back to the start, the library freed (tests).
void resetComplet();

} // namespace UIADLL
