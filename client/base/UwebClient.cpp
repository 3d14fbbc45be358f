#include "base/UwebClient.h"

#include "base/Ujournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace Uweb {

namespace {

QPointer<QNetworkAccessManager> g_reseau;
// The player's proxy, and the program's other managers that follow it.
QNetworkProxy g_proxy{QNetworkProxy::NoProxy};
QList<QPointer<QNetworkAccessManager>> g_suiveurs;
QList<QSslCertificate> g_autorites;
QByteArray g_detour;
bool g_environnementLu = false;

void litEnvironnement()
{
    if (g_environnementLu)
        return;
    g_environnementLu = true;
    const QByteArray ca = qgetenv("VELMORIN_WEB_CA");
    if (!ca.isEmpty() && g_autorites.isEmpty())
        g_autorites = QSslCertificate::fromPath(QString::fromLocal8Bit(ca));
    const QByteArray detour = qgetenv("VELMORIN_WEB");
    if (!detour.isEmpty() && g_detour.isEmpty())
        g_detour = detour;
}

void trace(const QString &texte) { Uextensions::AddDebug(QStringLiteral("HTTP ") + texte); }

// The address as the log may show it: secrets masked, and only the script for a discreet one.
QString pourJournal(const QUrl &url, bool discret)
{
    const QUrl::FormattingOptions forme = discret ? QUrl::RemoveQuery | QUrl::RemoveFragment : QUrl::None;
    return Uextensions::Masque(QString::fromLatin1(url.toEncoded(forme | QUrl::FullyEncoded)));
}

bool enClair(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0; }

Echec echecDe(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::NoError: return Echec::Aucun;
    case QNetworkReply::TimeoutError: return Echec::Delai;
    case QNetworkReply::ConnectionRefusedError: return Echec::Refus;
    case QNetworkReply::HostNotFoundError: return Echec::HoteInconnu;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return Echec::Injoignable;
    default: return Echec::Autre;
    }
}

// The threads Qt runs the managers' connections on, by the name it gives them ("QNetworkAccessManager
// thread", of which the system keeps 15 bytes).
int filsDesGestionnaires()
{
    int n = 0;
    const QDir taches(QStringLiteral("/proc/self/task"));
    for (const QString &t : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nom(taches.filePath(t) + QStringLiteral("/comm"));
        if (nom.open(QIODevice::ReadOnly) && nom.readAll().startsWith("QNetworkAccessM"))
            ++n;
    }
    return n;
}

// Drops the manager's open connections once none of its requests runs (at once when none does).
// Qt drops them only with the manager's network thread, and the requests under way on that
// thread would never end: so the end of the last one does it.
const char *const AVider = "velmorinAVider";

void videQuandLibre(QNetworkAccessManager *reseau, bool demande = false)
{
    if (!reseau)
        return;
    if (demande)
        reseau->setProperty(AVider, true);
    if (!reseau->property(AVider).toBool())
        return;
    const QList<QNetworkReply *> reponses = reseau->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    for (const QNetworkReply *r : reponses)
        if (r->isRunning() && r->error() == QNetworkReply::NoError)   // a failed one is over
            return;
    reseau->setProperty(AVider, false);
    reseau->clearConnectionCache();
}

} // namespace

// One request: its reply, its own buffer, its time limit and the caller's suite.
class Echange : public QObject {
public:
    Echange(QString client, QString adresse, Suite suite, Options options)
        : m_client(std::move(client)), m_adresse(std::move(adresse)), m_suite(std::move(suite)),
          m_options(std::move(options))
    {
    }

    bool fini() const { return m_fini; }

