// A whole local deal at four players played through the main window as a person would: the
// contract buttons, clicks on the dog, the discard and the hand, with the computer seats
// answering and the continuation timer carrying the deal to its end and its score.
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UmainAide.h"
#include "app/UmainFichiers.h"
#include "app/Uscores.h"
#include "app/Ucoffre.h"
#include "app/UfinpartieFenetre.h"
#include "app/Umain.h"
#include "game/Uoptions.h"
#include "app/ResetModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "app/Uinterface.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "game/Uia.h"
#include "players/Ualtern.h"
#include "ArbitreDonne.h"
#include "MainAEcran.h"
#include "DonnesEssai.h"
#include "players/UiaJoue.h"
#include "players/Usimulation.h"

#include "ProgrammeEssai.h"
#include "TextesPeints.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The start-menu entry of a player count.
int entreeMenu(int nombre)
{
    return nombre == 5 ? 3 : nombre == 3 ? 4 : 5;
}

class PartieLocale : public ProgrammeEssai {
protected:
    QStringList messages;
    Umain::Tmain *m = nullptr;
    Uextensions::TRecitDonne recit;

    // The referee on the deal just scored.
    void juge(int n)
    {
        const auto fautes = jugeDonne(recit, "à la table, " + std::to_string(n) + " joueurs");
        EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
    }

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        demarre();
    }

    // A start of the program: the main window, the windows made at start-up, quick pauses.
    void demarre()
    {
        Uboites::setRepondeur([this](const Uboites::Boite &b) {
            messages << b.texte;
            return b.parDefaut;
        });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        ASSERT_TRUE(Ufinpartie::finpartie);
        // Short pauses keep the deal quick; the timer still carries every pause.
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AffPersonne = false;
        Uoptions::DisErreur = true;
        // The computer replay after each deal is the point of its own tests only.
        Uoptions::VitessePM = 0;
    }

    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }

    static Tcarte carte(int k) { return Uia::jou[Uia::mapos].cartes[k]; }

    int illegalesRefusees = 0;
    int clicsDeTable = 0;
    int chiensVus = 0;
    int ecarts = 0;
    int poigneesVues = 0;
    int appels = 0;
    int poigneesDeclarees = 0;
    int miseresDeclarees = 0;
    int plisRevus = 0;
    int chiensRevus = 0;

    // At the first trick: the handful with its selection and the misères when offered, and once
    // a trick is over, a look at it. True when a step of the deal ran.
    bool annonce()
    {
        using namespace Uextensions;
        const std::uint8_t moi = Uia::mapos;
        if (m->misere->isVisible()) {
            for (int k = 1; k <= 2; ++k)
                if (m->Mmisere[k]->isEnabled())
                    m->Mmisere[k]->click();
            EXPECT_FALSE(m->misere->isVisible());
            EXPECT_TRUE(Uia::jou[moi].misatout || Uia::jou[moi].mistete);
            EXPECT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
            ++miseresDeclarees;
        }
        if (m->poignee->isVisible()) {
            int k = 3;
            while (k >= 1 && !m->Ppoignee[k]->isEnabled())
                --k;
            EXPECT_GE(k, 1);
            m->Ppoignee[k]->click();
            EXPECT_FALSE(m->poignee->isVisible());
            EXPECT_EQ(AttenteDe, Uextensions::Attente::ChoixPoignee);
            EXPECT_TRUE(m->Gpoignee->isVisible());
            const int taille = NbCartPoignee();
            EXPECT_EQ(Uinterface::NbCartesMontees(), taille);
            EXPECT_TRUE(m->poigneeFaite->isEnabled());
            // Lowering one card disables "Finie !", raising it again enables it.
            int haute = 0;
            for (int c = 1; c <= NbCartesEnMain() && !haute; ++c)
                if (!Uinterface::baissee[c])
                    haute = c;
            Clique(m->jeu, {CarteEnMain(haute).x(), 2});
            EXPECT_FALSE(m->poigneeFaite->isEnabled());
            Clique(m->jeu, CarteEnMain(haute));
            EXPECT_TRUE(m->poigneeFaite->isEnabled());
            m->poigneeFaite->click();
            EXPECT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
            EXPECT_FALSE(m->Gpoignee->isVisible());
            EXPECT_EQ(Uia::jou[moi].poignee.count(), taille);
            Uia::jou[moi].poignee.pourChaque([](Tcarte c) { EXPECT_GT(c, 56); });
            ++poigneesDeclarees;
            return false;
        }
        if (revoirPli && m->PliPrec->isVisible() && m->PliPrec->isEnabled()) {
            m->PliPrec->click();
            EXPECT_EQ(AttenteDe, Uextensions::Attente::CartePersonne + Uextensions::Attente::PliPrecedent);
            EXPECT_FALSE(m->PliPrec->isEnabled());
            // A click on the table, or on one of the cards the review draws, closes it.
            if (plisRevus % 2)
                Clique(Umain::ens[2].cart, QPoint(Umain::lX / 2, Umain::lY / 2));
            else
                Clique(m->tapis, PointLibre(m->tapis));
            EXPECT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
            EXPECT_TRUE(m->PliPrec->isEnabled());
            ++plisRevus;
        }
        return false;
    }

    // The person's card: an illegal one is refused first when there is one, then a legal one.
    void joueCarte()
    {
        using namespace Uextensions;
        const std::uint8_t moi = Uia::mapos;
        const int avant = NbCartesEnMain();
        int legale = 0, illegale = 0;
        for (int k = avant; k >= 1; --k) {
            if (Uia::peutjouer(moi, carte(k)))
                legale = k;
            else
                illegale = k;
        }
        ASSERT_NE(legale, 0);
        if (illegale) {
            const int vus = messages.size();
            Clique(m->jeu, CarteEnMain(illegale));
            ASSERT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
            ASSERT_EQ(messages.size(), vus + 1);
            EXPECT_EQ(messages.last(), QStringLiteral("Vous ne pouvez pas jouer cette carte"));
            ++illegalesRefusees;
        }
        const Tcarte c = carte(legale);
        Clique(m->jeu, CarteEnMain(legale));
        EXPECT_EQ(NbCartesEnMain(), avant - 1);
        EXPECT_EQ(Uinterface::Etiquettes[moi].carteJouee, c);
    }

    // The recorded row is the scoring of the deal just ended, and the deal's scores balance
    // between the taker, the called partner at five and the defenders.
    void verifieScore(int n, int rang = 1)
    {
        juge(n);
        const auto &e = Ufinpartie::Explication;
        ASSERT_EQ(Uextensions::nbparties[n], rang);
        int somme = 0;
        for (int s = 1; s <= n; ++s) {
            EXPECT_EQ(Uextensions::Score[n][rang][s], Uextensions::Score[n][rang - 1][s] + e.scores[s]) << s;
            somme += e.scores[s];
        }
        EXPECT_EQ(somme, 0);
        const int preneur = Uextensions::Cmeneur;
        ASSERT_GE(preneur, 1);
        const int appele = Uia::appele;
        const bool seul = n != 5 || appele == preneur;
        EXPECT_EQ(e.scores[preneur], (seul ? n - 1 : 2) * e.pts);
        for (int s = 1; s <= n; ++s)
            if (s != preneur) {
                EXPECT_EQ(e.scores[s], s == appele && !seul ? e.pts : -e.pts) << s;
            }
        EXPECT_EQ(Ufinpartie::gagne, e.totpoints >= e.pointsNecessaires);
        EXPECT_EQ(Ufinpartie::gagne, e.pts > 0);
        // The end-of-deal window shows that result, the table waits behind it.
        Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
        ASSERT_TRUE(f && f->isVisible());
        EXPECT_FALSE(m->isEnabled());
        QTableWidget *g = f->details;
        ASSERT_EQ(g->rowCount(), rang + 2);
        for (int s = 1; s <= n; ++s) {
            EXPECT_EQ(g->item(rang + 1, s)->text(), QString::number(Uextensions::Score[n][rang][s])) << s;
        }
    }

    // Leaves the end-of-deal window for the start menu.
    void arrete()
    {
        Ufinpartie::finpartie->Barrete->click();
        ASSERT_TRUE(m->isEnabled());
        ASSERT_FALSE(Uextensions::PartieEnCours);
    }

    // Deals from a seed on until the person's hand holds a number of trumps (the Excuse with
    // them) that suits; the deal stays on.
    std::uint32_t donneAvec(int nombre, std::uint32_t graine, const std::function<bool(int)> &atouts)
    {
        for (;; ++graine) {
            Uextensions::FixeGraine(graine);
            Uextensions::encourp = 0;
            Uextensions::RAZscores();
            m->menuClic(entreeMenu(nombre));
            int t = 0;
            for (int c = 57; c <= 78; ++c)
                t += Uia::jou[Uia::mapos].jeu.has(c);
            if (atouts(t) || graine > 5000)
                return graine;
            if (Ufinpartie::finpartie->isVisible())
                Ufinpartie::finpartie->Barrete->click();
            Uinterface::lancemenu();
        }
    }

    bool revoirPli = false;

    // Plays the person's hand until the deal ends; bid: the contract tried first. Stops early
    // in the state arret, or once fin holds.
    void joueDonne(int bid, int arret = -1, const std::function<bool()> &fin = {})
    {
        using namespace Uextensions;
        QElapsedTimer t;
        t.start();
        while (PartieEnCours && t.elapsed() < AttenteMax) {
            if (AttenteDe == arret || (fin && fin()))
                return;
            switch (AttenteDe) {
            case 134: {
                ASSERT_TRUE(m->contrat->isVisible());
                QPushButton *b = m->Ccontrat[bid];
                if (!b->isEnabled())
                    b = m->Ccontrat[Passe];
                ASSERT_TRUE(b->isEnabled());
                b->click();
                ASSERT_FALSE(m->contrat->isVisible());
                break;
            }
            case 2:
                Clique(m->Ichien, QPoint(5, 5));
                ++clicsDeTable;
                ++chiensVus;
                break;
            case 8:
                // A computer seat's handful lies on the table until a click.
                Clique(m->Ichien, QPoint(5, 5));
                ++poigneesVues;
                break;
            case 6:
            case 10:
                Clique(m->tapis, PointLibre(m->tapis));
                ++clicsDeTable;
                break;
            case 4: {
                ASSERT_TRUE(m->Gchien->isVisible());
                EXPECT_FALSE(m->chienfait->isEnabled());
                for (int passe = 0; passe < 2; ++passe)
                    for (int k = 1; k <= NbCartesEnMain() && Uinterface::NbCartesMontees() < NbCartChien(); ++k)
                        if (Uinterface::baissee[k])
                            Clique(m->jeu, CarteEnMain(k));
                ASSERT_EQ(Uinterface::NbCartesMontees(), NbCartChien());
                ASSERT_TRUE(m->chienfait->isEnabled());
                // A look at the dog again leaves the discard as it was.
                if (m->revoirChien->isVisible() && m->revoirChien->isEnabled()) {
                    m->revoirChien->click();
                    ASSERT_EQ(AttenteDe, Uextensions::Attente::ChienMontre);
                    Clique(m->Ichien, QPoint(5, 5));
                    ASSERT_EQ(AttenteDe, Uextensions::Attente::EcartPersonne);
                    EXPECT_EQ(Uinterface::NbCartesMontees(), NbCartChien());
                    ++chiensRevus;
                }
                // No king or oudler ever goes up.
                for (int k = 1; k <= NbCartesEnMain(); ++k)
                    if (!Uinterface::baissee[k]) {
                        EXPECT_LT(PointsDe(carte(k)), 4.5) << int(carte(k));
                    }
                m->chienfait->click();
                ++ecarts;
                EXPECT_EQ(NbCartesEnMain(), NbCartJeu());
                break;
            }
            case 133: {
                // The king call at five: the first suit offered.
                ASSERT_TRUE(m->appel->isVisible());
                int k = 0;
                while (k <= 3 && !m->Aappel[k]->isEnabled())
                    ++k;
                ASSERT_LE(k, 3);
                m->Aappel[k]->click();
                EXPECT_FALSE(m->appel->isVisible());
                EXPECT_EQ(Uia::appelee & 0x7F, k);
                ++appels;
                break;
            }
            case 3:
                if (annonce())
                    break;
                joueCarte();
                break;
            default:
                // A pause or a computer seat: the continuation timer goes on.
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
                break;
            }
        }
    }
};

