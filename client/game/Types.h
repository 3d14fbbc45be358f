#pragma once
// The program's card and seat vocabulary: card numbers, card sets, contracts, seats, the three
// records of a deal and the stage a deal stands at. Everything else in the game model is written
// in these terms.

#include "base/Tableau.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Card number: 0 no card; 14*s + r for suit s = 0..3 and rank r = 1..14 (1 ace .. 10, 11 valet,
// 12 cavalier, 13 dame, 14 roi); 56 + t for trump t = 1..21; 78 the Excuse.
using Tcarte = std::uint8_t;

constexpr Tcarte PasDeCarte = 0;
constexpr Tcarte Petit = 57;
constexpr Tcarte VingtEtUn = 77;
constexpr Tcarte Excuse = 78;
constexpr int NbCartes = 78;

// Client suits: 0 Coeur, 1 Pique, 2 Carreau, 3 Trefle, 4 Atout (the trumps and the Excuse).
constexpr std::uint8_t Coeur = 0, Pique = 1, Carreau = 2, Trefle = 3, Atout = 4;

constexpr bool EstCarte(int c) { return c >= 1 && c <= NbCartes; }
constexpr bool EstBout(int c) { return c == Petit || c == VingtEtUn || c == Excuse; }
// A trump 1..21; the Excuse is not one.
constexpr bool EstAtout(int c) { return c >= Petit && c <= VingtEtUn; }
// A card of a plain suit (not a trump, not the Excuse).
constexpr bool EstCouleur(int c) { return c >= 1 && c <= 56; }

// The card number of a plain suit 0..3 and a rank 1..14 (as an int: a loop over a suit may run
// past it).
constexpr int CarteDe(int suit, int rang) { return 14 * suit + rang; }
constexpr Tcarte Roi(int suit) { return Tcarte(CarteDe(suit, 14)); }
constexpr Tcarte Dame(int suit) { return Tcarte(CarteDe(suit, 13)); }
// The client suit of a card: 0..3, and Atout for every card above 56.
constexpr std::uint8_t SuiteDe(int c) { return c > 56 ? Atout : std::uint8_t((c - 1) / 14); }
// The rank 1..14 of a plain card.
constexpr int RangDe(int c) { return (c - 1) % 14 + 1; }
// A card's value in points with halves: oudler and roi 4.5, dame 3.5, cavalier 2.5, valet 1.5,
// anything else 0.5.
constexpr double PointsDe(int c)
{
    if (EstBout(c))
        return 4.5;
    if (c > Petit)
        return 0.5;
    switch (RangDe(c)) {
    case 14: return 4.5;
    case 13: return 3.5;
    case 12: return 2.5;
    case 11: return 1.5;
    default: return 0.5;
    }
}

// Handful sizes per player count: simple, double, triple.
constexpr Arr<Arr<std::uint8_t, 1, 3>, 3, 5> NbPoignees = [] {
    Arr<Arr<std::uint8_t, 1, 3>, 3, 5> t;
    t[3] = {{13, 15, 18}};
    t[4] = {{10, 13, 15}};
    t[5] = {{8, 10, 13}};
    return t;
}();

// The handful a seat announces. The deal holds it as this one value; the table's lines and the
// score files write it in their own forms (a flag each, a code 1..3) where they are read and
// written.
enum class TGenrePoignee : std::uint8_t { Aucune, Simple, Double, Triple };

// The cards a handful shows at a player count; 0 for no handful, or a count other than 3..5.
constexpr int TaillePoignee(TGenrePoignee g, int nombre)
{
    const int k = int(g);
    return k >= 1 && k <= 3 && nombre >= 3 && nombre <= 5 ? NbPoignees[nombre][k] : 0;
}
// The biggest handful that many trumps (the Excuse counted) can show at a player count.
constexpr TGenrePoignee PoigneePour(int atouts, int nombre)
{
    for (auto g : {TGenrePoignee::Triple, TGenrePoignee::Double, TGenrePoignee::Simple})
        if (TaillePoignee(g, nombre) != 0 && atouts >= TaillePoignee(g, nombre))
            return g;
    return TGenrePoignee::Aucune;
}
// A handful's bonus before the contract's multiplier, by its kind.
constexpr std::array<int, 4> PrimesPoignee{0, 20, 30, 40};
constexpr int PrimePoignee(TGenrePoignee g) { return int(g) <= 3 ? PrimesPoignee[std::size_t(g)] : 0; }

