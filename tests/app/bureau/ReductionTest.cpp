// Minimising one of the program's windows takes the whole program down with it: the local network's
// "Connexion", the login and its sign-up, and the creation of a table, each opened as the player
// opens it, minimised through the window manager as its minimise button does it; the window
// manager tells that the table went down with it, and that both come back from the taskbar.
#include "TableBureau.h"

#include "ServeurWebEssai.h"

#include <memory>

namespace {

class Reduction : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1024, 768))
            GTEST_SKIP() << "the window manager's work, alike on every screen";
    }

    // The window, which asks for the minimise button, minimised: the main window is minimised with
    // it. Brought back from the taskbar (the main window activated), both are on the screen again.
    // Each step waits until the program too has read what the window manager did, as a player's
    // pace leaves it time to: a restore sent before the program has read the minimising can be
    // overtaken by the program's own request to minimise the main window.
    void reduitLeProgramme(QWidget *w)
    {
        ASSERT_TRUE(w);
        const std::string titre = w->windowTitle().toStdString();
        const Bureau::Fenetre f = Bureau::De(w), principale = Bureau::De(m);
        EXPECT_TRUE(Bureau::Reductible(f)) << "« " << titre << " » ne demande pas le menu système et le bouton de réduction";
        Bureau::Reduire(f);
        ASSERT_TRUE(attendQue([&] {
            return Bureau::Reduite(f) && Bureau::Reduite(principale) && w->isMinimized() && m->isMinimized();
        }, Bureau::AttenteFenetre))
            << "« " << titre << " » réduite : elle " << (Bureau::Reduite(f) ? "est réduite" : "reste à l'écran")
            << (w->isMinimized() ? "" : " (pas pour le programme)") << ", la fenêtre principale "
            << (Bureau::Reduite(principale) ? "est réduite" : "reste à l'écran")
            << (m->isMinimized() ? "" : " (pas pour le programme)") << "\n"
            << Bureau::Etat();
        Bureau::Activer(m, 0);
        ASSERT_TRUE(attendQue([&] {
            return !Bureau::Reduite(principale) && !Bureau::Reduite(f) && !m->isMinimized() && !w->isMinimized()
                   && posee(w);
        }, Bureau::AttenteFenetre))
            << "le programme ne revient pas avec « " << titre << " »\n"
            << Bureau::Etat();
    }

    static void fermePar(QWidget *w, const QString &bouton)
    {
        ASSERT_TRUE(clique(w, bouton)) << "pas de bouton \"" << qPrintable(bouton) << '"';
        ASSERT_TRUE(attendQue([&] { return !w->isVisible() && !Bureau::Montree(Bureau::De(w)); }, Bureau::AttenteFenetre))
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

    // The local network (F11).
    ASSERT_TRUE(touche(m, QStringLiteral("F11")));
    QWidget *local = attendFenetre(QStringLiteral("Connexion"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(local));
    ASSERT_NO_FATAL_FAILURE(fermePar(local, QStringLiteral("&Annuler")));

    // The login ("Jeu sur Internet", F10), and the sign-up it opens.
    ASSERT_TRUE(touche(m, QStringLiteral("F10")));
    QWidget *login = attendFenetre(QStringLiteral("Connexion à Internet"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(login));
    ASSERT_TRUE(clique(login, QStringLiteral("ici")));
    QWidget *inscription = attendFenetre(QStringLiteral("Création ou modification de votre compte Internet"));
    ASSERT_NO_FATAL_FAILURE(reduitLeProgramme(inscription));
    ASSERT_NO_FATAL_FAILURE(fermePar(inscription, QStringLiteral("&Annuler")));

    // Logged in: the lobby's "Créer une table".
    ASSERT_TRUE(attendQue([&] { return login->isEnabled(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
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

} // namespace
