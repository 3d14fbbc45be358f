/*
 * Runs the lobby's IRC chat, from the socket to the messages and the user list. Received bytes go
 * to Recoit, which cuts them into lines; AnswerHandle sends a user's line to commandeUtilisateur
 * and a server's line to ligneServeur. These update listejoueurs and reach the window through the
 * hooks of ChatFenetre. Outgoing lines pass through envoieBrut. A connection goes in order:
 * nickname, TCP session, NICK and USER, the server's welcome, JOIN, then the list of names. Names
 * travel encoded and with role prefixes, but are stored and compared decoded and bare.
 */
#include "lobby/UinternetChat.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetListe.h"
#include "lobby/UinternetWeb.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "net/Uvotretable.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <memory>

namespace Uinternet {

// A full nick is "[VL]", an optional role and the pseudo, such as "[VL][H]Jean" for a helper. The
// lengths 4, 3 and 7 are written out in sansPrefixes, JoueurJoint and Traite_mode, so a prefix of
// another length means changing them too.
const QByteArray prefixe = "[VL]", prefixeHelper = "[H]", prefixeprof = "[P]";
QByteArray nickname, Shortnickname;
QString serveur;
// Entries 0 to nbjoueurs - 1 are in use. JoueurJoint inserts by upper-case name, and the pseudos
// are held decoded, without mark or role prefix.
Arr<Tliste_joueur, 0, MaxJoueursChat - 1> listejoueurs;
int nbjoueurs = 0;
QList<TRangJoueur> Corresp_joueurs;
// Counted from 1: names 1 to NbIgnore are in use. They last until the reset, unlike the list
// InMesIgnore looks in.
Arr<QString, 1, MaxIgnoreTemporaire> listeIgnore;
// Once majadonf has set it, the player's messages go out in lower case until resetChat.
bool nomoremaj = false;
QString pseudobeep;
bool beepe = false;
// Any of its hooks may be empty, so each is tested before it is called.
TChatFenetre ChatFenetre;

// Indexed by the IRC colour number, 0 to 15. CouleurGenre reaches it with genre - 16.
const QColor IRCcouleurs[16] = {{255, 255, 255}, {0, 0, 0},     {0, 0, 128},     {0, 112, 0},
                                {255, 0, 0},     {128, 0, 0},   {128, 0, 128},   {224, 112, 0},
                                {255, 255, 0},   {0, 255, 0},   {0, 96, 96},     {0, 255, 255},
                                {0, 0, 255},     {255, 0, 255}, {119, 119, 119}, {192, 192, 192}};
const char *const MesCouleurs[7] = {"Noir", "Bleu foncé", "Vert", "Marron", "Violet", "Turquoise", "Gris"};
// Turns the player's choice into an IRC colour: choice 2, "Vert", gives 3. The eighth entry takes
// the choices of 7 and above, which EnvoieMessage brings down to 7.
const std::uint8_t MesCouleursIndices[8] = {1, 2, 3, 5, 6, 10, 14, 0};

namespace {

constexpr char CouleurMarque = 0x03;
// Counts bytes without the LF. Recoit drops longer lines, which also bounds what its buffer keeps
// between two reads.
constexpr int TailleLigneMax = 1023;

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

QByteArray A(const QString &s) { return Uextensions::EnAnsi(s); }
QString D(const QByteArray &a) { return Uextensions::DeAnsi(a); }
QByteArray haut(const QByteArray &s) { return Uextensions::UpString(s); }

// The genre is one of the numbers CouleurGenre knows: 1 to 5 for notices, 16 and up for a colour
// received or sent.
void notice(int genre, const QString &qui, const QString &quoi)
{
    if (ChatFenetre.TellState)
        ChatFenetre.TellState(genre, qui, quoi);
}

// 0 is disconnected, 1 connecting, 2 connected.
void etat(int e)
{
    if (ChatFenetre.Etat)
        ChatFenetre.Etat(e);
}

// These names get no join or leave notice, and JoueurJoint keeps them out of the list. An empty
// nick counts as one of them.
bool estBotOuModerateur(const QByteArray &nom)
{
    return nom.isEmpty() || nom == "@Bot1" || nom == "@Bot2" || nom.startsWith("@MOD") || nom.startsWith("MOD");
}

// The nick of a user's command, its role prefixes off (still encoded).
QByteArray sansPrefixes(QByteArray nick)
{
    // The prefixes are tried in the order setNickname writes them: "[VL][H]Jean" loses "[VL]",
    // then "[H]". The strict size tests leave a nick that is nothing but a prefix as it is, so the
    // result is not emptied.
    if (nick.size() > 4 && nick.startsWith(prefixe))
        nick.remove(0, 4);
    if (nick.size() > 3 && nick.startsWith(prefixeHelper))
        nick.remove(0, 3);
    if (nick.size() > 3 && nick.startsWith(prefixeprof))
        nick.remove(0, 3);
    return nick;
}

// The socket of the chat and its receive buffer.
class TCliWSocket : public QObject {
public:
    TCliWSocket()
    {
        connect(&s, &QTcpSocket::connected, this, [this] { SessionConnected(); });
        connect(&s, &QTcpSocket::readyRead, this, [this] { Recoit(s.readAll()); });
        connect(&s, &QTcpSocket::disconnected, this, [this] { SessionClosed(); });
        connect(&s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) { erreur(e); });
    }
    // The socket is destroyed after the other members: cut its signals first, or closing it
    // would run the handlers above on a freed buffer.
    ~TCliWSocket() override
    {
        QObject::disconnect(&s, nullptr, this, nullptr);
        s.abort();
    }
    // The TCP session is open but the user is not yet registered: NICK and USER ask for that, and
    // the channel is joined when ligneServeur gets the welcome.
    void SessionConnected()
    {
        debug(QStringLiteral("Connected"));
        connecte = true;
        etat(2);
        SendServer("NICK " + nickname);
        // The user name keeps only what every server takes (letters, digits, "-", ".", "_");
        // the nickname itself goes as it is.
        QByteArray utilisateur;
        // "[VL][H]Jean" gives the user name "VLHJean".
        for (const char c : nickname)
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.'
                || c == '_')
                utilisateur += c;
        if (utilisateur.isEmpty())
            utilisateur = "velmorin";
        SendServer("USER " + utilisateur + ' ' + nickname + ' ' + nickname + " :" + nickname);
    }
    // One closing can come here twice, from the disconnected signal and from ferme(). The first
    // call clears both flags, so the second returns at once and the player is told once.
    void SessionClosed()
    {
        if (!connecte && !enCours)
            return;
        connecte = enCours = false;
        buffer.clear();
        etat(0);
        notice(2, QString(), QStringLiteral(" *** déconnecté du chat *** "));
        if (ChatFenetre.ListeVide)
            ChatFenetre.ListeVide();
    }
    // Deals with failed attempts alone. An error on an open session is left to the disconnected
    // signal, which leads to SessionClosed.
    void erreur(QAbstractSocket::SocketError e)
    {
        if (connecte || !enCours)
            return;
        enCours = false;
        etat(0);
        if (e == QAbstractSocket::HostNotFoundError)
            notice(1, QString(), QStringLiteral(" *** La connexion a échoué *** "));
        else if (e == QAbstractSocket::ConnectionRefusedError)
            debug(QStringLiteral("No server available"));
        else
            debug(QStringLiteral("Can't connect, error #") + QString::number(int(e)));
    }
    // SessionClosed is called directly as well, because abort() emits disconnected only for a
    // session that was open, not during a lookup or a connection attempt.
    void ferme()
    {
        s.abort();
        SessionClosed();
    }
    QTcpSocket s;
    // Bytes received whose LF has not come yet.
    QByteArray buffer;
    bool jette = false;      // the rest of an overlong line is skipped up to its LF
    bool connecte = false;   // TCP session open
    bool enCours = false;    // lookup or connection under way
};

