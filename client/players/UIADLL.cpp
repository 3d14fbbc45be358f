#include "players/UIADLL.h"
#include "players/UIADLLInterne.h"

#include "base/UmainModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"
#include "players/UiaJoue.h"

#include "velmorin64_md5.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <array>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace UIADLL {

QString nomFichierDLL = QStringLiteral("velmorin64.so");
QString md5parDefaut = QStringLiteral(VELMORIN64_MD5);
QString md5officiel = md5parDefaut;
QString md5bdd;
std::int32_t idofficiel = 6;
void *HandleDLL = nullptr;
TprocCarte procCarte = nullptr;
TprocEcart procEcart = nullptr;
TprocEnchere procEnchere = nullptr;
QString envoyerBugIA;

namespace {

void debug(const QString &texte)
{
    Uextensions::AddDebug(texte);
}

// Program suit 0..3 (hearts, spades, diamonds, clubs) to its block in the engine's code, and back.
constexpr std::array<int, 4> blocMoteur{1, 0, 3, 2};
constexpr std::array<int, 4> couleurProgramme{1, 0, 3, 2};

// A question's arrays, filled from the deal as the program keeps it.
struct Question {
    std::array<int, 6> chien{};
    std::array<int, 6> ecart{};
    std::array<int, 18> main{};
    std::array<int, 24> mainChien{};
    std::array<int, 78> joue{};
    std::array<int, 4 * 22> poignees{};
    int preneur = 0, donneur = 0, contrat = 0, montrees = 0, derniere = 0, chelem = 0;
};

template <std::size_t N>
void remplit(std::array<int, N> &t, const TEnsCartes &s)
{
    t.fill(AucuneCarte);
    std::size_t i = 0;
    s.pourChaque([&](Tcarte c) {
        if (i < N)
            t[i++] = cartevl2zq(c);
    });
}

// The leader of the first trick: the current leader while it runs, else the stored one.
std::uint8_t premierEntameur()
{
    return Uia::nbplis <= 1 ? Uia::entame : Uia::LesPlis[1].entame;
}

Question construitQuestion(std::uint8_t seat)
{
    Question q;
    remplit(q.chien, Uia::chiendeb);
    remplit(q.ecart, Uia::chien);
    remplit(q.main, Uextensions::DonneEnCours.jeux[seat]);
    for (std::size_t i = 0; i < 18; ++i)
        q.mainChien[i] = q.main[i];
    for (std::size_t i = 0; i < 6; ++i)
        q.mainChien[18 + i] = q.chien[i];
    q.joue.fill(AucuneCarte);
    std::size_t n = 0;
    auto ajoute = [&](Tcarte c) {
        if (c && n < q.joue.size())
            q.joue[n++] = cartevl2zq(c);
    };
    for (int t = 1; t < Uia::nbplis && t <= 24; ++t)
        for (int p = 1; p <= 4; ++p)
            ajoute(Uia::LesPlis[t].cartes[p]);
    if (Uia::nbplis >= 1)
        for (int p = 1; p <= 4; ++p)
            ajoute(Uextensions::pli[p]);
    q.poignees.fill(AucuneCarte);
    for (int s = 1; s <= 4; ++s) {
        const Tjou &j = Uia::jou[s];
        if (j.genrePoignee == TGenrePoignee::Aucune)
            continue;
        ++q.montrees;
        q.derniere = s;
        std::size_t i = 0;
        j.poignee.pourChaque([&](Tcarte c) {
            if (i < 22)
                q.poignees[std::size_t(s - 1) * 22 + i++] = cartevl2zq(c);
        });
    }
    q.preneur = Uextensions::Cmeneur;
    q.contrat = Uextensions::Cmax;
    const std::uint8_t e = premierEntameur();
    q.donneur = e <= 1 ? 4 : e - 1;
    // The library leads trick 1 from the taker when told of a slam, else from the seat after the
    // dealer: the slam is told only when the taker is the leader, so that a lower seat that
    // announced one as well (and so leads) is the leader the library sees.
    q.chelem = (q.preneur >= 1 && q.preneur <= 5 && q.preneur == e && Uia::jou[q.preneur].chelem) ? 1 : 0;
    return q;
}

template <std::size_t N>
QByteArray groupe(const std::array<int, N> &t, std::size_t debut = 0, std::size_t n = N)
{
    QByteArray r;
    for (std::size_t i = debut; i < debut + n; ++i) {
        if (i > debut)
            r += ',';
        r += QByteArray::number(t[i]);
    }
    return r;
}

QByteArray requeteCarte(const char *commande, std::uint8_t seat, const Question &q, int question, int index)
{
    QByteArray r = QByteArray("?commande=") + commande + "&param=";
    r += QByteArray::number(seat) + ' ' + QByteArray::number(q.donneur) + ' ' + QByteArray::number(q.preneur) + ' ';
    r += groupe(q.chien) + ' ' + QByteArray::number(q.contrat) + ' ' + groupe(q.main) + ' ' + groupe(q.joue) + ' ';
    r += groupe(q.ecart) + ' ' + QByteArray::number(q.montrees) + ' ' + QByteArray::number(q.derniere) + ' ';
    for (std::size_t s = 0; s < 4; ++s) {
        if (s)
            r += '-';
        r += groupe(q.poignees, s * 22, 22);
    }
    r += ' ' + QByteArray::number(q.chelem) + ' ' + QByteArray::number(question) + ' ' + QByteArray::number(index);
    return r;
}

// A reply of the service read as a whole decimal integer; 99 when it is not one.
int nombreDe(const QByteArray &reponse)
{
    bool ok = false;
    const int v = reponse.trimmed().toInt(&ok);
    return ok ? v : AucuneCarte;
}

QString faute(const QString &quoi, std::uint8_t seat)
{
    return QStringLiteral("Erreur IA (") + Uextensions::MonPseudo + QStringLiteral(") ") + quoi +
           QStringLiteral(", joueur=") + QString::number(seat) + QStringLiteral("£");
}

// The program's own players, when the engine's answer cannot be used.
std::uint8_t enchereSecours(std::uint8_t seat, std::uint8_t cmax)
{
    return Ufftia::Disponible() ? Ualtern::evalue(seat, cmax) : Uia::prend(seat, cmax);
}

void ecartSecours(std::uint8_t seat)
{
    // The refused discard never left the taker's hand, which still holds the dog.
    if (Ufftia::Disponible())
        Ualtern::faitecart(seat);
    else
        Uia::faitchien(seat);
}

Tcarte carteSecours(std::uint8_t seat)
{
    if (Ufftia::Disponible())
        return Ufftia::FFTjoue(seat);
    return Uextensions::NumTour == 1 ? Uia::debut(seat) : Uia::joue(seat, Uextensions::NumTour);
}

// What a handful's reader does with a card the seat may not show.
enum class CarteFautive { RejetteTout, Saute };

// Reads a handful's cards for the seat, one by one from `suivante` until it gives AucuneCarte
// (at most `maximum`): each a card the seat may show, each once. Its size is known only at the
// end, so the Excuse passes here and its right is judged with the whole by the move entry.
// The two sources differ on a wrong card: the library is asked card by card and a wrong card is
// its fault, reported, so nothing more is asked and the whole handful goes (nullopt); the online
// service sends its list at once as text, whose wrong items have always been skipped.
template <typename Suivante>
std::optional<TEnsCartes> lisPoignee(const Tjou &j, int maximum, CarteFautive fautive, Suivante suivante)
{
    TEnsCartes poignee;
    for (int k = 1; k <= maximum; ++k) {
        const int c = suivante(k);
        if (c == AucuneCarte)
            break;
        if (!Uia::CartePoigneeValide(j.jeu, c, std::nullopt) || poignee.has(c)) {
            if (fautive == CarteFautive::RejetteTout)
                return std::nullopt;
            continue;
        }
        poignee.add(c);
    }
    return poignee;
}

void poseGenrePoignee(Tjou &j, int n)
{
    // Only a handful of exactly its kind's size is shown.
    const int nombre = std::clamp<int>(Uia::nombre, 3, 5);
    j.genrePoignee = PoigneePour(n, nombre);
    if (j.genrePoignee == TGenrePoignee::Aucune || TaillePoignee(j.genrePoignee, nombre) != n) {
        j.genrePoignee = TGenrePoignee::Aucune;
        j.poignee.clear();
    }
}

// The game at a competition-space table cannot go on without the engine.
void arretCompetition()
{
    Uboites::Message(QStringLiteral("IA Online indisponible.\rVeuillez vérifier votre installation de Velmorin."),
                     QStringLiteral("Erreur d’accès"), Uboites::Genre::Avertissement);
    Uextensions::QuitteDonne();
    if (RetourMenu)
        RetourMenu();
}

void banniere(const QString &texte)
{
    if (Banniere)
        Banniere(texte);
}

} // namespace