TEST_F(PartieLocale, APersonPlaysAWholeDealAtTheTableToItsScore)
{
    struct Cas {
        int nombre;
        std::uint32_t graine;
        int contrat;
        bool clicApresPli;
        bool revoir;
    };
    // Passing leaves the computer seats to take (and show the dog); a garde takes it ourselves
    // when we may, with the discard; a click ends each trick in one case; the previous trick is
    // looked at in others. Three and five players too, with the king call at five.
    const Cas cas[] = {{4, 11, Passe, false, false}, {4, 23, Garde, false, true}, {4, 37, Petite, true, false},
                       {4, 5, GardeContre, false, false}, {3, 8, Garde, false, true}, {3, 12, Passe, true, false},
                       {5, 14, GardeContre, false, true}, {5, 21, Garde, false, false}, {5, 3, Passe, false, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.nombre << " joueurs, graine " << c.graine);
        Uoptions::AttPliClick = c.clicApresPli;
        revoirPli = c.revoir;
        Uextensions::FixeGraine(c.graine);
        Uextensions::encourp = 0;
        Uextensions::RAZscores();
        clicsDeTable = 0;
        m->menuClic(entreeMenu(c.nombre));
        ASSERT_EQ(Uia::nombre, c.nombre);
        joueDonne(c.contrat);
        ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
        EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
        EXPECT_EQ(Uextensions::NbCartesEnMain(), 0);
        if (c.clicApresPli) {
            EXPECT_GE(clicsDeTable, Uextensions::NbCartJeu() - 1);
        }

        verifieScore(c.nombre);
        if (c.revoir) {
            // "Continuer" deals the next deal at once, played the same way to a second row.
            const Tdonne avant = Uextensions::DonneEnCours;
            Ufinpartie::finpartie->Bcontinue->click();
            EXPECT_FALSE(Ufinpartie::finpartie->isVisible());
            ASSERT_TRUE(m->isEnabled());
            ASSERT_TRUE(Uextensions::PartieEnCours);
            EXPECT_FALSE(Uextensions::DonneEnCours == avant);
            joueDonne(c.contrat);
            ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
            verifieScore(c.nombre, 2);
        }
        arrete();
    }
    // The cases went through the shown dog, the person's discard, a refused card, the call of
    // a king and the previous trick.
    EXPECT_GE(chiensVus, 1);
    EXPECT_GE(ecarts, 1);
    EXPECT_GE(illegalesRefusees, 1);
    EXPECT_GE(appels, 1);
    EXPECT_GE(plisRevus, 1);
    EXPECT_GE(chiensRevus, 1);
}

TEST_F(PartieLocale, TheFirstTrickOffersTheHandfulAndTheMiseres)
{
    Uoptions::MiseresAutorisees = true;
    Uoptions::AttPliClick = false;
    // The person's handful at each player count (taking with a garde contre, the hand goes
    // to the first trick as dealt), then a misère d'atout.
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        const std::uint32_t g = donneAvec(n, 1, [n](int t) { return t >= TaillePoignee(TGenrePoignee::Simple, n); });
        SCOPED_TRACE(g);
        joueDonne(GardeContre);
        ASSERT_FALSE(Uextensions::PartieEnCours);
        verifieScore(n);
        EXPECT_EQ(poigneesDeclarees, 1);
        poigneesDeclarees = 0;
        // The handful was announced to the table and scored.
        EXPECT_TRUE(Ufinpartie::Explication.listePrimes.join(QString()).contains(QStringLiteral("Poignée")));
        arrete();
    }
    donneAvec(4, 1, [](int t) { return t == 0; });
    joueDonne(Passe);
    ASSERT_FALSE(Uextensions::PartieEnCours);
    verifieScore(4);
    EXPECT_EQ(miseresDeclarees, 1);
    EXPECT_TRUE(Ufinpartie::Explication.listePrimes.join(QString()).contains(QStringLiteral("Misère d'atout")));
}

// The person (seat 1) and seat 2, a computer, hold plain cards from the 1 to the 10 only: each may
// announce both misères. Seats 3 and 4 share the trumps.
Tdonne deuxMiseres()
{
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    std::vector<int> reste;
    for (int c = 1; c <= 56; ++c)
        if ((c - 1) % 14 + 1 <= 10 && d.jeux[1].count() < 18)
            d.jeux[1].add(c);
        else if ((c - 1) % 14 + 1 <= 10 && d.jeux[2].count() < 18)
            d.jeux[2].add(c);
        else
            reste.push_back(c);
    for (int c = 57; c <= 78; ++c)
        d.jeux[c % 2 ? 3 : 4].add(c);
    for (int c : reste)
        (d.jeux[3].count() < 18 ? d.jeux[3] : d.jeux[4].count() < 18 ? d.jeux[4] : d.chien).add(c);
    return d;
}

