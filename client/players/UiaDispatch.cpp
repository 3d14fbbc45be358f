// Until the computer players are built in, a computer seat's choices come from the choice
// source (tests, benchmarks); without one the seat does not act.

#include "players/UiaDispatch.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "lobby/Udiffere.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "players/Ualtern.h"
#include "players/Uia.h"
#include "players/UiaJoue.h"

namespace Uia {

bool IAdll = false;
bool FFT = false;
bool IApoigneeDejaFaite = false;
std::int32_t lastIArandom = 1;
TSourceChoix *SourceChoix = nullptr;

void resetDispatch()
{
    IAdll = false;
    FFT = false;
    IApoigneeDejaFaite = false;
    lastIArandom = 1;
    SourceChoix = nullptr;
}

bool FaitIA()
{
    const bool r = (Ureseau::IsServ || !(Ureseau::JeuInternet || Ureseau::JeuReseau)) && !Ureseau::IsSpectateur;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QLatin1String("Lance FaitIA, NB=") + QString::number(Ureseau::NumBuff)
                              + QLatin1String(" IR=") + QString::number(int(Ureseau::IsReady))
                              + QLatin1String(" TR=") + QString::number(int(Ureseau::TempREady))
                              + QLatin1String(" AttDe=") + QString::number(Uextensions::AttenteDe)
                              + QLatin1String(" R=") + QString::number(int(r)));
    return r;
}

void IAchoisiContrat()
{
    initIArandom();
    const std::uint8_t s = Uextensions::encour;
    if (!FaitIA() || !(!jou[s].humain || Udiffere::isdiffere) || !SourceChoix)
        return;
    std::uint8_t c = SourceChoix->Contrat(s);
    if (c > GardeContre)
        c = Passe;
    if (Ureseau::JeuInternet || Ureseau::JeuReseau) {
        if (c == Petite && !Ureseau::MaTable.PetitesAutorisees)
            c = Passe;
        if (!Ureseau::MaTable.IApeutPrendre)
            c = Passe;
    }
    jou[s].contrat = Uextensions::ContratSelonCode(s, c);
    Uextensions::ContratChoisi();
}

void IAchoisiAppel()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    if (!FaitIA() || jou[T].humain || !SourceChoix)
        return;
    appelee = SourceChoix->Appel(T);
    Uextensions::AppelChoisi();
}

void IAchoisiChien()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    if (!FaitIA() || jou[T].humain || !SourceChoix)
        return;
    Uextensions::DecrypteJeux();
    chien = SourceChoix->Ecart(T);
    jou[T].jeu -= chien;
    Uextensions::ChienChoisi();
    CestAmoi = false;
}

void IAchoisiCarte()
{
    const std::uint8_t s = Uextensions::encour;
    if (FaitIA() && !jou[s].humain && SourceChoix) {
        bool joueMaintenant = true;
        if (!IApoigneeDejaFaite && nbplis == 1) {
            SourceChoix->Annonces(s);
            if (Uextensions::NbCartPoignee() != 0 && !Ualtern::iareplayencours) {
                joueMaintenant = false;
                IApoigneeDejaFaite = true;
                Uextensions::PoigneeChoisie();
            }
        }
        if (joueMaintenant) {
            if (nbplis == 1 && (jou[s].mistete || jou[s].misatout) && !Ualtern::iareplayencours)
                Uinterface::AfficheMisere(s);
            jou[s].carte = SourceChoix->Carte(s);
            IApoigneeDejaFaite = true;
            Uextensions::CarteChoisie(0);
            return;
        }
    }
    IApoigneeDejaFaite = true;
}

void IAJoueBasseCarte()
{
    const std::uint8_t s = Uextensions::encour;
    const Tjou &j = jou[s];
    Tcarte c = 0;
    if (nbplis == Uextensions::NbCartJeu() - 1 && j.jeu.has(Excuse))
        c = Excuse;
    for (int rang = 1; rang <= 14 && !c; ++rang)
        for (int suite = 0; suite <= 3 && !c; ++suite)
            if (j.jeu.has(14 * suite + rang) && peutjouer(s, Tcarte(14 * suite + rang)))
                c = Tcarte(14 * suite + rang);
    for (int t = 58; t <= Excuse && !c; ++t)
        if (j.jeu.has(t) && peutjouer(s, Tcarte(t)))
            c = Tcarte(t);
    if (!c && j.jeu.has(Petit) && peutjouer(s, Petit))
        c = Petit;
    ++Uextensions::NbCartesAuto;
    if (Uextensions::NbCartesAuto >= 5)
        Uinterface::AutoPlay = false;
    jou[s].carte = c;
    Uextensions::CarteChoisie(0);
    // The card line: sequence, deal number, card + 1, empty declarations, mark "A".
    QByteArray ligne;
    ligne += char(0x0B);
    ligne += char(nbplis * nombre + Uextensions::NumTour + 3);
    ligne += char(Ureseau::NumeroPartie);
    ligne += char(0xFD);
    ligne += char(c + 1);
    ligne += char(0xFD);
    ligne += char(0xFD);
    ligne += 'A';
    ligne += char(0xFE);
    Ureseau::Envoie(255, ligne);
}

int getIArandom(std::int32_t max)
{
    if (max <= 0)
        return 0;
    if (Ulive::IsLive) {
        // The same sequence on every program at the table.
        const std::int64_t v = (std::int64_t(max) + 1) * lastIArandom + 13;
        lastIArandom = std::int32_t(std::int32_t(v) % max);
        if (lastIArandom < 0)
            lastIArandom += max;
        return lastIArandom;
    }
    return Uextensions::Random(max);
}

void initIArandom()
{
    lastIArandom = 1;
}

void initIArandomPlis()
{
    lastIArandom = nbplis;
}

Tcarte debut(std::uint8_t q)
{
    // Only the last resort of the lead for now: a random legal card, the Petit kept back
    // until the last trick.
    const Tjou &j = jou[q];
    const int H = Uextensions::NbCartJeu();
    const int t = nbplis;
    for (int essai = 0; essai < 1001; ++essai) {
        const int x = 1 + getIArandom(H - t + 1);
        int rang = 0;
        Tcarte c = 0;
        j.jeu.pourChaque([&](Tcarte k) {
            if (++rang == x)
                c = k;
        });
        if (c && peutjouer(q, c) && (c != Petit || t == H))
            return c;
    }
    const CartesJouables cj = cartesJouables(q);
    for (int i = 0; i < cj.n; ++i)
        if (cj.cartes[std::size_t(i)] != Petit)
            return cj.cartes[std::size_t(i)];
    return cj.n ? cj.cartes[0] : Tcarte(0);
}

} // namespace Uia
