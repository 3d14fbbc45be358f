/*
 * Takes a hosted table from the player's choices to its registration. BokClick checks the entry
 * mode, starts listening and, unless a reachability test has already succeeded, asks the web
 * server to try the port; verificationFinie receives the answer. Both routes meet in tableAccesOK,
 * which copies the dialog's fields into Ureseau::MaTable and sends the registration. The window
 * and the test client are single objects built on first use and kept until reset(), so the state
 * of the buttons and tableAccessible carry over from one showing to the next.
 */
#include "lobby/Ucreertable.h"

#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetWeb.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauChat.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "players/Ufftia.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace Ucreertable {

// While true, BokClick goes straight from listening to tableAccesOK. A reply starting with '1'
// sets it and reset() clears it.
bool tableAccessible = false;
const QString AdresseAssistance = QStringLiteral("assistance@velmorin.fr");

namespace {

// The port the table listens on, as others must reach it: port 0 lets the system choose one.
QString portPublie()
{
    // If MonPort is "0" and the system picks 50123, others are given "50123". When PortEcoute() is
    // 0, MonPort is passed on as it stands.
    return Ureseau::PortEcoute() != 0 ? QString::number(Ureseau::PortEcoute()) : Ureseau::MonPort;
}

// A QPointer turns null when the window is deleted elsewhere, so CreerTable() then builds a new
// one instead of returning a dangling pointer.
QPointer<TCreerTable> g_fenetre;
std::unique_ptr<Uweb::Client> g_verif;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// "&", "+", "?" and the bytes FE and FF cannot be typed into the comment.
class TFiltre : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            // text() is the character the key produces, whatever the keyboard layout. Keys without
            // text, such as the arrows, fail the size test and reach the field; returning true
            // swallows the key.
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (t.size() == 1 && (t[0] == u'&' || t[0] == u'+' || t[0] == u'?' || t[0].unicode() == 0xFE
                                  || t[0].unicode() == 0xFF))
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

void verificationFinie(const Uweb::Reponse &r)
{
    TCreerTable *f = CreerTable();
    // The body counts only up to its first zero byte; indexOf gives -1 when there is none, and the
    // whole body is kept.
    const QByteArray corps = r.corps.left(r.corps.indexOf('\0') < 0 ? r.corps.size() : r.corps.indexOf('\0'));
    debug(QStringLiteral("Test création table : ") + (r.ok ? QStringLiteral("0") : r.erreur));
    debug(QStringLiteral("Test création table : ") + Uextensions::DeAnsi(corps));
    // Undoes the waiting state set by BokClick before looking at the result, so that every outcome
    // below leaves the buttons usable.
    Uinterface::StopMess(1);
    f->Bok->setEnabled(true);
    f->Bannul->setEnabled(true);
    if (!r.ok || corps.isEmpty()) {
        // BokClick opened the listening port before the test, so each failing path has to close it
        // again; only success keeps it open.
        Ureseau::ArreteEcoute();
        Uboites::Message(QStringLiteral("Impossible de tester l'accès à votre table, veuillez contacter l'assistance (")
                             + AdresseAssistance + QStringLiteral(")"),
                         QStringLiteral("Table inaccessible"), Uboites::Genre::Erreur, f);
        return;
    }
    if (corps.startsWith('1')) {
        tableAccessible = true;
        tableAccesOK();
        return;
    }
    Ureseau::ArreteEcoute();
    // The help address starts at the third byte and ends before '#': "0|aide#x" gives "aide". A
    // body shorter than three bytes gives an empty address.
    QByteArray aide = corps.mid(2);
    if (aide.contains('#'))
        aide = aide.left(aide.indexOf('#'));
    if (Uboites::OuiNon(QStringLiteral("Votre table est inaccessible. Souhaitez-vous de l'aide pour configurer votre PC ?"),
                        QStringLiteral("Table inaccessible"), f))
        Ureseau::OuvreBrowser(Uextensions::DeAnsi(aide));
}

} // namespace

