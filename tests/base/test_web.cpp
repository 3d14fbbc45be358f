// The web client against the stand-in game server: what goes on the wire, what comes back, and
// how each kind of failure is reported.
#include "ModeleTest.h"
#include "ProxyEssai.h"
#include "ServeurWebEssai.h"

#include "base/Ujournal.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Uextensions;

namespace {

QByteArray journal()
{
    QFile f(appdata() + "debug.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Web : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        VideDebug();
    }

    // Runs one request to its end and gives what the suite received.
    std::optional<Uweb::Reponse> obtient(Uweb::Client &c, const QByteArray &url, const Uweb::Options &o = {})
    {
        std::optional<Uweb::Reponse> r;
        c.get(url, [&](const Uweb::Reponse &x) { r = x; }, o);
        attendQue([&] { return r.has_value(); });
        return r;
    }
};

TEST_F(Web, QueryValuesArriveByteForByteAndTheBodyComesWhole)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /tournois/gettournoi.php 200 morceaux=2 pause=200 corps=o10.1.2.3"));

    // Every byte value, "=", "?", "&" and 8-bit ones included, must reach the server as given.
    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous += char(b);
    const Uweb::Requete q = Uweb::Requete("https://www.velmorin.fr/tournois/gettournoi.php")
                                .ajoute("pseudo", tous)
                                .ajoute("pseudo[2]", QByteArray("x&&y=1?"));
    Uweb::Client c(QStringLiteral("essai"));
    int morceaux = 0;
    Uweb::Options o;
    o.progression = [&](const QByteArray &, qint64, qint64) { ++morceaux; };
    const auto r = obtient(c, q.url(), o);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->erreur.toStdString();
    EXPECT_EQ(r->statut, 200);
    EXPECT_EQ(r->corps, "o10.1.2.3");
    EXPECT_TRUE(r->type.startsWith("text/plain"));
    EXPECT_GE(morceaux, 2);
    EXPECT_FALSE(c.occupe());

    ASSERT_EQ(s.requetes().size(), 1);
    const RequeteRecue &recue = s.requetes()[0];
    EXPECT_EQ(recue.methode, "GET");
    EXPECT_EQ(recue.cible, q.url().mid(q.url().indexOf("/tournois")));
    EXPECT_TRUE(recue.requete().endsWith("&&pseudo[2]=x%26%26y%3D1%3F"));
    EXPECT_EQ(QByteArray::fromPercentEncoding(recue.requete().mid(7).split('&')[0]), tous);
}

TEST_F(Web, PostSendsItsBodyAndAFailedStatusStillGivesTheBody)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("POST /prefs.php 403 corps=refus\\xe9"));
    Uweb::Client c(QStringLiteral("essai"));
    std::optional<Uweb::Reponse> r;
    const QByteArray corps("a=1&b=\xff\x00z", 9);
    c.post("https://www.velmorin.fr/prefs.php", corps, "application/x-www-form-urlencoded",
           [&](const Uweb::Reponse &x) { r = x; });
    ASSERT_TRUE(attendQue([&] { return r.has_value(); }));
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->statut, 403);
    EXPECT_EQ(r->corps, "refus\xe9");
    EXPECT_EQ(r->erreur, "réponse HTTP 403");
    ASSERT_EQ(s.requetes().size(), 1);
    EXPECT_EQ(s.requetes()[0].methode, "POST");
    EXPECT_EQ(s.requetes()[0].corps, corps);
}

