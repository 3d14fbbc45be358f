// The registry keys the game keeps, stood in for by two INI files: the user's
// $XDG_CONFIG_HOME/Velmorin/registre.ini and the machine's <first $XDG_CONFIG_DIRS>/Velmorin/
// registre.ini. A key is a section of those files; the user's file is read first and is the
// only one ever written.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Uregistre {

inline const QString CleVelmorin = QStringLiteral("Software\\Velmorin");

QString FichierUtilisateur();
QString FichierMachine();

// Where a key was found.
enum class Racine { Aucune, Utilisateur, Machine };

// The values of the key from the first root that holds it (user, then machine). A missing
// value reads as a null string.
struct Cle {
    Racine racine = Racine::Aucune;
    QList<QPair<QString, QString>> valeurs;
    QString valeur(const QString &nom) const;
};
Cle Ouvre(const QString &cle);

// Creates the key under the user's root when needed and writes the values; false on failure.
bool Ecrit(const QString &cle, const QList<QPair<QString, QString>> &valeurs);

} // namespace Uregistre
