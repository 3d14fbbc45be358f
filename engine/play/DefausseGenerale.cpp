// The defender's general discard, when the trick is not one to give points to: its first
// stretches (the end of the deal, the open-suit keeps, the Excuse and the honour flag, the
// end-game keeps and the guards kept late in the deal). It ends in DefausseGeneraleSuite.cpp.
#include "model/Moteur.h"
#include "play/Defausse.h"

namespace velmorin64 {

using namespace defausse;

namespace {

// The slot of the hand's card c, and the pick that plays under a master kept.
struct Prises {
    Moteur &m;

    bool vide(int q, int s) const { return marqueVide(m, q, s); }
    int carte(int k) const { return carteEn(m, m.jr, k); }

    // Keep the master and the top cards that guard it: the lowest card of s, or its
    // fourth-highest when s is longer; nothing when the hand holds exactly its top two or three.
    bool gardeHaut(int s)
    {
        const int k = fente(m, m.maitre[s]), n = m.nb[s][m.jr];
        if (k == 0 || n < 2) return false;
        if (n == 2 && carte(k - 1) == m.mtr2[s]) return false;
        if (n == 3 && carte(k - 1) == m.mtr2[s] && carte(k - 2) == m.mtr3[s]) return false;
        m.f = k - (n < 4 ? n : 4) + 1;
        return true;
    }

    // Keep the master and throw the pip just under it (or under the second and third masters).
    bool pipSousMaitre(int s)
    {
        const int k = fente(m, m.maitre[s]), n = m.nb[s][m.jr];
        if (k == 0 || n < 2) return false;
        auto pip = [&](int c) { return petite(c) && deCouleur(c, s); };
        if (carte(k - 1) == m.mtr2[s] && carte(k - 2) == m.mtr3[s] && n >= 4) {
            m.f = k - 3;
            return true;
        }
        if (carte(k - 1) == m.mtr2[s] && n >= 3 && carte(k - 2) != m.mtr3[s] && pip(carte(k - 2))) {
            m.f = k - 2;
            return true;
        }
        if (carte(k - 1) != m.mtr2[s] && pip(carte(k - 1))) {
            m.f = k - 1;
            return true;
        }
        return false;
    }

    // Whether no signal or show of the taker's makes the suit's king or queen worth keeping.
    bool roiDame(int s) const
    {
        if (m.maitre[s] == roiDe(s)) return m.hon_annonce[s] == 0 && m.ilapasleroi != s;
        if (m.maitre[s] == dameDe(s)) return m.hon_annonce[s] == 0 && m.dameannoncee[s] == 0;
        return true;
    }

    // With every trump played, a trick the taker can no longer win.
    bool sansPreneur() const
    {
        return m.nbat == 21 && ((m.pj == 1 && m.mtr != m.prn) || (m.pj == 0 && m.cnp == ATOUT) ||
                                (m.pj == 0 && couleurCote(m.cnp) && vide(m.prn, m.cnp)));
    }

    // A side suit the seat holds and the taker may still hold.
    bool ouverte(int s) const { return m.nb[s][m.jr] > 0 && !vide(m.prn, s); }

    bool joueHors(int s, int rangBas = 22)
    {
        const int k = fentePlusBasHors(m, s, rangBas);
        if (k == 0) return false;
        m.f = k;
        return true;
    }

