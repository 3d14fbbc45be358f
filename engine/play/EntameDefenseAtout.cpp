// The general lead's middle phases: the strong hand's rules and the suit returns (phase C), the
// leads into dev's ruff with the Petit gate (phase D), the leads for a partner's over-ruff and
// the trump-lead decision (phase E).
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

namespace {

// The last lead of a defender seat, 99 for a seat that is no defender.
int derniereDe(const Etat &e, int siege)
{
    if (siege == e.duf) return e.derduf;
    if (siege == e.dum) return e.derdum;
    if (siege == e.dev) return e.derdev;
    return AUCUNE;
}

}  // namespace

// ---- Phase C -------------------------------------------------------------------------------

Moteur::Suite Moteur::e3MainForte()
{
    auto choisit = [&](int k) {
        f = k;
        return k != 0;
    };

    // No strong hand: back to the suit of the partner who did not ruff the taker's suit.
    const int t = der_entame;
    if (mf == 0 && couleurCote(t) && ntour[t] > 1) {
        struct Membre { int moi, q, r; };
        const Membre membres[6] = {{duf, dum, dev}, {duf, dev, dum}, {dum, duf, dev},
                                   {dum, dev, duf}, {dev, dum, duf}, {dev, duf, dum}};
        for (const Membre &m : membres) {
            if (jr != m.moi || m.q < 0 || m.q >= NS || m.r < 0 || m.r >= NS) continue;
            if (acoupe[jr][t] <= 0 || acoupe[m.q][t] <= 0 || acoupe[m.r][t] != 0) continue;
            const int u = derniereDe(*this, m.r);
            if (!couleurCote(u) || !vide(*this, prn, u) || vide(*this, m.r, u)) continue;
            if (choisit(fenteBasse(*this, asDe(u), valetDe(u)))) return SUITE_FENTE;
        }
    }

    // Forcing leads in the taker's voids once the defence has led trumps twice.
    if (ntour[ATOUT] - prn_ajoue[ATOUT] > 1 && dernier_ajouer[ATOUT] != prn) {
        const int p1 = jr == duf ? dum : duf, p2 = jr == dev ? dum : dev;
        for (int s = 1; s <= 4; ++s) {
            if (!vide(*this, prn, s)) continue;
            if ((vide(*this, p1, s) && vide(*this, p2, s)) || maitre[s] <= cavalierDe(s))
                if (choisit(fenteHaute(*this, asDe(s), valetDe(s)))) return SUITE_FENTE;
            const int km = fenteDe(*this, maitre[s]);
            if (km == 0) continue;
            if (nb[s][jr] >= 2 && mtr2[s] <= cavalierDe(s) && choisit(fenteHaute(*this, asDe(s), valetDe(s))))
                return SUITE_FENTE;
            if (km > 1 && az[jr][km - 1] == mtr2[s] && nb[s][jr] >= 3 &&
                choisit(fenteHaute(*this, asDe(s), valetDe(s))))
                return SUITE_FENTE;
        }
    }

    // A strong hand without trumps that has seen the taker ruff nothing is no strong hand.
    if (mf == jr && nb[ATOUT][jr] == 0 && nbcoupe[jr] == 0) mf = 0;

    if (mf != 0 && mf != jr) {
        // A trumpless engine answers the strong partner's trump lead with a small card.
        const bool signal = (mf == dev && entdev > 0 && derdev == 0 && impair == 1 && jr_impair == dev) ||
                            (mf == dum && entdum > 0 && derdum == 0) || (mf == duf && entduf > 0 && derduf == 0);
        if (nb[ATOUT][jr] == 0 && signal) {
            for (int seuil = 17; seuil <= 19; ++seuil) {
                for (int passe = 1; passe <= 3; ++passe) {
                    for (j = 4; j >= 1; --j) {
                        const int s = ord[j];
                        if (!couleurCote(s) || nb[s][jr] <= 0 || s == der_entame || !vide(*this, prn, s)) continue;
                        const int k = fenteBasse(*this, asDe(s), roiDe(s));
                        if (k == 0 || az[jr][k] > 14 * s + seuil) continue;
                        if (passe == 1 && (ent[s] != mf || vide(*this, mf, s) || derdev < 0 || derdev >= NS ||
                                           ntour[derdev] > 4))
                            continue;
                        if (passe == 2 && vide(*this, mf, s)) continue;
                        d = asDe(s);
                        h = roiDe(s);
                        return SUITE_PLAGE_BASSE;
                    }
                }
            }
        }

        // dev, strong, has led trumps last: straight to the suit leads.
        if (mf == dev && entdev == 1 && derdev == 0) return SUITE_PHASE_F;

        // The strong partner's suit, or the trump-lead decision after the taker's Petit ruff.
        const bool sansTenue = !tenueSignalee(*this);
        const int forts[3] = {dev, dum, duf};
        for (const int p : forts) {
            const int u = derniereDe(*this, p);
            if (mf != p || !couleurCote(u) || nbc[jr] <= 0) continue;
            const bool siegeOk = p == dev ? jr == dum : p == dum ? jr == dev : true;
            if (petit_sur_premiere_coupe == 1 && (ntour[ATOUT] == 0 || (ntour[ATOUT] == 1 && dernier_ajouer[ATOUT] == duf)) &&
                siegeOk)
                return SUITE_DECISION_ATOUT;
            const int limite = (p == duf ? 3 : 2) + (ent[u] == p ? 1 : 0);
            if (nb[u][jr] <= 0 || u == der_entame || vide(*this, p, u) || ntour[u] > limite) continue;
            if (!(vide(*this, prn, u) && maitre[u] >= dameDe(u))) {
                ccnp = u;
                mari();
                // The lowest honour of the sequence at its head.
                const int bas = fam[u] == jr ? valetDe(u) : gmar[u] == jr ? cavalierDe(u) : mar[u] == jr ? dameDe(u) : 0;
                if (bas != 0) {
                    h = bas;
                    return SUITE_PLAGE_HAUTE;
                }
                if (tient(*this, maitre[u]) && !vide(*this, prn, u) &&
                    (maitre[u] < dameDe(u) || nb[ATOUT][jr] > 0 || sansTenue)) {
                    d = asDe(u);
                    h = maitre[u];
                    return SUITE_PLAGE_HAUTE;
                }
            }
            const int k = fenteHauteCouleur(*this, u);
            if (k != 0 && (az[jr][k] < dameDe(u) || nb[ATOUT][jr] > 0 || sansTenue)) {
                d = asDe(u);
                h = roiDe(u);
                return SUITE_PLAGE_BASSE;
            }
        }

        // The third master trump under the second, for a strong partner who holds the Petit.
        for (int k = derniere(*this); k >= 1; --k) {
            if (az[jr][k] != mtr2[ATOUT]) continue;
            if (mf != petit_anno || bip[mf] != 0 || nb[ATOUT][jr] < 3) continue;
            int c = ntour[ATOUT];
            for (int s = 1; s <= 4; ++s) c += acoupe[petit_anno][s];
            if (!((nbi[ATOUT][jr] <= 7 && c <= 1) || (nbi[ATOUT][jr] <= 5 && c <= 2))) continue;
            if (az[jr][k - 1] == mtr3[ATOUT] && (jr == dev || tc[1] == EXCUSE || az[jr][1] == EXCUSE)) {
                f = k - 1;
                return SUITE_FENTE;
            }
        }
    }

    // Both partners out of trumps: a suit that every other seat is void in.
    if (nbce[jr] == 2) {
        const int p1 = jr == duf ? dum : duf, p2 = jr == dev ? dum : dev;
        for (int s = 1; s <= 4; ++s)
            if (vide(*this, prn, s) && vide(*this, p1, s) && vide(*this, p2, s) &&
                choisit(fenteHaute(*this, asDe(s), valetDe(s))))
                return SUITE_FENTE;
    }
    return SUITE_RIEN;
}

