#include "app/Uregistre.h"

#include "base/TIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Uregistre {

namespace {

const QString Fichier = QStringLiteral("/Velmorin/registre.ini");

bool lit(const QString &chemin, const QString &cle, Cle &resultat)
{
    TIniFile ini(chemin);
    if (ini.etat() != TIniFile::Etat::Lu || !ini.SectionExists(cle))
        return false;
    for (const QString &nom : ini.ReadSection(cle))
        resultat.valeurs.append({nom, ini.ReadString(cle, nom, QString())});
    return true;
}

} // namespace

QString FichierUtilisateur()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + Fichier;
}

QString FichierMachine()
{
    for (const QString &d : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        return QDir::cleanPath(d) + Fichier;
    return QStringLiteral("/etc/xdg") + Fichier;
}

QString Cle::valeur(const QString &nom) const
{
    for (const auto &v : valeurs)
        if (QString::compare(v.first, nom, Qt::CaseInsensitive) == 0)
            return v.second.isNull() ? QString(QLatin1String("")) : v.second;
    return QString();
}

Cle Ouvre(const QString &cle)
{
    Cle resultat;
    if (lit(FichierUtilisateur(), cle, resultat))
        resultat.racine = Racine::Utilisateur;
    else if (lit(FichierMachine(), cle, resultat))
        resultat.racine = Racine::Machine;
    return resultat;
}

bool Ecrit(const QString &cle, const QList<QPair<QString, QString>> &valeurs)
{
    TIniFile ini(FichierUtilisateur());
    for (const auto &v : valeurs)
        ini.WriteString(cle, v.first, v.second);
    return ini.UpdateFile();
}

QString FichierDiffere()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Velmorin/scodiff.ini");
}

std::optional<QList<QPair<QString, QString>>> LitDans(const QString &fichier, const QString &cle)
{
    Cle c;
    if (!lit(fichier, cle, c))
        return std::nullopt;
    return c.valeurs;
}

bool EcritDans(const QString &fichier, const QString &cle, const QList<QPair<QString, QString>> &valeurs)
{
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    TIniFile ini(fichier);
    for (const auto &v : valeurs)
        ini.WriteString(cle, v.first, v.second);
    return ini.UpdateFile();
}

bool EffaceDans(const QString &fichier, const QString &cle)
{
    TIniFile ini(fichier);
    if (!ini.SectionExists(cle))
        return ini.etat() != TIniFile::Etat::Echec;
    ini.EraseSection(cle);
    return ini.UpdateFile();
}

bool ExisteDans(const QString &fichier, const QString &cle)
{
    const TIniFile ini(fichier);
    return ini.etat() == TIniFile::Etat::Lu && ini.SectionExists(cle);
}

} // namespace Uregistre