// Each failure reaches the caller with its reason and a debug line; none is taken for an answer.
TEST_F(Web, FailuresAreReportedAndLogged)
{
    ServeurWebEssai s(true, /*clair=*/true);
    ASSERT_TRUE(s.pret());
    struct Cas {
        const char *nom;
        QByteArray regle;
        QByteArray url;
        Uweb::Options options;
        const char *raison;
        qsizetype enregistrees; // requests the stand-in sees, both listeners together (-1: not
                                // counted, the time limit may cut the request before it arrives)
    };
    Uweb::Options court;
    court.delai = 300;
    Uweb::Options petit;
    petit.tailleMax = 10;
    const QByteArray versClair = "lieu=" + s.baseClaire() + "vole.php";
    const Cas cas[] = {
        {"délai", "GET /lent.php 200 attente=1500 corps=tard", "https://h.example/lent.php", court, "délai dépassé", -1},
        {"trop long", "GET /long.php 200 corps=0123456789abcdef", "https://h.example/long.php", petit,
         "réponse trop longue", 1},
        // Its bytes counted as French counts them: one is singular.
        {"coupée après un octet", "GET /coupe.php 200 coupe=2000 corps=x", "https://h.example/coupe.php", {},
         "réponse coupée : 1 octet reçu sur 2001", 1},
        {"redirection vers HTTP", "GET /redirige.php 302 " + versClair, "https://h.example/redirige.php?a=1", {},
         "redirection refusée", 1},
        {"secret en clair", "", "http://h.example/connexion.php?pseudo=a&&hashpass=0123ABCD", {},
         "envoi en clair refusé", 0},
        {"adresse invalide", "", "pas une adresse", {}, "adresse invalide", 0},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        ASSERT_TRUE(s.repond("VIDE"));
        if (!k.regle.isEmpty()) {
            ASSERT_TRUE(s.repond(k.regle));
        }
        const qsizetype avant = s.requetes().size();
        Uweb::Client c(QStringLiteral("essai"));
        const auto r = obtient(c, k.url, k.options);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(r->erreur.startsWith(QString::fromUtf8(k.raison))) << r->erreur.toStdString();
        laisseTourner(100);
        if (k.enregistrees >= 0) {
            EXPECT_EQ(s.requetes().size() - avant, k.enregistrees);
        }
        for (qsizetype i = avant; i < s.requetes().size(); ++i) {
            EXPECT_EQ(s.requetes()[i].schema, "https");
        }
        EXPECT_TRUE(journal().contains(QString("essai erreur : " + QString::fromUtf8(k.raison)).toUtf8()));
    }
    EXPECT_FALSE(journal().contains("0123ABCD"));
}

// With the test authority not trusted, no request gets through and nothing is sent in clear.
TEST_F(Web, AnUntrustedCertificateFailsEveryRequest)
{
    ServeurWebEssai s(/*detourne=*/false, /*clair=*/true);
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("* * 200 corps=OK"));
    Uweb::setDetournement(s.base());
    const QByteArray urls[] = {"https://www.velmorin.fr/scores.php?combien=4&&hashpass=0123ABCD",
                               "https://www.velmorin.fr/site/os/compet/photo.php?pseudo=a&dimension=40&redim=32",
                               "https://www.velmorin.fr/jeucfg.php?version=1.0.0.0"};
    for (const QByteArray &u : urls) {
        Uweb::Client c(QStringLiteral("essai"));
        const auto r = obtient(c, u);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->statut, 0);
        EXPECT_TRUE(r->erreur.startsWith("certificat refusé")) << r->erreur.toStdString();
    }
    std::optional<Uweb::Reponse> p;
    Uweb::Client c(QStringLiteral("essai"));
    c.post("https://www.velmorin.fr/prefs.php", "mdp=secret", "text/plain", [&](const Uweb::Reponse &x) { p = x; });
    ASSERT_TRUE(attendQue([&] { return p.has_value(); }));
    EXPECT_FALSE(p->ok);
    laisseTourner(200);
    EXPECT_TRUE(s.requetes().isEmpty());
    const QByteArray j = journal();
    EXPECT_EQ(j.count("essai erreur : certificat refusé"), 4);
    EXPECT_FALSE(j.contains("0123ABCD"));
}

