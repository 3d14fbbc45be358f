// Scoring a finished deal: a table of deals set up as they stand after the last trick.

#include "ModeleTest.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"

#include <functional>

using namespace Uextensions;

namespace {

// Each row of a table describes a finished deal, and `prepare` writes that row into the program's
// shared state: the seats, the contract, the dog and the last trick. `Ufinpartie::calculepoints`
// then reads that state and leaves its result in `Explication`, which the tests compare with
// values counted by hand. `prepare` must therefore run before the count, and anything a test
// changes by hand must be set between the two. Further tests look at the dog, the texts and sound,
// the running totals, and what each contract does with the dog.
struct Cas {
    const char *nom;
    int nombre;
    int contrat;
    int preneur;
    int appele;            // the partner at five players (the taker when alone)
    double points;         // card points won by the attack in tricks (the dog apart)
    std::vector<int> bouts; // oudlers won by the attack in tricks
    int plisAttaque;       // tricks won by the attack
    std::function<void()> plus; // what else happened in the deal
    // Counted from the attack's side, so it is negative when the defence gains. The contract's
    // multiplier and the bonuses are already in it.
    int pts;               // expected value of the deal per defender
    std::vector<const char *> primes;
};

// The dog of these deals: small cards worth 0.5 each.
TEnsCartes petitChien(int nombre)
{
    // Cards 1 to 6, or 1 to 3 at five players. None is an oudler, so the dog adds points without
    // changing the number the attack must reach.
    TEnsCartes c;
    const int taille = nombre == 5 ? 3 : 6;
    for (int k = 0; k < taille; ++k)
        c.add(1 + k);
    return c;
}

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure,
// where the test's own name has just an index.
void PrintTo(const Cas &k, std::ostream *os)
{
    *os << k.nom;
}

void prepare(const Cas &k)
{
    Uia::nombre = std::uint8_t(k.nombre);
    Cmeneur = std::uint8_t(k.preneur);
    Cmax = std::uint8_t(k.contrat);
    Uia::appele = std::uint8_t(k.appele);
    // A taker playing alone is written as their own partner, so a partner counts as called only
    // when the two seats differ.
    Uia::appel = k.appele != k.preneur;
    Uia::chien = petitChien(k.nombre);
    const int H = NbCartJeu();
    // The seat after the taker, or the one after that when the next seat is the partner. With
    // taker 4 and partner 5 at five players this gives 6, which is brought back to seat 1 below.
    const int autre = k.preneur % k.nombre + (k.preneur % k.nombre + 1 == k.appele ? 2 : 1);
    for (int i = 1; i <= k.nombre; ++i) {
        Tjou &j = Uia::jou[i];
        // Camp 1 is the attack, camp 2 the defence.
        j.camp = (i == k.preneur || i == k.appele) ? 1 : 2;
        j.ami = j.camp;
    }
    Tjou &t = Uia::jou[k.preneur];
    t.points = k.points;
    for (int b : k.bouts)
        t.gagne.add(b);
    t.Plis = std::uint8_t(k.plisAttaque);
    // The defence holds the rest; it matters only for the slams.
    const int defenseur = autre > k.nombre ? 1 + (autre - 1) % k.nombre : autre;
    // One defender stands for the whole defence. At four players an attack with 18 tricks leaves 0
    // here, which is what makes a slam.
    Uia::jou[defenseur].Plis = std::uint8_t(H - k.plisAttaque);
    Uia::jou[defenseur].points = 91 - k.points;
    // A last trick without the Petit, won by the attack.
    Uia::entame = std::uint8_t(k.preneur);
    Uia::meneur = std::uint8_t(k.preneur);
    for (int i = 1; i <= k.nombre; ++i)
        pli[i] = std::uint8_t(20 + i);
    // Runs last, so that a row can replace the default last trick or add to the state set above.
    if (k.plus)
        k.plus();
}

class Score : public ModeleTest, public ::testing::WithParamInterface<Cas> {};

TEST_P(Score, DonneLaValeurEtLesPrimes)
{
    const Cas &k = GetParam();
    prepare(k);
    Ufinpartie::calculepoints();
    const auto &e = Ufinpartie::Explication;
    EXPECT_EQ(e.pts, k.pts);
    QStringList attendues;
    // The comparison below is between ordered lists, so a row must name its bonuses in the order
    // the count reports them.
    for (const char *p : k.primes)
        attendues << QString::fromUtf8(p);
    // A deal without a bonus is reported as a list holding this one word, not as an empty list.
    if (attendues.isEmpty())
        attendues << QStringLiteral("Aucune");
    EXPECT_EQ(e.listePrimes, attendues);

    // Taker, partner and defenders share a total of zero, in the proportions of the player count.
    const int n = k.nombre;
    // For a value of 50 at five players with a partner, the taker gets 50 x 4 - 100 = 100, the
    // partner 50 and the three defenders -50 each: the sum is 0. Alone, the taker gets 200 against
    // four times -50.
    int somme = 0;
    for (int i = 1; i <= n; ++i) {
        somme += e.scores[i];
        if (i == k.preneur)
            EXPECT_EQ(e.scores[i], k.pts * (n - 1) - (k.appele != k.preneur ? 2 * k.pts : 0));
        else if (i == k.appele)
            EXPECT_EQ(e.scores[i], k.pts);
        else
            EXPECT_EQ(e.scores[i], -k.pts);
        EXPECT_EQ(Ufinpartie::LesScores(std::uint8_t(i)), QString::number(e.scores[i]));
    }
    EXPECT_EQ(somme, 0);
}

// The attack holds 41 card points in tricks; the dog adds 3 (or 1.5 at five players).
const Cas cas[] = {
    {"Petite faite de 0 avec deux bouts", 4, Petite, 1, 1, 38, {Petit, Excuse}, 10, nullptr, 25, {}},
    {"Garde chutee d'un demi-point", 4, Garde, 2, 2, 37.5, {Petit, Excuse}, 10, nullptr, -52, {}},
    {"Garde faite d'un demi-point", 4, Garde, 2, 2, 38.5, {Petit, Excuse}, 10, nullptr, 52, {}},
    {"Garde sans sans bout", 4, GardeSans, 3, 3, 53, {}, 12, nullptr, 100, {}},
    {"Garde contre trois bouts", 4, GardeContre, 4, 4, 36, {Petit, VingtEtUn, Excuse}, 12, nullptr, 150, {}},
    {"Un bout, 51 points", 4, Petite, 1, 1, 48, {VingtEtUn}, 10, nullptr, 25, {}},
    {"Trois joueurs", 3, Garde, 2, 2, 50, {Petit, Excuse}, 14, nullptr, 2 * (25 + 12), {}},
    {"Trois joueurs chute", 3, Petite, 3, 3, 30, {}, 8, nullptr, -(25 + 23), {}},
    {"Cinq joueurs avec partenaire", 5, Garde, 1, 3, 49.5, {Petit}, 8, nullptr, 2 * (25 + 0), {}},
    {"Cinq joueurs seul", 5, Petite, 2, 2, 39.5, {Excuse, VingtEtUn}, 7, nullptr, 25, {}},
    {"Cinq joueurs garde contre seul", 5, GardeContre, 5, 5, 30, {VingtEtUn}, 5, nullptr, -(25 + 21) * 6, {}},
    {"Petit au bout pour l'attaque, joue par la defense", 4, Garde, 1, 1, 50, {Petit, Excuse},
     12,
     [] {
         // Cards stand in play order from the leader. Seat 2 leads, so the second card, 57 (the
         // Petit), is seat 3's; seat 1 wins the trick, and the bonus goes to the winner's camp,
         // not to the camp that played the card.
         pli = {{30, 57, 31, 32, 0}};
         Uia::entame = 2; // seat 3 played the Petit
         Uia::meneur = 1;
     },
     (25 + 12 + 10) * 2,
     {"Petit au bout (attaque)"}},
    {"Petit au bout pour la defense", 4, GardeSans, 1, 1, 50, {Excuse}, 12,
     [] {
         // The reverse: the taker leads the Petit and loses it to seat 2. The 10 is taken off
         // before the multiplier: (25 + 2 - 10) x 4 = 68.
         pli = {{57, 30, 31, 32, 0}};
         Uia::entame = 1;
         Uia::meneur = 2;
     },
     (25 + 2 - 10) * 4,
     {"Petit au bout (défense)"}},
    {"Poignee de la defense dans un contrat fait", 4, Petite, 1, 1, 38, {Petit, Excuse}, 10,
     [] { Uia::jou[3].genrePoignee = TGenrePoignee::Simple; }, 25 + 20, {"Poignée (défense)"}},
    {"Double poignee de l'attaque, contrat chute", 4, Garde, 1, 1, 30, {Petit, Excuse}, 10,
     [] { Uia::jou[1].genrePoignee = TGenrePoignee::Double; }, -(25 + 8) * 2 - 30, {"Double Poignée (attaque)"}},
    {"Triple poignee a trois", 3, Garde, 1, 1, 47, {Petit, Excuse}, 14,
     [] { Uia::jou[1].genrePoignee = TGenrePoignee::Triple; }, (25 + 9) * 2 + 40, {"Triple Poignée (attaque)"}},
    {"Miseres", 4, Petite, 1, 1, 38, {Petit, Excuse}, 10,
     [] {
         // Each misère counts 20 for the camp that holds it. Seat 3 has both kinds and counts
         // twice, so the made petite ends at 25 + 20 - 20 - 40 = -15.
         Uia::jou[1].misatout = true;
         Uia::jou[2].mistete = true;
         Uia::jou[3].mistete = Uia::jou[3].misatout = true;
     },
     25 + 20 - 20 - 40,
     {"Misère d'atout (attaque)", "Misère de tête (défense)", "Misère de tête (défense)",
      "Misère d'atout (défense)"}},
    {"Chelem non annonce de l'attaque", 4, Garde, 1, 1, 80, {Petit, VingtEtUn, Excuse}, 18, nullptr,
     (25 + 47) * 2 + 200, {"Chelem non annoncé (attaque)"}},
    {"Chelem non annonce de la defense", 4, Garde, 1, 1, 0, {}, 0, nullptr, -(25 + 53) * 2 - 200,
     {"Chelem non annoncé (défense)"}},
    {"Chelem annonce et reussi par l'attaque", 4, GardeSans, 2, 2, 80, {Petit, VingtEtUn, Excuse}, 18,
     [] {
         // 80 points and the dog's 3 make 83, 47 above the 36 needed with three oudlers. The
         // slam's 400 is added after the multiplier.
         Uia::chelem = true;
         Uia::QuiChelem = 2;
     },
     (25 + 47) * 4 + 400,
     {"Chelem annoncé et réussi (attaque)"}},
    {"Chelem annonce et chute par l'attaque, la defense a tout pris", 4, Garde, 1, 1, 0, {}, 0,
     [] {
         // The defence took every trick, but the failed announcement alone is counted: 200 once,
         // with no unannounced slam for the defence on top.
         Uia::chelem = true;
         Uia::QuiChelem = 1;
     },
     -(25 + 53) * 2 - 200,
     {"Chelem annoncé et chuté (attaque)"}},
    {"Chelem annonce et reussi par la defense", 4, Petite, 1, 1, 0, {}, 0,
     [] {
         // Seat 3 is a defender, so the announced slam counts against the attack: -(25 + 53) - 400
         // = -478.
         Uia::chelem = true;
         Uia::QuiChelem = 3;
     },
     -(25 + 53) - 400,
     {"Chelem annoncé et réussi (défense)"}},
    {"Chelem annonce et chute par la defense", 4, Petite, 1, 1, 38, {Petit, Excuse}, 10,
     [] {
         // The attack won 10 tricks, so the defender's slam fails and its 200 goes to the attack.
         Uia::chelem = true;
         Uia::QuiChelem = 4;
     },
     25 + 200,
     {"Chelem annoncé et chuté (défense)"}},
    {"Chelem fini par l'Excuse: le Petit au pli d'avant", 4, Garde, 1, 1, 80, {Petit, VingtEtUn, Excuse},
     18,
     [] {
         // The attack leads the Excuse (78) to the last trick and has all 18 tricks. The Petit in
         // the trick before then counts as if it were at the end: (25 + 47 + 10) x 2 + 200 = 364.
         pli = {{78, 30, 31, 32, 0}};
         prec = {{40, 41, 57, 42, 0}};
         Uia::entame = 1;
         Uia::meneur = 1;
         entameprec = 4;
     },
     (25 + 47 + 10) * 2 + 200,
     {"Chelem non annoncé (attaque)", "Petit au bout (attaque)"}},
    {"Cinq joueurs: chelem du preneur et de son partenaire", 5, Garde, 1, 4, 80, {Petit, VingtEtUn, Excuse},
     15, nullptr, (25 + 46) * 2 + 200, {"Chelem non annoncé (attaque)"}},
    {"Derniere entame de l'Excuse sans chelem: le Petit au pli d'avant ne compte pas", 4, Garde, 1, 1, 50,
     {Petit, Excuse}, 12,
     [] {
         // The same two tricks, but with 12 tricks won there is no slam, so the earlier Petit
         // brings nothing: (25 + 12) x 2 = 74.
         pli = {{78, 30, 31, 32, 0}};
         prec = {{40, 41, 57, 42, 0}};
         Uia::entame = 1;
         Uia::meneur = 1;
         entameprec = 4;
     },
     (25 + 12) * 2, {}},
};

// Test names cannot hold the spaces and punctuation of the rows' names, so the index is used. A
// row inserted in the table renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cas, Score, ::testing::ValuesIn(cas),
                         [](const ::testing::TestParamInfo<Cas> &i) { return "cas" + std::to_string(i.index); });

