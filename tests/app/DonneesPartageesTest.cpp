// The shared data folder as the build lays it out: card pictures drawn by the generator, the
// table layouts and the default theme. Start-up refuses to run without these files, and the
// table is drawn straight from them, so their sizes, order and transparency are checked here.
#include "base/TIniFile.h"
#include "app/Umain.h"
#include "app/Uinterface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString dossierPartage()
{
    const QString env = qEnvironmentVariable("VELMORIN_DATA");
    return QDir(env.isEmpty() ? QStringLiteral(VELMORIN_BUILD_DIR "/share/velmorin") : env).absolutePath() + '/';
}

constexpr QRgb kNoir = 0xff000000u;  // the colour that marks the transparent corners
bool estNoir(QRgb c) { return (c & 0xffffffu) == 0; }

// Pure black is allowed only in the four corner squares that the rounded outline leaves out.
void verifieCoins(const QImage &img, const QString &quoi)
{
    const int w = img.width(), h = img.height();
    const int r = int(std::ceil(std::max(6.0, w * 0.08)));
    for (QPoint coin : {QPoint(0, 0), QPoint(1, 1), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        ASSERT_EQ(img.pixel(coin), kNoir) << qPrintable(quoi) << " corner " << coin.x() << "," << coin.y();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (estNoir(img.pixel(x, y)) && !(std::min(x, w - 1 - x) < r && std::min(y, h - 1 - y) < r))
                FAIL() << qPrintable(quoi) << ": transparent colour inside the card at " << x << "," << y;
}

// The card size is module state of the program; tests put it back as they found it.
struct TailleRestauree {
    std::uint8_t lX = Umain::lX, lY = Umain::lY, decY = Umain::decY;
    ~TailleRestauree()
    {
        Umain::lX = lX;
        Umain::lY = lY;
        Umain::decY = decY;
    }
};

bool aDuRouge(const QImage &img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 90)
                return true;
        }
    return false;
}

TEST(CardPictures, SheetsAndBacksHaveTheCardSizeAndCardOrder)
{
    TailleRestauree garde;
    for (std::uint8_t res = 1; res <= 3; ++res) {
        Umain::TailleCartes(res);
        const int lX = Umain::lX, lY = Umain::lY;
        SCOPED_TRACE(lX);
        QImage dos(dossierPartage() + QStringLiteral("dos%1.bmp").arg(lX));
        QImage feuille(dossierPartage() + QStringLiteral("cartes%1.bmp").arg(lX));
        ASSERT_FALSE(dos.isNull());
        ASSERT_FALSE(feuille.isNull());
        EXPECT_EQ(dos.size(), QSize(lX, lY));
        // The faces stand one below the other, card n in rows (n-1)*lY .. n*lY-1.
        ASSERT_EQ(feuille.size(), QSize(lX, 78 * lY));
        EXPECT_FALSE(feuille.hasAlphaChannel());
        verifieCoins(dos, QStringLiteral("back"));

        std::vector<QImage> faces;
        for (int n = 1; n <= 78; ++n) {
            faces.push_back(feuille.copy(0, (n - 1) * lY, lX, lY));
            verifieCoins(faces.back(), QStringLiteral("card %1").arg(n));
        }
        for (int a = 0; a < 78; ++a)
            for (int b = a + 1; b < 78; ++b)
                ASSERT_NE(faces[a], faces[b]) << "cards " << a + 1 << " and " << b + 1 << " are drawn alike";
        // Pip cards in suit order: hearts and diamonds are red, spades and clubs are not.
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 10; ++rank)
                EXPECT_EQ(aDuRouge(faces[14 * suit + rank - 1]), suit == 0 || suit == 2)
                    << "card " << 14 * suit + rank;
    }
}

