// The table protocol's words: every message's bytes and its reading back, the field reader's
// quirks, the text fields that cannot break a line, and the masking of secrets in the log.

#include "CatalogueProtocole.h"
#include "ProtocoleEssai.h"

#include "net/UreseauProtocole.h"
#include "net/UreseauReprise.h"
#include "net/UliveScore.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Ureseau;

namespace {

TEST(Protocole, ChaqueMessageASesOctetsEtSeRelit)
{
    for (const Cas &c : catalogue()) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.ecrite.toHex(' '), c.attendue.toHex(' '));
        if (c.relue) {
            EXPECT_TRUE(c.relue(c.attendue));
            // A line taken back from the queue of early steps still ends with 0xFE; a line from
            // the socket has lost it: both read the same.
            QByteArray sansFin = c.attendue;
            sansFin.chop(1);
            EXPECT_TRUE(c.relue(sansFin));
        }
    }
}

TEST(Protocole, LecteurDeChamps)
{
    struct {
        const char *nom;
        QByteArray corps;
        QList<QByteArray> champs;   // the first reads
    } cas[] = {
        {"champ jusqu'au dernier octet, puis vide", "ab" + S + "cd", {"ab", "cd", "", ""}},
        {"separateur final: un champ vide de plus", "ab" + S, {"ab", "", ""}},
        {"0xFF termine un champ", "ab" + o({0xFF}) + "cd", {"ab", "cd", ""}},
        {"0xFE aussi", "ab" + F, {"ab", "", ""}},
        {"corps vide", "", {"", "", ""}},
        {"champs vides au milieu", S + S + "x", {"", "", "x", ""}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TLecteur l(c.corps);
        for (const QByteArray &attendu : c.champs)
            EXPECT_EQ(l.nextChamp(), attendu);
    }
    // A line of its type byte alone reads every field empty.
    auto chat = LitChat(o({0x16}));
    EXPECT_FALSE(chat);   // its kind byte is missing: ignored
    auto texte = LitTexte(QByteArray("^"), MsgMessageTournoi);
    ASSERT_TRUE(texte);
    EXPECT_TRUE(texte->isEmpty());
}

TEST(Protocole, LesTextesNeCoupentJamaisLaLigne)
{
    const QString piege = QStringLiteral("a") + QChar(0) + QChar(0xFD) + QChar(0xFE) + QChar(0xFF) + QStringLiteral("b");
    const QByteArray nom = LigneDemandeEntree(TDemandeEntree{1, piege, {}, {}, {}, {}, {}, {}, 'X'});
    EXPECT_EQ(nom.count(char(0)), 0);
    EXPECT_EQ(nom.count(F), 1);
    EXPECT_TRUE(nom.contains("a____b"));
    // The sex letter defaults to "N".
    EXPECT_EQ(LitDemandeEntree(nom)->sexe, 'N');
    const QByteArray chat = LigneChat(TChat{1, 1, piege, piege});
    EXPECT_TRUE(chat.contains("a____b"));
    EXPECT_TRUE(chat.contains("a    b"));
    EXPECT_EQ(chat.count(F), 1);
    EXPECT_EQ(LitChat(chat)->texte, QStringLiteral("a    b"));
}

TEST(Protocole, UnChampDOctetVideFaitIgnorerLeMessage)
{
    const QByteArray vides[] = {
        o({0x01}) + S + "nom",                 // join: no kind
        o({0x02}),                             // join reply: no code
        o({0x02, 2}) + S,                      // accepted: no seat
        o({0x06}) + S + "12",                  // ping: no target
        o({0x0A, 3, 5}) + S,                   // bid: no contract
        o({0x0A, 3}) + S + o({1}),             // bid: sequence without deal number
        o({0x0B, 3, 5}) + S + S,               // card: no card
        o({0x0C}) + S,                         // discard: no sequence
        o({0x10}) + S + "nom",                 // departure: no seat
        o({0x11}),                             // ready: no seat
        o({0x15}) + S,                         // beep: no target
        o({0x16, 1}) + S,                      // chat: no seat
        o({0x17, 3}) + S + S + o({1}),         // nudge: no sender
        o({0x19, 3, 5}) + S,                   // call: no card
        o({'|', 1, 4, 1}),                     // live deal: short header
    };
    for (const QByteArray &l : vides) {
        SCOPED_TRACE(l.toHex(' ').toStdString());
        bool lu = false;
        switch (std::uint8_t(l[0])) {
        case 0x01: lu = bool(LitDemandeEntree(l)); break;
        case 0x02: lu = bool(LitReponseEntree(l)); break;
        case 0x06: lu = bool(LitPing(l)); break;
        case 0x0A: lu = bool(LitContrat(l)); break;
        case 0x0B: lu = bool(LitCarte(l)); break;
        case 0x0C: lu = bool(LitChien(l)); break;
        case 0x10: lu = bool(LitDepart(l)); break;
        case 0x11: lu = bool(LitPret(l)); break;
        case 0x15: lu = bool(LitBeep(l)); break;
        case 0x16: lu = bool(LitChat(l)); break;
        case 0x17: lu = bool(LitPrierDeJouer(l)); break;
        case 0x19: lu = bool(LitAppel(l)); break;
        case '|': lu = bool(LitDonneLive(l)); break;
        }
        EXPECT_FALSE(lu);
    }
}

TEST(Protocole, PlusDe64DonnesDansUnDefiSontCoupees)
{
    TScoreDefi s{QStringLiteral("A"), QStringLiteral("B"), 70, 70, 1, 2, {}};
    for (int k = 0; k < 70; ++k)
        s.donnes << TScoreDefi::Donne{k, -k, 1, 0};
    const auto lu = LitScoreDefi(LigneScoreDefi(s));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->nbDonnes, 64);
    ASSERT_EQ(lu->donnes.size(), 64);
    EXPECT_EQ(lu->donnes.last().scores1, 63);
    // A negative count reads as none.
    s.nbDonnes = -3;
    s.donnes.clear();
    EXPECT_EQ(LitScoreDefi(LigneScoreDefi(s))->donnes.size(), 0);
}

