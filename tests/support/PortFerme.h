#pragma once
// A loopback port that refuses every connection for as long as the object lives. The socket is
// bound and never listens: a connection to it is refused, and no other program can listen on
// the port meanwhile (the bind is held without SO_REUSEADDR). A port found free and closed again
// is no such premise: any other program may take it in between.
//
// A program that is to listen takes port 0 and says which it got (`--heberge 0`, MonPort "0").

#include <QByteArray>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class PortFerme {
public:
    PortFerme()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~PortFerme()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PortFerme(const PortFerme &) = delete;
    PortFerme &operator=(const PortFerme &) = delete;

    // 0 when no port could be held.
    quint16 port() const { return m_port; }
    QByteArray texte() const { return QByteArray::number(m_port); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
