#pragma once
// The program run by a test in folders of its own: a temporary per-user folder and registry
// files, the build's shared data, a fixed screen and an in-memory keyring, all put back after
// the test. The folders come through the environment, as for a real start.

#include "Attente.h"

#include "app/ResetModele.h"
#include "app/Ucoffre.h"
#include "app/Umain.h"
#include "base/UmainModele.h"

#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgrammeEssai : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        ResetModele();
        installeDossiers();
        installeEcran();
    }

    void TearDown() override
    {
        ResetModele();
        retablitEcran();
        retablitDossiers();
    }

    // The build's shared data folder, unless the environment names another one.
    static QString dossierConstruit()
    {
        const QString env = qEnvironmentVariable("VELMORIN_DATA");
        return QDir(env.isEmpty() ? QStringLiteral(VELMORIN_BUILD_DIR "/share/velmorin") : env).absolutePath() + '/';
    }

    // The per-user folder, the registry files and the shared data named in the environment.
    void installeDossiers()
    {
        for (int i = 0; i < 4; ++i)
            avant[i] = qgetenv(vars[i]);
        for (const char *d : {"user", "config", "etc"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(d)));
        qputenv("VELMORIN_APPDATA", dir.filePath("user").toLocal8Bit());
        qputenv("VELMORIN_DATA", dossierConstruit().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("etc").toLocal8Bit());
    }

    void retablitDossiers()
    {
        for (int i = 0; i < 4; ++i)
            qputenv(vars[i], avant[i]);
        Umain::FixeDossiers();
    }

    static void installeEcran()
    {
        Umain::FixeTailleEcran(QSize(1280, 1024));
        Ucoffre::UtiliseMemoire(true);
        Ucoffre::VideMemoire();
    }

    static void retablitEcran()
    {
        Ucoffre::UtiliseMemoire(false);
        Umain::FixeTailleEcran(QSize());
    }

private:
    QByteArray avant[4];
    const char *vars[4] = {"VELMORIN_APPDATA", "VELMORIN_DATA", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
};
