// The computer-seat dispatcher: for each question, whether this program computes the move, which
// computer player answers (the engine, the signalling player or the classic player), the table's
// rules on the answer, the step that applies it and the message that tells the table.

#include "players/UiaDispatch.h"

#include "game/Uoptions.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "lobby/Udiffere.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Uia {

bool IAdll = false;
bool FFT = false;
TEnsCartes ToBeIAed;
bool IApoigneeDejaFaite = false;
std::int32_t lastIArandom = 1;
TSourceChoix *SourceChoix = nullptr;
TPlanificateur Planificateur = nullptr;

namespace {

void quitteApplication()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

std::function<void()> Termine = quitteApplication;

namespace {

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// ---- Planned moves ------------------------------------------------------------------------------

// Where the deal stood when the move was planned; the move runs only if it still stands there.
struct TCoup {
    void (*action)() = nullptr;
    std::uint8_t encour = 0, NumTour = 0, nbplis = 0, LastData = 0, Cmeneur = 0;
    std::uint32_t donne = 0;
};
TCoup coup;
std::uint32_t numeroDonne = 0;   // grows with every deal, so a move of an old deal never runs

void planifie(void (*action)())
{
    if (!Planificateur) {
        action();
        return;
    }
    coup = TCoup{action,           Uextensions::encour, Uextensions::NumTour, nbplis,
                 Ureseau::LastData, Uextensions::Cmeneur, numeroDonne};
    Planificateur();
}

// ---- The computer players available -------------------------------------------------------------

bool signalisation()
{
    return FFT && nombre != 5 && Ufftia::Disponible();
}

// Obligatory engine missing: the message, then the program ends; the question gets no answer.
void echecMoteur(const QString &ligne1, const QString &ligne2, const QString &titre)
{
    debug(QStringLiteral("Moteur obligatoire absent : ") + ligne1);
    Uboites::Message(ligne1 + QLatin1Char('\r') + ligne2, titre, Uboites::Genre::Avertissement);
    if (Termine)
        Termine();
}

void echecCarte()
{
    echecMoteur(QStringLiteral("IA alternative indisponible."),
                QStringLiteral("Veuillez vérifier votre installation de Velmorin."), QStringLiteral("Erreur d’accès"));
}

// ---- Messages to the table ----------------------------------------------------------------------

// A game-step line: type, sequence byte, deal number, 0xFD, the fields, 0xFE.
void envoieEtape(char type, int sequence, const QByteArray &champs)
{
    QByteArray ligne;
    ligne.reserve(champs.size() + 5);
    ligne += type;
    ligne += char(std::uint8_t(sequence));
    ligne += char(Ureseau::NumeroPartie);
    ligne += char(0xFD);
    ligne += champs;
    ligne += char(0xFE);
    Ureseau::Envoie(255, ligne);
}

QByteArray cartesCroissantes(const TEnsCartes &s)
{
    QByteArray b;
    s.pourChaque([&](Tcarte c) { b += char(c); });
    return b;
}

// The card line: card + 1, the declarations, the mark ("B" computer, "A" automatic).
void envoieCarte(Tcarte c, const QByteArray &declarations, char marque)
{
    QByteArray champs;
    champs += char(std::uint8_t(c + 1));
    champs += char(0xFD);
    champs += declarations;
    champs += char(0xFD);
    champs += marque;
    envoieEtape(0x0B, nbplis * nombre + Uextensions::NumTour + 3, champs);
}

// The first-trick declarations of a computer seat: misere de tete, misere d'atout, the three
// handfuls as "0"/"1", the handful's cards, and a separator of their own.
QByteArray declarationsDe(const Tjou &j)
{
    QByteArray d;
    for (bool f : {j.mistete, j.misatout, j.pgn, j.dblpgn, j.tripgn})
        d += f ? '1' : '0';
    d += cartesCroissantes(j.poignee);
    d += char(0xFD);
    return d;
}

// ---- The questions, run when their turn comes ----------------------------------------------------

void contratMaintenant()
{
    const std::uint8_t s = Uextensions::encour;
    TestToBeIAed(s);
    initIArandom();
    if (!FaitIA())
        return;
    Tjou &j = jou[s];
    if (Ulive::IsLive) {
        j.contrat = s == Ulive::liveDonne.preneur ? std::min<std::uint8_t>(Ulive::liveDonne.contrat, GardeContre)
                                                   : Passe;
        envoieEtape(0x0A, Uextensions::NumTour + 1, QByteArray(1, char(j.contrat + 1)));
        Uextensions::ContratChoisi();
        return;
    }
    if (j.humain && !Udiffere::isdiffere)
        return;
    const bool permis = MoteurPermis();
    const bool disponible = UIADLL::chargerDLL(true);
    const bool obligatoire = MoteurObligatoire();
    if (obligatoire && !disponible) {
        echecMoteur(QStringLiteral("DLL manquante ou  incorrecte."),
                    QStringLiteral("Veuillez corriger votre installation de Velmorin."),
                    QStringLiteral("Erreur de chargement"));
        return;
    }
    std::uint8_t c;
    if (SourceChoix)
        c = SourceChoix->Contrat(s);
    else if (obligatoire || (IAdll && permis && disponible))
        c = UIADLL::EnchereDLL(s, Uextensions::Cmax, 0);
    else if (signalisation())
        c = Ualtern::evalue(s, Uextensions::Cmax);
    else
        c = prend(s, Uextensions::Cmax);
    if (c > GardeContre)
        c = Passe;
    if (Ureseau::JeuInternet || Ureseau::JeuReseau) {
        if (c == Petite && !Ureseau::MaTable.PetitesAutorisees)
            c = Passe;
        if (!Ureseau::MaTable.IApeutPrendre)
            c = Passe;
    } else if (!Udiffere::isdiffere && !Ureseau::LanceInt && c == Petite && !Uoptions::PetitesAutorisees) {
        c = Passe;
    }
    j.contrat = Uextensions::ContratSelonCode(s, c);
    envoieEtape(0x0A, Uextensions::NumTour + 1, QByteArray(1, char(j.contrat + 1)));
    Uextensions::ContratChoisi();
}

void appelMaintenant()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    TestToBeIAed(T);
    if (!FaitIA() || T < 1 || T > nombre)
        return;
    if (Ulive::IsLive) {
        appelee = Ulive::liveDonne.appele;
        Uextensions::AppelChoisi();
        return;
    }
    if (jou[T].humain)
        return;
    appelee = SourceChoix ? SourceChoix->Appel(T) : faitappel(T, Uextensions::Cmax);
    if (nombre == 5)
        envoieEtape(0x19, nombre + 2, QByteArray(1, char(appelee + 1)));
    Uextensions::AppelChoisi();
}

void chienMaintenant()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    TestToBeIAed(T);
    if (!FaitIA() || T < 1 || T > nombre || jou[T].humain)
        return;
    const bool permis = MoteurPermis();
    const bool disponible = UIADLL::chargerDLL(true);
    const bool obligatoire = MoteurObligatoire();
    if (obligatoire && !disponible) {
        echecMoteur(QStringLiteral("DLL incorrecte ou manquante."),
                    QStringLiteral("Veuillez corriger votre installation de Velmorin."),
                    QStringLiteral("Erreur de chargement"));
        return;
    }
    Uextensions::DecrypteJeux();
    chien.clear();
    if (SourceChoix) {
        chien = SourceChoix->Ecart(T);
        jou[T].jeu -= chien;
    } else if ((!FFT && !IAdll && !obligatoire) || nombre == 5) {
        faitchien(T);
    } else if (obligatoire || (IAdll && permis && disponible)) {
        UIADLL::EcartDLL(T);
    } else if (Ufftia::Disponible()) {
        // With the engine wanted but out of reach, the signalling player discards even when its
        // own option is off.
        Ualtern::faitecart(T);
    } else {
        faitchien(T);
    }
    const TEnsCartes ecart = chien;
    Uextensions::ChienChoisi();
    envoieEtape(0x0C, nombre + 3, cartesCroissantes(ecart));
    CestAmoi = false;
}

