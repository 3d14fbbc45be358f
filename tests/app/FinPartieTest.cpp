// The end-of-deal window after whole deals played headless: what it shows, its buttons, the
// trick review, the timed continuation, deal files through the main menu and the score files
// kept between runs.
#include "app/Ucoffre.h"
#include "app/UVoirLesJeux.h"
#include "app/UfinpartieFenetre.h"
#include "app/Umain.h"
#include "app/UmainFichiers.h"
#include "app/UoptionsFenetre.h"
#include "app/Uressources.h"
#include "game/Uoptions.h"
#include "app/Uscores.h"
#include "app/Usons.h"
#include "app/ResetModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Ufinpartie.h"
#include "base/Uplacement.h"
#include "app/Uinterface.h"
#include "players/Usimulation.h"
#include "lobby/Udiffere.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"

#include "ProgrammeEssai.h"
#include "TextesPeints.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QTreeView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <vector>
#include <cmath>

using namespace Uextensions;
using Ufinpartie::finpartie;

namespace {

// Plain choices, with one seat that always takes the contract it is given.
class ChoixFin : public Usimulation::TChoixSimples {
public:
    std::uint8_t preneur = 2;
    std::uint8_t contrat = Garde;
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == preneur && contrat > Cmax ? contrat : Passe; }
};

class FinPartieTest : public ProgrammeEssai {
protected:
    ChoixFin choix;
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        demarre();
    }

    // A start of the program: the main window and the windows made at start-up.
    void demarre()
    {
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        ASSERT_TRUE(finpartie);
        // The test runs the pauses itself; the window's timer would run them a second time.
        Uextensions::Minuterie = nullptr;
        Uia::SourceChoix = &choix;
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        // The computer replay after each deal has tests of its own.
        Uoptions::VitessePM = 0;
    }

    // A local game from the start menu, played to its end.
    void joue(int nombre, std::uint32_t graine)
    {
        FixeGraine(graine);
        Uinterface::JeuSeul(nombre);
        ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
        ASSERT_TRUE(finpartie->isVisible());
    }

    QString user(const QString &f) const { return dir.filePath("user") + '/' + f; }

    static QString texte(const char *nom) { return finpartie->findChild<QLabel *>(QLatin1String(nom))->text(); }
};

TEST_F(FinPartieTest, ShowsTheDealsResultAndItsScoreRow)
{
    joue(4, 7);
    ASSERT_TRUE(finpartie->isVisible());
    EXPECT_FALSE(m->isEnabled());
    EXPECT_EQ(finpartie->windowTitle(), QStringLiteral("Fin de la partie"));
    EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_FALSE(PartieEnCours);
    EXPECT_EQ(Cmeneur, 2);

    const Ufinpartie::TExplication &e = Ufinpartie::Explication;
    EXPECT_EQ(finpartie->pages->currentIndex(), 0);
    EXPECT_EQ(finpartie->pages->tabText(0), QStringLiteral("Détails"));
    EXPECT_EQ(finpartie->pages->tabText(1), QStringLiteral("Explication"));
    EXPECT_EQ(finpartie->pages->tabText(2), QStringLiteral("Evolution des scores"));
    EXPECT_EQ(finpartie->Lpreneur->text(), Uia::jou[2].pseudo);
    EXPECT_EQ(finpartie->Lcontrat->text(), QStringLiteral("Garde"));
    EXPECT_EQ(texte("Label7"), e.resultat);
    EXPECT_TRUE(e.resultat.startsWith(QStringLiteral("La Garde est ")));
    EXPECT_EQ(texte("Label5"), QString::number(e.nbbouts));
    EXPECT_EQ(texte("Label9"), QString::number(e.scorePreneur));
    EXPECT_EQ(texte("Label11"), QString::number(e.scoreDefense));
    EXPECT_EQ(texte("Label42"), QString::number(e.pts));
    EXPECT_EQ(texte("Label20"), e.reussi);
    EXPECT_EQ(texte("Label51"), QString()); // the deal counts
    EXPECT_FALSE(finpartie->Label10->isVisible());
    EXPECT_FALSE(finpartie->Lappele->isVisible());
    QStringList primes;
    for (int i = 0; i < finpartie->ListBox1->count(); ++i)
        primes << finpartie->ListBox1->item(i)->text();
    EXPECT_EQ(primes, e.listePrimes);
    // The longest bonus text fits the list; the list stops short of the score grid.
    const QListWidget *l = finpartie->ListBox1;
    EXPECT_LE(l->fontMetrics().horizontalAdvance(QStringLiteral("Petit au bout (attaque)")) + 8,
              l->viewport()->width());
    EXPECT_LT(l->x() + l->width(), finpartie->details->x());

    // The grid: the names on top, row 0 then the deal's row, equal to the recorded totals.
    QTableWidget *g = finpartie->details;
    ASSERT_EQ(nbparties[4], 1);
    ASSERT_EQ(g->columnCount(), 5);
    ASSERT_EQ(g->rowCount(), 3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g->item(0, i)->text(), Uia::jou[i].pseudo);
        EXPECT_EQ(g->item(1, i)->text(), QStringLiteral("0"));
        EXPECT_EQ(g->item(2, i)->text(), QString::number(e.scores[i]));
        EXPECT_EQ(Score[4][1][i], e.scores[i]);
    }
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("1"));

    // The chart: one line per seat, one point per row.
    const QList<QAbstractSeries *> series = finpartie->Chart1->chart()->series();
    ASSERT_EQ(series.size(), 4);
    for (int i = 0; i < 4; ++i) {
        auto *s = qobject_cast<QLineSeries *>(series[i]);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name(), Uia::jou[i + 1].pseudo);
        ASSERT_EQ(s->count(), 2);
        EXPECT_EQ(s->at(1).y(), e.scores[i + 1]);
    }

    struct Bouton {
        QPushButton *b;
        const char *texte;
    };
    for (const Bouton &b : {Bouton{finpartie->Bcontinue, "&Continuer"}, Bouton{finpartie->BRmains, "Revoir les &mains"},
                            Bouton{finpartie->BRplis, "Revoir les &plis"}, Bouton{finpartie->Brejoue, "&Rejouer"},
                            Bouton{finpartie->Bsauver, "Sauver la donne"}, Bouton{finpartie->Barrete, "&Arrêter"}}) {
        EXPECT_EQ(b.b->text(), QString::fromUtf8(b.texte));
        EXPECT_TRUE(b.b->isEnabled()) << b.texte;
        EXPECT_TRUE(b.b->isVisible()) << b.texte;
    }
    EXPECT_TRUE(finpartie->Bcontinue->isDefault());
}

// The lines of the "Explication" page as shown: the texts of each line's labels, in order.
QStringList lignesExplication()
{
    QStringList lignes;
    const QWidget *page = finpartie->findChild<QWidget *>(QStringLiteral("Explication"));
    for (const QObject *o : page->layout()->children()) {
        const auto *h = qobject_cast<const QLayout *>(o);
        if (!h)
            continue;
        QString ligne;
        for (int i = 0; i < h->count(); ++i)
            if (const auto *l = qobject_cast<const QLabel *>(h->itemAt(i)->widget()))
                ligne += l->text();
        lignes << ligne;
    }
    return lignes;
}