TEST_F(Web, ADroppedRequestNeverCallsItsSuite)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /lent.php 200 attente=400 corps=lent"));
    ASSERT_TRUE(s.repond("GET /vite.php 200 corps=vite"));
    Uweb::Client c(QStringLiteral("essai"));
    int premiers = 0;
    std::optional<Uweb::Reponse> second;
    c.get("https://h.example/lent.php", [&](const Uweb::Reponse &) { ++premiers; });
    EXPECT_TRUE(c.occupe());
    // A new request on a busy client replaces the one under way.
    c.get("https://h.example/vite.php", [&](const Uweb::Reponse &x) { second = x; });
    ASSERT_TRUE(attendQue([&] { return second.has_value(); }));
    EXPECT_EQ(second->corps, "vite");
    c.get("https://h.example/lent.php", [&](const Uweb::Reponse &) { ++premiers; });
    c.abandonne();
    EXPECT_FALSE(c.occupe());
    laisseTourner(800);
    EXPECT_EQ(premiers, 0);
}

// Qt's warnings, kept while the object lives.
class Avertissements {
public:
    Avertissements() { s_precedent = qInstallMessageHandler(&note); }
    ~Avertissements() { qInstallMessageHandler(s_precedent); }
    static inline QStringList vus;

private:
    static void note(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
    {
        if (type == QtWarningMsg)
            vus << texte;
        if (s_precedent)
            s_precedent(type, contexte, texte);
    }
    static inline QtMessageHandler s_precedent = nullptr;
};

// A request dropped when its reply has failed but not yet ended (its end comes in a later turn of
// the event loop) is not aborted: Qt would take that for a second failure.
TEST_F(Web, ARequestDroppedOnceItsReplyFailedIsNotAbortedAgain)
{
    Avertissements avertissements;
    Avertissements::vus.clear();
    // The test suites send every request to a closed port: the connection is refused.
    Uweb::Client c(QStringLiteral("essai"));
    int premiers = 0;
    std::optional<Uweb::Reponse> second;
    c.get("https://h.example/refus.php", [&](const Uweb::Reponse &) { ++premiers; });
    QNetworkReply *reponse = nullptr;
    for (QNetworkReply *r : Uweb::reseau()->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        if (r->isRunning() && r->url().path() == "/refus.php")
            reponse = r;
    ASSERT_TRUE(reponse);
    QObject::connect(reponse, &QNetworkReply::errorOccurred, [&] {
        c.get("https://h.example/suivante.php", [&](const Uweb::Reponse &x) { second = x; });
    });
    ASSERT_TRUE(attendQue([&] { return second.has_value(); }));
    EXPECT_EQ(second->echec, Uweb::Echec::Refus) << second->erreur.toStdString();
    laisseTourner(100);
    EXPECT_EQ(premiers, 0);
    EXPECT_TRUE(Avertissements::vus.filter(QStringLiteral("only be called once")).isEmpty())
        << Avertissements::vus.join(u'\n').toStdString();
}

// A suite may start the next request on its own client (the photo queue does).
TEST_F(Web, ASuiteCanChainTheNextRequest)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /n.php 200 corps=x"));
    Uweb::Client c(QStringLiteral("essai"));
    int faits = 0;
    std::function<void(const Uweb::Reponse &)> suite = [&](const Uweb::Reponse &r) {
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(c.occupe());
        if (++faits < 3)
            c.get("https://h.example/n.php?i=" + QByteArray::number(faits), suite);
    };
    c.get("https://h.example/n.php?i=0", suite);
    ASSERT_TRUE(attendQue([&] { return faits == 3; }));
    ASSERT_EQ(s.requetes().size(), 3);
    EXPECT_EQ(s.requetes()[2].cible, "/n.php?i=2");
}

// At the program's end, the web's managers go (the shared one and one that follows the proxy), a
// request still under way with them, and no thread of theirs is left: a thread that ended after
// the TLS library's own clean-up at exit would leave what the library kept for it. The end finds
// those threads by the name Qt gives them: with requests under way it finds them, so that it
// never waits for nothing.
TEST_F(Web, AtTheEndNoThreadOfTheWebIsLeft)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /vite.php 200 corps=vite"));
    ASSERT_TRUE(s.repond("GET /lent.php 200 attente=60000 corps=lent"));
    Uweb::Client partage(QStringLiteral("essai"));
    const auto r = obtient(partage, "https://h.example/vite.php");
    ASSERT_TRUE(r && r->ok);
    const QPointer<QNetworkAccessManager> autre = new QNetworkAccessManager;
    Uweb::suitLeProxy(autre);
    Uweb::Client lent(QStringLiteral("lent"));
    lent.setReseau(autre);
    bool rappele = false;
    lent.get("https://h.example/lent.php", [&](const Uweb::Reponse &) { rappele = true; });
    ASSERT_TRUE(s.attend(2));
    EXPECT_GE(Uweb::FilsDuReseau(), 2);

