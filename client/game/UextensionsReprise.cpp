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

// The record's bids, discard and tricks go through the move entries, judged as another
// program's moves; one the rules refuse is kept as the server gives it (the deal is the
// server's, and it is already set up), with a debug line. What the record declares without the
// cards to judge it by stays declared: the slams, and the handfuls, whose cards it does not carry.
void garde(const char *genre, std::uint8_t seat, int valeur)
{
    if (DebugActif())
        AddDebug(QStringLiteral("Reprise : %1 %2 de la place %3 gardee telle que le serveur la donne")
                     .arg(QLatin1String(genre))
                     .arg(valeur)
                     .arg(seat));
}

} // namespace

void RepriseDonne(const TReprise &r)
{
    Ureseau::LastData = 1;
    initPournouvellePartieOn();
    const int n = std::min<int>(Uia::nombre, 4);
    // The bids, in the bidding's order from the seat after the dealer; a seat that has not bid
    // yet is skipped.
    const std::uint8_t tour = encour, numTour = NumTour;
    std::uint8_t seat = encourp;
    for (int k = 1; k <= n; ++k) {
        aug(seat);
        const int b = r.contrats[std::size_t(seat - 1)];
        if (b < 0 || b > GardeContre)
            continue;
        encour = seat;
        NumTour = std::uint8_t(k);
        if (!CoupContrat(seat, std::uint8_t(b), TOrigine::Reprise)) {
            garde("enchere", seat, b);
            Uia::jou[seat].contrat = std::uint8_t(b);
            RetientEnchere(seat, std::uint8_t(b));
        }
        if (r.stade == TStade::Encheres)
            Uinterface::MontreEnchere(seat);
    }
    encour = tour;
    NumTour = numTour;
    if (!r.ecart.isEmpty() && r.stade > TStade::Encheres) {
        chiencrypte = r.ecart;
        if (PrendLeChien(Cmax) && Cmeneur >= 1) {
            // The dog as dealt is held scrambled again once it is in the hand; the discard is
            // kept scrambled as the record gives it.
            const TEnsCartes ecart = EnsembleDe(Decrypte(r.ecart));
            ChienDansLaMain([&] {
                crypteChienDeb();
                Uinterface::ChienFait = false;
                if (!CoupChien(Cmeneur, ecart, TOrigine::Reprise)) {
                    garde("ecart", Cmeneur, ecart.count());
                    Uia::jou[Cmeneur].jeu -= ecart;
                    Uinterface::ChienFait = true;
                }
            });
        }
    }
    if (r.stade > TStade::Encheres && Cmeneur >= 1) {
        NommePreneur();
        MetChienDeCote();
    }
    for (int i = 1; i <= n; ++i) {
        Uia::jou[i].chelem = r.chelems[std::size_t(i - 1)];
        Uia::jou[i].genrePoignee = r.poignees[std::size_t(i - 1)];
    }
    if (r.stade == TStade::Jeu) {
        const QList<TPliReprise> &plis = r.plis;
        const int faits = int(plis.size());
        for (int t = 0; t <= faits && t < NbCartJeu(); ++t) {
            // The record's trick is led by its leader; the trick after the record by the seat it
            // names to act, else by the last trick's winner (the first trick's leader for none).
            std::uint8_t chef = t == 0 ? Uia::PremierEntameur(encourp) : Uia::meneur;
            if (t < faits)
                chef = std::uint8_t(std::clamp<int>(plis[t].entame, 1, n));
            else if (r.encour >= 1 && r.encour <= n)
                chef = std::uint8_t(r.encour);
            encour = chef;
            CommencePli();
            if (t == 0) {
                // As at the first trick of a deal followed from its start: the Excuse at the last
                // trick and the petit au bout read them.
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
                    --NbCartesEnMain;
                }
                if (!CoupCarte(encour, c, TOrigine::Reprise)) {
                    garde("carte", encour, c);
                    PoseCarte(encour, EstCarte(c) ? c : Tcarte(0));
                }
                ++NumTour;
                aug(encour);
            }
            if (NumTour != 5)
                break;
        }
    }
    // A record of the whole deal ends it here, its last trick on the table as the score reads it.
    const bool finie = r.stade == TStade::Jeu && Uia::nbplis == NbCartJeu() && NumTour > n && Cmeneur >= 1;
    if (r.encour >= 1 && r.encour <= 5)
        encour = std::uint8_t(r.encour);
    // The table's state is the resumed deal's, not the one this program last saw: the replay
    // counts the tricks without starting each one.
    Ureseau::MaTable.etat = r.stade == TStade::Jeu ? std::uint8_t(std::clamp<int>(Uia::nbplis, 1, 30) + 65) : std::uint8_t(2);
    Ureseau::LastData = std::uint8_t(std::max(0, r.sequence - 1));
    Uinterface::MontreDonne(r.stade);
    if (r.stade == TStade::Encheres && encour == Uia::mapos2)
        DemandeContrat();
    if (r.stade == TStade::Ecart && Cmeneur == Uia::mapos2) {
        Uinterface::ChienFait = false;
        ChienDansLaMain({}, TMainsDuChien::PersonneSeule);
        DemandeEcart();
        DejaVuChien = true;
    }
    if (r.stade == TStade::Jeu && encour == Uia::mapos2 && !finie)
        DemandeCarte();
    Uinterface::activation();
    Uinterface::Rafraichir();
    Uinterface::MajMess();
    if (finie)
        DernierPliFait();
}

} // namespace Uextensions
