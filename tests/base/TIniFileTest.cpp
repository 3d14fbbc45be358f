/*
 * Writes small INI files byte by byte into a temporary folder, opens them through TIniFile and
 * checks the values read or the bytes saved. The reading tests pin down how sections, keys,
 * numbers, line ends and encodings are understood. The saving tests change entries in memory, call
 * UpdateFile, then compare the file's raw bytes or open it with a second TIniFile, so that an
 * answer cannot come from the first object's memory. The state given by etat() separates a file
 * that was read, one that is absent and one that failed; after a failure, saving is refused.
 */
#include "base/TIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TIniFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each has its own folder, deleted with the
    // fixture; reusing the name f.ini from one test to the next mixes nothing.
    QTemporaryDir dir;
    QString chemin(const char *nom = "f.ini") const { return dir.filePath(QString::fromLatin1(nom)); }

    // The local QFile is closed, and so flushed, on return: the caller can open the path at once.
    // Opening with WriteOnly alone empties an existing file, so a second call replaces the
    // content. EXPECT is used because ASSERT needs a function returning void.
    QString ecrit(const QByteArray &octets, const char *nom = "f.ini") const
    {
        QFile f(chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin(nom);
    }
    QByteArray lit(const QString &p) const
    {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(TIniFileTest, WindowsReadingRules)
{
    // The literal is cut after \xE8 because the f of "fle" is a hexadecimal digit and would be
    // taken into the escape.
    const QString p = ecrit("; comment\r\n"
                            "[Options]\r\n"
                            "  Port = 2201  \r\n"
                            "Url=a=b\r\n"
                            "orphan line\r\n"
                            "Quoted=\"x y\"\r\n"
                            "Port=9999\r\n"
                            "[options]\r\n"
                            "Second=1\n"
                            "[OrdreCoul]\n"
                            "Tr\xE8" "fle=3\n");
    TIniFile ini(p);
    EXPECT_EQ(ini.etat(), TIniFile::Etat::Lu);
    EXPECT_EQ(ini.ReadString("OPTIONS", "port", "d"), "2201");      // case, blanks, first duplicate
    EXPECT_EQ(ini.ReadString("Options", "Url", "d"), "a=b");        // the first '=' splits
    EXPECT_EQ(ini.ReadString("Options", "Quoted", "d"), "x y");
    EXPECT_EQ(ini.ReadString("Options", "Second", "d"), "d");       // a repeated section is not read
    EXPECT_EQ(ini.ReadString("Options", "orphan line", "d"), "d");
    EXPECT_EQ(ini.ReadString("ordrecoul", QString::fromUtf8("TRÈFLE"), "d"), "3");
    // Port stands twice in the file but is listed once, keys keep the spelling of the file, and
    // the line without '=' gives no key.
    EXPECT_EQ(ini.ReadSection("Options"), (QStringList{"Port", "Url", "Quoted"}));
    EXPECT_TRUE(ini.SectionExists("ordreCOUL"));
    EXPECT_FALSE(ini.ValueExists("Options", "Absent"));
}

TEST_F(TIniFileTest, IntegerReading)
{
    struct Cas { const char *texte; int attendu; };
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal 2147483648, one
    // past the largest int, gives the default 99. Trailing characters, as in 12a or 1.5, reject
    // the whole text instead of keeping its leading digits.
    const Cas cas[] = {{"12", 12}, {"-5", -5}, {" 7 ", 7}, {"$1F", 31}, {"0x10", 16},
                       {"$FFFFFFFF", -1}, {"12a", 99}, {"", 99}, {"abc", 99},
                       {"2147483647", 2147483647}, {"2147483648", 99}, {"1.5", 99}};
    for (const Cas &c : cas) {
        const QString p = ecrit(QByteArray("[S]\nK=") + c.texte + "\n");
        TIniFile ini(p);
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.attendu) << c.texte;
    }
    TIniFile vide(chemin("absent.ini"));
    EXPECT_EQ(vide.ReadInteger("S", "K", 42), 42);
}

TEST_F(TIniFileTest, SaveKeepsUnknownEntriesAndLayout)
{
    // B=3 is expected straight after A, before the blank line that closes [Options], and the new
    // section goes to the end of the file. The comment, the free line and the blank lines must
    // come back byte for byte.
    const QByteArray avant = "; garde ceci\r\n[Inconnue]\r\nX=1\r\nligne libre\r\n\r\n"
                             "[Options]\r\nA=1\r\n\r\n[Fin]\r\nZ=2\r\n";
    const QString p = ecrit(avant);
    TIniFile ini(p);
    ini.WriteString("options", "a", "2");          // existing key: keeps its spelling
    ini.WriteString("Options", "B", "3");          // new key: inside its section
    ini.WriteString("Nouvelle", QString::fromUtf8("Prénom"), QString::fromUtf8("Éloïse"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(lit(p).toStdString(), QByteArray("; garde ceci\r\n[Inconnue]\r\nX=1\r\nligne libre\r\n\r\n"
                                 "[Options]\r\nA=2\r\nB=3\r\n\r\n[Fin]\r\nZ=2\r\n"
                                 "[Nouvelle]\r\nPr\xE9nom=\xC9lo\xEF" "se\r\n").toStdString());
    TIniFile relu(p);
    EXPECT_EQ(relu.ReadString("NOUVELLE", QString::fromUtf8("prénom"), ""), QString::fromUtf8("Éloïse"));
}

TEST_F(TIniFileTest, LineBreaksInValuesCannotForgeEntries)
{
    const QString p = chemin();
    TIniFile ini(p);
    EXPECT_EQ(ini.etat(), TIniFile::Etat::Absent);
    ini.WriteString("InformationsPersonnelles", "Commentaire", "bonjour\r\n[Options]\nBisous=true");
    ASSERT_TRUE(ini.UpdateFile());
    TIniFile relu(p);
    EXPECT_FALSE(relu.SectionExists("Options"));
    // Each line-break character becomes one blank: the \r\n after bonjour leaves two, the lone \n
    // before Bisous leaves one. The text stays on a single line, so its [Options] is never read as
    // a section.
    EXPECT_EQ(relu.ReadString("InformationsPersonnelles", "Commentaire", ""),
              "bonjour  [Options] Bisous=true");
}

TEST_F(TIniFileTest, ABareCarriageReturnEndsALine)
{
    // Saved by an editor that ends lines with CR alone, or mixes the three kinds.
    const QString p = ecrit("[Infos]\rPseudo=Gaston\rVille=Lyon\r\n[Options]\nSon=1\r");
    TIniFile ini(p);
    EXPECT_EQ(ini.ReadString("Infos", "Pseudo", ""), "Gaston");
    EXPECT_EQ(ini.ReadString("Infos", "Ville", ""), "Lyon");
    EXPECT_EQ(ini.ReadInteger("Options", "Son", 0), 1);
    ini.WriteString("Infos", "Pseudo", "Zoé");
    ASSERT_TRUE(ini.UpdateFile());
    // Saving writes every line with \r\n, whichever of the three endings it had, and é goes out as
    // the single byte E9.
    EXPECT_EQ(lit(p), "[Infos]\r\nPseudo=Zo\xe9\r\nVille=Lyon\r\n[Options]\r\nSon=1\r\n");
}

TEST_F(TIniFileTest, DamagedOrUnreadableFileIsNeverOverwritten)
{
    // The explicit length is needed because a plain char pointer would stop at the first zero: 16
    // bytes of text, then three zero bytes that mark the file as damaged.
    const QByteArray abime("[Options]\r\nA=1\r\n\0\0\0\0", 19);
    const QString p = ecrit(abime);
    TIniFile ini(p);
    EXPECT_EQ(ini.etat(), TIniFile::Etat::Echec);
    EXPECT_EQ(ini.ReadString("Options", "A", "def"), "def");
    // The write itself reports nothing; the refusal shows only in UpdateFile's result, so callers
    // have to look at it.
    ini.WriteString("Options", "A", "2");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(lit(p), abime);

    QTemporaryDir dossier;  // a folder where the file should be
    TIniFile pasUnFichier(dossier.path());
    EXPECT_EQ(pasUnFichier.etat(), TIniFile::Etat::Echec);
    EXPECT_FALSE(pasUnFichier.UpdateFile());
}

TEST_F(TIniFileTest, EditorUtf8FilesAreRead)
{
    TIniFile avecBom(ecrit("\xEF\xBB\xBF[Infos]\nPseudo=J\xC3\xA9r\xC3\xB4me\n", "bom.ini"));
    EXPECT_EQ(avecBom.ReadString("Infos", "Pseudo", ""), QString::fromUtf8("Jérôme"));
    TIniFile sansBom(ecrit("[Infos]\nPseudo=J\xC3\xA9r\xC3\xB4me\n", "utf8.ini"));
    EXPECT_EQ(sansBom.ReadString("Infos", "Pseudo", ""), QString::fromUtf8("Jérôme"));
    // E9 followed by r is not valid UTF-8, so the bytes are read as Windows-1252, where 80 is the
    // euro sign.
    TIniFile ansi(ecrit("[Infos]\nPseudo=J\xE9r\xF4me \x80\n", "ansi.ini"));
    EXPECT_EQ(ansi.ReadString("Infos", "Pseudo", ""), QString::fromUtf8("Jérôme €"));
}

TEST_F(TIniFileTest, DeleteAndErase)
{
    TIniFile ini(ecrit("[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n"));
    ini.DeleteKey("a", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
    // Both [A] and the later [a] must go: if only the first were removed, the second would show up
    // in ReadSections.
    ini.EraseSection("A");
    EXPECT_EQ(ini.ReadSections(), QStringList{"B"});
}

} // namespace
