// The host's accept window of a filtered table on the real desktop: its frame, as the window
// manager draws it, has no minimise, maximise or close (openbox gives every title bar its three
// buttons, whatever the window asks, so the window has no title bar: its caption is inside); it
// comes above the table, the window manager's close (Alt+F4) leaves the request up, and its OK,
// clicked, seats the player. A request that comes while the end-of-deal window is up stays above
// "Votre table", which comes after it.
#include "TableBureau.h"

#include "PairEssai.h"

#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

#include <QLabel>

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

    // Another program asks to sit down at the table.
    static std::unique_ptr<PairEssai> demande(const QString &pseudo)
    {
        auto invite = PairEssai::vers(Ureseau::PortEcoute());
        if (!invite)
            return nullptr;
        Ureseau::TDemandeEntree d;
        d.pseudo = pseudo;
        d.id = QStringLiteral("ID-") + pseudo;
        d.version = QStringLiteral("1.0.0.0");
        d.ip = QStringLiteral("127.0.0.1");
        invite->ecrit(Ureseau::LigneDemandeEntree(d));
        return invite;
    }

    // The player the host accepted by its OK is seated.
    static void assis(PairEssai &invite)
    {
        const auto r = invite.recoit(Ureseau::MsgReponseEntree);
        ASSERT_TRUE(r);
        const auto reponse = Ureseau::LitReponseEntree(*r);
        ASSERT_TRUE(reponse);
        EXPECT_EQ(reponse->code, Ureseau::CodeEntree::Accepte);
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
    ASSERT_NO_FATAL_FAILURE(filtre(table));

    auto invite = demande(QStringLiteral("Patient"));
    ASSERT_TRUE(invite);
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
    ASSERT_NO_FATAL_FAILURE(assis(*invite));
    EXPECT_TRUE(attendQue([&] { return !Bureau::Montree(f); }, Bureau::AttenteFenetre)) << Bureau::Etat();
}

// A player asks to sit down while the host looks at the end of the deal; the host clicks
// "Continuer": "Votre table" comes back, under the request, whose OK stays in sight and seats the
// player.
TEST_F(AccueilFiltre, ResteAuDessusDeVotreTableApresLaFinDeLaDonne)
{
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    ASSERT_NO_FATAL_FAILURE(filtre(table));
    // A deal fixed by its seed: a seat with the Petit alone would cancel it with a box of its own.
    Uextensions::FixeGraine(1);
    ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    QWidget *fin = Ufinpartie::finpartie;
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [fin] { return fin && fin->isVisible(); }));
    ASSERT_TRUE(attendFenetre(QStringLiteral("Fin de la partie")));

    auto invite = demande(QStringLiteral("Patient"));
    ASSERT_TRUE(invite);
    QWidget *accueil = attendFenetre(QStringLiteral("Nouveau joueur connecté"));
    ASSERT_TRUE(accueil);
    const Bureau::Fenetre f = Bureau::De(accueil);
    ASSERT_TRUE(attendQue([&] { return Bureau::Dessus(f, Bureau::De(fin)); }, Bureau::AttenteFenetre))
        << Bureau::Etat();

    ASSERT_TRUE(clique(fin, QStringLiteral("&Continuer")));
    ASSERT_EQ(attendFenetre(QStringLiteral("Votre table")), table);
    // Once the window manager has given the keyboard to one of the two, the last step that could
    // restack them.
    ASSERT_TRUE(attendQue([&] { return Bureau::Active() == Bureau::De(table) || Bureau::Active() == f; },
                          Bureau::AttenteFenetre))
        << Bureau::Etat();
    QAbstractButton *ok = bouton(accueil, QStringLiteral("&O K"));
    ASSERT_TRUE(ok);
    const QRect rectOk(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    const auto okCouvert = [&] {
        for (const QRect &r : Bureau::Couvert(f))
            if (r.intersects(rectOk))
                return true;
        return false;
    };
    EXPECT_TRUE(attendQue([&] { return Bureau::Dessus(f, Bureau::De(table)) && !okCouvert(); }, Bureau::AttenteFenetre))
        << "« Votre table » cache la demande\n"
        << Bureau::Etat();
    // And it stays so.
    laisseTourner(500);
    EXPECT_TRUE(Bureau::Dessus(f, Bureau::De(table)) && !okCouvert()) << Bureau::Etat();

    ASSERT_TRUE(clique(accueil, QStringLiteral("&O K")));
    ASSERT_NO_FATAL_FAILURE(assis(*invite));
}

} // namespace
