#pragma once
// The game model's part of the unit Uia: the seats, tricks and dog of the current deal, the rule
// of play, the computer players' switches and random numbers, and what the deal asks of the
// computer players. The players themselves (the dispatcher, the classic player) are in players/.

#include "game/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace Uextensions {
struct TCoup;
}

namespace Uia {

extern Arr<Tjou, 1, 5> jou;           // the seats; entries above nombre are unused
extern std::uint8_t nombre;           // player count of the current game, 3..5
extern std::uint8_t mapos;            // the person's own seat
extern std::uint8_t mapos2;           // the seat that acts for the person (mapos + 10 for a spectator)
extern std::uint8_t appelee;          // five players: bits 0..6 called suit, bit 7 dame; 255 no call yet
extern std::uint8_t appele;           // the called partner once known, 0 before
extern bool appel;                    // the called card has appeared
extern std::uint8_t nbplis;           // current trick, 1..hand size; 0 before the first
extern std::uint8_t entame;           // the seat leading the current trick
extern std::uint8_t meneur;           // the seat winning the trick so far; 0 between tricks
extern std::uint8_t couleur;          // suit led; 255 before the first card, 78 after a lone Excuse
extern Arr<Tpli, 1, 24> LesPlis;      // the finished tricks
extern TEnsCartes chiendeb;           // the dog as dealt (empty while only scrambled)
extern TEnsCartes chien;              // the discard (empty while only scrambled)
extern TEnsCartes dejajoue;           // cards played so far
extern Arr<std::uint8_t, 0, 4> couljouee; // how often each suit was led
extern bool chelem;                   // a slam was announced
extern std::uint8_t QuiChelem;        // and by which seat
extern bool CestAmoi;                 // the seat to act is the person's

// The computer players' switches, kept beside the seats.
extern bool IAdll;                    // computer players may use the engine library
extern bool FFT;                      // computer players may use the signalling player
extern TEnsCartes ToBeIAed;           // seats (as numbers) the computer takes over at their next turn
extern bool IApoigneeDejaFaite;       // the handful question was answered for the seat to play
extern std::int32_t lastIArandom;     // state of the reproducible generator of live tables

// Puts every variable above back to its start value.
void reset();

// The called card for a call byte: the roi of the suit, or its dame when bit 7 is set; 0 for no call.
constexpr Tcarte CarteAppelee(std::uint8_t call)
{
    if (call == 255 || (call & 0x7F) > 3)
        return PasDeCarte;
    return (call & 0x80) ? Dame(call & 0x7F) : Roi(call & 0x7F);
}

// ---- The rule of play ---------------------------------------------------------------------------

// Whether the seat may play the card in the current trick: follow suit, trump, over-trump,
// the Excuse, and at five players the called suit at the first trick. Changes nothing.
bool peutjouer(std::uint8_t seat, Tcarte c);
// The same rule for a hand given apart (a hand held only scrambled, read for a check).
bool peutjouer(const TEnsCartes &main, Tcarte c);

// The seat that leads the first trick: the lowest seat that announced a slam, else the seat after
// the dealer.
std::uint8_t PremierEntameur(std::uint8_t donneur);

// ---- The rule of the discard --------------------------------------------------------------------

// A roi or an oudler: never in a discard.
constexpr bool InterditAuChien(int c) { return EstBout(c) || (EstCouleur(c) && RangDe(c) == 14); }
// How many trumps a discard from these cards must hold: the dog size less the plain cards other
// than the rois, not below 0.
int AtoutsAuChien(const TEnsCartes &cartes, int taille);
// A discard of `taille` cards taken from `cartes`: no roi, no oudler, trumps only as many as
// AtoutsAuChien asks.
bool EcartValide(const TEnsCartes &cartes, const TEnsCartes &ecart, int taille);

// ---- The rule of the handful --------------------------------------------------------------------

// Whether card `c` may be shown in a handful of `taille` cards from `main`: a trump held, or the
// Excuse held when the trumps and the Excuse held number exactly the handful size. With no size
// (the handful still being read) the Excuse held passes; its right is judged with the whole.
bool CartePoigneeValide(const TEnsCartes &main, int c, std::optional<int> taille);
// A handful of `taille` cards shown from `main`: each card as CartePoigneeValide says.
bool PoigneeValide(const TEnsCartes &main, const TEnsCartes &poignee, int taille);

// ---- The rule of the miseres --------------------------------------------------------------------

// Misere d'atout: no trump in the hand, the Excuse counted as one.
bool MisereAtout(const TEnsCartes &main);
// Misere de tete: no oudler and no valet, cavalier, dame or roi. The taker of a petite or a garde
// is judged on the hand and the discard together (an honour from the dog counts); the taker of a
// garde sans or a garde contre, and every other seat, on the hand alone.
bool MisereTete(const TEnsCartes &main, const TEnsCartes &ecart, bool preneur, std::uint8_t contrat);

// The cards a seat may play now, in ascending order, on the caller's stack.
struct CartesJouables {
    std::array<Tcarte, 24> cartes{};
    int n = 0;
};
CartesJouables cartesJouables(std::uint8_t seat);

// The automatic card: the lowest legal card of the seat to act, played and sent (AutoPlay, a
// time-out). After five automatic cards the AutoPlay button is released.
void IAJoueBasseCarte();

// ---- Who computes the computer seats, and their random numbers ----------------------------------

// This program computes the computer seats' moves: it hosts the table or plays alone, and is
// not a spectator.
bool FaitIA();
int getIArandom(std::int32_t max);
void initIArandom();
void initIArandomPlis();

// ---- What the deal asks of the computer players -------------------------------------------------
// The players stand above the model; the program connects them at start-up (app/ResetModele.h).
// Until then no question is asked and every answer is the neutral one.
struct TJoueurs {
    // The questions of the deal's steps, for the seat to act (the taker for the call and discard).
    std::function<void()> IAchoisiContrat = [] {};
    std::function<void()> IAchoisiAppel = [] {};
    std::function<void()> IAchoisiChien = [] {};
    std::function<void()> IAchoisiCarte = [] {};
    // The discard a computer player makes for the person whose time ran out, taken from the hand
    // with the dog in it; nothing changes.
    std::function<TEnsCartes(std::uint8_t seat)> EcartAutomatique = [](std::uint8_t) { return TEnsCartes{}; };
    // The players' own bookkeeping: a deal starts, a card was played.
    std::function<void()> DebutDonne = [] {};
    std::function<void(std::uint8_t seat, Tcarte c)> ApresCarte = [](std::uint8_t, Tcarte) {};
    // The computer bidding test of a fresh deal: false deals again.
    std::function<bool()> AccepteDonne = [] { return true; };
    // The score is known: the signalling player's boldness learns from it.
    std::function<void(std::uint8_t preneur, bool fait)> ApresScore = [](std::uint8_t, bool) {};
    // The last card of a deal was played: true when it was the computer replay of a finished
    // deal, which is then over (its end-of-deal window is still up).
    std::function<bool()> FinDeRejeu = [] { return false; };
    // The computer replay of a finished deal is running: its call is made unseen.
    std::function<bool()> RejeuEnCours = [] { return false; };
    // The recorded scores were cleared: the replays' match total starts again.
    std::function<void()> ScoresEffaces = [] {};
    // A tournament server asks for the move due now (the bid, call, discard or card of the seat
    // it has this program play): computed by the computer players without changing the deal.
    // False when no move is due.
    std::function<bool(Uextensions::TCoup &coup)> CoupDemande = [](Uextensions::TCoup &) { return false; };
    // A deal starts at a tournament server's table: the signalling player signals a guard
    // without the rising pair there.
    std::function<void()> SansMontante = [] {};
    // The online engine service's last response time in ms, or -1 while it is not in use.
    std::function<int()> DelaiEnLigne = [] { return -1; };
};
extern TJoueurs Joueurs;

} // namespace Uia