// Both misères clicked, in either order, are both named on the person's label in that order, each
// with its own voice; one misère then "Rien" names it once. A computer seat announcing both at its
// first card names them trump first.
// The table's check after every move agrees with the labels (it is fatal in the tests).
TEST_F(PartieLocale, BothMiseresAreNamedOnTheLabelInClickOrder)
{
    Uoptions::MiseresAutorisees = true;
    Uoptions::AttPliClick = false;
    std::vector<std::pair<int, int>> voix;
    const struct Remet {
        decltype(Uinterface::Vue.joueson) joueson = Uinterface::Vue.joueson;
        ~Remet() { Uinterface::Vue.joueson = joueson; }
    } remet;
    Uinterface::Vue.joueson = [&](std::uint8_t son, std::uint8_t seat) {
        if (son == 46 || son == 47)
            voix.emplace_back(son, seat);
        return remet.joueson(son, seat);
    };
    const struct {
        int premier, second;
        const char *mot;
        std::vector<std::pair<int, int>> voix;
    } cas[] = {{1, 2, "Mis. Atout, Mis. Tête", {{47, 1}, {46, 1}}},
               {2, 1, "Mis. Tête, Mis. Atout", {{46, 1}, {47, 1}}},
               {1, 0, "Mis. Atout", {{47, 1}}}};   // then "Rien" to the other
    for (const auto &c : cas) {
        SCOPED_TRACE(c.mot);
        donnes::imposeGardeContre(3);
        Uextensions::lancePartie(deuxMiseres());
        joueDonne(Passe, Uextensions::Attente::CartePersonne);
        ASSERT_EQ(Uia::mapos, 1);
        ASSERT_EQ(Uia::nbplis, 1);
        ASSERT_TRUE(m->misere->isVisible());
        voix.clear();
        m->Mmisere[c.premier]->click();
        ASSERT_TRUE(m->misere->isVisible());
        EXPECT_FALSE(m->Mmisere[c.premier]->isEnabled());
        m->Mmisere[c.second]->click();
        EXPECT_FALSE(m->misere->isVisible());
        EXPECT_EQ(Umain::ens[1].l1->text().toStdString(), c.mot);
        EXPECT_EQ(voix, c.voix);
        voix.clear();
        joueCarte();
        // Seat 2 plays after the person; the person's next card is in the second trick.
        joueDonne(Passe, Uextensions::Attente::CartePersonne);
        ASSERT_EQ(Uia::nbplis, 2);
        EXPECT_TRUE(Uia::jou[2].misatout && Uia::jou[2].mistete);
        EXPECT_EQ(Umain::ens[2].l1->text().toStdString(), "Mis. Atout, Mis. Tête");
        EXPECT_EQ(voix, (std::vector<std::pair<int, int>>{{47, 2}}));
        EXPECT_EQ(Umain::ens[1].l1->text().toStdString(), c.mot);
        joueDonne(Passe);
        ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
        donnes::libereContrats();
        arrete();
    }
}

// At a timed table the limit acts for the person: the first contract offered, the discard
// chosen by the computer, the lowest legal card; the countdown shows meanwhile.
TEST_F(PartieLocale, ATimedTableActsForThePersonWhenTheLimitRunsOut)
{
    using namespace Uextensions;
    Uoptions::AttPliClick = false;
    Ureseau::table &t = Ureseau::MaTable;
    t.Tcontrat = 12;
    t.Tecart = 30;
    t.Tcarte = 8;
    // Arms the limit of the state the deal waits in, as a network table's status update does.
    auto arme = [&](std::uint8_t etat, int secondes) {
        Temporiser = true;
        Uinterface::MajMess();
        Temporiser = false;
        EXPECT_EQ(TempoToDo, etat);
        EXPECT_TRUE(m->Tempo->isActive());
        EXPECT_EQ(m->Tempo->interval(), 1000 * secondes);
        EXPECT_TRUE(m->TempoRestant->isActive());
        EXPECT_EQ(Uinterface::TempoRestantSec, secondes);
        EXPECT_TRUE(m->LabelTempsRestant->isVisible());
        EXPECT_EQ(m->LabelTempsRestant->text(), QStringLiteral("Temps restant : %1 secondes").arg(secondes));
        m->TempoTimer();
        EXPECT_FALSE(m->Tempo->isActive());
        EXPECT_FALSE(m->TempoRestant->isActive());
        EXPECT_FALSE(m->LabelTempsRestant->isVisible());
    };

    // The bid: "Passe" is pressed.
    FixeGraine(11);
    encourp = 0;
    m->menuClic(5);
    joueDonne(Passe, 134);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::ContratPersonne);
    arme(134, 12);
    EXPECT_FALSE(m->contrat->isVisible());
    EXPECT_EQ(Uia::jou[Uia::mapos].contrat, Passe);
    EXPECT_NE(AttenteDe, Uextensions::Attente::ContratPersonne);
    // The card: the lowest legal one goes.
    joueDonne(Passe, 3);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
    const int avant = NbCartesEnMain();
    arme(3, 8);
    EXPECT_EQ(NbCartesEnMain(), avant - 1);
    EXPECT_NE(Uinterface::Etiquettes[Uia::mapos].carteJouee, 0);
    joueDonne(Passe);
    ASSERT_FALSE(PartieEnCours);
    Ufinpartie::finpartie->Barrete->click();

    // The discard, once the person takes a garde: a full hand again, no king or oudler put away.
    donneAvec(4, 1, [this](int) {
        joueDonne(Garde, 4);
        return AttenteDe == Uextensions::Attente::EcartPersonne;
    });
    ASSERT_EQ(AttenteDe, Uextensions::Attente::EcartPersonne);
    const TEnsCartes avecChien = Uia::jou[Uia::mapos].jeu;
    arme(4, 30);
    EXPECT_FALSE(m->Gchien->isVisible());
    EXPECT_EQ(NbCartesEnMain(), NbCartJeu());
    EXPECT_EQ(Uia::jou[Uia::mapos].jeu.count(), NbCartJeu());
    const TEnsCartes ecart = avecChien - Uia::jou[Uia::mapos].jeu;
    EXPECT_EQ(ecart.count(), NbCartChien());
    ecart.pourChaque([](Tcarte c) { EXPECT_LT(PointsDe(c), 4.5) << int(c); });
    EXPECT_NE(AttenteDe, Uextensions::Attente::EcartPersonne);
    joueDonne(Garde);
    ASSERT_FALSE(PartieEnCours);
    verifieScore(4);
}

} // namespace

namespace {

TEST_F(PartieLocale, APauseOfAnAbandonedDealDoesNotRunAStepOfTheNext)
{
    for (std::uint32_t graine : {2u, 3u, 4u, 6u}) {
        SCOPED_TRACE(graine);
        Uextensions::FixeGraine(graine);
        m->menuClic(5);
        // Up to the first pause of the deal, passing when asked.
        QElapsedTimer t;
        t.start();
        while (!Uextensions::attente.active && t.elapsed() < AttenteMax) {
            if (Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne)
                m->Ccontrat[Passe]->click();
            else
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_TRUE(Uextensions::attente.active);
        // Back to the start menu while the timer runs, and a new game at once.
        Uinterface::lancemenu();
        EXPECT_FALSE(Uextensions::attente.active);
        Uextensions::RAZscores();
        m->menuClic(5);
        joueDonne(Passe);
        ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
        EXPECT_EQ(Uextensions::nbparties[4], 1);
        arrete();
    }
}

// "Nouvelle" deals the next deal at once, "Rejouer" deals the same one again from its bidding,
// "Arrêter" goes back to the start menu: from the middle of a deal, nothing of it runs on.
TEST_F(PartieLocale, TheGameMenuStartsAgainReplaysAndStopsADeal)
{
    using namespace Uextensions;
    FixeGraine(11);
    encourp = 0;
    RAZscores();
    m->menuClic(5);
    EXPECT_TRUE(m->MPartie->menuAction()->isEnabled());
    joueDonne(Passe, 3);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
    const Tdonne premiere = DonneARejouer();
    const std::uint8_t donneur = encourp;

    m->Nouvelle1->trigger();
    ASSERT_TRUE(PartieEnCours);
    EXPECT_EQ(Uia::nbplis, 0);
    EXPECT_FALSE(DonneARejouer() == premiere);
    std::uint8_t suivant = donneur;
    aug(suivant);
    EXPECT_EQ(encourp, suivant);
    joueDonne(Passe, 3);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
    const Tdonne seconde = DonneARejouer();
    // (A deal that every seat passes is dealt again by the next dealer.)
    suivant = encourp;
    TEnsCartes tout = seconde.chien;
    for (int i = 1; i <= 4; ++i)
        tout |= seconde.jeux[i];
    EXPECT_EQ(tout.count(), 78);

    m->Rejouer1->trigger();
    ASSERT_TRUE(PartieEnCours);
    EXPECT_EQ(Uia::nbplis, 0);
    EXPECT_EQ(encourp, suivant);
    EXPECT_TRUE(DonneARejouer() == seconde);
    // The replay plays to its end and does not count.
    joueDonne(Passe);
    ASSERT_FALSE(PartieEnCours);
    EXPECT_EQ(nbparties[4], 0);
    EXPECT_EQ(Ufinpartie::finpartie->Label51->text(), QStringLiteral("La partie n'a pas été comptabilisée"));
    arrete();

    m->menuClic(5);
    joueDonne(Passe, 3);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::CartePersonne);
    m->Arrter1->trigger();
    EXPECT_FALSE(PartieEnCours);
    EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_TRUE(Umain::TAbLabels[5]->isVisible());
    EXPECT_FALSE(m->jeu->isVisible());
    EXPECT_FALSE(m->MPartie->menuAction()->isEnabled());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_FALSE(PartieEnCours);
}

// The table shows the new deal before the first computer seat bids.
TEST_F(PartieLocale, TheDealIsDrawnBeforeTheFirstComputerBid)
{
    struct Compteur : QObject {
        int peintures = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            peintures += e->type() == QEvent::Paint;
            return false;
        }
    } compteur;
    // The start menu on screen first.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < AttenteMax && !m->tapis->isVisible())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    m->tapis->installEventFilter(&compteur);
    Uextensions::FixeGraine(11);
    Uextensions::encourp = 0;
    m->menuClic(5);
    // The dealer is seat 1: seat 2, a computer seat, has not bid yet.
    EXPECT_EQ(Uextensions::encour, 2);
    EXPECT_EQ(Uinterface::Etiquettes[2].contrat, Uinterface::SansContrat);
    EXPECT_GT(compteur.peintures, 0);
    m->tapis->removeEventFilter(&compteur);
}

