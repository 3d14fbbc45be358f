// The person's answers that are not moves, without a window: a local deal of four whose computer
// seats' moves the test makes for them, the person's through the answers the window forwards.
// The deal's check runs after each of them, fatal in the tests.

#include "ModeleTest.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsReponses.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"

#include <initializer_list>
#include <vector>

using namespace Uextensions;

namespace {

constexpr Tcarte C(int r) { return Tcarte(CarteDe(Coeur, r)); }
constexpr Tcarte P(int r) { return Tcarte(CarteDe(Pique, r)); }
constexpr Tcarte K(int r) { return Tcarte(CarteDe(Carreau, r)); }
constexpr Tcarte A(int n) { return Tcarte(56 + n); }

TEnsCartes cartes(std::initializer_list<int> l)
{
    TEnsCartes e;
    for (int c : l)
        e.add(c);
    return e;
}

TEnsCartes suite(int de, int a)
{
    TEnsCartes e;
    for (int c = de; c <= a; ++c)
        e.add(c);
    return e;
}

// A deal dealt by the last seat (seat 1, the person, bids first): the given hands and dog, the
// other cards shared in turn by the seats left.
Tdonne donne(const TEnsCartes &moi, const TEnsCartes &deux, const TEnsCartes &chien, int nombre = 4)
{
    Tdonne d;
    d.nombre = std::uint8_t(nombre);
    d.setDonneur(nombre);
    d.jeux[1] = moi;
    d.jeux[2] = deux;
    d.chien = chien;
    const int taille = (78 - chien.count()) / nombre;
    int seat = 2;
    for (int c = 1; c <= 78; ++c) {
        if (moi.has(c) || deux.has(c) || chien.has(c))
            continue;
        while (d.jeux[seat].count() == taille)
            seat = seat % nombre + 1;
        d.jeux[seat].add(c);
        seat = seat % nombre + 1;
    }
    return d;
}

// The person holds the trumps 2 to 13, the Excuse and the five lowest hearts: a handful up to the
// double is offered, and no trump may go to the discard. The dog: the six lowest spades.
Tdonne donneDesAtouts()
{
    return donne(suite(A(2), A(13)) | cartes({Excuse}) | suite(C(1), C(5)), {}, suite(P(1), P(6)));
}

// Seat 2 holds the Petit to the 10 of trumps and the eight lowest hearts; the person the highest
// hearts and twelve spades.
Tdonne donneDuDeux()
{
    return donne(suite(C(9), C(14)) | suite(P(1), P(12)), suite(A(1), A(10)) | suite(C(1), C(8)),
                 cartes({P(13), P(14), K(1), K(2), K(3), K(4)}));
}

// The person holds no trump and no head, nine hearts and nine spades: both miseres are offered.
Tdonne donneDesMiseres()
{
    return donne(suite(C(1), C(9)) | suite(P(1), P(9)), {}, suite(K(1), K(6)));
}

class Reponses : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        Uoptions::AffPersonne = false;
        joueurs = Uia::Joueurs;
        reseau = Reseau;
    }

    // The hooks a test sets are the model's: they go back as they were.
    void TearDown() override
    {
        Uia::Joueurs = joueurs;
        Reseau = reseau;
        ModeleTest::TearDown();
    }

    Uia::TJoueurs joueurs;
    TReseau reseau;

    static void pauses()
    {
        for (int i = 0; i < 20 && attente.active; ++i)
            FinAttente();
    }

    // The bids from the person's on: each other seat's by the computer, given here.
    static void encheres(std::uint8_t personne, std::initializer_list<std::uint8_t> autres)
    {
        ASSERT_EQ(AttenteDe, Attente::ContratPersonne);
        ASSERT_TRUE(CoupContrat(1, personne, TOrigine::Personne));
        std::uint8_t seat = 2;
        for (std::uint8_t b : autres) {
            pauses();
            ASSERT_TRUE(CoupContrat(seat++, b, TOrigine::Ordinateur));
        }
        pauses();
    }

    // The dog shown after the person's garde, seen; the person's discard asked.
    static void ecartDemande()
    {
        lancePartie(donneDesAtouts());
        encheres(Garde, {Passe, Passe, Passe});
        ASSERT_EQ(AttenteDe, Attente::ChienMontre);
        ASSERT_TRUE(ChienVu());
        ASSERT_EQ(AttenteDe, Attente::EcartPersonne);
    }

    // The slot of a card in the person's hand as drawn; 0 when it is not there.
    static int slot(Tcarte c)
    {
        for (int k = 1; k <= NbCartesEnMain(); ++k)
            if (Uia::jou[Uia::mapos].cartes[k] == c)
                return k;
        return 0;
    }

    static TEnsCartes levees()
    {
        TEnsCartes e;
        for (int k = 1; k <= NbCartesEnMain(); ++k)
            if (!Uinterface::baissee[k])
                e.add(Uia::jou[Uia::mapos].cartes[k]);
        return e;
    }

    static QString invite(std::uint8_t attente) { return Uinterface::TexteDuPanneau(0, Uinterface::Invite(attente)); }

    // The person's discard of the five hearts and the ace of spades made; the person leads the
    // first trick.
    static void ecartFait()
    {
        ecartDemande();
        for (Tcarte c : {C(1), C(2), C(3), C(4), C(5), P(1)})
            ASSERT_EQ(Leve(slot(c)), TLevee::Faite) << int(c);
        ASSERT_TRUE(EcartLeve(false));
        ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    }

    // The computer seats' cards (their first legal one) until the person is to play again.
    static void jusquaLaPersonne()
    {
        for (int i = 0; i < 20 && AttenteDe != Attente::CartePersonne; ++i) {
            pauses();
            if (AttenteDe == Attente::CartePersonne)
                break;
            ASSERT_NE(encour, 1);
            ASSERT_TRUE(CoupCarte(encour, Uia::cartesJouables(encour).cartes[0], TOrigine::Ordinateur));
        }
        ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    }
};

