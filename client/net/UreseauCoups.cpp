// The table protocol's encoder: the one place where the deal's moves become lines.

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/Uia.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"

namespace Ureseau {

namespace {

constexpr char Sep = char(0xFD);
constexpr char Fin = char(0xFE);

char typeDe(Uextensions::TGenreCoup genre)
{
    switch (genre) {
    case Uextensions::TGenreCoup::Contrat: return 0x0A;
    case Uextensions::TGenreCoup::Appel: return 0x19;
    case Uextensions::TGenreCoup::Chien: return 0x0C;
    case Uextensions::TGenreCoup::Carte: return 0x0B;
    }
    return 0;
}

// The slam flag as the person's bid and discard carry it: "1" none, "2" a slam.
void ajouteChelem(QByteArray &l, std::int8_t chelem)
{
    if (chelem < 0)
        return;
    l += Sep;
    l += chelem ? '2' : '1';
}

} // namespace

QByteArray LigneCoup(const Uextensions::TCoup &c)
{
    using Uextensions::TGenreCoup;
    using Uextensions::TOrigine;
    QByteArray l;
    l += typeDe(c.genre);
    l += char(c.sequence);
    l += char(NumeroPartie);
    l += Sep;
    switch (c.genre) {
    case TGenreCoup::Contrat:
        l += char(c.valeur + 1);
        ajouteChelem(l, c.chelem);
        break;
    case TGenreCoup::Appel:
        l += char(c.valeur + 1);
        break;
    case TGenreCoup::Chien:
        l += Uextensions::TexteDe(c.cartes);
        ajouteChelem(l, c.chelem);
        break;
    case TGenreCoup::Carte:
        // The card + 1, then at the first trick the misere and handful flags as "0"/"1", the
        // handful's cards and a separator of their own; a computer's card ends with its mark,
        // "B", an automatic card with "A".
        l += char(std::uint8_t(c.valeur + 1));
        l += Sep;
        if (c.declarations) {
            for (bool f : {c.mistete, c.misatout, c.pgn, c.dblpgn, c.tripgn})
                l += f ? '1' : '0';
            l += Uextensions::TexteDe(c.cartes);
            l += Sep;
        }
        if (c.origine == TOrigine::Ordinateur || c.origine == TOrigine::Automatique) {
            l += Sep;
            l += c.origine == TOrigine::Ordinateur ? 'B' : 'A';
        }
        break;
    }
    l += Fin;
    return l;
}

void EnvoieCoup(const Uextensions::TCoup &coup)
{
    Envoie(255, LigneCoup(coup));
}

void EnvoieDonne(const Uextensions::TDonneReseau &d)
{
    // Type, sequence 1, deal number, the dealer, whether it counts ("o"/"n"), the hands and the
    // dog, one byte per card in ascending order.
    QByteArray entete;
    entete += char(0x09);
    entete += char(0x01);
    entete += char(NumeroPartie);
    entete += Sep;
    entete += char(d.encourp);
    entete += Sep;
    entete += d.compte ? 'o' : 'n';
    entete += Sep;
    QByteArray mains;
    for (int i = 1; i <= d.nombre && i <= 5; ++i) {
        mains += Uextensions::TexteDe(d.mains[i]);
        mains += Sep;
    }
    mains += Uextensions::TexteDe(d.chien);
    // Programs of an earlier version take the hands plain.
    for (int i = 2; i <= d.nombre && i <= 5; ++i) {
        if (!Uia::jou[i].humain)
            continue;
        const bool brouille = MaTable.Versions[i - 1] != 0;
        Envoie(255, entete + (brouille ? Uextensions::Encrypte(mains) : mains) + Fin);
    }
    for (int k = 1; k <= 10; ++k)
        if (spectateurs[k].ok)
            Envoie(255, entete + mains + Fin);
}

void EnvoiePret(std::uint8_t seat)
{
    QByteArray pret;
    pret += char(0x11);
    pret += char(seat);
    pret += Fin;
    Envoie(255, pret);
}

void RaccordeTable()
{
    Uextensions::TReseau &r = Uextensions::Reseau;
    r.EnvoieCoup = EnvoieCoup;
    r.EnvoieDonne = EnvoieDonne;
    r.EnvoiePret = EnvoiePret;
    r.NextData = NextData;
    r.EnvoieInfosTable = EnvoieInfosTable;
    r.SurveilleDeco = SurveilleDeco;
    r.DetecteLocaux = DetecteLocaux;
    r.sendPli = Ulive::sendPli;
    r.sendScore = Ulive::sendScore;
}

} // namespace Ureseau
