// The play help (F7) over the table under the window manager: wherever the window manager puts
// it, it never hides the trick, the hand, a handful or the dog shown, any label, button or box of
// the table, the menus or the status bar, nor the hands of the trick review, and it never goes
// under the end-of-deal window; it leaves the keyboard to the table. Deals stepped through as a
// player does it.
#include "TableBureau.h"

#include "app/UaideAuJeu.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace Attente = Uextensions::Attente;

QRect global(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

std::string texte(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

class AideAuJeu : public TableBureau {
protected:
    int poigneesMontrees = 0;
    int ecarts = 0;

    void SetUp() override
    {
        TableBureau::SetUp();
        // Refused discards and cards say so in a box: answered as the player would, with OK.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        preferences({});
        demarre();
        sansDelais();
    }

    static QWidget *aide() { return UaideAuJeu::AideAuJeu; }

    // The person's cards, lowered and raised, on the screen.
    QRect mainPersonne() const
    {
        const int n = Uextensions::NbCartesEnMain();
        const QRect cartes(Uinterface::decaX, Uinterface::decaY - Umain::decY,
                           Uinterface::espa * (n - 1) + Umain::lX, Umain::lY + Umain::decY);
        return cartes.translated(m->jeu->mapToGlobal(QPoint(0, 0)));
    }

    // Where a label draws its text, on the screen (a seat's label is wider than the name it
    // centres); empty when it has none.
    static QRect texteDe(const QLabel *l)
    {
        if (l->text().isEmpty())
            return {};
        const QRect g = global(l);
        const int large = std::min(l->fontMetrics().horizontalAdvance(l->text()), g.width());
        const Qt::Alignment a = l->alignment();
        const int x = a & Qt::AlignHCenter ? g.center().x() - large / 2 : a & Qt::AlignRight ? g.right() + 1 - large : g.x();
        return QRect(x, g.y(), large, g.height());
    }

    // What the player reads or clicks, by name, where the program draws it: the cards on the
    // table and in hand, every label, button and box the table shows, the menus' titles and the
    // status bar.
    std::vector<std::pair<std::string, QRect>> aVoir() const
    {
        std::vector<std::pair<std::string, QRect>> v;
        QList<const QWidget *> places;
        for (int s = 1; s <= Uia::nombre; ++s) {
            const Umain::Tens &e = Umain::ens[s];
            places << e.cart;
            if (e.cart->isVisible() && Uinterface::Etiquettes[s].carteJouee)
                v.emplace_back("la carte de " + Uia::jou[s].pseudo.toStdString(), global(e.cart));
        }
        for (const QWidget *w : m->tapis->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible() || places.contains(w))
                continue;
            if (w == m->jeu)
                v.emplace_back("la main", mainPersonne());
            else if (const auto *l = qobject_cast<const QLabel *>(w)) {
                if (const QRect r = texteDe(l); !r.isEmpty())
                    v.emplace_back("\"" + l->text().toStdString() + "\"", r);
            } else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
                v.emplace_back("le bouton \"" + b->text().toStdString() + "\"", global(b));
            else if (const auto *b = qobject_cast<const QGroupBox *>(w))
                v.emplace_back("la boîte \"" + b->title().toStdString() + "\"", global(b));
            else if (w == m->Ichien)
                v.emplace_back("le chien ou la poignée montrés", global(w));
            else
                v.emplace_back(w->metaObject()->className(), global(w));
        }
        const QMenuBar *menus = m->menuBar();
        for (QAction *a : menus->actions())
            if (a->isVisible())
                v.emplace_back("le menu \"" + a->text().toStdString() + "\"",
                               menus->actionGeometry(a).translated(menus->mapToGlobal(QPoint(0, 0))));
        for (const QLabel *l : m->barre)
            if (const QRect r = texteDe(l); l->isVisible() && !r.isEmpty())
                v.emplace_back("la barre d'état \"" + l->text().toStdString() + "\"", r);
        return v;
    }

    // The menus' titles and the main window's title bar, as the window manager frames it.
    std::vector<std::pair<std::string, QRect>> barres() const
    {
        std::vector<std::pair<std::string, QRect>> v;
        const QMenuBar *menus = m->menuBar();
        for (QAction *a : menus->actions())
            if (a->isVisible())
                v.emplace_back("le menu \"" + a->text().toStdString() + "\"",
                               menus->actionGeometry(a).translated(menus->mapToGlobal(QPoint(0, 0))));
        const QRect cadre = Bureau::Cadre(Bureau::De(m)), client = Bureau::Client(Bureau::De(m));
        v.emplace_back("la barre de titre", QRect(cadre.topLeft(), QPoint(cadre.right(), client.top() - 1)));
        return v;
    }

    // The hands the trick review shows, where the program draws them: the four of the picture
    // over the table, or the one on the hand's picture at three and five players; then the
    // menus and the title bar.
    std::vector<std::pair<std::string, QRect>> aVoirEnRevue() const
    {
        std::vector<std::pair<std::string, QRect>> v;
        const QWidget *image = Ufinpartie::revue;
        if (image && image->isVisible())
            for (int s = 1; s <= 4; ++s)
                if (const QRect &r = Ufinpartie::MainsZones[s]; !r.isEmpty())
                    v.emplace_back("la main de " + Uia::jou[s].pseudo.toStdString(),
                                   r.translated(image->mapToGlobal(QPoint(0, 0))));
        if (m->jeu->isVisible() && !Ufinpartie::MainRevue.isEmpty())
            v.emplace_back("la main revue", Ufinpartie::MainRevue.translated(m->jeu->mapToGlobal(QPoint(0, 0))));
        return v;
    }

    // What the help's frame, as the window manager has it, hides of that; empty when nothing.
    std::string cache(const std::vector<std::pair<std::string, QRect>> &zones) const
    {
        const QRect cadre = Bureau::Cadre(Bureau::De(aide()));
        std::string r;
        for (const auto &[nom, g] : zones)
            if (cadre.intersects(g))
                r += nom + " (" + texte(g) + ") ";
        return r.empty() ? r : "l'aide (" + texte(cadre) + ") cache " + r;
    }
    std::string cache() const { return cache(aVoir()); }

    // The help, when shown, lets the player see this step; the window manager may take a moment.
    void verifie(const std::string &etape)
    {
        if (!aide() || !aide()->isVisible())
            return;
        ASSERT_TRUE(attendQue([this] { return Bureau::Montree(Bureau::De(aide())) && cache().empty(); }, 15000))
            << etape << " : " << cache();
    }

    // F7 from the table, activated as a taskbar does it (a click on its title bar could land on
    // the help, or make a double click that maximises the table): the help comes up, or goes.
    void f7(bool montre)
    {
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(touche(m, QStringLiteral("F7")));
        ASSERT_TRUE(attendQue([montre] {
            return montre ? aide() && aide()->isVisible() && Bureau::Montree(Bureau::De(aide()))
                          : !aide() || !aide()->isVisible();
        }, Bureau::AttenteFenetre));
    }

    // A click and the deal's answer to it: the state it waited in is left.
    void clique(QPoint p, std::uint8_t avant)
    {
        if (HasFatalFailure())
            return;
        Bureau::Clique(p);
        ASSERT_TRUE(attendQue([avant] { return Uextensions::AttenteDe != avant || !Uextensions::PartieEnCours; }))
            << "le clic en " << p.x() << "," << p.y() << " n'a pas été reçu (état " << int(avant) << ")";
    }

    // The deal from its first bid to its end, the help opened by its key at the first bid,
    // opened again in the first trick with cards on the table and while a handful is shown; the
    // person bids a garde where it can. The help is looked at before each step of the person.
    void joueLaDonne()
    {
        using namespace Uextensions;
        bool ouverte = false, rouvertePli = false, rouvertePli2 = false, rouvertePoignee = false, revu = false;
        const auto regarde = [&] {
            const std::uint8_t a = AttenteDe;
            switch (a) {
            case Attente::ContratPersonne:
                if (!ouverte) {
                    ouverte = true;
                    f7(true);
                }
                verifie("enchère");
                break;
            case Attente::AppelPersonne:
                verifie("appel");
                break;
            case Attente::ChienMontre:
                verifie("chien montré");
                break;
            case Attente::PoigneeMontree:
                ++poigneesMontrees;
                verifie("poignée montrée");
                if (!rouvertePoignee) {
                    rouvertePoignee = true;
                    f7(false);
                    f7(true);
                    verifie("aide ouverte sur la poignée");
                }
                break;
            case Attente::EcartPersonne:
                if (Uinterface::NbCartesMontees() < NbCartChien()) {
                    verifie("écart");
                    break;
                }
                verifie("écart choisi");
                ++ecarts;
                break;
            case Attente::CartePersonne: {
                if (m->poignee->isVisible()) {
                    verifie("poignée à annoncer");
                    break;
                }
                if (m->misere->isVisible()) {
                    verifie("misères");
                    break;
                }
                int posees = 0;
                for (int s = 1; s <= Uia::nombre; ++s)
                    posees += Uinterface::Etiquettes[s].carteJouee != 0;
                if (Uia::nbplis == 1 && posees > 0 && !rouvertePli) {
                    rouvertePli = true;
                    f7(false);
                    f7(true);
                    verifie("aide ouverte au premier pli");
                }
                if (Uia::nbplis == 2 && !rouvertePli2) {
                    // The hand narrower, "Revoir le pli précédent" shown.
                    rouvertePli2 = true;
                    f7(false);
                    f7(true);
                    verifie("aide ouverte au deuxième pli");
                }
                verifie("pli " + std::to_string(Uia::nbplis) + ", " + std::to_string(posees) + " cartes posées");
                if (Uia::nombre == 4 && Uia::nbplis == 2 && !revu) {
                    // The previous trick shown on the table, and put away by a click on it.
                    revu = true;
                    clique(global(m->PliPrec).center(), a);
                    ASSERT_TRUE(Uextensions::Attente::SousLePliPrecedent(AttenteDe));
                    verifie("revue du pli précédent");
                    clique(global(Umain::ens[1].cart).center(), AttenteDe);
                    ASSERT_EQ(AttenteDe, a);
                }
                break;
            }
            }
        };
        const bool finie = joue({.encheres = {Garde}, .etape = regarde}, [] { return !PartieEnCours; });
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(finie) << "la donne ne va pas à sa fin";
        EXPECT_TRUE(rouvertePli);
        EXPECT_EQ(revu, Uia::nombre == 4);
    }

    // The help, shown, leaves the trick review's hands to see, the review's box (the player
    // clicks it from trick to trick; the help does not go under it) and the main window's menus
    // and title bar; the window manager may take a moment. At four players on the smallest
    // screen the four hands around the trick and the box leave no room for it: it goes over the
    // least of a hand there rather than under the box.
    void verifieRevue(const std::string &etape)
    {
        ASSERT_TRUE(aide() && aide()->isVisible()) << etape << " : l'aide n'est plus là";
        const bool sansPlace = Uia::nombre == 4 && Bureau::Ecran() == QSize(1024, 768);
        std::vector<std::pair<std::string, QRect>> zones;
        ASSERT_TRUE(attendQue([&] {
            zones = aVoirEnRevue();
            const std::size_t mains = zones.size();
            if (sansPlace)
                zones.clear();
            for (auto &b : barres())
                zones.push_back(std::move(b));
            zones.emplace_back("la boîte « Revoir les plis »", Bureau::Cadre(Bureau::De(Ufinpartie::finpartie)));
            return mains > 0 && Bureau::Montree(Bureau::De(aide())) && cache(zones).empty();
        }, 15000)) << etape << " : " << (zones.empty() ? "pas de main montrée" : cache(zones)) << "\n" << Bureau::Etat();
    }

    // Back to the scores from the review: the help, still shown, is clear of the end-of-deal
    // window, which has grown back to its own size.
    void verifieScores()
    {
        ASSERT_TRUE(aide() && aide()->isVisible()) << "l'aide n'est plus là";
        const Bureau::Fenetre fin = Bureau::De(Ufinpartie::finpartie);
        ASSERT_TRUE(attendQue([&] {
            return Bureau::Montree(Bureau::De(aide()))
                   && !Bureau::Cadre(Bureau::De(aide())).intersects(Bureau::Cadre(fin));
        }, 15000)) << "l'aide (" << texte(Bureau::Cadre(Bureau::De(aide()))) << ") et « Fin de la partie » ("
                   << texte(Bureau::Cadre(fin)) << ") se recouvrent\n"
                   << Bureau::Etat();
    }

};

// At three, four and five players, from the start menu: the bids, the taker's discard (the
// king's call at five), a computer's handful shown at four, the tricks and, at four, the
// previous trick reviewed; then the deal's tricks reviewed from the end-of-deal window, and back
// to its scores.
TEST_F(AideAuJeu, NeCacheNiLePliNiLesBoitesAJouer)
{
    const struct {
        int nombre;
        int entree; // of the start menu
        std::uint32_t graine;
    } cas[] = {{3, 4, 1}, {4, 5, 1}, {5, 3, 1}};
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.nombre) + " joueurs");
        poigneesMontrees = ecarts = 0;
        Uextensions::RAZscores();
        ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(c.entree, c.graine));
        ASSERT_EQ(Uia::nombre, c.nombre);
        joueLaDonne();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(ecarts, 1);
        if (c.nombre == 4) {
            EXPECT_GE(poigneesMontrees, 1);
        }
        revoitDeuxPlisPuisArrete([this](const std::string &e) { verifieRevue(e); }, [this] { verifieScores(); });
    }
}

