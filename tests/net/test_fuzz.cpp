// The table protocol against damaged and forged lines, bounded random-mutation runs from a seed
// corpus of every message type, under the sanitizers. Each parser must answer (a record or
// nothing) without reading or writing out of bounds; the dispatcher, at a host in the middle of a
// deal, at a guest and at a server's client, must apply such lines from any connection without
// crashing, recursing or letting its queue grow, and the honest moves must still carry the
// host's deal to its end.

#include "DonneDistribuee.h"
#include "ProtocoleEssai.h"
#include "TableEssai.h"

#include "app/ResetModele.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "net/UliveScore.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauReprise.h"

#include "players/Usimulation.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

using namespace Ureseau;

namespace {

// One damaged copy of a line: bytes changed (often into separators or zero), inserted, removed,
// the line cut or a piece repeated.
QByteArray mute(QByteArray l, std::mt19937 &alea)
{
    static const char speciaux[] = {char(0), char(0xFC), char(0xFD), char(0xFE), char(0xFF), char(1), char(200)};
    auto au = [&alea](int n) { return int(std::uniform_int_distribution<int>(0, std::max(0, n - 1))(alea)); };
    const int n = 1 + au(4);
    for (int k = 0; k < n; ++k) {
        auto octet = [&] { return au(3) ? speciaux[au(int(sizeof(speciaux)))] : char(au(256)); };
        switch (au(6)) {
        case 0: if (!l.isEmpty()) l[au(int(l.size()))] = octet(); break;
        case 1: l.insert(au(int(l.size()) + 1), octet()); break;
        case 2: if (!l.isEmpty()) l.remove(au(int(l.size())), 1 + au(4)); break;
        case 3: l.truncate(au(int(l.size()) + 1)); break;
        case 4: if (!l.isEmpty()) l += l.mid(au(int(l.size())), 1 + au(40)); break;
        case 5: if (!l.isEmpty() && au(2)) l[0] = char(au(128)); break;
        }
    }
    return l;
}

using Parseur = std::function<void(const QByteArray &)>;

QList<std::pair<const char *, Parseur>> parseurs()
{
    auto avecType = [](std::uint8_t type, auto f) {
        // The line is tried as it is and under the parser's own type.
        return [type, f](const QByteArray &l) {
            f(l);
            if (!l.isEmpty()) {
                QByteArray t = l;
                t[0] = char(type);
                f(t);
            }
        };
    };
    QList<std::pair<const char *, Parseur>> p;
    p << std::make_pair("demande d'entree", Parseur(avecType(MsgDemandeEntree, [](const QByteArray &l) { LitDemandeEntree(l); })));
    p << std::make_pair("reponse d'entree", Parseur(avecType(MsgReponseEntree, [](const QByteArray &l) {
                            if (const auto r = LitReponseEntree(l)) {
                                table t;
                                TLecteur lecteur(r->infos);
                                LitInfosTable(lecteur, t, LecturePayload::Reponse);
                            }
                        })));
    p << std::make_pair("infos de table", Parseur([](const QByteArray &l) {
                            table t;
                            TLecteur lecteur(l.mid(1));
                            LitInfosTable(lecteur, t, LecturePayload::MiseAJour);
                            PartMotDePasse(l.split(char(0xFD)));
                            LigneMasquee(l);
                        }));
    p << std::make_pair("ping", Parseur(avecType(MsgPing, [](const QByteArray &l) { LitPing(l); })));
    p << std::make_pair("pong", Parseur(avecType(MsgPong, [](const QByteArray &l) { LitPong(l); })));
    for (int n = 3; n <= 5; ++n)
        p << std::make_pair("nouvelle donne", Parseur(avecType(MsgNouvelleDonne, [n](const QByteArray &l) { LitNouvelleDonne(l, n); })));
    p << std::make_pair("enchere", Parseur(avecType(MsgContrat, [](const QByteArray &l) { LitContrat(l); })));
    p << std::make_pair("appel", Parseur(avecType(MsgAppel, [](const QByteArray &l) { LitAppel(l); })));
    p << std::make_pair("ecart", Parseur(avecType(MsgChien, [](const QByteArray &l) { LitChien(l); })));
    p << std::make_pair("carte", Parseur(avecType(MsgCarte, [](const QByteArray &l) { LitCarte(l); })));
    p << std::make_pair("depart", Parseur(avecType(MsgDepart, [](const QByteArray &l) { LitDepart(l); })));
    p << std::make_pair("pret", Parseur(avecType(MsgPret, [](const QByteArray &l) { LitPret(l); })));
    p << std::make_pair("beep", Parseur(avecType(MsgBeep, [](const QByteArray &l) { LitBeep(l); })));
    p << std::make_pair("chat", Parseur(avecType(MsgChat, [](const QByteArray &l) { LitChat(l); })));
    p << std::make_pair("prier de jouer", Parseur(avecType(MsgPrierDeJouer, [](const QByteArray &l) { LitPrierDeJouer(l); })));
    p << std::make_pair("voix", Parseur(avecType(MsgVoix, [](const QByteArray &l) { LitVoix(l); })));
    p << std::make_pair("demande de donne", Parseur(avecType(MsgDemandePartie, [](const QByteArray &l) { LitDemandePartie(l); })));
    p << std::make_pair("invitation", Parseur(avecType(MsgInvitationJoueur, [](const QByteArray &l) { LitInvitation(l); })));
    p << std::make_pair("liste des spectateurs", Parseur(avecType(MsgListeSpectateurs, [](const QByteArray &l) { LitListeSpectateurs(l); })));
    p << std::make_pair("message avec adresse", Parseur(avecType(MsgMessageURL, [](const QByteArray &l) { LitMessageURL(l); })));
    p << std::make_pair("texte", Parseur(avecType(MsgMessageTournoi, [](const QByteArray &l) { LitTexte(l, MsgMessageTournoi); })));
    p << std::make_pair("placement", Parseur(avecType(MsgPlacementJoueurs, [](const QByteArray &l) { LitPlacementJoueurs(l); })));
    p << std::make_pair("placement choisi", Parseur(avecType(MsgPlacementChoisi, [](const QByteArray &l) { LitPlacementChoisi(l); })));
    p << std::make_pair("score de defi", Parseur(avecType(MsgScoreDefi, [](const QByteArray &l) { LitScoreDefi(l); })));
    p << std::make_pair("reprise", Parseur(avecType(MsgReprisePartie, [](const QByteArray &l) {
                            if (const auto r = LitReprisePartie(l, 4)) {
                                TLecteur lecteur(r->suite);
                                LitReprise(lecteur);
                            }
                        })));
    for (std::uint8_t t : {MsgEntreeTournoiServeur, MsgEntreeTournoi, MsgDemandeInscriptionTournoi, MsgEntreeLive})
        p << std::make_pair("entree serveur", Parseur(avecType(t, [t](const QByteArray &l) { LitEntreeServeur(l, t); })));
    p << std::make_pair("reponse de l'IA", Parseur(avecType(MsgReponseIA, [](const QByteArray &l) { LitReponseIA(l); })));
    p << std::make_pair("inscription", Parseur(avecType(MsgInscriptionTournoi, [](const QByteArray &l) { LitInscription(l); })));
    p << std::make_pair("description de tournoi", Parseur(avecType(MsgDescTournoi, [](const QByteArray &l) { LitDescTournoi(l); })));
    p << std::make_pair("donne live", Parseur(avecType(MsgDonneLive, [](const QByteArray &l) { LitDonneLive(l); })));
    p << std::make_pair("pli live", Parseur(avecType(MsgPliLive, [](const QByteArray &l) { LitPliLive(l); })));
    p << std::make_pair("score live", Parseur(avecType(MsgScoreDonneLive, [](const QByteArray &l) { LitScoreDonneLive(l); })));
    p << std::make_pair("enregistrements live", Parseur([](const QByteArray &l) { UliveScore::LitEnregistrements(l.mid(1)); }));
    p << std::make_pair("plis d'une reprise", Parseur([](const QByteArray &l) { DecoupePlis(l); }));
    p << std::make_pair("decoupeur", Parseur([](const QByteArray &l) {
                            TDecoupeur d;
                            d.ajoute(l);
                            d.ajoute(l);
                        }));
    return p;
}

TEST(Fuzz, ChaqueParseurResisteAuxLignesAbimees)
{
    const QList<QByteArray> graines = LignesDuCatalogue() << PayloadAvecMotDePasse(5, true, "t")
                                                          << o({0x08}) + PayloadAvecMotDePasse(3, false, "r");
    ASSERT_GE(graines.size(), 40);
    constexpr int Essais = 3000;
    for (const auto &[nom, parseur] : parseurs()) {
        SCOPED_TRACE(nom);
        std::mt19937 alea(20240917);
        for (const QByteArray &g : graines)
            parseur(g);
        for (int k = 0; k < Essais; ++k)
            parseur(mute(graines[k % graines.size()], alea));
    }
}

// ---- The dispatcher ----------------------------------------------------------------------------------

constexpr std::uint8_t SlotDe2 = 8, SlotDe3 = 9, SlotSpectateur = 12, SlotNonAdmis = 13, SlotHote = 5;

// The lines a hostile peer sends in the middle of a deal: every game step numbered as the next,
// the one after, the one just applied and 1 (the line that used to recurse), of this deal and of
// another, and every message type of the catalogue.
QList<QByteArray> etapesForgees()
{
    QList<QByteArray> l;
    const int ld = LastData, n = NumeroPartie;
    for (const TEtape e : {TEtape{std::uint8_t(ld + 1), std::uint8_t(n)}, TEtape{std::uint8_t(ld + 2), std::uint8_t(n)},
                           TEtape{std::uint8_t(ld), std::uint8_t(n)}, TEtape{1, std::uint8_t(n)},
                           TEtape{std::uint8_t(ld + 1), std::uint8_t(n % 250 + 1)}}) {
        for (std::uint8_t c : {Passe, Petite, GardeContre})
            l << LigneContrat(TContrat{e, c, "1", {}});
        l << LigneAppel(TAppel{e, 1}) << LigneAppel(TAppel{e, 0x83});
        l << LigneChien(TChien{e, o({1, 2, 3, 4, 5, 6}), "1"});
        for (int carte : {1, 22, 40, 78})
            l << LigneCarte(TCarteMsg{e, std::uint8_t(carte), Uia::nbplis == 1, Uia::nbplis == 1 ? "10000" : "", {}, {}});
    }
    return l;
}

class FuzzDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModele();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::AffPersonne = false;
        Uia::SourceChoix = &choix;
        Ecrivain = [](std::uint8_t, const QByteArray &) { return true; };
        corpus = LignesDuCatalogue();
    }
    void TearDown() override
    {
        ResetModele();
        QCoreApplication::processEvents();
    }

    // One hostile line: a forged step or a catalogue line, often damaged.
    QByteArray hostile()
    {
        const QList<QByteArray> forgees = etapesForgees();
        QByteArray l = au(2) ? forgees[au(int(forgees.size()))] : corpus[au(int(corpus.size()))];
        return au(2) ? mute(l, alea) : l;
    }
    int au(int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); }
    // The queue stays within its bounds, and at a host within each connection's share.
    void verifieLaFile()
    {
        ASSERT_LE(NumBuff, 90);
        if (!IsServ)
            return;
        std::map<std::uint8_t, int> parSlot;
        for (int i = 1; i <= NumBuff; ++i)
            ASSERT_LE(++parSlot[buffer[i].nb], MaxEtapesParSlot);
    }

    std::mt19937 alea{20250611};
    Usimulation::TChoixSimples choix;
    QList<QByteArray> corpus;
    QElapsedTimer chrono;
    // Each run stops at its count of lines, or on a slow machine when its time is up.
    static constexpr int LignesHote = 2000, LignesInvite = 800;
    static constexpr qint64 BudgetMs = 20000;
};

