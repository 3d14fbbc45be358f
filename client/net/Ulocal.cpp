// The local-network window.

#include "net/Ulocal.h"

#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauSockets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace Ulocal {

namespace {

// The form only gathers choices: its buttons hand over to Heberge, Rejoint and BannulClick, which
// work on the shared network state. Closing hides the window without destroying it, so the texts
// and ticks last until Montre puts them right for the next showing.
class Tlocal : public QWidget {
public:
    Tlocal() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(QStringLiteral("Connexion"));
        Uplacement::ReduitLeProgramme(this);
        setProperty("HelpContext", 1013);
        auto *g = new QGridLayout(this);
        serv = new QRadioButton(QStringLiteral("Créer un &serveur"));
        client = new QRadioButton(QStringLiteral("Se &connecter à l'IP ou au poste de nom :"));
        serv->setChecked(true);
        ip = new QLineEdit;
        Eport = new QLineEdit(QStringLiteral("2201"));
        specta = new QCheckBox(QStringLiteral("Être simplement spectateur"));
        Bok = new QPushButton(QStringLiteral("&O K"));
        Bok->setDefault(true);
        Bannul = new QPushButton(QStringLiteral("&Annuler"));
        g->addWidget(serv, 0, 0, 1, 2);
        g->addWidget(client, 1, 0, 1, 2);
        g->addWidget(ip, 2, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Port : ")), 3, 0);
        g->addWidget(Eport, 3, 1);
        g->addWidget(specta, 4, 0, 1, 2);
        g->addWidget(Bok, 5, 0);
        g->addWidget(Bannul, 5, 1);
        // Address, port and spectator tick matter only for a join. They are greyed for a host
        // because Heberge reads none of them: its port comes from Ureseau::MonPort.
        auto bascule = [this] {
            const bool c = client->isChecked();
            ip->setEnabled(c);
            Eport->setEnabled(c);
            specta->setEnabled(c);
        };
        // The first run is made by hand: serv was checked before the signal was connected, so
        // nothing else would grey the fields at the start.
        bascule();
        // Listening to one button is enough. Radio buttons of one parent exclude each other, so
        // choosing client unticks serv and fires this signal, with client already checked by then.
        QObject::connect(serv, &QRadioButton::toggled, this, bascule);
        QObject::connect(Bok, &QPushButton::clicked, this, [this] {
            if (serv->isChecked())
                Heberge();
            else
                Rejoint(ip->text(), Eport->text(), specta->isChecked());
        });
        QObject::connect(Bannul, &QPushButton::clicked, this, [] { BannulClick(); });
    }
    QRadioButton *serv = nullptr, *client = nullptr;
    QLineEdit *ip = nullptr, *Eport = nullptr;
    QCheckBox *specta = nullptr;
    QPushButton *Bok = nullptr, *Bannul = nullptr;
    // True only while Ferme is inside close(); closeEvent reads it to tell the program's closing
    // from the player's.
    bool fermeeParLeProgramme = false;
protected:
    void closeEvent(QCloseEvent *e) override
    {
        // Kept on every closing, even after hosting, so that Montre can offer the same address
        // again.
        Uoptions::LastLANConnexion = ip->text();
        e->accept();
        // Closed by the player (its title bar's close): he gives up as with "Annuler", and a join
        // waiting for the host's answer goes, with the host's accept window for it.
        if (!fermeeParLeProgramme) {
            Ureseau::Fenetres.ActiveMain(true);
            Ureseau::FermeSocketsPasConnecte();
        }
    }
};

QPointer<Tlocal> fenetre;

// Common start of both roles. Heberge calls it only once the port is open, so a failed listen
// leaves the scores alone; Rejoint calls it first, so they are already cleared when no slot is
// obtained.
void commence()
{
    Uextensions::RAZscores();
    Ureseau::JeuReseau = true;
    Ureseau::CleanBuffer();
}

} // namespace

void Montre()
{
    if (!fenetre)
        fenetre = new Tlocal;
    // Rejoint disables the window and Ferme does not enable it again, so without this line a
    // window reopened after a join would take no input.
    fenetre->setEnabled(true);
    Ureseau::LanceInt = false;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::ReseauLocal;
    fenetre->ip->setText(Uoptions::LastLANConnexion);
    // Each join starts as a player's: a tick left from the last one would make the click meant
    // to watch untick it.
    fenetre->specta->setChecked(false);
    // Seats 1 to 4 go back to bots without a connection. The names are shifted by one: seat 1
    // takes NomsBots[2], seat 4 takes NomsBots[5].
    for (int k = 1; k <= 4; ++k) {
        Ureseau::MaTable.NomJou[k] = Uextensions::NomsBots[k + 1];
        Ureseau::MaTable.NumSock[k] = Ureseau::AucunSlot;
        Ureseau::MaTable.connected[k] = false;
    }
    fenetre->show();
}

