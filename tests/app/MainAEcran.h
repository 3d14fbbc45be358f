#pragma once
// Where the person's hand lies on the table, for a click aimed at a card as the player aims it,
// and the click itself, for the tests that drive the main window offscreen.

#include "app/Uinterface.h"
#include "app/Umain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// A point of card k (1 the leftmost) of the person's hand, in the table's coordinates (Tmain::jeu):
// on the strip of it that shows when it is lowered, which the next card leaves uncovered.
inline QPoint CarteEnMain(int k)
{
    return {Uinterface::decaX + (k - 1) * Uinterface::espa + 2, Uinterface::decaY + Umain::lY / 2};
}

// A left click (press and release) at a point of a widget.
inline void Clique(QWidget *w, QPoint p)
{
    const QPointF l(p), g(w->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, l, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, l, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A point of the table that no picture or label covers.
inline QPoint PointLibre(const QWidget *tapis)
{
    for (int y = 10; y < tapis->height(); y += 7)
        for (int x = 10; x < tapis->width(); x += 7)
            if (!tapis->childAt(x, y))
                return {x, y};
    return {};
}
