#include "app/UextensionsPref.h"

#include "game/TIniFile.h"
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
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QLocale>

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

QString lisNom(const TIniFile &ini, const QString &s, const QString &k, const QString &defaut)
{
    return enAnsi(ini.ReadString(s, k, defaut), TnomMax);
}

QString lisInfo(const TIniFile &ini, const QString &s, const QString &k)
{
    return enAnsi(ini.ReadString(s, k, QString()), TinfosMax);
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

// ---- First pass -------------------------------------------------------------------------------

void lisFenetre(const TIniFile &ini)
{
    const std::uint8_t taille = lisOctet(ini, QStringLiteral("Fenetre"), QStringLiteral("Taille"), 0);
    Uinterface::Resolution = taille;
    Uinterface::resolution2 = taille;
    if (Uinterface::Resolution > 3)
        Uinterface::Resolution = 1;
    const QSize e = ecran();
    if (Uinterface::Resolution == 0)
        Uinterface::Resolution = Uinterface::ChoixResolution(e.width(), e.height());
    const auto &mode = Uinterface::Mode[Uinterface::Resolution];

    int left = valeurINI(ini, QStringLiteral("Fenetre"), QStringLiteral("PosX"), (e.width() - mode.largeur) / 2);
    if (left < 0 || left > e.width())
        left = 0;
    int top = valeurINI(ini, QStringLiteral("Fenetre"), QStringLiteral("PosY"), (e.height() - mode.hauteur) / 2);
    if (top < 0 || top > e.height())
        top = 0;
    Fenetres.mainLeft = left;
    Fenetres.mainTop = top;
}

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
        // Every key takes its default, and the file stays as it is for the player to recover.
        g_etat = EtatPref::Endommage;
        AddDebug(QStringLiteral("tarot.ini illisible : valeurs par défaut, fichier conservé"));
        break;
    }

    const QString opt = QStringLiteral("Options");
    MonPseudo = lisNom(ini, QStringLiteral("Infos"), QStringLiteral("Pseudo"), QStringLiteral("Votre_Pseudo"));

    for (int i = 1; i <= 5; ++i)
        ordrecoul[i] = lisOctet(ini, QStringLiteral("OrdreCoul"), Scouleur[i - 1], i - 1);
    for (int i = 1; i <= 5; ++i)
        ordreinv[i] = lisBool(ini, QStringLiteral("OrdreCoul"), Scouleur[i - 1] + QStringLiteral("Inv"), false);
    controleOrdre();

    const char *bots[] = {"Est", "Nord", "Ouest", "Sud"};
    for (int i = 2; i <= 5; ++i)
        NomsBots[i] = lisNom(ini, QStringLiteral("NomsBots"), QStringLiteral("Bot") + QString::number(i),
                             QString::fromLatin1(bots[i - 2]));

    SensHoraire = lisBool(ini, opt, QStringLiteral("SensHoraire"), false);
    Uoptions::DelaiPli = lisOctet(ini, opt, QStringLiteral("DelaiPlis"), 8);
    Uoptions::DelaiCarte = lisOctet(ini, opt, QStringLiteral("DelaiCartes"), 4);
    Uoptions::DelaiContrat = lisOctet(ini, opt, QStringLiteral("DelaiContrats"), 9);
    Uoptions::AttContratClick = lisBool(ini, opt, QStringLiteral("AttendClickContrats"), false);
    Uoptions::AttCartClick = lisBool(ini, opt, QStringLiteral("AttendClickCartes"), false);
    Uoptions::AttPliClick = lisBool(ini, opt, QStringLiteral("AttendClickPli"), false);
    Uoptions::MiseresAutorisees = lisBool(ini, opt, QStringLiteral("MiseresAutorisees"), false);
    Uoptions::PetitesAutorisees = lisBool(ini, opt, QStringLiteral("PetitesAutorisees"), true);
    Uoptions::ModeLigne = lisBool(ini, opt, QStringLiteral("DispositionEnLigne"), false);
    Uoptions::LastComment = ini.ReadString(opt, QStringLiteral("DernierCommentaire"), QString());
    Uoptions::PbGraph = lisBool(ini, opt, QStringLiteral("GraphiquesSansEchecs"), false);
    Uoptions::AffichePhotos = lisBool(ini, opt, QStringLiteral("AffichePhotos"), true);
    Uoptions::ConDirecte = lisBool(ini, opt, QStringLiteral("ConnexionDirecte"), false);
    Uoptions::SauvPass = lisBool(ini, opt, QStringLiteral("SauvegardePassword"), false);
    Uoptions::Textures = lisBool(ini, opt, QStringLiteral("Textures"), true);
    // The account password is kept in the keyring, never in the file.
    Uoptions::password.clear();
    Ucoffre::Lit(Ucoffre::CleCompte, [](bool ok, const QString &mot) {
        if (ok && Uoptions::password.isEmpty())
            Uoptions::password = mot;
    });
    Uoptions::EnAvant = lisBool(ini, opt, QStringLiteral("MettreEnAvant"), true);
    Uoptions::GardeScores = lisBool(ini, opt, QStringLiteral("EnregistrerLesScores"), false);

    Uinterface::ModeChat = lisOctet(ini, QStringLiteral("Chat"), QStringLiteral("Mode"), 1);
    Uoptions::ChatOnTop = lisBool(ini, QStringLiteral("Chat"), QStringLiteral("OnTop"), false);

    lisFenetre(ini);

    const QString ia = QStringLiteral("IA");
    Uia::FFT = lisBool(ini, ia, QStringLiteral("FFT"), false);
    Ufftia::Montante = lisBool(ini, ia, QStringLiteral("Montante"), false);
    Uia::IAdll = lisBool(ini, ia, QStringLiteral("Dll"), false);
    UIADLL::md5officiel = ini.ReadString(ia, QStringLiteral("CheckIA64"), UIADLL::md5parDefaut);
    UIADLL::idofficiel = ini.ReadInteger(ia, QStringLiteral("idIA64"), 6);
    UIADLL::nomFichierDLL = nomBibliotheque(ini.ReadString(ia, QStringLiteral("nomIA64"), QStringLiteral("velmorin64.so")));

    Uoptions::AffPersonne = lisBool(ini, opt, QStringLiteral("AfficherPersonneNaPris"), true);
    Uoptions::DisErreur = lisBool(ini, opt, QStringLiteral("AfficherErreurs"), false);
    Uoptions::CacherMessAutoplay = lisBool(ini, opt, QStringLiteral("CacherMessAutoplay"), false);
    Uoptions::menugraphique = lisBool(ini, opt, QStringLiteral("MenuGraph"), true);
    Ureseau::SpectateursAutorises = lisBool(ini, opt, QStringLiteral("SpectateursAutorises"), true);
    Uoptions::DosDeCartes = lisBool(ini, opt, QStringLiteral("AfficherDosDeCartes"), true);
    Uoptions::BizzzEnabled = lisBool(ini, opt, QStringLiteral("Bisous"), false);
    Uoptions::DetectIP = lisOctet(ini, opt, QStringLiteral("DetectionIP"), 0);
    Uoptions::MontreAvertissementFFT = lisBool(ini, opt, QStringLiteral("MontreAvertissementFFT"), true);
    Uoptions::MontreAvertissementMessageriesInterdites =
        lisBool(ini, opt, QStringLiteral("MontreAvertissementMessageriesInterdites"), true);
    Uoptions::RAZScoresJoueursChangent = lisBool(ini, opt, QStringLiteral("RAZScoresQuandJoueursChangent"), true);
    Ureseau::MonPort = ini.ReadString(opt, QStringLiteral("Port"), Umain::PortDefaut);
    Uoptions::LastLANConnexion = ini.ReadString(opt, QStringLiteral("DernierHostLAN"), QStringLiteral("localhost"));
    Uoptions::ConnexChatAuto = lisBool(ini, opt, QStringLiteral("ConnexChatAuto"), true);
    Uoptions::PasFermerInternet = lisBool(ini, opt, QStringLiteral("PasFermerFenetreInternet"), true);
    Uoptions::ProposeAccolades = lisBool(ini, opt, QStringLiteral("ProposerNouveauJoueur"), true);
    Uoptions::MontreBienvenue = lisBool(ini, opt, QStringLiteral("MontreBienvenue"), true);
    Uoptions::MontreBienvenueEC = lisBool(ini, opt, QStringLiteral("MontreBienvenueEC"), true);
    Uoptions::PasMajAuto = lisBool(ini, opt, QStringLiteral("PasMajAuto"), false);
    Uoptions::MessagePartieEnCours = lisBool(ini, opt, QStringLiteral("MessagePartieEnCours"), true);
    Uoptions::AfficherLesScores = lisBool(ini, opt, QStringLiteral("AfficherLesScores"), false);
    Upreferencessurweb::amignoraccheck = lisBool(ini, opt, QStringLiteral("inisurserveur"), false);

    const QString oi = QStringLiteral("OptionsInternet");
    Uoptions::averti = lisBool(ini, oi, QStringLiteral("Averti"), false);
    Uoptions::NePasEtreBeepe = lisBool(ini, oi, QStringLiteral("NePasEtreBeepe"), false);
    Uoptions::NePasAfficherLesBeeps = lisBool(ini, oi, QStringLiteral("NePasAfficherLesBeeps"), false);
    Uoptions::CachMessGlobal = lisBool(ini, oi, QStringLiteral("CacherMessagesGlobal"), true);
    // Read after the Options key of the same meaning, so this one decides.
    Uoptions::PasFermerInternet = lisBool(ini, oi, QStringLiteral("PasFermerFenetre"), true);
    Uoptions::HelperActivated = lisBool(ini, oi, QStringLiteral("Helper"), true);
    for (int i = 1; i <= 3; ++i)
        Uoptions::FiltrageJoueur[i] =
            lisBool(ini, oi, QStringLiteral("AfficherTable%1Joueurs").arg(i + 2), true);
    Uoptions::FiltrageHC = lisOctet(ini, oi, QStringLiteral("FiltrageHC"), 2);
    Uoptions::FiltrageJouerie = lisOctet(ini, oi, QStringLiteral("FiltrageJouerie"), 2);
    Uoptions::FiltragePlaceLibre = lisBool(ini, oi, QStringLiteral("FiltragePlaceLibre"), false);
    Uoptions::MaCouleurIRC = lisOctet(ini, oi, QStringLiteral("CouleurChat"), 0);
    if (Uoptions::MaCouleurIRC > 7)
        Uoptions::MaCouleurIRC = 0;
    Uoptions::TaillePoliceChatIRC = lisOctet(ini, oi, QStringLiteral("TaillePoliceChat"), 8);
    if (Uoptions::TaillePoliceChatIRC < 6 || Uoptions::TaillePoliceChatIRC > 18)
        Uoptions::TaillePoliceChatIRC = 8;
    Uoptions::TaillePoliceListeTables = lisOctet(ini, oi, QStringLiteral("TaillePoliceListe"), 8);
    if (Uoptions::TaillePoliceListeTables < 6 || Uoptions::TaillePoliceListeTables > 18)
        Uoptions::TaillePoliceListeTables = 8;

    const QString sons = QStringLiteral("Sons");
    Usons::enabled = lisBool(ini, sons, QStringLiteral("Actifs"), true);
    Usons::RepSkinSon = ini.ReadString(sons, QStringLiteral("Skin"), QStringLiteral("sons"));
    if (cheminSur(Usons::RepSkinSon).isNull() || Usons::RepSkinSon.isEmpty())
        Usons::RepSkinSon = QStringLiteral("sons");
    Usons::Oouverture = lisBool(ini, sons, QStringLiteral("Ouverture"), false);
    Usons::Opli = lisBool(ini, sons, QStringLiteral("Pli"), false);
    Usons::Ocarte = lisBool(ini, sons, QStringLiteral("Carte"), false);
    Usons::OVoix = lisBool(ini, sons, QStringLiteral("Voix"), false);
    Usons::Oprime = lisBool(ini, sons, QStringLiteral("Prime"), false);
    Usons::Oreussite = lisBool(ini, sons, QStringLiteral("Reussite"), false);
    Usons::Ocontrat = lisBool(ini, sons, QStringLiteral("Contrat"), false);
    Usons::OAutreBruitage = lisBool(ini, sons, QStringLiteral("AutreBruitage"), false);

    UliveScore::liveOptionStayOnTop = lisBool(ini, QStringLiteral("LiveScore"), QStringLiteral("OnTop"), false);
    UliveScore::liveOptionCacheJointQuitte =
        lisBool(ini, QStringLiteral("LiveScore"), QStringLiteral("CacheJointQuitte"), false);

    // The server's salts of the password digest; an empty value is the server's own.
    SelAvant = ini.ReadString(oi, QStringLiteral("SelMotDePasse1"), SelAvantDefaut);
    SelApres = ini.ReadString(oi, QStringLiteral("SelMotDePasse2"), SelApresDefaut);
    if (SelAvant.isEmpty())
        SelAvant = SelAvantDefaut;
    if (SelApres.isEmpty())
        SelApres = SelApresDefaut;
    LitListe(ini.ReadString(oi, QStringLiteral("MesAmis"), QString()), MesAmis);
    LitListe(ini.ReadString(oi, QStringLiteral("MesIgnore"), QString()), MesIgnore);

    const QString tab = QStringLiteral("Tables");
    Ureseau::table &t = Ureseau::MaTable;
    t.MiseresAutorisees = lisBool(ini, tab, QStringLiteral("MiseresAutorisees"), false);
    t.PetitesAutorisees = lisBool(ini, tab, QStringLiteral("PetitesAutorisees"), true);
    t.IApeutPrendre = lisBool(ini, tab, QStringLiteral("IApeutPrendre"), true);
    t.SpectChat = lisBool(ini, tab, QStringLiteral("SpectateurChat"), true);
    t.accepteMessageries = lisBool(ini, tab, QStringLiteral("MessageriesAutorisees"), true);
    t.HorsClassement = lisBool(ini, tab, QStringLiteral("HorsClassement"), false);
    t.tableFFT = lisBool(ini, tab, QStringLiteral("tableFFT"), Uia::FFT);
    t.ModeEntree = lisOctet(ini, tab, QStringLiteral("ModeEntree"), 1);

    const QString ip = QStringLiteral("InformationsPersonnelles");
    moi.publier = lisBool(ini, ip, QStringLiteral("AutoriserLaPublication"), true);
    moi.liste = lisBool(ini, ip, QStringLiteral("InscriptionListe"), true);
    moi.nom = lisInfo(ini, ip, QStringLiteral("Nom"));
    moi.prenom = lisInfo(ini, ip, QStringLiteral("Prénom"));
    moi.mail = lisInfo(ini, ip, QStringLiteral("Mail"));
    moi.ville = lisInfo(ini, ip, QStringLiteral("Ville"));
    moi.dep = valeurINI(ini, ip, QStringLiteral("Département"), 0);
    moi.pays = lisInfo(ini, ip, QStringLiteral("Pays"));
    moi.icq = lisInfo(ini, ip, QStringLiteral("ICQ"));
    moi.licence = lisInfo(ini, ip, QStringLiteral("LicenceFFT"));
    const QString sexe = ini.ReadString(ip, QStringLiteral("Sexe"), QStringLiteral("N"));
    moi.sexe = sexe.startsWith(QLatin1Char('M')) ? 'M' : sexe.startsWith(QLatin1Char('F')) ? 'F' : 'N';
    moi.jour = lisOctet(ini, ip, QStringLiteral("jour"), 0);
    moi.mois = lisOctet(ini, ip, QStringLiteral("mois"), 0);
    moi.annee = lisOctet(ini, ip, QStringLiteral("annee"), 0);
    moi.site = lisInfo(ini, ip, QStringLiteral("SiteWeb"));
    moi.profession = lisInfo(ini, ip, QStringLiteral("Profession"));
    moi.commentaire = enAnsi(ini.ReadString(ip, QStringLiteral("Commentaire"), QString()));

    UseSkin = Uoptions::Textures;
    TheSkin = ini.ReadString(QStringLiteral("Skins"), QStringLiteral("Chemin"), QStringLiteral("skins\\theme2020.ini"));

    lisCouleurRegistre();
    if (UseSkin)
        lisTextures();

    if (AppliquePref1)
        AppliquePref1();
}

