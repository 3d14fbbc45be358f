// The your-table window.

#include "net/Uvotretable.h"

#include "base/Uaide.h"
#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/Ufinpartie.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/UConnexionJoueur.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauJeu.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace Uvotretable {

// Shows the table being hosted or joined in a single window and carries the host's settings back
// from it. Ureseau::MaTable is the state shared by both directions: afficheTable copies it into
// the widgets, ValiderClick copies the widgets into it and, on a host, sends it out. IsModifying
// keeps the first direction from setting off the second. The window is made by the first showing
// and then only hidden, so functions that can run earlier test for it. A stay at the table ends
// either in Bdemarrerlick, which starts a deal, or in BannulClick, which leaves and closes the
// connections.
std::function<void()> MontrePartieEnCours;
// May be empty: Ferme tests it before the call, as the queued notice of FormShow does with
// MontrePartieEnCours.
std::function<void()> CachePartieEnCours;

// The widgets belong to the window through its layouts and tabs, so these pointers are never
// deleted one by one and die with it.
class TvotreTable : public QWidget {
public:
    TvotreTable();
    QTabWidget *PageControl1 = nullptr;
    QSpinBox *NombreJoueurs = nullptr;
    QCheckBox *IAfft = nullptr, *tableFFT = nullptr, *horsclass = nullptr, *petites = nullptr, *misere = nullptr,
              *iaprend = nullptr, *spectauto = nullptr, *spectchat = nullptr, *messageriesAuto = nullptr;
    QLineEdit *commentaire = nullptr, *mdp = nullptr;
    QRadioButton *ME1 = nullptr, *ME2 = nullptr, *ME3 = nullptr;
    // Row k stands for place k + 1: row 0 is the first seat, row 4 the fifth.
    QLabel *noms[5] = {}, *prets[5] = {};
    // kicks[0] stays null, since the first row gets no kick button; loops over the kick buttons
    // must start at 1.
    QPushButton *infos[5] = {}, *kicks[5] = {};
    bool voix[5] = {};          // the row's name label carries the greetings menu
    QLabel *Label15 = nullptr;
    QPushButton *Bdemarrer = nullptr, *Bannul = nullptr, *Baide = nullptr, *BChargerPartie = nullptr;
    // True while code, not the user, sets the widgets. The handlers of the text fields and of the
    // player count return at once then, because Qt emits their change signals for both.
    bool IsModifying = false;
protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
};

