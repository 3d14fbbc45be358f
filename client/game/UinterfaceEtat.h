#pragma once
// What the table shows of the deal, kept as data: the seat labels' texts and styles, which groups
// of buttons are up and which buttons are enabled, the selection state of the person's hand and
// the status prompts. The deal flow writes it; the table display (app/Uinterface.h) draws from
// it, told through the view's hooks below, which do nothing while no window is connected.

#include "game/Types.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Uinterface {

// Colours of the seat labels, by role (the theme gives the actual colours).
enum class Couleur : std::uint8_t { Normal, Points, Contrat, Prise, Preneur, Appele };

// What a seat announces once the bidding is over, as its labels keep it: a handful, a misere, or
// the taker found to be the called partner.
enum class TAnnonce : std::uint8_t { Poignee, DoublePoignee, TriplePoignee, MisereAtout, MisereTete, Appele };
TAnnonce AnnonceDe(TGenrePoignee genre);
// No bid on the contract label.
constexpr std::uint8_t SansContrat = 255;

// The seat labels hold what they show as facts; the table display composes the words.
struct TEtiquettes {
    std::uint8_t contrat = SansContrat; // the bid on the contract label
    bool chelem = false;                // the slam announced, after the bid
    std::vector<TAnnonce> annonces;     // in the order announced (the taker's on its own label)
    bool appele = false;                // the called partner, another seat than the taker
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
    GroupeMisere, BoutonRevoirChien, BoutonPliPrecedent, ImageChien;
// The card the taker called at five, shown beside the previous-trick button from the call on; 0
// none. The table display composes its words.
extern Tcarte AppelAffiche;
extern bool AutoPlay;                     // the AutoPlay button is down
extern bool AutoPlayActif;                // and enabled
extern Arr<bool, 0, 4> BoutonContrat;     // Passe .. Garde Contre enabled
extern Arr<bool, 0, 3> BoutonAppel;       // Coeur .. Trefle enabled
extern bool BoutonDame;                   // the "Dame !" box shown
extern Arr<bool, 1, 3> BoutonPoignee;     // simple, double, triple enabled
extern bool BoutonMisereAtout, BoutonMisereTete;
extern bool CaseChelem, CaseChelem2, CaseChelem2Active;
extern bool FenetreActive;                // the main window enabled

// Selection state of the person's displayed hand.
extern Arr<bool, 1, 30> baissee;            // per displayed card: lowered (true) or raised
extern std::uint8_t MaxCartChienInterdites; // trumps the taker's discard must contain
// Of the hand drawn, the cards raised, and the trumps among them: read from the hand and baissee.
std::uint8_t NbCartesMontees();
std::uint8_t NbSelInterdites();
// The discard's "Fini !" and the handful's "Finie !" are enabled while their choice is shown with
// as many cards raised as the discard, or the handful, holds.
bool BoutonFiniChien();
bool BoutonPoigneeFinie();
extern bool IsWaiting;                      // an overlay is shown and a click is awaited
extern bool ChienFait;                      // the discard is made
extern bool AppelFait;                      // the call is made

// The texts of the status bar's two panels.
extern Arr<QString, 0, 1> Panneaux;

void resetEtat();

// ---- The rules of the person's selection ---------------------------------------------------------

// Whether slot i of the person's displayed hand may be raised (or lowered again) for the discard
// or for the handful.
bool PeutSelectionnerChien(int slot);
bool PeutSelectionnerPoignee(int slot);
// The person, taker, makes the discard from this hand (the dog in it): the discard's controls
// come up, every card down, and the trumps the discard must hold asked of the rule.
void DebutSelectionEcart(const Tjou &preneur);

// ---- The seat labels' announcements --------------------------------------------------------------

// A seat's announcement (a handful, a misere, the taker its own partner) after the others.
void AjouteAnnonce(std::uint8_t seat, TAnnonce annonce);
// The slam announced follows the bid on the seat's contract label.
void AjouteChelem(std::uint8_t seat);
bool ChelemAffiche(std::uint8_t seat);

// ---- The seat labels of the bidding ----------------------------------------------------------------

// The seat's bid on its contract label as the bid is made, in the bid's colour above a pass.
void MontreEnchere(std::uint8_t seat);
// The taker's name and labels in the taker's colour.
void MarquePreneur(std::uint8_t seat);
// The bidding is over: the taker's labels in the taker's colours, the other seats' bids cleared
// (a slam announced with a bid that did not take stays in view).
void MontrePreneur(std::uint8_t preneur);
// The turn marker on the seat's name, off every other (0: on none).
void MarqueTour(std::uint8_t seat);

// ---- A deal shown from its state -------------------------------------------------------------------

// What the table shows of a deal put in its state at once (a resume), set from that state: past
// the bidding the taker's contract in the taker's colours, the slams, handfuls, miseres and called
// partner announced, the cards of the trick in progress, the previous-trick button, the turn
// marker (on the taker while the discard is awaited) and the person's hand. The bids of a deal
// still in its bidding are shown as they are made (MontreEnchere).
void MontreDonne(TStade stade);

// What a seat's labels say of the deal that a deal's state defines, however the deal got there.
struct TSiegeMontre {
    std::uint8_t couleursPreneur = 0; // of the name, contract and announcement, those in the taker's colour
    std::uint8_t contrat = SansContrat; // past the bidding, the contract on the seat's contract label
    bool chelem = false;              // the slam announced, on the contract label
    TGenrePoignee poignee = TGenrePoignee::Aucune; // the handful announced
    bool misereAtout = false, misereTete = false;  // the miseres announced
    bool appele = false;              // shown as the called partner (the taker too, when it is)
    Tcarte carteJouee = 0;
    bool aLaMain = false;
    bool operator==(const TSiegeMontre &) const = default;
};
// What the table shows of a deal that its state defines: the seats' labels, the person's hand and
// its selection, the previous-trick button, and what the deal asks of the person with its prompt.
struct TTableMontree {
    Arr<TSiegeMontre, 1, 5> sieges;
    std::uint8_t cartesEnMain = 0;  // the person's hand shown (Uextensions::NbCartesEnMain)
    // Of them raised: none between two moves. While the discard or the handful is chosen, the
    // person's choice, which the deal's state does not hold: the deal counts those of the raised
    // cards the choice may hold, up to its size, so that a card the rule keeps down, or one too
    // many, shows as a difference.
    std::uint8_t cartesLevees = 0;
    bool pliPrecedent = false;      // the previous-trick button, from the second trick's lead on
    Tcarte appel = 0;               // the called card shown (AppelAffiche)
    // The person's discard, card or handful's cards awaited (the wait DemandeEcart, DemandeCarte or
    // AnnoncePoignee sets, AttenteDe), else 0; and the prompt on the status bar's first panel then
    // (empty when nothing is asked).
    std::uint8_t demande = 0;
    QString invite;
    TSiegeMontre &operator[](int i) { return sieges[i]; }
    const TSiegeMontre &operator[](int i) const { return sieges[i]; }
    bool operator==(const TTableMontree &) const = default;
};
// The table a deal's state shows at a stage: what MontreDonne and the stages that ask the person
// put on the table.
TTableMontree TableDeLaDonne(TStade stade);
// The same read from the table's labels as they stand (the bids, which the state does not keep,
// left out; the bidding's wait too, which the state cannot tell from the pause after the person's
// bid).
TTableMontree TableAffichee(TStade stade);
// Live play shows the table a resume would: empty when the table shows what the deal's state
// does at the stage it stands at, else the first fact that differs.
QString TableIncoherente();

// ---- The deal's calls to the table display -------------------------------------------------------

// The prompt for a waiting state (empty when none).
QString Invite(std::uint8_t attente);
void MajMess();                           // the prompt, the click cursor and the time limit
void StartMess(int panel, const QString &text);
// What a panel shows of a text (empty for none).
QString TexteDuPanneau(int panel, const QString &text);
void StopMess(int panel);
void StopMess();
void Rafraichir();                        // redraw labels and groups from the data above
void activation();                        // bring the window forward
void CheckVotreTable();                   // hand the table window back
// The dog and handful overlays (drawn over the table; the panels hide meanwhile).
void affchien();                          // show the dog; enters state 2
void affpoignee();                        // show the handful of encour; enters state 8
void MontreChienOuEcart(bool dealt);
void affjeu();                            // draw the person's hand
void AfficheMisere(std::uint8_t seat);    // the seat's miseres not yet on its panel, with a voice
void AfficheMisere(const Tjou &record, int seat);
void MontreAppele(std::uint8_t seat);     // the called partner's panel
void ArreteTempo();                       // stop the time limit and the countdown, hide the label
void MontreTable();                       // the table drawn now, on screen, from the data above
void PlaceJoueurs();                      // the seat panels placed for the deal (every deal)

// The table display's hooks, connected by the program at start-up (app/ResetModele.h). Each
// draws or shows what the model has already written above.
struct TVue {
    std::function<void()> Rafraichir = [] {};
    // Rafraichir, then the window painted at once rather than when the event loop next idles.
    std::function<void()> Montre = [] {};
    std::function<void()> PlaceJoueurs = [] {};
    // The click cursor of a waiting state, bringing the window forward when a click is awaited.
    std::function<void(std::uint8_t attente)> Curseur = [](std::uint8_t) {};
    std::function<void(int panel, const QString &text)> Message = [](int, const QString &) {};
    // The time limit of a waiting state starts (its countdown when the person is to act).
    std::function<void(std::uint8_t attente, int intervalle)> DemarreTempo = [](std::uint8_t, int) {};
    std::function<void()> ArreteTempo = [] {};
    std::function<void()> activation = [] {};
    std::function<void()> CheckVotreTable = [] {};
    std::function<void()> affjeu = [] {};
    // Card `slot` of the person's hand drawn again, raised or lowered (Uextensions::Leve).
    std::function<void(int slot)> leveCarte = [](int) {};
    // The previous trick drawn over the table, its button off (Uextensions::RevoitPliPrecedent).
    std::function<void()> MontrePliPrecedent = [] {};
    // The keyboard focus on "Passe" as the person is to bid (the groups shown first).
    std::function<void()> FocusPasse = [] {};
    // The dog (with its caption) and a shown handful over the table.
    std::function<void()> affchien = [] {};
    std::function<void()> affpoignee = [] {};
    std::function<void(bool dealt)> MontreChienOuEcart = [](bool) {};
    // Plays a sound of a seat (0 for none); false when nothing started.
    std::function<bool(std::uint8_t son, std::uint8_t seat)> joueson = [](std::uint8_t, std::uint8_t) { return false; };
    // Chooses the sound theme and the sound files of the coming deal.
    std::function<void()> construitSons = [] {};
    // The play help and the hands viewer follow the deal when they are shown.
    std::function<void()> MajAideAuJeu = [] {};
    std::function<void()> MajVoirLesJeux = [] {};
    // A deal starts at a network table: the start menu goes, the menus and the windows of the
    // table take their state for the deal (the seats' names are known).
    std::function<void()> DebutDonneReseau = [] {};
};
extern TVue Vue;

} // namespace Uinterface

namespace Usons {
// Plays a sound of the program for a seat (0 for none), through the table display's hook; false
// when nothing was started.
bool joueson(std::uint8_t son, std::uint8_t seat);
}
