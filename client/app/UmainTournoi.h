#pragma once
// The tournament fetch: asks the game server which tournament runs and where its server is,
// then joins that server. Started by the login window's OK in its tournament mode (the fetch's
// own replies put the window in that mode).

#include <QByteArray>
#include <QString>

#include <functional>

namespace Uweb {
struct Reponse;
}

namespace Uextensions {

extern QByteArray TournoiBuff;   // the tournament server's address, from the last reply
extern bool okTournoi;           // the last reply announced a tournament

void HttpGetTournoi();
// Joins the tournament server of TournoiBuff.
void StartTournoi();

// What the fetch asks of the windows and the network, set by those that provide it.
extern std::function<void(const QString &adresse)> OuvreConnexionTournoi; // a tournament-server connection
extern std::function<void()> CacheConnexion;           // hide the login window
extern std::function<void()> RouvreConnexionTournoi;   // the login window again, for a tournament
extern std::function<void()> OuvreInscription;         // the sign-up window

} // namespace Uextensions

namespace Umain {
// Connects the fetch to the login and sign-up windows and to the tournament-server connection.
void RaccordeTournoi();
// The tournament request ended (its whole reply, or why it failed).
void httpGetTournoiRequestDone(const Uweb::Reponse &r);
bool TournoiEnCours();
// Back to the start values, dropping a request under way (tests).
void resetTournoi();
} // namespace Umain
