/*
 * Runs the login as a request whose answer arrives later. LanceAuthentification reads the form,
 * passes the rules-of-play check and sends the request; fini receives the outcome, retries once
 * under the other domain if needed, and gives a non-empty body to recoitCorps, which sorts
 * refusals from an acceptance. ConnexOk carries that verdict back to fini, which only then stores
 * the pseudo and password and opens the lobby. One window and one web client, both made on first
 * use, are shared by the attempts until reset().
 */
#include "lobby/Uconnexion.h"

#include "base/Uboites.h"
#include "base/Uplacement.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Uinscription.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSession.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace Uconnexion {

bool ConnexOk = false;
int DelaiAuthentification = DelaiAuthentificationDefaut;
std::function<void()> MontreAvertissement;
std::function<void()> MontreInscription;
std::function<void()> ConnexionEtablie;
std::function<void()> RenvoieDiffere;
std::function<void()> RenvoieTournoi;
std::function<void(int)> JoueSon;

namespace {

// The window has no parent, so nothing but reset() frees it here. The QPointer turns null if it is
// destroyed elsewhere, and Connexion() then makes a new one.
QPointer<TConnexion> g_fenetre;
std::unique_ptr<Uweb::Client> g_client;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// The network is set again on each call, not just at creation, so that a kept client follows a
// change of ReseauLobby().
Uweb::Client &client()
{
    if (!g_client) {
        g_client = std::make_unique<Uweb::Client>(QStringLiteral("SslHttpCli1"), Uweb::Reference);
    }
    g_client->setReseau(Uinternet::ReseauLobby());
    return *g_client;
}

// The text is turned into ANSI bytes before chgS; recoitCorps makes the opposite conversion with
// DeAnsi on the replies.
QByteArray texte(const QString &s) { return Uextensions::chgS(Uextensions::EnAnsi(s)); }

// The server writes a line break as the two characters "/n": "a/nb" becomes "a", "\n\r", "b".
QString avecRetours(const QString &s)
{
    QString t = s;
    return t.replace(QStringLiteral("/n"), QStringLiteral("\n\r"));
}

// Typed characters that the server's addresses cannot carry.
class TFiltre : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key press, so the line edit never receives the character. Keys
    // that give no text, such as the arrows, have size 0 and pass through.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (t.size() == 1) {
                const QChar c = t[0];
                if (c == u'&' || c == u'+' || c == u'?' || c.unicode() == 254 || c.unicode() == 255)
                    return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

// Does nothing while there is no window; it does not create one, unlike Connexion().
void activeChamps(bool actif)
{
    if (!g_fenetre)
        return;
    g_fenetre->pseudo->setEnabled(actif);
    g_fenetre->pass->setEnabled(actif);
}

// The sign-up, which greys the login window while it is up: it stays above it.
void ouvreInscription(TConnexion *f)
{
    Uplacement::FixeProprietaire(Uinscription::Inscription(), f);
    if (MontreInscription)
        MontreInscription();
}

// show() runs showEvent, which fills the form again from the saved values. A window already
// visible is left alone, so what the player typed stays there to be corrected.
void montreSiCachee()
{
    if (g_fenetre && !g_fenetre->isVisible())
        g_fenetre->show();
}

void fermeFenetre()
{
    if (g_fenetre && g_fenetre->isVisible())
        g_fenetre->hide();
}

// The reply's status letter, or an acceptance.
void recoitCorps(const QByteArray &corps)
{
    debug(QStringLiteral("data Authentification"));
    TConnexion *f = Connexion();
    // Once the server has answered, the form is a login form again: with either flag still set,
    // BokClick would resend an upload or a fetch instead of logging in.
    f->PourDiffere = false;
    f->PourTournoi = false;
    ConnexOk = false;
    // The whole body is kept, status mark included, because fini passes this buffer to
    // Uinternet::gere afterwards.
    Uinternet::Pbuff = corps;
    debug(QStringLiteral("Connexion Len=") + QString::number(corps.size()));
    Uinterface::StopMess(1);
    // Needs a non-empty body, which fini checks before calling.
    const char c = corps.at(0);
    const QString reste = Uextensions::DeAnsi(corps.mid(1));
    switch (c) {
    case 'c':
        if (Uboites::OuiNon(QStringLiteral("Pseudo non trouvé !\n\rVoulez-vous faire l'inscription (gratuite et qui "
                                           "n'engage à rien) ?"),
                            QStringLiteral("Authentification impossible"))) {
            // The form is disabled while the sign-up is open. Bok's own state is set all the same,
            // so that it becomes usable as soon as the window is enabled again.
            f->setEnabled(false);
            f->Bok->setEnabled(true);
            montreSiCachee();
            ouvreInscription(f);
        } else {
            f->Bok->setEnabled(true);
            montreSiCachee();
        }
        return;
    case 'h':
        Uboites::Message(QStringLiteral("Mot de passe incorrect !"), QStringLiteral("Authentification impossible"));
        f->Bok->setEnabled(true);
        montreSiCachee();
        return;
    case 'r':
        Ureseau::DejaAuthentifie = false;
        Uboites::Message(avecRetours(reste), QStringLiteral("Connexion refusée"), Uboites::Genre::Information);
        fermeFenetre();
        return;
    case 't': {
        Ureseau::DejaAuthentifie = false;
        // The message ends at the first bar and the rest is the address: "tRefus/nVoir|X" gives
        // the message "Refus", "\n\r", "Voir" and the address "X". Without a bar everything is
        // message and the address is empty.
        const int barre = int(reste.indexOf(u'|'));
        const QString message = avecRetours(barre < 0 ? reste : reste.left(barre));
        const QString adresse = barre < 0 ? QString() : reste.mid(barre + 1);
        // The address comes from the network: shown, and opened only as http(s).
        Ureseau::OuvreBrowserApresQuestion(message, adresse, QStringLiteral("Connexion refusée"));
        fermeFenetre();
        return;
    }
    default:
        break;
    }
    // An acceptance starts with '#', which matches no case above and arrives here through default.
    // An error page starting with '<' arrives the same way and is stopped by this test.
    if (!corps.startsWith("#ok")) {
        // Neither a refusal nor an acceptance (an error page): nothing is stored.
        Ureseau::DejaAuthentifie = false;
        Uboites::Message(QStringLiteral("Réponse du serveur invalide"), QStringLiteral("Authentification impossible"));
        f->Bok->setEnabled(true);
        montreSiCachee();
        return;
    }
    Uinterface::StartMess(1, QStringLiteral("Connexion établie... Téléchargement des données"));
    ConnexOk = true;
    Ureseau::DejaAuthentifie = true;
}

// Called with the outcome of the request, good or bad. The fields are enabled first because every
// path below, except the retry that disables them again, leaves the form to the player or hides
// it.
void fini(const Uweb::Reponse &r)
{
    activeChamps(true);
    debug(QStringLiteral("done Authentification error=")
          + (r.ok ? QStringLiteral("0") : QString::number(r.code()) + QStringLiteral(" ") + r.erreur));
    TConnexion *f = Connexion();
    // A site that does not answer is tried once more, silently, under its other domain. (The
    // numeric address's retry is left out: it is plain HTTP, and the request carries the digest.)
    if ((r.echec == Uweb::Echec::Delai || r.echec == Uweb::Echec::Refus) && Ureseau::https != Ureseau::httpsBis) {
        Uinterface::StopMess(1);
        // The new domain stays in force for every later address built from Ureseau::https. It also
        // ends the retries: if the second attempt fails too, the two domains are equal and the
        // error is reported.
        Ureseau::https = Ureseau::httpsBis;
        LanceAuthentification(f->PourEspaceCompetition);
        return;
    }
    if (r.ok && !r.corps.isEmpty())
        recoitCorps(r.corps);
    Uinterface::StopMess(1);
    if (!r.ok) {
        QString texte = QStringLiteral("Connexion impossible.");
        if (r.echec == Uweb::Echec::Injoignable)
            texte += QStringLiteral("\n\rInternet ne peut pas être localisé ici.");
        else if (r.echec == Uweb::Echec::HoteInconnu)
            texte += QStringLiteral("\n\rConnexion Internet inexistante.");
        Uboites::Message(texte + QStringLiteral("\n\r") + r.phrase(), QStringLiteral("Erreur !"));
        Ureseau::ErreurWeb(QStringLiteral("connexion"), r.pourBarre());
        // With direct connection the login window may not be on screen, so the main window is made
        // usable again; otherwise the player tries again from the form.
        if (Uoptions::ConDirecte)
            Ureseau::Fenetres.ActiveMain(true);
        else
            f->Bok->setEnabled(true);
        return;
    }
    Ureseau::SuccesWeb(QStringLiteral("connexion"));
    if (JoueSon)
        JoueSon(11);
    // Cleared before the list is parsed because the last test of this function reads it: if it has
    // been set meanwhile, ConnexionEtablie is not called.
    Uinternet::MajEnCours = false;
    if (Ureseau::DejaAuthentifie)
        Uinternet::gere(Uinternet::Pbuff);
    Uinternet::Pbuff.clear();
    // Refusals and invalid replies stop here, so the pseudo and password below are stored only
    // after an acceptance.
    if (!ConnexOk)
        return;
    Uextensions::espaceCompetition = f->PourEspaceCompetition;
    // The fields were disabled while the request ran, so the player could not change them and they
    // still hold what was sent.
    Uextensions::MonPseudo = f->pseudo->text().left(30);
    Uoptions::password = f->pass->text();
    // Keeps the accepted password apart, since Uoptions::password is overwritten at each attempt,
    // even one that fails.
    Uoptions::passwordAuthentifie = Uoptions::password;
    fermeFenetre();
    if (Ureseau::DejaAuthentifie && !Uinternet::MajEnCours && ConnexionEtablie)
        ConnexionEtablie();
}

} // namespace