class ScoreDetails : public ModeleTest {};

TEST_F(ScoreDetails, GardeContreNeCompteNiLesPointsNiLesBoutsDuChien)
{
    const Cas k{"", 4, GardeContre, 1, 1, 40, {Petit, Excuse}, 10, nullptr, 0, {}};
    prepare(k);
    // Replaces the small dog with the 21 and a king, 4.5 points each, so that both the points and
    // the oudler count show whether the dog was included.
    Uia::chien = {};
    Uia::chien.add(VingtEtUn);
    Uia::chien.add(14);
    Ufinpartie::calculepoints();
    // Without the dog the attack has 40 points and two oudlers, one short of 41.
    EXPECT_EQ(Ufinpartie::Explication.nbbouts, 2);
    EXPECT_DOUBLE_EQ(Ufinpartie::Explication.totpoints, 40);
    EXPECT_FALSE(Ufinpartie::gagne);

    // The same deal counted again with the dog: 40 + 9 = 49 points and three oudlers, 13 above 36.
    // The first count must leave nothing behind in the seats' points or cards for this to hold.
    Cmax = GardeSans;
    Ufinpartie::calculepoints();
    EXPECT_EQ(Ufinpartie::Explication.nbbouts, 3);
    EXPECT_DOUBLE_EQ(Ufinpartie::Explication.totpoints, 49);
    EXPECT_TRUE(Ufinpartie::gagne);
    EXPECT_EQ(Ufinpartie::Explication.diff, 13);
}

