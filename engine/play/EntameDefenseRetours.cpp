// The general lead's suit leads (phase F), second half: returns to opened suits, the Excuse
// leads, long unopened suits, and the openings weighed by the dog. Their rules share the
// side-suit counts and four rule sets on a suit (sequences, top cards, master cards, guards).
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

namespace {

using S = Moteur::Suite;

// The side-suit counts: opened suits (poub), never-led suits the dog held two or more of
// (poub1), and whether a suit whose king lay in the dog was opened by a defender (poub2).
// `devOuvre` is dev's variant: poub1 stays 0 and poub2 needs exactly one king in the dog.
void comptes(Moteur &m, bool devOuvre = false)
{
    m.poub = m.poub1 = m.poub2 = 0;
    int rois = 0;
    for (int s = 1; s <= 4; ++s) {
        if (m.ent[s] != 0) ++m.poub;
        if (!devOuvre && m.ent[s] == 0 && m.nbich[s] > 1) ++m.poub1;
        if (m.roi[s] != 0 && m.ent[s] != 0 && m.ent[s] != m.prn) m.poub2 = 1;
        rois += m.roi[s];
    }
    if (devOuvre && rois != 1) m.poub2 = 0;
}

inline int rois(const Etat &e) { return e.roi[1] + e.roi[2] + e.roi[3] + e.roi[4]; }

enum Sequences { SEQ_TOUTES, SEQ_DUF, SEQ_COURTE };

// The lowest card of the honour sequence heading suit s, as mari found it.
S regleSequences(Moteur &m, int s, Sequences v)
{
    const int n = m.nb[s][m.jr];
    if (m.fam[s] == m.jr) return jusqua(m, s, valetDe(s));
    if (m.gmar[s] == m.jr) return jusqua(m, s, cavalierDe(s));
    if (m.mar[s] == m.jr && m.rienposer == 0) return jusqua(m, s, dameDe(s));
    if (m.pfam[s] == m.jr) return jusqua(m, s, valetDe(s));
    if (m.pmar[s] == m.jr && m.rienposer == 0 && (v != SEQ_DUF || m.jr == m.duf) && (v == SEQ_TOUTES || n <= 5))
        return jusqua(m, s, cavalierDe(s));
    return Moteur::SUITE_RIEN;
}

// The king of king-queen, else the master; `prudent`: king-queen without the knight and the
// master only while rienposer is 0.
S regleSommets(Moteur &m, int s, bool prudent)
{
    if (m.fam[s] == m.jr || m.gmar[s] == m.jr || (m.mar[s] == m.jr && (!prudent || m.rienposer == 0)))
        return jusqua(m, s, roiDe(s));
    if (tient(m, m.maitre[s]) && (!prudent || m.rienposer == 0)) return jusqua(m, s, m.maitre[s]);
    return Moteur::SUITE_RIEN;
}

// The members of the master-card rules.
enum Maitre {
    MT_FORTE,          // the strong hand's master
    MT_FORTE_PRUDENT,  // the same, rienposer 0
    MT_COURTE,         // at most three cards, rienposer 0
    MT_COURTE_LIBRE,   // at most three cards
    MT_COURTE_PAS_DEV, // at most three cards, rienposer 0, not dev
    MT_COURTE_DEF,     // at most three cards, rienposer 0, the defence has led
    MT_PAIRE,          // master and second card: the second
    MT_TROIS,          // master with three
    MT_QUATRE,         // master with four
    MT_SANS,           // garde sans, trumps held and dealt
    MT_SANS_CHIEN,     // garde sans or contre
    MT_COMPTE_ATOUTS,  // the engine holds as many trumps as the rest out
};

S regleMaitres(Moteur &m, int s, std::initializer_list<Maitre> membres)
{
    const int k = fenteDe(m, m.maitre[s]);
    if (k == 0) return Moteur::SUITE_RIEN;
    const int n = m.nb[s][m.jr], atouts = m.nb[ATOUT][m.jr];
    const bool paire = sous(m, k) == m.mtr2[s];
    const bool rien = m.rienposer == 0;
    const bool levees = m.pli > 2 || (m.pli == 2 && (m.mtrini != m.prn || m.preentameur != m.prn)) ||
                        (m.pli == 1 && m.mtrini != m.prn);
    const int six = 14 * s + 13;
    auto hautes = [&](int c) {
        for (int x = 1; x <= c; ++x)
            if (sous(m, k, x) < six) return false;
        return true;
    };
    for (const Maitre t : membres) {
        bool ok = false;
        int fente = k;
        switch (t) {
        case MT_FORTE: ok = !paire && m.mf == m.jr; break;
        case MT_FORTE_PRUDENT: ok = !paire && m.mf == m.jr && rien; break;
        case MT_COURTE: ok = n <= 3 && rien; break;
        case MT_COURTE_LIBRE: ok = n <= 3; break;
        case MT_COURTE_PAS_DEV: ok = n <= 3 && rien && m.jr != m.dev; break;
        case MT_COURTE_DEF: ok = n <= 3 && rien && m.derdef != AUCUNE; break;
        case MT_PAIRE:
            ok = paire && rien;
            fente = k - 1;
            break;
        case MT_TROIS: ok = n == 3 && hautes(2) && m.jr != m.dev && levees && rien; break;
        case MT_QUATRE: ok = n == 4 && hautes(3) && m.jr != m.dev && levees && rien; break;
        case MT_SANS: ok = m.cp > GARDE && atouts > 1 && m.nbi[ATOUT][m.jr] > 2 && rien; break;
        case MT_SANS_CHIEN: ok = m.cp > GARDE; break;
        case MT_COMPTE_ATOUTS: ok = 13 + m.nombatou - m.nbat - atouts <= atouts && atouts >= 2 && rien; break;
        }
        if (ok) return choisit(m, fente);
    }
    return Moteur::SUITE_RIEN;
}

const std::initializer_list<Maitre> VARIANTE_A = {MT_FORTE, MT_COURTE, MT_PAIRE, MT_QUATRE};

enum Gardes { GARDE_G, GARDE_H, GARDE_M, GARDE_M_DAME };

// Guard rules: a small card under the king or the queen. The slot counter fi is left at 0 when
// nothing is chosen, which the last opening rule reads.
S regleGardes(Moteur &m, int s, Gardes v)
{
    const int n = m.nb[s][m.jr];
    const bool roiT = tient(m, roiDe(s)), dameT = tient(m, dameDe(s)), dev = m.jr == m.dev;
    const bool petite = fenteBasse(m, asDe(s), 14 * s + 12) != 0;
    S r = Moteur::SUITE_RIEN;
    switch (v) {
    case GARDE_G:
        if (dameT || (roiT && !dev)) {
            if (petite) return basCouleur(m, s);
            if (!dev && (r = choixHaut(m, asDe(s), dixDe(s))) != Moteur::SUITE_RIEN) return r;
        }
        if (dev && roiT) return basCouleur(m, s);
        break;
    case GARDE_H:
        if (dev && roiT && (r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN) return r;
        if ((roiT && !dev) || (dameT && n != 2)) {
            if (petite) return basCouleur(m, s);
            if (!dev && (r = choixHaut(m, asDe(s), dixDe(s))) != Moteur::SUITE_RIEN) return r;
        }
        if (m.mf == m.jr && s == m.ord[4] && n >= 2) {
            const int second = carte(m, fenteHauteCouleur(m, s) - 1);
            if (second >= asDe(s) && second <= cavalierDe(s) &&
                (r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN)
                return r;
        }
        if (roiT || (dameT && n != 2)) return basCouleur(m, s);
        break;
    case GARDE_M:
    case GARDE_M_DAME:
        if (dev && roiT && (r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN) return r;
        if (roiT || (dameT && (v == GARDE_M_DAME || n != 2))) return basCouleur(m, s);
        if ((r = choixBas(m, 14 * s + 13, valetDe(s))) != Moteur::SUITE_RIEN) return r;
        break;
    }
    m.fi = 0;
    return Moteur::SUITE_RIEN;
}

}  // namespace

// ---- Returns to opened suits, the Excuse leads, long unopened suits ------------------------

Moteur::Suite Moteur::e3Retours()
{
    auto videPrn = [&](int s) { return vide(*this, prn, s); };
    auto mfLibre = [&](int s) { return !vide(*this, mf, s); };
    S r = SUITE_RIEN;

    // Back to the defence's opening suit, three suits open and no ruff yet.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        comptes(*this);
        if (!couleurCote(gh) || poub <= 2 || nbcoupe[jr] != 0 || avance[gh] == 1 || oblig[jr] == gh ||
            gh != prem_demand || gh == excuse_sur_longue || nb[gh][jr] <= 2)
            continue;
        if (!(touteUneFois(*this) || (ent[ATOUT] == prn && der_entame == 0 && ntour[gh] <= 1))) continue;
        examine(*this, gh);
        if ((r = regleSequences(*this, gh, SEQ_TOUTES)) != SUITE_RIEN) return r;
        if ((r = regleMaitres(*this, gh, VARIANTE_A)) != SUITE_RIEN) return r;
        return basCouleur(*this, gh);
    }

    // Back to a defender's suit whose king has fallen.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        comptes(*this);
        if (!couleurCote(gh) || poub <= 2 || nbcoupe[jr] != 0 || avance[gh] == 1 || oblig[jr] == gh ||
            gh == excuse_sur_longue || ent[gh] == 0 || ent[gh] == prn || maitre[gh] > dameDe(gh) || nb[gh][jr] <= 0 ||
            !touteUneFois(*this))
            continue;
        examine(*this, gh);
        if ((r = regleSequences(*this, gh, SEQ_TOUTES)) != SUITE_RIEN) return r;
        if ((r = regleMaitres(*this, gh, {MT_FORTE, MT_COURTE_LIBRE, MT_PAIRE, MT_QUATRE})) != SUITE_RIEN) return r;
        return basCouleur(*this, gh);
    }

    // duf returns the partner's suit; `court` is the second form, with a shorter holding.
    auto retourDuf = [&](bool court) -> S {
        if (jr != duf || !couleurCote(derdef) || mtrini == duf) return SUITE_RIEN;
        gh = derdef;
        if (ent[gh] == 0 || ent[gh] == prn || ent[gh] == jr || avance[gh] == 1 || (!court && gh == excuse_sur_longue) ||
            !mfLibre(gh) || nb[gh][jr] <= (court ? 1 : 3) || der_entame == gh || hon_annonce[gh] == 0 ||
            ntour[gh] != 1 || (!court && nbc[jr] != 0) || (court && rienposer != 0))
            return SUITE_RIEN;
        examine(*this, gh);
        const S s = regleSommets(*this, gh, true);
        if (s != SUITE_RIEN) return s;
        if (mf != jr || gh == ord[3] || gh == ord[4] || derduf == gh) return basCouleur(*this, gh);
        return SUITE_RIEN;
    };
    if ((r = retourDuf(false)) != SUITE_RIEN) return r;

    // Garde sans or contre: back to the defence's suit while the taker leads only trumps.
    if (cp > GARDE && jr != dev && der_entame == 0 && ent[1] != prn && ent[2] != prn && ent[3] != prn &&
        ent[4] != prn && couleurCote(derdef)) {
        gh = derdef;
        if (ent[gh] != 0 && avance[gh] != 1 && mfLibre(gh) && nb[gh][jr] > 0 && !videPrn(gh)) {
            examine(*this, gh);
            if ((r = regleSommets(*this, gh, false)) != SUITE_RIEN) return r;
            return basCouleur(*this, gh);
        }
    }

    // Garde sans or contre, duf or dum: a suit a partner opened, then one any defender opened.
    if (cp > GARDE && (jr == duf || jr == dum)) {
        for (int forme = 0; forme < 2; ++forme) {
            for (j = 4; j >= 1; --j) {
                gh = ord[j];
                if (!couleurCote(gh) || ent[gh] == 0 || ent[gh] == prn || (forme == 0 && ent[gh] == jr) ||
                    avance[gh] == 1 || !mfLibre(gh) || nb[gh][jr] <= 0 || der_entame == gh ||
                    14 - tot[gh] - nb[gh][jr] - nbch[gh] <= 2 || oblig[jr] == gh ||
                    !(!videPrn(gh) || maitre[gh] < dameDe(gh)))
                    continue;
                examine(*this, gh);
                if ((r = regleSommets(*this, gh, false)) != SUITE_RIEN) return r;
                return basCouleur(*this, gh);
            }
        }
    }

    // The suit the engine was smoked out of (the shortest is never looked at).
    for (j = 4; j >= 2; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || enfume[jr] != gh || ntour[gh] != 1 || nb[gh][jr] <= 0) continue;
        d = asDe(gh);
        h = roiDe(gh);
        if (tient(*this, maitre[gh]) && jr == duf && rienposer == 0) {
            h = maitre[gh];
            return SUITE_PLAGE_HAUTE;
        }
        if ((r = choixBas(*this, asDe(gh), roiDe(gh))) != SUITE_RIEN) return r;
    }

