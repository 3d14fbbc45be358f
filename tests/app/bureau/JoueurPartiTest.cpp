// The host's window of a player who dropped, on the real desktop: the window manager draws no
// frame around it (openbox would give a title bar its minimise, maximise and close buttons), and
// however the window manager closes it (a pager's close, the close message, Alt+F4), the table
// goes on as with the window's default answer: the main window usable again and the computer
// playing the seat.
#include "TableBureau.h"

#include "InstanceEssai.h"

#include "game/Uia.h"
#include "net/UConnexionJoueur.h"
#include "net/Ureseau.h"

#include <QLabel>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace {

const QString Parti = QStringLiteral("Un joueur s'est déconnecté !");

class JoueurParti : public TableBureau {
protected:
    QTemporaryDir racine;

    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1280, 1024))
            GTEST_SKIP() << "what the window manager does with the window does not depend on the screen's size";
    }

    // The window's caption, in the strip at its top.
    static bool montreSonTitre(QWidget *w)
    {
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == w->windowTitle() && l->isVisible())
                return true;
        return false;
    }
};

// A table of four hosted from the local network's window, three guest programs seated. Each
// guest drops in turn during the deal, and each time the window is closed another way by the
// window manager.
TEST_F(JoueurParti, FermeeParLeGestionnaireLaTableContinueAvecLOrdinateur)
{
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    ASSERT_EQ(Ureseau::MaTable.nombre, 4);
    std::array<std::unique_ptr<InstanceEssai>, 3> invites;
    for (int k = 0; k < 3; ++k)
        invites[std::size_t(k)] = std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Invite%1").arg(k + 1),
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(Ureseau::PortEcoute()),
                        QStringLiteral("--auto")});
    ASSERT_TRUE(attendQue([] {
        for (int k = 1; k <= 3; ++k)
            if (!Ureseau::MaTable.connected[k] || !Ureseau::MaTable.EstPret[k])
                return false;
        return true;
    })) << "les invités ne sont pas tous assis\n" << Bureau::Etat();
    // A deal fixed by its seed: a seat with the Petit alone would cancel it with a box of its own.
    Uextensions::FixeGraine(1);
    ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [] { return Uia::nbplis >= 1; }));

    const struct {
        const char *comment;
        std::function<void(QWidget *)> ferme;
    } cas[] = {
        {"le message de fermeture", [](QWidget *w) { Bureau::MessageDeFermeture(Bureau::De(w)); }},
        {"la fermeture demandée au gestionnaire", [](QWidget *w) { Bureau::FermeParLeGestionnaire(Bureau::De(w)); }},
        {"Alt+F4", [](QWidget *w) { touche(w, QStringLiteral("alt+F4")); }},
    };
    for (std::size_t k = 0; k < std::size(cas); ++k) {
        SCOPED_TRACE(cas[k].comment);
        const int plis = Uia::nbplis;
        // The guest's program ends: its connection drops.
        invites[k].reset();
        QWidget *parti = attendFenetre(Parti);
        ASSERT_TRUE(parti);
        const std::uint8_t seat = UDeconnexionJoueur::JoueurDeconnecte();
        ASSERT_TRUE(seat >= 2 && seat <= 4) << int(seat);
        const Bureau::Fenetre f = Bureau::De(parti);
        EXPECT_EQ(Bureau::Bords(f), (std::vector<std::uint32_t>{0, 0, 0, 0}))
            << "le gestionnaire de fenêtres lui dessine un cadre, avec sa barre de titre et ses boutons\n"
            << Bureau::Etat();
        EXPECT_TRUE(montreSonTitre(parti)) << "la fenêtre ne montre pas son titre";
        EXPECT_FALSE(m->isEnabled()) << "la table n'attend pas la réponse";

        cas[k].ferme(parti);
        ASSERT_TRUE(attendQue([&] { return !parti->isVisible() && m->isEnabled(); }, Bureau::AttenteFenetre))
            << "fenêtre " << (parti->isVisible() ? "toujours là" : "fermée") << ", fenêtre principale "
            << (m->isEnabled() ? "utilisable" : "grisée") << "\n"
            << Bureau::Etat();
        // The computer plays the seat: a whole trick more is made.
        EXPECT_TRUE(joue({}, [plis] { return Uia::nbplis > plis + 1; })) << "la donne n'avance plus";
        EXPECT_FALSE(Uia::jou[seat].humain) << "le siège " << int(seat) << " n'est pas repris par l'ordinateur";
    }
}

} // namespace
