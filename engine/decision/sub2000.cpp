// The play decision: the handful answers, the forced last cards, and otherwise the play
// routine picked by the seat's role, its place in the trick and what it holds. Every route
// ends in a routine that chooses; the optional ones before it may decline.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// The seat's hand row holds the Petit (sorted: behind the Excuse at most).
bool tientPetit(const Moteur &m)
{
    return m.az[m.jr][1] == PETIT || m.az[m.jr][2] == PETIT;
}

// tc is sorted and the Excuse, once played, comes first: the Petit is tc[1] or tc[2].
bool petitJoue(const Moteur &m)
{
    return m.tc[1] == PETIT || m.tc[2] == PETIT;
}

// The first slot of the hand whose card lies in [bas, haut], 0 when none.
int fenteEntre(const Moteur &m, int bas, int haut)
{
    for (int k = 1; k <= 18 - m.pli && k < NSLOTS; ++k) {
        const int c = m.az[m.jr][k];
        if (c >= bas && c <= haut) return k;
    }
    return 0;
}

}  // namespace

void Moteur::sub2000()
{
    // Routes 1 and 2: the handful question, answered only before the first trick is played.
    if (pli == 0 && interrog_poignee == 1) {
        route = ROUTE_POIGNEE;
        if (jr == prn) {
            nbrefausse();
            longueforte();
            test_poignee_montrable();
        } else if (poiprn == prn) {
            cx = 100;  // the taker has shown one: no handful, whatever the index
        } else {
            test_poignee_def();
        }
        return;
    }

    // Route 3: two cards left and the Excuse among them.
    if (pli == 16 && az[jr][1] == EXCUSE) {
        if (jr == prn && aa == 16) {
            // The taker who has won every trick keeps the Excuse for the last one.
            route = ROUTE_FORCEE;
            f = 2;
            sortie();
            return;
        }
        if (crt == 0 || az[jr][2] != PETIT || cnp == ATOUT) {
            route = ROUTE_FORCEE;
            az[jr][1] = AUCUNE;
            cx = EXCUSE;
            return;
        }
        // Excuse and Petit on a side-suit lead: the routes below choose between them.
    }

    // Route 4: the last card.
    if (pli == 17) {
        route = ROUTE_FORCEE;
        f = 1;
        sortie();
        return;
    }

    // Route 5: the taker leads, or plays second to a defender's Excuse.
    if (jr == prn && (crt == 0 || (crt == 1 && cnp == COUL_EXCUSE))) {
        route = ROUTE_ENTAME_PRENEUR;
        entamePreneur();
        return;
    }
    // Route 6: a defender leads.
    if (crt == 0) {
        route = ROUTE_ENTAME_DEFENSE;
        entameDefense();
        return;
    }
    // Route 7: trumps led. Here and at route 10 the card that sets the suit is classified, so
    // that d and h are that suit's first and last cards for the routine that follows, whatever
    // card the replay classified last.
    if (cnp == ATOUT) {
        z = p[1] == EXCUSE && crt > 1 ? p[2] : p[1];
        sub1900();
        routeAtout();
        return;
    }
    if (cnp == COUL_EXCUSE && crt == 1) {
        if (pj == 0) {
            // Route 8: a partner led the Excuse; the defender leads in its place.
            route = ROUTE_ENTAME_DEFENSE;
            entameDefense();
        } else {
            // Route 9: the taker led the Excuse.
            route = ROUTE_DEBORD;
            mainforte();
            debord();
        }
        return;
    }

    // Route 10: a side suit led; after an Excuse lead the second card gives the suit. The card
    // that gives it is classified first: d and h are then that suit's ace and king for the
    // routines that follow, the trump route's included when the second card is a trump.
    z = p[1] == EXCUSE && crt > 1 ? p[2] : p[1];
    sub1900();
    int demandee = couleurDe(p[1]);
    if (p[1] == EXCUSE && crt > 1) {
        if (estAtout(p[2])) {
            routeAtout();
            return;
        }
        demandee = couleurDe(p[2]);
    }
    const bool tient = demandee >= PIQUE && demandee <= CARREAU
                       && fenteEntre(*this, asDe(demandee), roiDe(demandee)) != 0;
    if (tient)
        suitCouleur();
    else
        routeAtout();
}

