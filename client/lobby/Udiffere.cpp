#include "lobby/Udiffere.h"

namespace Udiffere {

bool isdiffere;
std::uint8_t preneurobligatoire;
bool contratlibre;
std::uint8_t numencours;
QString sqlid;
QByteArray DiffereBuff;
int LenDiffereBuff;

void reset()
{
    isdiffere = false;
    preneurobligatoire = 0;
    contratlibre = false;
    numencours = 0;
    sqlid.clear();
    DiffereBuff.clear();
    LenDiffereBuff = 0;
}

} // namespace Udiffere
