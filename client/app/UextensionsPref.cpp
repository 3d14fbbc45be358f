#include "app/UextensionsPref.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "app/Ucoffre.h"
#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/Uregistre.h"
#include "app/Usons.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsTheme.h"
#include "game/UselsServeur.h"
#include "app/Uinterface.h"
#include "lobby/Upreferencessurweb.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QLocale>
#include <QPoint>

#include <functional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace Uextensions {

TPrefFenetres Fenetres;
std::function<void()> AppliquePref1;
std::function<void()> AppliquePref2;
std::function<void()> AppliqueProxy;
std::function<void()> RecueillePref;

namespace {

EtatPref g_etat = EtatPref::NonCharge;

bool ecritPref();

// ---- Value forms ------------------------------------------------------------------------------

// Only the exact text "true" is true; a missing key gives the default.
bool lisBool(const TIniFile &ini, const QString &s, const QString &k, bool defaut)
{
    if (!ini.ValueExists(s, k))
        return defaut;
    return ini.ReadString(s, k, QString()) == QLatin1String("true");
}

// Numbers go into bytes: a larger value keeps its low byte.
std::uint8_t lisOctet(const TIniFile &ini, const QString &s, const QString &k, int defaut)
{
    return static_cast<std::uint8_t>(valeurINI(ini, s, k, defaut));
}

// Names and personal texts hold only what the 8-bit code page can spell, cut to their width.
QString enAnsi(const QString &texte, int largeur = -1)
{
    const QString t = DeAnsi(EnAnsi(texte));
    return largeur < 0 ? t : t.left(largeur);
}

void ecritBool(TIniFile &ini, const QString &s, const QString &k, bool v)
{
    ini.WriteString(s, k, BoolToStr(v));
}

// A relative path as the files write it, with '/' separators; null when it is absolute or
// climbs out of its folder (the file may come back from the server).
QString cheminSur(const QString &relatif)
{
    QString p = relatif;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')) || (p.size() > 1 && p[1] == QLatin1Char(':')))
        return QString();
    for (const QString &partie : p.split(QLatin1Char('/')))
        if (partie == QLatin1String(".."))
            return QString();
    return p.isNull() ? QString(QLatin1String("")) : p;
}

QSize ecran()
{
    return Umain::TailleEcran();
}

// The engine library is looked up by name beside the program: a bare file name, and the
// Windows names map to the Linux suffix.
QString nomBibliotheque(const QString &lu)
{
    QString nom = lu.trimmed();
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nom = nom.section(QLatin1Char('/'), -1);
    if (nom.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        nom = nom.left(nom.size() - 4) + QLatin1String(".so");
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return QStringLiteral("velmorin64.so");
    return nom;
}

// The five display positions must show each suit once; anything else (a hand-edited or damaged
// file) would show some cards twice and hide others.
void controleOrdre()
{
    bool vu[5] = {};
    for (int i = 1; i <= 5; ++i) {
        const int c = ordrecoul[i];
        if (c > 4 || vu[c]) {
            for (int j = 1; j <= 5; ++j)
                ordrecoul[j] = static_cast<std::uint8_t>(j - 1);
            return;
        }
        vu[c] = true;
    }
}

// The chat and lobby windows: back on the screen when outside, no larger than it.
void corrigePlace(TPlace &p, int hautParDefaut, int gaucheParDefaut)
{
    const QSize e = ecran();
    if (p.top < 0 || p.top > e.height() - 40)
        p.top = hautParDefaut;
    if (p.left < 0 || p.left > e.width() - 40)
        p.left = gaucheParDefaut;
    if (p.width > e.width())
        p.width = e.width() - 50;
    if (p.height > e.height())
        p.height = e.height() - 50;
}

// ---- First pass ----------------------------------------------------------------------------

void lisTextures()
{
    NbSkins = 0;
    const QString theme = CheminPartage(TheSkin);
    if (theme.isEmpty() || !QFileInfo(theme).isFile())
        return;
    const TIniFile ini(theme);
    // A theme whose numbers do not fit the table is refused as a whole, as a damaged file.
    if (!ThemeHorsLimites(ini).isEmpty()) {
        Chemin_Skin.clear();
        return;
    }
    Chemin_Skin = ini.ReadString(QStringLiteral("Infos"), QStringLiteral("chemin"), QString());
    if (cheminSur(Chemin_Skin).isNull())
        Chemin_Skin.clear();
    for (int n = 1; n <= NbTexturesMax; ++n) {
        const QString s = QStringLiteral("Fond") + QString::number(n);
        const QString image = ini.ReadString(s, QStringLiteral("image"), QString());
        if (image.isEmpty())
            break;
        const QString chemin = CheminPartage(Chemin_Skin + image);
        if (chemin.isEmpty())
            break;
        Ttextureinfo &t = Skin_Textures_Infos[n];
        t = {};
        t.image = chemin;
        t.x1 = valeurINI(ini, s, QStringLiteral("x1"), 0);
        t.y1 = valeurINI(ini, s, QStringLiteral("y1"), 0);
        t.x2 = valeurINI(ini, s, QStringLiteral("x2"), 0);
        t.y2 = valeurINI(ini, s, QStringLiteral("y2"), 0);
        t.x1align = ini.ReadString(s, QStringLiteral("x1_align"), QStringLiteral("gauche"));
        t.x2align = ini.ReadString(s, QStringLiteral("x2_align"), QStringLiteral("gauche"));
        t.y1align = ini.ReadString(s, QStringLiteral("y1_align"), QStringLiteral("haut"));
        t.y2align = ini.ReadString(s, QStringLiteral("y2_align"), QStringLiteral("haut"));
        t.fill = lisBool(ini, s, QStringLiteral("fill"), false);
        t.afficher = lisOctet(ini, s, QStringLiteral("afficher"), 0);
        t.transparent = lisBool(ini, s, QStringLiteral("transparent"), false);
        NbSkins = static_cast<std::uint8_t>(n);
    }
}

void lisCouleurRegistre()
{
    const Uregistre::Cle cle = Uregistre::Ouvre(Uregistre::CleVelmorin);
    Fenetres.couleur = CouleurTableDefaut;
    if (cle.racine == Uregistre::Racine::Aucune)
        return;
    const QString texte = cle.valeur(QStringLiteral("couleur")).trimmed();
    const int lu = valeur(texte, 0);
    if (valeur(texte, 1) == lu)  // the text is a decimal number
        Fenetres.couleur = lu;
}

// ---- The file's keys ----------------------------------------------------------------------------

// When a key is read: by the first pass (no window needed; the HTTP proxy among them, which the
// start-up's first web requests follow), by the second (the windows' places and the SOCKS
// settings), or never (kept for older programs, or written for the player's eyes only).
enum class Lecture : std::uint8_t { Premiere, Seconde, Jamais };

struct TCle;
using TLis = std::function<void(const TIniFile &, const TCle &)>;
using TEcrit = std::function<void(TIniFile &, const TCle &)>;

// One key of tarot.ini and the variable that holds it. A plain value is read with its default
// (a text kept in the code page and cut to `largeur` when that is given) and written as it is; a
// key of a form of its own has its own reading or writing.
struct TCle {
    QString section, cle;
    std::variant<std::monostate, bool *, std::uint8_t *, std::int32_t *, QString *> valeur;
    int defaut = 0;                // bool, byte and integer
    QString texteDefaut;
    int largeur = SansAnsi;        // text: SansAnsi as read, SansLargeur in the code page, else cut too
    Lecture lecture = Lecture::Premiere;
    bool ecrite = true;
    TLis lis;
    TEcrit ecrit;

    static constexpr int SansAnsi = -2, SansLargeur = -1;
};

TCle nouvelle(const QString &s, const QString &k)
{
    TCle c;
    c.section = s;
    c.cle = k;
    return c;
}

TCle cleBool(const QString &s, const QString &k, bool &v, bool defaut)
{
    TCle c = nouvelle(s, k);
    c.valeur = &v;
    c.defaut = defaut;
    return c;
}

TCle cleOctet(const QString &s, const QString &k, std::uint8_t &v, int defaut)
{
    TCle c = nouvelle(s, k);
    c.valeur = &v;
    c.defaut = defaut;
    return c;
}

TCle cleEntier(const QString &s, const QString &k, std::int32_t &v, int defaut)
{
    TCle c = nouvelle(s, k);
    c.valeur = &v;
    c.defaut = defaut;
    return c;
}

TCle cleTexte(const QString &s, const QString &k, QString &v, const QString &defaut = QString(),
              int largeur = TCle::SansAnsi)
{
    TCle c = nouvelle(s, k);
    c.valeur = &v;
    c.texteDefaut = defaut;
    c.largeur = largeur;
    return c;
}

// A key read only, or written only.
TCle lue(TCle c)
{
    c.ecrite = false;
    return c;
}

TCle ecrite(TCle c)
{
    c.lecture = Lecture::Jamais;
    return c;
}

TCle avec(TCle c, TLis lis, TEcrit ecrit = nullptr)
{
    c.lis = std::move(lis);
    c.ecrit = std::move(ecrit);
    return c;
}

// A key that holds no variable of its own: only its reading and writing.
TCle propre(const QString &s, const QString &k, Lecture lecture, TLis lis, TEcrit ecrit)
{
    TCle c = nouvelle(s, k);
    c.lecture = lecture;
    c.lis = std::move(lis);
    c.ecrit = std::move(ecrit);
    if (!c.ecrit)
        c.ecrite = false;
    return c;
}

// A window's place: its size first, as its default position may centre it.
TPlace lisPlace(const TIniFile &ini, const QString &s, TPlace defaut, QPoint (*centre)(const TPlace &) = nullptr)
{
    TPlace p;
    p.width = valeurINI(ini, s, QStringLiteral("Largeur"), defaut.width);
    p.height = valeurINI(ini, s, QStringLiteral("Hauteur"), defaut.height);
    if (centre) {
        const QPoint c = centre(p);
        defaut.left = c.x();
        defaut.top = c.y();
    }
    p.left = valeurINI(ini, s, QStringLiteral("PosX"), defaut.left);
    p.top = valeurINI(ini, s, QStringLiteral("PosY"), defaut.top);
    return p;
}

void ecritPlace(TIniFile &ini, const QString &s, const TPlace &p)
{
    ini.WriteInteger(s, QStringLiteral("PosX"), p.left);
    ini.WriteInteger(s, QStringLiteral("PosY"), p.top);
    ini.WriteInteger(s, QStringLiteral("Largeur"), p.width);
    ini.WriteInteger(s, QStringLiteral("Hauteur"), p.height);
}

// The main window's size in use, from the size the file names (0 chooses by the screen).
void choisitResolution()
{
    Uinterface::Resolution = Uinterface::resolution2;
    if (Uinterface::Resolution > 3)
        Uinterface::Resolution = 1;
    if (Uinterface::Resolution == 0)
        Uinterface::Resolution = Uinterface::ChoixResolution(ecran().width(), ecran().height());
}

// The main window's position, centred by default and back to 0 when off the screen.
void lisPosition(const TIniFile &ini, const TCle &c, int &v, int ecranTaille, int fenetreTaille)
{
    v = valeurINI(ini, c.section, c.cle, (ecranTaille - fenetreTaille) / 2);
    if (v < 0 || v > ecranTaille)
        v = 0;
}

// The keys in the order the file is written, which a new file keeps. Reading follows the same
// order: a later key that holds the same variable decides.
std::vector<TCle> cles()
{
    const QString opt = QStringLiteral("Options"), oi = QStringLiteral("OptionsInternet"),
                  sons = QStringLiteral("Sons"), chat = QStringLiteral("Chat"), live = QStringLiteral("LiveScore"),
                  fen = QStringLiteral("Fenetre"), ia = QStringLiteral("IA"), tab = QStringLiteral("Tables"),
                  px = QStringLiteral("Proxy"), sk = QStringLiteral("Socks"),
                  ip = QStringLiteral("InformationsPersonnelles"), ordre = QStringLiteral("OrdreCoul");
    const auto mode = [] {
        return Uinterface::Mode[Uinterface::Resolution >= 1 && Uinterface::Resolution <= 3 ? Uinterface::Resolution : 1];
    };
    Ureseau::table &t = Ureseau::MaTable;
    std::vector<TCle> v;
    v.push_back(cleTexte(QStringLiteral("Infos"), QStringLiteral("Pseudo"), MonPseudo, QStringLiteral("Votre_Pseudo"),
                         TnomMax));
    for (int i = 1; i <= 5; ++i)
        v.push_back(cleOctet(ordre, Scouleur[i - 1], ordrecoul[i], i - 1));
    for (int i = 1; i <= 5; ++i)
        v.push_back(cleBool(ordre, Scouleur[i - 1] + QStringLiteral("Inv"), ordreinv[i], false));
    const char *bots[] = {"Est", "Nord", "Ouest", "Sud"};
    for (int i = 2; i <= 5; ++i)
        v.push_back(cleTexte(QStringLiteral("NomsBots"), QStringLiteral("Bot") + QString::number(i), NomsBots[i],
                             QString::fromLatin1(bots[i - 2]), TnomMax));

    v.push_back(cleBool(opt, QStringLiteral("SensHoraire"), SensHoraire, false));
    v.push_back(cleOctet(opt, QStringLiteral("DelaiPlis"), Uoptions::DelaiPli, Uoptions::DelaiPliDefaut));
    v.push_back(cleOctet(opt, QStringLiteral("DelaiCartes"), Uoptions::DelaiCarte, Uoptions::DelaiCarteDefaut));
    v.push_back(cleOctet(opt, QStringLiteral("DelaiContrats"), Uoptions::DelaiContrat, Uoptions::DelaiContratDefaut));
    v.push_back(cleBool(opt, QStringLiteral("AttendClickContrats"), Uoptions::AttContratClick, false));
    v.push_back(cleBool(opt, QStringLiteral("AttendClickCartes"), Uoptions::AttCartClick, false));
    v.push_back(cleBool(opt, QStringLiteral("AttendClickPli"), Uoptions::AttPliClick, false));
    v.push_back(cleBool(opt, QStringLiteral("MiseresAutorisees"), Uoptions::MiseresAutorisees, false));
    v.push_back(cleBool(opt, QStringLiteral("PetitesAutorisees"), Uoptions::PetitesAutorisees, true));
    v.push_back(cleBool(opt, QStringLiteral("DispositionEnLigne"), Uoptions::ModeLigne, false));
    v.push_back(cleTexte(opt, QStringLiteral("DernierCommentaire"), Uoptions::LastComment));
    v.push_back(cleBool(opt, QStringLiteral("GraphiquesSansEchecs"), Uoptions::PbGraph, false));
    v.push_back(cleBool(opt, QStringLiteral("AffichePhotos"), Uoptions::AffichePhotos, true));
    v.push_back(cleBool(opt, QStringLiteral("ConnexionDirecte"), Uoptions::ConDirecte, false));
    v.push_back(cleBool(opt, QStringLiteral("SauvegardePassword"), Uoptions::SauvPass, false));
    v.push_back(cleBool(opt, QStringLiteral("Textures"), Uoptions::Textures, true));
    // The account Uoptions::password is kept in the keyring, never in the file. The key keeps its name
    // but stays empty; a value left by an older file is emptied.
    v.push_back(propre(
        opt, QStringLiteral("Password"), Lecture::Premiere,
        [](const TIniFile &, const TCle &) {
            Uoptions::password.clear();
            Ucoffre::Lit(Ucoffre::CleCompte, [](bool ok, const QString &mot) {
                if (ok && Uoptions::password.isEmpty())
                    Uoptions::password = mot;
            });
        },
        [](TIniFile &ini, const TCle &c) {
            if (Uoptions::SauvPass || !ini.ReadString(c.section, c.cle, QString()).isEmpty())
                ini.WriteString(c.section, c.cle, QString());
            if (Uoptions::SauvPass)
                Ucoffre::Ecrit(Ucoffre::CleCompte, Uoptions::password);
        }));
    v.push_back(cleBool(opt, QStringLiteral("MettreEnAvant"), Uoptions::EnAvant, true));
    v.push_back(cleBool(opt, QStringLiteral("EnregistrerLesScores"), Uoptions::GardeScores, false));
    v.push_back(cleBool(opt, QStringLiteral("AfficherPersonneNaPris"), Uoptions::AffPersonne, true));
    v.push_back(cleBool(opt, QStringLiteral("AfficherErreurs"), Uoptions::DisErreur, false));
    v.push_back(cleBool(opt, QStringLiteral("CacherMessAutoplay"), Uoptions::CacherMessAutoplay, false));
    v.push_back(cleBool(opt, QStringLiteral("MenuGraph"), Uoptions::menugraphique, true));
    v.push_back(cleBool(opt, QStringLiteral("SpectateursAutorises"), Ureseau::SpectateursAutorises, true));
    v.push_back(cleBool(opt, QStringLiteral("AfficherDosDeCartes"), Uoptions::DosDeCartes, true));
    v.push_back(lue(cleBool(opt, QStringLiteral("Bisous"), Uoptions::BizzzEnabled, false)));
    v.push_back(cleOctet(opt, QStringLiteral("DetectionIP"), Uoptions::DetectIP, 0));
    v.push_back(cleBool(opt, QStringLiteral("MontreAvertissementFFT"), Uoptions::MontreAvertissementFFT, true));
    v.push_back(cleBool(opt, QStringLiteral("MontreAvertissementMessageriesInterdites"),
                        Uoptions::MontreAvertissementMessageriesInterdites, true));
    v.push_back(cleBool(opt, QStringLiteral("RAZScoresQuandJoueursChangent"), Uoptions::RAZScoresJoueursChangent, true));
    v.push_back(cleTexte(opt, QStringLiteral("Port"), Ureseau::MonPort, Umain::PortDefaut));
    v.push_back(cleTexte(opt, QStringLiteral("DernierHostLAN"), Uoptions::LastLANConnexion, QStringLiteral("localhost")));
    v.push_back(cleBool(opt, QStringLiteral("ConnexChatAuto"), Uoptions::ConnexChatAuto, true));
    // Read before the OptionsInternet key of the same meaning, so that one decides.
    v.push_back(cleBool(opt, QStringLiteral("PasFermerFenetreInternet"), Uoptions::PasFermerInternet, true));
    v.push_back(cleBool(opt, QStringLiteral("ProposerNouveauJoueur"), Uoptions::ProposeAccolades, true));
    v.push_back(cleBool(opt, QStringLiteral("MontreBienvenue"), Uoptions::MontreBienvenue, true));
    v.push_back(cleBool(opt, QStringLiteral("MontreBienvenueEC"), Uoptions::MontreBienvenueEC, true));
    v.push_back(cleBool(opt, QStringLiteral("PasMajAuto"), Uoptions::PasMajAuto, false));
    v.push_back(cleBool(opt, QStringLiteral("MessagePartieEnCours"), Uoptions::MessagePartieEnCours, true));
    v.push_back(cleBool(opt, QStringLiteral("AfficherLesScores"), Uoptions::AfficherLesScores, false));
    v.push_back(cleBool(opt, QStringLiteral("inisurserveur"), Upreferencessurweb::amignoraccheck, false));

    v.push_back(cleBool(sons, QStringLiteral("Actifs"), Usons::enabled, true));
    v.push_back(cleTexte(sons, QStringLiteral("Skin"), Usons::RepSkinSon, QStringLiteral("sons")));
    v.push_back(cleBool(sons, QStringLiteral("Ouverture"), Usons::Oouverture, false));
    v.push_back(cleBool(sons, QStringLiteral("Pli"), Usons::Opli, false));
    v.push_back(cleBool(sons, QStringLiteral("Carte"), Usons::Ocarte, false));
    v.push_back(cleBool(sons, QStringLiteral("Voix"), Usons::OVoix, false));
    v.push_back(cleBool(sons, QStringLiteral("Prime"), Usons::Oprime, false));
    v.push_back(cleBool(sons, QStringLiteral("Reussite"), Usons::Oreussite, false));
    v.push_back(cleBool(sons, QStringLiteral("Contrat"), Usons::Ocontrat, false));
    v.push_back(cleBool(sons, QStringLiteral("AutreBruitage"), Usons::OAutreBruitage, false));

    v.push_back(cleOctet(chat, QStringLiteral("Mode"), Uinterface::ModeChat, 1));
    v.push_back(cleBool(chat, QStringLiteral("OnTop"), Uoptions::ChatOnTop, false));
    // The windows' places: back on the screen when outside, no larger than it.
    v.push_back(propre(
        chat, QString(), Lecture::Seconde,
        [](const TIniFile &ini, const TCle &c) {
            Fenetres.chat = lisPlace(ini, c.section, {0, 0, 280, 430});
            corrigePlace(Fenetres.chat, 20, 20);
        },
        [](TIniFile &ini, const TCle &c) { ecritPlace(ini, c.section, Fenetres.chat); }));
    // The live-score window's place is written only while it exists; it is read as the place
    // the window opens at.
    v.push_back(propre(
        live, QString(), Lecture::Seconde,
        [](const TIniFile &ini, const TCle &c) {
            TPlace l = lisPlace(ini, c.section, {0, 430, 397, 292});
            corrigePlace(l, 460, 20);
            UliveScore::DefaultLeft = l.left;
            UliveScore::DefaultTop = l.top;
            UliveScore::DefaultWidth = l.width;
            UliveScore::DefaultHeight = l.height;
        },
        [](TIniFile &ini, const TCle &c) {
            if (Fenetres.liveScoreOuvert)
                ecritPlace(ini, c.section, Fenetres.liveScore);
        }));
    v.push_back(cleBool(live, QStringLiteral("OnTop"), UliveScore::liveOptionStayOnTop, false));
    v.push_back(cleBool(live, QStringLiteral("CacheJointQuitte"), UliveScore::liveOptionCacheJointQuitte, false));
    // The lobby keeps its present size by default, centred on the main window.
    v.push_back(propre(
        QStringLiteral("Internet"), QString(), Lecture::Seconde,
        [](const TIniFile &ini, const TCle &c) {
            Fenetres.internet = lisPlace(ini, c.section, Fenetres.internet, [](const TPlace &p) {
                const auto &m = Uinterface::Mode[Uinterface::Resolution >= 1 && Uinterface::Resolution <= 3
                                                     ? Uinterface::Resolution
                                                     : 1];
                return QPoint(Fenetres.mainLeft + (m.largeur - p.width) / 2,
                              Fenetres.mainTop + (m.hauteur - p.height) / 2);
            });
            corrigePlace(Fenetres.internet, 20, 20);
        },
        [](TIniFile &ini, const TCle &c) { ecritPlace(ini, c.section, Fenetres.internet); }));

    v.push_back(avec(cleOctet(fen, QStringLiteral("Taille"), Uinterface::resolution2, 0),
                     [](const TIniFile &ini, const TCle &c) {
                         Uinterface::resolution2 = lisOctet(ini, c.section, c.cle, c.defaut);
                         choisitResolution();
                     }));
    v.push_back(avec(cleEntier(fen, QStringLiteral("PosX"), Fenetres.mainLeft, 0),
                     [mode](const TIniFile &ini, const TCle &c) {
                         lisPosition(ini, c, Fenetres.mainLeft, ecran().width(), mode().largeur);
                     }));
    v.push_back(avec(cleEntier(fen, QStringLiteral("PosY"), Fenetres.mainTop, 0),
                     [mode](const TIniFile &ini, const TCle &c) {
                         lisPosition(ini, c, Fenetres.mainTop, ecran().height(), mode().hauteur);
                     }));

    v.push_back(cleBool(ia, QStringLiteral("FFT"), Uia::FFT, false));
    v.push_back(cleBool(ia, QStringLiteral("Montante"), Ufftia::Montante, false));
    v.push_back(cleBool(ia, QStringLiteral("Dll"), Uia::IAdll, false));
    v.push_back(cleTexte(ia, QStringLiteral("CheckIA64"), UIADLL::md5officiel, UIADLL::md5parDefaut));
    v.push_back(avec(cleEntier(ia, QStringLiteral("idIA64"), UIADLL::idofficiel, 6),
                     [](const TIniFile &ini, const TCle &c) {
                         UIADLL::idofficiel = ini.ReadInteger(c.section, c.cle, c.defaut);
                     }));
    v.push_back(avec(cleTexte(ia, QStringLiteral("nomIA64"), UIADLL::nomFichierDLL, QStringLiteral("velmorin64.so")),
                     [](const TIniFile &ini, const TCle &c) {
                         UIADLL::nomFichierDLL = nomBibliotheque(ini.ReadString(c.section, c.cle, c.texteDefaut));
                     }));

    v.push_back(cleBool(oi, QStringLiteral("Averti"), Uoptions::averti, false));
    v.push_back(cleBool(oi, QStringLiteral("NePasEtreBeepe"), Uoptions::NePasEtreBeepe, false));
    v.push_back(cleBool(oi, QStringLiteral("NePasAfficherLesBeeps"), Uoptions::NePasAfficherLesBeeps, false));
    v.push_back(cleBool(oi, QStringLiteral("CacherMessagesGlobal"), Uoptions::CachMessGlobal, true));
    v.push_back(cleBool(oi, QStringLiteral("PasFermerFenetre"), Uoptions::PasFermerInternet, true));
    v.push_back(cleBool(oi, QStringLiteral("Helper"), Uoptions::HelperActivated, true));
    for (int i = 1; i <= 3; ++i)
        v.push_back(cleBool(oi, QStringLiteral("AfficherTable%1Joueurs").arg(i + 2), Uoptions::FiltrageJoueur[i], true));
    v.push_back(cleOctet(oi, QStringLiteral("FiltrageHC"), Uoptions::FiltrageHC, 2));
    v.push_back(cleOctet(oi, QStringLiteral("FiltrageJouerie"), Uoptions::FiltrageJouerie, 2));
    v.push_back(cleBool(oi, QStringLiteral("FiltragePlaceLibre"), Uoptions::FiltragePlaceLibre, false));
    v.push_back(cleOctet(oi, QStringLiteral("CouleurChat"), Uoptions::MaCouleurIRC, 0));
    v.push_back(cleOctet(oi, QStringLiteral("TaillePoliceChat"), Uoptions::TaillePoliceChatIRC, 8));
    v.push_back(cleOctet(oi, QStringLiteral("TaillePoliceListe"), Uoptions::TaillePoliceListeTables, 8));
    for (auto [cle, liste] : {std::pair{QStringLiteral("MesAmis"), &MesAmis}, std::pair{QStringLiteral("MesIgnore"), &MesIgnore}})
        v.push_back(propre(
            oi, cle, Lecture::Premiere,
            [liste = liste](const TIniFile &ini, const TCle &c) { LitListe(ini.ReadString(c.section, c.cle, QString()), *liste); },
            [liste = liste](TIniFile &ini, const TCle &c) { ini.WriteString(c.section, c.cle, EcritListe(*liste)); }));
    // The server's salts of the Uoptions::password digest; an empty value is the server's own.
    for (auto [cle, sel, defaut] : {std::tuple{QStringLiteral("SelMotDePasse1"), &SelAvant, &SelAvantDefaut},
                                    std::tuple{QStringLiteral("SelMotDePasse2"), &SelApres, &SelApresDefaut}})
        v.push_back(propre(
            oi, cle, Lecture::Premiere,
            [sel = sel, defaut = defaut](const TIniFile &ini, const TCle &c) {
                *sel = ini.ReadString(c.section, c.cle, *defaut);
                if (sel->isEmpty())
                    *sel = *defaut;
            },
            nullptr));

    v.push_back(cleBool(tab, QStringLiteral("MiseresAutorisees"), t.MiseresAutorisees, false));
    v.push_back(cleBool(tab, QStringLiteral("PetitesAutorisees"), t.PetitesAutorisees, true));
    v.push_back(cleBool(tab, QStringLiteral("IApeutPrendre"), t.IApeutPrendre, true));
    v.push_back(cleBool(tab, QStringLiteral("SpectateurChat"), t.SpectChat, true));
    v.push_back(cleBool(tab, QStringLiteral("MessageriesAutorisees"), t.accepteMessageries, true));
    v.push_back(cleBool(tab, QStringLiteral("HorsClassement"), t.HorsClassement, false));
    // Missing, it follows the computer player's option read above.
    v.push_back(avec(cleBool(tab, QStringLiteral("tableFFT"), t.tableFFT, false),
                     [](const TIniFile &ini, const TCle &c) {
                         Ureseau::MaTable.tableFFT = lisBool(ini, c.section, c.cle, Uia::FFT);
                     }));
    v.push_back(cleOctet(tab, QStringLiteral("ModeEntree"), t.ModeEntree, 1));

    // The passwords come from the keyring; the keys of the file stay empty. The HTTP proxy is read
    // by the first pass: the web requests of the start-up (the engine's version) go through it.
    for (auto [s, p, cle] : {std::tuple{px, &Ureseau::proxy.enabled, Ucoffre::CleProxy},
                             std::tuple{sk, &Ureseau::socks.enabled, Ucoffre::CleSocks}}) {
        const bool proxy = s == px;
        const Lecture passe = proxy ? Lecture::Premiere : Lecture::Seconde;
        QString &ad = proxy ? Ureseau::proxy.Ad : Ureseau::socks.Ad;
        QString &port = proxy ? Ureseau::proxy.Port : Ureseau::socks.Port;
        QString &user = proxy ? Ureseau::proxy.User : Ureseau::socks.User;
        QString *mot = proxy ? &Ureseau::proxy.Password : &Ureseau::socks.Password;
        for (TCle c : {cleBool(s, QStringLiteral("Enabled"), *p, false), cleTexte(s, QStringLiteral("Adresse"), ad),
                       cleTexte(s, QStringLiteral("Port"), port), cleTexte(s, QStringLiteral("User"), user)}) {
            c.lecture = passe;
            v.push_back(c);
        }
        v.push_back(propre(
            s, QStringLiteral("Password"), passe, [mot](const TIniFile &, const TCle &) { mot->clear(); },
            [mot, cle = cle](TIniFile &ini, const TCle &c) {
                ini.WriteString(c.section, c.cle, QString());
                Ucoffre::Ecrit(cle, *mot);
            }));
    }
    v.push_back(avec(cleTexte(sk, QStringLiteral("Level"), Ureseau::socks.Level),
                     [](const TIniFile &ini, const TCle &c) {
                         Ureseau::socks.Level = QString::number(valeurINI(ini, c.section, c.cle, 5));
                     }));
    v.back().lecture = Lecture::Seconde;

    v.push_back(cleBool(ip, QStringLiteral("AutoriserLaPublication"), moi.publier, true));
    v.push_back(cleBool(ip, QStringLiteral("InscriptionListe"), moi.liste, true));
    v.push_back(cleTexte(ip, QStringLiteral("Nom"), moi.nom, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("Prénom"), moi.prenom, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("Mail"), moi.mail, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("Ville"), moi.ville, QString(), TinfosMax));
    v.push_back(cleEntier(ip, QStringLiteral("Département"), moi.dep, 0));
    v.push_back(cleTexte(ip, QStringLiteral("Pays"), moi.pays, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("ICQ"), moi.icq, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("LicenceFFT"), moi.licence, QString(), TinfosMax));
    v.push_back(propre(
        ip, QStringLiteral("Sexe"), Lecture::Premiere,
        [](const TIniFile &ini, const TCle &c) {
            const QString sexe = ini.ReadString(c.section, c.cle, QStringLiteral("N"));
            moi.sexe = sexe.startsWith(QLatin1Char('M')) ? 'M' : sexe.startsWith(QLatin1Char('F')) ? 'F' : 'N';
        },
        [](TIniFile &ini, const TCle &c) {
            ini.WriteString(c.section, c.cle, QString(QLatin1Char(moi.sexe == 'M' || moi.sexe == 'F' ? moi.sexe : 'N')));
        }));
    v.push_back(cleOctet(ip, QStringLiteral("jour"), moi.jour, 0));
    v.push_back(cleOctet(ip, QStringLiteral("mois"), moi.mois, 0));
    v.push_back(cleOctet(ip, QStringLiteral("annee"), moi.annee, 0));
    v.push_back(cleTexte(ip, QStringLiteral("SiteWeb"), moi.site, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("Profession"), moi.profession, QString(), TinfosMax));
    v.push_back(cleTexte(ip, QStringLiteral("Commentaire"), moi.commentaire, QString(), TCle::SansLargeur));

    v.push_back(cleTexte(QStringLiteral("Skins"), QStringLiteral("Chemin"), TheSkin,
                         QStringLiteral("skins\\theme2020.ini")));
    v.push_back(ecrite(cleBool(QStringLiteral("Skins"), QStringLiteral("Actif"), UseSkin, false)));
    return v;
}

void lisCle(const TIniFile &ini, const TCle &c)
{
    if (c.lis) {
        c.lis(ini, c);
        return;
    }
    if (bool *const *b = std::get_if<bool *>(&c.valeur)) {
        **b = lisBool(ini, c.section, c.cle, c.defaut != 0);
    } else if (std::uint8_t *const *o = std::get_if<std::uint8_t *>(&c.valeur)) {
        **o = lisOctet(ini, c.section, c.cle, c.defaut);
    } else if (std::int32_t *const *e = std::get_if<std::int32_t *>(&c.valeur)) {
        **e = valeurINI(ini, c.section, c.cle, c.defaut);
    } else if (QString *const *s = std::get_if<QString *>(&c.valeur)) {
        const QString lu = ini.ReadString(c.section, c.cle, c.texteDefaut);
        **s = c.largeur == TCle::SansAnsi ? lu : enAnsi(lu, c.largeur);
    }
}

void ecritCle(TIniFile &ini, const TCle &c)
{
    if (c.ecrit) {
        c.ecrit(ini, c);
        return;
    }
    if (bool *const *b = std::get_if<bool *>(&c.valeur))
        ecritBool(ini, c.section, c.cle, **b);
    else if (std::uint8_t *const *o = std::get_if<std::uint8_t *>(&c.valeur))
        ini.WriteInteger(c.section, c.cle, **o);
    else if (std::int32_t *const *e = std::get_if<std::int32_t *>(&c.valeur))
        ini.WriteInteger(c.section, c.cle, **e);
    else if (QString *const *s = std::get_if<QString *>(&c.valeur))
        ini.WriteString(c.section, c.cle, **s);
}

void lisCles(const TIniFile &ini, Lecture lecture)
{
    for (const TCle &c : cles())
        if (c.lecture == lecture)
            lisCle(ini, c);
}

} // namespace

// ---- Shared helpers ---------------------------------------------------------------------------

void LitListe(const QString &valeur, Arr<Tnom, 1, 255> &liste)
{
    const QString texte = enAnsi(valeur);
    if (texte.isEmpty())
        return;
    const QStringList noms = texte.split(QLatin1Char('&'));
    for (int i = 0; i < noms.size() && i < NbNomsListe; ++i)
        liste[i + 1] = noms[i].left(TnomMax);
}

QString EcritListe(const Arr<Tnom, 1, 255> &liste)
{
    QStringList noms;
    for (int i = 1; i <= NbNomsListe; ++i)
        if (!liste[i].isEmpty())
            noms << liste[i];
    return noms.join(QLatin1Char('&'));
}

QString CheminPartage(const QString &relatif)
{
    const QString p = cheminSur(relatif);
    if (p.isNull())
        return QString();
    return Umain::pgdatapath + p;
}

QColor VersQColor(std::int32_t couleur)
{
    const auto v = static_cast<std::uint32_t>(couleur);
    if ((v >> 24) == 0xFF) {
        // 15 is the button face; the others are taken as the window colour.
        const QPalette palette = QGuiApplication::palette();
        return (v & 0xFF) == 15 ? palette.color(QPalette::Button) : palette.color(QPalette::Window);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

std::int32_t DeQColor(const QColor &couleur)
{
    return static_cast<std::int32_t>(std::uint32_t(couleur.red()) | (std::uint32_t(couleur.green()) << 8)
                                     | (std::uint32_t(couleur.blue()) << 16));
}

QString FichierPref()
{
    return appdata() + QStringLiteral("tarot.ini");
}

EtatPref etatPref()
{
    return g_etat;
}

void resetPref()
{
    g_etat = EtatPref::NonCharge;
    Fenetres = {};
    SelAvant = SelAvantDefaut;
    SelApres = SelApresDefaut;
    AppliquePref1 = nullptr;
    AppliquePref2 = nullptr;
    AppliqueProxy = nullptr;
    RecueillePref = nullptr;
}

// ---- The two passes ---------------------------------------------------------------------------

namespace {

// The damaged file goes aside under a name of its own, so that the settings of this run are
// saved afresh and the old ones stay for the player to recover; one that cannot be moved stays
// in place and is never overwritten. The player is told either way.
void metsDeCote(const QString &fichier)
{
    QString bak = fichier + QStringLiteral(".bak");
    for (int k = 1; QFileInfo::exists(bak); ++k)
        bak = fichier + QStringLiteral(".bak%1").arg(k);
    const QString nom = QDir::toNativeSeparators(fichier);
    QString avis = QStringLiteral("Vos préférences n'ont pas pu être lues : le fichier « %1 » est illisible ou "
                                  "endommagé.\n")
                       .arg(nom);
    if (QFile::rename(fichier, bak)) {
        g_etat = EtatPref::Absent;
        AddDebug(QStringLiteral("tarot.ini illisible : mis de côté ") + bak);
        avis += QStringLiteral("Il est conservé sous le nom « %1 ».\nLe jeu démarre avec les réglages par défaut ; "
                               "ceux que vous choisirez seront enregistrés dans un nouveau fichier « %2 ».")
                    .arg(QDir::toNativeSeparators(bak), nom);
    } else {
        AddDebug(QStringLiteral("tarot.ini illisible : conservé"));
        avis += QStringLiteral("Il est conservé tel quel, sous le même nom.\nLe jeu démarre avec les réglages par "
                               "défaut et, pour ne pas remplacer ce fichier, n'enregistrera pas les réglages que vous "
                               "changerez.");
    }
    Uboites::Message(avis, QStringLiteral("Erreur fichier"), Uboites::Genre::Avertissement);
}

} // namespace

void chargepref1()
{
    const QString fichier = FichierPref();
    const TIniFile ini(fichier);
    AddDebug(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
             + QStringLiteral(" Utilisation de ") + fichier);
    switch (ini.etat()) {
    case TIniFile::Etat::Absent:
        g_etat = EtatPref::Absent;
        break;
    case TIniFile::Etat::Lu:
        g_etat = EtatPref::Lu;
        break;
    case TIniFile::Etat::Echec:
        // Every key takes its default; the second pass, once the main window is up, moves the
        // file aside and tells the player.
        g_etat = EtatPref::Endommage;
        AddDebug(QStringLiteral("tarot.ini illisible : valeurs par défaut"));
        break;
    }

    lisCles(ini, Lecture::Premiere);
    // The HTTP proxy, before any web request of the start-up; its password when the keyring
    // answers (a password without a user name is of no use to a proxy: no keyring question then).
    if (AppliqueProxy)
        AppliqueProxy();
    if (!Ureseau::proxy.User.isEmpty())
        Ucoffre::Lit(Ucoffre::CleProxy, [](bool ok, const QString &mot) {
            if (ok && Ureseau::proxy.Password.isEmpty() && !mot.isEmpty()) {
                Ureseau::proxy.Password = mot;
                if (AppliqueProxy)
                    AppliqueProxy();
            }
        });
    controleOrdre();
    if (Uoptions::MaCouleurIRC > 7)
        Uoptions::MaCouleurIRC = 0;
    if (Uoptions::TaillePoliceChatIRC < 6 || Uoptions::TaillePoliceChatIRC > 18)
        Uoptions::TaillePoliceChatIRC = 8;
    if (Uoptions::TaillePoliceListeTables < 6 || Uoptions::TaillePoliceListeTables > 18)
        Uoptions::TaillePoliceListeTables = 8;
    if (cheminSur(Usons::RepSkinSon).isNull() || Usons::RepSkinSon.isEmpty())
        Usons::RepSkinSon = QStringLiteral("sons");

    UseSkin = Uoptions::Textures;

    lisCouleurRegistre();
    if (UseSkin)
        lisTextures();

    if (AppliquePref1)
        AppliquePref1();
}

void chargepref2()
{
    const TIniFile ini(FichierPref());

    lisCles(ini, Lecture::Seconde);

    if (AppliquePref2)
        AppliquePref2();
    if (AppliqueProxy)
        AppliqueProxy();

    // The SOCKS password from the keyring (a password without a user name is of no use: no
    // keyring question then).
    if (!Ureseau::socks.User.isEmpty())
        Ucoffre::Lit(Ucoffre::CleSocks, [](bool ok, const QString &mot) {
            if (ok && Ureseau::socks.Password.isEmpty() && !mot.isEmpty()) {
                Ureseau::socks.Password = mot;
                if (AppliqueProxy)
                    AppliqueProxy();
            }
        });

    if (g_etat == EtatPref::Endommage)
        metsDeCote(FichierPref());
    // First run (or a damaged file set aside): the file is created with the values just set. The
    // chat replacement list is not loaded yet at this point, so it is left alone.
    if (g_etat == EtatPref::Absent)
        ecritPref();
}

// ---- Saving -----------------------------------------------------------------------------------

void sauvepref()
{
    AddDebug(QStringLiteral("SauvePref"));
    if (ecritPref())
        SauveRemplacement();
}

namespace {

bool ecritPref()
{
    if (g_etat == EtatPref::NonCharge || g_etat == EtatPref::Endommage) {
        AddDebug(QStringLiteral("SauvePref : tarot.ini non réécrit, il n'a pas été chargé"));
        return false;
    }
    if (RecueillePref)
        RecueillePref();

    TIniFile ini(FichierPref());
    if (ini.etat() == TIniFile::Etat::Echec) {
        AddDebug(QStringLiteral("SauvePref : tarot.ini illisible, non réécrit"));
        return false;
    }

    for (const TCle &c : cles())
        if (c.ecrite)
            ecritCle(ini, c);
    Uregistre::Ecrit(Uregistre::CleVelmorin, {{QStringLiteral("path"), Umain::pgpath},
                                              {QStringLiteral("couleur"), QString::number(Fenetres.couleur)}});

    // Secrets written to the keyring above finish before the program may end.
    Ucoffre::Attend(3000);

    if (!ini.UpdateFile()) {
        AddDebug(QStringLiteral("SauvePref : écriture de tarot.ini impossible"));
        return false;
    }
    if (g_etat == EtatPref::Absent)
        g_etat = EtatPref::Lu;
    return true;
}

} // namespace

} // namespace Uextensions
