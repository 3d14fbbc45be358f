// The developer commands: the engine test plays whole deals through the library and keeps the
// last one in "auto.txt" and "auto.don"; the deal builder stops at a classic garde sans.

#include "JoueursTest.h"

#include "base/UmainModele.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "players/UIADLL.h"
#include "players/UiaClassique.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs the engine test command and the deal builder against a library copied into a temporary
// folder, then checks the traces they leave. SetUp points the program path at that folder, resets
// the binding and fixes the seed; a test then installs a library, sets the environment variables
// it needs, and calls TestDLL or ConstruitDonne. Results come back through the log, the saved
// deal, the message box history and the shared game state. Installing must come after SetUp,
// because the target path is built from the program path. TearDown puts back the path and frees
// the seed, since both are global.
class EssaiMoteur : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        ASSERT_TRUE(m_dossier.isValid());
        Uextensions::appdata();
        m_ancien = Umain::pgpath;
        // The closing slash matters: installe joins the library's file name straight onto this
        // path.
        Umain::pgpath = m_dossier.path() + QLatin1Char('/');
        UIADLL::resetComplet();
        Uextensions::FixeGraine(42);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a forced bid left here would reach the
        // next test.
        qunsetenv("VELMORIN_ESSAI_ENCHERE");
        UIADLL::resetComplet();
        Uextensions::LibereGraine();
        Umain::pgpath = m_ancien;
        JoueursTest::TearDown();
    }
    // Puts the library under the file name the binding looks for. An earlier copy is removed first
    // because QFile::copy refuses to overwrite. With officiel set, the MD5 of the copy itself
    // becomes the official one.
    void installe(const QString &source, bool officiel)
    {
        const QString cible = Umain::pgpath + UIADLL::nomFichierDLL;
        QFile::remove(cible);
        ASSERT_TRUE(QFile::copy(source, cible));
        if (officiel)
            UIADLL::md5officiel = QString::fromLatin1(Uextensions::MD5file(cible));
    }
    // Gives the log as lines, without the empty piece after a final line break. A log that cannot
    // be opened gives an empty list, so callers assert the size before indexing.
    static QStringList journal()
    {
        QFile f(Umain::appdatapath + QStringLiteral("auto.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir m_dossier;
    QString m_ancien;
};

TEST(NomsDeCartes, LeJournalNommeChaqueCarte)
{
    // One card from each suit at least, both ends of the trumps, and ranks 11 to 14, which are
    // written V, C, D and R instead of numbers.
    const std::pair<Tcarte, const char *> cas[] = {
        {coeur(1), "1 Coeur"},   {coeur(10), "10 Coeur"}, {pique(11), "V Pique"}, {carreau(12), "C Carreau"},
        {trefle(13), "D Trèfle"}, {trefle(14), "R Trèfle"}, {atout(1), "1 Atout"}, {atout(21), "21 Atout"},
        {Excuse, "Excuse"},
    };
    for (const auto &[c, nom] : cas)
        EXPECT_EQ(UIADLL::cartetostr(c), QString::fromUtf8(nom)) << int(c);
}

TEST_F(EssaiMoteur, LesDonnesPassentParLaLibrairieEtLaDerniereResteEcrite)
{
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH), false);
    std::vector<int> vus;
    EXPECT_EQ(UIADLL::TestDLL(3, [&](int n) { vus.push_back(n); }), 3);
    // The callback hears the number of each deal, in order and counted from 1.
    EXPECT_EQ(vus, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(UIADLL::HandleDLL, nullptr) << "played by the library itself";
    EXPECT_FALSE(UIADLL::IAOnlineRequested);
    EXPECT_TRUE(UIADLL::envoyerBugIA.isEmpty()) << UIADLL::envoyerBugIA.toStdString();

    // The log of the last deal: taker, contract, the discard below a garde sans, then the 18
    // tricks in play order, every card of the deck named once.
    const QStringList l = journal();
    ASSERT_GE(l.size(), 20);
    EXPECT_EQ(l[0], QStringLiteral("Preneur : ") + QString::number(Uextensions::Cmeneur));
    EXPECT_EQ(l[1], QStringLiteral("Contrat : ") + QString::number(Uextensions::Cmax));
    const bool ecart = Uextensions::Cmax < GardeSans;
    // Two heading lines and 18 tricks make 20; a discard adds one more, giving 21.
    ASSERT_EQ(l.size(), 20 + (ecart ? 1 : 0));
    QStringList cartes;
    if (ecart) {
        ASSERT_TRUE(l[2].startsWith(QStringLiteral("Ecart : ")));
        QString ligneAttendue = QStringLiteral("Ecart : ");
        // The separator follows the last card too, so the expected line ends with a comma and a
        // space.
        Uia::chien.pourChaque([&](Tcarte c) { ligneAttendue += UIADLL::cartetostr(c) + QStringLiteral(", "); });
        EXPECT_EQ(l[2], ligneAttendue);
        // The 8 characters skipped are the heading "Ecart : "; the empty piece after the last
        // separator is dropped.
        cartes << l[2].mid(8).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    for (int t = 1; t <= 18; ++t) {
        // Trick 1 is at index 2, or 3 below a discard line; trick 18 is at 19 or 20.
        const QString &ligne = l[t + 1 + (ecart ? 1 : 0)];
        const QString debut = QStringLiteral("Pli n°") + QString::number(t) + QStringLiteral(" : ");
        ASSERT_TRUE(ligne.startsWith(debut)) << ligne.toStdString();
        const QStringList pli = ligne.mid(debut.size()).split(QStringLiteral(", "));
        ASSERT_EQ(pli.size(), 4);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(pli[k - 1], UIADLL::cartetostr(Uia::LesPlis[t].cartes[k]));
        cartes << pli;
    }
    // Four seats playing 18 cards name 72. The six missing ones come from the discard line or,
    // when there is none, from the dog as dealt.
    if (!ecart)
        Uia::chiendeb.pourChaque([&](Tcarte c) { cartes << UIADLL::cartetostr(c); });
    // A card named twice would leave fewer than 78 names here.
    cartes.removeDuplicates();
    EXPECT_EQ(cartes.size(), 78);

    // "auto.don" holds that deal as dealt.
    QFile f(Umain::appdatapath + QStringLiteral("auto.don"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Tdonne lue;
    TcontratsImposes contrats{};
    bool avec = false;
    ASSERT_TRUE(Uextensions::LitDonne(f.readAll(), lue, contrats, avec));
    EXPECT_EQ(lue.nombre, 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(lue.jeux[s], Uextensions::DonneEnCours.jeux[s]);
    EXPECT_EQ(lue.chien, Uia::chiendeb);
}

TEST_F(EssaiMoteur, UneGardeSansNAPasDEcart)
{
    // A library that bids a garde sans at once: no discard in the log.
    installe(QStringLiteral(MOTEUR_ESSAI), true);
    qputenv("VELMORIN_ESSAI_ENCHERE", "3");
    EXPECT_EQ(UIADLL::TestDLL(1), 1);
    const QStringList l = journal();
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l[0], QStringLiteral("Preneur : 1"));
    EXPECT_GE(Uextensions::Cmax, GardeSans);
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("Ecart")));
    EXPECT_TRUE(l[19].startsWith(QStringLiteral("Pli n°18 : ")));
}

// At a tournament table the binding gives no stand-in card: the test stops on the engine's
// unplayable card and says so in French.
TEST_F(EssaiMoteur, UneCarteInjouableArreteLeTestAvecUnMessage)
{
    installe(QStringLiteral(MOTEUR_ESSAI), true);
    qputenv("VELMORIN_ESSAI_ENCHERE", "1");
    qputenv("VELMORIN_ESSAI_CARTE", "99");
    Uextensions::ModeDonne.IsTournoi = true;
    // Counted beforehand, so that the check below proves exactly one new box was shown.
    const std::size_t avant = Uboites::historique().size();
    // Three deals are asked for and 1 comes back: the run ends in the first deal, which is still
    // counted.
    EXPECT_EQ(UIADLL::TestDLL(3), 1);
    Uextensions::ModeDonne.IsTournoi = false;
    qunsetenv("VELMORIN_ESSAI_CARTE");
    ASSERT_EQ(Uboites::historique().size(), avant + 1);
    EXPECT_EQ(Uboites::historique().back().titre, QStringLiteral("Erreur IA"));
    // The message carries 255, not the 99 put in the environment.
    EXPECT_EQ(Uboites::historique().back().texte,
              QStringLiteral("Le test de l'IA s'est arrêté au pli n°1 : le joueur 2 n'a pas donné de carte jouable "
                             "(255).\r\nLa donne est dans auto.don."));
}

// Nothing is installed in the new temporary folder, so no deal is counted and an error box must
// appear.
TEST_F(EssaiMoteur, SansMoteurRienNeSeJoue)
{
    UIADLL::attentePing = 200;
    EXPECT_EQ(UIADLL::TestDLL(2), 0);
    ASSERT_FALSE(Uboites::historique().empty());
    EXPECT_EQ(Uboites::historique().back().titre, QStringLiteral("Erreur IA"));
}

TEST_F(EssaiMoteur, LeConstructeurSArreteSurUneGardeSans)
{
    installe(QStringLiteral(VELMORIN64_LIBRARY_PATH), false);
    ASSERT_TRUE(UIADLL::chargerDLL(true));
    const int n = UIADLL::ConstruitDonne();
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 100000);
    // Asks seat 1 again, over a pass, to show that the hand left in place really leads to the
    // garde sans at which the builder stopped.
    EXPECT_EQ(Uia::prend(1, Passe), GardeSans);
    EXPECT_EQ(Uia::jou[1].jeu, Uextensions::DonneEnCours.jeux[1]) << "seat 1 keeps the hand it was dealt";
    EXPECT_EQ(Uia::chien.count(), 6) << "the engine's discard for seat 1";
}

} // namespace