void carteMaintenant()
{
    const std::uint8_t s = Uextensions::encour;
    TestToBeIAed(s);
    if (FaitIA() && !jou[s].humain) {
        Tjou &j = jou[s];
        if (!IApoigneeDejaFaite) {
            if (SourceChoix) {
                if (nbplis == 1)
                    SourceChoix->Annonces(s);
            } else {
                IAchoisiPoignee(s);
            }
            if (nbplis == 1 && Uextensions::NbCartPoignee() != 0 && !Ualtern::iareplayencours) {
                // The handful is shown first; the deal asks for the card once it has been seen.
                IApoigneeDejaFaite = true;
                Uextensions::PoigneeChoisie();
                return;
            }
        }
        const Tcarte c = SourceChoix ? SourceChoix->Carte(s) : IAJoueCarte();
        if (!c)
            return; // the obligatory engine is missing and the program is ending
        j.carte = c;
        QByteArray declarations;
        if (nbplis == 1) {
            if (!SourceChoix)
                IAchoisiMisere();
            if ((j.mistete || j.misatout) && !Ualtern::iareplayencours)
                Uinterface::AfficheMisere(s);
            declarations = declarationsDe(j);
        }
        envoieCarte(c, declarations, 'B');
        IApoigneeDejaFaite = true;
        Uextensions::CarteChoisie(0);
        return;
    }
    IApoigneeDejaFaite = true;
}

} // namespace

