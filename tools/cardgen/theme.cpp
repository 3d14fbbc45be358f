// Pictures of the default theme: the table felt, the splash and the start-menu entries.
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <cstdint>

namespace art {

namespace {

// Shared by the splash background and the felt tile, so both change together.
const QColor kFelt{18, 104, 54};

// A card picture with its corner colour made see-through, for drawing cards onto other pictures.
QImage keyed(const QImage &card)
{
    // The pixels need an alpha byte for the zero written below to mean see-through. The comparison
    // covers all four bytes, so only an exact match of the key is cleared.
    QImage out = card.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == kTransparent)
                line[x] = 0;
    }
    return out;
}

// The gradient's radius is 0.7 of the longer side. On the 400 by 300 splash that is 280, while the
// corners lie 250 from the centre, so they stop just short of the darkest shade.
void drawFeltPattern(QPainter &p, const QRectF &r)
{
    QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
    g.setColorAt(0, kFelt.lighter(125));
    g.setColorAt(1, kFelt.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
}

// A small card of a fan: its suit in the corner that the next card leaves uncovered, and a
// large one in the middle of the last card.
void drawMiniCard(QPainter &p, QPointF pivot, double angle, double w, int suit, bool last)
{
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    // The origin is the middle of the card's bottom edge, so the rotation swings the card about
    // its foot; cards given the same pivot open as a fan.
    const QRectF card(-w / 2, -w * 1.45, w, w * 1.45);
    p.setPen(QPen(kBorder, 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(card, w * 0.12, w * 0.12);
    drawSuit(p, suit, card.topLeft() + QPointF(w * 0.24, w * 0.26), w * 0.3);
    if (last)
        drawSuit(p, suit, card.center() + QPointF(w * 0.06, w * 0.1), w * 0.5);
    p.restore();
}

void drawGlobe(QPainter &p, QPointF c, double r)
{
    // The gradient's centre is moved up and left of the globe's, which puts the highlight there.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(120, 190, 250));
    g.setColorAt(1, QColor(24, 80, 170));
    p.setPen(QPen(QColor(20, 50, 110), 1.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 240, 255), 1.6));
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // Half the length of a chord at half the radius from the centre is r * sqrt(1 - 0.5 * 0.5),
    // about 0.866 r, so both parallels end exactly on the rim.
    const double dy = r * 0.5, dx = r * std::sqrt(1 - 0.25);
    p.drawLine(QPointF(c.x() - dx, c.y() - dy), QPointF(c.x() + dx, c.y() - dy));
    p.drawLine(QPointF(c.x() - dx, c.y() + dy), QPointF(c.x() + dx, c.y() + dy));
}

void drawScreen(QPainter &p, QPointF c, double w)
{
    // The point c is the middle of screen and stand together, not of the screen: the case runs
    // from 0.38 w above it to 0.24 w below, and the foot ends at 0.43 w below.
    const QRectF screen(c.x() - w / 2, c.y() - w * 0.38, w, w * 0.62);
    p.setPen(QPen(QColor(50, 56, 70), 1.5));
    p.setBrush(QColor(76, 84, 100));
    p.drawRoundedRect(screen, 3, 3);
    p.setBrush(QColor(110, 200, 140));
    p.setPen(Qt::NoPen);
    p.drawRect(screen.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08));
    p.setBrush(QColor(76, 84, 100));
    p.drawRect(QRectF(c.x() - w * 0.07, screen.bottom(), w * 0.14, w * 0.12));
    p.drawRoundedRect(QRectF(c.x() - w * 0.26, screen.bottom() + w * 0.12, w * 0.52, w * 0.07), 2, 2);
}

void drawTrophy(QPainter &p, QPointF c, double s)
{
    QLinearGradient g(c.x() - s / 2, 0, c.x() + s / 2, 0);
    g.setColorAt(0, QColor(252, 226, 130));
    g.setColorAt(0.5, kGold);
    g.setColorAt(1, kGoldDark);
    p.setPen(QPen(kGoldDark.darker(130), 1.5));
    p.setBrush(Qt::NoBrush);
    // The handles are full rings drawn before the cup, which then covers their inner parts. Drawn
    // afterwards, they would show across it.
    p.drawEllipse(QPointF(c.x() - s * 0.42, c.y() - s * 0.22), s * 0.16, s * 0.16);
    p.drawEllipse(QPointF(c.x() + s * 0.42, c.y() - s * 0.22), s * 0.16, s * 0.16);
    QPainterPath cup;
    cup.moveTo(c.x() - s * 0.4, c.y() - s * 0.45);
    cup.lineTo(c.x() + s * 0.4, c.y() - s * 0.45);
    cup.cubicTo(c.x() + s * 0.4, c.y(), c.x() + s * 0.2, c.y() + s * 0.12, c.x(), c.y() + s * 0.14);
    cup.cubicTo(c.x() - s * 0.2, c.y() + s * 0.12, c.x() - s * 0.4, c.y(), c.x() - s * 0.4, c.y() - s * 0.45);
    p.setBrush(g);
    p.drawPath(cup);
    p.drawRect(QRectF(c.x() - s * 0.06, c.y() + s * 0.14, s * 0.12, s * 0.18));
    p.drawRoundedRect(QRectF(c.x() - s * 0.26, c.y() + s * 0.32, s * 0.52, s * 0.12), 2, 2);
    p.save();
    p.translate(c.x(), c.y() - s * 0.2);
    // The star has the same unit box as the suits, so this makes it 0.3 s wide at most; save and
    // restore keep the scale from reaching later drawing.
    p.scale(s * 0.3, s * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220));
    p.drawPath(starPath());
    p.restore();
}

