// The main window: its creation, first showing and closing, the card pictures and the widgets
// of the table. The table's drawing and the start menu's switching live with Uinterface.
#include "app/Umain.h"
#include "app/UmainDiffere.h"
#include "app/UmainPreferences.h"
#include "lobby/Upreferencessurweb.h"
#include "app/UfinpartieWeb.h"
#include "app/UmainMaintenance.h"
#include "app/UmainPhotos.h"
#include "app/UmainMenus.h"

#include "base/TIniFile.h"
#include "app/UextensionsPref.h"
#include "app/UfinpartieFenetre.h"
#include "game/Uoptions.h"
#include "base/Uplacement.h"
#include "app/Uregistre.h"
#include "app/Uressources.h"
#include "app/UaideAuJeu.h"
#include "app/Usons.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsReponses.h"
#include "game/UextensionsStades.h"
#include "game/UextensionsTheme.h"
#include "app/Uinterface.h"
#include "lobby/Uconnexion.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/Uinscription.h"
#include "net/Ulistespectateurs.h"
#include "net/UliveScore.h"
#include "net/Ulocal.h"
#include "net/Uchat.h"
#include "net/UreseauReception.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauRegistre.h"
#include "game/Uia.h"
#include "players/UIADLL.h"
#include "players/UiaDispatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdlib>
#include <deque>

namespace Umain {

QPointer<Tmain> main;
QString Version;
QString WinPath;
QString CHM_HELPFILE;
QImage dosB;
Arr<QImage, 1, 78> cartes2;
QImage tmpB;
Arr<QLabel *, 1, 8> TAbLabels;
Arr<TImage *, 1, 8> TAbImages;
Arr<QString, 1, 8> Smessages;
Arr<Tens, 1, 5> ens;
QStringList lestetesacharger;
bool ManqueDesFichiers = false;
bool PremiereFois = false;
bool MAJauto = false;
bool QuitterAnyway = false;
int AttenteAvantFermeture = 0;
std::unique_ptr<QRecursiveMutex> CS1, CS2, CS3, CSa, CSb;

std::function<bool()> RequetesWebEnCours;
std::function<void()> FermeTousLesSockets;

// Windows created at start-up, in their creation order; their units fill the steps.
std::function<void()> CreeTiaDebug;
std::vector<EtapeCreation> CreationsGardees = {
    {"Tfinpartie", Ufinpartie::CreeFenetre}, {"TVoirLesJeux", nullptr}, {"Tlegende", nullptr},
    {"TdescTournoi", nullptr},
};

namespace {

const char *const EntreesMenu[9] = {nullptr, "Quitter", "Options", "Jouer à 5", "Jouer à 3", "Jouer à 4",
                                    "Jouer sur Internet", "Jouer en réseau local", "Mode Tournoi"};
const char *const IndicesMenu[9] = {nullptr, "Quitter Velmorin", "Options", "Jeu à 5 contre l'ordinateur",
                                    "Jeu à 3 contre l'ordinateur", "Jeu à 4 contre l'ordinateur",
                                    "Jouer sur Internet", "Jouer en réseau local",
                                    "Accéder à l'espace compétition"};
const char *const IndicesImages[9] = {nullptr, "Quitter", "Options", "Jeu à 5", "Jeu à 3", "Jeu à 4",
                                      "Jeu sur Internet", "Jeu en réseau local", "Espace compétition"};
// Pictures the start menu shows when no theme restyles it, and where.
const char *const ImagesMenu[9] = {nullptr, "quitter", "options", "menu5", "menu3", "menu4",
                                   "internet", "local", "tournois"};
// Object names of the start menu's entries (label and picture alike).
const char *const NomsEntrees[9] = {nullptr, "entreeQuitter", "entreeOptions", "entree5", "entree3", "entree4",
                                    "entreeInternet", "entreeLocal", "entreeTournois"};
const QPoint PlacesMenu[9] = {{}, {375, 360}, {275, 360}, {525, 80}, {125, 80}, {325, 80},
                              {125, 220}, {325, 220}, {525, 220}};

// Widgets of the table keep a numeric tag as the design gave it: 1 for those that stay where
// they are whatever the window size.
void setTag(QWidget *w, int tag) { w->setProperty("Tag", tag); }

QLabel *etiquette(QWidget *parent, const QString &texte, QPoint place, int tag = 0)
{
    auto *l = new QLabel(texte, parent);
    l->move(place);
    l->adjustSize();
    setTag(l, tag);
    return l;
}

QGroupBox *boite(QWidget *parent, const QString &titre, QObject *owner, int top, int hauteur)
{
    auto *g = new QGroupBox(titre, parent);
    g->setObjectName(titre);
    g->resize(140, hauteur);
    g->move(0, top);
    g->hide();
    g->setAutoFillBackground(true);
    (void)owner;
    return g;
}

// Whether a bitmap file holds every pixel row its header announces: a cut file would
// otherwise load as an image whose missing rows are black.
bool bitmapEntier(const QByteArray &o)
{
    const auto u16 = [&o](int i) { return quint32(quint8(o[i])) | quint32(quint8(o[i + 1])) << 8; };
    const auto u32 = [&](int i) { return u16(i) | u16(i + 2) << 16; };
    if (o.size() < 26 || !o.startsWith("BM"))
        return false;
    const qint64 debut = u32(10);
    const quint32 entete = u32(14);
    qint64 largeur = 0, hauteur = 0, bits = 0, compression = 0;
    if (entete == 12) {
        largeur = u16(18);
        hauteur = u16(20);
        bits = u16(24);
    } else if (entete >= 40 && o.size() >= 34) {
        largeur = qint32(u32(18));
        hauteur = std::abs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
    } else {
        return false;
    }
    if (largeur <= 0 || hauteur <= 0 || bits <= 0 || bits > 32)
        return false;
    // Run-length encoded rows have no fixed size; their decoder stops at the data's end.
    if (compression == 1 || compression == 2)
        return o.size() > debut;
    const qint64 ligne = (largeur * bits + 31) / 32 * 4;
    return o.size() >= debut + ligne * hauteur;
}

// A card picture loaded whole, or a null image when the file is missing, cut or undecodable.
// The same sheet is read to check a card size and again to draw it, at each start of the main
// window: a file whose size and time are unchanged since its last read is not decoded again.
QImage lisCarte(const QString &chemin)
{
    struct Lue {
        QString chemin;
        qint64 taille;
        QDateTime date;
        QImage image;
    };
    static std::deque<Lue> lues;
    const QFileInfo info(chemin);
    const qint64 taille = info.size();
    const QDateTime date = info.lastModified();
    for (const Lue &l : lues)
        if (l.chemin == chemin && l.taille == taille && l.date == date && date.isValid())
            return l.image;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 256 * 1024 * 1024)
        return {};
    const QByteArray octets = f.readAll();
    QImage img;
    if (f.error() != QFileDevice::NoError || !bitmapEntier(octets) || !img.loadFromData(octets, "BMP"))
        return {};
    // Written while it was read: its next read decodes it again.
    if (octets.size() != taille)
        return img;
    std::erase_if(lues, [&](const Lue &l) { return l.chemin == chemin; });
    // A size's back and faces, for the size checked and the one drawn.
    if (lues.size() >= 4)
        lues.pop_front();
    lues.push_back({chemin, taille, date, img});
    return img;
}

// The faces and back of one card size, read whole and checked.
bool lisImages(int lX, int lY, const QString &dos, const QString &faces)
{
    const QImage d = lisCarte(dos);
    if (d.width() < lX || d.height() < lY)
        return false;
    const QImage f = lisCarte(faces);
    return f.width() >= lX && f.height() >= 78 * lY;
}

// The file of a card picture: the theme's own when textures are in use and it holds one,
// else the shared data folder's.
QString fichierCarte(const QString &nom)
{
    if (Uextensions::UseSkin && !Uextensions::Chemin_Skin.isEmpty()) {
        const QString p = Uextensions::CheminPartage(Uextensions::Chemin_Skin + nom);
        if (!p.isEmpty() && QFileInfo(p).isFile())
            return p;
    }
    return pgdatapath + nom;
}

// Pure black marks the transparent corners of the card pictures.
QImage avecTransparence(const QImage &source, bool transparent)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    if (transparent)
        for (int y = 0; y < img.height(); ++y) {
            auto *ligne = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((ligne[x] & 0xFFFFFFu) == 0)
                    ligne[x] = 0;
        }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool tailleValide(int lX)
{
    const int lY = lX == 120 ? 224 : lX == 90 ? 168 : 140;
    const QString n = QString::number(lX);
    return lisImages(lX, lY, pgdatapath + QStringLiteral("dos") + n + QStringLiteral(".bmp"),
                     pgdatapath + QStringLiteral("cartes") + n + QStringLiteral(".bmp"));
}

void debug(const QString &t) { Uextensions::AddDebug(t); }

// The start menu's greeting, hidden while the login window is up, comes back when that window
// goes without the lobby (the login cancelled) and the start menu is still there.
class TRetourBienvenue : public QObject {
public:
    TRetourBienvenue(QWidget *fenetre, QLabel *bienvenue) : QObject(fenetre), m_bienvenue(bienvenue)
    {
        setObjectName(QStringLiteral("retourBienvenue"));
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && o == parent()) {
            if (m_bienvenue && !Uextensions::PartieEnCours && !Uinternet::LobbyVisible() && TAbLabels[1]
                && TAbLabels[1]->isVisible())
                m_bienvenue->show();
            deleteLater();
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QLabel> m_bienvenue;
};

} // namespace

// ---- Qt's own texts ------------------------------------------------------------------------------

bool ChargeTraductionsQt()
{
    static QTranslator *traducteur = nullptr;
    if (traducteur)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        debug(QStringLiteral("Traductions de Qt introuvables"));
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducteur = t;
    return true;
}

// ---- Required files -----------------------------------------------------------------------------

bool FichiersPresents(QString *raison)
{
    const QString places = pgdatapath + QStringLiteral("places.ini");
    if (!QFileInfo(places).isFile()) {
        if (raison)
            *raison = QStringLiteral("places.ini absent");
        return false;
    }
    // The layouts must be the nine the program expects, every value a whole number that places
    // the seat on the largest table.
    const TIniFile ini(places);
    const auto entier = [&ini](const QString &s, const QString &k) {
        const QString v = ini.ReadString(s, k, QString()).trimmed();
        const int n = Uextensions::valeur(v, -1);
        const bool vertical = k.startsWith(u'y');
        return n == Uextensions::valeur(v, 0) && n >= 0
               && n <= (vertical ? Uinterface::Mode[3].hauteur : Uinterface::Mode[3].largeur);
    };
    if (ini.etat() != TIniFile::Etat::Lu || ini.ReadString(QStringLiteral("Main"), QStringLiteral("NbPlaces"), QString()).trimmed() != QLatin1String("9")) {
        if (raison)
            *raison = QStringLiteral("places.ini : NbPlaces n'est pas 9");
        return false;
    }
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 5; ++j)
            for (const char *k : {"x", "y", "xl", "yl"}) {
                const QString s = QStringLiteral("Place") + QString::number(i);
                const QString c = QLatin1String(k) + QString::number(j);
                if (!entier(s, c)) {
                    if (raison)
                        *raison = QStringLiteral("places.ini : ") + s + QLatin1Char('/') + c;
                    return false;
                }
            }
    for (int lX : {75, 90, 120})
        if (tailleValide(lX))
            return true;
    if (raison)
        *raison = QStringLiteral("aucune taille de cartes complète");
    return false;
}

