// The main window at a network table, on the offscreen platform: the seat menus and what their
// entries send, the greetings and the speaker picture, the table chat window and its modes, the
// deal's start (the spectator's box, the play help and hands viewer), the team-match windows
// a server opens, the menus as a player reaches them at a table another program joins, the
// hosted Internet table leaving the web registry however the player stops, and the table's windows
// as the player meets them (help pages, the chat's focus, the admission beep, the messenger notice).
#include "ActivationsEssai.h"
#include "DonneDistribuee.h"
#include "FichiersEssai.h"
#include "InstanceEssai.h"
#include "ModaleEssai.h"
#include "ProgrammeEssai.h"
#include "ServeurWebEssai.h"

#include "app/ResetModele.h"
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainAide.h"
#include "app/UmatchScore.h"
#include "app/UplacementJoueurs.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "app/UfinpartieFenetre.h"
#include "game/Ufinpartie.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "base/UinternetCensure.h"
#include "game/Uoptions.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uinscription.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Uchat.h"
#include "net/Ulistespectateurs.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/UConnexionJoueur.h"
#include "net/Ulocal.h"
#include "net/Uvotretable.h"
#include "players/Ufftia.h"
#include "players/Usimulation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QEnterEvent>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

using namespace Ureseau;

namespace {

constexpr std::uint8_t SlotDe3 = 8, SlotDe2 = 9, SlotServeur = 4;

class TableReseau : public ProgrammeEssai {
protected:
    QList<Uboites::Boite> boites;
    Uboites::Bouton reponse = Uboites::Bouton::Oui;
    QList<std::pair<std::uint8_t, QByteArray>> ecrits;
    QStringList pages;
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Infos]\r\nPseudo=Hote\r\n");
        ini.close();
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            boites << b;
            return b.boutons.size() > 1 ? reponse : b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AffPersonne = false;
        Ecrivain = [this](std::uint8_t nb, const QByteArray &l) {
            ecrits << std::pair{nb, l};
            return true;
        };
        Fenetres.Navigateur = [this](const QString &u) { pages << u; };
        boites.clear();
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    // A hosted table of four whose seat 3 is a guest's (and seat 2 another's, "Chloe", when
    // `deuxInvites`); its first deal has started, with the seat `premier` first to bid when one
    // is given (the dealer is drawn when the first deal starts).
    void hote(int premier = 0, bool deuxInvites = false)
    {
        IsServ = true;
        JeuReseau = true;
        Uia::nombre = 4;
        MaTable.nombre = 4;
        InitCreationTable();
        for (const auto &[rangee, slot, nom] : {std::tuple{2, SlotDe3, QStringLiteral("Invite")},
                                                std::tuple{1, SlotDe2, QStringLiteral("Chloe")}}) {
            if (rangee == 1 && !deuxInvites)
                continue;
            MaTable.connected[rangee] = true;
            MaTable.EstPret[rangee] = true;
            MaTable.NumSock[rangee] = slot;
            MaTable.NomJou[rangee] = nom;
            socketAccepte[slot] = true;
        }
        Uextensions::nouvellePartie();
        if (premier) {
            std::uint32_t graine = 1;
            for (;; ++graine) {
                ASSERT_LT(graine, 1000u);
                Uextensions::FixeGraine(graine);
                // The seat drawn hands the deal on to its next seat, the dealer; the one after bids.
                const int tire = Uextensions::Random(4) + 1;
                if ((tire + 1) % 4 + 1 == premier)
                    break;
            }
            Uextensions::FixeGraine(graine);
        }
        ASSERT_TRUE(Uvotretable::Bdemarrerlick());
        ecrits.clear();
    }

    // A guest at seat 3 of four (or a spectator), its host on a server slot; a deal as the host
    // deals it has arrived.
    void invite(bool spectateur)
    {
        JeuReseau = true;
        IsSpectateur = spectateur;
        MaTable.nombre = 4;
        MaTable.Mapos = spectateur ? 1 : 3;
        MaTable.ServSock = SlotServeur;
        MaTable.NomServ = QStringLiteral("Hote");
        MaTable.connected[2] = true;
        MaTable.NomJou[2] = QStringLiteral("Invite");
        const TNouvelleDonne d = DonneDistribueeAQuatre(5, {1, 1}, 1);
        LastData = 0;
        NumeroPartie = 1;
        Uextensions::AttenteDe = Uextensions::Attente::RienAttendu;
        IsReady = true;
        DataReseau(LigneNouvelleDonne(d), AucunSlot);
        ASSERT_TRUE(Uextensions::PartieEnCours);
        ecrits.clear();
    }

    // At the guest's deal, everybody passes: the host's seats by their lines, the player with the
    // "Passe" button. The next deal's your-table window comes up.
    void personneNePrend()
    {
        const auto etape = [] { return TEtape{std::uint8_t(LastData + 1), NumeroPartie}; };
        for (int k = 0; k < 8 && !Uvotretable::Visible(); ++k) {
            if (Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne)
                m->Ccontrat[Passe]->click();
            else
                DataReseau(LigneContrat(TContrat{etape(), Passe, "1", {}}), SlotServeur);
            // The pause after a bid runs out first.
            ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe != Uextensions::Attente::PauseContrat; }));
        }
        ASSERT_TRUE(Uvotretable::Visible());
        // What the window posted on showing (the notice of a deal under way) comes now.
        QCoreApplication::processEvents();
    }

    // The player goes to another program: a window of it takes the focus and goes away with it.
    static void ailleurs()
    {
        const auto nom = [](const QWidget *w) {
            return w ? std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + '"'
                     : std::string("none");
        };
        {
            // The player clicks into it again should a window of ours pop up meanwhile.
            QWidget autre;
            autre.show();
            ASSERT_TRUE(attendQue([&] {
                autre.activateWindow();
                return QApplication::activeWindow() == &autre;
            }))
                << "active " << nom(QApplication::activeWindow()) << ", modal " << nom(QApplication::activeModalWidget())
                << ", popup " << nom(QApplication::activePopupWidget());
        }
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }

    // A hosted Internet table of four computers and the player, its first deal started.
    void hoteInternet()
    {
        IsServ = true;
        LanceInt = true;
        JeuReseau = false;
        Uia::nombre = 4;
        MaTable.nombre = 4;
        MaTable.ip = QStringLiteral("127.0.0.1");
        MaTable.port = QStringLiteral("2201");
        InitCreationTable();
        // A fixed deal: a random one may give the player the Petit alone, which cancels the deal.
        Uextensions::FixeGraine(7);
        ASSERT_TRUE(Uvotretable::Bdemarrerlick());
        ASSERT_TRUE(JeuInternet);
        ASSERT_TRUE(Uextensions::PartieEnCours);
    }

    // Opens a menu of the menu bar and chooses one of its entries with the keyboard, as a
    // player does; true when the entry ran.
    bool choisit(QMenu *menu, QAction *entree)
    {
        int lancee = 0;
        const auto c = QObject::connect(entree, &QAction::triggered, [&lancee] { ++lancee; });
        m->menuBar()->setActiveAction(menu->menuAction());
        if (menu->isVisible()) {
            menu->setActiveAction(entree);
            QKeyEvent entrer(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &entrer);
        }
        QObject::disconnect(c);
        menu->hide();
        return lancee == 1;
    }

    // A right click on a label: true when the greetings menu opened.
    bool salutations(QWidget *etiquette)
    {
        m->PopupMenuVoix->hide();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(2, 2), etiquette->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(etiquette, &clic);
        const bool ouvert = m->PopupMenuVoix->isVisible();
        m->PopupMenuVoix->hide();
        return ouvert;
    }

    static QWidget *fenetre(const QString &titre)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == titre)
                return w;
        return nullptr;
    }

    // The host takes a garde, so that the deal is played to its end-of-deal window.
    static void gardeJusquALaFin()
    {
        struct : Usimulation::TChoixSimples {
            std::uint8_t Contrat(std::uint8_t seat) override { return seat == 1 && Uextensions::Cmax < Garde ? Garde : Passe; }
        } choix;
        Uia::SourceChoix = &choix;
        const bool jouee = Usimulation::JoueDonne();
        Uia::SourceChoix = nullptr;
        ASSERT_TRUE(jouee);
        ASSERT_TRUE(Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible());
    }

    // What the program showed, for a failed step: its windows on the screen and the boxes it opened.
    std::string montre() const
    {
        std::string t = "fenêtres :";
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                t += std::string(" ") + w->metaObject()->className() + " \"" + w->windowTitle().toStdString() + '"';
        t += "\nboîtes :";
        for (const Uboites::Boite &b : boites)
            t += "\n  " + (b.titre + QStringLiteral(" | ") + b.texte).toStdString();
        return t;
    }

    QList<QByteArray> ecritsSur(std::uint8_t nb) const
    {
        QList<QByteArray> l;
        for (const auto &[slot, ligne] : ecrits)
            if (slot == nb)
                l << ligne;
        return l;
    }
};

