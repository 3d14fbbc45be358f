// The steps of a deal, from the first bid to the last card, and the pauses between them.

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsRecit.h"
#include "game/UextensionsStades.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <QDateTime>

namespace Uextensions {

// The armed pause and the state AttenteDe go together: AttenteDe says which step comes next, while
// this only records whether a timer is to run it. The ...Choisi steps record a decision and set
// the state, and their ...2 counterparts move the turn on, either through FinAttente or by a
// direct call when the person is next.
TAttente attente;
TMinuterie Minuterie = nullptr;

namespace {

// Tests DebugActif() before building the string, so a normal run doesn't pay for the conversions.
// The text is read as Latin-1, so accented UTF-8 literals would come out wrong here.
void debug(const char *texte, int valeur)
{
    if (DebugActif())
        AddDebug(QLatin1String(texte) + QString::number(valeur));
}

// "NB=.. IR=.. TR=.. AttDe=.." of the dispatcher's state.
void debugEtat(const char *texte)
{
    if (DebugActif())
        AddDebug(QLatin1String(texte) + QLatin1String("NB=") + QString::number(Ureseau::NumBuff)
                 + QLatin1String(" IR=") + QString::number(int(Ureseau::IsReady)) + QLatin1String(" TR=")
                 + QString::number(int(Ureseau::TempREady)) + QLatin1String(" AttDe=")
                 + QString::number(AttenteDe));
}

// The steps use mapos2 to decide whether to wait for the person's input, while CestAmoi and the
// redraw of the own hand go by mapos. They are two separate variables, so one test can't simply
// replace the other.
bool estLaPersonne(std::uint8_t seat)
{
    return seat == Uia::mapos2;
}

// The turn marking moves: the table shows it at once, also when the person is to act next and
// nothing else would redraw the panels before the person's click.
void montreLeTour(std::uint8_t seat)
{
    Uinterface::MarqueTour(seat);
    Uinterface::Rafraichir();
}

// The pause after a bid, after a card or before another seat's lead: the continuation timer,
// or a click when the option asks for one (the state then rises by 5).
void pause(std::uint8_t delai, bool clic)
{
    int ms = IntervallePause(delai);
    // Only a serving table with computer play looks at DelaiEnLigne(), and not on the last turn of
    // a round, where the full pause stays. The value -1 means no correction.
    const int enLigne = ModeDonne.IsServ && Uia::IAdll && NumTour != Uia::nombre ? Uia::Joueurs.DelaiEnLigne() : -1;
    // The delay already counted is taken off the pause: with an option of 10 the pause is 1010 ms,
    // so a delay of 400 leaves 610. A delay of 1010 or more leaves 20 ms, so the interval never
    // reaches zero or below here.
    if (enLigne >= 0) {
        if (enLigne < ms)
            ms -= enLigne;
        else
            ms = 20;
    }
    // Stored even when a click ends the pause, though in that case nothing is armed and
    // attente.active keeps its former value.
    attente.intervalle = ms;
    // Nobody clicks for a spectator: it follows the table by the pauses alone.
    if (clic && !ModeDonne.IsSpectateur)
        AttenteDe = std::uint8_t(AttenteDe + Attente::Clic);
    else
        DemarreAttente(ms);
}

// Brings the seat panels back after the dog or a handful was on show. With three seats, panels 4
// and 5 are hidden.
void montrePanneaux()
{
    for (int i = 1; i <= 5; ++i)
        Uinterface::Etiquettes[i].visible = i <= Uia::nombre;
}

} // namespace

// ---- Pauses --------------------------------------------------------------------------------------

int IntervallePause(std::uint8_t delai)
{
    // A spectator a deal or more behind shows the steps without pausing at all, or it would
    // follow at the table's own pace and never reach it.
    if (ModeDonne.IsSpectateur && Reseau.DonneSuivanteEnAttente())
        return 0;
    // The order matters: a waiting later deal gives 0 before this test can give 10, and the delay
    // option counts only for a spectator with an empty queue.
    if (ModeDonne.IsSpectateur && Ureseau::NumBuff > 0)
        return 10;
    // Tenths of a second become milliseconds, plus a fixed 10: an option of 5 gives 510 ms, and 0
    // still gives 10 ms.
    return delai * 100 + 10;
}

// AttenteDe must already hold the step to run, because FinAttente reads it when the timer fires
// and nothing about the step is stored here.
void DemarreAttente(int intervalle)
{
    attente.intervalle = intervalle;
    // Set before the window's timer is started, so the pause counts as armed even when Minuterie
    // is null.
    attente.active = true;
    if (Minuterie)
        Minuterie(intervalle);
}

// Drops only the armed flag: AttenteDe and the interval keep their values, and Minuterie is not
// called.
void ArreteAttente()
{
    attente.active = false;
}

// Takes the waiting state, clears it, then runs the step that belongs to it. States that a timer
// must not end are put back unchanged, so the person's turn or an open display survives a late
// timer.
void FinAttente()
{
    debug("Timer ok - AttenteDe=", AttenteDe);
    attente.active = false;
    const std::uint8_t etat = AttenteDe;
    // Cleared before the step runs, not after: the step may set the next state itself
    // (ContratChoisi2 can set AppelPersonne), and a later reset would wipe it out.
    AttenteDe = Attente::RienAttendu;
    debug("0 AttenteDe=", AttenteDe);
    switch (etat) {
    case Attente::PauseContrat:
        ContratChoisi2();
        break;
    case Attente::PauseCarte:
        CarteChoisie2();
        break;
    case Attente::PauseEntame:
        NouveauPli2();
        break;
    case Attente::ChienMontre:
        // A spectator's dog passes by itself (the person's waits for a click).
        if (ModeDonne.IsSpectateur)
            VuChien();
        else
            AttenteDe = etat;
        break;
    case Attente::PoigneeMontree:
        if (ModeDonne.IsSpectateur)
            VuPoignee();
        break;
    // The person is choosing a card, which no timer may cut short.
    case Attente::CartePersonne:
        AttenteDe = etat;
        break;
    default:
        // A pause that ran out under the previous trick's display keeps its raised state instead
        // of moving the deal on behind it.
        if (Attente::SousLePliPrecedent(etat))
            AttenteDe = etat;
        break;
    }
    Uinterface::MajMess();
}

// ---- Bidding ---------------------------------------------------------------------------------

void ContratChoisi()
{
    // This guard opens most steps and comes before any change, so a step given up here leaves the
    // deal's state as it was.
    if (Reseau.quittePartieSiMessagerie())
        return;
    Uinterface::ArreteTempo();
    Ureseau::IsReady = false;

    const std::uint8_t b = encour;
    const Tjou &j = Uia::jou[b];
    Temoigne({TGenreEvenement::Contrat, b, j.contrat, j.chelem, {}});
    Uinterface::MontreEnchere(b);
    // The person who takes a petite or a garde announces the slam with the discard instead.
    if (j.chelem && (b != Uia::mapos || !PrendLeChien(j.contrat))) {
        Usons::joueson(64, b);
        Uinterface::AjouteChelem(b);
    }
    AttenteDe = Attente::PauseContrat;
    debug("y1 AttDe=", AttenteDe);
    Uinterface::MajMess();
    Usons::joueson(j.contrat, b);

    // Works on a copy: encour must stay on the bidder until ContratChoisi2 has recorded the bid
    // and moved the turn.
    std::uint8_t suivant = b;
    aug(suivant);
    const bool dernier = b == encourp;
    // No pause when the person bids next, so the bid can be asked at once. The last bid is
    // excluded, because what follows it is not another bid.
    if (estLaPersonne(suivant) && !dernier) {
        ContratChoisi2();
    } else if (dernier && estLaPersonne(suivant) && Cmax == 0 && j.contrat == Passe && Uoptions::AffPersonne) {
        // When everybody has passed and the box is going to say so, the pause is skipped as well.
        ContratChoisi2();
    } else {
        pause(Uoptions::DelaiContrat, Uoptions::AttContratClick);
        debug("3 AttenteDe=", AttenteDe);
    }
    Uinterface::Rafraichir();
    Uinterface::MajMess();
}

// Records the bid of encour and chooses what follows: the next seat's bid, the taker's call or
// dog, or a new deal when Cmax is still 0.
void ContratChoisi2()
{
    if (DebugActif())
        AddDebug(QLatin1String("L ContratC2, NB=") + QString::number(Ureseau::NumBuff) + QLatin1String(" IR=")
                 + QString::number(int(Ureseau::IsReady)) + QLatin1String(" TR=")
                 + QString::number(int(Ureseau::TempREady)) + QLatin1String(" AttenteDe=")
                 + QString::number(AttenteDe));
    // Counts one step of the deal per bid. Steps that don't take place are counted too, so the
    // total doesn't depend on the contract: four bids, no call and a discard make 4 + 1 + 1 = 6,
    // and so do four bids with neither.
    ++Ureseau::LastData;
    ++NumTour;
    RetientEnchere(encour, Uia::jou[encour].contrat);

    if (encour != encourp) {
        aug(encour);
        montreLeTour(encour);
        Uia::CestAmoi = encour == Uia::mapos;
        if (PersonneEnchere()) {
            InviteContrat();
            debug("y3 AttenteDe=", AttenteDe);
        } else {
            Uia::Joueurs.IAchoisiContrat();
        }
    } else if (Cmax > 0) {
        // The turn passes to the seat after the dealer, who leads the first trick (unless a slam
        // announcer takes the lead then); the call and the discard are asked of the taker, who
        // carries the marking until the first trick starts.
        aug(encour);
        montreLeTour(Cmeneur);
        Uinterface::MontrePreneur(Cmeneur);
        NommePreneur();
        MetChienDeCote();
        Uinterface::Rafraichir();
        if (Uia::nombre == 5) {
            Uia::CestAmoi = Cmeneur == Uia::mapos;
            Uinterface::AppelFait = false;
            if (estLaPersonne(Cmeneur)) {
                AttenteDe = Attente::AppelPersonne;
                debug("y2 AttenteDe=", AttenteDe);
                RendVisibleBoutonsAppel();
            } else {
                Uia::Joueurs.IAchoisiAppel();
            }
        } else {
            ++Ureseau::LastData; // no call
            // A contract that sets the dog aside has nothing to show or discard, so the first
            // trick starts directly. Otherwise the dog is shown and VuChien carries on from there.
            if (ChienMisDeCote(Cmax)) {
                ++Ureseau::LastData; // no discard
                NouveauPli();
            } else {
                Uinterface::affchien();
            }
        }
    } else {
        // The dog is held scrambled during the bidding and must be readable before it can be
        // shown.
        DecrypteChienDeb();
        Uinterface::MontreChienOuEcart(true);
        Uinterface::StopMess();
        // The deal ends once the box is answered: until then the redeal, which the table may
        // deal and play meanwhile when it does not wait for this program, waits in the queue.
        Ureseau::IsReady = false;
        // With the option off the box is skipped and the deal ends at once. A false answer from
        // the box leaves here without starting another deal.
        if (Uoptions::AffPersonne && !BoiteDeLaDonne(QStringLiteral("Personne n'a pris !"), QStringLiteral("Fin partie")))
            return;
        Ufinpartie::RetourAuChat = Reseau.ChatActif();
        AddDebug(QStringLiteral("Personne Prend"));
        nouvellePartie();
    }
    if (!Uinterface::IsWaiting)
        Reseau.NextData();
}

// Comes between the bidding and the dog, at five seats only. Like the end of the bidding, it goes
// either to the first trick or to the dog's display.
void AppelChoisi()
{
    Temoigne({TGenreEvenement::Appel, Cmeneur, Uia::appelee, false, {}});
    Uinterface::AppelFait = true;
    // The top bit is masked off before the voice is chosen: a value of 130 gives 2 and voice 58.
    // Values of 3 and above all share voice 59.
    const std::uint8_t suite = Uia::appelee & 0x7F;
    Usons::joueson(std::uint8_t(56 + std::min<int>(suite, 3)), Cmeneur);
    Uinterface::AppelAffiche = Uia::CarteAppelee(Uia::appelee);
    Uinterface::GroupeAppel = false;
    Uinterface::Rafraichir();
    if (ChienMisDeCote(Cmax)) {
        ++Ureseau::LastData; // no discard
        NouveauPli();
    } else {
        Uinterface::affchien();
    }
    ++Ureseau::LastData;
    Reseau.NextData();
}

// ---- The dog ---------------------------------------------------------------------------------

void VuChien()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    Uinterface::ImageChien = false;
    Uinterface::BoutonRevoirChien = true;
    debugEtat("Lance VuChien, ");
    Uinterface::IsWaiting = false;
    montrePanneaux();

