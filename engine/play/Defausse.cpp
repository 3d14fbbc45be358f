// Discarding, when the seat can neither follow nor trump: the taker (defauss_prn) and the
// defender (defauss). The defender's routine is one chain of rules in sections: this file holds
// its frame, its first routing rules and its small endings; the later routing rules are in
// DefausseRoutage.cpp, the general discard in DefausseGenerale*.cpp and the unloading of
// honours in DefausseDecharge.cpp.
#include "model/Moteur.h"
#include "play/Defausse.h"

namespace velmorin64 {

using namespace defausse;

// ---- The taker's discard -------------------------------------------------------------------
// He throws from a long side suit first, keeps a master while he has small cards to throw,
// spares his long suit nl while another suit offers a discard, and keeps a king-headed suit
// longest.
void Moteur::defauss_prn()
{
    const int n = enMain(*this);
    auto joue = [&](int slot) {
        f = slot;
        sortie();
    };
    if (az[jr][1] == EXCUSE) {
        joue(1);
        return;
    }
    for (i = 4; i >= 1; --i) {
        j = ord[i];
        if (j == nl || !couleurCote(j) || nb[j][jr] <= 0) continue;
        if (nb[j][jr] > 1) {
            for (gh = n; gh >= 1 && az[jr][gh] != maitre[j]; --gh) {}
            if (gh >= 1) {
                for (f = 1; f <= n; ++f) {
                    const int c = az[jr][f];
                    if (c >= asDe(j) && c <= valetDe(j) && c < maitre[j]) {
                        sortie();
                        return;
                    }
                }
            }
        }
        const int haut = carteHaute(*this, j);
        if (haut <= dixDe(j) || (haut == valetDe(j) && nb[j][jr] > 3) ||
            (haut == cavalierDe(j) && nb[j][jr] > 3) || (haut == dameDe(j) && nb[j][jr] > 2)) {
            joue(fenteBasse(*this, j));
            return;
        }
    }
    if (couleurCote(nl) && nb[nl][jr] > 0) {
        joue(fenteBasse(*this, nl));
        return;
    }
    for (i = 4; i >= 1; --i) {
        j = ord[i];
        if (j == nl || !couleurCote(j) || nb[j][jr] <= 0) continue;
        const int haut = carteHaute(*this, j);
        if (haut >= valetDe(j) && haut <= dameDe(j)) {
            joue(fenteBasse(*this, j));
            return;
        }
    }
    joue(1);
}

// ---- The defender's discard: the frame -------------------------------------------------------

void Moteur::defauss() { defaussDepuis(DEF_ENTREE); }

void Moteur::defaussDepuis(int section)
{
    // No path of a consistent deal takes more than a dozen hand-overs (the unloading core
    // runs at most three times); an inconsistent state that cycles ends on the lowest card.
    constexpr int LIMITE = 32;
    int pas = 0;
    while (section != DEF_SORTIE && pas++ < LIMITE) section = defaussSection(section);
    const int n = enMain(*this);
    if (section != DEF_SORTIE || f < 1 || f > n || !estCarte(az[jr][f])) {
        ++coupures;
        for (f = 1; f < n && !estCarte(az[jr][f]); ++f) {}
    }
    sortie();
}

int Moteur::defaussSection(int section)
{
    switch (section) {
    case DEF_ENTREE: return defaussEntree();
    case DEF_GENERALE: return defaussGenerale();
    case DEF_EXCUSE_OU_BAS: return defaussExcuseOuBas();
    case DEF_PLUS_HAUT: return defaussPlusHaut();
    case DEF_JOUE_H: return defaussJoueH();
    case DEF_DONNE_POINTS: return defaussDonnePoints();
    case DEF_PRENEUR_A_JOUER: return defaussPreneurAJouer();
    case DEF_PRENEUR_GAGNE: return defaussPreneurGagne();
    case DEF_COMPTE_COUPE: return defaussCompteCoupe();
    case DEF_CARTE_MAITRESSE: return defaussCarteMaitresse();
    case DEF_FIN_ET_VIDES: return defaussFinEtVides();
    case DEF_ATOUTS_PARTENAIRES: return defaussAtoutsPartenaires();
    case DEF_COULEUR_MENEE: return defaussCouleurMenee();
    case DEF_DECHARGE: return defaussDecharge();
    case DEF_PETITE_DECHARGE: return defaussPetiteDecharge();
    case DEF_NOYAU: return defaussNoyau();
    case DEF_PASSES: return defaussPasses();
    default: return AUCUNE;
    }
}

// ---- The first routing rules ------------------------------------------------------------------
// Whether the trick, a trump trick above all, is already the defence's (give it points);
// whether the taker can no longer win it (choose among the masters and honours); otherwise
// the routing goes on while the taker is still to play.
int Moteur::defaussEntree()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const bool coteMene = couleurCote(cnp);

