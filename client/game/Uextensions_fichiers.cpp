// The game model's small files: the server settings file, the chat replacement list, saved
// deals and the score files. Every file is checked before anything changes and written
// atomically.
#include "game/Uextensions.h"

#include "base/TIniFile.h"
#include "base/Uboites.h"
#include "game/UextensionsDonne.h"
#include "base/Uweb.h"
#include "base/UwebClient.h"
#include "game/Uia.h"
#include "game/UreseauTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Uextensions {

std::function<void()> DemandeVersionIA;
std::function<int(int nombre, int encourp)> ChoisiPosition;

namespace {

constexpr qint64 TailleTexteMax = 1024 * 1024;

} // namespace

// ---- jeu.cfg ---------------------------------------------------------------------------------

namespace {

// Key stream of the settings lines: reversible over every byte, then hexadecimal so that the
// line never holds a line break. The square is reduced before it is taken, so a long line does
// not overflow it: the same key byte as 0x5A + 37i + i² mod 251 wherever that was computed whole.
std::uint8_t cleCfg(qsizetype i)
{
    const std::uint64_t n = std::uint64_t(i), r = n % 251;
    return std::uint8_t((0x5A + 37 * n + r * r % 251) & 0xFF);
}

QString cheminCfg() { return appdata() + QStringLiteral("jeu.cfg"); }

// Bases must be https addresses ending with "/", of a host name of at most 253 characters and at
// most AdresseMax in all; extensions a short alphanumeric word; the chat server a host name.
// Anything else falls back to the built-in value.
constexpr qsizetype AdresseMax = 2048;
QString base(const QString &v, const QString &defaut)
{
    static const QRegularExpression ok(
        QStringLiteral("^https://[A-Za-z0-9.\\-]{1,253}(:[0-9]{1,5})?(/[A-Za-z0-9._~\\-/]*)?$"));
    if (v.isEmpty() || v.size() > AdresseMax || !ok.match(v).hasMatch())
        return defaut;
    return v.endsWith(u'/') ? v : v + u'/';
}
QString extension(const QString &v, const QString &defaut)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    return ok.match(v).hasMatch() ? v : defaut;
}
QString hote(const QString &v, const QString &defaut)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9.\\-]{1,253}$"));
    return ok.match(v).hasMatch() ? v : defaut;
}

} // namespace

QByteArray CrypteLigneCfg(const QByteArray &ligne)
{
    QByteArray x = ligne;
    for (qsizetype i = 0; i < x.size(); ++i)
        x[i] = char(std::uint8_t(x[i]) ^ cleCfg(i));
    return x.toHex();
}

QByteArray DecrypteLigneCfg(const QByteArray &ligne)
{
    // A loop, not a pattern: the regular expression engine gives up on a long line.
    const auto hex = [](char c) { return std::isxdigit(uchar(c)) != 0; };
    if (ligne.size() % 2 != 0 || !std::all_of(ligne.begin(), ligne.end(), hex))
        return {};
    QByteArray x = QByteArray::fromHex(ligne);
    for (qsizetype i = 0; i < x.size(); ++i)
        x[i] = char(std::uint8_t(x[i]) ^ cleCfg(i));
    return x;
}

void ChargeJeuCFG()
{
    bool erreur = false;
    QFile f(cheminCfg());
    if (f.exists()) {
        if (f.open(QIODevice::ReadOnly) && f.size() <= TailleTexteMax) {
            QList<QByteArray> lignes = f.readAll().split('\n');
            while (lignes.size() < 5)
                lignes << QByteArray();
            QString v[5];
            for (int i = 0; i < 5; ++i)
                v[i] = DeAnsi(DecrypteLigneCfg(lignes[i].trimmed()));
            Ureseau::https = v[0];
            Ureseau::IRCServer = v[1];
            Ureseau::extensions = v[2];
            Ureseau::httpstables = v[3];
            Ureseau::extensionsTables = v[4];
        } else {
            erreur = true;
        }
    } else if (!ReglagesEnCours()) {
        DemandeReglagesServeur();
    }
    if (erreur) {
        Ureseau::https = Ureseau::httpsDefault;
        Ureseau::IRCServer = Ureseau::IRCDefault;
        Ureseau::extensions = Ureseau::extensionsDefault;
        Ureseau::httpstables = Ureseau::httpsTablesDefault;
        Ureseau::extensionsTables = Ureseau::extensionsDefaultTables;
    } else {
        Ureseau::https = base(Ureseau::https, Ureseau::httpsDefault);
        Ureseau::IRCServer = hote(Ureseau::IRCServer, Ureseau::IRCDefault);
        Ureseau::extensions = extension(Ureseau::extensions, Ureseau::extensionsDefault);
        Ureseau::httpstables = base(Ureseau::httpstables, Ureseau::httpsTablesDefault);
        Ureseau::extensionsTables = extension(Ureseau::extensionsTables, Ureseau::extensionsDefaultTables);
    }
    SauveJeuCFG();
    if (erreur)
        AddDebug(QStringLiteral("chargeJeuCFG : Pb IO"));
}