TCreerTable::TCreerTable(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CreerTable"));
    setWindowTitle(QStringLiteral("Création de la Table"));
    Uplacement::ReduitLeProgramme(this);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Nombre"), this);
    auto *gl = new QHBoxLayout(g);
    const char *items[3] = {"3 joueurs", "4 joueurs", "5 joueurs"};
    // Index i stands for i + 3 players; nombre() and showEvent rely on this order.
    for (int i = 0; i < 3; ++i) {
        Gnombre[i] = new QRadioButton(QString::fromUtf8(items[i]), g);
        gl->addWidget(Gnombre[i]);
    }
    Gnombre[1]->setChecked(true);
    v->addWidget(g);
    auto *c = new QHBoxLayout;
    c->addWidget(new QLabel(QStringLiteral("Commentaire : "), this));
    commentaire = new QLineEdit(this);
    commentaire->setMaxLength(127);
    // The dialog is the filter's parent and deletes it, since installEventFilter takes no
    // ownership.
    commentaire->installEventFilter(new TFiltre(this));
    c->addWidget(commentaire);
    v->addLayout(c);
    v->addWidget(new QLabel(QStringLiteral("NB : vous pourrez changer ces informations\ndans la fenetre \"Votre Table\""),
                            this));
    auto *me = new QGroupBox(QStringLiteral("Entrée des joueurs"), this);
    auto *ml = new QVBoxLayout(me);
    // The three entry modes exclude one another because they share the parent "me", even though
    // ME3 sits in a nested layout. The player counts have their own parent and form a separate
    // group.
    ME1 = new QRadioButton(QStringLiteral("Entrée libre"), me);
    ME2 = new QRadioButton(QStringLiteral("Entrée filtrée"), me);
    ME3 = new QRadioButton(QStringLiteral("Mot de passe : "), me);
    mdp = new QLineEdit(me);
    mdp->setMaxLength(20);
    mdp->setEchoMode(QLineEdit::Password);
    ml->addWidget(ME1);
    ml->addWidget(ME2);
    auto *m3 = new QHBoxLayout;
    m3->addWidget(ME3);
    m3->addWidget(mdp);
    ml->addLayout(m3);
    v->addWidget(me);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Bok = new QPushButton(QStringLiteral("&O K"), this);
    Bok->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("&Annuler"), this);
    b->addWidget(Bok);
    b->addWidget(Bannul);
    v->addLayout(b);
    connect(Bok, &QPushButton::clicked, this, &TCreerTable::BokClick);
    connect(Bannul, &QPushButton::clicked, this, &TCreerTable::BannulClick);
}

int TCreerTable::nombre() const
{
    for (int i = 0; i < 3; ++i)
        if (Gnombre[i]->isChecked())
            return i + 3;
    return 4;
}

void TCreerTable::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::CreationTable;
    // Uia::nombre 5 gives index 2; a value outside 3 to 5 falls back to index 1, four players. The
    // comment field is not reloaded here and keeps its last text.
    const int i = Uia::nombre - 3;
    Gnombre[i >= 0 && i <= 2 ? i : 1]->setChecked(true);
    mdp->setText(Ureseau::MaTable.password);
    (Ureseau::MaTable.ModeEntree == 3 ? ME3 : Ureseau::MaTable.ModeEntree == 2 ? ME2 : ME1)->setChecked(true);
    // In the competition space the count is locked: the buttons are disabled, then four players is
    // forced over the choice made above.
    for (QRadioButton *r : Gnombre)
        r->setEnabled(!Uextensions::espaceCompetition);
    if (Uextensions::espaceCompetition)
        Gnombre[1]->setChecked(true);
}

void TCreerTable::BokClick()
{
    if (ME3->isChecked() && mdp->text().isEmpty()) {
        Uboites::Message(QStringLiteral("Vous devez saisir un mot de passe pour protéger l'entrée de la table."),
                         QStringLiteral("Mot de passe"), Uboites::Genre::Erreur, this);
        return;
    }
    if (Ureseau::MonPort.isEmpty())
        Ureseau::MonPort = QStringLiteral("2201");
    debug(QStringLiteral("Server listening port#") + Ureseau::MonPort);
    // On failure the dialog stays open with its buttons enabled, so the player can try again.
    if (!Ulocal::EcouteTable(Ureseau::MonPort, this))
        return;
    if (tableAccessible) {
        tableAccesOK();
        return;
    }
    Uinterface::StartMess(1, QStringLiteral("Vérification de l'accès à votre table"));
    // Both buttons stay disabled until verificationFinie runs. This prevents a second test, and
    // BannulClick reads Bannul's state to refuse closing.
    Bok->setEnabled(false);
    Bannul->setEnabled(false);
    debug(QStringLiteral("Test connexion"));
    Uweb::Requete r(Uweb::ScriptFixe("testconnexion.php"));
    r.ajoute("ip", Ureseau::LocalIP())
        .ajoute("port", portPublie())
        .ajoute("pseudo", Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo)));
    debug(QStringLiteral("Verif Connex URL = ") + r.trace());
    if (!g_verif)
        g_verif = std::make_unique<Uweb::Client>(QStringLiteral("SslHttpCliVerifConnex"), Uweb::Images);
    g_verif->get(r.url(), verificationFinie);
}

