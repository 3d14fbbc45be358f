#include "app/UfinpartieFenetre.h"

#include "app/Umain.h"
#include "app/UVoirLesJeux.h"
#include "app/UmainFichiers.h"
#include "game/Uoptions.h"
#include "app/Usons.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsGraphe.h"
#include "game/UextensionsStades.h"
#include "game/Ufinpartie.h"
#include "app/Uinterface.h"
#include "app/Uscores.h"
#include "base/Uplacement.h"
#include "base/UsansCadre.h"
#include "game/UinterfaceEtat.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauRegistre.h"
#include "players/UIADLL.h"
#include "players/Udebug.h"
#include "players/Ualtern.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ufinpartie {

QPointer<Tfinpartie> finpartie;
bool statusson = false;
int oldx1 = 0, oldy1 = 0;
std::int64_t first = 0;
int slide_down = 50;
Arr<int, 1, 5> DecalagesRevue;
QList<TCarteRevue> CartesRevue;
QPointer<Umain::TImage> revue;
Arr<TEnsCartes, 1, 5> MainsRevue;
QRect MainRevue;
QRect ReserveRevue;
Arr<QRect, 1, 5> MainsZones;
std::function<void()> MontreVoirLesJeux;
std::function<void()> OuvreRapportIA;
std::function<void()> MessageSuivantTable;
std::function<bool()> EnvoieProf;

namespace {

// The window as designed; wider when its font needs it (the bonus list).
constexpr int Largeur = 578, Hauteur = 430;
// The score grid on the "Détails" page: wide enough for five columns of names at a readable size;
// further right when the bonus list needs it.
constexpr int XGrille = 250, LargeurGrille = 306;

void debug(const QString &t) { Uextensions::AddDebug(t); }

int arrondi(double v) { return int(std::lround(v)); }

// The smallest text the taker's and the called player's names shrink to: smaller is hard to read.
constexpr qreal PoliceNomsMin = 7.5;

// Cells filled with the grid's colour (the fixed colour on the names row and the row numbers),
// text as the score sheet writes it: a name longer than its column ends with "…", on one line
// and in the grid's font (its tip has it whole).
class TDessinCellule : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool fixe = index.row() == 0 || index.column() == 0;
        p->fillRect(option.rect, fixe ? QColor(0xD4, 0xD0, 0xC8) : QColor(Qt::white));
        Uscores::EcritCentre(p, option, index.data().toString());
    }
};

// The desktop's style outlines the focused button as it outlines the default one, "Continuer":
// with the keyboard on "Continuer" nothing showed it. A button the keyboard reached by Tab (or an
// arrow) gets a dotted frame inside its edge, whichever it is.
class TStyleFocus : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const override
    {
        QProxyStyle::drawControl(e, o, p, w);
        if (e != CE_PushButton || !(o->state & State_HasFocus) || !(o->state & State_KeyboardFocusChange))
            return;
        p->save();
        p->setPen(QPen(o->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(o->rect.adjusted(4, 4, -5, -5));
        p->restore();
    }
};

QLabel *etiquette(QWidget *parent, const QString &texte, int x, int y, const char *nom = nullptr)
{
    auto *l = new QLabel(texte, parent);
    l->move(x, y);
    l->resize(std::max(l->sizeHint().width(), 20), l->sizeHint().height());
    if (nom)
        l->setObjectName(QLatin1String(nom));
    return l;
}

QLabel *valeur(QWidget *parent, const char *nom)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(nom));
    return l;
}

void ecrit(QLabel *l, const QString &t)
{
    l->setText(t);
    l->resize(std::max(l->sizeHint().width(), 20), std::max(l->sizeHint().height(), 16));
}

// One line of the explanation page: fixed texts and value labels side by side, without a gap of
// their own (the blanks are the texts').
void ligne(QVBoxLayout *v, std::initializer_list<QWidget *> morceaux)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    for (QWidget *w : morceaux)
        h->addWidget(w);
    h->addStretch(1);
    v->addLayout(h);
}

bool jeuHorsLigne()
{
    return !Uextensions::JeuEnReseau() && !Udiffere::isdiffere;
}

Umain::TImage *imageRevue()
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return nullptr;
    if (!revue) {
        revue = new Umain::TImage(m->tapis);
        revue->setObjectName(QStringLiteral("revue"));
        revue->transparent = false;
        revue->hide();
    }
    return revue;
}

// A word after a figure, in French: singular below two, whatever the sign ("0 bout", "-1 point").
QString accorde(double nombre, const QString &mot)
{
    return std::fabs(nombre) < 2 ? mot : mot + QLatin1Char('s');
}