std::unique_ptr<TCliWSocket> g_socket;

// Makes the socket on first use, and again after resetChat. Code that must not create one tests
// g_socket itself.
TCliWSocket &socket()
{
    if (!g_socket)
        g_socket = std::make_unique<TCliWSocket>();
    return *g_socket;
}

void envoieBrut(const QByteArray &ligne, const QString &journal)
{
    // One call must give one IRC line: a CR or LF left in a pseudo or message would end it early
    // and start another command. journal is what the log shows instead of the line, so that JOIN
    // is logged without its arguments. Without an open session the line is logged and dropped.
    QByteArray l = ligne;
    l.replace('\r', QByteArray()).replace('\n', QByteArray()).replace('\0', QByteArray());
    debug(QStringLiteral("IRC ENVOI ") + journal);
    if (g_socket && g_socket->connecte)
        g_socket->s.write(l + "\r\n");
}

void envoiePrive(const QByteArray &nick, const QByteArray &texte)
{
    SendServer("PRIVMSG " + nick + " :" + texte);
}

// ---- CTCP replies --------------------------------------------------------------------------------
// The server takes a flood of replies for the player's own flood and disconnects them: a sender
// is answered at most twice in half a minute, and everybody together at most five times in ten
// seconds; the rest goes unanswered.

constexpr int CtcpParExpediteur = 2;
constexpr std::int64_t CtcpFenetreExpediteur = 30000;
constexpr int CtcpEnTout = 5;
// Must not exceed the sender's window: repondreCtcp forgets replies after 30 s, and the count for
// everybody uses the same queue.
constexpr std::int64_t CtcpFenetreEnTout = 10000;

// The time and the sender (upper case) of the replies of the last half minute.
std::deque<std::pair<std::int64_t, QByteArray>> g_reponsesCtcp;

// A true result also records the reply, so it must be called once per question and only when an
// answer will follow. With replies to one sender at 0 s and 5 s, a question at 20 s is refused; at
// 30 s the first has left the queue and the answer goes out.
bool repondreCtcp(const QByteArray &expediteur)
{
    const std::int64_t t = Uextensions::Maintenant();
    while (!g_reponsesCtcp.empty() && t - g_reponsesCtcp.front().first >= CtcpFenetreExpediteur)
        g_reponsesCtcp.pop_front();
    const QByteArray qui = haut(expediteur);
    int enTout = 0, siennes = 0;
    for (const auto &[quand, de] : g_reponsesCtcp) {
        // Each comparison adds 0 or 1, so one pass gives both counts.
        enTout += t - quand < CtcpFenetreEnTout;
        siennes += de == qui;
    }
    if (enTout >= CtcpEnTout || siennes >= CtcpParExpediteur)
        return false;
    g_reponsesCtcp.emplace_back(t, qui);
    return true;
}

// ---- Lines of users ------------------------------------------------------------------------------

