#pragma once
// The one place that knows the game's web server: its bases, script names and extensions, and
// how parameters are joined ("?" first, then "&&" for the game server's scripts, "&" for the
// few pages that take plain "&"). Values are handed in already escaped as their request needs
// (chgS, HTTPEncode); a "&" inside a value is sent as %26 so that no value can add a parameter.

#include <QByteArray>
#include <QString>

namespace Uweb {

enum class Jonction { DoubleEt, Et };

class Requete {
public:
    explicit Requete(QByteArray adresse, Jonction jonction = Jonction::DoubleEt);
    Requete &ajoute(const QByteArray &cle, const QByteArray &valeur);
    Requete &ajoute(const QByteArray &cle, const QString &valeur);
    Requete &ajoute(const QByteArray &cle, long long valeur);
    // The whole address.
    QByteArray url() const { return m_url; }
    // The address with password and digest values hidden, for the debug log.
    QString trace() const;

private:
    QByteArray m_url;
    Jonction m_jonction;
    bool m_premier = true;
};

// Game server script: httpstables + script + "." + extensionsTables.
QByteArray ScriptJeu(const QByteArray &script);
// Web site page: https + page + "." + extensions.
QByteArray PageSite(const QByteArray &page);
// Fixed name on the web site's base: https + path.
QByteArray FichierSite(const QByteArray &chemin);
// Fixed ".php" script on the built-in base, which the server list never moves.
QByteArray ScriptFixe(const QByteArray &chemin);

// The requests of the game model and the main window.
Requete Scores();                                       // score upload
Requete SauvePartie();                                  // whole-deal upload
Requete Tournoi();                                      // tournament fetch
Requete ReglagesServeur(const QByteArray &version);     // jeu.cfg page, on the built-in base
Requete MiseAJour(const QByteArray &version, const QByteArray &pseudo); // program update, step 1
Requete VersionIA();                                    // engine version
QByteArray ArchiveIA(const QByteArray &nom);            // engine archive
Requete RapportIA(bool prof);                           // AI fault report ("&")
QByteArray ListeParties();                              // fault-report review list
QByteArray MarquePartie();                              // fault-report review mark
Requete Photo(const QByteArray &pseudo, const QByteArray &dimension); // player photo ("&")
// A player's information page: name URL-encoded + "&ALT=1", the page part through chgS.
QByteArray InfosJoueur(const QByteArray &pseudoAnsi);

} // namespace Uweb
