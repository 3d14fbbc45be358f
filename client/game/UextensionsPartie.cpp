// The start of every next deal: the local deal, the replay of a stored deal, and the network
// deal start that runs on every program of a table (the host deals and sends the hands).

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsStades.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <algorithm>

namespace Uextensions {

// These starting values are written out again in resetDonne, so a changed default has to be
// changed in both places.
Tnom MonPseudo = QStringLiteral("Votre_Pseudo");
bool SensHoraire = false;
QString IDpartie;
QString profchat;
std::uint8_t NbCartesAuto = 0;
std::uint8_t NbKick = 0;
std::uint8_t NbRelance = 0;

// Puts the deal flow's globals back to their starting values. Replacing attente whole also drops
// its intervalle, which initPournouvellePartieOn sets again for each network deal.
void resetDonne()
{
    MonPseudo = QStringLiteral("Votre_Pseudo");
    SensHoraire = false;
    IDpartie.clear();
    profchat.clear();
    NbCartesAuto = NbKick = NbRelance = 0;
    attente = {};
    Minuterie = nullptr;
    LibereGraine();
    ChargePhotos = nullptr;
}

// True when the contract rule is read per seat from ContratsObligatoires rather than from the
// single ContratObligatoire. On a tournament server's table, any imposed mode counts as per seat.
bool CodesParPlace()
{
    const std::uint8_t mode = Ureseau::ContratObligatoire;
    return mode == Ureseau::ContratsParPlace || mode == Ureseau::ContratServeurTournoi
           || (ModeDonne.IsTournoiJava && mode != Ureseau::AucunContratImpose);
}

// Corrects a bid to fit the seat's code. Without codes per seat, or for a seat outside 1 to 5, the
// bid comes back as it was.
std::uint8_t ContratSelonCode(std::uint8_t seat, std::uint8_t contrat)
{
    if (!CodesParPlace() || seat < 1 || seat > 5)
        return contrat;
    const int code = Ureseau::ContratsObligatoires[seat];
    if (code == 0)
        return Passe;
    // High codes set a lowest contract of 11 - code: code 8 turns a bid of 0, 1 or 2 into
    // ContratBorne(3) and leaves 3 and 4 alone. From code 11 up, 10 - code is negative, so no bid
    // is raised.
    if (code > 5 && contrat <= 10 - code)
        return ContratBorne(11 - code);
    return contrat;
}

// The index is the contract, 0 for a pass up to 4. Codes up to 4 light that one button, and 7 to
// 10 light everything from 11 - code up: 9 gives 2, 3 and 4. Codes 5 and 6 return all false, which
// RendVisibleBoutonsContrat has to handle.
std::array<bool, 5> BoutonsPourCode(std::uint8_t code)
{
    std::array<bool, 5> b{};
    if (code <= 4)
        b[code] = true;
    else if (code == 7)
        b[4] = true;
    else if (code == 8)
        b[3] = b[4] = true;
    else if (code == 9)
        b[2] = b[3] = b[4] = true;
    else if (code >= 10)
        b[1] = b[2] = b[3] = b[4] = true;
    return b;
}

namespace {

// Starts profchat afresh, dropping what the last deal added. All five names are written whatever
// the player count, as "|@A@B@C@D@E", so a name's position gives its seat.
void recordProf()
{
    profchat = QStringLiteral("|");
    for (int i = 1; i <= 5; ++i)
        profchat += QStringLiteral("@") + Uia::jou[i].pseudo;
}

} // namespace

// Moves on to the next deal. Offline it hands over to nouvellePartieOff; at a network table it
// only marks this program ready and shows the table window, and the cards are dealt later, through
// nouvellePartieOn.
void nouvellePartie()
{
    // Asked before anything else: on true the game has just been ended, and marking a seat ready
    // or showing the table would revive it.
    if (Reseau.quittePartieSiMessagerie())
        return;
    if (!JeuEnReseau()) {
        nouvellePartieOff();
        return;
    }
    if (ModeDonne.modeprof)
        recordProf();
    if (ModeDonne.IsServ) {
        // EstPret counts from 0, so seat s is at s - 1; the host sits at seat 1.
        Ureseau::MaTable.EstPret[0] = true;
        Uinterface::FenetreActive = false;
        if (ModeDonne.JeuInternet)
            ModeDonne.LanceInt = true;
        Ureseau::MaTable.etat = Ureseau::EtatTable::EnAttente;
        AddDebug(QStringLiteral("VotreTable.show 1"));
        Reseau.MontreVotreTable();
        Reseau.EnvoieInfosTable(255);
    } else {
        const std::uint8_t seat = Ureseau::MaTable.Mapos;
        if (!ModeDonne.IsSpectateur && seat >= 1 && seat <= 5)
            Ureseau::MaTable.EstPret[seat - 1] = true;
        Uinterface::FenetreActive = false;
        AddDebug(QStringLiteral("VotreTable.show 2+"));
        Reseau.MontreVotreTable();
        Ufinpartie::RetourAuChat = Reseau.ChatActif();
        if (!ModeDonne.IsSpectateur)
            Reseau.EnvoiePret(seat);
    }
}

// Replays a stored deal. The deal, the player count and the seat must be in place before
// nouvellePartie, which carries on from these globals.
void lancePartie(const Tdonne &deal)
{
    DonneEnCours = deal;
    Uia::nombre = deal.nombre;
    // The seat before the dealer, as stored: the deal start moves it on to the dealer.
    encourp = deal.encourp;
    DoitDistribuer = false;
    AddDebug(QStringLiteral("LancePartie"));
    nouvellePartie();
}

// Prepares a network deal on host, guest and spectator alike, up to the point where bidding can
// open. The table's data is compared with the last deal's first, then copied into the game model,
// and only then are cards dealt.
void initPournouvellePartieOn()
{
    using Ureseau::MaTable;
    using Ureseau::LastTable;
    if (DebugActif())
        AddDebug(QStringLiteral("nouvellePartieOn encourP=%1 mapos=%2").arg(encourp).arg(Uia::mapos));

    Temporiser = MaTable.tempo;
    ModeDonne.isdiffere = false;
    DejaVuChien = false;
    Uinterface::StopMess();
    Uinterface::ChienFait = true;
    Uinterface::AppelFait = true;
    Uia::CestAmoi = false;
    Uinterface::AutoPlay = false;
    Uinterface::AutoPlayActif = false;

    // The recorded scores follow the same players only.
    bool raz = MaTable.nombre != LastTable.nombre || MaTable.IDServ != LastTable.IDServ;
    if (!raz) {
        // Index 0 is left out because the host was already compared through IDServ. The bound of 4
        // is the last index of a five-seat table.
        for (int k = 1; k <= MaTable.nombre - 1 && k <= 4; ++k) {
            // A seat has changed when it was filled or vacated, or when a different IntID holds
            // it. The ID is not compared for a seat that stays unconnected.
            const bool change = MaTable.connected[k] != LastTable.connected[k]
                                || (MaTable.connected[k] && MaTable.IntID[k] != LastTable.IntID[k]);
            if (!change)
                continue;
            if (Uoptions::RAZScoresJoueursChangent)
                raz = true;
            if (ModeDonne.IsServ && (ModeDonne.JeuInternet || ModeDonne.LanceInt) && MaTable.connected[k])
                Reseau.DetecteLocaux();
        }
    }
    if (raz) {
        RAZscores();
        if (ModeDonne.IsServ && !ModeDonne.IsLive && MaTable.nombre >= 3 && MaTable.nombre <= 5)
            encourp = std::uint8_t(1 + Random(MaTable.nombre));
    }

    if (!ModeDonne.IsServ)
        MaTable.EstPret = {};
    // Must follow the comparison above: copied earlier, both tables would be equal and no change
    // of players would ever be seen.
    LastTable = MaTable;

    Ureseau::EtatReseau = Ureseau::TEtatReseau::Donne;
    Ureseau::IsReady = false;
    Uinterface::baissee.fill(true);

    // The table's rules replace this program's own here, including the local MiseresAutorisees
    // option.
    Uia::nombre = MaTable.nombre;
    Uoptions::MiseresAutorisees = MaTable.MiseresAutorisees;
    Uia::FFT = MaTable.FFT;
    if (ModeDonne.IsTournoiJava)
        Uia::Joueurs.SansMontante();

    PartieEnCours = true;
    check_skin();

    const bool serveurs = ModeDonne.IsTournoi || ModeDonne.IsLive || ModeDonne.IsTournoiJava;
    // On an ordinary table seat 1 is the host, a person. On tournament and live tables it may be
    // unoccupied, so its connection decides.
    Uia::jou[1].humain = serveurs ? MaTable.connected[0] : true;
    // The added 10 keeps the interval above zero when DelaiContrat is 0; a delay of 5 gives 510.
    attente.intervalle = Uoptions::DelaiContrat * 100 + 10;
    for (int i = 2; i <= Uia::nombre; ++i)
        Uia::jou[i].humain = MaTable.connected[i - 1];

    Uia::mapos = ModeDonne.IsServ ? 1 : MaTable.Mapos;
    if (ModeDonne.IsSpectateur) {
        // A spectator at seat 3 gets mapos2 = 13, which matches no seat, while mapos still tells
        // whose side of the table is shown.
        Uia::mapos2 = std::uint8_t(Uia::mapos + 10);
    } else {
        Uia::mapos2 = Uia::mapos;
        // This program's own seat is a person's even if the table's connected flag says otherwise.
        if (Uia::mapos >= 1 && Uia::mapos <= 5)
            Uia::jou[Uia::mapos].humain = true;
    }
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].pseudo = Ureseau::NomALaPlace(i);

