/*
 * Builds and runs the online lobby's window: the list of tables beside the chat, an options page,
 * the player search, and the actions that join, watch or create a table. Rangees and lestables
 * hold the list's data; ListeChangee makes RemplitTables rebuild one item per entry, and the
 * delegate then paints straight from those two globals. Option widgets are copied into Uoptions
 * before the list is rebuilt. Internet() creates the single window on demand and installs the
 * hooks through which the network code drives it. showEvent starts the refresh timer and, by
 * option, the chat; hideEvent ends both.
 */
#include "lobby/UinternetFenetre.h"

#include "base/Uboites.h"
#include "base/Utitre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "lobby/Uconnexion.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetIcones.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QAction>
#include <QHideEvent>
#include <QShowEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Uinternet {

// Set by ConnexionEtablie just before it shows the lobby, and cleared by the showEvent that finds
// it set, which then skips its own list request once.
bool VientDeSeConnecter = false;
// This hook and the ones below may be empty, so test them before a call. Here an empty hook raises
// no objection, while one that returns false cancels the join.
std::function<bool()> AvertissementFFT;
std::function<bool()> AvertissementMessageriesInterdites;
std::function<void(bool)> MontreBienvenue;
// BcreerClick disables the whole lobby window before it calls this, and does not enable it again
// itself.
std::function<void()> MontreCreerTable;
std::function<void()> MontreLegende;
std::function<void()> EspaceCompetition;

namespace {

// A QPointer turns null by itself when its window is destroyed. The search dialog is a child of
// the lobby, so deleting the lobby clears both pointers.
QPointer<TInternet> g_fenetre;
QPointer<TRechercheJoueur> g_recherche;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// Draws a row of the list: headings in navy bold; a table on the colour of who sits there, its
// players, then its comment in italics.
class TDessinTables : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Takes nothing from the item but its row number; texts, colours and icons come from the
    // globals. Row k of the widget must therefore stand for Rangees[k], as RemplitTables builds
    // it.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows count from 0 in Qt and from 1 here: row 0 gives rangee 1, which reads Rangees[0]. A
        // row past the end of Rangees gets t = 0 and is painted as a heading without text, so a
        // widget longer than the data reads nothing out of bounds.
        const int rangee = index.row() + 1;
        const int t = rangee <= Rangees.size() ? Rangees[rangee - 1].table : 0;
        const QRect r = option.rect;
        p->save();
        QFont f = option.font;
        if (t == 0) {
            p->fillRect(r, option.palette.base());
            f.setBold(true);
            p->setFont(f);
            p->setPen(QColor(0, 0, 128));
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        rangee <= Rangees.size() ? Rangees[rangee - 1].texte : QString());
        } else if (t >= 1 && t <= NbTables) {
            const Ureseau::table &tb = lestables[t];
            const bool choisie = option.state & QStyle::State_Selected;
            // The first match wins: selection, then an ignored player, then UnProfDansTable, then
            // a friend. A table with both a friend and an ignored player gets the ignored colour,
            // and selecting a row hides all three.
            QColor fond(238, 243, 238);
            if (choisie)
                fond = QColor(167, 167, 167);
            else if (UnIgnoreDansTable(t))
                fond = QColor(238, 204, 187);
            else if (UnProfDansTable(t))
                fond = QColor(255, 153, 255);
            else if (UnAmiDansTable(t))
                fond = QColor(187, 238, 187);
            p->fillRect(r, fond);
            p->setFont(f);
            // The icons: fill, state, entry mode, outside the ranking, signalling.
            const int m = r.top() + (r.height() - HauteurIcone) / 2;
            // The icons have fixed columns 18 pixels apart, at 4, 22, 40, 58 and 76, so a missing
            // one leaves a gap and the others stay aligned down the list. A negative number here
            // means that no fill icon is drawn.
            const int remplissage = IconeRemplissage(tb.nombre, remplissement(t));
            if (remplissage >= 0)
                p->drawPixmap(r.left() + 4, m, IconeTable(remplissage));
            // Modes 1 to 3 use icons 17 to 19, just after icon 16, which marks HorsClassement. Any
            // other mode draws nothing.
            if (tb.ModeEntree >= 1 && tb.ModeEntree <= 3)
                p->drawPixmap(r.left() + 40, m, IconeTable(16 + tb.ModeEntree));
            if (tb.HorsClassement)
                p->drawPixmap(r.left() + 58, m, IconeTable(16));
            if (tb.FFT)
                p->drawPixmap(r.left() + 76, m, IconeTable(15));
            DessineEtat(*p, QRect(r.left() + 22, r.top(), 16, r.height()), tb.etat);
            const QFontMetrics fm(f);
            // The text starts after the last icon column. The comment follows the measured width
            // of desc plus 8: with a desc 120 pixels wide it begins at 98 + 120 + 8 = 226 from the
            // row's left edge. The measure uses the upright font, because desc is drawn with it.
            const int x = r.left() + 98;
            p->setPen(choisie ? QColor(238, 255, 238) : QColor(Qt::black));
            p->drawText(QRect(x, r.top(), r.width(), r.height()), Qt::AlignVCenter | Qt::AlignLeft, tb.desc);
            QFont it = f;
            it.setItalic(true);
            p->setFont(it);
            p->setPen(QColor(0, 0, 119));
            p->drawText(QRect(x + fm.horizontalAdvance(tb.desc) + 8, r.top(), r.width(), r.height()),
                        Qt::AlignVCenter | Qt::AlignLeft, tb.commentaire);
        }
        // The view paints its rows with one painter, so the font and pen set here must not leak
        // into the next row.
        p->restore();
    }
};

