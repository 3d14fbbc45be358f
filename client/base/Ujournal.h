#pragma once
// The program's debug log, debug.txt in the per-user data folder, and what every line goes
// through before it is written.

#include <QString>
#include <QTime>

#include <cstdint>

namespace Uextensions {

// The per-user data folder (Umain::appdatapath), fixed on first use when start-up has not.
QString appdata();

// Creates or empties debug.txt in the per-user data folder (program start-up).
void VideDebug();
// One line of the log: a dash, the minute, a colon, the second (no leading zeros), a blank, the text.
QString LigneDebug(const QTime &t, const QString &texte);
// Appends "-M:S text" to debug.txt when the file exists, one write per line, so that the line is
// in the file when it returns. Safe from any thread; errors are dropped. A file that would pass
// its size limit becomes debug.1.txt and a new debug.txt starts.
void AddDebug(const QString &texte);
constexpr std::int64_t TailleDebugMax = 8 << 20;
// The size limit of debug.txt (0 puts the default back).
void LimiteDebug(std::int64_t octets);
// Whether lines are written at all; callers test it before building a costly line.
bool DebugActif();
// The program's test for an existing, readable file; logs "FileExists : Pb IO <name>" when not.
bool FileExists(const QString &name);

// Hides secrets before a text reaches a log: the value of every parameter whose name speaks of
// a password or a digest ("pass", "pwd", "mdp", "hash") becomes "***". AddDebug applies it to
// every line; callers that log or show addresses elsewhere use it too.
QString Masque(const QString &texte);

// The program's version, four numbers joined by ".".
QString ApplicationVersion();

// Closes the log and puts its settings back (part of Uextensions::reset).
void resetJournal();

} // namespace Uextensions
