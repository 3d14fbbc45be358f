// A host applies a guest's move only from the connection that holds the seat to play, and only
// when the game's rule allows it: on a headless table with two guests, forged lines are refused,
// logged and change nothing; the right lines move the deal on.

#include "ProtocoleEssai.h"
#include "TableEssai.h"

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Ureseau;
using namespace Uextensions;

namespace {

// The person (seat 1) takes a garde; the other seats pass.
class PersonnePrend : public Usimulation::TChoixSimples {
public:
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == 1 && Cmax < Garde ? Garde : Passe; }
};

constexpr std::uint8_t SlotDe2 = 8, SlotDe3 = 9;

class CoupsDistants : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        VideDebug();
        Uoptions::AffPersonne = false;
        Uia::SourceChoix = &choix;
        FixeGraine(23);
        HebergeAQuatre(SlotDe2, SlotDe3);
        nouvellePartie();
        avantLaDonne();
        ASSERT_TRUE(Uvotretable::Bdemarrerlick());
    }
    // What a fixture sets before the deal is dealt.
    virtual void avantLaDonne() {}
    void TearDown() override { ResetCouches(); }

    // The guests pass and play until seat 2 is to play its first card.
    void jusquALaPremiereCarteDe2()
    {
        std::uint8_t seat = 0;
        for (int k = 0; k < 20 && !(seat == 2 && Uia::nbplis == 1); ++k) {
            seat = jusquAuDistant();
            ASSERT_NE(seat, 0);
            if (Uia::nbplis == 0)
                DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), slotDe(seat));
            else if (seat != 2)
                DataReseau(LigneCarte(TCarteMsg{etape(), Uia::cartesJouables(seat).cartes[0], true, "00000", {}, {}}),
                           slotDe(seat));
        }
        ASSERT_EQ(seat, 2);
        ASSERT_EQ(Uia::nbplis, 1);
    }

    // Plays the host's own seats until a guest's move is awaited; that guest's seat.
    std::uint8_t jusquAuDistant()
    {
        for (int k = 0; k < 5000; ++k) {
            if (AttenteDe == Uextensions::Attente::AucuneDonne)
                return 0;
            if (!Usimulation::Etape())
                break;
        }
        const std::uint8_t s = Uextensions::encour;
        return s == 2 || s == 3 ? s : 0;
    }
    static std::uint8_t slotDe(std::uint8_t seat) { return seat == 2 ? SlotDe2 : SlotDe3; }
    static TEtape etape() { return TEtape{std::uint8_t(LastData + 1), NumeroPartie}; }
    static QByteArray journal()
    {
        QFile f(QDir(qEnvironmentVariable("VELMORIN_APPDATA")).filePath(QStringLiteral("debug.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PersonnePrend choix;
};

// What a refused line must leave as it was.
struct Etat {
    std::uint8_t lastData, attente, encour;
    Arr<TEnsCartes, 1, 5> mains;
    Arr<Tcarte, 1, 5> cartes;
    static Etat prend()
    {
        Etat e{LastData, AttenteDe, Uextensions::encour, {}, {}};
        for (int s = 1; s <= 4; ++s) {
            e.mains[s] = Uia::jou[s].jeu;
            e.cartes[s] = Uia::jou[s].carte;
        }
        return e;
    }
    bool operator==(const Etat &) const = default;
};

TEST_F(CoupsDistants, UnInviteNeJoueQuePourSaPlaceEtSelonLaRegle)
{
    int refusAutrePlace = 0, refusCarte = 0;
    for (int tour = 0; tour < 200 && AttenteDe != Uextensions::Attente::AucuneDonne; ++tour) {
        const std::uint8_t seat = jusquAuDistant();
        if (!seat)
            break;
        const std::uint8_t autre = seat == 2 ? 3 : 2;
        const bool encheres = LastData + 1 <= Uia::nombre + 1;
        const bool jeu = Uia::nbplis >= 1;
        // The other guest's line for this step.
        const QByteArray usurpe = encheres ? LigneContrat(TContrat{etape(), Passe, "1", {}})
                                           : LigneCarte(TCarteMsg{etape(), 1, false, {}, {}, {}});
        if (encheres || jeu) {
            const Etat avant = Etat::prend();
            DataReseau(usurpe, slotDe(autre));
            EXPECT_TRUE(Etat::prend() == avant);
            ++refusAutrePlace;
        }
        if (encheres) {
            DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), slotDe(seat));
            continue;
        }
        if (!jeu)
            break;
        // A card of another hand, then a card the rule refuses, then the card it allows.
        Tcarte ailleurs = 0, interdite = 0;
        Uia::jou[1].jeu.pourChaque([&](Tcarte c) { ailleurs = ailleurs ? ailleurs : c; });
        Uia::jou[seat].jeu.pourChaque([&](Tcarte c) {
            if (!interdite && !Uia::peutjouer(Uia::jou[seat].jeu, c))
                interdite = c;
        });
        for (Tcarte mauvaise : {ailleurs, interdite}) {
            if (!mauvaise)
                continue;
            const Etat avant = Etat::prend();
            DataReseau(LigneCarte(TCarteMsg{etape(), mauvaise, Uia::nbplis == 1, Uia::nbplis == 1 ? "00000" : "", {}, {}}),
                       slotDe(seat));
            EXPECT_TRUE(Etat::prend() == avant);
            ++refusCarte;
        }
        const Uia::CartesJouables j = Uia::cartesJouables(seat);
        ASSERT_GT(j.n, 0);
        DataReseau(LigneCarte(TCarteMsg{etape(), j.cartes[0], Uia::nbplis == 1, Uia::nbplis == 1 ? "00000" : "", {}, {}}),
                   slotDe(seat));
        EXPECT_FALSE(Uia::jou[seat].jeu.has(j.cartes[0])) << "the legal card is played";
    }
    EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne) << "the deal ran to its end";
    EXPECT_GT(refusAutrePlace, 10);
    EXPECT_GT(refusCarte, 5);
    const QByteArray j = journal();
    EXPECT_TRUE(j.contains("place tenue par un autre"));
    EXPECT_TRUE(j.contains("Coup refuse : carte"));
}

