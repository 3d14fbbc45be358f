// A tournament server's table (id 198), joined from the lobby as a player joins it: its notices
// "Tournois" come with the table, and each comes above "Votre table", where the player sees and
// answers it; a click on "Votre table" while one waits leaves it in front, with the keys, and once
// both are answered the keys are the table's.
#include "TableBureau.h"

#include "PairEssai.h"
#include "ProtocoleEssai.h"
#include "ServeurWebEssai.h"

#include "lobby/UinternetListe.h"
#include "net/UreseauProtocole.h"

#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// The button presses the X server gave a window of the program (by the input extension, as the
// program asks for them, or plainly): the window manager, which takes the click first and lets it
// go on to the window once done with it, has then activated and raised the window it fell on.
class Pressions : public QAbstractNativeEventFilter {
public:
    Pressions()
    {
        if (auto *x = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *c = x->connection();
            const char nom[] = "XInputExtension";
            if (auto *r = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof nom - 1, nom), nullptr)) {
                m_entree = r->present ? r->major_opcode : -1;
                std::free(r);
            }
        }
        qApp->installNativeEventFilter(this);
    }
    ~Pressions() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        constexpr std::uint16_t PressionXI2 = 4;
        if ((e->response_type & 0x7f) == XCB_BUTTON_PRESS) {
            recues.push_back(reinterpret_cast<const xcb_button_press_event_t *>(e)->event);
        } else if ((e->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto *g = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
            // The window the press is for lies at the same place in every pointer event.
            if (g->extension == m_entree && g->event_type == PressionXI2) {
                std::uint32_t f;
                std::memcpy(&f, reinterpret_cast<const char *>(e) + 24, sizeof f);
                recues.push_back(f);
            }
        }
        return false;
    }
    std::vector<Bureau::Fenetre> recues;

private:
    int m_entree = -1;
};

class ServeurTournoi : public TableBureau {
protected:
    // A point of the window's client area that no window above covers, where a click reaches it.
    static std::optional<QPoint> pointLibre(Bureau::Fenetre f)
    {
        const QRect client = Bureau::Client(f);
        const std::vector<QRect> couvert = Bureau::Couvert(f);
        for (int y = client.top() + 10; y < client.bottom(); y += 20)
            for (int x = client.left() + 10; x < client.right(); x += 20) {
                const QPoint p(x, y);
                if (std::none_of(couvert.begin(), couvert.end(), [p](const QRect &r) { return r.contains(p); })
                    && Bureau::Atteint(f, p))
                    return p;
            }
        return std::nullopt;
    }
};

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
        // The player clicks the table beside the box: the box stays above it and keeps the keys.
        const std::optional<QPoint> p = pointLibre(Bureau::De(table));
        ASSERT_TRUE(p) << "« Votre table » est toute couverte\n" << Bureau::Etat();
        Pressions pressions;
        Bureau::Clique(*p);
        ASSERT_TRUE(attendQue([&] {
            return std::find(pressions.recues.begin(), pressions.recues.end(), Bureau::De(table))
                   != pressions.recues.end();
        }, Bureau::AttenteFenetre))
            << "le clic n'est pas arrivé à « Votre table »\n" << Bureau::Etat();
        EXPECT_TRUE(attendQue([&] {
            return Bureau::Dessus(Bureau::De(boite), Bureau::De(table)) && Bureau::Active() == Bureau::De(boite);
        }, Bureau::AttenteFenetre))
            << "un clic sur « Votre table » la met sur l'avis « Tournois » qui attend\n"
            << Bureau::Etat();
        clique(boite, QStringLiteral("OK"));
        attendQue([boite] { return !boite->isVisible(); }, Bureau::AttenteFenetre);
    });
    serveur.ecrit(Ureseau::LigneSansCorps(Ureseau::MsgConnecteServeur)
                  + Ureseau::LigneInscription(Ureseau::TInscription{1, QString()})
                  + Ureseau::LigneReponseEntree(Ureseau::TReponseEntree{
                      Ureseau::CodeEntree::Accepte, 2, PayloadAvecMotDePasse(4, false, "j"), {}, {}}));
    ASSERT_TRUE(attendQue([&] { return avis.vues.size() == 2 && !QApplication::activeModalWidget(); }));
    // The table is the player's again, with the keys.
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible() && table->isEnabled());
    EXPECT_TRUE(attendQue([&] {
        return Bureau::Active() == Bureau::De(table) && Bureau::Focus() == Bureau::De(table)
               && QApplication::activeWindow() == table;
    }, Bureau::AttenteFenetre))
        << "les avis « Tournois » répondus, « Votre table » n'a pas le clavier ; active pour le programme : "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "aucune")
        << "\n"
        << Bureau::Etat();
}

} // namespace
