#include "game/Uextensions.h"

#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UmainModele.h"

#include <QDateTime>
#include <QFile>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <chrono>
#include <random>

namespace Uextensions {

// The per-user data folder, fixed on first use when start-up has not fixed it yet.
QString appdata()
{
    if (Umain::appdatapath.isEmpty())
        Umain::FixeDossiers();
    return Umain::appdatapath;
}

// ---- State -----------------------------------------------------------------------------------

std::uint8_t encourp, encour, NumTour, Cmax, Cmeneur, entameprec;
Arr<Tcarte, 1, 5> pli, prec;
std::uint8_t NbCartesEnMain;
Tdonne DonneEnCours;
bool DoitDistribuer = true;
bool CompteLaPartie, PartieEnCours, DejaVuChien;
std::uint8_t AttenteDe, LastAttenteDe;
bool Temporiser;
std::uint8_t TempoToDo;
QByteArray chiendebcrypte, chiencrypte;

namespace {
constexpr Arr<std::uint8_t, 1, 5> ordreDefaut{{0, 1, 2, 3, 4}};
} // namespace

Arr<std::uint8_t, 1, 5> ordrecoul = ordreDefaut;
Arr<bool, 1, 5> ordreinv;
Arr<Tnom, 2, 5> NomsBots;
Arr<Tnom, 1, NbNomsListe> MesAmis, MesIgnore;
Tinfos moi;
bool UseSkin = true;
QString TheSkin = QStringLiteral("skins\\theme2020.ini");
QString Chemin_Skin;
Arr<Ttextureinfo, 1, NbTexturesMax> Skin_Textures_Infos;
std::uint8_t NbSkins;

bool espaceCompetition, IsHelper, IsProfFFT, CensureGlobal, CensureTable;
bool canInvite = true;

// ---- Card functions --------------------------------------------------------------------------

std::uint8_t NbCartJeu()
{
    switch (Uia::nombre) {
    case 3: return 24;
    case 4: return 18;
    case 5: return 15;
    default: return 0;
    }
}

std::uint8_t NbCartChien()
{
    return Uia::nombre == 5 ? 3 : 6;
}

std::uint8_t NbCartPoignee()
{
    if (Uia::nombre < 3 || Uia::nombre > 5 || encour < 1 || encour > 5)
        return 0;
    const Tjou &j = Uia::jou[encour];
    if (j.pgn)
        return NbPoignees[Uia::nombre][1];
    if (j.dblpgn)
        return NbPoignees[Uia::nombre][2];
    if (j.tripgn)
        return NbPoignees[Uia::nombre][3];
    return 0;
}

Arr<Tcarte, 1, 30> OrdreAffichage(const TEnsCartes &jeu)
{
    Arr<Tcarte, 1, 30> cartes;
    int n = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const int suit = ordrecoul[slot];
        if (suit < 0 || suit > 4)
            continue;
        const int lo = suit == Atout ? Petit : CarteDe(suit, 1);
        const int hi = suit == Atout ? Excuse : Roi(suit);
        for (int k = 0; k <= hi - lo; ++k) {
            const int c = ordreinv[slot] ? hi - k : lo + k;
            if (jeu.has(c) && n < 30)
                cartes[++n] = Tcarte(c);
        }
    }
    while (n < 30)
        cartes[++n] = PasDeCarte;
    return cartes;
}

void InitCartes(int seat)
{
    if (seat < 1 || seat > 5)
        return;
    DecrypteJeux();
    Tjou &j = Uia::jou[seat];
    j.cartes = OrdreAffichage(j.jeu);
    CrypteJeux();
}

void SwapByte(std::uint8_t &a, std::uint8_t &b) { std::swap(a, b); }

QString BoolToStr(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// ---- Debug log -------------------------------------------------------------------------------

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

// ---- Random numbers --------------------------------------------------------------------------

namespace {
std::mt19937 &generateur()
{
    static std::mt19937 g{std::random_device{}()};
    return g;
}
} // namespace

int Random(int n)
{
    if (n <= 1)
        return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(generateur()));
}

void RandSeed(std::uint32_t seed) { generateur().seed(seed); }

// ---- Hand scrambling -------------------------------------------------------------------------

namespace {

// The key of byte i of a field, from its three header values; the same on every program.
std::uint8_t cle(int h1, int h2, int h3, int i)
{
    return std::uint8_t((h2 * (i + 7) + h3 * (i * i + 3) + h1 * 29 + (i >> 1) * 11) & 0x7F);
}

} // namespace

QByteArray EncrypteBis(const QByteArray &champ)
{
    // Bytes above 250 stay as they are; the rest becomes 1..128 from its low seven bits.
    auto crypte = [](int h1, int h2, int h3, int i, std::uint8_t b) -> std::uint8_t {
        if (b > 250)
            return b;
        return std::uint8_t(((b & 0x7F) + cle(h1, h2, h3, i)) % 128 + 1);
    };
    const int h1 = 1 + Random(15);
    const int h2 = 1 + Random(127);
    const int h3 = 1 + Random(127);
    QByteArray out;
    out.reserve(champ.size() + 3);
    out += char(128 + h1);
    out += char(h2);
    out += char(h3);
    for (int i = 0; i < champ.size(); ++i)
        out += char(crypte(h1, h2, h3, i, std::uint8_t(champ[i])));
    return out;
}

QByteArray Encrypte(const QByteArray &texte)
{
    const QList<QByteArray> champs = texte.split(char(253));
    QByteArray out;
    for (int i = 0; i < champs.size(); ++i) {
        if (i)
            out += char(253);
        out += EncrypteBis(champs[i]);
    }
    return out;
}