    // The first call is the dog's real step, and it sets DejaVuChien at the end. Any later call is
    // only a review, which must not put the dog into the taker's hand again.
    if (DejaVuChien) {
        // A review asked by the button: put the deal back where it was.
        if (LastAttenteDe != Attente::PauseEntame)
            AttenteDe = LastAttenteDe;
        else if (attente.active)
            AttenteDe = Attente::PauseEntame;
        else
            NouveauPli2();
        debug("X Attentede=", AttenteDe);
        Uinterface::MajMess();
    } else {
        Uinterface::ChienFait = false;
        // The dog joins the taker's hand before the discard is asked, as the discard is chosen
        // from the whole.
        ChienDansLaMain();
        if (estLaPersonne(Cmeneur)) {
            DemandeEcart();
            debug("y4 AttenteDe=", AttenteDe);
            Uinterface::MajMess();
            Uinterface::activation();
            Uinterface::Rafraichir();
        } else {
            Uinterface::BoutonRevoirChien = true;
            // The dog leaves the table while the taker makes the discard.
            Uinterface::Rafraichir();
            Uia::Joueurs.IAchoisiChien();
            Uinterface::MajMess();
        }
    }
    DejaVuChien = true;
    Reseau.NextData();
}

// Takes the discard out of the taker's hand, announces a slam that is not yet displayed, and
// starts the first trick.
void ChienChoisi()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    Uinterface::ArreteTempo();
    debugEtat("Lance ChienC, ");
    Uinterface::ChienFait = true;
    ++Ureseau::LastData;

    const std::uint8_t T = Cmeneur;
    if (Uia::jou[T].chelem && !Uinterface::ChelemAffiche(T)) {
        Usons::joueson(64, T);
        Uinterface::AjouteChelem(T);
    }
    // An empty chien means that the discard is only held in its scrambled form, so it is decoded
    // from chiencrypte.
    const TEnsCartes ecart = Uia::chien.empty() ? EnsembleDe(Decrypte(chiencrypte)) : Uia::chien;
    Temoigne({TGenreEvenement::Ecart, T, 0, Uia::jou[T].chelem, ecart});
    // The hands are readable only between these two calls. The discard has to be removed in
    // between, and the hands scrambled again before the deal goes on.
    DecrypteJeux();
    OteEcart(T, ecart);
    CrypteJeux();

    if (estLaPersonne(T)) {
        InitCartes(Uia::mapos);
        Uinterface::baissee.fill(true);
        Uinterface::affjeu();
    }
    Uinterface::GroupeChien = false;
    if (!ModeDonne.IsSpectateur)
        RangeEcart(ecart);
    else
        Uinterface::affjeu();
    Uia::initcoul();
    NouveauPli();
}

