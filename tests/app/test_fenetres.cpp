// The lobby's windows on the offscreen platform: sign-up (its checks, its request, each reply),
// table creation (reachability test, registration), and joining a listed table from the lobby.

#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "app/Ulegende.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "lobby/Uavertissements.h"
#include "lobby/Ubienvenue.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "base/Uaide.h"
#include "lobby/Uinscription.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHash>
#include <QDir>
#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

class Fenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return reponse;
        });
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
    }
    void TearDown() override
    {
        Uboites::setRepondeur({});
        ResetCouches();
    }
    void remplit(Uinscription::Tinscription *f)
    {
        f->Lpseudo->setText(QStringLiteral(" \u00a0Zoé "));
        f->Lpass->setText(QStringLiteral("pw"));
        f->Lpass2->setText(QStringLiteral("pw"));
        f->Lnom->setText(QStringLiteral("Durand"));
        f->Lprenom->setText(QStringLiteral("Zoé"));
        f->Lmail->setText(QStringLiteral("zoe @ex.fr"));
        f->Licq->setText(QStringLiteral("zoe.skype"));
        f->Lannee->setText(QStringLiteral("85"));
        f->Lmois->setText(QStringLiteral("3"));
        f->Ljour->setText(QStringLiteral("7"));
        f->Lf->setChecked(true);
        f->commentaire->setPlainText(QStringLiteral("ligne un\nligne deux"));
    }
    QStringList boites;
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
};

} // namespace

TEST_F(Fenetres, InscriptionVerifieLesChampsAvantTout)
{
    Uinscription::Tinscription *f = Uinscription::Inscription();
    f->show();
    struct Cas {
        std::function<void()> gache;
        QString boite;
    } cas[] = {
        {[&] { f->Lpseudo->setText(QStringLiteral("  \u00b6 ")); }, "Erreur ! | Un des champs obligatoires n'a pas été rempli"},
        {[&] { f->Lpass2->setText(QStringLiteral("autre")); }, "Erreur ! | Votre mot de passe a mal été tapé"},
        {[&] { f->Lmail->setText(QStringLiteral("z.o@exfr")); },
         "Erreur ! | Votre adresse email n'a pas le bon format, veuillez la vérifier."},
    };
    for (const Cas &c : cas) {
        boites.clear();
        remplit(f);
        c.gache();
        f->Benregistre->click();
        EXPECT_EQ(boites, QStringList{c.boite});
        EXPECT_TRUE(f->Benregistre->isEnabled());
        EXPECT_TRUE(Uextensions::moi.nom.isEmpty());   // nothing stored
        if (c.boite.contains(QStringLiteral("mal été tapé"))) {
            EXPECT_TRUE(f->Lpass->text().isEmpty() && f->Lpass2->text().isEmpty());
        }
    }
    // The preferences' default pseudo goes away when the field is entered; a real one stays.
    for (const QString &p : {QStringLiteral("Votre_Pseudo"), QStringLiteral("Zoé")}) {
        f->Lpseudo->setText(p);
        QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f->Lpseudo, &entree);
        EXPECT_EQ(f->Lpseudo->text(), p == QLatin1String("Votre_Pseudo") ? QString() : p);
    }
}