// The dog clicked away: the person's discard is asked with its prompt, the hand drawn with the
// dog; after another seat's garde the deal waits for that seat's discard, the dog's prompt gone
// by the time that discard is asked.
TEST_F(Reponses, TheDogClickedAwayAsksTheDiscardOrWaitsForTheTaker)
{
    EXPECT_FALSE(ChienVu());
    ecartDemande();
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::EcartPersonne));
    EXPECT_EQ(NbCartesEnMain(), 24);
    EXPECT_TRUE(Uinterface::GroupeChien);
    EXPECT_FALSE(Uinterface::ImageChien);

    ResetCouches();
    SetUp();
    lancePartie(donneDuDeux());
    encheres(Passe, {Garde, Passe, Passe});
    ASSERT_EQ(AttenteDe, Attente::ChienMontre);
    ASSERT_NE(Uinterface::Panneaux[0], QString());
    int demandes = 0;
    Uia::Joueurs.IAchoisiChien = [&] {
        ++demandes;
        EXPECT_EQ(AttenteDe, Attente::RienAttendu);
        EXPECT_EQ(Uinterface::Panneaux[0], QString()) << "nobody is to click while the taker discards";
    };
    ASSERT_TRUE(ChienVu());
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(AttenteDe, Attente::RienAttendu);
    EXPECT_EQ(Uinterface::Panneaux[0], QString());
    EXPECT_FALSE(Uinterface::ImageChien);
    EXPECT_FALSE(ChienVu());
}

