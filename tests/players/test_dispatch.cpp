// The computer-seat dispatcher: the table's rules on a computed bid, imposed contracts, the lines
// sent to the table, the missing obligatory engine, planned moves and the automatic card.

#include "JoueursTest.h"

#include "game/Uoptions.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "players/Usimulation.h"
#include "net/Ureseau.h"
#include "game/Uia.h"
#include "players/UIADLL.h"
#include "players/UiaDispatch.h"
#include "players/Ufftia.h"
#include "game/UiaSuivi.h"

using namespace Uextensions;

namespace {

// Bids what it is told; plays like the plain scripted player otherwise.
class ContratFixe : public Usimulation::TChoixSimples {
public:
    std::uint8_t Contrat(std::uint8_t) override { return contrat; }
    std::uint8_t contrat = Passe;
};

class Dispatch : public JoueursTest {
protected:
    // Seat 2 of four is to bid first; the dealer is seat 1.
    void preparerEnchere()
    {
        Uia::nombre = 4;
        encourp = 1;
        encour = 2;
        NumTour = 1;
        Ureseau::NumeroPartie = 7;
        for (int i = 1; i <= 4; ++i)
            Uia::jou[i].humain = i == 1;
    }
    // No engine library beside the program (the build puts the real one there).
    static void sansMoteur()
    {
        UIADLL::resetComplet();
        UIADLL::nomFichierDLL = QStringLiteral("absent.so");
    }
    static QByteArray ligne(std::initializer_list<int> octets)
    {
        QByteArray b;
        for (int o : octets)
            b += char(o);
        return b;
    }
};

// Which computer player answers, by question, player count, options and kind of table.
TEST_F(Dispatch, LeJoueurChoisiSelonLesOptionsEtLaTable)
{
    using Uia::TJoueur;
    using Uia::TQuestion;
    enum Table { Locale, Internet, InternetCompet, Live, LiveCompet, Tournoi, Differe };
    const struct {
        TQuestion question;
        int nombre;
        bool dll, fft;
        Table table;
        bool disponible;
        TJoueur attendu;
    } cas[] = {
        {TQuestion::Contrat, 4, true, false, Locale, true, TJoueur::Moteur},
        {TQuestion::Contrat, 4, true, false, Locale, false, TJoueur::Classique},
        {TQuestion::Contrat, 4, true, true, Locale, false, TJoueur::Signalisation},
        {TQuestion::Contrat, 5, true, true, Locale, true, TJoueur::Classique},
        {TQuestion::Contrat, 3, false, true, Locale, true, TJoueur::Signalisation},
        {TQuestion::Contrat, 4, true, false, Live, true, TJoueur::Classique},
        {TQuestion::Contrat, 4, true, false, Tournoi, true, TJoueur::Classique},
        {TQuestion::Contrat, 4, true, true, Differe, true, TJoueur::Signalisation},
        {TQuestion::Contrat, 4, true, false, Internet, true, TJoueur::Moteur},
        {TQuestion::Contrat, 5, false, false, InternetCompet, true, TJoueur::Moteur},
        {TQuestion::Contrat, 3, false, true, InternetCompet, false, TJoueur::Echec},
        {TQuestion::Chien, 4, false, false, Locale, true, TJoueur::Classique},
        {TQuestion::Chien, 4, true, false, Locale, false, TJoueur::Signalisation},
        {TQuestion::Chien, 4, true, false, Locale, true, TJoueur::Moteur},
        {TQuestion::Chien, 3, false, true, Locale, true, TJoueur::Signalisation},
        {TQuestion::Chien, 5, true, true, InternetCompet, true, TJoueur::Classique},
        {TQuestion::Chien, 5, false, false, InternetCompet, false, TJoueur::Echec},
        {TQuestion::Poignee, 4, false, false, Locale, false, TJoueur::Signalisation},
        {TQuestion::Poignee, 4, true, false, Locale, true, TJoueur::Moteur},
        {TQuestion::Poignee, 5, false, false, InternetCompet, false, TJoueur::Classique},
        {TQuestion::Poignee, 3, false, false, InternetCompet, false, TJoueur::Echec},
        {TQuestion::Carte, 4, true, false, Locale, false, TJoueur::Classique},
        {TQuestion::Carte, 4, true, true, Locale, true, TJoueur::Moteur},
        {TQuestion::Carte, 5, false, true, Locale, true, TJoueur::Classique},
        {TQuestion::Carte, 5, false, false, InternetCompet, true, TJoueur::Moteur},
        {TQuestion::Carte, 4, false, false, LiveCompet, true, TJoueur::Moteur},
    };
    int i = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << "cas " << i++);
        ResetCouches();
        Uia::nombre = std::uint8_t(c.nombre);
        Uia::IAdll = c.dll;
        Uia::FFT = c.fft;
        Ureseau::JeuInternet = c.table == Internet || c.table == InternetCompet;
        Ureseau::IsServ = Ureseau::JeuInternet;
        ModeDonne.IsLive = c.table == Live || c.table == LiveCompet;
        Ureseau::IsTournoi = c.table == Tournoi;
        ModeDonne.isdiffere = c.table == Differe;
        Ureseau::MaTable.espaceCompet = c.table == InternetCompet || c.table == LiveCompet;
        EXPECT_EQ(Uia::JoueurPour(c.question, c.disponible), c.attendu);
    }
}

