// A spectator that falls behind the table it watches: this program joins, as a person does
// through the local-network window, a table that another program hosts and plays by itself, and
// lags as a person's program does, behind a box left open or while it cannot run. Nobody waits
// for a spectator; whatever its pace, its score sheet holds the host's rows.

#include "InstanceEssai.h"
#include "ProgrammeEssai.h"

#include "app/Umain.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uscores.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsRecit.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "base/Ujournal.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSockets.h"
#include "players/UiaDispatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace Ureseau;

namespace {

// Notes that the "Votre table" window was shown, however briefly.
class VotreTableMontree : public QObject {
public:
    bool vue = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()
            && static_cast<QWidget *>(o)->windowTitle() == QStringLiteral("Votre table"))
            vue = true;
        return false;
    }
};

// ---- A table played again to a spectator ---------------------------------------------------------

sockaddr_in boucleLocale(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Sends all of `octets`, however long the peer takes to read them, unless `fin` is set first (the
// socket's sends give up after a while, to look at it).
bool envoieTout(int fd, const QByteArray &octets, const std::atomic<bool> &fin)
{
    for (qsizetype fait = 0; fait < octets.size();) {
        if (fin)
            return false;
        const ssize_t n = ::send(fd, octets.constData() + fait, std::size_t(octets.size() - fait), MSG_NOSIGNAL);
        if (n > 0)
            fait += n;
        else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
    }
    return true;
}

bool estEtape(const QByteArray &l)
{
    if (l.size() < 3)
        return false;
    switch (std::uint8_t(l[0])) {
    case Ureseau::MsgNouvelleDonne:
    case Ureseau::MsgContrat:
    case Ureseau::MsgAppel:
    case Ureseau::MsgChien:
    case Ureseau::MsgCarte:
    case Ureseau::MsgReprisePartie: return true;
    default: return false;
    }
}

// A table of four that another program hosted and played, as its one spectator received it: the
// lines before its first deal, then each deal's lines, from its first step to the next deal's,
// with the host's record of the deal when it scored it (a row of its sheet; none for a deal
// passed).
struct TableEnregistree {
    struct Donne {
        QList<QByteArray> lignes;
        QByteArray recit;
    };
    QList<QByteArray> debut;
    QList<Donne> donnes;
    QString erreur;
};

// A host that plays a recorded table again to the one program that joins it: the lines before its
// first deal and its first deal up to the first trick; once let go, the rest of `donnes` deals at
// once (the recorded deals in turn, numbered on as a table numbers its deals, 1 to 250 and 1
// again), as a spectator receives them that could not run meanwhile. It then leaves the table,
// or stays without dealing again (after a deal it scored, a few more deals if need be) until it
// is told to leave (`part`). It starts from the first deal the table scored, or from the table's
// very first deal (`passee`: nobody took it), which it sends whole with the next one.
class TableRejouee {
public:
    TableRejouee(const TableEnregistree &t, int donnes, bool reste, bool passee = false) : m_reste(reste)
    {
        int premiere = 0;
        while (!passee && premiere < t.donnes.size() && t.donnes[premiere].recit.isEmpty())
            ++premiere;
        QByteArray *vers = &m_avant;
        for (const QByteArray &l : t.debut)
            *vers += l + Ureseau::Fin;
        // A table that stays ends on a deal it scored: its end-of-deal window is the spectator's last.
        const auto marquee = [&](int k) { return !t.donnes[(premiere + k) % t.donnes.size()].recit.isEmpty(); };
        while (reste && premiere < t.donnes.size() && !marquee(donnes - 1))
            ++donnes;
        int cartes = 0;
        for (int k = 0; k < donnes && premiere < t.donnes.size(); ++k) {
            const TableEnregistree::Donne &d = t.donnes[(premiere + k) % t.donnes.size()];
            derniere = std::uint8_t(1 + k % 250);
            if (!d.recit.isEmpty())
                feuille << d.recit;
            for (QByteArray l : d.lignes) {
                if (estEtape(l))
                    l[2] = char(derniere);
                *vers += l + Ureseau::Fin;
                if (k == 0 && std::uint8_t(l[0]) == Ureseau::MsgCarte && ++cartes == 4)
                    vers = &m_apres;
            }
        }
        m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = boucleLocale(0);
        socklen_t n = sizeof a;
        if (::bind(m_ecoute, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_ecoute, 1) == 0
            && ::getsockname(m_ecoute, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            m_port = ntohs(a.sin_port);
        m_fil = std::thread([this] { joue(); });
    }
    ~TableRejouee()
    {
        m_fin = true;
        m_fil.join();
        ::close(m_ecoute);
    }
    quint16 port() const { return m_port; }
    void lache() { m_lache = true; }
    void part() { m_part = true; }
    // The host's record of each deal it scored (a row of its sheet), and the number of its last deal.
    QList<QByteArray> feuille;
    std::uint8_t derniere = 0;
    std::atomic<bool> envoye{false};

private:
    // Reads what the program sent; false once it has closed.
    static bool lit(int fd, int ms, QByteArray *recu = nullptr)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return true;
        char tampon[4096];
        const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
        if (n > 0 && recu)
            *recu += QByteArray(tampon, int(n));
        return n > 0;
    }
    void joue()
    {
        int fd = -1;
        while (!m_fin && fd < 0) {
            pollfd p{m_ecoute, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                fd = ::accept(m_ecoute, nullptr, nullptr);
        }
        if (fd < 0)
            return;
        timeval t{0, 200000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
        QByteArray demande;
        while (!m_fin && !demande.contains(char(Ureseau::Fin)) && lit(fd, 20, &demande)) {
        }
        bool ok = envoieTout(fd, m_avant, m_fin);
        while (ok && !m_fin && !m_lache)
            ok = lit(fd, 20);
        if (ok && envoieTout(fd, m_apres, m_fin))
            envoye = true;
        // Leaving, the host closes its side once all is sent, and reads on until the program
        // closes (a close with unread bytes would cut what it still has to read).
        if (!m_reste)
            ::shutdown(fd, SHUT_WR);
        while (!m_fin && lit(fd, 20)) {
            if (m_part.exchange(false))
                ::shutdown(fd, SHUT_WR);
        }
        ::close(fd);
    }

    bool m_reste;
    QByteArray m_avant, m_apres;
    int m_ecoute = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_lache{false}, m_fin{false}, m_part{false};
    std::thread m_fil;
};

// A spectator's score sheet against the table's, by the records of the deals (the two programs'
// records of a deal are the same line): each of its rows is one of the table's, in the table's
// order, and what it was told it could not show (`dites`) is what it lacks of the table's rows
// (all of them, or those up to its own last one: `jusquALaSienne`).
::testing::AssertionResult feuilleConforme(const QList<QByteArray> &siennes, const QList<QByteArray> &table, int dites,
                                            bool jusquALaSienne)
{
    qsizetype k = 0;
    for (qsizetype r = 0; r < siennes.size(); ++r) {
        while (k < table.size() && table[k] != siennes[r])
            ++k;
        if (k++ == table.size())
            return ::testing::AssertionFailure() << "row " << r + 1 << " of the spectator's sheet is none of the "
                                                    "table's";
    }
    const qsizetype lignes = jusquALaSienne ? k : table.size();
    if (dites != lignes - siennes.size())
        return ::testing::AssertionFailure() << "the spectator was told of " << dites << " rows lacking; the table's "
                                             << "sheet has " << lignes << " rows, the spectator's " << siennes.size();
    return ::testing::AssertionSuccess();
}

class SpectateurEnRetard : public ProgrammeEssai {
protected:
    QTemporaryDir racine;
    Umain::Tmain *m = nullptr;
    QStringList boites;
    // Runs while a box is open, as long as the person leaves it open; the program's events run.
    std::function<void(const Uboites::Boite &)> laisseOuverte;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Infos]\r\nPseudo=Vue\r\n");
        ini.close();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.texte;
            if (laisseOuverte)
                laisseOuverte(b);
            return b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        Umain::CreeFenetresDemarrage();
        m->show();
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        ASSERT_TRUE(Uoptions::AffPersonne);
        // The record of each deal this program scores, as the host's --recits writes its own.
        recit = std::make_unique<Uextensions::TRecitDonne>();
        Uextensions::Temoin = [this, note = Uextensions::Temoin](const Uextensions::TEvenement &e) {
            note(e);
            if (e.genre == Uextensions::TGenreEvenement::Donne)
                ++commencees;
            if (e.genre == Uextensions::TGenreEvenement::Fin && Uextensions::CompteLaPartie) {
                recitsVus << recit->Texte();
                derniereMarquee = commencees;
            }
        };
        // What it says in its log is read whole.
        Uextensions::LimiteDebug(std::int64_t(1) << 32);
    }

    void TearDown() override
    {
        if (HasFailure())
            gardeLeJournal();
        Uextensions::LimiteDebug(0);
        Uextensions::Temoin = nullptr;
        recit.reset();
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    // A failed test keeps this program's log under the system's temporary folder, as the
    // programs it started keep theirs.
    static void gardeLeJournal()
    {
        const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString nom = QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(t->name());
        nom.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString garde = QDir::temp().filePath(
            QStringLiteral("velmorin-echecs/%1-%2/Spectateur").arg(nom).arg(QCoreApplication::applicationPid()));
        QDir().mkpath(garde);
        QFile::copy(Uextensions::appdata() + QStringLiteral("debug.txt"), garde + QStringLiteral("/debug.txt"));
        std::fprintf(stderr, "---- the spectator's log: %s/debug.txt ----\n", qPrintable(garde));
    }

    std::unique_ptr<Uextensions::TRecitDonne> recit;
    QList<QByteArray> recitsVus;
    // The deals this program has taken up, and which of them it scored last.
    int commencees = 0, derniereMarquee = 0;

    // A table of four hosted by another program, its other seats the computer's; it waits for
    // one spectator before its first deal, and for nobody after. With `pausePli` it pauses that
    // many tenths of a second after each trick, as a table in play does: a spectator behind it
    // reaches it by skipping the pauses, whatever the machine's load (with none, it would have to
    // outrun the host's own work).
    static QStringList table(int graine, int donnes = 12, int pausePli = 0)
    {
        return {QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"), QStringLiteral("4"),
                QStringLiteral("--invites"), QStringLiteral("0"), QStringLiteral("--spectateurs"), QStringLiteral("1"),
                QStringLiteral("--donnes"), QString::number(donnes), QStringLiteral("--auto"), QStringLiteral("--pause-pli"),
                QString::number(pausePli), QStringLiteral("--graine"), QString::number(graine)};
    }

    // A table of four played with the seed 1 until it has scored two deals (every seat passes its
    // first deal), recorded once for the tests that play it again.
    static const TableEnregistree &tableEnregistree()
    {
        static std::optional<TableEnregistree> t;
        if (t)
            return *t;
        t.emplace();
        QTemporaryDir racine;
        InstanceEssai h(racine, QStringLiteral("Table"), table(1, 2));
        const quint16 port = h.port();
        if (port == 0) {
            t->erreur = QStringLiteral("the host did not listen");
            return *t;
        }
        // A plain socket joins as a spectator and keeps every line until the host closes.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = boucleLocale(port);
        QList<QByteArray> lignes;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
            Ureseau::TDemandeEntree d;
            d.genre = 2;
            d.pseudo = QStringLiteral("Vue");
            d.id = QStringLiteral("ENREGIST");
            d.version = QStringLiteral("1.0.0.0");
            d.ip = QStringLiteral("127.0.0.1");
            const std::atomic<bool> jamais{false};
            envoieTout(fd, Ureseau::LigneDemandeEntree(d), jamais);
            Ureseau::TDecoupeur decoupe;
            QElapsedTimer duree;
            duree.start();
            for (bool ouvert = true; ouvert && duree.elapsed() < 4 * AttenteMax;) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                char tampon[65536];
                const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
                ouvert = n > 0;
                if (ouvert)
                    lignes += decoupe.ajoute(QByteArray(tampon, int(n)));
            }
        }
        ::close(fd);
        if (const auto fin = h.termine(); !fin) {
            t->erreur = QStringLiteral("the host did not end: ") + QString::fromStdString(fin.message());
            return *t;
        }
        // The lines, deal by deal; a deal played out has its 72 cards.
        for (const QByteArray &l : lignes) {
            if (estEtape(l) && std::uint8_t(l[0]) == Ureseau::MsgNouvelleDonne)
                t->donnes.append(TableEnregistree::Donne{});
            (t->donnes.isEmpty() ? t->debut : t->donnes.last().lignes) << l;
        }
        const QList<QByteArray> recits = recitsDe(h);
        qsizetype rang = 0;
        for (TableEnregistree::Donne &d : t->donnes) {
            const auto cartes = std::count_if(d.lignes.begin(), d.lignes.end(), [](const QByteArray &l) {
                return estEtape(l) && std::uint8_t(l[0]) == Ureseau::MsgCarte;
            });
            if (cartes == 72 && rang < recits.size())
                d.recit = recits[rang++];
        }
        const int rangees = scoreesParLHote(h);
        if (rang != recits.size() || rang != rangees || rang < 2 || t->donnes.size() < 3)
            t->erreur = QStringLiteral("%1 deals received, %2 played out, %3 records and %4 rows at the host")
                            .arg(t->donnes.size())
                            .arg(rang)
                            .arg(recits.size())
                            .arg(rangees);
        return *t;
    }

    // The deals the host has scored, by its score file, and its records of them.
    static int scoreesParLHote(const InstanceEssai &h) { return int(h.lit("scores").count('\n')); }
    static QList<QByteArray> recitsDe(const InstanceEssai &h)
    {
        QList<QByteArray> r = h.lit("recits").split('\n');
        r.removeAll(QByteArray());
        return r;
    }
    // This program cannot run while the table scores `donnes` more deals.
    static void arreteLePendant(const InstanceEssai &h, int donnes)
    {
        const int avant = scoreesParLHote(h);
        QElapsedTimer t;
        t.start();
        while (scoreesParLHote(h) < avant + donnes && h.enMarche() && t.elapsed() < AttenteMax)
            QThread::msleep(20);
    }

    // The person joins the table as a spectator through the local-network window.
    void regarde(quint16 port)
    {
        m->JeuenRseaulocal1->trigger();
        QWidget *connexion = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Connexion"))
                connexion = w;
        ASSERT_TRUE(connexion);
        for (QRadioButton *b : connexion->findChildren<QRadioButton *>())
            if (b->text().startsWith(QStringLiteral("Se &connecter")))
                b->click();
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        ASSERT_EQ(champs.size(), 2);
        champs[0]->setText(QStringLiteral("127.0.0.1"));
        champs[1]->setText(QString::number(port));
        connexion->findChild<QCheckBox *>()->setChecked(true);
        // The table deals as soon as its spectator is in, so the your-table window shown on the
        // admission may be hidden again by the new deal before a wait looks: its showing is noted.
        VotreTableMontree montree;
        qApp->installEventFilter(&montree);
        for (QPushButton *b : connexion->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&O K"))
                b->click();
        const bool admis = attendQue([&] { return montree.vue; });
        qApp->removeEventFilter(&montree);
        ASSERT_TRUE(admis && IsSpectateur) << boites.join('|').toStdString();
    }

    // This program's score sheet, in the form of the host's score file.
    static QByteArray feuille()
    {
        QByteArray s;
        for (int r = 1; r <= Uextensions::nbparties[4]; ++r) {
            s += QByteArray::number(r) + ':';
            for (int i = 1; i <= 4; ++i)
                s += ' ' + QByteArray::number(Uextensions::Score[4][r][i]);
            s += '\n';
        }
        return s;
    }

    // Once this program has scored `lignes` deals, its sheet is the start of the host's. A table
    // that has ended is watched to the end of what it sent.
    void feuilleDeLHote(InstanceEssai &h, int lignes)
    {
        ASSERT_TRUE(attendQue([&] { return Uextensions::nbparties[4] >= lignes || coupe(); }, 4 * AttenteMax))
            << "the spectator's sheet:\n" << feuille().constData() << ouEnEst();
        ASSERT_GE(Uextensions::nbparties[4], lignes) << "the table ended first:\n" << h.journal().right(3000).constData();
        const QByteArray vue = feuille();
        QByteArray hote;
        ASSERT_TRUE(attendQue([&] { return (hote = h.lit("scores")).count('\n') >= vue.count('\n') || !h.enMarche(); }));
        EXPECT_TRUE(hote.startsWith(vue)) << "the host's sheet:\n" << hote.constData() << "the spectator's:\n"
                                           << vue.constData();
    }

    // The host has led the second trick of a deal dealt after the `apres`-th deal it dealt.
    static bool deuxiemePliMene(const InstanceEssai &h, int apres)
    {
        const QByteArray j = h.journal();
        qsizetype i = -1;
        for (int k = 0; k <= apres; ++k)
            if ((i = j.indexOf("nouvellePartieOn", i + 1)) < 0)
                return false;
        return j.indexOf("Envoie %0B%0C", i) >= 0;
    }

    // The connection to the table was cut: the person was told so.
    bool coupe() const
    {
        return std::any_of(boites.begin(), boites.end(),
                           [](const QString &b) { return b.startsWith(QStringLiteral("La connexion avec le serveur")); });
    }

    // The deals the chat says could not be shown, each time some had to be dropped.
    static int perdues()
    {
        static const QRegularExpression notice(
            QStringLiteral("^ \\*\\*\\* Trop de retard sur la table : (une donne n'a|(\\d+) donnes n'ont) pas pu vous être "
                           "montrées?, votre feuille de marque est incomplète \\*\\*\\* $"));
        int n = 0;
        for (const Uchat::TLigne &l : Uchat::Historique)
            if (const QRegularExpressionMatch m = notice.match(l.texte); m.hasMatch())
                n += m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        return n;
    }

    // What a log says each time the program had to drop deals: how many it could not show
    // (`colonne` 1), how many rows of its sheet they lack (2).
    static int ditAuJournal(int colonne, const QByteArray &journal)
    {
        static const std::array<QRegularExpression, 2> lignes{
            QRegularExpression(QStringLiteral("Spectateur en retard : (\\d+) donnes non montrees")),
            QRegularExpression(QStringLiteral("File du spectateur pleine : (\\d+) donnes abandonnees"))};
        int n = 0;
        for (auto m = lignes[std::size_t(colonne - 1)].globalMatch(QString::fromLatin1(journal)); m.hasNext();)
            n += m.next().captured(1).toInt();
        return n;
    }
    // This program's.
    static int ditAuJournal(int colonne)
    {
        QFile f(Uextensions::appdata() + QStringLiteral("debug.txt"));
        return f.open(QIODevice::ReadOnly) ? ditAuJournal(colonne, f.readAll()) : -1;
    }
    static int sautees() { return ditAuJournal(1); }

    static QString marqueDe(int manquent)
    {
        return manquent == 0   ? QString()
               : manquent == 1 ? QStringLiteral("Feuille incomplète : une donne de la table n'a pas pu être montrée.")
                               : QStringLiteral("Feuille incomplète : %1 donnes de la table n'ont pas pu être montrées.")
                                     .arg(manquent);
    }

    // Every row of this program's score sheet is one of the table's, in the table's order (the two
    // programs' records of the deal are the same line), and what it was told it could not show,
    // in its chat, on its sheet and in its log, is what its sheet lacks of the table's: of all the
    // table scored (`entiere`, the table has ended), or up to its own last row.
    void feuilleDeLaTable(const std::function<QList<QByteArray>()> &recitsDeLaTable, bool entiere)
    {
        ASSERT_EQ(recitsVus.size(), Uextensions::nbparties[4]);
        ASSERT_FALSE(recitsVus.isEmpty()) << "the spectator scored no deal";
        QList<QByteArray> table;
        ASSERT_TRUE(attendQue([&] { return (table = recitsDeLaTable()).contains(recitsVus.last()); }))
            << "the table never scored the spectator's last deal";
        EXPECT_TRUE(feuilleConforme(recitsVus, table, perdues(), !entiere)) << sautees() << " deals were not shown";
        const int manquent = perdues();
        EXPECT_EQ(Uextensions::FeuilleIncomplete(), marqueDe(manquent));
        EXPECT_EQ(ditAuJournal(2), manquent);
    }

    // Where this program is, for a wait that ran out.
    std::string ouEnEst() const
    {
        return QStringLiteral("the spectator shows deal %1 at step %2 (trick %3, state %4), %5 steps queued, lines "
                              "waiting: %6, bytes unread: %7; it dropped %8 deals, was told of %9 rows lacking, "
                              "scored %10; boxes: %11")
            .arg(int(NumeroPartie))
            .arg(int(LastData))
            .arg(int(Uia::nbplis))
            .arg(int(Uextensions::AttenteDe))
            .arg(NumBuff)
            .arg(LignesEnAttente(MaTable.ServSock))
            .arg(OctetsNonLus(MaTable.ServSock))
            .arg(sautees())
            .arg(perdues())
            .arg(Uextensions::nbparties[4])
            .arg(boites.join(u'|'))
            .toStdString();
    }

    // The table stops where it is (its program is held), once it has led the second trick of the
    // next deal it deals: it has scored and recorded every deal before that one, and nothing more.
    static void arreteLaTable(InstanceEssai &h)
    {
        const int donnees = int(h.journal().count("nouvellePartieOn"));
        ASSERT_TRUE(attendQue([&] { return deuxiemePliMene(h, donnees) || !h.enMarche(); }));
        ASSERT_TRUE(h.enMarche()) << "the table ended: " << h.journal().right(3000).constData();
        h.fige();
    }

    // This program has taken in all that the table sent, and shows the table's deal up to where
    // the table stopped.
    static bool rendu()
    {
        return Uextensions::PartieEnCours && Uia::nbplis >= 2 && NumBuff == 0 && !LignesEnAttente(MaTable.ServSock)
               && !OctetsNonLus(MaTable.ServSock);
    }

    // The score sheet the person opens from the menu says what it lacks.
    void feuilleDuMenu()
    {
        m->findChild<QAction *>(QStringLiteral("Scores1"))->trigger();
        Uscores::Tscores *feuille = Uscores::scores;
        ASSERT_TRUE(feuille && feuille->isVisible());
        EXPECT_EQ(feuille->LfeuilleIncomplete->isVisible(), perdues() > 0);
        EXPECT_EQ(feuille->LfeuilleIncomplete->text(), marqueDe(perdues()));
        feuille->Bok->click();
    }

    // The spectator, more deals behind than it may hold, stays at the table: it drops deals and
    // says in its chat how many rows its sheet lacks for them. The table stops a while later: the
    // spectator reaches it, and its sheet lacks of the table's what it was told, no more.
    void rattrapeLaTableSansLesDonnesPerdues(InstanceEssai &h)
    {
        ASSERT_TRUE(attendQue([&] { return sautees() > 0 || coupe() || !h.enMarche(); })) << ouEnEst();
        ASSERT_FALSE(coupe()) << "the spectator left the table: " << ouEnEst();
        ASSERT_GT(sautees(), 0) << "the table ended and the spectator dropped no deal";
        arreteLaTable(h);
        ASSERT_TRUE(attendQue([&] { return rendu() || coupe(); })) << ouEnEst();
        ASSERT_FALSE(coupe()) << "the spectator left the table: " << ouEnEst() << "; the table's program: " << h.etat();
        feuilleDuMenu();
        feuilleDeLaTable([&] { return recitsDe(h); }, true);
    }
};

// Every seat passes the table's first deal. The spectator leaves his "Personne n'a pris !" box
// open while the table deals again and plays the new deal's first trick; once he closes it, his
// program plays that deal, and scores it, as the table did. The table scores two deals and ends:
// it deals fewer deals than the spectator may hold, however long the box stays open.
TEST_F(SpectateurEnRetard, LaBoiteDeLaDonnePasseeFermeeApresLePremierPliDeLaSuivante)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(1, 2));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    int ouvertes = 0;
    laisseOuverte = [&](const Uboites::Boite &b) {
        if (b.texte != QStringLiteral("Personne n'a pris !") || ouvertes++)
            return;
        const std::uint8_t passee = NumeroPartie;
        // The table has played the new deal's first trick, and this program has its lead of the
        // second trick, applied or waiting.
        const auto recue = [passee] {
            if (NumeroPartie != passee && LastData >= 12)
                return true;
            for (int i = 1; i <= NumBuff; ++i)
                if (buffer[i].NumData >= 12 && buffer[i].s.size() > 2 && std::uint8_t(buffer[i].s[2]) != passee)
                    return true;
            return false;
        };
        EXPECT_TRUE(attendQue([&] { return (deuxiemePliMene(h, 0) && recue()) || !h.enMarche(); }))
            << h.journal().right(3000).constData();
    };
    regarde(port);
    ASSERT_TRUE(attendQue([&] { return ouvertes > 0 || !h.enMarche(); }));
    ASSERT_EQ(ouvertes, 1) << "the table's first deal was taken";
    feuilleDeLHote(h, 2);
    EXPECT_EQ(sautees(), 0);
    EXPECT_EQ(perdues(), 0);
}

// The spectator's program cannot run for a while (the machine is loaded, the process is held)
// from the end of a deal until the table has dealt the next one and played its first trick.
// Once it runs again it plays the deals in turn, and scores each as the table did.
TEST_F(SpectateurEnRetard, UnArretParDessusLaFinDUneDonne)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(6));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 15; }));
    ASSERT_EQ(Uextensions::nbparties[4], 0);
    // Nothing of this program runs meanwhile: the table's lines wait on its connection.
    QElapsedTimer t;
    t.start();
    while (!deuxiemePliMene(h, 1) && h.enMarche() && t.elapsed() < AttenteMax)
        QThread::msleep(20);
    ASSERT_TRUE(deuxiemePliMene(h, 1)) << h.journal().right(3000).constData();
    feuilleDeLHote(h, 2);
}