// Cards raised for the discard: no trump nor the Excuse here, no seventh card; "Fini !" follows
// the count; a second look at the dog keeps the choice; the discard is the raised cards.
TEST_F(Reponses, CardsRaisedForTheDiscardMakeIt)
{
    ecartDemande();
    EXPECT_EQ(Leve(0), TLevee::Aucune);
    EXPECT_EQ(Leve(25), TLevee::Aucune);
    EXPECT_EQ(Leve(slot(A(2))), TLevee::Refusee);
    EXPECT_EQ(Leve(slot(Excuse)), TLevee::Refusee);
    const TEnsCartes ecart = suite(C(1), C(5)) | cartes({P(6)});
    ecart.pourChaque([](Tcarte c) { ASSERT_EQ(Leve(slot(c)), TLevee::Faite) << int(c); });
    EXPECT_EQ(levees(), ecart);
    EXPECT_EQ(Uinterface::NbCartesMontees(), 6);
    EXPECT_TRUE(Uinterface::BoutonFiniChien());
    EXPECT_EQ(Leve(slot(P(2))), TLevee::Refusee) << "a seventh card";
    ASSERT_EQ(Leve(slot(P(6))), TLevee::Faite);
    EXPECT_FALSE(Uinterface::BoutonFiniChien());
    EXPECT_FALSE(EcartLeve(false));
    EXPECT_EQ(AttenteDe, Attente::EcartPersonne);
    ASSERT_EQ(Leve(slot(P(6))), TLevee::Faite);

    ASSERT_TRUE(RevoitChien());
    EXPECT_EQ(AttenteDe, Attente::ChienMontre);
    EXPECT_TRUE(Uinterface::ImageChien);
    EXPECT_FALSE(RevoitChien());
    EXPECT_EQ(Leve(slot(P(2))), TLevee::Aucune) << "nothing is raised under the dog";
    ASSERT_TRUE(ChienVu());
    EXPECT_EQ(AttenteDe, Attente::EcartPersonne);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::EcartPersonne));
    EXPECT_EQ(levees(), ecart);

    ASSERT_TRUE(EcartLeve(true));
    EXPECT_EQ(EnsembleDe(Decrypte(chiencrypte)), ecart);
    EXPECT_TRUE(Uia::jou[1].chelem);
    EXPECT_FALSE(Uinterface::GroupeChien);
    EXPECT_EQ(AttenteDe, Attente::CartePersonne);
    EXPECT_EQ(levees(), TEnsCartes{});
}

// The time for the discard ran out: the computer player's discard is made for the person.
TEST_F(Reponses, TheDiscardMadeForThePersonIsTheComputerPlayers)
{
    const TEnsCartes ecart = suite(P(1), P(6));
    Uia::Joueurs.EcartAutomatique = [&](std::uint8_t seat) {
        EXPECT_EQ(seat, 1);
        EXPECT_EQ(Uia::jou[1].jeu.count(), 24) << "the dog is in the hand";
        return ecart;
    };
    ecartDemande();
    EXPECT_FALSE(JoueAuto());
    ASSERT_TRUE(EcartAuto());
    EXPECT_EQ(EnsembleDe(Decrypte(chiencrypte)), ecart);
    EXPECT_FALSE(Uinterface::GroupeChien);
    EXPECT_TRUE(Uinterface::BoutonRevoirChien);
    EXPECT_EQ(AttenteDe, Attente::CartePersonne);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::CartePersonne));
    EXPECT_FALSE(EcartAuto());

    // Dealt by the person: seat 2 bids first and leads; the discard's prompt goes with the discard.
    ResetCouches();
    SetUp();
    Uia::Joueurs.EcartAutomatique = [&](std::uint8_t) { return ecart; };
    Tdonne d = donneDesAtouts();
    d.setDonneur(1);
    lancePartie(d);
    for (std::uint8_t seat : {2, 3, 4}) {
        ASSERT_EQ(encour, seat);
        ASSERT_TRUE(CoupContrat(seat, Passe, TOrigine::Ordinateur));
        pauses();
    }
    ASSERT_TRUE(CoupContrat(1, Garde, TOrigine::Personne));
    pauses();
    ASSERT_TRUE(ChienVu());
    ASSERT_EQ(AttenteDe, Attente::EcartPersonne);
    ASSERT_TRUE(EcartAuto());
    EXPECT_EQ(AttenteDe, Attente::PauseEntame);
    EXPECT_EQ(encour, 2);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::PauseEntame));
    EXPECT_NE(invite(Attente::PauseEntame), invite(Attente::EcartPersonne));
}

