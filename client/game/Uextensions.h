#pragma once
// The game model's unit: the current deal and its waiting state, the card functions, the small
// files of the program and the shared helpers. The parts the shared services use too (the debug
// log, text, random numbers, saving files) are in base/ under the same namespace.

#include "game/Types.h"
#include "base/Ufichier.h"
#include "base/Uhasard.h"
#include "base/Ujournal.h"
#include "base/Utexte.h"
#include "base/UinternetAmis.h"
#include "base/UreseauWeb.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>

class QCheckBox;
class TIniFile;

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

// Cards per hand and dog size for the current player count.
std::uint8_t NbCartJeu();
std::uint8_t NbCartChien();
// Size of the handful announced by the seat encour; 0 when none.
std::uint8_t NbCartPoignee();
// Rebuilds jou[seat].cartes, the hand in display order, from jou[seat].jeu; EffaceCartes leaves
// none drawn. These two alone write the hand drawn.
void InitCartes(int seat);
void EffaceCartes(int seat);
// The cards of the person's hand as drawn (Uia::jou[Uia::mapos].cartes, that InitCartes sets): the
// slots before the first 0.
std::uint8_t NbCartesEnMain();
// Any set of cards in the display order of the person's hand, 0 after the last card.
Arr<Tcarte, 1, 30> OrdreAffichage(const TEnsCartes &jeu);
void SwapByte(std::uint8_t &a, std::uint8_t &b);
// "true" or "false", the preferences file's form.
QString BoolToStr(bool value);

// ---- The current deal ------------------------------------------------------------------------

// The deal's waiting states (AttenteDe): what the deal waits for between its steps. The values
// are those the debug log writes and the time limits key on; they do not change.
namespace Attente {
constexpr std::uint8_t AucuneDonne = 0;       // no deal runs (start menu, end-of-deal window)
constexpr std::uint8_t PauseContrat = 1;      // the pause after a bid
constexpr std::uint8_t ChienMontre = 2;       // a click after the dog was shown
constexpr std::uint8_t CartePersonne = 3;     // the person's card
constexpr std::uint8_t EcartPersonne = 4;     // the person's discard
constexpr std::uint8_t PauseCarte = 5;        // the pause after a card
constexpr std::uint8_t ClicContrat = 6;       // a click after a bid (PauseContrat + Clic)
constexpr std::uint8_t ChoixPoignee = 7;      // the person's choice of the handful's cards
constexpr std::uint8_t PoigneeMontree = 8;    // a click after a handful was shown
constexpr std::uint8_t ClicCarte = 10;        // a click after a card (PauseCarte + Clic)
constexpr std::uint8_t PauseEntame = 13;      // the pause before another seat leads a trick
constexpr std::uint8_t AppelPersonne = 133;   // the person's call
constexpr std::uint8_t ContratPersonne = 134; // the person's bid
constexpr std::uint8_t RienAttendu = 255;     // a step runs, or a computer or remote seat is to act
// A pause that waits for a click instead of its timer is raised by Clic.
constexpr std::uint8_t Clic = 5;
// While the previous trick is shown over the table the state is raised by PliPrecedent (modulo
// 256): 31 stands for 255, 32 for 0, 37 for 5, 45 for 13.
constexpr std::uint8_t PliPrecedent = 32;
constexpr bool SousLePliPrecedent(int a) { return a >= 31 && a <= 64; }
// The end-of-deal window's time limit, a value of TempoToDo only.
constexpr std::uint8_t FinDeDonne = 63;
} // namespace Attente