void SauveJeuCFG()
{
    QByteArray texte;
    for (const QString *v : {&Ureseau::https, &Ureseau::IRCServer, &Ureseau::extensions, &Ureseau::httpstables,
                             &Ureseau::extensionsTables})
        texte += CrypteLigneCfg(EnAnsi(*v)) + '\n';
    if (!SauveFichier(cheminCfg(), texte))
        AddDebug(QStringLiteral("SauveJeuCfg : Pb IO"));
    if (DemandeVersionIA)
        DemandeVersionIA();
}

namespace {

Uweb::Client &clientReglages()
{
    static Uweb::Client c(QStringLiteral("SslHttpmiseajour"));
    return c;
}

void reponseReglages(const Uweb::Reponse &r)
{
    if (!r.ok)
        return; // the client has logged why; the settings stay as they are
    if (!AppliqueReglagesServeur(r.corps)) {
        AddDebug(QStringLiteral("MAJSERVEURS : la réponse ne donne aucun réglage"));
        return;
    }
    Uboites::Message(QStringLiteral("Opération effectuée !"), QStringLiteral("Mise à jour"), Uboites::Genre::Information);
}

} // namespace

void DemandeReglagesServeur()
{
    const QByteArray url = Uweb::ReglagesServeur(EnAnsi(ApplicationVersion())).url();
    if (DebugActif())
        AddDebug(QStringLiteral("MAJSERVEURS ") + DeAnsi(url));
    clientReglages().get(url, reponseReglages);
}

bool ReglagesEnCours() { return clientReglages().occupe(); }

bool AppliqueReglagesServeur(const QByteArray &page)
{
    // Only whole lines count: what follows the last line end is dropped.
    QList<QByteArray> lignes;
    QByteArray ligne;
    for (char c : page) {
        if (c == 0 || c == '\n' || c == '\r') {
            lignes << ligne;
            ligne.clear();
        } else {
            ligne += c;
        }
    }
    struct Reglage {
        const char *nom;
        QString *valeur;
        QString (*verifie)(const QString &, const QString &);
    };
    const Reglage reglages[] = {
        {"urlbrowser", &Ureseau::https, base},
        {"urlirc", &Ureseau::IRCServer, hote},
        {"extbrowser", &Ureseau::extensions, extension},
        {"urlclient", &Ureseau::httpstables, base},
        {"extclient", &Ureseau::extensionsTables, extension},
    };
    bool trouve = false;
    for (const QByteArray &l : lignes) {
        const qsizetype egal = l.indexOf('=');
        if (egal < 0)
            continue;
        const QByteArray nom = l.left(egal);
        const QString valeur = DeAnsi(l.mid(egal + 1)).trimmed();
        for (const Reglage &r : reglages) {
            if (nom != r.nom || valeur.isEmpty())
                continue;
            const QString v = r.verifie(valeur, QString());
            if (v.isEmpty()) {
                if (DebugActif())
                    AddDebug(QStringLiteral("MAJSERVEURS : valeur refusée pour ") + QLatin1String(r.nom));
                continue;
            }
            *r.valeur = v;
            trouve = true;
        }
    }
    if (trouve)
        SauveJeuCFG();
    return trouve;
}

// ---- remplace.txt ----------------------------------------------------------------------------

Arr<Tremplace, 1, 127> Sremplace;

