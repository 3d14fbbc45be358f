// The pictures in the middle of the court cards, the trumps and the Excuse.
// Court figures are drawn in a design space of 100 x 140 units mapped onto their frame.
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

// The two base colours of a court figure. The outlines and shading of the clothes are derived from
// them with lighter() and darker(), so changing an entry in paletteOf recolours the robe and its
// trimmings together.
struct Palette {
    QColor robe, trim;
};

// Takes the suit numbers of suitOf, 0 to 3. Clubs share the default branch, so a value outside
// that range is drawn in green and not reported.
Palette paletteOf(int suit)
{
    switch (suit) {
    case 0: return {QColor(176, 32, 48), kGold};
    case 1: return {QColor(38, 62, 136), QColor(206, 208, 222)};
    case 2: return {QColor(200, 92, 30), QColor(244, 214, 124)};
    default: return {QColor(34, 112, 62), kGold};
    }
}

const QColor kSkin{246, 214, 184};
const QColor kSkinLine{176, 126, 96};
const QColor kSteel{176, 184, 196};
const QColor kWood{128, 84, 44};

// The width is in the painter's current units, not pixels, so outlines shrink and grow with the
// figure. On a 75-pixel card the court frame is 60 wide for 100 design units, which makes a width
// of 1 about 0.6 pixel.
QPen thin(QColor c, double w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The hem runs along y 141, one unit below the design space, so its outline falls outside the clip
// set by drawCourtFigure and the robe seems to continue past the frame. Objects drawn before this
// call are hidden where the robe covers them.
void drawRobe(QPainter &p, const Palette &pal)
{
    QPainterPath robe;
    robe.moveTo(8, 141);
    robe.cubicTo(10, 108, 20, 88, 38, 81);
    robe.lineTo(62, 81);
    robe.cubicTo(80, 88, 90, 108, 92, 141);
    robe.closeSubpath();
    QLinearGradient g(0, 80, 100, 140);
    // The arguments are percentages: 125 makes the colour a quarter brighter, and 120 divides its
    // brightness by 1.2.
    g.setColorAt(0, pal.robe.lighter(125));
    g.setColorAt(1, pal.robe.darker(120));
    p.setPen(thin(pal.robe.darker(160)));
    p.setBrush(g);
    p.drawPath(robe);
    // Front panel in the trim colour.
    QPolygonF band{{44, 83}, {56, 83}, {63, 141}, {37, 141}};
    p.setBrush(pal.trim);
    p.setPen(thin(pal.trim.darker(140)));
    p.drawPolygon(band);
}

// Draws the neck first so that the face covers its upper end; its lower end, at y 82, overlaps the
// robe's top edge at 81. Callers therefore draw the robe before the head, and whatever sits on the
// face or forehead after it. The face spans x 37 to 63 and y 41 to 71, which the hair and headgear
// coordinates rely on.
void drawHead(QPainter &p)
{
    p.setPen(thin(kSkinLine));
    p.setBrush(kSkin);
    p.drawRect(QRectF(45, 66, 10, 16));
    p.drawEllipse(QPointF(50, 56), 13, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 170, 160));
    p.drawEllipse(QPointF(42.5, 61), 3, 2);
    p.drawEllipse(QPointF(57.5, 61), 3, 2);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(45, 54.5), 1.5, 1.7);
    p.drawEllipse(QPointF(55, 54.5), 1.5, 1.7);
    p.setPen(thin(kSkinLine, 1.2));
    p.drawLine(QPointF(42, 50.5), QPointF(47.5, 50));
    p.drawLine(QPointF(52.5, 50), QPointF(58, 50.5));
    p.drawLine(QPointF(50, 55), QPointF(49, 60));
    p.setPen(thin(QColor(170, 50, 56), 1.4));
    // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting
    // at 200 and sweeping 140 degrees ends at 340, which is the lower part of the ellipse: a
    // smile.
    p.drawArc(QRectF(46, 61, 8, 4), 200 * 16, 140 * 16);
}

// Called last by the four figures, so the disc lies over the robe and its front panel. At y 106
// the panel is nearly 18 units wide, and the disc, 20 across, interrupts it completely.
void drawChestEmblem(QPainter &p, int suit, const Palette &pal)
{
    p.setPen(thin(pal.trim.darker(150), 1.2));
    p.setBrush(QColor(252, 250, 242));
    p.drawEllipse(QPointF(50, 106), 10, 10);
    drawSuit(p, suit, QPointF(50, 106.5), 13);
}

