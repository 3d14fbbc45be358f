// The lobby chat: nicknames, the users list, message treatment, the word list, the line
// splitter, invitations, the two dialogs, and the whole client against a real IRC server
// (Debian's ngircd on loopback) with a scripted peer.

#include "Attente.h"
#include "ServeurIRCEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Uinternet;

namespace {

class Chat : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return Uboites::Bouton::Ok;
        });
        ChatFenetre.TellState = [this](int g, const QString &qui, const QString &quoi) {
            lignes << QString::number(g) + QLatin1Char('|') + qui + quoi;
        };
        ChatFenetre.Invitation = [this](const QString &p, const QString &ip, const QString &port, const QByteArray &irc,
                                        bool tournoi, const QString &) {
            invitations << p + QLatin1Char('|') + ip + QLatin1Char('|') + port + QLatin1Char('|')
                               + QString::fromLatin1(irc) + (tournoi ? QStringLiteral("|T") : QString());
        };
        ChatFenetre.PeutRejoindre = [] { return true; };
        Uextensions::MonPseudo = QStringLiteral("Moi");
    }
    void TearDown() override
    {
        Uboites::setRepondeur({});
        ResetCouches();
    }
    QStringList boites, lignes, invitations;
};


TEST_F(Chat, PseudosEncodesEtDecodes)
{
    const struct {
        QString pseudo;
        QByteArray nick;
    } cas[] = {{QStringLiteral("Zoé"), "Zo^E9"}, {QStringLiteral("a b"), "a^20b"}, {QStringLiteral("x^y"), "x^5Ey"},
               {QStringLiteral("[Ok]_-{}"), "[Ok]_-{}"}};
    for (const auto &c : cas) {
        EXPECT_EQ(chg(c.pseudo), c.nick);
        EXPECT_EQ(Uextensions::DeAnsi(without(c.nick)), c.pseudo);
    }
    EXPECT_EQ(Uextensions::DeAnsi(without("[VL][H]Zo^E9")), QStringLiteral("Zoé"));
    EXPECT_EQ(without("@[VL]Bob"), "Bob");
    EXPECT_EQ(without("a^zz"), "a^zz");
}

TEST_F(Chat, ListeTrieeRolesEtGroupes)
{
    for (const char *n : {"[VL]Alice", "[VL]Charles", "@Bot1", "MODerateur", "[VL]bob", "[VL]Bob", "@[VL]Op",
                          "+[VL][H]Aide", "+[VL][H]", "[VL]Moi", "[VL]Ami", "[VL]Gene"})
        JoueurJoint(n);
    QByteArrayList noms;
    for (int i = 0; i < nbjoueurs; ++i)
        noms << listejoueurs[i].pseudo;
    // Sorted by upper-cased name; an equal one goes behind; bots and moderators stay out.
    EXPECT_EQ(noms, QByteArrayList({"Aide", "Alice", "Ami", "bob", "Bob", "Charles", "Gene", "Moi", "Op", "[H]"}));
    EXPECT_TRUE(listejoueurs[IndexJoueur("Aide")].helper);
    EXPECT_FALSE(listejoueurs[IndexJoueur("[H]")].helper);
    Uextensions::MesAmis[1] = QStringLiteral("AMI");
    Uextensions::MesIgnore[1] = QStringLiteral("gene");
    drawListeChat();
    auto genre = [](const QString &nom) {
        for (const TRangJoueur &r : Corresp_joueurs)
            if (r.nom == nom)
                return int(r.genre);
        return 0;
    };
    EXPECT_EQ(Corresp_joueurs.first().nom, QStringLiteral("Op"));
    EXPECT_EQ(genre(QStringLiteral("Op")), RangOp);
    EXPECT_EQ(genre(QStringLiteral("Aide")), RangHelper);
    EXPECT_EQ(genre(QStringLiteral("Ami")), RangAmi);
    EXPECT_EQ(genre(QStringLiteral("Moi")), RangMoi);
    EXPECT_EQ(genre(QStringLiteral("Gene")), RangIgnore);
    EXPECT_EQ(genre(QStringLiteral("Alice")), RangAutre);
    EXPECT_EQ(Corresp_joueurs.last().nom, QStringLiteral("Gene"));
    EXPECT_EQ(Corresp_joueurs.size(), nbjoueurs);
    // The operator mode taken away moves him among the others.
    Traite_mode("-O", "[VL]Op");
    drawListeChat();
    EXPECT_EQ(genre(QStringLiteral("Op")), RangAutre);
    JoueurPart("[VL]Alice");
    EXPECT_EQ(IndexJoueur("Alice"), -1);
}