    // The Excuse into a suit the taker ruffs; `forme` 1 is the second form.
    auto excuse = [&](int forme) -> S {
        for (gh = 1; gh <= 4; ++gh) {
            if (!videPrn(gh) || !mfLibre(gh) || nb[gh][jr] != 0 || az[jr][1] != EXCUSE || az[jr][2] == PETIT) continue;
            bool ok;
            if (forme == 0)
                ok = ((jr == duf && !vide(*this, dum, gh)) || (jr == dum && !vide(*this, dev, gh))) && mf != jr &&
                     nbcoupe[jr] == 2;
            else
                ok = ((jr == duf && !vide(*this, dum, gh)) || (jr == dum && !vide(*this, dev, gh) && mf != jr)) &&
                     ntour[gh] <= 3;
            if (ok) return choisit(*this, 1);
        }
        return SUITE_RIEN;
    };
    if ((r = excuse(0)) != SUITE_RIEN) return r;

    // A long suit nobody has opened.
    for (i = 4; i >= 1; --i) {
        gh = ord[i];
        if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || dam[gh] != 0 || oblig[jr] == gh ||
            nbi[gh][jr] <= 4 || !(nbich[gh] <= 2 || (prnACouleur(*this) && derdef != AUCUNE)))
            continue;
        examine(*this, gh);
        const int n = nb[gh][jr];
        if (cp <= GARDE) {
            if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
            if (gmar[gh] == jr) return jusqua(*this, gh, cavalierDe(gh));
            if (mar[gh] == jr) {
                if (jr == dev && n > 2) return jusqua(*this, gh, valetDe(gh));
                return jusqua(*this, gh, rienposer == 1 && n > 2 ? cavalierDe(gh) : dameDe(gh));
            }
        }
        if (pfam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
        if (pmar[gh] == jr && jr == duf && n <= 5 && rienposer == 0) return jusqua(*this, gh, cavalierDe(gh));
        if ((r = regleMaitres(*this, gh, {MT_SANS, MT_FORTE_PRUDENT, MT_PAIRE, MT_TROIS, MT_QUATRE})) != SUITE_RIEN) return r;
        if ((r = regleGardes(*this, gh, GARDE_G)) != SUITE_RIEN) return r;
    }