// The table of the selected row, 0 when the row is no table.
int tableChoisie(const TInternet &f)
{
    // With no current row Qt gives -1, so r is 0 and the answer is 0, the same as for a heading.
    const int r = f.tables->currentRow() + 1;
    if (r < 1 || r > Rangees.size())
        return 0;
    const int n = Rangees[r - 1].table;
    return n >= 1 && n <= NbTables ? n : 0;
}

} // namespace

// Builds the widgets first and connects them last, so that setting up a widget, such as the spin
// box's range, cannot reach optionChangee and save default values over the player's options.
// Nothing called from here may use Internet(): g_fenetre is still null until the constructor
// returns, and the call would build a second window.
TInternet::TInternet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Internet"));
    setWindowTitle(QStringLiteral("Jeu sur Internet"));
    resize(760, 520);
    auto *v = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    v->addWidget(pages);

    auto *accueil = new QWidget;
    auto *a = new QVBoxLayout(accueil);
    auto *haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Liste des tables :"), accueil));
    haut->addStretch();
    Blegende = new QPushButton(QStringLiteral("&Légende"), accueil);
    Brechercher = new QPushButton(QStringLiteral("Rec&hercher"), accueil);
    Brafraichir = new QPushButton(QStringLiteral("Rafra&ichir"), accueil);
    for (QPushButton *b : {Blegende, Brechercher, Brafraichir})
        haut->addWidget(b);
    a->addLayout(haut);
    tables = new QListWidget(accueil);
    tables->setObjectName(QStringLiteral("tables"));
    tables->setItemDelegate(new TDessinTables(tables));
    a->addWidget(tables, 1);
    auto *bas = new QHBoxLayout;
    Bcreer = new QPushButton(QStringLiteral("&Créer une table"), accueil);
    Brejoindre = new QPushButton(QStringLiteral("&Rejoindre"), accueil);
    Bspectateur = new QPushButton(QStringLiteral("&Spectateur"), accueil);
    Bannul = new QPushButton(QStringLiteral("&Annuler"), accueil);
    for (QPushButton *b : {Bcreer, Brejoindre, Bspectateur, Bannul}) {
        bas->addStretch();
        bas->addWidget(b);
    }
    bas->addStretch();
    a->addLayout(bas);
    // The chat on the left of the tables.
    Salon = new TSalonChat(this);
    // Created without a parent: the splitter takes ownership of both halves, and addTab takes the
    // splitter.
    auto *partage = new QSplitter(Qt::Horizontal);
    partage->addWidget(Salon);
    partage->addWidget(accueil);
    pages->addTab(partage, QStringLiteral("Accueil"));

    auto *options = new QWidget;
    auto *o = new QVBoxLayout(options);
    o->setContentsMargins(0, 0, 0, 0);
    CFTjoinquitte = new QCheckBox(QStringLiteral("Ne pas afficher les messages joint/quitte du Chat global"), options);
    CFTfermerFenetre = new QCheckBox(QStringLiteral("Fermer cette fenêtre lorsque je pars sur une table"), options);
    CFTConnexChatAuto = new QCheckBox(QStringLiteral("Se connecter au Chat global lorsque la fenetre s'ouvre"), options);
    for (QCheckBox *c : {CFTjoinquitte, CFTfermerFenetre, CFTConnexChatAuto})
        o->addWidget(c);
    auto *nombre = new QGroupBox(QStringLiteral("Nombre de joueurs"), options);
    auto *n = new QHBoxLayout(nombre);
    CFT3joueurs = new QCheckBox(QStringLiteral("à 3 joueurs"), nombre);
    CFT4joueurs = new QCheckBox(QStringLiteral("à 4 joueurs"), nombre);
    CFT5joueurs = new QCheckBox(QStringLiteral("à 5 joueurs"), nombre);
    for (QCheckBox *c : {CFT3joueurs, CFT4joueurs, CFT5joueurs})
        n->addWidget(c);
    o->addWidget(nombre);
    CFTlibre = new QCheckBox(QStringLiteral("Seulement celles avec une place libre"), options);
    o->addWidget(CFTlibre);
    // Makes a box of three exclusive choices. The position in items is the value that sauveOptions
    // stores (for Classement, HC is 0, non HC 1, toutes 2), so changing the order would change the
    // meaning of options already saved.
    auto groupe = [&](const QString &titre, const QStringList &items, QRadioButton **boutons) {
        auto *g = new QGroupBox(titre, options);
        auto *l = new QHBoxLayout(g);
        auto *bg = new QButtonGroup(g);
        for (int i = 0; i < 3; ++i) {
            boutons[i] = new QRadioButton(items[i], g);
            bg->addButton(boutons[i], i);
            l->addWidget(boutons[i]);
        }
        o->addWidget(g);
    };
    groupe(QStringLiteral("Classement"), {QStringLiteral("HC"), QStringLiteral("non HC"), QStringLiteral("toutes")},
           CFTclassement);
    groupe(QStringLiteral("Signalisation"),
           {QStringLiteral("FFT"), QStringLiteral("non FFT"), QStringLiteral("toutes")}, CFTSignalisation);
    auto *taille = new QHBoxLayout;
    taille->addWidget(new QLabel(QStringLiteral("Taille de la police pour la liste des tables : "), options));
    CFTEtailleListe = new QSpinBox(options);
    CFTEtailleListe->setRange(6, 18);
    taille->addWidget(CFTEtailleListe);
    taille->addStretch();
    o->addLayout(taille);
    Bmontrer = new QPushButton(QStringLiteral("Montrer toutes les tables"), options);
    o->addWidget(Bmontrer, 0, Qt::AlignLeft);
    o->addStretch();
    OptionsChat = new TOptionsChat(this);
    // The table's options and the chat's side by side, the chat's lists across under both: all
    // in a row, the page was wider than a 1024-pixel screen.
    auto *toutes = new QWidget;
    auto *og = new QGridLayout(toutes);
    og->addWidget(options, 0, 0);
    og->addWidget(OptionsChat, 0, 1);
    og->addWidget(OptionsChat->Listes, 1, 0, 1, 2);
    og->setColumnStretch(1, 1);
    og->setRowStretch(1, 1);
    pages->addTab(toutes, QStringLiteral("Options"));

    Timer1 = new QTimer(this);
    // Five minutes, in milliseconds. The timer is only prepared here; showEvent starts it.
    Timer1->setInterval(300000);

    // The button passes true; the timer and the window's own showing pass false.
    connect(Brafraichir, &QPushButton::clicked, this, [] { BrafraichirClick(true); });
    connect(Brejoindre, &QPushButton::clicked, this, &TInternet::BrejoindreClick);
    connect(tables, &QListWidget::itemDoubleClicked, this, [this] { BrejoindreClick(); });
    connect(Bspectateur, &QPushButton::clicked, this, &TInternet::BspectateurClick);
    connect(Bcreer, &QPushButton::clicked, this, &TInternet::BcreerClick);
    connect(Bannul, &QPushButton::clicked, this, &TInternet::BannulClick);
    connect(Bmontrer, &QPushButton::clicked, this, &TInternet::BmontrerClick);
    connect(Blegende, &QPushButton::clicked, this, [] {
        if (MontreLegende)
            MontreLegende();
    });
    connect(Brechercher, &QPushButton::clicked, this, [] {
        RechercheJoueur()->show();
        RechercheJoueur()->raise();
    });
    // The list's menu: the selected table's information page.
    tables->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *infos = new QAction(QStringLiteral("&Infos"), tables);
    infos->setObjectName(QStringLiteral("Infos2"));
    tables->addAction(infos);
    connect(infos, &QAction::triggered, this, [] { InfosTablePopupClick(); });
    // The menu entry follows the selection and is greyed on headings. InfosTablePopupClick checks
    // the row again, so it does not depend on this state.
    connect(tables, &QListWidget::currentRowChanged, infos, [this, infos] { infos->setEnabled(tableChoisie(*this) != 0); });
    // A tick is dropped while the refresh button is disabled, so automatic refreshes obey the same
    // lock as the player's clicks.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (Brafraichir->isEnabled())
            BrafraichirClick(false);
    });
    // Keeps the selection 1-based outside the widget; losing it gives -1 + 1 = 0, meaning none.
    // RemplitTables reads this value to select the row again after a rebuild.
    connect(tables, &QListWidget::currentRowChanged, this, [](int r) { RangeeChoisie = r + 1; });
    for (QCheckBox *c : {CFTjoinquitte, CFTfermerFenetre, CFTConnexChatAuto, CFT3joueurs, CFT4joueurs, CFT5joueurs,
                         CFTlibre})
        connect(c, &QCheckBox::toggled, this, [this] { optionChangee(); });
    // One change of choice makes toggled fire twice, for the button left and for the one taken, so
    // the options are saved and the list rebuilt twice.
    for (int i = 0; i < 3; ++i) {
        connect(CFTclassement[i], &QRadioButton::toggled, this, [this] { optionChangee(); });
        connect(CFTSignalisation[i], &QRadioButton::toggled, this, [this] { optionChangee(); });
    }
    connect(CFTEtailleListe, &QSpinBox::valueChanged, this, [this] { optionChangee(); });
    InstalleChat(this);
}

