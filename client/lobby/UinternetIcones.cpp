#include "lobby/UinternetIcones.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

namespace Uinternet {

namespace {

QPixmap dessine(int index)
{
    QPixmap p(16, HauteurIcone);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1));
    if (index >= 0 && index <= 11) {
        // One cell a seat: taken seats filled, free ones open.
        const int nombre = index <= 2 ? 3 : index <= 6 ? 4 : 5;
        const int pris = index - (nombre == 3 ? 0 : nombre == 4 ? 3 : 7) + 1;
        const qreal l = 15.0 / nombre;
        for (int k = 0; k < nombre; ++k) {
            const QRectF r(0.5 + k * l + 0.5, 3.5, l - 1, 7);
            g.setBrush(k < pris ? QColor(30, 80, 190) : QColor(Qt::white));
            g.drawRect(r);
        }
        return p;
    }
    switch (index) {
    case 12:
    case 13:
    case 14: {
        const QColor c = index == 12 ? QColor(220, 30, 30) : index == 13 ? QColor(245, 150, 20) : QColor(40, 180, 60);
        g.setBrush(c);
        g.drawRect(QRectF(2.5, 1.5, 11, 11));
        g.setBrush(c.lighter(140));
        g.drawRect(QRectF(2.5, 1.5, 11, 3));
        break;
    }
    case 15:
        g.setBrush(QColor(250, 220, 60));
        g.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        break;
    case 16:
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(2.5, 1.5, 11, 11));
        g.drawLine(QPointF(4, 11), QPointF(12, 3));
        break;
    case 17:
        g.setPen(QPen(QColor(30, 150, 60), 2));
        g.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(6.5, 11), QPointF(13, 3)}));
        break;
    case 18:
        g.setBrush(QColor(120, 120, 120));
        g.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(9.5, 7.5), QPointF(9.5, 13.5),
                                 QPointF(6.5, 13.5), QPointF(6.5, 7.5)}));
        break;
    case 19:
        g.setBrush(QColor(230, 190, 40));
        g.drawRect(QRectF(3.5, 6.5, 9, 7));
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(5, 1.5, 6, 9), 0, 180 * 16);
        break;
    default:
        break;
    }
    return p;
}

} // namespace

QPixmap IconeTable(int index)
{
    static QHash<int, QPixmap> faites;
    if (index < 0 || index > 19)
        return {};
    auto it = faites.find(index);
    if (it == faites.end())
        it = faites.insert(index, dessine(index));
    return *it;
}

int IconeRemplissage(int nombre, int pris)
{
    const int base = nombre == 3 ? 0 : nombre == 4 ? 3 : nombre == 5 ? 7 : -1;
    if (base < 0)
        return -1;
    return base + std::clamp(pris, 1, nombre) - 1;
}

} // namespace Uinternet