TEST_F(TableReseau, LesMenusDesPlacesSuiventLeRoleEtLaPlace)
{
    hote();
    // The names that open a menu say so under the mouse, and so does the guest's photo.
    EXPECT_EQ(Umain::ens[1].nom->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(Umain::ens[2].nom->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Umain::ens[3].nom->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(Umain::ens[3].latete->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(Umain::ens[1].latete->cursor().shape(), Qt::ArrowCursor);
    // One's own seat opens the greetings, a computer seat nothing, a person's seat its menu.
    EXPECT_TRUE(m->PbPopUp(1, QPoint(10, 10)));
    EXPECT_TRUE(m->PopupMenuVoix->isVisible());
    m->PopupMenuVoix->hide();
    EXPECT_FALSE(m->PbPopUp(2, QPoint(10, 10)));
    EXPECT_FALSE(m->PopupMenu->isVisible());
    ASSERT_TRUE(m->PbPopUp(3, QPoint(10, 10)));
    EXPECT_EQ(Umain::NumPopUp, 3);
    EXPECT_TRUE(m->Kick1->isEnabled());
    EXPECT_TRUE(m->Ping1->isEnabled());
    EXPECT_TRUE(m->Beep1->isEnabled());
    m->PopupMenu->hide();

    // The host beeps the guest on its own connection; a second beep within 15 s is refused.
    m->Beep1Click();
    ASSERT_EQ(ecritsSur(SlotDe3).size(), 1);
    EXPECT_EQ(ecritsSur(SlotDe3)[0], LigneBeep(3));
    m->Prierdejouer1Click(1);
    EXPECT_EQ(ecritsSur(SlotDe3).size(), 1);
    ASSERT_EQ(boites.size(), 1) << [&] {
        std::string t;
        for (const Uboites::Boite &b : boites)
            t += (b.titre + QStringLiteral(" | ") + b.texte + QLatin1Char('\n')).toStdString();
        return t;
    }();
    EXPECT_EQ(boites[0].titre, QStringLiteral("Patience :-)"));

    // Ping, friends and ignore lists, the player's page.
    m->Ping1Click();
    ASSERT_EQ(ecritsSur(SlotDe3).size(), 2);
    EXPECT_TRUE(LitPing(ecritsSur(SlotDe3)[1]).has_value());
    m->Ajouter1Click();
    m->Ajouter1Click();
    m->Ajoutermesignore1Click();
    EXPECT_EQ(Uextensions::MesAmis[1], QStringLiteral("Invite"));
    EXPECT_TRUE(Uextensions::MesAmis[2].isEmpty());
    EXPECT_EQ(Uextensions::MesIgnore[1], QStringLiteral("Invite"));
    m->Infos1Click();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("pseudo=Invite&ALT=1"))) << pages[0].toStdString();

    // A kick answered "Non" does nothing; "Oui" removes the guest and the computer takes the seat.
    boites.clear();
    reponse = Uboites::Bouton::Non;
    m->Kick1Click();
    EXPECT_TRUE(MaTable.connected[2]);
    reponse = Uboites::Bouton::Oui;
    m->Kick1Click();
    EXPECT_FALSE(MaTable.connected[2]);
    EXPECT_TRUE(!Uia::jou[3].humain || Uia::ToBeIAed.has(3));
    EXPECT_TRUE(ecritsSur(SlotDe3).contains(LigneKick()));
}

TEST_F(TableReseau, UnInviteSAdresseAuServeurEtUnSpectateurNeBeepePas)
{
    invite(false);
    ASSERT_EQ(Uia::mapos, 3);
    ASSERT_TRUE(m->PbPopUp(1, QPoint(10, 10)));
    EXPECT_FALSE(m->Kick1->isEnabled());
    EXPECT_FALSE(m->Ping1->isEnabled());
    m->Prierdejouer1Click(2);
    ASSERT_EQ(ecritsSur(SlotServeur).size(), 1);
    EXPECT_EQ(LitPrierDeJouer(ecritsSur(SlotServeur)[0]), (TPrierDeJouer{1, 3, 2}));
    // The guest's own bubble is its chat line: Enter sends it to the table.
    QLineEdit *ligne = Umain::ens[3].memo;
    EXPECT_FALSE(ligne->isReadOnly());
    EXPECT_TRUE(Umain::ens[1].memo->isReadOnly());
    ligne->setText(QStringLiteral("bonjour"));
    emit ligne->returnPressed();
    EXPECT_TRUE(ligne->text().isEmpty());
    ASSERT_EQ(ecritsSur(SlotServeur).size(), 2);
    EXPECT_EQ(LitChat(ecritsSur(SlotServeur)[1])->texte, QStringLiteral("bonjour"));
    m->PopupMenu->hide();
}

// A teacher ticks the teacher mode in the lobby's options: the deal's record, which the teacher
// upload sends, holds the table chat's lines after the seats' names.
TEST_F(TableReseau, EnModeProfLeChatDeLaTableEstEnregistre)
{
    Uextensions::IsProfFFT = true;
    Uinternet::TOptionsChat *o = Uinternet::Internet()->OptionsChat;
    o->chargeOptions();
    ASSERT_FALSE(o->CFTProfs->isHidden());
    o->CFTProfs->click();
    invite(false);
    ASSERT_TRUE(Uextensions::profchat.startsWith(QStringLiteral("|@Hote@")));
    QLineEdit *ligne = Umain::ens[3].memo;
    ligne->setText(QStringLiteral("bonjour"));
    emit ligne->returnPressed();
    EXPECT_TRUE(Uextensions::profchat.endsWith(QStringLiteral("|$bonjour"))) << Uextensions::profchat.toStdString();
    o->CFTProfs->click();
}

// The turn to bid puts the keyboard on "Passe", but a line being typed in one's bubble keeps it.
TEST_F(TableReseau, LaLigneEnCoursDeFrappeGardeLeClavierAuTourDEnchere)
{
    m->activateWindow();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000 && !m->isActiveWindow())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(m->isActiveWindow());
    invite(false);
    m->Surletapis1->trigger();
    QLineEdit *ligne = Umain::ens[3].memo;
    ligne->setFocus();
    ligne->setText(QStringLiteral("je tape"));
    ASSERT_TRUE(ligne->hasFocus());
    DataReseau(LigneContrat(TContrat{TEtape{std::uint8_t(LastData + 1), NumeroPartie}, Passe, "1", {}}), SlotServeur);
    ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
    EXPECT_TRUE(ligne->hasFocus());
    EXPECT_EQ(ligne->text(), QStringLiteral("je tape"));
}

// A beep for one's seat sounds the game's beep; the system's only when no sound plays.
TEST_F(TableReseau, UnBeepRecuJoueLeSonDuJeu)
{
    invite(false);
    QStringList joues;
    Usons::setSortie([&](const QString &f, const Usons::TWave &, double, double) { joues << f; });
    int systeme = 0;
    Usons::Beep = [&] { ++systeme; };
    Usons::enabled = true;
    Usons::construitSons();
    DataReseau(LigneBeep(3), SlotServeur);
    ASSERT_EQ(joues.size(), 1);
    EXPECT_TRUE(joues[0].contains(QStringLiteral("actions/jeubeep/"))) << joues[0].toStdString();
    EXPECT_EQ(systeme, 0);
    // Sounds off, or the beep sound muted: the system beep.
    Usons::enabled = false;
    DataReseau(LigneBeep(3), SlotServeur);
    Usons::enabled = true;
    Usons::OAutreBruitage = true;
    DataReseau(LigneBeep(3), SlotServeur);
    EXPECT_EQ(joues.size(), 1);
    EXPECT_EQ(systeme, 2);
    Usons::setSortie(nullptr);
}

// A guest types in the table chat while nobody takes: the deal's end remembers that the chat was
// the active window, and the your-table window that follows gives it back.
TEST_F(TableReseau, PersonneNePrendEtLeChatGardeLeClavier)
{
    invite(false);
    Uinterface::ChgChat(1, true);
    QWidget *chat = Uchat::Chat();
    chat->activateWindow();
    ASSERT_TRUE(attendQue([&] { return QApplication::activeWindow() == chat; }));
    // The host's last table line, sent during the deal, says a deal runs; the next one is still
    // on its way. The seated player has not just joined: no notice "Partie en cours".
    MaTable.etat = EtatTable::Commencee;
    Activations actives;
    personneNePrend();
    // The your-table window takes the focus as it shows and gives it back to the chat.
    EXPECT_TRUE(attendQue([&] {
        return actives.puis(QStringLiteral("Votre table"), QStringLiteral("Chat")) && Uchat::Actif();
    })) << actives.titres.join(QLatin1Char('|')).toStdString();
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    EXPECT_FALSE(std::any_of(fenetres.begin(), fenetres.end(), [](const QWidget *w) {
        return w->isVisible() && w->windowTitle() == QStringLiteral("Partie en cours");
    }));
    Uinterface::ChgChat(0, true);
}

