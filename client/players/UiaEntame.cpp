// The classic player's lead: an ordered list of rules, the first that chooses wins, then a check
// that the card may be played.

#include "players/UiaClassique.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

namespace Uia {

namespace {

// The x-th card of the hand in ascending order, 0 past the last.
Tcarte emeCarte(const Tjou &j, int x)
{
    int rang = 0;
    for (int c = 1; c <= NbCartes; ++c)
        if (j.jeu.has(c) && ++rang == x)
            return Tcarte(c);
    return 0;
}

// One lead: the seat, what the rules read of the deal, and the card and rule chosen so far. The
// rules run in a fixed order and share one random draw, R, which some of them draw again.
struct Entame {
    explicit Entame(std::uint8_t seat);

    bool excuseAvantDernierPli();
    void reglesCommunes();
    void chasseAuPetit();
    bool partenaireAppele();
    void mainDefense();
    void mainPreneur();
    void verifie();

    bool tient(int c) const { return jq.jeu.has(c); }
    bool jouee(int c) const { return dejajoue.has(c); }
    bool cote(int i) const { return i != q && jou[i].ami == jq.camp; }
    bool adversaire(int i) const { return i != q && jou[i].ami != jq.camp; }
    bool ambulanceDe(int camp) const { return camp >= 1 && camp <= 2 && ambulance[camp]; }
    // A card of the called suit other than the called card may not be led at the first trick.
    Tcarte garde(Tcarte c) const
    {
        if (cinq && t == 1 && c && c <= 56 && SuiteDe(c) == C && c != carteAppelee)
            return Tcarte(0);
        return c;
    }
    Tcarte basse(int s) const { return premier(jq, CarteDe(s, 1), CarteDe(s, 14)); }

    const std::uint8_t q;
    const Tjou &jq;
    const int n;
    const int H;
    const int t;
    const std::uint8_t T;
    const bool cinq;
    const int C;
    const Tcarte carteAppelee;
    const bool preneurValide;
    const Tjou &jt;
    // The Excuse has been led by the taker in this trick.
    const bool excusePreneur;