// Paints from back to front, since later shapes cover earlier ones: the sceptre has to precede the
// robe to pass behind the shoulder, and the crown has to follow the head to sit on it.
void drawKing(QPainter &p, int suit, const Palette &pal)
{
    // Sceptre behind the right shoulder.
    p.setPen(thin(kGoldDark, 3));
    p.drawLine(QPointF(78, 132), QPointF(78, 34));
    p.setPen(thin(kGoldDark));
    p.setBrush(kGold);
    // Reaches down to y 36 and so covers the rounded top of the shaft, which starts at 34.
    p.drawEllipse(QPointF(78, 31), 5, 5);
    drawRobe(p, pal);
    // Ermine collar.
    p.setPen(thin(QColor(170, 170, 176)));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(26, 80, 48, 10), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Gives five tails, at x 32, 40, 48, 56 and 64; 72 is excluded, which keeps them inside the
    // collar's 26 to 74.
    for (double x = 32; x < 72; x += 8)
        p.drawEllipse(QPointF(x, 85), 1.2, 2);
    // Hair and beard.
    const QColor hair(112, 72, 40);
    p.setPen(thin(hair.darker(140)));
    p.setBrush(hair);
    // Both tufts are centred on the edges of the face, x 37 and 63, so the head drawn next hides
    // their inner halves.
    p.drawEllipse(QPointF(37, 57), 5, 10);
    p.drawEllipse(QPointF(63, 57), 5, 10);
    drawHead(p);
    QPainterPath beard;
    // Runs from one cheek down to y 82 and back along an upper edge that sags to y 68 in the
    // middle. The mouth ends at 65 and stays uncovered.
    beard.moveTo(37, 58);
    beard.cubicTo(38, 72, 44, 80, 50, 82);
    beard.cubicTo(56, 80, 62, 72, 63, 58);
    beard.cubicTo(60, 66, 55, 68, 50, 68);
    beard.cubicTo(45, 68, 40, 66, 37, 58);
    p.setBrush(hair);
    p.drawPath(beard);
    // Crown.
    QPolygonF crown{{35, 44}, {35, 30}, {42, 37}, {50, 24}, {58, 37}, {65, 30}, {65, 44}};
    QLinearGradient g(0, 24, 0, 44);
    g.setColorAt(0, QColor(250, 222, 120));
    g.setColorAt(1, kGoldDark);
    p.setPen(thin(kGoldDark.darker(130)));
    p.setBrush(g);
    p.drawPolygon(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 50));
    p.drawEllipse(QPointF(50, 39), 2.4, 2.4);
    p.setBrush(QColor(40, 90, 190));
    p.drawEllipse(QPointF(41, 40), 1.8, 1.8);
    p.drawEllipse(QPointF(59, 40), 1.8, 1.8);
    drawChestEmblem(p, suit, pal);
}