// Each setter may emit a change signal, which would reach optionChangee while later widgets still
// hold old values. Without m_chargement, the first box to change would save an unchecked
// CFT4joueurs over a stored true before line after line had been loaded.
void TInternet::chargeOptions()
{
    m_chargement = true;
    CFTjoinquitte->setChecked(Uoptions::CachMessGlobal);
    CFTfermerFenetre->setChecked(Uoptions::PasFermerInternet);
    CFTConnexChatAuto->setChecked(Uoptions::ConnexChatAuto);
    // The index is the number of players less 2: 3 players use entry 1, 5 players entry 3.
    CFT3joueurs->setChecked(Uoptions::FiltrageJoueur[1]);
    CFT4joueurs->setChecked(Uoptions::FiltrageJoueur[2]);
    CFT5joueurs->setChecked(Uoptions::FiltrageJoueur[3]);
    CFTlibre->setChecked(Uoptions::FiltragePlaceLibre);
    // Each array has three buttons, so a larger stored value is brought down to 2, "toutes": a
    // stored 7 checks the third button instead of reading past the array.
    CFTclassement[std::min<int>(Uoptions::FiltrageHC, 2)]->setChecked(true);
    CFTSignalisation[std::min<int>(Uoptions::FiltrageJouerie, 2)]->setChecked(true);
    // The spin box holds its value within 6 to 18. As nothing is saved during loading, a stored 30
    // shows as 18 while Uoptions keeps 30 until the next option change.
    CFTEtailleListe->setValue(Uoptions::TaillePoliceListeTables);
    m_chargement = false;
}

