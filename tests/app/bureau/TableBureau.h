#pragma once
// A network table on the real desktop, reached and played as a player does it: the table hosted
// from the "Connexion" window of the local network (F11), the person's seat played by clicks on the
// table, the windows answered by clicks on their buttons; and a modal window looked at from inside
// its own loop.

#include "BureauEssai.h"
#include "FichiersEssai.h"
#include "InstanceEssai.h"
#include "MainAEcran.h"

#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "lobby/Uconnexion.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Shown by the window manager where the program knows it is, so that a click aimed by the
// program's idea of its place lands on it; and seen shown by the program too. The X server shows
// a window before the program has read that it is shown, and the program asks for its new window's
// activation only then: a step taken before that can be overtaken by the request (a key meant for
// the window under it goes to the new one).
inline bool posee(const QWidget *w)
{
    return w && w->windowHandle() && w->windowHandle()->isExposed() && Bureau::Montree(Bureau::De(w))
           && Bureau::Client(Bureau::De(w)) == w->geometry();
}

// The widgets of the program that receive key presses while it lives, in the order they first
// got one: where the player's keys went.
class Destinataires : public QObject {
public:
    Destinataires() { qApp->installEventFilter(this); }
    ~Destinataires() override { qApp->removeEventFilter(this); }

    // Its class and name, or its place in its window when it has no name.
    static std::string nom(const QWidget *w)
    {
        if (!w)
            return "aucun widget";
        const QPoint p = w->mapTo(w->window(), QPoint(0, 0));
        return std::string(w->metaObject()->className())
               + (w->objectName().isEmpty() ? " en " + std::to_string(p.x()) + "," + std::to_string(p.y())
                                            : " \"" + w->objectName().toStdString() + '"')
               + " de \"" + w->window()->windowTitle().toStdString() + '"';
    }
    // The receivers, the field the keys were meant for named as such.
    std::string texte(const QWidget *voulu) const
    {
        if (m_vus.isEmpty())
            return "aucun widget du programme";
        std::string s;
        for (const QPointer<QWidget> &w : m_vus)
            s += (s.empty() ? "" : ", ")
                 + (!w ? std::string("un widget détruit depuis") : w == voulu ? "ce champ même" : nom(w));
        return s;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A key a widget ignores goes on to its parents, which come after it in the list.
        if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (!m_vus.contains(w))
                m_vus.append(w);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QList<QPointer<QWidget>> m_vus;
};

class TableBureau : public BureauEssai {
protected:
    // xdotool waits long for a pointer move that is not needed: two clicks in a row never land
    // on the same pixel.
    static int decalage()
    {
        static int n = 0;
        return n++ % 2;
    }
    // The player clicks what he sees: the window laid out where the X server has it, and no other
    // window above the point (one going away after its OK), nor the window still coming back from
    // the taskbar. Under load a widget just shown or moved is still at its old place for a moment;
    // the click waits for it, else it lands beside.
    static void clic(const QWidget *w, QPoint dedans = QPoint(-1, -1))
    {
        ASSERT_TRUE(w);
        const int d = decalage();
        QPoint ecran;
        const bool libre = attendQue([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ecran = w->mapToGlobal((dedans == QPoint(-1, -1) ? w->rect().center() : dedans) + QPoint(d, 0));
            const Bureau::Fenetre f = Bureau::De(w->window());
            const QRect client = Bureau::Client(f);
            if (client != w->window()->geometry() || !client.contains(ecran) || !Bureau::Atteint(f, ecran))
                return false;
            for (const QRect &r : Bureau::Couvert(f))
                if (r.contains(ecran))
                    return false;
            return true;
        }, Bureau::AttenteFenetre);
        // A click that would land elsewhere is not made.
        ASSERT_TRUE(libre) << "pas de clic possible sur " << qPrintable(w->metaObject()->className()) << " \""
                           << qPrintable(w->objectName()) << "\" de \"" << qPrintable(w->window()->windowTitle())
                           << "\" en " << ecran.x() << "," << ecran.y() << " (le programme la place en "
                           << w->window()->x() << "," << w->window()->y() << " " << w->window()->width() << "x"
                           << w->window()->height() << ")\n"
                           << Bureau::Etat();
        Bureau::Clique(ecran);
    }

