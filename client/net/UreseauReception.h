#pragma once
// The road of a received line: the socket's bytes are cut into lines at 0xFE, each line into
// the one queue of received lines, and the dispatcher takes them one by one from the event loop,
// never inside a socket's event. Headless: QtCore only.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace Ureseau {

// The lines of one connection. A line ends at 0xFE; its end bytes are dropped, so an empty line
// (a lone 0xFE) is no line; a zero byte cuts the line there. A line longer than the limit is
// dropped whole (counted in `tropLongues`), so no buffer grows without bound.
class TDecoupeur {
public:
    static constexpr int LimiteLigne = 32768;
    QList<QByteArray> ajoute(const QByteArray &octets);
    int tropLongues = 0;
    void vide() { m_encours.clear(); m_tropLongue = false; }
private:
    QByteArray m_encours;
    bool m_tropLongue = false;
};

// The bound of the program's receive queue, in lines: TailleFileReception, less in tests, which
// reach it so with a program held for a few deals.
constexpr int TailleFileReception = 4096;
extern int LimiteFileReception;

// The received lines of every connection, first in first out. Past its bound the connection that
// holds the most waiting lines (the flooder) loses its waiting chat lines; when it has none, it
// loses all its lines and is to be closed. No other connection's line is ever dropped.
class TFileReception {
public:
    explicit TFileReception(std::size_t borne = TailleFileReception) : m_borne(borne) {}
    void fixeBorne(std::size_t borne) { m_borne = borne; }
    // Stores a line; answers the slot to close when the bound was reached.
    std::optional<std::uint8_t> ajoute(std::uint8_t nb, const QByteArray &ligne);
    // The next line to dispatch: each connection's lines in their order, the connections in
    // turn, so that one peer's flood delays another's line by one of its own lines at most.
    std::optional<std::pair<std::uint8_t, QByteArray>> prend();
    // The oldest waiting line of that connection, taken out of turn.
    std::optional<QByteArray> prend(std::uint8_t nb);
    // Whether a line of that connection waits (one that passes the test, when one is given),
    // and how many.
    bool contient(std::uint8_t nb, const std::function<bool(const QByteArray &)> &test = {}) const;
    std::size_t nombre(std::uint8_t nb) const;
    // The oldest waiting line of that connection.
    std::optional<QByteArray> premiere(std::uint8_t nb) const;
    // Forgets a connection's waiting lines.
    void oublie(std::uint8_t nb);
    std::size_t taille() const { return m_file.size(); }
    void vide() { m_file.clear(); m_postes = 0; m_servi.reset(); }

    // The dispatches posted to the event loop: one per waiting line, but never more than
    // MaxPostes at a time. The event loop runs the timers only between two rounds of posted
    // messages, and a round takes every message posted before it began: a flood of thousands of
    // lines, each posting its dispatch at once, would hold back the game's timers for the whole
    // flood. Each dispatch handled posts the next one.
    static constexpr std::size_t MaxPostes = 30;
    // Whether a dispatch must be posted now for a waiting line (it is then counted as posted).
    bool aPoster();
    // A dispatch is handled: false when nobody posted it (a direct call). A posted dispatch may
    // find no line, its line having been dropped or forgotten since.
    bool dispatchRecu();
private:
    std::size_t m_borne;
    std::size_t m_postes = 0;
    std::optional<std::uint8_t> m_servi;   // the connection whose line went last
    std::deque<std::pair<std::uint8_t, QByteArray>> m_file;
};

// The program's receive queue. Recoit cuts the bytes of slot nb into lines and queues them; each
// queued line gets one dispatch posted to the event loop, in turn (TFileReception::MaxPostes).
// A connection's lines are read only while fewer than MaxLignesParPair of them wait (a share of
// the queue when it holds less); the rest stays in the socket (UreseauSockets), so that a flooder
// is slowed to the pace its lines are dispatched at instead of filling the queue until the host
// must close it, and a guest behind its host takes the backlog in at its own pace instead of
// cutting its host. Nothing is dropped.
constexpr std::size_t MaxLignesParPair = 256;
// How many more lines of slot nb the queue takes now.
std::size_t PlaceEnFile(std::uint8_t nb);
void Recoit(std::uint8_t nb, const QByteArray &octets);
// Queues one whole line of slot nb (without its 0xFE) for dispatch.
void RecoitLigne(std::uint8_t nb, const QByteArray &ligne);
// Dispatches the oldest waiting line (the 0x406 message's handler).
void WMDataReseau();
// Dispatches the oldest waiting line of slot nb now, out of turn; whether there was one.
bool DispatcheLigne(std::uint8_t nb);
// Whether lines of slot nb wait for the dispatcher, and how many.
bool LignesEnAttente(std::uint8_t nb);
std::size_t NombreLignesEnAttente(std::uint8_t nb);
// Whether a line of slot nb that reads as a join request (of a player, a spectator or a probe)
// waits for the dispatcher.
bool DemandeEnAttente(std::uint8_t nb);
// The line of slot nb that the dispatcher takes next of it.
std::optional<QByteArray> PremiereLigne(std::uint8_t nb);
// Whether a line of slot nb of the message type waits for the dispatcher.
bool TypeEnAttente(std::uint8_t nb, std::uint8_t type);
// Drops the waiting lines of slot nb: its connection was closed to make room, and nothing of it
// may be dispatched under the number the newcomer gets.
void OublieLignes(std::uint8_t nb);
// The splitter of a slot, emptied when the slot is freed.
TDecoupeur &Decoupeur(std::uint8_t nb);
void resetReception();

// Every dispatched line is appended to logres.txt when set (a hidden option of the main window).
extern bool Logres;

} // namespace Ureseau
