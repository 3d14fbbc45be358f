// Every caption of the program's windows fits where it is shown: a window's title beside the
// icon and the buttons of a title bar, each label, box title and button in its own width.
#include "ProgrammeEssai.h"

#include "app/Uressources.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uia.h"
#include "lobby/UinternetChatFenetre.h"
#include "lobby/UinternetFenetre.h"
#include "lobby/Ucreertable.h"
#include "lobby/Uconnexion.h"
#include "lobby/Uinscription.h"
#include "net/UdescTournoi.h"
#include "players/Udebug.h"
#include "net/UConnexionJoueur.h"
#include "net/Uchat.h"
#include "net/Ulistespectateurs.h"
#include "net/Ulocal.h"
#include "net/UreseauProtocole.h"
#include "net/Uvotretable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What a title bar puts beside the caption: the window's icon and its three buttons (openbox
// and the common desktops draw them whatever the window asks for), with their margins.
constexpr int AutourDuTitre = 100;

// Gives a button or box title as it is drawn, since Qt hides a single "&" (the shortcut mark) and
// draws "&&" as one "&". "&Oui && Non" becomes "Oui & Non"; measuring the raw text would count
// characters that take no room.
QString sansRaccourci(QString t)
{
    // The pairs are set aside under a control character first. Removing the single "&" straight
    // away would take both halves of a pair, and the one that is drawn would be lost.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Width of the widest line, since the lines of a caption are stacked and only the longest can
// overflow. Lines of 40, 75 and 60 pixels give 75; an empty text gives 0.
int largeurTexte(const QFontMetrics &fm, const QString &texte)
{
    int l = 0;
    for (const QString &ligne : texte.split(QLatin1Char('\n')))
        l = std::max(l, fm.horizontalAdvance(ligne));
    return l;
}

// The captions that do not fit, each with its width and the width it needs.
QStringList coupees(QWidget *w)
{
    QStringList fautes;
    // The title is measured in a bold copy of the window's own font, then given the room of the
    // icon and buttons: a title of 180 pixels needs a window of 280.
    QFont gras = w->font();
    gras.setBold(true);
    const int titre = QFontMetrics(gras).horizontalAdvance(w->windowTitle()) + AutourDuTitre;
    // A window without a title bar shows its caption in a label, looked at below.
    if (!(w->windowFlags() & Qt::FramelessWindowHint) && w->width() < titre)
        fautes << QStringLiteral("titre \"%1\" : %2 < %3").arg(w->windowTitle()).arg(w->width()).arg(titre);
    for (QLabel *l : w->findChildren<QLabel *>()) {
        // isVisibleTo tells whether the label would show once the window does, so labels hidden on
        // purpose are left out. Wrapped text breaks to fit its label, and the tags of rich text
        // would be counted as if they were drawn.
        if (!l->isVisibleTo(w) || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        // Margin and frame count on both sides, the indent once and only when positive: QLabel's
        // default indent is -1, which must not shorten the sum. Margin 2, indent -1 and frame 1
        // give 4 + 0 + 2 = 6.
        const int m = l->margin() * 2 + l->indent() * (l->indent() > 0) + 2 * l->frameWidth();
        const int besoin = largeurTexte(l->fontMetrics(), l->text()) + m;
        if (l->contentsRect().width() + m < besoin)
            fautes << QStringLiteral("\"%1\" : %2 < %3").arg(l->text()).arg(l->width()).arg(besoin);
    }
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(w) || b->text().isEmpty())
            continue;
        const QString t = sansRaccourci(b->text());
        // For a plain button the style's PM_ButtonMargin is added once in all (twice its half): a
        // text of 60 pixels with a margin of 6 needs 66.
        int besoin = largeurTexte(b->fontMetrics(), t);
        // A check box or radio button also draws its indicator beside the text, so its size hint,
        // which counts both, replaces the text's width.
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            besoin = b->sizeHint().width();
        else
            besoin += 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2;
        if (b->width() < besoin)
            fautes << QStringLiteral("\"%1\" : %2 < %3").arg(t).arg(b->width()).arg(besoin);
    }
    for (QGroupBox *g : w->findChildren<QGroupBox *>()) {
        if (!g->isVisibleTo(w) || g->title().isEmpty())
            continue;
        // The title is taken as a single line, with 16 pixels added for what surrounds it: a title
        // of 100 needs a box of 116.
        const int besoin = g->fontMetrics().horizontalAdvance(sansRaccourci(g->title())) + 16;
        if (g->width() < besoin)
            fautes << QStringLiteral("boîte \"%1\" : %2 < %3").arg(g->title()).arg(g->width()).arg(besoin);
    }
    return fautes;
}

