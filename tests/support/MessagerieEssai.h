#pragma once
// A stand-in instant messenger for the tests of the messenger check: a copy of a harmless program
// under a listed name, run by the test until it ends. The tests limit the check to the processes
// they started (Uinternet::ProcessusRegarde), so that no other program is ever looked at.

#include "Attente.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FausseMessagerie {
public:
    explicit FausseMessagerie(const QString &nom)
    {
        const QString chemin = m_dir.filePath(nom);
        if (!QFile::copy(QStringLiteral("/bin/sleep"), chemin))
            return;
        m_p.start(chemin, {QStringLiteral("120")});
        m_p.waitForStarted(AttenteMax);
    }
    ~FausseMessagerie()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    qint64 pid() const { return m_p.processId(); }
    bool tourne() { return m_p.state() == QProcess::Running && !m_p.waitForFinished(0); }

private:
    QTemporaryDir m_dir;
    QProcess m_p;
};