    Uweb::TermineReseau();
    EXPECT_EQ(Uweb::FilsDuReseau(), 0);
    EXPECT_FALSE(autre);
    EXPECT_FALSE(lent.occupe());
    laisseTourner(100);
    EXPECT_FALSE(rappele);
    // A request after it gets a manager of its own again.
    const auto apres = obtient(partage, "https://h.example/vite.php");
    ASSERT_TRUE(apres);
    EXPECT_TRUE(apres->ok) << apres->erreur.toStdString();
}

// The player's proxy takes every client's requests, and a manager of the program's own that
// follows it; set back to none, the requests go straight to the server again.
TEST_F(Web, TheProxyCarriesEveryRequestUntilItIsTakenAway)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ProxyEssai p;
    ASSERT_TRUE(p.pret());
    ASSERT_TRUE(s.repond("POST /envoi.php 200 corps=recu"));
    ASSERT_TRUE(s.repond("GET /n.php 200 corps=x"));
    QNetworkAccessManager propre;
    Uweb::suitLeProxy(&propre);
    EXPECT_EQ(propre.proxy().type(), QNetworkProxy::NoProxy);

    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), p.port());
    Uweb::setProxy(proxy);
    EXPECT_EQ(Uweb::proxy(), proxy);
    EXPECT_EQ(propre.proxy(), proxy);
    Uweb::Client a(QStringLiteral("essai")), b(QStringLiteral("autre"), Uweb::Reference);
    std::optional<Uweb::Reponse> ra, rb;
    a.get("https://h.example/n.php?i=1", [&](const Uweb::Reponse &x) { ra = x; });
    b.post("https://h.example/envoi.php", "corps=1", "application/x-www-form-urlencoded",
           [&](const Uweb::Reponse &x) { rb = x; });
    ASSERT_TRUE(attendQue([&] { return ra && rb; }));
    EXPECT_TRUE(ra->ok) << ra->erreur.toStdString();
    EXPECT_EQ(rb->corps, "recu");
    ASSERT_EQ(p.requetes().size(), 2);
    QByteArrayList passees;
    for (const RequeteProxy &r : p.requetes()) {
        passees << r.methode + ' ' + r.cible;
        EXPECT_EQ(r.hote, "127.0.0.1:" + QByteArray::number(s.port()));
    }
    std::sort(passees.begin(), passees.end());
    EXPECT_EQ(passees, (QByteArrayList{"GET /n.php?i=1", "POST /envoi.php"}));
    ASSERT_EQ(s.requetes().size(), 2);
    for (const RequeteRecue &r : s.requetes()) {
        if (r.methode == "POST") {
            EXPECT_EQ(r.corps, "corps=1");
        }
    }

    Uweb::setProxy(QNetworkProxy::NoProxy);
    EXPECT_EQ(propre.proxy().type(), QNetworkProxy::NoProxy);
    const int connexions = p.connexions();
    ra.reset();
    a.get("https://h.example/n.php?i=2", [&](const Uweb::Reponse &x) { ra = x; });
    ASSERT_TRUE(attendQue([&] { return ra.has_value(); }));
    EXPECT_TRUE(ra->ok) << ra->erreur.toStdString();
    EXPECT_EQ(s.requetes().size(), 3);
    EXPECT_EQ(p.requetes().size(), 2);
    EXPECT_EQ(p.connexions(), connexions);
}

