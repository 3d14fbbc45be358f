// The engine binding: card renumbering, the shortened service questions, the library's digest
// check and loading, the real engine's bid, discard and whole deals, the card and handful checks
// (on a stand-in library that can answer wrong), the stand-in online service and the fallbacks
// down to the program's own players.

#include "ArbitreDonne.h"
#include "Attente.h"
#include "JoueursTest.h"
#include "ProxyEssai.h"

#include "base/UmainModele.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uoptions.h"
#include "players/Usimulation.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"
#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <dlfcn.h>
#include <numeric>
#include <random>

using namespace Uextensions;

namespace {

// Whole deals played with the real library and judged by the referee.
constexpr std::uint32_t NbDonnesMoteur = 60;

QString md5De(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
}

// The stand-in online service on a free loopback port, answering with the given libraries.
class Service {
public:
    bool demarre(const QStringList &librairies, int delai = 0)
    {
        QStringList args;
        if (delai)
            args << QStringLiteral("--delai") << QString::number(delai);
        args << librairies;
        m_p.start(QStringLiteral(IAOSERVEUR), args);
        if (!m_p.waitForStarted(AttenteMax))
            return false;
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(AttenteMax))
                return false;
        const QByteArray ligne = m_p.readLine().trimmed();
        if (!ligne.startsWith("PORT "))
            return false;
        UIADLL::adresseIAO = QStringLiteral("http://127.0.0.1:%1/").arg(ligne.mid(5).toInt());
        return true;
    }
    void arrete()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    ~Service() { arrete(); }

private:
    QProcess m_p;
};

