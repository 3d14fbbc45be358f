// The end-of-deal window as the player meets it: a deal against the computer played to its end
// by clicks, then the player's keys at "Fin de la partie" where the window manager has it; and
// the scores of that deal when the disk is full.
#include "TableBureau.h"

#include "app/UfinpartieFenetre.h"
#include "base/Ufichier.h"
#include "game/Uextensions.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <string>

namespace {

class FinDePartie : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1024, 768))
            GTEST_SKIP() << "the window's keys do not depend on the screen's size";
    }

    // "Jouer à 5" from the start menu.
    void jouerA5()
    {
        ASSERT_EQ(Umain::TAbLabels[3]->text(), QStringLiteral("Jouer à 5"));
        joueDepuisLeMenu(3, 1);
    }

    // The person's seat played by clicks to the deal's end (a garde sans or contre when it can:
    // no discard to make); the end-of-deal window, once the window manager shows it active.
    QWidget *jusquALaFin()
    {
        QWidget *fin = Ufinpartie::finpartie;
        const auto montree = [fin] { return posee(fin) && Bureau::Active() == Bureau::De(fin); };
        EXPECT_TRUE(joue({GardeSans, GardeContre}, [fin] { return fin && fin->isVisible(); }))
            << "la donne n'est pas allée à son terme (état " << int(Uextensions::AttenteDe) << ")";
        EXPECT_TRUE(attendQue(montree, 30000))
            << "« Fin de la partie » n'est pas la fenêtre active : active « "
            << Bureau::Titre(Bureau::Active()).toStdString() << " »";
        return montree() ? fin : nullptr;
    }

    // Tab goes round the window's controls, every button among them, and back to the first; the
    // control that has the keyboard shows it: it looks otherwise once the keyboard has left it.
    static void tourDuClavier(QWidget *fin)
    {
        const auto nom = [](const QWidget *w) {
            if (const auto *b = qobject_cast<const QAbstractButton *>(w))
                return "\"" + b->text().toStdString() + "\"";
            return w ? std::string(w->metaObject()->className()) : std::string("rien");
        };
        const auto tab = [&nom](QWidget *w) {
            Bureau::Touches(QStringLiteral("Tab"));
            EXPECT_TRUE(attendQue([w] { return QApplication::focusWidget() != w; }, 10000))
                << "Tab ne déplace pas le clavier de " << nom(w);
            return QApplication::focusWidget();
        };
        QWidget *premier = tab(QApplication::focusWidget());
        QStringList boutons;
        QWidget *w = premier;
        for (int i = 0; i < 20 && w; ++i) {
            ASSERT_EQ(w->window(), fin) << nom(w);
            if (auto *b = qobject_cast<QPushButton *>(w)) {
                boutons << b->text();
                QStyleOptionButton o;
                o.initFrom(b);
                EXPECT_TRUE(o.state & QStyle::State_HasFocus) << nom(w);
                EXPECT_TRUE(o.state & QStyle::State_KeyboardFocusChange) << nom(w);
            }
            const QImage avec = w->grab().toImage();
            QWidget *suivant = tab(w);
            if (suivant == w)
                break;
            EXPECT_NE(w->grab().toImage(), avec) << nom(w) << " a le clavier sans que rien ne le montre";
            w = suivant;
            if (w == premier)
                break;
        }
        EXPECT_EQ(w, premier) << "Tab ne revient pas à " << nom(premier);
        for (const char *b : {"&Continuer", "Revoir les &mains", "Revoir les &plis", "&Rejouer", "Sauver la donne",
                              "&Arrêter"})
            EXPECT_TRUE(boutons.contains(QString::fromUtf8(b))) << "Tab ne vient jamais sur " << b;
    }
};

// Enter, keypad Enter and Alt+C go on to the next deal, Tab goes round the window's buttons and
// shows where the keyboard is, Escape stops the game ("Arrêter" is the cancel button): keys at
// the window the player sees in front.
TEST_F(FinDePartie, LesTouchesDeLaFenetre)
{
    preferences({});
    demarre();
    sansDelais();
    ASSERT_NO_FATAL_FAILURE(jouerA5());
    const struct {
        const char *touche;
        bool continue_; // else back at the start menu
    } cas[] = {{"Return", true}, {"KP_Enter", true}, {"alt+c", true}, {"Escape", false}};
    bool tab = false;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.touche);
        QWidget *fin = jusquALaFin();
        ASSERT_TRUE(fin);
        if (!tab) {
            tab = true;
            ASSERT_NO_FATAL_FAILURE(tourDuClavier(fin));
        }
        Bureau::Touches(QString::fromLatin1(c.touche));
        ASSERT_TRUE(attendQue([fin] { return !fin->isVisible(); }, Bureau::AttenteFenetre)) << "la fenêtre reste là";
        if (c.continue_) {
            EXPECT_TRUE(attendQue([] { return Uextensions::PartieEnCours; }, 10000)) << "pas de donne suivante";
        } else {
            EXPECT_TRUE(attendQue([] { return Umain::TAbLabels[1]->isVisible(); }, Bureau::AttenteFenetre)) << "pas de menu de départ";
            EXPECT_FALSE(Uextensions::PartieEnCours);
        }
    }
}

// The scores kept between runs cannot be saved: the player is told, in a box he sees and
// answers, before the window of the deal; the file of earlier runs stays as it was.
TEST_F(FinDePartie, UnDisquePleinEstDitEtLesAnciensScoresRestent)
{
    preferences(QStringLiteral("[Options]\r\nEnregistrerLesScores=true\r\n"));
    // One deal at five recorded by an earlier run.
    QByteArray avant(2 + 20, '\0');
    avant[0] = 1;
    avant[2] = 40;
    {
        QFile f(dir.filePath("user") + "/scores5.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }
    demarre();
    sansDelais();
    ASSERT_NO_FATAL_FAILURE(jouerA5());
    ASSERT_EQ(Uextensions::nbparties[5], 1);
    Uextensions::FixeDisquePlein(true);

    QStringList vues;
    DansLaModale boite(
        [](QWidget *w) { return w->windowTitle() == QStringLiteral("Erreur fichier"); },
        [&vues](QWidget *w) {
            if (auto *b = qobject_cast<QMessageBox *>(w))
                vues << b->text();
            QAbstractButton *ok = bouton(w, QStringLiteral("OK"));
            ASSERT_TRUE(ok && ok->isEnabled());
            clic(ok);
            attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
        });
    ASSERT_TRUE(jusquALaFin());
    EXPECT_TRUE(boite.vue) << "aucune boîte ne dit que les scores sont perdus";
    EXPECT_TRUE(vues.contains(
        QStringLiteral("Impossible d'enregistrer les scores : le disque est plein.\nLes scores précédents sont conservés.")))
        << vues.join(QStringLiteral(" | ")).toStdString();
    QFile f(dir.filePath("user") + "/scores5.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    EXPECT_EQ(Uextensions::nbparties[5], 2);
}

} // namespace