    if (def_max == 1 && gmaitre[ATOUT] != prn && (crt == 1 || crt == 2)) return DEF_PLUS_HAUT;
    fautposer = 0;
    def_piecette = 0;

    // Trump tricks the defence is sure of.
    if (cnp == ATOUT && fer[jr] == 0 &&
        ((vide(prn, ATOUT) && pli <= 15) || (pj == 0 && nbat == 20 && bp == 0))) {
        if (pj == 0) return DEF_DONNE_POINTS;
        int sienne = AUCUNE;  // the taker's card, where the engine's place shows it
        if (jr == duf && crt == 2) sienne = p[2];
        if (jr == dum && crt == 3) sienne = p[2];
        if (jr == duf && crt == 3) sienne = p[3];
        if (sienne != AUCUNE && sienne > 21) return DEF_DONNE_POINTS;
    }
    if (cnp == ATOUT && maitravant != prn && fer[jr] == 0) {
        if (en_montant != 0 && gmaitre[ATOUT] == en_montant) return DEF_DONNE_POINTS;
        if (maitravant == en_montant && en_montant == mtr && p[1] > max[jr][prn]) return DEF_DONNE_POINTS;
        if (!(pj == 1 && mtr == prn)) {
            if (p[1] > max[jr][prn] && p[1] < maitre[ATOUT] && mtr0_annonce_sur_excuse == 0) {
                int a = 0, b = 0;  // the two defenders other than the leader
                if (maitravant == duf) a = dum, b = dev;
                if (maitravant == dum) a = duf, b = dev;
                if (maitravant == dev) a = dum, b = duf;
                if (a != 0 && max[jr][a] < maitre[ATOUT] && max[jr][b] < maitre[ATOUT]) return DEF_DONNE_POINTS;
                if (21 - nbat - xcu <= 1) return DEF_DONNE_POINTS;
            }
            if (p[1] > maitre[ATOUT] && gmaitre[ATOUT] == maitravant && en_montant != 0) return DEF_DONNE_POINTS;
            if (p[1] > max[jr][prn] && mtr0_annonce_sur_excuse == 0 &&
                ((p[1] < mtr2[ATOUT] && 20 - nbat - xcu <= 2) || (p[1] < mtr3[ATOUT] && 19 - nbat - xcu <= 3)))
                return DEF_DONNE_POINTS;
        }
    }

    // The taker out of trumps with the dog shown.
    if (vide(prn, ATOUT) && cp <= GARDE && nbat <= 20 &&
        ((pj == 1 && mtr != prn) || (cnp == ATOUT && mtr != prn) || (crt == 2 && estAtout(p[2]) && pj == 0)))
        return DEF_DONNE_POINTS;

    // Dispatch: is the trick sure for the defence?
    const bool sur = (pj == 1 && mtr != prn) ||
                     (vide(prn, ATOUT) && pj == 0 && cnp != COUL_EXCUSE && cnp >= 0 && cnp < NS && gmaitre[cnp] > 0) ||
                     (vide(prn, cnp) && vide(prn, ATOUT) && pj == 0 && cnp != COUL_EXCUSE);
    if (!sur) return DEF_PRENEUR_A_JOUER;

