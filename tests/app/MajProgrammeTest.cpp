// The program update against the stand-in web server, reached as a player reaches it: the login's
// reply announces a new version and the player accepts it. The announced file is downloaded (the
// same version only when the player wants it again), its length and, when given, its digest are
// checked, and it is saved, never run.

#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/Umaj.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "net/Ureseau.h"
#include "game/Uoptions.h"
#include "lobby/Uconnexion.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(AnnonceDeVersion, SeulUneAnnonceCompleteEtSureEstLue)
{
    const QByteArray md5(32, 'a');
    struct Cas {
        QByteArray reponse;
        bool lue;
    };
    const Cas cas[] = {
        {"2.0.0.0#1000#dl/velmorin-2.run#" + md5, true},
        {"2.0.0.0#1000#/dl/velmorin-2.run#" + md5 + "\r\n", true},
        {"2.0.0.0#1000#dl/velmorin-2.run", true},             // no digest: the size alone is checked
        {"2.0.0.0#1000#dl/velmorin-2.run\r\n", true},
        {"2.0.0.0#1000", false},
        {"2.0.0.0#1000#dl/velmorin-2.run#" + md5 + "#x", false},
        {"2.0.0.0#mille#dl/velmorin-2.run#" + md5, false},
        {"2.0.0.0#0#dl/velmorin-2.run#" + md5, false},
        {"2.0.0.0#1000#../../etc/passwd#" + md5, false},
        {"2.0.0.0#1000#https://ailleurs.example/x#" + md5, false},
        {"2.0.0.0#1000#dl/x#" + QByteArray(31, 'a'), false},
        {"2.0.0.0#1000#dl/x#", false},
    };
    for (const Cas &c : cas) {
        Umaj::TAnnonce a;
        EXPECT_EQ(Umaj::LitAnnonce(c.reponse, a), c.lue) << c.reponse.toStdString();
    }
    Umaj::TAnnonce a;
    ASSERT_TRUE(Umaj::LitAnnonce("2.0.0.0#1000#/dl/velmorin-2.run#" + md5.toUpper(), a));
    EXPECT_EQ(a.chemin, "dl/velmorin-2.run");
    EXPECT_EQ(a.md5, QString::fromLatin1(md5));
    ASSERT_TRUE(Umaj::LitAnnonce("2.0.0.0#1000#/dl/velmorin-2.run", a));
    EXPECT_EQ(a.version, QStringLiteral("2.0.0.0"));
    EXPECT_EQ(a.taille, 1000);
    EXPECT_TRUE(a.md5.isEmpty());
}

class MajProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModele();
        ASSERT_TRUE(m_serveur.pret());
        Umain::Version = QStringLiteral("1.0.0.0");
        Umaj::Installe();
        Umaj::OuvreDossier = [this](const QString &d) { m_dossiers << d; };
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            m_boites.push_back(b);
            return b.titre == QStringLiteral("Version") ? m_memeVersion : b.parDefaut;
        });
        Uoptions::averti = true;
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        QDir(Uextensions::appdata()).removeRecursively();
        QDir().mkpath(Uextensions::appdata());
        Uextensions::VideDebug();
    }
    void TearDown() override
    {
        if (HasFailure()) {
            QFile f(Uextensions::appdata() + QStringLiteral("debug.txt"));
            if (f.open(QIODevice::ReadOnly))
                std::cerr << f.readAll().toStdString();
        }
        ResetModele();
        Umain::Version.clear();
    }
    // The player logs in; the login's reply announces a new version, which the player accepts
    // ("Oui" to every question but the one on the same version, answered m_memeVersion). The
    // update window then runs with the stand-in's version reply and installer (sent with the
    // rule's options given), to its closing.
    void lance(const QByteArray &annonce, const QByteArray &installeur, const QByteArray &options = {})
    {
        QFile f(m_dossier.filePath(QStringLiteral("installeur")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(installeur);
        f.close();
        ouvre("GET /maj.php 200 corps=" + annonce,
              "GET /dl/* 200 type=application/octet-stream " + options + " fichier=" + QFile::encodeName(f.fileName()));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(attendQue([] { return Umaj::maj && !Umaj::maj->isVisible(); }));
    }
    // The login and the update window opened from its question, the stand-in answering the
    // version question and the download by these rules; back once the version was asked.
    void ouvre(const QByteArray &regleVersion, const QByteArray &regleFichier)
    {
        ASSERT_TRUE(m_serveur.repond("GET /connexion.php 200 corps=#ok\\n#$\\n"));
        ASSERT_TRUE(m_serveur.repond(regleVersion));
        ASSERT_TRUE(m_serveur.repond(regleFichier));
        const qsizetype avant = m_serveur.requetes().size();
        // The player's name as the preferences keep it, typed again in the login window.
        Uextensions::MonPseudo = m_pseudo;
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        c->show();
        c->pseudo->setText(m_pseudo);
        c->pass->setText(QStringLiteral("secret"));
        c->Bok->click();
        ASSERT_TRUE(m_serveur.attend(int(avant) + 2));
        ASSERT_TRUE(Umaj::maj);
        ASSERT_FALSE(m_boites.empty());
        EXPECT_EQ(m_boites.front().titre, QStringLiteral("Nouvelle version disponible"));
    }
    // The boxes shown by the update window (the login's question left out).
    QStringList titres() const
    {
        QStringList t;
        for (std::size_t k = 1; k < m_boites.size(); ++k)
            t << m_boites[k].titre;
        return t;
    }
    QStringList fichiers() const
    {
        return QDir(Uextensions::appdata()).entryList({QStringLiteral("velmorin*")}, QDir::Files);
    }

    QTemporaryDir m_dossier;
    ServeurWebEssai m_serveur;
    std::vector<Uboites::Boite> m_boites;
    QStringList m_dossiers;
    QString m_pseudo = QStringLiteral("Léa");
    Uboites::Bouton m_memeVersion = Uboites::Bouton::Oui;
};

TEST_F(MajProgramme, UneVersionAnnonceeEstEnregistreeSansEtreLancee)
{
    m_pseudo = QStringLiteral("Léa O'Neil");
    const QByteArray installeur(64000, 'M');
    const QByteArray md5 = QCryptographicHash::hash(installeur, QCryptographicHash::Md5).toHex();
    lance("1.0.1.0#64000#dl/velmorin-1.0.1.run#" + md5, installeur);
    EXPECT_EQ(titres().join(u',').toStdString(), "Note,Fin du téléchargement");
    const QString chemin = Uextensions::appdata() + QStringLiteral("velmorin-1.0.1.run");
    EXPECT_EQ(Umaj::Enregistre, chemin);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installeur);
    EXPECT_FALSE(f.permissions() & QFileDevice::ExeUser) << "saved, not made runnable";
    EXPECT_TRUE(m_boites.back().texte.contains(chemin));
    EXPECT_EQ(m_dossiers, QStringList{QDir(Uextensions::appdata()).absolutePath()});
    const QList<RequeteRecue> &r = m_serveur.requetes();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].chemin(), "/connexion.php");
    EXPECT_EQ(r[1].cible, "/maj.php?etape=1&&ver=1.0.0.0&&pseudo=L%E9a%B6O%BDNeil");
    EXPECT_EQ(r[1].entete("Referer"), "VL 1.0.0.0");
    EXPECT_EQ(r[2].entete("Referer"), "VL 1.0.0.0");
    EXPECT_EQ(r[2].schema, "https");
    EXPECT_EQ(r[2].cible, "/dl/velmorin-1.0.1.run");
}

