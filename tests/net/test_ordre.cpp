// Ordered delivery of the game steps: the gate, the queue of early arrivals and its reader, with
// a stand-in for the dispatcher's branch that applies a step and ends it as the deal flow does.

#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>

using namespace Ureseau;

namespace {

class Ordre : public ::testing::Test {
protected:
    QList<int> appliques;   // the sequence numbers applied, in order
    bool occupe = false;    // the deal flow is busy after a step (a pause)
    int questions = 0;      // lines asked at the gate
    int profondeur = 0, profondeurMax = 0;  // branches running inside one another
    bool finDeDonne = false;  // the last deal's end-of-deal window is up: the next deal closes it

    void SetUp() override
    {
        ResetCouches();
        appliques.clear();
        occupe = finDeDonne = false;
        NumeroPartie = 7;
        LastData = 3;
        IsReady = true;
        Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
        // A branch: a step or a deal that passes the gate is applied, and the deal flow, when not
        // kept busy, ends it with NextData.
        Applique = [this](const QByteArray &l, std::uint8_t nb) { branche(l, nb); };
    }
    void TearDown() override { ResetCouches(); }

    void branche(const QByteArray &l, std::uint8_t nb)
    {
        ++questions;
        profondeurMax = std::max(profondeurMax, ++profondeur);
        const bool donne = std::uint8_t(l[0]) == MsgNouvelleDonne;
        if (EstPret(l, nb)) {
            // The new deal closes the last deal's window, which shows the your-table window.
            if (donne && finDeDonne) {
                finDeDonne = false;
                VideFileEntreDonnes();
            }
            IsReady = false;
            LastData = std::uint8_t(l[1]);
            appliques << (donne ? 100 + std::uint8_t(l[2]) : std::uint8_t(l[1]));
            if (!occupe)
                NextData();
        }
        --profondeur;
    }

