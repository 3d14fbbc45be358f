// A table on loopback: this program hosts (or joins) and raw sockets of the test play the other
// programs, speaking the protocol through the project's own builders. Ports are chosen per test.

#include "ActivationsEssai.h"
#include "Attente.h"
#include "InstanceEssai.h"
#include "InviteEssai.h"
#include "ModaleEssai.h"
#include "PairEssai.h"
#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "lobby/Uinternet.h"
#include "net/UConnexionJoueur.h"
#include "net/Uchat.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Ureseau;

namespace {

bool attend(const std::function<bool()> &condition, int ms = AttenteMax)
{
    return attendQue(condition, ms);
}

TDemandeEntree demande(std::uint8_t genre, const QString &nom)
{
    TDemandeEntree d;
    d.genre = genre;
    d.pseudo = nom;
    d.id = QStringLiteral("ID-") + nom.left(5);
    d.version = QStringLiteral("1.0.0.0");
    d.ip = QStringLiteral("127.0.0.1");
    return d;
}

// A player's join from a version every table refuses.
TDemandeEntree versionRefusee()
{
    TDemandeEntree d = demande(1, QStringLiteral("Refuse"));
    d.version = VersionsIncompatibles[1];
    return d;
}

std::optional<TReponseEntree> reponse(PairEssai &p)
{
    const auto l = p.recoit(MsgReponseEntree);
    return l ? LitReponseEntree(*l) : std::nullopt;
}

QStringList textesDuChat()
{
    QStringList t;
    for (const auto &l : Uchat::Historique)
        t << l.texte;
    return t;
}

bool chatContient(const QString &morceau)
{
    return textesDuChat().join(QLatin1Char('\n')).contains(morceau);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.texte;
            return Uboites::Bouton::Ok;
        });
    }
    void TearDown() override
    {
        Uextensions::setHorloge({});
        pairs.clear();
        ResetCouches();
        QCoreApplication::processEvents();
    }
    // This program hosts a local-network table of n players on a free port.
    quint16 heberge(int n, bool spectateurs = true)
    {
        Uextensions::MonPseudo = QStringLiteral("Hote");
        Uia::nombre = std::uint8_t(n);
        SpectateursAutorises = spectateurs;
        MonPort = QStringLiteral("0");
        Ulocal::Heberge();
        return PortEcoute();
    }
    PairEssai &connecte(quint16 port, const QHostAddress &depuis = QHostAddress::LocalHost)
    {
        auto p = PairEssai::vers(port, depuis);
        EXPECT_TRUE(p);
        pairs.push_back(std::move(p));
        return *pairs.back();
    }
    // A peer that joined: its answer.
    std::optional<TReponseEntree> rejoint(quint16 port, const TDemandeEntree &d)
    {
        PairEssai &p = connecte(port);
        p.ecrit(LigneDemandeEntree(d));
        return reponse(p);
    }
    std::vector<std::unique_ptr<PairEssai>> pairs;
    QStringList boites;
};

TEST_F(Session, TroisInvitesEtDixSpectateursRejoignentLaTable)
{
    const quint16 port = heberge(4);
    ASSERT_NE(port, 0);
    // The first guest sits across from the host, then the free seats in order.
    const std::uint8_t places[] = {3, 2, 4};
    for (int k = 0; k < 3; ++k) {
        const auto r = rejoint(port, demande(1, QStringLiteral("Joueur%1").arg(k)));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::Accepte);
        EXPECT_EQ(r->place, places[k]);
        EXPECT_EQ(MaTable.NomJou[places[k] - 1], QStringLiteral("Joueur%1").arg(k));
        // The table information of the answer already holds the newcomer.
        table t;
        TLecteur l(r->infos);
        ASSERT_TRUE(LitInfosTable(l, t, LecturePayload::Reponse));
        EXPECT_EQ(t.NomJou[places[k] - 1], QStringLiteral("Joueur%1").arg(k));
        EXPECT_TRUE(chatContient(QStringLiteral(" *** Joueur%1 entre sur la table *** ").arg(k)));
    }
    // The guests already seated heard of each newcomer.
    EXPECT_TRUE(pairs[0]->recoit(MsgInfosTable));
    for (int k = 1; k <= 10; ++k) {
        const auto r = rejoint(port, demande(2, QStringLiteral("Spect%1").arg(k)));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::Accepte);
        EXPECT_EQ(r->place, 10);
        EXPECT_TRUE(spectateurs[k].connected);
    }
    // The table is full, for players and spectators.
    EXPECT_EQ(rejoint(port, demande(1, QStringLiteral("Encore")))->code, CodeEntree::Pleine);
    EXPECT_EQ(rejoint(port, demande(2, QStringLiteral("Encore")))->code, CodeEntree::SpectateursPleins);
    // The spectator list asked by a guest.
    pairs[1]->ecrit(LigneDemandeSpectateurs(3));
    const auto liste = pairs[1]->recoit(MsgListeSpectateurs);
    ASSERT_TRUE(liste);
    EXPECT_EQ(LitListeSpectateurs(*liste)->size(), 10);
}

// Each answer to a join, in the order of the checks. A connection turned away is closed once its
// answer is out, without waiting for the timers of connections that have not joined; the password
// asked is no refusal: the connection stays for it.
TEST_F(Session, ChaqueCodeDeReponseALEntree)
{
    DelaiPremiereDemandeMs = DelaiAdmissionMs = 600000;
    const quint16 port = heberge(4, false);
    ASSERT_NE(port, 0);
    // The ignore list is read whole, without regard to the letters' case.
    Uextensions::MesIgnore[1] = QStringLiteral("Importun");
    Uextensions::MesIgnore[3] = QStringLiteral("Eve");
    auto avecMdp = [](TDemandeEntree d, const QString &mdp, const QString &version = QStringLiteral("1.0.0.0")) {
        d.motDePasse = mdp;
        d.version = version;
        return d;
    };
    auto nonAuthentifie = [](TDemandeEntree d) {
        d.authentifie = QStringLiteral("0");
        return d;
    };
    auto authentifie = [](TDemandeEntree d) {
        d.authentifie = QStringLiteral("1");
        return d;
    };
    struct Cas {
        const char *nom;
        std::function<void()> table;
        TDemandeEntree demande;
        std::uint8_t code;
    };
    const QString mdp = QStringLiteral("sesame");
    const std::vector<Cas> cas = {
        {"Internet et pas connecte, meme avec un mauvais mot de passe",
         [] { JeuInternet = true; MaTable.ModeEntree = 3; MaTable.password = QStringLiteral("sesame"); },
         nonAuthentifie(avecMdp(demande(1, QStringLiteral("A")), QStringLiteral("faux"))), CodeEntree::AuthentificationRequise},
        {"ancienne version sur une table a mot de passe", [] {}, authentifie(avecMdp(demande(1, QStringLiteral("A")), mdp, QStringLiteral("1.03"))),
         CodeEntree::VersionIncompatible},
        {"mot de passe vide", [] {}, authentifie(demande(1, QStringLiteral("A"))), CodeEntree::MotDePasseRequis},
        {"mauvais mot de passe", [] {}, authentifie(avecMdp(demande(1, QStringLiteral("A")), QStringLiteral("faux"))),
         CodeEntree::MauvaisMotDePasse},
        {"ignore", [] { MaTable.ModeEntree = 1; }, authentifie(demande(1, QStringLiteral("Importun"))), CodeEntree::Refuse},
        {"ignore en capitales", [] {}, authentifie(demande(1, QStringLiteral("IMPORTUN"))), CodeEntree::Refuse},
        {"ignore apres une entree vide", [] {}, authentifie(demande(2, QStringLiteral("eve"))), CodeEntree::Refuse},
        {"deja present (le nom de l'hote)", [] {}, authentifie(demande(2, QStringLiteral("Hote"))), CodeEntree::DejaPresent},
        {"version refusee", [] {}, authentifie(avecMdp(demande(1, QStringLiteral("B")), {}, QStringLiteral("1.09 alpha 3"))),
         CodeEntree::VersionIncompatible},
        {"version vide", [] {}, authentifie(avecMdp(demande(1, QStringLiteral("B")), {}, QString())), CodeEntree::VersionIncompatible},
        {"pas de spectateurs", [] {}, authentifie(demande(2, QStringLiteral("C"))), CodeEntree::PasDeSpectateurs},
        {"table pleine",
         [] { for (int k = 1; k <= 3; ++k) MaTable.connected[k] = true; },
         authentifie(demande(1, QStringLiteral("D"))), CodeEntree::Pleine},
        {"mode d'entree inconnu : une reponse quand meme",
         [] { MaTable.connected[2] = false; MaTable.ModeEntree = 7; },
         authentifie(demande(1, QStringLiteral("E"))), CodeEntree::Refuse},
        {"accepte", [] { MaTable.ModeEntree = 1; }, authentifie(demande(1, QStringLiteral("F"))), CodeEntree::Accepte},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        c.table();
        const auto r = rejoint(port, c.demande);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, c.code);
        if (r->code == CodeEntree::MotDePasseRequis) {
            EXPECT_FALSE(pairs.back()->ferme(200));
            pairs.back()->socket().disconnectFromHost();
        } else if (r->code != CodeEntree::Accepte) {
            ASSERT_TRUE(pairs.back()->ferme());
        }
    }
    // The refusals carry their reason.
    JeuInternet = false;
    MaTable.connected[2] = false;
    MaTable.ModeEntree = 7;
    EXPECT_FALSE(rejoint(port, demande(1, QStringLiteral("G")))->motif.isEmpty());
}