// The spectator's program cannot run while the table plays its last deals, fewer than it may
// hold (it scores four deals in all), and ends. Once it runs again it shows the deals it missed
// without the pauses of play (here of five seconds a step: kept while behind, they would hold it
// for hours), each as the table played it, and drops none; its sheet is the table's, whole.
TEST_F(SpectateurEnRetard, ApresUnLongArretIlRattrapeLaTable)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(3, 4));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    // Nothing of this program runs meanwhile: the table's lines wait on its connection.
    ASSERT_TRUE(h.termine());
    // It has watched the table from its first deal.
    const int donnees = int(h.journal().count("nouvellePartieOn"));
    ASSERT_LE(donnees - commencees, RetardSpectateurMax) << "the table dealt more deals than the spectator may hold";
    ASSERT_GE(donnees - commencees, 2) << "the table ended without playing on";
    Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 50;
    // The pauses are for the table's last deal, which nothing follows: the person waits no longer.
    ASSERT_TRUE(attendQue([&] { return commencees == donnees || coupe(); })) << ouEnEst();
    Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
    ASSERT_TRUE(attendQue([&] { return coupe(); })) << ouEnEst();
    EXPECT_EQ(sautees(), 0);
    feuilleDeLaTable([&] { return recitsDe(h); }, true);
    EXPECT_EQ(recitsVus.size(), scoreesParLHote(h));
}