TEST_F(CoupsDistants, UneConnexionSansPlaceNeFaitRienDeLaDonne)
{
    const std::uint8_t seat = jusquAuDistant();
    ASSERT_NE(seat, 0);
    const Etat avant = Etat::prend();
    // A spectator's slot, then a slot never admitted (closed at once).
    spectateurs[1] = {12, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[12] = true;
    DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), 12);
    DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), 13);
    EXPECT_TRUE(Etat::prend() == avant);
    // The ready signal counts only for the sender's own seat; a deal request only from a seat.
    MaTable.EstPret[1] = false;
    DataReseau(LignePret(2), SlotDe3);
    EXPECT_FALSE(MaTable.EstPret[1]);
    DataReseau(LignePret(2), SlotDe2);
    EXPECT_TRUE(MaTable.EstPret[1]);
}

TEST_F(CoupsDistants, LaQuestionDUnServeurNeChangeRienDeLaDonne)
{
    // At each step a guest is awaited, the move the computer would make is computed for the
    // server's question; the deal stays as it was.
    int questions = 0;
    for (int tour = 0; tour < 200 && AttenteDe != Uextensions::Attente::AucuneDonne; ++tour) {
        const std::uint8_t seat = jusquAuDistant();
        if (!seat)
            break;
        const Etat avant = Etat::prend();
        const TEnsCartes chien = Uia::chien;
        Uextensions::TCoup c;
        ASSERT_TRUE(Uia::Joueurs.CoupDemande(c));
        EXPECT_EQ(c.seat, seat);
        EXPECT_TRUE(Etat::prend() == avant);
        EXPECT_EQ(Uia::chien, chien);
        ++questions;
        // The guest then makes that very move.
        c.origine = TOrigine::Distant;
        DataReseau(LigneCoup(c), slotDe(seat));
    }
    EXPECT_GT(questions, 10);
}

// A bid, call, discard or card line whose step field is 1 and the current deal's number: a step
// that is not the next one waits in the queue once and is never applied, from a seat's own
// connection as from a spectator's; a spectator's never even enters the queue.
TEST_F(CoupsDistants, UnPasNumeroUnDeLaDonneEnCoursNeFaitRien)
{
    const std::uint8_t seat = jusquAuDistant();
    ASSERT_NE(seat, 0);
    ASSERT_GE(LastData, 1);
    spectateurs[1] = {12, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[12] = true;
    const TEtape un{1, NumeroPartie};
    const QList<QByteArray> lignes{LigneContrat(TContrat{un, Passe, "1", {}}), LigneCarte(TCarteMsg{un, 1, false, {}, {}, {}}),
                                   LigneChien(TChien{un, o({1, 2, 3, 4, 5, 6}), "1"}), LigneAppel(TAppel{un, 1})};
    const Etat avant = Etat::prend();
    for (const QByteArray &l : lignes) {
        SCOPED_TRACE(int(std::uint8_t(l[0])));
        DataReseau(l, 12);
        DataReseau(l, slotDe(seat));
        EXPECT_TRUE(Etat::prend() == avant);
    }
    EXPECT_EQ(NumBuff, lignes.size());
    for (int i = 1; i <= NumBuff; ++i)
        EXPECT_EQ(buffer[i].nb, slotDe(seat));
    // The real move still goes through, and the deal goes on.
    DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), slotDe(seat));
    ASSERT_TRUE(Usimulation::Etape());
    EXPECT_EQ(LastData, avant.lastData + 1);
    EXPECT_NE(Uextensions::encour, seat);
    EXPECT_EQ(NumBuff, lignes.size());
}

