#pragma once
// The velmorin program started by a test, as a player starts it: its own per-user folder and
// settings under the test's temporary root, the offscreen screen, and no outside service unless
// the test names one. Its report files and its debug log are read back.
//
//   InstanceEssai h(racine, "Hote", {"--heberge", "0", ...});  h.port();  // the port it got
//   ASSERT_TRUE(h.termine());          // ended by itself, normally
//   h.lit("rapport");                   // the file given with --rapport (--recits, --scores alike)
//
// When the test has failed, each program's debug log and output are kept (their folder is the
// test's temporary one, removed with it) and the log's last lines printed.

#include "Attente.h"
#include "ProcessusEssai.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

class InstanceEssai {
public:
    // `env` adds or replaces variables of the program's environment (the web server, its
    // authority); `preferences` is the tarot.ini it starts with, when not empty.
    InstanceEssai(const QTemporaryDir &racine, const QString &nom, QStringList arguments,
                  const QList<std::pair<QString, QString>> &env = {}, const QByteArray &preferences = {})
        : m_nom(nom), m_dossier(racine.filePath(nom))
    {
        QDir().mkpath(m_dossier + QStringLiteral("/donnees"));
        QDir().mkpath(m_dossier + QStringLiteral("/config"));
        if (!preferences.isEmpty()) {
            QFile ini(m_dossier + QStringLiteral("/donnees/tarot.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write(preferences);
        }
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("VELMORIN_APPDATA"), m_dossier + QStringLiteral("/donnees"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dossier + QStringLiteral("/config"));
        e.insert(QStringLiteral("VELMORIN_CACHE"), m_dossier + QStringLiteral("/cache"));
        // No outside service is ever reached.
        e.insert(QStringLiteral("VELMORIN_IAO"), QStringLiteral("http://127.0.0.1:1/"));
        e.insert(QStringLiteral("VELMORIN_WEB"), QStringLiteral("https://127.0.0.1:1/"));
        for (const auto &[cle, valeur] : env)
            e.insert(cle, valeur);
        m_p.setProcessEnvironment(e);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.setStandardOutputFile(m_dossier + QStringLiteral("/sortie.txt"));
        arguments << QStringLiteral("--pseudo") << nom << QStringLiteral("--scores") << fichier("scores")
                  << QStringLiteral("--rapport") << fichier("rapport") << QStringLiteral("--recits")
                  << fichier("recits");
        MeurtAvecLeTest(m_p);
        m_p.start(QStringLiteral(VELMORIN_BUILD_DIR "/bin/velmorin"), arguments);
    }
    ~InstanceEssai()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
        if (::testing::Test::HasFailure())
            gardeLesJournaux();
    }
    InstanceEssai(const InstanceEssai &) = delete;
    InstanceEssai &operator=(const InstanceEssai &) = delete;

    // Waits for the program's end; true when it ended by itself, normally. Otherwise says how it
    // ended and what it printed last (a sanitizer's report, a Qt warning).
    ::testing::AssertionResult termine(int ms = 4 * AttenteMax)
    {
        if (m_p.state() != QProcess::NotRunning && !m_p.waitForFinished(ms))
            return ::testing::AssertionFailure() << "still running after " << ms << " ms";
        if (m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0)
            return ::testing::AssertionSuccess();
        QFile f(m_dossier + QStringLiteral("/sortie.txt"));
        const QByteArray sortie = f.open(QIODevice::ReadOnly) ? f.readAll().right(6000) : QByteArray();
        return ::testing::AssertionFailure()
               << (m_p.exitStatus() == QProcess::CrashExit ? std::string("crashed")
                                                            : "exit code " + std::to_string(m_p.exitCode()))
               << ", its output ends with:\n" << sortie.constData();
    }
    bool enMarche() const { return m_p.state() != QProcess::NotRunning; }
    // Where the program is, for a failure's message: held, running, or how it ended.
    std::string etat() const
    {
        if (m_p.state() == QProcess::NotRunning)
            return m_p.exitStatus() == QProcess::CrashExit ? std::string("ended by a signal (a crash, a kill)")
                                                            : "ended, exit code " + std::to_string(m_p.exitCode());
        QFile f(QStringLiteral("/proc/%1/stat").arg(m_p.processId()));
        const QByteArray s = f.open(QIODevice::ReadOnly) ? f.read(512) : QByteArray();
        const qsizetype p = s.lastIndexOf(')');
        if (p < 0 || p + 2 >= s.size())
            return "gone";
        return s.at(p + 2) == 'T' ? "held" : s.at(p + 2) == 'Z' ? "ended, not yet collected" : "running";
    }
    qint64 pid() const { return m_p.processId(); }
    // The program stops running until it is let go again, as a process the machine does not get
    // to for a while; it misses nothing that comes meanwhile.
    void fige() { ::kill(pid_t(m_p.processId()), SIGSTOP); }
    void relance() { ::kill(pid_t(m_p.processId()), SIGCONT); }
    // Still running `ms` on: an exit or a crash in the meantime is seen.
    bool tientEncore(int ms) { return !m_p.waitForFinished(ms) && m_p.state() == QProcess::Running; }
    QString fichier(const char *nom) const { return m_dossier + QLatin1Char('/') + QLatin1String(nom) + ".txt"; }
    QByteArray lit(const char *nom) const
    {
        QFile f(fichier(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The debug log, with the part a rotation moved aside first.
    QByteArray journal() const
    {
        QByteArray j;
        for (const char *nom : {"/donnees/debug.1.txt", "/donnees/debug.txt"}) {
            QFile f(m_dossier + QLatin1String(nom));
            if (f.open(QIODevice::ReadOnly))
                j += f.readAll();
        }
        return j;
    }
    // The port a host listens on (started with "--heberge 0"): it asks the system for a free one
    // and logs it; 0 when it never did.
    quint16 port() const
    {
        static const QRegularExpression ligne(QStringLiteral("Server local listening port#(\\d+)"));
        quint16 p = 0;
        attendQue([&] {
            const QRegularExpressionMatch m = ligne.match(QString::fromLatin1(journal()));
            p = m.hasMatch() ? m.captured(1).toUShort() : 0;
            return p != 0 || !enMarche();
        });
        return p;
    }
    // A guest has its answer from the host, so its seat is taken.
    bool assis() const
    {
        return attendQue([this] { return journal().contains("Lance DataReseau, i=2 NB="); });
    }

private:
    // What the program logged goes with the test's temporary folder: a failed test keeps a copy
    // under the system's temporary folder and prints the log's end.
    void gardeLesJournaux() const
    {
        const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString test = t ? QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(t->name())
                         : QStringLiteral("essai");
        test.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString garde = QDir::temp().filePath(QStringLiteral("velmorin-echecs/%1-%2/%3")
                                                        .arg(test)
                                                        .arg(QCoreApplication::applicationPid())
                                                        .arg(m_nom));
        QDir().mkpath(garde);
        for (const char *nom : {"/donnees/debug.1.txt", "/donnees/debug.txt", "/sortie.txt"}) {
            const QString f = m_dossier + QLatin1String(nom);
            if (QFile::exists(f))
                QFile::copy(f, garde + QLatin1Char('/') + QFileInfo(f).fileName());
        }
        QList<QByteArray> l = journal().split('\n');
        l = l.mid(std::max<qsizetype>(0, l.size() - 60));
        std::fprintf(stderr, "---- %s : fin du journal (entier dans %s) ----\n%s\n", qPrintable(m_nom), qPrintable(garde),
                     l.join('\n').constData());
    }

    QString m_nom;
    QString m_dossier;
    QProcess m_p;
};
