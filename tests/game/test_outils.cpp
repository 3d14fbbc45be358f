/*
 * Checks the small helpers the rest of the game leans on: text parsing, file names and digests,
 * seat arithmetic, the beep limit, the queen call and the confirmation boxes. The tests set the
 * shared state a helper reads, such as Uia, ModeDonne or the environment, then call it and check
 * its result. Message boxes open no dialog to click: setRepondeur must be given the answer before
 * the call that asks, and historique() then tells which boxes were raised. Time comes from the
 * function given to setHorloge.
 */
#include "ModeleTest.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"
#include "game/Uia.h"

#include <QCheckBox>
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
    // With this variable out of the way, the folder expected below depends on XDG_CACHE_HOME
    // alone.
    qunsetenv("VELMORIN_CACHE");
    qputenv("XDG_CACHE_HOME", d.path().toLocal8Bit());
    const QString dossier = DossierPhotos();
    qputenv("VELMORIN_CACHE", cache);
    if (xdg.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", xdg);
    EXPECT_EQ(dossier, d.path() + QStringLiteral("/Velmorin/vl/"));
    // The temporary directory starts empty, so the call itself must have made the folder.
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}

TEST_F(Outils, ValeurTakesOnlyWholeDecimalNumbers)
{
    // The default, 7, is the value of none of the accepted texts, so a 7 means the text was
    // refused. A sign is accepted; a leading space, a $ prefix and a number too large for an int
    // are not.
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
    // Section and key are found whatever their case; a value that is no number and an absent key
    // both give the default.
    EXPECT_EQ(valeurINI(ini, "s", "A", 3), 12);
    EXPECT_EQ(valeurINI(ini, "S", "b", 3), 3);
    EXPECT_EQ(valeurINI(ini, "S", "absent", 3), 3);
}

TEST_F(Outils, FileDigestsAreLowerCaseHex)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("x"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    EXPECT_EQ(MD5file(dir.filePath("x")), "900150983cd24fb0d6963f7d28e17f72");
    // A file that can't be opened gives an empty text, not the digest of empty content.
    EXPECT_EQ(MD5file(dir.filePath("absent")), "");
}

TEST_F(Outils, FileNamesFromText)
{
    // Only safe characters, and a digest that tells apart names made the same.
    const QString nom = stringtofilename("../../x é");
    // The six characters of "../../" become six underscores; after the x come one for the space,
    // one for the accented letter and one before the digest.
    EXPECT_TRUE(QRegularExpression("^______x___[0-9a-f]{16}$").match(nom).hasMatch()) << nom.toStdString();
    EXPECT_NE(stringtofilename("a/b"), stringtofilename("a:b"));
    EXPECT_EQ(stringtofilename("a/b"), stringtofilename("a/b"));
    // The readable part is cut to 40 characters, then come the separator and 16 digits: 57 in all.
    EXPECT_EQ(stringtofilename(QString(100, u'z')).size(), 40 + 1 + 16);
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
    // Places are counted from mapos, which is 1: with five seats and mapos 3, seat 2 comes last,
    // at 5.
    EXPECT_EQ(numero2(3), 1);
    EXPECT_EQ(numero2(4), 2);
    EXPECT_EQ(numero2(2), 5);
    EXPECT_EQ(min(3, 9), 3);
}

TEST_F(Outils, BeepRateLimit)
{
    std::int64_t t = 100'000;
    // The clock holds t by reference, so adding to t moves the time on.
    setHorloge([&] { return t; });
    EXPECT_TRUE(checkDelaiBeepPrier());
    t += 10'000;
    EXPECT_FALSE(checkDelaiBeepPrier());
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].titre, "Patience :-)");
    // Only 5 s after the refused call: a refusal does not restart the delay.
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
    // The scrambled text was taken from the full hand first; from here the kings can be found only
    // there.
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
    // Two boxes for three calls: the disabled one raised none, and its tick outlived a ready No.
    EXPECT_EQ(Uboites::historique().size(), 2u);
}

} // namespace
