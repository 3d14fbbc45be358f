// The engine: its state (Etat) with every routine as a member function, so that a routine's
// body reads like its rules: `if (cpe[jr][prn][cnp] == 1) az[jr][f] = 99;`.
//
// Conventions (see README.md beside this file):
// - Routines keep their given names and, like the tables, are members of Moteur. A routine
//   is defined in the .cpp of its own area: `void Moteur::calculs() { ... }`.
// - Declarations below are grouped by area; add a routine's declaration to its area's group.
// - The shared counters (f, i, j, gh, poub, ...) are members too: a routine that calls another
//   finds them changed, exactly as the rules expect. Never shadow them with locals of the same
//   name in routine bodies; small helpers of your own may use locals freely.
// - The library holds one instance, `moteur`; tests create their own (`Moteur m{};`).
#pragma once

#include <cassert>

#include "model/Etat.h"

namespace velmorin64 {

struct Moteur : Etat {
    // ---- model: reset, classification and utilities --------------------------------
    void raz();
    void sub1900();
    void sub41900();
    int mod(int x) const;
    int lacarteserajouee(int c);
    int auchien(int c) const;
    int jaipas(int c);
    int dejapose(int c);
    int tombe(int s, int k);
    void sub8150();
    int pointrestantdef();

    // ---- model: bidding ------------------------------------------------------------
    // The bid as the rules give it; expects 18 distinct cards 0..77 (the export checks).
    int enchere(const int *jeu, int meilleure, int minimum);

    // ---- model: handfuls, discard and set-up evaluations ---------------------------
    void traitpoignee();
    void test_poignee_def();
    void test_poignee_montrable();
    void sub9000();
    void suit19000();
    void longe();
    void test_chien();
    void test_apecart();
    void ordre();
    void ordre1();
    void ordre2();
    void mari();
    void force_main();
    void longueforte();
    void test_def_petit();
    void quandyveux();
    // The taker's discard from his 24 cards: the k-th card (1..6) of the six; expects a dog
    // of six distinct cards among 24 distinct cards 0..77 (the export checks).
    int faire_ecart(const int *chien, const int *jeu, int k);

    // ---- evaluation: per-card bookkeeping ------------------------------------------
    void calculs();
    // Without `complet`, only what later cards read: the two-suited and cannot-be-void tables
    // are left for the last card before the decision.
    void calculprn(bool complet = true);
    // While Carte replays (suivi.actif), which codes -1..126 the taker's discard holds, one
    // byte each at code + 1: the discard cannot change while cards are replayed. Carte reads
    // the discard into it as the replay begins.
    unsigned char ecartees[128];
    void lisEcart();

    // ---- inference -----------------------------------------------------------------
    void maitres();
    void annonces();
    void coupesuppo();
    void coupesuppoprn();
    // Without `complet`, only what later cards read: the strong hand itself is left unread.
    void mainforte(bool complet = true);
    void detect_petit();
    void detectPetitRegles();
    void test_chasse();
    // Helpers of the inference routines above.
    void maitresSuivre();
    void maitresAtout();
    void maitresDefausse();
    bool partenaireNonSec() const;
    int placeDans(int siege) const;
    void premierDoubleton(int siege, int carte);
    bool petitChez(int siege) const;
    void marquePetit(int siege);
    bool sec(int siege) const;
    void mainforteCouleur(int coul, int chien, int limite);
    void petitCandidats();
    void mainforteSuivi();
    void mainforteComplete();
    bool partenairesNonSecs() const;
    bool partenairesNonSecsUn() const;
    // The steps of coupesuppo, in the order it runs them.
    void csObligPetit();
    void csImpair();
    void csMinPosteriori();
    void csMinBaisse();
    void csMinReleve();
    void csPetitPlusDefendable();
    void csPointpose();
    void csIlapasleroi();
    void csIlapasladame();
    void csDernierPetit();
    void csTireDansLeVide();
    void csEnMontant();
    void csAtoutEnDef();
    void csRetraitEnMontant();
    void csExcuseSurAtout();
    void csMaitreTire();
    void csHonneurPerdu();
    void csPliPrisParPreneur();
    void csEntameVide();
    void csForcages();
    void csMaxPetitAnno();
    void csBornes();
    void csBornesHautes(int v);
    // `masques`: the bit sets the bounds pass already took (played, v's hand, the two handfuls).
    void csBornesBasses(int v);
    void csNbce();
    void csPreneurSansAtout();
    void csMinDeux();
    void csMaitreCoupe();
    void csPetitSousPreneur();
    void csBip();
    void csChasse();
    void csJoueAuPli();
    void csDeuxMains();
    void csNbcePreneur();
    void csNbc();
    void csFer();
    void csPoigneePreneur();
    void csChien();
    void csSurc();
    void csFerFin();
    void csRetraits();
    void csRoisSecs();
    void csNbFoisMaitre();
    void csQuePoignee();
    void csPlusDeCouleur();
    void csScore();
    void csPiececoupee();
    // Small readings the steps share.
    int suivantApres() const;
    int atoutsJoues() const;
    int joueAuPli(int siege) const;
    bool tientCarte(int siege, int carte) const;
    void retireDame(int s);