namespace {

// The window's help page (F1 and "Aide"): a table of the local network has its own, the other
// page speaks of the lobby and of the Internet.
constexpr int ContexteAide = 1005, ContexteAideReseauLocal = 1013;

// Worked out at each call: the same window serves a local table and later an Internet one, so a
// page chosen once in the constructor could be the wrong one.
int contexteAide()
{
    return Ureseau::JeuReseau ? ContexteAideReseauLocal : ContexteAide;
}

// Goes back to null by itself if the window is destroyed, which keeps the tests on it valid.
QPointer<TvotreTable> fenetre;
std::int64_t first = -1000000;   // when the focus last went back to the chat

// Decides who may edit, start and kick. A live table gives false even when IsServ is set, so its
// settings are shown greyed or read-only.
bool isAdmin()
{
    return Ureseau::IsServ && !Ulive::IsLive;
}

// The named states are matched first, then the range of tricks, numbered from AvantPli: AvantPli +
// 3 reads "Pli n°3". A value outside both gets the last text.
QString etatTexte(int etat)
{
    switch (etat) {
    case Ureseau::EtatTable::EnAttente: return QStringLiteral("en attente");
    case Ureseau::EtatTable::Commencee: return QStringLiteral("commence");
    case Ureseau::EtatTable::Deconnexion: return QStringLiteral("déconnexion");
    case Ureseau::EtatTable::FinDeDonne: return QStringLiteral("fin");
    default:
        if (Ureseau::EtatTable::EstPli(etat))
            return QStringLiteral("Pli n°") + QString::number(etat - Ureseau::EtatTable::AvantPli);
        return QStringLiteral("inconnnu");
    }
}

// Builds the window on the first call and after reset; otherwise it returns the existing one with
// its widgets as they were last filled.
TvotreTable &cree()
{
    if (!fenetre)
        fenetre = new TvotreTable;
    return *fenetre;
}

// Puts the program in the state of waiting at a table and fills the window, without showing it:
// Montre does that next. `arrivee` is true only for a table just joined, and allows the notice of
// a running deal.
void FormShow(bool arrivee)
{
    TvotreTable &f = cree();
    // Clears what BannulClick set when a guest left an earlier table.
    Ureseau::QuitteTable = false;
    Ureseau::VideFileEntreDonnes();
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("x6 AttenteDe=%1").arg(Uextensions::AttenteDe));
    Uextensions::QuitteDonne(Uextensions::TDonneQuittee::TableAttendue);
    // The deal is over, and so is the question about the seats left during it: they are free now,
    // the computer's at the next deal.
    UDeconnexionJoueur::Ferme();
    Uinterface::MajMess();
    f.Bannul->setText(isAdmin() ? QStringLiteral("Annuler la table") : QStringLiteral("Quitter la table"));
    // Set before the focus is given below, since Qt gives no focus to a disabled button. This is
    // also why a guest's focus goes to the first "Infos" button instead.
    f.Bdemarrer->setEnabled(isAdmin());
    // The player typing in the table chat keeps typing there.
    if (!Uchat::Actif())
        (isAdmin() ? f.Bdemarrer : f.infos[0])->setFocus();
    // The lobby's list of tables is not wanted any more.
    Ureseau::Fenetres.AbandonneListe();
    // Must be set by the time the window can be closed: closeEvent leaves the table in this state
    // only.
    Ureseau::EtatReseau = Ureseau::TEtatReseau::VotreTable;
    afficheTable();
    Ureseau::IsReady = true;
    Ureseau::Fenetres.MenusTable();
    const Ureseau::table &t = Ureseau::MaTable;
    // Loading a deal needs either an unranked table together with one of the two program modes, or
    // the table's own permission. An unranked table alone is not enough.
    const bool charger = (t.HorsClassement && (Uextensions::IsProfFFT || Uextensions::espaceCompetition))
                         || t.chargeDonnePossible;
    // The load and help buttons share one place: exactly one of them is shown. The help page stays
    // reachable through the HelpContext property.
    f.BChargerPartie->setVisible(charger);
    f.Baide->setVisible(!charger);
    f.setProperty("HelpContext", contexteAide());
    Ureseau::Fenetres.ActiveMain(true);
    // A deal runs at the table just joined: the notice comes once pending messages ran. Between
    // deals the state may still say the last deal runs (the host's next table line is on its way),
    // so a seated player is never told it has just joined.
    if (arrivee && Uoptions::MessagePartieEnCours && t.etat != Ureseau::EtatTable::EnAttente && t.etat != Ureseau::EtatTable::FinDeDonne && !Ureseau::IsSpectateur)
        QMetaObject::invokeMethod(&f, [] {
            // Tested again when the queued call runs, as the window may have been hidden
            // meanwhile. If it was destroyed, Qt drops the call, the window being its context
            // object.
            if (MontrePartieEnCours && Visible())
                MontrePartieEnCours();
        }, Qt::QueuedConnection);
}

} // namespace

