// The game steps at a network table: every program runs the deal, the host deals and relays;
// each move that arrives goes through the game model's own move entry.

#include "net/UreseauJeu.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "net/UConnexionJoueur.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauJeuInterne.h"
#include "net/UreseauReprise.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QFile>
#include <QTimer>

namespace Ureseau {

namespace {

using Uextensions::TOrigine;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// The move line being applied, for the host's relay.
struct {
    QByteArray ligne;
    std::uint8_t nb = AucunSlot;
    bool actif = false;
} relai;

QByteArray entiere(const QByteArray &ligne)
{
    return ligne.endsWith(Fin) ? ligne : ligne + Fin;
}

// On a host a move counts only from the connection of the person who holds the seat. A guest
// takes from its host only the moves of the seats the host plays: never its person's, nor any
// once it plays the other seats itself (it has left the network game).
bool tenuPar(std::uint8_t seat, std::uint8_t nb)
{
    if (nb == AucunSlot)
        return true;
    if (!IsServ)
        return seat != Uia::mapos2 && !Uia::FaitIA();
    return seat >= 2 && seat <= Uia::nombre && seat <= 5 && Uia::jou[seat].humain && MaTable.connected[seat - 1]
           && MaTable.NumSock[seat - 1] == nb;
}

// Why tenuPar refused a move.
const char *autrePlace()
{
    return IsServ ? "place tenue par un autre" : "place jouee par ce programme";
}

// On a host a move may wait in the queue only when it comes from the connection of a person
// who holds a seat: a spectator's or a stranger's never reaches it.
bool assis(std::uint8_t nb)
{
    for (std::uint8_t seat = 2; seat <= 5; ++seat)
        if (tenuPar(seat, nb))
            return true;
    return false;
}

void journalRefus(const char *genre, std::uint8_t seat, std::uint8_t nb, const char *raison)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Coup refuse : %1 pour la place %2 recu du slot %3 (%4)")
                                  .arg(QLatin1String(genre))
                                  .arg(seat)
                                  .arg(nb)
                                  .arg(QLatin1String(raison)));
}

// A move from a connection without a seat: logged and dropped before the gate; the deal flow
// is left as it was.
bool sansPlace(const char *genre, std::uint8_t nb)
{
    if (assis(nb))
        return false;
    journalRefus(genre, 0, nb, IsServ ? "aucune place pour cette connexion" : "toutes les places sont jouees ici");
    return true;
}

// A move refused after the gate let it through: logged, the step counts as ended, and the queue
// is read again so that the right move, if it already waits there, comes next.
void refuse(const char *genre, std::uint8_t seat, std::uint8_t nb, const char *raison)
{
    journalRefus(genre, seat, nb, raison);
    IsReady = true;
    NextData();
}

// A move let through when no deal is played here any more (ended, or left for the your-table
// window or the start menu) belongs to a deal that is over: refused like the others. (Before the
// gate it may still be the next deal's, waiting in the queue for that deal.)
bool horsDonne(const char *genre, std::uint8_t nb)
{
    if (Uextensions::PartieEnCours)
        return false;
    refuse(genre, 0, nb, "aucune donne en cours");
    return true;
}

// What the host sent that the guest cannot follow: a move, or a new deal.
enum class Envoi { Coup, Donne };