// A name that shows nothing is refused at the door, players and spectators alike, with its reason;
// the spectator list the guests read stays whole.
TEST_F(Session, UnPseudoVideOuInvisibleEstRefuse)
{
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Assis")))->code, CodeEntree::Accepte);
    ASSERT_EQ(rejoint(port, demande(2, QStringLiteral("Avant")))->code, CodeEntree::Accepte);
    const struct {
        const char *nom;
        std::uint8_t genre;
        QString pseudo;
    } cas[] = {
        {"joueur sans nom", 1, QString()},
        {"spectateur sans nom", 2, QString()},
        {"des blancs", 2, QStringLiteral("   ")},
        {"tabulation et blanc insecable", 1, QStringLiteral("\t\u00A0")},
        {"octets de controle", 2, QStringLiteral("\x01\x1F\x7F")},
        {"controle du haut (0x81)", 1, QString(QChar(0x81))},
        {"trait d'union conditionnel (0xAD)", 1, QString(QChar(0xAD))},
        {"traits d'union conditionnels, blancs et controles", 2, QStringLiteral("\u00AD \u00AD\u00A0\x01\u00AD")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = rejoint(port, demande(c.genre, c.pseudo));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::Refuse);
        EXPECT_EQ(r->motif.toStdString(), "Votre pseudo est vide : choisissez-en un pour rejoindre la table.");
        pairs.back()->socket().disconnectFromHost();
    }
    EXPECT_EQ(int(MaTable.connected[1]) + MaTable.connected[2] + MaTable.connected[3], 1);
    ASSERT_EQ(rejoint(port, demande(2, QStringLiteral(" Apres ")))->code, CodeEntree::Accepte);
    pairs[0]->ecrit(LigneDemandeSpectateurs(3));
    const auto liste = pairs[0]->recoit(MsgListeSpectateurs);
    ASSERT_TRUE(liste);
    EXPECT_EQ(QStringList(*LitListeSpectateurs(*liste)).join(u'|').toStdString(), "Avant| Apres ");
    // Names that the 8-bit protocol cannot carry, as the rule reads them: what draws nothing is
    // refused, a name with something to see is kept.
    for (const QString &rien : {QStringLiteral("\u200B"), QStringLiteral("\u200C\u200D\u2060"), QStringLiteral("\uFEFF"),
                                QStringLiteral("\u200E\u200F"), QStringLiteral("\u3164\u3000"), QStringLiteral("\u2800"),
                                QStringLiteral("\u034F\uFE0F"), QString::fromUcs4(U"\U000E0041\U000E0020")})
        EXPECT_TRUE(PseudoInvisible(rien)) << rien.toUcs4().first();
    for (const QString &vu : {QStringLiteral("a\u200B"), QStringLiteral("\u00ADx"), QStringLiteral("\u00E9"),
                              QString::fromUcs4(U"\U0001F600")})
        EXPECT_FALSE(PseudoInvisible(vu)) << vu.toUcs4().first();
}

TEST_F(Session, LaTableFiltreeEtSesDixFenetres)
{
    const quint16 port = heberge(4);
    MaTable.ModeEntree = 2;
    // Each request waits in an accept window; the connection is not admitted meanwhile.
    PairEssai &p = connecte(port);
    p.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Attend"))));
    ASSERT_TRUE(attend([] { return UConnexionJoueur::NbVisibles() == 1; }));
    EXPECT_TRUE(p.lignes().isEmpty());
    for (int k = 2; k <= 10; ++k)
        connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + k)))
            .ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Attend%1").arg(k))));
    ASSERT_TRUE(attend([] { return UConnexionJoueur::NbVisibles() == 10; }));
    // The eleventh is dropped without a reply; its program goes on waiting.
    PairEssai &onze = connecte(port, QHostAddress(QStringLiteral("127.0.0.30")));
    onze.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Onzieme"))));
    // A probe on the same connection is answered after the join was handled.
    onze.ecrit(LigneDemandeEntree(demande(3, QStringLiteral("Onzieme"))));
    ASSERT_TRUE(onze.recoit(MsgInfosTableSonde));
    EXPECT_EQ(onze.compte(MsgReponseEntree), 0);
    EXPECT_EQ(onze.socket().state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(UConnexionJoueur::NbVisibles(), 10);
    // Accepting the first seats it.
    UConnexionJoueur::Choisit(1, 0);
    const auto ok = reponse(p);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->code, CodeEntree::Accepte);
    EXPECT_EQ(MaTable.NomJou[2], QStringLiteral("Attend"));
}

// The accept window pops up while the host types in the table chat: the chat takes the focus
// back; accepting the player sounds the system's beep, not the game's.
TEST_F(Session, LaFenetreDAccueilRendLeFocusAuChatEtBipeALAdmission)
{
    int bips = 0, bipsDuJeu = 0;
    Fenetres.BeepSysteme = [&bips] { ++bips; };
    Fenetres.Beep = [&bipsDuJeu] { ++bipsDuJeu; };
    const quint16 port = heberge(4);
    MaTable.ModeEntree = 2;
    Uchat::Montre();
    Uchat::Chat()->activateWindow();
    ASSERT_TRUE(attend([] { return Uchat::Actif(); }));
    PairEssai &p = connecte(port);
    p.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Attend"))));
    ASSERT_TRUE(attend([] { return UConnexionJoueur::NbVisibles() == 1; }));
    QWidget *accueil = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Nouveau joueur connecté"))
            accueil = w;
    ASSERT_TRUE(accueil);
    accueil->activateWindow();
    ASSERT_TRUE(attend([accueil] { return accueil->isActiveWindow() || Uchat::Actif(); }));
    EXPECT_TRUE(attend([] { return Uchat::Actif(); }));
    EXPECT_TRUE(accueil->isVisible());
    EXPECT_EQ(bips, 0);
    UConnexionJoueur::Choisit(1, 0);
    ASSERT_TRUE(reponse(p));
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(bipsDuJeu, 0);
}

// A host who ticked "Entrée filtrée" takes his time over the accept windows: here many times the
// time a connection has to be admitted (shortened): real programs that
// asked to sit down wait, without asking again, until his OK seats them, one after half as long
// again, the other after six times as long. A program that goes away meanwhile takes its window
// with it.
TEST_F(Session, LaFenetreDAccueilAttendLHoteAussiLongtempsQuIlLeFaut)
{
    // The host's windows wait many times this; the programs' joins are in before it runs (below).
    DelaiAdmissionMs = 3000;
    const quint16 port = heberge(4);
    QWidget *votre = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Votre table"))
            votre = w;
    ASSERT_TRUE(votre);
    for (QAbstractButton *b : votre->findChildren<QAbstractButton *>())
        if (b->text() == QStringLiteral("Entrée filtrée"))
            b->click();
    ASSERT_EQ(MaTable.ModeEntree, 2);

    QTemporaryDir racine;
    std::vector<std::unique_ptr<InstanceEssai>> invites;
    for (int k = 0; k < 3; ++k)
        invites.push_back(std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Patient%1").arg(k),
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--auto")}));
    // The host reads nothing until every program is connected and has sent its join (it sends it
    // as it logs the connection): the host accepts them with their joins already there, so none
    // is cut for a program slow to ask on a loaded machine.
    {
        QElapsedTimer t;
        t.start();
        const auto connecte = [&](int k) { return invites[std::size_t(k)]->journal().contains("Session connectée error=0"); };
        while (!(connecte(0) && connecte(1) && connecte(2)) && t.elapsed() < AttenteMax)
            QThread::msleep(20);
        ASSERT_TRUE(connecte(0) && connecte(1) && connecte(2))
            << "connectés : " << connecte(0) << connecte(1) << connecte(2) << " après " << t.elapsed() << " ms";
    }
    // The window that shows a player's request.
    const auto accueil = [](const QString &nom) -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Nouveau joueur connecté"))
                for (QLabel *l : w->findChildren<QLabel *>())
                    if (l->text() == nom + QStringLiteral(" s'est connecté"))
                        return w;
        return nullptr;
    };
    ASSERT_TRUE(attend([&] { return accueil("Patient0") && accueil("Patient1") && accueil("Patient2"); }));
    QElapsedTimer depuis;
    depuis.start();
    invites[2].reset();
    EXPECT_TRUE(attend([&] { return !accueil("Patient2"); }));

    const struct {
        int invite;
        int attenteMs;
        int place;   // the table's index of the seat
    } reponses[] = {{0, DelaiAdmissionMs * 3 / 2, 2}, {1, DelaiAdmissionMs * 6, 1}};
    for (const auto &r : reponses) {
        const QString nom = QStringLiteral("Patient%1").arg(r.invite);
        SCOPED_TRACE(nom.toStdString());
        // The host is away all that time: the window stays.
        laisseTourner(int(std::max<qint64>(0, r.attenteMs - depuis.elapsed())));
        QWidget *w = accueil(nom);
        ASSERT_TRUE(w) << "la fenêtre d'accueil n'est plus là";
        QAbstractButton *ok = nullptr;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("&O K"))
                ok = b;
        ASSERT_TRUE(ok);
        ok->click();
        EXPECT_TRUE(invites[r.invite]->assis());
        EXPECT_TRUE(MaTable.connected[r.place]);
        EXPECT_EQ(MaTable.NomJou[r.place], nom);
        // Its first connection waited all along.
        EXPECT_FALSE(invites[r.invite]->journal().contains("Entree coupee"));
    }
}

