// Whole deals at a local-network table: program instances on loopback, each with its own data
// folder (and so its own installation id), the person's seat playing itself with zero pauses.
// Every program records each deal it saw played out; the host's, each guest's and a spectator's
// records of a deal are the same line, and the referee passes it. The same programs also face
// hostile peers played by the test.

#include "Arbitre.h"
#include "InstanceEssai.h"
#include "ProtocoleEssai.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Instance = InstanceEssai;

QStringList hote(int joueurs, int invites, int spectateurs, int donnes)
{
    return {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QString::number(joueurs),
            QStringLiteral("--invites"), QString::number(invites), QStringLiteral("--spectateurs"),
            QString::number(spectateurs), QStringLiteral("--donnes"), QString::number(donnes),
            QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("7")};
}

QStringList invite(quint16 port, int donnes, const QStringList &plus = {})
{
    return QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--donnes"),
                       QString::number(donnes), QStringLiteral("--auto"), QStringLiteral("--graine"),
                       QStringLiteral("11")}
           + plus;
}

int lignes(const QByteArray &b)
{
    return int(b.count('\n'));
}

// Where two records of the deals part: the first word that differs, deal by deal.
std::string difference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    std::string d;
    for (qsizetype k = 0; k < std::max(la.size(), lb.size()); ++k) {
        const QList<QByteArray> ma = k < la.size() ? la[k].split(' ') : QList<QByteArray>();
        const QList<QByteArray> mb = k < lb.size() ? lb[k].split(' ') : QList<QByteArray>();
        for (qsizetype i = 0; i < std::max(ma.size(), mb.size()); ++i) {
            const QByteArray x = i < ma.size() ? ma[i] : "(rien)", y = i < mb.size() ? mb[i] : "(rien)";
            if (x != y) {
                d += "donne " + std::to_string(k + 1) + " : " + x.toStdString() + " / " + y.toStdString() + "\n";
                break;
            }
        }
    }
    return d;
}

using Programmes = std::vector<std::pair<std::string, const Instance *>>;

// Each program's record of the deals, judged by the referee deal by deal, and the same lines on
// every program (the host first).
void verifieRecits(const Programmes &programmes, int donnes)
{
    ASSERT_FALSE(programmes.empty());
    const QByteArray recits = programmes.front().second->lit("recits");
    EXPECT_EQ(lignes(recits), donnes);
    for (const auto &[nom, p] : programmes) {
        const QByteArray siens = p->lit("recits");
        const QList<QByteArray> l = siens.trimmed().split('\n');
        for (qsizetype k = 0; k < l.size(); ++k) {
            const auto fautes = arbitre::Arbitre(arbitre::Lit(l[k].toStdString(), "n° " + std::to_string(k + 1) + " chez " + nom));
            EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        }
        EXPECT_TRUE(siens == recits) << nom << " :\n" << difference(recits, siens);
    }
}

// The windows a report names on its line "QUAND fenetres …"; none when there is no such line.
QList<QByteArray> fenetres(const QByteArray &rapport, const QByteArray &quand)
{
    for (const QByteArray &l : rapport.split('\n'))
        if (l.startsWith(quand + " fenetres"))
            return l.mid(quand.size() + 10).split(' ');
    return {};
}

TEST(Parties, QuatreJoueursDontUnInviteJouentTroisDonnesAuxMemesScores)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 0, 3));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance g(racine, QStringLiteral("Invite"), invite(port, 3));
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(h.termine());
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 3) << scores.constData();
    EXPECT_EQ(g.lit("scores"), scores);
    verifieRecits({{"l'hôte", &h}, {"l'invité", &g}}, 3);
    // The host sees every hand (its computers play them), the guest only its own; a deal passed
    // by every seat is dealt again, so there may be more deals than score lines.
    for (const auto &[rapport, attendue] : {std::pair{h.lit("rapport"), QByteArray("mains 4 place 1")},
                                             std::pair{g.lit("rapport"), QByteArray("mains 1 place 3")}}) {
        const QList<QByteArray> l = rapport.trimmed().split('\n');
        EXPECT_GE(l.size(), 3);
        for (const QByteArray &ligne : l)
            EXPECT_EQ(ligne, attendue);
    }
}

TEST(Parties, CinqJoueursAvecUnSpectateurQuiVoitToutesLesMains)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(5, 2, 1, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    std::unique_ptr<Instance> un, deux, vue;
    un = std::make_unique<Instance>(racine, QStringLiteral("Un"), invite(port, 1));
    // Seated first, whatever the machine's load.
    ASSERT_TRUE(un->assis());
    deux = std::make_unique<Instance>(racine, QStringLiteral("Deux"), invite(port, 1));
    vue = std::make_unique<Instance>(racine, QStringLiteral("Vue"), invite(port, 1, {QStringLiteral("--spectateur")}));
    ASSERT_TRUE(un->termine());
    ASSERT_TRUE(deux->termine());
    ASSERT_TRUE(vue->termine());
    ASSERT_TRUE(h.termine());
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 1) << scores.constData();
    EXPECT_EQ(un->lit("scores"), scores);
    EXPECT_EQ(deux->lit("scores"), scores);
    EXPECT_EQ(vue->lit("scores"), scores);
    verifieRecits({{"l'hôte", &h}, {"Un", un.get()}, {"Deux", deux.get()}, {"le spectateur", vue.get()}}, 1);
    EXPECT_EQ(h.lit("rapport"), "mains 5 place 1\n");
    // The first guest sits across from the host (seat 4 of five).
    EXPECT_EQ(un->lit("rapport"), "mains 1 place 4\n");
    EXPECT_EQ(deux->lit("rapport"), "mains 1 place 2\n");
    EXPECT_EQ(vue->lit("rapport"), "mains 5 place 1\n");
}

