#include "ArbitreDonne.h"
#include "ModeleTest.h"
#include "ServeurWebEssai.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/Ufinpartie.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "players/Ualtern.h"
#include "game/Uia.h"

#include "base/TIniFile.h"
#include "game/UextensionsDonne.h"
#include "players/Usimulation.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <functional>
#include <limits>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Uextensions;

namespace {

QByteArray lit(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

class Fichiers : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        for (const QString &nom : QDir(appdata()).entryList(QDir::Files))
            QFile::remove(appdata() + nom);
        VideDebug();
    }
    QString debug() const { return QString::fromUtf8(lit(appdata() + "debug.txt")); }
    QString chemin(const QString &nom) const { return dir.filePath(nom); }

    // A deal whose seat i holds a recognisable run of cards, dealer byte e.
    static Tdonne donne(int n, int e)
    {
        Tdonne d;
        d.nombre = std::uint8_t(n);
        d.encourp = std::uint8_t(e);
        const int jeu = n == 3 ? 24 : n == 4 ? 18 : 15;
        int c = 1;
        for (int i = 1; i <= n; ++i)
            for (int k = 0; k < jeu; ++k)
                d.jeux[i].add(c++);
        while (c <= 78)
            d.chien.add(c++);
        return d;
    }
    static QByteArray octets(const Tdonne &d)
    {
        QByteArray b(194, '\0');
        std::memcpy(b.data(), &d, 194);
        return b;
    }

    QTemporaryDir dir;
};

// ---- Saved deals -------------------------------------------------------------------------------

TEST_F(Fichiers, SavedDealIs194BytesAndLoadsBackEqual)
{
    DonneEnCours = donne(4, 2);
    Uia::chiendeb = DonneEnCours.chien;
    ASSERT_TRUE(sauvepartie(chemin("a.don")));
    EXPECT_EQ(lit(chemin("a.don")), octets(DonneEnCours));

    const Tdonne sauvee = DonneEnCours;
    ResetCouches();
    Ureseau::ContratObligatoire = 7;
    ASSERT_TRUE(chargepartie(chemin("a.don")));
    EXPECT_EQ(DonneEnCours, sauvee); // default position keeps the stored seating
    EXPECT_EQ(Uia::nombre, 4);
    EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::AucunContratImpose);
}

TEST_F(Fichiers, SaveUnscramblesADogHeldOnlyScrambled)
{
    DonneEnCours = donne(5, 0);
    const TEnsCartes chien = DonneEnCours.chien;
    DonneEnCours.chien.clear();
    chiendebcrypte = Encrypte(TexteDe(chien));
    ASSERT_TRUE(sauvepartie(chemin("b.don")));
    Tdonne d;
    TcontratsImposes t;
    bool avec = false;
    ASSERT_TRUE(LitDonne(lit(chemin("b.don")), d, t, avec));
    EXPECT_EQ(d.chien, chien);
    EXPECT_TRUE(Uia::chiendeb.empty());
}

// The box names the file, whole, and why it could not be written.
TEST_F(Fichiers, FailedSaveShowsTheBoxAndKeepsTheOldFile)
{
    DonneEnCours = donne(3, 0);
    EXPECT_FALSE(sauvepartie(chemin("absent/c.don")));
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].texte,
              "Impossible d'écrire la donne dans le fichier « " + chemin("absent/c.don") + " » : le dossier n'existe pas.");
    EXPECT_EQ(Uboites::historique()[0].titre, "Erreur fichier");
    EXPECT_TRUE(debug().contains("Sauvegarde partie : Pb IO="));
}

TEST_F(Fichiers, TrailerAndRotationToTheFirstPlayer)
{
    // Five players, dealer seat 3 (byte 2); the person takes position 2, the first to play.
    // Codes above the contracts are read too ("at least" a contract, and the seat's own choice).
    Tdonne d = donne(5, 2);
    QByteArray b = octets(d);
    const std::uint8_t codes[5] = {0, 7, 10, 5, 200};
    for (std::uint8_t c : codes)
        b += char(c);
    ecrit(chemin("e.don"), b);

    int vuNombre = 0, vuEncourp = -1;
    ChoisiPosition = [&](int n, int e) {
        vuNombre = n;
        vuEncourp = e;
        return 2;
    };
    ASSERT_TRUE(chargepartie(chemin("e.don")));
    const Tdonne lancee = DonneEnCours;
    EXPECT_EQ(vuNombre, 5);
    EXPECT_EQ(vuEncourp, 2);
    // newpos = ((2 + 2 - 1) mod 5) + 1 = 4: former seat 4 becomes seat 1, everything moves back 3.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(lancee.jeux[i], d.jeux[((4 + i - 2) % 5) + 1]) << i;
    EXPECT_EQ(lancee.encourp, ((2 - 4 + 5) % 5) + 1);
    EXPECT_EQ(lancee.chien, d.chien);
    EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::ContratsParPlace);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Ureseau::ContratsObligatoires[((i - 4 + 5) % 5) + 1], codes[i - 1]) << i;
    // The person, seat 1 now, is the first to play: the seat after the dealer.
    Uia::nombre = 5;
    std::uint8_t premier = std::uint8_t(lancee.donneur());
    aug(premier);
    EXPECT_EQ(premier, 1);
}