// The explanation follows the calculation step by step, for a deal made and a deal failed at
// three, four and five players: the figures worked out here from the deal, the signs as they
// count for the attack and for each defender, and no blank where the sentence has none.
TEST_F(FinPartieTest, TheExplanationFollowsTheCalculationStepByStep)
{
    // A figure below two is met at least once on each line that has a unit after it.
    bool unBout = false, unPoint = false;
    for (int n : {3, 4, 5}) {
        bool vus[2] = {false, false};
        for (std::uint32_t graine = 1; graine < 80 && !(vus[0] && vus[1] && unBout && unPoint); ++graine) {
            joue(n, graine);
            const std::uint8_t T = Cmeneur;
            const std::uint8_t A = n == 5 ? Uia::appele : T;
            TEnsCartes attaque = Uia::jou[T].gagne | Uia::jou[A].gagne;
            double points = Uia::jou[T].points + (A != T ? Uia::jou[A].points : 0);
            if (Cmax < GardeContre) {
                attaque |= Uia::chien;
                Uia::chien.pourChaque([&](Tcarte c) { points += PointsDe(c); });
            }
            const int plis = Uia::jou[T].Plis + (A != T ? Uia::jou[A].Plis : 0);
            const bool chelem = plis == 0 || plis == NbCartJeu();
            bool pab = false;
            for (int k = 1; k <= n; ++k)
                pab = pab || pli[k] == Petit;
            if (chelem || pab || Uia::chelem) {
                finpartie->Barrete->click();
                continue;
            }
            const int bouts = int(attaque.has(Petit)) + int(attaque.has(VingtEtUn)) + int(attaque.has(Excuse));
            const int besoin = std::array{56, 51, 41, 36}[std::size_t(bouts)];
            const bool fait = points >= besoin;
            const int ecart = int(std::ceil(std::fabs(points - besoin)));
            const int base = (fait ? 1 : -1) * (25 + ecart);
            const int coef = std::array{0, 1, 2, 4, 6}[Cmax];
            int primes = 0;
            for (int i = 1; i <= n; ++i) {
                const Tjou &j = Uia::jou[i];
                const int poignee = std::array{0, 20, 30, 40}[std::size_t(j.genrePoignee)];
                primes += fait ? poignee : -poignee;
                primes += (j.mistete + j.misatout) * (j.camp == 1 ? 20 : -20);
            }
            const int total = base * coef + primes;
            // French: singular below two, the sign aside ("0 bout", "1 bout", "-1 point").
            const auto s = [](int nombre) { return std::abs(nombre) < 2 ? "" : "s"; };
            const QStringList attendu = {
                QStringLiteral("L'attaque a %1 bout%2.").arg(bouts).arg(s(bouts)),
                QStringLiteral("Il lui faut %1 points ; elle en a réalisé %2.")
                    .arg(besoin)
                    .arg(QString::number(points).replace(QLatin1Char('.'), QLatin1Char(','))),
                QStringLiteral("Le contrat est %1 : %2 point%3.")
                    .arg(fait ? QStringLiteral("réussi") : QStringLiteral("chuté"),
                         fait ? QStringLiteral("+%1").arg(ecart) : QStringLiteral("-%1").arg(ecart), s(ecart)),
                QStringLiteral("Base : %1(25 + %2), petit au bout : +0, soit %3").arg(fait ? "+" : "-").arg(ecart).arg(base),
                QStringLiteral("Multiplicateur du contrat : x %1").arg(coef),
                QStringLiteral("Poignées et misères : %1").arg(primes),
                QStringLiteral("Chelem : +0"),
                QStringLiteral("total : %1 point%2 pour l'attaque, soit %3 pour chaque défenseur.")
                    .arg(total)
                    .arg(s(total))
                    .arg(-total),
            };
            EXPECT_EQ(lignesExplication(), attendu) << n << " players, seed " << graine;
            // What the score sheet records for a defender and for the taker is that total.
            const int r = nbparties[n];
            for (int i = 1; i <= n; ++i) {
                const int marque = Score[n][r][i] - Score[n][r - 1][i];
                if (i != T && i != A) {
                    EXPECT_EQ(marque, -total) << n << " seat " << i;
                } else if (i == T) {
                    EXPECT_EQ(marque, total * (n - 1) - (A != T ? 2 * total : 0)) << n;
                }
            }
            vus[fait ? 0 : 1] = true;
            unBout = unBout || bouts < 2;
            unPoint = unPoint || ecart < 2;
            finpartie->Barrete->click();
        }
        EXPECT_TRUE(vus[0] && vus[1]) << n << " players: a deal made and a deal failed";
    }
    EXPECT_TRUE(unBout && unPoint) << "a deal with one bout or none, and one made or failed by a point or none";
}