    // An unopened suit, with the counts.
    for (i = 4; i >= 1; --i) {
        gh = ord[i];
        comptes(*this);
        if (!couleurCote(gh)) continue;
        if (!((ent[gh] == 0 && roi[gh] == 0 && dam[gh] == 0 && oblig[jr] != gh) ||
              (poub == 3 && nbcoupe[jr] == 1 && ent[gh] == 0)))
            continue;
        if (roi[gh] == 1 && !(dam[gh] == 0 && poub > 0 && poub2 != 1)) continue;
        if (nb[gh][jr] <= 0 || oblig[jr] == gh || !(nbich[gh] <= 1 || (prnACouleur(*this) && derdef != AUCUNE)))
            continue;
        examine(*this, gh);
        if ((r = regleSequences(*this, gh, SEQ_DUF)) != SUITE_RIEN) return r;
        if (!(nbi[gh][jr] > 3 || (poub == 3 && nbcoupe[jr] == 1 && (roi[gh] == 0 || nb[gh][jr] >= 3)))) continue;
        if ((r = regleMaitres(*this, gh, {MT_FORTE, MT_SANS_CHIEN, MT_COMPTE_ATOUTS, MT_COURTE, MT_PAIRE, MT_QUATRE})) != SUITE_RIEN)
            return r;
        if ((r = regleGardes(*this, gh, GARDE_H)) != SUITE_RIEN) return r;
    }

