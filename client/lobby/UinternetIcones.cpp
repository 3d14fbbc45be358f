/*
 * Paints the small pictures of the table list in code and picks the one that suits a table's fill
 * or state. IconeTable hands out pictures by index, having dessine paint each on first demand and
 * keeping it afterwards. A state byte goes through LigneEtat, which looks it up in Legende, and
 * DessineEtat then paints the icon found there. IconeRemplissage works out the index for the
 * seats, which the caller passes on to IconeTable.
 */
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
        // The seats as the spots of a die: a grey square for a seat taken, a blue triangle for a
        // free one (the welcome text sends the newcomer to a "triangle bleu").
        const int nombre = index <= 2 ? 3 : index <= 6 ? 4 : 5;
        // The subtraction gives the first index of the group: index 5 is a four-player table, so 5
        // - 3 + 1 = 3 seats are taken.
        const int pris = index - (nombre == 3 ? 0 : nombre == 4 ? 3 : 7) + 1;
        static const QPoint Coins[] = {{0, 0}, {9, 0}, {4, 5}, {0, 10}, {9, 10}};
        static const int Places3[] = {0, 2, 4}, Places4[] = {0, 1, 3, 4}, Places5[] = {0, 1, 2, 3, 4};
        const int *places = nombre == 3 ? Places3 : nombre == 4 ? Places4 : Places5;
        // Without antialiasing the small rectangles fill whole pixels; the farthest spot, at (9,
        // 10), just fits its 7 by 4 triangle into the 16 by 14 picture.
        g.setRenderHint(QPainter::Antialiasing, false);
        for (int k = 0; k < nombre; ++k) {
            const QPoint c = Coins[places[k]];
            if (k < pris) {
                g.fillRect(QRect(c.x() + 1, c.y(), 5, 4), QColor(60, 60, 60));
                g.fillRect(QRect(c.x() + 2, c.y() + 1, 3, 2), QColor(150, 150, 150));
            } else {
                // Four rows, 1, 3, 5 and 7 pixels wide: crisp at this size.
                for (int r = 0; r < 4; ++r)
                    g.fillRect(QRect(c.x() + 3 - r, c.y() + r, 2 * r + 1, 1), QColor(30, 90, 220));
            }
        }
        return p;
    }
    switch (index) {
    case 12:
    case 13:
    case 14: {
        // Waiting green, begun orange, a trick in play red: light enough for its number to read.
        const QColor c = index == 12 ? QColor(40, 180, 60) : index == 13 ? QColor(245, 150, 20) : QColor(235, 80, 70);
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
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half circle.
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
    // Refused before the lookup, so that a -1 from IconeRemplissage gives a null pixmap and leaves
    // no entry in the cache.
    if (index < 0 || index > 19)
        return {};
    auto it = faites.find(index);
    if (it == faites.end())
        it = faites.insert(index, dessine(index));
    return *it;
}

const TLigneLegende *LigneEtat(std::uint8_t etat)
{
    // The genre is tested first because the other lines of the legend have a null etats pointer.
    for (const TLigneLegende &l : Legende)
        if (l.genre == GenreLegende::Etat && l.etats(etat))
            return &l;
    return nullptr;
}

void DessineEtat(QPainter &p, const QRect &zone, std::uint8_t etat)
{
    const TLigneLegende *l = LigneEtat(etat);
    if (!l)
        return;
    // In a row 20 pixels high the icon starts 3 pixels below the top.
    p.drawPixmap(zone.left(), zone.top() + (zone.height() - HauteurIcone) / 2, IconeTable(l->icone));
    if (!EtatPli(etat))
        return;
    // Saved and restored so that the bold font and black pen do not reach what the caller paints
    // next.
    p.save();
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(zone.left(), zone.top(), 16, zone.height()), Qt::AlignCenter,
               QString::number(etat - Ureseau::EtatTable::AvantPli));
    p.restore();
}

int IconeRemplissage(int nombre, int pris)
{
    const int base = nombre == 3 ? 0 : nombre == 4 ? 3 : nombre == 5 ? 7 : -1;
    if (base < 0)
        return -1;
    // The clamp keeps the result in its group: for four players, 3 taken gives 3 + 3 - 1 = 5,
    // while 0 gives 3 and 6 gives 6.
    return base + std::clamp(pris, 1, nombre) - 1;
}

} // namespace Uinternet
