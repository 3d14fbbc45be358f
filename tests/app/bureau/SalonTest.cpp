// The lobby and the windows reached from it on the smallest screen the game is made for, as the
// player reaches them ("Jeu sur Internet", the login, the lobby's buttons): each comes whole on
// the screen (its frame read back from the X server), the lobby's buttons answer clicks through
// the X server, and a window that greys another stays above it.
#include "TableBureau.h"

#include "ServeurWebEssai.h"

#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetListe.h"

#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

const QString Creation = QStringLiteral("Création de la Table");

// Two tables beside the ones the lobby's own registry holds: one that keeps the federation's
// signalling, one where instant messengers are forbidden (the server's lines, fields separated
// by FF, the host's name followed by FE).
const QByteArray TableFFT = "127.0.0.1\\xFFa\\xFFSignaleur\\xFE\\xFF\\xFF\\xFF\\xFF\\x04\\xFF\\x01\\xFFfft\\xFFf\\xFFn\\xFF1\\xFF2201\\xFFt";
const QByteArray TableSansMessageries =
    "127.0.0.1\\xFFb\\xFFSilencieux\\xFE\\xFF\\xFF\\xFF\\xFF\\x04\\xFF\\x01\\xFFcalme\\xFFn\\xFFn\\xFF1\\xFF2202\\xFFn";

