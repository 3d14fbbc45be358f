// Dealing and the set-up of every deal.

#include "game/UextensionsDonne.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsRecit.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <QDateTime>

namespace Uextensions {

namespace {
bool graineImposee = false;
}

void Randomize()
{
    if (!graineImposee)
        RandSeed(std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
}

void FixeGraine(std::uint32_t seed)
{
    graineImposee = true;
    RandSeed(seed);
}

void LibereGraine()
{
    graineImposee = false;
}

Tcarte donne(Tpaquet &deck)
{
    std::uint8_t &count = deck[0];
    const int i = 1 + Random(count);
    const Tcarte c = deck[std::size_t(i)];
    SwapByte(deck[std::size_t(i)], deck[count]);
    --count;
    return c;
}

void distribue()
{
    CompteLaPartie = ModeDonne.isdiffere || ModeDonne.IsLive || DoitDistribuer;
    Tpaquet deck;
    deck[0] = 78;
    for (int i = 1; i <= 78; ++i)
        deck[std::size_t(i)] = std::uint8_t(i);

    if (DoitDistribuer) {
        // Contracts imposed by a loaded deal file or a server's deal belong to that deal (and its
        // replays) only: a deal dealt here at random has none.
        Ureseau::ContratObligatoire = Ureseau::AucunContratImpose;
        Ureseau::ContratsObligatoires = {};
        Uia::chiendeb.clear();
        for (int i = 1; i <= Uia::nombre; ++i)
            Uia::jou[i].jeu.clear();
        for (int k = 0; k < NbCartChien(); ++k)
            Uia::chiendeb.add(donne(deck));
        for (int i = 1; i <= Uia::nombre; ++i)
            for (int k = 0; k < NbCartJeu(); ++k)
                Uia::jou[i].jeu.add(donne(deck));
        crypteChienDeb();
        CrypteJeux();
    } else {
        DoitDistribuer = true;
        Uia::chiendeb = DonneEnCours.chien;
        for (int i = 1; i <= Uia::nombre; ++i)
            Uia::jou[i].jeu = DonneEnCours.jeux[i];
    }
    DonneDistribuee = true;
}

void initavantpartie()
{
    using namespace Uinterface;
    // A pause left from the previous deal must not run a step of this one.
    ArreteAttente();
    DonneDistribuee = false;
    Uia::nbplis = 0;
    GroupeChien = false;
    GroupeMisere = GroupeContrat = GroupeAnnoncePoignee = false;
    // The dog the last deal's end left on the table is not this deal's.
    ImageChien = IsWaiting = false;

    for (int i = 1; i <= 5; ++i) {
        TEtiquettes &e = Etiquettes[i];
        e.contrat = SansContrat;
        e.chelem = false;
        e.annonces.clear();
        e.appele = false;
        e.couleurNom = e.couleurContrat = e.couleurAnnonce = Couleur::Normal;
        e.contratGras = false;
        e.aLaMain = false;
        e.carteJouee = 0;
        e.visible = i <= Uia::nombre;
    }
    BoutonPliPrecedent = BoutonRevoirChien = false;

    if (Uia::FaitIA())
        aug(encourp);
    encour = encourp;

    AppelAffiche = 0;
    Randomize();
    Vue.construitSons();

    for (int s = 0; s <= 4; ++s)
        Uia::couljouee[s] = 0;
    Uia::chien.clear();
    chiencrypte.clear();
    if (Uia::FaitIA()) {
        Uia::chiendeb.clear();
        chiendebcrypte.clear();
    }
    for (int i = 1; i <= Uia::nombre; ++i) {
        Tjou &j = Uia::jou[i];
        if (Uia::FaitIA()) {
            j.jeu.clear();
            j.jeucrypte.clear();
        }
        EffaceCartes(i);
        j.longues.fill(255);
        pli[i] = 0;
        prec[i] = 0;
        j.coul = {};
        j.points = 0;
        j.gagne.clear();
    }
    Uia::IAinitvarDebut();
    // The panels go to the deal's places, wherever a trick review left them.
    Uinterface::PlaceJoueurs();
    Rafraichir();
}

void initdebutpartie()
{
    for (int i = 1; i <= Uia::nombre; ++i) {
        Tjou &j = Uia::jou[i];
        if (!j.jeu.empty())
            j.jeucrypte = Encrypte(TexteDe(j.jeu));
    }
    if (!Uia::chiendeb.empty())
        chiendebcrypte = Encrypte(TexteDe(Uia::chiendeb));

    Uinterface::IsWaiting = false;
    Uinterface::GroupeAppel = false;
    Uinterface::GroupeAnnoncePoignee = false;
    Uinterface::GroupeSelectionPoignee = false;

    Uia::dejajoue.clear();
    Uia::initcoul();
    InitCartes(Uia::mapos);
    for (int i = 1; i <= Uia::nombre; ++i)
        Uia::initlongues(std::uint8_t(i));

    for (int i = 1; i <= Uia::nombre; ++i) {
        Uinterface::Etiquettes[i].couleurContrat = Uinterface::Couleur::Contrat;
        Uinterface::Etiquettes[i].contratGras = true;
    }
    SetDonneEnCours();
    Temoigne({TGenreEvenement::Donne, 0, 0, false, {}});
}

void SetDonneEnCours()
{
    DonneEnCours.setDonneur(encourp);
    DonneEnCours.nombre = Uia::nombre;
    DonneEnCours.chien = Uia::chiendeb;
    for (int i = 1; i <= 5; ++i)
        DonneEnCours.jeux[i] = Uia::jou[i].jeu;
}

Tdonne DonneARejouer()
{
    Tdonne d = DonneEnCours;
    if (d.chien.empty())
        d.chien = !Uia::chiendeb.empty() ? Uia::chiendeb : EnsembleDe(Decrypte(chiendebcrypte));
    return d;
}

bool CheckPetitSec()
{
    DecrypteJeux();
    for (int i = 1; i <= Uia::nombre; ++i) {
        const Tjou &j = Uia::jou[i];
        if (j.jeu.has(Petit) && j.coul[4] == 1) {
            CrypteJeux();
            // The play help, when shown, has the new deal under the box, not the last one's end.
            Uinterface::Vue.MajAideAuJeu();
            if (!BoiteDeLaDonne(j.pseudo + QStringLiteral(" a le petit sec !\n\rLa partie est annulée."),
                                QStringLiteral("Fin de la partie")))
                return true;
            AddDebug(QStringLiteral("Petit sec"));
            nouvellePartie();
            return true;
        }
    }
    CrypteJeux();
    return false;
}

void RendVisibleBoutonsPoignee()
{
    using namespace Uinterface;
    const int t = Uia::jou[Uia::mapos].coul[4];
    // Each handful the trumps reach, up to the biggest.
    if (const TGenrePoignee plusGrande = PoigneePour(t, Uia::nombre); plusGrande != TGenrePoignee::Aucune) {
        GroupeAnnoncePoignee = true;
        for (int k = 1; k <= 3; ++k)
            BoutonPoignee[k] = int(plusGrande) >= k;
    }
    const bool atout = misereAtout(Uia::mapos);
    const bool tete = misereTete(Uia::mapos);
    if (MiseresAutorisees() && (atout || tete)) {
        GroupeMisere = true;
        BoutonMisereAtout = atout;
        BoutonMisereTete = tete;
    }
    Rafraichir();
}

void NommeLesPlacesSeul()
{
    Uia::jou[1].pseudo = MonPseudo;
    for (int i = 2; i <= 5; ++i)
        Uia::jou[i].pseudo = NomsBots[i];
}

void nouvellePartieOff()
{
    Temporiser = false;
    DejaVuChien = false;
    Uinterface::StopMess();
    Uinterface::ChienFait = true;
    // AutoPlay is released and waits for the deal's first card, as at a network table: it never
    // plays the person's cards of a deal from a press made in the last one or during the bidding.
    Uinterface::AutoPlay = false;
    Uinterface::AutoPlayActif = false;
    ModeDonne.IsSpectateur = false;
    Ureseau::LastData = 0;
    Uinterface::baissee.fill(true);

    ModeDonne.JeuReseau = false;
    ModeDonne.JeuInternet = false;

    PartieEnCours = true;
    check_skin();

    Uia::mapos = 1;
    Uia::mapos2 = 1;
    attente.intervalle = Uoptions::DelaiContrat * 100 + 10;

    Uia::jou[1].pseudo = MonPseudo;
    initavantpartie();
    for (int i = 2; i <= 5; ++i)
        Uia::jou[i].pseudo = NomsBots[i];
    lateteatoto();
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].humain = i == 1;

    if (DoitDistribuer) {
        int refus = 0;
        for (;;) {
            distribue();
            if (ModeDonne.isdiffere || Uia::Joueurs.AccepteDonne())
                break;
            if (++refus >= MaxRedistributions) {
                if (DebugActif())
                    AddDebug(QStringLiteral("Donne acceptee apres %1 refus").arg(refus));
                break;
            }
        }
    } else {
        distribue();
    }

    initdebutpartie();
    Uinterface::affjeu();
    // The play help left open shows this deal from its bidding on, not the last one's end.
    Uinterface::Vue.MajAideAuJeu();

    if (CheckPetitSec())
        return;

    OuvreEncheres();
    if (PersonneEnchere()) {
        InviteContrat();
    } else {
        // The computer's bid may come later from the event loop: the deal is on meanwhile.
        AttenteDe = Attente::RienAttendu;
        // The table shows the new deal before the first computer seat thinks.
        Uinterface::MontreTable();
        Uia::Joueurs.IAchoisiContrat();
    }
}

} // namespace Uextensions
