#pragma once
// The deal's mode: the kind of game this program plays, set by the units that start one (net/,
// lobby/), and what the deal flow asks of the table and the lobby in return. The game model
// reads the flags only here; the units above keep their own names for them (Ureseau::IsServ is
// ModeDonne.IsServ).

#include "game/Types.h"

#include <cstdint>
#include <functional>

namespace Uextensions {

struct TCoup;

struct TModeDonne {
    // Kind of game (Ureseau, and Ulive for the live server); cleared by the return to the start menu.
    bool IsServ = false;          // this program hosts the table
    bool IsSpectateur = false;    // it only watches
    bool JeuInternet = false;     // an Internet table
    bool JeuReseau = false;       // a local-network table
    bool LanceInt = false;        // started from the lobby
    bool IsTournoi = false;       // a tournament table
    bool IsTournoiJava = false;   // a table of a tournament server
    bool IsLive = false;          // a table of a live server
    bool generatingLiveFiles = false; // live deal files are being generated: no hand scrambling
    // A deferred tournament (Udiffere) and the taker it imposes.
    bool isdiffere = false;
    std::uint8_t preneurobligatoire = 0; // the seat that must take in the current deal
    bool contratlibre = false;           // that seat may choose its contract (else a garde)
    std::uint8_t numencours = 0;         // the current deferred deal's number
    // Teacher mode (Uinternet): the deal start and each trick extend profchat.
    bool modeprof = false;
};
extern TModeDonne ModeDonne;

// An Internet or a local-network table.
inline bool JeuEnReseau()
{
    return ModeDonne.JeuInternet || ModeDonne.JeuReseau;
}

// The host's new-deal line: the dealer, whether the deal counts, the hands and the dealt dog.
struct TDonneReseau {
    std::uint8_t donneur = 0;
    bool compte = false;
    std::uint8_t nombre = 0;
    Arr<TEnsCartes, 1, 5> mains;
    TEnsCartes chien;
};

// What the deal flow asks of the table (net/) and of the lobby (lobby/). The program connects
// them at start-up (app/ResetModele.h); until then nothing is sent and no check ends a game.
struct TReseau {
    // The table protocol's encoder: one move, sent to everybody.
    std::function<void(const TCoup &)> EnvoieCoup = [](const TCoup &) {};
    // A tournament server's answer: the move this program computed for it, sent as such.
    std::function<void(const TCoup &)> EnvoieReponseIA = [](const TCoup &) {};
    std::function<void(const TDonneReseau &)> EnvoieDonne = [](const TDonneReseau &) {};
    std::function<void(std::uint8_t seat)> EnvoiePret = [](std::uint8_t) {};
    // The next queued line of the table, applied between steps.
    std::function<void()> NextData = [] {};
    // The start of a later deal waits at a spectator (received or queued): it is a deal or more
    // behind the table.
    std::function<bool()> DonneSuivanteEnAttente = [] { return false; };
    std::function<void(std::uint8_t sauf)> EnvoieInfosTable = [](std::uint8_t) {};
    std::function<void(std::uint8_t genre)> SurveilleDeco = [](std::uint8_t) {};
    std::function<void()> DetecteLocaux = [] {};
    // The your-table window, shown between the deals of a network table.
    std::function<void()> MontreVotreTable = [] {};
    // The table chat window is the active window: the window that pops up next gives it back.
    std::function<bool()> ChatActif = [] { return false; };
    // The live server: a finished trick, and this program's score of the deal.
    std::function<void(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame)> sendPli =
        [](const Arr<Tcarte, 1, 5> &, std::uint8_t) {};
    std::function<void(int score)> sendScore = [](int) {};
    // The lobby's instant-messenger check: true when it has just ended the game.
    std::function<bool()> quittePartieSiMessagerie = [] { return false; };
};
extern TReseau Reseau;

} // namespace Uextensions
