// The login and the lobby's list request against the stand-in web server, and the table registry's
// requests: the bytes each request carries, in both text modes, and what each reply does.

#include "PortFerme.h"
#include "ServeurWebEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UselsServeur.h"
#include "lobby/Uconnexion.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauRegistre.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));

class Lobby : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return reponse;
        });
        Uoptions::averti = true;
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        Uoptions::FiltrageJoueur.fill(true);
        Uoptions::FiltrageHC = 2;
        Uoptions::FiltrageJouerie = 2;
        Uconnexion::ConnexionEtablie = [this] { ++lobbies; };
    }
    void TearDown() override
    {
        Uboites::setRepondeur({});
        Ureseau::Fenetres.Barre = [](int, const QString &) {};
        ResetCouches();
    }
    // The window's fields, then OK.
    void seConnecte(const QString &pseudo, const QString &motDePasse, bool compet = false)
    {
        Uconnexion::TConnexion *f = Uconnexion::Connexion();
        f->show();
        f->pseudo->setText(pseudo);
        f->pass->setText(motDePasse);
        f->PourEspaceCompetition = compet;
        f->Bok->click();
    }
    static QByteArray hex(const QByteArray &b) { return b.toHex().toUpper(); }
    QByteArray attenduConnexion(const QByteArray &pseudo, const QString &motDePasse, const char *compet) const
    {
        return "/connexion.php?pseudo=" + pseudo + "&&hashpass=" + Uextensions::hashpass(motDePasse)
               + "&&ver=" + Uweb::Encode(Uextensions::chgS(Uextensions::EnAnsi(Uextensions::ApplicationVersion())))
               + "&&id=Ab%2B7%3DQ%E9z&&ch=" + Uconnexion::DigestProgramme() + "&&nver=35&&compet=" + compet;
    }
    QStringList boites;
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
    int lobbies = 0;
};

// A door in front of the stand-in server: it holds its first `muettes` connections without a word
// and passes the others on to the server, byte for byte.
class Portier {
public:
    Portier(int portServeur, int muettes) : m_portServeur(quint16(portServeur)), m_muettes(muettes)
    {
        m_ecoute.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_ecoute, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *c = m_ecoute.nextPendingConnection()) {
                ++connexions;
                m_gardees.emplace_back(c);
                if (connexions > m_muettes)
                    relaie(c);
            }
        });
    }
    QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(m_ecoute.serverPort()) + '/'; }
    int connexions = 0;

private:
    void relaie(QTcpSocket *c)
    {
        auto *s = new QTcpSocket;
        m_gardees.emplace_back(s);
        QObject::connect(c, &QTcpSocket::readyRead, s, [c, s] {
            if (s->state() == QAbstractSocket::ConnectedState)
                s->write(c->readAll());
        });
        QObject::connect(s, &QTcpSocket::readyRead, c, [c, s] { c->write(s->readAll()); });
        QObject::connect(s, &QTcpSocket::connected, s, [c, s] { s->write(c->readAll()); });
        QObject::connect(s, &QTcpSocket::disconnected, c, [c] { c->disconnectFromHost(); });
        s->connectToHost(QHostAddress::LocalHost, m_portServeur);
    }
    QTcpServer m_ecoute;
    quint16 m_portServeur;
    int m_muettes;
    std::vector<std::unique_ptr<QTcpSocket>> m_gardees;
};

// MD5 of "Hx7rWk2n" + "mot¶passe" + "pT9cLm4e" in UTF-8, upper case.
const QByteArray DigestMotPasse = "1914DA62D798E007E5D18710E94D9D51";

const QByteArray ListeAcceptee = "#ok\\n#C\\n1.2.3.4\\xFFz\\xFFHote\\xFEAna\\xFF\\xFF\\xFF\\xFF\\x04\\xFF\\x01\\xFFsalut"
                                 "\\xFFn\\xFFc\\xFF1\\xFF2201\\n";

} // namespace

