/*
 * Builds the addresses asked of the game's web server, as bytes, without sending anything. The
 * script and page helpers put a base, a name and an extension together, and Requete then appends
 * encoded parameters one by one. The bases and extensions are read from Ureseau's globals at each
 * call, so an address built earlier keeps the old ones after a change.
 */
#include "base/Uweb.h"

#include "base/Ujournal.h"
#include "base/Utexte.h"
#include "base/UinternetHTTP.h"
#include "base/UreseauWeb.h"

namespace Uweb {

namespace {
QByteArray ansi(const QString &s) { return Uextensions::EnAnsi(s); }
} // namespace

QByteArray Encode(const QByteArray &octets)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(octets.size() * 3);
    for (char ch : octets) {
        // With a signed char, a byte above 0x7F would be negative and c >> 4 would index before
        // hex. Here 0xB6 gives 11 and 6, hence %B6.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

Requete::Requete(QByteArray adresse, Jonction jonction)
    : m_url(std::move(adresse)), m_jonction(jonction)
{
    // An address that already has a query gets a joiner before its first added parameter, not a
    // second "?".
    m_premier = !m_url.contains('?');
}

Requete &Requete::ajoute(const QByteArray &cle, const QByteArray &valeur)
{
    if (m_premier)
        m_url += '?';
    else
        m_url += m_jonction == Jonction::DoubleEt ? "&&" : "&";
    m_premier = false;
    m_url += cle + '=' + Encode(valeur);
    return *this;
}

// Text goes out in Windows-1252 whatever Ureseau::IsUTF8 says, and without chgS; a name the server
// wants in UTF-8 has to come in as bytes.
Requete &Requete::ajoute(const QByteArray &cle, const QString &valeur) { return ajoute(cle, ansi(valeur)); }

Requete &Requete::ajoute(const QByteArray &cle, long long valeur) { return ajoute(cle, QByteArray::number(valeur)); }

QString Requete::trace() const { return Uextensions::Masque(Uextensions::DeAnsi(m_url)); }

QByteArray ScriptJeu(const QByteArray &script)
{
    return ansi(Ureseau::httpstables) + script + '.' + ansi(Ureseau::extensionsTables);
}

QByteArray PageSite(const QByteArray &page)
{
    return ansi(Ureseau::https) + page + '.' + ansi(Ureseau::extensions);
}

QByteArray FichierSite(const QByteArray &chemin) { return ansi(Ureseau::https) + chemin; }

QByteArray ScriptFixe(const QByteArray &chemin) { return ansi(Ureseau::httpsDefault) + chemin; }

Requete Scores() { return Requete(ScriptJeu("scores")); }

Requete SauvePartie() { return Requete(ScriptJeu("sauvepartie")); }

Requete Tournoi() { return Requete(ScriptJeu("tournois/gettournoi")); }

Requete ReglagesServeur(const QByteArray &version)
{
    // Only the base is fixed: the extension still follows extensionsTables.
    return Requete(ScriptFixe("jeucfg." + ansi(Ureseau::extensionsTables))).ajoute("version", version);
}

Requete MiseAJour(const QByteArray &version, const QByteArray &pseudo)
{
    return Requete(ScriptJeu("maj")).ajoute("etape", QByteArray("1")).ajoute("ver", version).ajoute("pseudo", pseudo);
}

Requete VersionIA() { return Requete(ScriptJeu("IAZQ")).ajoute("proc", QByteArray("64")); }

QByteArray ArchiveIA(const QByteArray &nom) { return FichierSite("/dl/" + nom + ".zip"); }

Requete RapportIA(bool prof)
{
    return Requete(ScriptJeu(prof ? "client/vl/cataprof" : "client/vl/iadebug"), Jonction::Et);
}

QByteArray ListeParties() { return ScriptFixe("client/vl/getparties.php"); }

QByteArray MarquePartie() { return ScriptFixe("client/vl/marquepartie.php"); }

Requete Photo(const QByteArray &pseudo, const QByteArray &dimension)
{
    return Requete(ScriptFixe("site/os/compet/photo.php"), Jonction::Et)
        .ajoute("pseudo", pseudo)
        .ajoute("dimension", dimension)
        .ajoute("redim", QByteArray("32"));
}

QByteArray InfosJoueur(const QByteArray &pseudoAnsi)
{
    // The suffix is added after the encoding so that its "&" still separates parameters. chgS
    // below leaves "?", "&", "=" and "%" as they are, so the page part keeps its shape.
    const QByteArray nom = Uinternet::HTTPEncode(pseudoAnsi) + "&ALT=1";
    QByteArray page;
    if (Uextensions::espaceCompetition)
        page = "site/os/compet/pseudo.php?qui=" + nom;
    else
        page = "site/infos." + ansi(Ureseau::extensions) + "?pseudo=" + nom;
    return ansi(Ureseau::https) + Uextensions::chgS(page);
}

} // namespace Uweb