TConnexion::TConnexion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Connexion"));
    setWindowTitle(QStringLiteral("Connexion à Internet"));
    Uplacement::ReduitLeProgramme(this);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("L'inscription (gratuite) est nécessaire pour jouer sur Internet"), this));
    auto *l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(QStringLiteral("Si vous n'êtes pas encore inscrit, cliquez "), this));
    inscription = new QPushButton(QStringLiteral("ici"), this);
    l1->addWidget(inscription);
    l1->addStretch();
    v->addLayout(l1);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Votre pseudo : "), this), 0, 0);
    pseudo = new QLineEdit(this);
    // The same limit as the left(30) applied wherever MonPseudo is set from this field.
    pseudo->setMaxLength(30);
    g->addWidget(pseudo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Votre mot de passe : "), this), 1, 0);
    pass = new QLineEdit(this);
    pass->setEchoMode(QLineEdit::Password);
    g->addWidget(pass, 1, 1);
    v->addLayout(g);
    Spass = new QCheckBox(QStringLiteral("Sauvegarder le mot de passe"), this);
    ConD = new QCheckBox(QStringLiteral("Ne plus afficher cette fenêtre (se connecter directement)"), this);
    v->addWidget(Spass);
    v->addWidget(ConD);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(new QLabel(QStringLiteral("Vous avez perdu votre mot de passe ? "), this));
    LperduPass = new QLabel(QStringLiteral("<a href=\"#\">cliquez ici</a>"), this);
    l2->addWidget(LperduPass);
    l2->addStretch();
    v->addLayout(l2);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Bok = new QPushButton(QStringLiteral("&O K"), this);
    Bok->setDefault(true);
    Bannul = new QPushButton(QStringLiteral("&Annuler"), this);
    b->addWidget(Bok);
    b->addWidget(Bannul);
    v->addLayout(b);
    auto *filtre = new TFiltre(this);
    pseudo->installEventFilter(filtre);
    pass->installEventFilter(filtre);
    connect(Bok, &QPushButton::clicked, this, &TConnexion::BokClick);
    connect(Bannul, &QPushButton::clicked, this, &TConnexion::BannulClick);
    // clicked comes from the user and not from setChecked(), so showEvent has to set the state of
    // ConD itself.
    connect(Spass, &QCheckBox::clicked, this, &TConnexion::SpassClick);
    connect(inscription, &QPushButton::clicked, this, [this] {
        ouvreInscription(this);
        setEnabled(false);
    });
    // The address is built at the click because fini may have changed Ureseau::https since the
    // window was made.
    connect(LperduPass, &QLabel::linkActivated, this, [] {
        Ureseau::OuvreBrowser(Ureseau::https + QStringLiteral("site/perdupass.") + Ureseau::extensions);
    });
}