// Between two deals at a guest, the program in the background: a "please play" from the table
// brings the table forward and puts the your-table window away.
TEST_F(TableReseau, UnePriereDeJouerRameneLaTableDevant)
{
    Uoptions::EnAvant = true;
    invite(false);
    personneNePrend();
    ailleurs();
    boites.clear();
    DataReseau(LignePrierDeJouer(TPrierDeJouer{3, 1, 1}), SlotServeur);
    ASSERT_TRUE(attendQue([this] { return !boites.isEmpty(); }));
    EXPECT_EQ(boites[0].titre, QStringLiteral("Hé ho !"));
    EXPECT_FALSE(Uvotretable::Visible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(QApplication::activeWindow(), m);
}

TEST_F(TableReseau, LeSpectateurChoisitSaPlaceEtVoitSaBoite)
{
    // The play help and the hands viewer of an earlier deal are put away for a player.
    Uressources::AideAuJeuShow();
    UVoirLesJeux::Montre();
    invite(true);
    EXPECT_TRUE(m->Gspectateur->isVisible());
    ASSERT_EQ(m->PlaceSpectateur->count(), 4);
    EXPECT_EQ(m->PlaceSpectateur->currentIndex(), 0);
    EXPECT_TRUE(m->MaideAuJeu->isEnabled());
    // A spectator keeps the hands viewer.
    EXPECT_TRUE(UVoirLesJeux::VoirLesJeux && UVoirLesJeux::VoirLesJeux->isVisible());
    EXPECT_FALSE(UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible());
    // Watching from seat 3: its hand is drawn; its player still has the player menu, without
    // the spectator's beep or nudge.
    m->PlaceSpectateurChange(2);
    EXPECT_EQ(Uia::mapos, 3);
    EXPECT_TRUE(Uia::jou[3].jeu.has(Uia::jou[3].cartes[1]));
    ASSERT_TRUE(m->PbPopUp(3, QPoint(10, 10)));
    EXPECT_FALSE(m->PopupMenuVoix->isVisible());
    EXPECT_FALSE(m->Beep1->isEnabled());
    EXPECT_FALSE(m->Prierdejouer1->isEnabled());
    m->PopupMenu->hide();
    m->Beep1Click();
    EXPECT_TRUE(ecrits.isEmpty());
}

// While the guest makes the first bid, the host's table shows every seat's name and the prompt.
TEST_F(TableReseau, LHoteVoitLesPlacesEtLInvitePendantQueLInviteParleEnPremier)
{
    hote(3);
    ASSERT_EQ(Uextensions::encour, 3);
    EXPECT_EQ(m->barre[0]->text(), QStringLiteral("*** Attendez votre tour ***"));
    for (int s = 1; s <= 4; ++s) {
        EXPECT_TRUE(Umain::ens[s].nom->isVisible()) << s;
        EXPECT_EQ(Umain::ens[s].nom->text(), Uia::jou[s].pseudo) << s;
    }
    EXPECT_EQ(Umain::ens[1].nom->text(), QStringLiteral("Hote"));
    EXPECT_EQ(Umain::ens[3].nom->text(), QStringLiteral("Invite"));
}

// The spectator's box: every text stands out from what it is drawn on (the theme's box colour
// for its caption, the face of the seat chooser and of the two buttons).
TEST_F(TableReseau, LaBoiteDuSpectateurSeLit)
{
    invite(true);
    ASSERT_TRUE(m->Gspectateur->isVisible());
    const QImage image = m->Gspectateur->grab().toImage();
    QLabel *legende = nullptr;
    for (QLabel *l : m->Gspectateur->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("être à la place de :"))
            legende = l;
    ASSERT_TRUE(legende);
    for (QWidget *w : std::initializer_list<QWidget *>{legende, m->PlaceSpectateur, m->BVoirLesJeux, m->BAideAuJeu}) {
        // Inside the frame; the chooser's arrow left out.
        QRect r = w->geometry().adjusted(3, 3, -3, -3);
        if (w == m->PlaceSpectateur)
            r.setWidth(r.width() / 2);
        int clair = 0, sombre = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int l = QColor(image.pixel(x, y)).lightness();
                clair = std::max(clair, l);
                sombre = std::min(sombre, l);
            }
        EXPECT_GT(clair - sombre, 120) << w->metaObject()->className() << ' ' << clair << ' ' << sombre;
    }
}

TEST_F(TableReseau, LeJoueurEnPartieRangeLAideEtLesMains)
{
    Uressources::AideAuJeuShow();
    UVoirLesJeux::Montre();
    invite(false);
    EXPECT_FALSE(m->Gspectateur->isVisible());
    EXPECT_FALSE(UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible());
    EXPECT_FALSE(UVoirLesJeux::VoirLesJeux && UVoirLesJeux::VoirLesJeux->isVisible());
    EXPECT_FALSE(m->MaideAuJeu->isEnabled());
    // The start menu is gone under the table.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(Umain::TAbLabels[i]->isVisible()) << i;
}

// ---- The table's windows as the player meets them ------------------------------------------------

// The button of a window with that text, clicked; false when there is none.
bool clique(QWidget *fenetre, const QString &texte)
{
    for (QPushButton *b : fenetre->findChildren<QPushButton *>())
        if (b->text() == texte && b->isVisible()) {
            b->click();
            return true;
        }
    return false;
}

// The help page shown, by its file name; empty when none is.
QString pageAide()
{
    const QTextBrowser *b = Umain::NavigateurAide();
    return b && b->window()->isVisible() ? b->source().fileName() : QString();
}

void fermeAide()
{
    if (QTextBrowser *b = Umain::NavigateurAide())
        b->window()->hide();
}

void appuieF1(QWidget *w)
{
    QWidget *cible = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(cible, &f1);
}

// The player hosts a table of four through the local-network window, on a port the system picks
// (so that no other test can take it in between); the port a second program is to be given, 0
// when the table did not open.
quint16 hebergeParLeMenu(Umain::Tmain *m)
{
    Ecrivain = nullptr;
    MonPort = QStringLiteral("0");
    Uia::nombre = 4;
    m->JeuenRseaulocal1->trigger();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Connexion"))
            clique(w, QStringLiteral("&O K"));
    return Uvotretable::Visible() ? Ureseau::PortEcoute() : 0;
}

// The lobby as the login leaves it, with the given line of tables listed; no chat.
Uinternet::TInternet *salon(const QByteArray &tables = {})
{
    Uoptions::MontreBienvenue = false;
    Uoptions::ConnexChatAuto = false;
    if (!tables.isEmpty())
        Uinternet::gere(tables);
    Uinternet::VientDeSeConnecter = true;
    Uinternet::TInternet *l = Uinternet::Internet();
    l->show();
    return l;
}

// A listed table of four held by "Hote" at that port: FFT signalling ("f") or not, messengers
// allowed ("t") or not.
QByteArray tableListee(quint16 port, const QByteArray &fft, const QByteArray &messageries)
{
    const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
    return "127.0.0.1" + FF + "z" + FF + "Hote" + FE + FF + FF + FF + FF + char(4) + FF + char(1) + FF + "bonsoir" + FF
           + fft + FF + "c" + FF + "1" + FF + QByteArray::number(port) + FF + messageries + "\n";
}

// A host's answer seating this program at seat 3 of its table of four.
QByteArray accueil(bool messageries = true)
{
    table t;
    t.nombre = 4;
    t.etat = EtatTable::EnAttente;
    t.NomServ = QStringLiteral("Hote");
    t.connected[2] = true;
    t.NomJou[2] = QStringLiteral("Hote");
    t.ModeEntree = 1;
    t.accepteMessageries = messageries;
    return LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(t), {}, {}});
}

// The lobby stays open at the table: once the player stops after a deal, its buttons are his again.
TEST_F(TableReseau, ArreterApresLaDonneRendLesBoutonsDuSalonResteOuvert)
{
    Umain::CreeFenetresDemarrage();
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(web.repond("GET * 200 corps=ok"));
    Uoptions::PasFermerInternet = false;
    MonPort = QStringLiteral("0");
    Uia::nombre = 4;
    // The checks look at none of the machine's programs (other tests' programs run meanwhile).
    Uinternet::ProcessusRegarde = [](qint64) { return false; };
    Uinternet::TInternet *l = salon();
    l->Bcreer->click();
    ASSERT_TRUE(Ucreertable::CreerTable()->isVisible()) << montre();
    Ucreertable::CreerTable()->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); })) << montre();
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(l->Bcreer->isEnabled());
    // A fixed deal: a random one may give the player the Petit alone, which cancels the deal.
    Uextensions::FixeGraine(7);
    ASSERT_TRUE(clique(fenetre(QStringLiteral("Votre table")), QStringLiteral("Démarrer"))) << montre();
    ASSERT_TRUE(Uextensions::PartieEnCours) << montre();
    gardeJusquALaFin();
    EXPECT_FALSE(l->Brejoindre->isEnabled());
    Ufinpartie::finpartie->Barrete->click();
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(l->Bcreer->isEnabled());
    EXPECT_TRUE(l->Brejoindre->isEnabled());
    EXPECT_TRUE(l->Bspectateur->isEnabled());
}