namespace {

QString g_cheminCharge;   // the file the last check accepted
bool g_incomplete = false; // the checked file lacks an operation or cannot be loaded: never loaded
QString g_chargeable;      // the digest of the last bytes the system's loader accepted

QString cheminDLL()
{
    return g_cheminCharge.isEmpty() ? dossiersDLL().constLast() + nomFichierDLL : g_cheminCharge;
}

// Reads each candidate file once and checks those very bytes, so that what is loaded is what was
// checked. The per-user copy (an update) comes first; a bad one there falls back to the program's.
bool verifie(QByteArray *octets, QString *empreinte = nullptr)
{
    g_cheminCharge.clear();
    QString chemin, digest;
    bool ok = false;
    for (const QString &dossier : dossiersDLL()) {
        chemin = dossier + nomFichierDLL;
        QFile f(chemin);
        if (!f.exists())
            continue;
        if (!f.open(QIODevice::ReadOnly)) {
            debug(QStringLiteral("[DLL] Fichier absent ou accès interdit : ") + chemin);
            continue;
        }
        const QByteArray lu = f.readAll();
        digest = QString::fromLatin1(QCryptographicHash::hash(lu, QCryptographicHash::Md5).toHex());
        ok = (!md5bdd.isEmpty() && digest == md5bdd) || (!md5officiel.isEmpty() && digest == md5officiel);
        if (ok) {
            g_cheminCharge = chemin;
            if (octets)
                *octets = lu;
            if (empreinte)
                *empreinte = digest;
            break;
        }
        debug(QStringLiteral("[DLL] Fichier présent mais corrompu : ") + chemin + QLatin1Char(' ') + digest);
    }
    if (ok)
        debug(QStringLiteral("[DLL] Vérification DLL Ok "));
    else if (digest.isEmpty())
        debug(QStringLiteral("[DLL] Fichier absent ou accès interdit : ") + cheminDLL());
    if (!ok)
        debug(QStringLiteral("[DLL] Vérification DLL FAUX ") + chemin + QLatin1Char(' ') + digest);
    return ok;
}

} // namespace

