/*
 * Checks the debug log through the file it leaves on disk. VideDebug creates or empties the log,
 * AddDebug then appends stamped lines, and each test reads the file back with its own QFile, so it
 * sees what has really left the program's buffers. The order matters: a line added before
 * VideDebug has created the file is dropped. Other tests cover lines from several threads at once
 * and the move to a second file when a size limit is reached.
 */
#include "ModeleTest.h"

#include "base/Ujournal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <thread>
#include <vector>

using namespace Uextensions;

namespace {

class Journal : public ModeleTest {
protected:
    QString chemin() const { return appdata() + "debug.txt"; }
    QStringList lignes() const { return lignesDe(chemin()); }
    QString precedent() const { return appdata() + "debug.1.txt"; }
    static QStringList lignesDe(const QString &fichier)
    {
        QFile f(fichier);
        // A missing file and an empty one both give an empty list; a test that must tell them
        // apart asks QFile::exists. Skipping empty parts keeps the final newline from counting as
        // one more line.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void TearDown() override
    {
        ModeleTest::TearDown();
        QFile::remove(chemin());
        QFile::remove(precedent());
    }
};

TEST_F(Journal, LineFormatHasNoLeadingZerosAndNoHour)
{
    // The stamp is minutes and seconds without padding: 9 h 5 min 3 s gives -5:3.
    EXPECT_EQ(LigneDebug(QTime(9, 5, 3), "x"), "-5:3 x");
    EXPECT_EQ(LigneDebug(QTime(23, 59, 10), "Envoie ab"), "-59:10 Envoie ab");
    EXPECT_EQ(LigneDebug(QTime(0, 0, 0), ""), "-0:0 ");
}

TEST_F(Journal, NothingIsWrittenUntilStartUpCreatesTheFile)
{
    QFile::remove(chemin());
    AddDebug("perdu");
    EXPECT_FALSE(QFile::exists(chemin()));
    VideDebug();
    AddDebug("gardé");
    const QStringList l = lignes();
    // One line only: "perdu" was discarded, not kept back to be written once the file exists.
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(QRegularExpression("^-\\d{1,2}:\\d{1,2} gardé$").match(l[0]).hasMatch()) << l[0].toStdString();
}

TEST_F(Journal, StartUpEmptiesAnOldLog)
{
    VideDebug();
    AddDebug("ancien");
    VideDebug();
    EXPECT_TRUE(lignes().isEmpty());
}

// A crash must lose nothing logged: every line of a burst is in the file, whole, as soon as
// AddDebug returns, with no flush asked for.
TEST_F(Journal, EachLineIsInTheFileWhenAddDebugReturns)
{
    VideDebug();
    for (int i = 0; i < 300; ++i) {
        AddDebug(QStringLiteral("ligne %1").arg(i));
        const QStringList l = lignes();
        ASSERT_EQ(l.size(), i + 1);
        ASSERT_TRUE(l.last().endsWith(QStringLiteral(" ligne %1").arg(i))) << l.last().toStdString();
    }
}

TEST_F(Journal, LinesFromManyThreadsStayWhole)
{
    VideDebug();
    // 6 threads of 300 lines must give 1,800 lines. Their order is free; only the count and the
    // shape of each are checked.
    constexpr int threads = 6, perThread = 300;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                AddDebug(QStringLiteral("fil %1 ligne %2 fin").arg(t).arg(i));
        });
    for (auto &th : pool)
        th.join();
    const QStringList l = lignes();
    ASSERT_EQ(l.size(), threads * perThread);
    // Anchored at both ends, so two lines run together or one cut short cannot match.
    const QRegularExpression whole("^-\\d+:\\d+ fil \\d ligne \\d+ fin$");
    for (const QString &line : l)
        ASSERT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

TEST_F(Journal, FileExistsLogsTheMissingName)
{
    VideDebug();
    EXPECT_TRUE(FileExists(chemin()));
    EXPECT_FALSE(FileExists(appdata() + "absent.bin"));
    const QStringList l = lignes();
    // The successful call on the log itself adds nothing; only the failed one leaves a line.
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].endsWith(" FileExists : Pb IO " + appdata() + "absent.bin"));
}

// A flood of lines cannot fill the disk: past its limit the log moves to debug.1.txt and starts
// again, each line whole and none lost at the seam; start-up drops the old part.
TEST_F(Journal, AFullLogRotatesAndStartUpDropsTheOldPart)
{
    VideDebug();
    LimiteDebug(4096);
    // At about 40 bytes a line, 1,000 lines make some 40,000 bytes, near ten times the limit, so
    // the log rotates several times and the seam checked below is the latest one.
    constexpr int n = 1000;
    for (int i = 0; i < n; ++i)
        AddDebug(QStringLiteral("ligne %1 du flot de lignes recues").arg(i));
    EXPECT_LE(QFileInfo(chemin()).size(), 4096);
    EXPECT_LE(QFileInfo(precedent()).size(), 4096);
    const QStringList avant = lignesDe(precedent()), apres = lignes();
    ASSERT_FALSE(avant.isEmpty());
    ASSERT_FALSE(apres.isEmpty());
    const QRegularExpression numero(" ligne (\\d+) du flot de lignes recues$");
    // A line that does not match gives 0, which breaks the sequence tested below, so a damaged
    // line fails there too.
    auto rang = [&](const QString &l) { return numero.match(l).captured(1).toInt(); };
    EXPECT_EQ(rang(apres.last()), n - 1);
    // The seam: the first number in the new file must follow the last one in the old file.
    EXPECT_EQ(rang(apres.first()), rang(avant.last()) + 1);
    for (int k = 1; k < apres.size(); ++k)
        ASSERT_EQ(rang(apres[k]), rang(apres[k - 1]) + 1) << apres[k].toStdString();
    VideDebug();
    EXPECT_FALSE(QFile::exists(precedent()));
    EXPECT_TRUE(lignes().isEmpty());
}

} // namespace