// close() delivers closeEvent before it returns, so the flag covers just this closing. Without it,
// closeEvent would take the call for the player giving up and drop the connections still being
// made. A hidden or missing window is left as it is.
void Ferme()
{
    if (fenetre && fenetre->isVisible()) {
        fenetre->fermeeParLeProgramme = true;
        fenetre->close();
        fenetre->fermeeParLeProgramme = false;
    }
}

void Active(bool actif)
{
    if (fenetre)
        fenetre->setEnabled(actif);
}

bool Visible()
{
    return fenetre && fenetre->isVisible();
}

// True means "carry on with the table", not "this call opened the port": the address-in-use case
// also returns true, after its message.
bool EcouteTable(const QString &port, QWidget *parent)
{
    QString erreur;
    // Starts as an unknown error, so a failure that fills in no code takes the general branch and
    // returns false.
    QAbstractSocket::SocketError code = QAbstractSocket::UnknownSocketError;
    if (Ureseau::Ecoute(port, &erreur, &code))
        return true;
    if (code == QAbstractSocket::AddressInUseError) {
        Uboites::Message(QStringLiteral("Serveur déjà actif !\n\rLa programme continue en ignorant l'erreur"),
                         QStringLiteral("Erreur Socket"), Uboites::Genre::Erreur, parent);
        return true;
    }
    Uboites::Message(QStringLiteral("Impossible d'ouvrir la table sur le port ") + port + QStringLiteral(" :\n\r")
                         + erreur,
                     QStringLiteral("Erreur Socket"), Uboites::Genre::Erreur, parent);
    return false;
}

void Heberge()
{
    // 2201 is the fallback when no port of our own is set, the same number the port field starts
    // with.
    QString port = Ureseau::MonPort.isEmpty() ? QStringLiteral("2201") : Ureseau::MonPort;
    // On failure nothing has been changed yet and the window stays open, so the player can try
    // again.
    if (!EcouteTable(port, fenetre))
        return;
    // Port 0 lets the system choose: the table gives out the port it got.
    if (Ureseau::PortEcoute() != 0)
        port = QString::number(Ureseau::PortEcoute());
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Server local listening port#") + port);
    commence();
    Ureseau::IsServ = true;
    Ureseau::IsSpectateur = false;
    // Only tables of 3 to 5 are kept: 5 stays 5, while 2 or 6 becomes 4. This must come before the
    // count is copied into MaTable.
    if (Uia::nombre < 3 || Uia::nombre > 5)
        Uia::nombre = 4;
    Ureseau::MaTable.nombre = Uia::nombre;
    Ureseau::MaTable.commentaire = Uoptions::LastComment;
    Ureseau::MaTable.port = port;
    Uextensions::RAZChat(true);
    Ureseau::InitCreationTable();
    Ferme();
}

void Rejoint(const QString &adresse, const QString &port, bool spectateur)
{
    commence();
    Ureseau::IsServ = false;
    // Blocks a second OK while the join is under way. It stays disabled when this function returns
    // normally; Active(true) or the next Montre lifts it.
    if (fenetre)
        fenetre->setEnabled(false);
    Uoptions::LastLANConnexion = adresse;
    Ureseau::IsSpectateur = spectateur;
    Ureseau::PortCourant = port;
    // The table's rule on messengers is known once seated: the consent is asked then.
    Ureseau::Fenetres.AccepteFermetureMessageries(false);
    const std::uint8_t nb = Ureseau::creeSocket(spectateur ? Ureseau::Genre::Spectateur : Ureseau::Genre::Joueur);
    // Without a slot there is nothing to connect, so the window is given back for another try. The
    // role, address and port set above keep their new values.
    if (nb == Ureseau::AucunSlot) {
        Active(true);
        return;
    }
    Ureseau::MaTable.ip = adresse;
    Ureseau::MaTable.port = port;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Connexion vers ") + adresse + QStringLiteral(" port ") + port);
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Connexion;
    Uextensions::RAZChat(true);
    // Only the slot and the address are passed; the port has been left in PortCourant and
    // MaTable.port beforehand. No result is read here, so returning from Rejoint does not mean
    // being connected.
    Ureseau::Connecte(nb, adresse);
    Uinterface::StartMess(1, QStringLiteral("Connexion en cours..."));
}

// Ferme raises the flag that makes closeEvent skip the giving-up steps, so they are done here
// explicitly.
void BannulClick()
{
    Ureseau::Fenetres.ActiveMain(true);
    Ferme();
    Ureseau::FermeSocketsPasConnecte();
}

// Deleting sends no closeEvent to Tlocal: the typed address is not saved and no pending join is
// dropped here.
void reset()
{
    delete fenetre.data();
    fenetre = nullptr;
}

} // namespace Ulocal