    // ---- play: shared evaluations --------------------------------------------------
    void test_toutmaitre();
    void sequences();
    void nbrefausse();  // defined with the taker's strength, in model/Force.cpp
    void test_main_atout();
    void test_fermeture();
    void test_yaquela();
    void rien_poser();
    void pas2pour1();
    void posepetit();
    void posedefense();
    int atoutpossible();
    int pointaprendre();
    int pointrestantdehors();
    int excusepossib();
    int defgros();

    // ---- play: leads, following, trumps, discards ----------------------------------
    // One file per family (see README.md). Each chooses by its own rules; one that may decline
    // leaves its answer unset as noted, and `repli` guards a state that would leave no card.
    void sauve_petit();   // play/EntreesSpeciales.cpp; declines: poub stays 99
    void tenue();         // play/EntreesSpeciales.cpp; declines: poub stays 99
    void preentame();     // play/EntreesSpeciales.cpp; declines: poub stays 99
    void entame1();       // play/EntameDefense.cpp; declines: poub stays 99
    void entame3();       // play/EntameDefense.cpp
    void entamepren();    // play/EntamePreneur.cpp
    void debord();        // play/Debord.cpp
    void debord_prn();    // play/DebordPreneur.cpp; declines: f = 99
    void fournipre();     // play/Fournipre.cpp
    void fourniture3();   // play/Fourniture.cpp
    void atoutdef();      // play/AtoutDefense.cpp
    void atoutprn();      // play/AtoutPreneur.cpp
    void defauss();       // play/Defausse.cpp
    void defauss_prn();   // play/Defausse.cpp
    // The steps of debord (play/Debord.cpp), each true when it led a card; the common
    // sequence always leads.
    bool debordOblig();
    bool debordDeuxCartes();
    bool debordHonneurs();
    bool debordToutTombe();
    bool debordAtouts();  // false also when the engine's trumps send it to the common sequence
    bool debordPartenaire();
    bool debordTete(int s);
    void debordCommun();
    // The steps of debord_prn (play/DebordPreneur.cpp): the long suit and trump control, each
    // true when it led or declined (f = 99), then the masters and fallbacks, which always lead.
    bool debordPrnLongue();
    bool debordPrnAtouts();
    void debordPrnMaitres();
    bool debordPrnJoue(int k);
    bool debordPrnDecline();
    bool debordPrnSousMaitre(int s);
    bool debordPrnPetites(int s);
    bool debordPrnLongueSuite();
    bool debordPrnMotif(int k, int g);
    // The steps of sauve_petit and tenue (play/EntreesSpeciales.cpp); a lead copies the card
    // into poub.
    void entreeJoue(int k);
    bool sauveMaitreOuBasse();
    bool sauvePetitTenu();  // true when it declined
    void sauvePetitAilleurs();
    bool tenueAtout();
    // The sections of preentame (play/EntreesSpecialesPreentame.cpp), run in order: each passes
    // on, goes to the closing choice, or ends the call (a card led, or a decline).
    enum SuitePreentame : int { PE_SUITE, PE_FERME, PE_FINI };
    int preEntameJoue();
    int preEntameFin();
    int preEntameEnvoi();
    void preEntameHonneurs();
    int preEntameSignal();
    bool preEntameMaitreOblige();
    int preEntameGardes();
    void preEntameFermeture();