    // A button of a window by its caption, as the player reads it; null when there is none.
    static QAbstractButton *bouton(QWidget *w, const QString &texte)
    {
        if (w)
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->text() == texte && b->isVisible())
                    return b;
        return nullptr;
    }

    // The window of that caption once the window manager shows it; null, with what the screen
    // showed, when it did not come in time.
    static QWidget *attendFenetre(const QString &titre)
    {
        QWidget *w = nullptr;
        if (attendQue([&] { return posee(w = fenetre(titre)); }, Bureau::AttenteFenetre))
            return w;
        ADD_FAILURE() << "la fenêtre \"" << qPrintable(titre) << "\" n'est pas venue à l'écran"
                      << (w ? " (le programme la montre)" : "") << "\n"
                      << Bureau::Etat();
        return nullptr;
    }

    // A click on a window's button of that caption, when the window and the button are there.
    static bool clique(QWidget *w, const QString &texte)
    {
        QAbstractButton *b = bouton(w, texte);
        if (!b)
            return false;
        clic(b);
        return true;
    }

    // A field of a window filled as the player fills it: a click, everything selected, typed over.
    // The keys go where the keyboard is when they are typed, and under load the window manager may
    // still hold the click: they are typed once the field has the keyboard, for the program (its
    // focus widget) and for the X server (the field's window has the input focus). `lu` is what
    // the field then reads, when it keeps less than what was typed.
    static void remplit(QLineEdit *champ, const QString &texte, QString lu = {})
    {
        if (lu.isNull())
            lu = texte;
        clic(champ);
        const Bureau::Fenetre f = Bureau::De(champ->window());
        ASSERT_TRUE(attendQue([&] { return QApplication::focusWidget() == champ && Bureau::Focus() == f; },
                              Bureau::AttenteFenetre))
            << "le champ " << Destinataires::nom(champ) << " n'a pas le clavier après le clic : le programme le donne à "
            << Destinataires::nom(QApplication::focusWidget()) << "\n"
            << Bureau::Etat();
        const Destinataires touches;
        Bureau::Touches(QStringLiteral("ctrl+a"));
        Bureau::Tape(texte);
        ASSERT_TRUE(attendQue([&] { return champ->text() == lu; }, Bureau::AttenteFenetre))
            << "le champ " << Destinataires::nom(champ) << " lit \"" << qPrintable(champ->text()) << "\" au lieu de \""
            << qPrintable(lu) << "\" ; les touches sont allées à " << touches.texte(champ) << "\n"
            << Bureau::Etat();
    }