void commandeUtilisateur(const QByteArray &prefixeLigne, const QByteArray &reste)
{
    // The line starts ":nick!user@host". In ":Jean!u@h" the "!" is at 5, so 4 characters are taken
    // from 1. AnswerHandle has made sure there is a "!". brut stays the full nick that replies are
    // sent to, nick loses its role prefixes, and decode is for showing and for the ignore list.
    const QByteArray brut = prefixeLigne.mid(1, prefixeLigne.indexOf('!') - 1);
    const QByteArray nick = sansPrefixes(brut);
    const QString decode = D(without(nick));
    const qsizetype b = reste.indexOf(' ');
    const QByteArray cmd = b < 0 ? reste : reste.left(b);
    QByteArray corps = b < 0 ? QByteArray() : reste.mid(b + 1);
    // Affects the notices of joining, leaving and quitting; the user list is updated whatever its
    // value.
    const bool montre = !Uoptions::CachMessGlobal && !estBotOuModerateur(nick);
    if (cmd == "JOIN") {
        // The nick comes here without its prefixes, so a newcomer enters with no op, voice or
        // helper flag; a later MODE sets these. JoueurJoint does not redraw the list, since
        // ListeCanal calls it many times in a row, but JoueurPart does.
        JoueurJoint(nick);
        if (nick != Shortnickname && montre)
            notice(5, QString(), QStringLiteral(" *** ") + decode + QStringLiteral(" joint") + QStringLiteral(" *** "));
        drawListeChat();
        return;
    }
    if (cmd == "PART") {
        JoueurPart(nick);
        if (montre)
            notice(4, QString(), QStringLiteral(" *** ") + decode + QStringLiteral(" quitte") + QStringLiteral(" *** "));
        return;
    }
    if (cmd == "QUIT") {
        if (montre)
            notice(4, QString(),
                   QStringLiteral(" *** ") + decode + QStringLiteral(" quitte tout") + QStringLiteral(" *** "));
        JoueurPart(nick);
        return;
    }
    if (cmd == "KICK") {
        // The arguments are "#canal victime :raison", so the name is the second word and the
        // reason is what follows the first colon.
        const QList<QByteArray> mots = corps.split(' ');
        if (mots.size() < 2)
            return;
        QByteArray victime = mots[1];
        if (victime.startsWith(':'))
            victime.remove(0, 1);
        const qsizetype dp = corps.indexOf(':');
        const QString raison = dp < 0 ? QString() : D(corps.mid(dp + 1));
        notice(1, QString(),
               QStringLiteral(" *** ") + D(without(victime)) + QStringLiteral(" a été kické ") + QStringLiteral(" (")
                   + raison + QStringLiteral(") ") + QStringLiteral(" *** "));
        JoueurPart(victime);
        return;
    }
    if (cmd == "MODE") {
        // "#canal +o cible": only the first mode letter and one target.
        const QList<QByteArray> mots = corps.split(' ');
        if (mots.size() < 3)
            return;
        // For "#canal +o [VL]Jean" the mode becomes "+O" and the target starts at 6 + 2 + 2 = 10,
        // after both words and their spaces. If the mode has a leading colon, ":+o", the first two
        // bytes are ":+" and the letter is taken one further on.
        QByteArray mode = mots[1].left(2).toUpper();
        QByteArray cible = corps.mid(mots[0].size() + mots[1].size() + 2);
        if (mode.startsWith(':'))
            mode = mots[1].mid(1, 2).toUpper();
        if (cible.startsWith(':'))
            cible.remove(0, 1);
        Traite_mode(mode, cible);
        drawListeChat();
        return;
    }
    // The remaining commands carry their text after the first colon: "#canal :salut" gives
    // "salut". Without a colon the arguments stay whole.
    const qsizetype dp = corps.indexOf(':');
    if (dp >= 0)
        corps = corps.mid(dp + 1);
    if (cmd == "NICK") {
        notice(0, QString(),
               QStringLiteral(" *** ") + D(nick) + QStringLiteral(" change son pseudo pour ") + D(corps)
                   + QStringLiteral(" *** "));
        Renomme(nick, corps);
        drawListeChat();
        return;
    }
    if (cmd == "PRIVMSG") {
        if (corps.startsWith('\x01')) {
            // CTCP: the replies go back, as notices, to the nick that asked; an ignored player or
            // one past the limits gets none.
            const bool question = corps.startsWith("\x01PING ") || corps.startsWith("\x01VERSION");
            // The ignore list is tested first, so a question from an ignored player does not use
            // up one of the counted replies.
            if (question && (InIgnore(decode) || !repondreCtcp(brut))) {
                if (Uextensions::DebugActif())
                    debug(QStringLiteral("CTCP sans reponse pour ") + D(brut));
                return;
            }
            if (corps.startsWith("\x01PING ")) {
                // Skips the marker byte and "PING ". The closing marker is taken off if present
                // and put back in the reply, so the sender gets its own argument back.
                QByteArray arg = corps.mid(6);
                if (arg.endsWith('\x01'))
                    arg.chop(1);
                SendServer("NOTICE " + brut + " :\x01PONG " + arg + '\x01');
            } else if (corps.startsWith("\x01VERSION")) {
                SendServer("NOTICE " + brut + " :\x01Version_" + Uextensions::chgS(A(Uextensions::ApplicationVersion()))
                           + '\x01');
            } else {
                // Other CTCP messages are shown as private text. "\x01ACTION " is 8 bytes long, so
                // "\x01ACTION rit\x01" shows "rit". The comparison gives 1 or 0, so the closing
                // byte is cut off only when there is something to cut.
                notice(1, QString(), D(nick) + QStringLiteral(" (privé) : ") + D(corps.mid(8).chopped(corps.size() > 8)));
            }
            return;
        }
        int genre = 0;
        if (corps.size() >= 3 && corps[0] == CouleurMarque) {
            // A colour number has one or two digits. "\x033 oui" has a space in third place, so
            // one digit is read: colour 3, genre 19. "\x0312 oui" gives colour 12, genre 28. The
            // size test above makes reading the third byte valid.
            const int chiffres = (corps[2] >= '0' && corps[2] <= '9') ? 2 : 1;
            bool ok = false;
            int n = corps.mid(1, chiffres).toInt(&ok);
            if (!ok)
                n = 1;
            corps.remove(0, 1 + chiffres);
            // Adding 16 keeps the colours clear of the notice genres 1 to 5. Numbers outside the
            // palette serve as signals: 17 and 33 become the beeps 33 and 49, and 99 becomes 115,
            // the invitations.
            genre = n + 16;
        }
        // Invitations and beeps from an ignored player stop here too, since Qqnparle is what
        // recognises them.
        if (!InIgnore(decode))
            Qqnparle(genre, decode, D(corps), brut);
        return;
    }
    if (cmd == "TOPIC") {
        if (nick == "ChanServ") {
            notice(1, QString(), QStringLiteral("[") + D(corps) + QStringLiteral("]"));
            if (ChatFenetre.Titre)
                ChatFenetre.Titre(D(corps));
        } else
            notice(1, QString(),
                   QStringLiteral(" *** ") + decode + QStringLiteral(" nomme le canal ") + D(corps)
                       + QStringLiteral(" *** "));
    }
}

