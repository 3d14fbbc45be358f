// The referee itself: a deal played through the deal flow passes it, and each fault planted in
// its record is named with its rule and its seat.

#include "ArbitreDonne.h"
#include "ModeleTest.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "players/Usimulation.h"

#include <functional>

using namespace Uextensions;

namespace {

// A finished deal at five players (a call, a discard) and its record as read back.
class Arbitre : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        Uia::SourceChoix = &choix;
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }

    arbitre::DonneJouee joue(int nombre, std::uint32_t graine)
    {
        TRecitDonne recit;
        // A garde by the first seat that may, so that there is a dog to discard.
        for (;; ++graine) {
            Uia::nombre = std::uint8_t(nombre);
            FixeGraine(graine);
            nouvellePartie();
            EXPECT_TRUE(Usimulation::JoueDonne());
            if (Cmax == Garde)
                break;
        }
        return arbitre::Lit(recit.Texte().toStdString(), "essai");
    }

    Usimulation::TChoixSimples choix;
};

bool nomme(const std::vector<arbitre::Faute> &fautes, const std::string &regle, int place)
{
    for (const arbitre::Faute &f : fautes)
        if (f.regle == regle && (place == 0 || f.place == place))
            return true;
    return false;
}

TEST_F(Arbitre, UneDonneJoueeSelonLesReglesPasseEtChaqueFauteEstNommee)
{
    const arbitre::DonneJouee juste = joue(5, 3);
    ASSERT_EQ(juste.nombre, 5);
    ASSERT_TRUE(juste.complet && juste.resultats);
    {
        const auto fautes = arbitre::Arbitre(juste);
        ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }
    const int n = juste.nombre;
    const int T = juste.preneur;
    const int apres = juste.donneur % n + 1;
    auto camp = [&](int i) { return juste.camps[std::size_t(i)]; };

    struct Cas {
        const char *quoi;
        std::function<void(arbitre::DonneJouee &)> plante;
        std::string regle;
        int place;   // 0: any seat
    };
    const std::vector<Cas> cas = {
        // The deal says another seat dealt: the first bid and the first lead come from the wrong seat.
        {"donneur", [&](arbitre::DonneJouee &d) { d.donneur = apres; }, "premier enchérisseur", apres},
        {"donneur", [&](arbitre::DonneJouee &d) { d.donneur = apres; }, "entame du premier pli", apres},
        {"ordre des enchères",
         [](arbitre::DonneJouee &d) { std::swap(d.encheres[1].place, d.encheres[2].place); },
         "tour d'enchères", juste.encheres[2].place},
        {"preneur", [&](arbitre::DonneJouee &d) { d.preneur = apres; }, "preneur", apres},
        {"roi ou bout à l'écart",
         [&](arbitre::DonneJouee &d) {
             // A king or an oudler of the taker's hand (or of the dog) takes the place of a
             // discarded card.
             int roi = 0;
             for (int c : {14, 28, 42, 56, 57, 77, 78})
                 if (!roi && (d.mains[std::size_t(T)] | d.chien)[std::size_t(c)])
                     roi = c;
             ASSERT_NE(roi, 0) << "the taker holds no king nor oudler: pick another seed";
             for (int c = 1; c <= 78; ++c)
                 if (d.ecarts[0].cartes[std::size_t(c)]) {
                     d.ecarts[0].cartes[std::size_t(c)] = false;
                     break;
                 }
             d.ecarts[0].cartes[std::size_t(roi)] = true;
             d.ecart = d.ecarts[0].cartes;
         },
         "écart", T},
        {"carte d'une autre main",
         [&](arbitre::DonneJouee &d) { std::swap(d.jeux[1].carte, d.jeux[2].carte); }, "carte hors de la main",
         juste.jeux[1].place},
        {"partenaire",
         [&](arbitre::DonneJouee &d) {
             for (int i = 1; i <= n; ++i)
                 if (i != T)
                     d.camps[std::size_t(i)] = 3 - d.camps[std::size_t(i)];
         },
         "partenaire", 0},
        {"score",
         [&](arbitre::DonneJouee &d) {
             ++d.scores[std::size_t(T)];
             --d.scores[std::size_t(apres == T ? juste.donneur : apres)];
         },
         "score", T},
        {"somme des scores", [&](arbitre::DonneJouee &d) { ++d.scores[std::size_t(T)]; }, "somme des scores", 0},
        {"points",
         [&](arbitre::DonneJouee &d) {
             for (int i = 1; i <= n; ++i)
                 if (camp(i) == 2) {
                     d.points[std::size_t(i)] += 1;
                     d.points[std::size_t(T)] -= 1;
                     break;
                 }
         },
         "points des camps", T},
        {"points de l'attaque", [](arbitre::DonneJouee &d) { d.attaque += 0.5; }, "points de l'attaque", T},
        {"petit au bout", [](arbitre::DonneJouee &d) { d.petit = d.petit ? -d.petit : 10; }, "petit au bout", 0},
        {"bouts", [](arbitre::DonneJouee &d) { d.bouts = (d.bouts + 1) % 4; }, "bouts", T},
        {"chelem", [](arbitre::DonneJouee &d) { d.chelem += 200; }, "chelem", 0},
        {"excuse",
         [&](arbitre::DonneJouee &d) {
             // The Excuse handed to a seat of the camp that did not end with it.
             int tient = 0;
             for (int i = 1; i <= n; ++i)
                 if (d.gagne[std::size_t(i)][78])
                     tient = i;
             ASSERT_NE(tient, 0);
             for (int i = 1; i <= n; ++i)
                 if (camp(i) != camp(tient)) {
                     d.gagne[std::size_t(tient)][78] = false;
                     d.gagne[std::size_t(i)][78] = true;
                     return;
                 }
         },
         "excuse", 0},
        {"pli enregistré", [](arbitre::DonneJouee &d) { std::swap(d.plis[3].cartes[0], d.plis[3].cartes[1]); },
         "plis enregistrés", 0},
        {"poignée sans atouts",
         [&](arbitre::DonneJouee &d) {
             // The taker claims a simple handful of its lowest plain cards.
             arbitre::Poignee p{0, T, 1, {}};
             for (int c = 1, k = 0; c <= 56 && k < 8; ++c)
                 if (d.mains[std::size_t(T)][std::size_t(c)] && !d.ecart[std::size_t(c)]) {
                     p.cartes[std::size_t(c)] = true;
                     ++k;
                 }
             const int premiere = int(std::find_if(d.jeux.begin(), d.jeux.end(),
                                                   [&](const arbitre::Jeu &j) { return j.place == T; })
                                      ->ordre);
             p.ordre = premiere - 1;
             d.poignees.push_back(p);
             d.genres[std::size_t(T)] = 1;
             d.montrees[std::size_t(T)] = p.cartes;
         },
         "poignée", T},
        {"misère d'atout", [&](arbitre::DonneJouee &d) { d.misAtout[std::size_t(T)] = true; }, "misère d'atout", T},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        arbitre::DonneJouee d = juste;
        c.plante(d);
        if (HasFatalFailure())
            return;
        const auto fautes = arbitre::Arbitre(d);
        EXPECT_TRUE(nomme(fautes, c.regle, c.place)) << "expected « " << c.regle << " », place " << c.place
                                                     << ", got:\n"
                                                     << arbitre::Texte(fautes);
    }
}

