/*
 * Checks what the program settles at start-up: the window size for a screen, the card measures,
 * the command line and the folders. The command line is tested twice, by calling the parsing
 * functions directly and by running the built program as a child process, whose exit code and two
 * output streams are read. The folder tests change environment variables, have
 * Umain::FixeDossiers() compute its global paths again, then compare them.
 */
#include "app/Umain.h"
#include "app/Uinterface.h"
#include "game/Uextensions.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Restores an environment variable when the test ends.
struct EnvTemporaire {
    QByteArray nom;
    QByteArray avant;
    // Tells a variable that was unset from one set to an empty value, so that the destructor puts
    // back the right one of the two.
    bool existait;
    EnvTemporaire(const char *n, const QString &valeur)
        : nom(n), avant(qgetenv(n)), existait(qEnvironmentVariableIsSet(n))
    {
        // A null QString removes the variable, while an empty but non-null one sets it to nothing.
        // The old value is already kept by the initialisers above.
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
    // The cases sit on each side of the limits: 1201x951 gives 3, but 1201x950 only 2, since equal
    // is not enough. Width does not make up for height: 1920x900 stays at 2. Size 1 is the floor,
    // even for 0x0.
    const Cas cas[] = {{1200, 950, 2}, {1201, 951, 3}, {1920, 1080, 3}, {1920, 900, 2},
                       {1201, 950, 2}, {913, 701, 2}, {912, 700, 1}, {913, 700, 1},
                       {800, 600, 1}, {0, 0, 1}};
    for (const Cas &c : cas)
        EXPECT_EQ(Uinterface::ChoixResolution(c.l, c.h), c.attendu) << c.l << "x" << c.h;
}

TEST(CardSize, FollowsTheWindowSize)
{
    struct Cas { std::uint8_t resolution, x, y, dec; };
    // The three sizes keep the same proportions: y is x * 28 / 15 and dec is x / 3, so 90 gives
    // 168 and 30.
    const Cas cas[] = {{1, 75, 140, 25}, {2, 90, 168, 30}, {3, 120, 224, 40}};
    for (const Cas &c : cas) {
        // Writes the globals read just below; the last case leaves them at size 3 when the test
        // ends.
        Umain::TailleCartes(c.resolution);
        EXPECT_EQ(Umain::lX, c.x);
        EXPECT_EQ(Umain::lY, c.y);
        EXPECT_EQ(Umain::decY, c.dec);
    }
}

TEST(CommandLine, AddressArguments)
{
    struct Cas { QStringList args; QString ip; };
    // The prefix is taken as /ip=, /IP= or /Ip=, but not without its slash.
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
    // The suffix matches whatever its case, and the path comes back with its own letters
    // unchanged.
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "/home/x/Partie.DoN"}), "/home/x/Partie.DoN");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "a.don"}), "a.don");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", ".don"}), "");       // only the suffix
    // Only the argument right after the program's name counts: b.don comes second and is ignored.
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin", "/IP=1.2.3.4", "b.don"}), "");
    EXPECT_EQ(Umain::DonneEnArgument({"velmorin"}), "");
}