// ---- Handfuls --------------------------------------------------------------------------------

void PoigneeChoisie()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    const std::uint8_t s = encour;
    const Tjou &j = Uia::jou[s];
    Temoigne({TGenreEvenement::Poignee, s, std::uint8_t(j.genrePoignee), false, j.poignee});
    // The voices 50, 51 and 52 say a simple, a double and a triple handful.
    if (j.genrePoignee != TGenrePoignee::Aucune)
        Usons::joueson(std::uint8_t(49 + int(j.genrePoignee)), s);

    // The person's own handful needs no display: encour has not moved, so the same seat goes
    // straight back to choosing its card.
    if (estLaPersonne(s)) {
        Uinterface::baissee.fill(true);
        Uinterface::affjeu();
        AttenteDe = Attente::CartePersonne;
        Uinterface::MajMess();
        Uinterface::activation();
        return;
    }
    Uinterface::AjouteAnnonce(s, Uinterface::AnnonceDe(j.genrePoignee));
    Uinterface::Rafraichir();
    Uinterface::affpoignee();
}

// Resumes the turn that the handful interrupted. encour is still the seat to play, so each branch
// leads to that seat's card, not to the next seat.
void VuPoignee()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    Uinterface::IsWaiting = false;
    Uinterface::ImageChien = false;
    montrePanneaux();
    if (estLaPersonne(encour) && Uinterface::AutoPlay) {
        Uia::IAJoueBasseCarte();
        return;
    }
    if (estLaPersonne(encour)) {
        Uinterface::affjeu();
        AttenteDe = Attente::CartePersonne;
        debug("y6 AttenteDe=", AttenteDe);
        Uinterface::MajMess();
        Uinterface::activation();
    } else if (Uia::FaitIA()) {
        // A human seat's card is taken as it stands in jou[encour].carte, and only a computer seat
        // is asked to choose one.
        if (Uia::jou[encour].humain)
            CarteChoisie();
        else
            Uia::Joueurs.IAchoisiCarte();
    } else {
        CarteChoisie();
    }
}

