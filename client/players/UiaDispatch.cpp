// The computer-seat dispatcher: for each question, whether this program computes the move, which
// computer player answers (the engine, the signalling player or the classic player) and the
// table's rules on the answer. The answer goes to the game model's move entry, which checks it,
// applies it and tells the table.

#include "players/UiaDispatch.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "players/UiaClassique.h"
#include "players/UiaJoue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Uia {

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

using Uextensions::ModeDonne;
using Uextensions::TOrigine;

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

// ---- A tournament server's questions --------------------------------------------------------------

// The bid the server is answered: an imposed code of 5 or less goes as it is; a code above 5
// raises a computed bid of at most 10 - code to 11 - code.
std::uint8_t enchereServeur(std::uint8_t s)
{
    const bool signal = FFT && nombre != 5;
    const std::uint8_t mode = Ureseau::ContratObligatoire;
    if (mode == Ureseau::ContratsParPlace || (mode == Ureseau::ContratServeurTournoi && ModeDonne.IsTournoiJava)) {
        const int code = Ureseau::ContratsObligatoires[s];
        if (code <= 5)
            return std::uint8_t(code);
        const int b = ContratBorne(signal ? Ualtern::evalue(s, Uextensions::Cmax) : prend(s, Uextensions::Cmax));
        return std::uint8_t(b <= 10 - code ? 11 - code : b);
    }
    if (signal) {
        Ualtern::raz();
        return ContratBorne(Ualtern::evalue(s, Uextensions::Cmax));
    }
    return ContratBorne(prend(s, Uextensions::Cmax));
}

// The move due now for the seat the server has this program play, computed by the computer
// players; the deal itself stays as it was. One function a step, told by its question or by
// the next sequence number.
bool reponseContrat(Uextensions::TCoup &c)
{
    debug(QStringLiteral("iaEnvoieContrat"));
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return false;
    if (jou[s].jeu.empty())
        Uextensions::DecrypteJeux();
    c = Uextensions::CoupDe(Uextensions::TGenreCoup::Contrat, TOrigine::Distant, s, enchereServeur(s));
    c.chelem = Uextensions::ChampChelem(s);
    return true;
}

bool reponseAppel(Uextensions::TCoup &c)
{
    debug(QStringLiteral("iaEnvoieAppel"));
    const std::uint8_t T = Uextensions::Cmeneur;
    if (T < 1 || T > nombre)
        return false;
    c = Uextensions::CoupDe(Uextensions::TGenreCoup::Appel, TOrigine::Distant, T, faitappel(T, Uextensions::Cmax));
    return true;
}

bool reponseChien(Uextensions::TCoup &c)
{
    const std::uint8_t T = Uextensions::Cmeneur;
    if (T < 1 || T > nombre)
        return false;
    if (jou[T].jeu.empty())
        Uextensions::DecrypteJeux();
    debug(QStringLiteral("iaEnvoieChien Cmeneur=%1 fft=%2").arg(T).arg(FFT ? -1 : 0));
    c = Uextensions::CoupDe(Uextensions::TGenreCoup::Chien, TOrigine::Distant, T, 0);
    c.cartes = EcartDuJoueur(T, FFT && nombre != 5 ? TJoueur::Signalisation : TJoueur::Classique);
    c.chelem = Uextensions::ChampChelem(T);
    return true;
}

bool reponseCarte(Uextensions::TCoup &c)
{
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return false;
    debug(QStringLiteral("iaEnvoieCarte IAPoigneeDejaFaite=%1 nbplis=%2").arg(IApoigneeDejaFaite).arg(nbplis));
    Tjou &j = jou[s];
    if (nbplis == 1 && !IApoigneeDejaFaite)
        IAchoisiPoignee(s);
    const Tcarte carte = IAJoueCarte();
    if (!carte)
        return false;
    c = Uextensions::CoupDe(Uextensions::TGenreCoup::Carte, TOrigine::Distant, s, carte);
    if (nbplis == 1) {
        IAchoisiMisere();
        Uextensions::AjouteDeclarations(c, j);
        j.mistete = j.misatout = false;
        j.genrePoignee = TGenrePoignee::Aucune;
        j.poignee.clear();
    }
    return true;
}

