/*
 * Keeps the host's table listed in a web registry and reports on the game being played.
 * RequeteRegistre and RequetePartie turn the global game state into requests, and TClients holds a
 * separate web client for each kind, so that dropping one request leaves the others running. Two
 * timers do the upkeep: one sends a modification when Body(MaTable) differs from LastBodyTableMaj,
 * the other registers the table again whether it changed or not. They run only once
 * ArmeMinuteriesRegistre is called, and it must be called again after resetRegistre, which
 * destroys them with the clients.
 */
#include "net/UreseauRegistre.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "base/UwebClient.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/Uvotretable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Ureseau {

QByteArray LastBodyTableMaj;
// Both periods are in milliseconds, 15 seconds and 5 minutes. A change to them or to the two
// switches below takes effect at the next ArmeMinuteriesRegistre.
int PeriodeMaj = 15000;
int PeriodeRegeneration = 300000;
bool MajActive = true;
bool RegenerationActive = true;

namespace {

constexpr char FinA = char(0xFE), FinB = char(0xFF);

QByteArray ansi(const QString &s) { return Uextensions::EnAnsi(s); }
QByteArray texte(const QString &s) { return Uextensions::chgS(ansi(s)); }

struct TClients {
    Uweb::Client creation{QStringLiteral("SslHttpCreationTable"), Uweb::Reference | Uweb::Images};
    Uweb::Client modification{QStringLiteral("SslHttpModificationTable")};
    Uweb::Client destruction{QStringLiteral("SslHttpDestructionTable")};
    Uweb::Client deco{QStringLiteral("SslHttpdeco")};
    QTimer maj, regeneration;
    TClients()
    {
        QObject::connect(&maj, &QTimer::timeout, [] { MAJdeTablesTimer(); });
        QObject::connect(&regeneration, &QTimer::timeout, [] { RegenerateurDeTableTimer(); });
    }
};
std::unique_ptr<TClients> g_clients;

// Built on first use rather than as a static object, whose timers would be created before the
// application exists.
TClients &clients()
{
    if (!g_clients)
        g_clients = std::make_unique<TClients>();
    return *g_clients;
}


bool tableVivante()
{
    return Uextensions::PartieEnCours || Uvotretable::Visible();
}

// The name of the person who sat at a seat when the game started, else the computer's.
QString idDe(int seat)
{
    const Tjou &j = Uia::jou[seat];
    if (seat == 1)
        return j.pseudo;
    if (j.DebutHumain)
        return j.DebutPseudo;
    return QStringLiteral("bot") + QString::number(seat - 1);
}

} // namespace

QByteArray Body(const table &t)
{
    QByteArray b = ansi(t.ip) + FinB + char(t.ID) + FinB + ansi(t.NomServ) + FinA;
    // Fields are found by position, so an empty seat still writes its separator: with only seats 1
    // and 3 taken, the first name is followed by two 0xFF, then the third name and two more.
    for (int k = 1; k <= 4; ++k)
        b += (t.connected[k] ? ansi(t.NomJou[k]) : QByteArray()) + FinB;
    b += char(t.nombre);
    b += FinB;
    b += char(t.etat);
    b += FinB + ansi(t.commentaire) + FinB + (t.tableFFT ? "f" : "n") + FinB + (t.HorsClassement ? "h" : "c") + FinB
         + QByteArray::number(t.ModeEntree) + FinB + ansi(t.port);
    return b;
}

// The koa value tells the registry what is asked: here 2 goes with a modification, 3 with a
// removal and 4 with a renewed registration. The iatype argument is sent with 1 only and ignored
// otherwise.
Uweb::Requete RequeteRegistre(int koa, const QByteArray &iatype)
{
    const table &t = MaTable;
    Uweb::Requete r(Uweb::ScriptJeu("jeu"));
    r.ajoute("ver", texte(Uextensions::ApplicationVersion()))
        .ajoute("koa", koa)
        .ajoute("head", Uextensions::chgS(ansi(t.ip) + FinB + char(t.ID) + FinB + ansi(t.NomServ)))
        .ajoute("body", Uextensions::chgS(Body(t)))
        .ajoute("id", IdInstallation())
        .ajoute("pseudo", texte(Uextensions::MonPseudo))
        .ajoute("hashpass", Uextensions::hashpass(Uoptions::password));
    if (koa == 1)
        r.ajoute("iatype", iatype);
    r.ajoute("compet", QByteArray(Uextensions::espaceCompetition ? "True" : "False"));
    return r;
}

