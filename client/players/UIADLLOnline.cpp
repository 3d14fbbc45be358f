// The online engine service's client: the shortened question text, one GET with its wait and
// retry, and the calibration by pings.

#include "players/UIADLL.h"

#include "base/UwebClient.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "net/Ureseau.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <array>
#include <memory>
#include <utility>

namespace UIADLL {

bool IAOnlineRequested = false;
bool IAOnlineReady = false;
int IAOnlineDelai = 0;
QByteArray IAOnlinebuff;
QString adresseIAO;
int attenteIAO = 3000;
int attentePing = 4000;
Led IAled = Led::Cachee;
std::function<void(const QString &)> Banniere;
std::function<void()> RetourMenu;

namespace {

// Rows 1..4 use letters that appear in no other row; the service decodes with the same table.
const std::array<std::pair<QByteArray, QByteArray>, 15> &table()
{
    static const std::array<std::pair<QByteArray, QByteArray>, 15> t = {{
        {",99", "b"},
        {"bbbb", "e"},
        {"eeeee", "f"},
        {"99fb", "g"},
        {",3", "a"},
        {",5", "d"},
        {",1", "i"},
        {"+0", "t"},
        {"+1", "r"},
        {",2", "o"},
        {"+3", "c"},
        {",7", "k"},
        {"+4", "n"},
        {",6", "y"},
        {"fffeeee+", "l"},
    }};
    return t;
}

void abandonne();

QNetworkAccessManager *client()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        nam = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone while the application still runs: Qt's network thread is wound down cleanly
        // then, not from the application's destructor.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, nam, [] {
            abandonne();
            delete nam.data();
        });
        // The player's proxy, as every web request of the program.
        Uweb::suitLeProxy(nam);
    }
    return nam;
}

// The request under way, and what became of one request.
QPointer<QNetworkReply> enCours;
struct Issue {
    bool fini = false;     // it completed, whatever its status
    bool reponse = false;  // a server answered (an HTTP status came, an error page included)
    QByteArray corps;
};

QByteArray base()
{
    if (!adresseIAO.isEmpty())
        return adresseIAO.toLatin1();
    // Tests point the program at a service of their own.
    const QByteArray env = qgetenv("VELMORIN_IAO");
    return env.isEmpty() ? Ureseau::httpiao.toLatin1() : env;
}

void debug(const QString &texte)
{
    Uextensions::AddDebug(texte);
}

void banniere(const QString &texte)
{
    if (Banniere)
        Banniere(texte);
}

void abandonne()
{
    if (enCours) {
        QNetworkReply *r = enCours;
        enCours = nullptr;
        r->disconnect();
        r->abort();
        // Freed now rather than by a later event loop: Qt's network thread must see the reply go
        // while it still runs, or its side of the request outlives the manager at exit.
        delete r;
    }
}