// Every seat passes the table's first deal, and the spectator leaves his "Personne n'a pris !"
// box open while the table plays more deals than he may hold (two here, ten in play). His
// program drops deals, says in its chat how many rows his score sheet lacks for them, and his
// sheet says so; once he closes the box, it reaches the table.
TEST_F(SpectateurEnRetard, TropLongtempsArreteIlDitCeQuIlNAPasPuMontrer)
{
    RetardSpectateurMax = 2;
    InstanceEssai h(racine, QStringLiteral("Table"), table(1, 40));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    int ouvertes = 0;
    laisseOuverte = [&](const Uboites::Boite &b) {
        if (b.texte == QStringLiteral("Personne n'a pris !") && !ouvertes++) {
            EXPECT_TRUE(attendQue([&] { return scoreesParLHote(h) >= 5 || !h.enMarche(); }));
        }
    };
    regarde(port);
    ASSERT_TRUE(attendQue([&] { return ouvertes > 0 || !h.enMarche(); }));
    ASSERT_EQ(ouvertes, 1) << "the table's first deal was taken";
    rattrapeLaTableSansLesDonnesPerdues(h);
}

// The spectator's program cannot run while the table plays more deals than it may hold, and
// sends it more lines than its receive queue holds (64 here, 4096 in play). Once it runs again it
// reads all that waits before it shows more, so that it drops deals whatever its pace, and reads
// its host no faster than it takes the lines in: it stays at the table, says how many rows its
// sheet lacks, and reaches the table.
TEST_F(SpectateurEnRetard, ArretePlusLongtempsQueSaFileDeReceptionIlResteALaTable)
{
    RetardSpectateurMax = 2;
    LimiteFileReception = 64;
    InstanceEssai h(racine, QStringLiteral("Table"), table(3, 40));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    regarde(port);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    arreteLePendant(h, 5);
    rattrapeLaTableSansLesDonnesPerdues(h);
}

