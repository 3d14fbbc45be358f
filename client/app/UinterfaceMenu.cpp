// The status line, the time limit's countdown, and the switch between the start menu and the
// card table.
#include "app/Uinterface.h"

#include "app/Umain.h"
#include "lobby/Udiffere.h"
#include "net/UConnexionJoueur.h"
#include "app/Uressources.h"
#include "game/Uoptions.h"
#include "app/UextensionsPref.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/UextensionsTheme.h"
#include "game/UinterfaceEtat.h"
#include "net/Uchat.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace Uinterface {

// Moves the main window between the start menu and the card table, and shows the time limit's
// countdown and the chat mode. montreMenu and cacheMenu both clear the table through cachetout
// before they show or hide the menu entries. lancemenu is the full return to the menu: it stops
// waits and timers, resets the network state and then calls montreMenu. JeuSeul goes the other
// way, hiding the menu before it starts a local game. The countdown shows TempoRestantSec, which
// is shared with the code that starts the time limit.
std::int32_t TempoRestantSec = 0;

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

} // namespace

QString TexteMess(int panel)
{
    // Checked before either source is indexed: a panel other than 0 or 1 gives an empty string.
    if (panel < 0 || panel > 1)
        return QString();
    // Without a main window there is no label to read, so the text comes from Panneaux.
    return Umain::main ? Umain::main->barre[panel]->text() : Panneaux[panel];
}

void afficherTempsRestant()
{
    debug(QStringLiteral("AfficherTempsRestant"));
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    const int s = TempoRestantSec;
    QLabel *l = m->LabelTempsRestant;
    // The plural starts at 2: 1 gives "1 seconde", 0 gives "0 seconde", 2 gives "2 secondes".
    l->setText(QStringLiteral("Temps restant : ") + QString::number(s) + QStringLiteral(" seconde")
               + (s > 1 ? QStringLiteral("s") : QString()));
    QPalette p = l->palette();
    // At 10 seconds or more the normal colour, from 9 to 6 orange, from 5 down red; the bold type
    // set below starts at 9 as well.
    p.setColor(QPalette::WindowText, s >= 10 ? Uextensions::clNormal : s >= 6 ? QColor(255, 144, 64) : QColor(255, 64, 64));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(s < 10);
    l->setFont(f);
    // Sized after the text and the font are set, since both change the width needed.
    l->adjustSize();
    l->show();
}

void cachetout()
{
    // With a count of 0 no seat number passes the i <= n test, so the panels of all five seats are
    // hidden, and so is votretexte.
    RendVisibleNb(Umain::ens, 0);
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    // The casts give the list a single element type, as the members are of different widget
    // classes.
    for (QWidget *w : {static_cast<QWidget *>(m->Ichien), static_cast<QWidget *>(m->jeu),
                       static_cast<QWidget *>(m->CoulAppelee), static_cast<QWidget *>(m->PliPrec),
                       static_cast<QWidget *>(m->revoirChien), static_cast<QWidget *>(m->appel),
                       static_cast<QWidget *>(m->misere), static_cast<QWidget *>(m->poignee),
                       static_cast<QWidget *>(m->contrat), static_cast<QWidget *>(m->Gchien),
                       static_cast<QWidget *>(m->Gpoignee), static_cast<QWidget *>(m->Gspectateur),
                       static_cast<QWidget *>(m->DeclarePoignee)})
        w->hide();
    m->jeu->efface();
    m->Ichien->efface();
    m->tapis->update();
}

void montreMenu()
{
    cachetout();
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    const QString theme = Uextensions::CheminPartage(Uextensions::TheSkin);
    // A theme counts only when it is switched on and its path names an existing file; a folder
    // does not pass.
    const bool avecTheme = Uextensions::UseSkin && !theme.isEmpty() && QFileInfo(theme).isFile();
    for (int i = 3; i <= 8; ++i) {
        QLabel *l = Umain::TAbLabels[i];
        // A label without the visibleTheme property counts as visible, so only an explicit false
        // hides it.
        const bool themeVisible = l->property("visibleTheme").isValid() ? l->property("visibleTheme").toBool() : true;
        // With the text menu, labels 3 to 8 all show. With the graphical one, the pictures stand
        // in for them, and a label shows only if a theme is in use and leaves it a text.
        l->setVisible(!Uoptions::menugraphique || (avecTheme && !l->text().isEmpty() && themeVisible));
    }
    Umain::TAbLabels[1]->setVisible(true);
    Umain::TAbLabels[2]->setVisible(true);
    for (int i = 1; i <= 8; ++i)
        if (Umain::TAbImages[i])
            Umain::TAbImages[i]->setVisible(Uoptions::menugraphique);
    m->mess->show();
    m->setEnabled(true);
    m->tapis->update();
}

void cacheMenu()
{
    cachetout();
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    for (int i = 1; i <= 8; ++i) {
        Umain::TAbLabels[i]->hide();
        Umain::TAbImages[i]->hide();
    }
    m->mess->hide();
}

// Switches the game entries of the menu bar and the eight pictures and labels of the start menu
// together, so that a game can't be started from one while the other is off.
void SetJeuEnabled(bool enabled)
{
    debug(QStringLiteral("SetJeuEnabled ena=") + (enabled ? QStringLiteral("1") : QStringLiteral("0")));
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    for (QAction *a : {m->JeuSeul1, m->Tournois1, m->JeuenRseaulocal1, m->Diffr1})
        Umain::Active(a, enabled);
    for (int i = 1; i <= 8; ++i) {
        Umain::Active(Umain::TAbImages[i], enabled);
        Umain::Active(Umain::TAbLabels[i], enabled);
    }
}

