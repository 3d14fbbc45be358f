/*
 * Turns the registry's reply into the lobby's list of tables and obeys the directives mixed into
 * it. gere splits the text into lines: a "#" line goes to directive, which changes settings or
 * asks the player something, and a table line is read by litTable into lestables.
 * RafraichisListeTables then filters and groups those tables into Rangees, and ListeChangee tells
 * the window. ListeLisible judges a reply without touching this state. Tables and rows are both
 * numbered from 1, and 0 stands for none.
 */
#include "lobby/UinternetListe.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "base/UinternetAmis.h"
#include "game/Uoptions.h"
#include "lobby/UinternetChat.h"
#include "net/Ureseau.h"
#include "net/UreseauAdresses.h"
#include "net/UreseauRegistre.h"
#include "net/UreseauSession.h"

#include <exception>

namespace Uinternet {

// Only the entries 1 to NbTables belong to the current list; gere does not clear the slots beyond
// them.
Arr<Ureseau::table, 1, MaxTables> lestables;
int NbTables = 0;
// The table shown on each row, kept in step with Rangees; 0 for a title, a blank row or an unused
// one.
Arr<int, 1, MaxTables> corresp;
// The Head of the table that was selected when the last list arrived, by which its row is found
// again.
QByteArray LastHeader;
bool MajEnCours = false;
QList<TRangee> Rangees;
int RangeeChoisie = 0;
std::function<void()> ListeChangee;
std::function<bool(const QString &)> EstProfDuChat;
std::function<void()> MontreMiseAJour;

namespace {

// Either byte ends a field.
constexpr char FinA = char(0xFE), FinB = char(0xFF);
// The default table port, when a table line gives none.
const QString PortParDefaut = QStringLiteral("2201");

void debug(const QString &texte)
{
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(texte);
}

// Reads the field at the 1-based l.pos and moves past its terminator. With "ab", 0xFF, "cd", the
// first call returns "ab" and leaves pos at 4, the second returns "cd", and later ones return
// empty fields. Callers rely on this to read fields that a shorter line lacks. A field is cut to
// 255 bytes, but pos still skips the whole of it.
QByteArray lit(TLigne &l, bool barre)
{
    const QByteArray &s = l.s;
    const int n = int(s.size());
    int i = l.pos - 1;
    const int debut = i;
    while (i < n && s[i] != FinA && s[i] != FinB && !(barre && s[i] == '|'))
        ++i;
    const QByteArray champ = debut < n ? s.mid(debut, i - debut).left(255) : QByteArray();
    // On the terminator, or past the end; over the terminator unless it is the last byte.
    if (i < n - 1)
        ++i;
    l.pos = i + 1;
    return champ;
}

QString texteMessage(QByteArray s)
{
    return Uextensions::DeAnsi(s).replace(QStringLiteral("/n"), QStringLiteral("\n\r"));
}

int periode(char c, int parDefaut)
{
    return (c >= '0' && c <= '9') ? c - '0' : parDefaut;
}

// Only an https base may replace one of the web settings' bases.
bool baseSure(const QByteArray &reste)
{
    return reste.toLower().startsWith("https://") && reste.size() > 8;
}

// The second byte selects the action and the rest is its argument, so the line must have at least
// two bytes, which gere checks. An unknown letter is ignored.
void directive(const QByteArray &ligne)
{
    const QByteArray reste = ligne.mid(2);
    const auto c = std::uint8_t(ligne[1]);
    switch (c) {
    case '!':
        Uboites::Message(texteMessage(reste), QStringLiteral("Message Velmorin"), Uboites::Genre::Information);
        break;
    case '?':
        Uextensions::DemandeReglagesServeur();
        break;
    case ':':
    case '.':
        // The slash added below lets callers append a path directly, as case 'F' does.
        if (!baseSure(reste)) {
            debug(QStringLiteral("Base refusee (https seulement) : ") + Uextensions::DeAnsi(reste.left(200)));
            break;
        }
        (c == ':' ? Ureseau::https : Ureseau::httpstables) = Uextensions::DeAnsi(reste) + QLatin1Char('/');
        break;
    case ',':
        Ureseau::IRCServer = Uextensions::DeAnsi(reste);
        break;
    case ';':
        Ureseau::extensions = Uextensions::DeAnsi(reste);
        break;
    case '%':
        Ureseau::extensionsTables = Uextensions::DeAnsi(reste);
        break;
    case 0xA7: {
        // Byte k of the line, counted from 1, or zero when the line is too short. A '2' as fifth
        // byte gives 2 * 9000 = 18000; without a digit there the default gives 4 * 9000 = 36000.
        const auto b = [&](int k) { return ligne.size() >= k ? ligne[k - 1] : char(0); };
        Ureseau::PeriodeMaj = periode(b(5), 4) * 9000;
        Ureseau::PeriodeRegeneration = periode(b(6), 5) * 30000;
        Ureseau::MajActive = b(7) == 'Y';
        Ureseau::RegenerationActive = b(8) == 'Y';
        Ureseau::ArmeMinuteriesRegistre();
        break;
    }
    case 0xA3:
        // Kept, never used: only a table's own password admits.
        Ureseau::RootPwd = Uextensions::DeAnsi(reste);
        break;
    case 'A': {
        // Reading starts at the third byte, after "#A"; champBis also stops at '|', so server,
        // channel and key may be separated by bars.
        TLigne l{ligne, 3};
        Ureseau::IRCServer = Uextensions::DeAnsi(champBis(l));
        Ureseau::IRCchannel = Uextensions::DeAnsi(champBis(l));
        Ureseau::IRCkey = Uextensions::DeAnsi(champBis(l));
        debug(QStringLiteral(" IRCSERVER ") + Ureseau::IRCServer + QLatin1Char(' ') + Ureseau::IRCchannel);
        break;
    }
    case 'B':
        // One flag a byte: "#B10" turns the first on and the second off, and a missing byte counts
        // as off.
        Uextensions::CensureGlobal = ligne.size() >= 3 && ligne[2] == '1';
        Uextensions::CensureTable = ligne.size() >= 4 && ligne[3] == '1';
        if (Uextensions::CensureGlobal || Uextensions::CensureTable)
            charge_la_censure();
        break;
    case 'C':
        Ureseau::Cryptage = false;
        break;
    case 'D':
        Ureseau::DetectionReseauLocal = false;
        break;
    case 'F':
        if (Uboites::OuiNon(texteMessage(reste), QStringLiteral("Messages")))
            Ureseau::OuvreBrowser(Ureseau::https + QStringLiteral("site/mesmessages.") + Ureseau::extensions
                                  + QStringLiteral("?pseudo=")
                                  + Uextensions::DeAnsi(Uextensions::chgS(Uextensions::EnAnsi(Uextensions::MonPseudo))));
        break;
    case 'G': {
        const QString ip = Uextensions::DeAnsi(reste);
        // The address is passed over only while IP_http is still empty and AllLocalIP lists it;
        // once a value is held, a new one replaces it.
        if (!Ureseau::IP_http.isEmpty() || !Ureseau::AllLocalIP().contains(ip))
            Ureseau::IP_http = ip;
        break;
    }
    case 'J':
        Uextensions::IsHelper = true;
        break;
    case 'K':
        Uextensions::IsProfFFT = true;
        break;
    case 'L':
        Uextensions::canInvite = false;
        break;
    case 'M': {
        // Only the first bar separates the text from the address; without one the address is
        // empty.
        const int barre = int(reste.indexOf('|'));
        const QByteArray texte = barre < 0 ? reste : reste.left(barre);
        const QString url = barre < 0 ? QString() : Uextensions::DeAnsi(reste.mid(barre + 1));
        // An address from the network opens only as http(s), once the player saw it.
        Ureseau::OuvreBrowserApresQuestion(texteMessage(texte), url, QStringLiteral("Velmorin"));
        break;
    }
    default:
        break;
    }
}

bool ligneDeTable(const QByteArray &ligne)
{
    // Refuses lines that begin like prose or markup, such as "Error" or "<html>", and those that
    // begin with a field terminator. Reads two bytes, so callers must check the length first.
    const auto a = std::uint8_t(ligne[0]);
    if (a == ' ' || a == '<' || (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || a >= 0xFD)
        return false;
    return ligne[1] != ':';
}

// These fields carry their number as a raw byte, not as digits; an empty field gives 0.
int octet(const QByteArray &champ) { return champ.isEmpty() ? 0 : std::uint8_t(champ[0]); }

// The order of the champ calls is the line's format, so a field can be neither skipped nor moved.
// A line may end after the port: the last two fields then read as empty and take their defaults.
void litTable(const QByteArray &ligne, Ureseau::table &t)
{
    TLigne l{ligne, 1};
    t.ip = Uextensions::DeAnsi(champ(l));
    t.ID = std::uint8_t(octet(champ(l)));
    t.NomServ = Uextensions::DeAnsi(Enleve_(champ(l)));
    t.NomJou[0] = t.NomServ;
    for (int k = 1; k <= 4; ++k)
        t.NomJou[k] = Uextensions::DeAnsi(champ(l));
    t.nombre = std::uint8_t(octet(champ(l)));
    t.etat = std::uint8_t(octet(champ(l)));
    t.commentaire = Uextensions::DeAnsi(Enleve_(champ(l)));
    // champ must stay on the left of the test: it has to consume the field even for a five-player
    // table, or the following fields would shift by one.
    t.FFT = champ(l) == "f" && t.nombre != 5;
    t.HorsClassement = champ(l) == "h";
    bool ok = false;
    const int mode = champ(l).toInt(&ok);
    // The mode, unlike the seat count, is written in digits; anything that is not a number gives
    // mode 1.
    t.ModeEntree = std::uint8_t(ok ? mode : 1);
    const QByteArray port = champ(l);
    t.port = port.isEmpty() ? PortParDefaut : Uextensions::DeAnsi(port);
    const QByteArray messageries = champ(l);
    t.accepteMessageries = messageries.isEmpty() || messageries == "t";
    t.urlResultats = Uextensions::DeAnsi(champ(l));
}

QByteArray enteteChoisie()
{
    if (RangeeChoisie < 1 || RangeeChoisie > Rangees.size())
        return {};
    // A title or blank row has table 0 and so gives no header.
    const int n = Rangees[RangeeChoisie - 1].table;
    return n >= 1 && n <= NbTables ? Head(lestables[n]) : QByteArray();
}

} // namespace

QByteArray champ(TLigne &l) { return lit(l, false); }

QByteArray champBis(TLigne &l) { return lit(l, true); }

// Puts back the space, double quote, hash and apostrophe that travel as other byte codes: "A",
// 0xB6, "B" becomes "A B".
QByteArray Enleve_(const QByteArray &s)
{
    QByteArray out = s;
    for (char &ch : out)
        switch (std::uint8_t(ch)) {
        case 0xB6: ch = ' '; break;
        case 0xB8: ch = '"'; break;
        case 0xB9: ch = '#'; break;
        case 0xBD: ch = '\''; break;
        default: break;
        }
    return out;
}

QString Enleve_(const QString &s) { return Uextensions::DeAnsi(Enleve_(Uextensions::EnAnsi(s))); }

// The host, then the occupied seats, as in "Anne, Marc"; empty seats leave no stray comma.
QString chaine(int nb)
{
    if (nb < 1 || nb > MaxTables)
        return {};
    const Ureseau::table &t = lestables[nb];
    QString s = t.NomServ;
    for (int k = 1; k <= 4; ++k)
        if (!t.NomJou[k].isEmpty())
            s += QStringLiteral(", ") + t.NomJou[k];
    return s;
}

// Identifies a table from one list to the next. The other players are left out, so the selection
// survives someone sitting down or leaving.
QByteArray Head(const Ureseau::table &t)
{
    return Uextensions::EnAnsi(t.ip) + FinB + char(t.ID) + FinB + Uextensions::EnAnsi(t.NomServ);
}

void gere(const QByteArray &P)
{
    // Must come before the parsing, since the selected row is resolved through lestables, which
    // the new lines overwrite.
    LastHeader = enteteChoisie();
    for (int k = 1; k <= MaxTables; ++k)
        corresp[k] = 0;
    int k = 0;
    const QList<QByteArray> lignes = P.split('\n');
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QByteArray &ligne = lignes[i];
        // The text's last line feed leaves nothing after it: no line there.
        if (i == lignes.size() - 1 && ligne.isEmpty())
            break;
        debug(QStringLiteral("GERE ") + Uextensions::DeAnsi(ligne));
        if (ligne.size() < 2)
            continue;
        // A line that throws is noted in the debug log and the loop goes on with the next.
        try {
            if (ligne[0] == '#') {
                if (ligne[1] == '$') {
                    if (Uoptions::PasMajAuto)
                        continue;
                    if (Uboites::OuiNon(QStringLiteral("Une nouvelle version a été détectée.\n\rSouhaitez-vous que le "
                                                       "programme se mette à jour ?"),
                                        QStringLiteral("Nouvelle version disponible"))) {
                        if (MontreMiseAJour)
                            MontreMiseAJour();
                        // Accepting the update ends the parsing: later lines are not read and the
                        // rows are not rebuilt.
                        MajEnCours = true;
                        return;
                    }
                    continue;
                }
                directive(ligne);
                continue;
            }
            // The limit is tested after the "#" branch, so directives still act once the table is
            // full.
            if (!ligneDeTable(ligne) || k >= MaxTables)
                continue;
            ++k;
            lestables[k] = Ureseau::table{};
            litTable(ligne, lestables[k]);
            lestables[k].desc = Enleve_(chaine(k));
        } catch (const std::exception &) {
            debug(QStringLiteral(" Gère EXCEPT"));
        }
    }
    // Set before the refresh, which walks the tables from 1 to NbTables.
    NbTables = k;
    RafraichisListeTables();
}

bool ListeLisible(const QByteArray &P)
{
    // A table line has the fourteen fields a host registers: any other bytes would make a row
    // of nothing. A "#" line is a directive, acted on or passed over as the parser does; a line
    // of less than two bytes is passed over. Any other line, even after a whole list (an error
    // the script wrote after it), makes the reply no list.
    for (const QByteArray &ligne : P.split('\n')) {
        if (ligne.size() < 2 || ligne[0] == '#')
            continue;
        // Fourteen fields need thirteen terminators between them, of either kind. An empty reply
        // passes, as a list without tables.
        if (!ligneDeTable(ligne) || ligne.count(FinA) + ligne.count(FinB) < 13)
            return false;
    }
    return true;
}

// ---- Rows ---------------------------------------------------------------------------------------

int remplissement(int n)
{
    const Ureseau::table &t = lestables[n];
    // The host always counts as one. For four players with NomJou[1] and NomJou[3] filled, the
    // result is 3.
    int r = 1;
    for (int k = 1; k <= t.nombre - 1 && k <= 4; ++k)
        r += !t.NomJou[k].isEmpty();
    return r;
}

bool typeECOK(int t, int genre)
{
    const Ureseau::table &tb = lestables[t];
    const QString &nom = tb.NomServ;
    // The four flags exclude one another and genre 5 takes the rest, so each table has exactly one
    // genre and appears under one title. With ID 198, "Match A" is team play, while a name
    // matching none of the prefixes is a tournament.
    const bool indiv = tb.ID == 198 && nom.startsWith(QStringLiteral("Différé Indiv"));
    const bool equipe = (tb.ID == 198 && nom.startsWith(QStringLiteral("Différé")) && !nom.contains(QStringLiteral("Indiv")))
                        || nom.startsWith(QStringLiteral("Défi")) || nom.startsWith(QStringLiteral("Match"));
    const bool live = tb.ID == 199
                      && (nom.startsWith(QStringLiteral("Live")) || nom.startsWith(QStringLiteral("Serveur \"Live")));
    const bool tournoi = tb.ID == 198 && !indiv && !equipe;
    switch (genre) {
    case 1: return indiv;
    case 2: return equipe;
    case 3: return live;
    case 4: return tournoi;
    case 5: return !indiv && !equipe && !live && !tournoi;
    default: return false;
    }
}

bool UnAmiDansTable(int n)
{
    // litTable decodes only the host's name, so the seats go through Enleve_ here before the
    // comparison.
    for (int k = 0; k <= 4; ++k)
        if (InMesAmis(Enleve_(lestables[n].NomJou[k])))
            return true;
    return false;
}

bool UnIgnoreDansTable(int n)
{
    for (int k = 0; k <= 4; ++k)
        if (InMesIgnore(lestables[n].NomJou[k]))
            return true;
    return false;
}

bool UnProfDansTable(int n)
{
    // Until a callback is installed, nobody is taken for a teacher.
    if (!EstProfDuChat)
        return false;
    for (int k = 0; k <= 4; ++k)
        if (!lestables[n].NomJou[k].isEmpty() && EstProfDuChat(lestables[n].NomJou[k]))
            return true;
    return false;
}

void RafraichisListeTables()
{
    Rangees.clear();
    RangeeChoisie = 0;
    for (int k = 1; k <= MaxTables; ++k)
        corresp[k] = 0;
    // Titles and blank rows count towards the MaxTables limit too. The result tells whether the
    // row was added, so that the caller does not select a row that is not there.
    auto ajoute = [](const QString &texte, int table) {
        if (Rangees.size() >= MaxTables)
            return false;
        Rangees.append({texte, table});
        corresp[int(Rangees.size())] = table;
        return true;
    };
    if (NbTables > 0) {
        struct TPasse {
            int j, genre;
        };
        // Each pass is one group of rows: the value of nombre it takes and a genre, 0 meaning no
        // test of genre. In the competition space the four-player tables are split into five
        // passes, one for each genre.
        QList<TPasse> passes{{2, 0}, {3, 0}};
        if (Uextensions::espaceCompetition)
            for (int g = 1; g <= 5; ++g)
                passes.append({4, g});
        else
            passes.append({4, 0});
        passes.append({5, 0});
        static const QString titresEC[6] = {{},
                                            QStringLiteral("Différés individuels :"),
                                            QStringLiteral("Jeu en équipe :"),
                                            QStringLiteral("Live :"),
                                            QStringLiteral("Tournois :"),
                                            {}};
        for (const TPasse &p : passes) {
            bool premiere = true;
            for (int i = 1; i <= NbTables; ++i) {
                const Ureseau::table &t = lestables[i];
                if (t.nombre != p.j)
                    continue;
                // The filters for 3, 4 and 5 players sit at indices 1, 2 and 3; entries with
                // nombre 2 escape this filter.
                if (p.j >= 3 && p.j <= 5 && !Uoptions::FiltrageJoueur[p.j - 2])
                    continue;
                // 2 shows both kinds, 0 only tables outside the ranking, 1 only ranked ones.
                if (!(Uoptions::FiltrageHC == 2 || (t.HorsClassement && Uoptions::FiltrageHC == 0)
                      || (!t.HorsClassement && Uoptions::FiltrageHC == 1)))
                    continue;
                // The same coding for signalling. Five-player tables always pass, because litTable
                // never sets FFT for them.
                if (!(Uoptions::FiltrageJouerie == 2 || p.j == 5 || (t.FFT && Uoptions::FiltrageJouerie == 0)
                      || (!t.FFT && Uoptions::FiltrageJouerie == 1)))
                    continue;
                if (Uoptions::FiltragePlaceLibre && remplissement(i) >= t.nombre)
                    continue;
                if (p.genre != 0 && !typeECOK(i, p.genre))
                    continue;
                // The title waits for the first table that passes the filters, so an empty group
                // leaves no heading. A blank row precedes it except at the top.
                if (premiere) {
                    premiere = false;
                    if (!Rangees.isEmpty())
                        ajoute(QString(), 0);
                    QString titre;
                    if (p.j == 2)
                        titre = QStringLiteral("Tournois");
                    else if (p.genre >= 1 && p.genre <= 4)
                        titre = titresEC[p.genre];
                    else if (p.genre == 5)
                        titre = QStringLiteral("Tables libres à %1 joueurs :").arg(p.j);
                    else
                        titre = QStringLiteral("Tables à %1 joueurs :").arg(p.j);
                    ajoute(titre, 0);
                }
                // ajoute runs first, so Rangees.size() is then the number of the row just added.
                // If two tables share the same Head, the later row is selected.
                if (ajoute(Enleve_(chaine(i) + QLatin1Char(' ') + t.commentaire), i)
                    && !LastHeader.isEmpty() && Head(t) == LastHeader)
                    RangeeChoisie = int(Rangees.size());
            }
        }
    }
    // Called last, once rows, corresp and selection agree, and also for an empty list, so that old
    // rows can be removed.
    if (ListeChangee)
        ListeChangee();
}

void resetListe()
{
    // The callbacks are dropped with the data, so they must be installed again before the list is
    // used.
    for (int k = 1; k <= MaxTables; ++k) {
        lestables[k] = Ureseau::table{};
        corresp[k] = 0;
    }
    NbTables = 0;
    LastHeader.clear();
    MajEnCours = false;
    Rangees.clear();
    RangeeChoisie = 0;
    ListeChangee = nullptr;
    EstProfDuChat = nullptr;
    MontreMiseAJour = nullptr;
}

} // namespace Uinternet
