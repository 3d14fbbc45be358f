/*
 * Holds a few values shared by the lobby and resets them, then resets table creation, sign-up, the
 * lobby window, login, web requests, the list and messenger checks.
 */
#include "lobby/Uinternet.h"

#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uinscription.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"

namespace Uinternet {

std::uint8_t LastID = 122;
int NbIgnore;
QByteArray Pbuff;

void reset()
{
    modeprof = false;
    LastID = 122;
    NbIgnore = 0;
    Pbuff.clear();
    Ucreertable::reset();
    Uinscription::reset();
    resetFenetre();
    Uconnexion::reset();
    resetWeb();
    resetListe();
    resetMessageries();
}

} // namespace Uinternet