// The reply as the server gives it, without a digest, and the same version as this one: what is
// asked, downloaded and kept.
TEST_F(MajProgramme, CeQuiEstDemandeTelechargeEtGarde)
{
    const QByteArray installeur(1000, 'M');
    const QByteArray md5 = QCryptographicHash::hash(installeur, QCryptographicHash::Md5).toHex();
    const QString meme = QStringLiteral("Le numéro de version présent sur le serveur est le même que le votre.\n\r"
                                        "Voulez-vous quand-même télécharger la mise à jour ?");
    struct Cas {
        QByteArray annonce;
        Uboites::Bouton memeVersion;  // the answer to the same-version question
        QStringList titres;           // the boxes of the update window
        int requetes;                 // reaching the server from the update window
        bool garde;
    };
    const Cas cas[] = {
        {"1.1.0.0#1000#dl/velmorin.run", Uboites::Bouton::Oui, {"Note", "Fin du téléchargement"}, 2, true},
        {"1.1.0.0#1000#dl/velmorin.run\\r\\n", Uboites::Bouton::Oui, {"Note", "Fin du téléchargement"}, 2, true},
        {"1.0.0.0#1000#dl/velmorin.run", Uboites::Bouton::Non, {"Version"}, 1, false},
        {"1.0.0.0#1000#dl/velmorin.run#" + md5, Uboites::Bouton::Oui, {"Version", "Note", "Fin du téléchargement"}, 2, true},
        {"0.9.0.0#1000#dl/velmorin.run#" + md5, Uboites::Bouton::Oui, {"Note", "Fin du téléchargement"}, 2, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.annonce.toStdString());
        m_boites.clear();
        m_dossiers.clear();
        m_memeVersion = c.memeVersion;
        for (const QString &f : fichiers())
            QFile::remove(Uextensions::appdata() + f);
        ASSERT_TRUE(m_serveur.repond("VIDE"));
        const qsizetype avant = m_serveur.requetes().size();
        lance(c.annonce, installeur);
        EXPECT_EQ(titres().join(u',').toStdString(), c.titres.join(u',').toStdString());
        if (c.titres.first() == QStringLiteral("Version")) {
            EXPECT_EQ(m_boites[1].texte.toStdString(), meme.toStdString());
            EXPECT_EQ(m_boites[1].boutons, (std::vector<Uboites::Bouton>{Uboites::Bouton::Oui, Uboites::Bouton::Non}));
        }
        // The login, then the update window's requests.
        EXPECT_EQ(m_serveur.requetes().size() - avant, 1 + c.requetes);
        EXPECT_EQ(fichiers(), c.garde ? QStringList{QStringLiteral("velmorin.run")} : QStringList{});
        EXPECT_EQ(m_dossiers.size(), c.garde ? 1 : 0);
    }
}

