#pragma once
// The lobby's requests to the game's web server: the server list ("serveurs."), on the lobby's
// own network manager, which follows the player's proxy as every web request does.

#include "base/Uweb.h"

#include <functional>

class QNetworkAccessManager;

namespace Uinternet {

// The lobby's network manager (it follows the player's proxy, Uweb::suitLeProxy).
QNetworkAccessManager *ReseauLobby();

// The "serveurs." request of the logged-in player.
Uweb::Requete RequeteServeurs();
// The refresh: logs in first when not logged in; nothing while a list request runs. `bouton`:
// the player pressed the button (the sound plays).
void BrafraichirClick(bool bouton);
bool ListeEnCours();
void AbandonneListe();
// The list request's time limit, in ms (tests shorten it).
extern int DelaiListe;

// Seams to the lobby window: its refresh button, its 5-minute timer, a sound, and the login.
extern std::function<void(bool)> ActiveRafraichir;
extern std::function<void()> RelanceMinuterie;
extern std::function<void(int)> JoueSon;
extern std::function<void(bool espaceCompet)> Authentifie;

void resetWeb();

} // namespace Uinternet
