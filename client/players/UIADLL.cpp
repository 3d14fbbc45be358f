#include "players/UIADLL.h"

namespace UIADLL {

QString envoyerBugIA;
bool IAOnlineReady = false;
int IAOnlineDelai = 0;

} // namespace UIADLL
