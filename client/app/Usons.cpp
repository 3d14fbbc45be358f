/*
 * Chooses and plays the game's sound effects: a number from 0 to 73 leads to a sub-folder of the
 * current theme, one wave file in it and a left/right balance. initListeSkinSon lists the themes,
 * construitSons settles on one and fills the table of sounds, and randomizeSons draws the file
 * each sound will use. joue then checks the switches, picks the voice and the balance, and hands
 * the path to play, which decodes the file and passes it to the test output if one is set,
 * otherwise to the audio device. The state is shared at namespace level and reset gives it its
 * starting values, once at load and again on demand.
 */
#include "app/Usons.h"

#include "app/UextensionsPref.h"
#include "app/Umain.h"
#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "base/UmainModele.h"
#include "game/UreseauTable.h"

#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include "base/TIniFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Usons {

bool enabled;
// RepSkinSon is the chosen theme, where "sons" asks for a random one; CurrentRepSkinSon is the
// folder in use, and OldRepSkinSon the one before, kept to detect a change.
QString RepSkinSon, CurrentRepSkinSon, OldRepSkinSon;
// Entry 1 is the random choice, the themes follow from 2, and an empty name ends the list.
Arr<TSkinSon, 1, 32> ListeSkinSon;
Arr<TSon, 0, 73> sons;
// These switches silence: true turns the group off, as isDisabled returns them directly.
bool Oouverture, Opli, Ocarte, OVoix, Oprime, Oreussite, Ocontrat, OAutreBruitage;
// Left level in the low 16 bits, right level in the high 16; joue and releaseSons use the top byte
// of each half.
std::uint32_t Volume_initial;
std::function<void()> Beep;

