// The host's accept window of a filtered table on the real desktop: its frame, as the window
// manager draws it, has no minimise, maximise or close (openbox gives every title bar its three
// buttons, whatever the window asks, so the window has no title bar: its caption is inside); it
// comes above the table, the window manager's close (Alt+F4) leaves the request up, and its OK,
// clicked, seats the player.
#include "TableBureau.h"

#include "PairEssai.h"

#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

class AccueilFiltre : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        if (Bureau::Ecran() != QSize(1920, 1080))
            GTEST_SKIP() << "what the window manager draws around the window does not depend on the screen's size";
    }
};

// Counts the close events the window manager sends to a window.
class Fermetures : public QObject {
public:
    int vues = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        vues += e->type() == QEvent::Close;
        return false;
    }
};

TEST_F(AccueilFiltre, SansBoutonsDeTitreEtAccepteeParSonOK)
{
    preferences({});
    demarre();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    // "Votre table" › Options › "Entrée filtrée".
    QTabWidget *onglets = table->findChild<QTabWidget *>();
    ASSERT_TRUE(onglets);
    int options = -1;
    for (int k = 0; k < onglets->count(); ++k)
        if (onglets->tabText(k) == QStringLiteral("Options"))
            options = k;
    ASSERT_GE(options, 0);
    clic(onglets->tabBar(), onglets->tabBar()->tabRect(options).center());
    ASSERT_TRUE(attendQue([&] { return onglets->currentIndex() == options; }, Bureau::AttenteFenetre))
        << Bureau::Etat();
    ASSERT_TRUE(clique(table, QStringLiteral("Entrée filtrée")));
    ASSERT_TRUE(attendQue([] { return Ureseau::MaTable.ModeEntree == 2; }, Bureau::AttenteFenetre)) << Bureau::Etat();

    auto invite = PairEssai::vers(Ureseau::PortEcoute());
    ASSERT_TRUE(invite);
    Ureseau::TDemandeEntree d;
    d.pseudo = QStringLiteral("Patient");
    d.id = QStringLiteral("ID-Patient");
    d.version = QStringLiteral("1.0.0.0");
    d.ip = QStringLiteral("127.0.0.1");
    invite->ecrit(Ureseau::LigneDemandeEntree(d));
    QWidget *accueil = attendFenetre(QStringLiteral("Nouveau joueur connecté"));
    ASSERT_TRUE(accueil);
    const Bureau::Fenetre f = Bureau::De(accueil);
    const std::vector<std::uint32_t> bords = Bureau::Bords(f);
    EXPECT_EQ(bords, (std::vector<std::uint32_t>{0, 0, 0, 0}))
        << "le gestionnaire de fenêtres lui dessine un cadre, avec sa barre de titre et ses boutons\n"
        << Bureau::Etat();
    QLabel *titre = nullptr;
    for (QLabel *l : accueil->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Nouveau joueur connecté") && l->isVisible())
            titre = l;
    EXPECT_TRUE(titre) << "la fenêtre ne montre pas son titre";
    EXPECT_TRUE(attendQue([&] { return Bureau::Dessus(f, Bureau::De(table)) && Bureau::Dessus(f, Bureau::De(m)); },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();

    // The window manager's close, as Alt+F4 asks it: the request stays up.
    Fermetures fermetures;
    accueil->installEventFilter(&fermetures);
    ASSERT_TRUE(touche(accueil, QStringLiteral("alt+F4")));
    ASSERT_TRUE(attendQue([&] { return fermetures.vues > 0; }, Bureau::AttenteFenetre)) << Bureau::Etat();
    EXPECT_TRUE(accueil->isVisible());
    EXPECT_TRUE(Bureau::Montree(f)) << Bureau::Etat();

    // The host's OK seats the player.
    ASSERT_TRUE(clique(accueil, QStringLiteral("&O K")));
    const auto r = invite->recoit(Ureseau::MsgReponseEntree);
    ASSERT_TRUE(r);
    const auto reponse = Ureseau::LitReponseEntree(*r);
    ASSERT_TRUE(reponse);
    EXPECT_EQ(reponse->code, Ureseau::CodeEntree::Accepte);
    EXPECT_TRUE(attendQue([&] { return !Bureau::Montree(f); }, Bureau::AttenteFenetre)) << Bureau::Etat();
}

} // namespace