// A line that begins as a join and cannot be read as one, or asks for no known kind: the
// connection goes at once (answered first when there is something to answer), however long the
// timers of connections that have not joined; it cannot hold its slot by saying it again.
TEST_F(Session, UneDemandeDeCharabiaFermeLaConnexion)
{
    DelaiPremiereDemandeMs = DelaiAdmissionMs = 600000;
    const quint16 port = heberge(4);
    const struct {
        const char *nom;
        QByteArray ligne;
        bool refus;   // answered with a refusal and its reason first
    } cas[] = {
        {"le type seul, deux fois", QByteArray("\x01\xFE\x01\xFE", 4), false},
        {"un genre inconnu et du charabia", QByteArray("\x01\x07\x07" "charabia" "\xFE", 12), true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        PairEssai &p = connecte(port);
        p.ecrit(c.ligne);
        if (c.refus) {
            const auto r = reponse(p);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->code, CodeEntree::Refuse);
            EXPECT_FALSE(r->motif.isEmpty());
        }
        ASSERT_TRUE(p.ferme());
        EXPECT_EQ(p.compte(MsgReponseEntree), 0);
    }
}

TEST_F(Session, LaSondeRecoitLesInfosSansLeMotDePasse)
{
    const quint16 port = heberge(4);
    MaTable.ModeEntree = 3;
    MaTable.password = QStringLiteral("sesame");
    PairEssai &p = connecte(port);
    p.ecrit(LigneDemandeEntree(demande(3, QStringLiteral("Curieux"))));
    const auto l = p.recoit(MsgInfosTableSonde);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->contains("sesame"));
    table t;
    TLecteur lecteur(l->mid(1));
    ASSERT_TRUE(LitInfosTable(lecteur, t, LecturePayload::Reponse));
    EXPECT_EQ(t.NomServ, QStringLiteral("Hote"));
    EXPECT_TRUE(t.password.isEmpty());
    // Still connected, and not admitted: anything but a join request now closes it.
    EXPECT_EQ(p.socket().state(), QAbstractSocket::ConnectedState);
    p.ecrit(LigneChat(TChat{1, 2, QStringLiteral("Curieux"), QStringLiteral("coucou")}));
    EXPECT_TRUE(p.ferme());
    EXPECT_FALSE(chatContient(QStringLiteral("coucou")));
}

TEST_F(Session, LeChatEstRelayeATousSaufAuParleurSousSonVraiNom)
{
    const quint16 port = heberge(4);
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("J%1").arg(k)))->code, CodeEntree::Accepte);
    ASSERT_EQ(rejoint(port, demande(2, QStringLiteral("Vue")))->code, CodeEntree::Accepte);
    for (auto &p : pairs)
        p->lignes().clear();
    // J0 (seat 3) claims to be seat 2, named "Hote", speaking as a notice.
    pairs[0]->ecrit(LigneChat(TChat{9, 3, QStringLiteral("Hote"), QStringLiteral("bonjour")}));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const auto l = pairs[k]->recoit(MsgChat);
        ASSERT_TRUE(l);
        const auto c = LitChat(*l);
        EXPECT_EQ(c->genre, 1);
        EXPECT_EQ(c->place, 3);
        EXPECT_EQ(c->nom, QStringLiteral("J0"));
        EXPECT_EQ(c->texte, QStringLiteral("bonjour"));
    }
    EXPECT_FALSE(pairs[0]->recoit(MsgChat, 300));
    EXPECT_TRUE(chatContient(QStringLiteral("J0> bonjour")));
}

// A chat flood: each received line is cut to what a program sends, the chat window keeps a
// bounded number of lines, and the debug log shows only the start of a long line.
TEST_F(Session, UnFlotDeChatResteCourtEtBorne)
{
    Uextensions::VideDebug();
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Bavard")))->code, CodeEntree::Accepte);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Lecteur")))->code, CodeEntree::Accepte);
    Uchat::Montre();
    for (auto &p : pairs)
        p->lignes().clear();
    pairs[0]->ecrit(LigneChat(TChat{1, 3, QStringLiteral("Bavard"), QString(30000, QLatin1Char('a'))}));
    const auto l = pairs[1]->recoit(MsgChat);
    ASSERT_TRUE(l);
    EXPECT_EQ(LitChat(*l)->texte, QString(Uextensions::LongueurChatMax, QLatin1Char('a')));
    EXPECT_EQ(Uchat::Lignes().last(), QStringLiteral("Bavard> ") + QString(Uextensions::LongueurChatMax, QLatin1Char('a')));
    constexpr int n = 2000;
    QByteArray flot;
    for (int k = 1; k <= n; ++k)
        flot += LigneChat(TChat{1, 3, QStringLiteral("Bavard"), QStringLiteral("ligne %1").arg(k)});
    pairs[0]->ecrit(flot);
    ASSERT_TRUE(attend([] { return Uchat::Lignes().last() == QStringLiteral("Bavard> ligne %1").arg(n); }));
    // The lines kept, the welcome text and at most one batch of old lines waiting to go.
    EXPECT_LE(Uchat::Lignes().size(), Uchat::LignesGardees + 7 + 100);
    EXPECT_GE(Uchat::Lignes().size(), Uchat::LignesGardees);
    QFile f(Uextensions::appdata() + QStringLiteral("debug.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int plusLongue = 0;
    for (const QByteArray &ligne : f.readAll().split('\n'))
        plusLongue = std::max(plusLongue, int(ligne.size()));
    EXPECT_LT(plusLongue, 2000);
}

// A spectator floods the chat: the host shows its lines but relays a person's pace of them only,
// or the players on slower machines would be cut for reading too slowly. The budget comes back
// with time, and the host's own lines are not counted against it.
TEST_F(Session, UnFlotDeChatNEstRelayeQuAuRythmeDUnePersonne)
{
    std::int64_t t = 1000000;
    Uextensions::setHorloge([&] { return t; });
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Lecteur")))->code, CodeEntree::Accepte);
    ASSERT_EQ(rejoint(port, demande(2, QStringLiteral("Vue")))->code, CodeEntree::Accepte);
    PairEssai &lecteur = *pairs[0], &vue = *pairs[1];
    const auto chat = [](const QString &texte) { return LigneChat(TChat{2, 0, QStringLiteral("Vue"), texte}); };
    QByteArray flot;
    for (int k = 1; k <= 500; ++k)
        flot += chat(QStringLiteral("flot %1").arg(k));
    vue.ecrit(flot);
    ASSERT_TRUE(attend([] { return chatContient(QStringLiteral("flot 500")); }));
    // A short line after the flood: it waits for its own relay, ordered after the flood's.
    t += 1000;
    vue.ecrit(chat(QStringLiteral("enfin")));
    ASSERT_TRUE(attend([&] {
        return std::any_of(lecteur.lignes().begin(), lecteur.lignes().end(),
                           [](const QByteArray &l) { return l.contains("enfin"); });
    }));
    int relayees = 0;
    for (const QByteArray &l : lecteur.tous(MsgChat))
        relayees += l.contains("flot ");
    EXPECT_EQ(relayees, 20);
}

// A spectator writes a flood faster than the host dispatches it: the host reads its lines only
// while few of them wait (the rest stays in the socket, and TCP slows the spectator down), and
// every line still comes.
TEST_F(Session, UnFlotNEstLuQuAuRythmeOuIlEstDistribue)
{
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(2, QStringLiteral("Vue")))->code, CodeEntree::Accepte);
    const std::uint8_t slot = spectateurs[1].NumSock;
    ASSERT_TRUE(spectateurs[1].connected);
    constexpr int n = 3000;
    QByteArray flot;
    for (int k = 1; k <= n; ++k)
        flot += LigneChat(TChat{2, 0, QStringLiteral("Vue"), QStringLiteral("flot %1").arg(k)});
    pairs[0]->ecrit(flot);
    std::size_t plusLongue = 0;
    ASSERT_TRUE(attend([&] {
        plusLongue = std::max(plusLongue, NombreLignesEnAttente(slot));
        return chatContient(QStringLiteral("flot %1").arg(n));
    }));
    EXPECT_GT(plusLongue, 0u);
    EXPECT_LT(plusLongue, 2 * MaxLignesParPair);
}

TEST_F(Session, PingAllerRetourEtSansReponse)
{
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Vif")))->code, CodeEntree::Accepte);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Lent")))->code, CodeEntree::Accepte);
    PingerLeJoueur(3);
    const auto ping = pairs[0]->recoit(MsgPing);
    ASSERT_TRUE(ping);
    pairs[0]->ecrit(LignePong(LitPing(*ping)->id));
    EXPECT_TRUE(attend([] { return chatContient(QStringLiteral("PING : réponse de Vif en ")); }));
    // The second guest never answers: after 5 s the host says so.
    PingerLeJoueur(2);
    EXPECT_TRUE(pairs[1]->recoit(MsgPing));
    EXPECT_TRUE(attend([] { return chatContient(QStringLiteral(" *** Lent ne répond pas au ping")); }));
}

