// A replayed situation: one seat's view of a four-player deal in progress, set up and replayed
// by the card question's own code (Moteur::rejeu), so that a test can run the play decision or
// any single routine on the very state the decision starts from, then read the answer and the
// state. Rule tables of the play routines are built from it.
//
//   Rejouee r(2, 1);                 // the engine in seat 2, the taker in seat 1
//   r.contrat(GARDE).premier(1)      // seat 1 leads the first trick (the default)
//    .main({...})                    // cards the seat holds; completed to 18 (below)
//    .joues({...});                  // the cards played so far, in playing order
//   Moteur &e = r.rejoue();          // the state the decision starts from
//   e.atoutdef();                    // ... run any routine on it, or:
//   int c = r.decide();              // the play decision's answer (cx), state in r.etat()
//   int q = r.carte();               // the exported question itself, argument checks and all
//
// Completion, so that a case names only the cards that matter: the seat's own cards among the
// played ones and its own shown handful join its hand; the hand is then filled to 18 with small
// side cards (diamonds, clubs, hearts, spades, ace to 10) and then middle trumps (10 to 18) that
// nobody played, that lie in no dog, discard or handful, and that are of no suit the seat has
// shown void in by the cards it played. With a petite or a garde a dog is made of the next
// unused cards when none is given, and the taker's discard is the dog itself when none is given
// (his hand as dealt is then what he holds). Give the whole hand when the filler would matter.
// A case that is not a consistent view of a deal, or where the seat is not the next to play,
// fails the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

namespace velmorin64::essai {

// Side cards by rank: 1 the ace .. 10, 11 the jack, 12 the knight, 13 the queen, 14 the king.
constexpr int pique(int rang) { return 14 * PIQUE + 7 + rang; }
constexpr int coeur(int rang) { return 14 * COEUR + 7 + rang; }
constexpr int trefle(int rang) { return 14 * TREFLE + 7 + rang; }
constexpr int carreau(int rang) { return 14 * CARREAU + 7 + rang; }

class Rejouee {
public:
    // The card question's arguments, as the program would pass them.
    struct Arguments {
        int siege = 0, donneur = 0, preneur = 0, contrat = 0, montrees = 0, chelem = 0;
        int question = 0, indice = AUCUNE;
        std::array<int, 6> chien{}, ecart{};
        std::array<int, 18> main{};
        std::array<int, 78> joues{};
        std::array<int, 88> poignees{};
    };

    Rejouee(int moi, int preneur) : moi_(moi), preneur_(preneur) {}

    Rejouee &contrat(int c) { contrat_ = c; return *this; }
    Rejouee &premier(int siege) { premier_ = siege; return *this; }  // leads the first trick
    Rejouee &chelem() { chelem_ = 1; return *this; }                 // the taker leads it
    Rejouee &main(const std::vector<int> &c) { main_ = c; return *this; }
    Rejouee &joues(const std::vector<int> &c)
    {
        joues_.insert(joues_.end(), c.begin(), c.end());
        return *this;
    }
    Rejouee &chien(const std::vector<int> &c) { chien_ = c; return *this; }
    Rejouee &ecart(const std::vector<int> &c) { ecart_ = c; return *this; }
    Rejouee &poignee(int siege, const std::vector<int> &c) { poignees_[siege] = c; return *this; }
    // The handful question (index 0: whether to show one; k: its k-th card).
    Rejouee &question(int indice) { question_ = 1; indice_ = indice; return *this; }

    // The same view as the question asked at place n of a random deal.
    static Rejouee depuis(const donne_test::Donne &d, int n, bool ecartConnu = true)
    {
        const int moi = d.qui[n];
        Rejouee r(moi, d.preneur);
        r.contrat_ = d.contrat;
        r.chelem_ = d.chelem;
        r.premier_ = d.chelem == 1 ? d.preneur : donne_test::suivant(d.donneur);
        r.main_.assign(d.mains[moi].begin(), d.mains[moi].end());
        r.joues_.assign(d.joues.begin(), d.joues.begin() + n);
        r.chien_.assign(d.chien.begin(), d.chien.end());
        if (d.contrat <= GARDE && (moi == d.preneur || ecartConnu)) r.ecart_.assign(d.ecart.begin(), d.ecart.end());
        for (int s = 1; s <= 4; ++s)
            for (int k = 0; k < 22 && d.poignees[22 * (s - 1) + k] != AUCUNE; ++k)
                r.poignees_[s].push_back(d.poignees[22 * (s - 1) + k]);
        return r;
    }

