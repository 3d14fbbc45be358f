#include "ModeleTest.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "base/Uweb.h"
#include "base/UinternetHTTP.h"
#include "base/UreseauWeb.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"
#include "game/Uia.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Uextensions;

namespace {

class Outils : public ModeleTest {};

// The players' photos are cached in this user's own cache folder, never a shared temporary one.
TEST_F(Outils, ThePhotoCacheIsInTheUsersCacheFolder)
{
    const QByteArray cache = qgetenv("VELMORIN_CACHE"), xdg = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir d;
    qunsetenv("VELMORIN_CACHE");
    qputenv("XDG_CACHE_HOME", d.path().toLocal8Bit());
    const QString dossier = DossierPhotos();
    qputenv("VELMORIN_CACHE", cache);
    if (xdg.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", xdg);
    EXPECT_EQ(dossier, d.path() + QStringLiteral("/Velmorin/vl/"));
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}

TEST_F(Outils, ValeurTakesOnlyWholeDecimalNumbers)
{
    const std::pair<const char *, int> cases[] = {{"12a", 7}, {"-5", -5}, {"", 7}, {"42", 42}, {"+3", 3},
                                                  {" 4", 7},  {"$10", 7}, {"99999999999", 7}, {"0", 0}};
    for (auto [texte, attendu] : cases)
        EXPECT_EQ(valeur(QString::fromLatin1(texte), 7), attendu) << texte;

    QTemporaryDir dir;
    QFile f(dir.filePath("t.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\na=12\nb=x\n");
    f.close();
    TIniFile ini(dir.filePath("t.ini"));
    EXPECT_EQ(valeurINI(ini, "s", "A", 3), 12);
    EXPECT_EQ(valeurINI(ini, "S", "b", 3), 3);
    EXPECT_EQ(valeurINI(ini, "S", "absent", 3), 3);
}

TEST_F(Outils, ChgSSubstitutesForbiddenBytes)
{
    const QByteArray in("a b'c\"d#e\tf\x00g\xa0h", 15);
    const QByteArray out = chgS(in);
    EXPECT_EQ(out, QByteArray("a\xb6" "b\xbd" "c\xb8" "d\xb9" "e_f_g_h"));

    Ureseau::IsUTF8 = true;
    EXPECT_EQ(chgS("a b'c"), QByteArray("a\xc2\xb6" "b\xc2\xbd" "c"));
    EXPECT_EQ(chgS("\xe9"), QByteArray("\xc3\xa9"));
}

TEST_F(Outils, DigestsAreLowerCaseHex)
{
    EXPECT_EQ(MD5string(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5string("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The blank is escaped before hashing, so this is not the digest of "a b".
    EXPECT_EQ(MD5string("a b"), QCryptographicHash::hash(QByteArray("a\xc2\xb6" "b"), QCryptographicHash::Md5).toHex());

    QTemporaryDir dir;
    QFile f(dir.filePath("x"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    EXPECT_EQ(MD5file(dir.filePath("x")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5file(dir.filePath("absent")), "");
}

TEST_F(Outils, TextHelpers)
{
    EXPECT_EQ(UpString("abz\xe9!AZ"), QByteArray("ABZ\xe9!AZ"));
    // Only safe characters, and a digest that tells apart names made the same.
    const QString nom = stringtofilename("../../x é");
    EXPECT_TRUE(QRegularExpression("^______x___[0-9a-f]{16}$").match(nom).hasMatch()) << nom.toStdString();
    EXPECT_NE(stringtofilename("a/b"), stringtofilename("a:b"));
    EXPECT_EQ(stringtofilename("a/b"), stringtofilename("a/b"));
    EXPECT_EQ(stringtofilename(QString(100, u'z')).size(), 40 + 1 + 16);
    EXPECT_EQ(DeAnsi(EnAnsi("Trèfle € Œ")), "Trèfle € Œ");
    EXPECT_EQ(EnAnsi("€"), QByteArray("\x80"));
    EXPECT_EQ(EnAnsi("日"), QByteArray("?"));
    EXPECT_EQ(Uinternet::HTTPEncode("a b\xe9&!"), QByteArray("a+b%C3%A9%26!"));
}

TEST_F(Outils, SeatArithmetic)
{
    Uia::nombre = 4;
    struct { std::uint8_t de, vers; } cases[] = {{4, 1}, {0, 1}, {1, 2}, {3, 4}};
    for (auto c : cases) {
        std::uint8_t s = c.de;
        aug(s);
        EXPECT_EQ(s, c.vers) << int(c.de);
    }
    Uia::nombre = 5;
    Uia::mapos = 3;
    EXPECT_EQ(numero2(3), 1);
    EXPECT_EQ(numero2(4), 2);
    EXPECT_EQ(numero2(2), 5);
    EXPECT_EQ(min(3, 9), 3);
}

TEST_F(Outils, BeepRateLimit)
{
    std::int64_t t = 100'000;
    setHorloge([&] { return t; });
    EXPECT_TRUE(checkDelaiBeepPrier());
    t += 10'000;
    EXPECT_FALSE(checkDelaiBeepPrier());
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].titre, "Patience :-)");
    t += 5'000; // 15 s after the allowed one
    EXPECT_TRUE(checkDelaiBeepPrier());
}

TEST_F(Outils, QueenCallNeedsTheFourKingsAndTheTable)
{
    Uia::nombre = 5;
    for (int s = 0; s < 3; ++s)
        Uia::jou[2].jeu.add(Roi(s));
    ModeDonne.JeuInternet = true;
    Ureseau::MaTable.appeldameok = true;
    EXPECT_FALSE(appeldamepossible(2));
    Uia::jou[2].jeu.add(Roi(3));
    EXPECT_TRUE(appeldamepossible(2));
    Ureseau::MaTable.appeldameok = false;
    EXPECT_FALSE(appeldamepossible(2));
    ModeDonne.JeuInternet = false; // local game: always allowed with four kings
    EXPECT_TRUE(appeldamepossible(2));
    // A hand held only scrambled is read without unscrambling anything.
    Uia::jou[2].jeucrypte = Encrypte(TexteDe(Uia::jou[2].jeu));
    Uia::jou[2].jeu.clear();
    EXPECT_TRUE(appeldamepossible(2));
    EXPECT_TRUE(Uia::jou[2].jeu.empty());
}

TEST_F(Outils, KickConfirmationAnswersThroughTheSeam)
{
    Uboites::setRepondeur([](const Uboites::Boite &b) {
        EXPECT_EQ(b.titre, "Kick demandé");
        return Uboites::Bouton::Non;
    });
    EXPECT_FALSE(ConfirmeKick());
    Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Oui; });
    EXPECT_TRUE(ConfirmeKick());
}

TEST_F(Outils, SlamBoxIsUntickedOnNo)
{
    QCheckBox box;
    box.setChecked(true);
    Uboites::setRepondeur([](const Uboites::Boite &b) {
        EXPECT_EQ(b.titre, "Confirmation de chelem");
        return Uboites::Bouton::Non;
    });
    ConfirmeChelem(&box);
    EXPECT_FALSE(box.isChecked());
    box.setChecked(true);
    Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Oui; });
    ConfirmeChelem(&box);
    EXPECT_TRUE(box.isChecked());
    box.setEnabled(false);
    Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Non; });
    ConfirmeChelem(&box); // a disabled box asks nothing
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(Uboites::historique().size(), 2u);
}

TEST_F(Outils, MaskHidesPasswordsAndDigests)
{
    const std::pair<QString, QString> cases[] = {
        {"https://h/serveurs.php?pseudo=bob&&hashpass=ABCDEF0123&&ver=1",
         "https://h/serveurs.php?pseudo=bob&&hashpass=***&&ver=1"},
        {"connexion.php?pass=secret", "connexion.php?pass=***"},
        {"x?Password=p4ss&pwd=1&mdp=2&user=u", "x?Password=***&pwd=***&mdp=***&user=u"},
        {"Contrat=Passe pseudo=passe", "Contrat=Passe pseudo=passe"},
        {"RootPwd=abc def", "RootPwd=*** def"},
        {"rien à cacher", "rien à cacher"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Masque(in), out) << in.toStdString();
}

TEST_F(Outils, WebAddressesFollowTheServerConventions)
{
    Ureseau::httpstables = "https://jeu.example/";
    Ureseau::extensionsTables = "php5";
    Ureseau::https = "https://site.example/";
    Ureseau::extensions = "asp";
    EXPECT_EQ(Uweb::Scores().ajoute("a", QByteArray("1")).ajoute("b", QByteArray("x&y")).url(),
              "https://jeu.example/scores.php5?a=1&&b=x%26y");
    EXPECT_EQ(Uweb::MiseAJour("1.0", "bob").url(), "https://jeu.example/maj.php5?etape=1&&ver=1.0&&pseudo=bob");
    EXPECT_EQ(Uweb::VersionIA().url(), "https://jeu.example/IAZQ.php5?proc=64");
    EXPECT_EQ(Uweb::Tournoi().url(), "https://jeu.example/tournois/gettournoi.php5");
    EXPECT_EQ(Uweb::RapportIA(false).ajoute("a", QByteArray("1")).ajoute("b", QByteArray("2")).url(),
              "https://jeu.example/client/vl/iadebug.php5?a=1&b=2");
    EXPECT_EQ(Uweb::ReglagesServeur("1.0.0.0").url(),
              (Ureseau::httpsDefault + "jeucfg.php5?version=1.0.0.0").toLatin1());
    EXPECT_EQ(Uweb::Photo("bob", "40").url(),
              (Ureseau::httpsDefault + "site/os/compet/photo.php?pseudo=bob&dimension=40&redim=32").toLatin1());
    EXPECT_EQ(Uweb::InfosJoueur("le roi"), "https://site.example/site/infos.asp?pseudo=le+roi&ALT=1");
    espaceCompetition = true;
    EXPECT_EQ(Uweb::InfosJoueur("bob"), "https://site.example/site/os/compet/pseudo.php?qui=bob&ALT=1");
    EXPECT_EQ(Uweb::Scores().ajoute("hashpass", QByteArray("AB12")).trace(), "https://jeu.example/scores.php5?hashpass=***");
}

TEST_F(Outils, DebugLogNeverHoldsASecret)
{
    VideDebug();
    AddDebug("GET connexion.php?pseudo=a&&hashpass=0123ABCD");
    QFile f(appdata() + "debug.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_FALSE(t.contains("0123ABCD"));
    EXPECT_TRUE(t.contains("hashpass=***"));
}

TEST_F(Outils, VersionHasFourNumbers)
{
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ApplicationVersion()).hasMatch());
}

} // namespace