TEST_F(Chat, LesListesOntLeursLimites)
{
    for (int i = 0; i < 255; ++i)
        IgnoreTemporaire(QStringLiteral("I%1").arg(i), true);
    EXPECT_EQ(NbIgnore, MaxIgnoreTemporaire);
    EXPECT_TRUE(InIgnore(QStringLiteral("i249")));
    EXPECT_FALSE(InIgnore(QStringLiteral("I250")));
    for (int i = 0; i < 260; ++i)
        JoueurJoint("[VL]J" + QByteArray::number(1000 + i));
    EXPECT_EQ(nbjoueurs, MaxJoueursChat);
    // Friends are found whatever the case of their ASCII letters; a name is kept once.
    AjouterAmi(QStringLiteral("Zoé"));
    AjouterAmi(QStringLiteral("ZOé"));
    EXPECT_TRUE(InMesAmis(QStringLiteral("zoé")));
    EXPECT_TRUE(Uextensions::MesAmis[2].isEmpty());
}

TEST_F(Chat, CensureParLaListeDeMots)
{
    const struct {
        QByteArray liste;
        QString texte;
        QString attendu;
    } cas[] = {
        {"abc\n", QStringLiteral(" un abc"), QStringLiteral("@!#$")},
        {"abc\n", QStringLiteral(" un ABC"), QStringLiteral(" un ABC")},
        {"x\nabc", QStringLiteral("abc"), QStringLiteral("@!#$")},          // the last line counts without LF
        {"abc\r\nzz\r\n", QStringLiteral("zz abc"), QStringLiteral("@!#$")}, // CR LF lines
        {"\n\n", QStringLiteral("rien"), QStringLiteral("rien")},
    };
    for (const auto &c : cas) {
        ChargeCensure(c.liste);
        EXPECT_EQ(censure(c.texte), c.attendu) << c.liste.constData();
    }
}

TEST_F(Chat, MessageTapeRepetitionsEtMajuscules)
{
    EXPECT_EQ(norepeat(QStringLiteral("aaaaaaaab")), QStringLiteral("aaaaab"));
    // " Ok" has two of three characters that are no lower-case letter: it sets the lower-casing.
    EXPECT_EQ(PrepareMessage(QStringLiteral("ok")), QStringLiteral(" ok"));
    EXPECT_FALSE(nomoremaj);
    EXPECT_EQ(PrepareMessage(QStringLiteral("CRIE")), QStringLiteral(" CRIE"));
    EXPECT_TRUE(nomoremaj);
    EXPECT_EQ(PrepareMessage(QStringLiteral("Plus Tard")), QStringLiteral(" plus tard"));
    Uextensions::CensureGlobal = true;
    ChargeCensure("tard\n");
    EXPECT_EQ(PrepareMessage(QStringLiteral("a plus tard")), QStringLiteral("@!#$"));
}

TEST_F(Chat, LignesDecoupeesTropLonguesEtCouleurs)
{
    // A line in two pieces ending in LF alone; an overlong line without end dropped up to its LF.
    Recoit(":[VL]Bob!u@h PRIVMSG #Velmorin :\x03");
    Recoit("4 Salut\n");
    Recoit(QByteArray(1500, 'x'));
    Recoit("yyy\r\n:[VL]Bob!u@h PRIVMSG #Velmorin :\x03" "12bleu\r\n:[VL]Bob!u@h PRIVMSG #Velmorin :sans\r\n");
    EXPECT_EQ(lignes, QStringList({QStringLiteral("20|Bob : Salut"), QStringLiteral("28|Bob : bleu"),
                                   QStringLiteral("0|Bob : sans")}));
    EXPECT_EQ(CouleurGenre(20), QColor(255, 0, 0));
    EXPECT_EQ(CouleurGenre(28), QColor(0, 0, 255));
}