void menusJeu(bool actifs)
{
    // The menu itself too: a menu's entry follows the menu's state, which follows its window's
    // unless it was set on its own.
    if (Umain::Tmain *m = Umain::main)
        for (QMenu *menu : {m->Jeu, m->MPartie, m->MOptions})
            if (menu) {
                menu->setEnabled(actifs);
                menu->menuAction()->setEnabled(actifs);
            }
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

Tfinpartie::Tfinpartie(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("finpartie"));
    // The program ends when its main window closes, even with this window up.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Fin de la partie"));
    // No border icons: closed or minimised alone, it would leave the table greyed with nothing to
    // click.
    m_corps = UsansCadre::Habille(this);
    creeComposants();
    fixeTaille(m_taille);
    // The read-only list and grid leave Tab to the buttons: the grid kept it, going from cell to
    // cell with nothing to show for it.
    ListBox1->setFocusPolicy(Qt::NoFocus);
    details->setFocusPolicy(Qt::NoFocus);
    auto *focus = new TStyleFocus;
    focus->setParent(this);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setStyle(focus);
    // Key preview: the window sees every key before its controls (eventFilter).
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

Tfinpartie::~Tfinpartie()
{
    if (finpartie == this)
        MontreFenetre = nullptr;
}

void Tfinpartie::creeComposants()
{
    pages = new QTabWidget(m_corps);

    // "Détails".
    auto *pd = new QWidget;
    pd->setObjectName(QStringLiteral("Détails"));
    QLabel *preneurTitre = etiquette(pd, QStringLiteral("Preneur : "), 8, 8);
    Lpreneur = valeur(pd, "Lpreneur");
    LappeleTitre = etiquette(pd, QStringLiteral("Appelé : "), 8, 28);
    Lappele = valeur(pd, "Lappele");
    // The two names right after their titles: a long name has the room up to the score grid.
    const int xNoms = std::max(preneurTitre->x() + preneurTitre->width(), LappeleTitre->x() + LappeleTitre->width()) + 6;
    Lpreneur->move(xNoms, 8);
    Lappele->move(xNoms, 28);
    LcontratTitre = etiquette(pd, QStringLiteral("Contrat : "), 8, 56);
    Lcontrat = valeur(pd, "Lcontrat");
    Lcontrat->move(170, 56);
    LprimesTitre = etiquette(pd, QStringLiteral("Primes : "), 8, 80);
    ListBox1 = new QListWidget(pd);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Beside its title, four lines high and as wide as the longest bonus, a slam's, with room
    // for the scroll bar of a longer list: its lines whole, never scrolled sideways. The score
    // grid and the window's right edge move right as far as that takes.
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char *t : {"Chelem annoncé et réussi (attaque)", "Chelem annoncé et réussi (défense)",
                          "Chelem annoncé et chuté (attaque)", "Chelem annoncé et chuté (défense)"})
        ListBox1->addItem(QString::fromUtf8(t));
    const int cadreListe = 2 * ListBox1->frameWidth();
    const int largeListe = ListBox1->sizeHintForColumn(0) + cadreListe
                           + ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBox1);
    const int hautListe = std::max(62, 4 * ListBox1->sizeHintForRow(0) + cadreListe);
    ListBox1->clear();
    const int xListe = LprimesTitre->x() + LprimesTitre->width() + 8;
    const int xGrille = std::max(XGrille, xListe + largeListe + 8);
    m_taille = QSize(Largeur + xGrille - XGrille, Hauteur);
    ListBox1->setGeometry(xListe, 80, xGrille - 8 - xListe, hautListe);
    etiquette(pd, QStringLiteral("Nombre de bouts : "), 8, 152, "Label3");
    Label5 = valeur(pd, "Label5");
    Label5->move(170, 152);
    etiquette(pd, QStringLiteral("Points réalisés : "), 8, 172, "Label4");
    Label8 = valeur(pd, "Label8");
    Label8->move(170, 172);
    Label7 = valeur(pd, "Label7");
    Label7->move(8, 196);
    QFont gras = Label7->font();
    gras.setBold(true);
    Label7->setFont(gras);
    etiquette(pd, QStringLiteral("Points pour le preneur : "), 8, 232, "Label9Titre");
    Label9 = valeur(pd, "Label9");
    Label9->move(170, 232);
    Label10Titre = etiquette(pd, QStringLiteral("Points pour l'appelé : "), 8, 256);
    Label10 = valeur(pd, "Label10");
    Label10->move(170, 256);
    Label11Titre = etiquette(pd, QStringLiteral("Points pour la défense : "), 8, 264);
    Label11 = valeur(pd, "Label11");
    Label11->move(170, 264);
    details = new QTableWidget(pd);
    details->setObjectName(QStringLiteral("details"));
    details->setGeometry(xGrille, 8, LargeurGrille, 230);
    details->horizontalHeader()->hide();
    details->verticalHeader()->hide();
    details->verticalHeader()->setDefaultSectionSize(18);
    // The row numbers' column takes what the seats leave, narrower than a header's default.
    details->horizontalHeader()->setMinimumSectionSize(8);
    details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details->setItemDelegate(new TDessinCellule(details));
    details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LfeuilleIncomplete = valeur(pd, "LfeuilleIncomplete");
    LfeuilleIncomplete->setGeometry(xGrille, 248, LargeurGrille, 36);
    LfeuilleIncomplete->setWordWrap(true);
    LfeuilleIncomplete->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LfeuilleIncomplete->hide();
    Label55 = etiquette(pd, QStringLiteral("PM en solo"), xGrille, 248, "Label55");
    Label55->setCursor(Qt::PointingHandCursor);
    Label55->hide();
    pages->addTab(pd, QStringLiteral("Détails"));

    // "Explication".
    auto *pe = new QWidget;
    pe->setObjectName(QStringLiteral("Explication"));
    auto *v = new QVBoxLayout(pe);
    v->setSpacing(4);
    auto t = [pe](const QString &s) { return new QLabel(s, pe); };
    Label6 = valeur(pe, "Label6");
    Label14 = valeur(pe, "Label14");
    Label17 = valeur(pe, "Label17");
    Label20 = valeur(pe, "Label20");
    Label22 = valeur(pe, "Label22");
    Label50 = valeur(pe, "Label50");
    Label25 = valeur(pe, "Label25");
    Label26 = valeur(pe, "Label26");
    Label27 = valeur(pe, "Label27");
    Label28 = valeur(pe, "Label28");
    Label29 = valeur(pe, "Label29");
    Label34 = valeur(pe, "Label34");
    Label36 = valeur(pe, "Label36");
    Label39 = valeur(pe, "Label39");
    Label40 = valeur(pe, "Label40");
    Label42 = valeur(pe, "Label42");
    LdefenseTotal = valeur(pe, "LdefenseTotal");
    // The calculation in the order it is made: the base, the contract's multiplier, the bonuses
    // counted once, the total the attack scores against each defender, and what that is for one.
    // The words after a figure agree with it when it is filled in (rempliPages).
    m_motBouts = t(QString());
    m_motPointsFaut = t(QString());
    m_motPointsContrat = t(QString());
    m_motPointsTotal = t(QString());
    ligne(v, {t(QStringLiteral("L'attaque a ")), Label6, m_motBouts});
    ligne(v, {t(QStringLiteral("Il lui faut ")), Label14, m_motPointsFaut, t(QStringLiteral(" ; elle en a réalisé ")),
              Label17, t(QStringLiteral("."))});
    ligne(v, {t(QStringLiteral("Le contrat est ")), Label20, t(QStringLiteral(" : ")), Label50, Label22,
              m_motPointsContrat});
    ligne(v, {t(QStringLiteral("Base : ")), Label25, t(QStringLiteral("(25 + ")), Label26, t(QStringLiteral(")")),
              t(QStringLiteral(", petit au bout : ")), Label27, Label28, t(QStringLiteral(", soit ")), Label29});
    ligne(v, {t(QStringLiteral("Multiplicateur du contrat : x ")), Label34});
    ligne(v, {t(QStringLiteral("Poignées et misères : ")), Label36});
    ligne(v, {t(QStringLiteral("Chelem : ")), Label39, Label40});
    ligne(v, {t(QStringLiteral("total : ")), Label42, m_motPointsTotal, t(QStringLiteral(" pour l'attaque, soit ")), LdefenseTotal,
              t(QStringLiteral(" pour chaque défenseur."))});
    v->addStretch(1);
    pages->addTab(pe, QStringLiteral("Explication"));

    // "Evolution des scores".
    auto *graphe = new QChart;
    graphe->setTitle(QStringLiteral("Scores"));
    Chart1 = new QChartView(graphe);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    pages->addTab(Chart1, QStringLiteral("Evolution des scores"));
    pages->setCurrentIndex(0);
    pages->setGeometry(4, 4, m_taille.width() - 8, 332);

    Label51 = valeur(m_corps, "Label51");
    Label51->move(8, 340);

    auto bouton = [this](const QString &texte, const char *nom, int x, int y, int l = 180) {
        auto *b = new QPushButton(texte, m_corps);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(x, y, l, 28);
        return b;
    };
    // Three columns across the window, 11 pixels apart.
    const int lb = std::max(180, (m_taille.width() - 16 - 2 * 11) / 3);
    Bcontinue = bouton(QStringLiteral("&Continuer"), "Bcontinue", 8, 362, lb);
    Bcontinue->setDefault(true);
    BRmains = bouton(QStringLiteral("Revoir les &mains"), "BRmains", 8 + lb + 11, 362, lb);
    BRplis = bouton(QStringLiteral("Revoir les &plis"), "BRplis", 8 + 2 * (lb + 11), 362, lb);
    Brejoue = bouton(QStringLiteral("&Rejouer"), "Brejoue", 8, 396, lb);
    Bsauver = bouton(QStringLiteral("Sauver la donne"), "Bsauver", 8 + lb + 11, 396, lb);
    Barrete = bouton(QStringLiteral("&Arrêter"), "Barrete", 8 + 2 * (lb + 11), 396, lb);
    connect(Bcontinue, &QPushButton::clicked, this, &Tfinpartie::BcontinueClick);
    connect(BRmains, &QPushButton::clicked, this, &Tfinpartie::BRmainsClick);
    connect(BRplis, &QPushButton::clicked, this, &Tfinpartie::BRplisClick);
    connect(Brejoue, &QPushButton::clicked, this, &Tfinpartie::BrejoueClick);
    connect(Bsauver, &QPushButton::clicked, this, &Tfinpartie::BsauverClick);
    connect(Barrete, &QPushButton::clicked, this, &Tfinpartie::BarreteClick);

    // The trick review: a narrow column of controls, so that the box finds a place on the table
    // beside the trick and the hands; a row hidden (the hand's seat at four players) takes no room.
    Grevue = new QGroupBox(m_corps);
    Grevue->setObjectName(QStringLiteral("Grevue"));
    auto *colonne = new QVBoxLayout(Grevue);
    colonne->setContentsMargins(6, 6, 6, 6);
    colonne->setSpacing(4);
    LvoirMain = new QLabel(QStringLiteral("Voir la main de"), Grevue);
    colonne->addWidget(LvoirMain);
    Rqui = new QComboBox(Grevue);
    Rqui->setObjectName(QStringLiteral("Rqui"));
    // The longest name the Options accept shows whole.
    Rqui->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    colonne->addWidget(Rqui);
    colonne->addWidget(new QLabel(QStringLiteral("Voir le pli n°"), Grevue));
    auto *pli = new QHBoxLayout;
    pli->setSpacing(4);
    RNumPli = new QComboBox(Grevue);
    RNumPli->setObjectName(QStringLiteral("RNumPli"));
    pli->addWidget(RNumPli, 1);
    // The design's symbol-font arrows, as plain triangles.
    Rprec = new QPushButton(QStringLiteral("◀"), Grevue);
    Rprec->setObjectName(QStringLiteral("Rprec"));
    Rsuiv = new QPushButton(QStringLiteral("▶"), Grevue);
    Rsuiv->setObjectName(QStringLiteral("Rsuiv"));
    for (QPushButton *b : {Rprec, Rsuiv}) {
        b->setFixedWidth(32);
        pli->addWidget(b);
    }
    colonne->addLayout(pli);
    Rmains = new QPushButton(QStringLiteral("Revoir toutes les mains"), Grevue);
    Rmains->setObjectName(QStringLiteral("Rmains"));
    Rfin = new QPushButton(QStringLiteral("Retour à l'écran des scores"), Grevue);
    Rfin->setObjectName(QStringLiteral("Rfin"));
    // The caption on two lines keeps the box narrow.
    bugjouerie = new QPushButton(QStringLiteral("La jouerie est nulle ?\nDites-le nous !"), Grevue);
    bugjouerie->setObjectName(QStringLiteral("bugjouerie"));
    for (QPushButton *b : {Rmains, Rfin, bugjouerie})
        colonne->addWidget(b);
    Grevue->move(4, 4);
    Grevue->hide();
    connect(RNumPli, &QComboBox::activated, this, &Tfinpartie::RVoirClick);
    connect(Rqui, &QComboBox::activated, this, &Tfinpartie::RVoirClick);
    connect(Rprec, &QPushButton::clicked, this, &Tfinpartie::RprecClick);
    connect(Rsuiv, &QPushButton::clicked, this, &Tfinpartie::RprecClick);
    connect(Rmains, &QPushButton::clicked, this, &Tfinpartie::BRmainsClick);
    connect(Rfin, &QPushButton::clicked, this, &Tfinpartie::RfinClick);
    connect(bugjouerie, &QPushButton::clicked, this, &Tfinpartie::bugjouerieClick);
}