// The guest stops the deal and leaves the table, and says why: nothing its host sends can be
// followed any more.
void quitteLaTable(Envoi envoi, const QString &raison)
{
    const bool coup = envoi == Envoi::Coup;
    debug(QStringLiteral("Donne impossible apres ") + (coup ? QStringLiteral("un coup") : QStringLiteral("une donne"))
          + QStringLiteral(" de l'hote (") + raison + QStringLiteral(") : l'invite quitte la table"));
    Uextensions::QuitteDonne();
    IsReady = false;
    CleanBuffer();
    Uvotretable::BannulClick();
    Uboites::Message(QStringLiteral("L'hôte de la table a envoyé ")
                         + (coup ? QStringLiteral("un coup qui rend la donne impossible (")
                                 : QStringLiteral("une donne impossible ("))
                         + raison + QStringLiteral(").\n\rVous quittez la table."),
                     QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
}

// The entries refuse whatever move would leave a guest's deal impossible. Should one let such a
// move of its host through all the same, the guest leaves the table rather than play on.
void quitteSiDonneImpossible()
{
    if (IsServ)
        return;
    if (const QString raison = Uextensions::DonneIncoherente(); !raison.isEmpty())
        quitteLaTable(Envoi::Coup, raison);
}

// Applies a move through its entry, with the relay armed for the entry's hand-over.
template <typename F>
bool applique(const QByteArray &ligne, std::uint8_t nb, F &&entree)
{
    relai = {ligne, nb, true};
    const bool ok = entree();
    relai.actif = false;
    if (ok)
        quitteSiDonneImpossible();
    return ok;
}

TEnsCartes cartesDe(const QByteArray &champ)
{
    return Uextensions::EnsembleDe(Uextensions::Decrypte(champ));
}

// ---- The moves ---------------------------------------------------------------------------------

void contrat(const QByteArray &s, std::uint8_t nb)
{
    const auto c = LitContrat(s);
    if (!c || sansPlace("contrat", nb) || !EstPret(entiere(s), nb))
        return;
    IsReady = false;
    if (horsDonne("contrat", nb))
        return;
    const std::uint8_t seat = Uextensions::encour;
    if (!tenuPar(seat, nb))
        return refuse("contrat", seat, nb, autrePlace());
    // A server may send the dealt dog with a bid; the deal already holds it, and another dog
    // would lose or double cards.
    if (!c->chien.isEmpty() && cartesDe(c->chien) == Uextensions::ChienDonne())
        Uextensions::chiendebcrypte = c->chien;
    else if (!c->chien.isEmpty())
        debug(QStringLiteral("Chien recu avec l'enchere ignore : ce n'est pas celui de la donne"));
    if (!applique(entiere(s), nb, [&] {
            return Uextensions::CoupContrat(seat, c->contrat, TOrigine::Distant, c->chelem.startsWith('2'));
        }))
        refuse("contrat", seat, nb, "interdit");
}

void appel(const QByteArray &s, std::uint8_t nb)
{
    const auto a = LitAppel(s);
    if (!a || sansPlace("appel", nb) || !EstPret(entiere(s), nb))
        return;
    IsReady = false;
    if (horsDonne("appel", nb))
        return;
    const std::uint8_t seat = Uextensions::Cmeneur;
    if (!tenuPar(seat, nb))
        return refuse("appel", seat, nb, autrePlace());
    const std::uint8_t appelee = a->appel & 0x83;
    if (!applique(entiere(s), nb, [&] { return Uextensions::CoupAppel(seat, appelee, TOrigine::Distant); }))
        refuse("appel", seat, nb, "interdit");
}

void chien(const QByteArray &s, std::uint8_t nb)
{
    const auto c = LitChien(s);
    if (!c || sansPlace("ecart", nb) || !EstPret(entiere(s), nb))
        return;
    IsReady = false;
    if (horsDonne("ecart", nb))
        return;
    const std::uint8_t seat = Uextensions::Cmeneur;
    if (!tenuPar(seat, nb))
        return refuse("ecart", seat, nb, autrePlace());
    const TEnsCartes ecart = cartesDe(c->cartes);
    if (!applique(entiere(s), nb, [&] {
            return Uextensions::CoupChien(seat, ecart, TOrigine::Distant, c->chelem.startsWith('2'));
        }))
        refuse("ecart", seat, nb, "interdit");
}

void carte(const QByteArray &s, std::uint8_t nb)
{
    const auto c = LitCarte(s);
    if (!c || sansPlace("carte", nb) || !EstPret(entiere(s), nb) || horsDonne("carte", nb))
        return;
    debug(QStringLiteral("<b"));
    const std::uint8_t seat = Uextensions::encour;
    if (!tenuPar(seat, nb)) {
        refuse("carte", seat, nb, autrePlace());
        debug(QStringLiteral("b>"));
        return;
    }
    // The declarations field is read only once well formed (none after the first trick; one
    // handful flag at most, with its cards): one that a reader could count otherwise than this
    // program refuses the line whole, before anything of it is shown.
    if (const char *raison = DeclarationsMalFormees(c->declarations, Uia::nbplis == 1)) {
        debug(QStringLiteral("declarations : ") + QLatin1String(raison));
        refuse("carte", seat, nb, "declarations mal formees");
        debug(QStringLiteral("b>"));
        return;
    }
    Uextensions::TDeclarations d;
    if (const auto l = LitDeclarations(c->declarations))
        d = *l;
    Fenetres.NomPlace(seat, c->marque == "A" ? QStringLiteral("[") + Uia::jou[seat].pseudo + QStringLiteral("]")
                                             : Uia::jou[seat].pseudo);
    // What they declare and the card are judged whole by the move entry.
    const char *raison = nullptr;
    if (!applique(entiere(s), nb, [&] { return Uextensions::CoupCarteDeclaree(seat, c->carte, d, &raison); }))
        refuse("carte", seat, nb, raison ? raison : "interdite");
    // What servers add to the last trick's card (the hands, the dog and the discard as dealt) is
    // not read: this program holds the whole deal from its start, and fields that told another
    // one would leave it a deal with cards lost or twice.
    if (!c->fin.isEmpty())
        debug(QStringLiteral("Champs de fin de donne ignores : %1 apres la carte").arg(c->fin.size()));
    debug(QStringLiteral("b>"));
}

// ---- A new deal -----------------------------------------------------------------------------------

// A deal as dealt is whole: every card once, hands and dog of the player count's sizes. Refused,
// `pourquoi` tells the person why, a hand named by the seat's name as the table shows it (the
// seat's number is the protocol's, never shown).
bool donneEntiere(const QList<TEnsCartes> &mains, const TEnsCartes &dog, int n, QString *pourquoi = nullptr)
{
    Tdonne d;
    d.nombre = std::uint8_t(n);
    d.chien = dog;
    for (int i = 1; i <= n; ++i)
        d.jeux[i] = mains[i - 1];
    QString raison;
    int jeu = 0;
    if (Uextensions::DonneValide(d, &raison, &jeu))
        return true;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Donne recue refusee : ") + raison);
    if (jeu != 0 && !IsSpectateur && jeu == MaTable.Mapos)
        raison = QStringLiteral("vos cartes sont incorrectes");
    else if (jeu != 0 && !NomALaPlace(jeu).isEmpty())
        raison = QStringLiteral("les cartes de %1 sont incorrectes").arg(NomALaPlace(jeu));
    else if (jeu != 0)
        raison = QStringLiteral("les cartes d'un jeu sont incorrectes");
    if (pourquoi)
        *pourquoi = raison;
    return false;
}

// A program that plays every seat itself (it hosts, or has left the network game) is nobody's
// guest: a deal sent to it is not its deal. (Asked of the program's mode, not of the deal's: a
// guest's first deal is what makes a table joined from the lobby an Internet game.)
bool joueSeul()
{
    if (!IsServ && !SansTable())
        return false;
    debug(QStringLiteral("Donne recue refusee : ce programme joue seul ses donnes"));
    return true;
}

// A deal this table can play: its player count, a dealer among its seats, every card once.
// Asked before the gate, so that a deal refused leaves the deal under way and its numbering as
// they were.
bool donneJouable(const TNouvelleDonne &d, QString *raison)
{
    const int n = MaTable.nombre;
    if (d.mains.size() != n || d.donneur < 1 || d.donneur > n) {
        debug(QStringLiteral("Donne recue refusee : nombre de mains ou donneur"));
        *raison = QStringLiteral("le nombre de mains ou le donneur est incorrect");
        return false;
    }
    QList<TEnsCartes> mains;
    for (const QByteArray &m : d.mains)
        mains << cartesDe(m);
    return donneEntiere(mains, cartesDe(d.chien), n, raison);
}

// Steps shared by the new deal and the resumption, up to the imposed contract, for a deal already
// found playable (donneJouable, or the resumption's own check).
void prepareDonne(const TNouvelleDonne &d, bool appelImpose)
{
    const int n = MaTable.nombre;
    QList<TEnsCartes> mains;
    for (const QByteArray &m : d.mains)
        mains << cartesDe(m);
    const TEnsCartes dog = cartesDe(d.chien);

    if (IsSpectateur && Fenetres.FinPartieVisible())
        Fenetres.ContinuerFinPartie();
    JeuInternet = LanceInt && !JeuReseau;
    IsReady = false;
    Fenetres.ActiveMain(true);
    Uinterface::activation();
    Uvotretable::Ferme(true);
    debug(QStringLiteral("VotreTable.hide 2"));

    Uia::nombre = std::uint8_t(n);
    Uia::mapos = MaTable.Mapos;
    Uextensions::encourp = d.donneur;
    Uextensions::CompteLaPartie = d.compte;
    for (int i = 1; i <= n; ++i) {
        Tjou &j = Uia::jou[i];
        j.jeu.clear();
        j.jeucrypte = Uextensions::Encrypte(Uextensions::TexteDe(mains[i - 1]));
        if (i == Uia::mapos || IsSpectateur || IsTournoiJava)
            j.jeu = mains[i - 1];
    }
    Uia::chiendeb.clear();
    if (IsSpectateur)
        Uia::chiendeb = dog;
    Uextensions::chiendebcrypte = Uextensions::Encrypte(Uextensions::TexteDe(dog));

    const QByteArray &ci = d.contratImpose;
    if (ci.isEmpty() || std::uint8_t(ci[0]) == 200) {
        ContratObligatoire = AucunContratImpose;
    } else if (ci[0] == '-') {
        ContratObligatoire = ContratServeurTournoi;
        for (int i = 1; i <= n; ++i) {
            const char ch = i < ci.size() ? ci[i] : '0';
            ContratsObligatoires[i] = std::uint8_t(ch >= '0' && ch <= '9' ? ch - '0' : 0);
        }
    } else {
        ContratObligatoire = std::uint8_t(ci[0] >= '0' && ci[0] <= '9' ? ci[0] - '0' : 0);
    }
    if (appelImpose) {
        const QByteArray &ai = d.appelImpose;
        AppelObligatoire = ai.isEmpty() || std::uint8_t(ai[0]) == 200
                               ? 255
                               : std::uint8_t(ai[0] >= '0' && ai[0] <= '9' ? ai[0] - '0' : 0);
    }
}

// A new deal or a resumption opens once its first step passes the gate (which leaves the deal
// under way as it was when it does not): whatever the last deal waited for is over.
bool passeLaPorte(const QByteArray &s, std::uint8_t nb)
{
    if (!EstPret(entiere(s), nb))
        return false;
    Uextensions::AttenteDe = Uextensions::Attente::AucuneDonne;
    Uinterface::MajMess();
    return true;
}

void nouvelleDonne(const QByteArray &s, std::uint8_t nb)
{
    const auto d = LitNouvelleDonne(s, MaTable.nombre);
    if (!d || joueSeul())
        return;
    if (QString raison; !donneJouable(*d, &raison)) {
        // Between deals the guest waits for this one alone: refused, it would stay seated with no
        // deal while the table waits for its moves for good. (Within a deal, the deal goes on.)
        if (!Uextensions::PartieEnCours)
            quitteLaTable(Envoi::Donne, raison);
        return;
    }
    if (!passeLaPorte(s, nb))
        return;
    prepareDonne(*d, true);
    LastData = 1;
    IsRotation = false;
    Uextensions::nouvellePartieOn();
    Uinterface::MajMess();
}

// A resume that cannot be rebuilt is refused whole, before the deal changes.
bool repriseAcceptable(const std::optional<TReprisePartie> &r)
{
    QString raison;
    if (!r)
        raison = QStringLiteral("message incomplet");
    else if (MaTable.nombre != 4)
        raison = QStringLiteral("la reprise se fait à quatre joueurs");
    else if (r->entete.donneur < 1 || r->entete.donneur > 4)
        raison = QStringLiteral("donneur hors des places 1 à 4");
    if (raison.isEmpty() && r) {
        QList<TEnsCartes> mains;
        for (const QByteArray &m : r->entete.mains)
            mains << cartesDe(m);
        if (!donneEntiere(mains, cartesDe(r->entete.chien), 4))
            raison = QStringLiteral("donne incomplète");
        else
            RepriseValide(r->suite, &raison);
    }
    if (raison.isEmpty())
        return true;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Reprise refusee : ") + raison);
    Uboites::Message(QStringLiteral("Le message de reprise de la donne est endommagé (") + raison
                         + QStringLiteral(").\n\rLa donne ne peut pas être reprise."),
                     QStringLiteral("Reprise impossible"), Uboites::Genre::Erreur);
    return false;
}

void reprise(const QByteArray &s, std::uint8_t nb)
{
    const auto r = LitReprisePartie(s, MaTable.nombre);
    if (joueSeul() || !repriseAcceptable(r))
        return;
    if (!passeLaPorte(s, nb))
        return;
    prepareDonne(r->entete, false);
    TLecteur l(r->suite);
    reprisepartie(l);
    Uinterface::MajMess();
}

// ---- Between the deals ---------------------------------------------------------------------------

void depart(const QByteArray &s)
{
    const auto d = LitDepart(s);
    if (!d || d->place < 1 || d->place > 5)
        return;
    if (IsServ) {
        Envoie(AucunSlot, entiere(s));
        EnvoieInfosTable(AucunSlot);
        Uextensions::MajLabelsPseudos();
        return;
    }
    if (d->kicke)
        Usons::joueson(71, 0);
    Tjou &j = Uia::jou[d->place];
    const QString parti = j.pseudo;
    const QString texte = parti + (d->kicke ? QStringLiteral(" a été kické !") : QStringLiteral(" a quitté la table !"));
    j.humain = false;
    j.pseudo = d->nom;
    if (Uchat::Bulle)
        Uchat::Bulle(d->place, QString());
    Uextensions::MajLabelsPseudos();
    // Told without holding the line up: a box waiting here would hold the deal and the guest's
    // "prêt" up, a box for each departure, though the person may be back meanwhile.
    UDepartJoueur::Montre(parti, texte);
}

void pret(const QByteArray &s, std::uint8_t nb)
{
    const auto seat = LitPret(s);
    if (!IsServ || !seat || *seat < 2 || *seat > 5)
        return;
    // Each guest speaks for its own seat only.
    if (nb != AucunSlot && (!MaTable.connected[*seat - 1] || MaTable.NumSock[*seat - 1] != nb)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Pret refuse : la place %1 n'est pas celle du slot %2").arg(*seat).arg(nb));
        return;
    }
    MaTable.EstPret[*seat - 1] = true;
    EnvoieInfosTable(AucunSlot);
    Uvotretable::afficheTable();
}

void demandePartie(const QByteArray &s, std::uint8_t nb)
{
    if (!IsServ)
        return;
    // Only a seated guest may ask.
    bool assis = nb == AucunSlot;
    for (int k = 1; k <= MaTable.nombre - 1 && k <= 4 && !assis; ++k)
        assis = MaTable.connected[k] && MaTable.NumSock[k] == nb;
    if (!assis) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Demande de donne refusee : le slot %1 n'a pas de place").arg(nb));
        return;
    }
    auto notice = [](const QString &t) { Uextensions::EnvoieChat(true, t); };
    notice(QStringLiteral(" *** Tentative de lecture d'une donne *** "));
    if (!MaTable.HorsClassement)
        return notice(QStringLiteral(" *** Erreur : la table n'est pas Hors Classement *** "));
    if (MaTable.etat != EtatTable::EnAttente || !Uvotretable::Visible())
        return notice(QStringLiteral(" *** Erreur : la table n'est pas prête à lancer une donne *** "));
    const auto d = LitDemandePartie(s);
    if (!d || d->nombre != MaTable.nombre)
        return notice(QStringLiteral(" *** Erreur : le nombre de joueurs n'est pas correct *** "));
    Tdonne t;
    t.nombre = d->nombre;
    t.encourp = d->encourp;
    t.chien = Uextensions::EnsembleDe(d->chien);
    for (int i = 1; i <= d->nombre && i <= d->mains.size(); ++i)
        t.jeux[i] = Uextensions::EnsembleDe(d->mains[i - 1]);
    if (d->encourp == 0 || !Uextensions::DonneValide(t))
        return notice(QStringLiteral(" *** Erreur : la donne est corrompue *** "));
    Uextensions::DoitDistribuer = false;
    Uextensions::DonneEnCours = t;
    Uvotretable::Bdemarrerlick();
}