namespace {
QString cheminRemplace() { return appdata() + QStringLiteral("remplace.txt"); }
} // namespace

void ChargeRemplacement()
{
    QFile f(cheminRemplace());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly) || f.size() > TailleTexteMax) {
        AddDebug(QStringLiteral("ChargeRemplacement : Pb IO"));
        return;
    }
    const QStringList lignes = TIniFile::DecodeTexte(f.readAll()).split(u'\n');
    // A blank line is passed over: ending the list there would drop every later line at the
    // next save. Past the last line the reader sees an empty line, which ends the list.
    qsizetype k = 0;
    for (int i = 0; i < 127;) {
        QString ligne;
        while (k < lignes.size()) {
            ligne = lignes[k++];
            if (ligne.endsWith(u'\r'))
                ligne.chop(1);
            if (!ligne.trimmed().isEmpty())
                break;
            ligne.clear();
        }
        Tremplace &e = Sremplace[++i];
        const qsizetype deux = ligne.indexOf(u':');
        if (deux < 0) {
            e.de.clear();
            e.a = ligne;
        } else {
            e.de = ligne.left(deux);
            e.a = ligne.mid(deux + 1);
        }
        if (ligne.isEmpty())
            break;
    }
}

void SauveRemplacement()
{
    QString texte;
    for (int i = 1; i <= 127 && !Sremplace[i].de.isEmpty(); ++i)
        texte += Sremplace[i].de + u':' + Sremplace[i].a + u'\n';
    // UTF-8 keeps every character; the reader takes UTF-8 or Windows-1252 alike.
    SauveFichier(cheminRemplace(), texte.toUtf8());
}

void ChercheRemplacement(QString &ligne)
{
    for (int i = 1; i <= 127 && !Sremplace[i].de.isEmpty(); ++i) {
        const qsizetype p = ligne.indexOf(Sremplace[i].de);
        if (p >= 0)
            ligne.replace(p, Sremplace[i].de.size(), Sremplace[i].a);
    }
    CoupeChat(ligne);
}

void CoupeChat(QString &ligne)
{
    qsizetype pos = 0;
    for (int n = 0; n < LongueurChatMax && pos < ligne.size(); ++n)
        pos += (ligne[pos].isHighSurrogate() && pos + 1 < ligne.size() && ligne[pos + 1].isLowSurrogate()) ? 2 : 1;
    ligne.truncate(pos);
}

// ---- Saved deals -----------------------------------------------------------------------------

namespace {

QByteArray octetsDe(const Tdonne &d)
{
    QByteArray b(194, '\0');
    b[0] = char(d.encourp);
    b[1] = char(d.nombre);
    std::memcpy(b.data() + 2, d.chien.octets.data(), 32);
    for (int i = 1; i <= 5; ++i)
        std::memcpy(b.data() + 34 + 32 * (i - 1), d.jeux[i].octets.data(), 32);
    return b;
}

int tailleJeu(int n) { return n == 3 ? 24 : n == 4 ? 18 : n == 5 ? 15 : 0; }
int tailleChien(int n) { return n == 5 ? 3 : 6; }

} // namespace

bool sauvedonne(const QString &name, const Tdonne &d)
{
    int erreur = 0;
    if (!SauveFichier(name, octetsDe(d), Prevenir::Non, &erreur)) {
        Uboites::Message(QStringLiteral("Impossible d'écrire la donne dans le fichier « %1 » : %2.")
                             .arg(QFileInfo(name).absoluteFilePath(), RaisonEchec(erreur)),
                         QStringLiteral("Erreur fichier"));
        if (DebugActif())
            AddDebug(QStringLiteral("Sauvegarde partie : Pb IO=") + QString::number(erreur));
        return false;
    }
    return true;
}

bool sauvepartie(const QString &name)
{
    Tdonne d = DonneEnCours;
    if (Uia::chiendeb.empty()) {
        d.chien = EnsembleDe(Decrypte(chiendebcrypte));
    } else {
        DonneEnCours.chien = Uia::chiendeb;
        d.chien = Uia::chiendeb;
    }
    return sauvedonne(name, d);
}