void oublieLibrairie()
{
    if (HandleDLL)
        dlclose(HandleDLL);
    g_incomplete = false;
    g_chargeable.clear();
    HandleDLL = nullptr;
    procCarte = nullptr;
    procEcart = nullptr;
    procEnchere = nullptr;
}

int fichierEnMemoire(const QByteArray &octets, QString &erreur)
{
    const int fd = memfd_create("velmorin64", MFD_CLOEXEC);
    if (fd < 0) {
        erreur = QStringLiteral("memfd");
        return -1;
    }
    qsizetype ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + ecrit, std::size_t(octets.size() - ecrit));
        if (n <= 0) {
            ::close(fd);
            erreur = QStringLiteral("write");
            return -1;
        }
        ecrit += n;
    }
    return fd;
}

// Maps the checked bytes from an anonymous in-memory file: a file swapped on disk after the
// check cannot be loaded in their place.
void *chargeEnMemoire(const QByteArray &octets, QString &erreur)
{
    const int fd = fichierEnMemoire(octets, erreur);
    if (fd < 0)
        return nullptr;
    const QByteArray chemin = "/proc/self/fd/" + QByteArray::number(fd);
    void *h = dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char *e = dlerror();
        erreur = e ? QString::fromLocal8Bit(e) : QString();
    }
    ::close(fd);
    return h;
}

