// The defender's discard, the unloading of honours into a trick the defence expects: the two
// entries (honours jack to king, small honours jack to knight), the core that weighs which
// honour to give up, and its passes by suit. At the end of a small-honour pass the window
// widens and the core runs again: three runs at most in one call.
#include "model/Moteur.h"
#include "play/Defausse.h"

namespace velmorin64 {

using namespace defausse;

namespace {

struct Decharge {
    Moteur &m;

    bool vide(int q, int s) const { return marqueVide(m, q, s); }
    int carte(int k) const { return carteEn(m, m.jr, k); }
    // The window's high end in suit s.
    int haut(int s) const { return duRang(m.qr, s); }
    // Top scan for a card of suit s from its jack to the window's high end (and, when asked,
    // not its master and the highest of s held): its slot, 0 when none.
    int fenetre(int s, bool tete = false) const
    {
        for (int k = enMain(m); k >= 1; --k) {
            const int c = carte(k);
            if (c < valetDe(s) || c > haut(s)) continue;
            if (tete && (c == m.maitre[s] || carte(k + 1) <= roiDe(s))) continue;
            return k;
        }
        return 0;
    }
    bool joue(int k)
    {
        if (k == 0) return false;
        m.f = k;
        return true;
    }
    // Plays slot k: the section's answer.
    int sortie(int k)
    {
        m.f = k;
        return Moteur::DEF_SORTIE;
    }
    // At least one of the engine's two partners may hold suit s.
    bool partenaire(int s) const
    {
        for (int q : {m.duf, m.dum, m.dev})
            if (q != m.jr && !vide(q, s)) return true;
        return false;
    }
    bool partenairesVides(int s) const
    {
        for (int q : {m.duf, m.dum, m.dev})
            if (q != m.jr && !vide(q, s)) return false;
        return true;
    }
    // The obligation gates, which admit the suit the taker must still hold only in the end
    // game positions they list.
    bool dernier() const { return m.jr == m.dev || (m.jr == m.dum && m.mtr == m.duf); }
    bool porteA(int s) const
    {
        const int r = m.reste[s];
        return m.oblig[m.jr] != s || r <= 1 || (r == 2 && m.pli == 15 && dernier());
    }
    bool porteB(int s) const
    {
        return porteA(s) ||
               (m.reste[s] == 3 && m.pli == 15 && dernier() && carteHaute(m, s) != m.maitre[s]);
    }
    bool porteC(int s, bool finale) const
    {
        const int r = m.reste[s];
        return m.oblig[m.jr] != s || (r <= 1 && m.def_pas_sure == 0) ||
               (r == 2 && (finale ? m.pli >= 15 : m.pli == 15) && dernier());
    }
    bool porteE(int s) const { return m.oblig[m.jr] != s || (m.reste[s] <= 2 && m.def_pas_sure == 0); }

