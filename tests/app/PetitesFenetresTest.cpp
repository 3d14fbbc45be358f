// The small game windows: the deal editor, the seat choice and the team seating, the play help
// and the hands viewer, the score sheet and the match score, and the menu entries that open them.
#include "app/ResetModele.h"
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UchoisiPosition.h"
#include "app/Ucoffre.h"
#include "app/Uediteur.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainFichiers.h"
#include "app/UmatchScore.h"
#include "app/UplacementJoueurs.h"
#include "app/Uressources.h"
#include "app/Uscores.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsGraphe.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"
#include "players/Usimulation.h"

#include "ArbitreDonne.h"
#include "ProgrammeEssai.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Uextensions;
using Uediteur::Etat;
using Uediteur::ladonne;
using Uediteur::Tediteur;

namespace {

// Each case runs on a real main window with its startup windows created, set up over
// ProgrammeEssai. A case drives a window through its handlers, its buttons or the menu, then reads
// back the labels, the shared deal `ladonne`, the running game's globals or the files written.
// Message boxes answer themselves and are recorded, so a case can check their text afterwards.
// Editors built directly by a case belong to the fixture, which keeps one of them at a time.
class PetitesFenetresTest : public ProgrammeEssai {
protected:
    Umain::Tmain *m = nullptr;

    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        m = new Umain::Tmain;
        // A fatal failure in SetUp keeps the body of the case from running, so missing program
        // files are reported here once and not as a string of unrelated failures.
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
        Uextensions::Minuterie = nullptr;
        // Each box is answered with its own default, so nothing waits for a person. The boxes
        // still enter the history, where the cases read their title and text.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }

    void TearDown() override
    {
        // The editor goes before the base class undoes its own set-up. Deleting a null pointer
        // does nothing, so cases that never built an editor need no test here.
        delete editeur;
        ProgrammeEssai::TearDown();
    }

    // Owned by the fixture and distinct from `Uediteur::editeur`, the one the menu entry opens.
    Tediteur *editeur = nullptr;
    // The previous editor is destroyed before the next one is built, so a pointer returned earlier
    // must be replaced, as the cases do with `e`. They count on a new editor starting with no card
    // placed, although `ladonne` is shared.
    Tediteur *nouvelEditeur()
    {
        delete editeur;
        editeur = new Tediteur;
        return editeur;
    }

    // Builds a path in the user folder of the temporary directory and creates nothing. The
    // program's own debug.txt is read from the same folder.
    QString fichier(const char *nom) const { return dir.filePath("user") + '/' + QLatin1String(nom); }

    // The deal made complete in the editor: every hand of the player count completed at random.
    void complete(Tediteur *e, int nombre)
    {
        // The count comes first because it sets the size of a full hand, and because completing a
        // hand beyond the count empties it.
        e->choisitNombre(nombre);
        for (int i = 1; i <= nombre; ++i)
            e->bcompleter(i);
    }

