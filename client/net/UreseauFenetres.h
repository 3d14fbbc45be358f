#pragma once
// What the table protocol asks of the windows above it (the main window, the end-of-deal window,
// the lobby), and the custom window messages of the main window as queued calls. Each hook does
// nothing until the program connects it (app/ and lobby/ do at start-up).

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

namespace Ureseau {

struct TFenetres {
    // The main window.
    std::function<void()> lancemenu = [] {};
    std::function<void(bool)> ActiveMain = [](bool) {};
    // The end-of-deal window: shown, its continue button pressed, or disabled.
    std::function<bool()> FinPartieVisible = [] { return false; };
    std::function<void()> ContinuerFinPartie = [] {};
    std::function<void()> DesactiveContinuer = [] {};
    // The game's beep (its sound, the system's beep when it cannot play); the system's beep.
    std::function<void()> Beep = [] {};
    std::function<void()> BeepSysteme = [] {};
    // The time-limit timers of the main window stop (a tournament rotation).
    std::function<void()> ArreteTempo = [] {};
    // A seat's name label shows the text (an automatic card shows the name in brackets).
    std::function<void(std::uint8_t seat, const QString &texte)> NomPlace = [](std::uint8_t, const QString &) {};
    // The lobby: its create, join and spectate buttons; the window itself.
    std::function<void(bool)> BoutonsLobby = [](bool) {};
    std::function<void()> MontreLobby = [] {};
    std::function<void()> CacheLobby = [] {};
    // The lobby's list of tables is not wanted any more (this program sits at a table).
    std::function<void()> AbandonneListe = [] {};
    // A guest or spectator just seated at a table that forbids messengers: the consent, asked once.
    std::function<void()> DemandeAccordALaTable = [] {};
    // Forgets (false) or records the player's consent that messengers found be closed.
    std::function<void(bool)> AccepteFermetureMessageries = [](bool) {};
    // The messenger consent and check of the buttons that start a table: true when refused.
    std::function<bool()> MessageriesRefusees = [] { return false; };
    // The table registry on the web server: the hosted table is gone.
    std::function<void()> DestructionTable = [] {};
    // The chat display mode applied again (the table chat window shown or closed).
    std::function<void()> AppliqueModeChat = [] {};
    // A greeting was heard from a seat (1..5): the speaker picture beside it.
    std::function<void(std::uint8_t seat)> SonVoix = [](std::uint8_t) {};
    // A server's team match: the seating window, the match-score window (their data is set).
    std::function<void()> PlacementJoueurs = [] {};
    std::function<void()> ScoreDefi = [] {};
    // The invitation window of a spectator.
    std::function<void(const QString &nom, const QString &ip, const QString &port)> Invitation =
        [](const QString &, const QString &, const QString &) {};
    // A panel (0 or 1) of the main window's status bar shows a text.
    std::function<void(int panneau, const QString &texte)> Barre = [](int, const QString &) {};
    // The live-score sheet shown (emptied) as a live server admits this program.
    std::function<void()> MontreLiveScore = [] {};
    // A page of the web site opened in the browser.
    std::function<void(const QString &url)> Navigateur = [](const QString &) {};
    // The main window's menus at a table: "Discussions" and "Liste des spectateurs" usable
    // (the your-table window is shown); a join accepted (the game entries off, the Internet or
    // competition-space entry on by the space); the greetings menu at a screen point.
    std::function<void()> MenusTable = [] {};
    std::function<void()> MenusEntreeAcceptee = [] {};
    std::function<void(const QPoint &)> MenuVoix = [](const QPoint &) {};
};
extern TFenetres Fenetres;

// A web request's failure shown in panel 0 of the main window's status bar, by the request it
// came from ("liste", "connexion", "registre"); that request's next success clears it, while the
// panel still shows it.
void ErreurWeb(const QString &source, const QString &texte);
void SuccesWeb(const QString &source);

// The custom window messages of the main window: posted, then handled from the event loop.
enum WM : std::uint16_t {
    WMDspTablePleine = 0x402,
    WMDspVersionsIncompatibles = 0x403,
    WMDspNouvellePartie = 0x404,
    WMFreeSockets = 0x405,
    WMDataReseauMsg = 0x406,
    WMDspPasDeSpectateurs = 0x407,
    WMDspSpectateursPleins = 0x408,
    WMDspJoueurPresent = 0x409,
    WMDspAvertissement = 0x40A,
    WMWrongPassword = 0x40B,
    WMJoueurRefuse = 0x40C,
    WMAuthRequired = 0x411,
    WMDspKick = 0x412,
};
void Poste(std::uint16_t message);
// Runs a message's handler at once (the queued call does this).
void TraiteMessage(std::uint16_t message);

// The slot of the last join attempt, read by the handlers.
extern std::uint8_t NbLastSock;
// A nudge box is shown.
extern bool AvertVis;

} // namespace Ureseau