void TInternet::sauveOptions()
{
    if (m_chargement)
        return;
    Uoptions::CachMessGlobal = CFTjoinquitte->isChecked();
    Uoptions::PasFermerInternet = CFTfermerFenetre->isChecked();
    Uoptions::ConnexChatAuto = CFTConnexChatAuto->isChecked();
    Uoptions::FiltrageJoueur[1] = CFT3joueurs->isChecked();
    Uoptions::FiltrageJoueur[2] = CFT4joueurs->isChecked();
    Uoptions::FiltrageJoueur[3] = CFT5joueurs->isChecked();
    Uoptions::FiltragePlaceLibre = CFTlibre->isChecked();
    // If no button of a group is checked, its option keeps the value it had.
    for (int i = 0; i < 3; ++i) {
        if (CFTclassement[i]->isChecked())
            Uoptions::FiltrageHC = std::uint8_t(i);
        if (CFTSignalisation[i]->isChecked())
            Uoptions::FiltrageJouerie = std::uint8_t(i);
    }
    Uoptions::TaillePoliceListeTables = std::uint8_t(CFTEtailleListe->value());
}

// The save must come first: RemplitTables takes its font size from Uoptions and not from the spin
// box, so a rebuild before it would still use the old size.
void TInternet::optionChangee()
{
    if (m_chargement)
        return;
    sauveOptions();
    RafraichisListeTables();
}

// Works the other way round from a click on an option: it writes Uoptions, then loads the widgets
// from it. The loading silences optionChangee, hence the explicit rebuild, which also runs just
// once. The value 2 is "toutes" in both groups.
void TInternet::BmontrerClick()
{
    Uoptions::FiltrageJoueur.fill(true);
    Uoptions::FiltrageHC = 2;
    Uoptions::FiltrageJouerie = 2;
    Uoptions::FiltragePlaceLibre = false;
    chargeOptions();
    RafraichisListeTables();
}

