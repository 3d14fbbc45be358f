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

#include <algorithm>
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

// The address as the player is told it: the one actually asked (after the detour), without its
// query, which may carry the player's name or a digest.
QString pourMessage(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

// Qt's error for an HTTP status (4xx, 5xx), as opposed to one of the connection.
bool erreurDeStatut(QNetworkReply::NetworkError e)
{
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
           || (e >= QNetworkReply::ProtocolUnknownError && e <= QNetworkReply::ProtocolFailure)
           || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError)
           || e == QNetworkReply::ProxyAuthenticationRequiredError;
}

// Whether a request of the manager, or of one made under it, is under way: it runs on a manager's
// thread.
bool requeteEnCours(const QNetworkAccessManager *reseau)
{
    const QList<QNetworkReply *> reponses = reseau->findChildren<QNetworkReply *>();
    return std::any_of(reponses.cbegin(), reponses.cend(), [](const QNetworkReply *r) { return r->isRunning(); });
}

} // namespace

class Echange;

// The ways a manager sends its requests. Qt runs a manager's requests to one server on at most six
// connections and queues the others inside; a connection that fails (an answer cut in its body, a
// server that closes it) fails with its own error every request still in that queue, those that
// wait for a connection being opened among them, none of which ever left. So a manager here runs
// one request at a time: the manager given (the lane of its own), then helpers made as needed,
// children of it that take its proxy, each with its connections; a request beyond six under way
// to one server (as many as Qt would run) waits here, where nothing else's failure reaches it.
class Voies : public QObject {
public:
    static constexpr int ParServeur = 6;

    static Voies *de(QNetworkAccessManager *base)
    {
        if (QObject *v = base->findChild<QObject *>(Nom, Qt::FindDirectChildrenOnly))
            return static_cast<Voies *>(v);
        return new Voies(base);
    }

    // Every manager of the base, itself first.
    QList<QNetworkAccessManager *> gestionnaires() const
    {
        QList<QNetworkAccessManager *> l{m_base};
        for (const Voie &v : m_voies)
            if (v.m != m_base)
                l << v.m;
        return l;
    }

    void confie(Echange *e);
    void retire(Echange *e);   // queued or under way: its lane is free again
    void depart();

private:
    explicit Voies(QNetworkAccessManager *base) : QObject(base), m_base(base)
    {
        setObjectName(Nom);
        m_voies.append({base, nullptr});
    }

    static inline const QString Nom = QStringLiteral("velmorinVoies");

    struct Voie {
        QNetworkAccessManager *m;
        QPointer<Echange> e;
    };
    QNetworkAccessManager *m_base;
    QList<Voie> m_voies;
    QList<QPointer<Echange>> m_attente;
};

// One request: its reply, its own buffer, its time limit and the caller's suite.
class Echange : public QObject {
public:
    Echange(QString client, QString adresse, QString cible, Suite suite, Options options)
        : m_client(std::move(client)), m_adresse(std::move(adresse)), m_cible(std::move(cible)),
          m_suite(std::move(suite)), m_options(std::move(options))
    {
    }

    bool fini() const { return m_fini; }
    const QString &serveur() const { return m_serveur; }

    // What to send, kept until a lane takes it.
    void prepare(Voies *voies, const QNetworkRequest &req, const QByteArray &methode, const QByteArray &corps)
    {
        m_voies = voies;
        m_req = req;
        m_methode = methode;
        m_corpsEnvoye = corps;
        const QUrl u = req.url();
        m_serveur = u.scheme().toLower() + QStringLiteral("://") + u.host().toLower() + u':'
                    + QString::number(u.port(enClair(u) ? 80 : 443));
        setParent(voies);
    }

