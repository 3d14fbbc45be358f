// Minimising one of the program's windows takes the whole program down with it, and the program
// comes back whole: the licence, the local network's "Connexion", the login and its sign-up, the
// creation of a table; at the table the player hosts, "Votre table" and the spectator list, the
// accept window, "Un joueur s'est déconnecté !", the end-of-deal window, the hands viewer and the
// trick review; as a guest, "Mot de passe exigé !" and the spectator's "Votre table". Each is
// opened as the player opens it and minimised through the window manager, as its minimise button
// or the window menu does it; the window manager tells that every window of the program went down
// with it, and that all come back when that window is activated from the taskbar (some from
// another window's entry): the window activated in front with the keys when it can take them;
// from the main window's entry, what waits for an answer, else the window last in front. Then
// the table goes on.
#include "TableBureau.h"

#include "InstanceEssai.h"
#include "PairEssai.h"
#include "ServeurWebEssai.h"

#include "game/UreseauTable.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"

#include <QMenu>
#include <QMenuBar>
#include <QTcpServer>

#include <memory>
#include <string>
#include <vector>

namespace {

class Reduction : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1024, 768))
            GTEST_SKIP() << "the window manager's work, alike on every screen";
    }

    // The program's windows that the window manager shows.
    static std::vector<QPointer<QWidget>> aLEcran()
    {
        std::vector<QPointer<QWidget>> v;
        for (QWidget *x : QApplication::topLevelWidgets())
            if (x->isVisible() && Bureau::Montree(Bureau::De(x)))
                v.emplace_back(x);
        return v;
    }
    static std::string liste(const std::vector<QPointer<QWidget>> &v, const std::function<bool(QWidget *)> &garde)
    {
        std::string s;
        for (const QPointer<QWidget> &x : v)
            if (x && garde(x))
                s += (s.empty() ? "« " : ", « ") + x->windowTitle().toStdString() + " »";
        return s.empty() ? "aucune" : s;
    }

    // The window minimised through the window manager (a window with a title bar asks for its
    // minimise button): every window of the program on the screen goes down with it. Brought back
    // by activating `par`, the window itself unless said (what a taskbar click on it does), all
    // are on the screen again; then `devant` is in front of the program's windows and has the
    // keys: what waits for an answer, else the window activated. Each step waits until the
    // program too has read what the window manager did, as a player's pace leaves it time to: a
    // restore sent before the program has read the minimising can be overtaken by the program's
    // own request to minimise the main window.
    void reduitLeProgramme(QWidget *w, QWidget *par = nullptr, QWidget *devant = nullptr)
    {
        ASSERT_TRUE(w);
        par = par ? par : w;
        devant = devant ? devant : par;
        const std::string titre = w->windowTitle().toStdString();
        const Bureau::Fenetre f = Bureau::De(w);
        const std::vector<QPointer<QWidget>> avant = aLEcran();
        ASSERT_TRUE(std::find(avant.begin(), avant.end(), w) != avant.end())
            << "« " << titre << " » n'est pas à l'écran";
        if (!(w->windowFlags() & Qt::FramelessWindowHint)) {
            EXPECT_TRUE(Bureau::Reductible(f))
                << "« " << titre << " » ne demande pas le menu système et le bouton de réduction";
        }
        const auto enBas = [](QWidget *x) { return Bureau::Reduite(Bureau::De(x)) && x->isMinimized(); };
        // Down, and the keys gone from the program for it too.
        Bureau::Reduire(f);
        ASSERT_TRUE(attendQue([&] {
            if (!enBas(m) || QApplication::activeWindow())
                return false;
            for (const QPointer<QWidget> &x : avant)
                if (x && x->isVisible() && !enBas(x))
                    return false;
            return true;
        }, Bureau::AttenteFenetre))
            << "« " << titre << " » réduite, restent à l'écran : "
            << liste(avant, [&](QWidget *x) { return x->isVisible() && !Bureau::Reduite(Bureau::De(x)); })
            << " ; pas réduites pour le programme : " << liste(avant, [](QWidget *x) { return !x->isMinimized(); })
            << " ; active pour le programme : "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "aucune")
            << "\n"
            << Bureau::Etat();
        // Exposed again: the program has read the window manager's word that it is back, which
        // comes before (the main window brought back by the program's own request is not back
        // for it until then).
        Bureau::Activer(par, 0);
        ASSERT_TRUE(attendQue([&] {
            for (const QPointer<QWidget> &x : avant)
                if (!x || !x->isVisible() || Bureau::Reduite(Bureau::De(x)) || x->isMinimized()
                    || !Bureau::Montree(Bureau::De(x)) || !x->windowHandle()->isExposed())
                    return false;
            return posee(w);
        }, Bureau::AttenteFenetre))
            << "le programme ne revient pas entier avec « " << titre << " » : restent en bas "
            << liste(avant, [](QWidget *x) { return Bureau::Reduite(Bureau::De(x)) || x->isMinimized(); })
            << " ; fermées " << liste(avant, [](QWidget *x) { return !x->isVisible(); }) << "\n"
            << Bureau::Etat();
        // In front: no window of the program but its own covers part of it, those that stay on
        // top among them.
        const auto couvre = [devant](QWidget *x) {
            if (x == devant)
                return false;
            for (const QWindow *h = x->windowHandle(); h; h = h->transientParent())
                if (h == devant->windowHandle())
                    return false;
            return !Bureau::Dessus(Bureau::De(devant), Bureau::De(x))
                   && Bureau::Cadre(Bureau::De(x)).intersects(Bureau::Cadre(Bureau::De(devant)));
        };
        const Bureau::Fenetre d = Bureau::De(devant);
        EXPECT_TRUE(attendQue([&] {
            for (const QPointer<QWidget> &x : avant)
                if (x && couvre(x))
                    return false;
            return Bureau::Active() == d && Bureau::Focus() == d && QApplication::activeWindow() == devant;
        }, Bureau::AttenteFenetre))
            << "ramené par « " << par->windowTitle().toStdString() << " », « "
            << devant->windowTitle().toStdString() << " » n'est pas devant avec le clavier : au-dessus d'elle "
            << liste(avant, couvre) << "\n"
            << Bureau::Etat();
    }

    // The local network's window (F11) filled to join the table of that server, before its "O K".
    void versLHote(const QTcpServer &hote, QWidget *&connexion)
    {
        ASSERT_TRUE(touche(m, QStringLiteral("F11")));
        connexion = attendFenetre(QStringLiteral("Connexion"));
        ASSERT_TRUE(clique(connexion, QStringLiteral("Se &connecter à l'IP ou au poste de nom :")));
        // The address, then the port, in the order the window lays them out.
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        ASSERT_EQ(champs.size(), 2);
        ASSERT_TRUE(attendQue([&] { return champs[0]->isEnabled(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
        ASSERT_NO_FATAL_FAILURE(remplit(champs[0], QStringLiteral("127.0.0.1")));
        ASSERT_NO_FATAL_FAILURE(remplit(champs[1], QString::number(hote.serverPort())));
    }

    // Closed by its button of that caption, else by Escape (a window that may go with it).
    static void fermePar(QWidget *w, const QString &bouton)
    {
        const QPointer<QWidget> p(w);
        const Bureau::Fenetre f = Bureau::De(w);
        if (bouton.isEmpty())
            ASSERT_TRUE(touche(w, QStringLiteral("Escape")));
        else
            ASSERT_TRUE(clique(w, bouton)) << "pas de bouton \"" << qPrintable(bouton) << '"';
        ASSERT_TRUE(attendQue([&] { return (!p || !p->isVisible()) && !Bureau::Montree(f); }, Bureau::AttenteFenetre))
            << Bureau::Etat();
    }
};

TEST_F(Reduction, ReduireUneFenetreReduitToutLeProgramme)
{
    preferences(QStringLiteral("[Options]\r\nMontreBienvenue=false\r\nConnexChatAuto=false\r\n"
                               "[OptionsInternet]\r\nAverti=true\r\n"));
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("SALON #C\\n"));
    demarre();

    // The licence (Aide › Licence), a plain window the main window would come back over.
    QMenuBar *barre = m->menuBar();
    clic(barre, barre->actionGeometry(m->MAide->menuAction()).center());
    ASSERT_TRUE(attendQue([this] { return m->MAide->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    QAction *licence = nullptr;
    for (QAction *a : m->MAide->actions())
        if (a->text() == QStringLiteral("Licence"))
            licence = a;
    ASSERT_TRUE(licence);
    clic(m->MAide, m->MAide->actionGeometry(licence).center());
    QWidget *aide = attendFenetre(QStringLiteral("Aide de Velmorin"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(aide));
    ASSERT_NO_FATAL_FAILURE(fermePar(aide, {}));

    // The local network (F11).
    ASSERT_TRUE(touche(m, QStringLiteral("F11")));
    QWidget *local = attendFenetre(QStringLiteral("Connexion"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(local));
    ASSERT_NO_FATAL_FAILURE(fermePar(local, QStringLiteral("&Annuler")));

    // The login ("Jeu sur Internet", F10), and the sign-up it opens.
    ASSERT_TRUE(touche(m, QStringLiteral("F10")));
    QWidget *login = attendFenetre(QStringLiteral("Connexion à Internet"));
    // What the player typed is still there when the window comes back.
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    remplit(c->pseudo, QStringLiteral("Autre"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(login));
    EXPECT_EQ(c->pseudo->text().toStdString(), "Autre") << "le champ ne garde pas ce que le joueur a tapé";
    ASSERT_TRUE(clique(login, QStringLiteral("ici")));
    QWidget *inscription = attendFenetre(QStringLiteral("Création ou modification de votre compte Internet"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(inscription));
    ASSERT_NO_FATAL_FAILURE(fermePar(inscription, QStringLiteral("&Annuler")));

    // Logged in: the lobby's "Créer une table".
    ASSERT_TRUE(attendQue([&] { return login->isEnabled(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    remplit(c->pseudo, QStringLiteral("Essai"));
    remplit(c->pass, QStringLiteral("secret"));
    clic(c->Bok);
    Uinternet::TInternet *lobby = nullptr;
    ASSERT_TRUE(attendQue([&] { return posee(lobby = Uinternet::Internet()); }, Bureau::AttenteFenetre))
        << Bureau::Etat();
    clic(lobby->Bcreer);
    QWidget *creation = attendFenetre(QStringLiteral("Création de la Table"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(creation));
    ASSERT_NO_FATAL_FAILURE(fermePar(creation, QStringLiteral("&Annuler")));
}

// At the table the player hosts, filtered: "Votre table" and its spectator list, the accept
// window of a guest, "Un joueur s'est déconnecté !" when the guest's program ends mid-deal, then
// at the deal's end "Fin de la partie" (a window without border icons: the window manager draws
// nothing around it, its caption is inside), also when the table goes down, its trick review and
// the hands viewer. After each, the table goes on from where it was.
TEST_F(Reduction, LesFenetresDeLaTableReduisentToutLeProgramme)
{
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);

    // The spectator list: the main window's Alt+O, then L.
    ASSERT_TRUE(touche(m, QStringLiteral("alt+o")));
    ASSERT_TRUE(attendQue([this] { return m->MOptions->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    Bureau::Touches(QStringLiteral("l"));
    QWidget *spectateurs = attendFenetre(QStringLiteral("Liste des spectateurs"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(spectateurs));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(table));
    ASSERT_TRUE(bouton(table, QStringLiteral("Démarrer")) && bouton(table, QStringLiteral("Annuler la table")))
        << Bureau::Etat();
    ASSERT_TRUE(touche(spectateurs, QStringLiteral("alt+F4")));
    ASSERT_TRUE(attendQue([&] { return !spectateurs->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();

    // A guest asks to sit down: the host answers once the program is back.
    ASSERT_NO_FATAL_FAILURE(filtre(table));
    QTemporaryDir racine;
    auto invite = std::make_unique<InstanceEssai>(
        racine, QStringLiteral("Invite"),
        QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(Ureseau::PortEcoute()),
                    QStringLiteral("--auto")});
    // The guest's program starts first, which on a busy machine takes longer than a window takes
    // to come: the window manager's time is counted from the host's window.
    ASSERT_TRUE(attendQue([] { return fenetre(QStringLiteral("Nouveau joueur connecté")) != nullptr; }))
        << "l'hôte ne montre pas l'arrivée de l'invité\n" << invite->journal().toStdString();
    QWidget *accueil = attendFenetre(QStringLiteral("Nouveau joueur connecté"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(accueil));
    ASSERT_TRUE(clique(accueil, QStringLiteral("&O K")));
    const auto assis = [] {
        for (int k = 1; k <= 4; ++k)
            if (Ureseau::MaTable.connected[k] && Ureseau::MaTable.EstPret[k])
                return true;
        return false;
    };
    ASSERT_TRUE(attendQue(assis)) << "l'invité accepté n'est pas assis\n" << invite->journal().toStdString();

    // A deal fixed by its seed: a seat with the Petit alone would cancel it with a box of its own.
    Uextensions::FixeGraine(1);
    ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [] { return Uia::nbplis >= 1; }));
    invite.reset();
    QWidget *parti = attendFenetre(QStringLiteral("Un joueur s'est déconnecté !"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(parti));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(m, m, parti));
    ASSERT_TRUE(clique(parti, QStringLiteral("&O K")));

    // The computer plays the guest's seat to the deal's end.
    Ufinpartie::Tfinpartie *fin = Ufinpartie::finpartie;
    ASSERT_TRUE(joue({}, [fin] { return fin && fin->isVisible(); }));
    ASSERT_TRUE(attendFenetre(QStringLiteral("Fin de la partie")));
    EXPECT_EQ(Bureau::Bords(Bureau::De(fin)), (std::vector<std::uint32_t>{0, 0, 0, 0}))
        << "le gestionnaire de fenêtres lui dessine un cadre, avec sa barre de titre et ses boutons\n"
        << Bureau::Etat();
    EXPECT_TRUE(montreSonTitre(fin)) << "« Fin de la partie » ne montre pas son titre";
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(fin));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(m, m, fin));

    // The hands viewer comes back in front from its own entry, though the end-of-deal window
    // still waits for an answer; from the main window's, the end-of-deal window does.
    clic(fin->BRmains);
    QWidget *mains = attendFenetre(QStringLiteral("Mains des joueurs"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(mains));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(mains, m, fin));

    // The trick review (it stays on top), with the viewer brought in front of it: neither waits,
    // each comes back in front from its own taskbar entry, and the viewer, last in front, from
    // the main window's.
    active(fin);
    clic(fin->BRplis);
    ASSERT_TRUE(attendQue([fin] { return fin->windowTitle() == QStringLiteral("Revoir les plis") && posee(fin); },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();
    EXPECT_TRUE(montreSonTitre(fin)) << "« Revoir les plis » ne montre pas son titre";
    active(mains);
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(mains));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(mains, m, mains));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(fin));
    clic(fin->Rsuiv);
    ASSERT_TRUE(attendQue([fin] { return fin->RNumPli->currentIndex() == 1; }, Bureau::AttenteFenetre))
        << Bureau::Etat();
    clic(fin->Rfin);
    ASSERT_TRUE(attendQue([fin] { return fin->windowTitle() == QStringLiteral("Fin de la partie") && posee(fin); },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();
    ASSERT_TRUE(touche(mains, QStringLiteral("Escape")));
    ASSERT_TRUE(attendQue([mains] { return !mains->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();

    // The table goes on: the next deal's "Votre table".
    ASSERT_TRUE(clique(fin, QStringLiteral("&Continuer")));
    ASSERT_EQ(attendFenetre(QStringLiteral("Votre table")), table);

    // The table's chat dragged over "Votre table", which stays on top: brought back by its own
    // entry, it is in front of it.
    QWidget *chat = fenetre(QStringLiteral("Chat"));
    ASSERT_TRUE(chat);
    ASSERT_TRUE(Bureau::TireTitre(Bureau::De(chat), Bureau::Cadre(Bureau::De(table)).topLeft() + QPoint(30, 30)))
        << "le chat ne suit pas le pointeur\n" << Bureau::Etat();
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(chat));
}

// A guest joins by the local network's window a table that asks a password: "Mot de passe exigé
// !" minimised and brought back, "Connexion" too by its own entry, and the password window that
// waits by the main window's; the player tries again, as a spectator, while it waits: the
// first connection is given up at the host, the window comes back for the second, and the
// spectator's "Votre table", once the password is taken, goes down and comes back with the
// program too.
TEST_F(Reduction, LeMotDePasseEtLaTableDuSpectateurReduisentToutLeProgramme)
{
    QTcpServer hote;
    ASSERT_TRUE(hote.listen(QHostAddress::LocalHost, 0));
    const auto suivante = [&hote]() -> std::unique_ptr<PairEssai> {
        if (!attendQue([&] { return hote.hasPendingConnections(); }, Bureau::AttenteFenetre))
            return nullptr;
        return std::make_unique<PairEssai>(hote.nextPendingConnection());
    };
    const QByteArray motDePasseRequis =
        Ureseau::LigneReponseEntree(Ureseau::TReponseEntree{Ureseau::CodeEntree::MotDePasseRequis, 0, {}, {}, {}});

    preferences({});
    demarre();
    QWidget *connexion = nullptr;
    ASSERT_NO_FATAL_FAILURE(versLHote(hote, connexion));
    ASSERT_TRUE(clique(connexion, QStringLiteral("&O K")));
    std::unique_ptr<PairEssai> premiere = suivante();
    ASSERT_TRUE(premiere) << "pas de connexion à l'hôte\n" << Bureau::Etat();
    ASSERT_TRUE(premiere->recoit(Ureseau::MsgDemandeEntree));
    premiere->ecrit(motDePasseRequis);
    QWidget *mdp = attendFenetre(QStringLiteral("Mot de passe exigé !"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(mdp));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(connexion));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(connexion, m, mdp));

    // Once more, as a spectator, while the first join waits for its password: "Connexion" brought
    // in front of it.
    ASSERT_TRUE(attendQue([&] { return connexion->isEnabled(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    active(connexion);
    ASSERT_TRUE(clique(connexion, QStringLiteral("Être simplement spectateur")));
    ASSERT_TRUE(clique(connexion, QStringLiteral("&O K")));
    std::unique_ptr<PairEssai> seconde = suivante();
    ASSERT_TRUE(seconde) << "pas de seconde connexion à l'hôte\n" << Bureau::Etat();
    const auto demande = seconde->recoit(Ureseau::MsgDemandeEntree);
    ASSERT_TRUE(demande);
    EXPECT_TRUE(premiere->ferme(Bureau::AttenteFenetre)) << "l'hôte garde la première connexion de l'invité";
    seconde->ecrit(motDePasseRequis);
    QAbstractButton *ok = bouton(mdp, QStringLiteral("O K"));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(attendQue([&] {
        return ok->isEnabled() && posee(mdp) && !mdp->isMinimized() && Bureau::Active() == Bureau::De(mdp);
    }, Bureau::AttenteFenetre))
        << "« Mot de passe exigé ! » ne revient pas pour le nouvel essai\n"
        << Bureau::Etat();
    QLineEdit *pwd = mdp->findChild<QLineEdit *>();
    ASSERT_TRUE(pwd);
    ASSERT_NO_FATAL_FAILURE(remplit(pwd, QStringLiteral("secret")));
    clic(ok);
    const auto avecMotDePasse = seconde->recoit(Ureseau::MsgDemandeEntree);
    ASSERT_TRUE(avecMotDePasse);
    const auto d = Ureseau::LitDemandeEntree(*avecMotDePasse);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->motDePasse, QStringLiteral("secret"));

    Ureseau::table t;
    t.nombre = 4;
    t.NomServ = QStringLiteral("Hote");
    t.SpectAuto = true;
    t.ModeEntree = 3;
    seconde->ecrit(Ureseau::LigneReponseEntree(
        Ureseau::TReponseEntree{Ureseau::CodeEntree::Accepte, 10, Ureseau::InfosTable(t), {}, {}}));
    QWidget *table = attendFenetre(QStringLiteral("Votre table"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(table));
    EXPECT_TRUE(Ureseau::IsSpectateur);
}

// Seated at a table whose deal runs, the player is told "Partie en cours" above "Votre table",
// which waits for his OK. He goes back to the table, minimises it, and takes the program back by
// the main window's entry: the notice is in front with the keys.
TEST_F(Reduction, LaNoticeDePartieEnCoursRevientDevantParLaFenetrePrincipale)
{
    QTcpServer hote;
    ASSERT_TRUE(hote.listen(QHostAddress::LocalHost, 0));
    preferences({});
    demarre();
    QWidget *connexion = nullptr;
    ASSERT_NO_FATAL_FAILURE(versLHote(hote, connexion));
    ASSERT_TRUE(clique(connexion, QStringLiteral("&O K")));
    ASSERT_TRUE(attendQue([&] { return hote.hasPendingConnections(); }, Bureau::AttenteFenetre))
        << "pas de connexion à l'hôte\n" << Bureau::Etat();
    PairEssai pair(hote.nextPendingConnection());
    ASSERT_TRUE(pair.recoit(Ureseau::MsgDemandeEntree));
    Ureseau::table t;
    t.nombre = 4;
    t.NomServ = QStringLiteral("Hote");
    t.SpectAuto = true;
    t.ModeEntree = 1;
    t.etat = Ureseau::EtatTable::Pli(5);
    pair.ecrit(Ureseau::LigneReponseEntree(
        Ureseau::TReponseEntree{Ureseau::CodeEntree::Accepte, 3, Ureseau::InfosTable(t), {}, {}}));
    QWidget *table = attendFenetre(QStringLiteral("Votre table"));
    QWidget *notice = attendFenetre(QStringLiteral("Partie en cours"));
    ASSERT_TRUE(table && notice);
    active(table);
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(table, m, notice));
}

} // namespace
