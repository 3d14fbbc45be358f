// Deferred tournaments: the deal file and the score file read and written byte for byte, the
// set's flow over its progress records, and whole sets downloaded from the stand-in web server
// and played through the main window, with the uploads the server receives.
#include "ResetCouches.h"
#include "app/Ucoffre.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainDiffere.h"
#include "app/UoptionsFenetre.h"
#include "app/Uregistre.h"
#include "app/Uressources.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/UreseauTable.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Uconnexion.h"
#include "lobby/Udiffere.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ureseau.h"

#include "ArbitreDonne.h"
#include "MainAEcran.h"
#include "ProgrammeEssai.h"
#include "ProxyEssai.h"
#include "ServeurWebEssai.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

// ---- A generated set ---------------------------------------------------------------------------

struct DonneAttendue {
    Tdonne donne;
    std::uint8_t preneur = 0;
};

// Sixteen deals from a seed, packed as the server sends them: two deals a record of 80 bytes,
// the hidden text in bit 1 of every byte, odd parity in bit 0; a revision byte when given.
struct SetEssai {
    QByteArray octets;
    std::vector<DonneAttendue> donnes;

    SetEssai(const QByteArray &texteCache, std::uint32_t graine, int revision = -1)
    {
        QRandomGenerator g(graine);
        octets = QByteArray(640, 0);
        for (int n = 0; n < 16; ++n) {
            const bool impaire = n % 2;
            const int base = n / 2 * 80;
            auto met = [&](int i, int v, int decaleePaire, int decaleeImpaire) {
                octets[base + i] = char(std::uint8_t(octets[base + i]) | (v << (impaire ? decaleeImpaire : decaleePaire)));
            };
            const int donneur = int(g.bounded(4)), preneur = int(g.bounded(4));
            met(0, donneur, 3, 6);
            met(1, preneur, 3, 6);
            std::vector<int> cartes(78);
            for (int c = 0; c < 78; ++c)
                cartes[std::size_t(c)] = c + 1;
            for (int i = 77; i > 0; --i)
                std::swap(cartes[std::size_t(i)], cartes[g.bounded(i + 1)]);
            DonneAttendue d;
            d.donne.encourp = std::uint8_t((donneur + 2) % 4 + 1);
            d.donne.nombre = 4;
            d.preneur = std::uint8_t(preneur + 1);
            for (int k = 0; k < 78; ++k) {
                const int c = cartes[std::size_t(k)];
                int champ;
                if (k < 6) {
                    champ = 1;
                    d.donne.chien.add(c);
                } else {
                    const int seat = (k - 6) / 18 + 1;
                    // Seats 2 to 4 have two values each; seat 1 only 0 (1 is the dog).
                    champ = (seat - 1) * 2 + (seat > 1 ? int(g.bounded(2)) : 0);
                    d.donne.jeux[seat].add(c);
                }
                met(1 + c, champ, 2, 5);
            }
            donnes.push_back(d);
        }
        QByteArray texte = texteCache.leftJustified(80, '#', true);
        for (int i = 0; i < 640; ++i) {
            if ((std::uint8_t(texte[i / 8]) >> (7 - i % 8)) & 1)
                octets[i] = char(octets[i] | 2);
            if (__builtin_popcount(std::uint8_t(octets[i])) % 2 == 0)
                octets[i] = char(octets[i] | 1);
        }
        if (revision >= 0)
            octets += char(revision);
    }

    // The download's answer: the status letter, a header with the deadline, "|", the set (its
    // first records only when told: a set of fewer deals).
    QByteArray reponse(int enregistrements = 8) const { return "o2026-01-05 23h59|" + octets.left(80 * enregistrements); }
};

void ecritFichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray litFichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A query's values by key, percent-decoded to the bytes the server reads ("&&" between keys).
std::map<QByteArray, QByteArray> valeurs(const QByteArray &requete)
{
    std::map<QByteArray, QByteArray> r;
    for (const QByteArray &p : requete.split('&')) {
        const qsizetype eg = p.indexOf('=');
        if (eg > 0)
            r[p.left(eg)] = QByteArray::fromPercentEncoding(p.mid(eg + 1));
    }
    return r;
}

// ---- The files and the records, without the window ---------------------------------------------

class DiffereFichiers : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray avant[2];
    const char *vars[2] = {"VELMORIN_APPDATA", "XDG_CONFIG_HOME"};

    void SetUp() override
    {
        ResetCouches();
        for (int i = 0; i < 2; ++i)
            avant[i] = qgetenv(vars[i]);
        QDir().mkpath(dir.filePath("user"));
        QDir().mkpath(dir.filePath("config"));
        qputenv("VELMORIN_APPDATA", dir.filePath("user").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        Umain::FixeDossiers();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites.push_back(b);
            return reponse;
        });
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ResetCouches();
        for (int i = 0; i < 2; ++i)
            qputenv(vars[i], avant[i]);
        Umain::FixeDossiers();
    }

    std::vector<Uboites::Boite> boites;
    Uboites::Bouton reponse = Uboites::Bouton::Non;
};

TEST_F(DiffereFichiers, LeCodeSurSixBitsRendChaqueValeur)
{
    EXPECT_EQ(Udiffere::bytetobase6(0), QByteArray("0\xC0"));
    EXPECT_EQ(Udiffere::bytetobase6(255), QByteArray("o\xF0"));
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Udiffere::base6tobyte(Udiffere::bytetobase6(std::uint8_t(b))), std::uint8_t(b)) << b;
    for (std::int32_t v : {0, 1, -1, 500000, -500000, 123456789, INT32_MIN, INT32_MAX}) {
        const QByteArray code = Udiffere::inttobase6(v);
        ASSERT_EQ(code.size(), 6);
        EXPECT_EQ(Udiffere::base6toint(code), v) << v;
    }
    EXPECT_FALSE(Udiffere::base6toint("00000"));
    EXPECT_FALSE(Udiffere::base6tobyte("z\xC0"));
}

TEST_F(DiffereFichiers, LaDonneSeLitDansSonEnregistrementEtSesBits)
{
    const SetEssai set("ABCDE", 7);
    for (int n = 0; n < 16; ++n) {
        const auto d = Udiffere::DecodeDonne(set.octets, n);
        ASSERT_TRUE(d) << n;
        EXPECT_EQ(d->donne, set.donnes[std::size_t(n)].donne) << n;
        EXPECT_EQ(d->preneur, set.donnes[std::size_t(n)].preneur) << n;
    }
    EXPECT_FALSE(Udiffere::DecodeDonne(set.octets.left(639), 15));

    // Deal 1 of a record made by hand: dealer value 1 (bits 6-7), taker value 3; card 1 in the
    // dog (field 1), cards 2..19 at seat 2 by field 3, the rest spread evenly.
    QByteArray r(80, 0);
    r[0] = char(1 << 6);
    r[1] = char(3 << 6);
    for (int c = 1; c <= 78; ++c) {
        const int champ = c <= 6 ? 1 : c <= 24 ? 3 : c <= 42 ? 0 : c <= 60 ? 4 : 7;
        r[1 + c] = char(champ << 5);
    }
    const auto d = Udiffere::DecodeDonne(r, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->donne.encourp, 4);
    EXPECT_EQ(d->preneur, 4);
    EXPECT_TRUE(d->donne.chien.has(1));
    EXPECT_TRUE(d->donne.jeux[2].has(7));
    EXPECT_TRUE(d->donne.jeux[4].has(78));
    // Deal 0 of that record puts every card with seat 1: not a deal.
    EXPECT_FALSE(Udiffere::DecodeDonne(r, 0));
}