int cartevl2zq(int c)
{
    if (!EstCarte(c))
        return AucuneCarte;
    if (c == Excuse)
        return 0;
    if (c >= Petit)
        return c - 56;
    const int suite = (c - 1) / 14;
    const int rang = (c - 1) % 14 + 1;
    return blocMoteur[std::size_t(suite)] * 14 + rang + 21;
}

int cartezq2vl(int x)
{
    if (x > 98)
        return x;
    if (x == 0)
        return Excuse;
    if (x >= 1 && x <= 21)
        return x + 56;
    if (x < 22 || x > 77)
        return PasDeCarte;
    return couleurProgramme[std::size_t((x - 22) / 14)] * 14 + (x - 22) % 14 + 1;
}

bool verifieDLL()
{
    return verifie(nullptr);
}

bool chargerDLL(bool garder)
{
    const bool complete = HandleDLL && procCarte && procEcart && procEnchere;
    if ((complete && !IAOnlineRequested) || (IAOnlineRequested && IAOnlineReady))
        return true;
    bool resultat = false;
    QByteArray octets;
    QString empreinte;
    // A library kept loaded without all its operations, or refused for one missing or for not
    // loading, is not checked twice.
    if (HandleDLL || g_incomplete) {
        resultat = complete;
    } else if (verifie(&octets, &empreinte)) {
        debug(QStringLiteral("[DLL] verifie OK"));
        debug(QStringLiteral("[DLL] Fichier à charger : ") + cheminDLL());
        // The operations are looked for in the file itself: loading runs the library's start-up
        // code, which only a library found complete may do, and only when it is to serve.
        QString raison;
        const int trouvees = OperationsExportees(octets, raison);
        static const char *const lignes[] = {"[DLL] procCarte trouvé OK", "[DLL] faire_ecart trouvé OK",
                                             "[DLL] procEnchere trouvé OK"};
        for (int i = 0; i < trouvees; ++i)
            debug(QString::fromUtf8(lignes[i]));
        resultat = trouvees == int(std::size(Operations));
        if (trouvees < 0)
            debug(QStringLiteral("[DLL] Impossible de charger la DLL ") + raison + QStringLiteral("->0"));
        else if (!resultat)
            debug(QStringLiteral("[DLL] Impossible de charger la DLL [") + QLatin1String(Operations[trouvees]) + u']');
        // Complete, but the system must be able to load it too: a library it needs may be missing
        // here. Asked once for the same bytes.
        if (resultat && empreinte != g_chargeable) {
            switch (ChargeableParLeSysteme(octets, raison)) {
            case Chargeable::Oui:
                g_chargeable = empreinte;
                break;
            case Chargeable::Non:
                debug(QStringLiteral("[DLL] Impossible de charger la DLL ") + raison + QStringLiteral("->0"));
                resultat = false;
                break;
            case Chargeable::Inconnu:
                debug(QStringLiteral("[DLL] Chargement non vérifié : ") + raison);
                break;
            }
        }
        g_incomplete = !resultat;
        if (resultat && garder) {
            QString erreur;
            HandleDLL = chargeEnMemoire(octets, erreur);
            if (HandleDLL) {
                procCarte = reinterpret_cast<TprocCarte>(dlsym(HandleDLL, Operations[0]));
                procEcart = reinterpret_cast<TprocEcart>(dlsym(HandleDLL, Operations[1]));
                procEnchere = reinterpret_cast<TprocEnchere>(dlsym(HandleDLL, Operations[2]));
                resultat = procCarte && procEcart && procEnchere;
                debug(QStringLiteral("[DLL] *** pas déchargée Handle = ***") +
                      QString::number(reinterpret_cast<quintptr>(HandleDLL)));
            } else {
                resultat = false;
                debug(QStringLiteral("[DLL] Impossible de charger la DLL ") + erreur + QStringLiteral("->0"));
            }
        } else if (!garder) {
            debug(QStringLiteral("[DLL] décharger"));
        }
    }
    if (!resultat || IAOnlineRequested) {
        IAOnlineRequested = true;
        IAled = Led::Olive;
        if (IAOnlineReady)
            resultat = true;
        else if (IAOnlineDelai != 0)
            resultat = false;
        else
            resultat = IsIAOnline();
        debug(QStringLiteral("[DLL] utilisation IAO ") + (resultat ? QStringLiteral(" vrai") : QStringLiteral(" faux")));
    }
    return resultat;
}