// The hair is made in two pieces around the other layers: the long locks go down before the robe
// and head, and the fringe is added once the face is there.
void drawQueen(QPainter &p, int suit, const Palette &pal)
{
    const QColor hair(196, 140, 64);
    QPainterPath locks;
    locks.moveTo(36, 52);
    locks.cubicTo(34, 36, 66, 36, 64, 52);
    locks.cubicTo(68, 66, 72, 78, 70, 90);
    locks.lineTo(30, 90);
    locks.cubicTo(28, 78, 32, 66, 36, 52);
    p.setPen(thin(hair.darker(140)));
    p.setBrush(hair);
    p.drawPath(locks);
    drawRobe(p, pal);
    // A low neckline and a string of pearls.
    p.setPen(thin(kSkinLine));
    p.setBrush(kSkin);
    QPainterPath neck;
    // The curve dips to y 88.5 in the middle, halfway between its ends at 81 and its control point
    // at 96. It must be painted over the robe but before the head, whose neck then joins it.
    neck.moveTo(40, 81);
    neck.quadTo(50, 96, 60, 81);
    neck.closeSubpath();
    p.drawPath(neck);
    drawHead(p);
    p.setPen(thin(hair.darker(140)));
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(37, 52);
    fringe.cubicTo(38, 40, 62, 40, 63, 52);
    fringe.cubicTo(58, 45, 42, 45, 37, 52);
    p.drawPath(fringe);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    for (int i = 0; i <= 6; ++i) {
        // Spreads seven pearls over the angles 0.15 to 0.85 pi, on the lower half of an ellipse
        // because y grows downwards. The first lands near (42, 86.7), the fourth at (50, 90), just
        // under the neckline, and the last near (58, 86.7).
        const double a = M_PI * (0.15 + 0.7 * i / 6.0);
        p.drawEllipse(QPointF(50 - 9 * std::cos(a), 84 + 6 * std::sin(a)), 1.4, 1.4);
    }
    // Tiara.
    QPolygonF tiara{{39, 42}, {42, 35}, {46, 39}, {50, 31}, {54, 39}, {58, 35}, {61, 42}};
    p.setPen(thin(kGoldDark));
    p.setBrush(kGold);
    p.drawPolygon(tiara);
    p.setBrush(QColor(40, 150, 170));
    p.drawEllipse(QPointF(50, 38.5), 1.8, 1.8);
    // A rose held to the left.
    p.setPen(thin(QColor(40, 120, 50), 2));
    // Comes after the robe, so the stem and flower lie in front of it.
    p.drawLine(QPointF(26, 124), QPointF(24, 98));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 130, 56));
    p.drawEllipse(QPointF(21, 110), 3.5, 2);
    p.setBrush(QColor(206, 36, 70));
    p.drawEllipse(QPointF(24, 94), 6, 5.5);
    p.setBrush(QColor(236, 90, 110));
    p.drawEllipse(QPointF(24, 93.5), 3, 2.8);
    drawChestEmblem(p, suit, pal);
}

// The lance and pennant go first so that the robe covers the lower shaft; the shoulder plates need
// the robe beneath them, and the helmet needs the face.
void drawKnight(QPainter &p, int suit, const Palette &pal)
{
    // Lance with a pennant, held upright on the right.
    p.setPen(thin(kWood, 3));
    p.drawLine(QPointF(80, 138), QPointF(80, 22));
    p.setPen(thin(kSteel.darker(150)));
    p.setBrush(kSteel);
    // The base at y 24 overlaps the shaft's end at 22, leaving no gap between wood and steel.
    p.drawPolygon(QPolygonF{{76.5, 24}, {80, 8}, {83.5, 24}});
    p.setBrush(pal.trim);
    p.setPen(thin(pal.trim.darker(150)));
    p.drawPolygon(QPolygonF{{81, 26}, {96, 31}, {81, 36}});
    drawRobe(p, pal);
    // Pauldrons.
    p.setPen(thin(kSteel.darker(160)));
    p.setBrush(kSteel);
    p.drawEllipse(QPointF(30, 90), 9, 6);
    p.drawEllipse(QPointF(70, 90), 9, 6);
    drawHead(p);
    // Helmet with a visor band and a plume.
    QPainterPath plume;
    plume.moveTo(52, 34);
    plume.cubicTo(60, 18, 76, 14, 84, 22);
    plume.cubicTo(74, 20, 64, 26, 58, 38);
    plume.closeSubpath();
    p.setPen(thin(pal.robe.darker(150)));
    p.setBrush(pal.robe.lighter(115));
    p.drawPath(plume);
    QPainterPath helm;
    helm.moveTo(35, 56);
    // The outer curve goes over the head and the inner one returns beneath it, peaking at y 48.5.
    // The result is an arch that leaves the eyes and the lower face open.
    helm.cubicTo(34, 34, 66, 34, 65, 56);
    helm.lineTo(63, 56);
    helm.cubicTo(62, 46, 38, 46, 37, 56);
    helm.closeSubpath();
    QLinearGradient g(35, 36, 65, 56);
    g.setColorAt(0, kSteel.lighter(120));
    g.setColorAt(1, kSteel.darker(130));
    p.setPen(thin(kSteel.darker(170)));
    p.setBrush(g);
    p.drawPath(helm);
    p.setBrush(pal.trim);
    p.drawRect(QRectF(37, 44, 26, 3.5));
    drawChestEmblem(p, suit, pal);
}

