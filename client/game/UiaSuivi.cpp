#include "game/UiaSuivi.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <algorithm>

namespace Uia {

Tcarte forte = 0;
std::uint8_t nbatouts = 0;
Arr<bool, 1, 2> ambulance;

void resetSuivi()
{
    forte = 0;
    nbatouts = 0;
    ambulance = {};
}

namespace {

// Lowers a seat's highest possible trump past the trumps already played.
void descendMaximum(Tjou &j)
{
    while (j.maximum >= Petit && dejajoue.has(j.maximum))
        --j.maximum;
}

} // namespace

void IAinitvarDebut()
{
    for (int i = 1; i <= nombre; ++i) {
        Tjou &j = jou[i];
        j.genrePoignee = TGenrePoignee::Aucune;
        j.mistete = j.misatout = false;
        j.joue = false;
        j.carte = 0;
        j.Plis = 0;
        j.chelem = j.chasse = j.petitaubout = j.pisse = false;
        j.ami = 0;
        j.camp = 0;
        j.poignee.clear();
        for (int s = 0; s <= 3; ++s)
            j.coupe[s] = false;
        j.coupe[4] = true;
        j.maximum = VingtEtUn;
    }
    QuiChelem = 0;
    for (int s = 0; s <= 3; ++s)
        couljouee[s] = 0;
    LesPlis = {};
    appel = false;
    appele = 0;
    appelee = 255;
    forte = 0;
    meneur = 0;
    nbatouts = 0;
    Joueurs.DebutDonne();
}

void IAinitvarCarte(Uextensions::TPose pose)
{
    const std::uint8_t s = Uextensions::encour;
    Tjou &j = jou[s];
    const Tcarte c = j.carte;
    const std::uint8_t suiteC = SuiteDe(c);

    // At five, a seat that does not follow the called suit cannot hold the called card.
    if (nombre == 5 && s != Uextensions::Cmeneur && !(appel && s == appele) && c != Excuse
        && appelee != 255 && getCouleurAppelee() == couleur && suiteC != couleur)
        j.ami = 2;

    if (Uextensions::NumTour == 1) {
        if (estmaitre(0, c) && j.ami != 0)
            ambulance[j.ami] = true;
        if (c != Excuse)
            ++couljouee[suiteC];
        if (c == Excuse) {
            couleur = 78;
        } else {
            couleur = suiteC;
            forte = c;
            meneur = s;
        }
    }

    Joueurs.ApresCarte(s, c);

    // Void inference; after a lone Excuse lead the suit is not set yet and nothing is learnt.
    if (couleur != 78 && c != Excuse && suiteC != couleur) {
        if (couleur <= 3)
            j.coupe[couleur] = true;
        if (EstCouleur(c)) {
            j.pisse = true;
            j.maximum = 0;
        }
    }

    if (Uextensions::NumTour == 2 && Uextensions::pli[1] == Excuse) {
        forte = c;
        meneur = s;
        ++couljouee[suiteC];
        couleur = suiteC;
    }

    // A seat that had to over-trump and did not cannot hold a trump above the best one.
    if (EstAtout(forte) && EstAtout(c) && c < forte && forte < j.maximum) {
        j.maximum = Tcarte(forte - 1);
        descendMaximum(j);
    }

    if (!appel && appelee != 255 && c == CarteAppelee(appelee))
        trouveAppele(s);

    if (c != 0) {
        enleve(s, c);
        if (c > forte && c != Excuse && (suiteC == couleur || EstAtout(c))) {
            forte = c;
            meneur = s;
        }
    }

    if (Uextensions::NumTour == nombre)
        IAinitvarPli(pose);
}

void IAinitvarPli(Uextensions::TPose pose)
{
    const int n = nombre;
    const int H = Uextensions::NbCartJeu();
    if (Uextensions::ModeDonne.IsTournoiJava)
        initIArandomPlis();

    for (int i = 1; i <= n; ++i)
        descendMaximum(jou[i]);

    bool entameChelem = false;
    if (nbplis == H && Uextensions::pli[1] == Excuse) {
        const std::uint8_t T = Uextensions::Cmeneur;
        int t = (T >= 1 && T <= 5) ? jou[T].Plis : 0;
        if (n == 5 && appel && appele != T && appele >= 1 && appele <= 5)
            t += jou[appele].Plis;
        const std::uint8_t campEntame = jou[entame].camp;
        if ((t == H - 1 && campEntame == 1) || (t == 0 && campEntame == 2)) {
            meneur = entame;
            entameChelem = true;
        }
    }

    Tjou &gagnant = jou[meneur];
    for (int i = 1; i <= n; ++i) {
        const Tcarte c = Uextensions::pli[i];
        const int p = (entame + i - 2) % n + 1;
        if (c == 0)
            continue;
        if (c != Excuse) {
            gagnant.gagne.add(c);
            gagnant.points += PointsDe(c);
        } else if (nbplis == H && !entameChelem) {
            // At the last trick the Excuse changes sides. The true camps decide: at five the
            // public sides may still be unknown and would hand it to the wrong seat.
            for (int k = 1; k <= n; ++k) {
                if (jou[k].camp != jou[p].camp) {
                    jou[k].gagne.add(Excuse);
                    jou[k].points += 4.5;
                    break;
                }
            }
        } else {
            gagnant.points += 0.5;
            jou[p].gagne.add(Excuse);
            jou[p].points += 4;
        }
    }

    ++gagnant.Plis;
    for (int i = 1; i <= n; ++i)
        jou[i].joue = false;
    for (int i = 1; i <= n; ++i) {
        const Tcarte c = Uextensions::pli[i];
        if (c == 0)
            continue;
        dejajoue.add(c);
        if (SuiteDe(c) == Atout)
            ++nbatouts;
    }
    if (nbatouts >= 22)
        for (int i = 1; i <= n; ++i)
            jou[i].pisse = true;

    // A seat holding the Petit with as many trumps as the person holds cards (the rule reads the
    // person's hand, not the seat's), as the table holds them at this count: those dealt less
    // those laid up to this trick, and in a step the person's own card if it is the trick's last,
    // still drawn until the step draws the hand again (the card's seat is encour).
    using Uextensions::TPose;
    const int cartesPersonne = pose == TPose::SansMain ? 0
                               : std::max(0, H - nbplis + int(pose == TPose::Jeu && Uextensions::encour == mapos));
    for (int i = 1; i <= n; ++i) {
        Tjou &j = jou[i];
        if (j.jeu.has(Petit) && (j.coul[4] == cartesPersonne || nbatouts + j.coul[4] == 22))
            j.petitaubout = true;
    }

    bool petitDansPli = false;
    for (int i = 1; i <= n; ++i)
        petitDansPli = petitDansPli || Uextensions::pli[i] == Petit;
    if (petitDansPli)
        for (int i = 1; i <= n; ++i)
            jou[i].chasse = jou[i].petitaubout = false;

    if (!dejajoue.has(Petit)) {
        bool petitMontre = false;
        for (int i = 1; i <= n; ++i)
            petitMontre = petitMontre || jou[i].poignee.has(Petit);
        for (int i = 1; i <= n; ++i) {
            if (!jou[i].chasse)
                continue;
            bool personne = true;
            for (int k = 1; k <= n; ++k)
                if (k != i && !(jou[k].pisse || jou[k].ami == jou[i].camp))
                    personne = false;
            if (petitMontre || personne)
                jou[i].chasse = false;
        }
        for (int i = 1; i <= n; ++i) {
            if (!jou[i].jeu.has(Petit))
                continue;
            bool tous = true;
            for (int k = 1; k <= n; ++k)
                if (!(jou[k].pisse || jou[k].ami == jou[i].camp))
                    tous = false;
            if (tous)
                jou[i].petitaubout = true;
            break;
        }
    }

    forte = 0;
}

void IAinitTactiques()
{
    const int S = TaillePoignee(TGenrePoignee::Simple, nombre);
    const int D = TaillePoignee(TGenrePoignee::Double, nombre);
    for (int i = 1; i <= nombre; ++i) {
        Tjou &j = jou[i];
        const int r = getIArandom(100) + 1;
        const int t = j.coul[4];
        if (t >= D || (t >= S && r > 81 - 14 * (t - S))) {
            if (!j.jeu.has(Petit))
                j.chasse = true;
            else if (r < 95)
                j.petitaubout = true;
        }
    }
}

void trouveAppele(std::uint8_t a)
{
    if (a < 1 || a > 5)
        return;
    const std::uint8_t T = Uextensions::Cmeneur;
    appele = a;
    appel = true;
    jou[a].ami = 1;
    for (int i = 1; i <= nombre && i <= 5; ++i)
        if (i != T && i != a)
            jou[i].ami = 2;
    Uinterface::MontreAppele(a);
}

void enleve(std::uint8_t seat, Tcarte c)
{
    Tjou &j = jou[seat];
    j.jeu.remove(c);
    const std::uint8_t s = SuiteDe(c);
    if (j.coul[s] > 0)
        --j.coul[s];
}

void initcoul()
{
    Uextensions::DecrypteJeux();
    for (int i = 1; i <= nombre; ++i) {
        Tjou &j = jou[i];
        j.coul = {};
        j.jeu.pourChaque([&](Tcarte c) { ++j.coul[SuiteDe(c)]; });
    }
    Uextensions::CrypteJeux();
}

void initlongues(std::uint8_t seat)
{
    Tjou &j = jou[seat];
    std::array<std::uint8_t, 4> ordre{0, 1, 2, 3};
    // Insertion sort: a suit moves ahead only of suits with strictly fewer cards.
    for (int k = 1; k < 4; ++k) {
        const std::uint8_t s = ordre[std::size_t(k)];
        int m = k;
        while (m > 0 && j.coul[ordre[std::size_t(m - 1)]] < j.coul[s]) {
            ordre[std::size_t(m)] = ordre[std::size_t(m - 1)];
            --m;
        }
        ordre[std::size_t(m)] = s;
    }
    for (int k = 1; k <= 4; ++k)
        j.longues[k] = ordre[std::size_t(k - 1)];
}

bool estmaitre(std::uint8_t q, Tcarte c)
{
    if (!EstAtout(c))
        return false;
    bool horsJeu = true;
    for (int i = 1; i <= nombre; ++i) {
        if (i == q)
            continue;
        const Tjou &j = jou[i];
        if (!(j.joue || j.pisse || j.maximum <= c))
            horsJeu = false;
    }
    if (horsJeu)
        return true;
    for (int t = c + 1; t <= VingtEtUn; ++t)
        if (!dejajoue.has(t))
            return false;
    return true;
}

bool estmaitrecoul(std::uint8_t q, Tcarte c)
{
    if (!EstCouleur(c))
        return false;
    const int roi = Roi(SuiteDe(c));
    for (int k = c; k <= roi; ++k) {
        if (dejajoue.has(k))
            continue;
        if (q != 0 && jou[q].jeu.has(k))
            continue;
        // A card still out: with no seat given the card is still taken as master.
        return q == 0;
    }
    return true;
}

std::uint8_t qqncoupe(std::uint8_t suit)
{
    std::uint8_t n = 0;
    for (int i = 1; i <= nombre; ++i)
        if (suit <= 4 && jou[i].coupe[suit])
            ++n;
    return n;
}

std::uint8_t getCouleurAppelee()
{
    return std::uint8_t(appelee & 0x7F);
}

QString Spoignee(const Tjou &j)
{
    switch (j.genrePoignee) {
    case TGenrePoignee::Simple: return QStringLiteral("Poignée");
    case TGenrePoignee::Double: return QStringLiteral("Double Poignée");
    case TGenrePoignee::Triple: return QStringLiteral("Triple Poignée");
    case TGenrePoignee::Aucune: break;
    }
    return QString();
}

} // namespace Uia
