// The side suit the taker must still hold, as the engine's defender seat reckons it: his hand
// holds a known number of cards, the suits he is void in hold none, his trumps are estimated;
// what the open suits cannot cover lies in one suit.
#include "evaluation/couleur_obligee.h"

#include <array>

#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// One row of the rule table: the forced suit, the suits the taker must be void in and, for a
// two-void row, the one suit left open.
struct Rangee {
    int force;
    unsigned vides;  // one bit per suit, as videsDuPreneur gives them
    int ouverte;     // 0 for a three-void row
};

constexpr unsigned bits(int a, int b, int c = 0) { return (1u << a) | (1u << b) | (c ? 1u << c : 0u); }

// Rows for diamonds come first, spades last: the last row that fires names the suit.
constexpr Rangee RANGEES[16] = {
    {4, bits(1, 2, 3), 0}, {4, bits(1, 2), 3}, {4, bits(1, 3), 2}, {4, bits(2, 3), 1},
    {3, bits(1, 2, 4), 0}, {3, bits(1, 2), 4}, {3, bits(1, 4), 2}, {3, bits(2, 4), 1},
    {2, bits(1, 3, 4), 0}, {2, bits(1, 4), 3}, {2, bits(1, 3), 4}, {2, bits(3, 4), 1},
    {1, bits(2, 3, 4), 0}, {1, bits(2, 4), 3}, {1, bits(3, 4), 2}, {1, bits(2, 3), 4},
};

// For each set of voids (the bits of videsDuPreneur), the rows whose voids it holds, one bit
// per row in table order.
constexpr auto LIGNES = [] {
    std::array<unsigned short, 32> t{};
    for (unsigned m = 0; m < 32; ++m)
        for (int r = 0; r < 16; ++r)
            if ((m & RANGEES[r].vides) == RANGEES[r].vides) t[m] |= static_cast<unsigned short>(1u << r);
    return t;
}();

enum class Variante { Estimation, AtoutsDefense, Poignee };

// The figures one variant reckons with: E in the counts, E' in the two-void test, the Excuse
// allowance A.
struct Chiffres {
    int e;
    int e_prime;
    int a;
};

int dehors(const Moteur &e, int s) { return 14 - e.tot[s] - e.nb[s][e.poub]; }

// The suits 1..4 in which the viewer marks the taker void, one bit each.
unsigned videsDuPreneur(const Moteur &e, int vue)
{
    const int(&c)[NS] = e.cpe[vue][e.prn];
    return (c[1] == 1 ? 2u : 0u) | (c[2] == 1 ? 4u : 0u) | (c[3] == 1 ? 8u : 0u) | (c[4] == 1 ? 16u : 0u);
}

void appliquer(Moteur &e, Variante v, int passe, const Chiffres &c, unsigned vides)
{
    const int vue = e.poub;
    const int n = 18 - e.pli - e.pj;
    // Only the rows whose voids the taker shows, in table order.
    for (unsigned lignes = LIGNES[vides & 31u]; lignes != 0; lignes &= lignes - 1) {
        const int r = __builtin_ctz(lignes);
        const Rangee &rg = RANGEES[r];
        const int d = rg.force;
        const bool deux_vides = rg.ouverte != 0;
        if (deux_vides && !(n > c.e_prime + dehors(e, rg.ouverte))) continue;
        if (passe == 1) {
            if (e.cpe[vue][e.prn][d] != 0) continue;
        } else if (deux_vides && !(v == Variante::AtoutsDefense && r == 15)) {
            if (e.cpe[vue][e.dum][d] != 0 && e.cpe[vue][e.duf][d] != 0 && e.cpe[vue][e.dev][d] != 0)
                continue;
        }
        // Second pass of the defence-trumps variant: two three-void rows count without the
        // partners' estimate.
        int figure = c.e;
        if (v == Variante::AtoutsDefense && passe == 2 && (r == 4 || r == 8)) figure = c.e_prime;
        int k = n - figure - c.a;
        if (deux_vides) k -= dehors(e, rg.ouverte);

        e.oblig[vue] = d;
        if (e.reste[d] < k) e.reste[d] = k;
        if (passe != 1) continue;
        if (v == Variante::AtoutsDefense && e.reste[d] == 0) e.reste[d] = 1;
        bool deduction = dehors(e, d) - e.reste[d] <= 0;
        if (v == Variante::Estimation && e.reste[d] <= 1) deduction = false;
        if (deduction) {
            // The taker holds every outstanding card of the suit: the partners hold none.
            for (e.f = 1; e.f <= 4; ++e.f)
                if (e.f != e.moi && e.f != e.prn) e.cpe[e.moi][e.f][d] = 1;
        }
    }
}

