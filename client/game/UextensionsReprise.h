#pragma once
// A deal taken up in the middle: the record of the deal so far, as a server's resume gives it
// after the deal's hands and dog, and the function that puts the deal in the state it records.
// The protocol (net/UreseauReprise.h) reads and checks the record; this applies a checked one.

#include "game/Types.h"
#include "game/UextensionsStades.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

namespace Uextensions {

// One trick of the record: the leader's seat (1-based) and the cards in play order; fewer than
// four cards is the trick in progress, and the last.
struct TPliReprise {
    std::uint8_t entame = 1;
    QByteArray cartes;
    bool operator==(const TPliReprise &) const = default;
};

// The record is made for four players: every per-seat list has four entries.
struct TReprise {
    TStade stade{};
    std::array<int, 4> contrats{};          // a negative bid: not bid yet
    QByteArray ecart;                       // scrambled
    std::array<bool, 4> chelems{};
    std::array<TGenrePoignee, 4> poignees{};
    QList<TPliReprise> plis;                // at most 18
    int encour = 0;                         // the seat to act (1-based), 0 when not given
    int sequence = -1;                      // the next expected step's number
    bool operator==(const TReprise &) const = default;
};

// The deal just set up from the resume's hands, dog and dealer goes on from where the record
// stands: bids, slams, handfuls, discard and tricks, the seat to act and the step numbering.
void RepriseDonne(const TReprise &r);

} // namespace Uextensions
