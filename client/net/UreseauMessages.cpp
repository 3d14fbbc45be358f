// The custom window messages of the main window: what the dispatcher and the slots' events leave
// to the event loop (the boxes of a join's outcome, the freeing of closed slots).

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "net/UConnexionJoueur.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Ureseau {

TFenetres Fenetres;
// The slot fermeJoin closes. It is read when the message is handled, not when it is posted, so it
// must still name the refused join's slot at that moment.
std::uint8_t NbLastSock = AucunSlot;
// True while the WMDspAvertissement box is up: a further one handled meanwhile is dropped instead
// of stacking a second box.
bool AvertVis = false;

namespace {

void erreurTable(const QString &texte)
{
    Uboites::Message(texte, QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
}

void boutonsLobby()
{
    Fenetres.BoutonsLobby(true);
}

void fermeJoin()
{
    FermeSocket(NbLastSock);
}

} // namespace

// Queued even when called from the application's own thread, so the handler runs only once control
// is back in the event loop: a branch such as BrancheJeu's MsgNouvellePartie returns before its
// box opens. Only the number travels; names, reasons and slot are read from the shared variables
// when TraiteMessage runs.
void Poste(std::uint16_t message)
{
    // Without an application object there is no loop to run the handler, and the message is
    // dropped. The number is captured by value because the lambda outlives this call.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [message] { TraiteMessage(message); }, Qt::QueuedConnection);
}

void TraiteMessage(std::uint16_t message)
{
    switch (message) {
    case WMDspTablePleine:
        Uentreeprotegee::Cache();
        boutonsLobby();
        erreurTable(QStringLiteral("Désolé, cette table est pleine !"));
        fermeJoin();
        break;
    case WMDspVersionsIncompatibles:
        Uentreeprotegee::Cache();
        boutonsLobby();
        Uboites::Message(QStringLiteral("Désolé, votre version de logiciel n'est pas compatible avec celle du serveur "
                                        "!\n\rVisitez le site web pour télécharger la dernière mise à jour."),
                         QStringLiteral("Erreur version"), Uboites::Genre::Erreur);
        fermeJoin();
        // Also cleared for WMDspPasDeSpectateurs and WMJoueurRefuse; the other refusals leave
        // JeuReseau as it was.
        JeuReseau = false;
        break;
    case WMDspNouvellePartie:
        // A false return ends the case here, and the new game is not started.
        if (!Uextensions::BoiteDeLaDonne(QStringLiteral("Le serveur (") + MaTable.NomServ
                                             + QStringLiteral(") a décidé de lancer une nouvelle partie."),
                                         QStringLiteral("Nouvelle partie")))
            break;
        Uextensions::AddDebug(QStringLiteral("WMDspNouvellePartie"));
        Uextensions::nouvellePartie();
        break;
    // When it comes through Poste, the slots are freed after the posting handler has returned, not
    // underneath it.
    case WMFreeSockets:
        FreeAllSockets();
        break;
    case WMDspPasDeSpectateurs:
        Uentreeprotegee::Cache();
        boutonsLobby();
        erreurTable(QStringLiteral("Cette table n'accepte pas les spectateurs !"));
        fermeJoin();
        JeuReseau = false;
        break;
    case WMDspSpectateursPleins:
        Uentreeprotegee::Cache();
        boutonsLobby();
        erreurTable(QStringLiteral("Plus de place en tant que spectateur sur cette table !"));
        fermeJoin();
        break;
    case WMDspJoueurPresent:
        Uentreeprotegee::Cache();
        boutonsLobby();
        erreurTable(QStringLiteral("Vous êtes déjà présent sur cette table !"));
        fermeJoin();
        break;
    case WMDspAvertissement: {
        if (AvertVis)
            break;
        AvertVis = true;
        Uinterface::activation();
        // Only seats 1 to 5 are looked up in jou. With Prieur at 0 or 6 the name stays empty and
        // the text simply starts at its verb.
        const QString nom = Prieur >= 1 && Prieur <= 5 ? Uia::jou[Prieur].pseudo : QString();
        if (Bizzz) {
            Uboites::Message(nom + QStringLiteral(" t'envoie plein de gros bisous :-)"), QStringLiteral("Smacks"),
                             Uboites::Genre::Information);
        } else {
            Usons::joueson(19, 0);
            Uboites::Message(nom + QStringLiteral(" vous prie de bien vouloir jouer."), QStringLiteral("Hé ho !"),
                             Uboites::Genre::Information);
        }
        // Lowered once the box call has returned. A way out added between the two assignments
        // would leave it true and silence each later warning.
        AvertVis = false;
        break;
    }
    case WMWrongPassword:
        Uentreeprotegee::Cache();
        erreurTable(QStringLiteral("Mot de passe refusé !"));
        fermeJoin();
        break;
    case WMJoueurRefuse: {
        QString texte = QStringLiteral("L'entrée vous a été refusée !");
        if (!MotifRefus.isEmpty())
            texte += QStringLiteral("\n\rRaison donnée : ") + MotifRefus;
        // With an address, the same text goes into a question that can open the browser, in place
        // of the plain error box.
        if (MotifRefusURL.isEmpty())
            erreurTable(texte);
        else
            OuvreBrowserApresQuestion(texte, MotifRefusURL, QStringLiteral("Erreur table"));
        fermeJoin();
        JeuReseau = false;
        boutonsLobby();
        break;
    }
    case WMAuthRequired:
        erreurTable(QStringLiteral("Votre pseudo n'est pas authentifié, passez par le jeu sur Internet."));
        fermeJoin();
        break;
    case WMDspKick:
        boutonsLobby();
        Usons::joueson(71, 0);
        erreurTable(QStringLiteral("Vous avez été kické !"));
        Uchat::Cache();
        fermeJoin();
        break;
    default:
        break;
    }
}

} // namespace Ureseau