    // A window without a title bar shows its caption in the strip at its top.
    static bool montreSonTitre(QWidget *w)
    {
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == w->windowTitle() && l->isVisible())
                return true;
        return false;
    }

    // "Votre table" › Options › "Entrée filtrée".
    void filtre(QWidget *table)
    {
        QTabWidget *onglets = table->findChild<QTabWidget *>();
        ASSERT_TRUE(onglets);
        int options = -1;
        for (int k = 0; k < onglets->count(); ++k)
            if (onglets->tabText(k) == QStringLiteral("Options"))
                options = k;
        ASSERT_GE(options, 0);
        clic(onglets->tabBar(), onglets->tabBar()->tabRect(options).center());
        ASSERT_TRUE(attendQue([&] { return onglets->currentIndex() == options; }, Bureau::AttenteFenetre))
            << Bureau::Etat();
        ASSERT_TRUE(clique(table, QStringLiteral("Entrée filtrée")));
        ASSERT_TRUE(attendQue([] { return Ureseau::MaTable.ModeEntree == 2; }, Bureau::AttenteFenetre))
            << Bureau::Etat();
    }

    // "Jeu sur Internet" (F10) and the login window filled and confirmed: the lobby, once the
    // window manager shows it (the web server's reply to the login is the test's).
    Uinternet::TInternet *seConnecte()
    {
        if (!touche(m, QStringLiteral("F10")) || !attendFenetre(QStringLiteral("Connexion à Internet")))
            return nullptr;
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        remplit(c->pseudo, QStringLiteral("Essai"));
        remplit(c->pass, QStringLiteral("secret"));
        clic(c->Bok);
        Uinternet::TInternet *lobby = nullptr;
        if (attendQue([&] { return posee(lobby = Uinternet::Internet()); }, Bureau::AttenteFenetre))
            return lobby;
        ADD_FAILURE() << "le salon n'est pas venu à l'écran\n" << Bureau::Etat();
        return nullptr;
    }

    // The lobby's row of that table clicked, then "Rejoindre", by mouse.
    static void rejoint(Uinternet::TInternet *lobby, int table)
    {
        int rangee = -1;
        for (int r = 0; r < Uinternet::Rangees.size(); ++r)
            if (Uinternet::Rangees[r].table == table)
                rangee = r;
        ASSERT_GE(rangee, 0) << "la table " << table << " n'est pas dans la liste du salon";
        active(lobby);
        clic(lobby->tables->viewport(), lobby->tables->visualItemRect(lobby->tables->item(rangee)).center());
        ASSERT_TRUE(attendQue([&] { return lobby->tables->currentRow() == rangee; }, Bureau::AttenteFenetre))
            << Bureau::Etat();
        clic(lobby->Brejoindre);
    }

    // F11, then "Créer un serveur" and "O K" in the "Connexion" window: the table this program
    // hosts, on a port the system chooses. Null when "Votre table" did not come.
    QWidget *heberge()
    {
        Ureseau::MonPort = QStringLiteral("0");
        if (!touche(m, QStringLiteral("F11")))
            return nullptr;
        QWidget *connexion = attendFenetre(QStringLiteral("Connexion"));
        if (!clique(connexion, QStringLiteral("Créer un &serveur")) || !clique(connexion, QStringLiteral("&O K")))
            return nullptr;
        return attendFenetre(QStringLiteral("Votre table"));
    }

    // A guest program joins `table`, the one this program hosts, and plays its seat by itself;
    // once it is seated and ready, the host presses "Démarrer". The deals are fixed by their seed:
    // a deal where a seat has the Petit alone is cancelled with a box of its own, which would
    // wait for an answer here.
    static void demarreAvecUnInvite(QWidget *table, const QTemporaryDir &racine,
                                    std::unique_ptr<InstanceEssai> &invite)
    {
        invite = std::make_unique<InstanceEssai>(
            racine, QStringLiteral("Invite"),
            QStringList{QStringLiteral("--rejoint"), QStringLiteral("127.0.0.1:%1").arg(Ureseau::PortEcoute()),
                        QStringLiteral("--auto")});
        ASSERT_TRUE(attendQue([] { return Ureseau::MaTable.connected[2] && Ureseau::MaTable.EstPret[2]; }))
            << invite->journal().toStdString();
        Uextensions::FixeGraine(1);
        ASSERT_TRUE(clique(table, QStringLiteral("Démarrer")));
    }

    // How the person plays the seat: the first bid offered among `encheres`, else a pass; the
    // discard of plain cards first, then trumps; the handful asked at the first card answered by
    // that button of "Annonce" (0 "Rien"), with the cards the table puts up for it; a misère
    // answered "Rien"; the first legal card. `etape` looks at the table before each step the
    // person takes, for the caller's own checks; a fatal failure in it ends the play.
    struct Jeu {
        std::vector<int> encheres = {};
        int poignee = 0;
        std::function<void()> etape = {};
    };

    // The person's seat played by clicks on the table until the condition holds; false when it
    // never did, or the deal stood still in one state for the whole bound (a deal played to its
    // end may take longer than that, though not five times as long).
    bool joue(const Jeu &jeu, const std::function<bool()> &fin)
    {
        using namespace Uextensions;
        QElapsedTimer calme;
        calme.start();
        std::uint8_t vu = AttenteDe;
        bool fini = false;
        const bool arrete = attendQue([&] {
            if (HasFatalFailure() || (fini = fin()))
                return true;
            if (AttenteDe != vu) {
                vu = AttenteDe;
                calme.restart();
            }
            if (calme.elapsed() > AttenteMax) {
                ADD_FAILURE() << "la donne n'avance plus (état " << int(AttenteDe) << ")\n" << Bureau::Etat();
                return true;
            }
            if (!aLaPersonne(AttenteDe))
                return false; // a computer seat, or a pause of the deal: its timer carries it on
            if (jeu.etape) {
                jeu.etape();
                if (HasFatalFailure() || (fini = fin()))
                    return true;
            }
            etape(jeu, fin);
            return HasFatalFailure() || (fini = fin());
        }, 5 * AttenteMax);
        if (!arrete)
            ADD_FAILURE() << "la donne n'est pas finie après " << 5 * AttenteMax / 1000 << " s (état "
                          << int(AttenteDe) << ")\n"
                          << Bureau::Etat();
        return fini;
    }
    bool joue(std::initializer_list<int> encheres, const std::function<bool()> &fin)
    {
        return joue(Jeu{encheres}, fin);
    }

    // At the deal's end, "Revoir les plis" clicked in the end-of-deal window: `regarde` looks at
    // the first trick, then at the next one; then back to the scores (where `auxScores` looks)
    // and "Arrêter", to the start menu.
    void revoitDeuxPlisPuisArrete(const std::function<void(const std::string &)> &regarde,
                                  const std::function<void()> &auxScores = {})
    {
        Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
        ASSERT_TRUE(attendQue([f] { return posee(f) && Bureau::Active() == Bureau::De(f); }, Bureau::AttenteFenetre))
            << "« Fin de la partie » n'est pas la fenêtre active\n" << Bureau::Etat();
        clic(f->BRplis);
        ASSERT_TRUE(attendQue([f] { return f->windowTitle() == QStringLiteral("Revoir les plis") && posee(f); },
                              Bureau::AttenteFenetre))
            << Bureau::Etat();
        regarde("premier pli revu");
        clic(f->Rsuiv);
        ASSERT_TRUE(attendQue([f] { return f->RNumPli->currentIndex() == 1; }, Bureau::AttenteFenetre));
        regarde("deuxième pli revu");
        clic(f->Rfin);
        ASSERT_TRUE(attendQue([f] { return f->windowTitle() == QStringLiteral("Fin de la partie") && posee(f); },
                              Bureau::AttenteFenetre))
            << Bureau::Etat();
        if (auxScores) {
            auxScores();
            if (HasFatalFailure())
                return;
        }
        clic(f->Barrete);
        ASSERT_TRUE(attendQue([] { return Umain::TAbLabels[1]->isVisible(); }, Bureau::AttenteFenetre))
            << "pas de menu de départ\n" << Bureau::Etat();
    }

