// The lobby chat between program instances: separate offscreen processes on one IRC server
// (Debian's ngircd on loopback), driven from their command line; each keeps a report of its users
// list, its chat lines and its message boxes.

#include "InstanceEssai.h"
#include "ServeurIRCEssai.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An instance that keeps the lobby's report ("salon").
class Programme : public InstanceEssai {
public:
    Programme(const QTemporaryDir &racine, const QString &nom, QStringList arguments)
        : InstanceEssai(racine, nom,
                        arguments << QStringLiteral("--chat-rapport") << racine.filePath(nom) + QStringLiteral("/salon.txt"))
    {
    }
    QByteArray salon() const { return lit("salon"); }
};

bool attend(const std::function<bool()> &condition, int ms = AttenteMax)
{
    return attendQue(condition, ms);
}

class ChatEntreProgrammes : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (binaireNgircd().isEmpty())
            GTEST_SKIP() << "ngircd est absent : installez le paquet Debian ngircd (scripts/install-deps.sh)";
        ASSERT_TRUE(serveur.demarre());
    }
    QStringList salon(const QStringList &plus = {}) const
    {
        return QStringList{QStringLiteral("--chat"), QString::fromLatin1(serveur.adresse())} + plus;
    }
    ServeurIRCEssai serveur;
    QTemporaryDir racine;
};

TEST_F(ChatEntreProgrammes, TroisInstancesSeVoientSeParlentBeepentIgnorentEtCensurent)
{
    // Alice counts Bob as a friend, writes in "Bleu foncé" and beeps Bob; Bob ignores Carl and his
    // own chat is censored; Carl says hello.
    Programme alice(racine, QStringLiteral("Alice"),
                    salon({QStringLiteral("--chat-ami"), QStringLiteral("Bob"), QStringLiteral("--chat-couleur"),
                           QStringLiteral("1"), QStringLiteral("--chat-attend"), QStringLiteral("3"),
                           QStringLiteral("--chat-dit"), QStringLiteral("Bonjour Bob"), QStringLiteral("--chat-beep"),
                           QStringLiteral("Bob")}));
    Programme bob(racine, QStringLiteral("Bob"),
                  salon({QStringLiteral("--chat-ignore"), QStringLiteral("Carl"), QStringLiteral("--chat-censure"),
                         QStringLiteral("zut"), QStringLiteral("--chat-attend"), QStringLiteral("3"),
                         QStringLiteral("--chat-dit"), QStringLiteral("oh zut alors")}));
    Programme carl(racine, QStringLiteral("Carl"),
                   salon({QStringLiteral("--chat-attend"), QStringLiteral("3"), QStringLiteral("--chat-dit"),
                          QStringLiteral("coucou")}));

    // Each sees the others: itself marked, friends and ignored players marked.
    ASSERT_TRUE(attend([&] {
        const QByteArray a = alice.salon();
        return a.contains("rang 6 Bob\n") && a.contains("rang 5 Alice\n") && a.contains("rang 3 Carl\n");
    })) << alice.salon().constData();
    ASSERT_TRUE(attend([&] { return bob.salon().contains("rang 4 Carl\n") && bob.salon().contains("rang 5 Bob\n"); }))
        << bob.salon().constData();

    // Alice's message reaches Bob in her colour; her beep opens Bob's box.
    ASSERT_TRUE(attend([&] { return bob.salon().contains("ligne #000080 Alice : Bonjour Bob\n"); }))
        << bob.salon().constData();
    ASSERT_TRUE(attend([&] { return bob.salon().contains("boite Beep | Alice> beep beep !\n"); }))
        << bob.salon().constData();
    // Bob's word never leaves his program.
    ASSERT_TRUE(attend([&] { return alice.salon().contains("Bob : @!#$\n"); })) << alice.salon().constData();
    // Carl is read by Alice, hidden from Bob.
    ASSERT_TRUE(attend([&] { return alice.salon().contains("Carl : coucou\n"); })) << alice.salon().constData();
    laisseTourner(1000);
    EXPECT_FALSE(bob.salon().contains("coucou")) << bob.salon().constData();
    EXPECT_FALSE(alice.salon().contains("zut"));
    EXPECT_TRUE(carl.salon().contains("Bob : @!#$\n")) << carl.salon().constData();
}

TEST_F(ChatEntreProgrammes, InvitationDUnHoteEtRejoindreLaTable)
{
    // The host of a four-player table invites "Invite" from the chat; the guest's "Rejoindre"
    // seats it, and one deal is played to its end. The guest, its deal over, ends while still
    // seated: its host, which waits for its ready signal to close the table, does not get to run
    // meanwhile.
    Programme hote(racine, QStringLiteral("Hote"),
                   salon({QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"),
                          QStringLiteral("4"), QStringLiteral("--invites"), QStringLiteral("1"), QStringLiteral("--donnes"),
                          QStringLiteral("1"), QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("7"),
                          QStringLiteral("--scores"), QStringLiteral("%1/Hote/scores.txt").arg(racine.path()),
                          QStringLiteral("--chat-invite"), QStringLiteral("Invite"), QStringLiteral("--chat-ip"),
                          QStringLiteral("127.0.0.1")}));
    Programme invite(racine, QStringLiteral("Invite"),
                     salon({QStringLiteral("--donnes"), QStringLiteral("1"), QStringLiteral("--auto"),
                            QStringLiteral("--graine"), QStringLiteral("11"), QStringLiteral("--scores"),
                            QStringLiteral("%1/Invite/scores.txt").arg(racine.path()), QStringLiteral("--rapport"),
                            QStringLiteral("%1/Invite/rapport.txt").arg(racine.path())}));
    ASSERT_TRUE(attend([&] { return invite.salon().contains("Hote vous invite à sa table"); }))
        << invite.salon().constData();
    ASSERT_TRUE(attend([&] { return hote.journal().contains("Tfinpartie.BcontinueClick") || !hote.enMarche(); }));
    hote.fige();
    const auto fin = invite.termine(AttenteMax);
    hote.relance();
    ASSERT_TRUE(fin) << invite.salon().constData();
    ASSERT_TRUE(hote.termine()) << hote.salon().constData();
    const QByteArray scores = hote.lit("scores");
    EXPECT_EQ(scores.count('\n'), 1) << scores.constData();
    EXPECT_EQ(invite.lit("scores"), scores);
    EXPECT_TRUE(invite.lit("rapport").startsWith("mains 1 place ")) << invite.lit("rapport").constData();
    // The host heard the answer.
    EXPECT_TRUE(hote.salon().contains("Invite : Je rejoins ta table")) << hote.salon().constData();
}

} // namespace