TEST_F(Dispatch, LesReglesDeLaTableSurLEnchere)
{
    const struct {
        const char *nom;
        bool internet, petitesTable, iaPrend, optionPetites, lanceInt;
        std::uint8_t propose, attendu;
    } cas[] = {
        {"localPetite", false, true, true, true, false, Petite, Petite},
        {"localPetitesInterdites", false, true, true, false, false, Petite, Passe},
        {"lanceDuSalon", false, true, true, false, true, Petite, Petite},
        {"localGarde", false, true, true, false, false, Garde, Garde},
        {"tablePetitesInterdites", true, false, true, true, false, Petite, Passe},
        {"tableGarde", true, false, true, false, false, Garde, Garde},
        {"ordinateursSansPrise", true, true, false, true, false, GardeContre, Passe},
        {"horsBornes", false, true, true, true, false, 9, Passe},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        preparerEnchere();
        Ureseau::JeuInternet = c.internet;
        Ureseau::IsServ = c.internet;
        Ureseau::MaTable.PetitesAutorisees = c.petitesTable;
        Ureseau::MaTable.IApeutPrendre = c.iaPrend;
        Uoptions::PetitesAutorisees = c.optionPetites;
        Ureseau::LanceInt = c.lanceInt;
        ContratFixe source;
        source.contrat = c.propose;
        Uia::SourceChoix = &source;
        Uia::IAchoisiContrat();
        EXPECT_EQ(Uia::jou[2].contrat, c.attendu);
        // Only a table is sent the bid; a local deal builds no line.
        if (c.internet || c.lanceInt) {
            ASSERT_FALSE(Ureseau::EnvoisRecents.isEmpty());
            EXPECT_EQ(Ureseau::EnvoisRecents.last(), ligne({0x0A, 2, 7, 0xFD, c.attendu + 1, 0xFE}));
        } else {
            EXPECT_TRUE(Ureseau::EnvoisRecents.isEmpty());
        }
        EXPECT_EQ(AttenteDe, Uextensions::Attente::PauseContrat); // the bid step ran
    }
}

// The signalling player announces a slam with the Excuse and the highest trumps: the bid it
// sends the table carries the slam field, and so does its answer to a tournament server that
// asks this program for the seat's bid, so that no program leads trick 1 from another seat.
TEST_F(Dispatch, LeChelemDeLOrdinateurPartAvecSonEnchere)
{
    for (const bool serveur : {false, true}) {
        SCOPED_TRACE(serveur);
        ResetCouches();
        preparerEnchere();
        Uia::FFT = true;
        ASSERT_TRUE(Ufftia::Disponible());
        Ureseau::JeuInternet = Ureseau::IsServ = true;
        Ureseau::MaTable.IApeutPrendre = true;
        Uia::jou[2].jeu.add(Excuse);
        for (int t = VingtEtUn; t > VingtEtUn - 17; --t)
            Uia::jou[2].jeu.add(t);
        if (serveur) {
            // The server's question for seat 2's bid: the step after the new deal.
            Ureseau::LastData = 1;
            Uextensions::TCoup c;
            ASSERT_TRUE(Uia::Joueurs.CoupDemande(c));
            EXPECT_EQ(Ureseau::LigneCoup(c), ligne({0x0A, 2, 7, 0xFD, GardeContre + 1, 0xFD, '2', 0xFE}));
            continue;
        }
        Uia::IAchoisiContrat();
        EXPECT_TRUE(Uia::jou[2].chelem);
        ASSERT_FALSE(Ureseau::EnvoisRecents.isEmpty());
        EXPECT_EQ(Ureseau::EnvoisRecents.first(), ligne({0x0A, 2, 7, 0xFD, GardeContre + 1, 0xFD, '2', 0xFE}));
    }
}