// A spectator watches a table of four: nobody clicks for it, and the table does not wait for it.
// It shows the dog and the handful of the first deal for a pause and goes on by itself, so that
// it ends that deal, as the players saw it, while the table plays the second. Whether it also
// ends the second before the table closes is the machine's pace: what it ended is the table's.
TEST(Parties, UnSpectateurSuitLaTableSansQuePersonneNeClique)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 0, 1, 2));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance vue(racine, QStringLiteral("Vue"), invite(port, 1, {QStringLiteral("--spectateur")}));
    ASSERT_TRUE(vue.termine()) << vue.journal().right(3000).constData();
    ASSERT_TRUE(h.termine()) << h.journal().right(2000).constData();
    const QList<QByteArray> siens = vue.lit("recits").trimmed().split('\n');
    const QList<QByteArray> recits = h.lit("recits").trimmed().split('\n');
    ASSERT_EQ(recits.size(), 2);
    ASSERT_GE(siens.size(), 1);
    ASSERT_LE(siens.size(), recits.size());
    for (qsizetype i = 0; i < siens.size(); ++i)
        EXPECT_EQ(siens[i], recits[i]) << "deal " << i + 1 << ": " << difference(recits[i], siens[i]);
    // The first deal's taker saw the dog (a petite or a garde), and a handful was shown.
    const arbitre::DonneJouee premiere = arbitre::Lit(recits[0].toStdString(), "première donne");
    EXPECT_TRUE(arbitre::Arbitre(premiere).empty());
    EXPECT_TRUE(premiere.contrat == 1 || premiere.contrat == 2) << premiere.contrat;
    EXPECT_FALSE(premiere.poignees.empty());
}

TEST(Parties, TroisJoueursDontDeuxInvitesJouentDeuxDonnesSelonLesRegles)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(3, 2, 0, 2));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance un(racine, QStringLiteral("Un"), invite(port, 2));
    Instance deux(racine, QStringLiteral("Deux"), invite(port, 2));
    ASSERT_TRUE(un.termine());
    ASSERT_TRUE(deux.termine());
    ASSERT_TRUE(h.termine());
    EXPECT_EQ(un.lit("scores"), h.lit("scores"));
    EXPECT_EQ(deux.lit("scores"), h.lit("scores"));
    verifieRecits({{"l'hôte", &h}, {"Un", &un}, {"Deux", &deux}}, 2);
}

TEST(Parties, UnInviteQuiSeDeconnecteEstRemplaceParLOrdinateur)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 0, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance g(racine, QStringLiteral("Invite"), invite(port, 1, {QStringLiteral("--quitte"), QStringLiteral("6")}));
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(h.termine());
    // The host played the deal to its end, the computer in the guest's seat.
    EXPECT_EQ(lignes(h.lit("scores")), 1);
    EXPECT_TRUE(g.lit("scores").isEmpty());
    verifieRecits({{"l'hôte", &h}}, 1);
    // The host saw the guest leave and handed its seat to the computer (a departure fed to itself).
    const QByteArray j = h.journal();
    EXPECT_TRUE(j.contains("Invite%20quitte%20la%20table"));
    EXPECT_TRUE(j.contains("Lance DataReseau, i=16 "));
}

// The host closes its main window in the middle of the first deal: it ends at once, its table
// chat window with it; the guest is told, goes back to its start menu with no window of the
// table left, and ends when its own window is closed.
TEST(Parties, LHoteQuiFermeSaFenetreEnPleineDonneSArreteEtLInviteRevientAuMenu)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 0, 0) << QStringLiteral("--ferme") << QStringLiteral("2"));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance g(racine, QStringLiteral("Invite"), invite(port, 0, {QStringLiteral("--ferme-au-menu")}));

    attendQue([&] { return h.lit("rapport").contains("ferme fenetres") || !h.enMarche(); });
    const QByteArray avant = h.lit("rapport");
    ASSERT_TRUE(avant.contains("ferme fenetres")) << avant.constData();
    EXPECT_TRUE(fenetres(avant, "ferme").contains("Chat")) << avant.constData();
    ASSERT_TRUE(h.termine(AttenteMax)) << "the host's process did not end\n" << h.journal().right(2000).constData();

    ASSERT_TRUE(g.termine(AttenteMax)) << g.lit("rapport").constData() << g.journal().right(2000).constData();
    const QByteArray r = g.lit("rapport");
    EXPECT_EQ(fenetres(r, "menu").join(' '), "Umain::Tmain") << r.constData();
    EXPECT_TRUE(r.contains("boite Erreur table | La connexion avec le serveur (Hote) a été coupée.\n")) << r.constData();
}