// F1 opens the help page of the local-network window, of the your-table window (its "Aide" button
// too: the local network's page at a table of the local network, the lobby's at a table created
// from the lobby) and of the FFT table notice, as the player meets them.
TEST_F(TableReseau, LesFenetresDeLaTableOuvrentLeurAide)
{
    MonPort = QStringLiteral("0");
    const auto aideDeVotreTable = [](const QString &page) {
        QWidget *votre = fenetre(QStringLiteral("Votre table"));
        ASSERT_TRUE(votre);
        appuieF1(votre);
        EXPECT_EQ(pageAide().toStdString(), page.toStdString());
        fermeAide();
        ASSERT_TRUE(clique(votre, QStringLiteral("Aide")));
        EXPECT_EQ(pageAide().toStdString(), page.toStdString());
        fermeAide();
        ASSERT_TRUE(clique(votre, QStringLiteral("Annuler la table")));
    };
    m->JeuenRseaulocal1->trigger();
    QWidget *local = fenetre(QStringLiteral("Connexion"));
    ASSERT_TRUE(local);
    appuieF1(local);
    EXPECT_EQ(pageAide(), QStringLiteral("1013.html"));
    fermeAide();
    ASSERT_TRUE(clique(local, QStringLiteral("&O K")));
    aideDeVotreTable(QStringLiteral("1013.html"));

    // The notice of a table that keeps the federation's signalling, met at the lobby's join.
    Uinternet::TInternet *l = salon(tableListee(2201, "f", "t"));
    ASSERT_EQ(l->tables->count(), 2);
    QString vue;
    ReponseModale notice(QStringLiteral("Table FFT"), QStringLiteral("Non"), [&vue](QWidget *w) {
        appuieF1(w);
        vue = pageAide();
    });
    l->tables->setCurrentRow(1);
    l->Brejoindre->click();
    EXPECT_EQ(notice.vues, 1);
    EXPECT_EQ(vue, QStringLiteral("1031.html"));

    // A table created from the lobby.
    Umain::CreeFenetresDemarrage();
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("GET /testconnexion.php 200 corps=1"));
    ASSERT_TRUE(web.repond("GET * 200 corps=ok"));
    Uoptions::PasFermerInternet = false;
    Uia::nombre = 4;
    l->Bcreer->click();
    ASSERT_TRUE(Ucreertable::CreerTable()->isVisible());
    Ucreertable::CreerTable()->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); }));
    aideDeVotreTable(QStringLiteral("1005.html"));
}

// A guest drops during the deal while the host types in the table chat: the window that asks what
// to do with the seat gives the keyboard back to the chat.
TEST_F(TableReseau, LaFenetreDuJoueurPartiRendLeFocusAuChat)
{
    const quint16 port = hebergeParLeMenu(m);
    ASSERT_NE(port, 0);
    QTemporaryDir racine;
    auto invite = std::make_unique<InstanceEssai>(racine, QStringLiteral("Invite"),
                                                  QStringList{QStringLiteral("--rejoint"),
                                                              QStringLiteral("127.0.0.1:%1").arg(port),
                                                              QStringLiteral("--auto")});
    ASSERT_TRUE(attendQue([] { return MaTable.connected[2] && MaTable.EstPret[2]; })) << invite->journal().toStdString();
    ASSERT_TRUE(clique(fenetre(QStringLiteral("Votre table")), QStringLiteral("Démarrer")));
    ASSERT_EQ(EtatReseau, TEtatReseau::Donne);
    // The deal waits for the host's bid, the table in front: nothing brings it forward again now.
    ASSERT_TRUE(attendQue([this] {
        return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne && m->isActiveWindow();
    }));
    ASSERT_TRUE(choisit(m->MDiscussions, m->Spare1));
    ASSERT_TRUE(Uchat::Visible());
    Uchat::Chat()->activateWindow();
    ASSERT_TRUE(attendQue([] { return Uchat::Actif(); }));

    Activations actives;
    invite.reset();
    QWidget *parti = nullptr;
    ASSERT_TRUE(attendQue([&] { return (parti = fenetre(QStringLiteral("Un joueur s'est déconnecté !"))); }));
    EXPECT_TRUE(attendQue([&] {
        return actives.puis(QStringLiteral("Un joueur s'est déconnecté !"), QStringLiteral("Chat")) && Uchat::Actif();
    })) << actives.titres.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(parti->isVisible());
}

// Two guests drop one after the other during the deal: the host's window names each person who
// left, though the computer takes each seat, and its name, as it drops.
TEST_F(TableReseau, LaFenetreDuJoueurPartiNommeChaqueInvite)
{
    hote(0, true);
    ASSERT_TRUE(Uia::jou[2].humain && Uia::jou[3].humain);
    sktSessionClosed(SlotDe3, 0);
    sktSessionClosed(SlotDe2, 0);
    QWidget *parti = fenetre(QStringLiteral("Un joueur s'est déconnecté !"));
    ASSERT_TRUE(parti);
    QStringList lignes;
    for (const QLabel *l : parti->findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("s'est déconnecté")) && l->text() != parti->windowTitle() && l->isVisible())
            lignes << l->text();
    EXPECT_EQ(lignes.join(QLatin1Char('|')).toStdString(), "Invite s'est déconnecté\nChloe s'est déconnecté");
}

// A guest leaves after its bid, and the deal then ends passed out: the host's question about the
// seat ("continue with the computer or stop") is over with the deal, and closes as the your-table
// window comes; nothing asks about a deal already over while "Démarrer" is live.
TEST_F(TableReseau, LaQuestionDuJoueurPartiSeFermeAvecLaDonne)
{
    struct : Usimulation::TChoixSimples {
        std::uint8_t Contrat(std::uint8_t) override { return Passe; }
    } passe;
    struct Remet {
        ~Remet() { Uia::SourceChoix = nullptr; }
    } remet;
    Uia::SourceChoix = &passe;
    // The guest bids first, then a computer seat, the host, and the other computer seat.
    hote(3);
    ASSERT_EQ(Uextensions::encour, 3);
    DataReseau(LigneContrat(TContrat{TEtape{std::uint8_t(LastData + 1), NumeroPartie}, Passe, "1", {}}), SlotDe3);
    ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; })) << montre();
    m->Ccontrat[Passe]->click();
    sktSessionClosed(SlotDe3, 0);
    ASSERT_TRUE(fenetre(QStringLiteral("Un joueur s'est déconnecté !"))) << montre();
    ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); })) << montre();
    EXPECT_FALSE(fenetre(QStringLiteral("Un joueur s'est déconnecté !"))) << montre();
    EXPECT_TRUE(m->isEnabled());
}

// At a guest's table two people go during the deal, one of them kicked: the guest is told in one
// window, a line each, that holds nothing up (no box waits in the host's line): its deal goes on,
// and it says it is ready for the next. A person the host seats again goes out of the window,
// which closes once nobody is left in it.
TEST_F(TableReseau, LesDepartsSontDitsSansRetenirLaTable)
{
    MaTable.connected[1] = MaTable.connected[3] = true;
    MaTable.NomJou[1] = QStringLiteral("Chloe");
    MaTable.NomJou[3] = QStringLiteral("Marc");
    invite(false);
    ASSERT_EQ(Uia::jou[2].pseudo, QStringLiteral("Chloe"));
    ASSERT_EQ(Uia::jou[4].pseudo, QStringLiteral("Marc"));
    DataReseau(LigneDepart(TDepart{2, false, Uextensions::NomsBots[2]}), SlotServeur);
    DataReseau(LigneDepart(TDepart{4, true, Uextensions::NomsBots[4]}), SlotServeur);
    EXPECT_TRUE(boites.isEmpty()) << montre();
    const auto lignes = [] { return UDepartJoueur::Lignes().join(u'|').toStdString(); };
    EXPECT_EQ(lignes(), "Chloe a quitté la table !|Marc a été kické !");
    QWidget *avis = fenetre(QStringLiteral("Erreur table"));
    ASSERT_TRUE(avis) << montre();
    EXPECT_EQ(avis->windowModality(), Qt::NonModal);
    EXPECT_EQ(Uia::jou[2].pseudo, Uextensions::NomsBots[2]);
    personneNePrend();
    EXPECT_TRUE(ecritsSur(SlotServeur).contains(LignePret(3))) << "the guest is not ready for the next deal";
    EXPECT_EQ(lignes(), "Chloe a quitté la table !|Marc a été kické !");
    // Chloe is seated again, then Marc.
    table t = MaTable;
    t.connected[1] = true;
    t.NomJou[1] = QStringLiteral("Chloe");
    t.connected[3] = false;
    t.NomJou[3] = Uextensions::NomsBots[4];
    DataReseau(LigneInfosTable(InfosTable(t)), SlotServeur);
    EXPECT_EQ(lignes(), "Marc a été kické !");
    t.connected[3] = true;
    t.NomJou[3] = QStringLiteral("Marc");
    DataReseau(LigneInfosTable(InfosTable(t)), SlotServeur);
    EXPECT_FALSE(fenetre(QStringLiteral("Erreur table"))) << montre();
}