    // An unopened long suit whose king and queen are nowhere known.
    for (gh = 1; gh <= 4; ++gh) {
        if (ent[gh] != 0 || ro[gh] != 0 || da[gh] != 0 || oblig[jr] == gh || roi[gh] != 0 || nb[gh][jr] <= 4 ||
            !(nbich[gh] <= 2 || (prnACouleur(*this) && derdef != AUCUNE)))
            continue;
        examine(*this, gh);
        if (tient(*this, cavalierDe(gh)) || tient(*this, valetDe(gh))) {
            if ((r = choixBas(*this, 14 * gh + 13, valetDe(gh))) != SUITE_RIEN) return r;
        }
    }

    if ((r = retourDuf(true)) != SUITE_RIEN) return r;

    // dev opens a suit.
    for (gh = 1; gh <= 4; ++gh) {
        comptes(*this, true);
        if (ent[gh] != 0 || !(roi[gh] == 0 || (poub == 3 && nbcoupe[jr] == 1))) continue;
        if (roi[gh] == 1 && !(dam[gh] == 0 && poub > 0 && poub2 != 1)) continue;
        if (jr != dev || nb[gh][jr] <= 0 || nbich[gh] > 2 || oblig[jr] == gh) continue;
        examine(*this, gh);
        const bool trois = poub == 3 && nbcoupe[jr] == 1;
        if (((nbi[gh][jr] > 3 && nbi[gh][jr] - nbich[gh] > 1) || (trois && (roi[gh] == 0 || nb[gh][jr] >= 3))) &&
            nb[gh][jr] >= 4 && (r = choixBas(*this, 14 * gh + 13, valetDe(gh))) != SUITE_RIEN)
            return r;
        if (trois && rois(*this) >= 2 && (r = choixBas(*this, asDe(gh), valetDe(gh))) != SUITE_RIEN) return r;
    }

