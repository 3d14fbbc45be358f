#include "base/Ufichier.h"

#include "base/Ujournal.h"
#include "base/Uboites.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Uextensions {

namespace {

bool g_disquePlein = false;

// Writes every byte, going on after a partial write; false with errno set on failure.
bool ecritTout(int fd, const char *p, qint64 reste)
{
    while (reste > 0) {
        if (g_disquePlein) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(reste, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        reste -= n;
    }
    return true;
}

// A save's new file is the target's name, this and a random base-36 number.
constexpr char SuffixeTemporaire[] = ".tmp";

// A new file beside the target that no other file can be: created here, never opened through a link.
int creeTemporaire(const QByteArray &cible, QByteArray &nom)
{
    for (int essai = 0; essai < 16; ++essai) {
        nom = cible + SuffixeTemporaire + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

void FixeDisquePlein(bool plein)
{
    g_disquePlein = plein;
}

QString RaisonEchec(int erreur)
{
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EFBIG:
        return QStringLiteral("le fichier dépasse la taille permise");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier n'existe pas");
    default:
        return QStringLiteral("erreur d'écriture %1").arg(erreur);
    }
}

bool SauveFichier(const QString &chemin, const QByteArray &octets, Prevenir prevenir, int *erreur)
{
    // A file reached through a link is saved where the link points, and the link stays.
    const QFileInfo info(chemin);
    const QString vrai = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath()
                                                                                 : info.absoluteFilePath();
    const QByteArray cible = QFile::encodeName(vrai);
    QByteArray temporaire;
    int e = 0;
    const int fd = creeTemporaire(cible, temporaire);
    if (fd < 0) {
        e = errno;
    } else {
        // The new file keeps the rights of the one it replaces.
        struct stat st {};
        if (::stat(cible.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd, st.st_mode & 07777);
        const bool ecrit = ecritTout(fd, octets.constData(), octets.size()) && ::fsync(fd) == 0;
        if (!ecrit)
            e = errno;
        if (::close(fd) != 0 && ecrit)
            e = errno ? errno : EIO;
        if (e == 0 && ::rename(temporaire.constData(), cible.constData()) != 0)
            e = errno;
        if (e != 0)
            ::unlink(temporaire.constData());
    }
    if (erreur)
        *erreur = e;
    if (e == 0)
        return true;
    const QString nom = QFileInfo(chemin).fileName();
    if (DebugActif())
        AddDebug(QStringLiteral("Enregistrement de ") + chemin + QStringLiteral(" : Pb IO=") + QString::number(e)
                 + QStringLiteral(" (") + RaisonEchec(e) + QLatin1Char(')'));
    if (prevenir == Prevenir::Oui)
        Uboites::Message(QStringLiteral("Impossible d'enregistrer le fichier « %1 » : %2.\n"
                                        "Le fichier précédent est conservé.")
                             .arg(nom, RaisonEchec(e)),
                         QStringLiteral("Erreur fichier"));
    return false;
}

void SupprimeTemporaires(const QString &dossier)
{
    // A save writes its file in one go and renames it at once: ten minutes is far beyond one.
    constexpr std::int64_t Perime = 10 * 60;
    DeleteTempDIR(dossier + QStringLiteral("/*") + QLatin1String(SuffixeTemporaire) + QStringLiteral("[0-9a-z]*"),
                  Perime);
}

void DeleteTempDIR(const QString &masque, std::int64_t ageMinimum)
{
    const QFileInfo info(masque);
    QString dossier = info.path();
    while (dossier.size() > 1 && dossier.endsWith(u'/'))
        dossier.chop(1);
    // The folder itself must not be a link, and is read through one descriptor so that a folder
    // swapped for a link meanwhile is not followed either.
    const int dfd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0)
        return;
    struct stat sd {};
    if (::fstat(dfd, &sd) != 0 || sd.st_uid != ::geteuid()) {
        ::close(dfd);
        return;
    }
    DIR *d = ::fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        return;
    }
    const QByteArray motif = QFile::encodeName(info.fileName());
    QList<QByteArray> noms;
    while (const dirent *e = ::readdir(d))
        if (::fnmatch(motif.constData(), e->d_name, FNM_PERIOD) == 0)
            noms << QByteArray(e->d_name);
    // Only our own regular files: never a link, a folder or another user's file. With no minimum
    // age the clock is not read: a file's fine-grained time can be ahead of the coarse clock.
    const std::int64_t maintenant = std::int64_t(std::time(nullptr));
    for (const QByteArray &nom : noms) {
        struct stat st {};
        if (::fstatat(dfd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid() && (ageMinimum <= 0 || maintenant - std::int64_t(st.st_mtime) >= ageMinimum))
            ::unlinkat(dfd, nom.constData(), 0);
    }
    ::closedir(d);
}

} // namespace Uextensions