bool ChoisitTailleCartes(std::uint8_t resolution)
{
    static const std::uint8_t ordre[4][3] = {{}, {1, 2, 3}, {2, 1, 3}, {3, 2, 1}};
    const std::uint8_t r = resolution >= 1 && resolution <= 3 ? resolution : 1;
    for (std::uint8_t essai : ordre[r]) {
        TailleCartes(essai);
        if (tailleValide(lX))
            return true;
    }
    TailleCartes(r);
    return false;
}

// ---- Installation id ----------------------------------------------------------------------------

bool PasBonID(const QByteArray &id)
{
    if (id.size() != 8)
        return true;
    for (char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0 || (c >= 8 && c <= 13) || c == 32 || c == 34 || c == 35 || c == 39 || c == 160 || c == '&'
            || c == '\\' || c > 252)
            return true;
    }
    return false;
}

namespace {

// The id is kept in its hexadecimal form in the per-user data folder.
void prepareID()
{
    const QString fichier = appdatapath + QStringLiteral("installation.id");
    QByteArray id;
    QFile f(fichier);
    if (f.open(QIODevice::ReadOnly))
        id = QByteArray::fromHex(f.read(64).trimmed());
    bool nouveau = false;
    while (PasBonID(id)) {
        id.resize(8);
        for (char &c : id)
            c = static_cast<char>(QRandomGenerator::global()->bounded(33, 253));
        nouveau = true;
    }
    if (nouveau)
        Uextensions::SauveFichier(fichier, id.toHex().toUpper());
    Ureseau::FixeIdInstallation(id);
}

} // namespace