QByteArray Decrypte(const QByteArray &texte)
{
    auto dcrypte = [](int h1, int h2, int h3, int i, std::uint8_t b) -> std::uint8_t {
        if (b >= 249)
            return b;
        return std::uint8_t((int(b) - 1 - cle(h1, h2, h3, i) + 256) % 128);
    };
    // Field after field, each with its own header; the text after a separator is read as a
    // text of its own (plain when it carries no header). A loop, not recursion: a received
    // line may hold any number of separators.
    QByteArray out;
    out.reserve(texte.size());
    qsizetype debut = 0;
    while (true) {
        const QByteArrayView reste = QByteArrayView(texte).sliced(debut);
        if (reste.isEmpty())
            break;
        const auto first = std::uint8_t(reste[0]);
        if (first < 129 || first > 250) {
            out += reste;
            break;
        }
        if (reste.size() <= 3)
            break;
        const int h1 = first - 128, h2 = std::uint8_t(reste[1]), h3 = std::uint8_t(reste[2]);
        qsizetype p = 3;
        for (; p < reste.size(); ++p) {
            const auto b = std::uint8_t(reste[p]);
            if (b == 253)
                break;
            out += char(dcrypte(h1, h2, h3, int(p - 3), b));
        }
        if (p >= reste.size())
            break;
        out += char(253);
        debut += p + 1;
    }
    return out;
}

QByteArray TexteDe(const TEnsCartes &s)
{
    QByteArray t;
    s.pourChaque([&](Tcarte c) { t += char(c); });
    return t;
}

TEnsCartes EnsembleDe(const QByteArray &texte)
{
    TEnsCartes s;
    for (char ch : texte)
        if (EstCarte(std::uint8_t(ch)))
            s.add(std::uint8_t(ch));
    return s;
}

namespace {
// A hand holding only the value 0 counts as empty.
bool vide(TEnsCartes s)
{
    s.remove(0);
    return s.empty();
}
} // namespace

bool JeuxBrouilles()
{
    if (ModeDonne.generatingLiveFiles)
        return false;
    if (!(ModeDonne.JeuReseau || ModeDonne.JeuInternet))
        return false;
    return !(ModeDonne.IsServ || ModeDonne.IsSpectateur || ModeDonne.IsTournoiJava);
}

void CrypteJeux()
{
    if (!JeuxBrouilles())
        return;
    for (int i = 1; i <= Uia::nombre && i <= 5; ++i) {
        if (i == Uia::mapos && i == Uia::mapos2)
            continue;
        Tjou &j = Uia::jou[i];
        if (vide(j.jeu))
            continue; // already held scrambled only
        j.jeucrypte = Encrypte(TexteDe(j.jeu));
        j.jeu.clear();
    }
}

void DecrypteJeux()
{
    for (int i = 1; i <= 5; ++i) {
        Tjou &j = Uia::jou[i];
        if (vide(j.jeu) && !j.jeucrypte.isEmpty())
            j.jeu = EnsembleDe(Decrypte(j.jeucrypte));
    }
}

void crypteChienDeb()
{
    if (ModeDonne.generatingLiveFiles)
        return;
    if (vide(Uia::chiendeb))
        return;
    chiendebcrypte = Encrypte(TexteDe(Uia::chiendeb));
    Uia::chiendeb.clear();
}

void DecrypteChienDeb()
{
    if (vide(Uia::chiendeb))
        Uia::chiendeb = EnsembleDe(Decrypte(chiendebcrypte));
}

TEnsCartes ChienDonne()
{
    return !vide(Uia::chiendeb) ? Uia::chiendeb : EnsembleDe(Decrypte(chiendebcrypte));
}

// ---- Text helpers ----------------------------------------------------------------------------

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned positions, kept as C1 controls.
constexpr char16_t cp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QByteArray EnAnsi(const QString &s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar qc : s) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (cp1252[k] == u || (cp1252[k] == 0 && u == 0x80 + k)) {
                b = char(0x80 + k);
                break;
            }
        out += b;
    }
    return out;
}

QString DeAnsi(const QByteArray &a)
{
    QString out;
    out.reserve(a.size());
    for (char ch : a) {
        const auto b = std::uint8_t(ch);
        if (b >= 0x80 && b < 0xA0 && cp1252[b - 0x80])
            out += QChar(cp1252[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

namespace detail {
void resetFichiers();
void resetOutils();
} // namespace detail

// ---- Reset -----------------------------------------------------------------------------------

void reset()
{
    encourp = encour = NumTour = Cmax = Cmeneur = entameprec = 0;
    pli = {};
    prec = {};
    NbCartesEnMain = 0;
    DonneEnCours = {};
    DoitDistribuer = true;
    CompteLaPartie = PartieEnCours = DejaVuChien = false;
    AttenteDe = LastAttenteDe = Attente::AucuneDonne;
    Temporiser = false;
    TempoToDo = 0;
    chiendebcrypte.clear();
    chiencrypte.clear();
    ordrecoul = ordreDefaut;
    ordreinv = {};
    NomsBots = {};
    MesAmis = {};
    MesIgnore = {};
    moi = {};
    UseSkin = true;
    TheSkin = QStringLiteral("skins\\theme2020.ini");
    Chemin_Skin.clear();
    Skin_Textures_Infos = {};
    NbSkins = 0;
    espaceCompetition = IsHelper = IsProfFFT = CensureGlobal = CensureTable = false;
    canInvite = true;
    detail::resetFichiers();
    detail::resetOutils();
    {
        Journal &j = journal();
        std::lock_guard<std::mutex> lock(j.verrou);
        ferme(j);
        g_etatDebug = 0;
        g_limiteDebug = TailleDebugMax;
    }
}

} // namespace Uextensions
