// Plays a fixed set of four-player deals headless, each deal twice with the same hands: once with
// the signalling player in seats 1 and 3 and the classic player in seats 2 and 4, once with the
// roles swapped; and likewise with the classic player in every seat, and, when the engine library
// beside the program loads, with the engine (through the program's binding, as the program asks
// it) against the classic and against the signalling player. Prints the average score per seat
// and per deal of each player, so that a change to a player can be weighed against the other on
// the same cards.
//
//   velmorin_confronte [--donnes N] [--graine S]      (defaults: 2000 deals, seed 20261213)

#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/ResetModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "players/Usimulation.h"
#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Sieges = 4;

enum class Joueur { Classique, Signalisation, Moteur };
using Places = std::array<Joueur, Sieges + 1>;

// Every question of a seat goes to the player given for that seat, as the dispatcher would ask it.
class Table : public Uia::TSourceChoix {
public:
    explicit Table(const Places &joueurs) : places(joueurs) {}

    std::uint8_t Contrat(std::uint8_t seat) override
    {
        switch (places[seat]) {
        case Joueur::Moteur: return UIADLL::EnchereDLL(seat, Uextensions::Cmax, 0);
        case Joueur::Signalisation: return Ualtern::evalue(seat, Uextensions::Cmax);
        default: return Uia::prend(seat, Uextensions::Cmax);
        }
    }
    std::uint8_t Appel(std::uint8_t) override { return 255; }
    TEnsCartes Ecart(std::uint8_t seat) override
    {
        // Every player leaves the discard in Uia::chien; the deal flow takes it out of the hand.
        const TEnsCartes main = Uia::jou[seat].jeu;
        Uia::chien.clear();
        if (places[seat] == Joueur::Moteur)
            UIADLL::EcartDLL(seat);
        else if (places[seat] == Joueur::Signalisation)
            Ualtern::faitecart(seat);
        else
            Uia::faitchien(seat);
        const TEnsCartes e = Uia::chien;
        Uia::jou[seat].jeu = main;
        return e;
    }
    // At four players the handful is the engine's for its seats and the signalling player's for
    // every other computer seat.
    void Annonces(std::uint8_t seat) override
    {
        if (places[seat] == Joueur::Moteur)
            UIADLL::PoigneeDLL(seat);
        else
            Uia::IAchoisiPoignee(seat);
    }
    Tcarte Carte(std::uint8_t seat) override
    {
        if (places[seat] == Joueur::Moteur) {
            // The engine reads the discard, kept scrambled during the play.
            const bool vide = Uia::chien.empty();
            if (vide)
                Uia::chien = Uextensions::EnsembleDe(Uextensions::Decrypte(Uextensions::chiencrypte));
            const Tcarte c = UIADLL::JeuDLL(seat);
            if (vide)
                Uia::chien.clear();
            return c;
        }
        if (places[seat] == Joueur::Signalisation)
            return Uia::IAJoueCarte(); // Uia::FFT is on: the signalling player, with the discard
        return Uextensions::NumTour == 1 ? Uia::debut(seat) : Uia::joue(seat, Uextensions::NumTour);
    }

private:
    Places places;
};

struct Resultat {
    std::array<int, Sieges + 1> scores{};
    std::uint8_t preneur = 0;   // 0 when everybody passed
    std::uint8_t contrat = 0;
    bool fait = false;
};

// Hands dealt with their own generator, so that the deals do not depend on the players; a deal
// with a bare Petit would be cancelled by the game and is dealt again.
std::vector<Tdonne> donnes(int n, std::uint32_t graine)
{
    std::mt19937 gen(graine);
    std::vector<Tdonne> v;
    while (int(v.size()) < n) {
        std::array<Tcarte, 78> paquet{};
        for (int i = 0; i < 78; ++i)
            paquet[std::size_t(i)] = Tcarte(i + 1);
        std::shuffle(paquet.begin(), paquet.end(), gen);
        Tdonne d;
        d.nombre = Sieges;
        d.setDonneur(int(v.size() % Sieges) + 1);
        int k = 0;
        for (int i = 0; i < 6; ++i)
            d.chien.add(paquet[std::size_t(k++)]);
        for (int s = 1; s <= Sieges; ++s)
            for (int i = 0; i < 18; ++i)
                d.jeux[s].add(paquet[std::size_t(k++)]);
        bool petitSec = false;
        for (int s = 1; s <= Sieges; ++s) {
            int atouts = 0;
            d.jeux[s].pourChaque([&](Tcarte c) { atouts += c >= Petit; });
            petitSec = petitSec || (d.jeux[s].has(Petit) && atouts == 1);
        }
        if (!petitSec)
            v.push_back(d);
    }
    return v;
}

