#pragma once
// A logging HTTP proxy on loopback, as a player's network may impose one. It speaks enough of the
// protocol for the program's requests: CONNECT for HTTPS, and a plain request in absolute form
// ("GET http://host:port/path HTTP/1.1") for HTTP. It logs each tunnel it opens and each request
// that goes through it, with its method and its target (path and query, as the server gets them),
// once the target took it: its answer began to come back, or the program gave up on it while the
// connection to the target still stood. A request the program gives up on before it was passed
// on never went through; nor did one the target closed the connection on without answering (a
// kept-alive connection the server had just closed as idle): the program's HTTP stack sends that
// one again on a new connection, and only that copy reaches the server.
//
// Inside a tunnel the requests are encrypted, and one tunnel may carry several of them: to log each
// one, the proxy ends the program's TLS itself with the test authority's certificate for
// 127.0.0.1 and localhost (which the program trusts in the tests, ServeurWebEssai.h) and opens its
// own TLS connection to the tunnel's target, verified against that authority. A request thus goes
// through the proxy exactly when the proxy logged it.
//
//   ServeurWebEssai s;
//   ProxyEssai p;                            // listening on a free loopback port
//   ... the program's proxy set to 127.0.0.1:p.port(), then its requests ...
//   p.requetes()                             // {"GET", "/differes/getdiffere.php?pseudo=...", ...}
//   p.tunnels()                              // "127.0.0.1:<s.port()>" per CONNECT

#include "ServeurWebEssai.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <utility>

struct RequeteProxy {
    QByteArray methode;
    QByteArray cible;   // path and query, as the server gets them
    QByteArray hote;    // host:port it went on to
};

// One connection of the program to the proxy, and the proxy's own connection to the target.
class PassageProxy : public QObject {
public:
    PassageProxy(QObject *parent, qintptr descripteur, std::function<void(const RequeteProxy &)> requete,
                 std::function<void(const QByteArray &)> tunnel)
        : QObject(parent), m_requete(std::move(requete)), m_tunnel(std::move(tunnel))
    {
        m_client = new QSslSocket(this);
        if (!m_client->setSocketDescriptor(descripteur)) {
            deleteLater();
            return;
        }
        connect(m_client, &QSslSocket::readyRead, this, [this] { litClient(); });
        connect(m_client, &QSslSocket::disconnected, this, [this] {
            if (m_amont) {
                // Given up by the program while the target holds it: it went through.
                if (m_amont->state() == QAbstractSocket::ConnectedState)
                    prises();
                m_amont->disconnectFromHost();
            }
            finSiFermes();
        });
    }

    ~PassageProxy() override
    {
        for (QSslSocket *s : {m_client.data(), m_amont.data()})
            if (s) {
                s->disconnect(this);
                s->abort();
            }
    }

private:
    enum class Mode { Entete, Tunnel, Clair };

    // A complete request at the head of the buffer (headers, then a body of Content-Length bytes)
    // is taken out of it.
    static bool prochaine(QByteArray &tampon, QByteArray &requete)
    {
        const qsizetype fin = tampon.indexOf("\r\n\r\n");
        if (fin < 0)
            return false;
        qint64 longueur = 0;
        for (const QByteArray &l : tampon.left(fin).split('\n')) {
            const qsizetype deux = l.indexOf(':');
            if (deux > 0 && l.left(deux).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
                longueur = l.mid(deux + 1).trimmed().toLongLong();
        }
        if (tampon.size() < fin + 4 + longueur)
            return false;
        requete = tampon.left(fin + 4 + longueur);
        tampon.remove(0, fin + 4 + longueur);
        return true;
    }

    static QList<QByteArray> premiereLigne(const QByteArray &requete)
    {
        return requete.left(requete.indexOf("\r\n")).split(' ');
    }

    void litClient()
    {
        const QByteArray recu = m_client->readAll();
        m_tampon += recu;
        QByteArray requete;
        switch (m_mode) {
        case Mode::Entete: {
            if (!prochaine(m_tampon, requete))
                return;
            const QList<QByteArray> l = premiereLigne(requete);
            if (l.size() < 3) {
                m_client->abort();
                return;
            }
            if (l[0] == "CONNECT") {
                ouvreTunnel(l[1]);
            } else {
                m_mode = Mode::Clair;
                m_tampon.prepend(requete);
                ouvreClair(QUrl::fromEncoded(l[1]));
                litClair();
            }
            return;
        }
        case Mode::Tunnel:
            // Passed on as it came; read only for the log.
            while (prochaine(m_tampon, requete)) {
                const QList<QByteArray> l = premiereLigne(requete);
                m_aPasser.append({l.value(0), l.value(1), m_hote});
            }
            versAmont(recu);
            return;
        case Mode::Clair:
            litClair();
            return;
        }
    }

    // The tunnel of a CONNECT: opened to its target, then TLS ended on both sides here.
    void ouvreTunnel(const QByteArray &cible)
    {
        m_mode = Mode::Tunnel;
        m_hote = cible;
        m_tunnel(cible);
        const qsizetype deux = cible.lastIndexOf(':');
        const QString hote = QString::fromLatin1(cible.left(deux));
        m_amont = new QSslSocket(this);
        QSslConfiguration tls = m_amont->sslConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(CertificatsEssai::get().ca));
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_amont->setSslConfiguration(tls);
        m_amont->setPeerVerifyName(hote);
        connect(m_amont, &QSslSocket::connected, this, [this] {
            m_tunnelOuvert = true;
            m_client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            const CertificatsEssai &c = CertificatsEssai::get();
            QFile cle(c.cle);
            if (cle.open(QIODevice::ReadOnly))
                m_client->setPrivateKey(QSslKey(cle.readAll(), QSsl::Ec));
            m_client->setLocalCertificate(QSslCertificate::fromPath(c.certificat).value(0));
            m_client->startServerEncryption();
            m_amont->startClientEncryption();
        });
        connect(m_amont, &QSslSocket::encrypted, this, [this] { envoieEnAttente(); });
        relieAmont();
        m_amont->connectToHost(hote, quint16(cible.mid(deux + 1).toUInt()));
    }

