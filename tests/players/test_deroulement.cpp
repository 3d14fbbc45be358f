// Whole deals played headless through the deal's state machine, every seat's choice scripted.

#include "ArbitreDonne.h"
#include "ModeleTest.h"
#include "RegleEssai.h"

#include "game/Uoptions.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/UinterfaceEtat.h"
#include "players/Usimulation.h"
#include "net/Ureseau.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

#include <array>
#include <vector>

using namespace Uextensions;

namespace {

// Every card the deal accepts, checked against the rule written out on its own.
bool carteLegale(std::uint8_t seat, Tcarte c)
{
    return regleDuJeu(Uia::jou[seat].jeu, &pli[1], NumTour - 1, c, Uia::nombre, Uia::nbplis, Uia::appelee);
}

// Plain choices, with every card checked against the rules above and counted.
class ChoixVerifies : public Usimulation::TChoixSimples {
public:
    Tcarte Carte(std::uint8_t seat) override
    {
        const Tcarte c = TChoixSimples::Carte(seat);
        if (!carteLegale(seat, c))
            ++illegales;
        ++cartes;
        return c;
    }
    int illegales = 0;
    int cartes = 0;
};

class Deroulement : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        Uia::SourceChoix = &choix;
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }

    // Starts a local deal and plays it to the end.
    void joue(int nombre, std::uint32_t graine)
    {
        Uia::nombre = std::uint8_t(nombre);
        FixeGraine(graine);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    }

    void verifieDonne()
    {
        const int n = Uia::nombre;
        const int H = NbCartJeu();
        // The 78 cards: every trick holds n cards, and tricks and the discard hold each card once.
        TEnsCartes vues = Uia::chien;
        int total = Uia::chien.count();
        for (int t = 1; t <= H; ++t) {
            for (int i = 1; i <= n; ++i) {
                const Tcarte c = Uia::LesPlis[t].cartes[i];
                ASSERT_TRUE(EstCarte(c)) << "trick " << t;
                vues.add(c);
                ++total;
            }
        }
        EXPECT_EQ(total, 78);
        EXPECT_EQ(vues.count(), 78);
        // Won cards: the same 78 again, each with one seat or in the discard.
        TEnsCartes gagnees = Uia::chien;
        int nbGagnees = Uia::chien.count();
        double points = 0;
        int plis = 0;
        Uia::chien.pourChaque([&](Tcarte c) { points += PointsDe(c); });
        for (int i = 1; i <= n; ++i) {
            gagnees |= Uia::jou[i].gagne;
            nbGagnees += Uia::jou[i].gagne.count();
            points += Uia::jou[i].points;
            plis += Uia::jou[i].Plis;
            // The end of the deal restores the hands as dealt, and stores the deal.
            EXPECT_EQ(DonneEnCours.jeux[i], Uia::jou[i].jeu) << "seat " << i;
            EXPECT_EQ(Uia::jou[i].jeu.count(), H) << "seat " << i;
        }
        TEnsCartes donnees = DonneEnCours.chien;
        for (int i = 1; i <= n; ++i)
            donnees |= DonneEnCours.jeux[i];
        EXPECT_EQ(donnees.count(), 78);
        EXPECT_EQ(DonneEnCours.nombre, n);
        EXPECT_EQ(nbGagnees, 78);
        EXPECT_EQ(gagnees.count(), 78);
        EXPECT_DOUBLE_EQ(points, 91.0);
        EXPECT_EQ(plis, H);
        int somme = 0;
        for (int i = 1; i <= n; ++i)
            somme += Ufinpartie::Explication.scores[i];
        EXPECT_EQ(somme, 0);
    }

    ChoixVerifies choix;
};

class DonnesEntieres : public Deroulement, public ::testing::WithParamInterface<int> {};

