// Per-card inference marks on side suits: the suit the taker must still hold after an early
// ruff with the Petit, honours dropped on the taker's ruffs, the first trick of a suit, the
// over-ruff marks, withdrawn signals, the taker's bare kings and the queen ruffed.
#include <initializer_list>

#include "inference/Quatre.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {
bool cote(int c) { return c > 21 && c < NB_CARTES; }
bool dansCouleur(int c, int s) { return s >= 1 && s <= 4 && c >= asDe(s) && c <= roiDe(s); }
bool honneur(int c, int s) { return s >= 1 && s <= 4 && c >= valetDe(s) && c <= roiDe(s); }
bool valetCavalierDame(int c, int s) { return s >= 1 && s <= 4 && c >= valetDe(s) && c <= dameDe(s); }
}  // namespace

void Moteur::csObligPetit()
{
    if (petit_sur_premiere_coupe != 1) return;
    int jamais = 0;
    for (int s = 1; s <= 4; ++s)
        if (ent[s] == 0) ++jamais;
    for (int s = 1; s <= 4; ++s) {
        const bool seule = moi != prn && oblig[moi] == 0 && ent[s] == 0 && jamais == 1;
        const bool ouverte = ent[s] > 0 && ent[s] != prn && ntour[s] == 1 && dansCouleur(p[1], s) && pj == 0;
        if (seule || ouverte) {
            oblig[moi] = s;
            reste[s] = 1;
        }
    }
}

void Moteur::csPointpose()
{
    for (int x = 1; x <= 4; ++x) pointpose[x] = 0;
    if (moi != prn || crt != 4 || mtr != prn || cnp < 1 || cnp > 4 || nb[cnp][moi] != 0
        || acoupe[moi][cnp] <= 1 || ntour[cnp] <= 2)
        return;
    if (jr == duf) {
        if (honneur(p[4], cnp)) pointpose[duf] = 1;
        if (honneur(p[1], cnp) && dansCouleur(p[4], cnp)) pointpose[dum] = 1;
    } else if (jr == dum) {
        if (honneur(p[4], cnp)) pointpose[dum] = 1;
        if (honneur(p[3], cnp) && dansCouleur(p[4], cnp)) pointpose[duf] = 1;
    } else if (jr == prn) {
        if (honneur(p[1], cnp)) pointpose[duf] = 1;
        if (honneur(p[2], cnp)) pointpose[dum] = 1;
    }
}

void Moteur::csForcages()
{
    const bool premierPli = crt == 4 && cnp >= 1 && cnp <= 4 && ntour[cnp] == 1;
    if (premierPli && mtr == prn && (p[1] == cavalierDe(cnp) || p[1] == dameDe(cnp)) && ro[cnp] == moi)
        forcagesouspiece = cnp;
    if (forcagesouspiece >= 1 && forcagesouspiece <= 4 && maitre[forcagesouspiece] != roiDe(forcagesouspiece))
        forcagesouspiece = 0;
    if (!premierPli) return;
    const bool maitreChezMoi = tientCarte(moi, maitre[cnp]);
    if (mtr == prn) {
        if ((jr == duf && valetCavalierDame(p[3], cnp)) || (jr == dum && valetCavalierDame(p[2], cnp))
            || (jr == prn && valetCavalierDame(p[4], cnp)))
            avance[cnp] = 1;
        if (jr == prn && p[4] >= asDe(cnp) && p[4] <= dixDe(cnp) && maitreChezMoi) avance[cnp] = 2;
        return;
    }
    if (jr == duf && valetCavalierDame(p[3], cnp) && cote(p[4]) && mtr == duf) avance[cnp] = 1;
    if (jr == dum && valetCavalierDame(p[2], cnp) && cote(p[4]) && (mtr == dum || mtr == duf)) avance[cnp] = 1;
    auto basse = [&](int c) { return c >= asDe(cnp) && c <= cavalierDe(cnp); };
    if (jr == prn && basse(p[1]) && basse(p[2]) && basse(p[3]) && (cote(p[4]) || p[4] == EXCUSE) && maitreChezMoi)
        avance[cnp] = 2;
    if (jr == dev && (p[1] == valetDe(cnp) || p[1] == cavalierDe(cnp))) {
        const int roiC = roiDe(cnp);
        if ((p[2] == roiC && (estAtout(p[3]) || estAtout(p[4]))) || (p[3] == roiC && estAtout(p[4])))
            forcageprn = cnp;
    }
}

