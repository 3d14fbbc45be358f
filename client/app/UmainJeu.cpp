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
#include "game/UextensionsReponses.h"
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
    chienfait->setEnabled(Uinterface::BoutonFiniChien());
    if (Uinterface::GroupeChien && Gchien->isHidden())
        Cchelem2->setChecked(Uinterface::CaseChelem2);
    Cchelem2->setEnabled(Uinterface::CaseChelem2Active);
    for (int k = 1; k <= 3; ++k)
        Ppoignee[k]->setEnabled(Uinterface::BoutonPoignee[k]);
    poigneeFaite->setEnabled(Uinterface::BoutonPoigneeFinie());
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
        // The dog is off the table: it may be looked at again.
        if (ChienVu())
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
    case Attente::ChoixPoignee:
        if (Leve(CarteSous(position, true)) == TLevee::Refusee && Uoptions::DisErreur)
            Uboites::Message(QStringLiteral("Vous ne pouvez pas sélectionner cette carte"),
                             QStringLiteral("Erreur de jouerie"), Uboites::Genre::Erreur);
        MajBoutonsJeu();
        break;
    case Attente::ClicContrat:
    case Attente::ClicCarte:
        Continue();
        break;
    case Attente::PoigneeMontree:
        PoigneeVue();
        break;
    default:
        // The click that closes the previous trick.
        if (Attente::SousLePliPrecedent(etat)) {
            PliPrec->setEnabled(true);
            PliPrecedentVu();
        }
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
    Uextensions::EcartLeve(Cchelem2->isChecked());
}

void Tmain::PrienClick(int tag)
{
    Uextensions::AnnoncePoignee(TGenrePoignee(std::clamp(tag, 0, 255)));
}

void Tmain::poigneeFaiteClick()
{
    Uextensions::PoigneeLevee();
}

void Tmain::MrienClick(int tag)
{
    Uextensions::AnnonceMisere(tag);
}

void Tmain::AutoPlayClick(bool enfonce)
{
    Uextensions::EnfonceAutoPlay(enfonce);
    MajBoutonsJeu();
}

void Tmain::revoirChienClick()
{
    Uextensions::RevoitChien();
}

void Tmain::PliPrecClick()
{
    Uextensions::RevoitPliPrecedent();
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
        JoueAuto();
        break;
    case Attente::EcartPersonne:
        EcartAuto();
        break;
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
