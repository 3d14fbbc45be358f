#pragma once
// The lobby's unit. Teacher mode is in the deal's mode record, under this unit's name; the URL
// encoder is with the web requests (base/UinternetHTTP.h).

#include "game/UextensionsMode.h"
#include "base/UinternetHTTP.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include <cstdint>

namespace Uinternet {

inline bool &modeprof = Uextensions::ModeDonne.modeprof; // teacher mode
extern std::uint8_t LastID;      // identifier of the next hosted table
extern int NbIgnore;
extern QByteArray Pbuff;         // reply buffer of the login requests and the fault report

void reset();

// ---- The instant-messenger check of tables that forbid them -----------------------------------

// A running program of the list: its process, the name it runs under and its row of the list
// (0: a program that describes itself as this game).
struct ProcessusMessagerie {
    qint64 pid = 0;
    QString nom;
    int ligne = 0;
};
// The current user's running programs that the list names (this program's own process left
// out); false when the process list could not be read.
bool ListeMessageries(QList<ProcessusMessagerie> &trouves);
// One scan: true when a listed program runs (or the list could not be read); with killApp each
// one found is asked to end, and ended after 2 s.
bool existeMessageriesEtKill(bool killApp, QList<ProcessusMessagerie> *trouves = nullptr);
// With afficheErreur (the buttons that start or join a table): asks whether to close the programs
// found and, on Yes, closes them and scans again up to ten times, 500 ms apart, then says they
// were closed; true while one still runs. Without it (the scan during a deal): when the player
// agreed to their closing at this table, closes them and scans again up to five times, 500 ms
// apart, silently; otherwise detection only.
bool existeMessageries(bool afficheErreur);
// The player agreed, for the table being joined or hosted, that the listed programs be closed:
// the messenger notice's "Oui" (or the notice turned off after one), or the Yes of the closing
// question. Cleared by every table created or joined and when the game ends for a messenger.
void AccepteFermetureMessageries(bool accepte);
bool FermetureMessageriesAcceptee();
// At a table that forbids messengers (accepteMessageries false), the player's consent that the
// ones found during the game be closed, asked once per table: the messenger notice, or the notice
// turned off after an earlier "Oui". False when the player declined; true otherwise.
bool DemandeAccordMessageries(bool accepteMessageries);
// A guest or spectator just seated at MaTable, which forbids messengers (the join reply's rule
// holds for the whole stay), who has not agreed for it: the notice comes once pending messages
// ran, and declining leaves the table.
void DemandeAccordALaTable();
// The refusal of the buttons that start or join a table that forbids messengers: true (after
// the box "Veuillez quitter vos messageries instantanées.") when one still runs.
bool MessageriesRefusees();
// The same for a table that is not MaTable yet (the lobby's join).
bool MessageriesRefusees(bool accepteMessageries);
// Every step of a deal at such a table: true when it has just ended the game because the last
// background scan found a messenger; otherwise starts a background scan, at most one every five
// seconds.
bool quittePartieSiMessagerie();
bool ScanMessageriesEnCours();
void resetMessageries();
// What ending the game there takes of the windows above the lobby's unit (set at start-up;
// an empty one is skipped): cancel the your-table window, close the table connections,
// unregister a hosted Internet table, enable the lobby's create, join and watch buttons, return
// to the start menu.
extern std::function<void()> AnnuleVotreTable, FermeSockets, DetruitTable, ActiveBoutonsSalon, RetourMenu;
// Tests only: limits the scan to the processes it accepts (empty: every one of the user's).
extern std::function<bool(qint64 pid)> ProcessusRegarde;

} // namespace Uinternet