// A player typing in the table chat window keeps it from deal to deal: each deal's end finds the
// chat the active window, and the end-of-deal window gives it back. A deal that nobody takes
// remembers it too.
TEST_F(FinPartieTest, TheChatWindowKeepsTheFocusFromDealToDeal)
{
    Uinterface::ChgChat(1, true);
    ASSERT_TRUE(Uchat::Visible());
    QWidget *chat = Uchat::Chat();
    auto tape = [chat] {
        chat->activateWindow();
        return attendQue([chat] { return QApplication::activeWindow() == chat; });
    };
    // The end-of-deal window takes the focus as it opens; what counts is who has it after that.
    struct Activations : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::WindowActivate;
            return false;
        }
    } activations;
    finpartie->installEventFilter(&activations);
    FixeGraine(7);
    Uinterface::JeuSeul(4);
    for (int donne = 1; donne <= 2; ++donne) {
        SCOPED_TRACE(donne);
        ASSERT_TRUE(tape());
        activations.n = 0;
        ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
        ASSERT_TRUE(finpartie->isVisible());
        ASSERT_TRUE(attendQue([&activations] { return activations.n > 0; }));
        EXPECT_TRUE(attendQue([chat] { return QApplication::activeWindow() == chat; }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
        EXPECT_FALSE(Ufinpartie::RetourAuChat);
        finpartie->Bcontinue->click();
    }
    // Nobody takes: the next deal is dealt at once, the chat remembered.
    choix.preneur = 0;
    ASSERT_TRUE(tape());
    const std::uint8_t donneur = encourp;
    for (int k = 0; k < 100 && encourp == donneur; ++k)
        ASSERT_TRUE(Usimulation::Etape());
    ASSERT_NE(encourp, donneur) << "the next deal was dealt";
    EXPECT_TRUE(Ufinpartie::RetourAuChat);
    Uinterface::ChgChat(0, true);
}

TEST_F(FinPartieTest, AFivePlayerDealShowsThePartner)
{
    joue(5, 3);
    ASSERT_TRUE(finpartie->isVisible());
    EXPECT_TRUE(finpartie->Lappele->isVisible());
    const bool separe = Uia::appele != Cmeneur;
    EXPECT_EQ(finpartie->Label10->isVisible(), separe);
    if (separe) {
        EXPECT_EQ(texte("Label10"), QString::number(Ufinpartie::Explication.scoreAppele));
    }
    EXPECT_EQ(finpartie->details->columnCount(), 6);
}

TEST_F(FinPartieTest, ButtonsFollowTheKindOfTable)
{
    joue(4, 11);
    ASSERT_TRUE(finpartie->isVisible());
    struct Cas {
        const char *nom;
        bool internet, serveur, horsClassement, sauvegarde, revoir, differe;
        bool rejoue, sauver, revoirPlis;
    };
    const Cas cas[] = {
        {"local", false, false, false, false, false, false, true, true, true},
        {"internet, nothing allowed", true, false, false, false, false, false, false, false, false},
        {"internet, saving and review allowed", true, false, false, true, true, false, false, true, true},
        {"internet host outside the ranking", true, true, true, false, true, false, true, false, true},
        {"internet host in the ranking", true, true, false, true, false, false, false, true, false},
        {"deferred tournament", false, false, false, true, true, true, false, false, false},
    };
    for (const Cas &c : cas) {
        Ureseau::JeuInternet = c.internet;
        Ureseau::IsServ = c.serveur;
        Ureseau::MaTable.HorsClassement = c.horsClassement;
        Ureseau::MaTable.sauvegardeDonnePossible = c.sauvegarde;
        Ureseau::MaTable.revoirPlisMainsPossible = c.revoir;
        Udiffere::isdiffere = c.differe;
        finpartie->FormShow();
        EXPECT_EQ(finpartie->Brejoue->isEnabled(), c.rejoue) << c.nom;
        EXPECT_EQ(finpartie->Bsauver->isEnabled(), c.sauver) << c.nom;
        EXPECT_EQ(finpartie->BRplis->isEnabled(), c.revoirPlis) << c.nom;
        EXPECT_EQ(finpartie->BRmains->isEnabled(), c.revoirPlis) << c.nom;
        EXPECT_TRUE(finpartie->Bcontinue->isEnabled()) << c.nom;
        // Each showing draws the chart afresh.
        EXPECT_EQ(finpartie->Chart1->chart()->series().size(), 4) << c.nom;
    }
    Ureseau::JeuInternet = Ureseau::IsServ = false;
    Udiffere::isdiffere = false;
}

TEST_F(FinPartieTest, ALongScoreSheetShowsItsNewestRows)
{
    joue(4, 51);
    ASSERT_EQ(nbparties[4], 1);
    // Thirty more recorded deals, then one more played.
    for (int r = 2; r <= 31; ++r)
        for (int i = 1; i <= 4; ++i)
            Score[4][r][i] = Score[4][r - 1][i] + (i == 1 ? 30 : -10);
    nbparties[4] = 31;
    finpartie->BcontinueClick();
    ASSERT_TRUE(Usimulation::JoueDonne());
    ASSERT_EQ(nbparties[4], 32);
    QTableWidget *g = finpartie->details;
    int derniere = -1;
    for (int k = 1; k < g->rowCount(); ++k)
        if (g->item(k, 0) && g->item(k, 0)->text() == QStringLiteral("32"))
            derniere = k;
    ASSERT_GT(derniere, 1);
    EXPECT_EQ(g->item(derniere - 1, 0)->text(), QStringLiteral("31"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(g->item(derniere, i)->text(), QString::number(Score[4][32][i])) << i;
    EXPECT_NE(g->item(1, 0)->text(), QStringLiteral("0")); // the oldest rows scrolled away
    EXPECT_LT(g->rowCount(), 34);
    auto *s = qobject_cast<QLineSeries *>(finpartie->Chart1->chart()->series().at(0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count(), 33);
}

TEST_F(FinPartieTest, ContinueDealsTheNextDeal)
{
    joue(4, 21);
    const Tdonne d = DonneEnCours;
    finpartie->Bcontinue->click();
    EXPECT_FALSE(finpartie->isVisible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(PartieEnCours);
    EXPECT_TRUE(AttenteDe != Uextensions::Attente::AucuneDonne || Uia::CoupPrevu()); // the first bid is under way
    EXPECT_FALSE(DonneEnCours == d);
    // And that deal ends in the window again, with a second row.
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_TRUE(finpartie->isVisible());
    EXPECT_EQ(nbparties[4], 2);
    EXPECT_EQ(finpartie->details->item(3, 0)->text(), QStringLiteral("2"));
}

// A local game has no chat: the "Discussions" menu stays off, also once the end-of-deal window
// has given the table back (its entry used to follow the window back on). Opened as a player opens
// it, from the menu bar with the keyboard.
TEST_F(FinPartieTest, TheChatModesStayOffInALocalGame)
{
    const auto modeChoisi = [this] {
        int lances = 0;
        const auto c = QObject::connect(m->Spare1, &QAction::triggered, [&lances] { ++lances; });
        m->menuBar()->setActiveAction(m->Discussions1);
        if (m->MDiscussions->isVisible()) {
            m->MDiscussions->setActiveAction(m->Spare1);
            QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(m->MDiscussions, &entree);
        }
        QObject::disconnect(c);
        m->MDiscussions->hide();
        return lances > 0;
    };
    joue(4, 21);
    for (int donne = 1; donne <= 2; ++donne) {
        SCOPED_TRACE(donne);
        finpartie->Bcontinue->click();
        ASSERT_TRUE(m->isEnabled());
        EXPECT_FALSE(m->Discussions1->isEnabled());
        EXPECT_FALSE(modeChoisi());
        ASSERT_TRUE(Usimulation::JoueDonne());
    }
}

TEST_F(FinPartieTest, ReplayDealsTheSameHandsAgain)
{
    joue(3, 5);
    const Tdonne d = DonneEnCours;
    finpartie->Brejoue->click();
    EXPECT_FALSE(finpartie->isVisible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(PartieEnCours);
    EXPECT_FALSE(CompteLaPartie);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Uia::jou[i].jeu, d.jeux[i]) << i;
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_TRUE(DonneEnCours == d);
    EXPECT_EQ(texte("Label51"), QStringLiteral("La partie n'a pas été comptabilisée"));
}

TEST_F(FinPartieTest, StopGoesBackToTheStartMenuAndSoundsComeBack)
{
    Usons::enabled = true;
    joue(4, 9);
    EXPECT_FALSE(Usons::enabled); // silent while the window is up
    finpartie->Barrete->click();
    EXPECT_FALSE(finpartie->isVisible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(Usons::enabled);
    EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
    EXPECT_FALSE(PartieEnCours);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(Umain::TAbLabels[i]->isVisible()) << i;

    // In a deferred tournament too.
    joue(4, 19);
    Udiffere::isdiffere = true;
    finpartie->Barrete->click();
    EXPECT_FALSE(finpartie->isVisible());
    EXPECT_TRUE(Umain::TAbLabels[1]->isVisible());
    Udiffere::isdiffere = false;
}

// The first top-level window of that name, when shown.
QWidget *fenetreVisible(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == nom && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(FinPartieTest, HandsAsDealtInTheViewerUntilTheWindowCloses)
{
    joue(4, 13);
    finpartie->BRmains->click();
    auto *w = qobject_cast<UVoirLesJeux::TVoirLesJeux *>(fenetreVisible(QStringLiteral("VoirLesJeux")));
    ASSERT_TRUE(w);
    // Spaced for the hands as dealt, not for the person's empty hand.
    EXPECT_EQ(NbCartesEnMain(), 0);
    EXPECT_NE(w->pasX, Umain::lX / 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mains des joueurs"));
    // Usable while the main window is disabled.
    EXPECT_TRUE(w->isEnabled());
    // Four hands as dealt, the dog and the discard of the garde.
    Arr<TEnsCartes, 1, 5> vus;
    TEnsCartes colonne;
    for (const UVoirLesJeux::TPlaceCarte &p : w->cartes()) {
        // The dog's column: right of the last card of a hand.
        if (p.position.x() > 20 + 17 * w->pasX)
            colonne.add(p.carte);
        else
            vus[p.position.y() / w->pasY + 1].add(p.carte);
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(vus[i], DonneEnCours.jeux[i]) << i;
    EXPECT_EQ(colonne, Uia::chiendeb | Uia::chien);
    EXPECT_EQ(w->cartes().size(), 4 * 18 + 6 + 6);
    finpartie->Bcontinue->click();
    EXPECT_FALSE(fenetreVisible(QStringLiteral("VoirLesJeux")));
}

// "Revoir les mains": each card of the dog as dealt and of the discard shows its rank and its suit
// (the corner of the card), as the hands' cards do, and the dog covers no corner of a hand.
TEST_F(FinPartieTest, TheViewerShowsTheSuitOfEveryDogCard)
{
    for (int nombre : {3, 4, 5}) {
        SCOPED_TRACE(nombre);
        joue(nombre, 13);
        finpartie->BRmains->click();
        auto *w = qobject_cast<UVoirLesJeux::TVoirLesJeux *>(fenetreVisible(QStringLiteral("VoirLesJeux")));
        ASSERT_TRUE(w);
        const QSize index = Umain::IndexCarte();
        const QVector<UVoirLesJeux::TPlaceCarte> &c = w->cartes();
        // The dog and the discard come last, after the hands.
        const int chien = Uia::chiendeb.count() + Uia::chien.count();
        ASSERT_EQ(chien, nombre == 5 ? 6 : 12);
        const auto carte = [&](int i) { return QRect(c[i].position, QSize(Umain::lX, Umain::lY)); };
        const auto coin = [&](int i) { return QRect(c[i].position, index); };
        for (int i = int(c.size()) - chien; i < c.size(); ++i) {
            EXPECT_TRUE(w->rect().contains(carte(i))) << "card " << int(c[i].carte);
            for (int j = i + 1; j < c.size(); ++j)
                EXPECT_FALSE(carte(j).intersects(coin(i)))
                    << "card " << int(c[j].carte) << " hides the corner of card " << int(c[i].carte);
            for (int j = 0; j < int(c.size()) - chien; ++j)
                EXPECT_FALSE(carte(i).intersects(coin(j)))
                    << "the dog's card " << int(c[i].carte) << " hides the corner of card " << int(c[j].carte);
        }
        finpartie->Bcontinue->click();
    }
}

TEST_F(FinPartieTest, FourPlayerTrickReviewShowsEveryHandAsTheTrickBegan)
{
    joue(4, 13);
    finpartie->BRplis->click();
    EXPECT_EQ(finpartie->windowTitle(), QStringLiteral("Revoir les plis"));
    EXPECT_TRUE(finpartie->Grevue->isVisible());
    EXPECT_FALSE(finpartie->pages->isVisible());
    EXPECT_FALSE(finpartie->Bcontinue->isVisible());
    EXPECT_FALSE(finpartie->Rqui->isVisible());
    EXPECT_TRUE(m->isEnabled());
    ASSERT_EQ(finpartie->RNumPli->count(), 18);
    EXPECT_EQ(finpartie->RNumPli->itemText(0), QStringLiteral("Pli n° 1"));
    ASSERT_TRUE(Ufinpartie::revue);
    EXPECT_TRUE(Ufinpartie::revue->isVisible());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Ufinpartie::MainsRevue[i].count(), 18) << i;
        EXPECT_TRUE(Umain::ens[i].cart->isVisible()) << i;
    }
    // The taker's hand at the first trick is the one after the discard.
    const std::uint8_t T = Cmeneur;
    EXPECT_EQ(Ufinpartie::MainsRevue[T], (DonneEnCours.jeux[T] | DonneEnCours.chien) - Uia::chien);

    finpartie->RNumPli->setCurrentIndex(17);
    finpartie->RVoirClick();
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(Ufinpartie::MainsRevue[i].count(), 1) << i;
        // The one card left is the one the seat plays in the last trick.
        const Tpli &p = Uia::LesPlis[18];
        const int position = (i - p.entame + 4) % 4 + 1;
        EXPECT_TRUE(Ufinpartie::MainsRevue[i].has(p.cartes[position])) << i;
    }
    finpartie->Rprec->click();
    EXPECT_EQ(finpartie->RNumPli->currentIndex(), 16);
    EXPECT_EQ(Ufinpartie::MainsRevue[1].count(), 2);
    finpartie->Rsuiv->click();
    finpartie->Rsuiv->click(); // no trick after the last
    EXPECT_EQ(finpartie->RNumPli->currentIndex(), 17);

    finpartie->Rfin->click();
    EXPECT_EQ(finpartie->windowTitle(), QStringLiteral("Fin de la partie"));
    EXPECT_FALSE(Ufinpartie::revue->isVisible());
    EXPECT_FALSE(finpartie->Grevue->isVisible());
    EXPECT_TRUE(finpartie->pages->isVisible());
    EXPECT_TRUE(finpartie->Bcontinue->isVisible());
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(PartieEnCours);

    // Continue from inside the review leaves it first.
    finpartie->BRplis->click();
    finpartie->BcontinueClick();
    EXPECT_FALSE(Ufinpartie::revue->isVisible());
    EXPECT_TRUE(PartieEnCours);
}

TEST_F(FinPartieTest, ReviewOfAGardeSansTakerAndOfAThreePlayerSeat)
{
    choix.contrat = GardeSans;
    joue(4, 17);
    ASSERT_EQ(Cmax, GardeSans);
    ASSERT_EQ(Cmeneur, 2);
    // No dog taken in, no discard put away.
    EXPECT_EQ(Ufinpartie::MainAvantPli(2, 1), DonneEnCours.jeux[2]);
    finpartie->Barrete->click();

    choix.contrat = Garde;
    joue(3, 2);
    finpartie->BRplis->click();
    EXPECT_TRUE(finpartie->Rqui->isVisible());
    EXPECT_EQ(finpartie->Rqui->currentIndex(), 0);
    EXPECT_EQ(Ufinpartie::MainsRevue[1].count(), 24);
    EXPECT_TRUE(Ufinpartie::MainsRevue[2].empty());
    // The 24 cards lie whole on the hand picture, centred under the person's place (here the
    // review box sits beside the main window: the table keeps all its room).
    Uplacement::FixeZone(QRect(0, 0, 2400, 1200));
    finpartie->Rfin->click();
    finpartie->BRplis->click();
    ASSERT_TRUE(Ufinpartie::ReserveRevue.isEmpty());
    {
        const QImage &c = m->jeu->canvas();
        const int y = Uinterface::decaY + Umain::lY / 2;
        int gauche = -1, droite = -1;
        for (int x = 0; x < c.width(); ++x)
            if (qAlpha(c.pixel(x, y)) != 0) {
                gauche = gauche < 0 ? x : gauche;
                droite = x;
            }
        const QRect moi = Umain::ens[Uia::mapos].cart->geometry();
        EXPECT_GT(gauche, 0);
        EXPECT_LT(droite, c.width() - 1);
        EXPECT_NEAR((gauche + droite) / 2.0, moi.left() + moi.width() / 2.0, 2.0);
    }
    finpartie->Rqui->setCurrentIndex(1);
    finpartie->RNumPli->setCurrentIndex(23);
    finpartie->RVoirClick();
    EXPECT_EQ(Ufinpartie::MainsRevue[2].count(), 1);
    EXPECT_TRUE(Ufinpartie::MainsRevue[1].empty());
}

TEST_F(FinPartieTest, TimedTableGoesOnByItselfOnlyBelowFourMinutes)
{
    // The window's own showing is run again by hand on a table with time limits.
    joue(4, 23);
    for (int tfin : {30, 239, 240, 255}) {
        Temporiser = true;
        TempoToDo = 0;
        m->Tempo->stop();
        Ureseau::MaTable.Tfin = std::uint8_t(tfin);
        finpartie->FormShow();
        if (tfin < 240) {
            EXPECT_EQ(TempoToDo, 63) << tfin;
            EXPECT_TRUE(m->Tempo->isActive()) << tfin;
            EXPECT_EQ(m->Tempo->interval(), 1000 * tfin);
        } else {
            EXPECT_EQ(TempoToDo, 0) << tfin;
            EXPECT_FALSE(m->Tempo->isActive()) << tfin;
        }
    }
    // Closing the window stops the time-out.
    finpartie->Bcontinue->click();
    EXPECT_FALSE(m->Tempo->isActive());
}

// A guest's end-of-deal window at a table with a time limit after each deal: the host leaves
// before the time is up. The window stays, without its way on; when the time runs out nothing is
// dealt and no your-table window comes, for a table that is gone.
TEST_F(FinPartieTest, TheTimeLimitOfAnEndedTableGoesNowhere)
{
    joue(4, 23);
    constexpr std::uint8_t Hote = 4;
    Ureseau::JeuReseau = true;
    Ureseau::MaTable.nombre = 4;
    Ureseau::MaTable.Mapos = 3;
    Ureseau::MaTable.ServSock = Hote;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::FinDeDonne;
    Temporiser = true;
    Ureseau::MaTable.Tfin = 1;
    finpartie->FormShow();
    ASSERT_TRUE(m->Tempo->isActive());
    Ureseau::sktSessionClosed(Hote, 0);
    EXPECT_FALSE(finpartie->Bcontinue->isEnabled());
    ASSERT_TRUE(attendQue([&] { return !m->Tempo->isActive(); })) << "the time limit never ran out";
    QCoreApplication::processEvents();
    EXPECT_TRUE(finpartie->isVisible());
    EXPECT_FALSE(Uvotretable::Visible());
    EXPECT_FALSE(PartieEnCours);
}

TEST_F(FinPartieTest, SavedDealLoadsBackThroughTheMenu)
{
    joue(4, 31);
    const Tdonne d = DonneEnCours;
    const QString fichier = user("essai.don");
    QWidget *parent = nullptr;
    Umain::DialogueSauvegarde = [&](QWidget *p) {
        parent = p;
        return fichier;
    };
    EXPECT_EQ(m->Sauvegarder1->text(), QStringLiteral("Sauvegarder"));
    EXPECT_EQ(m->Charger2->text(), QStringLiteral("Charger"));
    finpartie->Bsauver->click();
    EXPECT_TRUE(finpartie->isVisible());
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_EQ(octets.size(), 194);
    Tdonne lue;
    TcontratsImposes contrats;
    bool avec = true;
    ASSERT_TRUE(LitDonne(octets, lue, contrats, avec));
    EXPECT_FALSE(avec);
    EXPECT_TRUE(lue == d);

    // A cancelled dialog writes nothing.
    Umain::DialogueSauvegarde = [](QWidget *) { return QString(); };
    QFile::remove(fichier);
    finpartie->Bsauver->click();
    EXPECT_FALSE(QFile::exists(fichier));
    Umain::DialogueSauvegarde = [&](QWidget *) { return fichier; };
    finpartie->Bsauver->click();

    finpartie->Bcontinue->click();
    ASSERT_FALSE(DonneEnCours == d);
    Umain::DialogueOuverture = [&](QWidget *) { return fichier; };
    m->Charger2->trigger();
    EXPECT_TRUE(PartieEnCours);
    EXPECT_FALSE(CompteLaPartie);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Uia::jou[i].jeu, d.jeux[i]) << i;
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_TRUE(DonneEnCours == d);
}

// The save dialog reached from the window lists the deal files as such, sizes whole.
TEST_F(FinPartieTest, TheSaveDialogNamesDealFilesAndShowsTheirSizesWhole)
{
    joue(4, 31);
    QFile ancienne(user("ancienne.don"));
    ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
    ancienne.write(QByteArray(194, '\1'));
    ancienne.close();
    QString type, taille;
    int largeur = 0, besoin = 0;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        auto *liste = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_TRUE(liste);
        // The list is read in the background: wait for the file's row.
        QElapsedTimer t;
        t.start();
        QModelIndex ligne;
        while (t.elapsed() < 10000 && !ligne.isValid()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            const QModelIndex racine = liste->rootIndex();
            for (int r = 0; r < liste->model()->rowCount(racine); ++r)
                if (liste->model()->index(r, 0, racine).data().toString() == QStringLiteral("ancienne.don"))
                    ligne = liste->model()->index(r, 0, racine);
        }
        if (ligne.isValid()) {
            taille = ligne.siblingAtColumn(1).data().toString();
            type = ligne.siblingAtColumn(2).data().toString();
            largeur = liste->header()->sectionSize(1);
            besoin = liste->fontMetrics().horizontalAdvance(taille);
        }
        d->reject();
    });
    finpartie->Bsauver->click();
    EXPECT_EQ(type, QStringLiteral("Donne Velmorin"));
    EXPECT_FALSE(taille.isEmpty());
    EXPECT_GT(largeur, besoin) << taille.toStdString();
}

// The player is told "Impossible de lire !", which file, what is wrong with it, that it is kept as
// it is, and that the game goes on as it was.
TEST_F(FinPartieTest, ADealFileThatCannotBeReadLeavesTheGameAsItWas)
{
    joue(4, 37);
    finpartie->Bcontinue->click();
    const Tdonne d = DonneEnCours;
    const std::uint8_t attente = AttenteDe;
    Arr<TEnsCartes, 1, 5> mains;
    for (int i = 1; i <= 5; ++i)
        mains[i] = Uia::jou[i].jeu;
    const struct {
        const char *nom;
        QByteArray contenu;  // null: no file
        const char *cause;
    } cas[] = {
        {"trop long", QByteArray(195, '\x01'), "il fait 195 octets, une donne en fait 194"},
        {"nul", QByteArray(194, '\0'), "le nombre de joueurs y est 0 au lieu de 3, 4 ou 5"},
        {"vide", QByteArray(""), "il fait 0 octets"},
        {"absent", QByteArray(), "n'existe pas"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier = user(QStringLiteral("abime-%1.don").arg(c.nom));
        if (!c.contenu.isNull()) {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        }
        Uboites::reset();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Umain::DialogueOuverture = [&](QWidget *) { return fichier; };
        m->Charger2->trigger();
        ASSERT_EQ(Uboites::historique().size(), 1u);
        const QString texte = Uboites::historique()[0].texte;
        EXPECT_TRUE(texte.startsWith(QStringLiteral("Impossible de lire !\n"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("« ") + fichier + QStringLiteral(" »"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.cause))) << texte.toStdString();
        EXPECT_EQ(texte.contains(QStringLiteral("Le fichier est conservé tel quel, sous le même nom.")),
                  !c.contenu.isNull());
        EXPECT_TRUE(texte.endsWith(QStringLiteral("Aucune donne n'est lancée : le jeu reste tel qu'il était.")));
        EXPECT_EQ(Uboites::historique()[0].titre, QStringLiteral("Erreur fichier"));
        // The file as it was, under its own name.
        QFile f(fichier);
        EXPECT_EQ(f.exists(), !c.contenu.isNull());
        if (!c.contenu.isNull()) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.contenu);
        }
        EXPECT_TRUE(DonneEnCours == d);
        EXPECT_EQ(AttenteDe, attente);
        EXPECT_EQ(Ureseau::ContratObligatoire, Ureseau::AucunContratImpose);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Uia::jou[i].jeu, mains[i]) << i;
    }
}

// A damaged score file as the player meets it: the score sheet (F8) of a program just started
// tells which file, the name it is kept under and that those scores start from zero, and shows
// the other counts; the next local game loads without a word and records afresh.
TEST_F(FinPartieTest, ADamagedScoreFileIsKeptAsideAndThePlayerIsTold)
{
    const auto lit = [](const QString &chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto ecrit = [](const QString &chemin, const QByteArray &octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    // One three-player row; four-player rows announced two but cut inside the second.
    QByteArray trois("\x01\x00", 2);
    for (const std::int32_t v : {-80, 40, 40, 0, 0})
        trois += QByteArray(reinterpret_cast<const char *>(&v), 4);
    const QByteArray coupe = QByteArray("\x02\x00", 2) + QByteArray(30, '\x01');
    ecrit(user("scores3.dat"), trois);
    ecrit(user("scores4.dat"), coupe);
    Uoptions::GardeScores = true;
    Uboites::reset();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });

    m->findChild<QAction *>(QStringLiteral("Scores1"))->trigger();
    ASSERT_EQ(Uboites::historique().size(), 1u);
    const Uboites::Boite b = Uboites::historique()[0];
    EXPECT_EQ(b.titre, QStringLiteral("Erreur fichier"));
    EXPECT_EQ(b.texte, QStringLiteral("Les scores à 4 joueurs n'ont pas pu être lus : le fichier « %1 » est endommagé."
                                      "\nIl est conservé sous le nom « %1.bak ».\nLes scores à 4 joueurs repartent "
                                      "de zéro.")
                           .arg(user("scores4.dat")));
    EXPECT_EQ(lit(user("scores4.dat.bak")), coupe);
    EXPECT_FALSE(QFile::exists(user("scores4.dat")));
    EXPECT_EQ(nbparties[3], 1);
    EXPECT_EQ(nbparties[4], 0);
    ASSERT_TRUE(Uscores::scores);
    Uscores::scores->Bok->click();

    Uboites::reset();
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    FixeGraine(37);
    m->Jouer4->trigger();
    ASSERT_TRUE(Usimulation::JoueDonne());
    finpartie->Bcontinue->click();
    for (const Uboites::Boite &x : Uboites::historique())
        EXPECT_NE(x.titre, QStringLiteral("Erreur fichier")) << x.texte.toStdString();
    EXPECT_EQ(lit(user("scores4.dat")).size(), 2 + 20);
    EXPECT_EQ(lit(user("scores4.dat.bak")), coupe);
    EXPECT_EQ(lit(user("scores3.dat")), trois);
}

TEST_F(FinPartieTest, RecordedScoresComeBackAtTheNextRun)
{
    Uoptions::GardeScores = true;
    joue(3, 41);
    finpartie->Bcontinue->click();
    ASSERT_TRUE(Usimulation::JoueDonne());
    ASSERT_EQ(nbparties[3], 2);
    const auto ligne = Score[3][2];
    EXPECT_TRUE(QFile::exists(user("scores3.dat")));
    EXPECT_EQ(QFile(user("scores3.dat")).size(), 2 + 2 * 20);

    // A new run of the program: nothing in memory, the files on disk.
    ResetModele();
    demarre();
    Uoptions::GardeScores = true;
    ASSERT_EQ(nbparties[3], 0);
    joue(3, 43);
    EXPECT_EQ(nbparties[3], 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Score[3][3][i], ligne[i] + Ufinpartie::Explication.scores[i]) << i;
    EXPECT_EQ(finpartie->details->item(4, 0)->text(), QStringLiteral("3"));

    // Without recording, a new game starts from empty totals and writes nothing.
    finpartie->Barrete->click();
    Uoptions::GardeScores = false;
    const qint64 taille = QFile(user("scores3.dat")).size();
    joue(3, 47);
    EXPECT_EQ(nbparties[3], 1);
    EXPECT_EQ(QFile(user("scores3.dat")).size(), taille);
}

// A score file: its rows of totals, five seats each.
using LignesScores = std::vector<std::array<std::int32_t, 5>>;

QByteArray fichierScores(const LignesScores &lignes)
{
    QByteArray b;
    b += char(lignes.size() & 0xFF);
    b += char(lignes.size() >> 8);
    for (const auto &l : lignes)
        for (const std::int32_t v : l)
            for (int k = 0; k < 4; ++k)
                b += char((std::uint32_t(v) >> (8 * k)) & 0xFF);
    return b;
}

// Files of earlier runs at three, four and five players: 2, 3 and 1 rows.
const LignesScores Histoire3{{-80, 40, 40, 0, 0}, {-40, 20, 20, 0, 0}};
const LignesScores Histoire4{{75, -25, -25, -25, 0}, {-15, 5, 35, -25, 0}, {-195, 65, 95, 35, 0}};
const LignesScores Histoire5{{120, 60, -60, -60, -60}};

class HistoireDesScores : public FinPartieTest {
protected:
    void SetUp() override
    {
        FinPartieTest::SetUp();
        ecrit(3, Histoire3);
        ecrit(4, Histoire4);
        ecrit(5, Histoire5);
    }
    void ecrit(int n, const LignesScores &lignes) const
    {
        QFile f(user(QStringLiteral("scores%1.dat").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fichierScores(lignes));
    }
    QByteArray lit(int n) const
    {
        QFile f(user(QStringLiteral("scores%1.dat").arg(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The rows with this deal's scores added to the last one.
    static LignesScores plusLaDonne(LignesScores lignes)
    {
        std::array<std::int32_t, 5> l = lignes.empty() ? std::array<std::int32_t, 5>{} : lignes.back();
        for (int i = 1; i <= 5; ++i)
            l[std::size_t(i - 1)] += Ufinpartie::Explication.scores[i];
        lignes.push_back(l);
        return lignes;
    }
    // Options › Généralités, "Enregistrer les scores" clicked on its box, OK.
    void enregistrement(bool coche)
    {
        m->findChild<QAction *>(QStringLiteral("Options1"))->trigger();
        auto *o = qobject_cast<Uoptions::Toptions *>(Uressources::Options.instance.data());
        ASSERT_TRUE(o && o->isVisible());
        ASSERT_EQ(o->pages->currentWidget(), o->TabGeneral);
        QCheckBox *c = o->sauvelesscores;
        ASSERT_TRUE(c->isVisible() && c->isEnabled());
        ASSERT_NE(c->isChecked(), coche);
        QStyleOptionButton opt;
        opt.initFrom(c);
        const QRect boite = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, c);
        QTest::mouseClick(c, Qt::LeftButton, {}, boite.center());
        ASSERT_EQ(c->isChecked(), coche);
        QTest::mouseClick(o->Bok, Qt::LeftButton);
        ASSERT_FALSE(o->isVisible());
        ASSERT_EQ(Uoptions::GardeScores, coche);
    }
};

// Recording turned on in the middle of a game begun without it: the deal's row goes on the
// recorded history of its player count, and the other counts' files stay as they were. Deals
// played while it was turned off again never reach the file.
TEST_F(HistoireDesScores, RecordingTurnedOnInAGameAddsToTheRecordedHistory)
{
    ASSERT_FALSE(Uoptions::GardeScores);
    FixeGraine(37);
    m->Jouer4->trigger();
    ASSERT_TRUE(PartieEnCours);
    ASSERT_NO_FATAL_FAILURE(enregistrement(true));
    ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    ASSERT_TRUE(finpartie->isVisible());
    EXPECT_EQ(lit(3), fichierScores(Histoire3));
    EXPECT_EQ(lit(5), fichierScores(Histoire5));
    const LignesScores avecLaDonne = plusLaDonne(Histoire4);
    EXPECT_EQ(lit(4), fichierScores(avecLaDonne));
    EXPECT_EQ(nbparties[4], 4);
    EXPECT_EQ(finpartie->details->item(finpartie->details->rowCount() - 1, 0)->text(), QStringLiteral("4"));

    // Turned off for one deal, then on again for the next: only the last one is added.
    finpartie->Bcontinue->click();
    ASSERT_NO_FATAL_FAILURE(enregistrement(false));
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_EQ(lit(4), fichierScores(avecLaDonne));
    finpartie->Bcontinue->click();
    ASSERT_NO_FATAL_FAILURE(enregistrement(true));
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_EQ(lit(4), fichierScores(plusLaDonne(avecLaDonne)));
    EXPECT_EQ(lit(3), fichierScores(Histoire3));
    EXPECT_EQ(lit(5), fichierScores(Histoire5));
}

// A deal at a table of four hosted on the local network, then a local game: the local deal's row
// goes on the recorded history, never on the network deal's totals.
TEST_F(HistoireDesScores, ANetworkGameThenALocalOneAddsToTheRecordedHistory)
{
    Uoptions::GardeScores = true;
    const auto fenetre = [](const QString &titre) -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == titre)
                return w;
        return nullptr;
    };
    const auto clique = [](QWidget *w, const QString &texte) {
        for (QPushButton *b : w ? w->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (b->text() == texte && b->isVisible()) {
                b->click();
                return true;
            }
        return false;
    };
    // F11, "O K" in the "Connexion" window (hosting is its first choice), "Démarrer" with the
    // computer in the three other seats.
    Ureseau::MonPort = QStringLiteral("0");
    Uia::nombre = 4;
    m->JeuenRseaulocal1->trigger();
    ASSERT_TRUE(clique(fenetre(QStringLiteral("Connexion")), QStringLiteral("&O K")));
    FixeGraine(41);
    ASSERT_TRUE(clique(fenetre(QStringLiteral("Votre table")), QStringLiteral("Démarrer")));
    ASSERT_TRUE(JeuEnReseau());
    ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    ASSERT_TRUE(finpartie->isVisible());
    ASSERT_EQ(nbparties[4], 1);
    EXPECT_EQ(lit(4), fichierScores(Histoire4));
    finpartie->Barrete->click();
    ASSERT_FALSE(JeuEnReseau());

    FixeGraine(37);
    m->Jouer4->trigger();
    ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    ASSERT_TRUE(finpartie->isVisible());
    EXPECT_EQ(lit(4), fichierScores(plusLaDonne(Histoire4)));
    EXPECT_EQ(lit(3), fichierScores(Histoire3));
    EXPECT_EQ(lit(5), fichierScores(Histoire5));
}

} // namespace

namespace {

// The "Détails" page holds its lines apart at three, four and five players: no widget covers
// another (the bonus list lower at five players) and every label's text fits its width; the
// score grid writes each name on one line inside its cell, in the grid's font, whole where it
// fits, else its beginning and "…".
TEST_F(FinPartieTest, TheDetailsPageKeepsItsLinesApartAndTheNamesWhole)
{
    MonPseudo = QStringLiteral("Votre_Pseudo");
    NomsBots[3] = QStringLiteral("Capitaine Haddock");
    NomsBots[4] = QStringLiteral("Jean-Sébastien");
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        choix.contrat = Petite;
        joue(n, 3);
        QWidget *page = finpartie->findChild<QWidget *>(QStringLiteral("Détails"));
        QList<QWidget *> vus;
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !(qobject_cast<QLabel *>(w) && static_cast<QLabel *>(w)->text().isEmpty()))
                vus << w;
        for (qsizetype i = 0; i < vus.size(); ++i) {
            if (auto *l = qobject_cast<QLabel *>(vus[i])) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            }
            for (qsizetype j = i + 1; j < vus.size(); ++j)
                EXPECT_FALSE(vus[i]->geometry().intersects(vus[j]->geometry()))
                    << vus[i]->objectName().toStdString() << " / " << vus[j]->objectName().toStdString();
        }

        QTableWidget *g = finpartie->details;
        TTextesPeints peint;
        g->viewport()->render(&peint);
        int coupes = 0;
        for (int c = 1; c <= n; ++c) {
            const QString nom = Uia::jou[c].pseudo;
            SCOPED_TRACE(nom.toStdString());
            const QRect cellule = g->visualRect(g->model()->index(0, c));
            EXPECT_TRUE(g->viewport()->rect().contains(cellule));
            EXPECT_EQ(g->item(0, c)->toolTip(), nom);
            QList<TTextesPeints::Texte> textes;
            for (const TTextesPeints::Texte &t : peint.textes)
                if (cellule.contains(t.point.toPoint()))
                    textes << t;
            ASSERT_EQ(textes.size(), 1);
            const TTextesPeints::Texte &t = textes.first();
            const QFontMetricsF fm(t.police);
            EXPECT_TRUE(QRectF(cellule).contains(QRectF(t.point.x(), t.point.y() - fm.ascent(), t.largeur, fm.height())));
            EXPECT_EQ(t.police.pointSizeF(), g->font().pointSizeF());
            if (t.texte != nom) {
                ++coupes;
                EXPECT_TRUE(t.texte.endsWith(QChar(0x2026)) && nom.startsWith(t.texte.chopped(1))) << t.texte.toStdString();
            }
        }
        // The narrowest columns cut the longest name.
        if (n == 5) {
            EXPECT_GE(coupes, 1);
        }
        finpartie->Barrete->click();
    }
}

// A slam's bonuses, at four and five players: the slam announced and made by seat 2, which holds
// the highest trumps and shows a triple handful, and two defenders' misères d'atout. The list
// shows each of the four lines whole, the fourth too, without a scroll bar, clear of the lines
// around it.
TEST_F(FinPartieTest, TheBonusListShowsASlamsLinesWhole)
{
    struct Chelem : ChoixFin {
        std::uint8_t Contrat(std::uint8_t seat) override
        {
            const std::uint8_t c = ChoixFin::Contrat(seat);
            Uia::jou[seat].chelem = seat == preneur;
            return c;
        }
        // At five, the king of Carreau: seat 5 holds it, seats 3 and 4 stay in defence.
        std::uint8_t Appel(std::uint8_t) override { return 2; }
        void Annonces(std::uint8_t seat) override
        {
            Tjou &j = Uia::jou[seat];
            if (seat == preneur) {
                j.genrePoignee = TGenrePoignee::Triple;
                for (int c = 78; c >= 57 && int(j.poignee.count()) < TaillePoignee(TGenrePoignee::Triple, Uia::nombre); --c)
                    if (j.jeu.has(c) && c != Excuse)
                        j.poignee.add(c);
            }
            j.misatout = seat == 3 || seat == 4;
        }
    } chelem;
    chelem.contrat = GardeSans;
    Uia::SourceChoix = &chelem;
    Uoptions::MiseresAutorisees = true;
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        // Seat 2 holds the highest trumps, seat 1 the lowest with the Excuse, the others none.
        const int taille = n == 4 ? 18 : 15;
        Tdonne d;
        d.nombre = std::uint8_t(n);
        d.setDonneur(n);
        for (int c = 77; c > 77 - taille; --c)
            d.jeux[2].add(c);
        for (int c : {int(Excuse), 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77})
            if (!d.jeux[2].has(c))
                d.jeux[1].add(c);
        for (int c = 1; c <= 56; ++c) {
            int s = 1;
            while (s <= n && int(d.jeux[s].count()) == taille)
                ++s;
            (s <= n ? d.jeux[s] : d.chien).add(c);
        }
        ASSERT_TRUE(DonneValide(d));
        DonneEnCours = d;
        DoitDistribuer = false;
        joue(n, 1);
        ASSERT_TRUE(Ufinpartie::chelemreussi);
        const QStringList attendues{QStringLiteral("Chelem annoncé et réussi (attaque)"),
                                    QStringLiteral("Triple Poignée (attaque)"),
                                    QStringLiteral("Misère d'atout (défense)"), QStringLiteral("Misère d'atout (défense)")};
        ASSERT_EQ(Ufinpartie::Explication.listePrimes, attendues);
        QListWidget *l = finpartie->ListBox1;
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(l->verticalScrollBar()->isVisible());
        TTextesPeints peint;
        l->viewport()->render(&peint);
        QStringList lues;
        for (const TTextesPeints::Texte &t : peint.textes) {
            lues << t.texte;
            EXPECT_LE(t.point.x() + t.largeur, l->viewport()->width()) << t.texte.toStdString();
        }
        EXPECT_EQ(lues, attendues);
        for (int i = 0; i < attendues.size(); ++i)
            EXPECT_TRUE(l->viewport()->rect().contains(l->visualItemRect(l->item(i)))) << i;
        // Clear of the lines around it and of the score grid.
        QWidget *page = finpartie->findChild<QWidget *>(QStringLiteral("Détails"));
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w != l && w->isVisible() && !(qobject_cast<QLabel *>(w) && static_cast<QLabel *>(w)->text().isEmpty())) {
                EXPECT_FALSE(w->geometry().intersects(l->geometry())) << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(page->rect().contains(l->geometry()));
        finpartie->Barrete->click();
    }
    Uia::SourceChoix = &choix;
}

} // namespace

