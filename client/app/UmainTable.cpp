// The main window at a network table: the player menu of another person's seat and the
// greetings menu of one's own name, the speaker picture beside a greeting's seat, the chat
// bubbles and the chat line of one's own seat, the spectator's box, the hidden log box and
// developer buttons, and what the table protocol asks of them.
#include "app/Umain.h"

#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UextensionsPref.h"
#include "app/Uinterface.h"
#include "app/UmainMenus.h"
#include "app/UmainReseau.h"
#include "app/UmatchScore.h"
#include "app/UplacementJoueurs.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "base/UinternetAmis.h"
#include "game/Uoptions.h"
#include "base/Uplacement.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauJeu.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauReception.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"

#include <QAction>
#include <QChildEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace Umain {

std::uint8_t NumPopUp = 0;

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

// The greetings by menu tag: caption and sound.
struct TVoixMenu {
    const char *nom;
    const char *texte;
    std::uint8_t son;
};
constexpr TVoixMenu Voix[8] = {{"Bonjour1", "Bonjour", 29},       {"Bnoisr1", "Bonsoir", 30},
                               {"Aurevoir1", "Au revoir", 32},    {"Bonnenuit1", "Bonne nuit", 31},
                               {"Bonnejourne1", "Bonne journée", 35}, {"Coucou1", "Coucou", 34},
                               {"Zoux1", "Zoux", 33},             {"Bravo1", "Bravo", 36}};

bool aTable()
{
    return Uextensions::JeuEnReseau() || Ureseau::LanceInt;
}

// A right press on a seat's name label reaches the table under it (the labels let mouse
// events through): the seat is found by the label's place.
class TFiltreSieges : public QObject {
public:
    explicit TFiltreSieges(Tmain *m) : QObject(m), m_fenetre(m) {}
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        const auto *s = static_cast<QMouseEvent *>(e);
        if (s->button() != Qt::RightButton)
            return false;
        const QPoint p = s->position().toPoint();
        for (int seat = 1; seat <= Uia::nombre && seat <= 5; ++seat) {
            const QLabel *nom = ens[seat].nom;
            const bool surNom = o == m_fenetre->tapis && nom && nom->isVisible() && nom->geometry().contains(p);
            // A photo is another person's only: one's own seat has the greetings on its name.
            const bool surPhoto = o == ens[seat].latete && seat != Uia::mapos;
            if (surNom || surPhoto)
                return m_fenetre->PbPopUp(std::uint8_t(seat), s->globalPosition().toPoint());
        }
        return false;
    }
private:
    Tmain *m_fenetre;
};

QPointer<QObject> filtreSieges;
QPointer<QObject> gardeChat;
// The table's other windows, placed as the chat is (FenetreDeTable).
QList<QPointer<QWidget>> fenetresDeTable;

bool montree(const QWidget *w)
{
    return w && w->isVisible() && !w->isMinimized();
}

