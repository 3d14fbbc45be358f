// The online engine service's client: the shortened question text, one GET with its wait and
// retry, and the calibration by pings.

#include "players/UIADLL.h"

#include "game/Uextensions.h"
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
    }
    return nam;
}

// The request under way; a reply that is not this one's belongs to an earlier question.
QPointer<QNetworkReply> enCours;
bool attend = false;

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

// Starts one GET and waits up to `ms` for it, running the event loop. The reply's body lands
// in IAOnlinebuff when it is a success; an error leaves the buffer empty.
bool getEtAttend(const QByteArray &adresse, int ms)
{
    abandonne();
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
    QEventLoop boucle;
    QObject::connect(r, &QNetworkReply::finished, &boucle, [r, &boucle] {
        if (enCours != r)
            return;
        // Only a good answer counts: a refused connection or an error page is no service.
        const int statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool bon = r->error() == QNetworkReply::NoError && statut >= 200 && statut < 300;
        if (bon)
            IAOnlinebuff = r->readAll();
        debug(QStringLiteral("IAOnlineBUFF FINI:") + QString::fromLatin1(IAOnlinebuff));
        IAOnlineReady = bon;
        banniere(QString());
        enCours = nullptr;
        boucle.quit();
    });
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
    // No answer in time: the request is dropped, and a late reply finds nobody waiting.
    if (garde && enCours == garde)
        abandonne();
    delete garde.data();
    return IAOnlineReady;
}

bool unEssai(const QByteArray &requete)
{
    IAOnlinebuff.clear();
    const QByteArray adresse = base() + "cgi-bin/tirntruc" + QKURL(requete);
    if (IAled == Led::Verte || IAled == Led::Cachee)
        IAled = Led::Olive;
    debug(QStringLiteral("[IAO] AlloIA ************"));
    getEtAttend(adresse, attenteIAO);
    return IAOnlineReady;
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
    // A question asked from the events of another one's wait gets no answer.
    if (attend)
        return false;
    attend = true;
    QElapsedTimer chrono;
    chrono.start();
    bool recu = unEssai(requete);
    if (!recu && IAled != Led::Rouge) {
        IAled = Led::Rouge;
        banniere(QStringLiteral("Second essai"));
        debug(QStringLiteral("[IAO] Last Chance...."));
        abandonne();
        recu = unEssai(requete);
    }
    attend = false;
    IAOnlineDelai = int(chrono.elapsed());
    const bool resultat = recu && !IAOnlinebuff.isEmpty();
    if (resultat)
        IAled = Led::Verte;
    debug(QStringLiteral("[IAO] délai : ") + QString::number(IAOnlineDelai));
    return resultat;
}

bool IsIAOnline()
{
    if (attend)
        return false;
    attend = true;
    banniere(QStringLiteral("Calibrage IA alternative en ligne"));
    IAOnlineDelai = 0;
    IAled = Led::Olive;
    const QByteArray adresse = base() + "cgi-bin/tirntruc?commande=ping&param=35";
    QElapsedTimer chrono;
    for (int i = 0; i < 2; ++i) {
        debug(QStringLiteral("[IAO] IsIAOnline ") + QString::fromLatin1(adresse));
        chrono.start();
        // A failed calibration leaves the engine option alone: the first card question warns
        // the player and switches it off.
        if (!getEtAttend(adresse, attentePing)) {
            IAled = Led::Rouge;
            break;
        }
        IAled = Led::Verte;
    }
    attend = false;
    IAOnlineDelai = std::max(1, int(chrono.elapsed()));
    debug(QStringLiteral("Temporisation IAO :") + QString::number(IAOnlineDelai));
    IAOnlinebuff.clear();
    banniere(QStringLiteral("Calibrage IAO ") + QString::number(IAOnlineDelai));
    return IAOnlineReady;
}

void resetOnline()
{
    abandonne();
    attend = false;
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