// The move due now, told by the next sequence number.
bool reponseDue(Uextensions::TCoup &c)
{
    if (Ureseau::LastData == 255)
        return false;
    const int n = nombre;
    const int suivant = Ureseau::LastData + 1;
    if (suivant >= 2 && suivant <= n + 1)
        return reponseContrat(c);
    if (suivant == n + 2)
        return reponseAppel(c);
    if (suivant == n + 3)
        return reponseChien(c);
    if (suivant >= n + 4 && suivant <= 150)
        return reponseCarte(c);
    return false;
}

// The server's question (MsgDemandeIA). The players need the hands plain; a program that holds
// the other seats' hands only scrambled keeps them so, or it would follow them as plain hands
// from then on and lose the deal as dealt.
bool coupDemande(Uextensions::TCoup &c)
{
    Arr<TEnsCartes, 1, 5> mains;
    for (int i = 1; i <= 5; ++i)
        mains[i] = jou[i].jeu;
    const bool ok = reponseDue(c);
    for (int i = 1; i <= 5; ++i)
        jou[i].jeu = mains[i];
    return ok;
}

// At a tournament server's table whose server does not play the computer seats itself, each
// question first sends the server this program's answer, then goes on as anywhere else.
void repondServeur(bool (*reponse)(Uextensions::TCoup &))
{
    if (!ModeDonne.IsTournoiJava || Ureseau::MaTable.iaServeur)
        return;
    Uextensions::TCoup c;
    if (reponse(c))
        Uextensions::Reseau.EnvoieReponseIA(c);
}

// ---- The questions, run when their turn comes ----------------------------------------------------

void contratMaintenant()
{
    const std::uint8_t s = Uextensions::encour;
    TestToBeIAed(s);
    initIArandom();
    repondServeur(reponseContrat);
    if (!FaitIA())
        return;
    const Tjou &j = jou[s];
    if (ModeDonne.IsLive) {
        const Ulive::Tdonne2 &live = Ulive::liveDonne;
        Uextensions::CoupContrat(s, s == live.preneur ? ContratBorne(live.contrat) : Passe,
                                 TOrigine::Ordinateur);
        return;
    }
    if (j.humain && !ModeDonne.isdiffere)
        return;
    const TJoueur joueur = JoueurPour(TQuestion::Contrat, UIADLL::chargerDLL(true));
    if (joueur == TJoueur::Echec) {
        echecMoteur(QStringLiteral("DLL manquante ou  incorrecte."),
                    QStringLiteral("Veuillez corriger votre installation de Velmorin."),
                    QStringLiteral("Erreur de chargement"));
        return;
    }
    std::uint8_t c;
    if (SourceChoix)
        c = SourceChoix->Contrat(s);
    else if (joueur == TJoueur::Moteur)
        c = UIADLL::EnchereDLL(s, Uextensions::Cmax, 0);
    else if (joueur == TJoueur::Signalisation)
        c = Ualtern::evalue(s, Uextensions::Cmax);
    else
        c = prend(s, Uextensions::Cmax);
    if (c > GardeContre)
        c = Passe;
    if (Uextensions::JeuEnReseau()) {
        if (c == Petite && !Ureseau::MaTable.PetitesAutorisees)
            c = Passe;
        if (!Ureseau::MaTable.IApeutPrendre)
            c = Passe;
    } else if (!ModeDonne.isdiffere && !ModeDonne.LanceInt && c == Petite && !Uoptions::PetitesAutorisees) {
        c = Passe;
    }
    Uextensions::CoupContrat(s, Uextensions::ContratSelonCode(s, c), TOrigine::Ordinateur);
}

void appelMaintenant()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    TestToBeIAed(T);
    repondServeur(reponseAppel);
    if (!FaitIA() || T < 1 || T > nombre)
        return;
    if (ModeDonne.IsLive) {
        Uextensions::CoupAppel(T, Ulive::liveDonne.appele, TOrigine::Ordinateur);
        return;
    }
    if (jou[T].humain)
        return;
    Uextensions::CoupAppel(T, SourceChoix ? SourceChoix->Appel(T) : faitappel(T, Uextensions::Cmax),
                           TOrigine::Ordinateur);
}