TEST_F(DiffereFichiers, LeFichierDesDonnesDitSaPariteSonTexteEtSaRevision)
{
    const QString f = Udiffere::FichierDonnes();
    EXPECT_FALSE(Udiffere::verifie_parite());
    EXPECT_TRUE(Udiffere::extrait_clef().isEmpty());

    // Bit 1 pattern 01000001 gives "A".
    ecritFichier(f, QByteArray("\x01\x02\x01\x01\x01\x01\x01\x02", 8));
    EXPECT_EQ(Udiffere::extrait_clef(), QByteArray("A"));

    SetEssai set("K2026tBonne chance#", 3, 2);
    ecritFichier(f, set.octets);
    EXPECT_TRUE(Udiffere::verifie_parite());
    EXPECT_EQ(Udiffere::extrait_clef().left(19), QByteArray("K2026tBonne chance#"));
    EXPECT_EQ(Udiffere::extrait_clef().size(), 80);
    EXPECT_EQ(Udiffere::litrevision(), 2);

    set.octets[300] = char(set.octets[300] ^ 1);
    ecritFichier(f, set.octets);
    EXPECT_FALSE(Udiffere::verifie_parite());
}

TEST_F(DiffereFichiers, LeFichierDesScoresGardeDonnesIncidentsEtTelechargements)
{
    const QString f = Udiffere::FichierScores();
    Udiffere::sqlid = "12345";
    Arr<Tpli, 1, 24> plis;
    for (int t = 1; t <= 18; ++t) {
        plis[t].entame = std::uint8_t(1 + t % 4);
        for (int k = 1; k <= 4; ++k)
            plis[t].cartes[k] = Tcarte((t - 1) * 4 + k);
    }
    QByteArray contenu;
    for (int n = 0; n <= 7; ++n)
        contenu += Udiffere::LigneDonne("12345", n, {-90, 30, 30, 30}, plis, 2) + "\r\n";
    contenu += Udiffere::LigneDonne("12346", 0, {30, 30, 30, -90}, plis, 2) + "\r\n";
    contenu += Udiffere::LigneDonne("12346", 1, {30, 30, 30, -60}, plis, 2) + "\r\n";
    contenu += "z123454\r\nz12345128\r\nz1234664\r\n~12345\r\n~12345\r\n~12346\r\n";
    ecritFichier(f, contenu);

    const Udiffere::tident r = Udiffere::litfic();
    EXPECT_EQ(r.sqlid, QByteArray("12346"));
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(Udiffere::lire_incident(), 132);
    EXPECT_EQ(Udiffere::compteur_ftp(), 2);

    // Read back from the file (as after a restart): the score, and incident 16 noted.
    EXPECT_EQ(Udiffere::litdiffscore(3), -90);
    EXPECT_TRUE(litFichier(f).endsWith("z1234516\r\n"));
    const Udiffere::TPartieLue p = Udiffere::newrelit(5);
    EXPECT_EQ(p.flags, 2);
    EXPECT_EQ(p.plis[18].entame, plis[18].entame);
    EXPECT_EQ(p.plis[18].cartes[4], 72);
    EXPECT_EQ(Udiffere::newrelit(9).flags, 255);

    // Scores that do not balance count 0.
    Udiffere::sqlid = "12346";
    EXPECT_EQ(Udiffere::litdiffscore(0), 30);
    EXPECT_EQ(Udiffere::litdiffscore(1), 0);
}

TEST_F(DiffereFichiers, LesDrapeauxDisentLeContratEtLesPoignees)
{
    Uextensions::Cmax = Garde;
    Uextensions::Cmeneur = 2;
    Uia::jou[2].genrePoignee = TGenrePoignee::Simple;
    Uia::jou[3].genrePoignee = TGenrePoignee::Double;
    EXPECT_EQ(Udiffere::FlagsDonne(), std::uint8_t(2 + 128 + 160));
}

TEST_F(DiffereFichiers, LeDernierEnregistrementEtLaDateLimite)
{
    // First set ever: the preferences' number 255 wins.
    const Udiffere::tident r = Udiffere::leplusrecent(Udiffere::litregistre(), Udiffere::litini(), Udiffere::litfic());
    EXPECT_EQ(r.sqlid, QByteArray("00000"));
    EXPECT_EQ(r.numero, 255);

    Udiffere::tident a, b, c;
    a.sqlid = "11111";
    a.numero = 3;
    b.sqlid = "11111";
    b.numero = 5;
    c.sqlid = "11110";
    c.numero = 9;
    EXPECT_EQ(Udiffere::leplusrecent(a, b, c).numero, 5);
    c.sqlid = "11112";
    EXPECT_EQ(Udiffere::leplusrecent(c, a, b).sqlid, QByteArray("11112"));

    Udiffere::Aujourdhui = [] { return QDate(2026, 12, 28); };
    Udiffere::donnedlc(QStringLiteral("05/01"));
    EXPECT_EQ(Udiffere::dlc, QDate(2027, 1, 5));
    Udiffere::donnedlc(QStringLiteral("10/01"));
    EXPECT_EQ(Udiffere::dlc, QDate(2027, 1, 10));
    Udiffere::donnedlc(QStringLiteral("30/12"));
    EXPECT_EQ(Udiffere::dlc, QDate(2026, 12, 30));
    Udiffere::donnedlc(QStringLiteral("xx/01"));
    EXPECT_EQ(Udiffere::dlc, QDate(2027, 1, 4));
}

// ---- Whole sets against the stand-in web server -----------------------------------------------

