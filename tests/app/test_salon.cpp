// The lobby end to end against the stand-in web server's registry: a table created from the lobby
// is listed until "Annuler la table" removes it; a second program lists it and joins it with
// "Rejoindre"; once the game runs, seat changes reach the registry by the update timer at the
// period the server list set.

#include "InstanceEssai.h"
#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Ureseau.h"
#include "net/UreseauRegistre.h"
#include "net/Uvotretable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Salon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return Uboites::Bouton::Oui;
        });
        Uoptions::averti = true;
        Uoptions::MontreBienvenue = false;
        Uoptions::FiltrageJoueur.fill(true);
        Uoptions::FiltrageHC = 2;
        Uoptions::FiltrageJouerie = 2;
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        // The table listens on the port the system gives it, and publishes that one.
        Ureseau::MonPort = QStringLiteral("0");
        Uia::nombre = 4;
    }
    void TearDown() override
    {
        Uboites::setRepondeur({});
        ResetCouches();
    }

    // The login window's OK, then the lobby with the list the login brought.
    bool seConnecte(const QString &pseudo)
    {
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        c->show();
        c->pseudo->setText(pseudo);
        c->pass->setText(QStringLiteral("pw"));
        c->Bok->click();
        return attendQue([] { return Uinternet::LobbyVisible(); });
    }
    // "Créer une table" and the creation window's OK: the table is open and registered.
    bool creeLaTable(ServeurWebEssai &s)
    {
        const qsizetype avant = s.requetes().size();
        Uinternet::Internet()->Bcreer->click();
        Ucreertable::TCreerTable *f = Ucreertable::CreerTable();
        if (!f->isVisible())
            return false;
        f->Bok->click();
        return attendQue([&] { return Uvotretable::Visible() && koa(s, 1, avant) >= 0; });
    }
    // The index of the first "jeu." request of that kind from index `depuis` on, -1 when none.
    static qsizetype koa(const ServeurWebEssai &s, int k, qsizetype depuis = 0)
    {
        for (qsizetype i = depuis; i < s.requetes().size(); ++i)
            if (s.requetes()[i].chemin() == "/jeu.php"
                && s.requetes()[i].requete().contains("&&koa=" + QByteArray::number(k) + "&&"))
                return i;
        return -1;
    }
    // A fresh list in this program; the hosts it lists.
    static QStringList hotesListes()
    {
        attendQue([] { return !Uinternet::ListeEnCours(); });
        const int avant = Uinternet::NbTables;
        Uinternet::NbTables = -1;
        Uinternet::BrafraichirClick(false);
        if (!attendQue([] { return Uinternet::NbTables >= 0; })) {
            Uinternet::NbTables = avant;
            return {QStringLiteral("(pas de liste)")};
        }
        QStringList h;
        for (int i = 1; i <= Uinternet::NbTables; ++i)
            h << Uinternet::lestables[i].NomServ;
        return h;
    }
    static QPushButton *boutonDeVotreTable(const QString &texte)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("votreTable"))
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text() == texte)
                        return b;
        return nullptr;
    }
    QStringList boites;
};

} // namespace

TEST_F(Salon, UneTableCreeeEstListeeJusquAuClicSurAnnulerLaTable)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // A directive line, so that a list without tables is still a reply.
    ASSERT_TRUE(s.repond("SALON #C\\n"));
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(seConnecte(QStringLiteral("Hote")));
    EXPECT_EQ(Uinternet::Internet()->tables->count(), 0);
    ASSERT_TRUE(creeLaTable(s)) << boites.join(u'\n').toStdString();
    EXPECT_EQ(hotesListes(), QStringList{QStringLiteral("Hote")});

    QPushButton *annuler = boutonDeVotreTable(QStringLiteral("Annuler la table"));
    ASSERT_TRUE(annuler);
    const qsizetype avant = s.requetes().size();
    annuler->click();
    ASSERT_TRUE(attendQue([&] { return koa(s, 3, avant) >= 0; }));
    EXPECT_FALSE(Uvotretable::Visible());
    // The lobby is back and its own refresh no longer lists the table.
    ASSERT_TRUE(attendQue([] { return Uinternet::LobbyVisible(); }));
    EXPECT_EQ(hotesListes(), QStringList());
    EXPECT_EQ(Uinternet::Internet()->tables->count(), 0);
}

