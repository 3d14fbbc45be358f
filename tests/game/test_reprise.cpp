// A deal taken up from a server's record (RepriseDonne), without a window or a network: the
// record is applied to a deal set up as a tournament server's table of four deals it, then the
// rest of the deal is played as the server and the person would, and the finished deal is judged.

#include "ModeleTest.h"

#include "Arbitre.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsReprise.h"
#include "game/UinterfaceEtat.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace Uextensions;

namespace {

constexpr Tcarte C(int r) { return Tcarte(CarteDe(Coeur, r)); }
constexpr Tcarte P(int r) { return Tcarte(CarteDe(Pique, r)); }
constexpr Tcarte K(int r) { return Tcarte(CarteDe(Carreau, r)); }
constexpr Tcarte T(int r) { return Tcarte(CarteDe(Trefle, r)); }
constexpr Tcarte A(int n) { return Tcarte(56 + n); }

struct Pli {
    int entame;
    std::array<Tcarte, 4> cartes;   // in play order from the leader
};

// A four-player deal dealt by seat 4, written as its tricks: seat 3 takes a garde and puts the
// dog back as it came (six small cards), every trick follows the rules, and each seat's hand is
// the cards it plays.
struct Donne {
    std::vector<Pli> plis;
    std::array<bool, 4> chelems{};

    static constexpr int donneur = 4, preneur = 3;