    void envoie(QNetworkAccessManager *m)
    {
        demarre(m_methode == "POST" ? m->post(m_req, m_corpsEnvoye) : m->get(m_req));
        m_corpsEnvoye.clear();
    }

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
        const auto expire = [this] {
            // A connection that never answered must not serve the next request to that server
            // (which the suite may send at once): Qt would queue it behind that connection.
            if (m_reponse && m_reponse->manager())
                m_reponse->manager()->setProperty(AVider, true);
            coupe(QStringLiteral("délai dépassé"), Echec::Delai);
        };
        m_delai.setSingleShot(true);
        connect(&m_delai, &QTimer::timeout, this, expire);
        m_delai.start(m_options.delai);
        if (m_options.silence > 0) {
            // Counted again from each thing the server sends, its headers included.
            m_silence.setSingleShot(true);
            connect(&m_silence, &QTimer::timeout, this, expire);
            connect(reponse, &QNetworkReply::metaDataChanged, this, [this] { relance(); });
            m_silence.start(m_options.silence);
        }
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
        m_silence.stop();
        if (m_reponse) {
            QNetworkReply *r = m_reponse;
            m_reponse = nullptr;
            disconnect(r, nullptr, this, nullptr);
            // A reply that has failed is over, its end on the way: Qt would take an abort for a
            // second failure. The abort reaches Qt's network thread before any request the lane
            // takes next.
            if (r->error() == QNetworkReply::NoError)
                r->abort();
            r->deleteLater();
            videQuandLibre(r->manager());
        } else {
            deleteLater();
        }
        if (m_voies)
            m_voies->retire(this);
    }

private:
    void lit()
    {
        relance();
        if (!m_fini && m_reponse && m_reponse->isOpen() && !ajoute(m_reponse->readAll()))
            coupe(QStringLiteral("réponse trop longue"), Echec::Autre);
    }

    void relance()
    {
        if (!m_fini && m_silence.isActive())
            m_silence.start();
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
        m_silence.stop();
        Reponse r;
        r.adresse = m_cible;
        qint64 annonce = -1;
        if (m_reponse) {
            if (m_reponse->isOpen() && !ajoute(m_reponse->readAll()) && m_raison.isEmpty())
                m_raison = QStringLiteral("réponse trop longue");
            if (!m_reponse)
                return; // dropped by its own progress callback
            r.statut = m_reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.type = m_reponse->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            const QVariant longueur = m_reponse->header(QNetworkRequest::ContentLengthHeader);
            annonce = longueur.isValid() ? longueur.toLongLong() : -1;
            r.corps = std::move(m_corps);
            // Given up on after the answer began: what had come of it.
            if (m_echec == Echec::Delai && r.statut != 0)
                m_raison = QStringLiteral("délai dépassé : ") + OctetsRecus(r.corps.size(), annonce);
            const QNetworkReply::NetworkError e = m_reponse->error();
            if (m_raison.isEmpty() && e != QNetworkReply::NoError) {
                m_raison = raisonDe(e, r.statut);
                const bool refusIci = !m_ssl.isEmpty() || e == QNetworkReply::SslHandshakeFailedError
                                      || e == QNetworkReply::InsecureRedirectError
                                      || e == QNetworkReply::TooManyRedirectsError;
                if (erreurDeStatut(e)) {
                    m_echec = Echec::Aucun;   // refused with its status
                } else if (refusIci) {
                    m_echec = Echec::Autre;
                } else if (r.statut != 0) {
                    // The answer began, and its connection failed before its end.
                    m_echec = Echec::Coupee;
                    m_raison = QStringLiteral("réponse coupée : ") + OctetsRecus(r.corps.size(), annonce);
                } else {
                    m_echec = echecDe(e);
                }
            }
        } else if (m_echec == Echec::Aucun) {
            m_echec = Echec::Autre;   // refused before going out
        }
        r.ok = m_raison.isEmpty() && r.statut >= 200 && r.statut < 300;
        if (!r.ok && m_raison.isEmpty())
            m_raison = QStringLiteral("réponse HTTP %1").arg(r.statut);
        r.erreur = r.ok ? QString() : m_raison;
        // A reason of ours or of the connection first; else a status that refused the request.
        if (r.ok)
            r.echec = Echec::Aucun;
        else if (m_echec != Echec::Aucun)
            r.echec = m_echec;
        else
            r.echec = r.statut != 0 ? Echec::Aucun : Echec::Autre;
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
        if (m_voies)
            m_voies->retire(this);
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
    QString m_cible;
    QString m_serveur;
    Suite m_suite;
    Options m_options;
    QPointer<Voies> m_voies;
    QNetworkRequest m_req;
    QByteArray m_methode, m_corpsEnvoye;
    QNetworkReply *m_reponse = nullptr;
    QTimer m_delai;
    QTimer m_silence;
    QByteArray m_corps;
    QStringList m_ssl;
    QString m_raison;
    Echec m_echec = Echec::Aucun;
    bool m_fini = false;
};

