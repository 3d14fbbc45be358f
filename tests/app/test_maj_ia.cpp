// Engine update against the stand-in web server: the version replies, the archives that must be
// refused without a trace on disk, and the good archive that the next start loads.

#include "JoueursTest.h"
#include "ServeurWebEssai.h"

#include "app/UextensionsPref.h"
#include "base/UmainModele.h"
#include "game/Uextensions.h"
#include "game/UreseauTable.h"
#include "players/UIADLL.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <iostream>

namespace {

QByteArray lit(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString md5(const QByteArray &o)
{
    return QString::fromLatin1(QCryptographicHash::hash(o, QCryptographicHash::Md5).toHex());
}

// A ZIP archive of the given entries, written to a file.
bool zippe(const QString &chemin, const QList<QPair<QByteArray, QByteArray>> &entrees)
{
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    if (!z)
        return false;
    for (const auto &[nom, octets] : entrees) {
        // The archive keeps a pointer to the bytes until it is closed: they live in `entrees`.
        zip_source_t *s = zip_source_buffer(z, octets.constData(), zip_uint64_t(octets.size()), 0);
        if (!s || zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_RAW) < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Every file under a folder with its bytes, to show that nothing changed.
QMap<QString, QByteArray> contenu(const QString &dossier)
{
    QMap<QString, QByteArray> m;
    QDir d(dossier);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (f != QLatin1String("debug.txt"))
            m.insert(f, lit(d.filePath(f)));
    return m;
}

class MajIA : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        ASSERT_TRUE(m_racine.isValid());
        ASSERT_TRUE(m_serveur.pret());
        QDir(m_racine.path()).mkpath(QStringLiteral("user"));
        QDir(m_racine.path()).mkpath(QStringLiteral("prog"));
        Uextensions::appdata(); // the folders are fixed on first use; then they become ours
        m_anciens = {Umain::appdatapath, Umain::pgpath};
        Umain::appdatapath = m_racine.path() + QStringLiteral("/user/");
        Umain::pgpath = m_racine.path() + QStringLiteral("/prog/");
        Uextensions::VideDebug();
        UIADLL::resetComplet();
        UIADLL::Banniere = [this](const QString &t) { m_bannieres << t; };
        UIADLL::MiseEnService = [this] { ++m_misesEnService; };
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            m_boites.push_back(b);
            return b.boutons.size() > 1 ? (m_oui.contains(b.titre) ? Uboites::Bouton::Oui : Uboites::Bouton::Non)
                                         : b.parDefaut;
        });
    }
    void TearDown() override
    {
        qunsetenv("VELMORIN_ESSAI_TEMOIN");
        if (HasFailure())
            std::cerr << lit(user() + QStringLiteral("debug.txt")).toStdString();
        UIADLL::resetComplet();
        UIADLL::Banniere = nullptr;
        UIADLL::MiseEnService = nullptr;
        Umain::appdatapath = m_anciens.first;
        Umain::pgpath = m_anciens.second;
        JoueursTest::TearDown();
    }

    QString user() const { return Umain::appdatapath; }

    // One version check, answered by the stand-in; waits until every request it led to is over.
    void verifie(const QByteArray &regle)
    {
        ASSERT_TRUE(m_serveur.repond(regle));
        UIADLL::test_zqia();
        ASSERT_TRUE(attendQue([] { return !UIADLL::versionEnCours(); }));
    }
    void sertArchive(const QString &nom, const QString &fichier)
    {
        ASSERT_TRUE(m_serveur.repond("GET /dl/" + nom.toLatin1() + ".zip 200 type=application/zip fichier="
                                     + QFile::encodeName(fichier)));
    }
    QStringList titres() const
    {
        QStringList t;
        for (const Uboites::Boite &b : m_boites)
            t << b.titre;
        return t;
    }

    QTemporaryDir m_racine;
    ServeurWebEssai m_serveur;
    QPair<QString, QString> m_anciens;
    std::vector<Uboites::Boite> m_boites;
    QStringList m_bannieres;
    int m_misesEnService = 0;   // the main window's caption set again
    QStringList m_oui;   // captions of the questions answered Yes
};

