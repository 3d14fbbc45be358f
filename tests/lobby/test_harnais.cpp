// What the test programs promise about themselves: the programs a test starts run under the same
// sanitizer settings and stay held while a test holds them, and a failed check in a helper
// function stops its test, not the program.

#include "Attente.h"
#include "ProcessusEssai.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The state letter the kernel shows for a process ('T' stopped, 'S' asleep...), or '?' once gone.
char etatDe(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray s = f.read(512);
    const qsizetype p = s.lastIndexOf(')');
    return p >= 0 && p + 2 < s.size() ? s.at(p + 2) : '?';
}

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

// Run only by the test below, in a program of its own, the only one of its process group. It holds a
// program it started, then its group gets what the system sends a group whose shell has gone while
// one of its members is stopped: a hang-up, then a continue. The held program is not woken, let
// alone ended: a test that holds a table's host finds it where it stopped it.
TEST(Harnais, DISABLED_GroupeRaccroche)
{
    // What it sends its group must reach no other program than its own.
    ASSERT_EQ(::getpgrp(), ::getpid()) << "the program leads no process group of its own";
    std::signal(SIGHUP, SIG_IGN);
    QProcess p;
    MeurtAvecLeTest(p);
    p.start(QStringLiteral("sleep"), {QString::number(4 * AttenteMax / 1000)});
    ASSERT_TRUE(p.waitForStarted(AttenteMax));
    ::kill(pid_t(p.processId()), SIGSTOP);
    QElapsedTimer t;
    t.start();
    while (etatDe(p.processId()) != 'T' && t.elapsed() < AttenteMax)
        QThread::msleep(10);
    ASSERT_EQ(etatDe(p.processId()), 'T') << "the program was never held";
    ::killpg(::getpgrp(), SIGHUP);
    ::killpg(::getpgrp(), SIGCONT);
    // A continue takes effect as it is sent: a program it reached runs already.
    EXPECT_EQ(etatDe(p.processId()), 'T') << "the hang-up of the test's group let the held program go";
    p.kill();
    p.waitForFinished(AttenteMax);
}

TEST(Harnais, UnProgrammeTenuLeResteQuandLeGroupeDuTestEstRaccroche)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // In a group of its own, so that what it sends its group reaches none of the other tests.
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] {
        PrepareLeProgrammeDuTest(parent);
        ::setpgid(0, 0);
    });
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=Harnais.DISABLED_GroupeRaccroche"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.waitForFinished(AttenteMax));
    const QByteArray sortie = p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sortie.constData();
    EXPECT_EQ(p.exitCode(), 0) << sortie.constData();
    EXPECT_TRUE(sortie.contains("[       OK ] Harnais.DISABLED_GroupeRaccroche")) << sortie.constData();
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
