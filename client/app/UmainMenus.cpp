// The main window's menus: the web pages, the help, the training deals, the advice, the hidden
// typed codes, the competition-space entry, the deferred tournament's entries and the look at
// a partly hidden card.
#include "app/UmainMenus.h"

#include "app/Uapropos.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainAide.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "base/Uaide.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "base/Uweb.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "net/Ureseau.h"
#include "players/UIADLL.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace Umain {

std::function<void(const QUrl &)> Navigateur;
std::function<void(bool)> ConnexionInternet;
std::function<void()> RecuperationIni;
std::function<void()> TestZqia;
std::function<void()> ReactiveDiffere;
std::function<void()> ChargeDiffere;

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

// A service that another part provides; until then the command only says so in the debug log.
void appelle(const std::function<void()> &service, const char *nom)
{
    if (service)
        service();
    else
        debug(QStringLiteral("Commande non disponible : ") + QLatin1String(nom));
}

// The web site's base address of the federation.
const QString SiteFFT = QStringLiteral("https://www.fftarot.fr/");

// Pages of the web site, by the caption of their entry: the path, then what follows the
// script extension.
struct TPage {
    const char *entree;
    const char *chemin;
    const char *suite;
};
constexpr TPage Pages[] = {
    {"Classement", "site/classement", ""},
    {"Statistiques", "site/stats1", ""},
    {"Forums", "site/forum", ""},
    {"Forum Général", "site/os/compet/forums", ""},
    {"Forum 'Petites annonces'", "site/os/compet/forums_annonces", ""},
    {"Gestion d'équipe", "site/os/compet/equipe", ""},
    {"Gestion des défis", "site/os/compet/setmatch", ""},
    {"Défis libres", "site/os/compet/defi_libre", ""},
    {"Ma triplette", "site/os/compet/triplette", ""},
    {"Résultats du différé individuel", "site/os/compet/showdiffere", "?de=indiv"},
    {"Résultats du différé par équipe", "site/os/compet/showdiffere", "?de=quad"},
    {"Résultats du différé triplette", "site/os/compet/showdiffere", "?de=tripl"},
    {"Questions fréquentes (web)", "site/os/velmorin/faq", ""},
    {"Dépannage guidé (web)", "site/os/velmorin/faq_questionnaire", ""},
    {"L'école Velmorin", "/site/os/cartes/fft/coursFFT", ""},
};

// The typed codes; the reset letter is the one they all begin with.
constexpr const char *Codes[] = {"VELMORIN", "VRUDO", "VMEKSO", "VPALGU", "VNORE"};
constexpr QChar LettreRaz = u'V';
QString codesecret;

// The key preview of the main window: every character typed in it or in one of its controls.
class TFiltreCodes : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType() || !main)
            return false;
        auto *w = static_cast<QWidget *>(o);
        // A key that a control ignores goes on to its parents with the same event: count it once.
        if (e == m_dernier && m_vu && w != m_vu && w->isAncestorOf(m_vu)) {
            m_vu = w;
            return false;
        }
        m_dernier = e;
        m_vu = w;
        if (w->window() != main)
            return false;
        const QString t = static_cast<QKeyEvent *>(e)->text();
        if (t.size() == 1 && t.at(0).isPrint())
            ToucheCode(t.at(0));
        return false;
    }
private:
    const QEvent *m_dernier = nullptr;
    QPointer<QWidget> m_vu;
};

QPointer<TFiltreCodes> filtreCodes;

} // namespace

// ---- Web pages -----------------------------------------------------------------------------------

void OuvreAdresse(const QString &adresse)
{
    debug(QStringLiteral("WebBrowser ") + adresse);
    const QUrl u(adresse.trimmed(), QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    if (!u.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || u.host().isEmpty())
        return;
    if (Navigateur)
        Navigateur(u);
    else
        QDesktopServices::openUrl(u);
}

QString AdressePage(const QString &entree)
{
    if (entree == QLatin1String("Page d'accueil"))
        return Ureseau::https;
    if (entree == QLatin1String("Site Web de la FFT"))
        return SiteFFT;
    for (const TPage &p : Pages)
        if (entree == QString::fromUtf8(p.entree))
            return Uextensions::DeAnsi(Uweb::PageSite(p.chemin)) + QString::fromUtf8(p.suite);
    return QString();
}

QString AdresseMesInfos()
{
    // The name is always percent-encoded, so that it cannot add a parameter to the address.
    QByteArray nom = Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo));
    if (Ureseau::IsUTF8)
        nom = Uextensions::DeAnsi(nom).toUtf8();
    return Uextensions::DeAnsi(Uweb::PageSite("site/infos") + "?pseudo=" + Uweb::Encode(nom) + "&ALT=1");
}

