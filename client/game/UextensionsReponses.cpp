// The person's answers that are not moves: each checks the wait it answers, sets the wait and the
// table's data, and runs the deal's step.

#include "game/UextensionsReponses.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"

namespace Uextensions {

namespace {

void debug(const char *texte, int valeur)
{
    if (DebugActif())
        AddDebug(QLatin1String(texte) + QString::number(valeur));
}

// The moves' check, on a deal still in play: the last trick's step ends the deal, and clears the
// table for the end-of-deal window.
void verifie()
{
    if (PartieEnCours)
        VerifieDonne();
}

// The cards raised in the person's hand as drawn, in its order.
TEnsCartes cartesLevees()
{
    const Tjou &j = Uia::jou[Uia::mapos];
    TEnsCartes levees;
    const int n = NbCartesEnMain();
    for (int k = 1; k <= n; ++k)
        if (!Uinterface::baissee[k])
            levees.add(j.cartes[k]);
    return levees;
}

// A second look at this deal's dog still over the table is closed first.
void fermeLaRevueDuChien()
{
    if (Uinterface::ImageChien && DejaVuChien)
        VuChien();
}

} // namespace

bool ChienVu()
{
    const std::uint8_t etat = AttenteDe;
    if (etat != Attente::ChienMontre)
        return false;
    debug("x0 AttDe=", etat);
    AttenteDe = Attente::RienAttendu;
    Uinterface::MajMess();
    VuChien();
    verifie();
    return true;
}

bool PoigneeVue()
{
    const std::uint8_t etat = AttenteDe;
    if (etat != Attente::PoigneeMontree)
        return false;
    debug("x2 AttDe=", etat);
    AttenteDe = Attente::RienAttendu;
    Uinterface::MajMess();
    VuPoignee();
    verifie();
    return true;
}

bool Continue()
{
    const std::uint8_t etat = AttenteDe;
    if (etat != Attente::ClicContrat && etat != Attente::ClicCarte)
        return false;
    AttenteDe = std::uint8_t(etat - Attente::Clic);
    debug("1 AttDe=", etat);
    Uinterface::MajMess();
    FinAttente();
    verifie();
    return true;
}

bool RevoitPliPrecedent()
{
    if (!PartieEnCours || Uinterface::IsWaiting || AttenteDe == Attente::AucuneDonne
        || Attente::SousLePliPrecedent(AttenteDe))
        return false;
    if (DebugActif())
        AddDebug(QStringLiteral("<b Revoir pli prec"));
    Uinterface::IsWaiting = true;
    Uinterface::Vue.MontrePliPrecedent();
    AttenteDe = std::uint8_t(AttenteDe + Attente::PliPrecedent);
    debug("5 AttenteDe=", AttenteDe);
    Uinterface::MajMess();
    if (DebugActif())
        AddDebug(QStringLiteral("b>"));
    return true;
}

bool PliPrecedentVu()
{
    const std::uint8_t etat = AttenteDe;
    if (!Attente::SousLePliPrecedent(etat))
        return false;
    Uinterface::IsWaiting = false;
    AttenteDe = std::uint8_t(etat - Attente::PliPrecedent);
    debug("2 AttDe=", etat);
    Uinterface::MajMess();
    Uinterface::Rafraichir();
    switch (AttenteDe) {
    case Attente::PauseCarte:
        // The pause ran out while the trick was shown; otherwise it goes on.
        if (!attente.active) {
            debug("x3 AttenteDe=", AttenteDe);
            AttenteDe = Attente::RienAttendu;
            CarteChoisie2();
        }
        break;
    case Attente::PauseEntame:
        // The click ends the pause itself: its continuation must not run the lead a second time.
        ArreteAttente();
        AttenteDe = Attente::RienAttendu;
        NouveauPli2();
        break;
    case Attente::AucuneDonne:
    case Attente::RienAttendu:
        Reseau.NextData();
        break;
    default:
        break;
    }
    verifie();
    return true;
}

bool RevoitChien()
{
    debug("Revoir chien, AttDe=", AttenteDe);
    // Only while the person is to act: a pause ending under the dog would leave the deal stalled.
    if (!PartieEnCours || !DejaVuChien || Uinterface::IsWaiting
        || (AttenteDe != Attente::CartePersonne && AttenteDe != Attente::EcartPersonne))
        return false;
    Uinterface::affchien();
    return true;
}

void EnfonceAutoPlay(bool enfonce)
{
    Uinterface::AutoPlay = enfonce;
    if (!enfonce)
        return;
    NbCartesAuto = 0;
    if (!Uoptions::CacherMessAutoplay)
        Uboites::Message(QStringLiteral("La jouerie automatique a été enclenchée.\n\r"
                                        "L'ordinateur va jouer les cartes les plus basses possibles.\n\r"
                                        "Ce mode se désactivera au bout de 5 cartes jouées, ou à la fin de la partie.\n\r"),
                         QStringLiteral("Mode AutoPlay"), Uboites::Genre::Information);
    Usons::joueson(70, Uia::mapos);
    // The message box may have let the deal move on: only a card still awaited is played.
    if (Uinterface::AutoPlay)
        JoueAuto();
}

bool JoueAuto()
{
    if (AttenteDe != Attente::CartePersonne)
        return false;
    AttenteDe = Attente::RienAttendu;
    Uinterface::MajMess();
    Uia::IAJoueBasseCarte();
    verifie();
    return true;
}

bool EcartAuto()
{
    if (AttenteDe != Attente::EcartPersonne)
        return false;
    Uinterface::GroupeChien = false;
    Uinterface::BoutonRevoirChien = true;
    const std::uint8_t moi = Uia::mapos;
    DecrypteJeux();
    CoupChien(moi, Uia::Joueurs.EcartAutomatique(moi), TOrigine::Automatique);
    Uinterface::MajMess();
    verifie();
    return true;
}

TLevee Leve(int slot)
{
    const bool ecart = AttenteDe == Attente::EcartPersonne;
    if ((!ecart && AttenteDe != Attente::ChoixPoignee) || slot < 1 || slot > NbCartesEnMain())
        return TLevee::Aucune;
    if (ecart ? !Uinterface::PeutSelectionnerChien(slot) : !Uinterface::PeutSelectionnerPoignee(slot))
        return TLevee::Refusee;
    Uinterface::baissee[slot] = !Uinterface::baissee[slot];
    Usons::joueson(45, 0);
    Uinterface::Vue.leveCarte(slot);
    verifie();
    return TLevee::Faite;
}

bool EcartLeve(bool chelem)
{
    if (AttenteDe != Attente::EcartPersonne || Uinterface::NbCartesMontees() != NbCartChien())
        return false;
    Uinterface::GroupeChien = false;
    fermeLaRevueDuChien();
    return CoupChien(Uia::mapos, cartesLevees(), TOrigine::Personne, chelem);
}

bool AnnoncePoignee(TGenrePoignee genre)
{
    const int k = int(genre);
    if (AttenteDe != Attente::CartePersonne || Uia::nbplis != 1 || k < 0 || k > 3 || !Uinterface::GroupeAnnoncePoignee
        || (k > 0 && !Uinterface::BoutonPoignee[k]))
        return false;
    Uinterface::GroupeAnnoncePoignee = false;
    if (genre == TGenrePoignee::Aucune) {
        Uinterface::Rafraichir();
        verifie();
        return true;
    }
    const std::uint8_t moi = Uia::mapos;
    Tjou &j = Uia::jou[moi];
    j.genrePoignee = genre;
    j.poignee.clear();
    Uinterface::AjouteAnnonce(moi, Uinterface::AnnonceDe(genre));
    AttenteDe = Attente::ChoixPoignee;
    debug("y0 AttenteDe=", AttenteDe);
    Uinterface::MajMess();

    // The lowest trumps go up first and the Excuse last: the walk starts at the hand's low end.
    Uinterface::baissee.fill(true);
    bool croissant = true;
    for (int s = 1; s <= 5; ++s)
        if (ordrecoul[s] == Atout)
            croissant = !ordreinv[s];
    const int n = NbCartesEnMain();
    const int taille = NbCartPoignee();
    for (int i = 0, levees = 0; i < n && levees < taille; ++i) {
        const int slot = croissant ? i + 1 : n - i;
        if (!EstCouleur(j.cartes[slot])) {
            Uinterface::baissee[slot] = false;
            ++levees;
        }
    }
    Uinterface::GroupeSelectionPoignee = true;
    Uinterface::Rafraichir();
    Uinterface::affjeu();
    verifie();
    return true;
}

bool PoigneeLevee()
{
    if (AttenteDe != Attente::ChoixPoignee || Uinterface::NbCartesMontees() != NbCartPoignee())
        return false;
    fermeLaRevueDuChien();
    Uinterface::GroupeSelectionPoignee = false;
    Uinterface::Rafraichir();
    const Tjou &j = Uia::jou[Uia::mapos];
    return CoupPoignee(Uia::mapos, j.genrePoignee, cartesLevees(), TOrigine::Personne);
}

bool AnnonceMisere(int genre)
{
    using namespace Uinterface;
    if (AttenteDe != Attente::CartePersonne || genre < 0 || genre > 2 || !GroupeMisere
        || (genre == 1 && !BoutonMisereAtout) || (genre == 2 && !BoutonMisereTete))
        return false;
    const std::uint8_t moi = Uia::mapos;
    if (genre == 1 && CoupMisere(moi, true, false, TOrigine::Personne))
        BoutonMisereAtout = false;
    else if (genre == 2 && CoupMisere(moi, false, true, TOrigine::Personne))
        BoutonMisereTete = false;
    if (genre == 0 || (!BoutonMisereAtout && !BoutonMisereTete))
        GroupeMisere = false;
    Rafraichir();
    AfficheMisere(moi);
    verifie();
    return true;
}

void FermeLaTable()
{
    AttenteDe = Attente::AucuneDonne;
    Uinterface::MajMess();
}

void Debloque()
{
    debug("x4 AttenteDe=", AttenteDe);
    AttenteDe = Attente::RienAttendu;
    Reseau.NextData();
}

} // namespace Uextensions