void CreeFenetresDemarrage()
{
    if (CreeTiaDebug)
        CreeTiaDebug();
    try {
        for (const EtapeCreation &e : CreationsGardees)
            if (e.cree)
                e.cree();
    } catch (...) {
        // A window that fails to build leaves the ones after it uncreated; start-up goes on.
    }
}

// ---- TImage -------------------------------------------------------------------------------------

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TImage::setTaille(int largeur, int hauteur)
{
    resize(largeur, hauteur);
    m_canvas = QImage(std::max(1, largeur), std::max(1, hauteur), QImage::Format_ARGB32_Premultiplied);
    efface();
}

void TImage::setImage(const QImage &image)
{
    m_canvas = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TImage::efface(const QRect &r)
{
    QColor fond(Qt::transparent);
    if (!transparent && main)
        fond = main->Color;
    QPainter p(&m_canvas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(r, fond);
    update(r);
}

void TImage::efface() { efface(m_canvas.rect()); }

void TImage::dessine(int x, int y, const QImage &image, const QRect &source)
{
    QPainter p(&m_canvas);
    const QRect src = source.isNull() ? image.rect() : source;
    p.drawImage(QPoint(x, y), image, src);
    update(QRect(QPoint(x, y), src.size()));
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_canvas.size() == size())
        p.drawImage(0, 0, m_canvas);
    else
        p.drawImage(rect(), m_canvas);
}

void TImage::mousePressEvent(QMouseEvent *e)
{
    emit appui(e->button(), e->position().toPoint());
    QWidget::mousePressEvent(e);
}

void TImage::mouseMoveEvent(QMouseEvent *e)
{
    emit deplace(e->buttons(), e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

void TImage::mouseReleaseEvent(QMouseEvent *e)
{
    emit clic(e->button(), e->position().toPoint());
    QWidget::mouseReleaseEvent(e);
}

// ---- TTapis -------------------------------------------------------------------------------------

TTapis::TTapis(Tmain *fenetre) : QWidget(fenetre), m_fenetre(fenetre) {}

void TTapis::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fenetre->Color);
    // Textures only with the option on and outside the safe drawing mode.
    if (!Uoptions::Textures || Uoptions::PbGraph)
        return;
    const bool menu = !Uextensions::PartieEnCours && !(m_fenetre->Ichien && m_fenetre->Ichien->isVisible());
    for (int i = 1; i <= Uextensions::NbSkins && i <= 10; ++i) {
        const Uextensions::Ttextureinfo &t = Uextensions::Skin_Textures_Infos[i];
        const QImage &img = bob[i];
        if (img.isNull() || (t.afficher == 1 && !menu) || (t.afficher == 2 && menu))
            continue;
        const int x1 = alignement(false, t.x1align, t.x1, 0, 0);
        const int y1 = alignement(true, t.y1align, t.y1, 0, 0);
        int x2 = alignement(false, t.x2align, t.x2, 0, 0);
        int y2 = alignement(true, t.y2align, t.y2, 0, 0);
        if (x2 == 0)
            x2 = width();
        if (y2 == 0)
            y2 = height();
        if (t.fill)
            p.drawTiledPixmap(QRect(x1, y1, x2 - x1, y2 - y1), QPixmap::fromImage(img));
        else
            p.drawImage(x1, y1, img);
    }
}

// ---- Tmain: creation ----------------------------------------------------------------------------

Tmain::Tmain(QWidget *parent) : QMainWindow(parent)
{
    main = this;
    // The table opens at its stored place; the other windows on it, above it.
    Uplacement::FixePrincipale(this);
    Uplacement::FixeRegle(this, Uplacement::Regle::Libre);
    Uplacement::Installe();
    Color = Uextensions::VersQColor(Uextensions::CouleurTableDefaut);
    Uextensions::AppliquePref1 = [this] {
        Color = Uextensions::VersQColor(Uextensions::Fenetres.couleur);
        move(Uextensions::Fenetres.mainLeft, Uextensions::Fenetres.mainTop);
    };
    Uextensions::Minuterie = [](int intervalle) {
        if (main && main->TimerAttente)
            main->TimerAttente->start(intervalle);
    };
    Uextensions::RecueillePref = [this] {
        Uextensions::Fenetres.mainLeft = x();
        Uextensions::Fenetres.mainTop = y();
        Uextensions::Fenetres.couleur = Uextensions::DeQColor(Color);
        Uextensions::Fenetres.liveScoreOuvert = UliveScore::liveScore;
        if (UliveScore::liveScore) {
            const QRect g = UliveScore::liveScore->geometry();
            Uextensions::Fenetres.liveScore = {g.x(), g.y(), g.width(), g.height()};
        }
        const QRect c = Uchat::Chat()->geometry();
        Uextensions::Fenetres.chat = {c.x(), c.y(), c.width(), c.height()};
    };
    // The score upload and the players' photos go through this window's clients.
    Ufinpartie::InstalleEnvoisWeb();
    Uextensions::ChargePhotos = MontrePhotos;
    // The engine binding's way back when a competition-space table loses its obligatory engine.
    UIADLL::RetourMenu = [] {
        if (FermeTousLesSockets)
            FermeTousLesSockets();
        Uextensions::QuitteDonne();
        Uinterface::lancemenu();
    };
    UIADLL::Banniere = [](const QString &texte) { Uinterface::StartMess(1, texte); };
    // Whatever wrote in the caption meanwhile (a deferred tournament), an installed engine
    // update puts the program's own back.
    UIADLL::MiseEnService = [this] { setWindowTitle(QStringLiteral("Velmorin version ") + Version); };

    // 1-3: version, folders, help.
    Version = Uextensions::ApplicationVersion();
    lestetesacharger.clear();
    FixeDossiers();
    CHM_HELPFILE = pgdatapath + QStringLiteral("aide/");
    // 4: a fresh debug log.
    Uextensions::VideDebug();
    // Saves cut short in an earlier run left their new files beside the files they replace.
    for (const QString &dossier :
         {appdatapath, Uextensions::DossierPhotos(), QFileInfo(Uregistre::FichierUtilisateur()).path()})
        Uextensions::SupprimeTemporaires(dossier);
    // 5: the files the table cannot do without.
    ManqueDesFichiers = false;
    QString raison;
    if (!FichiersPresents(&raison)) {
        debug(QStringLiteral("manque des fichiers dans ") + appdatapath + QStringLiteral(" & ") + pgdatapath);
        debug(raison);
        Uboites::Message(QStringLiteral("Il vous manque des fichiers !\n\rVérifiez que le jeu a bien été installé\n\r"
                                        "ou que la mise à jour est dans le meme répertoire que le jeu"),
                         QStringLiteral("Erreur"), Uboites::Genre::Erreur);
        // The program entry ends the program when it sees this flag.
        ManqueDesFichiers = true;
        return;
    }
    // 6-8: window size and preferences.
    debug(QStringLiteral("DOSSIERS ") + appdatapath + QLatin1Char(' ') + pgdatapath);
    debug(QStringLiteral("Velmorin ") + Version);
    debug(QStringLiteral("1"));
    const QSize ecran = TailleEcran();
    Uinterface::Resolution = Uinterface::ChoixResolution(ecran.width(), ecran.height());
    try {
        Uextensions::chargepref1();
        debug(QStringLiteral("->Velmorin ") + Version);
    } catch (...) {
    }
    debug(QStringLiteral("2"));
    // 9: the sound themes and the table of the first deal, then the opening sound.
    Usons::initListeSkinSon();
    Usons::construitSons(pgdatapath);
    Usons::joueson(10, 0);
    debug(QStringLiteral("2b"));
    // 10-13: card size, server settings, caption, card pictures.
    ChoisitTailleCartes(Uinterface::Resolution);
    Uextensions::ChargeJeuCFG();
    setWindowTitle(QStringLiteral("Velmorin version ") + Version);
    creeComposants();
    chargeCartes();
    // 15.
    Uextensions::encour = 1;
    Uextensions::encourp = 1;
    Uextensions::canInvite = true;
    debug(QStringLiteral("4"));
    // 16.
    RaccordeMaintenance(this);
    test_zqia();
}

Tmain::~Tmain()
{
    if (main == this)
        main = nullptr;
    Uextensions::AppliquePref1 = nullptr;
    Uextensions::RecueillePref = nullptr;
    Uextensions::Minuterie = nullptr;
    Uia::Planificateur = nullptr;
    UIADLL::RetourMenu = nullptr;
    UIADLL::Banniere = nullptr;
    UIADLL::MiseEnService = nullptr;
}

int Tmain::ClientWidth() const { return Uinterface::Mode[Uinterface::Resolution].largeur - 8; }
int Tmain::ClientHeight() const { return Uinterface::Mode[Uinterface::Resolution].hauteur - 46; }
QSize Tmain::TaillePropre() const { return {ClientWidth(), ClientHeight() + menuBar()->sizeHint().height()}; }

void Active(QObject *entree, bool actif)
{
    if (!entree)
        return;
    if (auto *a = qobject_cast<QAction *>(entree))
        a->setEnabled(actif);
    else if (auto *w = qobject_cast<QWidget *>(entree))
        w->setEnabled(actif);
}

void Tmain::creeMenus()
{
    QMenuBar *mb = menuBar();
    auto entree = [](QMenu *menu, const QString &texte, const char *nom, int touche = 0) {
        QAction *a = menu->addAction(texte);
        a->setObjectName(QLatin1String(nom));
        if (touche)
            a->setShortcut(QKeySequence(touche));
        return a;
    };
    auto sousMenu = [](QMenu *menu, const QString &texte, const char *nom) {
        QMenu *m = menu->addMenu(texte);
        m->menuAction()->setObjectName(QLatin1String(nom));
        return m;
    };

    Jeu = mb->addMenu(QStringLiteral("&Jeu"));
    QMenu *seul = sousMenu(Jeu, QStringLiteral("Jeu &Seul"), "JeuSeul1");
    JeuSeul1 = seul->menuAction();
    Jouer3 = entree(seul, QStringLiteral("3 joueurs"), "N3joueurs1", Qt::Key_F3);
    Jouer4 = entree(seul, QStringLiteral("4 joueurs"), "N4joueurs1", Qt::Key_F4);
    Jouer5 = entree(seul, QStringLiteral("5 joueurs"), "N5joueurs1", Qt::Key_F5);
    connect(Jouer3, &QAction::triggered, this, [this] { menuClic(4); });
    connect(Jouer4, &QAction::triggered, this, [this] { menuClic(5); });
    connect(Jouer5, &QAction::triggered, this, [this] { menuClic(3); });
    entree(seul, QStringLiteral("Tournoi..."), "TournoiSeul1");
    Tournois1 = entree(Jeu, QStringLiteral("Espace compétition"), "Tournois1", Qt::Key_F9);
    JeusurInternet1 = entree(Jeu, QStringLiteral("Jeu sur &Internet"), "JeusurInternet1", Qt::Key_F10);
    connect(JeusurInternet1, &QAction::triggered, this, [this] { menuClic(6); });
    JeuenRseaulocal1 = entree(Jeu, QStringLiteral("Jeu en &Réseau local"), "JeuenRseaulocal1", Qt::Key_F11);
    connect(JeuenRseaulocal1, &QAction::triggered, this, [this] { menuClic(7); });
    QMenu *differe = sousMenu(Jeu, QStringLiteral("&Tournois en Différé"), "Diffr1");
    Diffr1 = differe->menuAction();
    RaccordeMenuDiffere(differe);
    Jeu->addSeparator();
    Quitter1 = entree(Jeu, QStringLiteral("&Quitter"), "Quitter1");
    connect(Quitter1, &QAction::triggered, this, &Tmain::Quitter1Click);

    MPartie = mb->addMenu(QStringLiteral("&Partie"));
    MPartie->menuAction()->setObjectName(QStringLiteral("MPartie"));
    Nouvelle1 = entree(MPartie, QStringLiteral("Nouvelle"), "Nouvelle1", Qt::Key_F2);
    Arrter1 = entree(MPartie, QStringLiteral("Arrêter"), "Arrter1");
    Rejouer1 = entree(MPartie, QStringLiteral("Rejouer"), "Rejouer1");
    connect(Nouvelle1, &QAction::triggered, this, &Tmain::Nouvelle1Click);
    connect(Arrter1, &QAction::triggered, this, &Tmain::Arrter1Click);
    connect(Rejouer1, &QAction::triggered, this, &Tmain::Rejouer1Click);
    MPartie->addSeparator();
    Editeurededonnes1 = entree(MPartie, QStringLiteral("Editeur de donnes"), "Editeurededonnes1");
    connect(Editeurededonnes1, &QAction::triggered, this, [] { Uressources::EditeurShowModal(); });
    QMenu *entrainement = sousMenu(MPartie, QStringLiteral("Entrainement"), "Entrainement1");
    Entrainement1 = entrainement->menuAction();
    for (const char *t : {"Jeu de Passe", "Jeu de Petite", "Jeu de Garde", "Jeu de Garde Sans", "Jeu de Garde Contre",
                          "Petit à sauver", "Petit à chasser"})
        entrainement->addAction(QString::fromUtf8(t));
    MPartie->addSeparator();
    Sauvegarder1 = entree(MPartie, QStringLiteral("Sauvegarder"), "Sauvegarder1");
    Charger2 = entree(MPartie, QStringLiteral("Charger"), "Charger2");
    connect(Sauvegarder1, &QAction::triggered, this, &Tmain::Sauvegarder1Click);
    connect(Charger2, &QAction::triggered, this, &Tmain::Charger2Click);

    MOptions = mb->addMenu(QStringLiteral("&Options"));
    OptionsMenu = entree(MOptions, QStringLiteral("&Généralités..."), "Options1");
    connect(OptionsMenu, &QAction::triggered, this, [this] { menuClic(2); });
    QAction *infos = entree(MOptions, QStringLiteral("&Modifier ses informations"), "Modifierinfos1");
    connect(infos, &QAction::triggered, this, [] { Uinscription::Montre(); });
    MConseil = entree(MOptions, QStringLiteral("&Conseil"), "MConseil", Qt::Key_F6);
    MaideAuJeu = entree(MOptions, QStringLiteral("&Aide au jeu"), "MaideAuJeu", Qt::Key_F7);
    MaideAuJeu->setCheckable(true);
    connect(MaideAuJeu, &QAction::triggered, this, [] { UaideAuJeu::MaideAuJeuClick(); });
    connect(entree(MOptions, QStringLiteral("&Scores"), "Scores1", Qt::Key_F8), &QAction::triggered, this,
            [] { Uressources::ScoresShowModal(); });
    Listedesspectateurs1 = entree(MOptions, QStringLiteral("&Liste des spectateurs"), "Listedesspectateurs1");
    connect(Listedesspectateurs1, &QAction::triggered, this, [] { Ulistespectateurs::Listedesspectateurs1Click(); });
    QMenu *sons = sousMenu(MOptions, QStringLiteral("S&ons"), "Sons1");
    SonsActiver = entree(sons, QStringLiteral("&Activer"), "Activer1");
    SonsDesactiver = entree(sons, QStringLiteral("&Désactiver"), "Dsactiver1");
    QAction *volume = entree(sons, QStringLiteral("&Régler le volume"), "Reglerlevolume1");
    QAction *details = entree(sons, QStringLiteral("Dé&tails"), "Dtails1");
    connect(SonsActiver, &QAction::triggered, this, [] { Usons::activer(); });
    connect(SonsDesactiver, &QAction::triggered, this, [] { Usons::desactiver(); });
    connect(volume, &QAction::triggered, this, [] { Usons::reglerVolume(); });
    connect(details, &QAction::triggered, this, [] { Uressources::OptionsShow(2); });
    // The stereo test.
    auto *testSon = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(testSon, &QShortcut::activated, this, [] { Usons::testson(); });

    MDiscussions = mb->addMenu(QStringLiteral("&Discussions"));
    Discussions1 = MDiscussions->menuAction();
    Discussions1->setObjectName(QStringLiteral("Discussions1"));
    Aucune1 = entree(MDiscussions, QStringLiteral("Aucune"), "Aucune1");
    Spare1 = entree(MDiscussions, QStringLiteral("Fenêtre séparée"), "Spare1");
    Surletapis1 = entree(MDiscussions, QStringLiteral("Sur le tapis de jeu"), "Surletapis1");
    Lesdeux1 = entree(MDiscussions, QStringLiteral("Les deux"), "Lesdeux1");
    int mode = 0;
    for (QAction *a : {Aucune1, Spare1, Surletapis1, Lesdeux1}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [mode] { Uinterface::ChgChat(std::uint8_t(mode), true); });
        ++mode;
    }

    MWeb = mb->addMenu(QStringLiteral("&Web"));
    MWeb->menuAction()->setObjectName(QStringLiteral("MWeb"));
    for (const char *t : {"Page d'accueil", "Classement", "Statistiques", "Forums", "Forum Général",
                          "Forum 'Petites annonces'", "Gestion d'équipe", "Gestion des défis", "Défis libres",
                          "Ma triplette", "Résultats du différé individuel", "Résultats du différé par équipe",
                          "Résultats du différé triplette", "L'école Velmorin", "Site Web de la FFT",
                          "Voir ses infos"})
        MWeb->addAction(QString::fromUtf8(t));
    MAide = mb->addMenu(QStringLiteral("&Aide"));
    MAide->menuAction()->setObjectName(QStringLiteral("MAide"));
    Mapropos = MAide;
    MAide->addAction(QStringLiteral("Sommaire"))->setShortcut(QKeySequence(Qt::Key_F1));
    QMenu *tarot = MAide->addMenu(QStringLiteral("Le tarot"));
    for (const char *t : {"Les principes", "L'écart, le jeu de la carte", "Le score", "La signalisation"})
        tarot->addAction(QString::fromUtf8(t));
    MAide->addAction(QStringLiteral("Licence"));
    MAide->addSeparator();
    MAide->addAction(QStringLiteral("Questions fréquentes (web)"));
    MAide->addAction(QStringLiteral("Dépannage guidé (web)"));
    MAide->addSeparator();
    MAide->addAction(QStringLiteral("A &propos de Velmorin"));
}

