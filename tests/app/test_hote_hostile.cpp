// A guest against its host's lines: an honest host carries the deal to its end, which the
// referee judges; the lines a hostile host adds are refused with a debug line and leave the
// guest's deal as it was.

#include "ArbitreDonne.h"
#include "InviteEssai.h"
#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "app/UoptionsFenetre.h"
#include "base/Uboites.h"
#include "game/UextensionsRecit.h"
#include "game/Uoptions.h"
#include "players/Usimulation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Ureseau;
using namespace Uextensions;

namespace {

constexpr std::uint8_t SlotHote = 5;

class HoteHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        VideDebug();
        Uoptions::AffPersonne = false;
        Uia::SourceChoix = &choix;
        InviteAQuatre(SlotHote, Genre::Joueur);
        recit.reset();
        recit.emplace();
    }
    void TearDown() override
    {
        VerifieDonneFatale = true;
        ResetCouches();
    }

    static void recoit(const QByteArray &l)
    {
        DataReseau(l, SlotHote);
        QCoreApplication::sendPostedEvents();
    }
    // The host's honest lines and the guest's own steps, until the condition holds (true) or
    // nothing moves the deal on any more (false).
    bool jusqua(const std::function<bool()> &condition)
    {
        for (int k = 0; k < 5000; ++k) {
            if (condition())
                return true;
            if (const QByteArray l = hote.Coup(); !l.isEmpty())
                recoit(l);
            else if (!Usimulation::Etape())
                return condition();
        }
        return false;
    }

    // Plays the deal on to its end, and the referee judges it.
    void finitEtJuge(const std::string &nom)
    {
        ASSERT_TRUE(jusqua([this] { return !recit->Texte().isEmpty(); })) << "the deal is stuck at AttenteDe " << int(AttenteDe);
        const auto fautes = jugeDonne(*recit, nom);
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }
    static QByteArray journal()
    {
        QFile f(QDir(qEnvironmentVariable("VELMORIN_APPDATA")).filePath(QStringLiteral("debug.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A seat's line for step LastData + 1: a bid, or a card.
    static QByteArray coupDe(std::uint8_t seat, TGenreCoup genre, std::uint8_t valeur)
    {
        TCoup c;
        c.genre = genre;
        c.origine = TOrigine::Distant;
        c.sequence = std::uint8_t(LastData + 1);
        c.seat = seat;
        c.valeur = valeur;
        c.declarations = genre == TGenreCoup::Carte && Uia::nbplis == 1;
        return LigneCoup(c);
    }
    // The player asks the Options window to apply what waits in the queue (its button for a
    // table that seems stuck): the deal waits for nothing any more.
    static void debloque()
    {
        Uoptions::Toptions options;
        options.Button11->click();
        QCoreApplication::sendPostedEvents();
    }

    Usimulation::TChoixSimples choix;
    THoteHonnete hote;
    std::optional<TRecitDonne> recit;
};

// The guest's deal as a refused line must leave it.
struct Etat {
    std::uint8_t lastData, numero, attente, encour, tour, plis;
    TEnsCartes faits;
    Arr<Tcarte, 1, 5> pli;
    Arr<TEnsCartes, 1, 4> mains;
    Arr<bool, 1, 4> joue;
    TEnsCartes ecart;
    // What the deal holds, whatever it waits for.
    Etat sansAttente() const
    {
        Etat e = *this;
        e.attente = 0;
        return e;
    }
    static Etat prend()
    {
        Etat e{LastData, NumeroPartie, AttenteDe, Uextensions::encour, NumTour, Uia::nbplis, Uia::dejajoue, Uextensions::pli, {}, {}, {}};
        for (int i = 1; i <= 4; ++i) {
            e.mains[i] = Uia::jou[i].jeu | EnsembleDe(Decrypte(Uia::jou[i].jeucrypte));
            e.joue[i] = Uia::jou[i].joue;
        }
        e.ecart = Uia::chien;
        return e;
    }
    bool operator==(const Etat &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Etat &e)
{
    return o << "step " << int(e.lastData) << " of deal " << int(e.numero) << ", AttenteDe " << int(e.attente)
             << ", seat " << int(e.encour) << " at trick " << int(e.plis) << " place " << int(e.tour) << ", "
             << e.faits.count() << " cards in the tricks made";
}

const QByteArray NouvellePartie = o({MsgNouvellePartie}) + F;

Tcarte premiere(const TEnsCartes &cartes)
{
    Tcarte p = 0;
    cartes.pourChaque([&](Tcarte c) { p = p ? p : c; });
    return p;
}

// A card the seat may play now: as the host sees its hand.
Tcarte jouable(const TEnsCartes &main)
{
    Tcarte j = 0;
    main.pourChaque([&](Tcarte c) { j = j || !Uia::peutjouer(main, c) ? j : c; });
    return j;
}

TEST_F(HoteHostile, UnHoteHonneteMeneLaDonneDeLInviteASonTerme)
{
    recoit(hote.Donne(5, 17));
    ASSERT_TRUE(PartieEnCours);
    finitEtJuge("invite");
}

// The sequence that left a guest with 9 cards in the tricks made: while the guest shows the last
// card of the second trick, the host sends another card of the seat that played it, numbered as
// that card; it waits in the queue until the player, the table seeming stuck, has the Options
// window apply what waits. The trick is full: the card is refused, and it stays in the hand.
TEST_F(HoteHostile, UnPliCompletNePrendPlusDeCarte)
{
    for (const std::uint8_t genre : {Genre::Joueur, Genre::ServeurTournoi, Genre::Live}) {
        SCOPED_TRACE(int(genre));
        SetUp();
        InviteAQuatre(SlotHote, genre);
        recoit(hote.Donne(15, 40));
        ASSERT_TRUE(jusqua([] {
            return Uia::nbplis == 2 && NumTour == 4 && AttenteDe == Attente::PauseCarte && encour != 3;
        }));
        ASSERT_EQ(Uia::dejajoue.count(), 8);
        const Etat avant = Etat::prend();
        const std::uint8_t seat = encour;
        const Tcarte encore = jouable(hote.Main(seat));
        ASSERT_NE(encore, 0);
        // (The trick's last card is applied, its step not yet counted: LastData + 1 is its number.)
        recoit(coupDe(seat, TGenreCoup::Carte, encore));
        EXPECT_EQ(Etat::prend(), avant);
        debloque();
        EXPECT_EQ(Uia::dejajoue.count(), 8);
        EXPECT_TRUE(hote.Main(seat).has(encore));
        EXPECT_EQ(Etat::prend().sansAttente(), avant.sansAttente());
        EXPECT_TRUE(journal().contains("pli deja complet"));
    }
}

// The host never plays the guest's own seat, even when the player has the Options window apply
// what waits while the deal waits for the player's own bid or card.
TEST_F(HoteHostile, LHoteNeJouePasLaPlaceDeLInvite)
{
    for (const bool carte : {false, true}) {
        SCOPED_TRACE(carte ? "carte" : "enchere");
        SetUp();
        recoit(hote.Donne(13, 50));
        ASSERT_TRUE(jusqua([carte] { return AttenteDe == (carte ? Attente::CartePersonne : Attente::ContratPersonne); }));
        const Etat avant = Etat::prend();
        recoit(carte ? coupDe(3, TGenreCoup::Carte, Uia::cartesJouables(3).cartes[0])
                     : coupDe(3, TGenreCoup::Contrat, GardeContre));
        debloque();
        EXPECT_EQ(Etat::prend().sansAttente(), avant.sansAttente());
        EXPECT_NE(Uia::jou[3].contrat, GardeContre);
        EXPECT_TRUE(journal().contains("place jouee par ce programme"));
    }
}

// A new deal this table cannot play, sent in the middle of a deal (not every card once, or not
// numbered as a deal's first step), is refused before the gate: the deal under way keeps its
// numbering, a step of the refused deal is never applied, and the deal goes on to its end.
TEST_F(HoteHostile, UneDonneRefuseeLaisseLaDonneEnCours)
{
    struct Cas {
        const char *nom;
        std::function<QByteArray(TNouvelleDonne)> ligne;
    };
    const Cas cas[] = {
        {"une carte dans deux mains",
         [](TNouvelleDonne d) {
             d.mains[1] += d.mains[0].right(1);
             return LigneNouvelleDonne(d);
         }},
        {"etape 2",
         [](TNouvelleDonne d) {
             d.etape.sequence = 2;
             return LigneNouvelleDonne(d);
         }},
        {"une main de 6 cartes",
         [](TNouvelleDonne d) {
             d.mains[0] = d.mains[0].left(6);
             return LigneNouvelleDonne(d);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        recoit(hote.Donne(7, 30));
        ASSERT_TRUE(jusqua([this] { return Uia::nbplis == 2 && !hote.Coup().isEmpty(); }));
        const Etat avant = Etat::prend();
        TNouvelleDonne autre = hote.donne;
        autre.etape.donne = 31;
        recoit(c.ligne(autre));
        EXPECT_EQ(Etat::prend(), avant);
        // The refused deal's first card.
        recoit(LigneCarte(TCarteMsg{TEtape{1, 31}, jouable(hote.Main(encour)), false, {}, {}, {}}));
        EXPECT_EQ(Etat::prend(), avant);
        EXPECT_TRUE(journal().contains("Donne recue refusee"));
        finitEtJuge(c.nom);
    }
}

// The host's new game ends the deal under way at its guests (they show the your-table window):
// a move of that deal arriving afterwards is refused.
TEST_F(HoteHostile, UneDonneQuitteeNePrendPlusDeCoup)
{
    recoit(hote.Donne(19, 70));
    ASSERT_TRUE(jusqua([this] { return Uia::nbplis == 3 && NumTour >= 2 && !hote.Coup().isEmpty(); }));
    const QByteArray suivant = hote.Coup();
    recoit(NouvellePartie);
    ASSERT_FALSE(PartieEnCours);
    const Etat avant = Etat::prend();
    recoit(suivant);
    EXPECT_EQ(Etat::prend(), avant);
    EXPECT_TRUE(journal().contains("aucune donne en cours"));
}

// A bid may carry the dealt dog (servers send it); another dog would lose cards of the deal or
// count them twice: the bid is applied, the dog as dealt stays.
TEST_F(HoteHostile, UnChienEtrangerAvecLEnchereEstIgnore)
{
    recoit(hote.Donne(23, 80));
    ASSERT_EQ(encour, 4);
    const TEnsCartes dealt = ChienDonne();
    TEnsCartes autre;
    autre.add(premiere(EnsembleDe(hote.donne.mains[0])));
    recoit(LigneContrat(TContrat{TEtape{2, 80}, Garde, "1", Encrypte(TexteDe(autre))}));
    EXPECT_EQ(LastData, 1) << "the bid waits for its pause";
    EXPECT_EQ(Uia::jou[4].contrat, Garde);
    EXPECT_EQ(ChienDonne(), dealt);
    EXPECT_TRUE(journal().contains("Chien recu avec l'enchere ignore"));
    finitEtJuge("chien etranger");
}

// Servers may add to a card of the last trick the hands, the dog and the discard as dealt. The
// guest holds the whole deal from its start: fields that tell another deal (hands of one card,
// another dog, a second discard) change nothing of it.
TEST_F(HoteHostile, UneAutreDonneAuDernierPliEstIgnoree)
{
    for (const std::uint8_t genre : {Genre::Joueur, Genre::ServeurTournoi, Genre::Live}) {
        SCOPED_TRACE(int(genre));
        SetUp();
        InviteAQuatre(SlotHote, genre);
        recoit(hote.Donne(31, 60));
        ASSERT_TRUE(jusqua([this] { return Uia::nbplis == 18 && !hote.Coup().isEmpty(); }));
        auto carte = LitCarte(hote.Coup());
        ASSERT_TRUE(carte);
        const auto brouille = [](Tcarte premiere, int n) {
            TEnsCartes e;
            for (int k = 0; k < n; ++k)
                e.add(Tcarte(premiere + k));
            return Encrypte(TexteDe(e));
        };
        carte->fin = {brouille(1, 1), brouille(2, 1), brouille(3, 1), brouille(4, 1), brouille(5, 6), brouille(11, 6)};
        recoit(LigneCarte(*carte));
        finitEtJuge("une autre donne au dernier pli");
    }
}

// Lines that would leave the guest a deal that cannot be: a second discard, early or late (the
// same one again); a discard not of the taker's cards or not of the dog's size; a card not in the
// seat's hand, or already played. Each is refused and the guest keeps its deal as it was; the
// honest lines then carry it to an end the referee finds whole.
TEST_F(HoteHostile, UnEcartOuUneCarteQuiNeTientPasEstRefuse)
{
    const auto ecart = [](std::uint8_t seat, const TEnsCartes &cartes) {
        TCoup c;
        c.genre = TGenreCoup::Chien;
        c.origine = TOrigine::Distant;
        c.sequence = std::uint8_t(LastData + 1);
        c.seat = seat;
        c.cartes = cartes;
        return LigneCoup(c);
    };
    // The first n cards of a set.
    const auto premieres = [](const TEnsCartes &e, int n) {
        TEnsCartes p;
        e.pourChaque([&](Tcarte c) {
            if (p.count() < n)
                p.add(c);
        });
        return p;
    };
    struct Cas {
        const char *nom;
        std::function<bool()> quand;
        std::function<QByteArray(THoteHonnete &)> ligne;
    };
    const auto auxCartes = [](int plis) {
        return [plis] { return Uia::nbplis == plis && NumTour >= 1 && AttenteDe == Attente::RienAttendu && encour != 3; };
    };
    const auto aLEcart = [] { return Uia::nbplis == 0 && LastData == 6 && AttenteDe == Attente::RienAttendu; };
    const Cas cas[] = {
        {"un second ecart au premier pli", auxCartes(1),
         [&](THoteHonnete &h) { return ecart(4, premieres(h.Main(4), NbCartChien())); }},
        {"le meme ecart en fin de donne", auxCartes(15), [&](THoteHonnete &) { return ecart(4, Uia::chien); }},
        {"un ecart d'une autre main", aLEcart,
         [&](THoteHonnete &h) { return ecart(4, premieres(h.Main(1), NbCartChien())); }},
        {"un ecart trop court", aLEcart,
         [&](THoteHonnete &h) { return ecart(4, premieres(h.Main(4), NbCartChien() - 1)); }},
        {"une carte d'une autre main", auxCartes(4),
         [](THoteHonnete &h) { return coupDe(encour, TGenreCoup::Carte, premiere(h.Main(encour % 4 + 1))); }},
        {"une carte deja jouee", auxCartes(6),
         [](THoteHonnete &) { return coupDe(encour, TGenreCoup::Carte, premiere(Uia::dejajoue)); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        recoit(hote.Donne(27, 90));
        ASSERT_TRUE(jusqua([&] { return c.quand() && !hote.Coup().isEmpty(); }));
        const Etat avant = Etat::prend();
        recoit(c.ligne(hote));
        EXPECT_EQ(Etat::prend(), avant);
        EXPECT_TRUE(journal().contains("Coup refuse : ")) << journal().right(600).constData();
        finitEtJuge(c.nom);
    }
}

// Should a move of the host leave the guest's deal impossible all the same (a card lost here
// from a seat's hand, which no line can do), the guest stops the deal and leaves the table with
// a message, rather than play on.
TEST_F(HoteHostile, UneDonneDevenueImpossibleFaitQuitterLaTable)
{
    QStringList boites;
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        boites << b.texte;
        return b.parDefaut;
    });
    VerifieDonneFatale = false;
    recoit(hote.Donne(41, 110));
    ASSERT_TRUE(jusqua([this] { return Uia::nbplis == 3 && !hote.Coup().isEmpty(); }));
    const std::uint8_t seat = encour;
    const auto carte = LitCarte(hote.Coup());
    ASSERT_TRUE(carte);
    TEnsCartes main = EnsembleDe(Decrypte(Uia::jou[seat].jeucrypte)) - Uia::dejajoue;
    main.remove(carte->carte);
    ASSERT_FALSE(main.empty());
    TEnsCartes perdue = EnsembleDe(Decrypte(Uia::jou[seat].jeucrypte));
    perdue.remove(premiere(main));
    Uia::jou[seat].jeucrypte = Encrypte(TexteDe(perdue));
    recoit(hote.Coup());
    EXPECT_FALSE(PartieEnCours);
    EXPECT_TRUE(QuitteTable);
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].startsWith(QStringLiteral("L'hôte de la table a envoyé un coup qui rend la donne impossible (")))
        << boites[0].toStdString();
    EXPECT_TRUE(boites[0].endsWith(QStringLiteral("Vous quittez la table."))) << boites[0].toStdString();
}

// The host starts a deal the guest cannot play (one hand of 6 cards) when the guest has no deal
// under way: its first one, or the next after a deal played out. Refused, the guest would sit at
// the table with no deal while its host waits for its bid for good: it leaves the table, told that
// the deal sent is impossible, the hand at fault named as the table names its seat (the protocol's
// seat numbers are never shown).
TEST_F(HoteHostile, UneDonneImpossibleHorsDonneFaitQuitterLaTable)
{
    struct Cas {
        bool premiere;
        int main;
        const char *raison;
    };
    for (const Cas &c : {Cas{true, 1, "les cartes de Hote sont incorrectes"},
                         Cas{false, 1, "les cartes de Hote sont incorrectes"},
                         Cas{true, 3, "vos cartes sont incorrectes"},
                         Cas{false, 4, "les cartes de Bob sont incorrectes"}}) {
        SCOPED_TRACE(std::string(c.premiere ? "premiere donne, main " : "donne suivante, main ") + std::to_string(c.main));
        SetUp();
        MaTable.NomJou[1] = QStringLiteral("Alice");
        MaTable.NomJou[3] = QStringLiteral("Bob");
        QStringList boites;
        Uboites::setRepondeur([&](const Uboites::Boite &b) {
            boites << b.texte;
            return b.parDefaut;
        });
        if (!c.premiere) {
            recoit(hote.Donne(47, 130));
            finitEtJuge("donne avant");
            ASSERT_TRUE(jusqua([] { return !PartieEnCours; }));
            ASSERT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
        }
        hote.Donne(53, 131);
        TNouvelleDonne d = hote.donne;
        d.mains[c.main - 1] = d.mains[c.main - 1].left(6);
        recoit(LigneNouvelleDonne(d));
        EXPECT_FALSE(PartieEnCours);
        EXPECT_TRUE(QuitteTable);
        EXPECT_EQ(boites.join(QLatin1Char('|')).toStdString(),
                  std::string("L'hôte de la table a envoyé une donne impossible (") + c.raison
                      + ").\n\rVous quittez la table.");
    }
}

// A server asks for the move of a seat it plays: the guest computes the answer, and keeps the
// other seats' hands scrambled as they were, so that its record of the deal as dealt stays
// whole.
TEST_F(HoteHostile, LaQuestionDUnServeurLaisseLesMainsBrouillees)
{
    InviteAQuatre(SlotHote, Genre::ServeurTournoi);
    recoit(hote.Donne(29, 90));
    for (const int pli : {1, 5, 12}) {
        ASSERT_TRUE(jusqua([this, pli] { return Uia::nbplis == pli && !hote.Coup().isEmpty(); }));
        recoit(o({MsgDemandeIA}) + F);
        for (int i : {1, 2, 4})
            EXPECT_TRUE(Uia::jou[i].jeu.empty()) << "seat " << i << " at trick " << pli;
    }
    finitEtJuge("questions du serveur");
}

// The host refuses the guest: in the middle of a deal the answer is out of place and changes
// nothing; between deals the guest leaves the network game. From then on it plays every seat
// itself: the host's deals and moves are not its own, and the deal its host's new game starts
// is the program's own, free of the contracts the host's deal imposed, played to its end.
TEST_F(HoteHostile, UnInviteRenvoyeJoueSeul)
{
    // A tournament server's connection, which may also answer a registration.
    InviteAQuatre(SlotHote, Genre::ServeurTournoi);
    const QByteArray refus = LigneReponseEntree(TReponseEntree{CodeEntree::Refuse, 0, {}, QStringLiteral("Non"), {}});
    hote.Donne(31, 100);
    TNouvelleDonne imposee = hote.donne;
    imposee.contratImpose = "-0000";
    recoit(LigneNouvelleDonne(imposee));
    ASSERT_TRUE(PartieEnCours);
    const Etat enCours = Etat::prend();
    recoit(refus);
    EXPECT_TRUE(JeuReseau);
    EXPECT_EQ(Etat::prend(), enCours);
    EXPECT_TRUE(journal().contains("Reponse d'entree ignoree"));

    recoit(NouvellePartie);
    ASSERT_FALSE(PartieEnCours);
    recoit(refus);
    ASSERT_FALSE(JeuReseau);
    hote.Donne(37, 101);
    recoit(LigneNouvelleDonne(hote.donne));
    EXPECT_FALSE(PartieEnCours);
    EXPECT_TRUE(journal().contains("ce programme joue seul ses donnes"));

    recoit(NouvellePartie);
    ASSERT_TRUE(PartieEnCours);
    // The host's move for the person's seat, applied if the Options window lets what waits
    // through.
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
    const Etat avant = Etat::prend();
    recoit(coupDe(Uia::mapos, TGenreCoup::Contrat, GardeContre));
    debloque();
    EXPECT_EQ(Etat::prend().sansAttente(), avant.sansAttente());
    EXPECT_TRUE(journal().contains("toutes les places sont jouees ici"));
    // The server's answer to a registration keeps the deal under way as it started.
    recoit(LigneInscription(TInscription{1, {}}));
    EXPECT_FALSE(JeuReseau);
    EXPECT_TRUE(journal().contains("la donne en cours garde son mode de jeu"));
    finitEtJuge("partie de l'invite renvoye");
}

// Seed 1096 of the guest fuzz, at a live server's table: the server announces a rotation in the
// middle of a deal, then refuses the player. The refusal would end the network game under the
// deal, which this program would then play alone from hands it holds only scrambled (19 cards in
// the tricks made at trick 5). Only an acceptance moves the player on; the refusal changes
// nothing and the deal goes on to its end.
TEST_F(HoteHostile, UnRefusPendantUneRotationLaisseLaDonne)
{
    for (const std::uint8_t genre : {Genre::ServeurTournoi, Genre::Live}) {
        SCOPED_TRACE(int(genre));
        SetUp();
        InviteAQuatre(SlotHote, genre);
        recoit(hote.Donne(41, 110));
        ASSERT_TRUE(jusqua([this] { return Uia::nbplis == 2 && !hote.Coup().isEmpty(); }));
        const Etat avant = Etat::prend();
        recoit(o({MsgRotation}) + F);
        ASSERT_TRUE(IsRotation);
        recoit(LigneReponseEntree(TReponseEntree{CodeEntree::Refuse, 0, {}, QStringLiteral("non"), {}}));
        EXPECT_TRUE(JeuReseau);
        EXPECT_EQ(Etat::prend(), avant);
        EXPECT_TRUE(journal().contains("Reponse d'entree ignoree"));
        finitEtJuge("refus pendant une rotation");
    }
}

// Seed 1456 of the guest fuzz: the host's deal imposes a petite on the guest, and a seat before it
// bids a garde. The imposed contract no longer covers the highest bid: the person is offered the
// pass only, and the bids stay legal.
TEST_F(HoteHostile, UnContratImposeDepasseLaisseLaPasse)
{
    hote.Donne(43, 120, 2);
    TNouvelleDonne imposee = hote.donne;
    imposee.contratImpose = "1";
    recoit(LigneNouvelleDonne(imposee));
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
    ASSERT_EQ(Cmax, Garde);
    EXPECT_FALSE(Uinterface::BoutonContrat[Petite]);
    EXPECT_TRUE(Uinterface::BoutonContrat[Passe]);
    finitEtJuge("contrat impose depasse");
}

} // namespace