TEST_F(Chat, InvitationsSeulementDuPseudoQuiLesSigne)
{
    const QByteArray inv = "PRIVMSG [VL]Moi :\x03" "99 <invitation : Bob|10.0.0.5|2201| >";
    AnswerHandle(":[VL]Eve!u@h " + inv);       // spoofed
    AnswerHandle(":[VL][H]Bob!u@h " + inv);    // Bob as an assistant: still Bob
    AnswerHandle(":[VL]Bob!u@h PRIVMSG [VL]Moi :\x03" "99 <invitation : Bob|10.0.0.5|port| >");
    AnswerHandle(":[VL]Eve!u@h PRIVMSG [VL]Moi :\x03" "99 <invitTourn :xBotTournois|10.0.0.9|3000|Tournoi du soir!");
    AnswerHandle(":BotTournois!u@h PRIVMSG [VL]Moi :\x03" "99 <invitTourn :xBotTournois|10.0.0.9|3000|Tournoi du soir!");
    EXPECT_EQ(invitations, QStringList({QStringLiteral("Bob|10.0.0.5|2201|[VL]Bob"),
                                        QStringLiteral("BotTournois|10.0.0.9|3000|[VL]BotTournois|T")}));
    EXPECT_EQ(lignes, QStringList({QStringLiteral("3|Bob vous invite à sa table")}));
}

TEST_F(Chat, BeepsEtIgnores)
{
    ChatFenetre.BeepBox = [] { WMBeep(); };
    AnswerHandle(":[VL]Bob!u@h PRIVMSG [VL]Moi :\x03" "33 <beep : Moi>");
    AnswerHandle(":[VL]Bob!u@h PRIVMSG [VL]Autre :\x03" "33 <beep : Autre>");   // never shown
    QCoreApplication::processEvents();
    EXPECT_EQ(lignes, QStringList({QStringLiteral("49|Bob : <beep : Moi>")}));
    EXPECT_EQ(boites, QStringList({QStringLiteral("Beep | Bob> beep beep !")}));
    lignes.clear();
    boites.clear();
    Uoptions::NePasEtreBeepe = true;
    AnswerHandle(":[VL]Bob!u@h PRIVMSG [VL]Moi :\x03" "33 <beep : Moi>");
    QCoreApplication::processEvents();
    EXPECT_EQ(lignes.size(), 1);
    EXPECT_TRUE(boites.isEmpty());
    lignes.clear();
    // Ignored for now, then read again; an operator cannot be ignored.
    JoueurJoint("[VL]Bob");
    JoueurJoint("@[VL]Op");
    EXPECT_TRUE(IgnoreTemporaire(QStringLiteral("Bob"), true));
    EXPECT_FALSE(IgnoreTemporaire(QStringLiteral("Op"), true));
    AnswerHandle(":[VL]Bob!u@h PRIVMSG #Velmorin :\x03" "2 cache");
    IgnoreTemporaire(QStringLiteral("Bob"), false);
    AnswerHandle(":[VL]Bob!u@h PRIVMSG #Velmorin :\x03" "2 vu");
    EXPECT_EQ(lignes, QStringList({QStringLiteral("18|Bob : vu")}));
}