// Builds the widgets without reading the table, which afficheTable does later. The handlers that
// write to the table are connected at the end, so the values set while building cannot reach it:
// the range 3 to 5, for one, moves the count from 0 to 3 and emits a change.
TvotreTable::TvotreTable() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Votre table"));
    setObjectName(QStringLiteral("votreTable"));
    setProperty("HelpContext", ContexteAide);
    auto *v = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    v->addWidget(PageControl1);

    auto *accueil = new QWidget;
    auto *ga = new QGridLayout(accueil);
    ga->addWidget(new QLabel(QStringLiteral("Nombre de Joueurs : ")), 0, 0);
    NombreJoueurs = new QSpinBox;
    NombreJoueurs->setRange(3, 5);
    ga->addWidget(NombreJoueurs, 0, 1);
    IAfft = new QCheckBox(QStringLiteral("IA avec signalisation FFT"));
    tableFFT = new QCheckBox(QStringLiteral("La table respecte la sign. FFT"));
    horsclass = new QCheckBox(QStringLiteral("Table hors classement"));
    petites = new QCheckBox(QStringLiteral("Petites autorisées"));
    misere = new QCheckBox(QStringLiteral("Misères autorisées"));
    // Goes on counting past the loop: the five boxes take rows 1 to 5, the comment field row 6.
    int r = 1;
    for (QCheckBox *c : {IAfft, tableFFT, horsclass, petites, misere})
        ga->addWidget(c, r++, 0, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("Commentaire : ")), r, 0);
    commentaire = new QLineEdit;
    commentaire->setMaxLength(127);
    ga->addWidget(commentaire, r, 1);
    PageControl1->addTab(accueil, QStringLiteral("Accueil"));

    auto *options = new QWidget;
    auto *go = new QVBoxLayout(options);
    iaprend = new QCheckBox(QStringLiteral("L'ia peut prendre"));
    spectauto = new QCheckBox(QStringLiteral("Spectateurs autorisés"));
    spectchat = new QCheckBox(QStringLiteral("Voir le chat des spectateurs"));
    messageriesAuto = new QCheckBox(QStringLiteral("Messageries autorisées"));
    for (QCheckBox *c : {iaprend, spectauto, spectchat, messageriesAuto})
        go->addWidget(c);
    auto *entree = new QGroupBox(QStringLiteral("Entrée des joueurs"));
    auto *ge = new QGridLayout(entree);
    ME1 = new QRadioButton(QStringLiteral("Entrée libre"));
    ME2 = new QRadioButton(QStringLiteral("Entrée filtrée"));
    ME3 = new QRadioButton(QStringLiteral("Mot de passe : "));
    mdp = new QLineEdit;
    // The same bound as the cut made in ValiderClick; change both together.
    mdp->setMaxLength(20);
    ge->addWidget(ME1, 0, 0);
    ge->addWidget(ME2, 1, 0);
    ge->addWidget(ME3, 2, 0);
    ge->addWidget(mdp, 2, 1);
    go->addWidget(entree);
    PageControl1->addTab(options, QStringLiteral("Options"));

    auto *joueurs = new QGroupBox(QStringLiteral("Joueurs connectés :"));
    auto *gj = new QGridLayout(joueurs);
    for (int k = 0; k <= 4; ++k) {
        noms[k] = new QLabel;
        noms[k]->setObjectName(QStringLiteral("Label%1").arg(k + 4));
        noms[k]->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(noms[k], &QLabel::customContextMenuRequested, this, [this, k](const QPoint &p) {
            // Read when the menu is asked for, not when connecting: the player's seat changes from
            // one table to the next while the labels stay.
            if (voix[k])
                Ureseau::Fenetres.MenuVoix(noms[k]->mapToGlobal(p));
        });
        prets[k] = new QLabel;
        infos[k] = new QPushButton(QStringLiteral("Infos"));
        gj->addWidget(noms[k], k, 0);
        gj->addWidget(prets[k], k, 1);
        gj->addWidget(infos[k], k, 2);
        QObject::connect(infos[k], &QPushButton::clicked, this,
                         [k] { Ureseau::DonneInformations(Ureseau::NomALaPlace(k + 1)); });
        // The first row is the host's own seat at a hosted table, so it cannot be kicked.
        if (k > 0) {
            kicks[k] = new QPushButton(QStringLiteral("Kicker"));
            gj->addWidget(kicks[k], k, 3);
            QObject::connect(kicks[k], &QPushButton::clicked, this, [k] {
                if (Uextensions::ConfirmeKick())
                    kickClick(k);
            });
        }
    }
    QFont gras = noms[0]->font();
    gras.setBold(true);
    noms[0]->setFont(gras);
    v->addWidget(joueurs);
    Label15 = new QLabel;
    v->addWidget(Label15);
    auto *boutons = new QHBoxLayout;
    Bdemarrer = new QPushButton(QStringLiteral("Démarrer"));
    Bdemarrer->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("Annuler la table"));
    Baide = new QPushButton(QStringLiteral("Aide"));
    BChargerPartie = new QPushButton(QStringLiteral("Charger donne"));
    for (QPushButton *b : {Bdemarrer, Bannul, Baide, BChargerPartie})
        boutons->addWidget(b);
    v->addLayout(boutons);

    QObject::connect(Bdemarrer, &QPushButton::clicked, this, [] { Bdemarrerlick(); });
    QObject::connect(Bannul, &QPushButton::clicked, this, [] { BannulClick(); });
    QObject::connect(Baide, &QPushButton::clicked, this, [] { Uaide::Montre(contexteAide()); });
    QObject::connect(BChargerPartie, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                       QStringLiteral("Donnes Velmorin (*.don)"));
        // The dialog returns an empty name when it is cancelled; nothing is asked of the table
        // then.
        if (!f.isEmpty())
            Ureseau::DemandePartie(f);
    });
    // clicked is emitted for the user's clicks and not for setChecked, so filling the boxes in
    // afficheTable does not come back through here.
    for (QCheckBox *c : {IAfft, tableFFT, horsclass, petites, misere, iaprend, spectauto, spectchat, messageriesAuto})
        QObject::connect(c, &QCheckBox::clicked, this, [] { ValiderClick(); });
    for (QRadioButton *b : {ME1, ME2, ME3})
        QObject::connect(b, &QRadioButton::clicked, this, [] { ValiderClick(); });
    // textChanged, unlike clicked, is also emitted when code sets the text; here IsModifying alone
    // stops the return trip. On a host, each typed character sends the table again.
    for (QLineEdit *e : {commentaire, mdp})
        QObject::connect(e, &QLineEdit::textChanged, this, [] { ValiderClick(); });
    // A refused count is put back in the box under IsModifying, or the correction would enter this
    // handler again. With 5 players and a guest in the fifth seat, going down to 4 is refused and
    // the box returns to 5.
    QObject::connect(NombreJoueurs, &QSpinBox::valueChanged, this, [this](int n) {
        if (IsModifying)
            return;
        if (!ChangeNombre(n)) {
            IsModifying = true;
            NombreJoueurs->setValue(Ureseau::MaTable.nombre);
            IsModifying = false;
        }
    });
}