namespace {

// The game's stream is its own: full level, which nothing else changes.
constexpr std::uint32_t NiveauPlein = 0xFFFFFFFFu;
// The balance of the next sounds, as the wave-out device held it.
std::uint8_t BalanceG = 255, BalanceD = 255;

// The position is the sound's number, which isDisabled, switchSexe and the callers of joue rely
// on, so an entry cannot be inserted or moved alone. The empty entry, 20, has no folder and hence
// no sound.
constexpr std::array<const char *, 74> SousDossiers = {
    "contrats/passe_H", "contrats/petite_H", "contrats/garde_H", "contrats/gardesans_H", "contrats/gardecontre_H",
    "contrats/passe_F", "contrats/petite_F", "contrats/garde_F", "contrats/gardesans_F", "contrats/gardecontre_F",
    "actions/ouverture",
    "actions/connexion", "actions/differe", "actions/globalbeep", "actions/globalbeepsecret", "actions/rafraichir",
    "actions/carte", "actions/pli", "actions/jeubeep", "actions/jeuprierdejouer",
    "",
    "resultat/cperdu_30", "resultat/cperdu_20", "resultat/cperdu_10", "resultat/cperdu_0",
    "resultat/cgagne_0", "resultat/cgagne_10", "resultat/cgagne_20", "resultat/cgagne_30",
    "voix/bonjour_H", "voix/bonsoir_H", "voix/bonnenuit_H", "voix/aurevoir_H", "voix/zoux_H", "voix/coucou_H",
    "voix/bonnejournee_H", "voix/bravo_H",
    "voix/bonjour_F", "voix/bonsoir_F", "voix/bonnenuit_F", "voix/aurevoir_F", "voix/zoux_F", "voix/coucou_F",
    "voix/bonnejournee_F", "voix/bravo_F",
    "actions/cartechien",
    "primes/mistete_H", "primes/misatout_H", "primes/mistete_F", "primes/misatout_F",
    "primes/poignee_H", "primes/dblpoignee_H", "primes/tripoignee_H",
    "primes/poignee_F", "primes/dblpoignee_F", "primes/tripoignee_F",
    "appel/coeur_H", "appel/pique_H", "appel/carreau_H", "appel/trefle_H",
    "appel/coeur_F", "appel/pique_F", "appel/carreau_F", "appel/trefle_F",
    "primes/chelem_H", "primes/chelem_F",
    "actions/joueurarrive", "actions/joueurpart", "actions/spectarrive", "actions/spectpart",
    "actions/autoplay", "actions/kick", "actions/autoappel", "actions/invitation",
};

// The audio device's side: one sound at a time, a new one cuts the previous.
class Lecteur : public QObject {
public:
    using QObject::QObject;
    void joue(const TWave &w, double gauche, double droite)
    {
        // Comes before the tests below, so the previous sound is cut even when the new one cannot
        // be played.
        arrete();
        const QString plateforme = QGuiApplication::platformName();
        if (plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal"))
            return;
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
        QAudioFormat format;
        format.setSampleRate(w.frequence);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        // Nothing is resampled: the file's own rate must suit the device, or the sound is dropped
        // with a debug line.
        if (!appareil.isFormatSupported(format)) {
            Uextensions::AddDebug(QStringLiteral("Son : format refusé par la sortie audio (")
                                  + QString::number(w.frequence) + QStringLiteral(" Hz)"));
            return;
        }
        // The sink reads from the buffer while it plays, and the buffer from this array without
        // copying it, so all three are members that outlive this call.
        m_donnees = Stereo16(w, gauche, droite);
        m_tampon = new QBuffer(&m_donnees, this);
        m_tampon->open(QIODevice::ReadOnly);
        m_sortie = new QAudioSink(appareil, format, this);
        m_sortie->start(m_tampon);
    }
    void arrete()
    {
        // Taken down in the reverse order of their making: the sink stops reading before its
        // buffer goes, and the buffer goes before the bytes. The guarded pointers turn null on
        // deletion, so a second call does nothing.
        if (m_sortie) {
            m_sortie->stop();
            delete m_sortie;
        }
        delete m_tampon;
        m_donnees.clear();
    }
private:
    QPointer<QAudioSink> m_sortie;
    QPointer<QBuffer> m_tampon;
    QByteArray m_donnees;
};

// The player is a child of the application object and dies with it; this pointer then reads null
// instead of dangling.
QPointer<Lecteur> lecteur;
// When set, it receives the decoded sound in place of the device.
Sortie sortieEssai;

void versAppareil(const QString &, const TWave &w, double gauche, double droite)
{
    if (!qApp)
        return;
    if (!lecteur)
        lecteur = new Lecteur(qApp);
    lecteur->joue(w, gauche, droite);
}

// Sounds draw from a generator of their own, so that a deal replayed from a seed stays the same.
int hasard(int n) { return int(QRandomGenerator::global()->bounded(n)); }

// Little-endian, whatever the machine. The bytes go through quint8 because a signed char would
// spread its sign: 0x44 0xAC gives 0xAC44, that is 44100.
quint16 lit16(const char *p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }
quint32 lit32(const char *p) { return quint32(lit16(p)) | (quint32(lit16(p + 2)) << 16); }

// Whether the seat speaks with a woman's voice.
bool voixDeFemme(std::uint8_t joueur)
{
    // Seat 1 follows the player's own setting first, then the table's. Seats 2 to 5 with no known
    // sex (0 or 'N') draw one voice or the other at each call, whereas seat 1 then gets the man's.
    // A number outside 1 to 5 also draws.
    if (joueur >= 1 && joueur <= 5) {
        if (joueur == 1 && Uextensions::moi.sexe == 'F')
            return true;
        const char s = Ureseau::MaTable.Sexe[joueur - 1];
        if (s == 'F')
            return true;
        if (joueur >= 2 && (s == 0 || s == 'N'))
            return hasard(2) == 0;
        return false;
    }
    return hasard(2) == 0;
}

// The folder of a relative path of the shared data folder, '/' ended; empty when unsafe.
QString dossierPartage(const QString &relatif)
{
    QString p = Uextensions::CheminPartage(relatif);
    if (p.isEmpty())
        return p;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

} // namespace

// ---- Themes ----------------------------------------------------------------------------------

void initListeSkinSon()
{
    for (int i = 1; i <= 32; ++i)
        ListeSkinSon[i] = {};
    ListeSkinSon[1] = {QStringLiteral("Aléatoire"), QStringLiteral("sons")};
    int n = 2;
    const QDir dossier(Umain::pgdatapath + QStringLiteral("sons"));
    const QStringList fichiers = dossier.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QString &f : fichiers) {
        // Room for 30 themes and the end mark.
        if (n > 31)
            break;
        const TIniFile ini(dossier.filePath(f));
        // The file name stands in for a missing name, as an empty one would end the list early.
        QString nom = ini.ReadString(QStringLiteral("Infos"), QStringLiteral("nom"), QString());
        if (nom.isEmpty())
            nom = f;
        ListeSkinSon[n++] = {nom, ini.ReadString(QStringLiteral("Infos"), QStringLiteral("Chemin"), QString())};
    }
    // With 30 themes in 2 to 31, n is 32 here, still inside the array.
    ListeSkinSon[n].name.clear();
}

void construitSons(const QString &)
{
    OldRepSkinSon = CurrentRepSkinSon;
    if (RepSkinSon != QLatin1String("sons")) {
        CurrentRepSkinSon = RepSkinSon;
    } else {
        // n ends on the last named entry. With three themes in 2 to 4, n is 4, hasard(3) gives 0
        // to 2, and adding 2 reaches each of them. With no theme, n stays 1 and the current folder
        // is kept.
        int n = 1;
        while (n + 1 <= 32 && !ListeSkinSon[n + 1].name.isEmpty())
            ++n;
        if (n > 1)
            CurrentRepSkinSon = ListeSkinSon[hasard(n - 1) + 2].path;
    }
    // The folders are read again only when the theme changed, but the files are drawn anew on
    // every call.
    if (CurrentRepSkinSon != OldRepSkinSon)
        initializeSons();
    randomizeSons();
}

void initializeSons(const QString &)
{
    Volume_initial = NiveauPlein;
    Uextensions::AddDebug(QStringLiteral("Volume sonore = ") + QString::number(Volume_initial));
    const QString theme = dossierPartage(CurrentRepSkinSon);
    for (int id = 0; id <= 73; ++id) {
        TSon &s = sons[id];
        // Emptied before the test below, so a sound without a folder keeps no file from the
        // previous theme.
        s = {};
        const QString sous = getPathById(std::uint8_t(id));
        if (theme.isEmpty() || sous.isEmpty())
            continue;
        s.path = theme + sous;
        const QStringList fichiers = QDir(s.path).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
        for (const QString &f : fichiers) {
            if (s.nb == 32)
                break;
            // Files are numbered from 1, hence the increment first; those past the 32nd are
            // ignored.
            s.files[++s.nb] = f;
        }
    }
}

void randomizeSons()
{
    for (int id = 0; id <= 73; ++id) {
        TSon &s = sons[id];
        // hasard gives 0 to nb - 1, shifted to 1 to nb. A sound without files gets an empty name,
        // which joue takes as nothing to play.
        s.current = s.nb > 0 ? s.files[hasard(s.nb) + 1] : QString();
    }
}

QString getPathById(std::uint8_t id)
{
    if (id >= SousDossiers.size() || !*SousDossiers[id])
        return QString();
    return QLatin1String(SousDossiers[id]) + QLatin1Char('/');
}

bool isDisabled(std::uint8_t id)
{
    // The order of the tests counts: 16 and 17 have switches of their own and must be caught
    // before the wider range 11 to 19.
    if (id <= 9)
        return Ocontrat;
    if (id == 10)
        return Oouverture;
    if (id == 16 || id == 45)
        return Ocarte;
    if (id == 17)
        return Opli;
    if ((id >= 11 && id <= 19) || (id >= 66 && id <= 73))
        return OAutreBruitage;
    if (id >= 21 && id <= 28)
        return Oreussite;
    if (id >= 29 && id <= 44)
        return OVoix;
    if (id >= 46 && id <= 65)
        return Oprime;
    // Number 20 belongs to no group and passes as enabled; joue still stops on it, as it has no
    // file.
    return id > 73;
}

void switchSexe(std::uint8_t &id)
{
    // Each run of men's voices is followed by the matching women's, so the shift is the length of
    // the run: 30 (bonsoir_H) becomes 38 (bonsoir_F). Women's numbers and sounds without a voice
    // stay as they are.
    if (id <= 4)
        id += 5;
    else if (id >= 29 && id <= 36)
        id += 8;
    else if (id == 46 || id == 47)
        id += 2;
    else if (id >= 50 && id <= 52)
        id += 3;
    else if (id >= 56 && id <= 59)
        id += 4;
    else if (id == 64)
        id = 65;
}

// ---- Playing ---------------------------------------------------------------------------------

bool joue(std::uint8_t id, std::uint8_t joueur)
{
    // Tested before the voice is chosen, which changes nothing: both voices of a sound share one
    // switch.
    if (!enabled || isDisabled(id))
        return false;
    if (voixDeFemme(joueur))
        switchSexe(id);

    int LVol = int((Volume_initial >> 8) & 0xFF);
    int RVol = int((Volume_initial >> 24) & 0xFF);
    // A zero on either side puts both back to full.
    if (LVol == 0 || RVol == 0) {
        WaveSetVolume(255, 255);
        LVol = RVol = 255;
    }
    // Card sounds play at a quarter of the level: 255 becomes 63.
    if (id == 16 || id == 45) {
        LVol /= 4;
        RVol /= 4;
    }

    // The seat after the person sounds from one side, the last seat from the other, the far
    // seats from the middle, weighted to their side at five players. Sounds of no seat and of the
    // person come from the middle.
    const int n = Uia::nombre;
    const bool horaire = Uextensions::SensHoraire;
    int g = LVol, d = RVol;
    const auto cote = [&](bool gauche) {
        g = gauche ? LVol : 0;
        d = gauche ? 0 : RVol;
    };
    if (joueur == 2) {
        cote(horaire);
    } else if (joueur == 3 && n == 4) {
        g = LVol / 3;
        d = RVol / 3;
    } else if ((joueur == 3 && n == 3) || (joueur == 4 && n == 4) || (joueur == 5 && n == 5)) {
        cote(!horaire);
    } else if (joueur == 3 && n == 5) {
        // Clockwise from full level, seat 3 gets 255 left and 85 right, and seat 4 the mirror
        // image; the other direction swaps them.
        g = horaire ? LVol : LVol / 3;
        d = horaire ? RVol / 3 : RVol;
    } else if (joueur == 4 && n == 5) {
        g = horaire ? LVol / 3 : LVol;
        d = horaire ? RVol : RVol / 3;
    }
    // Must precede play, which reads the balance when it starts the sound.
    WaveSetVolume(std::uint8_t(g), std::uint8_t(d));

    TSon &s = sons[id];
    // The card sound draws a new file each time; the others keep theirs until randomizeSons.
    if (id == 16)
        s.current = s.nb > 0 ? s.files[hasard(s.nb) + 1] : QString();
    if (s.current.isEmpty())
        return false;
    return play(s.path + s.current);
}

bool play(const QString &file)
{
    // Stops the current sound even if the new file turns out unreadable.
    if (lecteur)
        lecteur->arrete();
    QString raison;
    const std::optional<TWave> w = LitWave(file, &raison);
    if (!w) {
        Uextensions::AddDebug(QStringLiteral("Son non joué : ") + file + QStringLiteral(" (") + raison + QLatin1Char(')'));
        return false;
    }
    const double g = BalanceG / 255.0, d = BalanceD / 255.0;
    if (sortieEssai)
        sortieEssai(file, *w, g, d);
    else
        versAppareil(file, *w, g, d);
    // True means the file was decoded and handed on, not that it was heard: the player may still
    // drop it for want of a usable output.
    return true;
}

void beepjeu()
{
    // joue also returns false when sounds are off or the group is silenced, so Beep runs in those
    // cases too.
    if (!joue(18, 0) && Beep)
        Beep();
}

void WaveSetVolume(std::uint8_t left, std::uint8_t right)
{
    // Just remembered; a sound already playing is not affected.
    BalanceG = left;
    BalanceD = right;
}

void testson()
{
    // One tune on the left channel, then one on the right, without holding the window.
    WaveSetVolume(255, 0);
    play(Umain::pgdatapath + QStringLiteral("media/tada.wav"));
    // The right-hand balance is set inside the timer, since setting it now would serve no sound
    // before the second tune. qApp as context cancels the call if the application goes first.
    QTimer::singleShot(4000, qApp, [] {
        WaveSetVolume(0, 255);
        play(Umain::pgdatapath + QStringLiteral("media/ding.wav"));
    });
}

void MAJMenu()
{
    Umain::Tmain *m = Umain::main;
    if (!m || !m->SonsActiver)
        return;
    // The action that would change nothing is greyed out.
    m->SonsActiver->setEnabled(!enabled);
    m->SonsDesactiver->setEnabled(enabled);
}

void activer()
{
    enabled = true;
    MAJMenu();
    // Saved at once, so the choice does not wait for the program's end.
    Uextensions::sauvepref();
}

void desactiver()
{
    enabled = false;
    MAJMenu();
    Uextensions::sauvepref();
}

void reglerVolume()
{
    // The desktop's own volume control, whichever is installed.
    const std::array<QStringList, 3> melangeurs = {
        QStringList{QStringLiteral("pavucontrol")},
        QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("sound")},
        QStringList{QStringLiteral("kcmshell6"), QStringLiteral("kcm_pulseaudio")},
    };
    for (const QStringList &m : melangeurs) {
        const QString programme = QStandardPaths::findExecutable(m.first());
        // A tool that is found but fails to start gives way to the next one.
        if (!programme.isEmpty() && QProcess::startDetached(programme, m.mid(1)))
            return;
    }
    Uboites::Message(QStringLiteral("Aucun réglage du volume n'a été trouvé sur cet ordinateur."),
                     QStringLiteral("Velmorin"), Uboites::Genre::Information);
}

