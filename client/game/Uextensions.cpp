#include "game/Uextensions.h"

#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "base/UmainModele.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <bit>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <chrono>
#include <random>

namespace Uextensions {

// ---- State -----------------------------------------------------------------------------------

std::uint8_t encourp, encour, NumTour, Cmax, Cmeneur, entameprec;
Arr<Tcarte, 1, 5> pli, prec;
Tdonne DonneEnCours;
bool DoitDistribuer = true;
bool CompteLaPartie, PartieEnCours, DejaVuChien;
std::uint8_t AttenteDe, LastAttenteDe;
bool Temporiser;
std::uint8_t TempoToDo;
QByteArray chiendebcrypte, chiencrypte;

TStade StadeDeLaDonne()
{
    if (Uia::nbplis >= 1)
        return TStade::Jeu;
    if (Cmeneur >= 1 && Cmeneur <= 5 && Uia::jou[Cmeneur].ami == 1)
        return TStade::Ecart;
    return TStade::Encheres;
}

namespace {
constexpr Arr<std::uint8_t, 1, 5> ordreDefaut{{0, 1, 2, 3, 4}};
} // namespace

Arr<std::uint8_t, 1, 5> ordrecoul = ordreDefaut;
Arr<bool, 1, 5> ordreinv;
Arr<Tnom, 2, 5> NomsBots;
Tinfos moi;
bool UseSkin = true;
QString TheSkin = QStringLiteral("skins\\theme2020.ini");
QString Chemin_Skin;
Arr<Ttextureinfo, 1, NbTexturesMax> Skin_Textures_Infos;
std::uint8_t NbSkins;

bool IsHelper, IsProfFFT, CensureGlobal, CensureTable;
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
    return std::uint8_t(TaillePoignee(Uia::jou[encour].genrePoignee, Uia::nombre));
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
    Tjou &j = Uia::jou[seat];
    // A hand held plain that has laid its last card is empty: its scrambled copy, which the
    // unscrambling would read, is the hand as dealt.
    const bool videe = j.jeu.empty() && (!JeuxBrouilles() || (seat == Uia::mapos && seat == Uia::mapos2));
    DecrypteJeux();
    j.cartes = OrdreAffichage(videe ? TEnsCartes() : j.jeu);
    CrypteJeux();
}

void EffaceCartes(int seat)
{
    if (seat >= 1 && seat <= 5)
        Uia::jou[seat].cartes = {};
}

std::uint8_t NbCartesEnMain()
{
    const int s = Uia::mapos;
    if (s < 1 || s > 5)
        return 0;
    // Asked at every drawing of the hand: InitCartes lays the cards from slot 1 on and 0 in every
    // slot after the last (EffaceCartes 0 in all), so the count is the slot before the first 0,
    // looked for eight slots at a time. In each word the lowest byte flagged by the borrow is the
    // first 0 (the flags above it may be wrong, never those below).
    const auto &cartes = Uia::jou[s].cartes.v;
    std::array<std::uint64_t, 4> mots{};
    static_assert(sizeof(cartes) < sizeof(mots), "a 0 after the last slot ends the hand");
    static_assert(std::endian::native == std::endian::little, "slot 1 in each word's low byte");
    std::memcpy(mots.data(), cartes.data(), sizeof(cartes));
    constexpr std::uint64_t uns = 0x0101010101010101ULL;
    constexpr std::uint64_t hauts = 0x8080808080808080ULL;
    for (int k = 0; k < 4; ++k) {
        const std::uint64_t m = mots[std::size_t(k)];
        if (const std::uint64_t zeros = (m - uns) & ~m & hauts)
            return std::uint8_t(8 * k + std::countr_zero(zeros) / 8);
    }
    return std::uint8_t(sizeof(cartes));
}

void SwapByte(std::uint8_t &a, std::uint8_t &b) { std::swap(a, b); }

QString BoolToStr(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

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
    if (!JeuEnReseau())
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
}

} // namespace Uextensions
