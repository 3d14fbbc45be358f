// The table record as it travels, who receives a message, and this computer's addresses.

#include "ProtocoleEssai.h"

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauInfosTable.h"

#include <gtest/gtest.h>

using namespace Ureseau;

namespace {

// Fills a table record, writes it with InfosTable and reads it back through a TLecteur and
// LitInfosTable, so writer and reader must agree on the order and number of parts. The reading
// mode, Reponse or MiseAJour, decides which fields a payload may change in the record passed in.
// The creation and recipient tests work on shared globals instead, such as MaTable, spectateurs
// and IsServ. That is why the fixture calls ResetCouches before and after its tests. The address
// test is a plain TEST that passes its inputs as arguments.
class Table : public ::testing::Test {
protected:
    void SetUp() override { ResetCouches(); }
    void TearDown() override { ResetCouches(); }
};

// Mixes true and false flags and gives seats different values, so that a shifted or swapped part
// shows up. Seat 0 gets no name, ID or connected flag here. With n = 4, seats 1 and 3 are
// connected, seat 2 is not, and every seat but 1 is ready. n may not exceed 5, as the tests use
// seats 0 to 4.
table tableComplete(int n)
{
    table t;
    t.etat = EtatTable::Pli(2);
    t.nombre = std::uint8_t(n);
    t.commentaire = QStringLiteral("Partie amicale");
    t.NomServ = QStringLiteral("Hote");
    t.IDServ = QStringLiteral("ABCDEFGH");
    t.VerServ = QStringLiteral("1.0.0.0");
    t.MiseresAutorisees = true;
    t.FFT = true;
    t.tableFFT = false;
    for (int k = 1; k < n; ++k) {
        t.connected[k] = k % 2 == 1;
        t.NomJou[k] = QStringLiteral("J%1").arg(k);
        t.IntID[k] = QStringLiteral("ID%1").arg(k);
    }
    for (int k = 0; k < n; ++k) {
        t.EstPret[k] = k != 1;
        t.Sexe[k] = k == 0 ? 'F' : 'M';
    }
    t.PetitesAutorisees = false;
    t.IApeutPrendre = true;
    t.SpectAuto = false;
    t.SpectChat = true;
    t.HorsClassement = true;
    t.ModeEntree = 3;
    t.password = QStringLiteral("secret");
    t.appeldameok = true;
    t.accepteMessageries = false;
    t.espaceCompet = true;
    t.iaServeur = true;
    t.chargeDonnePossible = true;
    return t;
}

TEST_F(Table, LaChargeUtileSeRelitSansLeMotDePasse)
{
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        table t = tableComplete(n);
        // A table with time limits sends its own limits in one more part.
        t.tempo = n == 4;
        // The five limits all differ, so two of them read in the wrong order cannot pass the
        // comparison at the end of the loop.
        t.Tcontrat = 7;
        t.Tecart = 12;
        t.Tappel = 3;
        t.Tcarte = 4;
        t.Tfin = 90;
        const QByteArray payload = InfosTable(t);
        const QList<QByteArray> parts = payload.split(char(0xFD));
        // 29 fields, the four seat lists and the sexes.
        EXPECT_EQ(parts.size(), 21 + 5 * n + int(t.tempo));
        // The password stays with the host.
        EXPECT_FALSE(payload.contains("secret"));
        // Must stop the test here: a negative index would make the next line read outside the
        // list.
        ASSERT_GE(PartMotDePasse(parts), 0);
        EXPECT_TRUE(parts[PartMotDePasse(parts)].isEmpty());

        // Starts from a fresh record, so the values set in t can reach it only through the
        // payload.
        table lu;
        TLecteur l(payload);
        const auto genre = LitInfosTable(l, lu, LecturePayload::Reponse);
        ASSERT_TRUE(genre);
        EXPECT_FALSE(genre->tournoi || genre->tournoiJava || genre->live);
        // What the reader should produce is the sent table with a few corrections: no password,
        // two permissions turned on, and the seats past n emptied.
        table attendu = t;
        attendu.password.clear();
        attendu.sauvegardeDonnePossible = true;
        attendu.revoirPlisMainsPossible = true;
        // With n = 3 this empties seats 3 and 4; with n = 5 it does nothing. The expectation for
        // unused seats then does not hang on the defaults of table.
        for (int k = n; k <= 4; ++k) {
            attendu.connected[k] = false;
            attendu.NomJou[k].clear();
            attendu.IntID[k].clear();
        }
        for (int k = n; k <= 4; ++k) {
            attendu.EstPret[k] = false;
            attendu.Sexe[k] = 0;
        }
        EXPECT_EQ(lu.etat, attendu.etat);
        EXPECT_EQ(lu.nombre, attendu.nombre);
        EXPECT_EQ(lu.commentaire, attendu.commentaire);
        EXPECT_EQ(lu.IDServ, attendu.IDServ);
        EXPECT_EQ(lu.connected, attendu.connected);
        EXPECT_EQ(lu.EstPret, attendu.EstPret);
        EXPECT_EQ(lu.NomJou, attendu.NomJou);
        EXPECT_EQ(lu.IntID, attendu.IntID);
        EXPECT_EQ(lu.Sexe, attendu.Sexe);
        EXPECT_EQ(lu.MiseresAutorisees, true);
        EXPECT_EQ(lu.FFT, true);
        EXPECT_EQ(lu.tableFFT, false);
        EXPECT_EQ(lu.PetitesAutorisees, false);
        EXPECT_EQ(lu.SpectAuto, false);
        EXPECT_EQ(lu.SpectChat, true);
        EXPECT_EQ(lu.HorsClassement, true);
        EXPECT_EQ(lu.ModeEntree, 3);
        EXPECT_TRUE(lu.password.isEmpty());
        EXPECT_EQ(lu.accepteMessageries, false);
        EXPECT_EQ(lu.espaceCompet, true);
        EXPECT_EQ(lu.iaServeur, true);
        EXPECT_EQ(lu.chargeDonnePossible, true);
        EXPECT_EQ(lu.revoirPlisMainsPossible, true);
        EXPECT_EQ(lu.tempo, t.tempo);
        // The limits travel only when tempo is set, here for n = 4, so the other two sizes have
        // nothing to compare.
        if (t.tempo) {
            EXPECT_EQ((std::array<int, 5>{lu.Tcontrat, lu.Tappel, lu.Tecart, lu.Tcarte, lu.Tfin}),
                      (std::array<int, 5>{7, 3, 12, 4, 90}));
        }
    }
}

