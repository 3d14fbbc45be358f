// The server list: the field readers, the escaping, the parser's directives and table lines, and
// the rows of the list of open tables (groups, filters, competition-space kinds, selection).

#include "ResetCouches.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauRegistre.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Uinternet;
namespace EtatTable = Ureseau::EtatTable;

namespace {

// Takes the bytes as numbers, so that values above 127 and unprintable ones stand in the tests as
// they are on the wire. Each int is narrowed to one byte: 0xFF gives the single byte FF.
QByteArray o(std::initializer_list<int> octets)
{
    QByteArray b;
    for (int c : octets)
        b += char(c);
    return b;
}

// The two bytes that end a field in a table line. FE stands only after the host's name, FF after
// the other fields up to the port; the readers stop at either.
const QByteArray FF = o({0xFF}), FE = o({0xFE});

// A table line as a host registers it: 0xFE between the host's name and the seats.
QByteArray ligneTable(const QByteArray &ip, int id, const QByteArray &hote, QList<QByteArray> places, int nombre,
                      int etat, const QByteArray &commentaire, const QByteArray &fft = "n", const QByteArray &hc = "c",
                      const QByteArray &mode = "1", const QByteArray &port = "2201", const QList<QByteArray> &fin = {})
{
    // Empty seats are written too: the parser finds a field by its rank, so a missing seat would
    // shift the number, the state and all that follows. The list is a copy, so the caller's stays
    // as it was.
    while (places.size() < 4)
        places << QByteArray();
    QByteArray l = ip + FF + char(id) + FF + hote + FE;
    for (const QByteArray &p : places)
        l += p + FF;
    // The number of players and the state are one raw byte each, while the mode and the port are
    // text. With the port the line has 14 fields: address, identifier, host, four seats and these
    // seven.
    l += char(nombre) + FF + char(etat) + FF + commentaire + FF + fft + FF + hc + FF + mode + FF + port;
    // Fields past the fourteenth are optional: the first says whether messengers are accepted, the
    // second gives the address of the results.
    for (const QByteArray &f : fin)
        l += FF + f;
    return l + '\n';
}

// The rows as the player reads them, headings and blank separators included, so that one
// comparison checks grouping, order and filtering together.
QStringList textes()
{
    QStringList t;
    for (const TRangee &r : Rangees)
        t << r.texte;
    return t;
}

// The parser, the store of tables, the rows and the options are shared by the whole program, so
// each test starts from a reset and leaves one behind. Boxes are answered by the fixture: a test
// sets the answer first, calls the parser, then reads what was shown.
class Liste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        // The answer is read when a box opens, not when this function is installed, so a test may
        // change it between two lists. The box is kept as "title | text".
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b.titre + QStringLiteral(" | ") + b.texte;
            return reponse;
        });
        // Filters wide open: every player count, full tables too, and the value 2 lets both kinds
        // of table through. A test narrows them itself.
        Uoptions::FiltrageJoueur.fill(true);
        Uoptions::FiltrageHC = 2;
        Uoptions::FiltrageJouerie = 2;
        Uoptions::FiltragePlaceLibre = false;
    }
    void TearDown() override
    {
        // This function holds the fixture's address and must go before the fixture does. The
        // browser function is replaced for the same reason: a test may have left one there that
        // writes to a local variable already gone.
        Uboites::setRepondeur({});
        Ureseau::Fenetres.Navigateur = [](const QString &) {};
        ResetCouches();
    }
    QStringList boites;
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
};

} // namespace

// A line is read through a position counted from 1, which each read moves past the field and its
// terminator.
TEST_F(Liste, LesLecteursDeChamps)
{
    // Six bytes: the first read moves from 1 to 4, the second stops on the FE at 6.
    TLigne l{"ab" + FF + "cd" + FE, 1};
    EXPECT_EQ(champ(l), "ab");
    EXPECT_EQ(champ(l), "cd");
    // A terminator that is the last byte is not stepped over: every further read is empty.
    EXPECT_EQ(l.pos, 6);
    EXPECT_EQ(champ(l), "");
    EXPECT_EQ(l.pos, 6);

    // With no terminator the last field runs to the end of the line, and the position stops one
    // past it: 5 for four bytes.
    TLigne fin{"x" + FF + "yz", 1};
    EXPECT_EQ(champ(fin), "x");
    EXPECT_EQ(champ(fin), "yz");
    EXPECT_EQ(fin.pos, 5);
    EXPECT_EQ(champ(fin), "");

    // Two terminators in a row are an empty field, not one separator. Empty seats in a table line
    // depend on it.
    TLigne vide{"a" + FF + FF + "b", 1};
    EXPECT_EQ(champ(vide), "a");
    EXPECT_EQ(champ(vide), "");
    EXPECT_EQ(champ(vide), "b");

    // Only champBis also ends a field at a bar. The second line is copied before any read, so both
    // readers start at position 1.
    TLigne barre{"s|c" + FE + "k", 1}, barre2 = barre;
    EXPECT_EQ(champ(barre), "s|c");
    EXPECT_EQ(champBis(barre2), "s");
    EXPECT_EQ(champBis(barre2), "c");
    EXPECT_EQ(champBis(barre2), "k");

    // A field is cut at 255 bytes, but the rest of it is still skipped: the 45 bytes left over do
    // not come back as the next field.
    TLigne longue{QByteArray(300, 'x') + FF + "y", 1};
    EXPECT_EQ(champ(longue), QByteArray(255, 'x'));
    EXPECT_EQ(champ(longue), "y");
}