// A spectator that could not run while the table played `donnes` deals, more than it may hold
// (`retard`), or fewer. Once it runs again it shows the deal it was showing to its end and the
// deals it kept, and tells what it could not show: exactly the rows its score sheet lacks of the
// host's. The table leaves meanwhile, or stays: either way every row of its sheet is one of the
// table's, in the table's order.
struct CasRetard {
    int donnes;
    int retard;
    bool reste;
};

void PrintTo(const CasRetard &c, std::ostream *os)
{
    *os << c.donnes << " deals, " << c.retard << " held at most, the table " << (c.reste ? "stays" : "leaves");
}

class SpectateurEnRetardDeLongtemps : public SpectateurEnRetard, public ::testing::WithParamInterface<CasRetard> {};

TEST_P(SpectateurEnRetardDeLongtemps, IlDitLesLignesQueSaFeuilleNAPas)
{
    const CasRetard c = GetParam();
    const TableEnregistree &t = tableEnregistree();
    ASSERT_TRUE(t.erreur.isEmpty()) << t.erreur.toStdString();
    RetardSpectateurMax = c.retard;
    TableRejouee h(t, c.donnes, c.reste);
    ASSERT_NE(h.port(), 0);
    regarde(h.port());
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    h.lache();
    // It has shown the table's last deal to its end, and nothing more waits.
    const auto fini = [&] {
        return h.envoye && NumeroPartie == h.derniere && !Uextensions::PartieEnCours && NumBuff == 0
               && !LignesEnAttente(MaTable.ServSock) && !OctetsNonLus(MaTable.ServSock);
    };
    ASSERT_TRUE(attendQue([&] { return c.reste ? fini() : coupe(); }))
        << "the spectator shows deal " << int(NumeroPartie) << " of " << int(h.derniere) << " at step " << int(LastData)
        << ", " << NumBuff << " steps queued; all sent: " << h.envoye << "; boxes: " << boites.join('|').toStdString();
    EXPECT_TRUE(fini()) << "the table left while the spectator showed deal " << int(NumeroPartie) << " of "
                        << int(h.derniere) << ", " << NumBuff << " steps queued";
    feuilleDeLaTable([&] { return h.feuille; }, true);
    if (!c.reste)
        return;
    // The end-of-deal window of its last deal, shown after every drop, says what its sheet lacks;
    // so does the score sheet the person opens from the menu.
    ASSERT_TRUE(Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible()) << ouEnEst();
    const QLabel *marque = Ufinpartie::finpartie->findChild<QLabel *>(QStringLiteral("LfeuilleIncomplete"));
    ASSERT_TRUE(marque);
    EXPECT_EQ(marque->isVisibleTo(Ufinpartie::finpartie), perdues() > 0);
    EXPECT_EQ(marque->text(), marqueDe(perdues()));
    feuilleDuMenu();
}