private:
    static bool aLaPersonne(std::uint8_t a)
    {
        using namespace Uextensions;
        return a == Attente::ContratPersonne || a == Attente::AppelPersonne || a == Attente::ChienMontre
               || a == Attente::PoigneeMontree || a == Attente::EcartPersonne || a == Attente::ChoixPoignee
               || a == Attente::CartePersonne;
    }

    // One step of the person, and the table's answer to it: the state left, the box answered
    // gone, or a card of the discard up. A click not received is made again at the next step.
    void etape(const Jeu &jeu, const std::function<bool()> &fin)
    {
        using namespace Uextensions;
        const std::uint8_t avant = AttenteDe;
        std::function<bool()> recu = [avant] { return AttenteDe != avant; };
        switch (avant) {
        case Attente::ContratPersonne: {
            QPushButton *b = m->Ccontrat[Passe];
            for (int e : jeu.encheres)
                if (m->Ccontrat[e]->isEnabled()) {
                    b = m->Ccontrat[e];
                    break;
                }
            clic(b);
            break;
        }
        case Attente::AppelPersonne:
            for (int k = 0; k <= 3; ++k)
                if (m->Aappel[k]->isEnabled()) {
                    clic(m->Aappel[k]);
                    break;
                }
            break;
        case Attente::ChienMontre:
        case Attente::PoigneeMontree:
            clic(m->Ichien, {5, 5});
            break;
        case Attente::EcartPersonne:
            if (Uinterface::NbCartesMontees() < NbCartChien()) {
                monteAuChien();
                return;
            }
            ASSERT_EQ(Uinterface::NbCartesMontees(), NbCartChien());
            clic(m->chienfait);
            break;
        case Attente::ChoixPoignee:
            clic(m->poigneeFaite);
            break;
        case Attente::CartePersonne: {
            for (QGroupBox *boite : {m->poignee, m->misere})
                if (boite->isVisible()) {
                    clic(boite == m->poignee ? m->Ppoignee[jeu.poignee] : m->Mmisere[0]);
                    recu = [boite] { return !boite->isVisible(); };
                    break;
                }
            if (!m->poignee->isVisible() && !m->misere->isVisible()) {
                int k = 1;
                while (k <= NbCartesEnMain() && !Uia::peutjouer(Uia::mapos, Uia::jou[Uia::mapos].cartes[k]))
                    ++k;
                ASSERT_LE(k, NbCartesEnMain()) << "aucune carte de la main n'est jouable";
                clic(m->jeu, CarteEnMain(k));
            }
            break;
        }
        default:
            return;
        }
        attendQue([&] { return recu() || fin(); }, 5000);
    }

    // One more card of the discard put up by a click: a plain card while there is one the dog
    // takes, then a trump.
    void monteAuChien()
    {
        using namespace Uextensions;
        for (const bool atouts : {false, true})
            for (int k = 1; k <= NbCartesEnMain(); ++k) {
                const Tcarte c = Uia::jou[Uia::mapos].cartes[k];
                if (EstAtout(c) != atouts || !Uinterface::baissee[k] || !Uinterface::PeutSelectionnerChien(k))
                    continue;
                const int avant = Uinterface::NbCartesMontees();
                clic(m->jeu, CarteEnMain(k));
                ASSERT_TRUE(attendQue([avant] { return Uinterface::NbCartesMontees() != avant; }))
                    << "la carte " << int(c) << " ne monte pas";
                return;
            }
        FAIL() << "plus de carte que le chien prenne (" << Uinterface::NbCartesMontees() << " montées sur "
               << NbCartChien() << ")";
    }
};