    Tcarte L = 0;
    int regle = 0;
    int R = 0;
};

Entame::Entame(std::uint8_t seat)
    : q(seat), jq(jou[seat]), n(nombre), H(Uextensions::NbCartJeu()), t(nbplis), T(Uextensions::Cmeneur),
      cinq(n == 5 && appelee != 255), C(cinq ? getCouleurAppelee() : -1),
      carteAppelee(cinq ? CarteAppelee(appelee) : Tcarte(0)), preneurValide(T >= 1 && T <= n),
      jt(jou[preneurValide ? T : seat]), excusePreneur(couleur == 78 && jt.joue)
{
}

// 1. The Excuse goes before the last trick, unless the taker's side may be making a slam.
bool Entame::excuseAvantDernierPli()
{
    if (t != H - 1 || !tient(Excuse))
        return false;
    int W = jt.Plis;
    if (appel && appele != T && appele >= 1 && appele <= 5)
        W += jou[appele].Plis;
    Tcarte maitre = 0;
    if (W == t - 1)
        for (int c = 1; c <= 77 && !maitre; ++c)
            if (tient(c) && (c <= 56 ? estmaitrecoul(q, Tcarte(c)) : estmaitre(q, Tcarte(c))))
                maitre = Tcarte(c);
    L = maitre ? maitre : Excuse;
    regle = 1;
    return true;
}

// Rules 2 to 8, tried by every seat; a later one may replace the choice of an earlier one only
// where it says so.
void Entame::reglesCommunes()
{
    // 2. Only trumps left.
    if (!premier(jq, 1, 56)) {
        if (tient(Excuse) && R >= 21)
            L = Excuse;
        else if (excusePreneur && jq.camp == 2)
            L = premier(jq, 58, 77);
        else
            L = premier(jq, 77, 57);
        regle = 2;
    }
    // 3. Long trumps with a master: clear the side cards, or draw trumps.
    if (!L && jq.coul[4] >= (H - t) / 2) {
        bool maitre = false;
        for (int c = 58; c <= 77 && !maitre; ++c)
            maitre = tient(c) && estmaitre(0, Tcarte(c));
        if (maitre) {
            Tcarte k = 0;
            for (int c = 1; c <= 56 && !k; ++c)
                if (tient(c) && !estmaitrecoul(q, Tcarte(c)))
                    k = Tcarte(c);
            if (k) {
                if (t + 1 >= H - 3)
                    L = k;
            } else if (tient(Excuse) && !chelem) {
                L = Excuse;
            } else {
                for (int c = 77; c >= 58; --c)
                    if (tient(c) && estmaitre(0, Tcarte(c)))
                        L = Tcarte(c);
            }
            regle = 3;
        }
    }
    // 4. Masters everywhere three tricks from the end: a big trump.
    if (!L && jq.coul[4] > 0 && t + 1 == H - 2) {
        bool tousMaitres = true;
        for (int c = 1; c <= 56 && tousMaitres; ++c)
            if (tient(c) && !estmaitrecoul(q, Tcarte(c)))
                tousMaitres = false;
        if (tousMaitres) {
            L = premier(jq, 77, 58);
            regle = 4;
        }
    }
    // 5. A single trump at the next-to-last trick.
    if (!L && t == H - 1 && jq.coul[4] == 1) {
        const Tcarte a = premier(jq, 58, 77);
        if (a) {
            L = estmaitre(0, a) ? a : premier(jq, 1, 56);
            regle = 5;
        }
    }
    // 6. All trumps but the Petit are out or in hand: go and catch it.
    if (!L && !jouee(Petit) && !tient(Petit) && jq.coul[4] > 0 && nbatouts + jq.coul[4] == 21) {
        bool advAtout = false;
        for (int i = 1; i <= n; ++i)
            advAtout = advAtout || (adversaire(i) && !jou[i].pisse);
        if (advAtout) {
            L = premier(jq, 58, 77);
            regle = 6;
        }
    }
    // 7. At five, the taker's side draws trumps with a master.
    if (!L && n == 5 && (appel || q == T) && !ambulanceDe(jq.ami) && !jouee(Petit) && !tient(Petit)
        && R < 93 + 2 * t && (jq.ami == 1 || !Uextensions::ChienDonne().has(Petit) || ChienMisDeCote(Uextensions::Cmax))) {
        bool petitMontre = false;
        for (int i = 1; i <= n; ++i)
            petitMontre = petitMontre || (adversaire(i) && jou[i].poignee.has(Petit));
        if (!petitMontre) {
            Tcarte m = 0;
            for (int c = 77; c >= 57 && !m; --c)
                if (tient(c) && estmaitre(0, Tcarte(c)))
                    m = Tcarte(c);
            bool coteAtout = false;
            for (int i = 1; i <= n; ++i)
                coteAtout = coteAtout || (cote(i) && !jou[i].pisse);
            if (m > Petit && coteAtout) {
                L = m;
                regle = 7;
            }
        }
    }
    // 8. After the taker's Excuse lead a defender sets the suit: where the points are.
    if (excusePreneur && jq.camp == 2 && q != T) {
        const bool partenaireConnu = n == 5 && appel && appele != T && appele >= 1 && appele <= 5;
        int choisie = getIArandom(4);
        int meilleur = 0;
        for (int s = 0; s <= 3; ++s) {
            if (!tientCouleur(jq, s))
                continue;
            if (partenaireConnu && !jou[appele].pisse && jou[appele].coupe[s])
                continue;
            int score = 0;
            for (int rang = 11; rang <= 14; ++rang)
                if (!jouee(CarteDe(s, rang)))
                    score += 2 * (rang - 10);
            for (int i = 1; i <= n; ++i)
                if (jou[i].coupe[s] && jou[i].pisse && jou[i].ami == 2)
                    score += 5;
            if (tient(Roi(s)))
                score += 6;
            if (partenaireConnu && jou[appele].coupe[s] && jou[appele].pisse)
                score += 5;
            if (score > meilleur) {
                meilleur = score;
                choisie = s;
            }
        }
        Tcarte c = premier(jq, CarteDe(choisie, 14), CarteDe(choisie, 11));
        if (!c)
            c = premier(jq, CarteDe(choisie, 1), CarteDe(choisie, 11));
        for (int s = 0; s <= 3 && !c; ++s)
            if (tient(Roi(s)))
                c = Roi(s);
        if (c) {
            L = c;
            regle = 8;
        }
    }
}

// 10. Hunting the Petit. Its rule number stays even when no trump is left to lead.
void Entame::chasseAuPetit()
{
    if (!jq.chasse || (n != 5 && q == T))
        return;
    if (jq.ami != 0 && !ambulanceDe(jq.camp))
        for (int c = 77; c >= 57 && !L; --c)
            if (tient(c) && estmaitre(0, Tcarte(c)))
                L = Tcarte(c);
    if (!L)
        L = premier(jq, 58, 77);
    regle = 10;
}

// 12. The called partner at five; false when the seat is not that partner.
bool Entame::partenaireAppele()
{
    if (!(n == 5 && jq.camp == 1 && q != T && preneurValide))
        return false;
    const int apres = ((q - T) % 5 + 5) % 5;
    if (apres == 1 || (apres == 2 && R > 50)) {
        for (int s = 0; s <= 3; ++s) {
            R = getIArandom(100);
            if (!tientCouleur(jq, s) || couljouee[s] != 0)
                continue;
            if (s == C && !(t > 1 && !L && R < 60))
                continue;
            if (R > 5 && tient(Roi(s)) && jq.coul[s] < 7) {
                L = Roi(s);
                continue;
            }
            L = basse(s);
            if ((R < 25 || L == Roi(s)) && s != C)
                break;
        }
    }
    // The lowest card of a suit led before in which the taker still follows.
    auto plusBasseSauf = [&](int s) {
        for (int c = CarteDe(s, 1); c <= CarteDe(s, 14); ++c)
            if (tient(c) && !(t == 1 && s == C && c != carteAppelee))
                return Tcarte(c);
        return Tcarte(0);
    };
    if (!L)
        for (int s = 0; s <= 3; ++s)
            if (couljouee[s] > 0 && tientCouleur(jq, s) && !jt.coupe[s]) {
                const Tcarte c = plusBasseSauf(s);
                if (c)
                    L = c;
            }
    if (!L)
        for (int s = 0; s <= 3; ++s)
            if (jq.coul[s] >= 1 && jq.coul[s] <= 6) {
                const Tcarte c = plusBasseSauf(s);
                if (c)
                    L = c;
            }
    regle = 12;
    return true;
}

// Rules 13 to 19: a defender's lead, or a partner's at four or three.
void Entame::mainDefense()
{
    // 13. Leading through the taker.
    const int d = preneurValide ? (n + T - q) % n : 0;
    const bool partenaireApres = appel && appele >= 1 && appele <= n && (n + appele - q) % n == 1;
    if (d == 1 || (appel && d == 2 && partenaireApres) || (d == 2 && R < 8 * n + 23)) {
        for (int s = 0; s <= 3; ++s) {
            R = getIArandom(100);
            if (tientCouleur(jq, s) && couljouee[s] == 0 && (t > 1 || s != C || n != 5)) {
                if (R >= 93 && tient(Roi(s)) && jq.coul[s] <= 3) {
                    L = Roi(s);
                } else {
                    const Tcarte k = premier(jq, CarteDe(s, 1), CarteDe(s, 12));
                    if (k && (R < 60 || R > 70) && k <= CarteDe(s, 11))
                        L = k;
                }
                regle = 13;
            }
            if (L && R < 20 * s + 40)
                break;
        }
    }
    // 14. At five, the called suit while the partner hides.
    if (!L && n == 5 && t > 1 && !appel && C >= 0 && tientCouleur(jq, C)) {
        L = premier(jq, CarteDe(C, 1), CarteDe(C, 11));
        regle = 14;
    }
    // 15. A suit the taker trumps, to shorten him.
    if (!L && preneurValide && !jt.joue) {
        for (int s = 0; s <= 3; ++s) {
            if (couljouee[s] > 0 && tientCouleur(jq, s) && jt.coupe[s]) {
                const Tcarte c = premier(jq, CarteDe(s, 1), CarteDe(s, 12));
                if (!c)
                    continue;
                L = c;
                regle = 15;
                if (L <= CarteDe(s, 10) && R < 20 * s + 40)
                    break;
            }
        }
    }
    // 16. Right after the taker.
    if (!L && preneurValide && (n - T + q) % n == 1) {
        if (premier(jq, 74, 77) && !tient(Petit) && !jouee(Petit)) {
            const int depart = jq.coul[4] > 2 * (5 - n) + 5 ? 59 : 58;
            for (int c = depart; c <= 71 && !L; c += 2)
                if (tient(c))
                    L = Tcarte(c);
            regle = 16;
        }
        if (!L) {
            const bool longues = jq.coul[4] > 2 * (5 - n) - t / 3 + 3;
            const int essais[2] = {longues ? jq.longues[1] : jq.longues[4], longues ? jq.longues[2] : jq.longues[3]};
            const bool chienVu = PrendLeChien(Uextensions::Cmax);
            const TEnsCartes dog = chienVu ? Uextensions::ChienDonne() : TEnsCartes{};
            for (int s : essais) {
                if (s > 3 || !tientCouleur(jq, s) || tient(Roi(s)))
                    continue;
                if (chienVu) {
                    int dans = 0;
                    for (int c = CarteDe(s, 1); c <= CarteDe(s, 14); ++c)
                        dans += dog.has(c);
                    if (dans >= 2 || dog.has(Roi(s)))
                        continue;
                }
                L = basse(s);
                regle = 16;
                break;
            }
        }
    }
    // 17. The first-trick guard on what the rules above chose.
    L = garde(L);
    // 18 and 19. The lowest pip of a suit, led ones first, longest first.
    for (int passe = 0; passe < 2 && !L; ++passe) {
        for (int p = 1; p <= 4 && !L; ++p) {
            const int s = jq.longues[p];
            if (s > 3 || !tientCouleur(jq, s) || (passe == 0 && couljouee[s] == 0))
                continue;
            L = garde(premier(jq, CarteDe(s, 1), CarteDe(s, 10)));
            regle = 18 + passe;
        }
    }
}

// Rules 20 to 23: the taker's lead when no earlier rule chose.
void Entame::mainPreneur()
{
    // 20. The taker without trumps, and nobody else to trump: cash a master.
    bool personne = true;
    for (int i = 1; i <= n; ++i)
        if (i != q && !(jou[i].pisse || jou[i].ami == 1))
            personne = false;
    if (!premier(jq, 57, 77) && personne) {
        for (int c = 1; c <= 56 && !L; ++c)
            if (tient(c) && estmaitrecoul(q, Tcarte(c)))
                L = Tcarte(c);
        regle = 20;
    }
    // 21. His long suit, or the next one.
    int s = -1;
    if (!L) {
        const int s1 = jq.longues[1], s2 = jq.longues[2];
        if (s1 <= 3 && tientCouleur(jq, s1) && !(n == 5 && t < 2 && s1 == C))
            s = s1;
        else if (s2 <= 3 && tientCouleur(jq, s2) && !(t < 2 && s2 == C))
            s = s2;
    }
    if (s < 0 || L) {
        // 22. A low card of his third suit.
        const int s3 = jq.longues[3];
        if (s3 <= 3 && tientCouleur(jq, s3)) {
            L = basse(s3);
            regle = 22;
        }
    } else {
        // 23. The long suit: its king, its queen once the king has fallen, else a low card.
        regle = 23;
        if (couljouee[s] == 0 && tient(Roi(s)) && jq.coul[s] <= 8 && !(s == C && !appel)) {
            L = Roi(s);
        } else if ((R < 32 || R > 40) && couljouee[s] == 1 && jouee(Roi(s)) && tient(Dame(s))
                   && jq.coul[s] < 2 * (5 - n) + 4 + getIArandom(2) && qqncoupe(std::uint8_t(s)) == 0) {
            L = Dame(s);
        } else {
            L = premier(jq, CarteDe(s, 1), CarteDe(s, 12));
        }
    }
}

// 24. The final checks: the first-trick guard, then a random legal card, the Petit kept back
// until the last trick.
void Entame::verifie()
{
    L = garde(L);
    if (L && peutjouer(q, L))
        return;
    regle = 24;
    L = 0;
    for (int essai = 0; essai < 1001 && !L; ++essai) {
        const Tcarte c = emeCarte(jq, 1 + getIArandom(H - t + 1));
        if (c && peutjouer(q, c) && (c != Petit || t == H))
            L = c;
    }
    // The draws can cycle on a live table; search the hand instead.
    if (!L) {
        const CartesJouables cj = cartesJouables(q);
        for (int i = 0; i < cj.n && !L; ++i)
            if (cj.cartes[std::size_t(i)] != Petit)
                L = cj.cartes[std::size_t(i)];
        if (!L && cj.n)
            L = cj.cartes[0];
    }
}

} // namespace

Tcarte debut(std::uint8_t q)
{
    Entame e(q);
    if (!e.excuseAvantDernierPli()) {
        e.R = getIArandom(100);
        e.reglesCommunes();
        // 9. A card chosen so far is led; else the Petit's hunters, then the lead of the
        // taker, his partner or a defender.
        if (!e.L)
            e.chasseAuPetit();
        if (!e.L) {
            if (q == e.T)
                e.mainPreneur();
            else if (!e.partenaireAppele())
                e.mainDefense();
        }
    }
    e.verifie();
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("debut %1: carte %2, regle %3").arg(q).arg(e.L).arg(e.regle));
    return e.L;
}

} // namespace Uia