// The real engine library opened on its own, to compare the binding's answers with.
struct MoteurDirect {
    void *h = dlopen(VELMORIN64_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    UIADLL::TprocEnchere enchere = h ? reinterpret_cast<UIADLL::TprocEnchere>(dlsym(h, "enchere")) : nullptr;
    UIADLL::TprocEcart ecart = h ? reinterpret_cast<UIADLL::TprocEcart>(dlsym(h, "faire_ecart")) : nullptr;
    UIADLL::TprocCarte carte = h ? reinterpret_cast<UIADLL::TprocCarte>(dlsym(h, "Carte")) : nullptr;
    ~MoteurDirect()
    {
        if (h)
            dlclose(h);
    }
};

// The bid of the program's own players when the engine gives none.
std::uint8_t enchereSecours(std::uint8_t seat, std::uint8_t best)
{
    return Ufftia::Disponible() ? Ualtern::evalue(seat, best) : Uia::prend(seat, best);
}

template <std::size_t N>
std::array<int, N> codes(const TEnsCartes &s)
{
    std::array<int, N> t;
    t.fill(99);
    std::size_t i = 0;
    s.pourChaque([&](Tcarte c) { t[i++] = UIADLL::cartevl2zq(c); });
    return t;
}

class Binding : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        UIADLL::resetComplet();
        ASSERT_TRUE(m_dossier.isValid());
        appdata(); // the folders are fixed on first use; the program folder is then ours
        m_ancienPgpath = Umain::pgpath;
        Umain::pgpath = m_dossier.path() + QLatin1Char('/');
        UIADLL::attenteIAO = 2000;
        UIADLL::attentePing = 2000;
    }
    void TearDown() override
    {
        m_service.arrete();
        UIADLL::resetComplet();
        Umain::pgpath = m_ancienPgpath;
        for (const char *v : {"VELMORIN_ESSAI_CARTE", "VELMORIN_ESSAI_POIGNEE", "VELMORIN_ESSAI_ENCHERE",
                              "VELMORIN_ESSAI_ECART", "VELMORIN_ESSAI_TEMOIN"})
            qunsetenv(v);
        JoueursTest::TearDown();
    }
    // Puts a library in the program folder under the binding's file name.
    QString installe(const QString &source)
    {
        const QString cible = Umain::pgpath + UIADLL::nomFichierDLL;
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(source, cible));
        return cible;
    }
    // A four-player deal from a seed: seat 1 dealt first, seat 2 the taker at a garde, seat 2
    // leading the first trick.
    void donne(std::uint32_t graine)
    {
        std::vector<int> paquet(78);
        std::iota(paquet.begin(), paquet.end(), 1);
        std::shuffle(paquet.begin(), paquet.end(), std::mt19937(graine));
        Uia::nombre = 4;
        DonneEnCours.nombre = 4;
        for (int s = 1; s <= 4; ++s) {
            DonneEnCours.jeux[s].clear();
            for (int i = 0; i < 18; ++i)
                DonneEnCours.jeux[s].add(paquet[std::size_t((s - 1) * 18 + i)]);
            Uia::jou[s].jeu = DonneEnCours.jeux[s];
            Uia::jou[s].coul = {};
            Uia::jou[s].jeu.pourChaque([&](Tcarte c) { ++Uia::jou[s].coul[SuiteDe(c)]; });
        }
        DonneEnCours.chien.clear();
        for (int i = 72; i < 78; ++i)
            DonneEnCours.chien.add(paquet[std::size_t(i)]);
        Uia::chiendeb = DonneEnCours.chien;
        Cmeneur = 2;
        Cmax = Garde;
        Uia::nbplis = 1;
        Uia::entame = 2;
        Uia::couleur = 255;
        encour = 2;
        NumTour = 1;
        PartieEnCours = true;
    }
    // The debug log written so far.
    static QString journal()
    {
        QFile log(appdata() + QStringLiteral("debug.txt"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    QTemporaryDir m_dossier;
    QString m_ancienPgpath;
    Service m_service;
};

TEST(BindingNumerotation, LesCartesPassentDUneNumerotationALAutre)
{
    const struct {
        int carte, code;
    } cas[] = {
        {1, 36},  {14, 49},  // hearts: ace, roi
        {15, 22}, {28, 35},  // spades
        {29, 64}, {42, 77},  // diamonds
        {43, 50}, {56, 63},  // clubs
        {57, 1},  {77, 21},  // the Petit, the 21
        {78, 0},             // the Excuse
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.carte);
        EXPECT_EQ(UIADLL::cartevl2zq(c.carte), c.code);
        EXPECT_EQ(UIADLL::cartezq2vl(c.code), c.carte);
    }
    std::vector<int> vus;
    for (int c = 1; c <= 78; ++c) {
        const int z = UIADLL::cartevl2zq(c);
        vus.push_back(z);
        EXPECT_EQ(UIADLL::cartezq2vl(z), c);
    }
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(std::unique(vus.begin(), vus.end()), vus.end());
    EXPECT_EQ(vus.front(), 0);
    EXPECT_EQ(vus.back(), 77);
    // Answers that are not cards pass unchanged; what is neither is no card at all.
    for (int x : {99, 100, 200})
        EXPECT_EQ(UIADLL::cartezq2vl(x), x);
    for (int x : {-1, 78, 98})
        EXPECT_EQ(UIADLL::cartezq2vl(x), 0) << x;
    EXPECT_EQ(UIADLL::cartevl2zq(0), 99);
}

TEST(BindingCompression, LesQuestionsSontRaccourcies)
{
    const QByteArray vingt = QByteArray(",99").repeated(20);
    const struct {
        const char *nom;
        QByteArray avant, apres;
    } cas[] = {
        {"ping", "?commande=ping&param=35", "?commande=ping&param=35"},
        {"sansCaseVide", "?commande=enchere&param=1,2,3 0 0", "?commande=enchere&param=1oatt"},
        {"quatreVides", "?commande=x&param=5,99,99,99,99", "?commande=x&param=5e"},
        {"vingtVides", "?commande=x&param=5" + vingt, "?commande=x&param=5f"},
        {"ligne4", "?commande=x&param=99" + vingt + ",99", "?commande=x&param=g"},
        {"ecartFinitPar79", "?commande=ecart&param=1,2 3,4 79", "?commande=ecart&param=1oc,4+79"},
        {"ligne15", "?commande=x&param=" + QByteArray(",99").repeated(76) + " 79", "?commande=x&param=l79"},
        {"lettres5a14", "?commande=x&param=0,5,1 1,7 4,6", "?commande=x&param=0dirkny"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(UIADLL::QKURL(c.avant), c.apres);
    }
    // The service's side undoes it for any question text.
    std::mt19937 alea(7);
    for (int essai = 0; essai < 200; ++essai) {
        QByteArray p;
        const int n = 1 + int(alea() % 120);
        for (int i = 0; i < n; ++i) {
            if (i)
                p += "  ,,,-"[alea() % 6] == ' ' ? ' ' : (alea() % 2 ? ',' : '-');
            p += QByteArray::number(alea() % 3 ? 99 : int(alea() % 100));
        }
        EXPECT_EQ(UIADLL::DecodeQKURL(UIADLL::QKURL(p)), p) << p.constData();
    }
}

TEST_F(Binding, LeFichierEstVerifieAvantDEtreCharge)
{
    const QString chemin = installe(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    EXPECT_EQ(UIADLL::md5officiel, md5De(chemin)) << "the default digest is the library built alongside";
    EXPECT_EQ(UIADLL::md5parDefaut, UIADLL::md5officiel);
    EXPECT_TRUE(UIADLL::verifieDLL());

    // One byte changed: refused, and never loaded.
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray octets = f.readAll();
        f.close();
        octets[octets.size() / 2] = char(octets[octets.size() / 2] ^ 0x01);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(octets), octets.size());
    }
    EXPECT_FALSE(UIADLL::verifieDLL());
    EXPECT_FALSE(UIADLL::chargerDLL(true));
    EXPECT_EQ(UIADLL::HandleDLL, nullptr);
    EXPECT_TRUE(UIADLL::IAOnlineRequested);

    // The digest the server announced passes too; an empty one matches nothing.
    UIADLL::resetComplet();
    UIADLL::md5bdd = md5De(chemin);
    EXPECT_TRUE(UIADLL::verifieDLL());
    UIADLL::md5bdd.clear();
    UIADLL::md5officiel.clear();
    EXPECT_FALSE(UIADLL::verifieDLL());

    QFile::remove(chemin);
    UIADLL::resetComplet();
    EXPECT_FALSE(UIADLL::verifieDLL());
}

TEST_F(Binding, UneOperationManquanteRefuseLaLibrairie)
{
    const QString chemin = installe(QStringLiteral(MOTEUR_ESSAI_SANS_ENCHERE));
    UIADLL::md5officiel = md5De(chemin);
    donne(3);
    EXPECT_FALSE(UIADLL::chargerDLL(false));
    EXPECT_TRUE(UIADLL::IAOnlineRequested);
    EXPECT_EQ(UIADLL::HandleDLL, nullptr) << "freed after the test";
    // Neither library nor service: the classic player bids.
    const std::uint8_t attendu = enchereSecours(3, Passe);
    EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), attendu);
}

