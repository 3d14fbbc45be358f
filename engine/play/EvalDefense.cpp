// A defender's shared evaluations: whether the defence must lay its points now, the suit it
// must keep, the big card to unload, whether nothing needs laying yet, and whether a trump
// lead is acceptable or held back.
#include "model/Moteur.h"
#include "play/Lecture.h"

namespace velmorin64 {

using namespace lecture;

namespace {

// The hand holds a jack, knight, queen or king of side suit s that is not the suit's master.
bool honneurNonMaitre(const Etat &e, int s)
{
    if (!couleurCote(s)) return false;
    for (int slot = 1; slot <= 18 - e.pli; ++slot) {
        const int x = carteEn(e, e.jr, slot);
        if (x >= valetDe(s) && x <= roiDe(s) && x != e.maitre[s]) return true;
    }
    return false;
}

// The Excuse heads the taker's shown handful and has not been played.
bool excuseDansPoignee(const Etat &e)
{
    return e.poiprn == e.prn && e.prn >= 1 && e.prn <= 4 && e.poi[e.prn][1] == EXCUSE && e.tc[1] != 0;
}

}  // namespace

// Never lowers fautposer but by the taker-out-of-trumps rule: callers clear it first.
void Moteur::test_fermeture()
{
    const int restent = 18 - pli - pj;                 // the taker's cards still to play
    const int atoutsDehors = 21 - nbat - nb[0][jr];    // trumps neither played nor in hand

    // The taker's running suit: how many of its cards his leads are about to cash.
    poub = 0;
    if (couleurCote(der_entame) && ten[der_entame] == 0) {
        for (f = 1; f <= 4; ++f) {
            if (f == der_entame || ten[f] != 0) continue;
            const int w = 14 - tot[f] - nb[f][jr];
            const int k = videsDefense(*this, f);
            if (ent[f] == prn) {
                if (ntour[f] > 3 || (ntour[f] == 3 && ntour[0] > 2 && k >= 2) ||
                    (ntour[f] == 3 && entame_preced == 0 && k >= 1))
                    poub = w;
            } else if (w > poub && ((prn_ajoue[f] > 2 && ntour[f] > 3) ||
                                    (prn_ajoue[f] == 2 && ntour[f] == 3 && ntour[0] > 2 && k >= 2) ||
                                    (prn_ajoue[f] == 2 && ntour[f] == 3 && entame_preced == 0 && k >= 1))) {
                poub = w;
            }
        }
    }
    const int longue = poub;

    const bool justeApres = (jr == duf && crt == 1) || (jr == dum && crt == 2) || (jr == dev && crt == 3);
    if (justeApres && longue > 0 && entame_preced == 0 && dernier_ajouer[0] == prn && couleurCote(cnp) &&
        bip[duf] == 1 && bip[dum] == 1 && bip[dev] == 1 && bp == 0) {
        if (nb[0][jr] == 1 && atoutsDehors + longue >= restent) {
            fautposer = 4;
            return;
        }
        if (nb[0][jr] == 0 && nbce[jr] <= 1 && 20 - nbat + longue >= restent) {
            fautposer = 4;
            return;
        }
    }

    if (restent <= longue + atoutsDehors && longue != 0) fautposer = 1;
    if (restent == longue + atoutsDehors + 1 && longue != 0 && fautposer == 0) fautposer = 2;
    poub3 = excuseDansPoignee(*this) ? 1 : 0;
    const bool poignee = poiprn == prn;
    if (poignee && restent <= longue + nbpoi + poub3 && longue != 0) fautposer = 1;
    if (poignee && restent <= longue + nbpoi + poub3 + 1 && longue != 0 && fautposer == 0) fautposer = 2;
    if (marqueVide(*this, prn, 0)) fautposer = 0;

    // Exact count: both partners out of trumps and the taker short in two side suits.
    if (cnp >= 0 && cnp < NS && nb[cnp][jr] > 0 && pj == 0 && !marqueVide(*this, prn, cnp) && nbce[jr] == 2 &&
        nb[0][jr] == 0) {
        int videsPreneur = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) videsPreneur += marqueVide(*this, prn, s) ? 1 : 0;
        if (videsPreneur == 2) {
            for (f = 1; f <= 4; ++f) {
                if (f == cnp || marqueVide(*this, prn, f)) continue;
                const int ecart = nbat - pli;
                if (ecart == 4 || (ecart == 5 && 21 - nbat > 1 && nb[f][jr] >= 1) ||
                    (ecart == 6 && 21 - nbat > 1 && nb[f][jr] >= 2))
                    fautposer = 3;
            }
        }
    }

    // The last honours: the trumps out (and the Excuse) match the tricks left exactly.
    const int excuse = (tc[1] != 0 && carteEn(*this, jr, 1) != EXCUSE && moi >= 0 && moi < NS && nbce[moi] == 0) ? 1 : 0;
    poub = 21 - nbat - nb[0][jr] + excuse;
    poub2 = 49 - 3 * pli - crt;
    if (nbce[jr] == 0 && poub2 - 1 == poub && honneurNonMaitre(*this, cnp)) {
        if (jr == duf && crt == 1) fautposer = 4;
        if (jr == dum && crt == 2 && mtr == prn) fautposer = 4;
        if (jr == dum && crt == 2 && mtr == duf) fautposer = 5;
        if (jr == dev && crt == 3 && mtr == prn) fautposer = 4;
        if (jr == dum && crt == 3 && mtr == duf) fautposer = 5;
    }
}