void TInternet::RemplitTables()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(Uoptions::TaillePoliceListeTables);
    tables->setFont(f);
    // Without the blocker, clear() would emit currentRowChanged with -1 and set RangeeChoisie to
    // 0, and the player would lose the selected row at every refresh.
    const QSignalBlocker bloque(tables);
    tables->clear();
    for (const TRangee &r : Rangees) {
        auto *item = new QListWidgetItem(r.texte, tables);
        // The height follows the chosen font size, with 3 pixels to spare, since the delegate
        // paints a single line.
        item->setSizeHint(QSize(0, QFontMetrics(f).height() + 3));
    }
    // When the list has become shorter than RangeeChoisie, no row is selected: with RangeeChoisie
    // 12 and 8 rows, the test fails and the value stays 12. The selection is kept by row position,
    // not by table.
    if (RangeeChoisie >= 1 && RangeeChoisie <= tables->count())
        tables->setCurrentRow(RangeeChoisie - 1);
}

void TInternet::setButtonsEnabled(bool actif)
{
    for (QPushButton *b : {Bcreer, Brejoindre, Bspectateur})
        b->setEnabled(actif);
}

// Prepares a new showing in order: options into the widgets, the rows already known, a request for
// a fresh list, the state of the buttons, then the chat and the timer. hideEvent undoes the
// running parts and ignores the same spontaneous events, so the two must stay in step.
void TInternet::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    if (!Initialized)
        nomoremaj = false;
    if (!Initialized && MontreBienvenue) {
        // Copied into the queued call by value, because that call runs later, when the global may
        // have changed.
        const bool ec = Uextensions::espaceCompetition;
        // Once the lobby is on the screen: a modal window shown during its showing would be the
        // window the lobby belongs to for the window manager, which would no longer keep the lobby
        // above the table once the welcome is gone.
        if (ec ? Uoptions::MontreBienvenueEC : Uoptions::MontreBienvenue)
            QMetaObject::invokeMethod(this, [ec] {
                if (MontreBienvenue)
                    MontreBienvenue(ec);
            }, Qt::QueuedConnection);
    }
    chargeOptions();
    Blegende->setEnabled(bool(MontreLegende));
    // A button left disabled by an earlier showing would also hold back the timer's refreshes,
    // which test it.
    Brafraichir->setEnabled(true);
    RemplitTables();
    if (VientDeSeConnecter)
        VientDeSeConnecter = false;
    else
        BrafraichirClick(false);
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Salon;
    // The three buttons stay locked while the player's own table is open or an Internet game is
    // running. A running game that is not on the Internet does not lock them.
    setButtonsEnabled(!Uvotretable::Visible() && !(Uextensions::PartieEnCours && Ureseau::JeuInternet));
    Initialized = true;
    OptionsChat->chargeOptions();
    OptionsChat->drawRaccourcis();
    OptionsChat->drawAmis();
    OptionsChat->drawIgnore();
    Salon->SetFontProperties();
    serveur = Ureseau::IRCServer;
    setNickname();
    nbjoueurs = 0;
    if (Uoptions::ConnexChatAuto)
        ConnectButtonClick();
    // Starting a running timer restarts it, so the first automatic refresh comes a full interval
    // after this point.
    Timer1->start();
}

// Runs for each real hiding, whether by Annuler, by the window's close button or by VersUneTable,
// so the clean-up belongs here and not in those callers.
void TInternet::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    // Minimised with the program, the lobby is still up: its chat stays connected.
    if (e->spontaneous())
        return;
    AbandonneListe();
    Timer1->stop();
    DisconnectButtonClick();
    // A window of its own: it does not go with the lobby by itself.
    if (g_recherche)
        g_recherche->hide();
    Ureseau::FermeSocketsPasConnecte();
}

// Called through the CacheLobby hook when the player leaves for a table. Despite the hook's name,
// the lobby may stay on the screen, with its three table buttons locked and its timer still
// running.
void TInternet::VersUneTable()
{
    // True means that the window does close: this is the option behind the "Fermer cette fenêtre"
    // box, whatever its name suggests. Hiding also disconnects the chat, through hideEvent.
    if (Uoptions::PasFermerInternet) {
        hide();
        return;
    }
    setButtonsEnabled(false);
    // Players of the competition space play without the lobby chat.
    // (The button's own state: the lobby itself may be disabled while the creation window shows.)
    if (Uextensions::espaceCompetition && Salon->DisconnectButton->isEnabledTo(this))
        DisconnectButtonClick();
}

// Escape and the window's close button end in reject(), so they do the same as Annuler.
void TInternet::reject() { BannulClick(); }

// The flag is cleared before hide(), so hideEvent and the disconnection it makes already see
// espaceCompetition false. Leaving for a table through VersUneTable keeps the flag, which lets
// connexionInternet bring the competition lobby back without a new authentication.
void TInternet::BannulClick()
{
    Uinterface::StopMess(1);
    Ureseau::Fenetres.ActiveMain(true);
    Uextensions::espaceCompetition = false;
    hide();
}

