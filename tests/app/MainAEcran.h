#pragma once
// Where the person's hand lies on the table, for a click aimed at a card as the player aims it.

#include "app/Uinterface.h"
#include "app/Umain.h"

#include <QPoint>

// A point of card k (1 the leftmost) of the person's hand, in the table's coordinates (Tmain::jeu):
// on the strip of it that shows when it is lowered, which the next card leaves uncovered.
inline QPoint CarteEnMain(int k)
{
    return {Uinterface::decaX + (k - 1) * Uinterface::espa + 2, Uinterface::decaY + Umain::lY / 2};
}