// While the host shows a bid, a forged step L+2 (from the other guest's connection, then from a
// spectator's) arrives before the real player's L+2: once the pause ends the forged one is
// refused and the real one applied; the table never waits on the queue.
TEST_F(CoupsDistants, UnPasUsurpeAvantLeVraiNeBloquePasLaTable)
{
    const std::uint8_t seat = jusquAuDistant();
    ASSERT_EQ(seat, 2);
    ASSERT_NE(encourp, 2) << "seat 3 bids after seat 2";
    ASSERT_LE(LastData + 2, Uia::nombre + 1);
    spectateurs[1] = {12, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[12] = true;
    Uoptions::DelaiContrat = 5;
    const TEtape suivante{std::uint8_t(LastData + 2), NumeroPartie};
    DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), SlotDe2);
    ASSERT_EQ(AttenteDe, Attente::PauseContrat);
    DataReseau(LigneContrat(TContrat{suivante, Passe, "1", {}}), SlotDe2);
    DataReseau(LigneContrat(TContrat{suivante, Passe, "1", {}}), 12);
    DataReseau(LigneContrat(TContrat{suivante, GardeContre, "1", {}}), SlotDe3);
    EXPECT_EQ(NumBuff, 2) << "the spectator's step never waits";
    ASSERT_TRUE(Usimulation::Etape());
    EXPECT_EQ(Uia::jou[3].contrat, GardeContre);
    ASSERT_TRUE(Usimulation::Etape());
    EXPECT_EQ(LastData, suivante.sequence);
    EXPECT_EQ(NumBuff, 0);
    EXPECT_TRUE(journal().contains("place tenue par un autre"));
}

// Seat 2's hand allows the misere de tete (no oudler, no honour) and holds no trump; the person
// at seat 1 takes.
class PremierPliDistant : public CoupsDistants {
protected:
    void avantLaDonne() override
    {
        Tdonne d;
        d.nombre = 4;
        d.setDonneur(4);
        const auto ajoute = [](TEnsCartes &e, int de, int a) {
            for (int c = de; c <= a; ++c)
                e.add(c);
        };
        ajoute(d.jeux[1], 57, 67);   // the Petit and the trumps to the 11
        ajoute(d.jeux[1], 43, 49);
        ajoute(d.jeux[2], 1, 10);    // hearts and spades from the ace to the 10
        ajoute(d.jeux[2], 15, 22);
        ajoute(d.jeux[3], 29, 42);
        ajoute(d.jeux[3], 11, 14);
        ajoute(d.jeux[4], 50, 56);
        ajoute(d.jeux[4], 68, 78);
        ajoute(d.chien, 23, 28);
        DonneEnCours = d;
        DoitDistribuer = false;
    }
};