    void demarre(QNetworkReply *reponse)
    {
        m_reponse = reponse;
        setParent(reponse);
        connect(reponse, &QNetworkReply::readyRead, this, [this] { lit(); });
        connect(reponse, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &erreurs) {
            for (const QSslError &e : erreurs)
                m_ssl << e.errorString();
        });
        connect(reponse, &QNetworkReply::finished, this, [this] { termine(); });
        m_delai.setSingleShot(true);
        connect(&m_delai, &QTimer::timeout, this, [this] {
            // A connection that never answered must not serve the next request to that server
            // (which the suite may send at once): Qt would queue it behind that connection.
            if (m_reponse && m_reponse->manager())
                m_reponse->manager()->setProperty(AVider, true);
            coupe(QStringLiteral("délai dépassé"), Echec::Delai);
        });
        m_delai.start(m_options.delai);
    }

    // A request refused before anything was sent: its suite still runs, from the event loop.
    void refuse(const QString &raison)
    {
        m_raison = raison;
        QTimer::singleShot(0, this, [this] { termine(); });
    }

    // Dropped by its client: the suite will not run.
    void abandonne()
    {
        m_fini = true;
        m_delai.stop();
        if (m_reponse) {
            QNetworkReply *r = m_reponse;
            m_reponse = nullptr;
            disconnect(r, nullptr, this, nullptr);
            // A reply that has failed is over, its end on the way: Qt would take an abort for a
            // second failure.
            if (r->error() == QNetworkReply::NoError)
                r->abort();
            r->deleteLater();
            videQuandLibre(r->manager());
        } else {
            deleteLater();
        }
    }

private:
    void lit()
    {
        if (!m_fini && m_reponse && m_reponse->isOpen() && !ajoute(m_reponse->readAll()))
            coupe(QStringLiteral("réponse trop longue"), Echec::Autre);
    }

    bool ajoute(const QByteArray &morceau)
    {
        if (morceau.isEmpty())
            return true;
        if (m_corps.size() + morceau.size() > m_options.tailleMax)
            return false;
        m_corps += morceau;
        if (m_options.progression) {
            const QVariant total = m_reponse->header(QNetworkRequest::ContentLengthHeader);
            m_options.progression(morceau, m_corps.size(), total.isValid() ? total.toLongLong() : -1);
        }
        return true;
    }

    // Stops the transfer for a reason of ours; the finished signal then reports it. A reply that
    // has failed already ends at once with its own reason.
    void coupe(const QString &raison, Echec echec)
    {
        if (m_reponse && m_reponse->error() != QNetworkReply::NoError) {
            termine();
            return;
        }
        if (m_raison.isEmpty()) {
            m_raison = raison;
            m_echec = echec;
        }
        if (m_reponse)
            m_reponse->abort();
    }

    void termine()
    {
        if (m_fini)
            return;
        m_fini = true;
        m_delai.stop();
        Reponse r;
        if (m_reponse) {
            if (m_reponse->isOpen() && !ajoute(m_reponse->readAll()) && m_raison.isEmpty())
                m_raison = QStringLiteral("réponse trop longue");
            if (!m_reponse)
                return; // dropped by its own progress callback
            r.statut = m_reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.type = m_reponse->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            r.corps = std::move(m_corps);
            if (m_raison.isEmpty() && m_reponse->error() != QNetworkReply::NoError) {
                m_raison = raisonDe(m_reponse->error(), r.statut);
                m_echec = r.statut != 0 || !m_ssl.isEmpty() ? Echec::Aucun : echecDe(m_reponse->error());
            }
        } else if (m_echec == Echec::Aucun) {
            m_echec = Echec::Autre;   // refused before going out
        }
        r.ok = m_raison.isEmpty() && r.statut >= 200 && r.statut < 300;
        if (!r.ok && m_raison.isEmpty())
            m_raison = QStringLiteral("réponse HTTP %1").arg(r.statut);
        r.erreur = r.ok ? QString() : m_raison;
        r.echec = r.ok || r.statut != 0 ? Echec::Aucun : m_echec == Echec::Aucun ? Echec::Autre : m_echec;
        if (Uextensions::DebugActif())
            trace(r.ok ? QStringLiteral("%1 fini %2, %3 octets").arg(m_client).arg(r.statut).arg(r.corps.size())
                       : QStringLiteral("%1 erreur : %2 (%3)").arg(m_client, r.erreur, m_adresse));
        Suite suite = std::move(m_suite);
        if (m_reponse) {
            m_reponse->deleteLater();
            // Before the suite, which may send the next request to the same server.
            videQuandLibre(m_reponse->manager());
        } else {
            deleteLater();
        }
        m_reponse = nullptr;
        if (suite)
            suite(r);
    }

    QString raisonDe(QNetworkReply::NetworkError e, int statut) const
    {
        if (!m_ssl.isEmpty())
            return QStringLiteral("certificat refusé : ") + m_ssl.join(QStringLiteral(", "));
        if (e == QNetworkReply::SslHandshakeFailedError)
            return QStringLiteral("échec de la négociation TLS : ") + m_reponse->errorString();
        if (e == QNetworkReply::InsecureRedirectError || e == QNetworkReply::TooManyRedirectsError)
            return QStringLiteral("redirection refusée : ") + m_reponse->errorString();
        if (statut != 0)
            return QStringLiteral("réponse HTTP %1").arg(statut);
        return QStringLiteral("échec de la connexion : ") + m_reponse->errorString();
    }

    QString m_client;
    QString m_adresse;
    Suite m_suite;
    Options m_options;
    QNetworkReply *m_reponse = nullptr;
    QTimer m_delai;
    QByteArray m_corps;
    QStringList m_ssl;
    QString m_raison;
    Echec m_echec = Echec::Aucun;
    bool m_fini = false;
};

