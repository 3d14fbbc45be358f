// Names as long as the Options take, given there as a player gives them: at every seat the name
// stands by its bid line, whole where its row has room, else its beginning and an ellipsis, and
// never runs into a box, its own card or another seat, in play and in the trick review; the play
// help hides none of them; the score grids of the end-of-deal window and of the score sheet
// write each on one line, in one font, ending with an ellipsis where they must be cut.
#include "TableBureau.h"

#include "TextesPeints.h"

#include "app/UaideAuJeu.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/UoptionsFenetre.h"
#include "app/Uscores.h"
#include "game/Uextensions.h"
#include "game/Uia.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Thirty letters each, some much wider than others; the fields of the computer seats in order
// (seats 2 to 5).
const QString Noms[] = {QStringLiteral("Maximilien-Wenceslas Dumoulins"), QStringLiteral("Marie-Christine de Montmorency"),
                        QStringLiteral("Juliette Filliol-Lilliet Ittel"), QStringLiteral("Anne-Sophie Beauregard-Lavigne")};
// The person's name field takes 25 of them.
const QString Pseudo = QStringLiteral("Jean-Baptiste Lefevre-Dumoulin");

std::string texte(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// The name as shown: whole, or its beginning and an ellipsis.
::testing::AssertionResult montre(const QString &lu, const QString &nom)
{
    if (lu == nom || (lu.size() > 1 && lu.endsWith(QChar(0x2026)) && nom.startsWith(lu.chopped(1))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << lu.toStdString() << "\" pour \"" << nom.toStdString() << '"';
}

class NomsLongs : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        preferences({});
        demarre();
        sansDelais();
    }

    // "Options", "Généralités...", the names typed in their fields and "O K", by mouse and keys.
    void donneLesNoms()
    {
        DansLaModale options(QStringLiteral("Options"), [](QWidget *w) {
            auto *o = qobject_cast<Uoptions::Toptions *>(w);
            ASSERT_TRUE(o);
            QLineEdit *champs[] = {o->NomsBots2, o->NomsBots3, o->NomsBots4, o->NomsBots5};
            for (int k = 0; k < 4; ++k)
                remplit(champs[k], Noms[k]);
            remplit(o->pseudo, Pseudo, Pseudo.left(25));
            clic(o->Bok);
            attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
        });
        active(m);
        QMenuBar *barre = m->menuBar();
        clic(barre, barre->actionGeometry(m->MOptions->menuAction()).center());
        ASSERT_TRUE(attendQue([this] { return m->MOptions->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
        clic(m->MOptions, m->MOptions->actionGeometry(m->OptionsMenu).center());
        ASSERT_TRUE(attendQue([&options] { return options.vue && !fenetre(QStringLiteral("Options")); },
                              Bureau::AttenteFenetre))
            << Bureau::Etat();
        for (int s = 2; s <= 5; ++s)
            ASSERT_EQ(Uextensions::NomsBots[s], Noms[s - 2]);
        ASSERT_EQ(Uextensions::MonPseudo, Pseudo.left(25));
    }

    // Each seat's name as the player reads it: shown whole or cut with an ellipsis, its label as
    // wide as its text; inside the table; clear of `autour`, of its own seat's card and of the
    // other seats' name and of the places their entry in `autres` gives.
    static void verifieNoms(const std::string &etape, const std::vector<std::pair<std::string, QRect>> &autour,
                            const std::vector<std::vector<std::pair<std::string, QRect>>> &autres)
    {
        const QWidget *tapis = Umain::main->tapis;
        for (int s = 1; s <= Uia::nombre; ++s) {
            const QLabel *nom = Umain::ens[s].nom;
            SCOPED_TRACE(etape + ", " + Uia::jou[s].pseudo.toStdString());
            ASSERT_TRUE(nom->isVisible());
            const QRect g = nom->geometry();
            EXPECT_TRUE(montre(nom->text(), Uia::jou[s].pseudo));
            EXPECT_GE(g.width(), nom->fontMetrics().horizontalAdvance(nom->text()));
            EXPECT_TRUE(tapis->rect().contains(g)) << texte(g);
            std::vector<std::pair<std::string, QRect>> aEviter = autour;
            aEviter.emplace_back("sa propre carte", Umain::ens[s].cart->geometry());
            for (int t = 1; t <= Uia::nombre; ++t)
                if (t != s) {
                    aEviter.emplace_back("le nom de " + Uia::jou[t].pseudo.toStdString(), Umain::ens[t].nom->geometry());
                    aEviter.insert(aEviter.end(), autres[t].begin(), autres[t].end());
                }
            for (const auto &[quoi, r] : aEviter)
                EXPECT_FALSE(g.intersects(r)) << "le nom (" << texte(g) << ") touche " << quoi << " (" << texte(r) << ")";
        }
    }

    // At the table: every name by its bid line, as the layout places them, clear of the boxes'
    // column (the boxes that come later too) and of the other seats' cards and lines.
    static void verifieTable(const std::string &etape)
    {
        std::vector<std::pair<std::string, QRect>> boites;
        for (const QGroupBox *b : Umain::main->tapis->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
            boites.emplace_back("la boîte \"" + b->title().toStdString() + "\"", b->geometry());
        std::vector<std::vector<std::pair<std::string, QRect>>> autres(6);
        for (int t = 1; t <= Uia::nombre; ++t) {
            const Umain::Tens &e = Umain::ens[t];
            const std::string qui = " de " + Uia::jou[t].pseudo.toStdString();
            autres[t] = {{"la carte" + qui, e.cart->geometry()}, {"le score" + qui, e.l0->geometry()},
                         {"le contrat" + qui, e.l1->geometry()}, {"les annonces" + qui, e.l2->geometry()}};
        }
        verifieNoms(etape, boites, autres);
        for (int s = 1; s <= Uia::nombre; ++s) {
            const QRect nom = Umain::ens[s].nom->geometry(), contrat = Umain::ens[s].l1->geometry();
            SCOPED_TRACE(etape + ", " + Uia::jou[s].pseudo.toStdString());
            EXPECT_LE(std::abs(nom.center().x() - contrat.center().x()), 1)
                << "nom " << texte(nom) << ", contrat " << texte(contrat);
            EXPECT_TRUE(contrat.top() > nom.bottom() && contrat.top() - nom.bottom() <= 4)
                << "nom " << texte(nom) << ", contrat " << texte(contrat);
        }
    }

    // In the trick review: clear of every hand, of the review's box where the window manager has
    // it, and of the other seats' cards.
    void verifieRevue(const std::string &etape)
    {
        const QWidget *image = Ufinpartie::revue;
        ASSERT_TRUE(image && image->isVisible());
        std::vector<std::pair<std::string, QRect>> autour;
        for (int s = 1; s <= 4; ++s)
            autour.emplace_back("la main de " + Uia::jou[s].pseudo.toStdString(),
                                Ufinpartie::MainsZones[s].translated(image->pos()));
        const QRect boite = Bureau::Cadre(Bureau::De(Ufinpartie::finpartie));
        autour.emplace_back("la boîte de la revue", QRect(m->tapis->mapFromGlobal(boite.topLeft()), boite.size()));
        std::vector<std::vector<std::pair<std::string, QRect>>> autres(6);
        for (int t = 1; t <= 4; ++t)
            autres[t] = {{"la carte de " + Uia::jou[t].pseudo.toStdString(), Umain::ens[t].cart->geometry()}};
        verifieNoms(etape, autour, autres);
    }

    // The play help, open, hides no letter of a seat's name, where the window manager has its
    // frame and the X server the table, and each name reads whole or by its beginning; it may take
    // a moment to move. False once it failed.
    bool verifieAide(const std::string &etape)
    {
        const QWidget *aide = UaideAuJeu::AideAuJeu;
        if (!aide || !aide->isVisible()) {
            ADD_FAILURE() << etape << " : l'aide n'est pas là";
            return false;
        }
        std::string cache;
        const auto rien = [&] {
            cache.clear();
            std::string illisible;
            const QRect cadre = Bureau::Cadre(Bureau::De(aide));
            const QPoint client = Bureau::Client(Bureau::De(m)).topLeft();
            for (int s = 1; s <= Uia::nombre; ++s) {
                const QLabel *nom = Umain::ens[s].nom;
                const QRect g(nom->mapTo(m, QPoint()) + client, nom->size());
                if (nom->isVisible() && cadre.intersects(g))
                    cache += " \"" + nom->text().toStdString() + "\" (" + texte(g) + ")";
                else if (nom->isVisible() && !montre(nom->text(), Uia::jou[s].pseudo))
                    illisible += " \"" + nom->text().toStdString() + "\"";
            }
            if (!cache.empty())
                cache = "l'aide (" + texte(cadre) + ") cache" + cache;
            if (!illisible.empty())
                cache += " ; se lit mal :" + illisible;
            return Bureau::Montree(Bureau::De(aide)) && cache.empty();
        };
        const bool vu = attendQue(rien, 15000);
        EXPECT_TRUE(vu) << etape << " : " << cache << "\n" << Bureau::Etat();
        return vu;
    }

    // The names of a score grid as its cells paint them, row 0 from column 1: each on one line,
    // inside its cell, all in one font.
    static QStringList nomsPeints(QTableWidget *g, int n)
    {
        TTextesPeints peint;
        g->viewport()->render(&peint);
        QStringList lus;
        QList<QFont> polices;
        for (int c = 1; c <= n; ++c) {
            const QRect cellule = g->visualRect(g->model()->index(0, c));
            QString lu;
            for (const TTextesPeints::Texte &t : peint.textes)
                if (cellule.contains(t.point.toPoint())) {
                    lu += t.texte;
                    polices << t.police;
                    const QFontMetricsF fm(t.police);
                    const QRectF place(t.point.x(), t.point.y() - fm.ascent(), t.largeur, fm.height());
                    EXPECT_TRUE(QRectF(cellule).contains(place))
                        << t.texte.toStdString() << " en " << place.x() << "," << place.y() << " " << place.width() << "x"
                        << place.height() << " hors de sa case " << texte(cellule);
                }
            lus << lu;
        }
        for (const QFont &f : polices)
            EXPECT_EQ(f, polices.first()) << "les noms n'ont pas tous la même police : " << f.toString().toStdString()
                                          << " et " << polices.first().toString().toStdString();
        return lus;
    }
};

// The names given in the Options; at three and five players the table at the first bid, with
// the play help open and closed, and at three the help open on to the second trick; at four a
// deal played to its end with the play help open, the end-of-deal window's grid, its first
// tricks reviewed; then the score sheet (F8).
TEST_F(NomsLongs, RestentLisiblesEtALeurPlace)
{
    ASSERT_NO_FATAL_FAILURE(donneLesNoms());
    const auto aLEnchere = [] {
        ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; },
                              Bureau::AttenteFenetre));
    };
    const auto aide = [this](bool ouverte) {
        ASSERT_TRUE(touche(m, QStringLiteral("F7")));
        ASSERT_TRUE(attendQue([ouverte] {
            const QWidget *a = UaideAuJeu::AideAuJeu;
            return ouverte ? a && a->isVisible() && Bureau::Montree(Bureau::De(a)) : !a || !a->isVisible();
        }, Bureau::AttenteFenetre)) << Bureau::Etat();
    };
    for (const auto &[nombre, entree] : {std::pair{3, 4}, std::pair{5, 3}}) {
        SCOPED_TRACE(std::to_string(nombre) + " joueurs");
        ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(entree, 1));
        ASSERT_EQ(Uia::nombre, nombre);
        ASSERT_NO_FATAL_FAILURE(aLEnchere());
        verifieTable("enchère");
        ASSERT_NO_FATAL_FAILURE(aide(true));
        verifieAide("enchère, l'aide ouverte");
        if (nombre == 3) {
            // On past the bids, through the dog and the discard, into the tricks: the left seat's
            // name keeps the room the help leaves it.
            bool bienPlacee = true;
            const auto regarde = [&] {
                if (bienPlacee)
                    bienPlacee = verifieAide("l'aide ouverte, état " + std::to_string(int(Uextensions::AttenteDe))
                                             + ", pli " + std::to_string(Uia::nbplis));
            };
            EXPECT_TRUE(joue({.encheres = {Garde}, .etape = regarde}, [] { return Uia::nbplis >= 2; }))
                << "la donne n'arrive pas au deuxième pli (état " << int(Uextensions::AttenteDe) << ")";
        }
        ASSERT_NO_FATAL_FAILURE(aide(false));
        Uinterface::lancemenu();
    }

    ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(5, 1));
    ASSERT_EQ(Uia::nombre, 4);
    ASSERT_NO_FATAL_FAILURE(aLEnchere());
    verifieTable("enchère");
    ASSERT_NO_FATAL_FAILURE(aide(true));
    Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    bool aideBienPlacee = true;
    const auto regarde = [&] {
        if (aideBienPlacee)
            aideBienPlacee = verifieAide("état " + std::to_string(int(Uextensions::AttenteDe)) + ", pli "
                                         + std::to_string(Uia::nbplis));
    };
    EXPECT_TRUE(joue({.encheres = {GardeSans, GardeContre}, .etape = regarde}, [f] { return f->isVisible(); }))
        << "la donne n'est pas allée à son terme (état " << int(Uextensions::AttenteDe) << ")";

    // The end-of-deal window's score grid, as it paints the names.
    ASSERT_TRUE(attendQue([f] { return posee(f); }, Bureau::AttenteFenetre)) << Bureau::Etat();
    {
        SCOPED_TRACE("fin de la partie");
        const QStringList lus = nomsPeints(f->details, 4);
        for (int s = 1; s <= 4; ++s)
            EXPECT_TRUE(montre(lus[s - 1], Uia::jou[s].pseudo));
    }
    ASSERT_NO_FATAL_FAILURE(revoitDeuxPlisPuisArrete([this](const std::string &e) { verifieRevue(e); }));

    // The score sheet of the game at four, as its grid paints the names.
    QStringList lus;
    DansLaModale feuille(QStringLiteral("Scores"), [&lus](QWidget *w) {
        auto *sc = qobject_cast<Uscores::Tscores *>(w);
        ASSERT_TRUE(sc);
        lus = nomsPeints(sc->details, 4);
        clic(sc->Bok);
        attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
    });
    ASSERT_TRUE(touche(m, QStringLiteral("F8")));
    ASSERT_TRUE(attendQue([&feuille] { return feuille.vue && !fenetre(QStringLiteral("Scores")); },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();
    ASSERT_EQ(lus.size(), 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_TRUE(montre(lus[s - 1], Uia::jou[s].pseudo));
}

// At three players, the play help open at the bidding, where the left seat's long name must give
// way to it; the program minimised through the window manager and brought back from the taskbar,
// then the deal played on through the dog, the discard and the first tricks: at every stage each
// name reads clear of the help, where the window manager has it.
TEST_F(NomsLongs, LaissentLaPlaceALAideAChaqueEtape)
{
    ASSERT_NO_FATAL_FAILURE(donneLesNoms());
    ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(4, 1));
    ASSERT_EQ(Uia::nombre, 3);
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; },
                          Bureau::AttenteFenetre));
    ASSERT_TRUE(touche(m, QStringLiteral("F7")));
    QWidget *aide = nullptr;
    ASSERT_TRUE(attendQue([&aide] { return posee(aide = UaideAuJeu::AideAuJeu); }, Bureau::AttenteFenetre))
        << Bureau::Etat();
    ASSERT_TRUE(verifieAide("enchère, l'aide ouverte"));

    const Bureau::Fenetre principale = Bureau::De(m), f = Bureau::De(aide);
    Bureau::Reduire(principale);
    ASSERT_TRUE(attendQue([&] { return Bureau::Reduite(principale) && m->isMinimized() && aide->isMinimized(); },
                          Bureau::AttenteFenetre))
        << "le programme ne se réduit pas avec l'aide\n" << Bureau::Etat();
    Bureau::Activer(m, 0);
    ASSERT_TRUE(attendQue([&] {
        return !Bureau::Reduite(principale) && !Bureau::Reduite(f) && !m->isMinimized() && !aide->isMinimized()
               && posee(aide);
    }, Bureau::AttenteFenetre))
        << "le programme ne revient pas avec l'aide\n" << Bureau::Etat();
    ASSERT_TRUE(verifieAide("enchère, le programme rendu"));

    bool bienPlacee = true;
    const auto regarde = [&] {
        if (bienPlacee)
            bienPlacee = verifieAide("état " + std::to_string(int(Uextensions::AttenteDe)) + ", pli "
                                     + std::to_string(Uia::nbplis));
    };
    EXPECT_TRUE(joue({.encheres = {Garde}, .etape = regarde}, [] { return Uia::nbplis >= 2; }))
        << "la donne n'arrive pas au deuxième pli (état " << int(Uextensions::AttenteDe) << ")";
}

} // namespace