void chienMaintenant()
{
    const std::uint8_t T = Uextensions::Cmeneur;
    TestToBeIAed(T);
    repondServeur(reponseChien);
    if (!FaitIA() || T < 1 || T > nombre || jou[T].humain)
        return;
    const TJoueur joueur = JoueurPour(TQuestion::Chien, UIADLL::chargerDLL(true));
    if (joueur == TJoueur::Echec) {
        echecMoteur(QStringLiteral("DLL incorrecte ou manquante."),
                    QStringLiteral("Veuillez corriger votre installation de Velmorin."),
                    QStringLiteral("Erreur de chargement"));
        return;
    }
    Uextensions::DecrypteJeux();
    chien.clear();
    const TEnsCartes ecart = SourceChoix ? SourceChoix->Ecart(T) : EcartDuJoueur(T, joueur);
    chien.clear();
    Uextensions::CoupChien(T, ecart, TOrigine::Ordinateur);
    CestAmoi = false;
}

// The misere flags a scripted source set with its announcements go through the move entry.
void misereDeLaSource(Tjou &j, std::uint8_t s)
{
    const bool atout = j.misatout, tete = j.mistete;
    j.misatout = j.mistete = false;
    if (atout || tete)
        Uextensions::CoupMisere(s, atout, tete, TOrigine::Ordinateur);
}

void carteMaintenant()
{
    const std::uint8_t s = Uextensions::encour;
    TestToBeIAed(s);
    repondServeur(reponseCarte);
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
                const TGenrePoignee genre = j.genrePoignee;
                const TEnsCartes cartes = j.poignee;
                j.genrePoignee = TGenrePoignee::Aucune;
                j.poignee.clear();
                Uextensions::CoupPoignee(s, genre, cartes, TOrigine::Ordinateur);
                return;
            }
            // The replay plays on without showing the handful: its label says it.
            if (nbplis == 1 && Ualtern::iareplayencours && j.genrePoignee != TGenrePoignee::Aucune)
                Uinterface::AjouteAnnonce(s, Uinterface::AnnonceDe(j.genrePoignee));
        }
        const Tcarte c = SourceChoix ? SourceChoix->Carte(s) : IAJoueCarte();
        if (!c)
            return; // the obligatory engine is missing and the program is ending
        if (nbplis == 1) {
            if (SourceChoix)
                misereDeLaSource(j, s);
            else
                IAchoisiMisere();
            if ((j.mistete || j.misatout) && !Ualtern::iareplayencours)
                Uinterface::AfficheMisere(s);
            // The replay announces its miseres unheard: its labels say them, as its handfuls.
            if (Ualtern::iareplayencours) {
                if (j.misatout)
                    Uinterface::AjouteAnnonce(s, Uinterface::TAnnonce::MisereAtout);
                if (j.mistete)
                    Uinterface::AjouteAnnonce(s, Uinterface::TAnnonce::MisereTete);
            }
        }
        IApoigneeDejaFaite = true;
        Uextensions::CoupCarte(s, c, TOrigine::Ordinateur);
        return;
    }
    IApoigneeDejaFaite = true;
}

} // namespace

void resetDispatch()
{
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
    return nombre == 4 && !ModeDonne.IsLive && !ModeDonne.IsTournoi && !ModeDonne.isdiffere;
}

bool MoteurObligatoire()
{
    return (ModeDonne.JeuInternet || ModeDonne.IsLive || ModeDonne.IsTournoi) && Ureseau::MaTable.espaceCompet;
}

TJoueur JoueurPour(TQuestion question, bool disponible)
{
    const bool obligatoire = MoteurObligatoire();
    const bool moteur = obligatoire || (IAdll && MoteurPermis() && disponible);
    // The five-player handful is always the classic rule, even where the engine is obligatory.
    if (question == TQuestion::Poignee && nombre == 5)
        return TJoueur::Classique;
    if (obligatoire && !disponible)
        return TJoueur::Echec;
    switch (question) {
    case TQuestion::Contrat:
    case TQuestion::Carte:
        return moteur ? TJoueur::Moteur : signalisation() ? TJoueur::Signalisation : TJoueur::Classique;
    case TQuestion::Chien:
        if ((!FFT && !IAdll && !obligatoire) || nombre == 5)
            return TJoueur::Classique;
        // With the engine wanted but out of reach, the signalling player discards even when its
        // own option is off.
        return moteur ? TJoueur::Moteur : Ufftia::Disponible() ? TJoueur::Signalisation : TJoueur::Classique;
    case TQuestion::Poignee:
        // The classic player never decides a handful at three or four players.
        return moteur ? TJoueur::Moteur : Ufftia::Disponible() ? TJoueur::Signalisation : TJoueur::Aucun;
    }
    return TJoueur::Classique;
}

