#pragma once
// The table chat as the table protocol feeds it: the lines this program shows and sends, and the
// record of the lines shown (the chat window draws from it). Headless: QtCore only.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace Uextensions {

// Shows and sends a chat line: a notice (the program's own line, in the notice colour) or the
// player's typed line. Line breaks and the bytes FD to FF become blanks; an empty text does
// nothing.
void EnvoieChat(bool notice, const QString &texte);
// Adds a line to this program's chat: with serv the text as it is in the notice colour, else
// the player's name ("(Spectateur)" when watching), "> " and the text in the seat's colour.
void addChat(bool serv, const QString &texte);
// Clears the seats' chat bubbles, and with global the table chat too.
void RAZChat(bool global);

} // namespace Uextensions

namespace Uchat {

struct TLigne {
    QString texte;
    int couleur = 0;      // 0 notices, 1..5 the seats (Uextensions::LesCouleurs)
};
// The lines a chat keeps: the record below and the chat window's text drop the oldest beyond.
constexpr int LignesGardees = 500;
// The lines shown since the last reset, oldest first (at most LignesGardees).
extern QList<TLigne> Historique;
void AjouteLigne(const QString &texte, int couleur);
// The last line said again in other words (the record's and the window's).
void RemplaceDerniereLigne(const QString &texte, int couleur);
// A spectator too far behind its table tells the person of the `donnes` its sheet lacks: the drops
// of one pause (as long as nothing else is said in the chat) on one line with their total, rewritten
// at each drop, rather than a line a drop that the person would have to add up.
void DitDonnesPerdues(int donnes);
// The chat window shows each added line, and the last one rewritten; a seat's chat bubble shows
// a seat's line.
extern std::function<void(const TLigne &)> Affiche;
extern std::function<void(const TLigne &)> RemplaceDerniere;
extern std::function<void(std::uint8_t seat, const QString &texte)> Bulle;
// The chat window empties itself.
extern std::function<void()> Efface;
void reset();

} // namespace Uchat
