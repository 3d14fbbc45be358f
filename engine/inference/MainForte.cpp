// Which defender holds the defence's strong trump hand, as the seat jr sees it: the seat its
// partners play for and keep trumps for. Rebuilt from nothing on every run.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// The Excuse shown in the taker's handful and not yet played.
int excuseMontreeDehors(const Moteur &m)
{
    return m.poiprn == m.prn && m.poi[m.prn][1] == EXCUSE && m.tc[1] != EXCUSE ? 1 : 0;
}

// The trump points the partners may hold, by what is still out.
int pointsAtoutDehors(const Moteur &m, int excuse, int atouts)
{
    int t;
    if (m.poiprn == m.prn) {
        t = 115 - 5 * (excuse + m.nbat + m.nbpoi + atouts);
    } else {
        t = 95 - 5 * (excuse + m.nbat + m.nbat_chien + atouts);
        if (14 - m.nbat - atouts + m.nombatou <= excuse + atouts) t = 0;
    }
    return t < 0 ? 0 : t;
}

int sommeCoupes(const Moteur &e, int siege)
{
    return e.acoupe[siege][1] + e.acoupe[siege][2] + e.acoupe[siege][3] + e.acoupe[siege][4];
}

}  // namespace

// The defenders' ruffs in suit `coul` the taker opened: a lone holder of the suit among the
// defenders, or a partner that can keep ruffing it. `limite` caps the candidate's ruffs.
void Moteur::mainforteCouleur(int coul, int chien, int limite)
{
    const int defenseurs[3] = {duf, dum, dev};
    // The candidate's partners include the engine, a defender; the tests that do not depend
    // on the candidate come first.
    const bool possible = moi != prn && poiprn == 0 && tot[coul] <= 13;
    for (int x : defenseurs) {
        if (!possible) break;
        if (moi == x || mf != 0) continue;
        const int apres[3] = {siegeApres(prn, 1), siegeApres(prn, 2), siegeApres(prn, 3)};
        // The two other defenders, and y the one that is not the engine.
        int autres[2], n = 0;
        for (int k = 0; k < 3; ++k)
            if (apres[k] != x) autres[n++] = apres[k];
        const int autre1 = autres[0], autre2 = autres[1];
        const int y = autre1 == moi ? autre2 : autre1;
        if (poiprn == 0 && cpe[jr][autre1][coul] == 1 && cpe[jr][autre2][coul] == 1
            && cpe[jr][x][coul] == 0 && !sec(x) && tot[coul] <= 13 && mf == 0
            && nb[ATOUT][jr] < 13 + cpe[jr][y][ATOUT] - nbi[ATOUT][jr] - 2 * ntour[ATOUT] - chien
                                   - sommeCoupes(*this, x) - sommeCoupes(*this, y))
            mf = x;
    }
    if (cpe[jr][duf][coul] == 1 && cpe[jr][dum][coul] == 1 && cpe[jr][dev][coul] == 1
        && tot[coul] > 12 && mf == 0) {
        const int ordre[3] = {dev, dum, duf};
        for (int x : ordre)
            if (sommeCoupes(*this, x) <= limite && sommeCoupes(*this, x) < sommeCoupes(*this, moi)
                && ntour[coul] > 4 && !sec(x) && moi != x && nbi[ATOUT][jr] <= 4)
                mf = x;
    }
}

void Moteur::mainforte(bool complet)
{
    mainforteSuivi();
    // Only the counts and the Petit marks are carried from card to card; the strong hand itself
    // is read from the state afresh each time and only the card decided after the replay uses
    // it, so a replay skips its rules on the cards before the last (in a small function of
    // their own: the full reading's frame costs more than they do).
    if (!complet) {
        const int e = az[jr][1] == EXCUSE ? 1 : 0;
        poub3 = e;
        poub1 = excuseMontreeDehors(*this);
        poub = pointsAtoutDehors(*this, e, nb[ATOUT][jr]);
        f = gh = 5;  // where the full pass leaves its loop counters
        petitCandidats();
        return;
    }
    mainforteComplete();
}

