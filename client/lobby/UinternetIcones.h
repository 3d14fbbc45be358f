#pragma once
// The icons of the lobby's table list (its image list), by index: 0 to 2 a three-player table
// with 1 to 3 seats taken, 3 to 6 a four-player table with 1 to 4, 7 to 11 a five-player table
// with 1 to 5 (a grey square a seat taken, a blue triangle a free one, as the welcome text tells
// the newcomer); 12, 13 and 14 the table's state (see Legende); 15 a table that follows the
// federation's signalling; 16 a table outside the ranking; 17, 18, 19 entry free, filtered, by
// password.

#include "game/UreseauTable.h"

#include <QPixmap>

#include <cstdint>

class QPainter;
class QRect;

namespace Uinternet {

constexpr int HauteurIcone = 14;
QPixmap IconeTable(int index);
// The fill icon of a table of `nombre` players with `pris` seats taken; -1 when there is none
// (a tournament's entry).
int IconeRemplissage(int nombre, int pris);

// The legend of the list, a line a picture: the icon beside the line, its text and, for a
// table's state, the states drawn with that icon. The list draws a table's state from this
// table and the legend window shows its lines, so that the two cannot tell different stories.
enum class GenreLegende { Places, Etat, Table };
struct TLigneLegende {
    GenreLegende genre;
    int icone;
    bool (*etats)(std::uint8_t etat);   // the table states (Ureseau::table::etat) of a state line
    std::uint8_t exemple;               // the state the legend draws its icon for
    const char *texte;
};
// Waiting for the next deal: the table just opened, or between two deals (the end-of-deal window
// is up); the deal has begun (dealt, bid, discarded); a trick is being played.
constexpr bool EtatEnAttente(std::uint8_t e)
{
    return e == Ureseau::EtatTable::EnAttente || e == Ureseau::EtatTable::FinDeDonne;
}
constexpr bool EtatCommence(std::uint8_t e) { return e == Ureseau::EtatTable::Commencee; }
constexpr bool EtatPli(std::uint8_t e) { return Ureseau::EtatTable::EstPli(e); }
inline constexpr TLigneLegende Legende[] = {
    {GenreLegende::Places, 9, nullptr, 0, "Places de la table : carré gris, place prise ; triangle bleu, place libre"},
    {GenreLegende::Etat, 12, EtatEnAttente, Ureseau::EtatTable::EnAttente,
     "Table en attente : aucune donne n'est en cours"},
    {GenreLegende::Etat, 13, EtatCommence, Ureseau::EtatTable::Commencee,
     "Donne commencée : distribution, enchères et écart"},
    {GenreLegende::Etat, 14, EtatPli, Ureseau::EtatTable::Pli(5),
     "Donne en cours : le nombre inscrit est celui du pli joué"},
    {GenreLegende::Table, 15, nullptr, 0, "Table jouée avec la signalisation"},
    {GenreLegende::Table, 16, nullptr, 0, "Table hors classement"},
    {GenreLegende::Table, 17, nullptr, 0, "Entrée libre : chacun peut s'asseoir"},
    {GenreLegende::Table, 18, nullptr, 0, "Entrée filtrée : l'hôte choisit qui s'assoit"},
    {GenreLegende::Table, 19, nullptr, 0, "Table protégée par un mot de passe"},
};

// The legend's line of a table's state; null for a state drawn without icon.
const TLigneLegende *LigneEtat(std::uint8_t etat);
// Draws the icon of a table's state in `zone` (16 pixels wide, as high as the row): the icon
// centred in its height and, during a trick, the trick's number over it in the painter's font,
// bold. Nothing for a state without icon.
void DessineEtat(QPainter &p, const QRect &zone, std::uint8_t etat);

} // namespace Uinternet
