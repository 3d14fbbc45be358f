// Until the engine binding lands the engine is unavailable and is never asked.

#include "players/UIADLL.h"

namespace UIADLL {

QString envoyerBugIA;
bool IAOnlineReady = false;
int IAOnlineDelai = 0;

#ifdef VELMORIN64_MD5
QString md5parDefaut = QStringLiteral(VELMORIN64_MD5);
#else
QString md5parDefaut;
#endif
QString md5officiel = md5parDefaut;
std::int32_t idofficiel = 6;
QString nomFichierDLL = QStringLiteral("velmorin64.so");

void reset()
{
    envoyerBugIA.clear();
    IAOnlineReady = false;
    IAOnlineDelai = 0;
    md5officiel = md5parDefaut;
    idofficiel = 6;
    nomFichierDLL = QStringLiteral("velmorin64.so");
}

bool chargerDLL(bool) { return false; }
std::uint8_t EnchereDLL(std::uint8_t, std::uint8_t, std::uint8_t) { return 0; }
void EcartDLL(std::uint8_t) {}
void PoigneeDLL(std::uint8_t) {}
Tcarte JeuDLL(std::uint8_t) { return 0; }

} // namespace UIADLL