// Plays every deal in order with the given players, as one session (the signalling player's
// boldness carries from deal to deal, as in a game).
std::vector<Resultat> session(const std::vector<Tdonne> &lot, const Places &joueurs, std::uint32_t graine)
{
    ResetModele();
    bool personne = false;
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        if (b.texte.startsWith(QStringLiteral("Personne n'a pris")))
            personne = true;
        return b.parDefaut;
    });
    Uoptions::AffPersonne = true; // the notice tells the driver that the deal was thrown in
    Uoptions::MiseresAutorisees = false;
    Table table(joueurs);
    Uia::SourceChoix = &table;
    // The bookkeeping of signals runs for every card whenever a seat may need it.
    Uia::FFT = std::find(joueurs.begin() + 1, joueurs.end(), Joueur::Signalisation) != joueurs.end();

    std::vector<Resultat> r;
    r.reserve(lot.size());
    for (std::size_t i = 0; i < lot.size(); ++i) {
        // The same random numbers for the players of both sessions of a deal.
        Uextensions::FixeGraine(graine + std::uint32_t(i));
        personne = false;
        Uextensions::lancePartie(lot[i]);
        int etapes = 0;
        while (Uextensions::AttenteDe != 0 && !personne && etapes++ < 100000)
            if (!Usimulation::Etape())
                break;
        Resultat res;
        if (!personne) {
            if (Uextensions::AttenteDe != 0) {
                std::fprintf(stderr, "deal %zu did not end (state %d)\n", i, int(Uextensions::AttenteDe));
                std::exit(1);
            }
            // Every trick was played: the seats' card points and the discard make the deck's 91.
            double points = 0;
            Uia::chien.pourChaque([&](Tcarte c) { points += PointsDe(c); });
            for (int s = 1; s <= Sieges; ++s) {
                res.scores[std::size_t(s)] = Ufinpartie::Explication.scores[s];
                points += Uia::jou[s].points;
            }
            if (points != 91.0) {
                std::fprintf(stderr, "deal %zu: %g card points instead of 91\n", i, points);
                std::exit(1);
            }
            res.preneur = Uextensions::Cmeneur;
            res.contrat = Uextensions::Cmax;
            res.fait = Ufinpartie::gagne;
        }
        r.push_back(res);
    }
    Uia::SourceChoix = nullptr;
    return r;
}

struct Moyenne {
    double somme = 0, carres = 0;
    int n = 0;
    void ajoute(double x)
    {
        somme += x;
        carres += x * x;
        ++n;
    }
    double moyenne() const { return n ? somme / n : 0; }
    // Standard error of the mean.
    double erreur() const
    {
        if (n < 2)
            return 0;
        const double m = moyenne();
        return std::sqrt(std::max(0.0, (carres - n * m * m) / (n - 1)) / n);
    }
};

struct Preneurs {
    int prises = 0, faites = 0;
    Moyenne score;
};

// For a pair of sessions where group X sits in seats 1 and 3 first, then in seats 2 and 4:
// group X's average score per seat and per deal over both plays of each deal.
Moyenne apparie(const std::vector<Resultat> &a, const std::vector<Resultat> &b)
{
    Moyenne m;
    for (std::size_t i = 0; i < a.size(); ++i)
        m.ajoute((a[i].scores[1] + a[i].scores[3] + b[i].scores[2] + b[i].scores[4]) / 4.0);
    return m;
}

// The takes of the deals, to the player of group X (`x`) or to the others.
void compteLesPreneurs(const std::vector<Resultat> &r, const Places &joueurs, Joueur x, Preneurs &sig,
                       Preneurs &cla)
{
    for (const Resultat &res : r) {
        if (!res.preneur)
            continue;
        Preneurs &p = joueurs[res.preneur] == x ? sig : cla;
        ++p.prises;
        p.faites += res.fait;
        p.score.ajoute(res.scores[res.preneur]);
    }
}

void ligne(const char *nom, const Moyenne &m)
{
    std::printf("  %-46s %+8.2f  (+/- %.2f)\n", nom, m.moyenne(), m.erreur());
}

void preneurs(const char *nom, const Preneurs &p, int parties)
{
    std::printf("  %-46s %5d takes in %d plays, %5.1f %% made, %+7.1f a take\n", nom, p.prises, parties,
                p.prises ? 100.0 * p.faites / p.prises : 0.0, p.score.moyenne());
}

int jetees(const std::vector<Resultat> &r)
{
    return int(std::count_if(r.begin(), r.end(), [](const Resultat &x) { return x.preneur == 0; }));
}

const char *nomDe(Joueur j)
{
    switch (j) {
    case Joueur::Moteur: return "engine";
    case Joueur::Signalisation: return "signalling player";
    default: return "classic player";
    }
}