// Loading a library runs its start-up code: the file is checked from its bytes, and loaded only
// once accepted and only to serve. The stand-ins' start-up code leaves a file when it runs.
TEST_F(Binding, RienDeLaLibrairieNeTourneAvantQuElleSoitAcceptee)
{
    const QString temoin = m_dossier.path() + QStringLiteral("/charge");
    qputenv("VELMORIN_ESSAI_TEMOIN", QFile::encodeName(temoin));
    // An operation missing: refused for the start-up test and for a question alike.
    for (const bool garder : {false, true}) {
        SCOPED_TRACE(garder);
        UIADLL::resetComplet();
        UIADLL::md5officiel = md5De(installe(QStringLiteral(MOTEUR_ESSAI_SANS_ENCHERE)));
        EXPECT_FALSE(UIADLL::chargerDLL(garder));
        EXPECT_EQ(UIADLL::HandleDLL, nullptr);
        EXPECT_FALSE(QFile::exists(temoin));
    }
    // Complete: the start-up test reads it; the first question loads it.
    UIADLL::resetComplet();
    UIADLL::md5officiel = md5De(installe(QStringLiteral(MOTEUR_ESSAI)));
    EXPECT_TRUE(UIADLL::chargerDLL(false));
    EXPECT_EQ(UIADLL::HandleDLL, nullptr);
    EXPECT_FALSE(QFile::exists(temoin));
    EXPECT_TRUE(UIADLL::chargerDLL(true));
    EXPECT_NE(UIADLL::procEnchere, nullptr);
    EXPECT_TRUE(QFile::exists(temoin)) << "the start-up code runs once the library serves";
}

// A library with its three operations that the system cannot load is refused by the check, the
// start-up test and a question alike, without any of it running; the loader says why.
TEST_F(Binding, UneLibrairieQueLeSystemeNePeutChargerEstRefusee)
{
    const QString temoin = m_dossier.path() + QStringLiteral("/charge");
    qputenv("VELMORIN_ESSAI_TEMOIN", QFile::encodeName(temoin));
    const struct {
        const char *quoi;
        const char *chemin;
        const char *journal;  // what the debug log tells of it
    } cas[] = {
        {"a library it needs is missing", MOTEUR_ESSAI_DEPENDANCE, "libvelmorin_essai_absente.so.1"},
#ifdef MOTEUR_AUTRE_MACHINE
        {"another machine", MOTEUR_AUTRE_MACHINE, "pour cet ordinateur"},
#endif
    };
    for (const auto &c : cas)
        for (const bool garder : {false, true}) {
            SCOPED_TRACE(std::string(c.quoi) + (garder ? ", kept" : ", tested"));
            UIADLL::resetComplet();
            VideDebug();
            UIADLL::md5officiel = md5De(installe(QString::fromLocal8Bit(c.chemin)));
            ASSERT_TRUE(UIADLL::verifieDLL());
            EXPECT_FALSE(UIADLL::chargerDLL(garder));
            EXPECT_EQ(UIADLL::HandleDLL, nullptr);
            EXPECT_TRUE(UIADLL::IAOnlineRequested);
            EXPECT_TRUE(journal().contains(QLatin1String(c.journal))) << journal().toStdString();
            EXPECT_FALSE(QFile::exists(temoin)) << "the refused library ran";
            // Neither library nor service: the classic player bids.
            donne(3);
            EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), enchereSecours(3, Passe));
        }
}

// The library's discard, asked directly, for a seat's dealt hand with the dog.
TEnsCartes ecartDuMoteur(const MoteurDirect &direct, int seat)
{
    const auto chien = codes<6>(Uia::chiendeb);
    const auto main = codes<18>(DonneEnCours.jeux[seat]);
    std::array<int, 24> mainChien;
    std::copy(main.begin(), main.end(), mainChien.begin());
    std::copy(chien.begin(), chien.end(), mainChien.begin() + 18);
    TEnsCartes ecart;
    for (int k = 1; k <= 6; ++k)
        ecart.add(UIADLL::cartezq2vl(direct.ecart(chien.data(), mainChien.data(), k)));
    return ecart;
}

TEST_F(Binding, LeMoteurReelEncheritEtEcarte)
{
    MoteurDirect direct;
    ASSERT_TRUE(direct.enchere && direct.ecart);
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    // The real library, with its three operations: accepted.
    EXPECT_TRUE(UIADLL::chargerDLL(true));
    ASSERT_NE(UIADLL::HandleDLL, nullptr);
    ASSERT_NE(UIADLL::procEnchere, nullptr);
    ASSERT_NE(UIADLL::procEcart, nullptr);
    EXPECT_NE(UIADLL::procCarte, nullptr);
    EXPECT_FALSE(UIADLL::IAOnlineRequested);

    int prises = 0;
    for (std::uint32_t g = 1; g <= 40; ++g) {
        SCOPED_TRACE(g);
        donne(g);
        for (std::uint8_t s = 1; s <= 4; ++s) {
            const auto main = codes<18>(DonneEnCours.jeux[s]);
            int attendu = direct.enchere(main.data(), Passe, 0);
            if (attendu < 0 || attendu > GardeContre)
                attendu = enchereSecours(s, Passe);
            EXPECT_EQ(UIADLL::EnchereDLL(s, Passe, 0), attendu);
            prises += attendu > 0;
        }
        // Seat 2 takes: his hand holds the dog when he discards.
        Uia::jou[2].jeu |= Uia::chiendeb;
        const TEnsCartes avant = Uia::jou[2].jeu;
        const TEnsCartes attendu = ecartDuMoteur(direct, 2);
        UIADLL::EcartDLL(2);
        EXPECT_EQ(Uia::chien, attendu);
        EXPECT_EQ(Uia::jou[2].jeu, avant - attendu);
        EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();
    }
    EXPECT_GT(prises, 0);
}

