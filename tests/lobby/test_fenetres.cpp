// The lobby's windows on the offscreen platform: sign-up (its checks, its request, each reply),
// table creation (reachability test, registration), and joining a listed table from the lobby.

#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Ulegende.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "lobby/Uavertissements.h"
#include "lobby/Ubienvenue.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uinscription.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Every test runs between two ResetModele calls, with message boxes answered by a function instead
// of a person. That function appends "title | text" to boites and returns reponse, so a test
// clicks a button, lets the event loop run if an answer must come over the network, then compares
// boites with the exact text expected. The windows are reached through their accessors and their
// public widgets, and the peers are local servers run by the test itself. boites accumulates, so a
// test clears it before the next click whose box it wants to read alone.
class Fenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModele();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return reponse;
        });
        // A fixed id makes the sign-up request predictable: it comes back as id=0123456789ABCDEF
        // in the query checked below.
        Ureseau::IdInstallation = QByteArray::fromHex("0123456789ABCDEF");
    }
    void TearDown() override
    {
        // The function set in SetUp captures this, so it has to go before the fixture dies; a box
        // raised later would otherwise append to a destroyed boites.
        Uboites::setRepondeur({});
        ResetModele();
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
    // Read through this when a box appears, not when the function is installed, so a test can
    // change the answer between two clicks.
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
};

} // namespace

// Each case spoils one field of a form that is otherwise valid, so the single box that follows can
// be blamed on that field. The first one leaves blanks and a pilcrow in the pseudo, which must
// count as empty: testing the raw text for emptiness would let it through.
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
        // Refilling comes before the spoiling because the previous case left its bad value behind,
        // and the password case also emptied both password fields.
        remplit(f);
        c.gache();
        f->Benregistre->click();
        EXPECT_EQ(boites, QStringList{c.boite});
        EXPECT_TRUE(f->Benregistre->isEnabled());
        // The form holds "Durand" at this point, so an empty stored name shows that the checks ran
        // before anything was copied out of the fields.
        EXPECT_TRUE(Uextensions::moi.nom.isEmpty());   // nothing stored
        if (c.boite.contains(QStringLiteral("mal été tapé")))
            EXPECT_TRUE(f->Lpass->text().isEmpty() && f->Lpass2->text().isEmpty());
    }
    // The preferences' default pseudo goes away when the field is entered; a real one stays.
    for (const QString &p : {QStringLiteral("Votre_Pseudo"), QStringLiteral("Zoé")}) {
        f->Lpseudo->setText(p);
        QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
        // sendEvent delivers the event to the widget at once and does not take ownership, so a
        // local event object will do and the window need not hold the real focus.
        QApplication::sendEvent(f->Lpseudo, &entree);
        EXPECT_EQ(f->Lpseudo->text(), p == QLatin1String("Votre_Pseudo") ? QString() : p);
    }
}