// The request carries the cleaned and stored information; each reply letter shows its box.
TEST_F(Fenetres, InscriptionEnvoieEtChaqueReponseAffichesaBoite)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    Ureseau::DejaAuthentifie = true;
    int sauvees = 0;
    Uinscription::SauvePreferences = [&] { ++sauvees; };
    struct Cas {
        QByteArray corps;
        QString boite;
        bool ouverte;
    } cas[] = {
        {"d", "Inscription impossible | Ce pseudo est utilisé par quelqu'un d'autre ou votre mot de passe ne correspond pas.", true},
        {"+", "Inscription refusée | Vous avez atteint le nombre maximum de pseudos inscrits.", true},
        {"p", "Inscription impossible | Désolé, les inscriptions ne sont pour le moment pas acceptées.", true},
        {"mA bientot", "Inscription information | A bientot", true},
        {"i", "Inscription ok | Informations enregistrées !", false},
    };
    Uinscription::Tinscription *f = Uinscription::Inscription();
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.corps.toStdString());
        boites.clear();
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond("GET /inscription.php 200 corps=" + c.corps));
        f->show();
        remplit(f);
        f->Benregistre->click();
        EXPECT_FALSE(f->Benregistre->isEnabled());
        ASSERT_TRUE(s.attend(++n));
        ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
        EXPECT_EQ(boites.value(0), c.boite);
        EXPECT_TRUE(f->Benregistre->isEnabled());
        EXPECT_EQ(f->isVisible(), c.ouverte);
    }
    EXPECT_FALSE(Ureseau::DejaAuthentifie);
    EXPECT_EQ(sauvees, 5);
    EXPECT_EQ(Uextensions::MonPseudo, QStringLiteral("Zoé"));
    EXPECT_EQ(Uextensions::moi.mail, QStringLiteral("zoe@ex.fr"));
    EXPECT_EQ(Uextensions::moi.icq, QString());
    EXPECT_EQ(Uextensions::moi.commentaire, QStringLiteral("ligne un/nligne deux"));
    EXPECT_EQ(Uextensions::moi.sexe, 'F');
    const QByteArray q = s.requetes()[0].requete();
    EXPECT_TRUE(q.startsWith("pseudo=Zo%E9&&hashpass=" + Uextensions::hashpass(QStringLiteral("pw"))
                             + "&&email=zoe%40ex.fr&&nom=Durand&&prenom=Zo%E9&&ver="))
        << q.toStdString();
    EXPECT_TRUE(q.contains("&&publi=0&&ch="));
    EXPECT_EQ(s.requetes()[0].entete("Referer"), "VL " + Uextensions::ApplicationVersion().toLatin1());
    EXPECT_FALSE(q.contains("icq="));
    EXPECT_TRUE(q.contains("&&dep=0&&liste=1&&id=Ab%2B7%3DQ%E9z&&url=&&sexe=femme&&anniversaire=1985-3-7"
                           "&&licence=&&com=ligne%B6un%2Fnligne%B6deux"))
        << q.toStdString();
    // The comment comes back as two lines.
    f->show();
    EXPECT_EQ(f->commentaire->toPlainText(), QStringLiteral("ligne un\nligne deux"));

    // A transport failure is told and the button works again.
    boites.clear();
    ASSERT_TRUE(s.repond("VIDE"));
    ASSERT_TRUE(s.repond("GET /inscription.php 503 corps=x"));
    remplit(f);
    f->Benregistre->click();
    ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
    EXPECT_EQ(boites.value(0), QStringLiteral("Erreur ! | Connexion impossible.\n\rDemande refusée par le serveur (erreur "
                                              "HTTP 503) : ")
                                   + s.base() + "inscription.php");
    EXPECT_TRUE(f->Benregistre->isEnabled());
}