    initavantpartie();
    MajLabelsPseudos();
    Uinterface::Vue.DebutDonneReseau();

    // Only one program deals: the host, or seat 1 of a live table. The others skip this block.
    if (ModeDonne.IsServ || (ModeDonne.IsLive && Uia::mapos == 1)) {
        // Runs from 1 to 250 and wraps: 249 gives 250, then 250 gives 1.
        Ureseau::NumeroPartie = Ureseau::NumeroPartie >= 250 ? 1 : std::uint8_t(Ureseau::NumeroPartie + 1);
        // The separator stands before, between and after the names, as in "þAþBþ"; with no
        // spectator the text is a single "þ".
        Ureseau::PHPspectateurs = QStringLiteral("þ");
        for (int k = 1; k <= 10; ++k) {
            Ureseau::Tspectateur &sp = Ureseau::spectateurs[k];
            sp.ok = sp.connected;
            if (sp.ok)
                Ureseau::PHPspectateurs += sp.pseudo + QStringLiteral("þ");
        }
        for (int i = 2; i <= Uia::nombre; ++i)
            if (Uia::jou[i].humain)
                Uia::jou[i].NumSock = MaTable.NumSock[i - 1];

        distribue();

        // The new-deal line, with the hands and the dog, to every seated person and spectator.
        DecrypteJeux();
        DecrypteChienDeb();
        TDonneReseau d;
        d.donneur = encourp;
        d.compte = CompteLaPartie;
        d.nombre = Uia::nombre;
        for (int i = 1; i <= Uia::nombre; ++i)
            d.mains[i] = Uia::jou[i].jeu;
        d.chien = Uia::chiendeb;
        // The hands and the dog were unscrambled only to be copied into d, so they are scrambled
        // again before the line is sent.
        crypteChienDeb();
        CrypteJeux();
        Reseau.EnvoieDonne(d);
        Ureseau::LastData = 1;
        // Keeps who held each seat when the deal began, as humain and pseudo can change later.
        for (int i = 1; i <= 5; ++i) {
            Uia::jou[i].DebutHumain = Uia::jou[i].humain;
            Uia::jou[i].DebutPseudo = Uia::jou[i].pseudo;
        }
    }

