// Saves a picture of each small game window, filled as a game would fill it: the deal editor,
// the seat choice, the team seating, the play help and the hands viewer after a deal, the score
// sheet after a few recorded deals, the three pages of the match score, the legend, the live
// server's score sheet, a tournament's description, and the lobby's windows (the lobby and its
// options, login, sign-up, table creation, welcome windows).
//   velmorin_apercufenetres OUTDIR        (run with QT_QPA_PLATFORM=offscreen)
#include "app/ResetModele.h"
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UchoisiPosition.h"
#include "app/Uediteur.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Ulegende.h"
#include "app/Umain.h"
#include "app/UmatchScore.h"
#include "app/UplacementJoueurs.h"
#include "app/Uressources.h"
#include "app/Uscores.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "net/UdescTournoi.h"
#include "net/UliveScore.h"
#include "lobby/Ubienvenue.h"
#include "lobby/Uconnexion.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uinscription.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/UinternetListe.h"
#include "players/Usimulation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// Set once in main before the first picture and read by photo, which adds the slash itself, so the
// folder is given without one.
QString g_sortie;

// Takes a window its caller has already shown and filled, and renders that widget alone to a PNG
// in the output folder. The name is read as Latin-1 and names the file, so each call needs its own
// name or it replaces an earlier picture.
void photo(QWidget *w, const char *nom)
{
    // Showing and filling a window only queues layout and paint work, and handling one event can
    // post others. Several passes let these settle before the grab; the count is fixed, so a
    // window that keeps posting events cannot hold the run.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    w->grab().save(g_sortie + QLatin1Char('/') + QLatin1String(nom) + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorin"));
    RaccordeModele();
    g_sortie = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Creates missing parent folders too, and an existing folder is accepted, so the tool can be
    // run again on the same one.
    QDir().mkpath(g_sortie);

    auto *fenetre = new Umain::Tmain;
    // Read once the main window has been constructed and before it is shown; a run that stops here
    // has saved no picture.
    if (Umain::ManqueDesFichiers)
        return 1;
    fenetre->show();
    Umain::CreeFenetresDemarrage();
    Uextensions::Minuterie = nullptr;
    // Each box is answered at once with its own default, so that nobody has to be at the screen
    // while the pictures are made.
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });

    {
        // Three hands completed at four players, a few cards of the fourth placed by hand.
        Uextensions::FixeGraine(2026);
        // The seed is fixed just before this so that the hands drawn below are the same from one
        // run to the next.
        auto *e = new Uediteur::Tediteur;
        e->choisitDonneur(2);
        for (int i = 1; i <= 3; ++i)
            e->bcompleter(i);
        // Goes through the 78 cards of the tarot deck and stops early at five cards in hand 4. The
        // count is read from the deal itself on each pass, so only cards that really reached the
        // hand are counted; those not free for it are passed over.
        for (int c = 1; c <= 78 && Uediteur::ladonne.jeux[4].count() < 5; ++c)
            if (e->etat(4, c) == Uediteur::Etat::Libre)
                e->bleu(e->carte(4, c));
        e->show();
        photo(e, "editeur");
        delete e;
    }
    {
        UchoisiPosition::TChoisiPosition d(fenetre);
        d.SetNombre(4);
        d.SetEncourp(2);
        d.show();
        photo(&d, "choix-position");
    }
    {
        using namespace UplacementJoueurs;
        rotation = 3;
        score = QStringLiteral("1.414 - 3.162");
        attaquants = {{"Marguerite", "Paul", "Yvonne", "Anatole"}};
        defenseurs = {{"Bérénice", "Gaston", "Lucien", ""}};
        Uressources::PlacementJoueursShow();
        // Combo indexes start at 0: this picks the third entry, and the next line the second.
        placementJoueurs->ComboAttaquant->setCurrentIndex(2);
        placementJoueurs->ComboOuest->setCurrentIndex(1);
        photo(placementJoueurs, "placement");
        placementJoueurs->hide();
    }

    {
        // A live tournament under way: the ranking as the server sends it, this program's own
        // row in bold, a friend in green, the top ten tinted.
        Uextensions::MonPseudo = QStringLiteral("Votre_Pseudo");
        Uextensions::MesAmis[1] = QStringLiteral("Gaston");
        Uressources::liveScoreShow();
        UliveScore::TliveScore *f = UliveScore::liveScore;
        const char *noms[12] = {"Marguerite", "Votre_Pseudo", "Paul", "Gaston", "Yvonne", "Anatole",
                                "Bérénice", "Lucien", "Odette", "Firmin", "Hortense", "Ernest"};
        const int tournoi[12] = {412, 388, 350, 301, 297, 260, 214, 198, 150, 122, 97, 40};
        // The message is built as raw bytes: three leading ones, then for each player 0xFD, a byte
        // 2 and six fields separated by 0xFC. The numbers inside the fields are decimal text.
        QByteArray m(1, char(1));
        m += char(5);
        m += char(9);
        for (int i = 0; i < 12; ++i) {
            // Spreads the deal scores between -40 and 79, so both signs appear. For i = 3: 111 %
            // 120 - 40 = 71, and Gaston's row reads 71, 4, 301, 4, 1320 after the name.
            const int donne = (i * 37) % 120 - 40;
            QList<QByteArray> c{Uextensions::EnAnsi(QString::fromUtf8(noms[i])), QByteArray::number(donne),
                                QByteArray::number((i * 5) % 12 + 1), QByteArray::number(tournoi[i]),
                                QByteArray::number(i + 1), QByteArray::number(1500 - i * 60)};
            m += char(0xFD);
            m += char(2) + c.join(char(0xFC));
        }
        f->traite(m);
        // Here the 12 after the name is a single raw byte, unlike the decimal text of the ranking
        // rows.
        f->traite(QByteArray(1, char(8)) + "Ernest" + char(0xFC) + char(12));
        f->startTimer(95);
        photo(f, "feuille-live");
        f->hide();
        // Stopped by hand, since hiding a window does not stop its timer and it would go on firing
        // during the later pictures.
        f->Timer1->stop();
        // These two are globals: they are emptied so that the names of this scene do not carry
        // over to the next ones.
        Uextensions::MesAmis[1].clear();
        Uextensions::MonPseudo.clear();
    }
    {
        UdescTournoi::Montre({QStringLiteral("4"), QStringLiteral("Rotations"), QStringLiteral("37"),
                              QStringLiteral("oui"), QStringLiteral("non"), QStringLiteral("20h30"),
                              QStringLiteral("2 heures"), QStringLiteral("6"), QStringLiteral("facultatives")});
        photo(UdescTournoi::descTournoi, "description-tournoi");
        UdescTournoi::descTournoi->hide();
    }
    {
        // The lobby with a list of tables, its options page, the login, the sign-up, the table
        // creation and the two welcome windows.
        const QByteArray FF(1, char(0xFF)), FE(1, char(0xFE));
        // Builds one table's line: 0xFE closes the host's name, 0xFF closes the other fields and a
        // newline ends the line. The number and the state travel as single raw bytes, not as
        // digits.
        auto ligne = [&](const QByteArray &hote, const QByteArray &places, int nombre, int etat, const QByteArray &com,
                         const char *fft, const char *hc, const char *mode) {
            QByteArray l = "82.64.10." + QByteArray::number(nombre) + FF + "z" + FF + hote + FE;
            const QList<QByteArray> p = places.split(',');
            // Four places are written whatever the list holds, so the fields after them keep their
            // rank. "Yvonne,Gaston,Lucien" gives three names and one empty field.
            for (int k = 0; k < 4; ++k)
                l += (k < p.size() ? p[k] : QByteArray()) + FF;
            return l + char(nombre) + FF + char(etat) + FF + com + FF + fft + FF + hc + FF + mode + FF + "2201\n";
        };
        // The server's texts: 8-bit, blanks escaped.
        auto a = [](const char *texte) { return Uextensions::chgS(Uextensions::EnAnsi(QString::fromUtf8(texte))); };
        Uinternet::gere(ligne("Marguerite", "Paul", 3, 1, a("partie tranquille"), "n", "c", "1")
                        + ligne("Anatole", "Yvonne,Gaston,Lucien", 4, 2, "", "f", "c", "1")
                        + ligne(a("Bérénice"), "", 4, 1, a("débutants bienvenus"), "n", "h", "2")
                        + ligne("Hugo", a("Léa,Ana"), 5, 70, "", "n", "c", "3"));
        Uextensions::MesAmis[1] = QStringLiteral("Paul");
        Uextensions::MonPseudo = QStringLiteral("Marguerite");
        Uoptions::MontreBienvenue = false;
        Uinternet::VientDeSeConnecter = true;
        Uinternet::TInternet *l = Uinternet::Internet();
        l->show();
        l->tables->setCurrentRow(5);
        photo(l, "lobby");
        l->pages->setCurrentIndex(1);
        photo(l, "lobby-options");
        l->pages->setCurrentIndex(0);
        l->hide();
        Uconnexion::TConnexion *c = Uconnexion::Connexion();
        c->show();
        photo(c, "connexion");
        c->hide();
        Uinscription::Tinscription *i = Uinscription::Inscription();
        i->show();
        photo(i, "inscription");
        i->hide();
        Ucreertable::TCreerTable *t = Ucreertable::CreerTable();
        t->show();
        photo(t, "creation-table");
        t->hide();
        // The window is a local of the loop body, so the first is destroyed before the second is
        // built, and each saves under its own name.
        for (bool ec : {false, true}) {
            Ubienvenue::TMessageBienvenue w(ec, fenetre);
            w.show();
            photo(&w, ec ? "bienvenue-competition" : "bienvenue");
        }
    }

    // The legend may not exist; its picture is then left out and the run goes on.
    if (Ulegende::legende) {
        Ulegende::legende->show();
        photo(Ulegende::legende, "legende");
        Ulegende::legende->hide();
    }

    // Six recorded four-player deals, every seat played by plain rules.
    Usimulation::TChoixSimples choix;
    // The global keeps the address of a local, so it has to be set back to null before main
    // returns.
    Uia::SourceChoix = &choix;
    Uoptions::GardeScores = true;
    Uinterface::JeuSeul(4);
    for (int k = 1; k <= 6; ++k) {
        if (!Usimulation::JoueDonne()) {
            std::fprintf(stderr, "la donne %d ne s'est pas terminée\n", k);
            return 1;
        }
        // Pressed between deals only, five times for six deals: the last deal stays in place for
        // the play help and the hands viewer below.
        if (k < 6)
            Ufinpartie::finpartie->BcontinueClick();
    }
    Uressources::AideAuJeuShow();
    UaideAuJeu::AideAuJeu->MiseAJour();
    photo(UaideAuJeu::AideAuJeu, "aide-au-jeu");
    Ufinpartie::finpartie->BRmainsClick();
    photo(UVoirLesJeux::VoirLesJeux, "mains");
    UVoirLesJeux::Ferme();
    Uressources::ScoresShowModal();
    photo(Uscores::scores, "scores");
    Uscores::scores->hide();

    {
        using namespace UmatchScore;
        equipe1 = QStringLiteral("Les Écureuils de la Vallée de la Loire");
        equipe2 = QStringLiteral("Tarot Club Montmartre");
        nbDonnes = 12;
        nbDonnesMax = 16;
        const int ecarts[12] = {24, -40, 8, 0, -106, 52, 31, -12, 70, -8, 16, -64};
        int c1 = 0, c2 = 0;
        // The score arrays are filled from index 1, while the list of gaps starts at 0, hence the
        // i - 1.
        for (int i = 1; i <= 12; ++i) {
            // Each side gets half the gap with opposite signs. Integer division drops the fraction
            // towards zero, so a gap of 31 gives 15 and -15.
            scores1[i] = ecarts[i - 1] / 2;
            scores2[i] = -ecarts[i - 1] / 2;
            // Only the side that won the deal adds points, and deltaToPM receives the gap without
            // its sign. With 24 then -40, the first total grows by deltaToPM(24) and stays there
            // on deal 2, while the second grows by deltaToPM(40). A gap of 0 takes the second
            // branch.
            if (ecarts[i - 1] > 0)
                c1 += deltaToPM(ecarts[i - 1]);
            else
                c2 += deltaToPM(-ecarts[i - 1]);
            // Running totals after deal i, not the points of that deal; the last pair therefore
            // equals score1 and score2 below.
            pm1[i] = c1;
            pm2[i] = c2;
        }
        score1 = c1;
        score2 = c2;
        Uressources::matchScoreShow();
        rafraichir();
        const char *pages[3] = {"match-recapitulatif", "match-evolution", "match-calcul"};
        for (int p = 0; p < 3; ++p) {
            matchScore->pages->setCurrentIndex(p);
            photo(matchScore, pages[p]);
        }
        matchScore->hide();
    }
    // Cleared while choix still exists, so that neither the deletions below nor anything run after
    // main finds a dangling address.
    Uia::SourceChoix = nullptr;
    delete Ufinpartie::finpartie.data();
    delete fenetre;
    return 0;
}
