// The live-score window's unit: its options, the place it opens at, and the reading of the live
// server's score records (message 0x7F).
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

namespace UliveScore {

extern bool liveOptionStayOnTop;
extern bool liveOptionCacheJointQuitte;  // hide the joins and leaves
// Where the window opens when first created.
extern std::int32_t DefaultLeft;
extern std::int32_t DefaultTop;
extern std::int32_t DefaultWidth;
extern std::int32_t DefaultHeight;

// One record of a 0x7F message: its kind (1..10) and its sub-fields, as the sheet applies them.
//   1 deal counter: nombres = {deal, deals}
//   2 a row: champs = name, deal points, deal rank, tournament points, tournament rank, overall
//   3 remove a row: champs = {name}
//   4 empty the sheet
//   5 a player arrives: champs = name, overall
//   6 a player leaves: champs = {name}
//   7 champs = name, text
//   8 champs = {name}, nombres = {trick} when given
//   9 nombres = {minutes to the next tournament} when given
//  10 champs = name, overall
struct TEnregistrement {
    std::uint8_t genre = 0;
    QList<QByteArray> champs;
    QList<int> nombres;
    bool operator==(const TEnregistrement &) const = default;
};

// Reads the records of a message body (after the type byte). A record ends at 0xFD, 0xFE or
// 0xFF, a sub-field also at 0xFC; an empty record ends the message; unknown kinds and a deal
// counter shorter than two bytes are skipped.
QList<TEnregistrement> LitEnregistrements(const QByteArray &corps);

void reset();

} // namespace UliveScore