// The deal just played, asked again of the library directly at every place, as the binding
// asks it: each seat's handful answer before its first card and its card at every place must be
// what the deal shows. Counts the places checked.
int rejoueAvecLeMoteur(const MoteurDirect &direct)
{
    const std::uint8_t preneur = Cmeneur;
    std::array<int, 6> chien = codes<6>(Uia::chiendeb), ecart = codes<6>(Uia::chien);
    std::array<int, 78> joues;
    joues.fill(99);
    std::array<int, 88> poignees;
    poignees.fill(99);
    int montrees = 0;
    const std::uint8_t premier = Uia::LesPlis[1].entame;
    const int donneur = premier <= 1 ? 4 : premier - 1;
    const int chelem = Uia::jou[preneur].chelem ? 1 : 0;
    int places = 0;
    for (int t = 1; t <= 18; ++t) {
        const Tpli &pli = Uia::LesPlis[t];
        for (int k = 1; k <= 4; ++k) {
            const int s = (pli.entame - 1 + k - 1) % 4 + 1;
            const auto main = codes<18>(DonneEnCours.jeux[s]);
            auto question = [&](int q, int indice) {
                return direct.carte(s, donneur, preneur, chien.data(), Cmax, main.data(), joues.data(), ecart.data(),
                                    montrees, 0, poignees.data(), chelem, q, indice);
            };
            const Tjou &j = Uia::jou[s];
            if (t == 1 && j.coul[4] >= 10) {
                // Asked before the seat's first card: shown when the engine said so, its cards.
                const int montrer = question(1, 0);
                EXPECT_EQ(montrer == 200, !j.poignee.empty()) << "seat " << s;
                TEnsCartes composee;
                for (int i = 1; montrer == 200 && i <= 19; ++i) {
                    const int c = question(1, i);
                    if (c == 99)
                        break;
                    composee.add(UIADLL::cartezq2vl(c));
                }
                EXPECT_EQ(composee, j.poignee) << "seat " << s;
            }
            if (!j.poignee.empty() && t == 1) {
                std::size_t i = 0;
                j.poignee.pourChaque([&](Tcarte c) { poignees[std::size_t(s - 1) * 22 + i++] = UIADLL::cartevl2zq(c); });
                ++montrees;
            }
            EXPECT_EQ(UIADLL::cartezq2vl(question(0, 99)), pli.cartes[k]) << "trick " << t << " seat " << s;
            joues[std::size_t(4 * (t - 1) + k - 1)] = UIADLL::cartevl2zq(pli.cartes[k]);
            ++places;
        }
    }
    return places;
}

// Whole four-player deals with the engine option on and the real library installed, played to
// their score: every bid, discard, handful and card of the computer seats comes from it and is
// accepted as it is; the referee judges every deal, and the first ones are asked again of the
// library directly, question by question.
TEST_F(Binding, DesDonnesEntieresAvecLaLibrairieReelle)
{
    MoteurDirect direct;
    ASSERT_TRUE(direct.carte && direct.ecart);
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    TRecitDonne recit;
    int prises = 0, places = 0, poignees = 0, rejouees = 0;
    for (std::uint32_t g = 1; g <= NbDonnesMoteur; ++g) {
        SCOPED_TRACE(g);
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::nombre = 4;
        Uia::IAdll = true;
        FixeGraine(g);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        EXPECT_TRUE(Uia::IAdll);
        EXPECT_FALSE(UIADLL::IAOnlineRequested);
        EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();
        if (Cmeneur < 1 || Cmeneur > 4)
            continue; // thrown in
        ++prises;
        const auto fautes = jugeDonne(recit, "4 joueurs, moteur, graine " + std::to_string(g));
        ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        if (g > 8)
            continue;
        ++rejouees;
        int somme = 0;
        for (int s = 1; s <= 4; ++s) {
            somme += Ufinpartie::Explication.scores[s];
            poignees += !Uia::jou[s].poignee.empty();
        }
        EXPECT_EQ(somme, 0);
        {
            // One round of bids from the seat after the dealer on, each the library's over the
            // best so far (a petite stands only where the options allow it).
            int meilleure = Passe;
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t s = std::uint8_t((encourp + k) % 4 + 1);
                const auto main = codes<18>(DonneEnCours.jeux[s]);
                int attendu = direct.enchere(main.data(), meilleure, 0);
                if (attendu == Petite && !Uoptions::PetitesAutorisees)
                    attendu = Passe;
                EXPECT_EQ(attendu, Uia::jou[s].contrat) << "seat " << int(s);
                meilleure = std::max<int>(meilleure, Uia::jou[s].contrat);
            }
        }
        if (Cmax <= Garde) {
            // The taker's discard is the library's.
            EXPECT_EQ(Uia::chien, ecartDuMoteur(direct, Cmeneur));
        }
        places += rejoueAvecLeMoteur(direct);
    }
    EXPECT_GT(prises, int(NbDonnesMoteur) * 9 / 10);
    EXPECT_EQ(places, 72 * rejouees);
    EXPECT_GT(poignees, 0) << "no handful shown: pick other seeds";
}

// The taker and a seat numbered lower announce a slam (people's announcements, from the bids):
// the lower seat leads trick 1, and every card of the deal is the real library's, asked by the
// binding with that same leader; the referee judges the deal.
TEST_F(Binding, LeMoteurEntameDepuisLePlusPetitAnnonceurDeChelem)
{
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    // Seat 3 takes a garde contre, and it and seat 1 announce a slam; the others pass.
    struct : Usimulation::TChoixSimples {
        std::uint8_t Contrat(std::uint8_t seat) override
        {
            Uia::jou[seat].chelem = seat == 1 || seat == 3;
            return seat == 3 ? GardeContre : Passe;
        }
    } annonces;
    TRecitDonne recit;
    for (std::uint32_t g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::nombre = 4;
        Uia::IAdll = true;
        FixeGraine(g);
        nouvellePartie();
        // The bids from the scripted seats; from trick 1 on every seat is the engine's.
        Uia::SourceChoix = &annonces;
        while (Uia::nbplis == 0 && AttenteDe != Uextensions::Attente::AucuneDonne)
            ASSERT_TRUE(Usimulation::Etape()) << int(AttenteDe);
        Uia::SourceChoix = nullptr;
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        ASSERT_EQ(Cmeneur, 3);
        EXPECT_EQ(Uia::LesPlis[1].entame, 1);
        EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();
        EXPECT_FALSE(UIADLL::IAOnlineRequested);
        const auto fautes = jugeDonne(recit, "4 joueurs, moteur, chelems 1 et 3, graine " + std::to_string(g));
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }
}