INSTANTIATE_TEST_SUITE_P(Pauses, SpectateurEnRetardDeLongtemps,
                         ::testing::Values(CasRetard{5, RetardSpectateur, false}, CasRetard{45, 3, true},
                                           CasRetard{150, 3, false}, CasRetard{300, 3, false}),
                         [](const ::testing::TestParamInfo<CasRetard> &i) {
                             return std::to_string(i.param.donnes)
                                    + (i.param.reste ? "Donnes" : "DonnesPuisLaTablePart");
                         });


// The table leaves as the spectator, in the background, takes up the deal after the one whose
// end-of-deal window it shows, with the table's later deals whole in its queue: the close is read,
// and its handling comes up while that deal is being set up, as the program's window comes forward
// (which runs its events). The spectator plays out every deal the table sent all the same and
// scores them as the table did, and drops nothing.
TEST_F(SpectateurEnRetard, LaTablePartPendantQuUneDonneCommence)
{
    const TableEnregistree &t = tableEnregistree();
    ASSERT_TRUE(t.erreur.isEmpty()) << t.erreur.toStdString();
    TableRejouee h(t, 2, true);
    ASSERT_NE(h.port(), 0);
    bool partie = false, recue = false;
    const auto active = Fenetres.ActiveMain;
    Fenetres.ActiveMain = [&, active](bool b) {
        if (b && !partie && NumeroPartie == 2) {
            partie = true;
            // The table has sent all its deals, then leaves.
            QElapsedTimer t;
            t.start();
            while (!h.envoye && t.elapsed() < AttenteMax)
                QThread::msleep(10);
            h.part();
            // The program reads the close (as its events would have before this deal began): its
            // handling waits among the program's events.
            QTcpSocket *s = Socket(MaTable.ServSock);
            while (s->state() == QAbstractSocket::ConnectedState && t.elapsed() < 2 * AttenteMax)
                s->waitForReadyRead(100);
            recue = h.envoye && s->state() != QAbstractSocket::ConnectedState;
            // Its window comes forward from the background, and runs its events (offscreen no
            // window ever loses the keys, so they are run here).
            QCoreApplication::processEvents();
        }
        active(b);
    };
    regarde(h.port());
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours && Uia::nbplis >= 2; }));
    h.lache();
    const bool fin = attendQue([&] { return coupe(); });
    Fenetres.ActiveMain = active;
    ASSERT_TRUE(fin) << ouEnEst();
    ASSERT_TRUE(partie && recue) << "the table's leaving did not come while its second deal was set up";
    EXPECT_EQ(NumeroPartie, h.derniere);
    feuilleDeLaTable([&] { return h.feuille; }, true);
    EXPECT_EQ(recitsVus.size(), h.feuille.size());
    EXPECT_EQ(sautees(), 0);
}