// Reads two payloads into the same record, first as a join reply and then as an update. Four
// permissions are flipped in between, and lu must keep their first values.
TEST_F(Table, LaMiseAJourGardeCeQueLaReponseADonne)
{
    table t = tableComplete(4);
    table lu;
    TLecteur reponse(InfosTable(t));
    ASSERT_TRUE(LitInfosTable(reponse, lu, LecturePayload::Reponse));
    t.accepteMessageries = true;
    t.espaceCompet = false;
    t.iaServeur = false;
    t.chargeDonnePossible = false;
    t.commentaire = QStringLiteral("change");
    TLecteur maj(InfosTable(t));
    ASSERT_TRUE(LitInfosTable(maj, lu, LecturePayload::MiseAJour));
    // The changed comment proves that the update was applied; without it, an update that was
    // ignored altogether would also leave the four permissions untouched.
    EXPECT_EQ(lu.commentaire, QStringLiteral("change"));
    EXPECT_FALSE(lu.accepteMessageries);
    EXPECT_TRUE(lu.espaceCompet);
    EXPECT_TRUE(lu.iaServeur);
    EXPECT_TRUE(lu.chargeDonnePossible);
}

TEST_F(Table, CeQueLesServeursEnvoient)
{
    // A live server's kind letter makes a live table in the join reply only; its limits and a
    // password of more than 20 characters are read as the guests read them.
    QByteArray payload = PayloadAvecMotDePasse(4, true, "l");
    // The replacement has 25 characters, so the size of 20 checked below shows that the reader
    // cuts it.
    payload.replace("secret", "0123456789012345678901234");
    table a, b;
    // Both readers get the same bytes, which leaves the reading mode as the only cause of a
    // different live flag.
    TLecteur reponse(payload), maj(payload);
    const auto ga = LitInfosTable(reponse, a, LecturePayload::Reponse);
    const auto gb = LitInfosTable(maj, b, LecturePayload::MiseAJour);
    ASSERT_TRUE(ga && gb);
    EXPECT_TRUE(ga->live);
    EXPECT_FALSE(gb->live);
    EXPECT_EQ(a.NomJou[0], QStringLiteral("Serveur"));
    EXPECT_TRUE(a.connected[0]);
    EXPECT_EQ(a.password.size(), 20);
    EXPECT_TRUE(a.tempo);
    EXPECT_EQ((std::array<int, 5>{a.Tcontrat, a.Tappel, a.Tecart, a.Tcarte, a.Tfin}),
              (std::array<int, 5>{30, 15, 30, 15, 30}));
    // A player count the table cannot have leaves the record as it was.
    table c = tableComplete(4);
    // 7 is more than the five seats of the record. The comment checked afterwards is the one
    // tableComplete set, so the refusal came before the reader replaced it.
    TLecteur faux(o({1, 7}) + S + "x");
    EXPECT_FALSE(LitInfosTable(faux, c, LecturePayload::MiseAJour));
    EXPECT_EQ(c.commentaire, QStringLiteral("Partie amicale"));
}

TEST_F(Table, UneTableDeLEspaceCompetition)
{
    // The settings start out opposite to what is expected, five players, misères allowed and FFT
    // off, so InitCreationTable has to override each of them.
    Uextensions::espaceCompetition = true;
    MaTable.nombre = 5;
    MaTable.MiseresAutorisees = true;
    Uia::FFT = false;
    InitCreationTable();
    EXPECT_EQ(MaTable.nombre, 4);
    EXPECT_FALSE(MaTable.MiseresAutorisees);
    EXPECT_TRUE(MaTable.FFT && MaTable.tableFFT);
    EXPECT_EQ(MaTable.etat, EtatTable::EnAttente);
    EXPECT_EQ(MaTable.NumSock[2], 255);
    EXPECT_LT(NumeroPartie, 250);
}

