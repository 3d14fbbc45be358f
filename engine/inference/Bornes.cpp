// The per-card inference from the engine's seat: the order of its steps, and the steps that
// keep the trump bounds (lowest and highest trump each seat can still hold, the presumption
// that a seat is out of trumps, the taker's trump estimate).
#include <initializer_list>

#include "inference/Parcours.h"
#include "model/Moteur.h"

namespace velmorin64 {

void Moteur::coupesuppo()
{
    csObligPetit();
    if (cp <= 2) quandyveux();
    csImpair();
    // (A step whose first test would end it is not called: those of the taker's card or of a
    // trump, of a defender's view, of a small contract, of the taker's last two trumps out, of a
    // shown handful, of every trump played, of a count still running, of the trick's last card.)
    if (jr == prn) {
        csMinPosteriori();
        csMinBaisse();
    }
    csMinReleve();
    csPetitPlusDefendable();
    csPointpose();
    csIlapasleroi();
    csIlapasladame();
    csDernierPetit();
    csTireDansLeVide();
    csEnMontant();
    csAtoutEnDef();
    csRetraitEnMontant();
    // (Copies of the first tests of the steps: the Excuse's on trumps needs one standing or the
    // Excuse itself; the master trump drawn and the trick taken by the taker, its fourth card.)
    if (excusesuratout != 0 || cx == EXCUSE) csExcuseSurAtout();
    if (crt == 4) csMaitreTire();
    csHonneurPerdu();
    if (crt == 4 && mtr == prn) csPliPrisParPreneur();
    csEntameVide();
    csForcages();
    csMaxPetitAnno();
    csBornes();
    csNbce();
    // (The taker's trumpless presumption reads only one to three trumps left out of the engine's
    // hand: a copy of its first test.)
    if (moi != prn && static_cast<unsigned>(21 - nbat - nb[0][moi] - 1) < 3u) csPreneurSansAtout();
    if (estAtout(cx)) {
        csMinDeux();
        csMaitreCoupe();
        csPetitSousPreneur();
    }
    csBip();
    csChasse();
    csJoueAuPli();
    if (cp <= 2) csDeuxMains();
    if (21 - nbat - nb[0][prn] <= 2) csNbcePreneur();
    csNbc();
    csFer();
    if (poiprn != 0) csPoigneePreneur();
    csChien();
    csSurc();
    if (nbat == 21) csFerFin();
    csRetraits();
    csRoisSecs();
    if (nb_fois_maitre > 0) csNbFoisMaitre();
    if (poiprn != 0) csQuePoignee();
    csPlusDeCouleur();
    if (crt == 4) csScore();
    csPiececoupee();
}

// The taker ruffs a side-suit trick nobody else trumped: he holds no trump between the
// engine's highest card below his and his own.
void Moteur::csMinPosteriori()
{
    if (nbce[moi] > 1 || jr != prn || crt < 2 || crt > 4 || !estAtout(p[crt])) return;
    for (int k = 1; k < crt; ++k)
        if (p[k] <= 21) return;
    const int c = p[crt];
    if (c <= min_posteriori[moi][prn]) return;
    const int tour = cnp >= 1 && cnp <= 4 ? ntour[cnp] : 0;
    const bool deuxiemeTour = tour == 2 && cnp >= 1 && cnp <= 4 && yapasderaison[cnp] == 1;
    bool regle = false;
    if (crt == 4) regle = true;
    else if (crt == 3) regle = adefausse[duf] == 1 || tour == 1 || deuxiemeTour;
    else regle = tour == 1 || deuxiemeTour;
    if (!regle) return;
    int dessous = 0;
    for (int k = 18 - pli; k >= 1; --k) {
        const int a = az[moi][k];
        if (a >= 0 && a < c) {
            dessous = a;
            break;
        }
    }
    if (dessous > 0) min_posteriori[moi][prn] = dessous + 1;
}

void Moteur::csMinBaisse()
{
    if (jr == prn && cx >= 2 && cx <= 21 && cx < min[moi][prn]) {
        min[moi][prn] = cx;
        min_posteriori[moi][prn] = cx;
        nbrechezpreneur = 0.0f;
    }
}

void Moteur::csMinReleve()
{
    // Both rules raise the bound to mp, so once the first has, the second cannot: read as one.
    const int mp = min_posteriori[moi][prn];
    if (mp > 0 && mp > min[moi][prn] && (bip[prn] == 1 || (pli <= 5 && mp > 14))) min[moi][prn] = mp;
}

// Every defender but the Petit's holder is out of trumps when the Petit is the last trump out.
void Moteur::csDernierPetit()
{
    if (nbat == 20 && bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 1 && nb[0][moi] == 0
        && tc[1] != PETIT && tc[2] != PETIT && moi != prn) {
        cpe[moi][duf][0] = 1;
        cpe[moi][dum][0] = 1;
        cpe[moi][dev][0] = 1;
    }
}

// The bounds pass, run for the seat that plays next when that seat is the engine: three cards
// in four leave at once, without the pass's set-up.
void Moteur::csBornes()
{
    const int v = suivantApres();
    if (v == moi && v >= 1 && v <= 4) csBornesHautes(v);
}

namespace {

// What the lower bounds and the rest of the pass read besides the bounds: list lengths, and the
// cards 0..21 of each list as bits.
struct Listes {
    int nMain, nJoues;
    bool defMontre;
    unsigned long mJoues, mMain, mPp, mPd;
};

// B3 to B5 of the bounds pass: the lower bounds, the trumpless presumption and the estimate
// of the taker's trumps. Written once for the full pass and for csBornesBasses alone.
// `premier`: the first seat the walk of the lower bounds works on (5 for none), when the caller
// has already looked; -1 to look here.
[[gnu::always_inline]] inline void bornesBasses(Moteur &m, int v, const Listes &l, int premier)
{
    const int nMain = l.nMain, nJoues = l.nJoues;
    const bool defMontre = l.defMontre;
    const unsigned long mJoues = l.mJoues, mMain = l.mMain, mPp = l.mPp, mPd = l.mPd;
    // What the quick test below reads, kept in locals (a handful not shown has no bits).
    const int preneur = m.prn, montre = m.poidef;
    const unsigned long lusPreneur = mJoues | mMain, lusAutres = lusPreneur | mPp;
    // A bound of 0..20 on no card of any list this seat reads stays where it is (the taker's
    // handful rule reads only a bound among the cards played).
    auto reste = [&](int h) {
        if (h == v || m.cpe[v][h][0] != 0) return true;
        const int b0 = m.min[v][h];
        if (b0 < 0 || b0 > 20) return false;
        const unsigned long lus = (h == preneur ? lusPreneur : lusAutres) | (montre != h ? mPd : 0);
        return !((lus >> b0) & 1);
    };
    // The loop below steps over the seats the quick test leaves where they are: it starts at
    // the first one it would work on, with its guard counted as it would be there.
    int h0 = premier;
    if (h0 < 0) {
        h0 = 1;
        while (h0 <= 4 && reste(h0)) ++h0;
    }
    for (int garde = h0 - 1, h = h0; h <= 4 && garde < 2000; ++garde) {
        if (reste(h)) {
            ++h;
            continue;
        }
        int &b = m.min[v][h];
        if (m.poiprn != 0 && h != m.prn) monteSurMasque(b, mPp);
        if (monteSurMasque(b, mJoues)) {
            h = 1;
            continue;
        }
        if (defMontre && m.poidef != h) monteSurMasque(b, mPd);
        if (monteSurMasque(b, mJoues)) {
            h = 1;
            continue;
        }
        if (h == m.prn && m.poiprn != 0)
            for (int k = 1; k <= nJoues; ++k) {
                if (m.tc[k] != b) continue;
                for (int q = 1; q < NPOI; ++q)
                    if (q >= m.cour - 1 && m.poi[m.prn][q] > b) {
                        b = m.poi[m.prn][q];
                        break;
                    }
            }
        if (monteSurMasque(b, mMain)) {
            h = 1;
            continue;
        }
        ++h;
    }

    // B4: a seat whose bounds cross is presumed out of trumps (the loop writes neither nbat
    // nor the masters).
    const bool croisent = !(m.nbat >= 20 && m.maitre[0] <= 1);
    for (int h = 1; h <= 4; ++h) {
        if (h == v) continue;
        if (croisent && m.min[v][h] > m.max[v][h]) {
            const bool seulPetit =
                m.max[v][h] == 1 && 21 - m.nbat - m.nb[0][v] == 1 && m.bp != 1 && !m.petitChez(v);
            if (!seulPetit) {
                if (h == m.prn)
                    m.nbrechezpreneur = 0.5f;
                else
                    m.cpe[v][h][0] = 1;
            }
        }
        if (m.cpe[v][h][0] == 1) {
            if (m.adefausse[h] == 0 && m.max[v][h] != -1) m.memomax[v][h] = m.max[v][h];
            m.max[v][h] = -1;
        }
    }

    // B5: the taker's trumps as the bounds leave them.
    if (m.nbrechezpreneur == 0.5f) return;
    // The trumps played or in a viewer's hand, one bit each.
    // (The Excuse's bit 0 is never counted.)
    auto vus = [&](int vue) { return mJoues | (vue == v ? mMain : masque21(m.az[vue], nMain)); };
    auto vusEntre = [](unsigned long masque, int bas, int haut) {
        const int b = bas < 1 ? 1 : bas, t = haut > 21 ? 21 : haut;
        if (b > t) return 0;
        const unsigned long plage = ((2ul << t) - 1) & ~((1ul << b) - 1);
        return compteBits(masque & plage);
    };
    m.nbrechezpreneur = 0.0f;
    const int bas = m.min[v][m.prn], haut = m.max[v][m.prn];
    if (bas > 0 && bas <= haut && haut <= 21)
        m.nbrechezpreneur = static_cast<float>(haut - bas + 1 - vusEntre(vus(v), bas, haut));
    const int moi = m.moi, prn = m.prn;
    const int mp = m.min_posteriori[moi][prn], mx = m.max[moi][prn];
    if (m.bip[prn] == 0 && mp > 0 && m.min[moi][prn] < mp && mp < mx && mx > 0 && mx <= 21) {
        int compte = mx - mp + 2 - vusEntre(vus(moi), mp, mx);
        const bool petitMoi = m.petitChez(moi);
        if (moi != prn && m.nbcoupe[moi] > 1 && !petitMoi) {
            bool ailleurs = false;
            for (int x : {m.duf, m.dum, m.dev})
                if (x != moi && m.bip[x] == 0) ailleurs = true;
            if (ailleurs) compte -= 1;
        }
        if (petitMoi) compte -= 1;
        if (m.nbrechezpreneur > static_cast<float>(compte) && compte > 1)
            m.nbrechezpreneur = static_cast<float>(compte);
    }
}

}  // namespace

// B1 and B2 of the bounds pass, then the rest.
void Moteur::csBornesHautes(int v)
{
    const int nMain = dansLigne(18 - pli, NSLOTS);
    const int nJoues = atoutsJoues();
    const int nChien = dansLigne(nbat_chien, NCHIEN);

    const unsigned long mJoues = jouesAtouts21(), mMain = mainAtouts21();  // v is the engine

    // B1: the viewer's own highest card among 0..21 (its row is sorted).
    max[v][v] = mMain == 0 ? -1 : 63 - __builtin_clzl(mMain);

    // B2: the upper bounds, restarted from the first seat whenever one moves.
    const int nPp = dansLigne(cour, NPOI), nPd = dansLigne(cour2, NPOI);
    const bool defMontre = poidef >= 1 && poidef <= 4;
    const unsigned long mPp = poiprn != 0 ? masque21(poi[prn], nPp) : 0;
    const unsigned long mPd = defMontre ? masque21(poi[poidef], nPd) : 0;
    // The dog's trumps 0..21, one bit each: a bound of 21 or less meets only those.
    unsigned long mChien = 0;
    for (int k = 1; k <= nChien; ++k)
        if (atout_ch[k] >= 0 && atout_ch[k] <= 21) mChien |= 1ul << atout_ch[k];
    const bool excusePreneur = poiprn != 0 && poi[prn][1] == EXCUSE;
    // What the quick test below reads, kept in locals: the walks write the bounds, which would
    // otherwise have every field read again on each seat. (A handful not shown has no bits.)
    const int preneur = prn, montre = poidef;
    const unsigned long lusPreneur = mJoues | mMain, lusAutres = lusPreneur | mChien | mPp;
    // A bound of 0..21 on no card of any list this seat reads stays where it is.
    auto reste = [&](int h) {
        if (h == v || cpe[v][h][0] != 0) return true;
        const int b0 = max[v][h];
        if (b0 < 0 || b0 > 21 || (h == preneur && excusePreneur)) return false;
        const unsigned long lus = (h == preneur ? lusPreneur : lusAutres) | (montre != h ? mPd : 0);
        return !((lus >> b0) & 1);
    };
    // The loop steps over the seats the quick test leaves where they are: it starts at the
    // first one it would work on, with its guard counted as it would be there. The same look
    // finds where the walk of the lower bounds starts: this walk writes only upper bounds,
    // and that one's quick test reads neither them nor anything else it writes.
    const unsigned long lusAutresBas = lusPreneur | mPp;
    int h0 = 5, h3 = 5;
    for (int h = 4; h >= 1; --h) {
        if (h == v || cpe[v][h][0] != 0) continue;
        const bool p = h == preneur;
        const unsigned long pd = montre != h ? mPd : 0;
        const int hx = max[v][h], bx = min[v][h];
        if (hx < 0 || hx > 21 || (p && excusePreneur) || ((((p ? lusPreneur : lusAutres) | pd) >> hx) & 1))
            h0 = h;
        if (bx < 0 || bx > 20 || ((((p ? lusPreneur : lusAutresBas) | pd) >> bx) & 1)) h3 = h;
    }
    for (int garde = h0 - 1, h = h0; h <= 4 && garde < 2000; ++garde) {
        if (reste(h)) {
            ++h;
            continue;
        }
        int &b = max[v][h];
        if (poiprn != 0 && h != prn) baisseSurMasque(b, mPp, poi[prn], nPp);
        if (baisseSurMasque(b, mJoues, tc, nJoues)) {
            h = 1;
            continue;
        }
        if (defMontre && poidef != h) baisseSurMasque(b, mPd, poi[poidef], nPd);
        if (baisseSurMasque(b, mJoues, tc, nJoues)) {
            h = 1;
            continue;
        }
        if (h == prn && poiprn != 0 && poi[prn][1] == EXCUSE) {
            const int n = nPp;
            bool liste = false;
            for (int k = 1; k <= n; ++k)
                if (poi[prn][k] == b) liste = true;
            if (!liste) {
                int dessous = -1;
                for (int k = n; k >= 1; --k)
                    if (poi[prn][k] < b) {
                        dessous = poi[prn][k];
                        break;
                    }
                b = dessous;
            }
        }
        if (baisseSurMasque(b, mMain, az[v], nMain)) {
            h = 1;
            continue;
        }
        if (h != prn && nChien > 0 && baisseSurListe(b, atout_ch, nChien)) {
            h = 1;
            continue;
        }
        ++h;
    }
    // The rest reads the same lengths and bits: B2 writes only upper bounds.
    bornesBasses(*this, v, Listes{nMain, nJoues, defMontre, mJoues, mMain, mPp, mPd}, h3);
}

// B3 to B5 of the bounds pass alone, for a seat whose lower bound has just moved.
void Moteur::csBornesBasses(int v)
{
    const int nMain = dansLigne(18 - pli, NSLOTS);
    const int nJoues = atoutsJoues();
    const int nPp = dansLigne(cour, NPOI), nPd = dansLigne(cour2, NPOI);
    const bool defMontre = poidef >= 1 && poidef <= 4;
    const unsigned long mJoues = jouesAtouts21();
    const unsigned long mMain = v == moi ? mainAtouts21() : masque21(az[v], nMain);
    const unsigned long mPp = poiprn != 0 ? masque21(poi[prn], nPp) : 0;
    const unsigned long mPd = defMontre ? masque21(poi[poidef], nPd) : 0;
    bornesBasses(*this, v, Listes{nMain, nJoues, defMontre, mJoues, mMain, mPp, mPd}, -1);
}

void Moteur::csNbce()
{
    for (int s = 1; s <= 4; ++s) {
        int n = 0;
        for (int x = 1; x <= 4; ++x)
            if (x != s && x != prn && cpe[s][x][0] == 1) n += 1;
        nbce[s] = n;
    }
    if (nbce[moi] == 2) atout_en_def = 0;
}

void Moteur::csPreneurSansAtout()
{
    if (moi == prn) return;
    const int k = 21 - nbat - nb[0][moi];
    if ((k == 1 && max[moi][prn] < maitre[0] && max[moi][moi] < maitre[0] && nbce[moi] == 1)
        || (k == 2 && max[moi][prn] < mtr2[0] && max[moi][moi] < mtr2[0])
        || (k == 3 && max[moi][prn] < mtr3[0] && max[moi][moi] < mtr3[0]))
        cpe[moi][prn][0] = 1;
}

// A defender whose trump shows he does not hold the Petit.
void Moteur::csMinDeux()
{
    if (!estAtout(cx) || crt <= 1 || crt > 4 || jr == prn || min[moi][jr] != 1) return;
    bool partenaire = false;
    for (int x : {duf, dum, dev})
        if (x != jr && bip[x] == 0) partenaire = true;
    if (!partenaire) return;
    bool atoutAvant = false;
    int plusHaut = 0;
    for (int k = 1; k < crt; ++k)
        if (estAtout(p[k])) {
            atoutAvant = true;
            if (p[k] > plusHaut) plusHaut = p[k];
        }
    const bool r1 = pj == 1 && !atoutAvant;
    const bool r2 = pj == 1 && plusHaut > p[crt] && mtr != prn;
    const bool r3 = gmaitre[0] != 0 && gmaitre[0] != prn && gmaitre[0] != jr;
    if (!(r1 || r2 || r3)) return;
    min[moi][jr] = 2;
    // The engine's bounds take the new minimum at once when it plays next; otherwise at the
    // next bounds pass, which always runs before the engine's turn.
    if (suivantApres() == moi) {
        csBornesBasses(moi);
        csNbce();
        csPreneurSansAtout();
    }
}

// The master trump played on a side-suit trick after the taker: its player held no other
// trump worth keeping, once the Petit is gone.
void Moteur::csMaitreCoupe()
{
    if (!estAtout(cx) || cx <= maitre[0] || pj != 1 || bp != 1 || cnp == 0 || jr == prn) return;
    if (crt < 2 || crt > 4) return;
    if (crt == 2 && jr != duf) return;
    if (crt == 3 && jr != duf && jr != dum) return;
    for (int k = 1; k < crt; ++k)
        if (estAtout(p[k])) return;
    if (crt == 2 && p[1] == EXCUSE) return;
    cpe[moi][jr][0] = 1;
}

// The Petit given under the taker's winning trump: its player had nothing else.
void Moteur::csPetitSousPreneur()
{
    if (cx != PETIT || jr == prn || jr == moi) return;
    const bool sousMaitre = max[moi][jr] < maitre[0];
    bool marque = false;
    if (crt > 1 && gmaitre[0] == prn && (nbat == 20 || sousMaitre)) marque = true;
    if (mtr == prn) {
        if (nbat == 20) marque = true;
        if (sousMaitre) {
            if (crt == 4) marque = true;
            if (crt == 3 && jr == dum && (adefausse[dev] == 1 || max[moi][dev] < p[1])) marque = true;
            if (crt == 2 && jr == duf
                && ((adefausse[dum] == 1 && adefausse[dev] == 1)
                    || (max[moi][dum] < p[1] && max[moi][dev] < p[1])))
                marque = true;
        }
    }
    if (marque) cpe[moi][jr][0] = 1;
}

}  // namespace velmorin64