void releaseSons()
{
    // Undoes the balance left by the last seat's sound.
    WaveSetVolume(std::uint8_t((Volume_initial >> 8) & 0xFF), std::uint8_t((Volume_initial >> 24) & 0xFF));
    if (lecteur)
        lecteur->arrete();
}

// ---- Wave files ------------------------------------------------------------------------------

std::optional<TWave> LitWave(const QString &fichier, QString *raison)
{
    const auto echec = [&](const char *r) -> std::optional<TWave> {
        if (raison)
            *raison = QString::fromUtf8(r);
        return std::nullopt;
    };
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return echec("fichier introuvable");
    // Sounds are short; a larger file is not one of ours.
    constexpr qint64 TailleMax = 16 * 1024 * 1024;
    if (f.size() > TailleMax)
        return echec("fichier trop grand");
    const QByteArray a = f.readAll();
    const char *p = a.constData();
    const qsizetype n = a.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return echec("pas un fichier WAVE");
    TWave w;
    bool formatLu = false;
    qsizetype i = 12;
    // A chunk is a four-byte name, a four-byte size, then its data; fewer than 8 bytes left cannot
    // hold another header.
    while (i + 8 <= n) {
        const quint32 taille = lit32(p + i + 4);
        const qsizetype debut = i + 8;
        // Writers that stream their output leave a wrong size in the last chunk: keep what is there.
        const qsizetype fin = qsizetype(std::min<quint64>(quint64(debut) + taille, quint64(n)));
        if (std::memcmp(p + i, "fmt ", 4) == 0) {
            if (fin - debut < 16)
                return echec("en-tête de format trop court");
            quint16 genre = lit16(p + debut);
            if (genre == 0xFFFE && fin - debut >= 26)
                genre = lit16(p + debut + 24);   // the sub-format of the extensible header
            w.canaux = lit16(p + debut + 2);
            w.frequence = int(lit32(p + debut + 4));
            w.bits = lit16(p + debut + 14);
            if (genre != 1)
                return echec("pas du PCM");
            // Beyond limiting what is played, this leaves a frame size of 1, 2 or 4 bytes, so the
            // division in the data branch cannot be by zero.
            if ((w.canaux != 1 && w.canaux != 2) || (w.bits != 8 && w.bits != 16)
                || w.frequence < 1000 || w.frequence > 192000)
                return echec("format non pris en charge");
            formatLu = true;
        } else if (std::memcmp(p + i, "data", 4) == 0) {
            if (!formatLu)
                return echec("données avant le format");
            const qsizetype bloc = w.canaux * w.bits / 8;
            // Rounded down to whole frames: in 16-bit stereo, 1003 bytes keep 1000.
            const qsizetype utile = (fin - debut) / bloc * bloc;
            w.donnees = a.mid(debut, utile);
            return w;
        }
        // Chunks start on even offsets: after one of size 5 ending at 25, the next starts at 26.
        i = fin + (taille & 1);
        if (fin >= n)
            break;
    }
    return echec("pas de données");
}

