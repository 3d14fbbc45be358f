// A tournament server's table (id 198), joined from the lobby as a player joins it: its notices
// "Tournois" come with the table, and each comes above "Votre table", where the player sees and
// answers it.
#include "TableBureau.h"

#include "PairEssai.h"
#include "ProtocoleEssai.h"
#include "ServeurWebEssai.h"

#include "lobby/UinternetListe.h"
#include "net/UreseauProtocole.h"

#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>

namespace {

class ServeurTournoi : public TableBureau {};

TEST_F(ServeurTournoi, SesAvisViennentSurVotreTable)
{
    preferences(QStringLiteral("[Options]\r\nMontreBienvenue=false\r\nConnexChatAuto=false\r\n"
                               "[OptionsInternet]\r\nAverti=true\r\n"));
    QTcpServer tournoi;
    ASSERT_TRUE(tournoi.listen(QHostAddress::LocalHost, 0));
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    // The login's reply lists the tournament server.
    ASSERT_TRUE(web.repond("GET /connexion.php 200 corps=#ok\\n#C\\n127.0.0.1\\xFF\\xC6\\xFFTournoi\\xFE\\xFF\\xFF\\xFF"
                           "\\xFF\\x04\\xFF\\x01\\xFF\\xFFn\\xFFc\\xFF1\\xFF"
                           + QByteArray::number(tournoi.serverPort()) + "\\n"));
    demarre();

    // "Jeu sur Internet" (F10), the login, then the server's row and "Rejoindre".
    Uinternet::TInternet *lobby = seConnecte();
    ASSERT_TRUE(lobby);
    ASSERT_NO_FATAL_FAILURE(rejoint(lobby, 1));

    // The server takes the player in; its notices come with the table.
    ASSERT_TRUE(attendQue([&] { return tournoi.hasPendingConnections(); }));
    PairEssai serveur(tournoi.nextPendingConnection());
    ASSERT_TRUE(serveur.recoit(Ureseau::MsgEntreeTournoiServeur));
    QWidget *table = nullptr;
    DansLaModale avis(QStringLiteral("Tournois"), [&](QWidget *boite) {
        table = attendFenetre(QStringLiteral("Votre table"));
        ASSERT_TRUE(table);
        EXPECT_TRUE(attendQue([&] { return Bureau::Dessus(Bureau::De(boite), Bureau::De(table)); },
                              Bureau::AttenteFenetre))
            << "un avis « Tournois » reste sous « Votre table »\n"
            << Bureau::Etat();
        clique(boite, QStringLiteral("OK"));
        attendQue([boite] { return !boite->isVisible(); }, Bureau::AttenteFenetre);
    });
    serveur.ecrit(Ureseau::LigneSansCorps(Ureseau::MsgConnecteServeur)
                  + Ureseau::LigneInscription(Ureseau::TInscription{1, QString()})
                  + Ureseau::LigneReponseEntree(Ureseau::TReponseEntree{
                      Ureseau::CodeEntree::Accepte, 2, PayloadAvecMotDePasse(4, false, "j"), {}, {}}));
    ASSERT_TRUE(attendQue([&] { return avis.vues.size() == 2 && !QApplication::activeModalWidget(); }));
    // The table is the player's again.
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible() && table->isEnabled());
}

} // namespace