    static TEnsCartes chien()
    {
        TEnsCartes c;
        for (int r : {1, 2}) {
            c.add(C(r));
            c.add(P(r));
            c.add(K(r));
        }
        return c;
    }
    int joueur(int t, int k) const { return (plis[std::size_t(t)].entame - 1 + k) % 4 + 1; }
    TEnsCartes main(int seat) const
    {
        TEnsCartes m;
        for (int t = 0; t < 18; ++t)
            for (int k = 0; k < 4; ++k)
                if (joueur(t, k) == seat)
                    m.add(plis[std::size_t(t)].cartes[std::size_t(k)]);
        return m;
    }
};

// Twelve tricks in the suits (everyone follows) and five in the trumps (each seat over-trumps the
// one before), then the last trick. The taker wins tricks 2, 3, 4, 5 and 7; the defence wins the
// Petit at trick 9 and the 21 at trick 17, whose winner (seat 4) is not its leader.
std::vector<Pli> plisDeBase()
{
    return {
        {1, {C(7), C(8), C(9), C(10)}},     {4, {A(5), A(6), A(8), A(9)}},      {3, {C(14), C(13), C(12), C(11)}},
        {3, {P(14), P(13), P(12), P(11)}},  {3, {K(11), K(5), K(4), K(3)}},     {3, {C(3), C(6), C(5), C(4)}},
        {4, {A(10), A(11), A(12), A(13)}},  {3, {P(7), P(8), P(10), P(9)}},     {1, {A(1), A(2), A(3), A(4)}},
        {4, {P(3), P(4), P(6), P(5)}},      {2, {K(14), K(12), K(10), K(8)}},   {2, {K(6), K(7), K(9), K(13)}},
        {1, {T(11), T(14), T(12), T(13)}},  {2, {A(14), A(15), A(16), A(17)}},  {1, {T(10), T(7), T(8), T(9)}},
        {1, {T(6), T(3), T(4), T(5)}},      {1, {A(18), A(19), A(20), A(21)}},  {4, {T(1), Excuse, T(2), A(7)}},
    };
}

// The last trick: seat 4 leads the 1 of clubs, seat 1 plays the Excuse, seat 2 the 2 of clubs, and
// the taker wins with the 7 of trumps. By hand: the taker's tricks hold the kings, queens, knights
// and jacks of hearts and spades (24), the jack and three small diamonds (3), eight small trumps
// (4) and the last trick's three small cards (1.5); with the discard (3) that is 35.5 points. The
// Excuse, played at the last trick by the defence, changes sides: 40 points and one oudler, a garde
// down by 11: (25 + 11) x 2 = 72 to each defender.
Donne excuseAuDernierPli()
{
    return {plisDeBase(), {}};
}

// The same deal but seat 1 has announced a slam: it fails, 200 to the attack, 128 from each
// defender.
Donne chelemDeLaDefense()
{
    Donne d = excuseAuDernierPli();
    d.chelems[0] = true;
    return d;
}

// The taker keeps the Petit for the last trick and wins it over three small clubs; the 7 of
// trumps goes to trick 9 and the Excuse, played by seat 2, to trick 15 (won by seat 1). By hand:
// 35.5 points as above less the 7 of trumps, plus the Petit: 40 points and one oudler, down by 11
// (72), and the petit au bout to the attack, 10 x 2: 52 to each defender.
Donne petitAuDernierPli()
{
    Donne d{plisDeBase(), {}};
    d.plis[8] = {1, {A(2), A(3), A(4), A(7)}};
    d.plis[14] = {1, {T(10), Excuse, T(8), T(9)}};
    d.plis[17] = {4, {T(1), T(2), T(7), A(1)}};
    return d;
}

// Where the record stops in the last trick.
enum class Arret { TroisCartes, AvantLaPremiere, DonneFinie };

struct Cas {
    const char *nom;
    Donne (*donne)();
    std::array<int, 5> scores;   // seats 1..4
};

void PrintTo(const Cas &c, std::ostream *os)
{
    *os << c.nom;
}

const Cas cas[] = {
    {"excuse au dernier pli", excuseAuDernierPli, {0, 72, 72, -216, 72}},
    {"chelem de la defense", chelemDeLaDefense, {0, -128, -128, 384, -128}},
    {"petit au dernier pli", petitAuDernierPli, {0, 52, 52, -156, 52}},
};

class RepriseDonneTest : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
    }

    // The deal as the server's resume sets it up at a tournament server's table: every hand held
    // plain, the dog only scrambled, this program at seat `moi`.
    static void prepare(const Donne &d, int moi)
    {
        ModeDonne.IsTournoiJava = true;
        ModeDonne.JeuReseau = true;
        Ureseau::MaTable.nombre = 4;
        Ureseau::MaTable.Mapos = std::uint8_t(moi);
        Uia::nombre = 4;
        Uia::mapos = std::uint8_t(moi);
        encourp = Donne::donneur;
        CompteLaPartie = true;
        for (int i = 1; i <= 4; ++i) {
            Uia::jou[i].jeu = d.main(i);
            Uia::jou[i].jeucrypte = Encrypte(TexteDe(d.main(i)));
        }
        Uia::chiendeb.clear();
        chiendebcrypte = Encrypte(TexteDe(Donne::chien()));
    }

    // The deal's moves in order: the four bids from seat 1 (0..3), the taker's discard (4), then
    // the 72 cards (5..76).
    static constexpr int Coups = 77;
    static int bidder(int m) { return Donne::donneur % 4 + 1 + m; }
    static std::uint8_t bid(int seat) { return seat == Donne::preneur ? Garde : Passe; }

    // The server's record of the deal up to move m, as it sends it: the bids made (a slam
    // announced with its bid), the discard once made, the tricks; the seat to act next and the
    // next step's number.
    static TReprise record(const Donne &d, int m)
    {
        TReprise r;
        r.stade = m < 4 ? TStade::Encheres : m == 4 ? TStade::Ecart : TStade::Jeu;
        for (int k = 0; k < 4; ++k) {
            r.contrats[std::size_t(k)] = k < m ? bid(bidder(k)) : -1;
            r.chelems[std::size_t(k)] = k < m && d.chelems[std::size_t(bidder(k) - 1)];
        }
        const int cartes = std::max(0, m - 5);
        if (m >= 5)
            r.ecart = Encrypte(TexteDe(Donne::chien()));
        for (int t = 0; 4 * t < cartes; ++t) {
            TPliReprise p;
            p.entame = std::uint8_t(d.plis[std::size_t(t)].entame);
            for (int k = 0; k < std::min(4, cartes - 4 * t); ++k)
                p.cartes += char(d.plis[std::size_t(t)].cartes[std::size_t(k)]);
            r.plis << p;
        }
        r.encour = m < 4 ? bidder(m) : m == 4 ? bidder(0) : cartes == 72 ? Donne::preneur : d.joueur(cartes / 4, cartes % 4);
        r.sequence = m < 4 ? m + 2 : m == 4 ? 7 : cartes + 8;
        return r;
    }

    // The deal's moves from move m on, as the table makes them: the person's by its clicks (the
    // deal asks for them), the others' as they arrive from the server; each pause ends at once and
    // the dog shown is clicked away. `avant` runs before each move, given its number.
    static void joueDepuis(const Donne &d, int m, int moi, const std::function<void(int)> &avant = {})
    {
        auto pauses = [] {
            for (int i = 0; i < 20; ++i) {
                if (attente.active) {
                    FinAttente();
                } else if (AttenteDe == Attente::ChienMontre) {
                    AttenteDe = Attente::RienAttendu;
                    VuChien();
                } else {
                    break;
                }
            }
        };
        for (; m < Coups; ++m) {
            pauses();
            const int seat = m < 4 ? bidder(m) : m == 4 ? Donne::preneur : d.joueur((m - 5) / 4, (m - 5) % 4);
            const bool personne = seat == moi;
            const TOrigine origine = personne ? TOrigine::Personne : TOrigine::Distant;
            const std::uint8_t attendue = m < 4    ? Attente::ContratPersonne
                                          : m == 4 ? Attente::EcartPersonne
                                                   : Attente::CartePersonne;
            if (personne) {
                ASSERT_EQ(AttenteDe, attendue) << "move " << m;
            }
            if (avant)
                avant(m);
            bool ok;
            if (m < 4)
                ok = CoupContrat(std::uint8_t(seat), bid(seat), origine, d.chelems[std::size_t(seat - 1)]);
            else if (m == 4)
                ok = CoupChien(std::uint8_t(seat), Donne::chien(), origine);
            else
                ok = CoupCarte(std::uint8_t(seat), d.plis[std::size_t((m - 5) / 4)].cartes[std::size_t((m - 5) % 4)], origine);
            ASSERT_TRUE(ok) << "move " << m << " of seat " << seat;
        }
        pauses();
    }

    // The deal ended, scored as counted by hand, and the referee finds it right; no box came up
    // but the one that tells the person, to lead the first trick, that another's discard is made.
    static void juge(const Cas &c, const Donne &d, const std::string &nom)
    {
        ASSERT_EQ(AttenteDe, Attente::AucuneDonne) << "the deal did not end";
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Ufinpartie::Explication.scores[i], c.scores[std::size_t(i)]) << "seat " << i;
        const auto fautes = arbitre::Arbitre(releve(d, nom));
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        for (const Uboites::Boite &b : Uboites::historique())
            EXPECT_EQ(b.texte, QStringLiteral("L'écart est fait !")) << b.texte.toStdString();
    }

    // The finished deal as the referee reads it: the deal as dealt and its moves from the script,
    // what the program holds at its end (the camps, the tricks it stored, the cards and points
    // won, the reckoning and the scores).
    static arbitre::DonneJouee releve(const Donne &d, const std::string &nom)
    {
        auto bits = [](const TEnsCartes &e) {
            arbitre::Cartes b;
            e.pourChaque([&](Tcarte c) { b[c] = true; });
            return b;
        };
        arbitre::DonneJouee j;
        j.nom = nom;
        j.nombre = 4;
        j.donneur = Donne::donneur;
        for (int i = 1; i <= 4; ++i)
            j.mains[std::size_t(i)] = bits(d.main(i));
        j.chien = bits(Donne::chien());
        int ordre = 0;
        for (int k = 0; k < 4; ++k) {
            const int seat = Donne::donneur % 4 + 1 + k;
            j.encheres.push_back({++ordre, seat, seat == Donne::preneur ? Garde : Passe, d.chelems[std::size_t(seat - 1)]});
        }
        j.ecarts.push_back({++ordre, Donne::preneur, false, bits(Donne::chien())});
        for (int t = 0; t < 18; ++t)
            for (int k = 0; k < 4; ++k)
                j.jeux.push_back({++ordre, d.joueur(t, k), d.plis[std::size_t(t)].cartes[std::size_t(k)]});

        j.complet = true;
        for (int i = 1; i <= 4; ++i) {
            const Tjou &s = Uia::jou[i];
            j.contrats[std::size_t(i)] = s.contrat;
            j.camps[std::size_t(i)] = s.camp;
            j.chelems[std::size_t(i)] = s.chelem;
            j.genres[std::size_t(i)] = int(s.genrePoignee);
        }
        j.preneur = Cmeneur;
        j.contrat = Cmax;
        j.ecart = bits(Uia::chien);
        for (int t = 1; t <= 18; ++t) {
            const Tpli &p = Uia::LesPlis[t];
            j.plis.push_back({t, p.entame, {p.cartes[1], p.cartes[2], p.cartes[3], p.cartes[4]}});
        }

        const Ufinpartie::TExplication &e = Ufinpartie::Explication;
        j.resultats = true;
        for (int i = 1; i <= 4; ++i) {
            j.gagne[std::size_t(i)] = bits(Uia::jou[i].gagne);
            j.points[std::size_t(i)] = Uia::jou[i].points;
            j.scores[std::size_t(i)] = e.scores[i];
        }
        j.attaque = e.totpoints;
        j.bouts = e.nbbouts;
        j.petit = e.valeurPetit == QStringLiteral("10") ? (e.signePetit == QStringLiteral("-") ? -10 : 10) : 0;
        j.chelem = e.primchelem;
        j.primes = e.primes;
        j.pts = e.pts;
        return j;
    }
};