// OK tests the table's reachability once per run, then opens the table and registers it.
TEST_F(Fenetres, CreerUneTableTesteLAccesPuisLEnregistre)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 fois=1 corps=00https://aide.exemple/pc#fin"));
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(s.repond("GET /jeu.php 200 corps=ok"));
    Uextensions::MonPseudo = QStringLiteral("Hote");
    Uoptions::password = QStringLiteral("pw");
    Ureseau::MonPort = QStringLiteral("0");
    Uia::nombre = 3;
    Ucreertable::TCreerTable *f = Ucreertable::CreerTable();
    f->show();
    EXPECT_TRUE(f->Gnombre[0]->isChecked());
    f->ME3->setChecked(true);
    f->mdp->clear();
    f->Bok->click();
    EXPECT_EQ(boites, QStringList{"Mot de passe | Vous devez saisir un mot de passe pour protéger l'entrée de la table."});
    boites.clear();
    f->ME1->setChecked(true);
    f->commentaire->setText(QStringLiteral("  [ia sournoise"));
    // The first test says no: help is offered, the table is not opened.
    reponse = Uboites::Bouton::Non;
    f->Bok->click();
    EXPECT_FALSE(f->Bok->isEnabled());
    ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
    EXPECT_EQ(boites.value(0), QStringLiteral("Table inaccessible | Votre table est inaccessible. Souhaitez-vous de "
                                              "l'aide pour configurer votre PC ?"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(Ureseau::IsServ);
    EXPECT_EQ(Ureseau::PortEcoute(), 0);
    // The second passes: the table opens and its registration leaves.
    f->Bok->click();
    ASSERT_TRUE(s.attend(3));
    EXPECT_EQ(s.requetes()[1].chemin(), "/testconnexion.php");
    // Port 0 lets the system choose: the port the table got is the one tested and published.
    ASSERT_NE(Ureseau::PortEcoute(), 0);
    EXPECT_TRUE(s.requetes()[1].requete().contains("&&port=" + QByteArray::number(Ureseau::PortEcoute()) + "&&pseudo=Hote"))
        << s.requetes()[1].requete().constData();
    EXPECT_EQ(s.requetes()[2].chemin(), "/jeu.php");
    // Both of the window's clients accept pictures; the registration alone carries the reference.
    const QByteArray images = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    for (const RequeteRecue &r : s.requetes()) {
        EXPECT_EQ(r.entete("Accept"), images) << r.cible.toStdString();
        EXPECT_EQ(r.entete("User-Agent"), "Mozilla/4.0");
    }
    EXPECT_EQ(s.requetes()[1].entete("Referer"), QByteArray());
    EXPECT_EQ(s.requetes()[2].entete("Referer"), "VL " + Uextensions::ApplicationVersion().toLatin1());
    const QByteArray q = s.requetes()[2].requete();
    EXPECT_TRUE(q.contains("&&koa=1&&")) << q.toStdString();
    EXPECT_TRUE(q.contains("&&iatype=classique&&compet=False")) << q.toStdString();
    EXPECT_TRUE(q.contains("erreur")) << q.toStdString();
    EXPECT_TRUE(Ureseau::IsServ);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(Ucreertable::tableAccessible);
    EXPECT_EQ(Ureseau::MaTable.nombre, 3);
    EXPECT_EQ(Ureseau::MaTable.ID, 'z');
    EXPECT_EQ(Ureseau::MaTable.commentaire, QStringLiteral("erreur"));
    EXPECT_TRUE(Uvotretable::Visible());
    EXPECT_GT(Ureseau::PortEcoute(), 0);
}

// A listed table is joined from the lobby: the connection goes to its address and port and the
// join request follows; a heading row joins nothing.
TEST_F(Fenetres, LeLobbyRejointUneTableListee)
{
    QTcpServer hote;
    ASSERT_TRUE(hote.listen(QHostAddress::LocalHost));
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    Uinternet::gere("127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF
                    + "bonsoir" + FF + "n" + FF + "c" + FF + "1" + FF + QByteArray::number(hote.serverPort()) + "\n");
    Ureseau::DejaAuthentifie = true;
    Uinternet::VientDeSeConnecter = true;
    Uextensions::MonPseudo = QStringLiteral("Invite");
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    ASSERT_EQ(l->tables->count(), 2);
    l->tables->setCurrentRow(0);
    l->Brejoindre->click();
    EXPECT_EQ(boites, QStringList{"Aucune table sélectionnée ! | Vous devez d'abord sélectionner une table dans la "
                                  "liste  !"});
    l->tables->setCurrentRow(1);
    l->Brejoindre->click();
    EXPECT_FALSE(l->Brejoindre->isEnabled());
    EXPECT_EQ(Ureseau::MaTable.NomServ, QStringLiteral("Hote"));
    ASSERT_TRUE(attendQue([&] { return hote.hasPendingConnections(); }));
    QTcpSocket *s = hote.nextPendingConnection();
    ASSERT_TRUE(attendQue([&] { return s->bytesAvailable() > 0; }));
    const QByteArray ligne = s->readAll();
    EXPECT_EQ(std::uint8_t(ligne[0]), Ureseau::MsgDemandeEntree);
    EXPECT_TRUE(ligne.contains("Invite"));
}

// A live (id 199) or tournament (id 198) server of the list takes the connection and then stays
// silent, or hangs up before answering: the player is told, the lobby's buttons come back and
// nothing is left hosted or under way.
TEST_F(Fenetres, UnServeurMuetOuQuiRaccrocheLaisseLeLobbyUtilisable)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    struct Cas {
        int id;
        bool raccroche;
        QString raison;
    } cas[] = {
        {199, false, QStringLiteral("Le serveur ne répond pas.")},
        {199, true, QStringLiteral("Le serveur a coupé la connexion.")},
        {198, false, QStringLiteral("Le serveur ne répond pas.")},
        {198, true, QStringLiteral("Le serveur a coupé la connexion.")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.raccroche);
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return Uboites::Bouton::Ok;
        });
        boites.clear();
        // The time-out only where the server stays silent, so that it cannot beat a hang-up.
        Ureseau::DelaiReponseServeurMs = c.raccroche ? 600000 : 300;
        QTcpServer serveur;
        ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost));
        Uinternet::gere("127.0.0.1" + FF + char(c.id) + FF + "Serveur" + FE + FF + FF + FF + FF + char(4) + FF
                        + char(1) + FF + FF + "n" + FF + "c" + FF + "1" + FF
                        + QByteArray::number(serveur.serverPort()) + "\n");
        Ureseau::DejaAuthentifie = true;
        Uinternet::VientDeSeConnecter = true;
        Uinternet::TInternet *l = Uinternet::Internet();
        l->show();
        int rangee = -1;
        for (int r = 0; r < Uinternet::Rangees.size(); ++r)
            if (Uinternet::Rangees[r].table == 1)
                rangee = r;
        ASSERT_GE(rangee, 0);
        l->tables->setCurrentRow(rangee);
        l->Brejoindre->click();
        EXPECT_FALSE(l->Brejoindre->isEnabled());
        ASSERT_TRUE(attendQue([&] { return serveur.hasPendingConnections(); }));
        QTcpSocket *s = serveur.nextPendingConnection();
        // The entry message arrives; then silence, or the line is cut.
        ASSERT_TRUE(attendQue([&] { return s->bytesAvailable() > 0; }));
        if (c.raccroche)
            s->disconnectFromHost();
        ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
        EXPECT_EQ(boites.join(u'\n').toStdString(),
                  (QStringLiteral("Erreur Table | Connexion impossible.\n\r") + c.raison).toStdString());
        for (QPushButton *b : {l->Bcreer, l->Brejoindre, l->Bspectateur})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        EXPECT_FALSE(Ureseau::IsServ);
        EXPECT_FALSE(Ureseau::JeuInternet);
        // The silent server's connection is closed by the program.
        EXPECT_TRUE(attendQue([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
        l->hide();
    }
}

TEST_F(Fenetres, LaRechercheChoisitLaTableDuJoueur)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    auto ligne = [&](const QByteArray &hote, const QByteArray &place) {
        return "1.1.1.1" + FF + "z" + FF + hote + FE + place + FF + FF + FF + FF + char(4) + FF + char(1) + FF + FF
               + "n" + FF + "c" + FF + "1" + FF + "2201\n";
    };
    Uinternet::gere(ligne("Alpha", "Zo" + QByteArray(1, char(0xB6)) + "e") + ligne("Beta", "Cid"));
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    Uinternet::TRechercheJoueur *r = Uinternet::RechercheJoueur();
    r->show();
    r->Epseudo->setText(QStringLiteral("cid"));
    r->Bok->click();
    EXPECT_EQ(r->etat->text(), QStringLiteral("cid joue à 4 joueurs."));
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), 2);
    r->Epseudo->setText(QStringLiteral("ZO E"));   // the server's escaping undone, case of letters ignored
    r->Bok->click();
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), 1);
    r->Epseudo->setText(QStringLiteral("Personne"));
    r->Bok->click();
    EXPECT_EQ(r->etat->text(), QStringLiteral("Joueur absent des tables !"));
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), -1);

    // The players list's "Rechercher" searches the selected name at once, and does nothing
    // without a selection.
    r->hide();
    Uinternet::TSalonChat *salon = Uinternet::Internet()->Salon;
    Uinternet::JoueurJoint("Cid");
    Uinternet::JoueurJoint("Zed");
    Uinternet::drawListeChat();
    ASSERT_EQ(salon->Joueurs->count(), 2);
    salon->Joueurs->setCurrentRow(-1);
    salon->Rechercher1->trigger();
    EXPECT_FALSE(r->isVisible());
    salon->Joueurs->setCurrentRow(0);
    ASSERT_EQ(salon->Choisi(), QStringLiteral("Cid"));
    salon->Rechercher1->trigger();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Epseudo->text(), QStringLiteral("Cid"));
    EXPECT_EQ(r->etat->text(), QStringLiteral("Cid joue à 4 joueurs."));
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), 2);
    // The search window goes with the lobby.
    Uinternet::Internet()->hide();
    EXPECT_FALSE(r->isVisible());
}