// ---- Phase D -------------------------------------------------------------------------------

Moteur::Suite Moteur::e3CoupeDev()
{
    if (jr == duf || jr == dum) {
        const int autre = jr == dum ? duf : dum;
        const int bd = borne(*this, dev);
        const bool audessus = jr == dum ? bd > borne(*this, prn) && bd > borne(*this, duf) && bd > borne(*this, dum)
                                        : bd > borne(*this, prn);
        for (int s = 1; s <= 4 && audessus; ++s) {
            if (vide(*this, mf, s) || !vide(*this, dev, s) || !vide(*this, prn, s)) continue;
            f = fenteHaute(*this, cavalierDe(s), roiDe(s));
            if (f != 0) return SUITE_FENTE;
            if (maitre[s] == roiDe(s) && !vide(*this, autre, s)) {
                f = fenteHauteCouleur(*this, s);
                if (f != 0) return SUITE_FENTE;
            }
        }
    }

    // The Petit gate: a Petit that cannot be kept goes before the over-ruff leads.
    test_def_petit();
    if (jr == duf) return SUITE_DECISION_ATOUT;
    if (crt == 0 && (!tientPetit(*this) || petit_defendable == 1)) return SUITE_SURCOUPES;
    return SUITE_DECISION_ATOUT;
}