TEST_F(Chat, DialogueRaccourci)
{
    TAjouterRaccourci d;
    d.setTextes(0);
    d.Ede->setText(QStringLiteral("bjr"));
    EXPECT_FALSE(d.BokClick());   // the replacement is checked first
    EXPECT_EQ(boites, QStringList({QStringLiteral("Erreur de saisie | Veuillez remplir les champs")}));
    d.Ea->setText(QStringLiteral("bonjour"));
    EXPECT_TRUE(d.BokClick());
    EXPECT_EQ(Uextensions::Sremplace[1].a, QStringLiteral("bonjour"));
    TAjouterRaccourci encore;
    encore.setTextes(0);
    encore.Ede->setText(QStringLiteral("bjr"));
    encore.Ea->setText(QStringLiteral("salut"));
    EXPECT_FALSE(encore.BokClick());
    EXPECT_TRUE(boites.last().contains(QStringLiteral("existe déjà")));
    // A changed shortcut may take any abbreviation.
    Uextensions::Sremplace[2] = {QStringLiteral("a+"), QStringLiteral("à plus")};
    TAjouterRaccourci change;
    change.setTextes(2);
    EXPECT_EQ(change.Ea->text(), QStringLiteral("à plus"));
    change.Ede->setText(QStringLiteral("bjr"));
    EXPECT_TRUE(change.BokClick());
    // Every entry taken: OK leaves the dialog open without a word.
    for (int i = 1; i <= 127; ++i)
        Uextensions::Sremplace[i] = {QStringLiteral("m%1").arg(i), QStringLiteral("x")};
    boites.clear();
    TAjouterRaccourci plein;
    plein.setTextes(0);
    plein.Ede->setText(QStringLiteral("neuf"));
    plein.Ea->setText(QStringLiteral("9"));
    EXPECT_FALSE(plein.BokClick());
    EXPECT_TRUE(boites.isEmpty());
    TAjouterQqn q;
    q.Epseudo->setText(QStringLiteral("Zoé"));
    q.BannulClick();
    EXPECT_TRUE(AjouterPseudo.isEmpty());
    q.Epseudo->setText(QStringLiteral("Zoé"));
    q.BokClick();
    EXPECT_EQ(AjouterPseudo, QStringLiteral("Zoé"));
}

TEST_F(Chat, ChatDeTableCensure)
{
    Uextensions::CensureTable = true;
    ChargeCensure("zut\n");
    Uchat::Envoie(QStringLiteral("oh zut"));
    Uchat::Envoie(QStringLiteral("bravo"));
    ASSERT_EQ(Uchat::Historique.size(), 2);
    EXPECT_TRUE(Uchat::Historique[0].texte.endsWith(QStringLiteral("@!#$")));
    EXPECT_TRUE(Uchat::Historique[1].texte.endsWith(QStringLiteral("bravo")));
}

