// The instant-messenger check at tables that forbid them, against stand-in "messengers": copies of
// a harmless program under listed names, run by the test (the scan looks at no other process).
#include "MessagerieEssai.h"
#include "ModaleEssai.h"
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UinterfaceEtat.h"
#include "game/UreseauTable.h"
#include "game/Uoptions.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Messageries : public ::testing::Test {
protected:
    std::vector<qint64> regardes;
    Uboites::Bouton reponse = Uboites::Bouton::Non;
    int retoursMenu = 0;

    void SetUp() override
    {
        ResetModele();
        Uinternet::ProcessusRegarde = [this](qint64 pid) {
            return std::find(regardes.begin(), regardes.end(), pid) != regardes.end();
        };
        Uinternet::RetourMenu = [this] { ++retoursMenu; };
        repond();
        Ureseau::MaTable.accepteMessageries = false;
    }
    void TearDown() override
    {
        attendQue([] { return !Uinternet::ScanMessageriesEnCours(); });
        ResetModele();
    }
    void repond()
    {
        Uboites::reset();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            return b.genre == Uboites::Genre::Question ? reponse : Uboites::Bouton::Ok;
        });
    }
    void surveille(const FausseMessagerie &f) { regardes.push_back(f.pid()); }
    static QStringList textes()
    {
        QStringList t;
        for (const Uboites::Boite &b : Uboites::historique())
            t << b.titre + QStringLiteral(": ") + b.texte;
        return t;
    }
};

TEST_F(Messageries, ListedNamesAreFoundWhateverTheirCaseAndOthersAreNot)
{
    struct Cas {
        const char *nom;
        int ligne;   // 0: not listed
    };
    const Cas cas[] = {{"pidgin", 8}, {"PIDGIN.EXE", 8}, {"skypeforlinux", 7}, {"velmorin", 14},
                       {"Camfrog video chat.exe", 18}, {"sleep", 0}, {"pidgin2", 0}};
    std::vector<std::unique_ptr<FausseMessagerie>> progs;
    for (const Cas &c : cas) {
        progs.push_back(std::make_unique<FausseMessagerie>(QString::fromUtf8(c.nom)));
        surveille(*progs.back());
    }
    QList<Uinternet::ProcessusMessagerie> trouves;
    ASSERT_TRUE(Uinternet::ListeMessageries(trouves));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        QList<int> lignes;
        for (const auto &t : trouves)
            if (t.pid == progs[i]->pid())
                lignes << t.ligne;
        EXPECT_EQ(lignes, cas[i].ligne ? QList<int>{cas[i].ligne} : QList<int>{}) << cas[i].nom;
    }
}

// Starting or joining such a table: refused while a messenger runs, unless the player lets the
// program close it.
TEST_F(Messageries, StartIsRefusedUntilThePlayerLetsTheMessengerClose)
{
    FausseMessagerie f(QStringLiteral("pidgin"));
    surveille(f);
    ASSERT_TRUE(f.tourne());

    Ureseau::MaTable.accepteMessageries = true;
    EXPECT_FALSE(Uinternet::MessageriesRefusees());
    EXPECT_TRUE(Uboites::historique().empty());

    Ureseau::MaTable.accepteMessageries = false;
    // The player agrees, at the first start, that messengers be closed at this table.
    ReponseModale notice(QStringLiteral("Messageries Interdites"), QStringLiteral("Oui"));
    for (Uboites::Bouton b : {Uboites::Bouton::Non, Uboites::Bouton::Annuler}) {
        repond();
        reponse = b;
        // The your-table window's "Démarrer": no game starts.
        EXPECT_FALSE(Uvotretable::Bdemarrerlick());
        EXPECT_FALSE(Uextensions::PartieEnCours);
        ASSERT_EQ(Uboites::historique().size(), 2u);
        EXPECT_EQ(Uboites::historique()[0].genre, Uboites::Genre::Question);
        EXPECT_TRUE(Uboites::historique()[0].texte.contains(QStringLiteral("pidgin")));
        EXPECT_EQ(textes()[1], QStringLiteral("Messageries: Veuillez quitter vos messageries instantanées."));
        EXPECT_TRUE(f.tourne());
    }
    EXPECT_EQ(notice.vues, 1);

    repond();
    reponse = Uboites::Bouton::Oui;
    EXPECT_FALSE(Uinternet::MessageriesRefusees());
    EXPECT_FALSE(f.tourne());
    EXPECT_EQ(textes(), QStringList({textes().value(0), QStringLiteral("Messageries instantanées: L'utilisation de "
                                                                      "messageries instantanées est interdite, les "
                                                                      "programmes concernés ont été fermés.")}));
}

