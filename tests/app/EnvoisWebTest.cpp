// The score and whole-deal uploads of a hosted Internet deal: their query bytes, and that they
// reach the stand-in game server.
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/UfinpartieWeb.h"
#include "app/Umain.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "players/Usimulation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Uextensions;

namespace {

QByteArray md5(const QByteArray &octets) { return QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex(); }

QByteArray md5Programme()
{
    QFile f(QCoreApplication::applicationFilePath());
    return f.open(QIODevice::ReadOnly) ? md5(f.readAll()) : QByteArray();
}

// The parameters of a game-server query, values decoded, in order.
std::vector<std::pair<QByteArray, QByteArray>> parametres(const QByteArray &url)
{
    std::vector<std::pair<QByteArray, QByteArray>> r;
    const QByteArray q = url.mid(url.indexOf('?') + 1);
    for (const QByteArray &p : q.split('&')) {
        if (p.isEmpty())
            continue; // between the two characters of "&&"
        const qsizetype e = p.indexOf('=');
        r.emplace_back(p.left(e), QByteArray::fromPercentEncoding(p.mid(e + 1)));
    }
    return r;
}

class EnvoisWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModele();
        Ureseau::httpstables = "https://jeu.example/";
        Ureseau::extensionsTables = "php";
        Umain::Version = "1.2.3.4";
        Uoptions::passwordAuthentifie = "s3cret";
        IDpartie = "14h5:9x3-6";
    }
    void TearDown() override { ResetModele(); }

    // A four-player garde of seat 3 (a computer seat) against two persons and seat 1, scored.
    void quatreJoueurs()
    {
        Uia::nombre = 4;
        Cmax = Garde;
        Cmeneur = 3;
        Uia::appele = 3;
        const char *noms[] = {"", "Élodie R", "a&b=c", "", "Zoé"};
        for (int i = 1; i <= 4; ++i) {
            Uia::jou[i].pseudo = QString::fromUtf8(noms[i]);
            Uia::jou[i].DebutPseudo = QString::fromUtf8(noms[i]);
            Uia::jou[i].DebutHumain = i != 3;
            Uia::jou[i].camp = i == 3 ? 1 : 2;
        }
        Uia::jou[2].pseudo = "parti"; // left during the deal: the upload keeps the name it started with
        Ufinpartie::Explication.scores[1] = -52;
        Ufinpartie::Explication.scores[2] = -52;
        Ufinpartie::Explication.scores[3] = 156;
        Ufinpartie::Explication.scores[4] = -52;
        Ufinpartie::Explication.totpoints = 47.5;
        NbKick = 1;
        Ureseau::MaTable.ModeEntree = 3;
        Ureseau::PHPspectateurs = QStringLiteral("þbobþ");
        DonneEnCours.jeux[2].add(Petit);
        Uia::IAdll = true;
    }
};

TEST_F(EnvoisWeb, TheScoreQueryCarriesEveryFieldAsTheServerReadsIt)
{
    quatreJoueurs();
    // A double handful by seat 3, a misère de tête by seat 2, the Petit taken at the last trick
    // by the attack from a defender.
    Uia::jou[3].genrePoignee = TGenrePoignee::Double;
    Uia::jou[2].mistete = true;
    Ufinpartie::Explication.joueurPetit = 2;
    Ufinpartie::Explication.gagnantPetit = 3;
    Ufftia::FFTJou[2].Vrai = 3;
    Ufftia::FFTJou[4].faux = 1;

    const QByteArray digest = md5("Hx7rWk2ns3cretpT9cLm4e").toUpper();
    const QByteArray attendu = "https://jeu.example/scores.php?combien=4&&contrat=2&&IDpartie=14h5%3A9x3-6&&compte=1"
                               "&&pseudo[1]=%C9lodie%B6R&&pseudo[2]=a%26b%3Dc&&pseudo[3]=bot2&&pseudo[4]=Zo%E9"
                               "&&score[1]=-52&&score[2]=-52&&score[3]=156&&score[4]=-52&&hashpass="
                               + digest
                               + "&&NbP=3&&preneur=bot2&&appele=bot2&&kick=1&&relance=0&&pab=22&&poignee=32&&misere=22"
                                 "&&chelem=0&&pointspreneur=95&&ver=1.2.3.4&&nver=35&&hc=0&&ch="
                               + md5Programme()
                               + "&&ME=3&&spect=%FEbob%FE&&petit=2&&iatype=dll"
                                 "&&fftv[1]=0&&fftf[1]=0&&fftv[2]=3&&fftf[2]=0&&fftv[3]=0&&fftf[3]=0&&fftv[4]=0&&fftf[4]=1";
    EXPECT_EQ(Ufinpartie::RequeteScores().url(), attendu);
}