class DiffereSets : public ProgrammeEssai {
protected:
    std::vector<Uboites::Boite> boites;
    std::function<Uboites::Bouton(const Uboites::Boite &)> repond;
    Umain::Tmain *m = nullptr;
    std::unique_ptr<ServeurWebEssai> serveur;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        serveur = std::make_unique<ServeurWebEssai>();
        ASSERT_TRUE(serveur->pret());
        demarreProgramme();
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        delete m;
        m = nullptr;
        serveur.reset();
        ProgrammeEssai::TearDown();
    }

    // The program's start: a fresh model and main window over the same files.
    void demarreProgramme()
    {
        ResetCouches();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites.push_back(b);
            if (repond)
                return repond(b);
            // Quitting or stopping is confirmed; any other question is answered no.
            return b.titre == QStringLiteral("Confirmation") ? Uboites::Bouton::Oui : Uboites::Bouton::Non;
        });
        // A player who has run the program before: no first-run Options over the table.
        const QString pref = dir.filePath(QStringLiteral("user/tarot.ini"));
        if (!QFile::exists(pref))
            ecritFichier(pref, Uextensions::EnAnsi(QStringLiteral("[Infos]\r\nPseudo=Léa Dupré\r\n")));
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        ASSERT_TRUE(Ufinpartie::finpartie);
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AffPersonne = false;
        Uoptions::DisErreur = true;
        Uextensions::MonPseudo = QStringLiteral("Léa Dupré");
        Uoptions::password = QStringLiteral("secret");
        boites.clear();
    }

    void quitteProgramme()
    {
        m->close();
        delete m;
        m = nullptr;
    }

    void sert(const QByteArray &corps)
    {
        const QString chemin = dir.filePath(QStringLiteral("set%1").arg(++fichiers));
        ecritFichier(chemin, corps);
        ASSERT_TRUE(serveur->repond("GET /differes/getdiffere.php 200 fois=1 fichier=" + chemin.toLocal8Bit()));
    }
    int fichiers = 0;

    QList<RequeteRecue> requetes(const QByteArray &chemin) const
    {
        QList<RequeteRecue> r;
        for (const RequeteRecue &q : serveur->requetes())
            if (q.chemin() == chemin)
                r.append(q);
        return r;
    }

    std::string vuesBoites() const
    {
        std::string t;
        for (const Uboites::Boite &b : boites)
            t += "\n  " + (b.titre + QStringLiteral(" | ") + b.texte.simplified()).toStdString();
        return t;
    }

    // "Commencer" from the menu, and the download's answer handled.
    void commence()
    {
        const qsizetype vues = serveur->requetes().size();
        m->findChild<QAction *>(QStringLiteral("Commencer1"))->trigger();
        ASSERT_TRUE(serveur->attend(vues + 1)) << "the download never reached the server; boxes:" << vuesBoites();
        ASSERT_TRUE(attendQue([] { return !Udiffere::EnvoisEnCours(); }));
        QCoreApplication::processEvents();
    }

    struct FinDeDonne {
        int score = 0;              // seat 1's
        Arr<int, 1, 4> scores;
        Arr<Tpli, 1, 24> plis;
        TEnsCartes chien;
        std::uint8_t contrat = 0;
    };
    std::map<int, FinDeDonne> fins;
    Uextensions::TRecitDonne recit;

    // The person's steps played for him until the deal ends (its window shown) or, with
    // arret, until the deal has started and waits for him or a computer seat.
    void joueDonne(const SetEssai &set, bool jusquALaFin = true)
    {
        using namespace Uextensions;
        const int n = Udiffere::numencours;
        const DonneAttendue &attendue = set.donnes[std::size_t(n)];
        ASSERT_TRUE(Udiffere::isdiffere);
        // The imposed hands and dog, and the dealer: the seat after the record's first field.
        EXPECT_EQ(DonneEnCours.chien, attendue.donne.chien) << n;
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(DonneEnCours.jeux[s], attendue.donne.jeux[s]) << n << ' ' << s;
        EXPECT_EQ(encourp, attendue.donne.donneur()) << n;
        EXPECT_EQ(Uia::nombre, 4);
        EXPECT_EQ(Udiffere::preneurobligatoire, attendue.preneur) << n;
        EXPECT_EQ(m->messdiffere->text(), QStringLiteral("Différé Velmorin en cours (%1/16)").arg(n + 1));
        // The deal is drawn on the table, not over the start menu.
        for (int i = 1; i <= 8; ++i) {
            EXPECT_FALSE(Umain::TAbLabels[i]->isVisible()) << n << ' ' << i;
            EXPECT_FALSE(Umain::TAbImages[i]->isVisible()) << n << ' ' << i;
        }
        EXPECT_FALSE(m->mess->isVisible()) << n;
        if (!jusquALaFin)
            return;
        joueJusquALaFin(&attendue);
        ASSERT_TRUE(Ufinpartie::finpartie->isVisible()) << "deal " << n << " did not end";
        EXPECT_EQ(Cmeneur, attendue.preneur) << n;
        const auto fautes = jugeDonne(recit, "différé, donne " + std::to_string(n + 1));
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
        FinDeDonne f;
        f.score = Ufinpartie::Explication.scores[1];
        for (int s = 1; s <= 4; ++s)
            f.scores[s] = Ufinpartie::Explication.scores[s];
        f.plis = Uia::LesPlis;
        f.chien = Uia::chiendeb;
        f.contrat = Cmax;
        fins[n] = f;
    }

    // The person's steps until the end-of-deal window shows; in a set, only its imposed taker
    // bids (attendue), elsewhere the person takes a garde when it can.
    void joueJusquALaFin(const DonneAttendue *attendue)
    {
        using namespace Uextensions;
        QElapsedTimer t;
        t.start();
        while (!Ufinpartie::finpartie->isVisible() && t.elapsed() < AttenteMax) {
            switch (AttenteDe) {
            case Attente::ContratPersonne: {
                if (!attendue) {
                    (m->Ccontrat[Garde]->isEnabled() ? m->Ccontrat[Garde] : m->Ccontrat[Passe])->click();
                    break;
                }
                // Only the imposed taker bids, and never a pass.
                EXPECT_EQ(Uia::mapos, attendue->preneur);
                EXPECT_FALSE(m->Ccontrat[Passe]->isEnabled());
                QPushButton *b = m->Ccontrat[Garde]->isEnabled() ? m->Ccontrat[Garde] : m->Ccontrat[Petite];
                b->click();
                break;
            }
            case Attente::ChienMontre:
            case Attente::PoigneeMontree:
                Clique(m->Ichien, QPoint(5, 5));
                break;
            case Attente::ClicContrat:
            case Attente::ClicCarte:
                Clique(m->tapis, PointLibre(m->tapis));
                break;
            case Attente::EcartPersonne:
            case Attente::CartePersonne:
                TempoToDo = AttenteDe;
                m->TempoTimer();
                break;
            default:
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                break;
            }
        }
    }

    // The score sheet of the end-of-deal window as it shows: each row's number and totals, a row
    // a line.
    static std::string feuille()
    {
        QStringList l;
        QTableWidget *g = Ufinpartie::finpartie->details;
        for (int r = 1; r < g->rowCount(); ++r) {
            QStringList ligne;
            for (int c = 0; c < g->columnCount(); ++c)
                ligne << (g->item(r, c) ? g->item(r, c)->text() : QString());
            l << ligne.join(u' ');
        }
        return l.join(u'\n').toStdString();
    }

    // The sheet the set's deals 0 .. n-1 make: row 0, then the running totals.
    std::string feuilleDuSet(int n)
    {
        QStringList l;
        Arr<int, 1, 4> total;
        for (int r = 0; r <= n; ++r) {
            if (r > 0)
                for (int s = 1; s <= 4; ++s)
                    total[s] += fins[r - 1].scores[s];
            QStringList ligne{QString::number(r)};
            for (int s = 1; s <= 4; ++s)
                ligne << QString::number(total[s]);
            l << ligne.join(u' ');
        }
        return l.join(u'\n').toStdString();
    }

    void continuer() { Ufinpartie::finpartie->Bcontinue->click(); }

    // The uploads of a set's end, against what was played; deals without a record count 0.
    void verifieEnvois(const QByteArray &cle, const std::set<int> &sansFin)
    {
        ASSERT_TRUE(attendQue([&] { return requetes("/differes/putdiffere.php").size() == 1
                                           && requetes("/differes/putpartie.php").size() == 16 - int(sansFin.size()); }));
        const auto s = valeurs(requetes("/differes/putdiffere.php")[0].requete());
        QByteArray scores;
        for (int n = 0; n < 16; ++n)
            scores += QByteArray::number(sansFin.count(n) ? 0 : fins[n].score) + char(0xFE);
        EXPECT_EQ(s.at("scores"), scores);
        EXPECT_EQ(s.at("SQLid"), cle);
        EXPECT_EQ(s.at("pseudo"), Uextensions::chgS(Uextensions::EnAnsi(QStringLiteral("Léa Dupré"))));
        EXPECT_EQ(s.at("hashpass"), Uextensions::hashpass(QStringLiteral("secret")));
        EXPECT_EQ(s.at("iaver"), "32");
        EXPECT_EQ(s.at("nver"), "35");
        // The download line carries the key of the file it replaced: there was none.
        EXPECT_EQ(s.at("telech"), "0");
        EXPECT_EQ(s.at("incident"), "0");
        for (const RequeteRecue &q : requetes("/differes/putpartie.php")) {
            const auto p = valeurs(q.requete());
            const int n = p.at("donne").toInt() - 1;
            ASSERT_TRUE(fins.count(n)) << n;
            EXPECT_FALSE(sansFin.count(n)) << n;
            const FinDeDonne &f = fins[n];
            QByteArray plis, entames, chien;
            for (int t = 1; t <= 18; ++t) {
                for (int k = 1; k <= 4; ++k)
                    plis += char(48 + f.plis[t].cartes[k]);
                plis += char(0xFE);
                entames += QByteArray::number(f.plis[t].entame);
            }
            f.chien.pourChaque([&](Tcarte c) { chien += char(48 + c); });
            EXPECT_EQ(p.at("combien"), "4");
            EXPECT_EQ(p.at("plis"), plis) << n;
            EXPECT_EQ(p.at("entames"), entames) << n;
            EXPECT_EQ(p.at("chien"), chien) << n;
            EXPECT_EQ(p.at("contrat").toInt(), f.contrat) << n;
            EXPECT_EQ(p.at("SQLid"), cle);
        }
    }
};

