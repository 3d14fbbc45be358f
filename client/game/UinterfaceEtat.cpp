#include "game/UinterfaceEtat.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <algorithm>

namespace Uinterface {

namespace Attente = Uextensions::Attente;

Arr<TEtiquettes, 1, 5> Etiquettes;
bool GroupeContrat = false, GroupeAppel = false, GroupeChien = false, GroupeAnnoncePoignee = false,
     GroupeSelectionPoignee = false, GroupeMisere = false, BoutonRevoirChien = false,
     BoutonPliPrecedent = false, ImageChien = false;
Tcarte AppelAffiche = 0;
bool AutoPlay = false;
bool AutoPlayActif = false;
Arr<bool, 0, 4> BoutonContrat;
Arr<bool, 0, 3> BoutonAppel;
bool BoutonDame = false;
Arr<bool, 1, 3> BoutonPoignee;
bool BoutonMisereAtout = false, BoutonMisereTete = false;
bool CaseChelem = false, CaseChelem2 = false, CaseChelem2Active = false;
bool FenetreActive = true;

Arr<bool, 1, 30> baissee;
std::uint8_t MaxCartChienInterdites;
bool IsWaiting, ChienFait, AppelFait;

Arr<QString, 0, 1> Panneaux;

TVue Vue;

void resetEtat()
{
    Etiquettes = {};
    GroupeContrat = GroupeAppel = GroupeChien = GroupeAnnoncePoignee = GroupeSelectionPoignee = false;
    GroupeMisere = BoutonRevoirChien = BoutonPliPrecedent = ImageChien = false;
    AppelAffiche = 0;
    AutoPlay = AutoPlayActif = false;
    BoutonContrat = {};
    BoutonAppel = {};
    BoutonDame = false;
    BoutonPoignee = {};
    BoutonMisereAtout = BoutonMisereTete = false;
    CaseChelem = CaseChelem2 = CaseChelem2Active = false;
    FenetreActive = true;
    baissee = {};
    MaxCartChienInterdites = 0;
    IsWaiting = ChienFait = AppelFait = false;
    StopMess(0);
    StopMess(1);
}

// ---- Selection rules -----------------------------------------------------------------------------

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

// Slot k of the person's displayed hand.
Tcarte carteEnMain(int k)
{
    const int s = Uia::mapos;
    if (s < 1 || s > 5 || k < 1 || k > 30)
        return 0;
    return Uia::jou[s].cartes[k];
}

// The raised cards of the hand drawn, or only its raised trumps.
std::uint8_t levees(bool atouts)
{
    const int s = Uia::mapos;
    if (s < 1 || s > 5)
        return 0;
    const int n = Uextensions::NbCartesEnMain();
    std::uint8_t r = 0;
    for (int k = 1; k <= n; ++k)
        if (!baissee[k] && (!atouts || EstAtout(Uia::jou[s].cartes[k])))
            ++r;
    return r;
}

} // namespace

std::uint8_t NbCartesMontees() { return levees(false); }
std::uint8_t NbSelInterdites() { return levees(true); }

bool BoutonFiniChien()
{
    return GroupeChien && NbCartesMontees() == Uextensions::NbCartChien();
}

bool BoutonPoigneeFinie()
{
    return GroupeSelectionPoignee && NbCartesMontees() == Uextensions::NbCartPoignee();
}

bool PeutSelectionnerChien(int i)
{
    if (i < 1 || i > 30)
        return false;
    if (!baissee[i])
        return true;
    const Tcarte c = carteEnMain(i);
    if (Uia::InterditAuChien(c))
        return false;
    if (NbCartesMontees() >= Uextensions::NbCartChien())
        return false;
    if (!EstAtout(c))
        return true;
    return NbSelInterdites() < MaxCartChienInterdites;
}

void DebutSelectionEcart(const Tjou &preneur)
{
    CaseChelem2 = preneur.chelem;
    CaseChelem2Active = !preneur.chelem;
    GroupeChien = true;
    BoutonRevoirChien = true;
    MaxCartChienInterdites = std::uint8_t(Uia::AtoutsAuChien(preneur.jeu, Uextensions::NbCartChien()));
    baissee.fill(true);
}