// When the person's turn to bid comes after the computer seats', the keyboard is on "Passe".
TEST_F(PartieLocale, ThePersonsTurnToBidPutsTheFocusOnPasse)
{
    m->activateWindow();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000 && !m->isActiveWindow())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(m->isActiveWindow());
    Uextensions::FixeGraine(11);
    Uextensions::encourp = 0;
    m->menuClic(5);
    t.restart();
    while (t.elapsed() < 20000 && Uextensions::AttenteDe != Uextensions::Attente::ContratPersonne)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
    ASSERT_EQ(Uextensions::encour, 1);
    EXPECT_TRUE(m->Ccontrat[Passe]->hasFocus()) << (QApplication::focusWidget()
                                                       ? QApplication::focusWidget()->objectName().toStdString()
                                                       : std::string("no focus"));
}

// At five players the person holding the four kings calls a queen: the queen's holder is the
// partner and the deal is scored two against three.
TEST_F(PartieLocale, AQueenCallMakesItsHolderThePartner)
{
    using namespace Uextensions;
    Tdonne d;
    d.nombre = 5;
    d.setDonneur(5); // the person bids first
    for (int c : {14, 28, 42, 56})
        d.jeux[1].add(c);
    for (int c = 66; c <= 76; ++c)
        d.jeux[1].add(c);
    for (int c : {1, 2, 3})
        d.chien.add(c);
    d.jeux[3].add(13); // the queen of hearts
    int seat = 2;
    for (int c = 4; c <= 78; ++c) {
        if (d.jeux[1].has(c) || c == 13)
            continue;
        while (d.jeux[seat].count() == 15)
            ++seat;
        d.jeux[seat].add(c);
    }
    ASSERT_EQ(d.jeux[5].count(), 15);
    lancePartie(d);
    joueDonne(GardeContre, 133);
    ASSERT_EQ(AttenteDe, Uextensions::Attente::AppelPersonne);
    ASSERT_TRUE(m->appeldame->isVisible());
    m->appeldame->setChecked(true);
    m->Aappel[0]->click();
    EXPECT_EQ(Uia::appelee, 0x80);
    EXPECT_EQ(m->CoulAppelee->text(), QStringLiteral("Dame appelée : Coeur"));
    // The label and the previous-trick button share a row without covering each other.
    EXPECT_FALSE(m->CoulAppelee->geometry().intersects(m->PliPrec->geometry()));
    EXPECT_LE(m->PliPrec->x() + m->PliPrec->width(), m->tapis->width());
    joueDonne(GardeContre);
    ASSERT_FALSE(PartieEnCours);
    juge(5);
    EXPECT_EQ(Uia::appele, 3);
    EXPECT_EQ(Uia::jou[3].camp, 1);
    const auto &e = Ufinpartie::Explication;
    EXPECT_EQ(e.scores[1], 2 * e.pts);
    EXPECT_EQ(e.scores[3], e.pts);
    for (int s : {2, 4, 5})
        EXPECT_EQ(e.scores[s], -e.pts) << s;
}

// A taker who calls the king that lies in the dog is his own partner once the dog shows it: his
// panel reads "Appelé", then "Appelé, Double Poignée" once he announced a handful.
TEST_F(PartieLocale, ATakerWhoCallsTheKingOfTheDogReadsAppele)
{
    using namespace Uextensions;
    for (const bool poignee : {false, true}) {
        SCOPED_TRACE(poignee ? "after a handful" : "nothing announced");
        // The person bids first with three kings; the king of hearts lies in the dog, so hearts
        // is the one suit he can call. Eleven trumps make a double handful at five, seven none.
        Tdonne d;
        d.nombre = 5;
        d.setDonneur(5);
        for (int c : {28, 42, 56})
            d.jeux[1].add(c);
        if (poignee) {
            for (int c = 67; c <= 77; ++c)
                d.jeux[1].add(c);
            d.jeux[1].add(29);
        } else {
            for (int c : {71, 72, 73, 74, 75, 76, 77, 27, 41, 55, 26, 40})
                d.jeux[1].add(c);
        }
        for (int c : {14, 1, 2})
            d.chien.add(c);
        // The rest dealt round, so that no other seat is strong enough to bid over the garde.
        int k = 0;
        for (int c = 1; c <= 78; ++c)
            if (!d.jeux[1].has(c) && !d.chien.has(c))
                d.jeux[2 + k++ % 4].add(c);
        ASSERT_TRUE(DonneValide(d));
        lancePartie(d);
        const int avant = poigneesDeclarees;
        // The dog shows the king: the taker is his own partner; then the first trick.
        joueDonne(Garde, -1, [] { return Uia::nbplis >= 2; });
        ASSERT_TRUE(Uia::appel) << "no partner found (state " << int(AttenteDe) << ")";
        ASSERT_EQ(Cmeneur, Uia::mapos);
        EXPECT_EQ(Uia::appele, Uia::mapos);
        EXPECT_EQ(poigneesDeclarees, avant + (poignee ? 1 : 0));
        QLabel *l2 = Umain::ens[Uia::mapos].l2;
        TTextesPeints peint;
        l2->render(&peint);
        QString lu;
        for (const TTextesPeints::Texte &t : peint.textes)
            lu += t.texte;
        EXPECT_EQ(lu, poignee ? QStringLiteral("Appelé, Double Poignée") : QStringLiteral("Appelé"));
        Uinterface::lancemenu();
    }
}

// After a trick review the next deal puts the seat names back where the table layout has them,
// at their own size; the review's box stays off the trick it shows.
TEST_F(PartieLocale, TheNamesGoBackToTheirPlacesAfterATrickReview)
{
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        Uextensions::FixeGraine(5);
        Uextensions::encourp = 0;
        m->menuClic(entreeMenu(n));
        QRect avant[6];
        for (int s = 1; s <= n; ++s)
            avant[s] = Umain::ens[s].nom->geometry();
        joueDonne(Passe);
        ASSERT_FALSE(Uextensions::PartieEnCours);
        Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
        f->BRplis->click();
        bool deplace = false;
        for (int s = 1; s <= n; ++s) {
            deplace = deplace || Umain::ens[s].nom->geometry() != avant[s];
            const QWidget *c = Umain::ens[s].cart;
            ASSERT_TRUE(c->isVisible());
            EXPECT_FALSE(f->frameGeometry().intersects(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()))) << s;
            // The leader's name, bold and underlined, still shows whole.
            EXPECT_GE(Umain::ens[s].nom->width(), Umain::ens[s].nom->sizeHint().width()) << s;
        }
        EXPECT_TRUE(deplace);
        f->Rfin->click();
        f->Bcontinue->click();
        ASSERT_TRUE(Uextensions::PartieEnCours);
        for (int s = 1; s <= n; ++s)
            EXPECT_EQ(Umain::ens[s].nom->geometry(), avant[s]) << s;
        Uinterface::lancemenu();
    }
}

} // namespace

namespace {

QColor couleurDe(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText);
}

