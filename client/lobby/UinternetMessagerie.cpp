// The instant-messenger check of tables that forbid them. The running programs are the current
// user's processes under /proc; a listed messenger is closed only after the player agreed. The
// scan during a deal runs on a thread of its own, which shares nothing but atomic flags (and the
// debug log, which takes its own lock) and shows nothing: its outcome is acted on by the deal's
// next step, on the GUI thread.

#include "lobby/Uinternet.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsStades.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "lobby/UinternetFenetre.h"
#include "net/Ureseau.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTime>

#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace Uinternet {

namespace {

void debug(const QString &t) { Uextensions::AddDebug(t); }

// The listed programs, by file name and by description; two rows name the same file.
struct Messagerie {
    const char *nom;
    const char *descr;
};
constexpr Messagerie Liste[28] = {
    {"msnmsgr.exe", "Messenger"},
    {"mIRC.exe", "mIRC"},
    {"ICQ.exe", "ICQ Library"},
    {"YahooMessenger.exe", "Yahoo! Messenger"},
    {"ymsgr_tray.exe", "Yahoo! Messenger Tray"},
    {"aim6.exe", "AIM"},
    {"skype.exe", "Skype. Take a deep breath"},
    {"pidgin.exe", "Pidgin"},
    {"googletalk.exe", "Google Talk"},
    {"msnmsgr.exe", "Windows Live Messenger"},
    {"TeamSpeak.exe", "The TeamSpeak 2 client"},
    {"msmsgs.exe", "Windows Messenger"},
    {"communicator.exe", "Microsoft Office Communicator 2005"},
    {"velmorin.exe", "pas de descr"},
    {"ooVoo.exe", "ooVoo"},
    {"trillian.exe", "Trillian"},
    {"eyebal~1.exe", "Eyeball Chat"},
    {"Camfrog video chat.exe", "pas de descr"},
    {"Sudoku-Fever.exe", "pas de descr"},
    {"digsby-app.exe", "Digsby IM"},
    {"gigatribe.exe", "pas de descr"},
    {"Exodus.exe", "Exodus Jabber Client"},
    {"gajim.exe", "A full featured jabber client"},
    {"miranda32.exe", "Miranda IM"},
    {"psi.exe", "pas de descr"},
    {"wish.exe", "Wish Application"},
    {"INTRAM~1.EXE", "Messenger intranet/internet (messaging at office or on internet)"},
    {"Mercury.exe", "pas de descr"},
};

// The Linux names of the listed programs that are not their Windows name without ".exe":
// (row, name). A program run under Wine still shows its Windows name.
struct NomLinux {
    int ligne;
    const char *nom;
};
constexpr NomLinux NomsLinux[] = {
    {7, "skypeforlinux"}, {11, "ts3client_linux_amd64"}, {11, "ts3client_linux_x86"}, {11, "teamspeak3"},
    {11, "teamspeak"},    {25, "psi-plus"},              {3, "icq"},
};

// A file name as the lists compare it: upper case, without a final ".EXE".
QString cleNom(QString nom)
{
    nom = nom.toUpper();
    if (nom.endsWith(QLatin1String(".EXE")))
        nom.chop(4);
    return nom;
}

std::atomic<bool> doitQuitterPartieCarMessagerie{false};
std::atomic<bool> scanEnCours{false};
// Read by the background scan, written on the GUI thread.
std::atomic<bool> fermetureAcceptee{false};
int secDernierLancementKillApp = 0;
// The consent's notice is up: no scan decides meanwhile (its modal loop runs the deal's steps).
bool demandeOuverte = false;
// A guest's notice is due; the count drops the ones due before the last reset.
bool demandePrevue = false;
int generation = 0;

// The names under which a process runs: its program file, its first argument (a script's or a
// Windows program's name) and the kernel's short name.
QStringList nomsDuProcessus(const QString &dossier)
{
    QStringList noms;
    const QString exe = QFileInfo(dossier + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty())
        noms << QFileInfo(exe).fileName();
    QFile cmd(dossier + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray a = cmd.read(4096);
        const QByteArray premier = a.left(a.indexOf('\0') < 0 ? a.size() : a.indexOf('\0'));
        QString p = QString::fromLocal8Bit(premier);
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!p.isEmpty())
            noms << p.section(QLatin1Char('/'), -1);
    }
    QFile comm(dossier + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        noms << QString::fromLocal8Bit(comm.readAll()).trimmed();
    noms.removeAll(QString());
    noms.removeDuplicates();
    return noms;
}

// The rows of the list a process matches (1-based), from its names.
QList<int> lignesTrouvees(const QStringList &noms)
{
    QList<int> lignes;
    for (const QString &n : noms) {
        const QString c = cleNom(n);
        for (int i = 0; i < 28; ++i)
            if (c == cleNom(QLatin1String(Liste[i].nom)) && !lignes.contains(i + 1))
                lignes << i + 1;
        for (const NomLinux &l : NomsLinux)
            if (c == cleNom(QLatin1String(l.nom)) && !lignes.contains(l.ligne))
                lignes << l.ligne;
    }
    return lignes;
}

// A process that has ended but not yet been collected by its parent counts as gone.
bool termineDeja(const QString &dossier)
{
    QFile f(dossier + QStringLiteral("/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = f.read(512);
    const qsizetype p = s.lastIndexOf(')');
    return p < 0 || p + 2 >= s.size() || s.at(p + 2) == 'Z' || s.at(p + 2) == 'X';
}

bool vivant(pid_t pid)
{
    return ::kill(pid, 0) == 0 && !termineDeja(QStringLiteral("/proc/") + QString::number(pid));
}

// Asks the program to end, then ends it when it has not within the delay.
void termine(pid_t pid, int delaiMs)
{
    if (::kill(pid, SIGTERM) != 0)
        return;
    QElapsedTimer t;
    t.start();
    while (vivant(pid) && t.elapsed() < delaiMs)
        QThread::msleep(20);
    if (vivant(pid))
        ::kill(pid, SIGKILL);
}

QString tousLesNoms(const QList<ProcessusMessagerie> &l)
{
    QStringList noms;
    for (const ProcessusMessagerie &p : l)
        if (!noms.contains(p.nom))
            noms << p.nom;
    return noms.join(QStringLiteral(", "));
}

} // namespace

std::function<void()> AnnuleVotreTable, FermeSockets, DetruitTable, ActiveBoutonsSalon, RetourMenu;
std::function<bool(qint64)> ProcessusRegarde;

bool ListeMessageries(QList<ProcessusMessagerie> &trouves)
{
    trouves.clear();
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return false;
    const uid_t moi = ::getuid();
    const qint64 soi = QCoreApplication::applicationPid();
    const QStringList entrees = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool vu = false;
    for (const QString &e : entrees) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        vu = true;
        if (pid == soi || (ProcessusRegarde && !ProcessusRegarde(pid)))
            continue;
        const QString dossier = QStringLiteral("/proc/") + e;
        struct stat st {};
        // Only the current user's programs: no other user's process is ever looked at or closed.
        if (::stat(QFile::encodeName(dossier).constData(), &st) != 0 || st.st_uid != moi || termineDeja(dossier))
            continue;
        const QStringList noms = nomsDuProcessus(dossier);
        const QList<int> lignes = lignesTrouvees(noms);
        for (int l : lignes)
            trouves.append({pid, noms.isEmpty() ? QString() : noms.first(), l});
    }
    return vu;
}

bool existeMessageriesEtKill(bool killApp, QList<ProcessusMessagerie> *vus)
{
    QList<ProcessusMessagerie> trouves;
    if (!ListeMessageries(trouves)) {
        debug(QStringLiteral("Impossible de récupérer les process"));
        return true;
    }
    for (const ProcessusMessagerie &p : trouves) {
        if (killApp)
            termine(pid_t(p.pid), 2000);
        debug(p.ligne > 0 ? QStringLiteral("Trouvé nom mess ") + QString::number(p.ligne)
                          : QStringLiteral("Trouvé descr mess VL"));
    }
    if (vus)
        *vus = trouves;
    return !trouves.isEmpty();
}

void AccepteFermetureMessageries(bool accepte) { fermetureAcceptee = accepte; }

bool FermetureMessageriesAcceptee() { return fermetureAcceptee; }

namespace {

// Closes what the scans find until none is left or the tries run out; true while one runs.
bool fermeEtVerifie(int essais)
{
    bool reste = existeMessageriesEtKill(true);
    for (int essai = 0; reste && essai < essais; ++essai) {
        QThread::msleep(500);
        reste = existeMessageriesEtKill(true);
    }
    return reste;
}

} // namespace

bool existeMessageries(bool afficheErreur)
{
    QList<ProcessusMessagerie> trouves;
    if (!existeMessageriesEtKill(false, &trouves))
        return false;
    if (!afficheErreur) {
        // The scan during a deal closes only what the player agreed to have closed; otherwise
        // the game ends instead.
        return trouves.isEmpty() || !fermetureAcceptee || fermeEtVerifie(5);
    }
    if (trouves.isEmpty()) {
        Uboites::Message(QStringLiteral("Impossible de récupérer les process"), QStringLiteral("Erreur"));
        return true;
    }
    // Closing someone's programs takes their consent; any answer but Yes keeps them running.
    if (!Uboites::OuiNon(QStringLiteral("Cette table interdit les messageries instantanées.\n\r"
                                        "Fermer maintenant les programmes suivants ? ")
                             + tousLesNoms(trouves),
                         QStringLiteral("Messageries instantanées"), nullptr, Uboites::Bouton::Non))
        return true;
    fermetureAcceptee = true;
    const bool reste = fermeEtVerifie(10);
    if (!reste)
        Uboites::Message(QStringLiteral("L'utilisation de messageries instantanées est interdite, les programmes "
                                        "concernés ont été fermés."),
                         QStringLiteral("Messageries instantanées"), Uboites::Genre::Information);
    return reste;
}

bool DemandeAccordMessageries(bool accepteMessageries)
{
    if (accepteMessageries || fermetureAcceptee)
        return true;
    bool accepte = !Uoptions::MontreAvertissementMessageriesInterdites;
    if (!accepte && AvertissementMessageriesInterdites) {
        demandeOuverte = true;
        const bool oui = AvertissementMessageriesInterdites();
        demandeOuverte = false;
        if (!oui)
            return false;
        accepte = true;
    }
    if (accepte) {
        fermetureAcceptee = true;
        // A scan that ran before the consent no longer ends the game: the next one closes.
        doitQuitterPartieCarMessagerie = false;
    }
    return true;
}

namespace {

const auto appelle = [](const std::function<void()> &f) {
    if (f)
        f();
};

// Leaves the table as a game ended for a messenger does, but for its box and the start menu.
void quitteLaTable()
{
    const auto &mode = Uextensions::ModeDonne;
    appelle(AnnuleVotreTable);
    appelle(FermeSockets);
    Uextensions::QuitteDonne();
    if (mode.IsServ && mode.JeuInternet)
        appelle(DetruitTable);
    appelle(ActiveBoutonsSalon);
}

} // namespace

void DemandeAccordALaTable()
{
    if (demandePrevue || Ureseau::IsServ || Ureseau::MaTable.accepteMessageries || fermetureAcceptee)
        return;
    demandePrevue = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [g = generation] {
            if (g != generation)
                return;
            // Still seated there (the table may be left meanwhile, the notice up). The tables that
            // come while the notice is up ask nothing more: its answer stands for them.
            const auto assis = [] {
                return !Ureseau::IsServ && (Ureseau::EtatReseau == Ureseau::TEtatReseau::VotreTable
                                            || Ureseau::EtatReseau == Ureseau::TEtatReseau::Donne);
            };
            const bool accepte = !assis() || DemandeAccordMessageries(Ureseau::MaTable.accepteMessageries);
            if (g != generation)
                return;
            demandePrevue = false;
            if (accepte || !assis())
                return;
            debug(QStringLiteral("Messageries refusées : la table est quittée"));
            quitteLaTable();
            appelle(RetourMenu);
        },
        Qt::QueuedConnection);
}