bool PeutSelectionnerPoignee(int i)
{
    if (i < 1 || i > 30)
        return false;
    if (!baissee[i])
        return true;
    const int taille = Uextensions::NbCartPoignee();
    if (NbCartesMontees() >= taille || Uia::mapos < 1 || Uia::mapos > 5)
        return false;
    return Uia::CartePoigneeValide(Uia::jou[Uia::mapos].jeu, carteEnMain(i), taille);
}

// ---- Status line ---------------------------------------------------------------------------------

QString Invite(std::uint8_t a)
{
    using Uextensions::ModeDonne;
    switch (a) {
    case Attente::AucuneDonne:
    case Attente::RienAttendu:
        if (Uextensions::JeuEnReseau() && Uextensions::PartieEnCours
            && Ureseau::EtatReseau != Ureseau::TEtatReseau::Repos) {
            if (!ChienFait)
                return QStringLiteral("Attendez que l'écart soit fait");
            return AppelFait ? QStringLiteral("Attendez votre tour") : QStringLiteral("Attendez que l'appel soit fait");
        }
        return QString();
    case Attente::PauseContrat:
    case Attente::PauseCarte:
    case Attente::PauseEntame:
        return QStringLiteral("Patientez pour continuer");
    case Attente::ChienMontre:
        return QStringLiteral("Cliquez après avoir vu le chien");
    case Attente::CartePersonne:
        return QStringLiteral("Choisissez votre carte");
    case Attente::EcartPersonne:
        return QStringLiteral("Faites votre écart");
    case Attente::ClicContrat:
    case Attente::ClicCarte:
        return QStringLiteral("Cliquez pour continuer");
    case Attente::ChoixPoignee:
        return QStringLiteral("Choisissez votre poignée");
    case Attente::PoigneeMontree:
        return QStringLiteral("Cliquez après avoir vu la poignée");
    case Attente::AppelPersonne:
        return QStringLiteral("Choisissez votre couleur d'appel");
    case Attente::ContratPersonne:
        return QStringLiteral("Choisissez votre contrat");
    default:
        if (Attente::SousLePliPrecedent(a))
            return QStringLiteral("Cliquez après avoir vu le pli précédent");
        return QString();
    }
}

void MajMess()
{
    const std::uint8_t a = Uextensions::AttenteDe;
    Vue.Curseur(a);
    StartMess(0, Invite(a));

    if (!Uextensions::Temporiser)
        return;
    const Ureseau::table &t = Ureseau::MaTable;
    int secondes = 0;
    switch (a) {
    case Attente::ChienMontre: case Attente::ClicContrat: case Attente::PoigneeMontree: case Attente::ClicCarte: secondes = t.Tfin; break;
    case Attente::CartePersonne: secondes = t.Tcarte; break;
    case Attente::EcartPersonne: secondes = t.Tecart; break;
    case Attente::AppelPersonne: secondes = t.Tappel; break;
    case Attente::ContratPersonne: secondes = t.Tcontrat; break;
    default: return;
    }
    const int intervalle = 1000 * secondes;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("MajMess AttenteDe=") + QString::number(a) + QStringLiteral(" interval=") + QString::number(intervalle));
    Uextensions::TempoToDo = a;
    Vue.DemarreTempo(a, intervalle);
}

QString TexteDuPanneau(int panel, const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QString bande = QStringLiteral("*** ") + text + QStringLiteral(" ***");
    return panel == 1 ? bande + QString(16, QLatin1Char(' ')) + bande + QString(16, QLatin1Char(' ')) : bande;
}

void StartMess(int panel, const QString &text)
{
    if (panel < 0 || panel > 1)
        return;
    const QString t = TexteDuPanneau(panel, text);
    Panneaux[panel] = t;
    Vue.Message(panel, t);
}

void StopMess(int panel) { StartMess(panel, QString()); }
void StopMess() { StopMess(0); }

// ---- The rest of the deal's calls ----------------------------------------------------------------

void Rafraichir() { Vue.Rafraichir(); }
void MontreTable() { Vue.Montre(); }
void PlaceJoueurs() { Vue.PlaceJoueurs(); }
void activation() { Vue.activation(); }
void CheckVotreTable() { Vue.CheckVotreTable(); }
void affjeu() { Vue.affjeu(); }
void MontreChienOuEcart(bool dealt)
{
    // The overlay covers the panels from now on, window or not.
    ImageChien = true;
    Vue.MontreChienOuEcart(dealt);
}

