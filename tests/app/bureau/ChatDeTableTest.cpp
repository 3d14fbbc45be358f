// The table's chat window at a network table on the smallest screen: the host presses "Démarrer"
// and the deal comes with the chat beside it, above the table, hiding none of the table's
// controls (the menus, AutoPlay, the seats' names, the contract box, the hand) as the X server
// stacks the windows, and leaving the keyboard to the table.
#include "TableBureau.h"

#include "InstanceEssai.h"

#include "app/Umain.h"
#include "game/UextensionsDonne.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"

#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

class ChatDeTable : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1024, 768))
            GTEST_SKIP() << "the smallest screen, where the table leaves the least room";
    }

    // A control of the table where the X server has the table's window: its place inside the
    // window, from the window's client area on the screen.
    struct Commande {
        std::string nom;
        QRect ecran;
    };
    std::vector<Commande> commandes() const
    {
        const QPoint client = Bureau::Client(Bureau::De(m)).topLeft();
        const auto place = [&](const QWidget *w, QRect r) { return r.translated(w->mapTo(m, QPoint()) + client); };
        std::vector<Commande> c;
        const QMenuBar *barre = m->menuBar();
        for (QAction *a : barre->actions())
            if (a->isVisible())
                c.push_back({"le menu « " + a->text().toStdString() + " »", place(barre, barre->actionGeometry(a))});
        if (m->AutoPlay->isVisible())
            c.push_back({"AutoPlay", place(m->AutoPlay, m->AutoPlay->rect())});
        if (m->contrat->isVisible())
            c.push_back({"la boîte « Votre contrat »", place(m->contrat, m->contrat->rect())});
        // A seat's label is wider than the name it centres: the name's own place.
        for (int s = 1; s <= Uia::nombre; ++s)
            if (const QLabel *l = Umain::ens[s].nom; l && l->isVisible() && !l->text().isEmpty())
                c.push_back({"le nom « " + l->text().toStdString() + " »",
                             place(l, QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                          l->fontMetrics().size(0, l->text()), l->contentsRect()))});
        const int n = Uextensions::NbCartesEnMain;
        if (n > 0)
            c.push_back({"la main",
                         place(m->jeu, QRect(Uinterface::decaX, Uinterface::decaY - Umain::decY,
                                             Uinterface::espa * (n - 1) + Umain::lX, Umain::lY + Umain::decY))});
        return c;
    }
};

// The host of a table of four: a guest sits down, the host presses "Démarrer"; at the bid, the
// chat shows above the table, clear of its controls, and the table has the keyboard.
TEST_F(ChatDeTable, ApresDemarrerLeChatLaisseLaTableAuJoueur)
{
    QTemporaryDir racine;
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    std::unique_ptr<InstanceEssai> invite;
    ASSERT_NO_FATAL_FAILURE(demarreAvecUnInvite(table, racine, invite));
    ASSERT_TRUE(attendQue([this] {
        return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne && m->contrat->isVisible()
               && !fenetre(QStringLiteral("Votre table"));
    })) << Bureau::Etat();

    QWidget *chat = Uchat::Chat();
    const Bureau::Fenetre f = Bureau::De(chat);
    ASSERT_TRUE(attendQue([&] { return Bureau::Montree(f) && Bureau::Dessus(f, Bureau::De(m)); },
                          Bureau::AttenteFenetre))
        << "le chat n'est pas à l'écran au-dessus de la table\n"
        << Bureau::Etat();
    EXPECT_TRUE(attendQue([&] { return Bureau::Active() == Bureau::De(m) && Bureau::Focus() == Bureau::De(m); },
                          Bureau::AttenteFenetre))
        << "la table n'a pas le clavier après « Démarrer »\n"
        << Bureau::Etat();
    // What the chat hides, as the window manager has it: it moves off what came on the table as
    // the deal started.
    const auto cache = [&] {
        std::string s;
        const QRect cadre = Bureau::Cadre(f);
        if (!ecran().contains(cadre))
            s += " le bord de l'écran";
        for (const Commande &c : commandes())
            if (cadre.intersects(c.ecran))
                s += " " + c.nom + " (" + std::to_string(c.ecran.x()) + "," + std::to_string(c.ecran.y()) + " "
                     + std::to_string(c.ecran.width()) + "x" + std::to_string(c.ecran.height()) + ")";
        return s;
    };
    EXPECT_TRUE(attendQue([&] { return cache().empty(); }, Bureau::AttenteFenetre))
        << "le chat cache" << cache() << "\n"
        << Bureau::Etat();
    EXPECT_EQ(Bureau::Active(), Bureau::De(m)) << Bureau::Etat();
}

} // namespace