// What later cards read: the trumps the other defenders may hold, the king's return mark.
void Moteur::mainforteSuivi()
{
    // Trumps the two other defenders may still hold, counted in a local and stored once.
    int reste = 0;
    if (cp <= GARDE && poiprn == 0) {
        // The readings are taken only when the taker's oudler count asks for them.
        auto aucunExclu = [&] { return bip[dum] == 0 && bip[duf] == 0 && bip[dev] == 0; };
        auto preneurPlusHaut = [&] {
            return max[jr][prn] > max[jr][dum] && max[jr][prn] > max[jr][duf] && max[jr][prn] > max[jr][dev];
        };
        bool compte = nombou2 >= 2;
        if (nombou2 == 1)
            compte = (bp == 0 && aucunExclu()) || (maitre[ATOUT] == 21 && preneurPlusHaut());
        else if (nombou2 == 0)
            compte = bp == 0 && maitre[ATOUT] == 21 && aucunExclu() && preneurPlusHaut();
        if (compte) {
            // The taker counted at nine trumps, less those he played.
            const int horsVue = 12 + nombatou - nbat - nb[ATOUT][jr];
            if (horsVue >= 1) reste = horsVue;
        }
    }
    if (reste == 0 && (atout_en_def > 0 || (excusesuratout > 0 && refexcuse > 0))) reste = 1;
    resteatoutendef = reste;

    mf = 0;

    // A defender returning the king it led, while the taker ruffs an unguarded suit.
    // (The suit counts are taken only once the cheaper tests pass; nbc is the engine's own
    // void count, so its test, the one that fails most, comes first.)
    if (nbc[jr] == 1 && der_entame != ATOUT && derdef >= 1 && derdef <= 4 && cpe[jr][prn][derdef] == 0
        && ntour[derdef] > 1) {
        int jamais = 0;
        for (int s = 1; s <= 4; ++s)
            if (ent[s] == 0) ++jamais;
        bool coupeSeule = false;
        for (int s = 1; s <= 4; ++s)
            if (cpe[jr][prn][s] == 1 && ntour[s] == 1 && surc[s] == 0) coupeSeule = true;
        if (jamais > 0 && coupeSeule) {
            const int qui[3] = {dum, dev, duf};
            const int derniere[3] = {derdum, derdev, derduf};
            for (int k = 0; k < 3; ++k)
                if (derdef == derniere[k] && jr != qui[k] && roi_joue[derdef] == qui[k])
                    mfduroi = qui[k];
        }
    }
}

// The strong-hand reading itself.
void Moteur::mainforteComplete()
{
    const bool petitJr = petitChez(jr);

    // The opening lead.
    if (entameur >= 0 && entameur <= 4 && !sec(entameur)) {
        if (cp <= GARDE && prem_demand == 5) mf = entameur;
        if (prem_demand >= 1 && prem_demand <= 4 && entameur != jr) {
            if (nbich[prem_demand] > 2 && !petitJr) mf = entameur;
            if (roi[prem_demand] == 1 && !petitJr) mf = entameur;
        }
    }
    if (mf == 0 && mfduroi > 0 && !sec(mfduroi) && mfduroi != moi) mf = mfduroi;

    // A defender leading into the king seen in the dog.
    {
        int m = 0;
        for (int s = 1; s <= 4; ++s) {
            if (ent[s] != 0) continue;
            if (nbich[s] <= 2) ++m;
            if (roi[s] == 1) --m;
        }
        for (int s = 1; s <= 4; ++s)
            if (m > 0 && ent[s] != 0 && ent[s] != prn && ent[s] <= 4 && roi[s] == 1 && mf == 0
                && (ntour[s] > 1 || pli <= 7) && !sec(ent[s]) && !petitJr)
                mf = ent[s];
    }

    // The suits the taker opened, when jr itself is short of trumps.
    if (nbcoupe[moi] <= 1
        && (nbi[ATOUT][jr] <= 4 || (nbi[ATOUT][jr] <= 5 && nbichien <= 1)
            || (nbi[ATOUT][jr] <= 6 && nbichien == 0))) {
        const int chien = nbichien == 0 ? 0 : nbichien <= 2 ? 1 : 2;
        for (int coul = 1; coul <= 4; ++coul) {
            if (ent[coul] != prn || mf != 0) continue;
            mainforteCouleur(coul, chien, 1);
            if (mf == 0) continue;
            // A strong defender void with the taker in two suits the taker ruffs is no help.
            for (int s1 = 1; s1 <= 3 && mf != 0; ++s1)
                for (int s2 = s1 + 1; s2 <= 4 && mf != 0; ++s2)
                    if (cpe[jr][mf][s1] == 1 && cpe[jr][mf][s2] == 1 && cpe[jr][prn][s1] == 1
                        && cpe[jr][prn][s2] == 1 && acoupe[prn][s1] > 0 && acoupe[prn][s2] > 0)
                        mf = 0;
        }
        if (der_entame >= 1 && der_entame <= 4) mainforteCouleur(der_entame, chien, 2);
    }

    // jr's own trumps.
    const int e = az[jr][1] == EXCUSE ? 1 : 0;
    poub3 = e;
    const int atouts = nb[ATOUT][jr];
    const int dehors = 21 - nbat - atouts;
    if (e + nbi[ATOUT][jr] > 7 && atouts > 0) mf = jr;
    if (15 * (atouts + e) <= 5 * dehors && mf == jr) mf = 0;
    if (e + atouts > 4 && 15 * atouts - 15 >= 5 * dehors && max[jr][jr] >= mtr3[ATOUT]) mf = jr;
    if (e + atouts <= 4 && 15 * atouts - 15 * nbce[jr] >= 5 * dehors && pli < 18
        && 1000 * atouts / (18 - pli) > 374 && max[jr][jr] >= mtr3[ATOUT])
        mf = jr;
    poub1 = excuseMontreeDehors(*this);
    if (21 - nbat - nbpoi + poub1 - atouts <= e + atouts && atouts > 0 && nbpoi - atouts <= 4) mf = jr;

    // The partners, by the trump points still out.
    poub = pointsAtoutDehors(*this, e, atouts);
    const int t = poub;
    const bool faible = 10 * atouts <= t && t > 0;
    const int m3 = mtr3[ATOUT];
    if (jr == dum) {
        if (sec(duf) && sec(dev) && !sec(dum)) mf = jr;
        if (sec(dev) && !sec(duf) && faible && max[jr][dum] >= m3 && petit_pris != duf) mf = duf;
        if (sec(dev) && !sec(duf) && faible && poiprn == prn && (18 - pli) - t / 10 <= 2
            && petit_pris != duf)
            mf = duf;
        if (sec(duf) && !sec(dev) && faible && max[jr][dev] >= m3 && petit_pris != dev) mf = dev;
    }
    if (jr == duf) {
        if (sec(dum) && sec(dev) && !sec(duf)) mf = jr;
        if (sec(dev) && !sec(dum) && faible && max[jr][dum] >= m3 && petit_pris != dum) mf = dum;
        if (sec(dum) && !sec(dev) && faible && (max[jr][dev] >= m3 || max[jr][jr] >= m3)
            && petit_pris != dev)
            mf = dev;
    }
    if (jr == dev) {
        if (sec(duf) && sec(dum) && !sec(dev)) mf = jr;
        if (sec(dum) && !sec(duf) && faible && max[jr][duf] >= m3 && petit_pris != duf) mf = duf;
        if (sec(duf) && !sec(dum) && faible && max[jr][dum] >= m3 && petit_pris != dum) mf = dum;
    }
    if (jr != prn && partenairesNonSecs()) {
        if (10 * atouts == t + 10 && mf == 0) mf = jr;
        if (10 * atouts > t + 10) mf = jr;
    }

    // A partner that guarded a suit and has since shown out of it.
    // Only the seat that guarded the suit can match it among the other seats.
    for (f = 1; f <= 4; ++f) {
        const int x = ten[f];
        if (x >= 1 && x <= 4 && x != prn && !sec(x) && cpe[jr][x][f] == 1 && cpe[jr][prn][f] == 0
            && max[jr][x] >= m3)
            mf = x;
    }
    gh = 5;

    petitCandidats();

    if (petitJr && mf == 0
        && ((jr == duf && atouts > 4 && max[jr][jr] > 16) || (atouts > 5 && jr != dev)
            || (atouts > 5 && max[jr][jr] > 14) || atouts > 6))
        mf = jr;

    // Last rules.
    if (18 - pli - atouts == 1 && bp == 0) mf = jr;
    if (nbce[jr] == 1 && atouts > t && poiprn == prn) mf = jr;
    if (atouts == 0 && mf == jr) mf = 0;
    if ((mf == dum || mf == dev || mf == duf) && sec(mf)) mf = 0;
    if (atouts > 0 && dehors <= 2) mf = jr;
    if (jr != prn && !partenairesNonSecsUn() && crt == 0 && mf == 0) mf = jr;
    if (atouts == 1 && pli == 16 && 21 - nbat <= 4) mf = jr;
    if (mf != 0 && mf != jr && petitJr) mf = 0;
}