// ---- Tricks ----------------------------------------------------------------------------------

void NouveauPli()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    Ureseau::IsReady = false;
    Uinterface::Vue.MajAideAuJeu();

    // Must come before the uses of nbplis below, which number the new trick.
    CommencePli();
    if (ModeDonne.modeprof)
        profchat += QStringLiteral("|°") + QString::number(Uia::nbplis);

    Ureseau::MaTable.etat = Ureseau::EtatTable::Pli(Uia::nbplis);
    if (ModeDonne.IsServ)
        Reseau.EnvoieInfosTable(255);

    if (Uia::nbplis == 1) {
        for (int i = 1; i <= 5; ++i)
            Uinterface::Etiquettes[i].contratGras = false;
        OuvrePremierPli();
        // Marked after OuvrePremierPli, because a slam announcer may take the lead there.
        montreLeTour(encour);
        Uia::IAinitTactiques();

        // The hands must be readable while the sides are settled, and are scrambled again straight
        // after.
        DecrypteJeux();
        FixeLesCamps();
        CrypteJeux();

        if (ModeDonne.IsServ && ModeDonne.JeuInternet) {
            const QDateTime t = QDateTime::currentDateTime();
            const QString id = QStringLiteral("%1h%2:%3x%4-%5")
                                   .arg(t.time().hour())
                                   .arg(t.time().minute())
                                   .arg(t.time().second())
                                   .arg(t.date().day())
                                   .arg(t.date().month());
            // The parts carry no leading zeros: 14:05:09 on 3 July gives "14h5:9x3-7" before chgS
            // transforms it.
            IDpartie = DeAnsi(chgS(EnAnsi(id)));
            Reseau.SurveilleDeco(1);
        }
    }

    Uia::IApoigneeDejaFaite = false;
    for (int i = 1; i <= Uia::nombre; ++i)
        Uinterface::Etiquettes[i].carteJouee = 0;
    Uinterface::Rafraichir();

    // A trick led by the person starts at once. For another seat, a pause leaves the cleared table
    // visible first, and it never asks for a click.
    if (estLaPersonne(encour)) {
        NouveauPli2();
    } else {
        AttenteDe = Uinterface::IsWaiting ? Attente::PauseEntame + Attente::PliPrecedent : Attente::PauseEntame;
        pause(Uoptions::DelaiCarte, false);
        if (DebugActif())
            AddDebug(QStringLiteral("Nouveau pli - timer"));
    }
}

