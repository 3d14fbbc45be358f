// The table protocol's dispatcher: the direction table, the host's admission rule, and the
// branch of each message type (the joins, kicks and pings, the social and server messages here;
// the game steps in UreseauJeu.cpp).

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "base/UinternetAmis.h"
#include "net/UConnexionJoueur.h"
#include "net/Uchat.h"
#include "net/UdescTournoi.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ulistespectateurs.h"
#include "net/Ulocal.h"
#include "net/Ureseau.h"
#include "net/UreseauChat.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauInfosTable.h"
#include "net/UreseauJeu.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSession.h"
#include "net/UreseauSockets.h"
#include "net/Uvotretable.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <map>

namespace Ureseau {

namespace {

// Turns a received line into an action. DataReseau reads the type byte, stops a connection not yet
// admitted, asks SensPermis whether this sender may use the type, then runs a branch here or
// passes the line to BrancheJeu; autre reports what is left. On a host, joins go through juge and
// end in AdmetJoueur, the accept window or a spectator place; on a guest, the answer lands in
// reponseEntree. MaTable and spectateurs hold the slot of each person, which is how expediteur
// ties a connection to a name.
void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// ---- The direction table ---------------------------------------------------------------------------

// What a guest or a spectator sends to its host.
bool typeInvite(std::uint8_t t)
{
    // Contracts, cards, pings and chat stand both here and in typeHote, as they travel both ways.
    // A host refuses from its guests what this list lacks, so a new guest message needs its line
    // here as well as its branch in the dispatcher.
    switch (t) {
    case MsgDemandeEntree:
    case MsgPing:
    case MsgPong:
    case MsgContrat:
    case MsgCarte:
    case MsgChien:
    case MsgAppel:
    case MsgPret:
    case MsgBeep:
    case MsgChat:
    case MsgPrierDeJouer:
    case MsgVoix:
    case MsgDemandePartie:
    case MsgDemandeSpectateurs:
        return true;
    default:
        return false;
    }
}

// What a host sends to its guests and spectators.
bool typeHote(std::uint8_t t)
{
    switch (t) {
    case MsgReponseEntree:
    case MsgKick:
    case MsgPing:
    case MsgInfosTable:
    case MsgNouvelleDonne:
    case MsgContrat:
    case MsgCarte:
    case MsgChien:
    case MsgDepart:
    case MsgNouvellePartie:
    case MsgInfosTableSonde:
    case MsgBeep:
    case MsgChat:
    case MsgPrierDeJouer:
    case MsgVoix:
    case MsgAppel:
    case MsgInvitationJoueur:
    case MsgListeSpectateurs:
        return true;
    default:
        return false;
    }
}

// What only a tournament or live server sends.
bool typeServeur(std::uint8_t t)
{
    switch (t) {
    case MsgMessageURL:
    case MsgPlacementJoueurs:
    case MsgScoreDefi:
    case MsgReprisePartie:
    case MsgDemandeIA:
    case MsgConnecteServeur:
    case MsgMessageTournoi:
    case MsgInscriptionTournoi:
    case MsgRotation:
    case MsgDescTournoi:
    case MsgRefusTournoi:
    case MsgMessageLive:
    case MsgDonneLive:
    case MsgScoreLive:
        return true;
    default:
        return false;
    }
}

// Tells a type this program knows from one it has no name for. SensPermis lets an unknown type
// from a host or a server through so that autre can tell the player; a known type left out of here
// would pass the same way.
bool connu(std::uint8_t t)
{
    return typeInvite(t) || typeHote(t) || typeServeur(t) || t == MsgPlacementChoisi || t == MsgEntreeTournoiServeur
           || t == MsgReponseIA || t == MsgDemandeInscriptionTournoi || t == MsgEntreeTournoi || t == MsgEntreeLive
           || t == MsgPliLive || t == MsgScoreDonneLive;
}

bool slotServeur(std::uint8_t nb)
{
    // The range is tested first, since nb indexes WhatToDo and AucunSlot or another odd number
    // must not.
    return nb >= 1 && nb <= NbSlots
           && (WhatToDo[nb] == Genre::Tournoi || WhatToDo[nb] == Genre::Live || WhatToDo[nb] == Genre::ServeurTournoi);
}

// ---- Texts shown in boxes ----------------------------------------------------------------------------

QString court(const QString &t)
{
    return t.left(100);
}

// A received body as the debug log shows it: readable, and short, however long the line.
QString apercu(const QByteArray &corps)
{
    constexpr int Montre = 300;
    // The cut comes before the encoding, which can turn one byte into three characters: 300 bytes
    // give at most 900. A body of 1000 bytes shows its first 300 and says that 700 more follow.
    if (corps.size() <= Montre)
        return QString::fromLatin1(corps.toPercentEncoding());
    return QString::fromLatin1(corps.left(Montre).toPercentEncoding())
           + QStringLiteral("... (%1 octets de plus)").arg(corps.size() - Montre);
}

} // namespace

bool SensPermis(std::uint8_t type, std::uint8_t nb)
{
    // A line with no connection behind it has no sender to judge, so its type is not looked at.
    if (nb == AucunSlot)
        return true;
    // A server's connection first: at a live table this program also hosts its own table.
    if (slotServeur(nb) || (Ulive::IsLive && nb == MaTable.ServSock))
        return typeHote(type) || typeServeur(type) || !connu(type);
    // Unknown types are refused here, unlike those from a host or a server: a guest cannot make
    // the host's chat show the line of autre.
    if (IsServ)
        return typeInvite(type);
    if (nb == MaTable.ServSock)
        return typeHote(type) || !connu(type);
    // A guest listens to its host and to servers; a line from another slot is refused whatever its
    // type.
    return false;
}

// ---- Joins: the host's side ------------------------------------------------------------------------------

bool PseudoInvisible(const QString &nom)
{
    const auto invisible = [](char32_t c) {
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:   // soft hyphen, zero-width spaces and joiners, direction marks
            return true;
        default:
            // Letters and marks that fonts leave empty: the Hangul fillers, the grapheme joiner,
            // the variation selectors, the blank Braille pattern.
            return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x17B4
                   || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || (c >= 0xFE00 && c <= 0xFE0F)
                   || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x2800;
        }
    };
    // The test works on whole code points, because those from 0xE0100 on take two QChars and would
    // not be recognised one half at a time. all_of is true for an empty list, so an empty name
    // counts as invisible, while one visible letter among blanks is enough to pass.
    const auto points = nom.toUcs4();
    return std::all_of(points.begin(), points.end(), invisible);
}