std::string nomDuCas(const std::tuple<Cas, Arret, int> &p)
{
    std::string nom = std::get<0>(p).nom;
    std::replace(nom.begin(), nom.end(), ' ', '_');
    const char *arrets[] = {"trois_cartes", "avant_la_premiere", "donne_finie"};
    return nom + "_" + arrets[int(std::get<1>(p))] + "_place" + std::to_string(std::get<2>(p));
}

struct DernierPli : RepriseDonneTest, ::testing::WithParamInterface<std::tuple<Cas, Arret, int>> {};

// Resumed in the last trick (three cards in, before its first card, or with the whole deal in the
// record), whichever seat this program holds: the deal ends and scores as counted by hand, and the
// referee finds the camps, the tricks stored and the reckoning right.
TEST_P(DernierPli, SeCompteCommeAuJeu)
{
    const auto &[c, arret, moi] = GetParam();
    const Donne d = c.donne();
    const int plis = arret == Arret::DonneFinie ? 18 : 17;
    const int cartes = arret == Arret::TroisCartes ? 3 : 0;
    prepare(d, moi);
    const int m = 5 + 4 * plis + cartes;
    RepriseDonne(record(d, m));
    joueDepuis(d, m, moi);
    juge(c, d, c.nom);
}

// Resumed after each of its moves (a bid, the discard, a card, the whole deal), whichever seat
// this program holds, and played on: every deal ends as counted by hand, and each move after the
// resume finds the deal whole (the check after every move is fatal in the tests). The program had
// played a deal before, which leaves the bidding's count at its end.
TEST_F(RepriseDonneTest, ApresChaqueCoupLaDonneSeJoueJusquAuScore)
{
    for (const Cas &c : cas) {
        const Donne d = c.donne();
        for (int m = 0; m <= Coups; ++m) {
            for (int moi = 1; moi <= 4; ++moi) {
                const std::string nom = std::string(c.nom) + ", " + std::to_string(m) + " coups, place " + std::to_string(moi);
                SCOPED_TRACE(nom);
                ResetCouches();
                SetUp();
                NumTour = 4;
                prepare(d, moi);
                RepriseDonne(record(d, m));
                joueDepuis(d, m, moi);
                juge(c, d, nom);
                if (HasFatalFailure() || HasNonfatalFailure())
                    return;
            }
        }
    }
}

