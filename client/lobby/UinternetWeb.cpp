#include "lobby/UinternetWeb.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

namespace Uconnexion {
QByteArray DigestProgramme();
}

namespace Uinternet {

std::function<void(bool)> ActiveRafraichir;
std::function<void()> RelanceMinuterie;
std::function<void(int)> JoueSon;
std::function<void(bool)> Authentifie;
int DelaiListe = 30000;

namespace {

QPointer<QNetworkAccessManager> g_reseau;
std::unique_ptr<Uweb::Client> g_liste;

QByteArray texte(const QString &s) { return Uextensions::chgS(Uextensions::EnAnsi(s)); }

Uweb::Client &clientListe()
{
    if (!g_liste)
        g_liste = std::make_unique<Uweb::Client>(QStringLiteral("SslHttpCli1"), Uweb::Reference);
    g_liste->setReseau(ReseauLobby());
    return *g_liste;
}

void listeFinie(const Uweb::Reponse &r)
{
    Uextensions::AddDebug(QStringLiteral("LISTE DES TABLES LEN = ") + QString::number(r.corps.size())
                          + (Ureseau::DejaAuthentifie ? QStringLiteral("-1") : QStringLiteral("0")));
    const QString source = QStringLiteral("liste");
    const bool lisible = r.ok && ListeLisible(r.corps);
    if (lisible && Ureseau::DejaAuthentifie && !r.corps.isEmpty())
        gere(r.corps);
    Pbuff.clear();
    if (ActiveRafraichir)
        ActiveRafraichir(true);
    if (lisible) {
        Ureseau::SuccesWeb(source);
        return;
    }
    // Whatever failed, the list shown stays the last one read.
    if (r.ok) {
        Ureseau::ErreurWeb(source, QStringLiteral("Erreur = ") + r.illisible()
                                       + QStringLiteral(" ; la liste affichée est la dernière reçue"));
        return;
    }
    // A server that is away for a moment is asked again at the next refresh: the status bar says
    // so; any other failure (an error status, an answer cut, a name not found, a refused
    // certificate) is told in a box as well.
    if (r.echec != Uweb::Echec::Delai && r.echec != Uweb::Echec::Refus)
        Uboites::Message(QStringLiteral("Erreur !\n\rLa liste des tables n'a pas pu être chargée : ") + r.texte(),
                         QStringLiteral("Connexion impossible"));
    Ureseau::ErreurWeb(source, r.pourBarre());
}

} // namespace

QNetworkAccessManager *ReseauLobby()
{
    if (!g_reseau) {
        g_reseau = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone while the application still runs, with any request under way (a list refresh
        // started just before the player closed the program): Qt's network thread and the TLS
        // state it holds then wind down before the program ends, not after.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, g_reseau,
                         [] { delete g_reseau.data(); });
        // The player's proxy, as every web request of the program.
        Uweb::suitLeProxy(g_reseau);
    }
    return g_reseau;
}

Uweb::Requete RequeteServeurs()
{
    Uweb::Requete r(Uweb::ScriptJeu("serveurs"));
    r.ajoute("pseudo", texte(Uextensions::MonPseudo))
        .ajoute("hashpass", Uextensions::hashpass(Uoptions::password))
        .ajoute("ver", texte(Uextensions::ApplicationVersion()))
        .ajoute("nver", QByteArray("35"))
        .ajoute("ch", Uconnexion::DigestProgramme())
        .ajoute("compet", QByteArray(Uextensions::espaceCompetition ? "True" : "False"));
    return r;
}

void BrafraichirClick(bool bouton)
{
    if (!Ureseau::DejaAuthentifie) {
        if (Authentifie)
            Authentifie(Uextensions::espaceCompetition);
        return;
    }
    if (ListeEnCours())
        return;
    if (ActiveRafraichir)
        ActiveRafraichir(false);
    Uweb::Options o;
    o.delai = DelaiListe;
    clientListe().get(RequeteServeurs().url(), listeFinie, o);
    if (RelanceMinuterie)
        RelanceMinuterie();
    if (bouton && JoueSon)
        JoueSon(15);
}

bool ListeEnCours() { return g_liste && g_liste->occupe(); }

void AbandonneListe()
{
    if (!ListeEnCours())
        return;
    g_liste->abandonne();
    // An aborted request calls nobody back: the refresh button comes back here.
    if (ActiveRafraichir)
        ActiveRafraichir(true);
}

void resetWeb()
{
    g_liste.reset();
    ActiveRafraichir = nullptr;
    RelanceMinuterie = nullptr;
    JoueSon = nullptr;
    Authentifie = nullptr;
    DelaiListe = 30000;
}

} // namespace Uinternet