void Moteur::test_yaquela()
{
    yaquela = 0;
    if (jr == prn || nbce[jr] != 2) return;

    // The taker is void in two side suits: keep the other one than the suit led.
    int videsPreneur = 0, x = 0, y = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (marqueVide(*this, prn, s))
            ++videsPreneur;
        else if (x == 0)
            x = s;
        else
            y = s;
    }
    if (videsPreneur == 2 && couleurCote(cnp) && (cnp == x || cnp == y)) {
        const int dehors = 14 - tot[cnp];
        auto partenaire = [&](int siege, int aJoue) {
            return !marqueVide(*this, siege, cnp) && pj == 1 &&
                   ((aJoue == 0 && nbat - pli == 6 && dehors <= 3) || (aJoue == 1 && dehors <= 1));
        };
        if (partenaire(dum, dumj) || partenaire(dev, devj)) yaquela = cnp == x ? y : x;
    }

    // The taker's king finesse: keep the suit that goes with the finessed one.
    for (int a = PIQUE; a <= TREFLE; ++a) {
        for (int b = a + 1; b <= CARREAU; ++b) {
            if (nb[a][jr] > 0 && nb[b][jr] > 0 && !marqueVide(*this, prn, a) && !marqueVide(*this, prn, b)) {
                if (prn_impasse_roi == a) yaquela = b;
                if (prn_impasse_roi == b) yaquela = a;
            }
        }
    }
}

int Moteur::defgros()
{
    const int s = gh;
    f = 0;
    if (!couleurCote(s)) return AUCUNE;
    const int bas = qp + 14 * (s - 1), haut = qr + 14 * (s - 1);

    // Kings from the dog that are still masters: tricks the taker cashes without trumping.
    poub = 0;
    for (j = 1; j <= 4; ++j)
        if (roi[j] == 1 && maitre[j] == roiDe(j)) ++poub;
    const int roisDuChien = poub;
    // A suit the taker opened that only he still holds, while he still has trumps.
    auto couleurDuPreneur = [&](int u) {
        return ent[u] == prn && videsDefense(*this, u) == 3 && !marqueVide(*this, prn, 0);
    };

    for (f = 18 - pli; f >= 1; --f) {
        const int x = carteEn(*this, jr, f);
        if (x < asDe(s) || x > roiDe(s) || x < bas || x > haut) continue;
        const int dessous = carteEn(*this, jr, f - 1);
        if (dessous == x - 1) return f;
        if (x != maitre[s]) return f;
        // The master goes only when it would be lost anyway.
        if (dessous == mtr2[s]) return f;
        if (avance[s] == 2) return f;
        if (fer[jr] == 1 && oblig[jr] != s && maitre[s] < roiDe(s)) return f;
        if (fer[jr] == 1 && oblig[jr] != s && avance[s] != 1) return f;
        if (coupesure == s) return f;

        poub2 = excuseDansPoignee(*this) ? 1 : 0;
        const int cartes = 18 - pli - pj - roisDuChien;
        if (poiprn == prn) {
            for (poub1 = 1; poub1 <= 4; ++poub1)
                if (couleurDuPreneur(poub1) && cartes - nbpoi - poub2 + tot[poub1] - 14 <= 0) return f;
        }
        const bool finDesAtouts = 21 - nbat <= 3 && avance[s] != 1 && oblig[jr] != s;
        const bool perdue = nbce[jr] == 2 || (finDesAtouts && cnp == 0) ||
                            (finDesAtouts && cnp != 0 && mtr != prn && !marqueVide(*this, mtr, cnp));
        for (poub1 = 1; poub1 <= 4; ++poub1)
            if (couleurDuPreneur(poub1) && cartes + nbat - 21 + tot[poub1] - 14 <= 0 && perdue) return f;
        if (avance[s] != 1 && oblig[jr] != s && nbce[jr] == 2) {
            for (j = 1; j <= 4; ++j)
                if (videsDefense(*this, j) == 3 && !marqueVide(*this, prn, j) && 35 - nbat - tot[j] >= 18 - pli)
                    return f;
        }
    }
    f = 0;
    return AUCUNE;
}