// The lobby, the login and the sign-up drawn offscreen; VELMORIN_CAPTURES_LOBBY keeps the pictures.
TEST_F(Fenetres, LesFenetresSeDessinent)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    auto ligne = [&](const QByteArray &hote, const QByteArray &places, int nombre, const QByteArray &com,
                     const QByteArray &fft) {
        QByteArray l = "1.1.1.1" + FF + "z" + FF + hote + FE;
        const QList<QByteArray> p = places.split(',');
        for (int k = 0; k < 4; ++k)
            l += (k < p.size() ? p[k] : QByteArray()) + FF;
        return l + char(nombre) + FF + char(1) + FF + com + FF + fft + FF + "c" + FF + "1" + FF + "2201\n";
    };
    Uinternet::gere(ligne("Marie", "Paul", 3, "partie tranquille", "n") + ligne("Luc", "Ana,Bob,Cid", 4, "", "f")
                    + ligne("Zoe", "", 4, "debutants bienvenus", "n") + ligne("Hugo", "Lea", 5, "", "n"));
    Uextensions::MesAmis[1] = QStringLiteral("Paul");
    Uinternet::VientDeSeConnecter = true;
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    l->tables->setCurrentRow(5);
    Uconnexion::Connexion()->show();
    Uinscription::Inscription()->show();
    const QString dossier = qEnvironmentVariable("VELMORIN_CAPTURES_LOBBY");
    const std::pair<QWidget *, const char *> fenetres[] = {
        {l, "lobby"}, {Uconnexion::Connexion(), "connexion"}, {Uinscription::Inscription(), "inscription"}};
    for (const auto &[w, nom] : fenetres) {
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(image.isNull()) << nom;
        if (!dossier.isEmpty()) {
            QDir().mkpath(dossier);
            EXPECT_TRUE(image.save(dossier + QLatin1Char('/') + QLatin1String(nom) + QStringLiteral(".png")));
        }
    }
}