TEST_F(Table, QuiRecoitUnMessage)
{
    IsServ = true;
    JeuReseau = true;
    MaTable.nombre = 5;
    MaTable.connected[1] = true;   // in the deal
    MaTable.NumSock[1] = 11;
    MaTable.connected[2] = true;   // came during the deal
    MaTable.NumSock[2] = 12;
    // This flag alone sets seat 2 apart from seat 1: slot 12 gets the chat and the new deal, but
    // not the cards.
    MaTable.EstPret[2] = true;
    MaTable.connected[4] = true;
    MaTable.NumSock[4] = 14;
    // The two spectators differ in their third field. Slot 21, where it is true, receives the
    // cards; slot 22 is left out of them but still gets the chat.
    spectateurs[1] = {21, true, true, QStringLiteral("s1"), {}, {}};
    spectateurs[2] = {22, true, false, QStringLiteral("s2"), {}, {}};
    using L = QList<std::uint8_t>;
    // In sauf, 255 matches none of the slots used here and so excludes nobody, while 11 removes
    // that one slot.
    struct {
        const char *nom;
        std::uint8_t sauf, type;
        L attendus;
    } cas[] = {
        {"une carte a ceux de la donne", 255, MsgCarte, L{11, 14, 21}},
        {"le chat a tous", 255, MsgChat, L{11, 12, 14, 21, 22}},
        {"un relais, sauf a l'expediteur", 11, MsgChat, L{12, 14, 21, 22}},
        {"la nouvelle donne a tous", 255, MsgNouvelleDonne, L{11, 12, 14, 21, 22}},
        {"un depart a ceux de la donne", 255, MsgDepart, L{11, 14, 21}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Comparing lists also fixes the order: seats by rising number, then spectators.
        EXPECT_EQ(Destinataires(c.sauf, c.type), c.attendus);
    }
    // A tournament rotation keeps the moves and the ready signal off the wire, not the chat.
    IsTournoi = true;
    IsRotation = true;
    EXPECT_TRUE(Destinataires(255, MsgCarte).isEmpty());
    EXPECT_TRUE(Destinataires(255, MsgPret).isEmpty());
    EXPECT_EQ(Destinataires(255, MsgChat).size(), 5);
    // Cleared so that the guest checks below do not run under a rotation, which would hold back
    // MsgCarte by itself.
    IsTournoi = IsRotation = false;
    // A guest sends to its host only; outside network play nothing goes out.
    IsServ = false;
    // The seats and spectators filled above are still there, yet slot 7 has to be the only
    // recipient.
    MaTable.ServSock = 7;
    EXPECT_EQ(Destinataires(11, MsgCarte), L{7});
    JeuReseau = false;
    EXPECT_TRUE(Destinataires(255, MsgChat).isEmpty());
}

TEST(Adresses, ClassesEtChoix)
{
    using namespace Uinternet;
    struct {
        const char *ip;
        bool privee, locale, preferee;
    } cas[] = {
        {"172.16.0.1", true, false, true},     {"172.31.255.255", true, false, true},
        {"172.15.0.1", false, false, true},    {"172.32.0.1", false, false, true},
        {"10.0.0.1", true, false, false},      {"192.168.1.1", true, false, false},
        {"169.254.3.4", true, false, false},   {"127.0.0.1", false, true, false},
        {"0.0.0.0", false, true, false},       {"1.2.3", true, true, false},
        {"80.1.2.3", false, false, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ip);
        const QString s = QString::fromLatin1(c.ip);
        EXPECT_EQ(IPprivee(s), c.privee);
        EXPECT_EQ(IPlocale(s), c.locale);
        EXPECT_EQ(IPpreferee(s), c.preferee);
    }
    const QStringList quatre{QStringLiteral("80.1.2.3"), QStringLiteral("192.168.0.5"), QStringLiteral("172.20.1.1"),
                             QStringLiteral("172.40.1.1")};
    EXPECT_EQ(ChoisitIP(quatre, 0), QStringLiteral("172.40.1.1"));
    EXPECT_EQ(ChoisitIP(quatre.mid(0, 3), 0), QStringLiteral("80.1.2.3"));
    // Without a public address a private one is taken before the loopback, which serves only when
    // nothing else is listed.
    EXPECT_EQ(ChoisitIP({QStringLiteral("192.168.0.5"), QStringLiteral("127.0.0.1")}, 0),
              QStringLiteral("192.168.0.5"));
    EXPECT_EQ(ChoisitIP({QStringLiteral("127.0.0.1")}, 0), QStringLiteral("127.0.0.1"));
    // A choice above 0 counts from 1, so 2 takes the second address. 4 is past the end of three
    // addresses and gives the same result as 0.
    EXPECT_EQ(ChoisitIP(quatre.mid(0, 3), 2), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(ChoisitIP(quatre.mid(0, 3), 4), QStringLiteral("80.1.2.3"));
    EXPECT_TRUE(ChoisitIP({}, 0).isEmpty());
}

} // namespace