// A second instance of the program (its own process, offscreen) logs in, finds the table in its
// lobby and joins it with "Rejoindre". The list's directive sets a 9-second update period: once
// the game runs, the periodic update shows the guest in the registry, then the empty seat after
// the guest left. (How late a timer fires depends on the machine's load: the period itself is
// checked, not the wall clock.)
TEST_F(Salon, UnSecondProgrammeRejointLaTableEtLeRegistreSuitLesPlaces)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("SALON #\\xA7..19YY\\n"));
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(seConnecte(QStringLiteral("Hote")));
    EXPECT_EQ(Ureseau::PeriodeMaj, 9000);
    EXPECT_TRUE(Ureseau::MajActive);
    ASSERT_TRUE(creeLaTable(s));

    QTemporaryDir racine;
    const QString donnees = racine.filePath(QStringLiteral("donnees"));
    QDir().mkpath(donnees);
    QDir().mkpath(racine.filePath(QStringLiteral("config")));
    {
        // A player who accepted the rules and turned the welcome window off.
        QFile ini(donnees + QStringLiteral("/tarot.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Infos]\r\nPseudo=Invite\r\n[Options]\r\nMontreBienvenue=false\r\n"
                  "[OptionsInternet]\r\nAverti=true\r\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORIN_APPDATA"), donnees);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), racine.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("VELMORIN_CACHE"), racine.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("VELMORIN_IAO"), QStringLiteral("http://127.0.0.1:1/"));
    env.insert(QStringLiteral("VELMORIN_WEB"), QString::fromLatin1(s.base()));
    env.insert(QStringLiteral("VELMORIN_WEB_CA"), CertificatsEssai::get().ca);
    QProcess invite;
    invite.setProcessEnvironment(env);
    invite.setProcessChannelMode(QProcess::MergedChannels);
    invite.setStandardOutputFile(racine.filePath(QStringLiteral("sortie.txt")));
    MeurtAvecLeTest(invite);
    invite.start(QStringLiteral(VELMORIN_BUILD_DIR "/bin/velmorin"),
                 {QStringLiteral("--salon"), QStringLiteral("Hote"), QStringLiteral("--pseudo"), QStringLiteral("Invite")});
    ASSERT_TRUE(invite.waitForStarted(AttenteMax));
    auto journal = [&] {
        QFile f(donnees + QStringLiteral("/debug.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(3000).toStdString() : std::string();
    };

    // The guest's own login and list went through the stand-in, then it sits down.
    const Ureseau::table &t = Ureseau::MaTable;
    auto place = [&] {
        for (int k = 1; k <= 4; ++k)
            if (t.connected[k] && t.NomJou[k] == QLatin1String("Invite"))
                return k;
        return 0;
    };
    ASSERT_TRUE(attendQue([&] { return place() && t.EstPret[place()]; })) << journal();
    const int k = place();
    bool listeDemandee = false;
    for (const RequeteRecue &r : s.requetes())
        listeDemandee |= r.chemin() == "/connexion.php" && r.requete().startsWith("pseudo=Invite&&");
    EXPECT_TRUE(listeDemandee);
    // Nothing is sent before the game starts.
    EXPECT_EQ(koa(s, 2), -1);

    const qsizetype avant = s.requetes().size();
    ASSERT_TRUE(Uvotretable::Bdemarrerlick()) << boites.join(u'\n').toStdString();
    ASSERT_TRUE(attendQue([&] { return koa(s, 2, avant) >= 0; }));
    EXPECT_TRUE(s.requetes()[koa(s, 2, avant)].requete().contains("Invite"));
    QStringList joueurs;
    for (const QString &h : hotesListes())
        joueurs << h;
    ASSERT_EQ(joueurs, QStringList{QStringLiteral("Hote")});
    EXPECT_EQ(Uinternet::lestables[1].NomJou[k], QStringLiteral("Invite"));

    // The guest leaves: its seat empties in the registry within one period.
    invite.kill();
    invite.waitForFinished(AttenteMax);
    ASSERT_TRUE(attendQue([&] { return !t.connected[k]; }));
    const qsizetype apres = s.requetes().size();
    ASSERT_TRUE(attendQue([&] { return koa(s, 2, apres) >= 0; }));
    EXPECT_FALSE(s.requetes()[koa(s, 2, apres)].requete().contains("Invite"));
    hotesListes();
    EXPECT_EQ(Uinternet::lestables[1].NomJou[k], QString());
}

// Two programs log in at the stand-in: the host creates a table from its lobby, the guest joins
// it with "Rejoindre". With the guest seated and the table chat and "Votre table" on its screen,
// the host's player closes the main window: the table leaves the registry and the process ends
// within seconds; the guest is told, is back at its lobby and start menu, and ends in its turn.
TEST_F(Salon, FermerLaFenetreDeLHoteRetireLaTableEtArreteLeProgramme)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("SALON #C\\n"));
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
    QTemporaryDir racine;
    const QList<std::pair<QString, QString>> web{{QStringLiteral("VELMORIN_WEB"), QString::fromLatin1(s.base())},
                                                 {QStringLiteral("VELMORIN_WEB_CA"), CertificatsEssai::get().ca}};
    // Players who accepted the rules and turned the welcome window off.
    const QByteArray pref = "[Options]\r\nMontreBienvenue=false\r\n[OptionsInternet]\r\nAverti=true\r\n";
    InstanceEssai hote(racine, QStringLiteral("Hote"),
                       {QStringLiteral("--cree-table"), QStringLiteral("0"), QStringLiteral("--invites"), QStringLiteral("1"),
                        QStringLiteral("--ferme"), QStringLiteral("0"), QStringLiteral("--auto")},
                       web, pref);
    ASSERT_TRUE(attendQue([&] { return koa(s, 1) >= 0 || !hote.enMarche(); }, 120000)) << hote.journal().right(3000).constData();
    InstanceEssai invite(racine, QStringLiteral("Invite"),
                         {QStringLiteral("--salon"), QStringLiteral("Hote"), QStringLiteral("--auto"),
                          QStringLiteral("--ferme-au-menu")},
                         web, pref);

    ASSERT_TRUE(attendQue([&] { return hote.lit("rapport").contains("ferme fenetres") || !hote.enMarche(); }, 120000))
        << hote.journal().right(3000).constData();
    const QByteArray vu = hote.lit("rapport");
    EXPECT_TRUE(vu.contains(" Chat ") && vu.contains(" votreTable")) << vu.constData();
    // The program ends by itself, no box left waiting for a click.
    ASSERT_TRUE(attendQue([&] { return !hote.enMarche(); })) << hote.journal().right(3000).constData();
    EXPECT_TRUE(hote.termine(0)) << hote.journal().right(3000).constData();
    const qsizetype retrait = koa(s, 3);
    ASSERT_GE(retrait, 0);
    EXPECT_TRUE(s.requetes()[retrait].requete().contains("&&pseudo=Hote&&"));

    ASSERT_TRUE(attendQue([&] { return !invite.enMarche(); }, 60000))
        << invite.lit("rapport").constData() << invite.journal().right(6000).constData();
    EXPECT_TRUE(invite.termine(0)) << invite.journal().right(3000).constData();
    const QByteArray r = invite.lit("rapport");
    EXPECT_TRUE(r.contains("menu fenetres Internet Umain::Tmain\n")) << r.constData();
    EXPECT_TRUE(r.contains("boite Erreur table | La connexion avec le serveur (Hote) a été coupée.\n")) << r.constData();
}
