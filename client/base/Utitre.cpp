#include "base/Utitre.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace Utitre {

namespace {
// The icon, the minimise, maximise and close buttons and their margins: openbox's default theme
// takes about 100 pixels, with some room for a larger title font.
constexpr int AutourDuTitre = 120;
} // namespace

int LargeurTitre(const QWidget *w)
{
    if (!w)
        return 0;
    QFont gras = w->font();
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(w->windowTitle()) + AutourDuTitre;
}

void TitreEntier(QWidget *w)
{
    if (!w)
        return;
    const int l = LargeurTitre(w);
    if (w->minimumWidth() >= l)
        return;
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(l);
    else
        w->setMinimumWidth(l);
}

} // namespace Utitre
