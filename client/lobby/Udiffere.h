#pragma once
// The deferred tournaments ("différé"): sixteen fixed deals that the web server hands out for a
// period, played alone at four players against the signalling computer player; the server
// compares the scores. This unit holds the set's state and flow (which deal comes next, the
// end of the set, the stops, the guard against replaying a set), the deal file and the score
// file, and the exchanges with the web server.
//
// Whether one is played, and the taker it imposes, are in the deal's mode record, under this
// unit's names. The progress of a set is kept three times over: in its own file of the registry
// stand-in, in tarot.ini's section "Differe" and in the score file.

#include "game/Types.h"
#include "game/UextensionsMode.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace Uweb {
struct Reponse;
}

namespace Udiffere {

inline bool &isdiffere = Uextensions::ModeDonne.isdiffere;                   // a deferred tournament is being played
inline std::uint8_t &preneurobligatoire = Uextensions::ModeDonne.preneurobligatoire; // the seat that must take
inline bool &contratlibre = Uextensions::ModeDonne.contratlibre;             // it may choose its contract (else a garde)
inline std::uint8_t &numencours = Uextensions::ModeDonne.numencours;         // the current deal, 0..15 (16: set over)
extern QByteArray sqlid;                 // the current set's key (5 characters); empty at start
extern bool okDiffere;                   // the last download announced a set
extern QByteArray DiffereBuff;           // the downloaded text after the status letter
extern int LenDiffereBuff;
extern QByteArray bzbuff;                // the deal records written since start or the last new set
extern std::int32_t incident;            // 32666 while the penalty upload awaits its (ignored) reply
extern QDate dlc;                        // the current set's deadline (stored only)
extern QDate ladate;                     // the date taken when the registry record is unreadable

inline const QString vldfic = QStringLiteral("scodif5.3vl"); // the deal file, per-user data folder
inline const QString newsav = QStringLiteral("scodif5.3sh"); // the score file, same folder
QString FichierDonnes();
QString FichierScores();

// ---- Progress records ------------------------------------------------------------------------

struct tident {
    QDate date;
    int numero = 0;                      // a deal number (255: none yet, from the preferences)
    QDate dlc;
    QByteArray sqlid = "00000";
};
tident litregistre();
tident litini();
// Registry record, then the preferences record, for the current deal.
void ecritregistre();
void ecritini();
void deleteini();
void deletereg();
tident leplusrecent(const tident &registre, const tident &ini, const tident &fichier);
// The replay marker of a set key: exists from the set's first start on this computer.
QString nomfrain80(const QByteArray &cle);
void antifrain80(const QByteArray &cle);
bool existfrain80(const QByteArray &cle);
void delfrain80(const QByteArray &cle);
void razall(const QByteArray &cle);

// ---- The flow -------------------------------------------------------------------------------

void differe(std::uint8_t n);            // entry for deal n; 0 starts or resumes the set
void vasypoupoule(std::uint8_t n);       // records the progress and plays deal n, or ends the set
void newdiff(const QByteArray &nouvelle, const QByteArray &ancienne);
void differe_stop();                     // "Arrêter" at the end of a deal: the deal is recorded
void diffbreak();                        // new game, stop or close during a set: not recorded
void reactive();                         // reset of the most recent set (hidden code)
void service(const QByteArray &ancienne); // the command hidden in the deal file
void donnedlc(const QString &jourMois);  // "dd/mm": the deadline

// ---- The deal file --------------------------------------------------------------------------

bool verifie_parite();
QByteArray extrait_clef();
std::uint8_t litrevision();
// Deal n of a deal file's bytes, and the seat that must take it; none when the record lies
// beyond the bytes or the deal is not four hands of 18 and a dog of 6.
struct TDonneDiffere {
    Tdonne donne;
    std::uint8_t preneur = 0;
};
std::optional<TDonneDiffere> DecodeDonne(const QByteArray &fichier, int n);
// Decodes deal n and starts it; false (incident 256 noted) when the file cannot give it.
bool charge_partie(std::uint8_t n);
// The dealt dog of deal n; none when the file cannot give it.
std::optional<TEnsCartes> charge_chiendeb(std::uint8_t n);

// ---- The score file -------------------------------------------------------------------------

void diffscore();                        // records the deal just finished (numencours)
void creer_incident(int code);
void telech();
void razfichierdesscores();
int litdiffscore(std::uint8_t k);        // seat 1's score of deal k, or 0
bool donneEnregistree(std::uint8_t k);   // deal k of the current set has its record
// Deal k's tricks, dog and flags as recorded; flags 255 when there is no record.
struct TPartieLue {
    std::uint8_t flags = 255;
    Arr<Tpli, 1, 24> plis;
    TEnsCartes chien;
};
TPartieLue newrelit(std::uint8_t k);
tident litfic();
// The set's running score sheet (the rows of four players) made of its records of the deals
// before deal n, whatever game the rows held before: a deal without its record counts 0.
void FeuilleDuSet(std::uint8_t n);
int lire_incident();
int compteur_ftp();
// The file's 6-bit code: a byte in 2 characters, a 32-bit integer in 6.
QByteArray bytetobase6(std::uint8_t b);
std::optional<std::uint8_t> base6tobyte(const QByteArray &code);
QByteArray inttobase6(std::int32_t v);
std::optional<std::int32_t> base6toint(const QByteArray &code);
// The flags byte of the finished deal: the contract and the handfuls shown.
std::uint8_t FlagsDonne();
// A whole deal record as the score file holds it, without the line end.
QByteArray LigneDonne(const QByteArray &cle, int n, const Arr<int, 1, 4> &scores, const Arr<Tpli, 1, 24> &plis,
                      std::uint8_t flags);

// ---- The web server -------------------------------------------------------------------------

void differe_ftp();                      // downloads the current set
void HttpGetDiffereRequestDone(const Uweb::Reponse &r);
void TraiteVLD(QByteArray s);            // stores a downloaded set
void differe_sql();                      // the score upload, then one upload per played deal
void HttpPutDiffereDocData(const Uweb::Reponse &r);
bool EnvoisEnCours();                    // a request of the deferred tournaments runs
// The penalty upload of a set started again on this computer: sixteen scores of 0.
void penalite(const QByteArray &cle);
// Drops the requests under way (reset).
void resetWeb();

// ---- What the flow asks of the windows and the registry stand-in -----------------------------
// Set by the main window at start-up (app/); until then each does nothing (or finds nothing).
struct TServices {
    // The progress record's own registry file: its values (none when absent), write, delete.
    std::function<std::optional<QList<QPair<QString, QString>>>()> litProgression;
    std::function<bool(const QList<QPair<QString, QString>> &)> ecritProgression;
    std::function<void()> effaceProgression;
    // Replay markers, by name, in the user's registry.
    std::function<void(const QString &)> creeMarque;
    std::function<bool(const QString &)> existeMarque;
    std::function<void(const QString &)> effaceMarque;
    // The main window: menus for a set (step 2 of the entry), the start menu, enabled again,
    // the label of the deal under way, the caption, the help topic, the results page.
    std::function<void()> prepareFenetre;
    std::function<void()> lancemenu;
    std::function<void()> activeFenetre;
    std::function<void(const QString &)> messdiffere;
    std::function<void(const QString &)> titre;
    std::function<void(int)> aide;
    std::function<void()> resultats;
    // Options: made when missing, its "IAfft" box ticked.
    std::function<void()> creeOptions;
    std::function<void()> cocheIAfft;
    // The program version the requests carry.
    std::function<QString()> version;
    // The login window for a score upload (hidden, or shown for the deferred tournament) and
    // the sign-up window.
    std::function<void()> cacheConnexion;
    std::function<void()> rouvreConnexion;
    std::function<void()> ouvreInscription;
};
extern TServices Services;
// Today, for the records and the deadline (tests fix it).
extern std::function<QDate()> Aujourdhui;

void reset();

} // namespace Udiffere