// The request carries the cleaned and stored information; each reply letter shows its box.
TEST_F(Fenetres, InscriptionEnvoieEtChaqueReponseAffichesaBoite)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // Starts at true so that the false expected after the loop shows that signing up cleared it.
    Ureseau::DejaAuthentifie = true;
    int sauvees = 0;
    Uinscription::SauvePreferences = [&] { ++sauvees; };
    struct Cas {
        // The first letter of the reply chooses the box. After "m" the rest of the body is the
        // text to show, so "mA bientot" displays "A bientot".
        QByteArray corps;
        QString boite;
        // Whether the window is still open after the reply: "i" closes it, while the refusals and
        // the message leave it open to be corrected.
        bool ouverte;
    } cas[] = {
        {"d", "Inscription impossible | Ce pseudo est utilisé par quelqu'un d'autre ou votre mot de passe ne correspond pas.", true},
        {"+", "Inscription refusée | Vous avez atteint le nombre maximum de pseudos inscrits.", true},
        {"p", "Inscription impossible | Désolé, les inscriptions ne sont pour le moment pas acceptées.", true},
        {"mA bientot", "Inscription information | A bientot", true},
        {"i", "Inscription ok | Informations enregistrées !", false},
    };
    Uinscription::Tinscription *f = Uinscription::Inscription();
    // Running total of requests: the server keeps counting across the loop, so the third case
    // waits for three requests, not one.
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.corps.toStdString());
        boites.clear();
        // The rule of the previous case answers the same path, so the rules are emptied before the
        // new reply is set. The recorded requests survive this, which is why requetes()[0] is
        // still the first sign-up after the loop.
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond("GET /inscription.php 200 corps=" + c.corps));
        f->show();
        remplit(f);
        f->Benregistre->click();
        // Checked before the event loop runs, so the reply cannot have arrived yet: the button
        // stays disabled while a request is out, which keeps a second click from sending another.
        EXPECT_FALSE(f->Benregistre->isEnabled());
        ASSERT_TRUE(s.attend(++n));
        ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
        EXPECT_EQ(boites.value(0), c.boite);
        EXPECT_TRUE(f->Benregistre->isEnabled());
        EXPECT_EQ(f->isVisible(), c.ouverte);
    }
    EXPECT_FALSE(Ureseau::DejaAuthentifie);
    // One save for each of the five clicks, so the preferences are written even when the server
    // refuses the sign-up.
    EXPECT_EQ(sauvees, 5);
    EXPECT_EQ(Uextensions::MonPseudo, QStringLiteral("Zoé"));
    EXPECT_EQ(Uextensions::moi.mail, QStringLiteral("zoe@ex.fr"));
    // The form was given zoe.skype, yet nothing is kept, and the request must not carry an icq
    // field either.
    EXPECT_EQ(Uextensions::moi.icq, QString());
    // The line break is stored as two characters, a slash and an n, which keeps the comment on one
    // line; the window turns them back into a break when it is shown again.
    EXPECT_EQ(Uextensions::moi.commentaire, QStringLiteral("ligne un/nligne deux"));
    EXPECT_EQ(Uextensions::moi.sexe, 'F');
    // The query is percent-encoded from one-byte characters, so é is %E9 and not the two bytes of
    // UTF-8. Fields are joined by a double ampersand.
    const QByteArray q = s.requetes()[0].requete();
    EXPECT_TRUE(q.startsWith("pseudo=Zo%E9&&hashpass=" + Uextensions::hashpass(QStringLiteral("pw"))
                             + "&&email=zoe%40ex.fr&&nom=Durand&&prenom=Zo%E9&&ver="))
        << q.toStdString();
    EXPECT_TRUE(q.contains("&&publi=0&&ch="));
    EXPECT_FALSE(q.contains("icq="));
    // Shows several conversions at once: year 85 becomes 1985, the stored 'F' is sent as femme,
    // spaces in the comment become %B6 and the slash of its stored line break becomes %2F.
    EXPECT_TRUE(q.contains("&&dep=0&&liste=1&&id=0123456789ABCDEF&&url=&&sexe=femme&&anniversaire=1985-3-7"
                           "&&licence=&&com=ligne%B6un%2Fnligne%B6deux"))
        << q.toStdString();
    // The comment comes back as two lines.
    f->show();
    EXPECT_EQ(f->commentaire->toPlainText(), QStringLiteral("ligne un\nligne deux"));

    // A transport failure is told and the button works again.
    boites.clear();
    ASSERT_TRUE(s.repond("VIDE"));
    // The error status decides here, not the body: "x" must not be taken for a reply letter.
    ASSERT_TRUE(s.repond("GET /inscription.php 503 corps=x"));
    remplit(f);
    f->Benregistre->click();
    ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
    EXPECT_EQ(boites.value(0), QStringLiteral("Erreur ! | Connexion impossible."));
    EXPECT_TRUE(f->Benregistre->isEnabled());
}