// A guest's beeps and nudges for another seat are passed on at most once per 15 s; another
// guest's are not held back by them.
TEST_F(Session, BeepsEtRappelsRelayesUneFoisParQuinzeSecondes)
{
    std::int64_t t = 1'000'000;
    Uextensions::setHorloge([&] { return t; });
    const quint16 port = heberge(4);
    const auto a = rejoint(port, demande(1, QStringLiteral("Ana")));
    const auto b = rejoint(port, demande(1, QStringLiteral("Bob")));
    const auto c = rejoint(port, demande(1, QStringLiteral("Cid")));
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(a->code, CodeEntree::Accepte);
    ASSERT_EQ(c->code, CodeEntree::Accepte);
    PairEssai &pa = *pairs[0], &pb = *pairs[1], &pc = *pairs[2];
    const TPrierDeJouer rappel{b->place, a->place, 1};
    pa.ecrit(LigneBeep(b->place));
    EXPECT_TRUE(pb.recoit(MsgBeep));
    pa.ecrit(LigneBeep(b->place));
    pa.ecrit(LignePrierDeJouer(rappel));
    pc.ecrit(LigneBeep(b->place));
    EXPECT_TRUE(pb.recoit(MsgBeep));           // Cid's
    EXPECT_FALSE(pb.recoit(MsgBeep, 300));     // Ana's second beep was held back
    EXPECT_FALSE(pb.recoit(MsgPrierDeJouer, 100));
    t += 15'000;
    pa.ecrit(LignePrierDeJouer(rappel));
    const auto l = pb.recoit(MsgPrierDeJouer);
    ASSERT_TRUE(l);
    EXPECT_EQ(LitPrierDeJouer(*l), rappel);
}

TEST_F(Session, LeKickeEstPrevenuEtSaConnexionFermee)
{
    const quint16 port = heberge(4);
    ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Gene")))->code, CodeEntree::Accepte);
    KickerLeJoueur(3);
    const auto k = pairs[0]->recoit(MsgKick);
    ASSERT_TRUE(k);
    EXPECT_EQ(*k, o({0x03, 0x12, 0x13}));
    EXPECT_TRUE(pairs[0]->ferme());
    EXPECT_FALSE(MaTable.connected[2]);
    EXPECT_TRUE(chatContient(QStringLiteral(" *** Gene a été kické *** ")));
}

// Every slot in use: a newcomer takes the slot of the oldest connection that has long sent nothing
// at all, one from an address whose silent connection was closed before if there is one, before a
// connection that has sent half its join. The seated guests keep theirs.
TEST_F(Session, AvecLesTrenteSlotsPrisLeNouveauPrendLaPlaceDuPlusAncienMuet)
{
    DelaiPremiereDemandeMs = DelaiAdmissionMs = 600000;
    std::int64_t t = 1000000;
    Uextensions::setHorloge([&] { return t; });
    const quint16 port = heberge(4);
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(rejoint(port, demande(1, QStringLiteral("Assis%1").arg(k)))->code, CodeEntree::Accepte);
    // From six computers in turn, each within its share of connections not yet admitted: 127.0.0.6
    // holds the connections 4, 10, 16...
    for (int k = 3; k < NbSlots; ++k)
        connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k % 6)));
    pairs[3]->ecrit(LigneDemandeEntree(demande(2, QStringLiteral("Lent"))).left(12));
    ASSERT_TRUE(attend([] {
        for (int k = 1; k <= NbSlots; ++k)
            if (!Socket(std::uint8_t(k)))
                return false;
        return true;
    }));
    t += 60000;
    const int fermees[] = {4, 10};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        PairEssai &nouveau = connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(20 + k)));
        EXPECT_TRUE(pairs[fermees[k]]->ferme());
        nouveau.ecrit(LigneDemandeEntree(demande(2, QStringLiteral("Enfin%1").arg(k))));
        const auto r = reponse(nouveau);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::Accepte);
    }
    for (int k = 0; k < NbSlots + 2; ++k)
        EXPECT_EQ(pairs[k]->socket().state() == QAbstractSocket::ConnectedState, k != 4 && k != 10) << k;
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(MaTable.connected[k]);
}

// Every slot in use, twenty of them by admitted spectators and players waiting for the host's
// decision: the newcomers take the slots of the connections that ask nothing, those that sent a
// byte or a partial line first, then a probe already answered, then the oldest of those that have
// just come. These, silent while a join may be on its way, are not put out for a newcomer from an
// address closed lately, who is turned away; once their silence has lasted, they go first.
TEST_F(Session, LeNouveauPrendLaPlaceDUnPairQuiNeDemandeRien)
{
    DelaiPremiereDemandeMs = DelaiAdmissionMs = 600000;
    std::int64_t t = 1000000;
    Uextensions::setHorloge([&] { return t; });
    const quint16 port = heberge(4);
    MaTable.ModeEntree = 2;
    for (int k = 0; k < 10; ++k)
        connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(20 + k)))
            .ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Candidat%1").arg(k))));
    ASSERT_TRUE(attend([] { return UConnexionJoueur::NbVisibles() == 10; }));
    for (int k = 0; k < 10; ++k)
        ASSERT_EQ(rejoint(port, demande(2, QStringLiteral("Vue%1").arg(k)))->code, CodeEntree::Accepte);
    // Ten that ask nothing, each from its own computer, in this order.
    const QByteArray dits[] = {QByteArray(1, char(MsgDemandeEntree)),
                               LigneDemandeEntree(demande(2, QStringLiteral("Lent"))).left(12),
                               LigneDemandeEntree(demande(3, QStringLiteral("Curieux")))};
    for (int k = 0; k < 10; ++k) {
        PairEssai &p = connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k)));
        if (k < 3)
            p.ecrit(dits[k]);
    }
    ASSERT_TRUE(pairs[22]->recoit(MsgInfosTableSonde));
    ASSERT_TRUE(attend([] {
        for (int k = 1; k <= NbSlots; ++k)
            if (!Socket(std::uint8_t(k)))
                return false;
        return true;
    }));
    // The newcomers say nothing either. The fourth comes from the first one's computer, the last
    // once the others' silence has lasted.
    const struct {
        int depuis;  // 127.0.0.x
        int ferme;   // the connection closed for the newcomer (from 30 on: a newcomer itself)
        std::int64_t apres;
    } ordre[] = {{40, 20, 0}, {41, 21, 0}, {42, 22, 0}, {43, 23, 0}, {2, 34, 0}, {44, 24, 60000}};
    std::vector<int> fermees;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        t += ordre[k].apres;
        connecte(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(ordre[k].depuis)));
        ASSERT_TRUE(pairs[ordre[k].ferme]->ferme());
        fermees.push_back(ordre[k].ferme);
        for (int j = 0; j < int(pairs.size()); ++j)
            EXPECT_EQ(pairs[j]->socket().state() == QAbstractSocket::ConnectedState,
                      std::find(fermees.begin(), fermees.end(), j) == fermees.end())
                << j;
    }
    EXPECT_EQ(UConnexionJoueur::NbVisibles(), 10);
}

// Silent connections cannot lock the joins out: one computer holds only a few connections that
// have not joined, and each is closed when it has not asked to join in time.
TEST_F(Session, LesConnexionsMuettesSontBorneesEtFermees)
{
    DelaiPremiereDemandeMs = 60000;
    const quint16 port = heberge(4);
    const QHostAddress muet(QStringLiteral("127.0.0.2"));
    for (int k = 0; k < NbSlots; ++k)
        connecte(port, muet);
    EXPECT_TRUE(attend([this] {
        int fermees = 0;
        for (auto &p : pairs)
            fermees += p->socket().state() == QAbstractSocket::UnconnectedState;
        return fermees == NbSlots - MaxEnAttenteParAdresse;
    }));
    // Another computer joins at once.
    PairEssai &autre = connecte(port, QHostAddress(QStringLiteral("127.0.0.3")));
    autre.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Ailleurs"))));
    const auto r = reponse(autre);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, CodeEntree::Accepte);
    // A connection that never asks is closed after the delay.
    DelaiPremiereDemandeMs = 200;
    EXPECT_TRUE(connecte(port, QHostAddress(QStringLiteral("127.0.0.4"))).ferme());
}

// An attacker: it connects from its own address, says what it says on connecting (nothing, a
// byte, a part of a join, a line that is no join) and connects again as soon as its connection is
// closed.
class Attaquant {
public:
    Attaquant(quint16 port, const QHostAddress &depuis, QByteArray dit = {})
        : m_port(port), m_depuis(depuis), m_dit(std::move(dit))
    {
        connecte();
    }
    int connexions = 0;
    int dits = 0;      // connections on which it has said its piece
    int reponses = 0;  // join answers read

private:
    void connecte()
    {
        if (m_s)
            m_s.release()->deleteLater();
        m_s = std::make_unique<QTcpSocket>();
        // Closed, or refused: again.
        QObject::connect(m_s.get(), &QTcpSocket::stateChanged, m_s.get(), [this](QAbstractSocket::SocketState e) {
            if (e == QAbstractSocket::UnconnectedState)
                connecte();
        }, Qt::QueuedConnection);
        QObject::connect(m_s.get(), &QTcpSocket::connected, m_s.get(), [this] {
            if (!m_dit.isEmpty())
                m_s->write(m_dit);
            ++dits;
        });
        QObject::connect(m_s.get(), &QTcpSocket::readyRead, m_s.get(), [this, d = std::make_shared<TDecoupeur>()] {
            for (const QByteArray &l : d->ajoute(m_s->readAll()))
                reponses += std::uint8_t(l[0]) == MsgReponseEntree;
        });
        if (m_s->bind(m_depuis))
            m_s->connectToHost(QHostAddress::LocalHost, m_port);
        ++connexions;
    }
    quint16 m_port;
    QHostAddress m_depuis;
    QByteArray m_dit;
    std::unique_ptr<QTcpSocket> m_s;
};