void ligneServeur(const QByteArray &reste)
{
    if (reste.startsWith("NOTICE")) {
        if (reste.toLower().contains("looking up your hostname"))
            notice(1, QString(), QStringLiteral("Connecté au serveur..."));
        return;
    }
    const qsizetype b = reste.indexOf(' ');
    const QByteArray cmd = b < 0 ? reste : reste.left(b);
    // A command that is a word gives 0 and falls through to the default of the switch.
    const int N = cmd.toInt();
    if (cmd == "ERROR") {
        const qsizetype d = reste.indexOf(" :");
        if (d >= 0) {
            QByteArray raison = reste.mid(d + 2);
            // Keeps the reason up to its next colon: "Closing Link: ..." becomes "Closing Link".
            raison = raison.left(raison.indexOf(':') < 0 ? raison.size() : raison.indexOf(':'));
            if (raison == "Closing Link")
                Uboites::Message(QStringLiteral("Erreur"), QStringLiteral("Erreur"));
        }
        return;
    }
    if (b < 0)
        return;
    // First the number is taken off, then the nick the reply is addressed to. "332 Jean #salon
    // :Bienvenue" leaves "#salon :Bienvenue", from which the topic is "Bienvenue".
    const QByteArray apres = reste.mid(b + 1);
    const qsizetype c = apres.indexOf(' ');
    const QByteArray corps = c < 0 ? QByteArray() : apres.mid(c + 1);
    switch (N) {
    // The server's welcome means that the registration is done; a channel cannot be joined before
    // it.
    case 1:
        debug(QStringLiteral("IRC ENVOI JOIN ") + Ureseau::IRCchannel + QLatin1Char(' ') + Ureseau::IRCkey.left(1));
        envoieBrut("JOIN " + A(Ureseau::IRCchannel) + ' ' + A(Ureseau::IRCkey), QStringLiteral("JOIN"));
        break;
    case 332: {
        const qsizetype d = corps.indexOf(':');
        const QString sujet = D(d < 0 ? corps : corps.mid(d + 1));
        if (ChatFenetre.Titre)
            ChatFenetre.Titre(sujet);
        notice(3, QString(), QStringLiteral("[") + sujet + QStringLiteral("]"));
        break;
    }
    case 353:
        ListeCanal(corps);
        break;
    case 401:
        notice(1, QString(), QStringLiteral("Erreur d'argument: ") + D(corps));
        break;
    case 421:
        notice(1, QString(), QStringLiteral("Erreur de commande: ") + D(corps));
        break;
    case 442:
        notice(1, QString(), QStringLiteral("Erreur vous n'êtes pas sur le canal: ") + D(corps));
        break;
    case 475:
        notice(1, QString(), QStringLiteral("Impossible de joindre (password needed): ") + D(corps));
        break;
    case 432:
    case 433:
        // A refused nickname leaves the connection unregistered: say so and close it.
        notice(1, QString(),
               QStringLiteral("Le chat refuse votre pseudo (") + D(without(nickname))
                   + (N == 433 ? QStringLiteral(") : il est déjà utilisé.") : QStringLiteral(") : il n'est pas valide.")));
        // Closed from the event loop: this code runs inside Recoit's loop, and closing clears the
        // buffer that loop is reading.
        QTimer::singleShot(0, qApp, [] { DisconnectButtonClick(); });
        break;
    default:
        break;
    }
}

std::unique_ptr<Uweb::Client> g_censure;
// Raised by resetChat. A load of the censorship list scheduled before it then finds another number
// and does nothing.
int g_generationCensure = 0;

} // namespace

// ---- Nicknames ----------------------------------------------------------------------------------

QByteArray without(const QByteArray &nick)
{
    // The order matters: status mark, role prefixes, then the "^" codes, so that a decoded
    // character is not mistaken for a mark or a prefix. "@[VL]Jean^20Luc" gives "Jean Luc".
    QByteArray s = nick;
    if (s.startsWith('@') || s.startsWith('+'))
        s.remove(0, 1);
    s = sansPrefixes(s);
    auto hexa = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    for (qsizetype i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '^' && hexa(s[i + 1]) && hexa(s[i + 2])) {
            // The code shrinks to one byte and the loop moves past it, so a decoded "^" does not
            // start another code: "^5E41" gives "^41".
            s[i] = char(s.mid(i + 1, 2).toInt(nullptr, 16));
            s.remove(i + 1, 2);
        }
    return s;
}

// Must run before the connection, because SessionConnected sends the result. The helper role comes
// before the teacher role when a player could have both.
void setNickname()
{
    Shortnickname = chg(Uextensions::MonPseudo);
    QByteArray role;
    if (Uextensions::IsHelper && Uoptions::HelperActivated)
        role = prefixeHelper;
    else if (Uextensions::IsProfFFT && modeprof)
        role = prefixeprof;
    nickname = prefixe + role + Shortnickname;
}

// ---- Present users ------------------------------------------------------------------------------

int IndexJoueur(const QByteArray &pseudo)
{
    // Expects a decoded name without mark or prefix, and upper and lower case count as different.
    // Callers holding a raw nick pass it through without() first.
    for (int i = 0; i < nbjoueurs; ++i)
        if (listejoueurs[i].pseudo == pseudo)
            return i;
    return -1;
}

void JoueurJoint(const QByteArray &nom)
{
    if (estBotOuModerateur(nom))
        return;
    Tliste_joueur j;
    j.op = nom.startsWith('@');
    j.voice = nom.startsWith('+');
    // In "+[VL][H]Jean" the 7 bytes after the mark are the two prefixes, and a size over 8 means
    // that a name follows them. A teacher's prefixes are looked for at the very start, so in a
    // nick without a mark.
    j.helper = j.voice && nom.size() > 8 && nom.mid(1, 7) == prefixe + prefixeHelper;
    j.prof = nom.left(7) == prefixe + prefixeprof;
    j.pseudo = without(nom);
    // A user already listed keeps the entry and its flags; the channel's list of names may repeat
    // one who has just joined.
    if (IndexJoueur(j.pseudo) >= 0)
        return;
    // The list keeps its first 251 users; a crowded channel shows no more.
    if (nbjoueurs >= MaxJoueursChat)
        return;
    const QByteArray h = haut(j.pseudo);
    int place = nbjoueurs;
    // Looks for the first name that sorts after the new one; with none, the user goes at the end.
    for (int i = 0; i < nbjoueurs; ++i)
        if (haut(listejoueurs[i].pseudo) > h) {
            place = i;
            break;
        }
    // Moved from the end backwards, so that no entry is overwritten before it has been copied.
    for (int i = nbjoueurs; i > place; --i)
        listejoueurs[i] = listejoueurs[i - 1];
    listejoueurs[place] = j;
    ++nbjoueurs;
}

