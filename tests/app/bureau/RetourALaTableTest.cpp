// Leaving a table of the local network and coming back to it, as a guest does it from the
// "Connexion" window (F11): the join window starts as a player's each time, and when the host
// starts the deal the guest's table is on the screen, never minimised. And the host's window of a
// player who dropped takes the keyboard.
#include "TableBureau.h"

#include "InstanceEssai.h"

#include "app/UfinpartieFenetre.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "net/Ureseau.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

const QString Spectateur = QStringLiteral("Être simplement spectateur");

class RetourALaTable : public TableBureau {
protected:
    QTemporaryDir racine;
    std::unique_ptr<InstanceEssai> hote;

    void SetUp() override
    {
        TableBureau::SetUp();
        // The size the other desktop tests leave the least busy.
        if (Bureau::Ecran() != QSize(1920, 1080))
            GTEST_SKIP() << "what the window manager does with the table does not depend on the screen's size";
    }

    // What the X server shows of the main window.
    std::string etat() const
    {
        const Bureau::Fenetre f = Bureau::De(m);
        std::string dessus;
        for (const Bureau::Fenetre x : Bureau::Empilement())
            if (Bureau::Dessus(x, f))
                dessus += " « " + Bureau::Titre(x).toStdString() + " »";
        return std::string(Bureau::Montree(f) ? "affichée" : "pas affichée") + (Bureau::Reduite(f) ? ", réduite" : "")
               + ", sous" + (dessus.empty() ? std::string(" rien") : dessus) + ", fenêtre active « "
               + Bureau::Titre(Bureau::Active()).toStdString() + " »";
    }

    // F11, "Se connecter à l'IP…" with the host's address, the spectator's box as asked, OK: true
    // once the host has seated this program ("Votre table" shown, or already gone for the deal the
    // host started at once; no deal runs before). The box's state found at the opening.
    bool rejoint(bool spectateur, bool *cocheeALOuverture = nullptr)
    {
        Bureau::Touches(QStringLiteral("F11"));
        QWidget *connexion = attendFenetre(QStringLiteral("Connexion"));
        if (!connexion)
            return false;
        QCheckBox *specta = nullptr;
        for (QCheckBox *c : connexion->findChildren<QCheckBox *>())
            if (c->text() == Spectateur)
                specta = c;
        if (!specta)
            return false;
        if (cocheeALOuverture)
            *cocheeALOuverture = specta->isChecked();
        clique(connexion, QStringLiteral("Se &connecter à l'IP ou au poste de nom :"));
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        if (champs.size() != 2)
            return false;
        remplit(champs[0], QStringLiteral("127.0.0.1"));
        remplit(champs[1], QString::number(hote->port()));
        if (specta->isChecked() != spectateur)
            clic(specta);
        attendQue([&] { return specta->isChecked() == spectateur; }, 10000);
        if (!clique(connexion, QStringLiteral("&O K")))
            return false;
        return attendQue([] { return posee(fenetre(QStringLiteral("Votre table"))) || Uextensions::PartieEnCours; });
    }
};