void chargepref2()
{
    const TIniFile ini(FichierPref());

    const QString chat = QStringLiteral("Chat");
    TPlace &c = Fenetres.chat;
    c.left = valeurINI(ini, chat, QStringLiteral("PosX"), 0);
    c.top = valeurINI(ini, chat, QStringLiteral("PosY"), 0);
    c.width = valeurINI(ini, chat, QStringLiteral("Largeur"), 280);
    c.height = valeurINI(ini, chat, QStringLiteral("Hauteur"), 430);
    corrigePlace(c, 20, 20);

    const QString live = QStringLiteral("LiveScore");
    TPlace l;
    l.left = valeurINI(ini, live, QStringLiteral("PosX"), 0);
    l.top = valeurINI(ini, live, QStringLiteral("PosY"), 430);
    l.width = valeurINI(ini, live, QStringLiteral("Largeur"), 397);
    l.height = valeurINI(ini, live, QStringLiteral("Hauteur"), 292);
    corrigePlace(l, 460, 20);
    UliveScore::DefaultLeft = l.left;
    UliveScore::DefaultTop = l.top;
    UliveScore::DefaultWidth = l.width;
    UliveScore::DefaultHeight = l.height;

    const QString net = QStringLiteral("Internet");
    TPlace &i = Fenetres.internet;
    i.width = valeurINI(ini, net, QStringLiteral("Largeur"), i.width);
    i.height = valeurINI(ini, net, QStringLiteral("Hauteur"), i.height);
    const auto &mode = Uinterface::Mode[Uinterface::Resolution >= 1 && Uinterface::Resolution <= 3 ? Uinterface::Resolution : 1];
    i.left = valeurINI(ini, net, QStringLiteral("PosX"), Fenetres.mainLeft + (mode.largeur - i.width) / 2);
    i.top = valeurINI(ini, net, QStringLiteral("PosY"), Fenetres.mainTop + (mode.hauteur - i.height) / 2);
    corrigePlace(i, 20, 20);

    // The passwords come from the keyring; the keys of the file stay empty.
    const QString px = QStringLiteral("Proxy");
    Ureseau::proxy.enabled = lisBool(ini, px, QStringLiteral("Enabled"), false);
    Ureseau::proxy.Ad = ini.ReadString(px, QStringLiteral("Adresse"), QString());
    Ureseau::proxy.Port = ini.ReadString(px, QStringLiteral("Port"), QString());
    Ureseau::proxy.User = ini.ReadString(px, QStringLiteral("User"), QString());
    Ureseau::proxy.Password.clear();
    const QString sk = QStringLiteral("Socks");
    Ureseau::socks.enabled = lisBool(ini, sk, QStringLiteral("Enabled"), false);
    Ureseau::socks.Ad = ini.ReadString(sk, QStringLiteral("Adresse"), QString());
    Ureseau::socks.Port = ini.ReadString(sk, QStringLiteral("Port"), QString());
    Ureseau::socks.User = ini.ReadString(sk, QStringLiteral("User"), QString());
    Ureseau::socks.Password.clear();
    Ureseau::socks.Level = QString::number(valeurINI(ini, sk, QStringLiteral("Level"), 5));

    if (AppliquePref2)
        AppliquePref2();
    if (AppliqueProxy)
        AppliqueProxy();

    // A password without a user name is of no use to a proxy: no keyring question then.
    if (!Ureseau::proxy.User.isEmpty())
        Ucoffre::Lit(Ucoffre::CleProxy, [](bool ok, const QString &mot) {
            if (ok && Ureseau::proxy.Password.isEmpty() && !mot.isEmpty()) {
                Ureseau::proxy.Password = mot;
                if (AppliqueProxy)
                    AppliqueProxy();
            }
        });
    if (!Ureseau::socks.User.isEmpty())
        Ucoffre::Lit(Ucoffre::CleSocks, [](bool ok, const QString &mot) {
            if (ok && Ureseau::socks.Password.isEmpty() && !mot.isEmpty()) {
                Ureseau::socks.Password = mot;
                if (AppliqueProxy)
                    AppliqueProxy();
            }
        });

    // First run: the file is created with the values just set. The chat replacement list is
    // not loaded yet at this point, so it is left alone.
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

    ini.WriteString(QStringLiteral("Infos"), QStringLiteral("Pseudo"), MonPseudo);

    for (int i = 1; i <= 5; ++i)
        ini.WriteInteger(QStringLiteral("OrdreCoul"), Scouleur[i - 1], ordrecoul[i]);
    for (int i = 1; i <= 5; ++i)
        ecritBool(ini, QStringLiteral("OrdreCoul"), Scouleur[i - 1] + QStringLiteral("Inv"), ordreinv[i]);

    for (int i = 2; i <= 5; ++i)
        ini.WriteString(QStringLiteral("NomsBots"), QStringLiteral("Bot") + QString::number(i), NomsBots[i]);

    const QString opt = QStringLiteral("Options");
    ecritBool(ini, opt, QStringLiteral("SensHoraire"), SensHoraire);
    ini.WriteInteger(opt, QStringLiteral("DelaiPlis"), Uoptions::DelaiPli);
    ini.WriteInteger(opt, QStringLiteral("DelaiCartes"), Uoptions::DelaiCarte);
    ini.WriteInteger(opt, QStringLiteral("DelaiContrats"), Uoptions::DelaiContrat);
    ecritBool(ini, opt, QStringLiteral("AttendClickContrats"), Uoptions::AttContratClick);
    ecritBool(ini, opt, QStringLiteral("AttendClickCartes"), Uoptions::AttCartClick);
    ecritBool(ini, opt, QStringLiteral("AttendClickPli"), Uoptions::AttPliClick);
    ecritBool(ini, opt, QStringLiteral("MiseresAutorisees"), Uoptions::MiseresAutorisees);
    ecritBool(ini, opt, QStringLiteral("PetitesAutorisees"), Uoptions::PetitesAutorisees);
    ecritBool(ini, opt, QStringLiteral("DispositionEnLigne"), Uoptions::ModeLigne);
    ini.WriteString(opt, QStringLiteral("DernierCommentaire"), Uoptions::LastComment);
    ecritBool(ini, opt, QStringLiteral("GraphiquesSansEchecs"), Uoptions::PbGraph);
    ecritBool(ini, opt, QStringLiteral("AffichePhotos"), Uoptions::AffichePhotos);
    ecritBool(ini, opt, QStringLiteral("ConnexionDirecte"), Uoptions::ConDirecte);
    ecritBool(ini, opt, QStringLiteral("SauvegardePassword"), Uoptions::SauvPass);
    ecritBool(ini, opt, QStringLiteral("Textures"), Uoptions::Textures);
    // The key keeps its name but never holds the password, which goes to the keyring; a value
    // left by an older file is emptied.
    if (Uoptions::SauvPass || !ini.ReadString(opt, QStringLiteral("Password"), QString()).isEmpty())
        ini.WriteString(opt, QStringLiteral("Password"), QString());
    if (Uoptions::SauvPass)
        Ucoffre::Ecrit(Ucoffre::CleCompte, Uoptions::password);
    ecritBool(ini, opt, QStringLiteral("MettreEnAvant"), Uoptions::EnAvant);
    ecritBool(ini, opt, QStringLiteral("EnregistrerLesScores"), Uoptions::GardeScores);
    ecritBool(ini, opt, QStringLiteral("AfficherPersonneNaPris"), Uoptions::AffPersonne);
    ecritBool(ini, opt, QStringLiteral("AfficherErreurs"), Uoptions::DisErreur);
    ecritBool(ini, opt, QStringLiteral("CacherMessAutoplay"), Uoptions::CacherMessAutoplay);
    ecritBool(ini, opt, QStringLiteral("MenuGraph"), Uoptions::menugraphique);
    ecritBool(ini, opt, QStringLiteral("SpectateursAutorises"), Ureseau::SpectateursAutorises);
    ecritBool(ini, opt, QStringLiteral("AfficherDosDeCartes"), Uoptions::DosDeCartes);
    ini.WriteInteger(opt, QStringLiteral("DetectionIP"), Uoptions::DetectIP);
    ecritBool(ini, opt, QStringLiteral("MontreAvertissementFFT"), Uoptions::MontreAvertissementFFT);
    ecritBool(ini, opt, QStringLiteral("MontreAvertissementMessageriesInterdites"),
              Uoptions::MontreAvertissementMessageriesInterdites);
    ecritBool(ini, opt, QStringLiteral("RAZScoresQuandJoueursChangent"), Uoptions::RAZScoresJoueursChangent);
    ini.WriteString(opt, QStringLiteral("Port"), Ureseau::MonPort);
    ini.WriteString(opt, QStringLiteral("DernierHostLAN"), Uoptions::LastLANConnexion);
    ecritBool(ini, opt, QStringLiteral("ConnexChatAuto"), Uoptions::ConnexChatAuto);
    ecritBool(ini, opt, QStringLiteral("PasFermerFenetreInternet"), Uoptions::PasFermerInternet);
    ecritBool(ini, opt, QStringLiteral("ProposerNouveauJoueur"), Uoptions::ProposeAccolades);
    ecritBool(ini, opt, QStringLiteral("MontreBienvenue"), Uoptions::MontreBienvenue);
    ecritBool(ini, opt, QStringLiteral("MontreBienvenueEC"), Uoptions::MontreBienvenueEC);
    ecritBool(ini, opt, QStringLiteral("PasMajAuto"), Uoptions::PasMajAuto);
    ecritBool(ini, opt, QStringLiteral("MessagePartieEnCours"), Uoptions::MessagePartieEnCours);
    ecritBool(ini, opt, QStringLiteral("AfficherLesScores"), Uoptions::AfficherLesScores);
    ecritBool(ini, opt, QStringLiteral("inisurserveur"), Upreferencessurweb::amignoraccheck);

    const QString sons = QStringLiteral("Sons");
    ecritBool(ini, sons, QStringLiteral("Actifs"), Usons::enabled);
    ini.WriteString(sons, QStringLiteral("Skin"), Usons::RepSkinSon);
    ecritBool(ini, sons, QStringLiteral("Ouverture"), Usons::Oouverture);
    ecritBool(ini, sons, QStringLiteral("Pli"), Usons::Opli);
    ecritBool(ini, sons, QStringLiteral("Carte"), Usons::Ocarte);
    ecritBool(ini, sons, QStringLiteral("Voix"), Usons::OVoix);
    ecritBool(ini, sons, QStringLiteral("Prime"), Usons::Oprime);
    ecritBool(ini, sons, QStringLiteral("Reussite"), Usons::Oreussite);
    ecritBool(ini, sons, QStringLiteral("Contrat"), Usons::Ocontrat);
    ecritBool(ini, sons, QStringLiteral("AutreBruitage"), Usons::OAutreBruitage);

    auto ecritPlace = [&ini](const QString &s, const TPlace &p) {
        ini.WriteInteger(s, QStringLiteral("PosX"), p.left);
        ini.WriteInteger(s, QStringLiteral("PosY"), p.top);
        ini.WriteInteger(s, QStringLiteral("Largeur"), p.width);
        ini.WriteInteger(s, QStringLiteral("Hauteur"), p.height);
    };
    const QString chat = QStringLiteral("Chat");
    ini.WriteInteger(chat, QStringLiteral("Mode"), Uinterface::ModeChat);
    ecritBool(ini, chat, QStringLiteral("OnTop"), Uoptions::ChatOnTop);
    ecritPlace(chat, Fenetres.chat);

    const QString live = QStringLiteral("LiveScore");
    if (Fenetres.liveScoreOuvert)
        ecritPlace(live, Fenetres.liveScore);
    ecritBool(ini, live, QStringLiteral("OnTop"), UliveScore::liveOptionStayOnTop);
    ecritBool(ini, live, QStringLiteral("CacheJointQuitte"), UliveScore::liveOptionCacheJointQuitte);

    ecritPlace(QStringLiteral("Internet"), Fenetres.internet);

    const QString fen = QStringLiteral("Fenetre");
    ini.WriteInteger(fen, QStringLiteral("Taille"), Uinterface::resolution2);
    ini.WriteInteger(fen, QStringLiteral("PosX"), Fenetres.mainLeft);
    ini.WriteInteger(fen, QStringLiteral("PosY"), Fenetres.mainTop);

    const QString ia = QStringLiteral("IA");
    ecritBool(ini, ia, QStringLiteral("FFT"), Uia::FFT);
    ecritBool(ini, ia, QStringLiteral("Montante"), Ufftia::Montante);
    ecritBool(ini, ia, QStringLiteral("Dll"), Uia::IAdll);
    ini.WriteString(ia, QStringLiteral("CheckIA64"), UIADLL::md5officiel);
    ini.WriteInteger(ia, QStringLiteral("idIA64"), UIADLL::idofficiel);
    ini.WriteString(ia, QStringLiteral("nomIA64"), UIADLL::nomFichierDLL);

    const QString oi = QStringLiteral("OptionsInternet");
    ecritBool(ini, oi, QStringLiteral("Averti"), Uoptions::averti);
    ecritBool(ini, oi, QStringLiteral("NePasEtreBeepe"), Uoptions::NePasEtreBeepe);
    ecritBool(ini, oi, QStringLiteral("NePasAfficherLesBeeps"), Uoptions::NePasAfficherLesBeeps);
    ecritBool(ini, oi, QStringLiteral("CacherMessagesGlobal"), Uoptions::CachMessGlobal);
    ecritBool(ini, oi, QStringLiteral("PasFermerFenetre"), Uoptions::PasFermerInternet);
    ecritBool(ini, oi, QStringLiteral("Helper"), Uoptions::HelperActivated);
    for (int i = 1; i <= 3; ++i)
        ecritBool(ini, oi, QStringLiteral("AfficherTable%1Joueurs").arg(i + 2), Uoptions::FiltrageJoueur[i]);
    ini.WriteInteger(oi, QStringLiteral("FiltrageHC"), Uoptions::FiltrageHC);
    ini.WriteInteger(oi, QStringLiteral("FiltrageJouerie"), Uoptions::FiltrageJouerie);
    ecritBool(ini, oi, QStringLiteral("FiltragePlaceLibre"), Uoptions::FiltragePlaceLibre);
    ini.WriteInteger(oi, QStringLiteral("CouleurChat"), Uoptions::MaCouleurIRC);
    ini.WriteInteger(oi, QStringLiteral("TaillePoliceChat"), Uoptions::TaillePoliceChatIRC);
    ini.WriteInteger(oi, QStringLiteral("TaillePoliceListe"), Uoptions::TaillePoliceListeTables);
    ini.WriteString(oi, QStringLiteral("MesAmis"), EcritListe(MesAmis));
    ini.WriteString(oi, QStringLiteral("MesIgnore"), EcritListe(MesIgnore));

    const QString tab = QStringLiteral("Tables");
    const Ureseau::table &t = Ureseau::MaTable;
    ecritBool(ini, tab, QStringLiteral("MiseresAutorisees"), t.MiseresAutorisees);
    ecritBool(ini, tab, QStringLiteral("PetitesAutorisees"), t.PetitesAutorisees);
    ecritBool(ini, tab, QStringLiteral("IApeutPrendre"), t.IApeutPrendre);
    ecritBool(ini, tab, QStringLiteral("SpectateurChat"), t.SpectChat);
    ecritBool(ini, tab, QStringLiteral("MessageriesAutorisees"), t.accepteMessageries);
    ecritBool(ini, tab, QStringLiteral("HorsClassement"), t.HorsClassement);
    ecritBool(ini, tab, QStringLiteral("tableFFT"), t.tableFFT);
    ini.WriteInteger(tab, QStringLiteral("ModeEntree"), t.ModeEntree);

    const QString px = QStringLiteral("Proxy");
    ecritBool(ini, px, QStringLiteral("Enabled"), Ureseau::proxy.enabled);
    ini.WriteString(px, QStringLiteral("Adresse"), Ureseau::proxy.Ad);
    ini.WriteString(px, QStringLiteral("Port"), Ureseau::proxy.Port);
    ini.WriteString(px, QStringLiteral("User"), Ureseau::proxy.User);
    ini.WriteString(px, QStringLiteral("Password"), QString());
    Ucoffre::Ecrit(Ucoffre::CleProxy, Ureseau::proxy.Password);
    const QString sk = QStringLiteral("Socks");
    ecritBool(ini, sk, QStringLiteral("Enabled"), Ureseau::socks.enabled);
    ini.WriteString(sk, QStringLiteral("Adresse"), Ureseau::socks.Ad);
    ini.WriteString(sk, QStringLiteral("Port"), Ureseau::socks.Port);
    ini.WriteString(sk, QStringLiteral("User"), Ureseau::socks.User);
    ini.WriteString(sk, QStringLiteral("Password"), QString());
    Ucoffre::Ecrit(Ucoffre::CleSocks, Ureseau::socks.Password);
    ini.WriteString(sk, QStringLiteral("Level"), Ureseau::socks.Level);

    Uregistre::Ecrit(Uregistre::CleVelmorin, {{QStringLiteral("path"), Umain::pgpath},
                                              {QStringLiteral("couleur"), QString::number(Fenetres.couleur)}});

    const QString ip = QStringLiteral("InformationsPersonnelles");
    ecritBool(ini, ip, QStringLiteral("AutoriserLaPublication"), moi.publier);
    ecritBool(ini, ip, QStringLiteral("InscriptionListe"), moi.liste);
    ini.WriteString(ip, QStringLiteral("Nom"), moi.nom);
    ini.WriteString(ip, QStringLiteral("Prénom"), moi.prenom);
    ini.WriteString(ip, QStringLiteral("Mail"), moi.mail);
    ini.WriteString(ip, QStringLiteral("Ville"), moi.ville);
    ini.WriteInteger(ip, QStringLiteral("Département"), moi.dep);
    ini.WriteString(ip, QStringLiteral("Pays"), moi.pays);
    ini.WriteString(ip, QStringLiteral("ICQ"), moi.icq);
    ini.WriteString(ip, QStringLiteral("LicenceFFT"), moi.licence);
    ini.WriteString(ip, QStringLiteral("Sexe"), QString(QLatin1Char(moi.sexe == 'M' || moi.sexe == 'F' ? moi.sexe : 'N')));
    ini.WriteInteger(ip, QStringLiteral("jour"), moi.jour);
    ini.WriteInteger(ip, QStringLiteral("mois"), moi.mois);
    ini.WriteInteger(ip, QStringLiteral("annee"), moi.annee);
    ini.WriteString(ip, QStringLiteral("SiteWeb"), moi.site);
    ini.WriteString(ip, QStringLiteral("Profession"), moi.profession);
    ini.WriteString(ip, QStringLiteral("Commentaire"), moi.commentaire);

    ini.WriteString(QStringLiteral("Skins"), QStringLiteral("Chemin"), TheSkin);
    ecritBool(ini, QStringLiteral("Skins"), QStringLiteral("Actif"), UseSkin);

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