void drawGear(QPainter &p, QPointF c, double r)
{
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * M_PI * i / (teeth * 4);
        // Each tooth takes four of the 32 points, 11.25 degrees apart: two on the outer radius,
        // then two on the inner one. With i from 0 to 3 the radii are r, r, 0.78 r, 0.78 r.
        const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.78;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, r * 0.3, r * 0.3);
    QLinearGradient g(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    g.setColorAt(0, QColor(220, 226, 236));
    g.setColorAt(1, QColor(120, 128, 144));
    p.setPen(QPen(QColor(70, 76, 90), 1.5));
    p.setBrush(g);
    // Cutting the hole out of the path, rather than painting a disc over it, lets the background
    // show through.
    p.drawPath(gear.subtracted(hole));
}

void drawPower(QPainter &p, QPointF c, double r)
{
    QPen pen(QColor(252, 240, 236), r * 0.22, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 120 and sweeping 300 ends at 60, which leaves a gap of 60 degrees around the top for the
    // upright stroke.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 120 * 16, 300 * 16);
    p.drawLine(QPointF(c.x(), c.y() - r * 1.15), QPointF(c.x(), c.y() - r * 0.1));
}

} // namespace

QImage drawFelt(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    // A fixed generator: the same felt at every build.
    std::uint32_t seed = 0x2545f491u;
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Unsigned arithmetic wraps, as this generator needs. The noise is taken from the top
            // four bits because the low bits of such a generator repeat after short cycles.
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 28) - 8;       // -8..7
            // Two crossing sets of diagonals, one lighter and one darker, each repeat every four
            // pixels. Adding side keeps the left operand of % from going negative. When side is a
            // multiple of 4, as with 128, the diagonals run on unbroken between tiles laid edge to
            // edge.
            const int weave = ((x + y) % 4 == 0) ? 4 : ((x - y + side) % 4 == 0 ? -3 : 0);
            // The sum stays within -7 and 7. With n = -8 and weave = -3, d is -7 and the pixel
            // becomes (15, 97, 52). The lower clamp of 1 keeps pure black out of the felt if the
            // base colour is made darker.
            const int d = n / 2 + weave;
            line[x] = qRgb(std::clamp(kFelt.red() + d / 2, 1, 255), std::clamp(kFelt.green() + d, 1, 255),
                           std::clamp(kFelt.blue() + d / 2 + 1, 1, 255));
        }
    }
    return img;
}

// Layers go from back to front: gold frame, felt, thin line, cards, title. The painter's block has
// to end before the corners are keyed on the finished pixels.
QImage drawSplash(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(kTransparent);
    const double w = s.width(), h = s.height();
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(kGoldDark);
        p.drawRoundedRect(QRectF(0, 0, w, h), 22, 22);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(4, 4, w - 8, h - 8), 19, 19);
        // Only the felt is clipped, so a gold border 4 pixels wide remains around it.
        p.setClipPath(inner);
        drawFeltPattern(p, QRectF(0, 0, w, h));
        p.setClipping(false);
        p.setPen(QPen(kGold, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(10, 10, w - 20, h - 20), 14, 14);

        // A fan of the three oudlers and two kings.
        const int fan[] = {43 + 13, 57, 78, 77, 14};
        const QSize cs = cardSize(75);
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(w / 2, h * 0.62);
            // The cards lean by -32, -16, 0, 16 and 32 degrees, each drawn over the one before.
            p.rotate(-32 + i * 16);
            // Applied before the rotation, this puts the middle of the card's bottom edge 8 pixels
            // above the shared pivot, so the feet spread along a small arc. The division by 2.0
            // keeps the half pixel of an odd width.
            p.translate(-cs.width() / 2.0, -cs.height() - 8);
            // Without keyed() the corner colour of each card would cover its neighbour.
            p.drawImage(0, 0, keyed(drawFace(fan[i], cs)));
            p.restore();
        }

        QFont title(QStringLiteral("DejaVu Serif"));
        title.setBold(true);
        // Sizes in pixels keep the text in proportion to the picture, whatever the screen's
        // resolution: 45 for a height of 300.
        title.setPixelSize(qRound(h * 0.15));
        p.setFont(title);
        const QRectF titleBox(0, h * 0.62, w, h * 0.2);
        p.setPen(QColor(20, 40, 24));
        // The dark copy, 2 pixels down and right, is a shadow and must come before the title.
        p.drawText(titleBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("Velmorin"));
        p.setPen(QColor(250, 224, 130));
        p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Velmorin"));
        QFont sub(QStringLiteral("DejaVu Sans"));
        sub.setPixelSize(qRound(h * 0.05));
        p.setFont(sub);
        p.setPen(QColor(232, 240, 232));
        p.drawText(QRectF(0, h * 0.81, w, h * 0.09), Qt::AlignCenter,
                   QStringLiteral("Le tarot à 3, 4 et 5 joueurs"));
    }
    // The radius has to equal that of the outer frame; a larger one would cut into the gold, a
    // smaller one would leave background pixels outside the frame unkeyed.
    applyTransparentCorners(img, 22);
    return img;
}