TEST_F(Fenetres, LesAvertissementsRendentLeurReponse)
{
    Uavertissements::TAvertissement regles;
    regles.Baccepte->click();
    EXPECT_EQ(regles.result(), 5);
    regles.Brefuse->click();
    EXPECT_EQ(regles.result(), 1);
    // "Ne plus voir ce message" counts with Oui only.
    Uoptions::MontreAvertissementFFT = true;
    Uavertissements::TavertissementTable fft(true);
    fft.fini->setChecked(true);
    fft.Bnon->click();
    EXPECT_EQ(fft.result(), 7);
    EXPECT_TRUE(Uoptions::MontreAvertissementFFT);
    fft.Boui->click();
    EXPECT_EQ(fft.result(), 6);
    EXPECT_FALSE(Uoptions::MontreAvertissementFFT);
    Uoptions::MontreAvertissementMessageriesInterdites = true;
    Uavertissements::TavertissementTable messageries(false);
    messageries.Boui->click();
    EXPECT_TRUE(Uoptions::MontreAvertissementMessageriesInterdites);
    // Closed by its title bar, a table notice answers "Non": the join stops.
    Uoptions::MontreAvertissementFFT = true;
    for (Uavertissements::TavertissementTable *n : {&fft, &messageries}) {
        n->show();
        n->fini->setChecked(true);
        n->close();
        EXPECT_EQ(n->result(), 7) << n->objectName().toStdString();
    }
    EXPECT_TRUE(Uoptions::MontreAvertissementFFT);
    EXPECT_TRUE(Uoptions::MontreAvertissementMessageriesInterdites);
    // The FFT notice's "Aide" opens the help page of the signalling.
    QList<int> pages;
    Uaide::Afficheur = [&](int c) { pages << c; };
    fft.Baide->click();
    EXPECT_EQ(pages, QList<int>{1031});
    EXPECT_EQ(messageries.Baide, nullptr);
    Uaide::Afficheur = nullptr;
}

// The box for keeping the preferences on the server: it shows the setting, ticking it asks the
// player's consent (unticking asks nothing), and a sign-up saved with it ticked sends the
// preferences once the server has recorded the account.
TEST_F(Fenetres, InscriptionGardeLesPreferencesSurLeServeur)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /inscription.php 200 corps=i"));
    ASSERT_TRUE(s.repond("POST /amignorac.php 200 corps=<p>\\x95 ok</p>"));
    Uinscription::Tinscription *f = Uinscription::Inscription();
    for (bool garde : {true, false}) {
        Upreferencessurweb::amignoraccheck = garde;
        f->show();
        EXPECT_EQ(f->amignorac->isChecked(), garde);
        f->hide();
    }
    f->show();
    const QString question = QStringLiteral("données personnelles | J'accepte que ces données soient utilisées à des fins "
                                            "statistiques ou pour m'aider.");
    struct Clic {
        Uboites::Bouton reponse;
        bool coche;
        int questions;
    } clics[] = {{Uboites::Bouton::Non, false, 1}, {Uboites::Bouton::Oui, true, 1}, {Uboites::Bouton::Oui, false, 0},
                 {Uboites::Bouton::Oui, true, 1}};
    for (const Clic &c : clics) {
        boites.clear();
        reponse = c.reponse;
        f->amignorac->click();
        EXPECT_EQ(f->amignorac->isChecked(), c.coche);
        EXPECT_EQ(boites, c.questions ? QStringList{question} : QStringList());
    }
    // The player's preferences file.
    const QString fichier = Uextensions::appdata() + QStringLiteral("tarot.ini");
    QFile ini(fichier);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nSon=false\r\n");
    ini.close();
    remplit(f);
    boites.clear();
    f->Benregistre->click();
    ASSERT_TRUE(s.attend(2));
    EXPECT_EQ(s.requetes()[0].chemin(), "/inscription.php");
    const RequeteRecue &envoi = s.requetes()[1];
    EXPECT_EQ(envoi.methode, "POST");
    EXPECT_EQ(envoi.cible, "/amignorac.php");
    EXPECT_TRUE(envoi.corps.startsWith("pseudo=Zo%25E9&Password=" + Uextensions::hashpass(QStringLiteral("pw")) + '&'))
        << envoi.corps.left(80).toStdString();
    EXPECT_TRUE(envoi.corps.contains("&Options.Son=false")) << envoi.corps.left(300).toStdString();
    EXPECT_TRUE(Upreferencessurweb::amignoraccheck);
    EXPECT_EQ(boites, QStringList{QStringLiteral("Inscription ok | Informations enregistrées !")});
    QFile::remove(fichier);
}