void donneLive(const QByteArray &s)
{
    const auto d = LitDonneLive(s);
    if (!d)
        return;
    // A deal this table cannot play (another player count, a seat or contract out of range, cards
    // missing or twice) is dropped before anything changes.
    const int n = d->nombre;
    QList<TEnsCartes> mains;
    for (const QByteArray &m : d->mains)
        mains << cartesDe(m);
    const TEnsCartes dog = cartesDe(d->chien);
    if (n != MaTable.nombre || d->donneur < 1 || d->donneur > n || d->preneur < 1 || d->preneur > n
        || d->contrat < Petite || d->contrat > GardeContre || !donneEntiere(mains, dog, n)) {
        Uextensions::AddDebug(QStringLiteral("Donne Live! refusee : donne, donneur, preneur ou contrat invalide"));
        return;
    }
    if (Fenetres.FinPartieVisible()) {
        Uinterface::activation();
        Fenetres.ContinuerFinPartie();
    }
    if (UliveScore::liveScore)
        UliveScore::liveScore->Timer1->stop();
    JeuReseau = true;
    Ulive::liveID = d->id;
    Ulive::Tdonne2 &l = Ulive::liveDonne;
    l.donne.nombre = d->nombre;
    l.donne.encourp = d->donneur;
    l.preneur = d->preneur;
    l.appele = std::uint8_t(d->appele - 1);
    l.contrat = d->contrat;
    l.donne.chien = dog;
    Uia::chiendeb.clear();
    Uextensions::chiendebcrypte = Uextensions::Encrypte(Uextensions::TexteDe(dog));
    for (int i = 1; i <= n; ++i) {
        l.donne.jeux[i] = mains[i - 1];
        Uia::jou[i].jeucrypte = Uextensions::Encrypte(Uextensions::TexteDe(mains[i - 1]));
    }
    ContratObligatoire = MaTable.Mapos == d->preneur ? d->contrat : 0;
    Uextensions::DoitDistribuer = false;
    Uextensions::DonneEnCours = l.donne;
    Uextensions::encourp = l.donne.encourp;
    if (UliveScore::liveScore)
        UliveScore::liveScore->startTimer(d->temps);
    Uinterface::activation();
    Uvotretable::Bdemarrerlick();
}

} // namespace

