#pragma once
// The engine binding's state that the deal flow reads.

#include <QString>

namespace UIADLL {

extern QString envoyerBugIA;     // a pending automatic report of an engine fault
extern bool IAOnlineReady;       // the online engine service answers
extern int IAOnlineDelai;        // its last response time, ms

} // namespace UIADLL
