// The person's input at the table: clicks on the hand and the table, the contract, call and
// discard buttons, and the continuation timer that ends the deal's pauses.
#include "app/Umain.h"

#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "lobby/Udiffere.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/UreseauRegistre.h"
#include "players/Ualtern.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace Umain {

namespace {

namespace Attente = Uextensions::Attente;

void debug(const char *texte, int valeur)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QLatin1String(texte) + QString::number(valeur));
}

QPushButton *bouton(QGroupBox *g, const QString &texte, int y)
{
    auto *b = new QPushButton(texte, g);
    b->setGeometry(10, y, 120, 24);
    CouleursDeFace(b);
    return b;
}

} // namespace

void Tmain::creeBoutonsJeu()
{
    for (int k = 0; k <= 4; ++k) {
        Ccontrat[k] = bouton(contrat, Uextensions::Scontrat[k], 22 + 28 * k);
        Ccontrat[k]->setObjectName(QStringLiteral("C%1").arg(k));
        connect(Ccontrat[k], &QPushButton::clicked, this, [this, k] { ChoisiContrat(k); });
    }
    Cchelem = new QCheckBox(QStringLiteral("Chelem"), contrat);
    Cchelem->move(12, 22 + 28 * 5);
    for (int k = 0; k <= 3; ++k) {
        Aappel[k] = bouton(appel, Uextensions::Scouleur[k], 22 + 28 * k);
        connect(Aappel[k], &QPushButton::clicked, this, [this, k] { AcoeurClick(k); });
    }
    appeldame = new QCheckBox(QStringLiteral("Dame !"), appel);
    appeldame->move(12, 22 + 28 * 4);
    chienfait = bouton(Gchien, QStringLiteral("&Fini !"), 22);
    connect(chienfait, &QPushButton::clicked, this, &Tmain::chienfaitClick);
    Cchelem2 = new QCheckBox(QStringLiteral("Chelem"), Gchien);
    Cchelem2->move(12, 52);

    contrat->setTitle(QStringLiteral("Votre contrat"));
    appel->setTitle(QStringLiteral("Appel à"));
    Gchien->setTitle(QStringLiteral("Votre chien"));
    poignee->setTitle(QStringLiteral("Annonce"));
    misere->setTitle(QStringLiteral("Annonce"));
    const char *poignees[4] = {"Rien", "Simple poignée", "Double poignée", "Triple poignée"};
    for (int k = 0; k <= 3; ++k) {
        Ppoignee[k] = bouton(poignee, QString::fromUtf8(poignees[k]), 22 + 28 * k);
        connect(Ppoignee[k], &QPushButton::clicked, this, [this, k] { PrienClick(k); });
    }
    const char *miseres[3] = {"Rien", "Misère d'atout", "Misère de tête"};
    for (int k = 0; k <= 2; ++k) {
        Mmisere[k] = bouton(misere, QString::fromUtf8(miseres[k]), 22 + 28 * k);
        connect(Mmisere[k], &QPushButton::clicked, this, [this, k] { MrienClick(k); });
    }
    poigneeFaite = bouton(Gpoignee, QStringLiteral("&Finie !"), 22);
    // Each box holds its controls with a margin below the last one ("Dame !", "Chelem").
    for (QGroupBox *g : {contrat, appel, Gchien, poignee, misere, Gpoignee}) {
        int bas = 0;
        for (const QWidget *w : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            bas = std::max(bas, w->y() + (w->testAttribute(Qt::WA_Resized) ? w->height() : w->sizeHint().height()));
        g->resize(g->width(), bas + 8);
    }
    connect(poigneeFaite, &QPushButton::clicked, this, &Tmain::poigneeFaiteClick);
    connect(AutoPlay, &QPushButton::toggled, this, &Tmain::AutoPlayClick);
    connect(PliPrec, &QPushButton::clicked, this, &Tmain::PliPrecClick);
    connect(revoirChien, &QPushButton::clicked, this, &Tmain::revoirChienClick);
    connect(Tempo, &QTimer::timeout, this, &Tmain::TempoTimer);

    connect(jeu, &TImage::clic, this, &Tmain::jeuMouseUp);
    connect(Ichien, &TImage::clic, this, [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton || b == Qt::MiddleButton)
            FormClick(QPoint(-1, -1));
    });
    connect(TimerAttente, &QTimer::timeout, this, &Tmain::attenteTimer);
    tapis->installEventFilter(this);
    // A computer seat's move runs from the event loop, after the step that asked for it has
    // returned: a click or a timer never finds itself inside another step.
    Uia::Planificateur = [] {
        if (main)
            QMetaObject::invokeMethod(main.data(), [] { Uia::JoueCoupPrevu(); }, Qt::QueuedConnection);
        else
            Uia::JoueCoupPrevu();
    };
}

