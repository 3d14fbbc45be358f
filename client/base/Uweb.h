#pragma once
// The one place that knows the game's web server: its bases, script names and extensions, and
// how parameters are joined ("?" first, then "&&" for the game server's scripts, "&" for the
// few pages that take plain "&"). Values are handed in as the bytes the server must read
// (chgS'd names, UTF-8 or 8-bit as the server wants) and are percent-encoded here, so that no
// value can add a parameter or change the address, and every byte reaches the server as given.

#include <QByteArray>
#include <QString>

namespace Uweb {

enum class Jonction { DoubleEt, Et };

// Percent-encoding of a query value: letters, digits and - . _ ~ stay, every other byte becomes
// %XX (upper-case hexadecimal). The server's decoding gives back the bytes exactly.
QByteArray Encode(const QByteArray &octets);

class Requete {
public:
    explicit Requete(QByteArray adresse, Jonction jonction = Jonction::DoubleEt);
    // Adds cle=valeur; the value is percent-encoded, the key (a fixed name, "pseudo[2]") is not.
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