class Salon1024 : public TableBureau {
protected:
    std::unique_ptr<ServeurWebEssai> web;

    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1024, 768))
            GTEST_SKIP() << "the smallest screen: what fits there fits on the others";
    }

    // The web server with the lobby's scripts: any login accepted, the list of its registry. The
    // address it reports for this computer is a public one, so that creating a table asks nothing
    // of the player first.
    void serveurWeb(const QByteArray &lignes = {})
    {
        web = std::make_unique<ServeurWebEssai>();
        ASSERT_TRUE(web->pret());
        ASSERT_TRUE(web->repond("SALON #C\\n#G198.51.100.7\\n" + lignes));
        ASSERT_TRUE(web->repond("GET /testconnexion.php 200 corps=1"));
    }

    // The program started with no welcome window nor chat, logged in: its lobby.
    Uinternet::TInternet *auSalon()
    {
        preferences(QStringLiteral("[Options]\r\nMontreBienvenue=false\r\nConnexChatAuto=false\r\n"
                                   "[OptionsInternet]\r\nAverti=true\r\n"));
        serveurWeb();
        demarre();
        return seConnecte();
    }

    qsizetype listesDemandees() const
    {
        qsizetype n = 0;
        for (const RequeteRecue &r : web->requetes())
            n += r.chemin() == "/serveurs.php";
        return n;
    }

    // The window whole on the screen, as the window manager frames it.
    static ::testing::AssertionResult entiere(const QWidget *w)
    {
        if (!w)
            return ::testing::AssertionFailure() << "pas de fenêtre";
        const QRect cadre = Bureau::Cadre(Bureau::De(w));
        if (!cadre.isEmpty() && ecran().contains(cadre))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << '"' << qPrintable(w->windowTitle()) << "\" dépasse de l'écran " << ecran().width() << "x"
               << ecran().height() << " : cadre " << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x"
               << cadre.height() << " (taille minimale " << w->minimumSizeHint().width() << "x"
               << w->minimumSizeHint().height() << ")\n"
               << Bureau::Etat();
    }

    // A control wholly on the screen, where the player can reach it.
    static ::testing::AssertionResult aLEcran(const QWidget *c)
    {
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        if (c->isVisible() && ecran().contains(r))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << '"' << qPrintable(c->property("text").toString()) << "\" de \""
                                             << qPrintable(c->window()->windowTitle()) << "\" hors de l'écran : "
                                             << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }

    // The window the step opens, looked at as soon as the window manager shows it: from inside its
    // loop when it is modal. The look closes it; the step waits until it is gone.
    void regarde(const QString &titre, const std::function<void()> &ouvre, const std::function<void(QWidget *)> &regard)
    {
        SCOPED_TRACE(titre.toStdString());
        DansLaModale modale(titre, regard);
        ouvre();
        QWidget *w = nullptr;
        ASSERT_TRUE(attendQue([&] { return modale.vue || posee(w = fenetre(titre)); }, Bureau::AttenteFenetre))
            << "la fenêtre \"" << qPrintable(titre) << "\" n'est pas venue à l'écran\n"
            << Bureau::Etat();
        if (!modale.vue)
            regard(w);
        ASSERT_TRUE(attendQue([&] { return !fenetre(titre) && !QApplication::activeModalWidget(); },
                              Bureau::AttenteFenetre))
            << "la fenêtre \"" << qPrintable(titre) << "\" reste à l'écran\n"
            << Bureau::Etat();
    }

    // A click on the window's button, once the window is whole on the screen; done when the
    // window went (a modal one is not closed otherwise behind the click's back).
    static void fermePar(QWidget *w, const QString &bouton)
    {
        EXPECT_TRUE(entiere(w));
        ASSERT_TRUE(clique(w, bouton)) << "pas de bouton \"" << qPrintable(bouton) << "\" dans \""
                                       << qPrintable(w->windowTitle()) << '"';
        const QPointer<QWidget> p(w);
        EXPECT_TRUE(attendQue([&] { return !p || !p->isVisible(); }, Bureau::AttenteFenetre))
            << "\"" << qPrintable(w->windowTitle()) << "\" reste ouverte après « " << qPrintable(bouton) << " »\n"
            << Bureau::Etat();
    }

    // The lobby's row of a table of the list, by its host.
    static int rangee(const QString &hote)
    {
        for (int r = 0; r < Uinternet::Rangees.size(); ++r)
            if (const int t = Uinternet::Rangees[r].table; t >= 1 && t <= Uinternet::NbTables
                                                           && Uinternet::lestables[t].NomServ == hote)
                return r;
        return -1;
    }

    static void choisit(Uinternet::TInternet *lobby, const QString &hote)
    {
        const int r = rangee(hote);
        ASSERT_GE(r, 0) << "pas de table de " << qPrintable(hote) << " dans la liste";
        clic(lobby->tables->viewport(), lobby->tables->visualItemRect(lobby->tables->item(r)).center());
        ASSERT_TRUE(attendQue([&] { return lobby->tables->currentRow() == r; }, Bureau::AttenteFenetre))
            << Bureau::Etat();
    }

    // The player comes back to a greyed window from the taskbar: the window manager activates it
    // (the program, which greyed it, need not agree).
    static void revientA(const QWidget *w)
    {
        Bureau::Activer(w, 0);
        ASSERT_TRUE(attendQue([&] { return Bureau::Active() == Bureau::De(w); }, Bureau::AttenteFenetre))
            << Bureau::Etat();
    }

    static void page(Uinternet::TInternet *lobby, int i)
    {
        clic(lobby->pages->tabBar(), lobby->pages->tabBar()->tabRect(i).center());
        ASSERT_TRUE(attendQue([&] { return lobby->pages->currentIndex() == i; }, Bureau::AttenteFenetre))
            << Bureau::Etat();
    }
};

// Logged in, the lobby stands whole on the screen; "Rafraîchir" asks the server for the list
// again and "Annuler" closes the lobby, both clicked through the X server.
TEST_F(Salon1024, LeSalonEntierRepondASesBoutons)
{
    Uinternet::TInternet *lobby = auSalon();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(entiere(lobby));
    for (QWidget *b : std::initializer_list<QWidget *>{lobby->Brafraichir, lobby->Bannul, lobby->Bcreer,
                                                       lobby->Brejoindre, lobby->Bspectateur})
        EXPECT_TRUE(aLEcran(b));

    ASSERT_TRUE(attendQue([&] { return lobby->Brafraichir->isEnabled(); }, Bureau::AttenteFenetre));
    const qsizetype avant = listesDemandees();
    clic(lobby->Brafraichir);
    EXPECT_TRUE(attendQue([&] { return listesDemandees() > avant; }, Bureau::AttenteFenetre))
        << "« Rafraîchir » ne redemande pas la liste des tables\n"
        << Bureau::Etat();

    clic(lobby->Bannul);
    EXPECT_TRUE(attendQue([&] { return !lobby->isVisible() && !Bureau::Montree(Bureau::De(lobby)); },
                          Bureau::AttenteFenetre))
        << "« Annuler » ne ferme pas le salon\n"
        << Bureau::Etat();
}

