/*
 * Turns the moves announced through Temoigne into one line of text per deal. While a TRecitDonne
 * lives, its note method appends each move to one string, and the card that completes the last
 * trick fills a second string with a snapshot of the deal. The Fin event then joins the deal as
 * dealt, both strings and the results into the finished record. The snapshot and results are read
 * from the game's globals at that moment, so each event must be announced while they still
 * describe the deal.
 */
#include "game/UextensionsRecit.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"

namespace Uextensions {

std::function<void(const TEvenement &)> Temoin;

void Temoigne(const TEvenement &e)
{
    if (Temoin)
        Temoin(e);
}

namespace {

// The recorder that Temoin now points to. The destructor compares against it, so an older
// recorder's end does not cut off a newer one.
TRecitDonne *ecoute = nullptr;

QByteArray liste(const TEnsCartes &s)
{
    QByteArray t;
    s.pourChaque([&](Tcarte c) {
        if (!t.isEmpty())
            t += ',';
        t += QByteArray::number(c);
    });
    // An empty set is written "-", so that a key is never left without a value.
    return t.isEmpty() ? QByteArrayLiteral("-") : t;
}

// "cle=v1,v2,..." over seats 1..nombre.
template <typename F>
QByteArray parPlace(const char *cle, F valeur)
{
    // The leading blank lets calls be chained: three seats give " camps=1,2,2".
    QByteArray t = QByteArray(" ") + cle + '=';
    for (int i = 1; i <= Uia::nombre; ++i) {
        if (i > 1)
            t += ',';
        t += valeur(i);
    }
    return t;
}

// Gives trick number, entame and cards, as in " pli=3:2:10,20,30". The cards follow the array's
// index, not the order of play.
QByteArray pliTexte(int t, std::uint8_t entame, const Arr<Tcarte, 1, 5> &cartes)
{
    QByteArray p = " pli=" + QByteArray::number(t) + ':' + QByteArray::number(entame) + ':';
    for (int i = 1; i <= Uia::nombre; ++i)
        p += (i > 1 ? "," : "") + QByteArray::number(cartes[i]);
    return p;
}

QByteArray nombre(int n) { return QByteArray::number(n); }

} // namespace

TRecitDonne::TRecitDonne()
{
    ecoute = this;
    // The lambda holds this object's address, which is why the class cannot be copied and why the
    // destructor must clear Temoin.
    Temoin = [this](const TEvenement &e) { note(e); };
}

TRecitDonne::~TRecitDonne()
{
    if (ecoute == this) {
        ecoute = nullptr;
        Temoin = nullptr;
    }
}

void TRecitDonne::note(const TEvenement &e)
{
    const QByteArray s = nombre(e.seat);
    switch (e.genre) {
    case TGenreEvenement::Donne:
        m_coups.clear();
        m_faits.clear();
        return;
    case TGenreEvenement::Contrat:
        m_coups += " E=" + s + ':' + nombre(e.valeur) + ':' + nombre(e.chelem);
        return;
    case TGenreEvenement::Appel:
        m_coups += " A=" + s + ':' + nombre(e.valeur);
        return;
    case TGenreEvenement::Ecart:
        m_coups += " C=" + s + ':' + nombre(e.chelem) + ':' + liste(e.cartes);
        return;
    case TGenreEvenement::Poignee:
        m_coups += " P=" + s + ':' + nombre(e.valeur) + ':' + liste(e.cartes);
        return;
    case TGenreEvenement::Carte:
        m_coups += " J=" + s + ':' + nombre(e.valeur);
        break;
    case TGenreEvenement::Fin:
        // m_faits is filled only by the last card, so a deal that ends before it leaves the
        // previous record in place.
        if (!m_faits.isEmpty())
            m_fin = TexteEnCours() + resultats();
        return;
    }
    const int n = Uia::nombre;
    const int H = NbCartJeu();
    // Only a played card gets this far. It must be the last of its trick and the trick the last of
    // the deal: with four seats, NumTour 4 of trick H.
    if (Uia::nbplis != H || NumTour != n || n < 3 || n > 5)
        return;
    // The deal's last card: what the deal holds now, before its end puts anything back.
    using Uia::jou;
    QByteArray f;
    f += parPlace("contrats", [](int i) { return nombre(jou[i].contrat); });
    f += parPlace("chelems", [](int i) { return nombre(jou[i].chelem); });
    f += parPlace("mistete", [](int i) { return nombre(jou[i].mistete); });
    f += parPlace("misatout", [](int i) { return nombre(jou[i].misatout); });
    f += parPlace("poignees", [](int i) { return nombre(int(jou[i].genrePoignee)); });
    for (int i = 1; i <= n; ++i)
        f += " montree" + nombre(i) + '=' + liste(jou[i].poignee);
    f += parPlace("camps", [](int i) { return nombre(jou[i].camp); });
    f += " preneur=" + nombre(Cmeneur) + " contrat=" + nombre(Cmax) + " appel=" + nombre(Uia::appelee);
    // When Uia::chien is empty the discard is unscrambled into a temporary, which leaves the
    // stored copy as it is.
    f += " ecart=" + liste(Uia::chien.empty() ? EnsembleDe(Decrypte(chiencrypte)) : Uia::chien);
    // Stops short of trick H, whose cards are read from pli and Uia::entame, where the trick in
    // progress is held.
    for (int t = 1; t < H; ++t)
        f += pliTexte(t, Uia::LesPlis[t].entame, Uia::LesPlis[t].cartes);
    f += pliTexte(H, Uia::entame, pli);
    // Assigned in one go at the end, since a non-empty m_faits is what marks the deal as complete.
    m_faits = f;
}

QByteArray TRecitDonne::TexteEnCours() const
{
    // The deal as dealt: whole once the deal is over (a guest of a network table holds the other
    // hands and the dog scrambled until then).
    const Tdonne &d = DonneEnCours;
    const int n = d.nombre;
    // Without a valid player count the result is empty, moves included.
    if (n < 3 || n > 5)
        return QByteArray();
    QByteArray t = "n=" + nombre(n) + " donneur=" + nombre(d.donneur());
    for (int i = 1; i <= n; ++i)
        t += " main" + nombre(i) + '=' + liste(d.jeux[i]);
    t += " chien=" + liste(d.chien);
    return t + m_coups + m_faits;
}

// Reads the won cards, points and Explication as they stand, so scoring must be finished before
// Fin is announced.
QByteArray TRecitDonne::resultats()
{
    using Uia::jou;
    QByteArray t;
    for (int i = 1; i <= Uia::nombre; ++i)
        t += " gagne" + nombre(i) + '=' + liste(jou[i].gagne);
    t += parPlace("points", [](int i) { return QByteArray::number(jou[i].points); });
    const Ufinpartie::TExplication &e = Ufinpartie::Explication;
    t += " attaque=" + QByteArray::number(e.totpoints) + " bouts=" + nombre(e.nbbouts);
    // Only a minus sign is written: "-" with "10" gives petit=-10, and any other sign gives
    // petit=10.
    t += " petit=" + (e.signePetit == QLatin1String("-") ? QByteArray("-") : QByteArray()) + e.valeurPetit.toLatin1();
    t += " chelem=" + nombre(e.primchelem) + " primes=" + nombre(e.primes) + " pts=" + nombre(e.pts);
    t += parPlace("scores", [](int i) { return nombre(Ufinpartie::Explication.scores[i]); });
    return t;
}

} // namespace Uextensions