void mise_en_place(Moteur &e, int passe)
{
    if (passe == 1)
        for (int s = 1; s <= 4; ++s) {
            e.reste[s] = 0;
            e.oblig[s] = 0;
        }
    e.poub = e.moi;
    e.exc = 0;
    const int vue = e.moi;
    // A taker who has played or must hold two oudlers is taken to have started with nine
    // trumps. Every case needs a taker without a shown handful, and the Petit's and the top
    // trump's readings are made only for the cases that look at them.
    int estime = 0;
    if (e.poiprn == 0) {
        auto petit_chez_preneur = [&] { return e.bip[e.dum] == 1 && e.bip[e.duf] == 1 && e.bip[e.dev] == 1; };
        auto plus_haut = [&] {
            const int mp = e.max[vue][e.prn];
            return mp > e.max[vue][e.dum] && mp > e.max[vue][e.duf] && mp > e.max[vue][e.dev];
        };
        bool neuf = e.nombou2 >= 2;
        if (!neuf && e.cp <= 2) {
            if (e.nombou2 == 1)
                neuf = (e.bp == 0 && petit_chez_preneur())
                    || (e.bp == 1 && plus_haut() && e.maitre[0] == 21);
            else if (e.nombou2 == 0)
                neuf = e.bp == 0 && petit_chez_preneur() && plus_haut() && e.maitre[0] == 21;
        }
        if (neuf) estime = 9 - e.nombatou;
        // A positive count below the estimate: never, while there is no estimate.
        if (estime > 0 && e.nbrechezpreneur > 0.0f && e.nbrechezpreneur < static_cast<float>(estime))
            estime = static_cast<int>(e.nbrechezpreneur);
    }
    e.poub2 = estime;
}

void passe(Moteur &e, int numero, unsigned vides)
{
    // The second pass's estimate is the first one's: the rows change none of what it reads.
    if (numero == 1) {
        mise_en_place(e, 1);
    } else {
        e.poub = e.moi;
        e.exc = 0;
    }
    const int vue = e.poub;
    const int n = 18 - e.pli - e.pj;

    if (e.fer[vue] <= 1 && e.poub2 > 0 && e.poub2 < n)
        appliquer(e, Variante::Estimation, numero, {e.poub2, e.poub2, 0}, vides);

    const int e_prime = 21 - e.nbat - e.nb[0][vue];
    const int e_def = e_prime - e.resteatoutendef;
    if (e.fer[vue] <= 1 && (numero == 1 ? e_def < n : e_prime < n)) {
        if (e.az[vue][1] == 0) e.exc = 1;
        appliquer(e, Variante::AtoutsDefense, numero, {e_def, e_prime, 1 - e.xcu - e.exc}, vides);
    }

    // The Excuse of a shown handful counts among his trumps until it is played.
    if (numero == 1) e.poub1 = e.poi[e.prn][1] == 0 && e.tc[1] != 0 ? 1 : 0;
    const int connus = e.nbpoi + e.poub1;
    if (e.poiprn == e.prn && connus < 18 - e.pli)
        appliquer(e, Variante::Poignee, numero, {connus, connus, 0}, vides);
}

}  // namespace

void couleur_obligee(Moteur &e)
{
    // The rows read the taker's voids in the engine's view, which no row changes (a
    // deduction marks the partners only).
    const unsigned vides = videsDuPreneur(e, e.moi);
    if ((vides & (vides - 1)) != 0) {
        passe(e, 1, vides);
        passe(e, 2, vides);
        return;
    }
    // Every row needs at least two voids: the passes leave their set-up alone behind, and
    // the second one's is the first one's but for the Excuse flag of the trumps variant.
    mise_en_place(e, 1);
    const int vue = e.moi;
    const int n = 18 - e.pli - e.pj;
    if (e.az[vue][1] == 0 && e.fer[vue] <= 1 && 21 - e.nbat - e.nb[0][vue] < n) e.exc = 1;
    e.poub1 = e.poi[e.prn][1] == 0 && e.tc[1] != 0 ? 1 : 0;
}

}  // namespace velmorin64