// The codes and the keys that depend on the table.
TEST_F(EnvoisWeb, BonusCodesAndTableDependentKeys)
{
    struct Cas {
        const char *nom;
        std::function<void()> prepare;
        std::map<QByteArray, QByteArray> valeurs; // expected values ("" for an empty one)
        std::vector<QByteArray> absentes;
    };
    const Cas cas[] = {
        {"no bonus, Petit in the dog, classic players",
         [] {
             DonneEnCours.jeux[2] = {};
             Uia::IAdll = false;
             Uia::FFT = false;
         },
         {{"pab", "0"}, {"poignee", "0"}, {"misere", "0"}, {"petit", "0"}, {"iatype", ""}},
         {"fftv[1]", "NbA"}},
        {"petit au bout by the taker's camp, lost; signalling player rising",
         [] {
             Ufinpartie::Explication.joueurPetit = 3;
             Ufinpartie::Explication.gagnantPetit = 1;
             Uia::IAdll = false;
             Uia::FFT = true;
             Ufftia::Montante = true;
         },
         {{"pab", "12"}, {"iatype", "fftup"}},
         {}},
        {"triple and simple handfuls, both miseres of one seat",
         [] {
             Uia::jou[1].genrePoignee = TGenrePoignee::Triple;
             Uia::jou[4].genrePoignee = TGenrePoignee::Simple;
             Uia::jou[4].mistete = true;
             Uia::jou[4].misatout = true;
         },
         {{"poignee", "1341"}, {"misere", "4241"}},
         {}},
        {"five players: the partner's seat, the Petit by the partner, no signal counts",
         [] {
             Uia::nombre = 5;
             Uia::appele = 5;
             Uia::jou[5].DebutHumain = true;
             Uia::jou[5].DebutPseudo = "Paul";
             Uia::jou[5].camp = 1;
             Ufinpartie::Explication.joueurPetit = 5;
             Ufinpartie::Explication.gagnantPetit = 3;
             Ufftia::FFTJou[1].Vrai = 4;
         },
         {{"NbA", "5"}, {"appele", "Paul"}, {"pab", "31"}, {"compte", "0"}, {"iatype", "fft"}},
         {"fftv[1]", "fftf[1]"}},
        {"UTF-8 server: names in UTF-8, blanks still escaped",
         [] { Ureseau::IsUTF8 = true; },
         {{"pseudo[1]", "\xc3\x89lodie\xc2\xb6R"}, {"pseudo[4]", "Zo\xc3\xa9"}},
         {}},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        ResetModele();
        SetUp();
        quatreJoueurs();
        Uia::FFT = true;
        k.prepare();
        const auto p = parametres(Ufinpartie::RequeteScores().url());
        std::map<QByteArray, QByteArray> vu(p.begin(), p.end());
        for (const auto &[cle, valeur] : k.valeurs) {
            ASSERT_TRUE(vu.count(cle)) << cle.toStdString();
            EXPECT_EQ(vu[cle], valeur) << cle.toStdString();
        }
        for (const QByteArray &cle : k.absentes)
            EXPECT_FALSE(vu.count(cle)) << cle.toStdString();
    }
}

TEST_F(EnvoisWeb, TheDealQueryGivesEveryTrickInPlayOrder)
{
    quatreJoueurs();
    Uia::appelee = 255;
    // Trick t holds the cards 4t-3 .. 4t from its leader, who is seat (t mod 4) + 1.
    for (int t = 1; t <= 18; ++t) {
        Arr<Tcarte, 1, 5> c;
        for (int k = 1; k <= 4; ++k)
            c[k] = Tcarte(4 * (t - 1) + k);
        if (t < 18) {
            Uia::LesPlis[t].cartes = c;
            Uia::LesPlis[t].entame = std::uint8_t(t % 4 + 1);
        } else {
            pli = c;
            Uia::entame = std::uint8_t(t % 4 + 1);
        }
    }
    for (Tcarte c : {73, 75, 74, 78, 76, 77})
        Uia::chiendeb.add(c);
    for (Tcarte c : {1, 2, 3, 4, 5, 6})
        Uia::chien.add(c);

    QByteArray plis;
    for (int c = 1; c <= 72; ++c) {
        plis += char(48 + c);
        if (c % 4 == 0)
            plis += char(0xFE);
    }
    const std::vector<std::pair<QByteArray, QByteArray>> attendu = {
        {"combien", "4"},          {"plis", plis},          {"entames", "234123412341234123"},
        {"contrat", "2"},          {"preneur", "3"},        {"appele", "3"},
        {"chelem", "0"},           {"chien", "yz{|}~"},     {"ecart", "123456"},
        {"roiappele", "255"},      {"pseudo[1]", "\xc9lodie\xb6R"}, {"pseudo[2]", "a&b=c"},
        {"pseudo[3]", "bot2"},     {"pseudo[4]", "Zo\xe9"},
    };
    const QByteArray url = Ufinpartie::PHPLaPartie().url();
    EXPECT_TRUE(url.startsWith("https://jeu.example/sauvepartie.php?combien=4&&plis=1234%FE5678%FE"));
    EXPECT_EQ(parametres(url), attendu);
}

} // namespace

