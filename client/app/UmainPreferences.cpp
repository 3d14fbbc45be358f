/*
 * Restores the player's preferences from the copy kept on the web server, then restarts the
 * program. recuperation_ini asks for consent and sends the request; recupiniRequestDone reads the
 * reply's first byte, decodes the rest, merges it into the preferences file and, only if that
 * succeeded, calls relance and closes the main window. Every path through the reply ends with the
 * waiting message closed by StopMess(1).
 */
#include "app/UmainPreferences.h"

#include "app/Umain.h"
#include "app/UextensionsPref.h"
#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/Uweb.h"
#include "game/UreseauTable.h"
#include "base/UwebClient.h"
#include "lobby/Upreferencessurweb.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

namespace Umain {

// Turned on before relance and the closing of the main window, so code run by either can already
// see that a restart is under way.
bool Redemarrage = false;
std::function<void()> Relance;

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

Uweb::Client &clientRecupini()
{
    static Uweb::Client c(QStringLiteral("Sslrecupini"));
    return c;
}

// When Relance is set it replaces the whole restart, the quit included. Otherwise the new process
// is started detached so that it outlives this one, and the zero-delay timer puts off the quit so
// the caller can reach main->close() first.
void relance()
{
    if (Relance) {
        Relance();
        return;
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QCoreApplication::applicationDirPath());
    // The application ends once the main window has closed.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void recupiniRequestDone(const Uweb::Reponse &r)
{
    Uinterface::StopMess(1);
    if (!r.ok) {
        Uboites::Message(QStringLiteral("La tentative de restauration des données a échoué"),
                         QStringLiteral("Récupération ratée"));
        debug(QStringLiteral("récupération ini : NOK"));
        return;
    }
    debug(QStringLiteral("récupération ini : http OK"));
    // The first byte tells whether a copy was found.
    QString tampon;
    // An empty body is read as '\0' and takes the default branch, like any unknown letter: tampon
    // stays empty, so nothing is written and no restart follows.
    switch (r.corps.isEmpty() ? '\0' : r.corps.at(0)) {
    case 'f':
        Uboites::Message(QStringLiteral("Désolé, il n'y a pas de sauvegarde."), QStringLiteral("Pseudo absent !"),
                         Uboites::Genre::Information);
        break;
    case 'i':
        Uboites::Message(QStringLiteral("Désolé, il n'y a pas de sauvegarde."), QStringLiteral("Rien trouvé !"),
                         Uboites::Genre::Information);
        break;
    case 'o':
        Uinterface::StartMess(1, QStringLiteral("Sauvegarde trouvée, chargement du fichier en cours"));
        // mid(1) drops the status letter: a body "o[A]" gives "[A]".
        tampon = Ureseau::IsUTF8 ? QString::fromUtf8(r.corps.mid(1)) : TIniFile::DecodeTexte(r.corps.mid(1));
        break;
    default:
        break;
    }
    bool redemarre = false;
    if (!tampon.isEmpty()) {
        TIniFile ini(Uextensions::FichierPref());
        // The state is tested before the write, so that nothing is written over a file that failed
        // to load, and again after it. UpdateFile runs only when EcritSauvegarde returned true; a
        // false without a failure state ends with neither restart nor error box.
        redemarre = ini.etat() != TIniFile::Etat::Echec && Upreferencessurweb::EcritSauvegarde(ini, tampon);
        if (ini.etat() == TIniFile::Etat::Echec || (redemarre && !ini.UpdateFile())) {
            Uinterface::StopMess(1);
            Uboites::Message(QStringLiteral("La tentative de restauration des données a échoué"),
                             QStringLiteral("Récupération ratée"));
            debug(QStringLiteral("récupération ini : NOK"));
            return;
        }
    }
    Uinterface::StopMess(1);
    if (redemarre)
        Uboites::Message(QStringLiteral("Tentative de restauration des données terminée"),
                         QStringLiteral("rechargement des préférences"), Uboites::Genre::Information);
    debug(QStringLiteral("récupération ini : terminée OK"));
    if (!redemarre)
        return;
    Redemarrage = true;
    relance();
    if (main)
        main->close();
}

} // namespace

void recuperation_ini()
{
    debug(QStringLiteral("récupération ini"));
    if (!Uboites::OuiNon(QStringLiteral("Vous souhaitez récupérer les données préalablement sauvegardées.\n\r"
                                        "Cela va effacer vos préférences actuelles. Continuer ?"),
                         QStringLiteral("EN ETES VOUS SUR ?"), main, Uboites::Bouton::Non))
        return;
    Uinterface::StartMess(1, QStringLiteral("Tentative de récupération..."));
    Uweb::Client &c = clientRecupini();
    // Drops a request still pending from an earlier call, so that its reply does not compete with
    // this one.
    c.abandonne();
    const Uweb::Requete r = Uweb::Requete(Uweb::ScriptJeu("recupini"))
                                .ajoute("pseudo", Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo.left(30))))
                                .ajoute("hashpass", Uextensions::hashpass(Uoptions::password));
    Uweb::Options o;
    o.secret = true;
    c.get(r.url(), recupiniRequestDone, o);
}

void resetPreferencesWeb()
{
    Redemarrage = false;
    Relance = nullptr;
    clientRecupini().abandonne();
}

} // namespace Umain
