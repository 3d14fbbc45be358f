// Card faces and back. Every measure is a fraction of the card's size so the three sizes match.
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <array>

namespace art {

namespace {

// Pip centres of the ranks 1..10 in a unit box: x 0 left column, 1 right column; y 0 top row, 1 bottom.
struct Pip { double x, y; };
const std::array<std::vector<Pip>, 11> kPips = {{
    {},
    {{0.5, 0.5}},
    {{0.5, 0}, {0.5, 1}},
    {{0.5, 0}, {0.5, 0.5}, {0.5, 1}},
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0.5, 0.5}, {0, 2.0 / 3}, {1, 2.0 / 3}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {0.5, 1.0 / 6}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0, 2.0 / 3}, {1, 2.0 / 3}, {0.5, 5.0 / 6},
     {0, 1}, {1, 1}},
}};

const char *const kCourtLetters[] = {"V", "C", "D", "R"};

double cornerRadius(QSize s) { return std::max(6.0, s.width() * 0.08); }

QFont indexFont(QSize s)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStretch(QFont::Condensed);
    f.setBold(true);
    f.setPixelSize(qRound(s.height() * 0.1));
    return f;
}

// The card's blank: border, paper, and for trumps a faint blue wash that sets them apart in the hand.
void drawBlank(QPainter &p, QSize s, bool trump)
{
    const double w = s.width(), h = s.height(), r = cornerRadius(s);
    const double line = std::max(1.0, w / 75.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    p.drawRoundedRect(QRectF(0, 0, w, h), r, r);
    QLinearGradient g(0, 0, w, h);
    if (trump) {
        g.setColorAt(0, QColor(250, 250, 255));
        g.setColorAt(1, QColor(228, 234, 248));
    } else {
        g.setColorAt(0, QColor(255, 255, 252));
        g.setColorAt(1, QColor(246, 242, 230));
    }
    p.setBrush(g);
    p.drawRoundedRect(QRectF(line, line, w - 2 * line, h - 2 * line), r - line, r - line);
}

// The rank (or trump number) and the suit below it, in the top-left corner and again upside down
// in the bottom-right one. The corner column is a third of the card: what a hand shows of a card.
void drawIndex(QPainter &p, QSize s, const QString &text, int suit, QColor colour)
{
    const double w = s.width(), h = s.height();
    const double colW = w / 3.0;
    const double cx = colW * 0.44;
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            p.translate(w, h);
            p.rotate(180);
        }
        p.setFont(indexFont(s));
        p.setPen(colour);
        const QRectF textBox(cx - colW / 2, h * 0.025, colW, h * 0.11);
        p.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter, text);
        const double size = w * 0.155;
        if (suit < 4) {
            drawSuit(p, suit, QPointF(cx, textBox.bottom() + size * 0.6), size);
        } else if (text.isEmpty()) {
            // The Excuse: a star stands in for the number.
            p.translate(cx, h * 0.08);
            p.scale(w * 0.22, w * 0.22);
            p.setPen(Qt::NoPen);
            p.setBrush(kGoldDark);
            p.drawPath(starPath());
        }
        p.restore();
    }
}

void drawPips(QPainter &p, QSize s, int suit, int rank)
{
    const double w = s.width(), h = s.height();
    if (rank == 1) {
        // The ace: one large symbol in a fine ring.
        const QPointF c(w / 2, h / 2);
        p.setPen(QPen(suitColour(suit), std::max(1.0, w / 75.0)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, w * 0.34, w * 0.34);
        drawSuit(p, suit, c, w * 0.46);
        return;
    }
    const double left = w * 0.355, right = w * 0.645;
    const double spread = rank >= 9 ? 0.28 : 0.25;
    const double top = h * (0.5 - spread), bottom = h * (0.5 + spread);
    // The nine and the ten have a pip between two rows: smaller pips keep them apart.
    const double size = w * (rank >= 9 ? 0.18 : 0.205);
    for (const Pip &pip : kPips[rank]) {
        const QPointF c(left + pip.x * (right - left), top + pip.y * (bottom - top));
        drawSuit(p, suit, c, size, pip.y > 0.5);
    }
}

QImage newCanvas(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(kTransparent);
    return img;
}

} // namespace