// A window of the table's (its chat, the live score sheet), where it hides nothing the player
// reads or clicks on the table (the menus, the names, the hand, the boxes and buttons) nor the
// `fenetres` it keeps clear of: it stays where it is when it hides nothing there, else it goes to
// the place that hides least, at its size or smaller down to its least (on a small screen the
// table leaves room beside the hand only); its frame always inside the screen. The person's hand
// it leaves clear as it does those windows, whatever else it must hide instead: a corner of a
// card, small as it is, is what tells its rank and suit. A place that hides no less than where it
// is does not move it, and a place the player chose himself is kept.
void placeSurLaTable(QWidget *c, QList<QRect> fenetres)
{
    const Tmain *m = main;
    const QRect zone = Uplacement::Zone(c);
    if (!m || !m->isVisible() || m->isMinimized() || !zone.isValid() || Uplacement::PlaceeParLeJoueur(c))
        return;
    if (const QRect cartes = UaideAuJeu::MainSurLaTable(); !cartes.isEmpty())
        fenetres << cartes;
    // Its own frame once it has one, else the main window's: one window manager frames both.
    QMargins bords = c->windowHandle() ? c->windowHandle()->frameMargins() : QMargins();
    if (bords.isNull() && m->windowHandle())
        bords = m->windowHandle()->frameMargins();
    const QRect client = c->geometry();
    const QRect cadre = client.marginsAdded(bords);
    const qint64 ici = zone.contains(cadre) ? UaideAuJeu::CacheSurLaTable(cadre, fenetres) : -1;
    if (ici == 0)
        return;
    const QSize moindre = c->minimumSize();
    QList<QSize> tailles;
    for (int l : {client.width(), 240, moindre.width()})
        for (int h : {client.height(), 360, 280, moindre.height()})
            if (l <= client.width() && h <= client.height() && l >= moindre.width() && h >= moindre.height()
                && !tailles.contains(QSize(l, h)))
                tailles.append(QSize(l, h));
    std::stable_sort(tailles.begin(), tailles.end(),
                     [](QSize a, QSize b) { return a.width() * a.height() > b.width() * b.height(); });
    UaideAuJeu::TPlaceSurLaTable meilleure;
    QSize taille;
    for (const QSize t : tailles) {
        const UaideAuJeu::TPlaceSurLaTable p =
            UaideAuJeu::PlaceSurLaTable(t.grownBy(bords), zone, cadre.topLeft(), fenetres);
        if (taille.isEmpty() || p.cache < meilleure.cache) {
            meilleure = p;
            taille = t;
        }
        if (p.cache == 0)
            break;
    }
    if (taille.isEmpty() || (ici >= 0 && meilleure.cache >= ici))
        return;
    Uplacement::Deplace(c, QRect(meilleure.coin + QPoint(bords.left(), bords.top()), taille));
}

// The table's other windows first, by the table alone; then the chat, clear of them too (each
// keeping clear of the other would chase one another round the table).
void placeFenetresDeTable()
{
    QList<QRect> autres;
    for (const QPointer<QWidget> &w : fenetresDeTable)
        if (montree(w)) {
            placeSurLaTable(w, {});
            autres << w->frameGeometry();
        }
    placeSurLaTable(Uchat::Chat(), autres);
}

bool fenetreDeTableMontree()
{
    if (Uchat::Visible())
        return true;
    for (const QPointer<QWidget> &w : fenetresDeTable)
        if (montree(w))
            return true;
    return false;
}

// What comes on the table (a box, the hand, a seat's name), the table's window moving or one of
// the table's windows shown or framed: they look again at what they hide, once the table is laid
// out.
class TGardeChat : public QObject {
public:
    explicit TGardeChat(Tmain *m) : QObject(m), m_fenetre(m)
    {
        m_verification.setSingleShot(true);
        m_verification.setInterval(0);
        connect(&m_verification, &QTimer::timeout, this, [] { placeFenetresDeTable(); });
        m->installEventFilter(this);
        m->tapis->installEventFilter(this);
        for (QObject *o : m->tapis->children())
            if (o->isWidgetType())
                o->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (o == m_fenetre->tapis)
                if (QObject *enfant = static_cast<QChildEvent *>(e)->child(); enfant->isWidgetType())
                    enfant->installEventFilter(this);
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (fenetreDeTableMontree())
                m_verification.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    Tmain *m_fenetre;
    QTimer m_verification;
};

// The bubble of a seat shows its last line, its end in view.
void bulle(std::uint8_t seat, const QString &texte)
{
    if (seat == 0) {
        // A spectator's line goes to the last bubble on the table.
        for (int s = std::min<int>(Uia::nombre, 5); s >= 1; --s)
            if (ens[s].memo && ens[s].memo->isVisible()) {
                seat = std::uint8_t(s);
                break;
            }
        if (seat == 0)
            return;
    }
    if (seat > 5 || !ens[seat].memo)
        return;
    QLineEdit *m = ens[seat].memo;
    // One's own bubble is the chat line being typed: it is left alone.
    if (!m->isReadOnly() && !texte.isEmpty())
        return;
    m->setText(texte);
    m->setCursorPosition(int(texte.size()));
}

} // namespace

void FenetreDeTable(QWidget *w)
{
    fenetresDeTable.removeAll(nullptr);
    if (!w || fenetresDeTable.contains(w))
        return;
    fenetresDeTable << w;
    // Its showing and the window manager's frame make the windows look again.
    if (gardeChat)
        w->installEventFilter(gardeChat);
}