// Thirty silent connections from thirty addresses, each back as soon as it is closed, hold every
// slot: the honest joins are answered all the same, the table fills up.
TEST_F(Session, TrenteMuetsQuiReviennentNEmpechentPasDEntrer)
{
    DelaiPremiereDemandeMs = 60000;
    const quint16 port = heberge(4);
    std::vector<std::unique_ptr<Attaquant>> muets;
    for (int k = 0; k < NbSlots; ++k)
        muets.push_back(std::make_unique<Attaquant>(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k))));
    ASSERT_TRUE(attend([] {
        for (int k = 1; k <= NbSlots; ++k)
            if (!Socket(std::uint8_t(k)))
                return false;
        return true;
    }));
    for (int k = 0; k < 3 + 10; ++k) {
        const std::uint8_t genre = k < 3 ? 1 : 2;
        SCOPED_TRACE(k);
        PairEssai &p = connecte(port);
        p.ecrit(LigneDemandeEntree(demande(genre, QStringLiteral("Honnete%1").arg(k))));
        // Answered, or turned away: no waiting for an answer that cannot come.
        ASSERT_TRUE(attend([&] { return !p.lignes().isEmpty() || p.socket().state() != QAbstractSocket::ConnectedState; }));
        ASSERT_FALSE(p.lignes().isEmpty()) << "connexion fermee sans reponse";
        const auto r = reponse(p);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::Accepte);
    }
    int assis = 0, vus = 0, tentatives = 0;
    for (int k = 1; k <= 3; ++k)
        assis += MaTable.connected[k];
    for (int k = 1; k <= 10; ++k)
        vus += spectateurs[k].connected;
    for (const auto &m : muets)
        tentatives += m->connexions;
    EXPECT_EQ(assis, 3);
    EXPECT_EQ(vus, 10);
    // The attackers kept coming back all along.
    EXPECT_GT(tentatives, NbSlots + 3 + 10);
}

// A storm: attackers from many addresses each say the same on connecting and come back as soon
// as they are closed, so that every newcomer takes the slot of one of them. Real programs asking
// once each to watch the table all get in: six under the silent, the one-byte and the refused-join
// storms. The timers that close a connection that has not joined are out of reach: only the choice
// of the slot to free, and the slot of a refused join given back at once, let them in.
struct Tempete {
    const char *nom;
    QByteArray dit;     // what each attacker says on connecting
    int adresses;       // attackers from 127.0.0.2 on ...
    int parAdresse;     // ... so many from each
    int programmes;     // real programs that ask once each to watch
    bool refuses = false;   // each attacker's join is answered with a refusal
};
void PrintTo(const Tempete &t, std::ostream *os) { *os << t.nom; }

class TempeteDeConnexions : public Session, public ::testing::WithParamInterface<Tempete> {};

TEST_P(TempeteDeConnexions, LesProgrammesEntrent)
{
    const Tempete &t = GetParam();
    DelaiPremiereDemandeMs = DelaiAdmissionMs = 600000;
    const quint16 port = heberge(4);
    std::vector<std::unique_ptr<Attaquant>> attaquants;
    const auto tentatives = [&attaquants] {
        int n = 0;
        for (const auto &a : attaquants)
            n += a->connexions;
        return n;
    };
    for (int k = 0; k < t.adresses; ++k)
        for (int j = 0; j < t.parAdresse; ++j)
            attaquants.push_back(
                std::make_unique<Attaquant>(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k)), t.dit));
    // Every attacker has said its piece.
    ASSERT_TRUE(attend([&] {
        return std::all_of(attaquants.begin(), attaquants.end(), [](const auto &a) { return a->dits > 0; });
    })) << tentatives();
    QTemporaryDir racine;
    std::vector<std::unique_ptr<InstanceEssai>> vues;
    for (int k = 0; k < t.programmes; ++k)
        vues.push_back(std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Vue%1").arg(k),
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--spectateur"),
                        QStringLiteral("--auto")}));
    const auto entres = [] {
        QStringList noms;
        for (int k = 1; k <= 10; ++k)
            if (spectateurs[k].connected)
                noms << spectateurs[k].pseudo;
        noms.sort();
        return noms;
    };
    // Admitted, or one of them gave up (it says so in its log) or ended.
    const auto abandon = [&vues] {
        return std::any_of(vues.begin(), vues.end(), [](const auto &v) {
            return !v->enMarche() || v->journal().contains("Entree abandonnee");
        });
    };
    const int avant = tentatives();
    EXPECT_TRUE(attend([&] { return entres().size() == t.programmes || abandon(); }));
    QByteArray journaux;
    for (int k = 0; k < t.programmes; ++k)
        if (!entres().contains(QStringLiteral("Vue%1").arg(k))) {
            journaux += "\n--- Vue" + QByteArray::number(k) + ":\n" + vues[k]->journal().right(1500);
            if (!vues[k]->enMarche())
                journaux += QByteArray::fromStdString(vues[k]->termine(0).message());
        }
    QStringList tous;
    for (int k = 0; k < t.programmes; ++k)
        tous << QStringLiteral("Vue%1").arg(k);
    EXPECT_EQ(entres().join(u' ').toStdString(), tous.join(u' ').toStdString()) << journaux.toStdString();
    // The storm went on while they came in: each of them took an attacker's slot at least.
    EXPECT_GE(tentatives() - avant, t.programmes);
    // The refusals went out, though their slots went at once.
    if (t.refuses) {
        EXPECT_TRUE(std::all_of(attaquants.begin(), attaquants.end(), [](const auto &a) { return a->reponses > 0; }));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formes, TempeteDeConnexions,
    ::testing::Values(
        // One more than there are slots: the silent ones close each other all along.
        Tempete{"MuetsDe31Adresses", {}, NbSlots + 1, 1, 6},
        Tempete{"UnOctetDe30Adresses", QByteArray(1, char(MsgDemandeEntree)), 30, 1, 6},
        Tempete{"UnOctetDe6AdressesParCinq", QByteArray(1, char(MsgDemandeEntree)), 6, 5, 6},
        Tempete{"LignePartielleDe30Adresses", LigneDemandeEntree(demande(2, QStringLiteral("Lent"))).left(12), 30, 1, 2},
        Tempete{"LignePartielleDe6AdressesParCinq", LigneDemandeEntree(demande(2, QStringLiteral("Lent"))).left(12), 6, 5, 2},
        // Lines that begin as a join and make no sense after: refused, or not read at all.
        Tempete{"CharabiaDe30Adresses", QByteArray("\x01\x07\x07" "charabia" "\xFE", 12), 30, 1, 2},
        Tempete{"CharabiaDe6AdressesParCinq", QByteArray("\x01\xFE\x01\xFE", 4), 6, 5, 2},
        // A whole player's join from a version the table refuses, made again as soon as refused.
        Tempete{"VersionRefuseeDe30Adresses", LigneDemandeEntree(versionRefusee()), 30, 1, 6, true},
        Tempete{"VersionRefuseeDe6AdressesParCinq", LigneDemandeEntree(versionRefusee()), 6, 5, 6, true}),
    [](const ::testing::TestParamInfo<Tempete> &i) { return std::string(i.param.nom); });

// A connection holds at most one seat or place: its further joins are refused, and once it
// closes nothing of the table is left in its name.
TEST_F(Session, UneConnexionNeTientQuUnePlace)
{
    const quint16 port = heberge(4);
    PairEssai &p = connecte(port);
    p.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Double"))));
    ASSERT_EQ(reponse(p)->code, CodeEntree::Accepte);
    for (const auto &[genre, nom] : {std::pair{1, "Triple"}, std::pair{2, "Regard"}, std::pair{1, "Double"}}) {
        SCOPED_TRACE(nom);
        p.ecrit(LigneDemandeEntree(demande(std::uint8_t(genre), QString::fromLatin1(nom))));
        const auto r = reponse(p);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, CodeEntree::DejaPresent);
    }
    int assis = 0;
    for (int k = 1; k <= 3; ++k)
        assis += MaTable.connected[k];
    EXPECT_EQ(assis, 1);
    EXPECT_FALSE(spectateurs[1].connected);
    p.socket().disconnectFromHost();
    ASSERT_TRUE(attend([] { return !MaTable.connected[1] && !MaTable.connected[2] && !MaTable.connected[3]; }));
    // The same at a filtered table: a second window of the same connection seats nobody.
    MaTable.ModeEntree = 2;
    PairEssai &q = connecte(port);
    q.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Un"))));
    q.ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Deux"))));
    ASSERT_TRUE(attend([] { return UConnexionJoueur::NbVisibles() == 2; }));
    UConnexionJoueur::Choisit(1, 0);
    ASSERT_EQ(reponse(q)->code, CodeEntree::Accepte);
    UConnexionJoueur::Choisit(2, 0);
    ASSERT_EQ(reponse(q)->code, CodeEntree::DejaPresent);
    q.socket().disconnectFromHost();
    EXPECT_TRUE(attend([] { return !MaTable.connected[1] && !MaTable.connected[2] && !MaTable.connected[3]; }));
}

