#pragma once
// Another program at the other end of a loopback connection, played by the test with a raw
// socket: what the test writes to it and the lines it has read, cut as the table protocol cuts
// them. A test speaks the protocol through the project's own line builders.

#include "Attente.h"
#include "net/UreseauReception.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

class PairEssai {
public:
    PairEssai() = default;
    explicit PairEssai(QTcpSocket *s) { branche(s); }
    PairEssai(const PairEssai &) = delete;
    PairEssai &operator=(const PairEssai &) = delete;

    // A connection from a loopback address of the test's choosing (127.0.0.x are all this
    // machine's), so that several "computers" can reach the table. Null when it cannot connect.
    static std::unique_ptr<PairEssai> vers(quint16 port, const QHostAddress &depuis = QHostAddress::LocalHost)
    {
        auto s = std::make_unique<QTcpSocket>();
        if (depuis != QHostAddress(QHostAddress::LocalHost) && !s->bind(depuis))
            return nullptr;
        s->connectToHost(QHostAddress::LocalHost, port);
        if (!s->waitForConnected(AttenteMax))
            return nullptr;
        return std::make_unique<PairEssai>(s.release());
    }

    // Takes the socket (out of the server that accepted it) and what it read before.
    void branche(QTcpSocket *s)
    {
        s->setParent(nullptr);
        m_s.reset(s);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this] { m_lignes += m_d.ajoute(m_s->readAll()); });
        if (s->bytesAvailable() > 0)
            m_lignes += m_d.ajoute(s->readAll());
    }
    void ecrit(const QByteArray &ligne)
    {
        m_s->write(ligne);
        m_s->flush();
    }
    // The next line read of the type, taken out of those waiting.
    std::optional<QByteArray> recoit(std::uint8_t type, int ms = AttenteMax)
    {
        std::optional<QByteArray> r;
        attendQue([&] { return bool(r = prend(type)); }, ms);
        return r;
    }
    // Every line of the type read so far, taken out.
    QList<QByteArray> tous(std::uint8_t type)
    {
        QList<QByteArray> r;
        while (const auto l = prend(type))
            r << *l;
        return r;
    }
    int compte(std::uint8_t type) const
    {
        int n = 0;
        for (const QByteArray &l : m_lignes)
            n += estDe(l, type);
        return n;
    }
    // The connection was closed (by the program, or it was never made).
    bool ferme(int ms = AttenteMax)
    {
        return attendQue([this] { return m_s->state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    QList<QByteArray> &lignes() { return m_lignes; }
    QTcpSocket &socket() { return *m_s; }

private:
    static bool estDe(const QByteArray &l, std::uint8_t type) { return !l.isEmpty() && std::uint8_t(l[0]) == type; }
    std::optional<QByteArray> prend(std::uint8_t type)
    {
        for (qsizetype k = 0; k < m_lignes.size(); ++k)
            if (estDe(m_lignes[k], type))
                return m_lignes.takeAt(k);
        return std::nullopt;
    }
    std::unique_ptr<QTcpSocket> m_s;
    Ureseau::TDecoupeur m_d;
    QList<QByteArray> m_lignes;
};

// A server's end of the program's connection: it listens on a free loopback port and plays the
// program's one peer once it has accepted it.
class ServeurEssai : public PairEssai {
public:
    ServeurEssai() { EXPECT_TRUE(m_ecoute.listen(QHostAddress::LocalHost, 0)); }
    QString port() const { return QString::number(m_ecoute.serverPort()); }
    bool accepte()
    {
        if (!attendQue([this] { return m_ecoute.hasPendingConnections(); }))
            return false;
        branche(m_ecoute.nextPendingConnection());
        return true;
    }

private:
    QTcpServer m_ecoute;
};
