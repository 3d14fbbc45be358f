/*
 * Ends a deal: completes the hands and the dog, counts the points, updates the running scores and
 * answers the end window's questions. MontreFinPartie hands over to the window if one is set,
 * otherwise to TermineDonne, which prepares the shared state in Uia and adds a score row before
 * calling calculepoints. That in turn calls CompteDonne for the arithmetic and keeps the result in
 * Explication, where LesScores reads it. Amounts are counted from the attack's side, positive when
 * they favour it, and are shared out between the seats only at the end.
 */
#include "game/Ufinpartie.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsRecit.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Ufinpartie {

using Uextensions::JeuEnReseau;
using Uextensions::ModeDonne;
using Uextensions::Reseau;

// Both flags are written by CompteDonne, so even a call made only for its return value changes
// them.
bool gagne = false;
bool chelemreussi = false;
bool RetourAuChat = false;
TExplication Explication;
std::function<void()> MontreFenetre;
// Returns true once the scores are sent; only then does calculepoints clear the kick and restart
// counters.
std::function<bool()> EnvoieScores;

// MontreFenetre is left in place, unlike EnvoieScores.
void reset()
{
    gagne = chelemreussi = RetourAuChat = false;
    Explication = {};
    EnvoieScores = nullptr;
}

namespace {

// The petit au bout over one trick: the bonus goes to the camp that won the trick.
bool petitAuBout(const Arr<Tcarte, 1, 5> &cartes, std::uint8_t entame, std::uint8_t gagnant, int &bonus,
                 TExplication &e)
{
    // k is the order of play within the trick, not a seat.
    for (int k = 1; k <= Uia::nombre; ++k) {
        if (cartes[k] != Petit)
            continue;
        // Turns the order of play into a seat: with 5 players and seat 4 leading, the third card
        // gives (3 + 2) % 5 + 1 = 1. An invalid leader gives 0.
        e.joueurPetit = entame >= 1 && entame <= Uia::nombre ? std::uint8_t((entame - 1 + k - 1) % Uia::nombre + 1) : 0;
        e.gagnantPetit = gagnant;
        const bool attaque = gagnant >= 1 && gagnant <= 5 && Uia::jou[gagnant].camp == 1;
        bonus = attaque ? 10 : -10;
        e.signePetit = attaque ? QStringLiteral("+") : QStringLiteral("-");
        e.valeurPetit = QStringLiteral("10");
        e.listePrimes << (attaque ? QStringLiteral("Petit au bout (attaque)")
                                  : QStringLiteral("Petit au bout (défense)"));
        return true;
    }
    return false;
}

} // namespace

