// The messenger check of a table joined from the lobby, against stand-in messengers the test runs
// (the check looks at no other process): the join's notice is the player's consent to have them
// closed; a messenger found during the deal is then closed and the game goes on, and the game ends
// only when one survives the tries.

#include "MessagerieEssai.h"
#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));

// The parent of a process, 0 when it cannot be read.
qint64 parentDe(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> champs = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return champs.size() > 1 ? champs[1].toLongLong() : 0;
}

// A messenger that comes back as soon as it is closed: a shell starts it again each time it ends,
// until the shell itself is asked to stop.
class MessagerieTenace {
public:
    explicit MessagerieTenace(const QString &nom) : m_nom(nom)
    {
        const QString chemin = m_dir.filePath(nom);
        if (!QFile::copy(QStringLiteral("/bin/sleep"), chemin))
            return;
        m_p.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("trap 'kill $c 2>/dev/null; exit 0' TERM; while :; do \"$0\" 120 & c=$!; wait $c; done"),
                   chemin});
        m_p.waitForStarted(5000);
    }
    ~MessagerieTenace()
    {
        m_p.terminate();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    // One of the messengers the shell started.
    bool lanceePar(qint64 pid) const { return m_p.processId() > 0 && parentDe(pid) == m_p.processId(); }
    // A messenger of the shell runs: a child the shell has forked but not yet turned into the
    // messenger still bears the shell's name, and no scan would see it.
    bool tourne() const
    {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return std::any_of(pids.begin(), pids.end(), [this](const QString &p) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(p));
            return lanceePar(p.toLongLong()) && comm.open(QIODevice::ReadOnly)
                   && QString::fromLocal8Bit(comm.readAll()).trimmed() == m_nom;
        });
    }

private:
    QString m_nom;
    QTemporaryDir m_dir;
    QProcess m_p;
};

class MessageriesSalon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(": ") + b.texte;
            return Uboites::Bouton::Non;
        });
        Uinternet::ProcessusRegarde = [this](qint64 pid) {
            return std::find(regardes.begin(), regardes.end(), pid) != regardes.end() || (tenace && tenace(pid));
        };
        Uinternet::RetourMenu = [this] { ++retoursMenu; };
        Uoptions::MontreBienvenue = false;
        Uoptions::MontreAvertissementMessageriesInterdites = true;
        Uextensions::MonPseudo = QStringLiteral("Invite");
        ASSERT_TRUE(hote.listen(QHostAddress::LocalHost, 0));
        // A listed table that forbids messengers.
        Uinternet::gere("127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF
                        + "sans messageries" + FF + "n" + FF + "c" + FF + "1" + FF
                        + QByteArray::number(hote.serverPort()) + FF + "n\n");
        Uinternet::VientDeSeConnecter = true;
        Uinternet::Internet()->show();
    }
    void TearDown() override
    {
        attendQue([] { return !Uinternet::ScanMessageriesEnCours(); });
        Uboites::setRepondeur({});
        ResetCouches();
    }
    // "Rejoindre" at the listed table, the messenger notice answered; true when the program
    // went on to connect to the table.
    bool rejoint(bool oui)
    {
        Uinternet::AvertissementMessageriesInterdites = [oui] { return oui; };
        Uinternet::TInternet *l = Uinternet::Internet();
        l->tables->setCurrentRow(1);
        l->Brejoindre->click();
        return attendQue([this] { return hote.hasPendingConnections(); }, oui ? 10000 : 300);
    }
    // The deal under way at that table.
    static void donneEnCours()
    {
        Ureseau::JeuInternet = true;
        Ureseau::MaTable.accepteMessageries = false;
        Uextensions::PartieEnCours = true;
    }
    QTcpServer hote;
    std::vector<qint64> regardes;
    std::function<bool(qint64)> tenace;
    QStringList boites;
    int retoursMenu = 0;
};

} // namespace

TEST_F(MessageriesSalon, UneMessagerieOuverteEnCoursDeDonneEstFermeeEtLaPartieContinue)
{
    // "Non" to the notice: no join, and nothing agreed.
    EXPECT_FALSE(rejoint(false));
    EXPECT_FALSE(Uinternet::FermetureMessageriesAcceptee());
    ASSERT_TRUE(rejoint(true));
    EXPECT_TRUE(Uinternet::FermetureMessageriesAcceptee());

    donneEnCours();
    FausseMessagerie m(QStringLiteral("pidgin"));
    regardes.push_back(m.pid());
    ASSERT_TRUE(m.tourne());
    // A step of the deal starts the scan, which closes the messenger.
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    ASSERT_TRUE(attendQue([] { return !Uinternet::ScanMessageriesEnCours(); }));
    EXPECT_FALSE(m.tourne());
    // The next step goes on with the game.
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    EXPECT_TRUE(Uextensions::PartieEnCours);
    EXPECT_EQ(retoursMenu, 0);
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'\n').toStdString();
}

TEST_F(MessageriesSalon, UneMessagerieQuiRevientFiniLaPartie)
{
    // The notice turned off after an earlier "Oui" is a standing agreement.
    Uoptions::MontreAvertissementMessageriesInterdites = false;
    ASSERT_TRUE(rejoint(false));
    EXPECT_TRUE(Uinternet::FermetureMessageriesAcceptee());

    donneEnCours();
    MessagerieTenace m(QStringLiteral("gajim"));
    ASSERT_TRUE(attendQue([&m] { return m.tourne(); }));
    tenace = [&m](qint64 pid) { return m.lanceePar(pid); };
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    ASSERT_TRUE(attendQue([] { return !Uinternet::ScanMessageriesEnCours(); }));
    EXPECT_TRUE(Uinternet::quittePartieSiMessagerie());
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_EQ(retoursMenu, 1);
    EXPECT_EQ(boites, QStringList{QStringLiteral("Fin partie: Il est interdit d'utiliser des messageries instantanées "
                                                 "sur cette table.")});
    EXPECT_FALSE(Uinternet::FermetureMessageriesAcceptee());
}
