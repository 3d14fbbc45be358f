#pragma once
// The deal's stages, each in one place: the deal's own steps (UextensionsDonne.h) and whatever
// else puts a deal in a state (the network resume, the computer replay, the engine test) go
// through these, so that a stage is written once.

#include "game/Types.h"

#include <cstdint>
#include <functional>

namespace Uextensions {

// The bidding opens: the seat after the dealer (encourp) bids first and carries the turn marker,
// at the bidding turn's first place, with no bid made yet.
void OuvreEncheres();

// The person is to bid: the person's seat is to act (encour), and a deferred tournament lets only
// its imposed taker choose.
bool PersonneEnchere();

// A bid in the bidding's order: above the highest so far (Cmax), it becomes the highest and its
// seat the taker (Cmeneur).
void RetientEnchere(std::uint8_t seat, std::uint8_t contrat);

// The bidding is over with a taker (Cmeneur): its side is known to every seat.
void NommePreneur();

// A garde sans or a garde contre (Cmax): the dog as dealt becomes the discard unseen, held plain
// where this program holds the dog plain, else scrambled. Nothing for another contract.
void MetChienDeCote();

// Where the dog's merge finds the other seats' hands. The two forms differ only where this
// program holds those hands scrambled (a guest at a network table): the deal's step unscrambles
// every hand for the merge and scrambles them again before the count; the resume of a discard
// awaited from the person, whose own hand this program always holds plain, leaves them to the
// count, which unscrambles and scrambles them itself. Both end with the same hands, but
// scrambling draws random numbers, and each keeps the draws it always made.
enum class TMainsDuChien : std::uint8_t { Toutes, PersonneSeule };

// The discard leaves the seat's hand, held plain.
void OteEcart(std::uint8_t seat, const TEnsCartes &ecart);

// The discard made is set aside: kept scrambled, and the dog no longer in view.
void RangeEcart(const TEnsCartes &ecart);

// The dog as dealt goes into the taker's hand (Cmeneur). `ensuite` then runs on the hands as they
// stand, plain: the discard made, or taken out when it is already known. Then the hands are
// scrambled again where this program holds them so, and the suit counts follow.
void ChienDansLaMain(const std::function<void()> &ensuite = {}, TMainsDuChien mains = TMainsDuChien::Toutes);

// A trick begins, led by the seat to act (encour): the trick just made is stored as trick nbplis,
// the trick count moves on, and the new trick has no suit led and no card yet.
void CommencePli();

// The first trick of a deal followed from its start has begun: the slam announced is retained, a
// computer taker has its discard in view again, and a slam's announcer leads it.
void OuvrePremierPli();

// The trick on the table (pli, led by Uia::entame) is stored as trick `numero` (1..24): as the next
// trick begins, or as the deal ends for its last trick.
void RangePli(int numero);

// As the first trick begins: the slam announced (Uia::chelem), by the first seat whose record
// announces one (Uia::QuiChelem).
void RetientChelem();

// As the first trick begins: the seats' sides, the taker's (at five with the seat that holds the
// called card, read from the hands as they stand: the caller holds them plain) and the defence's;
// at three and four players the defence know their side too.
void FixeLesCamps();

// The seat's card goes into the trick in progress (at NumTour) and the card accounting follows
// it: the suit led, the trick's winner and, at its last card, the trick won. The seat is the one
// to play (encour). The accounting reads the person's hand as the table holds it then, which
// depends on who lays the card:
enum class TPose : std::uint8_t {
    Jeu,       // a deal's step: the person's card leaves the hand drawn only after the step
    Reprise,   // a resume: the record's cards have left the person's hand as they are laid
    SansMain,  // the engine test: no hand is drawn
};
void PoseCarte(std::uint8_t seat, Tcarte carte, TPose pose);

// What a left deal waits for then (AttenteDe).
enum class TDonneQuittee : std::uint8_t {
    SansDonne,      // nothing: no deal runs (the start menu, the end-of-deal window, no table)
    TableAttendue,  // the next step of a network table, from another program
    RevueFinie,     // the end-of-deal window's trick review closes: that window's state stays, a
                    // computer replay may run under it
    PartieQuittee,  // as SansDonne, the game left for good (the start menu comes back): a box of
                    // its deal still up only closes (BoiteDeLaDonne)
};

// A deal left: no game in progress. Its pause stopped (a left deal's step never runs) and the state
// set to what `fin` names, but for RevueFinie, which leaves both as they are.
void QuitteDonne(TDonneQuittee fin = TDonneQuittee::SansDonne);

// A box about the deal under way (OK only). Its message loop runs the program's events, and the
// game may be left under it (PartieQuittee: its table's host gone, the start menu back): false
// then, and the caller lets nothing of that deal go on (no next deal is dealt that no one dealt).
bool BoiteDeLaDonne(const QString &texte, const QString &titre);

// ---- The person asked ---------------------------------------------------------------------------
// What the table offers the person and what the deal waits for when the person's seat is to bid,
// discard or play; the step that asks then prompts and brings the window forward (InviteContrat
// for a bid).

// The contract buttons its rules allow, the slam box unticked, the bidding group shown.
void DemandeContrat();
// A step asks the person to bid: DemandeContrat, then the prompt, the table's window handed back
// and brought forward, the table drawn, and "Passe" given the focus last, once it is shown.
void InviteContrat();
// The taker's hand, the dog in it, drawn for the discard's choice with the discard's controls.
void DemandeEcart();
// At the first trick, the handful and misere buttons the hand allows.
void DemandeCarte();

} // namespace Uextensions