TEST_F(ScoreDetails, ExplicationEtSon)
{
    // 37.5 points and the dog's 3 make 40.5, half a point short of 41. The half counts as a full
    // point of margin, hence -(25 + 1) = -26 before the multiplier of 2.
    const Cas k{"", 4, Garde, 1, 1, 37.5, {Petit, Excuse}, 10, nullptr, 0, {}};
    prepare(k);
    Ufinpartie::calculepoints();
    const auto &e = Ufinpartie::Explication;
    EXPECT_EQ(e.resultat, QStringLiteral("La Garde est chutée de 1"));
    // French decimals, whatever the system's locale.
    EXPECT_EQ(e.totpointsTexte, QString::number(e.totpoints, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')));
    EXPECT_TRUE(e.totpointsTexte.contains(QLatin1Char(','))) << qPrintable(e.totpointsTexte);
    EXPECT_EQ(e.reussi, QStringLiteral("chuté"));
    EXPECT_EQ(e.signe, QStringLiteral("-"));
    EXPECT_EQ(e.base, -26);
    EXPECT_EQ(e.multiplicateur, 2);
    EXPECT_EQ(e.pointsNecessaires, 41);
    EXPECT_EQ(e.signeChelem, QStringLiteral("+"));
    EXPECT_EQ(e.valeurChelem, QStringLiteral("0"));
    EXPECT_EQ(e.valeurPetit, QStringLiteral("0"));
    EXPECT_EQ(e.son, 24);
    // `CompteLaPartie` is not set in this test; the totals test below sets it.
    EXPECT_EQ(e.comptabilise, QStringLiteral("La partie n'a pas été comptabilisée"));
}

// The result's sound goes by tens of the margin, one row for a made contract, one for a failed one.
TEST_F(ScoreDetails, LeSonSuitLEcart)
{
    // A petite with two oudlers needs 41; the dog brings 3.
    const struct {
        int ecart;
        bool fait;
        int son;
    } cas[] = {
        {0, true, 25},   {9, true, 25},   {10, true, 26},  {19, true, 26},  {20, true, 27},
        {29, true, 27},  {30, true, 28},  {45, true, 28},  {1, false, 24},  {9, false, 24},
        {10, false, 23}, {19, false, 23}, {20, false, 22}, {29, false, 22}, {30, false, 21},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << (c.fait ? "fait de " : "chute de ") << c.ecart);
        // `prepare` adds the oudlers to the taker's cards without emptying them first, so each row
        // starts from a reset state.
        ResetCouches();
        // Works back from the margin: made by 9 gives 47 in tricks, 50 with the dog; failed by 10
        // gives 28, then 31. The expected sound moves one step for each full ten and stops at the
        // third, so 45 sounds like 30.
        const double points = 41 - 3 + (c.fait ? c.ecart : -c.ecart);
        prepare({"", 4, Petite, 1, 1, points, {Petit, Excuse}, 10, nullptr, 0, {}});
        Ufinpartie::calculepoints();
        EXPECT_EQ(Ufinpartie::gagne, c.fait);
        EXPECT_EQ(Ufinpartie::Explication.diff, c.ecart);
        EXPECT_EQ(Ufinpartie::Explication.son, c.son);
    }
}

TEST_F(ScoreDetails, UneDonneQuiCompteAjouteUneLigneAuxTotaux)
{
    const Cas k{"", 3, Petite, 2, 2, 47, {Petit, Excuse}, 12, nullptr, 0, {}};
    prepare(k);
    CompteLaPartie = true;
    // Row 1 holds the totals so far, and the new line is expected at row 2, the index set here.
    nbparties[3] = 2;
    Uextensions::Score[3][1] = {{10, -5, -5, 0, 0}};
    Ufinpartie::calculepoints();
    // 47 + 3 = 50, 9 above 41, so 34 per defender. The new row holds running totals, not the
    // deal's own scores: 10 - 34 = -24, -5 + 68 = 63 and -5 - 34 = -39.
    const int pts = 25 + 9;
    EXPECT_EQ(Uextensions::Score[3][2][1], 10 - pts);
    EXPECT_EQ(Uextensions::Score[3][2][2], -5 + 2 * pts);
    EXPECT_EQ(Uextensions::Score[3][2][3], -5 - pts);
    // The count of four-player deals must not move when a three-player deal is added.
    EXPECT_EQ(nbparties[4], 0);
}

// What each contract does with the dog, for every code the bidding gives (the pass included):
// taken in and shown, set aside unseen, and to whom its points go.
TEST(ContratEtChien, ChaqueContrat)
{
    // The last two columns are independent: a garde sans and a garde contre both set the dog
    // aside, but its points go to the taker in the first and not in the second.
    const struct {
        std::uint8_t contrat;
        bool prend, deCote, auPreneur;
    } cas[] = {
        {Passe, false, false, false},
        {Petite, true, false, true},
        {Garde, true, false, true},
        {GardeSans, false, true, true},
        {GardeContre, false, true, false},
    };
    for (const auto &c : cas) {
        // The contract is a byte, which would be printed as a character without the conversion.
        SCOPED_TRACE(int(c.contrat));
        EXPECT_EQ(PrendLeChien(c.contrat), c.prend);
        EXPECT_EQ(ChienMisDeCote(c.contrat), c.deCote);
        EXPECT_EQ(ChienCompteAuPreneur(c.contrat), c.auPreneur);
    }
}

} // namespace