// The handful announced: on the label, its prompt, the choice begun with the lowest trumps up
// and the Excuse last, whichever way the trumps are drawn; "Finie !" follows the count, and the
// raised cards are shown.
TEST_F(Reponses, TheHandfulAnnouncedRaisesTheLowestTrumpsFirst)
{
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "trumps drawn high to low" : "trumps drawn low to high");
        ResetCouches();
        SetUp();
        ordreinv[5] = inverse;
        ecartFait();
        ASSERT_TRUE(Uinterface::GroupeAnnoncePoignee);
        EXPECT_FALSE(AnnoncePoignee(TGenrePoignee::Triple)) << "not offered";
        ASSERT_TRUE(AnnoncePoignee(TGenrePoignee::Simple));
        EXPECT_EQ(AttenteDe, Attente::ChoixPoignee);
        EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::ChoixPoignee));
        EXPECT_FALSE(Uinterface::GroupeAnnoncePoignee);
        EXPECT_TRUE(Uinterface::GroupeSelectionPoignee);
        EXPECT_EQ(Uia::jou[1].genrePoignee, TGenrePoignee::Simple);
        ASSERT_EQ(Uinterface::Etiquettes[1].annonces.size(), 1u);
        EXPECT_EQ(Uinterface::Etiquettes[1].annonces[0], Uinterface::TAnnonce::Poignee);
        EXPECT_EQ(levees(), suite(A(2), A(11)));
        EXPECT_TRUE(Uinterface::BoutonPoigneeFinie());

        // One down, another up: the shown handful is the person's choice.
        ASSERT_EQ(Leve(slot(A(2))), TLevee::Faite);
        EXPECT_FALSE(Uinterface::BoutonPoigneeFinie());
        EXPECT_FALSE(PoigneeLevee());
        EXPECT_EQ(Leve(slot(P(2))), TLevee::Refusee);
        ASSERT_EQ(Leve(slot(A(13))), TLevee::Faite);
        EXPECT_EQ(Leve(slot(A(12))), TLevee::Refusee) << "an eleventh card";
        ASSERT_TRUE(PoigneeLevee());
        const TEnsCartes montree = suite(A(3), A(11)) | cartes({A(13)});
        EXPECT_EQ(Uia::jou[1].poignee, montree);
        EXPECT_EQ(AttenteDe, Attente::CartePersonne);
        EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::CartePersonne));
        EXPECT_FALSE(Uinterface::GroupeSelectionPoignee);
        EXPECT_EQ(levees(), TEnsCartes{});
    }
}

// A handful of every trump takes the Excuse, as the last card raised; "Rien" puts the buttons away.
TEST_F(Reponses, TheExcuseGoesUpLastAndNoHandfulPutsTheButtonsAway)
{
    ecartFait();
    ASSERT_TRUE(AnnoncePoignee(TGenrePoignee::Double));
    EXPECT_EQ(levees(), suite(A(2), A(13)) | cartes({Excuse}));

    ResetCouches();
    SetUp();
    ecartFait();
    ASSERT_TRUE(AnnoncePoignee(TGenrePoignee::Aucune));
    EXPECT_FALSE(Uinterface::GroupeAnnoncePoignee);
    EXPECT_EQ(AttenteDe, Attente::CartePersonne);
    EXPECT_EQ(Uia::jou[1].genrePoignee, TGenrePoignee::Aucune);
    EXPECT_TRUE(Uinterface::Etiquettes[1].annonces.empty());
    EXPECT_FALSE(AnnoncePoignee(TGenrePoignee::Simple)) << "once put away";
}