// After each deal the computer replays it with every seat its own, quickly and without click
// waits, while the end-of-deal window waits; then the window shows the match points and the
// person's pacing is back.
TEST_F(PartieLocale, TheComputerReplaysTheDealAndShowsTheMatchPoints)
{
    Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    Uoptions::VitessePM = 3;
    Uoptions::DelaiPli = 9;
    Uoptions::DelaiCarte = 1;
    Uoptions::DelaiContrat = 5;
    Uoptions::AttPliClick = Uoptions::AttCartClick = Uoptions::AttContratClick = true;
    int sondes = 0, autreRythme = 0, personne = 0, revues = 0, sansAvis = 0;
    QTimer sonde;
    sonde.setInterval(10);
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        if (!Ualtern::iareplayencours || !Uextensions::PartieEnCours)
            return;
        ++sondes;
        autreRythme += Uoptions::DelaiPli != 2 || Uoptions::DelaiCarte != 0 || Uoptions::DelaiContrat != 0
                       || Uoptions::AttPliClick || Uoptions::AttCartClick || Uoptions::AttContratClick;
        personne += Uia::mapos2 != 6;
        revues += f->BRplis->isEnabled() || f->BRmains->isEnabled();
        sansAvis += !f->Label55->isVisible() || f->Label55->text() != QStringLiteral("Comparatif en cours...");
    });
    sonde.start();

    const QColor vert(0, 128, 0), bordeaux(128, 0, 0);
    double total = 0;
    Uextensions::FixeGraine(1);

    // Seat 2 must take a garde contre with the trumps 4 to 21 and takes every trick: 80 points
    // with one oudler, (25 + 29) x 6, the slam nobody announced and the triple handful it shows,
    // 564 both times.
    donnes::imposeGardeContre(2);
    Uextensions::lancePartie(donnes::donneDesAtouts(2));
    joueDonne(Passe);
    ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
    donnes::libereContrats();
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(Uextensions::Cmeneur, 2);
    EXPECT_EQ(Uextensions::Cmax, GardeContre);
    EXPECT_EQ(f->Label11->text(), QStringLiteral("-564"));
    ASSERT_TRUE(f->Label55->isVisible());
    EXPECT_EQ(f->Label55->text(), QStringLiteral("0 PM (-564)"));
    EXPECT_EQ(couleurDe(f->Label55), vert);
    EXPECT_EQ(f->Label55->toolTip(), QStringLiteral("0 PM cumulés"));

    // The person's own garde sans with those trumps and its triple handful: 91 points with the
    // three oudlers, (25 + 55) x 4, the slam and the handful, 560; the computer replays it with
    // a contract of its own and no handful.
    Uextensions::lancePartie(donnes::donneDesAtouts(1));
    joueDonne(GardeSans);
    ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
    EXPECT_EQ(Uextensions::Cmeneur, 1);
    EXPECT_EQ(Uextensions::Cmax, GardeSans);
    EXPECT_EQ(f->Label11->text(), QStringLiteral("-560"));
    {
        const QString pm = f->Label55->text();
        const qsizetype p = pm.indexOf(QStringLiteral(" PM ("));
        ASSERT_GT(p, 0) << pm.toStdString();
        ASSERT_TRUE(pm.endsWith(QLatin1Char(')')));
        const int rejoue = -pm.mid(p + 5).chopped(1).toInt();
        EXPECT_NE(rejoue, 560);
        const double m = Ualtern::EcartPM(560, rejoue);
        EXPECT_EQ(pm.left(p), Ualtern::TextePM(m));
        EXPECT_EQ(couleurDe(f->Label55), m < 0 ? bordeaux : vert);
        total += m;
        EXPECT_NEAR(Ualtern::totptsmatch, total, 1e-9);
        EXPECT_EQ(f->Label55->toolTip(), Ualtern::TextePM(total) + QStringLiteral(" PM cumulés"));
    }
    // Each replay played out gives the window back the real deal and the person's pacing.
    EXPECT_FALSE(Ualtern::iareplayencours);
    EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_EQ(Uia::mapos2, 1);
    EXPECT_TRUE(Uia::jou[1].humain);
    EXPECT_EQ(Uia::nbplis, 18);
    EXPECT_EQ(Uextensions::DonneEnCours, donnes::donneDesAtouts(1));
    EXPECT_TRUE(f->BRplis->isEnabled());
    EXPECT_TRUE(f->BRmains->isEnabled());
    EXPECT_EQ(Uoptions::DelaiPli, 9);
    EXPECT_EQ(Uoptions::DelaiCarte, 1);
    EXPECT_EQ(Uoptions::DelaiContrat, 5);
    EXPECT_TRUE(Uoptions::AttPliClick && Uoptions::AttCartClick && Uoptions::AttContratClick);
    EXPECT_TRUE(Uinterface::Panneaux[1].isEmpty());
    arrete();

    // A garde on a weak hand, which the computer would not take: nobody bids in the replay, and
    // the real value alone counts, for the person as taker. No deal is replayed; the person's
    // pacing comes back with the closing of the window.
    Uextensions::lancePartie(donnes::donneFaible());
    joueDonne(Garde);
    ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
    EXPECT_EQ(Uextensions::Cmeneur, 1);
    {
        const double m = Ualtern::EcartPM(-f->Label11->text().toInt(), 0);
        EXPECT_EQ(f->Label55->text(), Ualtern::TextePM(m) + QStringLiteral(" PM"));
        EXPECT_EQ(couleurDe(f->Label55), m < 0 ? bordeaux : vert);
        total += m;
    }
    EXPECT_NEAR(Ualtern::totptsmatch, total, 1e-9);
    EXPECT_EQ(Uia::nbplis, 18);
    EXPECT_TRUE(f->BRplis->isEnabled());
    arrete();
    EXPECT_EQ(Uoptions::DelaiPli, 9);
    EXPECT_TRUE(Uoptions::AttPliClick && Uoptions::AttCartClick && Uoptions::AttContratClick);
    EXPECT_FALSE(Ualtern::iareplayencours);

    EXPECT_GT(sondes, 0);
    EXPECT_EQ(autreRythme, 0);
    EXPECT_EQ(personne, 0);
    EXPECT_EQ(revues, 0);
    EXPECT_EQ(sansAvis, 0);

    // A click on the points tells the total of the run.
    messages.clear();
    f->Label55Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral(" Vous cumulez actuellement ") + Ualtern::TextePM(total)
                               + QStringLiteral(" points de matchs contre le bot"));
}

// Leaving the end-of-deal window while the replay runs stops it where it is: nothing of it
// runs afterwards and the person's pacing is back, for the start menu, the next deal and the
// same deal again.
TEST_F(PartieLocale, LeavingTheWindowDuringTheReplayStopsIt)
{
    Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    enum Sortie { Arreter, Continuer, Rejouer };
    for (Sortie sortie : {Arreter, Continuer, Rejouer}) {
        SCOPED_TRACE(int(sortie));
        Uoptions::VitessePM = 1;
        Uoptions::DelaiPli = 1;
        Uoptions::DelaiCarte = 0;
        Uoptions::DelaiContrat = 0;
        Uoptions::AttPliClick = true;
        Uextensions::FixeGraine(11);
        Uextensions::encourp = 0;
        Uextensions::RAZscores();
        m->menuClic(5);
        joueDonne(Passe, -1, [] { return Ualtern::iareplayencours && Uia::nbplis >= 3; });
        ASSERT_TRUE(Ualtern::iareplayencours) << "state " << int(Uextensions::AttenteDe);
        ASSERT_TRUE(f->isVisible());
        EXPECT_FALSE(Uoptions::AttPliClick);
        const Tdonne reelle = Uextensions::DonneEnCours;
        ASSERT_EQ(Uextensions::nbparties[4], 1);

        if (sortie == Arreter)
            f->Barrete->click();
        else if (sortie == Continuer)
            f->Bcontinue->click();
        else
            f->Brejoue->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(Ualtern::iareplayencours);
        EXPECT_TRUE(Uoptions::AttPliClick);
        EXPECT_EQ(Uoptions::DelaiPli, 1);
        EXPECT_TRUE(m->isEnabled());
        EXPECT_TRUE(Uinterface::Panneaux[1].isEmpty());
        if (sortie == Arreter) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 300)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_FALSE(Uextensions::PartieEnCours);
            EXPECT_EQ(Uextensions::AttenteDe, Uextensions::Attente::AucuneDonne);
            EXPECT_TRUE(Umain::TAbLabels[5]->isVisible());
            continue;
        }
        // The next deal, or the same one again, is the person's: it bids and plays it to its
        // score; only a new deal counts.
        ASSERT_TRUE(Uextensions::PartieEnCours);
        EXPECT_EQ(Uia::mapos2, 1);
        EXPECT_TRUE(Uia::jou[1].humain);
        EXPECT_EQ(Uextensions::DonneARejouer() == reelle, sortie == Rejouer);
        Uoptions::VitessePM = 0;
        joueDonne(Passe);
        ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
        EXPECT_EQ(Uextensions::nbparties[4], sortie == Continuer ? 2 : 1);
        arrete();
    }
}

} // namespace

namespace {

// Whenever the person is to play, the name in bold and underlined is the person's, and only
// that one: at five players clockwise and at four anti-clockwise, every trick of the deal.
TEST_F(PartieLocale, TheTurnMarkerIsOnThePersonAtEachOfItsTurns)
{
    Uoptions::AttPliClick = false;
    const struct {
        int nombre;
        bool horaire;
        std::uint32_t graine;
    } cas[] = {{5, true, 21}, {4, false, 37}, {3, true, 8}};
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.nombre << " joueurs, horaire " << c.horaire);
        Uextensions::SensHoraire = c.horaire;
        Uextensions::FixeGraine(c.graine);
        Uextensions::encourp = 0;
        Uextensions::RAZscores();
        m->menuClic(entreeMenu(c.nombre));
        int tours = 0;
        QStringList fautes;
        joueDonne(Passe, -1, [&] {
            if (Uextensions::AttenteDe != Uextensions::Attente::CartePersonne)
                return false;
            ++tours;
            for (int s = 1; s <= c.nombre; ++s) {
                const QFont f = Umain::ens[s].nom->font();
                if ((f.bold() && f.underline()) != (s == Uia::mapos))
                    fautes << QStringLiteral("pli %1 : siège %2").arg(Uia::nbplis).arg(s);
            }
            return false;
        });
        ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
        EXPECT_EQ(tours, Uextensions::NbCartJeu());
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral(", ")).toStdString();
        arrete();
    }
}