// Opened by its key as the person bids, it leaves the keyboard to the table: a Space passes, as
// it does without the help.
TEST_F(AideAuJeu, LaisseLeClavierALaTable)
{
    ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(5, 1));
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Attente::ContratPersonne; }));
    f7(true);
    ASSERT_FALSE(HasFatalFailure());
    const Bureau::Fenetre table = Bureau::De(m);
    EXPECT_EQ(Bureau::Active(), table) << "actif : " << Bureau::Titre(Bureau::Active()).toStdString();
    Bureau::Touches(QStringLiteral("space"));
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe != Attente::ContratPersonne; }))
        << "Espace n'a pas passé (actif : " << Bureau::Titre(Bureau::Active()).toStdString() << ")";
    EXPECT_EQ(Uia::jou[Uia::mapos].contrat, Passe);
    EXPECT_TRUE(aide()->isVisible());
    f7(false);
}

// Moved by the player over the middle of the table, it stays where he put it as the deal goes
// on, whatever it hides there.
TEST_F(AideAuJeu, ResteOuLeJoueurLaMise)
{
    ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(5, 1));
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Attente::ContratPersonne; }));
    f7(true);
    ASSERT_FALSE(HasFatalFailure());
    const Bureau::Fenetre f = Bureau::De(aide());
    const QRect avant = Bureau::Cadre(f);
    const QPoint voulu = Bureau::Client(Bureau::De(m)).center() - QPoint(avant.width() / 2, avant.height() / 2);
    ASSERT_TRUE(Bureau::TireTitre(f, voulu)) << "l'aide ne suit pas le pointeur\n" << Bureau::Etat();
    const QRect pose = Bureau::Cadre(f);
    bool bouge = false;
    const auto reste = [&] {
        EXPECT_EQ(texte(Bureau::Cadre(f)), texte(pose))
            << "état " << int(Uextensions::AttenteDe) << " : l'aide a bougé\n" << Bureau::Etat();
        bouge = bouge || Bureau::Cadre(f) != pose;
    };
    const TEnsCartes main = Uia::jou[Uia::mapos].jeu;
    EXPECT_TRUE(joue({.etape = reste}, [&] {
        return bouge || Uia::nbplis >= 2 || !(Uia::jou[Uia::mapos].jeu == main) || !Uextensions::PartieEnCours;
    })) << Bureau::Etat();
    reste();
}

} // namespace
