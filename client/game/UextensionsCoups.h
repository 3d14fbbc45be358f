#pragma once
// The deal's moves, one entry per kind: bid, call, discard, handful, misere and card. Every
// seat's move comes through here, whoever makes it (the person's clicks, a computer seat, the
// headless table, a peer's line at a network table): the entry checks it once by the game's
// rule, applies it to the seat's record, hands it to the table's encoder (Reseau.EnvoieCoup,
// game/UextensionsMode.h) and runs the deal's step. A refused move writes a debug line and
// changes nothing; the entry then answers false.

#include "game/Types.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace Uextensions {

// Who made the move. It decides the checks of the person's own waiting state, the lines sent and
// their mark.
enum class TOrigine : std::uint8_t {
    Personne,     // the person at this program
    Ordinateur,   // a computer seat this program plays
    Automatique,  // a move made for the person: the lowest legal card, the discard of a time-out
    Distant,      // a seat of another program, whose line has arrived: nothing is sent back
};

enum class TGenreCoup : std::uint8_t { Contrat, Appel, Chien, Carte };

// A move as the table protocol carries it; the encoder (net/) adds the type and deal bytes.
struct TCoup {
    TGenreCoup genre = TGenreCoup::Carte;
    TOrigine origine = TOrigine::Personne;
    std::uint8_t sequence = 0;    // game-step sequence number
    std::uint8_t seat = 0;
    std::uint8_t valeur = 0;      // contract code, call byte or card
    std::int8_t chelem = -1;      // bid and discard: the slam flag 0 or 1, -1 when the line has none (no slam)
    bool declarations = false;    // card: the first trick's declarations follow the card
    bool mistete = false, misatout = false;
    TGenrePoignee genrePoignee = TGenrePoignee::Aucune;
    TEnsCartes cartes;            // the discard, or the handful shown with the card
};

// The declarations a first-trick card carries: the miseres, the handful's kind and its cards.
struct TDeclarations {
    bool mistete = false, misatout = false;
    TGenrePoignee genrePoignee = TGenrePoignee::Aucune;
    TEnsCartes poignee;
};

// The card's first-trick declarations, taken from the seat's record: the miseres, the handful's
// kind and its cards.
void AjouteDeclarations(TCoup &c, const Tjou &j);

// A move's record, with the step number the table's sequence gives it now: a bid NumTour + 1,
// the call nombre + 2, the discard nombre + 3, a card nbplis * nombre + NumTour + 3.
TCoup CoupDe(TGenreCoup genre, TOrigine origine, std::uint8_t seat, int valeur);

// Why the rules refuse the move now, by its origin, or nullptr when they allow it; nothing
// changes and nothing is logged. The entries below refuse a move with this reason; the resume
// asks it of a record's moves, which it applies all the same.
const char *ContratRefuse(std::uint8_t seat, std::uint8_t contrat, TOrigine origine);
const char *EcartRefuse(std::uint8_t seat, const TEnsCartes &ecart, TOrigine origine);
const char *CarteRefusee(std::uint8_t seat, Tcarte carte, TOrigine origine);

// The seat's bid (contract code 0..4). The person bids only in state 134, with an enabled button;
// another program's seat only a pass or a bid above the best.
// chelem, when given, is the seat's slam announcement; the line carries it, or else the slam the
// seat's computer player announced (its flag), so that every program leads trick 1 alike.
bool CoupContrat(std::uint8_t seat, std::uint8_t contrat, TOrigine origine, std::optional<bool> chelem = {});
// The taker's call at five players (call byte: suit 0..3, bit 7 for the dame).
bool CoupAppel(std::uint8_t seat, std::uint8_t appelee, TOrigine origine);
// The taker's discard, taken from his hand (the dog already in it). chelem as for the bid.
bool CoupChien(std::uint8_t seat, const TEnsCartes &ecart, TOrigine origine, std::optional<bool> chelem = {});
// A handful shown at the first trick by the seat to play.
bool CoupPoignee(std::uint8_t seat, TGenrePoignee genre, const TEnsCartes &cartes, TOrigine origine);
// The misere d'atout and/or de tete announced at the first trick by the seat to play; nothing is
// shown or sent (the announcements travel with the card).
bool CoupMisere(std::uint8_t seat, bool atout, bool tete, TOrigine origine);
// Miseres are allowed in this deal: by the table's rule at a network table (every program there
// judges by it), by the player's option otherwise.
bool MiseresAutorisees();
// The miseres the seat's hand allows now, by the rule of the miseres (Uia::MisereAtout,
// Uia::MisereTete) on its hand as the move entries read it; changes nothing.
bool misereAtout(std::uint8_t seat);
bool misereTete(std::uint8_t seat);
// The card of the seat to play.
bool CoupCarte(std::uint8_t seat, Tcarte carte, TOrigine origine);
// Another program's card with the declarations its line carries (none after the first trick),
// as one move: the miseres, the handful and the card are judged whole before anything of them is
// applied, then applied in that order; the line is handed back to the table once, as it arrived
// (a host relays it, declarations and all). With a handful the card waits in the seat's record
// and the deal's step plays it once the handful has been seen. False, with the reason when
// asked, when a part is refused: then nothing is applied.
bool CoupCarteDeclaree(std::uint8_t seat, Tcarte carte, const TDeclarations &d, const char **raison = nullptr);
// Whether the seat to play may play the card now, by the same rule; changes nothing. (A remote
// first card shown with a handful is checked here, then played once the handful was seen.)
bool CarteJouable(std::uint8_t seat, Tcarte carte);
// Whether the seat to play may show the handful, or announce the miseres, now, by the same rules
// as CoupPoignee and CoupMisere; changes nothing. A remote first card's line is checked whole
// with these and CarteJouable before anything of it is applied or relayed.
bool PoigneeMontrable(std::uint8_t seat, TGenrePoignee genre, const TEnsCartes &cartes);
bool MiserePermise(std::uint8_t seat, bool atout, bool tete);

// The slam field of the seat's bid or discard: the announcement given, else the one the seat's
// computer player made (its rules set the seat's flag themselves); -1, no field, when the seat
// announced nothing, which every program reads as no slam.
std::int8_t ChampChelem(std::uint8_t seat, std::optional<bool> chelem = {});

// The deal is whole: the 78 cards each in one place (hands, dog or discard, tricks, the trick in
// progress), hands of the right size, tricks and card points that add up. An empty text when it
// holds, else what is wrong. VerifieDonne checks it after every move while VerifieDonneActive
// holds (builds with asserts; tests turn it on in every build) and logs a failure; tests make a
// failure fatal (VerifieDonneFatale). A guest asks it after each move of its host in every build,
// and leaves the table rather than play on a deal that cannot be.
// VerifieDonne also holds the table to the deal: the labels show what a resume would show of
// the deal's state (Uinterface::TableIncoherente).
// Only a deal dealt here or received whole (a guest's) is checked: DonneDistribuee is set by the
// dealing or a guest's deal set-up, and cleared by the next deal's set-up.
QString DonneIncoherente();
extern bool DonneDistribuee;
extern bool VerifieDonneActive;
extern bool VerifieDonneFatale;
// The check itself; VerifieDonne, after every move, costs a test while the check is off.
void ControleLaDonne();
inline void VerifieDonne()
{
    if (VerifieDonneActive)
        ControleLaDonne();
}
// What the check last found wrong, kept until cleared (empty: nothing since): where a failure is
// not fatal, whoever looks reads it here.
extern QString DerniereIncoherence;

} // namespace Uextensions