// The person's turn to bid puts the keyboard on "Passe" also when the person bids first, at the
// first deal and right after "Continuer": a Space passes, it never starts the automatic play,
// which waits for the deal's first card.
TEST_F(PartieLocale, SpaceAtThePersonsFirstBidPasses)
{
    // The dealer is seat 3: seat 4 bids first in the first deal, the person in the next one;
    // the dealer is seat 4: the person bids first at once.
    for (std::uint8_t donneur : {3, 4}) {
        SCOPED_TRACE(int(donneur));
        Uextensions::FixeGraine(11);
        Uextensions::encourp = std::uint8_t(donneur - 1);
        Uextensions::RAZscores();
        messages.clear();
        m->menuClic(entreeMenu(4));
        if (donneur == 3) {
            joueDonne(Passe);
            ASSERT_FALSE(Uextensions::PartieEnCours) << "state " << int(Uextensions::AttenteDe);
            Ufinpartie::finpartie->Bcontinue->click();
        }
        ASSERT_TRUE(attendQue([] { return Uextensions::AttenteDe == Uextensions::Attente::ContratPersonne; }));
        ASSERT_EQ(Uextensions::encour, 1);
        EXPECT_FALSE(m->AutoPlay->isEnabled());
        // The player is in the table's window.
        m->activateWindow();
        ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
        QWidget *clavier = QApplication::focusWidget();
        EXPECT_EQ(clavier, m->Ccontrat[Passe]) << (clavier ? clavier->objectName().toStdString() : "aucun");
        QTest::keyClick(clavier ? clavier : m, Qt::Key_Space);
        EXPECT_FALSE(m->AutoPlay->isChecked());
        EXPECT_TRUE(messages.filter(QStringLiteral("jouerie automatique")).isEmpty());
        EXPECT_EQ(Uinterface::Etiquettes[1].contrat, Passe);
        EXPECT_NE(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
        Uinterface::lancemenu();
    }
}

// What the table shows: each widget's visibility, place and text.
QStringList tableVue(const Umain::Tmain *m)
{
    QStringList vue;
    for (const QObject *o : m->tapis->children())
        if (const auto *w = qobject_cast<const QWidget *>(o)) {
            QString t = QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                        + QLatin1Char(' ') + QString::number(w->isVisible()) + QLatin1Char(' ')
                        + QString::number(w->x()) + QLatin1Char(',') + QString::number(w->y());
            if (const auto *l = qobject_cast<const QLabel *>(w))
                t += QLatin1Char(' ') + l->text() + QString::number(l->font().bold());
            else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
                t += QLatin1Char(' ') + b->text();
            vue << t;
        }
    return vue;
}

// The computer replay of the deal runs behind the end-of-deal window and ends: the table shows
// the real deal's end as before (the discard, no previous-trick button, the called suit), and
// the play help kept open shows what the real deal played, as the referee reads it.
TEST_F(PartieLocale, TheReplayLeavesTheTableAndThePlayHelpToTheRealDeal)
{
    Uoptions::AttPliClick = false;
    Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
    const struct {
        int nombre;
        std::uint32_t graine;
        int contrat;
    } cas[] = {{4, 23, Garde}, {5, 21, Garde}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nombre);
        Uoptions::VitessePM = 3;
        Uextensions::FixeGraine(c.graine);
        Uextensions::encourp = 0;
        Uextensions::RAZscores();
        m->menuClic(entreeMenu(c.nombre));
        // The play help, opened with its key while the deal is on, stays open.
        m->activateWindow();
        ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
        QTest::keyClick(m, Qt::Key_F7);
        ASSERT_TRUE(UaideAuJeu::AideAuJeu && UaideAuJeu::AideAuJeu->isVisible());
        joueDonne(c.contrat, -1, [f] { return f->isVisible(); });
        ASSERT_TRUE(f->isVisible());
        ASSERT_TRUE(Ualtern::iareplayencours);
        const QStringList avant = tableVue(m);
        ASSERT_TRUE(attendQue([] { return !Ualtern::iareplayencours; }));
        EXPECT_TRUE(m->Ichien->isVisible());
        EXPECT_FALSE(m->PliPrec->isVisible());
        const QStringList apres = tableVue(m);
        for (int i = 0; i < avant.size() && i < apres.size(); ++i)
            EXPECT_EQ(apres[i].toStdString(), avant[i].toStdString());

        const arbitre::DonneJouee d = arbitre::Lit(recit.Texte().toStdString(), "donne");
        ASSERT_TRUE(d.complet);
        int atouts = 0, bouts = 0;
        arbitre::Cartes jouees;
        for (const arbitre::Jeu &j : d.jeux) {
            jouees.set(std::size_t(j.carte));
            atouts += j.carte >= 57;
            bouts += j.carte == 57 || j.carte == 77 || j.carte == 78;
        }
        const UaideAuJeu::TAideAuJeu *a = UaideAuJeu::AideAuJeu;
        EXPECT_EQ(a->atouts->text(), QString::number(atouts));
        EXPECT_EQ(a->bouts->text(), QString::number(bouts));
        for (int carte = 1; carte <= 78; ++carte)
            EXPECT_EQ(a->cellule(carte).contains(QLatin1Char('&')), jouees.test(std::size_t(carte))) << carte;
        arrete();
    }
}

// The play help opened with its key during the play of the cards stands off the table where
// the screen leaves room beside it; otherwise at least off the person's hand and own place
// (card and name), which a window centred on the table covered.
TEST_F(PartieLocale, ThePlayHelpOpensOffTheTrick)
{
    for (const QSize ecran : {QSize(1920, 1080), QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(ecran.width());
        ResetModele();
        Umain::FixeTailleEcran(ecran);
        demarre();
        Uextensions::FixeGraine(11);
        Uextensions::encourp = 0;
        m->menuClic(entreeMenu(4));
        joueDonne(Passe, -1, [] {
            return Uextensions::AttenteDe == Uextensions::Attente::CartePersonne && Uia::nbplis >= 2
                   && Uextensions::NumTour > 1;
        });
        ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::CartePersonne);
        m->activateWindow();
        ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
        QTest::keyClick(m, Qt::Key_F7);
        const QWidget *a = UaideAuJeu::AideAuJeu;
        ASSERT_TRUE(a && a->isVisible());
        const QRect aide = a->frameGeometry();
        const auto global = [](const QWidget *w, QRect r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); };
        const QRect main(Uinterface::decaX, Uinterface::decaY,
                         Uinterface::espa * (Uextensions::NbCartesEnMain() - 1) + Umain::lX, Umain::lY);
        EXPECT_FALSE(aide.intersects(global(m->jeu, main)));
        const Umain::Tens &moi = Umain::ens[Uia::mapos];
        for (const QWidget *w : {static_cast<const QWidget *>(moi.cart), static_cast<const QWidget *>(moi.nom)})
            EXPECT_FALSE(aide.intersects(global(m->tapis, w->geometry())));
        if (ecran.width() - m->frameGeometry().right() > aide.width()) {
            EXPECT_FALSE(aide.intersects(m->frameGeometry()));
        }
        QTest::keyClick(m, Qt::Key_F7);
        EXPECT_FALSE(a->isVisible());
        Uinterface::lancemenu();
    }
}

// After a petite or a garde, the play help opened from its menu marks the dog's cards as soon as
// the discard is made, before the first card of the first trick, whether the person leads that
// trick or a computer does.
TEST_F(PartieLocale, LAideAuJeuMarqueLeChienDesLEcart)
{
    using namespace Uextensions;
    // Seat 3, a computer, takes the contract given; the person passes with the button.
    struct Preneur : Usimulation::TChoixSimples {
        std::uint8_t contrat = Garde;
        std::uint8_t Contrat(std::uint8_t seat) override { return seat == 3 ? contrat : Passe; }
    } choix;
    Uia::SourceChoix = &choix;
    for (const std::uint8_t contrat : {Petite, Garde}) {
        for (const bool personneEntame : {true, false}) {
            SCOPED_TRACE(std::string(contrat == Petite ? "petite" : "garde") + (personneEntame ? ", the person leads" : ", a computer leads"));
            choix.contrat = contrat;
            // A deal whose first trick the person leads, or not: the seat after the dealer.
            bool trouvee = false;
            for (std::uint32_t graine = 1; graine < 60 && !trouvee; ++graine) {
                FixeGraine(graine);
                m->menuClic(entreeMenu(4));
                ASSERT_TRUE(PartieEnCours);
                trouvee = (encourp % 4 + 1 == Uia::mapos) == personneEntame;
                if (!trouvee)
                    Uinterface::lancemenu();
            }
            ASSERT_TRUE(trouvee);
            m->MaideAuJeu->trigger();
            UaideAuJeu::TAideAuJeu *w = UaideAuJeu::AideAuJeu;
            ASSERT_TRUE(w && w->isVisible());
            // The first trick has started on the discard made.
            joueDonne(Passe, -1, [] { return DejaVuChien && Uinterface::ChienFait && Uia::nbplis == 1; });
            ASSERT_TRUE(DejaVuChien && Uinterface::ChienFait && Uia::nbplis == 1);
            EXPECT_EQ(Cmax, contrat);
            EXPECT_EQ(Cmeneur, 3);
            EXPECT_EQ(Uia::entame == Uia::mapos, personneEntame);
            if (personneEntame) {
                EXPECT_EQ(AttenteDe, Attente::CartePersonne);
            }
            // The dog as dealt: the cards of no hand.
            TEnsCartes chien;
            for (int c = 1; c <= NbCartes; ++c) {
                bool enMain = false;
                for (int i = 1; i <= 4; ++i)
                    enMain = enMain || DonneEnCours.jeux[i].has(c);
                if (!enMain)
                    chien.add(c);
            }
            ASSERT_EQ(chien.count(), 6);
            for (int c = 1; c <= NbCartes; ++c)
                EXPECT_EQ(w->cellule(c).contains(QLatin1Char('@')), chien.has(c)) << c;
            Uinterface::lancemenu();
        }
    }
    Uia::SourceChoix = nullptr;
}