// "Créer une table" greys the lobby and opens the creation window above it, whole on the screen;
// when the player comes back to the greyed lobby (a taskbar, Alt+Tab), the window that greys it
// stays above it, else the lobby would look frozen.
TEST_F(Salon1024, LaCreationDeTableResteAuDessusDuSalonGrise)
{
    Uinternet::TInternet *lobby = auSalon();
    ASSERT_TRUE(lobby);
    clic(lobby->Bcreer);
    QWidget *creation = attendFenetre(Creation);
    ASSERT_TRUE(creation);
    EXPECT_TRUE(entiere(creation));
    EXPECT_FALSE(lobby->isEnabled());
    const Bureau::Fenetre salon = Bureau::De(lobby);
    EXPECT_TRUE(Bureau::Dessus(Bureau::De(creation), salon)) << Bureau::Etat();

    revientA(lobby);
    EXPECT_TRUE(Bureau::Dessus(Bureau::De(creation), salon))
        << "« " << qPrintable(Creation) << " » passe sous le salon qu'elle grise\n"
        << Bureau::Etat();

    ASSERT_TRUE(clique(creation, QStringLiteral("&Annuler")));
    EXPECT_TRUE(attendQue([&] { return !creation->isVisible() && lobby->isEnabled(); }, Bureau::AttenteFenetre))
        << Bureau::Etat();
}