void Tmain::creeComposants()
{
    creeMenus();
    const int cw = ClientWidth();
    const int ch = ClientHeight();

    auto *centre = new QWidget(this);
    auto *vbox = new QVBoxLayout(centre);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    tapis = new TTapis(this);
    tapis->setParent(centre);
    tapis->setFixedSize(cw, ch - hauteurBarre);
    vbox->addWidget(tapis);
    auto *bas = new QWidget(centre);
    bas->setFixedSize(cw, hauteurBarre);
    for (int i = 0; i < 2; ++i) {
        barre[i] = new QLabel(bas);
        barre[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        barre[i]->setFixedHeight(hauteurBarre);
    }
    barre[0]->setGeometry(0, 0, cw / 2, hauteurBarre);
    barre[1]->setGeometry(cw / 2, 0, cw - cw / 2, hauteurBarre);
    barre[0]->installEventFilter(this);
    // The failure it shows may come from the lobby, which is then the active window: the bar's
    // hover shows it whole all the same (Qt shows tips in the active window only).
    setAttribute(Qt::WA_AlwaysShowToolTips);

    vbox->addWidget(bas);
    setCentralWidget(centre);

    QWidget *t = tapis;
    mess = new QLabel(QStringLiteral("Bienvenue sur Velmorin !"), t);
    mess->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mess->setGeometry(0, 4, cw, 24);
    mess->setStyleSheet(QStringLiteral("color: white;"));
    mess->setProperty("aligneEnHaut", true);
    setTag(mess, 0);

    // Start menu entries, as designed for the smallest window.
    for (int i = 1; i <= 8; ++i) {
        auto *img = new TImage(t);
        img->setTaille(96, 96);
        img->move(PlacesMenu[i]);
        img->setToolTip(QString::fromUtf8(IndicesImages[i]));
        img->setCursor(Qt::PointingHandCursor);
        const QImage design(pgdatapath + QStringLiteral("skins/theme2020/") + QLatin1String(ImagesMenu[i]) + QStringLiteral(".bmp"));
        if (!design.isNull())
            img->setImage(avecTransparence(design.scaled(96, 96), true));
        img->hide();
        setTag(img, 0);
        TAbImages[i] = img;
        img->setObjectName(QLatin1String(NomsEntrees[i]));
        auto *lab = etiquette(t, QString::fromUtf8(EntreesMenu[i]), PlacesMenu[i] + QPoint(0, 100));
        lab->setObjectName(QLatin1String(NomsEntrees[i]));
        lab->setStyleSheet(QStringLiteral("color: white;"));
        lab->setCursor(Qt::PointingHandCursor);
        lab->hide();
        TAbLabels[i] = lab;
        Smessages[i] = QString::fromUtf8(IndicesMenu[i]);
        connect(img, &TImage::clic, this, [this, i](Qt::MouseButton b, QPoint) {
            if (b == Qt::LeftButton)
                menuClic(i);
        });
        lab->installEventFilter(this);
        lab->setProperty("entreeMenu", i);
        img->setProperty("entreeMenu", i);
        img->setMouseTracking(true);
        img->installEventFilter(this);
    }

    // The boxes of the game's questions stand in the right column; their buttons come with the
    // game input.
    contrat = boite(t, QStringLiteral("Contrat"), this, 40, 190);
    appel = boite(t, QStringLiteral("Appel"), this, 40, 150);
    Gchien = boite(t, QStringLiteral("Chien"), this, 40, 90);
    misere = boite(t, QStringLiteral("Misères"), this, 240, 90);
    poignee = boite(t, QStringLiteral("Poignée"), this, 240, 110);
    Gpoignee = boite(t, QStringLiteral("Votre poignée"), this, 360, 80);
    Gspectateur = boite(t, QStringLiteral("Spectateur"), this, 450, 60);

    CoulAppelee = etiquette(t, QString(), QPoint(300, 10));
    CoulAppelee->hide();
    LabelTempsRestant = etiquette(t, QString(), QPoint(300, 2));
    LabelTempsRestant->hide();
    DeclarePoignee = etiquette(t, QString(), QPoint(0, 0), 1);
    DeclarePoignee->hide();
    messdiffere = etiquette(t, QString(), QPoint(8, 30), 1);
    messdiffere->hide();
    votretexte = etiquette(t, QStringLiteral("Votre texte : "), QPoint(0, 0));
    votretexte->hide();
    const char *notice[3] = {"Une opération Internet est en cours", "Le programme se fermera dès qu'elle sera finie",
                             "Merci de patienter quelques secondes !"};
    for (int i = 0; i < 3; ++i) {
        Lattente[i] = etiquette(t, QString::fromUtf8(notice[i]), QPoint(16, 12 + 22 * i), 1);
        Lattente[i]->hide();
    }
    Bquitter = new QPushButton(QStringLiteral("Quitter sans attendre"), t);
    Bquitter->move(16, 84);
    Bquitter->hide();
    connect(Bquitter, &QPushButton::clicked, this, &Tmain::BquitterClick);
    PliPrec = new QPushButton(QStringLiteral("&Revoir le pli précédent"), t);
    PliPrec->resize(150, 25);
    PliPrec->hide();
    revoirChien = new QPushButton(QStringLiteral("Revoir le chien"), t);
    revoirChien->resize(110, 25);
    revoirChien->hide();
    AutoPlay = new QPushButton(QStringLiteral("AutoPlay"), t);
    AutoPlay->setCheckable(true);
    AutoPlay->hide();
    IAled = new QLabel(t);
    IAled->setObjectName(QStringLiteral("IAled"));
    IAled->setFixedSize(10, 10);
    IAled->hide();

    jeu = new TImage(t);
    jeu->setObjectName(QStringLiteral("jeu"));
    Ichien = new TImage(t);
    Ichien->setObjectName(QStringLiteral("Ichien"));
    jeu->hide();
    Ichien->hide();

    AttenteFermeture = new QTimer(this);
    AttenteFermeture->setInterval(1000);
    connect(AttenteFermeture, &QTimer::timeout, this, &Tmain::AttenteFermetureTimer);
    Tempo = new QTimer(this);
    Tempo->setSingleShot(true);
    TempoRestant = new QTimer(this);
    TempoRestant->setInterval(1000);
    connect(TempoRestant, &QTimer::timeout, this, [] {
        if (Uinterface::TempoRestantSec > 0)
            --Uinterface::TempoRestantSec;
        Uinterface::afficherTempsRestant();
    });
    TimerAttente = new QTimer(this);
    TimerAttente->setSingleShot(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Tmain::Timer1Timer);
    creeBoutonsJeu();
    creeComposantsTable();
    raccordeMenus();
}

bool Tmain::eventFilter(QObject *o, QEvent *e)
{
    // A failure's text runs past its half of the bar on a small screen: the whole of it on hover.
    if (o == barre[0] && e->type() == QEvent::ToolTip) {
        const QLabel *l = barre[0];
        if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), l->text(), barre[0]);
        else
            QToolTip::hideText();
        return true;
    }
    if (o == tapis && e->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(e);
        // Releases the hand or another picture ignored come up here too: they were handled there.
        const QWidget *dessous = tapis->childAt(m->position().toPoint());
        if ((m->button() == Qt::LeftButton || m->button() == Qt::MiddleButton)
            && (!dessous || dessous->property("nomPlace").toBool()))
            FormClick(jeu->mapFrom(tapis, m->position().toPoint()));
    }
    const QVariant entree = o->property("entreeMenu");
    if (entree.isValid()) {
        const int i = entree.toInt();
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave)
            SurvolMenu(i, e->type() == QEvent::Enter);
        else if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(o)
                 && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            menuClic(i);
    }
    return QMainWindow::eventFilter(o, e);
}

