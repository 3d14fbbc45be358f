// Where the Petit is: the defenders' trump plays that show it, and the taker's hunt for it.
#include "model/Moteur.h"

namespace velmorin64 {

// Whether row `siege` holds the Petit (slot 1, or slot 2 behind the Excuse).
// Names `siege` as the Petit's holder and rules the other defenders out.
void Moteur::marquePetit(int siege)
{
    mf = siege;
    petit_anno = siege;
    for (int s = 1; s <= 4; ++s)
        if (s != siege && s != prn) bip[s] = 1;
}

void Moteur::detect_petit()
{
    // Every rule needs the Petit still out; the first two need the trick's last card after a
    // trump lead of the taker, the others a trump.
    if (bp != 0 || (!estAtout(cx) && (crt != 4 || der_entame != ATOUT))) return;
    detectPetitRegles();
}

// The rules themselves apart, so that the cards they do not concern pay no more than the test.
[[gnu::noinline]] void Moteur::detectPetitRegles()
{
    if (crt == 4 && cnp >= PIQUE && cnp <= CARREAU && der_entame == ATOUT) {
        // The seat that led this trick, by the seat playing fourth; 0 when no rule applies.
        const int meneur = jr == dum ? dev : jr == duf ? dum : jr == prn ? duf : 0;
        const bool base = bp == 0 && meneur != 0 && cpe[moi][prn][cnp] == 0;
        const int derniereDuMeneur = meneur == dev ? derdev : meneur == dum ? derdum : derduf;

        // A defender answering the taker's trump lead with a side suit may be saving the Petit.
        if (base && mtrini == prn && bip[meneur] == 0 && moi != prn && moi != meneur)
            essaye_peut_etre_sauvetage = cnp;
        // ...and leading it again says so.
        if (base && mtrini == meneur && maitravant == meneur && essaye_peut_etre_sauvetage == cnp
            && derniereDuMeneur == cnp && bip[meneur] == 0 && moi != prn && moi != meneur)
            petit_anno = meneur;
    }

    // A high trump on the first trump lead, far above the trump to beat.
    if (bp == 0 && bip[jr] == 0 && estAtout(cx) && jr != moi && cnp == ATOUT && ntour[ATOUT] == 1
        && pli <= 3) {
        const bool dumHaut = jr == dum && crt == 2 && pj == 0 && estAtout(p[1]) && cx >= p[1] + 7
            && cx >= 16;
        const bool dufHaut = jr == duf && crt == 3 && pj == 1
            && ((estAtout(p[2]) && cx >= p[2] + 7 && cx >= 16)
                || (p[2] == EXCUSE && cx >= p[1] + 7 && cx >= 16));
        if (dumHaut || dufHaut) {
            petit_anno2 = jr;
            max_petit_anno2[jr] = cx - 1;
        }
    }

    // A high over-ruff on the seat's first ruff of the suit.
    if (bp == 0 && crt >= 2 && bip[jr] == 0 && estAtout(cx) && jr != prn && jr != moi && pj == 1
        && cnp >= PIQUE && cnp <= CARREAU && acoupe[jr][cnp] == 1) {
        int atoutAvant = 0;
        if (estAtout(p[2])) atoutAvant = p[2];
        if (estAtout(p[3]) && p[3] > atoutAvant) atoutAvant = p[3];
        const bool dumHaut = jr == dum && crt == 3 && estAtout(p[2]) && cx >= p[2] + 10;
        const bool devHaut = jr == dev && crt == 4 && atoutAvant != 0 && cx >= atoutAvant + 10;
        if (dumHaut || devHaut) {
            petit_anno2 = jr;
            max_petit_anno2[jr] = cx - 1;
        }
    }

    // The two-trump signal: a trump, then a lower one above the reference of the first.
    if (bp == 0 && estAtout(cx) && bip[jr] == 0 && jr != prn && jr != moi) {
        bool gardes = false;
        for (z = 1; z <= 4; ++z)
            if (ten[z] != 0) gardes = true;
        if (jr == dev && crt == 3 && mtr == dev && ent[ATOUT] == duf && mod(p[1]) == 0 && !gardes)
            return;

        if (ref[jr] == 0) {
            for (f = 1; f <= crt - 1; ++f) {
                if (p[f] >= 22 && p[f] <= 77 && ref[jr] == 0 && maitre[ATOUT] > cx) ref[jr] = 1;
                if (estAtout(p[f]) && p[f] > ref[jr]) ref[jr] = p[f];
            }
        }
        if (prem_pet[jr] != 0 && ref[jr] != 0) {
            if (cx < prem_pet[jr] && cx > ref[jr] && !petitChez(moi)) {
                marquePetit(jr);
                max_petit_anno[jr] = cx - 1;
            }
            prem_pet[jr] = 2;
            ref[jr] = 99;
        }
        if (ref[jr] == 99) {
            for (f = 1; f <= crt - 1; ++f) {
                if (p[f] >= 22 && p[f] <= 77 && ref[jr] == 99 && maitre[ATOUT] > cx) ref[jr] = 1;
                if (estAtout(p[f]) && p[f] > ref[jr]) ref[jr] = p[f];
            }
        }
        if (ref[jr] != 0 && prem_pet[jr] == 0) prem_pet[jr] = cx;
        if (deux_pet[jr] != 0 && cx < deux_pet[jr] && !petitChez(moi)) {
            marquePetit(jr);
            max_petit_anno[jr] = cx - 1;
        }

        bool plusHauteAvant = false, atoutPlusHautAvant = false;
        for (f = 1; f <= crt - 1; ++f) {
            if (p[f] > cx) plusHauteAvant = true;
            if (estAtout(p[f]) && p[f] > cx) atoutPlusHautAvant = true;
        }
        if ((mtr == prn && plusHauteAvant)
            || ((crt == 2 || crt == 3) && mtr != jr && pj == 0 && atoutPlusHautAvant))
            deux_pet[jr] = cx;
    }
}

void Moteur::test_chasse()
{
    if (bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 1) {
        if (chasse == 1) chasse = 0;
        return;
    }
    if (moi != prn && !petitChez(moi)) {
        bool autresExclus = true;
        for (int k = 1; k <= 3; ++k) {
            const int x = siegeApres(prn, k);
            if (x != moi && bip[x] == 0) autresExclus = false;
        }
        if (autresExclus) return;
    }

    // The taker drawing trumps early without opening a suit of his own hunts the Petit.
    if (bp == 0 && ent[1] != prn && ent[2] != prn && ent[3] != prn && ent[4] != prn && pli <= 7
        && mainpren == 1 && (der_entame == AUCUNE || der_entame == ATOUT))
        chasse = 1;

    if (jr == prn || cb != 1) return;

    // Answers to a hunt opened by a defender's trump lead.
    if (joueurchasse >= 1 && joueurchasse <= 4 && cpe[moi][joueurchasse][ATOUT] == 1 && nbichien > 0
        && poidef == 0)
        cb = 0;
    if (cb == 1 && cnp == ATOUT && cx == EXCUSE && ntour[ATOUT] == 1 && bip[jr] == 0
        && !petitChez(moi)) {
        petit_anno = jr;
        cb = 0;
    }
    if (crt == 1 && cb == 1 && p[1] <= 21) {
        ob_cha[jr] = 1;
        bip[jr] = 1;
    }
    if (crt == 1 && cb == 1 && p[1] > 21 && bip[jr] == 0 && ob_cha[jr] == 0 && !petitChez(moi)) {
        marquePetit(jr);
        cb = 0;
    }
    if (poiprn == prn || bp == 1 || petit_anno != 0) cb = 0;
}

}  // namespace velmorin64
