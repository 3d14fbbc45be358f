// The main window's side of network play.
#include "app/UmainReseau.h"

#include "app/UmainTournoi.h"

#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Ulegende.h"
#include "app/Umain.h"
#include "app/UmainMenus.h"
#include "app/UextensionsPref.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsRecit.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "lobby/Uavertissements.h"
#include "lobby/Ubienvenue.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uinscription.h"
#include "lobby/UinternetChat.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/UConnexionJoueur.h"
#include "net/UdescTournoi.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauJeu.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace Umain {

void RaccordeReseau()
{
    Ureseau::TFenetres &f = Ureseau::Fenetres;
    f.lancemenu = [] { Uinterface::lancemenu(); };
    f.ActiveMain = [](bool actif) {
        if (main)
            main->setEnabled(actif);
    };
    f.FinPartieVisible = [] { return Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible(); };
    f.ContinuerFinPartie = [] {
        if (Ufinpartie::finpartie)
            Ufinpartie::finpartie->BcontinueClick();
    };
    f.DesactiveContinuer = [] {
        if (Ufinpartie::finpartie)
            Ufinpartie::finpartie->Bcontinue->setEnabled(false);
    };
    f.ArreteTempo = [] { Uinterface::ArreteTempo(); };
    f.NomPlace = [](std::uint8_t seat, const QString &texte) {
        if (seat >= 1 && seat <= 5 && ens[seat].nom) {
            ens[seat].nom->setText(texte);
            Uinterface::AjusteNom(ens[seat].nom);
        }
    };
    // The game's beep sound; the system beep only when it does not play.
    f.Beep = Usons::beepjeu;
    f.BeepSysteme = [] {
        if (Usons::Beep)
            Usons::Beep();
    };
    f.Navigateur = [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); };
    f.Barre = [](int panneau, const QString &texte) {
        if (main && panneau >= 0 && panneau <= 1)
            main->barre[panneau]->setText(texte);
    };
    f.DestructionTable = [] { Ureseau::DestructionTable(); };
    f.MenusTable = [] {
        if (main) {
            main->MDiscussions->setEnabled(true);
            main->Discussions1->setEnabled(true);
            main->Listedesspectateurs1->setEnabled(true);
        }
    };
    f.MenusEntreeAcceptee = [] {
        Uinterface::SetJeuEnabled(false);
        if (main) {
            Active(main->JeusurInternet1, !Uextensions::espaceCompetition);
            Active(main->Tournois1, Uextensions::espaceCompetition);
        }
    };
    f.MenuVoix = [](const QPoint &p) {
        if (main)
            main->PopupMenuVoix->popup(p);
    };
    // Live and tournament servers: the live-score sheet, the tournament description, the
    // connection the tournament fetch opens.
    Uressources::liveScore.cree = [](QWidget *) -> QWidget * {
        QWidget *w = UliveScore::cree();
        FenetreDeTable(w);
        return w;
    };
    f.MontreLiveScore = [] { Uressources::liveScoreShow(); };
    for (EtapeCreation &e : CreationsGardees)
        if (qstrcmp(e.nom, "TdescTournoi") == 0)
            e.cree = [] { UdescTournoi::cree(main); };
    RaccordeTournoi();
    Ureseau::ArmeMinuteriesRegistre();
    // The lobby and the login, and their notices.
    Uressources::Avertissement.cree = [](QWidget *o) -> QWidget * { return new Uavertissements::TAvertissement(o); };
    Uressources::AvertissementFFT.cree = [](QWidget *o) -> QWidget * {
        return new Uavertissements::TavertissementTable(true, o);
    };
    Uressources::AvertissementMessageriesInterdites.cree = [](QWidget *o) -> QWidget * {
        return new Uavertissements::TavertissementTable(false, o);
    };
    Uconnexion::ConnexionEtablie = [] { Uinternet::ConnexionEtablie(); };
    Uconnexion::MontreAvertissement = [] { Uressources::AvertissementShowModal(); };
    Uconnexion::MontreInscription = [] { Uinscription::Montre(); };
    Uinscription::SauvePreferences = [] { Uextensions::sauvepref(); };
    Uconnexion::JoueSon = [](int son) { Usons::joueson(std::uint8_t(son), 0); };
    Uinternet::JoueSon = Uconnexion::JoueSon;
    Uinternet::FermeFenetresDuJeu = [] {
        UVoirLesJeux::Ferme();
        if (UaideAuJeu::AideAuJeu)
            UaideAuJeu::AideAuJeu->close();
    };
    Uinternet::MontreMiseAJour = [] { Uressources::MajShow(); };
    // A notice that is not there lets the join go on; only its "Non" (7) stops it.
    Uinternet::AvertissementFFT = [] { return Uressources::AvertissementFFTShowModal() != 7; };
    Uinternet::AvertissementMessageriesInterdites = [] {
        return Uressources::AvertissementMessageriesInterditesShowModal() != 7;
    };
    Uinternet::MontreCreerTable = [] { Ucreertable::Montre(); };
    Uinternet::MontreBienvenue = [](bool ec) {
        if (ec)
            Uressources::MessageBienvenueECShowModal();
        else
            Uressources::MessageBienvenueShowModal();
    };
    Uressources::MessageBienvenue.cree = [](QWidget *o) -> QWidget * { return new Ubienvenue::TMessageBienvenue(false, o); };
    Uressources::MessageBienvenueEC.cree = [](QWidget *o) -> QWidget * {
        return new Ubienvenue::TMessageBienvenue(true, o);
    };
    Uressources::partieEnCoursPatienter.cree = [](QWidget *o) -> QWidget * {
        return new Ubienvenue::TpartieEnCoursPatienter(o);
    };
    Uvotretable::MontrePartieEnCours = [] { Uressources::partieEnCoursPatienterShow(); };
    // Put away as its OK would: a ticked "Ne plus afficher ce message" is kept.
    Uvotretable::CachePartieEnCours = [] {
        if (auto *w = qobject_cast<Ubienvenue::TpartieEnCoursPatienter *>(Uressources::partieEnCoursPatienter.instance);
            w && w->isVisible())
            w->Button1Click();
    };
    Uinternet::MontreLegende = [] {
        if (!Ulegende::legende)
            Ulegende::legende = new Ulegende::Tlegende(main);
        Ulegende::legende->show();
        Ulegende::legende->raise();
    };
    // Online play and the competition space from the menus, and from a tournament's entry.
    ConnexionInternet = [](bool compet) { Uinternet::connexionInternet(compet); };
    Uinternet::EspaceCompetition = [] {
        if (main)
            main->Tournois1Click();
    };
    FermeTousLesSockets = [] { Ureseau::CloseAllSockets(); };
    // The player's HTTP proxy, after the preferences are read and whenever the Options are
    // confirmed, to every web request of the program.
    Uextensions::AppliqueProxy = [] { Ureseau::SetParamProxySSL(); };
    // The host of the watched table invites the spectator to a seat.
    f.Invitation = [](const QString &nom, const QString &ip, const QString &port) {
        Uinternet::OuvreFenetre(nom, ip, port, true, {}, false, nullptr, false, {});
    };
    RaccordeTable();
}

