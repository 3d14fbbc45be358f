// Two windows that wait for the host at once: the "Mode AutoPlay" box, opened by a Space on the
// table's AutoPlay button, and the window of a player who dropped. Whichever opens first, the
// player can answer both, with clicks through the X server, and the deal goes on.
#include "TableBureau.h"

#include "InstanceEssai.h"

#include "app/Umain.h"
#include "game/UextensionsDonne.h"
#include "net/Ureseau.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const QString Parti = QStringLiteral("Un joueur s'est déconnecté !");
const QString ModeAutoPlay = QStringLiteral("Mode AutoPlay");

class DeuxBoites : public TableBureau {
protected:
    QTemporaryDir racine;
    std::unique_ptr<InstanceEssai> invite;

    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1280, 1024))
            GTEST_SKIP() << "which window waits for which does not depend on the screen's size";
    }

    // This program hosts a table of four from the local network's window; a guest program sits
    // down, the host starts and plays until the AutoPlay button can be pressed.
    void attable()
    {
        preferences({});
        demarre();
        sansDelais();
        QWidget *table = heberge();
        ASSERT_TRUE(table);
        ASSERT_NO_FATAL_FAILURE(demarreAvecUnInvite(table, racine, invite));
        // A garde sans leaves no dog to show nor discard to make.
        ASSERT_TRUE(joue({GardeSans}, [this] { return m->AutoPlay->isVisible() && m->AutoPlay->isEnabled(); }));
        ASSERT_TRUE(clavierSurAutoPlay());
    }

    // The keyboard on the AutoPlay button, as the player's Tab brings it there in the table.
    bool clavierSurAutoPlay()
    {
        if (const ::testing::AssertionResult a = activee(m); !a) {
            ADD_FAILURE() << a.message();
            return false;
        }
        if (attendQue([this] {
                if (m->focusWidget() != m->AutoPlay)
                    Bureau::Touches(QStringLiteral("Tab"));
                return m->focusWidget() == m->AutoPlay;
            }, 30000))
            return true;
        ADD_FAILURE() << "le clavier ne vient pas sur AutoPlay\n" << Bureau::Etat();
        return false;
    }

    // The guest program's connection drops.
    void lInvitePart() { invite.reset(); }

    // The dropped player's window answered by a click on its OK: the computer takes the seat
    // and the deal goes on.
    void laDonneContinue()
    {
        QWidget *parti = fenetre(Parti);
        ASSERT_TRUE(parti);
        ASSERT_TRUE(clique(parti, QStringLiteral("&O K")));
        ASSERT_TRUE(attendQue([&] { return !parti->isVisible() && m->isEnabled(); }, Bureau::AttenteFenetre))
            << Bureau::Etat();
        const int plis = Uia::nbplis;
        EXPECT_TRUE(joue({}, [plis] { return Uia::nbplis >= plis + 2; }));
    }

    // The box answered by a click on its OK, as the player does; true when it closed.
    static bool repond(QWidget *boite)
    {
        QAbstractButton *ok = bouton(boite, QStringLiteral("OK"));
        EXPECT_TRUE(ok && ok->isEnabled()) << "le bouton OK de la boîte est grisé";
        if (QWidget *parti = fenetre(Parti)) {
            EXPECT_TRUE(attendQue([&] { return Bureau::Dessus(Bureau::De(boite), Bureau::De(parti)); },
                                  Bureau::AttenteFenetre))
                << "la boîte reste sous la fenêtre du joueur parti\n"
                << Bureau::Etat();
        }
        if (ok)
            clic(ok);
        return attendQue([boite] { return !boite->isVisible(); }, Bureau::AttenteFenetre);
    }
};

// The box first: the guest drops while it is up.
TEST_F(DeuxBoites, LaBoiteAutoPlayPuisLeJoueurParti)
{
    attable();
    bool fermee = false;
    DansLaModale autoplay(ModeAutoPlay, [&](QWidget *boite) {
        lInvitePart();
        ASSERT_TRUE(attendFenetre(Parti));
        fermee = repond(boite);
    });
    Bureau::Touches(QStringLiteral("space"));
    ASSERT_TRUE(attendQue([&] { return autoplay.vue && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(fermee);
    // Then the dropped player's window answers its click.
    laDonneContinue();
}

// The dropped player's window first: the table waits for its answer and a Space typed there
// opens nothing behind it; once answered, the Space opens the box, which answers its click.
TEST_F(DeuxBoites, LeJoueurPartiPuisLaBoiteAutoPlay)
{
    attable();
    lInvitePart();
    QWidget *parti = attendFenetre(Parti);
    ASSERT_TRUE(parti);
    clic(m->tapis, {5, 5});
    Bureau::Touches(QStringLiteral("space"));
    laisseTourner(1000);
    EXPECT_FALSE(QApplication::activeModalWidget());
    laDonneContinue();
    bool fermee = false;
    DansLaModale autoplay(ModeAutoPlay, [&](QWidget *boite) { fermee = repond(boite); });
    ASSERT_TRUE(clavierSurAutoPlay());
    Bureau::Touches(QStringLiteral("space"));
    ASSERT_TRUE(attendQue([&] { return autoplay.vue && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(fermee);
}

} // namespace
