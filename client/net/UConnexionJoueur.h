#pragma once
// The small windows of joining and leaving a table: the host's accept window for a filtered
// table, the player-disconnected window, a guest's notice of the people gone, and the
// protected-table password window.

#include "net/UreseauProtocole.h"

#include <QStringList>

#include <cstdint>

namespace UConnexionJoueur {

// Shows the request of slot nb in an accept window (the first hidden one, or the one showing the
// same name; up to ten). False when all ten show other players.
bool OuvreFenetre(const Ureseau::TDemandeEntree &d, std::uint8_t nb);
// Closes every shown accept window of slot nb (its connection closed).
void FermePourSlot(std::uint8_t nb);
// A join of slot nb waits for the host's decision in a shown accept window.
bool AttendPourSlot(std::uint8_t nb);
// The choice of window w (1..10): 0 accept and finish the deal, 1 accept and start a new deal,
// 2 ignore the player, 3 refuse with the reason. What its OK button does.
void Choisit(int w, int choix, const QString &motif = QString());
// The windows shown, for the tests.
int NbVisibles();
bool Visible(int w);
QString Pseudo(int w);
void reset();

} // namespace UConnexionJoueur

namespace UDeconnexionJoueur {

// A seated person's connection dropped during a deal: the host chooses. A seat that drops while
// the window waits joins the seats it asks about.
void Montre(std::uint8_t seat);
bool Visible();
// The seat that dropped last.
std::uint8_t JoueurDeconnecte();
// OK: with ia the computer takes the seats over, else a new game starts.
void Choisit(bool ia);
void Ferme();

} // namespace UDeconnexionJoueur

namespace UDepartJoueur {

// A guest or spectator is told that a person left the table or was kicked ("Erreur table"): one
// window that holds nothing up (the table plays on, the guest says it is ready), with one line a
// person, the latest; its OK closes it. A person seated again goes out of it, and it closes once
// nobody is left in it, or when the table ends.
void Montre(const QString &pseudo, const QString &texte);
// The host's table now: the people it seats again go out of the window.
void Revenus();
bool Visible();
// Its lines, as shown.
QStringList Lignes();
void Ferme();
void reset();

} // namespace UDepartJoueur

namespace Uentreeprotegee {

void Montre();
void Cache();
// A new join is under way: the window's OK waits for that join's answer, which shows the window
// again or hides it.
void AttendLaReponse();
bool Visible();
// OK with a typed password: the join request goes again with it. An empty one does nothing.
void Valide(const QString &motDePasse);
void Annule();
void reset();

} // namespace Uentreeprotegee