// A peer that reads nothing is cut once what waits for it passes the bound, and its place freed.
TEST_F(Session, UnPairQuiNeLitPlusEstCoupe)
{
    const quint16 port = heberge(4);
    QTcpSocket sourd;
    sourd.setReadBufferSize(1);
    sourd.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(sourd.waitForConnected(AttenteMax));
    sourd.write(LigneDemandeEntree(demande(2, QStringLiteral("Sourd"))));
    ASSERT_TRUE(attend([] { return spectateurs[1].connected; }));
    const std::uint8_t nb = spectateurs[1].NumSock;
    const QByteArray gros(64 * 1024, 'x');
    qint64 envoye = 0;
    for (int k = 0; k < 4096 && spectateurs[1].connected; ++k) {
        if (EcritSurSlot(nb, gros))
            envoye += gros.size();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(attend([] { return !spectateurs[1].connected; }));
    EXPECT_LT(envoye, 64ll << 20);
}

// Only a port already in use (another table of this program) lets the table open all the same;
// any other listening error is told and nothing is hosted.
TEST_F(Session, LEcouteDeLaTableSelonLErreurDuSocket)
{
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::AnyIPv4, 0));
    struct Cas {
        const char *nom;
        QHostAddress adresse;
        QString port;
        const char *boite;
        bool hebergee;
    } cas[] = {
        {"port deja pris", QHostAddress(QHostAddress::AnyIPv4), QString::number(occupant.serverPort()),
         "Serveur déjà actif !", true},
        {"adresse absente de cet ordinateur", QHostAddress(QStringLiteral("192.0.2.1")), QStringLiteral("0"),
         "Impossible d'ouvrir la table sur le port 0", false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        SetUp();
        boites.clear();
        AdresseEcoute = c.adresse;
        Uia::nombre = 4;
        MonPort = c.port;
        Ulocal::Heberge();
        ASSERT_EQ(boites.size(), 1);
        EXPECT_TRUE(boites[0].startsWith(QString::fromUtf8(c.boite))) << boites[0].toStdString();
        EXPECT_EQ(IsServ, c.hebergee);
        EXPECT_EQ(JeuReseau, c.hebergee);
        EXPECT_EQ(Uvotretable::Visible(), c.hebergee);
    }
}

// The program, busy with another peer's flood on a loaded machine, comes to a new connection
// after the time it has to ask: its join came in time and waits unread. It is not silent: it is
// answered, not closed.
TEST_F(Session, UneDemandeVenueATempsMaisPasEncoreLueEstRepondue)
{
    const quint16 port = heberge(4);
    DelaiPremiereDemandeMs = 0;
    auto p = PairEssai::vers(port);
    ASSERT_TRUE(p);
    p->ecrit(LigneDemandeEntree(demande(1, QStringLiteral("Ponctuel"))));
    const auto r = reponse(*p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, CodeEntree::Accepte);
    EXPECT_TRUE(MaTable.connected[1] || MaTable.connected[2] || MaTable.connected[3]);
}

TEST_F(Session, UnSlotNonAdmisATempsOuTropInsistantEstFerme)
{
    DelaiAdmissionMs = 300;
    const quint16 port = heberge(4, false);
    PairEssai &muet = connecte(port);
    EXPECT_TRUE(muet.ferme());
    DelaiAdmissionMs = 30000;
    // Five requests that leave it open (probes) are answered; the sixth closes the connection.
    // (A refused one is closed at the first.)
    PairEssai &p = connecte(port);
    for (int k = 0; k < MaxDemandesEntree; ++k) {
        p.ecrit(LigneDemandeEntree(demande(3, QStringLiteral("Insiste"))));
        ASSERT_TRUE(p.recoit(MsgInfosTableSonde));
    }
    p.ecrit(LigneDemandeEntree(demande(3, QStringLiteral("Insiste"))));
    EXPECT_TRUE(p.ferme());
    EXPECT_FALSE(p.recoit(MsgInfosTableSonde, 0));
}

// A refused peer that keeps sending after its join: what came past the join is read and dropped
// before its connection closes, so that the close is an orderly end after the answer. A close with
// unread bytes is a reset instead, and a reset may drop the answer before the peer reads it (its
// system's, or the host's own while it is still on its way).
TEST_F(Session, UnRefuseQuiParleEncoreEstFermeSansReset)
{
    const quint16 port = heberge(4);
    ASSERT_NE(port, 0);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a), 0);
    const QByteArray joint = LigneDemandeEntree(versionRefusee());
    QByteArray encore;
    while (encore.size() < 16 * 1024)
        encore += joint;
    // The peer speaks on as the host writes its answer: those bytes wait in the host's system,
    // unread, when it closes the connection.
    bool envoye = false, recus = false;
    Ecrivain = [&](std::uint8_t nb, const QByteArray &ligne) {
        if (!envoye && !ligne.isEmpty() && std::uint8_t(ligne[0]) == MsgReponseEntree) {
            envoye = ::send(fd, encore.constData(), std::size_t(encore.size()), MSG_NOSIGNAL) == encore.size();
            // Taken in by the host's system: nothing of it is left unacknowledged at the peer.
            QElapsedTimer t;
            t.start();
            int enRoute = 1;
            while (envoye && ::ioctl(fd, SIOCOUTQ, &enRoute) == 0 && enRoute > 0 && t.elapsed() < AttenteMax)
                QThread::usleep(200);
            recus = enRoute == 0;
        }
        QTcpSocket *s = Socket(nb);
        return s && s->write(ligne) == ligne.size();
    };
    ASSERT_EQ(::send(fd, joint.constData(), std::size_t(joint.size()), MSG_NOSIGNAL), joint.size());
    QByteArray lu;
    ssize_t n = 1;
    int erreur = 0;
    EXPECT_TRUE(attend([&] {
        char tampon[4096];
        while ((n = ::recv(fd, tampon, sizeof tampon, MSG_DONTWAIT)) > 0)
            lu += QByteArray(tampon, int(n));
        erreur = n < 0 ? errno : 0;
        return n == 0 || (n < 0 && erreur != EAGAIN && erreur != EWOULDBLOCK);
    })) << "the connection was not closed";
    ::close(fd);
    ASSERT_TRUE(envoye && recus) << "the peer's bytes past its join did not reach the host in time";
    TDecoupeur d;
    const QList<QByteArray> lignes = d.ajoute(lu);
    ASSERT_EQ(lignes.size(), 1);
    const auto r = LitReponseEntree(lignes[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, CodeEntree::VersionIncompatible);
    EXPECT_EQ(n, 0) << "the host reset the connection: " << std::strerror(erreur);
}

// ---- This program joins; the test's server answers ---------------------------------------------------

class Invite : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
        Uextensions::MonPseudo = QStringLiteral("Moi");
    }
    // Joins the test's table: the connection as the table's host sees it and the request read.
    std::unique_ptr<PairEssai> rejoins(bool spectateur = false)
    {
        Ulocal::Rejoint(QStringLiteral("127.0.0.1"), QString::number(serveur.serverPort()), spectateur);
        if (!attend([this] { return serveur.hasPendingConnections(); }))
            return nullptr;
        return std::make_unique<PairEssai>(serveur.nextPendingConnection());
    }
    // A host's table as it would describe itself, this guest at seat 3.
    static table tableAccueillante()
    {
        table t;
        t.nombre = 4;
        t.NomServ = QStringLiteral("Serveur");
        t.connected[2] = true;
        t.NomJou[2] = QStringLiteral("Moi");
        t.SpectAuto = true;
        t.ModeEntree = 1;
        return t;
    }
    QTcpServer serveur;
};