// Checks the row, then the notices, and only then locks the buttons and picks the way to connect.
// Every refusal returns before the lock, so there is nothing to undo.
void TInternet::BrejoindreClick()
{
    // A double click on the list calls this directly and is not stopped by a disabled button, so
    // the lock has to be tested here.
    if (!Brejoindre->isEnabled())
        return;
    Uextensions::RAZChat(true);
    Ureseau::CleanBuffer();
    Uia::mapos = 0;
    Ureseau::LanceInt = true;
    const int r = tables->currentRow() + 1;
    if (r < 1 || r > Rangees.size() || Rangees[r - 1].table == 0) {
        Uboites::Message(QStringLiteral("Vous devez d'abord sélectionner une table dans la liste  !"),
                         QStringLiteral("Aucune table sélectionnée !"), Uboites::Genre::Information, this);
        return;
    }
    // The test above only excludes headings; this one also drops a row whose table number is
    // outside 1 to NbTables, before it can index lestables.
    const int n = tableChoisie(*this);
    if (n == 0)
        return;
    const Ureseau::table &t = lestables[n];
    debug(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
          + QStringLiteral(" Rejoindre la table ") + QString::number(n));
    // The hook is called only for an FFT table, with the option on and a hook installed; in the
    // other cases the join goes on without a question.
    if (t.FFT && Uoptions::MontreAvertissementFFT && AvertissementFFT && !AvertissementFFT())
        return;
    // The notice tells that messengers will be closed: going on is the player's consent.
    AccepteFermetureMessageries(false);
    if (!DemandeAccordMessageries(t.accepteMessageries) || MessageriesRefusees(t.accepteMessageries))
        return;
    // Prevents a second join while this one is under way. The BoutonsLobby hook can unlock the
    // buttons again.
    setButtonsEnabled(false);
    Ureseau::NumBuff = 0;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Connexion;
    Ureseau::MaTable.espaceCompet = Uextensions::espaceCompetition;
    // The order of the tests matters: the two special IDs are recognised before the player count,
    // so an entry with ID 199 and nombre 2 goes to RejointLive and not to the competition space.
    if (t.ID == 199) {
        Ulive::RejointLive(t.ip, t.port);
    } else if (t.ID == 198) {
        Ureseau::RejointTournoiJava(t.ip, t.port);
    } else if (t.nombre == 2) {
        // A tournament's entry leads to the competition space.
        setButtonsEnabled(true);
        if (EspaceCompetition)
            EspaceCompetition();
    } else {
        Ureseau::rejoinsTable(t.NomServ, t.ip, t.port, t.ID);
    }
}

// Watches the selected table without playing. The two IDs that have their own way of joining are
// refused, and both refusals come before the chat is cleared or the buttons are locked.
void TInternet::BspectateurClick()
{
    Ureseau::LanceInt = true;
    const int n = tableChoisie(*this);
    if (n == 0) {
        Uboites::Message(QStringLiteral("Vous devez sélectionner une table !"), QStringLiteral("Erreur"),
                         Uboites::Genre::Erreur, this);
        return;
    }
    const Ureseau::table &t = lestables[n];
    if (t.ID == 198 || t.ID == 199) {
        Uboites::Message(QStringLiteral("Vous ne pouvez pas entrer en spectateur sur ce tournoi"),
                         QStringLiteral("Erreur"), Uboites::Genre::Erreur, this);
        return;
    }
    Uextensions::RAZChat(true);
    Ureseau::NumBuff = 0;
    setButtonsEnabled(false);
    AccepteFermetureMessageries(false);
    Ureseau::IsServ = false;
    Ureseau::IsSpectateur = true;
    Uinterface::StartMess(1, QStringLiteral("Connexion à la table"));
    // The port is set apart from the call: Connecte receives the slot and the address but no port.
    Ureseau::PortCourant = t.port;
    const std::uint8_t nb = Ureseau::creeSocket(Ureseau::Genre::LobbySpectateur);
    if (nb == Ureseau::AucunSlot) {
        setButtonsEnabled(true);
        return;
    }
    // Filled only once a slot has been obtained, so a failed attempt leaves the previous table's
    // data in MaTable.
    Ureseau::MaTable.ip = t.ip;
    Ureseau::MaTable.port = t.port;
    Ureseau::MaTable.ID = t.ID;
    Ureseau::MaTable.NomServ = t.NomServ;
    debug(QStringLiteral("Connexion vers ") + t.ip + QStringLiteral(" port ") + t.port);
    Ureseau::Connecte(nb, t.ip);
}

