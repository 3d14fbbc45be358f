// The general lead's strong-hand branches with their signalled suits and taker-void suits
// (phase G), and the general suit choice (phase H).
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

namespace {

using S = Moteur::Suite;

// The suit was first led by the engine or by a defender seated after it (duf, dum, dev).
bool ouvreur(const Moteur &m, int s)
{
    return m.ent[s] == m.dev || (m.ent[s] == m.dum && m.jr != m.dev) || (m.ent[s] == m.duf && m.jr == m.duf);
}

// The taker holds s and the queen was not in the dog, or king and queen are both played.
bool conditionDame(const Moteur &m, int s)
{
    return (!vide(m, m.prn, s) && m.dam[s] == 0) || m.maitre[s] < dameDe(s);
}

// Cards of s neither played, in the hand nor left of the dog.
int dehors(const Moteur &m, int s) { return 14 - m.tot[s] - m.nb[s][m.jr] - m.nbch[s]; }

// No guard signal, or another defender's guard whose honours are gone after three rounds.
bool tenuesLevees(const Moteur &m)
{
    if (!tenueSignalee(m)) return true;
    for (int s = 1; s <= 4; ++s)
        if (m.ten[s] != 0 && m.ten[s] != m.jr && m.maitre[s] <= valetDe(s) && m.ntour[s] > 3) return true;
    return false;
}

// The opened-suit block: the bottom of a king sequence, the master, else the lowest card (or,
// `suivante`, nothing so the loop goes on). `dameSiRien`: the queen of king-queen needs
// rienposer 0; `maitreOk`: the master may be played.
S blocOuvert(Moteur &m, int s, bool dameSiRien, bool maitreOk, bool suivante)
{
    examine(m, s);
    if (m.fam[s] == m.jr) return jusqua(m, s, valetDe(s));
    if (m.gmar[s] == m.jr) return jusqua(m, s, cavalierDe(s));
    if (m.mar[s] == m.jr && (!dameSiRien || m.rienposer == 0)) return jusqua(m, s, dameDe(s));
    if (maitreOk && tient(m, m.maitre[s])) return jusqua(m, s, m.maitre[s]);
    return suivante ? Moteur::SUITE_RIEN : basCouleur(m, s);
}

// The unopened-suit block of the strong hand: it always hands over.
S blocFerme(Moteur &m, int s)
{
    examine(m, s);
    const int n = m.nb[s][m.jr];
    if (m.fam[s] == m.jr) return jusqua(m, s, valetDe(s));
    if (m.gmar[s] == m.jr) return jusqua(m, s, cavalierDe(s));
    if (m.mar[s] == m.jr) return jusqua(m, s, dameDe(s));
    if (m.pfam[s] == m.jr) return jusqua(m, s, valetDe(s));
    if (m.pmar[s] == m.jr && n <= 5) return jusqua(m, s, cavalierDe(s));
    const int k = fenteDe(m, m.maitre[s]);
    if (k != 0) return choisit(m, sous(m, k) == m.mtr2[s] ? k - 1 : k);
    S r = Moteur::SUITE_RIEN;
    if (m.jr == m.dev && tient(m, roiDe(s)) && (r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN)
        return r;
    if (tient(m, roiDe(s)) || tient(m, dameDe(s))) return basCouleur(m, s);
    if ((r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN) return r;
    return basCouleur(m, s);
}

// ---- The general suit choice's steps; d is as mari leaves it ---------------------------------

S jusquaD(Moteur &m, int haut)
{
    m.h = haut;
    return Moteur::SUITE_PLAGE_HAUTE;
}

S basD(Moteur &m, int s)
{
    m.h = roiDe(s);
    return Moteur::SUITE_PLAGE_BASSE;
}

// The run step, items 1 to `items`.
S suiteHonneurs(Moteur &m, int s, int items)
{
    if (m.fam[s] == m.jr) return jusquaD(m, valetDe(s));
    if (m.gmar[s] == m.jr) return jusquaD(m, cavalierDe(s));
    if (items >= 3 && m.mar[s] == m.jr && m.rienposer == 0) return jusquaD(m, dameDe(s));
    if (items >= 4 && m.pfam[s] == m.jr) return jusquaD(m, valetDe(s));
    if (items >= 5 && m.pmar[s] == m.jr && m.nb[s][m.jr] <= 5 && m.rienposer == 0) return jusquaD(m, cavalierDe(s));
    return Moteur::SUITE_RIEN;
}

// The master table: the strong hand's master, the master pair, and the master of three or four
// cards none below the 6, away from dev and past the taker's first leads.
S tableMaitre(Moteur &m, int s)
{
    const int k = fenteDe(m, m.maitre[s]);
    if (k == 0) return Moteur::SUITE_RIEN;
    const bool paire = sous(m, k) == m.mtr2[s];
    if (!paire && m.mf == m.jr) return choisit(m, k);
    if (paire && m.rienposer == 0) return choisit(m, k - 1);
    const int n = m.nb[s][m.jr], six = m.d + 5;
    const bool levees = m.pli > 2 || (m.pli == 2 && m.mtrini != m.prn) || (m.pli == 2 && m.preentameur != m.prn) ||
                        (m.pli == 1 && m.mtrini != m.prn);
    if (m.jr != m.dev && m.rienposer == 0 && levees) {
        if (n == 3 && sous(m, k, 1) >= six && sous(m, k, 2) >= six) return choisit(m, k);
        if (n == 4 && sous(m, k, 1) >= six && sous(m, k, 2) >= six && sous(m, k, 3) >= six) return choisit(m, k);
    }
    return Moteur::SUITE_RIEN;
}

// The honour scan, then the closing range; nothing when the suit is given up. `modifie`: dev
// goes on past a short knight; `roiOblige`: the king is chosen whatever the length.
S scanHonneurs(Moteur &m, int s, bool modifie = false, bool roiOblige = false)
{
    const int n = m.nb[s][m.jr];
    for (int k = derniere(m); k >= 1; --k) {
        const int c = m.az[m.jr][k];
        if (c == roiDe(s)) {
            if ((n <= 3 && m.rienposer == 0) || roiOblige) return choisit(m, k);
            return basD(m, s);
        }
        if (c == dameDe(s)) {
            if (n > 3 || (m.jr == m.dev && n > 2)) return basD(m, s);
            return Moteur::SUITE_RIEN;
        }
        if (c == cavalierDe(s) && n <= 2 && !(modifie && m.jr == m.dev)) return Moteur::SUITE_RIEN;
        if (c == valetDe(s) && n <= 2) return choisit(m, k);
    }
    return choixBas(m, m.d + 5, valetDe(s));
}

// The unopened-suit honour block.
S blocHonneurs(Moteur &m, int s)
{
    m.ccnp = s;
    m.mari();
    S r = suiteHonneurs(m, s, 5);
    if (r == Moteur::SUITE_RIEN) r = tableMaitre(m, s);
    if (r == Moteur::SUITE_RIEN) r = scanHonneurs(m, s);
    return r;
}

// The second-highest card of s when it is a pip, else the lowest card from d.
S secondeCarte(Moteur &m, int s)
{
    const int k = fenteHauteCouleur(m, s);
    const int c = sous(m, k);
    if (k != 0 && c >= asDe(s) && c <= dixDe(s)) return choisit(m, k - 1);
    return basD(m, s);
}

// The master of s, played, when the group's condition holds.
S etapeMaitre(Moteur &m, int s, bool condition)
{
    if (condition && tient(m, m.maitre[s])) return jusquaD(m, m.maitre[s]);
    return Moteur::SUITE_RIEN;
}

// A trump lead: the highest when the master trump, or the second above the third, is held;
// otherwise the lowest from the 2.
S atoutChoisi(Moteur &m)
{
    m.d = 2;
    m.h = 21;
    const int k2 = fenteDe(m, m.mtr2[ATOUT]);
    if (tient(m, m.maitre[ATOUT]) || (k2 != 0 && sous(m, k2) == m.mtr3[ATOUT])) return Moteur::SUITE_PLAGE_HAUTE;
    return Moteur::SUITE_PLAGE_BASSE;
}

int videsCote(const Moteur &m)
{
    int n = 0;
    for (int s = 1; s <= 4; ++s)
        if (m.nb[s][m.jr] == 0) ++n;
    return n;
}

}  // namespace

// ---- Phase G: the strong-hand branches, signalled suits, taker-void suits ------------------

Moteur::Suite Moteur::e3Branches()
{
    auto videPrn = [&](int s) { return vide(*this, prn, s); };
    auto mfLibre = [&](int s) { return !vide(*this, mf, s); };
    const int o4 = ord[4];
    S r = SUITE_RIEN;

    // A long suit, mostly unopened, led from its middle cards.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh)) continue;
        const int n = nb[gh][jr];
        const bool petitChien = roi[gh] == 0 && n > 3 && nbich[gh] <= 2;
        const bool inconnus = ent[gh] == 0 && ro[gh] == 0 && da[gh] == 0;
        const bool qui = (nbcoupe[jr] == 0 && inconnus) || (petitChien && entdum == 1 && jr == dum) ||
                         (petitChien && entdev == 1 && jr == dev) || (inconnus && oblig[jr] != gh);
        const bool quoi = (petitChien && derdef == AUCUNE) ||
                          (roi[gh] == 0 && nbcoupe[jr] == 0 && (n == 3 || n == 4) && nbich[gh] <= 2 && couleurCote(o4) &&
                           roi[o4] == 1);
        if (!qui || !quoi) continue;
        examine(*this, gh);
        if ((r = choixBas(*this, 14 * gh + 13, valetDe(gh))) != SUITE_RIEN) return r;
    }

    // The suit leads once more with lower thresholds, once per pass through phase C.
    if (poub1 == 4 && val3 != 2) {
        val3 = 2;
        val4 = 0;
        return SUITE_PHASE_F;
    }

    // The engine's own strong hand, or a partner's.
    const bool fort = mf == jr;
    if (fort) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || gh == excuse_sur_longue) continue;
            if (ntour[gh] == 1 && nb[gh][jr] > 0 && der_entame != gh && roi[gh] == 0 && avance[gh] != 1 &&
                (ent[gh] != prn || enfume[jr] == gh))
                return blocOuvert(*this, gh, false, true, false);
        }
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || ent[gh] == prn || nb[gh][jr] <= 0) continue;
            if (ent[gh] == 0) return blocFerme(*this, gh);
            if (gh != excuse_sur_longue) return blocOuvert(*this, gh, false, true, false);
        }
    }

    // A smoked-out suit, and a suit a partner opened; `tous` drops the condition on the
    // taker's last lead.
    auto enfumee = [&](bool tous) -> S {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !(tous || der_entame != 0) || ent[gh] <= 0 || enfume[jr] != gh || !mfLibre(gh) ||
                nb[gh][jr] <= 0 || der_entame == gh || ntour[gh] != 1 || dehors(*this, gh) <= 2 || oblig[jr] == gh ||
                !conditionDame(*this, gh))
                continue;
            return blocOuvert(*this, gh, true, rienposer == 0, false);
        }
        return SUITE_RIEN;
    };
    auto partenaire = [&](bool tous) -> S {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !(tous || der_entame != 0) || ent[gh] <= 0 || ent[gh] == prn || ent[gh] == jr ||
                avance[gh] == 1 || !mfLibre(gh) || nb[gh][jr] <= 0 || der_entame == gh || ntour[gh] != 1 ||
                dehors(*this, gh) <= 2 || oblig[jr] == gh || !conditionDame(*this, gh))
                continue;
            const S x = blocOuvert(*this, gh, true, rienposer == 0 && ouvreur(*this, gh), true);
            if (x != SUITE_RIEN) return x;
        }
        return SUITE_RIEN;
    };
    if (!fort) {
        if ((r = enfumee(false)) != SUITE_RIEN) return r;
        if ((r = partenaire(false)) != SUITE_RIEN) return r;
    }

    // The taker lacks the king; a partner's queen signal; a suit a defender opened.
    auto sansRoi = [&](bool tous) -> S {
        for (j = 4; j >= 1; --j) {
            if (!(tous || der_entame != 0) || ilapasleroi != j || nb[j][jr] <= 1 || maitre[j] != roiDe(j) ||
                der_entame == j || oblig[jr] == j || ntour[j] != 1)
                continue;
            gh = j;
            d = asDe(gh);
            h = roiDe(gh);
            const S x = choixBas(*this, asDe(gh), roiDe(gh));
            if (x != SUITE_RIEN) return x;
        }
        return SUITE_RIEN;
    };
    auto dameAnnoncee = [&](bool tous) -> S {
        for (j = 4; j >= 1; --j) {
            if (!(tous || der_entame != 0) || dameannoncee[j] != 1 || nb[j][jr] <= 1 || der_entame == j ||
                oblig[jr] == j || ntour[j] != 1)
                continue;
            gh = j;
            d = asDe(gh);
            h = roiDe(gh);
            if (tient(*this, maitre[gh]) && rienposer == 0) return jusqua(*this, gh, maitre[gh]);
            S x = choixBas(*this, 14 * gh + 13, dixDe(gh));
            if (x == SUITE_RIEN) x = choixBas(*this, asDe(gh), roiDe(gh));
            if (x != SUITE_RIEN) return x;
        }
        return SUITE_RIEN;
    };
    auto ouverteDefense = [&](bool tous) -> S {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !(tous || der_entame != 0) || ent[gh] <= 0 || ent[gh] == prn || avance[gh] == 1 ||
                !mfLibre(gh) || nb[gh][jr] <= 0 || der_entame == gh || ntour[gh] != 1 || dehors(*this, gh) <= 2 ||
                oblig[jr] == gh || !conditionDame(*this, gh))
                continue;
            const bool maitreOk = (rienposer == 0 && ouvreur(*this, gh)) || (tous && !videPrn(gh) && der_entame == 0);
            return blocOuvert(*this, gh, true, maitreOk, false);
        }
        return SUITE_RIEN;
    };
    if ((r = sansRoi(false)) != SUITE_RIEN) return r;
    if ((r = dameAnnoncee(false)) != SUITE_RIEN) return r;
    if ((r = ouverteDefense(false)) != SUITE_RIEN) return r;

    // The taker-void rules, each over the suits spades first.
    const bool sansTenue = !tenueSignalee(*this), atouts = nb[ATOUT][jr] > 0;
    const bool bips = bip[dev] == 1 && bip[duf] == 1 && bip[dum] == 1;
    for (int regle = 10; regle <= 21; ++regle) {
        for (gh = 1; gh <= 4; ++gh) {
            if (!videPrn(gh)) continue;
            const bool l = mfLibre(gh);
            const int pp = pointpendu[gh];
            bool ok = false;
            int haut = roiDe(gh);
            switch (regle) {
            case 10:
                ok = pp <= 2 && ((l && ntour[gh] <= 2) || (l && nbcoupe[jr] > 1) || nbat == 20 ||
                                 (l && jr == duf && vide(*this, dum, gh) != vide(*this, dev, gh)));
                haut = valetDe(gh);
                break;
            case 11:
                ok = l && derdef == 0 && pp <= 2 && tenuesLevees(*this);
                haut = valetDe(gh);
                break;
            case 12:
                ok = ((l && ntour[gh] <= 1) || (l && nbcoupe[jr] > 1 && pp <= 2) || (nbat == 20 && pp <= 2)) &&
                     (atouts || sansTenue);
                break;
            case 13: ok = l && derdef == 0 && pp <= 2 && (atouts || sansTenue); break;
            case 14:
                ok = l && maitre[gh] <= cavalierDe(gh) && pp <= 2;
                haut = cavalierDe(gh);
                break;
            case 15:
                ok = l && mtr2[gh] <= cavalierDe(gh) && pp <= 2 && tient(*this, maitre[gh]);
                haut = cavalierDe(gh);
                break;
            case 16: {
                const int k = fenteDe(*this, maitre[gh]);
                ok = l && mtr3[gh] <= cavalierDe(gh) && pp <= 2 && k != 0 && sous(*this, k) == mtr2[gh];
                haut = cavalierDe(gh);
                break;
            }
            case 17:
                ok = l && bp == 0 && der_entame == 0 && pp <= 2;
                haut = valetDe(gh);
                break;
            case 18:
                ok = l && bp == 0 && bips && pp <= 2;
                haut = valetDe(gh);
                break;
            case 19: ok = l && bp == 0 && der_entame == 0 && pp <= 2; break;
            case 20: ok = l && atouts && bp == 0 && bips && pp <= 2; break;
            default:
                ok = l && jr == duf && pp <= 2 && (ntour[gh] <= 3 || (ntour[gh] == 4 && ent[gh] != jr)) &&
                     (atouts || (sansTenue && pli > 11));
                break;
            }
            if (!ok) continue;
            d = asDe(gh);
            h = haut;
            if ((r = choixBas(*this, asDe(gh), haut)) != SUITE_RIEN) return r;
        }
    }

    // The same signalled and opened suits whatever the taker's last lead.
    if (!fort) {
        if ((r = enfumee(true)) != SUITE_RIEN) return r;
        if ((r = partenaire(true)) != SUITE_RIEN) return r;
    }
    if ((r = sansRoi(true)) != SUITE_RIEN) return r;
    if ((r = dameAnnoncee(true)) != SUITE_RIEN) return r;

    // A partner's honour signal, the king or the queen alone fallen.
    for (j = 4; j >= 1; --j) {
        if (hon_annonce[j] == 0 || hon_annonce[j] == jr || nb[j][jr] <= 1 || der_entame == j || oblig[jr] == j ||
            ntour[j] != 1)
            continue;
        if (!(maitre[j] == dameDe(j) || (maitre[j] == roiDe(j) && mtr2[j] != dameDe(j)))) continue;
        gh = j;
        d = asDe(gh);
        h = roiDe(gh);
        if ((r = choixBas(*this, asDe(gh), roiDe(gh))) != SUITE_RIEN) return r;
    }

    return ouverteDefense(true);
}