bool DonneValide(const Tdonne &d, QString *raison, int *jeu)
{
    if (jeu)
        *jeu = 0;
    auto refuse = [&](const QString &r) {
        if (raison)
            *raison = r;
        return false;
    };
    const int n = d.nombre;
    if (n < 3 || n > 5)
        return refuse(QStringLiteral("le nombre de joueurs y est %1 au lieu de 3, 4 ou 5").arg(n));
    // The seat before the dealer; n stands before seat 1 as 0 does.
    if (!d.donneurValide())
        return refuse(
            QStringLiteral("l'octet du donneur (%1) ne désigne aucune place à %2 joueurs").arg(d.encourp).arg(n));
    TEnsCartes tout;
    auto ajoute = [&](const TEnsCartes &s, int taille) {
        if (s.count() != taille || !(s & tout).empty())
            return false;
        tout |= s;
        return true;
    };
    if (!ajoute(d.chien, tailleChien(n)))
        return refuse(QStringLiteral("les cartes du chien sont incorrectes"));
    for (int i = 1; i <= 5; ++i)
        if (!ajoute(d.jeux[i], i <= n ? tailleJeu(n) : 0)) {
            if (jeu)
                *jeu = i;
            return refuse(QStringLiteral("les cartes du jeu %1 sont incorrectes").arg(i));
        }
    TEnsCartes paquet;
    for (int c = 1; c <= NbCartes; ++c)
        paquet.add(c);
    if (!(tout == paquet))
        return refuse(QStringLiteral("les 78 cartes n'y sont pas toutes"));
    return true;
}

Tdonne DonneDepuisOctets(const QByteArray &octets)
{
    Tdonne d;
    if (octets.size() < 194)
        return d;
    d.encourp = std::uint8_t(octets[0]);
    d.nombre = std::uint8_t(octets[1]);
    std::memcpy(d.chien.octets.data(), octets.constData() + 2, 32);
    for (int i = 1; i <= 5; ++i)
        std::memcpy(d.jeux[i].octets.data(), octets.constData() + 34 + 32 * (i - 1), 32);
    return d;
}

namespace {

QString mauvaiseTaille(qint64 taille)
{
    return QStringLiteral("il fait %1 octets, une donne en fait 194 (199 avec des contrats imposés)").arg(taille);
}

} // namespace

bool LitDonne(const QByteArray &octets, Tdonne &donne, TcontratsImposes &contrats, bool &avecContrats,
              QString *raison)
{
    if (octets.size() != 194 && octets.size() != 199) {
        if (raison)
            *raison = mauvaiseTaille(octets.size());
        return false;
    }
    const Tdonne d = DonneDepuisOctets(octets);
    if (!DonneValide(d, raison))
        return false;

    // Every code byte means something: 0..4 a contract, 7..9 at least a garde contre, sans or
    // garde, 10 and above at least a petite, 5 and 6 the seat's own choice.
    TcontratsImposes t;
    if (octets.size() == 199)
        for (int i = 1; i <= 5; ++i)
            t[i] = std::uint8_t(octets[194 + i - 1]);
    avecContrats = octets.size() == 199;
    donne = d;
    contrats = t;
    return true;
}

QString MessageDonneIllisible(const QString &fichier, const QString &raison, const QString &ensuite)
{
    const QFileInfo info(fichier);
    const QString nom = QDir::toNativeSeparators(info.absoluteFilePath());
    QString quoi;
    if (!raison.isEmpty())
        quoi = QStringLiteral("Le fichier « %1 » n'est pas une donne lisible : %2.").arg(nom, raison);
    else if (!info.exists())
        quoi = QStringLiteral("Le fichier « %1 » n'existe pas.").arg(nom);
    else if (!info.isFile())
        quoi = QStringLiteral("« %1 » n'est pas un fichier de donne.").arg(nom);
    else if (!info.isReadable())
        quoi = QStringLiteral("Le fichier « %1 » ne peut pas être lu : l'accès est refusé.").arg(nom);
    else
        quoi = QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom);
    QString texte = QStringLiteral("Impossible de lire !\n\n") + quoi;
    // Loading never writes the file: what the player has on disk stays for him to look at.
    if (info.exists())
        texte += QStringLiteral("\nLe fichier est conservé tel quel, sous le même nom.");
    return texte + u'\n' + ensuite;
}

int NouvellePosition(int p, int encourp, int nombre) { return ((p + encourp - 1) % nombre) + 1; }

