// Colours of the seat panels' labels, which the theme may change, and the style of the name of
// the seat to act.
#pragma once

#include <QColor>
#include <QFont>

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

} // namespace Uextensions
