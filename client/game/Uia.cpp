#include "game/Uia.h"

namespace Uia {

Arr<Tjou, 1, 5> jou;
std::uint8_t nombre = 4;
std::uint8_t mapos = 1;
std::uint8_t mapos2 = 1;
std::uint8_t appelee = 255;
std::uint8_t appele = 0;
bool appel = false;
std::uint8_t nbplis = 0;
std::uint8_t entame = 0;
std::uint8_t meneur = 0;
std::uint8_t couleur = 255;
Arr<Tpli, 1, 24> LesPlis;
TEnsCartes chiendeb;
TEnsCartes chien;
TEnsCartes dejajoue;
Arr<std::uint8_t, 0, 4> couljouee;
bool chelem = false;
std::uint8_t QuiChelem = 0;
bool CestAmoi = false;

void reset()
{
    jou = {};
    nombre = 4;
    mapos = 1;
    mapos2 = 1;
    appelee = 255;
    appele = 0;
    appel = false;
    nbplis = 0;
    entame = 0;
    meneur = 0;
    couleur = 255;
    LesPlis = {};
    chiendeb.clear();
    chien.clear();
    dejajoue.clear();
    couljouee = {};
    chelem = false;
    QuiChelem = 0;
    CestAmoi = false;
}

} // namespace Uia
