#pragma once
// The signalling player: the signals it reads in every card of every seat, its handful and
// card dispatch, and its discards when it can neither follow nor trump.
// Card results are card numbers, 255 for none; suit 4 stands for the trumps.

#include "game/Types.h"

#include <QString>

namespace Ufftia {

constexpr Tcarte Aucune = 255;

// The signals of one seat as the signalling player reads them.
struct TFFTJou {
    Arr<bool, 0, 3> RoiDame;         // signalled the roi or the dame of the suit
    bool AtoutImpair = false;        // asked for trumps
    bool RefusAtout = false;         // signalled the Petit
    Arr<bool, 0, 3> Signaltenue;     // signalled a guard in a suit the taker opened
    Arr<bool, 0, 3> SignalDoubleton; // signalled a doubleton in a suit a defender opened
    bool DeuxPour1 = false;          // asked for a 2-pour-1
    std::int32_t Vrai = 0;           // a person's signals found consistent with the hand
    std::int32_t faux = 0;           // and inconsistent
    bool baiedescochons = false;     // taken to be playing the baie des cochons
};

extern Arr<TFFTJou, 1, 4> FFTJou;
extern std::uint8_t mainforte;       // the seat that showed a strong hand; 255 none
extern bool ambulanceok;             // the Petit is gone, known or being rescued
extern TEnsCartes vuchien;           // the discard, for a petite or a garde only
extern TEnsCartes vuchiendeb;        // the dog as dealt, under the same condition
extern Arr<std::uint8_t, 0, 3> hierarchie; // plain suits in the order a defender gives them up
extern bool Montante;                // a guard is signalled by a rising pair

// Trace sink of the rules: the texts have no reader.
inline void qkdebug(const QString &) {}

// Whether the signalling player is built in (the dispatcher asks the classic player otherwise).
bool Disponible();

void FFTInit();
void FFTmaj(std::uint8_t seat, Tcarte c);

// Predicates and counts over the finished tricks and the hands.
bool nonjouee(Tcarte c);
int jenaicombien(std::uint8_t seat, std::uint8_t suit);
bool pasdernier(std::uint8_t seat);
bool pasaufond(std::uint8_t seat);
bool devant(std::uint8_t seat);
bool premiertour(std::uint8_t suit);
bool secondtour(std::uint8_t suit);
std::uint8_t premierplicoulpreneur(std::uint8_t suit);
bool appartient(bool defense, std::uint8_t suit);
bool tenue();
std::uint8_t covleurdemandee(std::uint8_t seat);
bool possedeRD(std::uint8_t suit, std::uint8_t seat);
bool maitre(std::uint8_t seat, std::uint8_t suit);
bool deuxhonneurs(std::uint8_t seat, std::uint8_t suit);
bool pasunetenue(std::uint8_t seat, std::uint8_t suit);
bool plusdatout(std::uint8_t seat);
bool defensepasnue(std::uint8_t seat);
bool restepaseul(std::uint8_t seat);
bool ilcoupe(std::uint8_t seat, std::uint8_t other, std::uint8_t suit);
bool toujoursvrai();
bool cherchemainforte(std::uint8_t seat, Tcarte c);
void hierarchiedescouleurs();

// Shared evaluations of the answering rules.
std::uint8_t covleurencours();
bool existencore(std::uint8_t seat, std::uint8_t suit);
bool chezlesautres(std::uint8_t seat, std::uint8_t suit);
int pointsurtable();
bool evalupli(std::uint8_t seat, std::uint8_t suit);
bool peutmonter(std::uint8_t seat);
bool restelapoignee();
bool bdc_verifie(std::uint8_t seat);
bool paspetitmariage(std::uint8_t seat, std::uint8_t suit);

// How often the rules left the card to the fallback since the program started: no card, a card
// not in the hand, a card the rule of play refuses; and how often even the fallback found
// none. Read by the whole-deal tests and the play measurements.
struct TReplis {
    long aucune = 0;
    long horsMain = 0;
    long refusee = 0;
    long sansCarte = 0;
};
extern TReplis Replis;

// Card choice.
Tcarte FFTjoue(std::uint8_t seat);
Tcarte nimporte(std::uint8_t seat);
Tcarte FFTdebute(std::uint8_t seat);
Tcarte FFTrepond(std::uint8_t seat);
void FFTchoisiPoignee(std::uint8_t seat);

// Discarding when the seat can neither follow nor trump.
Tcarte defausse(std::uint8_t seat, std::uint8_t suit);
Tcarte lachebasse(std::uint8_t seat);
Tcarte lacheperdantes(std::uint8_t seat);
Tcarte sauvpoint(std::uint8_t seat);
Tcarte dcnonposee(std::uint8_t seat);
Tcarte rdcdefense(std::uint8_t seat);
Tcarte valets(std::uint8_t seat);
Tcarte rdcattaque(std::uint8_t seat);

// Leads: a defender's, the taker's, and the card choosers both sides share.
Tcarte ambulance(std::uint8_t seat);
Tcarte signalepetit(std::uint8_t seat);
Tcarte mfjoue(std::uint8_t seat);
Tcarte onenferme(std::uint8_t seat);
bool evaluemainforte(std::uint8_t seat);
bool protectiondupetit(std::uint8_t seat);
bool franche(std::uint8_t suit);
bool deborde(std::uint8_t seat);
Tcarte choisicoul(std::uint8_t seat, std::uint8_t suit);
Tcarte joucoul(std::uint8_t suit, std::uint8_t seat);
Tcarte petitatout(std::uint8_t seat);
Tcarte atoutoptimal(std::uint8_t seat, Tcarte c);
Tcarte jouatout(std::uint8_t seat);
Tcarte atoutmieux(std::uint8_t seat, Tcarte c);
Tcarte lancimpair(std::uint8_t seat);
Tcarte lancpair(std::uint8_t seat);
std::uint8_t petitestsignale();
bool bdc_compatible(std::uint8_t seat);
Tcarte bdc_lance(std::uint8_t seat);
Tcarte attdebute(std::uint8_t seat);
Tcarte chasse(std::uint8_t seat);
Tcarte jouegagnantes(std::uint8_t seat);
Tcarte joueperdantes(std::uint8_t seat);
int compteperdantes(std::uint8_t seat);
bool fermeture(std::uint8_t seat);
bool possiblefermer(std::uint8_t seat);

// Following suit, and the evaluations the answers share.
Tcarte repondcoul(std::uint8_t seat, std::uint8_t suit);
Tcarte repatcoul(std::uint8_t seat, std::uint8_t suit);
bool pasmaitre(Tcarte c, std::uint8_t suit);
bool troisfoismaitre(std::uint8_t seat, std::uint8_t suit);
Tcarte sequencemax(std::uint8_t seat, Tcarte c, std::uint8_t suit);
bool surlatable(Tcarte c);
int compte_chez_preneur(std::uint8_t seat, std::uint8_t suit);
Tcarte lachelesbonnes(std::uint8_t suit, std::uint8_t seat);

// Trumping and answering a trump lead, with their estimates.
Tcarte coupe(std::uint8_t seat, std::uint8_t suit);
Tcarte repondatout(std::uint8_t seat);
bool coupeseul(std::uint8_t suit, std::uint8_t seat);
bool coupossible(std::uint8_t seat, std::uint8_t suit);
Tcarte intermediaire(std::uint8_t seat);
bool petitaubout(std::uint8_t seat);
Tcarte maxipoignee(std::uint8_t seat);
bool bientotplusmaitre(std::uint8_t seat);
bool superdeuxtiers(std::uint8_t seat);
Tcarte metgros(std::uint8_t seat);
Tcarte montenormal(std::uint8_t seat);
bool defenseul(std::uint8_t seat);

// Texts of the rules' traces.
QString saikissa(std::uint8_t seat);
QString saikelkarte(Tcarte c);
QString coul2text(std::uint8_t suit);
QString bool2text(bool b);

void reset();

} // namespace Ufftia