TEST_F(DiffereSets, UnSetSeJoueDeBoutEnBoutEtSesScoresPartent)
{
    const SetEssai set("K2026cEssai#", 11);
    sert(set.reponse());
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 corps=o"));
    ASSERT_TRUE(m->Diffr1->isEnabled());
    commence();
    const auto get = valeurs(requetes("/differes/getdiffere.php")[0].requete());
    EXPECT_EQ(get.at("iaver"), "32");
    // The installation's own 8 characters, as every request and the table messages carry them.
    EXPECT_EQ(get.at("id").size(), 8);
    EXPECT_EQ(get.at("id"), Ureseau::IdInstallation());
    EXPECT_EQ(get.at("ver"), Uextensions::EnAnsi(Umain::Version));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, QStringLiteral("Téléchargement effectué"));
    EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Le différé est à réaliser avant le 05/01 minuit.")));
    // The hidden command names the window; the menus of other games wait for the set's end.
    EXPECT_TRUE(m->windowTitle().endsWith(QStringLiteral(" Essai")));
    EXPECT_FALSE(m->JeuSeul1->isEnabled());
    EXPECT_FALSE(m->Diffr1->isEnabled());
    EXPECT_TRUE(Uia::FFT);

    for (int n = 0; n < 16; ++n) {
        ASSERT_EQ(Udiffere::numencours, n);
        joueDonne(set);
        if (HasFatalFailure())
            return;
        continuer();
    }
    EXPECT_FALSE(Udiffere::isdiffere);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    verifieEnvois("K2026", {});
    ASSERT_TRUE(attendQue([&] { return !Udiffere::EnvoisEnCours(); }));
    // Every exchange of the set carries the program's reference.
    int echanges = 0;
    for (const RequeteRecue &r : serveur->requetes())
        if (r.chemin().startsWith("/differes/")) {
            ++echanges;
            EXPECT_EQ(r.entete("Referer"), "VL " + Uextensions::EnAnsi(Umain::Version)) << r.cible.toStdString();
        }
    EXPECT_GE(echanges, 18);
    QCoreApplication::processEvents();
    EXPECT_EQ(boites.back().titre, QStringLiteral("Scores reçus"));
    EXPECT_TRUE(m->JeuSeul1->isEnabled());
}

TEST_F(DiffereSets, QuitterPendantUneDonneReprendALaSuivanteEtRejouerSansDonneesEstSanctionne)
{
    const SetEssai set("K2027", 5);
    for (int i = 0; i < 4; ++i)
        sert(set.reponse());
    commence();
    for (int n = 0; n < 5; ++n) {
        joueDonne(set);
        if (HasFatalFailure())
            return;
        continuer();
    }
    ASSERT_EQ(Udiffere::numencours, 5);
    joueDonne(set, false);
    const QString marque = QStringLiteral("SOFTWARE\\") + Udiffere::nomfrain80("K2027");
    EXPECT_TRUE(Uregistre::ExisteDans(Uregistre::FichierUtilisateur(), marque));

    // Closed during deal 5 (the question answered yes, its text as ever), started again: deal 6
    // comes, and the player is told that deal 5 counts 0.
    quitteProgramme();
    EXPECT_FALSE(Udiffere::isdiffere);
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.back().titre, QStringLiteral("Confirmation"));
    EXPECT_EQ(boites.back().texte, QStringLiteral("Une partie est en cours !\nÊtes-vous sûr de vouloir quitter ?"));
    demarreProgramme();
    commence();
    ASSERT_EQ(Udiffere::numencours, 6);
    const auto abandon = [&] {
        return std::count_if(boites.begin(), boites.end(), [](const Uboites::Boite &b) {
            return b.titre == QStringLiteral("Tournoi en différé")
                   && b.texte == QStringLiteral("La donne 6/16, abandonnée quand vous avez quitté le jeu, compte 0 point.");
        });
    };
    EXPECT_EQ(abandon(), 1);
    // Deal 6 played to its end and stopped there: resumed, deal 7 comes without a word.
    joueDonne(set);
    if (HasFatalFailure())
        return;
    Ufinpartie::finpartie->Barrete->click();
    quitteProgramme();
    demarreProgramme();
    commence();
    ASSERT_EQ(Udiffere::numencours, 7);
    for (const Uboites::Boite &b : boites)
        EXPECT_NE(b.titre, QStringLiteral("Tournoi en différé")) << b.texte.toStdString();
    joueDonne(set, false);
    EXPECT_EQ(requetes("/differes/putdiffere.php").size(), 0);

    // The player's data deleted, the marker left: the same set again is a replay.
    quitteProgramme();
    for (const QString &f : {Udiffere::FichierDonnes(), Udiffere::FichierScores(),
                             Uextensions::appdata() + QStringLiteral("tarot.ini")})
        QFile::remove(f);
    ASSERT_TRUE(QFile::remove(Uregistre::FichierDiffere()));
    demarreProgramme();
    commence();
    ASSERT_TRUE(attendQue([&] { return requetes("/differes/putdiffere.php").size() == 1; }));
    const auto p = valeurs(requetes("/differes/putdiffere.php")[0].requete());
    EXPECT_EQ(p.at("SQLid"), "K2027");
    QByteArray zeros;
    for (int k = 0; k < 16; ++k)
        zeros += QByteArray("0") + char(0xFE);
    EXPECT_EQ(p.at("scores"), zeros);
    EXPECT_TRUE(litFichier(Udiffere::FichierScores()).contains("zK2027512\r\n"));
    // The set is played all the same, from deal 0.
    EXPECT_EQ(Udiffere::numencours, 0);
    joueDonne(set, false);
}