// Player X in seats 1 and 3 then in seats 2 and 4, player Y elsewhere: both plays of every deal.
void paire(const std::vector<Tdonne> &lot, Joueur x, Joueur y, std::uint32_t graine)
{
    const Places x13{y, x, y, x, y};
    const Places x24{y, y, x, y, x};
    const std::vector<Resultat> a = session(lot, x13, graine);
    const std::vector<Resultat> b = session(lot, x24, graine);
    std::printf("The %s in seats 1 and 3, then in seats 2 and 4; the %s elsewhere:\n", nomDe(x), nomDe(y));
    Moyenne autre;
    for (std::size_t i = 0; i < lot.size(); ++i)
        autre.ajoute((a[i].scores[2] + a[i].scores[4] + b[i].scores[1] + b[i].scores[3]) / 4.0);
    ligne(nomDe(x), apparie(a, b));
    ligne(nomDe(y), autre);
    Preneurs px, py;
    compteLesPreneurs(a, x13, x, px, py);
    compteLesPreneurs(b, x24, x, px, py);
    const std::string tx = std::string(nomDe(x)) + " as taker:", ty = std::string(nomDe(y)) + " as taker:";
    preneurs(tx.c_str(), px, 2 * int(lot.size()));
    preneurs(ty.c_str(), py, 2 * int(lot.size()));
    std::printf("  deals thrown in (everybody passed): %d and %d\n", jetees(a), jetees(b));
}

} // namespace

int main(int argc, char **argv)
{
    int n = 2000;
    std::uint32_t graine = 20261213;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--donnes") && i + 1 < argc)
            n = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--graine") && i + 1 < argc)
            graine = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: %s [--donnes N] [--graine S]\n", argv[0]);
            return 2;
        }
    }
    if (n < 1) {
        std::fprintf(stderr, "the number of deals must be at least 1\n");
        return 2;
    }

    QCoreApplication app(argc, argv);
    // Preferences, scores and the debug log go to a folder of their own, removed at the end.
    QTemporaryDir dossier;
    qputenv("VELMORIN_APPDATA", dossier.path().toLocal8Bit());
    ResetModele();
    Umain::FixeDossiers();

    const std::vector<Tdonne> lot = donnes(n, graine);
    const Places classiques{};

    std::printf("%d four-player deals, seed %u; each deal played twice with the same hands.\n", n, graine);
    std::printf("Score: a seat's points of the deal (the four seats sum to 0); the average is per seat\n"
                "and per deal, over both plays, with its standard error.\n\n");

    const Ufftia::TReplis replisAvant = Ufftia::Replis;
    paire(lot, Joueur::Signalisation, Joueur::Classique, graine);
    const Ufftia::TReplis replis = Ufftia::Replis;
    std::printf("  signalling cards left to the fallback: %ld no card, %ld not held, %ld refused\n\n",
                replis.aucune - replisAvant.aucune, replis.horsMain - replisAvant.horsMain,
                replis.refusee - replisAvant.refusee);

    const std::vector<Resultat> c1 = session(lot, classiques, graine);
    const std::vector<Resultat> c2 = session(lot, classiques, graine);
    std::printf("Classic player in every seat, the same two plays:\n");
    ligne("classic player, seats 1 and 3 then 2 and 4", apparie(c1, c2));
    Moyenne seul;
    for (const Resultat &x : c1)
        seul.ajoute((x.scores[1] + x.scores[3]) / 2.0);
    ligne("seats 1 and 3 of one play alone (card luck)", seul);
    Preneurs cc, rien;
    compteLesPreneurs(c1, classiques, Joueur::Moteur, rien, cc);
    compteLesPreneurs(c2, classiques, Joueur::Moteur, rien, cc);
    preneurs("classic player as taker:", cc, 2 * n);
    std::printf("  deals thrown in (everybody passed): %d and %d\n", jetees(c1), jetees(c2));
    int differentes = 0;
    for (std::size_t i = 0; i < lot.size(); ++i)
        differentes += c1[i].scores != c2[i].scores;
    std::printf("  deals played differently the second time: %d (the players are deterministic: 0)\n\n",
                differentes);

    // The engine library beside the program, checked and loaded as the program does; never the
    // online service, which a tool run must not reach.
    UIADLL::adresseIAO = QStringLiteral("http://127.0.0.1:9/");
    if (!UIADLL::verifieDLL() || !UIADLL::chargerDLL(true) || UIADLL::IAOnlineRequested) {
        std::printf("The engine library %s%s did not load: no engine pairings.\n", qPrintable(Umain::pgpath),
                    qPrintable(UIADLL::nomFichierDLL));
    } else {
        paire(lot, Joueur::Moteur, Joueur::Classique, graine);
        std::printf("\n");
        paire(lot, Joueur::Moteur, Joueur::Signalisation, graine);
        if (!UIADLL::envoyerBugIA.isEmpty())
            std::printf("  engine answers refused by the binding; the last: %s\n", qPrintable(UIADLL::envoyerBugIA));
    }

    ResetModele();
    return 0;
}