// A guest's first-trick line that the host refuses in any of its parts is refused whole: a misere
// its hand allows, with a card it does not hold or with a handful it may not show, or that handful
// alone with a card it may play. Nothing of the line is applied, the misere included, and nothing
// is sent to anyone; the card it then plays goes through, without the misere it never made.
TEST_F(PremierPliDistant, UneLigneRefuseeEnPartieNeFaitRienEtNEstPasRelayee)
{
    Uoptions::MiseresAutorisees = true;
    spectateurs[1] = {12, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[12] = true;
    QList<std::pair<std::uint8_t, QByteArray>> ecrites;
    Ecrivain = [&](std::uint8_t nb, const QByteArray &l) {
        ecrites.append({nb, l});
        return true;
    };
    jusquALaPremiereCarteDe2();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(misereTete(2));
    const Tcarte jouable = Uia::cartesJouables(2).cartes[0];
    TEnsCartes pasLaSienne;
    for (int t = 12; t <= 21; ++t)
        pasLaSienne.add(Tcarte(56 + t));
    const auto declarations = [](bool tete, const TEnsCartes &poignee) {
        return ChampDeclarations(
            {tete, false, poignee.empty() ? TGenrePoignee::Aucune : TGenrePoignee::Simple, poignee});
    };
    const struct {
        const char *nom;
        Tcarte carte;
        QByteArray declarations;
    } cas[] = {
        {"misere et carte d'une autre main", 29, declarations(true, {})},
        {"misere et poignee interdite", jouable, declarations(true, pasLaSienne)},
        {"poignee interdite", jouable, declarations(false, pasLaSienne)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrites.clear();
        const Etat avant = Etat::prend();
        DataReseau(LigneCarte(TCarteMsg{etape(), c.carte, true, c.declarations, {}, {}}), SlotDe2);
        EXPECT_TRUE(Etat::prend() == avant);
        EXPECT_FALSE(Uia::jou[2].mistete);
        EXPECT_EQ(Uia::jou[2].genrePoignee, TGenrePoignee::Aucune);
        EXPECT_TRUE(ecrites.isEmpty()) << ecrites.size() << " lines sent, the first to slot " << int(ecrites.value(0).first);
    }
    // The card played without declarations goes to the other guest and the spectator.
    const QByteArray ligne = LigneCarte(TCarteMsg{etape(), jouable, true, declarations(false, {}), {}, {}});
    DataReseau(ligne, SlotDe2);
    EXPECT_FALSE(Uia::jou[2].jeu.has(jouable));
    EXPECT_FALSE(Uia::jou[2].mistete);
    EXPECT_TRUE(ecrites.contains(std::pair<std::uint8_t, QByteArray>{SlotDe3, ligne}));
    EXPECT_TRUE(ecrites.contains(std::pair<std::uint8_t, QByteArray>{12, ligne}));
}

// A guest's first card declaring both miseres names both on its label, the trump one first, with
// the trump one's voice; the table's check agrees.
TEST_F(PremierPliDistant, LesDeuxMiseresDUnInviteSontNommeesSurSonEtiquette)
{
    using Uinterface::TAnnonce;
    Uoptions::MiseresAutorisees = true;
    MaTable.MiseresAutorisees = true;
    std::vector<int> voix;
    const struct Remet {
        decltype(Uinterface::Vue.joueson) joueson = Uinterface::Vue.joueson;
        ~Remet() { Uinterface::Vue.joueson = joueson; }
    } remet;
    Uinterface::Vue.joueson = [&](std::uint8_t son, std::uint8_t seat) {
        if (seat == 2 && (son == 46 || son == 47))
            voix.push_back(son);
        return false;
    };
    jusquALaPremiereCarteDe2();
    if (HasFatalFailure())
        return;
    const Tcarte carte = Uia::cartesJouables(2).cartes[0];
    DataReseau(LigneCarte(TCarteMsg{etape(), carte, true, ChampDeclarations({true, true, TGenrePoignee::Aucune, {}}), {}, {}}),
               SlotDe2);
    ASSERT_FALSE(Uia::jou[2].jeu.has(carte));
    EXPECT_TRUE(Uia::jou[2].misatout && Uia::jou[2].mistete);
    EXPECT_EQ(Uinterface::Etiquettes[2].annonces, (std::vector<TAnnonce>{TAnnonce::MisereAtout, TAnnonce::MisereTete}));
    EXPECT_EQ(voix, std::vector<int>{47});
    EXPECT_EQ(Uinterface::TableIncoherente(), QString());
}

struct CasDeclarations {
    const char *nom;
    int pli;                 // the trick of seat 2's card
    QByteArray declarations;
};

void PrintTo(const CasDeclarations &c, std::ostream *os)
{
    *os << c.nom;
}

// Seat 2's ten trumps, the handful it may show.
QByteArray dixAtouts()
{
    QByteArray d;
    for (int c = 57; c <= 66; ++c)
        d += char(c);
    return d;
}

// Seat 2 holds ten trumps, a handful it may show; the person at seat 1 takes and leads.
class DeclarationsDistantes : public CoupsDistants, public ::testing::WithParamInterface<CasDeclarations> {
protected:
    void avantLaDonne() override
    {
        Tdonne d;
        d.nombre = 4;
        d.setDonneur(4);
        const auto ajoute = [](TEnsCartes &e, std::initializer_list<int> cartes) {
            for (int c : cartes)
                e.add(c);
        };
        for (int c = 67; c <= 77; ++c)
            d.jeux[1].add(c);
        ajoute(d.jeux[1], {43, 44, 45, 46, 47, 48, 49});
        for (int c = 57; c <= 66; ++c)
            d.jeux[2].add(c);
        ajoute(d.jeux[2], {1, 2, 3, 4, 5, 6, 7, 8});
        for (int c = 9; c <= 26; ++c)
            d.jeux[3].add(c);
        for (int c = 27; c <= 42; ++c)
            d.jeux[4].add(c);
        ajoute(d.jeux[4], {50, 78});
        for (int c = 51; c <= 56; ++c)
            d.chien.add(c);
        DonneEnCours = d;
        DoitDistribuer = false;
    }
    // The guests pass and play until seat 2 is to play a card of trick `pli`.
    void jusquALaCarteDe2(int pli)
    {
        for (int k = 0; k < 40 && !(Uextensions::encour == 2 && Uia::nbplis == pli && AttenteDe == Uextensions::Attente::RienAttendu); ++k) {
            const std::uint8_t seat = jusquAuDistant();
            ASSERT_NE(seat, 0);
            if (Uia::nbplis == 0)
                DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), slotDe(seat));
            else if (seat != 2 || Uia::nbplis < pli)
                DataReseau(LigneCarte(TCarteMsg{etape(), Uia::cartesJouables(seat).cartes[0], Uia::nbplis == 1,
                                                Uia::nbplis == 1 ? "00000" : "", {}, {}}),
                           slotDe(seat));
        }
        ASSERT_EQ(Uextensions::encour, 2);
        ASSERT_EQ(Uia::nbplis, pli);
    }
};

