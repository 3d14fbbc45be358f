// Where the windows open, at each window size on its own screen: each window reached the way a
// player reaches it (menus, keys, the table's buttons, what the network brings), one after the
// other, opens with its frame inside the screen's available area, centred on the main window (the
// about box on the screen; the play help off the trick, its own tests tell where), and stays above
// the main window.
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/Uscores.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/Uplacement.h"
#include "lobby/Uconnexion.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSockets.h"

#include "InstanceEssai.h"
#include "MainAEcran.h"
#include "PairEssai.h"
#include "ProgrammeEssai.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Taille {
    int taille;   // the window size of the preferences: 3 the largest (1200x950), 1 the smallest
    QSize ecran;  // the screen it is chosen for
    QPoint place; // the table's stored corner, when one was kept (from a larger screen)
};

// Its values in gtest's messages, not its bytes.
void PrintTo(const Taille &t, std::ostream *os)
{
    *os << "taille " << t.taille << ", écran " << t.ecran.width() << "x" << t.ecran.height();
    if (!t.place.isNull())
        *os << ", coin " << t.place.x() << "," << t.place.y();
}

QString nom(const QWidget *w)
{
    return w ? w->windowTitle() : QStringLiteral("(aucune)");
}

class PlacementFenetres : public ProgrammeEssai, public ::testing::WithParamInterface<Taille> {
protected:
    Umain::Tmain *m = nullptr;
    QRect zone;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        Umain::FixeTailleEcran(GetParam().ecran);
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ini.open(QIODevice::WriteOnly);
        QString fen = QStringLiteral("Taille=%1\r\n").arg(GetParam().taille);
        if (!GetParam().place.isNull())
            fen += QStringLiteral("PosX=%1\r\nPosY=%2\r\n").arg(GetParam().place.x()).arg(GetParam().place.y());
        ini.write((QStringLiteral("[Infos]\r\nPseudo=Essai\r\n[Fenetre]\r\n") + fen).toLatin1());
        ini.close();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        zone = Uplacement::Zone(m);
        ASSERT_TRUE(zone.isValid());
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        Uoptions::AffPersonne = false;
        Uoptions::VitessePM = 0;
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m && w->isVisible())
                w->hide();
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    QAction *entree(const char *objet) const
    {
        QAction *a = m->findChild<QAction *>(QLatin1String(objet));
        EXPECT_TRUE(a) << objet;
        return a;
    }

    static QWidget *fenetre(const QString &titre)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == titre)
                return w;
        return nullptr;
    }

    // A button of a window, by its caption, as the player sees it.
    static QAbstractButton *bouton(QWidget *w, const QString &texte)
    {
        if (w)
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->text() == texte && b->isVisible())
                    return b;
        ADD_FAILURE() << qPrintable(nom(w)) << " has no button " << qPrintable(texte);
        static QPushButton aucun;
        return &aucun;
    }

    // Runs the event loop until the condition holds; false when it never did.
    static bool attend(const std::function<bool()> &condition)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > 30000)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Inside the screen, centred on the main window (or on the screen) as far as the screen
    // allows unless placed otherwise, and kept above the main window by the window manager.
    void verifie(QWidget *w, bool surEcran = false, bool centree = true)
    {
        ASSERT_TRUE(w && w->isVisible()) << qPrintable(nom(w));
        const QRect f = w->frameGeometry();
        EXPECT_TRUE(zone.contains(f)) << qPrintable(nom(w)) << " at " << f.x() << "," << f.y() << " " << f.width()
                                      << "x" << f.height() << " on a screen of " << zone.width() << "x"
                                      << zone.height();
        // Centred, then moved just enough to be inside the screen (its top left kept when too big).
        const QRect autour = surEcran ? zone : m->frameGeometry();
        QRect attendu(QPoint(), f.size());
        attendu.moveCenter(autour.center());
        attendu.moveLeft(std::max(std::min(attendu.left(), zone.right() + 1 - f.width()), zone.left()));
        attendu.moveTop(std::max(std::min(attendu.top(), zone.bottom() + 1 - f.height()), zone.top()));
        if (centree) {
            EXPECT_LE(std::abs(f.x() - attendu.x()), 1)
                << qPrintable(nom(w)) << " at x " << f.x() << ", not " << attendu.x();
            EXPECT_LE(std::abs(f.y() - attendu.y()), 1)
                << qPrintable(nom(w)) << " at y " << f.y() << ", not " << attendu.y();
        }
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), m->windowHandle()) << qPrintable(nom(w));
    }

    // Kept above the table by the window manager: a dialog transient for it, or always on top.
    static bool resteDevant(const QWidget *w)
    {
        return w->windowType() == Qt::Dialog || (w->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // A modal window runs its own loop: it is looked at and closed from inside it.
    void verifieModale(QAction *a, const QString &titre, bool surEcran = false)
    {
        QTimer::singleShot(0, [&] {
            QWidget *w = fenetre(titre);
            verifie(w, surEcran);
            if (w)
                w->close();
        });
        a->trigger();
        QApplication::processEvents();
    }

    // Plays the person's seat as a player would (the first offered bid among those given, the
    // first legal card) until the predicate holds or the deal ends.
    bool joue(std::initializer_list<int> encheres, const std::function<bool()> &fin)
    {
        using namespace Uextensions;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            if (fin())
                return true;
            if (!PartieEnCours)
                return fin();
            switch (AttenteDe) {
            case Attente::ContratPersonne: {
                QPushButton *b = m->Ccontrat[Passe];
                for (int e : encheres)
                    if (m->Ccontrat[e]->isEnabled()) {
                        b = m->Ccontrat[e];
                        break;
                    }
                b->click();
                break;
            }
            case Attente::AppelPersonne:
                for (int k = 0; k <= 3; ++k)
                    if (m->Aappel[k]->isEnabled()) {
                        m->Aappel[k]->click();
                        break;
                    }
                break;
            case Attente::ChienMontre:
            case Attente::PoigneeMontree:
                Clique(m->Ichien, QPoint(5, 5));
                break;
            case Attente::EcartPersonne:
                for (int k = 1; k <= NbCartesEnMain() && Uinterface::NbCartesMontees() < NbCartChien(); ++k)
                    if (Uinterface::baissee[k] && Uinterface::PeutSelectionnerChien(k))
                        Clique(m->jeu, CarteEnMain(k));
                m->chienfait->click();
                break;
            case Attente::ChoixPoignee:
                m->poigneeFaite->click();
                break;
            case Attente::CartePersonne:
                if (m->poignee->isVisible())
                    m->Ppoignee[0]->click();
                if (m->misere->isVisible())
                    m->Mmisere[0]->click();
                for (int k = 1; k <= NbCartesEnMain(); ++k)
                    if (Uia::peutjouer(Uia::mapos, Uia::jou[Uia::mapos].cartes[k])) {
                        Clique(m->jeu, CarteEnMain(k));
                        break;
                    }
                break;
            default:
                if (Attente::SousLePliPrecedent(AttenteDe) || AttenteDe == Attente::ClicContrat
                    || AttenteDe == Attente::ClicCarte)
                    Clique(m->tapis, PointLibre(m->tapis));
                else
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
                break;
            }
        }
        return fin();
    }

    static bool finVisible() { return Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible(); }

    // What the program shows, for a step that failed: the deal's state, its windows and boxes,
    // and the end of its journal.
    static QString vu()
    {
        QString t = QStringLiteral("deal under way %1, waiting for %2, network state %3; windows:")
                        .arg(Uextensions::PartieEnCours ? QStringLiteral("yes") : QStringLiteral("no"))
                        .arg(int(Uextensions::AttenteDe))
                        .arg(int(Ureseau::EtatReseau));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                t += QStringLiteral(" \"%1\"").arg(w->windowTitle());
        t += QStringLiteral("; boxes:");
        for (const Uboites::Boite &b : Uboites::historique())
            t += QStringLiteral(" \"%1\"").arg(b.texte.simplified().left(80));
        QFile f(Uextensions::appdata() + QStringLiteral("debug.txt"));
        QList<QByteArray> lignes = f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
        lignes = lignes.mid(std::max<qsizetype>(0, lignes.size() - 40));
        t += QStringLiteral("\n---- its journal ends with ----\n") + QString::fromUtf8(lignes.join('\n'));
        return t;
    }
};