// Carries the answers that need no table state; the two admissions build their own with the place
// and InfosTable(). The NonAdmis test matters for a person already seated who asks again: the
// refusal goes out but the seat's connection stays.
void RepondEntree(std::uint8_t nb, std::uint8_t code, const QString &motif)
{
    TReponseEntree r;
    r.code = code;
    r.motif = motif;
    EcritSurSlot(nb, LigneReponseEntree(r));
    // A connection turned away would hold its slot for nothing: the slot is given back at once,
    // for an honest newcomer, and the connection closes once the answer is out, gracefully, so that
    // the guest still reads why. The password asked is no refusal.
    if (code != CodeEntree::Accepte && code != CodeEntree::MotDePasseRequis && NonAdmis(nb))
        RendLeSlot(nb);
}

// The comparison is exact, entry by entry. juge asks it for a player's seat, not for a spectator's
// place.
bool Incompatibles(const QString &version)
{
    for (int k = 1; k <= 5; ++k)
        if (version == VersionsIncompatibles[k])
            return true;
    return false;
}

namespace {

void repond(std::uint8_t nb, std::uint8_t code, const QString &motif = QString())
{
    RepondEntree(nb, code, motif);
}

// One match is enough, the name or the id. The search covers the host as the table records it, the
// guests, the spectators, and last this program's own name and installation. juge calls it for
// internet play alone, so at a local table two players may bear the same name.
bool doublon(const TDemandeEntree &d)
{
    auto meme = [&d](const QString &nom, const QString &id) { return d.pseudo == nom || d.id == id; };
    if (meme(MaTable.NomServ, MaTable.IDServ))
        return true;
    for (int k = 1; k <= MaTable.nombre - 1 && k <= 4; ++k)
        if (MaTable.connected[k] && meme(MaTable.NomJou[k], MaTable.IntID[k]))
            return true;
    for (int j = 1; j <= 10; ++j)
        if (spectateurs[j].connected && meme(spectateurs[j].pseudo, spectateurs[j].intID))
            return true;
    return meme(Uextensions::MonPseudo, DeId(IdInstallation()));
}

// Declared ahead because tientUnePlace needs it, while the body stands further down with the chat.
bool expediteur(std::uint8_t nb, std::uint8_t &seat, QString &nom, bool &spectateur);

// The first free guest seat (table index), 0 for none.
int placeLibre()
{
    // Index i is seat i + 1, as the host has no entry here: a table of four searches indexes 1 to
    // 3, which are seats 2 to 4.
    for (int i = 1; i <= MaTable.nombre - 1 && i <= 4; ++i)
        if (!MaTable.connected[i])
            return i;
    return 0;
}

// The first free spectator place, 0 for none.
int placeDeSpectateur()
{
    for (int i = 1; i <= 10; ++i)
        if (!spectateurs[i].connected)
            return i;
    return 0;
}

// A connection holds at most one seat or spectator place.
bool tientUnePlace(std::uint8_t nb)
{
    // This answers as well as tests. When it returns true the DejaPresent reply is already
    // written, so the callers just stop. Without the test, a connection sending two requests would
    // take two seats.
    std::uint8_t seat = 0;
    QString nom;
    bool spectateur = false;
    if (!expediteur(nb, seat, nom, spectateur))
        return false;
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Entree refusee : le slot %1 tient deja la place de %2").arg(nb).arg(nom));
    repond(nb, CodeEntree::DejaPresent);
    return true;
}

// What a join gets as the table stands, the tests in their order (a request can be refused for its
// login before its password is looked at, for its password before the ignore list, and so on): a
// refusal (its code and reason), the password asked, or CodeEntree::Accepte when it goes on to its
// seat, its place or the host's accept window.
struct TJugement {
    // The constructor is not explicit, so that juge can return a braced list: {} is an acceptance,
    // {code} a refusal without words, {code, text} one with its reason.
    TJugement(std::uint8_t c = CodeEntree::Accepte, QString m = {}) : code(c), motif(std::move(m)) {}
    std::uint8_t code;
    QString motif;
};

// Judges without side effects: nothing is written, no seat is taken, and d is a copy. That lets
// RefuseeDOffice ask for the verdict on a line that entreeHote may judge again later.
TJugement juge(TDemandeEntree d)
{
    // Cut before the tests, so that the ignore list and the duplicate search see the name as
    // AdmetJoueur will store it.
    d.pseudo = d.pseudo.left(TnomMax);
    // No kind a join has, or no name to show: the line can never seat anyone.
    if (d.genre != 1 && d.genre != 2)
        return {CodeEntree::Refuse, QStringLiteral("Demande d'entrée non reconnue.")};
    if (PseudoInvisible(d.pseudo))
        return {CodeEntree::Refuse, QStringLiteral("Votre pseudo est vide : choisissez-en un pour rejoindre la table.")};
    const bool internet = JeuInternet || LanceInt;
    if (internet && d.authentifie == QLatin1String("0"))
        return {CodeEntree::AuthentificationRequise};
    if (MaTable.ModeEntree == 3) {
        // These versions are turned away before the password is looked at, so they are not sent
        // the question below.
        static const QStringList anciennes{QStringLiteral("1.02"), QStringLiteral("1.03"), QStringLiteral("1.04"),
                                           QStringLiteral("1.05")};
        if (anciennes.contains(d.version))
            return {CodeEntree::VersionIncompatible};
        // An empty password gets a question, not a refusal: RepondEntree leaves the slot alone and
        // the guest's side opens its password window. The table's password counts for its first 20
        // characters.
        if (d.motDePasse.isEmpty())
            return {CodeEntree::MotDePasseRequis};
        // Only the table's own password admits; a master password is never accepted.
        if (d.motDePasse != MaTable.password.left(20))
            return {CodeEntree::MauvaisMotDePasse};
    }
    if (Uinternet::InMesIgnore(d.pseudo))
        return {CodeEntree::Refuse, QStringLiteral("Vous avez été ajouté à la liste \"ignore\"")};
    if (internet && doublon(d))
        return {CodeEntree::DejaPresent};
    // A player's seat: first whether one is free, then the version, then the table's mode. A full
    // table therefore answers Pleine even to an incompatible version.
    if (d.genre == 1) {
        if (!placeLibre())
            return {CodeEntree::Pleine};
        if (Incompatibles(d.version))
            return {CodeEntree::VersionIncompatible};
        // Modes 1 to 3 are the ones served; another value refuses here instead of falling into the
        // direct seating of entreeHote.
        if (MaTable.ModeEntree < 1 || MaTable.ModeEntree > 3)
            return {CodeEntree::Refuse, QStringLiteral("Mode d'entrée de la table inconnu.")};
        return {};
    }
    if (!MaTable.SpectAuto)
        return {CodeEntree::PasDeSpectateurs};
    if (!placeDeSpectateur())
        return {CodeEntree::SpectateursPleins};
    return {};
}

} // namespace

