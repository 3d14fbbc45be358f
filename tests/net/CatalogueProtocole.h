/*
 * Gives sample messages of the table protocol, each with the bytes its builder wrote, the bytes
 * expected, spelled out by hand, and in most cases a function that reads bytes back and compares
 * them with the record they came from. catalogue() makes the records and fills the list, with
 * relit() wrapping each reader. Nothing is compared here: whoever takes a case sets the written
 * bytes against the expected ones and calls the reader. LignesDuCatalogue() keeps the expected
 * bytes alone, for tests that need valid input. In the bytes, 0xFD stands between fields and 0xFE
 * ends the line.
 */
#pragma once
// One message of each type of the table protocol: its bytes as the protocol has them, as the
// builder writes them, and their reading back.

#include "ProtocoleEssai.h"

#include "net/UliveScore.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReprise.h"

#include <functional>

namespace {

using namespace Ureseau;

// The written and the expected bytes are kept apart so that a builder and a reader wrong in the
// same way cannot agree with each other unnoticed.
struct Cas {
    const char *nom;
    QByteArray ecrite;                 // what the builder wrote
    QByteArray attendue;               // the bytes of the protocol
    // Empty for the cases given nullptr, so test it before the call: calling an empty
    // std::function throws.
    std::function<bool(const QByteArray &)> relue; // reading them back gives the record again
};

// Makes the reading check of a case from a record and its reader. The record type needs an
// equality operator, and the reader must return something that can be tested and then
// dereferenced, such as an optional.
template <typename T, typename L>
std::function<bool(const QByteArray &)> relit(const T &source, L lecture)
{
    // Both are captured by copy: the records are locals of catalogue(), gone when the check runs,
    // and some are changed after their case is made.
    return [source, lecture](const QByteArray &l) {
        // A line the reader refuses makes the check false; the result is dereferenced only when
        // there is one.
        const auto r = lecture(l);
        return r && *r == source;
    };
}

// The cases are built anew at each call. A record is declared just before the case that uses it,
// and some cases reuse an earlier one.
QList<Cas> catalogue()
{
    QList<Cas> c;
    // The empty text in the middle still gets its field, so the ones after it keep their rank.
    const TDemandeEntree demande{1, QStringLiteral("Alice"), QStringLiteral("ABCDEFGH"), QStringLiteral("1.0.0.0"),
                                 QStringLiteral("10.0.0.2"), QString(), QStringLiteral("1"), QStringLiteral("35"), 'F'};
    c << Cas{"demande d'entree", LigneDemandeEntree(demande),
             o({0x01, 1}) + S + "Alice" + S + "ABCDEFGH" + S + "1.0.0.0" + S + "10.0.0.2" + S + S + "1" + S + "35" + S
                 + "F" + F,
             relit(demande, LitDemandeEntree)};
    const TReponseEntree accepte{2, 3, "xyz", {}, {}};
    c << Cas{"entree acceptee", LigneReponseEntree(accepte), o({0x02, 2}) + S + o({3}) + S + "xyz" + F,
             relit(accepte, LitReponseEntree)};
    // A refusal has its reason right after the code, with no separator, while the acceptance above
    // has a separator there, then the number 3 and "xyz". The bare code 1 below carries nothing
    // more.
    const TReponseEntree refuse{16, 0, {}, QStringLiteral("non"), QStringLiteral("https://a.b/")};
    c << Cas{"entree refusee avec motif", LigneReponseEntree(refuse), o({0x02, 16}) + "non" + S + "https://a.b/" + F,
             relit(refuse, LitReponseEntree)};
    const TReponseEntree pleine{1, 0, {}, {}, {}};
    c << Cas{"table pleine", LigneReponseEntree(pleine), o({0x02, 1, 0xFE}), relit(pleine, LitReponseEntree)};
    c << Cas{"kick", LigneKick(), o({0x03, 0x12, 0x13, 0xFE}), nullptr};
    // The first number is a raw byte, but 4711 is written as decimal digits, as in the pong that
    // answers it.
    c << Cas{"ping", LignePing({3, 4711}), o({0x06, 3}) + S + "4711" + F, relit(TPing{3, 4711}, LitPing)};
    c << Cas{"pong", LignePong(4711), o({0x07}) + "4711" + F,
             relit(std::uint16_t(4711), LitPong)};
    c << Cas{"infos de table", LigneInfosTable("P"), o({0x08}) + "P" + F, nullptr};
    // The second argument changes only the type byte, 0x08 to 0x14; the body is the same.
    c << Cas{"infos de sonde", LigneInfosTable("P", true), o({0x14}) + "P" + F, nullptr};
    // The flag is written as a letter, "o" for true and "n" for false. The reader must be told the
    // number of hands, 3 here, because nothing in the line marks where the hands stop and the next
    // field starts.
    const TNouvelleDonne donne{{1, 7}, 2, true, {o({1, 2}), o({3}), o({4})}, o({5}), {}, {}};
    c << Cas{"nouvelle donne", LigneNouvelleDonne(donne),
             o({0x09, 1, 7}) + S + o({2}) + S + "o" + S + o({1, 2}) + S + o({3}) + S + o({4}) + S + o({5}) + F,
             relit(donne, [](const QByteArray &l) { return LitNouvelleDonne(l, 3); })};
    // A deal set by a server has two more fields at the end. In the case above they are empty and
    // are left out, separators included.
    const TNouvelleDonne imposee{{1, 9}, 4, false, {o({1}), o({2}), o({3}), o({4})}, o({5}), "-2204", o({200})};
    c << Cas{"nouvelle donne d'un serveur", LigneNouvelleDonne(imposee),
             o({0x09, 1, 9}) + S + o({4}) + S + "n" + S + o({1}) + S + o({2}) + S + o({3}) + S + o({4}) + S + o({5}) + S
                 + "-2204" + S + o({200}) + F,
             relit(imposee, [](const QByteArray &l) { return LitNouvelleDonne(l, 4); })};
    // The bid is sent with one added: 2 becomes the byte 3, and the pass below, 0, becomes 1. The
    // step numbers before it are sent as they are.
    const TContrat garde{{3, 5}, 2, "2", {}};
    c << Cas{"enchere avec chelem", LigneContrat(garde), o({0x0A, 3, 5}) + S + o({3}) + S + "2" + F,
             relit(garde, LitContrat)};
    // With neither text nor extra bytes, the line ends right after the bid.
    const TContrat ordinateur{{4, 5}, 0, {}, {}};
    c << Cas{"passe de l'ordinateur", LigneContrat(ordinateur), o({0x0A, 4, 5}) + S + o({1}) + F,
             relit(ordinateur, LitContrat)};
    const TContrat serveur{{2, 5}, 1, "1", o({0x81, 5, 6, 7})};
    c << Cas{"enchere d'un serveur avec le chien", LigneContrat(serveur),
             o({0x0A, 2, 5}) + S + o({2}) + S + "1" + S + o({0x81, 5, 6, 7}) + F, relit(serveur, LitContrat)};
    // One is added here too, and the high bit stays as it is: 0x82 becomes 0x83.
    const TAppel dame{{7, 5}, 0x82};
    c << Cas{"appel d'une dame", LigneAppel(dame), o({0x19, 7, 5, 0xFD, 0x83, 0xFE}), relit(dame, LitAppel)};
    // The cards of the discard are sent unshifted, 2 and 30, unlike the card played below, where
    // 78 becomes 79.
    const TChien ecart{{8, 5}, o({2, 30}), "1"};
    c << Cas{"ecart", LigneChien(ecart), o({0x0C, 8, 5, 0xFD, 2, 30, 0xFD}) + "1" + F, relit(ecart, LitChien)};
    // This card is the base of the cases that follow; each copies it and adds to it. Alone, it
    // still ends with an empty field.
    TCarteMsg carte;
    carte.etape = {12, 5};
    carte.carte = 78;
    c << Cas{"carte", LigneCarte(carte), o({0x0B, 12, 5, 0xFD, 79, 0xFD, 0xFE}), relit(carte, LitCarte)};
    // This record is changed twice more below. The cases already made keep the values they had,
    // since the bytes are built and the record copied as each case is added.
    TCarteMsg premiere = carte;
    premiere.avecDeclarations = true;
    premiere.declarations = "01100" + o({57, 58});
    c << Cas{"premiere carte", LigneCarte(premiere), o({0x0B, 12, 5, 0xFD, 79, 0xFD}) + "01100" + o({57, 58, 0xFD, 0xFE}),
             relit(premiere, LitCarte)};
    // The declarations' own separator puts the mark in the fifth field, where it is read.
    premiere.marque = "B";
    c << Cas{"premiere carte de l'ordinateur", LigneCarte(premiere),
             o({0x0B, 12, 5, 0xFD, 79, 0xFD}) + "01100" + o({57, 58, 0xFD, 0xFD}) + "B" + F, relit(premiere, LitCarte)};
    premiere.marque = "A";
    c << Cas{"premiere carte automatique avec annonces", LigneCarte(premiere),
             o({0x0B, 12, 5, 0xFD, 79, 0xFD}) + "01100" + o({57, 58, 0xFD, 0xFD}) + "A" + F, relit(premiere, LitCarte)};
    // Copied from the bare card, not from the first one, so there are no declarations and their
    // field is empty. The mark then comes in the fourth field, not the fifth as above, and the two
    // final blocks follow it.
    TCarteMsg derniere = carte;
    derniere.marque = "A";
    derniere.fin = {o({0x81, 1}), o({0x82, 2})};
    c << Cas{"derniere carte d'un serveur", LigneCarte(derniere),
             o({0x0B, 12, 5, 0xFD, 79, 0xFD, 0xFD}) + "A" + S + o({0x81, 1}) + S + o({0x82, 2}) + F,
             relit(derniere, LitCarte)};
    // The flag is folded into the number by adding 16: 3 with the flag set is sent as 19.
    const TDepart depart{3, true, QStringLiteral("Robot")};
    c << Cas{"depart apres un kick", LigneDepart(depart), o({0x10, 19}) + S + "Robot" + S + F,
             relit(depart, LitDepart)};
    c << Cas{"pret", LignePret(3), o({0x11, 3, 0xFE}), relit(std::uint8_t(3), LitPret)};
    c << Cas{"nouvelle partie", LigneNouvellePartie(), o({0x12, 0xFE}), nullptr};
    c << Cas{"beep", LigneBeep(4), o({0x15, 4, 0xFD, 0xFE}), relit(std::uint8_t(4), LitBeep)};
    // Only the second number is shifted: 1 stays 1, while 2 is sent as 3.
    const TChat chat{1, 2, QStringLiteral("Bob"), QStringLiteral("salut")};
    c << Cas{"chat", LigneChat(chat), o({0x16, 1, 0xFD, 3}) + S + "Bob" + S + "salut" + F, relit(chat, LitChat)};
    const TPrierDeJouer bisous{3, 1, 2};
    c << Cas{"bisous", LignePrierDeJouer(bisous), o({0x17, 3, 0xFD, 1, 0xFD, 2, 0xFD, 0xFE}),
             relit(bisous, LitPrierDeJouer)};
    // The two numbers are raw bytes, but the flag is the character "1".
    const TVoix voix{29, 2, true};
    c << Cas{"voix avec la place", LigneVoix(voix), o({0x18, 29, 0xFD, 2, 0xFD}) + "1" + F, relit(voix, LitVoix)};
    // The three hands come last, each in a field of its own, and the last is closed by a separator
    // before the end byte.
    const TDemandePartie saved{3, 3, o({10, 20, 30}), {o({1}), o({2}), o({3})}};
    c << Cas{"demande de donne", LigneDemandePartie(saved),
             o({0x1A, 3, 0xFD, 3, 0xFD, 10, 20, 30, 0xFD, 1, 0xFD, 2, 0xFD, 3, 0xFD, 0xFE}),
             relit(saved, LitDemandePartie)};
    const TInvitation invitation{QStringLiteral("Hote"), QStringLiteral("1.2.3.4"), QStringLiteral("2201")};
    c << Cas{"invitation", LigneInvitation(invitation), o({0x1B}) + "Hote" + S + "1.2.3.4" + S + "2201" + F,
             relit(invitation, LitInvitation)};
    c << Cas{"demande des spectateurs", LigneDemandeSpectateurs(34), o({'A', 34, 0xFE}), nullptr};
    // The first name follows the two opening letters directly, and the last one is closed like the
    // others, so an extra separator comes before the end byte.
    const QList<QString> noms{QStringLiteral("a"), QStringLiteral("b")};
    c << Cas{"liste des spectateurs", LigneListeSpectateurs(noms), QByteArray("BBa") + S + "b" + S + F,
             relit(noms, LitListeSpectateurs)};
    const TMessageURL url{QStringLiteral("Voir"), QStringLiteral("https://x/")};
    c << Cas{"message avec adresse", LigneMessageURL(url), QByteArray("CVoir") + S + "https://x/" + F,
             relit(url, LitMessageURL)};
    // The same builder and reader serve several types of plain text, so the reader has to be given
    // the type it should accept.
    c << Cas{"message de tournoi", LigneTexte(MsgMessageTournoi, QStringLiteral("Bonjour")), QByteArray("^Bonjour") + F,
             relit(QStringLiteral("Bonjour"), [](const QByteArray &l) { return LitTexte(l, MsgMessageTournoi); })};
    // The leading number is the character "2", not the byte 2, and stands right after the type
    // letter.
    const TPlacementJoueurs placement{2, QStringLiteral("10-3"), {QStringLiteral("d1"), QStringLiteral("d2"),
                                                                  QStringLiteral("d3"), QStringLiteral("d4")},
                                      {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                       QStringLiteral("a4")}};
    c << Cas{"placement", LignePlacementJoueurs(placement),
             QByteArray("D2") + S + "10-3" + S + "d1" + S + "d2" + S + "d3" + S + "d4" + S + "a1" + S + "a2" + S + "a3"
                 + S + "a4" + F,
             relit(placement, LitPlacementJoueurs)};
    const TPlacementChoisi choisi{QStringLiteral("a"), QStringLiteral("o"), QStringLiteral("n"), QStringLiteral("e")};
    c << Cas{"placement choisi", LignePlacementChoisi(choisi), QByteArray("Ea") + S + "o" + S + "n" + S + "e" + S + F,
             relit(choisi, LitPlacementChoisi)};
    // Scores are written as signed decimal text, since a raw byte could not hold -100 as such.
    // Each inner entry adds four fields to the end of the line, here 50, -50, 2 and 0.
    TScoreDefi defi{QStringLiteral("A"), QStringLiteral("B"), 1, 8, 100, -100, {{50, -50, 2, 0}}};
    c << Cas{"score de defi", LigneScoreDefi(defi),
             QByteArray("FA") + S + "B" + S + "1" + S + "8" + S + "100" + S + "-100" + S + "50" + S + "-50" + S + "2" + S
                 + "0" + F,
             relit(defi, LitScoreDefi)};
    // A whole deal followed by what was played since. Unlike a deal sent alone, an empty field is
    // kept between the deal and the tail, so that the tail is not taken for the deal's optional
    // fields. The tail holds a separator of its own and must come back in one piece.
    const TReprisePartie reprise{{{1, 7}, 2, true, {o({1}), o({2}), o({3}), o({4})}, o({5}), {}, {}}, "5" + S + "2"};
    c << Cas{"reprise", LigneReprisePartie(reprise),
             o({'G', 1, 7}) + S + o({2}) + S + "o" + S + o({1}) + S + o({2}) + S + o({3}) + S + o({4}) + S + o({5}) + S
                 + S + "5" + S + "2" + F,
             relit(reprise, [](const QByteArray &l) { return LitReprisePartie(l, 4); })};
    const TEntreeServeur entree{QStringLiteral("Nom"), QStringLiteral("1.2.3.4"), QStringLiteral("ABCDEFGH"),
                                QStringLiteral("1.0"), 'M'};
    // What follows the name is the same in the four entry messages below; only their start
    // differs. '[' has the name at once, 'g' and 'd' have a byte 1 before it, and '{' has that
    // byte and a separator.
    const QByteArray reste = S + "1.2.3.4" + S + "ABCDEFGH" + S + "1.0" + S + "M" + F;
    c << Cas{"entree serveur de tournoi", LigneEntreeServeur(MsgEntreeTournoiServeur, entree), "[Nom" + reste,
             relit(entree, [](const QByteArray &l) { return LitEntreeServeur(l, MsgEntreeTournoiServeur); })};
    c << Cas{"entree tournoi", LigneEntreeServeur(MsgEntreeTournoi, entree), o({'g', 1}) + "Nom" + reste,
             relit(entree, [](const QByteArray &l) { return LitEntreeServeur(l, MsgEntreeTournoi); })};
    c << Cas{"inscription au tournoi", LigneEntreeServeur(MsgDemandeInscriptionTournoi, entree),
             o({'d', 1}) + "Nom" + reste,
             relit(entree, [](const QByteArray &l) { return LitEntreeServeur(l, MsgDemandeInscriptionTournoi); })};
    c << Cas{"entree live", LigneEntreeServeur(MsgEntreeLive, entree), o({'{', 1}) + S + "Nom" + reste,
             relit(entree, [](const QByteArray &l) { return LitEntreeServeur(l, MsgEntreeLive); })};
    c << Cas{"demande de l'IA", LigneSansCorps(MsgDemandeIA), QByteArray("Z") + F, nullptr};
    c << Cas{"connecte au serveur", LigneSansCorps(MsgConnecteServeur), QByteArray("\\") + F, nullptr};
    c << Cas{"rotation", LigneSansCorps(MsgRotation), QByteArray("f") + F, nullptr};
    // The answer carries a complete message behind its own type byte. The inner line's end byte
    // serves for both, and reading back returns that line whole, ready for the reader of its own
    // type.
    c << Cas{"reponse de l'IA", LigneReponseIA(LigneContrat(ordinateur)), "]" + o({0x0A, 4, 5}) + S + o({1}) + F,
             relit(LigneContrat(ordinateur), LitReponseIA)};
    const TInscription inscription{2, QStringLiteral("complet")};
    c << Cas{"resultat d'inscription", LigneInscription(inscription), o({'e', 2}) + S + "complet" + F,
             relit(inscription, LitInscription)};
    TDescTournoi desc;
    for (int i = 0; i < 9; ++i)
        desc[std::size_t(i)] = QString::number(i);
    // The first value follows the type letter with no separator, so it is written here and the
    // loop starts at 1.
    QByteArray descOctets("h0");
    for (int i = 1; i < 9; ++i)
        descOctets += S + QByteArray::number(i);
    c << Cas{"description de tournoi", LigneDescTournoi(desc), descOctets + F, relit(desc, LitDescTournoi)};
    // The first six numbers are raw bytes packed after the type with no separators, 0x81 among
    // them. The four hands have a field each, and the final 30 is decimal text.
    const TDonneLive live{5, 4, 2, 3, 0x81, 2, o({0x81, 9}), {o({1}), o({2}), o({3}), o({4})}, 30};
    c << Cas{"donne live", LigneDonneLive(live),
             o({'|', 5, 4, 2, 3, 0x81, 2}) + S + o({0x81, 9}) + S + o({1}) + S + o({2}) + S + o({3}) + S + o({4}) + S
                 + "30" + F,
             relit(live, LitDonneLive)};
    // The four cards of the trick share one field as raw bytes, but the last number is the
    // character "2".
    const TPliLive pli{5, o({1, 2, 3, 4}), 2};
    c << Cas{"pli live", LignePliLive(pli), o({'}', 5, 0xFD, 1, 2, 3, 4, 0xFD}) + "2" + F, relit(pli, LitPliLive)};
    // Written as text because the score may be negative.
    const TScoreDonneLive score{5, -120};
    c << Cas{"score live", LigneScoreDonneLive(score), o({'~', 5, 0xFD}) + "-120" + F,
             relit(score, LitScoreDonneLive)};
    c << Cas{"scores live", LigneScoreLive(o({4})), o({0x7F, 4, 0xFE}), nullptr};
    return c;
}

} // namespace

// One line of every message type, as the protocol writes it (the seed corpus of the fuzz tests).
inline QList<QByteArray> LignesDuCatalogue()
{
    QList<QByteArray> l;
    // The expected bytes are taken, not the written ones, so that a fault in a builder cannot
    // spoil the corpus.
    for (const Cas &c : catalogue())
        l << c.attendue;
    return l;
}