void Tmain::menuClic(int entree)
{
    if (entree < 1 || entree > 8 || !TAbLabels[entree]->isEnabled())
        return;
    switch (entree) {
    case 1:
        close();
        break;
    case 2:
        Uressources::OptionsShow(1);
        break;
    case 3:
    case 4:
    case 5:
        Uinterface::JeuSeul(entree == 3 ? 5 : entree == 4 ? 3 : 4);
        break;
    case 6:
        mess->hide();
        Uextensions::espaceCompetition = false;
        Uinternet::connexionInternet(false);
        if (QWidget *c = Uconnexion::Connexion();
            c->isVisible() && !c->findChild<QObject *>(QStringLiteral("retourBienvenue")))
            new TRetourBienvenue(c, mess);
        break;
    case 7:
        // Local-network play: the address this program announces, then the window.
        mess->hide();
        Uextensions::espaceCompetition = false;
        Ureseau::MonIP = Ureseau::LocalIP();
        Ulocal::Montre();
        break;
    case 8:
        Tournois1Click();
        break;
    default:
        debug(QStringLiteral("Entree du menu non disponible : ") + QString::number(entree));
        break;
    }
}

void Tmain::chargeCartes()
{
    const bool transparent = !Uoptions::PbGraph;
    const QString n = QString::number(lX);
    const QImage dos = lisCarte(fichierCarte(QStringLiteral("dos") + n + QStringLiteral(".bmp")));
    QImage feuille = lisCarte(fichierCarte(QStringLiteral("cartes") + n + QStringLiteral(".bmp")));
    // A theme's picture that is cut or of the wrong size is passed over for the shared one.
    const QImage dosPartage = dos.width() >= lX && dos.height() >= lY ? dos : lisCarte(pgdatapath + QStringLiteral("dos") + n + QStringLiteral(".bmp"));
    if (feuille.width() < lX || feuille.height() < 78 * lY)
        feuille = lisCarte(pgdatapath + QStringLiteral("cartes") + n + QStringLiteral(".bmp"));
    dosB = avecTransparence(dosPartage.copy(0, 0, lX, lY), transparent);
    // The sheet made transparent is kept with the sheet it came from, for the next start.
    static QImage derniereFeuille, derniereToutes;
    static bool dernierTransparent = false;
    if (feuille.isNull() || feuille.cacheKey() != derniereFeuille.cacheKey() || transparent != dernierTransparent) {
        derniereToutes = avecTransparence(feuille, transparent);
        derniereFeuille = feuille;
        dernierTransparent = transparent;
    }
    const QImage toutes = derniereToutes;
    for (int c = 1; c <= 78; ++c)
        cartes2[c] = toutes.copy(0, (c - 1) * lY, lX, lY);
    tmpB = cartes2[1];
    if (!Uoptions::DosDeCartes) {
        dosB = QImage(lX, lY, QImage::Format_ARGB32_Premultiplied);
        dosB.fill(Color);
    }
    for (TImage *img : {jeu, Ichien})
        img->transparent = transparent;
}

