// Preferences: tarot.ini in the per-user data folder and the registry values of the table colour
// and the program folder. Loading is split in two: reading the file into the option variables
// (no window needed, so tests drive it) and applying them to the windows, through hooks that the
// windows fill when they exist. Saving first lets the windows copy their present places back.
#pragma once

#include "game/Types.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>

namespace Uextensions {

// The table colour when none is stored: green, with the palette-relative flag (high byte 2).
// Colours are platform colour values: blue, green and red bytes from high to low.
constexpr std::int32_t CouleurTableDefaut = 0x0200AA00;

// Platform colour values and Qt colours. The high byte 2 (palette-relative) changes nothing on
// screen; a system colour (high byte 0xFF) maps to the desktop palette's window or button colour.
QColor VersQColor(std::int32_t couleur);
std::int32_t DeQColor(const QColor &couleur);

// A window's place and size.
struct TPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the preferences hold of the windows. The reading fills it (with its corrections); the
// windows apply it, and copy their present state back before a saving.
struct TPrefFenetres {
    int mainLeft = 0;                            // main window
    int mainTop = 0;
    std::int32_t couleur = CouleurTableDefaut;   // the main window's colour, the table colour
    TPlace chat{0, 0, 280, 430};                 // table chat window
    TPlace internet{0, 0, 780, 560};             // lobby; its width and height are its current size before reading
    bool liveScoreOuvert = false;                // the live-score window exists: its place is saved
    TPlace liveScore{0, 430, 397, 292};          // its present place, when it exists
};
extern TPrefFenetres Fenetres;

// Hooks the windows fill. Apply: after the first pass (main window place and colour), after the
// second (chat and lobby windows), and for the proxy after each pass and whenever its settings
// change (the HTTP proxy, read by the first pass, to every web request of the program; the
// Options' OK; the proxy password when the keyring answers; the SOCKS settings go to each table
// socket as its slot is allocated).
// Collect: before saving, the windows copy their present place into Fenetres.
extern std::function<void()> AppliquePref1;
extern std::function<void()> AppliquePref2;
extern std::function<void()> AppliqueProxy;
extern std::function<void()> RecueillePref;

void chargepref1();
void chargepref2();
void sauvepref();

// appdatapath + "tarot.ini".
QString FichierPref();

// How the first pass found the file. The second pass moves a damaged file aside, tells the
// player, and the run goes on as with no file. Saving is refused until a first pass has run, and
// while a damaged file stays in place, so a failed load never overwrites the file.
enum class EtatPref { NonCharge, Absent, Lu, Endommage };
EtatPref etatPref();

// A names list: the value cut at each "&" into entries 1, 2, ... (the later entries are kept);
// and the non-empty entries joined by "&".
void LitListe(const QString &valeur, Arr<Tnom, 1, 255> &liste);
QString EcritListe(const Arr<Tnom, 1, 255> &liste);

// A path relative to the shared data folder, as the files write it ("skins\theme2020.ini"),
// made into a full path; empty when it would leave that folder.
QString CheminPartage(const QString &relatif);

// Back to the start state (tests).
void resetPref();

} // namespace Uextensions