// The computer replay of a deal the program's own players played, with the engine option on:
// the library discards for the replay's taker and plays every card of it.
TEST_F(Binding, LeRejeuJoueAvecLaLibrairieQuandLOptionEstActive)
{
    MoteurDirect direct;
    ASSERT_TRUE(direct.carte && direct.ecart);
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH));
    int rejeux = 0, places = 0, ecarts = 0;
    for (std::uint32_t g = 1; g <= 20 && (rejeux < 2 || ecarts == 0); ++g) {
        SCOPED_TRACE(g);
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::nombre = 4;
        FixeGraine(g);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        if (Cmeneur < 1 || Cmeneur > 4)
            continue;
        Uia::IAdll = true;
        const auto fin = Uia::Joueurs.FinDeRejeu;
        bool vu = false;
        Uia::Joueurs.FinDeRejeu = [&] {
            // The replay's last card: its tricks and discard are still on the table, the last
            // trick not yet filed with the others.
            vu = true;
            Uia::LesPlis[18].entame = Uia::entame;
            Uia::LesPlis[18].cartes = pli;
            places += rejoueAvecLeMoteur(direct);
            if (Cmax <= Garde) {
                EXPECT_EQ(Uia::chien, ecartDuMoteur(direct, Cmeneur));
                ++ecarts;
            }
            return fin();
        };
        Ualtern::IAReplay();
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        Uia::Joueurs.FinDeRejeu = fin;
        EXPECT_TRUE(vu);
        EXPECT_FALSE(Ualtern::iareplayencours);
        EXPECT_TRUE(Uia::IAdll);
        EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();
        ++rejeux;
    }
    EXPECT_GE(rejeux, 2);
    EXPECT_GT(ecarts, 0);
    EXPECT_EQ(places, 72 * rejeux);
}

// Neither library nor service: the replay falls back as the binding does, with its one warning
// at the first trick, the engine option switched off and the program's own players.
TEST_F(Binding, SansMoteurLeRejeuPasseAuxJoueursDuProgramme)
{
    UIADLL::adresseIAO = QStringLiteral("http://127.0.0.1:1/");
    UIADLL::attentePing = 300;
    bool ecart = false;
    for (std::uint32_t g = 1; g <= 40 && !ecart; ++g) {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::nombre = 4;
        FixeGraine(g);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        ecart = Cmeneur >= 1 && Cmeneur <= 4 && Cmax <= Garde;
    }
    ASSERT_TRUE(ecart);
    const std::size_t vus = Uboites::historique().size();
    Uia::IAdll = true;
    const auto fin = Uia::Joueurs.FinDeRejeu;
    bool vu = false;
    Uia::Joueurs.FinDeRejeu = [&] {
        vu = true;
        // The signalling player's discard: six cards of the taker's hand and dog.
        const TEnsCartes mainChien = DonneEnCours.jeux[Cmeneur] | Uia::chiendeb;
        EXPECT_EQ(Uia::chien.count(), 6);
        EXPECT_EQ(Uia::chien - mainChien, TEnsCartes{});
        return fin();
    };
    Ualtern::IAReplay();
    ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
    Uia::Joueurs.FinDeRejeu = fin;
    EXPECT_TRUE(vu);
    EXPECT_FALSE(Ualtern::iareplayencours);
    EXPECT_FALSE(Uia::IAdll);
    EXPECT_EQ(UIADLL::HandleDLL, nullptr);
    int avertissements = 0;
    for (std::size_t k = vus; k < Uboites::historique().size(); ++k)
        avertissements += Uboites::historique()[k].texte.startsWith(QStringLiteral("L'IA web n'est pas présente !"));
    EXPECT_EQ(avertissements, 1);
}

TEST_F(Binding, LaCarteDuMoteurEstVerifiee)
{
    const QString chemin = installe(QStringLiteral(MOTEUR_ESSAI));
    UIADLL::md5officiel = md5De(chemin);
    MonPseudo = QStringLiteral("Moi");
    donne(5);
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    EXPECT_FALSE(UIADLL::IAOnlineRequested);

    // The stand-in plays the seat's first card as dealt; leading, it is legal.
    Tcarte premiere = 0;
    DonneEnCours.jeux[2].pourChaque([&](Tcarte c) {
        if (!premiere)
            premiere = c;
    });
    EXPECT_EQ(UIADLL::JeuDLL(2), premiere);
    EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty());

    // A card of another seat: reported, and the program's own player answers with a legal card.
    Tcarte autre = 0;
    DonneEnCours.jeux[3].pourChaque([&](Tcarte c) {
        if (!autre)
            autre = c;
    });
    qputenv("VELMORIN_ESSAI_CARTE", QByteArray::number(UIADLL::cartevl2zq(autre)));
    const Tcarte c = UIADLL::JeuDLL(2);
    EXPECT_TRUE(Uia::jou[2].jeu.has(c));
    EXPECT_TRUE(Uia::peutjouer(2, c));
    EXPECT_EQ(UIADLL::envoyerBugIA, QStringLiteral("Erreur IA (Moi) pli=1, joueur=2£"));
    // A code that is no card at all, at a live table: no card, the caller decides.
    qputenv("VELMORIN_ESSAI_CARTE", "85");
    Ulive::IsLive = true;
    EXPECT_EQ(UIADLL::JeuDLL(2), 255);
}