// A socket of the test's own servers, over TLS with the test certificate or in plain HTTP.
QSslSocket *socketEssai(qintptr descripteur, bool tls, QObject *parent)
{
    auto *s = new QSslSocket(parent);
    if (!s->setSocketDescriptor(descripteur)) {
        delete s;
        return nullptr;
    }
    QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    if (tls) {
        const CertificatsEssai &c = CertificatsEssai::get();
        QFile cle(c.cle);
        if (cle.open(QIODevice::ReadOnly))
            s->setPrivateKey(QSslKey(cle.readAll(), QSsl::Ec));
        s->setLocalCertificate(QSslCertificate::fromPath(c.certificat).value(0));
        s->startServerEncryption();
    }
    return s;
}

// A web server that closes a kept-alive connection as the next request comes on it, unanswered,
// as a server does whose idle time on that connection ran out just then. Over TLS, or plain HTTP.
class CibleQuiFerme : public QTcpServer {
public:
    explicit CibleQuiFerme(bool tls) : m_tls(tls) { listen(QHostAddress::LocalHost, 0); }

    QByteArray base() const
    {
        return (m_tls ? "https" : "http") + QByteArray("://127.0.0.1:") + QByteArray::number(serverPort()) + '/';
    }
    QByteArrayList prises;   // "METHOD target" of each request answered
    int fermees = 0;         // requests a connection was closed on

protected:
    void incomingConnection(qintptr descripteur) override
    {
        QSslSocket *s = socketEssai(descripteur, m_tls, this);
        if (!s)
            return;
        auto tampon = std::make_shared<QByteArray>();
        auto servies = std::make_shared<int>(0);
        connect(s, &QSslSocket::readyRead, this, [this, s, tampon, servies] {
            *tampon += s->readAll();
            qsizetype fin;
            while ((fin = tampon->indexOf("\r\n\r\n")) >= 0) {
                const QList<QByteArray> ligne = tampon->left(tampon->indexOf("\r\n")).split(' ');
                tampon->remove(0, fin + 4);
                if (*servies > 0) {
                    ++fermees;
                    s->abort();
                    return;
                }
                ++*servies;
                prises << ligne.value(0) + ' ' + ligne.value(1);
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n\r\no");
            }
        });
    }

private:
    bool m_tls;
};

// An HTTPS server that hangs: its first `muettes` connections are taken and never answered, not
// even the TLS handshake; with `retenue`, the answers wait for libere().
class CibleLente : public QTcpServer {
public:
    CibleLente(int muettes, bool retenue) : m_muettes(muettes), m_retenue(retenue)
    {
        listen(QHostAddress::LocalHost, 0);
    }

    QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(serverPort()) + '/'; }
    int connexions = 0;
    int recues = 0;   // requests read whole

    void libere()
    {
        m_retenue = false;
        for (const QPointer<QSslSocket> &s : std::as_const(m_enAttente))
            if (s)
                repond(s);
        m_enAttente.clear();
    }

protected:
    void incomingConnection(qintptr descripteur) override
    {
        if (++connexions <= m_muettes) {
            auto *muette = new QTcpSocket(this);
            muette->setSocketDescriptor(descripteur);
            return;
        }
        QSslSocket *s = socketEssai(descripteur, true, this);
        if (!s)
            return;
        auto tampon = std::make_shared<QByteArray>();
        connect(s, &QSslSocket::readyRead, this, [this, s, tampon] {
            *tampon += s->readAll();
            qsizetype fin;
            while ((fin = tampon->indexOf("\r\n\r\n")) >= 0) {
                tampon->remove(0, fin + 4);
                ++recues;
                if (m_retenue)
                    m_enAttente << s;
                else
                    repond(s);
            }
        });
    }

private:
    static void repond(QSslSocket *s)
    {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n\r\no");
    }

    int m_muettes;
    bool m_retenue;
    QList<QPointer<QSslSocket>> m_enAttente;
};

