// Colours of the seat panels' labels, which the theme may change, and the style of the name of
// the seat to act.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class TIniFile;

namespace Uextensions {

extern QColor clPreneur;   // the taker's labels
extern QColor clAppele;    // the called partner's labels
extern QColor clNormal;    // ordinary labels, the dog caption, the called suit, the countdown
extern QColor clPrise;     // a bid other than Passe
extern QColor clContrat;   // bid labels at the start of a deal
extern QColor clPoints;    // the score total (not themed)

// Bold and underlined: the name of the seat to act.
void fsEncour(QFont &f, bool actif);

void resetCouleurs();

// The first number of a theme file that the table cannot hold ("section/key": a place or offset
// beyond twice the largest window, a size beyond it, a font size or a display mode out of
// range), or an empty text. Such a file is damaged: nothing of it is applied.
QString ThemeHorsLimites(const TIniFile &ini);

} // namespace Uextensions