TEST_P(PlacementFenetres, ChaqueFenetreSOuvreDansLEcranCentreeSurLaTable)
{
    // The table itself, then the windows of the menus, one after the other.
    EXPECT_TRUE(zone.contains(m->frameGeometry())) << m->frameGeometry().x() << "," << m->frameGeometry().y() << " "
                                                   << m->frameGeometry().width() << "x" << m->frameGeometry().height();
    QAction *aide = nullptr;
    for (QAction *a : m->findChildren<QAction *>())
        if (a->shortcut() == QKeySequence(Qt::Key_F1))
            aide = a;
    ASSERT_TRUE(aide);
    aide->trigger();
    verifie(fenetre(QStringLiteral("Aide de Velmorin")));

    entree("Options1")->trigger();
    verifie(fenetre(QStringLiteral("Options")));
    fenetre(QStringLiteral("Options"))->close();

    verifieModale(entree("Editeurededonnes1"), QStringLiteral("Editeur de donnes"));
    QAction *apropos = nullptr;
    for (QAction *a : m->findChildren<QAction *>())
        if (a->text() == QStringLiteral("A &propos de Velmorin"))
            apropos = a;
    ASSERT_TRUE(apropos);
    verifieModale(apropos, QStringLiteral("A propos de Velmorin"), true);

    entree("Scores1")->trigger();
    verifie(Uscores::scores);
    Uscores::scores->close();

    // The local network: the "Connexion" window, then the table hosted from it.
    Ureseau::MonPort = QStringLiteral("0");
    entree("JeuenRseaulocal1")->trigger();
    QWidget *connexion = fenetre(QStringLiteral("Connexion"));
    verifie(connexion);
    bouton(connexion, QStringLiteral("Créer un &serveur"))->click();
    bouton(connexion, QStringLiteral("&O K"))->click();
    QWidget *table = fenetre(QStringLiteral("Votre table"));
    verifie(table);
    bouton(table, QStringLiteral("Annuler la table"))->click();

    // A local game: the play help (F7), the end of the deal and its hands viewer.
    m->menuClic(5);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    entree("MaideAuJeu")->trigger();
    verifie(UaideAuJeu::AideAuJeu, false, false);
    EXPECT_TRUE(resteDevant(UaideAuJeu::AideAuJeu));
    ASSERT_TRUE(joue({}, finVisible));
    verifie(Ufinpartie::finpartie);
    Ufinpartie::finpartie->BRmains->click();
    verifie(UVoirLesJeux::VoirLesJeux);
    UVoirLesJeux::VoirLesJeux->close();
    Ufinpartie::finpartie->Bcontinue->click();
    ASSERT_TRUE(joue({}, finVisible));
    verifie(Ufinpartie::finpartie);
    Ufinpartie::finpartie->Barrete->click();
}

