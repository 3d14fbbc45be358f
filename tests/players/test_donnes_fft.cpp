// Whole deals with every seat played by the signalling player: its bids, discards, handfuls and
// cards, from the deal to the score. The cards are asked of the dispatcher, as for any computer
// seat, and each is checked before the deal flow applies it; each finished deal is judged by the
// referee.

#include "ArbitreDonne.h"
#include "SignalisationTest.h"

#include "base/Uboites.h"
#include "game/UextensionsDonne.h"
#include "players/Usimulation.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"

using namespace joueurs;

namespace {

// The rules of play written out on their own, to check every card played.
bool carteLegale(std::uint8_t seat, Tcarte c)
{
    const TEnsCartes &main = Uia::jou[seat].jeu;
    if (!main.has(c))
        return false;
    if (c == Excuse)
        return true;
    int demandee = -1, plusHautAtout = 0;
    for (int i = 1; i < Uextensions::NumTour; ++i) {
        const Tcarte p = Uextensions::pli[i];
        if (p == Excuse)
            continue;
        if (demandee < 0)
            demandee = SuiteDe(p);
        if (p >= Petit && p <= VingtEtUn)
            plusHautAtout = std::max<int>(plusHautAtout, p);
    }
    if (demandee < 0)
        return true;
    auto tient = [&](auto pred) {
        for (int k = 1; k <= 78; ++k)
            if (main.has(k) && pred(k))
                return true;
        return false;
    };
    auto estAtout = [](int k) { return k >= Petit && k <= VingtEtUn; };
    if (demandee < 4 && tient([&](int k) { return k <= 56 && SuiteDe(k) == demandee; }))
        return SuiteDe(c) == demandee;
    if (!tient(estAtout))
        return true;
    if (!estAtout(c))
        return false;
    if (tient([&](int k) { return estAtout(k) && k > plusHautAtout; }))
        return c > plusHautAtout;
    return true;
}

// Every question answered by the signalling player, each answer checked.
class ChoixSignalisation : public Uia::TSourceChoix {
public:
    std::uint8_t Contrat(std::uint8_t seat) override { return Ualtern::evalue(seat, Uextensions::Cmax); }
    std::uint8_t Appel(std::uint8_t) override { return 255; }
    TEnsCartes Ecart(std::uint8_t seat) override
    {
        const TEnsCartes avant = Uia::jou[seat].jeu;
        Ualtern::faitecart(seat);
        const TEnsCartes e = Uia::chien;
        bool valide = e.count() == Uextensions::NbCartChien() && (e - avant).empty()
                      && !e.has(Petit) && !e.has(VingtEtUn) && !e.has(Excuse);
        for (int s = 0; s <= 3; ++s)
            valide = valide && !e.has(Roi(s));
        ecartsInvalides += !valide;
        ++ecarts;
        // The deal flow takes the discard out of the hand itself.
        Uia::jou[seat].jeu = avant;
        return e;
    }
    void Annonces(std::uint8_t seat) override { Ufftia::FFTchoisiPoignee(seat); }
    Tcarte Carte(std::uint8_t seat) override
    {
        const Tcarte c = Uia::IAJoueCarte();
        sansCarte += c == 0 || c == Ufftia::Aucune;
        if (c >= 1 && c <= 78)
            illegales += !Uia::peutjouer(seat, c) || !carteLegale(seat, c);
        ++cartes;
        return c;
    }
    int illegales = 0, sansCarte = 0, cartes = 0, ecarts = 0, ecartsInvalides = 0;
};

class DonnesSignalisation : public JoueursTest, public ::testing::WithParamInterface<int> {};

TEST_P(DonnesSignalisation, MilleDonnesJusquAuScore)
{
    const int n = GetParam();
    ChoixSignalisation choix;
    Uia::SourceChoix = &choix;
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    int prises = 0, poignees = 0, lectures = 0;
    const Ufftia::TReplis avant = Ufftia::Replis;
    // The dispatcher hands the cards to the signalling player, not to the classic one.
    ASSERT_TRUE(Ufftia::Disponible());
    Uextensions::TRecitDonne recit;
    for (std::uint32_t graine = 1; graine <= 1000; ++graine) {
        Uia::nombre = std::uint8_t(n);
        Uia::FFT = true;
        Uextensions::FixeGraine(graine);
        Uextensions::nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "seed " << graine << " state " << int(Uextensions::AttenteDe);
        ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne) << "seed " << graine;
        if (Uextensions::Cmeneur != 0) {
            const auto fautes = jugeDonne(recit, std::to_string(n) + " joueurs, signalisation, graine " + std::to_string(graine));
            ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        }
        prises += Uextensions::Cmax > 0;
        for (int s = 1; s <= n; ++s)
            poignees += !Uia::jou[s].poignee.empty();
        // The person's seat is played too: its signals are checked against its hand.
        lectures += Ufftia::FFTJou[1].Vrai + Ufftia::FFTJou[1].faux;
        if (choix.illegales || choix.sansCarte || choix.ecartsInvalides)
            FAIL() << "seed " << graine;
    }
    // Where the rules find nothing, or a card the seat may not play, the fallback card serves:
    // no such answer reaches the deal flow.
    const long aucune = Ufftia::Replis.aucune - avant.aucune;
    const long horsMain = Ufftia::Replis.horsMain - avant.horsMain;
    const long refusee = Ufftia::Replis.refusee - avant.refusee;
    RecordProperty("rules_found_nothing", int(aucune));
    RecordProperty("rules_card_not_held", int(horsMain));
    RecordProperty("rules_card_refused", int(refusee));
    EXPECT_EQ(Ufftia::Replis.sansCarte, avant.sansCarte);
    EXPECT_EQ(choix.sansCarte, 0);
    EXPECT_EQ(choix.illegales, 0);
    EXPECT_EQ(choix.ecartsInvalides, 0);
    EXPECT_EQ(choix.cartes, 1000 * 78 - 6000);
    // The dealing keeps only deals that some seat would bid on; most are taken.
    EXPECT_GT(prises, 500);
    EXPECT_GT(choix.ecarts, 0);
    EXPECT_GT(poignees, 0);
    EXPECT_GT(lectures, 0);
}

INSTANTIATE_TEST_SUITE_P(Joueurs, DonnesSignalisation, ::testing::Values(3, 4),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "joueurs"; });

} // namespace