// The name picks both the colours and the symbol, in two separate chains that must be kept in
// step. A name found in neither gets the green background and the power symbol.
QImage drawMenuPicture(const QString &name, int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(kTransparent);
    const double s = side;
    const QPointF c(s / 2, s / 2);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QColor top(46, 140, 84), bottom(16, 84, 44);
        if (name == QLatin1String("quitter")) {
            top = QColor(206, 70, 60);
            bottom = QColor(140, 28, 28);
        } else if (name == QLatin1String("options")) {
            top = QColor(90, 110, 140);
            bottom = QColor(44, 56, 80);
        } else if (name == QLatin1String("internet") || name == QLatin1String("local")) {
            top = QColor(52, 110, 180);
            bottom = QColor(24, 56, 110);
        } else if (name == QLatin1String("tournois")) {
            top = QColor(140, 64, 150);
            bottom = QColor(76, 28, 90);
        }
        QLinearGradient g(0, 0, 0, s);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(kGold, 2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.16, s * 0.16);

        if (name.startsWith(QLatin1String("menu"))) {
            // The last character is the number of players. If it is not a digit toInt() gives 0:
            // no card is drawn and the badge shows 0.
            const int players = name.right(1).toInt();
            // The step shrinks as cards are added, so the whole fan grows only from 44 degrees for
            // three to 51 for four and 56 for five. Three cards stand at -22, 0 and 22; the fifth
            // card of five repeats suit 0.
            const double spread = players == 3 ? 22 : players == 4 ? 17 : 14;
            for (int i = 0; i < players; ++i)
                drawMiniCard(p, QPointF(s / 2, s * 0.86), -spread * (players - 1) / 2 + i * spread, s * 0.3,
                             i % 4, i == players - 1);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            f.setPixelSize(qRound(s * 0.26));
            p.setFont(f);
            p.setPen(QPen(kGoldDark, 2));
            p.setBrush(QColor(252, 228, 140));
            const QPointF badge(s * 0.8, s * 0.2);
            // The badge comes after the fan so that it lies over the cards.
            p.drawEllipse(badge, s * 0.15, s * 0.15);
            p.setPen(QColor(90, 50, 10));
            p.drawText(QRectF(badge.x() - s * 0.15, badge.y() - s * 0.15, s * 0.3, s * 0.3), Qt::AlignCenter,
                       QString::number(players));
        } else if (name == QLatin1String("internet")) {
            drawGlobe(p, c, s * 0.32);
        } else if (name == QLatin1String("local")) {
            p.setPen(QPen(QColor(230, 236, 246), 2.5));
            // The links are drawn first, so the three screens hide their ends.
            p.drawLine(QPointF(s * 0.28, s * 0.62), QPointF(s * 0.5, s * 0.36));
            p.drawLine(QPointF(s * 0.72, s * 0.62), QPointF(s * 0.5, s * 0.36));
            p.drawLine(QPointF(s * 0.28, s * 0.62), QPointF(s * 0.72, s * 0.62));
            drawScreen(p, QPointF(s * 0.5, s * 0.34), s * 0.34);
            drawScreen(p, QPointF(s * 0.26, s * 0.68), s * 0.34);
            drawScreen(p, QPointF(s * 0.74, s * 0.68), s * 0.34);
        } else if (name == QLatin1String("tournois")) {
            drawTrophy(p, QPointF(s / 2, s * 0.52), s * 0.62);
        } else if (name == QLatin1String("options")) {
            drawGear(p, c, s * 0.32);
        } else {
            drawPower(p, c, s * 0.26);
        }
    }
    // This waits until the painter is gone, and uses the same corner radius as the rounded button
    // above.
    applyTransparentCorners(img, s * 0.16);
    return img;
}

} // namespace art