namespace {

// Seat 2 takes every deal at the given contract; the rest as plain choices.
class Preneur2 : public Usimulation::TChoixSimples {
public:
    std::uint8_t contrat = Garde;
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == 2 && contrat > Cmax ? contrat : Passe; }
};

class DonneInternet : public EnvoisWeb {
protected:
    Preneur2 choix;

    void SetUp() override
    {
        EnvoisWeb::SetUp();
        Uextensions::Minuterie = nullptr;
        Uia::SourceChoix = &choix;
        Ufinpartie::InstalleEnvoisWeb();
        Ureseau::JeuInternet = true;
        Ureseau::IsServ = true;
        Ureseau::MaTable.nombre = 4;
        Ureseau::MaTable.NomServ = "Hôte";
        for (int i = 1; i <= 3; ++i)
            Ureseau::MaTable.NomJou[i] = QStringLiteral("Bot %1").arg(i);
    }

    void joue()
    {
        nouvellePartieOn();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    }
};

TEST_F(DonneInternet, EachDealSendsItsScoresAndASlamItsDealFirst)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET * 200 corps=OK"));
    // The game reports of the hosted table go to their own script, beside the uploads.
    auto envois = [&] {
        QList<RequeteRecue> r;
        for (const RequeteRecue &q : s.requetes())
            if (q.chemin() != "/parties.php")
                r << q;
        return r;
    };

    FixeGraine(7);
    NbKick = 2;
    joue();
    ASSERT_TRUE(attendQue([&] { return envois().size() >= 1; }));
    EXPECT_EQ(envois()[0].chemin(), "/scores.php");
    std::vector<QByteArray> cles;
    for (const auto &[cle, valeur] : parametres(envois()[0].cible))
        cles.push_back(cle);
    const std::vector<QByteArray> ordre = {
        "combien", "contrat", "IDpartie", "compte", "pseudo[1]", "pseudo[2]", "pseudo[3]", "pseudo[4]",
        "score[1]", "score[2]", "score[3]", "score[4]", "hashpass", "NbP", "preneur", "appele", "kick",
        "relance", "pab", "poignee", "misere", "chelem", "pointspreneur", "ver", "nver", "hc", "ch", "ME",
        "spect", "petit", "iatype"};
    EXPECT_EQ(cles, ordre);
    std::map<QByteArray, QByteArray> v;
    for (const auto &p : parametres(envois()[0].cible))
        v.insert(p);
    EXPECT_EQ(v["NbP"], "2");
    EXPECT_EQ(v["preneur"], "bot1");
    EXPECT_EQ(v["kick"], "2");
    EXPECT_EQ(v["score[2]"], QByteArray::number(Ufinpartie::Explication.scores[2]));
    EXPECT_EQ(NbKick, 0); // counted again from this upload on

    // Seat 2 holds trumps 4 to 21: whatever anyone plays, the garde sans takes every trick.
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    for (int c = 1; c <= 78; ++c) {
        const int seat = c >= 60 && c <= 77 ? 2 : c <= 14 || c >= 57 ? 1 : c <= 32 ? 3 : c <= 50 ? 4 : 0;
        if (seat)
            d.jeux[seat].add(Tcarte(c));
        else
            d.chien.add(Tcarte(c));
    }
    DonneEnCours = d;
    DoitDistribuer = false;
    choix.contrat = GardeSans;
    joue();
    EXPECT_TRUE(Ufinpartie::chelemreussi);
    ASSERT_TRUE(attendQue([&] { return envois().size() >= 3; }));
    EXPECT_EQ(envois()[1].chemin(), "/sauvepartie.php");
    EXPECT_EQ(envois()[2].chemin(), "/scores.php");
    EXPECT_TRUE(envois()[2].requete().contains("&&chelem=1&&"));
    EXPECT_TRUE(envois()[1].requete().contains("&&contrat=3&&preneur=2&&"));
    bool rapport = false;
    for (const RequeteRecue &q : s.requetes())
        rapport = rapport || (q.chemin() == "/parties.php" && q.requete().contains("&&etat=1&&"));
    EXPECT_TRUE(rapport);
}

} // namespace