namespace {

// The four-player review on a 1024 x 768 screen, play running either way around the table:
// each hand lies along the edge of its seat (the seat's card and name on the same side of the
// table), whole on the table and clear of the review box (the first trick: eighteen cards a
// hand).
TEST_F(FinPartieTest, TheFourPlayerReviewLaysEachHandBesideItsSeat)
{
    ResetModele();
    Umain::FixeTailleEcran(QSize(1024, 768));
    demarre();
    for (bool horaire : {false, true}) {
        SCOPED_TRACE(horaire);
        SensHoraire = horaire;
        joue(4, 13);
        QTest::mouseClick(finpartie->BRplis, Qt::LeftButton);
        ASSERT_TRUE(Ufinpartie::revue && Ufinpartie::revue->isVisible());
        const QRect table = m->tapis->rect();
        const QRect cadre = finpartie->frameGeometry();
        const QRect boite(m->tapis->mapFromGlobal(cadre.topLeft()), cadre.size());
        for (int s = 1; s <= 4; ++s) {
            SCOPED_TRACE(s);
            const QRect main = Ufinpartie::MainsZones[s];
            const QPoint carte = Umain::ens[s].cart->geometry().center(), nom = Umain::ens[s].nom->geometry().center();
            EXPECT_TRUE(table.contains(main));
            EXPECT_FALSE(main.intersects(boite));
            const int autres = Ufinpartie::MainsRevue[s].count() - 1;
            ASSERT_EQ(autres, 17);
            // Along the left or right edge: on the side of the seat's card and name.
            if (main.height() > main.width()) {
                const bool aDroite = main.center().x() > table.center().x();
                EXPECT_EQ(carte.x() > table.center().x(), aDroite);
                EXPECT_EQ(nom.x() > table.center().x(), aDroite);
            } else {
                const bool enBas = main.center().y() > table.center().y();
                EXPECT_EQ(carte.y() > table.center().y(), enBas);
            }
        }
        QTest::mouseClick(finpartie->Rfin, Qt::LeftButton);
        QTest::mouseClick(finpartie->Barrete, Qt::LeftButton);
    }
}

// The four-player review at each screen size, play running either way: the rank and the suit in
// the corner of every card of every hand show, under no later card, no card of the trick, no
// name and not the review box; from the first trick (eighteen cards a hand) on.
TEST_F(FinPartieTest, TheFourPlayerReviewShowsTheCornerOfEachCard)
{
    for (const QSize ecran : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)})
        for (bool horaire : {false, true}) {
            SCOPED_TRACE(testing::Message() << ecran.width() << "x" << ecran.height() << " horaire " << horaire);
            ResetModele();
            Umain::FixeTailleEcran(ecran);
            demarre();
            SensHoraire = horaire;
            joue(4, 13);
            QTest::mouseClick(finpartie->BRplis, Qt::LeftButton);
            ASSERT_TRUE(Ufinpartie::revue && Ufinpartie::revue->isVisible());
            // The card pictures draw the rank in their top 13.5 % and the suit, 15.5 % of the
            // card's width across, under it; both are centred at 15 % of the card's width.
            const QSize coin(int(Umain::lX * 0.23), int(Umain::lY * 0.135 + Umain::lX * 0.155 * 1.1));
            const QRect cadre = finpartie->frameGeometry();
            const QRect boite(m->tapis->mapFromGlobal(cadre.topLeft()), cadre.size());
            for (int pli = 1; pli <= 3; ++pli) {
                SCOPED_TRACE(pli);
                const auto &cartes = Ufinpartie::CartesRevue;
                ASSERT_EQ(cartes.size(), 4 * (19 - pli));
                QStringList caches;
                for (qsizetype i = 0; i < cartes.size(); ++i) {
                    const QRect c(cartes[i].place.topLeft(), coin);
                    QString par;
                    for (qsizetype j = i + 1; j < cartes.size() && par.isEmpty(); ++j)
                        if (cartes[j].place.intersects(c))
                            par = QStringLiteral("carte %1").arg(cartes[j].carte);
                    for (int s = 1; s <= 4 && par.isEmpty(); ++s)
                        for (const QWidget *w : {static_cast<const QWidget *>(Umain::ens[s].cart),
                                                 static_cast<const QWidget *>(Umain::ens[s].nom)})
                            if (w->isVisible() && w->geometry().intersects(c))
                                par = QStringLiteral("pli/nom %1").arg(s);
                    if (par.isEmpty() && boite.intersects(c))
                        par = QStringLiteral("boîte");
                    if (!par.isEmpty())
                        caches << QStringLiteral("%1 (place %2) sous %3").arg(cartes[i].carte).arg(cartes[i].seat).arg(par);
                }
                EXPECT_TRUE(caches.isEmpty()) << caches.join(QStringLiteral(", ")).toStdString();
                QTest::mouseClick(finpartie->Rsuiv, Qt::LeftButton);
            }
            QTest::mouseClick(finpartie->Rfin, Qt::LeftButton);
            QTest::mouseClick(finpartie->Barrete, Qt::LeftButton);
        }
}

} // namespace
