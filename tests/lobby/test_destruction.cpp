// The long-lived network objects of the program destroyed while connected and busy: the lobby
// chat, a hosted table with its guests, a guest of a table, a live-server client and web
// requests in flight. Each is torn down by the program's own reset while its peer still talks,
// with a half-received line in its buffers, output still to send and its timers running; the
// peer then goes on writing and hangs up. Nothing of the destroyed object may run after it is
// gone (the sanitizer build and valgrind see any access to it).

#include "Attente.h"
#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "base/UwebClient.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetWeb.h"
#include "net/UConnexionJoueur.h"
#include "net/Ulive.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QByteArray FinLigne(1, char(0xFE));

// The other end of a connection, played by the test: what it received, and a way to keep talking.
class Bout {
public:
    explicit Bout(QTcpSocket *s) : m_s(s)
    {
        QObject::connect(m_s.get(), &QTcpSocket::readyRead, m_s.get(), [this] { recu += m_s->readAll(); });
        if (m_s->isOpen())
            recu += m_s->readAll();
    }
    static std::unique_ptr<Bout> vers(quint16 port)
    {
        auto b = std::make_unique<Bout>(new QTcpSocket);
        b->m_s->connectToHost(QHostAddress::LocalHost, port);
        return b->m_s->waitForConnected(AttenteMax) ? std::move(b) : nullptr;
    }
    static std::unique_ptr<Bout> accepte(QTcpServer &serveur)
    {
        if (!attendQue([&] { return serveur.hasPendingConnections(); }))
            return nullptr;
        return std::make_unique<Bout>(serveur.nextPendingConnection());
    }
    void ecrit(const QByteArray &octets)
    {
        m_s->write(octets);
        m_s->flush();
    }
    bool recoit(const QByteArray &morceau) { return attendQue([&] { return recu.contains(morceau); }); }
    // Goes on talking to the program after its side is gone, then waits for the hang-up.
    bool insiste(const QByteArray &octets)
    {
        ecrit(octets);
        return attendQue([this] { return m_s->state() == QAbstractSocket::UnconnectedState; });
    }
    QByteArray recu;

private:
    std::unique_ptr<QTcpSocket> m_s;
};

class Destruction : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uextensions::MonPseudo = QStringLiteral("Moi");
        ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
        port = QString::number(serveur.serverPort());
    }
    void TearDown() override
    {
        ResetCouches();
        Uboites::setRepondeur({});
    }
    QTcpServer serveur;
    QString port;
};

// The lobby chat registered on its server, a line half received and an answer still going out:
// the lobby's reset closes the socket, whose own close must find no handler of the freed chat.
TEST_F(Destruction, LeChatConnecteEtOccupe)
{
    const QByteArray ancien = qgetenv("VELMORIN_IRC");
    qputenv("VELMORIN_IRC", "127.0.0.1:" + port.toLatin1());
    Uinternet::ConnectButtonClick();
    auto irc = Bout::accepte(serveur);
    ASSERT_TRUE(irc);
    ASSERT_TRUE(irc->recoit("USER "));
    irc->ecrit("PING :essai\r\n:irc.essai 001 Moi :Bienvenue sur le serv");
    ASSERT_TRUE(irc->recoit("PONG"));
    EXPECT_TRUE(Uinternet::ChatConnecte());
    // The buffer the handlers would touch lives in Qt's code, out of the sanitizers' sight; what
    // they would also do is tell the lobby, which the test listens to in its place.
    QStringList apres;
    Uinternet::ChatFenetre.Etat = [&](int e) { apres << QStringLiteral("état %1").arg(e); };
    Uinternet::ChatFenetre.TellState = [&](int, const QString &, const QString &t) { apres << t; };

    ResetCouches();
    qputenv("VELMORIN_IRC", ancien);
    EXPECT_FALSE(Uinternet::ChatConnecte());
    EXPECT_TRUE(apres.isEmpty()) << "a handler of the destroyed chat ran: " << apres.join(u'|').toStdString();
    EXPECT_TRUE(irc->insiste("eur\r\n:irc.essai PRIVMSG Moi :encore\r\n"));
    laisseTourner(200);
}