QString AdresseResultatsDiffere()
{
    const QString id = Uextensions::DeAnsi(Udiffere::sqlid);
    Uweb::Requete r(Uweb::PageSite(id.size() < 5 ? "differes/differe_liste" : "differes/differe_fiche"));
    r.ajoute("pseudo", Uextensions::MonPseudo);
    if (id.size() >= 5)
        r.ajoute("SQLid", id.left(5));
    return Uextensions::DeAnsi(r.url());
}

// ---- Training deals ------------------------------------------------------------------------------

bool ConditionEntrainement(int genre)
{
    const std::uint8_t s = Uia::mapos;
    if (s < 1 || s > Uia::nombre || genre < 0 || genre > EntrainementPetitAChasser)
        return false;
    // The classic player reckons from the suit counts: they must be this deal's.
    Uia::initcoul();
    const Tjou &j = Uia::jou[s];
    const int atouts = j.coul[4];
    const int simple = TaillePoignee(TGenrePoignee::Simple, Uia::nombre);
    switch (genre) {
    case EntrainementPetitASauver:
        return j.jeu.has(Petit) && atouts <= simple * 3 / 4 && Uia::prend(s, 0) == 0;
    case EntrainementPetitAChasser: {
        if (j.jeu.has(Petit) || atouts <= simple)
            return false;
        Uextensions::DecrypteChienDeb();
        const bool auChien = Uia::chiendeb.has(Petit);
        Uextensions::crypteChienDeb();
        return !auChien;
    }
    default:
        return Uia::prend(s, 0) == genre;
    }
}

bool DonneEntrainement(int genre)
{
    using namespace Uextensions;
    if (Ureseau::JeuInternet)
        return false;
    if (Uia::nombre < 3 || Uia::nombre > 5)
        Uia::nombre = 4;
    if (Uia::mapos < 1 || Uia::mapos > Uia::nombre)
        Uia::mapos = 1;
    debug(QStringLiteral("Entrainement ") + QString::number(genre));
    bool trouvee = false;
    for (int essai = 0; essai < EssaisEntrainement && !trouvee; ++essai) {
        DoitDistribuer = true;
        distribue();
        trouvee = ConditionEntrainement(genre);
    }
    if (!trouvee) {
        Uboites::Message(QStringLiteral("Aucune donne de ce genre n'a été trouvée, réessayez."),
                         QStringLiteral("Entrainement"), Uboites::Genre::Information, main);
        return false;
    }
    // The deal is stored whole: the other hands and the dog are kept scrambled after dealing.
    DecrypteJeux();
    DecrypteChienDeb();
    SetDonneEnCours();
    if (PartieEnCours || !main) {
        lancePartie(DonneEnCours);
    } else {
        // From the start menu the table comes up as for a game against the computer.
        encourp = DonneEnCours.encourp;
        DoitDistribuer = false;
        Uinterface::JeuSeul(DonneEnCours.nombre);
    }
    return true;
}

// ---- Advice --------------------------------------------------------------------------------------

QString Conseil(std::uint8_t *carte)
{
    using namespace Uextensions;
    namespace A = Attente;
    const std::uint8_t etat = AttenteDe;
    if (etat == A::AucuneDonne || etat == A::PauseContrat || etat == A::PauseCarte || etat == A::RienAttendu)
        return QStringLiteral("etre patient");
    if (etat == A::ChienMontre || etat == A::ClicContrat || etat == A::PoigneeMontree || etat == A::ClicCarte
        || A::SousLePliPrecedent(etat))
        return QStringLiteral("cliquer quelque part");
    const std::uint8_t s = Uia::mapos;
    if (s < 1 || s > 5)
        return QString();
    if (etat == A::CartePersonne) {
        const Tcarte c = Uia::IAJoueCarte();
        if (!c)
            return QString();
        if (carte)
            *carte = c;
        return QStringLiteral("jouer cette carte");
    }
    if (etat == A::AppelPersonne) {
        const std::uint8_t couleur = Uia::faitappel(s, Cmax);
        return QStringLiteral("faire votre appel à ") + (couleur < 5 ? Scouleur[couleur] : QString());
    }
    if (etat == A::ContratPersonne) {
        const std::uint8_t k = Uia::prend(s, Cmax);
        if (k == 0)
            return QStringLiteral("passer");
        return QStringLiteral("prendre une ") + (k < 5 ? Scontrat[k] : QString());
    }
    return QString();
}