// A card that does not follow the suit led while the hand holds it: found in a real deal, moved
// to an earlier trick than the one it was played in.
TEST_F(Arbitre, UneCarteQuiNeFournitPasEstInterdite)
{
    for (std::uint32_t graine = 1; graine < 40; ++graine) {
        arbitre::DonneJouee d = joue(4, graine);
        const int n = d.nombre;
        const int H = int(d.jeux.size()) / n;
        auto couleur = [](int c) { return c <= 56 ? (c - 1) / 14 : 4; };
        for (int t = 0; t < H; ++t) {
            const int demandee = couleur(d.jeux[std::size_t(t * n)].carte);
            if (demandee == 4)
                continue;
            for (int k = 1; k < n; ++k) {
                arbitre::Jeu &suit = d.jeux[std::size_t(t * n + k)];
                if (couleur(suit.carte) != demandee)
                    continue;
                // A later card of the same seat of another plain suit.
                for (std::size_t l = std::size_t((t + 1) * n); l < d.jeux.size(); ++l) {
                    arbitre::Jeu &tard = d.jeux[l];
                    if (tard.place != suit.place || couleur(tard.carte) == demandee || couleur(tard.carte) == 4)
                        continue;
                    std::swap(suit.carte, tard.carte);
                    const auto fautes = arbitre::Arbitre(d);
                    EXPECT_TRUE(nomme(fautes, "carte interdite", suit.place)) << arbitre::Texte(fautes);
                    return;
                }
            }
        }
    }
    FAIL() << "no deal gave a card to move";
}

// A line that is not a deal recorder's is refused, not judged.
TEST(ArbitreLecture, UneLigneIllisibleEstRefusee)
{
    for (const char *ligne : {"", "n=4 donneur=2 main1=1,2,x", "n=4 inconnu=3", "n=9 donneur=1", "n=4 donneur=5"}) {
        const auto fautes = arbitre::Arbitre(arbitre::Lit(ligne, "illisible"));
        ASSERT_EQ(fautes.size(), 1u) << ligne;
        EXPECT_EQ(fautes[0].regle, "relevé de la donne") << ligne;
    }
}

} // namespace