void CreeFenetre()
{
    if (!finpartie)
        finpartie = new Tfinpartie;
    MontreFenetre = [] {
        if (finpartie)
            finpartie->Montre();
        else
            TermineDonne();
    };
    Ualtern::AffichePM = [](bool positif, const QString &texte, const QString &bulle) {
        if (finpartie)
            finpartie->MontrePM(positif, texte, bulle);
    };
}

void resetFenetre()
{
    delete finpartie.data();
    finpartie = nullptr;
    MontreFenetre = nullptr;
    Ualtern::AffichePM = nullptr;
    delete revue.data();
    revue = nullptr;
    statusson = false;
    oldx1 = oldy1 = 0;
    first = 0;
    slide_down = 50;
    DecalagesRevue = {};
    CartesRevue.clear();
    MainsRevue = {};
    MainRevue = {};
    ReserveRevue = {};
    MainsZones = {};
    MontreVoirLesJeux = nullptr;
    OuvreRapportIA = nullptr;
    MessageSuivantTable = nullptr;
    EnvoieProf = nullptr;
}

// ---- Showing ------------------------------------------------------------------------------------

void Tfinpartie::Montre()
{
    Umain::Tmain *m = Umain::main;
    if (m)
        m->setEnabled(false);
    FormShow();
    m_activee = false;
    Uplacement::FixeAttente(this, true);
    show();
    raise();
    activateWindow();
    FormActivate();
}