void ArreteTempo()
{
    Uextensions::TempoToDo = 0;
    Vue.ArreteTempo();
}

namespace {

// Nobody clicks for a spectator, and the table does not wait for one: the dog or the handful
// shown over the table passes by itself after the pause that shows a finished trick.
void passeSiSpectateur()
{
    if (Uextensions::ModeDonne.IsSpectateur)
        Uextensions::DemarreAttente(Uextensions::IntervallePause(Uoptions::DelaiPli));
}

} // namespace

void affchien()
{
    IsWaiting = true;
    Ureseau::IsReady = false;
    Uextensions::DecrypteChienDeb();
    ImageChien = true;
    Vue.affchien();
    // A called card lying in the dog makes the taker his own partner.
    if (Uia::nombre == 5 && !Uia::appel && Uia::chiendeb.has(Uia::CarteAppelee(Uia::appelee))) {
        Uia::trouveAppele(Uextensions::Cmeneur);
        Usons::joueson(72, Uextensions::Cmeneur);
    }
    Uextensions::LastAttenteDe = Uextensions::AttenteDe;
    Uextensions::AttenteDe = Attente::ChienMontre;
    MajMess();
    passeSiSpectateur();
}

void affpoignee()
{
    debug(QStringLiteral("Affpoignee"));
    IsWaiting = true;
    const int s = Uextensions::encour;
    if (s >= 1 && s <= 5) {
        ImageChien = true;
        Vue.affpoignee();
    }
    debug(QStringLiteral("fin Affpoignee"));
    Uextensions::AttenteDe = Attente::PoigneeMontree;
    MajMess();
    passeSiSpectateur();
}

void AfficheMisere(std::uint8_t seat)
{
    if (seat >= 1 && seat <= 5)
        AfficheMisere(Uia::jou[seat], seat);
}

void AfficheMisere(const Tjou &record, int seat)
{
    if (seat < 1 || seat > 5)
        return;
    // Both miseres may be announced, one click at a time or together: each is named once, the
    // trump one first when both come at once, and the voice says the first one newly named.
    const std::vector<TAnnonce> &montrees = Etiquettes[seat].annonces;
    const auto nouvelle = [&](bool annoncee, TAnnonce a) {
        return annoncee && std::find(montrees.begin(), montrees.end(), a) == montrees.end();
    };
    const bool atout = nouvelle(record.misatout, TAnnonce::MisereAtout);
    const bool tete = nouvelle(record.mistete, TAnnonce::MisereTete);
    if (!atout && !tete)
        return;
    Usons::joueson(atout ? 47 : 46, std::uint8_t(seat));
    if (atout)
        AjouteAnnonce(std::uint8_t(seat), TAnnonce::MisereAtout);
    if (tete)
        AjouteAnnonce(std::uint8_t(seat), TAnnonce::MisereTete);
    Rafraichir();
}

void MontreAppele(std::uint8_t seat)
{
    TEtiquettes &e = Etiquettes[seat];
    if (seat == Uextensions::Cmeneur) {
        // Among the taker's announcements: alone when the dog shows the called king.
        AjouteAnnonce(seat, TAnnonce::Appele);
    } else {
        e.couleurNom = e.couleurAnnonce = Couleur::Appele;
        e.appele = true;
    }
    Rafraichir();
}

TAnnonce AnnonceDe(TGenrePoignee genre)
{
    switch (genre) {
    case TGenrePoignee::Double: return TAnnonce::DoublePoignee;
    case TGenrePoignee::Triple: return TAnnonce::TriplePoignee;
    case TGenrePoignee::Simple:
    case TGenrePoignee::Aucune: break;
    }
    return TAnnonce::Poignee;
}

void AjouteAnnonce(std::uint8_t seat, TAnnonce annonce)
{
    Etiquettes[seat].annonces.push_back(annonce);
}

void AjouteChelem(std::uint8_t seat)
{
    Etiquettes[seat].chelem = true;
}

