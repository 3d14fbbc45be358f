#include "net/UliveScore.h"

namespace UliveScore {

bool liveOptionStayOnTop, liveOptionCacheJointQuitte;
std::int32_t DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight;

void reset()
{
    liveOptionStayOnTop = false;
    liveOptionCacheJointQuitte = false;
    DefaultLeft = 0;
    DefaultTop = 430;
    DefaultWidth = 397;
    DefaultHeight = 292;
}

namespace {

const bool initialise = (reset(), true);

bool finEnregistrement(char c)
{
    return c == char(0xFD) || c == char(0xFE) || c == char(0xFF);
}

// The sub-fields of a payload.
QList<QByteArray> sousChamps(const QByteArray &charge)
{
    QList<QByteArray> l;
    QByteArray c;
    for (char b : charge) {
        if (b == char(0xFC)) {
            l << c;
            c.clear();
        } else {
            c += b;
        }
    }
    l << c;
    return l;
}

QByteArray champ(const QList<QByteArray> &l, int i)
{
    return i < l.size() ? l[i] : QByteArray();
}

} // namespace

QList<TEnregistrement> LitEnregistrements(const QByteArray &corps)
{
    QList<TEnregistrement> r;
    qsizetype ou = 0;
    while (ou < corps.size()) {
        QByteArray rec;
        while (ou < corps.size() && !finEnregistrement(corps[ou]))
            rec += corps[ou++];
        if (ou < corps.size())
            ++ou;
        if (rec.isEmpty())
            break;
        TEnregistrement e;
        e.genre = std::uint8_t(rec[0]);
        const QByteArray charge = rec.mid(1);
        const QList<QByteArray> s = sousChamps(charge);
        switch (e.genre) {
        case 1:
            if (charge.size() < 2)
                continue;
            e.nombres = {std::uint8_t(charge[0]) - 1, std::uint8_t(charge[1]) - 1};
            break;
        case 2:
            for (int i = 0; i < 6; ++i)
                e.champs << champ(s, i);
            break;
        case 3:
            e.champs << charge;
            break;
        case 4:
            break;
        case 5:
        case 7:
        case 10:
            e.champs << champ(s, 0) << champ(s, 1);
            break;
        case 6:
            e.champs << champ(s, 0);
            break;
        case 8: {
            e.champs << champ(s, 0);
            const QByteArray n = champ(s, 1);
            if (!n.isEmpty())
                e.nombres << std::uint8_t(n[0]) - 1;
            break;
        }
        case 9: {
            const QByteArray n = champ(s, 0);
            if (!n.isEmpty())
                e.nombres << std::uint8_t(n[0]) - 1;
            break;
        }
        default:
            continue;
        }
        r << e;
    }
    return r;
}

} // namespace UliveScore