void Tfinpartie::FormShow()
{
    m_fermeture = false;
    Label55->hide();
    Label55->setText(QStringLiteral("PM en solo"));
    Udebug::sauveCopie();
    const Ureseau::table &t = Ureseau::MaTable;
    const bool serveurs = Ureseau::JeuInternet || Ulive::IsLive || Ureseau::IsTournoiJava;
    Umain::Active(bugjouerie, Uia::IAdll || (serveurs && t.espaceCompet));

    // Waiting state 0, plain sets, the last trick stored, the partner fixed, the row counted,
    // the score and the score files.
    TermineDonne();

    if (Uextensions::Temporiser && t.Tfin < 240) {
        Uextensions::TempoToDo = Uextensions::Attente::FinDeDonne;
        const int intervalle = 1000 * t.Tfin;
        if (Umain::Tmain *m = Umain::main) {
            m->Tempo->setInterval(intervalle);
            m->Tempo->start();
        }
        debug(QStringLiteral("Tempo Fin : ") + QString::number(intervalle));
    }

    Bcontinue->setEnabled(true);
    Uinterface::BoutonPliPrecedent = false;
    if (Umain::Tmain *m = Umain::main) {
        m->PliPrec->hide();
        m->AutoPlay->hide();
        m->Ichien->show();
    }
    Uinterface::MontreChienOuEcart(ChienMisDeCote(Uextensions::Cmax));

    const TBoutonsFin b = BoutonsFin();
    Brejoue->setEnabled(b.rejoue);
    Bsauver->setEnabled(b.sauver);
    BRplis->setEnabled(b.revoir);
    BRmains->setEnabled(b.revoir);

    prepareGrille();
    rempliPages();
    rempliGrille();

    if (Ureseau::IsServ && Uextensions::JeuEnReseau())
        Ureseau::EnvoieInfosTable(255);

    Uextensions::StatGraph(Chart1->chart(), Uia::nombre);

    // A pending automatic report of an engine fault goes out, silently.
    if (!UIADLL::envoyerBugIA.isEmpty()) {
        Udebug::envoyerBug(QStringLiteral("VL ") + Umain::Version, UIADLL::envoyerBugIA, true);
        UIADLL::envoyerBugIA.clear();
    }

    if (jeuHorsLigne() && !Uia::IAdll) {
        QPalette p = Label55->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        Label55->setPalette(p);
        ecrit(Label55, QStringLiteral("Comparatif en cours..."));
        Ualtern::IAReplay();
        // Shown only while a replay really runs, so that the notice never stays for nothing.
        Label55->setVisible(Ualtern::iareplayencours);
        // The replay plays on the table and over the deal's records: the review waits for its end.
        if (Ualtern::iareplayencours && Uextensions::PartieEnCours) {
            BRplis->setEnabled(false);
            BRmains->setEnabled(false);
        }
    }
}

void Tfinpartie::FormActivate()
{
    if (!m_activee) {
        m_activee = true;
        statusson = Usons::enabled;
        Usons::enabled = false;
    }
    // The table chat window had the focus when the deal ended: it is shown again and keeps it,
    // also when this window's showing activates it once more just after.
    const std::int64_t maintenant = Uextensions::Maintenant();
    if (RetourAuChat || (first > 0 && maintenant - first < 200)) {
        if (RetourAuChat) {
            RetourAuChat = false;
            first = maintenant;
        }
        try {
            Uchat::Montre();
            if (QWidget *c = Uchat::Chat()) {
                c->raise();
                c->activateWindow();
            }
        } catch (...) {
        }
    }
}

void Tfinpartie::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormActivate();
    QWidget::changeEvent(e);
}

// ---- The pages ------------------------------------------------------------------------------------

void Tfinpartie::prepareGrille()
{
    const int n = Uia::nombre;
    if (n < 3 || n > 5)
        return;
    const int lignes = Uextensions::nbparties[n];
    details->setColumnCount(n + 1);
    const int largeurGrille = details->width() - 2 * details->frameWidth();
    if (lignes > 0) {
        // The row numbers whole in the grid's font, the last one the widest (its digits as wide
        // as zeros, for a font whose digits differ): the cell's grid line and the painter's two
        // margins of 2 taken off, and a pixel to spare. The seats share the rest.
        const QFontMetrics fm(details->font());
        const QString derniere = QString::number(lignes);
        const int numeros = std::max(fm.horizontalAdvance(derniere), fm.horizontalAdvance(QString(derniere.size(), u'0')));
        const int l = (largeurGrille - n - (numeros + 6)) / n;
        for (int i = 1; i <= n; ++i)
            details->setColumnWidth(i, l);
        details->setColumnWidth(0, largeurGrille - n * l - n);
    } else {
        for (int i = 0; i <= n; ++i)
            details->setColumnWidth(i, largeurGrille / (n + 1) - 1);
    }
    details->setRowCount(1);
    // The names row holds one line of the grid's font, as the score rows.
    details->setRowHeight(0, std::max(details->verticalHeader()->defaultSectionSize(), details->fontMetrics().height() + 4));
    details->setItem(0, 0, new QTableWidgetItem(QString()));
    for (int i = 1; i <= n; ++i) {
        auto *nom = new QTableWidgetItem(Uia::jou[i].pseudo);
        // The whole name under the mouse, for one cut short.
        nom->setToolTip(Uia::jou[i].pseudo);
        details->setItem(0, i, nom);
    }

    const bool cinq = n == 5;
    const std::uint8_t T = Uextensions::Cmeneur;
    const std::uint8_t A = Uia::appele;
    LappeleTitre->setVisible(cinq);
    Lappele->setVisible(cinq);
    const bool avecAppele = cinq && A != T;
    Label10Titre->setVisible(avecAppele);
    Label10->setVisible(avecAppele);
    const double f = Uextensions::ratePPI();
    const int yDefense = arrondi((avecAppele ? 280 : 256) / f) + 8;
    Label11Titre->move(Label11Titre->x(), yDefense);
    Label11->move(Label11->x(), yDefense);
    const int yContrat = arrondi((cinq ? 72 : 56) / f);
    LcontratTitre->move(LcontratTitre->x(), yContrat);
    Lcontrat->move(Lcontrat->x(), yContrat);
    LprimesTitre->move(LprimesTitre->x(), yContrat + 24);
    ListBox1->move(ListBox1->x(), yContrat + 24);
    // The lines under the bonus list go down with it at five players, clear of its bottom.
    const int yBouts = std::max(152, ListBox1->geometry().bottom() + 7);
    const auto place = [](QWidget *w, int y) {
        if (w)
            w->move(w->x(), y);
    };
    place(findChild<QLabel *>(QStringLiteral("Label3")), yBouts);
    place(Label5, yBouts);
    place(findChild<QLabel *>(QStringLiteral("Label4")), yBouts + 20);
    place(Label8, yBouts + 20);
    place(Label7, yBouts + 44);
    // Clear of the score grid: a long name in a smaller font, never below a readable size; one
    // too long even then ends in "…", whole in its tip.
    const auto nom = [this](QLabel *l, const QString &texte) {
        const int place = details->x() - 8 - l->x();
        QFont f = font();
        while (f.pointSizeF() > PoliceNomsMin && QFontMetrics(f).horizontalAdvance(texte) > place)
            f.setPointSizeF(std::max(PoliceNomsMin, f.pointSizeF() - 0.5));
        l->setFont(f);
        const QString court = l->fontMetrics().elidedText(texte, Qt::ElideRight, place);
        ecrit(l, court);
        l->setToolTip(court == texte ? QString() : texte);
        if (l->width() > place)
            l->resize(place, l->height());
    };
    nom(Lpreneur, T >= 1 && T <= 5 ? Uia::jou[T].pseudo : QString());
    if (cinq)
        nom(Lappele, A >= 1 && A <= 5 ? Uia::jou[A].pseudo : QString());
    ecrit(Lcontrat, Uextensions::Scontrat[ContratBorne(Uextensions::Cmax)]);
}