    // ---- play: the defender's trump play, its sections and shared steps ---------------
    // (play/AtoutDefense*.cpp). A section returns true once it has chosen; a shared step
    // always chooses. `relais` counts the hand-overs between excuse_ou_petit and atout_second.
    bool atoutdef_joue();
    bool atout_plus_haut();
    bool atout_plus_bas();
    bool atout_second(int relais = 0);
    bool excuse_ou_petit(int relais = 0);
    bool atoutdef_petit();
    bool atoutdef_coupe();            // no trump in the trick, the taker still to play
    bool atoutdef_coupe_apres();      // no trump in the trick, the taker has played
    bool atoutdef_atout_au_pli();     // a trump in the trick: the Excuse, the Petit, end games
    bool atoutdef_surcoupe();         // over-trumping: the entry and a trump lead
    bool atoutdef_surcoupe_apres();   // a trump lead the taker has played to
    bool atoutdef_surcoupe_couleur(); // a side suit ruffed
    bool atoutdef_sous();             // no trump above the trick's
    bool atoutdef_garde_petit(int borne);     // the Petit-guard scan
    bool atoutdef_au_dessus(int x, int y);    // the over-the-partners scan (y 0: one partner)
    bool atoutdef_second_haut();              // the second-highest scan
    void posepetit_echelle(int dehors);       // posepetit's release ladder

    // ---- play: the taker's trump play, its rules and shared steps (play/AtoutPreneur*.cpp) -
    // Each step answers the step it hands over to, or AP_FIN once it has played (atoutprn_joue);
    // atoutprn runs them in turn and bounds the hand-overs.
    enum EtapeAtoutPrn : int {
        AP_FIN,
        AP_BAS_PETIT,        // the low-trump choice from its first step (the Petit first)
        AP_BAS,              // the low-trump choice from its second step
        AP_SURE_DUM,         // the safe ruff against dum
        AP_SURE_DUF,         // the safe ruff against duf
        AP_PRECIEUX_PETIT,   // a valuable trick, from the Petit rules
        AP_PRECIEUX_EXCUSE,  // a valuable trick, from the Excuse rules
        AP_PETITS,           // a small trick
        AP_ATOUT_PLI,        // a trump in the trick: the entry split
        AP_EXCUSE_ATOUT,     // trumps led: the Excuse rules
        AP_DECISION_EXCUSE,  // trumps led: the Excuse decision
        AP_COUPE,            // a side suit ruffed
        AP_REPARTITION,      // the over-trump dispatch
        AP_TROISIEME,        // the third-seat over-trump
        AP_DEUXIEME,         // the second-seat over-trump
        AP_SURCOUPE_BASSE,   // the lowest over-trump
        AP_SOUS,             // the under-trump rules
    };
    int atoutprn_etape(int etape);
    int atoutprn_joue(int k);            // plays slot k (0: the lowest legal trump), AP_FIN
    int atoutprn_entree();               // the first rules, up to the split by the trick's value
    bool atoutprn_motif(int q);          // the ruff patterns Q1..Q8
    bool atoutprn_gagnant(bool prendre); // the winner tests W1 (prendre) and W3
    bool atoutprn_gagnant_vide(int v);   // W2 for the taker's void suit v
    bool atoutprn_regles_petit(bool precieux);
    int atoutprn_tete();                 // the slot of tete_sequence, 0 when not held
    int atoutprn_precieux(bool petit);
    int atoutprn_petits();
    int atoutprn_suite(int k, char variante);  // the run choice: a slot; 0 for D's single trump
    int atoutprn_bas(bool petit);
    int atoutprn_sure_dum();
    int atoutprn_sure_duf();
    void atoutprn_points(int &s);        // the points-to-give test; s its suit counter
    int atoutprn_atout_pli();
    int atoutprn_excuse_atout();
    int atoutprn_decision_excuse();
    int atoutprn_coupe();
    bool atoutprn_tentative(char variante, bool honneurs);  // the over-trump attempt
    int atoutprn_repartition();
    int atoutprn_troisieme();
    int atoutprn_deuxieme();
    int atoutprn_bandes(bool troisieme);
    int atoutprn_surcoupe_basse();
    int atoutprn_sous();