extern std::uint8_t encourp;        // the dealer
extern std::uint8_t encour;         // the seat whose turn it is
extern std::uint8_t NumTour;        // position of the seat to act in the bidding turn or trick
extern std::uint8_t Cmax;           // highest bid so far; after the bidding, the contract
extern std::uint8_t Cmeneur;        // seat of the highest bid, then the taker; 0 before any bid
extern std::uint8_t entameprec;     // the seat that led the previous trick
extern Arr<Tcarte, 1, 5> pli;       // the current trick in play order from the leader
extern Arr<Tcarte, 1, 5> prec;      // the previous trick
extern Tdonne DonneEnCours;         // the deal as dealt
extern bool DoitDistribuer;         // true: deal at random next; false: replay DonneEnCours
extern bool CompteLaPartie;         // the deal counts for the recorded scores
extern bool PartieEnCours;          // a game is in progress
extern bool DejaVuChien;            // the dog of this deal has been shown once
extern std::uint8_t AttenteDe;      // what the deal waits for (Attente::)
extern std::uint8_t LastAttenteDe;  // the state the dog's showing interrupted
extern bool Temporiser;             // the table has time limits
extern std::uint8_t TempoToDo;      // the state whose time limit runs (Attente::), 0 none
extern QByteArray chiendebcrypte;   // scrambled copy of the dog as dealt
extern QByteArray chiencrypte;      // scrambled copy of the discard

// The stage the deal stands at, from its state: playing once the first trick began, at the
// discard once the taker is named (the call, at five, with it), else in the bidding.
TStade StadeDeLaDonne();

// Display order of the suits in the person's hand (preferences): slot j shows suit ordrecoul[j],
// in descending order when ordreinv[j].
extern Arr<std::uint8_t, 1, 5> ordrecoul;
extern Arr<bool, 1, 5> ordreinv;
extern Arr<Tnom, 2, 5> NomsBots;    // names of the computer seats

// ---- Preferences kept in tarot.ini (read and written by chargepref1, chargepref2 and sauvepref,
// app/UextensionsPref.h) -------------------------------------------------------------------------

extern Tinfos moi;                      // the player's own personal information
extern bool UseSkin;                    // the theme's background textures are in use
extern QString TheSkin;                 // the theme file, relative to the shared data folder
extern QString Chemin_Skin;             // the theme's picture folder, relative to the shared data folder

// One background texture of the theme.
struct Ttextureinfo {
    QString image;                      // full path of the picture
    std::int32_t xsize = 0, ysize = 0;  // the picture's size once loaded
    std::int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    QString x1align, y1align, x2align, y2align;
    bool transparent = false;
    bool fill = false;
    std::uint8_t afficher = 0;          // 0 always, 1 on the start menu, 2 during a game
};
constexpr int NbTexturesMax = 10;
extern Arr<Ttextureinfo, 1, NbTexturesMax> Skin_Textures_Infos;
extern std::uint8_t NbSkins;            // textures in use

// Online roles and switches set by the login and the server list.
extern bool IsHelper;
extern bool IsProfFFT;
extern bool CensureGlobal;
extern bool CensureTable;
extern bool canInvite;

// ---- Hand scrambling -------------------------------------------------------------------------
// For card lists and the protocol fields that carry them only: bytes 128..250 lose their high
// bit, so free text (names, chat) must never pass through here.

QByteArray EncrypteBis(const QByteArray &champ);
QByteArray Encrypte(const QByteArray &texte);
QByteArray Decrypte(const QByteArray &texte);
// Text form of a card set (one byte per card, ascending) and back; bytes that are not cards are dropped.
QByteArray TexteDe(const TEnsCartes &s);
TEnsCartes EnsembleDe(const QByteArray &texte);
// The other seats' hands are held only scrambled at this table (a guest's program); CrypteJeux
// scrambles them then, and does nothing otherwise.
bool JeuxBrouilles();
void CrypteJeux();
void DecrypteJeux();
void crypteChienDeb();
void DecrypteChienDeb();
TEnsCartes ChienDonne(); // the dog as dealt, whether it is held plain or only scrambled

// ---- Small utilities ------------------------------------------------------------------------