// A step whose request fails, is refused before it goes out, or brings back what the step cannot
// take (an unreadable announcement, a file that is not the one announced, a server gone silent)
// says so in the window and in one box naming what failed and the address asked; the window stays
// until the player closes it, and nothing is saved. A download is "ok" only once its file is
// checked.
TEST_F(MajProgramme, UneEtapeQuiEchoueLeDitEtSeFerme)
{
    struct Cas {
        const char *nom;
        QByteArray version, fichier;   // the stand-in's rules
        const char *etat1, *etat2;     // the steps' states as the window shows them
        QString texte;                 // the box; %1 the address asked
        const char *chemin;
        const char *site = nullptr;    // the site's address, when not the stand-in's
        bool adresseDuSite = false;    // the box names it rather than the stand-in's
        int silence = 0;               // the download's longest wait for a byte, when shortened
    };
    const QString refus = QStringLiteral("Demande refusée par le serveur (erreur HTTP 500) : %1");
    const QString version = QStringLiteral("La recherche d'une version plus récente a échoué :\n\r");
    const QString telechargement = QStringLiteral("Le téléchargement du fichier de mise à jour a échoué :\n\r");
    const QByteArray annonce = "GET /maj.php 200 corps=1.1.0.0#1000#dl/velmorin.run";
    const QByteArray mille = "GET /dl/* 200 type=application/octet-stream corps=" + QByteArray(1000, 'M');
    // Longer than the server's first answer takes, even on a busy machine; far shorter than the
    // silences the stand-in keeps.
    const int silence = 2000;
    const Cas cas[] = {
        {"la version", "GET /maj.php 500 corps=<html>Erreur</html>", "GET /dl/* 200 corps=M", "échec", "",
         version + refus, "maj.php"},
        {"la version illisible", "GET /maj.php 200 type=text/html corps=<html>Erreur</html>", "GET /dl/* 200 corps=M",
         "échec", "", version + QStringLiteral("Réponse du serveur illisible : %1"), "maj.php"},
        {"la version sans son fichier", "GET /maj.php 200 corps=1.1.0.0#1000", "GET /dl/* 200 corps=M", "échec", "",
         version + QStringLiteral("Réponse du serveur illisible : %1"), "maj.php"},
        {"une page au lieu du fichier", annonce, "GET /dl/* 200 type=text/html corps=<html>Introuvable</html>", "ok",
         "échec", telechargement + QStringLiteral("Fichier incomplet (24 octets reçus sur 1000) : %1"), "dl/velmorin.run"},
        {"un octet du fichier", annonce, "GET /dl/* 200 corps=M", "ok", "échec",
         telechargement + QStringLiteral("Fichier incomplet (1 octet reçu sur 1000) : %1"), "dl/velmorin.run"},
        {"un octet de moins", "GET /maj.php 200 corps=1.1.0.0#1001#dl/velmorin.run", mille, "ok", "échec",
         telechargement + QStringLiteral("Fichier incomplet (1000 octets reçus sur 1001) : %1"), "dl/velmorin.run"},
        {"un octet de trop", "GET /maj.php 200 corps=1.1.0.0#999#dl/velmorin.run", mille, "ok", "échec",
         telechargement + QStringLiteral("Fichier plus long qu'annoncé (plus de 999 octets) : %1"), "dl/velmorin.run"},
        {"un autre fichier", "GET /maj.php 200 corps=1.1.0.0#1000#dl/velmorin.run#" + QByteArray(32, '0'), mille, "ok",
         "échec", telechargement + QStringLiteral("Le fichier reçu n'est pas celui annoncé par le serveur : %1"),
         "dl/velmorin.run"},
        {"le fichier sans réponse", annonce, "GET /dl/* 200 attente=60000 corps=M", "ok", "échec",
         telechargement + QStringLiteral("Pas de réponse du serveur (délai dépassé) : %1"), "dl/velmorin.run", nullptr,
         false, silence},
        {"le fichier muet après ses en-têtes", annonce, "GET /dl/* 200 muet=60000 corps=" + QByteArray(1000, 'M'), "ok",
         "échec", telechargement + QStringLiteral("Réponse du serveur interrompue (délai dépassé : 0 octet reçu sur 1000) : %1"),
         "dl/velmorin.run", nullptr, false, silence},
        {"le fichier arrêté en route", annonce, "GET /dl/* 200 morceaux=2 pause=60000 corps=" + QByteArray(1000, 'M'),
         "ok", "échec",
         telechargement + QStringLiteral("Réponse du serveur interrompue (délai dépassé : 500 octets reçus sur 1000) : %1"),
         "dl/velmorin.run", nullptr, false, silence},
        {"le fichier", annonce, "GET /dl/* 500 corps=<html>Erreur</html>", "ok", "échec", telechargement + refus,
         "dl/velmorin.run"},
        // The site's address unreadable: the download is refused before it goes out.
        {"le fichier à une adresse illisible", "GET /maj.php 200 corps=1.1.0.0#1000#dl/velmorin.run",
         "GET /dl/* 200 corps=M", "ok", "échec",
         QStringLiteral("Le téléchargement du fichier de mise à jour a échoué :\n\rAdresse invalide : %1"),
         "dl/velmorin.run", "https://site velmorin/", true},
        {"le fichier en clair", "GET /maj.php 200 corps=1.1.0.0#1000#dl/velmorin.run",
         "GET /dl/* 200 corps=M", "ok", "échec",
         QStringLiteral("Le téléchargement du fichier de mise à jour a échoué :\n\rEnvoi en clair refusé : %1"),
         "dl/velmorin.run", "http://velmorin.test/"},
    };
    const QString site = Ureseau::https;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        m_boites.clear();
        Umaj::SilenceMax = c.silence > 0 ? c.silence : 30000;
        Ureseau::https = c.site ? QString::fromLatin1(c.site) : site;
        ASSERT_TRUE(m_serveur.repond("VIDE"));
        ouvre(c.version, c.fichier);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(attendQue([this] { return m_boites.size() > 1 && m_boites.back().titre == QStringLiteral("Erreur téléchargement"); }))
            << titres().join(u',').toStdString();
        Umaj::Tmaj *f = Umaj::maj;
        EXPECT_EQ(titres().join(u',').toStdString(), std::string(*c.etat1 == 'o' ? "Note," : "") + "Erreur téléchargement");
        EXPECT_TRUE(m_boites.back().texte.startsWith(
            c.texte.arg(QString::fromLatin1((c.adresseDuSite ? QByteArray(c.site) : m_serveur.base()) + c.chemin))))
            << m_boites.back().texte.toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Label2->text().toStdString(), c.etat1);
        EXPECT_EQ(f->Label4->text().toStdString(), c.etat2);
        EXPECT_TRUE(f->Label6->text().isEmpty());
        EXPECT_EQ(f->arreter->text(), QStringLiteral("Fermer"));
        f->arreter->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(Uinternet::MajEnCours);
        EXPECT_TRUE(fichiers().isEmpty());
        EXPECT_TRUE(m_dossiers.isEmpty());
    }
}