// A host of four, seats 2 and 3 played by guests, a spectator and a connection never admitted:
// hostile lines from all of them between the honest moves; the deal still ends.
TEST_F(FuzzDispatch, UnHoteAuMilieuDUneDonne)
{
    HebergeAQuatre(SlotDe2, SlotDe3);
    spectateurs[1] = {SlotSpectateur, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[SlotSpectateur] = true;
    Uextensions::FixeGraine(31);
    Uextensions::nouvellePartie();
    ASSERT_TRUE(Uvotretable::Bdemarrerlick());
    const std::uint8_t sources[] = {SlotDe2, SlotDe3, SlotSpectateur, SlotNonAdmis};
    // The honest move awaited from a guest (the connection never admitted may have joined and
    // taken seat 4), and its slot; no slot when the host's own seat is to act.
    auto honnete = []() -> std::pair<std::uint8_t, QByteArray> {
        Uextensions::TCoup c;
        if (Uextensions::AttenteDe != Uextensions::Attente::RienAttendu || !Uia::Joueurs.CoupDemande(c) || c.seat < 2
            || c.seat > 4 || !Uia::jou[c.seat].humain || !MaTable.connected[c.seat - 1])
            return {0, {}};
        c.origine = Uextensions::TOrigine::Distant;
        return {MaTable.NumSock[c.seat - 1], LigneCoup(c)};
    };
    // The deal is over (or passed by every seat): the your-table window waits for the next.
    auto entreDeuxDonnes = [] { return Uextensions::AttenteDe == Uextensions::Attente::AucuneDonne || Uvotretable::Visible(); };
    int lignes = 0, honnetes = 0, donnes = 0;
    chrono.start();
    while (lignes < LignesHote && chrono.elapsed() < BudgetMs) {
        if (entreDeuxDonnes()) {
            // The guests are ready for the next deal.
            ++donnes;
            for (int k = 1; k <= 3; ++k)
                if (MaTable.connected[k])
                    DataReseau(LignePret(std::uint8_t(k + 1)), MaTable.NumSock[k]);
            Uextensions::nouvellePartie();
            ASSERT_TRUE(Uvotretable::Bdemarrerlick());
        }
        if (const auto [slot, l] = au(4) == 0 ? honnete() : std::pair<std::uint8_t, QByteArray>{}; slot) {
            // The honest move, after the sequence that used to freeze the table (the same step
            // from another guest and from the spectator) and the line that used to crash it.
            DataReseau(l, slot == SlotDe2 ? SlotDe3 : SlotDe2);
            DataReseau(l, SlotSpectateur);
            DataReseau(LigneContrat(TContrat{TEtape{1, NumeroPartie}, Passe, "1", {}}), slot);
            DataReseau(l, slot);
            ++honnetes;
        } else if (au(3) == 0 && Usimulation::Etape()) {
            // The host's own seats and pauses move on.
        } else {
            DataReseau(hostile(), sources[au(4)]);
            ++lignes;
        }
        ASSERT_NO_FATAL_FAILURE(verifieLaFile());
        if (lignes % 64 == 0)
            QCoreApplication::processEvents();
    }
    // With no more hostile lines, the honest moves end the deal under way.
    for (int k = 0; k < 2000 && !entreDeuxDonnes(); ++k) {
        if (const auto [slot, l] = honnete(); slot)
            DataReseau(l, slot);
        else
            ASSERT_TRUE(Usimulation::Etape()) << "the deal is stuck at AttenteDe " << int(Uextensions::AttenteDe);
    }
    EXPECT_TRUE(entreDeuxDonnes()) << lignes << " hostile lines";
    EXPECT_GT(donnes, 1);
    EXPECT_GT(honnetes, 20);
    EXPECT_GE(lignes, 100);
}

// A guest at seat 3 and a tournament or live server's client: whatever its host or server sends.
TEST_F(FuzzDispatch, UnInviteEtUnClientDeServeur)
{
    for (const std::uint8_t genre : {Genre::Joueur, Genre::ServeurTournoi, Genre::Live}) {
        SCOPED_TRACE(int(genre));
        ResetModele();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::SourceChoix = &choix;
        Ecrivain = [](std::uint8_t, const QByteArray &) { return true; };
        JeuReseau = true;
        // The kind of the slot makes it a table's host or a server's connection.
        WhatToDo[SlotHote] = genre;
        MaTable.nombre = 4;
        MaTable.Mapos = 3;
        MaTable.ServSock = SlotHote;
        MaTable.NomServ = QStringLiteral("Hote");
        EtatReseau = 9;
        const QByteArray donne = LigneNouvelleDonne(DonneDistribueeAQuatre(5, {1, 17}, 3));
        corpus = LignesDuCatalogue() << donne;
        LastData = 0;
        Uextensions::AttenteDe = Uextensions::Attente::AucuneDonne;
        IsReady = true;
        DataReseau(donne, SlotHote);
        ASSERT_TRUE(Uextensions::PartieEnCours);
        // The line that used to crash a guest while it waits for another seat's bid (seat 4 is
        // the first to bid).
        ASSERT_EQ(Uextensions::encour, 4);
        DataReseau(LigneCarte(TCarteMsg{TEtape{1, 17}, 22, false, {}, {}, {}}), SlotHote);
        DataReseau(LigneContrat(TContrat{TEtape{1, 17}, Passe, "1", {}}), SlotHote);
        EXPECT_EQ(LastData, 1);
        EXPECT_EQ(NumBuff, 2);
        int lignes = 0;
        chrono.start();
        while (lignes < LignesInvite && chrono.elapsed() < BudgetMs) {
            if (au(3) == 0 && Usimulation::Etape())
                continue;
            DataReseau(hostile(), au(8) ? SlotHote : std::uint8_t(SlotHote + 1));
            ++lignes;
            ASSERT_NO_FATAL_FAILURE(verifieLaFile());
            if (lignes % 64 == 0)
                QCoreApplication::processEvents();
        }
        EXPECT_GE(lignes, 100);
    }
}

} // namespace