TEST_P(DonnesEntieres, SeJouentJusquAuScoreSansCarteIllegale)
{
    const int n = GetParam();
    int prises = 0;
    TRecitDonne recit;
    for (std::uint32_t graine = 1; graine <= 60; ++graine) {
        joue(n, graine);
        SCOPED_TRACE(graine);
        verifieDonne();
        const auto fautes = jugeDonne(recit, std::to_string(n) + " joueurs, graine " + std::to_string(graine));
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
        EXPECT_FALSE(PartieEnCours);
        prises += Cmax > 0;
    }
    EXPECT_EQ(choix.illegales, 0);
    EXPECT_GT(choix.cartes, 0);
    EXPECT_EQ(prises, 60);
}

INSTANTIATE_TEST_SUITE_P(Joueurs, DonnesEntieres, ::testing::Values(3, 4, 5),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "joueurs"; });

// Bids imposed per seat (255: the plain choice), and an optional slam announcement.
class ChoixScriptes : public ChoixVerifies {
public:
    std::uint8_t Contrat(std::uint8_t seat) override
    {
        if (seat == chelem)
            Uia::jou[seat].chelem = true;
        ++encheres;
        return contrats[seat] == 255 ? TChoixSimples::Contrat(seat) : contrats[seat];
    }
    Tcarte Carte(std::uint8_t seat) override
    {
        // The sequence number of the card at place p of trick t is t * n + p + 3.
        if (Ureseau::LastData + 1 != Uia::nbplis * Uia::nombre + NumTour + 3)
            ++sequencesFausses;
        if (Uia::nbplis == 1 && NumTour == 1)
            entameur = seat;
        return ChoixVerifies::Carte(seat);
    }
    Arr<std::uint8_t, 1, 5> contrats{{255, 255, 255, 255, 255}};
    int chelem = 0;
    int encheres = 0;
    int sequencesFausses = 0;
    int entameur = 0;
};

class Etapes : public Deroulement {
protected:
    void SetUp() override
    {
        Deroulement::SetUp();
        Uia::SourceChoix = &script;
    }
    // Runs steps until the predicate holds (or nothing moves).
    template <typename P>
    bool jusqua(P p)
    {
        for (int k = 0; k < 100000; ++k) {
            if (p())
                return true;
            if (!Usimulation::Etape())
                return p();
        }
        return false;
    }
    ChoixScriptes script;
};

TEST_F(Etapes, PersonneNePrendOnRedonneAvecLeDonneurSuivant)
{
    Uia::nombre = 4;
    script.contrats = {{0, 0, 0, 0, 0}};
    FixeGraine(3);
    encourp = 1; // the deal start moves the dealer to seat 2
    nouvellePartie();
    const Tdonne premiere = DonneEnCours;
    EXPECT_EQ(encourp, 2);
    ASSERT_TRUE(jusqua([&] { return encourp != 2; }));
    EXPECT_GE(script.encheres, 4);
    const auto &boites = Uboites::historique();
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.back().texte, QStringLiteral("Personne n'a pris !"));
    EXPECT_EQ(boites.back().titre, QStringLiteral("Fin partie"));
    EXPECT_EQ(encourp, 3);
    EXPECT_FALSE(DonneEnCours == premiere);
    EXPECT_EQ(Cmax, 0);
}

TEST_F(Etapes, LaPersonneEnchereSansPauseApresSonVoisin)
{
    Uia::nombre = 4;
    script.contrats = {{0, 0, 0, 0, 0}};
    encourp = 1; // dealer 2: seats 3 and 4 bid before the person
    FixeGraine(5);
    nouvellePartie();
    ASSERT_TRUE(jusqua([] { return AttenteDe == Uextensions::Attente::ContratPersonne; }));
    EXPECT_EQ(encour, 1);
    EXPECT_FALSE(attente.active);
    EXPECT_TRUE(Uinterface::GroupeContrat);
    EXPECT_TRUE(Uinterface::BoutonContrat[Passe]);
}

