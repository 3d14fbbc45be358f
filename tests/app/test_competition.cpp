// Players of the competition space play without the lobby chat: creating a table, or sitting down
// at one, with the lobby left open closes the chat (a real IRC server, Debian's ngircd, and the
// stand-in web server); in the ordinary space the chat stays.

#include "ServeurIRCEssai.h"
#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "lobby/Ucreertable.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/Uvotretable.h"

#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Separators of the table line given to Uinternet::gere. They stand apart from the literals
// because a hex escape takes in every hex digit after it: "\xFFc" would be read as one oversized
// escape.
const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));

// Each test takes the ordinary space first, then the competition one: ouvre resets the program and
// shows the lobby, the test waits for dansLeChat, takes a table, then calls verifieChat. Without
// that wait, a chat not yet joined could not be told from one that was closed.
class ChatCompetition : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (binaireNgircd().isEmpty())
            GTEST_SKIP() << "ngircd est absent : installez le paquet Debian ngircd (scripts/install-deps.sh)";
        ASSERT_TRUE(irc.demarre()) << irc.p.readAll().constData();
        ancien = qgetenv("VELMORIN_IRC");
        qputenv("VELMORIN_IRC", irc.adresse());
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped the test; nothing was changed then, so nothing is
        // put back.
        if (binaireNgircd().isEmpty())
            return;
        qputenv("VELMORIN_IRC", ancien);
        Uboites::setRepondeur({});
        ResetCouches();
    }
    // A clean program in the given space, its lobby open and in the chat.
    void ouvre(bool compet)
    {
        ResetCouches();
        // Every message box is answered Oui by code, so none waits for a click.
        Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Oui; });
        // A nickname per space: the previous connection may not have left the server yet.
        Uextensions::MonPseudo = compet ? QStringLiteral("MoiEC") : QStringLiteral("Moi");
        // The space is chosen before Internet() and show() below, so the lobby opens in it.
        Uextensions::espaceCompetition = compet;
        Ureseau::IRCchannel = QStringLiteral("#Velmorin");
        Ureseau::IRCkey = QStringLiteral("quilbraxen");
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        Uoptions::averti = true;
        Uoptions::ConnexChatAuto = true;
        Uoptions::PasFermerInternet = false;   // the lobby stays open at the table
        Uoptions::MontreBienvenue = Uoptions::MontreBienvenueEC = false;
        Uoptions::FiltrageJoueur.fill(true);
        Uoptions::FiltrageHC = 2;
        Uoptions::FiltrageJouerie = 2;
        Uinternet::VientDeSeConnecter = true;
        // Fetched again at each call, after ResetCouches, rather than kept from the previous turn.
        lobby = Uinternet::Internet();
        lobby->show();
    }
    bool dansLeChat() const { return lobby->Salon->SendButton->isEnabled(); }
    bool chatFerme() const
    {
        // The enabled button only shows that no connection is held; the line in the chat's text
        // shows that one was ended.
        return lobby->Salon->ConnectButton->isEnabled()
               && lobby->Salon->chat->toPlainText().contains(QStringLiteral("déconnecté du chat"));
    }
    // Closed in the competition space, still there in the ordinary one.
    void verifieChat(bool compet)
    {
        if (compet) {
            EXPECT_TRUE(attendQue([&] { return chatFerme(); }));
        } else {
            // An absence cannot be awaited: this condition stays false, so the whole delay of 300
            // passes and a wrong closing has time to show. The result is ignored on purpose.
            attendQue([] { return false; }, 300);
            EXPECT_TRUE(dansLeChat());
        }
    }
    ServeurIRCEssai irc;
    QByteArray ancien;
    Uinternet::TInternet *lobby = nullptr;
};

} // namespace

TEST_F(ChatCompetition, CreerUneTableFermeLeChatDansLEspaceCompetition)
{
    for (bool compet : {false, true}) {
        SCOPED_TRACE(compet);
        ouvre(compet);
        ASSERT_TRUE(attendQue([&] { return dansLeChat(); }));
        // A new web server each turn, so the count awaited by attend(2) starts from zero. Its
        // replies are set before the click that leads to the requests.
        ServeurWebEssai s;
        ASSERT_TRUE(s.pret());
        ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
        ASSERT_TRUE(s.repond("GET /jeu.php 200 corps=ok"));
        Ureseau::MonPort = QStringLiteral("0");
        lobby->Bcreer->click();
        Ucreertable::TCreerTable *f = Ucreertable::CreerTable();
        ASSERT_TRUE(f->isVisible());
        f->Bok->click();
        ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); }));
        ASSERT_TRUE(s.attend(2));
        // The lobby must still be open here, or the chat's state would say nothing about the rule
        // under test.
        EXPECT_TRUE(lobby->isVisible());
        EXPECT_FALSE(lobby->Bcreer->isEnabled());
        verifieChat(compet);
    }
}

TEST_F(ChatCompetition, SAsseoirAUneTableFermeLeChatDansLEspaceCompetition)
{
    for (bool compet : {false, true}) {
        SCOPED_TRACE(compet);
        ouvre(compet);
        ASSERT_TRUE(attendQue([&] { return dansLeChat(); }));
        QTcpServer hote;
        ASSERT_TRUE(hote.listen(QHostAddress::LocalHost, 0));
        // One table line: address, identifier, host, four empty seats (the four FF in a row after
        // FE), 4 players, state 1, comment, three short fields, and the port the system gave to
        // hote.
        Uinternet::gere("127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF
                        + "bonsoir" + FF + "n" + FF + "c" + FF + "1" + FF + QByteArray::number(hote.serverPort())
                        + "\n");
        // The list also holds heading rows, so the row is found through Rangees by its table
        // number, 1, and not assumed.
        int rangee = -1;
        for (int r = 0; r < lobby->tables->count() && rangee < 0; ++r)
            if (r < Uinternet::Rangees.size() && Uinternet::Rangees[r].table == 1)
                rangee = r;
        ASSERT_GE(rangee, 0);
        lobby->tables->setCurrentRow(rangee);
        lobby->Brejoindre->click();
        ASSERT_TRUE(attendQue([&] { return hote.hasPendingConnections(); }));
        // Waiting first matters, as this returns null when no connection is pending. The socket
        // belongs to hote and goes with it at the end of the turn.
        QTcpSocket *invite = hote.nextPendingConnection();
        ASSERT_TRUE(attendQue([&] { return invite->bytesAvailable() > 0; }));
        // The first byte is the message code; the cast keeps a code above 127 from turning
        // negative where char is signed.
        ASSERT_EQ(std::uint8_t(invite->readAll().at(0)), Ureseau::MsgDemandeEntree);
        // The host seats the player.
        Ureseau::table t;
        t.nombre = 4;
        t.NomServ = QStringLiteral("Hote");
        t.connected[1] = true;
        t.NomJou[1] = QStringLiteral("Moi");
        t.ModeEntree = 1;
        // The acceptance goes back on the socket that brought the request, and only then is the
        // table window awaited.
        invite->write(Ureseau::LigneReponseEntree({Ureseau::CodeEntree::Accepte, 2, Ureseau::InfosTable(t), {}, {}}));
        ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); }));
        EXPECT_TRUE(lobby->isVisible());
        EXPECT_FALSE(lobby->Brejoindre->isEnabled());
        verifieChat(compet);
    }
}
