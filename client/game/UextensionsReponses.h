#pragma once
// The person's answers that are not moves: a click that takes the dog or a handful off the table,
// a click that ends a pause, a look at the previous trick or the dog again, a card raised for the
// discard or the handful, the handful or a misere announced, the lowest card or the discard made
// for the person. The window forwards each click here and shows what the model then holds; a test
// calls them without a window. Each checks that the deal waits for it (false, nothing changed,
// otherwise), sets the wait and the table's data itself, and ends with the check of the moves
// (VerifieDonne) while the deal is in play; the two that lay an overlay over the table (the
// previous trick, the dog again) leave the check to the click that takes it away.

#include "game/Types.h"

#include <cstdint>

namespace Uextensions {

// The dog shown over the table is clicked away (state ChienMontre): the person makes the discard,
// or the taker's discard comes, or a second look goes back to where the deal was.
bool ChienVu();
// Another seat's handful shown over the table is clicked away (state PoigneeMontree).
bool PoigneeVue();
// A pause that waits for a click (ClicContrat, ClicCarte) is clicked through: its step runs.
bool Continue();

// The previous trick over the table, asked by its button: not while an overlay is up, nor without
// a deal. The deal's wait is kept under it (raised by Attente::PliPrecedent) until the click that
// closes it. No check runs meanwhile: the overlay is not a state of the deal.
bool RevoitPliPrecedent();
// The click that closes the previous trick: the wait under it comes back, and a pause that ran
// out meanwhile, or a lead it held back, runs its step now.
bool PliPrecedentVu();
// The dog of this deal again, asked by its button while the person makes the discard or is to
// play (ChienVu closes it).
bool RevoitChien();

// The AutoPlay button pressed (the lowest cards played for the person from now on, five at most)
// or released. Pressed while the person is to play, it plays at once.
void EnfonceAutoPlay(bool enfonce);
// The lowest legal card played for the person to play (state CartePersonne): AutoPlay, or the
// time limit run out.
bool JoueAuto();
// The person's time for the discard ran out (state EcartPersonne): the computer player makes it.
bool EcartAuto();

// Card `slot` of the person's hand raised or lowered while the discard or the handful is chosen.
enum class TLevee : std::uint8_t {
    Aucune,    // no choice is made now, or no card at that slot: nothing happens
    Refusee,   // the rule does not let that card go up now
    Faite,     // the card went up or down
};
TLevee Leve(int slot);
// The discard's "Fini !": the raised cards are the discard, with the slam box's answer. Only when
// as many cards as the dog are up.
bool EcartLeve(bool chelem);

// The person's handful (at the first trick, before the card): Aucune puts the buttons away; a
// kind goes on the seat's label and the choice of its cards begins, the lowest trumps raised
// first and the Excuse last.
bool AnnoncePoignee(TGenrePoignee genre);
// The handful's "Finie !": the raised cards are shown. Only when as many as the handful's size
// are up.
bool PoigneeLevee();
// The person's miseres at the first trick: 0 puts the buttons away, 1 the misere d'atout, 2 the
// misere de tete; each goes on the seat's label.
bool AnnonceMisere(int genre);

// The program closes once its web requests end: meanwhile the table waits for nothing.
void FermeLaTable();
// The developer's button: the deal stops waiting and the table's steps are read again.
void Debloque();

} // namespace Uextensions
