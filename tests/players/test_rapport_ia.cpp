// The AI fault-report form: the upload query, its replies through the stand-in web server, and
// the review's reading of the site's list and of one reported deal.

#include "JoueursTest.h"
#include "ServeurWebEssai.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "players/Udebug.h"

#include <QUrl>

namespace {

using namespace Uextensions;

// A four-player deal halfway through its last trick: seat 2 took at a garde, tricks 1..17
// stored, the 18th under way.
void partie()
{
    Uia::nombre = 4;
    Cmax = Garde;
    Cmeneur = 2;
    int c = 1;
    Uia::chiendeb.clear();
    for (int t = 1; t <= 17; ++t) {
        Uia::LesPlis[t].entame = std::uint8_t((t - 1) % 4 + 1);
        for (int p = 1; p <= 4; ++p)
            Uia::LesPlis[t].cartes[p] = Tcarte(c++);
    }
    Uia::entame = 3;
    pli = {};
    pli[1] = Petit;      // cards 1..68 went into tricks above
    pli[2] = Excuse;
    for (Tcarte d : {69, 70, 71, 72, 73, 74})
        Uia::chiendeb.add(d);
}

// The query's parameters, in order, decoded to the bytes the server reads.
QList<QPair<QByteArray, QByteArray>> parametres(const QByteArray &requete)
{
    QList<QPair<QByteArray, QByteArray>> r;
    for (const QByteArray &p : requete.split('&')) {
        const qsizetype i = p.indexOf('=');
        r.append({p.left(i), QByteArray::fromPercentEncoding(p.mid(i + 1))});
    }
    return r;
}

TEST_F(JoueursTest, LaRequeteDuRapportPorteLaDonne)
{
    partie();
    const QByteArray url = Udebug::RequeteRapport(QStringLiteral("Léa O'Neil"),
                                                  QStringLiteral("un£deux£trois£"), false).url();
    ASSERT_TRUE(url.startsWith("https://www.velmorin.fr/client/vl/iadebug.php?pseudo=")) << url.toStdString();
    EXPECT_EQ(url.count('?'), 1);
    const auto p = parametres(url.mid(url.indexOf('?') + 1));
    QByteArray plis;
    for (int t = 1; t <= 17; ++t) {
        for (int k = 0; k < 4; ++k)
            plis += char(48 + (t - 1) * 4 + k + 1);
        plis += char(0xFE);
    }
    plis += "i~00";   // the Petit, the Excuse, two cards not played yet
    plis += char(0xFE);
    const QList<QPair<QByteArray, QByteArray>> attendu = {
        {"pseudo", "L\xE9" "a\xB6O\xBDNeil"},   // chgS'd 8-bit text
        {"iaver", "32"},
        {"combien", "4"},
        {"pli", plis},
        {"entames", "123412341234123413"},
        {"contrat", "2"},
        {"preneur", "2"},
        {"chien", "uvwxyz"},
        {"cmt", "un\xA3" "deux\xA3" "trois\xA3"},
    };
    EXPECT_EQ(p, attendu);
    EXPECT_TRUE(Udebug::RequeteRapport({}, {}, true).url().startsWith("https://www.velmorin.fr/client/vl/cataprof.php?"));
}

TEST_F(JoueursTest, LaReponseDuRapportSeLitSelonLeMode)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    partie();
    int soumis = 0;
    Udebug::ApresSoumission = [&] { ++soumis; };
    std::vector<Uboites::Boite> boites;
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        boites.push_back(b);
        return b.parDefaut;
    });
    struct Cas {
        QByteArray reponse;
        bool silencieux;
        QString titre;   // the box shown, empty for none
    };
    const QList<Cas> cas = {
        {"200 corps=\\r\\nOK merci", false, QStringLiteral("Bug enregistré")},
        {"200 corps=NON", false, QStringLiteral("Erreur...")},
        {"500 corps=OK", false, QStringLiteral("Erreur...")},
        {"200 corps=OK", true, {}},
        {"200 corps=NON", true, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.reponse.toStdString());
        boites.clear();
        soumis = 0;
        const qsizetype avant = s.requetes().size();
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond("GET /client/vl/iadebug.php " + c.reponse));
        Udebug::envoyerBug(QStringLiteral("Moi"), QStringLiteral("mal joué£"), c.silencieux);
        ASSERT_TRUE(s.attend(avant + 1));
        // The reply is read once the request is over.
        attendQue([&] { return !boites.empty(); }, c.titre.isEmpty() ? 500 : AttenteMax);
        if (c.titre.isEmpty()) {
            EXPECT_TRUE(boites.empty());
        } else {
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_EQ(boites[0].titre, c.titre);
        }
        EXPECT_EQ(soumis, c.titre == QStringLiteral("Bug enregistré") ? 1 : 0);
        const RequeteRecue &r = s.requetes().constLast();
        EXPECT_EQ(r.schema, "https");
        EXPECT_EQ(r.chemin(), "/client/vl/iadebug.php");
        const auto p = parametres(r.requete());
        ASSERT_EQ(p.size(), 9);
        EXPECT_EQ(p[0], (QPair<QByteArray, QByteArray>{"pseudo", "Moi"}));
        EXPECT_EQ(p[8], (QPair<QByteArray, QByteArray>{"cmt", "mal\xB6jou\xE9\xA3"}));
    }
}