// A request cut for time takes none of the other requests of its manager along, and the
// connection it left waiting on a silent server serves no later request to that server.
TEST_F(Web, ARequestOutOfTimeLeavesTheOthersRunningAndItsConnectionUnused)
{
    ASSERT_TRUE(CertificatsEssai::get().ok);
    struct Remet {
        ~Remet()
        {
            Uweb::setAutorites({});
            Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
        }
    } remet;
    CibleLente muette(1, false), lente(0, true);
    ASSERT_TRUE(muette.isListening() && lente.isListening());
    Uweb::setAutorites(QSslCertificate::fromPath(CertificatsEssai::get().ca));
    Uweb::setDetournement({});

    Uweb::Client a(QStringLiteral("a")), b(QStringLiteral("b"));
    std::optional<Uweb::Reponse> ra, rb;
    b.get(lente.base() + "b.php", [&](const Uweb::Reponse &x) { rb = x; });
    ASSERT_TRUE(attendQue([&] { return lente.recues == 1; }));
    Uweb::Options court;
    court.delai = 300;
    a.get(muette.base() + "a.php", [&](const Uweb::Reponse &x) { ra = x; }, court);
    ASSERT_TRUE(attendQue([&] { return ra.has_value(); }));
    EXPECT_EQ(ra->echec, Uweb::Echec::Delai) << ra->erreur.toStdString();
    EXPECT_FALSE(rb.has_value());

    // The other request still runs: its answer comes.
    lente.libere();
    ASSERT_TRUE(attendQue([&] { return rb.has_value(); }));
    EXPECT_TRUE(rb->ok) << rb->erreur.toStdString();
    EXPECT_EQ(rb->corps, "o");

    // Once it has, the next request to the silent server opens a connection of its own.
    ra.reset();
    a.get(muette.base() + "c.php", [&](const Uweb::Reponse &x) { ra = x; });
    ASSERT_TRUE(attendQue([&] { return ra.has_value(); }));
    EXPECT_TRUE(ra->ok) << ra->erreur.toStdString();
    EXPECT_EQ(muette.connexions, 2);
}

// An HTTPS server that cuts its first answer (status 200, a length 2,000 bytes longer than the 30
// bytes it sends, then the connection closed) and holds every other answer until libere().
class CibleQuiCoupe : public QTcpServer {
public:
    CibleQuiCoupe() { listen(QHostAddress::LocalHost, 0); }

    QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(serverPort()) + '/'; }
    QByteArrayList recues;   // the target of each request read whole, the cut one first

    void libere()
    {
        m_retenue = false;
        for (const QPointer<QSslSocket> &s : std::as_const(m_enAttente))
            if (s)
                repond(s);
        m_enAttente.clear();
    }

protected:
    void incomingConnection(qintptr descripteur) override
    {
        QSslSocket *s = socketEssai(descripteur, true, this);
        if (!s)
            return;
        auto tampon = std::make_shared<QByteArray>();
        connect(s, &QSslSocket::readyRead, this, [this, s, tampon] {
            *tampon += s->readAll();
            qsizetype fin;
            while ((fin = tampon->indexOf("\r\n\r\n")) >= 0) {
                recues << tampon->left(tampon->indexOf("\r\n")).split(' ').value(1);
                tampon->remove(0, fin + 4);
                if (recues.size() == 1) {
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2030\r\n\r\n"
                             + QByteArray(30, 'x'));
                    s->disconnectFromHost();
                    return;
                }
                if (m_retenue)
                    m_enAttente << s;
                else
                    repond(s);
            }
        });
    }

private:
    static void repond(QSslSocket *s) { s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n\r\no"); }

    bool m_retenue = true;
    QList<QPointer<QSslSocket>> m_enAttente;
};