// Another seat's handful clicked away: the deal waits for that seat's card, the prompt gone.
TEST_F(Reponses, AnotherSeatsHandfulClickedAway)
{
    lancePartie(donneDuDeux());
    encheres(Passe, {Garde, Passe, Passe});
    ASSERT_TRUE(ChienVu());
    ASSERT_TRUE(CoupChien(2, suite(C(1), C(6)), TOrigine::Ordinateur));
    ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    ASSERT_TRUE(CoupCarte(1, C(9), TOrigine::Personne));
    pauses();
    ASSERT_EQ(encour, 2);
    EXPECT_FALSE(PoigneeVue());
    Uia::jou[2].carte = C(7);
    ASSERT_TRUE(CoupPoignee(2, TGenrePoignee::Simple, suite(A(1), A(10)), TOrigine::Ordinateur));
    ASSERT_EQ(AttenteDe, Attente::PoigneeMontree);
    ASSERT_TRUE(PoigneeVue());
    EXPECT_EQ(AttenteDe, Attente::RienAttendu);
    EXPECT_EQ(Uinterface::Panneaux[0], QString());
    EXPECT_FALSE(Uinterface::IsWaiting);
    EXPECT_FALSE(Uinterface::ImageChien);
}

// A pause that waits for a click: the click runs its step, its prompt gone by then.
TEST_F(Reponses, AClickEndsAPauseThatWaitsForIt)
{
    Uoptions::AttContratClick = true;
    lancePartie(donneDesAtouts());
    EXPECT_FALSE(Continue());
    ASSERT_TRUE(CoupContrat(1, Garde, TOrigine::Personne));
    ASSERT_EQ(AttenteDe, Attente::ClicContrat);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::ClicContrat));
    int demandes = 0;
    Uia::Joueurs.IAchoisiContrat = [&] {
        ++demandes;
        EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::PauseContrat)) << "no click is asked while the next seat bids";
    };
    ASSERT_NE(invite(Attente::PauseContrat), invite(Attente::ClicContrat));
    ASSERT_TRUE(Continue());
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(encour, 2) << "the next seat bids";
    EXPECT_EQ(NumTour, 2);
    EXPECT_EQ(AttenteDe, Attente::RienAttendu);
    EXPECT_EQ(Uinterface::Panneaux[0], QString());
}

