// Debian's IRC server (ngircd) for the lobby chat's tests: in the foreground, on a free loopback
// port, with its configuration written in a temporary folder; the lobby channel has its key.
#pragma once

#include "Attente.h"
#include "ProcessusEssai.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

inline QString binaireNgircd()
{
    const QString p = QStandardPaths::findExecutable(QStringLiteral("ngircd"),
                                                     {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    return p.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ngircd")) : p;
}

class ServeurIRCEssai {
public:
    static constexpr const char *Canal = "#Velmorin";
    static constexpr const char *Cle = "quilbraxen";

    // Starts the server on a free port. The port is chosen before the server binds it, so another
    // program may take it in between: the server then stops, and another port is tried. The
    // server is ready once it says it listens.
    bool demarre()
    {
        for (int essai = 0; essai < 10; ++essai) {
            if (lance())
                return true;
            p.kill();
            p.waitForFinished(AttenteMax);
        }
        return false;
    }
    QByteArray adresse() const { return "127.0.0.1:" + QByteArray::number(port); }
    ~ServeurIRCEssai()
    {
        p.kill();
        p.waitForFinished(AttenteMax);
    }
    QTemporaryDir dossier;
    QProcess p;
    quint16 port = 0;
    QByteArray sortie;   // what the server said

private:
    bool lance()
    {
        {
            QTcpServer s;
            if (!s.listen(QHostAddress::LocalHost, 0))
                return false;
            port = s.serverPort();
        }
        QFile f(dossier.filePath(QStringLiteral("ngircd.conf")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(QStringLiteral("[Global]\nName = irc.velmorin.test\nInfo = Essai\nAdminInfo1 = Essai\nAdminInfo2 = Essai\n"
                               "AdminEMail = essai@example.invalid\nListen = 127.0.0.1\nPorts = %1\nPidFile = %2\n"
                               "MotdPhrase = \"Essai\"\n[Limits]\nMaxNickLength = 30\nMaxConnectionsIP = 20\n"
                               "[Options]\nPAM = no\nIdent = no\nDNS = no\n"
                               "[Channel]\nName = %3\nTopic = Salon des essais\nModes = +tk %4\n")
                    .arg(port)
                    .arg(dossier.filePath(QStringLiteral("ngircd.pid")))
                    .arg(QLatin1String(Canal), QLatin1String(Cle))
                    .toUtf8());
        f.close();
        sortie.clear();
        p.setProcessChannelMode(QProcess::MergedChannels);
        MeurtAvecLeTest(p);
        p.start(binaireNgircd(), {QStringLiteral("-n"), QStringLiteral("-f"), f.fileName()});
        if (!p.waitForStarted(AttenteMax))
            return false;
        const QByteArray pret = "Now listening on [127.0.0.1]:" + QByteArray::number(port) + ' ';
        while (!sortie.contains(pret)) {
            if (!p.waitForReadyRead(AttenteMax))
                return false;   // stopped (the port was taken) or silent
            sortie += p.readAll();
        }
        return true;
    }
};