bool RefuseeDOffice(const QByteArray &ligne)
{
    // False means that the line still needs its normal treatment: it is no join, cannot be read,
    // merely asks for the table's state (genre 3), would be accepted, or would be asked for the
    // password.
    if (ligne.isEmpty() || std::uint8_t(ligne[0]) != MsgDemandeEntree)
        return false;
    const auto d = LitDemandeEntree(ligne);
    if (!d || d->genre == 3)
        return false;
    const std::uint8_t code = juge(*d).code;
    return code != CodeEntree::Accepte && code != CodeEntree::MotDePasseRequis;
}

namespace {

// The host's way for a join: count the request, read it, serve a question about the table, stop a
// connection already seated, judge, then seat. CompteDemandeEntree comes first, so that a request
// it turns down costs no reading and gets no answer.
void entreeHote(const QByteArray &s, std::uint8_t nb)
{
    if (!CompteDemandeEntree(nb))
        return;
    auto lue = LitDemandeEntree(s);
    // An unreadable request closes a connection that holds no seat. From an admitted one the line
    // is just dropped, and the person stays at the table.
    if (!lue) {
        if (NonAdmis(nb))
            FermeSansDemande(nb);
        return;
    }
    TDemandeEntree d = *lue;
    d.pseudo = d.pseudo.left(TnomMax);
    // Genre 3 asks for the table's state and nothing else. It is served before juge, so that a
    // full or protected table answers too, and it takes no place.
    if (d.genre == 3) {
        EcritSurSlot(nb, LigneInfosTable(InfosTable(), true));
        return;
    }
    if (tientUnePlace(nb))
        return;
    // An acceptance also means that a place was free. Nothing takes one between here and the calls
    // of placeLibre() and placeDeSpectateur() below, so these do not return 0.
    const TJugement verdict = juge(d);
    if (verdict.code != CodeEntree::Accepte) {
        repond(nb, verdict.code, verdict.motif);
        return;
    }
    if (d.genre == 1) {
        // In mode 2 the host decides: the request goes to the accept window with its slot, and no
        // answer is written here. The other modes seat the player at once.
        if (MaTable.ModeEntree == 2) {
            // Ten players wait already for the host's answer: this request is dropped unanswered.
            if (!UConnexionJoueur::OuvreFenetre(d, nb) && Uextensions::DebugActif())
                debug(QStringLiteral("Demande de %1 laissee sans reponse : dix joueurs attendent deja").arg(d.pseudo));
        } else {
            AdmetJoueur(d, nb, placeLibre());
        }
        return;
    }
    const int j = placeDeSpectateur();
    socketAccepte[nb] = true;
    Tspectateur &sp = spectateurs[j];
    sp.NumSock = nb;
    sp.connected = true;
    sp.pseudo = d.pseudo;
    sp.intID = d.id;
    sp.IP = d.ip;
    TReponseEntree r;
    r.code = CodeEntree::Accepte;
    // 10 stands for a spectator's place, clear of the seats 1 to 5; reponseEntree tests this very
    // value.
    r.place = 10;
    r.infos = InfosTable();
    EcritSurSlot(nb, LigneReponseEntree(r));
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + d.pseudo + QStringLiteral(" entre en tant que spectateur")
                                      + QStringLiteral(" *** "));
    Usons::joueson(68, 0);
    if (!MaTable.SpectChat)
        Uextensions::EnvoieChat(true, QStringLiteral(" *** Attention : le chat des spectateurs est désactivé, vous ne "
                                                     "pourrez pas lire leurs dialogues *** "));
    Ulistespectateurs::Rafraichit();
}

} // namespace

// Seats a player at table index k and returns false if the connection already holds a place. The
// seat's record is filled in before InfosTable() is called, so that the state put in the answer is
// the table with the newcomer in it.
bool AdmetJoueur(const TDemandeEntree &d, std::uint8_t nb, int k)
{
    // Tested here as well, because this method can be called without passing through entreeHote.
    if (tientUnePlace(nb))
        return false;
    socketAccepte[nb] = true;
    // The first guest at four or five players sits across from the host.
    bool personne = true;
    for (int i = 1; i <= MaTable.nombre - 1 && i <= 4; ++i)
        personne = personne && !MaTable.connected[i];
    // The index given by the caller is replaced: 2 is seat 3 at a table of four, 3 is seat 4 at a
    // table of five. At three players, or once somebody is seated, k stands.
    if (personne && MaTable.nombre == 4)
        k = 2;
    else if (personne && MaTable.nombre == 5)
        k = 3;
    MaTable.NomJou[k] = d.pseudo.left(TnomMax);
    MaTable.IntID[k] = d.id;
    MaTable.Ver[k] = d.version;
    MaTable.ips[k] = d.ip;
    // Clamped before the narrowing: a protocol of 300 is kept as 255, where a plain cast would
    // give 44. EnvoieDonne reads this number to choose the form of the hands, and 0 gets them
    // plain.
    MaTable.Versions[k] = std::uint8_t(std::clamp(Uextensions::valeur(d.protocole, 0), 0, 255));
    // One guest below 7 is enough to turn this off for the whole table. It has to happen before
    // InfosTable() is built.
    if (MaTable.Versions[k] < 7)
        MaTable.appeldameok = false;
    MaTable.Sexe[k] = Sexe(d.sexe);
    MaTable.connected[k] = true;
    MaTable.EstPret[k] = true;
    MaTable.NumSock[k] = nb;
    TReponseEntree r;
    r.code = CodeEntree::Accepte;
    // The answer carries the seat, not the index: index 2 is told as seat 3.
    r.place = std::uint8_t(k + 1);
    r.infos = InfosTable();
    EcritSurSlot(nb, LigneReponseEntree(r));
    Uvotretable::afficheTable();
    if (Uvotretable::Visible())
        Uinterface::activation();
    EnvoieInfosTable(nb);
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + MaTable.NomJou[k] + QStringLiteral(" entre sur la table")
                                      + QStringLiteral(" *** "));
    Usons::joueson(66, 0);
    return true;
}

