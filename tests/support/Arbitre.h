#pragma once
// The referee: reads a finished deal as the table recorded it (the deal recorder's line: the deal
// as dealt, the moves as they were announced, the seats' records, the tricks the deal stored and
// its scores) and checks it against the rules of French tarot on its own. It shares no code with
// the deal flow: its card values, its law of play, its trick winner, its card count and its
// reckoning of the score are written here from the rules, so that a rule the deal flow misreads
// fails a test instead of passing every deal.
//
// Cards are numbered as the program stores them: 14 x s + r for suit s = 0..3 (Coeur, Pique,
// Carreau, Trefle) and rank r = 1..14, 56 + t for trump t = 1..21, 78 for the Excuse.

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace arbitre {

using Cartes = std::bitset<79>;   // bit c for card c

// The moves as the table announced them; ordre is the move's place among all moves of the deal.
struct Enchere {
    int ordre = 0, place = 0, contrat = 0;
    bool chelem = false;
};
struct Appel {
    int ordre = 0, place = 0, octet = 0;
};
struct Ecart {
    int ordre = 0, place = 0;
    bool chelem = false;
    Cartes cartes;
};
struct Poignee {
    int ordre = 0, place = 0, genre = 0;
    Cartes cartes;
};
struct Jeu {
    int ordre = 0, place = 0, carte = 0;
};
struct Pli {
    int numero = 0, entame = 0;
    std::vector<int> cartes;
};

struct DonneJouee {
    std::string nom;
    int nombre = 0, donneur = 0;
    std::array<Cartes, 6> mains{};   // as dealt, seats 1..nombre
    Cartes chien;                    // as dealt
    std::vector<Enchere> encheres;
    std::vector<Appel> appels;
    std::vector<Ecart> ecarts;
    std::vector<Poignee> poignees;
    std::vector<Jeu> jeux;

    // What the deal held at its last card (complet): the seats' bids and declarations, the
    // taker, contract, call byte and discard it played with, the camps, the tricks it stored.
    bool complet = false;
    std::array<int, 6> contrats{}, genres{}, camps{};
    std::array<bool, 6> chelems{}, misTete{}, misAtout{};
    std::array<Cartes, 6> montrees{};
    int preneur = 0, contrat = 0, appel = 255;
    Cartes ecart;
    std::vector<Pli> plis;

    // The deal's end (resultats): the cards and card points each seat won, the reckoning (the
    // attack's card points and oudlers, the petit au bout before its multiplier, the slam bonus,
    // the handfuls and misères, the deal's value) and the seats' scores of the deal.
    bool resultats = false;
    std::array<Cartes, 6> gagne{};
    std::array<double, 6> points{};
    double attaque = 0;
    int bouts = 0, petit = 0, chelem = 0, primes = 0, pts = 0;
    std::array<int, 6> scores{};
};

// Reads one line of the deal recorder; nom names the deal in the referee's messages. A line that
// cannot be read gives a deal whose nombre is 0, which the referee refuses.
DonneJouee Lit(const std::string &ligne, const std::string &nom);

struct Options {
    // The computer replay bids, calls, discards and shows its handfuls without announcing them:
    // the seats' records stand for the moves. Its computer seats repeat their bids of the real
    // deal whatever the person's seat bids anew, so a bid need not cover the best one there (the
    // first highest bid still takes).
    bool coupsMuets = false;
};

struct Faute {
    std::string donne, regle;
    int place = 0;   // the seat at fault, 0 when the rule names none
    std::string detail;
};

std::vector<Faute> Arbitre(const DonneJouee &d, const Options &o = {});

// One line per fault: "donne <nom>, règle « <règle> », place <p> : <detail>".
std::string Texte(const std::vector<Faute> &fautes);

// The seat that leads the first trick by the rules: the slam announcer with the lowest seat
// number, else the seat after the dealer.
int PremierEntameur(int nombre, int donneur, const std::array<bool, 6> &chelems);

} // namespace arbitre
