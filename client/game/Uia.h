#pragma once
// Seats, tricks and the dealt dog of the current deal, shared by the deal flow, the computer
// players, the main window and the network code.

#include "game/Types.h"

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

// Puts every variable above back to its start value.
void reset();

// The called card for a call byte: the roi of the suit, or its dame when bit 7 is set; 0 for no call.
constexpr Tcarte CarteAppelee(std::uint8_t call)
{
    if (call == 255 || (call & 0x7F) > 3)
        return PasDeCarte;
    return (call & 0x80) ? Dame(call & 0x7F) : Roi(call & 0x7F);
}

} // namespace Uia
