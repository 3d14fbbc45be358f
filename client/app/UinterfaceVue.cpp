// The table display's answers to the game model's view hooks: the seat labels and groups of
// buttons redrawn from the model's data, the click cursor, the time limit's timers, the status
// bar, bringing the window forward, and the overlays.
#include "app/Uinterface.h"

#include "app/Umain.h"
#include "app/UmainPhotos.h"
#include "app/Usons.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsTheme.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "lobby/UinternetFenetre.h"
#include "net/Uvotretable.h"
#include "players/Ualtern.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Uinterface {

namespace {

using Uextensions::ModeDonne;
namespace Attente = Uextensions::Attente;

void debug(const QString &t) { Uextensions::AddDebug(t); }

QColor couleur(Couleur c)
{
    switch (c) {
    case Couleur::Points: return Uextensions::clPoints;
    case Couleur::Contrat: return Uextensions::clContrat;
    case Couleur::Prise: return Uextensions::clPrise;
    case Couleur::Preneur: return Uextensions::clPreneur;
    case Couleur::Appele: return Uextensions::clAppele;
    case Couleur::Normal: break;
    }
    return Uextensions::clNormal;
}

void colore(QLabel *l, Couleur c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur(c));
    l->setPalette(p);
}

QString nomDe(TAnnonce a)
{
    switch (a) {
    case TAnnonce::Poignee: return QStringLiteral("Poignée");
    case TAnnonce::DoublePoignee: return QStringLiteral("Double Poignée");
    case TAnnonce::TriplePoignee: return QStringLiteral("Triple Poignée");
    case TAnnonce::MisereAtout: return QStringLiteral("Mis. Atout");
    case TAnnonce::MisereTete: return QStringLiteral("Mis. Tête");
    case TAnnonce::Appele: break;
    }
    return QStringLiteral("Appelé");
}

// The layout the panels were last placed for.
int g_disposition = -1;

void rafraichit()
{
    Umain::Tmain *m = Umain::main;
    if (!m || !Umain::ens[1].cart)
        return;
    const int n = Uia::nombre;
    const int cle = NumeroDisposition(n) * 64 + Uia::mapos * 2 + (Uextensions::SensHoraire ? 1 : 0);
    if (n >= 3 && n <= 5 && cle != g_disposition) {
        PlaceLesJoueurs();
        g_disposition = cle;
    }
    // The panels stay hidden while the dog or a handful lies over the table.
    const bool couvert = ImageChien;
    const bool reseau = Uextensions::JeuEnReseau();
    const bool bulles = ModeChat == 2 || ModeChat == 3;
    for (int s = 1; s <= 5; ++s) {
        const TEtiquettes &e = Etiquettes[s];
        Umain::Tens &t = Umain::ens[s];
        const bool visible = e.visible && s <= n && !couvert;
        t.nom->setText(Uia::jou[s].pseudo);
        QFont f = t.nom->font();
        Uextensions::fsEncour(f, e.aLaMain);
        // At a network table the computer seats' names lean.
        f.setItalic(Uextensions::JeuEnReseau() && !Uia::jou[s].humain);
        t.nom->setFont(f);
        AjusteNom(t.nom);
        colore(t.nom, e.couleurNom);
        // A name that opens a menu says so under the mouse; the photo of a person too.
        const bool menu = Umain::MenuDePlace(std::uint8_t(s));
        t.nom->setAttribute(Qt::WA_TransparentForMouseEvents, !menu);
        for (QWidget *w : {static_cast<QWidget *>(t.nom), static_cast<QWidget *>(t.latete)})
            w->setCursor(menu && (w == t.nom || s != Uia::mapos) ? Qt::WhatsThisCursor : Qt::ArrowCursor);
        const bool preneur = s == Uextensions::Cmeneur;
        t.l1->setText(TexteContrat(e, preneur));
        QFont f1 = t.l1->font();
        f1.setBold(e.contratGras);
        t.l1->setFont(f1);
        colore(t.l1, e.couleurContrat);
        t.l2->setText(TexteAnnonce(e, preneur));
        colore(t.l2, e.couleurAnnonce);
        const auto &nb = Uextensions::nbparties;
        t.l0->setText(Uoptions::AfficherLesScores && n >= 3 && n <= 5 && nb[n] > 0
                          ? QString::number(Uextensions::Score[n][nb[n]][s]) : QString());
        for (QWidget *w : {static_cast<QWidget *>(t.nom), static_cast<QWidget *>(t.l0), static_cast<QWidget *>(t.l1),
                           static_cast<QWidget *>(t.l2), static_cast<QWidget *>(t.cart)})
            w->setVisible(visible);
        if (visible)
            affichecarte(s, e.carteJouee ? e.carteJouee : 255);
        // At a network table the people's chat bubbles and photos come back with their panels.
        const bool humain = Uia::jou[s].humain;
        t.memo->setVisible(visible && reseau && bulles && humain);
        t.latete->setVisible(visible && ModeDonne.JeuInternet && humain && !Umain::photos[s].isNull());
    }
    const std::uint8_t moi = Uia::mapos;
    const bool maLigne = reseau && bulles && moi >= 1 && moi <= n && !couvert && Uia::jou[moi].humain
                         && !ModeDonne.IsSpectateur;
    if (maLigne) {
        const QLineEdit *b = Umain::ens[moi].memo;
        m->votretexte->adjustSize();
        m->votretexte->move(std::max(0, b->x() - m->votretexte->width() - 4),
                            b->y() + (b->height() - m->votretexte->height()) / 2);
    }
    m->votretexte->setVisible(maLigne);
    m->MajBoutonsJeu();
    m->contrat->setVisible(GroupeContrat);
    m->appel->setVisible(GroupeAppel);
    m->Gchien->setVisible(GroupeChien);
    m->poignee->setVisible(GroupeAnnoncePoignee);
    m->Gpoignee->setVisible(GroupeSelectionPoignee);
    m->misere->setVisible(GroupeMisere);
    m->CoulAppelee->setText(TexteCarteAppelee(AppelAffiche));
    m->CoulAppelee->adjustSize();
    // The label grows leftwards from beside "Revoir le pli précédent", which shares its row, and
    // from the handful box when that box reaches the row.
    const int haut = m->PliPrec->y() + (m->PliPrec->height() - m->CoulAppelee->height()) / 2;
    int droite = m->PliPrec->x();
    const QRect g = m->Gpoignee->geometry();
    if (g.top() < haut + m->CoulAppelee->height() && g.bottom() >= haut)
        droite = std::min(droite, g.left());
    m->CoulAppelee->move(std::max(0, droite - m->CoulAppelee->width() - 15), haut);
    m->CoulAppelee->setVisible(AppelAffiche != 0);
    m->revoirChien->setVisible(BoutonRevoirChien);
    m->PliPrec->setVisible(BoutonPliPrecedent);
    if (!ImageChien) {
        m->Ichien->hide();
        m->DeclarePoignee->hide();
    }
    m->tapis->update();
}