void Tmain::MConseilClick()
{
    std::uint8_t carte = 0;
    const QString conseil = Conseil(&carte);
    const int n = std::min<int>(Uextensions::NbCartesEnMain(), 30);
    const auto avant = Uinterface::baissee;
    const bool montre = carte && Uextensions::AttenteDe == Uextensions::Attente::CartePersonne;
    if (montre) {
        // The advised card stands out: every other card is drawn lowered.
        for (int k = 1; k <= n; ++k)
            Uinterface::baissee[k] = Uia::jou[Uia::mapos].cartes[k] != carte;
        Uinterface::reaffjeu(Uinterface::decaX, Uinterface::decaY, Uinterface::espa);
    }
    Uboites::Message(conseil.isEmpty() ? QStringLiteral("Désolé, je ne peux vous aider")
                                       : QStringLiteral("Je vous conseille de ") + conseil,
                     QStringLiteral("Le conseil de Dr IA"), Uboites::Genre::Information, this);
    if (montre) {
        Uinterface::baissee = avant;
        Uinterface::reaffjeu(Uinterface::decaX, Uinterface::decaY, Uinterface::espa);
    }
}

// ---- Hidden codes --------------------------------------------------------------------------------

QString CodeSecret() { return codesecret; }

void ToucheCode(QChar c)
{
    if (c >= u'a' && c <= u'z')
        c = c.toUpper();
    if (c == LettreRaz)
        codesecret = QString(c);
    else
        codesecret += c;
    if (codesecret == QLatin1String(Codes[0])) {
        Uboites::Message(QStringLiteral("Bonjour"), QStringLiteral("Velmorin"), Uboites::Genre::Information, main);
    } else if (codesecret == QLatin1String(Codes[1])) {
        appelle(RecuperationIni, "recuperation_ini");
    } else if (codesecret == QLatin1String(Codes[2])) {
        appelle(TestZqia, "test_zqia");
    } else if (codesecret == QLatin1String(Codes[3])) {
        appelle(ReactiveDiffere, "reactive");
    } else if (codesecret == QLatin1String(Codes[4])) {
        UIADLL::IAOnlineRequested = !UIADLL::IAOnlineRequested;
        UIADLL::IAled = UIADLL::IAled == UIADLL::Led::Cachee ? UIADLL::Led::Olive : UIADLL::Led::Cachee;
        debug(QStringLiteral("IAOnlineRequested=") + (UIADLL::IAOnlineRequested ? QStringLiteral("1") : QStringLiteral("0")));
    }
}

// ---- Competition space and deferred tournaments --------------------------------------------------

void Tmain::Tournois1Click()
{
    // The competition space needs the engine: the library, or the online service.
    if (UIADLL::chargerDLL(false)) {
        if (ConnexionInternet)
            ConnexionInternet(true);
        else
            debug(QStringLiteral("Commande non disponible : connexionInternet"));
        return;
    }
    Uboites::Message(QStringLiteral("Pas de réponse IAonline et DLL introuvable, connexion à l'espace compétition impossible.")
                         + QStringLiteral("\n\r\n\rEssayez de lancer Velmorin en mode administrateur."),
                     QStringLiteral("Espace compétition"), Uboites::Genre::Information, this);
}

void Tmain::DiffereClick()
{
    Usons::joueson(12, 0);
    debug(QStringLiteral("Velmorin ") + Version + QStringLiteral("différé"));
    Uia::FFT = true;
    Udiffere::DiffereBuff.clear();
    Udiffere::LenDiffereBuff = 0;
    appelle(ChargeDiffere, "differe_ftp");
}

// ---- The look at a partly hidden card ------------------------------------------------------------

void Tmain::jeuMouseDown(Qt::MouseButton bouton, QPoint position)
{
    // A table that forbids messengers checks them at every press too.
    if (Uinternet::quittePartieSiMessagerie())
        return;
    if (bouton != Qt::RightButton || !jeu)
        return;
    const int k = CarteSous(position, false);
    if (!k || Uia::mapos < 1 || Uia::mapos > 5)
        return;
    const Tcarte c = Uia::jou[Uia::mapos].cartes[k];
    if (!EstCarte(c))
        return;
    // The whole face at the card's own place, raised or lowered as it is.
    jeu->dessine(Uinterface::decaX + (k - 1) * Uinterface::espa, Uinterface::baissee[k] ? Uinterface::decaY : 0,
                 cartes2[c]);
}

void Tmain::jeuMouseMove(Qt::MouseButtons boutons, QPoint position)
{
    if (!(boutons & Qt::RightButton))
        return;
    Uinterface::reaffjeu(Uinterface::decaX, Uinterface::decaY, Uinterface::espa);
    jeuMouseDown(Qt::RightButton, position);
}