void Tmain::creeComposantsTable()
{
    // The player menu.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto item = [](QMenu *menu, const char *texte, const char *nom) {
        QAction *a = menu->addAction(QString::fromUtf8(texte));
        a->setObjectName(QLatin1String(nom));
        return a;
    };
    Infos1 = item(PopupMenu, "Infos", "Infos1");
    Beep1 = item(PopupMenu, "Beep", "Beep1");
    Prierdejouer1 = item(PopupMenu, "Prier de jouer", "Prierdejouer1");
    Bisous = item(PopupMenu, "Bisous", "Bisous1");
    Bisous->setVisible(false);
    Ping1 = item(PopupMenu, "Ping", "Ping1");
    PopupMenu->addSeparator();
    Kick1 = item(PopupMenu, "Kick", "Kick1");
    PopupMenu->addSeparator();
    Ajouter1 = item(PopupMenu, "Ajouter à \"mes amis\"", "Ajouter1");
    Ajoutermesignore1 = item(PopupMenu, "Ajouter à \"mes ignore\"", "Ajoutermesignore1");
    connect(Infos1, &QAction::triggered, this, &Tmain::Infos1Click);
    connect(Beep1, &QAction::triggered, this, &Tmain::Beep1Click);
    connect(Prierdejouer1, &QAction::triggered, this, [this] { Prierdejouer1Click(1); });
    connect(Bisous, &QAction::triggered, this, [this] { Prierdejouer1Click(2); });
    connect(Ping1, &QAction::triggered, this, &Tmain::Ping1Click);
    connect(Kick1, &QAction::triggered, this, &Tmain::Kick1Click);
    connect(Ajouter1, &QAction::triggered, this, &Tmain::Ajouter1Click);
    connect(Ajoutermesignore1, &QAction::triggered, this, &Tmain::Ajoutermesignore1Click);

    // The greetings menu.
    PopupMenuVoix = new QMenu(this);
    PopupMenuVoix->setObjectName(QStringLiteral("PopupMenuVoix"));
    Infos2 = item(PopupMenuVoix, "&Infos", "Infos2");
    connect(Infos2, &QAction::triggered, this,
            [] { OuvreAdresse(AdresseMesInfos()); });
    QMenu *voix = PopupMenuVoix->addMenu(QStringLiteral("&Voix"));
    voix->menuAction()->setObjectName(QStringLiteral("Voix1"));
    for (int tag = 0; tag < 8; ++tag)
        connect(item(voix, Voix[tag].texte, Voix[tag].nom), &QAction::triggered, this, [this, tag] { VoixClick(tag); });

    // The speaker picture and its hiding timer.
    Ison = new QLabel(tapis);
    Ison->setObjectName(QStringLiteral("Ison"));
    Ison->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
    Ison->resize(16, 16);
    Ison->hide();
    TimerSon = new QTimer(this);
    TimerSon->setSingleShot(true);
    TimerSon->setInterval(3000);
    connect(TimerSon, &QTimer::timeout, this, &Tmain::TimerSonTimer);

    // The spectator's box.
    Gspectateur->setTitle(QStringLiteral("Options Spectateur"));
    Gspectateur->resize(Gspectateur->width(), 118);
    auto *place = new QLabel(QStringLiteral("être à la place de :"), Gspectateur);
    place->setGeometry(8, 18, 124, 16);
    PlaceSpectateur = new QComboBox(Gspectateur);
    PlaceSpectateur->setObjectName(QStringLiteral("PlaceSpectateur"));
    PlaceSpectateur->setGeometry(8, 36, 124, 22);
    connect(PlaceSpectateur, &QComboBox::activated, this, &Tmain::PlaceSpectateurChange);
    BVoirLesJeux = new QPushButton(QStringLiteral("Voir les jeux"), Gspectateur);
    BVoirLesJeux->setGeometry(8, 62, 124, 24);
    connect(BVoirLesJeux, &QPushButton::clicked, this, [] { UVoirLesJeux::Montre(); });
    BAideAuJeu = new QPushButton(QStringLiteral("Aide au jeu"), Gspectateur);
    BAideAuJeu->setGeometry(8, 88, 124, 24);
    connect(BAideAuJeu, &QPushButton::clicked, this, [] { Uressources::AideAuJeuShow(); });
    // The box takes the theme's text colour; its controls keep their own: the seat chooser
    // black on white, the buttons as any button.
    QPalette choix = PlaceSpectateur->palette();
    for (QPalette::ColorGroup gr : {QPalette::Active, QPalette::Inactive}) {
        choix.setColor(gr, QPalette::Button, Qt::white);
        choix.setColor(gr, QPalette::Base, Qt::white);
        choix.setColor(gr, QPalette::ButtonText, Qt::black);
        choix.setColor(gr, QPalette::Text, Qt::black);
    }
    PlaceSpectateur->setPalette(choix);
    CouleursDeFace(BVoirLesJeux);
    CouleursDeFace(BAideAuJeu);

    // Hidden controls: the network log and the developer's joins on this computer.
    Logres = new QCheckBox(QStringLiteral("Logger les données réseau"), tapis);
    Logres->setObjectName(QStringLiteral("Logres"));
    Logres->hide();
    connect(Logres, &QCheckBox::toggled, this, [](bool b) { Ureseau::Logres = b; });
    Blocalhost = new QPushButton(QStringLiteral("localhost"), tapis);
    Blocalhost->setObjectName(QStringLiteral("Blocalhost"));
    Blocalhost->hide();
    connect(Blocalhost, &QPushButton::clicked, this,
            [] { Ureseau::RejointTournoiJava(QStringLiteral("localhost"), QStringLiteral("3000")); });
    BlocalhostLive = new QPushButton(QStringLiteral("localhost live"), tapis);
    BlocalhostLive->setObjectName(QStringLiteral("BlocalhostLive"));
    BlocalhostLive->hide();
    connect(BlocalhostLive, &QPushButton::clicked, this,
            [] { Ulive::RejointLive(QStringLiteral("localhost"), QStringLiteral("3000")); });

    filtreSieges = new TFiltreSieges(this);
    tapis->installEventFilter(filtreSieges);
    gardeChat = new TGardeChat(this);
}

