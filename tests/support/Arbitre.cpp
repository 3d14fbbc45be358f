// The referee's rules, written from the rules of French tarot (the federation's scoring, with the
// misères as this game counts them), on the deal recorder's line alone.

#include "Arbitre.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace arbitre {

namespace {

// ---- Cards ----------------------------------------------------------------------------------------

constexpr int Petit = 57, VingtEtUn = 77, Excuse = 78;

// Card numbers run 1 to 56 for the four plain suits of fourteen, 57 to 77 for the trumps and 78
// for the Excuse. They serve directly as bit positions in a Cartes, so position 0 is never a card.
bool estCarte(int c) { return c >= 1 && c <= 78; }
bool estAtout(int c) { return c >= Petit && c <= VingtEtUn; }   // the Excuse is no trump
bool estCouleur(int c) { return c >= 1 && c <= 56; }
// Card 14 gives suit 0, card 15 gives suit 1 and card 56 gives suit 3. The Excuse falls into 4
// with the trumps, so code that compares suits has to set it aside first.
int couleurDe(int c) { return estCouleur(c) ? (c - 1) / 14 : 4; }
// Has a meaning for plain cards only: card 57 would give rank 1 like an ace. The helpers that use
// it test estCouleur or rule out the trumps beforehand.
int rangDe(int c) { return (c - 1) % 14 + 1; }
bool estBout(int c) { return c == Petit || c == VingtEtUn || c == Excuse; }
bool estHonneur(int c) { return estCouleur(c) && rangDe(c) >= 11; }   // valet, cavalier, dame, roi
bool estRoi(int c) { return estCouleur(c) && rangDe(c) == 14; }

// The values are multiples of a half and sum to 91 over the deck: 17 for each suit, 13.5 for the
// three oudlers and 9.5 for the other nineteen trumps. Doubles hold halves exactly, which is why
// totals can be compared with == and != further down.
double valeur(int c)
{
    // The oudlers come first, since the next test would give them the half point of an ordinary
    // trump.
    if (estBout(c))
        return 4.5;
    if (!estCouleur(c))
        return 0.5;
    switch (rangDe(c)) {
    case 14: return 4.5;
    case 13: return 3.5;
    case 12: return 2.5;
    case 11: return 1.5;
    default: return 0.5;
    }
}

// The hands and the dog make up the deck: 3 x 24 + 6, 4 x 18 + 6 and 5 x 15 + 3 are all 78.
int cartesParMain(int n) { return n == 3 ? 24 : n == 4 ? 18 : 15; }
int tailleChien(int n) { return n == 5 ? 3 : 6; }
// The number of cards a handful must show, for genre 1 to 3: a genre 2 at four players needs 13.
// Another genre gives 0, but n is not checked here and must be 3 to 5, which Arbitre makes sure of
// at its start.
int taillePoignee(int n, int genre)
{
    static const int tailles[3][3] = {{13, 15, 18}, {10, 13, 15}, {8, 10, 13}};
    return genre >= 1 && genre <= 3 ? tailles[n - 3][genre - 1] : 0;
}
// The next seat round the table, on seats numbered from 1: at four players seat 3 gives 4 and seat
// 4 gives 1.
int apres(int place, int n) { return place % n + 1; }

const char *nomContrat(int c)
{
    static const char *noms[] = {"Passe", "Petite", "Garde", "Garde Sans", "Garde Contre"};
    return c >= 0 && c <= 4 ? noms[c] : "?";
}

// Writes a set in the notation that cartes() reads, the dash for an empty set included.
std::string liste(const Cartes &s)
{
    std::string t;
    for (int c = 1; c <= 78; ++c)
        if (s[std::size_t(c)])
            t += (t.empty() ? "" : ",") + std::to_string(c);
    return t.empty() ? "-" : t;
}

template <typename P>
bool tient(const Cartes &main, P p)
{
    for (int c = 1; c <= 78; ++c)
        if (main[std::size_t(c)] && p(c))
            return true;
    return false;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing.
int compte(const Cartes &main, bool (*p)(int))
{
    int k = 0;
    for (int c = 1; c <= 78; ++c)
        k += main[std::size_t(c)] && p(c);
    return k;
}

// The cards of a plain suit 0..3, or the trumps (4).
const Cartes &famille(int f)
{
    // Built once, at the first call. The loop stops at 77 because couleurDe would file the Excuse
    // with the trumps, and a hand holding only the Excuse would then be forced to trump.
    static const std::array<Cartes, 5> familles = [] {
        std::array<Cartes, 5> t{};
        for (int c = 1; c <= 77; ++c)
            t[std::size_t(couleurDe(c))][std::size_t(c)] = true;
        return t;
    }();
    return familles[std::size_t(f)];
}

// The trumps above card c.
Cartes atoutsAuDessus(int c)
{
    // Shifting right and back left clears the positions 0 to c: for c = 60 the trumps 61 to 77
    // remain, for c = 77 none.
    return (famille(4) >> std::size_t(c + 1)) << std::size_t(c + 1);
}

// ---- The laws of play -----------------------------------------------------------------------

// Why the hand may not play the card on the trick so far; nullptr when it may. appelee is the
// called card at the first trick of a five-player deal, 0 otherwise.
const char *interdite(const Cartes &main, const std::vector<int> &pli, int carte, int appelee)
{
    // Leaves before the suit rules, as the Excuse may be played on any trick whatever the hand
    // holds.
    if (carte == Excuse)
        return nullptr;
    // A suit of -1 means that none has been led yet; a highest trump of 0 means that any trump is
    // high enough.
    int demandee = -1, plusHautAtout = 0;
    for (int c : pli) {
        if (c == Excuse)
            continue;
        // The first card other than the Excuse sets the suit: on a trick 78, 20 the suit to follow
        // is that of card 20.
        if (demandee < 0)
            demandee = couleurDe(c);
        if (estAtout(c))
            plusHautAtout = std::max(plusHautAtout, c);
    }
    if (demandee < 0) {
        // The lead (or the card after a lone Excuse) is free, but the called suit opens the
        // five-player deal only with the called card itself.
        if (appelee && estCouleur(carte) && couleurDe(carte) == couleurDe(appelee) && carte != appelee)
            return "la couleur appelée ouverte au premier tour par une autre carte que la carte appelée";
        return nullptr;
    }
    // The hand must still contain the card being judged, since the caller removes it afterwards. A
    // trump lead skips this test and is handled by the trump rules below.
    if (demandee < 4 && (main & famille(demandee)).any())
        return estCouleur(carte) && couleurDe(carte) == demandee ? nullptr : "ne fournit pas la couleur demandée";
    // With neither the suit nor a trump in hand, any card may be thrown away.
    if ((main & famille(4)).none())
        return nullptr;
    // The Excuse has already left the function, so a card that is no trump here is a plain card
    // played while the hand holds a trump.
    if (!estAtout(carte))
        return demandee == 4 ? "ne fournit pas l'atout demandé" : "ne coupe pas alors qu'il a de l'atout";
    // A lower trump is refused only if the hand could go higher. Over a 60, a hand with 58 and 70
    // may not play 58, while a hand with 58 and 59 may play either. The same holds when a plain
    // suit was led and someone has already trumped it.
    if (carte < plusHautAtout && (main & atoutsAuDessus(plusHautAtout)).any())
        return "ne monte pas à l'atout alors qu'il le peut";
    return nullptr;
}

// The position (0..) of the card that wins the trick: the highest trump, else the highest card
// of the suit led; the Excuse never wins (but for the slam lead, decided by the caller).
int gagnante(const std::vector<int> &pli)
{
    // Stays at -1 when the trick holds nothing but the Excuse or is empty; the caller has to
    // handle that.
    int meilleure = -1, demandee = -1;
    for (int k = 0; k < int(pli.size()); ++k) {
        const int c = pli[std::size_t(k)];
        if (c == Excuse)
            continue;
        if (demandee < 0) {
            demandee = couleurDe(c);
            meilleure = k;
            continue;
        }
        const int b = pli[std::size_t(meilleure)];
        // The best card so far is either of the suit led or a trump, so comparing numbers is
        // enough once the suit matches. On 20, 25, 3, 57 the lead passes from 20 to 25, card 3 is
        // of another suit and cannot win, and the Petit takes the trick.
        if (estAtout(c) ? (!estAtout(b) || c > b) : (!estAtout(b) && couleurDe(c) == demandee && c > b))
            meilleure = k;
    }
    return meilleure;
}

// ---- The judge --------------------------------------------------------------------------------

struct Juge {
    // A reference, so the deal must outlive the judge; the faults copy the name they need from it.
    const DonneJouee &d;
    std::vector<Faute> fautes;

    // Place 0 marks a fault of the whole deal rather than of one seat, and Texte then leaves the
    // seat out.
    void faute(const std::string &regle, int place, const std::string &detail)
    {
        fautes.push_back({d.nom, regle, place, detail});
    }
};

std::string s(int v) { return std::to_string(v); }
std::string s(const std::vector<int> &cartes)
{
    std::string t;
    for (int c : cartes)
        t += (t.empty() ? "" : ",") + std::to_string(c);
    return t.empty() ? "vide" : t;
}
// A stream writes 4.5 and 91 where std::to_string would write 4.500000 and 91.000000.
std::string s(double v)
{
    std::ostringstream o;
    o << v;
    return o.str();
}

} // namespace

// The slam announcer leads the first trick, otherwise the seat after the dealer does. Should
// several seats have announced, the lowest seat number is taken, not the first to speak. Index 0
// of the array is not read.
int PremierEntameur(int nombre, int donneur, const std::array<bool, 6> &chelems)
{
    for (int i = 1; i <= nombre; ++i)
        if (chelems[std::size_t(i)])
            return i;
    return apres(donneur, nombre);
}

// Replays the deal and works out taker, camps, tricks and score from the recorded moves, then
// compares them with what the deal stored. Most faults do not stop the judgement, so one deal can
// report several. It returns early only where the later rules would have nothing sound to work on:
// an unreadable record, a bad deal of the cards, missing bids, a passed deal or an incomplete
// play.
std::vector<Faute> Arbitre(const DonneJouee &d, const Options &o)
{
    Juge j{d, {}};
    const int n = d.nombre;
    // Lit sets the number of players to 0 when it could not read a line, so such a deal ends here.
    // The range also protects the tables indexed by n - 3.
    if (n < 3 || n > 5 || d.donneur < 1 || d.donneur > n) {
        j.faute("relevé de la donne", 0, "illisible (joueurs " + s(n) + ", donneur " + s(d.donneur) + ")");
        return j.fautes;
    }
    const int H = cartesParMain(n), D = tailleChien(n);
    // The guard to apply to a recorded seat before it indexes an array: those arrays have six
    // entries and use 1 to n.
    auto place = [&](int p) { return p >= 1 && p <= n; };

    // ---- The deal: every card once, hands and dog of the right sizes.
    {
        Cartes toutes = d.chien;
        int total = int(d.chien.count());
        if (int(d.chien.count()) != D)
            j.faute("donne", 0, "chien de " + s(int(d.chien.count())) + " cartes au lieu de " + s(D));
        for (int i = 1; i <= n; ++i) {
            const Cartes &m = d.mains[std::size_t(i)];
            if (int(m.count()) != H)
                j.faute("donne", i, "main de " + s(int(m.count())) + " cartes au lieu de " + s(H));
            toutes |= m;
            total += int(m.count());
        }
        // Both counts are needed: a card dealt twice in place of another leaves the total at 78
        // but the union at 77. Bit 0 is tested apart because it could stand in for a missing card
        // in the union.
        if (toutes[0] || total != 78 || int(toutes.count()) != 78)
            j.faute("donne", 0, "les 78 cartes ne sont pas données une fois chacune");
        // The hands feed every later check, so a wrong deal would only produce a string of
        // misleading faults.
        if (!j.fautes.empty())
            return j.fautes;
    }

    // ---- The bidding: one turn from the seat after the dealer to the dealer.
    std::vector<Enchere> encheres = d.encheres;
    // In this mode the bids are rebuilt from the contract each seat keeps, in speaking order: with
    // dealer 3 at four players the seats are 4, 1, 2, 3. The slam flag is left false, as the
    // announcements are then read from the seats.
    if (o.coupsMuets) {
        if (!d.complet) {
            j.faute("relevé de la donne", 0, "sans les enchères des places");
            return j.fautes;
        }
        encheres.clear();
        for (int k = 0, p = apres(d.donneur, n); k < n; ++k, p = apres(p, n))
            encheres.push_back({0, p, d.contrats[std::size_t(p)], false});
    }
    int preneur = 0, contrat = 0;
    {
        // The expected seat follows the seat that really spoke, so a single bid out of turn does
        // not put all the following ones at fault.
        int attendue = apres(d.donneur, n);
        for (std::size_t k = 0; k < encheres.size(); ++k) {
            const Enchere &e = encheres[k];
            if (e.place != attendue) {
                j.faute(k == 0 ? "premier enchérisseur" : "tour d'enchères", e.place,
                        "enchère n° " + s(int(k + 1)) + " de la place " + s(e.place) + " au lieu de la place "
                            + s(attendue) + " (donneur " + s(d.donneur) + ")");
            }
            // A pass, contract 0, matches none of these branches. A bid that beats the highest so
            // far makes its seat the taker. With coupsMuets a contract that does not beat it is
            // passed over without a fault and without changing the taker.
            if (e.contrat < 0 || e.contrat > 4) {
                j.faute("enchère", e.place, "contrat inconnu " + s(e.contrat));
            } else if (e.contrat > 0 && e.contrat <= contrat && !o.coupsMuets) {
                j.faute("enchère", e.place,
                        std::string(nomContrat(e.contrat)) + " ne couvre pas " + nomContrat(contrat));
            } else if (e.contrat > contrat) {
                contrat = e.contrat;
                preneur = e.place;
            }
            // Compares the bid with the contract the seat keeps, once the seat number is known to
            // be a valid index.
            if (d.complet && place(e.place) && d.contrats[std::size_t(e.place)] != e.contrat)
                j.faute("enchère enregistrée", e.place,
                        std::string("annoncée ") + nomContrat(e.contrat) + ", la place garde "
                            + nomContrat(d.contrats[std::size_t(e.place)]));
            if (e.chelem && d.complet && place(e.place) && !d.chelems[std::size_t(e.place)])
                j.faute("annonce de chelem", e.place, "annoncé avec l'enchère, absent de la place");
            attendue = apres(e.place, n);
        }
        if (int(encheres.size()) != n)
            j.faute("tour d'enchères", 0, s(int(encheres.size())) + " enchères au lieu de " + s(n));
    }
    // Only reports the difference: everything after this goes on with the taker and contract found
    // from the bids, not with those stored in the deal.
    if (d.complet && (d.preneur != preneur || d.contrat != contrat))
        j.faute("preneur", d.preneur,
                "la donne joue " + std::string(nomContrat(d.contrat)) + " de la place " + s(d.preneur)
                    + " ; les enchères donnent " + nomContrat(contrat) + " de la place " + s(preneur));
    // With no taker there are no camps and no score, so the one thing left to check is that nobody
    // played a card.
    if (preneur == 0) {
        if (!d.jeux.empty())
            j.faute("donne passée", 0, "personne n'a pris et des cartes ont été jouées");
        return j.fautes;
    }
    const bool ecartVu = contrat <= 2;   // a petite or a garde: the taker takes the dog and discards

    // ---- The slam announcements.
    std::array<bool, 6> chelems{};
    // A complete record keeps the announcements by seat. Otherwise they are gathered from the two
    // moves that can carry one, the bid and the discard.
    if (d.complet) {
        chelems = d.chelems;
    } else {
        for (const Enchere &e : encheres)
            if (e.chelem && place(e.place))
                chelems[std::size_t(e.place)] = true;
        for (const Ecart &e : d.ecarts)
            if (e.chelem && place(e.place))
                chelems[std::size_t(e.place)] = true;
    }
    for (const Ecart &e : d.ecarts)
        if (e.chelem && d.complet && place(e.place) && !d.chelems[std::size_t(e.place)])
            j.faute("annonce de chelem", e.place, "annoncé avec l'écart, absent de la place");

    // ---- The call at five players, and the camps.
    int partenaire = 0;
    int appelee = 0;   // the called card
    if (n == 5) {
        int octet = d.appel;
        if (!o.coupsMuets) {
            // A missing or repeated call is a fault, but the first one, if there is one, is still
            // used so that the camps can be worked out.
            if (d.appels.size() != 1) {
                j.faute("appel", preneur, s(int(d.appels.size())) + " appels au lieu d'un");
            }
            if (!d.appels.empty()) {
                const Appel &a = d.appels.front();
                if (a.place != preneur)
                    j.faute("appel", a.place, "appel fait par une autre place que le preneur " + s(preneur));
                octet = a.octet;
                if (d.complet && d.appel != a.octet)
                    j.faute("appel enregistré", preneur, "appel " + s(a.octet) + ", la donne garde " + s(d.appel));
            }
        }
        // The low seven bits hold the suit and the high bit says that a queen is called instead of
        // a king. An octet of 2 calls card 14 x 2 + 14 = 42, and 0x82 calls card 14 x 2 + 13 = 41.
        const int suite = octet & 0x7F;
        const bool dame = (octet & 0x80) != 0;
        if (suite > 3) {
            j.faute("appel", preneur, "couleur appelée inconnue (octet " + s(octet) + ")");
        } else {
            appelee = 14 * suite + (dame ? 13 : 14);
            if (dame) {
                // The four kings are cards 14, 28, 42 and 56. They are looked for in the hand as
                // dealt, so a king found in the dog does not count.
                bool quatreRois = true;
                for (int c = 0; c < 4; ++c)
                    quatreRois = quatreRois && d.mains[std::size_t(preneur)][std::size_t(14 * c + 14)];
                if (!quatreRois)
                    j.faute("appel d'une dame", preneur, "une dame appelée sans tenir les quatre rois");
            }
            // If the called card is in the taker's own hand or in the dog, no seat matches,
            // partenaire stays 0 and the taker plays alone against four.
            for (int i = 1; i <= n; ++i)
                if (i != preneur && d.mains[std::size_t(i)][std::size_t(appelee)])
                    partenaire = i;
        }
    } else if (!d.appels.empty()) {
        j.faute("appel", d.appels.front().place, "un appel à " + s(n) + " joueurs");
    }
    // Camp 1 is the attack and camp 2 the defence, so 3 minus a camp gives the other one. A
    // partenaire of 0 matches no seat, as the seats start at 1.
    std::array<int, 6> camp{};
    for (int i = 1; i <= n; ++i)
        camp[std::size_t(i)] = i == preneur || i == partenaire ? 1 : 2;
    if (d.complet)
        for (int i = 1; i <= n; ++i)
            if (d.camps[std::size_t(i)] != camp[std::size_t(i)])
                j.faute(n == 5 ? "partenaire" : "camps", i,
                        "la donne met la place dans le camp " + s(d.camps[std::size_t(i)]) + " au lieu du camp "
                            + s(camp[std::size_t(i)])
                            + (n == 5 ? " (la carte appelée est chez la place " + s(partenaire) + ")" : ""));

    // ---- The dog and the discard; the hands the seats play from.
    std::array<Cartes, 6> mains = d.mains;
    Cartes ecart;
    if (ecartVu) {
        // Without a recorded discard move the stored discard is the only source, so there is
        // nothing to compare it with.
        if (o.coupsMuets) {
            ecart = d.ecart;
        } else {
            // As with the call, a wrong number of discards is reported and the first one is still
            // judged.
            if (d.ecarts.size() != 1)
                j.faute("écart", preneur, s(int(d.ecarts.size())) + " écarts au lieu d'un");
            if (!d.ecarts.empty()) {
                const Ecart &e = d.ecarts.front();
                if (e.place != preneur)
                    j.faute("écart", e.place, "écart fait par une autre place que le preneur " + s(preneur));
                ecart = e.cartes;
            }
            if (d.complet && d.ecart != ecart)
                j.faute("écart enregistré", preneur, "écart " + liste(ecart) + ", la donne garde " + liste(d.ecart));
        }
        // The taker may discard from the hand and the dog together: at four players 18 + 6 = 24
        // cards, which come back to 18 once the discard is removed below.
        const Cartes avecChien = mains[std::size_t(preneur)] | d.chien;
        if (int(ecart.count()) != D)
            j.faute("taille de l'écart", preneur, s(int(ecart.count())) + " cartes au lieu de " + s(D));
        // What remains after masking out the cards the taker had is what could not have been
        // discarded.
        if ((ecart & ~avecChien).any())
            j.faute("écart", preneur, "des cartes qui ne sont ni dans sa main ni au chien : " + liste(ecart & ~avecChien));
        int atouts = 0;
        for (int c = 1; c <= 78; ++c) {
            if (!ecart[std::size_t(c)])
                continue;
            if (estRoi(c) || estBout(c))
                j.faute("écart", preneur, "un roi ou un bout à l'écart (" + s(c) + ")");
            atouts += estAtout(c);
        }
        // Trumps go to the discard only when nothing else may: the plain cards but the kings first.
        const int autres = compte(avecChien, [](int c) { return estCouleur(c) && !estRoi(c); });
        // With a dog of 6 and 4 plain cards other than kings, 2 trumps may be discarded; with 6 or
        // more such cards, none. The max keeps the allowance from going below zero.
        if (atouts > std::max(0, D - autres))
            j.faute("écart", preneur,
                    s(atouts) + " atouts à l'écart alors que " + s(autres) + " cartes de couleur le permettaient");
        // The play and the handful checks use this hand, not the one dealt.
        mains[std::size_t(preneur)] = avecChien & ~ecart;
    } else {
        // In these contracts nobody takes the dog, so no discard may exist and the stored discard
        // has to be the dog itself.
        if (!d.ecarts.empty())
            j.faute("écart", d.ecarts.front().place, "un écart après une " + std::string(nomContrat(contrat)));
        if (d.complet && d.ecart != d.chien)
            j.faute("chien", preneur, "le chien " + liste(d.chien) + " devient " + liste(d.ecart));
    }

    // ---- The play, trick by trick.
    const int premier = PremierEntameur(n, d.donneur, chelems);
    if (int(d.jeux.size()) != n * H)
        j.faute("nombre de cartes jouées", 0, s(int(d.jeux.size())) + " cartes jouées au lieu de " + s(n * H));
    // Counts whole tricks only, and no more than a hand has cards. With 50 cards at four players
    // 12 tricks are replayed and the last 2 cards are left out.
    const int nbPlis = std::min<int>(H, int(d.jeux.size()) / n);
    std::vector<Pli> plis;
    std::vector<int> gagnants;        // the seat that won each trick
    std::array<Cartes, 6> enMain = mains;
    int entame = premier;
    for (int t = 0; t < nbPlis; ++t) {
        // The leader is the seat that really played first, even when it is the wrong one, so that
        // the rest of the trick is judged in its own order.
        Pli p{t + 1, d.jeux[std::size_t(t * n)].place, {}};
        if (p.entame != entame)
            j.faute(t == 0 ? "entame du premier pli" : "entame du pli suivant", p.entame,
                    "le pli " + s(t + 1) + " est entamé par la place " + s(p.entame) + " au lieu de la place "
                        + s(entame)
                        + (t == 0 ? (chelems == std::array<bool, 6>{} ? " (après le donneur " + s(d.donneur) + ")"
                                                                      : " (qui a annoncé le chelem)")
                                  : " (qui a gagné le pli " + s(t) + ")"));
        for (int k = 0; k < n; ++k) {
            const Jeu &c = d.jeux[std::size_t(t * n + k)];
            // With seat 3 leading at four players, the order is 3, 4, 1, 2.
            const int attendue = (p.entame - 1 + k) % n + 1;
            if (c.place != attendue)
                j.faute("ordre de jeu", c.place,
                        "carte " + s(k + 1) + " du pli " + s(t + 1) + " jouée par la place " + s(c.place)
                            + " au lieu de la place " + s(attendue));
            // An unusable card is still added to the trick, because a card's position there is
            // what gives its seat later on.
            if (!place(c.place) || !estCarte(c.carte)) {
                j.faute("carte jouée", c.place, "carte " + s(c.carte) + " de la place " + s(c.place));
                p.cartes.push_back(c.carte);
                continue;
            }
            Cartes &m = enMain[std::size_t(c.place)];
            // Tests possession first, since interdite only looks at whether the play is lawful and
            // would not notice a card the seat does not hold. The called card matters in the first
            // trick at five players, and 0 switches that rule off elsewhere.
            if (!m[std::size_t(c.carte)]) {
                j.faute("carte hors de la main", c.place, "le " + s(c.carte) + " au pli " + s(t + 1));
            } else if (const char *r = interdite(m, p.cartes, c.carte, n == 5 && t == 0 ? appelee : 0)) {
                j.faute("carte interdite", c.place,
                        "le " + s(c.carte) + " au pli " + s(t + 1) + " : " + r + " (pli " + s(p.cartes) + ")");
            }
            // The card leaves the hand and joins the trick only after the check: interdite needs
            // the hand still holding it and the trick as it stood before it.
            m[std::size_t(c.carte)] = false;
            p.cartes.push_back(c.carte);
        }
        const int g = gagnante(p.cartes);
        // Turns a position into a seat: with seat 3 leading at four players, position 2 is (3 - 1
        // + 2) % 4 + 1 = seat 1. If no card can win, the leader keeps the trick.
        const int gagnant = g < 0 ? p.entame : (p.entame - 1 + g) % n + 1;
        plis.push_back(p);
        gagnants.push_back(gagnant);
        entame = gagnant;
    }
    // Remembered for the count below, where an Excuse played at the last trick changes camp unless
    // this is true.
    bool entameChelem = false;
    if (nbPlis == H) {
        for (int i = 1; i <= n; ++i)
            if (enMain[std::size_t(i)].any())
                j.faute("mains jouées", i, "il reste " + liste(enMain[std::size_t(i)]));
        // The slam lead: the Excuse led at the last trick by a camp that won every other trick
        // wins it.
        int plisDuCamp = 0;
        const int meneur = plis.back().entame;
        // Counts the tricks before the last one won by the leader's camp. With 18 cards a hand,
        // all 17 are needed for the Excuse to take the last.
        for (int t = 0; t + 1 < H; ++t)
            plisDuCamp += camp[std::size_t(gagnants[std::size_t(t)])] == camp[std::size_t(meneur)];
        entameChelem = plis.back().cartes.front() == Excuse && plisDuCamp == H - 1;
        // gagnante passes over the Excuse and has named another seat, so the winner is put right
        // before the points and the tricks are counted.
        if (entameChelem)
            gagnants.back() = meneur;
    }

    // ---- The tricks the deal stored.
    if (d.complet) {
        // The number of tricks is compared only for a play that went to its end; the loop below
        // then compares those present on both sides.
        if (d.plis.size() != plis.size() && nbPlis == H)
            j.faute("plis enregistrés", 0, s(int(d.plis.size())) + " plis enregistrés pour " + s(nbPlis) + " joués");
        for (std::size_t t = 0; t < std::min(d.plis.size(), plis.size()); ++t)
            if (d.plis[t].entame != plis[t].entame || d.plis[t].cartes != plis[t].cartes)
                j.faute("plis enregistrés", d.plis[t].entame,
                        "le pli " + s(int(t + 1)) + " enregistré ne suit pas les cartes jouées");
    }

    // ---- Handfuls and misères, on the hands the seats played from.
    std::array<int, 6> genres{};
    std::array<Cartes, 6> montrees{};
    for (const Poignee &p : d.poignees) {
        if (!place(p.place)) {
            j.faute("poignée", p.place, "place inconnue");
            continue;
        }
        // A genre other than 0 means that this seat has already shown a handful; the later one
        // replaces it for the checks that follow.
        if (genres[std::size_t(p.place)])
            j.faute("poignée", p.place, "deux poignées");
        genres[std::size_t(p.place)] = p.genre;
        montrees[std::size_t(p.place)] = p.cartes;
        // Shown at the first trick, when the seat is to play its first card.
        const auto premiere =
            std::find_if(d.jeux.begin(), d.jeux.end(), [&](const Jeu &c) { return c.place == p.place; });
        // The ordre values count the words of the line across all kinds of move, so a handful and
        // a card can be compared. If the seat's first card is the third of the trick, k is 2 and
        // the handful must lie between the second card and that one. For the leader, k = 0, there
        // is no lower bound. The test for the end comes first, as the iterator may not be read
        // there.
        const long k = premiere - d.jeux.begin();
        if (premiere == d.jeux.end() || k >= n || p.ordre > premiere->ordre
            || (k > 0 && p.ordre < d.jeux[std::size_t(k - 1)].ordre))
            j.faute("poignée", p.place, "montrée ailleurs qu'avant sa première carte du premier pli");
    }
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        if (d.complet) {
            // Without recorded handful moves, the one kept by the seat is taken over and then goes
            // through the same checks of size and content.
            if (o.coupsMuets && !genres[k]) {
                genres[k] = d.genres[k];
                montrees[k] = d.montrees[k];
            }
            if (d.genres[k] != genres[k])
                j.faute("poignée", i,
                        "la place déclare la poignée " + s(d.genres[k]) + ", la table a vu la poignée " + s(genres[k]));
            else if (genres[k] && d.montrees[k] != montrees[k])
                j.faute("poignée", i, "montrée " + liste(montrees[k]) + ", la place garde " + liste(d.montrees[k]));
        }
        if (genres[k]) {
            const int taille = taillePoignee(n, genres[k]);
            const Cartes &m = mains[k];
            const Cartes &c = montrees[k];
            // Counts the Excuse with the trumps, in the hand after the discard, as it may complete
            // a handful.
            const int atoutsEtExcuse = compte(m, [](int x) { return estAtout(x) || x == Excuse; });
            // An unknown genre has an expected size of 0, so the range is tested as well as the
            // count.
            if (genres[k] < 1 || genres[k] > 3 || int(c.count()) != taille)
                j.faute("poignée", i, "poignée " + s(genres[k]) + " de " + s(int(c.count())) + " cartes");
            if ((c & ~m).any())
                j.faute("poignée", i, "des cartes qui ne sont pas dans sa main : " + liste(c & ~m));
            if (tient(c, [](int x) { return !estAtout(x) && x != Excuse; }))
                j.faute("poignée", i, "une carte qui n'est pas un atout");
            // The Excuse may be shown only if the handful needs it. At four players, 9 trumps and
            // the Excuse make exactly 10, which is allowed; with 10 trumps and the Excuse the
            // count is 11 and the trumps were enough.
            if (c[Excuse] && atoutsEtExcuse != taille)
                j.faute("poignée", i, "l'Excuse montrée alors que les atouts suffisaient");
        }
        // The misères: no trump nor Excuse; no oudler nor honour (for the taker who saw the dog,
        // the discard counts with the hand).
        const bool atout = d.complet && d.misAtout[k];
        const bool tete = d.complet && d.misTete[k];
        if (atout && tient(mains[k], [](int x) { return estAtout(x) || x == Excuse; }))
            j.faute("misère d'atout", i, "la main tient de l'atout");
        const Cartes tete0 = i == preneur && ecartVu ? (mains[k] | ecart) : mains[k];
        if (tete && tient(tete0, [](int x) { return estBout(x) || estHonneur(x); }))
            j.faute("misère de tête", i, "la main tient un bout ou un honneur");
    }