void Moteur::rien_poser()
{
    rienposer = 0;
    if ((crt != 0 && couleurCote(cnp) && oblig[jr] == cnp) || fer[jr] > 0 || cp > 2) return;
    const int enMain = 18 - pli;
    poub = 0;
    for (i = 1; i <= enMain; ++i) poub += unitesHonneur(carteEn(*this, jr, i)) > 0 ? 1 : 0;
    const int honneurs = poub;

    if (nb[0][jr] == 0 && honneurs > 0) {
        // A partner whose trumps may still reach the third master trump.
        auto fort = [&](int siege) { return siege >= 0 && siege < NS && max[jr][siege] >= mtr3[0]; };
        const bool unPartenaire = (jr == dev && (fort(dum) || fort(duf))) || (jr == dum && (fort(dev) || fort(duf))) ||
                                  (jr == duf && (fort(dum) || fort(dev)));
        const bool unPartenaireApres = (jr == dum && fort(dev)) || (jr == duf && (fort(dev) || fort(dum)));
        for (gh = 1; gh <= 4; ++gh) {
            const bool vide = nb[gh][jr] == 0 && !marqueVide(*this, prn, gh) && dernier_ajouer[gh] == prn;
            const int dehors = 14 - tot[gh];
            const bool peuHonneurs = enMain - honneurs > honneurs;
            if ((vide && dehors > 4 && peuHonneurs) || (vide && dehors > 1 && peuHonneurs && unPartenaire) ||
                (vide && dehors >= 1 && petit_sur_premiere_coupe == 1 && unPartenaireApres) || 3 * honneurs <= enMain)
                rienposer = 1;
        }
        poub1 = 0;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][jr] == 0 && !marqueVide(*this, prn, s)) ++poub1;
        if (poub1 > 1 && enMain > 4) rienposer = 1;
    }
    // The taker has drawn every defender's trumps and still holds some.
    if (marqueVide(*this, duf, 0) && marqueVide(*this, dum, 0) && marqueVide(*this, dev, 0) && nbat <= 20 &&
        dernier_ajouer[0] == prn)
        rienposer = 0;
}

int Moteur::atoutpossible()
{
    const int donnes = nbi[0][jr], tiens = nb[0][jr], chien = nbichien;
    if (nombatou == 3) {
        if (donnes <= 4 && tiens <= 2 && chien <= 1) return 1;
        if (donnes <= 2 && tiens <= 2 && chien == 2) return 1;
        if (donnes > 5 && tiens > 2 && chien == 1) return 1;
        if (donnes > 5 && chien == 0) return 1;
        if (donnes - tiens <= 3 && chien == 0) return 1;
        if (petit_sur_premiere_coupe == 1 && chien <= 1) return 1;
    }
    if (nombatou > 3 && petit_sur_premiere_coupe == 1) return 1;
    return 0;
}

void Moteur::pas2pour1()
{
    auto vide = [&](int siege, int s) { return marqueVide(*this, siege, s); };
    pas2p1 = 0;
    if (cp > 2) pas2p1 = 1;
    if (nbpoint > 9) pas2p1 = 1;

    // dev may lead trumps after an early double void of its own.
    if (nbpoint > 9 && jr == dev && pli <= 6 && couleurCote(derdef) && couleurCote(der_entame) &&
        vide(jr, derdef) && vide(jr, der_entame) && vide(prn, derdef) && !vide(dum, derdef) && ntour[derdef] <= 3 &&
        prn_ajoue[0] == 0 && (entdev == 0 || derdev != 0))
        pas2p1 = 0;

    if (coupefranchedef == 1 && ten[1] == 0 && ten[2] == 0 && ten[3] == 0 && ten[4] == 0 &&
        petit_sur_premiere_coupe == 0)
        pas2p1 = 1;

    if (oblig[jr] == 0) {
        if (nbichien > 1 && nbcoupe[jr] == 1) pas2p1 = 1;
        if (nbichien > 1 && pli > 5) pas2p1 = 1;
        if (nbichien == 2 && petit_sur_premiere_coupe == 1 && nbpoint <= 4) pas2p1 = 0;
    }

    const int s = der_entame;
    if (!couleurCote(s)) return;
    for (gh = 1; gh <= 4; ++gh) {
        if (nbcoupe[jr] == 1 && vide(prn, gh) &&
            ((jr == dev && vide(dum, gh)) || (jr == dev && vide(duf, gh)) || (jr == dum && vide(duf, gh)) ||
             (jr == dum && vide(dev, gh) && mf == dev)))
            pas2p1 = 1;
    }
    const bool peuJoue = ten[s] == 0 && nb[s][jr] == 0 && tot[s] <= 9;
    const bool beaucoupDehors = 14 + ntour[s] - tot[s] - nb[s][jr] > 6;
    if ((jr == dev && vide(dum, s) && peuJoue) || (jr == dev && vide(duf, s) && peuJoue) ||
        (jr == dum && vide(dev, s) && peuJoue) || (jr == dum && vide(duf, s) && peuJoue) ||
        (jr == dum && vide(dev, s) && vide(duf, s) && beaucoupDehors) ||
        (jr == dev && vide(dum, s) && vide(duf, s) && beaucoupDehors))
        pas2p1 = 1;
    // The strong defender opened a suit the engine cannot return.
    for (gh = 1; gh <= 4; ++gh)
        if (mf != 0 && ent[gh] == mf && !vide(prn, gh) && nb[gh][jr] == 0 && gh != s) pas2p1 = 1;
}

}  // namespace velmorin64