// ---- Joins: the guest's side ------------------------------------------------------------------------------

namespace {

// The guest's side of a join. A refusal gives the windows back and is shown. An acceptance is
// checked in full on a copy of the table before MaTable is touched, so an answer that makes no
// sense leaves the record as it was.
void reponseEntree(const QByteArray &s, std::uint8_t nb)
{
    const auto r = LitReponseEntree(s);
    if (!r)
        return;
    // A table's deal under way is left only through the your-table window or the start menu: an
    // answer in its middle would turn it into another kind of game. Only a server's rotation
    // seats the player at its next table, which leaves the deal; a refusal would leave this
    // program playing the server's deal alone. (A deal played alone is left by the join itself.)
    if (Uextensions::PartieEnCours && Uextensions::JeuEnReseau()
        && !(IsRotation && r->code == CodeEntree::Accepte)) {
        debug(QStringLiteral("Reponse d'entree ignoree : une donne est en cours"));
        return;
    }
    EtatReseau = TEtatReseau::Admis;
    if (nb >= 1 && nb <= NbSlots)
        EstConnecte[nb] = true;
    Uinterface::StopMess(1);
    if (r->code != CodeEntree::Accepte) {
        NbLastSock = nb;
        // The join came either from the internet lobby or from the local window; the one it came
        // from becomes usable again.
        if (LanceInt)
            Fenetres.BoutonsLobby(true);
        else
            Ulocal::Active(true);
        switch (r->code) {
        case CodeEntree::Pleine: Poste(WMDspTablePleine); break;
        case CodeEntree::DejaPresent: Poste(WMDspJoueurPresent); break;
        case CodeEntree::SpectateursPleins: Poste(WMDspSpectateursPleins); break;
        case CodeEntree::PasDeSpectateurs: Poste(WMDspPasDeSpectateurs); break;
        case CodeEntree::VersionIncompatible: Poste(WMDspVersionsIncompatibles); break;
        case CodeEntree::MotDePasseRequis: Uentreeprotegee::Montre(); break;
        case CodeEntree::MauvaisMotDePasse: Poste(WMWrongPassword); break;
        case CodeEntree::Refuse:
            // The reason and its link are stored before the message is posted, since the post
            // itself carries neither.
            MotifRefus = r->motif;
            MotifRefusURL = r->url;
            Poste(WMJoueurRefuse);
            break;
        case CodeEntree::AuthentificationRequise: Poste(WMAuthRequired); break;
        default:
            // Never silence: the player learns that the answer was not understood.
            Uboites::Message(QStringLiteral("Réponse inattendue du serveur (code %1)").arg(r->code),
                             QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
            FermeSocket(nb);
            break;
        }
        return;
    }
    // A seat the table cannot have is a reply not understood. A live server's table is this
    // program's own: it may seat it at seat 1.
    const bool spectateur = r->place == 10;
    const bool live = nb >= 1 && nb <= NbSlots && WhatToDo[nb] == Genre::Live;
    // An ordinary host sits at seat 1, so its guests get 2 to 5. A place of 1 is refused from a
    // host but kept from a live server, 6 to 9 are refused from both, and 10 was set apart above
    // as a spectator.
    if (!spectateur && (r->place < (live ? 1 : 2) || r->place > 5)) {
        Uboites::Message(QStringLiteral("Réponse inattendue du serveur (code %1)").arg(r->code),
                         QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
        FermeSocket(nb);
        return;
    }
    Uentreeprotegee::Cache();
    Fenetres.MenusEntreeAcceptee();
    table t = MaTable;
    TLecteur l(r->infos);
    const auto genre = LitInfosTable(l, t, LecturePayload::Reponse);
    // The second test needs the table's size, which is known once the state is read: seat 5 at a
    // table of four passes the first check and is stopped here.
    if (!genre || (!spectateur && r->place > t.nombre)) {
        Uboites::Message(QStringLiteral("Réponse inattendue du serveur (code %1)").arg(r->code),
                         QStringLiteral("Erreur table"), Uboites::Genre::Erreur);
        FermeSocket(nb);
        return;
    }
    MaTable = t;
    // A spectator has no seat of its own and is given seat 1 as its point of view.
    MaTable.Mapos = IsSpectateur || spectateur ? 1 : r->place;
    Fenetres.AppliqueModeChat();
    // A program already watching stays a spectator whatever place it is given; videPlaces lowers
    // the flag before a new join.
    IsSpectateur = IsSpectateur || spectateur;
    IsTournoi = genre->tournoi;
    IsTournoiJava = genre->tournoiJava;
    Ulive::IsLive = genre->live;
    if (Ulive::IsLive)
        Fenetres.MontreLiveScore();
    if (!IsTournoi) {
        if (LanceInt || Ulive::IsLive)
            Fenetres.CacheLobby();
        else
            Ulocal::Ferme();
    }
    Ufinpartie::RetourAuChat = Uchat::Actif();
    Uvotretable::Montre(Uvotretable::Arrivee::Rejoint);
    debug(QStringLiteral("VotreTable.show 2"));
    Fenetres.DemandeAccordALaTable();
}

// An update of a table already joined. It is read into a copy, so a line that fails halfway
// changes nothing.
void infosTable(const QByteArray &s)
{
    TLecteur l(s.mid(1));
    table t = MaTable;
    const auto genre = LitInfosTable(l, t, LecturePayload::MiseAJour);
    if (!genre)
        return;
    // This program's own seat was settled by the join answer, so it is carried over the copy.
    const std::uint8_t mapos = MaTable.Mapos;
    MaTable = t;
    MaTable.Mapos = mapos;
    IsTournoi = genre->tournoi;
    IsTournoiJava = genre->tournoiJava;
    Uvotretable::afficheTable();
    UDepartJoueur::Revenus();
}

void kick(const QByteArray &s, std::uint8_t nb)
{
    if (IsServ)
        return;
    // What is closed and reopened depends on where the player was. EtatReseau still tells that
    // here, which is why it goes back to Repos after the switch and not before.
    switch (EtatReseau) {
    case TEtatReseau::VotreTable:
        Uinterface::activation();
        Uvotretable::Ferme();
        if (LanceInt) {
            Fenetres.MontreLobby();
        } else {
            Fenetres.ActiveMain(true);
            Fenetres.lancemenu();
        }
        break;
    case TEtatReseau::Donne:
        Fenetres.lancemenu();
        if (JeuInternet) {
            JeuInternet = false;
            Fenetres.MontreLobby();
        } else {
            Fenetres.ActiveMain(true);
        }
        break;
    case TEtatReseau::FinDeDonne:
        Fenetres.DesactiveContinuer();
        break;
    default:
        break;
    }
    EtatReseau = TEtatReseau::Repos;
    NbLastSock = nb;
    Poste(WMDspKick);
    if (Uextensions::DebugActif())
        debug(QStringLiteral("Kick ") + MaTable.NomServ + QLatin1Char(' ') + QString::fromLatin1(s.mid(1).toHex()));
}

// ---- Pings, beeps, chat, nudges, greetings --------------------------------------------------------

struct TMyPing {
    // Made at the entry's first use and kept for later pings. While it is active the ping awaits
    // its answer and the entry is taken.
    QTimer *timer = nullptr;
    // Sent in the ping and returned by the pong; it is how pong finds the entry again.
    std::uint16_t id = 0;
    std::uint32_t start = 0;
    // Emptied once the answer is announced, so that a second pong with the same id says nothing.
    QString pseudo;
};
Arr<TMyPing, 1, 5> pings;

// When each sender last had a beep or a nudge relayed (ms).
std::map<std::uint8_t, std::int64_t> derniersRelais;
constexpr std::int64_t IntervalleRelais = 15000;

// Beeps and nudges share one clock per slot: after a beep relayed at 0 ms, a nudge is refused at
// 14999 and passes at 15000. A refused try does not move the clock, so insisting does not lengthen
// the wait.
bool relaiPermis(std::uint8_t nb)
{
    const std::int64_t t = Uextensions::Maintenant();
    const auto it = derniersRelais.find(nb);
    if (it != derniersRelais.end() && t - it->second < IntervalleRelais) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Relai refuse : le slot %1 a deja ete relaye il y a moins de 15 s").arg(nb));
        return false;
    }
    derniersRelais[nb] = t;
    return true;
}

// A peer's chat relayed to the others: a person types a few lines a second at most. A flood
// relayed whole would fill the connections of the slower players until the host cut them.
constexpr int RafaleChat = 20;                // lines relayed at once
constexpr std::int64_t IntervalleChat = 200;  // ms for each further line
std::map<std::uint8_t, std::int64_t> prochainsChats;   // when the slot's budget is whole again

bool chatRelaye(std::uint8_t nb)
{
    const std::int64_t t = Uextensions::Maintenant();
    // A slot not seen before starts at 0 and is raised to the present just below. The same max
    // keeps a long silence from saving up more than one full burst.
    std::int64_t &plein = prochainsChats[nb];
    plein = std::max(plein, t);
    // From a fresh start each line passed adds 200 ms. The 20th sees 3800, which is the limit, and
    // passes; the 21st in the same instant sees 4000 and is refused; 200 ms later one passes
    // again. A refused line adds nothing.
    if (plein - t > (RafaleChat - 1) * IntervalleChat)
        return false;
    plein += IntervalleChat;
    return true;
}

// Seat s is table index s - 1. Seat 1 is the host itself, without a connection, so it gives
// AucunSlot, as does a number that is no seat.
std::uint8_t slotDePlace(std::uint8_t seat)
{
    return seat >= 2 && seat <= 5 ? MaTable.NumSock[seat - 1] : AucunSlot;
}

bool maPlace(std::uint8_t seat)
{
    // Either record of the seat will do: videPlaces sets Uia::mapos to 0 for a join, while
    // MaTable.Mapos is set by the join answer.
    return seat == Uia::mapos || seat == MaTable.Mapos;
}

// A ping for this seat is answered on the slot it came from, with its own id. A host forwards one
// meant for another seat and adds the end mark if the line lacks it; a guest drops it.
void ping(const QByteArray &s, std::uint8_t nb)
{
    const auto p = LitPing(s);
    if (!p)
        return;
    if (maPlace(p->cible)) {
        EcritSurSlot(nb, LignePong(p->id));
        return;
    }
    if (IsServ)
        EcritSurSlot(slotDePlace(p->cible), s.endsWith(Fin) ? s : s + Fin);
}

void pong(const QByteArray &s)
{
    const auto id = LitPong(s);
    if (!id)
        return;
    for (int k = 1; k <= 5; ++k) {
        TMyPing &p = pings[k];
        if (!p.timer || p.id != *id || p.pseudo.isEmpty())
            continue;
        // Stopping the timer keeps the line about a missing answer from being shown. An answer
        // that comes after the five seconds is still announced with its real delay, unless the
        // entry has been used again since.
        p.timer->stop();
        // The difference is kept in 32 unsigned bits, so it stays right when the counter wraps
        // between the two readings.
        const std::uint32_t ms = Uextensions::getMillis() - p.start;
        Uextensions::EnvoieChat(true, QStringLiteral(" ***  PING : réponse de ") + p.pseudo + QStringLiteral(" en ")
                                          + QString::number(ms) + QStringLiteral("ms") + QStringLiteral(" *** "));
        p.pseudo.clear();
        return;
    }
}

void beep(const QByteArray &s, std::uint8_t nb)
{
    const auto cible = LitBeep(s);
    if (!cible)
        return;
    if (*cible == Uia::mapos) {
        Fenetres.Beep();
        return;
    }
    if (IsServ) {
        if (relaiPermis(nb))
            EcritSurSlot(slotDePlace(*cible), LigneBeep(*cible));
        return;
    }
    // A guest has nobody to forward to, so a beep that reaches it sounds whatever seat it names.
    Fenetres.Beep();
}

// The seat and name the host knows for a slot: a seated guest or a spectator.
bool expediteur(std::uint8_t nb, std::uint8_t &seat, QString &nom, bool &spectateur)
{
    // connected is tested along with the slot, so that a freed place lends its name to nobody.
    // When the slot is not found the three results are left untouched.
    for (int i = 1; i <= MaTable.nombre - 1 && i <= 4; ++i)
        if (MaTable.connected[i] && MaTable.NumSock[i] == nb) {
            seat = std::uint8_t(i + 1);
            nom = MaTable.NomJou[i];
            spectateur = false;
            return true;
        }
    for (int j = 1; j <= 10; ++j)
        if (spectateurs[j].connected && spectateurs[j].NumSock == nb) {
            seat = 0;
            nom = spectateurs[j].pseudo;
            spectateur = true;
            return true;
        }
    return false;
}

// Shows a received line and, on a host, relays it to the others first. The relay limit does not
// hold back the display: a line refused to the others still appears in the host's own chat.
void chat(const QByteArray &s, std::uint8_t nb)
{
    auto c = LitChat(s);
    if (!c)
        return;
    // No longer than what a program sends: a flood of long lines would stall the chat window.
    Uextensions::CoupeChat(c->texte);
    c->nom.truncate(TnomMax);
    if (IsServ && nb != AucunSlot) {
        // A guest speaks under the name and seat the host knows for its connection, and never in
        // the program's own notice voice.
        bool spectateur = false;
        if (!expediteur(nb, c->place, c->nom, spectateur))
            return;
        // What the sender wrote is overwritten before the relay, so the guests receive the
        // corrected form too: a line sent as notice 9 leaves as 1 or 2.
        c->genre = spectateur ? 2 : 1;
        if (chatRelaye(nb))
            Envoie(nb, LigneChat(*c));
        else if (Uextensions::DebugActif())
            debug(QStringLiteral("Chat du slot %1 non relaye : trop de lignes").arg(nb));
    }
    const int k = c->genre;
    const int seat = c->place;
    int couleur = 0;
    QString ligne;
    // Above 8 is a notice, 9 or 10 as EnvoieChat numbers them. It is shown as it stands, with no
    // name and in colour 0.
    if (k > 8) {
        ligne = c->texte;
    } else {
        // With the spectators' chat off, a player does not see their lines, while those who watch
        // still do. Players' lines pass in either case.
        if (!(IsSpectateur || k < 2 || MaTable.SpectChat))
            return;
        const QString nom = k == 2 ? c->nom + QStringLiteral(" (Spectateur)") : c->nom;
        ligne = nom + QStringLiteral("> ") + c->texte;
        couleur = seat >= 1 && seat <= Uia::nombre ? seat : 0;
    }
    Uchat::AjouteLigne(ligne, couleur);
    if (Uchat::Bulle) {
        // The remainder drops the notice part: 2 and 10 are a spectator's and go to bubble 0 with
        // the name, while 1 and 9 go to the bubble of the seat, if the table has that seat.
        if (k % 8 == 2)
            Uchat::Bulle(0, c->nom + QStringLiteral("> ") + c->texte);
        else if (seat >= 1 && seat <= Uia::nombre)
            Uchat::Bulle(std::uint8_t(seat), c->texte);
    }
}

void prierDeJouer(const QByteArray &s, std::uint8_t nb)
{
    const auto p = LitPrierDeJouer(s);
    if (!p)
        return;
    Prieur = p->source;
    Bizzz = p->genre == 2;
    // A nudge for this seat is shown. A host passes the others on, within the limit shared with
    // the beeps; a guest, having nobody to pass it to, shows what it receives.
    if (maPlace(p->cible)) {
        Poste(WMDspAvertissement);
        return;
    }
    if (IsServ) {
        if (relaiPermis(nb))
            EcritSurSlot(slotDePlace(p->cible), LignePrierDeJouer(*p));
        return;
    }
    Poste(WMDspAvertissement);
}

void voix(const QByteArray &s, std::uint8_t nb)
{
    const auto v = LitVoix(s);
    if (!v)
        return;
    // Without a place the sound is played for seat 0 and no seat is marked as speaking.
    const std::uint8_t seat = v->avecPlace ? v->place : 0;
    if (seat >= 1 && seat <= 5)
        Fenetres.SonVoix(seat);
    Usons::joueson(v->son, seat >= 1 && seat <= 5 ? seat : 0);
    // The host hears the voice first, then relays the line as it came, giving Envoie the sender's
    // slot and adding the end mark if it is missing.
    if (IsServ)
        Envoie(nb, s.endsWith(Fin) ? s : s + Fin);
}

void listeSpectateurs(std::uint8_t nb)
{
    QList<QString> noms;
    for (int j = 1; j <= 10; ++j)
        if (spectateurs[j].connected)
            noms << spectateurs[j].pseudo;
    EcritSurSlot(nb, LigneListeSpectateurs(noms));
}

void recoitSpectateurs(const QByteArray &s)
{
    const auto noms = LitListeSpectateurs(s);
    if (!noms)
        return;
    // The places are marked free before the list is read in, so that those who left disappear.
    // Names then fill places 1 to 10 in the order received, and further ones are ignored.
    for (int j = 1; j <= 10; ++j)
        spectateurs[j].connected = false;
    for (int j = 1; j <= noms->size() && j <= 10; ++j) {
        spectateurs[j].pseudo = (*noms)[j - 1];
        spectateurs[j].connected = true;
    }
    Ulistespectateurs::MajListeSpectateurs();
}

void boite(const QString &texte, const QString &titre)
{
    Uboites::Message(court(texte), titre, Uboites::Genre::Information);
}

void autre(std::uint8_t type, const QByteArray &corps)
{
    if (Uextensions::DebugActif()) {
        debug(QStringLiteral("Instruction inconnue : %1").arg(type));
        debug(apercu(corps));
    }
    // AjouteLigne is called directly, and not EnvoieChat, so that this notice stays on this
    // program instead of going out to the table.
    Uchat::AjouteLigne(QStringLiteral("Instruction inconnue : %1. Il est possible que vous ne possédiez pas la dernière "
                                      "version du jeu !")
                           .arg(type),
                       0);
}

} // namespace

// ---- Kicks and pings ----------------------------------------------------------------------------------

void KickerLeJoueur(std::uint8_t nb)
{
    // Seat 1 is the host's own and cannot be kicked; above it, the seat must exist at this table.
    if (nb < 2 || nb > MaTable.nombre || nb > 5)
        return;
    const int i = nb - 1;
    const auto moderateur = QStringLiteral(" *** Impossible de kicker un modérateur de Velmorin *** ");
    if (JeuInternet && Uia::jou[nb].pseudo.toUpper() == QLatin1String("MOD"))
        Uextensions::EnvoieChat(true, moderateur);
    Uia::jou[nb].pseudo = Uextensions::NomsBots[nb];
    ++Uextensions::NbKick;
    // Announced while NomJou still holds the person's name; the next step replaces it with the
    // computer's.
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + MaTable.NomJou[i] + QStringLiteral(" a été kické")
                                      + QStringLiteral(" *** "));
    MaTable.NomJou[i] = Uextensions::NomsBots[nb];
    MaTable.connected[i] = false;
    const std::uint8_t slot = MaTable.NumSock[i];
    EcritSurSlot(slot, LigneKick());
    // The kicked program closes the connection; a peer that does not is cut once the kick is out.
    FermeApresEcriture(slot);
    // The slot is forgotten last, and the kick and the delayed close work on the copy taken above.
    // From here expediteur no longer finds the person.
    MaTable.NumSock[i] = AucunSlot;
}

