// What the program's own players write at a network table: every card line a host sends, for
// the person's seat and for the computer's, carries its first-trick declarations in the one form
// every reader counts alike (tables of three, four and five, miseres allowed, handfuls shown), so
// that a host which refuses any other form never refuses an honest program's line.

#include "JoueursTest.h"
#include "ProtocoleEssai.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include <optional>
#include <string>
#include <vector>

using namespace Uextensions;

namespace {

constexpr std::uint8_t SlotSpectateur = 12;

// Every seat announces what its hand allows: the miseres, and the biggest handful, its trumps
// from the lowest (the Excuse last, shown only when the other trumps do not make the count).
class ToutesLesAnnonces : public Usimulation::TChoixSimples {
public:
    void Annonces(std::uint8_t seat) override
    {
        Tjou &j = Uia::jou[seat];
        if (MiseresAutorisees()) {
            j.misatout = misereAtout(seat);
            j.mistete = misereTete(seat);
        }
        int atouts = 0;
        for (int c = 57; c <= 78; ++c)
            atouts += j.jeu.has(c);
        const TGenrePoignee genre = PoigneePour(atouts, Uia::nombre);
        if (genre == TGenrePoignee::Aucune)
            return;
        j.genrePoignee = genre;
        j.poignee.clear();
        for (int c = 57; c <= 78 && j.poignee.count() < TaillePoignee(genre, Uia::nombre); ++c)
            if (j.jeu.has(c) && (c != 78 || atouts == TaillePoignee(genre, Uia::nombre)))
                j.poignee.add(c);
    }
};

// A deal where seat 1 holds every trump (a triple handful, and it takes), seat 2 only plain
// cards below the jack (both miseres) and the rest goes round the other seats and the dog.
Tdonne donneAnnoncee(int n)
{
    Tdonne d;
    d.nombre = std::uint8_t(n);
    d.setDonneur(std::uint8_t(n));
    const int main = n == 3 ? 24 : n == 4 ? 18 : 15;
    std::vector<int> reste;
    for (int c = 57; c <= 78; ++c) {
        if (d.jeux[1].count() < main)
            d.jeux[1].add(c);
        else
            reste.push_back(c);
    }
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 14; ++r) {
            const int c = 14 * s + r;
            if (r <= 10 && d.jeux[2].count() < main)
                d.jeux[2].add(c);
            else if (d.jeux[1].count() < main)
                d.jeux[1].add(c);
            else
                reste.push_back(c);
        }
    std::size_t k = 0;
    for (int i = 3; i <= n; ++i)
        while (d.jeux[i].count() < main)
            d.jeux[i].add(reste[k++]);
    while (k < reste.size())
        d.chien.add(reste[k++]);
    return d;
}

// What one card line's declarations hold, read as the field stands.
struct Lues {
    bool vides = true;
    bool bienFormees = true;
    int miseres = 0;
    int poignees = 0;
};

Lues lit(const QByteArray &d, int pli)
{
    Lues l;
    l.vides = d.isEmpty();
    if (l.vides)
        return l;
    if (pli != 1 || d.size() < 5) {
        l.bienFormees = false;
        return l;
    }
    for (int k = 0; k < 5; ++k) {
        l.bienFormees = l.bienFormees && (d[k] == '0' || d[k] == '1');
        (k < 2 ? l.miseres : l.poignees) += d[k] == '1';
    }
    const QByteArray cartes = d.mid(5);
    l.bienFormees = l.bienFormees && l.poignees <= 1 && (l.poignees == 1) == !cartes.isEmpty();
    for (qsizetype i = 0; i < cartes.size(); ++i)
        l.bienFormees = l.bienFormees && std::uint8_t(cartes[i]) >= 1 && std::uint8_t(cartes[i]) <= 78
                        && (i == 0 || std::uint8_t(cartes[i]) > std::uint8_t(cartes[i - 1]));
    return l;
}

