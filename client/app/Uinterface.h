// The table display's unit: the window sizes, the table layouts and seat panels, the drawing of
// cards, dog and tricks, the status line and the switch between the start menu and the table.
// What the table shows of the deal, and the deal's calls to the display, are the game model's
// (game/UinterfaceEtat.h); the display answers them through the view's hooks (RaccordeVue).
// Every drawing call does nothing of the window while no main window exists.
#pragma once

#include "game/Types.h"
#include "game/UinterfaceEtat.h"

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

class QLabel;

namespace Umain {
struct Tens;
}

namespace Uinterface {

struct TailleFenetre {
    int largeur;
    int hauteur;
};

// The three window sizes, indexed 1..3 (entry 0 unused).
inline constexpr TailleFenetre Mode[4] = {{0, 0}, {745, 583}, {912, 700}, {1200, 950}};

extern std::uint8_t Resolution;   // the size in use, 1..3
extern std::uint8_t resolution2;  // the size the preferences name: 0 automatic, else 1..3 (kept as stored)
extern std::uint8_t ModeChat;     // chat display: 0 none, 1 window, 2 on the table, 3 both

// The largest size the screen strictly exceeds in both directions; 1 when none.
std::uint8_t ChoixResolution(int largeurEcran, int hauteurEcran);

// ---- Table layouts and seat panels ------------------------------------------------------------

// One seat's place: its played card at (x, y), its labels, photo and bubble from (xl, yl).
struct Tplace {
    std::int32_t x = 0, y = 0, xl = 0, yl = 0;
};
constexpr int NbPlacesMax = 12;               // layouts the file may hold
extern Arr<Arr<Tplace, 1, 5>, 1, 2 * NbPlacesMax> places;
extern std::uint8_t NbPlaces;                 // layouts read from places.ini

void ChargePlaces();
// The line layouts for a playing-area width W and card width lX (part of ChargePlaces).
void CalculeLignes(int W, int lX, int lY);
void creeTens(Arr<Umain::Tens, 1, 5> &ens);
void placeTens(Umain::Tens &panel, const Tplace &place);
// A seat's name label in its present font (bold, italic), centred on its bid line: as wide as
// its whole text where its row has room, never below the panel's width; where the row has not,
// the name's beginning and an ellipsis. Its row's room ends short of the boxes' column and its
// buttons, of the table's edges, of its own card, of the other seats' cards and lines, of the
// play help open on the table, and half-way to a name on the same row.
void AjusteNom(QLabel *nom);
// The same around a given centre, clear of the given places (the table's coordinates) that
// share the name's row.
void AjusteNom(QLabel *nom, int centre, const QList<QRect> &obstacles, int largeurMin = 140);
void switchTens(int a, int b);
void detruitTens(Arr<Umain::Tens, 1, 5> &ens);
void RendVisibleNb(Arr<Umain::Tens, 1, 5> &ens, int n);
void PlaceComposants();
// The layout for the player count, window size and line preference.
int NumeroDisposition(int nombre);
// Places every seat's panel for the current deal (layout, direction of play).
void PlaceLesJoueurs();
// The words of a seat's two labels, composed from what its labels keep: on the first the bid,
// then the slam announced, then (but for the taker's, which have the second to themselves) the
// announcements in their order; on the second the taker's announcements, or the called partner.
QString TexteContrat(const TEtiquettes &e, bool preneur);
QString TexteAnnonce(const TEtiquettes &e, bool preneur);
// The words of the called card beside the previous-trick button ("Couleur appelée : Carreau",
// "Dame appelée : Pique"); empty for none.
QString TexteCarteAppelee(Tcarte appelee);

// ---- Card, dog and trick drawing ---------------------------------------------------------------

extern int decaX, decaY, espa;                // layout of the person's hand
constexpr int MargeMain = 4;                  // between the lowered cards and the status bar
void affichecarte(int seat, int card);
void affjeu(int dX, int dY, int step);
void reaffjeu(int dX, int dY, int step);
// Card `slot` of the hand drawn again, raised or lowered; the previous trick drawn over the table
// (the view's leveCarte and MontrePliPrecedent).
void leveCarte(int slot);
void affpliprec();
// The overlays the model's affchien, affpoignee and MontreChienOuEcart show: the dog with its
// caption, the handful of encour with its caption, the dog as dealt or the discard.
void dessineChien();
void dessinePoignee();
void dessineChienOuEcart(bool dealt);
// The hand's layout under the person's played-card place (during play, or raised for a choice).
void AfficheMain(bool choix);
// Left of a hand of n cards centred under the person's place; narrows the step when needed.
int GaucheMain(int n, int &pas);

// ---- Status line and menu switching ------------------------------------------------------------

extern std::int32_t TempoRestantSec;
QString TexteMess(int panel);
void afficherTempsRestant();
void cachetout();
void montreMenu();
// The table without the start menu: its entries, its welcome line and every table widget hidden.
void cacheMenu();
void SetJeuEnabled(bool enabled);
void lancemenu();
void ChgChat(std::uint8_t mode, bool refresh);
// Ticks the Discussions menu item of a chat mode (the mode itself unchanged).
void CocheDiscussions(std::uint8_t mode);
// A game against the computer for a player count, from the start menu.
void JeuSeul(int nombre);
// Connects the table display to the game model's view hooks (Uinterface::Vue).
void RaccordeVue();
// The main window on the screen: brought back when hidden or minimised (a maximised one stays
// maximised).
void MontreFenetrePrincipale();

// Puts the window sizes, layouts and hand geometry back to their start values.
void reset();

} // namespace Uinterface
