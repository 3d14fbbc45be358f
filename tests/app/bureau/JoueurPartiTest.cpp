// The host's window of a player who dropped, on the real desktop: the window manager draws no
// frame around it (openbox would give a title bar its minimise, maximise and close buttons), and
// however the window manager closes it (a pager's close, the close message, Alt+F4), the table
// goes on as with the window's default answer: the main window usable again and the computer
// playing the seat.
#include "TableBureau.h"

#include "InstanceEssai.h"

#include "game/Uia.h"
#include "net/Ureseau.h"

#include <QApplication>
#include <QSpinBox>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <vector>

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
};

// A table of five hosted from the local network's window, four guest programs seated. The guests
// drop during the deal, and each time the window is closed another way by the window manager; the
// last two drop together, and the one answer is theirs both.
TEST_F(JoueurParti, FermeeParLeGestionnaireLaTableContinueAvecLOrdinateur)
{
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    // "Nombre de Joueurs" raised to five, by its arrow key.
    QSpinBox *nombre = table->findChild<QSpinBox *>();
    ASSERT_TRUE(nombre);
    clic(nombre);
    ASSERT_TRUE(attendQue([&] { return QApplication::focusWidget() == nombre; }, Bureau::AttenteFenetre))
        << Bureau::Etat();
    while (nombre->value() < 5) {
        const int avant = nombre->value();
        Bureau::Touches(QStringLiteral("Up"));
        ASSERT_TRUE(attendQue([&] { return nombre->value() > avant; }, Bureau::AttenteFenetre)) << Bureau::Etat();
    }
    ASSERT_EQ(Ureseau::MaTable.nombre, 5);
    std::array<std::unique_ptr<InstanceEssai>, 4> invites;
    for (std::size_t k = 0; k < invites.size(); ++k)
        invites[k] = std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Invite%1").arg(k + 1),
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(Ureseau::PortEcoute()),
                        QStringLiteral("--auto")});
    const auto assis = [](int rangee) { return Ureseau::MaTable.connected[rangee] && Ureseau::MaTable.EstPret[rangee]; };
    ASSERT_TRUE(attendQue([&] { return assis(1) && assis(2) && assis(3) && assis(4); }))
        << "les invités ne sont pas tous assis\n" << Bureau::Etat();
    // A deal fixed by its seed: a seat with the Petit alone would cancel it with a box of its own.
    Uextensions::FixeGraine(1);
    ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [] { return Uia::nbplis >= 1; }));

    const struct {
        const char *comment;
        int partent; // guests whose programs end together
        std::function<void(QWidget *)> ferme;
    } cas[] = {
        {"le message de fermeture", 1, [](QWidget *w) { Bureau::MessageDeFermeture(Bureau::De(w)); }},
        {"la fermeture demandée au gestionnaire", 1,
         [](QWidget *w) { Bureau::FermeParLeGestionnaire(Bureau::De(w)); }},
        {"Alt+F4, deux joueurs partis", 2, [](QWidget *w) { touche(w, QStringLiteral("alt+F4")); }},
    };
    std::size_t suivant = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.comment);
        const int plis = Uia::nbplis;
        // The guests' programs end: their connections drop.
        std::vector<std::uint8_t> sieges;
        for (int k = 0; k < c.partent; ++k, ++suivant) {
            for (int rangee = 1; rangee <= 4; ++rangee)
                if (Ureseau::MaTable.NomJou[rangee] == QStringLiteral("Invite%1").arg(suivant + 1))
                    sieges.push_back(std::uint8_t(rangee + 1));
            invites[suivant].reset();
        }
        ASSERT_EQ(sieges.size(), std::size_t(c.partent));
        ASSERT_TRUE(attendQue([&] {
            for (const std::uint8_t s : sieges)
                if (Ureseau::MaTable.connected[s - 1])
                    return false;
            return true;
        })) << "l'hôte ne voit pas partir ses invités";
        QWidget *parti = attendFenetre(Parti);
        ASSERT_TRUE(parti);
        const Bureau::Fenetre f = Bureau::De(parti);
        EXPECT_EQ(Bureau::Bords(f), (std::vector<std::uint32_t>{0, 0, 0, 0}))
            << "le gestionnaire de fenêtres lui dessine un cadre, avec sa barre de titre et ses boutons\n"
            << Bureau::Etat();
        EXPECT_TRUE(montreSonTitre(parti)) << "la fenêtre ne montre pas son titre";
        EXPECT_FALSE(m->isEnabled()) << "la table n'attend pas la réponse";

        c.ferme(parti);
        ASSERT_TRUE(attendQue([&] { return !parti->isVisible() && m->isEnabled(); }, Bureau::AttenteFenetre))
            << "fenêtre " << (parti->isVisible() ? "toujours là" : "fermée") << ", fenêtre principale "
            << (m->isEnabled() ? "utilisable" : "grisée") << "\n"
            << Bureau::Etat();
        // The computer plays the seats: two whole tricks more are made.
        EXPECT_TRUE(joue({}, [plis] { return Uia::nbplis > plis + 1; })) << "la donne n'avance plus";
        for (const std::uint8_t s : sieges)
            EXPECT_FALSE(Uia::jou[s].humain) << "le siège " << int(s) << " n'est pas repris par l'ordinateur";
    }
}

} // namespace