// The Petit candidates: marks that go stale once the Petit falls or shows elsewhere.
void Moteur::petitCandidats()
{
    // With no candidate, every rule below either puts 0 where 0 already is or does not apply.
    if ((petit_anno | petit_anno2) == 0) return;
    if (bp == 1) {
        petit_anno = 0;
        petit_anno2 = 0;
    }
    if (petit_anno2 >= 1 && petit_anno2 <= 4 && bip[petit_anno2] == 1) petit_anno2 = 0;
    if (petitChez(moi)) {
        if (petit_anno != moi) petit_anno = 0;
        if (petit_anno2 != moi) petit_anno2 = 0;
    }
    if (petit_anno >= 1 && petit_anno <= 4 && petit_anno != jr) {
        const int qui[3] = {dum, dev, duf};
        const int amene[3] = {entdum, entdev, entduf};
        const int derniere[3] = {derdum, derdev, derduf};
        for (int k = 0; k < 3; ++k)
            if (petit_anno == qui[k] && amene[k] > 0 && derniere[k] == ATOUT) {
                petit_anno = 0;
                mf = qui[k];
            }
        if (bip[petit_anno] == 1) petit_anno = 0;
        if (cpe[moi][petit_anno][ATOUT] == 1) petit_anno = 0;
        if (petit_anno != 0 && !sec(petit_anno)) mf = petit_anno;
    }
}

// Whether jr, a defender, counts both its partners with trumps.
bool Moteur::partenairesNonSecs() const
{
    for (int k = 1; k <= 3; ++k) {
        const int x = siegeApres(prn, k);
        if (x != jr && sec(x)) return false;
    }
    return true;
}

// Whether jr, a defender, counts at least one of its partners with trumps.
bool Moteur::partenairesNonSecsUn() const
{
    for (int k = 1; k <= 3; ++k) {
        const int x = siegeApres(prn, k);
        if (x != jr && !sec(x)) return true;
    }
    return false;
}

}  // namespace velmorin64