// ---- Automated tables -----------------------------------------------------------------------------

namespace {

struct TAuto {
    bool hote = false;
    bool automatique = false;
    int invites = 0;
    int spectateurs = 0;         // the host waits for them too before the first deal
    int quitte = 0;              // a guest leaves at this trick of its first deal
    int donnes = 0;
    QString donne;               // a host plays this saved deal, as "Charger donne" does
    QString scores, rapport;
    bool termine = false;
    int attenteFin = 0;          // ticks waited for the guests' last ready signal
    bool demarree = false;       // the first deal was started
    Usimulation::TChoixSimples choix;
    int donneVue = -1;           // the deal whose hands were reported
    int recitsEcrits = 0;        // deals recorded with --recits, counted or not
    QString salon;               // the host whose table is joined from the lobby
    bool salonRejoint = false;
    int salonAttente = 0;        // ticks since the lobby's list was last asked for
    bool creeTable = false;      // a table created from the lobby
    bool tableCreee = false;
    int ferme = -1;              // the main window is closed: 0 before the first deal, P at trick P
    bool fermeAuMenu = false;    // ... or once back at the start menu after a table
    bool vuTable = false;
    std::size_t boitesNotees = 0;  // the message boxes already in the report
    QString recits;              // the record of each deal played out, one line a deal
    std::unique_ptr<Uextensions::TRecitDonne> recit;
};

TAuto *g = nullptr;

// Notes that the table's window came up, however briefly: a host may leave before the next tick.
class TGuetteTable : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (g && e->type() == QEvent::Show && o->objectName() == QLatin1String("votreTable"))
            g->vuTable = true;
        return false;
    }
};

