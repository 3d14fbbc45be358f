// Drawing vocabulary of the card and theme generator.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

class QPainter;

namespace art {

// Pure black marks the transparent corners of every card and theme picture; nothing drawn
// inside a picture may be pure black, so dark inks stay a little above it.
inline constexpr QRgb kTransparent = 0xff000000u;

inline const QColor kInk{28, 28, 34};
inline const QColor kRed{200, 28, 40};
inline const QColor kPaper{255, 253, 246};
inline const QColor kGold{214, 168, 52};
inline const QColor kGoldDark{150, 110, 28};
inline const QColor kBorder{70, 70, 78};

// Card numbering: 1..56 the four plain suits (hearts, spades, diamonds, clubs) of 14 ranks each,
// 57..77 the trumps 1..21, 78 the Excuse.
inline constexpr int kCardCount = 78;
inline constexpr int kExcuse = 78;
constexpr int suitOf(int card) { return card <= 56 ? (card - 1) / 14 : 4; }
constexpr int rankOf(int card) { return card <= 56 ? (card - 1) % 14 + 1 : card - 56; }
constexpr bool isRed(int suit) { return suit == 0 || suit == 2; }

// A suit symbol in a box of one unit centred on the origin (y grows downwards).
QPainterPath suitPath(int suit);
void drawSuit(QPainter &p, int suit, QPointF centre, double size, bool upsideDown = false);
QColor suitColour(int suit);

// Five-pointed star in a unit box centred on the origin.
QPainterPath starPath(double innerRatio = 0.42);

// Cards: faces 1..78 and the back, at a width of 75, 90 or 120 pixels.
QSize cardSize(int width);
QImage drawFace(int card, QSize size);
QImage drawBack(QSize size);
// The 78 faces one below the other in card order, as the program cuts them.
QImage drawFaceSheet(QSize size);

// Pieces of the faces, drawn in the painter's current coordinates.
void drawCourtFigure(QPainter &p, int suit, int rank, const QRectF &frame);
void drawTrumpArt(QPainter &p, int number, const QRectF &area);
void drawExcuseArt(QPainter &p, const QRectF &area);

// The default theme: table felt, splash and the start-menu pictures.
QImage drawFelt(int side);
QImage drawSplash(QSize size);
QImage drawMenuPicture(const QString &name, int side);

// Sets everything outside the rounded card outline to the transparent colour and lifts any
// pure black inside it, so the corner colour is found nowhere else on the picture.
void applyTransparentCorners(QImage &img, double radius);

} // namespace art
