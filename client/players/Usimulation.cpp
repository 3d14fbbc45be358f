/*
 * Plays a deal step by step without anyone clicking. Etape does one pending thing: a planned
 * computer move, the end of a pause, or an answer to a question put to the person's seat, taken
 * from Uia::SourceChoix and passed on through the same Coup entries as a person's move. Without a
 * source, the table is handed over to computer seats. JoueDonne repeats Etape until AttenteDe
 * shows no deal, and TChoixSimples supplies simple rule-based answers.
 */
#include "players/Usimulation.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsReponses.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "players/UiaJoue.h"

namespace Usimulation {

namespace Attente = Uextensions::Attente;

namespace {
// The trick at which the person last made its first-trick announcements.
int annoncesFaites = -1;
}

// Forgets the announcements already made, so the next first trick asks the source again.
void reset()
{
    annoncesFaites = -1;
}

namespace {

// No person at the table any more: every seat is a computer seat from now on.
void cedeLaPlace()
{
    // 6 lies outside the seats 1 to 5, so it matches none of them.
    Uia::mapos2 = 6;
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].humain = false;
}

} // namespace

bool Etape()
{
    using namespace Uextensions;
    // A planned move goes before any wait or question, and it uses up the whole step.
    if (Uia::CoupPrevu()) {
        Uia::JoueCoupPrevu();
        return true;
    }
    Uia::TSourceChoix *source = Uia::SourceChoix;
    const std::uint8_t moi = Uia::mapos;
    // States not listed in this switch, such as the pauses, go on to the one below even without a
    // source.
    if (!source) {
        // The seat's question goes to the dispatcher, as for any computer seat.
        switch (AttenteDe) {
        case Attente::ContratPersonne:
            cedeLaPlace();
            Uinterface::GroupeContrat = false;
            Uia::IAchoisiContrat();
            return true;
        case Attente::AppelPersonne:
            cedeLaPlace();
            Uinterface::GroupeAppel = false;
            Uia::IAchoisiAppel();
            return true;
        case Attente::EcartPersonne:
            cedeLaPlace();
            Uinterface::GroupeChien = false;
            Uia::IAchoisiChien();
            return true;
        case Attente::CartePersonne:
            cedeLaPlace();
            Uia::IAchoisiCarte();
            return true;
        default:
            break;
        }
    }
    switch (AttenteDe) {
    case Attente::PauseContrat:
    case Attente::PauseCarte:
    case Attente::PauseEntame:
        // Without a running wait there is nothing to end, and false tells JoueDonne to stop.
        if (!attente.active)
            return false;
        FinAttente();
        return true;
    case Attente::ClicContrat:
    case Attente::ClicCarte:
        // A click ends the wait: the timer's action runs at once.
        return Continue();
    case Attente::ChienMontre:
        VuChien();
        return true;
    case Attente::PoigneeMontree:
        VuPoignee();
        return true;
    case Attente::ContratPersonne: {
        if (!source)
            return false;
        std::uint8_t c = source->Contrat(moi);
        // The bound is tested before c is used as an index. A bid whose button is off becomes the
        // lowest bid whose button is on, or Passe if none is.
        if (c > 4 || !Uinterface::BoutonContrat[c]) {
            c = 255;
            for (int k = 0; k <= 4 && c == 255; ++k)
                if (Uinterface::BoutonContrat[k])
                    c = std::uint8_t(k);
            if (c == 255)
                c = Passe;
        }
        // chelem is read after Contrat has returned, so a value the source sets during that call
        // is passed on.
        return CoupContrat(moi, c, TOrigine::Personne, Uia::jou[moi].chelem);
    }
    case Attente::AppelPersonne:
        if (!source)
            return false;
        return CoupAppel(moi, source->Appel(moi), TOrigine::Personne);
    case Attente::EcartPersonne:
        if (!source)
            return false;
        return CoupChien(moi, source->Ecart(moi), TOrigine::Personne, Uia::jou[moi].chelem);
    case Attente::CartePersonne: {
        if (!source)
            return false;
        Tjou &j = Uia::jou[moi];
        // The source is asked once per first trick. This matters because a handful ends the step
        // before a card is played, and the next step comes back here for the card.
        if (Uia::nbplis == 1 && annoncesFaites != 1) {
            annoncesFaites = 1;
            source->Annonces(moi);
            // The announcements the source set go through the move entries, as the buttons' do.
            const bool atout = j.misatout, tete = j.mistete;
            const TGenrePoignee genre = j.genrePoignee;
            const TEnsCartes cartes = j.poignee;
            // The fields are copied and then cleared, so the move entries start from a seat that
            // has announced nothing yet.
            j.misatout = j.mistete = false;
            j.genrePoignee = TGenrePoignee::Aucune;
            j.poignee.clear();
            if ((atout || tete) && CoupMisere(moi, atout, tete, TOrigine::Personne))
                Uinterface::AfficheMisere(moi);
            if (genre != TGenrePoignee::Aucune) {
                // The handful's button puts it on the label as it is chosen.
                Uinterface::AjouteAnnonce(moi, Uinterface::AnnonceDe(genre));
                return CoupPoignee(moi, genre, cartes, TOrigine::Personne);
            }
        }
        // Any later trick rearms the announcements for the next deal.
        if (Uia::nbplis != 1)
            annoncesFaites = -1;
        return CoupCarte(moi, source->Carte(moi), TOrigine::Personne);
    }
    default:
        return false;
    }
}