void KickerLeSpectateur(std::uint8_t nb)
{
    if (nb < 1 || nb > 10)
        return;
    Tspectateur &s = spectateurs[nb];
    if (JeuInternet && s.pseudo.toUpper() == QLatin1String("MOD"))
        Uextensions::EnvoieChat(true, QStringLiteral(" *** Impossible de kicker un modérateur de Velmorin *** "));
    ++Uextensions::NbKick;
    Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + s.pseudo + QStringLiteral(" a été kické")
                                      + QStringLiteral(" *** "));
    // The kick is written before the close is asked for, and s.NumSock is reset after both have
    // read it.
    EcritSurSlot(s.NumSock, LigneKick());
    FermeApresEcriture(s.NumSock);
    s.NumSock = AucunSlot;
    // ok is what EnvoieDonne tests before sending a deal to a spectator; connected, once false,
    // lets placeDeSpectateur give the place to a newcomer.
    s.ok = false;
    s.connected = false;
}

// Sends a ping to seats 2 to 5 and waits up to five seconds for its pong. Up to five pings can be
// waiting at once; when the five timers are running the request is dropped without a word.
void PingerLeJoueur(std::uint8_t num)
{
    TMyPing *libre = nullptr;
    for (int k = 1; k <= 5 && !libre; ++k) {
        TMyPing &p = pings[k];
        if (!p.timer) {
            p.timer = new QTimer(QCoreApplication::instance());
            p.timer->setSingleShot(true);
            p.timer->setInterval(5000);
            // The entry is captured by reference, which holds because pings outlives its timers.
            // The timer is also the connection's context, so deleting it in resetSession ends the
            // callback with it.
            QObject::connect(p.timer, &QTimer::timeout, p.timer, [&p] {
                Uextensions::EnvoieChat(true, QStringLiteral(" *** ") + p.pseudo
                                                  + QStringLiteral(" ne répond pas au ping (ou ping supérieur à ")
                                                  + QStringLiteral("5") + QStringLiteral(" secondes)")
                                                  + QStringLiteral(" *** "));
            });
        }
        if (!p.timer->isActive())
            libre = &p;
    }
    if (!libre || num < 2 || num > 5)
        return;
    // The bound keeps the id within the 16 bits of the field.
    libre->id = std::uint16_t(Uextensions::Random(65000));
    libre->pseudo = MaTable.NomJou[num - 1];
    libre->timer->start();
    libre->start = Uextensions::getMillis();
    EcritSurSlot(slotDePlace(num), LignePing(TPing{num, libre->id}));
}