    // The marriage tables: the card of the run at the top of suit s that the window gives up,
    // left in h for the play-card-h ending.
    bool mariage(int s, bool pmarAussi)
    {
        m.ccnp = s;
        m.mari();
        const int jr = m.jr, k = m.h;  // mari leaves the king of s in h
        int carte = AUCUNE;
        if (m.fam[s] == jr && m.qr == 35) carte = k;
        else if (m.fam[s] == jr && m.qr == 33) carte = k - 3;
        else if (m.gmar[s] == jr && m.qr == 35) carte = k;
        else if (m.gmar[s] == jr && m.qr == 33) carte = k - 2;
        else if (m.mar[s] == jr && m.qr == 35) carte = k;
        else if (pmarAussi && m.pmar[s] == jr && m.qr == 35) carte = k - 1;
        else if (pmarAussi && m.pmar[s] == jr && m.qr == 33) carte = k - 2;
        else if (m.pfam[s] == jr && m.qr == 35) carte = k - 1;
        else if (m.pfam[s] == jr && m.qr == 33) carte = k - 3;
        if (carte == AUCUNE) return false;
        m.h = carte;
        return true;
    }
    // The big card that defgros lets go in suit s, kept within the window's honours.
    bool gros(int s, bool sansMaitre = false)
    {
        m.gh = s;
        m.poub2 = AUCUNE;
        m.poub2 = m.defgros();
        if (m.poub2 == AUCUNE) return false;
        const int c = carte(m.poub2);
        if (sansMaitre && c == m.maitre[s]) return false;
        const int r = c >= 22 && c <= 77 ? rangDe(c) : 0;
        const bool petitHonneur = r == 11 || r == 12;
        if (m.def_piecette == 0 && (petitHonneur || ((r == 13 || r == 14) && m.qr == 35))) return joue(m.poub2);
        if (m.def_piecette == 1 && petitHonneur) return joue(m.poub2);
        return false;
    }
};

}  // namespace

// ---- The two entries ------------------------------------------------------------------------

// Honours: first keep the master of the suit the taker must hold when it is all he holds.
int Moteur::defaussDecharge()
{
    Decharge x{*this};
    const int o = oblig[jr];
    const int n = enMain(*this);
    // The taker is out of trumps and still to play, or every trump is out.
    const bool sansAtout = x.vide(prn, ATOUT) && (pj == 0 || nbat == 21);
    if (sansAtout && couleurCote(o) && reste[o] + pj == n) {
        const int k = fente(*this, maitre[o]);
        bool complete = false;
        for (int s = PIQUE; s <= CARREAU; ++s) complete = complete || (nb[s][jr] + nb[o][jr] == n && x.vide(prn, s));
        if (k != 0 && nb[o][jr] > 1 && complete) {
            const int c1 = x.carte(k - 1), c2 = x.carte(k - 2);
            if (nb[o][jr] == 2 && deCouleur(c1, o) && c1 <= cavalierDe(o)) return x.sortie(k - 1);
            if (nb[o][jr] == 3 && deCouleur(c2, o) && c2 <= cavalierDe(o) && (c1 <= dixDe(o) || c1 == mtr2[o]))
                return x.sortie(k - 2);
        }
    }
    if (fer[jr] == 2) return DEF_PLUS_HAUT;
    qp = 32;
    qr = 35;
    return DEF_NOYAU;
}

int Moteur::defaussPetiteDecharge()
{
    def_piecette = 1;
    qp = 32;
    qr = 33;
    return DEF_NOYAU;
}

// ---- The unloading core, first part --------------------------------------------------------------
int Moteur::defaussNoyau()
{
    Decharge x{*this};
    const int n = enMain(*this);
    ++noyaux;
    if (fautposer == 0 && cp <= GARDE) test_fermeture();

    // The honour census: honours held, and the suits the taker is void in where they lie.
    changqr = poub1 = poub2 = testp = testc = testt = testk = 0;
    int *const vu[5] = {nullptr, &testp, &testc, &testt, &testk};
    for (f = 1; f <= n; ++f) {
        const int c = az[jr][f];
        if (!honneur(c)) continue;
        const int s = couleurDe(c);
        ++poub1;
        if (!x.vide(prn, s) || *vu[s] != 0) continue;
        // A single queen or king where a partner after the engine may still ruff the taker.
        if ((rangDe(c) == 13 || rangDe(c) == 14) && nb[s][jr] == 1) {
            auto ouvert = [&](int q) { return !x.vide(q, ATOUT) && !x.vide(q, s); };
            if (jr == duf && ouvert(dum)) changqr = 1;
            if (jr == duf && crt == 1 && ouvert(dev)) changqr = 1;
            if (jr == dum && crt == 2 && ouvert(dev)) changqr = 1;
        }
        ++poub2;
        *vu[s] = 1;
    }
    if (changqr == 1 && poub2 > 0 && poub1 > poub2) qr = 35;

    // Unsure of the trick, keep the guards of the suits the taker may still hold.
    auto gardes = [&] {
        for (int s = PIQUE; s <= CARREAU; ++s)
            for (int k = 1; k <= n; ++k)
                if (honneur(az[jr][k]) && deCouleur(az[jr][k], s) && (!x.vide(prn, s) || nb[s][jr] > 1))
                    return true;
        return false;
    };
    if (def_pas_sure == 1 && poub2 == 1 && n > 5) {
        if (resteatoutendef > 0 && gardes()) return DEF_GENERALE;
        bool signal = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            signal = signal || (ten[s] > 0 && ten[s] != jr && nb[s][jr] == 0 && (ntour[s] == 3 || ntour[s] == 4));
        if (signal && gardes()) return DEF_GENERALE;
    }
    if (def_pas_sure == 1 && poub2 == 2 && n > 8 && resteatoutendef > 0) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (x.vide(prn, s)) continue;
            for (int k = 1; k <= n; ++k) {
                const int c = az[jr][k], dessus = x.carte(k + 1);
                if (honneur(c) && deCouleur(c, s) && honneur(dessus) && dessus > c && dessus <= roiDe(s))
                    return DEF_GENERALE;
            }
        }
    }

    // Enough honours for the tricks left: any honour of a suit the taker is void in.
    if (poub1 >= 17 - pli - pj && def_piecette == 1) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh) || !x.vide(prn, gh) || nb[gh][jr] <= 0) continue;
            for (f = n; f >= 1; --f)
                if (honneur(az[jr][f]) && deCouleur(az[jr][f], gh)) return DEF_SORTIE;
        }
    }

    // The 410 tenths the defence needs with two oudlers: which honour makes them up.
    if (poiprn == prn && (nombou == 2 || (nombou == 1 && az[jr][1] == EXCUSE))) {
        auto valeur = [&](int c, int &e) {
            if (c >= d + 10 && c <= h) e = 10 * c - 140 * cnp - 165;
            else if (c >= d && c <= d + 9) e = 5;
        };
        auto ajoute = [&](int c, int &e) {
            int v = 0;
            valeur(c, v);
            e += v;
        };
        int e = 0;
        if (crt == 1) e = 15;
        if (crt == 2 && couleurCote(cnp)) {
            valeur(p[1], e);
            if (estAtout(p[2])) e += 10;
            if (d <= p[2] && p[2] <= h) {
                ajoute(p[2], e);
                e += 5;
            }
        }
        if (crt == 2 && (cnp == ATOUT || cnp == COUL_EXCUSE)) e = 5;
        poub2 = e;
        poub3 = 410 - scoredef - e > 0 ? 410 - scoredef - e : 0;
    }
    const int manque = poub3;
    poub2 = manque >= 10 && manque <= 49 ? 32 + (manque - 10) / 10 : 0;
    const int rang = poub2;
    // Seven passes over the ranks from `rang` to `sommet`, suits by the taker's voids and leads.
    auto recherche = [&](int sommet) {
        for (int passe = 1; passe <= 7; ++passe) {
            for (h = rang; h <= sommet; ++h) {
                for (i = 1; i <= 4; ++i) {
                    gh = ord[i];
                    if (!couleurCote(gh)) continue;
                    const int pr = passe <= 4 ? passe : passe - 3;
                    const bool ouverte = !x.vide(prn, gh) && oblig[jr] != gh;
                    bool admise = false;
                    if (passe == 1) admise = x.vide(prn, gh);
                    if (pr == 2) admise = ouverte && ent[gh] > 0 && avance[gh] == 0;
                    if (pr == 3) admise = ouverte && ent[gh] == 0;
                    if (pr == 4) admise = ouverte && ent[gh] > 0 && avance[gh] == 1;
                    if (!admise) continue;
                    const int c = duRang(h, gh);
                    for (f = n; f >= 1; --f)
                        if (az[jr][f] == c && (passe == 1 || passe >= 5 || c != maitre[gh])) return true;
                }
            }
        }
        return false;
    };
    if ((rang == 32 || rang == 33) && recherche(33)) return DEF_SORTIE;
    if (rang >= 32 && def_piecette == 0 && def_pas_sure == 0 && recherche(35)) return DEF_SORTIE;

    // The highest honours, when the taker is about to take the rest.
    if (def_pas_sure == 0 && (fer[jr] == 1 || fautposer == 1)) {
        poub2 = 0;
        for (int k = 1; k <= n; ++k) {
            const int c = az[jr][k];
            if (honneur(c) && x.vide(prn, couleurDe(c)) && c - 14 * (couleurDe(c) - 1) > poub2)
                poub2 = c - 14 * (couleurDe(c) - 1);
        }
        const int b = poub2;
        for (h = 35; h >= 32; --h) {
            for (i = 1; i <= 4; ++i) {
                gh = ord[i];
                if (!couleurCote(gh) || x.vide(prn, gh) || !(poiprn == prn || nbce[jr] == 2)) continue;
                for (f = n; f >= 1; --f) {
                    if (az[jr][f] != duRang(h, gh) || az[jr][f] != maitre[gh]) continue;
                    if (x.carte(f - 1) == mtr2[gh] && (b == 0 || mtr2[gh] >= duRang(b, gh))) return DEF_SORTIE;
                }
            }
        }
        for (h = 35; h >= 32; --h) {
            for (i = 1; i <= 4; ++i) {
                gh = ord[i];
                if (!couleurCote(gh) || !x.vide(prn, gh)) continue;
                for (f = n; f >= 1; --f)
                    if (az[jr][f] == duRang(h, gh)) return DEF_SORTIE;
            }
        }
    }
    if (def_pas_sure == 1 && qp == 32 && qr == 35 && def_piecette == 0) return DEF_PETITE_DECHARGE;

    // Two suits the taker is void in, side by side in ord: unload from the one whose best
    // honour stands clear of the other's.
    auto rangHaut = [&](int s) {
        const int k = x.fenetre(s);
        return k == 0 ? 0 : rangDe(az[jr][k]);
    };
    for (i = 1; i <= 3; ++i) {
        gh = ord[i];
        const int o = ord[i + 1];
        if (!couleurCote(gh) || !couleurCote(o)) continue;
        if (!(x.vide(prn, gh) && nb[gh][jr] > 0 && x.partenaire(gh) && x.vide(prn, o) &&
              (nb[o][jr] == nb[gh][jr] || nb[o][jr] == nb[gh][jr] + 1) && x.partenaire(o)))
            continue;
        poub = rangHaut(gh);
        poub1 = rangHaut(o);
        const int a = poub, b = poub1;
        const bool gagnantDefense = crt == 3 && (mtr == dev || mtr == dum || mtr == duf);
        poub2 = 0;
        if (b + 1 < a || (a > 11 && a <= b && x.partenairesVides(o))) poub2 = gh;
        if (a + 1 < b || (b > 11 && b <= a && x.partenairesVides(gh))) poub2 = o;
        if (a > 11 && a <= b && gagnantDefense && x.vide(mtr, o)) poub2 = gh;
        if (b > 11 && b <= a && gagnantDefense && x.vide(mtr, gh)) poub2 = o;
        if (poub2 != 0 && x.joue(x.fenetre(poub2))) return DEF_SORTIE;
    }
    // A queen or king of a suit the taker is void in.
    for (i = 1; i <= 4; ++i) {
        gh = ord[i];
        if (!couleurCote(gh) || !x.vide(prn, gh) || nb[gh][jr] <= 0 || qr != 35 || def_pas_sure != 0 ||
            !x.partenaire(gh))
            continue;
        for (f = n; f >= 1; --f)
            if (az[jr][f] == dameDe(gh) || az[jr][f] == roiDe(gh)) return DEF_SORTIE;
    }
    // The top of a sequence, then any honour in the window, of a suit the taker is void in.
    for (i = 1; i <= 4; ++i) {
        gh = ord[i];
        if (!couleurCote(gh) || !x.vide(prn, gh) || nb[gh][jr] <= 1) continue;
        for (f = n; f >= 1; --f) {
            const int c = az[jr][f];
            if (c >= cavalierDe(gh) && c <= x.haut(gh) && x.carte(f - 1) == c - 1 && x.carte(f + 1) > roiDe(gh))
                return DEF_SORTIE;
        }
    }
    for (i = 1; i <= 4; ++i) {
        gh = ord[i];
        if (!couleurCote(gh) || !x.vide(prn, gh) || nb[gh][jr] <= 0) continue;
        if (x.joue(x.fenetre(gh))) return DEF_SORTIE;
    }
    return DEF_PASSES;
}

