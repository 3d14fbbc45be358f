// The boxes the player answers by mouse, on the real desktop at each screen size and player count:
// every box lies on the table, clear of the hand picture, and a click on its button through the
// X server reaches the button. A dealt game is played from the start menu by clicks up to the
// person's handful, announced and finished with "Finie !".
#include "TableBureau.h"

#include "app/Uinterface.h"
#include "game/Types.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <QGroupBox>
#include <QPushButton>

#include <set>
#include <string>

namespace {

namespace Attente = Uextensions::Attente;

class Boites : public TableBureau {
protected:
    // The boxes shown at the person's steps, each answered by a click on it.
    std::set<std::string> montrees;

    void SetUp() override
    {
        TableBureau::SetUp();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        preferences({});
        demarre();
        sansDelais();
    }

    QList<QGroupBox *> boites() const { return {m->contrat, m->appel, m->Gchien, m->poignee, m->misere, m->Gpoignee}; }

    // Every box, shown or to come, within the table and clear of the hand picture, which spans
    // the table's width and would take the clicks meant for the box.
    void placeesSurLaTable()
    {
        for (const QGroupBox *b : boites()) {
            EXPECT_TRUE(m->tapis->rect().contains(b->geometry())) << b->title().toStdString();
            EXPECT_FALSE(b->geometry().intersects(m->jeu->geometry()))
                << b->title().toStdString() << " est sur la rangée de la main";
        }
    }

    // Before a step of the person: the boxes placed at the bid and at the handful's choice, the
    // handful offered at the first card, its cards put up by the table; a click at the middle of
    // a shown box's button reaches the button.
    void regarde()
    {
        using namespace Uextensions;
        switch (AttenteDe) {
        case Attente::ContratPersonne:
            placeesSurLaTable();
            break;
        case Attente::CartePersonne:
            ASSERT_TRUE(m->poignee->isVisible()) << "la poignée n'est pas offerte";
            break;
        case Attente::ChoixPoignee:
            ASSERT_TRUE(m->poigneeFaite->isEnabled());
            placeesSurLaTable();
            break;
        }
        for (const QGroupBox *boite : boites()) {
            if (!boite->isVisible())
                continue;
            montrees.insert(boite->title().toStdString());
            for (const QPushButton *b : boite->findChildren<QPushButton *>())
                if (b->isVisible()) {
                    const QWidget *dessous = m->childAt(b->mapTo(m, b->rect().center()));
                    EXPECT_EQ(dessous, b) << "un clic sur \"" << b->text().toStdString() << "\" tombe sur "
                                          << (dessous ? dessous->metaObject()->className() : "rien");
                }
        }
    }

    // From the first bid (a garde) to a simple handful announced and its cards chosen.
    void jusquALaPoignee()
    {
        ASSERT_TRUE(joue({.encheres = {Garde}, .poignee = 1, .etape = [this] { regarde(); }},
                         [] { return Uia::jou[Uia::mapos].poignee.count() > 0; }) || HasFatalFailure())
            << "la poignée n'est pas montrée (état " << int(Uextensions::AttenteDe) << ")";
    }
};

// Dealt games where the person holds a simple handful, at three, four and five players: the
// person takes a garde, calls a king at five, discards, announces the handful and finishes it,
// all by clicks.
TEST_F(Boites, ChaqueBoiteSeRepondALaSouris)
{
    const struct {
        int nombre;
        int entree; // of the start menu
        std::uint32_t graine;
    } cas[] = {{3, 4, 402}, {4, 5, 713}, {5, 3, 29}};
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.nombre) + " joueurs");
        montrees.clear();
        ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(c.entree, c.graine));
        ASSERT_EQ(Uia::nombre, c.nombre);
        jusquALaPoignee();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Uia::jou[Uia::mapos].poignee.count(), std::size_t(TaillePoignee(TGenrePoignee::Simple, c.nombre)));
        EXPECT_EQ(Uextensions::AttenteDe, Attente::CartePersonne);
        std::set<std::string> attendues{"Votre contrat", "Votre chien", "Annonce", "Votre poignée"};
        if (c.nombre == 5)
            attendues.insert("Appel à");
        EXPECT_EQ(montrees, attendues);
        Uinterface::lancemenu();
    }
}

} // namespace