    // Points and bonuses need every trick, so an incomplete play is judged on its moves alone.
    if (nbPlis != H)
        return j.fautes;

    // ---- The cards each camp wins: each trick to its winner's camp, but the Excuse stays with its
    // camp (which gives half a point for it) or, played at the last trick, goes to the other camp
    // (unless it won that trick by the slam lead). The discard goes to the attack, the dog too
    // after a garde sans, to the defence after a garde contre.
    std::array<double, 3> pointsCamp{};
    std::array<Cartes, 3> cartesCamp{};
    std::array<int, 3> plisCamp{};
    int campExcuse = 0;
    for (int t = 0; t < H; ++t) {
        const int cg = camp[std::size_t(gagnants[std::size_t(t)])];
        ++plisCamp[std::size_t(cg)];
        for (int k = 0; k < n; ++k) {
            const int c = plis[std::size_t(t)].cartes[std::size_t(k)];
            // An ordinary card goes whole to the camp that won the trick; only the Excuse needs to
            // know who played it.
            if (c != Excuse) {
                pointsCamp[std::size_t(cg)] += valeur(c);
                cartesCamp[std::size_t(cg)][std::size_t(c)] = true;
                continue;
            }
            const int cp = camp[std::size_t((plis[std::size_t(t)].entame - 1 + k) % n + 1)];
            // At the last trick the whole 4.5 goes to the camp opposite the player, whoever won
            // the trick. Earlier, the player's camp keeps 4 and the winner's camp gets 0.5, so the
            // deck still sums to 91; if both are the same camp it simply gets 4.5.
            if (t == H - 1 && !entameChelem) {
                campExcuse = 3 - cp;
                pointsCamp[std::size_t(campExcuse)] += 4.5;
            } else {
                campExcuse = cp;
                pointsCamp[std::size_t(cp)] += 4;
                pointsCamp[std::size_t(cg)] += 0.5;
            }
            // Recorded with the camp that ends up with the Excuse, as this decides who counts it
            // as an oudler.
            cartesCamp[std::size_t(campExcuse)][Excuse] = true;
        }
    }
    // These cards were never played in a trick, and without them the count would fall short of 91.
    const Cartes aPart = ecartVu ? ecart : d.chien;
    const int campChien = contrat == 4 ? 2 : 1;
    for (int c = 1; c <= 78; ++c)
        if (aPart[std::size_t(c)]) {
            pointsCamp[std::size_t(campChien)] += valeur(c);
            cartesCamp[std::size_t(campChien)][std::size_t(c)] = true;
        }
    // A check on the referee's own count, exact because the values are halves.
    if (pointsCamp[1] + pointsCamp[2] != 91)
        j.faute("91 points", 0, "l'arbitre compte " + s(pointsCamp[1] + pointsCamp[2]) + " points");