bool ChelemAffiche(std::uint8_t seat)
{
    return Etiquettes[seat].chelem;
}

void MontreEnchere(std::uint8_t seat)
{
    TEtiquettes &e = Etiquettes[seat];
    const std::uint8_t contrat = Uia::jou[seat].contrat;
    e.contrat = ContratBorne(contrat);
    if (contrat != Passe)
        e.couleurContrat = Couleur::Prise;
}

void MarquePreneur(std::uint8_t seat)
{
    TEtiquettes &e = Etiquettes[seat];
    e.couleurNom = e.couleurContrat = e.couleurAnnonce = Couleur::Preneur;
}

void MontrePreneur(std::uint8_t preneur)
{
    for (int i = 1; i <= Uia::nombre; ++i) {
        TEtiquettes &e = Etiquettes[i];
        if (i == preneur) {
            MarquePreneur(std::uint8_t(i));
        } else {
            e.contrat = SansContrat;
            e.couleurContrat = Couleur::Normal;
            // A slam announced with a bid that did not take stands, and stays in view.
            e.chelem = Uia::jou[i].chelem;
        }
    }
}

void MarqueTour(std::uint8_t seat)
{
    for (int i = 1; i <= 5; ++i)
        Etiquettes[i].aLaMain = i == seat;
}

namespace {

// Whether the seat's card is in the trick in progress (the seats' flags are cleared as its last
// card is counted, the trick itself stays until the next begins).
bool dansLePli(std::uint8_t seat)
{
    const int n = Uia::nombre, entame = Uia::entame;
    if (Uia::nbplis < 1 || n < 3 || n > 5 || entame < 1 || entame > n || seat < 1 || seat > n)
        return false;
    return EstCarte(Uextensions::pli[(seat - entame + n) % n + 1]);
}

} // namespace

namespace {

// The person's raised cards that the discard, or the handful, being chosen may hold, up to its
// size (the trumps of the discard up to the number its rule asks).
std::uint8_t leveesPermises(bool ecart, const Tjou &j)
{
    const int taille = ecart ? Uextensions::NbCartChien() : Uextensions::NbCartPoignee();
    const int atoutsMax = ecart ? Uia::AtoutsAuChien(j.jeu, taille) : taille;
    int permises = 0, atouts = 0;
    const int n = Uextensions::NbCartesEnMain();
    for (int k = 1; k <= n; ++k) {
        if (baissee[k])
            continue;
        const Tcarte c = carteEnMain(k);
        if (ecart)
            permises += !Uia::InterditAuChien(c) && (!EstAtout(c) || ++atouts <= atoutsMax);
        else
            permises += Uia::CartePoigneeValide(j.jeu, c, taille);
    }
    return std::uint8_t(std::min(permises, taille));
}

} // namespace

