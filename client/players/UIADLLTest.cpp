// The developer commands that drive the engine without a person at the table: the engine test,
// which plays whole four-player deals with every seat answered by the engine and keeps the last
// one in "auto.txt" and "auto.don" so that a deal that makes the engine fail can be replayed,
// and the deal builder.

#include "players/UIADLL.h"

#include "base/UmainModele.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsStades.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"

#include <QCoreApplication>
#include <QFile>

namespace UIADLL {

namespace {

constexpr const char *Rangs[15] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "V", "C", "D", "R"};

// A fresh random four-player deal, held in plain; the engine test keeps it as "auto.don".
void nouvelleDonne(bool garde)
{
    using namespace Uextensions;
    Uia::nombre = 4;
    Cmax = Passe;
    Cmeneur = 0;
    for (int t = 1; t <= 18; ++t)
        Uia::LesPlis[t] = Tpli{};
    for (int s = 1; s <= 5; ++s) {
        Tjou &j = Uia::jou[s];
        j.mistete = j.misatout = false;
        j.genrePoignee = TGenrePoignee::Aucune;
        j.poignee.clear();
    }
    Uia::nbplis = 0;
    pli = {};
    Uia::dejajoue.clear();
    Uia::chien.clear();
    chiencrypte.clear();
    DoitDistribuer = true;
    distribue();
    DecrypteJeux();
    DecrypteChienDeb();
    SetDonneEnCours();
    // The per-deal state of the players the binding falls back on.
    Uia::IAinitvarDebut();
    if (garde)
        sauvepartie(Umain::appdatapath + QStringLiteral("auto.don"));
}

class Journal {
public:
    explicit Journal(const QString &chemin) : m_f(chemin) {}
    // Starts the log of a new deal: the file is emptied.
    bool recommence() { m_f.close(); return m_f.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void ligne(const QString &texte)
    {
        m_f.write(texte.toUtf8() + '\n');
        m_f.flush();
    }
private:
    QFile m_f;
};

} // namespace

QString cartetostr(Tcarte c)
{
    if (c == Excuse)
        return QStringLiteral("Excuse");
    if (EstAtout(c))
        return QString::number(c - 56) + QStringLiteral(" Atout");
    if (c < 1 || c > 56)
        return QStringLiteral("?");
    return QLatin1String(Rangs[(c - 1) % 14 + 1]) + QLatin1Char(' ') + Uextensions::Scouleur[(c - 1) / 14];
}

int TestDLL(int donnes, const std::function<void(int)> &avance)
{
    using namespace Uextensions;
    Journal log(Umain::appdatapath + QStringLiteral("auto.txt"));
    if (!chargerDLL(true)) {
        AddDebug(QStringLiteral("[DLL] test impossible : IA indisponible"));
        Uboites::Message(QStringLiteral("L'IA alternative n'est pas utilisable."), QStringLiteral("Erreur IA"));
        return 0;
    }
    if (!log.recommence())
        AddDebug(QStringLiteral("[DLL] auto.txt : Pb IO"));
    int compteur = 0;
    encourp = 1;
    // The binding answers nothing once the game is marked as stopped.
    PartieEnCours = true;
    bool panne = false;
    while (compteur < donnes && !panne) {
        nouvelleDonne(true);
        for (std::uint8_t s = 1; s <= 4; ++s) {
            encour = s;
            const std::uint8_t c = EnchereDLL(s, Cmax, 0);
            Uia::jou[s].contrat = c;
            RetientEnchere(s, c);
        }
        aug(encourp);
        encour = encourp;
        if (Cmeneur == 0)
            continue;

        if (!log.recommence())
            AddDebug(QStringLiteral("[DLL] auto.txt : Pb IO"));
        log.ligne(QStringLiteral("Preneur : ") + QString::number(Cmeneur));
        log.ligne(QStringLiteral("Contrat : ") + QString::number(Cmax));
        ++compteur;
        if (avance)
            avance(compteur);
        QCoreApplication::processEvents();

        NommePreneur();
        if (PrendLeChien(Cmax)) {
            ChienDansLaMain([&] {
                Uia::chien = Uia::EcartDuJoueur(Cmeneur, Uia::TJoueur::Moteur);
                if (Uia::chien.empty() && !chiencrypte.isEmpty())
                    Uia::chien = EnsembleDe(Decrypte(chiencrypte));
                OteEcart(Cmeneur, Uia::chien);
            });
            QString ligne = QStringLiteral("Ecart : ");
            Uia::chien.pourChaque([&](Tcarte c) { ligne += cartetostr(c) + QStringLiteral(", "); });
            log.ligne(ligne);
        } else {
            MetChienDeCote();
        }

        for (int t = 1; t <= 18 && !panne; ++t) {
            CommencePli();
            if (t == 1)
                FixeLesCamps();
            Uia::forte = 0;
            Uia::meneur = 0;
            std::uint8_t s = encour;
            for (int k = 1; k <= 4; ++k) {
                encour = s;
                Tjou &j = Uia::jou[s];
                Uia::initcoul();
                if (t == 1)
                    PoigneeDLL(s);
                const Tcarte c = JeuDLL(s);
                if (!EstCarte(c) || !j.jeu.has(c)) {
                    AddDebug(QStringLiteral("[DLLERREUR] test arrêté, carte ") + QString::number(c)
                             + QStringLiteral(" du joueur ") + QString::number(s));
                    Uboites::Message(QStringLiteral("Le test de l'IA s'est arrêté au pli n°%1 : le joueur %2 n'a pas "
                                                    "donné de carte jouable (%3).\r\nLa donne est dans auto.don.")
                                         .arg(t)
                                         .arg(s)
                                         .arg(c),
                                     QStringLiteral("Erreur IA"));
                    panne = true;
                    break;
                }
                PoseCarte(s, c, TPose::SansMain);
                if (k < 4)
                    ++NumTour;
                aug(s);
            }
            if (panne)
                break;
            QString ligne = QStringLiteral("Pli n°") + QString::number(t) + QStringLiteral(" : ");
            for (int k = 1; k <= 4; ++k)
                ligne += (k > 1 ? QStringLiteral(", ") : QString()) + cartetostr(pli[k]);
            log.ligne(ligne);
            encour = Uia::meneur;
        }
        // The last trick is kept as a deal's end keeps it (the others as the next one begins).
        if (!panne)
            RangePli(18);
    }
    QuitteDonne();
    return compteur;
}

int ConstruitDonne(int maximum)
{
    using namespace Uextensions;
    Uia::nombre = 4;
    if (!chargerDLL(true)) {
        Uboites::Message(QStringLiteral("L'IA alternative n'est pas utilisable."), QStringLiteral("Erreur IA"));
        return 0;
    }
    int n = 0;
    while (n < maximum) {
        ++n;
        nouvelleDonne(false);
        const TEnsCartes main = Uia::jou[1].jeu;
        EcartDLL(1);
        Uia::jou[1].jeu = main;
        if (Uia::prend(1, Passe) == GardeSans)
            break;
    }
    return n;
}

} // namespace UIADLL