bool attendUnClic(std::uint8_t a)
{
    return a == Attente::ChienMontre || a == Attente::ClicContrat || a == Attente::PoigneeMontree || a == Attente::ClicCarte || Attente::SousLePliPrecedent(a);
}

void activationFenetre()
{
    if (QApplication::activeWindow() || !Uoptions::EnAvant)
        return;
    // In a network game, or while the player browses the lobby (a beep, an invitation): the
    // window the player was in comes forward, the lobby when no game is on.
    const bool enJeu = Uextensions::JeuEnReseau() || ModeDonne.LanceInt;
    if (!enJeu && !Uinternet::LobbyVisible())
        return;
    Umain::Tmain *m = Umain::main;
    if (enJeu) {
        if (!m)
            return;
        // Brought forward without minimising it first: under X the window manager may take the
        // request to minimise after the one to restore, and the table would stay minimised
        // while it waits for the player.
        MontreFenetrePrincipale();
        m->raise();
        m->activateWindow();
        QApplication::processEvents();
    } else {
        // Raised, never minimised: the lobby's hiding would end its chat connection.
        QWidget *salon = Uinternet::Internet();
        if (salon->isMinimized())
            salon->showNormal();
        salon->raise();
        salon->activateWindow();
        QApplication::processEvents();
    }
    if (!ModeDonne.IsServ) {
        Uvotretable::Ferme();
        if (m)
            m->setEnabled(true);
    }
    if (m && m->isActiveWindow() && m->contrat->isVisible())
        m->contrat->setFocus();
}

void curseur(std::uint8_t a)
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    if (attendUnClic(a)) {
        if (!ModeDonne.IsSpectateur) {
            m->tapis->setCursor(Qt::PointingHandCursor);
            activation();
        }
    } else {
        m->tapis->setCursor(Qt::ArrowCursor);
    }
}

void demarreTempo(std::uint8_t a, int intervalle)
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    const bool agit = a == Attente::CartePersonne || a == Attente::EcartPersonne || a == Attente::AppelPersonne || a == Attente::ContratPersonne || (a == Attente::ChienMontre && Uextensions::Cmeneur == Uia::mapos2);
    if (agit && !m->Tempo->isActive()) {
        m->TempoRestant->start();
        TempoRestantSec = a == Attente::ChienMontre ? Ureseau::MaTable.Tecart : int(std::lround(intervalle / 1000.0));
        afficherTempsRestant();
    }
    // A running limit goes on: only a new interval starts it again.
    if (!m->Tempo->isActive() || m->Tempo->interval() != intervalle)
        m->Tempo->start(intervalle);
}