// The host's your-table window: a guest kicked, then a guest whose program ends, each takes its
// row away; every row shown names a person at the table, with no empty one between.
TEST_F(TableReseau, VotreTableNeGardePasLaRangeeDUnInvitePartiOuKicke)
{
    IsServ = true;
    JeuReseau = true;
    Uia::nombre = 4;
    MaTable.nombre = 4;
    InitCreationTable();
    for (const auto &[rangee, slot, nom] : {std::tuple{1, SlotDe2, QStringLiteral("Chloe")},
                                            std::tuple{2, SlotDe3, QStringLiteral("Invite")}}) {
        MaTable.connected[rangee] = true;
        MaTable.NumSock[rangee] = slot;
        MaTable.NomJou[rangee] = nom;
        socketAccepte[slot] = true;
    }
    Uvotretable::afficheTable();
    QWidget *votre = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(votre);
    const auto rangees = [votre] {
        QStringList l;
        for (int k = 0; k <= 4; ++k)
            if (const auto *n = votre->findChild<QLabel *>(QStringLiteral("Label%1").arg(k + 4)); n && n->isVisible())
                l << n->text();
        return l.join(u'|').toStdString();
    };
    const std::string hote = MaTable.NomServ.toStdString();
    ASSERT_EQ(rangees(), hote + "|Chloe|Invite");
    QPushButton *kick = nullptr;
    for (QPushButton *b : votre->findChildren<QPushButton *>())
        if (!kick && b->isVisible() && b->text() == QStringLiteral("Kicker"))
            kick = b;
    ASSERT_TRUE(kick);
    kick->click();
    ASSERT_FALSE(MaTable.connected[1]);
    EXPECT_EQ(rangees(), hote + "|Invite");
    sktSessionClosed(SlotDe3, 0);
    EXPECT_EQ(rangees(), hote);
}

// A player admitted at a table whose entry the host filters: the accept window's OK sounds the
// system's beep, not the game's beep sound.
TEST_F(TableReseau, LAdmissionSonneLeBipDuSysteme)
{
    const quint16 port = hebergeParLeMenu(m);
    ASSERT_NE(port, 0);
    QWidget *votre = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(votre);
    for (QRadioButton *b : votre->findChildren<QRadioButton *>())
        if (b->text() == QStringLiteral("Entrée filtrée"))
            b->click();
    ASSERT_EQ(MaTable.ModeEntree, 2);
    QStringList joues;
    Usons::setSortie([&](const QString &f, const Usons::TWave &, double, double) { joues << f; });
    int systeme = 0;
    Usons::Beep = [&] { ++systeme; };
    Usons::enabled = true;
    Usons::construitSons();

    QTemporaryDir racine;
    InstanceEssai invite(racine, QStringLiteral("Invite"),
                         {QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port)});
    QWidget *accepte = nullptr;
    ASSERT_TRUE(attendQue([&] { return (accepte = fenetre(QStringLiteral("Nouveau joueur connecté"))); }))
        << invite.journal().toStdString();
    ASSERT_TRUE(clique(accepte, QStringLiteral("&O K")));
    ASSERT_TRUE(MaTable.connected[2]);
    EXPECT_EQ(systeme, 1);
    for (const QString &f : joues)
        EXPECT_FALSE(f.contains(QStringLiteral("jeubeep"))) << f.toStdString();
    // The game's beep falls back on the system's when its sound does not play: it must play here,
    // or the two could not be told apart.
    joues.clear();
    Usons::beepjeu();
    EXPECT_TRUE(joues.join(u'|').contains(QStringLiteral("actions/jeubeep/"))) << joues.join(u'|').toStdString();
    EXPECT_EQ(systeme, 1);
    Usons::setSortie(nullptr);
}

// While the player waits at a table joined from the lobby, his pseudo is the table's: the sign-up
// window shows it locked.
TEST_F(TableReseau, LePseudoResteFigeALaTable)
{
    Ecrivain = nullptr;
    QTcpServer hote;
    ASSERT_TRUE(hote.listen(QHostAddress::LocalHost, 0));
    Uinternet::TInternet *l = salon(tableListee(hote.serverPort(), "n", "t"));
    l->tables->setCurrentRow(1);
    l->Brejoindre->click();
    ASSERT_TRUE(attendQue([&] { return hote.hasPendingConnections(); }));
    QTcpSocket *s = hote.nextPendingConnection();
    ASSERT_TRUE(attendQue([s] { return s->bytesAvailable() > 0; }));
    s->write(accueil());
    ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); }));
    EXPECT_FALSE(l->isVisible());
    QAction *infos = m->findChild<QAction *>(QStringLiteral("Modifierinfos1"));
    ASSERT_TRUE(infos);
    ASSERT_TRUE(choisit(m->MOptions, infos));
    Uinscription::Tinscription *f = Uinscription::Inscription();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_FALSE(f->Lpseudo->isEnabled());
}

// The host of a table that forbids messengers is asked, at the start, whether the ones found during
// the game may be closed: "Non" starts nothing, "Oui" starts the deal.
TEST_F(TableReseau, LHoteDonneSonAccordPourLesMessageriesAuDemarrage)
{
    ASSERT_NE(hebergeParLeMenu(m), 0);
    QWidget *votre = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(votre);
    for (QCheckBox *c : votre->findChildren<QCheckBox *>())
        if (c->text() == QStringLiteral("Messageries autorisées") && c->isChecked())
            c->click();
    ASSERT_FALSE(MaTable.accepteMessageries);
    // The checks look at none of the machine's programs (other tests' programs run meanwhile).
    Uinternet::ProcessusRegarde = [](qint64) { return false; };
    {
        ReponseModale non(QStringLiteral("Messageries Interdites"), QStringLiteral("Non"));
        ASSERT_TRUE(clique(votre, QStringLiteral("Démarrer")));
        EXPECT_EQ(non.vues, 1);
        EXPECT_FALSE(Uextensions::PartieEnCours);
        EXPECT_TRUE(Uvotretable::Visible());
    }
    ReponseModale oui(QStringLiteral("Messageries Interdites"), QStringLiteral("Oui"));
    ASSERT_TRUE(clique(votre, QStringLiteral("Démarrer")));
    EXPECT_EQ(oui.vues, 1);
    ASSERT_TRUE(Uextensions::PartieEnCours);
    // The consent the scans of the deal act on.
    EXPECT_TRUE(Uinternet::FermetureMessageriesAcceptee());
    EXPECT_TRUE(attendQue([] { return !Uinternet::ScanMessageriesEnCours(); }));
}

// The host of the watched table invites the spectator to a seat: "Rejoindre" puts away the play
// help and the hands viewer of the table left, and at the new table, which forbids messengers, the
// player is asked for his consent.
TEST_F(TableReseau, LInvitationDeLHoteRangeLesFenetresDuJeuEtDemandeLAccord)
{
    invite(true);
    Ecrivain = nullptr;
    ASSERT_TRUE(choisit(m->MOptions, m->MaideAuJeu));
    m->BVoirLesJeux->click();
    ASSERT_TRUE(UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible());
    ASSERT_TRUE(UVoirLesJeux::VoirLesJeux && UVoirLesJeux::VoirLesJeux->isVisible());

    Uinternet::ProcessusRegarde = [](qint64) { return false; };
    QTcpServer table2;
    ASSERT_TRUE(table2.listen(QHostAddress::LocalHost, 0));
    DataReseau(LigneInvitation({QStringLiteral("Hote"), QStringLiteral("127.0.0.1"),
                                QString::number(table2.serverPort())}),
               SlotServeur);
    QWidget *invitation = nullptr;
    ASSERT_TRUE(attendQue([&] { return (invitation = fenetre(QStringLiteral("Invitation"))); }));
    ReponseModale notice(QStringLiteral("Messageries Interdites"), QStringLiteral("Oui"));
    ASSERT_TRUE(clique(invitation, QStringLiteral("Rejoindre")));
    EXPECT_FALSE(UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible());
    EXPECT_FALSE(UVoirLesJeux::VoirLesJeux && UVoirLesJeux::VoirLesJeux->isVisible());
    EXPECT_FALSE(m->MaideAuJeu->isChecked());

    ASSERT_TRUE(attendQue([&] { return table2.hasPendingConnections(); }));
    QTcpSocket *s = table2.nextPendingConnection();
    ASSERT_TRUE(attendQue([s] { return s->bytesAvailable() > 0; }));
    EXPECT_EQ(std::uint8_t(s->readAll().at(0)), MsgDemandeEntree);
    s->write(accueil(false));
    ASSERT_TRUE(attendQue([&] { return notice.vues == 1; }));
    EXPECT_TRUE(Uvotretable::Visible());
    EXPECT_TRUE(Uinternet::FermetureMessageriesAcceptee());
}