std::uint8_t EnchereDLL(std::uint8_t seat, std::uint8_t cmax, std::uint8_t minimum)
{
    const Question q = construitQuestion(seat);
    int reponse;
    if (procEnchere && HandleDLL && !IAOnlineRequested) {
        debug(QStringLiteral("[DLL] Enchère ?"));
        try {
            reponse = procEnchere(q.main.data(), cmax, minimum);
        } catch (...) {
            // This question alone goes to the online service.
            debug(QStringLiteral("[DLLERREUR] IAOEnchère ?"));
            IAOnlineRequested = true;
            const std::uint8_t r = EnchereDLL(seat, cmax, minimum);
            IAOnlineRequested = false;
            return r;
        }
        debug(QStringLiteral("[DLL] Fonction enchère OK ") + QString::number(reponse) + QStringLiteral("E"));
    } else {
        debug(QStringLiteral("[IAO] Enchère ?"));
        const QByteArray requete = "?commande=enchere&param=" + groupe(q.main) + ' ' + QByteArray::number(cmax) + ' ' +
                                   QByteArray::number(minimum);
        if (alloIA(requete)) {
            IAled = Led::Verte;
            reponse = nombreDe(IAOnlinebuff);
            debug(QStringLiteral("[IAO] Enchère OK") + QString::number(reponse) + QStringLiteral("E"));
        } else {
            reponse = AucuneCarte;
            IAled = Led::Rouge;
        }
        IAOnlinebuff.clear();
    }
    // A bid out of range, or one that does not outbid, is no answer.
    if (reponse < 0 || reponse > GardeContre || (reponse != 0 && reponse <= cmax)) {
        if (reponse != AucuneCarte)
            envoyerBugIA = faute(QStringLiteral("enchere=") + QString::number(reponse), seat);
        reponse = AucuneCarte;
    }
    if (reponse == AucuneCarte)
        reponse = enchereSecours(seat, cmax);
    debug(QStringLiteral("[DLL+IAO] enchere OK") + QString::number(reponse) + QStringLiteral("E"));
    return std::uint8_t(reponse);
}

void EcartDLL(std::uint8_t seat)
{
    const Question q = construitQuestion(seat);
    const TEnsCartes mainEtChien = Uextensions::DonneEnCours.jeux[seat] | Uia::chiendeb;
    Uia::chien.clear();
    bool bon = false;
    if (procEcart && HandleDLL && !IAOnlineRequested) {
        debug(QStringLiteral("[DLL] Faire_Ecart ?"));
        bon = true;
        for (int k = 1; k <= 6; ++k) {
            int code;
            try {
                code = procEcart(q.chien.data(), q.mainChien.data(), k);
            } catch (...) {
                // This discard alone goes to the online service.
                debug(QStringLiteral("[DLLERREUR] IAOFaire_Ecart ?"));
                Uia::chien.clear();
                IAOnlineRequested = true;
                EcartDLL(seat);
                IAOnlineRequested = false;
                return;
            }
            const int carte = cartezq2vl(code);
            debug(QStringLiteral("[DLL] Faire_Ecart OK ") + QString::number(carte) + QStringLiteral("F"));
            if (!EstCarte(carte) || !mainEtChien.has(carte) || Uia::chien.has(carte)) {
                envoyerBugIA = faute(QStringLiteral("ecart cnt=") + QString::number(k), seat);
                bon = false;
            }
            Uia::chien.add(carte);
        }
    } else {
        debug(QStringLiteral("[IAO] Faire_Ecart ?"));
        const QByteArray requete = "?commande=ecart&param=" + groupe(q.chien) + ' ' + groupe(q.mainChien) + " 79";
        if (alloIA(requete)) {
            qksplittochien(IAOnlinebuff);
            IAled = Led::Verte;
            bon = true;
        } else {
            IAled = Led::Rouge;
            banniere(QStringLiteral("IA Online indisponible"));
            debug(QStringLiteral("[IAO] Faire_écart ERREUR"));
        }
        debug(QStringLiteral("[IAO] Faire_écart OK") + QString::fromLatin1(IAOnlinebuff) + QStringLiteral("F"));
        IAOnlinebuff.clear();
    }
    bon = bon && Uia::EcartValide(mainEtChien, Uia::chien, Uextensions::NbCartChien());
    if (!bon) {
        if (envoyerBugIA.isEmpty())
            envoyerBugIA = faute(QStringLiteral("ecart"), seat);
        debug(QStringLiteral("[DLLERREUR] ") + envoyerBugIA);
        Uia::chien.clear();
        ecartSecours(seat);
    } else {
        Uextensions::OteEcart(seat, Uia::chien);
    }
    debug(QStringLiteral("[DLL+IAO] Faire_écart OK"));
}