void Tfinpartie::rempliPages()
{
    const TExplication &e = Explication;
    const QString nb = QString::number(e.nbbouts);
    ecrit(Label5, nb);
    ecrit(Label6, nb);
    ecrit(m_motBouts, accorde(e.nbbouts, QStringLiteral(" bout")) + QStringLiteral("."));
    ecrit(Label14, QString::number(e.pointsNecessaires));
    ecrit(m_motPointsFaut, accorde(e.pointsNecessaires, QStringLiteral(" point")));
    ecrit(m_motPointsContrat, accorde(e.diff, QStringLiteral(" point")) + QStringLiteral("."));
    ecrit(m_motPointsTotal, accorde(e.pts, QStringLiteral(" point")));
    ecrit(Label8, e.totpointsTexte);
    ecrit(Label17, e.totpointsTexte);
    ecrit(Label20, e.reussi);
    ecrit(Label25, e.signe);
    ecrit(Label50, e.signe);
    ecrit(Label22, QString::number(e.diff));
    ecrit(Label26, QString::number(e.diff));
    ecrit(Label7, e.resultat);
    ecrit(Label27, e.signePetit);
    ecrit(Label28, e.valeurPetit);
    ecrit(Label29, QString::number(e.base));
    ecrit(Label34, QString::number(e.multiplicateur));
    ecrit(Label36, QString::number(e.primes));
    ecrit(Label39, e.signeChelem);
    ecrit(Label40, e.valeurChelem);
    ecrit(Label42, QString::number(e.pts));
    ecrit(LdefenseTotal, QString::number(e.scoreDefense));
    ListBox1->clear();
    ListBox1->addItems(e.listePrimes);
    ListBox1->setCurrentRow(0);
    ecrit(Label9, QString::number(e.scorePreneur));
    if (e.appeleSepare)
        ecrit(Label10, QString::number(e.scoreAppele));
    ecrit(Label11, QString::number(e.scoreDefense));
    ecrit(Label51, e.comptabilise);
}

void Tfinpartie::rempliGrille()
{
    const int n = Uia::nombre;
    if (n < 3 || n > 5)
        return;
    const int lignes = Uextensions::nbparties[n];
    const int hauteurLigne = details->verticalHeader()->defaultSectionSize();
    const int maxLignes = (details->height() - 2 * details->frameWidth() - details->rowHeight(0)) / hauteurLigne;
    const int debutLignes = std::max(1, lignes - maxLignes + 3);
    details->setRowCount(std::min(maxLignes + 1, lignes + 2));
    for (int r = debutLignes - 1; r <= lignes; ++r) {
        const int g = r - debutLignes + 2;
        if (g < 1 || g >= details->rowCount())
            continue;
        details->setItem(g, 0, new QTableWidgetItem(QString::number(r)));
        for (int i = 1; i <= n; ++i)
            details->setItem(g, i, new QTableWidgetItem(QString::number(Uextensions::Score[n][r][i])));
    }
    if (details->rowCount() > 1)
        details->setCurrentCell(1, 1);
    // A sheet that misses deals of the table does not pass for the table's.
    LfeuilleIncomplete->setText(Uextensions::FeuilleIncomplete());
    LfeuilleIncomplete->setVisible(!LfeuilleIncomplete->text().isEmpty());
}

// ---- Closing ------------------------------------------------------------------------------------

bool Tfinpartie::FormCloseQuery()
{
    if (m_activee) {
        Usons::enabled = statusson;
        m_activee = false;
    }
    Umain::Tmain *m = Umain::main;
    if (m && !m->isEnabled()) {
        m->setEnabled(true);
        Uinterface::lancemenu();
    }
    return true;
}

void Tfinpartie::FormClose()
{
    Ualtern::ArreteReplay();
    Label55->hide();
    if (Umain::Tmain *m = Umain::main) {
        m->Tempo->stop();
        m->TempoRestant->stop();
        m->LabelTempsRestant->hide();
    }
    UVoirLesJeux::Ferme();
    if (MessageSuivantTable)
        MessageSuivantTable();
}

void Tfinpartie::closeEvent(QCloseEvent *e)
{
    if (m_fermeture || !isVisible()) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    m_fermeture = true;
    FormClose();
    e->accept();
}