    // The points stored by seat are added up by camp. They cover the tricks alone, so the cards
    // set aside are added before the total is compared with 91.
    if (d.resultats) {
        double total = 0;
        std::array<double, 3> programme{};
        for (int i = 1; i <= n; ++i) {
            total += d.points[std::size_t(i)];
            programme[std::size_t(camp[std::size_t(i)])] += d.points[std::size_t(i)];
            if (d.gagne[std::size_t(i)][Excuse] && camp[std::size_t(i)] != campExcuse)
                j.faute("excuse", i,
                        "l'Excuse finit dans le camp " + s(camp[std::size_t(i)]) + " au lieu du camp " + s(campExcuse));
        }
        for (int c = 1; c <= 78; ++c)
            if (aPart[std::size_t(c)]) {
                total += valeur(c);
                programme[std::size_t(campChien)] += valeur(c);
            }
        // The camps are compared only if the total is right. Checking the attack is then enough,
        // as the defence holds the remainder.
        if (total != 91)
            j.faute("91 points", 0, "les places et le chien comptent " + s(total) + " points");
        else if (programme[1] != pointsCamp[1])
            j.faute("points des camps", preneur,
                    "l'attaque a " + s(programme[1]) + " points au lieu de " + s(pointsCamp[1]));
        if (d.attaque != pointsCamp[1])
            j.faute("points de l'attaque", preneur,
                    "la marque compte " + s(d.attaque) + " points au lieu de " + s(pointsCamp[1]));
    }