// The halberd stands behind the robe, and the side hair behind the head. The feather is drawn
// before the cap, which hides its root.
void drawJack(QPainter &p, int suit, const Palette &pal)
{
    // Halberd on the left.
    p.setPen(thin(kWood, 3));
    p.drawLine(QPointF(20, 138), QPointF(20, 24));
    QPainterPath blade;
    blade.moveTo(20, 30);
    blade.cubicTo(10, 30, 7, 40, 9, 46);
    blade.lineTo(20, 42);
    blade.closeSubpath();
    p.setPen(thin(kSteel.darker(160)));
    p.setBrush(kSteel);
    p.drawPath(blade);
    p.drawPolygon(QPolygonF{{17.5, 26}, {20, 14}, {22.5, 26}});
    drawRobe(p, pal);
    p.setPen(thin(pal.trim.darker(150)));
    p.setBrush(pal.trim);
    p.drawRoundedRect(QRectF(34, 79, 32, 7), 3, 3);
    const QColor hair(92, 60, 36);
    p.setPen(thin(hair.darker(140)));
    p.setBrush(hair);
    p.drawEllipse(QPointF(38, 58), 4, 7);
    p.drawEllipse(QPointF(62, 58), 4, 7);
    drawHead(p);
    // A slanted cap with a feather.
    QPainterPath feather;
    feather.moveTo(58, 40);
    feather.cubicTo(68, 30, 76, 26, 82, 27);
    feather.cubicTo(76, 32, 68, 38, 60, 44);
    feather.closeSubpath();
    p.setPen(thin(QColor(150, 150, 150)));
    p.setBrush(QColor(246, 246, 240));
    p.drawPath(feather);
    p.save();
    // Moving the origin to the cap's centre makes the tilt turn about that point, and lets the cap
    // and its band share it. A negative angle turns anticlockwise on screen, so the right end
    // rises by about 2.4 units.
    p.translate(50, 43);
    p.rotate(-8);
    p.setPen(thin(pal.robe.darker(160)));
    p.setBrush(pal.robe);
    p.drawEllipse(QPointF(0, 0), 17, 6.5);
    p.setBrush(pal.trim);
    p.drawRect(QRectF(-13, 1.5, 26, 3));
    p.restore();
    drawChestEmblem(p, suit, pal);
}

// Small motifs that tell the trumps apart at a glance, drawn in a unit box on the origin.
void drawMotif(QPainter &p, int kind, QColor main)
{
    p.setPen(Qt::NoPen);
    switch (kind) {
    case 0: { // sun
        p.setBrush(main);
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.rotate(i * 30);
            p.drawPolygon(QPolygonF{{-0.07, -0.28}, {0, -0.5}, {0.07, -0.28}});
            p.restore();
        }
        p.drawEllipse(QPointF(0, 0), 0.28, 0.28);
        break;
    }
    case 1: { // crescent moon
        QPainterPath moon;
        moon.addEllipse(QPointF(0, 0), 0.45, 0.45);
        QPainterPath bite;
        bite.addEllipse(QPointF(0.2, -0.1), 0.38, 0.38);
        p.setBrush(main);
        // The bite reaches past the disc's upper right edge (0.22 + 0.38 is more than 0.45), so
        // subtracting it opens the rim and leaves a crescent. Were it wholly inside, it would cut
        // a round hole.
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case 2: // star
        p.setBrush(main);
        p.drawPath(starPath());
        break;
    case 3: { // crown
        p.setBrush(main);
        p.drawPolygon(QPolygonF{{-0.45, 0.3}, {-0.45, -0.25}, {-0.22, 0.02}, {0, -0.4}, {0.22, 0.02},
                                {0.45, -0.25}, {0.45, 0.3}});
        break;
    }
    case 4: { // three-leaf flower
        p.setBrush(main);
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.rotate(i * 120);
            // Each petal runs from 0.49 out to just past the centre, where the small disc drawn
            // afterwards covers the join.
            p.drawEllipse(QPointF(0, -0.24), 0.16, 0.25);
            p.restore();
        }
        p.drawEllipse(QPointF(0, 0), 0.1, 0.1);
        break;
    }
    default: { // wheel
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(main, 0.08));
        p.drawEllipse(QPointF(0, 0), 0.4, 0.4);
        // Four full diameters, 45 degrees apart, make eight spokes.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -0.4), QPointF(0, 0.4));
            p.restore();
        }
        break;
    }
    }
}

} // namespace

