// The classic player's decisions before the play: bid, call and discard.

#include "players/UiaClassique.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

namespace Uia {

namespace {

void trace(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

} // namespace

int compteMain(std::uint8_t q, std::uint8_t enchere, int ajuste)
{
    const Tjou &j = jou[q];
    const int n = nombre;
    // The count is a byte, as it always was: a count driven below zero wraps high and passes.
    std::uint8_t compte = 0;
    j.jeu.pourChaque([&](Tcarte c) {
        int v = 0;
        if (c == VingtEtUn)
            v = 15;
        else if (c == Petit)
            v = 14;
        else if (c == Excuse)
            v = 12;
        else if (c >= 58 && c <= 70)
            v = 2;
        else if (c >= 71 && c <= 76)
            v = 4;
        else {
            switch (RangDe(c)) {
            case 14: v = (n == 5 && enchere != 0) ? 4 : 6; break;
            case 13: v = 4; break;
            case 12: v = 2; break;
            case 11: v = 1; break;
            default: break;
            }
        }
        compte = std::uint8_t(compte + v);
    });
    const int atouts = j.coul[4];
    if (j.jeu.has(Petit) && atouts < 10 - n)
        compte = std::uint8_t(compte + atouts - 8);
    for (int s = 0; s <= 3; ++s)
        if (j.coul[s] > 10 - n)
            compte = std::uint8_t(compte + 4);
    compte = compte < 12 ? 0 : std::uint8_t(compte - 11);
    if (n == 3 && compte > 10)
        compte = std::uint8_t(compte - 10);
    if (n == 4 && compte > 12)
        compte = std::uint8_t(compte - 11);
    if (n == 5)
        compte = std::uint8_t(compte + 4);
    if (n <= 4 && compte > 42)
        compte = std::uint8_t(compte - 2);
    if (atouts < 9 - n && compte > 6)
        compte = std::uint8_t(compte - 6);
    if (compte > 39 && atouts > 10 - n)
        for (int s = 0; s <= 3; ++s) {
            if (j.coul[s] == 0)
                compte = std::uint8_t(compte + 4);
            else if (j.coul[s] == 1)
                compte = std::uint8_t(compte + 1);
        }
    if (int(compte) > -ajuste)
        compte = std::uint8_t(compte + ajuste);
    return compte;
}

std::uint8_t contratPourCompte(int compte)
{
    if (compte >= 26 && compte <= 32)
        return Petite;
    if (compte >= 33 && compte <= 41)
        return Garde;
    if (compte >= 42 && compte <= 50)
        return GardeSans;
    if (compte >= 51 && compte <= 200)
        return GardeContre;
    return Passe;
}

std::uint8_t prendAjuste(std::uint8_t q, std::uint8_t enchere, int ajuste)
{
    const int compte = compteMain(q, enchere, ajuste);
    std::uint8_t c = contratPourCompte(compte);
    if (c <= enchere)
        c = Passe;
    trace(QStringLiteral("prend %1: compte %2, contrat %3").arg(q).arg(compte).arg(c));
    return c;
}

std::uint8_t prend(std::uint8_t q, std::uint8_t enchere)
{
    return prendAjuste(q, enchere, 0);
}

std::uint8_t faitappel(std::uint8_t q, std::uint8_t k)
{
    Tjou &j = jou[q];
    const int r = getIArandom(100);
    const int b = r + 1;
    int choisie = -1;
    int regle = 0;

    // A singleton whose king is out, at a garde sans or garde contre.
    if (ChienMisDeCote(k) && r != 48 && r != 49 && r != 50) {
        for (int s = 0; s <= 3; ++s) {
            if (j.coul[s] == 1 && !j.jeu.has(Roi(s))) {
                choisie = s;
                regle = 1;
                if (b < 15 * s + 30)
                    break;
            }
        }
    }
    // A short suit whose king is out; the shorter the suit, the likelier it is tried.
    if (choisie < 0) {
        // The suit order may not have been worked out yet in this deal.
        if (j.longues[1] > 3)
            initlongues(q);
        for (int p = 4; p >= 1 && choisie < 0; --p) {
            if (b <= 25 * p - 70)
                continue;
            const int s = j.longues[p];
            if (s > 3)
                continue;
            if (!j.jeu.has(Roi(s)) && !(ChienMisDeCote(k) && j.coul[s] == 0)) {
                choisie = s;
                regle = 2;
            }
        }
    }
    // At random, preferring a king the taker lacks.
    for (int essai = 1; essai <= 5 && choisie < 0; ++essai) {
        const int s = getIArandom(4);
        if (essai == 5 || !j.jeu.has(Roi(s))) {
            choisie = s;
            regle = 3;
        }
    }
    trace(QStringLiteral("faitappel %1: couleur %2, regle %3").arg(q).arg(choisie).arg(regle));
    return std::uint8_t(choisie);
}

void faitchien(std::uint8_t q)
{
    Tjou &j = jou[q];
    initlongues(q);
    const int r = getIArandom(100);
    const int D = Uextensions::NbCartChien();
    const int C = getCouleurAppelee(); // matches no suit at three and four players
    int c = 0;
    auto ecarte = [&](int x) {
        if (x >= 1 && x <= NbCartes && j.jeu.has(x) && c < D) {
            enleve(q, Tcarte(x));
            chien.add(x);
            ++c;
        }
    };

    if (nombre == 5) {
        // The called suit among the short ones: keep one card of it (the king is never given).
        auto appeleeCourte = [&](int seuilGarde) {
            bool premiere = true;
            for (int rang = 13; rang >= 1; --rang) {
                const int x = CarteDe(C, rang);
                if (!j.jeu.has(x))
                    continue;
                if (premiere && r <= seuilGarde) {
                    premiere = false;
                    continue;
                }
                premiere = false;
                if (c <= 2)
                    ecarte(x);
            }
        };
        if (r > 10 && C == j.longues[4] && j.coul[C] > 1)
            appeleeCourte(85);
        if (r > 20 && C == j.longues[3] && j.coul[C] > 1)
            appeleeCourte(91);
        for (int p = 4; p >= 3; --p) {
            const int s = j.longues[p];
            if (j.coul[s] != 0 && s != C)
                for (int rang = 13; rang >= 1; --rang)
                    ecarte(CarteDe(s, rang));
        }
    } else {
        for (int p = 4; p >= 1; --p) {
            const int s = j.longues[p];
            if (p == 3 && j.coul[4] < 6 + getIArandom(2))
                continue;
            if (j.coul[s] == 0 || c >= D)
                continue;
            if (j.coul[s] < 6) {
                // The honours in an unbroken run from the king stay; the others go.
                int rang = 14;
                while (rang >= 11 && j.jeu.has(CarteDe(s, rang)))
                    --rang;
                for (; rang >= 11; --rang)
                    ecarte(CarteDe(s, rang));
            } else {
                const bool roi = j.jeu.has(CarteDe(s, 14));
                if (roi && j.jeu.has(CarteDe(s, 13)) && j.jeu.has(CarteDe(s, 12)))
                    ecarte(CarteDe(s, 13));
                if ((j.jeu.has(CarteDe(s, 14)) || r < 80) && j.jeu.has(CarteDe(s, 13)) && j.jeu.has(CarteDe(s, 12)))
                    ecarte(CarteDe(s, 13));
                ecarte(CarteDe(s, 11));
            }
            for (int rang = 1; rang <= 10; ++rang)
                ecarte(CarteDe(s, rang));
        }
    }
    for (int p = 2; p >= 1; --p) {
        const int s = j.longues[p];
        if (j.coul[s] != 0 && s != C)
            for (int rang = 13; rang >= 1; --rang)
                ecarte(CarteDe(s, rang));
    }
    for (int x = 1; x <= 56 && c < D; ++x)
        if (RangDe(x) != 14)
            ecarte(x);
    // Only kings and trumps are left to give. The rules forbid discarding a king or an oudler,
    // so the last resort takes plain trumps: a few draws, then the lowest ones.
    for (int essai = 0; essai < 200 && c < D; ++essai) {
        const int x = getIArandom(78) + 1;
        if (x >= 58 && x <= 76)
            ecarte(x);
    }
    for (int x = 58; x <= 76 && c < D; ++x)
        ecarte(x);
    trace(QStringLiteral("faitchien %1: %2 cartes, r %3").arg(q).arg(c).arg(r));
}

} // namespace Uia