// Returns true only if the deal is over. maxEtapes bounds the loop in case the deal never reaches
// its end.
bool JoueDonne(int maxEtapes)
{
    annoncesFaites = -1;
    for (int k = 0; k < maxEtapes; ++k) {
        // A computer seat's planned move still belongs to the deal (the first bid comes so).
        if (Uextensions::AttenteDe == Attente::AucuneDonne && !Uia::CoupPrevu())
            return true;
        // A step that could do nothing ends the loop, since repeating it would not help.
        if (!Etape())
            return Uextensions::AttenteDe == Attente::AucuneDonne;
    }
    return Uextensions::AttenteDe == Attente::AucuneDonne;
}

// ---- Plain choices ------------------------------------------------------------------------

std::uint8_t TChoixSimples::Contrat(std::uint8_t seat)
{
    const Tjou &j = Uia::jou[seat];
    const int atouts = j.coul[4];
    const int bouts = int(j.jeu.has(Petit)) + int(j.jeu.has(VingtEtUn)) + int(j.jeu.has(Excuse));
    // With coul[4] at 8 and two oudlers, force is 12 for four players, a Petite. Five players make
    // it 14, a Garde, and three make it 8, a Passe.
    const int force = atouts + 2 * bouts + (Uia::nombre == 3 ? -4 : Uia::nombre == 5 ? 2 : 0);
    std::uint8_t c = force >= 13 ? Garde : force >= 10 ? Petite : Passe;
    // A bid must beat the highest so far, otherwise the seat passes.
    if (c <= Uextensions::Cmax)
        c = Passe;
    return c;
}

std::uint8_t TChoixSimples::Appel(std::uint8_t seat)
{
    const Tjou &j = Uia::jou[seat];
    for (int s = 0; s <= 3; ++s)
        if (!j.jeu.has(Roi(s)))
            return std::uint8_t(s);
    // Reached only with all four kings in hand. A queen is marked by the high bit, so suit 2 gives
    // 0x82.
    for (int s = 0; s <= 3; ++s)
        if (!j.jeu.has(Dame(s)))
            return std::uint8_t(0x80 | s);
    return 0;
}

TEnsCartes TChoixSimples::Ecart(std::uint8_t seat)
{
    const Tjou &j = Uia::jou[seat];
    TEnsCartes e;
    int n = 0;
    const int taille = Uextensions::NbCartChien();
    // The smallest plain cards first (never a king), then the smallest trumps (never an oudler).
    for (int rang = 1; rang <= 13 && n < taille; ++rang)
        for (int s = 0; s <= 3 && n < taille; ++s)
            if (j.jeu.has(CarteDe(s, rang))) {
                e.add(CarteDe(s, rang));
                ++n;
            }
    // Trumps fill only the places plain cards left open: with taille at 6 and four plain cards
    // below king, the two lowest trumps from 58 up are added.
    for (int c = 58; c <= 76 && n < taille; ++c)
        if (j.jeu.has(c)) {
            e.add(c);
            ++n;
        }
    return e;
}

Tcarte TChoixSimples::Carte(std::uint8_t seat)
{
    const Uia::CartesJouables cj = Uia::cartesJouables(seat);
    // The empty case must leave first, since both choices below index the list.
    if (cj.n == 0)
        return 0;
    // premiereCarte makes the choice repeatable; otherwise a playable card is drawn at random.
    if (premiereCarte)
        return cj.cartes[0];
    return cj.cartes[std::size_t(Uextensions::Random(cj.n))];
}

} // namespace Usimulation