void NouveauPli2()
{
    if (DebugActif())
        AddDebug(QStringLiteral("NouveauPli2"));
    // Offered from the second trick on, since no finished trick exists before it.
    if (Uia::nbplis == 2) {
        Uinterface::BoutonPliPrecedent = true;
        // Shown now, also while another program's seat is to lead this trick.
        Uinterface::Rafraichir();
    }
    Uia::CestAmoi = encour == Uia::mapos;
    if (estLaPersonne(encour) && Uinterface::AutoPlay) {
        Uia::IAJoueBasseCarte();
    } else if (estLaPersonne(encour)) {
        DemandeCarte();
        Uinterface::activation();
    } else {
        debug("x5 AttenteDe=", AttenteDe);
        // Cleared before the choice, so that any state set by the chosen card's own steps is kept.
        AttenteDe = Attente::RienAttendu;
        Uia::Joueurs.IAchoisiCarte();
    }
    Uinterface::MajMess();
    // Tells a defender who leads the first trick of a network game that the taker's discard is
    // done. A false answer returns without asking for further data.
    if (Uia::nbplis == 1 && estLaPersonne(encour) && !ChienMisDeCote(Cmax) && Cmeneur != Uia::mapos
        && JeuEnReseau()) {
        Uinterface::activation();
        if (!BoiteDeLaDonne(QStringLiteral("L'écart est fait !"), QStringLiteral("Jeu !")))
            return;
    }
    Reseau.NextData();
}