TEST_F(Dispatch, LesContratsImposesParPlace)
{
    const struct {
        std::uint8_t mode, code, propose, attendu;
    } cas[] = {
        {253, 0, Garde, Passe},        {254, 0, GardeContre, Passe},   {253, 7, Petite, GardeContre},
        {254, 7, Passe, GardeContre},  {253, 6, Garde, GardeContre},   {254, 6, GardeContre, GardeContre},
        {253, 9, Petite, Garde},       {254, 9, GardeSans, GardeSans}, {253, 10, Passe, Petite},
        {253, 3, Petite, Petite},      {254, 5, Garde, Garde},         {255, 0, Garde, Garde},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " code " << int(c.code) << " bid " << int(c.propose));
        ResetCouches();
        preparerEnchere();
        Ureseau::ContratObligatoire = c.mode;
        Ureseau::ContratsObligatoires[2] = c.code;
        ContratFixe source;
        source.contrat = c.propose;
        Uia::SourceChoix = &source;
        Uia::IAchoisiContrat();
        EXPECT_EQ(Uia::jou[2].contrat, c.attendu);
    }
}

TEST_F(Dispatch, LeMoteurObligatoireAbsentArreteLeProgramme)
{
    sansMoteur();
    preparerEnchere();
    Ureseau::JeuInternet = true;
    Ureseau::IsServ = true;
    Ureseau::MaTable.espaceCompet = true;
    static int fins = 0;
    fins = 0;
    Uia::Termine = [] { ++fins; };
    Uia::jou[2].contrat = 99;
    AttenteDe = Uextensions::Attente::RienAttendu;
    Uia::IAchoisiContrat();
    EXPECT_EQ(fins, 1);
    ASSERT_EQ(Uboites::historique().size(), 1u);
    const Uboites::Boite &b = Uboites::historique().back();
    EXPECT_EQ(b.texte, QStringLiteral("DLL manquante ou  incorrecte.\rVeuillez corriger votre installation de Velmorin."));
    EXPECT_EQ(b.titre, QStringLiteral("Erreur de chargement"));
    // No answer: nothing applied, nothing sent.
    EXPECT_EQ(Uia::jou[2].contrat, 99);
    EXPECT_EQ(AttenteDe, Uextensions::Attente::RienAttendu);
    EXPECT_TRUE(Ureseau::EnvoisRecents.isEmpty());
}

TEST_F(Dispatch, UnSpectateurNeCalculeRien)
{
    preparerEnchere();
    Ureseau::JeuReseau = true;
    Ureseau::IsSpectateur = true;
    EXPECT_FALSE(Uia::FaitIA());
    AttenteDe = Uextensions::Attente::RienAttendu;
    Uia::IAchoisiContrat();
    EXPECT_EQ(AttenteDe, Uextensions::Attente::RienAttendu);
    EXPECT_TRUE(Ureseau::EnvoisRecents.isEmpty());
}

TEST_F(Dispatch, UnCoupPlanifieAttendSonTourEtUnCoupPerimeEstIgnore)
{
    static int demandes = 0;
    demandes = 0;
    Uia::Planificateur = [] { ++demandes; };
    preparerEnchere();
    AttenteDe = Uextensions::Attente::RienAttendu;
    Uia::IAchoisiContrat();
    EXPECT_EQ(demandes, 1);
    EXPECT_TRUE(Uia::CoupPrevu());
    EXPECT_EQ(AttenteDe, Uextensions::Attente::RienAttendu); // not run inside the step that asked
    Uia::JoueCoupPrevu();
    EXPECT_FALSE(Uia::CoupPrevu());
    EXPECT_EQ(AttenteDe, Uextensions::Attente::PauseContrat);

    // The deal moved on before the move ran: it is dropped.
    preparerEnchere();
    AttenteDe = Uextensions::Attente::RienAttendu;
    Uia::IAchoisiContrat();
    encour = 3;
    Uia::JoueCoupPrevu();
    EXPECT_EQ(AttenteDe, Uextensions::Attente::RienAttendu);
    // A new deal drops it as well.
    encour = 2;
    Uia::IAchoisiContrat();
    Uia::AnnuleCoupsPrevus();
    EXPECT_FALSE(Uia::CoupPrevu());
}

