// Small shared routines of the game model's unit: digests, the password digest,
// number parsing, seat arithmetic and clocks.
#include "game/Uextensions.h"
#include "game/UselsServeur.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "base/UmainModele.h"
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

// Streams the file through the hash and returns 32 lowercase hex digits. An empty array means the
// open or the read failed; an empty file still gives a full digest.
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

// A failed read is kept too: the empty digest then stays until the program ends.
const QByteArray &DigestProgramme()
{
    // The program file does not change while it runs: its digest is read once.
    static const QByteArray d = MD5file(QCoreApplication::applicationFilePath());
    return d;
}

const QString SelAvantDefaut = QStringLiteral("Hx7rWk2n");
const QString SelApresDefaut = QStringLiteral("pT9cLm4e");
// hashpass reads this pair at each call, so a change affects only the digests made afterwards.
QString SelAvant = SelAvantDefaut;
QString SelApres = SelApresDefaut;

QByteArray hashpass(const QString &motDePasse)
{
    // The server salts the same way.
    return MD5string(SelAvant + motDePasse + SelApres).toUpper();
}

// Keeps ASCII letters, digits, '_' and '-' from the first 40 characters and turns the rest into
// '_'. "a b" and "a/b" both become "a_b", so 16 hex digits of the whole string's digest are added
// to tell them apart.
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
    // Added to either base folder; the final slash lets a caller append a bare file name.
    dir += QStringLiteral("/vl/");
    QDir().mkpath(dir);
    return dir;
}

int valeur(const QString &texte, int defaut)
{
    // Stricter than toInt, which also accepts surrounding spaces.
    static const QRegularExpression entier(QStringLiteral("^[+-]?[0-9]+$"));
    if (!entier.match(texte).hasMatch())
        return defaut;
    bool ok = false;
    const int v = texte.toInt(&ok);
    // "3000000000" passes the pattern but overflows an int, so it gives the default as well.
    return ok ? v : defaut;
}

// A missing key reads back as the default's own text, and an unreadable value falls to the default
// inside valeur.
int valeurINI(const TIniFile &ini, const QString &section, const QString &cle, int defaut)
{
    return valeur(ini.ReadString(section, cle, QString::number(defaut)), defaut);
}

std::uint16_t min(std::uint16_t a, std::uint16_t b) { return a < b ? a : b; }

void aug(std::uint8_t &seat)
{
    ++seat;
    // Seats run from 1 to Uia::nombre: with 4 players, 4 becomes 5 and then 1. The test for 0
    // catches a seat of 255 wrapping round.
    if (seat > Uia::nombre || seat == 0)
        seat = 1;
}

std::uint8_t numero2(int seat)
{
    const int n = Uia::nombre;
    if (n == 0)
        return 1;
    // Numbers seats from Uia::mapos, which becomes 1. With 5 players and mapos 4, seat 2 gives (2
    // + 5 - 4) % 5 = 3, hence 4. The second modulo keeps the result in range if the first is
    // negative.
    return std::uint8_t(((seat + n - Uia::mapos) % n + n) % n + 1);
}

double ratePPI()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const double ppi = s ? s->logicalDotsPerInch() : 96.0;
    return ppi > 0 ? 96.0 / ppi : 1.0;
}

// Falls back to 0 at midnight, so a difference taken across it is wrong; Maintenant has no such
// jump.
std::uint32_t getMillis()
{
    return std::uint32_t(QTime::currentTime().msecsSinceStartOfDay());
}

// The count of 2 stops ExistePaquet before the empty third name.
const TpaquetManquant c90{QStringLiteral("90 x 168"), 2, {QStringLiteral("cartes90.bmp"), QStringLiteral("dos90.bmp"), {}}};
const TpaquetManquant c120{QStringLiteral("120 x 224"), 2, {QStringLiteral("cartes120.bmp"), QStringLiteral("dos120.bmp"), {}}};

bool ExistePaquet(const TpaquetManquant &paquet)
{
    if (Umain::pgdatapath.isEmpty())
        Umain::FixeDossiers();
    // Names are joined straight to the path, which must therefore end with a separator. The bound
    // of 3 protects the array from a larger count.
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
    // Refusing unticks the box. If that signal leads back here, the isChecked test above ends the
    // second call without another question.
    if (!Uboites::OuiNon(QStringLiteral("Êtes-vous sûr de vouloir demander un chelem ?"),
                         QStringLiteral("Confirmation de chelem"), box->window()))
        box->setChecked(false);
}

namespace {
// Empty means that Maintenant uses its own timer.
std::function<std::int64_t()> g_horloge;
} // namespace

std::int64_t Maintenant()
{
    if (g_horloge)
        return g_horloge();
    // Started by the first call that reaches it, and monotonic, so changes to the system time do
    // not disturb the delays.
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
    // 0 means no action yet. After one accepted at 1000000, 1014999 is refused and 1015000 passes.
    // A refusal leaves the stored time alone, so insisting does not lengthen the wait.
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
    // Offline the call is open to everyone; in these modes the table's setting decides.
    if (ModeDonne.JeuInternet || ModeDonne.LanceInt || ModeDonne.IsLive || ModeDonne.IsTournoiJava)
        ok = Ureseau::MaTable.appeldameok;
    AddDebug(ok ? QStringLiteral("appel dame possible version") : QStringLiteral("appel dame impossible version"));
    bool quatre = seat >= 1 && seat <= 5;
    if (quatre) {
        // Read a scrambled hand without unscrambling the others, which a caller may hold plain.
        const Tjou &j = Uia::jou[seat];
        TEnsCartes main = j.jeu;
        // Card 0 is dropped first, so that a set holding nothing else counts as empty and the
        // scrambled copy is read instead.
        main.remove(0);
        if (main.empty())
            main = EnsembleDe(Decrypte(j.jeucrypte));
        for (int s = 0; s < 4; ++s)
            quatre = quatre && main.has(Roi(s));
    }
    AddDebug(quatre ? QStringLiteral("appel dame possible 4 rois") : QStringLiteral("appel dame impossible - de 4 rois"));
    return ok && quatre;
}

} // namespace Uextensions

namespace Uextensions::detail {

void resetOutils()
{
    // Clock and last time go together: a time taken from one clock means nothing on another.
    g_horloge = nullptr;
    LastBeepPrier = 0;
}

} // namespace Uextensions::detail
