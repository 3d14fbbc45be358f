#pragma once
// Which waiting connection of a hosted table gives its slot up to a newcomer when every slot is in
// use: what each one is to the newcomer, from what its socket showed and the time, and the order
// they go in. Only the decision lives here; reading the sockets and closing the one chosen are the
// admission's (UreseauAdmission.cpp).

#include <cstdint>
#include <optional>
#include <tuple>

namespace Ureseau {

// How long a newcomer may say nothing before its silence counts: its join is on its way.
constexpr std::int64_t GraceNouveauVenuMs = 1000;

// What a waiting connection is to a newcomer who needs a slot, the first given first.
enum class Place {
    Perdue,     // closed anyway: closing with its answer out, or only lines that are no join wait
    Refusee,    // its next line is a join refused at once: answered now, it makes room
    Muette,     // has said nothing for longer than a join takes to come
    Bavarde,    // has sent bytes but no whole line: a byte, a partial line
    Repondue,   // its join was answered and it stays (a probe, a password asked)
    Nouvelle,   // has just come and said nothing yet: its join may be on its way (not given to a
                // newcomer from an address closed lately, unless from such an address itself)
    Indisponible // never given: a join of it waits for its answer, or it is already closing on its
                 // own (its answer still going out, or what was read closed it)
};

// What the socket of a waiting connection showed, once what waited in the system for it was read
// (connected) or handed to the system (closing).
struct TEtatSlot {
    bool connecte = true;         // connected when looked at
    bool enEnvoi = false;         // closing, with bytes still going out
    bool fermee = false;          // connected, but what was read closed it
    bool demande = false;         // a join of it has come and waits for its answer
    bool refuseeDOffice = false;  // that join is refused whatever comes
    bool lignes = false;          // lines of it wait to be dispatched
    int demandes = 0;             // joins of it already answered
    bool parle = false;           // it has sent bytes
    std::int64_t depuis = 0;      // when it came (ms, Uextensions::Maintenant)
};

Place PlaceDe(const TEtatSlot &e, std::int64_t maintenant);

// The order in which waiting connections give their slot up: the smallest first (one closed anyway
// or refused first, then those of addresses closed lately without a place, then by Place, then the
// oldest). None when it keeps its slot: a join waits for its answer, or it has just come and the
// newcomer is from an address closed lately while it is not.
using TRangPlace = std::tuple<bool, bool, Place, std::uint64_t>;
std::optional<TRangPlace> RangPlace(Place p, bool recidiviste, bool pourUnRecidiviste, std::uint64_t arrivee);

// Whether the address of a connection closed for a newcomer goes among those closed without a
// place: it held its slot without a join (silent, a byte) or with only lines that are no join.
bool FermeeSansPlace(Place p, bool lignes);

} // namespace Ureseau