TEST_F(Binding, LaPoigneeDuMoteurEstVerifiee)
{
    const QString chemin = installe(QStringLiteral(MOTEUR_ESSAI));
    UIADLL::md5officiel = md5De(chemin);
    donne(6);
    // Seat 2 holds fourteen trumps.
    Tjou &seat2 = Uia::jou[2];
    seat2.jeu.clear();
    for (int c = Petit; c < Petit + 14; ++c)
        seat2.jeu.add(c);
    for (int c = 1; c <= 4; ++c)
        seat2.jeu.add(c);
    seat2.coul[4] = 14;
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    std::vector<int> atouts;
    Uia::jou[2].jeu.pourChaque([&](Tcarte c) {
        if (c >= Petit && c <= VingtEtUn)
            atouts.push_back(UIADLL::cartevl2zq(c));
    });
    auto liste = [&](std::size_t n) {
        QByteArray l;
        for (std::size_t i = 0; i < n; ++i)
            l += QByteArray::number(atouts[i]) + ',';
        return l + "99";
    };
    int codeAutre = -1;
    for (int c = Petit + 14; c <= VingtEtUn && codeAutre < 0; ++c)
        codeAutre = UIADLL::cartevl2zq(c);
    const struct {
        const char *nom;
        QByteArray reponse;
        int cartes;
        TGenrePoignee genre;
    } cas[] = {
        {"simple", liste(10), 10, TGenrePoignee::Simple},
        {"double", liste(13), 13, TGenrePoignee::Double},
        {"sixAtouts", liste(6), 0, TGenrePoignee::Aucune},
        {"carteDUnAutre", QByteArray::number(codeAutre) + ',' + liste(10), 0, TGenrePoignee::Aucune},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        Tjou &j = Uia::jou[2];
        j.genrePoignee = TGenrePoignee::Aucune;
        j.poignee.clear();
        qputenv("VELMORIN_ESSAI_POIGNEE", c.reponse);
        UIADLL::PoigneeDLL(2);
        EXPECT_EQ(j.poignee.count(), c.cartes);
        EXPECT_EQ(j.genrePoignee, c.genre);
    }
    // No handful wanted.
    qunsetenv("VELMORIN_ESSAI_POIGNEE");
    UIADLL::PoigneeDLL(2);
    EXPECT_TRUE(Uia::jou[2].poignee.empty());
}

// The taker's hand and dog hold only four plain cards below the roi, so his discard holds two
// trumps. The library's discard of three trumps breaks that rule: the program's own player
// discards in its place, as for a refused card, and the deal goes on to its
// end under the referee. A discard by the rule is the one kept.
TEST_F(Binding, LEcartDuMoteurSuitLaRegleDeLEcart)
{
    const QString chemin = installe(QStringLiteral(MOTEUR_ESSAI));
    UIADLL::md5officiel = md5De(chemin);
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    for (int t = 2; t <= 16; ++t)
        d.jeux[2].add(atout(t));
    for (Tcarte roi : {coeur(14), pique(14), carreau(14)})
        d.jeux[2].add(roi);
    for (Tcarte c : {coeur(1), pique(1), carreau(1), trefle(1), trefle(14), atout(17)})
        d.chien.add(c);
    std::uint8_t seat = 1;
    for (int c = 1; c <= 78; ++c) {
        if (d.jeux[2].has(c) || d.chien.has(c))
            continue;
        d.jeux[seat].add(c);
        seat = seat == 1 ? 3 : seat == 3 ? 4 : 1;
    }
    const TEnsCartes bon = ens({coeur(1), pique(1), carreau(1), trefle(1), atout(2), atout(3)});
    const TEnsCartes troisAtouts = ens({coeur(1), pique(1), carreau(1), atout(2), atout(3), atout(4)});
    const auto liste = [](const TEnsCartes &cartes) {
        QByteArray l;
        cartes.pourChaque([&](Tcarte c) { l += (l.isEmpty() ? "" : ",") + QByteArray::number(UIADLL::cartevl2zq(c)); });
        return l;
    };
    TRecitDonne recit;
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        UIADLL::resetComplet();
        UIADLL::md5officiel = md5De(chemin);
        Uia::IAdll = true;
        // Seat 2 takes at a garde; everyone else passes.
        Ureseau::ContratObligatoire = Ureseau::ContratsParPlace;
        Ureseau::ContratsObligatoires = {};
        Ureseau::ContratsObligatoires[2] = 9;
        qputenv("VELMORIN_ESSAI_ECART", liste(refuse ? troisAtouts : bon));
        lancePartie(d);
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        ASSERT_EQ(Cmeneur, 2);
        ASSERT_EQ(Cmax, Garde);
        EXPECT_TRUE(Uia::IAdll);
        if (refuse)
            EXPECT_NE(Uia::chien, troisAtouts);
        else
            EXPECT_EQ(Uia::chien, bon);
        EXPECT_TRUE(Uia::EcartValide(d.jeux[2] | d.chien, Uia::chien, 6));
        const auto fautes = jugeDonne(recit, refuse ? "ecart du moteur refuse" : "ecart du moteur garde");
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }
}

TEST_F(Binding, LeServiceEnLigneRepondQuandLaLibrairieEstRefusee)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH), QStringLiteral(MOTEUR_ESSAI)}));
    MoteurDirect direct;
    ASSERT_TRUE(direct.enchere && direct.ecart);
    donne(11);
    // No library in the program folder: the service is calibrated and used.
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    EXPECT_TRUE(UIADLL::IAOnlineRequested);
    EXPECT_GT(UIADLL::IAOnlineDelai, 0);

    for (std::uint8_t s = 1; s <= 4; ++s) {
        const auto main = codes<18>(DonneEnCours.jeux[s]);
        int attendu = direct.enchere(main.data(), Garde, 0);
        if (attendu < 0 || attendu > GardeContre || (attendu && attendu <= Garde))
            attendu = enchereSecours(s, Garde);
        EXPECT_EQ(UIADLL::EnchereDLL(s, Garde, 0), attendu) << int(s);
    }
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Verte);

    Uia::jou[2].jeu |= Uia::chiendeb;
    const TEnsCartes avant = Uia::jou[2].jeu;
    UIADLL::EcartDLL(2);
    EXPECT_EQ(Uia::chien.count(), 6);
    EXPECT_EQ(Uia::jou[2].jeu, avant - Uia::chien);
    EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();

    Tcarte premiere = 0;
    DonneEnCours.jeux[2].pourChaque([&](Tcarte c) {
        if (!premiere)
            premiere = c;
    });
    Uia::jou[2].jeu -= Uia::chien;
    if (Uia::jou[2].jeu.has(premiere)) {
        EXPECT_EQ(UIADLL::JeuDLL(2), premiere);
    }

    // The service stops: the program's own players answer.
    m_service.arrete();
    UIADLL::attenteIAO = 300;
    const std::uint8_t classique = enchereSecours(3, Passe);
    EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), classique);
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Rouge);
    const Tcarte c = UIADLL::JeuDLL(2);
    EXPECT_TRUE(Uia::jou[2].jeu.has(c));
    EXPECT_TRUE(Uia::peutjouer(2, c));
}