class Legendes : public ProgrammeEssai {
protected:
    Umain::Tmain *m = nullptr;
    void SetUp() override
    {
        ProgrammeEssai::SetUp();
        // Set before the main window is built, so that a box raised from then on gets its default
        // button without waiting for a click.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        m = new Umain::Tmain;
        // A fatal failure here keeps the test body from running, while TearDown still does.
        ASSERT_FALSE(Umain::ManqueDesFichiers);
        m->show();
        Umain::CreeFenetresDemarrage();
    }
    void TearDown() override
    {
        Uboites::setRepondeur(nullptr);
        ProgrammeEssai::TearDown();
    }
};

TEST_F(Legendes, ChaqueFenetreMontreSesTextesEntiers)
{
    // A short name: a window that writes one is no wider for it.
    const QString nom = QStringLiteral("Paul");
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].pseudo = nom;
    // The title is the key by which the window is found, so it must match the caption exactly. An
    // empty opener means the window must already exist once SetUp is done.
    const struct {
        const char *titre;
        std::function<void()> ouvre;
    } cas[] = {
        {"Un joueur s'est déconnecté !", [] { UDeconnexionJoueur::Montre(2); }},
        {"Nouveau joueur connecté",
         [&nom] {
             Ureseau::TDemandeEntree d;
             d.pseudo = nom;
             UConnexionJoueur::OuvreFenetre(d, 1);
         }},
        {"Mot de passe exigé !", [] { Uentreeprotegee::Montre(); }},
        {"Votre table", [] { Uvotretable::Montre(); }},
        {"Liste des spectateurs", [] { Ulistespectateurs::Listedesspectateurs1Click(); }},
        {"Connexion", [] { Ulocal::Montre(); }},
        {"Chat", [] { Uchat::Montre(); }},
        {"Messageries Interdites", [this] { Uressources::AvertissementMessageriesInterdites.cree(m)->show(); }},
        {"Table FFT", [this] { Uressources::AvertissementFFT.cree(m)->show(); }},
        {"Jouer sur Internet", [this] { Uressources::Avertissement.cree(m)->show(); }},
        {"Partie en cours", [] { Uressources::partieEnCoursPatienterShow(); }},
        {"Position", [this] { Uressources::ChoisiPosition.cree(m)->show(); }},
        {"A propos de Velmorin", [this] { Uressources::Apropos.cree(m)->show(); }},
        {"Editeur de donnes", [this] { Uressources::Editeur.cree(m)->show(); }},
        {"Ajouter un raccourci", [this] { (new Uinternet::TAjouterRaccourci(m))->show(); }},
        {"Ajouter un pseudo", [this] { (new Uinternet::TAjouterQqn(m))->show(); }},
        {"Invitation", [this] { (new Uinternet::TInvitation(1, m))->show(); }},
        {"Recherche de joueurs", [] { Uinternet::RechercheJoueur()->show(); }},
        {"Création de la Table", [] { Ucreertable::CreerTable()->show(); }},
        {"Connexion à Internet", [] { Uconnexion::Connexion()->show(); }},
        {"Bienvenue sur l'Espace Compétition de Velmorin !", [this] { Uressources::MessageBienvenueEC.cree(m)->show(); }},
        {"Description du tournoi", [] { UdescTournoi::Montre({}); }},
        {"Scores", [] { Uressources::ScoresShowModal(); }},
        {"Placement des Joueurs", [] { Uressources::PlacementJoueursShow(); }},
        {"Aide au jeu", [] { Uressources::AideAuJeuShow(); }},
        {"Feuille de score", [] { Uressources::liveScoreShow(); }},
        {"Score du défi", [] { Uressources::matchScoreShow(); }},
        {"Mise à jour de Velmorin", [] { Uressources::MajShow(); }},
        {"Légende de la liste des tables", {}},
        {"Mains des joueurs", {}},
        {"Fin de la partie", {}},
        {"Options", [] { Uressources::OptionsShow(1); }},
        {"Création ou modification de votre compte Internet", [] { Uinscription::Montre(); }},
        {"Assistant de débuggage de jouerie", [] { Udebug::CreeFenetre(); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.titre);
        // Calling an empty std::function would throw.
        if (c.ouvre)
            c.ouvre();
        QWidget *w = nullptr;
        // A visible window wins over a hidden one with the same title, such as one left by an
        // earlier opening; a hidden one is kept only when nothing better turns up.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->windowTitle() == QString::fromUtf8(c.titre) && (!w || t->isVisible()))
                w = t;
        // Ends the whole test, since the checks below need a window; a caption that does not fit
        // only marks a failure and lets the next cases run.
        ASSERT_TRUE(w);
        w->show();
        // Lets pending layout and resize events through, so that the widths measured are the final
        // ones.
        QCoreApplication::processEvents();
        const QStringList fautes = coupees(w);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral("\n")).toStdString();
        w->hide();
    }
}

