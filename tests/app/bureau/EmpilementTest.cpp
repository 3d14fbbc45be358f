// The windows a player opens while a window that stays on top is in front ("Connexion", "Votre
// table") come above it, as the window manager stacks them: the spectator list of the Options
// menu, by mouse and by keys; the help, by "Aide" and by F1, also when it was already open under
// that window; the seat choice of a saved deal loaded at the table.
#include "TableBureau.h"

#include "PairEssai.h"

#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTcpServer>

namespace {

const QString Aide = QStringLiteral("Aide de Velmorin");

class Empilement : public TableBureau {
protected:
    // The window manager shows w above `sous`, once it has taken the window in.
    static ::testing::AssertionResult dessus(QWidget *w, QWidget *sous)
    {
        if (!w || !sous)
            return ::testing::AssertionFailure() << "fenêtre absente";
        if (attendQue([&] { return Bureau::Dessus(Bureau::De(w), Bureau::De(sous)); }, Bureau::AttenteFenetre))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << '"' << qPrintable(w->windowTitle()) << "\" reste sous \""
                                             << qPrintable(sous->windowTitle()) << "\"\n"
                                             << Bureau::Etat();
    }

    // Closed as the player closes it: activated, then the key (the help goes when closed).
    static void ferme(QWidget *w, const QString &touches)
    {
        ASSERT_TRUE(w);
        const QString titre = w->windowTitle();
        ASSERT_TRUE(touche(w, touches));
        const QPointer<QWidget> p(w);
        EXPECT_TRUE(attendQue([p] { return !p || !p->isVisible(); }, Bureau::AttenteFenetre))
            << '"' << qPrintable(titre) << "\" reste à l'écran après " << qPrintable(touches) << "\n"
            << Bureau::Etat();
    }
};

TEST_F(Empilement, LaListeDesSpectateursVientSurVotreTable)
{
    preferences({});
    demarre();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    const QString titre = QStringLiteral("Liste des spectateurs");

    // By mouse: the main window's "Options", then the entry.
    active(m);
    QMenuBar *barre = m->menuBar();
    clic(barre, barre->actionGeometry(m->MOptions->menuAction()).center());
    ASSERT_TRUE(attendQue([this] { return m->MOptions->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    clic(m->MOptions, m->MOptions->actionGeometry(m->Listedesspectateurs1).center());
    QWidget *liste = attendFenetre(titre);
    EXPECT_TRUE(dessus(liste, table));
    ASSERT_TRUE(liste);
    ferme(liste, QStringLiteral("alt+F4"));

    // By keys: the main window again, then Alt+O and L.
    ASSERT_TRUE(touche(m, QStringLiteral("alt+o")));
    ASSERT_TRUE(attendQue([this] { return m->MOptions->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    Bureau::Touches(QStringLiteral("l"));
    EXPECT_TRUE(dessus(attendFenetre(titre), table));
}

TEST_F(Empilement, LAideVientSurLaFenetreOuElleEstDemandee)
{
    preferences({});
    demarre();
    // Opened from the main window (its F1), then left open: the local network's window comes
    // over it.
    ASSERT_TRUE(touche(m, QStringLiteral("F1")));
    QWidget *aide = attendFenetre(Aide);
    ASSERT_TRUE(aide);
    Ureseau::MonPort = QStringLiteral("0");
    ASSERT_TRUE(touche(m, QStringLiteral("F11")));
    QWidget *connexion = attendFenetre(QStringLiteral("Connexion"));
    ASSERT_TRUE(dessus(connexion, aide));
    // F1 there brings it above.
    ASSERT_TRUE(touche(connexion, QStringLiteral("F1")));
    EXPECT_TRUE(dessus(attendFenetre(Aide), connexion));
    ferme(fenetre(Aide), QStringLiteral("Escape"));

    // At the table: "Aide", then F1.
    ASSERT_TRUE(clique(connexion, QStringLiteral("Créer un &serveur")));
    ASSERT_TRUE(clique(connexion, QStringLiteral("&O K")));
    QWidget *table = attendFenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(clique(table, QStringLiteral("Aide")));
    EXPECT_TRUE(dessus(attendFenetre(Aide), table));
    ferme(fenetre(Aide), QStringLiteral("Escape"));
    ASSERT_TRUE(touche(table, QStringLiteral("F1")));
    EXPECT_TRUE(dessus(attendFenetre(Aide), table));
}

// A guest at a table whose host lets a deal be loaded: "Charger donne", the deal file chosen in
// the file window, then the seat choice.
TEST_F(Empilement, LeChoixDePositionVientSurVotreTable)
{
    preferences({});
    demarre();
    // The saved deal: seat i holds cards 18(i-1)+1 .. 18i, the dog the last six.
    Tdonne d;
    d.nombre = 4;
    for (int c = 1; c <= 78; ++c)
        (c > 72 ? d.chien : d.jeux[(c - 1) / 18 + 1]).add(c);
    const QString fichier = dir.filePath(QStringLiteral("essai.don"));
    ASSERT_TRUE(Uextensions::sauvedonne(fichier, d));

    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(touche(m, QStringLiteral("F11")));
    QWidget *connexion = attendFenetre(QStringLiteral("Connexion"));
    ASSERT_TRUE(clique(connexion, QStringLiteral("Se &connecter à l'IP ou au poste de nom :")));
    for (QLineEdit *champ : connexion->findChildren<QLineEdit *>()) {
        const bool port = champ->text() == QStringLiteral("2201");
        remplit(champ, port ? QString::number(serveur.serverPort()) : QStringLiteral("127.0.0.1"));
    }
    ASSERT_TRUE(clique(connexion, QStringLiteral("&O K")));
    ASSERT_TRUE(attendQue([&] { return serveur.hasPendingConnections(); }))
        << "personne ne se connecte à la table d'essai (port " << serveur.serverPort() << ")\n"
        << Bureau::Etat();
    PairEssai hote(serveur.nextPendingConnection());
    ASSERT_TRUE(hote.recoit(Ureseau::MsgDemandeEntree));
    Ureseau::table t;
    t.nombre = 4;
    t.NomServ = QStringLiteral("Hote");
    t.connected[2] = true;
    t.NomJou[2] = QStringLiteral("Essai");
    t.chargeDonnePossible = true;
    hote.ecrit(Ureseau::LigneReponseEntree(
        Ureseau::TReponseEntree{Ureseau::CodeEntree::Accepte, 3, Ureseau::InfosTable(t), {}, {}}));
    QWidget *table = attendFenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(table);

    bool vue = false;
    DansLaModale position(QStringLiteral("Position"), [&](QWidget *w) {
        vue = true;
        EXPECT_TRUE(dessus(w, table));
        clique(w, QStringLiteral("OK"));
        attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
    });
    // The file window, answered by typing the file's path and Return, as by the player.
    DansLaModale fichiers([](QWidget *w) { return qobject_cast<QFileDialog *>(w); },
                          [&](QWidget *w) { RepondFichiers(w, fichier); });
    ASSERT_TRUE(clique(table, QStringLiteral("Charger donne")));
    ASSERT_TRUE(attendQue([&] { return vue && !QApplication::activeModalWidget(); }));
    // The request goes to the host.
    const auto demande = hote.recoit(Ureseau::MsgDemandePartie);
    ASSERT_TRUE(demande);
    EXPECT_EQ(Ureseau::LitDemandePartie(*demande)->nombre, 4);
}

} // namespace