// An answer cut in its body fails its own request only: the other requests of the same manager,
// sent with it (more of them than the connections Qt opens to one server), all get their answers.
TEST_F(Web, AnAnswerCutInItsBodyLeavesTheOtherRequestsRunning)
{
    ASSERT_TRUE(CertificatsEssai::get().ok);
    struct Remet {
        ~Remet()
        {
            Uweb::setAutorites({});
            Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
        }
    } remet;
    CibleQuiCoupe cible;
    ASSERT_TRUE(cible.isListening());
    Uweb::setAutorites(QSslCertificate::fromPath(CertificatsEssai::get().ca));
    Uweb::setDetournement(cible.base());

    constexpr int N = 11;
    std::vector<std::unique_ptr<Uweb::Client>> clients;
    std::vector<std::optional<Uweb::Reponse>> r(N);
    const auto finies = [&] { return std::count_if(r.begin(), r.end(), [](const auto &x) { return x.has_value(); }); };
    for (int i = 0; i < N; ++i) {
        clients.push_back(std::make_unique<Uweb::Client>(QStringLiteral("essai%1").arg(i)));
        clients.back()->get("https://h.example/n.php?i=" + QByteArray::number(i),
                            [&r, i](const Uweb::Reponse &x) { r[std::size_t(i)] = x; });
    }
    ASSERT_TRUE(attendQue([&] { return finies() > 0; }));
    // The others are held by the server until now: the cut one alone has ended.
    laisseTourner(200);
    ASSERT_EQ(finies(), 1);
    const int coupee = int(std::find_if(r.begin(), r.end(), [](const auto &x) { return x.has_value(); }) - r.begin());
    EXPECT_EQ("/n.php?i=" + QByteArray::number(coupee), cible.recues.value(0));
    EXPECT_FALSE(r[std::size_t(coupee)]->ok);
    EXPECT_EQ(r[std::size_t(coupee)]->statut, 200);
    cible.libere();
    ASSERT_TRUE(attendQue([&] { return finies() == N; })) << "reçues : " << cible.recues.join(", ").toStdString();
    for (int i = 0; i < N; ++i)
        if (i != coupee) {
            EXPECT_TRUE(r[std::size_t(i)]->ok) << i << ' ' << r[std::size_t(i)]->erreur.toStdString();
            EXPECT_EQ(r[std::size_t(i)]->corps, "o") << i;
        }
    EXPECT_EQ(cible.recues.size(), N) << cible.recues.join(", ").toStdString();
}

// The server closes the kept-alive connection just as the next request comes on it: the program's
// HTTP stack sends that request again on a new connection, and the proxy counts only the copy the
// server took, for an HTTPS tunnel as for plain HTTP.
TEST_F(Web, TheProxyCountsOnlyTheRequestsTheServerTook)
{
    ASSERT_TRUE(CertificatsEssai::get().ok);
    struct Remet {
        ~Remet()
        {
            Uweb::setProxy(QNetworkProxy::NoProxy);
            Uweb::setAutorites({});
            Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
        }
    } remet;
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "https" : "http");
        CibleQuiFerme cible(tls);
        ASSERT_TRUE(cible.isListening());
        ProxyEssai p;
        ASSERT_TRUE(p.pret());
        Uweb::setAutorites(QSslCertificate::fromPath(CertificatsEssai::get().ca));
        Uweb::setDetournement(cible.base());
        Uweb::setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), p.port()));

        const QByteArray site = tls ? "https://h.example/" : "http://h.example/";
        Uweb::Client c(QStringLiteral("essai"));
        for (const char *script : {"un.php", "deux.php"}) {
            const auto r = obtient(c, site + script);
            ASSERT_TRUE(r);
            EXPECT_TRUE(r->ok) << script << ' ' << r->erreur.toStdString();
            EXPECT_EQ(r->corps, "o");
        }
        // The second request came on the first one's connection, which the server closed.
        EXPECT_EQ(cible.fermees, 1);
        EXPECT_EQ(cible.prises.join(", ").toStdString(), "GET /un.php, GET /deux.php");
        QByteArrayList passees;
        for (const RequeteProxy &r : p.requetes())
            passees << r.methode + ' ' + r.cible;
        EXPECT_EQ(passees.join(", ").toStdString(), cible.prises.join(", ").toStdString());
        Uweb::setProxy(QNetworkProxy::NoProxy);
    }
}

TEST_F(Web, EncodeKeepsOnlyUnreservedCharacters)
{
    const std::pair<QByteArray, QByteArray> cas[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d?e#f%g+h/", "a%20b%26c%3Dd%3Fe%23f%25g%2Bh%2F"},
        {"\xb6\xfe\xe9", "%B6%FE%E9"},
        {"[1]", "%5B1%5D"},
    };
    for (const auto &[brut, code] : cas)
        EXPECT_EQ(Uweb::Encode(brut), code) << brut.toStdString();
}

} // namespace
