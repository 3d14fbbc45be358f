// velmorin_cardgen OUTDIR: draws the card pictures and the default theme's pictures into the
// shared data folder OUTDIR, as the build lays it out.
#include "art.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const QImage &img, const QString &path)
{
    // 24-bit pictures without alpha: the program keys transparency on the corner colour.
    if (img.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return true;
    QTextStream(stderr) << "velmorin_cardgen: cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: velmorin_cardgen OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString skin = QStringLiteral("skins/theme2020");
    if (!out.mkpath(QStringLiteral(".")) || !out.mkpath(skin)) {
        QTextStream(stderr) << "velmorin_cardgen: cannot create " << out.path() << '\n';
        return 1;
    }

    bool ok = true;
    for (int width : {75, 90, 120}) {
        const QSize size = art::cardSize(width);
        ok &= save(art::drawFaceSheet(size), out.filePath(QStringLiteral("cartes%1.bmp").arg(width)));
        ok &= save(art::drawBack(size), out.filePath(QStringLiteral("dos%1.bmp").arg(width)));
    }

    const QImage splash = art::drawSplash(QSize(400, 300));
    ok &= save(splash, out.filePath(QStringLiteral("splash.bmp")));
    ok &= save(splash, out.filePath(skin + QStringLiteral("/splash.bmp")));
    ok &= save(art::drawFelt(128), out.filePath(skin + QStringLiteral("/tapis.bmp")));
    for (const char *name : {"menu3", "menu4", "menu5", "internet", "local", "tournois", "options", "quitter"}) {
        const QString n = QString::fromLatin1(name);
        ok &= save(art::drawMenuPicture(n, 96), out.filePath(skin + QLatin1Char('/') + n + QStringLiteral(".bmp")));
    }
    return ok ? 0 : 1;
}