    // The number of boxes shown so far. Taken before and after an action, it proves that exactly
    // one box came up, which reading the last entry alone would not.
    static std::size_t boites() { return Uboites::historique().size(); }
};

// Reads the dog from the labels and not from `ladonne.chien`, so it checks what the editor
// displays. It uses isHidden, which looks at the label's own flag: isVisible would be false for
// each label of an editor that was never shown.
QStringList chien(const Tediteur *e)
{
    QStringList l;
    for (int i = 1; i <= 6; ++i)
        if (!e->doggy[i]->isHidden())
            l << e->doggy[i]->text();
    return l;
}

// ---- Deal editor -------------------------------------------------------------------------------

TEST_F(PetitesFenetresTest, EditorTogglesACardAcrossTheHandsAndDerivesTheDog)
{
    Tediteur *e = nouvelEditeur();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Editeur de donnes"));
    EXPECT_EQ(e->nombreChoisi(), 4);
    EXPECT_EQ(e->donneurChoisi(), 1);
    // Cards are numbered by suit, 14 to each: coeur from 1, pique from 15, carreau from 29, trèfle
    // from 43, then the trumps from 57 and the Excuse at 78. The dog labels show the six lowest
    // free numbers, here 1 to 6.
    const QStringList coeur = {"1 de coeur", "2 de coeur", "3 de coeur", "4 de coeur", "5 de coeur", "6 de coeur"};
    EXPECT_EQ(chien(e), coeur);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(e->compte(i)->text().isEmpty()) << i;

    // The 6 of pique in hand 2.
    QLabel *l = e->carte(2, 20);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->text(), QStringLiteral("6"));
    // Card 20 is 14 + 6, the 6 of pique. Choosing it in one hand must mark it as taken in the
    // other four, hand 5 included although four players are chosen, since a card can lie in one
    // hand at a time.
    e->AClick(l);
    EXPECT_EQ(e->etat(2, 20), Etat::Choisie);
    EXPECT_TRUE(ladonne.jeux[2].has(20));
    for (int i : {1, 3, 4, 5}) {
        EXPECT_EQ(e->etat(i, 20), Etat::Ailleurs) << i;
        EXPECT_TRUE(e->carte(i, 20)->font().italic()) << i;
    }
    // The label keeps the plural for a single card. It is empty until the hand is first touched,
    // then reads "0 cartes" once the card is given back.
    EXPECT_EQ(e->compte(2)->text(), QStringLiteral("1 cartes"));
    // Card 20 is not among the six lowest free cards, so the displayed dog does not move.
    EXPECT_EQ(chien(e), coeur);
    e->AClick(l);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(e->etat(i, 20), Etat::Libre) << i;
        EXPECT_TRUE(e->carte(i, 20)->font().bold()) << i;
    }
    EXPECT_EQ(e->compte(2)->text(), QStringLiteral("0 cartes"));
    EXPECT_TRUE(ladonne.jeux[2].empty());

    // Clicking the label with the mouse does the same.
    const QPoint centre = e->carte(3, 1)->rect().center();
    // Press and release are both sent, as a real click would. The card must end up chosen, so the
    // pair has to count as one toggle: two would free it again.
    QMouseEvent presse(QEvent::MouseButtonPress, centre, e->carte(3, 1)->mapToGlobal(centre), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QMouseEvent lache(QEvent::MouseButtonRelease, centre, e->carte(3, 1)->mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(e->carte(3, 1), &presse);
    QApplication::sendEvent(e->carte(3, 1), &lache);
    EXPECT_TRUE(ladonne.jeux[3].has(1));
    // Card 1 has gone to hand 3, so the list of free cards now starts at 2.
    EXPECT_EQ(chien(e).first(), QStringLiteral("2 de coeur"));
}

TEST_F(PetitesFenetresTest, EditorNamesTheDogCards)
{
    const struct {
        // The lowest card left free; the loop below places each card under it in some hand.
        int premiereLibre;
        const char *nom;
    } cas[] = {{29, "1 de carreau"}, {43, "1 de trèfle"}, {55, "D de trèfle"}, {71, "15 d'atout"}, {78, "Excuse"}};
    for (const auto &c : cas) {
        Tediteur *e = nouvelEditeur();
        // The cards are spread over the five hands by their number, so card 28 goes to hand 1 + 28
        // % 5 = 4. Which hand holds a card does not matter to the dog, only that the card is
        // taken.
        for (int carte = 1; carte < c.premiereLibre; ++carte)
            e->bleu(e->carte(1 + carte % 5, carte));
        EXPECT_EQ(chien(e).first(), QString::fromUtf8(c.nom)) << c.premiereLibre;
        // Near the end of the deck fewer than six cards are free and the spare labels must be
        // hidden. From 71 there are eight free cards and six labels show; from 78 the Excuse
        // stands alone.
        EXPECT_EQ(int(chien(e).size()), std::min(6, NbCartes - c.premiereLibre + 1));
    }
}

TEST_F(PetitesFenetresTest, EditorCompletesHandsToACorrectDeal)
{
    // Completing draws cards at random, so the seed is fixed to make a failure repeatable.
    FixeGraine(7);
    Tediteur *e = nouvelEditeur();
    // A hand beyond the player count is emptied.
    for (int c : {1, 2, 3})
        e->bleu(e->carte(5, c));
    e->bcompleter(5);
    EXPECT_TRUE(ladonne.jeux[5].empty());

    e->choisitNombre(3);
    EXPECT_EQ(ladonne.nombre, 3);
    e->bcompleter(1);
    // Three players share 78 - 6 = 72 cards, 24 each. With four players the same 72 make 18 each.
    EXPECT_EQ(ladonne.jeux[1].count(), 24);
    EXPECT_FALSE(e->isgooddonne());
    e->bcompleter(2);
    e->bcompleter(3);
    // Nobody fills the dog: once the three hands hold 72 cards, the six left over are the dog.
    EXPECT_EQ(ladonne.chien.count(), 6);
    EXPECT_EQ(chien(e).size(), 6);
    EXPECT_TRUE((ladonne.chien & (ladonne.jeux[1] | ladonne.jeux[2] | ladonne.jeux[3])).empty());
    EXPECT_TRUE(e->isgooddonne());

    // Too many cards: completing gives back at random; an overfull hand yields to a short one.
    e->choisitNombre(4);
    // The hands still hold 24 cards from the three-player deal, so completing hand 1 for four
    // players has to give six back.
    e->bcompleter(1);
    EXPECT_EQ(ladonne.jeux[1].count(), 18);
    e->bvider(4);
    // Only 78 - 18 - 24 - 24 = 12 cards are free at this point and hand 4 needs 18, so six must
    // come from hands 2 and 3, which are still at 24.
    e->bcompleter(4);
    EXPECT_EQ(ladonne.jeux[4].count(), 18);
    e->bcompleter(2);
    e->bcompleter(3);
    EXPECT_TRUE(e->isgooddonne());
    // Seat 5 does not exist with four players, so the deal is refused even though its hands are
    // right.
    e->choisitDonneur(5);
    EXPECT_FALSE(e->isgooddonne());
    e->choisitDonneur(4);
    EXPECT_TRUE(e->isgooddonne());
}

TEST_F(PetitesFenetresTest, AnIncorrectDealIsNeitherSavedNorPlayed)
{
    Tediteur *e = nouvelEditeur();
    int demandes = 0;
    // Stands in for the save dialog and counts its calls. A count still at zero at the end shows
    // that the deal is checked before a file name is asked for.
    Umain::DialogueSauvegarde = [&](QWidget *) {
        ++demandes;
        return fichier("refus.don");
    };
    complete(e, 4);
    e->bvider(2);
    // Hand 2 is emptied and then touched once, which leaves it far short of its 18 cards.
    e->bleu(e->carte(2, 1));
    // Saving and playing must refuse in the same way, so both handlers go through the same checks
    // by pointer to member.
    for (auto clic : {&Tediteur::BsauverClick, &Tediteur::BjouerClick}) {
        const std::size_t avant = boites();
        (e->*clic)();
        ASSERT_EQ(boites(), avant + 1);
        EXPECT_EQ(Uboites::historique().back().texte, QStringLiteral("La donne n'est pas correcte !"));
        EXPECT_EQ(Uboites::historique().back().titre, QStringLiteral("Ah non, cela n'est pas possible !"));
    }
    EXPECT_EQ(demandes, 0);
    EXPECT_FALSE(QFile::exists(fichier("refus.don")));
    EXPECT_FALSE(PartieEnCours);
    // Zero is the result of a dialog that was not accepted: the refused deal must not close the
    // editor as if it were to be played.
    EXPECT_EQ(e->result(), 0);
}

TEST_F(PetitesFenetresTest, ADealBuiltInTheEditorSavesLoadsAndPlays)
{
    // A game runs: saving from the editor must leave its record alone.
    FixeGraine(3);
    Uinterface::JeuSeul(4);
    // Copies of the running game's deal and dog, compared again after the save. The editor writes
    // from `ladonne` and must not pass through the game's own record.
    const Tdonne partie = DonneEnCours;
    const TEnsCartes chienPartie = Uia::chiendeb;

    Tediteur *e = nouvelEditeur();
    complete(e, 4);
    e->choisitDonneur(3);
    const Tdonne faite = ladonne;
    // The deal record holds the seat before the dealer, so dealer 3 is stored as 2. The game's own
    // `Uextensions::encourp`, checked once the deal is launched, is 3 for the same dealer.
    EXPECT_EQ(faite.encourp, 2);
    Umain::DialogueSauvegarde = [this](QWidget *) { return fichier("editee.don"); };
    e->BsauverClick();
    QFile f(fichier("editee.don"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // A deal file has a fixed size whatever the player count; the loader reports a shorter one by
    // comparing it with this figure.
    EXPECT_EQ(octets.size(), 194);
    EXPECT_EQ(DonneDepuisOctets(octets), faite);
    EXPECT_EQ(DonneEnCours, partie);
    EXPECT_EQ(Uia::chiendeb, chienPartie);

    // A fresh editor loads it back as it was.
    e = nouvelEditeur();
    Umain::DialogueOuverture = [this](QWidget *) { return fichier("editee.don"); };
    e->BchargerClick();
    EXPECT_EQ(ladonne, faite);
    EXPECT_EQ(e->nombreChoisi(), 4);
    EXPECT_EQ(e->donneurChoisi(), 3);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(e->compte(i)->text(), QStringLiteral("18 cartes"));
    // Equal records do not prove that the grid was redrawn, so the labels of hand 1 are checked
    // card by card.
    ladonne.jeux[1].pourChaque([e](Tcarte c) { EXPECT_EQ(e->etat(1, c), Etat::Choisie); });

    // Created before the deal is launched, so that its text can cover the deal from the first line
    // on.
    TRecitDonne recit;
    e->BjouerClick();
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    EXPECT_TRUE(PartieEnCours);
    EXPECT_EQ(Uia::nombre, 4);
    EXPECT_EQ(Uextensions::encourp, 3);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(DonneEnCours.jeux[i], faite.jeux[i]) << i;
    // The dog is compared as the union of the two sets, so the check holds whichever of them has
    // the cards at this stage.
    EXPECT_EQ(Uia::chiendeb | Uia::chien, faite.chien);

    // Played to its end by the rules, dealt by seat 3: the person takes a garde, every seat
    // plays simple choices.
    struct GardeDeLaPersonne : Usimulation::TChoixSimples {
        // Seat 1 bids a garde while the highest bid is below it and otherwise falls back on the
        // simple choice. This keeps the deal from being passed by all four seats when nobody has
        // bid higher.
        std::uint8_t Contrat(std::uint8_t seat) override
        {
            return seat == 1 && Cmax < Garde ? Garde : Usimulation::TChoixSimples::Contrat(seat);
        }
    } choix;
    Uia::SourceChoix = &choix;
    ASSERT_TRUE(Usimulation::JoueDonne());
    // `choix` is a local object, so the program must stop pointing to it once the deal has been
    // played.
    Uia::SourceChoix = nullptr;
    const arbitre::DonneJouee jouee = arbitre::Lit(recit.Texte().toStdString(), "éditée");
    // If the four seats had passed, the account would lead to another deal with another dealer.
    // Checking the dealer first gives a clear message before the hands are compared.
    ASSERT_EQ(jouee.donneur, 3) << "nobody took the edited deal: pick another seed";
    for (int i = 1; i <= 4; ++i)
        faite.jeux[i].pourChaque([&](Tcarte c) { EXPECT_TRUE(jouee.mains[std::size_t(i)][c]) << i; });
    // The referee works from the written account alone, so it judges the play independently of the
    // state the game kept in memory.
    const auto fautes = arbitre::Arbitre(jouee);
    EXPECT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
}

TEST_F(PetitesFenetresTest, EditorLoadsTheProgramsOwnFilesAndRefusesUnreadableOnes)
{
    // The program writes dealer seat 1 as 0, whatever the editor shows before loading.
    FixeGraine(11);
    Uinterface::JeuSeul(5);
    // In this record 0 and the player count both stand for dealer seat 1. The value is forced so
    // that the file holds the zero form, which the editor itself does not write.
    Uextensions::DonneEnCours.encourp = 0;
    ASSERT_TRUE(sauvepartie(fichier("programme.don")));
    // The expected hands are decoded straight from the bytes of the file, without the editor, so a
    // mistake in its loading cannot hide in both sides of the comparison.
    const Tdonne lue = DonneDepuisOctets([&] {
        QFile f(fichier("programme.don"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    Tediteur *e = nouvelEditeur();
    // The dealer is moved away from seat 1 first. Otherwise a load that ignored the dealer byte
    // would still show 1 and pass.
    e->choisitDonneur(3);
    Umain::DialogueOuverture = [this](QWidget *) { return fichier("programme.don"); };
    e->BchargerClick();
    EXPECT_EQ(e->nombreChoisi(), 5);
    EXPECT_EQ(e->donneurChoisi(), 1);
    EXPECT_TRUE(e->isgooddonne());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(ladonne.jeux[i], lue.jeux[i]);

    // A file too short to hold a deal: the message, the debug line, and the grid as it was.
    QFile court(fichier("court.don"));
    ASSERT_TRUE(court.open(QIODevice::WriteOnly));
    // One hundred bytes against the 194 of a full deal: the file opens and reads normally, and it
    // is the length that makes it unreadable.
    court.write(QByteArray(100, '\0'));
    court.close();
    const Tdonne avant = ladonne;
    Umain::DialogueOuverture = [this](QWidget *) { return fichier("court.don"); };
    const std::size_t n = boites();
    // Goes through the button itself, so its connection to the handler is checked along with the
    // refusal.
    e->Bcharger->click();
    ASSERT_EQ(boites(), n + 1);
    const QString texte = Uboites::historique().back().texte;
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Impossible de lire !\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(fichier("court.don") + QStringLiteral(" » n'est pas une donne lisible : il ne fait que 100 "
                                                                    "octets, une donne en fait 194.")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Le fichier est conservé tel quel, sous le même nom.")));
    EXPECT_TRUE(texte.endsWith(QStringLiteral("La donne de l'éditeur reste telle qu'elle était.")));
    EXPECT_EQ(Uboites::historique().back().titre, QStringLiteral("Erreur fichier"));
    // The refused file must be neither rewritten nor emptied, as the message promises.
    EXPECT_EQ(QFile(fichier("court.don")).size(), 100);
    EXPECT_EQ(ladonne, avant);
    EXPECT_EQ(e->donneurChoisi(), 1);
    QFile log(fichier("debug.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Charge partie editeur : Pb IO=100"));

    // A dealer byte beyond the file's player count names no seat: seat 1 deals.
    for (const char octet : {'\5', '\7'}) {
        QFile f(fichier("programme.don"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray o = f.readAll();
        // Byte 0 holds the dealer and byte 1 the player count. The rest stays as it was and the
        // length does not change, so writing from the start replaces the whole file.
        o[0] = octet;
        o[1] = '\4';
        f.seek(0);
        f.write(o);
        f.close();
        e->choisitDonneur(3);
        Umain::DialogueOuverture = [this](QWidget *) { return fichier("programme.don"); };
        e->BchargerClick();
        EXPECT_EQ(e->nombreChoisi(), 4);
        EXPECT_EQ(e->donneurChoisi(), 1) << int(octet);
        // The editor keeps dealer seat 1 as the player count, here 4, and not as the 0 the program
        // writes.
        EXPECT_EQ(ladonne.encourp, 4) << int(octet);
    }
}

TEST_F(PetitesFenetresTest, AChangeOfPlayerCountKeepsTheSavedDealLoadable)
{
    Tediteur *e = nouvelEditeur();
    complete(e, 3);
    // Seat 1 deals in a new editor, which four players store as 4. After the change to three
    // players the value must follow down to 3, as 4 would lie beyond the seats of the saved deal.
    EXPECT_EQ(ladonne.encourp, 3);
    Umain::DialogueSauvegarde = [this](QWidget *) { return fichier("trois.don"); };
    e->BsauverClick();
    QFile f(fichier("trois.don"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Tdonne d;
    TcontratsImposes c;
    bool avec = false;
    QString raison;
    EXPECT_TRUE(LitDonne(f.readAll(), d, c, avec, &raison)) << raison.toStdString();
}

TEST_F(PetitesFenetresTest, TheMenuOpensTheEditor)
{
    ASSERT_TRUE(m->Editeurededonnes1->isEnabled());
    m->Editeurededonnes1->trigger();
    ASSERT_TRUE(Uediteur::editeur);
    EXPECT_TRUE(Uediteur::editeur->isVisible());
    EXPECT_EQ(Uediteur::editeur->parent(), nullptr);
    // Released after its showing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Uediteur::editeur);
}

// The grid shows one hand column per player of the chosen count; a hand that leaves the deal
// gives its cards back.
TEST_F(PetitesFenetresTest, TheEditorShowsTheHandsOfThePlayerCount)
{
    m->Editeurededonnes1->trigger();
    Tediteur *e = Uediteur::editeur;
    ASSERT_TRUE(e && e->isVisible());
    // Counts the hand columns in full view. A column has 85 labels, more than the 78 cards, and a
    // missing label counts as not visible. A column shown in part fails at once and is not
    // counted.
    const auto colonnes = [e] {
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            int vus = 0;
            for (int k = 1; k <= 85; ++k)
                vus += e->hands[i][k] && e->hands[i][k]->isVisible();
            EXPECT_TRUE(vus == 0 || vus == 85) << "hand " << i << ": " << vus;
            n += vus == 85;
        }
        return n;
    };
    EXPECT_EQ(colonnes(), 4);
    // Finds the radio button by its text and clicks it as a player would. If no text matches,
    // nothing is clicked and the column count that follows fails.
    const auto choix = [e](int nombre) {
        for (QRadioButton *r : e->Rnbj->findChildren<QRadioButton *>())
            if (r->text() == QStringLiteral("%1 joueurs").arg(nombre))
                QTest::mouseClick(r, Qt::LeftButton);
    };
    choix(5);
    EXPECT_EQ(colonnes(), 5);
    QTest::mouseClick(e->completer(5), Qt::LeftButton);
    // Five players leave a dog of three cards, so each hand takes (78 - 3) / 5 = 15.
    EXPECT_EQ(ladonne.jeux[5].count(), 15);
    choix(3);
    EXPECT_EQ(e->nombreChoisi(), 3);
    EXPECT_EQ(colonnes(), 3);
    EXPECT_TRUE(ladonne.jeux[5].empty());
    // Hand 5 was the only one filled. With its cards given back the whole deck is free, and the
    // dog starts again at card 1.
    EXPECT_EQ(chien(e).first(), QStringLiteral("1 de coeur"));
    choix(4);
    EXPECT_EQ(colonnes(), 4);
    QTest::mouseClick(e->Bquitter, Qt::LeftButton);
    // The editor is destroyed here, so `e` must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Uediteur::editeur);
}

// ---- Seat choice and team seating ------------------------------------------------------------

TEST_F(PetitesFenetresTest, SeatChoiceOffersThePositionsOfThePlayerCount)
{
    const struct {
        // `encourp` is the seat before the dealer, and the preset entry is the place of seat 1
        // counted from the dealer: (nombre - encourp) % nombre. With 5 and 1 that gives 4, the
        // last entry; 3 with 0 and 4 with 4 both give 0, as seat 1 then deals.
        int nombre, encourp;
        QStringList entrees;
        int selection;
    } cas[] = {
        {3, 1, {"Donneur", "Entameur", "Avant donneur"}, 2},
        {3, 0, {"Donneur", "Entameur", "Avant donneur"}, 0},
        {4, 2, {"Donneur", "Entameur", "En face", "Avant donneur"}, 2},
        {4, 4, {"Donneur", "Entameur", "En face", "Avant donneur"}, 0},
        {5, 1, {"Donneur", "Entameur", "Face, côté donneur", "Face, côté dernier", "Avant donneur"}, 4},
    };
    for (const auto &c : cas) {
        UchoisiPosition::TChoisiPosition d;
        d.SetNombre(c.nombre);
        d.SetEncourp(c.encourp);
        d.FormShow();
        EXPECT_EQ(d.entrees(), c.entrees) << c.nombre << " " << c.encourp;
        EXPECT_EQ(d.selection(), c.selection) << c.nombre << " " << c.encourp;
        // The dialog returns the entry plus one, so its first entry gives 1 and stays distinct
        // from the 0 of a rejected dialog.
        EXPECT_EQ(d.exec(), c.selection + 1);
    }
}

TEST_F(PetitesFenetresTest, TheChosenPositionTurnsTheLoadedDeal)
{
    FixeGraine(5);
    Uinterface::JeuSeul(4);
    // With seat 1 dealing, the dialog must open on entry 0. The hook can then tell this preset
    // from the choice it makes itself.
    DonneEnCours.setDonneur(1);
    ASSERT_TRUE(sauvepartie(fichier("assis.don")));
    const Tdonne avant = DonneEnCours;
    int questions = 0;
    UchoisiPosition::AvantReponse = [&](UchoisiPosition::TChoisiPosition &d) {
        ++questions;
        EXPECT_EQ(d.selection(), 0);
        d.selectionne(2); // "En face"
    };
    ASSERT_TRUE(chargepartie(fichier("assis.don")));
    UchoisiPosition::AvantReponse = nullptr;
    EXPECT_EQ(questions, 1);
    // Seat 1 takes the seat opposite the dealer: the hands move back two seats.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(DonneEnCours.jeux[i], avant.jeux[(i + 1) % 4 + 1]) << i;
}

TEST_F(PetitesFenetresTest, TeamSeatingSendsTheChosenPlayersInOrder)
{
    using namespace UplacementJoueurs;
    // The window takes its contents from these shared variables, so they are filled before it is
    // shown. An empty name in a team is a place without a player.
    rotation = 2;
    score = QStringLiteral("12 - 7");
    attaquants = {{"Zoé", "alain", "", "Bruno"}};
    defenseurs = {{"Marc", "", "lucie", "Anne"}};
    Uressources::PlacementJoueursShow();
    TplacementJoueurs *w = placementJoueurs;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Placement des Joueurs"));
    EXPECT_EQ(w->LabelRotation->text(), QStringLiteral("Quart-temps 2 / 4"));
    EXPECT_EQ(w->LabelScore->text(), QStringLiteral("Score actuel : 12 - 7"));
    auto items = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // The empty entry comes first, then the names sorted without regard to case: "alain" stands
    // before "Bruno", where a plain comparison would put the capitals first.
    EXPECT_EQ(items(w->ComboAttaquant), QStringList({"", "alain", "Bruno", "Zoé"}));
    EXPECT_EQ(items(w->ComboNord), QStringList({"", "Anne", "lucie", "Marc"}));
    EXPECT_EQ(w->ComboOuest->currentIndex(), -1);

    // Selecting by code is not a user's choice for Qt, so the handler is called directly
    // afterwards. An empty name finds the blank entry of the list.
    auto choisit = [w](QComboBox *c, const QString &nom) {
        c->setCurrentIndex(c->findText(nom));
        w->ComboSelect(c);
    };
    // One defender cannot sit twice.
    choisit(w->ComboOuest, QStringLiteral("Marc"));
    choisit(w->ComboNord, QStringLiteral("Marc"));
    EXPECT_EQ(w->ComboOuest->currentIndex(), -1);

    const char *attendus[4] = {"Veuillez sélectionner votre attaquant.", "Veuillez sélectionner votre défenseur Ouest.",
                               "Veuillez sélectionner votre défenseur Nord.", "Veuillez sélectionner votre défenseur Est."};
    // Marc was left at North by the check above. North goes back to blank so that the loop starts
    // with none of the four places filled.
    choisit(w->ComboNord, QString());
    QComboBox *listes[4] = {w->ComboAttaquant, w->ComboOuest, w->ComboNord, w->ComboEst};
    const char *noms[4] = {"Zoé", "Anne", "Marc", "lucie"};
    // On turn k the first k lists are filled, and the message must name the first one still
    // missing, in the order attacker, West, North, East. Nothing may be sent and the window must
    // stay up; the list is then filled for the next turn.
    for (int k = 0; k < 4; ++k) {
        Ureseau::EnvoisRecents.clear();
        w->BvaliderClick();
        EXPECT_EQ(Uboites::historique().back().texte, QString::fromUtf8(attendus[k]));
        EXPECT_EQ(Uboites::historique().back().titre, QStringLiteral("Placement non effectué"));
        EXPECT_TRUE(Ureseau::EnvoisRecents.isEmpty());
        EXPECT_TRUE(w->isVisible());
        choisit(listes[k], QString::fromUtf8(noms[k]));
    }
    w->BvaliderClick();
    ASSERT_EQ(Ureseau::EnvoisRecents.size(), 1);
    // The message is E, the four names each closed by FD, and a final FE, with accents in the ANSI
    // encoding. The literal is cut after the first FD because the A of "Anne" is itself a
    // hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(Ureseau::EnvoisRecents.back(), QByteArray("E") + EnAnsi(QStringLiteral("Zoé")) + "\xFD" "Anne\xFD"
                                                 "Marc\xFD" "lucie\xFD\xFE");
    EXPECT_EQ(est, QStringLiteral("lucie"));
    EXPECT_FALSE(w->isVisible());

    // Back at the start menu the window is closed.
    Uressources::PlacementJoueursShow();
    EXPECT_TRUE(w->isVisible());
    Uinterface::lancemenu();
    EXPECT_FALSE(w->isVisible());
}

// ---- Match score and score sheet ---------------------------------------------------------------

TEST_F(PetitesFenetresTest, MatchPointsAndTheirText)
{
    using namespace UmatchScore;
    // Match points are the square root of the score difference, kept as a whole number of
    // thousandths: 2 gives 1.41421 and so 1414. A negative difference gives nothing, and zero is
    // written "0" without decimals.
    const struct {
        int difference, pm;
        const char *texte;
    } cas[] = {{0, 0, "0"}, {2, 1414, "1.414"}, {100, 10000, "10.000"}, {20, 4472, "4.472"}, {-9, 0, "0"}};
    for (const auto &c : cas) {
        EXPECT_EQ(deltaToPM(c.difference), c.pm) << c.difference;
        EXPECT_EQ(pmToString(deltaToPM(c.difference)), QLatin1String(c.texte)) << c.difference;
    }
    // The thousandths are padded to three digits: without this, 20 would read as 0.20, ten times
    // too much.
    EXPECT_EQ(pmToString(20), QStringLiteral("0.020"));
    const QString quarante(40, QLatin1Char('a'));
    // The limit includes the three dots, so 32 keeps 29 characters and 27 keeps 24. A text within
    // the limit is left whole.
    EXPECT_EQ(tronquer(quarante, 32), QString(29, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(tronquer(quarante, 27), QString(24, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(tronquer(QStringLiteral("court"), 27), QStringLiteral("court"));
    EXPECT_EQ(couleurLigne(QStringLiteral("40"), QStringLiteral("-40")), QColor(176, 255, 176));
    EXPECT_EQ(couleurLigne(QStringLiteral("-40"), QStringLiteral("40")), QColor(255, 192, 192));
    // A text that is not a number ranks below 40, as a zero would. Equal scores give an invalid
    // colour, which means no colouring at all.
    EXPECT_EQ(couleurLigne(QStringLiteral("x"), QStringLiteral("40")), QColor(255, 192, 192));
    EXPECT_FALSE(couleurLigne(QStringLiteral("0"), QStringLiteral("0")).isValid());
}

TEST_F(PetitesFenetresTest, TheMatchScoreOfTwelveDealsShowsTheLastDealFirst)
{
    using namespace UmatchScore;
    equipe1 = QString(40, QLatin1Char('x'));
    equipe2 = QStringLiteral("Les Bleus");
    nbDonnes = 12;
    nbDonnesMax = 16;
    int cumul1 = 0, cumul2 = 0;
    for (int i = 1; i <= 12; ++i) {
        // Team 1 wins the odd deals by 4 i, team 2 the even ones by 40.
        scores1[i] = i % 2 ? 2 * i : -20;
        scores2[i] = -scores1[i];
        (i % 2 ? cumul1 : cumul2) += deltaToPM(i % 2 ? 4 * i : 40);
        pm1[i] = cumul1;
        pm2[i] = cumul2;
    }
    score1 = cumul1;
    score2 = cumul2;
    Uressources::matchScoreShow();
    TmatchScore *w = matchScore;
    ASSERT_TRUE(w && w->isVisible());
    // Showing the window leaves the grid empty; it is rafraichir that fills it from the shared
    // variables.
    EXPECT_EQ(w->grille->rowCount(), 0);
    rafraichir();
    EXPECT_EQ(w->matchLabel->text(), QString(29, QLatin1Char('x')) + QStringLiteral("... vs Les Bleus"));
    EXPECT_EQ(w->donnesLabel->text(), QStringLiteral("Donne 12/16"));
    EXPECT_EQ(w->scoreLabel->text(), QStringLiteral("Score actuel : ") + pmToString(cumul1) + QStringLiteral(" - ")
                                         + pmToString(cumul2));
    EXPECT_EQ(w->h1->item(0, 0)->text(), QString(24, QLatin1Char('x')) + QStringLiteral("..."));
    ASSERT_EQ(w->grille->rowCount(), 12);
    auto cell = [w](int r, int c) { return w->grille->item(r, c)->text(); };
    // Deal 12, won by team 2 by 40: 6.325 more for team 2, nothing for team 1.
    EXPECT_EQ(cell(0, 0), QStringLiteral("12"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("-20"));
    EXPECT_EQ(cell(0, 2), pmToString(pm1[12]));
    EXPECT_EQ(cell(0, 3), QString());
    EXPECT_EQ(cell(0, 4), QStringLiteral("20"));
    EXPECT_EQ(cell(0, 5), pmToString(pm2[12]));
    EXPECT_EQ(cell(0, 6), QStringLiteral("+6.325"));
    // Deal 1 last, its gain counted from nothing: sqrt(4) = 2.
    EXPECT_EQ(cell(11, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(11, 3), QStringLiteral("+2.000"));
    EXPECT_EQ(cell(11, 6), QString());
    // The chart: one line per team from 0, one point per deal.
    const QList<QAbstractSeries *> series = w->Chart1->chart()->series();
    ASSERT_EQ(series.size(), 2);
    auto *s2 = qobject_cast<QLineSeries *>(series[1]);
    // Twelve deals make thirteen points, because the line starts at the origin. The heights are in
    // whole match points, hence the division by 1000.
    ASSERT_EQ(s2->count(), 13);
    EXPECT_EQ(s2->at(0), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(s2->at(12).y(), pm2[12] / 1000.0);
    EXPECT_EQ(s2->name(), QStringLiteral("Les Bleus"));
    // The window comes back the same, emptied.
    Uressources::matchScoreShow();
    // Showing it again reuses the same window object, so what the last match left in the grid has
    // to be cleared.
    EXPECT_EQ(matchScore.data(), w);
    EXPECT_EQ(w->grille->rowCount(), 0);
    EXPECT_TRUE(w->pm1Label->text().startsWith(QStringLiteral("0 = 0 PM\n2 = 1.414 PM")));
}

TEST_F(PetitesFenetresTest, TheScoreSheetShowsTheRecordedTotals)
{
    // Two recorded four-player deals and one three-player deal, from the files.
    EffaceScores();
    nbparties[4] = 2;
    // Each row holds the running totals after a deal, not the gains of that deal, so the sheet
    // must show the last row as it stands: 70 for the first player, not 80. Places without a
    // player stay at 0.
    Score[4][1] = {{10, -10, 30, -30, 0}};
    Score[4][2] = {{70, -50, 10, -30, 0}};
    nbparties[3] = 1;
    Score[3][1] = {{-80, 40, 40, 0, 0}};
    nbparties[5] = 0;
    sauveScores();
    // Memory is cleared after saving, so the totals displayed later can only have been read back
    // from the file.
    RAZscores();
    MonPseudo = QStringLiteral("Moi");
    for (int i = 2; i <= 5; ++i)
        NomsBots[i] = QStringLiteral("Bot%1").arg(i);

    // F8 in a program just started, with no game played yet.
    m->findChild<QAction *>(QStringLiteral("Scores1"))->trigger();
    Uscores::Tscores *w = Uscores::scores;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->affiche_, 4);
    ASSERT_EQ(w->details->columnCount(), 5);
    EXPECT_EQ(w->details->item(0, 0)->text(), QStringLiteral("Noms"));
    EXPECT_EQ(w->details->item(1, 0)->text(), QStringLiteral("Score"));
    const char *noms[5] = {"Moi", "Bot2", "Bot3", "Bot4"};
    const int totaux[4] = {70, -50, 10, -30};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w->details->item(0, i)->text(), QLatin1String(noms[i - 1]));
        EXPECT_EQ(w->details->item(1, i)->text(), QString::number(totaux[i - 1]));
    }
    EXPECT_EQ(w->Chart1->chart()->series().size(), 4);
    EXPECT_TRUE(w->Button1->isEnabled());
    w->Button1->click();
    EXPECT_EQ(w->affiche_, 3);
    EXPECT_EQ(w->details->item(1, 1)->text(), QStringLiteral("-80"));
    w->Bok->click();
    EXPECT_FALSE(w->isVisible());

    // During a network game the player count stays the game's.
    Ureseau::JeuReseau = true;
    // No five-player deal is recorded, yet the sheet must open on five and not on a count that has
    // scores. The three buttons are disabled so that the count cannot be changed.
    Uia::nombre = 5;
    Uressources::ScoresShowModal();
    EXPECT_EQ(Uscores::scores.data(), w);
    EXPECT_EQ(w->affiche_, 5);
    for (QPushButton *b : {w->Button1, w->Button2, w->Button3})
        EXPECT_FALSE(b->isEnabled());
}

// ---- Play help and hands viewer ----------------------------------------------------------------

TEST_F(PetitesFenetresTest, ThePlayHelpFollowsTheCardsAndTheSides)
{
    FixeGraine(21);
    Uinterface::JeuSeul(4);
    ASSERT_TRUE(m->MaideAuJeu->isEnabled());
    m->MaideAuJeu->trigger();
    UaideAuJeu::TAideAuJeu *w = UaideAuJeu::AideAuJeu;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(m->MaideAuJeu->isChecked());
    EXPECT_EQ(w->StringGrid1->item(0, 1)->text(), QStringLiteral("Coeur"));
    EXPECT_EQ(w->StringGrid1->item(1, 0)->text(), QStringLiteral("R"));
    EXPECT_EQ(w->StringGrid1->item(14, 0)->text(), QStringLiteral("1"));
    // The second trump grid runs from 12 to 21 in rows 0 to 9, which leaves row 10 for the Excuse.
    EXPECT_EQ(w->StringGrid3->item(10, 0)->text(), QStringLiteral("Esc"));
    ASSERT_EQ(w->StringGrid4->rowCount(), 5);
    EXPECT_EQ(w->StringGrid4->item(0, 1)->text(), QStringLiteral("Camp"));

    // A garde: the Petit and the Excuse played, the discard made; the taker's side known, one
    // defender's not yet.
    Uia::dejajoue.clear();
    for (int c : {57, 78, 14, 68})
        Uia::dejajoue.add(c);
    Uia::nbatouts = 2;
    Cmax = Garde;
    Uia::chiendeb.clear();
    Uia::chiendeb.add(30);
    Uia::chiendeb.add(14);
    // A local deal: the bids, the call's place and the discard (no deal line).
    Ureseau::LastData = 4 + 2;
    for (int i = 1; i <= 4; ++i)
        Uia::jou[i].points = 10 * i + 0.5;
    Uia::jou[1].ami = 1;
    Uia::jou[2].ami = 2;
    Uia::jou[3].ami = 0;
    Uia::jou[4].ami = 2;
    w->MiseAJour();
    EXPECT_EQ(w->bouts->text(), QStringLiteral("2"));
    EXPECT_EQ(w->atouts->text(), QStringLiteral("2"));
    EXPECT_EQ(w->cellule(57), QStringLiteral("&"));
    EXPECT_EQ(w->cellule(78), QStringLiteral("&"));
    EXPECT_EQ(w->cellule(14), QStringLiteral("&@"));
    EXPECT_EQ(w->cellule(30), QStringLiteral("@"));
    EXPECT_EQ(w->cellule(1), QString());
    // The 12 of trumps heads the second trump grid.
    EXPECT_EQ(w->StringGrid3->item(0, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(w->StringGrid3->item(0, 1)->text(), QStringLiteral("&"));
    EXPECT_EQ(w->StringGrid2->item(10, 1)->text(), QString());
    // The totals follow the decimal separator of the locale, so the expected text is built the
    // same way.
    EXPECT_EQ(w->attaque->text(), QLocale().toString(10.5, 'g', 6));
    EXPECT_EQ(w->defense->text(), QLocale().toString(20.5 + 40.5, 'g', 6));
    EXPECT_EQ(w->StringGrid4->item(1, 1)->text(), QStringLiteral("Attaque"));
    EXPECT_EQ(w->StringGrid4->item(2, 1)->text(), QStringLiteral("Défense"));
    EXPECT_EQ(w->StringGrid4->item(3, 1)->text(), QString());
    // Before the discard, and at a garde sans, the dog stays unmarked.
    for (auto [contrat, lastData] : {std::pair{Garde, 5}, std::pair{GardeSans, 9}}) {
        Cmax = contrat;
        Ureseau::LastData = std::uint8_t(lastData);
        w->MiseAJour();
        EXPECT_EQ(w->cellule(30), QString()) << int(contrat);
    }

    // A player at an Internet table sees nothing move until the deal has ended.
    Ureseau::JeuInternet = true;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Donne;
    // The card is added while the deal is running and must appear only after the change of state,
    // which proves that the display was held back and not simply late.
    Uia::dejajoue.add(1);
    w->MiseAJour();
    EXPECT_EQ(w->cellule(1), QString());
    Ureseau::EtatReseau = Ureseau::TEtatReseau::FinDeDonne;
    w->MiseAJour();
    EXPECT_EQ(w->cellule(1), QStringLiteral("&"));
    Ureseau::JeuInternet = false;

    // The entry closes it again.
    m->MaideAuJeu->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(m->MaideAuJeu->isChecked());

    // Not while the your-table window is up.
    Uvotretable::Montre();
    ASSERT_TRUE(Uvotretable::Visible());
    m->MaideAuJeu->trigger();
    EXPECT_FALSE(w->isVisible());
    // Triggering a checkable entry turns its mark on by itself, so a refused opening has to take
    // the mark off again.
    EXPECT_FALSE(m->MaideAuJeu->isChecked());
    Uvotretable::Ferme();
}

// A name too long for its cell of the sides grid shows its beginning: two long names that
// differ only in their first character are told apart.
TEST_F(PetitesFenetresTest, TheSidesGridShowsTheBeginningOfALongName)
{
    FixeGraine(21);
    Uinterface::JeuSeul(4);
    const QString suite(24, QLatin1Char('m'));
    Uia::jou[2].pseudo = QLatin1Char('1') + suite;
    Uia::jou[3].pseudo = QLatin1Char('2') + suite;
    m->MaideAuJeu->trigger();
    UaideAuJeu::TAideAuJeu *w = UaideAuJeu::AideAuJeu;
    ASSERT_TRUE(w && w->isVisible());
    QTableWidget *g = w->StringGrid4;
    // The cell keeps the whole name, so any shortening happens in the drawing. That is why the
    // check compares pictures of the cells and not their text.
    ASSERT_EQ(g->item(2, 0)->text(), Uia::jou[2].pseudo);
    const QImage image = g->viewport()->grab().toImage();
    const QRect a = g->visualRect(g->model()->index(2, 0)), b = g->visualRect(g->model()->index(3, 0));
    // Images of different sizes would count as different whatever the names looked like, so equal
    // sizes are required first.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(image.copy(a), image.copy(b));
}

TEST_F(PetitesFenetresTest, TheSidesGridSitsLowerWithFewerPlayers)
{
    int hauts[2] = {};
    for (int k = 0; k < 2; ++k) {
        // No game is started: the window reads the player count when it is shown, so setting it is
        // enough to have the grid laid out again.
        Uia::nombre = std::uint8_t(k == 0 ? 3 : 5);
        Uressources::AideAuJeuShow();
        UaideAuJeu::TAideAuJeu *w = UaideAuJeu::AideAuJeu;
        ASSERT_TRUE(w);
        w->FormShow();
        EXPECT_EQ(w->StringGrid4->rowCount(), Uia::nombre + 1);
        hauts[k] = w->StringGrid4->y();
    }
    // Heights grow downwards, so the larger value, for three players, is the lower place. The grid
    // then has four rows instead of six, its heading included.
    EXPECT_GT(hauts[0], hauts[1]);
}

TEST_F(PetitesFenetresTest, TheViewerHidesTheHandsFromASeatedInternetPlayer)
{
    FixeGraine(9);
    Uinterface::JeuSeul(4);
    UVoirLesJeux::Montre();
    UVoirLesJeux::TVoirLesJeux *w = UVoirLesJeux::VoirLesJeux;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mains des joueurs"));
    EXPECT_TRUE(w->montre());
    EXPECT_EQ(w->noms().size(), 4);
    // The current hands, the dog as dealt (held scrambled during the deal) and the discard.
    EXPECT_EQ(w->cartes().size(), 4 * NbCartesEnMain() + Uia::chiendeb.count() + Uia::chien.count());
    // The hands spread up to the dog's column, less the room of its second line when it has one.
    const int finMain = 20 + (NbCartesEnMain() - 1) * w->pasX + Umain::lX;
    EXPECT_LE(finMain, w->width() - Umain::lX - 20);
    // The lower bound allows half a card for the second line of the dog, and one pixel per card
    // because a whole-number step loses a fraction of a pixel each time.
    EXPECT_GE(finMain, w->width() - Umain::lX - 20 - Umain::lX / 2 - NbCartesEnMain());

    // At an Internet table with the deal running, a seated player must see no hand at all while a
    // spectator sees them all. Being seated no longer hides them once the deal has ended.
    for (bool spectateur : {false, true}) {
        Ureseau::JeuInternet = true;
        Ureseau::IsSpectateur = spectateur;
        Ureseau::EtatReseau = Ureseau::TEtatReseau::Donne;
        w->afficheJeux();
        EXPECT_EQ(w->montre(), spectateur);
        EXPECT_EQ(w->cartes().isEmpty(), !spectateur);
    }
    Ureseau::IsSpectateur = false;
    Ureseau::EtatReseau = Ureseau::TEtatReseau::FinDeDonne;
    w->afficheJeux();
    EXPECT_TRUE(w->montre());
    Ureseau::JeuInternet = false;

    // One card left: a third of a card's width between cards.
    const Tcarte derniere = Uia::jou[Uia::mapos].cartes[1];
    Uia::jou[Uia::mapos].cartes = {};
    Uia::jou[Uia::mapos].cartes[1] = derniere;
    w->afficheJeux();
    EXPECT_EQ(w->pasX, Umain::lX / 3);
}

} // namespace

namespace {

// The axis labels of a chart where they stand in its scene, once drawn: those left of the plot
// area (the scores) and those under it (the deal numbers).
struct TEtiquettesAxes {
    // Each label is kept with its text and its rectangle in scene coordinates, so the two lists
    // can be compared for overlaps as well as for wording.
    QList<std::pair<QString, QRectF>> gauche, dessous;
};

TEtiquettesAxes etiquettesAxes(QChartView *v)
{
    // Pending layout events are delivered and the view is drawn once before anything is measured;
    // until then the labels need not be at their final place.
    QCoreApplication::sendPostedEvents();
    v->grab();
    // The plot area is given in the chart's coordinates and the labels are measured in the
    // scene's, so it is converted before the comparison.
    const QRectF zone = v->chart()->mapRectToScene(v->chart()->plotArea());
    TEtiquettesAxes e;
    for (const QGraphicsItem *i : v->scene()->items())
        if (const auto *g = dynamic_cast<const QGraphicsTextItem *>(i);
            g && g->isVisible() && !g->toPlainText().isEmpty()) {
            const QRectF r = g->sceneBoundingRect();
            // Text lying neither left of the plot area nor under it, such as a title above, is
            // ignored. A label in the lower left corner counts with the scores, as that side is
            // tested first.
            if (r.right() <= zone.left())
                e.gauche.append({g->toPlainText(), r});
            else if (r.top() >= zone.bottom())
                e.dessous.append({g->toPlainText(), r});
        }
    return e;
}

// The score chart has one scale on the left and one row of deal numbers, their labels side by
// side: opened before any deal, opened again, and after each change of the player count.
TEST_F(PetitesFenetresTest, TheScoreChartDrawsOneAxisOfEachKindWhateverThePlayerCount)
{
    EffaceScores();
    nbparties[4] = 2;
    Score[4][1] = {{10, -10, 30, -30, 0}};
    Score[4][2] = {{70, -50, 10, -30, 0}};
    // Twelve deals falling to -144 against two deals within 70 either way: changing the player
    // count has to change both axes, so an axis left over from the previous chart would show.
    nbparties[3] = 12;
    for (int r = 1; r <= 12; ++r)
        Score[3][r] = {{-12 * r, 6 * r, 6 * r, 0, 0}};
    sauveScores();
    RAZscores();
    m->activateWindow();
    // A key press reaches the menu shortcut only in the active window, and activation is granted
    // some time after it is requested.
    ASSERT_TRUE(attendQue([this] { return m->isActiveWindow(); }));
    QTest::keyClick(m, Qt::Key_F8);
    Uscores::Tscores *w = Uscores::scores;
    ASSERT_TRUE(w && w->isVisible());
    QTest::mouseClick(w->Bok, Qt::LeftButton);
    ASSERT_FALSE(w->isVisible());
    QTest::keyClick(m, Qt::Key_F8);
    ASSERT_TRUE(w->isVisible());
    // The null entry checks the chart as it was opened, before any click. Button1 and Button2 come
    // back later in the list, so the same counts are also drawn over charts left by others.
    for (QPushButton *b : {static_cast<QPushButton *>(nullptr), w->Button1, w->Button3, w->Button2, w->Button1, w->Button2}) {
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        SCOPED_TRACE(w->affiche_);
        const TEtiquettesAxes e = etiquettesAxes(w->Chart1);
        for (const auto *rangee : {&e.gauche, &e.dessous}) {
            // With fewer than two labels, the overlap and repetition checks below would pass
            // without having compared anything.
            ASSERT_GE(rangee->size(), 2);
            QStringList textes;
            for (qsizetype i = 0; i < rangee->size(); ++i) {
                textes << (*rangee)[i].first;
                for (qsizetype j = i + 1; j < rangee->size(); ++j)
                    EXPECT_FALSE((*rangee)[i].second.intersects((*rangee)[j].second))
                        << (*rangee)[i].first.toStdString() << " / " << (*rangee)[j].first.toStdString();
            }
            // removeDuplicates returns how many texts it removed, so anything but zero means that
            // a label was written twice.
            EXPECT_EQ(textes.removeDuplicates(), 0) << textes.join(QLatin1Char(' ')).toStdString();
        }
        // The scale is the one these scores get on a chart drawn for the first time: nothing
        // carried over from the drawings before (its marks thinned out from one to the next).
        QChartView neuve;
        // The number of marks that fit depends on the room available, so the new chart needs the
        // same size for the comparison to be fair.
        neuve.resize(w->Chart1->size());
        StatGraph(neuve.chart(), w->affiche_);
        const auto textes = [](const QList<std::pair<QString, QRectF>> &rangee) {
            QStringList t;
            for (const auto &[texte, place] : rangee)
                t << texte;
            // The order of the items in the scene says nothing about the scale and may differ
            // between two charts, so the texts are sorted before being joined.
            t.sort();
            return t.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(textes(e.gauche), textes(etiquettesAxes(&neuve).gauche));
    }
}

} // namespace
