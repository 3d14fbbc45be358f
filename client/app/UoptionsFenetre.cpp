/*
 * Builds the tabbed options dialog and moves values between its controls and the program's shared
 * settings. The constructor creates the pages and connects the signals; each fresh showing then
 * loads the controls through FormShow, and BokClick writes them back, saves the preferences and
 * closes. Some handlers do not wait for OK: suit order, address choice, slider speed and system
 * proxy go to the shared variables as they change. Both buttons end in done, which enables the
 * main window again. InstalleOptions registers the factory that creates the dialog and the hooks
 * for restart, browser, proxy and engine test.
 */
#include "app/UoptionsFenetre.h"

#include "app/UextensionsPref.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsReponses.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "lobby/Udiffere.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauSession.h"
#include "net/Uvotretable.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Uoptions {

// Indexed by the same 2 to 5 as NomsBots, so loading and saving can loop over both. The edits
// belong to the dialog; the constructor fills the array and resetFenetre empties it.
Arr<QLineEdit *, 2, 5> EditNomsBots;
// File name of the skin on each line of skinliste, under the same index as the row. Entry 0 is the
// default skin's line and stays empty, and the upper bound of 49 limits the list to 50 lines.
Arr<QString, 0, 49> ListeSkins;
// Value of Textures when the dialog was last shown; BokClick compares it with the new one to
// decide whether the main window needs a repaint.
bool OldTextures = false;
// A QPointer turns null by itself when the dialog is destroyed, so it never dangles.
QPointer<Toptions> options;
// This hook and the three after it are filled by installeSeams. Each may be empty, so the code
// here tests it before the call.
std::function<void()> Redemarre;
std::function<QString()> ProxySysteme;
std::function<bool()> TesteMoteur;
std::function<void(const QString &)> Navigateur;

namespace {

void debug(const QString &s) { Uextensions::AddDebug(s); }

// Characters a player's name may not hold (they split the protocol's fields).
bool pasBon(QChar c)
{
    const ushort u = c.unicode();
    return u <= 255 && (u == '&' || u == '+' || u == '?' || u == 254 || u == 255);
}

QRadioButton *radio(const QString &texte, QWidget *parent) { return new QRadioButton(texte, parent); }

// The href is only a placeholder: a click emits linkActivated, and the connected slot chooses the
// address. The text is escaped so that a character such as an ampersand shows as itself.
QLabel *lien(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">") + texte.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

// A delay edit with its up-down arrows; the arrows follow the edit while it holds a number.
void relieDelai(QLineEdit *e, QSpinBox *ud)
{
    ud->setRange(0, 255);
    ud->setFixedWidth(20);
    ud->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ud->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    e->setFixedWidth(40);
    // The comparison leaves the edit and its cursor alone when the text already matches. Typing 12
    // sets the arrows to 12, whose signal finds the same text and does nothing; pressing up then
    // gives 13, which is written to the edit.
    QObject::connect(ud, &QSpinBox::valueChanged, e, [e](int v) {
        if (e->text() != QString::number(v))
            e->setText(QString::number(v));
    });
    // Text that is empty, not a number or outside 0 to 255 leaves the arrows at their last value,
    // so the field can be cleared while typing. Loading the edit in FormShow passes here too and
    // so sets the arrows.
    QObject::connect(e, &QLineEdit::textChanged, ud, [ud](const QString &t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v >= 0 && v <= 255)
            ud->setValue(v);
    });
}

// The text read as a decimal integer, else the fallback; stored in a byte.
std::uint8_t valeurDelai(const QLineEdit *e, std::uint8_t repli)
{
    // Reads the edit rather than the arrows, which keep their earlier value when the text is not a
    // number. Surrounding spaces are dropped: 12 between two spaces gives 12, while "abc" or an
    // empty field gives repli.
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::uint8_t(v) : repli;
}

QString couper30(const QString &s) { return s.left(30); }

// Folders as the files write them, with either separator.
bool memeDossier(QString a, QString b)
{
    // The parameters are copies, so the caller's strings keep their separators: sons\a and sons/a
    // compare equal. Case and a trailing separator still count as differences.
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    b.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return a == b;
}


void ouvre(const QString &adresse)
{
    if (Navigateur)
        Navigateur(adresse);
}

void echange(QListWidget *l, int a, int b)
{
    const QString ta = l->item(a)->text();
    l->item(a)->setText(l->item(b)->text());
    l->item(b)->setText(ta);
}

} // namespace

// When set, this list replaces the lookup of the network interfaces, even if it is empty.
// resetFenetre clears it.
std::optional<QStringList> AdressesImposees;

QStringList AllLocalIP()
{
    if (AdressesImposees)
        return *AdressesImposees;
    // Only IPv4 addresses other than loopback are kept, in the order Qt returns them; that order
    // gives DetectIP its meaning.
    QStringList r;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            r << a.toString();
    return r;
}

QString LocalIP()
{
    // An address given in IP_param wins over both detection and the user's choice.
    if (!Ureseau::IP_param.isEmpty())
        return Ureseau::IP_param;
    const QStringList ips = AllLocalIP();
    if (ips.isEmpty())
        return QStringLiteral("127.0.0.1");
    // DetectIP counts from 1, with 0 for automatic. With three addresses, 2 takes ips[1], while 0
    // or 5 takes ips[0]; so a choice made when the machine had more addresses still gives a valid
    // index.
    const int i = DetectIP >= 1 && DetectIP <= ips.size() ? DetectIP - 1 : 0;
    return ips[i];
}

// ---- Building the pages ---------------------------------------------------------------------

