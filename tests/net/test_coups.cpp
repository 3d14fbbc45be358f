// The table protocol's encoder: each kind of move, as the person's, a computer's or the automatic
// card's line.

#include "ResetCouches.h"
#include "game/UextensionsCoups.h"
#include "net/Ureseau.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Uextensions::TCoup;
using Uextensions::TGenreCoup;
using Uextensions::TOrigine;

namespace {

// Takes ints because 0xFD and 0xFE don't fit a signed char, and a braced list of chars would
// refuse them as narrowing; the cast keeps the low byte.
QByteArray octets(std::initializer_list<int> l)
{
    QByteArray b;
    for (int o : l)
        b += char(o);
    return b;
}

// Fields not given here keep TCoup's defaults, so a test sets a slam, cards or declarations
// afterwards. Sequence and value must fit in a byte.
TCoup coup(TGenreCoup genre, TOrigine origine, int sequence, int valeur)
{
    TCoup c;
    c.genre = genre;
    c.origine = origine;
    c.sequence = std::uint8_t(sequence);
    c.valeur = std::uint8_t(valeur);
    return c;
}

TEST(Encodeur, ChaqueCoupDonneSaLigne)
{
    ResetCouches();
    // LigneCoup takes no deal number, so it is set before any encoding; it is the third byte, 5,
    // of every expected line.
    Ureseau::NumeroPartie = 5;
    TCoup garde = coup(TGenreCoup::Contrat, TOrigine::Personne, 3, 2);
    // A slam value travels as the digit one higher: 1 gives '2', 0 gives '1'.
    garde.chelem = 1;
    TCoup passe = coup(TGenreCoup::Contrat, TOrigine::Personne, 4, 0);
    passe.chelem = 1;
    TCoup ordinateur = coup(TGenreCoup::Contrat, TOrigine::Ordinateur, 5, 4);
    // The move's single value is sent plus one: 0x82 becomes 0x83, as card 60 becomes 61 below.
    TCoup dame = coup(TGenreCoup::Appel, TOrigine::Personne, 7, 0x82);
    TCoup ecart = coup(TGenreCoup::Chien, TOrigine::Personne, 8, 0);
    // Added out of order on purpose: the line lists a set's cards ascending and unshifted, 2 then
    // 30.
    ecart.cartes.add(30);
    ecart.cartes.add(2);
    ecart.chelem = 0;
    TCoup ecartOrdinateur = ecart;
    ecartOrdinateur.origine = TOrigine::Ordinateur;
    // With -1 the slam field and its separator are left out altogether.
    ecartOrdinateur.chelem = -1;
    TCoup premiere = coup(TGenreCoup::Carte, TOrigine::Personne, 8, 60);
    premiere.declarations = true;
    premiere.misatout = true;
    premiere.genrePoignee = TGenrePoignee::Simple;
    premiere.cartes.add(58);
    premiere.cartes.add(57);
    TCoup premiereOrdinateur = premiere;
    // Only the origin differs from the person's card, so the expected lines differ only by the
    // trailing separator and 'B'.
    premiereOrdinateur.origine = TOrigine::Ordinateur;
    const TCoup carte = coup(TGenreCoup::Carte, TOrigine::Personne, 12, 78);
    const TCoup carteOrdinateur = coup(TGenreCoup::Carte, TOrigine::Ordinateur, 13, 14);
    const TCoup automatique = coup(TGenreCoup::Carte, TOrigine::Automatique, 14, 1);

    // 0xFD separates the fields and 0xFE ends the line. Only card lines carry an origin mark, 'B'
    // or 'A'; a computer's bid or discard has none.
    const struct {
        const char *nom;
        TCoup coup;
        QByteArray ligne;
    } cas[] = {
        {"enchere avec chelem", garde, octets({0x0A, 3, 5, 0xFD, 3, 0xFD, '2', 0xFE})},
        {"passe avec chelem", passe, octets({0x0A, 4, 5, 0xFD, 1, 0xFD, '2', 0xFE})},
        {"enchere de l'ordinateur", ordinateur, octets({0x0A, 5, 5, 0xFD, 5, 0xFE})},
        {"appel d'une dame", dame, octets({0x19, 7, 5, 0xFD, 0x83, 0xFE})},
        {"ecart", ecart, octets({0x0C, 8, 5, 0xFD, 2, 30, 0xFD, '1', 0xFE})},
        {"ecart de l'ordinateur", ecartOrdinateur, octets({0x0C, 8, 5, 0xFD, 2, 30, 0xFE})},
        {"premiere carte", premiere,
         octets({0x0B, 8, 5, 0xFD, 61, 0xFD}) + "01100" + octets({57, 58, 0xFD, 0xFE})},
        {"premiere carte de l'ordinateur", premiereOrdinateur,
         octets({0x0B, 8, 5, 0xFD, 61, 0xFD}) + "01100" + octets({57, 58, 0xFD, 0xFD, 'B', 0xFE})},
        {"carte", carte, octets({0x0B, 12, 5, 0xFD, 79, 0xFD, 0xFE})},
        {"carte de l'ordinateur", carteOrdinateur, octets({0x0B, 13, 5, 0xFD, 15, 0xFD, 0xFD, 'B', 0xFE})},
        {"carte automatique", automatique, octets({0x0B, 14, 5, 0xFD, 2, 0xFD, 0xFD, 'A', 0xFE})},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Compared as spaced hex so that a failure shows the separator bytes; EXPECT lets the
        // remaining cases and the final reset run.
        EXPECT_EQ(Ureseau::LigneCoup(c.coup).toHex(' '), c.ligne.toHex(' '));
    }
    ResetCouches();
}

} // namespace
