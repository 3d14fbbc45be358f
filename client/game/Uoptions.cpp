/*
 * Holds the option variables and gives them their default values. Apart from VitessePM, they are
 * defined without a value, so the numbers and flags are zero or false until reset() runs. The
 * constant at the end calls it once during start-up, and a later call puts the same defaults back
 * over whatever was set since.
 */
#include "game/Uoptions.h"

namespace Uoptions {

std::uint8_t DelaiPli, DelaiCarte, DelaiContrat;
bool AttContratClick, AttCartClick, AttPliClick;
int VitessePM = 3;
bool MiseresAutorisees, PetitesAutorisees;
bool ModeLigne, PbGraph, AffichePhotos, Textures, EnAvant, AffPersonne, DisErreur,
    CacherMessAutoplay, menugraphique, DosDeCartes, AfficherLesScores, ChatOnTop;
QString LastComment;
bool ConDirecte, SauvPass;
QString password;
QString passwordAuthentifie;
bool GardeScores, BizzzEnabled;
std::uint8_t DetectIP;
bool MontreAvertissementFFT, MontreAvertissementMessageriesInterdites, RAZScoresJoueursChangent;
QString LastLANConnexion;
bool ConnexChatAuto, PasFermerInternet, ProposeAccolades, MontreBienvenue, MontreBienvenueEC,
    PasMajAuto, MessagePartieEnCours;
bool averti, NePasEtreBeepe, NePasAfficherLesBeeps, CachMessGlobal, HelperActivated;
Arr<bool, 1, 3> FiltrageJoueur;
std::uint8_t FiltrageHC, FiltrageJouerie;
bool FiltragePlaceLibre;
std::uint8_t MaCouleurIRC, TaillePoliceChatIRC, TaillePoliceListeTables;

void reset()
{
    // The pauses take the header's shared constants, so a change there reaches both users; in
    // tenths of a second, 8 means 0.8 s.
    DelaiPli = DelaiPliDefaut;
    DelaiCarte = DelaiCarteDefaut;
    DelaiContrat = DelaiContratDefaut;
    AttContratClick = AttCartClick = AttPliClick = false;
    VitessePM = 3;
    MiseresAutorisees = false;
    PetitesAutorisees = true;
    ModeLigne = false;
    PbGraph = false;
    AffichePhotos = true;
    Textures = true;
    EnAvant = true;
    AffPersonne = true;
    DisErreur = false;
    CacherMessAutoplay = false;
    menugraphique = true;
    DosDeCartes = true;
    AfficherLesScores = false;
    ChatOnTop = false;
    LastComment.clear();
    ConDirecte = false;
    SauvPass = false;
    // Both passwords go, so a call after a login forgets the accepted one too.
    password.clear();
    passwordAuthentifie.clear();
    GardeScores = false;
    BizzzEnabled = false;
    DetectIP = 0;
    MontreAvertissementFFT = true;
    MontreAvertissementMessageriesInterdites = true;
    RAZScoresJoueursChangent = true;
    LastLANConnexion = QStringLiteral("localhost");
    ConnexChatAuto = true;
    PasFermerInternet = true;
    ProposeAccolades = true;
    MontreBienvenue = true;
    MontreBienvenueEC = true;
    PasMajAuto = false;
    MessagePartieEnCours = true;
    averti = false;
    NePasEtreBeepe = false;
    NePasAfficherLesBeeps = false;
    CachMessGlobal = true;
    HelperActivated = true;
    // Index n stands for tables of n + 2 players: 1 for three, 3 for five.
    FiltrageJoueur.fill(true);
    FiltrageHC = 2;
    FiltrageJouerie = 2;
    FiltragePlaceLibre = false;
    MaCouleurIRC = 0;
    TaillePoliceChatIRC = 8;
    TaillePoliceListeTables = 8;
}

namespace {
// Must stay below the variables: a file's start-up initialisers run in order of definition, so one
// constructed after this line could lose its default. Start-up code in another file may still read
// the values from before reset().
const bool initialise = (reset(), true);
}

} // namespace Uoptions