// ---- Phase H: the general suit choice --------------------------------------------------------

Moteur::Suite Moteur::e3ChoixCouleur()
{
    auto videPrn = [&](int s) { return vide(*this, prn, s); };
    auto mfLibre = [&](int s) { return !vide(*this, mf, s); };
    auto defense = [&](int s) { return ent[s] != 0 && ent[s] != prn; };
    auto examineD = [&](int s) {
        ccnp = s;
        mari();
    };
    S r = SUITE_RIEN;

    poub = 0;
    for (int s = 1; s <= 4; ++s)
        if (ent[s] != 0 || roi[s] == 1) ++poub;

    // A suit a defender opened, led once.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || gh == excuse_sur_longue || ntour[gh] != 1 || !defense(gh) || gh == der_entame ||
            !mfLibre(gh) || videPrn(gh) || avance[gh] == 1 || oblig[jr] == gh)
            continue;
        const int n = nb[gh][jr];
        if (!((n >= 1 && n <= 3) || (n > 0 && poub == 4))) continue;
        bool suit = false;
        for (const int p : {duf, dum, dev})
            if (p != jr && !vide(*this, p, gh) && !vide(*this, p, ATOUT)) suit = true;
        if (!suit) continue;
        examineD(gh);
        if ((r = suiteHonneurs(*this, gh, 3)) != SUITE_RIEN) return r;
        if ((r = etapeMaitre(*this, gh, rienposer == 0)) != SUITE_RIEN) return r;
        return basD(*this, gh);
    }

    // Unopened suits, the dog holding at most one card of them, then at most two.
    for (int chien = 1; chien <= 2; ++chien) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || ent[gh] != 0 || nb[gh][jr] <= 0 || roi[gh] != 0 || nbich[gh] > chien ||
                oblig[jr] == gh)
                continue;
            if ((r = blocHonneurs(*this, gh)) != SUITE_RIEN) return r;
            poub2 = 1;
        }
    }

    // The Excuse, from duf or dum without the Petit.
    if ((jr == duf || jr == dum) && az[jr][1] == EXCUSE && az[jr][2] != PETIT) return choisit(*this, 1);

    // A suit the taker is void in, up to the jack when the taker's last suit may ruff.
    for (gh = 1; gh <= 4; ++gh) {
        if (!videPrn(gh) || !mfLibre(gh) || pointpendu[gh] > 2) continue;
        d = asDe(gh);
        h = roiDe(gh);
        if (nb[ATOUT][jr] == 0 && couleurCote(der_entame) && nb[der_entame][jr] == 0 && 14 - tot[der_entame] > 0)
            h = valetDe(gh);
        if ((r = choixBas(*this, d, h)) != SUITE_RIEN) return r;
    }

    // Any unopened suit whose king was not in the dog, then its lowest card.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || ent[gh] != 0 || nb[gh][jr] <= 0 || roi[gh] != 0) continue;
        if ((r = blocHonneurs(*this, gh)) != SUITE_RIEN) return r;
        poub2 = 1;
    }
    for (gh = 1; gh <= 4; ++gh) {
        if (ent[gh] != 0 || nb[gh][jr] <= 0 || roi[gh] != 0) continue;
        d = asDe(gh);
        h = roiDe(gh);
        if ((r = choixBas(*this, d, h)) != SUITE_RIEN) return r;
    }

    // A suit a defender opened, led once: whatever the taker holds.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || !defense(gh) || gh == der_entame || !mfLibre(gh) || videPrn(gh) || nb[gh][jr] <= 0 ||
            ntour[gh] != 1 || oblig[jr] == gh)
            continue;
        examineD(gh);
        if (fam[gh] == jr) return jusquaD(*this, valetDe(gh));
        if (gmar[gh] == jr) return jusquaD(*this, cavalierDe(gh));
        if (mar[gh] == jr && (rienposer == 0 || avance[gh] == 1))
            return jusquaD(*this, avance[gh] == 0 ? dameDe(gh) : roiDe(gh));
        if ((r = etapeMaitre(*this, gh, rienposer == 0 || avance[gh] == 1)) != SUITE_RIEN) return r;
        return secondeCarte(*this, gh);
    }

    // A suit a defender opened, led twice, or any when the engine is void in two suits. The
    // taker's last suit before his first lead is no suit: its count is taken as 0.
    poub2 = videsCote(*this);
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || !defense(gh) || !mfLibre(gh) || nb[gh][jr] <= 0 || gh == der_entame || videPrn(gh))
            continue;
        if (!(ntour[gh] == 2 || (poub2 == 2 && couleurCote(der_entame) && nb[der_entame][jr] > 0))) continue;
        examineD(gh);
        if ((r = suiteHonneurs(*this, gh, 3)) != SUITE_RIEN) return r;
        if ((r = etapeMaitre(*this, gh, rienposer == 0 && (ouvreur(*this, gh) || avance[gh] == 1))) != SUITE_RIEN)
            return r;
        return basD(*this, gh);
    }

    // A suit the taker opened or nobody opened; then with the taker's last suit while the
    // Petit is in play.
    for (int forme = 0; forme < 2; ++forme) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || nb[gh][jr] <= 0 || !(ent[gh] == prn || ent[gh] == 0)) continue;
            if (gh == der_entame && !(forme == 1 && bp == 0)) continue;
            if (!mfLibre(gh)) {
                poub2 = 1;
                continue;
            }
            examineD(gh);
            if ((r = suiteHonneurs(*this, gh, 3)) != SUITE_RIEN) return r;
            if ((r = etapeMaitre(*this, gh, rienposer == 0)) != SUITE_RIEN) return r;
            if (ent[gh] != 0) return secondeCarte(*this, gh);
            if ((r = scanHonneurs(*this, gh, true)) != SUITE_RIEN) return r;
            poub2 = 1;
        }
    }

    // A suit a defender opened, with cards still out.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || !defense(gh) || avance[gh] == 1 || !mfLibre(gh) || nb[gh][jr] <= 0 ||
            gh == der_entame || pointpendu[gh] > 2 || dehors(*this, gh) <= 2 || oblig[jr] == gh ||
            !conditionDame(*this, gh))
            continue;
        examineD(gh);
        if ((r = suiteHonneurs(*this, gh, 3)) != SUITE_RIEN) return r;
        if ((r = etapeMaitre(*this, gh, rienposer == 0 && ouvreur(*this, gh))) != SUITE_RIEN) return r;
        return basD(*this, gh);
    }

    // The only side suit, beside trumps: never its master.
    poub2 = videsCote(*this);
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || videPrn(gh) || nb[gh][jr] <= 0 || poub2 != 3 || fer[jr] <= 0 || nb[ATOUT][jr] <= 0)
            continue;
        const int k = fenteHauteCouleur(*this, gh);
        const int c = carte(*this, k);
        if (c == maitre[gh]) continue;
        if (nb[gh][jr] >= 2 && c != mtr2[gh]) return choisit(*this, k);
        if (nb[gh][jr] == 1) return choisit(*this, k);
    }

    // A trump lead from a short holding, or by the strong hand with one side suit.
    const int t = nb[ATOUT][jr], dehorsAtouts = 21 - nbat - t;
    if ((mf != jr && bp == 1 && t > 0 && fer[jr] == 0 && tc[1] == EXCUSE &&
         ((t == 1 && dehorsAtouts > 4) || (t == 2 && dehorsAtouts > 6))) ||
        (mf == jr && bp == 1 && poub2 == 3 && t > 0))
        return atoutChoisi(*this);

    // A single trump beside a side suit the taker is void in.
    if (mf != jr && tc[1] == EXCUSE && t == 1 && !tientPetit(*this) && 20 - nbat > 4) {
        for (int s = 1; s <= 4; ++s)
            if (nb[s][jr] + 1 == 18 - pli && videPrn(s)) return atoutChoisi(*this);
    }

    // A suit the taker is void in.
    const bool bips = bip[dum] == 1 && bip[duf] == 1 && bip[dev] == 1;
    for (gh = 1; gh <= 4; ++gh) {
        if (!videPrn(gh) || !(pointpendu[gh] <= 2 || (bp == 0 && bips))) continue;
        d = asDe(gh);
        h = roiDe(gh);
        if ((r = choixBas(*this, d, h)) != SUITE_RIEN) return r;
    }

    // A suit the taker opened, nobody opened, or the taker must still hold.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || nb[gh][jr] <= 0 || !(ent[gh] == prn || ent[gh] == 0 || gh == oblig[jr])) continue;
        if (!mfLibre(gh)) {
            poub2 = 1;
            continue;
        }
        examineD(gh);
        const bool ob = gh == oblig[jr];
        if (fam[gh] == jr) return jusquaD(*this, ob ? roiDe(gh) : valetDe(gh));
        if (gmar[gh] == jr) return jusquaD(*this, ob ? roiDe(gh) : cavalierDe(gh));
        if (mar[gh] == jr) return jusquaD(*this, ob ? roiDe(gh) : dameDe(gh));
        if ((r = etapeMaitre(*this, gh, true)) != SUITE_RIEN) return r;
        if (ent[gh] != 0) return secondeCarte(*this, gh);
        if ((r = scanHonneurs(*this, gh, true, ob)) != SUITE_RIEN) return r;
        poub2 = 1;
    }

    // The suit of the taker's last lead.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || gh != der_entame || nb[gh][jr] <= 0 || !mfLibre(gh)) continue;
        examineD(gh);
        if (fam[gh] == jr) return jusquaD(*this, valetDe(gh));
        if (gmar[gh] == jr) return jusquaD(*this, cavalierDe(gh));
        if (mar[gh] == jr) return jusquaD(*this, dameDe(gh));
        if ((r = etapeMaitre(*this, gh, true)) != SUITE_RIEN) return r;
        return secondeCarte(*this, gh);
    }
    return SUITE_RIEN;
}

}  // namespace velmorin64
