#pragma once
// The stand-in game web server (tools/webserveur) as the tests use it: a throw-away certificate
// authority made once per test program with the openssl command, the server started on a free
// loopback port, its reply rules given on its stdin and the requests it recorded read back.
//
//   ServeurWebEssai s;                 // started, trusted, every request of the program sent to it
//   s.repond("GET /scores.php 200 corps=OK");
//   ... the program sends ...
//   ASSERT_TRUE(s.attend(1));
//   EXPECT_EQ(s.requetes()[0].cible, "/scores.php?combien=4&&...");

#include "Attente.h"
#include "ProcessusEssai.h"

#include "base/UwebClient.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#ifndef WEBSERVEUR
#error "WEBSERVEUR names the stand-in server's program"
#endif

struct RequeteRecue {
    QByteArray schema;   // https or http
    QByteArray methode;
    QByteArray cible;    // path and query, as sent
    QByteArray corps;
    QByteArray entetes;  // "Name: value\n" each, as sent
    qint64 ms = -1;      // when it came, by the server's steady clock
    // A header's value, empty when the request had none (names in any case).
    QByteArray entete(const QByteArray &nom) const
    {
        for (const QByteArray &l : entetes.split('\n'))
            if (l.size() > nom.size() && l.at(nom.size()) == ':' && l.left(nom.size()).compare(nom, Qt::CaseInsensitive) == 0)
                return l.mid(nom.size() + 1).trimmed();
        return {};
    }
    QByteArray chemin() const { return cible.left(cible.indexOf('?') < 0 ? cible.size() : cible.indexOf('?')); }
    QByteArray requete() const { return cible.indexOf('?') < 0 ? QByteArray() : cible.mid(cible.indexOf('?') + 1); }
};

// A test authority and a server certificate it signed for localhost and 127.0.0.1.
struct CertificatsEssai {
    QTemporaryDir dossier;
    QString ca, certificat, cle;
    bool ok = false;

    static const CertificatsEssai &get()
    {
        static const std::unique_ptr<CertificatsEssai> c = [] {
            auto c = std::make_unique<CertificatsEssai>();
            c->fabrique();
            return c;
        }();
        return *c;
    }

private:
    bool openssl(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(dossier.path());
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    void fabrique()
    {
        const QString d = dossier.path() + u'/';
        ca = d + "ca.pem";
        certificat = d + "serveur.pem";
        cle = d + "serveur.key";
        QFile ext(d + "ext.cnf");
        if (!ext.open(QIODevice::WriteOnly))
            return;
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        ext.close();
        const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
        ok = openssl(QStringList{"req", "-x509"} + ec + QStringList{"-keyout", d + "ca.key", "-out", ca, "-days", "2",
                                                                  "-subj", "/CN=Velmorin essai"})
             && openssl(QStringList{"req"} + ec + QStringList{"-keyout", cle, "-out", d + "serveur.csr", "-subj",
                                                              "/CN=localhost"})
             && openssl({"x509", "-req", "-in", d + "serveur.csr", "-CA", ca, "-CAkey", d + "ca.key",
                         "-CAcreateserial", "-out", certificat, "-days", "2", "-extfile", d + "ext.cnf"});
    }
};

class ServeurWebEssai {
public:
    // Starts the server; unless told otherwise, the program trusts the test authority only and
    // sends every request to this server.
    explicit ServeurWebEssai(bool detourne = true, bool clair = false)
    {
        const CertificatsEssai &c = CertificatsEssai::get();
        if (!c.ok)
            return;
        QStringList args{"--certificat", c.certificat, "--cle", c.cle};
        if (clair)
            args << "--clair";
        m_p.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_p, &QProcess::readyReadStandardOutput, &m_p, [this] { lit(); });
        MeurtAvecLeTest(m_p);
        m_p.start(QStringLiteral(WEBSERVEUR), args);
        if (!m_p.waitForStarted(AttenteMax))
            return;
        if (!attendQue([&] { return m_port > 0 && (!clair || m_portClair > 0); }))
            return;
        if (detourne) {
            Uweb::setAutorites(QSslCertificate::fromPath(c.ca));
            Uweb::setDetournement(base());
        }
    }

    ~ServeurWebEssai()
    {
        // Nothing more is read into the members about to go.
        QObject::disconnect(&m_p, nullptr, nullptr, nullptr);
        Uweb::setAutorites({});
        Uweb::setDetournement(qgetenv("VELMORIN_WEB"));
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }

    bool pret() const { return m_port > 0; }
    int port() const { return m_port; }
    QByteArray base() const { return "https://127.0.0.1:" + QByteArray::number(m_port) + '/'; }
    QByteArray baseClaire() const { return "http://127.0.0.1:" + QByteArray::number(m_portClair) + '/'; }

    // Adds a reply rule (see tools/webserveur/README.md); true once the server took it.
    bool repond(const QByteArray &regle)
    {
        const int avant = m_accuses;
        m_p.write(regle + '\n');
        return attendQue([&] { return m_accuses > avant; }) && m_refus.isEmpty();
    }

    // The requests recorded so far. The server records a request before it answers, so a request
    // whose answer the program has is here, whether or not its line was read in the event loop.
    const QList<RequeteRecue> &requetes() const
    {
        auto *moi = const_cast<ServeurWebEssai *>(this);
        while (moi->m_p.waitForReadyRead(0))
            ;
        moi->lit();
        return m_requetes;
    }
    // The requests and the answers in the order the server saw them: "REQUETE <target>" when a
    // request came, "REPONSE <target>" when its answer was ready to leave.
    const QByteArrayList &deroulement() const
    {
        requetes();
        return m_deroulement;
    }
    // Waits until the server has recorded n requests in all.
    bool attend(qsizetype n, int ms = AttenteMax) { return attendQue([&] { return requetes().size() >= n; }, ms); }
    const QByteArray &refus() const { return m_refus; }

private:
    void lit()
    {
        m_tampon += m_p.readAllStandardOutput();
        qsizetype fin;
        while ((fin = m_tampon.indexOf('\n')) >= 0) {
            const QByteArray ligne = m_tampon.left(fin);
            m_tampon.remove(0, fin + 1);
            const QList<QByteArray> champs = ligne.split(' ');
            if (ligne.startsWith("REQUETE ") && champs.size() >= 4) {
                m_requetes.append({champs[1], champs[2], champs[3],
                                   QByteArray::fromHex(champs.size() > 4 ? champs[4] : QByteArray()),
                                   QByteArray::fromHex(champs.size() > 5 ? champs[5] : QByteArray()),
                                   champs.size() > 6 ? champs[6].toLongLong() : -1});
                m_deroulement << "REQUETE " + champs[3];
            } else if (ligne.startsWith("REPONSE "))
                m_deroulement << ligne;
            else if (ligne.startsWith("PORT "))
                m_port = ligne.mid(5).toInt();
            else if (ligne.startsWith("CLAIR "))
                m_portClair = ligne.mid(6).toInt();
            else if (ligne == "OK")
                ++m_accuses;
            else if (ligne.startsWith("ERREUR")) {
                m_refus = ligne;
                ++m_accuses;
            }
        }
    }

    QProcess m_p;
    QByteArray m_tampon;
    QList<RequeteRecue> m_requetes;
    QByteArrayList m_deroulement;
    QByteArray m_refus;
    int m_port = 0;
    int m_portClair = 0;
    int m_accuses = 0;
};