// The windows the network brings, reached as a player meets them: a table joined from the
// "Connexion" window asks for its password; at the table hosted from it, a seated guest's
// connection drops during the deal.
TEST_P(PlacementFenetres, LesFenetresDuReseauSOuvrentDansLEcranCentreesSurLaTable)
{
    using namespace Ureseau;
    MonPort = QStringLiteral("0");
    entree("JeuenRseaulocal1")->trigger();
    QWidget *connexion = fenetre(QStringLiteral("Connexion"));
    ASSERT_TRUE(connexion);

    // A protected table on loopback, as its host answers a join without a password.
    {
        QTcpServer serveur;
        ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
        bouton(connexion, QStringLiteral("Se &connecter à l'IP ou au poste de nom :"))->click();
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        ASSERT_EQ(champs.size(), 2);
        QLineEdit *port = champs[0]->text() == QStringLiteral("2201") ? champs[0] : champs[1];
        QLineEdit *adresse = port == champs[0] ? champs[1] : champs[0];
        adresse->setText(QStringLiteral("127.0.0.1"));
        port->setText(QString::number(serveur.serverPort()));
        bouton(connexion, QStringLiteral("&O K"))->click();
        ASSERT_TRUE(attend([&] { return serveur.hasPendingConnections(); }));
        PairEssai hote(serveur.nextPendingConnection());
        const auto demande = hote.recoit(MsgDemandeEntree);
        ASSERT_TRUE(demande);
        ASSERT_TRUE(LitDemandeEntree(*demande));
        TReponseEntree r;
        r.code = CodeEntree::MotDePasseRequis;
        hote.ecrit(LigneReponseEntree(r));
        ASSERT_TRUE(attend([] { return fenetre(QStringLiteral("Mot de passe exigé !")); }));
        QWidget *motDePasse = fenetre(QStringLiteral("Mot de passe exigé !"));
        verifie(motDePasse);
        bouton(motDePasse, QStringLiteral("Annuler"))->click();
    }

    // This program hosts; a guest joins and sits, the deal starts, the guest's connection drops.
    bouton(connexion, QStringLiteral("Créer un &serveur"))->click();
    bouton(connexion, QStringLiteral("&O K"))->click();
    QWidget *table = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(table);
    const auto invite = PairEssai::vers(PortEcoute());
    ASSERT_TRUE(invite);
    TDemandeEntree d;
    d.pseudo = QStringLiteral("Invite");
    d.id = QStringLiteral("ID-Invite");
    d.version = Uextensions::ApplicationVersion();
    d.ip = QStringLiteral("127.0.0.1");
    invite->ecrit(LigneDemandeEntree(d));
    const auto reponse = invite->recoit(MsgReponseEntree);
    ASSERT_TRUE(reponse);
    ASSERT_EQ(LitReponseEntree(*reponse)->code, CodeEntree::Accepte);
    bouton(table, QStringLiteral("Démarrer"))->click();
    ASSERT_TRUE(attend([] { return EtatReseau == TEtatReseau::Donne && Uextensions::PartieEnCours; }));
    invite->socket().close();
    ASSERT_TRUE(attend([] { return fenetre(QStringLiteral("Un joueur s'est déconnecté !")); }));
    QWidget *deconnecte = fenetre(QStringLiteral("Un joueur s'est déconnecté !"));
    verifie(deconnecte);
    // It has no title bar: its caption shows whole in the strip at its top.
    QLabel *titre = nullptr;
    for (QLabel *l : deconnecte->findChildren<QLabel *>())
        if (l->text() == deconnecte->windowTitle() && l->isVisible())
            titre = l;
    ASSERT_TRUE(titre);
    EXPECT_GE(titre->contentsRect().width(), titre->fontMetrics().horizontalAdvance(titre->text()));
}