// A login in each text mode: the request's bytes, then the list it brings, the stored state and
// the lobby.
TEST_F(Lobby, LaConnexionDansLesDeuxModesDeTexte)
{
    struct Cas {
        bool utf8;
        QByteArray pseudo;     // as the address carries it
    } cas[] = {{false, "B%E9%B6b"}, {true, "B%C3%A9%C2%B6b"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.utf8);
        ResetCouches();
        Uoptions::averti = true;
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        Uconnexion::ConnexionEtablie = [this] { ++lobbies; };
        lobbies = 0;
        Ureseau::IsUTF8 = c.utf8;
        ServeurWebEssai s;
        ASSERT_TRUE(s.pret());
        ASSERT_TRUE(s.repond("GET /connexion.php 200 corps=" + ListeAcceptee));
        seConnecte(QStringLiteral("Bé b"), QStringLiteral("mot passe"), c.utf8);
        ASSERT_TRUE(s.attend(1));
        EXPECT_EQ(s.requetes()[0].cible,
                  attenduConnexion(c.pseudo, QStringLiteral("mot passe"), c.utf8 ? "True" : "False"));
        // One digest for the password whatever the mode, the one of its 8-bit escaped form.
        EXPECT_TRUE(s.requetes()[0].requete().contains("&&hashpass=" + DigestMotPasse + "&&"));
        ASSERT_TRUE(attendQue([&] { return lobbies == 1; }));
        EXPECT_TRUE(Ureseau::DejaAuthentifie);
        EXPECT_EQ(Uextensions::MonPseudo, QStringLiteral("Bé b"));
        EXPECT_EQ(Uextensions::espaceCompetition, c.utf8);
        EXPECT_EQ(Uoptions::passwordAuthentifie, QStringLiteral("mot passe"));
        EXPECT_FALSE(Ureseau::Cryptage);
        ASSERT_EQ(Uinternet::NbTables, 1);
        EXPECT_EQ(Uinternet::lestables[1].NomJou[1], QStringLiteral("Ana"));
        EXPECT_EQ(Uinternet::Rangees.value(1).texte, QStringLiteral("Hote, Ana salut"));
        EXPECT_FALSE(Uconnexion::Connexion()->isVisible());
        EXPECT_TRUE(boites.isEmpty());
        // The lobby's list request of the logged-in player.
        ASSERT_TRUE(s.repond("GET /serveurs.php 200 corps=#D\\n"));
        Uinternet::BrafraichirClick(true);
        ASSERT_TRUE(s.attend(2));
        const QByteArray version =
            Uweb::Encode(Uextensions::chgS(Uextensions::EnAnsi(Uextensions::ApplicationVersion())));
        EXPECT_EQ(s.requetes()[1].cible, "/serveurs.php?pseudo=" + c.pseudo + "&&hashpass=" + DigestMotPasse
                                             + "&&ver=" + version
                                             + "&&nver=35&&ch=" + Uconnexion::DigestProgramme()
                                             + "&&compet=" + (c.utf8 ? "True" : "False"));
        ASSERT_TRUE(attendQue([] { return !Ureseau::DetectionReseauLocal; }));
        EXPECT_EQ(Uinternet::NbTables, 0);
    }
}