int lignes()
{
    const int n = Uia::nombre;
    return n >= 3 && n <= 5 ? Uextensions::nbparties[n] : 0;
}

// The deals played to their end: the score sheet's rows, or the records of deals that do not
// count (a saved deal played at the table).
int jouees()
{
    return std::max(lignes(), g->recitsEcrits);
}

void ecrit(const QString &fichier, const QByteArray &contenu)
{
    if (fichier.isEmpty())
        return;
    Uextensions::SauveFichier(fichier, contenu, Uextensions::Prevenir::Non);
}

void ecritScores()
{
    const int n = Uia::nombre;
    QByteArray s;
    for (int r = 1; r <= lignes(); ++r) {
        s += QByteArray::number(r) + ':';
        for (int i = 1; i <= n; ++i)
            s += ' ' + QByteArray::number(Uextensions::Score[n][r][i]);
        s += '\n';
    }
    ecrit(g->scores, s);
}

// The hands this program holds in clear, once a deal, before its first trick is over.
void rapporte()
{
    if (g->rapport.isEmpty() || Uia::nbplis > 1 || Ureseau::NumeroPartie == g->donneVue)
        return;
    if (!Uextensions::PartieEnCours)
        return;
    g->donneVue = Ureseau::NumeroPartie;
    QFile f(g->rapport);
    if (f.open(QIODevice::Append)) {
        int visibles = 0;
        for (int i = 1; i <= Uia::nombre; ++i)
            visibles += !Uia::jou[i].jeu.empty();
        f.write("mains " + QByteArray::number(visibles) + " place " + QByteArray::number(Uia::mapos) + '\n');
    }
}

// One line of the report.
void note(const QByteArray &ligne)
{
    if (g->rapport.isEmpty())
        return;
    QFile f(g->rapport);
    if (f.open(QIODevice::Append))
        f.write(ligne + '\n');
}

// The message boxes met since the last call, each once, as they come: a program that never
// closes its window (its join refused) has them in its report too.
void noteBoites()
{
    const std::vector<Uboites::Boite> &h = Uboites::historique();
    for (; g->boitesNotees < h.size(); ++g->boitesNotees)
        note("boite " + h[g->boitesNotees].titre.toUtf8() + " | " + h[g->boitesNotees].texte.toUtf8());
}

// The windows on screen, by name, and the message boxes met so far.
void noteEcran(const QByteArray &quand)
{
    QStringList noms;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            noms << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    noms.sort();
    note(quand + " fenetres " + noms.join(u' ').toUtf8());
    noteBoites();
}

// The player closes the program's main window, as with its close button; the score sheet is
// written as it stands.
void fermeLaFenetre(const QByteArray &quand)
{
    g->termine = true;
    ecritScores();
    noteEcran(quand);
    if (main)
        main->close();
}

// The program ends `ms` from now, as the player ends it: by closing the main window, which leaves
// the table and puts the other windows away before the application closes. (Left to the
// application, the windows close in no set order: the your-table window's close leaves the table
// and may bring back a lobby already closed, whose list then asks for the login in a box that
// nobody answers.)
void termineDans(int ms)
{
    QTimer::singleShot(ms, qApp, [] {
        if (main)
            main->close();
        else
            QCoreApplication::quit();
    });
}

