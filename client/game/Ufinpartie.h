#pragma once
// The end of a deal: the scoring by the federation's rules (with miseres), and what the
// end-of-deal window shows of it. The window itself draws from Explication.

#include "game/Types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace Ufinpartie {

// Card points the attack needs, by its number of oudlers.
inline constexpr std::array<std::uint8_t, 4> Points{56, 51, 41, 36};
// Score multiplier by contract (petite, garde, garde sans, garde contre).
inline constexpr std::array<std::uint8_t, 5> Coef{0, 1, 2, 4, 6};

extern bool gagne;           // the contract is made
extern bool chelemreussi;    // the attack won every trick, or none
extern bool RetourAuChat;    // the table chat had the focus when the deal ended

// The explanation of the score, as the end-of-deal window shows it.
struct TExplication {
    int nbbouts = 0;
    int pointsNecessaires = 0;
    double totpoints = 0;
    QString totpointsTexte;      // general format, up to 6 digits
    QString reussi;              // "réussi" or "chuté"
    QString signe;               // "+" made, "-" failed
    int diff = 0;
    QString resultat;            // "La Garde est faite de 3"
    QString signePetit, valeurPetit;
    int base = 0;                // the base before multiplication: +-(25 + diff) +- 10
    int multiplicateur = 0;
    int primes = 0;              // handfuls and miseres
    QString signeChelem, valeurChelem;
    int primchelem = 0;
    int pts = 0;                 // what each defender loses
    QStringList listePrimes;     // the bonus texts, or "Aucune"
    int scorePreneur = 0, scoreAppele = 0, scoreDefense = 0;
    bool appeleSepare = false;   // five players with a partner other than the taker
    QString comptabilise;        // the counting notice
    std::uint8_t son = 0;        // the result sound
    std::uint8_t joueurPetit = 0;   // with a petit au bout: the seat that played the Petit
    std::uint8_t gagnantPetit = 0;  // and the seat that won its trick
    Arr<int, 1, 5> scores;       // each seat's score of the deal
};
extern TExplication Explication;

// The reckoning of the finished deal, with gagne and chelemreussi set for it; records nothing,
// plays no sound and sends nothing (the computer replay scores its deal with it).
TExplication CompteDonne();
// Scores the finished deal (once per deal, from the end of the deal).
void calculepoints();
// A seat's score of the deal as shown.
QString LesScores(std::uint8_t seat);

// The end of the deal as the end-of-deal window's showing does it, without the window:
// waiting state 0, plain sets, the last trick stored, the partner fixed, the row counted, the score.
void TermineDonne();
// Shows the end-of-deal window; without the window (a headless table), only TermineDonne runs.
void MontreFinPartie();
// Set by the end-of-deal window when it is created: shows it (its showing runs TermineDonne).
extern std::function<void()> MontreFenetre;

// Which of the end-of-deal window's buttons the table allows.
struct TBoutonsFin {
    bool rejoue = false;         // "&Rejouer"
    bool sauver = false;         // "Sauver la donne"
    bool revoir = false;         // "Revoir les &plis" and "Revoir les &mains"
};
TBoutonsFin BoutonsFin();

// A seat's hand as it stood when trick t (1..) began: the hand as dealt, with the dog taken in
// and the discard put away for the taker of a petite or a garde, less the cards of the tricks
// played before t.
TEnsCartes MainAvantPli(std::uint8_t seat, int t);

// Sends the score upload of a hosted Internet deal (the deal upload first after a slam); true
// when it went out. Set by the program's web side; until then nothing is sent.
extern std::function<bool()> EnvoieScores;

void reset();

} // namespace Ufinpartie