void Tmain::MajBoutonsJeu()
{
    if (!Ccontrat[0])
        return;
    for (int k = 0; k <= 4; ++k)
        Ccontrat[k]->setEnabled(Uinterface::BoutonContrat[k]);
    // The boxes take the deal's values when their group comes up, then belong to the person.
    if (Uinterface::GroupeContrat && contrat->isHidden())
        Cchelem->setChecked(Uinterface::CaseChelem);
    for (int k = 0; k <= 3; ++k)
        Aappel[k]->setEnabled(Uinterface::BoutonAppel[k]);
    appeldame->setVisible(Uinterface::BoutonDame);
    chienfait->setEnabled(Uinterface::BoutonFiniChien);
    if (Uinterface::GroupeChien && Gchien->isHidden())
        Cchelem2->setChecked(Uinterface::CaseChelem2);
    Cchelem2->setEnabled(Uinterface::CaseChelem2Active);
    for (int k = 1; k <= 3; ++k)
        Ppoignee[k]->setEnabled(Uinterface::BoutonPoignee[k]);
    Mmisere[1]->setEnabled(Uinterface::BoutonMisereAtout);
    Mmisere[2]->setEnabled(Uinterface::BoutonMisereTete);
    // The button follows the deal (released after five automatic cards) without acting again.
    if (AutoPlay->isChecked() != Uinterface::AutoPlay) {
        const QSignalBlocker bloque(AutoPlay);
        AutoPlay->setChecked(Uinterface::AutoPlay);
    }
    // Not behind the end-of-deal window, where the trick review draws the hands over its place.
    const bool finDeDonne = Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible();
    AutoPlay->setVisible(Uextensions::PartieEnCours && !Ureseau::IsSpectateur && !finDeDonne);
    AutoPlay->setEnabled(Uinterface::AutoPlayActif);
}

// ---- The continuation timer ----------------------------------------------------------------------

void Tmain::attenteTimer()
{
    TimerAttente->stop();
    // Pauses of no length (a spectator showing the deals it is behind by) go on one after the
    // other, a short while at a time: drawing the table and reading the lines between two steps
    // would hold it to the table's own pace.
    QElapsedTimer t;
    t.start();
    for (;;) {
        // A pause the deal withdrew (a new deal, the start menu) must not run a step any more.
        if (!Uextensions::attente.active)
            return;
        Uextensions::FinAttente();
        if (!Uextensions::attente.active || Uextensions::attente.intervalle != 0 || t.elapsed() >= 40)
            return;
        TimerAttente->stop();
    }
}

// ---- Clicks on the hand and the table -------------------------------------------------------------

int Tmain::CarteSous(QPoint p, bool avecLevees) const
{
    const int n = Uextensions::NbCartesEnMain();
    const int espa = Uinterface::espa;
    const int decaX = Uinterface::decaX;
    if (n < 1 || n > 30 || espa <= 0)
        return 0;
    if (p.x() < decaX || p.x() >= decaX + (n - 1) * espa + lX)
        return 0;
    const int yMin = avecLevees ? 0 : Uinterface::decaY;
    if (p.y() < yMin || p.y() >= Uinterface::decaY + lY)
        return 0;
    return std::min((p.x() - decaX) / espa + 1, n);
}