    // ---- play: the sections of defauss (play/Defausse*.cpp) ---------------------------
    // defauss is one chain of rules in sections; a section runs from its first rule and
    // answers the section that follows, or DEF_SORTIE once it has put the slot to play in f.
    // Control never returns to a section that handed over, except where the rules restart the
    // unloading core; defaussDepuis bounds the hand-overs and ends a cycle on the lowest card.
    enum SectionDefausse : int {
        DEF_SORTIE,             // f holds the slot to play
        DEF_ENTREE,             // the first routing rules
        DEF_PRENEUR_A_JOUER,    // routing while the taker is still to play
        DEF_PRENEUR_GAGNE,      // routing when the taker wins the trick so far
        DEF_COMPTE_COUPE,       // the reckoning against the taker's side-suit card
        DEF_CARTE_MAITRESSE,    // the taker has played the master card
        DEF_FIN_ET_VIDES,       // end game, the taker's void, his trump lead
        DEF_ATOUTS_PARTENAIRES, // trump lead: the partners' trumps
        DEF_COULEUR_MENEE,      // side-suit lead
        DEF_GENERALE,           // the general discard
        DEF_DECHARGE,           // honour unloading
        DEF_PETITE_DECHARGE,    // small-honour unloading
        DEF_NOYAU,              // the unloading core, its first rule
        DEF_PASSES,             // the unloading passes by suit, their first rule
        DEF_EXCUSE_OU_BAS,      // the Excuse, else the lowest-ranked card
        DEF_PLUS_HAUT,          // the highest honour held
        DEF_JOUE_H,             // the card in h
        DEF_DONNE_POINTS,       // giving points to the defence's trick
        NB_SECTIONS_DEFAUSSE
    };
    // Runs defauss from a section to its exit: cx holds the card played.
    void defaussDepuis(int section);
    int defaussSection(int section);
    int defaussEntree();
    int defaussFinParFer();
    int defaussPreneurAJouer();
    int defaussPreneurGagne();
    int defaussCompteCoupe();
    int defaussCarteMaitresse();
    int defaussFinEtVides();
    int defaussAtoutsPartenaires();
    int defaussCouleurMenee();
    int defaussDecharge();
    int defaussPetiteDecharge();
    int defaussNoyau();
    int defaussPasses();
    int defaussGenerale();
    int defaussExcuseOuBas();
    int defaussPlusHaut();
    int defaussJoueH();
    int defaussDonnePoints();
    // The general discard's stretches, in order: DEF_SORTIE when one plays, DEF_EXCUSE_OU_BAS
    // from the first, AUCUNE to go on with the next.
    int generaleFins();
    int generaleFinDeDonne();
    int generaleGardes();
    int generaleCourtes();
    int generaleMaitres();
    void generaleDernieres();

    // ---- play: following suit (play/Fourniture*.cpp, play/Fournipre.cpp) ---------------
    // The sections of fourniture3 and fournipre each answer the shared step their rule hands
    // over to (FOURNI_JOUE: play slot f), or FOURNI_SUITE when none of their rules chose.
    enum Fourni : int {
        FOURNI_SUITE,
        FOURNI_JOUE,
        FOURNI_HAUTE,
        FOURNI_GAGNE,
        FOURNI_PLAFOND,
        FOURNI_SECONDE,
        FOURNI_BASSE,
        FOURNI_HAUTE_SINON_BASSE,
        FOURNI_EXCUSE_LONGUE,  // fournipre only
    };
    int fourni_joue(int slot);          // f = slot, then FOURNI_JOUE
    void fourni_pas(int pas);           // fourniture3's shared steps, from `pas` on
    int fourni_premiers();              // trick 15's Excuse; all trumps out (nbfodef)
    int fourni_decharge();              // coupesure, unloading, the last tricks
    int fourni_preneur_gagne();         // the taker wins a trick he did not lead
    int fourni_avant_preneur();         // before the taker: first rules, his known voids
    int fourni_avant_general();         // before the taker: the general case
    int fourni_moyenne(bool avance0);   // a middle card, for the general case
    int fourni_apres_preneur();         // after the taker, a defender winning
    int fourni_preneur_mene();          // the taker led the trick:
    int fourni_mene_premiers();         //   trick 15's Excuse, end games, his voids
    int fourni_mene_couvre();           //   covering rules, the suit's early leads
    int fourni_mene_reprise();          //   the second lead of his suit, honour families
    int fourni_mene_honneur();          //   he wins: the master doubleton, his honour leads
    int fourni_mene_petite();           //   he wins with a small card: group A, the master
    int fourni_sous_maitre(int k);      //   the top honour (slot k) is the master
    int fourni_sous_honneur(int k);     //   a lower top honour (slot k)
    int fourni_sans_honneur();          //   no honour of the suit
    int fourni_partenaire();            //   a partner wins his trick
    void fournipre_pas(int pas);        // fournipre's selection steps, from `pas` on
    int fournipre_entree();             // its entry rules
    int fournipre_quatrieme();          // the taker plays fourth
    int fournipre_avant();              // the taker plays second or third