// The table's check finds each way the table can part from the deal: resumed in the fourth trick,
// two cards in, with a defender's slam, the person's seat 1 to play, the table holds; each fault
// alone is found.
TEST_F(RepriseDonneTest, LaTableQuiSEcarteDeLaDonneEstVue)
{
    using Uinterface::Etiquettes;
    const Donne d = chelemDeLaDefense();
    prepare(d, 1);
    RepriseDonne(record(d, 5 + 4 * 3 + 2));
    ASSERT_EQ(encour, 1);
    ASSERT_EQ(AttenteDe, Attente::CartePersonne);
    ASSERT_EQ(NbCartesEnMain(), 15);
    ASSERT_EQ(Uinterface::TableIncoherente(), QString());
    const struct {
        const char *nom;
        std::function<void()> faute;
    } fautes[] = {
        {"la main a une autre place", [] { Etiquettes[1].aLaMain = false; Etiquettes[2].aLaMain = true; }},
        {"la main nulle part", [] { Etiquettes[1].aLaMain = false; }},
        {"le contrat du preneur dans la couleur d'une prise", [] { Etiquettes[Donne::preneur].couleurContrat = Uinterface::Couleur::Prise; }},
        {"le nom d'un defenseur aux couleurs du preneur", [] { Etiquettes[4].couleurNom = Uinterface::Couleur::Preneur; }},
        {"un autre contrat", [] { Etiquettes[Donne::preneur].contrat = Petite; }},
        {"l'enchere d'un defenseur restee", [] { Etiquettes[2].contrat = Passe; }},
        {"le chelem perdu", [] { Etiquettes[1].chelem = false; }},
        {"un chelem qui n'a pas ete annonce", [] { Etiquettes[3].chelem = true; }},
        {"une poignee qui n'a pas ete montree", [] { Uinterface::AjouteAnnonce(Donne::preneur, Uinterface::TAnnonce::Poignee); }},
        {"une misere qui n'a pas ete annoncee", [] { Uinterface::AjouteAnnonce(3, Uinterface::TAnnonce::MisereTete); }},
        {"une misere annoncee absente", [] { Uia::jou[4].misatout = true; }},
        {"la seconde misere absente",
         [] {
             Uia::jou[4].misatout = Uia::jou[4].mistete = true;
             Uinterface::AjouteAnnonce(4, Uinterface::TAnnonce::MisereAtout);
         }},
        {"un partenaire appele a quatre", [] { Etiquettes[2].appele = true; }},
        {"une carte du pli absente", [] { Etiquettes[4].carteJouee = 0; }},
        {"une carte de trop", [] { Etiquettes[1].carteJouee = C(1); }},
        {"une carte de plus dans la main", [] { Uia::jou[1].cartes[16] = C(1); }},
        {"la main qui n'a pas suivi la derniere carte", [] { Uia::jou[1].cartes[15] = 0; }},
        {"une carte restee levee", [] { Uinterface::baissee[3] = false; }},
        {"le bouton du pli precedent absent", [] { Uinterface::BoutonPliPrecedent = false; }},
        {"la carte de la personne plus attendue", [] { AttenteDe = Attente::RienAttendu; }},
        {"l'invite d'une pause", [] { Uinterface::StartMess(0, Uinterface::Invite(Attente::PauseCarte)); }},
        {"l'invite effacee", [] { Uinterface::StopMess(0); }},
    };
    const auto table = Etiquettes;
    const auto main = Uia::jou[1].cartes;
    const auto baissee = Uinterface::baissee;
    const auto panneau = Uinterface::Panneaux[0];
    for (const auto &f : fautes) {
        f.faute();
        EXPECT_NE(Uinterface::TableIncoherente(), QString()) << f.nom;
        Etiquettes = table;
        Uia::jou[1].cartes = main;
        Uia::jou[4].misatout = Uia::jou[4].mistete = false;
        Uinterface::baissee = baissee;
        Uinterface::BoutonPliPrecedent = true;
        AttenteDe = Attente::CartePersonne;
        Uinterface::StartMess(0, QString());
        Uinterface::Panneaux[0] = panneau;
        ASSERT_EQ(Uinterface::TableIncoherente(), QString()) << "after " << f.nom;
    }
}

