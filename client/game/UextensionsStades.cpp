// The deal's stages: what a deal's steps and whatever else puts a deal in a state do alike.

#include "game/UextensionsStades.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"

namespace Uextensions {

// Cmax starts at 0 and RetientEnchere needs a strictly higher bid, so a bid of 0 never makes a
// taker, and Cmeneur stays 0 when nobody bids higher.
void OuvreEncheres()
{
    encour = encourp;
    aug(encour);
    Uinterface::MarqueTour(encour);
    NumTour = 1;
    Cmax = 0;
    Cmeneur = 0;
    Uia::appele = 0;
}

bool PersonneEnchere()
{
    if (encour != Uia::mapos2)
        return false;
    return !ModeDonne.isdiffere || (ModeDonne.preneurobligatoire == Uia::mapos && ModeDonne.contratlibre);
}

void RetientEnchere(std::uint8_t seat, std::uint8_t contrat)
{
    // Strictly above: an equal bid leaves the earlier seat as taker. Bids of 0, 2, 1, 3 from seats
    // 2, 3, 4, 1 make seat 3 the taker with 2, then seat 1 with 3.
    if (contrat > Cmax) {
        Cmeneur = seat;
        Cmax = contrat;
    }
}

void NommePreneur()
{
    Uia::jou[Cmeneur].ami = 1;
}

void MetChienDeCote()
{
    if (!ChienMisDeCote(Cmax))
        return;
    if (!Uia::chiendeb.empty())
        Uia::chien = Uia::chiendeb;
    else
        chiencrypte = chiendebcrypte;
}

void OteEcart(std::uint8_t seat, const TEnsCartes &ecart)
{
    Uia::jou[seat].jeu -= ecart;
}

void RangeEcart(const TEnsCartes &ecart)
{
    chiencrypte = Encrypte(TexteDe(ecart));
    // OuvrePremierPli relies on this empty set to know that a computer taker's discard must be
    // unscrambled from chiencrypte.
    Uia::chien.clear();
}

void ChienDansLaMain(const std::function<void()> &ensuite, TMainsDuChien mains)
{
    const bool toutes = mains == TMainsDuChien::Toutes;
    if (toutes)
        DecrypteJeux();
    DecrypteChienDeb();
    Uia::jou[Cmeneur].jeu |= Uia::chiendeb;
    // Runs after the merge and before the hands are scrambled again: OteEcart works on the plain
    // hand, and the resume takes the known discard out here.
    if (ensuite)
        ensuite();
    if (toutes)
        CrypteJeux();
    Uia::initcoul();
}

// The order matters: the old trick is copied to prec and stored under its own number and leader
// before nbplis, entame and pli change. At the first trick nbplis is still 0, so RangePli stores
// nothing.
void CommencePli()
{
    Uia::couleur = 255;
    prec = pli;
    NumTour = 1;
    RangePli(Uia::nbplis);
    ++Uia::nbplis;
    entameprec = Uia::entame;
    Uia::entame = encour;
    for (int i = 1; i <= Uia::nombre; ++i) {
        pli[i] = 0;
        Uia::jou[i].carte = 0;
        Uia::jou[i].joue = false;
    }
}

// Call it after CommencePli, which has set entame to the normal leader; a slam then overwrites
// both encour and entame.
void OuvrePremierPli()
{
    RetientChelem();
    if (Uia::FaitIA() && !Uia::jou[Cmeneur].humain && Uia::chien.empty() && !chiencrypte.isEmpty())
        Uia::chien = EnsembleDe(Decrypte(chiencrypte));
    if (Uia::chelem)
        encour = Uia::entame = Uia::PremierEntameur(encourp);
}

void RangePli(int numero)
{
    // At three players each hand has 24 cards, hence 24 tricks at most.
    if (numero < 1 || numero > 24)
        return;
    Tpli &p = Uia::LesPlis[numero];
    p.entame = Uia::entame;
    p.cartes = pli;
}

void RetientChelem()
{
    Uia::QuiChelem = 0;
    Uia::chelem = false;
    for (int i = 1; i <= Uia::nombre; ++i) {
        if (Uia::jou[i].chelem) {
            Uia::chelem = true;
            Uia::QuiChelem = std::uint8_t(i);
            // The lowest seat wins: if seats 2 and 4 both announce, QuiChelem is 2.
            break;
        }
    }
}

void FixeLesCamps()
{
    const Tcarte appelee = Uia::nombre == 5 ? Uia::CarteAppelee(Uia::appelee) : Tcarte(0);
    for (int i = 1; i <= Uia::nombre; ++i) {
        Tjou &j = Uia::jou[i];
        if (i == Cmeneur) {
            j.camp = 1;
        } else if (Uia::nombre == 5) {
            // If the taker holds the called card, or there is none, every other seat defends. At
            // five, ami is left untouched here.
            j.camp = (appelee && j.jeu.has(appelee)) ? 1 : 2;
        } else {
            j.camp = 2;
            j.ami = 2;
        }
    }
}

// Neither NumTour nor encour moves here; the caller advances both after each card, as the resume
// does.
void PoseCarte(std::uint8_t seat, Tcarte carte, TPose pose)
{
    Tjou &j = Uia::jou[seat];
    j.carte = carte;
    j.joue = true;
    // In the trick before the accounting: the trick's last card is counted with the others.
    pli[NumTour] = carte;
    Uia::IAinitvarCarte(pose);
}

namespace {
// The games left for good, counted: a box of the deal compares it before and after.
std::uint32_t partiesQuittees = 0;
} // namespace

void QuitteDonne(TDonneQuittee fin)
{
    PartieEnCours = false;
    if (fin == TDonneQuittee::RevueFinie)
        return;
    ArreteAttente();
    AttenteDe = fin == TDonneQuittee::TableAttendue ? Attente::RienAttendu : Attente::AucuneDonne;
    if (fin == TDonneQuittee::PartieQuittee)
        ++partiesQuittees;
}

bool BoiteDeLaDonne(const QString &texte, const QString &titre)
{
    // A count rather than a flag lets nested boxes each compare with their own starting value.
    // Only PartieQuittee changes it.
    const std::uint32_t avant = partiesQuittees;
    Uboites::Message(texte, titre, Uboites::Genre::Information);
    if (avant == partiesQuittees)
        return true;
    AddDebug(QStringLiteral("Boite d'une donne quittee entre-temps : ") + titre);
    return false;
}

// ---- The person asked -----------------------------------------------------------------------------

void DemandeContrat()
{
    Uinterface::CaseChelem = false;
    RendVisibleBoutonsContrat();
    Uinterface::GroupeContrat = true;
    AttenteDe = Attente::ContratPersonne;
}

// The resume calls DemandeContrat alone, because it refreshes the prompt and the window itself at
// its end.
void InviteContrat()
{
    DemandeContrat();
    Uinterface::MajMess();
    Uinterface::CheckVotreTable();
    Uinterface::activation();
    Uinterface::Rafraichir();
    TryFocusPasse();
}

// The person must be the taker and the dog already merged by ChienDansLaMain, since the choice is
// made from the hand of Cmeneur.
void DemandeEcart()
{
    InitCartes(Uia::mapos);
    Uinterface::affjeu();
    Uinterface::DebutSelectionEcart(Uia::jou[Cmeneur]);
    AttenteDe = Attente::EcartPersonne;
}

void DemandeCarte()
{
    AttenteDe = Attente::CartePersonne;
    // CommencePli has already counted the trick in progress, so 1 means the first trick.
    if (Uia::nbplis == 1)
        RendVisibleBoutonsPoignee();
}

} // namespace Uextensions
