// Suit symbols and small shared shapes, as vector paths so they stay crisp at every size.
#include "art.h"

#include <QPainter>
#include <QtMath>

namespace art {

namespace {

// The suit shapes fit a box of side 1 centred on the origin, with y running downwards as in
// QPainter, so drawSuit only has to scale them by the wanted size. Here the tip is at y 0.48 and
// the lobes reach x -0.5 and 0.5.
QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(0, 0.48);
    p.cubicTo(-0.2, 0.28, -0.5, 0.08, -0.5, -0.16);
    p.cubicTo(-0.5, -0.37, -0.36, -0.48, -0.24, -0.48);
    p.cubicTo(-0.1, -0.48, -0.02, -0.39, 0, -0.27);
    p.cubicTo(0.02, -0.39, 0.1, -0.48, 0.24, -0.48);
    p.cubicTo(0.36, -0.48, 0.5, -0.37, 0.5, -0.16);
    p.cubicTo(0.5, 0.08, 0.2, 0.28, 0, 0.48);
    p.closeSubpath();
    return p;
}

// The foot starts at y 0.1, inside the body it is joined to: the spade's body ends at y 0.2 in the
// middle and the club's centre disc at 0.11. Moving the top down past 0.11 would detach the club's
// foot.
QPainterPath stem()
{
    QPainterPath p;
    p.moveTo(-0.04, 0.1);
    p.quadTo(-0.05, 0.4, -0.22, 0.5);
    p.lineTo(0.22, 0.5);
    p.quadTo(0.05, 0.4, 0.04, 0.1);
    p.closeSubpath();
    return p;
}

QPainterPath spade()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(-0.18, -0.28, -0.5, -0.1, -0.5, 0.1);
    p.cubicTo(-0.5, 0.27, -0.37, 0.35, -0.25, 0.35);
    p.cubicTo(-0.13, 0.35, -0.05, 0.29, -0.02, 0.2);
    p.lineTo(0.02, 0.2);
    p.cubicTo(0.05, 0.29, 0.13, 0.35, 0.25, 0.35);
    p.cubicTo(0.37, 0.35, 0.5, 0.27, 0.5, 0.1);
    p.cubicTo(0.5, -0.1, 0.18, -0.28, 0, -0.5);
    p.closeSubpath();
    // The union makes one outline. Merely adding the stem to the path would leave a hole where the
    // two overlap, under the default odd-even fill.
    return p.united(stem());
}

QPainterPath diamond()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(0.16, -0.2, 0.4, 0);
    p.quadTo(0.16, 0.2, 0, 0.5);
    p.quadTo(-0.16, 0.2, -0.4, 0);
    p.quadTo(-0.16, -0.2, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath club()
{
    QPainterPath p;
    const double r = 0.205;
    p.addEllipse(QPointF(0, -0.27), r, r);
    p.addEllipse(QPointF(-0.265, 0.07), r, r);
    p.addEllipse(QPointF(0.265, 0.07), r, r);
    // The three lobes do not reach the middle; this smaller disc closes the gap between them and
    // meets the stem.
    p.addEllipse(QPointF(0, -0.02), 0.13, 0.13);
    // The rule must be set before simplified(), which uses it to decide what is inside: with
    // odd-even filling the overlaps of the discs would become holes.
    p.setFillRule(Qt::WindingFill);
    return p.simplified().united(stem());
}

} // namespace

// Any value other than 0, 1 or 2 gives the club, so an out-of-range suit goes unnoticed.
QPainterPath suitPath(int suit)
{
    switch (suit) {
    case 0: return heart();
    case 1: return spade();
    case 2: return diamond();
    default: return club();
    }
}

QColor suitColour(int suit)
{
    return isRed(suit) ? kRed : kInk;
}

void drawSuit(QPainter &p, int suit, QPointF centre, double size, bool upsideDown)
{
    p.save();
    p.translate(centre);
    if (upsideDown)
        p.rotate(180);
    // The transform set last acts first: the unit shape is scaled about its own middle, turned if
    // asked, then moved to the centre. At size 20 the heart's tip falls 9.6 below the centre, or
    // above it when upside down.
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(suitColour(suit));
    p.drawPath(suitPath(suit));
    p.restore();
}

// Ten points 36 degrees apart, starting straight up, alternate between radius 0.5 and the inner
// radius.
QPainterPath starPath(double innerRatio)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? 0.5 : 0.5 * innerRatio;
        // A five-pointed star reaches 0.5 above its centre but only about 0.405 below; the 0.04
        // shift evens this out to about 0.46 and 0.445.
        const QPointF pt(r * std::cos(a), r * std::sin(a) + 0.04);
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

// The rows are read as QRgb, so the picture must have 32 bits a pixel. Callers close their painter
// first, since the pixels are changed directly.
void applyTransparentCorners(QImage &img, double radius)
{
    // The outline is drawn without smoothing so that every pixel is plainly in or out.
    QImage mask(img.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, false);
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(255, 255, 255));
        m.drawRoundedRect(QRectF(0, 0, img.width(), img.height()), radius, radius);
    }
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const uchar *in = mask.constScanLine(y);
        // Outside the outline a pixel takes the key colour, whatever was painted there. Inside,
        // pure black is lifted to (8, 8, 8); the alpha byte is left out of that test.
        for (int x = 0; x < img.width(); ++x) {
            if (!in[x])
                line[x] = kTransparent;
            else if ((line[x] & 0xffffffu) == 0)
                line[x] = qRgb(8, 8, 8);
        }
    }
}

} // namespace art
