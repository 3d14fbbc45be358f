// The score chart shared by the end-of-deal window and the score sheet.
#pragma once

class QChart;

namespace Uextensions {

// One line per seat of the player count n (named after the seat), one point per recorded row
// from row 0 (all zeros): the seat's running total. The chart's earlier lines are dropped.
void StatGraph(QChart *chart, int n);

} // namespace Uextensions
