// This computer's addresses and the local-network warning.

#include "net/UreseauAdresses.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <utility>
#include <vector>

namespace Uinternet {

// Sorts IPv4 texts into classes by their leading characters, picks the address this computer
// announces, and warns the table when people seem to share a network. The list built by AllLocalIP
// goes to ChoisitIP, which applies the class tests; LocalIP joins the two with the choice from
// Options. DetecteLocaux compares that result with the remote addresses at the table, so changing
// a class test alters both the announced address and the warnings.
bool IPprivee(const QString &s)
{
    if (s.size() < 7)
        return true;
    if (s.startsWith(QLatin1String("10.")) || s.startsWith(QLatin1String("192.168")))
        return true;
    // Index 6 exists because shorter texts have already returned; a dot there means the second
    // number has two digits, so "172.2.x.x" and "172.200.x.x" fall through.
    if (s.startsWith(QLatin1String("172")) && s[6] == QLatin1Char('.')) {
        const int b = Uextensions::valeur(s.mid(4, 2), 16);
        if (b >= 16 && b <= 31)
            return true;
    }
    return s.startsWith(QLatin1String("169.254"));
}

bool IPlocale(const QString &s)
{
    return s.size() < 7 || s.startsWith(QLatin1String("127.")) || s == QLatin1String("0.0.0.0");
}

// Private 172 ranges pass too: ChoisitIP rules them out with IPprivee beforehand.
bool IPpreferee(const QString &s)
{
    return s.size() >= 8 && s.startsWith(QLatin1String("172."));
}

} // namespace Uinternet

namespace Ureseau {

// Order matters: the number chosen in Options indexes this list, and ChoisitIP keeps the last
// match, so IP_param wins within its class. Duplicates stay.
QStringList AllLocalIP()
{
    QStringList l;
    if (!IP_http.isEmpty())
        l << IP_http;
    // The machine's IPv4 addresses, interface by interface, in a stable order.
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                l << e.ip().toString();
    }
    if (!IP_param.isEmpty())
        l << IP_param;
    return l;
}

QString ChoisitIP(const QStringList &c, int choix)
{
    // With 3 candidates, 2 returns c[1]; 0 or 4 leaves the choice to the passes.
    if (choix >= 1 && choix <= c.size())
        return c[choix - 1];
    if (c.isEmpty())
        return QString();
    using Uinternet::IPlocale;
    using Uinternet::IPpreferee;
    using Uinternet::IPprivee;
    const std::function<bool(const QString &)> passes[] = {
        [](const QString &s) { return !IPprivee(s) && !IPlocale(s) && IPpreferee(s); },
        [](const QString &s) { return !IPprivee(s) && !IPlocale(s); },
        [](const QString &s) { return !IPlocale(s); },
        [](const QString &) { return true; },
    };
    for (const auto &garde : passes) {
        QString r;
        // No break on a match: later candidates overwrite earlier ones.
        for (const QString &s : c)
            if (garde(s))
                r = s;
        if (!r.isEmpty())
            return r;
    }
    return c.last();
}

QString LocalIP()
{
    return ChoisitIP(AllLocalIP(), Uoptions::DetectIP);
}

void trouveLocaux(const QString &a, const QString &b)
{
    Uextensions::EnvoieChat(true, QStringLiteral(" *** il semble que ") + a + QStringLiteral(" et ") + b
                                      + QStringLiteral(" soient sur le même réseau local") + QStringLiteral(" *** "));
}

bool DetecteLocaux()
{
    if (!DetectionReseauLocal)
        return false;
    std::vector<std::pair<QString, QString>> paires;
    for (int k = 1; k <= MaTable.nombre - 1 && k <= 4; ++k) {
        if (!MaTable.connected[k])
            continue;
        const QString a = AdresseDistante(MaTable.NumSock[k]);
        if (!a.isEmpty())
            paires.emplace_back(a, MaTable.NomJou[k]);
    }
    // At most 4 pairs come from the seats and 10 from here, so the limit of 14 cuts nobody off.
    for (int j = 1; j <= 10 && paires.size() < 14; ++j) {
        const Tspectateur &s = spectateurs[j];
        if (!s.ok && !s.connected)
            continue;
        const QString a = AdresseDistante(s.NumSock);
        if (!a.isEmpty())
            paires.emplace_back(a, s.pseudo);
    }
    bool averti = false;
    const QString moi = LocalIP();
    for (const auto &[adresse, nom] : paires) {
        // The equality catches a guest who arrives from the host's own public address.
        if (Uinternet::IPlocale(adresse) || Uinternet::IPprivee(adresse) || adresse == moi) {
            trouveLocaux(Uextensions::MonPseudo, nom);
            averti = true;
        }
    }
    // Each pair is compared once; three people on one address give three warnings.
    for (std::size_t i = 0; i < paires.size(); ++i)
        for (std::size_t j = i + 1; j < paires.size(); ++j)
            if (paires[i].first == paires[j].first) {
                trouveLocaux(paires[j].second, paires[i].second);
                averti = true;
            }
    return averti;
}

} // namespace Ureseau