void Tmain::jeuMouseUp(Qt::MouseButton bouton, QPoint position)
{
    // The right button only looked at a card: the hand goes back as it was.
    if (bouton == Qt::RightButton)
        Uinterface::reaffjeu(Uinterface::decaX, Uinterface::decaY, Uinterface::espa);
    else
        FormClick(position);
}

void Tmain::FormClick(QPoint position)
{
    using namespace Uextensions;
    const std::uint8_t etat = AttenteDe;
    debug("FormClick AttDe=", etat);
    switch (etat) {
    case Attente::ChienMontre:
        debug("x0 AttDe=", etat);
        AttenteDe = Attente::RienAttendu;
        Uinterface::MajMess();
        VuChien();
        // The dog is off the table: it may be looked at again.
        revoirChien->setEnabled(true);
        break;
    case Attente::CartePersonne: {
        const int k = CarteSous(position, false);
        if (!k)
            return;
        // The move entry plays the card when the rule allows it, and refuses it otherwise.
        const Tcarte c = Uia::jou[Uia::mapos].cartes[k];
        if (!CoupCarte(Uia::mapos, c, TOrigine::Personne) && Uoptions::DisErreur)
            Uboites::Message(QStringLiteral("Vous ne pouvez pas jouer cette carte"),
                             QStringLiteral("Erreur de jouerie"), Uboites::Genre::Erreur);
        break;
    }
    case Attente::EcartPersonne:
    case Attente::ChoixPoignee: {
        const int k = CarteSous(position, true);
        if (!k)
            return;
        const bool ecart = etat == Attente::EcartPersonne;
        if (ecart ? !Uinterface::PeutSelectionnerChien(k) : !Uinterface::PeutSelectionnerPoignee(k)) {
            if (Uoptions::DisErreur)
                Uboites::Message(QStringLiteral("Vous ne pouvez pas sélectionner cette carte"),
                                 QStringLiteral("Erreur de jouerie"), Uboites::Genre::Erreur);
            return;
        }
        const bool monte = Uinterface::baissee[k];
        const int d = monte ? 1 : -1;
        Uinterface::NbCartesMontees = std::uint8_t(Uinterface::NbCartesMontees + d);
        if (ecart && EstAtout(Uia::jou[Uia::mapos].cartes[k]))
            Uinterface::NbSelInterdites = std::uint8_t(Uinterface::NbSelInterdites + d);
        Uinterface::baissee[k] = !monte;
        if (ecart) {
            Uinterface::BoutonFiniChien = Uinterface::NbCartesMontees == NbCartChien();
            MajBoutonsJeu();
        } else {
            poigneeFaite->setEnabled(Uinterface::NbCartesMontees == NbCartPoignee());
        }
        Usons::joueson(45, 0);
        Uinterface::leveCarte(k);
        break;
    }
    case Attente::ClicContrat:
    case Attente::ClicCarte:
        AttenteDe = std::uint8_t(etat - Attente::Clic);
        debug("1 AttDe=", etat);
        Uinterface::MajMess();
        TimerAttente->stop();
        FinAttente();
        break;
    case Attente::PoigneeMontree:
        debug("x2 AttDe=", etat);
        AttenteDe = Attente::RienAttendu;
        Uinterface::MajMess();
        VuPoignee();
        break;
    default:
        if (Attente::SousLePliPrecedent(etat))
            finPliPrecedent(etat);
        break;
    }
}

// The click that closes the previous trick: the current trick comes back, and the step the
// overlay held back runs now.
void Tmain::finPliPrecedent(std::uint8_t etat)
{
    using namespace Uextensions;
    PliPrec->setEnabled(true);
    Uinterface::IsWaiting = false;
    AttenteDe = std::uint8_t(etat - Attente::PliPrecedent);
    debug("2 AttDe=", etat);
    Uinterface::MajMess();
    Uinterface::Rafraichir();
    switch (AttenteDe) {
    case Attente::PauseCarte:
        // The pause ran out while the trick was shown; otherwise its timer goes on.
        if (!TimerAttente->isActive()) {
            debug("x3 AttenteDe=", AttenteDe);
            AttenteDe = Attente::RienAttendu;
            CarteChoisie2();
        }
        break;
    case Attente::PauseEntame:
        // The click ends the pause itself: the timer must not run the lead a second time.
        TimerAttente->stop();
        ArreteAttente();
        AttenteDe = Attente::RienAttendu;
        NouveauPli2();
        break;
    case Attente::AucuneDonne:
    case Attente::RienAttendu:
        Ureseau::NextData();
        break;
    default:
        break;
    }
}

