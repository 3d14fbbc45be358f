// A deal taken up in the middle, put in the state its record gives.

#include "game/UextensionsReprise.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/UreseauTable.h"

#include <algorithm>

namespace Uextensions {

namespace {

// The record's bids, discard and cards are judged as another program's moves, by the rules the
// move entries apply; one the rules refuse is applied all the same, as the server gives it (the
// deal is the server's, and it is already set up), and the refusal noted. True when refused.
// What the record declares without the cards to judge it by is taken as declared: the slams, and
// the handfuls, whose cards it does not carry.
bool noteRefus(const char *genre, std::uint8_t seat, int valeur, const char *raison)
{
    if (!raison)
        return false;
    if (DebugActif())
        AddDebug(QStringLiteral("Reprise : %1 %2 de la place %3 refuse (%4), applique tel que le serveur le donne")
                     .arg(QLatin1String(genre))
                     .arg(valeur)
                     .arg(seat)
                     .arg(QLatin1String(raison)));
    return true;
}

// The bids, in the bidding's order from the seat after the dealer, each at its turn; a seat that
// has not bid yet is skipped. The refusals noted. Resumed in the bidding, the count goes on from
// the first seat yet to bid, whatever the deal before left it at.
int reprendEncheres(const TReprise &r, int n)
{
    int refus = 0;
    const std::uint8_t tour = encour;
    std::uint8_t numTour = NumTour, suivant = 0;
    std::uint8_t seat = encourp;
    for (int k = 1; k <= n; ++k) {
        aug(seat);
        const int b = r.contrats[std::size_t(seat - 1)];
        if (b < 0 || b > GardeContre) {
            if (!suivant)
                suivant = std::uint8_t(k);
            continue;
        }
        encour = seat;
        NumTour = std::uint8_t(k);
        refus += noteRefus("enchere", seat, b, ContratRefuse(seat, std::uint8_t(b), TOrigine::Distant));
        Uia::jou[seat].contrat = std::uint8_t(b);
        RetientEnchere(seat, std::uint8_t(b));
        if (r.stade == TStade::Encheres)
            Uinterface::MontreEnchere(seat);
    }
    if (r.stade == TStade::Encheres && suivant)
        numTour = suivant;
    encour = tour;
    NumTour = numTour;
    return refus;
}

// The discard, kept scrambled as the record gives it; after a petite or a garde the dog as dealt
// goes into the taker's hand (held scrambled again there) and the discard leaves it.
int reprendEcart(const TReprise &r)
{
    if (r.ecart.isEmpty())
        return 0;
    chiencrypte = r.ecart;
    if (!PrendLeChien(Cmax) || Cmeneur < 1)
        return 0;
    int refus = 0;
    const TEnsCartes ecart = EnsembleDe(Decrypte(r.ecart));
    ChienDansLaMain([&] {
        crypteChienDeb();
        Uinterface::ChienFait = false;
        refus += noteRefus("ecart", Cmeneur, ecart.count(), EcartRefuse(Cmeneur, ecart, TOrigine::Distant));
        OteEcart(Cmeneur, ecart);
        Uinterface::ChienFait = true;
    });
    return refus;
}

// The tricks of the record, each begun led by its leader, then the trick after the record begun
// led by the seat the record names to act (else the last trick's winner, or for no trick the first
// trick's leader); a trick in progress ends the record. The first trick sets the slam announced
// and the sides, as at the first trick of a deal followed from its start: the Excuse at the last
// trick and the petit au bout read them.
int reprendPlis(const TReprise &r, int n)
{
    int refus = 0;
    const QList<TPliReprise> &plis = r.plis;
    const int faits = int(plis.size());
    for (int t = 0; t <= faits && t < NbCartJeu(); ++t) {
        std::uint8_t chef = t == 0 ? Uia::PremierEntameur(encourp) : Uia::meneur;
        if (t < faits)
            chef = std::uint8_t(std::clamp<int>(plis[t].entame, 1, n));
        else if (r.encour >= 1 && r.encour <= n)
            chef = std::uint8_t(r.encour);
        encour = chef;
        CommencePli();
        if (t == 0) {
            RetientChelem();
            FixeLesCamps();
        }
        if (t == faits)
            break;
        for (char ch : plis[t].cartes) {
            const Tcarte c = Tcarte(std::uint8_t(ch));
            if (encour == Uia::mapos) {
                if (!Uia::jou[encour].jeu.has(c))
                    Uboites::Message(QStringLiteral("Erreur"), QStringLiteral("Reprise impossible"),
                                     Uboites::Genre::Erreur);
            }
            refus += noteRefus("carte", encour, c, CarteRefusee(encour, c, TOrigine::Distant));
            PoseCarte(encour, EstCarte(c) ? c : Tcarte(0), TPose::Reprise);
            ++NumTour;
            aug(encour);
        }
        if (NumTour != 5)
            break;
    }
    return refus;
}

// The deal as the record leaves it is checked as after every move of a deal followed from its
// start. A record the rules refused in part is the server's deal as it stands: what is amiss then
// is noted, not fatal, and the deal's next moves are no longer checked against it.
void verifie(int refus)
{
    if (!refus) {
        VerifieDonne();
        return;
    }
    const QString erreur = DonneIncoherente();
    if (erreur.isEmpty())
        return;
    if (DebugActif())
        AddDebug(QStringLiteral("Reprise : donne incoherente : ") + erreur);
    DonneDistribuee = false;
}

} // namespace

void RepriseDonne(const TReprise &r)
{
    Ureseau::LastData = 1;
    initPournouvellePartieOn();
    // The record's hands and dog make a whole deal: it is checked once in place.
    DonneDistribuee = true;
    const int n = std::min<int>(Uia::nombre, 4);

    int refus = reprendEncheres(r, n);
    if (r.stade > TStade::Encheres) {
        refus += reprendEcart(r);
        if (Cmeneur >= 1) {
            NommePreneur();
            MetChienDeCote();
        }
    }
    for (int i = 1; i <= n; ++i) {
        Uia::jou[i].chelem = r.chelems[std::size_t(i - 1)];
        Uia::jou[i].genrePoignee = r.poignees[std::size_t(i - 1)];
    }
    if (r.stade == TStade::Jeu)
        refus += reprendPlis(r, n);
    // A record of the whole deal ends it here, its last trick on the table as the score reads it.
    const bool finie = r.stade == TStade::Jeu && Uia::nbplis == NbCartJeu() && NumTour > n && Cmeneur >= 1;
    if (r.encour >= 1 && r.encour <= 5)
        encour = std::uint8_t(r.encour);
    // The table's state is the resumed deal's, not the one this program last saw: the replay
    // counts the tricks without starting each one.
    Ureseau::MaTable.etat = r.stade == TStade::Jeu ? Ureseau::EtatTable::Pli(std::clamp<int>(Uia::nbplis, 1, 30))
                                                 : Ureseau::EtatTable::Commencee;
    Ureseau::LastData = std::uint8_t(std::max(0, r.sequence - 1));

    Uinterface::MontreDonne(r.stade);
    if (r.stade == TStade::Encheres && PersonneEnchere())
        DemandeContrat();
    // Resumed at the discard: the dog is in the taker's hand, whoever the taker is, as once shown.
    if (r.stade == TStade::Ecart && Cmeneur >= 1 && PrendLeChien(Cmax)) {
        const bool personne = Cmeneur == Uia::mapos2;
        Uinterface::ChienFait = false;
        ChienDansLaMain({}, personne ? TMainsDuChien::PersonneSeule : TMainsDuChien::Toutes);
        if (personne)
            DemandeEcart();
        DejaVuChien = true;
    }
    if (r.stade == TStade::Jeu && encour == Uia::mapos2 && !finie)
        DemandeCarte();
    // The prompt of what the person is asked is part of the table checked.
    Uinterface::MajMess();
    verifie(refus);
    Uinterface::activation();
    Uinterface::Rafraichir();
    if (finie)
        DernierPliFait();
}

} // namespace Uextensions