TEST_F(Fichiers, ImposedContractsLastForTheLoadedDealAndItsReplaysOnly)
{
    // Every seat forced to pass.
    ecrit(chemin("p.don"), octets(donne(4, 0)) + QByteArray(5, '\0'));
    ASSERT_TRUE(chargepartie(chemin("p.don")));
    EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::ContratsParPlace);
    EXPECT_EQ(ContratSelonCode(2, Garde), Passe);

    lancePartie(DonneEnCours); // "Rejouer"
    EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::ContratsParPlace);
    EXPECT_EQ(ContratSelonCode(2, Garde), Passe);

    ASSERT_TRUE(DoitDistribuer);
    nouvellePartieOff(); // a new deal at random
    EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::AucunContratImpose);
    EXPECT_FALSE(CodesParPlace());
    EXPECT_EQ(ContratSelonCode(2, Garde), Garde);
}

// Deals the program dealt, saved, then loaded back with the person at each position in turn
// (dealer, first to play, ...) and with the trailer's imposed contracts, played to their end by
// the computer seats: the referee judges each, the first lead included.
TEST_F(Fichiers, SavedDealsLoadedAtEachPositionArePlayedByTheRules)
{
    TRecitDonne recit;
    for (int n = 3; n <= 5; ++n) {
        Uia::nombre = std::uint8_t(n);
        FixeGraine(std::uint32_t(40 + n));
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne());
        const QString fichier = chemin(QStringLiteral("jouee%1.don").arg(n));
        ASSERT_TRUE(sauvepartie(fichier));
        // The same deal with a garde contre imposed on the seat that deals it, every other seat
        // passing.
        const QByteArray simple = lit(fichier);
        const int donneur = simple[0] % n + 1;
        QByteArray codes(5, '\0');
        codes[donneur - 1] = 7;
        const QString impose = chemin(QStringLiteral("imposee%1.don").arg(n));
        ecrit(impose, simple + codes);
        for (const QString &f : {fichier, impose}) {
            for (int position = 1; position <= n; ++position) {
                const std::string nom = QStringLiteral("%1, position %2").arg(QFileInfo(f).fileName()).arg(position).toStdString();
                SCOPED_TRACE(nom);
                ChoisiPosition = [position](int, int) { return position; };
                ASSERT_TRUE(chargepartie(f));
                ASSERT_TRUE(Usimulation::JoueDonne());
                const auto fautes = jugeDonne(recit, nom);
                EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
                // The person sat where it chose: the dealer at position 1, the first to play at 2.
                EXPECT_EQ((1 - encourp + n) % n + 1, position);
                if (f == impose) {
                    EXPECT_EQ(Cmax, GardeContre);
                    EXPECT_EQ(Cmeneur, encourp);
                }
            }
        }
    }
    ChoisiPosition = nullptr;
    Ureseau::ContratObligatoire = Ureseau::AucunContratImpose;
}

TEST_F(Fichiers, PositionOneWithDealerByteZeroTurnsNothing)
{
    EXPECT_EQ(NouvellePosition(1, 0, 4), 1);
    Tdonne d = donne(4, 0), t = d;
    TourneDonne(t, nullptr, 1);
    EXPECT_EQ(t, d);
}

TEST_F(Fichiers, BadDealFilesAreRefusedAndChangeNothing)
{
    const Tdonne bon = donne(4, 1);
    auto avec = [&](auto change) {
        QByteArray b = octets(bon);
        change(b);
        return b;
    };
    const std::pair<const char *, QByteArray> cases[] = {
        {"vide", QByteArray()},
        {"195 octets", avec([](QByteArray &b) { b += '\x01'; })},
        {"198 octets", avec([](QByteArray &b) { b += QByteArray(4, '\x01'); })},
        {"200 octets", avec([](QByteArray &b) { b += QByteArray(6, '\x01'); })},
        {"193 octets", avec([](QByteArray &b) { b.chop(1); })},
        {"nombre 2", avec([](QByteArray &b) { b[1] = 2; })},
        {"nombre 6", avec([](QByteArray &b) { b[1] = 6; })},
        {"donneur 9", avec([](QByteArray &b) { b[0] = 9; })},
        {"carte en double", avec([](QByteArray &b) { b[34 + 32] = char(b[34 + 32] | 0x02); })},
        {"carte 0", avec([](QByteArray &b) { b[2] = char(b[2] | 0x01); })},
        {"carte 79", avec([](QByteArray &b) { b[2 + 9] = char(b[2 + 9] | 0x80); })},
        {"cinquième jeu à quatre", avec([](QByteArray &b) { b[34 + 4 * 32] = 0x02; })},
    };
    for (const auto &[nom, b] : cases) {
        ResetCouches();
        ecrit(chemin("m.don"), b);
        bool demande = false;
        ChoisiPosition = [&](int, int) { demande = true; return 1; };
        EXPECT_FALSE(chargepartie(chemin("m.don"))) << nom;
        EXPECT_EQ(DonneEnCours, Tdonne{}) << nom;
        EXPECT_FALSE(PartieEnCours) << nom;
        EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne) << nom;
        EXPECT_FALSE(demande) << nom;
        EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::AucunContratImpose) << nom;
        ASSERT_EQ(Uboites::historique().size(), 1u) << nom;
        EXPECT_TRUE(Uboites::historique()[0].texte.startsWith("Impossible de lire !\n")) << nom;
    }
    ResetCouches();
    EXPECT_FALSE(chargepartie(chemin("absent.don")));
    EXPECT_EQ(Uboites::historique().size(), 1u);
}