// ---- The buttons -----------------------------------------------------------------------------------

void Tmain::ChoisiContrat(int tag)
{
    using namespace Uextensions;
    if (tag < 0 || tag > 4)
        return;
    // At a tournament table of four, a garde sans or contre needs a hand the signalling player
    // would dare it with; refused, the bid can be made again.
    if (Ureseau::IsTournoi && Uia::nombre == 4 && tag >= GardeSans && AttenteDe == Attente::ContratPersonne
        && !Ualtern::surcontratpossible(encour)) {
        Uboites::Message(QStringLiteral("Ce contrat est refusé. Vous n'avez pas un jeu suffisant !"),
                         QStringLiteral("Refusé"), Uboites::Genre::Avertissement, this);
        return;
    }
    // The slam box goes with any bid, a Passe included.
    if (CoupContrat(encour, std::uint8_t(tag), TOrigine::Personne, Cchelem->isChecked()))
        contrat->hide();
}

void Tmain::AcoeurClick(int tag)
{
    using namespace Uextensions;
    if (AttenteDe != Attente::AppelPersonne || tag < 0 || tag > 3 || !Uinterface::BoutonAppel[tag])
        return;
    // The box's own state: hiding the group hides it too, so isVisible() would read false.
    const bool dame = appeldame->isChecked() && !appeldame->isHidden();
    appel->hide();
    std::uint8_t appelee = std::uint8_t(tag);
    if (dame) {
        appelee |= 0x80;
        appeldame->setChecked(false);
        appeldame->hide();
    }
    CoupAppel(Cmeneur, appelee, TOrigine::Personne);
}

void Tmain::chienfaitClick()
{
    using namespace Uextensions;
    if (AttenteDe != Attente::EcartPersonne || Uinterface::NbCartesMontees != NbCartChien())
        return;
    Gchien->hide();
    // Only a review of this deal's dog is closed first.
    if (Uinterface::ImageChien && DejaVuChien)
        VuChien();
    const Tjou &moi = Uia::jou[Uia::mapos];
    TEnsCartes ecart;
    for (int k = 1; k <= NbCartesEnMain() && k <= 30; ++k)
        if (!Uinterface::baissee[k])
            ecart.add(moi.cartes[k]);
    CoupChien(Uia::mapos, ecart, TOrigine::Personne, Cchelem2->isChecked());
}

void Tmain::PrienClick(int tag)
{
    using namespace Uextensions;
    if (AttenteDe != Attente::CartePersonne || Uia::nbplis != 1 || tag < 0 || tag > 3 || !Uinterface::GroupeAnnoncePoignee
        || (tag > 0 && !Uinterface::BoutonPoignee[tag]))
        return;
    Uinterface::GroupeAnnoncePoignee = false;
    poignee->hide();
    if (tag == 0)
        return;
    const std::uint8_t moi = Uia::mapos;
    Tjou &j = Uia::jou[moi];
    j.genrePoignee = TGenrePoignee(tag);
    j.poignee.clear();
    Uinterface::AjouteAnnonce(moi, Uinterface::AnnonceDe(j.genrePoignee));
    AttenteDe = Attente::ChoixPoignee;
    debug("y0 AttenteDe=", AttenteDe);
    Uinterface::MajMess();

    // The lowest trumps go up first and the Excuse last: the walk starts at the hand's low end.
    Uinterface::baissee.fill(true);
    Uinterface::NbCartesMontees = 0;
    bool croissant = true;
    for (int k = 1; k <= 5; ++k)
        if (ordrecoul[k] == 4)
            croissant = !ordreinv[k];
    const int n = NbCartesEnMain();
    const int taille = NbCartPoignee();
    for (int i = 0; i < n && Uinterface::NbCartesMontees < taille; ++i) {
        const int k = croissant ? i + 1 : n - i;
        if (!EstCouleur(j.cartes[k])) {
            Uinterface::baissee[k] = false;
            ++Uinterface::NbCartesMontees;
        }
    }
    Uinterface::GroupeSelectionPoignee = true;
    Uinterface::Rafraichir();
    Uinterface::affjeu();
    poigneeFaite->setEnabled(Uinterface::NbCartesMontees == taille);
}