// OK tests the table's reachability once per run, then opens the table and registers it.
TEST_F(Fenetres, CreerUneTableTesteLAccesPuisLEnregistre)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // fois=1 makes this rule answer a single request. The first click therefore reads the body
    // starting with 0 and is refused, and the second falls through to the next rule, whose 1 means
    // reachable.
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 fois=1 corps=00https://aide.exemple/pc#fin"));
    ASSERT_TRUE(s.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(s.repond("GET /jeu.php 200 corps=ok"));
    Uextensions::MonPseudo = QStringLiteral("Hote");
    Uoptions::password = QStringLiteral("pw");
    // Port 0 lets the system pick a free port, so the test cannot collide with another program.
    // The access test still sends port=0, while PortEcoute() gives the real port once the table is
    // open.
    Ureseau::MonPort = QStringLiteral("0");
    Uia::nombre = 3;
    Ucreertable::TCreerTable *f = Ucreertable::CreerTable();
    f->show();
    // The first radio button stands for three players, so it must follow the 3 set in Uia::nombre.
    EXPECT_TRUE(f->Gnombre[0]->isChecked());
    f->ME3->setChecked(true);
    f->mdp->clear();
    // The missing password is reported during the click itself, before any access test is sent:
    // the request count further down has no place for one.
    f->Bok->click();
    EXPECT_EQ(boites, QStringList{"Mot de passe | Vous devez saisir un mot de passe pour protéger l'entrée de la table."});
    boites.clear();
    f->ME1->setChecked(true);
    // This text is not accepted as typed: both the registration and the table's own comment end up
    // as "erreur".
    f->commentaire->setText(QStringLiteral("  [ia sournoise"));
    // The first test says no: help is offered, the table is not opened.
    reponse = Uboites::Bouton::Non;
    // The click starts a request and returns; the box about the unreachable table appears once the
    // event loop has delivered the reply.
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
    // Three requests in all: index 0 is the refused access test, 1 the accepted one and 2 the
    // registration. The registration must come last, as a table is announced after it has proved
    // reachable.
    ASSERT_TRUE(s.attend(3));
    EXPECT_EQ(s.requetes()[1].chemin(), "/testconnexion.php");
    EXPECT_TRUE(s.requetes()[1].requete().contains("&&port=0&&pseudo=Hote"));
    EXPECT_EQ(s.requetes()[2].chemin(), "/jeu.php");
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
    // One line of the server's list, its fields separated by 0xFF: address, id, host name ended by
    // 0xFE, then the seats, all empty here. The number of players, the comment and other fields
    // follow, with the port last, which is how the lobby learns where the local server listens.
    Uinternet::gere("127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF
                    + "bonsoir" + FF + "n" + FF + "c" + FF + "1" + FF + QByteArray::number(hote.serverPort()) + "\n");
    Ureseau::DejaAuthentifie = true;
    Uinternet::VientDeSeConnecter = true;
    Uextensions::MonPseudo = QStringLiteral("Invite");
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    // One table gives two rows, because its heading takes row 0; the table is at row 1.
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
    // The socket belongs to the listening server and is deleted with it, so the test does not free
    // it.
    QTcpSocket *s = hote.nextPendingConnection();
    ASSERT_TRUE(attendQue([&] { return s->bytesAvailable() > 0; }));
    const QByteArray ligne = s->readAll();
    // The message code is the first byte. It is converted to unsigned because char may be signed,
    // and a code above 127 would then compare as negative.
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
        // Each case needs a fresh state, since the one before ended in a failed join. The box
        // function is then installed again, this time answering Ok whatever reponse holds.
        ResetModele();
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
        // Rows hold headings as well as tables, so the row is looked up by table number instead of
        // being assumed. With a single table listed, that number is 1; if no row has it, rangee
        // stays at -1 and the assertion stops the case before anything is selected.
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
        // Joining the boxes before comparing also catches a second one: a failure reported twice
        // would not equal this single text.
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

// The search runs over the seats of the listed tables and moves the lobby's selection. Row 0 is
// the heading, so Alpha is row 1 and Beta row 2; a player found nowhere clears the selection,
// which reads as row -1.
TEST_F(Fenetres, LaRechercheChoisitLaTableDuJoueur)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    auto ligne = [&](const QByteArray &hote, const QByteArray &place) {
        return "1.1.1.1" + FF + "z" + FF + hote + FE + place + FF + FF + FF + FF + char(4) + FF + char(1) + FF + FF
               + "n" + FF + "c" + FF + "1" + FF + "2201\n";
    };
    // The byte 0xB6 stands for a space in a name sent by the server, so this player is "Zo e". It
    // is built apart because a literal "\xB6e" would take the e as another hexadecimal digit.
    Uinternet::gere(ligne("Alpha", "Zo" + QByteArray(1, char(0xB6)) + "e") + ligne("Beta", "Cid"));
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    Uinternet::TRechercheJoueur *r = Uinternet::RechercheJoueur();
    r->show();
    r->Epseudo->setText(QStringLiteral("cid"));
    r->Bok->click();
    // The status repeats the name as it was typed, "cid", although the list has "Cid"; the 4 is
    // the table's number of players.
    EXPECT_EQ(r->etat->text(), QStringLiteral("cid joue à 4 joueurs."));
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), 2);
    r->Epseudo->setText(QStringLiteral("ZO E"));   // the server's escaping undone, case of letters ignored
    r->Bok->click();
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), 1);
    r->Epseudo->setText(QStringLiteral("Personne"));
    r->Bok->click();
    EXPECT_EQ(r->etat->text(), QStringLiteral("Joueur absent des tables !"));
    EXPECT_EQ(Uinternet::Internet()->tables->currentRow(), -1);
}