TEST(Protocole, LeJournalNeMontreAucunMotDePasse)
{
    const QByteArray demande = LigneDemandeEntree(
        TDemandeEntree{1, QStringLiteral("Alice"), {}, {}, {}, QStringLiteral("secret"), {}, {}, 'F'});
    EXPECT_FALSE(LigneMasquee(demande).contains("secret"));
    EXPECT_TRUE(LigneMasquee(demande).contains("***"));
    EXPECT_TRUE(LigneMasquee(demande).contains("Alice"));
    // A payload that carries a password (a server's) has it masked, at every player count and
    // with or without time limits and a server's kind letter.
    for (const QByteArray &payload : {PayloadAvecMotDePasse(3, false, "r"), PayloadAvecMotDePasse(5, true, "t")}) {
        const QByteArray maj = o({0x08}) + payload + F;
        EXPECT_FALSE(LigneMasquee(maj).contains("secret"));
        const QByteArray reponse = o({0x02, 2}) + S + o({2}) + S + payload + F;
        EXPECT_FALSE(LigneMasquee(reponse).contains("secret"));
        EXPECT_TRUE(LigneMasquee(reponse).contains("Hote"));
    }
}

// ---- The deal so far of a resume, the live-score records --------------------------------------------

// The first card's declarations: a flag each for the two miseres and the three handfuls, then the
// handful's cards. A line may set several handful flags: the first set is the handful, and it is
// the only one written back.
TEST(Protocole, DeclarationsDeLaPremiereCarte)
{
    const QByteArray cartes("\x39\x3A", 2);
    const struct {
        const char *nom;
        QByteArray champ;
        bool tete, atout;
        TGenrePoignee genre;
        QByteArray reecrit;
    } cas[] = {
        {"rien", "00000", false, false, TGenrePoignee::Aucune, "00000"},
        {"les deux miseres", "11000", true, true, TGenrePoignee::Aucune, "11000"},
        {"simple", "00100" + cartes, false, false, TGenrePoignee::Simple, "00100" + cartes},
        {"double", "00010" + cartes, false, false, TGenrePoignee::Double, "00010" + cartes},
        {"triple et misere d'atout", "01001" + cartes, false, true, TGenrePoignee::Triple, "01001" + cartes},
        {"simple et double: la simple", "00110" + cartes, false, false, TGenrePoignee::Simple, "00100" + cartes},
        {"double et triple: la double", "00011" + cartes, false, false, TGenrePoignee::Double, "00010" + cartes},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto d = LitDeclarations(c.champ);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->mistete, c.tete);
        EXPECT_EQ(d->misatout, c.atout);
        EXPECT_EQ(d->genrePoignee, c.genre);
        EXPECT_EQ(d->poignee.count(), c.champ.size() - 5);
        EXPECT_EQ(ChampDeclarations(*d), c.reecrit);
    }
    EXPECT_FALSE(LitDeclarations("0010"));
}

