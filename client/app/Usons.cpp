#include "app/Usons.h"

namespace Usons {

bool enabled;
QString RepSkinSon;
bool Oouverture, Opli, Ocarte, OVoix, Oprime, Oreussite, Ocontrat, OAutreBruitage;

void reset()
{
    enabled = true;
    RepSkinSon = QStringLiteral("sons");
    Oouverture = Opli = Ocarte = OVoix = Oprime = Oreussite = Ocontrat = OAutreBruitage = false;
}

namespace {
const bool initialise = (reset(), true);
}

} // namespace Usons
