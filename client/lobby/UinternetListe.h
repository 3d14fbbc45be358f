#pragma once
// The server list of the game's web server: the lobby's store of open tables, the parser of the
// reply with its directives, the small text helpers over its lines, and the rows of the list of
// open tables (grouped by player count, filtered). Headless: the lobby window draws the rows.

#include "game/Types.h"
#include "game/UreseauTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace Uinternet {

constexpr int MaxTables = 280;

// The tables of the last list (1..NbTables), the row map of the list (row k shows table
// corresp[k], 0 for a heading or a blank row), and the identity of the table selected when the
// last parse began.
extern Arr<Ureseau::table, 1, MaxTables> lestables;
extern int NbTables;
extern Arr<int, 1, MaxTables> corresp;
extern QByteArray LastHeader;
// A program update is under way (the list announced one and the player accepted).
extern bool MajEnCours;

// ---- Text helpers ----------------------------------------------------------------------------

// A line being read and the 1-based position of the next field.
struct TLigne {
    QByteArray s;
    int pos = 1;
};
// The next field: up to 0xFE or 0xFF (champBis also stops at "|"), at most 255 bytes kept. The
// terminator is stepped over unless it is the line's last byte.
QByteArray champ(TLigne &l);
QByteArray champBis(TLigne &l);
// Undoes the server's escaping: 0xB6, 0xB8, 0xB9, 0xBD become blank, '"', '#', '\''.
QByteArray Enleve_(const QByteArray &s);
QString Enleve_(const QString &s);
// The host's name, then ", " and each seated name of table nb of the list.
QString chaine(int nb);

// ---- The parser -------------------------------------------------------------------------------

// Parses a server list: its directives act at once, its table lines fill lestables, then the
// rows are rebuilt (unless the player accepted an announced update, which ends the parse).
void gere(const QByteArray &P);
// A reply the parser can take for a list: nothing but directives, whole table lines and lines it
// passes over. One line of anything else (an error page, a script's message, bytes of another
// kind), even after a whole list, and the reply is not a list.
bool ListeLisible(const QByteArray &P);

// The identity of a table: address, 0xFF, the id byte, 0xFF, the host's name (8-bit).
QByteArray Head(const Ureseau::table &t);

// ---- The rows of the list ---------------------------------------------------------------------

struct TRangee {
    QString texte;   // a heading, empty for a blank row, else the players and the comment
    int table = 0;   // 0 for a heading or a blank row
};
extern QList<TRangee> Rangees;
extern int RangeeChoisie;   // the selected row, 1-based, 0 none

// Seats taken at table n (the host counts).
int remplissement(int n);
// Whether table t is of competition-space kind 1..5 (deferred single, team, live, other
// tournament, free table).
bool typeECOK(int t, int genre);
// Friend, ignored player or teacher at table n.
bool UnAmiDansTable(int n);
bool UnIgnoreDansTable(int n);
bool UnProfDansTable(int n);
// Rebuilds the rows from the store and the filters; the table of LastHeader stays selected.
void RafraichisListeTables();

// ---- Seams to the windows ---------------------------------------------------------------------

// The rows changed (the lobby redraws); a user of the chat is a teacher (the chat's user list);
// the selected row before a parse (the lobby's list).
extern std::function<void()> ListeChangee;
extern std::function<bool(const QString &pseudo)> EstProfDuChat;
// Opens the program-update window (an announced update accepted).
extern std::function<void()> MontreMiseAJour;

void resetListe();

} // namespace Uinternet