namespace {

// A request gets its line in the debug log only when it goes out. Each line reaches the file
// when it is written, so the log is read right after each step.
class JournalDesEnvois : public EnvoisWeb {
protected:
    QTemporaryDir dossier;
    QByteArray avant;

    void SetUp() override
    {
        EnvoisWeb::SetUp();
        avant = qgetenv("VELMORIN_APPDATA");
        qputenv("VELMORIN_APPDATA", dossier.path().toLocal8Bit());
        Umain::FixeDossiers();
        VideDebug();
    }
    void TearDown() override
    {
        qputenv("VELMORIN_APPDATA", avant);
        Umain::FixeDossiers();
        EnvoisWeb::TearDown();
    }

    // The texts of the log's lines, without their time.
    QStringList lignes() const
    {
        QFile f(appdata() + QStringLiteral("debug.txt"));
        QStringList r;
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                r << QString::fromUtf8(l.mid(l.indexOf(' ') + 1));
        return r;
    }
    // Lines that say a client sent a request.
    int envois(const QString &client) const
    {
        int n = 0;
        for (const QString &l : lignes())
            n += l.startsWith(QStringLiteral("HTTP ") + client + QStringLiteral(" GET http"));
        return n;
    }
    int lignesAvec(const QString &mot) const
    {
        int n = 0;
        for (const QString &l : lignes())
            n += l.contains(mot);
        return n;
    }

    // The end of a hosted Internet deal that seat 3 took and made.
    void finDeDonne()
    {
        quatreJoueurs();
        Uia::jou[3].Plis = 9;
        Ureseau::JeuInternet = true;
        Ureseau::IsServ = true;
        NbKick = 2;
        NbRelance = 1;
        Ufinpartie::calculepoints();
    }
};

TEST_F(JournalDesEnvois, ARequestIsLoggedOnlyWhenItGoesOut)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /jeucfg.php 200 attente=300 corps=urlbrowser=https://a.example\\n"));
    ASSERT_TRUE(s.repond("GET * 200 corps=OK"));

    // No engine version question exists yet: saving the settings asks nothing and says nothing.
    DemandeVersionIA = nullptr;
    SauveJeuCFG();
    EXPECT_TRUE(lignes().isEmpty()) << lignes().join(QLatin1Char('|')).toStdString();

    // The settings page, asked at a start without jeu.cfg; a second start while it runs asks
    // nothing more.
    QFile::remove(appdata() + QStringLiteral("jeu.cfg"));
    ChargeJeuCFG();
    QFile::remove(appdata() + QStringLiteral("jeu.cfg"));
    ChargeJeuCFG();
    ASSERT_TRUE(attendQue([] { return !ReglagesEnCours(); }));
    EXPECT_EQ(s.requetes().size(), 1);
    EXPECT_EQ(lignesAvec(QStringLiteral("MAJSERVEURS ")), 1);
    EXPECT_EQ(envois(QStringLiteral("SslHttpmiseajour")), 1);

    // The score upload without the web side to send it: nothing claimed, the counters kept.
    finDeDonne();
    EXPECT_EQ(lignesAvec(QStringLiteral("SslHttpScores")), 0);
    EXPECT_EQ(NbKick, 2);
    EXPECT_EQ(NbRelance, 1);

    // A score upload that may not go out: its password digest over plain HTTP is refused.
    Ufinpartie::InstalleEnvoisWeb();
    Ureseau::httpstables = "http://jeu.example/";
    finDeDonne();
    EXPECT_EQ(envois(QStringLiteral("SslHttpScores")), 0);
    EXPECT_EQ(NbKick, 2);
    EXPECT_EQ(NbRelance, 1);

    // Sent: one line, one request, the counters start again.
    Ureseau::httpstables = "https://jeu.example/";
    finDeDonne();
    ASSERT_TRUE(s.attend(2));
    EXPECT_EQ(s.requetes()[1].chemin(), "/scores.php");
    EXPECT_EQ(envois(QStringLiteral("SslHttpScores")), 1);
    EXPECT_EQ(NbKick, 0);
    EXPECT_EQ(NbRelance, 0);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(s.requetes().size(), 2);
}

} // namespace
