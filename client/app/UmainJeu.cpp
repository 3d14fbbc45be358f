// The person's input at the table: clicks on the hand and the table, the contract, call and
// discard buttons, and the continuation timer that ends the deal's pauses.
#include "app/Umain.h"

#include "app/Uoptions.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uinterface.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "players/Uia.h"
#include "players/UiaJoue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace Umain {

namespace {

void debug(const char *texte, int valeur)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QLatin1String(texte) + QString::number(valeur));
}

QPushButton *bouton(QGroupBox *g, const QString &texte, int y)
{
    auto *b = new QPushButton(texte, g);
    b->setGeometry(10, y, 120, 24);
    return b;
}

constexpr char Sep = char(0xFD);
constexpr char Fin = char(0xFE);

QByteArray entete(char type, int sequence)
{
    QByteArray l;
    l += type;
    l += char(sequence);
    l += char(Ureseau::NumeroPartie);
    l += Sep;
    return l;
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

    connect(jeu, &TImage::clic, this, &Tmain::jeuMouseUp);
    connect(Ichien, &TImage::clic, this, [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton || b == Qt::MiddleButton)
            FormClick(QPoint(-1, -1));
    });
    connect(TimerAttente, &QTimer::timeout, this, &Tmain::attenteTimer);
    tapis->installEventFilter(this);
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
}

// ---- The continuation timer ----------------------------------------------------------------------

void Tmain::attenteTimer()
{
    TimerAttente->stop();
    // A pause the deal withdrew (a new deal, the start menu) must not run a step any more.
    if (!Uextensions::attente.active)
        return;
    Uextensions::FinAttente();
}

// ---- Clicks on the hand and the table -------------------------------------------------------------

int Tmain::CarteSous(QPoint p, bool avecLevees) const
{
    const int n = Uextensions::NbCartesEnMain;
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
    if (bouton == Qt::LeftButton || bouton == Qt::MiddleButton)
        FormClick(position);
}

void Tmain::FormClick(QPoint position)
{
    using namespace Uextensions;
    const std::uint8_t etat = AttenteDe;
    debug("FormClick AttDe=", etat);
    switch (etat) {
    case 2:
        debug("x0 AttDe=", etat);
        AttenteDe = 255;
        Uinterface::MajMess();
        VuChien();
        break;
    case 3: {
        const int k = CarteSous(position, false);
        if (!k)
            return;
        Tjou &moi = Uia::jou[Uia::mapos];
        const Tcarte c = moi.cartes[k];
        if (!EstCarte(c) || !Uia::peutjouer(Uia::mapos, c)) {
            if (Uoptions::DisErreur)
                Uboites::Message(QStringLiteral("Vous ne pouvez pas jouer cette carte"),
                                 QStringLiteral("Erreur de jouerie"), Uboites::Genre::Erreur);
            return;
        }
        debug("x1 AttDe=", etat);
        AttenteDe = 255;
        Uinterface::MajMess();
        moi.carte = c;
        QByteArray l = entete(0x0B, Uia::nbplis * Uia::nombre + NumTour + 3);
        l += char(c + 1);
        l += Sep;
        if (Uia::nbplis == 1) {
            for (bool b : {moi.mistete, moi.misatout, moi.pgn, moi.dblpgn, moi.tripgn})
                l += b ? '1' : '0';
            l += TexteDe(moi.poignee);
            l += Sep;
        }
        l += Fin;
        Ureseau::Envoie(255, l);
        CarteChoisie(std::uint8_t(k));
        break;
    }
    case 4: {
        const int k = CarteSous(position, true);
        if (!k)
            return;
        if (!Uinterface::PeutSelectionnerChien(k)) {
            if (Uoptions::DisErreur)
                Uboites::Message(QStringLiteral("Vous ne pouvez pas sélectionner cette carte"),
                                 QStringLiteral("Erreur de jouerie"), Uboites::Genre::Erreur);
            return;
        }
        const bool monte = Uinterface::baissee[k];
        const int d = monte ? 1 : -1;
        Uinterface::NbCartesMontees = std::uint8_t(Uinterface::NbCartesMontees + d);
        if (Uia::jou[Uia::mapos].cartes[k] > 57)
            Uinterface::NbSelInterdites = std::uint8_t(Uinterface::NbSelInterdites + d);
        Uinterface::baissee[k] = !monte;
        Uinterface::BoutonFiniChien = Uinterface::NbCartesMontees == NbCartChien();
        MajBoutonsJeu();
        Usons::joueson(45, 0);
        Uinterface::leveCarte(k);
        break;
    }
    case 6:
    case 10:
        AttenteDe = std::uint8_t(etat - 5);
        debug("1 AttDe=", etat);
        Uinterface::MajMess();
        TimerAttente->stop();
        FinAttente();
        break;
    case 8:
        debug("x2 AttDe=", etat);
        AttenteDe = 255;
        Uinterface::MajMess();
        VuPoignee();
        break;
    default:
        break;
    }
}

// ---- The buttons -----------------------------------------------------------------------------------

void Tmain::ChoisiContrat(int tag)
{
    using namespace Uextensions;
    if (AttenteDe != 134 || tag < 0 || tag > 4 || !Uinterface::BoutonContrat[tag])
        return;
    Uinterface::GroupeContrat = false;
    contrat->hide();
    Tjou &j = Uia::jou[encour];
    j.contrat = std::uint8_t(tag);
    j.chelem = Cchelem->isChecked();
    QByteArray l = entete(0x0A, NumTour + 1);
    l += char(tag + 1);
    l += Sep;
    l += j.chelem ? '2' : '1';
    l += Fin;
    Ureseau::Envoie(255, l);
    ContratChoisi();
}

void Tmain::AcoeurClick(int tag)
{
    using namespace Uextensions;
    if (AttenteDe != 133 || tag < 0 || tag > 3 || !Uinterface::BoutonAppel[tag])
        return;
    Uinterface::GroupeAppel = false;
    appel->hide();
    Uia::appelee = std::uint8_t(tag);
    if (appeldame->isChecked() && appeldame->isVisible()) {
        Uia::appelee |= 0x80;
        appeldame->setChecked(false);
        appeldame->hide();
    }
    if (Ureseau::JeuReseau || Ureseau::JeuInternet) {
        QByteArray l = entete(0x19, Uia::nombre + 2);
        l += char(Uia::appelee + 1);
        l += Fin;
        Ureseau::Envoie(255, l);
    }
    TempoToDo = 0;
    AppelChoisi();
}

void Tmain::chienfaitClick()
{
    using namespace Uextensions;
    if (AttenteDe != 4 || Uinterface::NbCartesMontees != NbCartChien())
        return;
    Uinterface::GroupeChien = false;
    Gchien->hide();
    if (Uinterface::ImageChien)
        VuChien();
    Tjou &moi = Uia::jou[Uia::mapos];
    moi.chelem = Cchelem2->isChecked();
    Uia::chien.clear();
    for (int k = 1; k <= NbCartesEnMain && k <= 30; ++k)
        if (!Uinterface::baissee[k])
            Uia::chien.add(moi.cartes[k]);
    if (Ureseau::JeuReseau || Ureseau::JeuInternet) {
        QByteArray l = entete(0x0C, Uia::nombre + 3);
        l += TexteDe(Uia::chien);
        l += Sep;
        l += moi.chelem ? '2' : '1';
        l += Fin;
        Ureseau::Envoie(255, l);
    }
    ChienChoisi();
}

} // namespace Umain
