#include "base/Ujournal.h"

#include "base/UmainModele.h"
#include "version.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace Uextensions {

// The per-user data folder, fixed on first use when start-up has not fixed it yet.
QString appdata()
{
    if (Umain::appdatapath.isEmpty())
        Umain::FixeDossiers();
    return Umain::appdatapath;
}

namespace {

// One handle for the whole program, opened by start-up (or on first use when the file exists).
// Every line is handed to the system by a single write on that handle, with no buffer of our
// own in between: a crash or a hang loses nothing that was logged, and a reader of the file sees
// each line as soon as AddDebug returns.
struct Journal {
    std::mutex verrou;
    int fd = -1;
    std::int64_t taille = 0;     // bytes in the file
};
Journal &journal()
{
    static Journal j;
    return j;
}
// Whether the log is written: 0 not yet known, 1 open, 2 no file. Knowing that the file is
// missing spares every later line the file-system lookup (a deal writes hundreds of lines).
std::atomic<int> g_etatDebug{0};

QString cheminDebug() { return appdata() + QStringLiteral("debug.txt"); }
// Where a full log goes when the next begins.
QString cheminDebugPrecedent() { return appdata() + QStringLiteral("debug.1.txt"); }
std::atomic<std::int64_t> g_limiteDebug{TailleDebugMax};

// The local time's minute and second. Asking the C library for the local time looks the time
// zone file up every time; the offset from UTC is asked once a minute instead.
QTime heureLocale()
{
    using namespace std::chrono;
    static std::atomic<std::int64_t> prochainControle{0};
    static std::atomic<int> decalage{0};
    const std::int64_t maintenant =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    if (maintenant >= prochainControle.load(std::memory_order_relaxed)) {
        decalage = QDateTime::currentDateTime().offsetFromUtc();
        prochainControle = maintenant + 60000;
    }
    const std::int64_t local = maintenant / 1000 + decalage.load(std::memory_order_relaxed);
    const int jour = int(((local % 86400) + 86400) % 86400);
    return QTime(jour / 3600, (jour / 60) % 60, jour % 60);
}

void ferme(Journal &j)
{
    if (j.fd >= 0)
        ::close(j.fd);
    j.fd = -1;
}

// Opens the log for appending, truncated first or not; the caller holds the lock.
bool ouvre(Journal &j, bool vide)
{
    const QByteArray chemin = QFile::encodeName(cheminDebug());
    j.fd = ::open(chemin.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | (vide ? O_CREAT | O_TRUNC : 0), 0644);
    j.taille = j.fd >= 0 ? std::max<std::int64_t>(0, ::lseek(j.fd, 0, SEEK_END)) : 0;
    return j.fd >= 0;
}

// A full log becomes debug.1.txt (replacing the one before) and a new one starts, so that a
// flood of lines never fills the disk; the caller holds the lock.
void tourne(Journal &j)
{
    ferme(j);
    ::rename(QFile::encodeName(cheminDebug()).constData(), QFile::encodeName(cheminDebugPrecedent()).constData());
    ouvre(j, true);
}

} // namespace

void VideDebug()
{
    Journal &j = journal();
    std::lock_guard<std::mutex> lock(j.verrou);
    ferme(j);
    ::unlink(QFile::encodeName(cheminDebugPrecedent()).constData());
    g_etatDebug = ouvre(j, true) ? 1 : 2;
}

void LimiteDebug(std::int64_t octets)
{
    g_limiteDebug = octets > 0 ? octets : TailleDebugMax;
}

bool DebugActif()
{
    const int etat = g_etatDebug.load(std::memory_order_relaxed);
    if (etat != 0)
        return etat == 1;
    Journal &j = journal();
    std::lock_guard<std::mutex> lock(j.verrou);
    if (j.fd < 0)
        ouvre(j, false);
    g_etatDebug = j.fd >= 0 ? 1 : 2;
    return j.fd >= 0;
}

QString LigneDebug(const QTime &t, const QString &texte)
{
    return QLatin1Char('-') + QString::number(t.minute()) + QLatin1Char(':') + QString::number(t.second())
           + QLatin1Char(' ') + texte;
}

void AddDebug(const QString &texte)
{
    if (!DebugActif())
        return;
    const QTime t = heureLocale();
    QByteArray ligne;
    ligne.reserve(texte.size() + 8);
    ligne += '-';
    ligne += QByteArray::number(t.minute());
    ligne += ':';
    ligne += QByteArray::number(t.second());
    ligne += ' ';
    ligne += Masque(texte).toUtf8();
    ligne += '\n';
    Journal &j = journal();
    std::lock_guard<std::mutex> lock(j.verrou);
    if (j.fd < 0)
        return;
    if (j.taille > 0 && j.taille + ligne.size() > g_limiteDebug.load(std::memory_order_relaxed)) {
        tourne(j);
        if (j.fd < 0)
            return;
    }
    // One write per line; with O_APPEND the line lands whole at the end of the file.
    const ssize_t r = ::write(j.fd, ligne.constData(), std::size_t(ligne.size()));
    if (r > 0)
        j.taille += r;
}

bool FileExists(const QString &name)
{
    QFile f(name);
    if (f.open(QIODevice::ReadOnly))
        return true;
    if (DebugActif())
        AddDebug(QStringLiteral("FileExists : Pb IO ") + name);
    return false;
}

QString Masque(const QString &texte)
{
    // name=value where the name speaks of a password or a digest; the value runs to the next
    // parameter separator, blank or field separator.
    static const QRegularExpression secret(
        QStringLiteral("((?:^|[?&\\s;,|])[A-Za-z_]*(?:pass|pwd|mdp|hash)[A-Za-z0-9_]*=)[^&\\s;,|\\x{FD}\\x{FE}\\x{FF}]*"),
        QRegularExpression::CaseInsensitiveOption);
    // Most lines name no secret: a quick look for the four words spares them the expression.
    auto bas = [&](qsizetype i) { return i < texte.size() ? char16_t(texte[i].unicode() | 0x20) : u'\0'; };
    bool suspect = false;
    for (qsizetype i = 0; i < texte.size() && !suspect; ++i) {
        const char16_t c = bas(i);
        suspect = (c == u'p' && ((bas(i + 1) == u'a' && bas(i + 2) == u's' && bas(i + 3) == u's')
                                 || (bas(i + 1) == u'w' && bas(i + 2) == u'd')))
                  || (c == u'm' && bas(i + 1) == u'd' && bas(i + 2) == u'p')
                  || (c == u'h' && bas(i + 1) == u'a' && bas(i + 2) == u's' && bas(i + 3) == u'h');
    }
    if (!suspect)
        return texte;
    QString out = texte;
    out.replace(secret, QStringLiteral("\\1***"));
    return out;
}


QString ApplicationVersion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VELMORIN_VERSION_MAJOR)
        .arg(VELMORIN_VERSION_MINOR)
        .arg(VELMORIN_VERSION_PATCH)
        .arg(VELMORIN_VERSION_BUILD + 0);
}

void resetJournal()
{
    Journal &j = journal();
    std::lock_guard<std::mutex> lock(j.verrou);
    ferme(j);
    g_etatDebug = 0;
    g_limiteDebug = TailleDebugMax;
}

} // namespace Uextensions
