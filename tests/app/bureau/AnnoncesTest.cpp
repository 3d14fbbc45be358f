// The handful's and the misère's questions asked at the same first card, on the real desktop at
// each screen size and player count. A saved deal, loaded from the "Partie" menu as a player
// loads one, gives the person low trumps and no honour with misères allowed: both "Annonce"
// boxes show at once, one clear of the other and of every other box, and both are answered by
// clicks through the X server.
#include "TableBureau.h"

#include "app/Uinterface.h"
#include "game/Types.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Attente = Uextensions::Attente;

std::string texte(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// A deal where seat 1, who deals, holds `atouts` low trumps (from the 2 up) and plain cards from
// the 1 to the 10: no oudler, no face card. The other seats and the dog share the rest, the
// trumps first, so that the Petit never lies alone in a hand.
Tdonne sansTete(int n, int atouts)
{
    Tdonne d;
    d.nombre = std::uint8_t(n);
    d.setDonneur(1);
    const int taille = n == 3 ? 24 : n == 4 ? 18 : 15;
    for (int t = 0; t < atouts; ++t)
        d.jeux[1].add(Tcarte(58 + t));
    for (int c = 1; c <= 56 && int(d.jeux[1].count()) < taille; ++c)
        if ((c - 1) % 14 + 1 <= 10)
            d.jeux[1].add(Tcarte(c));
    std::vector<Tcarte> reste;
    for (int c = 78; c >= 1; --c)
        if (!d.jeux[1].has(Tcarte(c)))
            reste.push_back(Tcarte(c));
    std::size_t k = 0;
    for (int s = 2; s <= n; ++s)
        for (int i = 0; i < taille; ++i)
            d.jeux[s].add(reste[k++]);
    while (k < reste.size())
        d.chien.add(reste[k++]);
    return d;
}

class Annonces : public TableBureau {
protected:
    void SetUp() override
    {
        TableBureau::SetUp();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        preferences(QStringLiteral("[Options]\r\nMiseresAutorisees=true\r\n"));
        demarre();
        sansDelais();
    }

    QList<QGroupBox *> boites() const { return {m->contrat, m->appel, m->Gchien, m->poignee, m->misere, m->Gpoignee}; }

    // The deal on file with its contracts: the person's garde sans (no dog to show nor discard to
    // make, the misère judged on the hand alone), the others' passes.
    QString fichier(const Tdonne &d)
    {
        QByteArray octets(reinterpret_cast<const char *>(&d), sizeof d);
        for (int s = 1; s <= 5; ++s)
            octets += char(s == 1 ? GardeSans : Passe);
        const QString f = dir.filePath(QStringLiteral("annonces%1.don").arg(d.nombre));
        QFile sortie(f);
        EXPECT_TRUE(sortie.open(QIODevice::WriteOnly) && sortie.write(octets) == octets.size());
        return f;
    }

    // "Partie", "Charger" by mouse; the file typed in the file window, the seat left as offered
    // (each one read whole).
    void charge(const QString &f)
    {
        bool position = false;
        DansLaModale siege(QStringLiteral("Position"), [&](QWidget *w) {
            position = true;
            // Each seat reads whole: the box is as wide as the desktop's font needs.
            for (const QRadioButton *r : w->findChildren<QRadioButton *>()) {
                const QRect g(r->mapTo(w, QPoint()), r->size());
                EXPECT_GE(r->width(), r->sizeHint().width()) << "« " << r->text().toStdString() << " » coupé";
                EXPECT_TRUE(w->rect().contains(g)) << "« " << r->text().toStdString() << " » en " << texte(g)
                                                   << " hors de la fenêtre " << texte(w->rect());
            }
            clique(w, QStringLiteral("OK"));
            attendQue([w] { return !w->isVisible(); }, Bureau::AttenteFenetre);
        });
        DansLaModale fichiers([](QWidget *w) { return qobject_cast<QFileDialog *>(w); },
                              [&](QWidget *w) { RepondFichiers(w, f); });
        active(m);
        QMenuBar *barre = m->menuBar();
        clic(barre, barre->actionGeometry(m->MPartie->menuAction()).center());
        ASSERT_TRUE(attendQue([this] { return m->MPartie->isVisible(); }, Bureau::AttenteFenetre)) << Bureau::Etat();
        clic(m->MPartie, m->MPartie->actionGeometry(m->Charger2).center());
        ASSERT_TRUE(attendQue([&] { return position && !QApplication::activeModalWidget() && Uextensions::PartieEnCours; }))
            << "la donne n'est pas lancée\n"
            << Bureau::Etat();
    }

    // The boxes shown: on the table, clear of the hand picture, of one another and of every
    // window the X server shows over the table; each shown button takes the click at its middle.
    void separees(const char *quand)
    {
        SCOPED_TRACE(quand);
        QList<QGroupBox *> vues;
        for (QGroupBox *b : boites())
            if (b->isVisible())
                vues << b;
        const std::vector<QRect> dessus = Bureau::Couvert(Bureau::De(m));
        for (qsizetype i = 0; i < vues.size(); ++i) {
            const QGroupBox *b = vues[i];
            const std::string nom = b->objectName().toStdString() + " \"" + b->title().toStdString() + "\" "
                                    + texte(b->geometry());
            EXPECT_TRUE(m->tapis->rect().contains(b->geometry())) << nom;
            EXPECT_FALSE(b->geometry().intersects(m->jeu->geometry())) << nom << " est sur la rangée de la main";
            for (qsizetype j = i + 1; j < vues.size(); ++j)
                EXPECT_FALSE(b->geometry().intersects(vues[j]->geometry()))
                    << nom << " et " << vues[j]->objectName().toStdString() << " \"" << vues[j]->title().toStdString()
                    << "\" " << texte(vues[j]->geometry()) << " se recouvrent";
            const QRect ecran(b->mapToGlobal(QPoint(0, 0)), b->size());
            for (const QRect &r : dessus)
                EXPECT_FALSE(r.intersects(ecran)) << nom << " est sous une fenêtre en " << texte(r) << "\n" << Bureau::Etat();
            for (const QPushButton *k : b->findChildren<QPushButton *>())
                if (k->isVisible()) {
                    const QWidget *sous = m->childAt(k->mapTo(m, k->rect().center()));
                    EXPECT_EQ(sous, k) << "un clic sur \"" << k->text().toStdString() << "\" tombe sur "
                                       << (sous ? sous->metaObject()->className() : "rien");
                }
        }
    }

    // A click on a box's button where the player sees it; the box's answer is taken once its box
    // or the button goes.
    void repond(QPushButton *b)
    {
        auto *boite = qobject_cast<QGroupBox *>(b->parentWidget());
        ASSERT_TRUE(boite);
        ASSERT_TRUE(attendQue([b] { return b->isVisible() && b->isEnabled(); }, Bureau::AttenteFenetre)) << b->text().toStdString();
        clic(b);
        ASSERT_TRUE(attendQue([b, boite] { return !boite->isVisible() || !b->isEnabled(); }, Bureau::AttenteFenetre))
            << "le clic sur \"" << b->text().toStdString() << "\" n'a pas été reçu (état "
            << int(Uextensions::AttenteDe) << ")";
    }

    // The deal's questions before the first card: the garde sans, the king's call at five, a
    // computer's handful looked at. True once the person is asked for the first card.
    bool jusquALaPremiereCarte()
    {
        return joue({GardeSans}, [] { return Uextensions::AttenteDe == Uextensions::Attente::CartePersonne; });
    }

    // The person's first legal card, clicked.
    void joueUneCarte()
    {
        const int avant = Uextensions::NbCartesEnMain();
        ASSERT_TRUE(joue({}, [avant] { return Uextensions::NbCartesEnMain() == avant - 1; })) << "la carte n'est pas jouée";
    }
};

// At three players both questions answered "Rien"; at four a simple handful chosen and finished,
// then the misère de tête; at five the misère first, then a double handful. Each deal is loaded
// while the one before is under way.
TEST_F(Annonces, LesDeuxQuestionsSeVoientEtSeRepondent)
{
    enum Reponse { RienPoignee, Simple, Double, RienMisere, Tete };
    const struct {
        int nombre;
        int atouts;
        std::vector<Reponse> reponses;
        const char *panneau; // the person's announcements, on the panel
    } cas[] = {{3, 13, {RienPoignee, RienMisere}, ""},
               {4, 10, {Simple, Tete}, "Poignée, Mis. Tête"},
               {5, 10, {Tete, Double}, "Mis. Tête, Double Poignée"}};
    // The "Partie" menu serves during a game: one from the start menu first.
    ASSERT_NO_FATAL_FAILURE(joueDepuisLeMenu(4, 402));
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.nombre) + " joueurs");
        const Tdonne d = sansTete(c.nombre, c.atouts);
        ASSERT_TRUE(Uextensions::DonneValide(d));
        ASSERT_NO_FATAL_FAILURE(charge(fichier(d)));
        ASSERT_EQ(Uia::nombre, c.nombre);
        ASSERT_TRUE(Uia::jou[Uia::mapos].jeu == d.jeux[1]) << "la main chargée n'est pas celle de la personne";
        ASSERT_TRUE(jusquALaPremiereCarte()) << "la donne n'arrive pas à la première carte (état "
                                             << int(Uextensions::AttenteDe) << ")";
        ASSERT_TRUE(m->poignee->isVisible()) << "la poignée n'est pas demandée";
        ASSERT_TRUE(m->misere->isVisible()) << "la misère n'est pas demandée";
        EXPECT_TRUE(m->Mmisere[2]->isEnabled());
        separees("les deux questions");
        for (Reponse r : c.reponses) {
            switch (r) {
            case RienPoignee:
                repond(m->Ppoignee[0]);
                break;
            case Simple:
            case Double:
                repond(m->Ppoignee[r == Simple ? 1 : 2]);
                ASSERT_TRUE(attendQue([this] { return m->Gpoignee->isVisible() && m->poigneeFaite->isEnabled(); },
                                      Bureau::AttenteFenetre));
                separees("la poignée à montrer");
                repond(m->poigneeFaite);
                break;
            case RienMisere:
                repond(m->Mmisere[0]);
                break;
            case Tete:
                repond(m->Mmisere[2]);
                break;
            }
            if (HasFatalFailure())
                return;
            separees("une question répondue");
        }
        EXPECT_FALSE(m->poignee->isVisible());
        EXPECT_FALSE(m->misere->isVisible());
        EXPECT_EQ(Uextensions::AttenteDe, Attente::CartePersonne);
        joueUneCarte();
        if (HasFatalFailure())
            return;
        const Tjou &moi = Uia::jou[Uia::mapos];
        EXPECT_EQ(moi.mistete, std::count(c.reponses.begin(), c.reponses.end(), Tete) == 1);
        EXPECT_FALSE(moi.misatout);
        const auto genre = std::count(c.reponses.begin(), c.reponses.end(), Simple) ? TGenrePoignee::Simple
                           : std::count(c.reponses.begin(), c.reponses.end(), Double) ? TGenrePoignee::Double
                                                                                       : TGenrePoignee::Aucune;
        EXPECT_EQ(moi.genrePoignee, genre);
        EXPECT_EQ(moi.poignee.count(), std::size_t(TaillePoignee(genre, c.nombre)));
        EXPECT_EQ(Umain::ens[Uia::mapos].l2->text(), QString::fromUtf8(c.panneau));
    }
}

} // namespace