namespace {

// The library's answer to a card or handful question; for a handful to show, its cards are read
// too and set on the seat.
int carteLibrairie(std::uint8_t seat, const Question &q, int question, int index)
{
    debug(QStringLiteral("[DLL] Carte ?"));
    auto appel = [&](int idx) {
        return cartezq2vl(procCarte(seat, q.donneur, q.preneur, q.chien.data(), q.contrat, q.main.data(),
                                    q.joue.data(), q.ecart.data(), q.montrees, q.derniere, q.poignees.data(),
                                    q.chelem, question, idx));
    };
    const int reponse = appel(index);
    debug(QStringLiteral("[DLL] Carte OK") + QString::number(reponse) + QStringLiteral("C"));
    if (question == 1 && reponse == 200) {
        Tjou &j = Uia::jou[seat];
        const std::optional<TEnsCartes> lue = lisPoignee(j, 19, CarteFautive::RejetteTout, [&](int k) {
            const int c = appel(k);
            debug(QStringLiteral("[DLL] poignee OK") + QString::number(c) + QStringLiteral("P"));
            return c;
        });
        if (!lue) {
            envoyerBugIA = faute(QStringLiteral("poignee"), seat);
            debug(QStringLiteral("[DLLERREUR] ") + envoyerBugIA);
        }
        j.poignee = lue.value_or(TEnsCartes{});
        poseGenrePoignee(j, j.poignee.count());
    }
    return reponse;
}

} // namespace

int AppelCarteDLL(std::uint8_t seat, int question, int index)
{
    const Question q = construitQuestion(seat);
    int reponse;
    if (procCarte && HandleDLL && !IAOnlineRequested) {
        try {
            reponse = carteLibrairie(seat, q, question, index);
        } catch (...) {
            // A library that failed a card question is not asked again: the online service answers
            // this question and every one after it.
            debug(QStringLiteral("[DLLERREUR] IAOCarte ?"));
            if (question == 1) {
                Tjou &j = Uia::jou[seat];
                j.genrePoignee = TGenrePoignee::Aucune;
                j.poignee.clear();
            }
            IAOnlineRequested = true;
            return AppelCarteDLL(seat, question, index);
        }
    } else {
        const char *commande = question == 1 ? "poignee" : "carte";
        if (alloIA(requeteCarte(commande, seat, q, question == 1 ? 1 : 0, question == 1 ? 0 : index))) {
            IAled = Led::Verte;
            if (question == 1) {
                reponse = 200;
            } else {
                reponse = cartezq2vl(nombreDe(IAOnlinebuff));
                IAOnlinebuff.clear();
            }
        } else {
            IAled = Led::Rouge;
            reponse = AucuneCarte;
        }
        if (reponse == AucuneCarte || reponse == 255 || reponse == PasDeCarte) {
            debug(QStringLiteral("[IAO] carte ERREUR ") + QString::number(reponse));
            banniere(QStringLiteral("IA Online indisponible: Impossible de continuer avec cette IA"));
            if (Uia::MoteurObligatoire()) {
                arretCompetition();
                return reponse;
            }
        } else {
            debug(QStringLiteral("[IAO] carte OK ") + QString::number(reponse) + QStringLiteral("C"));
        }
    }
    debug(QStringLiteral("[DLL+IAO] carte OK") + QString::number(reponse) + QStringLiteral("C"));
    return reponse;
}