// ---- Score files -------------------------------------------------------------------------------

class Scores : public Fichiers {};

TEST_F(Scores, RoundTripKeepsEachPlayerCountApart)
{
    EffaceScores();
    for (int n = 3; n <= 5; ++n)
        for (int k = 0; k < n; ++k) {
            const int r = NouvelleLigneScore(n, true);
            for (int s = 1; s <= n; ++s)
                Score[n][r][s] = Score[n][r - 1][s] + (s == 1 ? -1000000 * n : 250 + k);
        }
    sauveScores();
    EXPECT_EQ(lit(FichierScores(3)).size(), 2 + 20 * 3);
    const auto avant = Score;
    const auto comptes = nbparties;
    Ualtern::totptsmatch = 12.5;
    chargeScores();
    EXPECT_EQ(Ualtern::totptsmatch, 0);
    EXPECT_EQ(nbparties, comptes);
    for (int n = 3; n <= 5; ++n)
        for (int r = 0; r <= nbparties[n]; ++r)
            EXPECT_EQ(Score[n][r], avant[n][r]) << n << " " << r;
    EXPECT_FALSE(debug().contains("Pb IO"));
}

TEST_F(Scores, MissingFileGivesNoRowsOnlyForItsCount)
{
    EffaceScores();
    nbparties[4] = 2;
    Score[4][1][1] = 10;
    Score[4][2][1] = 30;
    sauveScores();
    QFile::remove(FichierScores(3));
    chargeScores();
    EXPECT_EQ(nbparties[3], 0);
    EXPECT_EQ(nbparties[4], 2);
    EXPECT_EQ(Score[4][2][1], 30);
    EXPECT_TRUE(debug().contains("chargeScores : Pb IO"));
}

TEST_F(Scores, DamagedFileIsSetAsideNeverOverwritten)
{
    EffaceScores();
    nbparties[3] = 1;
    nbparties[5] = 3;
    Score[5][3][2] = -7;
    sauveScores();
    QByteArray coupe = lit(FichierScores(5));
    coupe.chop(5); // cut inside the last row
    ecrit(FichierScores(5), coupe);

    chargeScores();
    EXPECT_EQ(nbparties[5], 0);
    EXPECT_EQ(nbparties[3], 1);
    EXPECT_EQ(lit(FichierScores(5) + ".bak"), coupe);
    EXPECT_TRUE(debug().contains("scores5.dat.bak"));

    // Recording at three players rewrites the files; the damaged history stays aside.
    nbparties[3] = 2;
    sauveScores();
    EXPECT_EQ(lit(FichierScores(5) + ".bak"), coupe);
    EXPECT_EQ(lit(FichierScores(5)).size(), 2);
    // A second damaged file does not replace the first copy.
    ecrit(FichierScores(5), "x");
    chargeScores();
    EXPECT_EQ(lit(FichierScores(5) + ".bak"), coupe);
    EXPECT_EQ(lit(FichierScores(5) + ".bak1"), "x");
}

TEST_F(Scores, TotalsBeyondTheirLimitMakeTheFileDamaged)
{
    struct Cas {
        std::int32_t valeur;
        bool abime;
    };
    for (const Cas &c : {Cas{ScoreCumuleMax, false}, Cas{-ScoreCumuleMax, false}, Cas{ScoreCumuleMax + 1, true},
                         Cas{2147483000, true}, Cas{std::numeric_limits<std::int32_t>::min(), true}}) {
        SCOPED_TRACE(c.valeur);
        ResetCouches();
        QFile::remove(FichierScores(4) + ".bak");
        EffaceScores();
        nbparties[4] = 2;
        Score[4][1][3] = 10;
        Score[4][2][3] = c.valeur;
        sauveScores();
        const QByteArray fichier = lit(FichierScores(4));
        chargeScores();
        EXPECT_EQ(nbparties[4], c.abime ? 0 : 2);
        EXPECT_EQ(QFile::exists(FichierScores(4) + ".bak"), c.abime);
        if (c.abime)
            EXPECT_EQ(lit(FichierScores(4) + ".bak"), fichier);
        else
            EXPECT_EQ(Score[4][2][3], c.valeur);
    }
}

// A score file of r rows whose totals tell the count and the row apart.
QByteArray fichierDe(int n, int r)
{
    QByteArray b;
    b += char(r);
    b += '\0';
    for (int k = 1; k <= r; ++k)
        for (int s = 1; s <= 5; ++s) {
            const std::int32_t v = s <= n ? 100 * n + 10 * k - s : 0;
            b += QByteArray(reinterpret_cast<const char *>(&v), 4);
        }
    return b;
}