// A hostile chat server floods the lobby: the chat area keeps its last lines in order, and a
// reader scrolled up keeps the line he reads in view while the oldest go.
TEST_F(Chat, UnFlotDuServeurGardeLesDernieresLignesDuSalon)
{
    struct RemetLeServeur {
        QByteArray ancien = qgetenv("VELMORIN_IRC");
        ~RemetLeServeur() { qputenv("VELMORIN_IRC", ancien); }
    } remet;
    QTcpServer irc;
    ASSERT_TRUE(irc.listen(QHostAddress::LocalHost, 0));
    qputenv("VELMORIN_IRC", "127.0.0.1:" + QByteArray::number(irc.serverPort()));
    Uoptions::ConnexChatAuto = true;
    Uoptions::CachMessGlobal = false;
    VientDeSeConnecter = true;
    TInternet *lobby = Internet();
    lobby->show();
    ASSERT_TRUE(attendQue([&] { return irc.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> s(irc.nextPendingConnection());
    QTextEdit *chat = lobby->Salon->chat;
    int n = 0;
    const auto flot = [&](int lignes) {
        QByteArray b;
        for (int k = 0; k < lignes; ++k)
            b += ":[VL]Bob!b@h PRIVMSG #Velmorin :ligne " + QByteArray::number(++n) + "\r\n";
        s->write(b);
        const QString derniere = QStringLiteral("Bob : ligne %1").arg(n);
        return attendQue([&] { return chat->document()->lastBlock().text() == derniere; });
    };
    s->write(":irc 001 [VL]Moi :Bienvenue\r\n");
    ASSERT_TRUE(flot(2 * Uchat::LignesGardees));
    const int gardees = chat->document()->blockCount();
    EXPECT_GE(gardees, Uchat::LignesGardees);
    EXPECT_LT(gardees, Uchat::LignesGardees + Uchat::ParPaquet);
    EXPECT_EQ(chat->document()->firstBlock().text().toStdString(), "Bob : ligne " + std::to_string(n - gardees + 1));

    // The reader goes back a few hundred lines; the flood goes on past the next removal.
    const QTextBlock retour = chat->document()->findBlockByNumber(gardees - 300);
    chat->verticalScrollBar()->setValue(int(chat->document()->documentLayout()->blockBoundingRect(retour).top()));
    const auto enHaut = [&] { return chat->cursorForPosition(QPoint(1, 1)).block().text().toStdString(); };
    const std::string lue = enHaut();
    ASSERT_FALSE(lue.empty());
    const QString premiere = chat->document()->firstBlock().text();
    ASSERT_TRUE(flot(Uchat::ParPaquet));
    EXPECT_NE(chat->document()->firstBlock().text().toStdString(), premiere.toStdString()) << "aucune ligne partie";
    EXPECT_EQ(enHaut(), lue);
}

// ---- Against a real IRC server ------------------------------------------------------------------

// A scripted user of the channel: registers, joins, and keeps every line it receives.
class Pair {
public:
    Pair(quint16 port, const QByteArray &nick) : m_nick(nick)
    {
        QObject::connect(&s, &QTcpSocket::readyRead, [this] {
            recu += s.readAll();
            while (recu.contains('\n')) {
                const qsizetype i = recu.indexOf('\n');
                const QByteArray l = recu.left(i).trimmed();
                recu.remove(0, i + 1);
                if (l.startsWith("PING"))
                    s.write("PONG" + l.mid(4) + "\r\n");
                lignes << l;
            }
        });
        s.connectToHost(QHostAddress::LocalHost, port);
        s.waitForConnected(AttenteMax);
        envoie("NICK " + nick);
        envoie("USER a a a :a");
    }
    void envoie(const QByteArray &l)
    {
        s.write(l + "\r\n");
        s.flush();
    }
    bool attend(const std::function<bool()> &condition, int ms = AttenteMax)
    {
        QDeadlineTimer fin(ms);
        while (!condition() && !fin.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return condition();
    }
    bool recoit(const QByteArray &morceau, int ms = AttenteMax)
    {
        return attend([&] {
            for (const QByteArray &l : lignes)
                if (l.contains(morceau))
                    return true;
            return false;
        }, ms);
    }
    QTcpSocket s;
    QByteArrayList lignes;
    QByteArray recu;

private:
    QByteArray m_nick;
};

class ChatServeur : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (binaireNgircd().isEmpty())
            GTEST_SKIP() << "ngircd est absent : installez le paquet Debian ngircd (scripts/install-deps.sh)";
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return Uboites::Bouton::Ok;
        });
        ASSERT_TRUE(serveur.demarre()) << serveur.sortie.constData();
        ancien = qgetenv("VELMORIN_IRC");
        qputenv("VELMORIN_IRC", "127.0.0.1:" + QByteArray::number(serveur.port));
        Uextensions::MonPseudo = QStringLiteral("Moi");
        Ureseau::IRCchannel = QStringLiteral("#Velmorin");
        Ureseau::IRCkey = QStringLiteral("quilbraxen");
        Uoptions::ConnexChatAuto = true;
        Uoptions::CachMessGlobal = false;
        Uoptions::MaCouleurIRC = 1;   // "Bleu foncé", colour 2
        Uextensions::MesAmis[1] = QStringLiteral("Bob");
    }
    // The lobby opens and connects to the chat by itself.
    void ouvre()
    {
        VientDeSeConnecter = true;   // no server list request
        lobby = Internet();
        lobby->show();
    }
    void TearDown() override
    {
        if (binaireNgircd().isEmpty())
            return;
        qputenv("VELMORIN_IRC", ancien);
        Uextensions::setHorloge({});
        Uboites::setRepondeur({});
        ResetCouches();
    }
    // The chat area's line holding the text, with the colour of its last character.
    std::pair<QString, QColor> ligne(const QString &morceau)
    {
        for (QTextBlock b = lobby->Salon->chat->document()->begin(); b.isValid(); b = b.next())
            if (b.text().contains(morceau)) {
                QTextCursor c(b);
                c.movePosition(QTextCursor::EndOfBlock);
                return {b.text(), c.charFormat().foreground().color()};
            }
        return {};
    }
    bool montre(Pair &p, const QString &morceau)
    {
        return p.attend([&] { return !ligne(morceau).first.isEmpty(); });
    }
    int genre(const QString &nom)
    {
        for (const TRangJoueur &r : Corresp_joueurs)
            if (r.nom == nom)
                return r.genre;
        return 0;
    }
    ServeurIRCEssai serveur;
    QByteArray ancien;
    TInternet *lobby = nullptr;
    QStringList boites;
};