// The record of the deal just scored, as it is scored (one line a deal: a table's deals may be
// alike, when played again).
void recite()
{
    // A program that reached its count is on its way out: a deal it still plays out in that time
    // (a spectator holding the rest of the table's deal) was not asked for.
    if (!g || g->termine || !g->recit || !g->recit->EnCoursComplet())
        return;
    const QByteArray r = g->recit->Texte();
    if (r.isEmpty())
        return;
    ++g->recitsEcrits;
    QFile f(g->recits);
    if (f.open(QIODevice::Append))
        f.write(r + '\n');
}

// Every seated guest is ready; before a deal, the expected guests and spectators are there.
bool tousPrets(bool fin = false)
{
    const Ureseau::table &t = Ureseau::MaTable;
    int assis = 0;
    for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k) {
        if (!t.connected[k])
            continue;
        ++assis;
        if (!t.EstPret[k])
            return false;
    }
    if (fin)
        return true;
    int spectateurs = 0;
    for (int j = 1; j <= 10; ++j)
        spectateurs += Ureseau::spectateurs[j].connected;
    // A spectator may leave once it has seen what it came for: only the first deal waits for it.
    return assis >= g->invites && (g->demarree || spectateurs >= g->spectateurs);
}

void joueLaPersonne()
{
    using namespace Uextensions;
    const std::uint8_t moi = Uia::mapos;
    if (moi < 1 || moi > 5 || Ureseau::IsSpectateur)
        return;
    switch (AttenteDe) {
    case Attente::ContratPersonne: {
        std::uint8_t c = g->choix.Contrat(moi);
        if (c > 4 || !Uinterface::BoutonContrat[c]) {
            c = 0;
            while (c < 4 && !Uinterface::BoutonContrat[c])
                ++c;
        }
        CoupContrat(moi, c, TOrigine::Personne, false);
        break;
    }
    case Attente::AppelPersonne:
        CoupAppel(moi, g->choix.Appel(moi), TOrigine::Personne);
        break;
    case Attente::EcartPersonne:
        CoupChien(moi, g->choix.Ecart(moi), TOrigine::Personne, false);
        break;
    case Attente::CartePersonne:
        CoupCarte(moi, g->choix.Carte(moi), TOrigine::Personne);
        break;
    case Attente::ChienMontre:
    case Attente::ClicContrat:
    case Attente::PoigneeMontree:
    case Attente::ClicCarte:
        if (main)
            main->FormClick(QPoint(-1, -1));
        break;
    default:
        if (Attente::SousLePliPrecedent(AttenteDe) && main)
            main->FormClick(QPoint(-1, -1));
        break;
    }
}

// From the lobby: once the list shows the host's table, its row is chosen and joined; until
// then the list is asked for again every second.
void salonTic()
{
    if (!Uinternet::LobbyVisible())
        return;
    Uinternet::TInternet *l = Uinternet::Internet();
    for (int r = 1; r <= Uinternet::Rangees.size(); ++r) {
        const int t = Uinternet::Rangees[r - 1].table;
        if (t >= 1 && t <= Uinternet::NbTables && Uinternet::lestables[t].NomServ == g->salon) {
            l->tables->setCurrentRow(r - 1);
            g->salonRejoint = true;
            l->Brejoindre->click();
            return;
        }
    }
    if (++g->salonAttente >= 200 && l->Brafraichir->isEnabled()) {
        g->salonAttente = 0;
        Uinternet::BrafraichirClick(false);
    }
}

// From the lobby: "Créer une table" and the creation window's OK, once the lobby is there.
void creeTableTic()
{
    if (!Uinternet::LobbyVisible() || !Uinternet::Internet()->Bcreer->isEnabled())
        return;
    Uinternet::Internet()->Bcreer->click();
    Ucreertable::TCreerTable *f = Ucreertable::CreerTable();
    if (f->isVisible())
        f->Bok->click();
    g->tableCreee = true;
}

bool fermeMaintenant()
{
    if (g->ferme == 0)
        return Uvotretable::Visible() && (!g->hote || tousPrets());
    return g->ferme > 0 && Uextensions::PartieEnCours && Uia::nbplis >= g->ferme;
}