void Voies::confie(Echange *e)
{
    m_attente.append(e);
    depart();
}

void Voies::retire(Echange *e)
{
    m_attente.removeAll(e);
    for (Voie &v : m_voies)
        if (v.e == e)
            v.e = nullptr;
    // Never from inside the call that started a request (a refusal ends later, from the loop).
    QTimer::singleShot(0, this, [this] { depart(); });
}

// The requests waiting, in their order, each on a free lane while its server has fewer than six
// under way.
void Voies::depart()
{
    m_attente.removeAll(nullptr);
    for (qsizetype i = 0; i < m_attente.size();) {
        Echange *e = m_attente[i];
        int auServeur = 0;
        Voie *libre = nullptr;
        for (Voie &v : m_voies) {
            if (v.e && v.e->serveur() == e->serveur())
                ++auServeur;
            if (!v.e && !libre)
                libre = &v;
        }
        if (auServeur >= ParServeur) {
            ++i;
            continue;
        }
        if (!libre) {
            auto *aide = new QNetworkAccessManager(m_base);
            m_voies.append({aide, nullptr});
            libre = &m_voies.last();
        }
        // The player's proxy, as the base has it now.
        if (libre->m->proxy() != m_base->proxy())
            libre->m->setProxy(m_base->proxy());
        libre->e = e;
        m_attente.removeAt(i);
        e->envoie(libre->m);
    }
}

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

// The threads Qt runs the managers' connections on, by the name it gives them ("QNetworkAccessManager
// thread", of which the system keeps 15 bytes).
int FilsDuReseau()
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

void TermineReseau()
{
    g_suiveurs.removeAll(nullptr);
    bool enCours = g_reseau && requeteEnCours(g_reseau);
    for (const QPointer<QNetworkAccessManager> &m : std::as_const(g_suiveurs))
        enCours = enCours || requeteEnCours(m);
    if (enCours && FilsDuReseau() == 0) {
        trace(QStringLiteral("aucun fil du réseau trouvé, une requête en cours : la fin ne les attend pas"));
        Q_ASSERT_X(false, "Uweb::TermineReseau", "no thread of the web found by its name");
    }
    for (const QPointer<QNetworkAccessManager> &m : std::as_const(g_suiveurs))
        delete m.data();
    g_suiveurs.clear();
    delete g_reseau.data();
    QElapsedTimer t;
    t.start();
    int restants;
    while ((restants = FilsDuReseau()) > 0 && t.elapsed() < 30000)
        QThread::msleep(2);
    if (restants > 0)
        trace(QStringLiteral("%1 fil(s) du réseau encore là à la fin du programme").arg(restants));
}

namespace {

void videLesVoies(QNetworkAccessManager *base)
{
    if (!base)
        return;
    for (QNetworkAccessManager *m : Voies::de(base)->gestionnaires())
        videQuandLibre(m, true);
}

} // namespace

void setAutorites(const QList<QSslCertificate> &autorites)
{
    g_environnementLu = true;
    g_autorites = autorites;
    // A connection kept open under the former trust must not serve the next request.
    videLesVoies(g_reseau);
}

void setDetournement(const QByteArray &base)
{
    g_environnementLu = true;
    g_detour = base;
    videLesVoies(g_reseau);
}

QString OctetsRecus(qint64 recus, qint64 annonce)
{
    const QString t = recus < 2 ? QStringLiteral("%1 octet reçu").arg(recus) : QStringLiteral("%1 octets reçus").arg(recus);
    return annonce >= 0 ? t + QStringLiteral(" sur %1").arg(annonce) : t;
}