void RelaieCoupRecu()
{
    if (relai.actif && IsServ)
        Envoie(relai.nb, relai.ligne);
}

bool BrancheJeu(std::uint8_t type, const QByteArray &ligne, std::uint8_t nb)
{
    switch (type) {
    case MsgNouvelleDonne: nouvelleDonne(ligne, nb); return true;
    case MsgContrat: contrat(ligne, nb); return true;
    case MsgAppel: appel(ligne, nb); return true;
    case MsgChien: chien(ligne, nb); return true;
    case MsgCarte: carte(ligne, nb); return true;
    case MsgDepart: depart(ligne); return true;
    case MsgPret: pret(ligne, nb); return true;
    case MsgNouvellePartie: Poste(WMDspNouvellePartie); return true;
    case MsgDemandePartie: demandePartie(ligne, nb); return true;
    case MsgDonneLive: donneLive(ligne); return true;
    case MsgReprisePartie: reprise(ligne, nb); return true;
    default: return false;
    }
}

// ---- The resumption ----------------------------------------------------------------------------------

void reprisepartie(TLecteur &l)
{
    IsRotation = false;
    Uextensions::RepriseDonne(LitReprise(l));
    Uvotretable::afficheTable();
}

// ---- Loading a saved deal at the table -----------------------------------------------------------