// The person who takes a garde announcing the slam says it with the discard: resumed after the
// person's bid or at the discard, the person's label does not say it yet and the table holds; the
// discard made, it does.
TEST_F(RepriseDonneTest, LeChelemDuPreneurSeDitAvecSonEcart)
{
    Donne d = excuseAuDernierPli();
    d.chelems[Donne::preneur - 1] = true;
    for (int m : {3, 4}) {
        SCOPED_TRACE(std::to_string(m) + " coups");
        ResetCouches();
        SetUp();
        prepare(d, Donne::preneur);
        RepriseDonne(record(d, m));
        ASSERT_TRUE(Uia::jou[Donne::preneur].chelem);
        EXPECT_FALSE(Uinterface::ChelemAffiche(Donne::preneur));
        EXPECT_EQ(Uinterface::TableIncoherente(), QString());
        if (m == 3) {
            ASSERT_TRUE(CoupContrat(4, Passe, TOrigine::Distant));
            while (attente.active)
                FinAttente();
            ASSERT_EQ(AttenteDe, Attente::ChienMontre);
            AttenteDe = Attente::RienAttendu;
            VuChien();
            EXPECT_FALSE(Uinterface::ChelemAffiche(Donne::preneur));
        }
        ASSERT_EQ(AttenteDe, Attente::EcartPersonne);
        ASSERT_TRUE(CoupChien(Donne::preneur, Donne::chien(), TOrigine::Personne));
        EXPECT_TRUE(Uinterface::ChelemAffiche(Donne::preneur));
    }
}