TEST(TableLayouts, NineLayoutsOfNumbersThatFitTheirWindow)
{
    TIniFile ini(dossierPartage() + QStringLiteral("places.ini"));
    ASSERT_EQ(ini.etat(), TIniFile::Etat::Lu);
    ASSERT_EQ(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("NbPlaces"), 0), 9);
    TailleRestauree garde;
    for (int i = 1; i <= 9; ++i) {
        const std::uint8_t res = std::uint8_t((i - 1) / 3 + 1);
        const int joueurs = (i - 1) % 3 + 3;
        Umain::TailleCartes(res);
        // The client area the main window gets, and the top of the hand along its bottom
        // (status bar of 20 pixels below the hand).
        const int largeur = Uinterface::Mode[res].largeur - 8, hauteur = Uinterface::Mode[res].hauteur - 46;
        const int haut_main = hauteur - Umain::lY - Umain::decY - 20;
        const QString section = QStringLiteral("Place%1").arg(i);
        std::vector<QRect> cartes;
        for (int j = 1; j <= 5; ++j) {
            int v[4];
            const char *cles[4] = {"x", "y", "xl", "yl"};
            for (int k = 0; k < 4; ++k) {
                const QString cle = QString::fromLatin1(cles[k]) + QString::number(j);
                bool ok = false;
                v[k] = ini.ReadString(section, cle, QString()).toInt(&ok);
                ASSERT_TRUE(ok) << qPrintable(section) << " " << qPrintable(cle);
            }
            if (j > joueurs)
                continue;
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 place %2").arg(section).arg(j)));
            const QRect carte(v[0], v[1], Umain::lX, Umain::lY);
            const QRect etiquettes(v[2] + 5, v[3] - 10, 140, 64);  // score, name, bid, announcements
            EXPECT_GE(carte.left(), 0);
            EXPECT_GE(carte.top(), 0);
            EXPECT_LE(carte.right(), largeur - 1);
            EXPECT_LT(carte.bottom(), haut_main);
            EXPECT_GE(etiquettes.left(), 0);
            EXPECT_GE(etiquettes.top(), 0);
            EXPECT_LE(etiquettes.right(), largeur - 1);
            EXPECT_LT(etiquettes.bottom(), haut_main);
            for (const QRect &autre : cartes)
                EXPECT_FALSE(carte.intersects(autre)) << "played cards overlap";
            cartes.push_back(carte);
        }
    }
}

TEST(DefaultTheme, NamesOnlyPicturesThatLoad)
{
    const QString dossier = dossierPartage();
    TIniFile theme(dossier + QStringLiteral("skins/theme2020.ini"));
    ASSERT_EQ(theme.etat(), TIniFile::Etat::Lu);
    const QString images = dossier + theme.ReadString(QStringLiteral("Infos"), QStringLiteral("chemin"), QString());
    QStringList sections = {QStringLiteral("Splash"), QStringLiteral("Fond1")};
    for (const char *s : {"3joueurs", "4joueurs", "5joueurs", "Internet", "Local", "Tournois", "Options", "Quitter"}) {
        sections << QString::fromLatin1(s);
        // Every start-menu entry keeps a caption, so the text menu is complete too.
        EXPECT_FALSE(theme.ReadString(QString::fromLatin1(s) + QStringLiteral("_label"), QStringLiteral("texte"),
                                      QString()).isEmpty()) << s;
    }
    for (const QString &s : sections) {
        const QString nom = theme.ReadString(s, QStringLiteral("image"), QString());
        ASSERT_FALSE(nom.isEmpty()) << qPrintable(s);
        QImage img(images + nom);
        ASSERT_FALSE(img.isNull()) << qPrintable(images + nom);
        if (theme.ReadString(s, QStringLiteral("transparent"), QString()) == QLatin1String("true")) {
            EXPECT_EQ(img.pixel(0, img.height() - 1), kNoir) << qPrintable(s);
        }
    }
    EXPECT_TRUE(QFile::exists(dossier + QStringLiteral("splash.bmp")));
}

} // namespace
