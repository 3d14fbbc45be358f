#include "game/UinterfaceEtat.h"

#include "game/Uextensions.h"
#include "game/Uinterface.h"
#include "net/Ureseau.h"
#include "players/Uia.h"
#include "players/UiaSuivi.h"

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

// ---- Drawing: nothing is drawn until the table display is built --------------------------------

void Rafraichir() {}
void MajMess() {}
void StopMess() {}
void activation() {}
void CheckVotreTable() {}
void MontreChienOuEcart(bool) {}
void affjeu() {}
void AfficheMisere(std::uint8_t) {}
void ArreteTempo() {}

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

void affchien()
{
    IsWaiting = true;
    Ureseau::IsReady = false;
    Uextensions::DecrypteChienDeb();
    MontreChienOuEcart(true);
    // A called card lying in the dog makes the taker his own partner.
    if (Uia::nombre == 5 && !Uia::appel && Uia::chiendeb.has(Uia::CarteAppelee(Uia::appelee))) {
        Uia::trouveAppele(Uextensions::Cmeneur);
        Usons::joueson(72, Uextensions::Cmeneur);
    }
    Uextensions::LastAttenteDe = Uextensions::AttenteDe;
    Uextensions::AttenteDe = 2;
    MajMess();
}

void affpoignee()
{
    IsWaiting = true;
    Uextensions::AttenteDe = 8;
    MajMess();
}

} // namespace Uinterface

namespace Usons {
void joueson(std::uint8_t, std::uint8_t) {}
} // namespace Usons