TEST_F(Dispatch, DesDonnesEntieresAvecDesCoupsPlanifies)
{
    Uia::Planificateur = [] {};
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        Uia::nombre = std::uint8_t(n);
        FixeGraine(std::uint32_t(40 + n));
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne());
        EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
    }
}

// Neither library nor service: the service's calibration at the first question gets no answer
// and switches the engine option off; the deal goes on with the program's own players, and no
// card question warns afterwards.
TEST_F(Dispatch, LeMoteurInjoignableSEteintAuCalibrage)
{
    sansMoteur();
    Uia::IAdll = true;
    Uia::nombre = 4;
    FixeGraine(5);
    nouvellePartie();
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_FALSE(Uia::IAdll);
    int avertissements = 0;
    for (const auto &b : Uboites::historique())
        avertissements += b.texte.startsWith(QStringLiteral("L'IA web n'est pas présente !"));
    EXPECT_EQ(avertissements, 0);
}

TEST_F(Dispatch, LaCarteAutomatiqueEtSaLigne)
{
    // A hosted table, which is sent the card.
    Ureseau::JeuReseau = true;
    Ureseau::IsServ = true;
    Uia::nombre = 4;
    Uia::nbplis = 17;
    Uia::couleur = 255;
    Cmeneur = 1;
    encour = 2;
    NumTour = 1;
    Ureseau::NumeroPartie = 3;
    Uia::jou[2].jeu = ens({Excuse, coeur(1)});
    Uia::IAJoueBasseCarte();
    EXPECT_EQ(Uia::jou[2].carte, Excuse);
    EXPECT_EQ(Ureseau::EnvoisRecents.last(), ligne({0x0B, 17 * 4 + 1 + 3, 3, 0xFD, 79, 0xFD, 0xFD, 'A', 0xFE}));
}

// A hosted table, which is sent the card and its announcements: the misère follows the table's
// rule, whatever the player's option says (it is the table's at each deal start, but the player
// may change it during the deal; the guests judge by the table's).
TEST_F(Dispatch, LaPremiereCarteDeclareLaMisere)
{
    const struct {
        const char *nom;
        bool table, option, annoncee;
    } cas[] = {
        {"la table les permet", true, true, true},
        {"la table les permet, l'option non", true, false, true},
        {"la table les interdit, l'option les permet", false, true, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        Ureseau::JeuReseau = true;
        Ureseau::IsServ = true;
        Uia::nombre = 4;
        Uia::nbplis = 1;
        Uia::couleur = 255;
        Cmeneur = 1;
        Cmax = Garde;
        encour = 2;
        encourp = 1;
        NumTour = 1;
        Ureseau::NumeroPartie = 9;
        Ureseau::MaTable.MiseresAutorisees = c.table;
        Uoptions::MiseresAutorisees = c.option;
        for (int i = 1; i <= 4; ++i) {
            Uia::jou[i].camp = Uia::jou[i].ami = i == 1 ? 1 : 2;
            Uia::jou[i].humain = false;
        }
        // No trump, no Excuse, but a king: misere d'atout only.
        const TEnsCartes main = ens({coeur(2), coeur(3), coeur(14), pique(2), pique(3), pique(4)});
        Uia::jou[2].jeu = main;
        Uia::jou[2].coul = {};
        main.pourChaque([](Tcarte c) { ++Uia::jou[2].coul[SuiteDe(c)]; });
        Uia::IAchoisiCarte();
        EXPECT_EQ(Uia::jou[2].misatout, c.annoncee);
        EXPECT_FALSE(Uia::jou[2].mistete);
        ASSERT_TRUE(main.has(Uia::jou[2].carte));
        const QByteArray attendu = ligne({0x0B, 1 * 4 + 1 + 3, 9, 0xFD, Uia::jou[2].carte + 1, 0xFD})
                                   + QByteArray(c.annoncee ? "01000" : "00000") + ligne({0xFD, 0xFD, 'B', 0xFE});
        EXPECT_EQ(Ureseau::EnvoisRecents.last(), attendu);
        EXPECT_TRUE(Uia::IApoigneeDejaFaite);
    }
}

} // namespace
