#include "app/Umain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cmath>

namespace Umain {

QString pgpath;
QString appdatapath;
QString pgdatapath;

std::uint8_t lX = 75;
std::uint8_t lY = 140;
std::uint8_t decY = 25;

namespace {

QSize ecranImpose;

QString avecBarre(const QString &dossier)
{
    QString d = QDir::cleanPath(dossier);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

bool dossierExiste(const QString &dossier)
{
    return !dossier.isEmpty() && QFileInfo(dossier).isDir();
}

} // namespace

void FixeDossiers()
{
    pgpath = avecBarre(QCoreApplication::applicationDirPath());

    QString utilisateur = qEnvironmentVariable("VELMORIN_APPDATA");
    if (utilisateur.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!base.isEmpty())
            utilisateur = base + QLatin1String("/Velmorin");
    }
    if (!utilisateur.isEmpty() && (dossierExiste(utilisateur) || QDir().mkpath(utilisateur)))
        appdatapath = avecBarre(utilisateur);
    else
        appdatapath = pgpath;

    QStringList candidats;
    candidats << qEnvironmentVariable("VELMORIN_DATA");
    candidats << pgpath + QLatin1String("../share/velmorin");
    for (const QString &base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidats << base + QLatin1String("/velmorin");
    pgdatapath = pgpath;
    for (const QString &c : candidats) {
        if (dossierExiste(c)) {
            pgdatapath = avecBarre(c);
            break;
        }
    }
}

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