void RaccordeTable()
{
    Ureseau::Fenetres.SonVoix = [](std::uint8_t seat) {
        if (main)
            main->MontreSon(seat);
    };
    Ureseau::Fenetres.AppliqueModeChat = [] {
        // A window of the table's, whichever window is in front as it opens (the table's own
        // windows stay on top): the window manager keeps it above the table.
        if (main)
            Uplacement::FixeProprietaire(Uchat::Chat(), main);
        // The chat itself watched too, as the window manager frames it: its frame inside the
        // screen.
        if (gardeChat)
            Uchat::Chat()->installEventFilter(gardeChat);
        placeFenetresDeTable();
        Uinterface::ChgChat(Uinterface::ModeChat, false);
    };
    Ureseau::Fenetres.PlacementJoueurs = [] {
        const Ureseau::TPlacementJoueurs &p = Ureseau::PlacementJoueurs;
        UplacementJoueurs::rotation = std::uint8_t(std::clamp(p.rotation, 0, 255));
        UplacementJoueurs::score = p.score;
        for (int i = 1; i <= 4; ++i) {
            UplacementJoueurs::defenseurs[i] = p.defenseurs[std::size_t(i - 1)];
            UplacementJoueurs::attaquants[i] = p.attaquants[std::size_t(i - 1)];
        }
        Uressources::PlacementJoueursShow();
    };
    Ureseau::Fenetres.ScoreDefi = [] {
        const Ureseau::TScoreDefi &d = Ureseau::ScoreDefi;
        UmatchScore::equipe1 = d.equipe1;
        UmatchScore::equipe2 = d.equipe2;
        // The window holds 64 deals; the reader already keeps no more.
        UmatchScore::nbDonnes = std::clamp(int(d.donnes.size()), 0, 64);
        UmatchScore::nbDonnesMax = d.nbDonnesMax;
        UmatchScore::score1 = d.score1;
        UmatchScore::score2 = d.score2;
        for (int i = 1; i <= UmatchScore::nbDonnes; ++i) {
            const auto &k = d.donnes[i - 1];
            UmatchScore::scores1[i] = k.scores1;
            UmatchScore::scores2[i] = k.scores2;
            UmatchScore::pm1[i] = k.pm1;
            UmatchScore::pm2[i] = k.pm2;
        }
        Uressources::matchScoreShow();
        UmatchScore::rafraichir();
    };
    Uextensions::AppliquePref2 = [] {
        const Uextensions::TPlace &c = Uextensions::Fenetres.chat;
        Uplacement::Deplace(Uchat::Chat(), QRect(c.left, c.top, c.width, c.height));
    };
    Uchat::Bulle = bulle;
    Uchat::Fermee = [] {
        const std::uint8_t m = Uinterface::ModeChat;
        Uinterface::CocheDiscussions(m == 1 ? 0 : m == 3 ? 2 : m);
    };
    Uinterface::Vue.DebutDonneReseau = [] {
        // The table waits for the player: never a deal under a window that is not on screen.
        Uinterface::MontreFenetrePrincipale();
        if (main)
            main->MajBoiteSpectateur();
    };
}

