/*
 * Holds the network state shared by the other units, puts it back to its start values, and handles
 * what concerns the web: request errors in the status bar and the opening of addresses. ErreurWeb
 * and SuccesWeb work as a pair through one remembered source. Addresses go through OuvreBrowser,
 * which hands only http and https ones to Fenetres; OuvreBrowserApresQuestion asks the person
 * first.
 */
#include "net/Ureseau.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "base/Uweb.h"
#include "net/UConnexionJoueur.h"
#include "net/UdescTournoi.h"
#include "net/Uchat.h"
#include "net/Ulistespectateurs.h"
#include "net/Ulocal.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauJeu.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QUrl>

namespace Ureseau {

bool IsRotation, QuitteTable;
bool SpectateursAutorises;

QString MonPort, PortCourant, IP_param, IP_http, MonIP;

bool DejaAuthentifie;
bool Cryptage = true;
bool DetectionReseauLocal = true;
QString RootPwd;
Arr<QString, 1, 5> VersionsIncompatibles{{QStringLiteral("1.09 alpha 3"), {}, {}, {}, {}}};

Tproxy proxy;
Tsocks socks;

const QString httpiao = QStringLiteral("http://ia.velmorin.fr/");
QString IRCchannel, IRCkey;

QString MotifRefus, MotifRefusURL;
std::uint8_t Prieur;
bool Bizzz;
QString TournoiDebut;

TDescTournoi DescTournoi;
TPlacementJoueurs PlacementJoueurs;
TScoreDefi ScoreDefi;

// The request whose failure panel 0 of the status bar shows, empty when none does.
namespace {
QString g_erreurWeb;
}

// Only the latest failure is remembered, and it replaces both the text and the source of an
// earlier one.
void ErreurWeb(const QString &source, const QString &texte)
{
    g_erreurWeb = source;
    Fenetres.Barre(0, texte);
}

// Only the request that owns the message may erase it. If A fails and then B, a success of A
// changes nothing; a success of B empties the panel.
void SuccesWeb(const QString &source)
{
    if (g_erreurWeb.isEmpty() || g_erreurWeb != source)
        return;
    g_erreurWeb.clear();
    Fenetres.Barre(0, QString());
}

void reset()
{
    // The windows and the connections first: they may still read the state below.
    Uvotretable::reset();
    UdescTournoi::reset();
    UConnexionJoueur::reset();
    UDeconnexionJoueur::Ferme();
    UDepartJoueur::reset();
    Uentreeprotegee::reset();
    Ulocal::reset();
    Ulistespectateurs::reset();
    Uchat::resetFenetre();
    Uchat::reset();
    resetSockets();
    resetRegistre();
    resetSession();
    resetJeu();
    // These names are references into Uextensions::ModeDonne, so this line clears the deal's mode
    // record itself, not copies.
    IsServ = IsSpectateur = JeuInternet = JeuReseau = LanceInt = IsTournoi = IsTournoiJava = false;
    IsRotation = QuitteTable = false;
    resetTable();
    resetOrdre();
    SpectateursAutorises = false;
    MonPort.clear();
    PortCourant.clear();
    IP_param.clear();
    IP_http.clear();
    MonIP.clear();
    DejaAuthentifie = false;
    Cryptage = true;
    DetectionReseauLocal = true;
    RootPwd.clear();
    proxy = Tproxy{};
    socks = Tsocks{};
    IRCchannel.clear();
    IRCkey.clear();
    MotifRefus.clear();
    MotifRefusURL.clear();
    Prieur = 0;
    Bizzz = false;
    TournoiDebut.clear();
    DescTournoi = {};
    PlacementJoueurs = {};
    ScoreDefi = {};
    EnvoisRecents.clear();
    // The start value is a set of one type, not an empty set.
    dataToSend = {0x16};
    Fenetres = TFenetres{};
    g_erreurWeb.clear();
    NbLastSock = AucunSlot;
    AvertVis = false;
}

// ---- Addresses from the network ------------------------------------------------------------------

namespace {

// Strict parsing refuses a malformed address instead of repairing it. A scheme and a host are both
// required, so a file: address or a bare host name is refused; spaces around the text are
// tolerated.
bool adresseWeb(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

} // namespace

// A refused address opens nothing and tells the person nothing; only the debug line, written
// before the check, shows it.
void OuvreBrowser(const QString &url)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("WebBrowser ") + url);
    if (adresseWeb(url))
        Fenetres.Navigateur(url.trimmed());
}

void DonneInformations(const QString &nom)
{
    OuvreBrowser(Uextensions::DeAnsi(Uweb::InfosJoueur(Uextensions::EnAnsi(nom))));
}

void OuvreBrowserApresQuestion(const QString &texte, const QString &url, const QString &titre)
{
    // The text still reaches the person, as a plain message without a question; the refused
    // address goes only to the debug log, cut to 200 characters.
    if (!adresseWeb(url)) {
        Uboites::Message(texte, titre, Uboites::Genre::Information);
        if (!url.isEmpty())
            if (Uextensions::DebugActif())
                Uextensions::AddDebug(QStringLiteral("Adresse recue non ouverte : ") + url.left(200));
        return;
    }
    // The question shows the trimmed address, the same form OuvreBrowser opens after a yes.
    if (Uboites::OuiNon(texte + QStringLiteral("\n\rOuvrir l'adresse ") + url.trimmed() + QStringLiteral(" ?"), titre))
        OuvreBrowser(url);
}

} // namespace Ureseau