// A hosted table: a seated guest, a newcomer waiting in an accept window, half a line from each
// and the admission timer running. The reset drops the table with all of them.
TEST_F(Destruction, LaTableHebergeeEtSesInvites)
{
    serveur.close();
    Uia::nombre = 4;
    Ureseau::MonPort = QStringLiteral("0");
    Ulocal::Heberge();
    const quint16 ecoute = Ureseau::PortEcoute();
    ASSERT_NE(ecoute, 0);
    auto demande = [](const QString &nom) {
        Ureseau::TDemandeEntree d;
        d.genre = 1;
        d.pseudo = nom;
        d.id = QStringLiteral("ID-") + nom;
        d.version = QStringLiteral("1.0.0.0");
        d.ip = QStringLiteral("127.0.0.1");
        d.authentifie = QStringLiteral("1");
        return Ureseau::LigneDemandeEntree(d);
    };
    auto assis = Bout::vers(ecoute);
    ASSERT_TRUE(assis);
    assis->ecrit(demande(QStringLiteral("Assis")));
    ASSERT_TRUE(assis->recoit(QByteArray(1, char(Ureseau::MsgReponseEntree))));
    // The next one waits for the host's choice.
    Ureseau::MaTable.ModeEntree = 2;
    auto attend = Bout::vers(ecoute);
    ASSERT_TRUE(attend);
    attend->ecrit(demande(QStringLiteral("Attend")));
    ASSERT_TRUE(attendQue([] { return UConnexionJoueur::NbVisibles() == 1; }));
    auto muet = Bout::vers(ecoute);   // accepted, never admitted: its admission timer runs
    ASSERT_TRUE(muet);
    assis->ecrit(QByteArray(1, char(Ureseau::MsgChat)) + "moiti");
    attend->ecrit(QByteArray(1, char(Ureseau::MsgChat)) + "moiti");

    ResetCouches();
    EXPECT_EQ(Ureseau::PortEcoute(), 0);
    EXPECT_EQ(UConnexionJoueur::NbVisibles(), 0);
    for (Bout *b : {assis.get(), attend.get(), muet.get()})
        EXPECT_TRUE(b->insiste("e" + FinLigne));
    laisseTourner(200);
}

// This program is the guest: connected, its join request sent, its connection timer armed and
// half of the host's answer received.
TEST_F(Destruction, LInviteDUneTable)
{
    Ureseau::rejoinsTable(QStringLiteral("Hote"), QStringLiteral("127.0.0.1"), port, 1);
    auto hote = Bout::accepte(serveur);
    ASSERT_TRUE(hote);
    ASSERT_TRUE(hote->recoit(FinLigne));
    hote->ecrit(QByteArray(1, char(Ureseau::MsgReponseEntree)) + "\x01");

    ResetCouches();
    EXPECT_EQ(Ureseau::Socket(1), nullptr);
    EXPECT_TRUE(hote->insiste("suite" + FinLigne));
    laisseTourner(200);
}

// A client of a live server, mid-exchange.
TEST_F(Destruction, LeClientDUnServeurLive)
{
    Ulive::RejointLive(QStringLiteral("127.0.0.1"), port);
    auto live = Bout::accepte(serveur);
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->recoit(FinLigne));
    live->ecrit(QByteArray(1, char(Ureseau::MsgInfosTable)) + "\x01\x04" "Commen");

    ResetCouches();
    EXPECT_TRUE(live->insiste("taire" + FinLigne));
    laisseTourner(200);
}

// Web requests whose answers are still coming in pieces: a client of the program destroyed on its
// own, and the lobby's table list dropped by the reset. No suite runs afterwards.
TEST_F(Destruction, DesRequetesWebEnCours)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // The answers last longer than the steps below may take on a loaded machine (each within the
    // tests' bound), so that both are still coming in at the reset.
    const int pause = 400, pieces = 2 * AttenteMax / pause;
    ASSERT_TRUE(s.repond("GET * 200 morceaux=" + QByteArray::number(pieces) + " pause=" + QByteArray::number(pause)
                         + " corps=" + QByteArray(4 * pieces, 'x')));
    int suites = 0, morceaux = 0;
    auto c = std::make_unique<Uweb::Client>(QStringLiteral("essai"));
    Uweb::Options o;
    o.delai = 4 * AttenteMax;
    o.progression = [&](const QByteArray &, qint64, qint64) { ++morceaux; };
    c->get("https://www.velmorin.fr/lent.php", [&](const Uweb::Reponse &) { ++suites; }, o);
    Ureseau::DejaAuthentifie = true;
    Uinternet::BrafraichirClick(false);
    ASSERT_TRUE(Uinternet::ListeEnCours());
    ASSERT_TRUE(attendQue([&] { return morceaux > 0; }));
    ASSERT_TRUE(s.attend(2));
    ASSERT_TRUE(c->occupe()) << "the answer was over before the reset, after " << morceaux << " pieces";

    c.reset();
    ResetCouches();
    EXPECT_FALSE(Uinternet::ListeEnCours());
    laisseTourner(2000);   // the rest of both answers arrives at a closed door
    EXPECT_EQ(suites, 0);
}

} // namespace
