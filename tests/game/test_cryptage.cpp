/*
 * Checks the scrambling of texts and, built on the model, of the hands and the dog. A text is cut
 * into fields at byte 253, and a scrambled field carries its own header, which Decrypte needs to
 * read it back. For the hands, the mode flags and the person's seat decide what is scrambled, so
 * they are set before CrypteJeux; a scrambled hand leaves jeu for jeucrypte until DecrypteJeux
 * restores it.
 */
#include "ModeleTest.h"

#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"

using namespace Uextensions;

namespace {

class Cryptage : public ModeleTest {
protected:
    // Four hands of a four-player deal, seat i holding cards 18(i-1)+1 .. 18i.
    void distribue()
    {
        Uia::nombre = 4;
        for (int i = 1; i <= 4; ++i) {
            Uia::jou[i].jeu.clear();
            for (int c = 18 * (i - 1) + 1; c <= 18 * i; ++c)
                Uia::jou[i].jeu.add(c);
        }
        // The 72 cards dealt above leave 73 to 78 for the dog.
        for (int c = 73; c <= 78; ++c)
            Uia::chiendeb.add(c);
    }
};

TEST_F(Cryptage, RoundTripOfLowBytesAndSeparators)
{
    RandSeed(7);
    for (int n = 0; n < 300; ++n) {
        QByteArray t;
        const int len = Random(40);
        // Bytes stay below 128 apart from the separator, since higher ones do not all survive the
        // round trip. The length can be 0.
        for (int i = 0; i < len; ++i)
            t += Random(6) == 0 ? char(253) : char(Random(128));
        const QByteArray e = Encrypte(t);
        EXPECT_EQ(Decrypte(e), t);
        // Every field gets its own header and grows by three bytes.
        const QList<QByteArray> champs = e.split(char(253));
        // An empty text still counts as one field and becomes a bare header.
        ASSERT_EQ(champs.size(), t.count(char(253)) + 1);
        for (const QByteArray &c : champs) {
            // Fatal, because the next lines read the first byte.
            ASSERT_GE(c.size(), 3);
            EXPECT_GE(std::uint8_t(c[0]), 129);
            EXPECT_LE(std::uint8_t(c[0]), 143);
        }
        // The separators are already in t.size(): 10 bytes with two separators make three fields,
        // so 19 bytes.
        EXPECT_EQ(e.size(), t.size() + 3 * champs.size());
    }
}

TEST_F(Cryptage, HighBytesAboveTwoHundredFiftyStayAndOthersLoseTheirTopBit)
{
    const QByteArray t("\xfe\xff\x41\xe9", 4);
    const QByteArray e = EncrypteBis(t);
    // The header fills bytes 0 to 2, so the text starts at 3. On the way back 0xe9 loses its top
    // bit and becomes 0x69.
    EXPECT_EQ(std::uint8_t(e[3]), 0xfe);
    EXPECT_EQ(std::uint8_t(e[4]), 0xff);
    EXPECT_EQ(Decrypte(e), QByteArray("\xfe\xff\x41\x69", 4));
}

TEST_F(Cryptage, SameTextTwiceScramblesDifferently)
{
    const QByteArray t = TexteDe(Uextensions::bouts);
    const QByteArray a = Encrypte(t), b = Encrypte(t);
    EXPECT_NE(a, b);
    // a is read back after b was made, so Decrypte cannot lean on what the last call left behind.
    EXPECT_EQ(Decrypte(a), t);
    EXPECT_EQ(Decrypte(b), t);
}

TEST_F(Cryptage, PlainAndShortTexts)
{
    // A first byte outside the header range leaves the text as it is. 0x85 is within it: three
    // bytes are a header with nothing behind, two a header cut short, and both give an empty text.
    EXPECT_EQ(Decrypte("Bonjour"), "Bonjour");
    EXPECT_EQ(Decrypte(""), "");
    EXPECT_EQ(Decrypte(QByteArray("\x85\x10\x20", 3)), "");
    EXPECT_EQ(Decrypte(QByteArray("\x85\x10", 2)), "");
}

TEST_F(Cryptage, GuestKeepsOnlyItsOwnHandPlain)
{
    distribue();
    ModeDonne.JeuReseau = true;
    Uia::mapos = Uia::mapos2 = 2;
    const Tjou avant3 = Uia::jou[3];
    CrypteJeux();
    EXPECT_EQ(Uia::jou[2].jeu.count(), 18);
    for (int i : {1, 3, 4}) {
        EXPECT_TRUE(Uia::jou[i].jeu.empty()) << i;
        EXPECT_FALSE(Uia::jou[i].jeucrypte.isEmpty()) << i;
    }
    // Scrambling again must not lose a hand held only scrambled.
    CrypteJeux();
    DecrypteJeux();
    EXPECT_EQ(Uia::jou[3].jeu, avant3.jeu);
    EXPECT_EQ(Uia::jou[1].jeu.count(), 18);
}

TEST_F(Cryptage, HostSpectatorLocalAndLiveFilesKeepEveryHand)
{
    // Each row differs from a plain guest by one condition, which must be enough to keep the four
    // hands readable.
    struct Cas { bool reseau, serv, spect, java, live; } cases[] = {
        {false, false, false, false, false}, // local game
        {true, true, false, false, false},   // host
        {true, false, true, false, false},   // spectator
        {true, false, false, true, false},   // tournament server's table
        {true, false, false, false, true},   // live deal files
    };
    for (const Cas &c : cases) {
        // The fixture resets only around the whole test, so without this a row's flags would carry
        // over to the next.
        ResetCouches();
        distribue();
        ModeDonne.JeuInternet = c.reseau;
        ModeDonne.IsServ = c.serv;
        ModeDonne.IsSpectateur = c.spect;
        ModeDonne.IsTournoiJava = c.java;
        ModeDonne.generatingLiveFiles = c.live;
        CrypteJeux();
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Uia::jou[i].jeu.count(), 18);
    }
}

TEST_F(Cryptage, DealtDogRoundTrip)
{
    distribue();
    const TEnsCartes chien = Uia::chiendeb;
    crypteChienDeb();
    EXPECT_TRUE(Uia::chiendeb.empty());
    crypteChienDeb(); // nothing plain left to scramble: the copy stays
    DecrypteChienDeb();
    EXPECT_EQ(Uia::chiendeb, chien);
}

TEST_F(Cryptage, UnscrambledGarbageGivesOnlyCards)
{
    Uia::jou[1].jeucrypte = QByteArray("\x85\x01\x01\xf0\xf0\xf0", 6);
    DecrypteJeux();
    Uia::jou[1].jeu.pourChaque([](Tcarte c) { EXPECT_TRUE(EstCarte(c)); });
}

} // namespace

namespace {

TEST_F(Cryptage, ManyFieldsAndAPlainTailAfterASeparator)
{
    QByteArray t;
    for (int i = 0; i < 100000; ++i)
        t += QByteArray("\x01\x02", 2) + char(253);
    // The text ends on a separator, so a last, empty field is also covered: 100001 fields in all.
    EXPECT_EQ(Decrypte(Encrypte(t)), t);
    // After a separator, a field without a header comes back as it is.
    const QByteArray e = EncrypteBis("ab") + char(253) + QByteArray("plain");
    EXPECT_EQ(Decrypte(e), QByteArray("ab") + char(253) + "plain");
}

} // namespace
