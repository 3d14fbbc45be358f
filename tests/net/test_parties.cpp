// Whole deals at a local-network table: program instances on loopback, each with its own data
// folder (and so its own installation id), the person's seat playing itself with zero pauses.
// Every program records each deal it saw played out; the host's, each guest's and a spectator's
// records of a deal are the same line, and the referee passes it.

#include "Arbitre.h"
#include "InstanceEssai.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A loopback port free at the time of asking.
quint16 portLibre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

using Instance = InstanceEssai;

// The host listens once its port answers (the probe's connection is closed at once).
bool attendEcoute(quint16 port)
{
    for (int k = 0; k < 300; ++k) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(200)) {
            s.abort();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

QStringList hote(quint16 port, int joueurs, int invites, int spectateurs, int donnes)
{
    return {QStringLiteral("--heberge"), QString::number(port), QStringLiteral("--joueurs"), QString::number(joueurs),
            QStringLiteral("--invites"), QString::number(invites), QStringLiteral("--spectateurs"),
            QString::number(spectateurs), QStringLiteral("--donnes"), QString::number(donnes),
            QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("7")};
}

QStringList invite(quint16 port, int donnes, const QStringList &plus = {})
{
    return QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--donnes"),
                       QString::number(donnes), QStringLiteral("--auto"), QStringLiteral("--graine"),
                       QStringLiteral("11")}
           + plus;
}

int lignes(const QByteArray &b)
{
    return int(b.count('\n'));
}

// Where two records of the deals part: the first word that differs, deal by deal.
std::string difference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    std::string d;
    for (qsizetype k = 0; k < std::max(la.size(), lb.size()); ++k) {
        const QList<QByteArray> ma = k < la.size() ? la[k].split(' ') : QList<QByteArray>();
        const QList<QByteArray> mb = k < lb.size() ? lb[k].split(' ') : QList<QByteArray>();
        for (qsizetype i = 0; i < std::max(ma.size(), mb.size()); ++i) {
            const QByteArray x = i < ma.size() ? ma[i] : "(rien)", y = i < mb.size() ? mb[i] : "(rien)";
            if (x != y) {
                d += "donne " + std::to_string(k + 1) + " : " + x.toStdString() + " / " + y.toStdString() + "\n";
                break;
            }
        }
    }
    return d;
}

using Programmes = std::vector<std::pair<std::string, const Instance *>>;

// Each program's record of the deals, judged by the referee deal by deal, and the same lines on
// every program (the host first).
void verifieRecits(const Programmes &programmes, int donnes)
{
    ASSERT_FALSE(programmes.empty());
    const QByteArray recits = programmes.front().second->lit("recits");
    EXPECT_EQ(lignes(recits), donnes);
    for (const auto &[nom, p] : programmes) {
        const QByteArray siens = p->lit("recits");
        const QList<QByteArray> l = siens.trimmed().split('\n');
        for (qsizetype k = 0; k < l.size(); ++k) {
            const auto fautes = arbitre::Arbitre(arbitre::Lit(l[k].toStdString(), "n° " + std::to_string(k + 1) + " chez " + nom));
            EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        }
        EXPECT_TRUE(siens == recits) << nom << " :\n" << difference(recits, siens);
    }
}

// The windows a report names on its line "QUAND fenetres …"; none when there is no such line.
QList<QByteArray> fenetres(const QByteArray &rapport, const QByteArray &quand)
{
    for (const QByteArray &l : rapport.split('\n'))
        if (l.startsWith(quand + " fenetres"))
            return l.mid(quand.size() + 10).split(' ');
    return {};
}

TEST(Parties, QuatreJoueursDontUnInviteJouentTroisDonnesAuxMemesScores)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 4, 1, 0, 3));
    ASSERT_TRUE(attendEcoute(port));
    Instance g(racine, QStringLiteral("Invite"), invite(port, 3));
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(h.termine());
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 3) << scores.constData();
    EXPECT_EQ(g.lit("scores"), scores);
    verifieRecits({{"l'hôte", &h}, {"l'invité", &g}}, 3);
    // The host sees every hand (its computers play them), the guest only its own; a deal passed
    // by every seat is dealt again, so there may be more deals than score lines.
    for (const auto &[rapport, attendue] : {std::pair{h.lit("rapport"), QByteArray("mains 4 place 1")},
                                             std::pair{g.lit("rapport"), QByteArray("mains 1 place 3")}}) {
        const QList<QByteArray> l = rapport.trimmed().split('\n');
        EXPECT_GE(l.size(), 3);
        for (const QByteArray &ligne : l)
            EXPECT_EQ(ligne, attendue);
    }
}

