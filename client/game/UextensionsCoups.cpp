// The deal's move entries, and the check that the deal is whole after each move.

#include "game/UextensionsCoups.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

namespace Uextensions {

// A release build skips the check after every move unless asked (a test).
#ifdef NDEBUG
bool VerifieDonneActive = false;
#else
bool VerifieDonneActive = true;
#endif
bool VerifieDonneFatale = false;
QString DerniereIncoherence;

namespace {

bool refuse(const char *genre, std::uint8_t seat, int valeur, const char *raison)
{
    if (DebugActif())
        AddDebug(QStringLiteral("Coup refuse : %1 %2 de la place %3 (%4), AttDe=%5")
                     .arg(QLatin1String(genre))
                     .arg(valeur)
                     .arg(seat)
                     .arg(QLatin1String(raison))
                     .arg(AttenteDe));
    return false;
}

bool place(std::uint8_t seat)
{
    return seat >= 1 && seat <= Uia::nombre && seat <= 5;
}

// A seat's hand as plain cards, whether it is held plain or, at a table that keeps the other
// seats' hands scrambled, only scrambled (its copy as dealt, less the cards played since);
// nothing changes.
TEnsCartes mainDe(std::uint8_t seat)
{
    const Tjou &j = Uia::jou[seat];
    TEnsCartes m = j.jeu;
    m.remove(0);
    if (m.empty() && JeuxBrouilles() && !j.jeucrypte.isEmpty()) {
        m = EnsembleDe(Decrypte(j.jeucrypte)) - Uia::dejajoue;
        for (int i = 1; i <= 5; ++i)
            m.remove(pli[i]);
    }
    return m;
}

// The move goes to the table; one that came from there is relayed by a host as it arrived.
void transmet(const TCoup &c)
{
    Reseau.EnvoieCoup(c);
}

} // namespace

TCoup CoupDe(TGenreCoup genre, TOrigine origine, std::uint8_t seat, int valeur)
{
    TCoup c;
    c.genre = genre;
    c.origine = origine;
    c.seat = seat;
    c.valeur = std::uint8_t(valeur);
    const int n = Uia::nombre;
    switch (genre) {
    case TGenreCoup::Contrat: c.sequence = std::uint8_t(NumTour + 1); break;
    case TGenreCoup::Appel: c.sequence = std::uint8_t(n + 2); break;
    case TGenreCoup::Chien: c.sequence = std::uint8_t(n + 3); break;
    case TGenreCoup::Carte: c.sequence = std::uint8_t(Uia::nbplis * n + NumTour + 3); break;
    }
    return c;
}

void AjouteDeclarations(TCoup &c, const Tjou &j)
{
    c.declarations = true;
    c.mistete = j.mistete;
    c.misatout = j.misatout;
    c.genrePoignee = j.genrePoignee;
    c.cartes = j.poignee;
}

std::int8_t ChampChelem(std::uint8_t seat, std::optional<bool> chelem)
{
    if (chelem)
        return std::int8_t(*chelem);
    return seat <= 5 && Uia::jou[seat].chelem ? std::int8_t(1) : std::int8_t(-1);
}

const char *ContratRefuse(std::uint8_t seat, std::uint8_t contrat, TOrigine origine)
{
    if (!place(seat) || seat != encour || Uia::nbplis != 0 || NumTour > Uia::nombre)
        return "pas son tour";
    if (contrat > GardeContre)
        return "inconnu";
    if (origine == TOrigine::Personne && (AttenteDe != Attente::ContratPersonne || !Uinterface::BoutonContrat[contrat]))
        return "non propose";
    if (origine == TOrigine::Distant && contrat != Passe && contrat <= Cmax)
        return "pas au-dessus de la meilleure";
    return nullptr;
}

bool CoupContrat(std::uint8_t seat, std::uint8_t contrat, TOrigine origine, std::optional<bool> chelem)
{
    if (const char *raison = ContratRefuse(seat, contrat, origine))
        return refuse("contrat", seat, contrat, raison);
    Tjou &j = Uia::jou[seat];
    j.contrat = contrat;
    if (chelem)
        j.chelem = *chelem;
    if (origine == TOrigine::Personne)
        Uinterface::GroupeContrat = false;
    TCoup c = CoupDe(TGenreCoup::Contrat, origine, seat, contrat);
    c.chelem = ChampChelem(seat, chelem);
    transmet(c);
    ContratChoisi();
    VerifieDonne();
    return true;
}

bool CoupAppel(std::uint8_t seat, std::uint8_t appelee, TOrigine origine)
{
    const int suite = appelee & 0x7F;
    if (Uia::nombre != 5 || !place(seat) || seat != Cmeneur || Uia::nbplis != 0 || Uinterface::AppelFait)
        return refuse("appel", seat, appelee, "pas le preneur");
    if (suite > Trefle)
        return refuse("appel", seat, appelee, "couleur inconnue");
    if (origine == TOrigine::Personne && (AttenteDe != Attente::AppelPersonne || !Uinterface::BoutonAppel[suite]))
        return refuse("appel", seat, appelee, "non propose");
    Uia::appelee = appelee;
    // The person's call is sent at network tables only; a live server knows the call it imposed.
    const bool envoie = origine == TOrigine::Personne ? JeuEnReseau() : !ModeDonne.IsLive;
    if (origine == TOrigine::Personne) {
        Uinterface::GroupeAppel = false;
        TempoToDo = 0;
    }
    if (envoie)
        transmet(CoupDe(TGenreCoup::Appel, origine, seat, appelee));
    AppelChoisi();
    VerifieDonne();
    return true;
}

const char *EcartRefuse(std::uint8_t seat, const TEnsCartes &ecart, TOrigine origine)
{
    if (!place(seat) || seat != Cmeneur || ChienMisDeCote(Cmax) || Uia::nbplis != 0 || Uinterface::ChienFait)
        return "pas le preneur";
    if (origine == TOrigine::Personne && AttenteDe != Attente::EcartPersonne)
        return "non demande";
    if (!Uia::EcartValide(mainDe(seat), ecart, NbCartChien()))
        return "cartes interdites";
    return nullptr;
}

bool CoupChien(std::uint8_t seat, const TEnsCartes &ecart, TOrigine origine, std::optional<bool> chelem)
{
    if (const char *raison = EcartRefuse(seat, ecart, origine))
        return refuse("ecart", seat, ecart.count(), raison);
    if (chelem)
        Uia::jou[seat].chelem = *chelem;
    Uia::chien = ecart;
    if (origine == TOrigine::Personne)
        Uinterface::GroupeChien = false;
    // The person's discard is sent at network tables only, with the slam flag.
    if (origine != TOrigine::Personne || JeuEnReseau()) {
        TCoup c = CoupDe(TGenreCoup::Chien, origine, seat, ecart.count());
        c.cartes = ecart;
        c.chelem = ChampChelem(seat, chelem);
        transmet(c);
    }
    ChienChoisi();
    VerifieDonne();
    return true;
}

namespace {

// Why the seat may not show the handful now; nullptr when it may.
const char *poigneeRefusee(std::uint8_t seat, TGenrePoignee genre, const TEnsCartes &cartes, TOrigine origine)
{
    if (!place(seat) || seat != encour || Uia::nbplis != 1 || Uia::jou[seat].joue)
        return "pas son tour";
    if (TaillePoignee(genre, Uia::nombre) == 0)
        return "inconnue";
    // The person chooses the handful's cards after its button (state 7), or announces it whole.
    if (origine == TOrigine::Personne && AttenteDe != Attente::ChoixPoignee && AttenteDe != Attente::CartePersonne)
        return "non demandee";
    if (!Uia::PoigneeValide(mainDe(seat), cartes, TaillePoignee(genre, Uia::nombre)))
        return "cartes interdites";
    return nullptr;
}

// Why the seat may not announce the miseres now; nullptr when it may.
const char *misereRefusee(std::uint8_t seat, bool atout, bool tete, TOrigine origine)
{
    if (!place(seat) || seat != encour || Uia::nbplis != 1 || Uia::jou[seat].joue)
        return "pas son tour";
    if (origine == TOrigine::Personne && AttenteDe != Attente::CartePersonne)
        return "non demandee";
    if (!MiseresAutorisees())
        return "interdites a cette table";
    if ((atout && !misereAtout(seat)) || (tete && !misereTete(seat)))
        return "main qui ne la permet pas";
    return nullptr;
}

} // namespace

bool PoigneeMontrable(std::uint8_t seat, TGenrePoignee genre, const TEnsCartes &cartes)
{
    if (const char *raison = poigneeRefusee(seat, genre, cartes, TOrigine::Distant))
        return refuse("poignee", seat, int(genre), raison);
    return true;
}

bool MiserePermise(std::uint8_t seat, bool atout, bool tete)
{
    if (const char *raison = misereRefusee(seat, atout, tete, TOrigine::Distant))
        return refuse("misere", seat, atout + 2 * tete, raison);
    return true;
}

bool CoupPoignee(std::uint8_t seat, TGenrePoignee genre, const TEnsCartes &cartes, TOrigine origine)
{
    if (const char *raison = poigneeRefusee(seat, genre, cartes, origine))
        return refuse("poignee", seat, int(genre), raison);
    Tjou &j = Uia::jou[seat];
    j.genrePoignee = genre;
    j.poignee = cartes;
    PoigneeChoisie();
    VerifieDonne();
    return true;
}

bool MiseresAutorisees()
{
    return JeuEnReseau() ? Ureseau::MaTable.MiseresAutorisees : Uoptions::MiseresAutorisees;
}

bool misereAtout(std::uint8_t seat)
{
    return Uia::MisereAtout(mainDe(seat));
}

bool misereTete(std::uint8_t seat)
{
    const bool preneur = seat == Cmeneur;
    // The discard; a deal that holds it only scrambled is read from its copy.
    const TEnsCartes ecart = !preneur || !Uia::chien.empty() ? Uia::chien : EnsembleDe(Decrypte(chiencrypte));
    return Uia::MisereTete(mainDe(seat), ecart, preneur, Cmax);
}

bool CoupMisere(std::uint8_t seat, bool atout, bool tete, TOrigine origine)
{
    if (const char *raison = misereRefusee(seat, atout, tete, origine))
        return refuse("misere", seat, atout + 2 * tete, raison);
    Tjou &j = Uia::jou[seat];
    j.misatout = j.misatout || atout;
    j.mistete = j.mistete || tete;
    return true;
}

const char *CarteRefusee(std::uint8_t seat, Tcarte carte, TOrigine origine)
{
    if (!place(seat) || seat != encour || Uia::nbplis == 0 || Uia::jou[seat].joue)
        return "pas son tour";
    if (origine == TOrigine::Personne && AttenteDe != Attente::CartePersonne)
        return "non demandee";
    // Once the trick's last card is down its cards are counted and the seats may play again,
    // but no card fits before the next trick begins.
    if (NumTour < 1 || NumTour > Uia::nombre || EstCarte(pli[NumTour]))
        return "pli deja complet";
    const TEnsCartes main = mainDe(seat);
    if (!EstCarte(carte) || !main.has(carte))
        return "pas dans la main";
    if (!Uia::peutjouer(main, carte))
        return "interdite";
    return nullptr;
}

bool CarteJouable(std::uint8_t seat, Tcarte carte)
{
    if (const char *raison = CarteRefusee(seat, carte, TOrigine::Distant))
        return refuse("carte", seat, carte, raison);
    return true;
}

bool CoupCarte(std::uint8_t seat, Tcarte carte, TOrigine origine)
{
    if (const char *raison = CarteRefusee(seat, carte, origine))
        return refuse("carte", seat, carte, raison);
    if (origine == TOrigine::Personne) {
        if (DebugActif())
            AddDebug(QStringLiteral("x1 AttDe=") + QString::number(AttenteDe));
        AttenteDe = Attente::RienAttendu;
        Uinterface::MajMess();
    }
    Tjou &j = Uia::jou[seat];
    j.carte = carte;
    TCoup c = CoupDe(TGenreCoup::Carte, origine, seat, carte);
    // The first trick's card carries the seat's declarations, but an automatic card none.
    if (Uia::nbplis == 1 && origine != TOrigine::Automatique)
        AjouteDeclarations(c, j);
    transmet(c);
    CarteChoisie();
    VerifieDonne();
    return true;
}

bool CoupCarteDeclaree(std::uint8_t seat, Tcarte carte, const TDeclarations &d, const char **raison)
{
    const TOrigine origine = TOrigine::Distant;
    const bool misere = d.mistete || d.misatout;
    const bool poignee = d.genrePoignee != TGenrePoignee::Aucune;
    const char *refus = misere && !MiserePermise(seat, d.misatout, d.mistete)                ? "misere interdite"
                        : !CarteJouable(seat, carte)                                         ? "interdite"
                        : poignee && !PoigneeMontrable(seat, d.genrePoignee, d.poignee) ? "poignee interdite"
                                                                                            : nullptr;
    if (!refus) {
        if (misere) {
            CoupMisere(seat, d.misatout, d.mistete, origine);
            Uinterface::AfficheMisere(seat);
        }
        bool ok;
        if (poignee) {
            Uia::jou[seat].carte = carte;
            transmet(CoupDe(TGenreCoup::Carte, origine, seat, carte));
            ok = CoupPoignee(seat, d.genrePoignee, d.poignee, origine);
        } else {
            ok = CoupCarte(seat, carte, origine);
        }
        if (ok)
            return true;
        Uia::jou[seat].carte = 0;
        refus = "interdite";
    }
    if (raison)
        *raison = refus;
    return false;
}

// ---- The deal is whole ---------------------------------------------------------------------------

bool DonneDistribuee = false;

QString DonneIncoherente()
{
    // (A guest's program holds the other hands scrambled: mainDe reads them from their copy.)
    if (!DonneDistribuee)
        return QString();
    const int n = Uia::nombre;
    if (n < 3 || n > 5)
        return QStringLiteral("nombre de joueurs %1").arg(n);
    const int H = NbCartJeu();
    const int taille = NbCartChien();

    // Where each card is: the hands, the discard (or the dog while nobody took it in), the cards
    // played. A hand played out may have been filled again from its copy as dealt (unscrambling
    // restores an empty hand from it, and the end of the deal relies on that to record the deal
    // as dealt): a seat with no card left to play counts as empty.
    const int faits = Uia::dejajoue.count();
    Arr<TEnsCartes, 1, 5> mains;
    TEnsCartes dansLesMains;
    for (int i = 1; i <= n; ++i) {
        if (faits / n + (Uia::jou[i].joue ? 1 : 0) >= H)
            continue;
        mains[i] = mainDe(std::uint8_t(i));
        if (!(mains[i] & dansLesMains).empty())
            return QStringLiteral("une carte dans deux mains (place %1)").arg(i);
        dansLesMains |= mains[i];
    }
    TEnsCartes ecart = Uia::chien.empty() ? EnsembleDe(Decrypte(chiencrypte)) : Uia::chien;
    TEnsCartes dealt = ChienDonne();
    const bool chienPris = !(dealt & dansLesMains).empty();
    TEnsCartes aPart = !ecart.empty() ? ecart : chienPris ? TEnsCartes{} : dealt;
    if (!aPart.empty() && aPart.count() != taille)
        return QStringLiteral("chien ou ecart de %1 cartes").arg(aPart.count());
    TEnsCartes pliEnCours;
    int enCours = 0;
    for (int i = 1; i <= n; ++i) {
        if (Uia::jou[i].joue)
            ++enCours;
        if (EstCarte(pli[i]))
            pliEnCours.add(pli[i]);
    }
    const TEnsCartes joues = Uia::dejajoue | pliEnCours;
    if (!(aPart & dansLesMains).empty())
        return QStringLiteral("une carte du chien ou de l'ecart dans une main");
    if (!(joues & dansLesMains).empty())
        return QStringLiteral("une carte jouee dans une main");
    if (!(joues & aPart).empty())
        return QStringLiteral("une carte jouee dans le chien ou l'ecart");
    const int total = dansLesMains.count() + aPart.count() + joues.count();
    if (total != NbCartes)
        return QStringLiteral("%1 cartes au lieu de 78").arg(total);

    // Hand sizes: the tricks made, the card of the trick in progress, the dog taken in.
    if (faits % n != 0)
        return QStringLiteral("%1 cartes dans les plis faits").arg(faits);
    const int plis = faits / n;
    for (int i = 1; i <= n; ++i) {
        int attendu = H - plis - (Uia::jou[i].joue ? 1 : 0);
        if (chienPris && ecart.empty() && i == Cmeneur)
            attendu += taille;
        if (mains[i].count() != attendu)
            return QStringLiteral("la place %1 tient %2 cartes au lieu de %3").arg(i).arg(mains[i].count()).arg(attendu);
    }

    // The tricks made: won once, and their card points.
    TEnsCartes gagnees;
    double points = 0;
    int nbPlis = 0;
    for (int i = 1; i <= n; ++i) {
        const Tjou &j = Uia::jou[i];
        if (!(j.gagne & gagnees).empty())
            return QStringLiteral("une carte gagnee deux fois (place %1)").arg(i);
        gagnees |= j.gagne;
        points += j.points;
        nbPlis += j.Plis;
    }
    if (gagnees != Uia::dejajoue)
        return QStringLiteral("les cartes gagnees ne sont pas celles des plis faits");
    if (nbPlis != plis)
        return QStringLiteral("%1 plis gagnes pour %2 plis faits").arg(nbPlis).arg(plis);
    double attendus = 0;
    Uia::dejajoue.pourChaque([&](Tcarte c) { attendus += PointsDe(c); });
    if (points != attendus)
        return QStringLiteral("%1 points gagnes pour %2 dans les plis").arg(points).arg(attendus);
    return QString();
}

void ControleLaDonne()
{
    QString erreur = DonneIncoherente();
    if (!erreur.isEmpty())
        erreur = QStringLiteral("Donne incoherente : ") + erreur;
    else if (DonneDistribuee && !(erreur = Uinterface::TableIncoherente()).isEmpty())
        erreur = QStringLiteral("Table incoherente : ") + erreur;
    if (erreur.isEmpty())
        return;
    DerniereIncoherence = erreur;
    if (DebugActif())
        AddDebug(erreur);
    if (VerifieDonneFatale)
        qFatal("%s", qPrintable(erreur));
}

} // namespace Uextensions