// The set's running score sheet holds the set's deals alone: not the row of the game of four
// played before it, nor, once the program was closed and started again, fewer than the set's
// deals so far. A set begun with the lobby open is not played behind the lobby.
TEST_F(DiffereSets, LaFeuilleDuSetNeTientQueSesDonnesMemeApresUnRedemarrage)
{
    const SetEssai set("K2028", 13);
    for (int i = 0; i < 2; ++i)
        sert(set.reponse());
    // A deal of four against the computer, to its end.
    m->menuClic(5);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    joueJusquALaFin(nullptr);
    ASSERT_TRUE(Ufinpartie::finpartie->isVisible());
    ASSERT_EQ(Uextensions::nbparties[4], 1);
    Ufinpartie::finpartie->Barrete->click();
    // The lobby is open when the set starts (a player who has read the site's notice and its
    // welcome before).
    Uoptions::averti = true;
    Uoptions::MontreBienvenue = false;
    Uoptions::ConnexChatAuto = false;
    ASSERT_TRUE(serveur->repond("SALON #C\\n"));
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    c->show();
    c->pseudo->setText(QStringLiteral("Léa Dupré"));
    c->pass->setText(QStringLiteral("secret"));
    c->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uinternet::LobbyVisible(); }));

    commence();
    EXPECT_FALSE(Uinternet::LobbyVisible());
    for (int n = 0; n < 2; ++n) {
        joueDonne(set);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(feuille(), feuilleDuSet(n + 1)) << n;
        if (n == 0)
            continuer();
    }
    Ufinpartie::finpartie->Barrete->click();
    quitteProgramme();
    demarreProgramme();
    commence();
    ASSERT_EQ(Udiffere::numencours, 2);
    joueDonne(set);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(feuille(), feuilleDuSet(3));
}

TEST_F(DiffereSets, UnFichierEndommagePoseLaQuestion)
{
    SetEssai mauvaiseParite("K2028", 9);
    mauvaiseParite.octets[100] = char(mauvaiseParite.octets[100] ^ 1);
    sert(mauvaiseParite.reponse());
    commence();
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.back().titre, QStringLiteral("Fichier corrompu"));
    EXPECT_EQ(boites.back().texte, QStringLiteral("Le fichier des donnes est endommagé.\r\nVoulez-vous le recharger ?"));
    // No: back at the start menu.
    EXPECT_FALSE(Udiffere::isdiffere);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_TRUE(m->JeuSeul1->isEnabled());
    EXPECT_TRUE(litFichier(Udiffere::FichierScores()).contains("128\r\n"));

    // Odd parity everywhere, but deal 3 gives seat 1 nineteen cards: asked when it comes; Yes
    // downloads the set again.
    SetEssai mauvaiseDonne("K2029", 9);
    const int base = 80;
    for (int c = 1; c <= 78; ++c) {
        char &o = mauvaiseDonne.octets[base + 1 + c];
        if ((std::uint8_t(o) >> 5 & 7) == 1) {
            o = char(std::uint8_t(o) & ~0xE0);   // a dog card goes to seat 1
            if (__builtin_popcount(std::uint8_t(o)) % 2 == 0)
                o = char(o ^ 1);
            break;
        }
    }
    sert(mauvaiseDonne.reponse());
    sert(mauvaiseDonne.reponse());
    commence();
    for (int n = 0; n < 3; ++n) {
        joueDonne(mauvaiseDonne);
        if (HasFatalFailure())
            return;
        repond = [](const Uboites::Boite &b) {
            return b.titre == QStringLiteral("Fichier corrompu") ? Uboites::Bouton::Oui : Uboites::Bouton::Non;
        };
        const qsizetype vues = serveur->requetes().size();
        continuer();
        if (n == 2) {
            EXPECT_EQ(boites.back().titre, QStringLiteral("Fichier corrompu"));
            EXPECT_TRUE(litFichier(Udiffere::FichierScores()).contains("zK2029256\r\n"));
            ASSERT_TRUE(serveur->attend(vues + 1));
            EXPECT_EQ(serveur->requetes().last().chemin(), "/differes/getdiffere.php");
        }
    }
}

TEST_F(DiffereSets, UnSetPerimeRevientAuMenuEtLaRemiseAZeroOublieLeSet)
{
    const SetEssai nouveau("K3000", 2), ancien("K2000", 2);
    sert(nouveau.reponse());
    commence();
    ASSERT_TRUE(Udiffere::isdiffere);
    m->Arrter1->trigger();
    EXPECT_FALSE(Udiffere::isdiffere);

    sert(ancien.reponse());
    commence();
    EXPECT_EQ(boites.back().texte, QStringLiteral("Ce différé est terminé."));
    EXPECT_FALSE(Udiffere::isdiffere);
    EXPECT_FALSE(Uextensions::PartieEnCours);
    EXPECT_TRUE(litFichier(Udiffere::FichierScores()).contains("zK300064\r\n"));

    // After the reset the same set starts afresh, with no penalty.
    Udiffere::reactive();
    EXPECT_FALSE(QFile::exists(Udiffere::FichierScores()));
    EXPECT_FALSE(Uregistre::ExisteDans(Uregistre::FichierUtilisateur(),
                                       QStringLiteral("SOFTWARE\\") + Udiffere::nomfrain80("K3000")));
    sert(nouveau.reponse());
    commence();
    EXPECT_EQ(Udiffere::numencours, 0);
    EXPECT_TRUE(Udiffere::isdiffere);
    EXPECT_TRUE(requetes("/differes/putdiffere.php").isEmpty());
}

TEST_F(DiffereSets, LesReponsesDuServeurSontMontrees)
{
    ASSERT_TRUE(serveur->repond("GET /differes/getdiffere.php 200 fois=1 corps=n"));
    commence();
    EXPECT_EQ(boites.back().titre, QStringLiteral("Rien trouvé !"));
    ASSERT_TRUE(serveur->repond("GET /differes/getdiffere.php 503 fois=1 corps=o"));
    commence();
    EXPECT_EQ(boites.back().titre, QStringLiteral("Erreur"));
    EXPECT_EQ(boites.back().texte, QStringLiteral("Le serveur des différés n'a pas pu être joint :\n\rDemande refusée par le "
                                                  "serveur (erreur HTTP 503) : ")
                                       + serveur->base() + "differes/getdiffere.php");
    EXPECT_FALSE(Udiffere::isdiffere);
    EXPECT_FALSE(Uextensions::PartieEnCours);
}

