// Maximising and restoring the main window by its title bar, and making it larger or smaller by its
// corner, as the window manager does it.
#include "BureauEssai.h"

#include "app/Uinterface.h"
#include "game/Uextensions.h"
#include "game/Uia.h"

#include <QLabel>

namespace {

class Agrandir : public BureauEssai {
protected:
    // "Jouer à 4" from the start menu.
    void jouerA4()
    {
        ASSERT_EQ(Umain::TAbLabels[5]->text(), QStringLiteral("Jouer à 4"));
        joueDepuisLeMenu(5, 1);
    }

    // Maximised, then restored, by double clicks on the title bar: the window and the table come
    // back as they were.
    void allerRetour()
    {
        const Bureau::Fenetre f = Bureau::De(m);
        const QRect cadre = Bureau::Cadre(f);
        const QSize tapis = m->tapis->size();
        ASSERT_TRUE(ecran().contains(cadre)) << "avant : " << cadre.width() << "x" << cadre.height();

        Bureau::DoubleCliqueTitre(f);
        ASSERT_TRUE(attendQue([&] { return Bureau::Agrandie(f) && m->tapis->width() > tapis.width(); },
                              Bureau::AttenteFenetre))
            << Bureau::Etat();
        EXPECT_GT(Bureau::Client(f).height(), cadre.height() - 40);

        Bureau::DoubleCliqueTitre(f);
        ASSERT_TRUE(attendQue([&] { return !Bureau::Agrandie(f); }, Bureau::AttenteFenetre)) << Bureau::Etat();
        // The window manager's last word and the table's.
        EXPECT_TRUE(attendQue([&] { return Bureau::Cadre(f).size() == cadre.size() && m->tapis->size() == tapis; }, 10000))
            << "restaurée : " << Bureau::Cadre(f).width() << "x" << Bureau::Cadre(f).height() << " au lieu de "
            << cadre.width() << "x" << cadre.height() << ", tapis " << m->tapis->width() << "x" << m->tapis->height()
            << " au lieu de " << tapis.width() << "x" << tapis.height();
        EXPECT_TRUE(ecran().contains(Bureau::Cadre(f)));
        // The status panels are on screen, under the table.
        const QRect barre(m->barre[0]->mapToGlobal(QPoint(0, 0)), m->barre[0]->size());
        EXPECT_TRUE(ecran().contains(barre));
    }
};

TEST_F(Agrandir, LeMenuDeDepartRevientASaTaille)
{
    preferences({});
    demarre();
    allerRetour();
}

TEST_F(Agrandir, LaTableRevientASaTailleEnPleinJeu)
{
    preferences({});
    demarre();
    sansDelais();
    ASSERT_NO_FATAL_FAILURE(jouerA4());
    allerRetour();
}

// The window made larger by its bottom-right corner, as the player drags it: the table follows, in
// the middle of the larger window; dragged back past its size, the window stops at the table's own.
TEST_F(Agrandir, LaTableSuitLaFenetreTireeParSonCoin)
{
    preferences({});
    demarre();
    sansDelais();
    ASSERT_NO_FATAL_FAILURE(jouerA4());
    const Bureau::Fenetre f = Bureau::De(m);
    const QRect cadre = Bureau::Cadre(f);
    const QSize tapis = m->tapis->size();
    const QWidget *carte = Umain::ens[Uia::mapos].cart;
    const QPoint place = carte->pos();

    const QSize client = Bureau::Client(f).size();
    ASSERT_TRUE(Bureau::TireCoin(f, ecran().bottomRight() - QPoint(2, 1))) << Bureau::Etat();
    // The window keeps the size the player gave it, and the table spans it.
    ASSERT_TRUE(attendQue([&] {
        const QSize c = Bureau::Client(f).size();
        return c.width() > client.width() && c.height() > client.height() && m->tapis->width() == c.width();
    }, Bureau::AttenteFenetre))
        << "tirée : " << Bureau::Cadre(f).width() << "x" << Bureau::Cadre(f).height() << ", tapis "
        << m->tapis->width() << "x" << m->tapis->height() << "\n"
        << Bureau::Etat();
    const QSize gain = Bureau::Cadre(f).size() - cadre.size();
    EXPECT_EQ(m->tapis->height(), tapis.height() + gain.height());
    EXPECT_EQ(carte->pos(), place + QPoint((gain.width() + 1) / 2, (gain.height() + 1) / 2));
    EXPECT_EQ(m->jeu->width(), m->tapis->width());
    // The hand drawn again under the person's card, the status panels at the window's foot.
    const int largeurMain = Uinterface::espa * (Uextensions::NbCartesEnMain() - 1) + Umain::lX;
    EXPECT_NEAR(Uinterface::decaX + largeurMain / 2.0, carte->x() + Umain::lX / 2.0, 1.0);
    EXPECT_EQ(m->barre[0]->mapToGlobal(QPoint(0, m->barre[0]->height())).y(), Bureau::Client(f).bottom() + 1);
    EXPECT_TRUE(ecran().contains(Bureau::Cadre(f)));

    // Smaller than the table: the window stops at the table's size, the table where it was.
    ASSERT_TRUE(Bureau::TireCoin(f, cadre.center())) << Bureau::Etat();
    EXPECT_TRUE(attendQue([&] { return Bureau::Cadre(f).size() == cadre.size() && m->tapis->size() == tapis; },
                          Bureau::AttenteFenetre))
        << "ramenée : " << Bureau::Cadre(f).width() << "x" << Bureau::Cadre(f).height() << " au lieu de "
        << cadre.width() << "x" << cadre.height() << ", tapis " << m->tapis->width() << "x" << m->tapis->height()
        << "\n"
        << Bureau::Etat();
    EXPECT_EQ(carte->pos(), place);
}

} // namespace