// The backdrop and coloured border are drawn in card coordinates, the figure in clipped design
// coordinates, and the gold line in card coordinates again. That line comes after restore() so
// that it keeps its pixel width and lies over the figure.
void drawCourtFigure(QPainter &p, int suit, int rank, const QRectF &frame)
{
    const Palette pal = paletteOf(suit);
    const double line = std::max(1.0, frame.width() / 60.0);
    p.save();
    QLinearGradient bg(frame.topLeft(), frame.bottomLeft());
    bg.setColorAt(0, QColor(232, 238, 250));
    bg.setColorAt(1, QColor(250, 242, 222));
    p.setPen(QPen(suitColour(suit), line));
    p.setBrush(bg);
    p.drawRect(frame);
    QPainterPath clip;
    // The border is stroked half inside the frame's edge, so the clip is drawn in by that half to
    // keep the figure off it. The clip is set before the painter is scaled because its path is in
    // card coordinates.
    clip.addRect(frame.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    p.setClipPath(clip);
    // The top of the design space is mostly sky: start the frame a little below it.
    const double skipTop = 12;
    p.translate(frame.topLeft());
    p.scale(frame.width() / 100.0, frame.height() / (140.0 - skipTop));
    // The last transform applies to points first: y loses 12, is scaled, then moved to the frame.
    // Design y 12 thus falls on the frame's top and 140 on its bottom, while anything drawn above
    // 12 is clipped away.
    p.translate(0, -skipTop);
    switch (rank) {
    case 11: drawJack(p, suit, pal); break;
    case 12: drawKnight(p, suit, pal); break;
    case 13: drawQueen(p, suit, pal); break;
    default: drawKing(p, suit, pal); break;
    }
    p.restore();
    p.setPen(QPen(kGold, line));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame.adjusted(line * 1.5, line * 1.5, -line * 1.5, -line * 1.5));
}

// Expects a trump number from 1 to 21; drawFace sends the Excuse to drawExcuseArt. The medallion
// is painted after the motifs because a motif's inner end can reach under its rim.
void drawTrumpArt(QPainter &p, int number, const QRectF &area)
{
    // Trumps 1 and 21 get red and dark gold in place of blue.
    const bool oudler = number == 1 || number == 21;
    const double line = std::max(1.0, area.width() / 60.0);
    const QColor deep = oudler ? QColor(150, 24, 40) : QColor(30, 56, 124);
    p.save();
    p.setPen(QPen(deep.lighter(150), line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area, area.width() * 0.08, area.width() * 0.08);

    // Motifs above and below the number.
    const QColor motif = oudler ? kGoldDark : QColor(60, 92, 170);
    const double ms = area.width() * 0.34;
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        const QPointF c(area.center().x(), turn == 0 ? area.top() + area.height() * 0.15
                                                     : area.bottom() - area.height() * 0.15);
        p.translate(c);
        if (turn == 1)
            p.rotate(180);
        p.scale(ms, ms);
        // The six motifs repeat along the trumps: 1, 7, 13 and 19 show the sun, 6 the wheel, and
        // 21 the star, since 20 % 6 is 2.
        drawMotif(p, (number - 1) % 6, motif);
        p.restore();
    }
    // Four small stars in the corners.
    for (int i = 0; i < 4; ++i) {
        p.save();
        // The parity of i picks left or right and its half picks top or bottom, so 0 to 3 run top
        // left, top right, bottom left, bottom right. The vertical inset also uses the width,
        // which keeps each star equally far from both edges.
        p.translate(i % 2 ? area.right() - area.width() * 0.13 : area.left() + area.width() * 0.13,
                    i / 2 ? area.bottom() - area.width() * 0.13 : area.top() + area.width() * 0.13);
        p.scale(area.width() * 0.14, area.width() * 0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawPath(starPath());
        p.restore();
    }

    // The medallion with the number.
    const QPointF c = area.center();
    const double rx = area.width() * 0.44, ry = area.height() * 0.25;
    // Centring the gradient up and to the left of the medallion makes it look lit from that side.
    QRadialGradient rg(c - QPointF(rx * 0.3, ry * 0.3), rx * 1.3);
    rg.setColorAt(0, deep.lighter(150));
    rg.setColorAt(1, deep.darker(110));
    p.setPen(QPen(kGold, line * 1.6));
    p.setBrush(rg);
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(kGold.lighter(120), line * 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx - line * 2.5, ry - line * 2.5);

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    // Two digits need more width, so from 10 on the type is smaller as well as narrower. On a
    // 75-pixel card the area is 92.4 high, giving 29 pixels for a single digit and 25 for two.
    f.setPixelSize(qRound(area.height() * (number >= 10 ? 0.27 : 0.31)));
    if (number >= 10)
        f.setStretch(QFont::SemiCondensed);
    p.setFont(f);
    p.setPen(QColor(255, 246, 214));
    p.drawText(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), Qt::AlignCenter, QString::number(number));
    p.restore();
}