// The player's HTTP proxy ("Je me connecte par un proxy HTTP") carries every exchange of a set:
// the download, the upload of each deal's tricks and the scores' upload at the set's end, from
// the Options' OK and from the preferences read at a start. Unticked in the Options, none goes
// through it any more.
TEST_F(DiffereSets, LeProxyDuJoueurPorteChaqueEchangeDuSetEtPlusAucunUneFoisDecoche)
{
    ProxyEssai proxy;
    ASSERT_TRUE(proxy.pret());
    const SetEssai set("K2031", 17);
    for (int i = 0; i < 2; ++i)
        sert(set.reponse());
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 fois=1 corps=h"));
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 corps=o"));

    // The Options, page "Proxy && Socks": the box ticked, the proxy's address and port, OK.
    const auto options = [&](bool coche) {
        m->findChild<QAction *>(QStringLiteral("Options1"))->trigger();
        auto *o = qobject_cast<Uoptions::Toptions *>(Uressources::Options.instance.data());
        ASSERT_TRUE(o && o->isVisible());
        o->pages->setCurrentWidget(o->TabSheet4);
        o->Cproxy->setChecked(coche);
        o->EProxyURL->setText(QStringLiteral("127.0.0.1"));
        o->Eproxyport->setText(QString::number(proxy.port()));
        o->Bok->click();
        ASSERT_FALSE(o->isVisible());
        EXPECT_EQ(Ureseau::proxy.enabled, coche);
    };
    // The set's exchanges the server got from the n-th request on, and those the proxy passed on
    // from its p-th, as "METHOD target" each (the target cut short), sorted: a set's uploads leave
    // together. (The engine's version, asked at each start, may be given up by the program half
    // way, so it is only looked for below.)
    const auto ligne = [](const QByteArray &methode, const QByteArray &cible) {
        return (methode + ' ' + cible.left(100)).toStdString();
    };
    const auto duSet = [](const QByteArray &cible) { return cible.startsWith("/differes/"); };
    const auto recues = [&](qsizetype n) {
        std::vector<std::string> l;
        for (qsizetype i = n; i < serveur->requetes().size(); ++i)
            if (duSet(serveur->requetes()[i].cible))
                l.push_back(ligne(serveur->requetes()[i].methode, serveur->requetes()[i].cible));
        std::sort(l.begin(), l.end());
        return l;
    };
    const auto passees = [&](qsizetype p) {
        std::vector<std::string> l;
        for (qsizetype i = p; i < proxy.requetes().size(); ++i)
            if (duSet(proxy.requetes()[i].cible))
                l.push_back(ligne(proxy.requetes()[i].methode, proxy.requetes()[i].cible));
        std::sort(l.begin(), l.end());
        return l;
    };
    // The set's exchanges the server got from the n-th request on, by script.
    const auto chemins = [&](qsizetype n) {
        std::map<std::string, int> c;
        for (qsizetype i = n; i < serveur->requetes().size(); ++i)
            if (serveur->requetes()[i].chemin().startsWith("/differes/"))
                ++c[serveur->requetes()[i].chemin().toStdString()];
        return c;
    };

    const qsizetype debut = serveur->requetes().size();
    // Ticked: the download goes through the proxy, to the server the program asked for.
    options(true);
    if (HasFatalFailure())
        return;
    commence();
    ASSERT_TRUE(Udiffere::isdiffere);
    EXPECT_EQ(requetes("/differes/getdiffere.php").size(), 1);
    // The proxy counts a request once the answer comes back through it, a moment after the server
    // recorded it.
    EXPECT_TRUE(attendQue([&] { return passees(0) == recues(debut); }))
        << ::testing::PrintToString(passees(0)) << "\n" << ::testing::PrintToString(recues(debut));
    ASSERT_FALSE(proxy.tunnels().isEmpty());
    EXPECT_EQ(proxy.tunnels()[0], "127.0.0.1:" + QByteArray::number(serveur->port()));
    joueDonne(set);
    if (HasFatalFailure())
        return;
    Ufinpartie::finpartie->Barrete->click();

    // Closed and started again: the setting comes from the preferences, the set resumes through
    // the proxy and its end sends the scores and every deal's tricks through it. The server
    // refuses the password: the login window opens for the set.
    quitteProgramme();
    demarreProgramme();
    EXPECT_TRUE(Ureseau::proxy.enabled);
    commence();
    ASSERT_EQ(Udiffere::numencours, 1);
    for (int n = 1; n < 16; ++n) {
        joueDonne(set);
        if (HasFatalFailure())
            return;
        continuer();
    }
    ASSERT_TRUE(attendQue([&] {
        return requetes("/differes/putdiffere.php").size() == 1 && requetes("/differes/putpartie.php").size() == 16;
    }));
    ASSERT_TRUE(attendQue([&] { return !Udiffere::EnvoisEnCours(); }));
    ASSERT_TRUE(attendQue([&] {
        return std::any_of(boites.begin(), boites.end(), [](const Uboites::Boite &b) {
            return b.texte == QStringLiteral("Mot de passe incorrect !");
        });
    }));
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(chemins(debut), (std::map<std::string, int>{{"/differes/getdiffere.php", 2},
                                                        {"/differes/putdiffere.php", 1},
                                                        {"/differes/putpartie.php", 16}}));
    // Every exchange of the set since the box was ticked went through the proxy, and the question
    // for the engine's version asked at the start too.
    EXPECT_TRUE(attendQue([&] { return passees(0) == recues(debut); }))
        << ::testing::PrintToString(passees(0)) << "\n" << ::testing::PrintToString(recues(debut));
    EXPECT_TRUE(std::any_of(proxy.requetes().begin(), proxy.requetes().end(),
                            [](const RequeteProxy &r) { return r.cible.startsWith("/IAZQ."); }));

    // Unticked in the Options: the login's retry sends the uploads again, and a new download
    // follows, all straight to the server; the proxy sees no connection at all.
    options(false);
    if (HasFatalFailure())
        return;
    const qsizetype apres = serveur->requetes().size();
    const int connexions = proxy.connexions();
    const qsizetype passeesAvant = proxy.requetes().size();
    c->pass->setText(QStringLiteral("secret"));
    c->Bok->click();
    ASSERT_TRUE(attendQue([&] { return chemins(apres)["/differes/putdiffere.php"] == 1
                                       && chemins(apres)["/differes/putpartie.php"] == 16; }));
    ASSERT_TRUE(attendQue([&] { return !Udiffere::EnvoisEnCours(); }));
    ASSERT_TRUE(attendQue([&] { return boites.back().titre == QStringLiteral("Scores reçus"); }));
    ASSERT_TRUE(serveur->repond("GET /differes/getdiffere.php 200 fois=1 corps=n"));
    commence();
    EXPECT_EQ(boites.back().titre, QStringLiteral("Rien trouvé !"));
    EXPECT_EQ(chemins(apres), (std::map<std::string, int>{{"/differes/getdiffere.php", 1},
                                                        {"/differes/putdiffere.php", 1},
                                                        {"/differes/putpartie.php", 16}}));
    EXPECT_EQ(proxy.connexions(), connexions);
    EXPECT_EQ(proxy.requetes().size(), passeesAvant);
}

} // namespace