// A Petit sec cancels the deal with a box that waits for its OK: the automated seat gives it, as a
// person does, so that the table goes on with the next deal. (On a display-less platform the box
// is answered unseen.) The box often opens inside a tick (the host's "Démarrer"), whose timer
// does not fire again until the tick returns: its own timer watches for it.
void repondPetitSec()
{
    if (!g)
        return;
    static const QString fin = QStringLiteral(" a le petit sec !\n\rLa partie est annulée.");
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *b = qobject_cast<QMessageBox *>(w);
        if (!b || !b->isVisible() || b->windowTitle() != QStringLiteral("Fin de la partie") || !b->text().endsWith(fin))
            continue;
        for (QAbstractButton *ok : b->buttons())
            if (ok->text() == QStringLiteral("OK") && ok->isEnabled()) {
                note("boite repondue " + b->text().simplified().toUtf8());
                ok->click();
                return;
            }
    }
}

void tic()
{
    if (!g || g->termine)
        return;
    noteBoites();
    if (!g->salon.isEmpty() && !g->salonRejoint) {
        salonTic();
        return;
    }
    if (g->creeTable && !g->tableCreee) {
        creeTableTic();
        return;
    }
    if (g->ferme >= 0 && fermeMaintenant()) {
        fermeLaFenetre("ferme");
        return;
    }
    if (g->fermeAuMenu) {
        g->vuTable = g->vuTable || Uextensions::PartieEnCours || Uvotretable::Visible();
        if (g->vuTable && !Uextensions::PartieEnCours && !Uvotretable::Visible() && TAbLabels[1]
            && TAbLabels[1]->isVisible()) {
            fermeLaFenetre("menu");
            return;
        }
    }
    rapporte();
    if (g->quitte > 0 && !g->hote && Uextensions::PartieEnCours && Uia::nbplis >= g->quitte) {
        // The guest drops out in the middle of the deal.
        g->termine = true;
        Ureseau::CloseAllSockets();
        termineDans(200);
        return;
    }
    // A guest dropped out: the computer takes the seat over.
    if (g->hote && UDeconnexionJoueur::Visible())
        UDeconnexionJoueur::Choisit(true);
    if (g->automatique)
        joueLaPersonne();
    const bool fin = Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible();
    // Counted by jouees(): a saved deal played at the table adds no score row, and a spectator
    // behind the table may never stop at the end-of-deal window of its last deal.
    if (!fin && Ureseau::IsSpectateur && g->donnes > 0 && jouees() >= g->donnes) {
        g->termine = true;
        ecritScores();
        termineDans(1000);
        return;
    }
    if (fin) {
        ecritScores();
        // The table has ended (its host left): nothing follows, as for a person.
        if ((g->donnes > 0 && jouees() >= g->donnes && !g->hote)
            || !Ufinpartie::finpartie->Bcontinue->isEnabled()) {
            g->termine = true;
            Ufinpartie::finpartie->BcontinueClick();
            termineDans(1000);
            return;
        }
        Ufinpartie::finpartie->BcontinueClick();
        return;
    }
    if (g->hote && Uvotretable::Visible()) {
        if (g->donnes > 0 && jouees() >= g->donnes) {
            // The guests have seen the last deal to its end: the table closes.
            if (tousPrets(true) || ++g->attenteFin > 2000) {
                g->termine = true;
                ecritScores();
                termineDans(200);
            }
            return;
        }
        if (tousPrets()) {
            g->demarree = true;
            if (g->donne.isEmpty())
                Uvotretable::Bdemarrerlick();
            else if (!Ureseau::DemandePartie(g->donne))
                // Refused: its box told why, once; asking again would only tell it again.
                fermeLaFenetre("donne refusee");
        }
    }
}

QString valeurApres(const QStringList &a, const QString &cle)
{
    const qsizetype i = a.indexOf(cle);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
}

} // namespace

