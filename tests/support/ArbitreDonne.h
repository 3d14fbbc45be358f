#pragma once
// The referee on a deal played in this test program: the deal recorder's line of the deal just
// finished, read back and judged.

#include "Arbitre.h"

#include "game/UextensionsRecit.h"

#include <string>
#include <vector>

// The faults the referee finds in the last deal played out and scored (empty when it keeps every
// rule). A computer replay (options.coupsMuets) has no end of its own: the deal in progress is
// judged, after its last card, without scores.
inline std::vector<arbitre::Faute> jugeDonne(const Uextensions::TRecitDonne &recit, const std::string &nom,
                                             const arbitre::Options &options = {})
{
    QByteArray ligne = recit.Texte();
    if (options.coupsMuets)
        ligne = recit.EnCoursComplet() ? recit.TexteEnCours() : QByteArray();
    if (ligne.isEmpty())
        return {{nom, "relevé de la donne", 0, "aucune donne jouée jusqu'à sa dernière carte"}};
    return arbitre::Arbitre(arbitre::Lit(ligne.toStdString(), nom), options);
}