// The previous trick over the table and closed: a lead it held back runs once; the person's card
// is asked again with its prompt; a pause that ran out under it runs its step then, one that did
// not goes on.
TEST_F(Reponses, ThePreviousTrickLookedAtAndClosed)
{
    ecartFait();
    ASSERT_TRUE(CoupCarte(1, P(2), TOrigine::Personne));
    for (int i = 0; i < 3; ++i) {
        pauses();
        ASSERT_TRUE(CoupCarte(encour, Uia::cartesJouables(encour).cartes[0], TOrigine::Ordinateur));
    }
    ASSERT_EQ(AttenteDe, Attente::PauseCarte);
    FinAttente();
    // Seat 4's 9 of spades takes the trick: it leads the second one, after a pause.
    ASSERT_EQ(AttenteDe, Attente::PauseEntame);
    ASSERT_TRUE(attente.active);
    ASSERT_EQ(encour, 4);
    ASSERT_TRUE(RevoitPliPrecedent());
    EXPECT_EQ(AttenteDe, Attente::PauseEntame + Attente::PliPrecedent);
    EXPECT_TRUE(Uinterface::IsWaiting);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::PauseEntame + Attente::PliPrecedent));
    EXPECT_FALSE(RevoitPliPrecedent());
    ASSERT_TRUE(PliPrecedentVu());
    EXPECT_FALSE(Uinterface::IsWaiting);
    EXPECT_EQ(AttenteDe, Attente::RienAttendu) << "the lead is asked of its seat";
    EXPECT_FALSE(attente.active) << "the lead must not be asked twice";

    ASSERT_TRUE(CoupCarte(4, Uia::cartesJouables(4).cartes[0], TOrigine::Ordinateur));
    ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    ASSERT_TRUE(RevoitPliPrecedent());
    EXPECT_EQ(AttenteDe, Attente::CartePersonne + Attente::PliPrecedent);
    EXPECT_FALSE(JoueAuto()) << "no card under the previous trick";
    ASSERT_TRUE(PliPrecedentVu());
    EXPECT_EQ(AttenteDe, Attente::CartePersonne);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::CartePersonne));
    EXPECT_FALSE(PliPrecedentVu());

    // The pause after the person's card runs out while the previous trick is shown.
    ASSERT_TRUE(CoupCarte(1, Uia::cartesJouables(1).cartes[0], TOrigine::Personne));
    ASSERT_EQ(AttenteDe, Attente::PauseCarte);
    ASSERT_TRUE(RevoitPliPrecedent());
    FinAttente();
    EXPECT_EQ(AttenteDe, Attente::PauseCarte + Attente::PliPrecedent);
    ASSERT_TRUE(PliPrecedentVu());
    EXPECT_EQ(encour, 2) << "the pause's step ran";
    EXPECT_EQ(NumTour, 3);

    // The next pause is still running when the previous trick is closed: it goes on.
    ASSERT_TRUE(CoupCarte(2, Uia::cartesJouables(2).cartes[0], TOrigine::Ordinateur));
    ASSERT_TRUE(RevoitPliPrecedent());
    ASSERT_TRUE(PliPrecedentVu());
    EXPECT_EQ(AttenteDe, Attente::PauseCarte);
    EXPECT_TRUE(attente.active);
    FinAttente();
    EXPECT_EQ(encour, 3);
}

// The lowest card played for the person, by AutoPlay or the time limit: the spade 2, the lowest
// of its hand, sent with the card's prompt gone; AutoPlay pressed when the person is not to play
// plays nothing then.
TEST_F(Reponses, TheLowestCardIsPlayedForThePerson)
{
    ecartFait();
    int envoyees = 0;
    Reseau.EnvoieCoup = [&](const TCoup &c) {
        ++envoyees;
        EXPECT_EQ(c.origine, TOrigine::Automatique);
        EXPECT_NE(AttenteDe, Attente::CartePersonne) << "the card is no longer asked as it goes";
        EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::RienAttendu));
    };
    ASSERT_TRUE(JoueAuto());
    EXPECT_EQ(envoyees, 1);
    Reseau.EnvoieCoup = [](const TCoup &) {};
    EXPECT_EQ(Uinterface::Etiquettes[1].carteJouee, P(2));
    EXPECT_FALSE(Uia::jou[1].jeu.has(P(2)));
    EXPECT_NE(AttenteDe, Attente::CartePersonne);
    EXPECT_EQ(NbCartesAuto, 1);

    EnfonceAutoPlay(true);
    EXPECT_TRUE(Uinterface::AutoPlay);
    EXPECT_EQ(NbCartesAuto, 0);
    EXPECT_EQ(Uia::jou[1].jeu.count(), 17) << "not the person's turn";
    EnfonceAutoPlay(false);
    jusquaLaPersonne();
    EnfonceAutoPlay(true);
    EXPECT_EQ(Uia::jou[1].jeu.count(), 16) << "played at once";
    EXPECT_EQ(NbCartesAuto, 1);
}