Tcarte JeuDLL(std::uint8_t seat)
{
    const int carte = AppelCarteDLL(seat, 0, AucuneCarte);
    if (!Uextensions::PartieEnCours)
        return PasDeCarte;
    if (EstCarte(carte) && Uia::jou[seat].jeu.has(carte) && Uia::peutjouer(seat, Tcarte(carte)))
        return Tcarte(carte);
    envoyerBugIA = faute(QStringLiteral("pli=") + QString::number(Uia::nbplis), seat);
    debug(QStringLiteral("[IAO] ") + envoyerBugIA);
    if (Ulive::IsLive || Ureseau::IsTournoi)
        return 255;
    return carteSecours(seat);
}

void PoigneeDLL(std::uint8_t seat)
{
    Tjou &j = Uia::jou[seat];
    if (j.coul[4] < TaillePoignee(TGenrePoignee::Simple, std::clamp<int>(Uia::nombre, 3, 5)))
        return;
    const int reponse = AppelCarteDLL(seat, 1, 0);
    if (reponse == 200 && (IAOnlineRequested || !HandleDLL || !procCarte))
        qksplittopoignee(seat, IAOnlinebuff);
}

void qksplittochien(const QByteArray &reponse)
{
    Uia::chien.clear();
    QByteArray reste = reponse;
    qsizetype i;
    while ((i = reste.indexOf(';')) >= 0) {
        const int c = cartezq2vl(nombreDe(reste.left(i)));
        if (EstCarte(c))
            Uia::chien.add(c);
        reste = reste.mid(i + 1);
    }
}

void qksplittopoignee(std::uint8_t seat, const QByteArray &reponse)
{
    Tjou &j = Uia::jou[seat];
    if (reponse.count(';') >= TaillePoignee(TGenrePoignee::Simple, std::clamp<int>(Uia::nombre, 3, 5))) {
        const QList<QByteArray> elements = reponse.split(';');
        // The items before the last ';'; an item reading as no card is skipped like a wrong one.
        const auto lue = lisPoignee(j, int(elements.size()) - 1, CarteFautive::Saute, [&](int k) {
            const int c = cartezq2vl(nombreDe(elements[k - 1]));
            return c == AucuneCarte ? -1 : c;
        });
        j.poignee = *lue;
        poseGenrePoignee(j, j.poignee.count());
    }
    IAOnlinebuff.clear();
}

QString debugia()
{
    static const QString equi =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_()[]{}@ô°§$ù!£");
    auto lettre = [](int code) { return code >= 0 && code <= 77 ? QString(equi[code]) : QStringLiteral("*"); };
    const std::uint8_t seat = Uextensions::Cmeneur >= 1 && Uextensions::Cmeneur <= 5 ? Uextensions::Cmeneur : 1;
    const Question q = construitQuestion(seat);
    QString r = QStringLiteral("pli=");
    for (std::size_t i = 0; i < 72; ++i)
        if (q.joue[i] != AucuneCarte)
            r += lettre(q.joue[i]);
    r += QStringLiteral("&chien=");
    for (int c : q.chien)
        r += lettre(c);
    r += QStringLiteral("&ecart=");
    for (int c : q.ecart)
        r += lettre(c);
    r += QStringLiteral("&preneur=") + QString::number(q.preneur) + QStringLiteral("&donneur=") +
         QString::number(q.donneur) + QStringLiteral("&contrat=") + QString::number(q.contrat);
    return r;
}

void reset()
{
    nomFichierDLL = QStringLiteral("velmorin64.so");
    md5officiel = md5parDefaut;
    md5bdd.clear();
    idofficiel = 6;
    envoyerBugIA.clear();
    resetMaj();
}

QStringList dossiersDLL()
{
    QStringList d;
    if (!Umain::appdatapath.isEmpty())
        d << Umain::appdatapath;
    if (Umain::pgpath != Umain::appdatapath || d.isEmpty())
        d << Umain::pgpath;
    return d;
}

void resetComplet()
{
    oublieLibrairie();
    resetOnline();
    reset();
}

} // namespace UIADLL
