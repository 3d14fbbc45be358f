/*
 * Drives a deferred set from one deal to the next and keeps its progress. differe() merges the
 * stored progress records, checks the deal file and compares its key with the most recent one
 * known, to decide whether the set is over, new or to be resumed. vasypoupoule() then saves the
 * progress before loading the deal, which is how a deal left halfway is noticed at the next start.
 * The windows and the registry are reached through the Services callbacks, which may be unset, and
 * g_cle must hold the file's key before any progress is written.
 */
#include "lobby/Udiffere.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsStades.h"
#include "game/UinterfaceEtat.h"
#include "game/Uia.h"
#include "game/Uoptions.h"

#include <QFile>

namespace Udiffere {

QByteArray sqlid;
bool okDiffere = false;
QByteArray DiffereBuff;
int LenDiffereBuff = 0;
QByteArray bzbuff;
std::int32_t incident = 0;
QDate dlc;
QDate ladate;
TServices Services;
std::function<QDate()> Aujourdhui = [] { return QDate::currentDate(); };

namespace {

// The set key read from the deal file on the last entry (K).
QByteArray g_cle;

const QString SectionIni = QStringLiteral("Differe");

void log(const QString &t) { Uextensions::AddDebug(t); }

QString texte(const QByteArray &octets) { return Uextensions::DeAnsi(octets); }

QDate aujourdhui() { return Aujourdhui ? Aujourdhui() : QDate::currentDate(); }

QString ecritDate(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("0"); }

// A stored date: ISO text, or "0" (no date). Null optional when the text is neither.
std::optional<QDate> litDate(const QString &t)
{
    if (t.trimmed() == QLatin1String("0"))
        return QDate();
    const QDate d = QDate::fromString(t.trimmed(), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString fichierPref() { return Uextensions::appdata() + QStringLiteral("tarot.ini"); }

// Lets the flow run with callbacks that nobody has set: an empty std::function would throw if
// called.
template <typename F> void appelle(const F &f)
{
    if (f)
        f();
}

// Back at the start menu, out of deferred mode.
void retourMenu()
{
    isdiffere = false;
    appelle(Services.activeFenetre);
    appelle(Services.lancemenu);
}

// The damaged-file question; Yes downloads the set again.
void fichierEndommage()
{
    if (Uboites::OuiNon(QStringLiteral("Le fichier des donnes est endommagé.\r\nVoulez-vous le recharger ?"),
                        QStringLiteral("Fichier corrompu"))) {
        differe_ftp();
        return;
    }
    retourMenu();
}

} // namespace

QString FichierDonnes() { return Uextensions::appdata() + vldfic; }
QString FichierScores() { return Uextensions::appdata() + newsav; }

// ---- Progress records ------------------------------------------------------------------------

tident litregistre()
{
    // Has side effects on the globals. No record at all only zeroes numencours; a record with a
    // missing or unreadable value also resets sqlid, ladate and dlc. The returned value keeps the
    // fields read before the failure, so a bad "numero" still leaves the key and date in place.
    tident r;
    const auto valeurs = Services.litProgression ? Services.litProgression() : std::nullopt;
    if (!valeurs) {
        numencours = 0;
        return r;
    }
    auto valeur = [&](const char *nom) -> std::optional<QString> {
        for (const auto &v : *valeurs)
            if (v.first.compare(QLatin1String(nom), Qt::CaseInsensitive) == 0)
                return v.second;
        return std::nullopt;
    };
    bool lu = false;
    if (const auto d = valeur("date"); d && litDate(*d)) {
        r.date = *litDate(*d);
        if (const auto k = valeur("dernier")) {
            r.sqlid = Uextensions::EnAnsi(*k).left(5);
            bool ok = false;
            const int n = valeur("numero") ? valeur("numero")->trimmed().toInt(&ok) : 0;
            if (ok) {
                r.numero = n;
                if (const auto e = valeur("dlc"); e && litDate(*e)) {
                    r.dlc = *litDate(*e);
                    lu = true;
                }
            }
        }
    }
    if (!lu) {
        ladate = aujourdhui();
        sqlid = "00000";
        numencours = 0;
        dlc = aujourdhui().addDays(7);
    }
    return r;
}

tident litini()
{
    tident r;
    const TIniFile ini(fichierPref());
    // Without the section this gives key "00000" and number 255. Against an empty registry record
    // ("00000", 0) leplusrecent() then returns 255, which differe() takes as no deal to resume.
    r.sqlid = Uextensions::EnAnsi(ini.ReadString(SectionIni, QStringLiteral("Clef"), QStringLiteral("00000"))).left(5);
    r.numero = Uextensions::valeurINI(ini, SectionIni, QStringLiteral("numero"), 255);
    r.date = litDate(ini.ReadString(SectionIni, QStringLiteral("date"), QStringLiteral("0"))).value_or(QDate());
    r.dlc = litDate(ini.ReadString(SectionIni, QStringLiteral("dlc"), QStringLiteral("0"))).value_or(QDate());
    return r;
}

void ecritregistre()
{
    // A failed registry write is only logged, and the preferences are written in any case, so one
    // of the two copies can survive the loss of the other.
    const QString cle = texte(g_cle.left(5));
    if (Services.ecritProgression
        && !Services.ecritProgression({{QStringLiteral("date"), ecritDate(aujourdhui())},
                                       {QStringLiteral("dernier"), cle},
                                       {QStringLiteral("numero"), QString::number(numencours)},
                                       {QStringLiteral("dlc"), ecritDate(dlc)}}))
        log(QStringLiteral("différé : registre non écrit"));
    ecritini();
}

void ecritini()
{
    TIniFile ini(fichierPref());
    ini.WriteString(SectionIni, QStringLiteral("Clef"), texte(g_cle.left(5)));
    ini.WriteInteger(SectionIni, QStringLiteral("numero"), numencours);
    ini.WriteString(SectionIni, QStringLiteral("date"), ecritDate(aujourdhui()));
    ini.WriteString(SectionIni, QStringLiteral("dlc"), ecritDate(dlc));
    if (!ini.UpdateFile())
        creer_incident(4);
}

void deleteini()
{
    TIniFile ini(fichierPref());
    // Avoids rewriting the preferences file when there is nothing to erase.
    if (!ini.SectionExists(SectionIni))
        return;
    ini.EraseSection(SectionIni);
    ini.UpdateFile();
}

void deletereg() { appelle(Services.effaceProgression); }

// Keys compare byte by byte, so their fixed five characters sort in order. A higher key wins; on
// equal keys the higher deal number does: registry "00012" at 3 against preferences "00012" at 5
// gives the preferences record.
tident leplusrecent(const tident &registre, const tident &ini, const tident &fichier)
{
    tident r = registre;
    if (ini.sqlid > r.sqlid) {
        r = ini;
        if (fichier.sqlid > r.sqlid)
            r = fichier;
    }
    if (ini.sqlid == r.sqlid && ini.numero > r.numero) {
        r = ini;
        if (fichier.sqlid == r.sqlid && fichier.numero > r.numero)
            r = fichier;
    }
    return r;
}

QString nomfrain80(const QByteArray &cle)
{
    // Nine characters: each key character moved up by its own amount, fixed letters between.
    static const int decalage[5] = {3, 7, 2, 5, 4};
    static const char entre[4] = {'q', 'X', 'j', 'W'};
    QString nom;
    for (int i = 0; i < 5; ++i) {
        // A key shorter than five characters is padded with '0'. Key "00000" gives "pqtXojrWq":
        // '0' is 48, plus 3 makes 51, which is 'p' in the alphabet. Changing the shifts, letters
        // or alphabet would make existing markers unfindable.
        const int c = i < cle.size() ? std::uint8_t(cle[i]) : '0';
        // Kept to letters and digits so that the name is a plain registry key name.
        nom += QChar(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"[(c + decalage[i]) % 62]);
        if (i < 4)
            nom += QLatin1Char(entre[i]);
    }
    return nom;
}

void antifrain80(const QByteArray &cle)
{
    if (Services.creeMarque)
        Services.creeMarque(nomfrain80(cle));
}

bool existfrain80(const QByteArray &cle)
{
    return Services.existeMarque && Services.existeMarque(nomfrain80(cle));
}

void delfrain80(const QByteArray &cle)
{
    if (Services.effaceMarque)
        Services.effaceMarque(nomfrain80(cle));
}

// Forgets a set entirely: scores, both progress records and the replay marker. Leaving the marker
// would make newdiff() treat the set as already started and send the penalty.
void razall(const QByteArray &cle)
{
    QFile::remove(FichierScores());
    deleteini();
    deletereg();
    delfrain80(cle);
}

// ---- The flow -------------------------------------------------------------------------------

void differe(std::uint8_t n)
{
    log(QStringLiteral("différé demandé n°") + QString::number(n));
    // Read before service() below, whose commands may erase these records.
    const tident R = leplusrecent(litregistre(), litini(), litfic());
    log(QStringLiteral("dernierdiff ") + texte(R.sqlid) + u'/' + QString::number(R.numero) + u'/'
        + R.date.toString(Qt::ISODate));

    contratlibre = true;
    appelle(Services.prepareFenetre);
    Uoptions::MiseresAutorisees = false;

    // The file is checked before its key, command or revision is read; a damaged one offers a new
    // download.
    if (!verifie_parite()) {
        log(QStringLiteral("différé problème de lecture essai.vld"));
        creer_incident(128);
        fichierEndommage();
        return;
    }
    const QByteArray K = extrait_clef().left(5);
    g_cle = K;
    log(QStringLiteral("clefvld") + texte(K));
    service(R.sqlid);
    // Bit value 2 of the revision imposes the contract: 2 or 3 forces it, 0 or 1 leaves it free.
    contratlibre = !(litrevision() & 2);
    if (!contratlibre)
        log(QStringLiteral("contrat forcé"));

    // From here sqlid is at least R.sqlid, which the key tests below depend on.
    if (R.sqlid > sqlid)
        sqlid = R.sqlid;
    // A deal started and left without its record (the program closed meanwhile) is not played
    // again: it counts 0, which the player is told when the set goes on.
    int abandonnee = -1;
    // Resumes after the last deal started: with 4 stored, differe(0) sets numencours to 4 and n to
    // 5. If deal 4 has no record, the player is told that "5/16" counts 0. A stored 15 gives n =
    // 16, which vasypoupoule() normally takes as the end of the set.
    if (R.sqlid == sqlid && R.numero >= n && R.numero != 255) {
        numencours = std::uint8_t(R.numero);
        n = std::uint8_t(R.numero + 1);
        if (R.numero <= 15 && !donneEnregistree(std::uint8_t(R.numero)))
            abandonnee = R.numero;
    }
    // The file's key is older than the newest set known, so this file can no longer be played.
    if (K < sqlid) {
        creer_incident(64);
        log(QStringLiteral("différé périmé") + texte(K) + u'/' + texte(sqlid));
        Uboites::Message(QStringLiteral("Ce différé est terminé."), QStringLiteral("Tournoi en différé"),
                         Uboites::Genre::Information);
        retourMenu();
        return;
    }
    if (K > R.sqlid) {
        log(QStringLiteral("nouveau différé"));
        newdiff(K, R.sqlid);
        sqlid = K;
        numencours = 0;
        vasypoupoule(0);
        return;
    }
    // Only K equal to both sqlid and R.sqlid gets here: K is not below sqlid, not above R.sqlid,
    // and sqlid is at least R.sqlid.
    log(QStringLiteral("différé en cours vld") + texte(K) + QStringLiteral("log") + texte(sqlid) + QStringLiteral("num")
        + QString::number(numencours) + QStringLiteral("recent ") + texte(R.sqlid) + QString::number(R.numero));
    if (abandonnee >= 0)
        Uboites::Message(QStringLiteral("La donne %1/16, abandonnée quand vous avez quitté le jeu, compte 0 point.")
                             .arg(abandonnee + 1),
                         QStringLiteral("Tournoi en différé"), Uboites::Genre::Information);
    vasypoupoule(n);
}

void vasypoupoule(std::uint8_t n)
{
    numencours = n;
    // Must come before the deal is loaded. If the program closes during play, the stored number
    // already names this deal, and differe() moves on to the next instead of dealing it again.
    ecritregistre();
    QFile f(FichierDonnes());
    const qint64 taille = f.exists() ? f.size() : 0;
    // Each pair of deals adds 80 bytes to the size required: deal 5 needs 2 * 80 + 80 = 240. A
    // file of 640 bytes serves deals 0 to 15, and n = 16 would need 720, so the set ends there. A
    // missing file counts as size 0 and ends it too.
    if (taille < qint64(n / 2) * 80 + 80) {
        log(QStringLiteral("fin du différé ") + texte(sqlid));
        isdiffere = false;
        differe_sql();
        Uextensions::QuitteDonne();
        appelle(Services.activeFenetre);
        appelle(Services.lancemenu);
        return;
    }
    Uia::FFT = true;
    // Rebuilds the running scores from the set's records, so a resumed set does not show the rows
    // of another game.
    FeuilleDuSet(n);
    if (!charge_partie(n))
        fichierEndommage();
}

void newdiff(const QByteArray &nouvelle, const QByteArray &ancienne)
{
    log(QStringLiteral("newdiff en cours ") + texte(nouvelle));
    numencours = 0;
    bzbuff.clear();
    // The incident below belongs to the new set, so that its upload counts it.
    sqlid = nouvelle;
    // A marker already present means this set was started here before while the progress records
    // no longer show it, so the penalty is sent. Otherwise the marker is created for next time.
    if (existfrain80(nouvelle)) {
        litregistre();
        // litregistre() may have reset sqlid to "00000", so the new key is put back before the
        // penalty and the incident use it.
        sqlid = nouvelle;
        Uia::nombre = 4;
        penalite(nouvelle);
        creer_incident(512);
    } else {
        antifrain80(nouvelle);
    }
    // Only the current set needs its marker; the test for a different key keeps the one just
    // created.
    if (ancienne != nouvelle && existfrain80(ancienne))
        delfrain80(ancienne);
    log(QStringLiteral("newdiff OK"));
}

void differe_stop()
{
    log(QStringLiteral("différé stoppé normal"));
    diffscore();
    Uinterface::StopMess(1);
    isdiffere = false;
}

// Unlike differe_stop(), writes no score. The progress saved by vasypoupoule() still names the
// deal, so the next differe() finds it without a record and counts it 0.
void diffbreak()
{
    log(QStringLiteral("différé stoppé violent"));
    Uinterface::StopMess(1);
    isdiffere = false;
}

void reactive()
{
    const tident R = leplusrecent(litregistre(), litini(), litfic());
    log(QStringLiteral("RAZ DIFF ") + texte(R.sqlid) + u'/' + QString::number(R.numero) + u'/'
        + R.date.toString(Qt::ISODate));
    razall(R.sqlid);
}

void service(const QByteArray &ancienne)
{
    QByteArray t = extrait_clef();
    // The text holds the five-character key, one command letter and its argument, ending at '#':
    // "00012tBonjour#" shows the message "Bonjour". Fewer than six characters before '#' means no
    // command, and an unknown letter is ignored.
    if (const qsizetype d = t.indexOf('#'); d >= 0)
        t.truncate(d);
    if (t.size() < 6)
        return;
    const char commande = t[5];
    const QString argument = texte(t.mid(6));
    switch (commande) {
    case 'c':
        if (Services.titre)
            Services.titre(QStringLiteral("Velmorin version ")
                           + (Services.version ? Services.version() : Uextensions::ApplicationVersion()) + u' '
                           + argument);
        break;
    case 'd':
        razfichierdesscores();
        break;
    case 'r':
        razall(ancienne);
        break;
    case 't':
        Uinterface::StartMess(1, argument);
        break;
    default:
        break;
    }
}

void donnedlc(const QString &jourMois)
{
    QString t = jourMois;
    const QDate ajd = aujourdhui();
    // Under six characters there is no year, so "05/01" takes the current one. A two-digit year
    // counts from 2000.
    if (t.size() < 6)
        t += u'/' + QString::number(ajd.year());
    const QStringList p = t.split(u'/');
    QDate d;
    if (p.size() == 3) {
        bool a = false, b = false, c = false;
        const int j = p[0].toInt(&a), m = p[1].toInt(&b);
        int y = p[2].toInt(&c);
        if (c && p[2].size() <= 2)
            y += 2000;
        if (a && b && c)
            d = QDate(y, m, j);
    }
    if (!d.isValid()) {
        // An unreadable date still leaves a usable deadline, a week ahead, and is noted as an
        // incident.
        dlc = ajd.addDays(7);
        creer_incident(32);
        return;
    }
    // Handles a set running over the new year: on 28/12/2023, "05/01" first reads as 05/01/2023,
    // 357 days ago, and is moved to 05/01/2024.
    if (d.daysTo(ajd) > 330)
        d = d.addYears(1);
    dlc = d;
}

void reset()
{
    // This and the next three names are references into Uextensions::ModeDonne, so the deal's
    // shared mode record is cleared too. Services is left as set.
    isdiffere = false;
    preneurobligatoire = 0;
    contratlibre = false;
    numencours = 0;
    sqlid.clear();
    okDiffere = false;
    DiffereBuff.clear();
    LenDiffereBuff = 0;
    bzbuff.clear();
    incident = 0;
    dlc = ladate = QDate();
    g_cle.clear();
    Aujourdhui = [] { return QDate::currentDate(); };
    resetWeb();
}

} // namespace Udiffere
