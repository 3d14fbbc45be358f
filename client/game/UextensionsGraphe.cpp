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
    if (!chart)
        return;
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    if (n < 3 || n > 5)
        return;
    const int lignes = nbparties[n];
    for (int seat = 1; seat <= n; ++seat) {
        auto *serie = new QLineSeries;
        serie->setName(Uia::jou[seat].pseudo);
        QList<QPointF> points;
        points.reserve(lignes + 1);
        for (int r = 0; r <= lignes; ++r)
            points.append(QPointF(r, Score[n][r][seat]));
        serie->replace(points);
        chart->addSeries(serie);
        // The theme gives the colour once the line is on the chart; only the width changes.
        QPen pen = serie->pen();
        pen.setWidth(2);
        serie->setPen(pen);
    }
    chart->createDefaultAxes();
    // Whole deal numbers along the bottom, about ten marks at most.
    for (QAbstractAxis *a : chart->axes(Qt::Horizontal))
        if (auto *x = qobject_cast<QValueAxis *>(a)) {
            x->setRange(0, std::max(1, lignes));
            x->setTickType(QValueAxis::TicksDynamic);
            x->setTickAnchor(0);
            x->setTickInterval(std::max(1, (lignes + 9) / 10));
            x->setLabelFormat(QStringLiteral("%d"));
        }
    for (QAbstractAxis *a : chart->axes(Qt::Vertical))
        if (auto *y = qobject_cast<QValueAxis *>(a)) {
            y->applyNiceNumbers();
            y->setLabelFormat(QStringLiteral("%d"));
        }
}

} // namespace Uextensions