// The lobby, the login and the sign-up drawn offscreen; VELMORIN_CAPTURES_LOBBY keeps the pictures.
TEST_F(Fenetres, LesFenetresSeDessinent)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    auto ligne = [&](const QByteArray &hote, const QByteArray &places, int nombre, const QByteArray &com,
                     const QByteArray &fft) {
        QByteArray l = "1.1.1.1" + FF + "z" + FF + hote + FE;
        const QList<QByteArray> p = places.split(',');
        // A line must have four seats whatever is given: "Paul" yields one name and three empty
        // seats, and an empty list yields four empty ones.
        for (int k = 0; k < 4; ++k)
            l += (k < p.size() ? p[k] : QByteArray()) + FF;
        return l + char(nombre) + FF + char(1) + FF + com + FF + fft + FF + "c" + FF + "1" + FF + "2201\n";
    };
    Uinternet::gere(ligne("Marie", "Paul", 3, "partie tranquille", "n") + ligne("Luc", "Ana,Bob,Cid", 4, "", "f")
                    + ligne("Zoe", "", 4, "debutants bienvenus", "n") + ligne("Hugo", "Lea", 5, "", "n"));
    // Paul sits at Marie's table, so the list is drawn with a friend in it.
    Uextensions::MesAmis[1] = QStringLiteral("Paul");
    Uinternet::VientDeSeConnecter = true;
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    l->tables->setCurrentRow(5);
    Uconnexion::Connexion()->show();
    Uinscription::Inscription()->show();
    // When the variable is not set this is empty: the windows are still drawn and checked, but no
    // file is written.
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

// The buttons are clicked without running the dialogs modally, so nothing blocks and result() can
// be read straight away. The codes are what callers test: 5 accepts and 1 refuses the rules, 6 is
// yes and 7 is no for a table warning.
TEST_F(Fenetres, LesAvertissementsRendentLeurReponse)
{
    Uavertissements::TAvertissement regles;
    regles.Baccepte->click();
    EXPECT_EQ(regles.result(), 5);
    regles.Brefuse->click();
    EXPECT_EQ(regles.result(), 1);
    // "Ne plus voir ce message" counts with Oui only.
    Uoptions::MontreAvertissementFFT = true;
    // The argument selects the warning and with it the option to write: true for
    // MontreAvertissementFFT, false for MontreAvertissementMessageriesInterdites.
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
    // Here the box is left unticked, so even a yes must keep the warning for next time.
    messageries.Boui->click();
    EXPECT_TRUE(Uoptions::MontreAvertissementMessageriesInterdites);
}