// Contract codes: a higher code is a higher bid. These values are stored and sent as they are.
constexpr std::uint8_t Passe = 0, Petite = 1, Garde = 2, GardeSans = 3, GardeContre = 4;
// A code held to the contracts there are: above a garde contre reads as one, below no bid as no
// bid. What indexes a table by contract (its name, its multiplier) or shows one goes through it.
constexpr std::uint8_t ContratBorne(int contrat)
{
    return std::uint8_t(contrat < Passe ? Passe : contrat > GardeContre ? GardeContre : contrat);
}

// The contract takes the dog: the taker shows it, takes it into the hand and makes a discard.
// Only a petite and a garde do; no bid (Passe) does not.
constexpr bool PrendLeChien(int contrat) { return contrat == Petite || contrat == Garde; }
// A contract taken that sets the dog aside unseen (a garde sans or a garde contre): a bid, and
// one that does not take the dog. False for no bid, as for a petite or a garde.
constexpr bool ChienMisDeCote(int contrat) { return contrat != Passe && !PrendLeChien(contrat); }
// The dog (or the discard made from it) counts with the taker's tricks: every contract but the
// garde contre, where it goes to the defence.
constexpr bool ChienCompteAuPreneur(int contrat)
{
    return contrat == Petite || contrat == Garde || contrat == GardeSans;
}

// A set of card numbers as 256 bits, bit n for card n: card n is bit n mod 8 of byte n div 8,
// the layout of the saved deal file. Only bits 1..78 are ever set.
struct TEnsCartes {
    std::array<std::uint8_t, 32> octets{};

    constexpr bool has(int c) const
    {
        return c >= 0 && c < 256 && (octets[std::size_t(c >> 3)] >> (c & 7)) & 1;
    }
    constexpr void add(int c)
    {
        if (c >= 0 && c < 256)
            octets[std::size_t(c >> 3)] |= std::uint8_t(1u << (c & 7));
    }
    constexpr void remove(int c)
    {
        if (c >= 0 && c < 256)
            octets[std::size_t(c >> 3)] &= std::uint8_t(~(1u << (c & 7)));
    }
    constexpr void clear() { octets.fill(0); }
    constexpr bool empty() const
    {
        for (auto b : octets)
            if (b)
                return false;
        return true;
    }
    constexpr int count() const
    {
        int n = 0;
        for (auto b : octets)
            n += __builtin_popcount(b);
        return n;
    }
    constexpr TEnsCartes &operator|=(const TEnsCartes &o)
    {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] |= o.octets[i];
        return *this;
    }
    constexpr TEnsCartes &operator&=(const TEnsCartes &o)
    {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] &= o.octets[i];
        return *this;
    }
    constexpr TEnsCartes &operator-=(const TEnsCartes &o)
    {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] &= std::uint8_t(~o.octets[i]);
        return *this;
    }
    friend constexpr TEnsCartes operator|(TEnsCartes a, const TEnsCartes &b) { return a |= b; }
    friend constexpr TEnsCartes operator&(TEnsCartes a, const TEnsCartes &b) { return a &= b; }
    friend constexpr TEnsCartes operator-(TEnsCartes a, const TEnsCartes &b) { return a -= b; }
    constexpr bool operator==(const TEnsCartes &) const = default;

    // Calls f(card) for every card held, in ascending order.
    template <typename F>
    constexpr void pourChaque(F &&f) const
    {
        // A word at a time: only the held cards are visited.
        for (std::size_t mot = 0; mot < 2; ++mot) {
            std::uint64_t bits = 0;
            for (std::size_t k = 0; k < 8; ++k)
                bits |= std::uint64_t(octets[8 * mot + k]) << (8 * k);
            while (bits) {
                const int c = int(64 * mot) + __builtin_ctzll(bits);
                bits &= bits - 1;
                if (c >= 1 && c <= NbCartes)
                    f(Tcarte(c));
            }
        }
    }
};
static_assert(sizeof(TEnsCartes) == 32);

// A player's name; at most 30 characters where it comes from outside.
using Tnom = QString;
constexpr int TnomMax = 30;

// A player's personal information (own, or another player's at a table).
struct Tinfos {
    QString nom, prenom, ville, pays, icq, mail, profession, site, licence; // at most 100 characters each
    QString commentaire;
    std::int32_t dep = 0;
    std::uint8_t jour = 0, mois = 0, annee = 0;
    char sexe = 'N'; // 'M', 'F' or 'N' (not given)
    bool publier = true;
    bool liste = true;
};
constexpr int TinfosMax = 100;

