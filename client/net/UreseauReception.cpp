// The receive path: the line splitter, the queue of received lines and their dispatch.

#include "net/UreseauReception.h"

#include "game/Uextensions.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <algorithm>
#include <map>

namespace Ureseau {

bool Logres = false;
int LimiteFileReception = TailleFileReception;

// The unfinished line stays in m_encours between calls, so a line split over two reads is
// completed by the second: "ab", then "c" and 0xFE, gives the single line "abc".
QList<QByteArray> TDecoupeur::ajoute(const QByteArray &octets)
{
    QList<QByteArray> lignes;
    for (char c : octets) {
        if (c == Fin) {
            if (!m_tropLongue) {
                // A zero byte cuts the line: nothing after it reaches the dispatcher.
                const qsizetype zero = m_encours.indexOf('\0');
                if (zero >= 0)
                    m_encours.truncate(zero);
                if (!m_encours.isEmpty())
                    lignes << m_encours;
            }
            m_encours.clear();
            m_tropLongue = false;
            continue;
        }
        if (m_tropLongue)
            continue;
        // The test comes before the byte is added: a line of exactly 32768 bytes passes, and byte
        // 32769 condemns it. It is counted here, once; the rest is skipped up to its 0xFE, which
        // clears the flag for the next line.
        if (m_encours.size() >= LimiteLigne) {
            ++tropLongues;
            m_tropLongue = true;
            m_encours.clear();
            continue;
        }
        m_encours += c;
    }
    return lignes;
}

namespace {

bool estChat(const QByteArray &ligne)
{
    return !ligne.isEmpty() && std::uint8_t(ligne[0]) == MsgChat;
}

} // namespace

std::optional<std::uint8_t> TFileReception::ajoute(std::uint8_t nb, const QByteArray &ligne)
{
    std::optional<std::uint8_t> aFermer;
    if (m_file.size() >= m_borne) {
        std::map<std::uint8_t, std::size_t> parSlot;
        for (const auto &e : m_file)
            ++parSlot[e.first];
        // The incoming line counts too. With a bound of 4, slots 1, 1, 2, 2 waiting and a line
        // arriving from 2, the counts are 2 and 3, so slot 2 is picked. On a tie max_element keeps
        // the first, hence the lowest number.
        ++parSlot[nb];
        const std::uint8_t pire = std::max_element(parSlot.begin(), parSlot.end(), [](const auto &a, const auto &b) {
                                      return a.second < b.second;
                                  })->first;
        // Chat relayed from a flooding spectator can fill a guest's queue with its host's lines
        // while the guest lags: the chat goes, the connection and its game lines stay.
        const auto chats = std::erase_if(m_file, [pire](const auto &e) { return e.first == pire && estChat(e.second); });
        if (chats == 0) {
            // The picked slot has no waiting chat to give up. If the new line is itself chat, that
            // line alone is lost and no connection is closed.
            if (nb == pire && estChat(ligne))
                return std::nullopt;
            aFermer = pire;
            oublie(pire);
        }
    }
    // An empty aFermer differs from any nb, so the line is stored unless its own connection is the
    // one to close.
    if (aFermer != nb)
        m_file.emplace_back(nb, ligne);
    return aFermer;
}

std::optional<std::pair<std::uint8_t, QByteArray>> TFileReception::prend()
{
    if (m_file.empty())
        return std::nullopt;
    // The oldest line of the first connection after the one served last, in the order of their
    // numbers, round and round.
    const auto rang = [this](std::uint8_t nb) { return std::pair(m_servi && nb <= *m_servi, nb); };
    auto choisie = m_file.begin();
    // False sorts before true, so numbers above the last one served come first: with 3 served last
    // and 1, 3 and 5 waiting, the turns go 5, 1, 3. The strict comparison keeps the earliest entry
    // of a connection, which preserves the order of its lines.
    for (auto i = m_file.begin(); i != m_file.end(); ++i)
        if (rang(i->first) < rang(choisie->first))
            choisie = i;
    auto e = std::move(*choisie);
    m_file.erase(choisie);
    m_servi = e.first;
    return e;
}

std::optional<QByteArray> TFileReception::prend(std::uint8_t nb)
{
    const auto i = std::find_if(m_file.begin(), m_file.end(), [nb](const auto &e) { return e.first == nb; });
    if (i == m_file.end())
        return std::nullopt;
    QByteArray ligne = std::move(i->second);
    m_file.erase(i);
    return ligne;
}

bool TFileReception::contient(std::uint8_t nb, const std::function<bool(const QByteArray &)> &test) const
{
    return std::any_of(m_file.begin(), m_file.end(),
                       [&](const auto &e) { return e.first == nb && (!test || test(e.second)); });
}

std::size_t TFileReception::nombre(std::uint8_t nb) const
{
    return std::size_t(std::count_if(m_file.begin(), m_file.end(), [nb](const auto &e) { return e.first == nb; }));
}

std::optional<QByteArray> TFileReception::premiere(std::uint8_t nb) const
{
    const auto i = std::find_if(m_file.begin(), m_file.end(), [nb](const auto &e) { return e.first == nb; });
    return i == m_file.end() ? std::nullopt : std::optional<QByteArray>(i->second);
}

void TFileReception::oublie(std::uint8_t nb)
{
    std::erase_if(m_file, [nb](const auto &e) { return e.first == nb; });
}

bool TFileReception::aPoster()
{
    // Dropped lines can leave more dispatches posted than lines waiting, hence >=. With 100 lines
    // waiting, 30 are posted; once one is handled and its line taken, 29 is below min(99, 30) and
    // one more may go.
    if (m_postes >= std::min(m_file.size(), MaxPostes))
        return false;
    ++m_postes;
    return true;
}

bool TFileReception::dispatchRecu()
{
    // The counter is unsigned: without this test a direct call would wrap it to a huge value, and
    // aPoster would then refuse to post.
    if (m_postes == 0)
        return false;
    --m_postes;
    return true;
}

namespace {

TFileReception file;
std::map<std::uint8_t, TDecoupeur> decoupeurs;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

void journal(const QByteArray &ligne)
{
    QFile f(Uextensions::appdata() + QStringLiteral("logres.txt"));
    if (f.open(QIODevice::Append)) {
        f.write(LigneMasquee(ligne) + "\r\n");
        f.flush();
    }
}

std::size_t borne()
{
    // The floor of 2 keeps borne() / 2 at 1 or more in PlaceEnFile; with a bound of 1 no slot
    // would ever have room.
    return std::size_t(std::clamp(LimiteFileReception, 2, TailleFileReception));
}

void posteDispatches()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The application is tested first, so that nothing is counted as posted when there is no event
    // loop to post to. The loop ends because each true answer raises m_postes towards its limit.
    while (app && file.aPoster())
        QMetaObject::invokeMethod(app, [] { WMDataReseau(); }, Qt::QueuedConnection);
}

} // namespace