// The lobby's "Rejoindre" at a listed table that forbids messengers: the notice first (its "Non"
// ends the join), then the same refusal as the start button's.
TEST_F(Messageries, TheLobbysJoinShowsTheNoticeThenRefusesWhileOneRuns)
{
    FausseMessagerie f(QStringLiteral("pidgin"));
    surveille(f);
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    Uinternet::gere("127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF
                    + "sans messageries" + FF + "n" + FF + "c" + FF + "1" + FF + "2201" + FF + "n\n");
    Uoptions::MontreBienvenue = false;
    Uinternet::VientDeSeConnecter = true;
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    ASSERT_EQ(l->tables->count(), 2);
    int notices = 0;
    bool continuer = false;
    Uinternet::AvertissementMessageriesInterdites = [&] {
        ++notices;
        return continuer;
    };
    for (bool c : {false, true}) {
        repond();
        continuer = c;
        l->tables->setCurrentRow(1);
        l->Brejoindre->click();
        EXPECT_EQ(notices, c ? 2 : 1);
        EXPECT_TRUE(l->Brejoindre->isEnabled());
        EXPECT_NE(Ureseau::EtatReseau, Ureseau::TEtatReseau::Connexion);
        EXPECT_EQ(textes().size(), c ? 2 : 0);
        EXPECT_EQ(textes().value(1), c ? QStringLiteral("Messageries: Veuillez quitter vos messageries instantanées.")
                                       : QString());
        EXPECT_TRUE(f.tourne());
    }
    // With the notice turned off, the check alone.
    repond();
    Uoptions::MontreAvertissementMessageriesInterdites = false;
    l->Brejoindre->click();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(textes().value(1), QStringLiteral("Messageries: Veuillez quitter vos messageries instantanées."));
}

// A messenger started during a deal ends the game at the deal's next step; local games and tables
// that allow messengers never scan.
TEST_F(Messageries, AMessengerStartedDuringADealEndsTheGameAtTheNextStep)
{
    FausseMessagerie f(QStringLiteral("gajim"));
    surveille(f);
    Uextensions::PartieEnCours = true;

    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    EXPECT_FALSE(Uinternet::ScanMessageriesEnCours());
    Ureseau::JeuReseau = true;
    Ureseau::MaTable.accepteMessageries = true;
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    EXPECT_FALSE(Uinternet::ScanMessageriesEnCours());

    Ureseau::MaTable.accepteMessageries = false;
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    ASSERT_TRUE(attendQue([] { return !Uinternet::ScanMessageriesEnCours(); }));
    EXPECT_TRUE(Uextensions::PartieEnCours);
    EXPECT_TRUE(Uboites::historique().empty());
    // The background scan closed nothing.
    EXPECT_TRUE(f.tourne());

    EXPECT_TRUE(Uinternet::quittePartieSiMessagerie());
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_EQ(retoursMenu, 1);
    EXPECT_EQ(textes(), QStringList({QStringLiteral("Fin partie: Il est interdit d'utiliser des messageries "
                                                    "instantanées sur cette table.")}));
    // The flag is spent: the next step starts a new scan rather than ending again.
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
}

TEST_F(Messageries, TwoStepsWithinFiveSecondsStartOneScan)
{
    Ureseau::JeuInternet = true;
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    ASSERT_TRUE(attendQue([] { return !Uinternet::ScanMessageriesEnCours(); }));
    FausseMessagerie f(QStringLiteral("pidgin"));
    surveille(f);
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
    EXPECT_FALSE(Uinternet::ScanMessageriesEnCours());
    EXPECT_FALSE(Uinternet::quittePartieSiMessagerie());
}

} // namespace