TExplication CompteDonne()
{
    using namespace Uextensions;
    TExplication e;
    const int n = Uia::nombre;
    const std::uint8_t T = Cmeneur;
    // Without a called player A is the taker, and avecAppele below stays false.
    const std::uint8_t A = (Uia::appele >= 1 && Uia::appele <= 5) ? Uia::appele : T;
    // The floor at Petite keeps the indexes into Coef and Scontrat on a real contract.
    const int contrat = std::max(ContratBorne(Cmax), Petite);
    const bool avecAppele = n == 5 && A != T;

    // These are sets, so adding the taker's own cards again when A equals T changes nothing.
    // Tricks and points are sums and would count double, hence their test on avecAppele.
    TEnsCartes tout = Uia::jou[T].gagne;
    if (n == 5)
        tout |= Uia::jou[A].gagne;
    if (ChienCompteAuPreneur(contrat))
        tout |= Uia::chien;

    int NbPliAtt = Uia::jou[T].Plis;
    if (avecAppele)
        NbPliAtt += Uia::jou[A].Plis;
    const int H = NbCartJeu();
    // True for a slam by either camp: 0 tricks for the attack means the defence took them all.
    chelemreussi = NbPliAtt == H || NbPliAtt == 0;

    e.nbbouts = int(tout.has(Petit)) + int(tout.has(VingtEtUn)) + int(tout.has(Excuse));

    double totpoints = Uia::jou[T].points;
    if (ChienCompteAuPreneur(contrat))
        Uia::chien.pourChaque([&](Tcarte c) { totpoints += PointsDe(c); });
    if (avecAppele)
        totpoints += Uia::jou[A].points;
    e.totpoints = totpoints;
    // French decimals whatever the system's locale: "40,5".
    e.totpointsTexte = QLocale(QLocale::French, QLocale::France).toString(totpoints, 'g', 6);

    // The number of bouts, 0 to 3, picks the points to reach; reaching them exactly wins.
    e.pointsNecessaires = Points[std::size_t(e.nbbouts)];
    e.multiplicateur = Coef[std::size_t(contrat)];
    gagne = totpoints >= e.pointsNecessaires;
    // A half point counts as a whole one.
    e.diff = int(std::lround(std::fabs(totpoints - e.pointsNecessaires) + 0.1));
    e.reussi = gagne ? QStringLiteral("réussi") : QStringLiteral("chuté");
    e.signe = gagne ? QStringLiteral("+") : QStringLiteral("-");
    e.resultat = QStringLiteral("La ") + Scontrat[contrat] + QStringLiteral(" est ")
                 + (gagne ? QStringLiteral("faite") : QStringLiteral("chutée")) + QStringLiteral(" de ")
                 + QString::number(e.diff);

    // The slam.
    int nonMultiplie = 0;
    e.signeChelem = QStringLiteral("+");
    e.valeurChelem = QStringLiteral("0");
    auto chelem = [&](int valeur, const QString &texte) {
        e.primchelem = valeur;
        e.signeChelem = valeur < 0 ? QStringLiteral("-") : QStringLiteral("+");
        e.valeurChelem = QString::number(std::abs(valeur));
        e.listePrimes << texte;
    };
    // An announced slam is settled here alone: if the attack announces and takes no trick, it
    // loses 200 and the defence's unannounced slam is not added.
    if (Uia::chelem && Uia::QuiChelem >= 1 && Uia::QuiChelem <= 5) {
        const bool campAttaque = Uia::jou[Uia::QuiChelem].camp == 1;
        // Success is judged for the announcer's camp, while the amounts stay on the attack's side:
        // a slam missed by the defence brings the attack 200.
        const bool reussiBis = (NbPliAtt == H && campAttaque) || (NbPliAtt == 0 && !campAttaque);
        if (reussiBis)
            chelem(campAttaque ? 400 : -400, campAttaque ? QStringLiteral("Chelem annoncé et réussi (attaque)")
                                                         : QStringLiteral("Chelem annoncé et réussi (défense)"));
        else
            chelem(campAttaque ? -200 : 200, campAttaque ? QStringLiteral("Chelem annoncé et chuté (attaque)")
                                                         : QStringLiteral("Chelem annoncé et chuté (défense)"));
    } else if (NbPliAtt == H) {
        chelem(200, QStringLiteral("Chelem non annoncé (attaque)"));
    } else if (NbPliAtt == 0) {
        chelem(-200, QStringLiteral("Chelem non annoncé (défense)"));
    }
    nonMultiplie += e.primchelem;

    // The petit au bout; a slam ended by the Excuse looks one trick earlier.
    int multiplie = 0;
    e.signePetit = QStringLiteral("+");
    e.valeurPetit = QStringLiteral("0");
    // The last trick is tried first. In the fallback Uia::entame is passed as the winner of the
    // previous trick, since whoever wins a trick leads the next.
    if (!petitAuBout(pli, Uia::entame, Uia::meneur, multiplie, e) && chelemreussi && pli[1] == Excuse)
        petitAuBout(prec, entameprec, Uia::entame, multiplie, e);

    // Handfuls go to the camp that wins the deal; miseres to the seat's own camp.
    for (int i = 1; i <= n; ++i) {
        const Tjou &j = Uia::jou[i];
        const QString suffixe = j.camp == 1 ? QStringLiteral(" (attaque)") : QStringLiteral(" (défense)");
        if (const int poignee = PrimePoignee(j.genrePoignee)) {
            e.listePrimes << Uia::Spoignee(j) + suffixe;
            // The holder's camp shows only in the label; the sign follows the result of the deal.
            e.primes += gagne ? poignee : -poignee;
        }
        if (j.mistete) {
            e.listePrimes << QStringLiteral("Misère de tête") + suffixe;
            e.primes += j.camp == 1 ? 20 : -20;
        }
        if (j.misatout) {
            e.listePrimes << QStringLiteral("Misère d'atout") + suffixe;
            e.primes += j.camp == 1 ? 20 : -20;
        }
    }
    // Handfuls and miseres join the slam in the part that the contract does not multiply.
    nonMultiplie += e.primes;
    if (e.listePrimes.isEmpty())
        e.listePrimes << QStringLiteral("Aucune");

    // With a gap of 5 and a multiplier of 2, a won deal gives 30 * 2 = 60. A petit au bout for the
    // attack adds 10 * 2, making 80.
    int pts = (e.diff + 25) * e.multiplicateur;
    if (!gagne)
        pts = -pts;
    pts += multiplie * e.multiplicateur;
    // Taken before the fixed bonuses, while pts is still an exact multiple of the multiplier: 80 /
    // 2 = 40.
    e.base = pts / e.multiplicateur;
    pts += nonMultiplie;
    e.pts = pts;

    e.appeleSepare = avecAppele;
    e.scoreDefense = -pts;
    e.scoreAppele = avecAppele ? pts : 0;
    // Keeps the total at zero. With 5 players and pts 60, the taker gets 240 - 120 = 120, the
    // called player 60 and three defenders -60 each. Alone, the taker gets 240 against four times
    // -60.
    e.scorePreneur = pts * (n - 1) - (avecAppele ? 2 * pts : 0);
    for (int i = 1; i <= 5; ++i)
        e.scores[i] = i > n ? 0 : i == T ? e.scorePreneur : (avecAppele && i == A) ? e.scoreAppele : e.scoreDefense;
    return e;
}

