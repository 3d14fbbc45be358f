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
#include <csignal>
#include <vector>

namespace {

const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));

// A messenger that comes back whenever it is closed: asked to end, it starts its next copy before
// it goes, so that a copy runs at every moment whatever the machine's load (a watchdog that starts
// it again after it has gone would race the scan's next look). It stops for good once told to.
class MessagerieTenace {
public:
    explicit MessagerieTenace(const QString &nom) : m_nom(nom), m_chemin(m_dir.filePath(nom))
    {
        QFile script(m_chemin);
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\n"
                     "trap '[ -e \"$0.fin\" ] || \"$0\" & exit 0' TERM\n"
                     "while :; do sleep 1 & wait $!; done\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess::startDetached(m_chemin, {});
    }
    ~MessagerieTenace()
    {
        QFile(m_chemin + QStringLiteral(".fin")).open(QIODevice::WriteOnly);
        attendQue([this] {
            const std::vector<qint64> l = copies();
            for (qint64 pid : l)
                ::kill(pid_t(pid), SIGKILL);
            return l.empty();
        });
    }
    // One of its copies: the script's path is in its command line.
    bool lanceePar(qint64 pid) const
    {
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains(QFile::encodeName(m_chemin));
    }
    // A copy runs under the messenger's name.
    bool tourne() const
    {
        for (qint64 pid : copies()) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll()).trimmed() == m_nom)
                return true;
        }
        return false;
    }

private:
    // Its running copies (an ended one has no command line left).
    std::vector<qint64> copies() const
    {
        std::vector<qint64> l;
        for (const QString &p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (const qint64 pid = p.toLongLong(); pid > 0 && lanceePar(pid))
                l.push_back(pid);
        return l;
    }

    QString m_nom;
    QTemporaryDir m_dir;
    QString m_chemin;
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