TEST_F(ChatServeur, DeuxUtilisateursSeVoientEtSeParlent)
{
    ouvre();
    Pair bob(serveur.port, "[VL]Bob");
    ASSERT_TRUE(bob.recoit(" 001 "));
    bob.envoie("JOIN #Velmorin quilbraxen");
    // The program registered and joined with the key; it sees Bob, marked as a friend, and itself.
    ASSERT_TRUE(bob.attend([&] { return genre(QStringLiteral("Bob")) == RangAmi && genre(QStringLiteral("Moi")); }))
        << lobby->Salon->chat->toPlainText().toStdString();
    EXPECT_EQ(genre(QStringLiteral("Moi")), RangMoi);
    EXPECT_TRUE(lobby->Salon->SendButton->isEnabled());
    EXPECT_FALSE(lobby->Salon->ConnectButton->isEnabled());
    EXPECT_EQ(lobby->windowTitle(), QStringLiteral("Salon des essais"));
    ASSERT_EQ(lobby->Salon->Joueurs->count(), 2);
    // Bob sees the program's nickname in the channel.
    bob.envoie("NAMES #Velmorin");
    ASSERT_TRUE(bob.recoit("[VL]Moi"));

    // A typed message leaves in the user's colour and shows locally.
    lobby->Salon->MessageEdit->setText(QStringLiteral("Bonjour"));
    lobby->Salon->SendButtonClic();
    ASSERT_TRUE(bob.recoit("PRIVMSG #Velmorin :\x03" "2 Bonjour"));
    EXPECT_EQ(ligne(QStringLiteral("Bonjour")).first, QStringLiteral("Moi : Bonjour"));
    EXPECT_EQ(ligne(QStringLiteral("Bonjour")).second, QColor(0, 0, 128));
    // Bob's coloured message arrives in its colour.
    bob.envoie("PRIVMSG #Velmorin :\x03" "4 Salut Moi");
    ASSERT_TRUE(montre(bob, QStringLiteral("Salut Moi")));
    EXPECT_EQ(ligne(QStringLiteral("Salut Moi")), std::pair(QStringLiteral("Bob : Salut Moi"), QColor(255, 0, 0)));

    // A beep for the user: its line and its box.
    bob.envoie("PRIVMSG [VL]Moi :\x03" "33 <beep : Moi>");
    ASSERT_TRUE(bob.attend([&] { return boites.contains(QStringLiteral("Beep | Bob> beep beep !")); }));
    EXPECT_FALSE(ligne(QStringLiteral("<beep : Moi>")).first.isEmpty());
    // The user's beep reaches Bob.
    Beeper(QStringLiteral("Bob"));
    ASSERT_TRUE(bob.recoit("PRIVMSG [VL]Bob :\x03" "33 <beep : Bob>"));

    // Censored: the word never leaves.
    Uextensions::CensureGlobal = true;
    ChargeCensure("zut\r\n");
    lobby->Salon->MessageEdit->setText(QStringLiteral("oh zut"));
    lobby->Salon->SendButtonClic();
    ASSERT_TRUE(bob.recoit(":\x03" "2@!#$"));
    EXPECT_FALSE(bob.recoit("zut", 300));

    // Ignored: Bob's messages are hidden, then read again.
    IgnoreTemporaire(QStringLiteral("Bob"), true);
    EXPECT_EQ(genre(QStringLiteral("Bob")), RangIgnore);
    bob.envoie("PRIVMSG #Velmorin :\x03" "4 ignore-moi");
    bob.attend([] { return false; }, 400);
    IgnoreTemporaire(QStringLiteral("Bob"), false);
    bob.envoie("PRIVMSG #Velmorin :\x03" "4 relu");
    ASSERT_TRUE(montre(bob, QStringLiteral("relu")));
    EXPECT_TRUE(ligne(QStringLiteral("ignore-moi")).first.isEmpty());

    // Bob leaves: the list follows; then the program closes the chat.
    bob.envoie("PART #Velmorin");
    ASSERT_TRUE(bob.attend([&] { return genre(QStringLiteral("Bob")) == 0; }));
    DisconnectButtonClick();
    EXPECT_TRUE(lobby->Salon->ConnectButton->isEnabled());
    EXPECT_FALSE(lobby->Salon->SendButton->isEnabled());
    EXPECT_FALSE(ligne(QStringLiteral("déconnecté du chat")).first.isEmpty());
}