    // The open-suit keeps while the taker holds the last trumps, one rule per defender seat
    // (6: duf, 7: dum, 8: dev).
    bool gardeOuverte(int regle)
    {
        int place = 0, crtVoulu = 0, pa = 0, pb = 0;
        if (regle == 6) place = m.duf, crtVoulu = 1, pa = m.dum, pb = m.dev;
        if (regle == 7) place = m.dum, crtVoulu = 2, pa = m.duf, pb = m.dev;
        if (regle == 8) place = m.dev, crtVoulu = 3, pa = m.dum, pb = m.duf;
        if (!(m.cp <= GARDE && m.mtr == m.prn && m.jr == place && m.crt == crtVoulu)) return false;
        const bool defausses = m.adefausse[pa] == 1 && m.adefausse[pb] == 1;
        const bool ea = m.cnp == ATOUT && defausses;
        const bool eb = m.nbat <= 20 && couleurCote(m.cnp) && defausses && m.acoupe[pa][m.cnp] == 1 &&
                        m.acoupe[pb][m.cnp] == 1;
        const bool ec = regle == 6 && m.atiredanslevide == 1;
        if (!(ea || eb || ec)) return false;

        m.poub2 = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) m.poub2 += ouverte(s) ? 1 : 0;
        const int marge = m.nbat - m.pli - m.pj - 3;  // the least side cards the taker holds
        auto passe = [&](int s, int numero) {
            m.poub3 = s;
            const int haut = carteHaute(m, s);
            if (regle == 7 && haut == m.maitre[s]) return false;
            m.poub = haut >= 14 * s + 15 && haut < m.mtr3[s] && m.cpe[m.moi][m.prn][ATOUT] == 0 ? 1 : 0;
            if (m.cnp >= 0 && m.cnp < NS && m.tot[m.cnp] < m.pli + m.pj) m.poub = 0;
            if (regle == 8 && numero == 1 && m.ten[s] != 0 && m.maitre[s] == roiDe(s)) return false;
            const int n = m.nb[s][m.jr];
            const bool garde =
                (tient(m, m.mtr3[s]) && n == 3 && 11 - m.tot[s] > 2 && m.cnp == ATOUT && m.fer[m.jr] == 0 &&
                 marge > 2) ||
                (tient(m, m.mtr2[s]) && n == 2 && 12 - m.tot[s] > 1 && m.cnp == ATOUT && m.fer[m.jr] == 0 &&
                 marge > 1) ||
                (m.poub == 1 && (n == 3 || n == 4) && 11 - m.tot[s] > 2 && m.fer[m.jr] == 0 && marge > 2) ||
                (m.poub == 1 && n == 5 && m.ntour[s] == 0 && enMain(m) > 4 && m.fer[m.jr] == 0) ||
                (tient(m, m.maitre[s]) && m.pli == 16);
            return garde && joueHors(s);
        };
        auto candidate = [&](int s, int numero) {
            if (!ouverte(s) || s == m.enfume[m.jr]) return false;
            switch (numero) {
            case 2: return m.ent[s] == m.prn;
            case 3: return m.dernier_ajouer[s] == m.prn;
            case 4: return m.ntour[s] > 0;
            default: return true;
            }
        };
        if (m.poub2 == 1) {
            int c = 0;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (candidate(s, 1)) c = s;
            m.poub3 = 0;
            if (c != 0 && passe(c, 1)) return true;
        }
        if (m.poub2 == 2 && m.atiredanslevide == 1) {
            for (int numero = 2; numero <= 5; ++numero) {
                int c = 0;
                m.poub3 = 0;
                for (int s = PIQUE; s <= CARREAU; ++s) {
                    if (!candidate(s, numero)) continue;
                    c = s;
                    if (regle == 6 && passe(s, numero)) return true;
                }
                if (regle != 6 && c != 0 && passe(c, numero)) return true;
            }
        }
        return false;
    }
};

}  // namespace

int Moteur::defaussGenerale()
{
    const int fins = generaleFins();
    if (fins != AUCUNE) return fins;
    if (generaleFinDeDonne() != AUCUNE) return DEF_SORTIE;
    if (generaleGardes() != AUCUNE) return DEF_SORTIE;
    if (generaleCourtes() != AUCUNE) return DEF_SORTIE;
    if (generaleMaitres() != AUCUNE) return DEF_SORTIE;
    generaleDernieres();
    return DEF_SORTIE;
}

