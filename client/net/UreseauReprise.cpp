// Reading the deal so far of a resume message.

#include "net/UreseauReprise.h"

#include "game/Uextensions.h"

#include <QSet>

namespace Ureseau {

// Cuts by position alone: one leader byte, then up to four bytes taken as cards. Card 48 is the
// same byte as the digit '0', so a byte's value cannot tell a leader from a card. "2", four cards,
// "0", one card gives a full trick led by seat 3, then a trick of one card led by seat 1.
QList<TPliReprise> DecoupePlis(const QByteArray &champ)
{
    QList<TPliReprise> plis;
    qsizetype k = 0;
    while (k < champ.size() && plis.size() < 18) {
        TPliReprise p;
        const char chef = champ[k++];
        p.entame = std::uint8_t((chef >= '0' && chef <= '9' ? chef - '0' : 0) + 1);
        while (k < champ.size() && p.cartes.size() < 4)
            p.cartes += champ[k++];
        // A trick short of four cards is kept, even with none after its leader: it is the one in
        // progress, and only the end of the field can cut it short.
        plis << p;
        if (p.cartes.size() < 4)
            break;
    }
    return plis;
}

// The order of the reads is the format, the same as in RepriseValide and EcritReprise: a field
// moved in one must move in all three. Nothing is refused here, and the stage is cast as it comes,
// so RepriseValide has to run first.
TReprise LitReprise(TLecteur &l)
{
    TReprise r;
    r.stade = TStade(l.decimal(0));
    for (int &c : r.contrats)
        c = l.decimal(0);
    // Kept as received; RepriseValide runs Decrypte on a copy of its own.
    r.ecart = l.nextChamp();
    for (bool &c : r.chelems)
        c = l.nextChamp() == "1";
    // The handful's kind by its code: "1" simple, "2" double, "3" triple, anything else none.
    for (TGenrePoignee &p : r.poignees) {
        const QByteArray c = l.nextChamp();
        p = c == "1" ? TGenrePoignee::Simple : c == "2" ? TGenrePoignee::Double : c == "3" ? TGenrePoignee::Triple
                                                                                          : TGenrePoignee::Aucune;
    }
    r.plis = DecoupePlis(l.nextChamp());
    // Seats count from 0 in the message and from 1 here: "3" becomes 4, and a missing seat becomes
    // 0, which is no seat.
    r.encour = l.decimal(-1) + 1;
    r.sequence = l.decimal(-1);
    return r;
}

namespace {

bool chiffres(const QByteArray &c)
{
    // Six digits at most, so that toInt cannot overflow in the callers.
    if (c.isEmpty() || c.size() > 6)
        return false;
    for (char ch : c)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// Empty, or digits with an optional minus sign; the value in v.
bool nombre(const QByteArray &c, int &v, bool signe)
{
    // v is left as it was, so the caller sets the default before the call.
    if (c.isEmpty())
        return true;
    const bool negatif = signe && c.startsWith('-');
    const QByteArray d = negatif ? c.mid(1) : c;
    if (!chiffres(d))
        return false;
    v = negatif ? -d.toInt() : d.toInt();
    return true;
}

bool carte(std::uint8_t c)
{
    return c >= 1 && c <= 78;
}

} // namespace

// Reads the fields in LitReprise's order with a reader of its own and stops at the first one
// refused; raison is written only then.
bool RepriseValide(const QByteArray &suite, QString *raison)
{
    auto refuse = [raison](const QString &r) {
        if (raison)
            *raison = r;
        return false;
    };
    TLecteur l(suite);
    int v = 0;
    const QByteArray stade = l.nextChamp();
    if (!nombre(stade, v, false))
        return refuse(QStringLiteral("état de la donne illisible"));
    // Only a stage that exists is applied: the bidding, the discard or the play.
    if (stade.isEmpty()
        || (v != int(TStade::Encheres) && v != int(TStade::Ecart) && v != int(TStade::Jeu)))
        return refuse(QStringLiteral("état de la donne hors des enchères, de l'écart et du jeu"));
    for (int i = 1; i <= 4; ++i) {
        // Without this, an empty bid would be judged on the stage or the bid read before it.
        v = 0;
        if (!nombre(l.nextChamp(), v, true) || v > 4)
            return refuse(QStringLiteral("enchère de la place %1 illisible").arg(i));
    }
    const QByteArray ecart = Uextensions::Decrypte(l.nextChamp());
    if (ecart.size() > 6)
        return refuse(QStringLiteral("écart trop long"));
    QSet<std::uint8_t> vues;
    for (char ch : ecart) {
        const auto c = std::uint8_t(ch);
        if (!carte(c) || vues.contains(c))
            return refuse(QStringLiteral("carte de l'écart invalide"));
        vues.insert(c);
    }
    for (int i = 1; i <= 8; ++i) {
        // Any digits pass, even codes that LitReprise does not know: it reads them as no slam or
        // no handful.
        const QByteArray c = l.nextChamp();
        if (!c.isEmpty() && !chiffres(c))
            return refuse(i <= 4 ? QStringLiteral("chelem de la place %1 illisible").arg(i)
                                 : QStringLiteral("poignée de la place %1 illisible").arg(i - 4));
    }
    const QByteArray plis = l.nextChamp();
    // From here the set spans all the tricks, so a card played in one is refused in a later one.
    vues.clear();
    qsizetype k = 0;
    for (int t = 1; t <= 18 && k < plis.size(); ++t) {
        const char chef = plis[k++];
        // Stricter than DecoupePlis, which would take '7' as seat 8 and a letter as seat 1.
        if (chef < '0' || chef > '3')
            return refuse(QStringLiteral("entame du pli %1 hors des places 1 à 4").arg(t));
        int n = 0;
        for (; n < 4 && k < plis.size(); ++n, ++k) {
            const auto c = std::uint8_t(plis[k]);
            if (!carte(c) || vues.contains(c))
                return refuse(QStringLiteral("carte invalide au pli %1").arg(t));
            vues.insert(c);
        }
        if (n < 4)
            break;
    }
    // The seat to act is always given: an empty field would leave the previous deal's seat.
    const QByteArray place = l.nextChamp();
    if (!chiffres(place) || place.toInt() > 3)
        return refuse(QStringLiteral("place à jouer hors des places 1 à 4"));
    const QByteArray sequence = l.nextChamp();
    if (!chiffres(sequence) || sequence.toInt() < 1 || sequence.toInt() > 83)
        return refuse(QStringLiteral("numéro d'étape hors de 1 à 83"));
    return true;
}

// The inverse of LitReprise: seats go back to counting from 0, and the discard must already be in
// the form Decrypte reads.
QByteArray EcritReprise(const TReprise &r)
{
    QList<QByteArray> c{QByteArray::number(int(r.stade))};
    for (int b : r.contrats)
        c << QByteArray::number(b);
    c << r.ecart;
    for (bool b : r.chelems)
        c << (b ? "1" : "0");
    // The enumerators' values are the codes sent, so Simple, Double and Triple must stay 1, 2 and
    // 3 for LitReprise to find them again.
    for (TGenrePoignee p : r.poignees)
        c << QByteArray::number(int(p));
    QByteArray plis;
    for (const TPliReprise &p : r.plis)
        plis += char('0' + p.entame - 1) + p.cartes;
    c << plis << QByteArray::number(r.encour - 1) << QByteArray::number(r.sequence);
    return c.join(Sep);
}

} // namespace Ureseau
