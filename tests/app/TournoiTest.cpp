// The tournament fetch against the stand-in game server: the request, the reply read whole,
// and what each status letter does.
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/Umain.h"
#include "app/UmainTournoi.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "net/Ureseau.h"

#include <QCryptographicHash>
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
        Umain::IDinstallationHex = QStringLiteral("0123456789ABCDEF");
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
              "/tournois/gettournoi.php?pseudo=Zo%E9&&hashpass=" + digest + "&&ver=1.2.3.4&&id=0123456789ABCDEF");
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
        {"503 corps=otournoi.velmorin.example", "", "", {}},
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
}

} // namespace