// The host looks at the previous trick while the guest's card is awaited: the card that comes
// meanwhile waits for the click that closes the look, then is played.
TEST_F(TableReseau, LaCarteRecueAttendLaFinDuPliPrecedent)
{
    // The host takes a garde, so that the tricks are played.
    struct : Usimulation::TChoixSimples {
        std::uint8_t Contrat(std::uint8_t seat) override { return seat == 1 && Uextensions::Cmax < 2 ? 2 : 0; }
    } choix;
    Uia::SourceChoix = &choix;
    Uextensions::FixeGraine(23);
    hote();
    const auto etape = [] { return TEtape{std::uint8_t(LastData + 1), NumeroPartie}; };
    for (int k = 0; k < 5000 && Uextensions::AttenteDe != Uextensions::Attente::AucuneDonne; ++k) {
        if (Uextensions::encour == 3 && Uextensions::AttenteDe == Uextensions::Attente::RienAttendu) {
            if (LastData + 1 <= Uia::nombre + 1) {
                DataReseau(LigneContrat(TContrat{etape(), 0, "1", {}}), SlotDe3);
                continue;
            }
            if (Uia::nbplis >= 2)
                break;
            const Uia::CartesJouables j = Uia::cartesJouables(3);
            DataReseau(LigneCarte(TCarteMsg{etape(), j.cartes[0], Uia::nbplis == 1, Uia::nbplis == 1 ? "00000" : "", {}, {}}),
                       SlotDe3);
            continue;
        }
        if (!Usimulation::Etape())
            break;
    }
    ASSERT_GE(Uia::nbplis, 2) << "nobody took: no trick was played";
    ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::RienAttendu);
    ASSERT_TRUE(m->PliPrec->isVisible());
    m->PliPrecClick();
    EXPECT_EQ(Uextensions::AttenteDe, std::uint8_t(Uextensions::Attente::RienAttendu + Uextensions::Attente::PliPrecedent));
    const Tcarte carte = Uia::cartesJouables(3).cartes[0];
    DataReseau(LigneCarte(TCarteMsg{etape(), carte, false, "", {}, {}}), SlotDe3);
    EXPECT_TRUE(Uia::jou[3].jeu.has(carte)) << "applied under the previous trick";
    m->FormClick(QPoint(-1, -1));
    EXPECT_FALSE(Uia::jou[3].jeu.has(carte));
    EXPECT_TRUE(m->PliPrec->isEnabled());
}

TEST_F(TableReseau, LesSalutationsPartentEtLeHautParleurSAffiche)
{
    hote();
    Usons::enabled = true;
    m->VoixClick(7);
    ASSERT_FALSE(EnvoisRecents.isEmpty());
    const auto v = LitVoix(EnvoisRecents.last());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->son, 36);
    // A guest's greeting that names its seat puts the speaker beside that seat's name.
    TVoix recu{30, 3, true};
    socketAccepte[SlotDe3] = true;
    DataReseau(LigneVoix(recu), SlotDe3);
    EXPECT_TRUE(m->Ison->isVisible());
    EXPECT_EQ(m->Ison->y(), Umain::ens[3].nom->y() - 4);
    EXPECT_TRUE(m->TimerSon->isActive());
    m->TimerSonTimer();
    EXPECT_FALSE(m->Ison->isVisible());
}

// A spectator with the usual pauses and a click asked after each bid: the first bid pauses as
// usual, without a click; the bids that arrive meanwhile wait in the queue, then are played
// without pauses until the spectator has caught up; the dog, shown for a pause, passes by itself.
TEST_F(TableReseau, LeSpectateurNAttendAucunClicEtRattrapeLaTable)
{
    using Uextensions::AttenteDe;
    namespace A = Uextensions::Attente;
    Uoptions::DelaiContrat = 9;
    Uoptions::DelaiPli = 8;
    Uoptions::AttContratClick = true;
    invite(true);
    const auto contrat = [](std::uint8_t etape, std::uint8_t c) {
        DataReseau(LigneContrat(TContrat{{etape, 1}, c, "1", {}}), SlotServeur);
    };
    contrat(2, Garde);
    EXPECT_EQ(AttenteDe, A::PauseContrat);
    EXPECT_EQ(Uextensions::attente.intervalle, 910);
    for (std::uint8_t etape : {3, 4, 5})
        contrat(etape, Passe);
    EXPECT_EQ(NumBuff, 3);
    ASSERT_TRUE(attendQue([] { return NumBuff < 3; }));
    EXPECT_EQ(AttenteDe, A::PauseContrat);
    EXPECT_EQ(Uextensions::attente.intervalle, 10);
    // The last bid, caught up: the dog is shown, then passes by itself.
    ASSERT_TRUE(attendQue([] { return AttenteDe == A::ChienMontre; }));
    EXPECT_EQ(NumBuff, 0);
    ASSERT_TRUE(attendQue([] { return Uextensions::DejaVuChien && AttenteDe == A::RienAttendu; }));
    EXPECT_FALSE(m->Ichien->isVisible());
}

