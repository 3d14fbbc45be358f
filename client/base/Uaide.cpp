/*
 * Passes a help request to the installed Afficheur; without one, it leaves a trace only while
 * debugging is on.
 */
#include "base/Uaide.h"

#include "base/Ujournal.h"

namespace Uaide {

std::function<void(int)> Afficheur;

void Montre(int contexte)
{
    if (Afficheur)
        Afficheur(contexte);
    else if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Aide non disponible : ") + QString::number(contexte));
}

} // namespace Uaide