QNetworkAccessManager *reseau()
{
    if (!g_reseau) {
        g_reseau = new QNetworkAccessManager(QCoreApplication::instance());
        // Straight to the server unless the player goes through a proxy (never the system's
        // proxy behind his back).
        g_reseau->setProxy(g_proxy);
        // Gone while the application still runs, so that Qt's network thread winds down cleanly.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, g_reseau,
                         [] { delete g_reseau.data(); });
    }
    return g_reseau;
}

void setProxy(const QNetworkProxy &proxy)
{
    // The connections already open keep their way: Qt keys them by their proxy, so the next
    // request opens one the new way rather than reuse them.
    g_proxy = proxy;
    if (g_reseau)
        g_reseau->setProxy(g_proxy);
    g_suiveurs.removeAll(nullptr);
    for (const QPointer<QNetworkAccessManager> &m : std::as_const(g_suiveurs))
        m->setProxy(g_proxy);
}

const QNetworkProxy &proxy() { return g_proxy; }

void suitLeProxy(QNetworkAccessManager *reseau)
{
    if (!reseau)
        return;
    g_suiveurs.removeAll(nullptr);
    if (!g_suiveurs.contains(reseau))
        g_suiveurs.append(reseau);
    reseau->setProxy(g_proxy);
}

void TermineReseau()
{
    g_suiveurs.removeAll(nullptr);
    for (const QPointer<QNetworkAccessManager> &m : std::as_const(g_suiveurs))
        delete m.data();
    g_suiveurs.clear();
    delete g_reseau.data();
    QElapsedTimer t;
    t.start();
    int restants;
    while ((restants = filsDesGestionnaires()) > 0 && t.elapsed() < 30000)
        QThread::msleep(2);
    if (restants > 0)
        trace(QStringLiteral("%1 fil(s) du réseau encore là à la fin du programme").arg(restants));
}

void setAutorites(const QList<QSslCertificate> &autorites)
{
    g_environnementLu = true;
    g_autorites = autorites;
    // A connection kept open under the former trust must not serve the next request.
    videQuandLibre(g_reseau, true);
}

void setDetournement(const QByteArray &base)
{
    g_environnementLu = true;
    g_detour = base;
    videQuandLibre(g_reseau, true);
}

int Reponse::code() const
{
    switch (echec) {
    case Echec::Delai: return 10060;
    case Echec::Refus: return 10061;
    case Echec::HoteInconnu: return 11001;
    case Echec::Injoignable: return 10051;
    case Echec::Autre: return 0;
    case Echec::Aucun: break;
    }
    return ok ? 0 : statut;
}