bool DemandePartie(const QString &fichier)
{
    // The local game's reading: the whole file, its length checked, its contracts read.
    Tdonne donne;
    TcontratsImposes contrats;
    bool avecContrats = false;
    QString raison;
    int erreur = 0;
    if (!Uextensions::LitFichierDonne(fichier, donne, contrats, avecContrats, raison, &erreur)) {
        Uboites::Message(Uextensions::MessageDonneIllisible(
                             fichier, raison, QStringLiteral("Aucune donne n'est lancée : la table reste telle qu'elle était.")),
                         QStringLiteral("Erreur fichier"), Uboites::Genre::Erreur);
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Demande partie : Pb IO=") + (raison.isEmpty() ? QString::number(erreur) : raison));
        return false;
    }
    const int n = donne.nombre;
    const int avant = donne.encourp;
    const int p = Uextensions::ChoisiPosition ? Uextensions::ChoisiPosition(n, avant)
                                              : Uextensions::PositionParDefaut(n, avant, Uextensions::TChargementDonne::ATable);
    const int newpos = Uextensions::NouvellePosition(p, avant, n);
    Uextensions::TourneDonne(donne, avecContrats ? &contrats : nullptr, newpos);
    if (IsServ) {
        Uextensions::DoitDistribuer = false;
        Uextensions::DonneEnCours = donne;
        // The file's contracts, seat by seat, hold for this deal (a dealt one clears them).
        ContratObligatoire = avecContrats ? ContratsParPlace : AucunContratImpose;
        ContratsObligatoires = avecContrats ? contrats : TcontratsImposes{};
        Uextensions::EnvoieChat(true, QStringLiteral(" *** Tentative de lecture d'une donne *** "));
        Uvotretable::Bdemarrerlick();
        return true;
    }
    TDemandePartie d;
    d.nombre = donne.nombre;
    // A dealer byte 0 would end the line: the player count stands for it, the same seat.
    d.encourp = donne.octetSansZero();
    d.chien = ListeCartes(donne.chien);
    for (int i = 1; i <= n; ++i)
        d.mains << ListeCartes(donne.jeux[i]);
    Envoie(AucunSlot, LigneDemandePartie(d));
    return true;
}