QByteArray Stereo16(const TWave &w, double gauche, double droite)
{
    const int octets = w.bits / 8;
    // Gives 0 frames, and so an empty result, for a wave without channels or with fewer than 8
    // bits.
    const qsizetype trames = w.canaux > 0 && octets > 0 ? w.donnees.size() / (w.canaux * octets) : 0;
    QByteArray sortie(trames * 4, Qt::Uninitialized);
    const char *p = w.donnees.constData();
    char *q = sortie.data();
    const auto echantillon = [&](qsizetype k) -> int {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512; 16-bit
        // ones are already signed.
        return octets == 1 ? (int(quint8(p[k])) - 128) * 256 : int(qint16(lit16(p + 2 * k)));
    };
    const auto ecrit = [&](double v) {
        // Clamped because a factor above 1 could leave the 16-bit range, where the conversion
        // would be undefined.
        const auto e = qint16(std::clamp(v, -32768.0, 32767.0));
        *q++ = char(quint16(e) & 0xFF);
        *q++ = char(quint16(e) >> 8);
    };
    for (qsizetype t = 0; t < trames; ++t) {
        const int l = echantillon(t * w.canaux);
        // A mono sample goes to both sides, which lets the balance place it.
        const int r = w.canaux == 2 ? echantillon(t * w.canaux + 1) : l;
        ecrit(l * gauche);
        ecrit(r * droite);
    }
    return sortie;
}

void setSortie(Sortie s) { sortieEssai = std::move(s); }

void reset()
{
    enabled = true;
    RepSkinSon = QStringLiteral("sons");
    CurrentRepSkinSon.clear();
    OldRepSkinSon.clear();
    for (int i = 1; i <= 32; ++i)
        ListeSkinSon[i] = {};
    for (int i = 0; i <= 73; ++i)
        sons[i] = {};
    // No group silenced.
    Oouverture = Opli = Ocarte = OVoix = Oprime = Oreussite = Ocontrat = OAutreBruitage = false;
    Volume_initial = NiveauPlein;
    BalanceG = BalanceD = 255;
    Beep = [] { QApplication::beep(); };
    // A test's output goes with its test, also one that stopped before putting it back.
    sortieEssai = nullptr;
    if (lecteur)
        lecteur->arrete();
}

namespace {
// Runs reset during static initialisation. It must stay below the variables it fills, since those
// of one file are initialised in order and a later one would overwrite its value.
const bool initialise = (reset(), true);
}

} // namespace Usons