// ---- End games and kept suits, the honour flag ------------------------------------------------
int Moteur::generaleFins()
{
    Prises x{*this};
    const int n = enMain(*this);
    const int o = oblig[jr];

    if (fer[jr] == 2 && !x.vide(prn, ATOUT)) return DEF_EXCUSE_OU_BAS;
    if (az[jr][1] == EXCUSE && pli == 15) {
        f = 1;
        return DEF_SORTIE;
    }

    // Two cards of the forced suit with three tricks left: keep its third master and the card
    // under it.
    if (nbat == 21 && couleurCote(o) && nb[o][jr] == 2 && reste[o] == 3 && mtr == prn && cnp == ATOUT && pli == 14 &&
        ((crt == 2 && estAtout(p[2])) || (crt == 3 && (estAtout(p[2]) || estAtout(p[3])))) &&
        cartesVidesPreneur(*this) + nb[o][jr] == 4) {
        for (f = 1; f <= 4; ++f) {
            if (az[jr][f] != mtr3[o]) continue;
            if ((f == 4 || az[jr][f + 1] > roiDe(o)) && x.joueHors(o)) return DEF_SORTIE;
            break;
        }
    }

    // All trumps out, a trick the taker cannot win: keep the top of a long suit.
    if (x.sansPreneur()) {
        const int v = cartesVidesPreneur(*this);
        if (couleurCote(o) && nb[o][jr] >= 2 && !x.vide(prn, o) && nb[o][jr] + v == n && tient(*this, maitre[o]) &&
            x.gardeHaut(o))
            return DEF_SORTIE;
        if (o == 0) {
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (nb[s][jr] >= 2 && !x.vide(prn, s) && avance[s] == 1 && tient(*this, maitre[s]) && x.gardeHaut(s))
                    return DEF_SORTIE;
        }
    }

    // All trumps out, the taker's last lead suit: keep its master, throw the pip below it.
    const bool apresPreneur = (jr == duf && (crt == 2 || crt == 3)) || (jr == dum && crt == 3);
    const int t = der_entame;
    if (nbat == 21 && (x.sansPreneur() || apresPreneur) && couleurCote(t) && nb[t][jr] >= 2 && !x.vide(prn, t)) {
        int tenues = 0, a = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] <= 0) continue;
            ++tenues;
            if (s != t) a = s;
        }
        poub1 = tenues == 2 && a != 0 && cpe[jr][jr][t] == 0 ? nb[a][jr] : 0;
        if (nb[t][jr] + poub1 == n && poub1 <= 1 && tient(*this, maitre[t]) && x.pipSousMaitre(t)) return DEF_SORTIE;
    }

    // The taker holds the last trumps: keep an open suit.
    for (int regle = 6; regle <= 8; ++regle)
        if (x.gardeOuverte(regle)) return DEF_SORTIE;

    // A guard kept in the taker's first suit while the Excuse is held, on a trump lead.
    if (cp <= GARDE && mtr == prn && cnp == ATOUT && nb[ATOUT][jr] == 0 && az[jr][1] == EXCUSE &&
        (bp == 1 || (bip[dum] == 1 && bip[duf] == 1 && bip[dev] == 1))) {
        poub2 = 0;
        int s = 0;
        for (int u = PIQUE; u <= CARREAU; ++u) {
            if (x.ouverte(u) && ent[u] == prn) {
                ++poub2;
                s = u;
            }
        }
        if (poub2 == 1) {
            const bool r9b = nb[s][jr] == 2 && enfume[jr] != s && forcageprn == s && tient(*this, mtr3[s]);
            poub3 = r9b ? s : 0;
            if (nb[s][jr] == 1 && 13 - tot[s] == 2 && enfume[jr] != s && carteHaute(*this, s) == mtr2[s] &&
                x.joueHors(s))
                return DEF_SORTIE;
            if (r9b && x.joueHors(s)) return DEF_SORTIE;
        }
    }

    // The honour flag, which the rest of the general discard reads; the Excuse goes once the
    // seat has discarded before and holds no honour.
    poub1 = honneurs(*this) > 0 ? 1 : 0;
    if (az[jr][1] == EXCUSE && poub1 == 0 && adefausse[jr] == 1) {
        f = 1;
        return DEF_SORTIE;
    }

    // The forced-suit end game with an honour in hand.
    if (!(poub1 == 1 && couleurCote(o) && nbat == 21 && mtr == prn && nb[o][jr] >= 2)) return AUCUNE;
    const int s = o;
    poub = s;
    // Three cards left, a doubleton of the forced suit headed by its master.
    for (int m = 1; m <= n; ++m) {
        if (az[jr][m] != maitre[s]) continue;
        if (pli == 15 && nb[s][jr] == 2) {
            poub2 = honneurs(*this);
            poub3 = 0;
            for (int u = PIQUE; u <= CARREAU; ++u)
                if (nb[u][jr] > 0 && x.vide(prn, u)) poub3 = 1;
            if (poub2 == 2 && poub3 == 1) {
                const int c = x.carte(m - 1);
                if (c >= mtr3[s] && c >= valetDe(s)) {
                    const int tiers = m == 2 ? az[jr][3] : m == 3 ? az[jr][1] : AUCUNE;
                    if (m == 2 && tiers >= 36 && tiers <= 77) {
                        f = 3;
                        return DEF_SORTIE;
                    }
                    if (m == 3 && tiers >= 22 && tiers <= 63) {
                        f = 1;
                        return DEF_SORTIE;
                    }
                } else if (petite(c) || (c == valetDe(s) && c < mtr3[s])) {
                    f = m - 1;
                    return DEF_SORTIE;
                }
            }
        }
        break;
    }
    if (ten[s] != 0 && maitre[s] == roiDe(s)) return AUCUNE;

    // Keep a second or third master of the forced suit.
    const int horsDeS = n - nb[s][jr];
    for (int k = 1; k <= n; ++k) {
        bool versB = false;
        if (az[jr][k] == mtr2[s] && x.carte(k + 1) != maitre[s] && nb[s][jr] == 2 && 12 - tot[s] > 1 && x.roiDame(s)) {
            poub2 = honneursHors(*this, s);
            poub3 = 0;
            for (int g = PIQUE; g <= CARREAU; ++g)
                if (cp <= GARDE && acoupe[dev][g] > 0 && acoupe[dum][g] > 0 && acoupe[duf][g] > 0 &&
                    maitre[g] == roiDe(g))
                    poub3 = 1;
            for (int g = PIQUE; g <= CARREAU; ++g)
                if (g != o && cp <= GARDE && roi[g] == 1 && maitre[g] == roiDe(g)) ++poub3;
            versB = n - poub3 - pj <= 1;
            if (!versB) {
                if (horsDeS == poub2 && x.joueHors(s, 32)) return DEF_SORTIE;
                poub3 = cartesVidesPreneur(*this);
                if (horsDeS == poub3 && x.joueHors(s)) return DEF_SORTIE;
            }
        }
        if (az[jr][k] == mtr3[s] && x.carte(k + 1) != maitre[s] && x.carte(k + 1) != mtr2[s] &&
            x.carte(k + 2) != maitre[s] && nb[s][jr] == 3 && x.roiDame(s)) {
            poub2 = honneursHors(*this, s);
            if (horsDeS == poub2 && x.joueHors(s, 32)) return DEF_SORTIE;
        }
    }
    return AUCUNE;
}

