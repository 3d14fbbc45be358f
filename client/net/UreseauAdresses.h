#pragma once
// This computer's addresses: the candidates, the classes of an address text and the choice of
// the address to announce; and the warning that two people at a table seem to share a network.
// Headless: QtCore and QtNetwork only.

#include <QString>
#include <QStringList>

namespace Uinternet {

// The tests look at the dotted IPv4 text only.
bool IPprivee(const QString &s);   // private or link-local (and any text under 7 characters)
bool IPlocale(const QString &s);   // loopback or unspecified (and any text under 7 characters)
bool IPpreferee(const QString &s); // begins "172."

} // namespace Uinternet

namespace Ureseau {

// The candidates in order: the address the server list reported, this computer's IPv4
// addresses, the "/IP=" address.
QStringList AllLocalIP();
// The address to announce among the candidates: the one chosen in Options (1-based) when it
// exists, else the last public "172." one, else the last public one, else the last non-local
// one, else the last one; empty with no candidate.
QString ChoisitIP(const QStringList &candidats, int choix);
QString LocalIP();

// " *** il semble que a et b soient sur le même réseau local *** " to the table.
void trouveLocaux(const QString &a, const QString &b);
// At a host of an Internet table: warns when a guest or spectator is on the host's network, or
// two of them share an address. True when a warning went out.
bool DetecteLocaux();

} // namespace Ureseau
