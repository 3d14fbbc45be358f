#include "game/UextensionsTheme.h"

#include "base/TIniFile.h"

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

QString ThemeHorsLimites(const TIniFile &ini)
{
    // The largest window is 1200 x 950; offsets count from its edges or its centre.
    struct Borne {
        const char *cle;
        int min, max;
    };
    static const Borne bornes[] = {
        {"xpos", -2400, 2400}, {"ypos", -2400, 2400}, {"x1", -2400, 2400}, {"y1", -2400, 2400},
        {"x2", -2400, 2400},   {"y2", -2400, 2400},   {"xsize", 0, 1200},  {"ysize", 0, 1200},
        {"taille", 0, 200},    {"afficher", 0, 2},
    };
    for (const QString &s : ini.ReadSections())
        for (const Borne &b : bornes) {
            const QString k = QLatin1String(b.cle);
            // Anything but a number gives the key's default, which is in range.
            const int v = ini.ReadInteger(s, k, 0);
            if (v != ini.ReadInteger(s, k, 1))
                continue;
            if (v < b.min || v > b.max)
                return s + u'/' + k;
        }
    return {};
}

} // namespace Uextensions