void JoueurPart(const QByteArray &nom)
{
    // The entries after the one removed move down by one and the freed last slot is emptied. An
    // unknown name changes nothing, but the list is still redrawn.
    const int i = IndexJoueur(without(nom));
    if (i >= 0) {
        for (int k = i; k < nbjoueurs - 1; ++k)
            listejoueurs[k] = listejoueurs[k + 1];
        listejoueurs[--nbjoueurs] = {};
    }
    drawListeChat();
}

void ListeCanal(const QByteArray &corps)
{
    // The reply looks like "= #salon :@Op [VL]Paul". The search goes to the channel, then to the
    // space after it, and p + 2 skips that space and the colon.
    qsizetype p = corps.indexOf('#');
    if (p < 0)
        return;
    p = corps.indexOf(' ', p);
    if (p < 0)
        return;
    for (const QByteArray &nom : corps.mid(p + 2).split(' '))
        if (!nom.isEmpty())
            JoueurJoint(nom);
    drawListeChat();
}

void Traite_mode(const QByteArray &mode, const QByteArray &cible)
{
    if (mode.size() < 2)
        return;
    const int i = IndexJoueur(without(cible));
    if (i < 0)
        return;
    Tliste_joueur &j = listejoueurs[i];
    // The mode letters arrive in upper case from commandeUtilisateur. Helper is voice plus the
    // helper prefix in the nick, so taking the voice away ends it as well.
    if (mode[1] == 'O')
        j.op = mode[0] == '+';
    else if (mode[1] == 'V') {
        j.voice = mode[0] == '+';
        j.helper = j.voice && cible.size() > 7 && cible.startsWith(prefixe + prefixeHelper);
    }
}

void Renomme(const QByteArray &ancien, const QByteArray &nouveau)
{
    // Only the name changes: the entry keeps its flags. Both nicks are reduced to the form the
    // list holds.
    const QByteArray a = without(ancien), n = without(nouveau);
    for (int i = 0; i < nbjoueurs; ++i)
        if (listejoueurs[i].pseudo == a)
            listejoueurs[i].pseudo = n;
}

void drawListeChat()
{
    // Friends and ignored players are looked up afresh at each drawing, so a change in those lists
    // shows without touching the entries elsewhere.
    const QByteArray moi = A(Uextensions::MonPseudo);
    for (int i = 0; i < nbjoueurs; ++i) {
        listejoueurs[i].ignore = InIgnore(D(listejoueurs[i].pseudo));
        listejoueurs[i].amis = InMesAmis(D(listejoueurs[i].pseudo));
    }
    // Seven passes; a user appears once, in the first group that takes him.
    QList<bool> place(nbjoueurs, false);
    Corresp_joueurs.clear();
    // Within a group the order of listejoueurs is kept. The order of the passes decides for users
    // who fit several groups: an operator who is also a friend, or ignored, appears as an
    // operator.
    auto passe = [&](auto condition, auto genre) {
        for (int i = 0; i < nbjoueurs; ++i) {
            const Tliste_joueur &j = listejoueurs[i];
            if (!place[i] && condition(j)) {
                place[i] = true;
                Corresp_joueurs.append({D(j.pseudo), std::uint8_t(genre(j))});
            }
        }
    };
    passe([](const Tliste_joueur &j) { return j.op; }, [](const Tliste_joueur &) { return RangOp; });
    passe([](const Tliste_joueur &j) { return j.voice && !j.helper; }, [](const Tliste_joueur &) { return RangVoice; });
    passe([](const Tliste_joueur &j) { return j.amis && !j.op && !j.voice && !j.ignore; },
          [](const Tliste_joueur &) { return RangAmi; });
    passe([](const Tliste_joueur &j) { return j.helper && !j.ignore; }, [](const Tliste_joueur &) { return RangHelper; });
    passe([](const Tliste_joueur &j) { return j.prof && !j.ignore; }, [](const Tliste_joueur &) { return RangProf; });
    passe([](const Tliste_joueur &j) { return !j.op && !j.voice && !j.ignore && !j.amis; },
          [&](const Tliste_joueur &j) { return j.pseudo == moi ? RangMoi : RangAutre; });
    passe([](const Tliste_joueur &j) { return j.ignore; }, [](const Tliste_joueur &) { return RangIgnore; });
    if (ChatFenetre.ListeJoueurs)
        ChatFenetre.ListeJoueurs();
}

QByteArray getPseudoLong(const QByteArray &nom)
{
    // Looked up by the decoded name, so that a pseudo that needs escaping finds its entry too.
    const int i = IndexJoueur(without(nom));
    // Gives the nick to write to, from an encoded name without prefixes. An operator's name is
    // returned as it is, a helper "Jean" becomes "[VL][H]Jean", and a user who is not in the list
    // gets "[VL]" alone.
    if (i >= 0) {
        if (listejoueurs[i].op)
            return nom;
        if (listejoueurs[i].helper)
            return prefixe + prefixeHelper + nom;
        if (listejoueurs[i].prof)
            return prefixe + prefixeprof + nom;
    }
    return prefixe + nom;
}

// ---- Friends and ignored players ------------------------------------------------------------------