// MD5 of a file's bytes, 32 lower-case hexadecimal digits; empty when it cannot be read.
QByteArray MD5file(const QString &name);
// The digest of the program's own file that the game server's requests carry ("ch").
const QByteArray &DigestProgramme();
// The password digest the game server checks ("hashpass"): MD5string of the password between
// the server's two salts, in upper case.
QByteArray hashpass(const QString &motDePasse);
// A file name made from any text (a player's name from the network): its ASCII letters, digits,
// "_" and "-" (every other character becomes "_", at most 40 of them), "_" and a digest of the
// whole text, so that two texts never share a name and no text can leave the folder.
QString stringtofilename(const QString &s);
// The photo cache: "vl/" in the per-user cache folder (VELMORIN_CACHE when set), created when
// missing; ends with "/".
QString DossierPhotos();
// The text read as a whole decimal integer, else the default.
int valeur(const QString &texte, int defaut);
// An INI key read with valeur and the same default.
int valeurINI(const TIniFile &ini, const QString &section, const QString &cle, int defaut);
std::uint16_t min(std::uint16_t a, std::uint16_t b);
// The next seat: 1 after the last, and 1 for 0.
void aug(std::uint8_t &seat);
// A seat's place on the screen, 1 for this program's own seat.
std::uint8_t numero2(int seat);
// 96 divided by the screen's pixels per inch.
double ratePPI();
// Milliseconds since midnight by the clock.
std::uint32_t getMillis();

// A card package: the picture files one card size needs.
struct TpaquetManquant {
    QString nom;
    int nbfichiers;
    QString fichiers[3];
};
extern const TpaquetManquant c90;
extern const TpaquetManquant c120;
// Every file of the package exists in the shared data folder.
bool ExistePaquet(const TpaquetManquant &paquet);

// Yes/No before kicking a player out of the table; true on Yes.
bool ConfirmeKick();
// When the slam box is enabled and ticked, asks for confirmation and unticks it on No.
void ConfirmeChelem(QCheckBox *box);
// Rate limit shared by the beep and the request to play (15 seconds).
bool checkDelaiBeepPrier();
extern std::int64_t LastBeepPrier;
// The seat may call a dame instead of a roi: it holds the four rois, and the table allows it.
bool appeldamepossible(int seat);

// Milliseconds of a steady clock; tests may replace it.
std::int64_t Maintenant();
void setHorloge(std::function<std::int64_t()> horloge);

// ---- Server settings file jeu.cfg and chat replacement list remplace.txt --------------------

void ChargeJeuCFG();
void SauveJeuCFG();
// The server settings page: requested from the site's built-in address (the settings download
// client); its reply, once whole, replaces the settings it gives and rewrites jeu.cfg.
void DemandeReglagesServeur();
bool ReglagesEnCours();
// Applies a settings page (name=value lines; bytes 0, 10 and 13 end a line). A missing, empty
// or unusable value keeps the current setting. False when the page gave no setting at all.
bool AppliqueReglagesServeur(const QByteArray &page);
// Scrambling of one jeu.cfg line (any byte survives, and the result holds no line break).
QByteArray CrypteLigneCfg(const QByteArray &ligne);
QByteArray DecrypteLigneCfg(const QByteArray &ligne);

struct Tremplace {
    QString de;   // the word
    QString a;    // its replacement
};
extern Arr<Tremplace, 1, 127> Sremplace;
void ChargeRemplacement();
void SauveRemplacement();
// Replaces the first occurrence of each word, in list order; cuts the line to 256 characters.
void ChercheRemplacement(QString &ligne);
// The longest chat line the program sends, in characters (a surrogate pair counting as one).
constexpr int LongueurChatMax = 256;
void CoupeChat(QString &ligne);

// ---- Saved deals and score files ---------------------------------------------------------

// Writes DonneEnCours, with the dealt dog, to a deal file (194 bytes).
bool sauvepartie(const QString &name);
// Writes a deal record as it is to a deal file; the same messages as sauvepartie on failure.
bool sauvedonne(const QString &name, const Tdonne &donne);
// The record held by the first 194 bytes of a deal file, unchecked (an empty record when fewer
// bytes are given).
Tdonne DonneDepuisOctets(const QByteArray &octets);
// A deal as dealt is whole: 3..5 players, dealer byte 0..nombre, every card 1..78 exactly once
// across the hands and the dog, each of the size the player count gives, no hand above nombre.
// Refused for a hand's cards, `jeu` is that hand's seat (else 0).
bool DonneValide(const Tdonne &donne, QString *raison = nullptr, int *jeu = nullptr);
// Reads and checks a deal file without changing any state. The trailer, when present, is
// copied to contrats and avecContrats is set. False with a reason for the debug log otherwise.
bool LitDonne(const QByteArray &octets, Tdonne &donne, TcontratsImposes &contrats, bool &avecContrats,
              QString *raison = nullptr);