// ---- Start-menu hover -----------------------------------------------------------------------------

std::uint8_t WasOn = 0;

void SurvolMenu(int entree, bool dessus)
{
    if (entree < 1 || entree > 8)
        return;
    WasOn |= 0x80;
    for (int i = 1; i <= 8; ++i)
        if (TAbLabels[i])
            TAbLabels[i]->setStyleSheet(dessus && i == entree ? QStringLiteral("color: yellow;")
                                                              : QStringLiteral("color: white;"));
    if (dessus) {
        if ((WasOn & 0x7F) != entree)
            Uinterface::StartMess(0, Smessages[entree]);
        WasOn = std::uint8_t(entree);
    } else if (TAbLabels[1] && TAbLabels[1]->isVisible()) {
        WasOn = 0;
        Uinterface::StopMess(0);
    }
}

// ---- Maximise and restore ------------------------------------------------------------------------

int incX = 0, incY = 0;
bool HasBeenMaximized = false;

void Tmain::WMSYSCOMMAND(int commande, QSize bureau)
{
    if (bureau.isEmpty())
        bureau = TailleEcran();
    if (commande == 0xF030 || commande == 0xF032) {
        // Centres the table in the desktop: everything moves by half the space gained.
        incX = (bureau.width() - ClientWidth() + 1) / 2;
        incY = (bureau.height() - ClientHeight() + 1) / 2;
        reaffiche(bureau.width(), bureau.height());
        HasBeenMaximized = true;
    } else if (commande == 0xF120 || commande == 0xF122) {
        // Back to the window's own size (desktop less twice the shift would lose a pixel when
        // the space gained was odd).
        incX = -incX;
        incY = -incY;
        reaffiche(ClientWidth(), ClientHeight());
        HasBeenMaximized = true;
    } else {
        return;
    }
    if (Uia::nombre == 4 && Ufinpartie::finpartie
        && Ufinpartie::finpartie->windowTitle() == QLatin1String("Revoir les plis"))
        Ufinpartie::finpartie->RVoirClick();
}

void Tmain::reaffiche(int largeur, int hauteur)
{
    for (int i = 1; i <= 2 * Uinterface::NbPlacesMax; ++i)
        for (int s = 1; s <= 5; ++s) {
            Uinterface::Tplace &p = Uinterface::places[i][s];
            p.x += incX;
            p.xl += incX;
            p.y += incY;
            p.yl += incY;
        }
    tapis->setFixedSize(largeur, hauteur - hauteurBarre);
    if (QWidget *bas = barre[0]->parentWidget())
        bas->setFixedWidth(largeur);
    barre[0]->setFixedWidth(largeur / 2);
    barre[1]->setGeometry(largeur / 2, 0, largeur - largeur / 2, hauteurBarre);
    const QPoint decalage(incX, incY);
    for (QObject *o : tapis->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w == jeu)
            continue;
        const bool etiquette = qobject_cast<QLabel *>(w) && w->objectName() != QLatin1String("dfg");
        const bool image = qobject_cast<TImage *>(w);
        const int tag = w->property("Tag").toInt();
        if ((etiquette || image) && w->property("TagTheme").toBool() && tag >= 1 && tag <= 20) {
            // Placed by the theme: its alignment for the new size.
            const Ticoneinfo &e = Skin_Icones_Infos[tag];
            w->move(alignement(false, e.xalign, e.xpos, largeur, hauteur),
                    alignement(!image, e.yalign, e.ypos, largeur, hauteur));
        } else if (etiquette || image || qobject_cast<QGroupBox *>(w) || qobject_cast<QLineEdit *>(w)
                   || w == PliPrec || w == revoirChien) {
            w->move(w->pos() + decalage);
        }
    }
    // The card area spans the table.
    const int l = jeu->width() == ClientWidth() ? largeur : ClientWidth();
    const QImage avant = jeu->canvas();
    jeu->setTaille(l, jeu->height());
    jeu->move(0, jeu->y() + incY);
    QCoreApplication::processEvents();
    if (Uextensions::PartieEnCours) {
        const std::uint8_t a = Uextensions::AttenteDe;
        Uinterface::AfficheMain(a == Uextensions::Attente::EcartPersonne || a == Uextensions::Attente::ChoixPoignee);
    } else {
        jeu->dessine(0, 0, avant);
    }
    tapis->update();
}

namespace {

// The room the table was laid out for in the maximised window; empty while it is not.
QSize TailleAgrandie;

} // namespace