bool InIgnore(const QString &pseudo)
{
    // An empty name is no one's. Letter case does not count in the temporary list, which is
    // searched before the lasting one.
    if (pseudo.isEmpty())
        return false;
    const QByteArray h = haut(A(pseudo));
    for (int i = 1; i <= NbIgnore && i <= MaxIgnoreTemporaire; ++i)
        if (haut(A(listeIgnore[i])) == h)
            return true;
    return InMesIgnore(pseudo);
}

void EnleveDeListe(Arr<Tnom, 1, 255> &liste, int i)
{
    // The list counts from 1 to 255. The names after i move down by one and the last is emptied;
    // an index outside the range changes nothing.
    if (i < 1 || i > 255)
        return;
    for (int k = i; k < 255; ++k)
        liste[k] = liste[k + 1];
    liste[255].clear();
}

bool IgnoreTemporaire(const QString &nom, bool ignorer)
{
    const int i = IndexJoueur(A(nom));
    if (ignorer) {
        // An operator cannot be ignored: this is the one case that returns false, and nothing is
        // changed.
        if (i >= 0 && listejoueurs[i].op)
            return false;
        if (i >= 0)
            listejoueurs[i].ignore = true;
        // At most 250 names: a further one is not kept.
        if (NbIgnore < MaxIgnoreTemporaire)
            listeIgnore[++NbIgnore] = nom;
    } else {
        for (int k = 1; k <= NbIgnore; ++k)
            if (listeIgnore[k] == nom) {
                // The last name takes the freed place, which keeps 1 to NbIgnore without a gap;
                // the order of the names does not matter.
                listeIgnore[k] = listeIgnore[NbIgnore];
                listeIgnore[NbIgnore--].clear();
                break;
            }
        if (i >= 0)
            listejoueurs[i].ignore = false;
    }
    drawListeChat();
    return true;
}

// ---- Censorship ---------------------------------------------------------------------------------

void charge_la_censure()
{
    // Started from the event loop, not inside the parse of the server list; a reset in between
    // drops it.
    QTimer::singleShot(0, qApp, [generation = g_generationCensure] {
        if (generation != g_generationCensure)
            return;
        if (!g_censure)
            g_censure = std::make_unique<Uweb::Client>(QStringLiteral("SslHttpCensor"), Uweb::Reference);
        // A download under way is left to finish instead of being started again.
        if (g_censure->occupe())
            return;
        g_censure->setReseau(ReseauLobby());
        // Only a whole list replaces the one in use.
        g_censure->get(Uweb::FichierSite("site/censure.txt"), [](const Uweb::Reponse &r) {
            if (r.ok)
                ChargeCensure(r.corps);
            else
                debug(QStringLiteral("Liste de censure non chargee : ") + r.erreur);
        });
    });
}

// ---- Messages -----------------------------------------------------------------------------------

QString norepeat(const QString &s)
{
    QString r;
    int suite = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Counts the run in the source text, not in the result: "aaaaaaa" gives "aaaaa". Case
        // counts, so "aA" starts a new run.
        suite = (i > 0 && s[i] == s[i - 1]) ? suite + 1 : 1;
        if (suite <= 5)
            r += s[i];
    }
    return r;
}

QString majadonf(const QString &s)
{
    // The flag works on the next messages: the one that sets it still goes out as typed. " SALUT"
    // has 6 characters outside a to z, more than half of its 6, so the following message is put in
    // lower case. Spaces, digits and accented letters count among the others.
    QString r = s;
    if (nomoremaj)
        for (QChar &c : r)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
    if (r.size() >= 3) {
        int autres = 0;
        for (const QChar c : r)
            autres += !(c >= u'a' && c <= u'z');
        if (autres > r.size() / 2)
            nomoremaj = true;
    }
    return r;
}

QString PrepareMessage(const QString &texte)
{
    // The leading space separates the text from the colour number that EnvoieMessage puts before
    // it. Without it, colour 3 followed by "5 cartes" would be read as colour 35.
    QString t = QLatin1Char(' ') + texte;
    Uextensions::ChercheRemplacement(t);
    t = norepeat(t);
    if (Uextensions::CensureGlobal)
        t = censure(t);
    // Comes last, so that it judges the text after the replacements, the shortening and the
    // censorship.
    return majadonf(t);
}

QColor CouleurGenre(int genre)
{
    switch (genre) {
    case 1:
        return {68, 68, 68};
    case 2:
        return {255, 0, 0};
    case 3:
        return {0, 85, 0};
    case 4:
        return {153, 136, 136};
    case 5:
        return {136, 153, 136};
    case 115:
        // An empty QColor is an invalid one: invitations have no colour of their own.
        return {};
    default:
        // Genre 19 is colour 3, the green {0, 112, 0}. Numbers outside this range, such as the
        // beeps 33 and 49, come out black.
        if (genre >= 16 && genre <= 31)
            return IRCcouleurs[genre - 16];
        return Qt::black;
    }
}

void Qqnparle(int genre, const QString &qui, const QString &texte, const QByteArray &nickBrut)
{
    // Genre 115 is colour 99, which Inviter sends. Both the number and the opening words must
    // match; otherwise the text is shown as an ordinary message.
    if (genre == 115 && texte.startsWith(QLatin1String(" <invitation :"))) {
        RecoitInvitation(texte, false, nickBrut);
        return;
    }
    if (genre == 115 && texte.startsWith(QLatin1String(" <invitTourn :"))) {
        if (ChatFenetre.RafraichitTables)
            ChatFenetre.RafraichitTables();
        RecoitInvitation(texte, true, nickBrut);
        return;
    }
    const bool beep = genre == 33 || genre == 49;
    // A beep is for this player only if the text names the exact pseudo. Showing it and being
    // disturbed by it are separate options.
    if (beep && texte == QStringLiteral(" <beep : ") + Uextensions::MonPseudo + QLatin1Char('>')) {
        if (!Uoptions::NePasAfficherLesBeeps)
            notice(genre, qui + QStringLiteral(" :"), texte);
        if (!Uoptions::NePasEtreBeepe) {
            pseudobeep = qui;
            // The box opens from the event loop, after the received lines have been handled. The
            // hook is tested again there because resetChat may have cleared it meanwhile.
            if (ChatFenetre.BeepBox)
                QTimer::singleShot(0, qApp, [] {
                    if (ChatFenetre.BeepBox)
                        ChatFenetre.BeepBox();
                });
            if (JoueSon)
                JoueSon(genre == 33 ? 13 : 14);
        }
        return;
    }
    if (beep && Uoptions::NePasAfficherLesBeeps && texte.startsWith(QLatin1String(" <beep : ")))
        return;
    QString t = texte;
    if (!t.isEmpty() && !t.startsWith(QLatin1Char(' ')))
        t.prepend(QLatin1Char(' '));
    // Genre 49 is not shown here: such a message has a visible effect only as a beep for this
    // player, dealt with above.
    if (genre != 49)
        notice(genre, qui + QStringLiteral(" :"), t);
}

