#include "lobby/Udiffere.h"

namespace Udiffere {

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
