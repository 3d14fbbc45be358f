#pragma once
// What the table shows of the deal, kept as data: the seat labels' texts and styles, which groups
// of buttons are up and which buttons are enabled. The deal flow writes it; the table display
// draws from it. The drawing calls themselves do nothing until the table display is built.

#include "game/Types.h"

#include <QString>

#include <cstdint>

namespace Uinterface {

// Colours of the seat labels, by role (the theme gives the actual colours).
enum class Couleur : std::uint8_t { Normal, Points, Contrat, Prise, Preneur, Appele };

struct TEtiquettes {
    QString contrat;            // the contract label (bid, then handful and misere announcements)
    QString annonce;            // the announcement label
    QString entre;              // the label between them, used once the called partner shows
    Couleur couleurNom = Couleur::Normal;
    Couleur couleurContrat = Couleur::Normal;
    Couleur couleurAnnonce = Couleur::Normal;
    bool contratGras = false;
    bool aLaMain = false;       // bold and underlined name: the seat to act
    Tcarte carteJouee = 0;      // the card shown at the seat's place
    bool visible = false;
};
extern Arr<TEtiquettes, 1, 5> Etiquettes;

// Groups of controls over the table.
extern bool GroupeContrat, GroupeAppel, GroupeChien, GroupeAnnoncePoignee, GroupeSelectionPoignee,
    GroupeMisere, EtiquetteAppel, BoutonRevoirChien, BoutonPliPrecedent, ImageChien;
extern bool AutoPlay;                     // the AutoPlay button is down
extern bool AutoPlayActif;                // and enabled
extern Arr<bool, 0, 4> BoutonContrat;     // Passe .. Garde Contre enabled
extern Arr<bool, 0, 3> BoutonAppel;       // Coeur .. Trefle enabled
extern bool BoutonDame;                   // the "Dame !" box shown
extern Arr<bool, 1, 3> BoutonPoignee;     // simple, double, triple enabled
extern bool BoutonMisereAtout, BoutonMisereTete;
extern bool BoutonFiniChien;              // the discard's "Fini !" enabled
extern bool CaseChelem, CaseChelem2, CaseChelem2Active;
extern bool FenetreActive;                // the main window enabled
extern QString TexteAppel;                // "Couleur appelee : ..." / "Dame appelee : ..."

void resetEtat();

// Drawing and window calls of the deal flow; inert until the table display lands.
void Rafraichir();                        // redraw labels and groups from the data above
void MajMess();                           // refresh the status prompt
void StopMess();
void activation();                        // bring the window forward
void CheckVotreTable();                   // hand the table window back
// The dog and handful overlays (drawn over the table; the panels hide meanwhile).
void affchien();                          // show the dog; enters state 2
void affpoignee();                        // show the handful of encour; enters state 8
void MontreChienOuEcart(bool dealt);
void affjeu();                            // draw the person's hand
void AfficheMisere(std::uint8_t seat);
void MontreAppele(std::uint8_t seat);     // the called partner's panel
void ArreteTempo();                       // stop the time limit and the countdown, hide the label

} // namespace Uinterface

namespace Usons {
void joueson(std::uint8_t son, std::uint8_t seat);
}