void lancemenu()
{
    Uextensions::ArreteAttente();
    Uia::AnnuleCoupsPrevus();
    Umain::Tmain *m = Umain::main;
    // The window is tested block by block rather than by an early return, because the game and
    // network state in between must be reset even without one.
    if (m) {
        m->Tempo->stop();
        m->TempoRestant->stop();
        m->LabelTempsRestant->hide();
    }
    Uextensions::TempoToDo = 0;
    if (m) {
        m->MaideAuJeu->setEnabled(false);
        m->AutoPlay->hide();
        m->AutoPlay->setChecked(false);
    }
    for (Uressources::TFenetre *f : {&Uressources::AideAuJeu, &Uressources::PlacementJoueurs})
        if (f->instance)
            f->instance->close();
    // Nothing of the table stays: no question or notice about its people.
    UDeconnexionJoueur::Ferme();
    UDepartJoueur::Ferme();
    if (m) {
        for (QAction *a : {m->MConseil, m->MPartie->menuAction(), m->Discussions1, m->Listedesspectateurs1})
            a->setEnabled(false);
        // A menu's entry follows the menu, and the menu its window: off on its own, the chat
        // modes stay off when the end-of-deal window gives the main window back.
        m->MDiscussions->setEnabled(false);
    }
    SetJeuEnabled(true);
    if (m) {
        for (QAction *a : {m->JeusurInternet1, m->Tournois1, m->Editeurededonnes1, m->Nouvelle1, m->Rejouer1,
                           m->Charger2, m->Entrainement1, m->Sauvegarder1})
            Umain::Active(a, true);
        m->messdiffere->hide();
    }
    // No hand is drawn any more.
    Uextensions::EffaceCartes(Uia::mapos);
    Ureseau::EtatReseau = Ureseau::TEtatReseau::Repos;
    // Called while JeuReseau, JeuInternet and the tournament flags still have the values of the
    // game being left; they are cleared just after.
    Uextensions::QuitteDonne(Uextensions::TDonneQuittee::PartieQuittee);
    Ureseau::JeuReseau = Ureseau::JeuInternet = Ureseau::LanceInt = false;
    Ureseau::IsTournoi = Ureseau::IsTournoiJava = false;
    Ulive::IsLive = false;
    // The live server's sheet goes with its table.
    if (UliveScore::liveScore) {
        UliveScore::liveScore->Timer1->stop();
        UliveScore::liveScore->hide();
    }
    // Comes after the resets, and also enables the main window again.
    montreMenu();
    MajMess();
}

void JeuSeul(int nombre)
{
    // Any other number of players leaves everything as it was, the menu included.
    if (nombre < 3 || nombre > 5)
        return;
    debug(QStringLiteral("JeuSeul ") + QString::number(nombre));
    // A local game ends a deferred tournament under way.
    if (Udiffere::isdiffere)
        Udiffere::diffbreak();
    cacheMenu();
    if (Umain::Tmain *m = Umain::main) {
        m->MPartie->menuAction()->setEnabled(true);
        Umain::Active(m->MConseil, true);
        Umain::Active(m->MaideAuJeu, true);
    }
    // The count is stored in both places before nouvellePartie and the redraw, which places the
    // seats by Uia::nombre.
    Uia::nombre = std::uint8_t(nombre);
    Ureseau::MaTable.nombre = std::uint8_t(nombre);
    // The recorded scores of earlier runs come back with each new local game.
    if (Uoptions::GardeScores)
        Uextensions::chargeScores();
    else
        Uextensions::RAZscores();
    Uextensions::nouvellePartie();
    Rafraichir();
}

void ChgChat(std::uint8_t mode, bool refresh)
{
    // Set before RendVisibleNb, which reads ModeChat to decide on the seats' bubbles, and kept
    // even when there is no main window.
    ModeChat = mode;
    Umain::Tmain *m = Umain::main;
    if (refresh)
        RendVisibleNb(Umain::ens, Uia::nombre);
    if (!m)
        return;
    Uchat::SurLeDessus(Uoptions::ChatOnTop);
    CocheDiscussions(mode);
    // Modes 1 and 3 use the separate chat window, modes 2 and 3 the bubbles on the table, so 3 is
    // both and 0 neither.
    if (mode == 1 || mode == 3) {
        // Asked for in the menu, it takes the keyboard; opened with the table, it leaves it there.
        if (!Uchat::Visible())
            refresh ? Uchat::Montre() : Uchat::MontreEnRetrait();
    } else {
        Uchat::Cache();
    }
}

void CocheDiscussions(std::uint8_t mode)
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    // Any mode other than 0, 1 or 2 ticks Lesdeux1.
    QAction *coche = mode == 0 ? m->Aucune1 : mode == 1 ? m->Spare1 : mode == 2 ? m->Surletapis1 : m->Lesdeux1;
    for (QAction *a : {m->Aucune1, m->Spare1, m->Surletapis1, m->Lesdeux1})
        a->setChecked(a == coche);
}

} // namespace Uinterface