// A guest's card line whose declarations are not in the one form every reader counts alike is
// refused whole, whatever else it holds: nothing of it is applied, nothing reaches the other
// guest or the spectator; the card then sent in the right form is played and relayed.
TEST_P(DeclarationsDistantes, UneLigneAuxDeclarationsMalFormeesEstRefuseeEtNonRelayee)
{
    const CasDeclarations &c = GetParam();
    Uoptions::MiseresAutorisees = true;
    MaTable.MiseresAutorisees = true;
    spectateurs[1] = {12, true, true, QStringLiteral("Vue"), {}, {}};
    socketAccepte[12] = true;
    QList<std::pair<std::uint8_t, QByteArray>> ecrites;
    Ecrivain = [&](std::uint8_t nb, const QByteArray &l) {
        ecrites.append({nb, l});
        return true;
    };
    jusquALaCarteDe2(c.pli);
    const Tcarte carte = Uia::cartesJouables(2).cartes[0];
    ecrites.clear();
    const Etat avant = Etat::prend();
    DataReseau(LigneCarte(TCarteMsg{etape(), carte, true, c.declarations, {}, {}}), SlotDe2);
    EXPECT_TRUE(Etat::prend() == avant);
    EXPECT_EQ(Uia::jou[2].genrePoignee, TGenrePoignee::Aucune);
    EXPECT_TRUE(Uia::jou[2].poignee.empty());
    EXPECT_TRUE(ecrites.isEmpty()) << ecrites.size() << " lines sent, the first to slot " << int(ecrites.value(0).first);
    EXPECT_TRUE(journal().contains("declarations mal formees"));
    const bool premier = c.pli == 1;
    const QByteArray ligne = LigneCarte(TCarteMsg{etape(), carte, premier, premier ? "00000" : "", {}, {}});
    DataReseau(ligne, SlotDe2);
    EXPECT_FALSE(Uia::jou[2].jeu.has(carte));
    EXPECT_TRUE(ecrites.contains(std::pair<std::uint8_t, QByteArray>{12, ligne}));
    EXPECT_TRUE(ecrites.contains(std::pair<std::uint8_t, QByteArray>{SlotDe3, ligne}));
}

INSTANTIATE_TEST_SUITE_P(
    Formes, DeclarationsDistantes,
    ::testing::Values(CasDeclarations{"une poignee sans cartes", 1, "00100"},
                      CasDeclarations{"deux poignees", 1, "00110" + dixAtouts()},
                      CasDeclarations{"des cartes sans poignee", 1, "00000" + dixAtouts()},
                      CasDeclarations{"un drapeau qui n'est d'aucune sorte", 1, "00200" + dixAtouts()},
                      CasDeclarations{"des drapeaux incomplets", 1, "001"},
                      CasDeclarations{"rien de declare apres le premier pli", 2, "00000"},
                      CasDeclarations{"une poignee apres le premier pli", 2, "00100" + dixAtouts()}),
    [](const ::testing::TestParamInfo<CasDeclarations> &i) { return std::to_string(i.index); });

} // namespace