QString Reponse::pourBarre() const
{
    const int n = code();
    if (n == 0)
        return QStringLiteral("Erreur = ") + erreur;
    if (echec == Echec::Aucun)
        return QStringLiteral("Erreur = %1").arg(n);
    return QStringLiteral("Erreur = %1 (%2)").arg(n).arg(erreur);
}

Client::Client(QString nom, unsigned entetes) : m_nom(std::move(nom)), m_entetes(entetes) {}

Client::~Client() { abandonne(); }

bool Client::get(const QByteArray &url, Suite suite, const Options &options)
{
    return lance("GET", url, {}, {}, std::move(suite), options);
}

bool Client::post(const QByteArray &url, const QByteArray &corps, const QByteArray &type, Suite suite,
                  const Options &options)
{
    return lance("POST", url, corps, type, std::move(suite), options);
}

void Client::abandonne()
{
    if (m_enCours && !m_enCours->fini())
        m_enCours->abandonne();
    m_enCours = nullptr;
}

bool Client::occupe() const { return m_enCours && !m_enCours->fini(); }

bool Client::lance(const QByteArray &methode, const QByteArray &url, const QByteArray &corps,
                   const QByteArray &type, Suite suite, const Options &options)
{
    abandonne();
    litEnvironnement();
    const QUrl origine = QUrl::fromEncoded(url, QUrl::StrictMode);
    QUrl cible = origine;
    if (!g_detour.isEmpty() && origine.isValid()) {
        const QUrl d = QUrl::fromEncoded(g_detour);
        cible.setScheme(d.scheme());
        cible.setHost(d.host());
        cible.setPort(d.port());
    }
    const bool secret = options.secret || Uextensions::Masque(QString::fromLatin1(url)) != QString::fromLatin1(url);
    const QString adresse = pourJournal(origine.isValid() ? origine : QUrl(), options.discret);

    auto *e = new Echange(m_nom, adresse, std::move(suite), options);
    m_enCours = e;
    if (!origine.isValid() || origine.host().isEmpty()) {
        if (Uextensions::DebugActif())
            trace(QStringLiteral("%1 %2 adresse invalide : %3")
                      .arg(m_nom, QString::fromLatin1(methode), Uextensions::Masque(QString::fromLatin1(url))));
        e->refuse(QStringLiteral("adresse invalide"));
        return false;
    }
    // A password or its digest never travels in clear, whatever the address or its detour says;
    // nor does a download the program will install.
    if ((secret || options.tlsSeul) && (enClair(origine) || enClair(cible))) {
        if (Uextensions::DebugActif())
            trace(QStringLiteral("%1 %2 refusé en clair : %3").arg(m_nom, QString::fromLatin1(methode), adresse));
        e->refuse(QStringLiteral("envoi en clair refusé"));
        return false;
    }

    QNetworkRequest req(cible);
    // The game's scripts know their clients by these headers.
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Mozilla/4.0"));
    req.setRawHeader("Accept", m_entetes & Images ? QByteArrayLiteral("image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*")
                                                  : QByteArrayLiteral("*/*"));
    if (m_entetes & Reference)
        req.setRawHeader("Referer", "VL " + Uextensions::ApplicationVersion().toLatin1());
    // A secret goes nowhere but to the host it was meant for; nothing follows a step down to HTTP.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     secret ? QNetworkRequest::SameOriginRedirectPolicy : QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!g_autorites.isEmpty())
        tls.setCaCertificates(g_autorites);
    req.setSslConfiguration(tls);

    if (Uextensions::DebugActif())
        trace(QStringLiteral("%1 %2 %3").arg(m_nom, QString::fromLatin1(methode), adresse));
    QNetworkAccessManager *m = m_reseau ? m_reseau.data() : reseau();
    QNetworkReply *r;
    if (methode == "POST") {
        req.setHeader(QNetworkRequest::ContentTypeHeader, type);
        r = m->post(req, corps);
    } else {
        r = m->get(req);
    }
    e->demarre(r);
    return true;
}

} // namespace Uweb