TEST_F(Etapes, DeuxGardesLaPremiereGarde)
{
    Uia::nombre = 4;
    script.contrats = {{0, 0, Garde, Garde, 0}};
    encourp = 1;
    FixeGraine(5);
    nouvellePartie();
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_EQ(Cmeneur, 3);
    EXPECT_EQ(Cmax, Garde);
    EXPECT_EQ(Uia::jou[3].camp, 1);
}

TEST_F(Etapes, LeChelemAnnonceFaitEntamerLePreneur)
{
    Uia::nombre = 4;
    script.contrats = {{0, 0, 0, GardeSans, 0}};
    script.chelem = 4;
    encourp = 1; // seat 3 would lead
    FixeGraine(8);
    nouvellePartie();
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_EQ(script.entameur, 4);
    EXPECT_TRUE(Uia::chelem);
    EXPECT_EQ(Uia::QuiChelem, 4);
    EXPECT_EQ(Uinterface::Etiquettes[4].contrat, GardeSans);
    EXPECT_TRUE(Uinterface::Etiquettes[4].chelem);
}

// A slam announced with a pass stands: past the bidding the seat's bid leaves its label and the
// slam stays there, as a deal taken up at that point shows it.
TEST_F(Etapes, LeChelemDUnDefenseurResteAffiche)
{
    Uia::nombre = 4;
    script.contrats = {{0, 0, 0, GardeSans, 0}};
    script.chelem = 2;
    encourp = 1;
    FixeGraine(8);
    nouvellePartie();
    ASSERT_TRUE(jusqua([] { return Uia::nbplis == 1; }));
    EXPECT_EQ(Uinterface::Etiquettes[2].contrat, Uinterface::SansContrat);
    EXPECT_TRUE(Uinterface::Etiquettes[2].chelem);
    EXPECT_EQ(Uinterface::Etiquettes[4].contrat, GardeSans);
    EXPECT_FALSE(Uinterface::Etiquettes[4].chelem);
    EXPECT_EQ(Uinterface::Etiquettes[3].contrat, Uinterface::SansContrat);
    EXPECT_FALSE(Uinterface::Etiquettes[3].chelem);
}

// The first trick is led by the seat after the dealer at every player count, whoever deals and
// whoever takes (here the seat two after the dealer), after a garde (the dog shown, the discard
// made) as after a garde sans (the dog unseen); a slam announcer leads it instead.
struct CasEntame {
    int nombre, donneur;
    std::uint8_t contrat;
    bool chelem;
};

void PrintTo(const CasEntame &k, std::ostream *o)
{
    *o << k.nombre << " joueurs, donneur " << k.donneur << ", " << Scontrat[k.contrat].toStdString()
       << (k.chelem ? ", chelem" : "");
}

class PremierPli : public Etapes, public ::testing::WithParamInterface<CasEntame> {};

TEST_P(PremierPli, EntameParLaPlaceApresLeDonneurOuLAnnonceurDuChelem)
{
    const CasEntame &k = GetParam();
    const int n = k.nombre;
    const int preneur = (k.donneur + 1) % n + 1;
    TRecitDonne recit;
    Uia::nombre = std::uint8_t(n);
    script.contrats = {{0, 0, 0, 0, 0}};
    script.contrats[preneur] = k.contrat;
    script.chelem = k.chelem ? preneur : 0;
    encourp = std::uint8_t(k.donneur - 1); // the deal start moves the dealer on by one
    FixeGraine(std::uint32_t(100 + 10 * n + k.donneur));
    nouvellePartie();
    ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    const std::string nom = std::to_string(n) + " joueurs, donneur " + std::to_string(k.donneur);
    const arbitre::DonneJouee d = arbitre::Lit(recit.Texte().toStdString(), nom);
    ASSERT_EQ(d.donneur, k.donneur);
    ASSERT_EQ(d.preneur, preneur);
    ASSERT_FALSE(d.jeux.empty());
    EXPECT_EQ(d.jeux.front().place, k.chelem ? preneur : k.donneur % n + 1);
    EXPECT_EQ(Uia::LesPlis[1].entame, d.jeux.front().place);
    const auto fautes = arbitre::Arbitre(d);
    EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
}