Uweb::Requete RequetePartie(std::uint8_t etat)
{
    Uweb::Requete r(Uweb::ScriptJeu("parties"));
    r.ajoute("contrat", Uextensions::Cmax)
        .ajoute("etat", etat)
        .ajoute("serveur", texte(Uextensions::MonPseudo))
        .ajoute("preneur", Uextensions::Cmeneur)
        .ajoute("IDpartie", ansi(Uextensions::IDpartie));
    for (int i = 1; i <= Uia::nombre && i <= 5; ++i)
        r.ajoute("pseudo[" + QByteArray::number(i) + ']', texte(idDe(i)));
    return r;
}

Uweb::Client &ClientCreationTable() { return clients().creation; }

void NewMajTable()
{
    TClients &c = clients();
    // Dropped before the host test, so an older modification is stopped even if this program no
    // longer hosts; otherwise the newer state replaces it.
    c.modification.abandonne();
    if (!IsServ)
        return;
    const Uweb::Requete r = RequeteRegistre(2);
    c.modification.get(r.url());
}

// A registration that fails is told, with what failed and where; the reply itself is not read.
void InscriptionFinie(const Uweb::Reponse &r)
{
    if (r.ok) {
        SuccesWeb(QStringLiteral("registre"));
        return;
    }
    Uboites::Message(QStringLiteral("Erreur !\n\rLa table n'a pas pu être inscrite sur le serveur : ") + r.texte(),
                     QStringLiteral("Connexion impossible"));
    ErreurWeb(QStringLiteral("registre"), r.pourBarre());
}

void RegenereTable()
{
    TClients &c = clients();
    // A registration under way is left to finish. The return comes before LastBodyTableMaj is
    // touched, since no new body is sent in that case.
    if (c.creation.occupe())
        return;
    LastBodyTableMaj = Body(MaTable);
    const Uweb::Requete r = RequeteRegistre(4);
    c.creation.get(r.url(), InscriptionFinie);
}

void DestructionTable()
{
    TClients &c = clients();
    // Pending modifications and registrations go first, so that none follows the removal and lists
    // the table again. This is done even when the test below then sends nothing.
    c.modification.abandonne();
    c.creation.abandonne();
    c.destruction.abandonne();
    // Only the host's own table leaves the registry, and only an Internet table was ever in it.
    if (!IsServ || !(JeuInternet || LanceInt))
        return;
    const Uweb::Requete r = RequeteRegistre(3);
    c.destruction.get(r.url());
}

bool DestructionEnCours()
{
    // Tests g_clients directly, because going through clients() would build the clients and timers
    // just to answer the question.
    return g_clients && g_clients->destruction.occupe();
}

void SurveilleDeco(std::uint8_t etat)
{
    TClients &c = clients();
    c.deco.abandonne();
    c.deco.get(RequetePartie(etat).url());
}

void MAJdeTablesTimer()
{
    if (!tableVivante() || !JeuInternet || !IsServ)
        return;
    const QByteArray b = Body(MaTable);
    if (b == LastBodyTableMaj)
        return;
    // Recorded before sending, so the following ticks stay silent until something in the body
    // changes, such as a player's name or the comment.
    LastBodyTableMaj = b;
    NewMajTable();
}

void RegenerateurDeTableTimer()
{
    if (tableVivante() && (JeuInternet || LanceInt) && IsServ)
        RegenereTable();
}

void ArmeMinuteriesRegistre()
{
    TClients &c = clients();
    auto arme = [](QTimer &t, int periode, bool actif) {
        // A zero period must not reach start: a QTimer with interval 0 fires at each pass of the
        // event loop. A timer that is switched off still receives its positive period, ready for a
        // later start.
        if (actif && periode > 0) {
            t.start(periode);
        } else {
            t.stop();
            if (periode > 0)
                t.setInterval(periode);
        }
    };
    arme(c.maj, PeriodeMaj, MajActive);
    arme(c.regeneration, PeriodeRegeneration, RegenerationActive);
}

void resetRegistre()
{
    g_clients.reset();
    LastBodyTableMaj.clear();
    PeriodeMaj = 15000;
    PeriodeRegeneration = 300000;
    MajActive = true;
    RegenerationActive = true;
}

} // namespace Ureseau