void resetJeu()
{
    relai = {};
}

} // namespace Ureseau

// ---- The computer takes a seat over; a server's question ----------------------------------------

namespace Uia {

void RepriseIA(std::uint8_t seat, bool kicke)
{
    if (seat < 1 || seat > 5)
        return;
    Ureseau::TDepart d;
    d.place = seat;
    d.kicke = kicke;
    d.nom = jou[seat].pseudo;
    Ureseau::DataReseau(Ureseau::LigneDepart(d), Ureseau::AucunSlot);
    const bool preneurEnAttente = seat == Uextensions::Cmeneur && !(Uinterface::ChienFait && Uinterface::AppelFait);
    if (seat != Uextensions::encour && !preneurEnAttente) {
        ToBeIAed.add(seat);
        return;
    }
    jou[seat].humain = false;
    Uextensions::MajLabelsPseudos();
    // The step due now, told by the next sequence number. During a pause the seat has just
    // moved, and the deal asks the computer at the seat's next step.
    if (Ureseau::LastData == 255 || Uextensions::AttenteDe != Uextensions::Attente::RienAttendu)
        return;
    const int n = nombre;
    const int suivant = Ureseau::LastData + 1;
    if (suivant >= 2 && suivant <= n + 1)
        Joueurs.IAchoisiContrat();
    else if (suivant == n + 2)
        Joueurs.IAchoisiAppel();
    else if (suivant == n + 3)
        Joueurs.IAchoisiChien();
    else if (suivant >= n + 4 && suivant <= 150)
        Joueurs.IAchoisiCarte();
}

void IAenvoie()
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("iaEnvoie  LastData=%1 nombre=%2").arg(Ureseau::LastData).arg(nombre));
    Uextensions::TCoup coup;
    if (Joueurs.CoupDemande(coup))
        Uextensions::Reseau.EnvoieReponseIA(coup);
}

} // namespace Uia
