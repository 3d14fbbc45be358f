#pragma once
// The friends and the permanently ignored players: the lookups and the additions that the lobby
// chat, the list of tables, the live-score sheet and a hosted table's join check all use, so
// that a name is a friend or ignored by the same rule everywhere.

#include "base/Tableau.h"

#include <QByteArray>
#include <QString>

namespace Uextensions {

// The lists the preferences keep.
constexpr int NbNomsListe = 255;
extern Arr<QString, 1, NbNomsListe> MesAmis;   // friends, filled from entry 1, empty after the last
extern Arr<QString, 1, NbNomsListe> MesIgnore; // ignored players, likewise

} // namespace Uextensions

namespace Uinternet {

// A pseudo (8-bit) in the chat's form: bytes outside - 0-9 A-Z [ ] _ a-z { } become "^" and two
// upper-case hexadecimal digits.
QByteArray chg(const QByteArray &pseudo);
QByteArray chg(const QString &pseudo);

// The name is in the list: false for an empty name; otherwise any of the 255 entries that, in
// the chat's form with its ASCII letters upper-cased, equals the name taken the same way.
bool InMesAmis(const QString &pseudo);
bool InMesIgnore(const QString &pseudo);
// A name not empty and not already there goes into the first free entry; a full list drops it.
void AjouterAmi(const QString &s);
void AjouterIgnore(const QString &s);
// Empties both lists (part of Uextensions::reset).
void resetAmis();

} // namespace Uinternet