bool RecoitInvitation(const QString &texte, bool tournoi, const QByteArray &expediteur)
{
    // Both openings, " <invitation : " and " <invitTourn : ", are 15 characters long. What remains
    // is pseudo, ip and port, each followed by "|", then a free text and the closing ">".
    QString reste = texte.mid(15);
    auto champ = [&reste] {
        const qsizetype p = reste.indexOf(QLatin1Char('|'));
        const QString c = p < 0 ? reste : reste.left(p);
        reste = p < 0 ? QString() : reste.mid(p + 1);
        return c;
    };
    // Each call takes the next field off the remaining text, so the order of these declarations is
    // the order of the fields. A missing field comes out empty and fails the check below.
    const QString pseudo = champ(), ip = champ(), port = champ();
    const QString invitation = reste.chopped(reste.isEmpty() ? 0 : 1);
    // Only the pseudo's own nick may invite to his table, and only the tournament bot to a
    // tournament; the address must be one a table can have.
    const QString envoyeur = D(without(sansPrefixes(expediteur)));
    bool okPort = false;
    const int p = port.toInt(&okPort);
    const bool valide = (tournoi ? envoyeur == QLatin1String("BotTournois") : envoyeur == pseudo) && !pseudo.isEmpty()
                        && !ip.isEmpty() && okPort && p > 0 && p < 65536;
    if (!valide) {
        debug(QStringLiteral("Invitation refusee de ") + envoyeur + QStringLiteral(" au nom de ") + pseudo);
        return false;
    }
    if (!tournoi)
        notice(3, pseudo, QStringLiteral(" vous invite à sa table"));
    // Returning true means that the invitation was valid, not that it was followed: a player who
    // cannot join is told why, and for an ordinary table the sender gets an answer.
    if (ChatFenetre.PeutRejoindre && ChatFenetre.PeutRejoindre()) {
        if (ChatFenetre.ChoisitTable)
            ChatFenetre.ChoisitTable(pseudo);
        if (ChatFenetre.Invitation)
            ChatFenetre.Invitation(pseudo, ip, port, getPseudoLong(chg(pseudo)), tournoi, invitation);
    } else if (tournoi) {
        Uboites::Message(QStringLiteral("Le tournoi va commencer, quittez votre partie en cours.\n\rAllez dans le menu "
                                        "Jeu / Tournois sur Internet pour rejoindre le tournoi."),
                         QStringLiteral("Tournois"), Uboites::Genre::Information);
    } else {
        notice(3, QString(), QStringLiteral("Vous êtes déjà à une table"));
        envoiePrive(getPseudoLong(chg(pseudo)), QByteArray(1, CouleurMarque) + "3" + A(QStringLiteral(" Je suis déjà sur une table")));
    }
    return true;
}

// ---- The connection -----------------------------------------------------------------------------

quint16 PortChat()
{
    // Reads "host:port" from the environment. "localhost:6668" gives 6668; without a colon,
    // without a host or with a port out of range, the result is 6667.
    const QByteArray e = qgetenv("VELMORIN_IRC");
    const qsizetype d = e.lastIndexOf(':');
    if (d > 0) {
        const int p = e.mid(d + 1).toInt();
        if (p > 0 && p < 65536)
            return quint16(p);
    }
    return 6667;
}

void ConnectButtonClick()
{
    setNickname();
    nbjoueurs = 0;
    Corresp_joueurs.clear();
    if (ChatFenetre.ListeVide)
        ChatFenetre.ListeVide();
    // An earlier session is closed before anything else is tried, so a refusal just below leaves
    // the player disconnected.
    socket().ferme();
    if (ChatFenetre.Efface)
        ChatFenetre.Efface();
    if (Ureseau::MaTable.espaceCompet && ChatFenetre.EnJeu && ChatFenetre.EnJeu()) {
        notice(-1, QString(), QStringLiteral("Vous ne pouvez pas vous connecter au chat tout en jouant."));
        return;
    }
    notice(-1, QString(), QStringLiteral("Connexion en cours..."));
    const QByteArray e = qgetenv("VELMORIN_IRC");
    // Without a host in the variable, serveur keeps the value it already has.
    if (e.lastIndexOf(':') > 0)
        serveur = QString::fromLocal8Bit(e.left(e.lastIndexOf(':')));
    TCliWSocket &s = socket();
    // Set before connectToHost: erreur and SessionClosed ignore what happens while neither flag is
    // set. Clearing jette matters too, or the first line of the new session would be skipped.
    s.enCours = true;
    s.buffer.clear();
    s.jette = false;
    etat(1);
    debug(QStringLiteral("IRCQUOI ") + serveur + QLatin1Char(':') + QString::number(PortChat()));
    s.s.connectToHost(serveur, PortChat());
}

void DisconnectButtonClick()
{
    if (g_socket)
        g_socket->ferme();
}

bool ChatConnecte() { return g_socket && g_socket->connecte; }

void SendServer(const QByteArray &ligne) { envoieBrut(ligne, D(ligne)); }