bool LanceAutomatique(const QStringList &a)
{
    const QString heberge = valeurApres(a, QStringLiteral("--heberge"));
    const QString rejoint = valeurApres(a, QStringLiteral("--rejoint"));
    const QString salon = valeurApres(a, QStringLiteral("--salon"));
    const QString table = valeurApres(a, QStringLiteral("--cree-table"));
    // A guest invited from the lobby chat (UmainSalon.h) plays its seat the same way.
    if (heberge.isEmpty() && rejoint.isEmpty() && salon.isEmpty() && table.isEmpty()
        && !a.contains(QStringLiteral("--chat")))
        return false;
    delete g;
    g = new TAuto;
    g->automatique = a.contains(QStringLiteral("--auto"));
    g->invites = valeurApres(a, QStringLiteral("--invites")).toInt();
    g->spectateurs = valeurApres(a, QStringLiteral("--spectateurs")).toInt();
    g->quitte = valeurApres(a, QStringLiteral("--quitte")).toInt();
    g->donnes = valeurApres(a, QStringLiteral("--donnes")).toInt();
    g->donne = valeurApres(a, QStringLiteral("--donne"));
    g->scores = valeurApres(a, QStringLiteral("--scores"));
    g->rapport = valeurApres(a, QStringLiteral("--rapport"));
    if (a.contains(QStringLiteral("--ferme")))
        g->ferme = std::max(0, valeurApres(a, QStringLiteral("--ferme")).toInt());
    g->fermeAuMenu = a.contains(QStringLiteral("--ferme-au-menu"));
    if (g->fermeAuMenu)
        qApp->installEventFilter(new TGuetteTable(qApp));
    g->recits = valeurApres(a, QStringLiteral("--recits"));
    if (!g->recits.isEmpty()) {
        g->recit = std::make_unique<Uextensions::TRecitDonne>();
        // Each deal's record is written as the deal is scored: deals played out at once (what a
        // table that left had sent) each have theirs.
        Uextensions::Temoin = [note = Uextensions::Temoin](const Uextensions::TEvenement &e) {
            note(e);
            if (e.genre == Uextensions::TGenreEvenement::Fin)
                recite();
        };
    }
    const QString pseudo = valeurApres(a, QStringLiteral("--pseudo"));
    if (!pseudo.isEmpty())
        Uextensions::MonPseudo = pseudo.left(TnomMax);
    const QString graine = valeurApres(a, QStringLiteral("--graine"));
    if (!graine.isEmpty())
        Uextensions::FixeGraine(graine.toUInt());
    if (g->automatique) {
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = 0;
        // A table that keeps the pace of play, for a spectator that must reach it.
        Uoptions::DelaiPli = std::uint8_t(std::clamp(valeurApres(a, QStringLiteral("--pause-pli")).toInt(), 0, 50));
        Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
        Uoptions::AffPersonne = false;
        Uoptions::DisErreur = false;
    }
    if (!salon.isEmpty() || !table.isEmpty()) {
        // A direct login with the stored pseudo and password, then the lobby.
        g->salon = salon;
        if (!table.isEmpty()) {
            // The table is created from the lobby once it shows, on the port given.
            g->creeTable = g->hote = true;
            Ureseau::MonPort = table;
        }
        Uinternet::connexionInternet(false);
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        if (c->isVisible()) {
            c->pseudo->setText(Uextensions::MonPseudo);
            c->pass->setText(Uoptions::password);
            c->Bok->click();
        }
    } else if (!heberge.isEmpty()) {
        g->hote = true;
        Ureseau::MonPort = heberge;
        const int n = valeurApres(a, QStringLiteral("--joueurs")).toInt();
        Uia::nombre = std::uint8_t(n >= 3 && n <= 5 ? n : 4);
        Ureseau::SpectateursAutorises = true;
        Ulocal::Heberge();
    } else if (!rejoint.isEmpty()) {
        const qsizetype deux = rejoint.lastIndexOf(QLatin1Char(':'));
        const QString hote = deux > 0 ? rejoint.left(deux) : rejoint;
        const QString port = deux > 0 ? rejoint.mid(deux + 1) : QStringLiteral("2201");
        Ulocal::Rejoint(hote, port, a.contains(QStringLiteral("--spectateur")));
    }
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, qApp, tic);
    t->start(5);
    if (g->automatique) {
        auto *boites = new QTimer(qApp);
        QObject::connect(boites, &QTimer::timeout, qApp, repondPetitSec);
        boites->start(50);
    }
    return true;
}

} // namespace Umain