TEST_F(Binding, UneReponseEnRetardEstIgnoree)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH)}, 400));
    MoteurDirect direct;
    donne(2);
    UIADLL::IAOnlineRequested = true;
    UIADLL::attenteIAO = 150;
    // Both tries give up before the service answers.
    EXPECT_EQ(UIADLL::EnchereDLL(1, Passe, 0), enchereSecours(1, Passe));
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Rouge);
    // The next question gets its own answer, not the late one of seat 1.
    UIADLL::attenteIAO = 3000;
    const auto main = codes<18>(DonneEnCours.jeux[4]);
    int attendu = direct.enchere(main.data(), Petite, 0);
    if (attendu < 0 || attendu > GardeContre || (attendu && attendu <= Petite))
        attendu = enchereSecours(4, Petite);
    EXPECT_EQ(UIADLL::EnchereDLL(4, Petite, 0), attendu);
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Verte);
}

// The online engine service is asked through the player's HTTP proxy while it is set, straight
// once it is taken away.
TEST_F(Binding, LeServiceEnLigneSuitLeProxyDuJoueur)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH)}));
    ProxyEssai proxy;
    ASSERT_TRUE(proxy.pret());
    MoteurDirect direct;
    ASSERT_TRUE(direct.enchere);
    donne(2);
    UIADLL::IAOnlineRequested = true;
    const auto demande = [&](std::uint8_t s) {
        const auto main = codes<18>(DonneEnCours.jeux[s]);
        int attendu = direct.enchere(main.data(), Petite, 0);
        if (attendu < 0 || attendu > GardeContre || (attendu && attendu <= Petite))
            attendu = enchereSecours(s, Petite);
        EXPECT_EQ(UIADLL::EnchereDLL(s, Petite, 0), attendu) << int(s);
        EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Verte);
    };

    Ureseau::proxy.enabled = true;
    Ureseau::proxy.Ad = QStringLiteral("127.0.0.1");
    Ureseau::proxy.Port = QString::number(proxy.port());
    Ureseau::SetParamProxySSL();
    demande(4);
    ASSERT_EQ(proxy.requetes().size(), 1);
    EXPECT_EQ(proxy.requetes()[0].methode, "GET");
    EXPECT_TRUE(proxy.requetes()[0].cible.startsWith("/cgi-bin/tirntruc")) << proxy.requetes()[0].cible.toStdString();
    EXPECT_EQ("http://" + proxy.requetes()[0].hote + '/', UIADLL::adresseIAO.toLatin1());

    Ureseau::proxy.enabled = false;
    Ureseau::SetParamProxySSL();
    const int connexions = proxy.connexions();
    demande(3);
    EXPECT_EQ(proxy.requetes().size(), 1);
    EXPECT_EQ(proxy.connexions(), connexions);
}

// A request completes whatever its status: a service that answers with an error is not asked a
// second time, and the question falls to the program's own players at once.
TEST_F(Binding, UneErreurDuServiceNEstPasReessayee)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(MOTEUR_ESSAI_SANS_ENCHERE)}));
    donne(2);
    UIADLL::IAOnlineRequested = true;
    VideDebug();
    // The service has no bid to give: it answers "400 Bad Request", empty.
    EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), enchereSecours(3, Passe));
    EXPECT_TRUE(UIADLL::IAOnlineReady);
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Rouge);
    const QString j = journal();
    EXPECT_TRUE(j.contains(QStringLiteral("[IAO] AlloIA"))) << j.toStdString();
    EXPECT_FALSE(j.contains(QStringLiteral("[IAO] Last Chance"))) << j.toStdString();
}

// A calibration that gets no answer, from a service that stays silent or from a closed port,
// turns the engine option off and the light red.
TEST_F(Binding, UnCalibrageSansReponseEteintLeMoteur)
{
    for (const bool silencieux : {true, false}) {
        SCOPED_TRACE(silencieux ? "silent service" : "closed port");
        UIADLL::resetComplet();
        Umain::pgpath = m_dossier.path() + QLatin1Char('/');
        if (silencieux) {
            ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH)}, 60000));
        } else {
            m_service.arrete();
            UIADLL::adresseIAO = QStringLiteral("http://127.0.0.1:1/");
        }
        UIADLL::attentePing = 300;
        Uia::IAdll = true;
        // No library in the program folder: the service is calibrated.
        EXPECT_FALSE(UIADLL::chargerDLL(true));
        EXPECT_TRUE(UIADLL::IAOnlineRequested);
        EXPECT_FALSE(Uia::IAdll);
        EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Rouge);
        // Measured once: the next question does not calibrate again.
        EXPECT_GT(UIADLL::IAOnlineDelai, 0);
        EXPECT_FALSE(UIADLL::chargerDLL(true));
    }
}