// Only tables read from their files in this run are ever written over them; a table read again
// keeps what it had recorded since, and the replay's match points.
TEST_F(Scores, OnlyTheTablesReadFromTheirFilesAreWritten)
{
    const QByteArray h3 = fichierDe(3, 2), h4 = fichierDe(4, 3), h5 = fichierDe(5, 1);
    ecrit(FichierScores(3), h3);
    ecrit(FichierScores(4), h4);
    ecrit(FichierScores(5), h5);
    const auto inchanges = [&] {
        EXPECT_EQ(lit(FichierScores(3)), h3);
        EXPECT_EQ(lit(FichierScores(4)), h4);
        EXPECT_EQ(lit(FichierScores(5)), h5);
    };
    // Nothing read yet, then emptied after a reading.
    nbparties[4] = 1;
    sauveScores();
    inchanges();
    chargeScores();
    RAZscores();
    sauveScores();
    inchanges();

    // A row not recorded (recording off) at four players; a row recorded at three whose save
    // has not been made yet.
    chargeScores();
    Score[4][NouvelleLigneScore(4, false)][1] = 7;
    Score[3][NouvelleLigneScore(3, true)][1] = 9;
    Ualtern::totptsmatch = 2.5;
    ReprendScores();
    EXPECT_EQ(nbparties[4], 3);
    EXPECT_EQ(Score[4][3][1], 100 * 4 + 30 - 1);
    EXPECT_EQ(nbparties[3], 3);
    EXPECT_EQ(Score[3][3][1], 9);
    EXPECT_EQ(Ualtern::totptsmatch, 2.5);
    Score[4][NouvelleLigneScore(4, false)][1] = 7;
    sauveScores();
    EXPECT_EQ(lit(FichierScores(4)), h4);
    EXPECT_EQ(lit(FichierScores(3)).size(), 2 + 3 * 20);

    // The player clears the recorded scores: every file empties.
    EffaceScores();
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(lit(FichierScores(n)), QByteArray(2, '\0')) << n;
}

// A program started on a deal file with recording on, no score read yet: the loaded deal counts
// nothing and leaves every file as it was; the next deal's row goes on the recorded history.
TEST_F(Scores, ADealLoadedBeforeAnyScoreWasReadAddsToTheHistory)
{
    const QByteArray h3 = fichierDe(3, 2), h4 = fichierDe(4, 3), h5 = fichierDe(5, 1);
    ecrit(FichierScores(3), h3);
    ecrit(FichierScores(4), h4);
    ecrit(FichierScores(5), h5);
    Uoptions::GardeScores = true;
    ecrit(chemin("d.don"), octets(donne(4, 1)));
    ASSERT_TRUE(chargepartie(chemin("d.don")));
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_FALSE(CompteLaPartie);
    EXPECT_EQ(lit(FichierScores(3)), h3);
    EXPECT_EQ(lit(FichierScores(4)), h4);
    EXPECT_EQ(lit(FichierScores(5)), h5);

    FixeGraine(37);
    nouvellePartie(); // "Continuer"
    ASSERT_TRUE(Usimulation::JoueDonne());
    ASSERT_TRUE(CompteLaPartie);
    QByteArray attendu = h4;
    attendu[0] = 4;
    for (int s = 1; s <= 5; ++s) {
        const std::int32_t v = (s <= 4 ? 100 * 4 + 30 - s : 0) + Ufinpartie::Explication.scores[s];
        attendu += QByteArray(reinterpret_cast<const char *>(&v), 4);
    }
    EXPECT_EQ(lit(FichierScores(4)), attendu);
    EXPECT_EQ(lit(FichierScores(3)), h3);
    EXPECT_EQ(lit(FichierScores(5)), h5);
}

TEST_F(Scores, RowCountStopsAtItsLimitKeepingTheLatestTotals)
{
    nbparties[4] = 65534;
    Score[4][1][1] = 1;
    Score[4][65534][1] = 99;
    EXPECT_EQ(NouvelleLigneScore(4, true), 65535);
    Score[4][65535][1] = 100;
    EXPECT_EQ(NouvelleLigneScore(4, true), 65535);
    EXPECT_EQ(nbparties[4], 65535);
    EXPECT_EQ(Score[4][65534][1], 100);
    EXPECT_EQ(nbparties[3], 0);
}

// ---- jeu.cfg -------------------------------------------------------------------------------------

class JeuCfg : public Fichiers {};