// One seat of the current deal.
struct Tjou {
    TEnsCartes jeu;                 // the hand; empty while held only as jeucrypte
    QByteArray jeucrypte;           // scrambled copy of the hand
    Arr<Tcarte, 1, 30> cartes;      // the hand in display order, 0 after the last card
    TGenrePoignee genrePoignee = TGenrePoignee::Aucune; // the handful announced
    bool mistete = false, misatout = false;            // misere de tete, misere d'atout
    TEnsCartes poignee;             // cards shown with the handful
    TEnsCartes gagne;               // cards won in tricks
    Tnom DebutPseudo;               // name at the start of the deal
    Tnom pseudo;                    // name as shown
    Arr<std::uint8_t, 1, 4> longues{{255, 255, 255, 255}}; // plain suits, longest first
    Arr<bool, 0, 4> coupe{{false, false, false, false, true}}; // did not follow that suit
    Arr<std::uint8_t, 0, 4> coul;   // cards held per suit
    bool pisse = false;             // known to hold no trump
    bool joue = false;              // has played in the current trick
    bool petitaubout = false, chasse = false;
    bool chelem = false;
    bool DebutHumain = false;
    bool humain = false;
    std::uint8_t ami = 0;           // side as everyone can know it: 0 unknown, 1 taker's, 2 defence
    std::uint8_t camp = 0;          // true side: 1 taker's, 2 defence
    Tcarte maximum = VingtEtUn;     // highest trump the seat can still hold
    std::uint8_t contrat = Passe;
    Tcarte carte = PasDeCarte;      // card played in the current trick
    std::uint8_t Plis = 0;
    std::uint8_t NumSock = 0;
    Tinfos infos;
    double points = 0;              // card points won so far
};

// First card the seat holds walking from de to a, up or down; 0 when none.
inline Tcarte premier(const Tjou &j, int de, int a)
{
    const int pas = de <= a ? 1 : -1;
    for (int c = de;; c += pas) {
        if (c >= 1 && c <= NbCartes && j.jeu.has(c))
            return Tcarte(c);
        if (c == a)
            return 0;
    }
}
// The seat holds a card of the plain suit s; false for any other s.
inline bool tientCouleur(const Tjou &j, int s)
{
    return s >= Coeur && s <= Trefle && premier(j, CarteDe(s, 1), Roi(s)) != 0;
}
// The seat holds a trump (the Excuse not counted).
inline bool tientAtout(const Tjou &j)
{
    return premier(j, Petit, VingtEtUn) != 0;
}

// One finished trick.
struct Tpli {
    std::uint8_t entame = 0;        // the seat that led
    Arr<Tcarte, 1, 5> cartes;       // in play order from the leader; 0 beyond the player count
};

// One deal as dealt; byte for byte the content of a saved deal file.
struct Tdonne {
    // The stored byte: the seat before the dealer. 0 and nombre both stand before seat 1 (the
    // program writes 0, the deal editor nombre). Code that wants the dealer goes through the
    // accessors below; the byte itself is handed on only where the deal start moves it on to
    // the dealer, and to the seat choice of a loaded deal.
    std::uint8_t encourp = 0;
    std::uint8_t nombre = 0;        // player count, 3..5
    TEnsCartes chien;               // the dog as dealt
    Arr<TEnsCartes, 1, 5> jeux;     // the hands as dealt, seat 1 first; empty beyond nombre

    // The dealer, 1..nombre; 0 while the record has no player count.
    int donneur() const { return nombre ? encourp % nombre + 1 : 0; }
    // Stores the dealer d in the program's own form, d - 1.
    void setDonneur(int d) { encourp = std::uint8_t(d - 1); }
    // Stores the dealer d in the deal editor's form, 1..nombre: nombre before seat 1.
    void setDonneurSansZero(int d) { encourp = std::uint8_t((d + nombre - 2) % nombre + 1); }
    // The stored byte in that form, for a line where a 0 would end the field.
    std::uint8_t octetSansZero() const { return encourp == 0 ? nombre : encourp; }
    // The byte names a seat of the deal (0..nombre).
    bool donneurValide() const { return encourp <= nombre; }

    bool operator==(const Tdonne &) const = default;
};
static_assert(sizeof(Tdonne) == 194 && offsetof(Tdonne, chien) == 2 && offsetof(Tdonne, jeux) == 34,
              "a deal must keep the saved deal file's layout");

// Five-byte trailer of a saved deal: imposed contract per seat 1..5.
using TcontratsImposes = Arr<std::uint8_t, 1, 5>;

// The stage a deal stands at, as a server's resume names it (these values are sent as they are).
// A record may carry another value: it names none of these stages, and is past the bidding when
// above it.
enum class TStade : int { Encheres = 1, Ecart = 4, Jeu = 5 };