TTableMontree TableDeLaDonne(TStade stade)
{
    TTableMontree t;
    const std::uint8_t preneur = Uextensions::Cmeneur;
    const int n = Uia::nombre;
    if (stade > TStade::Encheres && preneur >= 1 && preneur <= 5) {
        t[preneur].contrat = ContratBorne(Uextensions::Cmax);
        t[preneur].couleursPreneur = 3;
    }
    const std::uint8_t moi = Uia::mapos;
    for (int i = 1; i <= n; ++i) {
        const Tjou &j = Uia::jou[i];
        // The person who bids a petite or a garde announces the slam with the discard
        // (ContratChoisi): the person's own label says it from the first trick, or from the end
        // of the bidding when another seat takes.
        const bool plusTard = i == moi && PrendLeChien(j.contrat)
                              && (stade == TStade::Encheres || (stade == TStade::Ecart && i == preneur));
        t[i].chelem = j.chelem && !plusTard;
        t[i].poignee = j.genrePoignee;
        // Each misere announced is named (AfficheMisere).
        t[i].misereAtout = j.misatout;
        t[i].misereTete = j.mistete;
    }
    if (Uia::appel && Uia::appele >= 1 && Uia::appele <= n)
        t[Uia::appele].appele = true;
    // The trick's cards from its leader on, read from the trick itself: once its last card is
    // counted the seats may play again, and the trick stays on the table until the next begins.
    const int entame = Uia::entame;
    if (Uia::nbplis >= 1 && n >= 3 && n <= 5 && entame >= 1 && entame <= n)
        for (int k = 1; k <= n; ++k)
            t[(entame + k - 2) % n + 1].carteJouee = Uextensions::pli[k];
    const std::uint8_t marque = stade == TStade::Ecart && preneur >= 1 ? preneur : Uextensions::encour;
    for (int i = 1; i <= 5; ++i)
        t[i].aLaMain = i == marque;

    // The previous-trick button, from the second trick on: live play shows it once that trick's
    // lead is asked, after the pause before another seat leads it.
    t.pliPrecedent = Uia::nbplis >= 3 || (Uia::nbplis == 2 && Uextensions::AttenteDe != Attente::PauseEntame);
    // The called card from the call on; a computer replay calls unseen, as it bids.
    if (n == 5 && Uia::appelee != 255 && !Uia::Joueurs.RejeuEnCours())
        t.appel = Uia::CarteAppelee(Uia::appelee);
    // What the person is asked: the discard once the dog is in the hand; at the person's turn in a
    // trick the cards of a handful announced and not shown yet, else the card (unless AutoPlay
    // plays it).
    const std::uint8_t personne = Uia::mapos2;
    if (personne >= 1 && personne <= 5) {
        const Tjou &j = Uia::jou[personne];
        if (stade == TStade::Ecart && preneur == personne && PrendLeChien(Uextensions::Cmax)
            && Uextensions::DejaVuChien && !ChienFait)
            t.demande = Attente::EcartPersonne;
        else if (stade == TStade::Jeu && Uextensions::encour == personne && !dansLePli(personne)) {
            // A handful announced without its cards (a resume's record) is no choice under way.
            if (Uia::nbplis == 1 && j.genrePoignee != TGenrePoignee::Aucune && j.poignee.empty()
                && GroupeSelectionPoignee)
                t.demande = Attente::ChoixPoignee;
            else if (!AutoPlay)
                t.demande = Attente::CartePersonne;
        }
        if (t.demande == Attente::EcartPersonne || t.demande == Attente::ChoixPoignee)
            t.cartesLevees = leveesPermises(t.demande == Attente::EcartPersonne, j);
    }
    // The hand shown holds the cards dealt less those laid, and the dog while the person makes
    // the discard. A seat shown without a person at it (a spectator's, a computer replay's) is
    // drawn again only as its cards are laid, so the dog taken and the discard left do not show.
    if (moi >= 1 && moi <= 5) {
        const int laissees = Uia::nbplis >= 1 ? Uia::nbplis - 1 + int(dansLePli(moi)) : 0;
        int cartes = Uextensions::NbCartJeu() - laissees;
        if (t.demande == Attente::EcartPersonne)
            cartes += Uextensions::NbCartChien();
        t.cartesEnMain = std::uint8_t(std::max(0, cartes));
    }
    if (t.demande)
        t.invite = TexteDuPanneau(0, Invite(t.demande));
    return t;
}

void MontreDonne(TStade stade)
{
    const TTableMontree t = TableDeLaDonne(stade);
    const int n = Uia::nombre;
    for (int i = 1; i <= 5; ++i)
        if (t[i].couleursPreneur) {
            Etiquettes[i].contrat = t[i].contrat;
            MarquePreneur(std::uint8_t(i));
        }
    for (int i = 1; i <= n; ++i)
        if (t[i].chelem)
            AjouteChelem(std::uint8_t(i));
    for (int i = 1; i <= n; ++i)
        if (t[i].poignee != TGenrePoignee::Aucune)
            AjouteAnnonce(std::uint8_t(i), AnnonceDe(t[i].poignee));
    for (int i = 1; i <= n; ++i)
        if (t[i].misereAtout)
            AjouteAnnonce(std::uint8_t(i), TAnnonce::MisereAtout);
    for (int i = 1; i <= n; ++i)
        if (t[i].misereTete)
            AjouteAnnonce(std::uint8_t(i), TAnnonce::MisereTete);
    for (int i = 1; i <= n; ++i)
        if (t[i].appele)
            MontreAppele(std::uint8_t(i));
    for (int i = 1; i <= n; ++i)
        Etiquettes[i].carteJouee = t[i].carteJouee;
    if (t.pliPrecedent)
        BoutonPliPrecedent = true;
    std::uint8_t tour = 0;
    for (int i = 1; i <= 5; ++i)
        if (t[i].aLaMain)
            tour = std::uint8_t(i);
    MarqueTour(tour);
    Uextensions::InitCartes(Uia::mapos);
    affjeu();
}