// ---- Tmain: first showing -------------------------------------------------------------------------

void Tmain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_montree) {
        m_montree = true;
        FormShow();
    }
}

void Tmain::FormShow()
{
    debug(QStringLiteral("4+"));
    if (ManqueDesFichiers)
        return;
    Ureseau::IP_param = ArgumentIP(QCoreApplication::arguments());

    Ureseau::table &t = Ureseau::MaTable;
    t.Tcontrat = 5;
    t.Tecart = 10;
    t.Tappel = 2;
    t.Tcarte = 2;
    t.Tfin = 5;
    PremiereFois = false;
    // The hidden log box: a fresh log of the received table lines when set.
    Ureseau::Logres = Logres->isChecked();
    if (Ureseau::Logres)
        QFile(appdatapath + QStringLiteral("logres.txt")).resize(0);
    debug(QStringLiteral("5"));
    Uinternet::LastID = 122;

    try {
        Uextensions::chargepref2();
    } catch (...) {
    }
    debug(QStringLiteral("6a"));
    PremiereFois = Uextensions::MonPseudo.isEmpty();
    WinPath = QDir::rootPath();
    debug(QStringLiteral("6b"));

    const auto &m = Uinterface::Mode[Uinterface::Resolution];
    tapis->setFixedSize(m.largeur - 8, m.hauteur - 46 - hauteurBarre);
    barre[0]->parentWidget()->setFixedWidth(m.largeur - 8);
    // The window is no smaller than its table's own size, and larger as the player makes it (by
    // its edges or maximised): the table then stands in the middle (suitAgrandissement). The
    // table laid out for a larger window would raise the window's least size through the layout,
    // and a restore or a smaller drag would keep to it: the window's sizes are its own.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(TaillePropre());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mess->setGeometry(0, mess->y(), ClientWidth(), mess->height());
    skin_me();
    debug(QStringLiteral("6c"));
    Uinterface::PlaceComposants();

    QuitterAnyway = false;
    AttenteAvantFermeture = 0;
    Uextensions::DoitDistribuer = true;
    Uextensions::RandSeed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    debug(QStringLiteral("6d"));
    prepareID();
    debug(QStringLiteral("6"));

    Ureseau::DejaAuthentifie = false;
    Uinterface::IsWaiting = false;
    CS1 = std::make_unique<QRecursiveMutex>();
    CS2 = std::make_unique<QRecursiveMutex>();
    CS3 = std::make_unique<QRecursiveMutex>();
    CSa = std::make_unique<QRecursiveMutex>();
    CSb = std::make_unique<QRecursiveMutex>();
    debug(QStringLiteral("7"));

    Uinterface::ChargePlaces();
    Uinterface::creeTens(ens);
    RecuperationIni = recuperation_ini; // the restore typed as a hidden code
    Uinterface::lancemenu();
    debug(QStringLiteral("8"));

    if (PremiereFois) {
        if (Uressources::Options.cree) {
            setEnabled(false);
            Uressources::OptionsShow(0);
        } else {
            // Without the Options dialog (a start-up that did not install it): its first-run
            // notice, and the name its closing gives to a player who left it empty.
            Uboites::Message(QStringLiteral("Lors du premier lancement du jeu, il est conseillé de configurer les options "
                                            "selon ses préférences.\n\rEt n'oubliez pas de spécifier votre pseudo !"),
                             QStringLiteral("Bienvenue sur Velmorin !"), Uboites::Genre::Information);
            PremiereFois = false;
            if (Uextensions::MonPseudo.isEmpty())
                Uextensions::MonPseudo = QStringLiteral("MonPseudo");
        }
    }
    barre[0]->setFixedWidth(ClientWidth() / 2);
    barre[1]->setGeometry(ClientWidth() / 2, 0, ClientWidth() - ClientWidth() / 2, hauteurBarre);
    Bisous->setVisible(Uoptions::BizzzEnabled);

    Ureseau::RootPwd.clear();
    Ureseau::IRCchannel = QStringLiteral("#Velmorin");
    // The channel key is a setting (default as shipped), not a constant of the program.
    Ureseau::IRCkey = TIniFile(Uextensions::FichierPref())
                          .ReadString(QStringLiteral("Chat"), QStringLiteral("CleCanal"), QStringLiteral("quilbraxen"));
    Uextensions::CensureGlobal = false;
    Uextensions::CensureTable = false;
    Ureseau::Cryptage = true;
    Ureseau::DetectionReseauLocal = true;
    Uextensions::ChargeRemplacement();
    Uinternet::NbIgnore = 0;
    debug(QStringLiteral("9"));
    Timer1->start();

    const QString donne = DonneEnArgument(QCoreApplication::arguments());
    if (!donne.isEmpty())
        Uextensions::chargepartie(donne);
    AutoPlay->hide();
    Usons::MAJMenu();
    // The engine library is tested last: its file and its three operations checked, nothing of
    // it kept loaded; the online service is calibrated when the library cannot serve.
    UIADLL::chargerDLL(false);
    MajIAled();
}