TDecoupeur &Decoupeur(std::uint8_t nb)
{
    return decoupeurs[nb];
}

void RecoitLigne(std::uint8_t nb, const QByteArray &ligne)
{
    if (ligne.isEmpty())
        return;
    file.fixeBorne(borne());
    if (const auto flood = file.ajoute(nb, ligne)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("File de reception pleine : fermeture du slot %1").arg(*flood));
        // The waiting lines of that slot have already left the queue. If the sender is the one
        // closed, its new line was not stored either, so there is nothing to post.
        FermeSocket(*flood);
        if (*flood == nb)
            return;
    }
    posteDispatches();
}

void Recoit(std::uint8_t nb, const QByteArray &octets)
{
    TDecoupeur &d = Decoupeur(nb);
    const int avant = d.tropLongues;
    // All the lines are cut before the first is queued, so the splitter is no longer in use when
    // RecoitLigne runs, which may close a socket.
    const QList<QByteArray> lignes = d.ajoute(octets);
    if (d.tropLongues != avant)
        if (Uextensions::DebugActif())
            debug(QStringLiteral("!!! LineLimitExceeded len=%1").arg(TDecoupeur::LimiteLigne));
    for (const QByteArray &l : lignes)
        RecoitLigne(nb, l);
}

void WMDataReseau()
{
    // Counted off before posteDispatches runs, so that the place this dispatch held can go to the
    // next one. The line is then moved out of the queue, and stays valid whatever its handling
    // does to the queue.
    const bool poste = file.dispatchRecu();
    const auto e = file.prend();
    if (!e) {
        // A dropped line's dispatch was posted before it was dropped: nothing is amiss.
        if (poste)
            return;
        const QString texte = QStringLiteral("Pb reseau : pas de donnée prete !!!");
        debug(texte);
        Uinterface::StartMess(0, texte);
        return;
    }
    // Before the line runs: a box it opens dispatches the next lines from its own loop.
    posteDispatches();
    DataReseau(e->second, e->first);
    if (Logres)
        journal(e->second);
    RelitRetenu(e->first);
    ReprendLaFile();
}

bool DispatcheLigne(std::uint8_t nb)
{
    // Its posted dispatch, if any, finds the line gone, as for a dropped line.
    const auto ligne = file.prend(nb);
    if (!ligne)
        return false;
    DataReseau(*ligne, nb);
    if (Logres)
        journal(*ligne);
    ReprendLaFile();
    return true;
}

bool LignesEnAttente(std::uint8_t nb)
{
    return file.contient(nb);
}

std::size_t NombreLignesEnAttente(std::uint8_t nb)
{
    return file.nombre(nb);
}

std::size_t PlaceEnFile(std::uint8_t nb)
{
    // Half the queue at most, so that a guest's host and one other connection never fill it.
    const std::size_t part = std::min<std::size_t>(MaxLignesParPair, borne() / 2);
    // With the default bound the share is min(256, 2048) = 256, so 200 waiting lines leave room
    // for 56. The comparison keeps the unsigned subtraction from wrapping when more than the share
    // is waiting.
    const std::size_t n = file.nombre(nb);
    return n < part ? part - n : 0;
}

bool DemandeEnAttente(std::uint8_t nb)
{
    return file.contient(nb, [](const QByteArray &l) {
        const auto d = LitDemandeEntree(l);
        return d && d->genre >= 1 && d->genre <= 3;   // a player, a spectator, a probe
    });
}

std::optional<QByteArray> PremiereLigne(std::uint8_t nb)
{
    return file.premiere(nb);
}

bool TypeEnAttente(std::uint8_t nb, std::uint8_t type)
{
    return file.contient(nb, [type](const QByteArray &l) { return !l.isEmpty() && std::uint8_t(l[0]) == type; });
}

void OublieLignes(std::uint8_t nb)
{
    file.oublie(nb);
}

void resetReception()
{
    // This also forgets the count of posted dispatches and the slot served last. Clearing the
    // splitters loses half-received lines and invalidates any reference obtained from Decoupeur.
    file.vide();
    decoupeurs.clear();
    Logres = false;
    LimiteFileReception = TailleFileReception;
}

} // namespace Ureseau
