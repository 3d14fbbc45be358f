// What the table shows at each window size, for a player whose name is as long as the Options
// allow: the names whole where they have room, else cut with "…", the seat panels' lines and the
// boxes over the table clear of one another and of the hand, the hand at one height whatever the
// person chooses, the end of a deal with its discard, and the trick review whose box hides
// neither the trick nor a hand.
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/Uplacement.h"
#include "players/Ualtern.h"
#include "players/Usimulation.h"

#include "ProgrammeEssai.h"
#include "TextesPeints.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Uextensions;

namespace {

const QString NomLong = QString::fromUtf8("Jean-Baptiste Lefèvre");

// The person takes a garde whenever it is still worth bidding; the others pass.
class ChoixPreneur : public Usimulation::TChoixSimples {
public:
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == Uia::mapos && Garde > Cmax ? Garde : Passe; }
};

class DessinTable : public ProgrammeEssai, public ::testing::WithParamInterface<int> {
protected:
    ChoixPreneur choix;
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        QFile ini(dir.filePath("user") + "/tarot.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Infos]\r\nPseudo=%1\r\n[Options]\r\nAfficherLesScores=true\r\n[Fenetre]\r\nTaille=%2\r\n")
                      .arg(NomLong)
                      .arg(GetParam())
                      .toUtf8());
        ini.close();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        m = new Umain::Tmain;
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        ASSERT_EQ(Uinterface::Resolution, GetParam());
        ASSERT_EQ(MonPseudo, NomLong);
        Uextensions::Minuterie = nullptr;
        Uia::SourceChoix = &choix;
        Uoptions::VitessePM = 0;
    }

    // Steps of the deal until the condition holds; false when the deal ended first.
    static bool jusqua(const std::function<bool()> &condition)
    {
        for (int i = 0; i < 20000; ++i) {
            if (condition())
                return true;
            if (!Usimulation::Etape())
                break;
        }
        return condition();
    }

    // A deal at a player count, played to its end.
    void finDeDonne(int nombre, std::uint32_t graine)
    {
        FixeGraine(graine);
        Uinterface::JeuSeul(nombre);
        ASSERT_TRUE(Usimulation::JoueDonne());
        ASSERT_TRUE(Ufinpartie::finpartie->isVisible());
    }

    static QRect dans(const QWidget *w, const QWidget *repere)
    {
        return QRect(w->mapTo(repere, QPoint(0, 0)), w->size());
    }
};

// The player's name in its label, bold while the player is to act, at every player count: whole
// where its row has room, else its beginning and "…", short of the player's own card.
TEST_P(DessinTable, TheNameShowsWholeInBold)
{
    for (int n : {3, 4, 5}) {
        FixeGraine(3);
        Uinterface::JeuSeul(n);
        ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; })) << n;
        const QLabel *nom = Umain::ens[Uia::mapos].nom;
        const QString lu = nom->text();
        EXPECT_TRUE(lu == NomLong || (lu.endsWith(QChar(0x2026)) && NomLong.startsWith(lu.chopped(1))))
            << lu.toStdString();
        ASSERT_TRUE(nom->font().bold());
        EXPECT_GE(nom->width(), nom->fontMetrics().horizontalAdvance(lu)) << n;
        EXPECT_FALSE(nom->geometry().intersects(Umain::ens[Uia::mapos].cart->geometry())) << n;
        Uinterface::lancemenu();
    }
}

// The end-of-deal grid's names row keeps the long name inside its cell (cut short with "…"):
// its letters never run into the cell's inner edges.
TEST_P(DessinTable, TheScoreGridShowsTheNameWhole)
{
    finDeDonne(5, 5);
    QTableWidget *g = Ufinpartie::finpartie->details;
    const int c = Uia::mapos;
    ASSERT_EQ(g->item(0, c)->text(), NomLong);
    EXPECT_EQ(g->item(0, c)->toolTip(), NomLong);
    const QRect r = g->visualRect(g->model()->index(0, c));
    const QImage im = g->viewport()->grab(r).toImage();
    int encre = 0, bords = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const bool noir = qGray(im.pixel(x, y)) < 100;
            encre += noir;
            bords += noir && (x == 0 || x == im.width() - 1);
        }
    EXPECT_GT(encre, 0);
    EXPECT_EQ(bords, 0);
}