// The welcome windows write "Ne plus afficher ce message" with Ok! only; the lobby shows its
// welcome on its first opening alone; the game-in-progress notice comes with the your-table
// window of a table whose deal runs, to a player, and its OK writes its own box.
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
        // Both options start at true so that a change shows up, including one made to the wrong
        // option: ec says which of the two this window may write.
        Uoptions::MontreBienvenue = Uoptions::MontreBienvenueEC = true;
        Ubienvenue::TMessageBienvenue w(c.ec);
        w.show();
        w.Cpropose->setChecked(c.coche);
        if (c.ok)
            w.Bok->click();
        else
            w.reject();   // the title bar's close
        // The result is 1 however the window was closed, where a plain QDialog gives 0 on
        // reject(). A caller cannot tell the two apart by it.
        EXPECT_EQ(w.result(), 1);
        EXPECT_EQ(c.ec ? Uoptions::MontreBienvenueEC : Uoptions::MontreBienvenue, c.montre) << c.ec << c.coche << c.ok;
        EXPECT_EQ(c.ec ? Uoptions::MontreBienvenue : Uoptions::MontreBienvenueEC, true);
    }
    Ureseau::https = QStringLiteral("https://site.exemple/");
    Ureseau::extensions = QStringLiteral("php5");
    // An ordinary page name gets the site/ folder and the configured extension; "compet" is an
    // exception and is appended to the base address as it is.
    EXPECT_EQ(Ubienvenue::AdresseLien(QStringLiteral("faq")), QStringLiteral("https://site.exemple/site/faq.php5"));
    EXPECT_EQ(Ubienvenue::AdresseLien(QStringLiteral("compet")), QStringLiteral("https://site.exemple/compet"));

    int bienvenues = 0;
    Uinternet::MontreBienvenue = [&](bool) { ++bienvenues; };
    Uoptions::MontreBienvenue = true;
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    Uinternet::Internet()->hide();
    // Set again to imitate a second connection: the welcome must stay at one showing even then.
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    EXPECT_EQ(bienvenues, 1);

    int notices = 0;
    Uvotretable::MontrePartieEnCours = [&] { ++notices; };
    struct Table {
        // States 2 and 70 count as a deal under way, 1 and 4 do not. A spectator gets no notice
        // even in state 2.
        std::uint8_t etat;
        bool spectateur;
        int notices;
    } tables[] = {{2, false, 1}, {70, false, 1}, {1, false, 0}, {4, false, 0}, {2, true, 0}};
    for (const Table &t : tables) {
        notices = 0;
        Ureseau::MaTable.etat = t.etat;
        Ureseau::IsSpectateur = t.spectateur;
        Uvotretable::Montre();
        // Pending events are run before the window is closed, so that a notice put off to the
        // event loop is counted for this table and not for the next one.
        QCoreApplication::processEvents();
        Uvotretable::Ferme();
        EXPECT_EQ(notices, t.notices) << int(t.etat) << t.spectateur;
    }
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
    // Keeps the welcome window from coming up when the lobby opens, as this test is about the
    // legend alone.
    Uoptions::MontreBienvenue = false;
    Uinternet::Internet()->show();
    Uinternet::Internet()->Blegende->click();
    ASSERT_TRUE(Ulegende::legende);
    EXPECT_TRUE(Ulegende::legende->isVisible());
    // The test deletes the legend itself, so it is gone before TearDown resets the rest.
    delete Ulegende::legende.data();
}