void TConnexion::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A restore from the taskbar (the window came back with the program) is no new showing.
    if (e->spontaneous())
        return;
    Bok->setEnabled(true);
    pseudo->setText(Uextensions::MonPseudo);
    Spass->setChecked(Uoptions::SauvPass);
    ConD->setEnabled(Uoptions::SauvPass);
    // Connecting directly needs a saved password: if ConDirecte is set but SauvPass is not, the
    // box appears unticked and greyed.
    ConD->setChecked(Uoptions::SauvPass && Uoptions::ConDirecte);
    if (Uoptions::SauvPass)
        pass->setText(Uoptions::password);
}

// Keeps the rule that ConD can be ticked only while Spass is: unticking Spass clears ConD as well
// as greying it.
void TConnexion::SpassClick()
{
    if (!Spass->isChecked())
        ConD->setChecked(false);
    ConD->setEnabled(Spass->isChecked());
}

// The form serves three uses. For an upload or a fetch it stores the pseudo and password at once,
// since the resent request does not pass through fini here, and leaves SauvPass and ConDirecte
// alone. PourDiffere wins if both flags are set.
void TConnexion::BokClick()
{
    if (PourDiffere || PourTournoi) {
        Bok->setEnabled(false);
        Uextensions::MonPseudo = pseudo->text().left(30);
        Uoptions::password = pass->text();
        const auto &renvoi = PourDiffere ? RenvoieDiffere : RenvoieTournoi;
        if (renvoi)
            renvoi();
        return;
    }
    LanceAuthentification(PourEspaceCompetition);
    // Written whatever becomes of the login: LanceAuthentification returns no result, and it may
    // have stopped at the rules or at an empty pseudo.
    Uoptions::SauvPass = Spass->isChecked();
    Uoptions::ConDirecte = ConD->isChecked();
}