// ---- End-game rules once every trump is out ------------------------------------------------
int Moteur::generaleFinDeDonne()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const int o = oblig[jr];
    auto joue = [&](int slot) {
        f = slot;
        return DEF_SORTIE;
    };

    // Two or three cards left, the taker winning: keep the single card of the forced suit.
    if (poub1 == 1 && pli == 16 && couleurCote(o) && nbat == 21 && mtr == prn && nb[o][jr] == 1) {
        poub = o;
        if (az[jr][1] == maitre[o]) return joue(2);
        if (az[jr][2] == maitre[o]) return joue(1);
    }
    if (poub1 == 1 && pli == 15 && couleurCote(o) && nbat == 21 && mtr == prn && nb[o][jr] == 1) {
        poub = o;
        auto meme = [&](int a, int b, int s) { return deCouleur(az[jr][a], s) && deCouleur(az[jr][b], s); };
        if (az[jr][1] >= mtr2[o] && (meme(2, 3, COEUR) || meme(2, 3, TREFLE) || meme(2, 3, CARREAU))) return joue(2);
        if (az[jr][3] >= mtr2[o] && (meme(1, 2, PIQUE) || meme(1, 2, COEUR) || meme(1, 2, TREFLE))) return joue(1);
    }

    // No forced suit: keep the master of a suit the taker led, throw from a never-led suit.
    const int paires[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    auto amene = [&](int s) { return ent[s] == prn || prn_ajoue[s] > 0 || entame_preced == s; };
    auto ouvre = [&](int s) { return ent[s] == prn || entame_preced == s; };
    if (poub1 == 1 && pli == 16 && o == 0 && nbat == 21) {
        for (const auto &pr : paires) {
            const int a = pr[0], b = pr[1];
            if (nb[a][jr] == 1 && nb[b][jr] == 1 && ent[a] == 0 && az[jr][2] == maitre[b] && !vide(prn, b) && amene(b))
                return joue(1);
        }
        for (const auto &pr : paires) {
            const int a = pr[0], b = pr[1];
            if (nb[a][jr] == 1 && nb[b][jr] == 1 && ent[b] == 0 && az[jr][1] == maitre[a] && !vide(prn, a) && amene(a))
                return joue(2);
        }
    }
    if (pli == 15 && o == 0 && nbat == 21) {
        for (const auto &pr : paires) {
            const int a = pr[0], b = pr[1];
            if (nb[a][jr] == 2 && nb[b][jr] == 1 && ent[a] == 0 && az[jr][3] == maitre[b] && !vide(prn, b) &&
                ouvre(b) && enfume[jr] != b)
                return joue(1);
        }
        for (const auto &pr : paires) {
            const int a = pr[0], b = pr[1];
            if (nb[a][jr] == 1 && nb[b][jr] == 2 && ent[b] == 0 && az[jr][1] == maitre[a] && !vide(prn, a) &&
                ouvre(a) && enfume[jr] != a)
                return joue(2);
        }
    }

    // The taker wins the trick: keep the suit of his last lead, throw from another.
    const int t = der_entame;
    if (mtr == prn && poub1 == 1 && o == 0 && nbat == 21 && couleurCote(t) && nb[t][jr] > 0) {
        for (gh = 1; gh <= 4; ++gh) {
            const int s = gh;
            poub3 = s;
            if (nb[s][jr] <= 0 || vide(prn, s) || s == t) continue;
            const int n = nb[s][jr];
            f = fente(*this, maitre[s]);
            if (f != 0 && n > 1) {
                const int c = carteEn(*this, jr, f - 1);
                if (petite(c) && deCouleur(c, s)) return joue(f - 1);
            }
            f = fenteHaute(*this, s);
            if (az[jr][f] < mtr3[s]) {
                if (n == 1) return joue(f);
                if (n == 2) return joue(f - 1);
                if (n == 3) return joue(f - 2);
            }
            if (az[jr][f] == mtr2[s] && n == 3) return joue(f - 2);
        }
    }

    // No honour held: throw from a suit the taker is void in.
    for (gh = 1; gh <= 4; ++gh) {
        const int s = gh;
        if (poub1 == 0 && vide(prn, s) && ((!vide(prn, ATOUT) && nb[s][jr] > 1) || pli >= 16)) {
            d = asDe(s);
            h = valetDe(s) - 1;
            f = fenteBasse(*this, s, h);
            if (f != 0) return DEF_SORTIE;
        }
    }
    return AUCUNE;
}

