// The score chart shared by the end-of-deal window and the score sheet.
#pragma once

#include "game/Uextensions.h"

class QChart;

namespace Uextensions {

// One line per seat of the player count n (named after the seat), one point per recorded row
// from row 0 (all zeros): the seat's running total. The chart's earlier lines are dropped.
void StatGraph(QChart *chart, int n);
// The same from rows 0..derniere of another table of n players (the score files read aside).
void StatGraph(QChart *chart, int n, const Arr<TligneScore, 0, 65535> &lignes, int derniere);

} // namespace Uextensions
