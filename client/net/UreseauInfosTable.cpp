// The table-info payload, its readers, and the opening of a hosted table.

#include "net/UreseauInfosTable.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "net/Uchat.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/UreseauAdresses.h"
#include "net/Uvotretable.h"

namespace Ureseau {

namespace {

QByteArray o(bool b) { return QByteArray(1, ON(b)); }
QByteArray t(bool b) { return QByteArray(1, TF(b)); }

// Returns the count itself when it is 3 to 5 and 0 otherwise, so callers test for 0 to refuse a
// payload.
int nombreValide(int n)
{
    return n >= 3 && n <= 5 ? n : 0;
}

} // namespace

QByteArray InfosTable()
{
    return InfosTable(MaTable);
}

// The fields carry no names, so their order is the contract: LitInfosTable and PartMotDePasse walk
// the same sequence, and a change here must be made in both. The player count goes second because
// it sets the length of the seat lists that follow.
QByteArray InfosTable(const table &tb)
{
    // The clamp bounds the seat loops and keeps the count one that readers accept: an unset 0 is
    // sent as 3.
    const int n = std::clamp<int>(tb.nombre, 3, 5);
    QList<QByteArray> p;
    // A state 0 would be a zero byte and cut the line: it travels as "waiting".
    p << QByteArray(1, char(tb.etat ? tb.etat : EtatTable::EnAttente));
    p << QByteArray(1, char(n));
    p << Texte(tb.commentaire) << Texte(tb.NomServ) << Id(tb.IDServ) << Texte(tb.VerServ);
    p << o(tb.MiseresAutorisees) << o(tb.FFT);
    // The host's own seat 0 is left out here and in the names and ids, since NomServ and IDServ
    // describe it; the ready flags and Sexe lists do start at 0.
    for (int k = 1; k <= n - 1; ++k)
        p << o(tb.connected[k]);
    for (int k = 0; k <= n - 1; ++k)
        p << t(tb.EstPret[k]);
    for (int k = 1; k <= n - 1; ++k)
        p << Texte(tb.NomJou[k]);
    for (int k = 1; k <= n - 1; ++k)
        p << Id(tb.IntID[k]);
    p << o(tb.PetitesAutorisees) << o(tb.IApeutPrendre) << o(tb.SpectAuto) << o(tb.SpectChat);
    if (tb.tempo) {
        p << "o";
        // The table's own limits, one byte each; a value that would be a zero or a separator
        // byte is kept within 1..252.
        QByteArray limites;
        // The separator byte is 253, so 252 is the highest value that can travel: a limit of 0 is
        // sent as 1, and 255 as 252.
        for (std::uint8_t v : {tb.Tcontrat, tb.Tappel, tb.Tecart, tb.Tcarte, tb.Tfin})
            limites += char(std::clamp<int>(v, 1, 252));
        p << limites;
    } else {
        p << "n";
    }
    // A kind letter other than t, j or l tells readers that no name and connection flag for seat 0
    // follow.
    p << "r";
    p << o(tb.HorsClassement) << o(tb.tableFFT);
    p << QByteArray::number(tb.ModeEntree);
    // The password stays with the host.
    p << QByteArray();
    for (int k = 0; k <= n - 1; ++k)
        p << QByteArray(1, Sexe(tb.Sexe[k]));
    p << o(tb.appeldameok);
    // The fixed "t" stands where LitInfosTable reads sauvegardeDonnePossible.
    p << t(tb.accepteMessageries) << "t" << t(tb.espaceCompet) << t(tb.iaServeur) << t(tb.chargeDonnePossible);
    return p.join(Sep);
}

std::optional<TGenreTable> LitInfosTable(TLecteur &l, table &sortie, LecturePayload mode)
{
    const bool reponse = mode == LecturePayload::Reponse;
    // Work is done on a copy that replaces sortie only at the end, so a refused payload leaves the
    // caller's table untouched, and fields that are not read keep their former values.
    table tb = sortie;
    TGenreTable g;
    const QByteArray etat = l.nextChamp();
    const QByteArray nombre = l.nextChamp();
    // The count is the value of the byte, not a digit: byte 4 means four players, while the
    // character '4' is 52 and is refused.
    const int n = nombre.isEmpty() ? 0 : nombreValide(std::uint8_t(nombre[0]));
    if (!n)
        return std::nullopt;
    tb.etat = etat.isEmpty() ? EtatTable::Inconnu : std::uint8_t(etat[0]);
    tb.nombre = std::uint8_t(n);
    tb.commentaire = DeTexte(l.nextChamp());
    tb.NomServ = DeTexte(l.nextChamp()).left(TnomMax);
    tb.IDServ = DeId(l.nextChamp());
    tb.VerServ = DeTexte(l.nextChamp());
    tb.MiseresAutorisees = l.nextChamp() == "o";
    tb.FFT = l.nextChamp() == "o";
    for (int k = 1; k <= n - 1; ++k)
        tb.connected[k] = l.nextChamp().startsWith('o');
    for (int k = 0; k <= n - 1; ++k)
        tb.EstPret[k] = l.nextChamp().startsWith('t');
    for (int k = 1; k <= n - 1; ++k)
        tb.NomJou[k] = DeTexte(l.nextChamp()).left(TnomMax);
    for (int k = 1; k <= n - 1; ++k)
        tb.IntID[k] = DeId(l.nextChamp());
    // For the flags read through this, an empty field counts as yes; SpectChat and tempo need an
    // explicit "o".
    auto ouiOuVide = [&l] {
        const QByteArray c = l.nextChamp();
        return c == "o" || c.isEmpty();
    };
    tb.PetitesAutorisees = ouiOuVide();
    tb.IApeutPrendre = ouiOuVide();
    tb.SpectAuto = ouiOuVide();
    tb.SpectChat = l.nextChamp() == "o";
    tb.tempo = l.nextChamp() == "o";
    // The limits field exists only after an "o", so reading it in the other case would shift every
    // later field by one. A short field sets the first limits and leaves the rest as they were.
    if (tb.tempo) {
        const QByteArray limites = l.nextChamp();
        std::uint8_t *champs[5] = {&tb.Tcontrat, &tb.Tappel, &tb.Tecart, &tb.Tcarte, &tb.Tfin};
        for (int k = 0; k < 5 && k < limites.size(); ++k)
            *champs[k] = std::uint8_t(limites[k]);
    }
    const QByteArray genre = l.nextChamp();
    // These three kinds carry two more fields, which must be consumed even in an update, where "l"
    // does not set live.
    if (genre == "t" || genre == "j" || genre == "l") {
        g.tournoi = genre == "t";
        g.tournoiJava = genre == "j";
        g.live = reponse && genre == "l";
        tb.NomJou[0] = DeTexte(l.nextChamp()).left(TnomMax);
        tb.connected[0] = l.nextChamp() == "o";
    }
    tb.HorsClassement = l.nextChamp() == "o";
    const QByteArray fft = l.nextChamp();
    // An empty field falls back on the FFT flag read earlier.
    tb.tableFFT = fft == "o" || (fft.isEmpty() && tb.FFT);
    // Clamped before narrowing, so 300 becomes 255 instead of wrapping to 44.
    tb.ModeEntree = std::uint8_t(std::clamp(l.decimal(1), 0, 255));
    tb.password = DeTexte(l.nextChamp()).left(20);
    for (int k = 0; k <= n - 1; ++k) {
        const QByteArray s = l.nextChamp();
        tb.Sexe[k] = s.isEmpty() ? 'N' : Sexe(s[0]);
    }
    tb.appeldameok = l.nextChamp() == "o";
    if (reponse) {
        auto tOuVide = [&l] {
            const QByteArray c = l.nextChamp();
            return c == "t" || c.isEmpty();
        };
        tb.accepteMessageries = tOuVide();
        tb.sauvegardeDonnePossible = tOuVide();
        const QByteArray compet = l.nextChamp();
        // Anything but "t" or "f" leaves espaceCompet as the caller had it.
        if (compet == "t" || compet == "f")
            tb.espaceCompet = compet == "t";
        tb.iaServeur = l.nextChamp() == "t";
        tb.chargeDonnePossible = l.nextChamp() == "t";
        tb.revoirPlisMainsPossible = tOuVide();
    }
    sortie = tb;
    return g;
}

// Walks the layout without decoding it. With four players i starts at 12 + 3 + 4 + 3 + 3 = 25, the
// time-limit flag. An "n" there puts the kind letter at 26 and, for kind "r", the password at 30;
// an "o" moves both one further.
int PartMotDePasse(const QList<QByteArray> &parts)
{
    if (parts.size() < 2 || parts[1].isEmpty())
        return -1;
    const int n = nombreValide(std::uint8_t(parts[1][0]));
    if (!n)
        return -1;
    // Fields 1 to 16: 12 single parts, the four seat lists.
    qsizetype i = 12 + (n - 1) + n + (n - 1) + (n - 1);
    if (i >= parts.size())
        return -1;
    if (parts[i] == "o")
        ++i; // the time limits
    ++i;
    if (i >= parts.size())
        return -1;
    // Skips the name and connection flag of seat 0 that come with these kinds.
    if (parts[i] == "t" || parts[i] == "j" || parts[i] == "l")
        i += 2;
    i += 4; // kind letter, fields 19, 20, 21
    return i < parts.size() ? int(i) : -1;
}

// Unlike Destinataires, this ignores EstPret and the spectators' ok, so those waiting for the next
// deal are updated too. It writes straight to the slots, without passing through Envoie or
// NoteEnvoi.
void EnvoieInfosTable(std::uint8_t sauf)
{
    const QByteArray ligne = LigneInfosTable(InfosTable());
    for (int k = 1; k <= MaTable.nombre - 1 && k <= 4; ++k)
        if (MaTable.connected[k] && MaTable.NumSock[k] != sauf)
            EcritSurSlot(MaTable.NumSock[k], ligne);
    for (int j = 1; j <= 10; ++j) {
        const Tspectateur &s = spectateurs[j];
        if (s.connected && s.NumSock != sauf)
            EcritSurSlot(s.NumSock, ligne);
    }
}

void InitCreationTable()
{
    table &t = MaTable;
    // A new table: the consent about messengers is asked again at its start.
    Fenetres.AccepteFermetureMessageries(false);
    t.etat = EtatTable::EnAttente;
    t.ip = LocalIP();
    t.Mapos = 1;
    t.NomServ = Uextensions::MonPseudo;
    t.IDServ = DeId(IdInstallation());
    t.VerServ = Uextensions::ApplicationVersion();
    t.EstPret[0] = true;
    t.Sexe[0] = Sexe(Uextensions::moi.sexe);
    t.SpectAuto = SpectateursAutorises;
    t.FFT = t.tableFFT = Uia::FFT;
    // Must come before Uia::nombre copies the count, so that a missing or odd value becomes 4 in
    // both places.
    if (t.nombre < 3 || t.nombre > 5)
        t.nombre = 4;
    Uia::nombre = t.nombre;
    t.tempo = false;
    t.appeldameok = true;
    // All four guest seats are reset whatever the player count. Seat k takes bot name k + 1, so
    // seat 1 gets entry 2 and seat 4 entry 5; 255 means no slot.
    for (int k = 1; k <= 4; ++k) {
        t.NomJou[k] = Uextensions::NomsBots[k + 1];
        t.NumSock[k] = 255;
        t.connected[k] = false;
        t.Sexe[k] = 'N';
        t.EstPret[k] = false;
    }
    // With both flags cleared, neither Destinataires nor EnvoieInfosTable picks a spectator left
    // from an earlier table.
    for (int j = 1; j <= 10; ++j) {
        spectateurs[j].connected = false;
        spectateurs[j].ok = false;
        spectateurs[j].NumSock = 255;
    }
    Fenetres.AppliqueModeChat();
    NumeroPartie = std::uint8_t(Uextensions::Random(250));
    // Comes after the general settings because it overrides them, including the FFT flags taken
    // from Uia and the caller's choice for MiseresAutorisees.
    if (Uextensions::espaceCompetition) {
        t.FFT = t.tableFFT = true;
        t.nombre = 4;
        t.MiseresAutorisees = false;
    }
    Ufinpartie::RetourAuChat = Uchat::Actif();
    Uextensions::AddDebug(QStringLiteral("VotreTable.show 3"));
    Uvotretable::Montre();
}

} // namespace Ureseau