// Each status letter of the reply, and a reply that is none of them.
TEST_F(Lobby, ChaqueRefusEstMontreEtRienNEstGarde)
{
    struct Cas {
        QByteArray corps;
        QString boite;
        bool fenetreOuverte;
    } cas[] = {
        {"c", "Authentification impossible | Pseudo non trouvé !\n\rVoulez-vous faire l'inscription (gratuite et qui "
              "n'engage à rien) ?", true},
        {"h", "Authentification impossible | Mot de passe incorrect !", true},
        {"rBanni/npour un jour", "Connexion refusée | Banni\n\rpour un jour", false},
        {"tFerme|ftp://piege", "Connexion refusée | Ferme", false},
        {"<html>erreur</html>", "Authentification impossible | Réponse du serveur invalide", true},
    };
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    reponse = Uboites::Bouton::Non;
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.corps.toStdString());
        boites.clear();
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond("GET /connexion.php 200 corps=" + c.corps));
        seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
        ASSERT_TRUE(s.attend(++n));
        ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
        EXPECT_EQ(boites.value(0), c.boite);
        ASSERT_TRUE(attendQue([] { return !Uconnexion::EnCours(); }));
        EXPECT_EQ(Uconnexion::Connexion()->isVisible(), c.fenetreOuverte);
        EXPECT_TRUE(Uconnexion::Connexion()->pseudo->isEnabled());
        EXPECT_FALSE(Ureseau::DejaAuthentifie);
        EXPECT_TRUE(Uoptions::passwordAuthentifie.isEmpty());
        EXPECT_EQ(lobbies, 0);
    }
    // A transport failure is told, with the reason in the status bar.
    QString barre;
    Ureseau::Fenetres.Barre = [&](int p, const QString &t) { barre = QString::number(p) + t; };
    boites.clear();
    ASSERT_TRUE(s.repond("VIDE"));
    ASSERT_TRUE(s.repond("GET /connexion.php 500 corps=panne"));
    seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
    ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
    const QString adresse = s.base() + "connexion.php";
    EXPECT_EQ(boites.value(0),
              QStringLiteral("Erreur ! | Connexion impossible.\n\rDemande refusée par le serveur (erreur HTTP 500) : ") + adresse);
    EXPECT_EQ(barre, QStringLiteral("0Erreur = 500 : demande refusée par le serveur (erreur HTTP 500) : ") + adresse);
    EXPECT_TRUE(Uconnexion::Connexion()->Bok->isEnabled());
}

// The digest of a password between the server's two salts, which are settings. It is one value
// whatever the server's text mode: MD5 of the password escaped in the 8-bit code page (a blank
// as ¶, an apostrophe as ½, a double quote as ¸, "#" as ¹), read back and taken in UTF-8.
TEST_F(Lobby, LeCondenseDuMotDePasse)
{
    const struct {
        QString motDePasse;
        QByteArray condense;
    } cas[] = {
        {QString(), "007910268C353AABFDDC9D5DDBE02072"},
        {QStringLiteral(" "), "D439EACDC9971C834046D13B52254298"},
        {QStringLiteral("é"), "BE498CC9E023DB5F1C37F0A58397A31A"},
        {QStringLiteral("a'b"), "9FDEBC803ABBF1E7FBD850E6EB79B168"},
        {QStringLiteral("x\"y#"), "DB1CEB17A7DA190306507E8872A6CB3B"},
    };
    for (bool utf8 : {false, true}) {
        Ureseau::IsUTF8 = utf8;
        for (const auto &c : cas)
            EXPECT_EQ(Uextensions::hashpass(c.motDePasse), c.condense) << utf8 << c.motDePasse.toStdString();
    }
    Ureseau::IsUTF8 = false;
    EXPECT_EQ(Uextensions::hashpass(QStringLiteral("pw")), "5A3512A4D54A26C0837160385C1502F0");
    Uextensions::SelAvant = QStringLiteral("Aa");
    Uextensions::SelApres = QStringLiteral("bb");
    EXPECT_EQ(Uextensions::hashpass(QStringLiteral("pw")), "7292AB108C7E30E10066EA13158EC70F");
    Uextensions::SelAvant = Uextensions::SelAvantDefaut;
    Uextensions::SelApres = Uextensions::SelApresDefaut;
}

TEST_F(Lobby, SansPseudoOuSansLesReglesRienNePart)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    seConnecte(QString(), QString());
    EXPECT_EQ(Uconnexion::Connexion()->pseudo->text(), QStringLiteral(" "));
    EXPECT_EQ(Uoptions::password, QStringLiteral(" "));
    Uoptions::averti = false;
    int regles = 0;
    Uconnexion::MontreAvertissement = [&] { ++regles; };
    seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
    EXPECT_EQ(regles, 1);
    EXPECT_TRUE(Uconnexion::Connexion()->pseudo->isEnabled());
    EXPECT_FALSE(s.attend(1, 500));
}