    // ---- play: the sections of the taker's lead (play/EntamePreneur*.cpp) -------------
    // entamepren runs its entry calls and first rules, then the sections in this order. A
    // section answers with the section to run next (itself + 1 when no rule applied) or
    // EP_CHOISI when a rule chose slot f; only the losing-card check goes back, once, to
    // EP_COULEUR.
    enum EtapeEp : int {
        EP_RIEN = -1,       // within a section: nothing found, the next rule runs
        EP_CHOISI,
        EP_TROIS_CARTES,    // trick 15: the points against the contract's target
        EP_ATOUT_SEUL,      // at most one defender may hold trumps
        EP_FIN_DE_JEU,      // tricks 14 and 16, and the grades cleared
        EP_PETIT_DEHORS,    // hunting the Petit
        EP_PLAN,            // plan tests and the early trump lead
        EP_MAITRES_FIN,     // end-game masters and trump-strength hand-overs
        EP_TIRAGE,          // whether the trumps out can be drawn (flags in poub2, poub)
        EP_LONGUE_MAITRES,  // the long suit's masters
        EP_VIDES,           // void leads and the low-card mark
        EP_ATOUTS_HAUTS,    // the trump walk from the top masters
        EP_INSISTE,         // whether to keep drawing trumps
        EP_CHOIX_ATOUT,     // which trump to lead
        EP_COTES,           // side suits before the long suit
        EP_LONGUE,          // the long suit
        EP_COULEUR,         // the main suit choice (where the restart lands)
        EP_PERDANTES,       // side masters and losing cards
        EP_COMPTES,         // trump leads by trump counts
        EP_DERNIER,         // the last leads; always chooses
    };
    void epEntree();             // the entry calls: the taker's grades, runs and winners
    void epChaine(int etape);    // the sections from `etape` on, then plays slot f
    int epSection(int etape);
    int epTroisCartes();
    int epAtoutSeul();
    int epFinDeJeu();
    int epPetitDehors();
    int epPlan();
    int epMaitresFin();
    int epTirage();
    int epLongueMaitres();
    int epVides();
    int epAtoutsHauts();
    int epAtoutCase();           // the rules for one trump slot f; EP_RIEN: next slot
    int epTroisHauts();          // the three top trumps in slots f..f-2; EP_RIEN: declined
    int epDeuxHauts();           // the two top trumps in slots f, f-1; EP_RIEN: declined
    int epMaitreSeul();          // the master trump alone in slot f; EP_RIEN: declined
    int epVideCote();            // the void lead in a side suit; EP_RIEN: none
    int epVideLongue(bool petites);  // the void lead in the long suit; EP_RIEN: none
    void epMarqueBasse();        // the low-card mark cart_bass
    int epInsiste();
    int epChoixAtout();
    int epCotes();
    int epLongue();
    int epCouleur();
    int epPerdantes();
    int epComptes();
    int epDernier();
    int epPerdante(int s);       // the losing-card scans of suit s; EP_RIEN: none found
    int epControle();            // the losing-card check of slot f
    void epDernierAtout(int s);  // the last-trump choice over the master of s in slot f

