// Storms of joins the host refuses, against the program itself hosting a table: sixty attackers in
// a thread of the test, two from each of thirty loopback addresses, send a whole join that is
// refused and connect again as soon as they are answered (or, refused, keep talking on their
// connection until the host closes it). Real programs join meanwhile, once each; the host's
// resident memory is read from the system. The attackers come back whatever the host is doing, as
// other machines do: attackers sharing the host's event loop could not. (The storms of other
// shapes, against a table hosted by the test's own process, are in the app's session tests.)

#include "InstanceEssai.h"

#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Ureseau;

namespace {

// The attackers, in a thread of their own on plain non-blocking sockets: `parAdresse` connections
// from each of `adresses` loopback addresses (127.0.0.2 on), each saying `dit` once connected and
// connecting again as soon as a line or the close comes back. With `puis`, an attacker says it
// right after `dit`, and once answered it stays and says it again every 10 ms, connecting
// again only when the host has closed the connection.
class Tempete {
public:
    Tempete(quint16 port, QByteArray dit, QByteArray puis, int adresses, int parAdresse)
        : m_port(port), m_dit(std::move(dit)), m_puis(std::move(puis)), m_parAdresse(parAdresse),
          m_pairs(std::size_t(adresses * parAdresse))
    {
        m_fil = std::thread([this] { souffle(); });
    }
    ~Tempete()
    {
        m_fin = true;
        m_fil.join();
    }
    std::atomic<int> connexions{0};
    std::atomic<int> reponses{0};     // lines read back: the refusals
    std::atomic<int> repondus{0};     // attackers answered once at least
    int nombre() const { return int(m_pairs.size()); }

private:
    struct Pair {
        int fd = -1;
        bool connecte = false;
        bool repondu = false;
        bool repondueIci = false;   // this connection was answered, and the attacker stays on it
    };
    void recommence(std::size_t k)
    {
        Pair &p = m_pairs[k];
        if (p.fd >= 0)
            ::close(p.fd);
        p.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        p.connecte = false;
        p.repondueIci = false;
        if (p.fd < 0)
            return;
        // The local port is chosen at the connect, for the whole address pair: thousands of
        // connections from one address leave no port shortage behind them.
        const int un = 1;
        ::setsockopt(p.fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &un, sizeof un);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + std::uint32_t(k) / std::uint32_t(m_parAdresse));
        ::bind(p.fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        a.sin_port = htons(m_port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ++connexions;
        if (::connect(p.fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
            ::close(p.fd);
            p.fd = -1;
        }
    }
    void souffle()
    {
        for (std::size_t k = 0; k < m_pairs.size(); ++k)
            recommence(k);
        std::vector<pollfd> p(m_pairs.size());
        auto relance = std::chrono::steady_clock::now();
        while (!m_fin) {
            // Answered, they keep talking while their connections stand, a round every 10 ms: a
            // flood of lines, not a thread spinning on a socket always writable.
            if (!m_puis.isEmpty() && std::chrono::steady_clock::now() - relance >= std::chrono::milliseconds(10)) {
                relance = std::chrono::steady_clock::now();
                for (std::size_t k = 0; k < m_pairs.size(); ++k)
                    if (m_pairs[k].repondueIci && !envoie(m_pairs[k].fd, m_puis))
                        recommence(k);
            }
            for (std::size_t k = 0; k < m_pairs.size(); ++k) {
                // A connection the system refused at once (the host's queue full) is made again.
                if (m_pairs[k].fd < 0)
                    recommence(k);
                const Pair &pair = m_pairs[k];
                p[k] = {pair.fd, short(pair.connecte ? POLLIN : POLLOUT), 0};
            }
            if (::poll(p.data(), p.size(), m_puis.isEmpty() ? 20 : 10) <= 0)
                continue;
            for (std::size_t k = 0; k < m_pairs.size(); ++k) {
                Pair &pair = m_pairs[k];
                if (p[k].fd < 0 || p[k].revents == 0)
                    continue;
                if (!pair.connecte) {
                    int erreur = 0;
                    socklen_t n = sizeof erreur;
                    ::getsockopt(pair.fd, SOL_SOCKET, SO_ERROR, &erreur, &n);
                    if (erreur != 0 || !envoie(pair.fd, m_dit + m_puis)) {
                        recommence(k);
                        continue;
                    }
                    pair.connecte = true;
                    continue;
                }
                char tampon[4096];
                const ssize_t n = ::recv(pair.fd, tampon, sizeof tampon, 0);
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (n <= 0) {
                    recommence(k);
                    continue;
                }
                // Its refusal, counted once per connection: what comes after it is not.
                if (pair.repondueIci || std::find(tampon, tampon + n, char(0xFE)) == tampon + n)
                    continue;
                ++reponses;
                if (!std::exchange(pair.repondu, true))
                    ++repondus;
                if (m_puis.isEmpty()) {
                    recommence(k);
                    continue;
                }
                pair.repondueIci = true;
                if (!envoie(pair.fd, m_puis))
                    recommence(k);
            }
        }
        for (Pair &pair : m_pairs)
            if (pair.fd >= 0)
                ::close(pair.fd);
    }

    // Whether the system took the bytes, all or part (the rest is dropped: the attacker only has
    // to keep talking); false once the connection is closed or reset.
    static bool envoie(int fd, const QByteArray &octets)
    {
        return ::send(fd, octets.constData(), std::size_t(octets.size()), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
    }

    quint16 m_port;
    QByteArray m_dit;
    QByteArray m_puis;
    int m_parAdresse;
    std::vector<Pair> m_pairs;
    std::atomic<bool> m_fin{false};
    std::thread m_fil;
};

// The resident memory of a process, in kB (0 once it has ended).
long memoireResidente(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

TDemandeEntree demande(std::uint8_t genre, const QString &nom, const QString &version = QStringLiteral("1.0.0.0"))
{
    TDemandeEntree d;
    d.genre = genre;
    d.pseudo = nom;
    d.id = QStringLiteral("ORAGE");
    d.version = version;
    d.ip = QStringLiteral("127.0.0.1");
    return d;
}

struct Orage {
    const char *nom;
    QByteArray dit;        // each attacker's join, refused
    bool enJeu = false;    // the table plays its deals all along, a guest seated
    QByteArray puis = {};  // what each attacker says after its join and keeps saying once refused
};
void PrintTo(const Orage &o, std::ostream *os) { *os << o.nom; }

class TempeteDeRefus : public ::testing::TestWithParam<Orage> {};

// The real programs that ask once each to watch, what the host may take over the storm (kB), the
// refused connections it answered meanwhile, and the deals a table in play must play through it.
// At 9 kB or more kept per refused connection the storm's answers alone would pass the bound; when
// the closed sockets piled up, about 20 kB were kept for each.
constexpr int Programmes = 6;
constexpr long CroissanceMax = 40 * 1024;
constexpr int RefusMin = 5000;
constexpr int DonnesMin = 2;

// The storm goes on until every program is in and the host has answered RefusMin attackers: the
// programs get in during the storm, the host keeps its memory, the table in play keeps playing,
// and the person at a program the host refuses (it ignores that name) is told why, once.
TEST_P(TempeteDeRefus, LesProgrammesEntrentEtLHoteGardeSaMemoire)
{
    const Orage &o = GetParam();
    QTemporaryDir racine;
    // The sanitizer keeps freed memory aside before reusing it (256 MB by default): that would hide
    // what the host keeps behind what it has freed.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":quarantine_size_mb=8");
    // It ignores the name "Ignore". Without a guest it waits for three; with one it plays on.
    InstanceEssai h(racine, QStringLiteral("Hote"),
                    {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QStringLiteral("4"),
                     QStringLiteral("--invites"), o.enJeu ? QStringLiteral("1") : QStringLiteral("3"),
                     QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("7")},
                    {{QStringLiteral("ASAN_OPTIONS"), asan}}, QByteArray("[OptionsInternet]\r\nMesIgnore=Ignore\r\n"));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    const QString adresse = QStringLiteral("127.0.0.1:%1").arg(port);
    std::unique_ptr<InstanceEssai> joueur;
    const auto donnes = [&h] { return int(h.lit("scores").count('\n')); };
    if (o.enJeu) {
        joueur = std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Joueur"),
            QStringList{QStringLiteral("--rejoint"), adresse, QStringLiteral("--auto"), QStringLiteral("--graine"),
                        QStringLiteral("11")});
        ASSERT_TRUE(attendQue([&] { return donnes() >= 1 || !h.enMarche(); })) << h.journal().right(3000).constData();
    }

    auto orage = std::make_unique<Tempete>(port, o.dit, o.puis, 30, 2);
    Tempete &tempete = *orage;
    ASSERT_TRUE(attendQue([&] { return tempete.reponses >= tempete.nombre(); })) << tempete.reponses << " refus";
    const long avant = memoireResidente(h.pid());
    const int refusAvant = tempete.reponses, donnesAvant = donnes();

    const auto entree = [](const InstanceEssai &v) { return v.journal().contains("VotreTable.show 2"); };
    // Ended, or gave its join up (cut twice).
    const auto dehors = [](const InstanceEssai &v) {
        return !v.enMarche() || v.journal().contains("Entree abandonnee");
    };
    // What the person at the refused program reads: the refusal, with the reason the host gave.
    const QByteArray refus = "boite Erreur table | L'entrée vous a été refusée !\n\rRaison donnée : Vous avez été "
                             "ajouté à la liste \"ignore\"\n";
    std::unique_ptr<InstanceEssai> ignore;
    const auto repondu = [&] { return ignore && ignore->lit("rapport").contains(refus); };
    // The memory once the host has answered RefusMin attackers: a pile-up per connection shows.
    long apres = 0;
    const auto memoire = [&] {
        if (apres == 0 && tempete.reponses - refusAvant >= RefusMin)
            apres = memoireResidente(h.pid());
    };
    // The storm goes at the machine's pace: a wait goes on while the host answers attackers, and
    // gives up once a whole bound passes without an answer, or after five.
    const auto pendantLOrage = [&](const std::function<bool()> &condition) {
        bool fini = false;
        for (int k = 0; k < 5 && !fini; ++k) {
            const int vus = tempete.reponses;
            fini = attendQue([&] {
                memoire();
                return condition() || !h.enMarche();
            });
            if (tempete.reponses == vus)
                break;
        }
        return fini && h.enMarche();
    };
    // The programs all come from 127.0.0.1, and the host lets only so many connections of one
    // address wait to join at once; the next is turned away, its program says so and tries once
    // more. (An honest join may so be cut under a storm, as by a slot going to a newcomer while it
    // has said nothing for long: what its person sees is the answer to the second try.) They come in
    // waves the host takes whole, the refused one in the last, so that none is turned away twice for
    // its neighbours.
    std::vector<std::unique_ptr<InstanceEssai>> vues;
    bool arrives = true;
    for (int k = 0; k <= Programmes;) {
        for (const int fin = std::min(Programmes + 1, k + MaxEnAttenteParAdresse); k < fin; ++k)
            if (k < Programmes)
                vues.push_back(std::make_unique<InstanceEssai>(
                    racine, QStringLiteral("Vue%1").arg(k),
                    QStringList{QStringLiteral("--rejoint"), adresse, QStringLiteral("--spectateur"),
                                QStringLiteral("--auto")}));
            else
                ignore = std::make_unique<InstanceEssai>(
                    racine, QStringLiteral("Ignore"), QStringList{QStringLiteral("--rejoint"), adresse, QStringLiteral("--auto")});
        arrives = arrives && pendantLOrage([&] {
            return std::all_of(vues.begin(), vues.end(), [&](const auto &v) { return entree(*v) || dehors(*v); })
                   && (!ignore || repondu() || dehors(*ignore));
        });
    }
    // The storm goes on until the host has answered RefusMin attackers, and the table in play has
    // played its deals through it.
    const bool fini = arrives && pendantLOrage([&] {
        return apres != 0 && (!o.enJeu || donnes() - donnesAvant >= DonnesMin);
    });
    const int refuses = tempete.reponses - refusAvant, jouees = donnes() - donnesAvant;

    std::string dits;
    for (int k = 0; k < Programmes; ++k)
        if (!entree(*vues[k]))
            dits += "\n--- Vue" + std::to_string(k) + " :\n" + vues[k]->journal().right(1500).toStdString();
    EXPECT_TRUE(dits.empty()) << "pas entres :" << dits;
    ASSERT_TRUE(h.tientEncore(0)) << h.termine(0).message();
    EXPECT_TRUE(fini) << tempete.connexions << " connexions, " << refuses << " refus, " << jouees
                      << " donnes jouees pendant l'orage";
    if (apres == 0)
        apres = memoireResidente(h.pid());
    EXPECT_LE(apres - avant, CroissanceMax) << avant << " kB -> " << apres << " kB pour " << std::min(refuses, RefusMin)
                                            << " refus";
    // Every attacker had its refusals all along, though their slots went at once.
    EXPECT_EQ(tempete.repondus, tempete.nombre());
    // The person at the refused program is told why, once, and of nothing else (a join cut twice
    // would have its own box).
    const QByteArray vu = ignore->lit("rapport");
    EXPECT_EQ(vu.count(refus), 1) << vu.constData() << ignore->journal().right(2000).constData();
    EXPECT_EQ(vu.count("boite "), 1) << vu.constData();
    if (o.enJeu) {
        EXPECT_GE(jouees, DonnesMin);
        EXPECT_TRUE(joueur->tientEncore(0));
    }

    // Once the storm is over the host is itself again (it used to go on burning a core, admitting
    // nobody): a program that asks then gets in.
    orage.reset();
    InstanceEssai tard(racine, QStringLiteral("Tard"),
                       {QStringLiteral("--rejoint"), adresse, QStringLiteral("--spectateur"), QStringLiteral("--auto")});
    EXPECT_TRUE(attendQue([&] { return entree(tard) || dehors(tard); }) && entree(tard))
        << tard.journal().right(1500).constData();
    ASSERT_TRUE(h.tientEncore(0)) << h.termine(0).message();
}

// A whole player's join from a version every table refuses.
QByteArray versionRefusee()
{
    return LigneDemandeEntree(demande(1, QStringLiteral("Refuse"), VersionsIncompatibles[1]));
}

// What a refused attacker goes on saying on its connection: a line no stranger may send, bytes of
// every value (lines of no kind, a zero byte), its refused join again, a spectator's join the table
// would take, and the start of another left unended. Were any of it read as the connection's, or as
// that of the newcomer given its slot, the newcomer would be closed or its join garbled, or the
// attackers would take the places the programs come for.
QByteArray insistance()
{
    QByteArray b = LignePing({0, 1});
    for (int k = 0; k < 256; ++k)
        b += char(k);
    b += Fin;
    const QByteArray spectateur = LigneDemandeEntree(demande(2, QStringLiteral("Orage")));
    return b + versionRefusee() + spectateur + spectateur.left(spectateur.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Refus, TempeteDeRefus,
    ::testing::Values(Orage{"JoueursDUneVersionRefusee", versionRefusee()},
                      // A spectator's join with no name.
                      Orage{"SpectateursSansNom", LigneDemandeEntree(demande(2, QString()))},
                      Orage{"ALaTableEnJeu", versionRefusee(), true},
                      // Refused, they keep talking on their connections until the host closes them.
                      Orage{"QuiInsistentApresLeRefus", versionRefusee(), true, insistance()}),
    [](const ::testing::TestParamInfo<Orage> &i) { return std::string(i.param.nom); });

} // namespace