TEST(Parties, CinqJoueursAvecUnSpectateurQuiVoitToutesLesMains)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 5, 2, 1, 1));
    ASSERT_TRUE(attendEcoute(port));
    std::unique_ptr<Instance> un, deux, vue;
    un = std::make_unique<Instance>(racine, QStringLiteral("Un"), invite(port, 1));
    QThread::msleep(1500);
    deux = std::make_unique<Instance>(racine, QStringLiteral("Deux"), invite(port, 1));
    vue = std::make_unique<Instance>(racine, QStringLiteral("Vue"), invite(port, 1, {QStringLiteral("--spectateur")}));
    ASSERT_TRUE(un->termine());
    ASSERT_TRUE(deux->termine());
    ASSERT_TRUE(vue->termine());
    ASSERT_TRUE(h.termine());
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 1) << scores.constData();
    EXPECT_EQ(un->lit("scores"), scores);
    EXPECT_EQ(deux->lit("scores"), scores);
    EXPECT_EQ(vue->lit("scores"), scores);
    verifieRecits({{"l'hôte", &h}, {"Un", un.get()}, {"Deux", deux.get()}, {"le spectateur", vue.get()}}, 1);
    EXPECT_EQ(h.lit("rapport"), "mains 5 place 1\n");
    // The first guest sits across from the host (seat 4 of five).
    EXPECT_EQ(un->lit("rapport"), "mains 1 place 4\n");
    EXPECT_EQ(deux->lit("rapport"), "mains 1 place 2\n");
    EXPECT_EQ(vue->lit("rapport"), "mains 5 place 1\n");
}

TEST(Parties, TroisJoueursDontDeuxInvitesJouentDeuxDonnesSelonLesRegles)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 3, 2, 0, 2));
    ASSERT_TRUE(attendEcoute(port));
    Instance un(racine, QStringLiteral("Un"), invite(port, 2));
    Instance deux(racine, QStringLiteral("Deux"), invite(port, 2));
    ASSERT_TRUE(un.termine());
    ASSERT_TRUE(deux.termine());
    ASSERT_TRUE(h.termine());
    EXPECT_EQ(un.lit("scores"), h.lit("scores"));
    EXPECT_EQ(deux.lit("scores"), h.lit("scores"));
    verifieRecits({{"l'hôte", &h}, {"Un", &un}, {"Deux", &deux}}, 2);
}

TEST(Parties, UnInviteQuiSeDeconnecteEstRemplaceParLOrdinateur)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 4, 1, 0, 1));
    ASSERT_TRUE(attendEcoute(port));
    Instance g(racine, QStringLiteral("Invite"), invite(port, 1, {QStringLiteral("--quitte"), QStringLiteral("6")}));
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(h.termine());
    // The host played the deal to its end, the computer in the guest's seat.
    EXPECT_EQ(lignes(h.lit("scores")), 1);
    EXPECT_TRUE(g.lit("scores").isEmpty());
    verifieRecits({{"l'hôte", &h}}, 1);
    // The host saw the guest leave and handed its seat to the computer (a departure fed to itself).
    const QByteArray j = h.journal();
    EXPECT_TRUE(j.contains("Invite%20quitte%20la%20table"));
    EXPECT_TRUE(j.contains("Lance DataReseau, i=16 "));
}

// The host closes its main window in the middle of the first deal: it ends at once, its table
// chat window with it; the guest is told, goes back to its start menu with no window of the
// table left, and ends when its own window is closed.
TEST(Parties, LHoteQuiFermeSaFenetreEnPleineDonneSArreteEtLInviteRevientAuMenu)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 4, 1, 0, 0) << QStringLiteral("--ferme") << QStringLiteral("2"));
    ASSERT_TRUE(attendEcoute(port));
    Instance g(racine, QStringLiteral("Invite"), invite(port, 0, {QStringLiteral("--ferme-au-menu")}));

    QDeadlineTimer fin(180000);
    while (!h.lit("rapport").contains("ferme fenetres") && h.enMarche() && !fin.hasExpired())
        QThread::msleep(50);
    const QByteArray avant = h.lit("rapport");
    ASSERT_TRUE(avant.contains("ferme fenetres")) << avant.constData();
    EXPECT_TRUE(fenetres(avant, "ferme").contains("Chat")) << avant.constData();
    ASSERT_TRUE(h.termine(10000)) << "the host's process did not end\n" << h.journal().right(2000).constData();

    ASSERT_TRUE(g.termine(60000)) << g.lit("rapport").constData() << g.journal().right(2000).constData();
    const QByteArray r = g.lit("rapport");
    EXPECT_EQ(fenetres(r, "menu").join(' '), "Umain::Tmain") << r.constData();
    EXPECT_TRUE(r.contains("boite Erreur table | La connexion avec le serveur (Hote) a été coupée.\n")) << r.constData();
}

// A guest closes its main window in the middle of the deal: its program ends, and its leaving
// reaches the host, which hands the seat to the computer and plays the deal to its end.
TEST(Parties, LInviteQuiFermeSaFenetreEnPleineDonneQuitteLaTable)
{
    QTemporaryDir racine;
    const quint16 port = portLibre();
    ASSERT_NE(port, 0);
    Instance h(racine, QStringLiteral("Hote"), hote(port, 4, 1, 0, 1));
    ASSERT_TRUE(attendEcoute(port));
    Instance g(racine, QStringLiteral("Invite"), invite(port, 0, {QStringLiteral("--ferme"), QStringLiteral("3")}));
    ASSERT_TRUE(g.termine()) << g.journal().right(2000).constData();
    EXPECT_FALSE(fenetres(g.lit("rapport"), "ferme").isEmpty()) << g.lit("rapport").constData();
    ASSERT_TRUE(h.termine()) << h.journal().right(2000).constData();
    EXPECT_EQ(lignes(h.lit("scores")), 1);
    EXPECT_TRUE(h.journal().contains("Invite%20quitte%20la%20table"));
}

} // namespace
