/*
 * Asks the web service for a running tournament, acts on the first letter of its reply and, when
 * there is one, joins the server named in the rest. HttpGetTournoi sends the request,
 * httpGetTournoiRequestDone reads the reply, and StartTournoi checks the address left in
 * TournoiBuff before using it. Windows and the network are reached through four function hooks:
 * RaccordeTournoi must fill them first, and resetTournoi empties them.
 */
#include "app/UmainTournoi.h"

#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"
#include "game/UreseauTable.h"
#include "lobby/Uconnexion.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"

#include <QPushButton>
#include <QRegularExpression>

namespace Uextensions {

QByteArray TournoiBuff;
bool okTournoi = false;
std::function<void(const QString &adresse)> OuvreConnexionTournoi;
std::function<void()> CacheConnexion;
std::function<void()> RouvreConnexionTournoi;
std::function<void()> OuvreInscription;

namespace {

// A function-local static, built at the first call. Sending, TournoiEnCours and resetTournoi share
// it, so they all act on the same request.
Uweb::Client &clientTournoi()
{
    static Uweb::Client c(QStringLiteral("SslHttpGetTournoi"));
    return c;
}

// Calling an empty std::function throws, so a hook that nobody has set is skipped instead.
void appelle(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

void HttpGetTournoi()
{
    Uinterface::StartMess(1, QStringLiteral("Connexion au serveur..."));
    // An address from an earlier reply must not outlive the start of a new request.
    TournoiBuff.clear();
    const Uweb::Requete r = Uweb::Tournoi()
                                .ajoute("pseudo", chgS(EnAnsi(MonPseudo)))
                                .ajoute("hashpass", hashpass(Uoptions::password))
                                .ajoute("ver", chgS(EnAnsi(Umain::Version)))
                                .ajoute("id", Ureseau::IdInstallation());
    clientTournoi().get(r.url(), Umain::httpGetTournoiRequestDone);
}

// Runs after an 'o' reply. The main window is enabled again here on refusal, because
// httpGetTournoiRequestDone does so only when okTournoi is false.
void StartTournoi()
{
    // The address comes from the server: a host name or an IP address, nothing else.
    static const QRegularExpression hote(QStringLiteral("^[A-Za-z0-9.:\\-\\[\\]]{1,253}$"));
    // Trimming comes first, so a line end after the address does not get it refused. An empty
    // text, a space or a slash fails the pattern.
    const QString adresse = DeAnsi(TournoiBuff).trimmed();
    if (!hote.match(adresse).hasMatch()) {
        AddDebug(QStringLiteral("StartTournoi : adresse refusée"));
        Uinterface::FenetreActive = true;
        if (Umain::main)
            Umain::main->setEnabled(true);
        return;
    }
    // Set before the hook runs, so the connection it opens starts from these values.
    Ureseau::NumBuff = 0;
    Ureseau::PortCourant = Umain::PortDefaut;
    if (OuvreConnexionTournoi)
        OuvreConnexionTournoi(adresse);
    else
        AddDebug(QStringLiteral("StartTournoi : pas de connexion aux serveurs de tournoi"));
    Uinterface::StartMess(1, QStringLiteral("Connexion en cours..."));
}

} // namespace Uextensions

namespace Umain {

void httpGetTournoiRequestDone(const Uweb::Reponse &r)
{
    using namespace Uextensions;
    // Cleared before the letter is read: an empty or unknown reply then takes the branch that
    // gives the main window back.
    okTournoi = false;
    // Read once the whole reply is in: the address may come in several pieces. The letter is
    // read whatever the status that came with it.
    const QByteArray &corps = r.corps;
    const char lettre = !corps.isEmpty() ? corps[0] : 0;
    const QString titreAuth = QStringLiteral("Authentification impossible");
    switch (lettre) {
    case 'o':
        okTournoi = true;
        Uinterface::StartMess(1, QStringLiteral("Tournoi trouvé..."));
        appelle(CacheConnexion);
        // The address follows the letter directly: "oserveur" leaves "serveur".
        TournoiBuff = corps.mid(1);
        break;
    case 'n':
        appelle(CacheConnexion);
        Uboites::Message(QStringLiteral("Désolé, il n'y a actuellement aucun tournoi en cours."),
                         QStringLiteral("Rien trouvé !"), Uboites::Genre::Information);
        break;
    // If the player accepts, the login window is reopened before the sign-up window is opened; if
    // not, neither hook is called.
    case 'c':
        if (Uboites::OuiNon(QStringLiteral("Pseudo non trouvé !\n\rIl est nécessaire d'avoir enregistré son pseudo pour "
                                           "jouer les duplicatés.\n\rVoulez-vous faire l'inscription (gratuite et qui "
                                           "n'engage à rien) ?"),
                            titreAuth)) {
            appelle(RouvreConnexionTournoi);
            appelle(OuvreInscription);
        }
        break;
    case 'h':
        Uboites::Message(QStringLiteral("Mot de passe incorrect !"), titreAuth);
        appelle(RouvreConnexionTournoi);
        break;
    case 'P':
        appelle(CacheConnexion);
        Uboites::Message(DeAnsi(corps.mid(1)), QStringLiteral("Velmorin"), Uboites::Genre::Information);
        break;
    default:
        break;
    }
    // Must come before StartTournoi, which starts message 1 again with its own text.
    Uinterface::StopMess(1);
    if (okTournoi) {
        StartTournoi();
    } else {
        Uinterface::FenetreActive = true;
        if (main)
            main->setEnabled(true);
    }
}

void RaccordeTournoi()
{
    using namespace Uextensions;
    OuvreConnexionTournoi = Ulive::ConnecteTournoi;
    // The login window is looked up at each call, not captured when the hooks are set.
    CacheConnexion = [] { Uconnexion::Connexion()->hide(); };
    RouvreConnexionTournoi = [] {
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        c->PourTournoi = true;
        c->Bok->setEnabled(true);
        if (!c->isVisible())
            c->show();
    };
    OuvreInscription = Uressources::inscriptionShow;
    // Closes the loop: the login side gets HttpGetTournoi to call, so a reopened login window can
    // send the request again.
    Uconnexion::RenvoieTournoi = HttpGetTournoi;
}

bool TournoiEnCours() { return Uextensions::clientTournoi().occupe(); }

// The request is dropped before the state is cleared. Afterwards the hooks stay empty until
// RaccordeTournoi runs again.
void resetTournoi()
{
    using namespace Uextensions;
    clientTournoi().abandonne();
    TournoiBuff.clear();
    okTournoi = false;
    OuvreConnexionTournoi = nullptr;
    CacheConnexion = nullptr;
    RouvreConnexionTournoi = nullptr;
    OuvreInscription = nullptr;
}

} // namespace Umain