void TCreerTable::BannulClick()
{
    // Escape and the window's close button also come here through reject(), without passing by the
    // button, so the disabled state must be tested explicitly. Hiding during the test would let
    // the reply act on a dismissed window.
    if (!Bannul->isEnabled())
        return;
    if (Uinternet::LobbyVisible())
        Uinternet::Internet()->setEnabled(true);
    hide();
}

void TCreerTable::reject() { BannulClick(); }

void tableAccesOK()
{
    TCreerTable *f = CreerTable();
    // Drops any earlier registration request before the same client is used for the new one below.
    Ureseau::ClientCreationTable().abandonne();
    Uextensions::RAZscores();
    Ureseau::IsServ = true;
    // Keeps the text as typed; the table's own copy may be replaced or prefixed further down.
    Uoptions::LastComment = f->commentaire->text();
    f->hide();
    if (Uinternet::LobbyVisible()) {
        Uinternet::TInternet *l = Uinternet::Internet();
        l->VersUneTable();
        l->setEnabled(true);
    }
    Uextensions::IDpartie = QStringLiteral("0");
    std::uint8_t id = Uinternet::LastID;
    // 122 is kept, 123 becomes 97. The result is written back to LastID so that later readers see
    // the same value.
    if (id > 122)
        id = 97;
    Uinternet::LastID = id;
    Ureseau::table &t = Ureseau::MaTable;
    t.ID = id;
    t.nombre = std::uint8_t(f->nombre());
    t.commentaire = f->commentaire->text();
    t.password = f->mdp->text().left(20);
    t.port = portPublie();
    t.sauvegardeDonnePossible = true;
    t.revoirPlisMainsPossible = true;
    t.espaceCompet = Uextensions::espaceCompetition;
    t.iaServeur = false;
    t.chargeDonnePossible = false;
    // The same codes are read back by showEvent: 1 free, 2 filtered, 3 password. The password is
    // stored whatever the mode.
    t.ModeEntree = f->ME3->isChecked() ? 3 : f->ME2->isChecked() ? 2 : 1;
    Ureseau::InitCreationTable();
    QByteArray iatype = "classique";
    if (Uia::FFT)
        iatype = Ufftia::Montante ? "fftup" : "fft";
    // The "[IA" prefix is reserved for the one added below, so this test must come first. "  [ia
    // x" becomes "erreur", since case and outer spaces are ignored.
    if (t.commentaire.trimmed().toUpper().startsWith(QStringLiteral("[IA")))
        t.commentaire = QStringLiteral("erreur");
    // Overrides the type chosen above, but only at four players; with three or five, IAdll has no
    // effect here.
    if (t.nombre == 4 && Uia::IAdll) {
        iatype = "dll";
        t.commentaire = QStringLiteral("[IA alternative] ") + t.commentaire;
    }
    const Uweb::Requete r = Ureseau::RequeteRegistre(1, iatype);
    debug(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" Créer table --> ")
          + r.trace());
    Ureseau::ClientCreationTable().setReseau(Uinternet::ReseauLobby());
    Ureseau::ClientCreationTable().get(r.url(), Ureseau::InscriptionFinie);
    Ureseau::NumBuff = 0;
    Uextensions::RAZChat(true);
}

TCreerTable *CreerTable()
{
    if (!g_fenetre)
        g_fenetre = new TCreerTable;
    return g_fenetre;
}

void Montre()
{
    // The lobby is greyed while the window is up: the window stays above it.
    if (Uinternet::LobbyVisible())
        Uplacement::FixeProprietaire(CreerTable(), Uinternet::Internet());
    // A window already visible gets no new showEvent, so its entries stay as typed and raise()
    // merely brings it forward.
    CreerTable()->show();
    CreerTable()->raise();
}

void reset()
{
    // The client goes before the window because its handler calls CreerTable(), which would build
    // a new window.
    g_verif.reset();
    delete g_fenetre.data();
    g_fenetre = nullptr;
    tableAccessible = false;
}

} // namespace Ucreertable
