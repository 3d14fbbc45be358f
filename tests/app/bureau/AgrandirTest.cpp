// Maximising and restoring the main window by its title bar, as the window manager does it.
#include "BureauEssai.h"

#include "app/Uinterface.h"
#include "game/Uextensions.h"

#include <QLabel>

namespace {

class Agrandir : public BureauEssai {
protected:
    // Maximised, then restored, by double clicks on the title bar: the window and the table come
    // back as they were.
    void allerRetour()
    {
        const Bureau::Fenetre f = Bureau::De(m);
        const QRect cadre = Bureau::Cadre(f);
        const QSize tapis = m->tapis->size();
        ASSERT_TRUE(ecran().contains(cadre)) << "avant : " << cadre.width() << "x" << cadre.height();

        Bureau::DoubleCliqueTitre(f);
        ASSERT_TRUE(attendQue([&] { return Bureau::Agrandie(f) && m->tapis->width() > tapis.width(); }));
        EXPECT_GT(Bureau::Client(f).height(), cadre.height() - 40);

        Bureau::DoubleCliqueTitre(f);
        ASSERT_TRUE(attendQue([&] { return !Bureau::Agrandie(f); }));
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
    // "Jouer à 4" from the start menu.
    ASSERT_EQ(Umain::TAbLabels[5]->text(), QStringLiteral("Jouer à 4"));
    Bureau::CliqueSur(Umain::TAbImages[5]);
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours; }));
    allerRetour();
}

} // namespace