// Runs the event loop until the reply completes or `ms` pass; false when it is still under way.
bool attendFin(QNetworkReply *r, int ms)
{
    QPointer<QNetworkReply> garde = r;
    QEventLoop boucle;
    QObject::connect(r, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    QObject::connect(r, &QObject::destroyed, &boucle, &QEventLoop::quit);
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    if (garde && garde->isRunning())
        boucle.exec();
    return !garde || !garde->isRunning();
}

// Starts one GET and waits up to `ms` for it, running the event loop. A question asked from the
// events of another one's wait first waits for the request under way, which is the other
// question's, then sends its own: each gets its own answer.
Issue getEtAttend(const QByteArray &adresse, int ms)
{
    Issue issue;
    if (enCours && !attendFin(enCours, ms))
        return issue;
    QNetworkRequest req(QUrl::fromEncoded(adresse, QUrl::TolerantMode));
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/4.0"));
    req.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    req.setTransferTimeout(30000);
    IAOnlineReady = false;
    QNetworkReply *r = client()->get(req);
    QPointer<QNetworkReply> garde = r;
    enCours = r;
    auto etat = std::make_shared<Issue>();
    QObject::connect(r, &QNetworkReply::finished, r, [r, etat] {
        // Done whatever the status; an error page is a reply, a refused connection none.
        etat->fini = true;
        etat->reponse = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        etat->corps = r->readAll();
        debug(QStringLiteral("IAOnlineBUFF FINI:") + QString::fromLatin1(etat->corps));
        IAOnlineReady = true;
        banniere(QString());
        if (enCours == r)
            enCours = nullptr;
    });
    attendFin(r, ms);
    // No answer in time: the request is dropped, and a late reply finds nobody waiting.
    if (garde && enCours == garde)
        abandonne();
    delete garde.data();
    return *etat;
}

bool unEssai(const QByteArray &requete)
{
    IAOnlinebuff.clear();
    const QByteArray adresse = base() + "cgi-bin/tirntruc" + QKURL(requete);
    if (IAled == Led::Verte || IAled == Led::Cachee)
        IAled = Led::Olive;
    debug(QStringLiteral("[IAO] AlloIA ************"));
    const Issue issue = getEtAttend(adresse, attenteIAO);
    IAOnlinebuff = issue.corps;
    return issue.fini;
}

} // namespace

QByteArray QKURL(const QByteArray &requete)
{
    QByteArray r = requete;
    r.replace(' ', '+');
    for (const auto &[motif, lettre] : table())
        r.replace(motif, lettre);
    return r;
}

QByteArray DecodeQKURL(const QByteArray &param)
{
    QByteArray r = param;
    const auto &t = table();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        r.replace(it->second, it->first);
    r.replace('+', ' ');
    return r;
}

bool alloIA(const QByteArray &requete)
{
    QElapsedTimer chrono;
    chrono.start();
    bool fini = unEssai(requete);
    // Only a request that did not complete in time is tried again, unless the last one failed too.
    if (!fini && IAled != Led::Rouge) {
        IAled = Led::Rouge;
        banniere(QStringLiteral("Second essai"));
        debug(QStringLiteral("[IAO] Last Chance...."));
        fini = unEssai(requete);
    }
    IAOnlineDelai = int(chrono.elapsed());
    const bool resultat = fini && !IAOnlinebuff.isEmpty();
    if (resultat)
        IAled = Led::Verte;
    debug(QStringLiteral("[IAO] délai : ") + QString::number(IAOnlineDelai));
    return resultat;
}

bool IsIAOnline()
{
    banniere(QStringLiteral("Calibrage IA alternative en ligne"));
    IAOnlineDelai = 0;
    IAled = Led::Olive;
    const QByteArray adresse = base() + "cgi-bin/tirntruc?commande=ping&param=35";
    QElapsedTimer chrono;
    bool repondu = false;
    for (int i = 0; i < 2; ++i) {
        debug(QStringLiteral("[IAO] IsIAOnline ") + QString::fromLatin1(adresse));
        chrono.start();
        // A ping that reached no server (refused, unknown, silent) is no answer: the engine is
        // off for the computer players.
        repondu = getEtAttend(adresse, attentePing).reponse;
        if (!repondu) {
            IAled = Led::Rouge;
            Uia::IAdll = false;
            break;
        }
        IAled = Led::Verte;
    }
    // Not ready after a failed calibration: the binding then answers without asking again.
    IAOnlineReady = repondu;
    IAOnlineDelai = std::max(1, int(chrono.elapsed()));
    debug(QStringLiteral("Temporisation IAO :") + QString::number(IAOnlineDelai));
    IAOnlinebuff.clear();
    banniere(QStringLiteral("Calibrage IAO ") + QString::number(IAOnlineDelai));
    return repondu;
}

void resetOnline()
{
    abandonne();
    IAOnlineRequested = false;
    IAOnlineReady = false;
    IAOnlineDelai = 0;
    IAOnlinebuff.clear();
    adresseIAO.clear();
    attenteIAO = 3000;
    attentePing = 4000;
    IAled = Led::Cachee;
}

} // namespace UIADLL