namespace {

// The keys of a dialog that move the focus or press the focused control.
bool toucheDeNavigation(int touche)
{
    switch (touche) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

// A button the key can press: on screen and enabled.
QPushButton *pressable(QPushButton *b)
{
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

} // namespace

bool Tfinpartie::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The window keeps the keys its controls would take as typing (a letter choosing a row of
        // the grid or a trick of the list), not those of a dialog: Tab, the arrows and Space move
        // and press as anywhere, Alt and an underlined letter presses its button, Enter presses
        // the focused button or else "Continuer", Escape "Arrêter". A held Enter or Escape
        // presses once: its repeats never reach the window that comes next.
        const auto *k = static_cast<QKeyEvent *>(e);
        const int touche = k->key();
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Escape) {
            if (e->type() == QEvent::KeyPress && !k->isAutoRepeat() && mods == Qt::NoModifier) {
                QPushButton *b = touche == Qt::Key_Escape ? pressable(Barrete)
                                 : pressable(qobject_cast<QPushButton *>(o)) ? static_cast<QPushButton *>(o)
                                                                              : pressable(Bcontinue);
                if (b)
                    b->click();
            }
            e->accept();
            return true;
        }
        if (toucheDeNavigation(touche) || (mods & Qt::AltModifier))
            break;
        e->accept();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (o == Label55)
            Label55Click();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

// ---- The way on -----------------------------------------------------------------------------------

void Tfinpartie::BcontinueClick()
{
    // The table has ended (its host left): no deal follows, and none of this program's own goes
    // into the table's sheet.
    if (!Bcontinue->isEnabled())
        return;
    if (revue && revue->isVisible())
        RfinClick();
    if (Umain::main)
        Umain::main->setEnabled(true);
    close();
    if (Udiffere::isdiffere) {
        // The deferred tournament records the deal and deals its next one.
        Udiffere::diffscore();
        Udiffere::differe(std::uint8_t(Udiffere::numencours + 1));
    } else {
        Uextensions::nouvellePartie();
    }
    debug(QStringLiteral("Tfinpartie.BcontinueClick"));
}

void Tfinpartie::BarreteClick()
{
    // A player of a table joined or opened from the lobby goes back to the lobby.
    const bool versLeLobby = Ureseau::LanceInt || Ulive::IsLive;
    if (Umain::main)
        Umain::main->setEnabled(true);
    if (Udiffere::isdiffere)
        Udiffere::differe_stop();
    if (Umain::FermeTousLesSockets)
        Umain::FermeTousLesSockets();
    Ureseau::DestructionTable();
    Uchat::Cache();
    Uinterface::lancemenu();
    close();
    // A lobby left open at the table is usable again.
    Ureseau::Fenetres.BoutonsLobby(true);
    if (versLeLobby)
        Ureseau::Fenetres.MontreLobby();
}

void Tfinpartie::BrejoueClick()
{
    if (Umain::main)
        Umain::main->setEnabled(true);
    close();
    Uextensions::lancePartie(Uextensions::DonneEnCours);
}

void Tfinpartie::BsauverClick()
{
    if (Uinternet::modeprof && EnvoieProf) {
        if (EnvoieProf())
            Uboites::Message(QStringLiteral("Partie transmise."), QStringLiteral("mode prof"),
                             Uboites::Genre::Information, this);
        return;
    }
    if (Umain::main)
        Umain::main->Sauvegarder1Click();
}

void Tfinpartie::BRmainsClick()
{
    if (MontreVoirLesJeux)
        MontreVoirLesJeux();
    else
        UVoirLesJeux::Montre();
}

void Tfinpartie::bugjouerieClick()
{
    if (OuvreRapportIA)
        OuvreRapportIA();
}

void Tfinpartie::MontrePM(bool positif, const QString &texte, const QString &bulle)
{
    QPalette p = Label55->palette();
    p.setColor(QPalette::WindowText, positif ? QColor(0, 128, 0) : QColor(128, 0, 0));
    Label55->setPalette(p);
    ecrit(Label55, texte);
    if (!bulle.isEmpty())
        Label55->setToolTip(bulle);
    Label55->show();
    const TBoutonsFin b = BoutonsFin();
    BRplis->setEnabled(b.revoir);
    BRmains->setEnabled(b.revoir);
    update();
}

void Tfinpartie::Label55Click()
{
    Uboites::Message(QStringLiteral(" Vous cumulez actuellement ") + Ualtern::TextePM(Ualtern::totptsmatch)
                         + QStringLiteral(" points de matchs contre le bot"),
                     QStringLiteral("Comparatif"), Uboites::Genre::Information, this);
}

// ---- The trick review -----------------------------------------------------------------------------

void Tfinpartie::BRplisClick()
{
    Umain::Tmain *m = Umain::main;
    const int n = Uia::nombre;
    slide_down = Umain::lY / 2;
    if (revue)
        revue->hide();
    if (n == 4) {
        LvoirMain->hide();
        Rqui->hide();
        if (m)
            m->Gspectateur->hide();
    }
    oldx1 = x();
    oldy1 = y();
    // The table no longer waits on it: the review goes along the table.
    Uplacement::FixeAttente(this, false);
    setWindowTitle(QStringLiteral("Revoir les plis"));
    Grevue->show();
    pages->hide();
    for (QPushButton *b : {Bcontinue, Barrete, BRmains, BRplis, Brejoue, Bsauver})
        b->hide();
    Label51->hide();
    Rqui->clear();
    for (int i = 1; i <= n; ++i)
        Rqui->addItem(Uia::jou[i].pseudo);
    Grevue->adjustSize();
    const double f = Uextensions::ratePPI();
    const int l = std::max(arrondi(230 / f), Grevue->width() + 10);
    const int h = std::max(arrondi(228 / f), Grevue->height() + 10);
    fixeTaille(QSize(l, h));
    Grevue->setGeometry(4, 4, l - 8, Grevue->height());
    if (m) {
        m->Ichien->hide();
        // The play's last button has no place in the review.
        m->PliPrec->hide();
    }
    Uextensions::PartieEnCours = true;

    RNumPli->clear();
    for (int k = 1; k <= Uia::nbplis && k <= 24; ++k)
        RNumPli->addItem(QStringLiteral("Pli n° ") + QString::number(k));
    Rqui->setCurrentIndex(std::clamp<int>(Uia::mapos, 1, std::max(n, 1)) - 1);

    DecalagesRevue = {};
    for (int i = 1; i <= n; ++i) {
        Umain::Tens &e = Umain::ens[i];
        if (!e.cart)
            continue;
        for (QWidget *w : {static_cast<QWidget *>(e.nom), static_cast<QWidget *>(e.l0),
                           static_cast<QWidget *>(e.l1), static_cast<QWidget *>(e.l2),
                           static_cast<QWidget *>(e.cart)})
            w->show();
    }
    placeNomsRevue();

    // Beside the main window when the screen has room; else in a corner of the table, which the
    // hands leave free.
    const std::optional<QPoint> aCote = placeACote();
    ReserveRevue = aCote ? QRect() : coinRevue();
    RNumPli->setCurrentIndex(0);
    RVoirClick();
    if (aCote)
        move(*aCote);
    else if (m)
        move(m->tapis->mapToGlobal(ReserveRevue.topLeft()));
    // The main window enabled first: the menus follow their window's state when it changes.
    if (m) {
        m->setEnabled(true);
        m->update();
    }
    menusJeu(false);
}

namespace {

// A name of the review centred on its seat's card: whole where its row has room, else its
// beginning and an ellipsis, clear of the hands, of the review box's corner, of the other cards
// and half-way to a name on its row.
void ajusteNomRevue(int seat)
{
    const Umain::Tmain *m = Umain::main;
    const Umain::Tens &e = Umain::ens[seat];
    if (!m || !e.nom || !e.cart)
        return;
    const auto centre = [](const Umain::Tens &t) {
        const QWidget *w = t.nom->isVisible() && t.cart->isVisible() ? static_cast<const QWidget *>(t.cart) : t.nom;
        return w->x() + w->width() / 2;
    };
    const int x = centre(e);
    QList<QRect> obstacles;
    // The review's picture lies at the table's corner.
    for (int s = 1; s <= 4; ++s)
        obstacles << MainsZones[s];
    if (!MainRevue.isEmpty())
        obstacles << MainRevue.translated(m->jeu->pos());
    obstacles << ReserveRevue;
    for (int s = 1; s <= Uia::nombre && s <= 5; ++s) {
        const Umain::Tens &t = Umain::ens[s];
        if (s == seat || !t.cart || !t.nom || !t.nom->isVisible())
            continue;
        obstacles << t.cart->geometry();
        const int autre = centre(t), milieu = (x + autre) / 2;
        obstacles << QRect(QPoint(std::min(milieu, autre), t.nom->y()),
                           QPoint(std::max(milieu, autre), t.nom->y() + t.nom->height() - 1));
    }
    Uinterface::AjusteNom(e.nom, x, obstacles, 0);
}

} // namespace

void Tfinpartie::placeNomsRevue()
{
    const int n = Uia::nombre;
    const int moi = (Uia::mapos - 1) % 4 + 1;
    for (int i = 1; i <= 4 && i <= n; ++i) {
        Umain::Tens &e = Umain::ens[i];
        if (!e.cart)
            continue;
        // One's own name just above one's card, the others' just under theirs.
        const int y = i == moi ? e.cart->y() - e.nom->height() : e.cart->y() + e.cart->height();
        e.nom->move(e.nom->x(), y);
        e.l0->hide();
        e.l1->hide();
        e.l2->hide();
    }
    // Once every name stands on its row.
    for (int i = 1; i <= 4 && i <= n; ++i)
        ajusteNomRevue(i);
}

void Tfinpartie::fixeTaille(QSize s)
{
    m_corps->setFixedSize(s);
    UsansCadre::ActiveTaille(this);
}

QSize Tfinpartie::cadre() const
{
    return size() + (frameGeometry().size() - geometry().size());
}

std::optional<QPoint> Tfinpartie::placeACote() const
{
    const Umain::Tmain *m = Umain::main;
    if (!m)
        return std::nullopt;
    const QRect zone = Uplacement::Zone(this);
    const QRect fenetre = m->frameGeometry();
    const int haut = m->tapis->mapToGlobal(QPoint(0, 0)).y();
    for (const int x : {fenetre.right() + 1, fenetre.left() - cadre().width()}) {
        const QRect r(QPoint(x, haut), cadre());
        if (zone.contains(r))
            return r.topLeft();
    }
    return std::nullopt;
}

QRect Tfinpartie::coinRevue() const
{
    const Umain::Tmain *m = Umain::main;
    if (!m)
        return {};
    const QSize t = m->tapis->size(), c = cadre();
    // The side columns of a whole hand, two abreast when one column would hide its suits.
    const int cartes = Uextensions::NbCartJeu();
    const int w = Umain::lX
                  + (cartes > 1 && (t.height() - Umain::lY) / (cartes - 1) < Umain::IndexCarte().height()
                         ? Umain::IndexCarte().width() + 4 : 0);
    const bool colonnes = Uia::nombre == 4;
    // The table's corners; at four players also the places just inside the side columns of
    // hands, so that a column keeps its whole height (its cards' indices readable).
    QList<QPoint> places = {QPoint(t.width() - c.width(), 0), QPoint(t.width() - c.width(), t.height() - c.height()),
                            QPoint(0, 0), QPoint(0, t.height() - c.height())};
    if (colonnes)
        for (const int y : {t.height() - c.height(), 0})
            places << QPoint(t.width() - w - 4 - c.width(), y) << QPoint(w + 4, y);
    // The place that hides the least of the trick, of the names and of the side columns.
    QRect meilleur;
    qint64 cout = -1;
    for (const QPoint p : places) {
        const QRect r(p, c);
        qint64 k = 0;
        const auto couvre = [&r, &k](const QRect &g, qint64 poids) {
            const QRect i = r.intersected(g);
            k += poids * qint64(i.width()) * i.height();
        };
        for (int s = 1; s <= 5; ++s)
            for (const auto &[wg, poids] : {std::pair<const QWidget *, qint64>{Umain::ens[s].cart, 100},
                                            std::pair<const QWidget *, qint64>{Umain::ens[s].nom, 10}})
                if (wg && wg->isVisible())
                    couvre(wg->geometry(), poids);
        if (colonnes) {
            couvre(QRect(0, 0, w, t.height()), 20);
            couvre(QRect(t.width() - w, 0, w, t.height()), 20);
        }
        if (cout < 0 || k < cout) {
            cout = k;
            meilleur = r;
        }
    }
    return meilleur;
}

namespace {

// Each card of the trick at the seat that played it; the leader's name bold and underlined.
void montrePli(int n, const Tpli &pli)
{
    for (int i = 1; i <= n; ++i) {
        const int seat = (pli.entame + i - 2 + n) % n + 1;
        try {
            Uinterface::affichecarte(seat, pli.cartes[i]);
        } catch (...) {
            // A card that cannot be drawn leaves its place empty; the others still show.
        }
    }
    for (int i = 1; i <= n; ++i)
        if (QLabel *nom = Umain::ens[i].nom) {
            QFont f = nom->font();
            f.setBold(i == pli.entame);
            f.setUnderline(i == pli.entame);
            nom->setFont(f);
            // Still centred over the card in its new weight.
            if (Umain::ens[i].cart && nom->isVisible())
                ajusteNomRevue(i);
        }
}

} // namespace

void Tfinpartie::RVoirClick()
{
    const int n = Uia::nombre;
    MainRevue = {};
    if (n == 4) {
        Reply4Click();
        return;
    }
    const int t = RNumPli->currentIndex() + 1;
    if (t < 1 || t > 24)
        return;
    montrePli(n, Uia::LesPlis[t]);
    const int p = Rqui->currentIndex() >= 0 ? Rqui->currentIndex() + 1 : Uia::mapos;
    MainsRevue = {};
    MainsRevue[p] = MainAvantPli(std::uint8_t(p), t);
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    Umain::TImage *j = m->jeu;
    j->setUpdatesEnabled(false);
    j->efface();
    // Centred for the cards it holds then, not where the last trick's single card stood; clear
    // of the review box's corner.
    const int cartes = MainsRevue[p].count();
    int pas = Umain::lX / 3;
    int gauche = Uinterface::GaucheMain(cartes, pas);
    const QRect b = ReserveRevue.translated(-j->pos());
    if (!b.isEmpty() && b.bottom() >= Uinterface::decaY && cartes > 1) {
        const bool aDroite = b.center().x() > j->width() / 2;
        const int a = aDroite ? 0 : b.right() + 5;
        const int z = aDroite ? b.left() - 4 : j->width();
        pas = std::clamp((z - a - Umain::lX) / (cartes - 1), 1, pas);
        gauche = std::clamp(gauche, a, std::max(a, z - pas * (cartes - 1) - Umain::lX));
    }
    int k = 0;
    MainsRevue[p].pourChaque([&](Tcarte c) {
        j->dessine(gauche + pas * k, Uinterface::decaY, Umain::cartes2[c]);
        ++k;
    });
    MainRevue = k > 0 ? QRect(gauche, Uinterface::decaY, pas * (k - 1) + Umain::lX, Umain::lY) : QRect();
    j->setUpdatesEnabled(true);
    j->show();
    j->update();
    // The names clear of the hand now drawn.
    for (int i = 1; i <= n; ++i)
        if (Umain::ens[i].nom && Umain::ens[i].nom->isVisible())
            ajusteNomRevue(i);
}

void Tfinpartie::Reply4Click()
{
    const int n = 4;
    const int t = RNumPli->currentIndex() + 1;
    if (t < 1 || t > 24)
        return;
    montrePli(n, Uia::LesPlis[t]);
    MainsRevue = {};
    for (int i = 1; i <= n; ++i)
        MainsRevue[i] = MainAvantPli(std::uint8_t(i), t);
    dessineMainsRevue();
}

void Tfinpartie::dessineMainsRevue()
{
    Umain::Tmain *m = Umain::main;
    Umain::TImage *r = imageRevue();
    if (!m || !r)
        return;
    const int cw = m->tapis->width();
    const int ch = m->tapis->height();
    const int w = Umain::lX, h = Umain::lY;
    const int s = Uinterface::espa > 0 ? Uinterface::espa : w / 3;
    r->move(0, 0);
    r->setTaille(cw + 600, ch + 300);
    if (!Uoptions::PbGraph)
        r->efface();
    const int moi = (Uia::mapos - 1) % 4 + 1;
    int suivant = Uia::mapos % 4 + 1;
    const int face = (Uia::mapos + 1) % 4 + 1;
    int avant = (Uia::mapos + 2) % 4 + 1;
    // The next seat sits on the right when play runs anti-clockwise, on the left otherwise: each
    // side hand goes along the edge where its seat's card lies.
    if (Umain::ens[suivant].cart && Umain::ens[avant].cart
        && Umain::ens[suivant].cart->x() < Umain::ens[avant].cart->x())
        std::swap(suivant, avant);
    // Every hand whole on the table: the rows along the top and bottom edges, the columns down
    // the side edges, each with a step that fits its room. The corner left to the review box,
    // when there is one, stays free: the row on its side stops short of it, the column on its
    // side ends before it. A hand whose step would hide the rank or the suit in its cards'
    // corners goes in two lines, the second one a corner further in.
    int k = 0; // cards after the first in the largest hand as trick t begins
    for (int i = 1; i <= 4; ++i)
        k = std::max(k, MainsRevue[i].count() - 1);
    const int cartes = k + 1;
    const QRect &b = ReserveRevue;
    const QSize index = Umain::IndexCarte();
    struct Ligne {
        int debut = 0, pas = 0; // along the edge
        int parLigne = 0;       // cards in the first line
        int decalage = 0;       // from the first line to the second, 0 for one line
    };
    // A hand across the room from a to z, each card `taille` long: centred, its step at most
    // the larger of s and `coin`, the corner's length that must show.
    const auto ligne = [&](int a, int z, int taille, int coin, int epaisseurCoin) {
        const bool deux = cartes > 1 && (z - a - taille) / (cartes - 1) < coin;
        Ligne l;
        l.parLigne = deux ? (cartes + 1) / 2 : cartes;
        l.decalage = deux ? epaisseurCoin + 4 : 0;
        const int n = l.parLigne - 1;
        l.pas = n > 0 ? std::clamp((z - a - taille) / n, 1, std::max(s, coin)) : s;
        l.debut = a + std::max(0, (z - a - taille - n * l.pas) / 2);
        return l;
    };
    const auto colonne = [&](bool aDroite) {
        int a = 0, z = ch;
        if (b.intersects(QRect(aDroite ? cw - w - index.width() - 4 : 0, 0, w + index.width() + 4, ch))) {
            if (b.center().y() < ch / 2)
                a = b.bottom() + 5;
            else
                z = b.top() - 4;
        }
        return ligne(a, z, h, index.height(), index.width());
    };
    const Ligne aDroite = colonne(true), aGauche = colonne(false);
    const auto rangee = [&](bool enHaut) {
        int a = w + aGauche.decalage + 4, z = cw - w - aDroite.decalage - 4;
        if (b.intersects(QRect(0, enHaut ? 0 : ch - h - index.height() - 4, cw, h + index.height() + 4))) {
            if (b.center().x() > cw / 2)
                z = std::min(z, b.left() - 4);
            else
                a = std::max(a, b.right() + 5);
        }
        return ligne(a, z, w, index.width(), index.height());
    };
    const Ligne enBas = rangee(false), enHaut = rangee(true);
    MainsZones = {};
    CartesRevue.clear();
    // The first line is the upper or the left one; the second lies over its lower or right part.
    const auto dessine = [&](int seat, const Ligne &l, QPoint origine, bool enColonne) {
        int n = 0;
        QRect zone;
        MainsRevue[seat].pourChaque([&](Tcarte c) {
            const int le = n / l.parLigne, rang = n % l.parLigne;
            const QPoint p = origine
                             + (enColonne ? QPoint(le * l.decalage, l.debut + rang * l.pas)
                                          : QPoint(l.debut + rang * l.pas, le * l.decalage));
            try {
                r->dessine(p.x(), p.y(), Umain::cartes2[c]);
            } catch (...) {
            }
            CartesRevue.append({std::uint8_t(seat), c, QRect(p, QSize(w, h))});
            zone |= QRect(p, QSize(w, h));
            ++n;
        });
        MainsZones[seat] = zone;
    };
    dessine(moi, enBas, QPoint(0, ch - h - enBas.decalage), false);
    dessine(suivant, aDroite, QPoint(cw - w - aDroite.decalage, 0), true);
    dessine(face, enHaut, QPoint(0, 0), false);
    dessine(avant, aGauche, QPoint(0, 0), true);

    // The trick's cards between the rows, clear of their corners: the top one below the top
    // row's corners, the bottom one above the bottom row, with room for the two names between
    // them (the person's over its card, the one opposite under its own).
    const int plusHaut = enHaut.decalage + index.height() + 2;
    const int plusBas = ch - h - enBas.decalage - 2 - h;
    const auto place = [&](int seat, int y) {
        QWidget *c = Umain::ens[seat].cart;
        if (!c)
            return;
        const int avant = c->y() - DecalagesRevue[seat];
        const int y2 = std::max(plusHaut, std::min(y, plusBas));
        DecalagesRevue[seat] = y2 - avant;
        c->move(c->x(), y2);
    };
    for (int i = 1; i <= 4; ++i)
        if (QWidget *c = Umain::ens[i].cart)
            place(i, c->y() - DecalagesRevue[i]);
    if (QWidget *haut = Umain::ens[face].cart; haut && Umain::ens[moi].cart) {
        const int ecart = 2 * Umain::ens[moi].nom->height() + 4;
        if (Umain::ens[moi].cart->y() < haut->y() + h + ecart)
            place(moi, haut->y() + h + ecart);
    }
    placeNomsRevue();
    r->lower();
    r->show();
}

void Tfinpartie::RprecClick()
{
    const bool precedent = sender() == Rprec;
    const int i = RNumPli->currentIndex();
    if (precedent && i > 0)
        RNumPli->setCurrentIndex(i - 1);
    else if (!precedent && i + 1 < RNumPli->count())
        RNumPli->setCurrentIndex(i + 1);
    RVoirClick();
}

void Tfinpartie::RfinClick()
{
    Umain::Tmain *m = Umain::main;
    const int n = Uia::nombre;
    if (revue)
        revue->hide();
    if (n == 4) {
        LvoirMain->show();
        Rqui->show();
    }
    if (m) {
        m->jeu->hide();
        m->Ichien->show();
        m->update();
        m->setEnabled(false);
    }
    move(oldx1, oldy1);
    ReserveRevue = {};
    Uplacement::FixeAttente(this, true);
    setWindowTitle(QStringLiteral("Fin de la partie"));
    pages->show();
    for (QPushButton *b : {BRmains, Bcontinue, BRplis, Barrete, Brejoue, Bsauver})
        b->show();
    Label51->show();
    fixeTaille(m_taille);
    Grevue->hide();
    Uextensions::QuitteDonne(Uextensions::TDonneQuittee::RevueFinie);
    menusJeu(true);
    for (int i = 1; i <= n; ++i) {
        Umain::Tens &e = Umain::ens[i];
        if (!e.cart)
            continue;
        for (QWidget *w : {static_cast<QWidget *>(e.nom), static_cast<QWidget *>(e.l0),
                           static_cast<QWidget *>(e.l1), static_cast<QWidget *>(e.l2),
                           static_cast<QWidget *>(e.cart)})
            w->hide();
        if (n == 4)
            e.cart->move(e.cart->x(), e.cart->y() - DecalagesRevue[i]);
    }
    DecalagesRevue = {};
}

} // namespace Ufinpartie