// Another seat's bubble grows under the mouse to show its whole line, and shrinks back when the
// mouse leaves it; one's own bubble, the line being typed, keeps its size.
TEST_F(TableReseau, LaBulleDUnAutreSAgranditSousLaSouris)
{
    hote();
    Uinterface::ChgChat(2, true);
    QLineEdit *autre = Umain::ens[3].memo;
    QLineEdit *moi = Umain::ens[Uia::mapos].memo;
    ASSERT_TRUE(autre->isVisible() && moi->isVisible());
    const QString ligne = QStringLiteral("Invite> ") + QStringLiteral("une ligne bien plus longue que la bulle ").repeated(3);
    autre->setText(ligne);
    const auto survole = [](QWidget *w) {
        QEnterEvent e(QPointF(5, 5), w->mapTo(w->window(), QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &e);
    };
    auto *loupe = m->tapis->findChild<QPlainTextEdit *>(QStringLiteral("LoupeBulle"));
    ASSERT_TRUE(loupe);
    survole(moi);
    EXPECT_FALSE(loupe->isVisible());
    survole(autre);
    ASSERT_TRUE(loupe->isVisible());
    EXPECT_EQ(loupe->geometry(), QRect(autre->pos(), QSize(200, 150)));
    EXPECT_EQ(loupe->toPlainText(), ligne);
    EXPECT_EQ(loupe->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(loupe->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(loupe, &sortie);
    EXPECT_FALSE(loupe->isVisible());
}

// A tournament server's table is played without the rising pair, whatever the preferences say.
TEST_F(TableReseau, UneTableDeServeurDeTournoiSeJoueSansTenueMontante)
{
    for (const bool serveur : {false, true}) {
        Ufftia::Montante = true;
        IsTournoiJava = serveur;
        MaTable.nombre = 4;
        Uextensions::initPournouvellePartieOn();
        EXPECT_EQ(Ufftia::Montante, !serveur);
    }
    IsTournoiJava = false;
}

TEST_F(TableReseau, LaFenetreDeChatSuitLeModeEtSaCroixNeBougeQueLaCoche)
{
    const struct {
        std::uint8_t mode;
        bool visible;
        std::uint8_t cocheApresFermeture;
    } cas[] = {{0, false, 0}, {1, true, 0}, {2, false, 2}, {3, true, 2}};
    for (const auto &c : cas) {
        Uinterface::ChgChat(c.mode, true);
        EXPECT_EQ(Uchat::Visible(), c.visible) << int(c.mode);
        EXPECT_EQ(Uinterface::ModeChat, c.mode);
        if (!c.visible)
            continue;
        Uchat::Chat()->close();
        EXPECT_FALSE(Uchat::Visible());
        EXPECT_EQ(Uinterface::ModeChat, c.mode);
        const QAction *coches[4] = {m->Aucune1, m->Spare1, m->Surletapis1, m->Lesdeux1};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(coches[k]->isChecked(), k == c.cocheApresFermeture) << int(c.mode) << ' ' << k;
    }
}

TEST_F(TableReseau, LaLigneDuChatEnvoieRemplaceEtCensure)
{
    hote();
    Uchat::Montre();
    auto *texte = Uchat::Chat()->findChild<QLineEdit *>(QStringLiteral("MonTexte"));
    auto *envoyer = Uchat::Chat()->findChild<QPushButton *>(QStringLiteral("SendButton"));
    ASSERT_TRUE(texte && envoyer);
    // An empty line sends nothing and shows nothing.
    const int avant = int(Uchat::Lignes().size());
    envoyer->click();
    EXPECT_EQ(Uchat::Lignes().size(), avant);
    EXPECT_TRUE(ecrits.isEmpty());
    // The table's censorship, when the server asks for it, passes over the line.
    Uinternet::ChargeCensure(QByteArrayLiteral("zut\n"));
    Uextensions::CensureTable = true;
    texte->setText(QStringLiteral("zut alors"));
    envoyer->click();
    EXPECT_TRUE(texte->text().isEmpty());
    ASSERT_EQ(ecritsSur(SlotDe3).size(), 1);
    EXPECT_EQ(LitChat(ecritsSur(SlotDe3)[0])->texte, QStringLiteral("@!#$"));
    EXPECT_EQ(Uchat::Lignes().last(), QStringLiteral("Hote> @!#$"));
    Uextensions::CensureTable = false;
    texte->setText(QStringLiteral("zut alors"));
    envoyer->click();
    EXPECT_EQ(Uchat::Lignes().last(), QStringLiteral("Hote> zut alors"));
    Uinternet::resetCensure();
}

TEST_F(TableReseau, UnServeurOuvreLesFenetresDuMatchParEquipes)
{
    TPlacementJoueurs p;
    p.rotation = 2;
    p.score = QStringLiteral("12 - 3");
    p.defenseurs = {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4")};
    p.attaquants = {QStringLiteral("A1"), QStringLiteral("A2"), QString(), QString()};
    DataReseau(LignePlacementJoueurs(p), AucunSlot);
    EXPECT_EQ(UplacementJoueurs::rotation, 2);
    EXPECT_EQ(UplacementJoueurs::defenseurs[3], QStringLiteral("D3"));
    EXPECT_EQ(UplacementJoueurs::attaquants[2], QStringLiteral("A2"));
    ASSERT_TRUE(UplacementJoueurs::placementJoueurs);
    EXPECT_TRUE(UplacementJoueurs::placementJoueurs->isVisible());

    TScoreDefi s;
    s.equipe1 = QStringLiteral("Nord");
    s.equipe2 = QStringLiteral("Sud");
    s.nbDonnes = 2;
    s.nbDonnesMax = 8;
    s.score1 = 1414;
    s.donnes = {{120, 40, 1414, 0}, {30, 60, 1414, 0}};
    DataReseau(LigneScoreDefi(s), AucunSlot);
    EXPECT_EQ(UmatchScore::equipe2, QStringLiteral("Sud"));
    EXPECT_EQ(UmatchScore::nbDonnes, 2);
    EXPECT_EQ(UmatchScore::scores2[2], 60);
    ASSERT_TRUE(UmatchScore::matchScore);
    EXPECT_TRUE(UmatchScore::matchScore->isVisible());
}

TEST_F(TableReseau, LeMenuDeLaListeDesSpectateurs)
{
    hote();
    struct Cas {
        int spectateurs;
        bool tableComplete;
        bool actifs, inviter;
    } cas[] = {{0, false, false, false}, {1, false, true, true}, {1, true, true, false}};
    for (const Cas &c : cas) {
        for (int j = 1; j <= 10; ++j)
            spectateurs[j].connected = j <= c.spectateurs;
        spectateurs[1].pseudo = QStringLiteral("Vue");
        MaTable.connected[1] = MaTable.connected[3] = c.tableComplete;
        Ulistespectateurs::MajListeSpectateurs();
        QListWidget *grille = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Liste des spectateurs"))
                grille = w->findChild<QListWidget *>();
        ASSERT_TRUE(grille);
        emit grille->customContextMenuRequested(grille->visualItemRect(grille->item(2 < grille->count() ? 2 : 1)).center());
        auto *menu = grille->window()->findChild<QMenu *>();
        ASSERT_TRUE(menu);
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const bool attendu = a->text() == QStringLiteral("Inviter comme joueur") ? c.inviter : c.actifs;
            EXPECT_EQ(a->isEnabled(), attendu) << a->text().toStdString() << ' ' << c.spectateurs << c.tableComplete;
        }
        menu->hide();
    }
}

// The player hosts a table through the local-network window and a second program sits down: the
// spectator list and the chat modes are reached through the menus, before and during the deal.
TEST_F(TableReseau, UnJoueurHebergeUnInviteEtOuvreLesMenusDeLaTable)
{
    Ecrivain = nullptr;
    MonPort = QStringLiteral("0");
    Uia::nombre = 4;
    // At the start menu the table's entries are off.
    EXPECT_FALSE(choisit(m->MOptions, m->Listedesspectateurs1));
    EXPECT_FALSE(choisit(m->MDiscussions, m->Spare1));

    m->JeuenRseaulocal1->trigger();
    QWidget *local = fenetre(QStringLiteral("Connexion"));
    ASSERT_TRUE(local);
    ASSERT_TRUE(local->findChild<QRadioButton *>()->isChecked());
    for (QPushButton *b : local->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("&O K"))
            b->click();
    ASSERT_TRUE(Uvotretable::Visible());
    const quint16 port = Ureseau::PortEcoute();
    ASSERT_NE(port, 0);
    QWidget *votre = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(votre);
    // The host's start button has the focus; its own name carries the greetings.
    EXPECT_EQ(votre->focusWidget() ? votre->focusWidget()->property("text").toString() : QString(),
              QStringLiteral("Démarrer"));
    EXPECT_TRUE(salutations(votre->findChild<QLabel *>(QStringLiteral("Label4"))));

    QTemporaryDir racine;
    InstanceEssai invite(racine, QStringLiteral("Invite"),
                         {QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(attendQue([] { return MaTable.connected[2]; })) << invite.journal().toStdString();
    EXPECT_EQ(MaTable.NomJou[2], QStringLiteral("Invite"));
    // Only one's own name carries the greetings.
    EXPECT_FALSE(salutations(votre->findChild<QLabel *>(QStringLiteral("Label6"))));

    ASSERT_TRUE(choisit(m->MOptions, m->Listedesspectateurs1));
    ASSERT_TRUE(fenetre(QStringLiteral("Liste des spectateurs")));
    EXPECT_EQ(Ulistespectateurs::Lignes().value(0), QStringLiteral("0 spectateur connecté"));
    ASSERT_TRUE(choisit(m->MDiscussions, m->Spare1));
    EXPECT_EQ(Uinterface::ModeChat, 1);
    EXPECT_TRUE(Uchat::Visible());

    // The deal starts; the entries stay within reach.
    for (QPushButton *b : votre->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Démarrer"))
            b->click();
    ASSERT_TRUE(Uextensions::PartieEnCours);
    EXPECT_FALSE(Uvotretable::Visible());
    ASSERT_TRUE(choisit(m->MDiscussions, m->Surletapis1));
    EXPECT_EQ(Uinterface::ModeChat, 2);
    EXPECT_FALSE(Uchat::Visible());
    EXPECT_TRUE(choisit(m->MOptions, m->Listedesspectateurs1));
}

// A join accepted: the game entries go off, and the Internet entry or the competition-space
// entry stays by the space; the your-table window opens with the table's menus and drops a
// pending request for the lobby's list of tables.
TEST_F(TableReseau, UneEntreeAccepteeRegleLesMenus)
{
    // The lobby's list of tables is slow to come: the your-table window drops the request.
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("GET * 200 attente=30000 corps=x"));
    DejaAuthentifie = true;
    for (const bool compet : {false, true}) {
        SCOPED_TRACE(compet);
        Uinterface::lancemenu();
        Uextensions::espaceCompetition = compet;
        Uinternet::BrafraichirClick(false);
        ASSERT_TRUE(Uinternet::ListeEnCours());
        JeuReseau = true;
        IsServ = false;
        MaTable.ServSock = SlotServeur;
        table t;
        t.nombre = 4;
        t.etat = EtatTable::EnAttente;
        t.NomServ = QStringLiteral("Hote");
        t.connected[2] = true;
        t.NomJou[2] = QStringLiteral("Moi");
        DataReseau(LigneReponseEntree(TReponseEntree{CodeEntree::Accepte, 3, InfosTable(t), {}, {}}), SlotServeur);
        ASSERT_TRUE(Uvotretable::Visible());
        EXPECT_FALSE(Uinternet::ListeEnCours());
        EXPECT_FALSE(m->JeuSeul1->isEnabled());
        EXPECT_FALSE(m->JeuenRseaulocal1->isEnabled());
        EXPECT_EQ(m->JeusurInternet1->isEnabled(), !compet);
        EXPECT_EQ(m->Tournois1->isEnabled(), compet);
        EXPECT_TRUE(m->Listedesspectateurs1->isEnabled());
        EXPECT_TRUE(m->Discussions1->isEnabled());
        // A guest's focus goes to the host's information button; its own seat carries the greetings.
        QWidget *votre = fenetre(QStringLiteral("Votre table"));
        ASSERT_TRUE(votre);
        EXPECT_EQ(votre->focusWidget() ? votre->focusWidget()->property("text").toString() : QString(),
                  QStringLiteral("Infos"));
        EXPECT_TRUE(salutations(votre->findChild<QLabel *>(QStringLiteral("Label6"))));
        EXPECT_FALSE(salutations(votre->findChild<QLabel *>(QStringLiteral("Label4"))));
        // "Infos" opens the host's page on the site.
        pages.clear();
        if (auto *infos = qobject_cast<QPushButton *>(votre->focusWidget()))
            infos->click();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Hote&ALT=1"))) << pages[0].toStdString();
        Uvotretable::Ferme();
    }
}

// A hosted Internet table leaves the web registry whichever way the player stops: the game
// menu's "Arrêter", the end-of-deal window's "Arrêter", and closing the main window, which waits
// for that request before it closes.
TEST_F(TableReseau, LaTableInternetQuitteLeRegistreParChacunDesTroisArrets)
{
    Umain::CreeFenetresDemarrage();
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("GET * 200 corps=ok"));
    reponse = Uboites::Bouton::Oui;
    const auto retraits = [&web] {
        int n = 0;
        for (const RequeteRecue &q : web.requetes())
            n += q.chemin() == "/jeu.php" && q.requete().contains("&&koa=3&&");
        return n;
    };

    hoteInternet();
    ASSERT_TRUE(choisit(m->MPartie, m->Arrter1));
    ASSERT_TRUE(attendQue([&] { return retraits() == 1; }));
    EXPECT_FALSE(Uextensions::PartieEnCours);

    hoteInternet();
    gardeJusquALaFin();
    Ufinpartie::finpartie->Barrete->click();
    ASSERT_TRUE(attendQue([&] { return retraits() == 2; }));

    hoteInternet();
    m->close();
    ASSERT_TRUE(attendQue([&] { return retraits() == 3 && !m->isVisible(); }));
}

// A player who opened a table from the lobby stops at the end of a deal with "Arrêter": the
// table chat window goes with the table, and the player is back at the lobby.
TEST_F(TableReseau, ArreterEnFinDeDonneRameneAuLobbySansLeChat)
{
    Umain::CreeFenetresDemarrage();
    Ecrivain = nullptr;
    ServeurWebEssai web;
    ASSERT_TRUE(web.pret());
    ASSERT_TRUE(web.repond("SALON #C\\n"));
    ASSERT_TRUE(web.repond("GET /testconnexion.php 200 corps=1"));
    // The table listens on the port the system gives it.
    MonPort = QStringLiteral("0");
    // A player who has read the site's notice and its welcome before.
    Uoptions::averti = true;
    Uoptions::MontreBienvenue = false;
    Uoptions::ConnexChatAuto = false;
    Uia::nombre = 4;
    m->menuClic(6);
    Uconnexion::TConnexion *c = Uconnexion::Connexion();
    ASSERT_TRUE(c->isVisible());
    c->pseudo->setText(QStringLiteral("Hote"));
    c->pass->setText(QStringLiteral("pw"));
    c->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uinternet::LobbyVisible(); }));
    Uinternet::Internet()->Bcreer->click();
    ASSERT_TRUE(Ucreertable::CreerTable()->isVisible());
    Ucreertable::CreerTable()->Bok->click();
    ASSERT_TRUE(attendQue([] { return Uvotretable::Visible(); }));
    EXPECT_FALSE(Uinternet::LobbyVisible());
    QWidget *votre = fenetre(QStringLiteral("Votre table"));
    ASSERT_TRUE(votre);
    for (QPushButton *b : votre->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Démarrer"))
            b->click();
    ASSERT_TRUE(Uextensions::PartieEnCours);
    ASSERT_TRUE(JeuInternet);
    ASSERT_TRUE(choisit(m->MDiscussions, m->Spare1));
    ASSERT_TRUE(Uchat::Visible());
    gardeJusquALaFin();
    Ufinpartie::finpartie->Barrete->click();
    EXPECT_FALSE(Uchat::Visible());
    EXPECT_TRUE(Uinternet::LobbyVisible());
    EXPECT_FALSE(Ufinpartie::finpartie->isVisible());
}

} // namespace

namespace {

// "Charger donne" of a table that lets its players load a deal, with a damaged file: the player
// is told which file could not be read and why, that it is kept, and that the table stays as it
// was; nothing is asked of the host.
TEST_F(TableReseau, UneDonneIllisibleChargeeALaTableEstNommeeEtRienNePart)
{
    JeuReseau = true;
    MaTable.nombre = 4;
    MaTable.Mapos = 3;
    MaTable.ServSock = SlotServeur;
    MaTable.chargeDonnePossible = true;
    MaTable.etat = EtatTable::EnAttente; // between deals
    Uvotretable::Montre();
    ASSERT_TRUE(Uvotretable::Visible());
    QPushButton *charger = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Votre table"))
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Charger donne") && b->isVisible())
                    charger = b;
    ASSERT_TRUE(charger);

    const QString fichier = dir.filePath("user") + "/abimee.don";
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10, 'x'));
    f.close();
    // The player picks the file in the open dialog: its path typed, then Return.
    ReponseFichiers choix(fichier, MainsHorsEcran());
    ecrits.clear();
    charger->click();

    ASSERT_EQ(choix.vues, 1);
    ASSERT_EQ(boites.size(), 1);
    const QString texte = boites[0].texte;
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Impossible de lire !\n\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QDir::toNativeSeparators(fichier))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("il fait 10 octets"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("conservé"))) << texte.toStdString();
    EXPECT_TRUE(ecrits.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(10, 'x'));
    Uvotretable::Ferme();
}

} // namespace

