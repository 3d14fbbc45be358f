#include "game/UinterfaceEtat.h"

#include "app/Umain.h"
#include "game/Uoptions.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsTheme.h"
#include "app/Uinterface.h"
#include "net/Ureseau.h"
#include "game/Uia.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace Uinterface {

Arr<TEtiquettes, 1, 5> Etiquettes;
bool GroupeContrat = false, GroupeAppel = false, GroupeChien = false, GroupeAnnoncePoignee = false,
     GroupeSelectionPoignee = false, GroupeMisere = false, EtiquetteAppel = false,
     BoutonRevoirChien = false, BoutonPliPrecedent = false, ImageChien = false;
bool AutoPlay = false;
bool AutoPlayActif = false;
Arr<bool, 0, 4> BoutonContrat;
Arr<bool, 0, 3> BoutonAppel;
bool BoutonDame = false;
Arr<bool, 1, 3> BoutonPoignee;
bool BoutonMisereAtout = false, BoutonMisereTete = false;
bool BoutonFiniChien = false;
bool CaseChelem = false, CaseChelem2 = false, CaseChelem2Active = false;
bool FenetreActive = true;
QString TexteAppel;

void resetEtat()
{
    Etiquettes = {};
    GroupeContrat = GroupeAppel = GroupeChien = GroupeAnnoncePoignee = GroupeSelectionPoignee = false;
    GroupeMisere = EtiquetteAppel = BoutonRevoirChien = BoutonPliPrecedent = ImageChien = false;
    AutoPlay = AutoPlayActif = false;
    BoutonContrat = {};
    BoutonAppel = {};
    BoutonDame = false;
    BoutonPoignee = {};
    BoutonMisereAtout = BoutonMisereTete = BoutonFiniChien = false;
    CaseChelem = CaseChelem2 = CaseChelem2Active = false;
    FenetreActive = true;
    TexteAppel.clear();
}

// ---- Drawing of the data above (the table display draws the cards themselves) -----------------

namespace {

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

// The layout the panels were last placed for.
int g_disposition = -1;

} // namespace

void Rafraichir()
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
    for (int s = 1; s <= 5; ++s) {
        const TEtiquettes &e = Etiquettes[s];
        Umain::Tens &t = Umain::ens[s];
        const bool visible = e.visible && s <= n && !couvert;
        t.nom->setText(Uia::jou[s].pseudo);
        QFont f = t.nom->font();
        Uextensions::fsEncour(f, e.aLaMain);
        t.nom->setFont(f);
        colore(t.nom, e.couleurNom);
        t.l1->setText(e.entre.isEmpty() ? e.contrat : e.contrat + QStringLiteral(", ") + e.entre);
        QFont f1 = t.l1->font();
        f1.setBold(e.contratGras);
        t.l1->setFont(f1);
        colore(t.l1, e.couleurContrat);
        t.l2->setText(e.annonce);
        colore(t.l2, e.couleurAnnonce);
        const auto &nb = Uextensions::nbparties;
        t.l0->setText(Uoptions::AfficherLesScores && n >= 3 && n <= 5 && nb[n] > 0
                          ? QString::number(Uextensions::Score[n][nb[n]][s]) : QString());
        for (QWidget *w : {static_cast<QWidget *>(t.nom), static_cast<QWidget *>(t.l0), static_cast<QWidget *>(t.l1),
                           static_cast<QWidget *>(t.l2), static_cast<QWidget *>(t.cart)})
            w->setVisible(visible);
        if (visible)
            affichecarte(s, e.carteJouee ? e.carteJouee : 255);
    }
    m->MajBoutonsJeu();
    m->contrat->setVisible(GroupeContrat);
    m->appel->setVisible(GroupeAppel);
    m->Gchien->setVisible(GroupeChien);
    m->poignee->setVisible(GroupeAnnoncePoignee);
    m->Gpoignee->setVisible(GroupeSelectionPoignee);
    m->misere->setVisible(GroupeMisere);
    m->CoulAppelee->setText(TexteAppel);
    m->CoulAppelee->adjustSize();
    m->CoulAppelee->setVisible(EtiquetteAppel);
    m->revoirChien->setVisible(BoutonRevoirChien);
    m->PliPrec->setVisible(BoutonPliPrecedent);
    if (!ImageChien) {
        m->Ichien->hide();
        m->DeclarePoignee->hide();
    }
    m->tapis->update();
}

void StopMess() { StopMess(0); }

void affjeu()
{
    const std::uint8_t a = Uextensions::AttenteDe;
    AfficheMain(a == 4 || a == 7);
}

void ArreteTempo()
{
    Uextensions::TempoToDo = 0;
    if (Umain::Tmain *m = Umain::main) {
        m->Tempo->stop();
        m->TempoRestant->stop();
        m->LabelTempsRestant->hide();
    }
}

void AfficheMisere(std::uint8_t seat)
{
    if (seat >= 1 && seat <= 5)
        AfficheMisere(Uia::jou[seat], seat);
}

void MontreAppele(std::uint8_t seat)
{
    TEtiquettes &e = Etiquettes[seat];
    if (seat == Uextensions::Cmeneur) {
        e.annonce += QStringLiteral(", Appelé");
    } else {
        e.couleurNom = e.couleurAnnonce = Couleur::Appele;
        if (!e.annonce.isEmpty())
            e.entre = e.annonce;
        e.annonce = QStringLiteral("Appelé");
    }
    Rafraichir();
}

} // namespace Uinterface

namespace Usons {
void joueson(std::uint8_t, std::uint8_t) {}
} // namespace Usons