// Reads and checks a deal file whole, the one reading of every loader (alone or at a table): a
// deal is 194 bytes, 199 with the imposed contracts. False when the file cannot be read (raison
// empty, erreur the file's error code) or holds no deal (raison as LitDonne gives it).
bool LitFichierDonne(const QString &name, Tdonne &donne, TcontratsImposes &contrats, bool &avecContrats,
                     QString &raison, int *erreur = nullptr);
// Loads a deal file, asks the position the person takes, turns the seats and starts the deal.
bool chargepartie(const QString &name);
// What the player is told when a deal file cannot be loaded: "Impossible de lire !", then the
// file and what is wrong with it (raison, as LitDonne gives it, for a file that was read; empty
// for one that could not be read), that the file is left as it is, and `ensuite`, what the
// program does instead.
QString MessageDonneIllisible(const QString &fichier, const QString &raison, const QString &ensuite);
// The seat that becomes seat 1 for position p, and the record turned accordingly.
int NouvellePosition(int p, int encourp, int nombre);
// The position (1 the dealer, 2 the first to play, and so on around the table) the person takes
// in a loaded deal when no seat window asks. Alone, the position of the file's seat 1: the person
// keeps the seat the deal was saved from; the seat window offers it first. At a network table,
// the dealer's.
enum class TChargementDonne : std::uint8_t { Seul, ATable };
int PositionParDefaut(int nombre, int encourp, TChargementDonne ou);
void TourneDonne(Tdonne &donne, TcontratsImposes *contrats, int newpos);

using TligneScore = Arr<std::int32_t, 1, 5>;
// A running total beyond this is damage: no run of counted deals gets near it, and a deal's
// score added to it stays far inside 32 bits.
constexpr std::int32_t ScoreCumuleMax = 1'000'000'000;
extern Arr<std::uint16_t, 3, 5> nbparties;              // recorded rows per player count
extern Arr<Arr<TligneScore, 0, 65535>, 3, 5> Score;     // row 0 all zeros
// Deals of the table that the sheet misses: a spectator too far behind could not show them. The
// sheet says so (FeuilleIncomplete, empty while it is whole); cleared with the rows.
extern int DonnesManquantes;
QString FeuilleIncomplete();
QString FichierScores(int nombre);
void RAZscores();
void chargeScores();
// Reads again from its file each table that is not its file's recorded history (emptied, filled
// by a network game or a deferred set, or holding deals played with recording off), so that the
// next save adds to that history; the other tables and the replay's match points are left alone.
void ReprendScores();
// Empties the three tables and writes them so: the player clears the recorded scores.
void EffaceScores();
// The rows of one player count as its score file holds them, into lignes (row 0 all zeros), and
// their count: 0 for a missing or damaged file. The game's own tables are left alone.
int LitScores(int nombre, Arr<TligneScore, 0, 65535> &lignes);
// Writes the tables that are their files' history; a table that is not (see ReprendScores) leaves
// its file as it is.
void sauveScores();
// Makes room for one more row of the player count and gives its index; at 65,535 rows the oldest
// row is dropped so that the latest totals are kept. A row that is not recorded (recording off, a
// network game) makes the table differ from its file's history.
int NouvelleLigneScore(int nombre, bool enregistree);

// ---- Calls into the windows and the network ----------------------------------------------
// These stand above the game model; each is set by the unit that provides it and does
// nothing (or the neutral answer) until then.

// Asks the server which engine library is current (after every save of jeu.cfg).
extern std::function<void()> DemandeVersionIA;
// The seat-choice window: the position 1..nombre the person takes in a loaded deal.
extern std::function<int(int nombre, int encourp)> ChoisiPosition;

// Puts every variable of the unit back to its start value and closes the debug log.
void reset();

} // namespace Uextensions