    // ---- The score.
    const int bouts = int(cartesCamp[1][Petit]) + int(cartesCamp[1][VingtEtUn]) + int(cartesCamp[1][Excuse]);
    // Indexed by the number of oudlers won by the attack: none needs 56 points, all three need 36.
    static const double necessaires[4] = {56, 51, 41, 36};
    static const int multiplicateurs[5] = {0, 1, 2, 4, 6};
    const double ecartPoints = pointsCamp[1] - necessaires[bouts];
    const bool faite = ecartPoints >= 0;
    // With two oudlers, 44.5 points are 3.5 above 41 and count as 4; 40.5 points are half a point
    // short, and the contract is lost by 1.
    const int diff = int(std::ceil(std::fabs(ecartPoints)));   // a half point counts as a whole one
    const int mult = multiplicateurs[contrat];
    int petit = 0, joueurDuPetit = 0;
    // Looks for the Petit in one trick and leaves both variables untouched if it is not there. The
    // sign depends on the camp that won the trick, not on the one that played the Petit; the
    // player is kept for the message.
    auto petitAuBout = [&](int t) {
        const Pli &p = plis[std::size_t(t)];
        for (int k = 0; k < n; ++k)
            if (p.cartes[std::size_t(k)] == Petit) {
                petit = camp[std::size_t(gagnants[std::size_t(t)])] == 1 ? 10 : -10;
                joueurDuPetit = (p.entame - 1 + k) % n + 1;
            }
    };
    petitAuBout(H - 1);
    // A slam by either camp: the attack has all the tricks or none.
    const bool chelemFait = plisCamp[1] == H || plisCamp[1] == 0;
    // When a slam ends with the Excuse led, the Petit counts in the trick before. As a Petit
    // already found gives 10 or -10, a petit of 0 means that the last trick did not hold it.
    if (!petit && chelemFait && plis.back().cartes.front() == Excuse)
        petitAuBout(H - 2);
    int chelem = 0, primes = 0;
    const int annonceur = [&] {
        for (int i = 1; i <= n; ++i)
            if (chelems[std::size_t(i)])
                return i;
        return 0;
    }();
    // Amounts are seen from the attack, so a slam won by the defence is negative. An announced
    // slam is worth 400 if made and costs its camp 200 if missed. Once there is an announcement,
    // the unannounced bonuses below no longer apply.
    if (annonceur) {
        const bool attaque = camp[std::size_t(annonceur)] == 1;
        const bool reussi = attaque ? plisCamp[1] == H : plisCamp[1] == 0;
        chelem = reussi ? (attaque ? 400 : -400) : (attaque ? -200 : 200);
    } else if (plisCamp[1] == H) {
        chelem = 200;
    } else if (plisCamp[1] == 0) {
        chelem = -200;
    }
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        // A handful goes to the camp that wins the deal, whoever showed it, for 20, 30 or 40
        // points by genre. The misères, in contrast, go to the camp of the seat that holds them,
        // whatever the result.
        if (genres[k])
            primes += (faite ? 1 : -1) * (10 + 10 * genres[k]);
        const int sens = camp[k] == 1 ? 1 : -1;
        if (d.complet && d.misTete[k])
            primes += 20 * sens;
        if (d.complet && d.misAtout[k])
            primes += 20 * sens;
    }
    // The contract multiplies the base and the Petit but neither the slam nor the other bonuses. A
    // garde made by 4 with the Petit won and a genre 1 handful gives (25 + 4) x 2 + 10 x 2 + 20 =
    // 98.
    const int pts = (faite ? 1 : -1) * (25 + diff) * mult + petit * mult + chelem + primes;
    // Each part of the score is compared on its own before the total, so that a wrong total can be
    // traced to its cause.
    if (d.resultats) {
        if (d.bouts != bouts)
            j.faute("bouts", preneur, "la marque compte " + s(d.bouts) + " bouts à l'attaque au lieu de " + s(bouts));
        if (d.petit != petit)
            j.faute("petit au bout", joueurDuPetit,
                    "la marque compte " + s(d.petit) + " au lieu de " + s(petit)
                        + (joueurDuPetit ? " (le Petit au dernier pli)" : " (pas de Petit au dernier pli)"));
        if (d.chelem != chelem)
            j.faute("chelem", annonceur, "la marque compte " + s(d.chelem) + " au lieu de " + s(chelem));
        if (d.primes != primes)
            j.faute("poignées et misères", 0, "la marque compte " + s(d.primes) + " au lieu de " + s(primes));
        if (d.pts != pts)
            j.faute("valeur de la donne", preneur, "la marque vaut " + s(d.pts) + " au lieu de " + s(pts));
        int somme = 0;
        for (int i = 1; i <= n; ++i) {
            const std::size_t k = std::size_t(i);
            int attendu = -pts;
            // The taker gets the value from each opponent, and a partner takes a share. For a
            // value of 58 at five players the taker has 4 x 58 - 2 x 58 = 116, the partner 58 and
            // three defenders -58 each, which sums to 0. Alone, the taker has 232.
            if (i == preneur)
                attendu = pts * (n - 1) - (partenaire ? 2 * pts : 0);
            else if (i == partenaire)
                attendu = pts;
            somme += d.scores[k];
            if (d.scores[k] != attendu)
                j.faute("score", i,
                        "marque " + s(d.scores[k]) + " au lieu de " + s(attendu) + " (" + nomContrat(contrat) + " "
                            + (faite ? "faite" : "chutée") + " de " + s(diff) + ", " + s(pointsCamp[1]) + " points et "
                            + s(bouts) + " bouts, petit au bout " + s(petit) + ", chelem " + s(chelem) + ", primes "
                            + s(primes) + ")");
        }
        // Uses the stored scores, so it tells whether the marks balance whatever the referee
        // expected.
        if (somme != 0)
            j.faute("somme des scores", 0, "les scores de la donne font " + s(somme));
    }
    return j.fautes;
}