// Runs a look at each modal window of that caption from inside its own loop, as soon as the window
// manager shows it as the modal one. A window the look left up is closed then, as by its title
// bar, so that a failed look never holds the test in the window's loop.
class DansLaModale {
public:
    DansLaModale(const QString &titre, std::function<void(QWidget *)> regard)
        : DansLaModale([titre](QWidget *w) { return w->windowTitle() == titre; }, std::move(regard))
    {
    }
    DansLaModale(std::function<bool(QWidget *)> laquelle, std::function<void(QWidget *)> regard)
    {
        QObject::connect(&m_t, &QTimer::timeout, [this, laquelle, regard] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || vues.contains(w) || !laquelle(w) || !posee(w))
                return;
            vues.append(w);
            vue = true;
            const QPointer<QWidget> p(w);
            regard(w);
            if (p && p->isVisible())
                p->close();
        });
        m_t.start(20);
    }
    bool vue = false;
    QList<QPointer<QWidget>> vues;

private:
    QTimer m_t;
};

// Answers a file window as a player does (FichiersEssai.h), with the keys through the X server.
inline void RepondFichiers(QWidget *w, const QString &chemin)
{
    const MainsFichiers mains{[](QWidget *f) { return Bureau::Active() == Bureau::De(f); }, Bureau::Tape,
                              Bureau::Touches, [] { return Bureau::Etat(); }};
    RepondFichiers(w, chemin, mains, Bureau::AttenteFenetre);
}