int Reponse::code() const
{
    switch (echec) {
    case Echec::Delai: return 10060;
    case Echec::Refus: return 10061;
    case Echec::HoteInconnu: return 11001;
    case Echec::Injoignable: return 10051;
    case Echec::Coupee:
    case Echec::Autre: return 0;
    case Echec::Aucun: break;
    }
    return ok ? 0 : statut;
}

QString Reponse::texte() const
{
    if (ok)
        return {};
    QString quoi;
    switch (echec) {
    case Echec::Aucun: quoi = QStringLiteral("demande refusée par le serveur (erreur HTTP %1)").arg(statut); break;
    // The reason's detail after "réponse coupée : ", the bytes received.
    case Echec::Coupee: quoi = QStringLiteral("réponse du serveur coupée (") + erreur.mid(erreur.indexOf(u':') + 2) + u')'; break;
    // Once the answer began, what had come of it ("délai dépassé : 0 octet reçu sur 1000").
    case Echec::Delai:
        quoi = statut != 0 ? QStringLiteral("réponse du serveur interrompue (") + erreur + u')'
                           : QStringLiteral("pas de réponse du serveur (délai dépassé)");
        break;
    case Echec::Refus: quoi = QStringLiteral("pas de réponse du serveur (connexion refusée)"); break;
    case Echec::HoteInconnu: quoi = QStringLiteral("serveur introuvable (nom inconnu)"); break;
    case Echec::Injoignable: quoi = QStringLiteral("pas de réponse du serveur (réseau injoignable)"); break;
    case Echec::Autre: quoi = erreur; break;
    }
    return adresse.isEmpty() ? quoi : quoi + QStringLiteral(" : ") + adresse;
}

QString Reponse::phrase() const
{
    QString t = texte();
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

QString Reponse::illisible() const
{
    return adresse.isEmpty() ? QStringLiteral("réponse du serveur illisible")
                             : QStringLiteral("réponse du serveur illisible : ") + adresse;
}

QString Reponse::pourBarre() const
{
    const int n = code();
    return n == 0 ? QStringLiteral("Erreur = ") + texte() : QStringLiteral("Erreur = %1 : ").arg(n) + texte();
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

namespace {

QUrl detourne(const QUrl &origine)
{
    litEnvironnement();
    QUrl cible = origine;
    if (!g_detour.isEmpty() && origine.isValid()) {
        const QUrl d = QUrl::fromEncoded(g_detour);
        cible.setScheme(d.scheme());
        cible.setHost(d.host());
        cible.setPort(d.port());
    }
    return cible;
}

} // namespace

QString AdresseDemandee(const QByteArray &url)
{
    const QUrl origine = QUrl::fromEncoded(url, QUrl::StrictMode);
    if (origine.isValid())
        return pourMessage(detourne(origine));
    const qsizetype q = url.indexOf('?');
    return QString::fromLatin1(q < 0 ? url : url.left(q));
}

bool Client::lance(const QByteArray &methode, const QByteArray &url, const QByteArray &corps,
                   const QByteArray &type, Suite suite, const Options &options)
{
    abandonne();
    const QUrl origine = QUrl::fromEncoded(url, QUrl::StrictMode);
    const QUrl cible = detourne(origine);
    const bool secret = options.secret || Uextensions::Masque(QString::fromLatin1(url)) != QString::fromLatin1(url);
    const QString adresse = pourJournal(origine.isValid() ? origine : QUrl(), options.discret);

    // The address the person is told, even one too malformed to parse.
    auto *e = new Echange(m_nom, adresse, AdresseDemandee(url), std::move(suite), options);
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
    if (methode == "POST")
        req.setHeader(QNetworkRequest::ContentTypeHeader, type);
    Voies *voies = Voies::de(m_reseau ? m_reseau.data() : reseau());
    e->prepare(voies, req, methode, corps);
    voies->confie(e);
    return true;
}

} // namespace Uweb
