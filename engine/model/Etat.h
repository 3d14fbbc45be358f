// The whole state of the engine: every table and scalar its routines share.
// A plain aggregate: zero-initialised where it lives, no constructor code, no pointers.
// Sizes follow Types.h: suit- and seat-indexed tables run 0..5, hand rows reach slot 29.
#pragma once

#include "model/Types.h"

namespace velmorin64 {

struct Etat {
    // ---- The call's arguments and the seats' roles ---------------------------------
    int moi;               // the engine's own seat
    int jr;                // the seat being processed (1 during the bid and the discard)
    int dtr;               // the dealer
    int prn;               // the taker
    int duf, dum, dev;     // the defenders after, opposite and before the taker
    int cp;                // contract 1..4; the bid leaves its answer here
    int poimontr;          // handfuls shown in the deal, 0..2
    int interrog_poignee;  // 1 when the call asks the handful question
    int lis_atout;         // handful index of that question
    int cartetest;         // fourth card of the hand as passed, before sorting

    // ---- The deal as passed in -------------------------------------------------------
    int az[NS][NSLOTS];    // hands [seat][slot]; slot 0 = -2, sorted cards, then 99
    int chi[NCHIEN];       // the dog [1..6]; the discard's answer is left here
    int eca[NCHIEN];       // the taker's discard [1..6]
    int tn[NHIST];         // cards in playing order: trick t, position k at 4t + k
    int poi[NS][NPOI];     // shown handfuls [seat][1..22], 99-padded

    // ---- Replay position and the current trick ---------------------------------------
    int pli;               // completed tricks 0..17 (-6 during the discard)
    int crt;               // cards already in the current trick
    int p[NS];             // cards of the current trick [position 1..4]
    int cnp;               // suit code of the current trick's lead
    int cx;                // the card being replayed, then the chosen card
    int vv;                // cards replayed so far
    int tc[NTC];           // the cards replayed, sorted [1..vv]; tc[0] stays 0
    int mtr;               // seat winning the current trick, 0 before its first card
    int maitravant;        // leader of the current trick
    int mtrini;            // leader of trick 0, then of the last completed trick
    int pj, dufj, dumj, devj;  // the taker / duf / dum / dev has played to this trick
    int gmaitre[NS];       // [suit] seat that played this trick's highest card still out
    int gmtr2[NS];         // [suit] seat that played this trick's second-highest card still out
    int mainpren;          // the taker leads trick 0 or has won a trick
    int aa;                // tricks won by the taker
    int scoredef;          // defence's card points, tenths

    // ---- Running counts and leads of the deal ----------------------------------------
    int tot[NS];           // [suit] cards played
    int ntour[NS];         // [suit] tricks led
    int ntombe_sur_tour[NS];  // [suit] cards of the suit played on its own leads
    int ent[NS];           // [suit] seat that first led it
    int dernier_ajouer[NS];   // [suit] seat that led it most recently
    int prn_ajoue[NS];     // [suit] tricks the taker led in it
    int der_entame;        // suit of the taker's last lead, 99 before
    int entame_preced;     // suit of the taker's lead before that
    int derdef;            // suit of the defence's last lead, 99 before
    int derduf, derdum, derdev;
    int entduf, entdum, entdev;
    int preentameur;       // leader of trick 0
    int prem_demand, entameur;  // defence's first side-suit lead and who made it
    int atout_joue;        // the taker has led a trump
    int roi_joue[NS];      // [suit] seat that led the king
    int le14joue;
    int nbat;              // trumps 1..21 played
    int nombatou;          // trumps played by the taker, the Excuse counting
    int nombou, nombou2;   // oudlers played by the defenders / by the taker
    int bp;                // the Petit has been played
    int xcu;               // the Excuse has been played
    int xse;               // the Excuse has been played, or the engine-taker holds it
    int preneurjoueexcuse;
    int tti[NTT];          // public record of the cards still out, [card + 1]
    int ttpr[NTT];         // the same from the taker's view

    // ---- The engine's own hand -------------------------------------------------------
    int nb[NS][NS];        // [suit][seat] cards held
    int nbi[NS][NS];       // [suit][seat] cards held as dealt
    int bout;              // oudlers in the hand evaluated
    int ro[NS], da[NS], ca[NS];  // [suit] seat known to hold the king / queen / knight
    int nl;                // the taker's long suit, 5 none
    int merdiq;
    int coupprn, coupprni;
    int roipicsec, roicoeursec, roitrefsec, roikarsec;
    int ord[NS];           // [1..4] the engine's suits, shortest first
    int ordi[NS][NS];      // [rank 1..4][seat] suits by length as dealt

    // ---- The dog, the discard and the handfuls ---------------------------------------
    int chientm[NCHIEN];
    int atout_ch[NCHIEN];  // trumps of the dog [1..6], then 99
    int nbich[NS];
    int nbichien;
    int nbat_chien;
    int nbch[NS];
    int roi[NS], dam[NS], cav[NS];
    int xse_chien;
    int nbpoint;
    int totpr[NS];
    int poiprn, poidef;
    int jr_poi[NS];        // [1..2] seats of the handfuls shown
    int cour, cour2;
    int nbpoi;