int PositionParDefaut(int nombre, int encourp, TChargementDonne ou)
{
    if (ou == TChargementDonne::ATable || nombre < 1)
        return 1;
    return ((nombre - encourp) % nombre + nombre) % nombre + 1;
}

void TourneDonne(Tdonne &donne, TcontratsImposes *contrats, int newpos)
{
    const int n = donne.nombre;
    if (newpos == 1 || n < 3 || n > 5)
        return;
    const Tdonne avant = donne;
    for (int i = 1; i <= n; ++i)
        donne.jeux[i] = avant.jeux[((newpos + i - 2) % n) + 1];
    // The dealer turns with the seats; the byte is kept in its 1..nombre form.
    donne.setDonneurSansZero((avant.donneur() - newpos + n) % n + 1);
    if (contrats) {
        const TcontratsImposes t = *contrats;
        for (int i = 1; i <= n; ++i)
            (*contrats)[((i - newpos + n) % n) + 1] = t[i];
    }
}

bool LitFichierDonne(const QString &name, Tdonne &donne, TcontratsImposes &contrats, bool &avecContrats,
                     QString &raison, int *erreur)
{
    QFile f(name);
    QByteArray octets;
    bool lu = false;
    if (f.open(QIODevice::ReadOnly)) {
        octets = f.read(200); // more than a deal file can hold is enough to refuse it
        lu = f.error() == QFileDevice::NoError;
    }
    raison.clear();
    if (erreur)
        *erreur = int(f.error());
    // Only the first bytes are read: a longer file is named with its own length.
    if (lu && f.size() > octets.size()) {
        raison = mauvaiseTaille(f.size());
        return false;
    }
    return lu && LitDonne(octets, donne, contrats, avecContrats, &raison);
}

bool chargepartie(const QString &name)
{
    Tdonne d;
    TcontratsImposes contrats;
    bool avecContrats = false;
    QString raison;
    int erreur = 0;
    if (!LitFichierDonne(name, d, contrats, avecContrats, raison, &erreur)) {
        Uboites::Message(
            MessageDonneIllisible(name, raison, QStringLiteral("Aucune donne n'est lancée : le jeu reste tel qu'il était.")),
            QStringLiteral("Erreur fichier"));
        if (DebugActif())
            AddDebug(QStringLiteral("Charge partie : Pb IO=") + (raison.isEmpty() ? QString::number(erreur) : raison));
        return false;
    }
    const int n = d.nombre;
    const int avant = d.encourp;
    int p = ChoisiPosition ? ChoisiPosition(n, avant) : PositionParDefaut(n, avant, TChargementDonne::Seul);
    if (p < 1 || p > n)
        p = 1;
    const int newpos = NouvellePosition(p, avant, n);
    TourneDonne(d, avecContrats ? &contrats : nullptr, newpos);
    Ureseau::ContratObligatoire = avecContrats ? Ureseau::ContratsParPlace : Ureseau::AucunContratImpose;
    if (avecContrats)
        Ureseau::ContratsObligatoires = contrats;
    lancePartie(d);
    return true;
}

// ---- Score files -----------------------------------------------------------------------------

Arr<std::uint16_t, 3, 5> nbparties;
Arr<Arr<TligneScore, 0, 65535>, 3, 5> Score;
int DonnesManquantes = 0;

QString FeuilleIncomplete()
{
    if (DonnesManquantes <= 0)
        return QString();
    return DonnesManquantes == 1
               ? QStringLiteral("Feuille incomplète : une donne de la table n'a pas pu être montrée.")
               : QStringLiteral("Feuille incomplète : %1 donnes de la table n'ont pas pu être montrées.")
                     .arg(DonnesManquantes);
}

namespace {
// A player count whose file could not be read nor set aside: never overwritten.
Arr<bool, 3, 5> g_scoresBloques;
// A player count whose table is its file's history as read in this run, plus only the deals
// recorded since. Any other table (emptied, a network game's or a deferred set's, or holding
// deals played with recording off) is never written over its file.
Arr<bool, 3, 5> g_scoresDuFichier;
} // namespace

QString FichierScores(int nombre) { return appdata() + QStringLiteral("scores%1.dat").arg(nombre); }