void TvotreTable::closeEvent(QCloseEvent *e)
{
    // Closing the window leaves the table, as the cancel button does.
    e->accept();
    // In any other network state the window just closes and the table is left as it is. The object
    // survives, as closing a widget only hides it by default.
    if (Ureseau::EtatReseau == Ureseau::TEtatReseau::VotreTable)
        BannulClick();
}

// Shown while the player types in the table chat: the chat keeps the keyboard.
void TvotreTable::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The event comes both when the window gains the activation and when it loses it; only the
    // gain matters here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Uchat::RendLeFocus(Ufinpartie::RetourAuChat, first);
}

// Redraws the whole window from MaTable, and does nothing before the window exists. Call it after
// any change to the table that the window should show.
void afficheTable()
{
    if (!fenetre)
        return;
    TvotreTable &f = *fenetre;
    const Ureseau::table &t = Ureseau::MaTable;
    // Raised before the first setter. Otherwise a new player count would run ChangeNombre and
    // ValiderClick at once, and the widgets not yet refilled would overwrite the table with their
    // old values.
    f.IsModifying = true;
    f.NombreJoueurs->setValue(t.nombre);
    // The two signalling boxes do not apply to five players; ChangeNombre hides them by the same
    // rule.
    f.IAfft->setVisible(t.nombre != 5);
    f.tableFFT->setVisible(t.nombre != 5);
    f.IAfft->setChecked(t.FFT);
    f.tableFFT->setChecked(t.tableFFT);
    f.horsclass->setChecked(t.HorsClassement);
    f.petites->setChecked(t.PetitesAutorisees);
    f.misere->setChecked(t.MiseresAutorisees);
    f.iaprend->setChecked(t.IApeutPrendre);
    f.spectauto->setChecked(t.SpectAuto);
    f.spectchat->setChecked(t.SpectChat);
    f.messageriesAuto->setChecked(t.accepteMessageries);
    (t.ModeEntree == 2 ? f.ME2 : t.ModeEntree == 3 ? f.ME3 : f.ME1)->setChecked(true);
    // Only the host knows the password; a guest's field stays empty.
    f.mdp->setText(isAdmin() ? t.password : QString());
    const bool admin = isAdmin();
    // These four stay locked in the competition space even for the host, while the next group
    // depends on the host's rights alone.
    for (QWidget *w : {static_cast<QWidget *>(f.IAfft), static_cast<QWidget *>(f.misere),
                       static_cast<QWidget *>(f.tableFFT), static_cast<QWidget *>(f.NombreJoueurs)})
        w->setEnabled(admin && !t.espaceCompet);
    for (QWidget *w : {static_cast<QWidget *>(f.petites), static_cast<QWidget *>(f.horsclass),
                       static_cast<QWidget *>(f.ME1), static_cast<QWidget *>(f.ME2), static_cast<QWidget *>(f.ME3),
                       static_cast<QWidget *>(f.mdp), static_cast<QWidget *>(f.iaprend),
                       static_cast<QWidget *>(f.spectauto), static_cast<QWidget *>(f.spectchat),
                       static_cast<QWidget *>(f.messageriesAuto)})
        w->setEnabled(admin);
    f.commentaire->setText(t.commentaire);
    // Read-only rather than disabled, so a guest can still select and copy the text.
    f.commentaire->setReadOnly(!admin);
    // At a tournament or live table the first seat belongs to an ordinary player: the row takes
    // the name from the seats and loses the bold type that marks a host.
    const bool serveur = Ureseau::IsTournoi || Ureseau::IsTournoiJava || Ulive::IsLive;
    f.noms[0]->setText(serveur ? t.NomJou[0] : t.NomServ);
    QFont gras = f.noms[0]->font();
    gras.setBold(!serveur);
    f.noms[0]->setFont(gras);
    f.prets[0]->setText(t.EstPret[0] ? QStringLiteral("prêt") : QStringLiteral("pas prêt"));
    // The greetings menu on this program's own seat, for a player.
    f.voix[0] = t.Mapos == 1 && !Ureseau::IsSpectateur;
    // The first row is always shown, except at a table of the IsTournoiJava kind, where that seat
    // can be empty.
    const bool hote0 = !Ureseau::IsTournoiJava || t.connected[0];
    f.noms[0]->setVisible(hote0);
    f.prets[0]->setVisible(hote0);
    f.infos[0]->setVisible(hote0);
    for (int k = 1; k <= 4; ++k) {
        // Both tests are needed: with 4 players the rows 1 to 3 can show, and row 4 stays hidden
        // whatever its connected flag says.
        const bool assis = k <= t.nombre - 1 && t.connected[k];
        f.infos[k]->setVisible(assis);
        f.prets[k]->setVisible(assis);
        // A seat nobody holds has no row: no gap where a guest left or was kicked.
        f.noms[k]->setVisible(assis);
        f.noms[k]->setText(assis ? t.NomJou[k] : QString());
        f.kicks[k]->setVisible(assis && admin);
        // Mapos counts from 1 and rows from 0: a player with Mapos 3 has the greetings menu on row
        // 2.
        f.voix[k] = assis && k == t.Mapos - 1 && !Ureseau::IsSpectateur;
        f.prets[k]->setText(t.EstPret[k] ? QStringLiteral("prêt") : QStringLiteral("pas prêt"));
    }
    f.Label15->setText(QStringLiteral("Etat de la table : ") + etatTexte(t.etat));
    f.BChargerPartie->setEnabled(t.etat == Ureseau::EtatTable::EnAttente);
    f.IsModifying = false;
}