TEST_F(JeuCfg, MissingFileWritesTheDefaultsAtOnceThenTheWholeReply)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    // In two pieces: a reply read piece by piece would lose the settings of the second half.
    ASSERT_TRUE(s.repond("GET /jeucfg.php 200 attente=300 morceaux=2 pause=150 corps=urlbrowser=https://a.example\\n"
                         "urlirc=\\nextbrowser=asp\\r\\nurlclient=https://b.example/x\\nextclient=php7\\nurlirc=sans.fin"));
    int versions = 0;
    DemandeVersionIA = [&] { ++versions; };
    ChargeJeuCFG();
    EXPECT_TRUE(ReglagesEnCours());
    EXPECT_EQ(versions, 1);
    const QByteArray defauts = lit(appdata() + "jeu.cfg");
    ASSERT_FALSE(defauts.isEmpty());
    // The file now exists: a second start reads it and asks nothing.
    ChargeJeuCFG();
    EXPECT_EQ(versions, 2);

    ASSERT_TRUE(attendQue([] { return !ReglagesEnCours(); }));
    ASSERT_EQ(s.requetes().size(), 1);
    EXPECT_EQ(s.requetes()[0].cible, "/jeucfg.php?version=" + EnAnsi(ApplicationVersion()));
    EXPECT_TRUE(debug().contains("MAJSERVEURS https://www.velmorin.fr/jeucfg.php?version="));
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].texte, "Opération effectuée !");
    EXPECT_EQ(Uboites::historique()[0].titre, "Mise à jour");
    EXPECT_EQ(versions, 3);
    EXPECT_NE(lit(appdata() + "jeu.cfg"), defauts);

    Ureseau::reset();
    ChargeJeuCFG();
    EXPECT_EQ(Ureseau::https, "https://a.example/");
    EXPECT_EQ(Ureseau::IRCServer, Ureseau::IRCDefault); // empty in the reply, and the last line had no end
    EXPECT_EQ(Ureseau::extensions, "asp");
    EXPECT_EQ(Ureseau::httpstables, "https://b.example/x/");
    EXPECT_EQ(Ureseau::extensionsTables, "php7");
}

// A reply that fails or gives no usable setting changes nothing and claims nothing.
TEST_F(JeuCfg, AReplyWithoutSettingsLeavesTheFileAsItWas)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    Ureseau::https = "https://a.example/";
    SauveJeuCFG();
    const QByteArray avant = lit(appdata() + "jeu.cfg");
    const char *regles[] = {
        "GET /jeucfg.php 404 corps=urlbrowser=https://x.example\\n",
        "GET /jeucfg.php 200 corps=<html>erreur</html>\\n",
        "GET /jeucfg.php 200 corps=urlbrowser=http://clair.example\\nurlclient=\\n",
    };
    for (const char *r : regles) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond(r));
        DemandeReglagesServeur();
        ASSERT_TRUE(attendQue([] { return !ReglagesEnCours(); }));
        EXPECT_EQ(lit(appdata() + "jeu.cfg"), avant);
        EXPECT_EQ(Ureseau::https, "https://a.example/");
        EXPECT_TRUE(Uboites::historique().empty());
    }
    EXPECT_EQ(s.requetes().size(), 3);
}

TEST_F(JeuCfg, LinesAreScrambledAndReadBack)
{
    Ureseau::https = "https://a.example/";
    Ureseau::IRCServer = "irc.a.example";
    Ureseau::extensions = "asp";
    Ureseau::httpstables = "https://b.example/x/";
    Ureseau::extensionsTables = "php7";
    SauveJeuCFG();
    const QByteArray brut = lit(appdata() + "jeu.cfg");
    EXPECT_EQ(brut.count('\n'), 5);
    EXPECT_FALSE(brut.contains("example"));
    Ureseau::reset();
    ChargeJeuCFG();
    EXPECT_EQ(Ureseau::https, "https://a.example/");
    EXPECT_EQ(Ureseau::IRCServer, "irc.a.example");
    EXPECT_EQ(Ureseau::extensions, "asp");
    EXPECT_EQ(Ureseau::httpstables, "https://b.example/x/");
    EXPECT_EQ(Ureseau::extensionsTables, "php7");
}

TEST_F(JeuCfg, EmptyOrUnsafeSettingsFallBackToTheirDefaults)
{
    const QByteArray lignes = CrypteLigneCfg("http://clair.example/") + '\n' + CrypteLigneCfg("irc.ok.example") + '\n'
                              + '\n' + CrypteLigneCfg("https://t.example/") + '\n' + CrypteLigneCfg("php;rm") + '\n';
    ecrit(appdata() + "jeu.cfg", lignes);
    ChargeJeuCFG();
    EXPECT_EQ(Ureseau::https, Ureseau::httpsDefault); // plain http is refused
    EXPECT_EQ(Ureseau::IRCServer, "irc.ok.example");
    EXPECT_EQ(Ureseau::extensions, "php");            // empty third line
    EXPECT_EQ(Ureseau::httpstables, "https://t.example/");
    EXPECT_EQ(Ureseau::extensionsTables, "php");
}

TEST_F(JeuCfg, ScramblingKeepsEveryByteOnOneLine)
{
    QByteArray tout;
    for (int b = 0; b < 256; ++b)
        tout += char(b);
    const QByteArray c = CrypteLigneCfg(tout);
    EXPECT_FALSE(c.contains('\n') || c.contains('\r'));
    EXPECT_EQ(DecrypteLigneCfg(c), tout);
    EXPECT_EQ(DecrypteLigneCfg("pas de l'hexa"), "");
}