// The sign-up's typing: the fields drop what the server's lists cannot carry, a full day or month
// field hands on to the next one, the link opens the photo page; in either text mode the site and
// the other free texts are escaped.
TEST_F(Fenetres, InscriptionAidesALaSaisie)
{
    Uinscription::Tinscription *f = Uinscription::Inscription();
    f->show();
    auto tape = [](QWidget *w, const QString &texte) {
        for (const QChar c : texte) {
            const bool retour = c == u'\b';
            QKeyEvent k(QEvent::KeyPress, retour ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &k);
        }
    };
    for (QLineEdit *e : {f->Lnom, f->Lpseudo, f->Lsite, f->Ldep})
        e->clear();
    tape(f->Lnom, QStringLiteral("Zoé&+?\\`|ÉÀ€ßàok"));
    EXPECT_EQ(f->Lnom->text(), QStringLiteral("Zoéàok"));
    tape(f->Lpseudo, QStringLiteral("a|b\u00b6"));
    EXPECT_EQ(f->Lpseudo->text(), QStringLiteral("ab"));
    f->commentaire->clear();
    tape(f->commentaire, QStringLiteral("x&y"));
    EXPECT_EQ(f->commentaire->toPlainText(), QStringLiteral("xy"));

    f->pages->setCurrentIndex(1);
    for (QLineEdit *e : {f->Ljour, f->Lmois, f->Lannee})
        e->clear();
    f->Ljour->setFocus();
    tape(f->Ljour, QStringLiteral("0"));
    EXPECT_EQ(f->focusWidget(), f->Ljour);
    tape(f->Ljour, QStringLiteral("7"));
    EXPECT_EQ(f->Ljour->text(), QStringLiteral("07"));
    EXPECT_EQ(f->focusWidget(), f->Lmois);
    tape(f->Lmois, QStringLiteral("1"));
    tape(f->Lmois, QStringLiteral("\b"));
    EXPECT_EQ(f->focusWidget(), f->Lmois);
    tape(f->Lmois, QStringLiteral("12"));
    EXPECT_EQ(f->Lmois->text(), QStringLiteral("12"));
    EXPECT_EQ(f->focusWidget(), f->Lannee);

    QStringList ouvertes;
    Ureseau::Fenetres.Navigateur = [&](const QString &u) { ouvertes << u; };
    Ureseau::https = QStringLiteral("https://site.exemple/");
    Ureseau::extensions = QStringLiteral("php5");
    emit f->Label19->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("https://site.exemple/site/photo.php5")});
    EXPECT_TRUE(f->Label19->text().startsWith(QStringLiteral("Si vous avez une photo, vous pouvez l'ajouter à votre "
                                                             "pseudo (déjà créé) en allant sur cette ")));

    Uextensions::moi.site = QStringLiteral("mon site");
    Uextensions::moi.ville = QStringLiteral("Le Puy");
    Uextensions::moi.mail = QStringLiteral("o'hara@ex.fr");
    for (bool utf8 : {false, true}) {
        Ureseau::IsUTF8 = utf8;
        const QByteArray b = utf8 ? "%C2%B6" : "%B6";
        const QByteArray q = Uinscription::RequeteInscription(true, true).url();
        EXPECT_TRUE(q.contains("&&url=mon" + b + "site&&")) << q.toStdString();
        EXPECT_TRUE(q.contains("&&ville=Le" + b + "Puy&&")) << q.toStdString();
        EXPECT_TRUE(q.contains("&&email=o" + QByteArray(utf8 ? "%C2%BD" : "%BD") + "hara%40ex.fr&&")) << q.toStdString();
    }
    Ureseau::IsUTF8 = false;
}