// The registry: the body's bytes, an update only when the body changed, the unregistration by
// the host only.
TEST_F(Lobby, LeRegistreDesTables)
{
    Ureseau::table &t = Ureseau::MaTable;
    t.ip = QStringLiteral("1.2.3.4");
    t.ID = 'z';
    t.NomServ = QStringLiteral("Hote");
    t.nombre = 3;
    t.etat = Ureseau::EtatTable::EnAttente;
    t.NomJou[1] = QStringLiteral("Ana");
    t.connected[1] = true;
    t.NomJou[2] = QStringLiteral("Parti");   // not connected: an empty entry
    t.commentaire = QStringLiteral("a b");
    t.tableFFT = true;
    t.ModeEntree = 2;
    t.port = QStringLiteral("2201");
    EXPECT_EQ(Ureseau::Body(t), "1.2.3.4" + FF + "z" + FF + "Hote" + FE + "Ana" + FF + FF + FF + FF + char(3) + FF
                                    + char(1) + FF + "a b" + FF + "f" + FF + "c" + FF + "2" + FF + "2201");
    Uextensions::MonPseudo = QStringLiteral("Hote");
    Uoptions::password = QStringLiteral("pw");
    EXPECT_EQ(Ureseau::RequeteRegistre(1, "fft").url(),
              "https://www.velmorin.fr/jeu.php?ver="
                  + Uweb::Encode(Uextensions::chgS(Uextensions::EnAnsi(Uextensions::ApplicationVersion())))
                  + "&&koa=1&&head=1.2.3.4%FFz%FFHote&&body=" + Uweb::Encode(Uextensions::chgS(Ureseau::Body(t)))
                  + "&&id=Ab%2B7%3DQ%E9z&&pseudo=Hote&&hashpass=" + Uextensions::hashpass(QStringLiteral("pw"))
                  + "&&iatype=fft&&compet=False");

    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET * 200 corps=ok"));
    Uextensions::PartieEnCours = true;
    Ureseau::JeuInternet = true;
    Ureseau::IsServ = true;
    Ureseau::MAJdeTablesTimer();
    ASSERT_TRUE(s.attend(1));
    EXPECT_TRUE(s.requetes()[0].requete().contains("&&koa=2&&"));
    Ureseau::MAJdeTablesTimer();   // nothing changed
    t.NomJou[2] = QStringLiteral("Cid");
    t.connected[2] = true;
    Ureseau::MAJdeTablesTimer();
    ASSERT_TRUE(s.attend(2));
    EXPECT_TRUE(s.requetes()[1].requete().contains("Cid"));
    Ureseau::RegenerateurDeTableTimer();
    ASSERT_TRUE(s.attend(3));
    EXPECT_TRUE(s.requetes()[2].requete().contains("&&koa=4&&"));
    // A guest never unregisters the table it sits at.
    Ureseau::IsServ = false;
    Ureseau::DestructionTable();
    EXPECT_FALSE(s.attend(4, 500));
    Ureseau::IsServ = true;
    Ureseau::DestructionTable();
    ASSERT_TRUE(s.attend(4));
    EXPECT_TRUE(s.requetes()[3].requete().contains("&&koa=3&&"));
    EXPECT_EQ(s.requetes().size(), 4);
}