// ---- The seat menus ----------------------------------------------------------------------------------

bool MenuDePlace(std::uint8_t seat)
{
    if (!aTable() || seat < 1 || seat > Uia::nombre || seat > 5)
        return false;
    // One's own seat has the greetings, another person's the player menu; a computer seat none.
    return (seat == Uia::mapos && !Ureseau::IsSpectateur) || Uia::jou[seat].humain;
}

bool Tmain::PbPopUp(std::uint8_t seat, QPoint global)
{
    if (!MenuDePlace(seat))
        return false;
    if (seat == Uia::mapos && !Ureseau::IsSpectateur) {
        PopupMenuVoix->popup(global);
        return true;
    }
    NumPopUp = seat;
    Active(Kick1, Ureseau::IsServ);
    Active(Ping1, Ureseau::IsServ);
    Active(Beep1, !Ureseau::IsSpectateur);
    Active(Prierdejouer1, !Ureseau::IsSpectateur);
    Active(Bisous, !Ureseau::IsSpectateur);
    Bisous->setVisible(Uoptions::BizzzEnabled);
    PopupMenu->popup(global);
    return true;
}

void Tmain::Infos1Click()
{
    if (NumPopUp >= 1 && NumPopUp <= 5)
        Ureseau::DonneInformations(Uia::jou[NumPopUp].pseudo);
}

void Tmain::Kick1Click()
{
    if (!Ureseau::IsServ || !Uextensions::ConfirmeKick())
        return;
    const std::uint8_t s = NumPopUp;
    if (s < 2 || s > 5)
        return;
    if (ens[s].memo)
        ens[s].memo->hide();
    if (ens[s].nom)
        ens[s].nom->unsetCursor();
    Ureseau::KickerLeJoueur(s);
    Uia::RepriseIA(s, true);
}

namespace {

// Beeps and nudges go to the seat's connection on the host, to the host from a guest.
void versLaPlace(std::uint8_t seat, const QByteArray &ligne)
{
    const std::uint8_t slot = Ureseau::IsServ ? Uia::jou[seat].NumSock : Ureseau::MaTable.ServSock;
    Ureseau::EcritSurSlot(slot, ligne);
}

} // namespace

void Tmain::Beep1Click()
{
    if (Ureseau::IsSpectateur || !Uextensions::checkDelaiBeepPrier())
        return;
    if (NumPopUp >= 1 && NumPopUp <= 5)
        versLaPlace(NumPopUp, Ureseau::LigneBeep(NumPopUp));
}

void Tmain::Prierdejouer1Click(int genre)
{
    if (Ureseau::IsSpectateur || NumPopUp < 1 || NumPopUp > 5 || !Uextensions::checkDelaiBeepPrier())
        return;
    versLaPlace(NumPopUp, Ureseau::LignePrierDeJouer({NumPopUp, Uia::mapos, std::uint8_t(genre)}));
}

void Tmain::Ping1Click()
{
    if (Ureseau::IsServ && NumPopUp >= 2 && NumPopUp <= 5)
        Ureseau::PingerLeJoueur(NumPopUp);
}

void Tmain::Ajouter1Click()
{
    if (NumPopUp >= 1 && NumPopUp <= 5)
        Uinternet::AjouterAmi(Uia::jou[NumPopUp].pseudo);
}