// The welcome windows write "Ne plus afficher ce message" with Ok! only; the lobby shows its
// welcome on its first opening alone; the game-in-progress notice's OK writes its own box.
TEST_F(Fenetres, BienvenuesEtPartieEnCours)
{
    struct Cas {
        bool ec, coche, ok;
        bool montre;   // the option afterwards
    } cas[] = {
        {false, true, true, false}, {false, true, false, true}, {false, false, true, true},
        {true, true, true, false},  {true, true, false, true},
    };
    for (const Cas &c : cas) {
        Uoptions::MontreBienvenue = Uoptions::MontreBienvenueEC = true;
        Ubienvenue::TMessageBienvenue w(c.ec);
        w.show();
        w.Cpropose->setChecked(c.coche);
        if (c.ok)
            w.Bok->click();
        else
            w.reject();   // the title bar's close
        EXPECT_EQ(w.result(), 1);
        EXPECT_EQ(c.ec ? Uoptions::MontreBienvenueEC : Uoptions::MontreBienvenue, c.montre) << c.ec << c.coche << c.ok;
        EXPECT_EQ(c.ec ? Uoptions::MontreBienvenue : Uoptions::MontreBienvenueEC, true);
    }
    Ureseau::https = QStringLiteral("https://site.exemple/");
    Ureseau::extensions = QStringLiteral("php5");
    EXPECT_EQ(Ubienvenue::AdresseLien(QStringLiteral("faq")), QStringLiteral("https://site.exemple/site/faq.php5"));
    EXPECT_EQ(Ubienvenue::AdresseLien(QStringLiteral("compet")), QStringLiteral("https://site.exemple/compet"));

    int bienvenues = 0;
    Uinternet::MontreBienvenue = [&](bool) { ++bienvenues; };
    Uoptions::MontreBienvenue = true;
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    ASSERT_TRUE(attendQue([&] { return bienvenues == 1; }));
    Uinternet::Internet()->hide();
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    // A second welcome would be on its way as the first was.
    QCoreApplication::processEvents();
    EXPECT_EQ(bienvenues, 1);

    Ubienvenue::TpartieEnCoursPatienter p;
    p.show();
    p.Cpropose->setChecked(true);
    p.Button1->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(Uoptions::MessagePartieEnCours);
}

// The lobby's legend button opens the legend of the list's icons.
TEST_F(Fenetres, LaLegendeSOuvreDuLobby)
{
    Uinternet::VientDeSeConnecter = true;
    Uoptions::MontreBienvenue = false;
    Uinternet::Internet()->show();
    Uinternet::Internet()->Blegende->click();
    ASSERT_TRUE(Ulegende::legende);
    EXPECT_TRUE(Ulegende::legende->isVisible());
    delete Ulegende::legende.data();
}

namespace {

// The colour most of the vivid pixels of a zone have: an icon's body. Backgrounds, outlines and
// the text written over an icon are greys and are left out. 0 when the zone has none.
QRgb teinte(const QImage &image, const QRect &zone)
{
    QHash<QRgb, int> n;
    const QRect z = zone & image.rect();
    for (int y = z.top(); y <= z.bottom(); ++y)
        for (int x = z.left(); x <= z.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.hsvSaturation() > 100 && c.value() > 80)
                ++n[c.rgb()];
    QRgb r = 0;
    int plus = 0;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        if (it.value() > plus) {
            plus = it.value();
            r = it.key();
        }
    return r;
}

// The blue shapes of a zone (four-connected), each as the widths of its rows from top to bottom.
std::vector<std::vector<int>> formesBleues(const QImage &image, const QRect &zone)
{
    const QRect z = zone & image.rect();
    const auto bleu = [&](QPoint p) {
        const QColor c = image.pixelColor(p);
        return z.contains(p) && c.hsvHue() >= 200 && c.hsvHue() <= 250 && c.hsvSaturation() > 120 && c.value() > 120;
    };
    std::vector<std::vector<int>> formes;
    QSet<std::pair<int, int>> vus;
    for (int y = z.top(); y <= z.bottom(); ++y)
        for (int x = z.left(); x <= z.right(); ++x) {
            if (!bleu({x, y}) || vus.contains({x, y}))
                continue;
            std::map<int, int> largeurs;
            QList<QPoint> pile{{x, y}};
            vus.insert({x, y});
            while (!pile.isEmpty()) {
                const QPoint p = pile.takeLast();
                ++largeurs[p.y()];
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    if (const QPoint q = p + d; bleu(q) && !vus.contains({q.x(), q.y()})) {
                        vus.insert({q.x(), q.y()});
                        pile.append(q);
                    }
            }
            std::vector<int> f;
            for (const auto &[ligne, largeur] : largeurs)
                f.push_back(largeur);
            formes.push_back(f);
        }
    return formes;
}

// A triangle standing on its base: each row at least as wide as the one above, the base three
// times the top at least.
bool triangle(const std::vector<int> &f)
{
    if (f.size() < 3 || f.back() < 3 * f.front())
        return false;
    for (std::size_t i = 1; i < f.size(); ++i)
        if (f[i] < f[i - 1])
            return false;
    return true;
}

} // namespace

