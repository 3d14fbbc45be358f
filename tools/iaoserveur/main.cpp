// Stand-in online engine service for tests.
//   iaoserveur [--delai ms] library...
// Listens on a free loopback port, prints "PORT <n>" on its first line, and answers
//   GET /cgi-bin/tirntruc?commande=<ping|enchere|ecart|carte|poignee>&param=<shortened values>
// with the answer of the first library that exports the operation. --delai holds every answer
// back, to play a slow service.

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <array>
#include <cstdio>
#include <dlfcn.h>
#include <utility>
#include <vector>

namespace {

using Carte_t = int (*)(int, int, int, const int *, int, const int *, const int *, const int *, int, int, const int *,
                        int, int, int);
using Ecart_t = int (*)(const int *, const int *, int);
using Enchere_t = int (*)(const int *, int, int);

// Filled by main() before the server listens and only read afterwards. The handles are never
// closed, so the pointers symbole() returns stay valid while the program runs.
std::vector<void *> librairies;
int delai = 0;

void *symbole(const char *nom)
{
    // Command line order decides: when two libraries export the same name, the first one listed
    // wins. With no library at all, only "ping" can be answered.
    for (void *h : librairies)
        if (void *p = dlsym(h, nom))
            return p;
    return nullptr;
}

// The service's own copy of the shortening table, undone from the last row to the first.
QByteArray decode(QByteArray p)
{
    // Row order matters, because a row may be written with the letters of earlier rows: "g" stands
    // for "99fb", whose "f" is "eeeee", each "e" being "bbbb". Undone backwards, "g" becomes 99
    // followed by 21 times ",99", that is 22 values.
    static const std::array<std::pair<const char *, const char *>, 15> t = {{
        {",99", "b"}, {"bbbb", "e"}, {"eeeee", "f"}, {"99fb", "g"}, {",3", "a"}, {",5", "d"}, {",1", "i"},
        {"+0", "t"}, {"+1", "r"}, {",2", "o"}, {"+3", "c"}, {",7", "k"}, {"+4", "n"}, {",6", "y"},
        {"fffeeee+", "l"},
    }};
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        p.replace(it->second, it->first);
    // Done last, since undoing the rows brings in new "+" signs: "5c7" becomes "5+37", then the
    // two groups "5 37".
    return p.replace('+', ' ');
}

// The groups of a parameter: blanks between groups, commas (and "-" between handful rows) inside.
std::vector<std::vector<int>> groupes(const QByteArray &param)
{
    std::vector<std::vector<int>> r;
    for (const QByteArray &g : param.split(' ')) {
        std::vector<int> v;
        // A "-" is always a separator here, so groups can't carry negative numbers: "-1" would
        // read as 0 and 1.
        QByteArray plat = g;
        plat.replace('-', ',');
        // Splitting an empty group still gives one piece, and toInt() turns what isn't a number
        // into 0. No group is therefore empty, which lets repond() read g[i][0] after checking
        // only the number of groups.
        for (const QByteArray &n : plat.split(','))
            v.push_back(n.toInt());
        r.push_back(std::move(v));
    }
    return r;
}

// The answer body, or an empty one for a question that cannot be answered.
QByteArray repond(const QByteArray &commande, const QByteArray &param)
{
    if (commande == "ping")
        return "pong";
    const auto g = groupes(decode(param));
    if (commande == "enchere") {
        auto f = reinterpret_cast<Enchere_t>(symbole("enchere"));
        // The library receives bare pointers without lengths, so the array sizes are checked here,
        // before the call.
        if (!f || g.size() != 3 || g[0].size() != 18)
            return {};
        return QByteArray::number(f(g[0].data(), g[1][0], g[2][0]));
    }
    if (commande == "ecart") {
        auto f = reinterpret_cast<Ecart_t>(symbole("faire_ecart"));
        if (!f || g.size() != 3 || g[0].size() != 6 || g[1].size() != 24)
            return {};
        QByteArray r;
        for (int k = 1; k <= 6; ++k)
            r += QByteArray::number(f(g[0].data(), g[1].data(), k)) + ';';
        return r;
    }
    if (commande == "carte" || commande == "poignee") {
        auto f = reinterpret_cast<Carte_t>(symbole("Carte"));
        if (!f || g.size() != 14 || g[3].size() != 6 || g[5].size() != 18 || g[6].size() != 78 ||
            g[7].size() != 6 || g[10].size() != 88)
            return {};
        // The question is set by the caller, not taken from the parameter: g[12] must be present
        // but is never read.
        auto appel = [&](int question, int index) {
            return f(g[0][0], g[1][0], g[2][0], g[3].data(), g[4][0], g[5].data(), g[6].data(), g[7].data(), g[8][0],
                     g[9][0], g[10].data(), g[11][0], question, index);
        };
        if (commande == "carte")
            return QByteArray::number(appel(0, g[13][0]));
        // Index 0 is asked first; unless it gives 200, the body is a bare "100" with no ";".
        if (appel(1, 0) != 200)
            return "100";
        QByteArray r;
        for (int k = 1; k <= 19; ++k) {
            const int c = appel(1, k);
            // 99 ends the list early and is not sent.
            if (c == 99)
                break;
            r += QByteArray::number(c) + ';';
        }
        return r;
    }
    return {};
}

void sert(QTcpSocket *s)
{
    // Shared by both handlers below, since a request may arrive over several reads; freed on
    // disconnection.
    QByteArray *lu = new QByteArray;
    QObject::connect(s, &QTcpSocket::disconnected, s, [s, lu] {
        delete lu;
        s->deleteLater();
    });
    QObject::connect(s, &QTcpSocket::readyRead, s, [s, lu] {
        *lu += s->readAll();
        if (!lu->contains("\r\n\r\n"))
            return;
        // Only the request line is used, whatever its method; headers are ignored.
        const QList<QByteArray> ligne = lu->left(lu->indexOf("\r\n")).split(' ');
        lu->clear();
        QByteArray corps;
        if (ligne.size() >= 2) {
            const QByteArray chemin = ligne[1];
            const qsizetype q = chemin.indexOf('?');
            if (q >= 0 && chemin.left(q) == "/cgi-bin/tirntruc") {
                QByteArray commande, param;
                for (const QByteArray &paire : chemin.mid(q + 1).split('&')) {
                    if (paire.startsWith("commande="))
                        commande = paire.mid(9);
                    else if (paire.startsWith("param="))
                        param = paire.mid(6);
                }
                corps = repond(commande, param);
            }
        }
        const QByteArray reponse =
            (corps.isEmpty() ? QByteArray("HTTP/1.0 400 Bad Request\r\n") : QByteArray("HTTP/1.0 200 OK\r\n")) +
            "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(corps.size()) +
            "\r\nConnection: close\r\n\r\n" + corps;
        // The wait runs in the event loop, so other connections are still served. With the socket
        // as context, the answer is dropped if the socket is destroyed first.
        QTimer::singleShot(delai, s, [s, reponse] {
            s->write(reponse);
            s->disconnectFromHost();
        });
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Recognised only as the first argument; anywhere else it would be opened as a library.
    if (args.size() >= 2 && args[0] == QLatin1String("--delai")) {
        delai = args[1].toInt();
        args = args.mid(2);
    }
    for (const QString &a : args) {
        // RTLD_NOW makes an unresolved symbol fail at startup rather than during a request;
        // RTLD_LOCAL keeps same-named exports of several libraries apart.
        void *h = dlopen(a.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            std::fprintf(stderr, "iaoserveur: %s\n", dlerror());
            return 1;
        }
        librairies.push_back(h);
    }
    QTcpServer serveur;
    if (!serveur.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "iaoserveur: listen failed\n");
        return 1;
    }
    QObject::connect(&serveur, &QTcpServer::newConnection, &serveur, [&serveur] {
        // One signal may cover several waiting connections, hence the loop until null.
        while (QTcpSocket *s = serveur.nextPendingConnection())
            sert(s);
    });
    std::printf("PORT %d\n", int(serveur.serverPort()));
    // Stdout is buffered when it is a pipe: without the flush, a parent process would wait for the
    // port indefinitely.
    std::fflush(stdout);
    return app.exec();
}