// A card line's declarations as written, judged before what they declare: a reader that counts
// the field as it stands must read the same miseres and handful as the program does.
TEST(Protocole, DeclarationsMalFormees)
{
    const auto cartes = [](std::initializer_list<int> l) {
        QByteArray b;
        for (int c : l)
            b += char(c);
        return b;
    };
    const QByteArray dix = cartes({58, 59, 60, 61, 62, 63, 64, 65, 66, 67});
    const struct {
        const char *nom;
        int pli;
        QByteArray declarations;
        bool bienFormees;
    } cas[] = {
        {"aucune au premier pli", 1, "", true},
        {"rien de declare", 1, "00000", true},
        {"les deux miseres", 1, "11000", true},
        {"une poignee et ses cartes", 1, "00100" + dix, true},
        {"une misere et une triple poignee", 1, "10001" + dix, true},
        {"aucune apres le premier pli", 2, "", true},
        {"une poignee sans cartes", 1, "00100", false},
        {"deux poignees", 1, "00110" + dix, false},
        {"des cartes sans poignee", 1, "00000" + dix, false},
        {"un drapeau ni 0 ni 1", 1, "00200", false},
        {"un drapeau de misere ni 0 ni 1", 1, "x0000", false},
        {"des drapeaux incomplets", 1, "0010", false},
        {"des cartes dans le desordre", 1, "00100" + cartes({59, 58, 60, 61, 62, 63, 64, 65, 66, 67}), false},
        {"une carte deux fois", 1, "00100" + cartes({58, 58, 60, 61, 62, 63, 64, 65, 66, 67}), false},
        {"une carte qui n'existe pas", 1, "00100" + cartes({58, 59, 60, 61, 62, 63, 64, 65, 66, 79}), false},
        {"rien de declare au deuxieme pli", 2, "00000", false},
        {"une misere au deuxieme pli", 2, "10000", false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DeclarationsMalFormees(c.declarations, c.pli == 1) == nullptr, c.bienFormees);
    }
}

TEST(Protocole, RepriseLue)
{
    TReprise r;
    r.stade = TStade::Jeu;
    r.contrats = {2, -1, 0, -1};
    r.ecart = o({0x81, 3, 4});
    r.chelems = {true, false, false, false};
    r.poignees = {TGenrePoignee::Aucune, TGenrePoignee::Double, TGenrePoignee::Aucune, TGenrePoignee::Aucune};
    r.plis = {{2, o({1, 2, 3, 4})}, {3, o({5, 6})}};
    r.encour = 1;
    r.sequence = 18;
    TLecteur l(EcritReprise(r));
    EXPECT_EQ(LitReprise(l), r);
    // Missing fields take their defaults: no bid is a pass.
    TLecteur vide(QByteArray("1"));
    const TReprise d = LitReprise(vide);
    EXPECT_EQ(d.stade, TStade::Encheres);
    EXPECT_EQ(d.contrats, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(d.encour, 0);
    EXPECT_EQ(d.sequence, -1);

    struct {
        const char *nom;
        QByteArray champ;
        QList<TPliReprise> plis;
    } cas[] = {
        {"un pli complet et un pli en cours", "1" + o({1, 2, 3, 4}) + "3" + o({5}), {{2, o({1, 2, 3, 4})}, {4, o({5})}}},
        {"un chef qui n'est pas un chiffre compte 0", "x" + o({1, 2, 3, 4}), {{1, o({1, 2, 3, 4})}}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DecoupePlis(c.champ), c.plis);
    }
    // At most 18 tricks.
    QByteArray long_;
    for (int t = 0; t < 25; ++t)
        long_ += "0" + o({1, 2, 3, 4});
    EXPECT_EQ(DecoupePlis(long_).size(), 18);
}

TEST(Protocole, EnregistrementsDuLive)
{
    const QByteArray corps = o({2}) + "Ann" + o({0xFC}) + "12" + o({0xFC}) + "3" + o({0xFC}) + o({0xFC}) + "7"
                             + o({0xFC}) + "x" + S + o({1, 3, 9}) + S + o({99}) + "inconnu" + S + o({1, 5}) + S
                             + o({9, 16}) + S + S + o({4});
    const QList<UliveScore::TEnregistrement> r = UliveScore::LitEnregistrements(corps);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].genre, 2);
    EXPECT_EQ(r[0].champs, (QList<QByteArray>{"Ann", "12", "3", "", "7", "x"}));
    EXPECT_EQ(r[1].nombres, (QList<int>{2, 8}));
    // Unknown kinds and a short deal counter are skipped; an empty record ends the message.
    EXPECT_EQ(r[2].genre, 9);
    EXPECT_EQ(r[2].nombres, (QList<int>{15}));
}

} // namespace