void resetDispatch()
{
    IAdll = false;
    FFT = false;
    ToBeIAed.clear();
    IApoigneeDejaFaite = false;
    lastIArandom = 1;
    SourceChoix = nullptr;
    Planificateur = nullptr;
    Termine = quitteApplication;
    coup = TCoup{};
    ++numeroDonne;
}

bool CoupPrevu()
{
    return coup.action != nullptr;
}

void JoueCoupPrevu()
{
    const TCoup c = coup;
    coup = TCoup{};
    if (!c.action)
        return;
    if (c.donne != numeroDonne || c.encour != Uextensions::encour || c.NumTour != Uextensions::NumTour
        || c.nbplis != nbplis || c.LastData != Ureseau::LastData || c.Cmeneur != Uextensions::Cmeneur) {
        debug(QStringLiteral("Coup de l'ordinateur perime, ignore"));
        return;
    }
    c.action();
}

void AnnuleCoupsPrevus()
{
    coup = TCoup{};
    ++numeroDonne;
}

bool FaitIA()
{
    const bool r = (Ureseau::IsServ || !(Ureseau::JeuInternet || Ureseau::JeuReseau)) && !Ureseau::IsSpectateur;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QLatin1String("Lance FaitIA, NB=") + QString::number(Ureseau::NumBuff)
                              + QLatin1String(" IR=") + QString::number(int(Ureseau::IsReady))
                              + QLatin1String(" TR=") + QString::number(int(Ureseau::TempREady))
                              + QLatin1String(" AttDe=") + QString::number(Uextensions::AttenteDe)
                              + QLatin1String(" R=") + QString::number(int(r)));
    return r;
}

void TestToBeIAed(std::uint8_t seat)
{
    if (seat < 1 || seat > 5 || !ToBeIAed.has(seat) || !FaitIA())
        return;
    jou[seat].humain = false;
    ToBeIAed.remove(seat);
    Uextensions::MajLabelsPseudos();
}

bool MoteurPermis()
{
    return nombre == 4 && !Ulive::IsLive && !Ureseau::IsTournoi && !Udiffere::isdiffere;
}

bool MoteurObligatoire()
{
    return (Ureseau::JeuInternet || Ulive::IsLive || Ureseau::IsTournoi) && Ureseau::MaTable.espaceCompet;
}

void IAchoisiContrat() { planifie(contratMaintenant); }
void IAchoisiAppel() { planifie(appelMaintenant); }
void IAchoisiChien() { planifie(chienMaintenant); }
void IAchoisiCarte() { planifie(carteMaintenant); }

void IAchoisiPoignee(std::uint8_t quel)
{
    debug(QStringLiteral("IAchoisiPoignee"));
    if (quel < 1 || quel > nombre)
        return;
    Tjou &j = jou[quel];
    if (j.jeu.empty())
        Uextensions::DecrypteJeux();
    if (nbplis != 1)
        return;
    if (nombre != 5) {
        const bool obligatoire = MoteurObligatoire();
        const bool permis = MoteurPermis();
        bool disponible = false;
        if (obligatoire || (IAdll && permis))
            disponible = UIADLL::chargerDLL(false);
        if (obligatoire && !disponible) {
            echecCarte();
            return;
        }
        if (obligatoire || (IAdll && permis && disponible))
            UIADLL::PoigneeDLL(quel);
        else if (Ufftia::Disponible())
            Ufftia::FFTchoisiPoignee(quel);
        // Otherwise no handful: the classic player never decides one at three or four.
        return;
    }
    // Five players: the classic rule. A defender shows less than he holds, the more so the
    // higher the contract.
    std::int8_t t = std::int8_t(j.coul[4]);
    if (j.camp == 2 && Uextensions::Cmeneur != appele) {
        const int r = getIArandom(Uextensions::Cmax + 1);
        t = std::int8_t(t - r - 1);
    }
    if (quel == Uextensions::Cmeneur && quel == appele)
        t = 0;
    t = std::int8_t(t - getIArandom(2));
    const auto &tailles = Uextensions::NbPoignees[5];
    int taille = 0;
    if (t > tailles[3]) {
        j.tripgn = true;
        taille = tailles[3];
    } else if (t > tailles[2]) {
        j.dblpgn = true;
        taille = tailles[2];
    } else if (t > tailles[1]) {
        j.pgn = true;
        taille = tailles[1];
    }
    if (!taille)
        return;
    int atouts = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        atouts += j.jeu.has(c);
    j.poignee.clear();
    int pris = 0;
    for (int c = Petit; c <= Excuse && pris < taille; ++c) {
        if (!j.jeu.has(c) || (c == Petit && atouts > taille))
            continue;
        j.poignee.add(c);
        ++pris;
    }
}