// Plays the card held in jou[encour].carte, which must be set beforehand. The turn itself moves
// only in CarteChoisie2.
void CarteChoisie()
{
    if (Reseau.quittePartieSiMessagerie())
        return;
    Uinterface::ArreteTempo();
    Ureseau::IsReady = false;
    Uinterface::AutoPlayActif = true;
    Uinterface::GroupeContrat = false;
    Uinterface::BoutonRevoirChien = false;
    const std::uint8_t s = encour;
    if (s == Uia::mapos && Uia::nbplis == 1) {
        Uinterface::GroupeAnnoncePoignee = false;
        Uinterface::GroupeMisere = false;
    }

    const Tcarte c = Uia::jou[s].carte;
    PoseCarte(s, c, TPose::Jeu);
    Temoigne({TGenreEvenement::Carte, s, c, false, {}});
    Uinterface::Etiquettes[s].carteJouee = c;
    if (ModeDonne.IsLive && NumTour == Uia::nombre)
        Reseau.sendPli(pli, Uia::entame);
    Usons::joueson(16, s);

    std::uint8_t suivant = s;
    aug(suivant);
    // NumTour counts the cards of the trick, so at four seats the fourth card completes it.
    const bool complet = NumTour == Uia::nombre;
    // A complete trick gets its pause even when the person is next, or the last card would vanish
    // before it could be seen.
    if (!estLaPersonne(suivant) || complet) {
        AttenteDe = Uinterface::IsWaiting ? Attente::PauseCarte + Attente::PliPrecedent : Attente::PauseCarte;
        debug("-1 AttenteDe=", AttenteDe);
        if (complet)
            pause(Uoptions::DelaiPli, Uoptions::AttPliClick);
        else
            pause(Uoptions::DelaiCarte, Uoptions::AttCartClick);
        if (DebugActif())
            AddDebug(QStringLiteral("Timer enabled"));
        Uinterface::MajMess();
    }
    if (s == Uia::mapos) {
        InitCartes(Uia::mapos);
        Uinterface::affjeu();
    }
    Uinterface::Rafraichir();
    // Comes last, after the redraw, because CarteChoisie2 moves encour and may start the person's
    // turn.
    if (estLaPersonne(suivant) && !complet)
        CarteChoisie2();
}

void DernierPliFait()
{
    // Seats are numbered from 1, so 0 leaves no seat marked.
    montreLeTour(0);
    for (int i = 1; i <= 5; ++i)
        Uinterface::Etiquettes[i].carteJouee = 0;
    // A player typing in the table chat keeps it: the end-of-deal window gives it back.
    Ufinpartie::RetourAuChat = Reseau.ChatActif();
    if (Uia::Joueurs.FinDeRejeu()) {
        // The replay's end-of-deal window is the one already up: it only shows the result.
        Uinterface::Rafraichir();
        return;
    }
    Ufinpartie::MontreFinPartie();
    Uinterface::FenetreActive = false;
    Uinterface::Rafraichir();
}

void CarteChoisie2()
{
    debugEtat("Lance CarteC2, ");
    ++Ureseau::LastData;
    Uia::IApoigneeDejaFaite = false;
    Uinterface::Vue.MajVoirLesJeux();

    // At the end of a trick, nbplis decides: with 18 cards a hand, trick 17 leads to another and
    // trick 18 ends the deal.
    if (NumTour == Uia::nombre) {
        if (Uia::nbplis < NbCartJeu()) {
            Usons::joueson(17, 0);
            // The lead is copied from meneur before meneur is reset to 0 for the new trick.
            // Swapping the two would give the turn to no seat.
            encour = Uia::meneur;
            montreLeTour(encour);
            Uia::meneur = 0;
            NouveauPli();
            return;
        }
        DernierPliFait();
    } else {
        ++NumTour;
        aug(encour);
        montreLeTour(encour);
        Uia::CestAmoi = encour == Uia::mapos;
        if (estLaPersonne(encour) && Uinterface::AutoPlay) {
            Uia::IAJoueBasseCarte();
        } else if (estLaPersonne(encour)) {
            DemandeCarte();
            debug("y8 AttenteDe=", AttenteDe);
            Uinterface::MajMess();
            Uinterface::activation();
        } else {
            Uia::Joueurs.IAchoisiCarte();
        }
    }
    Reseau.NextData();
}

} // namespace Uextensions