// A guest closes its main window in the middle of the deal: its program ends, and its leaving
// reaches the host, which hands the seat to the computer and plays the deal to its end.
TEST(Parties, LInviteQuiFermeSaFenetreEnPleineDonneQuitteLaTable)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 0, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance g(racine, QStringLiteral("Invite"), invite(port, 0, {QStringLiteral("--ferme"), QStringLiteral("3")}));
    ASSERT_TRUE(g.termine()) << g.journal().right(2000).constData();
    EXPECT_FALSE(fenetres(g.lit("rapport"), "ferme").isEmpty()) << g.lit("rapport").constData();
    ASSERT_TRUE(h.termine()) << h.journal().right(2000).constData();
    EXPECT_EQ(lignes(h.lit("scores")), 1);
    EXPECT_TRUE(h.journal().contains("Invite%20quitte%20la%20table"));
}

// ---- A computer seat announces a slam -----------------------------------------------------------

enum class Ordinateur { Classique, Signalisation, Moteur };

struct CasChelem {
    int joueurs;
    Ordinateur ordinateur;
    int place;    // the computer seat dealt the slam hand (not the host's, not the guest's)
};

void PrintTo(const CasChelem &c, std::ostream *os)
{
    static const char *const noms[] = {"classique", "signalisation", "moteur"};
    *os << c.joueurs << " joueurs, " << noms[int(c.ordinateur)] << ", place " << c.place;
}

// A saved deal, byte for byte as the program writes one: the seat dealt the Excuse and the
// highest trumps (and kings to fill a hand of three players) deals, so that the seat after it
// leads unless a slam is announced; the low trumps go together to one seat (no petit sec), the
// plain cards round the other seats and into the dog.
QByteArray donneDuChelem(int n, int place)
{
    const int main = n == 3 ? 24 : n == 4 ? 18 : 15;
    std::array<std::vector<int>, 6> jeux;
    jeux[std::size_t(place)].push_back(78);
    for (int t = 77; t >= 57 && int(jeux[std::size_t(place)].size()) < main; --t)
        jeux[std::size_t(place)].push_back(t);
    for (int s = 0; int(jeux[std::size_t(place)].size()) < main; ++s)
        jeux[std::size_t(place)].push_back(14 * s + 14);
    std::vector<int> reste;
    for (int c = 1; c <= 78; ++c)
        if (std::find(jeux[std::size_t(place)].begin(), jeux[std::size_t(place)].end(), c)
            == jeux[std::size_t(place)].end())
            reste.push_back(c);
    // The low trumps first, to the first other seat; then the plain cards one by one.
    std::sort(reste.begin(), reste.end(), [](int a, int b) { return (a >= 57) != (b >= 57) ? a >= 57 : a < b; });
    const int autre = place == 1 ? 2 : 1;
    std::size_t k = 0;
    while (k < reste.size() && reste[k] >= 57)
        jeux[std::size_t(autre)].push_back(reste[k++]);
    std::vector<int> chien(reste.begin() + std::ptrdiff_t(k), reste.begin() + std::ptrdiff_t(k) + (n == 5 ? 3 : 6));
    k += chien.size();
    while (k < reste.size())
        for (int s = 1; s <= n && k < reste.size(); ++s)
            if (s != place && int(jeux[std::size_t(s)].size()) < main)
                jeux[std::size_t(s)].push_back(reste[k++]);
    QByteArray o(194, '\0');
    auto pose = [&o](int debut, const std::vector<int> &cartes) {
        for (int c : cartes)
            o[debut + c / 8] = char(o[debut + c / 8] | (1 << (c % 8)));
    };
    // The first byte is the seat before the dealer.
    o[0] = char(place == 1 ? n : place - 1);
    o[1] = char(n);
    pose(2, chien);
    for (int s = 1; s <= n; ++s)
        pose(34 + 32 * (s - 1), jeux[std::size_t(s)]);
    return o;
}

class ChelemsReseau : public ::testing::TestWithParam<CasChelem> {};