// A question asked while another waits for the service (a discard from the events of a bid's
// wait) waits for the request under way, then gets its own answer; the bid gets its own too.
TEST_F(Binding, UneQuestionPendantUneAutreAttendSonTour)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH)}, 300));
    MoteurDirect direct;
    ASSERT_TRUE(direct.enchere && direct.ecart);
    donne(11);
    UIADLL::IAOnlineRequested = true;
    UIADLL::attenteIAO = 20000;
    VideDebug();
    Uia::jou[2].jeu |= Uia::chiendeb;
    const TEnsCartes ecartAttendu = ecartDuMoteur(direct, 2);
    bool ecartFait = false;
    QTimer::singleShot(50, [&] {
        UIADLL::EcartDLL(2);
        ecartFait = true;
    });
    const auto main = codes<18>(DonneEnCours.jeux[3]);
    int attendu = direct.enchere(main.data(), Passe, 0);
    if (attendu < 0 || attendu > GardeContre)
        attendu = enchereSecours(3, Passe);
    EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), attendu);
    ASSERT_TRUE(ecartFait) << "the discard was asked during the bid's wait";
    EXPECT_EQ(Uia::chien, ecartAttendu);
    EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();
    const QString j = journal();
    EXPECT_FALSE(j.contains(QStringLiteral("Faire_écart ERREUR"))) << j.toStdString();
    EXPECT_FALSE(j.contains(QStringLiteral("[IAO] Last Chance"))) << j.toStdString();
    EXPECT_EQ(UIADLL::IAled, UIADLL::Led::Verte);
}

// A library that throws: the question goes to the online service, for that question alone for a
// bid or a discard, for good for a card.
TEST_F(Binding, UneExceptionDeLaLibrairiePasseAuServiceEnLigne)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH)}));
    MoteurDirect direct;
    ASSERT_TRUE(direct.enchere && direct.ecart);
    UIADLL::md5officiel = md5De(installe(QStringLiteral(MOTEUR_LANCE)));
    donne(11);
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    ASSERT_NE(UIADLL::HandleDLL, nullptr);
    ASSERT_FALSE(UIADLL::IAOnlineRequested);
    VideDebug();

    const auto main = codes<18>(DonneEnCours.jeux[3]);
    int attendu = direct.enchere(main.data(), Passe, 0);
    if (attendu < 0 || attendu > GardeContre)
        attendu = enchereSecours(3, Passe);
    EXPECT_EQ(UIADLL::EnchereDLL(3, Passe, 0), attendu);
    EXPECT_FALSE(UIADLL::IAOnlineRequested);

    Uia::jou[2].jeu |= Uia::chiendeb;
    const TEnsCartes ecartAttendu = ecartDuMoteur(direct, 2);
    UIADLL::EcartDLL(2);
    EXPECT_EQ(Uia::chien, ecartAttendu);
    EXPECT_FALSE(UIADLL::IAOnlineRequested);

    const Tcarte c = UIADLL::JeuDLL(2);
    EXPECT_TRUE(Uia::jou[2].jeu.has(c));
    EXPECT_TRUE(Uia::peutjouer(2, c));
    EXPECT_TRUE(UIADLL::IAOnlineRequested) << "a card question's exception turns to the service for good";
    EXPECT_EQ(UIADLL::JeuDLL(2), c);
    const QString j = journal();
    for (const char *ligne : {"[DLLERREUR] IAOEnchère ?", "[DLLERREUR] IAOFaire_Ecart ?", "[DLLERREUR] IAOCarte ?"})
        EXPECT_EQ(j.count(QString::fromUtf8(ligne)), 1) << ligne << "\n" << j.toStdString();
    EXPECT_EQ(j.count(QStringLiteral("[IAO] carte OK")), 2);
}

TEST_F(Binding, SansMoteurLaTableDeCompetitionSArrete)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH), QStringLiteral(MOTEUR_ESSAI)}));
    donne(4);
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    m_service.arrete();
    UIADLL::attenteIAO = 300;
    Ureseau::JeuInternet = true;
    Ureseau::MaTable.espaceCompet = true;
    bool menu = false;
    UIADLL::RetourMenu = [&] { menu = true; };
    EXPECT_EQ(UIADLL::JeuDLL(2), 0);
    EXPECT_FALSE(PartieEnCours);
    EXPECT_TRUE(menu);
    ASSERT_FALSE(Uboites::historique().empty());
    const auto &b = Uboites::historique().back();
    EXPECT_EQ(b.texte, QStringLiteral("IA Online indisponible.\rVeuillez vérifier votre installation de Velmorin."));
    EXPECT_EQ(b.titre, QStringLiteral("Erreur d’accès"));
    UIADLL::RetourMenu = nullptr;
}

// Whole four-player deals with the engine option on: through the service while it runs, then
// by the program's own players once it is gone, the option off.
TEST_F(Binding, DesDonnesEntieresAvecLeMoteur)
{
    ASSERT_TRUE(m_service.demarre({QStringLiteral(VELMORIN64_LIBRARY_PATH), QStringLiteral(MOTEUR_ESSAI)}));
    VideDebug();
    for (std::uint32_t g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uia::nombre = 4;
        Uia::IAdll = true;
        FixeGraine(g);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
        EXPECT_TRUE(Uia::IAdll);
    }
    QFile log(appdata() + QStringLiteral("debug.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("[IAO] Enchère OK")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[IAO] carte OK")));

    m_service.arrete();
    UIADLL::resetComplet();
    Umain::pgpath = m_dossier.path() + QLatin1Char('/');
    UIADLL::attentePing = 300;
    ResetCouches();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    Uia::nombre = 4;
    Uia::IAdll = true;
    FixeGraine(9);
    nouvellePartie();
    ASSERT_TRUE(Usimulation::JoueDonne()) << int(AttenteDe);
    // The calibration at the first question got no answer: the engine option went off there, and
    // no card question warns afterwards.
    EXPECT_FALSE(Uia::IAdll);
    int avertissements = 0;
    for (const auto &b : Uboites::historique())
        avertissements += b.texte.startsWith(QStringLiteral("L'IA web n'est pas présente !"));
    EXPECT_EQ(avertissements, 0);
}

} // namespace