// A download that keeps coming goes on however long it takes: the limit is on the wait for its
// next byte, not on the whole. The stand-in sends the file in pieces a tenth of a second apart,
// far closer than that limit, for longer than it.
TEST_F(MajProgramme, UnTelechargementLentQuiAvanceVaJusquAuBout)
{
    Umaj::SilenceMax = 2000;
    const QByteArray installeur(30000, 'M');
    QElapsedTimer duree;
    duree.start();
    lance("1.1.0.0#30000#dl/velmorin.run", installeur, "morceaux=30 pause=100");
    EXPECT_GT(duree.elapsed(), 2900);
    EXPECT_EQ(titres().join(u',').toStdString(), "Note,Fin du téléchargement");
    QFile f(Uextensions::appdata() + QStringLiteral("velmorin.run"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installeur);
}

// The update window minimised with the program and brought back goes on where it was: its first
// step is not asked again, and the download it leads to is the one that ends.
TEST_F(MajProgramme, RameneeApresUneReductionElleVaDeLAvant)
{
    ouvre("GET /maj.php 200 attente=1500 corps=1.1.0.0#1000#dl/velmorin.run", "GET /dl/* 500 corps=<html>Erreur</html>");
    if (HasFatalFailure())
        return;
    Umaj::Tmaj *f = Umaj::maj;
    ASSERT_TRUE(f->isVisible());
    f->showMinimized();
    ASSERT_TRUE(attendQue([f] { return f->isMinimized(); }));
    f->showNormal();
    ASSERT_TRUE(attendQue([f] { return !f->isMinimized(); }));
    ASSERT_TRUE(attendQue([this] { return m_boites.size() > 1 && m_boites.back().titre == QStringLiteral("Erreur téléchargement"); }))
        << titres().join(u',').toStdString();
    qsizetype versions = 0;
    for (const RequeteRecue &r : m_serveur.requetes())
        versions += r.chemin() == "/maj.php";
    EXPECT_EQ(versions, 1);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("ok"));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("échec"));
    f->arreter->click();
}

} // namespace

// The update takes the lobby's place: the login will not open the lobby while it runs.
TEST_F(MajProgramme, LaMiseAJourPrendLaPlaceDuSalon)
{
    Uoptions::MontreBienvenue = false;
    Uinternet::VientDeSeConnecter = true;
    Uinternet::Internet()->show();
    ASSERT_TRUE(m_serveur.repond("GET /maj.php 200 corps=1.0.0.0#10#dl/velmorin.run#0123"));
    Uressources::MajShow();
    EXPECT_TRUE(Uinternet::MajEnCours);
    EXPECT_FALSE(Uinternet::LobbyVisible());
    // The announcement unreadable, the window says so and waits to be closed.
    ASSERT_TRUE(attendQue([] { return Umaj::maj && Umaj::maj->arreter->text() == QStringLiteral("Fermer"); }));
    EXPECT_TRUE(Uinternet::MajEnCours);
    Umaj::maj->arreter->click();
    EXPECT_FALSE(Umaj::maj->isVisible());
    EXPECT_FALSE(Uinternet::MajEnCours);
}