    // ---- Voids and trump bounds ------------------------------------------------------
    int cpe[NS][NS][NS];   // [viewer][player][suit] void (suit 0: out of trumps)
    int max[NS][NS];       // [viewer][player] highest trump possible, -1 none
    int min[NS][NS];       // [viewer][player] lowest trump possible
    int memomax[NS][NS];
    int min_posteriori[NS][NS];
    int maxex[NS][NS];
    float nbrechezpreneur; // the engine's only float
    int fer[NS];
    int nbce[NS];
    int nbc[NS];
    int nbcoupe[NS];
    int acoupe[NS][NS];    // [seat][suit]
    int adefausse[NS];
    int apissedu[NS];
    int aj[NS], ref_aj[NS];
    int en_montant;
    int surc[NS];
    int atout_en_def;
    int atiremaitre;
    int maitretire;
    int atiredanslevide;
    int nb_fois_maitre, ref_nb_fois_maitre;
    int nbre_defausse[NS];
    int def_max;

    // ---- Masters still out -----------------------------------------------------------
    int maitre[NS], mtr2[NS], mtr3[NS];        // public view [suit 0..4]
    int mtrpr[NS], mtr2pr[NS], mtr3pr[NS];     // taker's view
    int donne_mtr2[NS];

    // ---- Side suits: what the taker holds and how the suits went ---------------------
    int oblig[NS];
    int reste[NS];
    int obligpr[NS];
    int restepr[NS];
    int exc;
    int ilapasleroi;
    int ilapasladame[NS];
    int avance[NS];
    int forcagesouspiece;
    int forcageprn;
    int piececoupee;
    int prn_impasse_roi;
    int coupefranchedef;
    int dejacoupe;
    int yapasderaison[NS];
    int enfume[NS], enfume_possible[NS];

    // ---- Defenders' signals ----------------------------------------------------------
    int premtenu[NS], deuxtenu[NS];
    int ten[NS];
    int tenuu[NS];
    int tenu_possib[NS], doub_possib[NS];
    int premdoub[NS][NS], deuxdoub[NS][NS];
    int refer[NS][NS], reference[NS][NS];
    int hon_annonce[NS];
    int annonce_roi[NS], annonce_dame[NS];
    int dameannoncee[NS];
    int fausse_annonce[NS];
    int impair, jr_impair;
    int amb, joueurambulance;

    // ---- The Petit -------------------------------------------------------------------
    int bip[NS];
    int petit_anno, petit_anno2;
    int max_petit_anno[NS], max_petit_anno2[NS];
    int prem_pet[NS], deux_pet[NS], ref[NS];
    int cb, cb2;
    int chasse, joueurchasse;
    int ob_cha[NS];
    int petit_pris;
    int petit_plus_defendable;
    int essaye_peut_etre_sauvetage;
    int cherche_pas_sauvetage;
    int petit_sur_premiere_coupe;
    int duftourne, dumtourne, devtourne;

    // ---- The Excuse ------------------------------------------------------------------
    int excusesuratout, refexcuse;
    int mtr0_annonce_sur_excuse;
    int excuse_sur_longue;

    // ---- The taker's view of the defenders -------------------------------------------
    int coupepas[NS][NS];  // [seat][suit]
    int bicolore[NS][NS];  // [seat][suit]
    int sur[NS];
    int surcoupeblanche[NS];
    int aposesousmaitre[NS];
    int pointpose[NS];

    // ---- Results of the evaluation routines ------------------------------------------
    int fam[NS], gmar[NS], mar[NS], pfam[NS], pmar[NS];
    int ccnp;              // the suit mari examines, set by its caller
    int toutmaitre;
    int longue_forte;
    int nbfausse;
    int carte_a_pousser;
    int plusieur_soum;
    int nb_pasmaitresse;
    int sequence, tete_sequence;
    int petit_defendable;
    int cantyveu;
    int pose, imperatif, var;
    int posedef;
    int padex;
    int mf, mfduroi;
    int resteatoutendef;
    int fautposer;
    int yaquela;
    int rienposer;
    int pas2p1;

    // ---- Working variables of single routines ----------------------------------------
    int envoi;
    int coupesure;
    int score;
    int unfoi1, unfoi2;
    int forcage;
    int ah, c2x, cart_bass, deuxsoum, fausse_carte, insistepas, pasdonnerpiece, score2,
        scoreminima;                       // entamepren
    int val3, val4, coul_interdite;        // entame3
    int pointpendu[NS];                    // entame3
    int qp, qr;                            // defauss, defgros
    int testp, testc, testt, testk, def_piecette, def_pas_sure, changqr;  // defauss
    int kh, nbfodef;                       // fourniture3
    int ht;                                // fourniture3, fournipre
    int accro, quedespointsadonner;        // atoutprn
    int nbcj, ct;                          // sub2000
    int roipris;                           // test_poignee_montrable

    // ---- Working variables of the bid and the discard --------------------------------
    int b, seul, perspective, cp2, i1, l;

    // ---- Shared loop counters and scratch values -------------------------------------
    int f, gh, i, j, h, d, fi, va, z, qx, yy;
    int poub, poub1, poub2, poub3;
    int dd, hh, dx, hx;
    int nct, nctx;
};

}  // namespace velmorin64
