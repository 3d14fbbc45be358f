// Small shared routines of the game model's unit: digests, text escaping for the web server,
// number parsing, seat arithmetic, clocks, and the secret masking of logged text.
#include "game/Uextensions.h"
#include "game/UselsServeur.h"

#include "game/TIniFile.h"
#include "game/Uboites.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UmainModele.h"
#include "game/UreseauTable.h"
#include "version.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTime>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Uextensions {

QString ApplicationVersion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VELMORIN_VERSION_MAJOR)
        .arg(VELMORIN_VERSION_MINOR)
        .arg(VELMORIN_VERSION_PATCH)
        .arg(VELMORIN_VERSION_BUILD + 0);
}

QByteArray MD5file(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f))
        return {};
    return h.result().toHex();
}

const QByteArray &DigestProgramme()
{
    // The program file does not change while it runs: its digest is read once.
    static const QByteArray d = MD5file(QCoreApplication::applicationFilePath());
    return d;
}

namespace {

// The substitutions of chgS, in the system code page.
QByteArray echappeAnsi(const QByteArray &ansi)
{
    QByteArray out = ansi;
    for (char &ch : out) {
        switch (std::uint8_t(ch)) {
        case ' ': ch = char(0xB6); break;
        case '"': ch = char(0xB8); break;
        case '#': ch = char(0xB9); break;
        case '\'': ch = char(0xBD); break;
        case 0: case 8: case 9: case 10: case 11: case 12: case 13: case 0xA0: ch = '_'; break;
        default: break;
        }
    }
    return out;
}

} // namespace

QByteArray MD5string(const QString &texte)
{
    // The same digest whatever the server's text mode: the server checks one value per password.
    const QString sur = DeAnsi(echappeAnsi(EnAnsi(texte)));
    return QCryptographicHash::hash(sur.toUtf8(), QCryptographicHash::Md5).toHex();
}

const QString SelAvantDefaut = QStringLiteral("Hx7rWk2n");
const QString SelApresDefaut = QStringLiteral("pT9cLm4e");
QString SelAvant = SelAvantDefaut;
QString SelApres = SelApresDefaut;

QByteArray hashpass(const QString &motDePasse)
{
    // The server salts the same way.
    return MD5string(SelAvant + motDePasse + SelApres).toUpper();
}

QByteArray chgS(const QByteArray &ansi)
{
    QByteArray out = echappeAnsi(ansi);
    if (Ureseau::IsUTF8)
        out = DeAnsi(out).toUtf8();
    return out;
}