std::vector<CasEntame> casEntame()
{
    std::vector<CasEntame> cas;
    for (int n = 3; n <= 5; ++n)
        for (int donneur = 1; donneur <= n; ++donneur) {
            cas.push_back({n, donneur, Garde, false});
            cas.push_back({n, donneur, GardeSans, false});
            cas.push_back({n, donneur, Garde, true});
        }
    return cas;
}

INSTANTIATE_TEST_SUITE_P(ChaqueDonneur, PremierPli, ::testing::ValuesIn(casEntame()),
                         [](const ::testing::TestParamInfo<CasEntame> &i) {
                             return std::to_string(i.param.nombre) + "joueurs_donneur" + std::to_string(i.param.donneur)
                                    + (i.param.contrat == Garde ? "_garde" : "_gardesans")
                                    + (i.param.chelem ? "_chelem" : "");
                         });

TEST_F(Etapes, LaMemeGraineDonneLaMemeDonne)
{
    joue(4, 42);
    const Tdonne a = DonneEnCours;
    ResetCouches();
    Uia::SourceChoix = &script;
    joue(4, 42);
    EXPECT_TRUE(DonneEnCours == a);
}

TEST_F(Etapes, UneDonneRejoueeNeCompteParEtGardeSonDonneur)
{
    joue(4, 11);
    Tdonne d = DonneEnCours;
    d.encourp = 4;
    lancePartie(d);
    EXPECT_EQ(encourp, 1);
    EXPECT_FALSE(CompteLaPartie);
    EXPECT_TRUE(DoitDistribuer);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Uia::jou[i].jeu, d.jeux[i]);
    ASSERT_TRUE(Usimulation::JoueDonne());
    verifieDonne();
}

TEST_F(Etapes, LePetitSecAnnuleLaDonne)
{
    // Seat 3 holds the Petit as its only trump (the Excuse apart, there is none).
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(1);
    int carte = 1;
    auto remplit = [&](TEnsCartes &e, int n, auto sauf) {
        while (n > 0) {
            if (!sauf(carte)) {
                e.add(carte);
                --n;
            }
            ++carte;
        }
    };
    d.jeux[3].add(Petit);
    for (int c = 1; c <= 17; ++c)
        d.jeux[3].add(c);
    carte = 18;
    auto pris = [&](int c) { return d.jeux[3].has(c); };
    remplit(d.jeux[1], 18, pris);
    remplit(d.jeux[2], 18, pris);
    remplit(d.jeux[4], 18, pris);
    remplit(d.chien, 6, pris);
    NomsBots[3] = QStringLiteral("Zoé");
    Uia::nombre = 4;
    FixeGraine(9);
    lancePartie(d);
    const auto &boites = Uboites::historique();
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.front().texte, QStringLiteral("Zoé a le petit sec !\n\rLa partie est annulée."));
    EXPECT_EQ(boites.front().titre, QStringLiteral("Fin de la partie"));
    // A new deal was dealt at random by the next dealer.
    EXPECT_FALSE(DonneEnCours == d);
    EXPECT_EQ(encourp, 2);
}

TEST_F(Etapes, SequencesDeLaTable)
{
    // The host of a local-network table with computer seats: the deal line is 1, the bids
    // 2..n + 1, the call n + 2, the discard n + 3, and card p of trick t is t * n + p + 3.
    for (int n : {3, 4, 5}) {
        for (std::uint8_t contrat : {Garde, GardeSans}) {
            ResetCouches();
            Uia::SourceChoix = &script;
            Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
            script = {};
            script.contrats = {{0, contrat, 0, 0, 0}};
            Ureseau::IsServ = true;
            Ureseau::JeuReseau = true;
            Ureseau::MaTable.nombre = std::uint8_t(n);
            Ureseau::LastTable.nombre = std::uint8_t(n);
            FixeGraine(std::uint32_t(20 + n));
            nouvellePartieOn();
            EXPECT_EQ(Ureseau::LastData, 1);
            ASSERT_TRUE(Usimulation::JoueDonne()) << n;
            EXPECT_EQ(script.sequencesFausses, 0) << n << " " << int(contrat);
            EXPECT_EQ(Ureseau::LastData, NbCartJeu() * n + n + 3) << n << " " << int(contrat);
        }
    }
}

} // namespace