    Arguments arguments() const
    {
        Arguments a;
        a.siege = moi_;
        a.preneur = preneur_;
        a.contrat = contrat_;
        a.chelem = chelem_;
        a.question = question_;
        a.indice = indice_;
        a.donneur = premier_ == 1 ? 4 : premier_ - 1;
        const bool avecChien = contrat_ <= GARDE;
        const bool preneurAvecChien = avecChien && moi_ == preneur_;

        std::vector<int> main = main_;
        auto garde = [&](int c) {
            if (!dans(main, c) && !(preneurAvecChien && dans(chien_, c))) main.push_back(c);
        };
        for (int c : poignees_[moi_]) garde(c);
        // Who plays each card, and the suits the seat showed void in.
        bool vide[6] = {};
        int entame = chelem_ == 1 ? preneur_ : premier_;
        for (std::size_t k = 0; k < joues_.size(); ++k) {
            const int place = static_cast<int>(k % 4);
            const int c = joues_[k];
            if (donne_test::suivant(entame, place) == moi_) {
                garde(c);
                int demandee = -1;
                for (std::size_t q = k - place; q < k; ++q)
                    if (joues_[q] != EXCUSE) {
                        demandee = donne_test::couleur(joues_[q]);
                        break;
                    }
                if (demandee >= 0 && c != EXCUSE && donne_test::couleur(c) != demandee) {
                    vide[demandee] = true;
                    if (!estAtout(c)) vide[ATOUT] = true;
                }
            }
            if (place == 3) entame = donne_test::gagnantPli(&joues_[k - 3], entame);
        }

        std::vector<int> pris = main;
        for (const auto *v : {&joues_, &chien_, &ecart_}) pris.insert(pris.end(), v->begin(), v->end());
        for (const auto &v : poignees_) pris.insert(pris.end(), v.begin(), v.end());
        const std::vector<int> ordre = remplissage();
        for (int c : ordre) {
            if (main.size() >= 18) break;
            if (dans(pris, c) || vide[donne_test::couleur(c)]) continue;
            main.push_back(c);
            pris.push_back(c);
        }
        std::vector<int> chien = chien_;
        for (int c : ordre) {
            if (!avecChien || chien.size() >= 6) break;
            if (dans(pris, c)) continue;
            chien.push_back(c);
            pris.push_back(c);
        }
        std::vector<int> ecart = ecart_;
        if (preneurAvecChien && ecart.empty()) ecart = chien;

        a.main.fill(AUCUNE);
        std::copy_n(main.begin(), std::min<std::size_t>(main.size(), 18), a.main.begin());
        a.chien.fill(AUCUNE);
        a.ecart.fill(AUCUNE);
        std::copy_n(chien.begin(), std::min<std::size_t>(chien.size(), 6), a.chien.begin());
        std::copy_n(ecart.begin(), std::min<std::size_t>(ecart.size(), 6), a.ecart.begin());
        a.joues.fill(AUCUNE);
        std::copy_n(joues_.begin(), std::min<std::size_t>(joues_.size(), 72), a.joues.begin());
        a.poignees.fill(AUCUNE);
        for (int s = 1; s <= 4; ++s) {
            if (poignees_[s].empty()) continue;
            ++a.montrees;
            std::copy_n(poignees_[s].begin(), std::min<std::size_t>(poignees_[s].size(), 22),
                        a.poignees.begin() + 22 * (s - 1));
        }
        return a;
    }

    // The state the play decision starts from.
    Moteur &rejoue()
    {
        const Arguments a = arguments();
        EXPECT_TRUE(Moteur::argumentsValides(a.siege, a.donneur, a.preneur, a.chien.data(), a.contrat,
                                             a.main.data(), a.joues.data(), a.ecart.data(), a.montrees,
                                             a.poignees.data(), a.chelem, a.question, a.indice))
            << "not one seat's consistent view of a deal, or the seat is not the next to play";
        const bool aJouer = m_->rejeu(a.siege, a.donneur, a.preneur, a.chien.data(), a.contrat, a.main.data(),
                                      a.joues.data(), a.ecart.data(), a.montrees, a.poignees.data(), a.chelem,
                                      a.question, a.indice);
        EXPECT_TRUE(aJouer) << "the deal is complete";
        return *m_;
    }

    // The play decision's answer; the state it leaves is in etat().
    int decide()
    {
        rejoue();
        m_->sub2000();
        return m_->cx;
    }

    // The exported question itself.
    int carte()
    {
        const Arguments a = arguments();
        return m_->Carte(a.siege, a.donneur, a.preneur, a.chien.data(), a.contrat, a.main.data(), a.joues.data(),
                         a.ecart.data(), a.montrees, 0, a.poignees.data(), a.chelem, a.question, a.indice);
    }

    Moteur &etat() { return *m_; }
    Moteur *operator->() { return m_.get(); }

private:
    static bool dans(const std::vector<int> &v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

    // The filler's order: small side cards, middle trumps, then everything else.
    static std::vector<int> remplissage()
    {
        std::vector<int> v;
        for (int s = CARREAU; s >= PIQUE; --s)
            for (int r = 1; r <= 10; ++r) v.push_back(14 * s + 7 + r);
        for (int c = 10; c <= 18; ++c) v.push_back(c);
        for (int c = 0; c < NB_CARTES; ++c)
            if (!dans(v, c)) v.push_back(c);
        return v;
    }

    int moi_, preneur_;
    int contrat_ = GARDE_SANS, premier_ = 1, chelem_ = 0;
    int question_ = 0, indice_ = AUCUNE;
    std::vector<int> main_, joues_, chien_, ecart_;
    std::array<std::vector<int>, 5> poignees_;
    std::unique_ptr<Moteur> m_ = std::make_unique<Moteur>();
};

}  // namespace velmorin64::essai