// The general page: the pseudonym, scores, the contracts allowed, the computer players and their
// names.
void Toptions::pageGeneralites()
{
    TabGeneral = new QWidget;
    auto *g = new QGridLayout(TabGeneral);
    g->addWidget(new QLabel(QStringLiteral("Votre pseudo :")), 0, 0);
    pseudo = new QLineEdit;
    pseudo->setMaxLength(25);
    pseudo->setToolTip(QStringLiteral("Saisissez ici le pseudonyme sous lequel vous apparaissez sur le jeu internet"));
    pseudo->installEventFilter(this);
    g->addWidget(pseudo, 0, 1);
    sauvelesscores = new QCheckBox(QStringLiteral("Enregistrer les scores"));
    g->addWidget(sauvelesscores, 1, 0);
    RAZ = new QPushButton(QStringLiteral("Effacer les scores Offline"));
    g->addWidget(RAZ, 1, 1);
    petites = new QCheckBox(QStringLiteral("Autoriser les petites"));
    miseres = new QCheckBox(QStringLiteral("Autoriser les misères"));
    g->addWidget(petites, 2, 0);
    g->addWidget(miseres, 2, 1);
    auto *ia = new QGroupBox(QStringLiteral("IA à 3 et 4"));
    auto *gi = new QGridLayout(ia);
    IAclass = radio(QStringLiteral("Classique"), ia);
    IAclass->setToolTip(QStringLiteral("Intelligence artificielle classique \"jeu sympathique entre amis\""));
    IAfft = radio(QStringLiteral("Avec signalisation FFT"), ia);
    IAfft->setToolTip(QStringLiteral("Intelligence artificielle Velmorin respectant la signalisation FFT"));
    montante = new QCheckBox(QStringLiteral("Tenue montante"), ia);
    montante->setToolTip(QStringLiteral("Cochez cette option pour activer la signalisation \"tenue montante\""));
    IAexterne = radio(QStringLiteral("Jouerie FFT alternative"), ia);
    IAexterne->setToolTip(QStringLiteral("Disponible pour le jeu à 4 en libre sur internet ou contre l'ordinateur"));
    gi->addWidget(IAclass, 0, 0);
    gi->addWidget(IAfft, 1, 0);
    gi->addWidget(montante, 1, 1);
    gi->addWidget(IAexterne, 2, 0);
    g->addWidget(ia, 3, 0, 1, 2);
    auto *noms = new QGroupBox(QStringLiteral("Noms des joueurs"));
    auto *gn = new QGridLayout(noms);
    // Addresses of the member pointers, so the loop can create each edit and store it in its
    // member. Places go row by row: i = 2 lands in row 1, column 0.
    QLineEdit **edits[] = {&NomsBots2, &NomsBots3, &NomsBots4, &NomsBots5};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = new QLineEdit(noms);
        gn->addWidget(*edits[i], i / 2, i % 2);
    }
    g->addWidget(noms, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    pages->addTab(TabGeneral, QStringLiteral("Généralités"));
}

