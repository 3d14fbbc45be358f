// What the test programs promise about themselves: the programs a test starts run under the same
// sanitizer settings, and a failed check in a helper function stops its test, not the program.

#include "Attente.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Started by a test, a program that leaks inside the font library (whose leaks the test programs
// suppress) ends with no leak reported.
TEST(Harnais, UnProgrammeLanceAuxMemesReglagesQueLesEssais)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(FUITE_POLICE), {});
    ASSERT_TRUE(p.waitForFinished(AttenteMax));
    const QByteArray sortie = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << sortie.constData();
    EXPECT_FALSE(sortie.contains("LeakSanitizer")) << sortie.constData();
}

// Run only by the test below, in a program of its own.
void aideQuiEchoue(QStringList &liste)
{
    ASSERT_FALSE(liste.isEmpty()) << "l'aide echoue";
    liste << QStringLiteral("fait");
}

TEST(Harnais, DISABLED_AideQuiEchoue)
{
    QStringList liste;
    aideQuiEchoue(liste);
    // Reached only when the helper's failure let the test go on.
    const QString premier = liste.first();
    EXPECT_FALSE(premier.isEmpty());
}

TEST(Harnais, DISABLED_TestSuivant)
{
    SUCCEED();
}

// The two tests above, in a copy of this program: the first fails in its helper and stops there,
// the second still runs.
TEST(Harnais, UnEchecDansUneAideArreteSonTest)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=Harnais.DISABLED_AideQuiEchoue:Harnais.DISABLED_TestSuivant"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.waitForFinished(AttenteMax));
    const QByteArray sortie = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sortie.constData();
    EXPECT_EQ(p.exitCode(), 1) << sortie.constData();
    EXPECT_TRUE(sortie.contains("[  FAILED  ] Harnais.DISABLED_AideQuiEchoue (")) << sortie.constData();
    EXPECT_TRUE(sortie.contains("[       OK ] Harnais.DISABLED_TestSuivant (")) << sortie.constData();
}

// Run only by the test below, in a program of its own: a box that nothing answers.
TEST(Harnais, DISABLED_BoiteSansReponse)
{
    QMessageBox b(QMessageBox::Warning, QStringLiteral("Sans réponse"), QStringLiteral("Personne ne répond ici."),
                  QMessageBox::Ok);
    b.exec();
}

// A modal window that nothing answers holds no test for ever: after the bound it is closed, and
// the test fails naming it and saying where the test was.
TEST(Harnais, UneModaleSansReponseEstFermeeEtSonTestEchoue)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("VELMORIN_ATTENTE_MODALE"), QStringLiteral("1000"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=Harnais.DISABLED_BoiteSansReponse"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.waitForFinished(AttenteMax));
    const QString sortie = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << sortie.toStdString();
    const auto dit = [&](const char *texte) { return sortie.contains(QString::fromUtf8(texte)); };
    EXPECT_TRUE(dit("la fenêtre modale QMessageBox \"Sans réponse\" : Personne ne répond ici.")) << sortie.toStdString();
#if defined(__SANITIZE_ADDRESS__)
    // Where the test was: its own frame in the stack printed.
    EXPECT_TRUE(sortie.contains(QRegularExpression(QStringLiteral("in TestBody \\S*test_harnais\\.cpp:\\d+"))))
        << sortie.toStdString();
#endif
    EXPECT_TRUE(dit("[  FAILED  ] Harnais.DISABLED_BoiteSansReponse (")) << sortie.toStdString();
}

} // namespace