QSize cardSize(int width)
{
    // The program's card sizes: 75x140, 90x168, 120x224.
    return QSize(width, qRound(width * 28.0 / 15.0));
}

QImage drawFace(int card, QSize s)
{
    QImage img = newCanvas(s);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const int suit = suitOf(card), rank = rankOf(card);
        drawBlank(p, s, suit == 4);
        const double w = s.width(), h = s.height();
        if (card == kExcuse) {
            drawExcuseArt(p, QRectF(w * 0.08, h * 0.17, w * 0.84, h * 0.66));
            drawIndex(p, s, QString(), 4, kGoldDark);
        } else if (suit == 4) {
            drawTrumpArt(p, rank, QRectF(w * 0.08, h * 0.17, w * 0.84, h * 0.66));
            drawIndex(p, s, QString::number(rank), 4, QColor(30, 50, 110));
        } else if (rank <= 10) {
            drawPips(p, s, suit, rank);
            drawIndex(p, s, QString::number(rank), suit, suitColour(suit));
        } else {
            drawCourtFigure(p, suit, rank, QRectF(w * 0.1, h * 0.225, w * 0.8, h * 0.55));
            drawIndex(p, s, QString::fromLatin1(kCourtLetters[rank - 11]), suit, suitColour(suit));
        }
    }
    applyTransparentCorners(img, cornerRadius(s));
    return img;
}

QImage drawBack(QSize s)
{
    QImage img = newCanvas(s);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        drawBlank(p, s, false);
        const double w = s.width(), h = s.height();
        const double m = w * 0.07;
        const QRectF field(m, m, w - 2 * m, h - 2 * m);
        const double r = cornerRadius(s) * 0.6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(28, 52, 118));
        p.drawRoundedRect(field, r, r);

        // A lattice of fine diagonals with a small diamond at each crossing.
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(field, r, r);
        p.setClipPath(clip);
        const double step = w * 0.16;
        p.setPen(QPen(QColor(70, 104, 178), std::max(1.0, w / 90.0)));
        for (double d = -h; d < w + h; d += step) {
            p.drawLine(QPointF(d, 0), QPointF(d + h, h));
            p.drawLine(QPointF(d, 0), QPointF(d - h, h));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 150, 214));
        const double dm = step * 0.16;
        for (double y0 = 0; y0 < h + step; y0 += step) {
            for (int k = -2; k < w / step + 2; ++k) {
                for (int half = 0; half < 2; ++half) {
                    const QPointF c(k * step + half * step / 2, y0 + half * step / 2);
                    QPolygonF dia{{c.x(), c.y() - dm}, {c.x() + dm, c.y()}, {c.x(), c.y() + dm}, {c.x() - dm, c.y()}};
                    p.drawPolygon(dia);
                }
            }
        }
        p.restore();

        // Gold frame and a central medallion with a star.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kGold, std::max(1.0, w / 60.0)));
        p.drawRoundedRect(field.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04), r, r);
        const QPointF c(w / 2, h / 2);
        QRadialGradient rg(c, w * 0.3);
        rg.setColorAt(0, QColor(48, 84, 160));
        rg.setColorAt(1, QColor(20, 38, 92));
        p.setBrush(rg);
        p.drawEllipse(c, w * 0.27, w * 0.36);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kGold.lighter(115), std::max(1.0, w / 110.0)));
        p.drawEllipse(c, w * 0.22, w * 0.31);
        p.save();
        p.translate(c);
        p.scale(w * 0.36, w * 0.36);
        p.setPen(Qt::NoPen);
        QLinearGradient sg(0, -0.5, 0, 0.5);
        sg.setColorAt(0, QColor(252, 226, 140));
        sg.setColorAt(1, kGold);
        p.setBrush(sg);
        p.drawPath(starPath(0.4));
        p.restore();
    }
    applyTransparentCorners(img, cornerRadius(s));
    return img;
}

QImage drawFaceSheet(QSize s)
{
    QImage sheet(s.width(), s.height() * kCardCount, QImage::Format_RGB32);
    QPainter p(&sheet);
    for (int card = 1; card <= kCardCount; ++card)
        p.drawImage(0, (card - 1) * s.height(), drawFace(card, s));
    return sheet;
}

} // namespace art