// The host plays a saved deal whose slam hand is a computer seat's: whatever the computer
// players, every program leads trick 1 from the same seat and scores the same slam; the
// signalling player announces it, and the guest and the spectator take the announcement from
// the bid's line.
TEST_P(ChelemsReseau, LaDonneEstLaMemePartout)
{
    const CasChelem c = GetParam();
    QTemporaryDir racine;
    const QString fichier = racine.filePath(QStringLiteral("chelem.don"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(donneDuChelem(c.joueurs, c.place));
    }
    const QByteArray preferences = c.ordinateur == Ordinateur::Signalisation ? "[IA]\nFFT=true\nDll=false\n"
                                   : c.ordinateur == Ordinateur::Moteur      ? "[IA]\nFFT=false\nDll=true\n"
                                                                             : "[IA]\nFFT=false\nDll=false\n";
    // The table plays the deal twice: nobody waits for a spectator, which sees the first to its end
    // while the table plays the second.
    Instance h(racine, QStringLiteral("Hote"), hote(c.joueurs, 1, 1, 2) << QStringLiteral("--donne") << fichier, {},
               preferences);
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    Instance g(racine, QStringLiteral("Invite"), invite(port, 2));
    Instance vue(racine, QStringLiteral("Vue"), invite(port, 1, {QStringLiteral("--spectateur")}));
    ASSERT_TRUE(vue.termine()) << vue.journal().right(3000).constData();
    ASSERT_TRUE(g.termine()) << g.journal().right(3000).constData();
    ASSERT_TRUE(h.termine()) << h.journal().right(3000).constData();
    verifieRecits({{"l'hôte", &h}, {"l'invité", &g}}, 2);
    const QList<QByteArray> recits = h.lit("recits").trimmed().split('\n');
    EXPECT_EQ(vue.lit("recits").trimmed(), recits.front()) << difference(recits.front(), vue.lit("recits").trimmed());
    // The slam hand was a computer seat's, and only the signalling player announces with it.
    const arbitre::DonneJouee d = arbitre::Lit(recits.front().toStdString(), "hôte");
    EXPECT_EQ(d.chelems[std::size_t(c.place)], c.ordinateur == Ordinateur::Signalisation) << h.lit("recits").constData();
    ASSERT_FALSE(d.plis.empty());
    EXPECT_EQ(d.plis.front().entame, arbitre::PremierEntameur(d.nombre, d.donneur, d.chelems));
}

INSTANTIATE_TEST_SUITE_P(OrdinateursEtTables, ChelemsReseau,
                         ::testing::Values(CasChelem{3, Ordinateur::Classique, 3}, CasChelem{3, Ordinateur::Signalisation, 3},
                                           CasChelem{4, Ordinateur::Classique, 2}, CasChelem{4, Ordinateur::Signalisation, 2},
                                           CasChelem{4, Ordinateur::Moteur, 2}, CasChelem{5, Ordinateur::Classique, 3}));

// An automated host given a deal file the table refuses (a deal followed by other bytes) tells it
// once, in the local game's words, and stops there rather than ask again.
TEST(Parties, LHoteAutomatiqueDontLaDonneEstRefuseeLeDitUneFoisEtSArrete)
{
    QTemporaryDir racine;
    const QString fichier = racine.filePath(QStringLiteral("longue.don"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(donneDuChelem(4, 2) + QByteArray(775, '\x01'));
    }
    Instance h(racine, QStringLiteral("Hote"), hote(4, 0, 0, 1) << QStringLiteral("--donne") << fichier);
    ASSERT_TRUE(h.termine()) << h.journal().right(3000).constData();
    const QByteArray rapport = h.lit("rapport");
    EXPECT_EQ(rapport.count("boite Erreur fichier | Impossible de lire !"), 1) << rapport.constData();
    EXPECT_TRUE(rapport.contains("il fait 969 octets, une donne en fait 194 (199 avec des contrats impos"))
        << rapport.constData();
    EXPECT_TRUE(rapport.contains("donne refusee fenetres")) << rapport.constData();
}

// ---- Hostile peers -----------------------------------------------------------------------------

using namespace Ureseau;

// Where a line stands in the deals: its deal number then its step (a new deal is step 1); -1 when
// it is no game step.
int cleEtape(const QByteArray &l)
{
    if (l.size() < 3)
        return -1;
    const std::uint8_t type = std::uint8_t(l[0]);
    if (type == MsgNouvelleDonne)
        return std::uint8_t(l[2]) * 256 + 1;
    if (type == MsgContrat || type == MsgCarte || type == MsgChien || type == MsgAppel)
        return std::uint8_t(l[2]) * 256 + std::uint8_t(l[1]);
    return -1;
}

// A spectator that joins the table and, the whole time the table plays, forges game steps
// (the next ones, the one after, and the step numbered 1 of the deal under way) and floods the
// chat with long lines and bursts of short ones: a burst after each step of the host it sees, so
// the host's pace sets its own. It runs in a thread of its own, on a plain socket, while the test
// waits for the programs.
class SpectateurHostile {
public:
    explicit SpectateurHostile(quint16 port) : m_fil([this, port] { joue(port); }) {}
    ~SpectateurHostile()
    {
        m_fin = true;
        m_fil.join();
    }
    std::atomic<int> forges{0}, chats{0}, etapesVues{0};
    std::atomic<bool> admis{false};

    // Waits until a burst went out after the spectator saw the step `cle` (cleEtape) or a later
    // one; false when the spectator left first or `ms` went by.
    bool attendRafaleApres(int cle, int ms)
    {
        std::unique_lock<std::mutex> verrou(m_verrou);
        m_signal.wait_for(verrou, std::chrono::milliseconds(ms), [&] { return m_rafaleApres >= cle || m_parti; });
        return m_rafaleApres >= cle;
    }

private:
    void envoie(int fd, const QByteArray &l)
    {
        for (qsizetype fait = 0; fait < l.size() && !m_fin;) {
            const ssize_t n = ::send(fd, l.constData() + fait, std::size_t(l.size() - fait), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            fait += n;
        }
    }
    void joue(quint16 port)
    {
        suit(port);
        std::lock_guard<std::mutex> verrou(m_verrou);
        m_parti = true;
        m_signal.notify_all();
    }
    void suit(quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval t{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(fd);
            return;
        }
        TDemandeEntree d;
        d.genre = 2;
        d.pseudo = QStringLiteral("Vue");
        d.id = QStringLiteral("HOSTILE1");
        d.version = QStringLiteral("1.0.0.0");
        d.ip = QStringLiteral("127.0.0.1");
        d.authentifie = QStringLiteral("1");
        d.protocole = QStringLiteral("35");
        envoie(fd, LigneDemandeEntree(d));
        TDecoupeur lignes;
        std::uint8_t donne = 0, derniere = 0;
        int tour = 0, vue = -1, rafale = -1;
        while (!m_fin) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char tampon[65536];
                const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
                if (n <= 0)
                    break;
                for (const QByteArray &l : lignes.ajoute(QByteArray(tampon, int(n)))) {
                    const std::uint8_t type = std::uint8_t(l[0]);
                    if (type == MsgReponseEntree)
                        admis = true;
                    const int cle = cleEtape(l);
                    if (cle >= 0) {
                        donne = std::uint8_t(l[2]);
                        derniere = type == MsgNouvelleDonne ? 1 : std::max(derniere, std::uint8_t(l[1]));
                        vue = std::max(vue, cle);
                        ++etapesVues;
                    }
                }
            }
            if (!admis || vue <= rafale)
                continue;
            ++tour;
            for (const TEtape e : {TEtape{1, donne}, TEtape{std::uint8_t(derniere + 1), donne},
                                   TEtape{std::uint8_t(derniere + 2), donne}}) {
                envoie(fd, LigneContrat(TContrat{e, std::uint8_t(tour % 5), "1", {}}));
                envoie(fd, LigneCarte(TCarteMsg{e, std::uint8_t(1 + tour % 78), false, {}, {}, {}}));
                envoie(fd, LigneChien(TChien{e, o({1, 2, 3, 4, 5, 6}), "1"}));
                envoie(fd, LigneAppel(TAppel{e, std::uint8_t(tour % 4)}));
                forges += 4;
            }
            envoie(fd, LigneChat(TChat{9, 1, QStringLiteral("Hote"), QString(30000, QLatin1Char('x'))}));
            for (int k = 0; k < 5; ++k)
                envoie(fd, LigneChat(TChat{2, 0, QStringLiteral("Vue"), QStringLiteral("flot %1").arg(tour)}));
            chats += 6;
            rafale = vue;
            std::lock_guard<std::mutex> verrou(m_verrou);
            m_rafaleApres = rafale;
            m_signal.notify_all();
        }
        ::close(fd);
    }

    std::atomic<bool> m_fin{false};
    std::mutex m_verrou;
    std::condition_variable m_signal;
    int m_rafaleApres = -1;   // the step seen before the last burst
    bool m_parti = false;
    std::thread m_fil;
};

// A man in the middle between a program and its host, in a thread of its own: it listens on a
// free loopback port, takes the program's one connection and connects it on to the host. Every
// line goes through as it came; `falsifie` may put lines of its own before one of the program's
// (it sees the lines the program has received so far). It keeps what the program received, and
// hangs up on both sides, as the host leaving, once `coupe` says so of the lines relayed so far.
class Intermediaire {
public:
    using Falsifie = std::function<QList<QByteArray>(const QByteArray &ligne, const QList<QByteArray> &recues)>;
    using Coupe = std::function<bool(const QList<QByteArray> &recues)>;
    explicit Intermediaire(quint16 hote, Falsifie falsifie = {}, Coupe coupe = {})
        : m_hote(hote), m_falsifie(std::move(falsifie)), m_coupe(std::move(coupe))
    {
        m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = adresse(0);
        socklen_t n = sizeof a;
        if (::bind(m_ecoute, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_ecoute, 1) == 0
            && ::getsockname(m_ecoute, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            m_port = ntohs(a.sin_port);
        m_fil = std::thread([this] { relaie(); });
    }
    ~Intermediaire()
    {
        m_fin = true;
        m_fil.join();
        ::close(m_ecoute);
    }
    quint16 port() const { return m_port; }
    // The lines the program received from the host.
    QList<QByteArray> recues() const
    {
        std::lock_guard<std::mutex> verrou(m_verrou);
        return m_recues;
    }

private:
    static sockaddr_in adresse(quint16 port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static void envoie(int fd, const QByteArray &octets)
    {
        for (qsizetype fait = 0; fait < octets.size();) {
            const ssize_t n = ::send(fd, octets.constData() + fait, std::size_t(octets.size() - fait), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            fait += n;
        }
    }
    void relaie()
    {
        int programme = -1;
        while (!m_fin && programme < 0) {
            pollfd p{m_ecoute, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                programme = ::accept(m_ecoute, nullptr, nullptr);
        }
        if (programme < 0)
            return;
        const int hote = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = adresse(m_hote);
        if (::connect(hote, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0)
            m_fin = true;
        TDecoupeur venant;
        QByteArray partant;
        char tampon[65536];
        while (!m_fin) {
            pollfd p[2] = {{programme, POLLIN, 0}, {hote, POLLIN, 0}};
            if (::poll(p, 2, 20) <= 0)
                continue;
            if (p[1].revents) {
                const ssize_t n = ::recv(hote, tampon, sizeof tampon, 0);
                if (n <= 0)
                    break;
                const QByteArray octets(tampon, int(n));
                envoie(programme, octets);
                std::lock_guard<std::mutex> verrou(m_verrou);
                m_recues += venant.ajoute(octets);
                if (m_coupe && m_coupe(m_recues))
                    break;
            }
            if (p[0].revents) {
                const ssize_t n = ::recv(programme, tampon, sizeof tampon, 0);
                if (n <= 0)
                    break;
                partant += QByteArray(tampon, int(n));
                for (qsizetype fin; (fin = partant.indexOf(Fin)) >= 0;) {
                    const QByteArray ligne = partant.left(fin + 1);
                    partant.remove(0, fin + 1);
                    if (m_falsifie)
                        for (const QByteArray &l : m_falsifie(ligne, recues()))
                            envoie(hote, l);
                    envoie(hote, ligne);
                }
            }
        }
        ::close(hote);
        ::close(programme);
    }

    quint16 m_hote, m_port = 0;
    Falsifie m_falsifie;
    Coupe m_coupe;
    int m_ecoute = -1;
    mutable std::mutex m_verrou;
    QList<QByteArray> m_recues;
    std::atomic<bool> m_fin{false};
    std::thread m_fil;
};

// A host and a seated guest play a whole deal while a spectator forges steps and floods the
// chat from its first to its last card: the deal ends, with the same score sheet on both. The
// guest's moves reach the host through a middle man that lets each go once the spectator has
// seen the steps the guest saw and sent a burst after them: however the machine shares its
// time, the host cannot play the deal out before the spectator has forged through it.
TEST(Hostiles, UneDonneEntiereMalgreUnSpectateurHostile)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 1, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    SpectateurHostile vue(port);
    std::atomic<int> coups{0}, sansRafale{0};
    auto auPasDeLaVue = [&](const QByteArray &ligne, const QList<QByteArray> &recues) -> QList<QByteArray> {
        const int cle = cleEtape(ligne);
        if (cle < 0 || std::uint8_t(ligne[0]) == MsgNouvelleDonne)
            return {};
        int vues = -1;
        for (const QByteArray &l : recues)
            vues = std::max(vues, cleEtape(l));
        ++coups;
        if (!vue.attendRafaleApres(vues, AttenteMax))
            ++sansRafale;
        return {};
    };
    Intermediaire versInvite(port, auPasDeLaVue);
    ASSERT_NE(versInvite.port(), 0);
    Instance g(racine, QStringLiteral("Invite"), invite(versInvite.port(), 1));
    ASSERT_TRUE(h.termine()) << h.journal().right(3000).constData();
    ASSERT_TRUE(g.termine()) << g.lit("rapport").constData() << g.journal().right(3000).constData();
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 1) << scores.constData();
    EXPECT_EQ(g.lit("scores"), scores);
    // The guest bid and played its 18 cards, each after a burst of the spectator.
    EXPECT_GE(coups, 19);
    EXPECT_EQ(sansRafale, 0) << "moves of the guest let through with no burst after the steps before them";
    EXPECT_GT(vue.etapesVues, 20);
    EXPECT_GT(vue.forges, 100);
    EXPECT_GT(vue.chats, 100);
    EXPECT_TRUE(h.journal().contains("aucune place pour cette connexion"));
}

// Whether a card line's declarations are in the one form every reader counts alike, read as the
// field stands: none after the first trick; at the first trick none, or five "0"/"1" flags with one
// handful flag at most and the handful's cards, ascending, exactly when a handful is declared.
bool declarationsBienFormees(const QByteArray &d, int pli)
{
    if (d.isEmpty())
        return true;
    if (pli != 1 || d.size() < 5)
        return false;
    int poignees = 0;
    for (int k = 0; k < 5; ++k) {
        if (d[k] != '0' && d[k] != '1')
            return false;
        poignees += k >= 2 && d[k] == '1';
    }
    const QByteArray cartes = d.mid(5);
    if (poignees > 1 || (poignees == 1) == cartes.isEmpty())
        return false;
    for (qsizetype i = 0; i < cartes.size(); ++i)
        if (std::uint8_t(cartes[i]) < 1 || std::uint8_t(cartes[i]) > 78
            || (i > 0 && std::uint8_t(cartes[i]) <= std::uint8_t(cartes[i - 1])))
            return false;
    return true;
}

// A hostile guest's first card, sent just before the card its program played, with a handful the
// host must refuse (too few trumps for the count, trumps it does not hold, the Excuse shown while
// other trumps stay hidden) and with declarations that are not in the one form (a handful without
// cards, cards without a handful, a flag of no kind, flags cut short); then its second card with
// declarations, which only the first trick has. The host refuses each line whole and relays none
// of it: the spectator never receives one, and its record of the deal is the host's.
TEST(Hostiles, UneLigneRefuseeNEstJamaisRelayee)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 1, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    struct Falsification {
        const char *nom;
        TGenrePoignee genre;
        TEnsCartes poignee;
        bool valide = true;
    };
    std::vector<Falsification> falsifications;   // written by the guest's middle man, once
    std::atomic<int> malFormees{0};
    std::atomic<bool> faites{false}, faitesApres{false};
    auto falsifie = [&](const QByteArray &ligne, const QList<QByteArray> &recues) -> QList<QByteArray> {
        const auto c = std::uint8_t(ligne[0]) == MsgCarte ? LitCarte(ligne) : std::nullopt;
        if (!c)
            return {};
        // Card k of trick t is step t * 4 + k + 3.
        const int pli = (c->etape.sequence - 4) / 4;
        const auto avec = [&c](const QByteArray &declarations) {
            TCarteMsg m = *c;
            m.avecDeclarations = true;
            m.declarations = declarations;
            return LigneCarte(m);
        };
        if (pli >= 2 && faites && !faitesApres) {
            faitesApres = true;
            ++malFormees;
            return {avec("00000")};
        }
        if (faites)
            return {};
        // The guest's seat, and its hand in the deal under way.
        std::uint8_t place = 0;
        TEnsCartes main;
        for (const QByteArray &l : recues) {
            if (std::uint8_t(l[0]) == MsgReponseEntree)
                if (const auto r = LitReponseEntree(l); r && r->code == CodeEntree::Accepte)
                    place = r->place;
            if (std::uint8_t(l[0]) == MsgNouvelleDonne)
                if (const auto d = LitNouvelleDonne(l, 4); d && place >= 1 && place <= d->mains.size())
                    main = Uextensions::EnsembleDe(Uextensions::Decrypte(d->mains[place - 1]));
        }
        QList<Tcarte> tenus, autres;
        for (Tcarte t = Petit; t <= VingtEtUn; ++t)
            (main.has(t) ? tenus : autres) << t;
        // `n` trumps, those of `d` first, then of `e`.
        const auto atouts = [](int n, const QList<Tcarte> &d, const QList<Tcarte> &e) {
            TEnsCartes p;
            for (const Tcarte t : d + e)
                if (p.count() < n)
                    p.add(t);
            return p;
        };
        TEnsCartes excuse = atouts(9, tenus, autres);
        excuse.add(Excuse);
        falsifications = {{"neuf atouts pour une poignée de dix", TGenrePoignee::Simple, atouts(9, tenus, autres)},
                          {"des atouts que l'invité n'a pas", TGenrePoignee::Simple, atouts(10, autres, tenus)},
                          {"l'Excuse montrée sans droit", TGenrePoignee::Simple, excuse}};
        QList<QByteArray> lignes;
        for (Falsification &f : falsifications) {
            f.valide = Uia::PoigneeValide(main, f.poignee, TaillePoignee(f.genre, 4));
            lignes << avec(ChampDeclarations({false, false, f.genre, f.poignee}));
        }
        const QByteArray dix = ListeCartes(atouts(10, tenus, autres));
        for (const QByteArray &d : {QByteArray("00100"), "00000" + dix, "00200" + dix, QByteArray("001")})
            lignes << avec(d);
        malFormees += 4;
        faites = true;
        return lignes;
    };
    Intermediaire versInvite(port, falsifie), versVue(port);
    Instance g(racine, QStringLiteral("Invite"), invite(versInvite.port(), 1));
    Instance vue(racine, QStringLiteral("Vue"), invite(versVue.port(), 1, {QStringLiteral("--spectateur")}));
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(vue.termine());
    ASSERT_TRUE(h.termine());
    ASSERT_TRUE(faites) << "the guest played no card";
    ASSERT_TRUE(faitesApres) << "the guest played no second card";
    for (const Falsification &f : falsifications) {
        SCOPED_TRACE(f.nom);
        EXPECT_FALSE(f.valide) << "the forged handful is one the rule allows";
    }
    EXPECT_EQ(h.journal().count("Coup refuse : poignee"), qsizetype(falsifications.size()));
    EXPECT_EQ(h.journal().count("declarations mal formees"), malFormees.load());
    // The spectator received none of the refused lines.
    int refuseesRecues = 0;
    for (const QByteArray &l : versVue.recues()) {
        const auto c = std::uint8_t(l[0]) == MsgCarte ? LitCarte(l) : std::nullopt;
        if (!c)
            continue;
        EXPECT_TRUE(declarationsBienFormees(c->declarations, (c->etape.sequence - 4) / 4));
        if (const auto d = LitDeclarations(c->declarations); d && d->genrePoignee != TGenrePoignee::Aucune)
            refuseesRecues += std::any_of(falsifications.begin(), falsifications.end(),
                                          [&](const Falsification &f) { return f.poignee == d->poignee; });
    }
    EXPECT_EQ(refuseesRecues, 0) << "refused handfuls reached the spectator";
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 1) << scores.constData();
    EXPECT_EQ(vue.lit("scores"), scores);
    verifieRecits({{"l'hôte", &h}, {"l'invité", &g}, {"le spectateur", &vue}}, 1);
}

// The host leaves once the last card of the deal is down, while the spectator pauses over the last
// trick: the spectator holds the whole deal, so it scores it and shows its end-of-deal window all
// the same, and its scores are the host's.
TEST(Hostiles, UnSpectateurCompteLaDonneQuandLHotePartApresLaDerniereCarte)
{
    QTemporaryDir racine;
    Instance h(racine, QStringLiteral("Hote"), hote(4, 1, 1, 1));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    // 72 cards in a deal of four, each relayed once.
    const auto derniereCarte = [](const QList<QByteArray> &recues) {
        return std::count_if(recues.begin(), recues.end(), [](const QByteArray &l) {
                   return std::uint8_t(l[0]) == MsgCarte && LitCarte(l);
               }) >= 72;
    };
    Intermediaire versVue(port, {}, derniereCarte);
    Instance g(racine, QStringLiteral("Invite"), invite(port, 1));
    // A pause over each trick long enough for the hang-up to come within it, and a program that
    // ends once back at the start menu instead of waiting for a deal that never comes.
    Instance vue(racine, QStringLiteral("Vue"),
                 invite(versVue.port(), 1,
                        {QStringLiteral("--spectateur"), QStringLiteral("--pause-pli"), QStringLiteral("5"),
                         QStringLiteral("--ferme-au-menu")}));
    ASSERT_TRUE(vue.termine()) << vue.journal().right(3000).constData();
    ASSERT_TRUE(g.termine());
    ASSERT_TRUE(h.termine());
    EXPECT_TRUE(derniereCarte(versVue.recues())) << "the host left before the last card";
    const QByteArray scores = h.lit("scores");
    EXPECT_EQ(lignes(scores), 1) << scores.constData();
    EXPECT_EQ(vue.lit("scores"), scores) << vue.journal().right(3000).constData();
}

// A guest's host sends the line that used to crash the guest: bids, a card, a discard and a call
// numbered 1 in the deal under way. The guest ignores them and plays the deal on: its own bid
// comes, numbered as the next step, when its turn does.
TEST(Hostiles, UnInviteReelIgnoreLesPasNumeroUn)
{
    QTemporaryDir racine;
    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
    Instance g(racine, QStringLiteral("Invite"), invite(serveur.serverPort(), 1));
    ASSERT_TRUE(serveur.waitForNewConnection(AttenteMax));
    std::unique_ptr<QTcpSocket> s(serveur.nextPendingConnection());
    s->setParent(nullptr);
    TDecoupeur decoupeur;
    QList<QByteArray> recues;
    auto attendLigne = [&](std::uint8_t type) -> std::optional<QByteArray> {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < AttenteMax) {
            for (int i = 0; i < recues.size(); ++i)
                if (std::uint8_t(recues[i][0]) == type)
                    return recues.takeAt(i);
            if (s->waitForReadyRead(100))
                recues += decoupeur.ajoute(s->readAll());
            if (s->state() != QAbstractSocket::ConnectedState && !s->bytesAvailable())
                return std::nullopt;
        }
        return std::nullopt;
    };
    auto ecrit = [&](const QByteArray &l) {
        s->write(l);
        s->flush();
    };
    ASSERT_TRUE(attendLigne(MsgDemandeEntree));
    table t;
    t.nombre = 4;
    t.NomServ = QStringLiteral("Hote");
    t.connected[2] = true;
    t.NomJou[2] = QStringLiteral("Invite");
    t.SpectAuto = true;
    t.ModeEntree = 1;
    ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(t), {}, {}}));
    // A deal dealt by seat 3: seat 4 bids first, then 1, 2 and the guest.
    constexpr std::uint8_t N = 17;
    TNouvelleDonne d;
    d.etape = {1, N};
    d.donneur = 3;
    for (int i = 1; i <= 4; ++i) {
        TEnsCartes m;
        for (int c = (i - 1) * 18 + 1; c <= i * 18; ++c)
            m.add(c);
        d.mains << Uextensions::Encrypte(ListeCartes(m));
    }
    TEnsCartes chien;
    for (int c = 73; c <= 78; ++c)
        chien.add(c);
    d.chien = Uextensions::Encrypte(ListeCartes(chien));
    ecrit(LigneNouvelleDonne(d));
    const TEtape un{1, N};
    ecrit(LigneContrat(TContrat{un, Passe, "1", {}}));
    ecrit(LigneCarte(TCarteMsg{un, 22, false, {}, {}, {}}));
    ecrit(LigneChien(TChien{un, o({1, 2, 3, 4, 5, 6}), "1"}));
    ecrit(LigneAppel(TAppel{un, 1}));
    // Seat 4 takes a garde, seats 1 and 2 pass: the guest's bid is next.
    for (std::uint8_t etape = 2; etape <= 4; ++etape)
        ecrit(LigneContrat(TContrat{TEtape{etape, N}, etape == 2 ? Garde : Passe, "1", {}}));
    const auto enchere = attendLigne(MsgContrat);
    ASSERT_TRUE(enchere) << "the guest stopped: " << g.journal().right(2000).constData();
    const auto c = LitContrat(*enchere);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->etape, (TEtape{5, N}));
    EXPECT_TRUE(g.tientEncore(500)) << g.lit("sortie").right(3000).constData();
}

} // namespace