    static QByteArray carte(int sequence, int donne = 7)
    {
        return o({MsgCarte, sequence, donne}) + S + o({10}) + S + F;
    }
    static QByteArray nouvelleDonne(int donne) { return o({MsgNouvelleDonne, 1, donne}) + S + o({1}) + F; }
    // The deal flow is busy (a pause shows the last card): what arrives waits.
    void occupeLeDeroulement()
    {
        occupe = true;
        IsReady = false;
        Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
    }
};

TEST_F(Ordre, DesEtapesMelangeesSontAppliqueesDansLOrdre)
{
    QList<int> sequences;
    for (int s = 4; s <= 40; ++s)
        sequences << s;
    std::mt19937 alea(12345);
    std::shuffle(sequences.begin(), sequences.end(), alea);
    for (int s : sequences)
        branche(carte(s), 3);
    QList<int> attendu;
    for (int s = 4; s <= 40; ++s)
        attendu << s;
    EXPECT_EQ(appliques, attendu);
    EXPECT_EQ(NumBuff, 0);
    EXPECT_TRUE(IsReady);
    // Each step ended by reading the queue, yet the queued steps ran one after the other, not
    // one inside the other: only within the step that came straight from the network.
    EXPECT_EQ(profondeurMax, 2);
}

TEST_F(Ordre, LeDeroulementOccupeFaitAttendre)
{
    // A card while the previous one is shown waits; 9 then 8 come out as 8, 9.
    occupe = true;
    Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
    IsReady = false;
    LastData = 7;
    branche(carte(9), 3);
    branche(carte(8), 3);
    EXPECT_TRUE(appliques.isEmpty());
    EXPECT_EQ(NumBuff, 2);
    occupe = false;
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    NextData();
    EXPECT_EQ(appliques, (QList<int>{8, 9}));
}

TEST_F(Ordre, CeQuiNeVientPasAsonTourNestJamaisApplique)
{
    branche(carte(4), 3);
    // A second copy of an applied step, a step of the previous deal, a step that skips one.
    branche(carte(4), 3);
    branche(carte(5, 6), 3);
    branche(carte(7), 3);
    EXPECT_EQ(appliques, (QList<int>{4}));
    EXPECT_EQ(NumBuff, 3);
    // The next deal empties the queue.
    branche(o({MsgNouvelleDonne, 1, 8}) + S + o({1}) + F, 3);
    EXPECT_EQ(appliques, (QList<int>{4, 108}));
    EXPECT_EQ(NumBuff, 0);
    EXPECT_EQ(NumeroPartie, 8);
}

TEST_F(Ordre, UneNouvelleDonneEnAttentePasseMalgreSonNumero)
{
    // It arrives while the end of the previous deal is still shown: the queue holds it, with the
    // next deal's number, and lets it through as soon as the deal flow is free.
    occupe = true;
    Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
    IsReady = false;
    branche(o({MsgNouvelleDonne, 1, 8}) + S + o({1}) + F, 3);
    EXPECT_EQ(NumBuff, 1);
    occupe = false;
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    NextData();
    EXPECT_EQ(appliques, (QList<int>{108}));
    // And it passes the gate even while this program's own card is awaited.
    Uextensions::AttenteDe = Uextensions::Attente::CartePersonne;
    branche(o({MsgNouvelleDonne, 1, 9}) + S + o({1}) + F, 3);
    EXPECT_EQ(appliques.last(), 109);
}

// Nobody waits for a spectator, so the table may deal again while its gate is open and it still
// shows a deal: paused on a card, or with the deal's next steps queued. The new deal waits until
// that deal is shown to its end, its steps kept.
TEST_F(Ordre, UnSpectateurFinitSaDonneAvantLaSuivante)
{
    for (const bool enPause : {true, false}) {
        SCOPED_TRACE(enPause ? "en pause" : "pas suivants en file");
        SetUp();
        IsSpectateur = true;
        Uextensions::PartieEnCours = true;
        occupeLeDeroulement();
        branche(carte(4), 3);
        branche(carte(5), 3);
        ASSERT_EQ(NumBuff, 2);
        occupe = false;
        IsReady = true;
        Uextensions::AttenteDe = enPause ? Uextensions::Attente::PauseCarte : Uextensions::Attente::RienAttendu;
        branche(nouvelleDonne(8), 3);
        if (enPause) {
            EXPECT_TRUE(appliques.isEmpty());
            EXPECT_EQ(NumeroPartie, 7);
            EXPECT_EQ(LastData, 3);
            Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
            NextData();
        }
        EXPECT_EQ(appliques, (QList<int>{4, 5, 108}));
        EXPECT_EQ(NumeroPartie, 8);
        EXPECT_EQ(NumBuff, 0);
        TearDown();
    }
}

TEST_F(Ordre, LeQuatreVingtOnziemeVideLaFile)
{
    occupe = true;
    IsReady = false;
    Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
    for (int k = 0; k < 90; ++k)
        branche(carte(50 + k % 30), 3);
    EXPECT_EQ(NumBuff, 90);
    branche(carte(4), 3);
    EXPECT_EQ(NumBuff, 1);
    EXPECT_EQ(buffer[1].NumData, 4);
    // Equal numbers keep their arrival order, lower ones move in front.
    branche(carte(6), 3);
    branche(carte(5), 4);
    branche(carte(6), 5);
    EXPECT_EQ((QList<int>{buffer[1].NumData, buffer[2].NumData, buffer[3].NumData, buffer[4].NumData}),
              (QList<int>{4, 5, 6, 6}));
    EXPECT_EQ(buffer[3].nb, 3);
    EXPECT_EQ(buffer[4].nb, 5);
}

// Nobody waits for a spectator: the table may play several deals while its program cannot keep
// up. Every step waits in the queue, and the deals are played out in turn.
TEST_F(Ordre, UnSpectateurEnRetardGardePlusieursDonnes)
{
    IsSpectateur = true;
    occupeLeDeroulement();
    QList<int> attendu;
    for (int s = 4; s <= 80; ++s) {
        branche(carte(s), 3);
        attendu << s;
    }
    for (int d : {8, 9}) {
        branche(nouvelleDonne(d), 3);
        attendu << 100 + d;
        for (int s = 2; s <= 80; ++s) {
            branche(carte(s, d), 3);
            attendu << s;
        }
    }
    EXPECT_TRUE(appliques.isEmpty());
    occupe = false;
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    NextData();
    EXPECT_EQ(appliques, attendu);
    EXPECT_EQ(NumBuff, 0);
}

// A spectator takes in all its host has sent before it shows another step of its queue, so that
// how far behind it is counts in deals of the table, whatever its own pace: while a line of its
// host waits to be dispatched, the queue is not read; once the line is in, it is, in order.
TEST_F(Ordre, UnSpectateurPrendCeQueSonHoteAEnvoyeAvantDeMontrerSaFile)
{
    IsSpectateur = true;
    MaTable.ServSock = 3;
    occupeLeDeroulement();
    branche(carte(4), 3);
    branche(carte(5), 3);
    RecoitLigne(3, carte(6).chopped(1));
    ASSERT_TRUE(LignesEnAttente(3));
    occupe = false;
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    NextData();
    EXPECT_TRUE(appliques.isEmpty()) << appliques.size() << " steps shown while a line of the host waited";
    // The dispatcher takes the line in.
    const std::optional<QByteArray> ligne = PremiereLigne(3);
    ASSERT_TRUE(ligne);
    OublieLignes(3);
    branche(*ligne + F, 3);
    ReprendLaFile();
    EXPECT_EQ(appliques, (QList<int>{4, 5, 6}));
    EXPECT_EQ(NumBuff, 0);
}

// Nobody waits for a spectator, and it may hold only so many deals beyond the one it shows (two
// here). The table plays on while the spectator shows the middle of a deal, deal after deal, up to
// 255 of them, its numbers coming round again after 250 (the one shown among them). Once it runs
// again it plays the deal it shows to its end, then the deals it kept, in order: each time the
// table dealt beyond what it may hold, it dropped the deals it held, so it keeps the table's last
// deals, as many as it held since its last drop. Each deal it plays is whole and its own (a later
// deal under the number of the one shown, passed while that one is played, is not taken for its
// rest); and what it is told it could not show is what the table scored (deals that counted and
// were played to their last card) less what it played: the rows its sheet lacks.
TEST_F(Ordre, UnSpectateurTropEnRetardDitLesLignesQueSaFeuilleNAPas)
{
    enum class Genre { Jouee, Passee, HorsCompte };
    // The k-th deal of the table under its number, each of its lines its own.
    const auto donne = [](int k, std::uint8_t numero, Genre g) {
        TNouvelleDonne d;
        d.etape = {1, numero};
        d.donneur = 1;
        d.compte = g != Genre::HorsCompte;
        d.mains = {QByteArray::number(k), "2", "3", "4"};
        QList<QByteArray> l{LigneNouvelleDonne(d)};
        for (int s = 2; s <= 5; ++s)
            l << LigneContrat(
                TContrat{TEtape{std::uint8_t(s), numero}, std::uint8_t(s == 2 && g != Genre::Passee ? 2 : 0), "1", {}});
        if (g == Genre::Passee)
            return l;
        // The taker's call and discard (the stand-in branch takes every step in turn), then 72 cards.
        l << LigneAppel(TAppel{TEtape{6, numero}, 1}) << LigneChien(TChien{TEtape{7, numero}, "1", "1"});
        for (int s = 8; s <= 79; ++s)
            l << LigneCarte(
                TCarteMsg{TEtape{std::uint8_t(s), numero}, std::uint8_t(1 + (k + s) % 78), false, {}, {}, {}});
        return l;
    };
    // How many deals the table plays after deal 7, how deal 7 goes and where the spectator shows
    // it, and which deals the table plays (the k-th is Genre((k + decalage) % 3)).
    struct Cas {
        int donnes;
        Genre septieme;
        int vues;
        int decalage;
    };
    // With 250 deals, the last one, numbered 7 again, is played, and deal 7 is a deal passed.
    for (const Cas c : {Cas{3, Genre::Jouee, 40, 0}, Cas{10, Genre::Jouee, 40, 0}, Cas{255, Genre::Jouee, 40, 0},
                        Cas{250, Genre::Passee, 3, 2}}) {
        const int donnes = c.donnes;
        SCOPED_TRACE(std::to_string(donnes) + " deals behind");
        SetUp();
        IsSpectateur = true;
        MaTable.nombre = 4;
        RetardSpectateurMax = 2;
        LastData = std::uint8_t(c.vues);
        QList<QByteArray> vues;
        Applique = [&](const QByteArray &l, std::uint8_t nb) {
            const qsizetype avant = appliques.size();
            branche(l, nb);
            if (appliques.size() > avant)
                vues << l;
        };
        const auto genre = [&c](int k) { return Genre((k + c.decalage) % 3); };
        // Deal 7 is shown; what follows of it, then the table's next deals, come while it pauses.
        occupeLeDeroulement();
        const QList<QByteArray> septieme = donne(0, 7, c.septieme).mid(c.vues);
        for (const QByteArray &l : septieme)
            Applique(l, 3);
        // The deals the table played after deal 7, and those it scored.
        int marquees = c.septieme == Genre::Jouee;
        QList<QList<QByteArray>> table;
        for (int k = 1; k <= donnes; ++k) {
            marquees += genre(k) == Genre::Jouee;
            table << donne(k, std::uint8_t(1 + (6 + k) % 250), genre(k));
            for (const QByteArray &l : table.last())
                Applique(l, 3);
        }
        ASSERT_TRUE(vues.isEmpty());
        occupe = false;
        Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
        NextData();
        // Deal 7 to its end, then whole deals of the table, in its order.
        ASSERT_TRUE(vues.mid(0, septieme.size()) == septieme) << "deal 7 was not played to its end: " << vues.size()
                                                               << " steps played";
        int jouees = c.septieme == Genre::Jouee, k = 0;
        QList<int> montrees;
        for (qsizetype i = septieme.size(); i < vues.size(); i += table[k++].size()) {
            while (k < donnes && table[k].first() != vues[i])
                ++k;
            ASSERT_LT(k, donnes) << "step " << i << " played opens no later deal of the table";
            ASSERT_TRUE(vues.mid(i, table[k].size()) == table[k])
                << "deal " << k + 1 << " after deal 7 is not played whole";
            montrees << k + 1;
            jouees += genre(k + 1) == Genre::Jouee;
        }
        // The table's last deals, as many as it held since it last dropped all it held.
        QList<int> gardees;
        for (int d = donnes - (donnes - 1) % RetardSpectateurMax; d <= donnes; ++d)
            gardees << d;
        EXPECT_EQ(montrees, gardees);
        EXPECT_EQ(NumBuff, 0);
        // The table's sheet gained a row for each deal it scored.
        EXPECT_EQ(Uextensions::DonnesManquantes, marquees - jouees);
        TearDown();
    }
}

// A new deal taken from the queue runs the window's message loop while it is set up: a later deal
// received meanwhile waits its turn in the queue, after the steps of the deal being set up; it
// never starts inside it.
TEST_F(Ordre, UneDonneRecuePendantQuUneDonneDeLaFileSePrepareAttendSonTour)
{
    IsSpectateur = true;
    LastData = 80;
    occupeLeDeroulement();
    branche(nouvelleDonne(8), 3);
    branche(carte(2, 8), 3);
    bool recue = false;
    Applique = [this, &recue](const QByteArray &l, std::uint8_t nb) {
        const bool donne = std::uint8_t(l[0]) == MsgNouvelleDonne;
        if (!EstPret(l, nb))
            return;
        IsReady = false;
        appliques << (donne ? 100 + std::uint8_t(l[2]) : std::uint8_t(l[1]));
        if (donne && !recue) {
            recue = true;
            branche(nouvelleDonne(9), 3);
        }
        LastData = std::uint8_t(l[1]);
        NextData();
    };
    occupe = false;
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    IsReady = true;
    NextData();
    EXPECT_EQ(appliques, (QList<int>{108, 2, 109}));
    EXPECT_EQ(NumeroPartie, 9);
    EXPECT_EQ(NumBuff, 0);
}

// Between two deals the queue loses the steps of the deal that ended, and never what the table
// has sent of the next deal: not when the your-table window shows after the last deal's window,
// nor when the next deal, passing the gate, closes that window.
TEST_F(Ordre, EntreDeuxDonnesLaSuivanteGardeSesPas)
{
    for (const bool spectateur : {false, true})
        for (const bool parLaDonneSuivante : {false, true}) {
            SCOPED_TRACE(std::string(spectateur ? "spectateur" : "invite")
                         + (parLaDonneSuivante ? ", la donne suivante ferme la fenetre" : ", la fenetre se ferme"));
            SetUp();
            IsSpectateur = spectateur;
            LastData = 80;
            occupeLeDeroulement();
            // A copy of a step of the deal that ended, then the next deal and its first bids.
            branche(carte(80), 3);
            branche(nouvelleDonne(8), 3);
            branche(carte(2, 8), 3);
            branche(carte(3, 8), 3);
            ASSERT_EQ(NumBuff, 4);
            occupe = false;
            Uextensions::AttenteDe = Uextensions::Attente::AucuneDonne;
            if (parLaDonneSuivante) {
                // The end of the last trick reads the queue while the end-of-deal window is up.
                finDeDonne = true;
                NextData();
            } else {
                // The your-table window shows; the next line may be long in coming.
                VideFileEntreDonnes();
                IsReady = true;
                Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(appliques, (QList<int>{108, 2, 3}));
            EXPECT_EQ(NumBuff, 0);
            QCoreApplication::processEvents();
            TearDown();
        }
}

// The end-of-deal window holds the gate while the table deals a deal every seat passes, then
// the next deal. The window closes, and the next deal's first line comes in before the queue is
// read: it waits behind the passed deal, which is shown first and whole; neither is taken up in
// the middle of the other. A seated guest's queue keeps the same order.
TEST_F(Ordre, UneDonneRecueApresLaFenetreAttendLaDonnePasseeDeLaFile)
{
    for (const bool spectateur : {true, false}) {
        SCOPED_TRACE(spectateur ? "spectateur" : "invite");
        SetUp();
        IsSpectateur = spectateur;
        LastData = 80;
        occupeLeDeroulement();
        const auto passee = [](int donne) {
            QList<QByteArray> l{nouvelleDonne(donne)};
            for (int s = 2; s <= 5; ++s)
                l << o({MsgContrat, s, donne}) + S + o({0}) + S + F;
            return l;
        };
        for (const QByteArray &l : passee(8))
            branche(l, 3);
        ASSERT_EQ(NumBuff, 5);
        // The window closes: the your-table window shows, and the queue is to be read from the
        // event loop; the table's next deal is received first.
        occupe = false;
        VideFileEntreDonnes();
        IsReady = true;
        Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
        branche(nouvelleDonne(9), 3);
        branche(carte(2, 9), 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(appliques, (QList<int>{108, 2, 3, 4, 5, 109, 2}));
        EXPECT_EQ(NumeroPartie, 9);
        EXPECT_EQ(NumBuff, 0);
        TearDown();
    }
}

// The line that used to recurse without end: a card (or bid, call, discard) numbered 1 in the
// deal under way. It is not the next step: it waits, is asked at the gate once, and no reading
// of the queue ever takes it.
TEST_F(Ordre, UnPasNumeroUnAttendSansJamaisEtreRepris)
{
    branche(carte(1), 3);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(NumBuff, 1);
    NextData();
    branche(carte(4), 3);
    EXPECT_EQ(appliques, (QList<int>{4}));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(NumBuff, 1);
}

// A step taken from the queue that the gate still refuses is dropped, not queued again.
TEST_F(Ordre, UnPasRepriseQuiNePassePlusEstAbandonne)
{
    occupe = true;
    IsReady = false;
    Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
    branche(carte(4), 3);
    branche(carte(5), 3);
    ASSERT_EQ(NumBuff, 2);
    Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
    // The deal flow turns busy again between the reading and the gate.
    Applique = [this](const QByteArray &l, std::uint8_t nb) {
        Uextensions::AttenteDe = Uextensions::Attente::PauseCarte;
        branche(l, nb);
    };
    questions = 0;
    NextData();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(appliques.isEmpty());
    ASSERT_EQ(NumBuff, 1);
    EXPECT_EQ(buffer[1].NumData, 5);
}

// A spectator paused far behind its table drops deals again and again as the table's lines come
// in: the person reads one line for the pause, with the total its sheet lacks, not a line a drop to
// add up (the chat window too). Once something else is said in the chat, a later drop has a line of
// its own, with only what it adds.
TEST_F(Ordre, UnArretDuSpectateurSeDitSurUneLigne)
{
    IsSpectateur = true;
    MaTable.nombre = 4;
    RetardSpectateurMax = 2;
    Uchat::Chat();
    // A deal the table scored: its first step and its last card are all a drop counts.
    const auto donne = [this](std::uint8_t numero) {
        TNouvelleDonne d;
        d.etape = {1, numero};
        d.donneur = 1;
        d.compte = true;
        d.mains = {"1", "2", "3", "4"};
        branche(LigneNouvelleDonne(d), 3);
        branche(LigneCarte(TCarteMsg{TEtape{79, numero}, 5, false, {}, {}, {}}), 3);
    };
    // The chat's notices of drops, and the window's last lines, one a line.
    const auto notices = [] {
        QStringList l;
        for (const Uchat::TLigne &ligne : Uchat::Historique)
            if (ligne.texte.startsWith(QStringLiteral(" *** Trop de retard")))
                l << ligne.texte;
        return l.join(QLatin1Char('\n')).toStdString();
    };
    const auto fenetre = [](int n) {
        const QStringList l = Uchat::Lignes();
        return l.mid(l.size() - n).join(QLatin1Char('\n')).toStdString();
    };
    const auto notice = [](int n) {
        return QStringLiteral(" *** Trop de retard sur la table : %1 donnes n'ont pas pu vous être montrées, votre "
                              "feuille de marque est incomplète *** ")
            .arg(n)
            .toStdString();
    };
    // Deal 7 is shown; eleven deals of the table come while the spectator pauses: five drops.
    occupeLeDeroulement();
    for (std::uint8_t k = 8; k <= 18; ++k)
        donne(k);
    ASSERT_EQ(Uextensions::DonnesManquantes, 10);
    EXPECT_EQ(notices(), notice(10));
    EXPECT_EQ(fenetre(1), notice(10));
    // Someone speaks; the pause goes on, and its next drops are told on a line of their own.
    Uchat::AjouteLigne(QStringLiteral("Bob> on attend ?"), 2);
    for (std::uint8_t k = 19; k <= 22; ++k)
        donne(k);
    ASSERT_EQ(Uextensions::DonnesManquantes, 14);
    EXPECT_EQ(notices(), notice(10) + '\n' + notice(4));
    EXPECT_EQ(fenetre(3), notice(10) + "\nBob> on attend ?\n" + notice(4));
}

} // namespace