namespace {

class DepartReseau : public Deroulement {};

TEST_F(DepartReseau, LHoteDonneEtEnvoieLesMains)
{
    Ureseau::IsServ = true;
    Ureseau::JeuReseau = true;
    auto &t = Ureseau::MaTable;
    t.nombre = 4;
    t.NomServ = QStringLiteral("Hôte");
    t.connected[1] = true; // seat 2: a person with an old program
    t.Versions[1] = 0;
    t.connected[2] = true; // seat 3: a person with a current program
    t.Versions[2] = 1;
    Ureseau::LastTable = t;
    Ureseau::spectateurs[4].connected = true;
    Ureseau::spectateurs[4].pseudo = QStringLiteral("Léa");
    Ureseau::NumeroPartie = 250;
    FixeGraine(4);
    nouvellePartieOn();

    EXPECT_EQ(Ureseau::NumeroPartie, 1);
    EXPECT_EQ(Ureseau::LastData, 1);
    EXPECT_EQ(Ureseau::PHPspectateurs, QStringLiteral("þLéaþ"));
    ASSERT_EQ(Ureseau::EnvoisRecents.size(), 3);
    const QByteArray clair = Ureseau::EnvoisRecents[0];
    const QByteArray brouille = Ureseau::EnvoisRecents[1];
    const QByteArray spectateur = Ureseau::EnvoisRecents[2];
    // Type, sequence 1, deal number, the dealer, "o" (it counts), then the hands and the dog.
    EXPECT_EQ(clair.left(3), QByteArray("\x09\x01\x01", 3));
    EXPECT_EQ(std::uint8_t(clair[4]), encourp);
    EXPECT_EQ(clair[6], 'o');
    EXPECT_EQ(clair, spectateur);
    EXPECT_NE(brouille, clair);
    EXPECT_TRUE(clair.endsWith(char(0xFE)));
    const QList<QByteArray> champs = clair.mid(8, clair.size() - 9).split(char(0xFD));
    ASSERT_EQ(champs.size(), 5);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(EnsembleDe(champs[i - 1]), DonneEnCours.jeux[i]) << i;
    // The dealt dog is held only scrambled until the end of the deal.
    EXPECT_TRUE(DonneEnCours.chien.empty());
    EXPECT_EQ(EnsembleDe(champs[4]), EnsembleDe(Decrypte(chiendebcrypte)));
    // Unscrambled, the scrambled line carries the same hands.
    EXPECT_EQ(Decrypte(brouille.mid(8, brouille.size() - 9)), clair.mid(8, clair.size() - 9));
    EXPECT_TRUE(Uia::jou[2].humain && Uia::jou[3].humain && !Uia::jou[4].humain);
    EXPECT_EQ(Ureseau::EtatReseau, Ureseau::TEtatReseau::Donne);
}

TEST_F(DepartReseau, UnChangementDeJoueursEffaceLesScoresSelonLOption)
{
    auto &t = Ureseau::MaTable;
    Ureseau::JeuReseau = true;
    t.nombre = 4;
    t.connected[1] = true;
    t.IntID[1] = QStringLiteral("a");
    Ureseau::LastTable = t;
    t.IntID[1] = QStringLiteral("b");
    nbparties[4] = 3;
    Uoptions::RAZScoresJoueursChangent = false;
    initPournouvellePartieOn();
    EXPECT_EQ(nbparties[4], 3);
    t.IntID[1] = QStringLiteral("c");
    Uoptions::RAZScoresJoueursChangent = true;
    initPournouvellePartieOn();
    EXPECT_EQ(nbparties[4], 0);
}

struct CasBoutons {
    std::uint8_t mode;
    std::uint8_t code;
    std::uint8_t cmax;
    bool reseau;
    bool petitesTable;
    std::array<bool, 5> attendus;
};

class Boutons : public ModeleTest, public ::testing::WithParamInterface<CasBoutons> {};

TEST_P(Boutons, SelonLesContratsImposes)
{
    const CasBoutons &k = GetParam();
    Ureseau::ContratObligatoire = k.mode;
    Ureseau::ContratsObligatoires[1] = k.code; // the person's seat, by seat number
    Ureseau::ContratsObligatoires[2] = 0;
    Cmax = k.cmax;
    Ureseau::JeuReseau = k.reseau;
    Ureseau::MaTable.PetitesAutorisees = k.petitesTable;
    RendVisibleBoutonsContrat();
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(Uinterface::BoutonContrat[c], k.attendus[std::size_t(c)]) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Boutons,
    ::testing::Values(CasBoutons{255, 0, 0, false, true, {true, true, true, true, true}},
                      CasBoutons{255, 0, 1, false, true, {true, false, true, true, true}},
                      CasBoutons{255, 0, 0, true, false, {true, false, true, true, true}},
                      CasBoutons{253, 8, 0, false, true, {false, false, false, true, true}},
                      CasBoutons{254, 8, 0, false, true, {false, false, false, true, true}},
                      CasBoutons{253, 0, 0, false, true, {true, false, false, false, false}},
                      CasBoutons{253, 9, 0, false, true, {false, false, true, true, true}},
                      CasBoutons{253, 10, 0, false, true, {false, true, true, true, true}},
                      CasBoutons{253, 7, 0, false, true, {false, false, false, false, true}},
                      // Codes 5 and 6 enable no button: the person bids freely instead of being stuck.
                      CasBoutons{253, 5, 0, false, true, {true, true, true, true, true}},
                      CasBoutons{253, 6, 1, false, true, {true, false, true, true, true}},
                      CasBoutons{253, 200, 0, false, true, {false, true, true, true, true}},
                      CasBoutons{2, 0, 0, false, true, {false, false, true, false, false}},
                      // An imposed contract the highest bid already covers leaves the pass only.
                      CasBoutons{2, 0, 3, false, true, {true, false, false, false, false}},
                      CasBoutons{253, 8, 3, false, true, {false, false, false, false, true}}),
    [](const ::testing::TestParamInfo<CasBoutons> &i) {
        const CasBoutons &k = i.param;
        return "mode" + std::to_string(k.mode) + "_code" + std::to_string(k.code) + "_cmax" + std::to_string(k.cmax)
               + (k.reseau ? "_reseau" : "") + (k.petitesTable ? "" : "_sansPetites");
    });

TEST(ContratsImposes, LesSiegesDeLOrdinateurSuiventLeurCode)
{
    ResetCouches();
    Ureseau::ContratObligatoire = Ureseau::ContratServeurTournoi;
    Ureseau::ContratsObligatoires = {{0, 9, 7, 3, 6}};
    EXPECT_EQ(ContratSelonCode(1, Garde), Passe);
    EXPECT_EQ(ContratSelonCode(2, Petite), Garde);
    EXPECT_EQ(ContratSelonCode(2, GardeSans), GardeSans);
    EXPECT_EQ(ContratSelonCode(3, Passe), GardeContre);
    EXPECT_EQ(ContratSelonCode(4, Petite), Petite);
    EXPECT_EQ(ContratSelonCode(5, Passe), GardeContre); // clamped to the highest contract
    Ureseau::ContratObligatoire = Ureseau::AucunContratImpose;
    EXPECT_EQ(ContratSelonCode(1, Garde), Garde);
    ResetCouches();
}

} // namespace
