// The table's chat window at a network table on the smallest screen: shown with "Votre table", its
// frame inside the screen; the host presses "Démarrer" and the deal comes with the chat beside
// it, above the table, hiding none of the table's controls (the menus, AutoPlay, the seats'
// names, the contract box, the hand) as the X server stacks the windows, and leaving the keyboard
// to the table; the chat the player moves stays where he put it. At a live table, the server's
// score sheet stays in sight over the table and its chat.
#include "TableBureau.h"

#include "InstanceEssai.h"
#include "PairEssai.h"
#include "ProtocoleEssai.h"
#include "ServeurWebEssai.h"

#include "app/Umain.h"
#include "game/UextensionsDonne.h"
#include "lobby/UinternetListe.h"
#include "net/Uchat.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string texte(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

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
        const int n = Uextensions::NbCartesEnMain();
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
    // Shown with "Votre table", the chat is inside the screen, its frame too.
    const Bureau::Fenetre f = Bureau::De(Uchat::Chat());
    ASSERT_TRUE(attendQue([&] { return Bureau::Montree(f); }, Bureau::AttenteFenetre))
        << "pas de chat avec « Votre table »\n" << Bureau::Etat();
    EXPECT_TRUE(attendQue([&] { return ecran().contains(Bureau::Cadre(f)); }, Bureau::AttenteFenetre))
        << "le chat (" << texte(Bureau::Cadre(f)) << ") sort de l'écran\n" << Bureau::Etat();
    std::unique_ptr<InstanceEssai> invite;
    ASSERT_NO_FATAL_FAILURE(demarreAvecUnInvite(table, racine, invite));
    ASSERT_TRUE(attendQue([this] {
        return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne && m->contrat->isVisible()
               && !fenetre(QStringLiteral("Votre table"));
    })) << Bureau::Etat();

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
                s += " " + c.nom + " (" + texte(c.ecran) + ")";
        return s;
    };
    EXPECT_TRUE(attendQue([&] { return cache().empty(); }, Bureau::AttenteFenetre))
        << "le chat cache" << cache() << "\n"
        << Bureau::Etat();
    EXPECT_EQ(Bureau::Active(), Bureau::De(m)) << Bureau::Etat();

    // The player drags the chat over the middle of the table and passes, as everybody does: the
    // table says so, "Votre table" comes back and the host deals again; the chat stays where the
    // player put it.
    const QRect avant = Bureau::Cadre(f);
    const QPoint voulu = Bureau::Client(Bureau::De(m)).center() - QPoint(avant.width() / 2, avant.height() / 2);
    ASSERT_TRUE(Bureau::TireTitre(f, voulu)) << "le chat ne suit pas le pointeur\n" << Bureau::Etat();
    const QRect pose = Bureau::Cadre(f);
    bool bouge = false;
    const auto reste = [&](const std::string &quand) {
        EXPECT_EQ(texte(Bureau::Cadre(f)), texte(pose)) << quand << " : le chat a bougé\n" << Bureau::Etat();
        bouge = bouge || Bureau::Cadre(f) != pose;
    };
    DansLaModale personne(QStringLiteral("Fin partie"), [&](QWidget *w) {
        reste("« Personne n'a pris ! »");
        clique(w, QStringLiteral("OK"));
        attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
    });
    ASSERT_TRUE(joue({.etape = [&] { reste("état " + std::to_string(int(Uextensions::AttenteDe))); }},
                     [&] { return bouge || posee(fenetre(QStringLiteral("Votre table"))); }))
        << "« Votre table » ne revient pas (état " << int(Uextensions::AttenteDe) << ")\n"
        << Bureau::Etat();
    ASSERT_TRUE(personne.vue) << "une place a pris : la table n'a pas redonné";
    reste("« Votre table »");
    const TEnsCartes main = Uia::jou[Uia::mapos].jeu;
    ASSERT_TRUE(clique(fenetre(QStringLiteral("Votre table")), QStringLiteral("Démarrer")));
    ASSERT_TRUE(attendQue([&] {
        return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne && !(Uia::jou[Uia::mapos].jeu == main)
               && m->contrat->isVisible();
    })) << "pas de donne suivante (état " << int(Uextensions::AttenteDe) << ")\n"
        << Bureau::Etat();
    reste("la donne suivante");
}