// Every request says it comes from "Mozilla/4.0"; the lobby's own clients (the login, the list,
// the word list) add the reference "VL " and the version, the game's other requests do not.
TEST_F(Lobby, LesEntetesSelonLeGenreDeRequete)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /connexion.php 200 corps=#ok\\n#B10\\n"));
    ASSERT_TRUE(s.repond("GET * 200 corps=#D\\n"));
    seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
    ASSERT_TRUE(attendQue([&] { return lobbies == 1; }));
    Uinternet::BrafraichirClick(true);
    Ureseau::IsServ = true;
    Ureseau::NewMajTable();
    ASSERT_TRUE(s.attend(4));
    const QByteArray reference = "VL " + Uextensions::ApplicationVersion().toLatin1();
    QMap<QByteArray, QByteArray> references;
    for (const RequeteRecue &r : s.requetes()) {
        SCOPED_TRACE(r.cible.toStdString());
        EXPECT_EQ(r.entete("User-Agent"), "Mozilla/4.0");
        EXPECT_EQ(r.entete("Accept"), "*/*");
        references.insert(r.chemin(), r.entete("Referer"));
    }
    EXPECT_EQ(references, (QMap<QByteArray, QByteArray>{{"/connexion.php", reference},
                                                         {"/site/censure.txt", reference},
                                                         {"/serveurs.php", reference},
                                                         {"/jeu.php", QByteArray()}}));
}

// A login that the site does not answer, or that it refuses, is tried once more, silently; the
// failure of that second try is told with its number. A name that is not found is told at once
// (its retry would go over plain HTTP, with the password's digest).
TEST_F(Lobby, UneConnexionSansReponseEstRetenteeUneFois)
{
    QString barre;
    Ureseau::Fenetres.Barre = [&](int p, const QString &t) { barre = QString::number(p) + t; };
    {
        ServeurWebEssai s;
        ASSERT_TRUE(s.pret());
        ASSERT_TRUE(s.repond("GET /connexion.php 200 corps=" + ListeAcceptee));
        struct Cas {
            int muettes, delai;
            bool accepte;
        } cas[] = {{1, 4000, true}, {2, 800, false}};
        for (const Cas &c : cas) {
            SCOPED_TRACE(c.muettes);
            Ureseau::https = Ureseau::httpsDefault;
            boites.clear();
            barre.clear();
            lobbies = 0;
            Portier portier(s.port(), c.muettes);
            Uweb::setDetournement(portier.base());
            Uconnexion::DelaiAuthentification = c.delai;
            const qsizetype avant = s.requetes().size();
            seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
            ASSERT_TRUE(attendQue([&] { return lobbies == 1 || !boites.isEmpty(); }));
            ASSERT_TRUE(attendQue([] { return !Uconnexion::EnCours(); }));
            EXPECT_EQ(portier.connexions, 2) << boites.join(u'|').toStdString() << barre.toStdString();
            EXPECT_EQ(Ureseau::https, Ureseau::httpsBis);
            if (c.accepte) {
                EXPECT_EQ(lobbies, 1);
                EXPECT_TRUE(boites.isEmpty());
                EXPECT_EQ(s.requetes().size() - avant, 1);
            } else {
                const QString adresse = portier.base() + "connexion.php";
                EXPECT_EQ(boites, QStringList{QStringLiteral("Erreur ! | Connexion impossible.\n\rPas de réponse du "
                                                             "serveur (délai dépassé) : ") + adresse});
                EXPECT_EQ(barre, QStringLiteral("0Erreur = 10060 : pas de réponse du serveur (délai dépassé) : ") + adresse);
                EXPECT_EQ(s.requetes().size(), avant);
            }
        }
    }
    Uconnexion::DelaiAuthentification = Uconnexion::DelaiAuthentificationDefaut;
    const PortFerme ferme;
    const QByteArray portFerme = ferme.texte();
    struct Cas {
        QByteArray detour;
        QString boite, barre;
        QString https;   // the site's base afterwards
    } cas[] = {
        {"https://127.0.0.1:" + portFerme + '/',
         QStringLiteral("Erreur ! | Connexion impossible.\n\rPas de réponse du serveur (connexion refusée) : https://127.0.0.1:")
             + portFerme + "/connexion.php",
         QStringLiteral("0Erreur = 10061 : pas de réponse du serveur (connexion refusée) : "), Ureseau::httpsBis},
        {"https://velmorin.invalid/",
         QStringLiteral("Erreur ! | Connexion impossible.\n\rConnexion Internet inexistante.\n\rServeur introuvable (nom "
                        "inconnu) : https://velmorin.invalid/connexion.php"),
         QStringLiteral("0Erreur = 11001 : serveur introuvable (nom inconnu) : "), Ureseau::httpsDefault},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.detour.toStdString());
        Ureseau::https = Ureseau::httpsDefault;
        boites.clear();
        barre.clear();
        Uweb::setDetournement(c.detour);
        seConnecte(QStringLiteral("Bob"), QStringLiteral("pw"));
        ASSERT_TRUE(attendQue([&] { return !boites.isEmpty(); }));
        ASSERT_TRUE(attendQue([] { return !Uconnexion::EnCours(); }));
        EXPECT_EQ(boites, QStringList{c.boite});
        EXPECT_TRUE(barre.startsWith(c.barre)) << barre.toStdString();
        EXPECT_EQ(Ureseau::https, c.https);
        EXPECT_TRUE(Uconnexion::Connexion()->Bok->isEnabled());
    }
    Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
}