// ---- The unloading passes by suit ----------------------------------------------------------------
int Moteur::defaussPasses()
{
    Decharge x{*this};
    const int n = enMain(*this);
    auto enOrd = [&](auto &&regle) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh)) continue;
            const int r = regle(gh);
            if (r != AUCUNE) return r;
        }
        return static_cast<int>(AUCUNE);
    };

    // The sure ruff: the suit whose ruff the defence expects, the others all open.
    coupesure = 0;
    if (cp <= GARDE) {
        for (int s : {CARREAU, PIQUE, COEUR, TREFLE}) {
            bool ouvertes = true;
            for (int t = PIQUE; t <= CARREAU; ++t)
                if (t != s && (x.vide(prn, t) || ent[t] == 0)) ouvertes = false;
            const int c = cnp >= 0 && cnp < NS ? cnp : 0;
            if (ouvertes && tot[s] <= 2 && roi[s] == 0 && (ntour[c] > 1 || pj == 1 || cnp == ATOUT)) coupesure = s;
        }
    }
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (coupesure == s && nb[s][jr] > 0 && x.joue(x.fenetre(s))) return DEF_SORTIE;
    // The suit the engine was smoked out of, led once.
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (enfume[jr] == s && nb[s][jr] > 0 && ntour[s] == 1 && x.joue(x.fenetre(s))) return DEF_SORTIE;

    // Runs at the top of suits nobody has led.
    int r = enOrd([&](int s) -> int {
        if (ent[s] == 0 && nb[s][jr] > 0 && x.porteA(s) && x.mariage(s, false)) return DEF_JOUE_H;
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    r = enOrd([&](int s) -> int {
        if (!(ent[s] == 0 && nb[s][jr] > 0 && (nbc[jr] == 0 || pli > 14))) return AUCUNE;
        const int k = fenteHaute(*this, s);
        const int t = az[jr][k];
        if (reste[s] == 2 && t < mtr2[s] && t >= valetDe(s)) return x.sortie(k);
        if (!x.porteA(s)) return AUCUNE;
        if (x.mariage(s, true)) return DEF_JOUE_H;
        if (def_pas_sure == 0 && x.joue(x.fenetre(s, true))) return DEF_SORTIE;
        return AUCUNE;
    });
    if (r != AUCUNE) return r;

    // Suits the taker did not lead first, first with little of them left in the dog.
    for (int tour = 1; tour <= 2; ++tour) {
        r = enOrd([&](int s) -> int {
            if (!(ent[s] != prn && nb[s][jr] > 0 && !x.vide(prn, s) && avance[s] != 1 && (tour == 2 || nbch[s] <= 2)))
                return AUCUNE;
            poub = fenteHaute(*this, s);
            const int k = poub, t = az[jr][k];
            if (reste[s] == 2 && t < mtr2[s] && t >= valetDe(s)) return x.sortie(k);
            if (reste[s] == 2 && t == mtr2[s] && x.carte(k - 1) != mtr3[s] && t >= valetDe(s)) {
                // A partner who holds nothing but this suit will have to give the trick back.
                auto seul = [&](int q) {
                    for (int u = PIQUE; u <= CARREAU; ++u)
                        if (u != s && !x.vide(q, u)) return false;
                    return true;
                };
                if (((jr == dum && mtr == duf) || (jr == dev && mtr == duf)) && seul(duf))
                    return x.sortie(k);
                if (jr == dev && mtr == dum && seul(dum)) return x.sortie(k);
            }
            if (!(tour == 1 ? x.porteA(s) : x.porteB(s))) return AUCUNE;
            if (x.mariage(s, true)) return DEF_JOUE_H;
            const bool libre = def_pas_sure == 0 && der_entame != s;
            const int roiS = fente(*this, roiDe(s));
            if (roiS != 0 && x.carte(roiS - 1) == mtr3[s] && ilapasladame[s] == 1 && libre)
                return x.sortie(roiS);
            const int mS = fente(*this, maitre[s]);
            if (mS != 0 && maitre[s] > cavalierDe(s) && fer[jr] > 0 && oblig[jr] != s && libre)
                return x.sortie(mS);
            if (libre && oblig[jr] != s && x.joue(x.fenetre(s, true))) return DEF_SORTIE;
            return AUCUNE;
        });
        if (r != AUCUNE) return r;
    }

    // The master above the knight, held in suit s, when `quand` holds.
    auto maitreHaut = [&](int s, bool quand) {
        const int k = fente(*this, maitre[s]);
        return quand && k != 0 && maitre[s] > cavalierDe(s) && x.joue(k);
    };
    // Big cards of the suits the taker did not lead first.
    r = enOrd([&](int s) -> int {
        if (!(x.porteC(s, false) && ent[s] != prn && nb[s][jr] > 0 && !x.vide(prn, s) && avance[s] != 1))
            return AUCUNE;
        if (x.gros(s)) return DEF_SORTIE;
        bool fin = false;
        for (int u = PIQUE; u <= CARREAU; ++u)
            fin = fin || (bp == 1 && cnp == ATOUT && mtrini == prn && pli > 11 && prn_ajoue[u] > 2 &&
                          dernier_ajouer[u] == prn && tot[u] < 14 && !x.vide(prn, u));
        const bool permise = oblig[jr] != s;
        if (maitreHaut(s, def_pas_sure == 0 && permise && fin)) return DEF_SORTIE;
        if (maitreHaut(s, qr == 35 && fautposer == 1 && permise)) return DEF_SORTIE;
        if (maitreHaut(s, qr == 35 && fer[jr] > 0 && permise && def_pas_sure == 0 && der_entame != s))
            return DEF_SORTIE;
        const int k = fente(*this, maitre[s]);
        if (fautposer == 1 && permise && k != 0 && (maitre[s] == cavalierDe(s) || maitre[s] == valetDe(s)))
            return x.sortie(k);
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    // Big cards of the taker's suits; poub1 is read as the census or defgros last left it.
    r = enOrd([&](int s) -> int {
        const bool raison = (entame_preced != s && maitravant == prn) || (der_entame != s && maitravant != prn) ||
                            (tenuu[s] != jr && poub1 > 1);
        if (x.porteC(s, false) && ent[s] == prn && nb[s][jr] > 0 && raison && x.gros(s))
            return DEF_SORTIE;
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    r = enOrd([&](int s) -> int {
        if (x.porteC(s, false) && ent[s] == prn && nb[s][jr] > 0 && fer[jr] > 0 && x.gros(s, true))
            return DEF_SORTIE;
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    // Forced unloading of a taker's suit: the honour under the master, else the master.
    r = enOrd([&](int s) -> int {
        if (!(oblig[jr] != s && ent[s] == prn && nb[s][jr] > 0 && fautposer == 2)) return AUCUNE;
        const int k = fente(*this, maitre[s]);
        if (k == 0) return AUCUNE;
        if (x.carte(k - 1) > valetDe(s)) return x.sortie(k - 1);
        if (maitre[s] > valetDe(s)) return x.sortie(k);
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    // Big cards of the suits a defender led first.
    r = enOrd([&](int s) -> int {
        if (x.porteC(s, true) && ent[s] > 0 && ent[s] != prn && nb[s][jr] > 0 && der_entame != s && x.gros(s))
            return DEF_SORTIE;
        return AUCUNE;
    });
    if (r != AUCUNE) return r;
    // Masters of the suits nobody has led.
    r = enOrd([&](int s) -> int {
        if (!(x.porteE(s) && ent[s] == 0 && nb[s][jr] > 0)) return AUCUNE;
        const bool raison = (mtr2[s] <= valetDe(s) && !x.vide(prn, ATOUT)) ||
                            (mtr3[s] <= dixDe(s) && !x.vide(prn, ATOUT)) || fautposer == 1;
        for (int k = n; k >= 1; --k) {
            const int c = az[jr][k];
            if (oblig[jr] != s && c == maitre[s] && c > cavalierDe(s) && qr == 35 && raison)
                return x.sortie(k);
            if (oblig[jr] != s && c == maitre[s] && (c == cavalierDe(s) || c == valetDe(s)) && raison)
                return x.sortie(k);
            if (k > 1 && c == mtr2[s] && c > valetDe(s) && nb[s][jr] > 2 && x.carte(k - 1) >= valetDe(s))
                return x.sortie(k - 1);
            if (k > 1 && c == mtr3[s] && c > valetDe(s) && nb[s][jr] > 2 && x.carte(k - 1) >= valetDe(s))
                return x.sortie(k - 1);
        }
        return AUCUNE;
    });
    if (r != AUCUNE) return r;

    // Masters played last to the trick: a master queen, a queen or king, then the end game's.
    for (int regle = 1; regle <= 3; ++regle) {
        if (regle == 3) poub = poiprn == 0 ? 9 - nombatou : 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (!(oblig[jr] != s && avance[s] != 1 && nb[s][jr] > 0 && nb[ATOUT][jr] == 0 && def_pas_sure == 0))
                continue;
            const int k = fente(*this, maitre[s]);
            if (k == 0) continue;
            if (regle < 3) {
                if (ent[s] == 0 || ent[s] == prn) continue;
                const bool carte = regle == 1 ? maitre[s] == dameDe(s) : maitre[s] > cavalierDe(s);
                if (carte && der_entame != s && (jr == dev || (jr == dum && crt == 3 && mtr == duf)))
                    return x.sortie(k);
            } else if (!x.vide(prn, ATOUT) && 18 - pli - pj <= poub + 1 && 18 - pli - pj <= 4 &&
                       maitre[s] > cavalierDe(s)) {
                return x.sortie(k);
            }
        }
    }
    if (x.vide(prn, ATOUT)) return DEF_GENERALE;

    // The window widens: to the kings and queens, or down to the aces.
    if (qr == 33) {
        poub = 0;
        for (int s = PIQUE; s <= CARREAU; ++s)
            for (gh = 1; gh <= n; ++gh)
                if (az[jr][gh] == dameDe(s) || az[jr][gh] == roiDe(s)) poub += x.vide(prn, s) ? 2 : 1;
        const int w = poub;
        if (w > 3 && def_pas_sure != 1) {
            qr = 35;
            return DEF_NOYAU;
        }
        if (qp != 22 && (w <= 1 || (w > 3 && def_pas_sure == 1))) {
            qp = 22;
            return DEF_PASSES;
        }
        if (qp == 22 && w <= 1) {
            qr = 35;
            return DEF_NOYAU;
        }
        qr = 35;
        qp = 22;
        return DEF_GENERALE;
    }
    if (qr == 35 && qp == 32) return DEF_GENERALE;
    for (int rg = 1; rg <= 14; ++rg)
        for (int s = PIQUE; s <= CARREAU; ++s)
            for (f = 1; f <= n; ++f)
                if (az[jr][f] == 14 * s + 7 + rg) return DEF_SORTIE;
    f = 1;
    return DEF_SORTIE;
}

}  // namespace velmorin64