bool MessageriesRefusees() { return MessageriesRefusees(Ureseau::MaTable.accepteMessageries); }

bool MessageriesRefusees(bool accepteMessageries)
{
    if (accepteMessageries || !existeMessageries(true))
        return false;
    Uboites::Message(QStringLiteral("Veuillez quitter vos messageries instantanées."), QStringLiteral("Messageries"),
                     Uboites::Genre::Avertissement);
    return true;
}

namespace {

class TThreadKillApp : public QThread {
protected:
    void run() override
    {
        if (existeMessageries(false))
            doitQuitterPartieCarMessagerie = true;
        scanEnCours = false;
    }
};

} // namespace

bool quittePartieSiMessagerie()
{
    if (!Uextensions::JeuEnReseau() || Ureseau::MaTable.accepteMessageries || demandeOuverte)
        return false;
    if (doitQuitterPartieCarMessagerie.exchange(false)) {
        fermetureAcceptee = false;
        quitteLaTable();
        Uboites::Message(QStringLiteral("Il est interdit d'utiliser des messageries instantanées sur cette table."),
                         QStringLiteral("Fin partie"), Uboites::Genre::Information);
        appelle(RetourMenu);
        return true;
    }
    const QTime h = QTime::currentTime();
    const int sec = h.hour() * 3600 + h.minute() * 60 + h.second();
    if (sec < secDernierLancementKillApp || sec > secDernierLancementKillApp + 5) {
        secDernierLancementKillApp = sec;
        scanEnCours = true;
        auto *t = new TThreadKillApp;
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        t->start();
    }
    return false;
}

bool ScanMessageriesEnCours() { return scanEnCours; }

void resetMessageries()
{
    doitQuitterPartieCarMessagerie = false;
    fermetureAcceptee = false;
    secDernierLancementKillApp = 0;
    demandeOuverte = demandePrevue = false;
    ++generation;
    ProcessusRegarde = nullptr;
}

} // namespace Uinternet
