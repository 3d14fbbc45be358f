// Whether the system would load an engine library, asked of the system's dynamic loader in a
// short-lived child process. The export table says what a library offers, not whether it can be
// loaded here: a library it needs may be missing, or too old for it. The loader, run on the
// library with --list, finds and maps everything the library needs exactly as a load would, then
// stops before any initialiser runs, so nothing of the library runs, in the child or here.

#include "players/UIADLLInterne.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace UIADLL {

namespace {

// Generous: the loader answers in milliseconds, but the machine may be busy.
constexpr int AttenteChargeur = 20000;

int interpreteurDuProgramme(dl_phdr_info *info, size_t, void *donnees)
{
    // The first object listed is the program itself.
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_INTERP) {
            *static_cast<QString *>(donnees) = QString::fromLocal8Bit(
                reinterpret_cast<const char *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            break;
        }
    return 1;
}

} // namespace

QString ChargeurDuSysteme()
{
    static const QString chargeur = [] {
        QString c;
        dl_iterate_phdr(interpreteurDuProgramme, &c);
        return c;
    }();
    return chargeur;
}

Chargeable ChargeableParLeSysteme(const QByteArray &octets, QString &raison)
{
    raison.clear();
    const QString chargeur = ChargeurDuSysteme();
    if (chargeur.isEmpty()) {
        raison = QStringLiteral("pas de chargeur dynamique");
        return Chargeable::Inconnu;
    }
    // The very bytes that were checked, under the same kind of name as the load gives them.
    const int fd = fichierEnMemoire(octets, raison);
    if (fd < 0)
        return Chargeable::Inconnu;

    QProcess p;
    p.setProgram(chargeur);
    p.setArguments({QStringLiteral("--list"), QStringLiteral("/proc/self/fd/%1").arg(fd)});
    // Settings that would make the loader relocate (and so run resolver code) or write more.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"LD_WARN", "LD_BIND_NOW", "LD_DEBUG", "LD_DEBUG_OUTPUT", "LD_VERBOSE",
                          "LD_TRACE_LOADED_OBJECTS", "LD_TRACE_PRELINKING", "LD_PROFILE"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    // Only the child keeps the file open across its exec.
    p.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
    p.start();
    const bool fini = p.waitForStarted(AttenteChargeur) && p.waitForFinished(AttenteChargeur);
    ::close(fd);
    if (!fini) {
        raison = QStringLiteral("le chargeur ") + chargeur + QStringLiteral(" n'a pas répondu : ") + p.errorString();
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(AttenteChargeur);
        }
        return Chargeable::Inconnu;
    }
    if (p.exitStatus() != QProcess::NormalExit) {
        raison = QStringLiteral("le chargeur ") + chargeur + QStringLiteral(" s'est arrêté");
        return Chargeable::Inconnu;
    }
    const QString erreurs = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A missing library or a file it cannot map ends the listing with an error; a version the
    // library needs and its libraries lack is only reported, and fails a real load all the same.
    if (p.exitCode() != 0 || erreurs.contains(QLatin1String("not found"))) {
        raison = erreurs.isEmpty() ? QStringLiteral("refusée par le chargeur (%1)").arg(p.exitCode())
                                   : erreurs.section(u'\n', 0, 0);
        return Chargeable::Non;
    }
    return Chargeable::Oui;
}

} // namespace UIADLL
