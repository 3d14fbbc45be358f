// The tournament fetch against the stand-in game server: the request, the reply read whole,
// and what each status letter does.
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/UmainTournoi.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "lobby/Uconnexion.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Uextensions;

namespace {

class Tournoi : public ::testing::Test {
protected:
    QStringList connexions;
    QStringList fenetres;

    void SetUp() override
    {
        ResetModele();
        connexions.clear();
        fenetres.clear();
        MonPseudo = QStringLiteral("Zoé");
        Uoptions::password = QStringLiteral("mot de passe");
        Umain::Version = QStringLiteral("1.2.3.4");
        Ureseau::FixeIdInstallation("Ab+7=Q\xE9z");
        OuvreConnexionTournoi = [this](const QString &a) { connexions << a; };
        CacheConnexion = [this] { fenetres << "cache"; };
        RouvreConnexionTournoi = [this] { fenetres << "rouvre"; };
        OuvreInscription = [this] { fenetres << "inscription"; };
        Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Oui; });
        Uinterface::FenetreActive = false;
    }
    void TearDown() override { ResetModele(); }

    void demande()
    {
        HttpGetTournoi();
        ASSERT_TRUE(attendQue([] { return !Umain::TournoiEnCours(); }));
    }
};

TEST_F(Tournoi, AnAddressSplitOverTwoPiecesIsJoinedWhole)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /tournois/gettournoi.php 200 morceaux=2 pause=200 corps=otournoi.velmorin.example"));
    demande();
    EXPECT_TRUE(okTournoi);
    EXPECT_EQ(connexions, QStringList({"tournoi.velmorin.example"}));
    EXPECT_EQ(Ureseau::PortCourant, "2201");
    EXPECT_EQ(fenetres, QStringList({"cache"}));
    ASSERT_EQ(s.requetes().size(), 1);
    // The blank of the password is escaped before the digest, as for every digest of the server.
    const QByteArray digest =
        QCryptographicHash::hash("Hx7rWk2nmot\xc2\xb6" "de\xc2\xb6passepT9cLm4e", QCryptographicHash::Md5).toHex().toUpper();
    EXPECT_EQ(s.requetes()[0].cible,
              "/tournois/gettournoi.php?pseudo=Zo%E9&&hashpass=" + digest + "&&ver=1.2.3.4&&id=Ab%2B7%3DQ%E9z");
}

TEST_F(Tournoi, EachStatusLetterAndAFailure)
{
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    struct Cas {
        const char *regle;
        const char *texte;      // the box shown, "" for none
        const char *titre;
        QStringList fenetres;
    };
    const Cas cas[] = {
        {"200 corps=n", "Désolé, il n'y a actuellement aucun tournoi en cours.", "Rien trouvé !", {"cache"}},
        {"200 corps=h", "Mot de passe incorrect !", "Authentification impossible", {"rouvre"}},
        {"200 corps=c", "Pseudo non trouvé !", "Authentification impossible", {"rouvre", "inscription"}},
        {"200 corps=PLe tournoi commence \\xe0 21 h.", "Le tournoi commence à 21 h.", "Velmorin", {"cache"}},
        {"200 corps=x", "", "", {}},
        {"503", "", "", {}},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.regle);
        ResetModele();
        SetUp();
        ASSERT_TRUE(s.repond("VIDE"));
        ASSERT_TRUE(s.repond(QByteArray("GET /tournois/gettournoi.php ") + k.regle));
        demande();
        EXPECT_FALSE(okTournoi);
        EXPECT_TRUE(connexions.isEmpty());
        EXPECT_TRUE(Uinterface::FenetreActive);
        EXPECT_EQ(fenetres, k.fenetres);
        if (*k.texte) {
            ASSERT_EQ(Uboites::historique().size(), 1u);
            EXPECT_TRUE(Uboites::historique()[0].texte.startsWith(QString::fromUtf8(k.texte)));
            EXPECT_EQ(Uboites::historique()[0].titre, QString::fromUtf8(k.titre));
        } else {
            EXPECT_TRUE(Uboites::historique().empty());
        }
    }
    // The letter of a reply is read whatever the status that came with it.
    ResetModele();
    SetUp();
    ASSERT_TRUE(s.repond("VIDE"));
    ASSERT_TRUE(s.repond("GET /tournois/gettournoi.php 503 corps=otournoi.velmorin.example"));
    demande();
    EXPECT_TRUE(okTournoi);
    EXPECT_EQ(connexions, QStringList({"tournoi.velmorin.example"}));
}

// The fetch as the program wires it at start-up: the login window in its tournament mode sends
// it; a wrong password brings the window back in that mode, and its OK sends the fetch again; a
// tournament found hides the window and opens the connection to the tournament server.
TEST(TournoiRaccorde, LaFenetreDeConnexionEnvoieLaRechercheEtLeTournoiTrouveEstRejoint)
{
    ResetModele();
    Uboites::setRepondeur([](const Uboites::Boite &) { return Uboites::Bouton::Oui; });
    ServeurWebEssai s;
    ASSERT_TRUE(s.pret());
    ASSERT_TRUE(s.repond("GET /tournois/gettournoi.php 200 fois=1 corps=h"));
    ASSERT_TRUE(s.repond("GET /tournois/gettournoi.php 200 corps=o192.0.2.7"));
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    // The Parts give the tournament mode no first caller: the window is put in it here.
    c->PourTournoi = true;
    c->show();
    c->pseudo->setText(QStringLiteral("Zoé"));
    c->pass->setText(QStringLiteral("secret"));
    c->Bok->click();
    ASSERT_TRUE(s.attend(1));
    ASSERT_TRUE(attendQue([] { return !Umain::TournoiEnCours() && !Uboites::historique().empty(); }));
    EXPECT_EQ(Uboites::historique()[0].texte, QStringLiteral("Mot de passe incorrect !"));
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->PourTournoi);
    EXPECT_TRUE(c->Bok->isEnabled());
    EXPECT_EQ(MonPseudo, QStringLiteral("Zoé"));
    c->Bok->click();
    ASSERT_TRUE(s.attend(2));
    ASSERT_TRUE(attendQue([] { return okTournoi && !Umain::TournoiEnCours(); }));
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(Ureseau::MaTable.ip, QStringLiteral("192.0.2.7"));
    EXPECT_EQ(Ureseau::MaTable.port, QStringLiteral("2201"));
    bool slotTournoi = false;
    for (int k = 1; k <= Ureseau::NbSlots; ++k)
        slotTournoi = slotTournoi || (Ureseau::Socket(std::uint8_t(k)) && Ureseau::WhatToDo[k] == Ureseau::Genre::Tournoi);
    EXPECT_TRUE(slotTournoi);
    Uboites::setRepondeur(nullptr);
    ResetModele();
}

} // namespace
