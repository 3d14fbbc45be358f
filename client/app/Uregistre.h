// The registry keys the game keeps, stood in for by two INI files: the user's
// $XDG_CONFIG_HOME/Velmorin/registre.ini and the machine's <first $XDG_CONFIG_DIRS>/Velmorin/
// registre.ini. A key is a section of those files; the user's file is read first and is the
// only one ever written.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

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

// The same on one file of the user's only: a key's values (none when it is absent), writing,
// deleting a key (true when it is gone), and whether a key exists.
std::optional<QList<QPair<QString, QString>>> LitDans(const QString &fichier, const QString &cle);
bool EcritDans(const QString &fichier, const QString &cle, const QList<QPair<QString, QString>> &valeurs);
bool EffaceDans(const QString &fichier, const QString &cle);
bool ExisteDans(const QString &fichier, const QString &cle);

// The deferred tournaments' progress record lives in a file of its own beside the user's
// registry file, apart from the preferences and the score file.
inline const QString CleDiffere = QStringLiteral("SOFTWARE\\Velmorin\\scodiff");
QString FichierDiffere();

} // namespace Uregistre
