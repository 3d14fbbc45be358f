#include "app/Umain.h"

#include "game/Uplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cmath>

namespace Umain {

std::uint8_t lX = 75;
std::uint8_t lY = 140;
std::uint8_t decY = 25;

namespace {

QSize ecranImpose;

} // namespace

void TailleCartes(std::uint8_t resolution)
{
    switch (resolution) {
    case 3:
        lX = 120;
        lY = 224;
        break;
    case 2:
        lX = 90;
        lY = 168;
        break;
    default:
        lX = 75;
        lY = 140;
        break;
    }
    decY = static_cast<std::uint8_t>(std::lround(lY / 5.6));
}

QSize TailleEcran()
{
    if (ecranImpose.isValid() && !ecranImpose.isEmpty())
        return ecranImpose;
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        return ecran->size();
    return QSize(800, 600);
}

void FixeTailleEcran(QSize taille)
{
    ecranImpose = taille;
    Uplacement::FixeZone(taille.isEmpty() ? QRect() : QRect(QPoint(0, 0), taille));
}

QString ArgumentIP(const QStringList &arguments)
{
    QString ip;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a.size() > 4 && a.left(4).toUpper() == QLatin1String("/IP="))
            ip = a.mid(4);
    }
    return ip;
}

QString DonneEnArgument(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QString &a = arguments[1];
    if (a.size() > 4 && a.right(4).toUpper() == QLatin1String(".DON"))
        return a;
    return QString();
}

} // namespace Umain
