// Which waiting connection of a full host gives its slot up to a newcomer: what each one is, from
// what its socket showed and the time, and the order they go in. The sockets and the storms that
// drive this are in the app's session and hostile-peer tests; here, the decision case by case.

#include "net/UreseauPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Ureseau;

namespace {

// Shared arrival time of every slot. The cases give the clock as an offset from it, so what they
// test is the time elapsed since arrival.
constexpr std::int64_t Arrivee = 50000;

// A plain function pointer, so a case can only pass a lambda without captures. Fields the lambda
// leaves alone keep the defaults of TEtatSlot: changing a default there changes what these cases
// test.
TEtatSlot etat(void (*change)(TEtatSlot &))
{
    TEtatSlot e;
    e.depuis = Arrivee;
    change(e);
    return e;
}

// The limit of the grace belongs to the silent: at 50000 + GraceNouveauVenuMs - 1 a mute
// connection is still Nouvelle, one millisecond later it is Muette. A single byte makes it Bavarde
// at once, without waiting for the grace. When several flags are set, their precedence counts:
// fermee wins over refuseeDOffice, and once connecte is false a pending demande no longer protects
// the slot, only enEnvoi does.
TEST(PlacesSlot, CeQuEstUneConnexionEnAttente)
{
    const struct {
        const char *nom;
        TEtatSlot e;
        std::int64_t maintenant;
        Place attendue;
    } cas[] = {
        {"vient d'arriver, muette", etat([](TEtatSlot &) {}), Arrivee, Place::Nouvelle},
        {"muette, la grâce presque passée", etat([](TEtatSlot &) {}), Arrivee + GraceNouveauVenuMs - 1, Place::Nouvelle},
        {"muette, la grâce passée", etat([](TEtatSlot &) {}), Arrivee + GraceNouveauVenuMs, Place::Muette},
        {"un octet, une ligne partielle", etat([](TEtatSlot &e) { e.parle = true; }), Arrivee, Place::Bavarde},
        {"sa demande répondue, elle reste", etat([](TEtatSlot &e) { e.parle = true, e.demandes = 1; }),
         Arrivee + 60000, Place::Repondue},
        {"des lignes qui ne sont pas des demandes", etat([](TEtatSlot &e) { e.parle = true, e.lignes = true; }),
         Arrivee, Place::Perdue},
        {"une demande attend sa réponse",
         etat([](TEtatSlot &e) { e.parle = true, e.lignes = true, e.demande = true; }), Arrivee + 60000,
         Place::Indisponible},
        {"une demande refusée d'office",
         etat([](TEtatSlot &e) { e.parle = true, e.lignes = true, e.demande = true, e.refuseeDOffice = true; }),
         Arrivee, Place::Refusee},
        {"fermée par ce qui a été lu",
         etat([](TEtatSlot &e) { e.fermee = true, e.lignes = true, e.demande = true, e.refuseeDOffice = true; }),
         Arrivee + 60000, Place::Indisponible},
        {"se ferme, sa réponse encore en route", etat([](TEtatSlot &e) { e.connecte = false, e.enEnvoi = true; }),
         Arrivee, Place::Indisponible},
        {"se ferme, sa réponse partie", etat([](TEtatSlot &e) { e.connecte = false, e.demande = true; }), Arrivee,
         Place::Perdue},
    };
    // The casts to int make a failure print the two values as plain numbers.
    for (const auto &c : cas)
        EXPECT_EQ(int(PlaceDe(c.e, c.maintenant)), int(c.attendue)) << c.nom;
}

// A waiting connection as the newcomer's policy sees it.
struct Candidate {
    const char *nom;
    Place place;
    // True for an address closed recently, as opposed to an honest one.
    bool recidiviste;
    // Order of arrival: the smaller number is the older connection.
    std::uint64_t arrivee;
};

// The names of the connections that may give up their slot, the first to go first.
std::vector<std::string> ordre(std::vector<Candidate> v, bool pourUnRecidiviste)
{
    // An empty rank means the connection keeps its slot, so it never enters the list. The pairs
    // sort by rank first; the name is compared only between equal ranks.
    std::vector<std::pair<TRangPlace, std::string>> rangs;
    for (const Candidate &c : v)
        if (const auto r = RangPlace(c.place, c.recidiviste, pourUnRecidiviste, c.arrivee))
            rangs.emplace_back(*r, c.nom);
    std::sort(rangs.begin(), rangs.end());
    std::vector<std::string> noms;
    for (const auto &[r, nom] : rangs)
        noms.push_back(nom);
    return noms;
}

// The criteria apply in turn: lost or refused first, then recently closed addresses, then the
// kind, then age. In the second case the honest "perdue" (arrival 3) and "refusee" (2) both go
// before "muette recidiviste", although it came first.
TEST(PlacesSlot, LOrdreDansLequelEllesCedentLeurSlot)
{
    using V = std::vector<std::string>;
    const struct {
        const char *nom;
        std::vector<Candidate> attente;
        // Describes the newcomer, not those waiting. When true, an honest Nouvelle is left out of
        // the list, while an honest Muette still yields.
        bool pourUnRecidiviste;
        V attendu;
    } cas[] = {
        {"une demande en attente garde son slot",
         {{"gardee", Place::Indisponible, true, 1}, {"repondue", Place::Repondue, false, 2}}, false, V{"repondue"}},
        {"fermée ou refusée d'abord, même d'une adresse honnête",
         {{"muette recidiviste", Place::Muette, true, 1}, {"refusee", Place::Refusee, false, 2},
          {"perdue", Place::Perdue, false, 3}},
         false, V{"perdue", "refusee", "muette recidiviste"}},
        {"les adresses fermées récemment avant les autres",
         {{"muette", Place::Muette, false, 1}, {"repondue recidiviste", Place::Repondue, true, 2}}, false,
         V{"repondue recidiviste", "muette"}},
        {"puis selon ce qu'elles sont",
         {{"nouvelle", Place::Nouvelle, false, 1}, {"repondue", Place::Repondue, false, 2},
          {"bavarde", Place::Bavarde, false, 3}, {"muette", Place::Muette, false, 4}},
         false, V{"muette", "bavarde", "repondue", "nouvelle"}},
        {"la plus ancienne d'abord entre égales",
         {{"muette 9", Place::Muette, true, 9}, {"muette 4", Place::Muette, true, 4}}, false,
         V{"muette 4", "muette 9"}},
        {"une nouvelle venue honnête reste pour une adresse fermée récemment",
         {{"nouvelle", Place::Nouvelle, false, 1}, {"nouvelle recidiviste", Place::Nouvelle, true, 2}}, true,
         V{"nouvelle recidiviste"}},
        {"une nouvelle venue honnête cède pour une adresse honnête",
         {{"nouvelle", Place::Nouvelle, false, 1}}, false, V{"nouvelle"}},
        {"une muette honnête cède même pour une adresse fermée récemment",
         {{"muette", Place::Muette, false, 1}}, true, V{"muette"}},
    };
    // Comparing whole vectors also checks who stays: a protected connection that showed up in the
    // list would fail the case.
    for (const auto &c : cas)
        EXPECT_EQ(ordre(c.attente, c.pourUnRecidiviste), c.attendu) << c.nom;
}

// Only for Perdue do the rows vary lignes, and there it decides: noted with lines, not noted
// without. Refusee and Repondue are not noted.
TEST(PlacesSlot, AdressesFermeesSansPlace)
{
    const struct {
        Place place;
        bool lignes;
        bool notee;
    } cas[] = {
        {Place::Nouvelle, false, true}, {Place::Muette, false, true},   {Place::Bavarde, false, true},
        {Place::Perdue, true, true},    {Place::Perdue, false, false},  {Place::Refusee, false, false},
        {Place::Repondue, false, false},
    };
    // The rows have no name, so the place and the flag identify the one that failed.
    for (const auto &c : cas)
        EXPECT_EQ(FermeeSansPlace(c.place, c.lignes), c.notee) << int(c.place) << ' ' << c.lignes;
}

} // namespace
