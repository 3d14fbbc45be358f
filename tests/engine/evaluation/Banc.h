// A bench for the per-card bookkeeping: a deal set up by hand (the engine's seat, the taker,
// the engine's hand and its counts) and cards replayed one by one through the same steps as
// the card question, so that a test can shape the state before, between and after cards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/Moteur.h"

namespace banc {

using velmorin64::Moteur;

// Card codes: suit 1 spades .. 4 diamonds, rank 1 ace .. 14 king.
constexpr int carte(int s, int rang) { return 14 * s + 7 + rang; }
constexpr int V(int s) { return carte(s, 11); }
constexpr int C(int s) { return carte(s, 12); }
constexpr int D(int s) { return carte(s, 13); }
constexpr int R(int s) { return carte(s, 14); }

struct Banc {
    std::unique_ptr<Moteur> m = std::make_unique<Moteur>();
    bool nouveauSiege = true;
    int joues = 0;

    // The engine sits at `moi`; the seat after `donneur` leads the first trick.
    void donne(int moi, int preneur, int donneur, int contrat, std::vector<int> main)
    {
        Moteur &e = *m;
        e.raz();
        e.moi = moi;
        e.prn = preneur;
        e.dtr = donneur;
        e.cp = contrat;
        e.duf = velmorin64::siegeApres(preneur, 1);
        e.dum = velmorin64::siegeApres(preneur, 2);
        e.dev = velmorin64::siegeApres(preneur, 3);
        std::sort(main.begin(), main.end());
        for (size_t k = 0; k < main.size(); ++k) e.az[moi][k + 1] = main[k];
        for (int c : main) e.nb[velmorin64::couleurDe(c)][moi] += 1;
        for (int s = 0; s <= 5; ++s) e.nbi[s][moi] = e.nb[s][moi];
        e.jr = donneur;
        e.mtrini = velmorin64::siegeApres(donneur);
        e.maitravant = e.mtrini;
        nouveauSiege = true;
        joues = 0;
    }

    // Jumps to the start of trick `p`, which `gagnant` leads.
    void aPli(int p, int gagnant)
    {
        m->pli = p;
        m->crt = 0;
        m->jr = gagnant;
        m->maitravant = gagnant;
        joues = 4 * p;
        nouveauSiege = false;
    }

    // Replays the next cards of the history; the whole sequence is written to tn first, as
    // the card question has it before its replay begins.
    void joue(std::initializer_list<int> cartes)
    {
        Moteur &e = *m;
        int k = joues;
        for (int c : cartes) e.tn[++k] = c;
        for (int c : cartes) {
            (void)c;
            if (nouveauSiege) e.jr = velmorin64::siegeApres(e.jr);
            const int suivante = e.tn[4 * e.pli + e.crt + 1];
            e.rejoueCarte(suivante);
            ++joues;
            nouveauSiege = e.crt < 4;
            if (!nouveauSiege) e.finDePli();
        }
    }

    Moteur *operator->() { return m.get(); }
};

}  // namespace banc
