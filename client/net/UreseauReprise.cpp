// Reading the deal so far of a resume message.

#include "net/UreseauReprise.h"

namespace Ureseau {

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
        plis << p;
        if (p.cartes.size() < 4)
            break;
    }
    return plis;
}

TReprise LitReprise(TLecteur &l)
{
    TReprise r;
    r.etat = l.decimal(0);
    for (int &c : r.contrats)
        c = l.decimal(0);
    r.ecart = l.nextChamp();
    for (bool &c : r.chelems)
        c = l.nextChamp() == "1";
    for (int &p : r.poignees) {
        const QByteArray c = l.nextChamp();
        p = c == "1" ? 1 : c == "2" ? 2 : c == "3" ? 3 : 0;
    }
    r.plis = DecoupePlis(l.nextChamp());
    r.encour = l.decimal(-1) + 1;
    r.sequence = l.decimal(-1);
    return r;
}

QByteArray EcritReprise(const TReprise &r)
{
    QList<QByteArray> c{QByteArray::number(r.etat)};
    for (int b : r.contrats)
        c << QByteArray::number(b);
    c << r.ecart;
    for (bool b : r.chelems)
        c << (b ? "1" : "0");
    for (int p : r.poignees)
        c << (p ? QByteArray::number(p) : QByteArray("0"));
    QByteArray plis;
    for (const TPliReprise &p : r.plis)
        plis += char('0' + p.entame - 1) + p.cartes;
    c << plis << QByteArray::number(r.encour - 1) << QByteArray::number(r.sequence);
    return c.join(Sep);
}

} // namespace Ureseau