namespace {

// The guest seats of the table record are emptied before a join.
void videPlaces()
{
    NumBuff = 0;
    Uia::mapos = 0;
    EtatReseau = TEtatReseau::Connexion;
    // To be lowered before the answer comes: SensPermis does not let a host take a join answer
    // from an ordinary connection.
    IsServ = false;
    // reponseEntree keeps this flag once it is true, so a player who was watching would stay a
    // spectator at the next table.
    IsSpectateur = false;
    for (int k = 1; k <= 4; ++k) {
        MaTable.NomJou[k].clear();
        MaTable.NumSock[k] = AucunSlot;
        MaTable.connected[k] = false;
    }
    Uinterface::StartMess(1, QStringLiteral("Connexion à la table"));
}

// No slot left: the join stops and the windows it came from are usable again.
void sansSlot()
{
    EtatReseau = TEtatReseau::Repos;
    Uinterface::StopMess(1);
    Fenetres.BoutonsLobby(true);
}

} // namespace

// Joins a table as a guest. The old seats are emptied before a slot is asked for, and the address
// is recorded once there is one. The connection is started last, so the record is ready when the
// answer arrives.
void rejoinsTable(const QString &pseudo, const QString &IP, const QString &port, std::uint8_t id)
{
    videPlaces();
    MaTable.espaceCompet = Uextensions::espaceCompetition;
    PortCourant = port;
    const std::uint8_t nb = creeSocket(Genre::LobbyJoueur);
    if (nb == AucunSlot)
        return sansSlot();
    MaTable.ip = IP;
    MaTable.port = port;
    MaTable.ID = id;
    MaTable.NomServ = pseudo;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Connexion vers ") + IP + QStringLiteral(" port ") + PortCourant);
    Connecte(nb, IP);
}

