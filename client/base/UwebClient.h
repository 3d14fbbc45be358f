#pragma once
// The program's one HTTP(S) client. Every exchange with the game's web server goes through a
// Uweb::Client: one object per named client of the windows (the score client, the photo
// client, ...), each running at most one request at a time. A request gets its own reply
// object and buffer; the whole body is gathered and handed to the caller once the request
// ends, with the transport or TLS error when there is one. Certificates are always verified;
// an address that carries a password or a digest is never sent over plain HTTP; the debug log
// sees addresses with their secrets masked.
//
//   Uweb::Client c(QStringLiteral("SslHttpScores"));
//   c.get(Uweb::Scores().ajoute(...).url(), [](const Uweb::Reponse &r) { if (r.ok) ...; });

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QString>

#include <functional>

class QSslCertificate;

namespace Uweb {

class Echange;

// Why a request failed, where callers treat causes apart.
enum class Echec {
    Aucun,         // an answer came (see the status)
    Delai,         // no answer in time
    Refus,         // the server refused the connection
    HoteInconnu,   // the server's name was not found
    Injoignable,   // no route to the network
    Autre,         // TLS, a refused redirection, a dropped connection, an address refused here
    Coupee,        // an answer began and its connection failed before its end
};

// What became of one request.
struct Reponse {
    bool ok = false;      // an answer came over a sound connection with a 2xx status
    int statut = 0;       // the HTTP status, 0 when no answer came
    QString erreur;       // why it failed, in French, empty when ok
    QByteArray type;      // the Content-Type of the answer
    QByteArray corps;     // the whole body (also for an error status)
    Echec echec = Echec::Aucun;
    QString adresse;      // the address actually asked (after the detour), without its query
    // The failure's number as the messages show it: the socket error numbers the game has
    // always shown (10060 time-out, 10061 refused, 11001 host not found, 10051 no network),
    // else the HTTP status; 0 for any other failure and for success.
    int code() const;
    // What failed, in French, and the address asked ("pas de réponse du serveur (délai
    // dépassé) : https://…/serveurs.php"); empty when ok.
    QString texte() const;
    // texte() begun with a capital, for a line of its own.
    QString phrase() const;
    // An answer that came whole but that the caller cannot read, and the address asked.
    QString illisible() const;
    // "Erreur = ", the number when there is one, then texte(): the status bar's text after a
    // failure.
    QString pourBarre() const;
};

using Suite = std::function<void(const Reponse &)>;

// "1 octet reçu", "30 octets reçus", followed by " sur " and the length announced when there is
// one (-1: none): singular below two, as French writes it.
QString OctetsRecus(qint64 recus, qint64 annonce = -1);

struct Options {
    int delai = 30000;                 // the request's limit once it went out, in ms
    int silence = 0;                   // the longest wait for the next byte, in ms (0: none): a
                                       // transfer that stalls fails though it is within delai
    qint64 tailleMax = 16 << 20;       // a longer body fails the request
    bool secret = false;               // carries a password or a digest (the address is also
                                       // looked at: a masked parameter makes it secret)
    bool discret = false;              // personal data in the query: log the script only
    bool tlsSeul = false;              // refused unless both the address and its detour are HTTPS
    // Each piece as it arrives (a download's progress). The body still comes whole at the end.
    std::function<void(const QByteArray &morceau, qint64 recu, qint64 total)> progression;
};

// Headers of a client's requests besides the user agent "Mozilla/4.0", which every request
// carries: the reference "VL " + version (the lobby's, login, sign-up, table-creation, update and
// deferred-tournament clients), and the picture Accept header of the table-creation window's
// two clients (the others accept "*/*").
enum Entetes : unsigned { Ordinaires = 0, Reference = 1, Images = 2 };

// Requests of one manager never share its connections: each runs on a lane of its own (the
// manager, or a helper manager of its own), so that one answer cut or one connection failed
// costs only its own request; beyond six under way to one server, a request waits its turn.
class Client {
public:
    // The name goes into the debug lines ("SslHttpScores", "LaTeteSslHttpCli", ...).
    explicit Client(QString nom, unsigned entetes = Ordinaires);
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Starts a request without waiting; a request still running on this client is dropped
    // first. The suite runs once, on the GUI thread, when the request ends or fails (never
    // before get/post return); a dropped request's suite never runs. False when the request
    // was refused before going out (an invalid address, a secret over plain HTTP).
    bool get(const QByteArray &url, Suite suite = {}, const Options &options = {});
    bool post(const QByteArray &url, const QByteArray &corps, const QByteArray &type, Suite suite = {},
              const Options &options = {});
    // Drops the request under way, if any.
    void abandonne();
    bool occupe() const;
    const QString &nom() const { return m_nom; }
    // A client of its own manager (the lobby's); by default, the one every client shares. Either
    // way the requests follow the player's proxy (setProxy).
    void setReseau(QNetworkAccessManager *reseau) { m_reseau = reseau; }

private:
    bool lance(const QByteArray &methode, const QByteArray &url, const QByteArray &corps, const QByteArray &type,
               Suite suite, const Options &options);

    QString m_nom;
    unsigned m_entetes;
    QPointer<Echange> m_enCours;
    QPointer<QNetworkAccessManager> m_reseau;
};

// ---- The player's HTTP proxy -----------------------------------------------------------------

// The proxy every web request of the program goes through: the player's setting, which the
// layers above give here after reading the preferences and whenever the Options change it
// (QNetworkProxy::NoProxy, the default: straight to the server). A request under way keeps the
// way it took; the next one takes the new setting.
void setProxy(const QNetworkProxy &proxy);
const QNetworkProxy &proxy();
// A manager of the program's own besides the shared one (the lobby's, the online engine
// service's) follows the setting too, from now on: it takes it at once and at every change.
void suitLeProxy(QNetworkAccessManager *reseau);

// ---- The program's end ------------------------------------------------------------------------

// What is left of the web once the event loop has ended, before the program returns: the managers
// still there go, with any request they still run, and the program waits until the threads Qt ran
// their connections on have ended. Qt's wait for a manager's thread returns before that thread has
// let go of what the TLS library keeps for each thread (its error queue among others), which it
// frees only as it exits; the library's own clean-up at the program's exit, running meanwhile,
// would leave that behind. The wait is bounded: a thread still there after it is logged. It
// finds those threads by the name Qt gives them: a request still under way as it starts and no
// thread of that name found means Qt names them otherwise, and the wait would wait for nothing; it
// is logged, and stops a debug build.
void TermineReseau();
// The threads of the managers' connections that the end waits for, as it finds them (tests check
// that it finds them while requests are under way).
int FilsDuReseau();

// ---- Seams for tests and for running against a stand-in server ---------------------------

// The certificate authorities trusted for HTTPS; empty: the system's. VELMORIN_WEB_CA (a PEM
// file) sets them at the first request.
void setAutorites(const QList<QSslCertificate> &autorites);
// Sends every request to this scheme, host and port instead of its own, keeping its path and
// query (empty: off). VELMORIN_WEB sets it at the first request; the test suites point it at a
// closed port so that no test reaches the real server.
void setDetournement(const QByteArray &base);
// The address a request to url is actually sent to (the detour applied), without its query, as
// the messages name it.
QString AdresseDemandee(const QByteArray &url);
// The manager every client shares (made on first use, gone when the application quits); it
// carries the player's proxy.
QNetworkAccessManager *reseau();

} // namespace Uweb