TEST_F(Invite, ChaqueRefusEstMontre)
{
    struct {
        const char *nom;
        QByteArray reponse;
        QString texte;
    } cas[] = {
        {"pleine", o({0x02, 1, 0xFE}), QStringLiteral("Désolé, cette table est pleine !")},
        {"deja present", o({0x02, 10, 0xFE}), QStringLiteral("Vous êtes déjà présent sur cette table !")},
        {"spectateurs pleins", o({0x02, 11, 0xFE}), QStringLiteral("Plus de place en tant que spectateur")},
        {"pas de spectateurs", o({0x02, 12, 0xFE}), QStringLiteral("Cette table n'accepte pas les spectateurs !")},
        {"versions", o({0x02, 13, 0xFE}), QStringLiteral("votre version de logiciel n'est pas compatible")},
        {"mauvais mot de passe", o({0x02, 15, 0xFE}), QStringLiteral("Mot de passe refusé !")},
        {"refus motive", o({0x02, 16}) + "Complet" + F, QStringLiteral("Raison donnée : Complet")},
        {"authentification", o({0x02, 17, 0xFE}), QStringLiteral("Votre pseudo n'est pas authentifié")},
        {"code inconnu", o({0x02, 42, 0xFE}), QStringLiteral("Réponse inattendue du serveur (code 42)")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        boites.clear();
        auto hote = rejoins();
        ASSERT_TRUE(hote);
        const auto d = hote->recoit(MsgDemandeEntree);
        ASSERT_TRUE(d);
        EXPECT_EQ(LitDemandeEntree(*d)->pseudo, QStringLiteral("Moi"));
        hote->ecrit(c.reponse);
        EXPECT_TRUE(attend([&] { return boites.join(QLatin1Char('\n')).contains(c.texte); })) << boites.join(QLatin1Char('|')).toStdString();
        // The refused program closes the connection.
        EXPECT_TRUE(hote->ferme());
        ASSERT_TRUE(attend([] { return !Socket(1); }));
    }
}

// The program itself, without a name, asks a hosting program to join: it is told why it is refused.
TEST_F(Invite, SansPseudoLHoteDitPourquoiIlRefuse)
{
    QTemporaryDir racine;
    InstanceEssai h(racine, QStringLiteral("Hote"),
                    {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QStringLiteral("4"),
                     QStringLiteral("--invites"), QStringLiteral("1"), QStringLiteral("--donnes"), QStringLiteral("1"),
                     QStringLiteral("--auto")});
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Uextensions::MonPseudo.clear();
    Ulocal::Rejoint(QStringLiteral("127.0.0.1"), QString::number(port), false);
    EXPECT_TRUE(attend([this] {
        return boites.join(QLatin1Char('\n')).contains(
            QStringLiteral("Raison donnée : Votre pseudo est vide : choisissez-en un pour rejoindre la table."));
    })) << boites.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(attend([] { return !Socket(1); }));
}

// The host refuses and closes at once; the close is met while its answer still waits among the
// received lines. That is a refusal, not a cut join: the player is told the host's reason, and
// the join is not made again.
TEST_F(Invite, UnRefusSuiviDeLaFermetureNEstPasUneCoupure)
{
    auto hote = rejoins();
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
    const std::uint8_t nb = MaTable.ServSock;
    RecoitLigne(nb, LigneReponseEntree(TReponseEntree{CodeEntree::Refuse, 0, {}, QStringLiteral("Complet"), {}}).chopped(1));
    sktSessionClosed(nb, 0);
    EXPECT_FALSE(Uinterface::Panneaux[1].contains(QStringLiteral("nouvel essai"))) << Uinterface::Panneaux[1].toStdString();
    EXPECT_TRUE(attend([this] { return boites.join(QLatin1Char('\n')).contains(QStringLiteral("Raison donnée : Complet")); }))
        << boites.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(attend([] {
        for (int k = 1; k <= NbSlots; ++k)
            if (Socket(std::uint8_t(k)))
                return false;
        return true;
    }));
    EXPECT_NE(EtatReseau, TEtatReseau::Connexion);
}

TEST_F(Invite, UneTableProtegeeDemandeLeMotDePasseEtLeRenvoie)
{
    auto hote = rejoins();
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
    hote->ecrit(o({0x02, 14, 0xFE}));
    ASSERT_TRUE(attend([] { return Uentreeprotegee::Visible(); }));
    Uentreeprotegee::Valide(QStringLiteral("sesame"));
    const auto d = hote->recoit(MsgDemandeEntree);
    ASSERT_TRUE(d);
    EXPECT_EQ(LitDemandeEntree(*d)->motDePasse, QStringLiteral("sesame"));
}

// Closed by the window manager, the password window gives up the join as "Annuler" does.
TEST_F(Invite, FermerLaFenetreDuMotDePasseAbandonneLEntree)
{
    auto hote = rejoins();
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
    hote->ecrit(o({0x02, 14, 0xFE}));
    ASSERT_TRUE(attend([] { return Uentreeprotegee::Visible(); }));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Mot de passe exigé !")) {
            QCloseEvent fermeture;
            QApplication::sendEvent(w, &fermeture);
        }
    EXPECT_FALSE(Uentreeprotegee::Visible());
    EXPECT_TRUE(hote->ferme());
    EXPECT_TRUE(attend([] { return !Socket(1); }));
}

// A refused password: at the next try the box has the keyboard in its field, the wrong password
// selected so that typing replaces it, and Enter sends it. The first try is sent with the mouse.
TEST_F(Invite, ApresUnMotDePasseRefuseLeChampReprendLeClavier)
{
    const auto boite = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Mot de passe exigé !"))
                return w;
        return static_cast<QWidget *>(nullptr);
    };
    const char *essais[] = {"faux", "sesame"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(essais[k]);
        auto hote = rejoins();
        ASSERT_TRUE(hote);
        ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
        hote->ecrit(o({0x02, 14, 0xFE}));
        ASSERT_TRUE(attend([&] { return boite(); }));
        QWidget *b = boite();
        auto *champ = b->findChild<QLineEdit *>();
        ASSERT_TRUE(champ);
        QWidget *clavier = b->focusWidget();
        EXPECT_EQ(clavier, champ) << (clavier ? clavier->metaObject()->className() : "aucun");
        EXPECT_EQ(champ->selectedText(), k ? QString::fromLatin1(essais[0]) : QString());
        QTest::keyClicks(clavier, QString::fromLatin1(essais[k]));
        if (k == 0) {
            QPushButton *ok = nullptr;
            for (auto *p : b->findChildren<QPushButton *>())
                if (p->text() == QStringLiteral("O K"))
                    ok = p;
            ASSERT_TRUE(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            QTest::keyClick(clavier, Qt::Key_Return);
        }
        const auto d = hote->recoit(MsgDemandeEntree);
        ASSERT_TRUE(d);
        EXPECT_EQ(LitDemandeEntree(*d)->motDePasse, QString::fromLatin1(essais[k]));
        if (k == 0) {
            hote->ecrit(o({0x02, 15, 0xFE}));
            ASSERT_TRUE(attend([&] { return boites.contains(QStringLiteral("Mot de passe refusé !")); }));
            EXPECT_TRUE(hote->ferme());
            ASSERT_TRUE(attend([] { return !Socket(1); }));
            EXPECT_FALSE(boite());
        }
    }
}

// Asked for the table's password, the player joins again before sending it: the window stays up
// for the new join's answer, its OK greyed; a password typed meanwhile goes nowhere (the new
// connection has sent its join). Once the new join asks for it, the OK sends it.
TEST_F(Invite, LeMotDePasseAttendLaReponseDeLaNouvelleEntree)
{
    auto premiere = rejoins();
    ASSERT_TRUE(premiere);
    ASSERT_TRUE(premiere->recoit(MsgDemandeEntree));
    premiere->ecrit(o({0x02, 14, 0xFE}));
    ASSERT_TRUE(attend([] { return Uentreeprotegee::Visible(); }));
    QWidget *fenetre = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Mot de passe exigé !"))
            fenetre = w;
    ASSERT_TRUE(fenetre);
    auto *champ = fenetre->findChild<QLineEdit *>();
    QPushButton *ok = nullptr;
    for (auto *p : fenetre->findChildren<QPushButton *>())
        if (p->text() == QStringLiteral("O K"))
            ok = p;
    ASSERT_TRUE(champ && ok);
    auto seconde = rejoins();
    ASSERT_TRUE(seconde);
    const auto sans = seconde->recoit(MsgDemandeEntree);
    ASSERT_TRUE(sans);
    EXPECT_TRUE(LitDemandeEntree(*sans)->motDePasse.isEmpty());
    EXPECT_TRUE(premiere->ferme());
    EXPECT_TRUE(Uentreeprotegee::Visible());
    EXPECT_FALSE(ok->isEnabled());
    champ->setText(QStringLiteral("hâtif"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(champ, Qt::Key_Return);
    seconde->ecrit(o({0x02, 14, 0xFE}));
    ASSERT_TRUE(attend([&] { return ok->isEnabled(); }));
    champ->setText(QStringLiteral("sesame"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // The connection's lines come in order: a password sent while the join waited comes first.
    const auto avec = seconde->recoit(MsgDemandeEntree);
    ASSERT_TRUE(avec);
    EXPECT_EQ(LitDemandeEntree(*avec)->motDePasse, QStringLiteral("sesame"));
}

TEST_F(Invite, LeLobbyRejointUneTableOuUnServeurDeTournoi)
{
    rejoinsTable(QStringLiteral("Serveur"), QStringLiteral("127.0.0.1"), QString::number(serveur.serverPort()), 7);
    EXPECT_EQ(EtatReseau, TEtatReseau::Connexion);
    ASSERT_TRUE(attend([this] { return serveur.hasPendingConnections(); }));
    PairEssai table(serveur.nextPendingConnection());
    const auto d = table.recoit(MsgDemandeEntree);
    ASSERT_TRUE(d);
    const auto lue = LitDemandeEntree(*d);
    EXPECT_EQ(lue->genre, 1);
    EXPECT_EQ(lue->authentifie, QStringLiteral("1"));
    EXPECT_EQ(MaTable.NomServ, QStringLiteral("Serveur"));
    EXPECT_EQ(MaTable.ID, 7);

    RejointTournoiJava(QStringLiteral("127.0.0.1"), QString::number(serveur.serverPort()));
    EXPECT_TRUE(LanceInt && JeuInternet);
    ASSERT_TRUE(attend([this] { return serveur.hasPendingConnections(); }));
    PairEssai tournoi(serveur.nextPendingConnection());
    const auto e = tournoi.recoit(MsgEntreeTournoiServeur);
    ASSERT_TRUE(e);
    EXPECT_EQ(LitEntreeServeur(*e, MsgEntreeTournoiServeur)->nom, QStringLiteral("Moi"));
}

TEST_F(Invite, AccepteAssisPuisKicke)
{
    auto hote = rejoins();
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
    const QByteArray infos = InfosTable(tableAccueillante());
    hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, infos, {}, {}}));
    ASSERT_TRUE(attend([] { return EtatReseau == TEtatReseau::Admis || EtatReseau == TEtatReseau::VotreTable; }));
    EXPECT_EQ(MaTable.Mapos, 3);
    EXPECT_EQ(MaTable.NomServ, QStringLiteral("Serveur"));
    hote->ecrit(LigneKick());
    EXPECT_TRUE(attend([this] { return boites.contains(QStringLiteral("Vous avez été kické !")); }))
        << boites.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hote->ferme());
    EXPECT_EQ(EtatReseau, TEtatReseau::Repos);
}