void Tmain::poigneeFaiteClick()
{
    using namespace Uextensions;
    if (AttenteDe != Attente::ChoixPoignee || Uinterface::NbCartesMontees != NbCartPoignee())
        return;
    // Only a review of this deal's dog is closed first.
    if (Uinterface::ImageChien && DejaVuChien)
        VuChien();
    Uinterface::GroupeSelectionPoignee = false;
    Gpoignee->hide();
    const Tjou &j = Uia::jou[Uia::mapos];
    TEnsCartes cartes;
    for (int k = 1; k <= NbCartesEnMain() && k <= 30; ++k)
        if (!Uinterface::baissee[k])
            cartes.add(j.cartes[k]);
    CoupPoignee(Uia::mapos, j.genrePoignee, cartes, TOrigine::Personne);
}

void Tmain::MrienClick(int tag)
{
    using namespace Uextensions;
    if (AttenteDe != Attente::CartePersonne || tag < 0 || tag > 2 || !Uinterface::GroupeMisere || (tag > 0 && !Mmisere[tag]->isEnabled()))
        return;
    if (tag == 1 && CoupMisere(Uia::mapos, true, false, TOrigine::Personne))
        Uinterface::BoutonMisereAtout = false;
    else if (tag == 2 && CoupMisere(Uia::mapos, false, true, TOrigine::Personne))
        Uinterface::BoutonMisereTete = false;
    if (tag == 0 || (!Uinterface::BoutonMisereAtout && !Uinterface::BoutonMisereTete)) {
        Uinterface::GroupeMisere = false;
        misere->hide();
    }
    MajBoutonsJeu();
    Uinterface::AfficheMisere(Uia::mapos);
}

void Tmain::AutoPlayClick(bool enfonce)
{
    using namespace Uextensions;
    Uinterface::AutoPlay = enfonce;
    if (!enfonce)
        return;
    NbCartesAuto = 0;
    if (!Uoptions::CacherMessAutoplay)
        Uboites::Message(QStringLiteral("La jouerie automatique a été enclenchée.\n\r"
                                        "L'ordinateur va jouer les cartes les plus basses possibles.\n\r"
                                        "Ce mode se désactivera au bout de 5 cartes jouées, ou à la fin de la partie.\n\r"),
                         QStringLiteral("Mode AutoPlay"), Uboites::Genre::Information);
    Usons::joueson(70, Uia::mapos);
    // The message box may have let the deal move on: play only if the person is still to play.
    if (AttenteDe == Attente::CartePersonne && Uinterface::AutoPlay) {
        AttenteDe = Attente::RienAttendu;
        Uinterface::MajMess();
        Uia::IAJoueBasseCarte();
        MajBoutonsJeu();
    }
}

void Tmain::revoirChienClick()
{
    using namespace Uextensions;
    debug("Revoir chien, AttDe=", AttenteDe);
    // Only while the person is to act: a pause ending under the dog would leave the deal stalled.
    if (!PartieEnCours || !DejaVuChien || Uinterface::IsWaiting || (AttenteDe != Attente::CartePersonne && AttenteDe != Attente::EcartPersonne))
        return;
    Uinterface::affchien();
}

void Tmain::PliPrecClick()
{
    using namespace Uextensions;
    if (!PartieEnCours || Uinterface::IsWaiting || AttenteDe == Attente::AucuneDonne || Attente::SousLePliPrecedent(AttenteDe))
        return;
    Uinterface::affpliprec();
}