void Recoit(const QByteArray &octets)
{
    TCliWSocket &s = socket();
    // TCP may cut the stream anywhere. Given a whole line and the start of another, the loop
    // handles the first and the rest waits in the buffer for its LF.
    s.buffer += octets;
    qsizetype lf;
    while ((lf = s.buffer.indexOf('\n')) >= 0) {
        QByteArray ligne = s.buffer.left(lf);
        s.buffer.remove(0, lf + 1);
        // This is the tail of a line already dropped for its length; what follows its LF is read
        // normally.
        if (s.jette) {
            s.jette = false;
            continue;
        }
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        if (ligne.size() > TailleLigneMax) {
            debug(QStringLiteral("IRC ligne trop longue ignoree"));
            continue;
        }
        debug(QStringLiteral("IRC RECU ") + D(ligne));
        // Answered here so that the server keeps the session open. The line then goes on to
        // AnswerHandle, which drops it for having no leading colon.
        if (ligne.startsWith("PING"))
            envoieBrut("PONG", QStringLiteral("PONG"));
        AnswerHandle(ligne);
    }
    // A line longer than the buffer without its end is dropped, up to its LF.
    if (s.buffer.size() > TailleLigneMax) {
        debug(QStringLiteral("IRC ligne trop longue ignoree"));
        s.buffer.clear();
        s.jette = true;
    }
}

void AnswerHandle(const QByteArray &ligne)
{
    if (!ligne.startsWith(':')) {
        if (ligne == "ERROR :Trying to reconnect too fast.")
            notice(1, QString(), QStringLiteral("Veuillez patientez quelques secondes avant de vous reconnecter."));
        return;
    }
    const qsizetype b = ligne.indexOf(' ');
    if (b < 0)
        return;
    const QByteArray prefixeLigne = ligne.left(b);
    const QByteArray reste = ligne.mid(b + 1);
    // A user's prefix has the form nick!user@host and a server's is a bare name, so the "!" tells
    // them apart.
    if (prefixeLigne.contains('!'))
        commandeUtilisateur(prefixeLigne, reste);
    else
        ligneServeur(reste);
}

void EnvoieMessage(const QString &texte)
{
    if (texte.isEmpty())
        return;
    const QString t = PrepareMessage(texte);
    // Choices above 6 all use the table's last entry, so the index stays inside its 8 values.
    const std::uint8_t c = MesCouleursIndices[std::min<int>(Uoptions::MaCouleurIRC, 7)];
    SendServer("PRIVMSG " + A(Ureseau::IRCchannel) + " :" + CouleurMarque + QByteArray::number(c) + A(t));
    // An IRC server does not send a message back to its author, so it is shown here, with the
    // genre the others will work out: choice 1 gives colour 2 and genre 18, dark blue.
    notice(c + 16, Uextensions::MonPseudo + QStringLiteral(" :"), t);
}

void Beeper(const QString &nom)
{
    if (nom.isEmpty() || !Uextensions::checkDelaiBeepPrier())
        return;
    QByteArray nick = prefixe + A(nom);
    const int i = IndexJoueur(A(nom));
    if (i >= 0 && listejoueurs[i].op)
        nick = A(nom);
    else if (i >= 0 && listejoueurs[i].helper)
        nick = prefixe + prefixeHelper + A(nom);
    // Colour 33 arrives as genre 49, which Qqnparle takes for a beep. The player's own copy uses
    // genre 17, an ordinary black message.
    envoiePrive(chg(nick), QByteArray(1, CouleurMarque) + "33" + " <beep : " + A(nom) + '>');
    notice(17, Uextensions::MonPseudo + QStringLiteral(" :"), QStringLiteral(" <beep : ") + nom + QLatin1Char('>'));
}

bool PeutInviter(const QString &nom)
{
    // Only the host of a table that is not live may invite, and not himself.
    if (!Uextensions::canInvite || !Ureseau::IsServ || Ulive::IsLive || nom.isEmpty() || nom == Uextensions::MonPseudo)
        return false;
    if (!ChatFenetre.CreerDesactive || !ChatFenetre.CreerDesactive())
        return false;
    const Ureseau::table &t = Ureseau::MaTable;
    // Looks for a free seat from 1 up, leaving out seat 0: at a table of 4, seats 1 to 3 are
    // looked at.
    for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
        if (!t.connected[k])
            return true;
    return false;
}

void Inviter(const QString &nom)
{
    if (nom.isEmpty())
        return;
    // Must match what RecoitInvitation cuts up, down to the spaces and the last "|". Colour 99
    // below makes it genre 115 for the receiver.
    const QString texte = QStringLiteral(" <invitation : ") + Uextensions::MonPseudo + QLatin1Char('|')
                          + Ureseau::MaTable.ip + QLatin1Char('|') + Ureseau::MaTable.port + QLatin1Char('|')
                          + QStringLiteral(" >");
    envoiePrive(getPseudoLong(chg(nom)), QByteArray(1, CouleurMarque) + "99" + A(texte));
}

void EnvoieReponseInvitation(const QByteArray &pseudoIRC, const QString &texte)
{
    // pseudoIRC is the full nick handed over with the invitation, so no prefix is added. Nothing
    // is sent, or reported, when the chat is closed.
    if (ChatConnecte() && !pseudoIRC.isEmpty())
        envoiePrive(pseudoIRC, QByteArray(1, CouleurMarque) + "3" + A(texte));
}

void resetChat()
{
    // The destructor cuts the socket's signals before closing it, so the window is not told of a
    // disconnection during the reset.
    g_socket.reset();
    g_censure.reset();
    ++g_generationCensure;
    nickname.clear();
    Shortnickname.clear();
    serveur.clear();
    listejoueurs = {};
    nbjoueurs = 0;
    Corresp_joueurs.clear();
    // NbIgnore is not touched here; the reset in Uinternet.cpp sets it back to 0.
    listeIgnore = {};
    g_reponsesCtcp.clear();
    resetCensure();
    nomoremaj = false;
    pseudobeep.clear();
    beepe = false;
    // Drops every hook, so the window must set them again before it can show anything of the chat.
    ChatFenetre = {};
}

} // namespace Uinternet