void IAchoisiMisere()
{
    debug(QStringLiteral("IAchoisiMisere"));
    if (!Uoptions::MiseresAutorisees)
        return;
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return;
    Tjou &j = jou[s];
    if (j.coul[4] == 0)
        j.misatout = true;
    if (Uextensions::misereTete(s))
        j.mistete = true;
}

Tcarte IAJoueCarte()
{
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return 0;
    const bool obligatoire = MoteurObligatoire();
    const bool permis = MoteurPermis();
    bool disponible = false;
    if (obligatoire || (IAdll && permis))
        disponible = UIADLL::chargerDLL(true);
    if (obligatoire && !disponible) {
        echecCarte();
        return 0;
    }
    debug(QStringLiteral("IAJoueCarte"));
    if (jou[s].jeu.empty())
        Uextensions::DecrypteJeux();

    // The engine and the signalling player read the discard; it is unscrambled for their choice.
    auto avecEcart = [](auto &&choix) {
        const bool vide = chien.empty();
        if (vide)
            chien = Uextensions::EnsembleDe(Uextensions::Decrypte(Uextensions::chiencrypte));
        const Tcarte c = choix();
        if (vide)
            chien.clear();
        return c;
    };

    if (obligatoire || (IAdll && permis && disponible))
        return avecEcart([s] { return UIADLL::JeuDLL(s); });
    if (IAdll && permis && nbplis == 1) {
        Uboites::Message(QStringLiteral("L'IA web n'est pas présente !\nL'IA utilisée sera l'IA standard Velmorin."),
                         QStringLiteral("Erreur de chargement"), Uboites::Genre::Avertissement);
        IAdll = false;
    }
    if (signalisation())
        return avecEcart([s] { return Ufftia::FFTjoue(s); });
    return Uextensions::NumTour == 1 ? debut(s) : joue(s, Uextensions::NumTour);
}

void IAJoueBasseCarte()
{
    const std::uint8_t s = Uextensions::encour;
    const Tjou &j = jou[s];
    Tcarte c = 0;
    if (nbplis == Uextensions::NbCartJeu() - 1 && j.jeu.has(Excuse))
        c = Excuse;
    for (int rang = 1; rang <= 14 && !c; ++rang)
        for (int suite = 0; suite <= 3 && !c; ++suite)
            if (j.jeu.has(14 * suite + rang) && peutjouer(s, Tcarte(14 * suite + rang)))
                c = Tcarte(14 * suite + rang);
    for (int t = 58; t <= Excuse && !c; ++t)
        if (j.jeu.has(t) && peutjouer(s, Tcarte(t)))
            c = Tcarte(t);
    if (!c && j.jeu.has(Petit) && peutjouer(s, Petit))
        c = Petit;
    ++Uextensions::NbCartesAuto;
    if (Uextensions::NbCartesAuto >= 5)
        Uinterface::AutoPlay = false;
    jou[s].carte = c;
    // The line carries the card's sequence number, so it is composed before the step moves on.
    const int sequence = nbplis * nombre + Uextensions::NumTour + 3;
    Uextensions::CarteChoisie(0);
    QByteArray champs;
    champs += char(std::uint8_t(c + 1));
    champs += char(0xFD);
    champs += char(0xFD);
    champs += 'A';
    envoieEtape(0x0B, sequence, champs);
}

int getIArandom(std::int32_t max)
{
    if (max <= 0)
        return 0;
    if (Ulive::IsLive) {
        // The same sequence on every program at the table.
        const std::int64_t v = (std::int64_t(max) + 1) * lastIArandom + 13;
        lastIArandom = std::int32_t(std::int32_t(v) % max);
        if (lastIArandom < 0)
            lastIArandom += max;
        return lastIArandom;
    }
    return Uextensions::Random(max);
}

void initIArandom()
{
    lastIArandom = 1;
}

void initIArandomPlis()
{
    lastIArandom = nbplis;
}

} // namespace Uia