// Lines of any length scramble and read back, with the key bytes the file has always had.
TEST_F(JeuCfg, LongLinesKeepTheirKeyAndReadBack)
{
    constexpr qsizetype n = 100000;   // past 46,340, where the square of the index leaves an int
    const QByteArray cle = QByteArray::fromHex(CrypteLigneCfg(QByteArray(n, '\0')));
    ASSERT_EQ(cle.size(), n);
    for (qint64 i = 0; i <= 46340; ++i)
        ASSERT_EQ(std::uint8_t(cle[i]), std::uint8_t((0x5A + 37 * i + (i * i) % 251) & 0xFF)) << i;
    QByteArray texte(n, 'x');
    for (qsizetype i = 0; i < n; i += 7)
        texte[i] = char(i);
    EXPECT_EQ(DecrypteLigneCfg(CrypteLigneCfg(texte)), texte);
}

// A host name is at most 253 characters, an address at most 2048: a longer one from the server is
// refused and never saved.
TEST_F(JeuCfg, OverlongAddressesFromTheServerAreRefused)
{
    const QByteArray hote253 = QByteArray(249, 'h') + ".com";
    const struct {
        QByteArray adresse;
        bool acceptee;
    } cas[] = {
        {"https://" + hote253 + "/", true},
        {"https://" + hote253 + ":8443/x/", true},
        {"https://h" + hote253 + "/", false},
        {"https://" + QByteArray(5 << 20, 'a') + "/", false},
        {"https://b.example/" + QByteArray(5 << 20, 'p') + "/", false},
        {"https://b.example/" + QByteArray(2048 - 18, 'p'), true},
        {"https://b.example/" + QByteArray(2048 - 17, 'p'), false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.adresse.left(40).toStdString() + "... " + std::to_string(c.adresse.size()));
        Ureseau::https = "https://a.example/";
        SauveJeuCFG();
        const QByteArray avant = lit(appdata() + "jeu.cfg");
        EXPECT_EQ(AppliqueReglagesServeur("urlbrowser=" + c.adresse + "\n"), c.acceptee);
        if (c.acceptee) {
            EXPECT_TRUE(Ureseau::https.startsWith(QString::fromLatin1(c.adresse)));
        } else {
            EXPECT_EQ(Ureseau::https, "https://a.example/");
            EXPECT_EQ(lit(appdata() + "jeu.cfg"), avant);
        }
    }
}

// ---- remplace.txt ----------------------------------------------------------------------------------

class Remplace : public Fichiers {};

TEST_F(Remplace, FirstColonSplitsAndOnlyTheFirstOccurrenceIsReplaced)
{
    ecrit(appdata() + "remplace.txt", "bj:bonjour\r\nurl:http://x:80\r\nbj2:salut\r\n");
    ChargeRemplacement();
    EXPECT_EQ(Sremplace[2].de, "url");
    EXPECT_EQ(Sremplace[2].a, "http://x:80");
    EXPECT_TRUE(Sremplace[4].de.isEmpty());
    QString l = "bj bj url";
    ChercheRemplacement(l);
    EXPECT_EQ(l, "bonjour bj http://x:80");
    // Later entries see the result of earlier ones, case-sensitively.
    QString m = "BJ bj2";
    ChercheRemplacement(m);
    EXPECT_EQ(m, "BJ bonjour2");
}

TEST_F(Remplace, ListStopsAt127EntriesAndAtTheFirstEmptyWord)
{
    QByteArray t;
    for (int i = 1; i <= 130; ++i)
        t += "m" + QByteArray::number(i) + ":r\n";
    ecrit(appdata() + "remplace.txt", t);
    ChargeRemplacement();
    EXPECT_EQ(Sremplace[127].de, "m127");
    SauveRemplacement();
    EXPECT_EQ(lit(appdata() + "remplace.txt").count('\n'), 127);

    ResetCouches();
    Sremplace[3] = {"vieux", "reste"};
    ecrit(appdata() + "remplace.txt", "a:b\nsans deux-points\nc:d\n");
    ChargeRemplacement();
    EXPECT_TRUE(Sremplace[2].de.isEmpty());
    EXPECT_EQ(Sremplace[2].a, "sans deux-points");
    QString l = "c vieux";
    ChercheRemplacement(l);
    EXPECT_EQ(l, "c vieux"); // the list ends at entry 2
}

TEST_F(Remplace, BlankLinesArePassedOverAndEveryEntrySurvivesTheNextSave)
{
    ecrit(appdata() + "remplace.txt", "a:b\r\n\r\nc:d\n\n  \ne:f\n\n");
    ChargeRemplacement();
    EXPECT_EQ(Sremplace[1].de, "a");
    EXPECT_EQ(Sremplace[2].de, "c");
    EXPECT_EQ(Sremplace[3].de, "e");
    EXPECT_TRUE(Sremplace[4].de.isEmpty());
    QString l = "a c e";
    ChercheRemplacement(l);
    EXPECT_EQ(l, "b d f");
    SauveRemplacement();
    EXPECT_EQ(lit(appdata() + "remplace.txt"), "a:b\nc:d\ne:f\n");
}