// A live table joined from the lobby as a player joins it: the server's score sheet ("Feuille de
// score") comes with the table and its chat, and stays in sight above the table as the player
// clicks his cards; the chat keeps inside the screen. The sheet leaves the player's hand clear,
// the rank and suit in the corner of each card, from the bid on.
TEST_F(ChatDeTable, LaFeuilleDuLiveResteEnVueQuandLeJoueurJoue)
{
    preferences(QStringLiteral("[Options]\r\nMontreBienvenue=false\r\nConnexChatAuto=false\r\n"
                               "[OptionsInternet]\r\nAverti=true\r\n"));
    ServeurEssai live;
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    // The login's reply lists the live server.
    ASSERT_TRUE(web.repond("GET /connexion.php 200 corps=#ok\\n#C\\n127.0.0.1\\xFF\\xC7\\xFFLive Essai\\xFE\\xFF\\xFF"
                           "\\xFF\\xFF\\x04\\xFF\\x01\\xFF\\xFFn\\xFFc\\xFF1\\xFF"
                           + live.port().toLatin1() + "\\n"));
    demarre();
    sansDelais();
    Uinternet::TInternet *lobby = seConnecte();
    ASSERT_TRUE(lobby);
    ASSERT_NO_FATAL_FAILURE(rejoint(lobby, 1));

    // The server seats the player and deals: seat 3 takes a garde, the others pass.
    ASSERT_TRUE(live.accepte());
    ASSERT_TRUE(live.recoit(Ureseau::MsgEntreeLive));
    live.ecrit(Ureseau::LigneReponseEntree(
        Ureseau::TReponseEntree{Ureseau::CodeEntree::Accepte, 1, PayloadAvecMotDePasse(4, false, "l"), {}, {}}));
    QWidget *feuille = nullptr;
    ASSERT_TRUE(attendQue([&] { return posee(feuille = UliveScore::liveScore); }, Bureau::AttenteFenetre))
        << "pas de feuille de score\n" << Bureau::Etat();
    Ureseau::TDonneLive d;
    d.id = 7;
    d.nombre = 4;
    d.donneur = 4;
    d.preneur = 3;
    d.appele = 1;
    d.contrat = Garde;
    TEnsCartes chien;
    for (int c = 73; c <= 78; ++c)
        chien.add(c);
    d.chien = Uextensions::Encrypte(Ureseau::ListeCartes(chien));
    for (int s = 1; s <= 4; ++s) {
        TEnsCartes main;
        for (int c = (s - 1) * 18 + 1; c <= s * 18; ++c)
            main.add(c);
        d.mains << Uextensions::Encrypte(Ureseau::ListeCartes(main));
    }
    d.temps = 300;
    live.ecrit(Ureseau::LigneDonneLive(d));

    // Two cards clicked: after each, nothing lies over the sheet, and the chat is inside the
    // screen.
    const Bureau::Fenetre f = Bureau::De(feuille), chat = Bureau::De(Uchat::Chat());
    const auto enVue = [&](const std::string &quand) {
        std::string s;
        const bool vu = attendQue([&] {
            s.clear();
            for (const QRect &r : Bureau::Couvert(f))
                s += " " + texte(r);
            if (Bureau::Montree(chat) && !ecran().contains(Bureau::Cadre(chat)))
                s += " ; le chat (" + texte(Bureau::Cadre(chat)) + ") sort de l'écran";
            return Bureau::Montree(f) && s.empty();
        }, Bureau::AttenteFenetre);
        EXPECT_TRUE(vu) << quand << " : la feuille (" << texte(Bureau::Cadre(f)) << ") est sous" << s << "\n"
                        << Bureau::Etat();
        return vu;
    };
    // What the sheet hides of the hand, as the window manager has the sheet.
    const auto cacheMain = [&] {
        for (const Commande &c : commandes())
            if (c.nom == "la main" && Bureau::Cadre(f).intersects(c.ecran))
                return "la feuille (" + texte(Bureau::Cadre(f)) + ") cache la main (" + texte(c.ecran) + ")";
        return std::string();
    };
    const auto mainEnVue = [&](const std::string &quand) {
        const bool vu = attendQue([&] { return Bureau::Montree(f) && cacheMain().empty(); }, Bureau::AttenteFenetre);
        EXPECT_TRUE(vu) << quand << " : " << cacheMain() << "\n" << Bureau::Etat();
        return vu;
    };
    ASSERT_TRUE(attendQue([this] {
        return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne && Uextensions::NbCartesEnMain() == 18
               && m->contrat->isVisible();
    })) << Bureau::Etat();
    bool vue = mainEnVue("à l'enchère");
    int jouees = 0;
    const auto regarde = [&] {
        if (Uextensions::AttenteDe != Uextensions::Attente::CartePersonne)
            return;
        jouees = 18 - Uextensions::NbCartesEnMain();
        if (vue && jouees > 0)
            vue = enVue("après la carte " + std::to_string(jouees)) && mainEnVue("après la carte " + std::to_string(jouees));
    };
    EXPECT_TRUE(joue({.etape = regarde}, [&] { return !vue || jouees >= 2; }))
        << "la donne n'arrive pas à la troisième carte (état " << int(Uextensions::AttenteDe) << ")\n"
        << Bureau::Etat();
}

} // namespace