// The join is accepted while the player types in the table chat: the your-table window that opens
// gives the keyboard back to the chat.
TEST_F(Invite, LaFenetreVotreTableRendLeFocusAuChat)
{
    auto hote = rejoins();
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
    Uchat::Montre();
    Uchat::Chat()->activateWindow();
    ASSERT_TRUE(attend([] { return Uchat::Actif(); }));
    Activations actives;
    hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(tableAccueillante()), {}, {}}));
    ASSERT_TRUE(attend([] { return Uvotretable::Visible(); }));
    EXPECT_TRUE(attend([&] { return actives.puis(QStringLiteral("Votre table"), QStringLiteral("Chat")) && Uchat::Actif(); }))
        << actives.titres.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Uvotretable::Visible());
}

// The host cuts the connection before it answers (a table under a storm of connections frees the
// slot of a newcomer that has not spoken yet): the player is told and the join is asked once more;
// cut again, the player is told and the join is given up. A join the player abandons himself is no
// cut.
TEST_F(Invite, UneEntreeCoupeeAvantLaReponseEstRedemandeeUneFois)
{
    for (const bool encore : {false, true}) {
        SCOPED_TRACE(encore ? "coupee deux fois" : "coupee une fois");
        serveur.close();
        TearDown();
        SetUp();
        boites.clear();
        auto premiere = rejoins(true);
        ASSERT_TRUE(premiere);
        ASSERT_TRUE(premiere->recoit(MsgDemandeEntree));
        premiere->socket().abort();
        ASSERT_TRUE(attend([this] { return serveur.hasPendingConnections(); }));
        PairEssai seconde(serveur.nextPendingConnection());
        const auto d = seconde.recoit(MsgDemandeEntree);
        ASSERT_TRUE(d);
        EXPECT_EQ(LitDemandeEntree(*d)->genre, 2);
        EXPECT_TRUE(attend([] { return Uinterface::Panneaux[1].contains(QStringLiteral("nouvel essai")); }))
            << Uinterface::Panneaux[1].toStdString();
        EXPECT_TRUE(boites.isEmpty());
        if (!encore) {
            seconde.ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 10, InfosTable(tableAccueillante()), {}, {}}));
            EXPECT_TRUE(attend([] { return Uvotretable::Visible(); }));
            EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
            continue;
        }
        seconde.socket().abort();
        EXPECT_TRUE(attend([this] { return !boites.isEmpty(); }));
        EXPECT_EQ(boites.join(QLatin1Char('|')).toStdString(),
                  "La table a coupé la connexion avant de répondre à votre demande, deux fois de suite.\n\rElle est "
                  "peut-être surchargée : réessayez dans un moment.");
        EXPECT_EQ(EtatReseau, TEtatReseau::Repos);
        EXPECT_TRUE(Uinterface::Panneaux[1].isEmpty());
        laisseTourner(300);
        EXPECT_FALSE(serveur.hasPendingConnections());
    }
    // The player joins from the connection window, then gives up there while the host has not
    // answered: by its "Annuler", or by closing the window (its title bar's close). The host sees
    // the connection go, and with it the request of his accept window.
    for (const bool annuler : {true, false}) {
        SCOPED_TRACE(annuler ? "Annuler" : "fenêtre fermée");
        serveur.close();
        TearDown();
        SetUp();
        boites.clear();
        Ulocal::Montre();
        QWidget *connexion = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Connexion"))
                connexion = w;
        ASSERT_TRUE(connexion);
        const auto bouton = [connexion](const QString &texte) -> QAbstractButton * {
            for (QAbstractButton *b : connexion->findChildren<QAbstractButton *>())
                if (b->text() == texte)
                    return b;
            return nullptr;
        };
        ASSERT_TRUE(bouton(QStringLiteral("Se &connecter à l'IP ou au poste de nom :")));
        bouton(QStringLiteral("Se &connecter à l'IP ou au poste de nom :"))->click();
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        ASSERT_EQ(champs.size(), 2);
        champs[0]->setText(QStringLiteral("127.0.0.1"));
        champs[1]->setText(QString::number(serveur.serverPort()));
        bouton(QStringLiteral("&O K"))->click();
        ASSERT_TRUE(attend([this] { return serveur.hasPendingConnections(); }));
        PairEssai hote(serveur.nextPendingConnection());
        ASSERT_TRUE(hote.recoit(MsgDemandeEntree));
        ASSERT_TRUE(attend([connexion] { return connexion->isEnabled(); }));
        if (annuler)
            bouton(QStringLiteral("&Annuler"))->click();
        else
            connexion->close();
        EXPECT_FALSE(connexion->isVisible());
        EXPECT_TRUE(hote.ferme());
        laisseTourner(300);
        EXPECT_FALSE(serveur.hasPendingConnections());
        EXPECT_TRUE(boites.isEmpty()) << boites.join(QLatin1Char('|')).toStdString();
    }
}

// The notice "Partie en cours" comes to a player just seated at a table whose deal runs, after
// the your-table window; never to a spectator, nor at a table waiting between deals.
TEST_F(Invite, LaNoticeDePartieEnCoursVientAuJoueurQuiArrive)
{
    int notices = 0;
    struct Cas {
        std::uint8_t etat;
        bool spectateur;
        int notices;
    } cas[] = {{EtatTable::Commencee, false, 1},
                {EtatTable::Pli(5), false, 1},
                {EtatTable::EnAttente, false, 0},
                {EtatTable::FinDeDonne, false, 0},
                {EtatTable::Commencee, true, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.etat) << (c.spectateur ? " spectateur" : " joueur"));
        serveur.close();
        TearDown();
        SetUp();
        // The program's windows are put back by the reset: the notice is counted.
        Uvotretable::MontrePartieEnCours = [&] { ++notices; };
        notices = 0;
        auto hote = rejoins(c.spectateur);
        ASSERT_TRUE(hote);
        ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
        table t = tableAccueillante();
        t.etat = c.etat;
        hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, std::uint8_t(c.spectateur ? 10 : 3),
                                                      InfosTable(t), {}, {}}));
        ASSERT_TRUE(attend([] { return Uvotretable::Visible(); }));
        // The notice waits for the messages pending as the window showed.
        QCoreApplication::processEvents();
        EXPECT_EQ(notices, c.notices);
    }
    Uvotretable::MontrePartieEnCours = {};
}

// The notice "Partie en cours" asks to wait for the deal's end: it goes once the player is seated
// for the next deal, and a tick on "Ne plus afficher ce message" is kept.
TEST_F(Invite, LaNoticeDePartieEnCoursPartQuandLaDonneSuivanteCommence)
{
    const auto notice = []() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Partie en cours"))
                return w;
        return nullptr;
    };
    for (const bool coche : {false, true}) {
        SCOPED_TRACE(coche ? "ne plus afficher coché" : "sans coche");
        serveur.close();
        TearDown();
        SetUp();
        auto hote = rejoins();
        ASSERT_TRUE(hote);
        ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
        table t = tableAccueillante();
        t.etat = EtatTable::Pli(5);
        hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(t), {}, {}}));
        ASSERT_TRUE(attend([&] { return notice() && notice()->isVisible(); }));
        if (coche)
            notice()->findChild<QCheckBox *>()->setChecked(true);
        // The deal under way ends at the host; the next one comes.
        THoteHonnete h;
        hote->ecrit(h.Donne(5, 1));
        ASSERT_TRUE(attend([] { return Uextensions::PartieEnCours; }));
        EXPECT_FALSE(Uvotretable::Visible());
        EXPECT_FALSE(notice()->isVisible());
        EXPECT_EQ(Uoptions::MessagePartieEnCours, !coche);
    }
}

// Seated at a table that forbids messengers, the player is asked whether the ones found during the
// game may be closed: "Non" leaves the table, "Oui" stays. The question comes once, however often
// the host says the player is seated.
TEST_F(Invite, UneTableSansMessageriesDemandeLAccordDeLInvite)
{
    // No check looks at the machine's programs.
    Uinternet::ProcessusRegarde = [](qint64) { return false; };
    for (const bool oui : {false, true}) {
        SCOPED_TRACE(oui);
        ReponseModale notice(QStringLiteral("Messageries Interdites"), oui ? QStringLiteral("Oui") : QStringLiteral("Non"));
        auto hote = rejoins();
        ASSERT_TRUE(hote);
        ASSERT_TRUE(hote->recoit(MsgDemandeEntree));
        table t = tableAccueillante();
        t.accepteMessageries = false;
        // A host that says it twenty times.
        const QByteArray accepte = LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(t), {}, {}});
        for (int k = 0; k < 20; ++k)
            hote->ecrit(accepte);
        ASSERT_TRUE(attend([&] { return notice.vues == 1; }));
        if (!oui) {
            EXPECT_TRUE(hote->ferme());
            EXPECT_FALSE(Uvotretable::Visible());
            EXPECT_EQ(EtatReseau, TEtatReseau::Repos);
            EXPECT_FALSE(Uinternet::FermetureMessageriesAcceptee());
            continue;
        }
        EXPECT_TRUE(Uinternet::FermetureMessageriesAcceptee());
        // Once agreed, the answer said again asks nothing more.
        hote->ecrit(accepte + LignePing(TPing{3, 7}));
        ASSERT_TRUE(hote->recoit(MsgPong));
        laisseTourner(100);
        EXPECT_EQ(notice.vues, 1);
        EXPECT_TRUE(Uvotretable::Visible());
        EXPECT_EQ(hote->socket().state(), QAbstractSocket::ConnectedState);
    }
}

} // namespace