// The check runs in play: followed from its first bid, the deal's table is held to its state
// after every move. The turn marker put back on the seat before the one to play, the next card's
// check names that card's seat; the moves after it mark the turn again, and the deal ends.
TEST_F(RepriseDonneTest, LaTableQuiSEcarteEnJeuEstVueAuCoupSuivant)
{
    const Donne d = excuseAuDernierPli();
    prepare(d, 2);
    RepriseDonne(record(d, 0));
    // Trick 4 is led by seat 3, after the person's seat 2.
    const int entame = 5 + 4 * 3;
    ASSERT_EQ(d.joueur(3, 0), 3);
    VerifieDonneFatale = false;
    QString trouvee;
    joueDepuis(d, 0, 2, [&](int m) {
        if (m == entame) {
            ASSERT_EQ(encour, 3);
            ASSERT_TRUE(Uinterface::Etiquettes[3].aLaMain);
            ASSERT_EQ(DerniereIncoherence, QString());
            Uinterface::MarqueTour(2);
        } else if (m == entame + 1) {
            trouvee = DerniereIncoherence;
        }
    });
    VerifieDonneFatale = true;
    EXPECT_TRUE(trouvee.startsWith(QStringLiteral("Table incoherente : place 2 "))) << trouvee.toStdString();
    EXPECT_EQ(AttenteDe, Attente::AucuneDonne) << "the deal did not end";
}

// A record move the rules refuse is the server's all the same: seat 4, the last to bid, bids a
// petite under the taker's garde. Resumed at the discard, after it or in the last trick, the bid
// stands as the record gives it, once, the deal is still checked whole after each move, and it
// plays on to the score counted by hand.
TEST_F(RepriseDonneTest, UnCoupRefuseDuRecordEstAppliqueTelQuel)
{
    const Cas &c = cas[0];
    const Donne d = c.donne();
    for (int m : {4, 5, 5 + 4 * 17}) {
        for (int moi = 1; moi <= 4; ++moi) {
            SCOPED_TRACE(std::to_string(m) + " coups, place " + std::to_string(moi));
            ResetCouches();
            SetUp();
            prepare(d, moi);
            TReprise r = record(d, m);
            r.contrats[3] = Petite;
            RepriseDonne(r);
            EXPECT_EQ(Uia::jou[4].contrat, Petite);
            EXPECT_EQ(Cmeneur, Donne::preneur);
            EXPECT_EQ(Cmax, Garde);
            EXPECT_TRUE(DonneDistribuee) << "the resumed deal is no longer checked";
            joueDepuis(d, m, moi);
            ASSERT_EQ(AttenteDe, Attente::AucuneDonne) << "the deal did not end";
            for (int i = 1; i <= 4; ++i)
                EXPECT_EQ(Ufinpartie::Explication.scores[i], c.scores[std::size_t(i)]) << "seat " << i;
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reprise, DernierPli,
    ::testing::Combine(::testing::ValuesIn(cas),
                       ::testing::Values(Arret::TroisCartes, Arret::AvantLaPremiere, Arret::DonneFinie),
                       ::testing::Range(1, 5)),
    [](const auto &i) { return nomDuCas(i.param); });

} // namespace