void RejointTournoiJava(const QString &ip, const QString &port)
{
    CleanBuffer();
    LanceInt = true;
    JeuInternet = true;
    videPlaces();
    PortCourant = port;
    // The slot's kind makes slotServeur recognise the connection, and with it the server's own
    // messages pass SensPermis. A LobbyJoueur slot would have them refused.
    const std::uint8_t nb = creeSocket(Genre::ServeurTournoi);
    if (nb == AucunSlot)
        return sansSlot();
    MaTable.ip = ip;
    MaTable.port = port;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Connexion Tournoi! vers ") + ip + QStringLiteral(" port ") + port);
    Connecte(nb, ip);
}

// Puts the pings and the relay limits back to their first state. Both limits are kept by slot
// number, so a later connection on the same slot would otherwise inherit the waits of the earlier
// one.
void resetSession()
{
    for (int k = 1; k <= 5; ++k) {
        // Deleting a timer that was not made yet does nothing. The fresh entry has a null timer,
        // which tells PingerLeJoueur to make another.
        delete pings[k].timer;
        pings[k] = TMyPing{};
    }
    derniersRelais.clear();
    prochainsChats.clear();
}

// ---- The dispatcher ---------------------------------------------------------------------------------

void DataReseau(const QByteArray &ligne, std::uint8_t nb)
{
    if (ligne.isEmpty())
        return;
    // It has a name so that it lives until this method returns, by whichever branch; a temporary
    // would end on this very line.
    const TLigneEnCours enCours;
    const std::uint8_t type = std::uint8_t(ligne[0]);
    // The body without its type byte, for the log, the live score and autre. The Lit readers are
    // given the whole line.
    QByteArray corps = ligne.mid(1);
    // The log receives the form LigneMasquee gives, not the raw line, and the text is built only
    // when debugging is on.
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QStringLiteral("Lance DataReseau, i=%1 NB=%2 IR=%3 TR=%4 AttDe=%5len=%6")
                                  .arg(type)
                                  .arg(NumBuff)
                                  .arg(int(IsReady))
                                  .arg(int(TempREady))
                                  .arg(Uextensions::AttenteDe)
                                  .arg(corps.size())
                              + apercu(LigneMasquee(ligne).mid(1)));
    // A connection not yet admitted may only ask to join.
    if (IsServ && type != MsgDemandeEntree && !Ulive::IsLive && NonAdmis(nb)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Slot %1 non admis : ferme, message ignore").arg(nb));
        FermeSansDemande(nb);
        return;
    }
    // The branches count on this test: infosTable, for one, rewrites MaTable without asking who
    // sent the line.
    if (!SensPermis(type, nb)) {
        if (Uextensions::DebugActif())
            debug(QStringLiteral("Message %1 refuse du slot %2 dans ce role").arg(type).arg(nb));
        return;
    }
    switch (type) {
    case MsgDemandeEntree:
        if (IsServ)
            entreeHote(ligne, nb);
        return;
    case MsgReponseEntree:
        reponseEntree(ligne, nb);
        return;
    case MsgKick:
        kick(ligne, nb);
        return;
    case MsgInfosTable:
        infosTable(ligne);
        return;
    case MsgPing:
        ping(ligne, nb);
        return;
    case MsgPong:
        pong(ligne);
        return;
    case MsgBeep:
        beep(ligne, nb);
        return;
    case MsgChat:
        chat(ligne, nb);
        return;
    case MsgPrierDeJouer:
        prierDeJouer(ligne, nb);
        return;
    case MsgVoix:
        voix(ligne, nb);
        return;
    case MsgInvitationJoueur:
        // As with the other readers, a line that cannot be read gives no value and the branch does
        // nothing.
        if (const auto i = LitInvitation(ligne))
            Fenetres.Invitation(i->nom, i->ip, i->port);
        return;
    case MsgDemandeSpectateurs:
        if (IsServ)
            listeSpectateurs(nb);
        return;
    case MsgListeSpectateurs:
        recoitSpectateurs(ligne);
        return;
    case MsgMessageURL:
        if (const auto m = LitMessageURL(ligne))
            OuvreBrowserApresQuestion(court(m->texte), m->url, QStringLiteral("Info"));
        return;
    case MsgConnecteServeur:
        boite(QStringLiteral("Vous êtes connecté au serveur."), QStringLiteral("Tournois"));
        return;
    case MsgMessageTournoi:
        if (const auto t = LitTexte(ligne, type))
            boite(*t, QStringLiteral("Tournois"));
        return;
    case MsgMessageLive:
        if (const auto t = LitTexte(ligne, type))
            boite(*t, QStringLiteral("Live!"));
        return;
    case MsgRefusTournoi:
        if (const auto t = LitTexte(ligne, type)) {
            if (nb >= 1 && nb <= NbSlots)
                EstConnecte[nb] = true;
            EtatReseau = TEtatReseau::AttenteReponse;
            boite(*t, QStringLiteral("Tournois"));
            Fenetres.ActiveMain(true);
        }
        return;
    case MsgInscriptionTournoi:
        if (const auto i = LitInscription(ligne)) {
            // Ends what MsgRotation began: from now on a join answer no longer interrupts a deal
            // under way.
            IsRotation = false;
            if (nb >= 1 && nb <= NbSlots)
                EstConnecte[nb] = true;
            // The deal under way keeps the kind of game it started with.
            if (Uextensions::PartieEnCours) {
                debug(QStringLiteral("Inscription : la donne en cours garde son mode de jeu"));
            } else {
                // Outside a deal the program takes the role of a guest in network play, whatever
                // it was before.
                EtatReseau = TEtatReseau::Admis;
                IsServ = false;
                IsSpectateur = false;
                JeuReseau = true;
            }
            // Code 2 shows the server's own text, codes 1 and 3 the fixed one with the start time
            // kept from MsgDescTournoi. Another code opens no box.
            if (i->code == 2)
                boite(i->texte, QStringLiteral("Tournois"));
            Uinterface::StopMess(1);
            if (i->code == 1 || i->code == 3)
                boite(QStringLiteral("Vous êtes inscrit pour le tournoi !\n\rReconnectez-vous ici à ") + TournoiDebut
                          + QStringLiteral(" pour les premières donnes."),
                      QStringLiteral("Tournois"));
            Fenetres.ActiveMain(true);
        }
        return;
    case MsgRotation:
        // Lets reponseEntree accept the seat at the next table even while a deal is under way.
        IsRotation = true;
        Fenetres.ArreteTempo();
        if (Fenetres.FinPartieVisible())
            Fenetres.ContinuerFinPartie();
        return;
    case MsgDescTournoi:
        if (const auto d = LitDescTournoi(ligne)) {
            if (nb >= 1 && nb <= NbSlots)
                EstConnecte[nb] = true;
            EtatReseau = TEtatReseau::Admis;
            // Kept apart because the registration text above quotes it.
            TournoiDebut = (*d)[5];
            DescTournoi = *d;
            UdescTournoi::Montre(*d);
        }
        return;
    case MsgPlacementJoueurs:
        if (const auto p = LitPlacementJoueurs(ligne)) {
            PlacementJoueurs = *p;
            Uinterface::activation();
            Fenetres.PlacementJoueurs();
        }
        return;
    case MsgScoreDefi:
        if (const auto sd = LitScoreDefi(ligne)) {
            ScoreDefi = *sd;
            Fenetres.ScoreDefi();
        }
        return;
    case MsgScoreLive:
        // The score window may not exist, and the line is then dropped.
        if (UliveScore::liveScore)
            UliveScore::liveScore->traite(corps);
        return;
    case MsgDemandeIA:
        Uia::IAenvoie();
        return;
    default:
        break;
    }
    // Asked last, and its true means that the line was a game step it took. Without this return,
    // those steps would be announced to the player as unknown instructions.
    if (BrancheJeu(type, ligne, nb))
        return;
    autre(type, corps);
}

} // namespace Ureseau