    // The sure trick.
    if (!vide(prn, ATOUT)) return defaussFinParFer();
    const int n = enMain(*this);
    bool garde = false;  // R14: look for a master honour to keep or to play
    if (honneurs(*this) > 0) {
        const int o = oblig[jr];
        garde = pli == 16 || (pli == 15 && (o == 0 || !couleurCote(o) || nb[o][jr] == 0));
    }
    if (garde) {
        for (gh = 1; gh <= 4; ++gh) {
            f = fente(*this, maitre[gh]);
            if (f == 0 || !honneur(maitre[gh])) continue;
            if (vide(mtr, gh)) return DEF_SORTIE;
            bool autre = false;  // another suit that both the winner and the taker may hold
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (s != gh && !vide(mtr, s) && !vide(prn, s)) autre = true;
            if (autre) continue;
            if (pli == 16 && !vide(mtr, gh) && !vide(prn, gh) &&
                ((cnp == ATOUT && gmaitre[ATOUT] == mtr) ||
                 (coteMene && gmaitre[cnp] == mtr && nbce[jr] == 2) ||
                 (coteMene && crt == 2 && jr == duf && mtr == dev && vide(dum, cnp)) ||
                 (coteMene && crt == 2 && jr == dum && mtr == duf && vide(dev, cnp)) || crt == 3)) {
                f = f == 1 ? 2 : 1;
                return DEF_SORTIE;
            }
        }
    }

    bool toutesVides = true;  // every side card held lies in a suit the taker is void in
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (nb[s][jr] > 0 && !vide(prn, s)) toutesVides = false;
    bool passe = false;  // the top-card test
    if (!toutesVides) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] <= 0 || vide(mtr, s)) continue;
            if (s != CARREAU && carteHaute(*this, s) != maitre[s]) passe = true;
            if (s == CARREAU)
                for (int k = 1; k <= n; ++k)
                    if (deCouleur(az[jr][k], CARREAU) && az[jr][k] != maitre[CARREAU]) passe = true;
        }
    }
    if (!toutesVides && passe) {
        int vides = 0, tenue = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] == 0)
                ++vides;
            else
                tenue = s;
        }
        if (vides == 3) return tient(*this, maitre[tenue]) ? DEF_GENERALE : DEF_DECHARGE;
        if (vides <= 2) {
            for (i = 1; i <= 4; ++i) {
                gh = ord[i];
                if (!couleurCote(gh) || nb[gh][jr] <= 0) continue;
                if (vide(mtr, gh)) return DEF_DECHARGE;
                if (vide(prn, gh) && pli == 16) return DEF_DECHARGE;
                const int haut = carteHaute(*this, gh);
                for (f = n; f >= 1; --f) {
                    const int c = az[jr][f];
                    if (!deCouleur(c, gh) || !honneur(c)) continue;
                    if ((c == mtr2[gh] && !vide(prn, gh) && nb[gh][jr] == 1) ||
                        (c == mtr3[gh] && !vide(prn, gh) && nb[gh][jr] <= 2) ||
                        (c == valetDe(gh) && c == haut && c != mtr3[gh] && !vide(prn, gh)))
                        return DEF_SORTIE;
                }
            }
        }
    }
    if (pli <= 14) return DEF_GENERALE;
    return defaussFinParFer();
}

// The sure trick's end game by fer (the last rule of the first routing rules).
int Moteur::defaussFinParFer()
{
    if (fer[jr] == 2) return DEF_PLUS_HAUT;
    if (fer[jr] == 1 && cnp == ATOUT && pj == 1 && pli == 16 && jr == dum && crt == 2) return DEF_PLUS_HAUT;
    if (cnp == ATOUT && crt == 2 && jr == dum && oblig[jr] == 0 && bp == 1 && 21 - nbat > 0 && nbc[jr] <= 2 &&
        pli >= 12) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (tot[s] == 14 && prn_ajoue[s] > 2) {
                fautposer = 1;
                return DEF_DECHARGE;
            }
        }
    }
    return DEF_DECHARGE;
}