    if ((r = excuse(1)) != SUITE_RIEN) return r;

    // A suit the taker ruffs, while he holds the Petit.
    for (gh = 1; gh <= 4; ++gh) {
        if (!videPrn(gh) || !mfLibre(gh) || bp != 0 || bip[dev] != 1 || bip[duf] != 1 || bip[dum] != 1 ||
            gh == coul_interdite || pointpendu[gh] > 2)
            continue;
        if ((r = choixBas(*this, asDe(gh), roiDe(gh))) != SUITE_RIEN) return r;
    }
    return SUITE_RIEN;
}

// ---- Opening a suit by the dog ---------------------------------------------------------------

Moteur::Suite Moteur::e3Ouvertures()
{
    S r = SUITE_RIEN;

    // An unopened suit weighed by the opened-suit counts, in up to three stages.
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        comptes(*this);
        if (!couleurCote(gh)) continue;
        if (!(ent[gh] == 0 && (roi[gh] == 0 || (poub == 3 && nbcoupe[jr] == 1) || poub == 2))) continue;
        const int n = nb[gh][jr];
        const bool tenu = n > 0 && oblig[jr] != gh;
        // The der_entame test of the last entry and gate alternatives: a side suit (or the
        // Excuse, never led as a suit) led more than once.
        const bool prnRelance = der_entame > 0 && der_entame < NS &&
                                ntour[der_entame] > 1;
        auto porte = [&](bool cinq) {
            return (nbi[gh][jr] > 3 && nbi[gh][jr] - nbich[gh] > 2) || (poub == 3 && nbcoupe[jr] == 1 && roi[gh] == 0) ||
                   (poub == 3 && nbcoupe[jr] == 1 && n >= 3) || (poub1 == 2 && nbi[gh][jr] >= 3) ||
                   (cinq && n >= 3 && oblig[jr] != gh && nbich[gh] > 2 && roi[gh] == 0 && prnRelance);
        };
        auto entree2 = [&]() {
            return tenu && ((nbich[gh] <= 2 && poub1 > 1 && derdef != AUCUNE && poub > 0) || nbich[gh] <= 1 || poub == 3);
        };
        auto etage = [&](bool cinq, std::initializer_list<Maitre> variante) -> S {
            examine(*this, gh);
            S x = regleSequences(*this, gh, SEQ_COURTE);
            if (x != SUITE_RIEN) return x;
            if (!porte(cinq)) return SUITE_RIEN;
            if ((x = regleMaitres(*this, gh, variante)) != SUITE_RIEN) return x;
            return regleGardes(*this, gh, GARDE_M);
        };

        // Stage 1.
        bool autresRelancees = true;
        for (int s = 1; s <= 4; ++s)
            if (s != gh && ntour[s] <= 1) autresRelancees = false;
        if (roi[gh] == 0 || (poub == 3 && autresRelancees)) {
            const bool entree = tenu && ((nbich[gh] <= 2 && poub1 > 1 && (derdef == AUCUNE || poub > 0)) ||
                                         nbich[gh] <= 1 || poub == 3 ||
                                         (nbich[gh] > 2 && roi[gh] == 0 && prnRelance));
            if (entree && (r = etage(true, {MT_FORTE, MT_COURTE_PAS_DEV, MT_COURTE_DEF, MT_PAIRE, MT_QUATRE})) != SUITE_RIEN)
                return r;
        }

        // Stage 2: the king in the dog, three suits open, one of the others not held and the
        // other two led twice.
        bool famille = false;
        if (roi[gh] == 1 && poub == 3) {
            for (int t = 1; t <= 4; ++t) {
                if (t == gh || nb[t][jr] != 0) continue;
                bool relancees = true;
                for (int u = 1; u <= 4; ++u)
                    if (u != gh && u != t && ntour[u] <= 1) relancees = false;
                if (relancees) famille = true;
            }
        }
        if (famille && entree2() && (r = etage(false, VARIANTE_A)) != SUITE_RIEN) return r;

        // Stage 3: two kings or more in the dog, none of them in a suit a defender opened.
        if (rois(*this) >= 2 && poub2 == 0 && entree2() && (r = etage(false, VARIANTE_A)) != SUITE_RIEN) return r;
    }

    // A suit weighed by its length against the dog's.
    if (!(nbcoupe[jr] == 0 || (nb[ATOUT][jr] == 0 && (jr == dev || jr == dum)))) return SUITE_RIEN;
    poub = 0;
    fi = 0;
    for (int s = 1; s <= 4; ++s) {
        if (ent[s] != 0 || roi[s] == 1) ++poub;
        if (ent[s] == jr) ++fi;
    }
    poub1 = 0;
    for (j = 4; j >= 1; --j) {
        gh = ord[j];
        if (!couleurCote(gh) || nb[gh][jr] <= 0) {
            ++poub1;
            continue;
        }
        const int net = nb[gh][jr] - nbich[gh];
        const bool base = net > val3 - poub && roi[gh] == 0 && fi >= val4 && ent[gh] == 0;
        const bool ok = (base && derdef != AUCUNE) || (base && nbich[gh] <= 1) ||
                        (poub == 3 && roi[gh] == 0 && ent[gh] == 0) ||
                        (fi == 0 && mf == jr && ent[gh] == 0 && net > 2 && roi[gh] == 0);
        if (!ok) {
            ++poub1;
            continue;
        }
        examine(*this, gh);
        if ((r = regleSequences(*this, gh, SEQ_COURTE)) != SUITE_RIEN) return r;
        if ((r = regleMaitres(*this, gh, {MT_FORTE, MT_PAIRE, MT_TROIS, MT_QUATRE})) != SUITE_RIEN) return r;
        if ((r = regleGardes(*this, gh, GARDE_M_DAME)) != SUITE_RIEN) return r;
        if (mf == jr || poub == 3) return basCouleur(*this, gh);
        ++poub1;
    }
    return SUITE_RIEN;
}

}  // namespace velmorin64