TEnsCartes EcartDuJoueur(std::uint8_t seat, TJoueur joueur)
{
    const TEnsCartes main = jou[seat].jeu;
    chien.clear();
    if (joueur == TJoueur::Moteur)
        UIADLL::EcartDLL(seat);
    else if (joueur == TJoueur::Signalisation)
        Ualtern::faitecart(seat);
    else
        faitchien(seat);
    const TEnsCartes ecart = chien;
    chien.clear();
    jou[seat].jeu = main;
    return ecart;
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
        const bool teste = MoteurObligatoire() || (IAdll && MoteurPermis());
        const TJoueur joueur = JoueurPour(TQuestion::Poignee, teste && UIADLL::chargerDLL(false));
        if (joueur == TJoueur::Echec)
            echecCarte();
        else if (joueur == TJoueur::Moteur)
            UIADLL::PoigneeDLL(quel);
        else if (joueur == TJoueur::Signalisation)
            Ufftia::FFTchoisiPoignee(quel);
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
    // Strictly more trumps than the handful shows.
    const TGenrePoignee genre = PoigneePour(t - 1, 5);
    if (genre == TGenrePoignee::Aucune)
        return;
    j.genrePoignee = genre;
    const int taille = TaillePoignee(genre, 5);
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
    if (!Uextensions::MiseresAutorisees())
        return;
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return;
    const bool atout = Uextensions::misereAtout(s);
    const bool tete = Uextensions::misereTete(s);
    if (atout || tete)
        Uextensions::CoupMisere(s, atout, tete, TOrigine::Ordinateur);
}

Tcarte IAJoueCarte()
{
    const std::uint8_t s = Uextensions::encour;
    if (s < 1 || s > nombre)
        return 0;
    const bool permis = MoteurPermis();
    const bool teste = MoteurObligatoire() || (IAdll && permis);
    const TJoueur joueur = JoueurPour(TQuestion::Carte, teste && UIADLL::chargerDLL(true));
    if (joueur == TJoueur::Echec) {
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

    if (joueur == TJoueur::Moteur)
        return avecEcart([s] { return UIADLL::JeuDLL(s); });
    if (IAdll && permis && nbplis == 1) {
        Uboites::Message(QStringLiteral("L'IA web n'est pas présente !\nL'IA utilisée sera l'IA standard Velmorin."),
                         QStringLiteral("Erreur de chargement"), Uboites::Genre::Avertissement);
        IAdll = false;
    }
    if (joueur == TJoueur::Signalisation)
        return avecEcart([s] { return Ufftia::FFTjoue(s); });
    return Uextensions::NumTour == 1 ? debut(s) : joue(s, Uextensions::NumTour);
}

void RaccordeJoueurs()
{
    TJoueurs &j = Joueurs;
    j.CoupDemande = coupDemande;
    j.IAchoisiContrat = IAchoisiContrat;
    j.IAchoisiAppel = IAchoisiAppel;
    j.IAchoisiChien = IAchoisiChien;
    j.IAchoisiCarte = IAchoisiCarte;
    j.EcartAutomatique = [](std::uint8_t seat) {
        return EcartDuJoueur(seat, FFT && nombre != 5 ? TJoueur::Signalisation : TJoueur::Classique);
    };
    j.DebutDonne = [] {
        if (FFT && nombre != 5)
            Ufftia::FFTInit();
        UIADLL::envoyerBugIA.clear();
        AnnuleCoupsPrevus();
    };
    j.ApresCarte = [](std::uint8_t seat, Tcarte c) {
        if (FFT && nombre != 5)
            Ufftia::FFTmaj(seat, c);
    };
    j.AccepteDonne = Ualtern::test;
    j.ApresScore = Ualtern::gain;
    j.FinDeRejeu = [] {
        if (!Ualtern::iareplayencours)
            return false;
        Ualtern::iareplaycalcule();
        return true;
    };
    j.RejeuEnCours = [] { return Ualtern::iareplayencours; };
    j.ScoresEffaces = [] { Ualtern::totptsmatch = 0; };
    j.SansMontante = [] { Ufftia::Montante = false; };
    j.DelaiEnLigne = [] { return UIADLL::IAOnlineReady ? UIADLL::IAOnlineDelai : -1; };
}

} // namespace Uia
