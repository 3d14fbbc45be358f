// Whole deals where every seat is played by the computer players through the dispatcher, checked
// afterwards trick by trick: every card legal, every discard and call valid, 91 points.

#include "JoueursTest.h"
#include "RegleEssai.h"

#include "game/Uoptions.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "players/Usimulation.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

using namespace Uextensions;

namespace {

struct Bilan {
    int donnes = 0, prises = 0, cartes = 0, poignees = 0, gardesSans = 0;
};

class DonnesOrdinateur : public JoueursTest, public ::testing::WithParamInterface<int> {
protected:
    // Replays the finished deal from the hands as dealt and checks it with the game's own
    // legality rule (given the state it reads) and with the rule written out on its own.
    void verifie(Bilan &bilan)
    {
        const int n = Uia::nombre;
        const int H = NbCartJeu();
        const int D = NbCartChien();
        const std::uint8_t T = Cmeneur;
        ASSERT_GE(T, 1);
        ASSERT_LE(T, n);
        Arr<TEnsCartes, 1, 5> mains = DonneEnCours.jeux;
        const TEnsCartes ecart = Uia::chien;
        ASSERT_EQ(ecart.count(), D);
        if (Cmax <= Garde) {
            // The taker's discard: no king, no oudler, trumps only when nothing else is left.
            mains[T] |= DonneEnCours.chien;
            int autres = 0;
            mains[T].pourChaque([&](Tcarte c) { autres += c <= 56 && c % 14 != 0; });
            int atouts = 0;
            ecart.pourChaque([&](Tcarte c) {
                EXPECT_TRUE(mains[T].has(c)) << int(c);
                EXPECT_FALSE(EstBout(c)) << int(c);
                EXPECT_FALSE(c <= 56 && c % 14 == 0) << "king " << int(c);
                atouts += c > 56;
            });
            EXPECT_LE(atouts, std::max(0, D - autres));
            mains[T] -= ecart;
        } else {
            EXPECT_EQ(ecart, DonneEnCours.chien);
        }
        if (n == 5) {
            // The classic player calls a king, of a suit.
            EXPECT_LE(Uia::appelee, 3);
        }

        // The state the legality rule reads, set trick by trick.
        const auto sauveJeux = Uia::jou;
        const auto sauveCouleur = Uia::couleur;
        const auto sauveForte = Uia::forte;
        const auto sauveNbplis = Uia::nbplis;
        for (int t = 1; t <= H; ++t) {
            const Tpli &p = Uia::LesPlis[t];
            Tcarte cartes[5] = {};
            Uia::couleur = 255;
            Uia::forte = 0;
            Uia::nbplis = std::uint8_t(t);
            for (int i = 1; i <= n; ++i) {
                const int seat = (p.entame + i - 2) % n + 1;
                const Tcarte c = p.cartes[i];
                Uia::jou[seat].jeu = mains[seat];
                EXPECT_TRUE(Uia::peutjouer(std::uint8_t(seat), c)) << "trick " << t << " card " << int(c);
                EXPECT_TRUE(regleDuJeu(mains[seat], cartes, i - 1, c, n, t, Uia::appelee))
                    << "trick " << t << " card " << int(c);
                mains[seat].remove(c);
                cartes[i - 1] = c;
                ++bilan.cartes;
                if (c != Excuse) {
                    if (Uia::couleur == 255 || Uia::couleur == 78) {
                        Uia::couleur = CouleurDe(c);
                        Uia::forte = c;
                    } else if (c > Uia::forte && (CouleurDe(c) == Uia::couleur || c > 56)) {
                        Uia::forte = c;
                    }
                } else if (Uia::couleur == 255) {
                    Uia::couleur = 78;
                }
            }
        }
        Uia::jou = sauveJeux;
        Uia::couleur = sauveCouleur;
        Uia::forte = sauveForte;
        Uia::nbplis = sauveNbplis;
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(mains[i].empty()) << "seat " << i;

        double points = 0;
        Uia::chien.pourChaque([&](Tcarte c) { points += nbpoints(c); });
        int plis = 0;
        for (int i = 1; i <= n; ++i) {
            points += Uia::jou[i].points;
            plis += Uia::jou[i].Plis;
            bilan.poignees += Uia::jou[i].pgn || Uia::jou[i].dblpgn || Uia::jou[i].tripgn;
        }
        EXPECT_DOUBLE_EQ(points, 91.0);
        EXPECT_EQ(plis, H);
        int somme = 0;
        for (int i = 1; i <= n; ++i)
            somme += Ufinpartie::Explication.scores[i];
        EXPECT_EQ(somme, 0);
        ++bilan.prises;
        bilan.gardesSans += Cmax >= GardeSans;
    }
};

TEST_P(DonnesOrdinateur, MilleDonnesSeJouentJusquAuScore)
{
    const int n = GetParam();
    Bilan bilan;
    for (std::uint32_t graine = 1; graine <= 1000; ++graine) {
        ResetModele();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::MiseresAutorisees = graine % 2 == 0;
        Uia::nombre = std::uint8_t(n);
        FixeGraine(graine);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "seed " << graine << " state " << int(AttenteDe);
        SCOPED_TRACE(graine);
        verifie(bilan);
        if (HasFailure())
            return;
        ++bilan.donnes;
    }
    EXPECT_EQ(bilan.donnes, 1000);
    EXPECT_GT(bilan.cartes, 1000 * 70);
    // The players do take risks: some big contracts, and at five some handfuls.
    EXPECT_GT(bilan.gardesSans, 0);
    if (n == 5) {
        EXPECT_GT(bilan.poignees, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Joueurs, DonnesOrdinateur, ::testing::Values(3, 4, 5));

} // namespace
