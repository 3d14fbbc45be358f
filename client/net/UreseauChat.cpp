// The table chat lines: shown here, sent through the table.

#include "net/UreseauChat.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"

namespace Uchat {

// Keeps the record of the chat lines and hands them to whatever callbacks a window has installed;
// each callback is tested before it is called, so the chat also runs with no window. New lines end
// in AjouteLigne, which stores, trims, then shows. EnvoieChat cleans a text, shows it here through
// addChat and gives the same text to Ureseau::Envoie. DitDonnesPerdues compares the record's last
// line with its own to decide between rewriting and adding.
QList<TLigne> Historique;
std::function<void(const TLigne &)> Affiche;
std::function<void(const TLigne &)> RemplaceDerniere;
std::function<void(std::uint8_t, const QString &)> Bulle;
std::function<void()> Efface;

void AjouteLigne(const QString &texte, int couleur)
{
    const TLigne l{texte, std::clamp(couleur, 0, 5)};
    Historique << l;
    // A call adds one line, so dropping one is enough: the 501st pushes out the oldest.
    if (Historique.size() > LignesGardees)
        Historique.removeFirst();
    if (Affiche)
        Affiche(l);
}

void RemplaceDerniereLigne(const QString &texte, int couleur)
{
    // With nothing to rewrite the line is added, and Affiche is called instead of
    // RemplaceDerniere.
    if (Historique.isEmpty())
        return AjouteLigne(texte, couleur);
    const TLigne l{texte, std::clamp(couleur, 0, 5)};
    Historique.last() = l;
    if (RemplaceDerniere)
        RemplaceDerniere(l);
}

namespace {
// The deals dropped in the spectator's pause under way, and the line that says so.
int g_perduesDeLaPause = 0;
QString g_lignePause;
} // namespace

void DitDonnesPerdues(int donnes)
{
    if (donnes <= 0)
        return;
    // The pause goes on while its line is the last of the chat.
    const bool suite = g_perduesDeLaPause > 0 && !Historique.isEmpty() && Historique.last().couleur == 0
                       && Historique.last().texte == g_lignePause;
    // Drops of 2 then 3 with nothing said between give one line with 5; a line from a player in
    // between starts a new count at 3.
    g_perduesDeLaPause = (suite ? g_perduesDeLaPause : 0) + donnes;
    g_lignePause = g_perduesDeLaPause == 1
                       ? QStringLiteral(" *** Trop de retard sur la table : une donne n'a pas pu vous être montrée, "
                                        "votre feuille de marque est incomplète *** ")
                       : QStringLiteral(" *** Trop de retard sur la table : %1 donnes n'ont pas pu vous être montrées, "
                                        "votre feuille de marque est incomplète *** ")
                             .arg(g_perduesDeLaPause);
    if (suite)
        RemplaceDerniereLigne(g_lignePause, 0);
    else
        Uextensions::addChat(true, g_lignePause);
}

void reset()
{
    Historique.clear();
    // The callbacks go too: a window must install its own again to receive lines.
    Affiche = nullptr;
    RemplaceDerniere = nullptr;
    g_perduesDeLaPause = 0;
    g_lignePause.clear();
    Bulle = nullptr;
    Efface = nullptr;
}

} // namespace Uchat

namespace Uextensions {

void addChat(bool serv, const QString &texte)
{
    // The teacher's upload of the deal carries the chat of the table.
    if (ModeDonne.modeprof)
        profchat += QStringLiteral("|$") + texte;
    if (serv) {
        Uchat::AjouteLigne(texte, 0);
        return;
    }
    const QString nom = MonPseudo + (Ureseau::IsSpectateur ? QStringLiteral(" (Spectateur)") : QString());
    const int seat = Ureseau::IsSpectateur ? 0 : Uia::mapos;
    Uchat::AjouteLigne(nom + QStringLiteral("> ") + texte, seat >= 1 && seat <= Uia::nombre ? seat : 0);
}

void RAZChat(bool global)
{
    // An empty text empties a bubble.
    if (Uchat::Bulle)
        for (int i = 1; i <= 5; ++i)
            Uchat::Bulle(std::uint8_t(i), QString());
    if (!global)
        return;
    Uchat::Historique.clear();
    if (Uchat::Efface)
        Uchat::Efface();
}

void EnvoieChat(bool notice, const QString &texte)
{
    if (texte.isEmpty())
        return;
    QString t = texte;
    for (QChar &c : t)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0xFD || c.unicode() == 0xFE
            || c.unicode() == 0xFF)
            c = QLatin1Char(' ');
    addChat(notice, t);
    Ureseau::TChat m;
    // A typed line is 1 from a player and 2 from a spectator; a notice is 9 or 10. The receiver
    // shows what is above 8 without a name.
    m.genre = std::uint8_t(8 * notice + (Ureseau::IsSpectateur ? 2 : 1));
    m.place = Uia::mapos;
    m.nom = MonPseudo;
    m.texte = t;
    Ureseau::Envoie(255, Ureseau::LigneChat(m));
}

} // namespace Uextensions