// ---- Phase E: the over-ruff leads ------------------------------------------------------------

Moteur::Suite Moteur::e3Surcoupes()
{
    const bool atoutOuForce = nb[ATOUT][jr] > 0 || mf != 0;
    auto ouvert = [&](int siege, int s) { return !vide(*this, siege, s); };
    for (gh = 1; gh <= 4; ++gh) {
        const int s = gh;
        const int as = asDe(s), va = valetDe(s), ca = cavalierDe(s), rk = roiDe(s);
        auto prend = [&](int k) {
            f = k;
            return k != 0;
        };
        // The three orders of choice; true once a slot is chosen.
        auto ordreA = [&](bool Q, int X) {
            if (Q && prend(fenteBasse(*this, ca, rk))) return true;
            if (prend(fenteDe(*this, va))) return true;
            if (prend(fenteBasse(*this, as, va))) return true;
            return X >= 0 && X < NS && dernier_ajouer[s] == X && deuxdoub[X][s] >= ca && ntour[s] > 1 &&
                   ntour[s] <= 3 && prend(fenteBasse(*this, as, rk));
        };
        auto ordreB = [&]() {
            return prend(fenteDe(*this, va)) || prend(fenteBasse(*this, as, va)) ||
                   (mf == jr && prend(fenteBasse(*this, ca, rk)));
        };
        auto ordreC = [&]() {
            return prend(fenteBasse(*this, ca, rk)) || prend(fenteDe(*this, va)) || prend(fenteBasse(*this, as, va));
        };
        auto pose = [&]() {
            d = as;
            h = rk;
        };
        const int b2 = mtr2[ATOUT];

        // Block 1: dev leads into the strong partner's suit.
        if (jr == dev) {
            const bool a = surc[s] == duf && borne(*this, duf) >= b2 && mf == duf && petit_anno != duf &&
                           ouvert(dum, s) && dernier_ajouer[s] == duf;
            const bool b = vide(*this, duf, s) && borne(*this, duf) >= b2 && mf == duf && petit_anno != duf &&
                           ouvert(dum, s) && dernier_ajouer[s] == duf;
            const bool c = vide(*this, dum, s) && borne(*this, dum) >= b2 && mf == dum && petit_anno != dum &&
                           ouvert(duf, s) && dernier_ajouer[s] == dum;
            const bool honneurs = (maitre[s] == rk && ro[s] != jr) ||
                                  (mtr2[s] == dameDe(s) && (da[s] != jr || ro[s] != jr));
            if ((a || b || c) && honneurs && atoutOuForce) {
                pose();
                const bool Q = (borne(*this, duf) > borne(*this, prn) && ouvert(dum, s)) ||
                               (borne(*this, dum) > borne(*this, prn) && ouvert(duf, s)) || mf == jr;
                if (ordreA(Q, duf)) return SUITE_FENTE;
            }
        }
        // Block 2: duf over-ruffs the taker.
        {
            const bool a = jr == dev && surc[s] == duf && borne(*this, duf) >= b2 && ouvert(mf, s) && ouvert(dum, s);
            const bool b = jr == dev && vide(*this, duf, s) && vide(*this, prn, s) && borne(*this, duf) >= b2 &&
                           ouvert(mf, s) && ouvert(dum, s);
            const bool c = jr == dum && vide(*this, duf, s) && vide(*this, prn, s) && borne(*this, duf) >= b2 &&
                           ouvert(mf, s) && ouvert(dev, s);
            if ((a || b || c) && atoutOuForce) {
                pose();
                if (ordreA(borne(*this, duf) > borne(*this, prn) || mf == jr, duf)) return SUITE_FENTE;
            }
        }
        // Block 3: duf marked to over-ruff, never under-trumped, below the engine's trumps.
        if (jr == dev && surc[s] == duf && duf >= 0 && duf < NS && apissedu[duf] == 0 &&
            borne(*this, jr) > borne(*this, duf) && ouvert(mf, s) && ouvert(dum, s) && atoutOuForce) {
            pose();
            if (ordreB()) return SUITE_FENTE;
        }
        // Block 4: the same as block 2 for dum.
        {
            const bool a = jr == dev && surc[s] == dum && borne(*this, dum) >= b2 && ouvert(mf, s) && ouvert(duf, s);
            const bool b = jr == dev && vide(*this, dum, s) && vide(*this, prn, s) && borne(*this, dum) >= b2 &&
                           ouvert(mf, s) && ouvert(duf, s);
            if ((a || b) && atoutOuForce) {
                pose();
                if (ordreA(borne(*this, dum) > borne(*this, prn) || mf == jr, dum)) return SUITE_FENTE;
            }
        }
        // Block 5: the same as block 3 for dum.
        if (jr == dev && surc[s] == dum && dum >= 0 && dum < NS && apissedu[dum] == 0 &&
            borne(*this, jr) > borne(*this, dum) && ouvert(mf, s) && ouvert(duf, s) && atoutOuForce) {
            pose();
            if (ordreB()) return SUITE_FENTE;
        }
        // Blocks 6 to 10: the strong defender leads its honours into the partner's over-ruff.
        if (mf == jr) {
            const bool blocs = ((jr == dev || jr == dum) && surc[s] == duf && !vide(*this, duf, ATOUT)) ||
                               (jr == dev && surc[s] == dum && !vide(*this, dum, ATOUT)) ||
                               (jr == dev && surc[s] == duf && nb[ATOUT][jr] > 1) ||
                               (jr == dev && surc[s] == dum && nb[ATOUT][jr] > 1) ||
                               (jr == dum && surc[s] == duf && nb[ATOUT][jr] > 1);
            if (blocs) {
                pose();
                if (ordreC()) return SUITE_FENTE;
            }
        }
    }
    return SUITE_RIEN;
}