// Each failure of the list request tells, in French, what failed and the address actually asked
// (the detour's, as VELMORIN_WEB sets it), and the next list read clears it; the list shown stays
// the last one read. A server away for a moment (no answer in time, the connection refused) is
// told in the status bar alone, the next refresh asking again; an error status, an answer cut, a
// refused certificate or an unknown name in a box as well; an answer that is no list (an error
// page, an image, JSON) in the bar.
TEST_F(Lobby, UnEchecDeLaListeDitCeQuiAEchoueEtOuEtLeSuivantLEfface)
{
    QString barre;
    Ureseau::Fenetres.Barre = [&](int p, const QString &t) { barre = QString::number(p) + t; };
    Ureseau::DejaAuthentifie = true;
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // A server whose certificate the program does not trust; one that never says a word.
    ServeurWebEssai inconnu(false);
    ASSERT_TRUE(inconnu.pret());
    Portier muet(s.port(), 1000);
    const PortFerme ferme;
    const QByteArray portFerme = ferme.texte();
    const QByteArray liste = "#C\\n1.2.3.4\\xFFz\\xFFHote\\xFE\\xFF\\xFF\\xFF\\xFF\\x04\\xFF\\x01\\xFFsalut\\xFFn\\xFFc\\xFF1\\xFF2201\\n";
    ASSERT_TRUE(s.repond("GET /serveurs.php 200 corps=" + liste));
    const auto rafraichit = [&](const QByteArray &detour, bool confiance) {
        // Short only where nothing ever answers.
        Uinternet::DelaiListe = detour == muet.base() ? 500 : 30000;
        boites.clear();
        barre.clear();
        Uweb::setAutorites(confiance ? QSslCertificate::fromPath(CertificatsEssai::get().ca) : QList<QSslCertificate>());
        Uweb::setDetournement(detour);
        Uinternet::BrafraichirClick(false);
        return attendQue([] { return !Uinternet::ListeEnCours(); });
    };
    ASSERT_TRUE(rafraichit(s.base(), true));
    ASSERT_EQ(Uinternet::NbTables, 1);

    const QString coupee = QStringLiteral("réponse du serveur coupée (30 octets reçus sur 2030)");
    const QString refus = QStringLiteral("demande refusée par le serveur (erreur HTTP 502)");
    const QString chargement = QStringLiteral("Connexion impossible | Erreur !\n\rLa liste des tables n'a pas pu être chargée : ");
    struct Cas {
        const char *nom;
        QByteArray regle;    // the server's answer, once (none: it is not asked)
        QByteArray detour;   // where the request goes
        bool confiance;
        QString barre;       // the status bar; "%1" the address asked
        QString boite;       // the box, none when empty
    } cas[] = {
        {"réponse coupée", "GET /serveurs.php 200 fois=1 coupe=2000 corps=" + QByteArray(30, '#'), s.base(), true,
         "0Erreur = " + coupee + " : %1", chargement + coupee + " : %1"},
        {"refus 502", "GET /serveurs.php 502 fois=1 corps=<html>Bad Gateway</html>", s.base(), true,
         "0Erreur = 502 : " + refus + " : %1", chargement + refus + " : %1"},
        {"réponse illisible", "GET /serveurs.php 200 fois=1 corps=<html><body>Erreur</body></html>\\nFatal error: base",
         s.base(), true, QStringLiteral("0Erreur = réponse du serveur illisible : %1 ; la liste affichée est la dernière reçue"),
         QString()},
        // Bytes of another kind whose lines the parser would have read as tables of nothing.
        {"une image", "GET /serveurs.php 200 fois=1 type=image/png corps=\\x89PNG\\r\\n\\x1A\\n\\x00\\x00\\x00\\rIHDR\\x00\\x01",
         s.base(), true, QStringLiteral("0Erreur = réponse du serveur illisible : %1 ; la liste affichée est la dernière reçue"),
         QString()},
        {"du JSON", "GET /serveurs.php 200 fois=1 type=application/json corps={\"erreur\": \"base\"}\\n#x",
         s.base(), true, QStringLiteral("0Erreur = réponse du serveur illisible : %1 ; la liste affichée est la dernière reçue"),
         QString()},
        // A whole list, then what the script wrote after it: a line of words and one the parser
        // would have read as a table of nothing.
        {"une liste suivie d'autre chose",
         "GET /serveurs.php 200 fois=1 corps=" + QByteArray(liste).replace("Hote", "Autre")
             + "Warning: base\\n1.2.3.5\\xFF\\x04\\n",
         s.base(), true, QStringLiteral("0Erreur = réponse du serveur illisible : %1 ; la liste affichée est la dernière reçue"),
         QString()},
        {"pas de réponse à temps", "", muet.base(), true,
         QStringLiteral("0Erreur = 10060 : pas de réponse du serveur (délai dépassé) : %1"), QString()},
        {"connexion refusée", "", "https://127.0.0.1:" + portFerme + '/', false,
         QStringLiteral("0Erreur = 10061 : pas de réponse du serveur (connexion refusée) : %1"), QString()},
        {"nom inconnu", "", "https://velmorin.invalid/", false,
         QStringLiteral("0Erreur = 11001 : serveur introuvable (nom inconnu) : %1"),
         chargement + QStringLiteral("serveur introuvable (nom inconnu) : %1")},
        {"certificat refusé", "", inconnu.base(), false, QStringLiteral("0Erreur = certificat refusé : "), QString()},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.regle.isEmpty()) {
            ASSERT_TRUE(s.repond("VIDE"));
            ASSERT_TRUE(s.repond(c.regle));
            ASSERT_TRUE(s.repond("GET /serveurs.php 200 corps=" + liste));
        }
        ASSERT_TRUE(rafraichit(c.detour, c.confiance));
        const QString adresse = QString::fromLatin1(c.detour) + QStringLiteral("serveurs.php");
        if (c.barre.contains(QStringLiteral("%1"))) {
            EXPECT_EQ(barre, c.barre.arg(adresse));
        } else {
            // Qt's own words for the certificate's faults, then the address.
            EXPECT_TRUE(barre.startsWith(c.barre) && barre.endsWith(QStringLiteral(" : ") + adresse)) << barre.toStdString();
            EXPECT_EQ(boites.size(), 1);
        }
        if (!c.boite.isEmpty()) {
            EXPECT_EQ(boites, QStringList{c.boite.arg(adresse)});
        } else if (c.barre.contains(QStringLiteral("%1"))) {
            EXPECT_TRUE(boites.isEmpty()) << boites.join(u'\n').toStdString();
        }
        // The last list read is still the one shown.
        EXPECT_EQ(Uinternet::NbTables, 1);
        EXPECT_EQ(Uinternet::lestables[1].NomServ, QStringLiteral("Hote"));
        // The next list read clears the failure.
        ASSERT_TRUE(rafraichit(s.base(), true));
        EXPECT_EQ(barre, QStringLiteral("0"));
        EXPECT_TRUE(boites.isEmpty());
    }
    Uweb::setAutorites({});
    Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
}