// The list as the lobby draws it, its tables brought by the login from the web server, and the
// legend as its button shows it: each table's state is drawn with the picture the legend puts
// beside the line that tells that state, and every free seat is the blue triangle the welcome
// text sends the newcomer to, a taken one none.
TEST_F(Fenetres, LesIconesDeLaListeDisentCeQueDitLaLegende)
{
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    // Four-player tables, one a state; the host and the seated players take their seats.
    const struct Cas {
        const char *hote;
        int etat;
        QByteArray places;
        int pris;
        const char *ligne;   // what the legend's line of that state says
    } cas[] = {
        {"Attente", Ureseau::EtatTable::EnAttente, "Ana", 2, "en attente"},
        {"Finie", Ureseau::EtatTable::FinDeDonne, "Ana,Bob,Cid", 4, "en attente"},
        {"Commencee", Ureseau::EtatTable::Commencee, "Ana,Bob,Cid", 4, "enchères"},
        {"AuPli", Ureseau::EtatTable::Pli(5), "", 1, "pli joué"},
    };
    QByteArray lignes;
    for (const Cas &c : cas) {
        const QList<QByteArray> p = c.places.split(',');
        lignes += "127.0.0.1\\xFFa\\xFF" + QByteArray(c.hote) + "\\xFE";
        for (int k = 0; k < 4; ++k)
            lignes += (k < p.size() ? p[k] : QByteArray()) + "\\xFF";
        lignes += "\\x04\\xFF\\x" + QByteArray::number(c.etat, 16).rightJustified(2, '0').toUpper()
                  + "\\xFFsalut\\xFFn\\xFFc\\xFF1\\xFF2201\\n";
    }
    ASSERT_TRUE(web.repond("SALON #C\\n" + lignes));
    Uoptions::averti = true;
    Uoptions::MontreBienvenue = false;
    Uoptions::ConnexChatAuto = false;
    Uoptions::FiltrageJoueur.fill(true);
    Uoptions::FiltrageHC = 2;
    Uoptions::FiltrageJouerie = 2;
    Uoptions::FiltragePlaceLibre = false;
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    c->show();
    c->pseudo->setText(QStringLiteral("Essai"));
    c->pass->setText(QStringLiteral("secret"));
    c->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uinternet::LobbyVisible() && Uinternet::NbTables == 4; }))
        << boites.join(u'\n').toStdString();
    Uinternet::TInternet *lobby = Uinternet::Internet();
    lobby->tables->setCurrentRow(-1);
    QCoreApplication::processEvents();
    const QImage liste = lobby->tables->viewport()->grab().toImage();

    lobby->Blegende->click();
    ASSERT_TRUE(Ulegende::legende && Ulegende::legende->isVisible());
    const QImage legende = Ulegende::legende->grab().toImage();
    // The zone beside a line of the legend, where its picture stands.
    const auto aCote = [&](const char *texte) -> std::optional<QRect> {
        for (const QLabel *l : Ulegende::legende->findChildren<QLabel *>())
            if (l->text().contains(QString::fromUtf8(texte)))
                return QRect(0, l->y() - 4, l->x(), l->height() + 8);
        return std::nullopt;
    };

    for (const Cas &cs : cas) {
        SCOPED_TRACE(cs.hote);
        int rangee = -1;
        for (int r = 0; r < Uinternet::Rangees.size(); ++r)
            if (const int t = Uinternet::Rangees[r].table; t >= 1 && Uinternet::lestables[t].NomServ == cs.hote)
                rangee = r;
        ASSERT_GE(rangee, 0);
        const QRect r = lobby->tables->visualItemRect(lobby->tables->item(rangee));
        // The state's icon stands 22 pixels in; the fill icon before it.
        const QRgb dansLaListe = teinte(liste, QRect(r.left() + 22, r.top(), 16, r.height()));
        ASSERT_NE(dansLaListe, 0u) << "pas d'icône d'état";
        const auto zone = aCote(cs.ligne);
        ASSERT_TRUE(zone) << "la légende n'a pas de ligne qui dise « " << cs.ligne << " »";
        EXPECT_EQ(QColor(teinte(legende, *zone)).name().toStdString(), QColor(dansLaListe).name().toStdString())
            << "la légende met une autre image à côté de la ligne qui dit « " << cs.ligne << " »";

        const auto formes = formesBleues(liste, QRect(r.left(), r.top(), 22, r.height()));
        EXPECT_EQ(int(formes.size()), 4 - cs.pris) << "une forme bleue par place libre";
        for (const std::vector<int> &f : formes)
            EXPECT_TRUE(triangle(f)) << "une place libre n'est pas un triangle : rangées de "
                                     << ::testing::PrintToString(f);
    }
    // The legend tells it too, beside the seats' line.
    const auto places = aCote("triangle bleu");
    ASSERT_TRUE(places);
    const auto formes = formesBleues(legende, *places);
    EXPECT_FALSE(formes.empty());
    for (const std::vector<int> &f : formes)
        EXPECT_TRUE(triangle(f)) << ::testing::PrintToString(f);
    delete Ulegende::legende.data();
}