QByteArray UpString(const QByteArray &s)
{
    QByteArray out = s;
    for (char &ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    return out;
}

QString stringtofilename(const QString &s)
{
    QString out;
    for (QChar ch : s.left(40)) {
        const char16_t c = ch.unicode();
        const bool sur = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                         || c == u'-';
        out += sur ? ch : QChar(u'_');
    }
    const QByteArray empreinte = QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex().left(16);
    return out + u'_' + QString::fromLatin1(empreinte);
}

QString DossierPhotos()
{
    QString dir = qEnvironmentVariable("VELMORIN_CACHE");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Velmorin");
    dir += QStringLiteral("/vl/");
    QDir().mkpath(dir);
    return dir;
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

int valeur(const QString &texte, int defaut)
{
    static const QRegularExpression entier(QStringLiteral("^[+-]?[0-9]+$"));
    if (!entier.match(texte).hasMatch())
        return defaut;
    bool ok = false;
    const int v = texte.toInt(&ok);
    return ok ? v : defaut;
}

int valeurINI(const TIniFile &ini, const QString &section, const QString &cle, int defaut)
{
    return valeur(ini.ReadString(section, cle, QString::number(defaut)), defaut);
}

std::uint16_t min(std::uint16_t a, std::uint16_t b) { return a < b ? a : b; }

void aug(std::uint8_t &seat)
{
    ++seat;
    if (seat > Uia::nombre || seat == 0)
        seat = 1;
}

std::uint8_t numero2(int seat)
{
    const int n = Uia::nombre;
    if (n == 0)
        return 1;
    return std::uint8_t(((seat + n - Uia::mapos) % n + n) % n + 1);
}

double ratePPI()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const double ppi = s ? s->logicalDotsPerInch() : 96.0;
    return ppi > 0 ? 96.0 / ppi : 1.0;
}

std::uint32_t getMillis()
{
    return std::uint32_t(QTime::currentTime().msecsSinceStartOfDay());
}

const TpaquetManquant c90{QStringLiteral("90 x 168"), 2, {QStringLiteral("cartes90.bmp"), QStringLiteral("dos90.bmp"), {}}};
const TpaquetManquant c120{QStringLiteral("120 x 224"), 2, {QStringLiteral("cartes120.bmp"), QStringLiteral("dos120.bmp"), {}}};

bool ExistePaquet(const TpaquetManquant &paquet)
{
    if (Umain::pgdatapath.isEmpty())
        Umain::FixeDossiers();
    for (int i = 0; i < paquet.nbfichiers && i < 3; ++i)
        if (!FileExists(Umain::pgdatapath + paquet.fichiers[i]))
            return false;
    return true;
}

bool ConfirmeKick()
{
    return Uboites::OuiNon(QStringLiteral("ATTENTION : vous êtes sur le point d'exclure un joueur de votre table.\n\r"
                                          "Cette démarche ne doit être utilisée qu'en dernier recours.\n\r"
                                          "Êtes-vous sur de vouloir exclure cette personne ?"),
                           QStringLiteral("Kick demandé"));
}

void ConfirmeChelem(QCheckBox *box)
{
    if (!box || !box->isEnabled() || !box->isChecked())
        return;
    if (!Uboites::OuiNon(QStringLiteral("Êtes-vous sûr de vouloir demander un chelem ?"),
                         QStringLiteral("Confirmation de chelem"), box->window()))
        box->setChecked(false);
}

namespace {
std::function<std::int64_t()> g_horloge;
} // namespace

std::int64_t Maintenant()
{
    if (g_horloge)
        return g_horloge();
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    // Offset so that the first call is well past any "last time" of 0.
    return t.elapsed() + 1'000'000;
}

void setHorloge(std::function<std::int64_t()> horloge) { g_horloge = std::move(horloge); }

std::int64_t LastBeepPrier;

bool checkDelaiBeepPrier()
{
    const std::int64_t now = Maintenant();
    if (LastBeepPrier == 0 || now - LastBeepPrier > 14999) {
        LastBeepPrier = now;
        return true;
    }
    Uboites::Message(QStringLiteral("Veuillez attendre 15 secondes entre 2 actions de ce type. Merci."),
                     QStringLiteral("Patience :-)"), Uboites::Genre::Information);
    return false;
}

bool appeldamepossible(int seat)
{
    bool ok = true;
    if (ModeDonne.JeuInternet || ModeDonne.LanceInt || ModeDonne.IsLive || ModeDonne.IsTournoiJava)
        ok = Ureseau::MaTable.appeldameok;
    AddDebug(ok ? QStringLiteral("appel dame possible version") : QStringLiteral("appel dame impossible version"));
    bool quatre = seat >= 1 && seat <= 5;
    if (quatre) {
        // Read a scrambled hand without unscrambling the others, which a caller may hold plain.
        const Tjou &j = Uia::jou[seat];
        TEnsCartes main = j.jeu;
        main.remove(0);
        if (main.empty())
            main = EnsembleDe(Decrypte(j.jeucrypte));
        for (int s = 0; s < 4; ++s)
            quatre = quatre && main.has(Roi(s));
    }
    AddDebug(quatre ? QStringLiteral("appel dame possible 4 rois") : QStringLiteral("appel dame impossible - de 4 rois"));
    return ok && quatre;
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

} // namespace Uextensions

namespace Uextensions::detail {

void resetOutils()
{
    g_horloge = nullptr;
    LastBeepPrier = 0;
}

} // namespace Uextensions::detail
