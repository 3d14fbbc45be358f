#include "game/UextensionsTheme.h"

namespace Uextensions {

QColor clPreneur, clAppele, clNormal, clPrise, clContrat, clPoints;

void fsEncour(QFont &f, bool actif)
{
    f.setBold(actif);
    f.setUnderline(actif);
}

void resetCouleurs()
{
    clPreneur = QColor(0, 255, 255);
    clAppele = QColor(255, 255, 0);
    clNormal = QColor(255, 255, 255);
    clPrise = QColor(255, 255, 0);
    clContrat = QColor(221, 221, 221);
    clPoints = QColor(255, 255, 255);
}

namespace {
const bool initialise = (resetCouleurs(), true);
}

} // namespace Uextensions