void Tmain::Ajoutermesignore1Click()
{
    if (NumPopUp >= 1 && NumPopUp <= 5)
        Uinternet::AjouterIgnore(Uia::jou[NumPopUp].pseudo);
}

// ---- Greetings ---------------------------------------------------------------------------------------

void Tmain::VoixClick(int tag)
{
    if (tag < 0 || tag > 7)
        return;
    const std::uint8_t son = Voix[tag].son;
    const std::uint8_t seat = Uia::mapos ? Uia::mapos : Ureseau::MaTable.Mapos;
    Ureseau::TVoix v;
    v.son = son;
    v.place = seat;
    Ureseau::Envoie(255, Ureseau::LigneVoix(v));
    Usons::joueson(son, seat);
}

void Tmain::MontreSon(std::uint8_t seat)
{
    if (!Usons::enabled || seat < 1 || seat > 5 || !ens[seat].nom)
        return;
    Ison->hide();
    TimerSon->stop();
    TimerSon->start();
    Ison->move(ens[seat].l1->x(), ens[seat].nom->y() - 4);
    Ison->show();
    Ison->raise();
}

void Tmain::TimerSonTimer()
{
    TimerSon->stop();
    Ison->hide();
}

// ---- The spectator's box and the chat line ---------------------------------------------------------

void Tmain::MajBoiteSpectateur()
{
    // The play help and the hands viewer of the last deal would show the new one's hands.
    if (UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible())
        UaideAuJeu::AideAuJeu->hide();
    if (!Ureseau::IsSpectateur)
        UVoirLesJeux::Ferme();
    Uextensions::RAZChat(false);
    Uinterface::cacheMenu();
    MPartie->menuAction()->setEnabled(true);
    Active(MConseil, false);
    Active(MaideAuJeu, Ureseau::IsSpectateur);
    Active(Nouvelle1, Ureseau::IsServ && !Uextensions::ModeDonne.IsLive);
    for (QAction *a : {JeuSeul1, JeuenRseaulocal1, Diffr1, Editeurededonnes1, Rejouer1, Entrainement1, Charger2})
        Active(a, false);
    Active(Sauvegarder1, !(Ureseau::JeuInternet || Ureseau::IsTournoi || Uextensions::ModeDonne.IsLive));
    Active(Tournois1, Uextensions::espaceCompetition);
    Active(JeusurInternet1, !Uextensions::espaceCompetition);

    Gspectateur->setVisible(Ureseau::IsSpectateur);
    PlaceSpectateur->clear();
    if (Ureseau::IsSpectateur) {
        for (int i = 1; i <= Uia::nombre && i <= 5; ++i)
            PlaceSpectateur->addItem(Uia::jou[i].pseudo);
        PlaceSpectateur->setCurrentIndex(Uia::mapos - 1);
    }
    // One's own bubble takes the chat line; the others only show. The photos open the menus.
    for (int s = 1; s <= 5; ++s)
        if (ens[s].latete && filtreSieges)
            ens[s].latete->installEventFilter(filtreSieges);
    for (int s = 1; s <= 5; ++s)
        if (QLineEdit *m = ens[s].memo) {
            m->setReadOnly(s != Uia::mapos || Ureseau::IsSpectateur);
            connect(m, &QLineEdit::returnPressed, this, &Tmain::Memo1KeyPress, Qt::UniqueConnection);
        }
}

void Tmain::PlaceSpectateurChange(int index)
{
    const int seat = index + 1;
    if (!Ureseau::IsSpectateur || seat < 1 || seat > Uia::nombre || seat > 5 || seat == Uia::mapos)
        return;
    debug(QStringLiteral("Spectateur place %1").arg(seat));
    Uia::mapos = std::uint8_t(seat);
    Uextensions::InitCartes(seat);
    Uinterface::Rafraichir();
    Uinterface::affjeu();
}

void Tmain::Memo1KeyPress()
{
    const std::uint8_t s = Uia::mapos;
    if (s < 1 || s > 5 || !ens[s].memo || ens[s].memo->isReadOnly())
        return;
    QLineEdit *m = ens[s].memo;
    Uextensions::EnvoieChat(false, m->text());
    m->clear();
}

} // namespace Umain
