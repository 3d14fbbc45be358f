// The players' photos at an Internet table: fetched one at a time from the stand-in web site,
// cached under safe names, shown on every seat of the name, and only when they are pictures.
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainPhotos.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Uextensions;

namespace {

QByteArray png(QColor couleur)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return octets;
}

// A failed ASSERT_TRUE returns from this helper only; the test that called it carries on, with the
// failure recorded.
void ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Lists the folder afresh at each call and gives bare file names, so the folder has to be put back
// in front of a name to reach the file.
QStringList cache() { return QDir(DossierPhotos()).entryList(QDir::Files); }

class Photos : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        ResetModele();
        // A photo left in the folder by an earlier test would be found there and not asked of the
        // web site, which would upset the request counts.
        for (const QString &f : cache())
            QFile::remove(DossierPhotos() + f);
        Ureseau::JeuInternet = true;
        Uoptions::AffichePhotos = true;
        ChargePhotos = Umain::MontrePhotos;
        Uinterface::Resolution = 2;
        Uia::nombre = 4;
    }
    void TearDown() override { ResetModele(); }

    // Seats are filled from 1 in the order given, and an empty name makes its seat not human.
    // Seats past the end of the list are left alone: {"moi", "Paul"} touches 1 and 2 only.
    void places(std::initializer_list<const char *> noms)
    {
        int i = 1;
        for (const char *n : noms) {
            Uia::jou[i].pseudo = QString::fromUtf8(n);
            Uia::jou[i].humain = *n != 0;
            ++i;
        }
    }

    // The counter gives each call its own file ("1", then "2"), so several rules can serve
    // different contents within one test.
    QByteArray fichier(const QByteArray &octets)
    {
        const QString chemin = dir.filePath(QString::number(++m_fichiers));
        ecrit(chemin, octets);
        return chemin.toLocal8Bit();
    }

    bool fini() { return attendQue([] { return Umain::lestetesacharger.isEmpty() && !Umain::PhotoEnCours(); }); }

private:
    int m_fichiers = 0;
};

TEST_F(Photos, FetchedOneAtATimeCachedAndShownOnEverySeatOfTheName)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    const QByteArray image = fichier(png(Qt::red));
    // %E9 is the single Latin-1 byte of é, where UTF-8 would give %C3%A9.
    ASSERT_TRUE(s.repond("GET /site/os/compet/photo.php 200 type=image/png attente=300 requete=pseudo=Zo%E9& fichier="
                         + image));
    ASSERT_TRUE(s.repond("GET /site/os/compet/photo.php 200 type=image/png requete=pseudo=..%2F..%2Fx& fichier=" + image));
    places({"moi", "Zoé", "../../x", "Zoé"});
    // Stored before the deal, in a colour the site does not serve, so a blue seat 1 can only come
    // from the cache.
    ecrit(Umain::FichierPhoto("moi"), png(Qt::blue));

    lateteatoto();
    // Four seats leave two names to fetch: "moi" already has its file, and the second "Zoé" is not
    // queued again.
    EXPECT_EQ(Umain::lestetesacharger, QStringList({"Zoé", "../../x"}));
    ASSERT_TRUE(fini());

    ASSERT_EQ(s.requetes().size(), 2);
    const QByteArray zoe = "/site/os/compet/photo.php?pseudo=Zo%E9&dimension=40&redim=32";
    const QByteArray x = "/site/os/compet/photo.php?pseudo=..%2F..%2Fx&dimension=40&redim=32";
    EXPECT_EQ(s.requetes()[0].cible, zoe);
    EXPECT_EQ(s.requetes()[1].cible, x);
    // The second asked only once the first (held back 300 ms) was answered.
    EXPECT_EQ(s.deroulement(), QByteArrayList({"REQUETE " + zoe, "REPONSE " + zoe, "REQUETE " + x, "REPONSE " + x}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Umain::photos[i].isNull()) << i;
    EXPECT_EQ(Umain::photos[1].pixelColor(0, 0), QColor(Qt::blue));
    // Seat 4 had no request of its own; red here means the one answer for "Zoé" reached both of
    // her seats.
    EXPECT_EQ(Umain::photos[4].pixelColor(0, 0), QColor(Qt::red));
    // Three files, all inside the cache folder and named safely.
    const QStringList fichiers = cache();
    EXPECT_EQ(fichiers.size(), 3);
    for (const QString &f : fichiers)
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]+\\.ava$").match(f).hasMatch()) << f.toStdString();

    // Cached now: the next deal asks nothing.
    lateteatoto();
    // The event loop runs for a while so that an unwanted request would have time to reach the
    // server before the count.
    laisseTourner(100);
    EXPECT_EQ(s.requetes().size(), 2);
}

TEST_F(Photos, OnlyAPictureIsCached)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    const QByteArray bonne = fichier(png(Qt::green));
    QByteArray abimee = png(Qt::green);
    // Twenty bytes keep the 8-byte PNG signature and the start of the header chunk, so the data
    // still looks like a PNG but cannot be decoded.
    abimee.resize(20);
    // Each rule spoils one thing: the content type, then the status with a good picture, then the
    // picture itself.
    const QByteArray regles[] = {
        "GET /site/os/compet/photo.php 200 type=text/html corps=<html>pas de photo</html>",
        "GET /site/os/compet/photo.php 404 type=image/png fichier=" + bonne,
        "GET /site/os/compet/photo.php 200 type=image/png fichier=" + fichier(abimee),
    };
    for (const QByteArray &r : regles) {
        SCOPED_TRACE(r.toStdString());
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond(r));
        places({"moi", "Paul"});
        // Emptied each round, so that the null check below judges the current rule alone.
        Umain::photos = {};
        lateteatoto();
        ASSERT_TRUE(fini());
        EXPECT_TRUE(cache().isEmpty());
        EXPECT_TRUE(Umain::photos[2].isNull());
    }
    // The request list keeps growing through the rounds, VIDE included: 3 rules times 2 seats.
    EXPECT_EQ(s.requetes().size(), 6); // both seats asked each time, neither ever cached
}

TEST_F(Photos, ACachedFileOfNoKnownKindLeavesThePhotoAsItWas)
{
    places({"moi", "Paul", "Luc"});
    // Differs from the cached pictures in size and colour, so a replaced photo cannot pass for the
    // old one.
    QImage avant(4, 4, QImage::Format_RGB32);
    avant.fill(Qt::yellow);
    Umain::photos[2] = avant;
    Umain::photos[3] = avant;
    ecrit(Umain::FichierPhoto("moi"), png(Qt::blue));
    ecrit(Umain::FichierPhoto("Paul"), "du texte, pas une image");
    QByteArray abimee = png(Qt::blue);
    abimee.resize(20);
    ecrit(Umain::FichierPhoto("Luc"), abimee);
    lateteatoto();
    EXPECT_FALSE(Umain::photos[1].isNull());
    EXPECT_EQ(Umain::photos[2], avant);   // no known kind: nothing new
    EXPECT_TRUE(Umain::photos[3].isNull()); // a PNG that does not decode: hidden
    // A file that exists counts as cached even when it is unreadable as a picture, so neither Paul
    // nor Luc is queued.
    EXPECT_TRUE(Umain::lestetesacharger.isEmpty());
}

} // namespace