class DeclarationsHonnetes : public JoueursTest, public ::testing::WithParamInterface<int> {
protected:
    // A table of n hosted here, misere allowed, a spectator present from its first deal; the
    // lines written to the spectator are kept.
    void heberge(int n)
    {
        using namespace Ureseau;
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::AffPersonne = false;
        IsServ = true;
        JeuReseau = true;
        Uia::nombre = std::uint8_t(n);
        MaTable.nombre = std::uint8_t(n);
        InitCreationTable();
        MaTable.MiseresAutorisees = true;
        spectateurs[1] = {SlotSpectateur, true, true, QStringLiteral("Vue"), {}, {}};
        socketAccepte[SlotSpectateur] = true;
        Ecrivain = [this](std::uint8_t nb, const QByteArray &l) {
            if (nb == SlotSpectateur)
                lignes << l;
            return true;
        };
    }
    // One deal played to its end at the table, its card lines read.
    void joue(int n, const std::optional<Tdonne> &donne, std::uint32_t graine, Usimulation::TChoixSimples *choix,
              bool signalisation, const std::string &nom)
    {
        SCOPED_TRACE(nom);
        heberge(n);
        FixeGraine(graine);
        Uia::SourceChoix = choix;
        Uia::FFT = signalisation;
        nouvellePartie();
        if (donne) {
            DonneEnCours = *donne;
            DoitDistribuer = false;
        }
        lignes.clear();
        ASSERT_TRUE(Uvotretable::Bdemarrerlick());
        // A deal nobody took ends at the table's window, which waits for the host's next deal.
        const bool finie = Usimulation::JoueDonne();
        ASSERT_TRUE(finie || Uvotretable::Visible()) << "state " << int(AttenteDe);
        for (const QByteArray &l : lignes) {
            if (std::uint8_t(l[0]) != Ureseau::MsgCarte)
                continue;
            const auto c = Ureseau::LitCarte(l);
            ASSERT_TRUE(c);
            // Card k of trick t is step t * n + k + 3.
            const int pli = (c->etape.sequence - 4) / n;
            const Lues d = lit(c->declarations, pli);
            EXPECT_TRUE(d.bienFormees) << "trick " << pli << ", declarations of " << c->declarations.size() << " bytes";
            ++cartes;
            premierPli += pli == 1;
            premieres += pli == 1 && !d.vides;
            miseres += d.miseres;
            poignees += d.poignees;
        }
    }
    QList<QByteArray> lignes;
    int cartes = 0, premierPli = 0, premieres = 0, miseres = 0, poignees = 0;
};

TEST_P(DeclarationsHonnetes, UneSeuleFormeQuiSeLitPartoutPareil)
{
    const int n = GetParam();
    ToutesLesAnnonces annonces;
    // The deal where seats announce, by the computer players' own choices and by a source that
    // announces all it may (the person's seat through its move entries), then dealt deals.
    joue(n, donneAnnoncee(n), 1, nullptr, n != 5, "donne annoncee, les joueurs de l'ordinateur");
    joue(n, donneAnnoncee(n), 1, &annonces, false, "donne annoncee, tout ce qui est permis");
    for (std::uint32_t graine = 1; graine <= 40 && !HasFatalFailure(); ++graine)
        joue(n, std::nullopt, graine, graine % 2 ? &annonces : nullptr, graine % 4 == 0, "graine " + std::to_string(graine));
    // Every first-trick card of a person or a computer declares, nothing but the "0"s included.
    EXPECT_EQ(premieres, premierPli);
    EXPECT_GE(premierPli, 2 * n);
    EXPECT_GE(miseres, 4);
    EXPECT_GE(poignees, 2);
}

INSTANTIATE_TEST_SUITE_P(Tables, DeclarationsHonnetes, ::testing::Values(3, 4, 5),
                         [](const ::testing::TestParamInfo<int> &i) { return std::to_string(i.param) + "joueurs"; });

} // namespace