// Writes one line for each fault and gives an empty text when there is none.
std::string Texte(const std::vector<Faute> &fautes)
{
    std::string t;
    for (const Faute &f : fautes) {
        t += "donne " + f.donne + ", règle « " + f.regle + " »";
        if (f.place)
            t += ", place " + std::to_string(f.place);
        t += " : " + f.detail + "\n";
    }
    return t;
}

// ---- Reading the recorder's line -------------------------------------------------------------

namespace {

// Calls f on each piece of t between the separators (an empty t gives one empty piece).
template <typename F>
void pourChaque(std::string_view t, char sep, F f)
{
    // The test for the end comes after the call, so the last piece is delivered too: "4," gives
    // "4" and then an empty piece.
    for (std::size_t debut = 0;;) {
        const std::size_t fin = t.find(sep, debut);
        f(t.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos)
            return;
        debut = fin + 1;
    }
}

// The whole piece must be a number: "12x" returns 12 but clears ok, and an empty piece returns 0
// and clears it. ok is never set back to true, so one flag can follow a whole line through many
// calls.
template <typename T>
T nombreDe(std::string_view t, bool &ok)
{
    T v{};
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    ok = ok && !t.empty() && erreur == std::errc() && fin == t.data() + t.size();
    return v;
}

// An empty set must be written as a dash; an empty text counts as a bad number. A number out of
// range clears ok and is not used as a bit position.
Cartes cartes(std::string_view t, bool &ok)
{
    Cartes c;
    if (t == "-")
        return c;
    pourChaque(t, ',', [&](std::string_view x) {
        const int v = nombreDe<int>(x, ok);
        ok = ok && v >= 1 && v <= 78;
        if (v >= 1 && v <= 78)
            c[std::size_t(v)] = true;
    });
    return c;
}

// Fills the entries from 1 in the order of the list. Fewer than five values leave the others as
// they were, which suits three or four players; more than five clear ok.
template <typename T, typename F>
void parPlace(std::array<T, 6> &a, std::string_view t, bool &ok, F conv)
{
    std::size_t i = 0;
    pourChaque(t, ',', [&](std::string_view x) {
        // Goes on counting past five without writing, so that the excess can be seen after the
        // loop.
        if (++i <= 5)
            a[i] = conv(x);
    });
    ok = ok && i <= 5;
}

} // namespace