// She watched, left, sat down and played a deal, pressed "Arrêter" at its end and sat down
// again; while the table waits for its last player she works in another program; the host starts
// (its last guest seated): her table comes on the screen, never minimised, and takes her bid.
TEST_F(RetourALaTable, LeJoueurQuiRevientVoitSaTableAuDemarrage)
{
    preferences({});
    demarre();
    sansDelais();
    hote = std::make_unique<InstanceEssai>(racine, QStringLiteral("Hote"),
                                           QStringList{QStringLiteral("--heberge"), QStringLiteral("0"),
                                                       QStringLiteral("--joueurs"), QStringLiteral("3"),
                                                       QStringLiteral("--invites"), QStringLiteral("2"),
                                                       QStringLiteral("--graine"), QStringLiteral("1"),
                                                       QStringLiteral("--auto")});
    ASSERT_NE(hote->port(), 0) << hote->journal().toStdString();
    const auto autreInvite = [this](const QString &nom) {
        return std::make_unique<InstanceEssai>(
            racine, nom,
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(hote->port()),
                        QStringLiteral("--auto")});
    };

    // As a spectator first; then as a player, the box found unticked.
    ASSERT_TRUE(rejoint(true));
    ASSERT_TRUE(Ureseau::IsSpectateur);
    QWidget *table = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(clique(table, QStringLiteral("Quitter la table")));
    ASSERT_TRUE(attendQue([table] { return !table->isVisible(); }, Bureau::AttenteFenetre));
    bool cochee = true;
    ASSERT_TRUE(rejoint(false, &cochee));
    EXPECT_FALSE(cochee) << "la case « " << Spectateur.toStdString() << " » reste cochée d'une entrée à l'autre";
    ASSERT_FALSE(Ureseau::IsSpectateur);

    // The first deal, once the other guest sits down, to its end; then "Arrêter". The other guest
    // leaves as well.
    std::unique_ptr<InstanceEssai> autre = autreInvite(QStringLiteral("Autre"));
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours; })) << hote->journal().toStdString();
    QWidget *fin = Ufinpartie::finpartie;
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [fin] { return fin && fin->isVisible(); }));
    ASSERT_TRUE(attendFenetre(QStringLiteral("Fin de la partie")));
    ASSERT_TRUE(clique(fin, QStringLiteral("&Arrêter")));
    ASSERT_TRUE(attendQue([] { return Umain::TAbLabels[1]->isVisible(); }, Bureau::AttenteFenetre));
    autre.reset();

    // Back at the table, which waits; she goes to another program meanwhile.
    ASSERT_TRUE(rejoint(false));
    ASSERT_TRUE(posee(fenetre(QStringLiteral("Votre table"))));
    const Bureau::Fenetre ailleurs = Bureau::AutreProgramme(QRect(QPoint(0, 0), Bureau::Ecran()));
    const struct Ferme {
        Bureau::Fenetre f;
        ~Ferme() { Bureau::Fermer(f); }
    } ferme{ailleurs};
    ASSERT_EQ(Bureau::Active(), ailleurs) << "l'autre programme n'a pas le clavier : « "
                                          << Bureau::Titre(Bureau::Active()).toStdString() << " »";

    // The last guest sits down and the host starts: her table comes on the screen, in front (the
    // preference asks for it), never minimised, and takes her bid.
    autre = autreInvite(QStringLiteral("Dernier"));
    ASSERT_TRUE(attendQue([] { return Uextensions::PartieEnCours; })) << hote->journal().toStdString();
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }))
        << "état " << int(Uextensions::AttenteDe) << " : " << etat();
    const Bureau::Fenetre f = Bureau::De(m);
    EXPECT_TRUE(attendQue([f, ailleurs] { return Bureau::Montree(f) && !Bureau::Reduite(f) && Bureau::Dessus(f, ailleurs); },
                          10000))
        << etat();
    clic(m->Ccontrat[Passe]);
    EXPECT_TRUE(attendQue([] { return Uextensions::AttenteDe != Uextensions::Attente::ContratPersonne; }, 10000))
        << "l'enchère n'est pas reçue : " << etat();
}

// A guest's connection drops during the deal: the window that asks the host what to do takes the
// keyboard, and Enter answers it with its default choice, the computer taking the seat.
TEST_F(RetourALaTable, LaFenetreDuJoueurPartiPrendLeClavier)
{
    preferences({});
    demarre();
    sansDelais();
    QWidget *table = heberge();
    ASSERT_TRUE(table);
    auto invite = std::make_unique<InstanceEssai>(
        racine, QStringLiteral("Invite"),
        QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(Ureseau::PortEcoute()),
                    QStringLiteral("--auto")});
    ASSERT_TRUE(attendQue([] {
        for (int k = 1; k <= 4; ++k)
            if (Ureseau::MaTable.connected[k] && Ureseau::MaTable.EstPret[k])
                return true;
        return false;
    })) << invite->journal().toStdString();
    // A deal fixed by its seed: a seat with the Petit alone would cancel it with a box of its own.
    Uextensions::FixeGraine(1);
    ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    ASSERT_TRUE(joue({GardeSans, GardeContre}, [] { return Uia::nbplis >= 2; }));
    invite.reset();
    QWidget *parti = attendFenetre(QStringLiteral("Un joueur s'est déconnecté !"));
    ASSERT_TRUE(parti);
    ASSERT_TRUE(attendQue([parti] { return Bureau::Active() == Bureau::De(parti); }, 10000))
        << "la fenêtre active est « " << Bureau::Titre(Bureau::Active()).toStdString() << " »";
    Bureau::Touches(QStringLiteral("Return"));
    ASSERT_TRUE(attendQue([parti] { return !parti->isVisible(); }, Bureau::AttenteFenetre));
    const int plis = Uia::nbplis;
    EXPECT_TRUE(joue({}, [plis] { return Uia::nbplis > plis; }));
}

} // namespace