// On a 1024 x 768 screen the play help stands in a column beside the trick, its trumps in two
// strips: a trump of the dog the taker played reads "&@" whole in its cell, as drawn.
TEST_F(PartieLocale, TheNarrowPlayHelpShowsADogTrumpPlayedWhole)
{
    using namespace Uextensions;
    ResetModele();
    Umain::FixeTailleEcran(QSize(1024, 768));
    demarre();
    // The person bids first with the four kings and the highest trumps; the dog holds the 2 and
    // the 12 of trumps, which the discard keeps (plain cards are enough for it).
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    for (int c : {14, 28, 42, 56, 15, 16, 29, 30, 78})
        d.jeux[1].add(c);
    for (int c = 69; c <= 77; ++c)
        d.jeux[1].add(c);
    for (int c : {58, 68, 1, 2, 3, 4})
        d.chien.add(c);
    int k = 0;
    for (int c = 1; c <= 78; ++c)
        if (!d.jeux[1].has(c) && !d.chien.has(c))
            d.jeux[2 + k++ % 3].add(c);
    const QString fichier = dir.filePath("user") + QStringLiteral("/chien.don");
    ASSERT_TRUE(sauvedonne(fichier, d));
    // Loaded from the game menu during a game at four.
    FixeGraine(23);
    m->menuClic(entreeMenu(4));
    Umain::DialogueOuverture = [&fichier](QWidget *) { return fichier; };
    m->Charger2->trigger();
    ASSERT_TRUE(Uia::jou[Uia::mapos].jeu == d.jeux[1]);
    joueDonne(Garde, -1, [] { return Uia::nbplis == 1 && Uinterface::ChienFait && DejaVuChien; });
    ASSERT_EQ(Cmeneur, Uia::mapos);
    m->activateWindow();
    ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
    QTest::keyClick(m, Qt::Key_F7);
    UaideAuJeu::TAideAuJeu *a = UaideAuJeu::AideAuJeu;
    ASSERT_TRUE(a && a->isVisible());
    joueDonne(Garde, -1, [] { return Uia::dejajoue.has(58) && Uia::dejajoue.has(68); });
    ASSERT_TRUE(Uia::dejajoue.has(58) && Uia::dejajoue.has(68));
    EXPECT_TRUE(attendQue([a] { return a->cellule(58) == QStringLiteral("&@") && a->cellule(68) == QStringLiteral("&@"); }))
        << a->cellule(58).toStdString() << " " << a->cellule(68).toStdString();
    ASSERT_LT(a->width(), 665) << "the play help is not in a column";
    // Card 58 is the second column of the first strip, card 68 the first of the second.
    for (const auto &[bande, colonne] : {std::pair{"BandeAtouts1", 1}, std::pair{"BandeAtouts2", 0}}) {
        SCOPED_TRACE(bande);
        auto *t = a->findChild<QTableView *>(QLatin1String(bande));
        ASSERT_TRUE(t && t->isVisible());
        const QRect cellule = t->visualRect(t->model()->index(1, colonne));
        TTextesPeints peint;
        t->viewport()->render(&peint);
        QString lu;
        for (const TTextesPeints::Texte &x : peint.textes)
            if (cellule.contains(x.point.toPoint())) {
                lu += x.texte;
                EXPECT_GE(x.point.x(), cellule.left());
                EXPECT_LE(x.point.x() + x.largeur, cellule.right() + 1);
            }
        EXPECT_EQ(lu, QStringLiteral("&@"));
    }
    a->close();
    Uinterface::lancemenu();
}

// The play help kept open through a whole deal shows the next one from its first step: after
// "Continuer", during the bidding, nothing of the finished deal (no card played or in the dog,
// no trumps, oudlers or points gone, no sides), and the new deal's seats, also when the next
// deal is one of another player count loaded from the game menu.
TEST_F(PartieLocale, ThePlayHelpShowsTheNewDealFromItsBidding)
{
    Uoptions::AttPliClick = false;
    const UaideAuJeu::TAideAuJeu *a = nullptr;
    // What the help shows that is not the start of the deal on.
    const auto restes = [&a] {
        QStringList r;
        for (QLabel *l : {a->atouts, a->bouts, a->attaque, a->defense})
            if (l->text() != QStringLiteral("0"))
                r << l->objectName() + QLatin1Char('=') + l->text();
        for (int carte = 1; carte <= 78; ++carte)
            if (!a->cellule(carte).isEmpty())
                r << QString::number(carte) + a->cellule(carte);
        const int n = Uia::nombre;
        if (a->StringGrid4->rowCount() != n + 1)
            r << QStringLiteral("lignes=") + QString::number(a->StringGrid4->rowCount());
        for (int i = 1; i <= n && i < a->StringGrid4->rowCount(); ++i) {
            if (a->StringGrid4->item(i, 0)->text() != Uia::jou[i].pseudo)
                r << a->StringGrid4->item(i, 0)->text();
            if (!a->StringGrid4->item(i, 1)->text().isEmpty())
                r << a->StringGrid4->item(i, 1)->text();
        }
        return r.join(QLatin1Char(' ')).toStdString();
    };
    // A deal played to its end under the help opened with its key.
    const auto donneFinie = [&](int nombre, std::uint32_t graine) {
        Uextensions::FixeGraine(graine);
        Uextensions::encourp = 0;
        Uextensions::RAZscores();
        m->menuClic(entreeMenu(nombre));
        m->activateWindow();
        ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
        QTest::keyClick(m, Qt::Key_F7);
        a = UaideAuJeu::AideAuJeu;
        ASSERT_TRUE(a && a->isVisible());
        joueDonne(Garde);
        ASSERT_FALSE(Uextensions::PartieEnCours);
        ASSERT_NE(a->atouts->text(), QStringLiteral("0"));
        ASSERT_NE(a->StringGrid4->item(1, 1)->text(), QString());
    };
    for (const auto &[nombre, graine] : {std::pair{4, 23u}, {5, 21u}}) {
        SCOPED_TRACE(nombre);
        donneFinie(nombre, graine);
        Ufinpartie::finpartie->Bcontinue->click();
        ASSERT_TRUE(Uextensions::PartieEnCours);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(restes(), "");
        // Through the computers' bids to the person's.
        joueDonne(Garde, Uextensions::Attente::ContratPersonne);
        ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::ContratPersonne);
        EXPECT_EQ(restes(), "");
        Uinterface::lancemenu();
    }

    // A three-player deal on file, loaded from the game menu after a deal at four.
    Tdonne trois;
    trois.nombre = 3;
    trois.setDonneur(1);
    for (int c = 1; c <= 72; ++c)
        trois.jeux[(c - 1) / 24 + 1].add(c);
    for (int c = 73; c <= 78; ++c)
        trois.chien.add(c);
    ASSERT_TRUE(Uextensions::DonneValide(trois));
    const QString fichier = dir.filePath("user") + QStringLiteral("/trois.don");
    ASSERT_TRUE(Uextensions::sauvedonne(fichier, trois));
    donneFinie(4, 23);
    Ufinpartie::finpartie->Bcontinue->click();
    Umain::DialogueOuverture = [&fichier](QWidget *) { return fichier; };
    m->Charger2->trigger();
    ASSERT_EQ(Uia::nombre, 3);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(restes(), "");
}

// Each small window closes with Escape, the play help also with its own key while it has the
// keyboard: the play help, the help pages and the hands viewer.
TEST_F(PartieLocale, EscapeAndTheirKeyCloseTheSmallWindows)
{
    // Brings a window to the front, as a click on it does, then types a key there.
    const auto tape = [](QWidget *w, Qt::Key touche) {
        w->activateWindow();
        ASSERT_TRUE(attendQue([w] { return w->isActiveWindow(); }));
        QTest::keyClick(w, touche);
    };
    Uextensions::FixeGraine(11);
    Uextensions::encourp = 0;
    m->menuClic(entreeMenu(4));
    joueDonne(Passe, 3);
    ASSERT_EQ(Uextensions::AttenteDe, Uextensions::Attente::CartePersonne);
    for (Qt::Key touche : {Qt::Key_F7, Qt::Key_Escape}) {
        SCOPED_TRACE(int(touche));
        tape(m, Qt::Key_F7);
        QWidget *a = UaideAuJeu::AideAuJeu;
        ASSERT_TRUE(a && a->isVisible());
        EXPECT_TRUE(m->MaideAuJeu->isChecked());
        tape(a, touche);
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(m->MaideAuJeu->isChecked());
    }
    tape(m, Qt::Key_F1);
    ASSERT_TRUE(Umain::NavigateurAide());
    QWidget *aide = Umain::NavigateurAide()->window();
    ASSERT_TRUE(aide->isVisible());
    tape(aide, Qt::Key_Escape);
    EXPECT_FALSE(aide->isVisible());

    joueDonne(Passe);
    ASSERT_FALSE(Uextensions::PartieEnCours);
    QTest::mouseClick(Ufinpartie::finpartie->BRmains, Qt::LeftButton);
    QWidget *mains = UVoirLesJeux::VoirLesJeux;
    ASSERT_TRUE(mains && mains->isVisible());
    tape(mains, Qt::Key_Escape);
    EXPECT_FALSE(mains->isVisible());
}

