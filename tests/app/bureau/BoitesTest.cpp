// The boxes the player answers by mouse, on the real desktop at each screen size and player count:
// every box lies on the table, clear of the hand picture, and a click on its button through the
// X server reaches the button. A dealt game is played from the start menu by clicks up to the
// person's handful, announced and finished with "Finie !".
#include "BureauEssai.h"
#include "MainAEcran.h"

#include "app/Uinterface.h"
#include "game/Types.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>

#include <set>
#include <string>

namespace {

namespace Attente = Uextensions::Attente;

std::string nom(const QWidget *w)
{
    if (!w)
        return "rien";
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return "le bouton \"" + b->text().toStdString() + "\"";
    return std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\"";
}

class Boites : public BureauEssai {
protected:
    std::set<std::string> cliquees;

    void SetUp() override
    {
        BureauEssai::SetUp();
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

    // A click on a box's button, where the player sees it: the table has the button there, and
    // the box goes once the click is received.
    void clique(QAbstractButton *b)
    {
        if (HasFatalFailure())
            return;
        auto *boite = qobject_cast<QGroupBox *>(b->parentWidget());
        ASSERT_TRUE(boite);
        ASSERT_TRUE(attendQue([b] { return b->isVisible() && b->isEnabled(); }, Bureau::AttenteFenetre)) << nom(b);
        const QPoint centre = b->rect().center();
        const QWidget *dessous = m->childAt(b->mapTo(m, centre));
        ASSERT_EQ(dessous, b) << "un clic sur " << nom(b) << " tombe sur " << nom(dessous);
        Bureau::Clique(b->mapToGlobal(centre));
        ASSERT_TRUE(attendQue([boite] { return !boite->isVisible(); }, Bureau::AttenteFenetre))
            << "le clic sur " << nom(b) << " n'a pas été reçu (état " << int(Uextensions::AttenteDe) << ")";
        cliquees.insert(boite->title().toStdString());
    }

    // The person's card k, lowered or raised, where the player clicks it.
    QPoint carte(int k) const { return m->jeu->mapToGlobal(CarteEnMain(k)); }

    // The discard chosen by clicks, plain cards first, then "Fini !".
    void ecarte()
    {
        using namespace Uextensions;
        for (const bool atouts : {false, true})
            for (int k = 1; k <= NbCartesEnMain && Uinterface::NbCartesMontees < NbCartChien(); ++k) {
                if (EstAtout(Uia::jou[Uia::mapos].cartes[k]) != atouts || !Uinterface::baissee[k]
                    || !Uinterface::PeutSelectionnerChien(k))
                    continue;
                const int avant = Uinterface::NbCartesMontees;
                Bureau::Clique(carte(k));
                ASSERT_TRUE(attendQue([avant] { return Uinterface::NbCartesMontees != avant; })) << "carte " << k;
            }
        clique(m->chienfait);
    }

    // From the first bid (a garde) to the handful announced and its cards chosen.
    void jusquALaPoignee()
    {
        using namespace Uextensions;
        bool finie = false;
        while (!finie && !HasFatalFailure()) {
            ASSERT_TRUE(attendQue([] {
                const std::uint8_t a = AttenteDe;
                return a == Attente::ContratPersonne || a == Attente::AppelPersonne || a == Attente::ChienMontre
                       || a == Attente::EcartPersonne || a == Attente::CartePersonne || a == Attente::ChoixPoignee;
            })) << "la donne n'avance plus (état " << int(AttenteDe) << ")";
            switch (AttenteDe) {
            case Attente::ContratPersonne:
                placeesSurLaTable();
                clique(m->Ccontrat[m->Ccontrat[Garde]->isEnabled() ? Garde : Passe]);
                break;
            case Attente::AppelPersonne: {
                int k = 0;
                while (k < 3 && !m->Aappel[k]->isEnabled())
                    ++k;
                clique(m->Aappel[k]);
                break;
            }
            case Attente::ChienMontre: {
                const std::uint8_t a = AttenteDe;
                Bureau::Clique(m->Ichien->mapToGlobal(m->Ichien->rect().center()));
                ASSERT_TRUE(attendQue([a] { return AttenteDe != a; }));
                break;
            }
            case Attente::EcartPersonne:
                ecarte();
                break;
            case Attente::CartePersonne:
                ASSERT_TRUE(m->poignee->isVisible()) << "la poignée n'est pas offerte";
                clique(m->Ppoignee[1]);
                break;
            case Attente::ChoixPoignee:
                ASSERT_TRUE(m->poigneeFaite->isEnabled());
                placeesSurLaTable();
                clique(m->poigneeFaite);
                finie = true;
                break;
            }
        }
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
        cliquees.clear();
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
        EXPECT_EQ(cliquees, attendues);
        Uinterface::lancemenu();
    }
}

} // namespace