// The program run from a shell: --help lists the options it takes and ends at once, --version
// gives the version; an unknown option, one without its value, or a player's name that shows
// nothing, is told in French with a failure code, and nothing starts.
TEST(CommandLine, TheProgramAnswersHelpAndRefusesAWrongOption)
{
    QTemporaryDir d;
    struct Issue {
        // Stays -1 when the program crashes or has to be killed, which matches neither 0 nor 2,
        // the codes expected below.
        int code = -1;
        QString sortie, erreur;
    };
    auto lance = [&d](const QStringList &arguments) {
        QProcess p;
        // Starts from the whole environment, then overrides what would need a screen or touch the
        // user's own settings and data.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("VELMORIN_APPDATA"), d.filePath(QStringLiteral("user")));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), d.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(VELMORIN_BUILD_DIR "/bin/velmorin"), arguments);
        Issue r;
        // ADD_FAILURE is used because an ASSERT_ macro cannot return from a lambda that gives a
        // value. The second wait lets the killed process end before p is destroyed.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the program did not end: " << arguments.join(' ').toStdString();
            return r;
        }
        // exitCode() means nothing after a crash, hence the look at exitStatus() first.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.sortie = QString::fromUtf8(p.readAllStandardOutput());
        r.erreur = QString::fromUtf8(p.readAllStandardError());
        return r;
    };
    // Every option of the automated tables and of the lobby, with the program's own.
    const char *options[] = {"--help", "--version", "--heberge", "--rejoint", "--spectateur", "--salon",
                             "--cree-table", "--joueurs", "--invites", "--spectateurs", "--quitte", "--pseudo",
                             "--auto", "--pause-pli", "--graine", "--donnes", "--donne", "--scores", "--rapport", "--ferme",
                             "--ferme-au-menu", "--recits", "--chat", "--chat-ami", "--chat-ignore",
                             "--chat-censure", "--chat-couleur", "--chat-attend", "--chat-dit", "--chat-beep",
                             "--chat-invite", "--chat-ip", "--chat-rapport"};
    // The last case shows that help is given even when another option comes before it.
    for (const QStringList &a : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--auto", "--help"}}) {
        SCOPED_TRACE(a.join(' ').toStdString());
        const Issue r = lance(a);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.sortie.startsWith(QStringLiteral("Utilisation : velmorin"))) << r.sortie.toStdString();
        // The space after the name matters: without it, "--donnes" in the text would pass for
        // "--donne", and "--chat-ami" for "--chat".
        for (const char *o : options)
            EXPECT_TRUE(r.sortie.contains(QLatin1String(o) + QLatin1Char(' '))) << o;
        EXPECT_TRUE(r.sortie.contains(QStringLiteral(".don")));
        EXPECT_TRUE(r.sortie.contains(QStringLiteral("/IP=")));
        // Looks only for the program's name, so a message of the platform on the error stream does
        // not fail the test.
        EXPECT_FALSE(r.erreur.contains(QStringLiteral("velmorin"))) << r.erreur.toStdString();
    }
    const Issue v = lance({QStringLiteral("--version")});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.sortie, QStringLiteral("velmorin ") + Uextensions::ApplicationVersion() + QLatin1Char('\n'));

    struct Cas {
        QStringList arguments;
        const char *message;
    } cas[] = {
        {{"--inconnue"}, "velmorin : option inconnue « --inconnue »."},
        {{"--pseudo", "Zoé", "-x"}, "velmorin : option inconnue « -x »."},
        {{"--graine"}, "velmorin : l'option « --graine » attend une valeur (N)."},
        // A name that shows nothing is refused as a guest's is: no table is hosted or joined under it.
        {{"--heberge", "0", "--auto", "--pseudo", "\u00AD\u200B"},
         "velmorin : le pseudo donné à « --pseudo » est vide ou ne se voit pas : choisissez-en un qui se voit."},
        {{"--rejoint", "127.0.0.1:1", "--spectateur", "--pseudo", " \t"},
         "velmorin : le pseudo donné à « --pseudo » est vide ou ne se voit pas : choisissez-en un qui se voit."},
    };
    // The two refused names are not empty strings: one is a soft hyphen and a zero-width space,
    // the other a space and a tab. In the "-x" case, "Zoé" is taken as the value of --pseudo, and
    // the complaint is about -x.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Issue r = lance(c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.message))) << r.erreur.toStdString();
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("velmorin --help")));
        EXPECT_TRUE(r.sortie.isEmpty()) << r.sortie.toStdString();
    }
}

// Each case points the folders elsewhere for a while; the program's own come back after it, or
// the tests that follow in this program would log and read where nobody looks.
class Folders : public ::testing::Test {
protected:
    // Runs after the test's body, when its EnvTemporaire objects have already put the variables
    // back, so the paths are computed from the real environment.
    void TearDown() override { Umain::FixeDossiers(); }
};

TEST_F(Folders, OverridesAndCreation)
{
    QTemporaryDir racine;
    const QString utilisateur = racine.filePath("user/Velmorin");
    const QString partage = racine.filePath("share");
    // Only the shared folder is made beforehand; the per-user one, whose parent is missing too, is
    // left for FixeDossiers() to create.
    QDir().mkpath(partage);
    EnvTemporaire e1("VELMORIN_APPDATA", utilisateur);
    EnvTemporaire e2("VELMORIN_DATA", partage);

    Umain::FixeDossiers();
    EXPECT_TRUE(Umain::pgpath.endsWith('/'));
    EXPECT_EQ(Umain::appdatapath, utilisateur + "/");
    EXPECT_TRUE(QDir(utilisateur).exists());  // created when missing
    EXPECT_EQ(Umain::pgdatapath, partage + "/");
}

TEST_F(Folders, FallBackToTheProgramFolder)
{
    QTemporaryDir racine;
    // A plain file where a parent folder is needed makes fichier/Velmorin impossible to create,
    // whatever the rights of the account running the test.
    QFile bloque(racine.filePath("fichier"));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    // A per-user folder that cannot be created, and no shared folder anywhere.
    EnvTemporaire e1("VELMORIN_APPDATA", racine.filePath("fichier/Velmorin"));
    EnvTemporaire e2("VELMORIN_DATA", racine.filePath("absent"));
    // The XDG folders are moved too, so that a copy installed on the machine is not found through
    // them.
    EnvTemporaire e3("XDG_DATA_HOME", racine.filePath("xdg"));
    EnvTemporaire e4("XDG_DATA_DIRS", racine.filePath("xdgdirs"));

    Umain::FixeDossiers();
    EXPECT_EQ(Umain::appdatapath, Umain::pgpath);
    // A build or install tree may have its own shared folder beside the program's; that one is
    // then expected. From /a/bin/ the path becomes /a/share/velmorin/, the final slash being added
    // because cleanPath() removes it.
    if (!QDir(Umain::pgpath + "../share/velmorin").exists())
        EXPECT_EQ(Umain::pgdatapath, Umain::pgpath);
    else
        EXPECT_EQ(Umain::pgdatapath, QDir::cleanPath(Umain::pgpath + "../share/velmorin") + "/");
}

} // namespace