// The windows without border icons ask for no title bar (the window manager would give it its
// three buttons) and show their caption in a strip at their top; the end-of-deal window's strip
// follows its caption into the trick review.
TEST_F(Legendes, LesFenetresSansIconesMontrentLeurTitreDedans)
{
    const QString revue = QStringLiteral("Revoir les plis");
    const struct {
        const char *titre;
        std::function<void()> ouvre;
    } cas[] = {
        {"Un joueur s'est déconnecté !", [] { UDeconnexionJoueur::Montre(2); }},
        {"Nouveau joueur connecté", [] { UConnexionJoueur::OuvreFenetre({}, 1); }},
        {"Fin de la partie", {}},
        {"Invitation", [this] { (new Uinternet::TInvitation(1, m))->show(); }},
        {"Table FFT", [this] { Uressources::AvertissementFFT.cree(m)->show(); }},
        {"Position", [this] { Uressources::ChoisiPosition.cree(m)->show(); }},
        {"Placement des Joueurs", [] { Uressources::PlacementJoueursShow(); }},
    };
    // Finds the label repeating the window's current title whose top, in window coordinates, lies
    // less than its own height from the window's top: a label 20 high passes at y = 5 and fails at
    // y = 40. The title is read at each call, so it also serves after a change of caption.
    const auto strip = [](QWidget *w) -> QLabel * {
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == w->windowTitle() && l->mapTo(w, QPoint(0, 0)).y() < l->height())
                return l;
        return nullptr;
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.titre);
        if (c.ouvre)
            c.ouvre();
        QWidget *w = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->windowTitle() == QString::fromUtf8(c.titre) && (!w || t->isVisible()))
                w = t;
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint) << "la fenêtre a une barre de titre";
        EXPECT_TRUE(strip(w)) << "la fenêtre ne montre pas son titre en haut";
        if (w->windowTitle() == QStringLiteral("Fin de la partie")) {
            w->setWindowTitle(revue);
            // No events are processed since the title changed, so the label must have followed
            // within setWindowTitle itself.
            QLabel *l = strip(w);
            EXPECT_TRUE(l && l->text() == revue);
        }
        w->hide();
    }
}

} // namespace
