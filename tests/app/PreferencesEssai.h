#pragma once
// The preferences read and written in folders of their own: the per-user, shared and program
// folders set directly, the registry files, a fixed screen and an in-memory keyring, all put
// back after the test.

#include "app/ResetModele.h"
#include "app/Ucoffre.h"
#include "app/Umain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PreferencesEssai : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        ResetModele();
        avantAppdata = Umain::appdatapath;
        avantPgdata = Umain::pgdatapath;
        avantPg = Umain::pgpath;
        avantConfigHome = qgetenv("XDG_CONFIG_HOME");
        avantConfigDirs = qgetenv("XDG_CONFIG_DIRS");
        for (const char *s : {"user", "share", "bin", "config", "etc"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(s)));
        Umain::appdatapath = dir.filePath("user") + "/";
        Umain::pgdatapath = dir.filePath("share") + "/";
        Umain::pgpath = dir.filePath("bin") + "/";
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("etc").toLocal8Bit());
        Umain::FixeTailleEcran(QSize(1280, 1024));
        Ucoffre::UtiliseMemoire(true);
        Ucoffre::VideMemoire();
    }

    void TearDown() override
    {
        ResetModele();
        Ucoffre::VideMemoire();
        Ucoffre::UtiliseMemoire(false);
        Umain::FixeTailleEcran(QSize());
        Umain::appdatapath = avantAppdata;
        Umain::pgdatapath = avantPgdata;
        Umain::pgpath = avantPg;
        qputenv("XDG_CONFIG_HOME", avantConfigHome);
        qputenv("XDG_CONFIG_DIRS", avantConfigDirs);
    }

    QString tarot() const { return Umain::appdatapath + "tarot.ini"; }

    // The player's preferences file of the tests, writable as the player's own.
    void copieFixture() const
    {
        ASSERT_TRUE(QFile::copy(VELMORIN_TEST_SOURCE_DIR "/app/fixtures/tarot.ini", tarot()));
        QFile::setPermissions(tarot(), QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    QString avantAppdata, avantPgdata, avantPg;
    QByteArray avantConfigHome, avantConfigDirs;
};
