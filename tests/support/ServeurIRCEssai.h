// Debian's IRC server (ngircd) for the lobby chat's tests: in the foreground, on a free loopback
// port, with its configuration written in a temporary folder; the lobby channel has its key.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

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

    bool demarre()
    {
        {
            QTcpServer s;
            if (!s.listen(QHostAddress::LocalHost, 0))
                return false;
            port = s.serverPort();
        }
        QFile f(dossier.filePath(QStringLiteral("ngircd.conf")));
        if (!f.open(QIODevice::WriteOnly))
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
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(binaireNgircd(), {QStringLiteral("-n"), QStringLiteral("-f"), f.fileName()});
        if (!p.waitForStarted(5000))
            return false;
        for (int k = 0; k < 100; ++k) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(100)) {
                s.abort();
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }
    QByteArray adresse() const { return "127.0.0.1:" + QByteArray::number(port); }
    ~ServeurIRCEssai()
    {
        p.kill();
        p.waitForFinished(3000);
    }
    QTemporaryDir dossier;
    QProcess p;
    quint16 port = 0;
};