// The miseres announced one at a time: each on the person's label once, its button off, the
// buttons put away when none is left; "Rien" puts them away at once.
TEST_F(Reponses, TheMiseresAnnouncedGoOnTheLabel)
{
    using Uinterface::TAnnonce;
    Uoptions::MiseresAutorisees = true;
    for (const bool rien : {false, true}) {
        SCOPED_TRACE(rien ? "Rien" : "both");
        ResetCouches();
        SetUp();
        Uoptions::MiseresAutorisees = true;
        lancePartie(donneDesMiseres());
        encheres(Passe, {Garde, Passe, Passe});
        ASSERT_TRUE(ChienVu());
        ASSERT_TRUE(CoupChien(2, suite(K(1), K(6)), TOrigine::Ordinateur));
        ASSERT_EQ(AttenteDe, Attente::CartePersonne);
        ASSERT_TRUE(Uinterface::GroupeMisere);
        ASSERT_TRUE(Uinterface::BoutonMisereAtout && Uinterface::BoutonMisereTete);
        const std::vector<TAnnonce> &annonces = Uinterface::Etiquettes[1].annonces;
        if (rien) {
            ASSERT_TRUE(AnnonceMisere(0));
            EXPECT_FALSE(Uinterface::GroupeMisere);
            EXPECT_TRUE(annonces.empty());
            EXPECT_FALSE(AnnonceMisere(1));
            continue;
        }
        ASSERT_TRUE(AnnonceMisere(1));
        EXPECT_TRUE(Uia::jou[1].misatout);
        EXPECT_FALSE(Uinterface::BoutonMisereAtout);
        EXPECT_TRUE(Uinterface::GroupeMisere);
        EXPECT_FALSE(AnnonceMisere(1)) << "announced already";
        ASSERT_TRUE(AnnonceMisere(2));
        EXPECT_TRUE(Uia::jou[1].mistete);
        EXPECT_FALSE(Uinterface::GroupeMisere);
        EXPECT_EQ(annonces, (std::vector<TAnnonce>{TAnnonce::MisereAtout, TAnnonce::MisereTete}));
        EXPECT_EQ(AttenteDe, Attente::CartePersonne);
    }
}

// At five the called card is a fact of the table, held to the deal: the taker's call shows its
// card, a table that lost it or shows another is found by the check.
TEST_F(Reponses, TheCalledCardIsHeldToTheDeal)
{
    lancePartie(donne(suite(A(5), A(19)), {}, cartes({C(1), C(2), C(3)}), 5));
    ASSERT_EQ(Uia::nombre, 5);
    encheres(Garde, {Passe, Passe, Passe, Passe});
    ASSERT_EQ(AttenteDe, Attente::AppelPersonne);
    EXPECT_EQ(Uinterface::AppelAffiche, 0);
    ASSERT_TRUE(CoupAppel(1, Pique, TOrigine::Personne));
    EXPECT_EQ(Uinterface::AppelAffiche, Roi(Pique));
    EXPECT_EQ(Uinterface::TableIncoherente(), QString());
    Uinterface::AppelAffiche = 0;
    EXPECT_NE(Uinterface::TableIncoherente(), QString());
    Uinterface::AppelAffiche = Dame(Pique);
    EXPECT_NE(Uinterface::TableIncoherente(), QString());
}

// The program closing waits for nothing and says nothing; the developer's button unblocks a deal
// that waits, and the table's next line is read.
TEST_F(Reponses, TheTableClosedOrUnblockedWaitsForNothing)
{
    ecartFait();
    ASSERT_NE(Uinterface::Panneaux[0], QString());
    FermeLaTable();
    EXPECT_EQ(AttenteDe, Attente::AucuneDonne);
    EXPECT_EQ(Uinterface::Panneaux[0], invite(Attente::AucuneDonne));
    EXPECT_NE(invite(Attente::AucuneDonne), invite(Attente::CartePersonne));

    int lues = 0;
    Reseau.NextData = [&] {
        ++lues;
        EXPECT_EQ(AttenteDe, Attente::RienAttendu) << "the line is read once the deal waits no more";
    };
    AttenteDe = Attente::ClicCarte;
    Debloque();
    EXPECT_EQ(AttenteDe, Attente::RienAttendu);
    EXPECT_EQ(lues, 1);
}

} // namespace