    // ---- play: the general lead's chain (play/EntameDefense*.cpp) ----------------------
    // Where the chain goes on after a rule: the next rule (nothing chosen), one of the four
    // selection tails, the card already played, or the phase a rule jumps to. The phases are
    // members so that tests can run one on a laid-out state and read what it hands over.
    enum Suite : int {
        SUITE_RIEN,
        SUITE_JOUEE,
        SUITE_FENTE,        // slot f, through the suit post-check
        SUITE_PLAGE_HAUTE,  // the highest card of [d, h], played at once
        SUITE_PLAGE_BASSE,  // the lowest card of [d, h], through the suit post-check
        SUITE_HONNEURS,     // the honour fallback
        // The master-trump ranges when its slot holds the Petit or the Excuse: an honour
        // fallback that finds nothing goes on with the next rule of the last ranges.
        SUITE_PLAGE_HAUTE_ATOUT,
        SUITE_PLAGE_BASSE_ATOUT,
        SUITE_PHASE_C,
        SUITE_PHASE_D,
        SUITE_SURCOUPES,
        SUITE_DECISION_ATOUT,
        SUITE_PHASE_F,
        SUITE_PHASE_G,
        SUITE_PHASE_H,
        SUITE_PHASE_I,
    };
    Suite e3CoupesPartenaire();   // phase A
    Suite e3FinsDePartie();       // phase B
    Suite e3MainForte();          // phase C (val3, val4 set by the caller)
    Suite e3CoupeDev();           // phase D, with the Petit gate
    Suite e3Surcoupes();          // phase E, the over-ruff leads
    Suite e3DecisionAtout();      // phase E, the trump-lead decision
    Suite e3Couleurs();           // phase F
    Suite e3VidesPreneur();       // phase F: taker-void suits, the strong hand's, the marks
    Suite e3Forcages();           // phase F: forcing leads and honour leads
    Suite e3Retours();            // phase F: returns to opened suits, Excuse leads, long suits
    Suite e3Ouvertures();         // phase F: opening a suit by the dog; leaves poub1
    Suite e3Branches();           // phase G
    Suite e3ChoixCouleur();       // phase H
    Suite e3DernieresPlages(int regle);  // phase I from its rule `regle` (1..5)
    void e3Suite(Suite depart);   // the chain from a phase or a tail on, until it plays
    Suite e3Honneurs();           // the honour fallback: SUITE_FENTE or SUITE_RIEN
    void e3ControleCouleur();     // the suit post-check of slot f, which plays

    // ---- play: the laws of play and the shared fallback (play/Repli.cpp) -------------
    // Whether the seat jr may play card c on the trick as it stands (p[1..crt]): follow the
    // suit asked, else trump, over-trumping when it can, else anything; the Excuse always.
    bool permise(int c) const;
    // The answer of a routine whose rules are not built yet: the lowest card of the hand that
    // the laws of play allow, counted in replis[routine].
    void repli(int routine);

    // ---- decision ------------------------------------------------------------------
    // The card question: resets, rebuilds the deal from the arguments (the arrays are only
    // read), replays the cards played and answers at the first unplayed place; 18 for a
    // complete deal, 99 without touching the state when an argument is wrong.
    int Carte(int siege, int donneur, int preneur, const int *chien, int contrat,
              const int *main, const int *joues, const int *ecart, int montrees, int ignore,
              const int *poignees, int chelem, int question, int indice);
    // Whether the arguments describe one seat's consistent view of a deal in progress.
    static bool argumentsValides(int siege, int donneur, int preneur, const int *chien,
                                 int contrat, const int *main, const int *joues,
                                 const int *ecart, int montrees, const int *poignees,
                                 int chelem, int question, int indice);
    // The card question up to its decision, on arguments already checked: the reset, the
    // set-up and the replay. True when it stopped at the seat's place (the decision is due),
    // false when the deal is complete.
    bool rejeu(int siege, int donneur, int preneur, const int *chien, int contrat,
               const int *main, const int *joues, const int *ecart, int montrees,
               const int *poignees, int chelem, int question, int indice);
    void rejoueCarte(int c, bool derniere = true);
    bool finDePli();
    void trieMain(int n);
    void compterPli();
    void sub2000();
    // The steps of the play decision (decision/sub2000.cpp).
    void sortie();          // the common exit: plays slot f
    void entamePreneur();   // the taker's lead, rules L1 and L2
    void entameDefense();   // the defender's lead: its own rules, then the lead chain
    void chaine_entame();
    void suitCouleur();     // the seat holds the side suit led
    void routeAtout();      // trumps led, or void in the side suit led
    // The defender's own lead rules (decision/EntameDirecte.cpp): true when they decided
    // (a slot played through the common exit, or debord's card), false to go on with the
    // lead chain.
    bool entame_directe();
    // Its groups of rules, in order; each answers the group to go on with, or how the
    // decision ends. Jumps only go forward (to the long-trump lead, to the estimate rules).
    enum EtapeEntame : int {
        ED_FIN_DONNE,  // tricks 15 and 16, the hand-overs to debord
        ED_PETIT,      // the Petit, the ambulance, the last side card, the guard signal
        ED_ATOUT,      // the handful gate, the Excuse shown, the Petit holder's trump leads
        ED_MAITRE,     // leading from the master trump
        ED_ESTIME,     // the estimate of the taker's trumps
        ED_LONGUE,     // the long-trump lead
        ED_GARDE,      // the guard-signal leads
        ED_PETIT_FIN,  // the Petit led at the end
        ED_JOUE,       // play slot f
        ED_DEBORD,     // debord has played
        ED_CHAINE,     // hand over to the lead chain
    };
    int edFinDonne();
    int edPetit();
    int edAtout();
    int edMaitre();
    int edMaitreUnique();  // the master trump as the last trump
    int edEstime();
    int edLongue();
    int edGarde();
    int edPetitFin();
    // The trump-selection patterns: true with f on the slot to lead.
    enum FormeMaitre : int { MAITRE_SEUL, MAITRE_O1B, MAITRE_O2 };
    enum FormePaire : int { PAIRE, PAIRE_SANS_PETIT, PAIRE_SANS_EXCUSE_PETIT };
    bool entame_maitre(int forme);
    bool entame_paire(int forme);
    bool entame_impair_bas();
    bool entame_impair_milieu(bool xseSeul = false);  // xseSeul: step (b) asks only xse = 1
    bool entame_plus_bas();