void calculepoints()
{
    using namespace Uextensions;
    const TExplication e = CompteDonne();
    const int n = Uia::nombre;
    const std::uint8_t T = Cmeneur;
    // Stored before EnvoieScores runs, so a callback reading it finds this deal; comptabilise and
    // son are filled in later.
    Explication = e;

    // The kicks and restarts are counted from one upload to the next.
    if (ModeDonne.JeuInternet && ModeDonne.IsServ && EnvoieScores && EnvoieScores()) {
        NbKick = 0;
        NbRelance = 0;
    }

    if (CompteLaPartie) {
        Explication.comptabilise = ModeDonne.isdiffere
                                       ? QStringLiteral("Différé ") + QString::number(ModeDonne.numencours + 1)
                                       : QString();
        // Adds this deal to the previous row's totals, so the row must exist before this call;
        // TermineDonne sees to that. Row 0 has no predecessor and is left alone.
        const int r = nbparties[n];
        if (r >= 1)
            for (int i = 1; i <= 5; ++i)
                Score[n][r][i] = std::int32_t(std::clamp<std::int64_t>(
                    std::int64_t(Score[n][r - 1][i]) + Explication.scores[i], -ScoreCumuleMax, ScoreCumuleMax));
    } else {
        Explication.comptabilise = QStringLiteral("La partie n'a pas été comptabilisée");
    }

    Uia::Joueurs.ApresScore(T, gagne);

    const int d = e.diff;
    const int palier = d < 10 ? 0 : d < 20 ? 1 : d < 30 ? 2 : 3;
    // Wider gaps move away from the middle: a gap of 23 is step 2, so 27 when won and 22 when
    // lost.
    Explication.son = std::uint8_t(gagne ? 25 + palier : 24 - palier);
    Usons::joueson(Explication.son, T);

    if (ModeDonne.IsLive)
        Reseau.sendScore(Explication.scores[Uia::mapos]);
}

// Reads the last result kept by calculepoints; a seat outside 1 to 5 gives an empty string.
QString LesScores(std::uint8_t seat)
{
    if (seat < 1 || seat > 5)
        return QString();
    return QString::number(Explication.scores[seat]);
}

