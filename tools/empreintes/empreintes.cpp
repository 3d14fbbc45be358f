// Prints a hash of every step's state of whole deals played headless by every computer player
// (with the computer replay after each), of whole deals played through the main window's handlers,
// and of four-player resumes cut after every move, so that two builds can be compared byte for
// byte: a change meant to keep the behaviour leaves the output identical (compare.sh).
//
//   velmorin_empreintes ordi|fenetre|reprise|tout [deals]
//
// Seeds are fixed; the resumes seed the generator from its own state at each resume, so that a
// build drawing one number more or less somewhere shows up in every later line.
#include "app/ResetModele.h"
#include "app/UfinpartieFenetre.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "base/UmainModele.h"
#include "base/Uhasard.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsReprise.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "net/Ureseau.h"
#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/UiaDispatch.h"
#include "players/Usimulation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Uextensions;

// Whether the called card is shown (older builds kept a flag beside its text).
#ifndef ETIQUETTE_APPEL
#define ETIQUETTE_APPEL (Uinterface::AppelAffiche != 0)
#endif

namespace {

std::string S(const QString &q) { return q.toStdString(); }
std::string N(long long v) { return std::to_string(v); }

// The comma after every number keeps neighbouring cards apart: cards 1 and 12 give "1,12," while
// 11 and 2 give "11,2,". An empty set gives an empty string.
std::string cartes(const TEnsCartes &e)
{
    std::string t;
    e.pourChaque([&](Tcarte c) { t += N(c) + ','; });
    return t;
}

// Set once by main from the environment. When true, Hacheur::ajoute also prints every state in
// full, which is how a differing hash is traced to the first step that differs.
bool trace = false;

// The deal's and the table's state as text.
std::string etatModele()
{
    // Each value goes in behind a short label, so a value moving from one field to another changes
    // the text even when the digits stay the same. Adding, removing or reordering a field here
    // changes every hash.
    std::string t;
    t += "A=" + N(AttenteDe) + " LA=" + N(LastAttenteDe) + " TT=" + N(TempoToDo) + " enc=" + N(encour)
         + " encp=" + N(encourp) + " NT=" + N(NumTour) + " Cmax=" + N(Cmax) + " Cm=" + N(Cmeneur)
         + " ep=" + N(entameprec) + " pli=";
    for (int i = 1; i <= 5; ++i)
        t += N(pli[i]) + ',';
    t += " prec=";
    for (int i = 1; i <= 5; ++i)
        t += N(prec[i]) + ',';
    t += " nbplis=" + N(Uia::nbplis) + " ent=" + N(Uia::entame) + " men=" + N(Uia::meneur) + " coul="
         + N(Uia::couleur) + " appel=" + N(Uia::appel) + " appele=" + N(Uia::appele) + " appelee="
         + N(Uia::appelee) + " chelem=" + N(Uia::chelem) + " qc=" + N(Uia::QuiChelem) + " PEC="
         + N(PartieEnCours) + " DVC=" + N(DejaVuChien) + " att=" + N(attente.active) + "/"
         + N(attente.intervalle) + " chien=" + cartes(Uia::chien) + " chiendeb=" + cartes(Uia::chiendeb)
         + " ecart=" + cartes(EnsembleDe(Decrypte(chiencrypte))) + " joues=" + cartes(Uia::dejajoue)
         + " LD=" + N(Ureseau::LastData) + " etat=" + N(Ureseau::MaTable.etat) + " auto=" + N(NbCartesAuto)
         + " mapos=" + N(Uia::mapos) + "/" + N(Uia::mapos2) + " IPD=" + N(Uia::IApoigneeDejaFaite);
    for (int i = 1; i <= 5; ++i) {
        // Both the plain hand and the decrypted copy of jeucrypte are written, so the two drifting
        // apart shows up even if only one of them changes.
        const Tjou &j = Uia::jou[i];
        t += "\n" + N(i) + ": jeu=" + cartes(j.jeu) + " donne=" + cartes(EnsembleDe(Decrypte(j.jeucrypte)))
             + " cartes=";
        for (int k = 1; k <= 30; ++k)
            t += N(j.cartes[k]) + ',';
        // Points are doubled before the cut to int so that halves survive: 4.5 is written as 9,
        // where a plain int(4.5) would be written like 4.
        t += " gp=" + N(int(j.genrePoignee)) + " p=" + cartes(j.poignee) + " mis=" + N(j.mistete) + N(j.misatout)
             + " gagne=" + cartes(j.gagne) + " pts=" + N(int(j.points * 2)) + " plis=" + N(j.Plis) + " camp="
             + N(j.camp) + " ami=" + N(j.ami) + " coul=";
        for (int s = 0; s <= 4; ++s)
            t += N(j.coul[s]) + ',';
        t += " coupe=";
        for (int s = 0; s <= 4; ++s)
            t += N(j.coupe[s]);
        t += " pisse=" + N(j.pisse) + " joue=" + N(j.joue) + " pab=" + N(j.petitaubout) + " ch=" + N(j.chasse)
             + " chelem=" + N(j.chelem) + " hum=" + N(j.humain) + " max=" + N(j.maximum) + " c=" + N(j.contrat)
             + " carte=" + N(j.carte) + " nom=" + S(j.pseudo);
        const Uinterface::TEtiquettes &e = Uinterface::Etiquettes[i];
        t += " E:" + N(e.contrat) + "," + N(e.chelem) + ",[";
        for (auto a : e.annonces)
            t += N(int(a));
        t += "]," + N(e.appele) + "," + N(int(e.couleurNom)) + N(int(e.couleurContrat)) + N(int(e.couleurAnnonce))
             + "," + N(e.contratGras) + N(e.aLaMain) + "," + N(e.carteJouee) + "," + N(e.visible);
    }
    using namespace Uinterface;
    t += "\nUI: G=" + N(GroupeContrat) + N(GroupeAppel) + N(GroupeChien) + N(GroupeAnnoncePoignee)
         + N(GroupeSelectionPoignee) + N(GroupeMisere) + N(ETIQUETTE_APPEL) + N(BoutonRevoirChien)
         + N(BoutonPliPrecedent) + N(ImageChien) + " AP=" + N(AutoPlay) + N(AutoPlayActif) + " BC=";
    for (int k = 0; k <= 4; ++k)
        t += N(BoutonContrat[k]);
    t += " BA=";
    for (int k = 0; k <= 3; ++k)
        t += N(BoutonAppel[k]);
    t += " BD=" + N(BoutonDame) + " BP=" + N(BoutonPoignee[1]) + N(BoutonPoignee[2]) + N(BoutonPoignee[3])
         + " BM=" + N(BoutonMisereAtout) + N(BoutonMisereTete) + " CC=" + N(CaseChelem) + N(CaseChelem2)
         + N(CaseChelem2Active) + " FA=" + N(FenetreActive) + " b=";
    // The loop writes all 30 raised flags, but counts only those inside the hand. With 15 cards
    // held and flags raised at 2 and 20, both appear in the digits while montees is 1, so a stale
    // flag beyond the hand stays visible as such.
    int montees = 0;
    for (int k = 1; k <= 30; ++k) {
        t += N(!baissee[k]);
        montees += k <= NbCartesEnMain() && !baissee[k];
    }
    t += " m=" + N(montees) + " MCI=" + N(MaxCartChienInterdites) + " W=" + N(IsWaiting) + N(ChienFait) + N(AppelFait)
         + " P0=" + S(Panneaux[0]) + " P1=" + S(Panneaux[1]) + " enmain=" + N(NbCartesEnMain());
    return t;
}

std::string etatFenetre()
{
    // Without a main window, as in headless runs, the window part is simply empty.
    Umain::Tmain *m = Umain::main;
    if (!m)
        return {};
    // A shown widget gives "1" followed by its enabled flag, a hidden one gives "0-". The enabled
    // state of a hidden widget is therefore left out of the hash on purpose of this format: only
    // what can be seen counts.
    auto v = [](const QWidget *w) { return w->isVisible() ? "1" + N(w->isEnabled()) : std::string("0-"); };
    std::string t = "\nW: contrat=" + v(m->contrat) + " appel=" + v(m->appel) + " Gchien=" + v(m->Gchien)
                    + " poignee=" + v(m->poignee) + " Gpoignee=" + v(m->Gpoignee) + " misere=" + v(m->misere)
                    + " C=";
    for (int k = 0; k <= 4; ++k)
        t += v(m->Ccontrat[k]);
    t += " chelem=" + N(m->Cchelem->isChecked()) + " A=";
    for (int k = 0; k <= 3; ++k)
        t += v(m->Aappel[k]);
    t += " dame=" + v(m->appeldame) + N(m->appeldame->isChecked()) + " fini=" + v(m->chienfait) + " ch2="
         + v(m->Cchelem2) + N(m->Cchelem2->isChecked()) + " P=";
    for (int k = 0; k <= 3; ++k)
        t += v(m->Ppoignee[k]);
    t += " M=";
    for (int k = 0; k <= 2; ++k)
        t += v(m->Mmisere[k]);
    t += " finie=" + v(m->poigneeFaite) + " PliPrec=" + v(m->PliPrec) + " revoir=" + v(m->revoirChien)
         + " AutoPlay=" + v(m->AutoPlay) + N(m->AutoPlay->isChecked()) + " CA=" + (m->CoulAppelee->isVisible() ? S(m->CoulAppelee->text()) : std::string("-")) + " b0=" + S(m->barre[0]->text()) + " b1=" + S(m->barre[1]->text())
         + " curs=" + N(m->tapis->cursor().shape()) + " Ichien=" + N(m->Ichien->isVisible()) + " DP="
         + S(m->DeclarePoignee->text()) + N(m->DeclarePoignee->isVisible()) + " tempo=" + N(m->Tempo->isActive())
         + " LTR=" + N(m->LabelTempsRestant->isVisible())
         + " en=" + N(m->isEnabled()) + " dX=" + N(Uinterface::decaX) + " dY=" + N(Uinterface::decaY)
         + " espa=" + N(Uinterface::espa);
    // Seats with no name label are skipped, so the number of bracketed groups follows the labels
    // that exist rather than being five each time.
    for (int s = 1; s <= 5; ++s) {
        const Umain::Tens &e = Umain::ens[s];
        if (!e.nom)
            continue;
        t += " [" + S(e.nom->text()) + "|" + S(e.l1->text()) + "|" + S(e.l2->text()) + "|" + N(e.nom->isVisible())
             + N(e.nom->font().bold()) + "]";
    }
    return t;
}

// The deal's check, in builds that keep it: what it found since the last look, on stderr.
void incoherence(const char *ou)
{
    // The text is cleared once printed, so one finding is reported at one step and not again at
    // each later one. Writing to stderr keeps it out of the compared standard output.
    if (!Uextensions::DerniereIncoherence.isEmpty()) {
        std::fprintf(stderr, "INCOHERENCE rejeu=%d %s: %s\n", int(Ualtern::iareplayencours), ou,
                     qPrintable(Uextensions::DerniereIncoherence));
        Uextensions::DerniereIncoherence.clear();
    }
}

// Keeps two running MD5 digests: h takes the states of one output line, total takes the finished
// result of each line. fin() closes a line, so it has to be called exactly once per printed line,
// or the steps of two deals run together.
struct Hacheur {
    QCryptographicHash h{QCryptographicHash::Md5};
    QCryptographicHash total{QCryptographicHash::Md5};
    int etapes = 0;
    void ajoute(const std::string &etat)
    {
        ++etapes;
        // Only the first 120 characters of the state are passed on, enough to place the step by
        // its leading fields.
        incoherence(etat.substr(0, 120).c_str());
        h.addData(QByteArrayView(etat.data(), qsizetype(etat.size())));
        // The separator makes the cut between steps part of the hash: without it, states "ab" then
        // "c" would hash the same as "a" then "bc".
        h.addData(QByteArrayView("\n--\n"));
        // The number printed is the step's rank within the current line, since fin() sets the
        // counter back to zero.
        if (trace)
            std::printf("---- %d\n%s\n", etapes, etat.c_str());
    }
    std::string fin()
    {
        // Only the first 16 hex digits, 64 bits, are kept, and it is this shortened text that goes
        // into total. The order of the lines therefore matters to the final hash.
        const QByteArray r = h.result().toHex().left(16);
        total.addData(r);
        // Reading the result does not empty a QCryptographicHash, so without this reset the next
        // deal would carry on from this one.
        h.reset();
        const int e = etapes;
        etapes = 0;
        return r.toStdString() + " etapes=" + N(e);
    }
};
Hacheur H;

// With fenetre false the window's widgets are left out even if a window exists.
void snap(bool fenetre = false)
{
    H.ajoute(etatModele() + (fenetre ? etatFenetre() : std::string()));
}

// Scores are printed in clear beside the hash, for seats 1 to n, so a changed result can be told
// from a change in the steps alone.
std::string scores(int n)
{
    std::string t = "scores=";
    for (int i = 1; i <= n; ++i)
        t += N(Ufinpartie::Explication.scores[i]) + ',';
    return t;
}

// Borrowed pointer to the temporary directory owned by main. It must be set before any call to
// prepareModele, which dereferences it without a check.
QTemporaryDir *dossier = nullptr;

void prepareModele()
{
    // Every configuration starts from here. The reset comes first so that the folders and the
    // answerer set below are not undone by it.
    ResetModele();
    qputenv("VELMORIN_APPDATA", dossier->path().toLocal8Bit());
    Umain::FixeDossiers();
    // Each message box is answered at once with its own default, so no run stops to wait for a
    // person.
    Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
}

// ---- Whole deals headless -----------------------------------------------------------------------

void joueHeadless(int maxEtapes = 100000)
{
    // The step limit turns an endless deal into a line with a large step count instead of a hang.
    for (int k = 0; k < maxEtapes; ++k) {
        // Having no deal is not enough to stop: a move still planned has to be played first, and
        // its state counted.
        if (AttenteDe == Attente::AucuneDonne && !Uia::CoupPrevu())
            return;
        const bool ok = Usimulation::Etape();
        // The state is taken before ok is looked at, so the step that failed is hashed too.
        snap();
        if (!ok)
            return;
    }
}

void modeOrdinateurs(int donnes)
{
    for (int n = 3; n <= 5; ++n)
        for (int kind = 0; kind <= 3; ++kind) {
            // Kind 2, the external engine, is run with four players only; the other kinds run at
            // every table size. That makes 3 + 4 + 3 = 10 configurations.
            if (kind == 2 && n != 4)
                continue;
            prepareModele();
            Usimulation::TChoixSimples choix;
            // Set for each configuration, to null outside kind 3, so the simple choices drive that
            // kind alone.
            Uia::SourceChoix = kind == 3 ? &choix : nullptr;
            Uia::nombre = std::uint8_t(n);
            Uia::FFT = kind == 1;
            Uia::IAdll = kind == 2;
            // If the engine cannot be checked or loaded, a line says so and the loop goes on to
            // kind 3. The missing lines then show in the comparison rather than passing unnoticed.
            if (Uia::IAdll && (!UIADLL::verifieDLL() || !UIADLL::chargerDLL(true))) {
                std::printf("no engine\n");
                continue;
            }
            Uoptions::AffPersonne = false;
            Uoptions::MiseresAutorisees = true;
            for (int d = 1; d <= donnes; ++d) {
                Uia::nombre = std::uint8_t(n);
                // The seed depends on table size and deal number but not on kind: deal 7 with four
                // players uses 4007 whatever the kind, so each kind starts from the same seed.
                FixeGraine(std::uint32_t(1000 * n + d));
                Uoptions::VitessePM = 0;
                nouvellePartie();
                snap();
                joueHeadless();
                // Read before the replay starts, so the line shows the scores of the deal itself
                // whatever the replay does to them.
                const std::string s = scores(n);
                std::string rejeu;
                // A deal with no taker has nothing to replay, and kind 3 is left out as well;
                // rejeu then stays empty and the line ends after the step count.
                if (Cmeneur != 0 && kind != 3) {
                    Uoptions::VitessePM = 3;
                    Ualtern::IAReplay();
                    snap();
                    int k = 0;
                    for (; k < 100000 && Ualtern::iareplayencours; ++k) {
                        const bool ok = Usimulation::Etape();
                        snap();
                        if (!ok)
                            break;
                    }
                    // Three figures: the replay's points, its number of completed steps, and
                    // whether it was still running when the loop ended, where 0 means that it
                    // finished by itself. Its states are already in the hash printed on the same
                    // line.
                    rejeu = " rejeu=" + N(Ualtern::IARpts) + "/" + N(k) + "/" + N(Ualtern::iareplayencours);
                }
                std::printf("ordi n=%d kind=%d donne=%d %s %s%s\n", n, kind, d, s.c_str(), H.fin().c_str(),
                            rejeu.c_str());
            }
        }
}

// ---- Whole deals through the main window's handlers -----------------------------------------------

std::mt19937 alea;
// Draws come from alea, apart from the game's own generator, so choosing an action never uses up
// one of the game's numbers. When n is 1 or less nothing is drawn. The remainder is used because,
// unlike std::uniform_int_distribution, it gives the same values with every standard library.
int tirage(int n) { return n <= 1 ? 0 : int(alea() % unsigned(n)); }

QPoint pointCarte(int k)
{
    // Two pixels inside the card's top left corner, in the strip left uncovered by the next card.
    // With espa at 20, card 4 is clicked at decaX + 62.
    return {Uinterface::decaX + (k - 1) * Uinterface::espa + 2, Uinterface::decaY + 2};
}

int entreeMenu(int nombre) { return nombre == 5 ? 3 : nombre == 3 ? 4 : 5; }

// One action of the person, or of the clock, as the window would take it. False when stalled.
bool actionFenetre(Umain::Tmain *m, std::string &quoi)
{
    const std::uint8_t a = AttenteDe;
    // A planned move goes before anything the person could do, and uses no draw.
    if (Uia::CoupPrevu()) {
        quoi = "coup prevu";
        Uia::JoueCoupPrevu();
        return true;
    }
    // The draw is made only when a time limit is running, as && stops at the first false. The
    // order of the tests in this function fixes how many numbers are drawn, so moving a tirage
    // changes every later action of the deal.
    const bool tempo = Temporiser && TempoToDo != 0 && tirage(6) == 0;
    if (Attente::SousLePliPrecedent(a)) {
        // The pause under the overlay may run out first.
        if (attente.active && tirage(2) == 0) {
            quoi = "minuterie sous le pli";
            m->attenteTimer();
        } else {
            quoi = "ferme pli precedent";
            m->FormClick(QPoint(-1, -1));
        }
        return true;
    }
    switch (a) {
    case Attente::PauseContrat:
    case Attente::PauseCarte:
    case Attente::PauseEntame:
        // The draw comes before the visibility test, so whether the button is shown does not alter
        // how many numbers this test uses.
        if (attente.active && tirage(5) == 0 && m->PliPrec->isVisible()) {
            quoi = "pli precedent en pause";
            m->PliPrecClick();
            return true;
        }
        // A pause with no timer running can never end, so it is reported as a stall.
        if (!attente.active)
            return false;
        quoi = "minuterie";
        m->attenteTimer();
        return true;
    case Attente::ClicContrat:
    case Attente::ClicCarte:
    case Attente::ChienMontre:
    case Attente::PoigneeMontree:
        if (tempo) {
            quoi = "tempo clic";
            m->TempoTimer();
        } else if (a == Attente::ClicCarte && tirage(4) == 0 && m->PliPrec->isVisible()) {
            quoi = "pli precedent au clic";
            m->PliPrecClick();
        } else {
            quoi = "clic";
            // The point (-1, -1) lies on no card, so the click serves only to go on.
            m->FormClick(QPoint(-1, -1));
        }
        return true;
    case Attente::ContratPersonne: {
        if (tempo) {
            quoi = "tempo contrat";
            m->TempoTimer();
            return true;
        }
        std::vector<int> ok;
        // Only the bids that the window leaves enabled are gathered, then one is drawn among them,
        // so the window's own rules decide what is possible. No enabled bid is a stall.
        for (int k = 0; k <= 4; ++k)
            if (m->Ccontrat[k]->isEnabled())
                ok.push_back(k);
        if (ok.empty())
            return false;
        if (tirage(8) == 0)
            m->Cchelem->setChecked(true);
        const int k = ok[std::size_t(tirage(int(ok.size())))];
        quoi = "contrat " + N(k);
        m->ChoisiContrat(k);
        return true;
    }
    case Attente::AppelPersonne: {
        if (tempo) {
            quoi = "tempo appel";
            m->TempoTimer();
            return true;
        }
        std::vector<int> ok;
        for (int k = 0; k <= 3; ++k)
            if (m->Aappel[k]->isEnabled())
                ok.push_back(k);
        if (ok.empty())
            return false;
        if (m->appeldame->isVisible() && tirage(2))
            m->appeldame->setChecked(true);
        quoi = "appel";
        m->AcoeurClick(ok[std::size_t(tirage(int(ok.size())))]);
        return true;
    }
    case Attente::EcartPersonne: {
        if (tempo) {
            quoi = "tempo ecart";
            m->TempoTimer();
            return true;
        }
        // One draw settles the whole choice. 0 looks at the dog again if that button is usable;
        // otherwise anything under 8 finishes the discard once the window allows it; the rest
        // click a card.
        const int r = tirage(20);
        if (r == 0 && m->revoirChien->isVisible() && m->revoirChien->isEnabled()) {
            quoi = "revoir chien";
            m->revoirChienClick();
            return true;
        }
        if (m->chienfait->isEnabled() && r < 8) {
            if (tirage(4) == 0)
                m->Cchelem2->setChecked(true);
            quoi = "fini";
            m->chienfaitClick();
            return true;
        }
        const int k = 1 + tirage(NbCartesEnMain());
        quoi = "leve ecart " + N(k);
        m->FormClick(pointCarte(k));
        return true;
    }
    case Attente::ChoixPoignee: {
        if (m->poigneeFaite->isEnabled() && tirage(3) == 0) {
            quoi = "poignee finie";
            m->poigneeFaiteClick();
            return true;
        }
        const int k = 1 + tirage(NbCartesEnMain());
        quoi = "leve poignee " + N(k);
        m->FormClick(pointCarte(k));
        return true;
    }
    case Attente::CartePersonne: {
        if (tempo) {
            quoi = "tempo carte";
            m->TempoTimer();
            return true;
        }
        if (m->poignee->isVisible() && tirage(2) == 0) {
            // Choice 0 goes in without a test, so the list is never empty even when no
            // announcement button is enabled.
            std::vector<int> ok{0};
            for (int k = 1; k <= 3; ++k)
                if (m->Ppoignee[k]->isEnabled())
                    ok.push_back(k);
            const int k = ok[std::size_t(tirage(int(ok.size())))];
            quoi = "poignee " + N(k);
            m->PrienClick(k);
            return true;
        }
        if (m->misere->isVisible() && tirage(2) == 0) {
            const int k = tirage(3);
            quoi = "misere " + N(k);
            m->MrienClick(k);
            return true;
        }
        // The same draw is shared by three rare actions, each at one chance in thirty. If the one
        // drawn is not available, the step falls through to clicking a card.
        const int r = tirage(30);
        if (r == 0 && m->PliPrec->isVisible() && m->PliPrec->isEnabled()) {
            quoi = "pli precedent";
            m->PliPrecClick();
            return true;
        }
        if (r == 1 && m->AutoPlay->isVisible() && m->AutoPlay->isEnabled() && !m->AutoPlay->isChecked()) {
            quoi = "autoplay";
            m->AutoPlay->setChecked(true);
            return true;
        }
        if (r == 2 && m->revoirChien->isVisible() && m->revoirChien->isEnabled()) {
            quoi = "revoir chien en jeu";
            m->revoirChienClick();
            return true;
        }
        // Any card held may be drawn, playable or not, so the window's handling of a refused card
        // is exercised too. A click that changes nothing still counts as a step.
        const int k = 1 + tirage(NbCartesEnMain());
        quoi = "carte " + N(k);
        m->FormClick(pointCarte(k));
        return true;
    }
    default:
        return false;
    }
}

void modeFenetre(int donnes)
{
    for (int n = 3; n <= 5; ++n) {
        prepareModele();
        auto *m = new Umain::Tmain;
        // Widgets count as visible only when their window is shown, and both the hash and the
        // choice of actions rely on isVisible().
        m->show();
        Umain::CreeFenetresDemarrage();
        // The planner is replaced by one that does nothing: planned moves stay pending until
        // actionFenetre plays them, one per step.
        Uia::Planificateur = [] {};
        Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
        Uoptions::AffPersonne = false;
        Uoptions::DisErreur = true;
        Uoptions::VitessePM = 0;
        Uoptions::MiseresAutorisees = true;
        for (int d = 1; d <= donnes; ++d) {
            alea.seed(std::uint32_t(77 * n + d));
            // These options are drawn right after seeding alea, so the same deal number gets the
            // same settings and the same actions on each run.
            Uoptions::AttContratClick = tirage(3) == 0;
            Uoptions::AttCartClick = tirage(4) == 0;
            Uoptions::AttPliClick = tirage(2) == 0;
            const bool temporise = tirage(3) == 0;
            FixeGraine(std::uint32_t(500 * n + d));
            // The dealer and the scores are put back before each deal, so a deal does not depend
            // on how the previous one ended.
            encourp = 0;
            RAZscores();
            m->menuClic(entreeMenu(n));
            // The time limits are set after menuClic has started the deal, and before the first
            // state is taken.
            if (temporise) {
                Temporiser = true;
                Ureseau::MaTable.Tfin = Ureseau::MaTable.Tcarte = Ureseau::MaTable.Tecart = 20;
                Ureseau::MaTable.Tappel = Ureseau::MaTable.Tcontrat = 20;
            }
            snap(true);
            std::string quoi, dernier;
            int k = 0;
            // The limit of 20000 actions covers deals where random clicks make no progress without
            // ever being reported as stalled.
            for (; k < 20000 && PartieEnCours; ++k) {
                if (!actionFenetre(m, quoi)) {
                    dernier = "bloque a " + N(AttenteDe);
                    break;
                }
                // The action's name is hashed with the state, so two different actions that lead
                // to the same state still give different hashes.
                H.ajoute("action " + quoi + "\n" + etatModele() + etatFenetre());
            }
            if (Temporiser && TempoToDo == Attente::FinDeDonne)
                dernier += " tempo fin";
            std::printf("fenetre n=%d donne=%d %s %s %s\n", n, d, scores(n).c_str(), H.fin().c_str(), dernier.c_str());
            // The end window is closed through its own button before going back to the menu, so it
            // is not left open over the next deal.
            if (Ufinpartie::finpartie && Ufinpartie::finpartie->isVisible())
                Ufinpartie::finpartie->Barrete->click();
            Uinterface::lancemenu();
        }
        delete m;
    }
}

// ---- Resumes cut after every move -----------------------------------------------------------------

struct Enregistre {
    Tdonne donne;
    // The arrays are indexed by seat, 1 to 4, and slot 0 is unused. TReprise counts seats from 0,
    // hence the s - 1 in record().
    std::array<std::uint8_t, 5> contrats{};
    std::array<bool, 5> chelems{};
    std::array<TGenrePoignee, 5> poignees{};
    TEnsCartes ecart;
    Arr<Tpli, 1, 24> plis;
    std::uint8_t preneur = 0;
    std::uint8_t donneur = 0;
};

// Seat of the m-th bidder, counting from 0, starting after the dealer. With dealer 3 the order is
// 4, 1, 2, 3.
int bidder(const Enregistre &e, int m) { return (e.donneur + m) % 4 + 1; }

// Seat playing the k-th card of trick t, both from 0, while plis counts from 1. With seat 3
// leading, k = 2 gives (3 - 1 + 2) % 4 + 1 = 1.
int joueur(const Enregistre &e, int t, int k) { return (e.plis[t + 1].entame - 1 + k) % 4 + 1; }

// Builds the resume as it stands after m moves: moves 0 to 3 are bids, 4 is the discard, 5 to 76
// are the 72 cards. For m = 11, nc is 6: one full trick, a second with two cards, and the next
// player is joueur(e, 1, 2).
TReprise record(const Enregistre &e, int m)
{
    TReprise r;
    r.stade = m < 4 ? TStade::Encheres : m == 4 ? TStade::Ecart : TStade::Jeu;
    for (int k = 0; k < 4; ++k) {
        const int s = bidder(e, k);
        // -1 marks a seat that has not bid yet, distinct from any recorded bid.
        r.contrats[std::size_t(s - 1)] = k < m ? e.contrats[std::size_t(s)] : -1;
        r.chelems[std::size_t(s - 1)] = k < m && e.chelems[std::size_t(s)];
    }
    const int nc = std::max(0, m - 5);
    if (m >= 5) {
        r.ecart = Encrypte(TexteDe(e.ecart));
        // Announced handfuls appear only once the first trick is complete, that is from m = 9 on.
        for (int s = 1; s <= 4; ++s)
            r.poignees[std::size_t(s - 1)] = nc >= 4 ? e.poignees[std::size_t(s)] : TGenrePoignee::Aucune;
    }
    for (int t = 0; 4 * t < nc; ++t) {
        TPliReprise p;
        p.entame = e.plis[t + 1].entame;
        for (int k = 0; k < std::min(4, nc - 4 * t); ++k)
            p.cartes += char(e.plis[t + 1].cartes[k + 1]);
        r.plis << p;
    }
    // After 72 cards there is no nineteenth trick to read a leader from, so the taker is used.
    // When a trick has just ended, nc % 4 is 0 and the leader of the following trick is given.
    r.encour = m < 4 ? bidder(e, m) : m == 4 ? bidder(e, 0) : nc == 72 ? e.preneur : joueur(e, nc / 4, nc % 4);
    r.sequence = m < 4 ? m + 2 : m == 4 ? 7 : nc + 8;
    return r;
}

void prepareReprise(const Enregistre &e, int moi)
{
    prepareModele();
    // A new deal seeds the generator from the clock unless a seed is imposed: the next seed is
    // drawn from where the last resume left the generator, so its draws count.
    FixeGraine(std::uint32_t(Random(0x7FFFFFFF)));
    Uoptions::DelaiContrat = Uoptions::DelaiCarte = Uoptions::DelaiPli = 0;
    Uoptions::AttContratClick = Uoptions::AttCartClick = Uoptions::AttPliClick = false;
    ModeDonne.IsTournoiJava = true;
    ModeDonne.JeuReseau = true;
    Ureseau::MaTable.nombre = 4;
    Ureseau::MaTable.Mapos = std::uint8_t(moi);
    Uia::nombre = 4;
    Uia::mapos = std::uint8_t(moi);
    encourp = e.donneur;
    CompteLaPartie = true;
    // Each hand is given in plain and encrypted form, the two having to agree; the starting dog is
    // given encrypted only, its plain copy being emptied below.
    for (int i = 1; i <= 4; ++i) {
        Uia::jou[i].jeu = e.donne.jeux[i];
        Uia::jou[i].jeucrypte = Encrypte(TexteDe(e.donne.jeux[i]));
    }
    Uia::chiendeb.clear();
    chiendebcrypte = Encrypte(TexteDe(e.donne.chien));
}

void pausesReprise()
{
    // Runs through the pauses that hold up the next move. A state is taken at the top of each
    // round, so there is at least one even when nothing is waiting, and the bound of 20 stops a
    // pause that keeps coming back.
    for (int i = 0; i < 20; ++i) {
        snap();
        if (attente.active) {
            FinAttente();
        } else if (AttenteDe == Attente::ChienMontre) {
            // The wait is cleared before VuChien, so the dog is no longer marked as being shown
            // when the deal goes on.
            AttenteDe = Attente::RienAttendu;
            VuChien();
        } else {
            break;
        }
    }
}

void modeReprises(int donnes)
{
    std::vector<Enregistre> faits;
    prepareModele();
    Usimulation::TChoixSimples choix;
    for (std::uint32_t g = 1; int(faits.size()) < donnes && g < 1000; ++g) {
        prepareModele();
        Uia::SourceChoix = &choix;
        Uia::nombre = 4;
        Uoptions::AffPersonne = false;
        // Enregistre has no place for a misère, so one announced in the source deal could not be
        // played again.
        Uoptions::MiseresAutorisees = false;
        FixeGraine(g);
        nouvellePartie();
        Usimulation::JoueDonne();
        // Only these two contracts are kept, since move 4 is a discard: in the higher ones the
        // taker does not pick up the dog, and a deal passed by all has no taker. The search stops
        // at seed 999 even if too few deals were found.
        if (Cmax != Petite && Cmax != Garde)
            continue;
        Enregistre e;
        e.donne = DonneEnCours;
        for (int s = 1; s <= 4; ++s) {
            e.contrats[std::size_t(s)] = Uia::jou[s].contrat;
            e.chelems[std::size_t(s)] = Uia::jou[s].chelem;
            e.poignees[std::size_t(s)] = Uia::jou[s].genrePoignee;
        }
        e.ecart = Uia::chien;
        e.plis = Uia::LesPlis;
        e.preneur = Cmeneur;
        e.donneur = encourp;
        faits.push_back(e);
    }
    for (std::size_t d = 0; d < faits.size(); ++d) {
        const Enregistre &e = faits[d];
        // Each deal is resumed from each of the four seats at each of 78 cuts, from 0 (nothing
        // played) to 77 (all played), giving 312 lines per deal.
        for (int moi = 1; moi <= 4; ++moi)
            for (int cut = 0; cut <= 77; ++cut) {
                prepareReprise(e, moi);
                RepriseDonne(record(e, cut));
                snap();
                std::string erreurs;
                for (int mv = cut; mv < 77; ++mv) {
                    pausesReprise();
                    // Move 4 belongs to the taker, whoever bid first. For cards, mv = 11 gives
                    // trick 1, card 2, which matches the split used in record().
                    const int seat = mv < 4 ? bidder(e, mv) : mv == 4 ? e.preneur : joueur(e, (mv - 5) / 4, (mv - 5) % 4);
                    const bool personne = seat == moi;
                    // The move of the seat being resumed is entered as the person's, the other
                    // three as coming from the network.
                    const TOrigine o = personne ? TOrigine::Personne : TOrigine::Distant;
                    bool ok;
                    if (mv < 4)
                        ok = CoupContrat(std::uint8_t(seat), e.contrats[std::size_t(seat)], o, e.chelems[std::size_t(seat)]);
                    else if (mv == 4)
                        ok = CoupChien(std::uint8_t(seat), e.ecart, o);
                    else
                        ok = CoupCarte(std::uint8_t(seat), e.plis[(mv - 5) / 4 + 1].cartes[(mv - 5) % 4 + 1], o);
                    // A refused move is noted on the line but does not stop the loop; the moves
                    // after it are still tried.
                    if (!ok)
                        erreurs += " refus@" + N(mv);
                    snap();
                }
                pausesReprise();
                std::printf("reprise donne=%zu moi=%d cut=%d %s %s%s\n", d, moi, cut, scores(4).c_str(), H.fin().c_str(),
                            erreurs.c_str());
            }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Line buffering sends each finished line out at once, even into a pipe or file, so the lines
    // already printed survive a crash.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Must come before QApplication is built, which is when Qt picks its platform. Windows then
    // work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir d;
    dossier = &d;
    const std::string mode = argc > 1 ? argv[1] : "tout";
    // Text that is not a number gives 0: the first two modes then print no deal, while the resumes
    // still do one. The default of 50 gives five resumed deals.
    const int donnes = argc > 2 ? std::atoi(argv[2]) : 50;
    trace = std::getenv("VELMORIN_EMPREINTES_TRACE") != nullptr;
    if (mode == "ordi" || mode == "tout")
        modeOrdinateurs(donnes);
    if (mode == "fenetre" || mode == "tout")
        modeFenetre(donnes);
    if (mode == "reprise" || mode == "tout")
        modeReprises(std::max(1, donnes / 10));
    std::printf("TOTAL %s\n", H.total.result().toHex().constData());
    // The model is reset while the application and the temporary directory still exist, as both
    // are destroyed on leaving main.
    ResetModele();
    return 0;
}