// ---- The endings -----------------------------------------------------------------------------

// The highest honour held: kings first, spades before hearts before clubs before diamonds.
int Moteur::defaussPlusHaut()
{
    for (int r = 35; r >= 32; --r)
        for (int s = PIQUE; s <= CARREAU; ++s)
            for (f = enMain(*this); f >= 1; --f)
                if (az[jr][f] == duRang(r, s)) return DEF_SORTIE;
    return DEF_PETITE_DECHARGE;
}

// The Excuse, else the lowest-ranked side card (aces first, spades first at equal rank).
int Moteur::defaussExcuseOuBas()
{
    if (az[jr][1] == EXCUSE) {
        f = 1;
        return DEF_SORTIE;
    }
    for (int r = 22; r <= 35; ++r)
        for (int s = PIQUE; s <= CARREAU; ++s)
            for (f = 1; f <= enMain(*this); ++f)
                if (az[jr][f] == duRang(r, s)) return DEF_SORTIE;
    return DEF_PLUS_HAUT;
}

// The card that the marriage tables left in h.
int Moteur::defaussJoueH()
{
    for (f = 1; f <= enMain(*this); ++f)
        if (az[jr][f] == h) return DEF_SORTIE;
    return DEF_DONNE_POINTS;
}

// The trick is the defence's: give it a counting card, shortest suit first.
int Moteur::defaussDonnePoints()
{
    const int n = enMain(*this);
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    // Cards of gh neither played, nor in the dog unplayed, nor the seat's single card.
    auto dehors = [&](int s) { return 13 - tot[s] - nbch[s]; };
    // The seat's hand is, besides the singleton of gh and the Excuse, one suit the taker
    // must hold or whose king lay in the dog.
    auto forme = [&](int s) {
        poub1 = az[jr][1] == EXCUSE ? 1 : 0;
        const int o = oblig[jr];
        if (o != 0 && couleurCote(o) && nb[o][jr] + nb[s][jr] + poub1 == n) return true;
        for (int u = PIQUE; u <= CARREAU; ++u)
            if (roi[u] == 1 && nb[u][jr] + nb[s][jr] + poub1 == n) return true;
        return false;
    };
    for (int passe = 1; passe <= 7; ++passe) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh) || nb[gh][jr] <= 0) continue;
            poub = fenteHaute(*this, gh);
            const int haut = az[jr][poub];
            const bool prenVide = vide(prn, gh);
            switch (passe) {
            case 1:
            case 4:
                if (prenVide && honneur(haut) && nb[gh][jr] == 1 && dehors(gh) > 2 && !vide(mtr, gh) &&
                    (passe == 4 || forme(gh))) {
                    f = poub;
                    return DEF_SORTIE;
                }
                break;
            case 2:
                if (roi[gh] == 1 && maitre[gh] == roiDe(gh) && i <= 3 && haut != maitre[gh]) {
                    f = poub;
                    return DEF_SORTIE;
                }
                break;
            case 3:
                if (!prenVide && honneur(haut) && haut != maitre[gh]) {
                    f = poub;
                    return DEF_SORTIE;
                }
                break;
            case 5:
                if (!prenVide && petite(haut) && haut != maitre[gh]) {
                    f = poub;
                    return DEF_SORTIE;
                }
                break;
            case 6: {
                const int dessous = carteEn(*this, jr, poub - 1);
                if (!prenVide && honneur(haut) && haut == maitre[gh] && dessous != mtr2[gh] &&
                    dessous >= valetDe(gh)) {
                    f = poub - 1;
                    return DEF_SORTIE;
                }
                break;
            }
            case 7:
                f = fenteBasse(*this, gh);
                if (!prenVide && az[jr][f] != maitre[gh]) return DEF_SORTIE;
                break;
            }
        }
    }
    return DEF_GENERALE;
}

}  // namespace velmorin64