    // A plain request: its target's host and port take the connection.
    void ouvreClair(const QUrl &url)
    {
        m_hote = url.host().toLatin1() + ':' + QByteArray::number(url.port(80));
        m_amont = new QSslSocket(this);
        connect(m_amont, &QSslSocket::connected, this, [this] { envoieEnAttente(); });
        relieAmont();
        m_amont->connectToHost(url.host(), quint16(url.port(80)));
    }

    // Each complete plain request, logged and sent on in origin form.
    void litClair()
    {
        QByteArray requete;
        while (prochaine(m_tampon, requete)) {
            const qsizetype finLigne = requete.indexOf("\r\n");
            const QList<QByteArray> l = premiereLigne(requete);
            const QByteArray cible =
                QUrl::fromEncoded(l.value(1)).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
            m_aPasser.append({l.value(0), cible, m_hote});
            versAmont(l.value(0) + ' ' + cible + ' ' + l.value(2) + requete.mid(finLigne));
        }
    }

    void relieAmont()
    {
        connect(m_amont, &QSslSocket::readyRead, this, [this] { versClient(); });
        connect(m_amont, &QSslSocket::disconnected, this, [this] {
            versClient();
            // Closed without an answer to what it was sent: the target never took it.
            m_enRoute.clear();
            m_client->disconnectFromHost();
            finSiFermes();
        });
        connect(m_amont, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            // A target that cannot be reached: the tunnel is refused.
            if (m_mode == Mode::Tunnel && !m_tunnelOuvert) {
                m_client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
                m_client->disconnectFromHost();
            }
        });
    }

    bool amontPret() const
    {
        return m_amont && m_amont->state() == QAbstractSocket::ConnectedState
               && (m_mode == Mode::Clair || m_amont->isEncrypted());
    }

    void versAmont(const QByteArray &octets)
    {
        if (amontPret()) {
            m_amont->write(octets);
            ecrites();
        } else {
            m_enAttente += octets;
        }
    }

    void envoieEnAttente()
    {
        if (!m_enAttente.isEmpty() && amontPret()) {
            m_amont->write(std::exchange(m_enAttente, {}));
            ecrites();
        }
    }

    void ecrites() { m_enRoute += std::exchange(m_aPasser, {}); }

    // The target's answer, passed back: the requests sent to it were taken (one at a time on a
    // connection, the program never sends the next before it has the answer).
    void versClient()
    {
        if (m_amont->bytesAvailable() <= 0)
            return;
        prises();
        m_client->write(m_amont->readAll());
    }

    void prises()
    {
        for (const RequeteProxy &r : std::exchange(m_enRoute, {}))
            m_requete(r);
    }

    void finSiFermes()
    {
        if ((!m_client || m_client->state() == QAbstractSocket::UnconnectedState)
            && (!m_amont || m_amont->state() == QAbstractSocket::UnconnectedState))
            deleteLater();
    }

    std::function<void(const RequeteProxy &)> m_requete;
    std::function<void(const QByteArray &)> m_tunnel;
    QPointer<QSslSocket> m_client;
    QPointer<QSslSocket> m_amont;
    Mode m_mode = Mode::Entete;
    QByteArray m_tampon;      // what came from the program, not yet read as whole requests
    QByteArray m_enAttente;   // what waits for the connection to the target
    QList<RequeteProxy> m_aPasser; // the requests in it
    QList<RequeteProxy> m_enRoute; // those written to the target, not answered yet
    QByteArray m_hote;
    bool m_tunnelOuvert = false;
};

class ProxyEssai : public QTcpServer {
public:
    ProxyEssai() { listen(QHostAddress::LocalHost, 0); }

    ~ProxyEssai() override
    {
        close();
        for (const QPointer<PassageProxy> &p : std::as_const(m_passages))
            delete p.data();
    }

    bool pret() const { return isListening() && CertificatsEssai::get().ok; }
    quint16 port() const { return serverPort(); }

    // What went through it, in the order it came.
    const QList<RequeteProxy> &requetes() const { return m_requetes; }
    const QByteArrayList &tunnels() const { return m_tunnels; }
    // The connections the program opened to it.
    int connexions() const { return m_connexions; }

protected:
    void incomingConnection(qintptr descripteur) override
    {
        ++m_connexions;
        m_passages.removeAll(nullptr);
        m_passages.append(new PassageProxy(
            this, descripteur, [this](const RequeteProxy &r) { m_requetes.append(r); },
            [this](const QByteArray &t) { m_tunnels.append(t); }));
    }

private:
    QList<QPointer<PassageProxy>> m_passages;
    QList<RequeteProxy> m_requetes;
    QByteArrayList m_tunnels;
    int m_connexions = 0;
};
