// The deferred tournament's two files: the deal file as the server sends it (two deals a record
// of 80 bytes, a hidden text in bit 1 of every byte, odd parity), and the score file the
// program writes while the set is played (deal records, incident lines, download lines).
#include "lobby/Udiffere.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace Udiffere {

namespace {

// The 6-bit code: 64 consecutive printable characters for a 6-bit group, four characters of
// the upper half, 16 apart, for a 2-bit value; scores are stored with a positive offset.
constexpr int Serie = 0x30;       // '0' .. 'o': no "|", "{", "}", "~" or "÷" among them
// The step of 16 leaves the 2-bit value in bits 4 and 5: 3 is stored as 0xF0.
constexpr int Quatre = 0xC0;      // 0xC0, 0xD0, 0xE0, 0xF0
// Added by LigneDonne and taken off again by scoresDe, so a loss of 30 is stored as 499970.
constexpr std::int32_t Decalage = 500000;
// Larger files are refused by lit, which its callers handle like a file that can't be opened.
constexpr qint64 TailleMaxDonnes = 64 * 1024;
constexpr qint64 TailleMaxScores = 4 * 1024 * 1024;
const QByteArray Division("\xF7", 1);   // "÷"
const QByteArray FinDeLigne("\r\n");

void log(const QString &t) { Uextensions::AddDebug(t); }

// Nothing is returned for a missing, unopenable or oversized file alike, so callers that must tell
// them apart test QFile::exists themselves. An empty file gives an empty array, which is a
// success.
std::optional<QByteArray> lit(const QString &chemin, qint64 max)
{
    QFile f(chemin);
    if (!f.exists() || !f.open(QIODevice::ReadOnly) || f.size() > max)
        return std::nullopt;
    return f.readAll();
}

// Adds lines at the end of a file by writing the whole file anew: a program stopped in the middle
// leaves the file as it was, never a cut line. A file too big to hold is appended to in place.
bool ajoute(const QString &chemin, const QByteArray &octets, bool creer)
{
    // creer_incident passes false here, so noting an incident does not bring a score file into
    // being.
    if (!creer && !QFile::exists(chemin))
        return false;
    QByteArray contenu;
    if (QFile::exists(chemin)) {
        const auto lu = lit(chemin, TailleMaxScores);
        if (!lu) {
            QFile f(chemin);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
                return false;
            return f.write(octets) == octets.size() && f.flush();
        }
        contenu = *lu;
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(contenu);
    f.write(octets);
    // The two writes above need no check of their own: QSaveFile remembers a write error, and
    // commit then fails and keeps the old file.
    return f.commit();
}

QList<QByteArray> lignes(const QByteArray &contenu)
{
    QList<QByteArray> r;
    for (QByteArray l : contenu.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            r.append(l);
    }
    return r;
}

// The record of deal k of the current set: from memory first, else the file's first line that
// holds it. The flag tells that it came from the file.
std::optional<QByteArray> trouve(std::uint8_t k, bool &duFichier)
{
    duFichier = false;
    // The closing '|' keeps deal 1 from matching deal 10, and keeps out the copy of the header at
    // a record's end, which is followed by '}'.
    const QByteArray T = Division + sqlid + QByteArray::number(k) + '|';
    if (const qsizetype i = bzbuff.indexOf(T); i >= 0) {
        // Records lie in bzbuff with no line end between them, so this one is cut where the next
        // deal's header starts. If that header is absent the rest of the buffer stays on, which
        // does no harm to readers that go by the first '|', '{' and '}'.
        QByteArray r = bzbuff.mid(i);
        const QByteArray suivant = Division + sqlid + QByteArray::number(k + 1) + '|';
        if (const qsizetype j = r.indexOf(suivant); j > 0)
            r.truncate(j);
        return r;
    }
    if (const auto contenu = lit(FichierScores(), TailleMaxScores)) {
        for (const QByteArray &l : lignes(*contenu))
            if (l.contains(T)) {
                duFichier = true;
                return l;
            }
    }
    return std::nullopt;
}

// True when the number of set bits is odd: 0x01 passes, 0x03 and 0x00 do not.
bool parite(std::uint8_t b) { return __builtin_popcount(b) % 2 == 1; }

// The four seats' scores of a deal record, and their sum; none when they cannot be decoded.
std::optional<Arr<int, 1, 4>> scoresDe(const QByteArray &record, std::int64_t *somme)
{
    // Four codes of six characters follow the header's '|'. The sum is left to the callers, which
    // take a record as sound only when the four scores cancel out.
    const QByteArray valeurs = record.mid(record.indexOf('|') + 1, 24);
    if (valeurs.size() != 24)
        return std::nullopt;
    Arr<int, 1, 4> r;
    *somme = 0;
    for (int s = 1; s <= 4; ++s) {
        const auto v = base6toint(valeurs.mid((s - 1) * 6, 6));
        if (!v)
            return std::nullopt;
        r[s] = *v - Decalage;
        *somme += r[s];
    }
    return r;
}

} // namespace

// ---- The deal file --------------------------------------------------------------------------

bool verifie_parite()
{
    const auto f = lit(FichierDonnes(), TailleMaxDonnes);
    if (!f)
        return false;
    // Only whole records are checked; the byte after them, which litrevision reads, is left out.
    const qsizetype n = f->size() / 80 * 80;
    for (qsizetype i = 0; i < n; ++i)
        if (!parite(std::uint8_t((*f)[i])))
            return false;
    return true;
}

// Rebuilds the hidden text from bit 1 of each byte, highest bit first. Eight file bytes make one
// character, so a record of 80 carries ten, and a last group of fewer than eight bytes is dropped.
// A missing file gives an empty text without an incident; an unreadable one is noted as incident
// 4.
QByteArray extrait_clef()
{
    QFile fichier(FichierDonnes());
    if (!fichier.exists())
        return {};
    const auto f = lit(FichierDonnes(), TailleMaxDonnes);
    if (!f) {
        creer_incident(4);
        return {};
    }
    QByteArray r;
    std::uint8_t acc = 0;
    int k = 0;
    for (char c : *f) {
        if (std::uint8_t(c) & 2)
            acc = std::uint8_t(acc | (1u << (7 - k)));
        if (++k == 8) {
            r += char(acc);
            acc = 0;
            k = 0;
        }
    }
    return r;
}

// The revision is the first byte after the last whole record: in a file of 641 bytes, 641 / 80 *
// 80 = 640, so byte 640. The result is 0 when nothing follows the records or the file can't be
// read.
std::uint8_t litrevision()
{
    const auto f = lit(FichierDonnes(), TailleMaxDonnes);
    if (!f) {
        if (QFile::exists(FichierDonnes()))
            creer_incident(4);
        return 0;
    }
    if (f->size() % 80 == 0)
        return 0;
    return std::uint8_t((*f)[f->size() / 80 * 80]);
}

std::optional<TDonneDiffere> DecodeDonne(const QByteArray &fichier, int n)
{
    if (n < 0 || n > 15)
        return std::nullopt;
    // Two deals share a record, the even one in bits 2 to 4 of each byte and the odd one in bits 5
    // to 7. Deal 5 is thus the odd half of record 2, which starts at byte 160. Byte 0 gives the
    // dealer, byte 1 the taker, and bytes 2 to 79 the cards 1 to 78.
    const qsizetype debut = qsizetype(n / 2) * 80;
    if (fichier.size() < debut + 80)
        return std::nullopt;
    const bool impaire = n % 2;
    auto octet = [&](int i) { return std::uint8_t(fichier[debut + i]); };
    // The dealer and the taker use just the upper two bits of the deal's three-bit field.
    auto couple = [&](int i) { return impaire ? (octet(i) >> 6) & 3 : (octet(i) >> 3) & 3; };
    auto champ = [&](int i) { return impaire ? (octet(i) >> 5) & 7 : (octet(i) >> 2) & 7; };

    TDonneDiffere d;
    // The first pair is the dealer, 0 for seat 4.
    d.donne.nombre = 4;
    // Stored 0, 1, 2, 3 become seats 4, 1, 2, 3.
    d.donne.setDonneurSansZero((couple(0) + 3) % 4 + 1);
    d.preneur = std::uint8_t(couple(1) + 1);
    for (int c = 1; c <= 78; ++c) {
        // 1 puts the card in the chien. Otherwise v / 2 + 1 is the seat: 0 gives 1, 2 or 3 gives
        // 2, 4 or 5 gives 3, 6 or 7 gives 4, so the index stays within 1 to 4.
        const int v = champ(1 + c);
        if (v == 1)
            d.donne.chien.add(c);
        else
            d.donne.jeux[v / 2 + 1].add(c);
    }
    // Every card lies in one place by construction; the counts tell a bad deal.
    if (d.donne.chien.count() != 6)
        return std::nullopt;
    for (int s = 1; s <= 4; ++s)
        if (d.donne.jeux[s].count() != 18)
            return std::nullopt;
    return d;
}

bool charge_partie(std::uint8_t n)
{
    if (Services.cocheIAfft)
        Services.cocheIAfft();
    // Set before the deal is read, so it names this deal even when loading fails; diffscore later
    // numbers its record with it.
    numencours = n;
    const auto f = lit(FichierDonnes(), TailleMaxDonnes);
    const auto d = f ? DecodeDonne(*f, n) : std::nullopt;
    if (!d) {
        log(QStringLiteral("différé : donne ") + QString::number(n) + QStringLiteral(" illisible"));
        creer_incident(256);
        return false;
    }
    // Must be set before lancePartie starts the deal.
    preneurobligatoire = d->preneur;
    if (Services.messdiffere)
        Services.messdiffere(QStringLiteral("Différé Velmorin en cours (") + QString::number(n + 1)
                             + QStringLiteral("/16)"));
    Uextensions::lancePartie(d->donne);
    return true;
}

// The chien of deal n as dealt, taken from the deal file. A missing file or a deal that doesn't
// decode gives nothing, and no incident is recorded.
std::optional<TEnsCartes> charge_chiendeb(std::uint8_t n)
{
    std::optional<TEnsCartes> r;
    if (QFile::exists(FichierDonnes())) {
        const auto f = lit(FichierDonnes(), TailleMaxDonnes);
        if (!f)
            log(QStringLiteral("charge_chiendeb : Pb IO"));
        else if (const auto d = DecodeDonne(*f, n))
            r = d->donne.chien;
    }
    log(QStringLiteral("différé chargechiendeb"));
    return r;
}

// ---- The 6-bit code -------------------------------------------------------------------------

QByteArray bytetobase6(std::uint8_t b)
{
    // Card 78 is 19 * 4 + 2, so it becomes 'C' (0x30 + 19) and then 0xE0 (0xC0 + 32).
    QByteArray r;
    r += char(Serie + (b >> 2));
    r += char(Quatre + 16 * (b & 3));
    return r;
}

namespace {

std::optional<int> groupe(char c)
{
    const int v = std::uint8_t(c) - Serie;
    if (v < 0 || v > 63)
        return std::nullopt;
    return v;
}

std::optional<int> deuxBits(char c)
{
    // Only bits 4 and 5 count, so a byte between two of the four codes is accepted too: 0xD5 reads
    // as 1.
    const int v = std::uint8_t(c) - Quatre;
    if (v < 0)
        return std::nullopt;
    return (v & 0x30) / 16;
}

} // namespace

std::optional<std::uint8_t> base6tobyte(const QByteArray &code)
{
    if (code.size() < 2)
        return std::nullopt;
    const auto g = groupe(code[0]);
    const auto b = deuxBits(code[1]);
    if (!g || !b)
        return std::nullopt;
    return std::uint8_t(((*g << 2) & 0xFF) + *b);
}

QByteArray inttobase6(std::int32_t v)
{
    // Unsigned, so that the shifts bring in no sign bits. Five groups of 6 bits and one of 2 make
    // up the 32 bits: 499970 gives the groups 0, 0, 30, 33, 0 and the rest 2, written "00NQ0" and
    // 0xE0.
    const auto u = std::uint32_t(v);
    QByteArray r;
    for (int decale : {26, 20, 14, 8, 2})
        r += char(Serie + ((u >> decale) & 63));
    r += char(Quatre + 16 * (u & 3));
    log(QStringLiteral("int2b6 ") + QString::number(v) + QStringLiteral(" = ") + Uextensions::DeAnsi(r));
    return r;
}

std::optional<std::int32_t> base6toint(const QByteArray &code)
{
    log(QStringLiteral("b6i ") + Uextensions::DeAnsi(code));
    // Characters after the sixth are ignored; one bad character among the six rejects the whole
    // number.
    if (code.size() < 6)
        return std::nullopt;
    std::uint32_t u = 0;
    int i = 0;
    for (int decale : {26, 20, 14, 8, 2}) {
        const auto g = groupe(code[i++]);
        if (!g)
            return std::nullopt;
        u |= std::uint32_t(*g) << decale;
    }
    const auto b = deuxBits(code[5]);
    if (!b)
        return std::nullopt;
    u |= std::uint32_t(*b);
    const auto v = std::int32_t(u);
    log(QStringLiteral("b62int ") + Uextensions::DeAnsi(code.left(6)) + QStringLiteral(" = ") + QString::number(v));
    return v;
}

// ---- The score file -------------------------------------------------------------------------

std::uint8_t FlagsDonne()
{
    // The low four bits hold the contract and the high four the poignée, whose code depends on
    // whether the taker showed it. Contract 3 with the taker's double gives 3 + 96 = 99, which
    // differe_sql splits again with 15 and 240.
    unsigned f = Uextensions::Cmax & 15;
    for (int s = 1; s <= 4; ++s) {
        const Tjou &j = Uia::jou[s];
        const bool preneur = s == Uextensions::Cmeneur;
        switch (j.genrePoignee) {
        case TGenrePoignee::Simple: f += preneur ? 128 : 64; break;
        case TGenrePoignee::Double: f += preneur ? 96 : 160; break;
        case TGenrePoignee::Triple: f += preneur ? 80 : 144; break;
        case TGenrePoignee::Aucune: break;
        }
    }
    return std::uint8_t(f & 0xFF);
}

QByteArray LigneDonne(const QByteArray &cle, int n, const Arr<int, 1, 4> &scores, const Arr<Tpli, 1, 24> &plis,
                      std::uint8_t flags)
{
    // The record is the header, '|', 24 characters of scores, '{', 180 characters of tricks, the
    // header again, '}' and two characters of flags. newrelit and scoresDe rely on these widths,
    // so a change here must be made there too.
    const QByteArray entete = Division + cle + QByteArray::number(n);
    QByteArray r = entete + '|';
    for (int s = 1; s <= 4; ++s)
        r += inttobase6(std::int32_t(scores[s] + Decalage));
    r += '{';
    // Each trick takes ten characters, the lead first and then the four cards by index. The array
    // has 24 places, but four players with 18 cards each play 18 tricks.
    for (int t = 1; t <= 18; ++t) {
        r += bytetobase6(plis[t].entame);
        for (int k = 1; k <= 4; ++k)
            r += bytetobase6(plis[t].cartes[k]);
    }
    r += entete + '}' + bytetobase6(flags);
    return r;
}

void diffscore()
{
    Arr<int, 1, 4> scores;
    for (int s = 1; s <= 4; ++s) {
        scores[s] = Ufinpartie::Explication.scores[s];
        log(QStringLiteral("score enregistré ") + QString::number(scores[s]));
    }
    const QByteArray ligne = LigneDonne(sqlid, numencours, scores, Uia::LesPlis, FlagsDonne());
    const bool ok = ajoute(FichierScores(), ligne + FinDeLigne, true);
    // Kept in memory without a line end, and even when the file could not be written, so trouve
    // still finds the deal during this run.
    bzbuff += ligne;
    if (!ok)
        creer_incident(QFile::exists(FichierScores()) ? 4 : 8);
    log(QStringLiteral("diffscore") + QString::number(ok ? 0 : 1));
}

// Adds a line to the score file for the current set. The codes passed in here are single bits (4,
// 8, 16, 256), because lire_incident combines them with OR. With no score file the incident goes
// to the debug log alone, and a failed write is not reported, as callers are often handling a file
// error already.
void creer_incident(int code)
{
    log(QStringLiteral("différé quel inc.") + QString::number(code));
    ajoute(FichierScores(), 'z' + sqlid + QByteArray::number(code) + FinDeLigne, false);
}

void telech()
{
    if (!ajoute(FichierScores(), '~' + extrait_clef().left(5) + FinDeLigne, true))
        creer_incident(4);
}

void razfichierdesscores()
{
    // Committing with nothing written replaces the file by an empty one. bzbuff is not touched, so
    // trouve still finds records held there.
    QSaveFile f(FichierScores());
    if (!f.open(QIODevice::WriteOnly) || !f.commit())
        creer_incident(256);
}

// Tells that a record's header was found, not that its scores can be decoded.
bool donneEnregistree(std::uint8_t k)
{
    bool duFichier = false;
    return trouve(k, duFichier).has_value();
}

// Returns seat 1's score. A missing record, one that can't be decoded and one whose four scores
// don't add up to 0 all give 0, the same as a true score of 0.
int litdiffscore(std::uint8_t k)
{
    log(QStringLiteral("litdiffscore ") + Uextensions::DeAnsi(sqlid) + u' ' + QString::number(k));
    bool duFichier = false;
    const auto r = trouve(k, duFichier);
    int resultat = 0;
    if (r) {
        log((duFichier ? QStringLiteral("Ligne ") : QString()) + Uextensions::DeAnsi(r->mid(r->indexOf('|') + 1, 24)));
        // Reading a deal back from the file is itself noted, so this call can write to the score
        // file. differe_sql reads the scores before it calls lire_incident, and its total
        // therefore includes these notes.
        if (duFichier)
            creer_incident(16);
        std::int64_t somme = 0;
        if (const auto scores = scoresDe(*r, &somme)) {
            log(QStringLiteral("verifdiffsc ") + QString::number(somme));
            resultat = somme == 0 ? (*scores)[1] : 0;
        }
    }
    log(QStringLiteral("scorelu : ") + QString::number(resultat));
    return resultat;
}

TPartieLue newrelit(std::uint8_t k)
{
    TPartieLue p;
    if (const auto chien = charge_chiendeb(k))
        p.chien = *chien;
    bool duFichier = false;
    const auto r = trouve(k, duFichier);
    if (!r) {
        // The result goes back with its flags untouched; differe_sql sends no tricks for a deal
        // whose flags are 255.
        creer_incident(16);
        return p;
    }
    const QByteArray plis = r->mid(r->indexOf('{') + 1);
    // 18 tricks of ten characters. With a shorter text no trick is filled in at all, while a
    // single bad code inside a full text becomes 0.
    if (plis.size() >= 180) {
        for (int t = 1; t <= 18; ++t) {
            // Trick 3 starts at offset 20: its lead is the pair at 0, its cards the pairs at 2, 4,
            // 6 and 8.
            const QByteArray pli = plis.mid((t - 1) * 10, 10);
            p.plis[t].entame = base6tobyte(pli.mid(0, 2)).value_or(0);
            for (int c = 1; c <= 4; ++c)
                p.plis[t].cartes[c] = base6tobyte(pli.mid(c * 2, 2)).value_or(0);
        }
    }
    if (const qsizetype i = r->indexOf('}'); i >= 0)
        p.flags = base6tobyte(r->mid(i + 1, 2)).value_or(0);
    else
        p.flags = 0;
    return p;
}

void FeuilleDuSet(std::uint8_t n)
{
    Uextensions::RAZscores();
    auto &feuille = Uextensions::Score[4];
    feuille[0] = {};
    for (int k = 0; k < n && k < 16; ++k) {
        // Row k + 1 is the running total after deal k, so it starts from the row before, and a
        // deal that counts 0 repeats that row.
        feuille[k + 1] = feuille[k];
        bool duFichier = false;
        const auto r = trouve(std::uint8_t(k), duFichier);
        std::int64_t somme = 0;
        const auto scores = r ? scoresDe(*r, &somme) : std::nullopt;
        // A deal without a sound record counts 0, as in the upload.
        if (scores && somme == 0)
            for (int s = 1; s <= 4; ++s)
                feuille[k + 1][s] += (*scores)[s];
    }
    Uextensions::nbparties[4] = std::uint16_t(std::min<int>(n, 16));
}

// Finds the latest set and deal in the score file by scanning the headers. The greatest key in
// byte order wins, and within it the highest deal number.
tident litfic()
{
    tident r;
    r.date = r.dlc = QDate();
    const auto contenu = lit(FichierScores(), TailleMaxScores);
    if (!contenu) {
        if (QFile::exists(FichierScores()))
            creer_incident(4);
        return r;
    }
    for (const QByteArray &l : lignes(*contenu)) {
        // A record holds its header twice, and both are read; the second carries the same number
        // and changes nothing.
        for (qsizetype i = l.indexOf(Division); i >= 0; i = l.indexOf(Division, i + 1)) {
            const QByteArray cle = l.mid(i + 1, 5);
            int numero = 0;
            // At most two characters are taken, and non-digits are skipped: "7|" gives 7 and "12"
            // gives 12.
            for (char c : l.mid(i + 6, 2))
                if (c >= '0' && c <= '9')
                    numero = numero * 10 + (c - '0');
            if (cle > r.sqlid) {
                // A greater key drops the number found so far, since that belonged to another set.
                r.sqlid = cle;
                r.numero = numero;
            } else if (cle == r.sqlid && numero > r.numero) {
                r.numero = numero;
            }
        }
    }
    return r;
}

int lire_incident()
{
    int total = 0;
    const auto contenu = lit(FichierScores(), TailleMaxScores);
    if (!contenu && QFile::exists(FichierScores()))
        creer_incident(4);
    if (contenu) {
        const QByteArray debut = 'z' + sqlid;
        for (const QByteArray &l : lignes(*contenu))
            if (l.startsWith(debut)) {
                bool ok = false;
                const int code = l.mid(debut.size()).toInt(&ok);
                // OR counts each kind of incident once: lines with 16, 16 and 4 give 20. A code
                // that isn't a number adds nothing.
                total |= ok ? code : 0;
            }
    }
    log(QStringLiteral("total inc.") + QString::number(total));
    return total;
}

int compteur_ftp()
{
    const auto contenu = lit(FichierScores(), TailleMaxScores);
    if (!contenu) {
        if (QFile::exists(FichierScores()))
            creer_incident(4);
        return 0;
    }
    int n = 0;
    // Counts the lines telech wrote for the current set; it marks them with the first five
    // characters of the deal file's hidden text, so they count only where these match sqlid.
    const QByteArray marque = '~' + sqlid;
    for (const QByteArray &l : lignes(*contenu))
        n += l.contains(marque) ? 1 : 0;
    return n;
}

} // namespace Udiffere