void RAZscores()
{
    nbparties = {};
    g_scoresDuFichier = {};
    DonnesManquantes = 0;
    Uia::Joueurs.ScoresEffaces();
}

void EffaceScores()
{
    RAZscores();
    // Empty tables are what the player asked the files to hold.
    g_scoresDuFichier.fill(true);
    sauveScores();
}

namespace {

enum class LectureScores { Absent, Vide, Illisible, Abime, Lu };

// One score file read and checked: its rows 1..count into t (row 0 left alone), nothing else
// touched.
LectureScores lisScores(int n, Arr<TligneScore, 0, 65535> &t, int &compte)
{
    compte = 0;
    QFile f(FichierScores(n));
    if (!f.exists())
        return LectureScores::Absent;
    QByteArray b;
    bool lu = f.open(QIODevice::ReadOnly);
    if (lu) {
        b = f.read(2 + 20 * 65535 + 1);
        lu = f.error() == QFileDevice::NoError;
        f.close();
    }
    if (!lu)
        return LectureScores::Illisible;
    if (b.isEmpty())
        return LectureScores::Vide;
    const int c = b.size() >= 2 ? std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8) : -1;
    const auto *p = reinterpret_cast<const std::uint8_t *>(b.constData()) + (b.size() >= 2 ? 2 : 0);
    const auto total = [p](int r, int s) {
        const std::uint8_t *q = p + 20 * (r - 1) + 4 * (s - 1);
        return std::int32_t(std::uint32_t(q[0]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[2]) << 16
                            | std::uint32_t(q[3]) << 24);
    };
    bool entier = c >= 0 && b.size() == 2 + 20 * c;
    for (int r = 1; entier && r <= c; ++r)
        for (int s = 1; s <= 5; ++s)
            if (std::abs(std::int64_t(total(r, s))) > ScoreCumuleMax)
                entier = false;
    if (!entier)
        return LectureScores::Abime;
    for (int r = 1; r <= c; ++r)
        for (int s = 1; s <= 5; ++s)
            t[r][s] = total(r, s);
    compte = c;
    return LectureScores::Lu;
}

} // namespace

namespace {

// The tables of the player counts asked for, read from their files; the other tables are left
// alone.
void chargeTables(const Arr<bool, 3, 5> &lesquelles)
{
    bool erreur = false;
    // What the player is told of the damaged files, all in one message.
    QStringList avis;
    for (int n = 3; n <= 5; ++n) {
        if (!lesquelles[n])
            continue;
        nbparties[n] = 0;
        // Read, or tried: a table left empty by a damaged file starts that count afresh (its
        // file is set aside or kept from every save).
        g_scoresDuFichier[n] = true;
        Score[n][0] = {};
        int c = 0;
        const LectureScores lecture = lisScores(n, Score[n], c);
        switch (lecture) {
        case LectureScores::Absent:
            erreur = true; // no rows for this count
            g_scoresBloques[n] = false;
            continue;
        case LectureScores::Vide:
            continue;
        case LectureScores::Illisible:
        case LectureScores::Abime: {
            erreur = true;
            const bool lu = lecture == LectureScores::Abime;
            const QString fichier = QDir::toNativeSeparators(FichierScores(n));
            QString texte = QStringLiteral("Les scores à %1 joueurs n'ont pas pu être lus : le fichier « %2 » %3.")
                                .arg(n)
                                .arg(fichier, lu ? QStringLiteral("est endommagé")
                                                 : QStringLiteral("ne peut pas être lu"));
            // Keep the damaged history aside rather than let the next save replace it.
            QString bak = FichierScores(n) + QStringLiteral(".bak");
            for (int k = 1; QFile::exists(bak); ++k)
                bak = FichierScores(n) + QStringLiteral(".bak%1").arg(k);
            if (QFile::rename(FichierScores(n), bak)) {
                if (DebugActif())
                    AddDebug(QStringLiteral("chargeScores : fichier abîmé mis de côté ") + bak);
                avis << texte
                            + QStringLiteral("\nIl est conservé sous le nom « %1 ».\nLes scores à %2 joueurs "
                                             "repartent de zéro.")
                                  .arg(QDir::toNativeSeparators(bak))
                                  .arg(n);
            } else {
                // Told once: the file stays where it is, and each later load finds it again.
                if (!g_scoresBloques[n])
                    avis << texte
                                + QStringLiteral("\nIl est conservé tel quel, sous le même nom.\nLes scores à %1 joueurs "
                                                 "repartent de zéro et ne seront pas enregistrés tant que ce fichier y "
                                                 "restera.")
                                      .arg(n);
                g_scoresBloques[n] = true;
                if (DebugActif())
                    AddDebug(QStringLiteral("chargeScores : fichier abîmé conservé ") + FichierScores(n));
            }
            continue;
        }
        case LectureScores::Lu:
            break;
        }
        g_scoresBloques[n] = false;
        nbparties[n] = std::uint16_t(c);
    }
    if (erreur)
        AddDebug(QStringLiteral("chargeScores : Pb IO"));
    if (!avis.isEmpty())
        Uboites::Message(avis.join(QStringLiteral("\n\n")), QStringLiteral("Erreur fichier"),
                         Uboites::Genre::Avertissement);
}

} // namespace