TEST(RevueDesRapports, LaListeSeLitParTroisChamps)
{
    const QByteArray reponse = "12*2026-12-01 10:00:00 extra*Bob\xA3" "7*2026-12-02*Alice*";
    const QList<Udebug::tbug> l = Udebug::LitListe(reponse);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].id, 12);
    EXPECT_EQ(l[0].date, QStringLiteral("2026-12-01 10:00:00 "));
    EXPECT_EQ(l[0].auteur, QStringLiteral("Bob"));
    EXPECT_EQ(l[1].id, 7);
    EXPECT_EQ(l[1].auteur, QStringLiteral("Alice"));
    EXPECT_TRUE(Udebug::LitListe("1*2*3*4*5*6").isEmpty()) << "11 characters or fewer: nothing";
}

TEST_F(JoueursTest, UneDonneSignaleeSeChargePourLaRevue)
{
    // Cards 1..72 in the tricks in order, seat 3 leading every trick; dog 73..78 as dealt.
    QByteArray r;
    for (int t = 0; t < 18; ++t) {
        for (int p = 1; p <= 4; ++p)
            r += char(48 + t * 4 + p);
        r += '|';
    }
    r += '*' + QByteArray(18, '3') + '*' + QByteArray("yz{|}~") + "*2*x*2*";
    r += "coup\xB6" "faux\xA3" "ligne\xBD" "2\xA3" "*";
    ASSERT_GE(r.size(), 124);
    int revues = 0;
    Udebug::RafraichitRevue = [&] { ++revues; };
    ASSERT_TRUE(Udebug::LitPartie(r));
    EXPECT_EQ(revues, 1);
    EXPECT_EQ(Cmax, Garde);
    EXPECT_EQ(Cmeneur, 2);
    EXPECT_EQ(Uia::LesPlis[5].entame, 3);
    EXPECT_EQ(Uia::LesPlis[5].cartes[2], Tcarte(18));
    // Position p of a trick led by seat 3 belongs to seat (3 + p - 2) mod 4 + 1: 3, 4, 1, 2.
    EXPECT_TRUE(DonneEnCours.jeux[3].has(1));
    EXPECT_TRUE(DonneEnCours.jeux[4].has(2));
    EXPECT_TRUE(DonneEnCours.jeux[1].has(3));
    EXPECT_EQ(Uia::jou[2].jeu.count(), 18);
    EXPECT_EQ(Uia::chien, ens({73, 74, 75, 76, 77, 78})) << "the first six cards no trick holds";
    EXPECT_EQ(Uia::chiendeb, ens({73, 74, 75, 76, 77, 78}));
    EXPECT_EQ(Udebug::mybug, (QStringList{QStringLiteral("coup faux"), QStringLiteral("ligne'2")}));

    // A reply whose layout is wrong, or whose cards are not a whole deal, loads nothing.
    const Tdonne avant = DonneEnCours;
    QByteArray decale = r;
    decale[90] = 'x';
    QByteArray double_ = r;
    double_[1] = double_[0];
    for (const QByteArray &mauvaise : {r.left(123), decale, double_}) {
        EXPECT_FALSE(Udebug::LitPartie(mauvaise));
        EXPECT_EQ(DonneEnCours, avant);
    }
    EXPECT_EQ(revues, 1);
}

} // namespace