void Tmain::MajIAled()
{
    // Drawn again only when the light changes: the status timer asks ten times a second.
    if (!IAled || IAled->property("etat").toInt() == int(UIADLL::IAled) + 1)
        return;
    IAled->setProperty("etat", int(UIADLL::IAled) + 1);
    QColor couleur;
    switch (UIADLL::IAled) {
    case UIADLL::Led::Cachee:
        IAled->hide();
        return;
    case UIADLL::Led::Olive:
        couleur = QColor(128, 128, 0);
        break;
    case UIADLL::Led::Verte:
        couleur = QColor(0, 128, 0);
        break;
    case UIADLL::Led::Rouge:
        couleur = QColor(255, 0, 0);
        break;
    }
    IAled->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 5px;").arg(couleur.name()));
    IAled->move(tapis->width() - IAled->width() - 4, 4);
    IAled->raise();
    IAled->show();
}

// ---- Tmain: closing -------------------------------------------------------------------------------

namespace {

// The other windows of the program (table chat, your table, lobby, …) go with the main window.
// Hidden rather than closed: closing runs their own leaving, and the your-table window's would
// reopen the lobby. The lobby's hiding ends its chat connection.
void cacheLesAutresFenetres(const QWidget *principale)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != principale && w->isVisible())
            w->hide();
}

} // namespace