void Moteur::sortie()
{
    cx = az[jr][f];
    az[jr][f] = AUCUNE;
}

void Moteur::suitCouleur()
{
    if (jr == prn) {
        route = ROUTE_FOURNI_PRENEUR;
        if (az[jr][1] == EXCUSE) test_main_atout();
        fournipre();
    } else {
        route = ROUTE_FOURNI_DEFENSE;
        mainforte();
        fourniture3();
    }
}

void Moteur::routeAtout()
{
    if (fenteEntre(*this, PETIT, VINGT_ET_UN) != 0) {
        if (jr == prn) {
            route = ROUTE_ATOUT_PRENEUR;
            nbrefausse();
            posepetit();
            if (az[jr][1] == EXCUSE) test_main_atout();
            atoutprn();
        } else {
            route = ROUTE_ATOUT_DEFENSE;
            mainforte();
            posedefense();
            atoutdef();
        }
        return;
    }
    ordre2();
    if (jr == prn) {
        route = ROUTE_DEFAUSSE_PRENEUR;
        defauss_prn();
    } else {
        route = ROUTE_DEFAUSSE_DEFENSE;
        mainforte();
        defauss();
    }
}

// The taker's cashing lead first when the trumps still out are none, or (nearly) none and
// his own: rules L1 and L2; otherwise, or when it declines, his general lead.
void Moteur::entamePreneur()
{
    ordre();
    nbrefausse();
    if (nl != 5) test_toutmaitre();

    const int dehors = 21 - nbat - nb[ATOUT][jr];
    const bool petitSur = petitJoue(*this) || tientPetit(*this);
    const bool l1 = dehors == 0
        || (cp > GARDE
            && ((nbce[prn] == 3 && petitSur)
                || (adefausse[dev] == 1 && adefausse[duf] == 1 && adefausse[dum] == 1)));
    bool encaisse = l1;
    if (!l1 && dehors == 1 && petitSur
        && !(nb[ATOUT][jr] <= 2 && nl >= 0 && nl < NS && ntour[nl] <= 1 && nb_pasmaitresse != 0)
        && (nbfausse > 0 || nb_pasmaitresse > 0)) {
        const bool maitreAtout = max[jr][jr] == mtrpr[ATOUT];
        encaisse = (nb[ATOUT][jr] >= 3 && maitreAtout)                            // L2a
                   || (nb[ATOUT][jr] >= 2 && !tientPetit(*this) && maitreAtout);  // L2b
    }
    if (encaisse) {
        essais |= ESSAI_DEBORD_PRN;
        debord_prn();
        if (f != AUCUNE) return;
    }
    entamepren();
}

void Moteur::entameDefense()
{
    essais |= ESSAI_ENTAME_DIRECTE;
    if (entame_directe()) return;
    chaine_entame();
}

// The optional leads in their order, each declining by leaving poub at 99, then the opening
// lead while the defence has not led yet, and last the general lead, which always chooses.
void Moteur::chaine_entame()
{
    poub = AUCUNE;
    essais |= ESSAI_SAUVE_PETIT;
    sauve_petit();
    if (poub != AUCUNE) return;

    ordre();
    poub = AUCUNE;
    essais |= ESSAI_TENUE;
    tenue();
    if (poub != AUCUNE) return;

    poub = AUCUNE;
    essais |= ESSAI_PREENTAME;
    preentame();
    if (poub != AUCUNE) return;

    if (pli == 0 || (pli == 1 && preentameur == prn)) {
        poub = AUCUNE;
        essais |= ESSAI_ENTAME1;
        entame1();
        if (poub != AUCUNE) return;
    }

    ordre2();
    entame3();
}

}  // namespace velmorin64
