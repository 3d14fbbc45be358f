#pragma once
// The deal's stages, each in one place: the deal's own steps (UextensionsDonne.h) and whatever
// else puts a deal in a state (the network resume, the computer replay, the engine test) go
// through these, so that a stage is written once.

#include "game/Types.h"

#include <cstdint>
#include <functional>

namespace Uextensions {

// The stage a deal stands at, as a server's resume names it (these values are sent as they are).
// A record may carry another value: it names none of these stages, and is past the bidding when
// above it.
enum class TStade : int { Encheres = 1, Ecart = 4, Jeu = 5 };

// The stage the deal stands at, from its state: playing once the first trick began, at the
// discard once the taker is named (the call, at five, with it), else in the bidding.
TStade StadeDeLaDonne();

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

// The dog as dealt goes into the taker's hand (Cmeneur). `ensuite` then runs on the hands as they
// stand, plain: the discard made, or taken out when it is already known. Then the hands are
// scrambled again where this program holds them so, and the suit counts follow.
void ChienDansLaMain(const std::function<void()> &ensuite = {}, TMainsDuChien mains = TMainsDuChien::Toutes);

// A trick begins, led by the seat to act (encour): the trick just made is stored as trick nbplis,
// the trick count moves on, and the new trick has no suit led and no card yet.
void CommencePli();

// As the first trick begins: the slam announced (Uia::chelem), by the first seat whose record
// announces one (Uia::QuiChelem).
void RetientChelem();

// As the first trick begins: the seats' sides, the taker's (at five with the seat that holds the
// called card, read from the hands as they stand: the caller holds them plain) and the defence's;
// at three and four players the defence know their side too.
void FixeLesCamps();

// The seat's card goes into the trick in progress (at NumTour) and the card accounting follows
// it: the suit led, the trick's winner and, at its last card, the trick won.
void PoseCarte(std::uint8_t seat, Tcarte carte);

// ---- The person asked ---------------------------------------------------------------------------
// What the table offers the person and what the deal waits for when the person's seat is to bid,
// discard or play; the step that asks then prompts and brings the window forward its own way.

// The contract buttons its rules allow, the slam box unticked, the bidding group shown.
void DemandeContrat();
// The taker's hand, the dog in it, drawn for the discard's choice with the discard's controls.
void DemandeEcart();
// At the first trick, the handful and misere buttons the hand allows.
void DemandeCarte();

} // namespace Uextensions