void arreteTempo()
{
    if (Umain::Tmain *m = Umain::main) {
        m->Tempo->stop();
        m->TempoRestant->stop();
        m->LabelTempsRestant->hide();
    }
}

void message(int panel, const QString &t)
{
    if (Umain::main)
        Umain::main->barre[panel]->setText(t);
}

void checkVotreTable()
{
    if (ModeDonne.IsServ)
        return;
    activation();
    debug(QStringLiteral("VotreTable.hide CheckVotreTable"));
    if (Umain::main)
        Umain::main->setEnabled(true);
}

// The person bids: "Passe" takes the keyboard focus, unless a chat line is being typed in the
// person's own bubble. When another window is active (the end-of-deal window just closing, the
// chat), "Passe" becomes the table's focus for when the player comes back to it: a Space typed
// then never lands on another control such as AutoPlay.
void focusPasse()
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    rafraichit();
    QPushButton *passe = m->Ccontrat[Passe];
    if (!passe->isEnabled() || !passe->isVisible())
        return;
    const std::uint8_t moi = Uia::mapos;
    if (moi >= 1 && moi <= 5 && Umain::ens[moi].memo && m->focusWidget() == Umain::ens[moi].memo)
        return;
    passe->setFocus(Qt::OtherFocusReason);
}

void afficheJeu()
{
    const std::uint8_t a = Uextensions::AttenteDe;
    AfficheMain(a == Attente::EcartPersonne || a == Attente::ChoixPoignee);
}

// The computer replay of an offline deal plays a deal of its own through the deal's machinery
// while the end-of-deal window is up: the table keeps showing the real deal's end meanwhile.
bool tableFigee() { return Ualtern::iareplayencours; }

// A drawing of the table, but while it is kept as it is.
template <typename... A>
std::function<void(A...)> sauf(void (*dessin)(A...))
{
    return [dessin](A... a) {
        if (!tableFigee())
            dessin(a...);
    };
}

} // namespace

void MontreFenetrePrincipale()
{
    Umain::Tmain *m = Umain::main;
    if (!m)
        return;
    if (m->windowState() & Qt::WindowMinimized)
        m->setWindowState(m->windowState() & ~Qt::WindowMinimized);
    if (!m->isVisible())
        m->show();
}

void RaccordeVue()
{
    TVue &v = Vue;
    v.Rafraichir = sauf(rafraichit);
    v.Montre = [] {
        if (tableFigee())
            return;
        rafraichit();
        if (Umain::main)
            Umain::main->repaint();
    };
    // Placed again at the next redraw, whatever moved them since (the trick review).
    v.PlaceJoueurs = [] { g_disposition = -1; };
    v.Curseur = sauf(curseur);
    // The replay's prompts stay off the status bar; its own banner shows.
    v.Message = [](int panel, const QString &t) {
        if (panel != 0 || !tableFigee())
            message(panel, t);
    };
    v.DemarreTempo = demarreTempo;
    v.ArreteTempo = arreteTempo;
    v.activation = activationFenetre;
    v.CheckVotreTable = checkVotreTable;
    v.affjeu = sauf(afficheJeu);
    v.leveCarte = leveCarte;
    v.MontrePliPrecedent = affpliprec;
    v.FocusPasse = focusPasse;
    v.affchien = sauf(dessineChien);
    v.affpoignee = sauf(dessinePoignee);
    v.MontreChienOuEcart = sauf(dessineChienOuEcart);
    v.joueson = Usons::joue;
    v.construitSons = [] { Usons::construitSons(); };
}

QString TexteContrat(const TEtiquettes &e, bool preneur)
{
    QStringList l;
    if (e.contrat != SansContrat)
        l << Uextensions::Scontrat[ContratBorne(e.contrat)];
    if (e.chelem)
        l << QStringLiteral("Chelem");
    if (!preneur)
        for (TAnnonce a : e.annonces)
            l << nomDe(a);
    return l.join(QStringLiteral(", "));
}

QString TexteCarteAppelee(Tcarte appelee)
{
    if (!EstCarte(appelee))
        return QString();
    const int suite = SuiteDe(appelee);
    return (appelee == Dame(suite) ? QStringLiteral("Dame appelée : ") : QStringLiteral("Couleur appelée : "))
           + Uextensions::Scouleur[suite];
}

QString TexteAnnonce(const TEtiquettes &e, bool preneur)
{
    if (!preneur)
        return e.appele ? nomDe(TAnnonce::Appele) : QString();
    QStringList l;
    for (TAnnonce a : e.annonces)
        l << nomDe(a);
    return l.join(QStringLiteral(", "));
}

} // namespace Uinterface
