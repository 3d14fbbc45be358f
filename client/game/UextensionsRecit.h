#pragma once
// The record of a deal as the table saw it: a witness that the deal's steps tell of every move
// they announce, and a recorder that keeps those moves with what the deal shows at its end, as
// one line of text. It only reads: whoever reads the record (the automated table's report, the
// tests' referee) checks the deal against the rules on its own.

#include "game/Types.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace Uextensions {

enum class TGenreEvenement : std::uint8_t {
    Donne,    // the cards of a new deal are known (the record starts again)
    Contrat,  // a bid: valeur the contract code, chelem the slam announced with it
    Appel,    // the taker's call byte in valeur
    Ecart,    // the taker's discard in cartes, chelem the slam announced with it
    Poignee,  // a handful shown: valeur 1 simple, 2 double, 3 triple; its cards in cartes
    Carte,    // a card played: valeur the card
    Fin,      // the deal is over and scored
};

struct TEvenement {
    TGenreEvenement genre = TGenreEvenement::Donne;
    std::uint8_t seat = 0;
    std::uint8_t valeur = 0;
    bool chelem = false;
    TEnsCartes cartes;
};

// Told of each move as its step announces it, before the step goes on. It must change nothing of
// the deal. nullptr when nobody listens.
extern std::function<void(const TEvenement &)> Temoin;
void Temoigne(const TEvenement &e);

// Listens to the witness while it lives (one recorder at a time) and writes a deal's record as
// one line: the deal as dealt, the moves in the order announced, then what the deal held at its
// last card (the seats' bids and declarations, the taker, the call, the discard, the camps, the
// tricks it stored) and, once it is scored, the cards and card points each seat won and the
// scores.
class TRecitDonne {
public:
    TRecitDonne();
    ~TRecitDonne();
    TRecitDonne(const TRecitDonne &) = delete;
    TRecitDonne &operator=(const TRecitDonne &) = delete;

    // The record of the last deal that was played out and scored; empty before the first. It
    // stays while the next deal (or the computer replay of this one) runs.
    QByteArray Texte() const { return m_fin; }
    // The deal in progress as recorded so far, without scores: the computer replay, which has
    // no end of its own (it puts the real deal back), is read this way after its last card.
    QByteArray TexteEnCours() const;
    // The deal in progress has had its last card.
    bool EnCoursComplet() const { return !m_faits.isEmpty(); }

private:
    void note(const TEvenement &e);
    static QByteArray resultats();

    QByteArray m_coups;   // the moves of the deal in progress
    QByteArray m_faits;   // what the deal held at its last card
    QByteArray m_fin;     // the last scored deal's whole record
};

} // namespace Uextensions