namespace {

// A deal's upload that the server fails is sent again, the same request, a second later (a server
// that had a hiccup gets a moment), before the player hears anything, and the set is told accepted
// once every deal has arrived. When the server keeps
// failing it, the player is told which deal did not arrive and nothing says the set was accepted;
// the deal's record stays on disk, and the set opened again after a restart sends it.
TEST_F(DiffereSets, UneDonneQuiNArrivePasEstRenvoyeeAvantQueLeJoueurNeLeSache)
{
    const auto donne = [&](const QByteArray &cle, int i) {
        QList<RequeteRecue> r;
        for (const RequeteRecue &q : requetes("/differes/putpartie.php"))
            if (valeurs(q.requete()).at("SQLid") == cle && q.requete().endsWith("&&donne=" + QByteArray::number(i)))
                r.append(q);
        return r;
    };
    const auto titres = [&](std::size_t depuis) {
        QStringList t;
        for (std::size_t k = depuis; k < boites.size(); ++k)
            t << boites[k].titre;
        return t;
    };
    // What the server had received of deal 2 when the player was told the set was accepted.
    qsizetype recuesAuMessage = -1;
    repond = [&](const Uboites::Boite &b) {
        if (b.titre == QStringLiteral("Scores reçus"))
            recuesAuMessage = donne("K2040", 2).size();
        return b.titre == QStringLiteral("Confirmation") ? Uboites::Bouton::Oui : Uboites::Bouton::Non;
    };
    // A set of two deals; the first upload of deal 2 answered 500.
    const SetEssai premier("K2040", 23), second("K2041", 29);
    sert(premier.reponse(1));
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 500 fois=1 requete=donne=2"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 corps=o"));
    commence();
    for (int n = 0; n < 2; ++n) {
        joueDonne(premier);
        if (HasFatalFailure())
            return;
        continuer();
    }
    ASSERT_FALSE(Udiffere::isdiffere);
    ASSERT_TRUE(attendQue([&] { return titres(0).contains(QStringLiteral("Scores reçus")) && !Udiffere::EnvoisEnCours(); }))
        << titres(0).join(u'\n').toStdString();
    EXPECT_EQ(donne("K2040", 2).size(), 2);
    if (donne("K2040", 2).size() == 2) {
        EXPECT_EQ(donne("K2040", 2)[1].cible, donne("K2040", 2)[0].cible);
        // A load can only lengthen the wait; a timer may end 5 % early.
        EXPECT_GE(donne("K2040", 2)[1].ms - donne("K2040", 2)[0].ms, 900);
    }
    EXPECT_EQ(donne("K2040", 1).size(), 1);
    EXPECT_EQ(recuesAuMessage, 2) << "le joueur a lu que son différé était accepté avant que la donne 2 n'arrive";
    EXPECT_EQ(titres(0).count(QStringLiteral("Scores reçus")), 1);
    EXPECT_FALSE(titres(0).contains(QStringLiteral("Envoi incomplet")));

    // The next set: the server fails deal 1 every time.
    ASSERT_TRUE(serveur->repond("VIDE"));
    sert(second.reponse(1));
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 500 requete=donne=1"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 corps=o"));
    std::size_t vues = boites.size();
    commence();
    for (int n = 0; n < 2; ++n) {
        joueDonne(second);
        if (HasFatalFailure())
            return;
        continuer();
    }
    ASSERT_TRUE(attendQue([&] {
        return (titres(vues).contains(QStringLiteral("Envoi incomplet")) || titres(vues).contains(QStringLiteral("Scores reçus")))
               && !Udiffere::EnvoisEnCours();
    })) << titres(vues).join(u'\n').toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(titres(vues).contains(QStringLiteral("Scores reçus")));
    ASSERT_TRUE(titres(vues).contains(QStringLiteral("Envoi incomplet")));
    const auto incomplet = std::find_if(boites.begin() + qsizetype(vues), boites.end(), [](const Uboites::Boite &b) {
        return b.titre == QStringLiteral("Envoi incomplet");
    });
    EXPECT_TRUE(incomplet->texte.startsWith(QStringLiteral("Les scores du différé sont arrivés au serveur, mais la donne "
                                                           "1/16 n'a pas pu lui être envoyée :\n\rDemande refusée par le "
                                                           "serveur (erreur HTTP 500) : ")
                                            + serveur->base() + "differes/putpartie.php\n\rElle le sera"))
        << incomplet->texte.toStdString();
    EXPECT_FALSE(incomplet->texte.contains(QStringLiteral("2/16")));
    // Sent again before the player was told, the same request each time.
    const QList<RequeteRecue> essais = donne("K2041", 1);
    ASSERT_GE(essais.size(), 2);
    for (const RequeteRecue &q : essais)
        EXPECT_EQ(q.cible, essais[0].cible);
    // The deal named 1/16 is the one the player played as 1/16 (the first): the lost upload
    // carries its tricks, not the second's; the debug log names it alike.
    const auto plisDe = [&](int n) {
        QByteArray plis;
        for (int t = 1; t <= 18; ++t) {
            for (int k = 1; k <= 4; ++k)
                plis += char(48 + fins[n].plis[t].cartes[k]);
            plis += char(0xFE);
        }
        return plis;
    };
    ASSERT_NE(plisDe(0), plisDe(1));
    EXPECT_EQ(valeurs(essais[0].requete()).at("plis"), plisDe(0));
    QFile journal(Uextensions::appdata() + QStringLiteral("debug.txt"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(journal.readAll()).contains(QStringLiteral("donnes non envoyées la donne 1/16")));
    EXPECT_EQ(donne("K2041", 2).size(), 1);

    // Closed, started again, the server mended: the set opened again sends deal 1, and now the
    // player hears that it was accepted.
    quitteProgramme();
    ASSERT_TRUE(serveur->repond("VIDE"));
    sert(second.reponse(1));
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 corps=o"));
    demarreProgramme();
    vues = boites.size();
    const qsizetype avant = essais.size();
    commence();
    ASSERT_TRUE(attendQue([&] { return titres(vues).contains(QStringLiteral("Scores reçus")) && !Udiffere::EnvoisEnCours(); }))
        << titres(vues).join(u'\n').toStdString();
    ASSERT_EQ(donne("K2041", 1).size(), avant + 1);
    EXPECT_EQ(donne("K2041", 1).last().cible, essais[0].cible);
    EXPECT_FALSE(titres(vues).contains(QStringLiteral("Envoi incomplet")));
}

