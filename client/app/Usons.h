// The sounds' unit. For now: the sound options the preferences file keeps.
#pragma once

#include <QString>

namespace Usons {

extern bool enabled;        // sounds on
extern QString RepSkinSon;  // the sound theme's folder under the shared data folder; "sons" draws one per deal
// Silenced kinds of sound.
extern bool Oouverture;
extern bool Opli;
extern bool Ocarte;
extern bool OVoix;
extern bool Oprime;
extern bool Oreussite;
extern bool Ocontrat;
extern bool OAutreBruitage;

void reset();

} // namespace Usons
