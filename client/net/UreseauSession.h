#pragma once
// The table session around the deals: admitting a player, kicks and pings, the messages of
// tournament and live servers kept for their windows, and opening an address received from the
// network.

#include "net/UreseauProtocole.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Ureseau {

// Seats a player who asked to join on slot nb at free seat index k (the first guest at four or
// five players sits across from the host) and answers it. False, with the answer "already at
// the table", when the connection already holds a seat or a spectator place.
bool AdmetJoueur(const TDemandeEntree &d, std::uint8_t nb, int k);

// The host's answer to a join on slot nb. A connection not admitted that is turned away gives
// its slot back at once and is closed once the answer is out (the password asked is no refusal:
// the guest sends it there).
void RepondEntree(std::uint8_t nb, std::uint8_t code, const QString &motif = QString());
// A join line of a player or a spectator that the host refuses at once as the table stands (a
// version it refuses, the table full, a name that shows nothing...): no probe, no password asked.
bool RefuseeDOffice(const QByteArray &ligne);

// A name that shows nothing: empty, or made only of blanks, controls and characters that draw
// nothing (soft hyphens, zero-width characters, fillers). Its holder would be invisible at the
// table, and an empty one ends the spectator list the guests read.
bool PseudoInvisible(const QString &nom);

// The host removes the player of a seat (2..nombre) or a spectator (place 1..10): the kick goes
// out and the connection is closed once it is written (at the latest after 2 s).
void KickerLeJoueur(std::uint8_t seat);
void KickerLeSpectateur(std::uint8_t place);
// The host pings the player of a seat; at most five pings wait at once, each for 5 s.
void PingerLeJoueur(std::uint8_t seat);

// Connects to a table's host as a player (the lobby's join button, an invitation): the join
// request follows once connected. `id` is the table's id on the web registry.
void rejoinsTable(const QString &pseudo, const QString &IP, const QString &port, std::uint8_t id);
// Connects to a tournament server.
void RejointTournoiJava(const QString &ip, const QString &port);

// Opens an address received from the network: only http or https, and only after a Yes to a
// question that shows it. `texte` opens the question; `titre` is its caption.
void OuvreBrowserApresQuestion(const QString &texte, const QString &url, const QString &titre);
// Opens a page of the game's own site (http or https only).
void OuvreBrowser(const QString &url);
// Opens a player's page on the site.
void DonneInformations(const QString &nom);

// What servers sent for their windows (the windows come with the tournament and live servers).
extern TDescTournoi DescTournoi;
extern TPlacementJoueurs PlacementJoueurs;
extern TScoreDefi ScoreDefi;

void resetSession();

} // namespace Ureseau