void drawExcuseArt(QPainter &p, const QRectF &area)
{
    const double line = std::max(1.0, area.width() / 60.0);
    p.save();
    p.setPen(QPen(QColor(150, 110, 40), line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area, area.width() * 0.08, area.width() * 0.08);

    // A large star behind a jester's cap.
    p.save();
    p.translate(area.center().x(), area.top() + area.height() * 0.42);
    // Both axes use the width, so the star keeps its proportions in an area taller than it is
    // wide. The pen below is in these units too: 0.015 is about 0.9 pixel on the smallest card.
    p.scale(area.width() * 0.95, area.width() * 0.95);
    QRadialGradient sg(QPointF(0, 0), 0.5);
    sg.setColorAt(0, QColor(255, 236, 160));
    sg.setColorAt(1, QColor(232, 178, 60));
    p.setPen(QPen(kGoldDark, 0.015));
    p.setBrush(sg);
    p.drawPath(starPath(0.45));
    p.restore();

    p.translate(area.left(), area.top());
    // From here to the end the whole area counts as 100 by 140 units, with nothing skipped at the
    // top as there is for the court figures.
    p.scale(area.width() / 100.0, area.height() / 140.0);
    const QColor motley[] = {QColor(196, 30, 48), QColor(40, 130, 70), QColor(60, 80, 180)};
    const QPointF tips[] = {{12, 34}, {50, 14}, {88, 34}};
    const QPointF roots[] = {{30, 92}, {50, 90}, {70, 92}};
    for (int i = 0; i < 3; ++i) {
        QPainterPath horn;
        // The slightly narrower middle horn keeps the bases side by side: 20 to 40, 41 to 59 and
        // 60 to 80. The band, painted later from y 88, covers these lower ends.
        const double half = i == 1 ? 9 : 10;
        horn.moveTo(roots[i] + QPointF(-half, 0));
        // Each side is one curve to the tip, bent at mid-height. For the left horn it starts at
        // (20, 92), bends towards (26, 69) and ends at (12, 34); the way back bends towards (34,
        // 73) and ends at (40, 92).
        horn.quadTo(QPointF(roots[i].x() - half * 0.4, (roots[i].y() + tips[i].y()) / 2 + 6), tips[i]);
        horn.quadTo(QPointF(roots[i].x() + half * 0.4, (roots[i].y() + tips[i].y()) / 2 + 10),
                    roots[i] + QPointF(half, 0));
        horn.closeSubpath();
        p.setPen(thin(motley[i].darker(150), 1.2));
        p.setBrush(motley[i]);
        p.drawPath(horn);
    }
    for (const QPointF &t : tips) {
        p.setPen(thin(kGoldDark, 1));
        p.setBrush(kGold);
        p.drawEllipse(t, 5, 5);
    }
    // The band, checked in two colours.
    const QRectF band(18, 88, 64, 14);
    p.setPen(thin(QColor(120, 80, 20), 1.2));
    p.setBrush(QColor(244, 204, 70));
    p.drawRoundedRect(band, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 30, 48));
    // Steps of two leave the band's yellow showing between the red squares, which start at x 22,
    // 36, 50 and 64.
    for (int i = 0; i < 8; i += 2)
        p.drawRect(QRectF(band.left() + 4 + i * 7, band.top() + 3, 7, band.height() - 6));

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    // Measured in design units because the painter is scaled, so the word comes out about 8.6
    // pixels high on the smallest card.
    f.setPixelSize(13);
    f.setStretch(QFont::Condensed);
    p.setFont(f);
    p.setPen(QColor(110, 70, 20));
    p.drawText(QRectF(0, 108, 100, 24), Qt::AlignCenter, QStringLiteral("EXCUSE"));
    p.restore();
}

} // namespace art