// ---- Phase E: the trump-lead decision --------------------------------------------------------

Moteur::Suite Moteur::e3DecisionAtout()
{
    pas2pour1();
    const bool bout = tientExcuse(*this) || az[jr][1] == PETIT || tient(*this, VINGT_ET_UN);
    if (nombou > 1 || (nombou == 1 && bout) || nbichien > 2) pas2p1 = 1;

    // The gate: the Petit gone, the taker void somewhere and leading no trumps himself.
    const int s = derdef;
    const bool suite = s >= 0 && s < NS;  // 99 before the defence's first lead: no suit
    if (crt != 0 || bp != 1 || nbc[jr] <= 0 || vide(*this, prn, ATOUT) || pas2p1 != 0 || poiprn != 0 || pli > 11 ||
        atout_joue != 0 || derdef == 0 || enfume[jr] != 0)
        return SUITE_RIEN;
    if (!((suite && vide(*this, prn, s)) || (jr == dev && derdef == derdev) || (jr == dum && derdef == derdum)))
        return SUITE_RIEN;

    // The strong defender with many trumps and a partner who can follow them passes the vetoes.
    bool direct = false;
    if (mf == jr) {
        const int b3 = mtr3[ATOUT];
        const int joues = nbi[ATOUT][jr] - nb[ATOUT][jr];
        const bool huit = nbi[ATOUT][jr] >= 8 && dernier_ajouer[ATOUT] != jr;
        const bool sept = nbi[ATOUT][jr] >= 7 && joues <= nombatou;
        direct = (jr == dev && huit && borne(*this, dum) >= b3) || (jr == dev && huit && borne(*this, duf) >= b3) ||
                 (jr == dum && huit && borne(*this, duf) >= b3) || (jr == dev && sept && borne(*this, dum) >= b3) ||
                 (jr == dev && sept && borne(*this, duf) >= b3) || (jr == dum && sept && borne(*this, duf) >= b3);
        if (!direct) {
            for (f = 1; f <= 4; ++f) {
                if (!vide(*this, prn, f) || nb[f][jr] != 0) continue;
                if (nbc[jr] == 1) return SUITE_RIEN;
                if (nbc[jr] == 2) {
                    for (i = 1; i <= 4; ++i)
                        if (i != f && vide(*this, prn, i) && (nb[i][jr] == 0 || (duf >= 0 && duf < NS && nb[i][duf] == 0)))
                            return SUITE_RIEN;
                    if (nbi[f][jr] > 4) return SUITE_RIEN;
                }
            }
        }
    }

    // The vetoes: a partner void in the defence's suit, a suit led long enough, or a suit the
    // three defenders are void in that still holds cards or an honour.
    if (!direct) {
        if (!suite) return SUITE_RIEN;
        const int longueur = ntour[s] + nb[s][jr] + nbch[s];
        if (vide(*this, duf, s) || (jr == dev && vide(*this, dum, s)) || (jr == dev && longueur > 6 && ent[s] == dum) ||
            (jr == dum && longueur > 6 && ent[s] == dum) || (jr == dum && longueur > 6 && ent[s] == dev))
            return SUITE_RIEN;
        for (f = 1; f <= 4; ++f)
            if (vide(*this, dev, f) && vide(*this, dum, f) && vide(*this, duf, f) &&
                (14 - tot[f] > 1 || (14 - tot[f] > 0 && maitre[f] > valetDe(f))))
                return SUITE_RIEN;
    }

    // The trump: a small even one, for a partner who can hold a high trump.
    const bool cas1 = jr != duf && ((borne(*this, duf) > 14 && duf >= 0 && duf < NS && apissedu[duf] == 0) ||
                                    (borne(*this, duf) > 18 && duf >= 0 && duf < NS && apissedu[duf] != 0));
    const bool cas2 = jr == dev && borne(*this, dum) > 14;
    const bool cas[2] = {cas1, cas2};
    for (const bool tente : cas) {
        if (!tente) continue;
        for (int scan = 1; scan <= 3; ++scan) {
            if (scan == 1 && xcu != 1) continue;
            if (scan == 3 && mf != jr) continue;
            const int haut = scan == 2 ? 10 : 14;
            for (f = 1; f <= derniere(*this); ++f) {
                const int c = az[jr][f];
                if (c >= 2 && c <= haut && mod(c) == 0) return SUITE_FENTE;
            }
        }
    }
    return SUITE_RIEN;
}

}  // namespace velmorin64
