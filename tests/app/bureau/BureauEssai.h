#pragma once
// The program on a real desktop (Bureau.h): its own folders as in the other window tests, but the
// X server's screen and the window manager's decisions, and the player's mouse and keys.

#include "Bureau.h"
#include "ProgrammeEssai.h"

#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>

class BureauEssai : public ProgrammeEssai {
protected:
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        // The X server's screen, not the tests' fixed one.
        Umain::FixeTailleEcran(QSize());
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        ProgrammeEssai::TearDown();
    }

    // The preferences a player would have after choosing them (a section of tarot.ini).
    void preferences(const QString &lignes)
    {
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((QStringLiteral("[Infos]\r\nPseudo=Essai\r\n") + lignes).toLatin1());
    }

    // The program started as a player starts it, once the window manager shows its window.
    void demarre()
    {
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        ASSERT_TRUE(attendQue([&] { return Bureau::Montree(Bureau::De(m)) && Bureau::Active() == Bureau::De(m); },
                              Bureau::AttenteFenetre))
            << "la fenêtre principale n'est pas venue à l'écran\n"
            << Bureau::Etat();
    }

    // The deal's steps without waiting between them.
    static void sansDelais()
    {
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        Uoptions::VitessePM = 0;
    }

    // The window activated as a taskbar or Alt+Tab activates it; success once the window manager,
    // the X server and the program all have it active, else what the screen showed.
    static ::testing::AssertionResult activee(const QWidget *w)
    {
        if (!w)
            return ::testing::AssertionFailure() << "pas de fenêtre à activer";
        if (!Bureau::De(w))
            return ::testing::AssertionFailure() << '"' << qPrintable(w->windowTitle()) << "\" n'est pas à l'écran\n"
                                                 << Bureau::Etat();
        if (Bureau::Activer(w))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << '"' << qPrintable(w->windowTitle()) << "\" n'est pas devenue active\n"
                                             << Bureau::Etat();
    }
    static void active(const QWidget *w) { ASSERT_TRUE(activee(w)); }
    // Keys typed in that window, once it is active; false (with what the screen showed) when it
    // could not be activated.
    static bool touche(const QWidget *w, const QString &touches)
    {
        const ::testing::AssertionResult a = activee(w);
        if (!a) {
            ADD_FAILURE() << a.message() << "(pour taper " << qPrintable(touches) << ")";
            return false;
        }
        Bureau::Touches(touches);
        return true;
    }

    static QWidget *fenetre(const QString &titre)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == titre)
                return w;
        return nullptr;
    }

    static QRect ecran() { return QRect(QPoint(0, 0), Bureau::Ecran()); }

    // A game from an entry of the start menu ("Jouer à 3", "à 4", "à 5"), clicked as the player
    // does, on deals fixed by their seed: a deal where a seat holds the Petit alone is cancelled
    // with a box that nothing would answer here.
    static void joueDepuisLeMenu(int entree, std::uint32_t graine)
    {
        Uextensions::FixeGraine(graine);
        Uextensions::encourp = 0;
        Bureau::CliqueSur(Umain::TAbImages[entree]);
        ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours; }, Bureau::AttenteFenetre));
    }
};