    // ---- what the last decision did ---------------------------------------------------
    // Outside the state proper: no rule reads them. The reset clears them; the decision sets
    // them, so that tests and tools can see which route answered and which routines still
    // fall back.
    enum Route : int {
        ROUTE_AUCUNE,
        ROUTE_POIGNEE,           // routes 1 and 2: the handful question
        ROUTE_FORCEE,            // routes 3 and 4: the last two cards
        ROUTE_ENTAME_PRENEUR,    // route 5
        ROUTE_ENTAME_DEFENSE,    // routes 6 and 8
        ROUTE_DEBORD,            // route 9: the taker led the Excuse
        ROUTE_FOURNI_PRENEUR,
        ROUTE_FOURNI_DEFENSE,
        ROUTE_ATOUT_PRENEUR,
        ROUTE_ATOUT_DEFENSE,
        ROUTE_DEFAUSSE_PRENEUR,
        ROUTE_DEFAUSSE_DEFENSE,
        NB_ROUTES
    };
    enum Repli : int {
        REPLI_ENTAME3,
        REPLI_ENTAMEPREN,
        REPLI_FOURNIPRE,
        REPLI_FOURNITURE3,
        REPLI_ATOUTPRN,
        REPLI_ATOUTDEF,
        REPLI_DEFAUSS,
        REPLI_DEFAUSS_PRN,
        REPLI_DEBORD,
        NB_REPLIS
    };
    // The optional routines the decision tried, one bit each.
    enum Essai : unsigned {
        ESSAI_ENTAME_DIRECTE = 1u << 0,
        ESSAI_SAUVE_PETIT = 1u << 1,
        ESSAI_TENUE = 1u << 2,
        ESSAI_PREENTAME = 1u << 3,
        ESSAI_ENTAME1 = 1u << 4,
        ESSAI_DEBORD_PRN = 1u << 5,
    };
    int route;
    unsigned essais;
    int replis[NB_REPLIS];  // fallback answers per routine
    int noyaux;             // runs of defauss's unloading core
    int coupures;           // defauss calls whose hand-overs its cycle guard cut short

    // Set, every card replayed gets even the readings only the decision uses (they are
    // otherwise made for the last card alone); a replay must leave the same state either way.
    bool toutRelire;