// The end-of-deal grid's row numbers read whole, at every window size and player count, with ten
// rows and with a hundred (the rows of earlier runs recorded, then this deal's): the person tells
// a deal by its number.
TEST_P(DessinTable, TheScoreGridsRowNumbersReadWhole)
{
    Uoptions::GardeScores = true;
    for (int n : {3, 4, 5})
        for (int lignes : {10, 100}) {
            SCOPED_TRACE(std::to_string(n) + " joueurs, " + std::to_string(lignes) + " lignes");
            // The rows recorded by earlier runs, every total 0.
            QByteArray avant(2 + 20 * (lignes - 1), '\0');
            avant[0] = char(lignes - 1);
            QFile f(FichierScores(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(avant);
            f.close();
            finDeDonne(n, 5);
            ASSERT_EQ(nbparties[n], lignes);
            QTableWidget *g = Ufinpartie::finpartie->details;
            TTextesPeints peint;
            g->viewport()->render(&peint);
            QStringList vus;
            for (int r = 1; r < g->rowCount(); ++r) {
                const QTableWidgetItem *numero = g->item(r, 0);
                if (!numero)
                    continue;
                const QRect cellule = g->visualRect(g->model()->index(r, 0));
                QString lu;
                for (const TTextesPeints::Texte &t : peint.textes)
                    if (cellule.contains(t.point.toPoint()))
                        lu += t.texte;
                EXPECT_EQ(lu, numero->text()) << "row " << r;
                vus << lu;
            }
            EXPECT_TRUE(vus.contains(QString::number(lignes))) << vus.join(u' ').toStdString();
            Ufinpartie::finpartie->Bcontinue->click();
            ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
        }
}

// Texts a player must read, with names as long as the Options allow: every name of the
// end-of-deal grid (whole, or its beginning and "…") and every recorded score over a name on the
// table at a readable size, the
// scores clear of the cards and of the other labels; the taker's and the called player's names
// whole, clear of the score grid.
TEST_P(DessinTable, TheNamesAndScoresAreLargeEnoughToRead)
{
    const char *noms[] = {"Marie-Christine de Montmorency", "Anticonstitutionnellement_Oui",
                          "Pierre-Emmanuel Beauregard", "Marguerite-Alexandrine Dupuis"};
    for (int i = 2; i <= 5; ++i)
        NomsBots[i] = QString::fromUtf8(noms[i - 2]);
    const auto lisible = [](const QFont &f) { return QFontInfo(f).pixelSize() >= 10; };
    for (int n : {3, 4, 5}) {
        SCOPED_TRACE(n);
        finDeDonne(n, 5);
        Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
        QTableWidget *g = f->details;
        TTextesPeints peint;
        g->viewport()->render(&peint);
        for (int c = 1; c <= n; ++c) {
            const QString nom = Uia::jou[c].pseudo;
            SCOPED_TRACE(nom.toStdString());
            const QRect cellule = g->visualRect(g->model()->index(0, c));
            QString lu;
            for (const TTextesPeints::Texte &t : peint.textes)
                if (cellule.contains(t.point.toPoint())) {
                    lu += t.texte;
                    EXPECT_TRUE(lisible(t.police)) << t.texte.toStdString() << " " << QFontInfo(t.police).pixelSize() << " px";
                    EXPECT_LE(t.largeur, cellule.width());
                }
            EXPECT_TRUE(lu == nom || (lu.endsWith(QChar(0x2026)) && nom.startsWith(lu.chopped(1)))) << lu.toStdString();
        }
        const auto entier = [g, &lisible](const QLabel *l, const QString &nom) {
            EXPECT_EQ(l->text(), nom);
            EXPECT_TRUE(lisible(l->font())) << QFontInfo(l->font()).pixelSize() << " px";
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(nom));
            EXPECT_LE(l->geometry().right() + 8, g->x()) << nom.toStdString();
        };
        ASSERT_EQ(Cmeneur, Uia::mapos);
        entier(f->Lpreneur, Uia::jou[Cmeneur].pseudo);
        if (n == 5 && Uia::appele != Cmeneur)
            entier(f->Lappele, Uia::jou[Uia::appele].pseudo);

        f->Bcontinue->click();
        ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
        for (int s = 1; s <= n; ++s) {
            SCOPED_TRACE(s);
            const QLabel *l0 = Umain::ens[s].l0;
            ASSERT_TRUE(l0->isVisible() && !l0->text().isEmpty());
            EXPECT_TRUE(lisible(l0->font())) << QFontInfo(l0->font()).pixelSize() << " px";
            EXPECT_GE(l0->width(), l0->fontMetrics().horizontalAdvance(l0->text()));
            // The digits' ink where the label puts them: centred, on its baseline.
            const QFontMetrics fm = l0->fontMetrics();
            const int large = fm.horizontalAdvance(l0->text());
            const int ligne = (l0->alignment() & Qt::AlignBottom) ? l0->height() - fm.descent()
                                                                  : (l0->height() - fm.height()) / 2 + fm.ascent();
            const QRect chiffres = fm.tightBoundingRect(l0->text()).translated(l0->x() + (l0->width() - large) / 2,
                                                                               l0->y() + ligne);
            EXPECT_GE(chiffres.top(), l0->y());
            for (int t = 1; t <= n; ++t) {
                const Umain::Tens &e = Umain::ens[t];
                for (const QWidget *w : {static_cast<const QWidget *>(e.cart), static_cast<const QWidget *>(e.nom),
                                         static_cast<const QWidget *>(e.l1), static_cast<const QWidget *>(e.l2),
                                         static_cast<const QWidget *>(t == s ? nullptr : e.l0)})
                    if (w && w->isVisible()) {
                        EXPECT_FALSE(chiffres.intersects(w->geometry()))
                            << t << " " << w->metaObject()->className() << " " << chiffres.x() << "," << chiffres.y()
                            << " " << chiffres.width() << "x" << chiffres.height() << " / " << w->x() << "," << w->y()
                            << " " << w->width() << "x" << w->height();
                    }
            }
        }
        Uinterface::lancemenu();
    }
}

// The recorded scores above the names, the boxes' last controls inside them, and what stands
// over the hand's row clear of the raised cards and of one another.
TEST_P(DessinTable, PanelsAndBoxesKeepClearOfOneAnother)
{
    finDeDonne(4, 5);
    Ufinpartie::finpartie->Bcontinue->click();
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
    for (int s = 1; s <= 4; ++s) {
        const Umain::Tens &e = Umain::ens[s];
        ASSERT_FALSE(e.l0->text().isEmpty()) << s;
        EXPECT_FALSE(e.l0->geometry().intersects(e.nom->geometry())) << s;
        EXPECT_GE(e.l0->height(), e.l0->fontMetrics().capHeight() + 2) << s;
    }
    for (QGroupBox *g : {m->contrat, m->appel, m->Gchien, m->poignee, m->misere, m->Gpoignee})
        for (const QWidget *w : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A control not sized by hand takes its natural size when first shown.
            const int bas = w->y() + (w->testAttribute(Qt::WA_Resized) ? w->height() : w->sizeHint().height());
            EXPECT_LE(bas + 4, g->height()) << g->title().toStdString() << " " << w->metaObject()->className();
        }
    // "Revoir le pli précédent" and the handful's box share a place: one shows from the second
    // trick, the other at the first. "Revoir le chien" may show with either.
    const QRect main = m->jeu->geometry();
    for (const QWidget *a : std::initializer_list<const QWidget *>{m->PliPrec, m->revoirChien, m->CoulAppelee})
        EXPECT_FALSE(a->geometry().intersects(main)) << a->objectName().toStdString();
    EXPECT_FALSE(m->revoirChien->geometry().intersects(m->Gpoignee->geometry()));
    EXPECT_FALSE(m->revoirChien->geometry().intersects(m->PliPrec->geometry()));
}

// While the person chooses a handful, the hand keeps clear of the handful's box and its caption.
TEST_P(DessinTable, TheHandLeavesRoomForTheHandfulsBox)
{
    bool vu = false;
    for (std::uint32_t graine = 1; graine < 300 && !vu; ++graine) {
        for (int n : {3, 5}) {
            FixeGraine(graine);
            Uinterface::JeuSeul(n);
            if (jusqua([] { return AttenteDe == Attente::CartePersonne && Uia::nbplis == 1; })
                && m->poignee->isVisible() && m->Ppoignee[1]->isEnabled()) {
                m->Ppoignee[1]->click();
                ASSERT_EQ(AttenteDe, Attente::ChoixPoignee);
                ASSERT_TRUE(m->Gpoignee->isVisible());
                // The hand's cards, raised ones included, on the table.
                const QRect cartes(Uinterface::decaX, Uinterface::decaY - Umain::decY,
                                   Uinterface::espa * (NbCartesEnMain() - 1) + Umain::lX, Umain::lY + Umain::decY);
                EXPECT_FALSE(cartes.translated(m->jeu->pos()).intersects(m->Gpoignee->geometry())) << n;
                EXPECT_GE(Uinterface::decaX, 0) << n;
                vu = true;
            }
            Uinterface::lancemenu();
            if (vu)
                break;
        }
    }
    EXPECT_TRUE(vu) << "no deal offered the person a handful";
}

// The lowered cards stand at one height whether the person bids, discards or plays, whole above
// the status bar; the status bar ends the window.
TEST_P(DessinTable, TheHandKeepsItsHeightAboveTheStatusBar)
{
    FixeGraine(8);
    Uinterface::JeuSeul(4);
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::ContratPersonne; }));
    const int enchere = m->jeu->y() + Uinterface::decaY;
    EXPECT_EQ(enchere + Umain::lY + Uinterface::MargeMain, m->tapis->height());
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::EcartPersonne; }));
    EXPECT_EQ(m->jeu->y() + Uinterface::decaY, enchere);
    // A raised card stays on the hand picture.
    EXPECT_GE(Uinterface::decaY, Umain::decY);
    ASSERT_TRUE(jusqua([] { return AttenteDe == Attente::CartePersonne; }));
    EXPECT_EQ(m->jeu->y() + Uinterface::decaY, enchere);
    const QWidget *barre = m->barre[0]->parentWidget();
    EXPECT_EQ(dans(m->tapis, m->centralWidget()).bottom() + 1, dans(barre, m->centralWidget()).top());
    EXPECT_EQ(dans(barre, m->centralWidget()).bottom(), m->centralWidget()->height() - 1);
}