void chargeScores()
{
    RAZscores();
    Arr<bool, 3, 5> toutes;
    toutes.fill(true);
    chargeTables(toutes);
}

void ReprendScores()
{
    Arr<bool, 3, 5> aLire;
    bool une = false;
    for (int n = 3; n <= 5; ++n) {
        aLire[n] = !g_scoresDuFichier[n];
        une = une || aLire[n];
    }
    if (une)
        chargeTables(aLire);
}

int LitScores(int nombre, Arr<TligneScore, 0, 65535> &lignes)
{
    if (nombre < 3 || nombre > 5)
        return 0;
    lignes[0] = {};
    int c = 0;
    return lisScores(nombre, lignes, c) == LectureScores::Lu ? c : 0;
}

void sauveScores()
{
    bool erreur = false;
    int raison = 0;
    for (int n = 3; n <= 5; ++n) {
        if (g_scoresBloques[n]) {
            erreur = true;
            continue;
        }
        if (!g_scoresDuFichier[n]) {
            if (DebugActif())
                AddDebug(QStringLiteral("SauveScores : scores%1.dat laissé tel quel, non relu").arg(n));
            continue;
        }
        const int c = nbparties[n];
        QByteArray b;
        b.reserve(2 + 20 * c);
        b += char(c & 0xFF);
        b += char(c >> 8);
        for (int r = 1; r <= c; ++r)
            for (int s = 1; s <= 5; ++s) {
                const auto v = std::uint32_t(Score[n][r][s]);
                b += char(v & 0xFF);
                b += char((v >> 8) & 0xFF);
                b += char((v >> 16) & 0xFF);
                b += char(v >> 24);
            }
        int e = 0;
        if (!SauveFichier(FichierScores(n), b, Prevenir::Non, &e)) {
            erreur = true;
            if (!raison)
                raison = e;
        }
    }
    if (erreur)
        AddDebug(QStringLiteral("SauveScores : Pb IO"));
    // One message for the three files; a file kept aside as damaged is not a failure to report.
    if (raison)
        Uboites::Message(QStringLiteral("Impossible d'enregistrer les scores : %1.\nLes scores précédents sont conservés.")
                             .arg(RaisonEchec(raison)),
                         QStringLiteral("Erreur fichier"));
}

int NouvelleLigneScore(int nombre, bool enregistree)
{
    if (nombre < 3 || nombre > 5)
        return 0;
    if (!enregistree)
        g_scoresDuFichier[nombre] = false;
    if (nbparties[nombre] == 65535) {
        auto &t = Score[nombre];
        for (int r = 1; r < 65535; ++r)
            t[r] = t[r + 1];
        return 65535;
    }
    return ++nbparties[nombre];
}

} // namespace Uextensions

namespace Uextensions::detail {

void resetFichiers()
{
    DemandeVersionIA = nullptr;
    ChoisiPosition = nullptr;
    clientReglages().abandonne();
    Sremplace = {};
    nbparties = {};
    DonnesManquantes = 0;
    for (int n = 3; n <= 5; ++n)
        Score[n][0] = {};
    g_scoresBloques = {};
    g_scoresDuFichier = {};
}

} // namespace Uextensions::detail
