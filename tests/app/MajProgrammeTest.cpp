// The program update against the stand-in web server: only a newer version is downloaded, its
// length and digest are checked, and it is saved, never run.

#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/Umaj.h"
#include "app/Uressources.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
        {"2.0.0.0#1000#dl/velmorin-2.run", false},            // no digest
        {"2.0.0.0#mille#dl/velmorin-2.run#" + md5, false},
        {"2.0.0.0#0#dl/velmorin-2.run#" + md5, false},
        {"2.0.0.0#1000#../../etc/passwd#" + md5, false},
        {"2.0.0.0#1000#https://ailleurs.example/x#" + md5, false},
        {"2.0.0.0#1000#dl/x#" + QByteArray(31, 'a'), false},
    };
    for (const Cas &c : cas) {
        Umaj::TAnnonce a;
        EXPECT_EQ(Umaj::LitAnnonce(c.reponse, a), c.lue) << c.reponse.toStdString();
    }
    Umaj::TAnnonce a;
    ASSERT_TRUE(Umaj::LitAnnonce("2.0.0.0#1000#/dl/velmorin-2.run#" + md5.toUpper(), a));
    EXPECT_EQ(a.chemin, "dl/velmorin-2.run");
    EXPECT_EQ(a.md5, QString::fromLatin1(md5));

    EXPECT_TRUE(Umaj::PlusRecente(QStringLiteral("1.0.0.10"), QStringLiteral("1.0.0.9")));
    EXPECT_TRUE(Umaj::PlusRecente(QStringLiteral("2"), QStringLiteral("1.9.9.9")));
    EXPECT_FALSE(Umaj::PlusRecente(QStringLiteral("1.0.0.0"), QStringLiteral("1.0.0.0")));
    EXPECT_FALSE(Umaj::PlusRecente(QStringLiteral("0.9"), QStringLiteral("1.0.0.0")));
    EXPECT_FALSE(Umaj::PlusRecente(QStringLiteral("2.0-beta"), QStringLiteral("1.0.0.0")));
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
            return b.parDefaut;
        });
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
    // Shows the window with the stand-in's version reply and installer; waits until it closes.
    void lance(const QByteArray &annonce, const QByteArray &installeur)
    {
        ASSERT_TRUE(m_serveur.repond("GET /maj.php 200 corps=" + annonce));
        QFile f(m_dossier.filePath(QStringLiteral("installeur")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(installeur);
        f.close();
        ASSERT_TRUE(m_serveur.repond("GET /dl/* 200 type=application/octet-stream fichier="
                                     + QFile::encodeName(f.fileName())));
        Uressources::MajShow();
        ASSERT_TRUE(Umaj::maj);
        ASSERT_TRUE(attendQue([] { return Umaj::maj && !Umaj::maj->isVisible(); }));
    }
    QStringList titres() const
    {
        QStringList t;
        for (const Uboites::Boite &b : m_boites)
            t << b.titre;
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
};

TEST_F(MajProgramme, UneVersionPlusRecenteEstEnregistreeSansEtreLancee)
{
    Uextensions::MonPseudo = QStringLiteral("Léa O'Neil");
    const QByteArray installeur(64000, 'M');
    const QByteArray md5 = QCryptographicHash::hash(installeur, QCryptographicHash::Md5).toHex();
    lance("1.0.1.0#64000#dl/velmorin-1.0.1.run#" + md5, installeur);
    EXPECT_EQ(titres(), (QStringList{QStringLiteral("Note"), QStringLiteral("Fin du téléchargement")}));
    const QString chemin = Uextensions::appdata() + QStringLiteral("velmorin-1.0.1.run");
    EXPECT_EQ(Umaj::Enregistre, chemin);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installeur);
    EXPECT_FALSE(f.permissions() & QFileDevice::ExeUser) << "saved, not made runnable";
    EXPECT_TRUE(m_boites.back().texte.contains(chemin));
    EXPECT_EQ(m_dossiers, QStringList{QDir(Uextensions::appdata()).absolutePath()});
    const QList<RequeteRecue> &r = m_serveur.requetes();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].cible, "/maj.php?etape=1&&ver=1.0.0.0&&pseudo=L%E9a%B6O%BDNeil");
    EXPECT_EQ(r[0].entete("Referer"), "VL 1.0.0.0");
    EXPECT_EQ(r[1].entete("Referer"), "VL 1.0.0.0");
    EXPECT_EQ(r[1].schema, "https");
    EXPECT_EQ(r[1].cible, "/dl/velmorin-1.0.1.run");
}

TEST_F(MajProgramme, UnFichierDouteuxOuPasPlusRecentNEstPasGarde)
{
    const QByteArray installeur(1000, 'M');
    const QByteArray md5 = QCryptographicHash::hash(installeur, QCryptographicHash::Md5).toHex();
    struct Cas {
        QByteArray annonce;
        QString titre;        // the last box
        int requetes;         // reaching the server
    };
    const QList<Cas> cas = {
        {"1.0.0.0#1000#dl/velmorin.run#" + md5, QStringLiteral("Version"), 1},
        {"0.9.0.0#1000#dl/velmorin.run#" + md5, QStringLiteral("Version"), 1},
        {"1.1.0.0#1001#dl/velmorin.run#" + md5, QStringLiteral("Erreur"), 2},      // one byte short
        {"1.1.0.0#999#dl/velmorin.run#" + md5, QStringLiteral("Erreur"), 2},       // one byte too many
        {"1.1.0.0#1000#dl/velmorin.run#" + QByteArray(32, '0'), QStringLiteral("Erreur"), 2},
        {"1.1.0.0#1000#dl/velmorin.run", QStringLiteral("Erreur téléchargement"), 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.annonce.toStdString());
        m_boites.clear();
        const qsizetype avant = m_serveur.requetes().size();
        ASSERT_TRUE(m_serveur.repond("VIDE"));
        lance(c.annonce, installeur);
        ASSERT_FALSE(m_boites.empty());
        EXPECT_EQ(m_boites.back().titre, c.titre) << titres().join(u',').toStdString();
        EXPECT_EQ(m_serveur.requetes().size() - avant, c.requetes);
        EXPECT_TRUE(fichiers().isEmpty());
        EXPECT_TRUE(m_dossiers.isEmpty());
    }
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
    ASSERT_TRUE(attendQue([] { return Umaj::maj && !Umaj::maj->isVisible(); }));
    EXPECT_FALSE(Uinternet::MajEnCours);
}