// Reads words of the form key=value separated by spaces, in which the moves must stand in the
// order they were made. A mistake does not stop the reading: it is remembered in ok and turned
// into a number of players of 0 at the end.
DonneJouee Lit(const std::string &ligne, const std::string &nom)
{
    DonneJouee d;
    d.nom = nom;
    bool ok = true;
    int ordre = 0;
    auto num = [&](std::string_view x) { return nombreDe<int>(x, ok); };
    // Anything but "1" is read as false and is not treated as an error.
    auto oui = [](std::string_view x) { return x == "1"; };
    pourChaque(ligne, ' ', [&](std::string_view mot) {
        // Two spaces in a row or one at the end give an empty piece, which is no mistake.
        if (mot.empty())
            return;
        const std::size_t egal = mot.find('=');
        if (egal == std::string_view::npos) {
            ok = false;
            return;
        }
        const std::string_view cle = mot.substr(0, egal), v = mot.substr(egal + 1);
        // Keeps three fields but counts them all, so a move with too many fields fails its length
        // test and ends in the last branch as an error.
        std::array<std::string_view, 3> champ{};
        std::size_t nbChamps = 0;
        pourChaque(v, ':', [&](std::string_view x) {
            if (nbChamps < champ.size())
                champ[nbChamps] = x;
            ++nbChamps;
        });
        // The seat that ends a key ("main3").
        const int k = cle.back() - '0';
        // The clamp keeps the index within 1 to 5 even when the key does not end with a digit;
        // placeLue is what says whether the seat was really given.
        const std::size_t place = std::size_t(std::clamp(k, 1, 5));
        const bool placeLue = k >= 1 && k <= 5;
        // True for the given name followed by exactly one character, so "main3" matches and "main"
        // or "main12" does not.
        auto prefixe = [&](std::string_view p) { return cle.size() == p.size() + 1 && cle.substr(0, p.size()) == p; };
        // Counts every key, not just the moves. Only the order matters, and Arbitre uses it to
        // place a handful among the cards played.
        ++ordre;
        if (cle == "n") {
            d.nombre = num(v);
        } else if (cle == "donneur") {
            d.donneur = num(v);
        } else if (prefixe("main") && placeLue) {
            d.mains[place] = cartes(v, ok);
        } else if (cle == "chien") {
            d.chien = cartes(v, ok);
        } else if (cle == "E" && nbChamps == 3) {
            d.encheres.push_back({ordre, num(champ[0]), num(champ[1]), oui(champ[2])});
        } else if (cle == "A" && nbChamps == 2) {
            d.appels.push_back({ordre, num(champ[0]), num(champ[1])});
        } else if (cle == "C" && nbChamps == 3) {
            d.ecarts.push_back({ordre, num(champ[0]), oui(champ[1]), cartes(champ[2], ok)});
        } else if (cle == "P" && nbChamps == 3) {
            d.poignees.push_back({ordre, num(champ[0]), num(champ[1]), cartes(champ[2], ok)});
        } else if (cle == "J" && nbChamps == 2) {
            d.jeux.push_back({ordre, num(champ[0]), num(champ[1])});
        } else if (cle == "contrats") {
            // This key alone marks the record as complete, which turns on the comparisons with
            // what the deal and its seats stored.
            d.complet = true;
            parPlace(d.contrats, v, ok, num);
        } else if (cle == "chelems") {
            parPlace(d.chelems, v, ok, oui);
        } else if (cle == "mistete") {
            parPlace(d.misTete, v, ok, oui);
        } else if (cle == "misatout") {
            parPlace(d.misAtout, v, ok, oui);
        } else if (cle == "poignees") {
            parPlace(d.genres, v, ok, num);
        } else if (prefixe("montree") && placeLue) {
            d.montrees[place] = cartes(v, ok);
        } else if (cle == "camps") {
            parPlace(d.camps, v, ok, num);
        } else if (cle == "preneur") {
            d.preneur = num(v);
        } else if (cle == "contrat") {
            d.contrat = num(v);
        } else if (cle == "appel") {
            d.appel = num(v);
        } else if (cle == "ecart") {
            d.ecart = cartes(v, ok);
        } else if (cle == "pli" && nbChamps == 3) {
            // The cards go into a list rather than a set, because their order tells which seat
            // played each of them.
            Pli p{num(champ[0]), num(champ[1]), {}};
            pourChaque(champ[2], ',', [&](std::string_view x) { p.cartes.push_back(num(x)); });
            d.plis.push_back(std::move(p));
        } else if (prefixe("gagne") && placeLue) {
            // A single "gagne" key is enough to say that results are present, and Arbitre then
            // compares the points and the scores.
            d.resultats = true;
            d.gagne[place] = cartes(v, ok);
        } else if (cle == "points") {
            parPlace(d.points, v, ok, [&](std::string_view x) { return nombreDe<double>(x, ok); });
        } else if (cle == "attaque") {
            d.attaque = nombreDe<double>(v, ok);
        } else if (cle == "bouts") {
            d.bouts = num(v);
        } else if (cle == "petit") {
            d.petit = num(v);
        } else if (cle == "chelem") {
            d.chelem = num(v);
        } else if (cle == "primes") {
            d.primes = num(v);
        } else if (cle == "pts") {
            d.pts = num(v);
        } else if (cle == "scores") {
            parPlace(d.scores, v, ok, num);
        } else {
            // Reached by an unknown key, and also by a known one with the wrong number of fields
            // or without a valid seat.
            ok = false;
        }
    });
    // Arbitre refuses a deal with 0 players, so a line misread in part is reported as unreadable
    // instead of being judged on half its contents.
    if (!ok)
        d.nombre = 0;
    return d;
}

} // namespace arbitre