namespace {

QString texteDe(const TTableMontree &t)
{
    return QStringLiteral("main de %1 cartes dont %2 levees, pli precedent %3, appel %4, attente %5, invite \"%6\"")
        .arg(t.cartesEnMain)
        .arg(t.cartesLevees)
        .arg(int(t.pliPrecedent))
        .arg(t.appel)
        .arg(t.demande)
        .arg(t.invite);
}

QString texteDe(const TSiegeMontre &s)
{
    return QStringLiteral("preneur %1/3, contrat %2, chelem %3, poignee %4, miseres %5/%6, appele %7, carte %8, "
                          "a la main %9")
        .arg(s.couleursPreneur)
        .arg(s.contrat == SansContrat ? -1 : int(s.contrat))
        .arg(int(s.chelem))
        .arg(int(s.poignee))
        .arg(int(s.misereAtout))
        .arg(int(s.misereTete))
        .arg(int(s.appele))
        .arg(s.carteJouee)
        .arg(int(s.aLaMain));
}

} // namespace

TTableMontree TableAffichee(TStade stade)
{
    TTableMontree t;
    for (int i = 1; i <= 5; ++i) {
        const TEtiquettes &e = Etiquettes[i];
        TSiegeMontre &s = t[i];
        s.couleursPreneur = std::uint8_t(int(e.couleurNom == Couleur::Preneur)
                                         + int(e.couleurContrat == Couleur::Preneur)
                                         + int(e.couleurAnnonce == Couleur::Preneur));
        // In the bidding every seat's bid is up, which the state does not keep.
        if (stade > TStade::Encheres)
            s.contrat = e.contrat;
        s.chelem = e.chelem;
        s.appele = e.appele;
        for (TAnnonce a : e.annonces)
            switch (a) {
            case TAnnonce::Poignee: s.poignee = TGenrePoignee::Simple; break;
            case TAnnonce::DoublePoignee: s.poignee = TGenrePoignee::Double; break;
            case TAnnonce::TriplePoignee: s.poignee = TGenrePoignee::Triple; break;
            case TAnnonce::MisereAtout: s.misereAtout = true; break;
            case TAnnonce::MisereTete: s.misereTete = true; break;
            case TAnnonce::Appele: s.appele = true; break;
            }
        s.carteJouee = e.carteJouee;
        s.aLaMain = e.aLaMain;
    }
    t.cartesEnMain = Uextensions::NbCartesEnMain();
    for (int k = 1; k <= t.cartesEnMain && k <= 30; ++k)
        if (!baissee[k])
            ++t.cartesLevees;
    t.pliPrecedent = BoutonPliPrecedent;
    t.appel = AppelAffiche;
    const std::uint8_t a = Uextensions::AttenteDe;
    if (a == Attente::EcartPersonne || a == Attente::CartePersonne || a == Attente::ChoixPoignee) {
        t.demande = a;
        t.invite = Panneaux[0];
    }
    return t;
}

QString TableIncoherente()
{
    const TStade stade = Uextensions::StadeDeLaDonne();
    const TTableMontree donne = TableDeLaDonne(stade);
    const TTableMontree table = TableAffichee(stade);
    for (int i = 1; i <= 5; ++i)
        if (!(table[i] == donne[i]))
            return QStringLiteral("place %1 au stade %2 : la table montre %3 ; la donne dit %4")
                .arg(i)
                .arg(int(stade))
                .arg(texteDe(table[i]), texteDe(donne[i]));
    if (!(table == donne))
        return QStringLiteral("au stade %1 : la table montre %2 ; la donne dit %3")
            .arg(int(stade))
            .arg(texteDe(table), texteDe(donne));
    return QString();
}

} // namespace Uinterface

namespace Usons {

bool joueson(std::uint8_t son, std::uint8_t seat)
{
    return Uinterface::Vue.joueson(son, seat);
}

} // namespace Usons