// Every window of online play on the way from "Jeu sur Internet" to one's own table, opened as the
// player opens it, comes whole on the screen and answers its buttons: the login and its sign-up,
// the rules, the welcome, the lobby's two pages and the dialogs of its lists, its legend and
// search, the notices of the tables one joins, the creation of a table and the table itself.
TEST_F(Salon1024, ChaqueFenetreDuJeuEnLigneTientALEcran)
{
    preferences(QStringLiteral("[Options]\r\nMontreBienvenue=true\r\nConnexChatAuto=false\r\n"
                               "[OptionsInternet]\r\nAverti=false\r\n"));
    serveurWeb(TableFFT + "\\n" + TableSansMessageries + "\\n");
    demarre();

    ASSERT_TRUE(touche(m, QStringLiteral("F10")));
    QWidget *login = attendFenetre(QStringLiteral("Connexion à Internet"));
    ASSERT_TRUE(login);
    EXPECT_TRUE(entiere(login));
    // The sign-up greys the login window and stays above it, also when the player comes back to
    // the login window from the taskbar.
    regarde(QStringLiteral("Création ou modification de votre compte Internet"),
            [&] { ASSERT_TRUE(clique(login, QStringLiteral("ici"))); },
            [&](QWidget *w) {
                EXPECT_FALSE(login->isEnabled());
                revientA(login);
                EXPECT_TRUE(Bureau::Dessus(Bureau::De(w), Bureau::De(login)))
                    << "l'inscription passe sous la fenêtre qu'elle grise\n"
                    << Bureau::Etat();
                fermePar(w, QStringLiteral("&Annuler"));
            });
    ASSERT_TRUE(attendQue([&] { return login->isEnabled(); }, Bureau::AttenteFenetre)) << Bureau::Etat();

    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    remplit(c->pseudo, QStringLiteral("Essai"));
    remplit(c->pass, QStringLiteral("secret"));
    // The rules at the first login, then the welcome at the lobby's first showing.
    DansLaModale bienvenue(QStringLiteral("Bienvenue sur Velmorin !"),
                           [](QWidget *w) { fermePar(w, QStringLiteral("Ok !")); });
    regarde(QStringLiteral("Jouer sur Internet"), [&] { clic(c->Bok); },
            [](QWidget *w) { fermePar(w, QStringLiteral("J'accepte")); });
    Uinternet::TInternet *lobby = nullptr;
    ASSERT_TRUE(attendQue([&] { return bienvenue.vue && !QApplication::activeModalWidget()
                                       && posee(lobby = Uinternet::Internet()); },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();
    EXPECT_TRUE(entiere(lobby));
    // Back to the table from the taskbar: the lobby, a window of the table's, stays above it once
    // the welcome is gone.
    active(m);
    EXPECT_TRUE(Bureau::Dessus(Bureau::De(lobby), Bureau::De(m))) << Bureau::Etat();

    // The options page, and the dialogs of the friends' and the shortcuts' lists.
    page(lobby, 1);
    EXPECT_TRUE(entiere(lobby));
    Uinternet::TOptionsChat *o = lobby->OptionsChat;
    for (QWidget *b : std::initializer_list<QWidget *>{o->BAjouterAmi, o->BEnleverIgnore, o->BSupprimerRaccourci,
                                                       lobby->Bmontrer})
        EXPECT_TRUE(aLEcran(b));
    regarde(QStringLiteral("Ajouter un pseudo"), [&] { clic(o->BAjouterAmi); },
            [](QWidget *w) {
                EXPECT_TRUE(entiere(w));
                remplit(w->findChild<QLineEdit *>(), QStringLiteral("Bob"));
                fermePar(w, QStringLiteral("&O K"));
            });
    EXPECT_FALSE(o->CFTamis->findItems(QStringLiteral("Bob"), Qt::MatchExactly).isEmpty())
        << "le pseudo ajouté n'est pas dans « Mes amis »";
    regarde(QStringLiteral("Ajouter un raccourci"), [&] { clic(o->BAjouterRaccourci); },
            [](QWidget *w) {
                EXPECT_TRUE(entiere(w));
                const QList<QLineEdit *> champs = w->findChildren<QLineEdit *>();
                ASSERT_EQ(champs.size(), 2);
                remplit(champs[0], QStringLiteral("bjr"));
                remplit(champs[1], QStringLiteral("bonjour"));
                fermePar(w, QStringLiteral("&O K"));
            });
    EXPECT_FALSE(o->CFTRaccourcis->findItems(QStringLiteral("bjr (bonjour)"), Qt::MatchExactly).isEmpty())
        << "le raccourci ajouté n'est pas dans la liste";

    page(lobby, 0);
    regarde(QStringLiteral("Légende de la liste des tables"), [&] { clic(lobby->Blegende); },
            [](QWidget *w) { fermePar(w, QStringLiteral("&Fermer")); });
    regarde(QStringLiteral("Recherche de joueurs"), [&] { clic(lobby->Brechercher); },
            [](QWidget *w) { fermePar(w, QStringLiteral("&Fermer")); });
    // The notices of the tables one joins; "Non" leaves the player in the lobby.
    choisit(lobby, QStringLiteral("Signaleur"));
    regarde(QStringLiteral("Table FFT"), [&] { clic(lobby->Brejoindre); },
            [](QWidget *w) { fermePar(w, QStringLiteral("Non")); });
    choisit(lobby, QStringLiteral("Silencieux"));
    regarde(QStringLiteral("Messageries Interdites"), [&] { clic(lobby->Brejoindre); },
            [](QWidget *w) { fermePar(w, QStringLiteral("Non")); });

    // One's own table, from the creation window. It listens on a port the system chooses: the
    // default one may be another program's.
    Ureseau::MonPort = QStringLiteral("0");
    clic(lobby->Bcreer);
    QWidget *creation = attendFenetre(Creation);
    ASSERT_TRUE(creation);
    EXPECT_TRUE(entiere(creation));
    EXPECT_TRUE(Bureau::Dessus(Bureau::De(creation), Bureau::De(lobby))) << Bureau::Etat();
    ASSERT_TRUE(clique(creation, QStringLiteral("&O K")));
    QWidget *table = attendFenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(entiere(table));
}

} // namespace
