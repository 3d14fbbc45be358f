#pragma once
// The computer-seat dispatcher: the questions the deal asks a seat that no person holds, which
// computer player answers each of them, the automatic card, and the computer players' random
// numbers.

#include "game/Types.h"
#include "game/Uia.h"

#include <cstdint>
#include <functional>

namespace Uia {

// The switches IAdll, FFT, ToBeIAed, IApoigneeDejaFaite, FaitIA and the random numbers are kept
// with the seats (game/Uia.h).

void TestToBeIAed(std::uint8_t seat);
// The questions of the deal's steps, for the seat to act (the taker for the call and discard).
void IAchoisiContrat();
void IAchoisiAppel();
void IAchoisiChien();
void IAchoisiCarte();
void IAchoisiPoignee(std::uint8_t quel);
void IAchoisiMisere();
// The card the chosen computer player picks for the seat to act, not applied; 0 when the
// question cannot be answered (the obligatory engine is missing).
Tcarte IAJoueCarte();

// The engine may be used (four players, no live, tournament or deferred game) and must be
// used (competition-space table).
bool MoteurPermis();
bool MoteurObligatoire();

// Which computer player answers a question, from the options, the player count and the kind of
// table; `disponible` says whether the engine answered the availability check. Echec: the engine
// is obligatory and missing, the question gets no answer. Aucun: nobody decides (a handful at
// three or four players without the engine or the signalling player).
enum class TQuestion : std::uint8_t { Contrat, Chien, Poignee, Carte };
enum class TJoueur : std::uint8_t { Moteur, Signalisation, Classique, Aucun, Echec };
TJoueur JoueurPour(TQuestion question, bool disponible);

// The discard the given player (the engine, the signalling or the classic player) makes for the
// seat, from its hand held plain with the dog in it, handed over: the hand is left whole, for the
// discard's move to take it out. The players put cards aside as they choose them.
TEnsCartes EcartDuJoueur(std::uint8_t seat, TJoueur joueur);

// A computer seat's move is not run inside the step that asks for it: the dispatcher hands it
// to the planner, which runs JoueCoupPrevu later from the event loop (the main window posts
// it). Without a planner (headless tables, tests, benchmarks) the move runs at once. A move
// still waiting when its deal has moved on is dropped.
using TPlanificateur = void (*)();
extern TPlanificateur Planificateur;
bool CoupPrevu();
void JoueCoupPrevu();
// A new deal drops the move still waiting.
void AnnuleCoupsPrevus();

// Called when the obligatory engine is missing, after the message: the program ends. Tests
// replace it.
extern std::function<void()> Termine;

// A test seam: when set, it answers in place of the computer players (the dispatcher still
// applies the table's rules, and the move entries check and send the moves), and the headless
// table driver asks it for the person. An answer the rules refuse stops the deal where it is.
class TSourceChoix {
public:
    virtual ~TSourceChoix() = default;
    virtual std::uint8_t Contrat(std::uint8_t seat) = 0;   // 0..4; may set jou[seat].chelem
    virtual std::uint8_t Appel(std::uint8_t seat) = 0;     // the call byte
    virtual TEnsCartes Ecart(std::uint8_t seat) = 0;       // the discard, from hand and dog
    virtual void Annonces(std::uint8_t) {}                 // first trick: handful and misere flags
    virtual Tcarte Carte(std::uint8_t seat) = 0;
};
extern TSourceChoix *SourceChoix;

void resetDispatch();

// Connects the deal's questions and the players' bookkeeping to the game model (Uia::Joueurs).
void RaccordeJoueurs();

} // namespace Uia
