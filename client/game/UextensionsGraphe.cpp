#include "game/UextensionsGraphe.h"

#include "game/Uextensions.h"
#include "game/Uia.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace Uextensions {

void StatGraph(QChart *chart, int n)
{
    if (n >= 3 && n <= 5)
        StatGraph(chart, n, Score[n], nbparties[n]);
    else
        StatGraph(chart, n, Score[3], 0);
}

void StatGraph(QChart *chart, int n, const Arr<TligneScore, 0, 65535> &lignesScore, int derniere)
{
    if (!chart)
        return;
    chart->removeAllSeries();
    // The chart keeps one axis of each kind from one drawing to the next: axes removed and made
    // anew each time stayed drawn under the new ones (two scales on the left, the deal numbers
    // twice along the bottom).
    QValueAxis *x = nullptr, *y = nullptr;
    for (QAbstractAxis *a : chart->axes()) {
        auto *v = qobject_cast<QValueAxis *>(a);
        if (v && v->orientation() == Qt::Horizontal && !x) {
            x = v;
        } else if (v && v->orientation() == Qt::Vertical && !y) {
            y = v;
        } else {
            chart->removeAxis(a);
            delete a;
        }
    }
    if (!x) {
        x = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
    }
    if (!y) {
        y = new QValueAxis;
        chart->addAxis(y, Qt::AlignLeft);
    }
    const bool valable = n >= 3 && n <= 5;
    x->setVisible(valable);
    y->setVisible(valable);
    if (!valable)
        return;
    const int lignes = std::clamp(derniere, 0, 65535);
    int bas = 0, haut = 0;
    for (int seat = 1; seat <= n; ++seat) {
        auto *serie = new QLineSeries;
        serie->setName(Uia::jou[seat].pseudo);
        QList<QPointF> points;
        points.reserve(lignes + 1);
        for (int r = 0; r <= lignes; ++r) {
            const int v = lignesScore[r][seat];
            points.append(QPointF(r, v));
            bas = std::min(bas, v);
            haut = std::max(haut, v);
        }
        serie->replace(points);
        chart->addSeries(serie);
        serie->attachAxis(x);
        serie->attachAxis(y);
        // The theme gives the colour once the line is on the chart; only the width changes.
        QPen pen = serie->pen();
        pen.setWidth(2);
        serie->setPen(pen);
    }
    // Whole deal numbers along the bottom, about ten marks at most.
    x->setRange(0, std::max(1, lignes));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(std::max(1, (lignes + 9) / 10));
    x->setLabelFormat(QStringLiteral("%d"));
    // No deal recorded yet: the zero line in the middle of whole marks.
    if (bas == haut) {
        bas -= 10;
        haut += 10;
    }
    y->setRange(bas, haut);
    // The rounding sets the axis's tick count; from the default each time, or the scale would
    // lose marks from one drawing to the next.
    y->setTickCount(5);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%d"));
}

} // namespace Uextensions
