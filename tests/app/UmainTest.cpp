#include "app/Umain.h"
#include "app/Uinterface.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Restores an environment variable when the test ends.
struct EnvTemporaire {
    QByteArray nom;
    QByteArray avant;
    bool existait;
    EnvTemporaire(const char *n, const QString &valeur)
        : nom(n), avant(qgetenv(n)), existait(qEnvironmentVariableIsSet(n))
    {
        if (valeur.isNull())
            qunsetenv(n);
        else
            qputenv(n, valeur.toLocal8Bit());
    }
    ~EnvTemporaire()
    {
        if (existait)
            qputenv(nom.constData(), avant);
        else
            qunsetenv(nom.constData());
    }
};

TEST(WindowSize, LargestSizeTheScreenStrictlyExceeds)
{
    struct Cas { int l, h; std::uint8_t attendu; };
    const Cas cas[] = {{1200, 950, 2}, {1201, 951, 3}, {1920, 1080, 3}, {1920, 900, 2},
                       {1201, 950, 2}, {913, 701, 2}, {912, 700, 1}, {913, 700, 1},
                       {800, 600, 1}, {0, 0, 1}};
    for (const Cas &c : cas)
        EXPECT_EQ(Uinterface::ChoixResolution(c.l, c.h), c.attendu) << c.l << "x" << c.h;
}

TEST(CardSize, FollowsTheWindowSize)
{
    struct Cas { std::uint8_t resolution, x, y, dec; };
    const Cas cas[] = {{1, 75, 140, 25}, {2, 90, 168, 30}, {3, 120, 224, 40}};
    for (const Cas &c : cas) {
        Umain::TailleCartes(c.resolution);
        EXPECT_EQ(Umain::lX, c.x);
        EXPECT_EQ(Umain::lY, c.y);
        EXPECT_EQ(Umain::decY, c.dec);
    }
}

TEST(CommandLine, AddressArguments)
{
    struct Cas { QStringList args; QString ip; };
    const Cas cas[] = {
        {{"velmorin"}, ""},
        {{"velmorin", "/ip=10.0.0.5"}, "10.0.0.5"},
        {{"velmorin", "/IP="}, ""},                                   // nothing after the prefix
        {{"velmorin", "/Ip=1.2.3.4", "x", "/IP=5.6.7.8"}, "5.6.7.8"}, // the last one wins
        {{"velmorin", "IP=1.2.3.4"}, ""},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Umain::ArgumentIP(c.args), c.ip) << c.args.join(' ').toStdString();
}

TEST(CommandLine, SavedDealAsFirstArgument)
{
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "/home/x/Partie.DoN"}), "/home/x/Partie.DoN");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "a.don"}), "a.don");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", ".don"}), "");       // only the suffix
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "/IP=1.2.3.4", "b.don"}), "");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin"}), "");
}

TEST(Folders, OverridesAndCreation)
{
    QTemporaryDir racine;
    const QString utilisateur = racine.filePath("user/Velmorin");
    const QString partage = racine.filePath("share");
    QDir().mkpath(partage);
    EnvTemporaire e1("VELMORIN_APPDATA", utilisateur);
    EnvTemporaire e2("VELMORIN_DATA", partage);

    Umain::FixeDossiers();
    EXPECT_TRUE(Umain::pgpath.endsWith('/'));
    EXPECT_EQ(Umain::appdatapath, utilisateur + "/");
    EXPECT_TRUE(QDir(utilisateur).exists());  // created when missing
    EXPECT_EQ(Umain::pgdatapath, partage + "/");
}

TEST(Folders, FallBackToTheProgramFolder)
{
    QTemporaryDir racine;
    QFile bloque(racine.filePath("fichier"));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    // A per-user folder that cannot be created, and no shared folder anywhere.
    EnvTemporaire e1("VELMORIN_APPDATA", racine.filePath("fichier/Velmorin"));
    EnvTemporaire e2("VELMORIN_DATA", racine.filePath("absent"));
    EnvTemporaire e3("XDG_DATA_HOME", racine.filePath("xdg"));
    EnvTemporaire e4("XDG_DATA_DIRS", racine.filePath("xdgdirs"));

    Umain::FixeDossiers();
    EXPECT_EQ(Umain::appdatapath, Umain::pgpath);
    if (!QDir(Umain::pgpath + "../share/velmorin").exists())
        EXPECT_EQ(Umain::pgdatapath, Umain::pgpath);
    else
        EXPECT_EQ(Umain::pgdatapath, QDir::cleanPath(Umain::pgpath + "../share/velmorin") + "/");
}

} // namespace