// ---- Guards kept late in the deal, when at most one trump is still out ------------------------
int Moteur::generaleGardes()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const int n = enMain(*this);
    const int o = oblig[jr];
    auto toutHonneurs = [&] { return poub3 == n; };
    auto compte = [&] { poub3 = honneurs(*this); };
    // The highest card the seat throws from g: the ten, or with an all-honour hand no higher
    // than the lowest honour rank it holds anywhere.
    auto sommet = [&](int g) {
        d = asDe(g);
        h = dixDe(g);
        if (!toutHonneurs()) return;
        bool dame = false, cav = false, valet = false;
        for (int k = 1; k <= n; ++k) {
            const int c = az[jr][k];
            if (!honneur(c)) continue;
            dame |= rangDe(c) == 13;
            cav |= rangDe(c) == 12;
            valet |= rangDe(c) == 11;
        }
        h = mtr2[g];
        if (dame) h = dameDe(g);
        if (cav && cavalierDe(g) < h) h = cavalierDe(g);
        if (valet && valetDe(g) < h) h = valetDe(g);
    };
    auto maitreTenu = [&](int g, bool court) {
        i = fente(*this, maitre[g]);
        if (i == 0) return false;
        const int dessous = carteEn(*this, jr, i - 1);
        return nb[g][jr] > 2 || (nb[g][jr] > 1 && dessous < mtr3[g]) ||
               (!court && nb[g][jr] == 2 && dessous >= mtr3[g] && n - poub3 <= 1);
    };
    auto basse = [&](int g) {
        f = fenteBasse(*this, g, h);
        return f != 0 && az[jr][f] >= d;
    };
    auto valetSeul = [&](int g) {
        if (!(vide(prn, ATOUT) && toutHonneurs() && nb[g][jr] == 2 && valetDe(g) != maitre[g])) return false;
        f = fente(*this, valetDe(g));
        return f != 0;
    };
    bool y1 = false;
    auto epargne = [&](int g) {
        auto tenue = [&](int s) { return couleurCote(s) && nb[s][jr] > 0; };
        y1 = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (tenue(s) && vide(prn, s)) y1 = true;
        if (y1) return true;
        if (tenue(ilapasleroi)) return true;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (tenue(s) && hon_annonce[s] > 0) return true;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (tenue(s) && dameannoncee[s] > 0) return true;
        if (nb[g][jr] == 17 - pli)
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (nb[s][jr] == 1 && roi[s] == 0) return true;
        return false;
    };

    if (!((nbat == 21 && mtr == prn) || (nbat == 20 && pj == 0 && cnp >= 0 && cnp < NS && vide(prn, cnp)) ||
          (nbat == 20 && pj == 0 && cnp == ATOUT)))
        return AUCUNE;
    const bool devantPreneur = nbat == 20 || (jr == duf && (crt == 1 || crt == 2)) ||
                               (jr == dum && (crt == 2 || crt == 3)) || (jr == dev && crt == 3);
    if (devantPreneur) {
        // The forced suit, then the suit of the taker's last lead.
        for (int g : {o, der_entame}) {
            if (!couleurCote(g)) continue;
            gh = g;
            compte();
            sommet(g);
            if (maitreTenu(g, false) && epargne(g) && basse(g)) return DEF_SORTIE;
        }
        // A suit whose first trick was marked.
        int g = 0;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (!vide(prn, s) && avance[s] != 0 && s != der_entame && nb[s][jr] > 1) g = s;
        if (g != 0) {
            gh = g;
            compte();
            sommet(g);
            if (maitreTenu(g, false) && epargne(g)) {
                if (basse(g)) return DEF_SORTIE;
                if (y1 && valetSeul(g)) return DEF_SORTIE;
            }
        }
        // A pair of suits whose masters the seat holds.
        auto maitrise = [&](int s) { return tient(*this, maitre[s]) && !vide(prn, s); };
        int g1 = 0, g2 = 0;
        for (int a = PIQUE; a <= TREFLE; ++a) {
            if (!maitrise(a)) continue;
            for (int b = a + 1; b <= CARREAU; ++b) {
                if (maitrise(b)) {
                    g1 = a;
                    g2 = b;
                    break;
                }
            }
        }
        if (g1 != 0) {
            gh = g1;
            poub2 = g2;
            compte();
            sommet(g1);
            if (maitreTenu(g1, false)) {
                if (basse(g1) || valetSeul(g1)) return DEF_SORTIE;
                if (toutHonneurs() && couleurCote(ilapasleroi)) {
                    f = fente(*this, valetDe(ilapasleroi));
                    if (f != 0) return DEF_SORTIE;
                    f = fente(*this, cavalierDe(ilapasleroi));
                    if (f != 0) return DEF_SORTIE;
                }
            }
            gh = g2;
            sommet(g2);
            if (maitreTenu(g2, false)) {
                if (basse(g2) || valetSeul(g2)) return DEF_SORTIE;
                for (int r = 11; r <= 12 && toutHonneurs(); ++r) {
                    for (f = 1; f <= n; ++f) {
                        const int c = az[jr][f];
                        if (c >= 22 && c <= 77 && rangDe(c) == r && vide(prn, couleurDe(c))) return DEF_SORTIE;
                    }
                }
            }
        }
    } else {
        compte();
    }

    // Low cards of the forced suit under its master, second or third master.
    if (couleurCote(o)) {
        const int g = o;
        gh = g;
        d = asDe(g);
        h = dixDe(g);
        if (maitreTenu(g, true) && (basse(g) || valetSeul(g))) return DEF_SORTIE;
        if (tient(*this, mtr2[g]) && nb[g][jr] > 2 && basse(g)) return DEF_SORTIE;
        if (tient(*this, mtr3[g]) && nb[g][jr] > 3 && basse(g)) return DEF_SORTIE;
    }

    // No honour held: throw from a suit the taker is void in.
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (poub1 == 0 && vide(prn, s) && nb[s][jr] > 1) {
            f = fenteBasse(*this, s, valetDe(s) - 1);
            if (f != 0) return DEF_SORTIE;
        }
    }
    if (o == 0 || !couleurCote(o) || nb[o][jr] > 0) return AUCUNE;

    // Void in the forced suit: keep the master of a suit the taker led last, throw the low
    // cards of the others.
    for (gh = 1; gh <= 4; ++gh) {
        const int g = gh;
        if (nb[g][jr] <= 0 || vide(prn, g) || dernier_ajouer[g] != prn || !tient(*this, maitre[g])) continue;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (s == g || nb[s][jr] <= 0 || vide(prn, s)) continue;
            f = fenteHaute(*this, s);
            const int haut = az[jr][f];
            auto pet = [&](int c) { return c <= dixDe(s); };
            switch (nb[s][jr]) {
            case 1:
                if (pet(haut) && haut != maitre[s]) return DEF_SORTIE;
                break;
            case 2:
                if ((pet(haut) && haut < mtr2[s]) || (pet(az[jr][f - 1]) && haut == maitre[s])) {
                    --f;
                    return DEF_SORTIE;
                }
                break;
            case 3:
                if ((pet(haut) && haut < mtr3[s]) || (pet(az[jr][f - 2]) && haut >= mtr2[s])) {
                    f -= 2;
                    return DEF_SORTIE;
                }
                break;
            case 4:
                if (pet(az[jr][f - 3])) {
                    f -= 3;
                    return DEF_SORTIE;
                }
                break;
            default: break;
            }
        }
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (s == g || nb[s][jr] <= 0 || !vide(prn, s)) continue;
            f = fenteBasse(*this, s);
            if (nb[s][jr] <= 4 && az[jr][f] <= dixDe(s)) return DEF_SORTIE;
        }
    }
    return AUCUNE;
}

}  // namespace velmorin64