// The main window's widgets on the screen.
QSet<QWidget *> aLEcran(QWidget *m)
{
    QSet<QWidget *> e;
    for (QWidget *w : m->findChildren<QWidget *>())
        if (w->isVisible())
            e.insert(w);
    return e;
}

std::string noms(const QSet<QWidget *> &e)
{
    QStringList l;
    for (const QWidget *w : e)
        l << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                 + (w->objectName().isEmpty() ? QStringLiteral("(sans nom)") : w->objectName());
    l.sort();
    return l.join(QStringLiteral(", ")).toStdString();
}

// Every seat passes the table's first deal, and the table leaves while the spectator's "Personne
// n'a pris !" box is still up: the spectator is told that the connection was cut, over that box.
// He closes the one, then the other: nothing of the table goes on, no deal starts that no one
// dealt, no hand is drawn, and the start screen is as it was before he joined.
TEST_F(SpectateurEnRetard, LaTablePartieSousLaBoiteDeSaDonneRienNeSeJoueEnsuite)
{
    const TableEnregistree &t = tableEnregistree();
    ASSERT_TRUE(t.erreur.isEmpty()) << t.erreur.toStdString();
    TableRejouee h(t, 1, true, true);
    ASSERT_NE(h.port(), 0);
    h.lache();
    int ouvertes = 0;
    bool coupeeDessous = false;
    laisseOuverte = [&](const Uboites::Boite &b) {
        if (b.texte != QStringLiteral("Personne n'a pris !") || ouvertes++)
            return;
        // The table leaves; the person answers the box about it first.
        h.part();
        coupeeDessous = attendQue([&] { return coupe(); });
    };
    const QSet<QWidget *> accueil = aLEcran(m);
    regarde(h.port());
    ASSERT_TRUE(attendQue([&] { return ouvertes > 0 || coupe(); })) << ouEnEst();
    ASSERT_EQ(ouvertes, 1) << "the table's first deal was taken: " << ouEnEst();
    ASSERT_TRUE(coupeeDessous) << "the table's leaving did not come under the box: " << ouEnEst();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_FALSE(Uia::CoupPrevu()) << "a computer seat is to bid";
    EXPECT_EQ(Uia::jou[Uia::mapos].cartes[1], 0) << "a hand is drawn";
    const QSet<QWidget *> apres = aLEcran(m);
    EXPECT_TRUE(apres == accueil) << "shown since: " << noms(apres - accueil) << "\nhidden since: " << noms(accueil - apres);
    EXPECT_EQ(boites.count(QStringLiteral("Personne n'a pris !")), 1);
}