    // A guest's deal was received whole: it is checked after each move as a deal dealt here.
    DonneDistribuee = true;
    initdebutpartie();
    // The contract buttons are worked out against Cmax, so the last deal's best bid must be gone
    // before bidding opens.
    Cmax = 0;
    Cmeneur = 0;
    Uia::appele = 0;
    Uinterface::affjeu();
}

void nouvellePartieOn()
{
    initPournouvellePartieOn();
    Uinterface::affjeu();
    if (!CheckPetitSec()) {
        OuvreEncheres();
        Uia::CestAmoi = encour == Uia::mapos;
        if (PersonneEnchere()) {
            InviteContrat();
        } else {
            // Another seat bids first: meanwhile the table shows its seats and the prompt.
            Uinterface::MajMess();
            Uinterface::Rafraichir();
            Uia::Joueurs.IAchoisiContrat();
        }
        // Comes after bidding has opened, since a queued line is applied to the state prepared
        // above.
        Reseau.NextData();
    }
    if (ModeDonne.modeprof)
        recordProf();
}

namespace {

// Free bidding: a bid must be higher than the best so far.
void libre(Arr<bool, 0, 4> &b)
{
    b[Passe] = true;
    // The small contract needs an untouched auction. With Cmax at 2, for example, only Passe,
    // GardeSans and GardeContre remain.
    b[Petite] = Cmax == 0 && (!JeuEnReseau() || Ureseau::MaTable.PetitesAutorisees);
    b[Garde] = Cmax < 2;
    b[GardeSans] = Cmax < 3;
    b[GardeContre] = Cmax < 4;
    // Offline the player's own option decides; a network table has its rule in MaTable, tested
    // above.
    if (!JeuEnReseau() && !ModeDonne.isdiffere && !ModeDonne.LanceInt && !Uoptions::PetitesAutorisees)
        b[Petite] = false;
}

} // namespace