TEST_F(MajIA, ChaqueReponseDeVersionASonEffet)
{
    const QByteArray installe = "une IA installée à la main";
    {
        QFile f(user() + QStringLiteral("velmorin64_v7.so"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(installe);
    }
    const QByteArray autre = QByteArray(32, 'a');
    struct Cas {
        QByteArray corps;
        const char *type;
        QString titre;      // the one box shown, empty for none
        QString texte;
        bool utf8;
    };
    const QByteArray officiel = UIADLL::md5officiel.toLatin1();
    const QList<Cas> cas = {
        {"f", "text/plain", QStringLiteral("Erreur IA absente !"), QStringLiteral("Désolé, il n'y a pas d IA alternative."), false},
        {"i", "text/html;charset=UTF-8", {}, {}, true},
        {"o,7,velmorin64.so,2026-12-01," + officiel + ",x", "text/html",
         QStringLiteral("IA alternative indisponible"),
         QStringLiteral("L'IA alternative est manquante ou corrompue.\r\nVoulez-vous la télécharger ?"), false},
        {"o,8,velmorin64.so,2026-12-01," + autre + ",x", "text/plain", QStringLiteral("nouvelle IA alternative"),
         QStringLiteral("Une nouvelle IA alternative est disponible sur www.velmorin.fr.\r\nVoulez-vous l'installer ?"),
         false},
        // A name with a folder, or no digest: nothing is asked.
        {"o,8,../velmorin64.so,2026-12-01," + autre + ",x", "text/plain", {}, {}, false},
        {"o,8,velmorin64.so,2026-12-01,,x", "text/plain", {}, {}, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.corps.toStdString());
        m_boites.clear();
        UIADLL::IAOnlineRequested = false;
        ASSERT_TRUE(m_serveur.repond("VIDE"));
        verifie(QByteArray("GET /IAZQ.php 200 requete=proc=64 type=") + c.type + " corps=" + c.corps);
        EXPECT_EQ(Ureseau::IsUTF8, c.utf8);
        if (c.titre.isEmpty()) {
            EXPECT_TRUE(m_boites.empty()) << titres().join(u',').toStdString();
        } else {
            ASSERT_EQ(m_boites.size(), 1u) << titres().join(u',').toStdString();
            EXPECT_EQ(m_boites[0].titre, c.titre);
            EXPECT_EQ(m_boites[0].texte, c.texte);
        }
        EXPECT_EQ(UIADLL::IAOnlineRequested, c.corps[0] == 'i');
    }
    EXPECT_TRUE(m_bannieres.contains(QStringLiteral("Utilisation IA Online activée")));
    // A request that got no answer leaves the mode as the last answer set it.
    for (const bool utf8 : {true, false}) {
        Ureseau::IsUTF8 = utf8;
        Uweb::setDetournement("https://127.0.0.1:1/");
        UIADLL::test_zqia();
        ASSERT_TRUE(attendQue([] { return !UIADLL::versionEnCours(); }, 20000));
        Uweb::setDetournement(m_serveur.base());
        EXPECT_EQ(Ureseau::IsUTF8, utf8);
    }
    // Questions answered No: only version requests reached the server.
    for (const RequeteRecue &r : m_serveur.requetes())
        EXPECT_EQ(r.chemin(), "/IAZQ.php");

    // The announced engine is already there: the settings switch to it without a question.
    m_boites.clear();
    ASSERT_TRUE(m_serveur.repond("VIDE"));
    verifie("GET /IAZQ.php 200 corps=o,9,velmorin64_v7.so,2026-12-02," + md5(installe).toLatin1() + ",x");
    EXPECT_TRUE(m_boites.empty());
    EXPECT_EQ(UIADLL::nomFichierDLL, QStringLiteral("velmorin64_v7.so"));
    EXPECT_EQ(UIADLL::md5officiel, md5(installe));
    EXPECT_EQ(UIADLL::idofficiel, 9);
}

TEST_F(MajIA, UneArchiveDouteuseNeChangeRien)
{
    // The engine in service, and libraries the server might offer; none of their start-up code
    // may run (it would leave the witness file).
    const QByteArray ancien = lit(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    const QByteArray nouveau = lit(QStringLiteral(MOTEUR_ESSAI));
    const QByteArray incomplet = lit(QStringLiteral(MOTEUR_ESSAI_SANS_ENCHERE));
    const QByteArray dependance = lit(QStringLiteral(MOTEUR_ESSAI_DEPENDANCE));
    ASSERT_FALSE(ancien.isEmpty());
    ASSERT_FALSE(nouveau.isEmpty());
    ASSERT_FALSE(incomplet.isEmpty());
    ASSERT_FALSE(dependance.isEmpty());
    const QString temoin = m_racine.path() + QStringLiteral("/charge");
    qputenv("VELMORIN_ESSAI_TEMOIN", QFile::encodeName(temoin));
    {
        QFile f(user() + UIADLL::nomFichierDLL);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    const QString nom = QStringLiteral("velmorin64.so");
    const QByteArray n = nom.toLatin1();
    struct Cas {
        const char *quoi;
        QList<QPair<QByteArray, QByteArray>> entrees;
        QString raison;
        QByteArray annonce;   // the library whose digest the server announces
    };
    const QList<Cas> cas = {
        {"empreinte", {{n, nouveau + "x"}}, QStringLiteral("ne correspond pas"), nouveau},
        {"chemin", {{n, nouveau}, {"../x", "hors du dossier"}}, QStringLiteral("chemin interdit : ../x"), nouveau},
        {"absent", {{"lib/" + n, nouveau}}, QStringLiteral("ne contient pas le fichier velmorin64.so"), nouveau},
        {"pas une archive", {}, QStringLiteral("illisible"), nouveau},
        {"operation manquante", {{n, incomplet}}, QStringLiteral("n'est pas une IA utilisable"), incomplet},
        {"librairie necessaire absente", {{n, dependance}}, QStringLiteral("n'est pas une IA utilisable"), dependance},
        {"pas une librairie", {{n, "ceci n'est pas une librairie"}}, QStringLiteral("n'est pas une IA utilisable"),
         "ceci n'est pas une librairie"},
    };
    m_oui << QStringLiteral("nouvelle IA alternative");
    const auto avant = contenu(user());
    const auto reglages = std::make_tuple(UIADLL::nomFichierDLL, UIADLL::md5officiel, UIADLL::idofficiel);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        m_boites.clear();
        const QString archive = m_racine.path() + QStringLiteral("/archive.zip");
        if (c.entrees.isEmpty()) {
            QFile f(archive);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("PK pas vraiment");
        } else {
            ASSERT_TRUE(zippe(archive, c.entrees));
        }
        ASSERT_TRUE(m_serveur.repond("VIDE"));
        sertArchive(nom, archive);
        verifie("GET /IAZQ.php 200 corps=o,8," + n + ",2026-12-01," + md5(c.annonce).toLatin1() + ",x");
        ASSERT_TRUE(attendQue([&] { return m_boites.size() >= 2; })) << titres().join(u',').toStdString();
        EXPECT_EQ(m_boites[1].titre, QStringLiteral("Erreur : nouvelle IA alternative"));
        EXPECT_TRUE(m_boites[1].texte.contains(c.raison)) << m_boites[1].texte.toStdString();
        EXPECT_TRUE(m_boites[1].texte.endsWith(QStringLiteral("Voulez-vous consulter la page WEB pour l'installation manuelle ?")));
        EXPECT_EQ(contenu(user()), avant);
        EXPECT_FALSE(QFile::exists(m_racine.path() + QStringLiteral("/x")));
        EXPECT_EQ(std::make_tuple(UIADLL::nomFichierDLL, UIADLL::md5officiel, UIADLL::idofficiel), reglages);
        EXPECT_FALSE(QFile::exists(temoin)) << "the refused library ran";
    }
    EXPECT_TRUE(UIADLL::chargerDLL(false)) << "the engine in service still loads";
}

TEST_F(MajIA, UneBonneArchiveRemplaceLaLibrairieEtSertAuDemarrageSuivant)
{
    const QByteArray ancien = lit(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    const QByteArray nouveau = lit(QStringLiteral(MOTEUR_ESSAI));
    {
        QFile f(user() + UIADLL::nomFichierDLL);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    // This start read its preferences (none yet); the old engine is in use when the update comes.
    Uextensions::chargepref1();
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    ASSERT_NE(UIADLL::HandleDLL, nullptr);

    const QString temoin = m_racine.path() + QStringLiteral("/charge");
    qputenv("VELMORIN_ESSAI_TEMOIN", QFile::encodeName(temoin));
    const QString archive = m_racine.path() + QStringLiteral("/archive.zip");
    ASSERT_TRUE(zippe(archive, {{"velmorin64.so", nouveau}, {"LISEZMOI", "autre chose"}}));
    sertArchive(QStringLiteral("velmorin64.so"), archive);
    m_oui << QStringLiteral("nouvelle IA alternative");
    verifie("GET /IAZQ.php 200 corps=o,8,velmorin64.so,2026-12-01," + md5(nouveau).toLatin1() + ",x");
    ASSERT_TRUE(attendQue([&] { return UIADLL::md5officiel == md5(nouveau); }))
        << titres().join(u',').toStdString();
    EXPECT_TRUE(m_boites.size() == 1) << titres().join(u',').toStdString();
    EXPECT_EQ(lit(user() + QStringLiteral("velmorin64.so")), nouveau);
    EXPECT_FALSE(QFile::exists(user() + QStringLiteral("LISEZMOI"))) << "only the expected file is taken";
    EXPECT_EQ(UIADLL::idofficiel, 8);
    EXPECT_EQ(UIADLL::HandleDLL, nullptr) << "the old library is let go";
    EXPECT_FALSE(QFile::exists(temoin)) << "the new library ran before it served";
    // The stand-in records a request by a line of its own, which may come after the reply.
    ASSERT_TRUE(m_serveur.attend(2));
    EXPECT_EQ(m_misesEnService, 1);
    const QList<RequeteRecue> &r = m_serveur.requetes();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].schema, "https");
    EXPECT_EQ(r[1].chemin(), "/dl/velmorin64.so.zip");

    // The next start: the settings come back from the preferences and the new library loads.
    Uextensions::sauvepref();
    UIADLL::resetComplet();
    EXPECT_NE(UIADLL::md5officiel, md5(nouveau));
    Uextensions::chargepref1();
    EXPECT_EQ(UIADLL::md5officiel, md5(nouveau));
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    ASSERT_NE(UIADLL::procEnchere, nullptr);
    EXPECT_TRUE(QFile::exists(temoin)) << "loaded to serve";
    // The stand-in answers the bid the environment gives; the real engine would not know it.
    qputenv("VELMORIN_ESSAI_ENCHERE", "3");
    EXPECT_EQ(UIADLL::procEnchere(std::array<int, 18>{}.data(), 0, 0), 3);
    qunsetenv("VELMORIN_ESSAI_ENCHERE");
}

} // namespace