namespace {

// "Charger donne" at the host reads the file as the local game does: a file that is not 194 or 199
// bytes long is refused with the local game's words, even when it starts with a deal, and nothing
// starts; the five code bytes of a 199-byte file are the deal's imposed contracts, seat by seat,
// at the host and in the deal its guests receive (a digit a seat).
TEST_F(TableReseau, LaDonneChargeeALaTableSeLitCommeEnJeuSeul)
{
    IsServ = true;
    JeuReseau = true;
    Uia::nombre = 4;
    MaTable.nombre = 4;
    InitCreationTable();
    MaTable.connected[2] = true;
    MaTable.EstPret[2] = true;
    MaTable.NumSock[2] = SlotDe3;
    MaTable.NomJou[2] = QStringLiteral("Invite");
    MaTable.chargeDonnePossible = true;
    socketAccepte[SlotDe3] = true;
    Uextensions::nouvellePartie();
    ASSERT_TRUE(Uvotretable::Visible());
    QPushButton *charger = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Votre table"))
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Charger donne") && b->isVisible() && b->isEnabled())
                    charger = b;
    ASSERT_TRUE(charger);

    // A deal of four, dealer seat 2: the dog 1..6, then eighteen cards a seat.
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(2);
    for (int c = 1; c <= 78; ++c)
        (c <= 6 ? d.chien : d.jeux[(c - 7) / 18 + 1]).add(Tcarte(c));
    const QString base = dir.filePath("user") + "/base.don";
    ASSERT_TRUE(Uextensions::sauvedonne(base, d));
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    ASSERT_EQ(octets.size(), 194);
    const QByteArray codes("\x00\x02\x07\x09\x00", 5);   // the seats' codes; seat 5 has none at four

    const struct {
        const char *nom;
        QByteArray contenu;
    } refus[] = {
        {"969 octets", octets + QByteArray(775, '\x01')},
        {"195 octets", octets + '\x02'},
    };
    for (const auto &c : refus) {
        SCOPED_TRACE(c.nom);
        const QString fichier = dir.filePath("user") + "/longue.don";
        QFile l(fichier);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly | QIODevice::Truncate));
        l.write(c.contenu);
        l.close();
        boites.clear();
        ecrits.clear();
        ReponseFichiers choix(fichier, MainsHorsEcran());
        charger->click();
        ASSERT_EQ(choix.vues, 1);
        ASSERT_EQ(boites.size(), 1);
        EXPECT_EQ(boites[0].titre, QStringLiteral("Erreur fichier"));
        EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("il fait %1 octets, une donne en fait 194 (199 avec des "
                                                            "contrats imposés)")
                                                 .arg(c.contenu.size())))
            << boites[0].texte.toStdString();
        EXPECT_FALSE(Uextensions::PartieEnCours);
        EXPECT_TRUE(ecrits.isEmpty());
        EXPECT_TRUE(Uvotretable::Visible());
    }

    // 199 bytes: the deal starts with its codes, turned with the seats as the person chose.
    const QString fichier = dir.filePath("user") + "/imposee.don";
    QFile l(fichier);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write(octets + codes);
    l.close();
    boites.clear();
    ecrits.clear();
    ReponseFichiers choix(fichier, MainsHorsEcran());
    charger->click();
    ASSERT_EQ(choix.vues, 1);
    ASSERT_TRUE(Uextensions::PartieEnCours) << (boites.isEmpty() ? std::string() : boites[0].texte.toStdString());
    EXPECT_EQ(ContratObligatoire, ContratsParPlace);
    QByteArray chiffres = "-";
    for (int i = 1; i <= 4; ++i) {
        int j = 1;
        while (j <= 4 && !(d.jeux[j] == Uextensions::DonneEnCours.jeux[i]))
            ++j;
        ASSERT_LE(j, 4) << i;
        EXPECT_EQ(ContratsObligatoires[i], std::uint8_t(codes[j - 1])) << i;
        chiffres += char('0' + codes[j - 1]);
    }
    std::optional<TNouvelleDonne> recue;
    for (const auto &[slot, ligne] : ecrits)
        if (const auto n = LitNouvelleDonne(ligne, 4); n && slot == SlotDe3)
            recue = n;
    ASSERT_TRUE(recue);
    EXPECT_EQ(recue->contratImpose, chiffres);
}

} // namespace
