/*
 * Works out the program's folders, which needs the application object to exist, since the program
 * folder is asked of it. That folder is set first because the other two fall back on it. Each path
 * is cleaned and ends with a slash, so that a file name can be appended directly.
 */
#include "base/UmainModele.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Umain {

QString pgpath;
QString appdatapath;
QString pgdatapath;

namespace {

QString avecBarre(const QString &dossier)
{
    // cleanPath drops a trailing slash except on the root, so the test below keeps "/" from
    // becoming "//".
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
    // An unset variable gives an empty string here, which dossierExiste turns down in the loop
    // below.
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

} // namespace Umain