// A refused score upload reopens the login window for the deferred tournament; its OK sends the
// upload again with the pseudo and password typed there.
TEST_F(DiffereSets, UnEnvoiRefuseRouvreLaConnexionQuiLeRenvoie)
{
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 fois=1 corps=h"));
    ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
    Udiffere::differe_sql();
    ASSERT_TRUE(attendQue([&] { return !boites.empty(); }));
    EXPECT_EQ(boites.back().texte, QStringLiteral("Mot de passe incorrect !"));
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    ASSERT_TRUE(c->isVisible());
    EXPECT_TRUE(c->PourDiffere);
    EXPECT_TRUE(c->Bok->isEnabled());
    c->pseudo->setText(QStringLiteral("Autre"));
    c->pass->setText(QStringLiteral("juste"));
    c->Bok->click();
    ASSERT_TRUE(attendQue([&] { return requetes("/differes/putdiffere.php").size() == 2; }));
    EXPECT_TRUE(requetes("/differes/putdiffere.php")[1].requete().startsWith(
        "pseudo=Autre&&hashpass=" + Uextensions::hashpass(QStringLiteral("juste"))));
    ASSERT_TRUE(attendQue([&] { return boites.back().titre == QStringLiteral("Scores reçus"); }));
    EXPECT_FALSE(c->isVisible());
}

} // namespace

namespace {

// The uploads of a finished set when the server fails one deal's upload every time: that deal is
// sent again (a moment apart) and then named in "Envoi incomplet" with what failed and the address
// asked; every other deal reaches the server once, whatever the failing one does to its
// connection, straight or through the player's proxy. Two deals failing each their own way are
// each told with their own reason.
TEST_F(DiffereSets, UnEnvoiQuiEchoueNeCouteQueSaDonne)
{
    struct Cas {
        const char *nom;
        QByteArray regle;    // for deal 1's upload
        QByteArray regle2;   // for deal 2's, none: answered
        bool proxy;
        QString raisons;     // as the box gives them, "%1" the address asked
    };
    const QByteArray coupee = "GET /differes/putpartie.php 200 requete=donne=1 coupe=2000 corps=o" + QByteArray(29, '.');
    const QString une = QStringLiteral("Les scores du différé sont arrivés au serveur, mais la donne 1/16 n'a pas pu lui être "
                                       "envoyée :\n\r");
    const QString cut = QStringLiteral("réponse du serveur coupée (30 octets reçus sur 2030) : %1");
    const QString seule = une + QStringLiteral("Réponse du serveur coupée (30 octets reçus sur 2030) : %1\n\rElle le sera");
    const Cas cas[] = {
        {"la réponse de la donne 1 coupée", coupee, {}, false, seule},
        {"la réponse de la donne 1 coupée, par le proxy", coupee, {}, true, seule},
        {"la donne 1 coupée, la donne 2 refusée", coupee, "GET /differes/putpartie.php 500 requete=donne=2 corps=non", false,
         QStringLiteral("Les scores du différé sont arrivés au serveur, mais les donnes 1/16 et 2/16 n'ont pas pu lui "
                        "être envoyées :\n\rDonne 1/16 : ")
             + cut + QStringLiteral("\n\rDonne 2/16 : demande refusée par le serveur (erreur HTTP 500) : %1\n\r"
                                    "Elles le seront")},
    };
    // A finished set on disk, as its last deal leaves it: the progress record and the sixteen deals.
    const QByteArray cle = "K2050";
    Arr<Tpli, 1, 24> plis;
    for (int t = 1; t <= 18; ++t) {
        plis[t].entame = std::uint8_t(1 + t % 4);
        for (int k = 1; k <= 4; ++k)
            plis[t].cartes[k] = Tcarte((t - 1) * 4 + k);
    }
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Udiffere::Services.ecritProgression(
            {{QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate)},
             {QStringLiteral("dernier"), QString::fromLatin1(cle)},
             {QStringLiteral("numero"), QStringLiteral("15")},
             {QStringLiteral("dlc"), QDate::currentDate().addDays(3).toString(Qt::ISODate)}}));
        Udiffere::sqlid = cle;
        QByteArray lignes;
        for (int n = 0; n < 16; ++n)
            lignes += Udiffere::LigneDonne(cle, n, {-90, 30, 30, 30}, plis, 2) + "\r\n";
        ecritFichier(Udiffere::FichierScores(), lignes);

        ASSERT_TRUE(serveur->repond("VIDE"));
        ASSERT_TRUE(serveur->repond("GET /differes/putdiffere.php 200 corps=o"));
        // The other deals' answers wait until deal 1's answer is cut: every deal sent with it is
        // still under way, and every other one waiting to go, when the cut comes.
        // "donne=1" is also in the queries of deals 10 to 16, which the server takes.
        for (int i = 10; i <= 16; ++i)
            ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 requete=donne=" + QByteArray::number(i)
                                        + " apres=1 corps=o"));
        ASSERT_TRUE(serveur->repond(c.regle));
        if (!c.regle2.isEmpty())
            ASSERT_TRUE(serveur->repond(c.regle2));
        ASSERT_TRUE(serveur->repond("GET /differes/putpartie.php 200 apres=1 corps=o"));
        ProxyEssai proxy;
        ASSERT_TRUE(proxy.pret());
        if (c.proxy)
            Uweb::setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
        struct Remet {
            ~Remet() { Uweb::setProxy(QNetworkProxy::NoProxy); }
        } remet;

        const qsizetype avant = serveur->requetes().size();
        const std::size_t vues = boites.size();
        Udiffere::differe_sql();
        const auto titre = [&](const QString &t) {
            return std::find_if(boites.begin() + qsizetype(vues), boites.end(),
                                [&](const Uboites::Boite &b) { return b.titre == t; });
        };
        ASSERT_TRUE(attendQue([&] {
            return (titre(QStringLiteral("Envoi incomplet")) != boites.end() || titre(QStringLiteral("Scores reçus")) != boites.end())
                   && !Udiffere::EnvoisEnCours();
        })) << vuesBoites();
        std::map<int, int> recues;
        for (qsizetype k = avant; k < serveur->requetes().size(); ++k)
            if (serveur->requetes()[k].chemin() == "/differes/putpartie.php")
                ++recues[valeurs(serveur->requetes()[k].requete()).at("donne").toInt()];
        std::map<int, int> attendues{{1, 3}};
        for (int i = 2; i <= 16; ++i)
            attendues[i] = 1;
        if (!c.regle2.isEmpty())
            attendues[2] = 3;
        EXPECT_EQ(recues, attendues);
        const auto incomplet = titre(QStringLiteral("Envoi incomplet"));
        ASSERT_NE(incomplet, boites.end()) << vuesBoites();
        EXPECT_TRUE(incomplet->texte.startsWith(c.raisons.arg(QString::fromLatin1(serveur->base() + "differes/putpartie.php"))))
            << incomplet->texte.toStdString();
        EXPECT_EQ(std::count_if(boites.begin() + qsizetype(vues), boites.end(),
                                [](const Uboites::Boite &b) { return b.titre == QStringLiteral("Envoi incomplet"); }),
                  1);
        if (c.proxy) {
            EXPECT_FALSE(proxy.tunnels().isEmpty());
        }
    }
}

} // namespace