// The table follows the window's size: laid out for the window's own size, it stands in the middle
// of a larger window, maximised or made larger by its edges. The window system may tell the new
// state before the new size (or the size in several steps): the table is laid out for whatever
// room the window has at each of them, from its own size each time. Run from the event loop,
// never inside the state or size change that asked for it.
void Tmain::suitAgrandissement()
{
    const QSize salle(width(), height() - menuBar()->height());
    const QSize propre(ClientWidth(), ClientHeight());
    const bool agrandie = salle.width() >= propre.width() && salle.height() >= propre.height() && salle != propre;
    if (agrandie && salle == TailleAgrandie)
        return;
    if (!TailleAgrandie.isEmpty()) {
        TailleAgrandie = QSize();
        WMSYSCOMMAND(0xF120);
    }
    if (agrandie) {
        TailleAgrandie = salle;
        WMSYSCOMMAND(0xF030, salle);
    }
}

void Tmain::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && m_montree)
        QTimer::singleShot(0, this, &Tmain::suitAgrandissement);
}

void Tmain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_montree)
        QTimer::singleShot(0, this, &Tmain::suitAgrandissement);
}

// ---- Wiring --------------------------------------------------------------------------------------

void Tmain::raccordeMenus()
{
    connect(MConseil, &QAction::triggered, this, &Tmain::MConseilClick);
    connect(Tournois1, &QAction::triggered, this, &Tmain::Tournois1Click);

    const QList<QAction *> tout = findChildren<QAction *>();
    for (QAction *a : tout) {
        const QString t = a->text();
        if (t == QLatin1String("Tournoi...")) {
            connect(a, &QAction::triggered, this, &Tmain::Tournois1Click);
        } else if (t == QLatin1String("Commencer") || t == QLatin1String("Continuer")) {
            connect(a, &QAction::triggered, this, &Tmain::DiffereClick);
        } else if (t == QStringLiteral("Les résultats")) {
            connect(a, &QAction::triggered, this, [] { OuvreAdresse(AdresseResultatsDiffere()); });
        } else if (t == QLatin1String("Voir ses infos")) {
            connect(a, &QAction::triggered, this, [] { OuvreAdresse(AdresseMesInfos()); });
        } else if (!AdressePage(t).isEmpty() || t == QLatin1String("Page d'accueil")) {
            connect(a, &QAction::triggered, this, [t] { OuvreAdresse(AdressePage(t)); });
        }
    }

    // Training deals, in the order of the menu.
    int genre = 0;
    for (QAction *a : Entrainement1->menu()->actions())
        if (!a->isSeparator()) {
            connect(a, &QAction::triggered, this, [g = genre] { DonneEntrainement(g); });
            ++genre;
        }

    // Help: the contents, the topics and the about box.
    struct TSujet {
        const char *entree;
        int contexte;
    };
    static constexpr TSujet Sujets[] = {{"Sommaire", Uaide::Sommaire}, {"Les principes", 1027},
                                        {"L'écart, le jeu de la carte", 1018}, {"Le score", 1019},
                                        {"La signalisation", 1031}, {"Licence", 1022}};
    for (QAction *a : MAide->findChildren<QAction *>()) {
        for (const TSujet &s : Sujets)
            if (a->text() == QString::fromUtf8(s.entree))
                connect(a, &QAction::triggered, this, [c = s.contexte] { AfficheAide(c); });
        if (a->text() == QLatin1String("A &propos de Velmorin"))
            connect(a, &QAction::triggered, this, [] { Uressources::AproposShowModal(); });
    }

    // A slam asked for is confirmed first.
    for (QCheckBox *c : {Cchelem, Cchelem2})
        connect(c, &QCheckBox::clicked, this, [c] { Uextensions::ConfirmeChelem(c); });

    connect(jeu, &TImage::appui, this, &Tmain::jeuMouseDown);
    connect(jeu, &TImage::deplace, this, &Tmain::jeuMouseMove);

    InstalleAide();
    Uapropos::Installe();
    if (!filtreCodes && qApp) {
        filtreCodes = new TFiltreCodes(qApp);
        qApp->installEventFilter(filtreCodes);
    }
}

void resetMenus()
{
    WasOn = 0;
    incX = incY = 0;
    HasBeenMaximized = false;
    TailleAgrandie = QSize();
    codesecret.clear();
    Navigateur = nullptr;
    ConnexionInternet = nullptr;
    RecuperationIni = nullptr;
    TestZqia = nullptr;
    ReactiveDiffere = nullptr;
    ChargeDiffere = nullptr;
    resetAide();
}

} // namespace Umain