// An automated spectator, asked for more deals than the table plays, joins a table that has
// played 20 deals by the time its program runs, more than it may hold; the table leaves
// meanwhile. It plays out the deals it holds, and ends by itself once it can show nothing more:
// each row of its sheet is one of the table's, it adds no deal of its own, and its log tells what
// it lacks.
TEST_F(SpectateurEnRetard, QuandLaTablePartIlNAjouteAucuneDonneDeSonCru)
{
    const TableEnregistree &t = tableEnregistree();
    ASSERT_TRUE(t.erreur.isEmpty()) << t.erreur.toStdString();
    TableRejouee h(t, 20, false);
    ASSERT_NE(h.port(), 0);
    h.lache();
    InstanceEssai vue(racine, QStringLiteral("Vue"),
                      {QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(h.port()),
                       QStringLiteral("--spectateur"), QStringLiteral("--donnes"), QStringLiteral("50"),
                       QStringLiteral("--auto"), QStringLiteral("--ferme-au-menu")});
    ASSERT_TRUE(vue.termine()) << vue.journal().right(3000).constData();
    EXPECT_TRUE(h.envoye);
    const QList<QByteArray> siennes = recitsDe(vue);
    EXPECT_EQ(siennes.size(), scoreesParLHote(vue));
    EXPECT_GT(ditAuJournal(1, vue.journal()), 0) << "the spectator dropped no deal";
    EXPECT_TRUE(feuilleConforme(siennes, h.feuille, ditAuJournal(2, vue.journal()), false));
}