// A box, or a window of the table, opens above the window it belongs to when that window stays
// on top of the table; under it, the program would look frozen. Each case is reached as a player
// meets it, and gives the window that must be the owner and what opened above it.
TEST_P(PlacementFenetres, LesBoitesSOuvrentAuDessusDeLaFenetreQuiResteDevant)
{
    if (GetParam().taille != 1)
        GTEST_SKIP() << "the stacking does not depend on the size";
    using namespace Ureseau;
    struct Ouvert {
        QWidget *proprietaire = nullptr; // the window that stays on top
        QString quoi;                     // the box's text, or the window's caption
        QWidget *boite = nullptr;         // the box's owner as recorded
        QWindow *transitoire = nullptr;   // a window's owner for the window manager
        bool estUneBoite = true;
    };
    const auto boite = [](QWidget *proprietaire, const QString &texte) {
        Ouvert o{proprietaire, texte};
        for (const Uboites::Boite &b : Uboites::historique())
            if (b.texte.startsWith(texte))
                o.boite = b.parent;
        return o;
    };
    QTcpServer serveur;
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost, 0));
    std::unique_ptr<PairEssai> hote;
    std::unique_ptr<PairEssai> invite;
    QTemporaryDir racine;
    std::unique_ptr<InstanceEssai> programme;
    QWidget *connexion = nullptr, *table = nullptr;
    // Joins the table at that port from the "Connexion" window.
    const auto rejoint = [&](quint16 port) {
        bouton(connexion, QStringLiteral("Se &connecter à l'IP ou au poste de nom :"))->click();
        const QList<QLineEdit *> champs = connexion->findChildren<QLineEdit *>();
        QLineEdit *p = champs.value(0) && champs[0]->text() == QStringLiteral("2201") ? champs[0] : champs.value(1);
        QLineEdit *a = p == champs.value(0) ? champs.value(1) : champs.value(0);
        a->setText(QStringLiteral("127.0.0.1"));
        p->setText(QString::number(port));
        bouton(connexion, QStringLiteral("&O K"))->click();
    };

    const std::vector<std::pair<const char *, std::function<Ouvert()>>> cas = {
        {"the password refused, over the local-network window",
         [&] {
             MonPort = QStringLiteral("0");
             entree("JeuenRseaulocal1")->trigger();
             connexion = fenetre(QStringLiteral("Connexion"));
             rejoint(serveur.serverPort());
             attend([&] { return serveur.hasPendingConnections(); });
             hote = std::make_unique<PairEssai>(serveur.nextPendingConnection());
             hote->recoit(MsgDemandeEntree);
             hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::MotDePasseRequis, 0, {}, {}, {}}));
             attend([] { return fenetre(QStringLiteral("Mot de passe exigé !")); });
             QWidget *mdp = fenetre(QStringLiteral("Mot de passe exigé !"));
             if (mdp) {
                 mdp->findChild<QLineEdit *>()->setText(QStringLiteral("faux"));
                 bouton(mdp, QStringLiteral("O K"))->click();
             }
             hote->recoit(MsgDemandeEntree);
             hote->ecrit(LigneReponseEntree(TReponseEntree{CodeEntree::MauvaisMotDePasse, 0, {}, {}, {}}));
             attend([&] { return boite(connexion, QStringLiteral("Mot de passe refusé !")).boite; });
             return boite(connexion, QStringLiteral("Mot de passe refusé !"));
         }},
        {"the kick question, over the your-table window",
         [&] {
             bouton(connexion, QStringLiteral("Créer un &serveur"))->click();
             bouton(connexion, QStringLiteral("&O K"))->click();
             table = fenetre(QStringLiteral("Votre table"));
             invite = PairEssai::vers(PortEcoute());
             TDemandeEntree d;
             d.pseudo = QStringLiteral("Invite");
             d.id = QStringLiteral("ID-Invite");
             d.version = Uextensions::ApplicationVersion();
             d.ip = QStringLiteral("127.0.0.1");
             if (invite)
                 invite->ecrit(LigneDemandeEntree(d));
             attend([] { return MaTable.connected[1] || MaTable.connected[2] || MaTable.connected[3]; });
             bouton(table, QStringLiteral("Kicker"))->click();
             return boite(table, QStringLiteral("ATTENTION : vous êtes sur le point d'exclure un joueur"));
         }},
        {"the spectator list between deals, over the your-table window",
         [&] {
             entree("Listedesspectateurs1")->trigger();
             Ouvert o{table, QStringLiteral("Liste des spectateurs")};
             o.estUneBoite = false;
             if (QWidget *l = fenetre(o.quoi); l && l->windowHandle())
                 o.transitoire = l->windowHandle()->transientParent();
             return o;
         }},
        {"the lost host, over the end-of-deal window",
         [&] {
             bouton(table, QStringLiteral("Annuler la table"))->click();
             // A real host program; this program sits at its table and plays the deal out.
             programme = std::make_unique<InstanceEssai>(
                 racine, QStringLiteral("Hote"),
                 QStringList{QStringLiteral("--heberge"), QStringLiteral("0"), QStringLiteral("--joueurs"),
                             QStringLiteral("4"), QStringLiteral("--invites"), QStringLiteral("1"),
                             QStringLiteral("--auto"), QStringLiteral("--graine"), QStringLiteral("7")});
             const quint16 port = programme->port();
             if (port == 0)
                 return Ouvert{nullptr, QStringLiteral("(the host program never listened)")};
             entree("JeuenRseaulocal1")->trigger();
             connexion = fenetre(QStringLiteral("Connexion"));
             rejoint(port);
             // A deal nobody takes is dealt again, between two deals of the host, and the host
             // loads its engine at its first computer move: about a minute on a loaded machine,
             // hence the tests' generous bound here.
             const bool fin = attendQue([&] { return Uextensions::PartieEnCours ? joue({}, finVisible) : finVisible(); });
             if (!fin)
                 return Ouvert{nullptr, QStringLiteral("(the deal was not played to its end)")};
             programme.reset();
             const QString texte = QStringLiteral("La connexion avec le serveur (Hote) a été coupée.");
             if (!attendQue([&] { return boite(Ufinpartie::finpartie, texte).boite; }))
                 return Ouvert{nullptr, QStringLiteral("(the host gone, no box \"%1\")").arg(texte)};
             return boite(Ufinpartie::finpartie, texte);
         }},
    };
    for (const auto &[libelle, amene] : cas) {
        SCOPED_TRACE(libelle);
        const Ouvert o = amene();
        ASSERT_TRUE(o.proprietaire && o.proprietaire->isVisible()) << qPrintable(o.quoi) << "\n" << qPrintable(vu());
        ASSERT_TRUE(o.proprietaire->windowFlags() & Qt::WindowStaysOnTopHint) << qPrintable(nom(o.proprietaire));
        if (o.estUneBoite) {
            ASSERT_TRUE(o.boite) << "no box " << qPrintable(o.quoi) << " with its owner";
            EXPECT_EQ(o.boite->window(), o.proprietaire) << qPrintable(nom(o.boite->window()));
        } else {
            EXPECT_EQ(o.transitoire, o.proprietaire->windowHandle())
                << qPrintable(o.transitoire ? o.transitoire->title() : QStringLiteral("(aucune)"));
        }
    }
}

// At 1024x768 the table's stored corner is near the screen's bottom right, where a larger screen
// left it: the table and every window centred on it would open mostly off the screen.
INSTANTIATE_TEST_SUITE_P(Tailles, PlacementFenetres,
                         ::testing::Values(Taille{3, QSize(1280, 1024), {}}, Taille{2, QSize(1024, 768), {1000, 740}},
                                           Taille{1, QSize(800, 600), {}}),
                         [](const ::testing::TestParamInfo<Taille> &i) { return "Taille" + std::to_string(i.param.taille); });

} // namespace