// After the computer replay of the deal, the trick review's hands lie whole: no AutoPlay
// button left over them. (A garde on a weak hand: nobody takes in the replay, which then
// leaves the table as it is until the window closes.)
TEST_F(PartieLocale, TheTrickReviewHasNoAutoPlayButtonOverItsHands)
{
    Uoptions::VitessePM = 3;
    Uoptions::AttPliClick = false;
    Uextensions::lancePartie(donnes::donneFaible());
    joueDonne(Garde);
    ASSERT_FALSE(Uextensions::PartieEnCours);
    ASSERT_TRUE(Ufinpartie::finpartie->Label55->isVisible());
    ASSERT_TRUE(Ufinpartie::finpartie->BRplis->isEnabled());
    QTest::mouseClick(Ufinpartie::finpartie->BRplis, Qt::LeftButton);
    ASSERT_TRUE(Ufinpartie::revue && Ufinpartie::revue->isVisible());
    for (int s = 1; s <= 4; ++s)
        EXPECT_FALSE(m->AutoPlay->isVisible() && m->AutoPlay->geometry().intersects(Ufinpartie::MainsZones[s])) << s;
}

// A deal where a seat holds the Petit alone is called off by a box; the play help left open
// from the deal before shows the new one under it, not the played cards of the last one.
TEST_F(PartieLocale, ThePetitSecBoxOpensOverAFreshPlayHelp)
{
    // Seat 2 holds the Petit and plain cards only.
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(1);
    d.jeux[2].add(Petit);
    for (int c = 1; c <= 17; ++c)
        d.jeux[2].add(c);
    for (int c = 18; c <= 23; ++c)
        d.chien.add(c);
    int seat = 1;
    for (int c = 24; c <= 78; ++c) {
        if (c == Petit)
            continue;
        while (d.jeux[seat].count() == 18)
            seat = seat == 1 ? 3 : seat + 1;
        d.jeux[seat].add(c);
    }
    ASSERT_TRUE(Uextensions::DonneValide(d));
    const QString fichier = dir.filePath("user") + QStringLiteral("/petitsec.don");
    ASSERT_TRUE(Uextensions::sauvedonne(fichier, d));

    // Three tricks of a deal played, the play help open on them.
    Uextensions::FixeGraine(11);
    Uextensions::encourp = 0;
    m->menuClic(entreeMenu(4));
    joueDonne(Passe, -1, [] {
        return Uextensions::AttenteDe == Uextensions::Attente::CartePersonne && Uia::nbplis > 3;
    });
    m->activateWindow();
    ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
    QTest::keyClick(m, Qt::Key_F7);
    const UaideAuJeu::TAideAuJeu *a = UaideAuJeu::AideAuJeu;
    ASSERT_TRUE(a && a->isVisible());
    const auto joueesVues = [a] {
        int n = 0;
        for (int c = 1; c <= 78; ++c)
            n += a->cellule(c).contains(QLatin1Char('&'));
        return n;
    };
    ASSERT_GT(joueesVues(), 0);

    // The deal loaded through the game menu; the box says it is called off.
    int sousLaBoite = -1;
    QString atoutsSousLaBoite;
    Uboites::setRepondeur([&](const Uboites::Boite &b) {
        if (b.texte.contains(QStringLiteral("petit sec"))) {
            sousLaBoite = joueesVues();
            atoutsSousLaBoite = a->atouts->text();
        }
        return b.parDefaut;
    });
    Umain::DialogueOuverture = [&fichier](QWidget *) { return fichier; };
    m->Charger2->trigger();
    EXPECT_EQ(sousLaBoite, 0);
    EXPECT_EQ(atoutsSousLaBoite, QStringLiteral("0"));
}

// Recording off: the score sheet's player-count buttons change what the sheet shows, never the
// running game's rows. The other counts show the files; the game's own count its deals.
TEST_F(PartieLocale, TheScoreSheetButtonsKeepTheGameInProgress)
{
    using namespace Uextensions;
    ASSERT_FALSE(Uoptions::GardeScores);
    EffaceScores();
    nbparties[4] = 1;
    Score[4][1] = {{10, -10, 30, -30, 0}};
    nbparties[3] = 1;
    Score[3][1] = {{-80, 40, 40, 0, 0}};
    sauveScores();
    RAZscores();

    FixeGraine(8);
    encourp = 0;
    m->menuClic(entreeMenu(3));
    joueDonne(Garde);
    ASSERT_FALSE(PartieEnCours) << "state " << int(AttenteDe);
    verifieScore(3);
    const TligneScore premiere = Score[3][1];
    ASSERT_NE(premiere, (TligneScore{{-80, 40, 40, 0, 0}}));
    Ufinpartie::finpartie->Bcontinue->click();
    ASSERT_TRUE(PartieEnCours);

    m->activateWindow();
    ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
    QTest::keyClick(m, Qt::Key_F8);
    Uscores::Tscores *w = Uscores::scores;
    ASSERT_TRUE(w && w->isVisible());
    const auto totaux = [w] {
        QStringList t;
        for (int c = 1; c < w->details->columnCount(); ++c)
            t << w->details->item(1, c)->text();
        return t.join(QLatin1Char(' ')).toStdString();
    };
    const auto jeu = [&premiere] {
        return QStringLiteral("%1 %2 %3").arg(premiere[1]).arg(premiere[2]).arg(premiere[3]).toStdString();
    };
    EXPECT_EQ(w->affiche_, 3);
    EXPECT_EQ(totaux(), jeu());
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->affiche_, 4);
    EXPECT_EQ(totaux(), "10 -10 30 -30");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(w->affiche_, 3);
    EXPECT_EQ(totaux(), jeu());
    const QList<QAbstractSeries *> lignes = w->Chart1->chart()->series();
    ASSERT_EQ(lignes.size(), 3);
    const auto *l = qobject_cast<QLineSeries *>(lignes[0]);
    ASSERT_TRUE(l && l->count() == 2);
    EXPECT_EQ(l->at(1).y(), premiere[1]);
    QTest::mouseClick(w->Bok, Qt::LeftButton);

    // The next deal counts from the first one.
    ASSERT_EQ(nbparties[3], 1);
    EXPECT_EQ(Score[3][1], premiere);
    joueDonne(Garde);
    ASSERT_FALSE(PartieEnCours) << "state " << int(AttenteDe);
    verifieScore(3, 2);
    arrete();
}

// While the person calls a king and makes the discard, the bold and underlined name is the
// person's, the lowest name on the table; then it goes to the first trick's leader. Whoever
// deals and whichever way play turns, at three, four and five players.
TEST_F(PartieLocale, TheTurnMarkerIsOnTheTakerDuringTheCallAndTheDiscard)
{
    namespace A = Uextensions::Attente;
    using Uextensions::AttenteDe;
    Uoptions::AttPliClick = false;
    const auto marques = [](int n) {
        QList<int> l;
        for (int s = 1; s <= n; ++s) {
            const QLabel *nom = Umain::ens[s].nom;
            if (nom->isVisible() && nom->font().bold() && nom->font().underline())
                l << s;
        }
        return l;
    };
    const auto enBas = [](int n) {
        int bas = 0;
        for (int s = 1; s <= n; ++s)
            if (!bas || Umain::ens[s].nom->y() > Umain::ens[bas].nom->y())
                bas = s;
        return bas;
    };
    for (int n : {3, 4, 5})
        for (bool horaire : {true, false})
            for (int donneur = 1; donneur <= n; ++donneur) {
                SCOPED_TRACE(testing::Message() << n << " joueurs, horaire " << horaire << ", donneur " << donneur);
                Uextensions::SensHoraire = horaire;
                int appels = 0, ecarts = 0;
                bool suite = false;
                for (std::uint32_t graine = 1; graine < 300 && !suite; ++graine) {
                    Uextensions::FixeGraine(graine);
                    Uextensions::encourp = std::uint8_t(donneur - 1);
                    Uextensions::RAZscores();
                    m->menuClic(entreeMenu(n));
                    ASSERT_EQ(Uextensions::encourp, donneur);
                    std::uint8_t dernier = 0;
                    joueDonne(Garde, -1, [&] {
                        const std::uint8_t a = AttenteDe;
                        if (a == A::AppelPersonne || a == A::EcartPersonne) {
                            if (a != dernier) {
                                dernier = a;
                                ++(a == A::AppelPersonne ? appels : ecarts);
                                EXPECT_EQ(marques(n), QList<int>{Uia::mapos}) << "état " << int(a);
                                EXPECT_EQ(enBas(n), Uia::mapos);
                            }
                            return false;
                        }
                        if (Uia::nbplis >= 1) {
                            // The first trick begins: its leader is marked.
                            if (dernier) {
                                EXPECT_EQ(marques(n), QList<int>{Uia::entame});
                                suite = true;
                            }
                            return true;
                        }
                        // Nobody took: the next deal has another dealer.
                        return Uextensions::encourp != donneur;
                    });
                    Uinterface::lancemenu();
                }
                ASSERT_TRUE(suite) << "the person never took";
                EXPECT_EQ(ecarts, 1);
                EXPECT_EQ(appels, n == 5 ? 1 : 0);
            }
}

} // namespace