// An automated spectator a little slower than its table (it pauses after each trick, the table
// does not) cannot run while the table deals more deals than it may hold: it drops
// deals. It then follows the table for thirty deals and more, behind it by a deal now and then,
// to the table's end: each row of its sheet is the table's row for the same deal, in the table's
// order, and it was told of every row it lacks, no more.
TEST_F(SpectateurEnRetard, ApresDesDonnesPerduesIlSuitLaTableSansEnPerdreDAutres)
{
    InstanceEssai h(racine, QStringLiteral("Table"), table(4905, 25));
    const quint16 port = h.port();
    ASSERT_NE(port, 0) << h.journal().constData();
    InstanceEssai vue(racine, QStringLiteral("Vue"),
                      {QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port),
                       QStringLiteral("--spectateur"), QStringLiteral("--auto"), QStringLiteral("--pause-pli"),
                       QStringLiteral("2"), QStringLiteral("--ferme-au-menu")});
    const auto donnees = [&] { return int(h.journal().count("nouvellePartieOn")); };
    ASSERT_TRUE(attendQue([&] { return donnees() >= 1 || !h.enMarche(); }));
    // The spectator shows none of the deals the table deals from now on, more than it may hold.
    vue.fige();
    const int avant = donnees();
    const bool loin =
        attendQue([&] { return donnees() > avant + RetardSpectateur || !h.enMarche(); }, 4 * AttenteMax);
    // The table too stops a moment, to count the deals it deals after the drop.
    h.fige();
    const int perte = donnees();
    h.relance();
    vue.relance();
    ASSERT_TRUE(loin && perte > avant + RetardSpectateur)
        << "the table dealt " << perte - avant << " deals while the spectator was held; the table: " << h.etat();
    ASSERT_TRUE(h.termine()) << h.journal().right(3000).constData();
    ASSERT_TRUE(vue.termine()) << vue.journal().right(3000).constData();
    ASSERT_GE(donnees() - perte, 30) << "the table dealt too few deals after the spectator's drop";
    const QList<QByteArray> siennes = recitsDe(vue), table = recitsDe(h);
    EXPECT_GT(ditAuJournal(1, vue.journal()), 0) << "the spectator dropped no deal";
    EXPECT_TRUE(feuilleConforme(siennes, table, ditAuJournal(2, vue.journal()), false));
    EXPECT_EQ(siennes.size(), scoreesParLHote(vue));
    // It has followed the table to its last deal.
    ASSERT_FALSE(siennes.isEmpty());
    EXPECT_EQ(siennes.last(), table.last());
}

} // namespace