TEST_F(ChatServeur, InvitationAMaTableEtRejoindre)
{
    ouvre();
    Pair bob(serveur.port, "[VL]Bob");
    ASSERT_TRUE(bob.recoit(" 001 "));
    bob.envoie("JOIN #Velmorin quilbraxen");
    ASSERT_TRUE(bob.attend([&] { return genre(QStringLiteral("Bob")) != 0; }));

    // The user hosts a table with a free seat: "Inviter à ma table" sends the invitation.
    Ureseau::IsServ = true;
    Ureseau::MaTable.nombre = 4;
    Ureseau::MaTable.ip = QStringLiteral("127.0.0.1");
    Ureseau::MaTable.port = QStringLiteral("2201");
    lobby->Bcreer->setEnabled(false);
    EXPECT_TRUE(PeutInviter(QStringLiteral("Bob")));
    EXPECT_FALSE(PeutInviter(QStringLiteral("Moi")));
    Inviter(QStringLiteral("Bob"));
    ASSERT_TRUE(bob.recoit("PRIVMSG [VL]Bob :\x03" "99 <invitation : Moi|127.0.0.1|2201| >"));
    Ureseau::IsServ = false;
    lobby->setButtonsEnabled(true);
    lobby->Brafraichir->setEnabled(false);

    // A spoofed invitation (Bob signs as Alice) opens nothing; Bob's own opens the window.
    QTcpServer table;
    ASSERT_TRUE(table.listen(QHostAddress::LocalHost, 0));
    const QByteArray port = QByteArray::number(table.serverPort());
    bob.envoie("PRIVMSG [VL]Moi :\x03" "99 <invitation : Alice|127.0.0.1|" + port + "| >");
    bob.envoie("PRIVMSG [VL]Moi :\x03" "99 <invitation : Bob|127.0.0.1|" + port + "| >");
    ASSERT_TRUE(bob.attend([] { return Invitation(1) && Invitation(1)->isVisible(); }));
    EXPECT_EQ(Invitation(1)->Label1->text(), QStringLiteral("Bob vous invite à sa table"));
    EXPECT_EQ(Invitation(1)->pseudo, QStringLiteral("Bob"));
    EXPECT_EQ(Invitation(2), nullptr);
    EXPECT_FALSE(ligne(QStringLiteral("Bob vous invite")).first.isEmpty());

    // "Rejoindre": Bob hears it and the program connects to the table.
    Invitation(1)->Brejoindre->click();
    ASSERT_TRUE(bob.recoit("PRIVMSG [VL]Bob :\x03" "3 Je rejoins ta table"));
    ASSERT_TRUE(bob.attend([&] { return table.hasPendingConnections(); }));
    EXPECT_FALSE(Invitation(1)->isVisible());
    EXPECT_FALSE(lobby->Brejoindre->isEnabled());
}