// The end-of-deal window opens over the discard (the dog at a garde sans).
TEST_P(DessinTable, TheEndOfADealShowsTheDiscard)
{
    Uoptions::VitessePM = 3;
    finDeDonne(4, 5);
    ASSERT_EQ(Cmax, Garde);
    EXPECT_TRUE(m->Ichien->isVisible());
    EXPECT_FALSE(m->jeu->isVisible() && Uinterface::decaY > 0 && m->PliPrec->isVisible());
    const QImage &chien = m->Ichien->canvas();
    int colonnes = 0;
    for (int x = 0; x < chien.width(); x += Umain::lX / 2)
        colonnes += qAlpha(chien.pixel(x, Umain::lY / 2)) != 0;
    EXPECT_GE(colonnes, 6);
    // And still after the computer's replay of the deal.
    for (int i = 0; i < 20000 && Ualtern::iareplayencours; ++i)
        if (!Usimulation::Etape())
            break;
    EXPECT_TRUE(m->Ichien->isVisible());
    EXPECT_FALSE(m->PliPrec->isVisible());
}

// The trick review: every hand whole on the table, none of them, nor the trick, under the review
// box; the play's button gone and the game menus off until the review ends.
TEST_P(DessinTable, TheReviewBoxHidesNeitherTheTrickNorAHand)
{
    for (int n : {3, 4, 5}) {
        finDeDonne(n, 5);
        Ufinpartie::Tfinpartie *f = Ufinpartie::finpartie;
        f->BRplis->click();
        ASSERT_TRUE(f->Grevue->isVisible());
        const QRect boite = f->frameGeometry().translated(-m->tapis->mapToGlobal(QPoint(0, 0)));
        const QRect table(QPoint(0, 0), m->tapis->size());
        if (n == 4) {
            for (int s = 1; s <= 4; ++s) {
                const QRect z = Ufinpartie::MainsZones[s];
                EXPECT_TRUE(table.contains(z)) << n << " seat " << s;
                EXPECT_FALSE(z.intersects(boite)) << n << " seat " << s;
            }
        } else {
            const QRect z = Ufinpartie::MainRevue.translated(m->jeu->pos());
            EXPECT_TRUE(table.contains(z)) << n;
            EXPECT_FALSE(z.intersects(boite)) << n;
        }
        for (int s = 1; s <= n; ++s)
            EXPECT_FALSE(Umain::ens[s].cart->geometry().intersects(boite)) << n << " seat " << s;
        EXPECT_FALSE(m->PliPrec->isVisible());
        for (const QMenu *menu : {m->Jeu, m->MPartie, m->MOptions})
            EXPECT_FALSE(menu->menuAction()->isEnabled()) << n << menu->title().toStdString();
        f->Rfin->click();
        for (const QMenu *menu : {m->Jeu, m->MPartie, m->MOptions})
            EXPECT_TRUE(menu->menuAction()->isEnabled()) << n << menu->title().toStdString();
        f->Barrete->click();
    }
}

INSTANTIATE_TEST_SUITE_P(Tailles, DessinTable, ::testing::Values(1, 2, 3));

} // namespace