void Moteur::csSurc()
{
    // Only a seat's own number is ever put in tenuu: most deals leave it empty.
    if (!nuls4(tenuu))
        for (int s = 1; s <= 4; ++s) {
            const int t = tenuu[s];
            if (t >= 1 && t <= 4 && cpe[t][prn][s] == 1) tenuu[s] = 0;
        }
    // Every rule needs the engine to hold the taker void in s: the four suits are tested at
    // once and only those go through the rules (cpe is only read here).
    const unsigned vides = egaux4(cpe[moi][prn], 1);
    if (vides == 0) return;
    const int *const vuDum = cpe[moi][dum];
    const int *const vuDuf = cpe[moi][duf];
    const int siegeDum = dum, siegeDuf = duf;
    for (int s = 1; s <= 4; ++s) {
        // The rules are taken last first: the first that holds gives the mark the later ones
        // would have overwritten.
        if ((vides >> (s - 1) & 1) == 0) continue;
        if (vuDum[s] == 1) {
            surc[s] = siegeDum;
            continue;
        }
        if (vuDuf[s] == 1) {
            surc[s] = siegeDuf;
            continue;
        }
        if (cpe[1][prn][s] != 1 || cpe[2][prn][s] != 1 || cpe[3][prn][s] != 1 || cpe[4][prn][s] != 1)
            continue;
        if (cpe[prn][duf][s] == 1 && cpe[dev][duf][s] == 1 && cpe[dum][duf][s] == 1)
            surc[s] = duf;
        else if (cpe[prn][dum][s] == 1 && cpe[dev][dum][s] == 1 && cpe[duf][dum][s] == 1)
            surc[s] = dum;
    }
}

void Moteur::csRetraits()
{
    if (!nuls4(oblig))
        for (int v = 1; v <= 4; ++v) {
            const int s = oblig[v];
            if (s >= 1 && s <= 4 && cpe[v][prn][s] == 1) oblig[v] = 0;
        }
    // Only the king or the queen of the card's own suit can withdraw a signal.
    if (cx > 21 && cx < NB_CARTES) {
        const int s = couleurDe(cx);
        if ((cx == roiDe(s) || cx == dameDe(s)) && hon_annonce[s] == jr && ntour[s] > 1) hon_annonce[s] = 0;
        if (cx == dameDe(s) && dameannoncee[s] == 1 && cnp == s) dameannoncee[s] = 0;
    }
}

void Moteur::csRoisSecs()
{
    if (moi != prn) return;
    // Most hands hold no bare king: nothing to clear.
    if (roipicsec != 1 && roicoeursec != 1 && roikarsec != 1 && roitrefsec != 1) return;
    int *const drapeaux[4] = {&roipicsec, &roicoeursec, &roikarsec, &roitrefsec};
    const int couleurs[4] = {PIQUE, COEUR, CARREAU, TREFLE};
    for (int k = 0; k < 4; ++k)
        if (cx == roiDe(couleurs[k]) && *drapeaux[k] == 1 && totpr[couleurs[k]] > 3) *drapeaux[k] = 0;
    for (int k = 0; k < 4; ++k)
        if (ntour[couleurs[k]] == 2 && *drapeaux[k] == 1) *drapeaux[k] = 0;
}

void Moteur::csPiececoupee()
{
    if (cp > 2 || crt != 4 || jr != dev) return;
    if (cnp == piececoupee) piececoupee = 0;
    if (cnp < 1 || cnp > 4 || gmaitre[cnp] != prn) return;
    const bool coupe = estAtout(p[2]) || estAtout(p[3]) || estAtout(p[4]);
    if ((ntour[cnp] == 2 && p[1] == dameDe(cnp) && tot[cnp] > 6 && coupe)
        || (ntour[cnp] == 3 && p[1] == cavalierDe(cnp) && tot[cnp] > 10 && coupe))
        piececoupee = cnp;
}

}  // namespace velmorin64