void TermineDonne()
{
    using namespace Uextensions;
    AttenteDe = Uextensions::Attente::AucuneDonne;
    Uinterface::MajMess();
    Uinterface::Vue.MajAideAuJeu();

    // Both dogs are needed in plain form before the taker's hand is rebuilt below.
    if (Uia::chien.empty())
        Uia::chien = EnsembleDe(Decrypte(chiencrypte));
    if (Uia::chiendeb.empty())
        Uia::chiendeb = EnsembleDe(Decrypte(chiendebcrypte));
    DecrypteJeux();
    DecrypteChienDeb();
    // A program that holds the taker's hand only scrambled has followed it through the dog and the
    // discard: as dealt, it is that hand with the discard back and without the dog.
    const std::uint8_t T = Cmeneur;
    // Runs after DecrypteJeux, since it works on the plain hand, and before SetDonneEnCours.
    if (JeuxBrouilles() && PrendLeChien(Cmax) && T >= 1 && T <= Uia::nombre && !(T == Uia::mapos && T == Uia::mapos2))
        Uia::jou[T].jeu = (Uia::jou[T].jeu | Uia::chien) - Uia::chiendeb;
    SetDonneEnCours();

    RangePli(NbCartJeu());
    QuitteDonne();
    Ureseau::EtatReseau = Ureseau::TEtatReseau::FinDeDonne;
    Ureseau::IsReady = false;
    // Makes CompteDonne see the taker as his own partner, which means no partner, so it must come
    // before calculepoints.
    if (!Uia::appel)
        Uia::appele = Cmeneur;
    // Only offline games keep their scores between runs.
    const bool enregistre = Uoptions::GardeScores && !JeuEnReseau() && !ModeDonne.isdiffere;
    if (CompteLaPartie) {
        // The row goes on the recorded history, whatever filled the tables before (a game begun
        // with recording off, a network game, a deferred set, nothing at all yet).
        if (enregistre)
            ReprendScores();
        // Comes before calculepoints, which writes the totals into row nbparties[n].
        NouvelleLigneScore(Uia::nombre, enregistre);
    }
    calculepoints();
    // Sent after the count, so a listener can already read Explication.
    Uextensions::Temoigne({Uextensions::TGenreEvenement::Fin, 0, 0, false, {}});
    // Saving waits until calculepoints has filled the row.
    if (enregistre)
        sauveScores();
    Ureseau::MaTable.etat = Ureseau::EtatTable::FinDeDonne;
}

void MontreFinPartie()
{
    // With a window set, ending the deal is left to it; nothing here calls TermineDonne.
    if (MontreFenetre)
        MontreFenetre();
    else
        TermineDonne();
}

TBoutonsFin BoutonsFin()
{
    TBoutonsFin b;
    const Ureseau::table &t = Ureseau::MaTable;
    const bool reseau = JeuEnReseau() || ModeDonne.isdiffere;
    // Offline a deal can be replayed freely; otherwise only by the serving side at an unranked
    // table.
    b.rejoue = !reseau || (ModeDonne.IsServ && t.HorsClassement);
    // Tested first, so a deferred set hides both buttons even if JeuInternet is also set.
    if (ModeDonne.isdiffere) {
        b.sauver = b.revoir = false;
    } else if (ModeDonne.JeuInternet) {
        b.sauver = t.sauvegardeDonnePossible;
        b.revoir = t.revoirPlisMainsPossible;
    } else {
        b.sauver = b.revoir = true;
    }
    return b;
}

// Rebuilds the hand a seat held just before trick t, counting from 1: t = 1 removes nothing, t = 4
// removes the cards of tricks 1 to 3.
TEnsCartes MainAvantPli(std::uint8_t seat, int t)
{
    using namespace Uextensions;
    if (seat < 1 || seat > 5)
        return {};
    TEnsCartes main = DonneEnCours.jeux[seat];
    // The reverse of the step in TermineDonne: from the dealt hand, the taker gains the original
    // dog and loses the discard held in Uia::chien.
    if (seat == Cmeneur && PrendLeChien(Cmax)) {
        main |= DonneEnCours.chien;
        main -= Uia::chien;
    }
    const int n = Uia::nombre;
    // Every card of each earlier trick is removed, whoever played it. The other players' cards are
    // not in this hand, so there is no need to work out which one was the seat's.
    for (int k = 1; k < t && k <= 24; ++k) {
        const Tpli &p = Uia::LesPlis[k];
        if (p.entame == 0)
            continue;
        for (int i = 1; i <= n && i <= 5; ++i)
            if (EstCarte(p.cartes[i]))
                main.remove(p.cartes[i]);
    }
    return main;
}


} // namespace Ufinpartie
