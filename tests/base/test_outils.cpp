// The base layer's tools: text and digests, the masking of secrets in the debug log, the web
// addresses and the program's version.

#include "ModeleTest.h"

#include "base/Ujournal.h"
#include "base/UinternetHTTP.h"
#include "base/UreseauWeb.h"
#include "base/Utexte.h"
#include "base/Uweb.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

using namespace Uextensions;

namespace {

class Outils : public ModeleTest {};

TEST_F(Outils, ChgSSubstitutesForbiddenBytes)
{
    // The length of 15 keeps the zero byte inside the data, where a plain literal would end.
    const QByteArray in("a b'c\"d#e\tf\x00g\xa0h", 15);
    const QByteArray out = chgS(in);
    // Blank, apostrophe, double quote and # each get a byte of their own, B6, BD, B8 and B9, while
    // tab, zero and A0 all become an underscore and can no longer be told apart.
    EXPECT_EQ(out, QByteArray("a\xb6" "b\xbd" "c\xb8" "d\xb9" "e_f_g_h"));

    // With this flag set the result is UTF-8, so the one-byte substitutes take two: B6 becomes C2
    // B6, and E9 becomes C3 A9.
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
}

TEST_F(Outils, TextHelpers)
{
    // Only a to z change; byte E9 stays as it is, though é has a capital.
    EXPECT_EQ(UpString("abz\xe9!AZ"), QByteArray("ABZ\xe9!AZ"));
    EXPECT_EQ(DeAnsi(EnAnsi("Trèfle € Œ")), "Trèfle € Œ");
    EXPECT_EQ(EnAnsi("€"), QByteArray("\x80"));
    // A character with no place in the one-byte code page turns into a question mark, so the round
    // trip above holds only for text that fits it.
    EXPECT_EQ(EnAnsi("日"), QByteArray("?"));
    // The byte E9 is taken as é and sent as its UTF-8 pair, and the blank becomes +; Uweb::Encode
    // instead gives %E9 and %20 for the same bytes.
    EXPECT_EQ(Uinternet::HTTPEncode("a b\xe9&!"), QByteArray("a+b%C3%A9%26!"));
}

TEST_F(Outils, MaskHidesPasswordsAndDigests)
{
    // What counts is the end of the name before '=', in either case, so hashpass and RootPwd are
    // masked. The mask runs up to the next & or blank, and the word Passe used as a value is left
    // alone.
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
    // The two bases and the two extensions differ on purpose, so each expected address shows which
    // setting its builder used.
    Ureseau::httpstables = "https://jeu.example/";
    Ureseau::extensionsTables = "php5";
    Ureseau::https = "https://site.example/";
    Ureseau::extensions = "asp";
    EXPECT_EQ(Uweb::Scores().ajoute("a", QByteArray("1")).ajoute("b", QByteArray("x&y")).url(),
              "https://jeu.example/scores.php5?a=1&&b=x%26y");
    EXPECT_EQ(Uweb::MiseAJour("1.0", "bob").url(), "https://jeu.example/maj.php5?etape=1&&ver=1.0&&pseudo=bob");
    EXPECT_EQ(Uweb::VersionIA().url(), "https://jeu.example/IAZQ.php5?proc=64");
    EXPECT_EQ(Uweb::Tournoi().url(), "https://jeu.example/tournois/gettournoi.php5");
    // This address joins its parameters with a single &, where the ones above use two.
    EXPECT_EQ(Uweb::RapportIA(false).ajoute("a", QByteArray("1")).ajoute("b", QByteArray("2")).url(),
              "https://jeu.example/client/vl/iadebug.php5?a=1&b=2");
    EXPECT_EQ(Uweb::ReglagesServeur("1.0.0.0").url(),
              (Ureseau::httpsDefault + "jeucfg.php5?version=1.0.0.0").toLatin1());
    // The photo and the server settings start from httpsDefault, so the bases set above have no
    // effect on them.
    EXPECT_EQ(Uweb::Photo("bob", "40").url(),
              (Ureseau::httpsDefault + "site/os/compet/photo.php?pseudo=bob&dimension=40&redim=32").toLatin1());
    EXPECT_EQ(Uweb::InfosJoueur("le roi"), "https://site.example/site/infos.asp?pseudo=le+roi&ALT=1");
    // This switch changes the player page's path and its parameter's name, and the script stays
    // .php although the extension set above is asp.
    espaceCompetition = true;
    EXPECT_EQ(Uweb::InfosJoueur("bob"), "https://site.example/site/os/compet/pseudo.php?qui=bob&ALT=1");
    // trace() gives the address with its secrets masked, in a form fit for the log.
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
    // Without this check the one before it would also pass on an empty log; it proves the line was
    // written, with its secret replaced.
    EXPECT_TRUE(t.contains("hashpass=***"));
}

TEST_F(Outils, VersionHasFourNumbers)
{
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(ApplicationVersion()).hasMatch());
}

} // namespace