// The interface page: waits between moves, the order of the hand, the cards' layout and a few
// notices.
void Toptions::pageInterface()
{
    TabSheet2 = new QWidget;
    auto *g = new QGridLayout(TabSheet2);
    // Builds one waiting group and stores its four controls in the members passed by reference.
    // Each call makes its own box, and since radios exclude only their siblings, the three
    // click-or-delay choices stay independent.
    const auto attente = [&](const QString &titre, QRadioButton *&clic, QRadioButton *&delai, QLineEdit *&e,
                             QSpinBox *&ud) {
        auto *b = new QGroupBox(titre);
        auto *h = new QHBoxLayout(b);
        clic = radio(QStringLiteral("Click"), b);
        delai = radio(QStringLiteral("Délai (1/10 de sec) : "), b);
        e = new QLineEdit(b);
        ud = new QSpinBox(b);
        relieDelai(e, ud);
        h->addWidget(clic);
        h->addWidget(delai);
        h->addWidget(e);
        h->addWidget(ud);
        h->setSpacing(2);
        h->addStretch();
        return b;
    };
    g->addWidget(attente(QStringLiteral("Attente entre les contrats"), ContratClick, ContratDelai, Edelaicontrats, UpDown4), 0, 0);
    g->addWidget(attente(QStringLiteral("Attente entre les cartes jouées"), CartClick, CartDelai, Edelaicartes, UpDown2), 1, 0);
    g->addWidget(attente(QStringLiteral("Attente entre les plis"), PliClick, PliDelai, Edelaiplis, UpDown1), 2, 0);

    auto *rang = new QGroupBox(QStringLiteral("Rangement des cartes"));
    auto *gr = new QGridLayout(rang);
    gr->addWidget(new QLabel(QStringLiteral("Sélectionnez la couleur : ")), 0, 0, 1, 2);
    // Holds five rows in display order, row i standing for ordrecoul[i + 1] and ordreinv[i + 1];
    // FormShow fills it and the two arrows reorder it.
    ListBox1 = new QListWidget(rang);
    ListBox1->setFixedHeight(92);
    gr->addWidget(ListBox1, 1, 0, 2, 1);
    haut = new QToolButton(rang);
    haut->setArrowType(Qt::UpArrow);
    bas = new QToolButton(rang);
    bas->setArrowType(Qt::DownArrow);
    gr->addWidget(haut, 1, 1);
    gr->addWidget(bas, 2, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Ordre croissant"), rang);
    gr->addWidget(CheckBox1, 3, 0, 1, 2);
    g->addWidget(rang, 0, 1, 3, 1);

    auto *dispo = new QGroupBox(QStringLiteral("Disposition des cartes"));
    auto *hd = new QHBoxLayout(dispo);
    cercle = radio(QStringLiteral("En cercle"), dispo);
    ligne = radio(QStringLiteral("En ligne"), dispo);
    hd->addWidget(cercle);
    hd->addWidget(ligne);
    g->addWidget(dispo, 3, 0);
    auto *sens = new QGroupBox(QStringLiteral("Sens"));
    auto *hs = new QHBoxLayout(sens);
    Horaire = radio(QStringLiteral("Horaire"), sens);
    AntiHoraire = radio(QStringLiteral("Anti-Horaire"), sens);
    hs->addWidget(Horaire);
    hs->addWidget(AntiHoraire);
    g->addWidget(sens, 3, 1);

    personne = new QCheckBox(QStringLiteral("Afficher la fenetre \"personne n'a pris\""));
    autoplay = new QCheckBox(QStringLiteral("Cacher le message d'avertissement pour AutoPlay"));
    erreur = new QCheckBox(QStringLiteral("Me dire quand je tente de jouer une carte interdite"));
    afficherscores = new QCheckBox(QStringLiteral("Afficher les scores sur le tapis de jeu"));
    g->addWidget(personne, 4, 0, 1, 2);
    g->addWidget(autoplay, 5, 0, 1, 2);
    g->addWidget(erreur, 6, 0, 1, 2);
    g->addWidget(afficherscores, 7, 0, 1, 2);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Vitesse PM")));
    TrackBar1 = new QSlider(Qt::Horizontal);
    // The range matches the four tool tips of TrackBar1Change. The value is set here, before
    // relieSignaux connects the slider, so this does not run the handler; FormShow does not reload
    // it.
    TrackBar1->setRange(0, 3);
    TrackBar1->setValue(Uoptions::VitessePM);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setToolTip(QStringLiteral("3 vitesse max"));
    TrackBar1->setFixedWidth(120);
    h->addWidget(TrackBar1);
    h->addStretch();
    g->addLayout(h, 8, 0, 1, 2);
    g->setRowStretch(9, 1);
    pages->addTab(TabSheet2, QStringLiteral("Interface"));
}

// The appearance page: menu style, window size, skins and background colour.
void Toptions::pageApparence()
{
    TabSheet3 = new QWidget;
    auto *g = new QGridLayout(TabSheet3);
    auto *menu = new QGroupBox(QStringLiteral("Menu"));
    auto *hm = new QVBoxLayout(menu);
    MenuGraphique = radio(QStringLiteral("Graphique"), menu);
    MenuTextuel = radio(QStringLiteral("Textuel"), menu);
    hm->addWidget(MenuGraphique);
    hm->addWidget(MenuTextuel);
    g->addWidget(menu, 0, 0);
    auto *plus = new QGroupBox(QStringLiteral("En plus..."));
    auto *vp = new QVBoxLayout(plus);
    dos = new QCheckBox(QStringLiteral("* Afficher les dos de cartes"), plus);
    PbGraphiques = new QCheckBox(QStringLiteral("* Mode graphique sans échecs"), plus);
    photosurtapis = new QCheckBox(QStringLiteral("Voir la photo des joueurs (Expérimental)"), plus);
    vp->addWidget(dos);
    vp->addWidget(PbGraphiques);
    vp->addWidget(photosurtapis);
    g->addWidget(plus, 0, 1);
    auto *taille = new QGroupBox(QStringLiteral("Taille de la fenêtre"));
    auto *gt = new QGridLayout(taille);
    tailleauto = radio(QStringLiteral("Automatique"), taille);
    t800 = radio(QStringLiteral("745x580"), taille);
    t1024 = radio(QStringLiteral("910x700"), taille);
    t1200 = radio(QStringLiteral("1200x950"), taille);
    gt->addWidget(tailleauto, 0, 0);
    gt->addWidget(t800, 0, 1);
    gt->addWidget(t1024, 1, 0);
    gt->addWidget(t1200, 1, 1);
    Label9 = lien(QStringLiteral("ici"), taille);
    gt->addWidget(Label9, 2, 1, Qt::AlignRight);
    g->addWidget(taille, 1, 0, 1, 2);
    auto *hab = new QGroupBox(QStringLiteral("Habillage graphique"));
    auto *vh = new QVBoxLayout(hab);
    textur = new QCheckBox(QStringLiteral("Utiliser les skins"), hab);
    skinliste = new QListWidget(hab);
    skinliste->setFixedHeight(90);
    Button1 = new QPushButton(QStringLiteral("&Changer la couleur du fond"), hab);
    Label4 = lien(QStringLiteral("Autres textures, dos de cartes et jeux à télécharger"), hab);
    vh->addWidget(textur);
    vh->addWidget(skinliste);
    vh->addWidget(Button1);
    vh->addWidget(Label4);
    g->addWidget(hab, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    pages->addTab(TabSheet3, QStringLiteral("Apparence"));
}

// The Internet page: the login, the address and port of the tables one creates, the online options.
void Toptions::pageInternet()
{
    TabSheet5 = new QWidget;
    auto *g = new QGridLayout(TabSheet5);
    auto *cx = new QGroupBox(QStringLiteral("Connexion"));
    auto *gc = new QGridLayout(cx);
    Spass = new QCheckBox(QStringLiteral("Enregistrer le mot de passe"), cx);
    ConD = new QCheckBox(QStringLiteral("Ne pas afficher la fenêtre de connexion"), cx);
    pass = new QLineEdit(cx);
    pass->setEchoMode(QLineEdit::Password);
    gc->addWidget(Spass, 0, 0, 1, 2);
    gc->addWidget(ConD, 1, 0, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Votre mot de passe : "), cx), 2, 0);
    gc->addWidget(pass, 2, 1);
    g->addWidget(cx, 0, 0);
    auto *cfg = new QGroupBox(QStringLiteral("Configuration pour la création de table"));
    auto *gf = new QGridLayout(cfg);
    ips = new QComboBox(cfg);
    ip = new QLineEdit(cfg);
    ip->setReadOnly(true);
    Eport = new QComboBox(cfg);
    Eport->setEditable(true);
    Eport->addItems({QStringLiteral("2201"), QStringLiteral("22001"), QStringLiteral("42001"), QStringLiteral("62001")});
    gf->addWidget(new QLabel(QStringLiteral("Détection de l'IP :"), cfg), 0, 0);
    gf->addWidget(ips, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Votre IP :"), cfg), 1, 0);
    gf->addWidget(ip, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Port utilisé sur vos tables : "), cfg), 2, 0);
    gf->addWidget(Eport, 2, 1);
    g->addWidget(cfg, 0, 1);
    auto *opt = new QGroupBox(QStringLiteral("Options"));
    auto *vo = new QVBoxLayout(opt);
    chaton = new QCheckBox(QStringLiteral("Fenêtre de discussion au-dessus du tapis"), opt);
    bascule = new QCheckBox(QStringLiteral("L'application se met au premier plan lorsqu'on m'attend"), opt);
    CPasMajAuto = new QCheckBox(QStringLiteral("Ne pas me proposer les mises à jour automatiques"), opt);
    Craz = new QCheckBox(QStringLiteral("Remettre le score à 0 quand mes partenaires changent"), opt);
    for (QCheckBox *c : {chaton, bascule, CPasMajAuto, Craz})
        vo->addWidget(c);
    g->addWidget(opt, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Pour ajouter une IP, lancez le jeu avec  le paramètre /ip=XXX.XXX.XXX.XXX")), 2, 0, 1, 2);
    auto *h = new QHBoxLayout;
    miseAjour = new QPushButton(QStringLiteral("mise à jour des serveurs"));
    Button11 = new QPushButton(QStringLiteral("Purger les données"));
    h->addWidget(miseAjour);
    h->addWidget(Button11);
    h->addStretch();
    g->addLayout(h, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    pages->addTab(TabSheet5, QStringLiteral("Internet"));
}

// The proxy page: the HTTP proxy and the Socks firewall.
void Toptions::pageProxy()
{
    TabSheet4 = new QWidget;
    auto *g = new QGridLayout(TabSheet4);
    Cproxy = new QCheckBox(QStringLiteral("* Je me connecte par un proxy HTTP"));
    g->addWidget(Cproxy, 0, 0);
    auto *px = new QGroupBox(QStringLiteral("* Paramètres proxy"));
    auto *gp = new QGridLayout(px);
    EProxyURL = new QLineEdit(px);
    Eproxyport = new QLineEdit(px);
    Eproxyuser = new QLineEdit(px);
    Eproxypwd = new QLineEdit(px);
    Eproxypwd->setEchoMode(QLineEdit::Password);
    gp->addWidget(new QLabel(QStringLiteral("Adresse : "), px), 0, 0);
    gp->addWidget(EProxyURL, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Port : "), px), 1, 0);
    gp->addWidget(Eproxyport, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Champs facultatifs, laisser vide si inutilisés :"), px), 2, 0, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Login : "), px), 3, 0);
    gp->addWidget(Eproxyuser, 3, 1);
    gp->addWidget(new QLabel(QStringLiteral("Mot de passe : "), px), 4, 0);
    gp->addWidget(Eproxypwd, 4, 1);
    g->addWidget(px, 1, 0);
    BGetIEProxyParam = new QPushButton(QStringLiteral("Récupérer les paramètres de IE"));
    g->addWidget(BGetIEProxyParam, 2, 0, Qt::AlignLeft);
    Csocks = new QCheckBox(QStringLiteral("* Je me connecte via un firewall Socks"));
    g->addWidget(Csocks, 0, 1);
    auto *sk = new QGroupBox(QStringLiteral("* Paramètres Socks"));
    auto *gs = new QGridLayout(sk);
    ESocksURL = new QLineEdit(sk);
    ESocksPort = new QLineEdit(sk);
    ESocksUser = new QLineEdit(sk);
    ESockspwd = new QLineEdit(sk);
    ESockspwd->setEchoMode(QLineEdit::Password);
    ESocksLevel = new QLineEdit(sk);
    ESocksLevel->setFixedWidth(30);
    gs->addWidget(new QLabel(QStringLiteral("Adresse : "), sk), 0, 0);
    gs->addWidget(ESocksURL, 0, 1, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("Port : "), sk), 1, 0);
    gs->addWidget(ESocksPort, 1, 1, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("Login : "), sk), 2, 0);
    gs->addWidget(ESocksUser, 2, 1, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("Mot de passe : "), sk), 3, 0);
    gs->addWidget(ESockspwd, 3, 1, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("Level : "), sk), 4, 0);
    gs->addWidget(ESocksLevel, 4, 1);
    gs->addWidget(new QLabel(QStringLiteral("(défaut = 5)"), sk), 4, 2);
    g->addWidget(sk, 1, 1);
    g->setRowStretch(3, 1);
    pages->addTab(TabSheet4, QStringLiteral("Proxy && Socks"));
}

// The sounds page: the sounds turned off and the sound theme.
void Toptions::pageSons()
{
    TabSons = new QWidget;
    auto *g = new QGridLayout(TabSons);
    auto *des = new QGroupBox(QStringLiteral("Désactiver certains sons"));
    auto *vd = new QVBoxLayout(des);
    CSouverture = new QCheckBox(QStringLiteral("A l'ouverture de Velmorin"), des);
    CScarte = new QCheckBox(QStringLiteral("A chaque carte jouée"), des);
    CSpli = new QCheckBox(QStringLiteral("A chaque pli"), des);
    CSautreBruitage = new QCheckBox(QStringLiteral("Autres bruitages"), des);
    CScontrat = new QCheckBox(QStringLiteral("Voix des contrats"), des);
    CSPrime = new QCheckBox(QStringLiteral("Voix des primes"), des);
    CSVoix = new QCheckBox(QStringLiteral("Autres voix (par click droit)"), des);
    CSReussite = new QCheckBox(QStringLiteral("Réussite de la partie"), des);
    for (QCheckBox *c : {CSouverture, CScarte, CSpli, CSautreBruitage, CScontrat, CSPrime, CSVoix, CSReussite})
        vd->addWidget(c);
    g->addWidget(des, 0, 0);
    auto *mod = new QGroupBox(QStringLiteral("Choix du modèle sonore"));
    auto *vm = new QVBoxLayout(mod);
    CDesactiverSons = new QCheckBox(QStringLiteral("Désactiver les sons"), mod);
    ListeSons = new QListWidget(mod);
    LtelechSons = lien(QStringLiteral("Autres sons à télécharger"), mod);
    vm->addWidget(CDesactiverSons);
    vm->addWidget(ListeSons);
    vm->addWidget(LtelechSons);
    g->addWidget(mod, 0, 1);
    g->setRowStretch(1, 1);
    pages->addTab(TabSons, QStringLiteral("Sons"));
}

// The handlers of the buttons, lists and links.
void Toptions::relieSignaux()
{
    // Push buttons and check boxes use clicked, which is emitted for the user's action but not for
    // a setChecked call, so loading the boxes in FormShow does not run their handlers.
    connect(Bok, &QPushButton::clicked, this, &Toptions::BokClick);
    connect(Bannul, &QPushButton::clicked, this, &Toptions::BannulClick);
    connect(Spass, &QCheckBox::clicked, this, &Toptions::SpassClick);
    // Unlike clicked, toggled is also emitted when setChecked changes the state, so montante
    // follows IAfft when FormShow or BokClick selects a radio. One change of choice calls the slot
    // twice, once for each radio that flips, and the last call leaves the right state.
    for (QRadioButton *r : {IAclass, IAfft, IAexterne})
        connect(r, &QRadioButton::toggled, this, &Toptions::IAclassClick);
    connect(RAZ, &QPushButton::clicked, this, &Toptions::RAZClick);
    connect(haut, &QToolButton::clicked, this, &Toptions::hautClick);
    connect(bas, &QToolButton::clicked, this, &Toptions::basClick);
    // Also emitted when the code moves or clears the selection, which is how CheckBox1 follows a
    // suit moved by the arrow buttons.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &Toptions::ListBox1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &Toptions::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &Toptions::Button1Click);
    connect(Label9, &QLabel::linkActivated, this, &Toptions::Label9Click);
    connect(Label4, &QLabel::linkActivated, this, &Toptions::Label4Click);
    connect(LtelechSons, &QLabel::linkActivated, this, &Toptions::Label4Click);
    // This signal reports only a choice made by the user, so setCurrentIndex in FormShow does not
    // write DetectIP.
    connect(ips, &QComboBox::activated, this, &Toptions::ipsClick);
    connect(miseAjour, &QPushButton::clicked, this, [this] { miseAjourClick(true); });
    connect(Button11, &QPushButton::clicked, this, &Toptions::Button11Click);
    connect(BGetIEProxyParam, &QPushButton::clicked, this, &Toptions::BGetIEProxyParamClick);
    connect(TrackBar1, &QSlider::valueChanged, this, &Toptions::TrackBar1Change);
}

Toptions::Toptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Toptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    Uplacement::ReduitLeProgramme(this);
    setProperty("helpContext", 1024);
    auto *vbox = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    vbox->addWidget(pages);

    // The order of these calls is the order of the tabs. setPage goes by widget, not by index, so
    // reordering them does not affect it.
    pageGeneralites();
    pageInterface();
    pageApparence();
    pageInternet();
    pageProxy();
    pageSons();

    vbox->addWidget(new QLabel(QStringLiteral("Les options marquées par * nécessitent le redémarrage du jeu pour prendre effet.")));
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    Bok = new QPushButton(QStringLiteral("&O K"));
    Bok->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("&Annuler"));
    boutons->addWidget(Bok);
    boutons->addWidget(Bannul);
    vbox->addLayout(boutons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // FormCreate
    EditNomsBots[2] = NomsBots2;
    EditNomsBots[3] = NomsBots3;
    EditNomsBots[4] = NomsBots4;
    EditNomsBots[5] = NomsBots5;

    // Comes last because connect needs the controls to exist, and because values set while
    // building must not reach the slots.
    relieSignaux();
}

// Page 1 is the general page and 2 the sounds page; another number leaves the current tab as it
// is.
void Toptions::setPage(int page)
{
    if (page == 1)
        pages->setCurrentWidget(TabGeneral);
    else if (page == 2)
        pages->setCurrentWidget(TabSons);
}

void Toptions::showEvent(QShowEvent *e)
{
    // Every showing reloads the controls; a restore from the task bar does not.
    if (!e->spontaneous())
        FormShow();
    QDialog::showEvent(e);
}

// ---- Showing --------------------------------------------------------------------------------

void Toptions::FormShow()
{
    using namespace Uextensions;
    debug(QStringLiteral("Option-Show"));

    // 1. Themes.
    skinliste->clear();
    // Row 0 is the default skin; it has no file, so ListeSkins[0] stays empty. It is selected
    // first and replaced only if a file below matches TheSkin.
    skinliste->addItem(QStringLiteral("(Skin par défaut)"));
    skinliste->setCurrentRow(0);
    for (int i = 0; i <= 49; ++i)
        ListeSkins[i].clear();
    const QDir skins(Umain::pgdatapath + QStringLiteral("skins"));
    for (const QString &f : skins.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        // With 50 lines the last index of ListeSkins, 49, is in use; one more would go past its
        // end.
        if (skinliste->count() > 49)
            break;
        const TIniFile ini(skins.filePath(f));
        QString nom = ini.ReadString(QStringLiteral("Infos"), QStringLiteral("nom"), QString());
        if (nom.isEmpty())
            nom = f;
        skinliste->addItem(nom);
        ListeSkins[skinliste->count() - 1] = f;
        // TheSkin is kept with a backslash after the folder, so the name is built the same way
        // here as in BokClick; with another separator the current skin would not be found.
        if (QStringLiteral("skins\\") + f == TheSkin)
            skinliste->setCurrentRow(skinliste->count() - 1);
    }

    // 2. Sound themes.
    ListeSons->clear();
    // The list ends at the first empty name or after 32 themes. Themes count from 1 and rows from
    // 0, so theme 3 is row 2; BokClick adds the 1 back.
    for (int i = 1; i <= 32 && !Usons::ListeSkinSon[i].name.isEmpty(); ++i) {
        ListeSons->addItem(Usons::ListeSkinSon[i].name);
        if (memeDossier(Usons::ListeSkinSon[i].path, Usons::RepSkinSon))
            ListeSons->setCurrentRow(i - 1);
    }

    // 3-5.
    OldTextures = Uoptions::Textures;
    pseudo->setText(MonPseudo);
    // The name can be edited only outside a network game, with neither the lobby nor the
    // Uvotretable window showing.
    pseudo->setEnabled(!Uextensions::JeuEnReseau() && !Uinternet::LobbyVisible()
                       && !Uvotretable::Visible());
    for (int i = 2; i <= 5; ++i)
        EditNomsBots[i]->setText(NomsBots[i]);
    (SensHoraire ? Horaire : AntiHoraire)->setChecked(true);
    Edelaicontrats->setText(QString::number(DelaiContrat));
    Edelaicartes->setText(QString::number(DelaiCarte));
    Edelaiplis->setText(QString::number(DelaiPli));
    (AttContratClick ? ContratClick : ContratDelai)->setChecked(true);
    (AttCartClick ? CartClick : CartDelai)->setChecked(true);
    (AttPliClick ? PliClick : PliDelai)->setChecked(true);
    miseres->setChecked(MiseresAutorisees);
    petites->setChecked(PetitesAutorisees);
    (ModeLigne ? ligne : cercle)->setChecked(true);
    pass->setText(password);
    Spass->setChecked(SauvPass);
    // A direct connection needs a stored password: without SauvPass the box is cleared and greyed,
    // the same rule as in SpassClick.
    ConD->setEnabled(SauvPass);
    ConD->setChecked(SauvPass && ConDirecte);
    bascule->setChecked(EnAvant);
    ip->setText(LocalIP());
    sauvelesscores->setChecked(GardeScores);

    // 6. Window size.
    const std::uint8_t r = Uinterface::resolution2;
    (r == 1 ? t800 : r == 2 ? t1024 : r == 3 ? t1200 : tailleauto)->setChecked(true);

    // 7. Players.
    (Uia::FFT ? IAfft : IAclass)->setChecked(true);
    // The engine is tested at each showing, and without a hook it counts as absent. The order
    // matters: first one of the two other players is checked, then the external one replaces it
    // only if IAdll asks for it and the test passed.
    IAexterne->setEnabled(TesteMoteur ? TesteMoteur() : false);
    if (Uia::IAdll && IAexterne->isEnabled())
        IAexterne->setChecked(true);
    // Read after the radios are settled, since montante is available only with IAfft.
    montante->setEnabled(IAfft->isChecked());
    montante->setChecked(Ufftia::Montante);

    // 8.
    personne->setChecked(AffPersonne);
    erreur->setChecked(DisErreur);
    t1024->setEnabled(ExistePaquet(c90));
    t1200->setEnabled(ExistePaquet(c120));
    (menugraphique ? MenuGraphique : MenuTextuel)->setChecked(true);
    PbGraphiques->setChecked(PbGraph);
    photosurtapis->setChecked(AffichePhotos);
    chaton->setChecked(ChatOnTop);
    dos->setChecked(DosDeCartes);
    // Working copy of the background colour: Button1Click changes only this, and the window takes
    // it at OK. Without a main window the colour comes from Fenetres.
    couleurChoisie = Umain::main ? Umain::main->Color : VersQColor(Fenetres.couleur);
    textur->setChecked(Textures);
    Eport->setEditText(Ureseau::MonPort);
    CPasMajAuto->setChecked(PasMajAuto);
    autoplay->setChecked(CacherMessAutoplay);
    Craz->setChecked(RAZScoresJoueursChangent);
    afficherscores->setChecked(AfficherLesScores);
    Cproxy->setChecked(Ureseau::proxy.enabled);
    EProxyURL->setText(Ureseau::proxy.Ad);
    Eproxyport->setText(Ureseau::proxy.Port);
    Eproxyuser->setText(Ureseau::proxy.User);
    Eproxypwd->setText(Ureseau::proxy.Password);
    Csocks->setChecked(Ureseau::socks.enabled);
    ESocksURL->setText(Ureseau::socks.Ad);
    ESocksPort->setText(Ureseau::socks.Port);
    ESocksUser->setText(Ureseau::socks.User);
    ESockspwd->setText(Ureseau::socks.Password);
    ESocksLevel->setText(Ureseau::socks.Level);
    // Inverted: the box turns sounds off while the variable says they are on; BokClick inverts it
    // back.
    CDesactiverSons->setChecked(!Usons::enabled);
    CSouverture->setChecked(Usons::Oouverture);
    CScarte->setChecked(Usons::Ocarte);
    CSpli->setChecked(Usons::Opli);
    CSautreBruitage->setChecked(Usons::OAutreBruitage);
    CScontrat->setChecked(Usons::Ocontrat);
    CSPrime->setChecked(Usons::Oprime);
    CSVoix->setChecked(Usons::OVoix);
    CSReussite->setChecked(Usons::Oreussite);

    // 9. The first run's notice.
    if (Umain::PremiereFois) {
        QCoreApplication::processEvents();
        Uboites::Message(QStringLiteral("Lors du premier lancement du jeu, il est conseillé de configurer les options selon ses "
                                        "préférences.\n\rEt n'oubliez pas de spécifier votre pseudo !"),
                         QStringLiteral("Bienvenue sur Velmorin !"), Uboites::Genre::Information, this);
        Umain::PremiereFois = false;
    }

    // 10. Suits in display order.
    ListBox1->clear();
    // Values of ordrecoul above 4 share text 4 of Scouleur, which keeps the index from going
    // higher.
    for (int i = 1; i <= 5; ++i)
        ListBox1->addItem(Scouleur[std::min<int>(ordrecoul[i], 4)]);

    // 11. Addresses.
    ips->clear();
    ips->addItem(QStringLiteral("Automatique"));
    const QStringList adresses = AllLocalIP();
    for (int i = 0; i < adresses.size(); ++i)
        ips->addItem(QString::number(i + 1) + QStringLiteral(")  ") + adresses[i]);
    ips->setCurrentIndex(DetectIP < ips->count() ? DetectIP : 0);
    debug(QStringLiteral("Option-Quitte"));
}

// ---- OK and Annuler ---------------------------------------------------------------------------

void Toptions::BokClick()
{
    using namespace Uextensions;
    // 1-2.
    Uinterface::resolution2 = t800->isChecked() ? 1 : t1024->isChecked() ? 2 : t1200->isChecked() ? 3 : 0;
    // Without a selected row, currentRow() is -1 and the file name stays empty. Row 3 gives
    // ListeSkins[3] after the same prefix that FormShow compares with.
    const int l = skinliste->currentRow();
    const QString skin = QStringLiteral("skins\\") + (l >= 0 && l <= 49 ? ListeSkins[l] : QString());
    bool redemarrer = false;
    // Must be decided before TheSkin and menugraphique are overwritten below. A new skin matters
    // only while skins are in use; the box is compared with UseSkin, which this function does not
    // assign, rather than with Textures.
    if (skin != TheSkin && UseSkin)
        redemarrer = true;
    else if (textur->isChecked() != UseSkin)
        redemarrer = true;
    else if (MenuGraphique->isChecked() != menugraphique)
        redemarrer = true;

    // 3.
    const QColor couleur = couleurChoisie;
    TheSkin = skin;
    if (Umain::main)
        Umain::main->setEnabled(true);

    // 4. Deferred tournaments and live servers play with the signalling player, plain.
    if (Udiffere::isdiffere || Ulive::IsLive) {
        // Done on the controls before they are read below, so the ordinary assignments store the
        // forced values. Checking IAfft also unchecks IAexterne, which makes IAdll false.
        IAfft->setChecked(true);
        montante->setChecked(false);
        miseres->setChecked(false);
    }

    // 5.
    MonPseudo = couper30(pseudo->text());
    // Names are cut to 30 characters, so a name of 34 loses its last 4; the pseudonym field
    // already stops at 25.
    for (int i = 2; i <= 5; ++i)
        NomsBots[i] = couper30(EditNomsBots[i]->text());
    SensHoraire = Horaire->isChecked();
    // A text that is not a number falls back one tenth below the default, as it always has.
    DelaiCarte = valeurDelai(Edelaicartes, std::uint8_t(DelaiCarteDefaut - 1));
    DelaiPli = valeurDelai(Edelaiplis, std::uint8_t(DelaiPliDefaut - 1));
    DelaiContrat = valeurDelai(Edelaicontrats, std::uint8_t(DelaiContratDefaut - 1));
    AttContratClick = ContratClick->isChecked();
    AttCartClick = CartClick->isChecked();
    AttPliClick = PliClick->isChecked();
    MiseresAutorisees = miseres->isChecked();
    PetitesAutorisees = petites->isChecked();
    ModeLigne = ligne->isChecked();
    password = pass->text();
    SauvPass = Spass->isChecked();
    ConDirecte = ConD->isChecked();
    EnAvant = bascule->isChecked();
    // Kept before the next line overwrites it: only the change from off to on brings the history
    // back.
    const bool enregistrait = GardeScores;
    GardeScores = sauvelesscores->isChecked();
    // Recording turned on in an offline game: the recorded history comes back into the tables
    // first, so that the totals of this game's unrecorded deals never take its place in the files.
    if (GardeScores && !enregistrait && !JeuEnReseau() && !Udiffere::isdiffere) {
        ReprendScores();
        if (PartieEnCours)
            Uinterface::Rafraichir();
    }

    // 6. The size used from the next start.
    if (Uinterface::resolution2 != 0) {
        Uinterface::Resolution = Uinterface::resolution2;
    } else {
        // Automatic picks the largest size that the screen exceeds in both directions. 1920x1080
        // gives 3; 1366x768 fails on height for 3 but passes 912 and 700, so it gives 2; 1024x600
        // gives 1. resolution2 stays 0, so the choice still shows as automatic at the next
        // showing.
        const QSize e = Umain::TailleEcran();
        Uinterface::Resolution = e.width() > 1200 && e.height() > 950 ? 3 : e.width() > 912 && e.height() > 700 ? 2 : 1;
    }

    // 7.
    Uia::FFT = IAfft->isChecked();
    Uia::IAdll = IAexterne->isChecked();
    Ufftia::Montante = montante->isChecked();
    AffPersonne = personne->isChecked();
    DisErreur = erreur->isChecked();
    menugraphique = MenuGraphique->isChecked();
    PbGraph = PbGraphiques->isChecked();
    AffichePhotos = photosurtapis->isChecked();
    ChatOnTop = chaton->isChecked();
    DosDeCartes = dos->isChecked();
    Textures = textur->isChecked();
    // currentIndex() is -1 when nothing is selected; max turns that into 0, automatic, instead of
    // the 255 a byte would hold.
    DetectIP = std::uint8_t(std::max(0, ips->currentIndex()));
    Ureseau::MonPort = Eport->currentText();
    PasMajAuto = CPasMajAuto->isChecked();
    CacherMessAutoplay = autoplay->isChecked();
    if (Umain::main) {
        Umain::main->Color = couleur;
        Umain::main->update();
    }
    Fenetres.couleur = DeQColor(couleur);
    RAZScoresJoueursChangent = Craz->isChecked();
    AfficherLesScores = afficherscores->isChecked();
    Ureseau::proxy.enabled = Cproxy->isChecked();
    Ureseau::proxy.Ad = EProxyURL->text();
    Ureseau::proxy.Port = Eproxyport->text();
    Ureseau::proxy.User = Eproxyuser->text();
    Ureseau::proxy.Password = Eproxypwd->text();
    Ureseau::socks.enabled = Csocks->isChecked();
    Ureseau::socks.Ad = ESocksURL->text();
    Ureseau::socks.Port = ESocksPort->text();
    Ureseau::socks.User = ESocksUser->text();
    Ureseau::socks.Password = ESockspwd->text();
    Ureseau::socks.Level = ESocksLevel->text();
    Usons::enabled = !CDesactiverSons->isChecked();
    // No line selected (the configured folder is not listed): the theme stays as it was.
    const int s = ListeSons->currentRow();
    // Rows count from 0 and themes from 1. The path is copied only if it names another folder, so
    // a difference of separators alone leaves RepSkinSon as written.
    if (s >= 0 && s < 32 && !memeDossier(Usons::ListeSkinSon[s + 1].path, Usons::RepSkinSon))
        Usons::RepSkinSon = Usons::ListeSkinSon[s + 1].path;
    Usons::Oouverture = CSouverture->isChecked();
    Usons::Ocarte = CScarte->isChecked();
    Usons::Opli = CSpli->isChecked();
    Usons::OAutreBruitage = CSautreBruitage->isChecked();
    Usons::Ocontrat = CScontrat->isChecked();
    Usons::Oprime = CSPrime->isChecked();
    Usons::OVoix = CSVoix->isChecked();
    Usons::Oreussite = CSReussite->isChecked();
    Usons::MAJMenu();

    // 8.
    sauvepref();
    Ureseau::DejaAuthentifie = false;
    // Closes through done(), so FormClose has run and the main window is enabled again before the
    // restart question appears.
    accept();

    // 9.
    if (redemarrer
        && Uboites::OuiNon(QStringLiteral("Le changement de skin nécessite le redémarrage de Velmorin.\n\rCliquez OUI pour "
                                          "redémarrer maintenant, ce qui entrainera - le cas échéant - \n\rl'arrêt de votre "
                                          "partie et la déconnexion du serveur de jeu en ligne.\n\rCliquez NON pour différer "
                                          "le redémarrage."),
                           QStringLiteral("Velmorin"), Umain::main)) {
        // Reached only when the user agrees. The preferences have been saved above, before the new
        // process starts, and the remaining steps are skipped because this one is ending.
        if (Redemarre)
            Redemarre();
        return;
    }
    // 10-11.
    if (Textures != OldTextures && Umain::main)
        Umain::main->update();
    if (AppliqueProxy)
        AppliqueProxy();
    // 12. A tournament server's table plays by its own rules, in memory only.
    if (Ureseau::IsTournoiJava) {
        // Comes after sauvepref(), so the server's rules hold for this table while the user's own
        // choices stay in the preferences. Moving it up would save the rules over those choices.
        Uia::FFT = Ureseau::MaTable.FFT;
        Ufftia::Montante = false;
        MiseresAutorisees = Ureseau::MaTable.MiseresAutorisees;
        PetitesAutorisees = Ureseau::MaTable.PetitesAutorisees;
    }
}

void Toptions::BannulClick() { reject(); }

// OK, Annuler and the close command all end here.
void Toptions::done(int r)
{
    // FormClose and the enabling come before QDialog::done(), which hides the dialog and emits its
    // result signals, so their receivers find the main window enabled.
    FormClose();
    if (Umain::main)
        Umain::main->setEnabled(true);
    QDialog::done(r);
}

// Runs for OK and Annuler alike, on the name already stored in MonPseudo rather than on the edit.
void Toptions::FormClose()
{
    // A name that shows nothing would be refused at every table: it goes as an empty one does.
    if (Ureseau::PseudoInvisible(Uextensions::MonPseudo))
        Uextensions::MonPseudo = QStringLiteral("MonPseudo");
}

bool Toptions::eventFilter(QObject *o, QEvent *e)
{
    if (o == pseudo && e->type() == QEvent::KeyPress) {
        // Returning true swallows the key. Arrows and other keys without text give an empty t and
        // pass on to the field.
        const QString t = static_cast<QKeyEvent *>(e)->text();
        if (t.size() == 1 && pasBon(t[0]))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- Controls that act as they change ------------------------------------------------------------

void Toptions::SpassClick()
{
    // Clearing Spass also clears ConD, so the greyed box does not stay checked and BokClick stores
    // false for it.
    if (!Spass->isChecked())
        ConD->setChecked(false);
    ConD->setEnabled(Spass->isChecked());
}

void Toptions::IAclassClick() { montante->setEnabled(IAfft->isChecked()); }

void Toptions::RAZClick() { Uextensions::EffaceScores(); }

void Toptions::hautClick()
{
    // Row i is display position i + 1. With row 2 selected, entries 3 and 2 of both arrays change
    // places, so the direction of each suit moves with it; then the texts are exchanged and the
    // selection follows to row 1. Row 0 and no selection (-1) do nothing.
    const int i = ListBox1->currentRow();
    if (i <= 0)
        return;
    std::swap(Uextensions::ordrecoul[i + 1], Uextensions::ordrecoul[i]);
    std::swap(Uextensions::ordreinv[i + 1], Uextensions::ordreinv[i]);
    echange(ListBox1, i, i - 1);
    // Moving the selection runs ListBox1Click, which sets CheckBox1 for the suit at its new place.
    ListBox1->setCurrentRow(i - 1);
}

void Toptions::basClick()
{
    // Mirror of hautClick: row 1 exchanges entries 2 and 3. The last row, 4, is refused, since its
    // partner would be entry 6 of a five-suit order.
    const int i = ListBox1->currentRow();
    if (i < 0 || i > 3)
        return;
    std::swap(Uextensions::ordrecoul[i + 1], Uextensions::ordrecoul[i + 2]);
    std::swap(Uextensions::ordreinv[i + 1], Uextensions::ordreinv[i + 2]);
    echange(ListBox1, i, i + 1);
    ListBox1->setCurrentRow(i + 1);
}

void Toptions::ListBox1Click()
{
    // The row can be -1 while FormShow empties the list, hence the range test. ordreinv holds the
    // opposite of the ascending box, and setChecked does not emit clicked, so CheckBox1Click is
    // not called back.
    const int l = ListBox1->currentRow();
    if (l >= 0 && l <= 4)
        CheckBox1->setChecked(!Uextensions::ordreinv[l + 1]);
}

void Toptions::CheckBox1Click()
{
    const int l = ListBox1->currentRow();
    if (l >= 0 && l <= 4)
        Uextensions::ordreinv[l + 1] = !CheckBox1->isChecked();
}

void Toptions::Button1Click()
{
    QColorDialog d(couleurChoisie, this);
    if (d.exec() == QDialog::Accepted)
        couleurChoisie = d.selectedColor();
}

void Toptions::Label9Click()
{
    ouvre(Ureseau::https + QStringLiteral("site/os/meschoix/personnaliser.") + Ureseau::extensions
          + QStringLiteral("?mode=cartes&id=15"));
}

void Toptions::Label4Click() { ouvre(Ureseau::https + QStringLiteral("site/personnaliser.") + Ureseau::extensions); }

void Toptions::ipsClick()
{
    DetectIP = std::uint8_t(std::max(0, ips->currentIndex()));
    ip->setText(LocalIP());
}

void Toptions::miseAjourClick(bool avecSender)
{
    if (Uextensions::ReglagesEnCours())
        return;
    Umain::MAJauto = !avecSender;
    Uextensions::DemandeReglagesServeur();
}

void Toptions::Button11Click()
{
    // With NumBuff at 0 the button does nothing. Otherwise the message comes before Debloque(), as
    // its text asks the user to act before clicking OK.
    if (Ureseau::NumBuff == 0)
        return;
    Uboites::Message(QStringLiteral("Avant de cliquer sur OK,\n\rmerci de me mailler le fichier \"debug.txt\"\n\rqui se trouve "
                                    "dans le répertoire où le jeu a été installé."),
                     QStringLiteral("IMPORTANT   A LIRE"), Uboites::Genre::Information, this);
    Uextensions::Debloque();
}

void Toptions::BGetIEProxyParamClick()
{
    // A missing hook gives an empty text, which has no colon and so ends in the error message.
    const QString valeur = ProxySysteme ? ProxySysteme() : QString();
    const int i = valeur.indexOf(QLatin1Char(':'));
    if (i < 0) {
        Uboites::Message(QStringLiteral("Impossible de trouver la configuration du proxy utilisés par IE dans la base de "
                                        "registres."),
                         QStringLiteral("Erreur"), Uboites::Genre::Erreur, this);
        return;
    }
    // Split at the first colon: proxy:3128 gives proxy and 3128. The shared settings are written
    // before OK, and the controls are set to match, since BokClick would otherwise write the old
    // texts back over them.
    Ureseau::proxy.Ad = valeur.left(i);
    Ureseau::proxy.Port = valeur.mid(i + 1);
    Ureseau::proxy.enabled = true;
    EProxyURL->setText(Ureseau::proxy.Ad);
    Eproxyport->setText(Ureseau::proxy.Port);
    Cproxy->setChecked(true);
}

void Toptions::TrackBar1Change()
{
    static const char *const indices[] = {"0=désactivé", "1=vitesse lente", "2=vitesse normale", "3=vitesse rapide"};
    // The texts are read as UTF-8 because of their accents. The clamp keeps the index inside the
    // four of them even if the slider's range is changed.
    TrackBar1->setToolTip(QString::fromUtf8(indices[std::clamp(TrackBar1->value(), 0, 3)]));
    // The replay reads the slider's position when it starts, whatever OK or Annuler do.
    Uoptions::VitessePM = TrackBar1->value();
}

// ---- Registration ---------------------------------------------------------------------------

namespace {

// The system's HTTP proxy as "host:port", from the environment the desktop sets.
QString proxyDuSysteme()
{
    // The lower-case name is tried first, and a value that can't be used passes on to the next.
    // fromUserInput accepts proxy:3128 without a scheme; port() is -1 when the address gives none,
    // so a bare host is skipped rather than returned incomplete.
    for (const char *v : {"http_proxy", "HTTP_PROXY"}) {
        QString p = qEnvironmentVariable(v).trimmed();
        if (p.isEmpty())
            continue;
        const QUrl u = QUrl::fromUserInput(p);
        if (!u.host().isEmpty() && u.port() > 0)
            return u.host() + QLatin1Char(':') + QString::number(u.port());
    }
    return QString();
}

void redemarre()
{
    // The new process inherits the current directory, so it is set before the start.
    QDir::setCurrent(Umain::pgpath);
    QProcess::startDetached(Umain::pgpath + QStringLiteral("velmorin"), {});
    // Set before close(), so that code run by the closing already sees it; quit() then asks the
    // event loop to end even without a main window.
    Umain::QuitterAnyway = true;
    if (Umain::main)
        Umain::main->close();
    QCoreApplication::quit();
}

void installeSeams()
{
    Redemarre = redemarre;
    ProxySysteme = proxyDuSysteme;
    TesteMoteur = [] { return UIADLL::chargerDLL(false); };
    Navigateur = [](const QString &a) {
        // Only web addresses reach the desktop; another scheme is dropped without a message.
        const QUrl u(a);
        if (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(u);
    };
}

} // namespace

void InstalleOptions()
{
    installeSeams();
    // A non-null owner becomes the Qt parent and so deletes the dialog with itself; options then
    // points to the last dialog created.
    Uressources::Options.cree = [](QWidget *owner) -> QWidget * {
        auto *d = new Toptions(owner);
        options = d;
        return d;
    };
}

void resetFenetre()
{
    // The edits belong to a dialog that may already be gone; clearing the pointers keeps nothing
    // stale until the next constructor fills them.
    for (int i = 2; i <= 5; ++i)
        EditNomsBots[i] = nullptr;
    for (int i = 0; i <= 49; ++i)
        ListeSkins[i].clear();
    OldTextures = false;
    AdressesImposees.reset();
    // Puts the default hooks back, replacing any set by other code, and registers the factory
    // again.
    InstalleOptions();
}

} // namespace Uoptions