    // ---- running sets of the replay -----------------------------------------------
    // While Carte replays, rejoueCarte keeps the cards of tc[1..vv] and the engine's own cards
    // az[moi][1..18 - pli] one bit each (card c: bit c % 64 of word c / 64), outside the
    // state, whose bytes never hold them. They are read only during that replay and for the
    // vv they stand for; at any other time (tables set by hand, an Etat copied alone) the
    // readings below scan the tables.
    struct Suivi {
        bool actif;  // set by Carte for the length of its replay
        int vv;      // the vv the sets stand for, -1 for none
        int atouts;  // cards 0..21 played
        unsigned long long joues[2];
        unsigned long long main[2];
    };
    Suivi suivi;
    // The taker's trump bounds of the four seats as coupesuppoprn's pass last left them at rest,
    // with the played and held trumps they rest on: while all still hold, the pass would move
    // nothing (inference/VuePreneur.cpp).
    struct BornesPrn {
        bool valide;
        int prn;
        unsigned long joues, enMain;
        unsigned long bornes;  // the trumps 0..21 the seats still tested rest against
        int haut[4], bas[4], sec[4];
    };
    BornesPrn bornesPrn;
    bool suiviCourant() const { return suivi.actif && suivi.vv == vv; }
    void suiviDebut();
    void suiviFin();
    void suiviCarte();
    void suiviRefait();
    unsigned long jouesAtouts21() const;  // masque21 of the cards played
    unsigned long mainAtouts21() const;   // masque21 of the engine's row
    bool jouee(int c) const;              // c is among tc[1..vv]
    int jouesSous(int c) const;           // cards played below c; -1 when the sets are not current
    // The same readings from the tables themselves.
    int atoutsJouesTables() const;
    unsigned long jouesAtouts21Tables() const;
    unsigned long mainAtouts21Tables() const;
};

// Small readings every replayed card runs many times, defined here so that they inline.
inline void Moteur::sub1900()
{
    nct = couleurDe(z);
    if (nct == AUCUNE) return;  // no card: the range keeps the previous classification
    d = basDe(nct);
    h = hautDe(nct);
}

// The twin of sub1900, so that a routine can keep two classifications at once.
inline void Moteur::sub41900()
{
    nctx = couleurDe(z);
    if (nctx == AUCUNE) return;
    dx = basDe(nctx);
    hx = hautDe(nctx);
}

// The seat that plays after the card being replayed: the trick's winner once it is complete.
inline int Moteur::suivantApres() const
{
    return crt == 4 ? mtr : siegeApres(jr);
}

// The played-to-this-trick flag of a seat.
inline int Moteur::joueAuPli(int siege) const
{
    if (siege == prn) return pj;
    if (siege == duf) return dufj;
    if (siege == dum) return dumj;
    if (siege == dev) return devj;
    return 0;
}

// Whether `siege` is out of trumps in the eyes of jr.
inline bool Moteur::sec(int siege) const
{
    return cpe[jr][siege][ATOUT] == 1;
}

// Whether a seat's row shows the Petit (the row is sorted, the Excuse first).
inline bool Moteur::petitChez(int siege) const
{
    return az[siege][1] == PETIT || az[siege][2] == PETIT;
}

inline void Moteur::csJoueAuPli()
{
    if (jr == prn) pj = 1;
    if (jr == dum) dumj = 1;
    if (jr == duf) dufj = 1;
    if (jr == dev) devj = 1;
}

// ---- The running sets' readings on every card (the rest is in inference/Inference.cpp) ----

// The card cx has just joined tc, and left the engine's row when it was the engine's.
inline void Moteur::suiviCarte()
{
    if (!suivi.actif) return;
    const unsigned c = static_cast<unsigned>(cx);
    if (suivi.vv != vv - 1 || c >= NB_CARTES) {
        suiviRefait();
        return;
    }
    const unsigned long long bit = 1ULL << (c & 63);
    suivi.joues[c >> 6] |= bit;
    suivi.atouts += c <= 21;
    if (jr == moi) suivi.main[c >> 6] &= ~bit;
    suivi.vv = vv;
}

inline int Moteur::atoutsJoues() const
{
    if (!suiviCourant()) return atoutsJouesTables();
    assert(suivi.atouts == atoutsJouesTables());
    return suivi.atouts;
}

inline unsigned long Moteur::jouesAtouts21() const
{
    if (!suiviCourant()) return jouesAtouts21Tables();
    const unsigned long m = suivi.joues[0] & ((1ul << 22) - 1);
    assert(m == jouesAtouts21Tables());
    return m;
}

inline unsigned long Moteur::mainAtouts21() const
{
    if (!suiviCourant()) return mainAtouts21Tables();
    const unsigned long m = suivi.main[0] & ((1ul << 22) - 1);
    assert(m == mainAtouts21Tables());
    return m;
}

// The bits set in x, without a call: the build targets no particular processor.
inline int compteBits(unsigned long long x)
{
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

inline int Moteur::jouesSous(int c) const
{
    const unsigned u = static_cast<unsigned>(c);
    if (!suiviCourant() || u >= NB_CARTES) return -1;
    const unsigned long long sous = (1ULL << (u & 63)) - 1;
    return u < 64 ? compteBits(suivi.joues[0] & sous)
                  : compteBits(suivi.joues[0]) + compteBits(suivi.joues[1] & sous);
}

// The library's one instance; it lives in static storage, so it starts zeroed with no
// constructor running.
extern Moteur moteur;

// Sorts t[0..n-1] ascending in place (hands and handfuls are at most 24 cards).
void trierCroissant(int *t, int n);

}  // namespace velmorin64