bool peutquitter()
{
    if (QuitterAnyway)
        return true;
    bool ok = true;
    if ((Ureseau::JeuInternet || Udiffere::isdiffere || Ureseau::IsTournoi) && Uextensions::PartieEnCours
        && !Ureseau::IsSpectateur)
        ok = Uboites::OuiNon(QStringLiteral("Une partie est en cours !\nÊtes-vous sûr de vouloir quitter ?"),
                             QStringLiteral("Confirmation"), main);
    if (ok) {
        if (FermeTousLesSockets)
            FermeTousLesSockets();
        Ureseau::DestructionTable();
    }
    return ok;
}

bool Tmain::FormCloseQuery()
{
    if (QuitterAnyway || ManqueDesFichiers)
        return true;
    if (!peutquitter())
        return false;
    cacheLesAutresFenetres(this);
    if (!RequetesWebEnCours || !RequetesWebEnCours())
        return true;
    // A web request still runs: the window becomes a small notice until it ends.
    menuBar()->hide();
    for (QAction *a : {Jeu->menuAction(), MAide->menuAction(), MWeb->menuAction(), MOptions->menuAction(),
                       MPartie->menuAction(), Discussions1, Listedesspectateurs1})
        a->setEnabled(false);
    AutoPlay->hide();
    Uinterface::cacheMenu();
    Uextensions::FermeLaTable();
    setFixedSize(363 - 8, 185 - 46);
    tapis->setFixedSize(363 - 8, 185 - 46 - hauteurBarre);
    for (QLabel *l : Lattente)
        l->show();
    Bquitter->show();
    AttenteFermeture->start();
    return false;
}

void Tmain::closeEvent(QCloseEvent *e)
{
    if (m_fermee) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    m_fermee = true;
    FormClose();
    e->accept();
}

void Tmain::FormClose()
{
    cacheLesAutresFenetres(this);
    if (Udiffere::isdiffere)
        Udiffere::diffbreak();
    lestetesacharger.clear();
    // The cached photos go with the program (their files are "*.ava").
    Uextensions::DeleteTempDIR(Uextensions::DossierPhotos() + QStringLiteral("*.ava"));
    // A program that could not start leaves the preferences file alone; after a restore from the
    // server the restarted program owns it.
    if (ManqueDesFichiers)
        return;
    if (!Redemarrage)
        Upreferencessurweb::TarotIniSave();
    try {
        if (!Redemarrage)
            Uextensions::sauvepref();
    } catch (...) {
    }
    Uinterface::detruitTens(ens);
    try {
        if (FermeTousLesSockets)
            FermeTousLesSockets();
    } catch (...) {
    }
    for (int i = 1; i <= 10; ++i)
        bob[i] = QImage();
    Timer1->stop();
    TimerAttente->stop();
    AttenteFermeture->stop();
    Tempo->stop();
    TempoRestant->stop();
    CS1.reset();
    CS2.reset();
    CS3.reset();
    CSa.reset();
    CSb.reset();
    Uressources::LibereTout();
    Usons::releaseSons();
    // The program ends with its main window, whatever else may show up before the loop ends.
    QCoreApplication::quit();
}

void Tmain::Quitter1Click() { close(); }

void Tmain::BquitterClick()
{
    QuitterAnyway = true;
    close();
}

void Tmain::AttenteFermetureTimer()
{
    AttenteAvantFermeture += AttenteFermeture->interval() / 100;
    if (!(RequetesWebEnCours && RequetesWebEnCours()) || AttenteAvantFermeture >= 300) {
        QuitterAnyway = true;
        AttenteFermeture->stop();
        close();
    }
}

void Tmain::Timer1Timer()
{
    // The banner of panel 1 turns one character to the left.
    const QString t = barre[1]->text();
    if (t.size() > 1)
        barre[1]->setText(t.mid(1) + t.left(1));
    // The engine light follows the online service, also while a question waits for it.
    MajIAled();
}

void reset()
{
    delete main.data();
    main = nullptr;
    dosB = QImage();
    tmpB = QImage();
    cartes2 = {};
    TAbLabels = {};
    TAbImages = {};
    Smessages = {};
    ens = {};
    lestetesacharger.clear();
    resetPhotos();
    ManqueDesFichiers = PremiereFois = QuitterAnyway = false;
    AttenteAvantFermeture = 0;
    CS1.reset();
    CS2.reset();
    CS3.reset();
    CSa.reset();
    CSb.reset();
    bob = {};
    moncompteur = 0;
    Skin_Icones_Infos = {};
    RequetesWebEnCours = nullptr;
    FermeTousLesSockets = nullptr;
    resetMenus();
}

} // namespace Umain