TEST_F(Remplace, AccentsSurviveAndLinesAreCutAt256Characters)
{
    Sremplace[1] = {"cc", "ça café 😀"};
    SauveRemplacement();
    Sremplace = {};
    ChargeRemplacement();
    EXPECT_EQ(Sremplace[1].a, "ça café 😀");
    // A list written in the system code page by hand reads the same.
    ecrit(appdata() + "remplace.txt", "d\xe9j:d\xe9j\xe0\r\n");
    ChargeRemplacement();
    EXPECT_EQ(Sremplace[1].de, "déj");
    EXPECT_EQ(Sremplace[1].a, "déjà");

    QString l = QString(298, u'é') + "cc";
    ChercheRemplacement(l);
    EXPECT_EQ(l.size(), 256);
    EXPECT_EQ(l, QString(256, u'é'));
    QString emoji;
    for (int i = 0; i < 300; ++i)
        emoji += QString::fromUtf8("😀");
    ChercheRemplacement(emoji);
    EXPECT_EQ(emoji.size(), 512); // 256 characters, each a surrogate pair
}

// ---- Saving ------------------------------------------------------------------------------------

class Sauvegarde : public Fichiers {};

// Runs f in a child process whose files may not grow past `limite` bytes (a disk that fills up
// under the program): every write beyond it fails. Gives the child's exit code.
int sousLimite(rlim_t limite, const std::function<int()> &f)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &r);
        std::_Exit(f());
    }
    if (pid < 0)
        return -1;
    // A child stuck on a lock another thread held at the fork is killed, and says so.
    int etat = 0;
    QElapsedTimer t;
    t.start();
    pid_t fini;
    while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 && t.elapsed() < 120000)
        usleep(10000);
    if (fini == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &etat, 0);
        ADD_FAILURE() << "the child writing under a " << limite << "-byte limit did not end in 120 s";
        return -1;
    }
    if (fini != pid || !WIFEXITED(etat))
        return -1;
    return WEXITSTATUS(etat);
}

TEST_F(Sauvegarde, AFailingWriteKeepsEveryOldFileAndTellsThePlayerOnce)
{
    // The files as a previous run left them, all small enough.
    EffaceScores();
    nbparties[3] = 1;
    Score[3][1][1] = 5;
    sauveScores();
    const QString tarot = appdata() + "tarot.ini", deal = chemin("d.don");
    ecrit(tarot, "[Infos]\r\nPseudo=Gaston\r\n");
    ecrit(deal, "ancienne donne");
    ecrit(appdata() + "remplace.txt", "a:b\n");
    ecrit(appdata() + "jeu.cfg", "ancien\n");
    QMap<QString, QByteArray> avant;
    for (const QString &f : {tarot, deal, appdata() + "remplace.txt", appdata() + "jeu.cfg", FichierScores(3),
                             FichierScores(4), FichierScores(5)})
        avant[f] = lit(f);

    // Each save needs more than the 100 bytes the disk has left.
    const int code = sousLimite(100, [&] {
        int echecs = 0;
        TIniFile ini(tarot);
        ini.WriteString("Infos", "Commentaire", QString(200, u'x'));
        echecs |= ini.UpdateFile() ? 1 : 0;
        nbparties[3] = 10;
        nbparties[4] = 10;
        sauveScores();
        DonneEnCours = donne(4, 1);
        Uia::chiendeb = DonneEnCours.chien;
        echecs |= sauvepartie(deal) ? 2 : 0;
        for (int i = 1; i <= 40; ++i)
            Sremplace[i] = {QStringLiteral("mot%1").arg(i), QStringLiteral("remplacement")};
        SauveRemplacement();
        Ureseau::https = Ureseau::httpstables = QStringLiteral("https://www.un-site-au-nom-assez-long.fr/");
        SauveJeuCFG();
        // One message per file, one for the three score files together.
        const auto &b = Uboites::historique();
        if (b.size() != 5 || !b[0].texte.contains("tarot.ini") || !b[1].texte.contains("scores")
            || b[2].texte != "Impossible d'écrire la donne dans le fichier « " + deal + " » : le fichier dépasse la taille permise."
            || !b[3].texte.contains("remplace.txt")
            || !b[4].texte.contains("jeu.cfg"))
            echecs |= 4;
        for (const Uboites::Boite &x : b)
            if (x.titre != "Erreur fichier")
                echecs |= 8;
        return echecs;
    });
    EXPECT_EQ(code, 0);
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        EXPECT_EQ(lit(it.key()), it.value()) << it.key().toStdString();
    // Nothing half-written is left beside them.
    for (const QString &d : {appdata(), dir.path() + "/"})
        for (const QString &f : QDir(d).entryList(QDir::Files))
            EXPECT_FALSE(f.contains(".tmp")) << f.toStdString();
}

TEST_F(Sauvegarde, WritesWholeKeepsRightsAndLinksAndReportsWhy)
{
    const QString f = chemin("f.txt");
    ecrit(f, "vieux");
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(f, chemin("lien.txt")));
    ASSERT_TRUE(SauveFichier(chemin("lien.txt"), "nouveau"));
    EXPECT_EQ(lit(f), "nouveau");
    EXPECT_TRUE(QFileInfo(chemin("lien.txt")).isSymLink());
    EXPECT_EQ(QFile::permissions(f), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
    EXPECT_TRUE(Uboites::historique().empty());

    int erreur = 0;
    EXPECT_FALSE(SauveFichier(chemin("absent/g.txt"), "x", Prevenir::Oui, &erreur));
    EXPECT_EQ(erreur, ENOENT);
    ASSERT_EQ(Uboites::historique().size(), 1u);
    EXPECT_EQ(Uboites::historique()[0].titre, "Erreur fichier");
    EXPECT_EQ(Uboites::historique()[0].texte,
              "Impossible d'enregistrer le fichier « g.txt » : le dossier n'existe pas.\nLe fichier précédent est conservé.");
    EXPECT_TRUE(debug().contains("Enregistrement de " + chemin("absent/g.txt") + " : Pb IO=" + QString::number(ENOENT)));
    EXPECT_FALSE(SauveFichier(chemin("absent/g.txt"), "x", Prevenir::Non));
    EXPECT_EQ(Uboites::historique().size(), 1u);
}