// The player browses the lobby with the program in the background: a beep brings the lobby
// forward, the player's preference asking for it. (The invitation's window comes forward by
// itself on this platform, so a beep alone shows the difference.)
TEST_F(ChatServeur, UnBeepAmeneLeSalonDevant)
{
    Uoptions::EnAvant = true;
    ouvre();
    Pair bob(serveur.port, "[VL]Bob");
    ASSERT_TRUE(bob.recoit(" 001 "));
    bob.envoie("JOIN #Velmorin quilbraxen");
    ASSERT_TRUE(bob.attend([&] { return genre(QStringLiteral("Bob")) != 0; }));
    // The player went to another program: a window of it took the focus, and went away with it.
    {
        QWidget autre;
        autre.show();
        ASSERT_TRUE(bob.attend([&] {
            autre.activateWindow();
            return QApplication::activeWindow() == &autre;
        }));
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    bob.envoie("PRIVMSG [VL]Moi :\x03" "33 <beep : Moi>");
    ASSERT_TRUE(bob.attend([&] { return boites.contains(QStringLiteral("Beep | Bob> beep beep !")); }));
    EXPECT_TRUE(bob.attend([&] { return QApplication::activeWindow() == lobby; }));
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_FALSE(lobby->isMinimized());
}

// A CTCP flood: the program answers a sender twice in half a minute, everybody together five
// times in ten seconds, and an ignored player never.
TEST_F(ChatServeur, LesReponsesCTCPSontLimitees)
{
    std::int64_t t = 1000000;
    Uextensions::setHorloge([&t] { return t; });
    ouvre();
    Pair temoin(serveur.port, "[VL]Obs");
    ASSERT_TRUE(temoin.recoit(" 001 "));
    temoin.envoie("JOIN #Velmorin quilbraxen");
    ASSERT_TRUE(temoin.attend([&] { return genre(QStringLiteral("Obs")) != 0; }));
    std::map<QByteArray, std::unique_ptr<Pair>> pairs;
    for (const QByteArray nom : {"Bob", "Alice", "Carl", "Dan", "Eve"}) {
        pairs[nom] = std::make_unique<Pair>(serveur.port, "[VL]" + nom);
        ASSERT_TRUE(pairs[nom]->recoit(" 001 "));
    }
    int n = 0;
    // The pair's requests, then: the server passed them on (it answers the pair's PING after
    // them), the program read them (it shows the witness's line the server passed on later), and
    // whatever it answered reached the pair (before its own private line). The pair's replies.
    auto demande = [&](const QByteArray &nom, const QByteArray &ctcp, int fois = 1) {
        Pair &p = *pairs[nom];
        const QByteArray r = "r" + QByteArray::number(++n) + "x";
        for (int k = 0; k < fois; ++k)
            p.envoie("PRIVMSG [VL]Moi :\x01" + ctcp + "\x01");
        p.envoie("PING :" + r);
        EXPECT_TRUE(p.recoit(r));
        temoin.envoie("PRIVMSG #Velmorin :" + r);
        EXPECT_TRUE(montre(temoin, QString::fromLatin1(r)));
        EnvoieReponseInvitation("[VL]" + nom, QString::fromLatin1(r + "fin"));
        EXPECT_TRUE(p.recoit(r + "fin"));
        const QByteArray notice = " NOTICE [VL]" + nom + " :\x01";
        int reponses = 0;
        for (const QByteArray &l : p.lignes)
            reponses += l.contains(notice + "Version_") || l.contains(notice + "PONG 7\x01");
        return reponses;
    };
    EXPECT_EQ(demande("Bob", "VERSION", 6), 2);
    EXPECT_EQ(demande("Alice", "PING 7"), 1);
    EXPECT_EQ(demande("Carl", "VERSION"), 1);
    EXPECT_EQ(demande("Dan", "VERSION"), 1);
    EXPECT_EQ(demande("Eve", "VERSION"), 0) << "five in ten seconds";
    t += 11000;
    EXPECT_EQ(demande("Eve", "VERSION"), 1);
    EXPECT_EQ(demande("Bob", "PING 7"), 2) << "two in half a minute";
    t += 20000;
    EXPECT_EQ(demande("Bob", "PING 7"), 3);
    IgnoreTemporaire(QStringLiteral("Bob"), true);
    t += 60000;
    EXPECT_EQ(demande("Bob", "VERSION", 2), 3) << "an ignored player";
}

TEST_F(ChatServeur, PseudoRefuseEstSignale)
{
    Pair autre(serveur.port, "[VL]Moi");
    ASSERT_TRUE(autre.recoit(" 001 "));
    ouvre();
    ASSERT_TRUE(autre.attend([&] { return !ligne(QStringLiteral("refuse votre pseudo")).first.isEmpty(); }));
    ASSERT_TRUE(autre.attend([&] { return lobby->Salon->ConnectButton->isEnabled(); }));
}

} // namespace
