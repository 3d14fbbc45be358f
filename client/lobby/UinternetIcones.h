#pragma once
// The icons of the lobby's table list (its image list), by index: 0 to 2 a three-player table
// with 1 to 3 seats taken, 3 to 6 a four-player table with 1 to 4, 7 to 11 a five-player table
// with 1 to 5; 12 a full table at play (state 1 or 4), 13 a table at play with a seat free
// (state 2), 14 a table waiting for players (states 65 to 95); 15 a table that follows the
// federation's signalling; 16 a table outside the ranking; 17, 18, 19 entry free, filtered, by
// password. The legend of the list draws the same pictures.

#include <QPixmap>

namespace Uinternet {

constexpr int HauteurIcone = 14;
QPixmap IconeTable(int index);
// The fill icon of a table of `nombre` players with `pris` seats taken; -1 when there is none
// (a tournament's entry).
int IconeRemplissage(int nombre, int pris);

} // namespace Uinternet