// Chooses the buttons in three passes: the set the imposed mode allows, then the removal of what
// does not beat Cmax, then a guarantee that at least one button is left.
void RendVisibleBoutonsContrat()
{
    auto &b = Uinterface::BoutonContrat;
    Uinterface::FenetreActive = true;
    const std::uint8_t moi = Uia::mapos;
    // A seat outside 1 to 5 is given 255, which lights every contract, instead of reading past the
    // array.
    const auto permis = BoutonsPourCode(moi >= 1 && moi <= 5 ? Ureseau::ContratsObligatoires[moi] : 255);
    // Codes 5 and 6 enable no button: the person would be left unable to bid, so they bid freely,
    // as the computer seats with those codes do.
    const bool aucun = std::find(permis.begin(), permis.end(), true) == permis.end();
    if (CodesParPlace() && !aucun) {
        for (int k = 0; k <= 4; ++k)
            b[k] = permis[std::size_t(k)];
    } else if (CodesParPlace()) {
        libre(b);
    } else if (Ureseau::ContratObligatoire != Ureseau::AucunContratImpose) {
        for (int k = 0; k <= 4; ++k)
            b[k] = k == Ureseau::ContratObligatoire;
    } else {
        libre(b);
    }
    // An imposed contract that does not cover the highest bid cannot be bid: the person passes.
    for (int k = Petite; k <= GardeContre; ++k)
        b[k] = b[k] && k > Cmax;
    if (ModeDonne.isdiffere)
        b[Passe] = false;
    bool offert = false;
    for (int k = Passe; k <= GardeContre; ++k)
        offert = offert || b[k];
    // Has to come last, because the two filters above can clear everything: with Garde imposed and
    // Cmax at 3 nothing is left, and Passe comes back, even in a deferred tournament.
    if (!offert)
        b[Passe] = true;
    Uinterface::Rafraichir();
}

void RendVisibleBoutonsAppel()
{
    Uinterface::BoutonDame = appeldamepossible(Uia::mapos);
    // 255 means that no call is imposed. Otherwise the one matching button is lit.
    if (ModeDonne.IsTournoi && Ureseau::AppelObligatoire != 255) {
        for (int k = 0; k <= 3; ++k)
            Uinterface::BoutonAppel[k] = k == Ureseau::AppelObligatoire;
        Uinterface::GroupeAppel = false;
    } else {
        Uinterface::GroupeAppel = true;
        // A live deal lights only the call it recorded. The mask drops the top bit of the byte, so
        // 0x82 selects button 2.
        for (int k = 0; k <= 3; ++k)
            Uinterface::BoutonAppel[k] = !ModeDonne.IsLive || k == (Ulive::liveDonne.appele & 0x7F);
    }
    Uinterface::Rafraichir();
}

void TryFocusPasse()
{
    Uinterface::Vue.FocusPasse();
}

void MajLabelsPseudos()
{
    lateteatoto();
    Uinterface::Rafraichir();
}

// May be empty, so lateteatoto tests it first: calling an empty std::function throws.
std::function<void()> ChargePhotos;

void lateteatoto()
{
    if (ModeDonne.JeuInternet && Uoptions::AffichePhotos && ChargePhotos)
        ChargePhotos();
}

void check_skin()
{
    // Skin textures that depend on the game state are redrawn by the window.
}

} // namespace Uextensions