// Sets a file's (or a link's own) modification time that many seconds back.
void vieillit(const QString &f, int secondes)
{
    timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= secondes;
    t[1] = t[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), t, AT_SYMLINK_NOFOLLOW), 0) << f.toStdString();
}

// A save cut short leaves its new file beside the old one. What an earlier run left goes: the
// user's own files of that name, untouched for ten minutes; a save under way keeps its file, and
// nothing else is touched, nor anything behind a link.
TEST_F(Sauvegarde, NewFilesOfSavesCutShortAreRemovedLater)
{
    QDir().mkpath(chemin("ailleurs"));
    ecrit(chemin("ailleurs/cible"), "a garder");
    const QStringList perimes = {"tarot.ini.tmp1k3x9z", "scores4.dat.tmp0", "velmorin64.so.tmpzz41"};
    for (const QString &f : perimes)
        ecrit(chemin(f), "moitie");
    ecrit(chemin("jeu.cfg.tmp7q"), "en cours");                  // a save under way elsewhere
    ecrit(chemin("notes.txt"), "a l'utilisateur");
    ecrit(chemin("partie.tmp"), "pas le nom d'une sauvegarde");
    ASSERT_TRUE(QFile::link(chemin("ailleurs/cible"), chemin("lien.ini.tmp5g")));
    QDir().mkpath(chemin("dossier.tmp77"));
    for (const QString &f : perimes + QStringList{"notes.txt", "partie.tmp", "lien.ini.tmp5g", "dossier.tmp77"})
        vieillit(chemin(f), 3600);
    vieillit(chemin("jeu.cfg.tmp7q"), 60);

    SupprimeTemporaires(dir.path());
    for (const QString &f : perimes)
        EXPECT_FALSE(QFileInfo::exists(chemin(f))) << f.toStdString();
    for (const char *f : {"jeu.cfg.tmp7q", "notes.txt", "partie.tmp", "dossier.tmp77"})
        EXPECT_TRUE(QFileInfo::exists(chemin(f))) << f;
    EXPECT_TRUE(QFileInfo(chemin("lien.ini.tmp5g")).isSymLink());
    EXPECT_EQ(lit(chemin("ailleurs/cible")), "a garder");

    // A folder that is itself a link is not cleaned through it.
    ecrit(chemin("ailleurs/x.ini.tmpab"), "moitie");
    vieillit(chemin("ailleurs/x.ini.tmpab"), 3600);
    ASSERT_TRUE(QFile::link(chemin("ailleurs"), chemin("par-lien")));
    SupprimeTemporaires(chemin("par-lien"));
    EXPECT_TRUE(QFileInfo::exists(chemin("ailleurs/x.ini.tmpab")));
}

// ---- Photo cache clean-up ------------------------------------------------------------------------

TEST_F(Fichiers, PhotoCleanUpTouchesOnlyItsOwnRegularFilesAndNeverFollowsALink)
{
    const QString vl = chemin("vl/"), ailleurs = chemin("ailleurs/");
    QDir().mkpath(vl);
    QDir().mkpath(ailleurs + "dossier.ava");
    ecrit(vl + "a.ava", "photo");
    // A file's fine-grained time can run ahead of the coarse clock: it goes all the same.
    {
        QFile f(vl + "a.ava");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    }
    ecrit(vl + "garde.txt", "autre");
    ecrit(ailleurs + "b.ava", "a garder");
    QFile::setPermissions(ailleurs + "b.ava", QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(ailleurs + "b.ava", vl + "lien.ava"));
    ASSERT_TRUE(QFile::link(ailleurs + "dossier.ava", vl + "dossier.ava"));

    DeleteTempDIR(vl + "*.ava");
    EXPECT_FALSE(QFile::exists(vl + "a.ava"));
    EXPECT_TRUE(QFile::exists(vl + "garde.txt"));
    EXPECT_EQ(lit(ailleurs + "b.ava"), "a garder");
    EXPECT_FALSE(QFile::permissions(ailleurs + "b.ava") & QFile::WriteOwner); // its mode untouched
    EXPECT_TRUE(QFileInfo(ailleurs + "dossier.ava").isDir());

    // A cache folder that is itself a link: nothing behind it is touched.
    QDir(vl).removeRecursively();
    ASSERT_TRUE(QFile::link(chemin("ailleurs"), chemin("vl")));
    ecrit(ailleurs + "c.ava", "photo d'ailleurs");
    DeleteTempDIR(vl + "*.ava");
    EXPECT_TRUE(QFile::exists(ailleurs + "c.ava"));
}

} // namespace