void TInternet::BcreerClick()
{
    // The question is asked only when the local address is private. Answering no returns before
    // LanceInt and IsSpectateur are touched.
    if (Uinternet::IPprivee(Ureseau::LocalIP())
        && !Uboites::OuiNon(QStringLiteral("Attention, vu votre IP, il est probable que personne ne puisse rejoindre "
                                           "votre table.\n\rVoulez-vous continuer ?"),
                            QStringLiteral("Confirmation"), this))
        return;
    Ureseau::LanceInt = true;
    Ureseau::IsSpectateur = false;
    // Tested before the window is disabled; otherwise, with no hook installed, the lobby would be
    // left disabled with no creation window open.
    if (!MontreCreerTable)
        return;
    setEnabled(false);
    MontreCreerTable();
}

// The dialog is created once and reused: Fermer only hides it, so the name typed is still there
// next time, while showEvent clears the result line.
TRechercheJoueur::TRechercheJoueur(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RechercheJoueur"));
    setWindowTitle(QStringLiteral("Recherche de joueurs"));
    // Set before the first showing, because changing this flag on a visible window hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Rechercher :"), this));
    Epseudo = new QLineEdit(this);
    h->addWidget(Epseudo);
    v->addLayout(h);
    etat = new QLabel(this);
    v->addWidget(etat);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Bok = new QPushButton(QStringLiteral("&O K"), this);
    // Enter in the name field starts the search.
    Bok->setDefault(true);
    Bfermer = new QPushButton(QStringLiteral("&Fermer"), this);
    b->addWidget(Bok);
    b->addWidget(Bfermer);
    v->addLayout(b);
    Utitre::TitreEntier(this);
    connect(Bok, &QPushButton::clicked, this, &TRechercheJoueur::BokClick);
    connect(Bfermer, &QPushButton::clicked, this, &QDialog::hide);
}

void TRechercheJoueur::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    etat->clear();
}

// Goes through the tables in order and stops at the first one that holds the name and has a row in
// the list. Example: a player at table 7, shown on row 4, gives six misses, then corresp[4] == 7,
// so r = 4 and Qt's row 3 is selected.
void TRechercheJoueur::BokClick()
{
    const QString cherche = Epseudo->text();
    // Both sides go through the same conversion, so case does not count, but the whole name must
    // match: a part of it finds nothing.
    auto haut = [](const QString &s) { return Uextensions::DeAnsi(Uextensions::UpString(Uextensions::EnAnsi(s))); };
    const QString h = haut(cherche);
    TInternet *l = Internet();
    for (int i = 1; i <= NbTables; ++i) {
        const Ureseau::table &t = lestables[i];
        bool trouve = haut(t.NomServ) == h;
        for (int k = 1; k <= 4 && !trouve; ++k)
            trouve = haut(Enleve_(t.NomJou[k])) == h;
        // Each miss writes the "absent" text and drops the selection; a later hit overwrites both,
        // so the message stands only when the search ends without one.
        if (!trouve) {
            l->tables->setCurrentRow(-1);
            etat->setText(QStringLiteral("Joueur absent des tables !"));
            continue;
        }
        // corresp gives the table shown on each row, so it is searched backwards here for the
        // first row showing table i. When there is none, r stays 0 and the loop goes on with the
        // next table.
        int r = 0;
        for (int k = 1; k <= MaxTables && !r; ++k)
            if (corresp[k] == i)
                r = k;
        if (r && r < NbTables + 10) {
            // Emits currentRowChanged, so RangeeChoisie follows and the found row survives the
            // next rebuild.
            l->tables->setCurrentRow(r - 1);
            etat->setText(cherche + QStringLiteral(" joue à ") + QString::number(t.nombre) + QStringLiteral(" joueurs."));
            return;
        }
    }
}

// The lobby is the parent, so the dialog is destroyed with it; the QPointer is then null and the
// next call makes a new one.
TRechercheJoueur *RechercheJoueur()
{
    if (!g_recherche)
        g_recherche = new TRechercheJoueur(Internet());
    return g_recherche;
}

