#include "app/UfinpartieWeb.h"

#include "app/Umain.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "lobby/Udiffere.h"
#include "net/Ureseau.h"
#include "net/UreseauRegistre.h"
#include "players/Ufftia.h"
#include "players/UiaDispatch.h"

#include <QCoreApplication>

#include <cmath>

namespace Ufinpartie {

namespace {

Uweb::Client &clientScores()
{
    static Uweb::Client c(QStringLiteral("SslHttpScores"));
    return c;
}

Uweb::Client &clientPartie()
{
    static Uweb::Client c(QStringLiteral("SslHttpSauveLaPartie"));
    return c;
}

// A name as the game server's scripts take it (the query builder percent-encodes it).
QByteArray nom(const QString &texte) { return Uextensions::chgS(Uextensions::EnAnsi(texte)); }

QByteArray indice(const char *cle, int i) { return QByteArray(cle) + '[' + QByteArray::number(i) + ']'; }

// One character per card: code 48 plus the card number.
QByteArray cartes(const TEnsCartes &e)
{
    QByteArray r;
    e.pourChaque([&](Tcarte c) { r += char(48 + c); });
    return r;
}

// Who played the Petit that scored (3 for the called partner at five players, else the camp),
// then 1 when the trick went to that camp, 2 when not.
QByteArray codePetitAuBout()
{
    const std::uint8_t p = Explication.joueurPetit, g = Explication.gagnantPetit;
    if (p < 1 || p > Uia::nombre || g < 1 || g > Uia::nombre)
        return "0";
    const int qui = Uia::nombre == 5 && p == Uia::appele ? 3 : Uia::jou[p].camp;
    return QByteArray::number(qui) + (Uia::jou[g].camp == Uia::jou[p].camp ? '1' : '2');
}

QByteArray codePoignees()
{
    QByteArray r;
    for (int i = 1; i <= Uia::nombre; ++i) {
        const Tjou &j = Uia::jou[i];
        const int sorte = int(j.genrePoignee);
        if (sorte)
            r += QByteArray::number(i) + QByteArray::number(sorte);
    }
    return r.isEmpty() ? QByteArray("0") : r;
}

QByteArray codeMiseres()
{
    QByteArray r;
    for (int i = 1; i <= Uia::nombre; ++i) {
        if (Uia::jou[i].mistete)
            r += QByteArray::number(i) + '2';
        if (Uia::jou[i].misatout)
            r += QByteArray::number(i) + '1';
    }
    return r.isEmpty() ? QByteArray("0") : r;
}

// The seat dealt the Petit (the last one when several hands claim it); 0 when it lay in the dog.
int seatDuPetit()
{
    int s = 0;
    for (int i = 1; i <= Uia::nombre; ++i)
        if (Uextensions::DonneEnCours.jeux[i].has(Petit))
            s = i;
    return s;
}

QByteArray typeIA()
{
    if (Uia::nombre == 4 && Uia::IAdll)
        return "dll";
    if (Uia::FFT)
        return Ufftia::Montante ? "fftup" : "fft";
    return {};
}

// The seat holding the called card once known, else the taker.
std::uint8_t partenaire()
{
    return Uia::appele >= 1 && Uia::appele <= Uia::nombre ? Uia::appele : Uextensions::Cmeneur;
}

} // namespace

QString LesIDs(std::uint8_t seat)
{
    if (seat < 1 || seat > 5)
        return QString();
    const Tjou &j = Uia::jou[seat];
    if (seat == 1)
        return j.pseudo;
    if (j.DebutHumain)
        return j.DebutPseudo;
    return QStringLiteral("bot") + QString::number(seat - 1);
}

Uweb::Requete PHPLaPartie()
{
    using namespace Uextensions;
    const int n = Uia::nombre;
    const int H = NbCartJeu();
    QByteArray plis, entames;
    auto ajoutePli = [&](const Arr<Tcarte, 1, 5> &c) {
        for (int k = 1; k <= n; ++k)
            plis += char(48 + c[k]);
        plis += char(0xFE);
    };
    for (int t = 1; t < H; ++t) {
        ajoutePli(Uia::LesPlis[t].cartes);
        entames += QByteArray::number(Uia::LesPlis[t].entame);
    }
    ajoutePli(pli);
    entames += QByteArray::number(Uia::entame);

    Uweb::Requete r = Uweb::SauvePartie();
    r.ajoute("combien", n)
        .ajoute("plis", plis)
        .ajoute("entames", entames)
        .ajoute("contrat", Cmax)
        .ajoute("preneur", Cmeneur)
        .ajoute("appele", partenaire())
        .ajoute("chelem", chelemreussi ? 1 : 0)
        .ajoute("chien", cartes(Uia::chiendeb))
        .ajoute("ecart", cartes(Uia::chien))
        .ajoute("roiappele", Uia::appelee);
    for (int i = 1; i <= n; ++i)
        r.ajoute(indice("pseudo", i), nom(LesIDs(std::uint8_t(i))));
    return r;
}

Uweb::Requete RequeteScores()
{
    using namespace Uextensions;
    const int n = Uia::nombre;
    bool autrePersonne = false;
    for (int i = 2; i <= n; ++i)
        autrePersonne = autrePersonne || Uia::jou[i].DebutHumain;

    Uweb::Requete r = Uweb::Scores();
    r.ajoute("combien", n)
        .ajoute("contrat", Coef[ContratBorne(Cmax)])
        .ajoute("IDpartie", EnAnsi(IDpartie))
        .ajoute("compte", n < 5 && autrePersonne ? 1 : 0);
    for (int i = 1; i <= n; ++i)
        r.ajoute(indice("pseudo", i), nom(LesIDs(std::uint8_t(i))));
    for (int i = 1; i <= n; ++i)
        r.ajoute(indice("score", i), Explication.scores[i]);
    r.ajoute("hashpass", hashpass(Uoptions::passwordAuthentifie)).ajoute("NbP", Cmeneur);
    if (n == 5)
        r.ajoute("NbA", partenaire());
    r.ajoute("preneur", nom(LesIDs(Cmeneur)))
        .ajoute("appele", nom(LesIDs(partenaire())))
        .ajoute("kick", NbKick)
        .ajoute("relance", NbRelance)
        .ajoute("pab", codePetitAuBout())
        .ajoute("poignee", codePoignees())
        .ajoute("misere", codeMiseres())
        .ajoute("chelem", chelemreussi ? 1 : 0)
        .ajoute("pointspreneur", std::llround(Explication.totpoints * 2))
        .ajoute("ver", nom(Umain::Version))
        .ajoute("nver", 35)
        .ajoute("hc", Ureseau::MaTable.HorsClassement ? 1 : 0)
        .ajoute("ch", Uextensions::DigestProgramme())
        .ajoute("ME", Ureseau::MaTable.ModeEntree)
        .ajoute("spect", nom(Ureseau::PHPspectateurs))
        .ajoute("petit", seatDuPetit())
        .ajoute("iatype", typeIA());
    bool signaux = false;
    for (int i = 1; i <= n && i <= 4; ++i)
        signaux = signaux || Ufftia::FFTJou[i].Vrai > 0 || Ufftia::FFTJou[i].faux > 0;
    if (n < 5 && signaux)
        for (int i = 1; i <= n; ++i)
            r.ajoute(indice("fftv", i), Ufftia::FFTJou[i].Vrai).ajoute(indice("fftf", i), Ufftia::FFTJou[i].faux);
    return r;
}

bool EnvoieLesScores()
{
    const QByteArray scores = RequeteScores().url();
    // A request the client refused did not go out: the caller keeps what it would have cleared.
    if (!chelemreussi)
        return clientScores().get(scores);
    // The deal goes first and the score follows its answer (or its failure), so that the
    // server always has the deal when the score arrives.
    clientScores().abandonne();
    return clientPartie().get(PHPLaPartie().url(), [scores](const Uweb::Reponse &) { clientScores().get(scores); });
}

bool ScoresEnCours() { return clientScores().occupe() || clientPartie().occupe(); }

void resetEnvoisWeb()
{
    clientScores().abandonne();
    clientPartie().abandonne();
}

void InstalleEnvoisWeb()
{
    EnvoieScores = EnvoieLesScores;
    // The closing waits for the deferred tournament's uploads and the table's unregister too.
    Umain::RequetesWebEnCours = [] {
        return ScoresEnCours() || Udiffere::EnvoisEnCours() || Ureseau::DestructionEnCours();
    };
}

} // namespace Ufinpartie