// Fills the window before showing it, so that it never appears with the contents of the previous
// table.
void Montre(Arrivee arrivee)
{
    FormShow(arrivee == Arrivee::Rejoint);
    cree().show();
    Uextensions::AddDebug(QStringLiteral("VotreTable.show"));
}

// Hides the window and keeps it for the next showing. With `pourLaDonne` the activation passes to
// the main window, where the deal goes on.
void Ferme(bool pourLaDonne)
{
    // Done before the test on the window, so the notice is hidden even if the window was never
    // made.
    if (CachePartieEnCours)
        CachePartieEnCours();
    if (!fenetre)
        return;
    if (pourLaDonne && fenetre->isVisible() && fenetre->isActiveWindow())
        if (QWidget *m = Uplacement::Principale(); m && m->isVisible()) {
            // Done before the hide, while this window still holds the activation; afterwards the
            // system would pick the next window itself. If another window was active, nothing is
            // raised over it.
            m->raise();
            m->activateWindow();
        }
    fenetre->hide();
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

// Any single change copies every setting, so the widgets must all be up to date when it runs. It
// does nothing while they are being filled.
void ValiderClick()
{
    if (!fenetre || fenetre->IsModifying)
        return;
    TvotreTable &f = *fenetre;
    Ureseau::table &t = Ureseau::MaTable;
    t.commentaire = f.commentaire->text();
    t.FFT = f.IAfft->isChecked();
    t.tableFFT = f.tableFFT->isChecked();
    t.HorsClassement = f.horsclass->isChecked();
    t.password = f.mdp->text().left(20);
    t.MiseresAutorisees = f.misere->isChecked();
    // The reverse of the choice in afficheTable, where any mode other than 2 or 3 selects the
    // first button.
    t.ModeEntree = f.ME1->isChecked() ? 1 : f.ME2->isChecked() ? 2 : 3;
    t.PetitesAutorisees = f.petites->isChecked();
    t.SpectAuto = f.spectauto->isChecked();
    t.SpectChat = f.spectchat->isChecked();
    t.accepteMessageries = f.messageriesAuto->isChecked();
    t.IApeutPrendre = f.iaprend->isChecked();
    t.nombre = std::uint8_t(f.NombreJoueurs->value());
    // AucunSlot, 255, lies outside the slots 1 to 30, so the call names no single connection.
    if (Ureseau::IsServ)
        Ureseau::EnvoieInfosTable(Ureseau::AucunSlot);
}

// Returns false and changes nothing when the count is refused; the caller then has to restore its
// own display.
bool ChangeNombre(int n)
{
    Ureseau::table &t = Ureseau::MaTable;
    if (n < 3 || n > 5)
        return false;
    // The count cannot drop below a seated guest.
    if (n < t.nombre && n <= 4 && t.connected[n])
        return false;
    if (fenetre) {
        fenetre->IAfft->setVisible(n != 5);
        fenetre->tableFFT->setVisible(n != 5);
        // The box is brought to the new count before ValiderClick reads it back. The flag keeps
        // this from entering ChangeNombre again through the box's signal.
        fenetre->IsModifying = true;
        fenetre->NombreJoueurs->setValue(n);
        fenetre->IsModifying = false;
    }
    // Also set here because ValiderClick returns before copying anything when there is no window.
    t.nombre = std::uint8_t(n);
    ValiderClick();
    return true;
}

// Makes every check before touching the table, so a false return leaves the seats, the state and
// the window's visibility as they were. The ready flags, the state and the hiding of the window
// come before the deal is started.
bool Bdemarrerlick()
{
    Ureseau::table &t = Ureseau::MaTable;
    if (Ureseau::Fenetres.MessageriesRefusees())
        return false;
    if (t.ModeEntree == 3 && t.password.isEmpty()) {
        // Opens the "Options" tab, which holds the password field, so the player sees what is
        // missing behind the message.
        if (fenetre)
            fenetre->PageControl1->setCurrentIndex(1);
        Uboites::Message(QStringLiteral("Vous devez saisir un mot de passe pour protéger l'entrée de la table."),
                         QStringLiteral("Mot de passe"), Uboites::Genre::Information);
        return false;
    }
    // Looks only at guests in seats that are in play: with 3 players, rows 1 and 2. The first seat
    // is not asked, and empty ones do not hold up the start.
    for (int k = 1; k <= 4; ++k)
        if (k <= t.nombre - 1 && t.connected[k] && !t.EstPret[k]) {
            Uboites::Message(QStringLiteral("Les joueurs ne sont pas tous prêts !\n\rKickez les joueurs non prêts si "
                                            "vous ne voulez pas les attendre"),
                             QStringLiteral("Information"), Uboites::Genre::Information);
            return false;
        }
    // Readiness counts for one deal: once cleared, each guest has to be ready again before the
    // next start passes the check above.
    t.EstPret[0] = false;
    for (int k = 1; k <= 4; ++k)
        if (t.connected[k])
            t.EstPret[k] = false;
    Ureseau::Fenetres.ActiveMain(true);
    if (Ureseau::LanceInt)
        t.etat = Ureseau::EtatTable::Commencee;
    Ferme(true);
    // False for a local network table even when LanceInt is set. BannulClick reads it when the
    // table is left.
    Ureseau::JeuInternet = Ureseau::LanceInt && !Ureseau::JeuReseau;
    Uextensions::nouvellePartieOn();
    return true;
}

// Leaves the table from the button or from the closing of the window. A host ends it for everyone
// by closing all its connections; a guest closes only the one to its server.
void BannulClick()
{
    // Kept aside because the flag is cleared at once, while the last steps still depend on its
    // former value.
    const bool internet = Ureseau::JeuInternet;
    Ureseau::JeuInternet = false;
    Ferme();
    if (Ureseau::LanceInt || Ulive::IsLive) {
        Ureseau::Fenetres.MontreLobby();
        if (Ureseau::IsServ)
            Ureseau::Fenetres.DestructionTable();
    } else {
        Ureseau::EtatReseau = Ureseau::TEtatReseau::Repos;
        Ureseau::Fenetres.ActiveMain(true);
    }
    if (Ureseau::IsServ) {
        Ureseau::CloseAllSockets();
    } else {
        // Already set while the connection is being closed; FormShow clears it at the next table.
        Ureseau::QuitteTable = true;
        Ureseau::FermeSocket(Ureseau::MaTable.ServSock);
    }
    Uchat::Cache();
    Ureseau::Fenetres.lancemenu();
    if (internet)
        Ureseau::Fenetres.ActiveMain(false);
    Ureseau::Fenetres.BoutonsLobby(true);
}

// Takes a row, not a place: row 2 kicks place 3. The rights and the range are checked here again,
// so a call from elsewhere cannot reach the first seat. The window and the other players are
// updated once the seat has been dealt with.
void kickClick(int rangee)
{
    if (rangee < 1 || rangee > 4 || !isAdmin())
        return;
    Ureseau::KickerLeJoueur(std::uint8_t(rangee + 1));
    afficheTable();
    Ureseau::EnvoieInfosTable(Ureseau::AucunSlot);
}

// Null until the window is first made; unlike cree, it never makes one.
TvotreTable *Fenetre()
{
    return fenetre;
}

// Destroys the window immediately, so it must not be called from one of the window's own handlers.
// Deleting a null pointer does nothing, which makes a call without a window harmless.
void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Uvotretable