// A results address takes precedence, even for IDs 198 and 199; without one, those two only get a
// message, and an ordinary table opens the statistics page for its NomServ.
void InfosTablePopupClick()
{
    const int n = tableChoisie(*Internet());
    if (n == 0)
        return;
    const Ureseau::table &t = lestables[n];
    if (!t.urlResultats.isEmpty())
        Ureseau::OuvreBrowser(t.urlResultats);
    else if (t.ID == 199)
        Uboites::Message(QStringLiteral("Il n'y a pas d'informations pour ce serveur"), QStringLiteral("Live!"),
                         Uboites::Genre::Information);
    else if (t.ID == 198)
        Uboites::Message(QStringLiteral("Il n'y a pas d'informations pour ce serveur"), QStringLiteral("Tournoi!"),
                         Uboites::Genre::Information);
    else
        Ureseau::OuvreBrowser(Uextensions::DeAnsi(Uextensions::chgS(
            Uextensions::EnAnsi(Ureseau::https + QStringLiteral("site/os/cartes/stats_table.") + Ureseau::extensions
                                + QStringLiteral("?pseudo="))
            + HTTPEncode(Uextensions::EnAnsi(t.NomServ)))));
}

// The hooks are global and can outlive the window, since resetFenetre does not clear those set
// here. Each one that touches the window therefore tests g_fenetre first and does nothing once it
// is gone.
TInternet *Internet()
{
    if (!g_fenetre) {
        g_fenetre = new TInternet;
        ListeChangee = [] {
            if (g_fenetre)
                g_fenetre->RemplitTables();
        };
        ActiveRafraichir = [](bool actif) {
            if (g_fenetre)
                g_fenetre->Brafraichir->setEnabled(actif);
        };
        // A hidden lobby must not have its timer restarted: hideEvent stopped it, and the
        // refreshes would resume with no window on the screen.
        RelanceMinuterie = [] {
            if (g_fenetre && g_fenetre->isVisible())
                g_fenetre->Timer1->start();
        };
        Authentifie = [](bool compet) { Uconnexion::LanceAuthentification(compet); };
        Ureseau::TFenetres &f = Ureseau::Fenetres;
        f.BoutonsLobby = [](bool actif) {
            if (g_fenetre)
                g_fenetre->setButtonsEnabled(actif);
        };
        // Unlike its neighbours, this one creates the window when there is none.
        f.MontreLobby = [] { Internet()->show(); };
        f.CacheLobby = [] {
            if (g_fenetre)
                g_fenetre->VersUneTable();
        };
    }
    return g_fenetre;
}

// Asks without creating the window, which a call to Internet() would do. A minimised lobby still
// counts as visible.
bool LobbyVisible() { return g_fenetre && g_fenetre->isVisible(); }

// The flag must be set before show(), which runs showEvent at once. If the lobby is already
// visible, no showEvent follows, and the flag waits for the next showing.
void ConnexionEtablie()
{
    VientDeSeConnecter = true;
    Internet()->show();
    Internet()->raise();
}

namespace {

// show() alone leaves an already open window where it is, perhaps behind others, hence the raise
// and the activation.
void montreDevant(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

// Ends in one of three ways: the lobby at once when the authentication still holds, an
// authentication with the stored pseudo and password, or the connection dialog.
void connexionInternet(bool compet)
{
    debug(QStringLiteral("Jeu sur Internet"));
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    // The same dialog serves several purposes, so what an earlier use left in these flags must be
    // overwritten first.
    c->PourDiffere = false;
    c->PourTournoi = false;
    c->PourEspaceCompetition = compet;
    Ureseau::MonIP = Ureseau::LocalIP();
    // Being authenticated is not enough: the space asked for must be the current one. After
    // Annuler, espaceCompetition is false, so a call with compet true authenticates again, while
    // one with false opens the lobby directly.
    if (Ureseau::DejaAuthentifie && compet == Uextensions::espaceCompetition) {
        // Back to the competition space's lobby with its chat off (left at the table): the
        // disconnect runs once more before the lobby shows.
        if (g_fenetre && compet && !g_fenetre->Salon->DisconnectButton->isEnabled())
            DisconnectButtonClick();
        montreDevant(Internet());
        return;
    }
    if (Uoptions::ConDirecte) {
        // Fills the dialog's fields without showing it, then starts the authentication as if the
        // player had typed them.
        c->pseudo->setText(Uextensions::MonPseudo);
        c->pass->setText(Uoptions::password);
        Uconnexion::LanceAuthentification(compet);
        return;
    }
    // Already open behind other windows: brought forward, not left looking dead.
    montreDevant(c);
}

// Deletes the window first, which takes the search dialog with it, then empties the chat's state
// and the optional hooks. The next call to Internet() builds a new window and installs its hooks
// again.
void resetFenetre()
{
    delete g_fenetre.data();
    g_fenetre = nullptr;
    resetChatFenetre();
    resetChat();
    VientDeSeConnecter = false;
    AvertissementFFT = nullptr;
    AvertissementMessageriesInterdites = nullptr;
    MontreBienvenue = nullptr;
    MontreCreerTable = nullptr;
    MontreLegende = nullptr;
    EspaceCompetition = nullptr;
}

} // namespace Uinternet