// ---- The game commands -----------------------------------------------------------------------------

void Tmain::Nouvelle1Click()
{
    using namespace Uextensions;
    if ((Ureseau::JeuInternet || Udiffere::isdiffere) && PartieEnCours
        && !Uboites::OuiNon(QStringLiteral("Une partie est en cours !\n\rÊtes-vous sûr de vouloir en lancer une nouvelle ?"),
                            QStringLiteral("Confirmation"), this))
        return;
    if (JeuEnReseau()) {
        Ureseau::Envoie(255, QByteArray("\x12\xFE", 2));
        ++NbRelance;
        AddDebug(QStringLiteral("Nouvelle1Click 1"));
    }
    if (Udiffere::isdiffere)
        Udiffere::diffbreak();
    if (Ureseau::IsServ && Ureseau::JeuInternet)
        Reseau.SurveilleDeco(3);
    AddDebug(QStringLiteral("Nouvelle1Click 2"));
    nouvellePartie();
}

void Tmain::Arrter1Click()
{
    using namespace Uextensions;
    if ((Ureseau::JeuInternet || Ureseau::IsTournoi || Ulive::IsLive || Udiffere::isdiffere) && PartieEnCours
        && !Uboites::OuiNon(QStringLiteral("Une partie est en cours !\n\rÊtes-vous sûr de vouloir arrêter ?"),
                            QStringLiteral("Confirmation"), this))
        return;
    if (Udiffere::isdiffere)
        Udiffere::diffbreak();
    // The your-table window's cancel and the lobby's buttons come with the network tables.
    if (FermeTousLesSockets)
        FermeTousLesSockets();
    QuitteDonne();
    Ureseau::DestructionTable();
    Uinterface::lancemenu();
}

void Tmain::Rejouer1Click()
{
    Uextensions::lancePartie(Uextensions::DonneARejouer());
}

// ---- The time limit --------------------------------------------------------------------------------

void Tmain::TempoTimer()
{
    using namespace Uextensions;
    debug("Tempo TempoToDo=", TempoToDo);
    Tempo->stop();
    TempoRestant->stop();
    LabelTempsRestant->hide();
    switch (TempoToDo) {
    case Attente::ChienMontre:
    case Attente::ClicContrat:
    case Attente::PoigneeMontree:
    case Attente::ClicCarte:
        FormClick(QPoint(-1, -1));
        break;
    case Attente::CartePersonne:
        if (AttenteDe != Attente::CartePersonne)
            break;
        AttenteDe = Attente::RienAttendu;
        Uia::IAJoueBasseCarte();
        break;
    case Attente::EcartPersonne: {
        if (AttenteDe != Attente::EcartPersonne)
            break;
        Uinterface::GroupeChien = false;
        Gchien->hide();
        Uinterface::BoutonRevoirChien = true;
        revoirChien->show();
        const std::uint8_t moi = Uia::mapos;
        DecrypteJeux();
        const TEnsCartes ecart = Uia::EcartDuJoueur(
            moi, Uia::FFT && Uia::nombre != 5 ? Uia::TJoueur::Signalisation : Uia::TJoueur::Classique);
        CoupChien(moi, ecart, TOrigine::Automatique);
        Uinterface::MajMess();
        break;
    }
    case Attente::FinDeDonne:
        Uinterface::activation();
        if (Ufinpartie::finpartie)
            Ufinpartie::finpartie->BcontinueClick();
        break;
    case Attente::AppelPersonne:
        for (int k = 0; k <= 3; ++k)
            if (Aappel[k]->isEnabled()) {
                AcoeurClick(k);
                break;
            }
        break;
    case Attente::ContratPersonne:
        if (!contrat->isVisible())
            break;
        for (int k = 0; k <= 4; ++k)
            if (Ccontrat[k]->isEnabled()) {
                ChoisiContrat(k);
                break;
            }
        break;
    default:
        break;
    }
}

} // namespace Umain