TEST_F(Liste, LEchappementEstDefaitEtLesJoueursDUneTable)
{
    // Four bytes stand for characters: B6 for a space, B8 for a double quote, B9 for the hash
    // sign, BD for an apostrophe. Others, accented letters included, pass unchanged. The version
    // for QString, checked next, does the same on decoded text.
    EXPECT_EQ(Enleve_(o({0xB6, 0xB8, 0xB9, 0xBD, 'z', 0xE9})), QByteArray(" \"#'z") + char(0xE9));
    EXPECT_EQ(Enleve_(QStringLiteral("Le¶Roi½s")), QStringLiteral("Le Roi's"));
    // The description is built from the store: the host first, then the seats taken, with empty
    // seat 2 leaving no stray comma.
    lestables[1].NomServ = QStringLiteral("Hote");
    EXPECT_EQ(chaine(1), QStringLiteral("Hote"));
    lestables[1].NomJou[1] = QStringLiteral("A");
    lestables[1].NomJou[3] = QStringLiteral("C");
    EXPECT_EQ(chaine(1), QStringLiteral("Hote, A, C"));
}

// Directives act, table lines fill the store field by field, other lines are passed over.
TEST_F(Liste, LeParseurLitDirectivesEtTables)
{
    // Emptied first, so that the address found at the end can only come from the #G line.
    Ureseau::IP_http.clear();
    // Directives come first, then three table lines with four lines between them that are neither.
    // Those four must leave no trace, hence a count of 3 and the last table at index 3. The first
    // table tries the odd values: escaped bytes, a mode that is no number, an empty port.
    const QByteArray liste =
        "#Airc.exemple.fr|#salon|cle\n"
        "#" + o({0xA7}) + "xx23YN\n"
        "#C\n#D\n#J\n#L\n"
        "#:http://piege.exemple\n"
        "#.https://jeu.exemple/v2\n"
        "#%php5\n"
        "#G203.0.113.9\n"
        "#B10\n"
        + ligneTable("10.0.0.1", 'z', "Le" + o({0xB6}) + "Roi", {"Ana", "", "Cid"}, 4, EtatTable::Commencee,
                     "vite" + o({0xBD}), "f", "h", "x", "")
        + ligneTable("10.0.0.2", 'a', "Cinq", {}, 5, EtatTable::EnAttente, "", "f", "c", "3", "2300",
                     {"n", "https://res.exemple/t"})
        + "<html>\n"
        + "Erreur\n"
        + "1:" + FF + "2\n"
        + "x\n"
        + ligneTable("10.0.0.3", 'b', "Trois", {"X", "Y"}, 3, EtatTable::Pli(5), "", "n", "c", "2", "2201", {"t"});
    gere(liste);
    EXPECT_EQ(Ureseau::IRCServer, QStringLiteral("irc.exemple.fr"));
    EXPECT_EQ(Ureseau::IRCchannel, QStringLiteral("#salon"));
    EXPECT_EQ(Ureseau::IRCkey, QStringLiteral("cle"));
    EXPECT_EQ(Ureseau::PeriodeMaj, 18000);
    EXPECT_EQ(Ureseau::PeriodeRegeneration, 90000);
    EXPECT_TRUE(Ureseau::MajActive);
    EXPECT_FALSE(Ureseau::RegenerationActive);
    EXPECT_FALSE(Ureseau::Cryptage);
    EXPECT_FALSE(Ureseau::DetectionReseauLocal);
    EXPECT_TRUE(Uextensions::IsHelper);
    EXPECT_FALSE(Uextensions::canInvite);
    EXPECT_TRUE(Uextensions::CensureGlobal);
    EXPECT_FALSE(Uextensions::CensureTable);
    // A base moves only to https.
    EXPECT_EQ(Ureseau::https, Ureseau::httpsDefault);
    // The closing slash is added by the parser; the directive came without it.
    EXPECT_EQ(Ureseau::httpstables, QStringLiteral("https://jeu.exemple/v2/"));
    EXPECT_EQ(Ureseau::extensionsTables, QStringLiteral("php5"));
    EXPECT_EQ(Ureseau::IP_http, QStringLiteral("203.0.113.9"));

    // Tables are stored from index 1 in the order of the list. The checks below read fixed
    // indexes, so a wrong count stops the test here.
    ASSERT_EQ(NbTables, 3);
    const Ureseau::table &a = lestables[1];
    EXPECT_EQ(a.ip, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(a.ID, 'z');
    EXPECT_EQ(a.NomServ, QStringLiteral("Le Roi"));
    // The host also takes seat 0, and the seat fields fill from index 1. An empty one keeps its
    // place: Cid stays at 3, not 2.
    EXPECT_EQ(a.NomJou[0], QStringLiteral("Le Roi"));
    EXPECT_EQ(a.NomJou[1], QStringLiteral("Ana"));
    EXPECT_EQ(a.NomJou[2], QString());
    EXPECT_EQ(a.NomJou[3], QStringLiteral("Cid"));
    EXPECT_EQ(a.nombre, 4);
    EXPECT_EQ(a.etat, EtatTable::Commencee);
    EXPECT_EQ(a.commentaire, QStringLiteral("vite'"));
    EXPECT_TRUE(a.FFT);
    EXPECT_TRUE(a.HorsClassement);
    EXPECT_EQ(a.ModeEntree, 1);            // not a number
    EXPECT_EQ(a.port, QStringLiteral("2201")); // none given
    EXPECT_TRUE(a.accepteMessageries);     // 14 fields only
    EXPECT_EQ(a.urlResultats, QString());
    EXPECT_EQ(a.desc, QStringLiteral("Le Roi, Ana, Cid"));
    const Ureseau::table &b = lestables[2];
    EXPECT_FALSE(b.FFT);                   // never at five players
    EXPECT_EQ(b.ModeEntree, 3);
    EXPECT_EQ(b.port, QStringLiteral("2300"));
    // Only an "n" in the fifteenth field forbids messengers here: the first table has no such
    // field, the third has "t", and both accept them.
    EXPECT_FALSE(b.accepteMessageries);
    EXPECT_EQ(b.urlResultats, QStringLiteral("https://res.exemple/t"));
    EXPECT_TRUE(lestables[3].accepteMessageries);
    EXPECT_EQ(lestables[3].etat, EtatTable::Pli(5));
}

// Only a reply made of directives, whole table lines and lines the parser passes over is a list:
// one line of anything else, wherever it stands, and the reply is not one.
TEST_F(Liste, UneListeNeContientQueDesLignesQueLeParseurConnait)
{
    const QByteArray table = ligneTable("10.0.0.1", 'z', "Hote", {"Ana"}, 4, EtatTable::EnAttente, "salut");
    // Each reply stands beside the verdict expected. An empty reply is a valid list, that of no
    // open table, and blank lines or a lone carriage return do not spoil one.
    const struct {
        QByteArray reponse;
        bool lisible;
    } cas[] = {
        {"", true},
        {"#C\n" + table + "\r\n\n", true},
        {"#ok\n#Znouvelle directive\n" + table, true},    // an unknown directive is passed over
        {"<html>Erreur</html>\n", false},
        {table + "<br />Fatal error: base\n", false},
        {table + "1.2.3.5" + FF + char(4) + "\n", false},   // a table line of two fields
        {"Warning: base\n#C\n" + table, false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ListeLisible(c.reponse), c.lisible) << c.reponse.toStdString();
}

// Boxes raised by the list itself: a message, an offer of a new version, an address to open.
TEST_F(Liste, MessagesEtMiseAJourAnnoncee)
{
    lestables[1].NomServ = QStringLiteral("ancienne");
    reponse = Uboites::Bouton::Oui;
    bool majMontree = false;
    MontreMiseAJour = [&] { majMontree = true; };
    // One table stands before the update line and one after it, so the checks below show that
    // accepting drops even the table already read.
    gere("#!Bonjour/ntous\n" + ligneTable("1.1.1.1", 'z', "Nouvelle", {}, 4, EtatTable::EnAttente, "") + "#$\n"
         + ligneTable("2.2.2.2", 'z', "Jamais", {}, 4, EtatTable::EnAttente, ""));
    ASSERT_EQ(boites.size(), 2);
    // In a message the two characters "/n" stand for a line break, shown as a line feed then a
    // carriage return.
    EXPECT_EQ(boites[0], QStringLiteral("Message Velmorin | Bonjour\n\rtous"));
    EXPECT_TRUE(boites[1].startsWith(QStringLiteral("Nouvelle version disponible | ")));
    // The accepted update ends the parse: the count and the rows stay as they were.
    EXPECT_TRUE(majMontree);
    EXPECT_TRUE(MajEnCours);
    // The count is set only once the whole list is read, so a parse cut short leaves it at 0 and
    // gives row 1 no table.
    EXPECT_EQ(NbTables, 0);
    EXPECT_EQ(corresp[1], 0);

    // Refused, the parse goes on; with updates switched off nothing is asked.
    MajEnCours = false;
    // Emptied so that the size checked next counts the boxes of this parse alone.
    boites.clear();
    reponse = Uboites::Bouton::Non;
    gere("#$\n" + ligneTable("1.1.1.1", 'z', "A", {}, 4, EtatTable::EnAttente, ""));
    EXPECT_EQ(boites.size(), 1);
    EXPECT_EQ(NbTables, 1);
    Uoptions::PasMajAuto = true;
    boites.clear();
    gere("#$\n" + ligneTable("1.1.1.1", 'z', "A", {}, 4, EtatTable::EnAttente, ""));
    EXPECT_TRUE(boites.isEmpty());
    // An address from the list is shown before it opens, and only http(s) opens.
    QString ouverte;
    Ureseau::Fenetres.Navigateur = [&](const QString &u) { ouverte = u; };
    reponse = Uboites::Bouton::Oui;
    // The answer is "Oui", so what stops this address is its scheme, not the player.
    gere("#MVoir ceci|file:///etc/passwd\n");
    EXPECT_TRUE(ouverte.isEmpty());
    gere("#MVoir ceci|https://www.exemple.fr/x\n");
    EXPECT_EQ(ouverte, QStringLiteral("https://www.exemple.fr/x"));
    EXPECT_TRUE(boites.last().contains(QStringLiteral("https://www.exemple.fr/x")));
}

TEST_F(Liste, LesRangeesSontGroupeesEtFiltrees)
{
    // Five tables, each with a reason to be kept or dropped by a filter below: one of three
    // players, one full, one outside the ranking, one of five players, and one whose identifier
    // 198 makes it a tournament.
    const QByteArray liste = ligneTable("1.0.0.1", 'z', "Trois", {"P"}, 3, EtatTable::EnAttente, "c3")
                             + ligneTable("1.0.0.2", 'z', "Pleine", {"A", "B", "C"}, 4, EtatTable::Commencee, "", "f")
                             + ligneTable("1.0.0.3", 'z', "Libre", {}, 4, EtatTable::EnAttente, "", "n", "h")
                             + ligneTable("1.0.0.4", 'z', "Cinq", {}, 5, EtatTable::EnAttente, "")
                             + ligneTable("1.0.0.5", 198, "Tournoi du soir", {}, 2, EtatTable::EnAttente, "");
    gere(liste);
    // Tournaments come first though theirs is last in the list, then groups by player count. A row
    // is the names, a space and the comment, so an empty comment leaves a trailing space. A blank
    // row separates groups, with none after the last.
    EXPECT_EQ(textes(), (QStringList{"Tournois", "Tournoi du soir ", "", "Tables à 3 joueurs :", "Trois, P c3", "",
                                     "Tables à 4 joueurs :", "Pleine, A, B, C ", "Libre ", "",
                                     "Tables à 5 joueurs :", "Cinq "}));
    // corresp goes from a row, counted from 1, to its table: row 2 is table 5, row 8 is table 2.
    // Headings and blank rows, such as row 3, give 0.
    EXPECT_EQ(corresp[2], 5);
    EXPECT_EQ(corresp[3], 0);
    EXPECT_EQ(corresp[8], 2);
    // The host counts among the seated: with A, B and C the second table is full at 4.
    EXPECT_EQ(remplissement(2), 4);
    EXPECT_EQ(remplissement(1), 2);

    // "Pleine" goes for want of a seat. "Trois" has one free, so only the player filter removes
    // it. A group left with no table loses its heading too.
    Uoptions::FiltragePlaceLibre = true;
    Uoptions::FiltrageJoueur[1] = false;   // no three-player tables
    // The rows are made again from the tables already stored; no list is parsed.
    RafraichisListeTables();
    EXPECT_EQ(textes(), (QStringList{"Tournois", "Tournoi du soir ", "", "Tables à 4 joueurs :", "Libre ", "",
                                     "Tables à 5 joueurs :", "Cinq "}));
    // Signalling tables only: never applied at five players; ranked tables only.
    Uoptions::FiltragePlaceLibre = false;
    Uoptions::FiltrageJoueur.fill(true);
    // The tournament goes as well, since its line says "n" for signalling. "Cinq" says "n" too but
    // stays, having five players.
    Uoptions::FiltrageJouerie = 0;
    Uoptions::FiltrageHC = 1;
    RafraichisListeTables();
    EXPECT_EQ(textes(), (QStringList{"Tables à 4 joueurs :", "Pleine, A, B, C ", "", "Tables à 5 joueurs :",
                                     "Cinq "}));
}

TEST_F(Liste, EspaceCompetitionEtSelectionGardee)
{
    Uextensions::espaceCompetition = true;
    // Two tables share the identifier 198, so there the name decides: the one named as an
    // individual deferred match gets a group of its own, "Coupe" goes with the tournaments.
    // Identifier 'z' means team play here, 199 live and 'y' a free table.
    const QByteArray liste = ligneTable("1.0.0.1", 'z', "Match amical", {}, 4, EtatTable::EnAttente, "")
                             + ligneTable("1.0.0.2", 198, "Diff" + o({0xE9}) + "r" + o({0xE9}) + " Indiv 3", {}, 4,
                                          EtatTable::EnAttente, "")
                             + ligneTable("1.0.0.3", 199, "Live 12", {}, 4, EtatTable::EnAttente, "")
                             + ligneTable("1.0.0.4", 198, "Coupe", {}, 4, EtatTable::EnAttente, "")
                             + ligneTable("1.0.0.5", 'y', "Libre", {}, 4, EtatTable::EnAttente, "");
    gere(liste);
    EXPECT_EQ(textes(), (QStringList{"Différés individuels :", "Différé Indiv 3 ", "", "Jeu en équipe :",
                                     "Match amical ", "", "Live :", "Live 12 ", "", "Tournois :", "Coupe ", "",
                                     "Tables libres à 4 joueurs :", "Libre "}));
    // The selected table is selected again in the next list, though its row moved.
    RangeeChoisie = 14;
    // The new table joins the team group, above the selected one, and pushes it from row 14 to 15
    // and from table 5 to 6. Neither number could have found it again.
    gere(ligneTable("1.0.0.9", 'z', "Autre", {}, 4, EtatTable::EnAttente, "") + liste);
    ASSERT_GT(RangeeChoisie, 0);
    // The chosen row is counted from 1 and the list of rows from 0, hence the subtraction and the
    // check before it that a row is chosen.
    EXPECT_EQ(Rangees[RangeeChoisie - 1].texte, QStringLiteral("Libre "));
    EXPECT_EQ(RangeeChoisie, 15);
}

TEST_F(Liste, AmisIgnoresEtTropDeTables)
{
    // The name arrives escaped and is compared once decoded, without regard to case: "ami cher" at
    // the table matches the friend "AMI CHER".
    gere(ligneTable("1.0.0.1", 'z', "Hote", {"ami" + o({0xB6}) + "cher", "Gene"}, 4,
                    EtatTable::EnAttente, ""));
    Uextensions::MesAmis[1] = QStringLiteral("AMI CHER");
    EXPECT_TRUE(UnAmiDansTable(1));
    EXPECT_FALSE(UnIgnoreDansTable(1));
    Uextensions::MesIgnore[1] = QStringLiteral("gene");
    EXPECT_TRUE(UnIgnoreDansTable(1));

    // More tables than the store holds: the surplus is dropped without ending the parse.
    QByteArray beaucoup;
    for (int i = 0; i < 300; ++i)
        beaucoup += ligneTable("1.0.0." + QByteArray::number(i), 'z', "H" + QByteArray::number(i), {}, 4,
                               EtatTable::EnAttente, "");
    gere(beaucoup + "#C\n");
    EXPECT_EQ(NbTables, MaxTables);
    // The rows share the same bound, and the group's heading takes one of them, so the last table
    // stored has no row.
    EXPECT_EQ(Rangees.size(), MaxTables);
    EXPECT_FALSE(Ureseau::Cryptage);   // directives after the last table still act
}