void TConnexion::BannulClick()
{
    if (g_client)
        g_client->abandonne();
    Ureseau::Fenetres.ActiveMain(true);
    hide();
}

void TConnexion::reject() { BannulClick(); }

// Title bar and Escape both end in BannulClick, so a pending request is abandoned and the main
// window comes back however the form is left.
void TConnexion::closeEvent(QCloseEvent *e)
{
    BannulClick();
    e->accept();
}

TConnexion *Connexion()
{
    if (!g_fenetre)
        g_fenetre = new TConnexion;
    return g_fenetre;
}

// The static keeps the first result, so the program file is digested once per run and later logins
// reuse it.
QByteArray DigestProgramme()
{
    static const QByteArray d = Uextensions::MD5file(QCoreApplication::applicationFilePath());
    return d;
}

// The password goes in only as its hash. Building the request touches neither the window nor the
// stored options.
Uweb::Requete RequeteConnexion(const QString &pseudo, const QString &motDePasse, bool espacecompet)
{
    Uweb::Requete r(Uweb::ScriptJeu("connexion"));
    r.ajoute("pseudo", texte(pseudo))
        .ajoute("hashpass", Uextensions::hashpass(motDePasse))
        .ajoute("ver", texte(Uextensions::ApplicationVersion()))
        .ajoute("id", Ureseau::IdInstallation())
        .ajoute("ch", DigestProgramme())
        .ajoute("nver", QByteArray("35"))
        .ajoute("compet", QByteArray(espacecompet ? "True" : "False"));
    return r;
}

bool EnCours() { return g_client && g_client->occupe(); }

void LanceAuthentification(bool espacecompet)
{
    TConnexion *f = Connexion();
    activeChamps(false);
    // The rules must have been accepted before anything is sent. The option is read a second time
    // because the notice returns nothing; with no hook set it stays false, and the login stops
    // with the fields usable again.
    if (!Uoptions::averti) {
        if (MontreAvertissement)
            MontreAvertissement();
        if (!Uoptions::averti) {
            activeChamps(true);
            return;
        }
    }
    debug(QStringLiteral("Authentification"));
    debug(QStringLiteral("https : ") + Ureseau::https);
    debug(QStringLiteral("extensions : ") + Ureseau::extensions);
    debug(QStringLiteral("pseudo : ") + f->pseudo->text());
    debug(QStringLiteral("IP : ") + Ureseau::MonIP);
    Uinternet::Pbuff.clear();
    Uextensions::IsHelper = false;
    Uextensions::IsProfFFT = false;
    // The previous attempt's result does not count for this one.
    ConnexOk = false;
    // One client serves all attempts, so an earlier request is abandoned before the new one is
    // prepared.
    client().abandonne();
    Uinterface::StartMess(1, QStringLiteral("Authentification en cours"));
    // An empty field becomes a single space. For the pseudo, that space is the mark tested below
    // that stops the sending; for the password, the space is hashed and sent like any other.
    if (f->pseudo->text().isEmpty())
        f->pseudo->setText(QStringLiteral(" "));
    if (f->pass->text().isEmpty())
        f->pass->setText(QStringLiteral(" "));
    Uoptions::password = f->pass->text();
    const Uweb::Requete r = RequeteConnexion(f->pseudo->text(), f->pass->text(), espacecompet);
    debug(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" URL : ")
          + r.trace());
    if (f->pseudo->text() == QStringLiteral(" ")) {
        // No pseudo: nothing leaves, the form is usable again.
        Uinterface::StopMess(1);
        activeChamps(true);
    } else {
        Uweb::Options o;
        // Read at each launch, so a changed DelaiAuthentification counts from the next request on.
        o.delai = DelaiAuthentification;
        client().get(r.url(), fini, o);
    }
    debug(QStringLiteral("Fin Authentification"));
}

void reset()
{
    // The client goes as well as the window: a reply reaching fini later would call Connexion()
    // and build a new window. Values that a login wrote in Ureseau, Uoptions and Uextensions are
    // not put back here.
    g_client.reset();
    delete g_fenetre.data();
    g_fenetre = nullptr;
    ConnexOk = false;
    DelaiAuthentification = DelaiAuthentificationDefaut;
    MontreAvertissement = nullptr;
    MontreInscription = nullptr;
    ConnexionEtablie = nullptr;
    RenvoieDiffere = nullptr;
    RenvoieTournoi = nullptr;
    JoueSon = nullptr;
}

} // namespace Uconnexion
