#include "net/UreseauPlaces.h"

namespace Ureseau {

Place PlaceDe(const TEtatSlot &e, std::int64_t maintenant)
{
    // Closing: once its answer is out, the slot is free to go.
    if (!e.connecte)
        return e.enEnvoi ? Place::Indisponible : Place::Perdue;
    if (e.fermee)
        return Place::Indisponible;   // what was read closed it: it goes its own way
    if (e.demande)
        return e.refuseeDOffice ? Place::Refusee : Place::Indisponible;
    if (e.lignes)
        return Place::Perdue;
    if (e.demandes > 0)
        return Place::Repondue;
    if (e.parle)
        return Place::Bavarde;
    return maintenant - e.depuis >= GraceNouveauVenuMs ? Place::Muette : Place::Nouvelle;
}

std::optional<TRangPlace> RangPlace(Place p, bool recidiviste, bool pourUnRecidiviste, std::uint64_t arrivee)
{
    if (p == Place::Indisponible || (p == Place::Nouvelle && pourUnRecidiviste && !recidiviste))
        return std::nullopt;
    return TRangPlace{p > Place::Refusee, !recidiviste, p, arrivee};
}

bool FermeeSansPlace(Place p, bool lignes)
{
    return p == Place::Muette || p == Place::Bavarde || p == Place::Nouvelle || (p == Place::Perdue && lignes);
}

} // namespace Ureseau
